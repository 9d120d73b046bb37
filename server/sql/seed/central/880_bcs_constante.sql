-- The firm constants of the barcode-terminal exchange: every exchange folder unset, the files' key the external code,
-- no articles made from imported lines. A constant the firm already has keeps its row.
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, 1, c, s, d, t FROM (VALUES
    (88101, 'DirImportFactInt', 'Folder terminale: ImportFactInt', 40),
    (88102, 'DirExportFactInt', 'Folder terminale: ExportFactInt', 40),
    (88103, 'DirImportAEFurn', 'Folder terminale: ImportAEFurn', 40),
    (88104, 'DirExportAEFurn', 'Folder terminale: ExportAEFurn', 40),
    (88105, 'DirImportChitIntr', 'Folder terminale: ImportChitIntr', 40),
    (88106, 'DirImportBonIntr', 'Folder terminale: ImportBonIntr', 40),
    (88107, 'DirImportDVI', 'Folder terminale: ImportDVI', 40),
    (88108, 'DirExportDVI', 'Folder terminale: ExportDVI', 40),
    (88109, 'DirImportAISub', 'Folder terminale: ImportAISub', 40),
    (88110, 'DirImportIntrProd', 'Folder terminale: ImportIntrProd', 40),
    (88111, 'DirExportGenNP', 'Folder terminale: ExportGenNP', 40),
    (88112, 'DirImportCmdFurn', 'Folder terminale: ImportCmdFurn', 40),
    (88113, 'DirExportCmdFurn', 'Folder terminale: ExportCmdFurn', 40),
    (88114, 'DirImpContracteF', 'Folder terminale: ImpContracteF', 40),
    (88115, 'DirImpTransfBCS', 'Folder terminale: ImpTransfBCS', 40),
    (88116, 'DirImpMariri', 'Folder terminale: ImpMariri', 40),
    (88117, 'DirImpMonetar', 'Folder terminale: ImpMonetar', 40),
    (88118, 'DirImpEmul', 'Folder terminale: ImpEmul', 40),
    (88119, 'DirImportCmdCl', 'Folder terminale: ImportCmdCl', 40),
    (88120, 'DirExportCmdClienti', 'Folder terminale: ExportCmdClienti', 40),
    (88121, 'DirImportFactIes', 'Folder terminale: ImportFactIes', 40),
    (88122, 'DirExportFactIes', 'Folder terminale: ExportFactIes', 40),
    (88123, 'DirImportAEClienti', 'Folder terminale: ImportAEClienti', 40),
    (88124, 'DirExportAEClienti', 'Folder terminale: ExportAEClienti', 40),
    (88125, 'DirImportBonIes', 'Folder terminale: ImportBonIes', 40),
    (88126, 'DirImportAESub', 'Folder terminale: ImportAESub', 40),
    (88127, 'DirExportAESub', 'Folder terminale: ExportAESub', 40),
    (88128, 'DirImportBonCons', 'Folder terminale: ImportBonCons', 40),
    (88129, 'DirImportFactIesAviz', 'Folder terminale: ImportFactIesAviz', 40),
    (88130, 'DirExportFactIesAviz', 'Folder terminale: ExportFactIesAviz', 40),
    (88131, 'DirImportCmdGest', 'Folder terminale: ImportCmdGest', 40),
    (88132, 'DirImportCmdSub', 'Folder terminale: ImportCmdSub', 40),
    (88133, 'DirExportCmdSub', 'Folder terminale: ExportCmdSub', 40),
    (88134, 'DirImpOferte', 'Folder terminale: ImpOferte', 40),
    (88135, 'DirImpProdComp', 'Folder terminale: ImpProdComp', 40),
    (88136, 'DirImportPromo', 'Folder terminale: ImportPromo', 40),
    (88137, 'DirImportGenNP', 'Folder terminale: ImportGenNP', 40),
    (88138, 'BCSArtKey', 'Cheia articolelor in fisierele terminalelor', 12),
    (88139, 'ArtNouComenziXLS', 'Articole noi din foile de calcul ale comenzilor', 12),
    (88140, 'ArtNouOferteXLS', 'Articole noi din foile de calcul ale ofertelor', 12),
    (88141, 'ArtNouIntrariBCS', 'Articole noi din fisierele terminalelor la intrari', 12)) x (c, s, d, t)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
   AND NOT EXISTS (SELECT 1 FROM const1 WHERE upper(simbol) = upper(x.s))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT k.codconst1, k.codconst1, 2000, 1, 0, CASE WHEN k.tipvaloare = 40 THEN '' ELSE '0' END
  FROM const1 k
 WHERE k.codconst1 BETWEEN 88101 AND 88141
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT l.valafis, l.codconstluna FROM constluna l
 WHERE l.codconstluna BETWEEN 88101 AND 88141
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = l.codconstluna);
