-- The month's journal rebuild of stock documents gives the posting the same partner record the document's window
-- gave it when the document was saved.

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
