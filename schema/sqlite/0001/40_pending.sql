-- What the document lookup lists: the pending documents of each kind (those not finalized yet,
-- annulled ones included so the list can mark them) and the documents sent to third parties.

CREATE VIEW V_RemitosPendientes AS
SELECT ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, Importe, Anulada, Aprobado, Comentarios
FROM V_MV_CPTE WHERE Finalizada = 0;

CREATE VIEW C_RemitosPendientes AS
SELECT ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, Importe, Anulada, Aprobado, Comentarios
FROM C_MV_CPTE WHERE Finalizado = 0;

CREATE VIEW V_OT_Pendientes AS
SELECT ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, Importe, Anulada, Aprobado, Comentarios
FROM V_MV_CPTE WHERE Finalizada = 0;

CREATE VIEW V_PR_PENDIENTES AS
SELECT ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, Importe, Anulada, Aprobado, Comentarios
FROM V_MV_CPTE WHERE Finalizada = 0;

-- Documents sent to a third party (for repair, processing...) and received back; ID is the
-- internal number the lookup returns.
CREATE TABLE V_MV_CPTETERCEROS (
    ID             INTEGER      NOT NULL PRIMARY KEY,
    TC             VARCHAR(4)   NOT NULL COLLATE NOCASE,
    IdComprobante  VARCHAR(13)  NOT NULL COLLATE NOCASE,
    IdComplemento  INTEGER      NOT NULL DEFAULT 0,
    Fecha          VARCHAR(10)  COLLATE NOCASE,
    Cuenta         VARCHAR(15)  COLLATE NOCASE,
    FechaEnviado   VARCHAR(10)  COLLATE NOCASE,
    FechaRecibido  VARCHAR(10)  COLLATE NOCASE,
    Observaciones  VARCHAR(255) COLLATE NOCASE
);
CREATE INDEX IX_V_MV_CPTETERCEROS_Cpte ON V_MV_CPTETERCEROS (IdComprobante, IdComplemento);
