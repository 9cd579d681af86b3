-- Demo data: document types with letters and numbering, units, deposits, articles with and
-- without inputs, and the movements that leave lots and serials in stock. Codes are stored
-- padded to the width the statements send (types and units 4, articles, lots, serials 25).

INSERT INTO V_TA_UNIDAD (IdUnidad, Descripcion) VALUES (rpad('KG', 4), 'Kilogramos');
INSERT INTO V_TA_UNIDAD (IdUnidad, Descripcion) VALUES (rpad('TN', 4), 'Toneladas');
INSERT INTO V_TA_UNIDAD (IdUnidad, Descripcion) VALUES (rpad('BL', 4), 'Bolsas');
INSERT INTO V_TA_UNIDAD (IdUnidad, Descripcion) VALUES (rpad('UN', 4), 'Unidades');

INSERT INTO V_TA_DEPOSITO (IdDeposito, Descripcion) VALUES ('0001', 'Depósito central');
INSERT INTO V_TA_DEPOSITO (IdDeposito, Descripcion) VALUES ('0002', 'Planta de molienda');
INSERT INTO V_TA_DEPOSITO (IdDeposito, Descripcion) VALUES ('0003', 'Expedición');

INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, A_SUC_DEFAULT, A_ULTIMO_NRO, B_SUC_DEFAULT, B_ULTIMO_NRO, C_SUC_DEFAULT, C_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES (rpad('FC', 4), 'Factura', 'VENTAS', 'ABC', 1, 1520, 1, 874, 1, 0, 'NO', 'S', 1);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, A_SUC_DEFAULT, A_ULTIMO_NRO, B_SUC_DEFAULT, B_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES (rpad('NC', 4), 'Nota de crédito', 'VENTAS', 'AB', 1, 61, 1, 40, 'NO', 'E', -1);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, A_SUC_DEFAULT, A_ULTIMO_NRO, B_SUC_DEFAULT, B_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES (rpad('ND', 4), 'Nota de débito', 'VENTAS', 'AB', 1, 12, 1, 3, 'NO', NULL, 1);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, R_SUC_DEFAULT, R_ULTIMO_NRO, X_SUC_DEFAULT, X_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES (rpad('RM', 4), 'Remito', 'VENTAS', 'RX', 1, 3120, 1, 45, 'SI', 'S', NULL);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, X_SUC_DEFAULT, X_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES (rpad('OT', 4), 'Orden de trabajo', 'VENTAS', 'X', 1, 210, 'SI', 'S', NULL);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, X_SUC_DEFAULT, X_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES (rpad('NP', 4), 'Nota de pedido', 'VENTAS', 'X', 1, 77, 'SI', NULL, NULL);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, X_SUC_DEFAULT, X_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES (rpad('PR', 4), 'Presupuesto', 'VENTAS', 'X', 1, 15, 'SI', NULL, NULL);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, A_SUC_DEFAULT, A_ULTIMO_NRO, B_SUC_DEFAULT, B_ULTIMO_NRO, C_SUC_DEFAULT, C_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES (rpad('FCC', 4), 'Factura de compra', 'COMPRAS', 'ABC', 1, 0, 1, 0, 1, 0, 'SI', 'E', 1);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, R_SUC_DEFAULT, R_ULTIMO_NRO, X_SUC_DEFAULT, X_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES (rpad('RMC', 4), 'Remito de compra', 'COMPRAS', 'RX', 1, 0, 1, 12, 'SI', 'E', NULL);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, X_SUC_DEFAULT, X_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES (rpad('OC', 4), 'Orden de compra', 'COMPRAS', 'X', 1, 8, 'SI', NULL, NULL);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, X_SUC_DEFAULT, X_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES (rpad('OP', 4), 'Orden de producción', 'STOCK', 'X', 3, 41, 'NO', 'E', NULL);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, X_SUC_DEFAULT, X_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES (rpad('PE', 4), 'Consumo de insumos', 'STOCK', 'X', 1, 0, 'NO', 'S', NULL);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, X_SUC_DEFAULT, X_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES (rpad('TR', 4), 'Transferencia entre depósitos', 'STOCK', 'X', 1, 9, 'NO', 'S', NULL);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, X_SUC_DEFAULT, X_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES (rpad('AJ', 4), 'Ajuste de stock', 'STOCK', 'X', 1, 4, 'SI', 'E', NULL);
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA, Letras, X_SUC_DEFAULT, X_ULTIMO_NRO, ModificaNumeracion, ES, Signo)
  VALUES (rpad('DVPE', 4), 'Devolución de insumos', 'STOCK', 'X', 1, 2, 'SI', 'E', NULL);

