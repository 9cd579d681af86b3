-- A stock balance by article reads that article's movements only. The balance views group by the
-- article and deposit trimmed and upper-cased: equal under LATINO exactly when equal as plain
-- text, so SQLite can take a filter on the view's article or deposit down into the grouped rows
-- and seek the index on the same expressions (grouped by the LATINO columns, every balance query
-- first summed every movement of every article). The index holds those short keys, not the
-- codes padded to 25 and 4 characters; the movements keep their stored forms. The views give
-- the article and deposit in that form, which compares equal to the padded code. upper is the
-- program's own Latin folding, registered with LATINO on every connection that can write here.
DROP VIEW STK_SERIES_Y_LOTES;
DROP VIEW STK_SALDOS_UNIDADES;
DROP INDEX IX_Stock_Articulo;
CREATE INDEX IX_Stock_Articulo
    ON V_MV_STOCK (upper(rtrim(IdArticulo)) COLLATE LATINO, upper(rtrim(IdDeposito)) COLLATE LATINO);

CREATE VIEW STK_SERIES_Y_LOTES AS
SELECT upper(rtrim(IdArticulo)) COLLATE LATINO AS IdArticulo,
       upper(rtrim(IdDeposito)) COLLATE LATINO AS IdDeposito,
       CASE WHEN TRIM(NroLote) = '' THEN NULL ELSE NroLote END COLLATE LATINO AS NroLote,
       CASE WHEN TRIM(NroSerie) = '' THEN NULL ELSE NroSerie END COLLATE LATINO AS NroSerie,
       IdPosicion, ROUND(SUM(ROUND(Cantidad, 4)), 4) AS Cantidad
FROM V_MV_STOCK
WHERE TRIM(NroLote) <> '' OR TRIM(NroSerie) <> ''
GROUP BY upper(rtrim(IdArticulo)), upper(rtrim(IdDeposito)), 3, 4, IdPosicion;

CREATE VIEW STK_SALDOS_UNIDADES AS
SELECT upper(rtrim(m.IdArticulo)) COLLATE LATINO AS IDARTICULO,
       COALESCE(m.IdUnidad, (SELECT a.IdUnidad FROM V_MA_ARTICULOS a WHERE a.IDARTICULO = m.IdArticulo)) COLLATE LATINO
           AS EQUIVALENCIA,
       upper(rtrim(m.IdDeposito)) COLLATE LATINO AS IDDEPOSITO, ROUND(SUM(ROUND(m.Cantidad, 4)), 4) AS STOCK
FROM V_MV_STOCK m
GROUP BY upper(rtrim(m.IdArticulo)), 2, upper(rtrim(m.IdDeposito));
