-- Offers: the rights of the client and the supplier offers' views and of the agent asked on offers, held by the
-- administrators' group, and one number book of each offer type at the head office.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (82001, 'OFERTECLI', 'Oferte catre clienti', 82001, 0, 0),
  (82002, 'OFERTEFURN', 'Oferte de la furnizori', 82002, 0, 0),
  (82003, 'AGENTIESIRI', 'Agent diferit de al partenerului', 82003, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie BETWEEN 82001 AND 82003
ON CONFLICT DO NOTHING;

INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) VALUES
  (82050, 'OFC', 'Oferte clienti', 'OFC', 1, 9999, 0, 1),
  (82051, 'OFF', 'Oferte furnizori', 'OFF', 1, 9999, 0, 1)
ON CONFLICT DO NOTHING;
INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (82050, 82050, 50), (82051, 82051, 51)
ON CONFLICT DO NOTHING;
INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES
  (nextval('seq_docfree'), 82050, 1, 9999), (nextval('seq_docfree'), 82051, 1, 9999);
