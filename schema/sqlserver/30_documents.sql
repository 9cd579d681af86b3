-- Commercial documents of both sides (sales V_..., purchases C_...), their detail lines, the
-- audit trail, open charges and the article groups and types the totals name.
-- Type codes are stored padded to 4 and article codes to 25, the form the statements send.
-- T-SQL script for sqlcmd (GO separates the batches a view needs).

CREATE TABLE V_MV_CPTE (
    ID                 INT      NOT NULL,
    TC                 VARCHAR(4)   NOT NULL,
    IdComprobante      VARCHAR(13)  NOT NULL,
    IdComplemento      INT      NOT NULL DEFAULT 0,
    Fecha              VARCHAR(10) ,
    Cuenta             VARCHAR(15) ,
    Nombre             VARCHAR(60) ,
    CondicionIVA       VARCHAR(4)  ,
    Importe            NUMERIC(18,4) DEFAULT 0,
    Anulada            INT      NOT NULL DEFAULT 0,
    Aprobado           INT      NOT NULL DEFAULT 0,
    Finalizada         INT      NOT NULL DEFAULT 0,
    TCOrigen           VARCHAR(4)  ,
    ComprobanteOrigen  VARCHAR(13) ,
    ComplementoOrigen  INT,
    Comentarios        VARCHAR(255),
    PRIMARY KEY (TC, IdComprobante, IdComplemento)
);
CREATE INDEX IX_V_MV_CPTE_Origen ON V_MV_CPTE (TCOrigen, ComprobanteOrigen);
CREATE INDEX IX_V_MV_CPTE_Cuenta ON V_MV_CPTE (Cuenta);

CREATE TABLE V_MV_CPTETAREAS (
    ID                    INT IDENTITY(1,1) PRIMARY KEY,
    TC                    VARCHAR(4)   NOT NULL,
    IdComprobante         VARCHAR(13)  NOT NULL,
    IdComplemento         INT      NOT NULL DEFAULT 0,
    IdTarea               VARCHAR(4)  ,
    Descripcion           VARCHAR(100),
    Horas                 INT      DEFAULT 0, -- minutes
    ValorHora             NUMERIC(18,4) DEFAULT 0,
    ValorHora_S_IVA       NUMERIC(18,4) DEFAULT 0,
    Total                 NUMERIC(18,4) DEFAULT 0,
    DescripcionAdicional  VARCHAR(255)
);
CREATE INDEX IX_V_MV_CPTETAREAS_Cpte ON V_MV_CPTETAREAS (TC, IdComprobante, IdComplemento);

CREATE TABLE V_MV_CPTEINSUMOS (
    ID                   INT IDENTITY(1,1) PRIMARY KEY,
    TC                   VARCHAR(4)   NOT NULL,
    IdComprobante        VARCHAR(13)  NOT NULL,
    IdComplemento        INT      NOT NULL DEFAULT 0,
    IdArticulo           VARCHAR(25) ,
    Descripcion          VARCHAR(100),
    IdUnidad             VARCHAR(4)  ,
    IdDeposito           VARCHAR(4)  ,
    Cantidad             NUMERIC(18,4) DEFAULT 0,
    Importe              NUMERIC(18,4) DEFAULT 0,
    PorcDto              NUMERIC(18,4) DEFAULT 0,
    Importe_S_IVA        NUMERIC(18,4) DEFAULT 0,
    Impuestos            NUMERIC(18,4) DEFAULT 0,
    Total                NUMERIC(18,4) DEFAULT 0,
    AlicIVA              NUMERIC(18,4) DEFAULT 0,
    Exento               INT      NOT NULL DEFAULT 0,
    Nro_Lote             VARCHAR(255),
    Nro_Serie            VARCHAR(255),
    IdOrigen             VARCHAR(4)  ,
    ControladoPor        VARCHAR(25) ,
    TCOrigen             VARCHAR(4)  ,  -- the document this line applies
    IdComprobanteOrigen  VARCHAR(13) 
);
CREATE INDEX IX_V_MV_CPTEINSUMOS_Cpte ON V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento);
CREATE INDEX IX_V_MV_CPTEINSUMOS_Origen ON V_MV_CPTEINSUMOS (TCOrigen, IdComprobanteOrigen, IdArticulo);

