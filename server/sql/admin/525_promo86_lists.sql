-- The promotion printout's list.
INSERT INTO lists (listid, listver, denumire, name, storedprocname) VALUES
  (166, 0, 'Promotie', 'Promotie', 'PKG_LIST_BASE_PromoDOC.PROCESSLIST')
ON CONFLICT DO NOTHING;
