-- Goods a sale delivers from an intermediate accounting type: the order package's reservation take-over switch
-- of the session, the journal of a document marked to be made again, and the links a transfer into the
-- intermediate type leaves on the delivery lines (the sale's line it was made for, the warehouse the stock came
-- from).
CREATE OR REPLACE FUNCTION pkg_comanda_set_prelrezaut(pvaloare boolean) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT set_config('PKG_COMANDA.PRELREZAUT', pvaloare::text, false) $$;

-- The document's journal rows are to be made again.
CREATE OR REPLACE FUNCTION pkg_iesiri_setjurnaldirty(pcodies numeric, ptipdoc numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  UPDATE jurnal1 SET dirty = 1 WHERE coddoc = pcodies AND tipdoc = ptipdoc;
$$;

ALTER TABLE livr1 ADD COLUMN IF NOT EXISTS codlivr1parinte numeric, ADD COLUMN IF NOT EXISTS codgestorig numeric;
