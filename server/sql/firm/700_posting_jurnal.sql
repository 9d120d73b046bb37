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
