-- The tables of 0001/20_stock.sql again: text columns compare under SQLite's own NOCASE, and each key or
-- code column keeps its canonical form (checked), the rows copied in that form (mayusculas is the
-- program's Latin upper case, registered on its connections).

CREATE TABLE V_TA_CPTE_0006 (
    CODIGO                 VARCHAR(4)   NOT NULL COLLATE NOCASE PRIMARY KEY CONSTRAINT "CODIGO: sin minúsculas acentuadas ni blancos al final" CHECK ((length(CODIGO) = length(CAST(CODIGO AS BLOB)) OR CODIGO NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND CODIGO NOT GLOB '* '),
    DESCRIPCION            VARCHAR(60)  COLLATE NOCASE,
    SISTEMA                VARCHAR(10)  COLLATE NOCASE CONSTRAINT "SISTEMA: sin minúsculas acentuadas ni blancos al final" CHECK ((length(SISTEMA) = length(CAST(SISTEMA AS BLOB)) OR SISTEMA NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND SISTEMA NOT GLOB '* '),
    Letras                 VARCHAR(10)  COLLATE NOCASE,
    A_SUC_DEFAULT          INTEGER,
    A_ULTIMO_NRO           INTEGER,
    B_SUC_DEFAULT          INTEGER,
    B_ULTIMO_NRO           INTEGER,
    C_SUC_DEFAULT          INTEGER,
    C_ULTIMO_NRO           INTEGER,
    E_SUC_DEFAULT          INTEGER,
    E_ULTIMO_NRO           INTEGER,
    M_SUC_DEFAULT          INTEGER,
    M_ULTIMO_NRO           INTEGER,
    R_SUC_DEFAULT          INTEGER,
    R_ULTIMO_NRO           INTEGER,
    X_SUC_DEFAULT          INTEGER,
    X_ULTIMO_NRO           INTEGER,
    ModificaNumeracion     VARCHAR(5)   COLLATE NOCASE,
    fechahora_modificacion VARCHAR(20),
    ES                     VARCHAR(1)   COLLATE NOCASE CONSTRAINT "ES: sin minúsculas acentuadas ni blancos al final" CHECK ((length(ES) = length(CAST(ES AS BLOB)) OR ES NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND ES NOT GLOB '* '),
    Signo                  INTEGER
);
INSERT INTO V_TA_CPTE_0006 (CODIGO, DESCRIPCION, SISTEMA, Letras, A_SUC_DEFAULT, A_ULTIMO_NRO, B_SUC_DEFAULT, B_ULTIMO_NRO, C_SUC_DEFAULT, C_ULTIMO_NRO, E_SUC_DEFAULT, E_ULTIMO_NRO, M_SUC_DEFAULT, M_ULTIMO_NRO, R_SUC_DEFAULT, R_ULTIMO_NRO, X_SUC_DEFAULT, X_ULTIMO_NRO, ModificaNumeracion, fechahora_modificacion, ES, Signo)
SELECT CASE WHEN CODIGO GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(CODIGO)) ELSE rtrim(CODIGO) END,
       DESCRIPCION,
       CASE WHEN SISTEMA GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(SISTEMA)) ELSE rtrim(SISTEMA) END,
       Letras,
       A_SUC_DEFAULT,
       A_ULTIMO_NRO,
       B_SUC_DEFAULT,
       B_ULTIMO_NRO,
       C_SUC_DEFAULT,
       C_ULTIMO_NRO,
       E_SUC_DEFAULT,
       E_ULTIMO_NRO,
       M_SUC_DEFAULT,
       M_ULTIMO_NRO,
       R_SUC_DEFAULT,
       R_ULTIMO_NRO,
       X_SUC_DEFAULT,
       X_ULTIMO_NRO,
       ModificaNumeracion,
       fechahora_modificacion,
       CASE WHEN ES GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(ES)) ELSE rtrim(ES) END,
       Signo
FROM V_TA_CPTE;
DROP TABLE V_TA_CPTE;
ALTER TABLE V_TA_CPTE_0006 RENAME TO V_TA_CPTE;

CREATE TABLE TA_Comprobantes_0006 (
    CODIGO                 VARCHAR(4)   NOT NULL COLLATE NOCASE PRIMARY KEY CONSTRAINT "CODIGO: sin minúsculas acentuadas ni blancos al final" CHECK ((length(CODIGO) = length(CAST(CODIGO AS BLOB)) OR CODIGO NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND CODIGO NOT GLOB '* '),
    SISTEMA                VARCHAR(10)  COLLATE NOCASE CONSTRAINT "SISTEMA: sin minúsculas acentuadas ni blancos al final" CHECK ((length(SISTEMA) = length(CAST(SISTEMA AS BLOB)) OR SISTEMA NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND SISTEMA NOT GLOB '* '),
    Letras                 VARCHAR(10)  COLLATE NOCASE,
    A_SUC_DEFAULT          INTEGER,
    A_ULTIMO_NRO           INTEGER,
    B_SUC_DEFAULT          INTEGER,
    B_ULTIMO_NRO           INTEGER,
    C_SUC_DEFAULT          INTEGER,
    C_ULTIMO_NRO           INTEGER,
    E_SUC_DEFAULT          INTEGER,
    E_ULTIMO_NRO           INTEGER,
    M_SUC_DEFAULT          INTEGER,
    M_ULTIMO_NRO           INTEGER,
    X_SUC_DEFAULT          INTEGER,
    X_ULTIMO_NRO           INTEGER,
    fechahora_modificacion VARCHAR(20)
);
INSERT INTO TA_Comprobantes_0006 (CODIGO, SISTEMA, Letras, A_SUC_DEFAULT, A_ULTIMO_NRO, B_SUC_DEFAULT, B_ULTIMO_NRO, C_SUC_DEFAULT, C_ULTIMO_NRO, E_SUC_DEFAULT, E_ULTIMO_NRO, M_SUC_DEFAULT, M_ULTIMO_NRO, X_SUC_DEFAULT, X_ULTIMO_NRO, fechahora_modificacion)
SELECT CASE WHEN CODIGO GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(CODIGO)) ELSE rtrim(CODIGO) END,
       CASE WHEN SISTEMA GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(SISTEMA)) ELSE rtrim(SISTEMA) END,
       Letras,
       A_SUC_DEFAULT,
       A_ULTIMO_NRO,
       B_SUC_DEFAULT,
       B_ULTIMO_NRO,
       C_SUC_DEFAULT,
       C_ULTIMO_NRO,
       E_SUC_DEFAULT,
       E_ULTIMO_NRO,
       M_SUC_DEFAULT,
       M_ULTIMO_NRO,
       X_SUC_DEFAULT,
       X_ULTIMO_NRO,
       fechahora_modificacion
FROM TA_Comprobantes;
DROP TABLE TA_Comprobantes;
ALTER TABLE TA_Comprobantes_0006 RENAME TO TA_Comprobantes;

CREATE TABLE V_TA_UNIDAD_0006 (
    IdUnidad    VARCHAR(4)   NOT NULL COLLATE NOCASE PRIMARY KEY CONSTRAINT "IdUnidad: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdUnidad) = length(CAST(IdUnidad AS BLOB)) OR IdUnidad NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdUnidad NOT GLOB '* '),
    Descripcion VARCHAR(40)  COLLATE NOCASE
);
INSERT INTO V_TA_UNIDAD_0006 (IdUnidad, Descripcion)
SELECT CASE WHEN IdUnidad GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdUnidad)) ELSE rtrim(IdUnidad) END,
       Descripcion