INSERT INTO TA_Comprobantes (CODIGO, SISTEMA, Letras, A_SUC_DEFAULT, A_ULTIMO_NRO, B_SUC_DEFAULT, B_ULTIMO_NRO)
  VALUES (rpad('FC', 4), 'VENTAS', 'AB', 1, 1520, 1, 874);
INSERT INTO TA_Comprobantes (CODIGO, SISTEMA, Letras, A_SUC_DEFAULT, A_ULTIMO_NRO, B_SUC_DEFAULT, B_ULTIMO_NRO)
  VALUES (rpad('NC', 4), 'VENTAS', 'AB', 1, 61, 1, 40);

INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdUnidad, USASERIE, USALOTE, CUENTAPROVEEDOR, Costo, PrecioVenta, TasaIVA, IdRubro)
  VALUES (rpad('TRIGO-PAN', 25), 'Trigo pan', rpad('KG', 4), 0, 1, 'P0001', 0.21, 0, 10.5, 'CER');
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdUnidad, USASERIE, USALOTE, CUENTAPROVEEDOR, Costo, PrecioVenta, TasaIVA, IdRubro)
  VALUES (rpad('BOLSA-50', 25), 'Bolsa de papel 50 kg', rpad('UN', 4), 0, 0, 'P0002', 95.5, 0, 21, 'ENV');
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdUnidad, USASERIE, USALOTE, CUENTAPROVEEDOR, Costo, PrecioVenta, TasaIVA, IdRubro)
  VALUES (rpad('HAR000', 25), 'Harina 000 x 50 kg', rpad('BL', 4), 0, 1, NULL, 18500, 27500, 10.5, 'HAR');
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdUnidad, USASERIE, USALOTE, CUENTAPROVEEDOR, Costo, PrecioVenta, TasaIVA, IdRubro)
  VALUES (rpad('HAR0000', 25), 'Harina 0000 x 25 kg', rpad('BL', 4), 0, 1, NULL, 9800, 14520, 10.5, 'HAR');
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdUnidad, USASERIE, USALOTE, CUENTAPROVEEDOR, Costo, PrecioVenta, TasaIVA, IdRubro)
  VALUES (rpad('AFRECHO', 25), 'Afrecho a granel', rpad('KG', 4), 0, 0, NULL, 40, 65, 10.5, 'SUB');
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdUnidad, USASERIE, USALOTE, CUENTAPROVEEDOR, Costo, PrecioVenta, TasaIVA, IdRubro)
  VALUES (rpad('CERN-120', 25), 'Tela de cernidor 120 micrones', rpad('UN', 4), 1, 0, 'P0003', 7000, 11000, 21, 'REP');
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdUnidad, USASERIE, USALOTE, CUENTAPROVEEDOR, Costo, PrecioVenta, TasaIVA, IdRubro)
  VALUES (rpad('MOTOR-15HP', 25), 'Motor 15 HP para molino', rpad('UN', 4), 1, 1, 'P0003', 850000, 0, 21, 'REP');

INSERT INTO V_MA_INSUMOS (IDARTICULO, IdArticuloInsumo, IdUnidadInsumo, Cantidad) VALUES (rpad('HAR000', 25), rpad('TRIGO-PAN', 25), rpad('KG', 4), 68);
INSERT INTO V_MA_INSUMOS (IDARTICULO, IdArticuloInsumo, IdUnidadInsumo, Cantidad) VALUES (rpad('HAR000', 25), rpad('BOLSA-50', 25), rpad('UN', 4), 1);
INSERT INTO V_MA_INSUMOS (IDARTICULO, IdArticuloInsumo, IdUnidadInsumo, Cantidad) VALUES (rpad('HAR0000', 25), rpad('TRIGO-PAN', 25), rpad('KG', 4), 36);
INSERT INTO V_MA_INSUMOS (IDARTICULO, IdArticuloInsumo, IdUnidadInsumo, Cantidad) VALUES (rpad('HAR0000', 25), rpad('BOLSA-50', 25), rpad('UN', 4), 0.5);

