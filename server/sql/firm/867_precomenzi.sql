-- Pre-orders: planning documents of supply (a header and its article lines) that supplier and internal orders
-- later cover through links of their lines.
CREATE TABLE IF NOT EXISTS precomanda (
  codprecomanda numeric PRIMARY KEY,
  tipdoc numeric DEFAULT 96,
  anulat numeric DEFAULT 0,
  blocat numeric DEFAULT 0,
  operat numeric DEFAULT 1,
  prefixdoc varchar(10),
  nrdoc numeric,
  carnetdoc numeric,
  datadoc date,
  valoare numeric(15,2) DEFAULT 0,
  an numeric,
  luna numeric,
  obs varchar(200),
  moneda numeric DEFAULT 0,
  subunitatea numeric,
  userid numeric,
  datacreare timestamp DEFAULT now(),
  inchisa numeric DEFAULT 0,
  seriadoc varchar(10),
  verificat numeric DEFAULT 0,
  -- the state the pre-order was made in, when its opener gives one
  datastare timestamp,
  saptamana numeric,
  datastart date,
  datastop date
);
CREATE TABLE IF NOT EXISTS precomanda1 (
  codprecomanda1 numeric PRIMARY KEY,
  codprecomanda numeric NOT NULL CONSTRAINT fk_precomanda1_precomanda REFERENCES precomanda ON DELETE CASCADE,
  indexlocal numeric,
  codobiect numeric,
  umsec numeric,
  pret numeric(15,6) DEFAULT 0,
  cant numeric(15,5) DEFAULT 0,
  valoare numeric(15,2) DEFAULT 0,
  termen date,
  obs varchar(200),
  codpart numeric,
  codgest numeric,
  codlocatie numeric,
  paritate numeric DEFAULT 1,
  cantum1 numeric(15,5),
  moneda numeric DEFAULT 0,
  curs numeric(15,6),
  proctva numeric,
  codtva numeric,
  discount numeric(15,4) DEFAULT 0,
  codstare1 numeric,
  d1 numeric,
  d2 numeric,
  d3 numeric,
  codcentru numeric,
  codproiect numeric,
  codlinieorig numeric,
  tiplinie varchar(1),
  denobiect varchar(200),
  den_um varchar(20),
  rest numeric(15,3) DEFAULT 0
);
CREATE INDEX IF NOT EXISTS precomanda1_codprecomanda ON precomanda1 (codprecomanda);
-- an order line covering a pre-order line
ALTER TABLE precmdlink ADD COLUMN IF NOT EXISTS codprecomanda1 numeric;
CREATE INDEX IF NOT EXISTS precmdlink_codprecomanda1 ON precmdlink (codprecomanda1);

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_precomanda', 'precomanda', NULL), ('tmp_precomanda1', 'precomanda1', NULL)
ON CONFLICT (nume) DO NOTHING;

-- ---- the package: the pre-order through the session's working tables ----
CREATE OR REPLACE FUNCTION pkg_precomanda_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_precomanda;
  DELETE FROM pg_temp.tmp_precomanda1;
END $$;

CREATE OR REPLACE FUNCTION pkg_precomanda_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_generator_incarca(pcod, 'precomanda', 'codprecomanda',
                                ARRAY['precomanda1.codprecomanda1.codprecomanda']);
END $$;

CREATE OR REPLACE FUNCTION pkg_precomanda_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM precomanda WHERE codprecomanda = pcod FOR UPDATE NOWAIT;
END $$;

CREATE OR REPLACE FUNCTION pkg_precomanda_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  UPDATE pg_temp.tmp_precomanda SET userid = COALESCE(userid, qlv_userid()), tipdoc = COALESCE(tipdoc, 96);
  precid := qlv_generator_posteaza(pnew, precid, 'precomanda', 'codprecomanda',
                                   ARRAY['precomanda1.codprecomanda1.codprecomanda']);
END $$;

CREATE OR REPLACE FUNCTION pkg_precomanda_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM precmdlink l JOIN precomanda1 p ON p.codprecomanda1 = l.codprecomanda1
              WHERE p.codprecomanda = pcod) THEN
    PERFORM qlv_eroare('Precomanda este preluata pe comenzi si nu poate fi stearsa');
  END IF;
  PERFORM qlv_generator_sterge(pcod, 'precomanda', 'codprecomanda', ARRAY['precomanda1.codprecomanda1.codprecomanda']);
END $$;

-- The number of the pre-order being edited, for the server routines of this session.
CREATE OR REPLACE FUNCTION pkg_precomanda_setnrdoc_i(pnrdoc numeric, pcarnetdoc numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('pkg_globals.nrdoc_precomanda', COALESCE(pnrdoc, 0)::text, false);
  PERFORM set_config('pkg_globals.carnet_precomanda', COALESCE(pcarnetdoc, 0)::text, false);
END $$;

-- ---- views ----
CREATE OR REPLACE VIEW v_precomenzi AS
SELECT p.codprecomanda, p.tipdoc, p.anulat, p.blocat, p.operat, p.prefixdoc, p.nrdoc, p.carnetdoc, p.datadoc,
       p.valoare, p.an, p.luna, p.obs, p.moneda, p.subunitatea, p.userid, p.datacreare, p.inchisa, p.seriadoc,
       p.verificat
  FROM precomanda p;

CREATE OR REPLACE VIEW v_lista_precomenzi AS
SELECT p.codprecomanda, p.nrdoc, p.datadoc, p.saptamana, p.datastart, p.datastop, p.obs, p.subunitatea,
       s.den_subunit
  FROM precomanda p LEFT JOIN nsubunit s ON s.codsubunit = p.subunitatea;
