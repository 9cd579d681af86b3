-- Commercial documents of both sides (sales V_..., purchases C_...), their detail lines, the
-- audit trail, open charges and the article groups and types the totals name.
-- Type codes are stored padded to 4 and article codes to 25, the form the statements send.

CREATE TABLE V_MV_CPTE (
    ID                 INTEGER      NOT NULL,
    TC                 VARCHAR(4)   NOT NULL COLLATE NOCASE,
    IdComprobante      VARCHAR(13)  NOT NULL COLLATE NOCASE,
    IdComplemento      INTEGER      NOT NULL DEFAULT 0,
    Fecha              VARCHAR(10)  COLLATE NOCASE,
    Cuenta             VARCHAR(15)  COLLATE NOCASE,
    Nombre             VARCHAR(60)  COLLATE NOCASE,
    CondicionIVA       VARCHAR(4)   COLLATE NOCASE,
    Importe            NUMERIC(18,4) DEFAULT 0,
    Anulada            INTEGER      NOT NULL DEFAULT 0,
    Aprobado           INTEGER      NOT NULL DEFAULT 0,
    Finalizada         INTEGER      NOT NULL DEFAULT 0,
    TCOrigen           VARCHAR(4)   COLLATE NOCASE,
    ComprobanteOrigen  VARCHAR(13)  COLLATE NOCASE,
    ComplementoOrigen  INTEGER,
    Comentarios        VARCHAR(255) COLLATE NOCASE,
    PRIMARY KEY (TC, IdComprobante, IdComplemento)
);
CREATE INDEX IX_V_MV_CPTE_Origen ON V_MV_CPTE (TCOrigen, ComprobanteOrigen);
CREATE INDEX IX_V_MV_CPTE_Cuenta ON V_MV_CPTE (Cuenta);

CREATE TABLE V_MV_CPTETAREAS (
    ID                    INTEGER PRIMARY KEY,
    TC                    VARCHAR(4)   NOT NULL COLLATE NOCASE,
    IdComprobante         VARCHAR(13)  NOT NULL COLLATE NOCASE,
    IdComplemento         INTEGER      NOT NULL DEFAULT 0,
    IdTarea               VARCHAR(4)   COLLATE NOCASE,
    Descripcion           VARCHAR(100) COLLATE NOCASE,
    Horas                 INTEGER      DEFAULT 0, -- minutes
    ValorHora             NUMERIC(18,4) DEFAULT 0,
    ValorHora_S_IVA       NUMERIC(18,4) DEFAULT 0,
    Total                 NUMERIC(18,4) DEFAULT 0,
    DescripcionAdicional  VARCHAR(255) COLLATE NOCASE
);
CREATE INDEX IX_V_MV_CPTETAREAS_Cpte ON V_MV_CPTETAREAS (TC, IdComprobante, IdComplemento);

CREATE TABLE V_MV_CPTEINSUMOS (
    ID                   INTEGER PRIMARY KEY,
    TC                   VARCHAR(4)   NOT NULL COLLATE NOCASE,
    IdComprobante        VARCHAR(13)  NOT NULL COLLATE NOCASE,
    IdComplemento        INTEGER      NOT NULL DEFAULT 0,
    IdArticulo           VARCHAR(25)  COLLATE NOCASE,
    Descripcion          VARCHAR(100) COLLATE NOCASE,
    IdUnidad             VARCHAR(4)   COLLATE NOCASE,
    IdDeposito           VARCHAR(4)   COLLATE NOCASE,
    Cantidad             NUMERIC(18,4) DEFAULT 0,
    Importe              NUMERIC(18,4) DEFAULT 0,
    PorcDto              NUMERIC(18,4) DEFAULT 0,
    Importe_S_IVA        NUMERIC(18,4) DEFAULT 0,
    Impuestos            NUMERIC(18,4) DEFAULT 0,
    Total                NUMERIC(18,4) DEFAULT 0,
    AlicIVA              NUMERIC(18,4) DEFAULT 0,
    Exento               INTEGER      NOT NULL DEFAULT 0,
    Nro_Lote             VARCHAR(255) COLLATE NOCASE,
    Nro_Serie            VARCHAR(255) COLLATE NOCASE,
    IdOrigen             VARCHAR(4)   COLLATE NOCASE,
    ControladoPor        VARCHAR(25)  COLLATE NOCASE,
    TCOrigen             VARCHAR(4)   COLLATE NOCASE,  -- the document this line applies
    IdComprobanteOrigen  VARCHAR(13)  COLLATE NOCASE
);
CREATE INDEX IX_V_MV_CPTEINSUMOS_Cpte ON V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento);
CREATE INDEX IX_V_MV_CPTEINSUMOS_Origen ON V_MV_CPTEINSUMOS (TCOrigen, IdComprobanteOrigen, IdArticulo);