-- Purchases of wheat (two lots), bags, sieve cloths and a motor; a production order of flour.
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdDeposito, IdArticulo, Descripcion, NroLote, ControladoPor, NroSerie, IdUnidad, Cantidad, CuentaProveedor, IdMotivoStock, PrecioVenta, Costo, Id_Origen, IVARI)
  VALUES (rpad('RMC', 4), '000100000011X', NULL, 1, '2026-11-02', '0001', rpad('TRIGO-PAN', 25), 'Trigo pan', rpad('L-2026-001', 25), '', NULL, rpad('KG', 4), 30000, 'P0001', '0001', 0, 0.21, 0, 21);
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdDeposito, IdArticulo, Descripcion, NroLote, ControladoPor, NroSerie, IdUnidad, Cantidad, CuentaProveedor, IdMotivoStock, PrecioVenta, Costo, Id_Origen, IVARI)
  VALUES (rpad('RMC', 4), '000100000011X', NULL, 2, '2026-11-02', '0001', rpad('BOLSA-50', 25), 'Bolsa de papel 50 kg', NULL, '', NULL, rpad('UN', 4), 2000, 'P0002', '0001', 0, 95.5, 0, 21);
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdDeposito, IdArticulo, Descripcion, NroLote, ControladoPor, NroSerie, IdUnidad, Cantidad, CuentaProveedor, IdMotivoStock, PrecioVenta, Costo, Id_Origen, IVARI)
  VALUES (rpad('RMC', 4), '000100000012X', NULL, 1, '2026-11-20', '0001', rpad('TRIGO-PAN', 25), 'Trigo pan', rpad('L-2026-002', 25), '', NULL, rpad('KG', 4), 45000, 'P0001', '0001', 0, 0.21, 0, 21);
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdDeposito, IdArticulo, Descripcion, NroLote, ControladoPor, NroSerie, IdUnidad, Cantidad, CuentaProveedor, IdMotivoStock, PrecioVenta, Costo, Id_Origen, IVARI)
  VALUES (rpad('RMC', 4), '000100000012X', NULL, 2, '2026-11-20', '0001', rpad('CERN-120', 25), 'Tela de cernidor 120 micrones', NULL, '', rpad('CS-0451', 25), rpad('UN', 4), 1, 'P0003', '0001', 0, 7000, 0, 21);
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdDeposito, IdArticulo, Descripcion, NroLote, ControladoPor, NroSerie, IdUnidad, Cantidad, CuentaProveedor, IdMotivoStock, PrecioVenta, Costo, Id_Origen, IVARI)
  VALUES (rpad('RMC', 4), '000100000012X', NULL, 3, '2026-11-20', '0001', rpad('CERN-120', 25), 'Tela de cernidor 120 micrones', NULL, '', rpad('CS-0452', 25), rpad('UN', 4), 1, 'P0003', '0001', 0, 7000, 0, 21);
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdDeposito, IdArticulo, Descripcion, NroLote, ControladoPor, NroSerie, IdUnidad, Cantidad, CuentaProveedor, IdMotivoStock, PrecioVenta, Costo, Id_Origen, IVARI)
  VALUES (rpad('RMC', 4), '000100000012X', NULL, 4, '2026-11-20', '0001', rpad('CERN-120', 25), 'Tela de cernidor 120 micrones', NULL, '', rpad('CS-0453', 25), rpad('UN', 4), 1, 'P0003', '0001', 0, 7000, 0, 21);
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdDeposito, IdArticulo, Descripcion, NroLote, ControladoPor, NroSerie, IdUnidad, Cantidad, CuentaProveedor, IdMotivoStock, PrecioVenta, Costo, Id_Origen, IVARI)
  VALUES (rpad('RMC', 4), '000100000012X', NULL, 5, '2026-11-20', '0002', rpad('MOTOR-15HP', 25), 'Motor 15 HP para molino', rpad('M-77', 25), '', rpad('SN-5501', 25), rpad('UN', 4), 1, 'P0003', '0001', 0, 850000, 0, 21);
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdDeposito, IdArticulo, Descripcion, NroLote, ControladoPor, NroSerie, IdUnidad, Cantidad, CuentaProveedor, IdMotivoStock, PrecioVenta, Costo, Id_Origen, IVARI)
  VALUES (rpad('OP', 4), '000300000041X', 0, 1, '2026-11-28', '0001', rpad('HAR000', 25), 'Harina 000 x 50 kg', rpad('L2611-07', 25), '', NULL, rpad('BL', 4), 200, NULL, '0001', 0, 18500, 0, 21);
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdDeposito, IdArticulo, Descripcion, NroLote, ControladoPor, NroSerie, IdUnidad, Cantidad, CuentaProveedor, IdMotivoStock, PrecioVenta, Costo, Id_Origen, IVARI)
  VALUES (rpad('OP', 4), '000300000041X', 0, 2, '2026-11-28', '0001', rpad('HAR0000', 25), 'Harina 0000 x 25 kg', rpad('L2611-09', 25), '', NULL, rpad('BL', 4), 100, NULL, '0001', 0, 9800, 0, 21);
