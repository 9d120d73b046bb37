-- Tickets taken into documents. A ticket is held apart three ways: its edit in the ticket window (the session's
-- DOCEDITAT lock, which BCAR_BLOCAT reports to the others), its reservation for a user who is taking it into a
-- document (USERIDBLOCAJ: the chooser's offer, a generated line, a document being edited), and its link to the
-- document line that took it (CODDOC1: a new line's temporary code below 0 until the document is saved).

ALTER TABLE bcar DROP COLUMN IF EXISTS blocat;
CREATE INDEX IF NOT EXISTS bcar_blocaj ON bcar (useridblocaj);
CREATE INDEX IF NOT EXISTS bcar_coddoc1 ON bcar (coddoc1);

-- Another session edits the ticket in its window.
CREATE OR REPLACE FUNCTION pkg_bcar_bcar_blocat(quelvar_result INOUT numeric, pcodbcar INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN qlv_editat_de_altul('BCAR', pcodbcar) THEN 1 ELSE 0 END::numeric, pcodbcar
$$;

-- The ticket kind a document of that type takes (0: none).
CREATE OR REPLACE FUNCTION pkg_bcar_tip_pentru_doc(ptipdoc numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
           WHEN ptipdoc IN (1, 2, 3, 4, 5, 8, 9) THEN 0
           WHEN ptipdoc = 7 THEN 1
           WHEN ptipdoc IN (16, 18, 19, 20, 21, 22) THEN 2
           WHEN ptipdoc IN (6, 44) THEN 3
           WHEN ptipdoc = 23 THEN 4
           WHEN ptipdoc IN (14, 15, 24, 43, 53) THEN 5
           WHEN ptipdoc IN (12, 13) THEN 6
         END
$$;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_bcar_pe_lot', NULL, 'codbcar numeric, nrdoc numeric, datadoc date, codobiect numeric, denobiect varchar(200), codserie numeric, utilkg numeric, netkg numeric, utilstaskg numeric, pretachiz numeric, pretuscare numeric, pretlastas numeric, delegat varchar(100), auto varchar(30), selectie numeric, nravizin numeric, codlocatie numeric, codgestimpl numeric, codlocatimpl numeric, codpers numeric, mijltransp varchar(50), nrtransp varchar(30), codauto numeric, numedelegat varchar(150), coddelegat numeric, codcontract1 numeric')
ON CONFLICT (nume) DO UPDATE SET baza = EXCLUDED.baza, coloane = EXCLUDED.coloane;

-- The counterpart's posted tickets a document of that type may take, not taken and not reserved by another user;
-- they become the user's. The rows a second session runs on at the same time wait for this one's commit and are then
-- no longer free.
CREATE OR REPLACE FUNCTION pkg_bcar_rezerva(pcodfurn numeric, ptipdoc numeric, psubunitate numeric) RETURNS SETOF bcar
LANGUAGE sql SET search_path FROM CURRENT AS $$
  WITH oferite AS (
    SELECT b.codbcar FROM bcar b
     WHERE COALESCE(b.operat, 0) = 1 AND COALESCE(b.coddoc1, 0) = 0
       AND COALESCE(b.useridblocaj, 0) IN (0, qlv_userid())
       AND COALESCE(b.tipbcar, 0) = pkg_bcar_tip_pentru_doc(ptipdoc)
       AND COALESCE(b.codpartener, 0) = COALESCE(pcodfurn, 0)
       AND (COALESCE(psubunitate, 0) < 2 OR b.codsubunitate = psubunitate)
       FOR UPDATE SKIP LOCKED)
  UPDATE bcar b SET useridblocaj = qlv_userid() FROM oferite o WHERE b.codbcar = o.codbcar RETURNING b.*
$$;

-- The offer of the chooser, in the session's TMP_BCAR_PE_LOT.
CREATE OR REPLACE FUNCTION pkg_bcar_get_bcar_furnizor(pcodfurn numeric, ptipdoc numeric, pcoddoc numeric,
                                                      psubunitate numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_bcar_pe_lot;
  INSERT INTO pg_temp.tmp_bcar_pe_lot (codbcar, nrdoc, datadoc, codobiect, denobiect, codserie, utilkg, netkg,
                                       utilstaskg, pretachiz, pretuscare, pretlastas, delegat, auto, selectie, nravizin,
                                       codlocatie, codgestimpl, codlocatimpl, codpers, mijltransp, nrtransp, codauto,
                                       numedelegat, coddelegat, codcontract1)
  SELECT b.codbcar, b.nrdoc, b.datadoc, b.codobiect, o.denumire, COALESCE(b.codserie, 0), COALESCE(b.utilkg, 0),
         COALESCE(b.netkg, 0), COALESCE(b.utilstaskg, 0), COALESCE(b.pretachiz, 0), COALESCE(b.pretuscare, 0),
         COALESCE(b.pretlastas, 0), COALESCE(tr.delegat, b.numedelegat), b.nrtransp, 0, b.nravizin,
         COALESCE(b.codsediu, 0), b.codgestimpl, b.codlocatimpl, b.codpers, b.mijltransp, b.nrtransp, b.codauto,
         b.numedelegat, b.coddelegat, b.codcontract1
    FROM pkg_bcar_rezerva(pcodfurn, ptipdoc, psubunitate) b
    LEFT JOIN nartobj o ON o.codobiect = b.codobiect LEFT JOIN nparttr tr ON tr.codparttr = b.coddelegat
   ORDER BY b.datadoc, b.nrdoc, b.codbcar;
END $$;

-- The ticket now belongs to the document line (a new line by its temporary code), still the user's until the
-- document is saved. Refused when another user holds the ticket or another line took it.
CREATE OR REPLACE FUNCTION pkg_bcar_update_bcar_furnizor(pcoddoc1 numeric, ptipdoc numeric, pcodbcar numeric)
  RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  b record;
BEGIN
  SELECT codbcar, useridblocaj, coddoc1 INTO b FROM bcar WHERE codbcar = pcodbcar FOR UPDATE;
  IF NOT FOUND THEN
    PERFORM qlv_eroare(format('Bonul %s nu mai exista', pcodbcar));
  END IF;
  IF COALESCE(b.useridblocaj, 0) NOT IN (0, qlv_userid()) THEN
    PERFORM qlv_eroare('Bonul este preluat de alt utilizator');
  END IF;
  IF COALESCE(b.coddoc1, 0) <> 0 AND b.coddoc1 <> pcoddoc1 THEN
    PERFORM qlv_eroare('Bonul a fost preluat pe alt document');
  END IF;
  UPDATE bcar SET coddoc1 = pcoddoc1, tipdoc = ptipdoc, useridblocaj = qlv_userid() WHERE codbcar = pcodbcar;
END $$;

-- A document generated from a ticket: the counterpart's free tickets of the document's kind are the user's; the
-- line's link (UPDATE_BCAR_FURNIZOR) then refuses a ticket another user holds.
CREATE OR REPLACE FUNCTION pkg_bcar_lock_bcar_generare_intrare(pcodpart numeric, ptipdoc numeric, pcoddoc numeric,
                                                               psubunitate numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM count(*) FROM pkg_bcar_rezerva(pcodpart, ptipdoc, psubunitate);
END $$;

-- The user's reservations are given up, of one ticket or (no ticket) of all: a ticket a line not saved took (its
-- temporary code) is untaken again; one a saved line took stays that line's.
CREATE OR REPLACE FUNCTION pkg_bcar_unlock_all_user_records(pcodbcar numeric DEFAULT NULL) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  UPDATE bcar SET useridblocaj = NULL,
                  coddoc1 = CASE WHEN COALESCE(coddoc1, 0) < 0 THEN NULL ELSE coddoc1 END,
                  tipdoc = CASE WHEN COALESCE(coddoc1, 0) <= 0 THEN NULL ELSE tipdoc END
   WHERE useridblocaj = qlv_userid() AND (pcodbcar IS NULL OR codbcar = pcodbcar)
$$;

-- A document entering edit holds the tickets its lines took.
CREATE OR REPLACE FUNCTION pkg_bcar_lock_records_tmpintrari1() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF to_regclass('pg_temp.tmp_intrari1') IS NULL THEN
    RETURN;
  END IF;
  UPDATE bcar SET useridblocaj = qlv_userid()
   WHERE coddoc1 IN (SELECT t.codintr1 FROM pg_temp.tmp_intrari1 t WHERE t.codintr1 > 0)
     AND COALESCE(useridblocaj, 0) IN (0, qlv_userid());
END $$;
CREATE OR REPLACE FUNCTION pkg_bcar_lock_records_tmpiesiri1() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF to_regclass('pg_temp.tmp_iesiri1') IS NULL THEN
    RETURN;
  END IF;
  UPDATE bcar SET useridblocaj = qlv_userid()
   WHERE coddoc1 IN (SELECT t.codies1 FROM pg_temp.tmp_iesiri1 t WHERE t.codies1 > 0)
     AND COALESCE(useridblocaj, 0) IN (0, qlv_userid());
END $$;

-- A cancelled new document, or the user leaving all: the same.
CREATE OR REPLACE FUNCTION pkg_bcar_elibereaza_new_user_records() RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT pkg_bcar_unlock_all_user_records()
$$;
CREATE OR REPLACE FUNCTION pkg_bcar_elibereaza_all_user_records() RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT pkg_bcar_unlock_all_user_records()
$$;

-- A saved document's new line: the tickets it took by its temporary code follow its code and are no longer
-- reserved.
CREATE OR REPLACE FUNCTION pkg_bcar_linie_salvata(pvechi numeric, pnou numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  UPDATE bcar SET coddoc1 = pnou WHERE coddoc1 = pvechi AND useridblocaj = qlv_userid()
$$;
CREATE OR REPLACE FUNCTION pkg_bcar_document_salvat() RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  UPDATE bcar SET useridblocaj = NULL WHERE useridblocaj = qlv_userid() AND COALESCE(coddoc1, 0) > 0
$$;
