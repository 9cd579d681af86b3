-- Sums of NUMERIC(18,4) columns: SQLite keeps them as binary reals, so each value is taken at
-- four decimals (as the server stores it) and the sum rounded there: +0.1 +0.2 -0.3 is 0, not
-- 5.55e-17, and a used-up lot is not "CANTIDAD > 0". ROUND also makes every sum a real, so a
-- driver that types a column by its first row never takes 2.5 for an integer.

CREATE VIEW STK_SERIES_Y_LOTES AS
SELECT IdArticulo, IdDeposito,
       CASE WHEN TRIM(NroLote) = '' THEN NULL ELSE NroLote END COLLATE LATINO AS NroLote,
       CASE WHEN TRIM(NroSerie) = '' THEN NULL ELSE NroSerie END COLLATE LATINO AS NroSerie,
       IdPosicion, ROUND(SUM(ROUND(Cantidad, 4)), 4) AS Cantidad
FROM V_MV_STOCK
WHERE TRIM(NroLote) <> '' OR TRIM(NroSerie) <> ''
GROUP BY IdArticulo, IdDeposito, 3, 4, IdPosicion;

CREATE VIEW STK_SALDOS_UNIDADES AS
SELECT m.IdArticulo AS IDARTICULO,
       COALESCE(m.IdUnidad, (SELECT a.IdUnidad FROM V_MA_ARTICULOS a WHERE a.IDARTICULO = m.IdArticulo)) COLLATE LATINO
           AS EQUIVALENCIA,
       m.IdDeposito AS IDDEPOSITO, ROUND(SUM(ROUND(m.Cantidad, 4)), 4) AS STOCK
FROM V_MV_STOCK m
GROUP BY m.IdArticulo, 2, m.IdDeposito;

-- The origin type keeps the collation through RTRIM, so 'rm' is 'RM'.
CREATE VIEW VT_V_MV_INSUMOS_APLICACION AS
SELECT RTRIM(i.TCOrigen) COLLATE LATINO AS TCO_ORIGEN, i.IdComprobanteOrigen AS IDCOMPROBANTEORIGEN,
       i.IdArticulo AS IDARTICULO, ROUND(SUM(ROUND(i.Cantidad, 4)), 4) AS CantidadAplicada
FROM V_MV_CPTEINSUMOS i
JOIN V_MV_CPTE c ON c.TC = i.TC AND c.IdComprobante = i.IdComprobante AND c.IdComplemento = i.IdComplemento
WHERE c.Anulada = 0 AND i.TCOrigen IS NOT NULL AND i.IdComprobanteOrigen IS NOT NULL
GROUP BY 1, 2, 3;

CREATE VIEW V_RemitosPendientes AS
SELECT ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, Importe, Anulada, Aprobado, Comentarios
FROM V_MV_CPTE WHERE Finalizada = 0;

CREATE VIEW C_RemitosPendientes AS
SELECT ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, Importe, Anulada, Aprobado, Comentarios
FROM C_MV_CPTE WHERE Finalizado = 0;

CREATE VIEW V_OT_Pendientes AS
SELECT ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, Importe, Anulada, Aprobado, Comentarios
FROM V_MV_CPTE WHERE Finalizada = 0;

CREATE VIEW V_PR_PENDIENTES AS
SELECT ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, Importe, Anulada, Aprobado, Comentarios
FROM V_MV_CPTE WHERE Finalizada = 0;
