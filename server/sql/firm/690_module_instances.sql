-- Working tables that several data modules of one connection use at once: the partner, management-unit, subunit,
-- bank-account and location modules keep their addresses in TMP_NAGENDA, the partner and bank-account modules their
-- contact persons in TMP_NPERSCONTACT, the persons and courses modules their course rows in TMP_NPERSCURSX. Each open
-- module keeps its own rows (create_qlv_temp).
UPDATE qlv_temp_def SET per_instanta = true WHERE nume IN ('tmp_nagenda', 'tmp_nperscontact', 'tmp_nperscursx');
