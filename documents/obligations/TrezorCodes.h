/*
 * Supplies compile-time constants and holds no logic or changing state: column indexes for five
 * tables, two sets of codes and one filter text. Each index carries the prefix of its table, and a
 * field lookup is right only when the dataset and the prefix belong together. All indexes are
 * plain int, so the compiler accepts one used on the wrong table. The filter text spells six of
 * the obligation codes as digits, so a change to one of those codes has to be made in both places.
 * Being inline, the constants can be included from several source files without duplicate
 * definitions.
 */
#pragma once
// Codes of the cash and bank documents: the position of every column of their five working tables (the client
// reads these tables by position, so the order is a contract with the server's working tables), the transaction
// kinds of a line, the meaning codes of obligations and the meanings a document keeps but never shows.

#include <cstdint>

// The fixed 32-bit type gives the enum the same size as an int32_t. It is unscoped, so values
// convert to an integer implicitly, while going from an integer back to the enum needs a cast.
enum TTipTrezorTranz : int32_t
{
    // Zero is a real kind here, not a "not set" marker: a zero-initialised variable already reads
    // as tTranzPlata.
    tTranzPlata = 0,
    tTranzIncasare = 1
};

// The values are sparse, so they can't serve as array indexes or be walked by adding one. With the
// underlying type fixed to 16 bits, a number without a name can still be held after a cast, so a
// switch needs a path for unlisted codes. A new code must not exceed 32767.
enum TSemnifOblig : int16_t
{
    // No other code is zero, so a zero-initialised value can't be mistaken for a real meaning.
    tsNone = 0,
    tsObligFurn = 100,
    // A storno code is the code it reverses plus one: 110 gives 111 and 120 gives 121. The client
    // block follows the same step, 210 to 211 and 220 to 221.
    tsAvansFurn = 110,
    tsStornoAvansFurn = 111,
    tsGarantieFurn = 120,
    tsStornoGarantieFurn = 121,
    tsObligVama = 130,
    tsAvizeFurn = 140,
    // Client codes mirror the Furn ones at a distance of 100, as 110 to 210 or 140 to 240. The
    // mirror is not complete: 130 has no partner at 230, so adding 100 blindly can yield a code
    // that doesn't exist.
    tsObligClient = 200,
    tsAvansClient = 210,
    tsStornoAvansClient = 211,
    tsGarantieClient = 220,
    tsStornoGarantieClient = 221,
    tsAvizeClient = 240,
    tsPlataFurn = 300,
    tsPlataInAvansFurn = 310,
    tsReturFurnizor = 320,
    // The hundreds digit does not identify the partner: this Client code lies in the 300 block,
    // and 430 is a Furn code in the 400 block. Code that needs the partner's side must test
    // individual codes, not ranges.
    tsPlataInAvansReturClient = 330,
    tsIncasareClient = 400,
    tsIncasareInAvansClient = 410,
    tsReturClient = 420,
    tsIncasareInAvansReturFurn = 430,
    // This code and 600, 700, 701, 750 and 751 are the ones NOT_CODURI_INVIZIBILE excludes.
    // Renumbering one here alone would let its rows through the filter, with no compile error.
    tsPlataInCurs = 500,
    tsIncasareInCurs = 600,
    tsReturCECFurn_Fact = 700,
    tsReturCECFurn_AnulareAvans = 701,
    tsReturCECClient_Fact = 750,
    tsReturCECClient_AnulareAvans = 751,
    tsPlataVirament = 800,
    tsIncasareVirament = 801,
    tsDirectPeCheltuieli = 900,
    tsDirectPeVenituri = 901,
    tsDatoriiTaxeImpozite = 950,
    tsImprumuturiSubventii = 951,
    tsDobanda = 1000,
    tsPlataAngajat = 1100,
    tsIncasareAngajat = 1101,
    tsNotaContabilaDebit = 1200,
    tsNotaContabilaCredit = 1201,
    tsNotaContabilaAjustareDebit = 1250,
    tsNotaContabilaAjustareCredit = 1251,
    // Each debit code has its credit partner 50 higher, so 1303 pairs with 1353. The NotaContabila
    // pairs above differ by 1 instead (1200 and 1201), so one offset can't serve both groups.
    tsCompensDebit = 1300,
    tsCompensDebitFaraLeg = 1301,
    tsCompensDebitPeCont = 1302,
    tsCompensDebitLitigii = 1303,
    tsCompensCredit = 1350,
    tsCompensCreditFaraLeg = 1351,
    tsCompensCreditPeCont = 1352,
    tsCompensCreditLitigii = 1353
};

