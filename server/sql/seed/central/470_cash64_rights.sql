-- Rights of the cash and bank accounts, subunits, retail workstations, zones, work teams, management-unit
-- classes, languages, management units and work places. Administrators have them.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (6400, 'CASSABANCA', 'Case si banci', 6400, 0, 0),
  (6401, 'TREZBANCACURENT', 'Conturile bancii curente', 6401, 0, 0),
  (6402, 'SUBUNITATI', 'Subunitati', 6402, 0, 0),
  (6403, 'RETAIL', 'Posturi de lucru QlvRetail', 6403, 0, 0),
  (6404, 'ZONE', 'Zone', 6404, 0, 0),
  (6406, 'FORMATII', 'Formatii de lucru', 6406, 0, 0),
  (6407, 'CLASEGEST', 'Clase de gestiuni', 6407, 0, 0),
  (6408, 'LIMBA', 'Limbi', 6408, 0, 0),
  (6409, 'GESTIUNI', 'Gestiuni', 6409, 0, 0),
  (6410, 'LOCMUNCA', 'Locuri de munca', 6410, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie BETWEEN 6400 AND 6410
ON CONFLICT DO NOTHING;
-- the geography cards' lookups open the localities, counties and countries
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codexternfunctie IN ('LOCALITATI', 'JUDETE', 'TARI')
ON CONFLICT DO NOTHING;
