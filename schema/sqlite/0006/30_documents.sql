-- The tables of 0001/30_documents.sql again: text columns compare under SQLite's own NOCASE, and each key or
-- code column keeps its canonical form (checked), the rows copied in that form (mayusculas is the
-- program's Latin upper case, registered on its connections).

CREATE TABLE V_MV_CPTE_0006 (
    ID                INTEGER      NOT NULL,
    TC                VARCHAR(4)   NOT NULL COLLATE NOCASE CONSTRAINT "TC: sin minúsculas acentuadas ni blancos al final" CHECK ((length(TC) = length(CAST(TC AS BLOB)) OR TC NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND TC NOT GLOB '* '),
    IdComprobante     VARCHAR(13)  NOT NULL COLLATE NOCASE CONSTRAINT "IdComprobante: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdComprobante) = length(CAST(IdComprobante AS BLOB)) OR IdComprobante NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdComprobante NOT GLOB '* '),
    IdComplemento     INTEGER      NOT NULL DEFAULT 0,
    Fecha             VARCHAR(10)  COLLATE NOCASE,
    Cuenta            VARCHAR(15)  COLLATE NOCASE CONSTRAINT "Cuenta: sin minúsculas acentuadas ni blancos al final" CHECK ((length(Cuenta) = length(CAST(Cuenta AS BLOB)) OR Cuenta NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND Cuenta NOT GLOB '* '),
    Nombre            VARCHAR(60)  COLLATE NOCASE,
    CondicionIVA      VARCHAR(4)   COLLATE NOCASE CONSTRAINT "CondicionIVA: sin minúsculas acentuadas ni blancos al final" CHECK ((length(CondicionIVA) = length(CAST(CondicionIVA AS BLOB)) OR CondicionIVA NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND CondicionIVA NOT GLOB '* '),
    Importe           NUMERIC(18,4) DEFAULT 0,
    Anulada           INTEGER      NOT NULL DEFAULT 0,
    Aprobado          INTEGER      NOT NULL DEFAULT 0,
    Finalizada        INTEGER      NOT NULL DEFAULT 0,
    TCOrigen          VARCHAR(4)   COLLATE NOCASE CONSTRAINT "TCOrigen: sin minúsculas acentuadas ni blancos al final" CHECK ((length(TCOrigen) = length(CAST(TCOrigen AS BLOB)) OR TCOrigen NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND TCOrigen NOT GLOB '* '),
    ComprobanteOrigen VARCHAR(13)  COLLATE NOCASE CONSTRAINT "ComprobanteOrigen: sin minúsculas acentuadas ni blancos al final" CHECK ((length(ComprobanteOrigen) = length(CAST(ComprobanteOrigen AS BLOB)) OR ComprobanteOrigen NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND ComprobanteOrigen NOT GLOB '* '),
    ComplementoOrigen INTEGER,
    Comentarios       VARCHAR(255) COLLATE NOCASE,
    PRIMARY KEY (TC, IdComprobante, IdComplemento)
);
INSERT INTO V_MV_CPTE_0006 (ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, CondicionIVA, Importe, Anulada, Aprobado, Finalizada, TCOrigen, ComprobanteOrigen, ComplementoOrigen, Comentarios)
SELECT ID,
       CASE WHEN TC GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(TC)) ELSE rtrim(TC) END,
       CASE WHEN IdComprobante GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdComprobante)) ELSE rtrim(IdComprobante) END,
       IdComplemento,
       Fecha,
       CASE WHEN Cuenta GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(Cuenta)) ELSE rtrim(Cuenta) END,
       Nombre,
       CASE WHEN CondicionIVA GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(CondicionIVA)) ELSE rtrim(CondicionIVA) END,
       Importe,
       Anulada,
       Aprobado,
       Finalizada,
       CASE WHEN TCOrigen GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(TCOrigen)) ELSE rtrim(TCOrigen) END,
       CASE WHEN ComprobanteOrigen GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(ComprobanteOrigen)) ELSE rtrim(ComprobanteOrigen) END,
       ComplementoOrigen,
       Comentarios
FROM V_MV_CPTE;
DROP TABLE V_MV_CPTE;
ALTER TABLE V_MV_CPTE_0006 RENAME TO V_MV_CPTE;
CREATE INDEX IX_V_MV_CPTE_Origen ON V_MV_CPTE (TCOrigen, ComprobanteOrigen);
CREATE INDEX IX_V_MV_CPTE_Cuenta ON V_MV_CPTE (Cuenta);