// The grid filter of a line's obligations: cheques in progress and returned ones stay hidden.
inline constexpr const char *NOT_CODURI_INVIZIBILE =
    " (Semnificatie <> 500) and (Semnificatie <> 600) and (Semnificatie <> 700) and (Semnificatie <> 701) and "
    "(Semnificatie <> 750) and (Semnificatie <> 751)";

// Positions run from 0 to 30 without gaps. A column inserted in the middle moves every later one:
// a new position 3 would push fTREZOR_IContPers to 4 and all that follow by one.
inline constexpr int fTREZOR_CodTrezor = 0;
inline constexpr int fTREZOR_TipDoc = 1;
inline constexpr int fTREZOR_CodBanca = 2;
inline constexpr int fTREZOR_IContPers = 3;
inline constexpr int fTREZOR_MonedaPers = 4;
inline constexpr int fTREZOR_DataDoc = 5;
inline constexpr int fTREZOR_NumeDoc = 6;
inline constexpr int fTREZOR_An = 7;
inline constexpr int fTREZOR_Luna = 8;
inline constexpr int fTREZOR_Agent = 9;
inline constexpr int fTREZOR_Operat = 10;
inline constexpr int fTREZOR_Blocat = 11;
inline constexpr int fTREZOR_Subunitate = 12;
inline constexpr int fTREZOR_UserID = 13;
inline constexpr int fTREZOR_DataCreare = 14;
inline constexpr int fTREZOR_DataInreg = 15;
inline constexpr int fTREZOR_IDImport = 16;
inline constexpr int fTREZOR_CodAnaliza = 17;
inline constexpr int fTREZOR_CarnetDoc = 18;
inline constexpr int fTREZOR_NrDoc = 19;
inline constexpr int fTREZOR_SeriaDoc = 20;
inline constexpr int fTREZOR_Listat = 21;
// Distinct from fTREZOR_CodBanca at position 2; the two names are easily confused and both
// compile.
inline constexpr int fTREZOR_CodBank = 22;
inline constexpr int fTREZOR_NrCont = 23;
inline constexpr int fTREZOR_CodMoneda = 24;
inline constexpr int fTREZOR_SimbolMoneda = 25;
inline constexpr int fTREZOR_SoldCurent = 26;
inline constexpr int fTREZOR_Incasari = 27;
inline constexpr int fTREZOR_Plati = 28;
inline constexpr int fTREZOR_Credit = 29;
inline constexpr int fTREZOR_CursReg = 30;

