-- The journal rebuild of stock documents (inputs, outputs, internal movements): the documents of the working month
-- a rebuild takes, counted and numbered in date order, and the packets of them with every row that belongs to them
-- in the kind's working tables, which the client reads by position and filters per document.

-- Output discounts by account and monetary discounts by VAT rate of an output document.
CREATE TABLE IF NOT EXISTS iesdisc (
  codiesdisc numeric PRIMARY KEY,
  codies numeric NOT NULL CONSTRAINT fk_iesdisc_iesiri REFERENCES iesiri ON UPDATE CASCADE ON DELETE CASCADE,
  codcont numeric, proctva numeric, valoare numeric(15,2) DEFAULT 0, tva numeric(15,2) DEFAULT 0
);
CREATE TABLE IF NOT EXISTS discmonetar (
  coddiscmonetar numeric PRIMARY KEY,
  codies numeric NOT NULL CONSTRAINT fk_discmonetar_iesiri REFERENCES iesiri ON UPDATE CASCADE ON DELETE CASCADE,
  proctva numeric, valoare numeric(15,2) DEFAULT 0, tva numeric(15,2) DEFAULT 0
);
ALTER TABLE dvi1 ADD COLUMN IF NOT EXISTS indexlocal numeric;

-- The output header: code first, document type second, partner tenth; the other columns of IESIRI after them.
DO $$
DECLARE
  cols text[];
BEGIN
  SELECT array_agg(format('%I %s', a.attname, format_type(a.atttypid, a.atttypmod)) ORDER BY a.attnum) INTO cols
    FROM pg_attribute a
   WHERE a.attrelid = to_regclass(current_schema() || '.iesiri') AND a.attnum > 0 AND NOT a.attisdropped
     AND a.attname NOT IN ('codies', 'tipdoc', 'partener');
  cols := ARRAY['codies numeric', 'tipdoc numeric'] || cols[1:7] || ARRAY['partener numeric'] || cols[8:];
  INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES ('tmp_iesiri', NULL, array_to_string(cols, ', '))
  ON CONFLICT (nume) DO UPDATE SET coloane = EXCLUDED.coloane, baza = NULL;
END $$;

-- Working tables of the rebuild that no document module defines yet.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_dvi1', 'dvi1', NULL),
  ('tmp_ieslink', 'ieslink', NULL),
  ('tmp_moduriplati', 'modplataies', NULL),
  ('tmp_iesdisc', 'iesdisc', NULL),
  ('tmp_discmonetar', 'discmonetar', NULL),
  ('tmp_iopartvama', NULL, 'codpart numeric, den_part varchar(200), codiopart numeric, tipblocaj numeric'),
  ('tmp_refacere_pachet', NULL, 'coddoc numeric, nr numeric')
ON CONFLICT (nume) DO NOTHING;

-- Appends columns to a working table's definition where it lacks one of that name (its positions stay).
CREATE OR REPLACE FUNCTION qlv_temp_adauga_coloane(pnume varchar, pcoloane text[]) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  c text;
BEGIN
  FOREACH c IN ARRAY pcoloane LOOP
    UPDATE qlv_temp_def SET coloane = coloane || ', ' || c
     WHERE nume = pnume AND coloane IS NOT NULL
       AND NOT (split_part(c, ' ', 1) = ANY (SELECT split_part(trim(x), ' ', 1)
                                               FROM unnest(string_to_array(coloane, ',')) x));
  END LOOP;
END $$;

-- The columns the rebuild's per-document filters and indexes name, appended where a working table lacks them.
SELECT qlv_temp_adauga_coloane('tmp_livr', ARRAY['codintr numeric', 'codtransf numeric']);
SELECT qlv_temp_adauga_coloane('tmp_livr1', ARRAY['codintr1 numeric', 'coddvi1 numeric', 'codies1 numeric']);
SELECT qlv_temp_adauga_coloane('tmp_nir', ARRAY['codtransf numeric']);
SELECT qlv_temp_adauga_coloane('tmp_transf1', ARRAY['indexlocal numeric']);
ALTER TABLE livr1 ADD COLUMN IF NOT EXISTS coddvi1 numeric;
ALTER TABLE livr1 ADD COLUMN IF NOT EXISTS codintr1 numeric;
-- the VAT rate of the delivered line, in percent, as the document's window put it in the row: a delivery out of a
-- mark-up type takes its VAT off at that rate, in the month's rebuild and when the document is opened again too
ALTER TABLE livr1 ADD COLUMN IF NOT EXISTS proctva numeric;
-- its registration price, as the stock pick put it in the row: a document opened again and saved posts the
-- position at it (without it a return to the supplier read 0 and its price was "dubious")
ALTER TABLE livr1 ADD COLUMN IF NOT EXISTS pretinreg numeric(15,6);

