-- The tables of 0001/10_base.sql again: text columns compare under SQLite's own NOCASE, and each key or
-- code column keeps its canonical form (checked), the rows copied in that form (mayusculas is the
-- program's Latin upper case, registered on its connections).

CREATE TABLE TA_CONFIGURACION_0006 (
    CLAVE VARCHAR(60)  NOT NULL COLLATE NOCASE PRIMARY KEY CONSTRAINT "CLAVE: sin minúsculas acentuadas ni blancos al final" CHECK ((length(CLAVE) = length(CAST(CLAVE AS BLOB)) OR CLAVE NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND CLAVE NOT GLOB '* '),
    VALOR VARCHAR(255)
);
INSERT INTO TA_CONFIGURACION_0006 (CLAVE, VALOR)
SELECT CASE WHEN CLAVE GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(CLAVE)) ELSE rtrim(CLAVE) END,
       VALOR
FROM TA_CONFIGURACION;
DROP TABLE TA_CONFIGURACION;
ALTER TABLE TA_CONFIGURACION_0006 RENAME TO TA_CONFIGURACION;

CREATE TABLE V_MV_OPHarina_0006 (
    IdOrden          VARCHAR(13)  NOT NULL COLLATE NOCASE PRIMARY KEY CONSTRAINT "IdOrden: sin minúsculas acentuadas ni blancos al final" CHECK ((length(IdOrden) = length(CAST(IdOrden AS BLOB)) OR IdOrden NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND IdOrden NOT GLOB '* '),
    FechaEmision     VARCHAR(10)  COLLATE NOCASE,
    DiaMolienda      VARCHAR(10)  COLLATE NOCASE,
    TipoDeHarina     VARCHAR(50)  COLLATE NOCASE CONSTRAINT "TipoDeHarina: sin minúsculas acentuadas ni blancos al final" CHECK ((length(TipoDeHarina) = length(CAST(TipoDeHarina AS BLOB)) OR TipoDeHarina NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND TipoDeHarina NOT GLOB '* '),
    Cantidad         NUMERIC(18,4),
    DiaMezcla        VARCHAR(10)  COLLATE NOCASE,
    TipoTrigo        VARCHAR(50)  COLLATE NOCASE CONSTRAINT "TipoTrigo: sin minúsculas acentuadas ni blancos al final" CHECK ((length(TipoTrigo) = length(CAST(TipoTrigo AS BLOB)) OR TipoTrigo NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND TipoTrigo NOT GLOB '* '),
    CantidadTrigo    NUMERIC(18,4),
    Silo1            VARCHAR(4)   COLLATE NOCASE CONSTRAINT "Silo1: sin minúsculas acentuadas ni blancos al final" CHECK ((length(Silo1) = length(CAST(Silo1 AS BLOB)) OR Silo1 NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND Silo1 NOT GLOB '* '),
    Silo2            VARCHAR(4)   COLLATE NOCASE CONSTRAINT "Silo2: sin minúsculas acentuadas ni blancos al final" CHECK ((length(Silo2) = length(CAST(Silo2 AS BLOB)) OR Silo2 NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND Silo2 NOT GLOB '* '),
    Silo3            VARCHAR(4)   COLLATE NOCASE CONSTRAINT "Silo3: sin minúsculas acentuadas ni blancos al final" CHECK ((length(Silo3) = length(CAST(Silo3 AS BLOB)) OR Silo3 NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND Silo3 NOT GLOB '* '),
    Silo4            VARCHAR(4)   COLLATE NOCASE CONSTRAINT "Silo4: sin minúsculas acentuadas ni blancos al final" CHECK ((length(Silo4) = length(CAST(Silo4 AS BLOB)) OR Silo4 NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND Silo4 NOT GLOB '* '),
    CantidadSilo1    NUMERIC(18,4),
    CantidadSilo2    NUMERIC(18,4),
    CantidadSilo3    NUMERIC(18,4),
    CantidadSilo4    NUMERIC(18,4),
    NroLote          VARCHAR(25)  COLLATE NOCASE CONSTRAINT "NroLote: sin minúsculas acentuadas ni blancos al final" CHECK ((length(NroLote) = length(CAST(NroLote AS BLOB)) OR NroLote NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND NroLote NOT GLOB '* '),
    Observaciones    VARCHAR(255) COLLATE NOCASE,
    CliDestino1      VARCHAR(15)  COLLATE NOCASE CONSTRAINT "CliDestino1: sin minúsculas acentuadas ni blancos al final" CHECK ((length(CliDestino1) = length(CAST(CliDestino1 AS BLOB)) OR CliDestino1 NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND CliDestino1 NOT GLOB '* '),
    CantidadDestino1 NUMERIC(18,4),
    CliDestino2      VARCHAR(15)  COLLATE NOCASE CONSTRAINT "CliDestino2: sin minúsculas acentuadas ni blancos al final" CHECK ((length(CliDestino2) = length(CAST(CliDestino2 AS BLOB)) OR CliDestino2 NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND CliDestino2 NOT GLOB '* '),
    CantidadDestino2 NUMERIC(18,4),
    CliDestino3      VARCHAR(15)  COLLATE NOCASE CONSTRAINT "CliDestino3: sin minúsculas acentuadas ni blancos al final" CHECK ((length(CliDestino3) = length(CAST(CliDestino3 AS BLOB)) OR CliDestino3 NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND CliDestino3 NOT GLOB '* '),
    CantidadDestino3 NUMERIC(18,4),
    CliDestino4      VARCHAR(15)  COLLATE NOCASE CONSTRAINT "CliDestino4: sin minúsculas acentuadas ni blancos al final" CHECK ((length(CliDestino4) = length(CAST(CliDestino4 AS BLOB)) OR CliDestino4 NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND CliDestino4 NOT GLOB '* '),
    CantidadDestino4 NUMERIC(18,4),
    anulado          INTEGER      DEFAULT 0
);
INSERT INTO V_MV_OPHarina_0006 (IdOrden, FechaEmision, DiaMolienda, TipoDeHarina, Cantidad, DiaMezcla, TipoTrigo, CantidadTrigo, Silo1, Silo2, Silo3, Silo4, CantidadSilo1, CantidadSilo2, CantidadSilo3, CantidadSilo4, NroLote, Observaciones, CliDestino1, CantidadDestino1, CliDestino2, CantidadDestino2, CliDestino3, CantidadDestino3, CliDestino4, CantidadDestino4, anulado)
SELECT CASE WHEN IdOrden GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(IdOrden)) ELSE rtrim(IdOrden) END,
       FechaEmision,
       DiaMolienda,
       CASE WHEN TipoDeHarina GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(TipoDeHarina)) ELSE rtrim(TipoDeHarina) END,
       Cantidad,
       DiaMezcla,
       CASE WHEN TipoTrigo GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(TipoTrigo)) ELSE rtrim(TipoTrigo) END,
       CantidadTrigo,
       CASE WHEN Silo1 GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(Silo1)) ELSE rtrim(Silo1) END,
       CASE WHEN Silo2 GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(Silo2)) ELSE rtrim(Silo2) END,
       CASE WHEN Silo3 GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(Silo3)) ELSE rtrim(Silo3) END,
       CASE WHEN Silo4 GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(Silo4)) ELSE rtrim(Silo4) END,
       CantidadSilo1,
       CantidadSilo2,
       CantidadSilo3,
       CantidadSilo4,
       CASE WHEN NroLote GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(NroLote)) ELSE rtrim(NroLote) END,
       Observaciones,
       CASE WHEN CliDestino1 GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(CliDestino1)) ELSE rtrim(CliDestino1) END,
       CantidadDestino1,
       CASE WHEN CliDestino2 GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(CliDestino2)) ELSE rtrim(CliDestino2) END,
       CantidadDestino2,
       CASE WHEN CliDestino3 GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(CliDestino3)) ELSE rtrim(CliDestino3) END,
       CantidadDestino3,
       CASE WHEN CliDestino4 GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(CliDestino4)) ELSE rtrim(CliDestino4) END,
       CantidadDestino4,
       anulado
FROM V_MV_OPHarina;
DROP TABLE V_MV_OPHarina;
ALTER TABLE V_MV_OPHarina_0006 RENAME TO V_MV_OPHarina;
CREATE INDEX IX_OPHarina_TipoDeHarina ON V_MV_OPHarina (TipoDeHarina);
CREATE INDEX IX_OPHarina_TipoTrigo ON V_MV_OPHarina (TipoTrigo);
CREATE INDEX IX_OPHarina_IdBienFormado ON V_MV_OPHarina (IdOrden)
    WHERE IdOrden GLOB '[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][^ ]';

CREATE TABLE VT_CLIENTES_0006 (
    Codigo       VARCHAR(15)  NOT NULL COLLATE NOCASE PRIMARY KEY CONSTRAINT "Codigo: sin minúsculas acentuadas ni blancos al final" CHECK ((length(Codigo) = length(CAST(Codigo AS BLOB)) OR Codigo NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND Codigo NOT GLOB '* '),
    Razon_Social VARCHAR(60)  NOT NULL COLLATE NOCASE,
    Contacto     VARCHAR(60)  COLLATE NOCASE,
    Domicilio    VARCHAR(60)  COLLATE NOCASE,
    Localidad    VARCHAR(40)  COLLATE NOCASE,
    CUIT         VARCHAR(13)  COLLATE NOCASE,
    CondicionIva VARCHAR(4)   COLLATE NOCASE CONSTRAINT "CondicionIva: sin minúsculas acentuadas ni blancos al final" CHECK ((length(CondicionIva) = length(CAST(CondicionIva AS BLOB)) OR CondicionIva NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND CondicionIva NOT GLOB '* '),
    Telefono     VARCHAR(30)  COLLATE NOCASE
);
INSERT INTO VT_CLIENTES_0006 (Codigo, Razon_Social, Contacto, Domicilio, Localidad, CUIT, CondicionIva, Telefono)
SELECT CASE WHEN Codigo GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(Codigo)) ELSE rtrim(Codigo) END,
       Razon_Social,
       Contacto,
       Domicilio,
       Localidad,
       CUIT,
       CASE WHEN CondicionIva GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(CondicionIva)) ELSE rtrim(CondicionIva) END,
       Telefono
FROM VT_CLIENTES;
DROP TABLE VT_CLIENTES;
ALTER TABLE VT_CLIENTES_0006 RENAME TO VT_CLIENTES;
CREATE INDEX IX_Clientes_Razon ON VT_CLIENTES (Razon_Social);

CREATE TABLE VT_PROVEEDORES_0006 (
    Codigo       VARCHAR(15)  NOT NULL COLLATE NOCASE PRIMARY KEY CONSTRAINT "Codigo: sin minúsculas acentuadas ni blancos al final" CHECK ((length(Codigo) = length(CAST(Codigo AS BLOB)) OR Codigo NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND Codigo NOT GLOB '* '),
    Razon_Social VARCHAR(60)  NOT NULL COLLATE NOCASE,
    Contacto     VARCHAR(60)  COLLATE NOCASE,
    CUIT         VARCHAR(13)  COLLATE NOCASE,
    CondicionIva VARCHAR(4)   COLLATE NOCASE CONSTRAINT "CondicionIva: sin minúsculas acentuadas ni blancos al final" CHECK ((length(CondicionIva) = length(CAST(CondicionIva AS BLOB)) OR CondicionIva NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND CondicionIva NOT GLOB '* ')
);
INSERT INTO VT_PROVEEDORES_0006 (Codigo, Razon_Social, Contacto, CUIT, CondicionIva)
SELECT CASE WHEN Codigo GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(Codigo)) ELSE rtrim(Codigo) END,
       Razon_Social,
       Contacto,
       CUIT,
       CASE WHEN CondicionIva GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(CondicionIva)) ELSE rtrim(CondicionIva) END
FROM VT_PROVEEDORES;
DROP TABLE VT_PROVEEDORES;
ALTER TABLE VT_PROVEEDORES_0006 RENAME TO VT_PROVEEDORES;
CREATE INDEX IX_Proveedores_Razon ON VT_PROVEEDORES (Razon_Social);

CREATE TABLE MA_CONTACTOS_0006 (
    IdContacto        INTEGER      PRIMARY KEY,
    Nombre_y_Apellido VARCHAR(60)  NOT NULL COLLATE NOCASE,
    Domicilio         VARCHAR(60)  COLLATE NOCASE,
    Localidad         VARCHAR(40)  COLLATE NOCASE,
    Telefono          VARCHAR(30)  COLLATE NOCASE
);
INSERT INTO MA_CONTACTOS_0006 (IdContacto, Nombre_y_Apellido, Domicilio, Localidad, Telefono)
SELECT IdContacto,
       Nombre_y_Apellido,
       Domicilio,
       Localidad,
       Telefono
FROM MA_CONTACTOS;
DROP TABLE MA_CONTACTOS;
ALTER TABLE MA_CONTACTOS_0006 RENAME TO MA_CONTACTOS;

CREATE TABLE MA_CUENTAS_0006 (
    Cuenta       VARCHAR(15)  NOT NULL COLLATE NOCASE PRIMARY KEY CONSTRAINT "Cuenta: sin minúsculas acentuadas ni blancos al final" CHECK ((length(Cuenta) = length(CAST(Cuenta AS BLOB)) OR Cuenta NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND Cuenta NOT GLOB '* '),
    Nombre       VARCHAR(60)  COLLATE NOCASE,
    Tipo         VARCHAR(4)   COLLATE NOCASE CONSTRAINT "Tipo: sin minúsculas acentuadas ni blancos al final" CHECK ((length(Tipo) = length(CAST(Tipo AS BLOB)) OR Tipo NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND Tipo NOT GLOB '* '),
    CondicionIva VARCHAR(4)   COLLATE NOCASE CONSTRAINT "CondicionIva: sin minúsculas acentuadas ni blancos al final" CHECK ((length(CondicionIva) = length(CAST(CondicionIva AS BLOB)) OR CondicionIva NOT GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*') AND CondicionIva NOT GLOB '* ')
);
INSERT INTO MA_CUENTAS_0006 (Cuenta, Nombre, Tipo, CondicionIva)
SELECT CASE WHEN Cuenta GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(Cuenta)) ELSE rtrim(Cuenta) END,
       Nombre,
       CASE WHEN Tipo GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(Tipo)) ELSE rtrim(Tipo) END,
       CASE WHEN CondicionIva GLOB '*[à-öø-ÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżž]*' THEN mayusculas(rtrim(CondicionIva)) ELSE rtrim(CondicionIva) END
FROM MA_CUENTAS;
DROP TABLE MA_CUENTAS;
ALTER TABLE MA_CUENTAS_0006 RENAME TO MA_CUENTAS;