// Positions run from 0 to 44. Columns that share a name with the previous table mostly sit
// elsewhere: CodTrezor is 0 there and 1 here, An is 7 there and 15 here.
inline constexpr int fTREZOR1_CodTrezor1 = 0;
inline constexpr int fTREZOR1_CodTrezor = 1;
inline constexpr int fTREZOR1_IndexLocal = 2;
inline constexpr int fTREZOR1_TipTranz = 3;
inline constexpr int fTREZOR1_CarnetDoc = 4;
inline constexpr int fTREZOR1_Doc = 5;
inline constexpr int fTREZOR1_NrDoc = 6;
inline constexpr int fTREZOR1_DataDoc = 7;
inline constexpr int fTREZOR1_ValDoc = 8;
inline constexpr int fTREZOR1_Curs = 9;
inline constexpr int fTREZOR1_Comision = 10;
inline constexpr int fTREZOR1_ObiectTranz = 11;
inline constexpr int fTREZOR1_CodPart = 12;
inline constexpr int fTREZOR1_TipDecont = 13;
inline constexpr int fTREZOR1_DataDecont = 14;
inline constexpr int fTREZOR1_An = 15;
inline constexpr int fTREZOR1_Luna = 16;
inline constexpr int fTREZOR1_Obs = 17;
inline constexpr int fTREZOR1_Initializari = 18;
inline constexpr int fTREZOR1_Agent = 19;
inline constexpr int fTREZOR1_Anulat = 20;
inline constexpr int fTREZOR1_UserID = 21;
inline constexpr int fTREZOR1_DataCreare = 22;
inline constexpr int fTREZOR1_CodLocatie = 23;
inline constexpr int fTREZOR1_CodCentru = 24;
inline constexpr int fTREZOR1_SerieDoc = 25;
inline constexpr int fTREZOR1_CodSertar = 26;
inline constexpr int fTREZOR1_NRI = 27;
inline constexpr int fTREZOR1_CodComanda = 28;
inline constexpr int fTREZOR1_PlataTVA = 29;
inline constexpr int fTREZOR1_CodGest = 30;
inline constexpr int fTREZOR1_CodCmdInt1 = 31;
inline constexpr int fTREZOR1_CodPLATA1 = 32;
inline constexpr int fTREZOR1_DenTranz = 33;
inline constexpr int fTREZOR1_CodAvans = 34;
inline constexpr int fTREZOR1_NumeAgent = 35;
inline constexpr int fTREZOR1_InfoContBancar = 36;
inline constexpr int fTREZOR1_CodBanca = 37;
inline constexpr int fTREZOR1_CodMoneda = 38;
inline constexpr int fTREZOR1_Subunitatea = 39;
inline constexpr int fTREZOR1_IdentifLinie = 40;
inline constexpr int fTREZOR1_RivuVid = 41;
inline constexpr int fTREZOR1_CmdInt = 42;
inline constexpr int fTREZOR1_TaxCode = 43;
inline constexpr int fTREZOR1_TaxBase = 44;

// The widest of the five tables, positions 0 to 63. CodGeneral at 1 and CodTrezor1 at 35 bear the
// names of the first columns of two other tables.
inline constexpr int fOBLIGPIF_CodObligPIF = 0;
inline constexpr int fOBLIGPIF_CodGeneral = 1;
inline constexpr int fOBLIGPIF_Termen = 2;
inline constexpr int fOBLIGPIF_Valoare = 3;
inline constexpr int fOBLIGPIF_Rest = 4;
inline constexpr int fOBLIGPIF_CodPart = 5;
inline constexpr int fOBLIGPIF_ICont = 6;
inline constexpr int fOBLIGPIF_TipPlata = 7;
inline constexpr int fOBLIGPIF_Majorari = 8;
inline constexpr int fOBLIGPIF_Semnificatie = 9;
inline constexpr int fOBLIGPIF_Tip = 10;
inline constexpr int fOBLIGPIF_ContBankTranzactie = 11;
inline constexpr int fOBLIGPIF_CodObligAsociat = 12;
// Separate from fOBLIGPIF_Valoare at 3, just as TVAAfisat at 27 is separate from TVA at 34;
// writing one column of a pair does not by itself change the other.
inline constexpr int fOBLIGPIF_ValoareAfisata = 13;
inline constexpr int fOBLIGPIF_Gratie = 14;
inline constexpr int fOBLIGPIF_CodGest = 15;
inline constexpr int fOBLIGPIF_CodNParcAut = 16;
inline constexpr int fOBLIGPIF_CodTransa = 17;
inline constexpr int fOBLIGPIF_RestTransa = 18;
inline constexpr int fOBLIGPIF_CoefProvizion = 19;
inline constexpr int fOBLIGPIF_AdaosDoc = 20;
inline constexpr int fOBLIGPIF_CodCentru = 21;
inline constexpr int fOBLIGPIF_CodAnalizaNod = 22;
inline constexpr int fOBLIGPIF_TVANeded = 23;
inline constexpr int fOBLIGPIF_ProcTVA = 24;
inline constexpr int fOBLIGPIF_DinCareTVA = 25;
inline constexpr int fOBLIGPIF_RestTVA = 26;
inline constexpr int fOBLIGPIF_TVAAfisat = 27;
inline constexpr int fOBLIGPIF_SplitTVA = 28;
inline constexpr int fOBLIGPIF_ValPROVIZION = 29;
inline constexpr int fOBLIGPIF_Procent = 30;
inline constexpr int fOBLIGPIF_Zile = 31;
inline constexpr int fOBLIGPIF_DenDocLegatura = 32;
inline constexpr int fOBLIGPIF_Curs = 33;
inline constexpr int fOBLIGPIF_TVA = 34;
inline constexpr int fOBLIGPIF_CodTrezor1 = 35;
inline constexpr int fOBLIGPIF_SemnifCodStins = 36;
inline constexpr int fOBLIGPIF_SimbolCont = 37;
inline constexpr int fOBLIGPIF_SumaLei = 38;
inline constexpr int fOBLIGPIF_Moneda = 39;
inline constexpr int fOBLIGPIF_SumaValuta = 40;
inline constexpr int fOBLIGPIF_NrDoc = 41;
inline constexpr int fOBLIGPIF_DataDoc = 42;
inline constexpr int fOBLIGPIF_DescSemnif = 43;
inline constexpr int fOBLIGPIF_CodTermen = 44;
inline constexpr int fOBLIGPIF_Agent = 45;
inline constexpr int fOBLIGPIF_CodLocatie = 46;
inline constexpr int fOBLIGPIF_Obs = 47;
inline constexpr int fOBLIGPIF_Plata = 48;
inline constexpr int fOBLIGPIF_Subunitatea = 49;
inline constexpr int fOBLIGPIF_ProcTVAAvans = 50;
inline constexpr int fOBLIGPIF_CursDocStins = 51;
inline constexpr int fOBLIGPIF_TVALei = 52;
inline constexpr int fOBLIGPIF_CursTransa = 53;
inline constexpr int fOBLIGPIF_InfoTransa = 54;
inline constexpr int fOBLIGPIF_FaraReg = 55;
inline constexpr int fOBLIGPIF_TVAIncasare = 56;
inline constexpr int fOBLIGPIF_TipTVA = 57;
inline constexpr int fOBLIGPIF_TipTranzactie = 58;
inline constexpr int fOBLIGPIF_Prorata = 59;
inline constexpr int fOBLIGPIF_SeriaDoc = 60;
inline constexpr int fOBLIGPIF_CursIstoric = 61;
inline constexpr int fOBLIGPIF_CodTipPartIncert = 62;
inline constexpr int fOBLIGPIF_ObiectTranzStins = 63;

