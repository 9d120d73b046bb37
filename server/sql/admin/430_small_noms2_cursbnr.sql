-- The national bank's reference rates, kept once for every firm of the server. The client downloads the bank's
-- XML files and hands each one whole to INSERT_DATA; which files it asks for is decided here.
SET search_path TO qlvadmin;

CREATE TABLE IF NOT EXISTS cursbnr (
  databnr date NOT NULL,
  moneda varchar(5) NOT NULL,
  curs numeric(15,6) NOT NULL,
  multiplicator numeric DEFAULT 1,
  PRIMARY KEY (databnr, moneda)
);
-- One row: the first year a full take-over starts from and whether an update is under way.
CREATE TABLE IF NOT EXISTS cursbnr_stare (
  id numeric PRIMARY KEY DEFAULT 1 CHECK (id = 1),
  anstart numeric NOT NULL DEFAULT 2001,
  inlucru numeric NOT NULL DEFAULT 0,
  ultimaactualizare timestamp
);
INSERT INTO cursbnr_stare (id) VALUES (1) ON CONFLICT DO NOTHING;

-- Kinds: 0 nothing to fetch, 1 one file per year from pan1 to pan2, 2 the last ten days, 3 today's file.
CREATE FUNCTION pkg_cursbnr_startactualizarecurs(pfull INOUT numeric, ptip INOUT numeric, pan1 INOUT numeric,
                                                 pan2 INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  ultima date;
  azi date := current_date;
BEGIN
  SELECT max(databnr) INTO ultima FROM cursbnr;
  pan2 := extract(year FROM azi);
  IF COALESCE(pfull, 0) = 1 OR ultima IS NULL THEN
    ptip := 1;
    SELECT anstart INTO pan1 FROM cursbnr_stare WHERE id = 1;
  ELSIF ultima >= azi THEN
    ptip := 0;
  ELSIF ultima >= azi - 1 THEN
    ptip := 3;
  ELSIF ultima >= azi - 10 THEN
    ptip := 2;
  ELSE
    ptip := 1;
    pan1 := extract(year FROM ultima);
  END IF;
  IF ptip <> 1 THEN
    pan1 := pan2;
  END IF;
  UPDATE cursbnr_stare SET inlucru = CASE WHEN ptip = 0 THEN 0 ELSE 1 END WHERE id = 1;
END $$;

-- One document of the bank: every Cube (a day) with its Rate elements (currency, optional multiplier).
CREATE FUNCTION pkg_cursbnr_insert_data(pxml text) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  doc xml;
BEGIN
  -- the declaration names the file's encoding, which no longer holds for the text
  doc := xmlparse(DOCUMENT regexp_replace(COALESCE(pxml, ''), '^\s*<\?xml[^>]*\?>', ''));
  INSERT INTO cursbnr (databnr, moneda, curs, multiplicator)
  SELECT d.zi, upper(r.moneda), r.curs, COALESCE(r.mult, 1)
    FROM (SELECT (xpath('/*/@date', c))[1]::text::date AS zi, c
            FROM unnest(xpath('//*[local-name()="Cube"]', doc)) AS c) d,
         LATERAL (SELECT (xpath('/*/@currency', x))[1]::text AS moneda,
                         (xpath('/*/text()', x))[1]::text::numeric AS curs,
                         NULLIF((xpath('/*/@multiplier', x))[1]::text, '')::numeric AS mult
                    FROM unnest(xpath('/*/*[local-name()="Rate"]', d.c)) AS x) r
   WHERE r.moneda IS NOT NULL AND r.curs IS NOT NULL
  ON CONFLICT (databnr, moneda) DO UPDATE SET curs = EXCLUDED.curs, multiplicator = EXCLUDED.multiplicator;
END $$;

CREATE FUNCTION pkg_cursbnr_stopactualizarecurs() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  UPDATE cursbnr_stare SET inlucru = 0, ultimaactualizare = now() WHERE id = 1;
END $$;

-- Copies the rates into every firm that has the bank "BNR" among its banks: a rate published on a day
-- applies from the next day, for the firm's currencies of the same symbol.
CREATE FUNCTION pkg_cursbnr_upd_firme() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  s varchar;
BEGIN
  FOR s IN SELECT lower(f.skemafirma) FROM firma f
             WHERE to_regclass(format('%I.nmonede1', lower(f.skemafirma))) IS NOT NULL
               AND to_regclass(format('%I.nbank', lower(f.skemafirma))) IS NOT NULL
  LOOP
    EXECUTE format(
      'INSERT INTO %1$I.nmonede1 (codmoneda, codbank, zile, valoare)
         SELECT m.codmoneda, b.codbank, (c.databnr + 1) - DATE ''1899-12-30'', c.curs
           FROM qlvadmin.cursbnr c
           JOIN %1$I.nmonede m ON upper(m.simbol) = c.moneda
           JOIN %1$I.nbank b ON upper(b.simbol) = ''BNR''
       ON CONFLICT (codmoneda, codbank, zile) DO UPDATE SET valoare = EXCLUDED.valoare', s);
  END LOOP;
END $$;