CREATE TABLE V_MV_CPTETAREAS_0006 (
    ID                   INTEGER      PRIMARY KEY,
    TC                   VARCHAR(4)   NOT NULL COLLATE NOCASE CONSTRAINT "TC: sin minúsculas acentuadas ni blancos al final" CHECK ((length(TC) = length(CAST(TC AS BLOB)) OR TC NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND TC NOT GLOB '* '),
    IdComprobante        VARCHAR(13)  NOT NULL COLLATE NOCASE CONSTRAINT "IdComprobante: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdComprobante) = length(CAST(IdComprobante AS BLOB)) OR IdComprobante NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdComprobante NOT GLOB '* '),
    IdComplemento        INTEGER      NOT NULL DEFAULT 0,
    IdTarea              VARCHAR(4)   COLLATE NOCASE CONSTRAINT "IdTarea: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdTarea) = length(CAST(IdTarea AS BLOB)) OR IdTarea NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdTarea NOT GLOB '* '),
    Descripcion          VARCHAR(100) COLLATE NOCASE,
    Horas                INTEGER      DEFAULT 0,
    ValorHora            NUMERIC(18,4) DEFAULT 0,
    ValorHora_S_IVA      NUMERIC(18,4) DEFAULT 0,
    Total                NUMERIC(18,4) DEFAULT 0,
    DescripcionAdicional VARCHAR(255) COLLATE NOCASE
);
INSERT INTO V_MV_CPTETAREAS_0006 (ID, TC, IdComprobante, IdComplemento, IdTarea, Descripcion, Horas, ValorHora, ValorHora_S_IVA, Total, DescripcionAdicional)
SELECT ID,
       CASE WHEN TC GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(TC)) ELSE rtrim(TC) END,
       CASE WHEN IdComprobante GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdComprobante)) ELSE rtrim(IdComprobante) END,
       IdComplemento,
       CASE WHEN IdTarea GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdTarea)) ELSE rtrim(IdTarea) END,
       Descripcion,
       Horas,
       ValorHora,
       ValorHora_S_IVA,
       Total,
       DescripcionAdicional
FROM V_MV_CPTETAREAS;
DROP TABLE V_MV_CPTETAREAS;
ALTER TABLE V_MV_CPTETAREAS_0006 RENAME TO V_MV_CPTETAREAS;
CREATE INDEX IX_V_MV_CPTETAREAS_Cpte ON V_MV_CPTETAREAS (TC, IdComprobante, IdComplemento);