FROM V_TA_UNIDAD;
DROP TABLE V_TA_UNIDAD;
ALTER TABLE V_TA_UNIDAD_0006 RENAME TO V_TA_UNIDAD;

CREATE TABLE V_TA_DEPOSITO_0006 (
    IdDeposito  VARCHAR(4)   NOT NULL COLLATE NOCASE PRIMARY KEY CONSTRAINT "IdDeposito: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdDeposito) = length(CAST(IdDeposito AS BLOB)) OR IdDeposito NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdDeposito NOT GLOB '* '),
    Descripcion VARCHAR(40)  COLLATE NOCASE
);
INSERT INTO V_TA_DEPOSITO_0006 (IdDeposito, Descripcion)
SELECT CASE WHEN IdDeposito GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdDeposito)) ELSE rtrim(IdDeposito) END,
       Descripcion
FROM V_TA_DEPOSITO;
DROP TABLE V_TA_DEPOSITO;
ALTER TABLE V_TA_DEPOSITO_0006 RENAME TO V_TA_DEPOSITO;

CREATE TABLE V_MA_ARTICULOS_0006 (
    IDARTICULO      VARCHAR(25)  NOT NULL COLLATE NOCASE PRIMARY KEY CONSTRAINT "IDARTICULO: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IDARTICULO) = length(CAST(IDARTICULO AS BLOB)) OR IDARTICULO NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IDARTICULO NOT GLOB '* '),
    DESCRIPCION     VARCHAR(60)  COLLATE NOCASE,
    IdUnidad        VARCHAR(4)   COLLATE NOCASE CONSTRAINT "IdUnidad: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdUnidad) = length(CAST(IdUnidad AS BLOB)) OR IdUnidad NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdUnidad NOT GLOB '* '),
    USASERIE        INTEGER      DEFAULT 0,
    USALOTE         INTEGER      DEFAULT 0,
    CUENTAPROVEEDOR VARCHAR(15)  COLLATE NOCASE CONSTRAINT "CUENTAPROVEEDOR: sin minúsculas acentuadas ni blancos al final" CHECK ((length(CUENTAPROVEEDOR) = length(CAST(CUENTAPROVEEDOR AS BLOB)) OR CUENTAPROVEEDOR NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND CUENTAPROVEEDOR NOT GLOB '* '),
    Costo           NUMERIC(18,4) DEFAULT 0,
    PrecioVenta     NUMERIC(18,4) DEFAULT 0,
    TasaIVA         NUMERIC(9,4),
    IdRubro         VARCHAR(4)   COLLATE NOCASE CONSTRAINT "IdRubro: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdRubro) = length(CAST(IdRubro AS BLOB)) OR IdRubro NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdRubro NOT GLOB '* '),
    IdTipoArticulo  VARCHAR(4)   COLLATE NOCASE CONSTRAINT "IdTipoArticulo: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdTipoArticulo) = length(CAST(IdTipoArticulo AS BLOB)) OR IdTipoArticulo NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdTipoArticulo NOT GLOB '* '),
    StockMinimo     NUMERIC(18,4) DEFAULT 0
);
INSERT INTO V_MA_ARTICULOS_0006 (IDARTICULO, DESCRIPCION, IdUnidad, USASERIE, USALOTE, CUENTAPROVEEDOR, Costo, PrecioVenta, TasaIVA, IdRubro, IdTipoArticulo, StockMinimo)
SELECT CASE WHEN IDARTICULO GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IDARTICULO)) ELSE rtrim(IDARTICULO) END,
       DESCRIPCION,
       CASE WHEN IdUnidad GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdUnidad)) ELSE rtrim(IdUnidad) END,
       USASERIE,
       USALOTE,
       CASE WHEN CUENTAPROVEEDOR GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(CUENTAPROVEEDOR)) ELSE rtrim(CUENTAPROVEEDOR) END,
       Costo,
       PrecioVenta,
       TasaIVA,
       CASE WHEN IdRubro GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdRubro)) ELSE rtrim(IdRubro) END,
       CASE WHEN IdTipoArticulo GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdTipoArticulo)) ELSE rtrim(IdTipoArticulo) END,
       StockMinimo
