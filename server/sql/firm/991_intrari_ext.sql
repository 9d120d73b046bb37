-- The user's extension rows of input documents: one header row and one row per line, in the extension tables of
-- the document's kind (the tables the structure check made). Their working tables take the fields the firm
-- configured; the package reads and writes them with the document. A document has rows only in its kind's tables,
-- so every table is read and written for every document.
INSERT INTO qlv_temp_def (nume, baza, coloane)
SELECT 'tmp_' || t, NULL, 'cod' || t || ' numeric, ' || k || ' numeric'
  FROM (VALUES ('intrarif', 'codintr'), ('intrariae', 'codintr'), ('intraricf', 'codintr'), ('intrarip', 'codintr'),
               ('intrpf', 'codintr'), ('intrsub', 'codintr'), ('intrast', 'codintr'), ('intrarifa', 'codintr'),
               ('intrfast', 'codintr'), ('intrarif1', 'codintr1'), ('intrariae1', 'codintr1'),
               ('intraricf1', 'codintr1'), ('intrarip1', 'codintr1'), ('intr1pf', 'codintr1'),
               ('intr1sub', 'codintr1'), ('intr1ast', 'codintr1'), ('intrarifa1', 'codintr1'),
               ('intr1fast', 'codintr1')) AS x (t, k)
ON CONFLICT (nume) DO NOTHING;

CREATE FUNCTION pkg_intrari_tabele_extensie(plinii boolean) RETURNS text[] LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN plinii
              THEN ARRAY['intrarif1', 'intrariae1', 'intraricf1', 'intrarip1', 'intr1pf', 'intr1sub', 'intr1ast',
                         'intrarifa1', 'intr1fast']
              ELSE ARRAY['intrarif', 'intrariae', 'intraricf', 'intrarip', 'intrpf', 'intrsub', 'intrast',
                         'intrarifa', 'intrfast'] END
$$;

-- The module asks for its extension working tables before its tables open.
CREATE FUNCTION pkg_intrari_tmp_ext() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY pkg_intrari_tabele_extensie(false) || pkg_intrari_tabele_extensie(true) LOOP
    CALL create_qlv_temp('tmp_' || t);
    PERFORM pkg_iesiri_completeaza_tmp_extensie(t);
  END LOOP;
END $$;

ALTER FUNCTION pkg_intrari_empty_intrari_temptables() RENAME TO pkg_intrari_empty_intrari_temptables_ext;
CREATE FUNCTION pkg_intrari_empty_intrari_temptables() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  t text;
BEGIN
  PERFORM pkg_intrari_empty_intrari_temptables_ext();
  FOREACH t IN ARRAY pkg_intrari_tabele_extensie(false) || pkg_intrari_tabele_extensie(true) LOOP
    CALL create_qlv_temp('tmp_' || t);
    PERFORM pkg_iesiri_completeaza_tmp_extensie(t);
    PERFORM qlv_executa_pastrat(format('DELETE FROM pg_temp.%I', 'tmp_' || t), NULL);
  END LOOP;
END $$;

ALTER FUNCTION pkg_intrari_sp_gotorecord(numeric) RENAME TO pkg_intrari_sp_gotorecord_ext;
CREATE FUNCTION pkg_intrari_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  t text;
  c text;
BEGIN
  PERFORM pkg_intrari_sp_gotorecord_ext(pcod);
  FOREACH t IN ARRAY pkg_intrari_tabele_extensie(false) LOOP
    IF to_regclass(format('%I', t)) IS NOT NULL AND to_regclass(format('pg_temp.%I', 'tmp_' || t)) IS NOT NULL THEN
      c := pkg_intrari_coloane_comune('tmp_' || t, t);
      PERFORM qlv_executa_pastrat(format('INSERT INTO pg_temp.%I (%s) SELECT %s FROM %I WHERE codintr = $1',
                                         'tmp_' || t, c, c, t), pcod);
    END IF;
  END LOOP;
  FOREACH t IN ARRAY pkg_intrari_tabele_extensie(true) LOOP
    IF to_regclass(format('%I', t)) IS NOT NULL AND to_regclass(format('pg_temp.%I', 'tmp_' || t)) IS NOT NULL THEN
      c := pkg_intrari_coloane_comune('tmp_' || t, t);
      PERFORM qlv_executa_pastrat(format('INSERT INTO pg_temp.%I (%s) SELECT %s FROM %I WHERE codintr1 IN '
                                         '(SELECT codintr1 FROM intrari1 WHERE codintr = $1)', 'tmp_' || t, c, c, t),
                                  pcod);
    END IF;
  END LOOP;