CREATE TABLE V_MV_CPTE_Observ (
    ID             INTEGER PRIMARY KEY,
    TC             VARCHAR(4)   NOT NULL COLLATE NOCASE,
    IdComprobante  VARCHAR(13)  NOT NULL COLLATE NOCASE,
    IdComplemento  INTEGER      NOT NULL DEFAULT 0,
    TIPO_OBS       VARCHAR(2)   NOT NULL DEFAULT 'OC' COLLATE NOCASE,
    Observacion    VARCHAR(255) COLLATE NOCASE,
    Importe        NUMERIC(18,4) DEFAULT 0,
    Importe_S_IVA  NUMERIC(18,4) DEFAULT 0,
    Cuenta         VARCHAR(15)  COLLATE NOCASE
);
CREATE INDEX IX_V_MV_CPTE_Observ_Cpte ON V_MV_CPTE_Observ (TC, IdComprobante, IdComplemento);

CREATE TABLE C_MV_CPTE (
    ID             INTEGER      NOT NULL,
    TC             VARCHAR(4)   NOT NULL COLLATE NOCASE,
    IdComprobante  VARCHAR(13)  NOT NULL COLLATE NOCASE,
    Cuenta         VARCHAR(15)  NOT NULL COLLATE NOCASE,
    IdComplemento  INTEGER      NOT NULL DEFAULT 0,
    Fecha          VARCHAR(10)  COLLATE NOCASE,
    Nombre         VARCHAR(60)  COLLATE NOCASE,
    CondicionIVA   VARCHAR(4)   COLLATE NOCASE,
    Importe        NUMERIC(18,4) DEFAULT 0,
    Anulada        INTEGER      NOT NULL DEFAULT 0,
    Aprobado       INTEGER      NOT NULL DEFAULT 0,
    Finalizado     INTEGER      NOT NULL DEFAULT 0,
    Garantia       INTEGER      NOT NULL DEFAULT 0,
    Concepto       VARCHAR(60)  COLLATE NOCASE,
    Comentarios    VARCHAR(255) COLLATE NOCASE,
    PRIMARY KEY (TC, IdComprobante, Cuenta)
);

CREATE TABLE C_MV_CPTETAREAS (
    ID               INTEGER PRIMARY KEY,
    TC               VARCHAR(4)   NOT NULL COLLATE NOCASE,
    IdComprobante    VARCHAR(13)  NOT NULL COLLATE NOCASE,
    Cuenta           VARCHAR(15)  NOT NULL COLLATE NOCASE,
    IdTarea          VARCHAR(4)   COLLATE NOCASE,
    Descripcion      VARCHAR(100) COLLATE NOCASE,
    Horas            INTEGER      DEFAULT 0, -- minutes
    ValorHora        NUMERIC(18,4) DEFAULT 0,
    ValorHora_S_IVA  NUMERIC(18,4) DEFAULT 0,
    Total            NUMERIC(18,4) DEFAULT 0
);
CREATE INDEX IX_C_MV_CPTETAREAS_Cpte ON C_MV_CPTETAREAS (TC, IdComprobante, Cuenta);

CREATE TABLE C_MV_CPTEINSUMOS (
    ID             INTEGER PRIMARY KEY,
    TC             VARCHAR(4)   NOT NULL COLLATE NOCASE,
    IdComprobante  VARCHAR(13)  NOT NULL COLLATE NOCASE,
    Cuenta         VARCHAR(15)  NOT NULL COLLATE NOCASE,
    IdArticulo     VARCHAR(25)  COLLATE NOCASE,
    Descripcion    VARCHAR(100) COLLATE NOCASE,
    IdUnidad       VARCHAR(4)   COLLATE NOCASE,
    IdDeposito     VARCHAR(4)   COLLATE NOCASE,
    Cantidad       NUMERIC(18,4) DEFAULT 0,
    Importe        NUMERIC(18,4) DEFAULT 0,
    PorcDto        NUMERIC(18,4) DEFAULT 0,
    Importe_S_IVA  NUMERIC(18,4) DEFAULT 0,
    Impuestos      NUMERIC(18,4) DEFAULT 0,
    Total          NUMERIC(18,4) DEFAULT 0,
    AlicIVA        NUMERIC(18,4) DEFAULT 0,
    Exento         INTEGER      NOT NULL DEFAULT 0,
    Nro_Lote       VARCHAR(255) COLLATE NOCASE,
    Nro_Serie      VARCHAR(255) COLLATE NOCASE,
    IdOrigen       VARCHAR(4)   COLLATE NOCASE,
    ControladoPor  VARCHAR(25)  COLLATE NOCASE
);
CREATE INDEX IX_C_MV_CPTEINSUMOS_Cpte ON C_MV_CPTEINSUMOS (TC, IdComprobante, Cuenta);

