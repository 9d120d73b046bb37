-- What the save checks of an input document read beyond its own tables: the fixed assets' cards and budgets, the
-- weighings and weighing tickets of its lines, the packages its receptions were packed into, the interventions of
-- repaired equipment and the contract lines taken by weight. Nothing here commits.

-- operation 12 of an asset's card puts it into service
CREATE TABLE IF NOT EXISTS fisamf (
  codfisamf numeric PRIMARY KEY,
  codmifix numeric NOT NULL,
  tipoperatie numeric NOT NULL,
  dataoperatie date
);
CREATE INDEX IF NOT EXISTS fisamf_mifix ON fisamf (codmifix, tipoperatie);

-- an asset's budget and its lines; stages 1 and 3 are approved
CREATE TABLE IF NOT EXISTS bugetmf (
  codbugetmf numeric PRIMARY KEY,
  codmifix numeric NOT NULL
);
CREATE INDEX IF NOT EXISTS bugetmf_mifix ON bugetmf (codmifix);
CREATE TABLE IF NOT EXISTS bugetmf1 (
  codbugetmf1 numeric PRIMARY KEY,
  codbugetmf numeric NOT NULL,
  valoare numeric(17,2) DEFAULT 0,
  stadiu numeric DEFAULT 0,
  databuget date
);
CREATE INDEX IF NOT EXISTS bugetmf1_buget ON bugetmf1 (codbugetmf);

-- the weighings of the industrial scales, in the weighing module's column order (its working table is addressed by
-- position), and the lines or weighing tickets that took them
CREATE TABLE IF NOT EXISTS cantar (
  codcantar numeric PRIMARY KEY,
  codobiect numeric,
  tipdoc numeric,
  coddoc1 numeric,
  total_kg numeric,
  tara_kg numeric,
  net_kg numeric DEFAULT 0,
  amb1_cod numeric,
  amb1_kg numeric,
  amb1_cant numeric,
  amb1_returnabil numeric,
  amb2_cod numeric,
  amb2_kg numeric,
  amb2_cant numeric,
  amb2_returnabil numeric,
  amb3_cod numeric,
  amb3_kg numeric,
  amb3_cant numeric,
  amb3_returnabil numeric,
  amb4_cod numeric,
  amb4_kg numeric,
  amb4_cant numeric,
  amb4_returnabil numeric,
  palet_kg numeric,
  transp1_cod numeric,
  transp1_kg numeric,
  transp1_cant numeric,
  transp2_cod numeric,
  transp2_kg numeric,
  transp2_cant numeric,
  an numeric,
  luna numeric,
  subunitatea numeric,
  userid numeric,
  datacreare timestamp,
  useridblocaj numeric,
  anulat numeric,
  indexcantar numeric,
  retur numeric,
  serie numeric,
  idcantar numeric,
  furnizor numeric,
  nraviz numeric,
  destinatie numeric,
  client numeric,
  subunitate numeric,
  gestiune numeric,
  carnetdoc numeric,
  seriadoc varchar(10),
  codcmd1 numeric,
  amb5_cod numeric,
  amb5_kg numeric,
  amb5_cant numeric,
  amb5_returnabil numeric,
  amb6_cod numeric,
  amb6_kg numeric,
  amb6_cant numeric,
  amb6_returnabil numeric,
  lot varchar(100),
  denobiect varchar(200),
  amb1_den varchar(200),
  amb2_den varchar(200),
  amb3_den varchar(200),
  amb4_den varchar(200),
  transp1_den varchar(200),
  transp2_den varchar(200),
  arecarnetdoc numeric,
  serietxt varchar(100),
  amb5_den varchar(200),
  amb6_den varchar(200)
);
ALTER TABLE cantar ADD COLUMN IF NOT EXISTS coddoc1 numeric;
ALTER TABLE cantar ADD COLUMN IF NOT EXISTS tipdoc numeric;
ALTER TABLE cantar ADD COLUMN IF NOT EXISTS net_kg numeric DEFAULT 0;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS coddoc1 numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS tipdoc numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS coddelegat numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS netkg numeric DEFAULT 0;
CREATE INDEX IF NOT EXISTS bcar_doc1 ON bcar (coddoc1, tipdoc);

-- what a package holds of a reception position
CREATE TABLE IF NOT EXISTS pacheteobj (
  codpacheteobj numeric PRIMARY KEY,
  codpachete numeric NOT NULL,
  codnirstoc numeric,
  cant numeric DEFAULT 0
);
CREATE INDEX IF NOT EXISTS pacheteobj_nirstoc ON pacheteobj (codnirstoc);

-- interventions on equipment; an accidental one needs no intervention index on the repair note
CREATE TABLE IF NOT EXISTS ninterventiiauto (
  codinterventie numeric PRIMARY KEY,
  denumire varchar(100),
  accidentala numeric DEFAULT 0
);
CREATE TABLE IF NOT EXISTS utilaje2 (
  codutilaj numeric PRIMARY KEY,
  codinterventie numeric
);
ALTER TABLE utilaje2 ADD COLUMN IF NOT EXISTS codinterventie numeric;

