/*
 * Names the zero-based column positions of the input module's working tables, so that code can
 * read a column with Fields(n) without looking up its name. Each table has its own enum, and since
 * the enums are unscoped, the table prefix keeps equal column names apart. The window hands these
 * numbers to its line, reception, delivery and discount engines, which then work on tables whose
 * columns they know by position. The numbers must follow the order of the columns in the table:
 * one inserted in the middle shifts all that follow, and the compiler does not notice a mismatch.
 * Within an enum the positions run from 0 without gaps.
 */
#pragma once
// Column positions of the input documents' working tables: the line engines and the handlers address these tables
// by position, so each position has its name.

#include <cstdint>

// clang-format off
// TMP_INTRARI
enum : int32_t
{
    // The document header, which MainSource shows. TipDoc here is a column; the window's own
    // decisions on the document kind go through TIntrariDB::TipDocument instead.
    fINTRARI_CodIntr = 0, fINTRARI_TipDoc = 1, fINTRARI_Anulat = 2,
    fINTRARI_Blocat = 3, fINTRARI_Operat = 4, fINTRARI_PrefixDoc = 5,
    fINTRARI_NrDoc = 6, fINTRARI_DataDoc = 7, fINTRARI_Partener = 8,
    fINTRARI_NrAviz = 9, fINTRARI_CarnetDoc = 10, fINTRARI_ValDoc = 11,
    fINTRARI_TVADoc = 12, fINTRARI_Majorari = 13, fINTRARI_An = 14,
    fINTRARI_Luna = 15, fINTRARI_Obs = 16, fINTRARI_Satelit = 17,
    fINTRARI_Complex = 18, fINTRARI_Initializari = 19, fINTRARI_CodSubunit = 20,
    fINTRARI_CodFiscal = 21, fINTRARI_SeriaDoc = 22, fINTRARI_Bugetare = 23,
    fINTRARI_ValSuplim = 24, fINTRARI_ContSuplim = 25, fINTRARI_TipRepSuplim = 26,
    fINTRARI_CodLocatie = 27, fINTRARI_TipFactura = 28, fINTRARI_CodGestProd = 29,
    // TipTVA steers the tax in CalculeazaTVA: 5, 6 and 7 give no VAT, and 9 replaces the line's
    // rate by the one of the constant ProcTVAArt315.
    fINTRARI_Subunitate = 30, fINTRARI_TipTVA = 31, fINTRARI_Moneda = 32,
    // Curs is the rate SetCursDocument writes, rounded to 4 decimals. ValoareTransport treats a
    // rate of 0 as 1.
    fINTRARI_Curs = 33, fINTRARI_UserID = 34, fINTRARI_DataCreare = 35,
    // TipTranzactie is one column behind three combo boxes with separate value ranges: 1 to 3, 5
    // and 6, and 7 to 11.
    fINTRARI_TipTranzactie = 36, fINTRARI_DiscVol = 37, fINTRARI_DiscTer = 38,
    fINTRARI_NRI = 39, fINTRARI_SCHIMB = 40, fINTRARI_CodFormatie = 41,
    fINTRARI_IDImport = 42, fINTRARI_Delegat = 43, fINTRARI_MijlTransp = 44,
    fINTRARI_NrTransp = 45, fINTRARI_FaraReg = 46, fINTRARI_ExclusPlata = 47,
    fINTRARI_CodAuto = 48, fINTRARI_ProRata = 49, fINTRARI_CodContract = 50,
    // TVAIncasare is the own choice to deduct VAT at payment, while TVAIncasare_F says that the
    // supplier's invoice carries VAT on collection. They can differ, as ImplicitCuTVAIncasare
    // keeps the partner's flag out of the first.
    fINTRARI_CodAnaliza = 51, fINTRARI_TVAIncasare = 52, fINTRARI_TVAIncasare_F = 53,
    fINTRARI_CursDoc = 54, fINTRARI_Transportator = 55, fINTRARI_ValTransport = 56,
    fINTRARI_Custodie = 57, fINTRARI_FactSimplif = 58, fINTRARI_Agent = 59,
    fINTRARI_CursNIR = 60, fINTRARI_StadiuWMS = 61, fINTRARI_DataRefScad = 62,
    fINTRARI_Autofacturare = 63, fINTRARI_TipLivrare = 64, fINTRARI_NaturaTranz = 65,
    fINTRARI_ModTransp = 66, fINTRARI_SplitTVA = 67, fINTRARI_ORDONANTAT = 68,
    fINTRARI_ExportVUZ = 69, fINTRARI_ExportatVUZ = 70, fINTRARI_ProcStopaj = 71,
    fINTRARI_TipSAFT = 72, fINTRARI_TipET = 73, fINTRARI_Is_ETransp = 74,
    // ScadentaC holds a number of days, not a date: DoAfterFurnSelectat fills it from the supplier
    // or counts it from the document date.
    fINTRARI_SoldPart = 75, fINTRARI_ScadentaC = 76, fINTRARI_ScadenteSetateManual = 77,
    // PartComunitar and SimbAutoTara describe the chosen seat; AfterLocatieChoosen copies them
    // from its fields UE and Tara.
    fINTRARI_NumeDelegat = 78, fINTRARI_PartComunitar = 79, fINTRARI_SimbAutoTara = 80,
    fINTRARI_DEZAGREGARE = 81, fINTRARI_UIT = 82, fINTRARI_ET_IDINCARCARE = 83,
    fINTRARI_ET_IDDESCARCARE = 84, fINTRARI_ET_TIPMEDIU = 85, fINTRARI_ET_STATUS = 86,
};
// TMP_INTRARI1
enum : int32_t
{
    // The document lines. CodIntr1 identifies a line, and reception lines point back to it through
    // their own CodIntr1, which CalculeazaTVANirStoc uses to find the line they came from.
    fINTRARI1_CodIntr1 = 0, fINTRARI1_CodIntr = 1, fINTRARI1_IndexLocal = 2,
    fINTRARI1_TipLinie = 3, fINTRARI1_UMSec = 4, fINTRARI1_An = 5,
    // ContServ is the service account of a line; 0 means none. ValoareTransport picks the
    // transport lines by it.
    fINTRARI1_Luna = 6, fINTRARI1_ContServ = 7, fINTRARI1_GestAct = 8,
    // PU is the price the line engine works with, and PretOrig is handed to it as the second
    // price.
    fINTRARI1_CodObiect = 9, fINTRARI1_PretOrig = 10, fINTRARI1_PU = 11,
    fINTRARI1_Cant = 12, fINTRARI1_TVA = 13, fINTRARI1_AdDim = 14,
    // RestFact has a second use for document kind 6: when the article has serials,
    // Sincronizare_Intrari1_Nirstoc reads a nonzero value here as the code of a serial.
    fINTRARI1_RestFact = 15, fINTRARI1_NrCertif = 16, fINTRARI1_TG = 17,
    fINTRARI1_PUMaximal = 18, fINTRARI1_PURidicata = 19, fINTRARI1_ProcAdaos = 20,
    fINTRARI1_FurnAvizSub = 21, fINTRARI1_DataAchizAvizSub = 22, fINTRARI1_CodObligStorno = 23,
    fINTRARI1_CursFacturaAvans = 24, fINTRARI1_MIFIX = 25, fINTRARI1_CoefDiscMaj = 26,
    fINTRARI1_Obs = 27, fINTRARI1_CodObiectOrig = 28, fINTRARI1_ParitateOrig = 29,
    fINTRARI1_ContDiscount = 30, fINTRARI1_Zile = 31, fINTRARI1_CodCmd1AE = 32,
    fINTRARI1_ZileCmd = 33, fINTRARI1_CodMifix = 34, fINTRARI1_RestImbMF = 35,
    fINTRARI1_CodIntr1Storno = 36, fINTRARI1_CodOferta1 = 37, fINTRARI1_CodCentru = 38,
    fINTRARI1_Custodie = 39, fINTRARI1_RestAsteptare = 40, fINTRARI1_ContAsteptare = 41,
    fINTRARI1_CodAuto = 42, fINTRARI1_TVANeded = 43, fINTRARI1_CodCmdInt1 = 44,
    fINTRARI1_CodAnalizaNod = 45, fINTRARI1_CodContract1 = 46, fINTRARI1_Taxa = 47,
    fINTRARI1_Preluat = 48, fINTRARI1_TermenContract = 49, fINTRARI1_PretUM1 = 50,
    fINTRARI1_ICONTPART = 51, fINTRARI1_RotValTaxa = 52, fINTRARI1_CodIntr1Link = 53,
    fINTRARI1_CodNImob = 54, fINTRARI1_GestProdAvizSub = 55, fINTRARI1_CodLinieDocImp = 56,
    fINTRARI1_Impozabil = 57, fINTRARI1_TipDocImp = 58, fINTRARI1_DenObiect = 59,
    fINTRARI1_DenUM = 60, fINTRARI1_Valoare = 61, fINTRARI1_Paritate = 62,
    fINTRARI1_ProcTVA = 63, fINTRARI1_NrDocLink = 64, fINTRARI1_SimbolContServ = 65,
    fINTRARI1_GestImplicita = 66, fINTRARI1_CodTVA = 67, fINTRARI1_CodAccize = 68,
    fINTRARI1_CodTaxa1 = 69, fINTRARI1_CodTaxa2 = 70, fINTRARI1_Sel = 71,
    fINTRARI1_Certificat = 72, fINTRARI1_AreTG = 73, fINTRARI1_CodGeneral = 74,
    // Kinds 1, 2 and 3 in TipPretMax lock the maximal price, unless the constant CanEditPUMaximal
    // is 1.
    fINTRARI1_TipPretMax = 75, fINTRARI1_D1 = 76, fINTRARI1_D2 = 77,
    fINTRARI1_D3 = 78, fINTRARI1_EsteImbMF = 79, fINTRARI1_InfoMF = 80,
    fINTRARI1_CoefUM_Cantar = 81, fINTRARI1_TipSerie = 82, fINTRARI1_FisaMasuratori = 83,
    fINTRARI1_CmdInt = 84, fINTRARI1_Contract = 85, fINTRARI1_IndexInterventie = 86,
    fINTRARI1_IndexEditabil = 87, fINTRARI1_Utilaj = 88, fINTRARI1_DataStartS = 89,
    fINTRARI1_DataEndS = 90, fINTRARI1_DataStart = 91, fINTRARI1_DataEnd = 92,
    fINTRARI1_CodExtern = 93, fINTRARI1_CodIntern = 94, fINTRARI1_CantUM2 = 95,
    // A nonzero LocatieImplicita on the line takes precedence over the default location of the
    // object when the reception line is filled.
    fINTRARI1_InfoBCAR = 96, fINTRARI1_LocatieImplicita = 97, fINTRARI1_UM1 = 98,
    fINTRARI1_CantUM1 = 99, fINTRARI1_RelatieUM1 = 100, fINTRARI1_SimbolIOPART = 101,
    fINTRARI1_CodVamal = 102, fINTRARI1_CodAccizeDVI = 103, fINTRARI1_TAXCODE = 104,
    fINTRARI1_CodCPV = 105, fINTRARI1_RiscFiscal = 106, fINTRARI1_CodCentralizare = 107,
};
// TMP_NIR
enum : int32_t
{
    // The receptions of a document, the header side of the reception engine. Gest is the store;
    // when it is 0, the search for an accounting type falls back to the article's default store.
    fNIR_CodNir = 0, fNIR_CodIntr = 1, fNIR_CodTransf = 2,
    fNIR_CodIes = 3, fNIR_CarnetNir = 4, fNIR_NrNir = 5,
    fNIR_DataNir = 6, fNIR_Gest = 7, fNIR_OBS = 8,
    fNIR_TipNir = 9, fNIR_Anulat = 10, fNIR_Blocat = 11,
    fNIR_Operat = 12, fNIR_USERID = 13, fNIR_DATACREARE = 14,
    fNIR_Valoare = 15, fNIR_CodIoArtImplicit = 16,
};
// TMP_NIRSTOC
enum : int32_t
{
    // The reception lines. CodNir ties a line to its reception and CodIntr1 to the document line.
    // A CodNirStoc below 1 is treated as a line without deliveries, so its serial kind may still
    // change.
    fNIRSTOC_CodNirStoc = 0, fNIRSTOC_CodNir = 1, fNIRSTOC_CodIntr1 = 2,
    fNIRSTOC_CodTransf1 = 3, fNIRSTOC_CodDVI1 = 4, fNIRSTOC_CodNirStocParinte = 5,
    fNIRSTOC_CantNir = 6, fNIRSTOC_UMSec = 7, fNIRSTOC_CodObiect = 8,
    fNIRSTOC_CodIoArt = 9, fNIRSTOC_Pret = 10, fNIRSTOC_Adaos = 11,
    fNIRSTOC_TVA = 12, fNIRSTOC_TipSerie = 13, fNIRSTOC_CodLivr1 = 14,
    // CantFurn is what the reception engine gets as its first quantity, while CantNir is its
    // second one; mixing them up would swap the two quantities in the engine.
    fNIRSTOC_Rest = 15, fNIRSTOC_ProcentAdaos = 16, fNIRSTOC_Supliment = 17,
    fNIRSTOC_CantFurn = 18, fNIRSTOC_RotLei = 19, fNIRSTOC_RotValuta = 20,
    fNIRSTOC_CodLocatie = 21, fNIRSTOC_CantUM1 = 22, fNIRSTOC_CantUM2 = 23,
    fNIRSTOC_RestUM1 = 24, fNIRSTOC_RestUM2 = 25, fNIRSTOC_TG = 26,
    fNIRSTOC_PUMaximal = 27, fNIRSTOC_Furn = 28, fNIRSTOC_DataAchiz = 29,
    fNIRSTOC_TipDocAchiz = 30, fNIRSTOC_CodGestProd = 31, fNIRSTOC_Subunitatea = 32,
    fNIRSTOC_DiscLikiStoc = 33, fNIRSTOC_D1 = 34, fNIRSTOC_D2 = 35,
    fNIRSTOC_D3 = 36, fNIRSTOC_PUVal = 37, fNIRSTOC_Provizion = 38,
    fNIRSTOC_SuplNeded = 39, fNIRSTOC_SerieLot = 40, fNIRSTOC_Denobiect = 41,
    fNIRSTOC_DenUM = 42, fNIRSTOC_Paritate = 43, fNIRSTOC_Valoare = 44,
    fNIRSTOC_MG = 45, fNIRSTOC_DifPret = 46, fNIRSTOC_AccizeLaTransfer = 47,
    fNIRSTOC_AreTVANeex = 48, fNIRSTOC_AnaliticTVA = 49, fNIRSTOC_Cont = 50,
    fNIRSTOC_PretAchiz = 51, fNIRSTOC_ProcTVA = 52, fNIRSTOC_CodTVA = 53,
    fNIRSTOC_IndexMaster = 54, fNIRSTOC_Masa = 55, fNIRSTOC_Volum = 56,
    fNIRSTOC_UM1 = 57, fNIRSTOC_UM2 = 58, fNIRSTOC_PretInitial = 59,
    fNIRSTOC_AdaosInitial = 60, fNIRSTOC_CodIoArtInitial = 61, fNIRSTOC_RelatieUM1 = 62,
    fNIRSTOC_RelatieUM2 = 63, fNIRSTOC_TipPretMax = 64, fNIRSTOC_DenFurn = 65,
    fNIRSTOC_PUStandard = 66, fNIRSTOC_PretReferinta = 67, fNIRSTOC_MGParinte = 68,
    fNIRSTOC_ACTUALIZPRET = 69, fNIRSTOC_CodExtern = 70, fNIRSTOC_CodIntern = 71,
    fNIRSTOC_DenClasa = 72, fNIRSTOC_CodExternCli = 73, fNIRSTOC_suplimclasa = 74,
    fNIRSTOC_PUVanzare = 75, fNIRSTOC_AdaosPUVanz = 76, fNIRSTOC_CatPretVanz = 77,
    fNIRSTOC_TipCatPretVanz = 78,
};
// TMP_NIRSER
enum : int32_t
{
    // The serials of a reception line. Serie holds the text that belongs to CodSerie in NSERII, so
    // whoever writes the code fills the text too.
    fNIRSER_CodNirSer = 0, fNIRSER_CodNirStoc = 1, fNIRSER_CodSerie = 2,
    fNIRSER_CantNir = 3, fNIRSER_Rest = 4, fNIRSER_Obs = 5,
    fNIRSER_CantUM1 = 6, fNIRSER_RestUM1 = 7, fNIRSER_CantUM2 = 8,
    fNIRSER_RestUM2 = 9, fNIRSER_CodCertif = 10, fNIRSER_DataProd = 11,
    fNIRSER_Stare = 12, fNIRSER_TG = 13, fNIRSER_Divizor = 14,
    fNIRSER_Bucati = 15, fNIRSER_DataProd1 = 16, fNIRSER_TG1 = 17,
    fNIRSER_Serie = 18, fNIRSER_Paritate = 19, fNIRSER_NrCertif = 20,
};
// TMP_LIVR
enum : int32_t
{
    // The deliveries, header side of the delivery engine in the way TMP_NIR is for receptions; the
    // engine joins the lines to it through CodLivr.
    fLIVR_CodLivr = 0, fLIVR_CodIes = 1, fLIVR_CodIntr = 2,
    fLIVR_CodTransf = 3, fLIVR_CarnetLivr = 4, fLIVR_NrLivr = 5,
    fLIVR_DataLivr = 6, fLIVR_Obs = 7, fLIVR_TipLivr = 8,
    fLIVR_Anulat = 9, fLIVR_Blocat = 10, fLIVR_Operat = 11,
    fLIVR_Exportat = 12,
};
// TMP_LIVRTOT
enum : int32_t
{
    // The delivery lines. In the input window CodIesInt1 holds the CodIntr1 of the document line,
    // because InitNirRosuContext names it as the link to the source.
    fLIVRTOT_CodLivrTot = 0, fLIVRTOT_CodLivr = 1, fLIVRTOT_CodIesInt1 = 2,
    fLIVRTOT_CodObiect = 3, fLIVRTOT_UmSec = 4, fLIVRTOT_Cant = 5,
    fLIVRTOT_Gest = 6, fLIVRTOT_CodIoArt = 7, fLIVRTOT_PretAchiz = 8,
    fLIVRTOT_PretInreg = 9, fLIVRTOT_DenUM = 10, fLIVRTOT_Paritate = 11,
    // DenGestIoArt packs two names into one text, store and accounting type, separated by a
    // carriage return. StocRezolvat becomes 1 when MG is 5.
    fLIVRTOT_DenObiect = 12, fLIVRTOT_DenGestIoArt = 13, fLIVRTOT_StocRezolvat = 14,
    fLIVRTOT_ProcTVA = 15, fLIVRTOT_DifPret = 16, fLIVRTOT_AreTVANeex = 17,
    fLIVRTOT_MG = 18, fLIVRTOT_IndexMaster = 19, fLIVRTOT_GestImplicita = 20,
    fLIVRTOT_Cont = 21, fLIVRTOT_TipSerie = 22, fLIVRTOT_SufixTVANeex = 23,
    fLIVRTOT_UM1 = 24, fLIVRTOT_UM2 = 25, fLIVRTOT_AccizelaTransfer = 26,
    fLIVRTOT_PMP = 27, fLIVRTOT_PMPValuta = 28, fLIVRTOT_PMPDoc = 29,
    fLIVRTOT_PMPValutaDoc = 30, fLIVRTOT_CodLinieComanda = 31, fLIVRTOT_CodCMDProdmat = 32,
    fLIVRTOT_NrDocLink = 33, fLIVRTOT_RelatieUM1 = 34, fLIVRTOT_D1 = 35,
    fLIVRTOT_D2 = 36, fLIVRTOT_D3 = 37, fLIVRTOT_CodProdComp = 38,
    fLIVRTOT_CodComand1Lnk = 39, fLIVRTOT_ContIntermed = 40, fLIVRTOT_CodProiect = 41,
    fLIVRTOT_CodComand1Orig = 42, fLIVRTOT_AreTG = 43, fLIVRTOT_CodExtern = 44,
    fLIVRTOT_CodIntern = 45, fLIVRTOT_CantUM1 = 46, fLIVRTOT_CantUM2 = 47,
    fLIVRTOT_CustodieIntrare = 48,
};
// TMP_LIVR1
enum : int32_t
{
    // Many columns share their names with TMP_LIVRTOT but not their places: CodObiect is 28 here
    // and 3 there, Gest is 26 against 6. A constant with the wrong prefix compiles and reads
    // another column.
    fLIVR1_CodLivr1 = 0, fLIVR1_CodLivr = 1, fLIVR1_CodIes1 = 2,
    fLIVR1_CodIntr1 = 3, fLIVR1_CodDVI1 = 4, fLIVR1_CodNirStoc = 5,
    fLIVR1_Cant = 6, fLIVR1_CodNirSer = 7, fLIVR1_PMP = 8,
    fLIVR1_UmSec = 9, fLIVR1_CantUM1 = 10, fLIVR1_CantUM2 = 11,
    fLIVR1_RestIesVal = 12, fLIVR1_CantRezervat = 13, fLIVR1_CodCertif = 14,
    fLIVR1_CodProdComp = 15, fLIVR1_PMPValuta = 16, fLIVR1_PMPDoc = 17,
    fLIVR1_PMPValutaDoc = 18, fLIVR1_ContIntermed = 19, fLIVR1_CodProiect = 20,
    fLIVR1_CodGestOrig = 21, fLIVR1_BlocatUM1 = 22, fLIVR1_CodLivr1Parinte = 23,
    fLIVR1_DenUM = 24, fLIVR1_Paritate = 25, fLIVR1_Gest = 26,
    fLIVR1_CodIOArt = 27, fLIVR1_CodObiect = 28, fLIVR1_DenObiect = 29,
    fLIVR1_TipLinie = 30, fLIVR1_PretInreg = 31, fLIVR1_PretAchiz = 32,
    fLIVR1_Adaos = 33, fLIVR1_TVANeex = 34, fLIVR1_ProcTVA = 35,
    fLIVR1_CodLivrTot = 36, fLIVR1_CodSerie = 37, fLIVR1_TipSerie = 38,
    fLIVR1_Serie = 39, fLIVR1_ProcentAdaos = 40, fLIVR1_GestImplicita = 41,
    fLIVR1_TG = 42, fLIVR1_PUMaximal = 43, fLIVR1_Furn = 44,
    fLIVR1_DataAchiz = 45, fLIVR1_TipDocAchiz = 46, fLIVR1_CodGestProd = 47,
    fLIVR1_Subunitatea = 48, fLIVR1_DifPret = 49, fLIVR1_AreTVANeex = 50,
    fLIVR1_CodLinieComanda = 51, fLIVR1_CodCMDProdMat = 52, fLIVR1_D1 = 53,
    fLIVR1_D2 = 54, fLIVR1_D3 = 55, fLIVR1_CodLocatie = 56,
    fLIVR1_DataProd = 57, fLIVR1_Stare = 58, fLIVR1_Obs = 59,
    fLIVR1_PUVal = 60, fLIVR1_Provizion = 61, fLIVR1_SerieLot = 62,
};
// TMP_LIVRVAL
enum : int32_t
{
    // PretInreg comes before PretAchiz here, as in TMP_LIVR1; in TMP_LIVRTOT the two stand the
    // other way round, at 9 and 8.
    fLIVRVAL_CodLivrVal = 0, fLIVRVAL_CodLivr1 = 1, fLIVRVAL_CodObiect = 2,
    fLIVRVAL_CodIoArt = 3, fLIVRVAL_Gest = 4, fLIVRVAL_PretInreg = 5,
    fLIVRVAL_PretAchiz = 6, fLIVRVAL_TVANeex = 7,
};
// TMP_INTRLINK
enum : int32_t
{
    // Links of document lines to order lines and delivery note lines. The first four columns match
    // TMP_INTRPRODLINK; from position 4 on the two tables differ.
    fINTRLINK_CodIntr1 = 0, fINTRLINK_CodLinieComanda = 1, fINTRLINK_CodLinieAviz = 2,
    fINTRLINK_Cant = 3, fINTRLINK_MonedaAviz = 4, fINTRLINK_CursAviz = 5,
    fINTRLINK_PretAviz = 6, fINTRLINK_TVAAviz = 7, fINTRLINK_CantAviz = 8,
    fINTRLINK_DataAviz = 9, fINTRLINK_DataComanda = 10, fINTRLINK_ACTUALIZPRET = 11,
    fINTRLINK_SubunitAviz = 12,
};
// TMP_INTRPRODLINK
enum : int32_t
{
    // CODPROGRAMF1 at position 4 pushes the delivery note columns one place further than in
    // TMP_INTRLINK: the currency is 5 here and 4 there, so code for one table cannot serve the
    // other unchanged.
    fINTRPRODLINK_CODINTR1 = 0, fINTRPRODLINK_CODLINIECOMANDA = 1, fINTRPRODLINK_CODLINIEAVIZ = 2,
    fINTRPRODLINK_CANT = 3, fINTRPRODLINK_CODPROGRAMF1 = 4, fINTRPRODLINK_MONEDAAVIZ = 5,
    fINTRPRODLINK_CURSAVIZ = 6, fINTRPRODLINK_PRETAVIZ = 7, fINTRPRODLINK_TVAAVIZ = 8,
    fINTRPRODLINK_CANTAVIZ = 9, fINTRPRODLINK_DATAAVIZ = 10, fINTRPRODLINK_DATACOMANDA = 11,
    fINTRPRODLINK_CODCOMANDA1 = 12,
};
// TMP_INTRASTEPTLINK
enum : int32_t
{
    // No order line column here, so the quantity stands at 2 instead of 3 as in the two link
    // tables above.
    fINTRASTEPTLINK_CodIntr1 = 0, fINTRASTEPTLINK_CodLinieFactura = 1, fINTRASTEPTLINK_Cant = 2,
    fINTRASTEPTLINK_MonedaFact = 3, fINTRASTEPTLINK_CursFact = 4, fINTRASTEPTLINK_PretFact = 5,
    fINTRASTEPTLINK_TVAFact = 6, fINTRASTEPTLINK_DataFact = 7, fINTRASTEPTLINK_ContFact = 8,
};
// TMP_FISAMAS
enum : int32_t
{
    // Two pairs of number book and number live side by side: CARNETDOC and NRDOC at 8 and 2, and
    // the pair with the suffix _I at 13 and 14.
    fFISAMAS_CODFISAMAS = 0, fFISAMAS_CODINTR1 = 1, fFISAMAS_NRDOC = 2,
    fFISAMAS_DATADOC = 3, fFISAMAS_CODRESPONSABIL = 4, fFISAMAS_CODINSPECTOR = 5,
    fFISAMAS_OBS = 6, fFISAMAS_APROBAT = 7, fFISAMAS_CARNETDOC = 8,
    fFISAMAS_SERIADOC = 9, fFISAMAS_HFACTOR = 10, fFISAMAS_CODOBIECT = 11,
    fFISAMAS_CODPRODCOMP = 12, fFISAMAS_CARNETDOC_I = 13, fFISAMAS_NRDOC_I = 14,
};
// TMP_FISAMAS1
enum : int32_t
{
    // The row's own code comes first and the code of its TMP_FISAMAS row second, the same layout
    // as in the reception and delivery lines.
    fFISAMAS1_CODFISAMAS1 = 0, fFISAMAS1_CODFISAMAS = 1, fFISAMAS1_CODPRODMAS = 2,
    fFISAMAS1_VALOARE = 3, fFISAMAS1_STARE = 4, fFISAMAS1_OBS = 5,
    fFISAMAS1_DESCRIERE = 6, fFISAMAS1_FRECVENTA = 7, fFISAMAS1_METODA = 8,
    fFISAMAS1_CODOBIECT = 9, fFISAMAS1_INDEXLOCAL = 10, fFISAMAS1_DENUMIRE = 11,
};
// TMP_DVI
enum : int32_t
{
    // Several names are also in the header table at other positions: TVAIncasare is 19 here and 52
    // there, ScadentaC 20 against 76.
    fDVI_CodDVI = 0, fDVI_CodIntr = 1, fDVI_CodVama = 2,
    fDVI_NrDoc = 3, fDVI_DataDoc = 4, fDVI_ContChelt = 5,
    fDVI_ContTVA = 6, fDVI_TaxeIncluse = 7, fDVI_FisaVama = 8,
    fDVI_TaxePeChelt = 9, fDVI_TipRepSuplim = 10, fDVI_ValSuplim = 11,
    fDVI_ContSuplim = 12, fDVI_Obs = 13, fDVI_TipImport = 14,
    fDVI_ValDocVama = 15, fDVI_TVADocVama = 16, fDVI_FaraReg = 17,
    fDVI_ExclusPlata = 18, fDVI_TVAIncasare = 19, fDVI_ScadentaC = 20,
    fDVI_ValTotala = 21,
};
// TMP_INTRDOCTRANSP
enum : int32_t
{
    // The links of a carrier's invoice. CodIntrLink is the carried document, VolTot, MasaTot and
    // ValTot are the possible bases, and ValTransport is the share computed from them.
    // CTranspDocLink.cpp has a private copy of these positions.
    fINTRDOCTRANSP_Cod = 0, fINTRDOCTRANSP_CodIntr = 1, fINTRDOCTRANSP_CodIntrLink = 2,
    fINTRDOCTRANSP_ValTransport = 3, fINTRDOCTRANSP_Den_Part = 4, fINTRDOCTRANSP_NrDocLink = 5,
    fINTRDOCTRANSP_DataDocLink = 6, fINTRDOCTRANSP_PrefixDoc = 7, fINTRDOCTRANSP_VolTot = 8,
    fINTRDOCTRANSP_MasaTot = 9, fINTRDOCTRANSP_ValTot = 10,
};
// TMP_IOPARTDOC
enum : int32_t
{
    // The accounts of the document's partner. AfterPartenerSelectat writes the partner's code to
    // column 0 by its number and fills the others by field name, so here both the first position
    // and the names matter.
    fIOPARTDOC_CodPart = 0, fIOPARTDOC_CodIoPart1 = 1, fIOPARTDOC_CodIoPart = 2,
    fIOPARTDOC_ContFurnizor = 3, fIOPARTDOC_ContClient = 4, fIOPARTDOC_ContFurnAvans = 5,
    fIOPARTDOC_ContClientAvans = 6, fIOPARTDOC_ContFurnAviz = 7, fIOPARTDOC_ContClientAviz = 8,
    fIOPARTDOC_ContFurnMF = 9, fIOPARTDOC_ContCreditd = 10, fIOPARTDOC_ContDebitd = 11,
    fIOPARTDOC_ContLitigii = 12, fIOPARTDOC_ContFurnavs = 13, fIOPARTDOC_ContFurnavic = 14,
    fIOPARTDOC_ContFurnavin = 15, fIOPARTDOC_ContTerti = 16, fIOPARTDOC_ContFurnLeas = 17,
    fIOPARTDOC_ContNCRF = 18, fIOPARTDOC_ContNCRC = 19, fIOPARTDOC_ContCheltAvans = 20,
    fIOPARTDOC_ContVenitAvans = 21, fIOPARTDOC_contgarantieEF = 22, fIOPARTDOC_contgarantieTF = 23,
    fIOPARTDOC_contgarantieEC = 24, fIOPARTDOC_contgarantieTC = 25, fIOPARTDOC_ContSuplimF1 = 26,
    fIOPARTDOC_ContSuplimF2 = 27, fIOPARTDOC_ContSuplimF3 = 28, fIOPARTDOC_ContSuplimF4 = 29,
    fIOPARTDOC_ContSuplimF5 = 30, fIOPARTDOC_ContSuplimC1 = 31, fIOPARTDOC_ContSuplimC2 = 32,
    fIOPARTDOC_ContSuplimC3 = 33, fIOPARTDOC_ContSuplimC4 = 34, fIOPARTDOC_ContSuplimC5 = 35,
    fIOPARTDOC_TVANeexf = 36, fIOPARTDOC_TVANeexc = 37, fIOPARTDOC_TVANeexP = 38,
    fIOPARTDOC_TVANeexI = 39, fIOPARTDOC_Tip = 40,
};
// clang-format on
