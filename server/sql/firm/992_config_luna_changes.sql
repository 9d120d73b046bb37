-- Every statement that writes what the session's copies of the working month's configuration are made of counts on
-- qlv_config_luna_schimbari (451_articles_row_sources.sql), so that each session makes its copies again on its
-- next call. The writer holds the shared lock until it ends: a session making its copies meanwhile, which cannot
-- see what the writer has not committed yet, does not take them for current.
CREATE OR REPLACE FUNCTION qlv_config_luna_schimbata() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pg_advisory_xact_lock_shared(hashtext('config_luna'), hashtext(current_schema()));
  PERFORM nextval('qlv_config_luna_schimbari');
  RETURN NULL;
END $$;

DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['nart', 'nart1', 'nartobj', 'nartobj1', 'ioart1', 'ntva', 'ntva1', 'ntaxe', 'ntaxe1',
                           'pretm', 'iopart1', 'iofilial1', 'iobank1', 'iopers1'] LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS qlv_config_luna ON %I', t);
    EXECUTE format('CREATE TRIGGER qlv_config_luna AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON %I '
                   'FOR EACH STATEMENT EXECUTE FUNCTION qlv_config_luna_schimbata()', t);
  END LOOP;
END $$;
