-- The deliveries of the delivery notes an invoice bills, for the invoice's mark-up: copies of the notes' delivery
-- groups and stock positions in TMP_LIVRTOT_MAT and TMP_LIVR1_MAT.
--
-- Those two working tables also hold an internal order's material reservations, whose columns the order reads by
-- position (rezervatN keep the places). They carry, after the order's own columns, the columns of a sales
-- document's delivery groups (TMP_LIVRTOT) and stock positions (TMP_LIVR1) the order's tables lack. The copies
-- fill those columns and leave the order's key empty; the order's rows leave the copied keys (CODLIVRTOT of a group,
-- CODLIVR1 of a position) empty. Nothing of this reaches the order's permanent tables: the order writes the
-- columns they share with its working tables.
DO $$
DECLARE
  t record;
  c text;
  extra text;
BEGIN
  FOR t IN SELECT * FROM (VALUES ('tmp_livrtot_mat', 'livrtot_mat', 'tmp_livrtot'),
                                 ('tmp_livr1_mat', 'livr1_mat', 'tmp_livr1')) AS v(nume, baza, model) LOOP
    extra := NULL;
    FOREACH c IN ARRAY string_to_array((SELECT d.coloane FROM qlv_temp_def d WHERE d.nume = t.model), ', ') LOOP
      IF NOT EXISTS (SELECT 1 FROM pg_attribute a
                      WHERE a.attrelid = to_regclass(current_schema() || '.' || t.baza)
                        AND a.attname = split_part(c, ' ', 1) AND a.attnum > 0 AND NOT a.attisdropped) THEN
        extra := COALESCE(extra || ', ', '') || c;
      END IF;
    END LOOP;
    UPDATE qlv_temp_def SET coloane = extra WHERE nume = t.nume;
  END LOOP;
END $$;

-- From the delivery-note line codes in TMP_MANEVRA: their delivery groups into TMP_LIVRTOT_MAT and the stock
-- positions of those lines and groups into TMP_LIVR1_MAT, with what the stored rows hold. The copies made before
-- go; an order's reservations in the same tables stay.
CREATE OR REPLACE FUNCTION pkg_iesiri_make_livrari_avize() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  c text;
BEGIN
  CALL create_qlv_temp('tmp_manevra');
  CALL create_qlv_temp('tmp_livrtot_mat');
  CALL create_qlv_temp('tmp_livr1_mat');
  DELETE FROM pg_temp.tmp_livr1_mat WHERE codlivr1 IS NOT NULL;
  DELETE FROM pg_temp.tmp_livrtot_mat WHERE codlivrtot IS NOT NULL;
  c := pkg_intrari_coloane_comune('tmp_livrtot_mat', 'livrtot');
  EXECUTE format('INSERT INTO pg_temp.tmp_livrtot_mat (%s) SELECT %s FROM livrtot f '
                 'WHERE f.codiesint1 IN (SELECT m.codunic FROM pg_temp.tmp_manevra m) ORDER BY f.codlivrtot', c, c);
  c := pkg_intrari_coloane_comune('tmp_livr1_mat', 'livr1');
  EXECUTE format('INSERT INTO pg_temp.tmp_livr1_mat (%s) SELECT %s FROM livr1 f '
                 'WHERE f.codies1 IN (SELECT m.codunic FROM pg_temp.tmp_manevra m) '
                 'OR f.codlivrtot IN (SELECT g.codlivrtot FROM pg_temp.tmp_livrtot_mat g WHERE g.codlivrtot IS NOT NULL) '
                 'ORDER BY f.codlivr1', c, c);
END $$;
