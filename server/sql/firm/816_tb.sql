-- The trial balance as the postings leave it: per account of the chosen chart, the opening balance of 1 January
-- (the chart's NCONTSOLD, or its subunit shares), the turnovers of the year's earlier months and of the month from
-- the journal, the cumulated turnovers, the totals and the closing balance on the account's side; synthetic
-- accounts sum their analytics. The secondary and tertiary charts take the main accounts' amounts through the
-- association of the description in force (the nearest one up the main tree); a main account associated with
-- nothing keeps its own symbol, so that the balance names what has no correspondent.

-- psubunitati: the subunits whose amounts count; NULL counts the whole firm.
CREATE OR REPLACE FUNCTION qlv_tb_balanta(pan numeric, pluna numeric, pplan numeric, pvaluta numeric,
                                          psubunitati numeric[], pclase varchar, ptip numeric)
RETURNS TABLE (simbol varchar, denumire varchar, frunza numeric, codcont numeric, soldid numeric, soldic numeric,
               rulajpd numeric, rulajpc numeric, rulajd numeric, rulajc numeric, soldigrup numeric,
               rulajpgrup numeric, rulajgrup numeric, soldiifrsd numeric, soldiifrsc numeric, rulajpifrsd numeric,
               rulajpifrsc numeric, rulajifrsd numeric, rulajifrsc numeric, soldfd numeric, soldfc numeric,
               soldfifrsd numeric, soldfifrsc numeric)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  v boolean := COALESCE(pvaluta, 0) <> 0;
  p numeric := COALESCE(pplan, 1);
  luna_cod numeric := pan * 12 + pluna;
  clase text[] := string_to_array(NULLIF(replace(COALESCE(pclase, ''), ' ', ''), ''), ',');
BEGIN
  IF p NOT IN (1, 2, 3) THEN
    PERFORM qlv_eroare(format('Plan de conturi necunoscut: %s', pplan));
  END IF;
  RETURN QUERY
  WITH
  -- what each main account holds of its own: sid/sic opening, pd/pc earlier months, d/c the month; g* group
  -- (signed, debit positive), i* the IFRS adjustments
  proprii AS (
    SELECT s.codcont AS cont,
           CASE WHEN v THEN s.soldvid ELSE s.soldid END AS sid, CASE WHEN v THEN s.soldvic ELSE s.soldic END AS sic,
           0::numeric AS pd, 0::numeric AS pc, 0::numeric AS d, 0::numeric AS c,
           CASE WHEN v THEN 0 ELSE s.soldi_grup END AS gi, 0::numeric AS gp, 0::numeric AS g,
           CASE WHEN v THEN s.soldvi_ifrs ELSE s.soldi_ifrs END AS ii, 0::numeric AS ipd, 0::numeric AS ipc,
           0::numeric AS id, 0::numeric AS ic
      FROM ncontsold s
     WHERE psubunitati IS NULL AND s.an = pan AND s.luna = 1
       -- a synthetic account's own opening counts only when its analytics hold none (else it is their total)
       AND NOT EXISTS (SELECT 1 FROM ncont f JOIN ncontsold fs ON fs.codcont = f.codcont AND fs.an = pan
                        AND fs.luna = 1 WHERE f.codparinte = s.codcont AND f.codcont <> s.codcont)
    UNION ALL
    SELECT s.codcont, CASE WHEN v THEN ss.soldvid ELSE ss.soldid END, CASE WHEN v THEN ss.soldvic ELSE ss.soldic END,
           0, 0, 0, 0, CASE WHEN v THEN 0 ELSE ss.soldi_grup END, 0, 0,
           CASE WHEN v THEN ss.soldvi_ifrs ELSE ss.soldi_ifrs END, 0, 0, 0, 0
      FROM ncontsold s JOIN ncontsoldsub ss ON ss.codcontsold = s.codcontsold
     WHERE psubunitati IS NOT NULL AND s.an = pan AND s.luna = 1 AND ss.subunitatea = ANY (psubunitati)
       AND NOT EXISTS (SELECT 1 FROM ncont f JOIN ncontsold fs ON fs.codcont = f.codcont AND fs.an = pan
                        AND fs.luna = 1 WHERE f.codparinte = s.codcont AND f.codcont <> s.codcont)
    UNION ALL
    SELECT x.cont, 0, 0,
           CASE WHEN x.dc = 'D' AND x.luna < pluna THEN x.val ELSE 0 END,
           CASE WHEN x.dc = 'C' AND x.luna < pluna THEN x.val ELSE 0 END,
           CASE WHEN x.dc = 'D' AND x.luna = pluna THEN x.val ELSE 0 END,
           CASE WHEN x.dc = 'C' AND x.luna = pluna THEN x.val ELSE 0 END,
           0,
           CASE WHEN x.luna < pluna THEN x.grup ELSE 0 END,
           CASE WHEN x.luna = pluna THEN x.grup ELSE 0 END,
           0,
           CASE WHEN x.dc = 'D' AND x.luna < pluna THEN x.ifrs ELSE 0 END,
           CASE WHEN x.dc = 'C' AND x.luna < pluna THEN x.ifrs ELSE 0 END,
           CASE WHEN x.dc = 'D' AND x.luna = pluna THEN x.ifrs ELSE 0 END,
           CASE WHEN x.dc = 'C' AND x.luna = pluna THEN x.ifrs ELSE 0 END
      FROM (SELECT j.contd AS cont, 'D' AS dc, j.luna,
                   CASE WHEN v THEN j.valoarev ELSE j.valoare END AS val,
                   CASE WHEN v THEN 0 ELSE j.valoaregrup END AS grup,
                   CASE WHEN v THEN j.valoarev_ifrs ELSE j.valoare_ifrs END AS ifrs
              FROM jurnal j
             WHERE j.an = pan AND j.luna BETWEEN 1 AND pluna
               AND (psubunitati IS NULL OR j.subunitatea = ANY (psubunitati))
            UNION ALL
            SELECT j.contc, 'C', j.luna, CASE WHEN v THEN j.valoarev ELSE j.valoare END,
                   CASE WHEN v THEN 0 ELSE -j.valoaregrup END,
                   CASE WHEN v THEN j.valoarev_ifrs ELSE j.valoare_ifrs END
              FROM jurnal j
             WHERE j.an = pan AND j.luna BETWEEN 1 AND pluna
               AND (psubunitati IS NULL OR j.subunitatea = ANY (psubunitati))) x),
  conturi AS (
    SELECT o.cont, sum(COALESCE(o.sid, 0)) sid, sum(COALESCE(o.sic, 0)) sic, sum(COALESCE(o.pd, 0)) pd,
           sum(COALESCE(o.pc, 0)) pc, sum(COALESCE(o.d, 0)) d, sum(COALESCE(o.c, 0)) c, sum(COALESCE(o.gi, 0)) gi,
           sum(COALESCE(o.gp, 0)) gp, sum(COALESCE(o.g, 0)) g, sum(COALESCE(o.ii, 0)) ii,
           sum(COALESCE(o.ipd, 0)) ipd, sum(COALESCE(o.ipc, 0)) ipc, sum(COALESCE(o.id, 0)) id,
           sum(COALESCE(o.ic, 0)) ic
      FROM proprii o JOIN ncont n ON n.codcont = o.cont
     GROUP BY o.cont),
  -- the chart the balance is kept in, one tree
  arbore AS (
    SELECT n.codcont AS cod, n.simbol AS simb, n.denumire AS den, COALESCE(n.codparinte, 0) AS par,
           COALESCE(n.tipcont, 0) AS tip, COALESCE(n.balantasintetica, 0) AS bs
      FROM ncont n WHERE p = 1
    UNION ALL
    SELECT s.codconts, s.simbol, s.den_cont, COALESCE(s.codparinte, 0), COALESCE(s.tipcont, 0),
           COALESCE(s.balantasintetica, 0)
      FROM nconts s WHERE p = 2
    UNION ALL
    SELECT t.codcontt, t.simbol, t.den_cont, COALESCE(t.codparinte, 0), COALESCE(t.tipcont, 0),
           COALESCE(t.balantasintetica, 0)
      FROM ncontt t WHERE p = 3),
  -- a main account's way up its tree, for the association of the secondary and tertiary charts
  urcare AS (
    WITH RECURSIVE u(orig, cur, d) AS (
      SELECT k.cont, k.cont, 0 FROM conturi k WHERE p <> 1
      UNION ALL
      SELECT u.orig, n.codparinte, u.d + 1 FROM u JOIN ncont n ON n.codcont = u.cur
       WHERE COALESCE(n.codparinte, 0) <> 0 AND n.codparinte <> u.cur AND u.d < 30)
    SELECT * FROM u),
  asociere AS (
    SELECT DISTINCT ON (u.orig) u.orig, a.nod
      FROM urcare u
      JOIN LATERAL (SELECT CASE WHEN p = 2 THEN x.contsecundar ELSE x.conttertiar END AS nod
                      FROM ncont1 x WHERE x.codcont = u.cur AND x.anstart * 12 + x.lunastart <= luna_cod
                     ORDER BY x.anstart * 12 + x.lunastart DESC, x.codncont1 DESC LIMIT 1) a ON true
      JOIN arbore t ON t.cod = a.nod
     ORDER BY u.orig, u.d),
  -- the account of the chart each main account's amounts go to; NULL: none in that chart
  valori AS (
    SELECT CASE WHEN p = 1 THEN k.cont ELSE s.nod END AS nod, k.*
      FROM conturi k LEFT JOIN asociere s ON s.orig = k.cont),
  -- each account that receives amounts, its closing balance on its own side
  noduri AS (
    SELECT w.nod, t.tip, sum(w.sid) sid, sum(w.sic) sic, sum(w.pd) pd, sum(w.pc) pc, sum(w.d) d, sum(w.c) c,
           sum(w.gi) gi, sum(w.gp) gp, sum(w.g) g, sum(w.ii) ii, sum(w.ipd) ipd, sum(w.ipc) ipc, sum(w.id) id,
           sum(w.ic) ic
      FROM valori w JOIN arbore t ON t.cod = w.nod
     GROUP BY w.nod, t.tip),
  inchise AS (
    SELECT q.*, q.sid - q.sic + q.pd - q.pc + q.d - q.c AS net, q.ii + q.ipd - q.ipc + q.id - q.ic AS neti
      FROM noduri q),
  laturi AS (
    SELECT q.*,
           CASE q.tip WHEN 0 THEN q.net WHEN 1 THEN 0 ELSE greatest(q.net, 0) END AS fd,
           CASE q.tip WHEN 0 THEN 0 WHEN 1 THEN -q.net ELSE greatest(-q.net, 0) END AS fc,
           CASE q.tip WHEN 0 THEN q.neti WHEN 1 THEN 0 ELSE greatest(q.neti, 0) END AS fid,
           CASE q.tip WHEN 0 THEN 0 WHEN 1 THEN -q.neti ELSE greatest(-q.neti, 0) END AS fic
      FROM inchise q),
  -- every account up the tree sums what its analytics hold
  sus AS (
    WITH RECURSIVE s(anc, nod, d) AS (
      SELECT l.nod, l.nod, 0 FROM laturi l
      UNION ALL
      SELECT t.par, s.nod, s.d + 1 FROM s JOIN arbore t ON t.cod = s.anc
       WHERE t.par <> 0 AND t.par <> s.anc AND s.d < 30)
    SELECT * FROM s),
  randuri AS (
    SELECT t.simb, t.den, t.cod, t.par, t.bs,
           CASE WHEN EXISTS (SELECT 1 FROM arbore f WHERE f.par = t.cod AND f.cod <> t.cod) THEN 0 ELSE 1 END AS fr,
           sum(l.sid) sid, sum(l.sic) sic, sum(l.pd) pd, sum(l.pc) pc, sum(l.d) d, sum(l.c) c, sum(l.gi) gi,
           sum(l.gp) gp, sum(l.g) g, sum(greatest(l.ii, 0)) iid, sum(greatest(-l.ii, 0)) iic, sum(l.ipd) ipd,
           sum(l.ipc) ipc, sum(l.id) id, sum(l.ic) ic, sum(l.fd) fd, sum(l.fc) fc, sum(l.fid) fid, sum(l.fic) fic
      FROM sus x JOIN laturi l ON l.nod = x.nod JOIN arbore t ON t.cod = x.anc
     GROUP BY t.simb, t.den, t.cod, t.par, t.bs
    UNION ALL
    -- no correspondent in the chart: the main account under its own symbol
    SELECT n.simbol, n.denumire, w.cont, 0, 0, 1, w.sid, w.sic, w.pd, w.pc, w.d, w.c, w.gi, w.gp, w.g,
           greatest(w.ii, 0), greatest(-w.ii, 0), w.ipd, w.ipc, w.id, w.ic,
           greatest(w.sid - w.sic + w.pd - w.pc + w.d - w.c, 0), greatest(-(w.sid - w.sic + w.pd - w.pc + w.d - w.c), 0),
           greatest(w.ii + w.ipd - w.ipc + w.id - w.ic, 0), greatest(-(w.ii + w.ipd - w.ipc + w.id - w.ic), 0)
      FROM valori w JOIN ncont n ON n.codcont = w.cont
     WHERE w.nod IS NULL)
  SELECT r.simb::varchar, r.den::varchar, r.fr::numeric, r.cod, r.sid, r.sic, r.pd, r.pc, r.d, r.c, r.gi, r.gp,
         r.g, r.iid, r.iic, r.ipd, r.ipc, r.id, r.ic, r.fd, r.fc, r.fid, r.fic
    FROM randuri r
   WHERE (clase IS NULL OR left(trim(r.simb), 1) = ANY (clase))
     -- the synthetic balance: the accounts marked for it, or the chart's roots when none is marked
     AND (COALESCE(ptip, 0) <> 1 OR r.bs = 1
          OR (r.par = 0 AND NOT EXISTS (SELECT 1 FROM arbore m WHERE m.bs = 1)))
     AND (r.sid <> 0 OR r.sic <> 0 OR r.pd <> 0 OR r.pc <> 0 OR r.d <> 0 OR r.c <> 0 OR r.gi <> 0 OR r.gp <> 0
          OR r.g <> 0 OR r.iid <> 0 OR r.iic <> 0 OR r.ipd <> 0 OR r.ipc <> 0 OR r.id <> 0 OR r.ic <> 0
          OR r.fd <> 0 OR r.fc <> 0)
   ORDER BY r.simb;
END $$;

-- The subunits a balance counts: the session's selection in TMP_MANEVRA when asked per subunit, else the firm.
CREATE OR REPLACE FUNCTION qlv_tb_subunitati(psubunitati boolean) RETURNS numeric[]
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  r numeric[];
BEGIN
  IF NOT COALESCE(psubunitati, false) THEN
    RETURN NULL;
  END IF;
  CALL create_qlv_temp('tmp_manevra');
  SELECT COALESCE(array_agg(DISTINCT m.codunic), ARRAY[]::numeric[]) INTO r FROM pg_temp.tmp_manevra m
   WHERE m.codunic IS NOT NULL;
  RETURN r;
END $$;
