-- Settings, production orders and the masters the order window reads.
-- Text keys and codes compare without regard to case, as on the suite's SQL Server.

CREATE TABLE TA_CONFIGURACION (
    CLAVE  VARCHAR(60)  NOT NULL COLLATE NOCASE PRIMARY KEY,
    VALOR  VARCHAR(255)
);

CREATE TABLE V_MV_OPHarina (
    IdOrden           VARCHAR(13)  NOT NULL COLLATE NOCASE PRIMARY KEY,
    FechaEmision      VARCHAR(10)  COLLATE NOCASE,
    DiaMolienda       VARCHAR(10)  COLLATE NOCASE,
    TipoDeHarina      VARCHAR(50)  COLLATE NOCASE,
    Cantidad          NUMERIC(18,4),
    DiaMezcla         VARCHAR(10)  COLLATE NOCASE,
    TipoTrigo         VARCHAR(50)  COLLATE NOCASE,
    CantidadTrigo     NUMERIC(18,4),
    Silo1             VARCHAR(4)   COLLATE NOCASE,
    Silo2             VARCHAR(4)   COLLATE NOCASE,
    Silo3             VARCHAR(4)   COLLATE NOCASE,
    Silo4             VARCHAR(4)   COLLATE NOCASE,
    CantidadSilo1     NUMERIC(18,4),
    CantidadSilo2     NUMERIC(18,4),
    CantidadSilo3     NUMERIC(18,4),
    CantidadSilo4     NUMERIC(18,4),
    NroLote           VARCHAR(25)  COLLATE NOCASE,
    Observaciones     VARCHAR(255) COLLATE NOCASE,
    CliDestino1       VARCHAR(15)  COLLATE NOCASE,
    CantidadDestino1  NUMERIC(18,4),
    CliDestino2       VARCHAR(15)  COLLATE NOCASE,
    CantidadDestino2  NUMERIC(18,4),
    CliDestino3       VARCHAR(15)  COLLATE NOCASE,
    CantidadDestino3  NUMERIC(18,4),
    CliDestino4       VARCHAR(15)  COLLATE NOCASE,
    CantidadDestino4  NUMERIC(18,4),
    anulado           INTEGER      DEFAULT 0
);
CREATE INDEX IX_OPHarina_TipoDeHarina ON V_MV_OPHarina (TipoDeHarina);
CREATE INDEX IX_OPHarina_TipoTrigo ON V_MV_OPHarina (TipoTrigo);

CREATE TABLE VT_CLIENTES (
    Codigo        VARCHAR(15)  NOT NULL COLLATE NOCASE PRIMARY KEY,
    Razon_Social  VARCHAR(60)  NOT NULL COLLATE NOCASE,
    Contacto      VARCHAR(60)  COLLATE NOCASE,
    Domicilio     VARCHAR(60)  COLLATE NOCASE,
    Localidad     VARCHAR(40)  COLLATE NOCASE,
    CUIT          VARCHAR(13)  COLLATE NOCASE,
    CondicionIva  VARCHAR(4)   COLLATE NOCASE,
    Telefono      VARCHAR(30)  COLLATE NOCASE
);
CREATE INDEX IX_Clientes_Razon ON VT_CLIENTES (Razon_Social);

CREATE TABLE VT_PROVEEDORES (
    Codigo        VARCHAR(15)  NOT NULL COLLATE NOCASE PRIMARY KEY,
    Razon_Social  VARCHAR(60)  NOT NULL COLLATE NOCASE,
    Contacto      VARCHAR(60)  COLLATE NOCASE,
    CUIT          VARCHAR(13)  COLLATE NOCASE,
    CondicionIva  VARCHAR(4)   COLLATE NOCASE
);
CREATE INDEX IX_Proveedores_Razon ON VT_PROVEEDORES (Razon_Social);

CREATE TABLE MA_CONTACTOS (
    IdContacto         INTEGER PRIMARY KEY,
    Nombre_y_Apellido  VARCHAR(60) NOT NULL COLLATE NOCASE,
    Domicilio          VARCHAR(60) COLLATE NOCASE,
    Localidad          VARCHAR(40) COLLATE NOCASE,
    Telefono           VARCHAR(30) COLLATE NOCASE
);

CREATE TABLE MA_CUENTAS (
    Cuenta        VARCHAR(15)  NOT NULL COLLATE NOCASE PRIMARY KEY,
    Nombre        VARCHAR(60)  COLLATE NOCASE,
    Tipo          VARCHAR(4)   COLLATE NOCASE,
    CondicionIva  VARCHAR(4)   COLLATE NOCASE
);
