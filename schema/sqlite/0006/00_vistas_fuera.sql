-- Version 6: a file that any SQLite reads, dumps, checks and writes with nothing loaded. Text
-- columns compare under SQLite's own NOCASE instead of the program's LATINO. Keys and codes keep
-- a canonical form (no trailing blanks; a code with a lower-case letter beyond ASCII, such as ñ or
-- á, in upper case), so NOCASE compares them as the suite's server does; a CHECK on each refuses
-- any other form, whoever writes. The program writes every key and code value, and every value it
-- compares with one, in that form. SQLite cannot change a column's collation, so every table is
-- built again; the views go first and come back at the end.

DROP VIEW STK_SERIES_Y_LOTES;
DROP VIEW STK_SALDOS_UNIDADES;
DROP VIEW VT_V_MV_INSUMOS_APLICACION;
DROP VIEW V_RemitosPendientes;
DROP VIEW C_RemitosPendientes;
DROP VIEW V_OT_Pendientes;
DROP VIEW V_PR_PENDIENTES;
