-- Demo data: document types with letters and numbering, units, deposits, articles with and
-- without inputs, and the movements that leave lots and serials in stock. Codes are written in
-- their canonical form (no trailing blanks), as the schema's checks require.

INSERT INTO V_TA_UNIDAD (IdUnidad, Descripcion) VALUES ('KG', 'Kilogramos');
INSERT INTO V_TA_UNIDAD (IdUnidad, Descripcion) VALUES ('TN', 'Toneladas');
INSERT INTO V_TA_UNIDAD (IdUnidad, Descripcion) VALUES ('BL', 'Bolsas');
INSERT INTO V_TA_UNIDAD (IdUnidad, Descripcion) VALUES ('UN', 'Unidades');

INSERT INTO V_TA_DEPOSITO (IdDeposito, Descripcion) VALUES ('0001', 'Depósito central');
INSERT INTO V_TA_DEPOSITO (IdDeposito, Descripcion) VALUES ('0002', 'Planta de molienda');
INSERT INTO V_TA_DEPOSITO (IdDeposito, Descripcion) VALUES ('0003', 'Expedición');

INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, A_SUC_DEFAULT, A_ULTIMO_NRO, B_SUC_DEFAULT, B_ULTIMO_NRO, C_SUC_DEFAULT, C_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES ('FC', 'Factura', 'VENTAS', 'ABC', 1, 1520, 1, 874, 1, 0, 'NO', 'S', 1);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, A_SUC_DEFAULT, A_ULTIMO_NRO, B_SUC_DEFAULT, B_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES ('NC', 'Nota de crédito', 'VENTAS', 'AB', 1, 61, 1, 40, 'NO', 'E', -1);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, A_SUC_DEFAULT, A_ULTIMO_NRO, B_SUC_DEFAULT, B_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES ('ND', 'Nota de débito', 'VENTAS', 'AB', 1, 12, 1, 3, 'NO', NULL, 1);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, R_SUC_DEFAULT, R_ULTIMO_NRO, X_SUC_DEFAULT, X_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES ('RM', 'Remito', 'VENTAS', 'RX', 1, 3120, 1, 45, 'SI', 'S', NULL);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, X_SUC_DEFAULT, X_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES ('OT', 'Orden de trabajo', 'VENTAS', 'X', 1, 210, 'SI', 'S', NULL);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, X_SUC_DEFAULT, X_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES ('NP', 'Nota de pedido', 'VENTAS', 'X', 1, 77, 'SI', NULL, NULL);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, X_SUC_DEFAULT, X_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES ('PR', 'Presupuesto', 'VENTAS', 'X', 1, 15, 'SI', NULL, NULL);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, A_SUC_DEFAULT, A_ULTIMO_NRO, B_SUC_DEFAULT, B_ULTIMO_NRO, C_SUC_DEFAULT, C_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES ('FCC', 'Factura de compra', 'COMPRAS', 'ABC', 1, 0, 1, 0, 1, 0, 'SI', 'E', 1);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, R_SUC_DEFAULT, R_ULTIMO_NRO, X_SUC_DEFAULT, X_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES ('RMC', 'Remito de compra', 'COMPRAS', 'RX', 1, 0, 1, 12, 'SI', 'E', NULL);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, X_SUC_DEFAULT, X_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES ('OC', 'Orden de compra', 'COMPRAS', 'X', 1, 8, 'SI', NULL, NULL);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, X_SUC_DEFAULT, X_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES ('OP', 'Orden de producción', 'STOCK', 'X', 3, 41, 'NO', 'E', NULL);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, X_SUC_DEFAULT, X_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES ('PE', 'Consumo de insumos', 'STOCK', 'X', 1, 0, 'NO', 'S', NULL);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, X_SUC_DEFAULT, X_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES ('TR', 'Transferencia entre depósitos', 'STOCK', 'X', 1, 9, 'NO', 'S', NULL);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, X_SUC_DEFAULT, X_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES ('AJ', 'Ajuste de stock', 'STOCK', 'X', 1, 4, 'SI', 'E', NULL);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, X_SUC_DEFAULT, X_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES ('DVPE', 'Devolución de insumos', 'STOCK', 'X', 1, 2, 'SI', 'E', NULL);