-- The kind's documents the rebuild takes: of the working month, not cancelled, and with a rebuild of the dirty
-- documents only those on the session's list; numbered from 1 in date order.
CREATE OR REPLACE FUNCTION pkg_service_docs_refacere_stoc(pfel varchar)
  RETURNS TABLE (coddoc numeric, tipdoc numeric, nr numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m numeric := qlv_luna_lucru_cod();
  toate boolean := COALESCE(qlv_get_pkg('PKG_SERVICE.TIP_REFACERE'), '0') = '0';
  t varchar;
  c varchar;
BEGIN
  CALL create_qlv_temp('tmp_docs_refacere');
  SELECT x.t, x.c INTO t, c FROM (VALUES ('INTRARI', 'intrari', 'codintr'), ('IESIRI', 'iesiri', 'codies'),
                                          ('INTERNE', 'transf', 'codtransf')) AS x(f, t, c)
   WHERE x.f = upper(pfel);
  IF t IS NULL THEN
    PERFORM qlv_eroare(format('Fel de documente necunoscut: %s', COALESCE(pfel, 'NULL')));
  END IF;
  RETURN QUERY EXECUTE format(
    'SELECT d.%1$I, d.tipdoc, row_number() OVER (ORDER BY d.datadoc, d.%1$I)::numeric FROM %2$I d '
    'WHERE d.an * 12 + d.luna = $1 AND COALESCE(d.anulat, 0) = 0 '
    'AND ($2 OR EXISTS (SELECT 1 FROM pg_temp.tmp_docs_refacere r WHERE r.coddoc = d.%1$I AND r.tipdoc = d.tipdoc))',
    c, t) USING m, toate;
END $$;

CREATE OR REPLACE FUNCTION pkg_service_get_intrari_recordcount(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT count(*)::numeric, fakeparam FROM pkg_service_docs_refacere_stoc('INTRARI')
$$;
CREATE OR REPLACE FUNCTION pkg_service_get_iesiri_recordcount(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT count(*)::numeric, fakeparam FROM pkg_service_docs_refacere_stoc('IESIRI')
$$;
CREATE OR REPLACE FUNCTION pkg_service_get_interne_recordcount(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT count(*)::numeric, fakeparam FROM pkg_service_docs_refacere_stoc('INTERNE')
$$;

-- The working tables of a packet and its list of documents, made where missing and emptied.
CREATE OR REPLACE FUNCTION pkg_service_goleste_pachet_refacere(ptabele varchar[]) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar;
BEGIN
  FOREACH n IN ARRAY ptabele || 'tmp_refacere_pachet'::varchar LOOP
    CALL create_qlv_temp(n);
    EXECUTE format('DELETE FROM pg_temp.%I', n);
  END LOOP;
END $$;

-- Empties the working tables and puts documents pstart to pend (1-based, inclusive) of the kind on the packet list.
-- The kind's documents are numbered at the run's first packet (pstart 1) and the later packets take theirs from
-- that numbering (numbered again only when there is none): each packet numbering the whole month made the run
-- grow with the square of the month's documents.
CREATE OR REPLACE FUNCTION pkg_service_pachet_refacere_stoc(pfel varchar, pstart numeric, pend numeric,
                                                            ptabele varchar[]) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  f constant varchar := upper(pfel);
BEGIN
  PERFORM pkg_service_goleste_pachet_refacere(ptabele);
  CALL create_qlv_temp('tmp_refacere_ordine');
  IF pstart <= 1 OR NOT EXISTS (SELECT 1 FROM pg_temp.tmp_refacere_ordine o WHERE o.fel = f) THEN
    DELETE FROM pg_temp.tmp_refacere_ordine o WHERE o.fel = f;
    INSERT INTO pg_temp.tmp_refacere_ordine (fel, coddoc, tipdoc, nr)
    SELECT f, d.coddoc, d.tipdoc, d.nr FROM pkg_service_docs_refacere_stoc(pfel) d;
  END IF;
  INSERT INTO pg_temp.tmp_refacere_pachet (coddoc, nr)
  SELECT o.coddoc, o.nr FROM pg_temp.tmp_refacere_ordine o WHERE o.fel = f AND o.nr BETWEEN pstart AND pend;
  -- the packet's loads join the firm tables on this list
  ANALYZE pg_temp.tmp_refacere_pachet;
END $$;

-- The accounting configuration of the working month of the partners named by column pcol of working table psursa:
-- the partner's monthly record and the version in force of its accounting type, each column of the working table
-- taking the column of the same name (as the document windows copy the partner validator's record), the
-- accounting type's first, the partner's then (the input documents' TMP_IOPARTDOC and the customs' TMP_IOPARTVAMA
-- are laid out differently); the type is the one the partner's record names. A partner without a monthly record
-- gets no row.
CREATE OR REPLACE FUNCTION pkg_service_iopart_refacere(ptmp varchar, psursa varchar, pcol varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  cols text := 'codpart';
  sel text := 'n.codpart';
  x record;
BEGIN
  FOR x IN
    SELECT a.attname::text AS col,
           CASE WHEN a.attname = 'codiopart' THEN 'n1'
                WHEN EXISTS (SELECT 1 FROM pg_attribute b WHERE b.attrelid = 'iopart1'::regclass
                                AND b.attname = a.attname AND b.attnum > 0 AND NOT b.attisdropped) THEN 'io'
                WHEN EXISTS (SELECT 1 FROM pg_attribute b WHERE b.attrelid = 'npart1'::regclass
                                AND b.attname = a.attname AND b.attnum > 0 AND NOT b.attisdropped) THEN 'n1'
                WHEN EXISTS (SELECT 1 FROM pg_attribute b WHERE b.attrelid = 'npart'::regclass
                                AND b.attname = a.attname AND b.attnum > 0 AND NOT b.attisdropped) THEN 'n'
           END AS src,
           format_type(a.atttypid, a.atttypmod) AS tip,
           (SELECT format_type(b.atttypid, NULL) FROM pg_attribute b
             WHERE b.attrelid IN ('iopart1'::regclass, 'npart1'::regclass, 'npart'::regclass)
               AND b.attname = a.attname AND b.attnum > 0 AND NOT b.attisdropped
             ORDER BY b.attrelid = 'iopart1'::regclass AND a.attname <> 'codiopart' DESC,
                      b.attrelid = 'npart1'::regclass DESC LIMIT 1) AS srctip
      FROM pg_attribute a
     WHERE a.attrelid = to_regclass('pg_temp.' || quote_ident(ptmp)) AND a.attnum > 0 AND NOT a.attisdropped
       AND a.attname <> 'codpart'
     ORDER BY a.attnum
  LOOP
    CONTINUE WHEN x.src IS NULL;
    cols := cols || ', ' || quote_ident(x.col);
    -- a text of the record into a number column only where it reads as a number (the window's copy does the same)
    sel := sel || CASE WHEN x.tip = 'numeric' AND x.srctip <> 'numeric'
                       THEN format(', CASE WHEN trim(%1$s.%2$I::text) ~ ''^-?[0-9]+(\.[0-9]+)?$'' '
                                   'THEN trim(%1$s.%2$I::text)::numeric END', x.src, x.col)
                       ELSE format(', %s.%I::%s', x.src, x.col, x.tip) END;
  END LOOP;
  EXECUTE format(
    'INSERT INTO pg_temp.%I (%s) '
    'SELECT %s FROM npart n '
    '  JOIN LATERAL (SELECT v.* FROM npart1 v WHERE v.codpart = n.codpart AND v.anstart * 12 + v.lunastart <= $1 '
    '                      ORDER BY v.anstart * 12 + v.lunastart DESC LIMIT 1) n1 ON true '
    '  LEFT JOIN LATERAL (SELECT t.* FROM iopart1 t WHERE t.codiopart = n1.codiopart '
    '                        AND t.anstart * 12 + t.lunastart <= $1 '
    '                      ORDER BY t.anstart * 12 + t.lunastart DESC LIMIT 1) io ON true '
    ' WHERE n.codpart IN (SELECT %I FROM pg_temp.%I)', ptmp, cols, sel, pcol, psursa) USING qlv_luna_lucru_cod();
END $$;

-- Settlements made by the obligations of the packet's documents (header pantet, its code in column pcod).
CREATE OR REPLACE FUNCTION pkg_service_stingere_refacere(pantet varchar, pcod varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_intrari_incarca('tmp_stingere', 'stingere',
    format('f.codstingatorpif IN (SELECT o.codobligpif FROM obligpif o JOIN pg_temp.%I h '
           'ON h.%I = o.coddoc AND h.tipdoc = o.tipdoc)', pantet, pcod), NULL);
END $$;

-- The deliveries of the packet's documents (their code in delivery column pcod), with their lines and totals. A
-- delivery row keeps on file only what it took (lot, quantity, prices); the management unit, the article, its
-- accounting type and the lot's recorded price the posting reads of it are what the document's window puts in the
-- row when the line's stock is chosen: they are taken again from the row's total and from its lot.
CREATE OR REPLACE FUNCTION pkg_service_livrari_refacere(pcod varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_intrari_incarca('tmp_livr', 'livr',
                              format('f.%I IN (SELECT coddoc FROM pg_temp.tmp_refacere_pachet)', pcod), NULL);
  PERFORM pkg_intrari_incarca('tmp_livr1', 'livr1', 'f.codlivr IN (SELECT codlivr FROM pg_temp.tmp_livr)', NULL);
  PERFORM pkg_intrari_incarca('tmp_livrtot', 'livrtot', 'f.codlivr IN (SELECT codlivr FROM pg_temp.tmp_livr)', NULL);
  UPDATE pg_temp.tmp_livr1 l
     SET gest = COALESCE(l.gest, t.gest, s.codgest),
         codioart = COALESCE(l.codioart, t.codioart, s.codioart),
         codobiect = COALESCE(l.codobiect, t.codobiect, s.codobiect),
         pretinreg = COALESCE(l.pretinreg, s.pret / COALESCE(NULLIF(l.paritate, 0), 1))
    FROM pg_temp.tmp_livr1 x
    LEFT JOIN pg_temp.tmp_livrtot t ON t.codlivrtot = x.codlivrtot
    LEFT JOIN nirstoc s ON s.codnirstoc = x.codnirstoc
   WHERE x.codlivr1 = l.codlivr1;
END $$;

CREATE OR REPLACE FUNCTION pkg_service_get_intrari_for_jurnal(pstart numeric, pend numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  lini constant text := 'f.codintr1 IN (SELECT codintr1 FROM pg_temp.tmp_intrari1)';
BEGIN
  PERFORM pkg_service_pachet_refacere_stoc('INTRARI', pstart, pend,
    ARRAY['tmp_intrari', 'tmp_intrari1', 'tmp_stingere', 'tmp_intrlink', 'tmp_intrasteptlink', 'tmp_nir',
          'tmp_nirstoc', 'tmp_livr', 'tmp_livr1', 'tmp_livrtot', 'tmp_dvi', 'tmp_dvi1', 'tmp_iopartdoc',
          'tmp_iopartvama']);
  PERFORM pkg_intrari_incarca('tmp_intrari', 'intrari',
                              'f.codintr IN (SELECT coddoc FROM pg_temp.tmp_refacere_pachet)', NULL);
  PERFORM pkg_intrari_incarca('tmp_intrari1', 'intrari1',
                              'f.codintr IN (SELECT coddoc FROM pg_temp.tmp_refacere_pachet)', NULL);
  PERFORM pkg_service_stingere_refacere('tmp_intrari', 'codintr');
  PERFORM pkg_intrari_incarca('tmp_intrlink', 'intrlink', lini, NULL);
  PERFORM pkg_intrari_incarca('tmp_intrasteptlink', 'intrasteptlink', lini, NULL);
  PERFORM pkg_intrari_incarca('tmp_nir', 'nir', 'f.codintr IN (SELECT coddoc FROM pg_temp.tmp_refacere_pachet)', NULL);
  PERFORM pkg_intrari_incarca('tmp_dvi', 'dvi', 'f.codintr IN (SELECT coddoc FROM pg_temp.tmp_refacere_pachet)', NULL);
  PERFORM pkg_intrari_incarca('tmp_dvi1', 'dvi1', 'f.coddvi IN (SELECT coddvi FROM pg_temp.tmp_dvi)', NULL);
  PERFORM pkg_intrari_incarca('tmp_nirstoc', 'nirstoc',
    lini || ' OR f.coddvi1 IN (SELECT coddvi1 FROM pg_temp.tmp_dvi1)', NULL);
  PERFORM pkg_service_livrari_refacere('codintr');
  PERFORM pkg_service_iopart_refacere('tmp_iopartdoc', 'tmp_intrari', 'partener');
  PERFORM pkg_service_iopart_refacere('tmp_iopartvama', 'tmp_dvi', 'codvama');
END $$;

-- A packet of output documents. Its TMP_NIRSTOC holds the stock lots its documents' own receptions made, as the
-- document's window has them when it posts: the posting takes a lot of TMP_NIRSTOC whose input line code equals an
-- output line's code as a stock entry of that line, so a lot of another document (the one a delivery takes from,
-- whose receipt line may carry the same code, the codes coming from different sequences) must not be there.
CREATE OR REPLACE FUNCTION pkg_service_get_iesiri_for_jurnal(pstart numeric, pend numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  docs constant text := 'f.codies IN (SELECT coddoc FROM pg_temp.tmp_refacere_pachet)';
BEGIN
  PERFORM pkg_service_pachet_refacere_stoc('IESIRI', pstart, pend,
    ARRAY['tmp_iesiri', 'tmp_iesiri1', 'tmp_stingere', 'tmp_ieslink', 'tmp_nir', 'tmp_nirstoc', 'tmp_livr',
          'tmp_livr1', 'tmp_livrtot', 'tmp_moduriplati', 'tmp_iesdisc', 'tmp_discmonetar', 'tmp_iopartdoc']);
  PERFORM pkg_intrari_incarca('tmp_iesiri', 'iesiri', docs, NULL);
  PERFORM pkg_intrari_incarca('tmp_iesiri1', 'iesiri1', docs, NULL);
  PERFORM pkg_service_stingere_refacere('tmp_iesiri', 'codies');
  PERFORM pkg_intrari_incarca('tmp_ieslink', 'ieslink', 'f.codies1 IN (SELECT codies1 FROM pg_temp.tmp_iesiri1)', NULL);
  PERFORM pkg_intrari_incarca('tmp_nir', 'nir', docs, NULL);
  PERFORM pkg_service_livrari_refacere('codies');
  PERFORM pkg_intrari_incarca('tmp_nirstoc', 'nirstoc', 'f.codnir IN (SELECT codnir FROM pg_temp.tmp_nir)', NULL);
  PERFORM pkg_intrari_incarca('tmp_moduriplati', 'modplataies', docs, NULL);
  PERFORM pkg_intrari_incarca('tmp_iesdisc', 'iesdisc', docs, NULL);
  PERFORM pkg_intrari_incarca('tmp_discmonetar', 'discmonetar', docs, NULL);
  PERFORM pkg_service_iopart_refacere('tmp_iopartdoc', 'tmp_iesiri', 'partener');
END $$;

CREATE OR REPLACE FUNCTION pkg_service_get_interne_for_jurnal(pstart numeric, pend numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  docs constant text := 'f.codtransf IN (SELECT coddoc FROM pg_temp.tmp_refacere_pachet)';
BEGIN
  PERFORM pkg_service_pachet_refacere_stoc('INTERNE', pstart, pend,
    ARRAY['tmp_transf', 'tmp_transf1', 'tmp_nir', 'tmp_nirstoc', 'tmp_livr', 'tmp_livr1', 'tmp_livrtot']);
  PERFORM pkg_intrari_incarca('tmp_transf', 'transf', docs, NULL);
  PERFORM pkg_intrari_incarca('tmp_transf1', 'transf1', docs, NULL);
  UPDATE pg_temp.tmp_transf1 SET indexlocal = nrcrt WHERE indexlocal IS NULL;
  PERFORM pkg_intrari_incarca('tmp_nir', 'nir', docs, NULL);
  PERFORM pkg_service_livrari_refacere('codtransf');
  PERFORM pkg_intrari_incarca('tmp_nirstoc', 'nirstoc',
    'f.codtransf1 IN (SELECT codtransf1 FROM pg_temp.tmp_transf1) '
    'OR f.codnirstoc IN (SELECT codnirstoc FROM pg_temp.tmp_livr1)', NULL);
END $$;

-- The article objects of the codes in TMP_MANEVRA (every object when pall is 1), for the constants' cache.
CREATE OR REPLACE FUNCTION pkg_selectarticole_get_nartobj_in_cash(pall numeric) RETURNS SETOF nartobj
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_manevra');
  RETURN QUERY SELECT o.* FROM nartobj o
   WHERE COALESCE(pall, 0) = 1 OR o.codobiect IN (SELECT codunic FROM pg_temp.tmp_manevra)
   ORDER BY o.codobiect;
END $$;