inline constexpr int fSTINGERE_CodStingere = 0;
// This column and the next name the two ends of a settlement, the obligation settled and the one
// settling it. Swapping 1 and 2 would reverse the direction of the link and still compile.
inline constexpr int fSTINGERE_CodStinsPIF = 1;
inline constexpr int fSTINGERE_CodStingatorPIF = 2;
inline constexpr int fSTINGERE_Valoare = 3;
inline constexpr int fSTINGERE_CodPlata1 = 4;
inline constexpr int fSTINGERE_ValTranzF = 5;
inline constexpr int fSTINGERE_ValTranzC = 6;
inline constexpr int fSTINGERE_DinCareTVA = 7;
inline constexpr int fSTINGERE_CodSubunitStins = 8;
inline constexpr int fSTINGERE_TipDocPlati = 9;
inline constexpr int fSTINGERE_ProcStopaj = 10;

inline constexpr int fGENERAL_CodGeneral = 0;
inline constexpr int fGENERAL_TipDoc = 1;
inline constexpr int fGENERAL_CodDoc = 2;
inline constexpr int fGENERAL_Moneda = 3;
inline constexpr int fGENERAL_Curs = 4;
inline constexpr int fGENERAL_TVA = 5;
// Semnificatie is at 6 here but at 9 in the OBLIGPIF table. The filter text refers to the column
// by name, so it doesn't depend on either position.
inline constexpr int fGENERAL_Semnificatie = 6;
inline constexpr int fGENERAL_IContAvans = 7;
inline constexpr int fGENERAL_ProcTVAAvans = 8;
inline constexpr int fGENERAL_FaraReg = 9;
inline constexpr int fGENERAL_ExclusPlata = 10;
inline constexpr int fGENERAL_DataTVA = 11;
inline constexpr int fGENERAL_Initializari = 12;
inline constexpr int fGENERAL_Subunitatea = 13;

