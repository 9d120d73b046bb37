-- The firm constants the statement import and the order views and save read, defined in the demo firm with the
-- values the program takes when they are missing, so that their paths run and the constants editor lists them.
-- Integers (kind 12) are 0, texts (kind 40) empty.
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, 1, c, s, d, t FROM (VALUES
    (79501, 'DirImpMT940', 'Folderul extraselor bancare MT940', 40),
    (79502, 'FormatMT940', 'Formatul extraselor MT940 (4 = dupa banca contului)', 12),
    (79503, 'PrefixDecontareCard', 'Prefixul decontarilor cu cardul in extrase (denumirea firmei)', 40),
    (79504, 'DocGrupUserCurent', 'Comenzi: doar ale utilizatorilor grupului curent', 40),
    (79505, 'AprobariCmdGest', 'Aprobari comenzi de la gestiuni', 12),
    (79506, 'AutoCmdView', 'Comenzi: coloanele de service auto', 12),
    (79507, 'ComNrTask', 'Comenzi: numarul taskului', 12),
    (79508, 'ViewMareCmdFExt', 'Comenzi furnizori: coloane din extensie', 12),
    (79509, 'ViewMareCmdGExt', 'Comenzi gestiuni: coloane din extensie', 12),
    (79510, 'CmdIntCmdSub', 'Comenzi interne din comenzi catre subunitati', 12),
    (79511, 'ViewMareCmdExt', 'Comenzi interne: coloane din extensie', 12),
    (79512, 'AgentPeComandaF', 'Agent obligatoriu pe comenzi furnizori', 12),
    (79513, 'AvertizLansCom', 'Avertizare la lansarea comenzilor', 12),
    (79514, 'BlocajComFurn', 'Blocaj comenzi furnizori', 12),
    (79515, 'BlocajPretAll', 'Blocaj pret pe toate liniile', 12),
    (79516, 'BlocajPretMinimUtil', 'Blocaj pret minim: utilizatori', 12),
    (79517, 'CmdExpCSV', 'Export comenzi in CSV', 12),
    (79518, 'CmdRezervareStoc', 'Rezervare stoc pe comenzi clienti', 12),
    (79519, 'CmdSRezervareStoc', 'Rezervare stoc pe comenzi catre subunitati', 12),
    (79520, 'CmdValidareCF', 'Validare cod fiscal pe comenzi', 12),
    (79521, 'CodCaractCuAgentRAC', 'Caracteristica cu agentul rezervarilor auto', 12),
    (79522, 'DispProdCantZero', 'Dispozitii de productie cu cantitate zero', 12),
    (79523, 'PermitAccLans', 'Permite acceptarea comenzilor lansate', 12),
    (79524, 'SchimbFormatie', 'Schimbare formatie pe comenzi', 12),
    (79525, 'SkipValidareTermen', 'Fara validarea termenului', 12),
    (79526, 'ValidNeopWMS', 'Validare comenzi interne neoperate in WMS', 12),
    (79527, 'ValidNrInreg', 'Validare numar de inmatriculare', 12),
    (79528, 'ValidarePretUser', 'Validare pret pe utilizator', 12),
    (79529, 'WarnArtCmdInt', 'Avertizare articole din comenzi interne', 12),
    (79530, 'WarnCantFractionar', 'Avertizare cantitati fractionare', 12),
    (79531, 'WarnCmdCAdaos', 'Avertizare adaos pe comenzi clienti', 12),
    (79532, 'WarnIncoTerms', 'Avertizare conditii de livrare', 12),
    (79533, 'AllCmd', 'Comenzi: toate lunile si stadiile', 12),
    (79534, 'CmdCLMasa', 'Comenzi clienti: masa', 12),
    (79535, 'ComVerifCIP', 'Comenzi: verificare CIP', 12),
    (79536, 'AnalizaRezervari', 'Comenzi: analiza rezervarilor', 12),
    (79537, 'InfoStingereCMD', 'Comenzi: informatii stingere', 12),
    (79538, 'AprobariCmdcl', 'Aprobari comenzi clienti', 12),
    (79539, 'CmdArticole', 'Comenzi: articolele in lista', 12),
    (79540, 'DLShowTermen', 'Dispozitii de livrare: termenul', 12),
    (79541, 'ViewMareCmdCExt', 'Comenzi clienti: coloane din extensie', 12),
    (79542, 'AccesClasePartDedic', 'Acces doar la clasele de parteneri dedicate', 12),
    (79543, 'InclusivStrategici', 'Inclusiv partenerii strategici', 12),
    (79544, 'CmdIntCmdCli', 'Comenzi interne din comenzi clienti', 12),
    (79545, 'CmdIntPartCmdCli', 'Comenzi interne: partenerul comenzii clientului', 12),
    (79546, 'AgentPeComanda', 'Agent obligatoriu pe comenzi clienti', 12),
    (79547, 'BlocajComCli', 'Blocaj comenzi clienti', 12),
    (79548, 'CMDModLucruLC', 'Comenzi: modul de lucru al liniilor', 12),
    (79549, 'CantComandatZero', 'Cantitate comandata zero', 12),
    (79550, 'CereDateComandC', 'Date suplimentare pe comenzi clienti', 12),
    (79551, 'CereDateDL', 'Date suplimentare pe dispozitii de livrare', 12),
    (79552, 'CheckDataCmd', 'Verificare data comenzii', 12),
    (79553, 'DelegatCmd', 'Delegat obligatoriu pe comenzi', 12),
    (79554, 'GestLivrFCompletata', 'Gestiune de livrare completata pe comenzi furnizori', 12),
    (79555, 'GestLivrUnica', 'Gestiune de livrare unica', 12),
    (79556, 'LegaturaCmdF', 'Legatura cu comenzile furnizori', 12),
    (79557, 'LotCmdInt', 'Lot pe comenzi interne', 12),
    (79558, 'Niv1Aprobat', 'Primul nivel de aprobare', 12),
    (79559, 'ServAutoExe', 'Service auto: executia', 12),
    (79560, 'StornoCmdCliSuperV', 'Storno comenzi clienti de catre supervizor', 12),
    (79561, 'ValidCantRezF', 'Validare cantitate rezervata furnizori', 12),
    (79562, 'ValidCmdTermenContr', 'Validare termen contract pe comenzi', 12),
    (79563, 'ValidMasaUtila', 'Validare masa utila', 12),
    (79564, 'ValidNRI', 'Validare numar de inregistrare', 12),
    (79565, 'ValidPretZero', 'Validare pret zero', 12),
    (79566, 'ValidareTerDataL', 'Validare termen fata de data livrarii', 12),
    (79567, 'WarnNodAnaliza', 'Avertizare nod de analiza', 12),
    (79568, 'WarnObsCmdFurn', 'Avertizare observatii comenzi furnizori', 12),
    (79569, 'DirExpCmdFurnXML', 'Folderul exportului XML al comenzilor furnizori', 40),
    (79570, 'LimitaComandata', 'Limita valorii comandate', 40),
    (79571, 'LockStocPrevizCmd', 'Gestiuni cu stoc previzionat pe comenzi', 40)) x (c, s, d, t)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
   AND NOT EXISTS (SELECT 1 FROM const1 WHERE upper(simbol) = upper(x.s))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT k.codconst1, k.codconst1, 2000, 1, 0, CASE WHEN k.tipvaloare = 12 THEN '0' ELSE '' END
  FROM const1 k WHERE k.codconst1 BETWEEN 79501 AND 79571
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT CASE WHEN k.tipvaloare = 12 THEN '0' ELSE '' END, k.codconst1
  FROM const1 k WHERE k.codconst1 BETWEEN 79501 AND 79571
   AND EXISTS (SELECT 1 FROM constluna WHERE codconstluna = k.codconst1)
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = k.codconst1);