CREATE TABLE V_MV_CPTEINSUMOS_0006 (
    ID                  INTEGER      PRIMARY KEY,
    TC                  VARCHAR(4)   NOT NULL COLLATE NOCASE CONSTRAINT "TC: sin minúsculas acentuadas ni blancos al final" CHECK ((length(TC) = length(CAST(TC AS BLOB)) OR TC NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND TC NOT GLOB '* '),
    IdComprobante       VARCHAR(13)  NOT NULL COLLATE NOCASE CONSTRAINT "IdComprobante: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdComprobante) = length(CAST(IdComprobante AS BLOB)) OR IdComprobante NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdComprobante NOT GLOB '* '),
    IdComplemento       INTEGER      NOT NULL DEFAULT 0,
    IdArticulo          VARCHAR(25)  COLLATE NOCASE CONSTRAINT "IdArticulo: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdArticulo) = length(CAST(IdArticulo AS BLOB)) OR IdArticulo NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdArticulo NOT GLOB '* '),
    Descripcion         VARCHAR(100) COLLATE NOCASE,
    IdUnidad            VARCHAR(4)   COLLATE NOCASE CONSTRAINT "IdUnidad: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdUnidad) = length(CAST(IdUnidad AS BLOB)) OR IdUnidad NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdUnidad NOT GLOB '* '),
    IdDeposito          VARCHAR(4)   COLLATE NOCASE CONSTRAINT "IdDeposito: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdDeposito) = length(CAST(IdDeposito AS BLOB)) OR IdDeposito NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdDeposito NOT GLOB '* '),
    Cantidad            NUMERIC(18,4) DEFAULT 0,
    Importe             NUMERIC(18,4) DEFAULT 0,
    PorcDto             NUMERIC(18,4) DEFAULT 0,
    Importe_S_IVA       NUMERIC(18,4) DEFAULT 0,
    Impuestos           NUMERIC(18,4) DEFAULT 0,
    Total               NUMERIC(18,4) DEFAULT 0,
    AlicIVA             NUMERIC(18,4) DEFAULT 0,
    Exento              INTEGER      NOT NULL DEFAULT 0,
    Nro_Lote            VARCHAR(255) COLLATE NOCASE,
    Nro_Serie           VARCHAR(255) COLLATE NOCASE,
    IdOrigen            VARCHAR(4)   COLLATE NOCASE CONSTRAINT "IdOrigen: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdOrigen) = length(CAST(IdOrigen AS BLOB)) OR IdOrigen NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdOrigen NOT GLOB '* '),
    ControladoPor       VARCHAR(25)  COLLATE NOCASE,
    TCOrigen            VARCHAR(4)   COLLATE NOCASE CONSTRAINT "TCOrigen: sin minúsculas acentuadas ni blancos al final" CHECK ((length(TCOrigen) = length(CAST(TCOrigen AS BLOB)) OR TCOrigen NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND TCOrigen NOT GLOB '* '),
    IdComprobanteOrigen VARCHAR(13)  COLLATE NOCASE CONSTRAINT "IdComprobanteOrigen: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdComprobanteOrigen) = length(CAST(IdComprobanteOrigen AS BLOB)) OR IdComprobanteOrigen NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdComprobanteOrigen NOT GLOB '* ')
);
INSERT INTO V_MV_CPTEINSUMOS_0006 (ID, TC, IdComprobante, IdComplemento, IdArticulo, Descripcion, IdUnidad, IdDeposito, Cantidad, Importe, PorcDto, Importe_S_IVA, Impuestos, Total, AlicIVA, Exento, Nro_Lote, Nro_Serie, IdOrigen, ControladoPor, TCOrigen, IdComprobanteOrigen)
SELECT ID,
       CASE WHEN TC GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(TC)) ELSE rtrim(TC) END,
       CASE WHEN IdComprobante GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdComprobante)) ELSE rtrim(IdComprobante) END,
       IdComplemento,
       CASE WHEN IdArticulo GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdArticulo)) ELSE rtrim(IdArticulo) END,
       Descripcion,
       CASE WHEN IdUnidad GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdUnidad)) ELSE rtrim(IdUnidad) END,
       CASE WHEN IdDeposito GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdDeposito)) ELSE rtrim(IdDeposito) END,
       Cantidad,
       Importe,
       PorcDto,
       Importe_S_IVA,
       Impuestos,
       Total,
       AlicIVA,
       Exento,
       Nro_Lote,
       Nro_Serie,
       CASE WHEN IdOrigen GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdOrigen)) ELSE rtrim(IdOrigen) END,
       ControladoPor,
       CASE WHEN TCOrigen GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(TCOrigen)) ELSE rtrim(TCOrigen) END,
       CASE WHEN IdComprobanteOrigen GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdComprobanteOrigen)) ELSE rtrim(IdComprobanteOrigen) END
FROM V_MV_CPTEINSUMOS;
DROP TABLE V_MV_CPTEINSUMOS;
ALTER TABLE V_MV_CPTEINSUMOS_0006 RENAME TO V_MV_CPTEINSUMOS;
CREATE INDEX IX_V_MV_CPTEINSUMOS_Cpte ON V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento);
CREATE INDEX IX_V_MV_CPTEINSUMOS_Origen ON V_MV_CPTEINSUMOS (TCOrigen, IdComprobanteOrigen, IdArticulo);

