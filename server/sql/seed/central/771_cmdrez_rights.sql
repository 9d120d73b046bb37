-- Orders: the payment terms dialog, the batch invoice generator and invoicing on another day than today, editing a
-- client order already discharged, and deciding each approval level of supplier, client, subunit and management-unit
-- orders (levels 1 to 3); the administrators' group holds them.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (77101, 'TERMENCC', 'Termene de plata pe comenzi', 77101, 0, 0),
  (77102, 'GENFACT', 'Generator de facturi', 77102, 0, 0),
  (77103, 'FACTALTAZI', 'Facturare in alta zi decat azi', 77103, 0, 0),
  (77104, 'CCSTINSE', 'Modificare comenzi clienti stinse', 77104, 0, 0),
  (77105, 'APROBCMDF_1', 'Aprobare comenzi furnizori nivel 1', 77105, 0, 0),
  (77106, 'APROBCMDF_2', 'Aprobare comenzi furnizori nivel 2', 77106, 0, 0),
  (77107, 'APROBCMDF_3', 'Aprobare comenzi furnizori nivel 3', 77107, 0, 0),
  (77108, 'APROBCMDC_1', 'Aprobare comenzi clienti nivel 1', 77108, 0, 0),
  (77109, 'APROBCMDC_2', 'Aprobare comenzi clienti nivel 2', 77109, 0, 0),
  (77110, 'APROBCMDC_3', 'Aprobare comenzi clienti nivel 3', 77110, 0, 0),
  (77111, 'APROBCMDSUB_1', 'Aprobare comenzi subunitati nivel 1', 77111, 0, 0),
  (77112, 'APROBCMDSUB_2', 'Aprobare comenzi subunitati nivel 2', 77112, 0, 0),
  (77113, 'APROBCMDSUB_3', 'Aprobare comenzi subunitati nivel 3', 77113, 0, 0),
  (77114, 'APROBCMDG_1', 'Aprobare comenzi gestiuni nivel 1', 77114, 0, 0),
  (77115, 'APROBCMDG_2', 'Aprobare comenzi gestiuni nivel 2', 77115, 0, 0),
  (77116, 'APROBCMDG_3', 'Aprobare comenzi gestiuni nivel 3', 77116, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie BETWEEN 77101 AND 77116
ON CONFLICT DO NOTHING;
