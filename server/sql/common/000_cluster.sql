-- Cluster level: the group of the suite's users, allowed to set the message locale of their session.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'qlv_users') THEN
    CREATE ROLE qlv_users NOLOGIN;
  END IF;
END $$;
GRANT SET ON PARAMETER lc_messages TO qlv_users;
