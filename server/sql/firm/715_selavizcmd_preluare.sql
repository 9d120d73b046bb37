-- The chooser of source lines when it writes the new lines: the equipment intervention index of a repair-order line
-- and the value of a production-order line's product.

-- An equipment's intervention rows and the counter index recorded per order line.
ALTER TABLE utilaje2 ADD COLUMN IF NOT EXISTS codutilaj2 numeric;
ALTER TABLE utilaje2c ADD COLUMN IF NOT EXISTS codutilaj2 numeric, ADD COLUMN IF NOT EXISTS indexc numeric(15,3);
-- The analysis node and cost centre of a fixed asset's monthly record.
ALTER TABLE mifix1 ADD COLUMN IF NOT EXISTS codnirstoc numeric, ADD COLUMN IF NOT EXISTS codanalizanod numeric,
  ADD COLUMN IF NOT EXISTS codcentru numeric;
-- The second-unit quantity of a stock position.
ALTER TABLE nirstoc ADD COLUMN IF NOT EXISTS cantum1 numeric(15,5);
-- The unit price of a production material line.
ALTER TABLE cmdprodmat ADD COLUMN IF NOT EXISTS pret numeric(15,6) DEFAULT 0;

-- The value of the product of a production-order line: its materials (type 1) at their prices, less its residues
-- (type 2). pfaramanopera is kept for the callers; labour is not recorded on these lines.
CREATE OR REPLACE FUNCTION pkg_prodcomp_get_valore_produs(quelvar_result INOUT numeric, pcodcomanda1 INOUT numeric,
                                                          pfaramanopera INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT SUM(CASE WHEN m.tip = 2 THEN -1 ELSE 1 END * COALESCE(m.cant, 0) * COALESCE(m.pret, 0))
                     FROM cmdprodmat m WHERE m.codcomanda1 = pcodcomanda1 AND m.tip IN (1, 2)), 0),
         pcodcomanda1, pfaramanopera
$$;

-- Output and input delivery-note columns the source views read.
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS zilecmd numeric, ADD COLUMN IF NOT EXISTS taxa numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS termencontract date, ADD COLUMN IF NOT EXISTS cantconstatat numeric(15,5);
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS partcustodie numeric, ADD COLUMN IF NOT EXISTS gratie numeric;

-- The session's copies of a partner's output delivery notes (headers and lines) for the invoice being made.
DELETE FROM qlv_temp_def WHERE nume IN ('man_iesiri', 'man_iesiri1');
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES ('man_iesiri', 'iesiri', NULL), ('man_iesiri1', 'iesiri1', NULL);

-- Fills the session's copies with the partner's delivery notes (every partner's for 0) of the months up to the
-- limit (year x 12 + month), operated and not cancelled.
CREATE OR REPLACE FUNCTION pkg_iesiri_prepare_avize_clienti(ppartener numeric, panluna numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('man_iesiri');
  CALL create_qlv_temp('man_iesiri1');
  DELETE FROM pg_temp.man_iesiri1;
  DELETE FROM pg_temp.man_iesiri;
  INSERT INTO pg_temp.man_iesiri
  SELECT i.* FROM iesiri i
   WHERE i.tipdoc = 20 AND (COALESCE(ppartener, 0) = 0 OR i.partener = ppartener)
     AND i.an * 12 + i.luna <= panluna AND i.operat = 1 AND i.anulat = 0;
  INSERT INTO pg_temp.man_iesiri1
  SELECT i1.* FROM iesiri1 i1 WHERE i1.codies IN (SELECT m.codies FROM pg_temp.man_iesiri m);
END $$;

-- The months by which input delivery notes may run ahead of the working month (the session's setting; 0 unset).
CREATE OR REPLACE FUNCTION pkg_globals_get_defazaj_aviz_in(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(NULLIF(qlv_get_pkg('PKG_GLOBALS.DEFAZAJ_AVIZ_IN'), '')::numeric, 0), fakeparam
$$;

-- 1 for the partners whose input delivery notes are listed: the partner the session was given, every partner when
-- none was.
CREATE OR REPLACE FUNCTION pkg_intrari_conditie_part_aviz(quelvar_result INOUT numeric, ppartener INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN COALESCE(NULLIF(qlv_get_pkg('PKG_INTRARI.PARTENERAVIZ'), '')::numeric, 0) IN (0, ppartener)
              THEN 1 ELSE 0 END::numeric, ppartener
$$;