CREATE TABLE C_MV_CPTE_Observ (
    ID             INTEGER PRIMARY KEY,
    TC             VARCHAR(4)   NOT NULL COLLATE NOCASE,
    IdComprobante  VARCHAR(13)  NOT NULL COLLATE NOCASE,
    Cuenta         VARCHAR(15)  NOT NULL COLLATE NOCASE,
    TIPO_OBS       VARCHAR(2)   NOT NULL DEFAULT 'OC' COLLATE NOCASE,
    Observacion    VARCHAR(255) COLLATE NOCASE,
    Importe        NUMERIC(18,4) DEFAULT 0,
    Importe_S_IVA  NUMERIC(18,4) DEFAULT 0
);
CREATE INDEX IX_C_MV_CPTE_Observ_Cpte ON C_MV_CPTE_Observ (TC, IdComprobante, Cuenta);

-- Quantities of each article of an origin document already applied by valid later documents.
CREATE VIEW VT_V_MV_INSUMOS_APLICACION AS
SELECT RTRIM(i.TCOrigen) AS TCO_ORIGEN, i.IdComprobanteOrigen AS IDCOMPROBANTEORIGEN, i.IdArticulo AS IDARTICULO,
       SUM(i.Cantidad) AS CantidadAplicada
FROM V_MV_CPTEINSUMOS i
JOIN V_MV_CPTE c ON c.TC = i.TC AND c.IdComprobante = i.IdComprobante AND c.IdComplemento = i.IdComplemento
WHERE c.Anulada = 0 AND i.TCOrigen IS NOT NULL AND i.IdComprobanteOrigen IS NOT NULL
GROUP BY RTRIM(i.TCOrigen), i.IdComprobanteOrigen, i.IdArticulo;

CREATE TABLE V_MV_CPTEACCIONES (
    ID             INTEGER PRIMARY KEY,
    TC             VARCHAR(4)   NOT NULL COLLATE NOCASE,
    IdComprobante  VARCHAR(13)  NOT NULL COLLATE NOCASE,
    IdComplemento  INTEGER,
    Tipo_accion    VARCHAR(1)   NOT NULL COLLATE NOCASE,
    FECHAHORA      VARCHAR(20)  COLLATE NOCASE,
    Usuario        VARCHAR(60)  COLLATE NOCASE,
    PC             VARCHAR(60)  COLLATE NOCASE,
    SYSTEMUSER     VARCHAR(60)  COLLATE NOCASE
);
CREATE INDEX IX_V_MV_CPTEACCIONES_Cpte ON V_MV_CPTEACCIONES (TC, IdComprobante);

CREATE TABLE V_MV_CargosAplicados (
    ID             INTEGER PRIMARY KEY,
    CUENTA         VARCHAR(15)  NOT NULL COLLATE NOCASE,
    Matricula      VARCHAR(15)  COLLATE NOCASE,
    Fecha          VARCHAR(10)  COLLATE NOCASE,
    Descripcion    VARCHAR(100) COLLATE NOCASE,
    Importe        NUMERIC(18,4) DEFAULT 0,
    SALDO          NUMERIC(18,4) DEFAULT 0
);
CREATE INDEX IX_V_MV_CargosAplicados_Cuenta ON V_MV_CargosAplicados (CUENTA);

CREATE TABLE V_ta_Rubros (
    IdRubro      VARCHAR(4)  NOT NULL COLLATE NOCASE PRIMARY KEY,
    Descripcion  VARCHAR(60) COLLATE NOCASE
);

CREATE TABLE V_ta_TipoArticulo (
    Tipo         VARCHAR(4)  NOT NULL COLLATE NOCASE PRIMARY KEY,
    Descripcion  VARCHAR(60) COLLATE NOCASE
);

CREATE TABLE v_ta_tareas (
    IdTarea          VARCHAR(4)   NOT NULL COLLATE NOCASE PRIMARY KEY,
    Descripcion      VARCHAR(100) COLLATE NOCASE,
    HorasEstimadas   INTEGER      DEFAULT 0, -- minutes
    ValorHora        NUMERIC(18,4) DEFAULT 0
)
;
