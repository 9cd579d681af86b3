-- Demo documents of both sides: delivery notes partly invoiced, an annulled invoice, a work
-- order with tasks, a production order, purchase documents, the audit trail and open charges.
-- Codes are written without trailing blanks, their canonical form.

INSERT INTO V_ta_Rubros (IdRubro, Descripcion) VALUES ('HAR', 'Harinas');
INSERT INTO V_ta_Rubros (IdRubro, Descripcion) VALUES ('SUB', 'Subproductos de molienda');
INSERT INTO V_ta_Rubros (IdRubro, Descripcion) VALUES ('CER', 'Cereales');
INSERT INTO V_ta_Rubros (IdRubro, Descripcion) VALUES ('ENV', 'Envases');
INSERT INTO V_ta_Rubros (IdRubro, Descripcion) VALUES ('REP', 'Repuestos');
INSERT INTO V_ta_TipoArticulo (Tipo, Descripcion) VALUES ('PT', 'Producto terminado');
INSERT INTO V_ta_TipoArticulo (Tipo, Descripcion) VALUES ('MP', 'Materia prima');
INSERT INTO V_ta_TipoArticulo (Tipo, Descripcion) VALUES ('IN', 'Insumo');
INSERT INTO V_ta_TipoArticulo (Tipo, Descripcion) VALUES ('SV', 'Servicio');

INSERT INTO v_ta_tareas (IdTarea, Descripcion, HorasEstimadas, ValorHora) VALUES ('T001', 'Limpieza de silos', 240, 8500);
INSERT INTO v_ta_tareas (IdTarea, Descripcion, HorasEstimadas, ValorHora) VALUES ('T002', 'Cambio de cernidores', 90, 9200);
INSERT INTO v_ta_tareas (IdTarea, Descripcion, HorasEstimadas, ValorHora) VALUES ('T003', 'Calibración de balanza', 45, 12000);
INSERT INTO v_ta_tareas (IdTarea, Descripcion, HorasEstimadas, ValorHora) VALUES ('T004', 'Embolsado especial', 60, 7000);

-- Delivery note 0001-00000001 X: 10 bags of 000 flour, of which 4 already invoiced.
INSERT INTO V_MV_CPTE (ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, CondicionIVA, Importe, Anulada, Aprobado, Finalizada, Comentarios)
VALUES (1, 'RM', '000100000001X', 0, '02/12/2026', 'C0001', 'Panadería La Espiga', '1', 191400, 0, 1, 0, 'Entrega parcial');
INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Descripcion, IdUnidad, IdDeposito, Cantidad, Importe, PorcDto, Importe_S_IVA, Impuestos, Total, AlicIVA, Exento, Nro_Lote, Nro_Serie)
VALUES ('RM', '000100000001X', 0, 'HAR000', 'Harina 000 x 50 kg', 'BL', '0001', 10, 14520, 0, 12000, 2520, 145200, 21, 0, 'L2611-07|', '');
INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Descripcion, IdUnidad, IdDeposito, Cantidad, Importe, PorcDto, Importe_S_IVA, Impuestos, Total, AlicIVA, Exento, Nro_Lote, Nro_Serie)
VALUES ('RM', '000100000001X', 0, 'HAR0000', 'Harina 0000 x 25 kg', 'BL', '0001', 5, 9240, 0, 7636.3636, 1603.6364, 46200, 21, 0, 'L2611-09|', '');
INSERT INTO V_MV_CPTE_Observ (TC, IdComprobante, IdComplemento, TIPO_OBS, Observacion, Importe, Importe_S_IVA)
VALUES ('RM', '000100000001X', 0, 'OC', 'Flete a cargo del cliente', 0, 0);

-- Invoice 0001-00000001 A applies 4 bags of the delivery note above.
INSERT INTO V_MV_CPTE (ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, CondicionIVA, Importe, Anulada, Aprobado, Finalizada, TCOrigen, ComprobanteOrigen, ComplementoOrigen)
VALUES (2, 'FC', '000100000001A', 0, '03/12/2026', 'C0001', 'Panadería La Espiga', '1', 58080, 0, 1, 1, 'RM', '000100000001X', 0);
INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Descripcion, IdUnidad, IdDeposito, Cantidad, Importe, PorcDto, Importe_S_IVA, Impuestos, Total, AlicIVA, Exento, TCOrigen, IdComprobanteOrigen)
VALUES ('FC', '000100000001A', 0, 'HAR000', 'Harina 000 x 50 kg', 'BL', '0001', 4, 14520, 0, 12000, 2520, 58080, 21, 0, 'RM', '000100000001X');

