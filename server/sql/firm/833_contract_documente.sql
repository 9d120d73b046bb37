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
