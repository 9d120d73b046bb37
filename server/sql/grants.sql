-- Every table and sequence of the firm schemas is open to the suite's accounts (the group role).
SELECT format('GRANT USAGE ON SCHEMA %I TO qlv_users', s),
       format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO qlv_users', s),
       format('GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %I TO qlv_users', s)
  FROM unnest(string_to_array(:'firms', ' ') || ARRAY['qlvadmin']) AS s \gexec
-- The key of the mail passwords stays with the server's own routines.
REVOKE ALL ON qlvadmin.qlv_cheie FROM qlv_users;
