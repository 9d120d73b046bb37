-- Nomenclatures shared by the central firm and the workstation's firm (same keys on both sides:
-- the central firm is their master, the workstation receives copies).
INSERT INTO nsubunit (codsubunit, den_subunit, cif, regcom, numepresc, efact) VALUES
  (1, 'Sediu central', 'RO12345674', 'J40/1/2024', 'SEDIU', 0),
  (2, 'Magazin', 'RO12345674', 'J40/1/2024', 'MAG', 0),
  (3, 'Depozit', 'RO12345674', 'J40/1/2024', 'DEP', 0);

INSERT INTO npart (codpart, den_part, regcom, persoanafizica) VALUES
  (1, 'CLIENT ALFA SRL', 'J12/345/2010', 0),
  (2, 'FURNIZOR BETA SA', 'J40/678/2005', 0),
  (3, 'ION POPESCU', NULL, 1);
INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, principal) VALUES
  (1, 1, 'RO1234567', 1), (2, 2, 'RO7654321', 1), (3, 3, '1800101400015', 1);
INSERT INTO nagenda (codagenda, codsubunit, codpart, email, sector, strada, nr1, bloc, scara, etaj, apart,
                     codlocalit, telefon, sediusocial, codpostal) VALUES
  (1, 1, NULL, 'office@demo.example', '3', 'Str. Lalelelor', '10', 'A1', '2', '3', '12', 1, '021 000 0001', 4, '123'),
  (2, 2, NULL, 'magazin@demo.example', '3', 'Bd. Unirii', '5', NULL, NULL, NULL, NULL, 1, '021 000 0002', 0, '030167'),
  (3, NULL, 1, 'alfa@client.example', NULL, 'Str. Memorandumului', '28', NULL, NULL, NULL, NULL, 2, '0264 000 003', 4, '400114');

INSERT INTO nbank (codbank, simbol, denumire) VALUES (1, 'BEX', 'Banca Exemplu');
INSERT INTO nbankcont (codbankcont, nrcont, codbank, moneda, codsubunit) VALUES
  (1, 'RO49AAAA1B31007593840000', 1, 'RON', 1);
UPDATE nsubunit SET codbankcont = 1 WHERE codsubunit = 1;

INSERT INTO version (version) VALUES (23.091);
INSERT INTO luna_records_flags (userid, pretm_flg, nart_flg, nartobj_flg, ioart_flg)
VALUES (0, 1, 1, 1, 1);

INSERT INTO tipuriplati (tipcasa, tipplata, denplata) VALUES
  (0, 1, 'Numerar'), (0, 2, 'Card'), (1, 1, 'Numerar'), (1, 2, 'Card'), (9, 1, 'Tichete'), (10, 1, 'Numerar'),
  (15, 1, 'Virament');

-- Months fixed so that nothing depends on today's date.
INSERT INTO setluni (tip, an, luna) VALUES
  ('INITIALA', 2024, 1), ('CURENTA', 2024, 3), ('MAXIMA', 2024, 6), ('BLOCATA', 2024, 2);

INSERT INTO ntva (codtva, denumire, procent) VALUES (1, 'TVA 19%', 19), (2, 'TVA 9%', 9), (3, 'TVA 5%', 5), (4, 'Scutit', 0);
INSERT INTO ntaxe (codtaxa, den_taxa, valoare) VALUES (1, 'Fara taxa', 0), (2, 'Garantie SGR', 0.50);
INSERT INTO num (codum, den_um, simbol) VALUES (1, 'bucata', 'buc'), (2, 'kilogram', 'kg'), (3, 'litru', 'l');
INSERT INTO num1 (codum1, codum, den_um1, zecimale, secundara, raport) VALUES
  (1, 1, 'buc', 0, 0, 1), (2, 2, 'kg', 3, 0, 1), (3, 3, 'l', 3, 0, 1), (4, 1, 'bax 6 buc', 0, 1, 6);
