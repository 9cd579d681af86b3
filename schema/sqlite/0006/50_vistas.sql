-- The views again, on the canonical codes. A balance groups the movements by the article and
-- deposit in upper case, binary expressions that are equal exactly when the codes are under NOCASE
-- (a canonical code has no lower-case letter beyond ASCII): SQLite takes a caller's filter on the
-- view's article or deposit down into the grouped rows only through a binary grouping, and then
-- seeks IX_Stock_Articulo. The views give those two codes in upper case. Sums as in version 2:
-- each value at four decimals, the sum rounded there.

CREATE VIEW STK_SERIES_Y_LOTES AS
SELECT upper(IdArticulo) COLLATE NOCASE AS IdArticulo, upper(IdDeposito) COLLATE NOCASE AS IdDeposito,
       CASE WHEN TRIM(NroLote) = '' THEN NULL ELSE NroLote END COLLATE NOCASE AS NroLote,
       CASE WHEN TRIM(NroSerie) = '' THEN NULL ELSE NroSerie END COLLATE NOCASE AS NroSerie,
       IdPosicion, ROUND(SUM(ROUND(Cantidad, 4)), 4) AS Cantidad
FROM V_MV_STOCK
WHERE TRIM(NroLote) <> '' OR TRIM(NroSerie) <> ''
GROUP BY upper(IdArticulo), upper(IdDeposito), 3, 4, IdPosicion;

CREATE VIEW STK_SALDOS_UNIDADES AS
SELECT upper(m.IdArticulo) COLLATE NOCASE AS IDARTICULO,
       COALESCE(m.IdUnidad, (SELECT a.IdUnidad FROM V_MA_ARTICULOS a WHERE a.IDARTICULO = m.IdArticulo)) COLLATE NOCASE
           AS EQUIVALENCIA,
       upper(m.IdDeposito) COLLATE NOCASE AS IDDEPOSITO, ROUND(SUM(ROUND(m.Cantidad, 4)), 4) AS STOCK
FROM V_MV_STOCK m
GROUP BY upper(m.IdArticulo), 2, upper(m.IdDeposito);

CREATE VIEW VT_V_MV_INSUMOS_APLICACION AS
SELECT i.TCOrigen AS TCO_ORIGEN, i.IdComprobanteOrigen AS IDCOMPROBANTEORIGEN,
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
