-- The compound articles chosen for the production lists, one set per user (the lists' packages read the rows of
-- their session's user), and the options the selection form hands to each list's package, kept per session as
-- <PACKAGE>.P0 ... (empty when not given).
CREATE TABLE IF NOT EXISTS tmp_prodcomp_man (codprodcomp numeric, codobiect numeric, cant numeric, pret numeric,
                                             userid numeric);
CREATE INDEX IF NOT EXISTS ix_tmp_prodcomp_man_userid ON tmp_prodcomp_man (userid);
CREATE TABLE IF NOT EXISTS tmp_proiectnod_man (codproiect numeric, codobiect numeric, cant numeric, necesar numeric,
                                               userid numeric);
CREATE INDEX IF NOT EXISTS ix_tmp_proiectnod_man_userid ON tmp_proiectnod_man (userid);

CREATE OR REPLACE FUNCTION qlv_liste_productie_parametri(ppachet varchar, pvalori numeric[]) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  i integer;
BEGIN
  FOR i IN 1 .. array_length(pvalori, 1) LOOP
    PERFORM qlv_set_pkg(ppachet || '.p' || (i - 1), pvalori[i]::text);
  END LOOP;
END $$;

-- all articles, price source, choice kind, stock, stock of the chosen units, weighted average prices, inactive
CREATE OR REPLACE FUNCTION pkg_list_base_consum_prod_setallparams(ptoate numeric, psursa numeric, ptip numeric,
                                                                  pstoc numeric, pgeststoc numeric, ppmp numeric,
                                                                  pinactive numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_liste_productie_parametri('pkg_list_base_consum_prod',
                                        ARRAY[ptoate, psursa, ptip, pstoc, pgeststoc, ppmp, pinactive]);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_manprod_setallparams(ptoate numeric, ptip numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_liste_productie_parametri('pkg_list_base_manprod', ARRAY[ptoate, ptip]);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_tehprod_setallparams(ptoate numeric, ptip numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_liste_productie_parametri('pkg_list_base_tehprod', ARRAY[ptoate, ptip]);
END $$;

-- The recipe window's propagation of a recipe's sheet: to every recipe (1) or to the user's chosen ones (0).
CREATE OR REPLACE FUNCTION pkg_prodcomp_setparams(ptoate numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_liste_productie_parametri('pkg_prodcomp', ARRAY[ptoate]);
END $$;
