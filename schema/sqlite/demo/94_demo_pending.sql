-- Demo documents for the lookup's pending lists: quotes, an order note, purchase orders (one
-- under guarantee, one annulled) and a delivery note sent to a third party and back.
-- Codes are written without trailing blanks, their canonical form.

INSERT INTO V_MV_CPTE (ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, CondicionIVA, Importe, Anulada, Aprobado, Finalizada, Comentarios)
VALUES (101, 'PR', '000100000011X', 0, '01/12/2026', 'C0001', 'Panadería La Espiga', '1', 290400, 0, 1, 0, 'Harina 000 para diciembre');
INSERT INTO V_MV_CPTE (ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, CondicionIVA, Importe, Anulada, Aprobado, Finalizada, Comentarios)
VALUES (102, 'PR', '000100000012X', 0, '05/12/2026', 'C0002', 'Panificadora del Sur S.A.', '5', 145200, 0, 0, 0, 'A confirmar');
INSERT INTO V_MV_CPTE (ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, CondicionIVA, Importe, Anulada, Aprobado, Finalizada)
VALUES (103, 'NP', '000100000021X', 0, '06/12/2026', 'C0001', 'Panadería La Espiga', '1', 96800, 0, 1, 0);
INSERT INTO V_MV_CPTE (ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, CondicionIVA, Importe, Anulada, Aprobado, Finalizada)
VALUES (104, 'OT', '000100000002X', 1, '07/12/2026', 'C0002', 'Panificadora del Sur S.A.', '5', 51000, 0, 0, 0);

INSERT INTO C_MV_CPTE (ID, TC, IdComprobante, Cuenta, IdComplemento, Fecha, Nombre, CondicionIVA, Importe, Anulada, Aprobado, Finalizado, Garantia, Concepto, Comentarios)
VALUES (101, 'OC', '000100000031X', 'P0001', 0, '02/12/2026', 'Acopio Cereales del Sur S.A.', '1', 5445000, 0, 1, 0, 0, 'Trigo pan', 'Entrega en planta');
INSERT INTO C_MV_CPTE (ID, TC, IdComprobante, Cuenta, IdComplemento, Fecha, Nombre, CondicionIVA, Importe, Anulada, Aprobado, Finalizado, Garantia, Concepto, Comentarios)
VALUES (102, 'OC', '000100000032X', 'P0003', 0, '03/12/2026', 'Envases Rosario SRL', '1', 850000, 0, 1, 0, 1, 'Bolsas', 'Reposición en garantía');
INSERT INTO C_MV_CPTE (ID, TC, IdComprobante, Cuenta, IdComplemento, Fecha, Nombre, CondicionIVA, Importe, Anulada, Aprobado, Finalizado, Garantia, Concepto, Comentarios)
VALUES (103, 'OC', '000100000033X', 'P0003', 0, '04/12/2026', 'Envases Rosario SRL', '1', 120000, 1, 1, 0, 0, 'Bolsas', 'Anulada');

INSERT INTO V_MV_CPTETERCEROS (ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, FechaEnviado, FechaRecibido, Observaciones)
VALUES (1, 'RM', '000100000002X', 0, '04/12/2026', 'C0002', '05/12/2026', '09/12/2026', 'Muestras al laboratorio');
