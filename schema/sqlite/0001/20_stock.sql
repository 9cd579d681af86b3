-- Document types and numbering, articles and their inputs, units, deposits, stock movements
-- and the balances computed from them. Codes are stored padded to the width the statements
-- send (types, units, deposits 4; articles, lots, serials 25).

CREATE TABLE V_TA_CPTE (
    CODIGO                  VARCHAR(4)   NOT NULL COLLATE NOCASE PRIMARY KEY,
    DESCRIPCION             VARCHAR(60)  COLLATE NOCASE,
    SISTEMA                 VARCHAR(10)  COLLATE NOCASE,
    Letras                  VARCHAR(10)  COLLATE NOCASE,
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
    ModificaNumeracion      VARCHAR(5)   COLLATE NOCASE,
    fechahora_modificacion  VARCHAR(20),
    ES                      VARCHAR(1)   COLLATE NOCASE,
    Signo                   INTEGER
);

CREATE TABLE TA_Comprobantes (
    CODIGO                  VARCHAR(4)   NOT NULL COLLATE NOCASE PRIMARY KEY,
    SISTEMA                 VARCHAR(10)  COLLATE NOCASE,
    Letras                  VARCHAR(10)  COLLATE NOCASE,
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
    IdUnidad     VARCHAR(4)   NOT NULL COLLATE NOCASE PRIMARY KEY,
    Descripcion  VARCHAR(40)  COLLATE NOCASE
);

CREATE TABLE V_TA_DEPOSITO (
    IdDeposito   VARCHAR(4)   NOT NULL COLLATE NOCASE PRIMARY KEY,
    Descripcion  VARCHAR(40)  COLLATE NOCASE
);

-- USASERIE, USALOTE: 1 managed by serial / lot number, 0 not.
CREATE TABLE V_MA_ARTICULOS (
    IDARTICULO       VARCHAR(25)  NOT NULL COLLATE NOCASE PRIMARY KEY,
    DESCRIPCION      VARCHAR(60)  COLLATE NOCASE,
    IdUnidad         VARCHAR(4)   COLLATE NOCASE,
    USASERIE         INTEGER      DEFAULT 0,
    USALOTE          INTEGER      DEFAULT 0,
    CUENTAPROVEEDOR  VARCHAR(15)  COLLATE NOCASE,
    Costo            NUMERIC(18,4) DEFAULT 0,
    PrecioVenta      NUMERIC(18,4) DEFAULT 0,
    TasaIVA          NUMERIC(9,4),
    IdRubro          VARCHAR(4)   COLLATE NOCASE,
    IdTipoArticulo   VARCHAR(4)   COLLATE NOCASE,
    StockMinimo      NUMERIC(18,4) DEFAULT 0
);
CREATE INDEX IX_Articulos_Descripcion ON V_MA_ARTICULOS (DESCRIPCION);

-- Bill of inputs: quantity of each input per unit of the parent article.
CREATE TABLE V_MA_INSUMOS (
    IDARTICULO        VARCHAR(25)  NOT NULL COLLATE NOCASE,
    IdArticuloInsumo  VARCHAR(25)  NOT NULL COLLATE NOCASE,
    IdUnidadInsumo    VARCHAR(4)   COLLATE NOCASE,
    Cantidad          NUMERIC(18,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (IDARTICULO, IdArticuloInsumo)
);

-- One row per stock movement; Cantidad is signed (positive adds to stock).
CREATE TABLE V_MV_STOCK (
    IdMovimiento          INTEGER PRIMARY KEY,
    TC                    VARCHAR(4)   NOT NULL COLLATE NOCASE,
    IdComprobante         VARCHAR(13)  NOT NULL COLLATE NOCASE,
    IdComplemento         INTEGER,
    Secuencia             INTEGER      NOT NULL,
    Fecha                 VARCHAR(23),
    IdDeposito            VARCHAR(4)   COLLATE NOCASE,
    IdArticulo            VARCHAR(25)  NOT NULL COLLATE NOCASE,
    Descripcion           VARCHAR(100) COLLATE NOCASE,
    NroLote               VARCHAR(25)  COLLATE NOCASE,
    ControladoPor         VARCHAR(60)  COLLATE NOCASE,
    IdOrigen              VARCHAR(4)   COLLATE NOCASE,
    NroSerie              VARCHAR(25)  COLLATE NOCASE,
    IdPosicion            VARCHAR(15)  COLLATE NOCASE,
    IdUnidad              VARCHAR(4)   COLLATE NOCASE,
    Cantidad              NUMERIC(18,4) NOT NULL DEFAULT 0,
    CuentaProveedor       VARCHAR(15)  COLLATE NOCASE,
    IdMotivoStock         VARCHAR(4)   COLLATE NOCASE,
    PrecioVenta           NUMERIC(18,4),
    Costo                 NUMERIC(18,4),
    Tc_Origen             VARCHAR(4)   COLLATE NOCASE,
    IdComprobante_Origen  VARCHAR(13)  COLLATE NOCASE,
    Id_Origen             INTEGER,
    IVARI                 NUMERIC(9,4),
    IdTecnico             VARCHAR(4)   COLLATE NOCASE
);
CREATE INDEX IX_Stock_Comprobante ON V_MV_STOCK (TC, IdComprobante, Secuencia);
CREATE INDEX IX_Stock_Articulo ON V_MV_STOCK (IdArticulo, IdDeposito);

-- Balance per lot/serial combination; movements without lot and serial are not part of it,
-- and a blank lot or serial counts as none.
CREATE VIEW STK_SERIES_Y_LOTES AS
SELECT IdArticulo, IdDeposito,
       CASE WHEN TRIM(NroLote) = '' THEN NULL ELSE NroLote END COLLATE NOCASE AS NroLote,
       CASE WHEN TRIM(NroSerie) = '' THEN NULL ELSE NroSerie END COLLATE NOCASE AS NroSerie,
       IdPosicion, SUM(Cantidad) AS Cantidad
FROM V_MV_STOCK
WHERE TRIM(NroLote) <> '' OR TRIM(NroSerie) <> ''
GROUP BY IdArticulo, IdDeposito, 3, 4, IdPosicion;

-- Balance per article, unit (the movement's, or the article's own) and deposit.
CREATE VIEW STK_SALDOS_UNIDADES AS
SELECT m.IdArticulo AS IDARTICULO,
       COALESCE(m.IdUnidad, (SELECT a.IdUnidad FROM V_MA_ARTICULOS a WHERE a.IDARTICULO = m.IdArticulo)) COLLATE NOCASE
           AS EQUIVALENCIA,
       m.IdDeposito AS IDDEPOSITO, SUM(m.Cantidad) AS STOCK
FROM V_MV_STOCK m
GROUP BY m.IdArticulo, 2, m.IdDeposito;
