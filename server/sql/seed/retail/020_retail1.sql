-- Workstation firm RETAIL1: copies of the nomenclatures with last month's prices, an older version of
-- promotion 2, promotion 3 (deleted centrally) and a stale stock summary.
\ir ../common/firm.sql

INSERT INTO postretail (cod, id, denumire, numefirma) VALUES (1, 'POS1', 'Casa 1', 'RETAIL1');
INSERT INTO ngest (codgest, den_gest, codsubunit, gmaster, codpostretail) VALUES
  (1, 'Magazin - raft', 2, 1, 1),
  (3, 'Magazin - rezerva', 2, 0, 1);

INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, anstart, lunastart, datamodif) VALUES
  (11, 1, 1, 4.20, 2024, 1, TIMESTAMP '2024-01-05 08:00:00'),
  (12, 1, 2, 3.90, 2024, 1, TIMESTAMP '2024-01-05 08:00:00'),
  (21, 2, 1, 6.90, 2024, 1, TIMESTAMP '2024-01-05 08:00:00'),
  (41, 4, 1, 18.90, 2024, 1, TIMESTAMP '2024-01-05 08:00:00'),
  (51, 5, 1, 3.20, 2024, 1, TIMESTAMP '2024-01-05 08:00:00');

INSERT INTO promo (codpromo, denumire, datastart, datastop, tippromo, activ) VALUES
  (2, 'Cafea -5%', DATE '2024-02-01', DATE '2024-02-29', 0, 1),
  (3, 'Paine la pret redus', DATE '2024-02-01', DATE '2024-02-29', 0, 1);
INSERT INTO promo1 (codpromo1, codpromo, codobiect, cantmin, discount, pretpromo) VALUES
  (2, 2, 4, 1, 5, NULL), (4, 3, 1, 1, 0, 3.99);
INSERT INTO promo1cadou (codcadou, codpromo1, codpromo, codobiect, cantitate) VALUES (2, 4, 3, 1, 1);
INSERT INTO promo1cadouser (codpromo1cadouser, codcadou, serie) VALUES (2, 2, 'VECHI-01');
INSERT INTO promosub (codpromosub, codpromo, codsubunit) VALUES (2, 2, 2), (3, 3, 2);

INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, cantitate, rest) VALUES
  (1, NULL, 1, 1, 1, 5, 5);

-- Point movements of partner 1 at this workstation: 25 points under scheme 1, 5 under scheme 2.
INSERT INTO partpuncte (codpartpuncte, codpart, codpunctaj, puncte, valoare, codpostretail, data) VALUES
  (1, 1, 1, 10, 1.00, 1, TIMESTAMP '2024-03-02 10:00:00'),
  (2, 1, 1, 15, 1.50, 1, TIMESTAMP '2024-03-05 11:00:00'),
  (3, 1, 2, 5, 0.50, 1, TIMESTAMP '2024-03-06 12:00:00');

-- The foreign-currency constants the firm's constants object reads at start-up: no foreign-currency
-- situation, its currency and bank unset.
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) VALUES
  (1501, 1, 1501, 'SitValuta', 'Situatii in valuta', 0),
  (1502, 1, 1502, 'MonedaSitV', 'Moneda situatiilor in valuta', 0),
  (1503, 1, 1503, 'BancaSitV', 'Banca cursului situatiilor in valuta', 0);
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis) VALUES
  (1501, 1501, 2000, 1, 0, '0'),
  (1502, 1502, 2000, 1, 0, '0'),
  (1503, 1503, 2000, 1, 0, '0');
INSERT INTO constval (valoare, codconstluna) VALUES ('0', 1501), ('0', 1502), ('0', 1503);
