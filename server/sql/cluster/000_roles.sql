-- Cluster level: the suite's roles. Roles outlive databases, so every statement here is idempotent.
-- psql variables: app_password (the application account), user_password (empty: each demo user's own name).

DO $$
DECLARE
  r text;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'qlv_users') THEN
    CREATE ROLE qlv_users NOLOGIN;
  END IF;
  FOREACH r IN ARRAY ARRAY['qlvapp', 'admin', 'ana', 'blocat', 'inactiv', 'expirat'] LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r) THEN
      EXECUTE format('CREATE ROLE %I LOGIN IN ROLE qlv_users', r);
    END IF;
  END LOOP;
END $$;

-- Every connection of the suite sets the Romanian message locale on open.
GRANT SET ON PARAMETER lc_messages TO qlv_users;

SELECT format('ALTER ROLE qlvapp LOGIN PASSWORD %L', :'app_password') \gexec
SELECT format('ALTER ROLE %I %s PASSWORD %L', u, CASE WHEN u = 'blocat' THEN 'NOLOGIN' ELSE 'LOGIN' END,
              COALESCE(NULLIF(:'user_password', ''), u))
  FROM unnest(ARRAY['admin', 'ana', 'blocat', 'inactiv', 'expirat']) AS u \gexec

-- The log-on checks, under the application account, whether a user is connected from another workstation:
-- it must see every session's user and workstation.
GRANT pg_read_all_stats TO qlvapp;
