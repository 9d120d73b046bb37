-- What the constants holder reads besides the constants: the month routines of the session, the monthly
-- copies of the configurations (session working tables), the chart of accounts with its monthly records,
-- exchange rates, warehouse records, cost centres, the article readers and the firm's small settings.

-- Months of the session -------------------------------------------------------------------------------
CREATE FUNCTION pkg_globals_setlunalucruaplonline(pan numeric, pluna numeric, pmaster numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_globals_setlunalucru(pan, pluna, pmaster);
  PERFORM qlv_set_global('APLONLINE', '1');
END $$;

CREATE FUNCTION pkg_globals_setanlunablocata(pan numeric, pluna numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_luna_valida(pan, pluna);
  INSERT INTO setluni (tip, an, luna) VALUES ('BLOCATA', pan, pluna)
  ON CONFLICT (tip) DO UPDATE SET an = EXCLUDED.an, luna = EXCLUDED.luna;
END $$;
CREATE FUNCTION pkg_globals_getanlunablocata(pan INOUT numeric, pluna INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT an, luna INTO pan, pluna FROM setluni WHERE tip = 'BLOCATA';
  pan := COALESCE(pan, 0);
  pluna := COALESCE(pluna, 0);
END $$;

CREATE FUNCTION pkg_globals_set_luna_start_an_contabil(pluna numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('LUNASTARTANCONTABIL', COALESCE(NULLIF(pluna, 0), 1)::text);
END $$;

-- Closings of subunits, by month code (year * 12 + month).
CREATE TABLE inchideri_subunit (
  codsubunit numeric NOT NULL,
  anluna numeric NOT NULL
);
CREATE FUNCTION pkg_jurnal_count_inchiderisubunit(quelvar_result INOUT numeric, panluna INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT count(*) INTO quelvar_result FROM inchideri_subunit WHERE anluna >= panluna;
END $$;

-- Orders (only their kinds are asked for here) -----------------------------------------------------------
CREATE TABLE comanda (
  codcomanda numeric PRIMARY KEY,
  tipdoc numeric NOT NULL
);

-- Chart of accounts -------------------------------------------------------------------------------------
CREATE TABLE ncont (
  codcont numeric PRIMARY KEY,
  simbol varchar(30) NOT NULL,
  denumire varchar(200),
  tipcont numeric DEFAULT 0,
  copiiactivi numeric DEFAULT 0
);
CREATE UNIQUE INDEX ncont_simbol_uk ON ncont (simbol);
CREATE TABLE ncont1 (
  codncont1 numeric PRIMARY KEY,
  codcont numeric NOT NULL CONSTRAINT fk_ncont1_ncont REFERENCES ncont,
  anstart numeric NOT NULL,
  lunastart numeric NOT NULL,
  contsecundarg numeric,
  contsecundargo numeric,
  codcentru numeric DEFAULT 0,
  codcentrus numeric,
  codcentrusg numeric,
  codcentrusgo numeric,
  codanalizanod numeric
);
CREATE VIEW v_ncont_ext AS SELECT codcont, simbol, denumire, tipcont, copiiactivi FROM ncont;

-- Currencies and rates: ZILE is the rate's date as days since 30.12.1899.
CREATE TABLE nmonede (
  codmoneda numeric PRIMARY KEY,
  simbol varchar(5) NOT NULL
);
CREATE TABLE nmonede1 (
  codmoneda numeric NOT NULL CONSTRAINT fk_nmonede1_nmonede REFERENCES nmonede,
  codbank numeric NOT NULL,
  zile numeric NOT NULL,
  valoare numeric(15,6) NOT NULL,
  PRIMARY KEY (codmoneda, codbank, zile)
);

-- Article accounting types; the month's copy is tmp_ioart_luna.
CREATE TABLE ioart (
  codioart numeric PRIMARY KEY,
  den_ioart varchar(100),
  codvanzare numeric
);

-- Monthly records of warehouses, partners, persons, bank accounts and subunits.
CREATE TABLE ngest1 (
  codngest1 numeric PRIMARY KEY,
  codgest numeric NOT NULL CONSTRAINT fk_ngest1_ngest REFERENCES ngest,
  codgest1 numeric,
  anstart numeric NOT NULL,
  lunastart numeric NOT NULL,
  cheltuieli numeric, cheltuieliaux numeric, cheltuieliind numeric, cheltuieliadmin numeric, cheltuielidesf numeric,
  venituri numeric, veniturik numeric,
  orastart varchar(10),
  codcont numeric
);
CREATE TABLE npers1 (
  codnpers1 numeric PRIMARY KEY,
  codpers numeric NOT NULL CONSTRAINT fk_npers1_npers REFERENCES npers,
  anstart numeric NOT NULL,
  lunastart numeric NOT NULL,
  codiopers numeric,
  codformatie numeric,
  codcentru numeric
);
CREATE TABLE nbankcont1 (
  codnbankcont1 numeric PRIMARY KEY,
  codbankcont numeric NOT NULL CONSTRAINT fk_nbankcont1_nbankcont REFERENCES nbankcont,
  anstart numeric NOT NULL,
  lunastart numeric NOT NULL,
  codiobanca numeric
);
CREATE TABLE nsubunit1 (
  codnsubunit1 numeric PRIMARY KEY,
  codsubunit numeric NOT NULL CONSTRAINT fk_nsubunit1_nsubunit REFERENCES nsubunit,
  anstart numeric NOT NULL,
  lunastart numeric NOT NULL,
  codiofilial numeric,
  codtva numeric,
  isfirma numeric DEFAULT 0,
  tvalaincasare numeric DEFAULT 0
);

-- Taxes limited to partner kinds.
ALTER TABLE ntaxe ADD COLUMN tippart numeric DEFAULT 0;

-- Cost centres and the expense-split templates that pick a line's default centre.
CREATE TABLE centrecost (
  codcentru numeric PRIMARY KEY,
  denumire varchar(100),
  tipchelt numeric DEFAULT 0,
  tipaloc numeric DEFAULT 0
);
-- The templates' consumers read both tables by position: keep the column order.
CREATE TABLE splitchelt (
  codsplitchelt numeric PRIMARY KEY,
  tipdoc numeric NOT NULL,
  codobiect numeric,
  codgest numeric,
  codcentru numeric,
  obs varchar(200),
  an numeric,
  luna numeric,
  subunitate numeric,
  codutilizator numeric,
  datamodif timestamp,
  activ numeric DEFAULT 1,
  codcont numeric,
  faza numeric DEFAULT 0,
  codanaliza numeric
);
CREATE TABLE splitchelt1 (
  codsplitchelt1 numeric PRIMARY KEY,
  codsplitchelt numeric NOT NULL CONSTRAINT fk_splitchelt1_splitchelt REFERENCES splitchelt ON DELETE CASCADE,
  indexlocal numeric,
  codgest numeric,
  codcentru numeric,
  codauto numeric,
  codsubunitate numeric,
  an numeric,
  luna numeric,
  procent numeric,
  codanalizanod numeric,
  codformatie numeric,
  puncte numeric,
  obs varchar(200)
);

-- The document kinds whose journal is kept short: ",tag,tag," (no row: none).
CREATE TABLE jurnalshort (
  valoare varchar(1000)
);

-- The month's copies of the configurations, filled per session for its working month.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_ntva_luna', NULL, 'codtva numeric, procent numeric, contcolectat numeric, contdeductibil numeric, contneexigibil numeric'),
  ('tmp_ntaxe_luna', NULL, 'codtaxa numeric, procent numeric, cont1 numeric, cont2 numeric, cont3 numeric'),
  ('tmp_ioart_luna', NULL, 'codioart numeric, codioart1 numeric, contstoc numeric, cont3 numeric, cont4 numeric, contvenit numeric, cont6 numeric, cont7 numeric, cont8 numeric, cont9 numeric, cont10 numeric, cont11 numeric, accizelatransfer numeric, cudescarcare numeric, inregdiferente numeric, cont15 numeric, cuadaos numeric, tiptvaneex numeric, sufixtvaneex varchar(10), mg numeric, cont20 numeric, cont21 numeric, pustandard numeric'),
  ('tmp_iopart_cfgluna', NULL, 'codiopart numeric, contclient numeric, contfurnizor numeric, contavans numeric'),
  ('tmp_iopers_cfgluna', NULL, 'codiopers numeric, cont1 numeric, cont2 numeric'),
  ('tmp_iobank_luna', NULL, 'codiobank numeric, cont1 numeric, cont2 numeric'),
  ('tmp_iofilial_luna', NULL, 'codiofilial numeric, cont1 numeric, cont2 numeric'),
  ('tmp_nartobj_luna', NULL, 'codobiect numeric, codarticol numeric, denumire varchar(200)'),
  ('tmp_nart_luna', NULL, 'codarticol numeric, codtva numeric');

-- Article readers: the record of one article or object (and month); code 0 gives no row, only the shape.
CREATE FUNCTION pkg_selectarticole_get_record_nart(pcod numeric) RETURNS SETOF nart
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT * FROM nart WHERE codarticol = pcod
$$;
CREATE FUNCTION pkg_selectarticole_get_record_nart1(pcod numeric, pan numeric, pluna numeric) RETURNS SETOF nart1
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT * FROM nart1 WHERE codarticol = pcod AND anstart * 12 + lunastart <= pan * 12 + pluna
  ORDER BY anstart * 12 + lunastart DESC LIMIT 1
$$;
CREATE FUNCTION pkg_selectarticole_get_record_nartobj(pcod numeric) RETURNS SETOF nartobj
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT * FROM nartobj WHERE codobiect = pcod
$$;
CREATE FUNCTION pkg_selectarticole_get_record_nartobj1(pcod numeric, pan numeric, pluna numeric) RETURNS SETOF nartobj1
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT * FROM nartobj1 WHERE codobiect = pcod AND anstart * 12 + lunastart <= pan * 12 + pluna
  ORDER BY anstart * 12 + lunastart DESC LIMIT 1
$$;
CREATE FUNCTION pkg_selectarticole_get_info_obiect_luna(pcod numeric)
  RETURNS TABLE (codobiect numeric, codarticol numeric, denumire varchar, codtva numeric, procent numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT o.codobiect, o.codarticol, o.denumire, a.codtva, t.procent
    FROM nartobj o JOIN nart a ON a.codarticol = o.codarticol LEFT JOIN ntva t ON t.codtva = a.codtva
   WHERE o.codobiect = pcod
$$;