CREATE TABLE V_MV_CPTE_Observ (
    ID             INT IDENTITY(1,1) PRIMARY KEY,
    TC             VARCHAR(4)   NOT NULL,
    IdComprobante  VARCHAR(13)  NOT NULL,
    IdComplemento  INT      NOT NULL DEFAULT 0,
    TIPO_OBS       VARCHAR(2)   NOT NULL DEFAULT 'OC',
    Observacion    VARCHAR(255),
    Importe        NUMERIC(18,4) DEFAULT 0,
    Importe_S_IVA  NUMERIC(18,4) DEFAULT 0,
    Cuenta         VARCHAR(15) 
);
CREATE INDEX IX_V_MV_CPTE_Observ_Cpte ON V_MV_CPTE_Observ (TC, IdComprobante, IdComplemento);

CREATE TABLE C_MV_CPTE (
    ID             INT      NOT NULL,
    TC             VARCHAR(4)   NOT NULL,
    IdComprobante  VARCHAR(13)  NOT NULL,
    Cuenta         VARCHAR(15)  NOT NULL,
    IdComplemento  INT      NOT NULL DEFAULT 0,
    Fecha          VARCHAR(10) ,
    Nombre         VARCHAR(60) ,
    CondicionIVA   VARCHAR(4)  ,
    Importe        NUMERIC(18,4) DEFAULT 0,
    Anulada        INT      NOT NULL DEFAULT 0,
    Aprobado       INT      NOT NULL DEFAULT 0,
    Finalizado     INT      NOT NULL DEFAULT 0,
    Garantia       INT      NOT NULL DEFAULT 0,
    Concepto       VARCHAR(60) ,
    Comentarios    VARCHAR(255),
    PRIMARY KEY (TC, IdComprobante, Cuenta)
);

CREATE TABLE C_MV_CPTETAREAS (
    ID               INT IDENTITY(1,1) PRIMARY KEY,
    TC               VARCHAR(4)   NOT NULL,
    IdComprobante    VARCHAR(13)  NOT NULL,
    Cuenta           VARCHAR(15)  NOT NULL,
    IdTarea          VARCHAR(4)  ,
    Descripcion      VARCHAR(100),
    Horas            INT      DEFAULT 0, -- minutes
    ValorHora        NUMERIC(18,4) DEFAULT 0,
    ValorHora_S_IVA  NUMERIC(18,4) DEFAULT 0,
    Total            NUMERIC(18,4) DEFAULT 0
);
CREATE INDEX IX_C_MV_CPTETAREAS_Cpte ON C_MV_CPTETAREAS (TC, IdComprobante, Cuenta);

CREATE TABLE C_MV_CPTEINSUMOS (
    ID             INT IDENTITY(1,1) PRIMARY KEY,
    TC             VARCHAR(4)   NOT NULL,
    IdComprobante  VARCHAR(13)  NOT NULL,
    Cuenta         VARCHAR(15)  NOT NULL,
    IdArticulo     VARCHAR(25) ,
    Descripcion    VARCHAR(100),
    IdUnidad       VARCHAR(4)  ,
    IdDeposito     VARCHAR(4)  ,
    Cantidad       NUMERIC(18,4) DEFAULT 0,
    Importe        NUMERIC(18,4) DEFAULT 0,
    PorcDto        NUMERIC(18,4) DEFAULT 0,
    Importe_S_IVA  NUMERIC(18,4) DEFAULT 0,
    Impuestos      NUMERIC(18,4) DEFAULT 0,
    Total          NUMERIC(18,4) DEFAULT 0,
    AlicIVA        NUMERIC(18,4) DEFAULT 0,
    Exento         INT      NOT NULL DEFAULT 0,
    Nro_Lote       VARCHAR(255),
    Nro_Serie      VARCHAR(255),
    IdOrigen       VARCHAR(4)  ,
    ControladoPor  VARCHAR(25) 
);
CREATE INDEX IX_C_MV_CPTEINSUMOS_Cpte ON C_MV_CPTEINSUMOS (TC, IdComprobante, Cuenta);