END $$;

ALTER FUNCTION pkg_intrari_sp_postrecords(numeric, numeric) RENAME TO pkg_intrari_sp_postrecords_ext;
CREATE FUNCTION pkg_intrari_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  t text;
  c text;
  vechi numeric[];
  indecsi numeric[];
BEGIN
  -- the lines' temporary codes, by their local index, for the rows that point at them
  SELECT array_agg(codintr1 ORDER BY indexlocal), array_agg(indexlocal ORDER BY indexlocal) INTO vechi, indecsi
    FROM pg_temp.tmp_intrari1;
  SELECT r.pnew, r.precid INTO pnew, precid FROM pkg_intrari_sp_postrecords_ext(pnew, precid) r;
  FOREACH t IN ARRAY pkg_intrari_tabele_extensie(false) LOOP
    IF to_regclass(format('%I', t)) IS NOT NULL AND to_regclass(format('pg_temp.%I', 'tmp_' || t)) IS NOT NULL THEN
      PERFORM qlv_extensie_scrie(t, 'codintr', precid, 'seq_' || t || '_' || pkg_cfgtables_cheie(t));
    END IF;
  END LOOP;
  FOREACH t IN ARRAY pkg_intrari_tabele_extensie(true) LOOP
    IF to_regclass(format('%I', t)) IS NULL OR to_regclass(format('pg_temp.%I', 'tmp_' || t)) IS NULL THEN
      CONTINUE;
    END IF;
    EXECUTE format('UPDATE pg_temp.%I x SET codintr1 = l.codintr1 FROM pg_temp.tmp_intrari1 l, unnest($1, $2) AS '
                   'v(vechi, indexlocal) WHERE v.vechi = x.codintr1 AND l.indexlocal = v.indexlocal AND v.vechi <> '
                   'l.codintr1', 'tmp_' || t) USING vechi, indecsi;
    -- rows of lines that are gone go with them
    EXECUTE format('DELETE FROM pg_temp.%I WHERE codintr1 NOT IN (SELECT codintr1 FROM pg_temp.tmp_intrari1)',
                   'tmp_' || t);
    EXECUTE format('UPDATE pg_temp.%I SET %I = nextval(%L) WHERE COALESCE(%I, 0) <= 0', 'tmp_' || t,
                   pkg_cfgtables_cheie(t), 'seq_' || t || '_' || pkg_cfgtables_cheie(t), pkg_cfgtables_cheie(t));
    PERFORM qlv_executa_pastrat(format('DELETE FROM %I WHERE codintr1 IN (SELECT codintr1 FROM intrari1 '
                                       'WHERE codintr = $1)', t), precid);
    c := pkg_intrari_coloane_comune('tmp_' || t, t);
    PERFORM qlv_executa_pastrat(format('INSERT INTO %I (%s) SELECT %s FROM pg_temp.%I', t, c, c, 'tmp_' || t), NULL);
  END LOOP;
END $$;

ALTER FUNCTION pkg_intrari_sp_deleterecord(numeric) RENAME TO pkg_intrari_sp_deleterecord_ext;
CREATE FUNCTION pkg_intrari_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY pkg_intrari_tabele_extensie(true) LOOP
    IF to_regclass(format('%I', t)) IS NOT NULL THEN
      EXECUTE format('DELETE FROM %I WHERE codintr1 IN (SELECT codintr1 FROM intrari1 WHERE codintr = $1)', t)
        USING pcod;
    END IF;
  END LOOP;
  FOREACH t IN ARRAY pkg_intrari_tabele_extensie(false) LOOP
    PERFORM qlv_extensie_sterge(t, 'codintr', pcod);
  END LOOP;
  PERFORM pkg_intrari_sp_deleterecord_ext(pcod);
END $$;
