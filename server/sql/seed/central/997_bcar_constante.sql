-- The weighing-and-analysis tickets: the right under which they are edited and taken into documents (administrators
-- have it), and the firm constants of their rules, with the values the program takes when they are missing.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (88204, 'BCAR', 'Bonuri de cantarire si analiza', 88204, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie = 88204
ON CONFLICT DO NOTHING;

INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, 1, c, s, d, t FROM (VALUES
    (88280, 'DocNeopBCAR', 'BCAR: bonurile noi sunt neoperate', 12),
    (88281, 'AtentieExtBCAR', 'BCAR: intreaba de informatiile suplimentare la adaugare', 12),
    (88282, 'BCARpeLuna', 'BCAR: lista arata doar luna de lucru', 12),
    (88283, 'BCARBlocareData', 'BCAR: data in afara lunii de lucru (2 blocare, 3 avertizare)', 12),
    (88284, 'BCARContractIntr', 'BCAR: contract la furnizori (2 avertizare, 3 blocare)', 12),
    (88285, 'BCARContractIes', 'BCAR: contract la clienti (2 avertizare, 3 blocare)', 12),
    (88286, 'ValidIndicSalvBCAR', 'BCAR: indicii formulei la salvare (1 avertizare, 3 blocare)', 12),
    (88287, 'CalcPretBCAR', 'BCAR: Formula de calcul pret achizitie', 40),
    (88288, 'BCARPUContrIntr', 'BCAR: pretul din contract la furnizori (1, 2, 3, 4)', 12),
    (88289, 'BCARPUContrIes', 'BCAR: pretul din contract la clienti (1, 2)', 12),
    (88290, 'CumulezBCAR', 'BCAR: cumulez bonurile aceluiasi articol si lot', 12),
    (88291, 'InversCantBCAR', 'BCAR: cantitatea neta pe linie, utila pe UM2', 12),
    (88292, 'PrelCantUtilBCAR', 'BCAR: preiau cantitatea utila (1) sau utila la STAS', 12),
    (88293, 'ArtDifConfirmBCAR', 'BCAR: Articol pentru facturare diferente confirmate de catre client', 12),
    (88294, 'ArtDifConfirmFBCAR', 'BCAR: Articol pentru facturare diferente confirmate catre furnizor', 12),
    (88295, 'ValidSediuBCAR', 'BCAR: sediul la generare (1 avertizare, 3 blocare)', 12),
    (88296, 'ValidAutoBCAR', 'BCAR: delegatul si auto la generare (1 avertizare, 3 blocare)', 12),
    (88297, 'ValidIndicGenDocBCAR', 'BCAR: indicii formulei la generare (1 avertizare, 3 blocare)', 12),
    (88298, 'CarnetBonAchiz', 'BCAR: borderourile de achizitie din carnet', 12),
    (88299, 'PrelDocInsotire', 'BCAR: documentul de insotire preluat la generare', 12)) x (c, s, d, t)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
   AND NOT EXISTS (SELECT 1 FROM const1 WHERE upper(simbol) = upper(x.s))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT k.codconst1, k.codconst1, 2000, 1, 0, CASE WHEN k.tipvaloare = 40 THEN '' ELSE '0' END
  FROM const1 k
 WHERE k.codconst1 BETWEEN 88280 AND 88299
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT l.valafis, l.codconstluna FROM constluna l
 WHERE l.codconstluna BETWEEN 88280 AND 88299
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = l.codconstluna);