-- Delivery note 0001-00000002 X whose only invoice was annulled.
INSERT INTO V_MV_CPTE (ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, CondicionIVA, Importe, Anulada, Aprobado, Finalizada)
VALUES (3, 'RM', '000100000002X', 0, '04/12/2026', 'C0002', 'Panificadora del Sur S.A.', '5', 72600, 0, 1, 0);
INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Descripcion, IdUnidad, IdDeposito, Cantidad, Importe, PorcDto, Importe_S_IVA, Impuestos, Total, AlicIVA, Exento)
VALUES ('RM', '000100000002X', 0, 'HAR000', 'Harina 000 x 50 kg', 'BL', '0001', 5, 14520, 0, 12000, 2520, 72600, 21, 0);
INSERT INTO V_MV_CPTE (ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, CondicionIVA, Importe, Anulada, Aprobado, Finalizada, TCOrigen, ComprobanteOrigen, ComplementoOrigen)
VALUES (4, 'FC', '000100000002B', 0, '05/12/2026', 'C0002', 'Panificadora del Sur S.A.', '5', 72600, 1, 1, 1, 'RM', '000100000002X', 0);
INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Descripcion, IdUnidad, IdDeposito, Cantidad, Importe, PorcDto, Importe_S_IVA, Impuestos, Total, AlicIVA, Exento, TCOrigen, IdComprobanteOrigen)
VALUES ('FC', '000100000002B', 0, 'HAR000', 'Harina 000 x 50 kg', 'BL', '0001', 5, 14520, 0, 12000, 2520, 72600, 21, 0, 'RM', '000100000002X');

-- Invoice B to a final consumer: a taxed and an exempt article.
INSERT INTO V_MV_CPTE (ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, CondicionIVA, Importe, Anulada, Aprobado, Finalizada)
VALUES (5, 'FC', '000100000003B', 0, '06/12/2026', 'C0009', 'Panadería O''Higgins', '5', 27830, 0, 1, 1);
INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Descripcion, IdUnidad, IdDeposito, Cantidad, Importe, PorcDto, Importe_S_IVA, Impuestos, Total, AlicIVA, Exento)
VALUES ('FC', '000100000003B', 0, 'HAR0000', 'Harina 0000 x 25 kg', 'BL', '0001', 2, 9240, 5, 7636.3636, 1603.6364, 17556, 21, 0);
INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Descripcion, IdUnidad, IdDeposito, Cantidad, Importe, PorcDto, Importe_S_IVA, Impuestos, Total, AlicIVA, Exento)
VALUES ('FC', '000100000003B', 0, 'AFRECHO', 'Afrechillo a granel', 'KG', '0001', 1300, 7.9, 0, 7.9, 0, 10270, 0, 1);

-- Work order with tasks, inputs and an observation with an amount.
INSERT INTO V_MV_CPTE (ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, CondicionIVA, Importe, Anulada, Aprobado, Finalizada, Comentarios)
VALUES (6, 'OT', '000100000001X', 0, '07/12/2026', 'C0003', 'Confitería El Molino', '1', 62700, 0, 1, 0, 'Mantenimiento de planta');
INSERT INTO V_MV_CPTETAREAS (TC, IdComprobante, IdComplemento, IdTarea, Descripcion, Horas, ValorHora, ValorHora_S_IVA, Total, DescripcionAdicional)
VALUES ('OT', '000100000001X', 0, 'T001', 'Limpieza de silos', 150, 8500, 7024.7934, 21250, 'Silos 1 y 2');
INSERT INTO V_MV_CPTETAREAS (TC, IdComprobante, IdComplemento, IdTarea, Descripcion, Horas, ValorHora, ValorHora_S_IVA, Total, DescripcionAdicional)
VALUES ('OT', '000100000001X', 0, 'T002', 'Cambio de cernidores', 95, 9200, 7603.3058, 14566.67, NULL);
INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Descripcion, IdUnidad, IdDeposito, Cantidad, Importe, PorcDto, Importe_S_IVA, Impuestos, Total, AlicIVA, Exento, Nro_Lote, Nro_Serie)
VALUES ('OT', '000100000001X', 0, 'CERN-120', 'Tela de cernidor 120 micrones', 'UN', '0001', 2, 11000, 0, 9090.9091, 1909.0909, 22000, 21, 0, '', 'CS-0451|CS-0452|');
INSERT INTO V_MV_CPTE_Observ (TC, IdComprobante, IdComplemento, TIPO_OBS, Observacion, Importe, Importe_S_IVA)
VALUES ('OT', '000100000001X', 0, 'OC', 'Traslado del técnico', 4883.33, 4035.81);

