-- The journal working tables of the posting engines (the client reads and writes them by column position), the
-- rebuild's packet tables with the same columns, the permanent journal's columns, and the journal routines the
-- posting engines call.

INSERT INTO qlv_temp_def (nume, baza, coloane)
SELECT n.nume, NULL, t0.coloane FROM (VALUES
  ('tmp_jurnal1', 'j1'), ('tmp_jurnal1_man', 'j1'), ('tmp_jurnal', 'j'), ('tmp_jurnal_man', 'j'),
  ('tmp_rulaj', 'r'), ('tmp_rulaj_man', 'r')) AS n(nume, fel)
JOIN (VALUES
  ('j1', 'codjurnal1 numeric, coddoc numeric, tipdoc numeric, indexlocal numeric, codbazad numeric, '
         'tipbazad numeric, icontbazad numeric, coddescrd numeric, icontd numeric, tipcontd numeric, '
         'analiticcontd varchar(10), codbazac numeric, tipbazac numeric, icontbazac numeric, coddescrc numeric, '
         'icontc numeric, tipcontc numeric, analiticcontc varchar(10), gest numeric, valoare numeric(21,6), '
         'valoarev numeric(21,6), obs varchar(200), an numeric, luna numeric, dirty numeric, subunitatea numeric, '
         'datadoc date, document varchar(100), codcentru numeric, valoaregrup numeric(21,6), codanalizanod numeric, '
         'valoare_ifrs numeric(21,6), valoarev_ifrs numeric(21,6)'),
  ('j', 'codjurnal numeric, coddoc numeric, tipdoc numeric, indexlocal numeric, contd numeric, contc numeric, '
        'gest numeric, valoare numeric(17,2), valoarev numeric(17,2), obs varchar(200), an numeric, luna numeric, '
        'subunitatea numeric, datadoc date, document varchar(100), codcentru numeric, valoaregrup numeric(17,2), '
        'codanalizanod numeric, valoare_ifrs numeric(17,2), valoarev_ifrs numeric(17,2)'),
  ('r', 'cont numeric, dc varchar(1), valoare numeric(17,2), valoarev numeric(17,2), subunitatea numeric, '
        'valoare_ifrs numeric(17,2), valoarev_ifrs numeric(17,2)')) AS t0(fel, coloane) ON t0.fel = n.fel
ON CONFLICT (nume) DO UPDATE SET coloane = EXCLUDED.coloane, baza = NULL;

