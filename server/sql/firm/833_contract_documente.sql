-- Contracts changed by program code (the automatic extension, the documents a contract issues): the generator's lock
-- also refuses a contract another session holds open in its window, which locks through LOCKDOCEDITAT.
CREATE OR REPLACE FUNCTION pkg_contract_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  cheie bigint := qlv_cheie_doceditat('CONTRACT', pcod);
  detinator record;
BEGIN
  PERFORM 1 FROM contract WHERE codcontract = pcod FOR UPDATE NOWAIT;
  IF NOT qlv_detin_blocarea(cheie) THEN
    IF pg_try_advisory_lock(cheie) THEN
      PERFORM pg_advisory_unlock(cheie);
    ELSE
      SELECT d.userid, u.username INTO detinator
        FROM doceditat d LEFT JOIN qlvadmin.utilizator u ON u.codutilizator = d.userid
       WHERE d.tabela = 'CONTRACT' AND d.coddoc = pcod;
      RAISE EXCEPTION USING ERRCODE = '55P03',
        MESSAGE = format('Inregistrarea %s din CONTRACT este editata de utilizatorul %s', pcod,
                         COALESCE(detinator.username, detinator.userid::text, 'necunoscut'));
    END IF;
  END IF;
END $$;

-- Orders name the contract they were issued from, as invoices and inputs do.
ALTER TABLE comanda ADD COLUMN IF NOT EXISTS codcontract numeric;

-- A contract loaded into the working tables also gets its partner's kind and its registers of issued documents,
-- rebuilt from the documents that name it: customer invoices and delivery notes with their orders, and supplier
-- documents with theirs.
ALTER FUNCTION pkg_contract_sp_gotorecord(numeric) RENAME TO pkg_contract_sp_gotorecord_contract;
CREATE OR REPLACE FUNCTION pkg_contract_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_contract_sp_gotorecord_contract(pcod);
  -- the partner's kind is read, not kept: a natural person's contract reopened still issues its purchase documents
  -- and shows its withholding taxes
  UPDATE pg_temp.tmp_contract t SET pf = COALESCE(p.persoanafizica, 0) FROM npart p WHERE p.codpart = t.partener;
  INSERT INTO pg_temp.tmp_contractdc (codunic, coddoc, tipfact, codpart, tipdoc, nrdoc, datadoc, obs, valdoc, tvadoc)
  SELECT row_number() OVER (ORDER BY d.datadoc, d.coddoc), d.coddoc, d.tipfact, d.codpart, d.tipdoc, d.nrdoc,
         d.datadoc, d.obs, d.valdoc, d.tvadoc
    FROM (SELECT i.codies coddoc, i.tipfactura tipfact, i.partener codpart, i.tipdoc,
                 COALESCE(i.prefixdoc, '') || ' ' || COALESCE(i.seriadoc, '') || COALESCE(i.nrdoc, '') nrdoc,
                 i.datadoc, i.obs, i.valdoc, i.tvadoc
            FROM iesiri i WHERE i.codcontract = pcod AND COALESCE(i.anulat, 0) = 0
          UNION ALL
          SELECT c.codcomanda, 0, c.partener, c.tipdoc,
                 COALESCE(c.prefixdoc, '') || ' ' || COALESCE(c.seriadoc, '') || COALESCE(c.nrdoc::text, ''),
                 c.datadoc, c.obs, c.valoare, 0
            FROM comanda c WHERE c.codcontract = pcod AND c.tipdoc = 18 AND COALESCE(c.anulat, 0) = 0) d;
  INSERT INTO pg_temp.tmp_contractdf (codunic, coddoc, tipfact, codpart, tipdoc, nrdoc, datadoc, obs, valdoc, tvadoc)
  SELECT row_number() OVER (ORDER BY d.datadoc, d.coddoc), d.coddoc, d.tipfact, d.codpart, d.tipdoc, d.nrdoc,
         d.datadoc, d.obs, d.valdoc, d.tvadoc
    FROM (SELECT i.codintr coddoc, i.tipfactura tipfact, i.partener codpart, i.tipdoc,
                 COALESCE(i.prefixdoc, '') || ' ' || COALESCE(i.seriadoc, '') || COALESCE(i.nrdoc::text, '') nrdoc,
                 i.datadoc, i.obs, i.valdoc, i.tvadoc
            FROM intrari i WHERE i.codcontract = pcod AND COALESCE(i.anulat, 0) = 0
          UNION ALL
          SELECT c.codcomanda, 0, c.partener, c.tipdoc,
                 COALESCE(c.prefixdoc, '') || ' ' || COALESCE(c.seriadoc, '') || COALESCE(c.nrdoc::text, ''),
                 c.datadoc, c.obs, c.valoare, 0
            FROM comanda c WHERE c.codcontract = pcod AND c.tipdoc = 8 AND COALESCE(c.anulat, 0) = 0) d;
END $$;

-- A customer document line issued from a contract keeps its article's payment term (the equipment's text goes to
-- the line's equipment label, UTILAJ).
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS termenplata numeric;
UPDATE qlv_temp_def SET coloane = coloane || ', termenplata numeric'
 WHERE nume IN ('tmp_iesiri1', 'iesiri1_man') AND position(', termenplata ' IN ', ' || coloane) = 0;