-- The orders' constants the tests set for themselves (the module's save, checks, views and defaults), with the
-- values a missing constant reads, and the firm's VAT rates: the VAT evaluator of the postings classes a line's rate
-- by them (none set makes it answer 0): the standard 19 of the demo's documents (24 is long out of force), 5 and 9,
-- the margin scheme's 1, no forced rates.
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, 1, c, s, d, t FROM (VALUES
    (79572, 'AtentiePretPromo', 'Atentionare analiza preturi promotionale', 12),
    (79573, 'MifixExtins', 'Mijloace fixe: evidenta extinsa', 12),
    (79574, 'ValidCantCtrC', 'Validare cantitate contracte clienti', 12),
    (79575, 'ValidCantCtrF', 'Validare cantitate contracte furnizori', 12),
    (79576, 'ValidCantOptimCtrC', 'Validare cantitate optima contracte clienti', 12),
    (79577, 'ValidCurs', 'Validare curs valutar', 12),
    (79578, 'AdaosRezCmd', 'Adaos minim la rezervarea comenzilor', 12),
    (79579, 'BlocajPretMinim', 'Blocaj pret minim', 12),
    (79580, 'CmdFurnExpXML', 'Export XML comenzi furnizori', 12),
    (79581, 'DiscDoarNegativ', 'Discount doar negativ', 12),
    (79582, 'GestLivrCompletata', 'Gestiune de livrare completata', 12),
    (79583, 'InterfataBCS', 'Interfata terminale', 12),
    (79584, 'LimitaCmdFAprobate', 'Comenzi furnizori: limita valoare comanda aprobata', 30),
    (79585, 'WarnPUIesModif', 'Avertizare pret diferit de ultimul pret al clientului', 12),
    (79586, 'DocUsers', 'Documentele utilizatorilor', 40),
    (79587, 'CereDateComandC1', 'Date suplimentare pe liniile comenzilor clienti', 12),
    (79588, 'GestIesiri', 'Gestiunea iesirilor', 12),
    (79589, 'ModInchidCMD', 'Modul de inchidere a comenzilor', 12),
    (79590, 'ModInchidDL', 'Modul de inchidere a dispozitiilor de livrare', 12),
    (79591, 'TipLivrare', 'Tipul implicit de livrare', 12),
    (79592, 'ProcTVAArt315', 'Cota TVA regim special (art. 315)', 12),
    (79593, 'ProcTVAMax', 'Cota TVA standard', 12),
    (79594, 'ProcTVAMed', 'Cota TVA medie', 12),
    (79595, 'ProcTVAMin', 'Cota TVA minima', 12),
    (79596, 'ProcTVAReg', 'Cota TVA fortata x', 12),
    (79597, 'ProcTVAReg2', 'Cota TVA fortata y', 12),
    (79598, 'AdaosOrMarja', 'Adaos sau marja (2 = marja)', 12),
    (79599, 'ComSATermenLiv', 'Comenzi catre subunitati: termen de livrare', 12),
    (79600, 'DirExportCmdClienti', 'Folderul exportului comenzilor clienti', 40),
    (79601, 'DispLivrRezerv', 'Dispozitii de livrare: verificarea rezervarilor', 12),
    (79602, 'ImplicitAprobWMS_DL', 'Dispozitii de livrare: aprobare WMS implicita', 12),
    (79603, 'ImplicitPretAmanunt', 'Comenzi clienti: pret cu amanuntul implicit', 12),
    (79604, 'InterfataVUZ', 'Interfata VUZ', 12),
    (79605, 'LegaturaCmdIesProd', 'Legatura comenzilor cu iesirile din productie', 12),
    (79606, 'LegaturaCmdIntrProd', 'Legatura comenzilor cu intrarile din productie', 12),
    (79607, 'LegaturaCmdRaportP', 'Legatura comenzilor cu rapoartele de productie', 12),
    (79608, 'LimitaCredCMD2', 'Limita de credit pe comenzi: valoarea comenzii', 12),
    (79609, 'MaxAprobArtStoc', 'Numarul maxim de aprobari: articole de stoc', 12),
    (79610, 'MaxAprobServ', 'Numarul maxim de aprobari: servicii', 12),
    (79611, 'MonedaAdaosMin', 'Moneda adaosului minim', 12),
    (79612, 'RAC_CASCO', 'Rent a car: CASCO', 12),
    (79613, 'RAC_SCDW', 'Rent a car: SCDW', 12),
    (79614, 'StocNegativEmul', 'Stoc negativ la bonurile de casa', 12),
    (79615, 'TipDelegat', 'Tipul delegatului', 12),
    (79616, 'TrezSelCom', 'Trezorerie: selectie comenzi', 12)) x (c, s, d, t)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
   AND NOT EXISTS (SELECT 1 FROM const1 WHERE upper(simbol) = upper(x.s))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT k.codconst1, k.codconst1, 2000, 1, 0, v.v
  FROM const1 k JOIN (VALUES ('PROCTVAART315', '1'), ('PROCTVAMAX', '19'), ('PROCTVAMED', '5'),
                             ('PROCTVAMIN', '9')) v (s, v) ON v.s = upper(k.simbol)
 WHERE k.codconst1 BETWEEN 79572 AND 79616