FROM V_MA_ARTICULOS;
DROP TABLE V_MA_ARTICULOS;
ALTER TABLE V_MA_ARTICULOS_0006 RENAME TO V_MA_ARTICULOS;
CREATE INDEX IX_Articulos_Descripcion ON V_MA_ARTICULOS (DESCRIPCION);

CREATE TABLE V_MA_INSUMOS_0006 (
    IDARTICULO       VARCHAR(25)  NOT NULL COLLATE NOCASE CONSTRAINT "IDARTICULO: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IDARTICULO) = length(CAST(IDARTICULO AS BLOB)) OR IDARTICULO NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IDARTICULO NOT GLOB '* '),
    IdArticuloInsumo VARCHAR(25)  NOT NULL COLLATE NOCASE CONSTRAINT "IdArticuloInsumo: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdArticuloInsumo) = length(CAST(IdArticuloInsumo AS BLOB)) OR IdArticuloInsumo NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdArticuloInsumo NOT GLOB '* '),
    IdUnidadInsumo   VARCHAR(4)   COLLATE NOCASE CONSTRAINT "IdUnidadInsumo: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdUnidadInsumo) = length(CAST(IdUnidadInsumo AS BLOB)) OR IdUnidadInsumo NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdUnidadInsumo NOT GLOB '* '),
    Cantidad         NUMERIC(18,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (IDARTICULO, IdArticuloInsumo)
);
INSERT INTO V_MA_INSUMOS_0006 (IDARTICULO, IdArticuloInsumo, IdUnidadInsumo, Cantidad)
SELECT CASE WHEN IDARTICULO GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IDARTICULO)) ELSE rtrim(IDARTICULO) END,
       CASE WHEN IdArticuloInsumo GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdArticuloInsumo)) ELSE rtrim(IdArticuloInsumo) END,
       CASE WHEN IdUnidadInsumo GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdUnidadInsumo)) ELSE rtrim(IdUnidadInsumo) END,
       Cantidad