CREATE TABLE V_MV_CPTE_Observ_0006 (
    ID            INTEGER      PRIMARY KEY,
    TC            VARCHAR(4)   NOT NULL COLLATE NOCASE CONSTRAINT "TC: sin minúsculas acentuadas ni blancos al final" CHECK ((length(TC) = length(CAST(TC AS BLOB)) OR TC NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND TC NOT GLOB '* '),
    IdComprobante VARCHAR(13)  NOT NULL COLLATE NOCASE CONSTRAINT "IdComprobante: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdComprobante) = length(CAST(IdComprobante AS BLOB)) OR IdComprobante NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdComprobante NOT GLOB '* '),
    IdComplemento INTEGER      NOT NULL DEFAULT 0,
    TIPO_OBS      VARCHAR(2)   NOT NULL DEFAULT 'OC' COLLATE NOCASE CONSTRAINT "TIPO_OBS: sin minúsculas acentuadas ni blancos al final" CHECK ((length(TIPO_OBS) = length(CAST(TIPO_OBS AS BLOB)) OR TIPO_OBS NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND TIPO_OBS NOT GLOB '* '),
    Observacion   VARCHAR(255) COLLATE NOCASE,
    Importe       NUMERIC(18,4) DEFAULT 0,
    Importe_S_IVA NUMERIC(18,4) DEFAULT 0,
    Cuenta        VARCHAR(15)  COLLATE NOCASE CONSTRAINT "Cuenta: sin minúsculas acentuadas ni blancos al final" CHECK ((length(Cuenta) = length(CAST(Cuenta AS BLOB)) OR Cuenta NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND Cuenta NOT GLOB '* ')
);
INSERT INTO V_MV_CPTE_Observ_0006 (ID, TC, IdComprobante, IdComplemento, TIPO_OBS, Observacion, Importe, Importe_S_IVA, Cuenta)
SELECT ID,
       CASE WHEN TC GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(TC)) ELSE rtrim(TC) END,
       CASE WHEN IdComprobante GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdComprobante)) ELSE rtrim(IdComprobante) END,
       IdComplemento,
       CASE WHEN TIPO_OBS GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(TIPO_OBS)) ELSE rtrim(TIPO_OBS) END,
       Observacion,
       Importe,
       Importe_S_IVA,
       CASE WHEN Cuenta GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(Cuenta)) ELSE rtrim(Cuenta) END
FROM V_MV_CPTE_Observ;
DROP TABLE V_MV_CPTE_Observ;
ALTER TABLE V_MV_CPTE_Observ_0006 RENAME TO V_MV_CPTE_Observ;
CREATE INDEX IX_V_MV_CPTE_Observ_Cpte ON V_MV_CPTE_Observ (TC, IdComprobante, IdComplemento);

CREATE TABLE C_MV_CPTE_0006 (
    ID            INTEGER      NOT NULL,
    TC            VARCHAR(4)   NOT NULL COLLATE NOCASE CONSTRAINT "TC: sin minúsculas acentuadas ni blancos al final" CHECK ((length(TC) = length(CAST(TC AS BLOB)) OR TC NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND TC NOT GLOB '* '),
    IdComprobante VARCHAR(13)  NOT NULL COLLATE NOCASE CONSTRAINT "IdComprobante: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdComprobante) = length(CAST(IdComprobante AS BLOB)) OR IdComprobante NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdComprobante NOT GLOB '* '),
    Cuenta        VARCHAR(15)  NOT NULL COLLATE NOCASE CONSTRAINT "Cuenta: sin minúsculas acentuadas ni blancos al final" CHECK ((length(Cuenta) = length(CAST(Cuenta AS BLOB)) OR Cuenta NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND Cuenta NOT GLOB '* '),
    IdComplemento INTEGER      NOT NULL DEFAULT 0,
    Fecha         VARCHAR(10)  COLLATE NOCASE,
    Nombre        VARCHAR(60)  COLLATE NOCASE,
    CondicionIVA  VARCHAR(4)   COLLATE NOCASE CONSTRAINT "CondicionIVA: sin minúsculas acentuadas ni blancos al final" CHECK ((length(CondicionIVA) = length(CAST(CondicionIVA AS BLOB)) OR CondicionIVA NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND CondicionIVA NOT GLOB '* '),
    Importe       NUMERIC(18,4) DEFAULT 0,
    Anulada       INTEGER      NOT NULL DEFAULT 0,
    Aprobado      INTEGER      NOT NULL DEFAULT 0,
    Finalizado    INTEGER      NOT NULL DEFAULT 0,
    Garantia      INTEGER      NOT NULL DEFAULT 0,
    Concepto      VARCHAR(60)  COLLATE NOCASE,
    Comentarios   VARCHAR(255) COLLATE NOCASE,
    PRIMARY KEY (TC, IdComprobante, Cuenta)
);
INSERT INTO C_MV_CPTE_0006 (ID, TC, IdComprobante, Cuenta, IdComplemento, Fecha, Nombre, CondicionIVA, Importe, Anulada, Aprobado, Finalizado, Garantia, Concepto, Comentarios)
SELECT ID,
       CASE WHEN TC GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(TC)) ELSE rtrim(TC) END,
       CASE WHEN IdComprobante GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdComprobante)) ELSE rtrim(IdComprobante) END,
       CASE WHEN Cuenta GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(Cuenta)) ELSE rtrim(Cuenta) END,
       IdComplemento,
       Fecha,
       Nombre,
       CASE WHEN CondicionIVA GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(CondicionIVA)) ELSE rtrim(CondicionIVA) END,
       Importe,
       Anulada,
       Aprobado,
       Finalizado,
       Garantia,
       Concepto,
       Comentarios
