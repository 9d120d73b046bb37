-- Vouchers: an amount a partner holds between two dates in one currency, used by order and output lines
-- (VOUCHERLINK); the card's working tables, its package, the views the lookups and the list read. A voucher
-- line carries a negative quantity, so a use is the unit price times the quantity negated. Nothing here commits.

CREATE TABLE IF NOT EXISTS voucher (
  codvoucher numeric PRIMARY KEY,
  codpartener numeric,
  obs varchar(100),
  datastart date,
  datastop date,
  moneda numeric DEFAULT 0,
  valoare numeric(15,2) DEFAULT 0,
  codcomanda numeric,
  codies numeric,
  codgest numeric
);
CREATE TABLE IF NOT EXISTS voucherlink (
  codvoucherlink numeric PRIMARY KEY,
  codvoucher numeric NOT NULL,
  codcmd numeric,
  codies numeric
);
CREATE INDEX IF NOT EXISTS ix_voucherlink_voucher ON voucherlink (codvoucher);
CREATE SEQUENCE IF NOT EXISTS seq_voucher START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_voucherlink START 1000;
ALTER TABLE rac_rez ADD COLUMN IF NOT EXISTS codvoucher numeric;
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS pu numeric, ADD COLUMN IF NOT EXISTS cantacceptat numeric;
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS pu numeric, ADD COLUMN IF NOT EXISTS cant numeric;

-- What the other documents used of a voucher (order pcmd and output pies left out).
CREATE OR REPLACE FUNCTION qlv_voucher_utilizat(pcod numeric, pcmd numeric, pies numeric) RETURNS numeric
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT sum(COALESCE(c.pu, 0) * -COALESCE(c.cantacceptat, 0))
                     FROM voucherlink l JOIN comanda1 c ON c.codcomanda1 = l.codcmd
                    WHERE l.codvoucher = pcod AND c.codcomanda IS DISTINCT FROM pcmd), 0)
       + COALESCE((SELECT sum(COALESCE(i.pu, 0) * -COALESCE(i.cant, 0))
                     FROM voucherlink l JOIN iesiri1 i ON i.codies1 = l.codies
                    WHERE l.codvoucher = pcod AND i.codies IS DISTINCT FROM pies), 0)
$$;

CREATE OR REPLACE VIEW v_voucher AS
  SELECT v.codvoucher, v.codpartener, p.den_part AS partener, v.obs AS identificator, v.datastart, v.datastop,
         m.simbol AS den_moneda, v.moneda, v.valoare, v.valoare - qlv_voucher_utilizat(v.codvoucher, 0, 0) AS rest
    FROM voucher v LEFT JOIN npart p ON p.codpart = v.codpartener LEFT JOIN nmonede m ON m.codmoneda = v.moneda;
CREATE OR REPLACE VIEW v_lista_voucher AS SELECT * FROM v_voucher;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_voucher', 'voucher', 'rest numeric'),
  ('tmp_voucher1', NULL, 'codvoucher1 numeric, codvoucher numeric, autonumbering numeric, doc varchar(100), '
    'datadoc date, valoare numeric')
ON CONFLICT (nume) DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_voucher_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_voucher;
  DELETE FROM pg_temp.tmp_voucher1;
END $$;

CREATE OR REPLACE FUNCTION pkg_voucher_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_voucher_empty_temptables();
  INSERT INTO pg_temp.tmp_voucher SELECT v.*, v.valoare - qlv_voucher_utilizat(v.codvoucher, 0, 0)
    FROM voucher v WHERE v.codvoucher = pcod;
  INSERT INTO pg_temp.tmp_voucher1 (codvoucher1, codvoucher, autonumbering, doc, datadoc, valoare)
  SELECT u.cod, pcod, row_number() OVER (ORDER BY u.datadoc, u.cod), u.doc, u.datadoc, u.valoare
    FROM (SELECT l.codvoucherlink AS cod, 'Comanda ' || COALESCE(c.codcomanda::text, '') AS doc, NULL::date AS datadoc,
                 COALESCE(c.pu, 0) * -COALESCE(c.cantacceptat, 0) AS valoare
            FROM voucherlink l JOIN comanda1 c ON c.codcomanda1 = l.codcmd WHERE l.codvoucher = pcod
          UNION ALL
          SELECT l.codvoucherlink, 'Iesire ' || COALESCE(i.codies::text, ''), NULL::date,
                 COALESCE(i.pu, 0) * -COALESCE(i.cant, 0)
            FROM voucherlink l JOIN iesiri1 i ON i.codies1 = l.codies WHERE l.codvoucher = pcod) u;
END $$;

CREATE OR REPLACE FUNCTION pkg_voucher_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_voucher_empty_temptables();
  INSERT INTO pg_temp.tmp_voucher (codvoucher, codpartener, moneda, valoare, rest) VALUES (0, 0, 0, 0, 0);
END $$;

CREATE OR REPLACE FUNCTION pkg_voucher_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM voucher WHERE codvoucher = pcod FOR UPDATE NOWAIT;
END $$;

CREATE OR REPLACE FUNCTION pkg_voucher_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
BEGIN
  SELECT count(*), max(codvoucher) INTO n, vechi FROM pg_temp.tmp_voucher;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Voucherul nu este incarcat (%s randuri in TMP_VOUCHER)', n));
  END IF;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_voucher') ELSE vechi END;
  PERFORM qlv_scrie_master('voucher', 'tmp_voucher', 'codvoucher', id);
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_voucher_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM voucher WHERE codvoucher = pcod;
END $$;