INSERT INTO ncatpret (codcatpret, denumire, tip, rotunjire) VALUES (1, 'Pret amanunt', 1, 5), (2, 'Pret en-gros', 2, 5);

INSERT INTO nart (codarticol, den_articol, codintern, codum, codtva, codtaxa, casademarcat, tipart) VALUES
  (1, 'Paine 500g', 'P001', 1, 2, 1, 1, 0),
  (2, 'Lapte 1L', 'L001', 3, 2, 1, 1, 0),
  (3, 'Transport', 'S001', 1, 1, 1, 0, 1),
  (4, 'Cafea 250g', 'C001', 1, 1, 1, 1, 0),
  (5, 'Apa plata 2L', 'A001', 3, 1, 2, 1, 0);
INSERT INTO nart1 (codnart1, codarticol, anstart, lunastart, codtva)
SELECT codarticol, codarticol, 2024, 1, codtva FROM nart;
INSERT INTO nartobj (codobiect, codarticol, denumire, codintern, codextern) VALUES
  (1, 1, 'Paine 500g', 'P001', '5940000000011'),
  (2, 2, 'Lapte 1L', 'L001', '5940000000028'),
  (3, 3, 'Transport', 'S001', NULL),
  (4, 4, 'Cafea 250g', 'C001', '5940000000042'),
  (5, 5, 'Apa plata 2L', 'A001', '5940000000059');
INSERT INTO nartobj1 (codnartobj1, codobiect, anstart, lunastart, greutate)
SELECT codobiect, codobiect, 2024, 1, NULL FROM nartobj;
INSERT INTO codextalt (codcodextalt, codobiect, codextern) VALUES (1, 2, '5940000000127');

-- Constants: general ones (user 0) and per-user ones.
INSERT INTO categconst (codcateg, indexlocal, denumire, tipcateg) VALUES (1, 1, 'Generale', 'G'), (2, 2, 'Utilizator', 'U');
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) VALUES
  (1, 1, 1, 'CodCatPretEmul', 'Categoria de pret la vanzare', 0),
  (2, 2, 1, 'CodCatPretEmulUsr', 'Categoria de pret la vanzare a utilizatorului', 0),
  (3, 1, 2, 'ZecimaleCalc', 'Zecimale de calcul', 0),
  (4, 1, 3, 'AdminBaza', 'Schema firmei centrale', 1),
  (5, 1, 4, 'SkipMesajPretNou', 'Fara mesaj la preturi noi', 0),
  (6, 1, 5, 'ConstantaGoala', 'Constanta fara valoare', 1);
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis) VALUES
  (1, 1, 2024, 1, 0, '1'),
  (2, 2, 2024, 1, 2, '2'),
  (3, 3, 2024, 1, 0, '2'),
  (4, 3, 2024, 5, 0, '3'),
  (5, 4, 2024, 1, 0, 'DEMO'),
  (6, 5, 2024, 1, 0, '0');
INSERT INTO constval (valoare, codconstluna) VALUES ('1', 1), ('2', 2), ('2', 3), ('3', 4), ('DEMO', 5), ('0', 6);

INSERT INTO ntari SELECT * FROM qlvadmin.ntari;
INSERT INTO njudet SELECT * FROM qlvadmin.njudet;
INSERT INTO nlocalit SELECT * FROM qlvadmin.nlocalit;

-- Loyalty schemes: scheme 2 grants nothing per point (its limit is 0).
INSERT INTO punctaje (codpunctaj, denumire, datastart, dataend) VALUES
  (1, 'Puncte fidelitate', DATE '2024-01-01', DATE '2024-12-31'),
  (2, 'Campanie martie', DATE '2024-03-01', DATE '2024-03-31');
INSERT INTO puncteuse (codpuncteuse, codpunctaj, puncte, valacordata) VALUES (1, 1, 100, 10.00), (2, 2, 0, 5.00);

INSERT INTO npers (codpers, logonname, nume, prenume, cnp) VALUES
  (1, 1, 'POPESCU', 'MARIA', '2800101400011'),
  (2, 2, 'IONESCU', 'ANA', NULL);