FROM V_MA_INSUMOS;
DROP TABLE V_MA_INSUMOS;
ALTER TABLE V_MA_INSUMOS_0006 RENAME TO V_MA_INSUMOS;

CREATE TABLE V_MV_STOCK_0006 (
    IdMovimiento         INTEGER      PRIMARY KEY,
    TC                   VARCHAR(4)   NOT NULL COLLATE NOCASE CONSTRAINT "TC: sin minúsculas acentuadas ni blancos al final" CHECK ((length(TC) = length(CAST(TC AS BLOB)) OR TC NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND TC NOT GLOB '* '),
    IdComprobante        VARCHAR(13)  NOT NULL COLLATE NOCASE CONSTRAINT "IdComprobante: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdComprobante) = length(CAST(IdComprobante AS BLOB)) OR IdComprobante NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdComprobante NOT GLOB '* '),
    IdComplemento        INTEGER,
    Secuencia            INTEGER      NOT NULL,
    Fecha                VARCHAR(23),
    IdDeposito           VARCHAR(4)   COLLATE NOCASE CONSTRAINT "IdDeposito: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdDeposito) = length(CAST(IdDeposito AS BLOB)) OR IdDeposito NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdDeposito NOT GLOB '* '),
    IdArticulo           VARCHAR(25)  NOT NULL COLLATE NOCASE CONSTRAINT "IdArticulo: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdArticulo) = length(CAST(IdArticulo AS BLOB)) OR IdArticulo NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdArticulo NOT GLOB '* '),
    Descripcion          VARCHAR(100) COLLATE NOCASE,
    NroLote              VARCHAR(25)  COLLATE NOCASE CONSTRAINT "NroLote: sin minúsculas acentuadas ni blancos al final" CHECK ((length(NroLote) = length(CAST(NroLote AS BLOB)) OR NroLote NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND NroLote NOT GLOB '* '),
    ControladoPor        VARCHAR(60)  COLLATE NOCASE,
    IdOrigen             VARCHAR(4)   COLLATE NOCASE CONSTRAINT "IdOrigen: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdOrigen) = length(CAST(IdOrigen AS BLOB)) OR IdOrigen NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdOrigen NOT GLOB '* '),
    NroSerie             VARCHAR(25)  COLLATE NOCASE CONSTRAINT "NroSerie: sin minúsculas acentuadas ni blancos al final" CHECK ((length(NroSerie) = length(CAST(NroSerie AS BLOB)) OR NroSerie NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND NroSerie NOT GLOB '* '),
    IdPosicion           VARCHAR(15)  COLLATE NOCASE CONSTRAINT "IdPosicion: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdPosicion) = length(CAST(IdPosicion AS BLOB)) OR IdPosicion NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdPosicion NOT GLOB '* '),
    IdUnidad             VARCHAR(4)   COLLATE NOCASE CONSTRAINT "IdUnidad: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdUnidad) = length(CAST(IdUnidad AS BLOB)) OR IdUnidad NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdUnidad NOT GLOB '* '),
    Cantidad             NUMERIC(18,4) NOT NULL DEFAULT 0,
    CuentaProveedor      VARCHAR(15)  COLLATE NOCASE CONSTRAINT "CuentaProveedor: sin minúsculas acentuadas ni blancos al final" CHECK ((length(CuentaProveedor) = length(CAST(CuentaProveedor AS BLOB)) OR CuentaProveedor NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND CuentaProveedor NOT GLOB '* '),
    IdMotivoStock        VARCHAR(4)   COLLATE NOCASE CONSTRAINT "IdMotivoStock: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdMotivoStock) = length(CAST(IdMotivoStock AS BLOB)) OR IdMotivoStock NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdMotivoStock NOT GLOB '* '),
    PrecioVenta          NUMERIC(18,4),
    Costo                NUMERIC(18,4),
    Tc_Origen            VARCHAR(4)   COLLATE NOCASE CONSTRAINT "Tc_Origen: sin minúsculas acentuadas ni blancos al final" CHECK ((length(Tc_Origen) = length(CAST(Tc_Origen AS BLOB)) OR Tc_Origen NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND Tc_Origen NOT GLOB '* '),
    IdComprobante_Origen VARCHAR(13)  COLLATE NOCASE CONSTRAINT "IdComprobante_Origen: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdComprobante_Origen) = length(CAST(IdComprobante_Origen AS BLOB)) OR IdComprobante_Origen NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdComprobante_Origen NOT GLOB '* '),
    Id_Origen            INTEGER,
    IVARI                NUMERIC(9,4),
    IdTecnico            VARCHAR(4)   COLLATE NOCASE CONSTRAINT "IdTecnico: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdTecnico) = length(CAST(IdTecnico AS BLOB)) OR IdTecnico NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdTecnico NOT GLOB '* ')
);
INSERT INTO V_MV_STOCK_0006 (IdMovimiento, TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdDeposito, IdArticulo, Descripcion, NroLote, ControladoPor, IdOrigen, NroSerie, IdPosicion, IdUnidad, Cantidad, CuentaProveedor, IdMotivoStock, PrecioVenta, Costo, Tc_Origen, IdComprobante_Origen, Id_Origen, IVARI, IdTecnico)
SELECT IdMovimiento,
       CASE WHEN TC GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(TC)) ELSE rtrim(TC) END,
       CASE WHEN IdComprobante GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdComprobante)) ELSE rtrim(IdComprobante) END,
       IdComplemento,
       Secuencia,
       Fecha,
       CASE WHEN IdDeposito GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdDeposito)) ELSE rtrim(IdDeposito) END,
       CASE WHEN IdArticulo GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdArticulo)) ELSE rtrim(IdArticulo) END,
       Descripcion,
       CASE WHEN NroLote GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(NroLote)) ELSE rtrim(NroLote) END,
       ControladoPor,
       CASE WHEN IdOrigen GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdOrigen)) ELSE rtrim(IdOrigen) END,
       CASE WHEN NroSerie GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(NroSerie)) ELSE rtrim(NroSerie) END,
       CASE WHEN IdPosicion GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdPosicion)) ELSE rtrim(IdPosicion) END,
       CASE WHEN IdUnidad GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdUnidad)) ELSE rtrim(IdUnidad) END,
       Cantidad,
       CASE WHEN CuentaProveedor GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(CuentaProveedor)) ELSE rtrim(CuentaProveedor) END,
       CASE WHEN IdMotivoStock GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdMotivoStock)) ELSE rtrim(IdMotivoStock) END,
       PrecioVenta,
       Costo,
       CASE WHEN Tc_Origen GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(Tc_Origen)) ELSE rtrim(Tc_Origen) END,
       CASE WHEN IdComprobante_Origen GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdComprobante_Origen)) ELSE rtrim(IdComprobante_Origen) END,
       Id_Origen,
       IVARI,
       CASE WHEN IdTecnico GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdTecnico)) ELSE rtrim(IdTecnico) END
FROM V_MV_STOCK;
DROP TABLE V_MV_STOCK;
ALTER TABLE V_MV_STOCK_0006 RENAME TO V_MV_STOCK;
CREATE UNIQUE INDEX UX_Stock_Movimiento
    ON V_MV_STOCK (TC, IdComprobante, Secuencia, IdComplemento IS NULL, ifnull(IdComplemento, 0));
-- The balance views group by these binary expressions: NOCASE grouping would keep a filter on the
-- view from reaching the rows. On canonical codes upper() folds exactly what NOCASE folds.
CREATE INDEX IX_Stock_Articulo ON V_MV_STOCK (upper(IdArticulo) COLLATE NOCASE, upper(IdDeposito) COLLATE NOCASE);
