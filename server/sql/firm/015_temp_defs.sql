-- The working tables of the firm (every family adds its own rows here).
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  -- prices taken over by the retail workstations, in the order they are copied
  ('tmp_nart', 'nart', NULL),
  ('tmp_ntaxe', 'ntaxe', NULL),
  ('tmp_nart1', 'nart1', NULL),
  ('tmp_nartobj', 'nartobj', NULL),
  ('tmp_nartobj1', 'nartobj1', NULL),
  ('tmp_num', 'num', NULL),
  ('tmp_num1', 'num1', NULL),
  ('tmp_pretm', 'pretm', NULL),
  ('tmp_pretmamb', 'pretmamb', NULL),
  ('tmp_ncatpret', 'ncatpret', NULL),
  ('tmp_codextalt', 'codextalt', NULL),
  ('tmp_al_refresh', NULL, 'tabela varchar(30), cod numeric'),
  -- the queue rows a price preparation saw
  ('tmp_syncpretretail', 'syncpretretail', NULL),
  -- the keys the price selections of those queue rows share (the articles' taxes and units, the categories)
  ('tmp_preturi_chei', NULL, 'tip varchar(10), cod numeric'),
  -- stock summary lines received by a workstation
  ('tmp_nirstoc_man', NULL, 'codnirstoc numeric, codgestprod numeric, codobiect numeric, codioart numeric, rest numeric(15,3)'),
  -- session filters and lists
  ('tmp_manevra', NULL, 'codunic numeric'),
  ('tmp_manevra_liste', NULL, 'codunic numeric'),
  ('tmp_subunitdedicate', NULL, 'codsubunit numeric'),
  ('tmp_gestdedicate', NULL, 'codgest numeric'),
  ('tmp_conturidedicate', NULL, 'codcont numeric'),
  ('tmp_claseadedicate', NULL, 'codclasea numeric'),
  ('tmp_clasepdedicate', NULL, 'codclasep numeric'),
  ('tmp_userdoc', NULL, 'codutilizator numeric'),
  ('tmp_utilizator', NULL, 'codutilizator numeric, username varchar(30), nume varchar(100), dengrup varchar(100)'),
  ('tmp_machete', NULL, 'codmacheta numeric, prefix varchar(30), numepresc varchar(100), numeext varchar(100)'),
  ('tmp_constvalpos', NULL, 'cod numeric, idx numeric, valposibile varchar(1000), codconstluna numeric');
