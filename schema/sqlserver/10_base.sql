-- SQL Server schema of the settings, production orders and masters the order window reads.
-- Run with sqlcmd against the suite's database; the default case-insensitive collation gives
-- the comparisons the program expects.

CREATE TABLE TA_CONFIGURACION (
    CLAVE  VARCHAR(60)  NOT NULL PRIMARY KEY,
    VALOR  VARCHAR(255)
)
GO

CREATE TABLE V_MV_OPHarina (
    IdOrden           VARCHAR(13)  NOT NULL PRIMARY KEY,
    FechaEmision      VARCHAR(10) ,
    DiaMolienda       VARCHAR(10) ,
    TipoDeHarina      VARCHAR(50) ,
    Cantidad          NUMERIC(18,4),
    DiaMezcla         VARCHAR(10) ,
    TipoTrigo         VARCHAR(50) ,
    CantidadTrigo     NUMERIC(18,4),
    Silo1             VARCHAR(4)  ,
    Silo2             VARCHAR(4)  ,
    Silo3             VARCHAR(4)  ,
    Silo4             VARCHAR(4)  ,
    CantidadSilo1     NUMERIC(18,4),
    CantidadSilo2     NUMERIC(18,4),
    CantidadSilo3     NUMERIC(18,4),
    CantidadSilo4     NUMERIC(18,4),
    NroLote           VARCHAR(25) ,
    Observaciones     VARCHAR(255),
    CliDestino1       VARCHAR(15) ,
    CantidadDestino1  NUMERIC(18,4),
    CliDestino2       VARCHAR(15) ,
    CantidadDestino2  NUMERIC(18,4),
    CliDestino3       VARCHAR(15) ,
    CantidadDestino3  NUMERIC(18,4),
    CliDestino4       VARCHAR(15) ,
    CantidadDestino4  NUMERIC(18,4),
    anulado           INT          DEFAULT 0
)
GO
CREATE INDEX IX_OPHarina_TipoDeHarina ON V_MV_OPHarina (TipoDeHarina)
GO
CREATE INDEX IX_OPHarina_TipoTrigo ON V_MV_OPHarina (TipoTrigo)
GO

CREATE TABLE VT_CLIENTES (
    Codigo        VARCHAR(15)  NOT NULL PRIMARY KEY,
    Razon_Social  VARCHAR(60)  NOT NULL,
    Contacto      VARCHAR(60) ,
    Domicilio     VARCHAR(60) ,
    Localidad     VARCHAR(40) ,
    CUIT          VARCHAR(13) ,
    CondicionIva  VARCHAR(4)  ,
    Telefono      VARCHAR(30) 
)
GO
CREATE INDEX IX_Clientes_Razon ON VT_CLIENTES (Razon_Social)
GO

CREATE TABLE VT_PROVEEDORES (
    Codigo        VARCHAR(15)  NOT NULL PRIMARY KEY,
    Razon_Social  VARCHAR(60)  NOT NULL,
    Contacto      VARCHAR(60) ,
    CUIT          VARCHAR(13) ,
    CondicionIva  VARCHAR(4)  
)
GO
CREATE INDEX IX_Proveedores_Razon ON VT_PROVEEDORES (Razon_Social)
GO

CREATE TABLE MA_CONTACTOS (
    IdContacto         INT NOT NULL PRIMARY KEY,
    Nombre_y_Apellido  VARCHAR(60) NOT NULL,
    Domicilio          VARCHAR(60),
    Localidad          VARCHAR(40),
    Telefono           VARCHAR(30)
)
GO

CREATE TABLE MA_CUENTAS (
    Cuenta        VARCHAR(15)  NOT NULL PRIMARY KEY,
    Nombre        VARCHAR(60) ,
    Tipo          VARCHAR(4)  ,
    CondicionIva  VARCHAR(4)  
)
GO