-- The permanent journal keeps every column of the working tables.
ALTER TABLE jurnal ADD COLUMN IF NOT EXISTS codjurnal numeric, ADD COLUMN IF NOT EXISTS indexlocal numeric,
  ADD COLUMN IF NOT EXISTS gest numeric, ADD COLUMN IF NOT EXISTS valoarev numeric(17,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codcentru numeric, ADD COLUMN IF NOT EXISTS valoaregrup numeric(17,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codanalizanod numeric, ADD COLUMN IF NOT EXISTS valoare_ifrs numeric(17,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valoarev_ifrs numeric(17,2) DEFAULT 0;
ALTER TABLE jurnal1 ADD COLUMN IF NOT EXISTS codjurnal1 numeric, ADD COLUMN IF NOT EXISTS indexlocal numeric,
  ADD COLUMN IF NOT EXISTS icontbazad numeric, ADD COLUMN IF NOT EXISTS analiticcontd varchar(10),
  ADD COLUMN IF NOT EXISTS icontbazac numeric, ADD COLUMN IF NOT EXISTS analiticcontc varchar(10),
  ADD COLUMN IF NOT EXISTS gest numeric, ADD COLUMN IF NOT EXISTS valoare numeric(21,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valoarev numeric(21,6) DEFAULT 0, ADD COLUMN IF NOT EXISTS dirty numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codcentru numeric, ADD COLUMN IF NOT EXISTS valoaregrup numeric(21,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codanalizanod numeric, ADD COLUMN IF NOT EXISTS valoare_ifrs numeric(21,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valoarev_ifrs numeric(21,6) DEFAULT 0;

CREATE SEQUENCE IF NOT EXISTS seq_jurnal;
CREATE SEQUENCE IF NOT EXISTS seq_jurnal1;

-- One code per account pair, management unit and cost centre.
CREATE TABLE IF NOT EXISTS jurnal_nest (
  codnest numeric PRIMARY KEY, contd numeric NOT NULL, contc numeric NOT NULL, gest numeric NOT NULL,
  codcentru numeric NOT NULL, UNIQUE (contd, contc, gest, codcentru)
);
CREATE SEQUENCE IF NOT EXISTS seq_jurnal_nest;

CREATE OR REPLACE FUNCTION pkg_jurnal_getcodnestjurnal(quelvar_result INOUT numeric, pd INOUT numeric,
  pc INOUT numeric, pg INOUT numeric, pcc INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF COALESCE(pd, 0) = 0 OR COALESCE(pc, 0) = 0 OR COALESCE(pg, 0) = 0 OR COALESCE(pcc, 0) = 0 THEN
    quelvar_result := 0;
    RETURN;
  END IF;
  INSERT INTO jurnal_nest (codnest, contd, contc, gest, codcentru)
  VALUES (nextval('seq_jurnal_nest'), pd, pc, pg, pcc) ON CONFLICT (contd, contc, gest, codcentru) DO NOTHING;
  SELECT codnest INTO quelvar_result FROM jurnal_nest
   WHERE contd = pd AND contc = pc AND gest = pg AND codcentru = pcc;
END $$;

-- The partner configurations' accounts of the working month by index (the posting engines read them by position):
-- 17 invoices to receive, 18 invoices to issue.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_iopart_cfgluna', NULL, 'codiopart numeric, contclient numeric, contfurnizor numeric, contavans numeric, '
   'cont4 numeric, cont5 numeric, cont6 numeric, cont7 numeric, cont8 numeric, cont9 numeric, cont10 numeric, '
   'cont11 numeric, cont12 numeric, cont13 numeric, cont14 numeric, cont15 numeric, cont16 numeric, '
   'contfactprimit numeric, contfactintocmit numeric')
ON CONFLICT (nume) DO UPDATE SET coloane = EXCLUDED.coloane, baza = NULL;

-- ---- the month's journal rebuild ----

-- Accounts replaced by others from a year on (the rebuild warns about journals that still use them).
CREATE TABLE IF NOT EXISTS ncontechiv (
  codncontechiv numeric PRIMARY KEY, an numeric NOT NULL, contvechi numeric NOT NULL, contnou numeric
);

-- The documents of the month a rebuild of the dirty documents takes.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_docs_refacere', NULL, 'coddoc numeric, tipdoc numeric')
ON CONFLICT (nume) DO UPDATE SET coloane = EXCLUDED.coloane, baza = NULL;

-- 0: every document of the working month; 1: only those marked for rebuild.
CREATE OR REPLACE FUNCTION pkg_service_set_tip_refacere_jurnal(ptip numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_set_pkg('PKG_SERVICE.TIP_REFACERE', COALESCE(ptip, 0)::text)
$$;

CREATE OR REPLACE FUNCTION pkg_service_make_manevra_dirty_docs() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_docs_refacere');
  DELETE FROM pg_temp.tmp_docs_refacere;
  INSERT INTO pg_temp.tmp_docs_refacere (coddoc, tipdoc) SELECT coddoc, tipdoc FROM jurnal_dirty;
END $$;

-- The month's turnovers are rebuilt from the journal by REMAKE_RULAJE_LUNA_FROMJURNAL; nothing is kept apart.
CREATE OR REPLACE FUNCTION pkg_service_clear_rulaje_for_jurnal() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_rulaj');
  DELETE FROM pg_temp.tmp_rulaj;
END $$;

CREATE OR REPLACE FUNCTION pkg_service_get_documente_for_jurnal() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF COALESCE(qlv_get_pkg('PKG_SERVICE.TIP_REFACERE'), '0') <> '0' THEN
    PERFORM pkg_service_make_manevra_dirty_docs();
  END IF;
END $$;

-- The rebuilt journal replaces the month's journal of the documents it covers (the whole month for a rebuild of
-- every document); a document rebuilt without a dirty marker is no longer marked.
CREATE OR REPLACE FUNCTION pkg_jurnal_update_jurn_from_tmp() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m numeric := qlv_luna_lucru_cod();
  toate boolean := COALESCE(qlv_get_pkg('PKG_SERVICE.TIP_REFACERE'), '0') = '0';
  n varchar;
BEGIN
  FOREACH n IN ARRAY ARRAY['tmp_jurnal', 'tmp_jurnal1', 'tmp_docs_refacere'] LOOP
    CALL create_qlv_temp(n);
  END LOOP;
  IF toate THEN
    DELETE FROM jurnal WHERE an * 12 + luna = m;
    DELETE FROM jurnal1 WHERE an * 12 + luna = m;
  ELSE
    DELETE FROM jurnal j WHERE j.an * 12 + j.luna = m AND EXISTS (SELECT 1 FROM pg_temp.tmp_docs_refacere d
      WHERE d.coddoc = j.coddoc AND d.tipdoc = j.tipdoc);
    DELETE FROM jurnal1 j WHERE j.an * 12 + j.luna = m AND EXISTS (SELECT 1 FROM pg_temp.tmp_docs_refacere d
      WHERE d.coddoc = j.coddoc AND d.tipdoc = j.tipdoc);
  END IF;
  INSERT INTO jurnal (codjurnal, coddoc, tipdoc, indexlocal, contd, contc, gest, valoare, valoarev, obs, an, luna,
                      subunitatea, datadoc, document, codcentru, valoaregrup, codanalizanod, valoare_ifrs,
                      valoarev_ifrs)
  SELECT nextval('seq_jurnal'), coddoc, tipdoc, indexlocal, contd, contc, gest, valoare, valoarev, obs, an, luna,
         subunitatea, datadoc, document, codcentru, valoaregrup, codanalizanod, valoare_ifrs, valoarev_ifrs
    FROM pg_temp.tmp_jurnal ORDER BY codjurnal DESC;
  INSERT INTO jurnal1 (codjurnal1, coddoc, tipdoc, indexlocal, codbazad, tipbazad, icontbazad, coddescrd, icontd,
                       tipcontd, analiticcontd, codbazac, tipbazac, icontbazac, coddescrc, icontc, tipcontc,
                       analiticcontc, gest, valoare, valoarev, obs, an, luna, dirty, subunitatea, datadoc, document,
                       codcentru, valoaregrup, codanalizanod, valoare_ifrs, valoarev_ifrs)
  SELECT nextval('seq_jurnal1'), coddoc, tipdoc, indexlocal, codbazad, tipbazad, icontbazad, coddescrd, icontd,
         tipcontd, analiticcontd, codbazac, tipbazac, icontbazac, coddescrc, icontc, tipcontc, analiticcontc, gest,
         valoare, valoarev, obs, an, luna, dirty, subunitatea, datadoc, document, codcentru, valoaregrup,
         codanalizanod, valoare_ifrs, valoarev_ifrs
    FROM pg_temp.tmp_jurnal1 ORDER BY codjurnal1 DESC;
  DELETE FROM jurnal_dirty d WHERE EXISTS (SELECT 1 FROM pg_temp.tmp_jurnal1 t WHERE t.coddoc = d.coddoc
      AND t.tipdoc = d.tipdoc)
    AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_jurnal1 t WHERE t.coddoc = d.coddoc AND t.tipdoc = d.tipdoc
      AND COALESCE(t.dirty, 0) = 1);
END $$;

-- The unfinished production of the previous month is carried in by the production family; nothing to take here.
CREATE OR REPLACE FUNCTION pkg_jurnal_preiaprodnetermlunaprec() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$ BEGIN NULL; END $$;

-- The automatic VAT closing of the month belongs to the account closings; nothing to post here yet.
CREATE OR REPLACE FUNCTION pkg_inchideri_make_jurnalstingeretva() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$ BEGIN NULL; END $$;
