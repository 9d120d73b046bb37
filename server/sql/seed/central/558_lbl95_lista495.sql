-- The price-change labels list of the workstations (495, base version): a document list, its labels printed by
-- the tray agent.
INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, isdocument, storedprocname)
VALUES (495, 0, 0, 'Modificari de pret', 'Modificari de pret', 1, 'PKG_LIST_BASE_SYNCPRETRETAIL.PROCESSLIST')
ON CONFLICT DO NOTHING;
