-- The demo rows carry their own numbers: each identity continues after the highest one.
DO $$
DECLARE c record;
BEGIN
  FOR c IN SELECT table_name, column_name FROM information_schema.columns
           WHERE table_schema = current_schema() AND is_identity = 'YES' LOOP
    EXECUTE format('SELECT setval(pg_get_serial_sequence(%L, %L), COALESCE(MAX(%I), 0) + 1, false) FROM %I',
                   c.table_name, c.column_name, c.column_name, c.table_name);
  END LOOP;
END $$;
