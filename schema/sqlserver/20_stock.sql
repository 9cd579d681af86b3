-- Document types and numbering, articles and their inputs, units, deposits, stock movements
-- and the balances computed from them (T-SQL mirror of schema/sqlite/20_stock.sql).

CREATE TABLE V_TA_CPTE (
    CODIGO                  VARCHAR(4)   NOT NULL PRIMARY KEY,
    DESCRIPCION             VARCHAR(60) ,
    SISTEMA                 VARCHAR(10) ,
    Letras                  VARCHAR(10) ,
    A_SUC_DEFAULT           INTEGER,
    A_ULTIMO_NRO            INTEGER,
    B_SUC_DEFAULT           INTEGER,
    B_ULTIMO_NRO            INTEGER,
    C_SUC_DEFAULT           INTEGER,
    C_ULTIMO_NRO            INTEGER,
    E_SUC_DEFAULT           INTEGER,
    E_ULTIMO_NRO            INTEGER,
    M_SUC_DEFAULT           INTEGER,
    M_ULTIMO_NRO            INTEGER,
    R_SUC_DEFAULT           INTEGER,
    R_ULTIMO_NRO            INTEGER,
    X_SUC_DEFAULT           INTEGER,
    X_ULTIMO_NRO            INTEGER,
    ModificaNumeracion      VARCHAR(5)  ,
    fechahora_modificacion  VARCHAR(20),
    ES                      VARCHAR(1)  ,
    Signo                   INTEGER
);

CREATE TABLE TA_Comprobantes (
    CODIGO                  VARCHAR(4)   NOT NULL PRIMARY KEY,
    SISTEMA                 VARCHAR(10) ,
    Letras                  VARCHAR(10) ,
    A_SUC_DEFAULT           INTEGER,
    A_ULTIMO_NRO            INTEGER,
    B_SUC_DEFAULT           INTEGER,
    B_ULTIMO_NRO            INTEGER,
    C_SUC_DEFAULT           INTEGER,
    C_ULTIMO_NRO            INTEGER,
    E_SUC_DEFAULT           INTEGER,
    E_ULTIMO_NRO            INTEGER,
    M_SUC_DEFAULT           INTEGER,
    M_ULTIMO_NRO            INTEGER,
    X_SUC_DEFAULT           INTEGER,
    X_ULTIMO_NRO            INTEGER,
    fechahora_modificacion  VARCHAR(20)
);

CREATE TABLE V_TA_UNIDAD (
    IdUnidad     VARCHAR(4)   NOT NULL PRIMARY KEY,
    Descripcion  VARCHAR(40) 
);

CREATE TABLE V_TA_DEPOSITO (
    IdDeposito   VARCHAR(4)   NOT NULL PRIMARY KEY,
    Descripcion  VARCHAR(40) 
);

-- USASERIE, USALOTE: 1 managed by serial / lot number, 0 not.
CREATE TABLE V_MA_ARTICULOS (
    IDARTICULO       VARCHAR(25)  NOT NULL PRIMARY KEY,
    DESCRIPCION      VARCHAR(60) ,
    IdUnidad         VARCHAR(4)  ,
    USASERIE         INTEGER      DEFAULT 0,
    USALOTE          INTEGER      DEFAULT 0,
    CUENTAPROVEEDOR  VARCHAR(15) ,
    Costo            NUMERIC(18,4) DEFAULT 0,
    PrecioVenta      NUMERIC(18,4) DEFAULT 0,
    TasaIVA          NUMERIC(9,4),
    IdRubro          VARCHAR(4)  ,
    IdTipoArticulo   VARCHAR(4)  ,
    StockMinimo      NUMERIC(18,4) DEFAULT 0
);
CREATE INDEX IX_Articulos_Descripcion ON V_MA_ARTICULOS (DESCRIPCION);

-- Bill of inputs: quantity of each input per unit of the parent article.
CREATE TABLE V_MA_INSUMOS (
    IDARTICULO        VARCHAR(25)  NOT NULL,
    IdArticuloInsumo  VARCHAR(25)  NOT NULL,
    IdUnidadInsumo    VARCHAR(4)  ,
    Cantidad          NUMERIC(18,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (IDARTICULO, IdArticuloInsumo)
);

-- One row per stock movement; Cantidad is signed (positive adds to stock).
CREATE TABLE V_MV_STOCK (
    IdMovimiento          INT IDENTITY(1,1) PRIMARY KEY,
    TC                    VARCHAR(4)   NOT NULL,
    IdComprobante         VARCHAR(13)  NOT NULL,
    IdComplemento         INTEGER,
    Secuencia             INTEGER      NOT NULL,
    Fecha                 VARCHAR(23),
    IdDeposito            VARCHAR(4)  ,
    IdArticulo            VARCHAR(25)  NOT NULL,
    Descripcion           VARCHAR(100),
    NroLote               VARCHAR(25) ,
    ControladoPor         VARCHAR(60) ,
    IdOrigen              VARCHAR(4)  ,
    NroSerie              VARCHAR(25) ,
    IdPosicion            VARCHAR(15) ,
    IdUnidad              VARCHAR(4)  ,
    Cantidad              NUMERIC(18,4) NOT NULL DEFAULT 0,
    CuentaProveedor       VARCHAR(15) ,
    IdMotivoStock         VARCHAR(4)  ,
    PrecioVenta           NUMERIC(18,4),
    Costo                 NUMERIC(18,4),
    Tc_Origen             VARCHAR(4)  ,
    IdComprobante_Origen  VARCHAR(13) ,
    Id_Origen             INTEGER,
    IVARI                 NUMERIC(9,4),
    IdTecnico             VARCHAR(4)  
);
-- A movement is one sequence of one document: a second station's twin is a duplicate key.
CREATE UNIQUE INDEX UX_Stock_Movimiento ON V_MV_STOCK (TC, IdComprobante, Secuencia, IdComplemento);
CREATE INDEX IX_Stock_Articulo ON V_MV_STOCK (IdArticulo, IdDeposito);

GO

-- Balance per lot/serial combination; movements without lot and serial are not part of it,
-- and a blank lot or serial counts as none.
CREATE VIEW STK_SERIES_Y_LOTES AS
SELECT IdArticulo, IdDeposito, NULLIF(NroLote, '') AS NroLote, NULLIF(NroSerie, '') AS NroSerie, IdPosicion,
       SUM(Cantidad) AS Cantidad
FROM V_MV_STOCK
WHERE NULLIF(NroLote, '') IS NOT NULL OR NULLIF(NroSerie, '') IS NOT NULL
GROUP BY IdArticulo, IdDeposito, NULLIF(NroLote, ''), NULLIF(NroSerie, ''), IdPosicion;

GO

-- Balance per article, unit (the movement's, or the article's own) and deposit.
CREATE VIEW STK_SALDOS_UNIDADES AS
SELECT m.IdArticulo AS IDARTICULO, COALESCE(m.IdUnidad, a.IdUnidad) AS EQUIVALENCIA, m.IdDeposito AS IDDEPOSITO,
       SUM(m.Cantidad) AS STOCK
FROM V_MV_STOCK m LEFT JOIN V_MA_ARTICULOS a ON a.IDARTICULO = m.IdArticulo
GROUP BY m.IdArticulo, COALESCE(m.IdUnidad, a.IdUnidad), m.IdDeposito;
GO