-- a contract line taken by weight instead of by its quantity
ALTER TABLE contract1 ADD COLUMN IF NOT EXISTS verifuma numeric DEFAULT 0;

-- Supplier documents with the same number: an input document keeps its partner in PARTENER and its series in
-- SERIADOC (CODPART and SERIE where older rows have them).
CREATE OR REPLACE FUNCTION qlv_intrari_partener(ppartener numeric, pcodpart numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT COALESCE(NULLIF(ppartener, 0), pcodpart, 0)
$$;
CREATE OR REPLACE FUNCTION qlv_intrari_serie(pseriadoc varchar, pserie varchar) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
  SELECT qlv_serie(COALESCE(NULLIF(pseriadoc, ''), pserie))
$$;
CREATE OR REPLACE FUNCTION pkg_intrari_documente_cu_numarul(quelvar_result INOUT numeric, pcodintr INOUT numeric,
    pserie INOUT varchar, pnrdoc INOUT numeric, pcodpart INOUT numeric, ptipdoc INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT count(*)::numeric, pcodintr, pserie, pnrdoc, pcodpart, ptipdoc FROM intrari
   WHERE codintr IS DISTINCT FROM pcodintr AND qlv_intrari_serie(seriadoc, serie) = qlv_serie(pserie)
     AND nrdoc = pnrdoc AND qlv_intrari_partener(partener, codpart) = COALESCE(pcodpart, 0) AND tipdoc = ptipdoc
     AND COALESCE(anulat, 0) = 0
$$;
CREATE OR REPLACE FUNCTION pkg_intrari_documente_cu_numarul_ext(quelvar_result INOUT numeric, pcodintr INOUT numeric,
    pnrdoc INOUT numeric, pcodpart INOUT numeric, ptipdoc INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT count(*)::numeric, pcodintr, pnrdoc, pcodpart, ptipdoc FROM intrari
   WHERE codintr IS DISTINCT FROM pcodintr AND nrdoc = pnrdoc
     AND qlv_intrari_partener(partener, codpart) = COALESCE(pcodpart, 0) AND tipdoc = ptipdoc
     AND COALESCE(anulat, 0) = 0
$$;
CREATE OR REPLACE FUNCTION pkg_intrari_documente_cu_numarul_data(quelvar_result INOUT numeric,
    pcodintr INOUT numeric, pserie INOUT varchar, pnrdoc INOUT numeric, pcodpart INOUT numeric,
    ptipdoc INOUT numeric, pdata INOUT varchar)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT count(*)::numeric, pcodintr, pserie, pnrdoc, pcodpart, ptipdoc, pdata FROM intrari
   WHERE codintr IS DISTINCT FROM pcodintr AND qlv_intrari_serie(seriadoc, serie) = qlv_serie(pserie)
     AND nrdoc = pnrdoc AND qlv_intrari_partener(partener, codpart) = COALESCE(pcodpart, 0) AND tipdoc = ptipdoc
     AND COALESCE(anulat, 0) = 0 AND datadoc = to_date(pdata, 'DD.MM.YYYY')
$$;
CREATE OR REPLACE FUNCTION pkg_intrari_documente_cu_numarul_data_ext(quelvar_result INOUT numeric,
    pcodintr INOUT numeric, pnrdoc INOUT numeric, pcodpart INOUT numeric, ptipdoc INOUT numeric,
    pdata INOUT varchar)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT count(*)::numeric, pcodintr, pnrdoc, pcodpart, ptipdoc, pdata FROM intrari
   WHERE codintr IS DISTINCT FROM pcodintr AND nrdoc = pnrdoc
     AND qlv_intrari_partener(partener, codpart) = COALESCE(pcodpart, 0) AND tipdoc = ptipdoc
     AND COALESCE(anulat, 0) = 0 AND datadoc = to_date(pdata, 'DD.MM.YYYY')
$$;

-- the reception's quantity in its second unit, which a contract taken by weight reads
ALTER TABLE nirstoc ADD COLUMN IF NOT EXISTS cantum2 numeric;

-- the partner's offers are compared with its invoices only when it asks so (offer rules 4 and 5)
ALTER TABLE npart ADD COLUMN IF NOT EXISTS validarepretoferta numeric DEFAULT 0;

-- The automatic resolution of a saved input document's inventory objects with a default classification code.
-- Stand-in: inventory objects: the register of inventory objects is not kept by this server; the
-- call is accepted for a document that exists and refused for one that does not.
CREATE OR REPLACE FUNCTION pkg_intrari_solve_obinv(pcodintr numeric, pcodclasif numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM intrari WHERE codintr = pcodintr) THEN
    RAISE EXCEPTION 'Documentul % nu exista', pcodintr USING ERRCODE = 'P0001';
  END IF;
END $$;