FROM C_MV_CPTE;
DROP TABLE C_MV_CPTE;
ALTER TABLE C_MV_CPTE_0006 RENAME TO C_MV_CPTE;

CREATE TABLE C_MV_CPTETAREAS_0006 (
    ID              INTEGER      PRIMARY KEY,
    TC              VARCHAR(4)   NOT NULL COLLATE NOCASE CONSTRAINT "TC: sin minúsculas acentuadas ni blancos al final" CHECK ((length(TC) = length(CAST(TC AS BLOB)) OR TC NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND TC NOT GLOB '* '),
    IdComprobante   VARCHAR(13)  NOT NULL COLLATE NOCASE CONSTRAINT "IdComprobante: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdComprobante) = length(CAST(IdComprobante AS BLOB)) OR IdComprobante NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdComprobante NOT GLOB '* '),
    Cuenta          VARCHAR(15)  NOT NULL COLLATE NOCASE CONSTRAINT "Cuenta: sin minúsculas acentuadas ni blancos al final" CHECK ((length(Cuenta) = length(CAST(Cuenta AS BLOB)) OR Cuenta NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND Cuenta NOT GLOB '* '),
    IdTarea         VARCHAR(4)   COLLATE NOCASE CONSTRAINT "IdTarea: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdTarea) = length(CAST(IdTarea AS BLOB)) OR IdTarea NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdTarea NOT GLOB '* '),
    Descripcion     VARCHAR(100) COLLATE NOCASE,
    Horas           INTEGER      DEFAULT 0,
    ValorHora       NUMERIC(18,4) DEFAULT 0,
    ValorHora_S_IVA NUMERIC(18,4) DEFAULT 0,
    Total           NUMERIC(18,4) DEFAULT 0
);
INSERT INTO C_MV_CPTETAREAS_0006 (ID, TC, IdComprobante, Cuenta, IdTarea, Descripcion, Horas, ValorHora, ValorHora_S_IVA, Total)
SELECT ID,
       CASE WHEN TC GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(TC)) ELSE rtrim(TC) END,
       CASE WHEN IdComprobante GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdComprobante)) ELSE rtrim(IdComprobante) END,
       CASE WHEN Cuenta GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(Cuenta)) ELSE rtrim(Cuenta) END,
       CASE WHEN IdTarea GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdTarea)) ELSE rtrim(IdTarea) END,
       Descripcion,
       Horas,
       ValorHora,
       ValorHora_S_IVA,
       Total
FROM C_MV_CPTETAREAS;
DROP TABLE C_MV_CPTETAREAS;
ALTER TABLE C_MV_CPTETAREAS_0006 RENAME TO C_MV_CPTETAREAS;
CREATE INDEX IX_C_MV_CPTETAREAS_Cpte ON C_MV_CPTETAREAS (TC, IdComprobante, Cuenta);

