-- The operators' role: what the program does at a workstation and nothing more. The logins of
-- the workstations are made members of it; the owner of the database keeps everything else.
-- No DDL (the schema "public" gives no CREATE in PostgreSQL 15), no TRUNCATE, no DELETE; UPDATE
-- only on the columns the program changes (an order's key and lot never change). Made by the
-- owner, who needs CREATEROLE only when the role does not exist yet.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'opharina_operador') THEN
    BEGIN
      CREATE ROLE opharina_operador NOLOGIN;
    EXCEPTION WHEN duplicate_object OR unique_violation THEN
      NULL; -- another database of the server made it at the same moment
    END;
  END IF;
  EXECUTE format('REVOKE ALL ON DATABASE %I FROM PUBLIC', current_database());
  EXECUTE format('GRANT CONNECT ON DATABASE %I TO opharina_operador', current_database());
  GRANT USAGE ON SCHEMA public TO opharina_operador;
  GRANT SELECT ON ALL TABLES IN SCHEMA public TO opharina_operador;
  -- Orders: new ones, and changes to the header, the destinations and the annulment.
  GRANT INSERT ON V_MV_OPHarina TO opharina_operador;
  GRANT UPDATE (FechaEmision, DiaMolienda, TipoDeHarina, Cantidad, DiaMezcla, TipoTrigo, CantidadTrigo,
                Silo1, Silo2, Silo3, Silo4, CantidadSilo1, CantidadSilo2, CantidadSilo3, CantidadSilo4,
                Observaciones, CliDestino1, CantidadDestino1, CliDestino2, CantidadDestino2,
                CliDestino3, CantidadDestino3, CliDestino4, CantidadDestino4, anulado)
    ON V_MV_OPHarina TO opharina_operador;
  -- Document services: stock movements, the audit trail and the document numbering.
  GRANT INSERT ON V_MV_STOCK, V_MV_CPTEACCIONES TO opharina_operador;
  GRANT UPDATE (A_ULTIMO_NRO, B_ULTIMO_NRO, C_ULTIMO_NRO, E_ULTIMO_NRO, M_ULTIMO_NRO, R_ULTIMO_NRO,
                X_ULTIMO_NRO, fechahora_modificacion)
    ON V_TA_CPTE TO opharina_operador;
  GRANT UPDATE (A_ULTIMO_NRO, B_ULTIMO_NRO, C_ULTIMO_NRO, E_ULTIMO_NRO, M_ULTIMO_NRO, X_ULTIMO_NRO,
                fechahora_modificacion)
    ON TA_Comprobantes TO opharina_operador;
END $$;
