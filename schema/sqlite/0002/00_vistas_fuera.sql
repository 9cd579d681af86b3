-- Version 2: text keys and codes compare as on the suite's SQL Server (collation LATINO: Latin
-- letters in any case, trailing blanks ignored; registered by the program on every connection
-- and loaded by the SQLite ODBC driver as an extension), and the balances are exact at four
-- decimals. SQLite cannot change a column's collation, so every table is built again; the views
-- go first and come back at the end.

DROP VIEW STK_SERIES_Y_LOTES;
DROP VIEW STK_SALDOS_UNIDADES;
DROP VIEW VT_V_MV_INSUMOS_APLICACION;
DROP VIEW V_RemitosPendientes;
DROP VIEW C_RemitosPendientes;
DROP VIEW V_OT_Pendientes;
DROP VIEW V_PR_PENDIENTES;