CREATE TABLE C_MV_CPTEINSUMOS_0006 (
    ID            INTEGER      PRIMARY KEY,
    TC            VARCHAR(4)   NOT NULL COLLATE NOCASE CONSTRAINT "TC: sin minúsculas acentuadas ni blancos al final" CHECK ((length(TC) = length(CAST(TC AS BLOB)) OR TC NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND TC NOT GLOB '* '),
    IdComprobante VARCHAR(13)  NOT NULL COLLATE NOCASE CONSTRAINT "IdComprobante: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdComprobante) = length(CAST(IdComprobante AS BLOB)) OR IdComprobante NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdComprobante NOT GLOB '* '),
    Cuenta        VARCHAR(15)  NOT NULL COLLATE NOCASE CONSTRAINT "Cuenta: sin minúsculas acentuadas ni blancos al final" CHECK ((length(Cuenta) = length(CAST(Cuenta AS BLOB)) OR Cuenta NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND Cuenta NOT GLOB '* '),
    IdArticulo    VARCHAR(25)  COLLATE NOCASE CONSTRAINT "IdArticulo: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdArticulo) = length(CAST(IdArticulo AS BLOB)) OR IdArticulo NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdArticulo NOT GLOB '* '),
    Descripcion   VARCHAR(100) COLLATE NOCASE,
    IdUnidad      VARCHAR(4)   COLLATE NOCASE CONSTRAINT "IdUnidad: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdUnidad) = length(CAST(IdUnidad AS BLOB)) OR IdUnidad NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdUnidad NOT GLOB '* '),
    IdDeposito    VARCHAR(4)   COLLATE NOCASE CONSTRAINT "IdDeposito: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdDeposito) = length(CAST(IdDeposito AS BLOB)) OR IdDeposito NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdDeposito NOT GLOB '* '),
    Cantidad      NUMERIC(18,4) DEFAULT 0,
    Importe       NUMERIC(18,4) DEFAULT 0,
    PorcDto       NUMERIC(18,4) DEFAULT 0,
    Importe_S_IVA NUMERIC(18,4) DEFAULT 0,
    Impuestos     NUMERIC(18,4) DEFAULT 0,
    Total         NUMERIC(18,4) DEFAULT 0,
    AlicIVA       NUMERIC(18,4) DEFAULT 0,
    Exento        INTEGER      NOT NULL DEFAULT 0,
    Nro_Lote      VARCHAR(255) COLLATE NOCASE,
    Nro_Serie     VARCHAR(255) COLLATE NOCASE,
    IdOrigen      VARCHAR(4)   COLLATE NOCASE CONSTRAINT "IdOrigen: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdOrigen) = length(CAST(IdOrigen AS BLOB)) OR IdOrigen NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdOrigen NOT GLOB '* '),
    ControladoPor VARCHAR(25)  COLLATE NOCASE
);
INSERT INTO C_MV_CPTEINSUMOS_0006 (ID, TC, IdComprobante, Cuenta, IdArticulo, Descripcion, IdUnidad, IdDeposito, Cantidad, Importe, PorcDto, Importe_S_IVA, Impuestos, Total, AlicIVA, Exento, Nro_Lote, Nro_Serie, IdOrigen, ControladoPor)
SELECT ID,
       CASE WHEN TC GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(TC)) ELSE rtrim(TC) END,
       CASE WHEN IdComprobante GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdComprobante)) ELSE rtrim(IdComprobante) END,
       CASE WHEN Cuenta GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(Cuenta)) ELSE rtrim(Cuenta) END,
       CASE WHEN IdArticulo GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdArticulo)) ELSE rtrim(IdArticulo) END,
       Descripcion,
       CASE WHEN IdUnidad GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdUnidad)) ELSE rtrim(IdUnidad) END,
       CASE WHEN IdDeposito GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdDeposito)) ELSE rtrim(IdDeposito) END,
       Cantidad,
       Importe,
       PorcDto,
       Importe_S_IVA,
       Impuestos,
       Total,
       AlicIVA,
       Exento,
       Nro_Lote,
       Nro_Serie,
       CASE WHEN IdOrigen GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdOrigen)) ELSE rtrim(IdOrigen) END,
       ControladoPor
FROM C_MV_CPTEINSUMOS;
DROP TABLE C_MV_CPTEINSUMOS;
ALTER TABLE C_MV_CPTEINSUMOS_0006 RENAME TO C_MV_CPTEINSUMOS;
CREATE INDEX IX_C_MV_CPTEINSUMOS_Cpte ON C_MV_CPTEINSUMOS (TC, IdComprobante, Cuenta);

