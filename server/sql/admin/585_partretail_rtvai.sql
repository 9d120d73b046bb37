-- The tax office's register of VAT on collection, one copy for every firm of the server. The client downloads
-- and unpacks the archives this package names and uploads their history through the session table
-- tmp_rtvai_istoric; one synchronisation runs at a time across users and firms.
SET search_path TO qlvadmin;

CREATE SEQUENCE IF NOT EXISTS seq_rtvai_istoric;
CREATE TABLE IF NOT EXISTS rtvai_istoric (
  id numeric PRIMARY KEY DEFAULT nextval('qlvadmin.seq_rtvai_istoric'),
  cod_fiscal numeric NOT NULL,
  data_inceput date,
  data_sfarsit date,
  data_anulare date,
  data_publicare date,
  data_prelucrare date,
  tip_operatie varchar(1),
  tvalaincasare numeric DEFAULT 0,
  arhiva varchar(100)
);
CREATE INDEX IF NOT EXISTS rtvai_istoric_cod ON rtvai_istoric (cod_fiscal);

-- The archives of the register in the order they are loaded; incarcata 1 once loaded whole.
CREATE TABLE IF NOT EXISTS rtvai_arhive (
  nume varchar(100) PRIMARY KEY,
  ordine numeric NOT NULL DEFAULT 0,
  incarcata numeric NOT NULL DEFAULT 0
);
-- One row: who synchronises now (null: nobody), from which session, and the archive being loaded.
CREATE TABLE IF NOT EXISTS rtvai_sincro (
  id numeric PRIMARY KEY DEFAULT 1 CHECK (id = 1),
  coduser numeric,
  sesiune integer,
  arhiva varchar(100),
  inceput timestamp
);
INSERT INTO rtvai_sincro (id) VALUES (1) ON CONFLICT DO NOTHING;

CREATE FUNCTION qlv_rtvai_data(p text) RETURNS date LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  p := trim(COALESCE(p, ''));
  IF p = '' THEN RETURN NULL; END IF;
  IF p ~ '^\d{4}-\d{2}-\d{2}' THEN RETURN to_date(substr(p, 1, 10), 'YYYY-MM-DD'); END IF;
  IF p ~ '^\d{2}\.\d{2}\.\d{4}' THEN RETURN to_date(substr(p, 1, 10), 'DD.MM.YYYY'); END IF;
  IF p ~ '^\d{8}$' THEN RETURN to_date(p, 'YYYYMMDD'); END IF;
  RAISE EXCEPTION 'Data invalida in registrul RTVAI: "%"', p;
END $$;

CREATE FUNCTION qlv_rtvai_tmp() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  CREATE TEMP TABLE IF NOT EXISTS tmp_rtvai_istoric (
    cod_fiscal varchar(30), data_inceput varchar(30), data_sfarsit varchar(30), data_anulare varchar(30),
    data_publicare varchar(30), data_prelucrare varchar(30), tip_operatie varchar(10), tvalaincasare numeric
  ) ON COMMIT PRESERVE ROWS;
END $$;

-- 1: this user synchronises now; 2: another user's synchronisation runs; 0: nothing to do.
CREATE FUNCTION pkg_rtavi_start_sincro(quelvar_result INOUT numeric, puser INOUT numeric, pfull INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  s rtvai_sincro%ROWTYPE;
BEGIN
  SELECT * INTO s FROM rtvai_sincro WHERE id = 1 FOR UPDATE;
  -- a synchronisation whose session ended is over
  IF s.coduser IS NOT NULL AND s.sesiune <> pg_backend_pid()
     AND EXISTS (SELECT 1 FROM pg_stat_activity WHERE pid = s.sesiune) THEN
    quelvar_result := 2;
    RETURN;
  END IF;
  IF COALESCE(pfull, 0) = 1 THEN
    UPDATE rtvai_arhive SET incarcata = 0;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM rtvai_arhive WHERE incarcata = 0) THEN
    quelvar_result := 0;
    RETURN;
  END IF;
  UPDATE rtvai_sincro SET coduser = puser, sesiune = pg_backend_pid(), arhiva = NULL, inceput = now() WHERE id = 1;
  PERFORM qlv_rtvai_tmp();
  quelvar_result := 1;
END $$;

-- The next archive to fetch; the one handed out before was loaded whole. Empty when none is left.
CREATE FUNCTION pkg_rtavi_next_sincro(quelvar_result INOUT varchar, puser INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  s rtvai_sincro%ROWTYPE;
BEGIN
  SELECT * INTO s FROM rtvai_sincro WHERE id = 1 FOR UPDATE;
  IF s.coduser IS DISTINCT FROM puser OR s.sesiune <> pg_backend_pid() THEN
    quelvar_result := '';
    RETURN;
  END IF;
  IF s.arhiva IS NOT NULL THEN
    UPDATE rtvai_arhive SET incarcata = 1 WHERE nume = s.arhiva;
  END IF;
  SELECT nume INTO quelvar_result FROM rtvai_arhive WHERE incarcata = 0 ORDER BY ordine, nume LIMIT 1;
  UPDATE rtvai_sincro SET arhiva = quelvar_result WHERE id = 1;
  -- rows of an earlier, interrupted load of the same archive go first
  IF quelvar_result IS NOT NULL THEN
    DELETE FROM rtvai_istoric WHERE arhiva = quelvar_result;
  END IF;
  quelvar_result := COALESCE(quelvar_result, '');
END $$;

CREATE FUNCTION pkg_rtavi_goleste_rtvai() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM rtvai_sincro WHERE id = 1 AND sesiune = pg_backend_pid()) THEN
    RAISE EXCEPTION 'Registrul RTVAI se goleste doar in sincronizarea proprie';
  END IF;
  DELETE FROM rtvai_istoric;
END $$;

CREATE FUNCTION pkg_rtavi_load_tmp() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  a varchar;
BEGIN
  SELECT arhiva INTO a FROM rtvai_sincro WHERE id = 1 AND sesiune = pg_backend_pid();
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Nu exista o sincronizare RTVAI in aceasta sesiune';
  END IF;
  INSERT INTO rtvai_istoric (cod_fiscal, data_inceput, data_sfarsit, data_anulare, data_publicare, data_prelucrare,
                             tip_operatie, tvalaincasare, arhiva)
  SELECT trim(t.cod_fiscal)::numeric, qlv_rtvai_data(t.data_inceput), qlv_rtvai_data(t.data_sfarsit),
         qlv_rtvai_data(t.data_anulare), qlv_rtvai_data(t.data_publicare), qlv_rtvai_data(t.data_prelucrare),
         upper(substr(trim(t.tip_operatie), 1, 1)), t.tvalaincasare, a
    FROM pg_temp.tmp_rtvai_istoric t;
  DELETE FROM pg_temp.tmp_rtvai_istoric;
END $$;

CREATE FUNCTION pkg_rtavi_stop_sincro(puser INOUT numeric) LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  UPDATE rtvai_sincro SET coduser = NULL, sesiune = NULL, arhiva = NULL, inceput = NULL
   WHERE id = 1 AND coduser IS NOT DISTINCT FROM puser AND sesiune = pg_backend_pid();
END $$;
