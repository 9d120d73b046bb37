-- The order window's e-mails, Word export and other commands: the mail link's own key (each line mailed to a
-- location is one link, shown "Trimis" by the e-mail window), the numbers of incoming calls matched against the
-- partners' phones, and the telephony provider's access token kept as a hidden text.
ALTER TABLE mailuridocs ADD COLUMN IF NOT EXISTS codmaildoc numeric;
CREATE SEQUENCE IF NOT EXISTS seq_mailuridocs_codmaildoc;
UPDATE mailuridocs SET codmaildoc = nextval('seq_mailuridocs_codmaildoc') WHERE codmaildoc IS NULL;
ALTER TABLE mailuridocs ALTER COLUMN codmaildoc SET DEFAULT nextval('seq_mailuridocs_codmaildoc');
ALTER TABLE mailuridocs ALTER COLUMN codmaildoc SET NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS mailuridocs_codmaildoc ON mailuridocs (codmaildoc);
CREATE INDEX IF NOT EXISTS mailuridocs_coddoc1 ON mailuridocs (coddoc1);

-- the numbers of the calls in progress, one a row, while they are matched against the stored phones
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES ('tmp_cantar', NULL, 'lot varchar(100)')
ON CONFLICT DO NOTHING;

-- The token is a firm setting: masked in the editor, stored as Base64, read only where the telephony client is
-- made. Its service address ("IT_URL") is a plain text the firm sets itself.
INSERT INTO categconst (codcateg, indexlocal, denumire, tipcateg)
SELECT 791, 791, 'Centrala telefonica', 'G' WHERE NOT EXISTS (SELECT 1 FROM categconst WHERE codcateg = 791);
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT 79101, 791, 1, 'IT_Token', 'Cheia de acces la serviciul centralei telefonice', 73
 WHERE NOT EXISTS (SELECT 1 FROM const1 WHERE upper(simbol) = 'IT_TOKEN');

-- The all-constants list shows no hidden text's value.
CREATE OR REPLACE VIEW v_const_gramada AS
  SELECT c.codcateg, k.codconst1 AS codconst, k.denumire, c.denumire AS sectiune, k.simbol,
         CASE WHEN c.tipcateg = 'U' THEN qlv_get_global('USERID') ELSE NULL END AS utilizator,
         CASE WHEN k.tipvaloare = 73 THEN NULL ELSE qlv_valoare_curenta(k.codconst1) END AS valoare, k.indexlocal,
         1 AS gramada, k.codconst1
    FROM const1 k JOIN categconst c ON c.codcateg = k.codcateg
   WHERE COALESCE(k.simbol, '') <> '';