INSERT INTO TA_Comprobantes (CODIGO, SISTEMA, Letras, A_SUC_DEFAULT, A_ULTIMO_NRO, B_SUC_DEFAULT, B_ULTIMO_NRO)
  VALUES ('FC', 'VENTAS', 'AB', 1, 1520, 1, 874);
INSERT INTO TA_Comprobantes (CODIGO, SISTEMA, Letras, A_SUC_DEFAULT, A_ULTIMO_NRO, B_SUC_DEFAULT, B_ULTIMO_NRO)
  VALUES ('NC', 'VENTAS', 'AB', 1, 61, 1, 40);

INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdUnidad, USASERIE, USALOTE, CUENTAPROVEEDOR, Costo, PrecioVenta, TasaIVA, IdRubro)
  VALUES ('TRIGO-PAN', 'Trigo pan', 'KG', 0, 1, 'P0001', 0.21, 0, 10.5, 'CER');
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdUnidad, USASERIE, USALOTE, CUENTAPROVEEDOR, Costo, PrecioVenta, TasaIVA, IdRubro)
  VALUES ('BOLSA-50', 'Bolsa de papel 50 kg', 'UN', 0, 0, 'P0002', 95.5, 0, 21, 'ENV');
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdUnidad, USASERIE, USALOTE, CUENTAPROVEEDOR, Costo, PrecioVenta, TasaIVA, IdRubro)
  VALUES ('HAR000', 'Harina 000 x 50 kg', 'BL', 0, 1, NULL, 18500, 27500, 10.5, 'HAR');
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdUnidad, USASERIE, USALOTE, CUENTAPROVEEDOR, Costo, PrecioVenta, TasaIVA, IdRubro)
  VALUES ('HAR0000', 'Harina 0000 x 25 kg', 'BL', 0, 1, NULL, 9800, 14520, 10.5, 'HAR');
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdUnidad, USASERIE, USALOTE, CUENTAPROVEEDOR, Costo, PrecioVenta, TasaIVA, IdRubro)
  VALUES ('AFRECHO', 'Afrecho a granel', 'KG', 0, 0, NULL, 40, 65, 10.5, 'SUB');
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdUnidad, USASERIE, USALOTE, CUENTAPROVEEDOR, Costo, PrecioVenta, TasaIVA, IdRubro)
  VALUES ('CERN-120', 'Tela de cernidor 120 micrones', 'UN', 1, 0, 'P0003', 7000, 11000, 21, 'REP');
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdUnidad, USASERIE, USALOTE, CUENTAPROVEEDOR, Costo, PrecioVenta, TasaIVA, IdRubro)
  VALUES ('MOTOR-15HP', 'Motor 15 HP para molino', 'UN', 1, 1, 'P0003', 850000, 0, 21, 'REP');

INSERT INTO V_MA_INSUMOS (IDARTICULO, IdArticuloInsumo, IdUnidadInsumo, Cantidad) VALUES ('HAR000', 'TRIGO-PAN', 'KG', 68);
INSERT INTO V_MA_INSUMOS (IDARTICULO, IdArticuloInsumo, IdUnidadInsumo, Cantidad) VALUES ('HAR000', 'BOLSA-50', 'UN', 1);
INSERT INTO V_MA_INSUMOS (IDARTICULO, IdArticuloInsumo, IdUnidadInsumo, Cantidad) VALUES ('HAR0000', 'TRIGO-PAN', 'KG', 36);
INSERT INTO V_MA_INSUMOS (IDARTICULO, IdArticuloInsumo, IdUnidadInsumo, Cantidad) VALUES ('HAR0000', 'BOLSA-50', 'UN', 0.5);