CREATE TABLE C_MV_CPTE_Observ_0006 (
    ID            INTEGER      PRIMARY KEY,
    TC            VARCHAR(4)   NOT NULL COLLATE NOCASE CONSTRAINT "TC: sin minúsculas acentuadas ni blancos al final" CHECK ((length(TC) = length(CAST(TC AS BLOB)) OR TC NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND TC NOT GLOB '* '),
    IdComprobante VARCHAR(13)  NOT NULL COLLATE NOCASE CONSTRAINT "IdComprobante: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdComprobante) = length(CAST(IdComprobante AS BLOB)) OR IdComprobante NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdComprobante NOT GLOB '* '),
    Cuenta        VARCHAR(15)  NOT NULL COLLATE NOCASE CONSTRAINT "Cuenta: sin minúsculas acentuadas ni blancos al final" CHECK ((length(Cuenta) = length(CAST(Cuenta AS BLOB)) OR Cuenta NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND Cuenta NOT GLOB '* '),
    TIPO_OBS      VARCHAR(2)   NOT NULL DEFAULT 'OC' COLLATE NOCASE CONSTRAINT "TIPO_OBS: sin minúsculas acentuadas ni blancos al final" CHECK ((length(TIPO_OBS) = length(CAST(TIPO_OBS AS BLOB)) OR TIPO_OBS NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND TIPO_OBS NOT GLOB '* '),
    Observacion   VARCHAR(255) COLLATE NOCASE,
    Importe       NUMERIC(18,4) DEFAULT 0,
    Importe_S_IVA NUMERIC(18,4) DEFAULT 0
);
INSERT INTO C_MV_CPTE_Observ_0006 (ID, TC, IdComprobante, Cuenta, TIPO_OBS, Observacion, Importe, Importe_S_IVA)
SELECT ID,
       CASE WHEN TC GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(TC)) ELSE rtrim(TC) END,
       CASE WHEN IdComprobante GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdComprobante)) ELSE rtrim(IdComprobante) END,
       CASE WHEN Cuenta GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(Cuenta)) ELSE rtrim(Cuenta) END,
       CASE WHEN TIPO_OBS GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(TIPO_OBS)) ELSE rtrim(TIPO_OBS) END,
       Observacion,
       Importe,
       Importe_S_IVA
FROM C_MV_CPTE_Observ;
DROP TABLE C_MV_CPTE_Observ;
ALTER TABLE C_MV_CPTE_Observ_0006 RENAME TO C_MV_CPTE_Observ;
CREATE INDEX IX_C_MV_CPTE_Observ_Cpte ON C_MV_CPTE_Observ (TC, IdComprobante, Cuenta);

CREATE TABLE V_MV_CPTEACCIONES_0006 (
    ID            INTEGER      PRIMARY KEY,
    TC            VARCHAR(4)   NOT NULL COLLATE NOCASE CONSTRAINT "TC: sin minúsculas acentuadas ni blancos al final" CHECK ((length(TC) = length(CAST(TC AS BLOB)) OR TC NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND TC NOT GLOB '* '),
    IdComprobante VARCHAR(13)  NOT NULL COLLATE NOCASE CONSTRAINT "IdComprobante: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdComprobante) = length(CAST(IdComprobante AS BLOB)) OR IdComprobante NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdComprobante NOT GLOB '* '),
    IdComplemento INTEGER,
    Tipo_accion   VARCHAR(1)   NOT NULL COLLATE NOCASE CONSTRAINT "Tipo_accion: sin minúsculas acentuadas ni blancos al final" CHECK ((length(Tipo_accion) = length(CAST(Tipo_accion AS BLOB)) OR Tipo_accion NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND Tipo_accion NOT GLOB '* '),
    FECHAHORA     VARCHAR(20)  COLLATE NOCASE,
    Usuario       VARCHAR(60)  COLLATE NOCASE,
    PC            VARCHAR(60)  COLLATE NOCASE,
    SYSTEMUSER    VARCHAR(60)  COLLATE NOCASE
);
INSERT INTO V_MV_CPTEACCIONES_0006 (ID, TC, IdComprobante, IdComplemento, Tipo_accion, FECHAHORA, Usuario, PC, SYSTEMUSER)
SELECT ID,
       CASE WHEN TC GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(TC)) ELSE rtrim(TC) END,
       CASE WHEN IdComprobante GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdComprobante)) ELSE rtrim(IdComprobante) END,
       IdComplemento,
       CASE WHEN Tipo_accion GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(Tipo_accion)) ELSE rtrim(Tipo_accion) END,
       FECHAHORA,
       Usuario,
       PC,
       SYSTEMUSER
FROM V_MV_CPTEACCIONES;
DROP TABLE V_MV_CPTEACCIONES;
ALTER TABLE V_MV_CPTEACCIONES_0006 RENAME TO V_MV_CPTEACCIONES;
CREATE INDEX IX_V_MV_CPTEACCIONES_Cpte ON V_MV_CPTEACCIONES (TC, IdComprobante);

