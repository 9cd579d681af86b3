-- A movement is one sequence of one document: two stations posting the same document can never
-- both write it (the second gets a duplicate key instead of a silent twin). A document without
-- complement counts as one, as on the servers: the last two terms make NULL equal only to NULL.
-- The index also serves every look-up by document, so the older one goes.
DROP INDEX IF EXISTS IX_Stock_Comprobante;
CREATE UNIQUE INDEX UX_Stock_Movimiento
    ON V_MV_STOCK (TC, IdComprobante, Secuencia, IdComplemento IS NULL, ifnull(IdComplemento, 0));
