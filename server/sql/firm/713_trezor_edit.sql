-- What the treasury window reads while a document is edited: the balance of the accounts at the document's day
-- (the month's opening balance and the day's and earlier days' documents of that month, the day included).
CREATE OR REPLACE FUNCTION pkg_inchideri_make_solduribanci_la_data(pdata varchar) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_set_pkg('PKG_INCHIDERI.DATASOLDURIBANCI', to_char(to_date(pdata, 'DD.MM.YYYY'), 'YYYY-MM-DD'));
$$;

CREATE OR REPLACE VIEW v_solduribanci_la_data AS
  WITH z AS (SELECT qlv_get_pkg('PKG_INCHIDERI.DATASOLDURIBANCI')::date AS data),
  m AS (
    SELECT t.codbanca AS codbankcont, sum(COALESCE(t.incasari, 0) - COALESCE(t.plati, 0)) AS miscare
      FROM trezor t, z
     WHERE t.tipdoc IN (29, 30, 31) AND COALESCE(t.operat, 1) = 1 AND t.datadoc <= z.data
       AND t.datadoc >= date_trunc('month', z.data)::date
     GROUP BY t.codbanca)
  SELECT b.codbankcont,
         COALESCE(s.soldlei, 0) + CASE WHEN COALESCE(b.codmoneda, 0) = 0 THEN COALESCE(m.miscare, 0) ELSE 0 END
           AS soldlei,
         COALESCE(s.soldvaluta, 0) + CASE WHEN COALESCE(b.codmoneda, 0) <> 0 THEN COALESCE(m.miscare, 0) ELSE 0 END
           AS soldvaluta
    FROM nbankcont b CROSS JOIN z
    LEFT JOIN soldbankluna s ON s.codbankcont = b.codbankcont AND s.an = extract(year FROM z.data)
                            AND s.luna = extract(month FROM z.data)
    LEFT JOIN m ON m.codbankcont = b.codbankcont
   WHERE z.data IS NOT NULL;

-- A line's order link is the order's text (prefix, number and date), not a number.
ALTER TABLE trezor1 ALTER COLUMN rivuvid TYPE varchar(100) USING rivuvid::varchar;
UPDATE qlv_temp_def SET coloane = replace(coloane, 'rivuvid numeric', 'rivuvid varchar(100)')
 WHERE nume IN ('tmp_trezor1', 'tmp_trezor1_initial');