CREATE TABLE V_MV_CargosAplicados_0006 (
    ID          INTEGER      PRIMARY KEY,
    CUENTA      VARCHAR(15)  NOT NULL COLLATE NOCASE CONSTRAINT "CUENTA: sin minúsculas acentuadas ni blancos al final" CHECK ((length(CUENTA) = length(CAST(CUENTA AS BLOB)) OR CUENTA NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND CUENTA NOT GLOB '* '),
    Matricula   VARCHAR(15)  COLLATE NOCASE,
    Fecha       VARCHAR(10)  COLLATE NOCASE,
    Descripcion VARCHAR(100) COLLATE NOCASE,
    Importe     NUMERIC(18,4) DEFAULT 0,
    SALDO       NUMERIC(18,4) DEFAULT 0
);
INSERT INTO V_MV_CargosAplicados_0006 (ID, CUENTA, Matricula, Fecha, Descripcion, Importe, SALDO)
SELECT ID,
       CASE WHEN CUENTA GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(CUENTA)) ELSE rtrim(CUENTA) END,
       Matricula,
       Fecha,
       Descripcion,
       Importe,
       SALDO
FROM V_MV_CargosAplicados;
DROP TABLE V_MV_CargosAplicados;
ALTER TABLE V_MV_CargosAplicados_0006 RENAME TO V_MV_CargosAplicados;
CREATE INDEX IX_V_MV_CargosAplicados_Cuenta ON V_MV_CargosAplicados (CUENTA);

CREATE TABLE V_ta_Rubros_0006 (
    IdRubro     VARCHAR(4)   NOT NULL COLLATE NOCASE PRIMARY KEY CONSTRAINT "IdRubro: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdRubro) = length(CAST(IdRubro AS BLOB)) OR IdRubro NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdRubro NOT GLOB '* '),
    Descripcion VARCHAR(60)  COLLATE NOCASE
);
INSERT INTO V_ta_Rubros_0006 (IdRubro, Descripcion)
SELECT CASE WHEN IdRubro GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdRubro)) ELSE rtrim(IdRubro) END,
       Descripcion
FROM V_ta_Rubros;
DROP TABLE V_ta_Rubros;
ALTER TABLE V_ta_Rubros_0006 RENAME TO V_ta_Rubros;

CREATE TABLE V_ta_TipoArticulo_0006 (
    Tipo        VARCHAR(4)   NOT NULL COLLATE NOCASE PRIMARY KEY CONSTRAINT "Tipo: sin minúsculas acentuadas ni blancos al final" CHECK ((length(Tipo) = length(CAST(Tipo AS BLOB)) OR Tipo NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND Tipo NOT GLOB '* '),
    Descripcion VARCHAR(60)  COLLATE NOCASE
);
INSERT INTO V_ta_TipoArticulo_0006 (Tipo, Descripcion)
SELECT CASE WHEN Tipo GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(Tipo)) ELSE rtrim(Tipo) END,
       Descripcion
FROM V_ta_TipoArticulo;
DROP TABLE V_ta_TipoArticulo;
ALTER TABLE V_ta_TipoArticulo_0006 RENAME TO V_ta_TipoArticulo;

CREATE TABLE v_ta_tareas_0006 (
    IdTarea        VARCHAR(4)   NOT NULL COLLATE NOCASE PRIMARY KEY CONSTRAINT "IdTarea: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdTarea) = length(CAST(IdTarea AS BLOB)) OR IdTarea NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdTarea NOT GLOB '* '),
    Descripcion    VARCHAR(100) COLLATE NOCASE,
    HorasEstimadas INTEGER      DEFAULT 0,
    ValorHora      NUMERIC(18,4) DEFAULT 0
);
INSERT INTO v_ta_tareas_0006 (IdTarea, Descripcion, HorasEstimadas, ValorHora)
SELECT CASE WHEN IdTarea GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdTarea)) ELSE rtrim(IdTarea) END,
       Descripcion,
       HorasEstimadas,
       ValorHora
FROM v_ta_tareas;
DROP TABLE v_ta_tareas;
ALTER TABLE v_ta_tareas_0006 RENAME TO v_ta_tareas;
