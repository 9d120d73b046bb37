-- The treasury printouts: the document (199) and one line or a person's settlement (226).
INSERT INTO qlvadmin.lists (listid, listver, codset, denumire) VALUES
  (199, 0, 1, 'Document trezorerie'), (226, 0, 1, 'Linie trezorerie / decont')
ON CONFLICT DO NOTHING;
