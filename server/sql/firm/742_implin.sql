-- Customs imports: the observations of a document hold 500 characters (also in the header's working table), and
-- the month's taxes keep the columns of the monthly tax values at their places (read by position by the excise of
-- a customs line). Two firm constants the customs window reads get their records.
DO $$
BEGIN
  IF (SELECT character_maximum_length FROM information_schema.columns
       WHERE table_schema = current_schema() AND table_name = 'intrari' AND column_name = 'obs') < 500 THEN
    ALTER TABLE intrari ALTER COLUMN obs TYPE varchar(500);
  END IF;
END $$;
UPDATE qlv_temp_def SET coloane = regexp_replace(coloane, '(^|, )obs (character varying|varchar)\(\d+\)', '\1obs varchar(500)')
 WHERE nume = 'tmp_intrari';

-- the month's taxes: every column of NTAXE1 in its order, then the tax's name
DO $$
BEGIN
  IF (SELECT baza FROM qlv_temp_def WHERE nume = 'tmp_ntaxe_luna') IS DISTINCT FROM 'ntaxe1' THEN
    UPDATE qlv_temp_def SET baza = 'ntaxe1', coloane = 'den_taxa varchar(100)' WHERE nume = 'tmp_ntaxe_luna';
  END IF;
END $$;

-- the e-Transport version of the firm, and where the reference rate of foreign purchase prices comes from (2: a
-- document in the reference currency takes its own rate)
INSERT INTO categconst (codcateg, indexlocal, denumire, tipcateg) VALUES (742, 742, 'Importuri', 'G')
ON CONFLICT DO NOTHING;
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) VALUES
  (74201, 742, 1, 'ETranspVers', 'Versiunea e-Transport', 0),
  (74202, 742, 2, 'CursPUVal', 'Cursul preturilor de achizitie in valuta', 0)
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis) VALUES
  (74201, 74201, 2000, 1, 0, '2'), (74202, 74202, 2000, 1, 0, '0')
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT v.valoare, v.cod FROM (VALUES ('2', 74201), ('0', 74202)) v(valoare, cod)
 WHERE NOT EXISTS (SELECT 1 FROM constval c WHERE c.codconstluna = v.cod);