CREATE TABLE C_MV_CPTE_Observ (
    ID             INT IDENTITY(1,1) PRIMARY KEY,
    TC             VARCHAR(4)   NOT NULL,
    IdComprobante  VARCHAR(13)  NOT NULL,
    Cuenta         VARCHAR(15)  NOT NULL,
    TIPO_OBS       VARCHAR(2)   NOT NULL DEFAULT 'OC',
    Observacion    VARCHAR(255),
    Importe        NUMERIC(18,4) DEFAULT 0,
    Importe_S_IVA  NUMERIC(18,4) DEFAULT 0
);
CREATE INDEX IX_C_MV_CPTE_Observ_Cpte ON C_MV_CPTE_Observ (TC, IdComprobante, Cuenta);

GO
-- Quantities of each article of an origin document already applied by valid later documents.
CREATE VIEW VT_V_MV_INSUMOS_APLICACION AS
SELECT RTRIM(i.TCOrigen) AS TCO_ORIGEN, i.IdComprobanteOrigen AS IDCOMPROBANTEORIGEN, i.IdArticulo AS IDARTICULO,
       SUM(i.Cantidad) AS CantidadAplicada
FROM V_MV_CPTEINSUMOS i
JOIN V_MV_CPTE c ON c.TC = i.TC AND c.IdComprobante = i.IdComprobante AND c.IdComplemento = i.IdComplemento
WHERE c.Anulada = 0 AND i.TCOrigen IS NOT NULL AND i.IdComprobanteOrigen IS NOT NULL
GROUP BY RTRIM(i.TCOrigen), i.IdComprobanteOrigen, i.IdArticulo;
GO

CREATE TABLE V_MV_CPTEACCIONES (
    ID             INT IDENTITY(1,1) PRIMARY KEY,
    TC             VARCHAR(4)   NOT NULL,
    IdComprobante  VARCHAR(13)  NOT NULL,
    IdComplemento  INT,
    Tipo_accion    VARCHAR(1)   NOT NULL,
    FECHAHORA      VARCHAR(20) ,
    Usuario        VARCHAR(60) ,
    PC             VARCHAR(60) ,
    SYSTEMUSER     VARCHAR(60) 
);
CREATE INDEX IX_V_MV_CPTEACCIONES_Cpte ON V_MV_CPTEACCIONES (TC, IdComprobante);

CREATE TABLE V_MV_CargosAplicados (
    ID             INT IDENTITY(1,1) PRIMARY KEY,
    CUENTA         VARCHAR(15)  NOT NULL,
    Matricula      VARCHAR(15) ,
    Fecha          VARCHAR(10) ,
    Descripcion    VARCHAR(100),
    Importe        NUMERIC(18,4) DEFAULT 0,
    SALDO          NUMERIC(18,4) DEFAULT 0
);
CREATE INDEX IX_V_MV_CargosAplicados_Cuenta ON V_MV_CargosAplicados (CUENTA);

CREATE TABLE V_ta_Rubros (
    IdRubro      VARCHAR(4)  NOT NULL PRIMARY KEY,
    Descripcion  VARCHAR(60)
);

CREATE TABLE V_ta_TipoArticulo (
    Tipo         VARCHAR(4)  NOT NULL PRIMARY KEY,
    Descripcion  VARCHAR(60)
);

CREATE TABLE v_ta_tareas (
    IdTarea          VARCHAR(4)   NOT NULL PRIMARY KEY,
    Descripcion      VARCHAR(100),
    HorasEstimadas   INT      DEFAULT 0, -- minutes
    ValorHora        NUMERIC(18,4) DEFAULT 0
)
;