-- Purchases of wheat (two lots), bags, sieve cloths and a motor; a production order of flour.
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdDeposito, IdArticulo, Descripcion, NroLote, ControladoPor, NroSerie, IdUnidad, Cantidad, CuentaProveedor, IdMotivoStock, PrecioVenta, Costo, Id_Origen, IVARI)
  VALUES ('RMC', '000100000011X', NULL, 1, '2026-11-02', '0001', 'TRIGO-PAN', 'Trigo pan', 'L-2026-001', '', NULL, 'KG', 30000, 'P0001', '0001', 0, 0.21, 0, 21);
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdDeposito, IdArticulo, Descripcion, NroLote, ControladoPor, NroSerie, IdUnidad, Cantidad, CuentaProveedor, IdMotivoStock, PrecioVenta, Costo, Id_Origen, IVARI)
  VALUES ('RMC', '000100000011X', NULL, 2, '2026-11-02', '0001', 'BOLSA-50', 'Bolsa de papel 50 kg', NULL, '', NULL, 'UN', 2000, 'P0002', '0001', 0, 95.5, 0, 21);
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdDeposito, IdArticulo, Descripcion, NroLote, ControladoPor, NroSerie, IdUnidad, Cantidad, CuentaProveedor, IdMotivoStock, PrecioVenta, Costo, Id_Origen, IVARI)
  VALUES ('RMC', '000100000012X', NULL, 1, '2026-11-20', '0001', 'TRIGO-PAN', 'Trigo pan', 'L-2026-002', '', NULL, 'KG', 45000, 'P0001', '0001', 0, 0.21, 0, 21);
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdDeposito, IdArticulo, Descripcion, NroLote, ControladoPor, NroSerie, IdUnidad, Cantidad, CuentaProveedor, IdMotivoStock, PrecioVenta, Costo, Id_Origen, IVARI)
  VALUES ('RMC', '000100000012X', NULL, 2, '2026-11-20', '0001', 'CERN-120', 'Tela de cernidor 120 micrones', NULL, '', 'CS-0451', 'UN', 1, 'P0003', '0001', 0, 7000, 0, 21);
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdDeposito, IdArticulo, Descripcion, NroLote, ControladoPor, NroSerie, IdUnidad, Cantidad, CuentaProveedor, IdMotivoStock, PrecioVenta, Costo, Id_Origen, IVARI)
  VALUES ('RMC', '000100000012X', NULL, 3, '2026-11-20', '0001', 'CERN-120', 'Tela de cernidor 120 micrones', NULL, '', 'CS-0452', 'UN', 1, 'P0003', '0001', 0, 7000, 0, 21);
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdDeposito, IdArticulo, Descripcion, NroLote, ControladoPor, NroSerie, IdUnidad, Cantidad, CuentaProveedor, IdMotivoStock, PrecioVenta, Costo, Id_Origen, IVARI)
  VALUES ('RMC', '000100000012X', NULL, 4, '2026-11-20', '0001', 'CERN-120', 'Tela de cernidor 120 micrones', NULL, '', 'CS-0453', 'UN', 1, 'P0003', '0001', 0, 7000, 0, 21);
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdDeposito, IdArticulo, Descripcion, NroLote, ControladoPor, NroSerie, IdUnidad, Cantidad, CuentaProveedor, IdMotivoStock, PrecioVenta, Costo, Id_Origen, IVARI)
  VALUES ('RMC', '000100000012X', NULL, 5, '2026-11-20', '0002', 'MOTOR-15HP', 'Motor 15 HP para molino', 'M-77', '', 'SN-5501', 'UN', 1, 'P0003', '0001', 0, 850000, 0, 21);
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdDeposito, IdArticulo, Descripcion, NroLote, ControladoPor, NroSerie, IdUnidad, Cantidad, CuentaProveedor, IdMotivoStock, PrecioVenta, Costo, Id_Origen, IVARI)
  VALUES ('OP', '000300000041X', 0, 1, '2026-11-28', '0001', 'HAR000', 'Harina 000 x 50 kg', 'L2611-07', '', NULL, 'BL', 200, NULL, '0001', 0, 18500, 0, 21);
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdDeposito, IdArticulo, Descripcion, NroLote, ControladoPor, NroSerie, IdUnidad, Cantidad, CuentaProveedor, IdMotivoStock, PrecioVenta, Costo, Id_Origen, IVARI)
  VALUES ('OP', '000300000041X', 0, 2, '2026-11-28', '0001', 'HAR0000', 'Harina 0000 x 25 kg', 'L2611-09', '', NULL, 'BL', 100, NULL, '0001', 0, 9800, 0, 21);
