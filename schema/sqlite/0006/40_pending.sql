-- The tables of 0001/40_pending.sql again: text columns compare under SQLite's own NOCASE, and each key or
-- code column keeps its canonical form (checked), the rows copied in that form (mayusculas is the
-- program's Latin upper case, registered on its connections).

CREATE TABLE V_MV_CPTETERCEROS_0006 (
    ID            INTEGER      PRIMARY KEY NOT NULL,
    TC            VARCHAR(4)   NOT NULL COLLATE NOCASE CONSTRAINT "TC: sin minúsculas acentuadas ni blancos al final" CHECK ((length(TC) = length(CAST(TC AS BLOB)) OR TC NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND TC NOT GLOB '* '),
    IdComprobante VARCHAR(13)  NOT NULL COLLATE NOCASE CONSTRAINT "IdComprobante: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdComprobante) = length(CAST(IdComprobante AS BLOB)) OR IdComprobante NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdComprobante NOT GLOB '* '),
    IdComplemento INTEGER      NOT NULL DEFAULT 0,
    Fecha         VARCHAR(10)  COLLATE NOCASE,
    Cuenta        VARCHAR(15)  COLLATE NOCASE CONSTRAINT "Cuenta: sin minúsculas acentuadas ni blancos al final" CHECK ((length(Cuenta) = length(CAST(Cuenta AS BLOB)) OR Cuenta NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND Cuenta NOT GLOB '* '),
    FechaEnviado  VARCHAR(10)  COLLATE NOCASE,
    FechaRecibido VARCHAR(10)  COLLATE NOCASE,
    Observaciones VARCHAR(255) COLLATE NOCASE
);
INSERT INTO V_MV_CPTETERCEROS_0006 (ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, FechaEnviado, FechaRecibido, Observaciones)
SELECT ID,
       CASE WHEN TC GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(TC)) ELSE rtrim(TC) END,
       CASE WHEN IdComprobante GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdComprobante)) ELSE rtrim(IdComprobante) END,
       IdComplemento,
       Fecha,
       CASE WHEN Cuenta GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(Cuenta)) ELSE rtrim(Cuenta) END,
       FechaEnviado,
       FechaRecibido,
       Observaciones
FROM V_MV_CPTETERCEROS;
DROP TABLE V_MV_CPTETERCEROS;
ALTER TABLE V_MV_CPTETERCEROS_0006 RENAME TO V_MV_CPTETERCEROS;
CREATE INDEX IX_V_MV_CPTETERCEROS_Cpte ON V_MV_CPTETERCEROS (IdComprobante, IdComplemento);