-- Production order: inputs only, no amounts shown.
INSERT INTO V_MV_CPTE (ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, CondicionIVA, Importe, Anulada, Aprobado, Finalizada)
VALUES (7, 'OP', '000300000041X', 0, '01/12/2026', '', 'Molienda diaria', '', 0, 0, 1, 0);
INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Descripcion, IdUnidad, IdDeposito, Cantidad, Exento, Nro_Lote)
VALUES ('OP', '000300000041X', 0, 'TRIGO-PAN', 'Trigo pan', 'KG', '0001', 40000, 0, 'TR-2611|');
INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Descripcion, IdUnidad, IdDeposito, Cantidad, Exento)
VALUES ('OP', '000300000041X', 0, 'BOLSA-50', 'Bolsa de papel 50 kg', 'UN', '0001', 600, 0);

-- Purchases: an invoice for wheat and a delivery note for bags.
INSERT INTO C_MV_CPTE (ID, TC, IdComprobante, Cuenta, IdComplemento, Fecha, Nombre, CondicionIVA, Importe, Anulada, Aprobado, Finalizado, Concepto, Comentarios)
VALUES (1, 'FCC', '000200000123A', 'P0001', 0, '28/11/2026', 'Acopio Cereales del Sur S.A.', '1', 10890000, 0, 1, 0, 'Compra de trigo', 'Cosecha 2026');
INSERT INTO C_MV_CPTEINSUMOS (TC, IdComprobante, Cuenta, IdArticulo, Descripcion, IdUnidad, IdDeposito, Cantidad, Importe, PorcDto, Importe_S_IVA, Impuestos, Total, AlicIVA, Exento, Nro_Lote, IdOrigen, ControladoPor)
VALUES ('FCC', '000200000123A', 'P0001', 'TRIGO-PAN', 'Trigo pan', 'KG', '0001', 30000, 363, 3, 300, 63, 10890000, 21, 0, 'TR-2611|', 'NAC', 'SENASA');
INSERT INTO C_MV_CPTE_Observ (TC, IdComprobante, Cuenta, TIPO_OBS, Observacion, Importe, Importe_S_IVA)
VALUES ('FCC', '000200000123A', 'P0001', 'OC', 'Percepción IIBB', 108900, 108900);
INSERT INTO C_MV_CPTE (ID, TC, IdComprobante, Cuenta, IdComplemento, Fecha, Nombre, CondicionIVA, Importe, Anulada, Aprobado, Finalizado, Concepto)
VALUES (2, 'RMC', '000100004410R', 'P0003', 0, '30/11/2026', 'Envases Rosario SRL', '1', 0, 0, 1, 0, 'Bolsas');
INSERT INTO C_MV_CPTEINSUMOS (TC, IdComprobante, Cuenta, IdArticulo, Descripcion, IdUnidad, IdDeposito, Cantidad, Exento)
VALUES ('RMC', '000100004410R', 'P0003', 'BOLSA-50', 'Bolsa de papel 50 kg', 'UN', '0001', 2000, 0);

INSERT INTO V_MV_CPTEACCIONES (TC, IdComprobante, IdComplemento, Tipo_accion, FECHAHORA, Usuario, PC, SYSTEMUSER)
VALUES ('RM', '000100000001X', 0, 'A', '02/12/26 09:15', 'mperez', 'ADMIN01', '');
INSERT INTO V_MV_CPTEACCIONES (TC, IdComprobante, IdComplemento, Tipo_accion, FECHAHORA, Usuario, PC, SYSTEMUSER)
VALUES ('FC', '000100000002B', 0, 'B', '05/12/26 17:40', 'mperez', 'ADMIN01', '');

INSERT INTO V_MV_CargosAplicados (CUENTA, Matricula, Fecha, Descripcion, Importe, SALDO) VALUES ('C0001', 'AB123CD', '15/11/2026', 'Flete noviembre', 35000, 35000);
INSERT INTO V_MV_CargosAplicados (CUENTA, Matricula, Fecha, Descripcion, Importe, SALDO) VALUES ('C0001', 'AB123CD', '29/11/2026', 'Estadía de camión', 12500.5, 8000.25);
INSERT INTO V_MV_CargosAplicados (CUENTA, Matricula, Fecha, Descripcion, Importe, SALDO) VALUES ('C0002', 'AC987ZX', '20/11/2026', 'Flete', 22000, 0);