UNION ALL
SELECT k.codconst1, k.codconst1, 2000, 1, 0, CASE WHEN k.tipvaloare = 40 THEN '' ELSE '0' END
  FROM const1 k
 WHERE k.codconst1 BETWEEN 79572 AND 79616
   AND upper(k.simbol) NOT IN ('PROCTVAART315', 'PROCTVAMAX', 'PROCTVAMED', 'PROCTVAMIN')
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT l.valafis, l.codconstluna FROM constluna l
 WHERE l.codconstluna BETWEEN 79572 AND 79616
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = l.codconstluna);

-- The OSS VAT regularisations' right. Administrators have it.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (7950, 'REGOSS', 'Regularizari TVA OSS', 7950, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codexternfunctie = 'REGOSS'
ON CONFLICT DO NOTHING;

-- The payment authorisations' extension fields: one text field, so that their editor opens in the demo.
INSERT INTO cfgtables (codcfgtable, numetabela)
SELECT 7950, 'PLATIEXT' WHERE NOT EXISTS (SELECT 1 FROM cfgtables WHERE upper(numetabela) = 'PLATIEXT');
INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, marime, zecimale, indexlocal)
SELECT 7950, c.codcfgtable, 'DETALII', 'Detalii ordonantare', 'A', 100, 0, 1 FROM cfgtables c
 WHERE upper(c.numetabela) = 'PLATIEXT' ORDER BY c.codcfgtable LIMIT 1
ON CONFLICT DO NOTHING;
DO $$ BEGIN
  PERFORM pkg_cfgtables_check_struct_extensie('PLATIEXT', 'CODPLATA');
END $$;
