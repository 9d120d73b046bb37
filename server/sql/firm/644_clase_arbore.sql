-- What the class-tree packages share (statistical and web article classes, product and intervention classes): a
-- tree table <t> keyed <cheie> with parent, level and subclass count, its working table tmp_<t>, its browse view v_<t>
-- and its sequence seq_<t>. One class is loaded, written back with the parents' subclass counts kept by the server,
-- and deleted only without subclasses.

-- The subclass counts of the classes pcoduri.
CREATE OR REPLACE FUNCTION qlv_clasa_numara(ptabela text, pcheie text, pcoduri numeric[]) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  EXECUTE format('UPDATE %1$I c SET nranalitice = (SELECT count(*) FROM %1$I x WHERE x.codparinte = c.%2$I '
                 'AND x.%2$I <> c.%2$I) WHERE c.%2$I = ANY ($1)', ptabela, pcheie) USING pcoduri;
END $$;

-- Class pcod from the browse view into the working table.
CREATE OR REPLACE FUNCTION qlv_clasa_incarca(ptabela text, pcheie text, pcod numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  lst text := (SELECT string_agg(format('%I', x), ', ')
                 FROM unnest(qlv_coloane_comune('v_' || ptabela, 'tmp_' || ptabela, ARRAY[]::text[])) x);
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', 'tmp_' || ptabela);
  EXECUTE format('INSERT INTO pg_temp.%I (%s) SELECT %s FROM %I WHERE %I = $1', 'tmp_' || ptabela, lst, lst,
                 'v_' || ptabela, pcheie) USING pcod;
END $$;

-- A new class of the first level in the working table.
CREATE OR REPLACE FUNCTION qlv_clasa_noua(ptabela text, pcheie text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', 'tmp_' || ptabela);
  EXECUTE format('INSERT INTO pg_temp.%I (%I, codparinte, nranalitice, nivel) VALUES (0, 0, 0, 1)', 'tmp_' || ptabela,
                 pcheie);
END $$;

CREATE OR REPLACE FUNCTION qlv_clasa_blocheaza(ptabela text, pcheie text, pcod numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  EXECUTE format('SELECT 1 FROM %I WHERE %I = $1 FOR UPDATE NOWAIT', ptabela, pcheie) USING pcod;
END $$;

-- The working table's one class written back (a new key from the sequence for a new class); answers its key.
CREATE OR REPLACE FUNCTION qlv_clasa_scrie(ptabela text, pcheie text, pnew numeric) RETURNS numeric
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  tmp text := 'tmp_' || ptabela;
  n integer;
  vechi numeric;
  id numeric;
  parinte numeric;
  exista boolean;
BEGIN
  EXECUTE format('SELECT count(*), max(%I), max(codparinte) FROM pg_temp.%I', pcheie, tmp) INTO n, vechi, parinte;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Clasa nu este incarcata (%s randuri in %s)', n, upper(tmp)));
  END IF;
  IF COALESCE(parinte, 0) <> 0 THEN
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I WHERE %I = $1)', ptabela, pcheie) INTO exista USING parinte;
    IF NOT exista THEN
      PERFORM qlv_eroare('Clasa parinte nu exista');
    END IF;
  END IF;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_' || ptabela) ELSE vechi END;
  IF id = parinte THEN
    PERFORM qlv_eroare('O clasa nu poate fi propriul parinte');
  END IF;
  PERFORM qlv_scrie_master(ptabela, tmp, pcheie, id);
  PERFORM qlv_clasa_numara(ptabela, pcheie, ARRAY[id, COALESCE(parinte, 0)]);
  RETURN id;
END $$;

-- Class pcod deleted, refused while it has subclasses; its parent's count follows.
CREATE OR REPLACE FUNCTION qlv_clasa_sterge(ptabela text, pcheie text, pcod numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  p numeric;
  subclase boolean;
BEGIN
  EXECUTE format('SELECT codparinte FROM %I WHERE %I = $1', ptabela, pcheie) INTO p USING pcod;
  EXECUTE format('SELECT EXISTS (SELECT 1 FROM %1$I WHERE codparinte = $1 AND %2$I <> $1)', ptabela, pcheie)
    INTO subclase USING pcod;
  IF subclase THEN
    PERFORM qlv_eroare('Nu poti sterge o clasa care are subclase !');
  END IF;
  EXECUTE format('DELETE FROM %I WHERE %I = $1', ptabela, pcheie) USING pcod;
  PERFORM qlv_clasa_numara(ptabela, pcheie, ARRAY[p]);
END $$;
