-- What the document lookup lists: the pending documents of each kind (those not finalized yet,
-- annulled ones included so the list can mark them) and the documents sent to third parties.
-- T-SQL script for sqlcmd (GO separates the batches a view needs).

CREATE VIEW V_RemitosPendientes AS
SELECT ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, Importe, Anulada, Aprobado, Comentarios
FROM V_MV_CPTE WHERE Finalizada = 0;
GO

CREATE VIEW C_RemitosPendientes AS
SELECT ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, Importe, Anulada, Aprobado, Comentarios
FROM C_MV_CPTE WHERE Finalizado = 0;
GO

CREATE VIEW V_OT_Pendientes AS
SELECT ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, Importe, Anulada, Aprobado, Comentarios
FROM V_MV_CPTE WHERE Finalizada = 0;
GO

CREATE VIEW V_PR_PENDIENTES AS
SELECT ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, Importe, Anulada, Aprobado, Comentarios
FROM V_MV_CPTE WHERE Finalizada = 0;
GO

CREATE TABLE V_MV_CPTETERCEROS (
    ID             INT          NOT NULL PRIMARY KEY,
    TC             VARCHAR(4)   NOT NULL,
    IdComprobante  VARCHAR(13)  NOT NULL,
    IdComplemento  INT          NOT NULL DEFAULT 0,
    Fecha          VARCHAR(10),
    Cuenta         VARCHAR(15),
    FechaEnviado   VARCHAR(10),
    FechaRecibido  VARCHAR(10),
    Observaciones  VARCHAR(255)
);
CREATE INDEX IX_V_MV_CPTETERCEROS_Cpte ON V_MV_CPTETERCEROS (IdComprobante, IdComplemento);
GO
