#pragma once
// Shared tools of the suite: generic lookups by code or name, fallbacks for a missing connection or constants
// object, text and number tests, splitting, block search, months, and the month flags of monthly records.
// Stateless free routines: each makes its own query on the connection given (null: the main connection)
// and lets database errors propagate.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TQlvSQLConnection;
class TStrings;
class TList;
class TDataSet;
class TKConst;
class TComponent;

// ---- lookups ----
int32_t GetCod(const String &Denumire, const String &CampCod, const String &CampDen, const String &Tabela,
               TQlvSQLConnection *aConnection = nullptr);
String GetDenumire(int64_t Cod, const String &CampCod, const String &CampDen, const String &Tabela,
                   TQlvSQLConnection *aConnection = nullptr);
int64_t GetValInt(int64_t Cod, const String &CampCod, const String &CampVal, const String &Tabela,
                  TQlvSQLConnection *aConnection = nullptr);
double GetValFloat(int64_t Cod, const String &CampCod, const String &CampVal, const String &Tabela,
                   TQlvSQLConnection *aConnection = nullptr);
bool ExistaInregistrari(int64_t Cod, const String &Camp, const String &Tabela);
String GetSimbolTara(int64_t CodLocalit);
String GetSimbolJudet(int64_t CodLocalit);
String ZecimaleUM(int64_t UMSec);
String GetLastSequenceValue(const String &SequenceName);
String GetZiSaptamana(double Data);

// ---- fallbacks and dialect fragments ----
TQlvSQLConnection *NVLConnection(TQlvSQLConnection *aConnection);
TKConst *NVLKConst(TKConst *aKConst);
String NvlStr(const String &aStr, const String &Default);
String FromDual();

// ---- text and number tests (never raise) ----
bool IsNumeric(const String &Sir);
bool IsAlpha(const String &Sir);
bool IsInt64(const String &Sir);
bool IsFloat(const String &Sir);
String ExtractNumeric(const String &Sir);
String ZString64(int64_t Nr, int Len, QChar car);
void SpargeLinie(const String &Linie, QChar Separator, TStrings *Data);

// ---- blocks, months, datasets, files ----
bool CompBlocks(const void *Buf1, const void *Buf2, int BufSize);
int FindBlock(const TList *aColl, const void *P, int Len);
void GetPriorAnLuna(int32_t AnIn, int32_t LunaIn, int32_t &AnOut, int32_t &LunaOut);
void GetNextAnLuna(int32_t AnIn, int32_t LunaIn, int32_t &AnOut, int32_t &LunaOut);
void DelFilesFromDir(const String &Directory, const String &FileMask, bool DelSubDirs);
void RedenumesteFisierImportat(const String &NumeFisier);
int GetWindowsPlatform();

// ---- month flags of the monthly-record caches ----
// Clears the flag (and its "_CONTA" twin when it has one) in LUNA_RECORDS_FLAGS, committed at once.
void Reset_Luna_Flags(const String &aFlagName, TQlvSQLConnection *aConnection = nullptr);
// The twin of a flag ("NART_FLG" -> "NART_FLG_CONTA"), empty when it has none.
String TwinLunaFlag(const String &aFlagName);
// The flag names the suite resets: letters, digits and "_" only.
bool IsValidFlagName(const String &aFlagName);

// ---- partner figures and small lookups of the monthly records ----
double GetProcCursTransf(int32_t CodPart, TQlvSQLConnection *aConnection = nullptr);
bool PretLaDataLivrarii(int32_t CodPart);
int32_t GetSplitTVAPArt(int32_t CodPart);
int32_t GetModPlataPartener(int32_t CodPart, double DataRef, TQlvSQLConnection *aConnection = nullptr);
// 0 or 1 -> 1, 2 -> 2, 4 -> 3, 8 -> 4, 16 -> 5, anything else (two bits too) -> 0.
int32_t ModPlataImplicit(int32_t FModPlata);
double GetCursRegProvizion(int64_t aCodobligPIF, int32_t aAn, int32_t aLuna);
void Get_Puncte_Si_ValPuncte(double aData, double Valoare, double &Puncte, double &ValPuncte);
bool CheckOfertaFurn(double DataDoc, int32_t CodObiect);

// VAT on collection in the session's working month for its subunit (subunit 1 read as 2).
bool IsTVAIncasare();
// A client's / supplier's transaction volume: the opening volume of the firm's initial month, the settled
// values, the open remainders (meaning 410 / 310) and, for clients, the cash-register emulation sales.
double GetVolumTranzC(int32_t CodPart);
double GetVolumTranzF(int32_t CodPart);
// Empties an open dataset record by record.
void GolesteDataset(TDataSet *DataSet);
// SQL text of the month's open balances in a currency (of one partner when Part is not 0) with their
// regularisation rates: CODGENERAL, DIF_CURS, CURS_IFRS.
String V_DifCurs_REG(int64_t Part, int64_t Moneda, int32_t An, int32_t Luna);

// ---- article records of the constants holder's caches (the suite's connection; null: the main one) ----
class TQlvSQLConnection;
class TMemTable;
// Fill Table with the server's record of the article / object (and month); true when it holds a row whose first
// column is not negative. Code 0 gives the structure only.
bool X_GetRecordNArt(int64_t Cod, TMemTable &Table, TQlvSQLConnection *Conn = nullptr);
bool X_GetRecordNArt1(int64_t Cod, int32_t An, int32_t Luna, TMemTable &Table);
bool X_GetRecordNArtObj(int64_t Cod, TMemTable &Table, TQlvSQLConnection *Conn = nullptr);
bool X_GetRecordNArtObj1(int64_t Cod, int32_t An, int32_t Luna, TMemTable &Table, TQlvSQLConnection *Conn = nullptr);
bool X_GetInfoObiectLuna(int64_t Cod, TMemTable &Table, TQlvSQLConnection *Conn = nullptr);
// The object records of every code in TMP_MANEVRA (every object when All), in one request.
bool X_GetNartObjInCash(bool All, TMemTable &Table, TQlvSQLConnection *Conn = nullptr);
bool X_GetNartObjLunaInCash(bool All, TMemTable &Table, TQlvSQLConnection *Conn = nullptr);
// Empties a working table through the server ("PKG_GLOBALS.CLEARTABLE").
void CurataTablaConn(const String &NumeTabla, TQlvSQLConnection *Conn = nullptr);
// True when the server reports a table of that name for the session ("PKG_LIST_STRUCT.TmpExists").
bool ExistaTabela(const String &Name, TQlvSQLConnection *aConnection = nullptr);
// The list separator of the server session's list values ("PKG_GLOBALS.SETSEPARATOR", main connection).
void SetSeparator(const String &Car);
// The column names of a table from StartCol (0-based) on, in the table's order; with Tipuri and Lookups also
// the lookup kind (0: a plain column) and lookup display of each, from the table's configuration (CFGTABLES1).
// Leaves the lists empty when the name is not a plain identifier.
void PreiaStructVariabila(const String &Tabela, int StartCol, TStrings *Nume, TStrings *Tipuri = nullptr,
                          TStrings *Lookups = nullptr, TQlvSQLConnection *aConnection = nullptr);
// Adds to a search grid, for each column of the table from the third on, a hidden column named Prefix + column
// unless the grid has one, captioned from the table's configuration, right-aligned when its kind is not "A"
// and it links to no nomenclature. Nothing when the table does not exist.
void AddColConfigInView(TComponent *Grid, const String &Tabela, const String &Prefix);
// Appends to sJoin one outer join per linked field of the lists (kinds 1 to 7), the nomenclature aliased "X" + the
// field's position (0-based, counting every field) and joined on the extension table aliased "X".
void AdaugaTableLegaturi(const TStrings *ListCols, const TStrings *ListTipCols, String &sJoin);
// The select expression of a linked field's display columns (";"-separated) from the nomenclature aliased Prefix;
// "NULL" when an entry is not a plain column name (the list is configuration text, never SQL).
String DecodificaLookUp(const String &Prefix, const String &LookUpStr, int TipCol);
// Adds the extension fields as hidden read-only grid columns Prefix + "_" + field (once each) and gives the
// select-list text that provides them; nothing, ListFields kept, when the table does not exist.
void AddExtColInGrid(TComponent *Grid, const String &NumeExtensie, const String &Prefix, String &ListFields);
// The select-list text and joins of the extensions of one Word-export document kind ("OFERTA", "IESIRI1", ...).
void ToWordGetExt(const String &pTip, String &pColExt, String &pJoinExt);

// ---- server-side locks, held per user (main connection unless one is given) ----
class TDateTime;
class TQlvDBMemTable;
void LockCantStinsaCmd(int64_t CodLinieComanda, int64_t CodLinieStingatoare, double Cant);
void UnLockCantStinsaCmd(int64_t CodLinieComanda, int64_t CodLinieStingatoare);
double CantCmdPreluataAltiUseri(int64_t CodLinieComanda);
void ReleaseAllCmdCantLock();
void LockValStinsaOblig(int64_t CodObligPIF, int64_t CodStingatorPIF, double Valoare);
void UnLockValStinsaOblig(int64_t CodObligPIF, int64_t CodStingatorPIF);
void ReleaseAllObligPIFLock();
// These three discard every error; a stock line code below 1 locks nothing. A stock lock belongs to the document
// window (server session) that takes it, and a window's locks on one position add up: CodLinie names the window's
// line the lock is for, whose next lock replaces it wherever it was; without one (0) the quantity is added to, or
// given back from, what the window holds on the position. ReleaseAllStocLock frees the window's locks.
void LockStocCant(int64_t CodNirStoc, int64_t CodNirSer, double Cant, TQlvSQLConnection *aConnection = nullptr,
                  int64_t CodLinie = 0);
void UnLockStocCant(int64_t CodNirStoc, int64_t CodNirSer, double Cant, TQlvSQLConnection *aConnection = nullptr,
                    int64_t CodLinie = 0);
void ReleaseAllStocLock(TQlvSQLConnection *aConnection = nullptr);
// The rest of the position net of every window's locks, this one's too.
double GetStocReal(int64_t aCodNirStoc, int64_t aCodNirSer);
// The emulation's locks commit the main connection after the call and roll it back, silently, after a failure.
void LockStocCantEmul(int64_t aCodEmulare1, int64_t aCodObiect, int64_t aCodGest, int64_t aCodIoArt, double aPret,
                      double aCant);
void UnLockStocCantEmul(int64_t aCodEmulare1);
void LockStocEmulEditat(int64_t aCodEmulare);
void ReleaseAllStocLockEmul();
void ReleaseStocEmulEditat();
double GetStocRealEmul(int64_t aCodObiect, int64_t aCodGest, int64_t aCodIoArt, double aPret);
int64_t GetNextNrBon(int64_t aCodCasaMarcat, const String &DataBon);
void LockNrBon(int64_t aCodCasaMarcat, int64_t aNrBon);
void UnlockNrBon();
void GetFromStocByCodBare(const String &aCodBare, int32_t TipCod);
void GetFromStocByCodBare_Ext(const String &aCodBare, int32_t TipCod);
void GetFromStocByCodObiect(int64_t aCodObiect);
// At log-on: deletes the current user's lock rows and those without a user; false before a firm is open or on
// any failure (nothing shown).
bool Service_unlock_User();

// ---- fiscal codes and personal numeric codes (the fiscal-code tests never show or raise) ----
bool ValideazaCodFiscal(const String &aCodFiscal);
bool CodFiscalUEValid(const String &aCodFiscal);
// One warning titled Titlu names the reason of a false answer, unless bSilent.
bool ValideazaCNP(String &cnp, const String &Titlu, bool bSilent);

// ---- exchange rates, prices, the minimum-price check, classes ----
double GetCursMoneda(int32_t Moneda, int32_t Banca, const String &Data, TQlvSQLConnection *aConnection = nullptr);
double GetLastPretAchiz(int64_t CodObiect, int16_t FaraSuplimente);
double GetLastPretAchizFirma(int64_t CodObiect, int16_t FaraSuplimente);
double GetLastPretInreg(int64_t CodObiect, int16_t FaraSuplimente);
double GetLastPretAchizValuta(int64_t CodObiect, int64_t Moneda, int16_t FaraSuplimente);
double GetLastPretAchizVal_Nirstoc(int64_t CodObiect);
double GetLastPretMaximal(int64_t CodObiect);
double GetLastPretNotaPredare(int64_t CodObiect);
// The operated, not cancelled receipt stock of an object in its base unit, in the session's subunit (2 or
// more) and the user's dedicated management units when the firm asks; DoarGestiunea above 0: that unit only.
double GetStocArticolExt(int64_t CodObiect, int32_t DoarGestiunea);

// ---- stock information of an article object ----
class TRichEdit;
// Clears InfoText and writes the stock panel of CodObiect: equivalence, current stock with prices and storage
// units, unoperated stock, reservations, available quantity, forecast at RefDate, other subunits, emulation
// sales not discharged, description and mass. aDenEkiv and aParitEkiv receive the equivalence shown (left alone
// when no equivalent object is known). Queries run on the main connection; a failing one leaves the sections
// written so far.
void GetInfoStoc(TDateTime RefDate, int64_t CodObiect, int64_t CodObiectEkiv, double Paritate, const String &DenUMSec,
                 TRichEdit *InfoText, String &aDenEkiv, double &aParitEkiv, bool DetaliatStoc, bool DetaliatRezervari,
                 bool DetaliuPrevizionat, bool AlteSubunitati, int32_t DoarGestiunea, int32_t DoarContul);
// The equivalence data of an object (PKG_GRECHIV.GET_INFO_PARITATI); false, with only Paritate set (to -1),
// when the object belongs to no equivalence group.
bool GetInfoEchiv(int64_t CodObiect, double &Paritate, double &PARITATE_GENERIC, String &Denumire, String &DenUM);
double GetPretOfertaFurn(int64_t CodObiect, int64_t Moneda, int64_t Subunitate, TDateTime DataRef, double Cantitate);
void GetPretCategPretGest(int64_t CodObiect, int64_t CodGest, int64_t Moneda, int64_t Subunitate,
                          int64_t &CodCatPret, double &Pret);
// Stops the caller with the silent abort when the price is below the minimum, the firm blocks it and no
// supervisor approves.
void CheckPretMinim(const String &NumeTabela, int32_t CodObiect, double PretVanzare, int32_t &PersDeblocare,
                    bool DoarAvertizare);
int64_t GetArtOfObject(int64_t CodObiect, TKConst *aKConst = nullptr);
int64_t GetClasaOfObj(int32_t CodObiect, TQlvSQLConnection *aConnection = nullptr);
int64_t GetClasaOfArt(int64_t CodArticol);
bool IsSubclasa(int32_t Clasa, int32_t ClasaParinte);
// Not an own product, an article of kind "0", and its default accounting type's account (session subunit, working
// month) is a value of "GENCMDFCONTURI".
bool IsMatForProd(int64_t CodObiect);

// ---- server session values of the connection's session, and their client mirrors ----
void SetSubunitDocOnServer(int64_t SubunitDoc, TDataSet *GestView = nullptr, TQlvSQLConnection *aConnection = nullptr);
void SetDataDocument(TDateTime Data);
void SetTipDocImportat(int64_t Tip);
// These show their message on failure and let the caller go on.
void SetLunaTemp(int32_t An, int32_t Luna);
void SetLunaPrecedenta(int32_t An, int32_t Luna);
void SetPersoanaCurenta(int64_t CodPers);
void SetIContPersCurent(int32_t ICont);
void SetMonedaPersCurent(int64_t Moneda);
void SetContBancaCurent(int64_t CodBankCont);
void SetObiectAnalizat(int64_t CodObiect);
void SetParitateStocMoment(double Paritate);
void SetCodIntrExclus(int64_t Cod);
void SetCodTransfExclus(int64_t Cod);
void SetObiectPentruTaxeFacturare(int64_t CodObiect);
void SetInclusivLitigii(int32_t Flag);
void SetInclusivAvize(int32_t Flag);
void SetInclusivCecuri(int32_t Flag);
void SetInclusivAvansFact(int32_t Flag);
void SetInclusivGarantii(int32_t Flag);
void SetMarjaRegAvize(double Marja);
void SetPartAvizIntrare(int64_t CodPart);
void SetPartAvizIesire(int64_t CodPart);
void SetPartComanda(int64_t CodPart);
void SetPartDocRosu(int64_t CodPart);
void SetPartenerCurent(int64_t CodPart, TQlvSQLConnection *aConnection = nullptr);
void SetPartenerCurent_CF(int64_t CodPart);
void SetPartenerCurent_Locatii(int64_t CodPart);
void SetTipServire_LOCATII(int64_t Tip);
void SetCodPartSoldAnalizat(int64_t CodPart);
void SetPartenerIContAnalizat(int32_t ICont);
void SetCodBancaOnServer(int64_t CodBanca);
void SetContSursaVirament(int64_t CodBankCont);
void SetMonedaCurenta(int64_t Moneda, TQlvSQLConnection *aConnection = nullptr);
void SetCodContRepartizat(int64_t CodCont);
void SetGestCurentaLocatii(int64_t Gest, int64_t Loc);
void SetGestFiltruGenerator(int64_t Gest);
void SetCodClasaFiltruGenerator(int64_t Clasa);
void SetCodIoArtFiltruGenerator(int64_t CodIoArt);
void SetModLivrareGenerator(int32_t Mod);
int64_t GetCodIntrExclus();
int64_t GetCodTransfExclus();
// Balances at the working month; zeros when the view does not give exactly one row.
void GetSoldBankCont(int64_t CodBankCont, double &SoldLei, double &SoldValuta);
void GetSoldPersoana(int64_t CodPers, int32_t IContPers, int64_t MonedaPers, double &SoldLei, double &SoldValuta);

// ---- working tables, the code filter TMP_MANEVRA and commit switches ----
enum TTipFiltru
{
    tfSingle = 0,
    tfAll = 1
};
// Whether a record's code goes into the filter; an empty one lets every record pass.
using TConditieCod = std::function<bool(int64_t Cod)>;
void CurataTabla(const String &NumeTabla, TQlvSQLConnection *aConnection = nullptr);
void Clear_Table_And_Commit(const String &NumeTabla, TQlvSQLConnection *aConnection = nullptr);
void Clear_Table_And_NoCommit(const String &NumeTabla, TQlvSQLConnection *aConnection = nullptr);
void SetCommitOnServer(const String &pkg_proc, bool DoCommit, TQlvSQLConnection *aConnection = nullptr);
void SetCoduriFiltru(TDataSet *DataSet, const String &NumeCamp, TTipFiltru TipFiltru, bool skipCuratare,
                     const TConditieCod &Conditie = {}, TQlvSQLConnection *aConnection = nullptr);

// ---- monthly records ----
// Year and month 0 stand for the working month, which alone is answered from the constants holder's cache.
bool GetRecordIoArt(int64_t CodIoart, TQlvDBMemTable &DataSet, int32_t An, int32_t Luna,
                    TQlvSQLConnection *aConnection = nullptr, TKConst *aKconst = nullptr);
void GetValConstantaInCursor(const String &Simbol, int32_t An, int32_t Luna, TMemTable &Table);
bool GetRecordPartCaractLuna(int32_t CodPart, int32_t An, int32_t Luna, TMemTable &Table,
                             TQlvSQLConnection *aConnection = nullptr);
bool GetRecordPersCaractLuna(int64_t CodPers, int32_t An, int32_t Luna, TMemTable &Table,
                             TQlvSQLConnection *aConnection = nullptr);
bool GetRecordBankContCaractLuna(int64_t CodBankCont, int32_t An, int32_t Luna, TMemTable &Table,
                                 TQlvSQLConnection *aConnection = nullptr);
bool PartAreCaractContabInLuna(int32_t CodPart, int32_t An, int32_t Luna, int64_t &CodVersiune, int64_t &CodTip);
bool PersAreCaractContabInLuna(int64_t CodPers, int32_t An, int32_t Luna, int64_t &CodVersiune, int64_t &CodTip);
// Leaves the outputs as they were when there is no record.
bool BankContAreCaractContabInLuna(int64_t CodBankCont, int32_t An, int32_t Luna, int64_t &CodVersiune,
                                   int64_t &CodTip, TQlvSQLConnection *aConnection = nullptr);
bool SubunitAreCaractContabInLuna(int64_t CodSubunit, int32_t An, int32_t Luna, int64_t &CodVersiune,
                                  int64_t &CodTip);
bool ContulExistaInLuna(int32_t CodCont, int32_t An, int32_t Luna, int64_t &Cod);
bool ContulSExistaInLuna(int32_t CodCont, int32_t An, int32_t Luna, int64_t &Cod);
// Every VAT type but 0 with its version in force in the month (empty columns when it has none).
bool GetTVAuriLuna(int32_t An, int32_t Luna, TMemTable &Table);
class TQlvDBSQLTable;
// The client codes of an object for a partner class, or for a partner and else for the partner's class; the
// query is left open for the caller; false on any error.
bool GetRecNArtCli(int64_t CodObiect, int64_t CodAux, TQlvDBSQLTable &t, bool PeClase);
bool GetRecordNArtCli(int64_t CodObiect, int64_t CodPart, TQlvDBSQLTable &t);

// ---- pick lists of the administration schema (a new list dialog without owner; the caller frees it) ----
class TQlvListDlg;
TQlvListDlg *GetDLGGroups();
TQlvListDlg *GetDLGUsersByCodFirma(int64_t CodFirma);

// ---- whether later documents depend on a document, a line or an obligation (one question each) ----
// Most answers: anything but 0 means that something depends on it; the caller decides what to refuse.
int32_t Obligatie_Stinsa(int64_t CodObligPIF, TQlvSQLConnection *aConnection = nullptr);
double TOTAL_Stins_Obligatie(int64_t CodObligPIF);
// Settled VAT; a settlement without its VAT part counts 0.
double TOTAL_TVAStins_Obligatie(int64_t CodObligPIF);
bool AmFacturaLaAvizIntrare(int64_t CodIntr, TQlvSQLConnection *aConnection = nullptr);
bool AmAvizLaFacturaAsteptare(int64_t CodIntr);
bool AmFacturaIntrareLaComanda(int64_t CodComanda);
bool AmTransferLaComandaGestuni(int64_t CodComanda, TQlvSQLConnection *aConnection = nullptr);
bool AmFacturaIesireLaComanda(int64_t CodComanda, TQlvSQLConnection *aConnection = nullptr);
bool AmFacturaIesireSofer(int64_t CodComanda);
// Only a positive answer means invoiced.
bool AmFacturaLaAvizIesire(int64_t CodIes, TQlvSQLConnection *aConnection = nullptr);
bool AmDispLivrareLaComanda(int64_t CodComanda);
bool LinieAvizIntrareStinsa(int64_t CodLinie);
bool LinieAvizIntrareStinsa_Ext(int64_t CodLinie);
bool LinieFacturaAsteptareStinsa(int64_t CodLinie);
bool LinieAvizIesireStinsa(int64_t CodLinie);
bool LinieAvizIesireStinsa_EXT(int64_t CodLinie);
// An order line not yet saved (negative code) is false without a call.
bool LinieComandaIntrareStinsa(int64_t CodLinie);
bool LinieComandaIesireStinsa(int64_t CodLinie);
bool LinieComandaSubunitStinsa(int64_t CodLinie);
bool LinieComandaGestStinsa(int64_t CodLinie);
bool LinieComandaInternaStinsa(int64_t CodLinie);
bool LinieComandaSABCStinsa(int64_t CodLinie);
bool LinieComandaSAPeEmulare(int64_t CodLinie);
// True, after showing Mesaj as a warning, when a value output is linked to the delivery line.
bool LinieStinsaIesVal(int64_t CodLivr1, const String &Mesaj);
int32_t GetNumarLivrariDinNir(int64_t CodNirStoc);
int32_t GetNumarRezervariDinNir(int64_t CodNirStoc);
int32_t GetNumarLivrariDinNirSer(int64_t CodNirSer);
int32_t GetNumarLivrariDinDocument(int64_t CodIntr, int32_t TipDoc, TQlvSQLConnection *aConnection = nullptr);
int32_t GetNumarLivrariDinIesireInRosu(int64_t CodIes, int32_t TipDoc, TQlvSQLConnection *aConnection = nullptr);
int32_t GetNumarLivrariDinTransfer(int64_t CodTransfer, TQlvSQLConnection *aConnection = nullptr);
double GetTotalLivrariDinNirIesInRosu(int64_t CodNirStoc, int64_t CodIes);
double GetTotalMaririLaNirIesInRosu(int64_t CodNirStoc, int64_t CodIes);
// True, after a warning, when a delivery line of the document is linked to a value output.
bool LivrariValoriceDescarcate(int64_t CodIes, int32_t TipLivr);
// 1 when deleting the storno document or line would drive stock below zero.
int32_t StocNegativLaStergereLivrRosu(int64_t CodIes, int32_t TipDoc);
int32_t StocNegativLaStergereLivr1Rosu(int64_t CodLivr1, int32_t TipDoc);
int32_t StocNegativLaStergereTransfRosu(int64_t CodTransfer, TQlvSQLConnection *aConnection = nullptr);
int32_t StocNegativLaStergereLivr1TransfRosu(int64_t CodLivr1);
// Warns with the inventory numbers whose improvement rest (rounded to 2 decimals) is negative.
void CheckRestImbMFNegativ();
// The settled quantity "Cant" of every link: 0, then back from its stock line's "Cant" x "Paritate".
void AnuleazaStingeri(TDataSet *Legaturi);
void ReactiveazaStingeri(TDataSet *Legaturi, TDataSet *Stoc, const String &CampCod);

// ---- uniqueness of codes, access to management units, single server values (true: the code is free) ----
bool CodExternUnicPart(int64_t CodPart, const String &CodExtern);
bool CodInternUnicPart(int64_t CodPart, const String &CodIntern);
// Detinator: the partner that already holds the code (untouched for an empty code).
bool CodFiscalUnicPart(int64_t CodPart, const String &CodFiscal, String &Detinator);
bool CodExternUnicAmb(int64_t CodAmb, int64_t CodObiect, int64_t UMSec, const String &CodExtern);
bool CodExternUnicObj(int64_t CodObiect, const String &CodExtern, int64_t UM);
bool CodInternUnicObj(int64_t CodObiect, const String &CodIntern);
bool CodPLUUnicObj(int64_t CodObiect, int64_t PLU);
bool DenumireUnicaArt(int64_t CodArticol, const String &Denumire);
bool AccesLaGestiunea(int64_t CodGest);
bool AccesLaGestiuneaExt(int64_t CodGest);
// True unless the process serves a retail workstation and the cached unit belongs to another one.
bool AccesLaGestiuneRetail(int32_t CodGest);
int32_t TVALaIncasare(const String &CodFiscal, TDateTime Data, TQlvSQLConnection *aConnection = nullptr);
// Raises an error naming the sequence when the server gives no value.
int64_t GetNextSeqVal(const String &Secventa);
int32_t GetContFromICont(int32_t Sens, int32_t ICont, int64_t CodConfig);
int32_t GetTipCatPret(int32_t CodCatPret);
int32_t GetTipCasaMarcat(int32_t CodCasa);
int32_t GetSetIDLista(int64_t ListID, int64_t ListVer, TQlvSQLConnection *aConnection = nullptr);
bool ExistaDetaliiMifix(int64_t CodNirStoc, const String &Tip);
// Adds the quantity to the order line's launched rest; with Commit the main connection's work is committed.
void UpdateComanda1Lansat(int64_t CodLinie, int64_t CodObiect, double Cant, bool Commit);
// The last part of a dotted symbol ("401.01" -> "01"; "401." -> "401").
String GetSimbolAnalitic(const String &Simbol);
bool DataCorecta(TDateTime Data);
// True when no other document of the partner and kind has the series and number (and date, by the firm's
// constants "ValidNrDocDataDoc" and "TipValidNrDoc").
bool TestDocumentIntrareUnic(int64_t CodIntr, const String &Serie, const String &NrDoc, int64_t CodPart,
                             int32_t TipDoc, TDateTime DataDoc);
bool DocumentIntrareUnic(int64_t CodIntr, const String &Serie, const String &NrDoc, int64_t CodPart, int32_t TipDoc);
bool DocumentIntrareUnicLaData(int64_t CodIntr, const String &Serie, const String &NrDoc, int64_t CodPart,
                               int32_t TipDoc, TDateTime DataDoc);

// ---- codes of monthly records (-1: none in that month), month validations, small document values ----
void GetCodNPart1(int32_t CodPart, int32_t An, int32_t Luna, int32_t &Cod);
void GetCodNSubunit1(int64_t CodSubunit, int32_t An, int32_t Luna, int64_t &Cod);
void GetCodNPers1(int64_t CodPers, int32_t An, int32_t Luna, int64_t &Cod);
void GetCodNBankCont1(int64_t CodBankCont, int32_t An, int32_t Luna, int64_t &Cod);
int32_t RepartizareSoldContInLuna(int64_t CodCont, int32_t An, int32_t Luna);
// 0 without a call unless validated (1) and not cancelled (0).
double GetRestPlataDoc(int32_t TipDoc, int64_t CodDoc, int32_t Validat, int32_t Anulat);
double GetDistantaSediu(int64_t CodAgenda);
bool ZiNelucratoare(TDateTime Data);
// Stops the caller's save with the silent abort, after its message, at the first VAT type that fails.
void ValideazaAnaliticTVANeex(const String &Analitic);
// The bank account of the dataset's first field has its monthly record and accounting configuration.
bool BankContValid(TDataSet *DataSet);

// ---- names, cash and bank accounts, locations, promotions, the lists menu ----
String GetDenObiectEXT(int64_t CodObiect);
// For a subunit that does not exist: a warning, and the session moves to subunit 2 ("Sediu Central").
String GetDenSubunit(int64_t CodSubunit);
String GetDenLocatie(int64_t CodLocatie);
String GetDenGest(int64_t CodGest);
String GetDenIoArt(int64_t CodIoArt);
int64_t GetIdGestionar(int32_t CodGest);
String GetUserName(int32_t CodUser);
int32_t GetOCasaInMoneda(int64_t Moneda);
int32_t GetOBancaInMoneda(int64_t Moneda);
// False, with codes 0 and texts empty and Subunitate untouched, when the account does not exist or on any error.
bool GetInfoContBanca(int64_t CodCont, int64_t &CodBank, String &NrCont, int64_t &CodMoneda, String &SimbMoneda,
                      int64_t &Subunitate, TQlvSQLConnection *aConnection = nullptr);
int32_t GetLocatieImpObjArt(int64_t CodObiect, int64_t CodGest, int64_t CodSubunit);
// Discount: the promotion's discount as a reduction (0 or negative).
bool ArticolPromotional(int64_t CodObiect, double &Discount);
bool ArticolPromotionalRetail(int64_t CodObiect, int64_t CodPostRetail, double &Discount);
// The running program's menu of lists and its dashboards (list id -(BazaDash + code), dialog 999).
bool GetTableMenu(TMemTable &DataSet);

// ---- units of measure of document lines ----
int64_t GetUMSecDinUMP(int64_t CodUM, TQlvSQLConnection *aConnection = nullptr);
// 0 without a call when the unit is 0 or the name empty; a null answer raises the conversion error.
int64_t GetUMSecDupaDEN(int64_t CodUM, const String &DenUM);
// The partner's own setting, else that of the partner's class; the correlated unit defaults to the preferred one.
void GetUMPreferata(int64_t CodObiect, int64_t CodPart, int64_t &UMSec, int64_t &UMCorelat);
void GetUMPreferataClasa(int64_t CodObiect, int64_t CodClasa, int64_t &UMSec, int64_t &UMCorelat);
int32_t GetInfoRelatieUM(int64_t CodObiect, double &D1, double &D2, double &D3);
void GetTipUM(int64_t CodUM, int32_t &TipUM, double &Coef);

// ---- documents and their obligations ----
// Opens Query (main connection) on the orders behind the sales document; true when it holds any.
bool GetInfoComenziIes(int32_t TipDoc, int64_t CodIes, TQlvDBSQLTable &Query);
void GetMasaVolumFactIes(int64_t CodIes, double &Masa, double &Volum);
void GetMasaVolumComanda(int64_t CodComanda, double &Masa, double &Volum);
// The outputs are left as they were when no parcel exists.
bool PaketGeneratPentru(int32_t TipDoc, int32_t CodDoc, int32_t &NrPachet, String &SeriePachet, int32_t TipLivrare);
// "<prefix><number>(dd.mm.yyyy)" of the document behind the obligation; empty for other document kinds.
String GetInfoDocObligStins(int64_t CodObligPIF);
// The type always; the code only for purchase (1-9) and sales (19-26) documents, else 0.
void GetInfoFactura(int64_t CodObligPIF, int64_t &CodDoc, int32_t &TipDoc);
// The document of the obligation: in its edit form, or (Simplu) its lines in the document contents window;
// nothing for an obligation of another kind of document.
void ShowInfoFactura(int64_t CodObligPIF, bool Simplu);
// The documents that settled the document, in the settlements window; an error when there are none.
void DocumenteCeStingDocCurent(int32_t TipDoc, int64_t CodDoc, double NrDoc, TDateTime DataDoc);
// Sales due days of the partner in the working month: its monthly record in force, else its own value.
int32_t GetScadentaV(int64_t CodPart);
// The first non-zero term in the order of the setting (1-4); any other setting gives 0.
int32_t AnalizaTermenPlata(int32_t TermenConst, int32_t TermenPart, int32_t TermenArt, int32_t Setare);
// Open advances above 1.
bool ExistaAvansClient(int32_t CodPart);
bool ExistaAvansFurn(int32_t CodPart);

// ---- next codes from the server, partners, locations, work teams ----
String GetNextCodIntPart();
String GetNextCodExternPart();
String GetNextIDSediu();
String GetNextCodExternArt();
String GetNextCodInternArt();
String GetCUIPrincipal(int64_t CodPart, TQlvSQLConnection *aConnection = nullptr);
int64_t GetCodFiscalPrincipal(int64_t CodPart, TQlvSQLConnection *aConnection = nullptr);
// Active locations only; a location may be both the default one and the registered office.
int64_t GetSediuImplicit(int64_t CodPart, TQlvSQLConnection *aConnection = nullptr);
int64_t GetSediuSocial(int64_t CodPart, TQlvSQLConnection *aConnection = nullptr);
bool SediuCuConditiiLivrare(int32_t CodAgenda);
bool TipSediuContrOnly(int64_t CodAgenda);
bool Clasa_Obiect_Valid_Pe_Locatie(int64_t CodAgenda, int64_t CodClasa, int64_t CodObiect);
bool Locatia_Apartine_Gestiunii(int64_t CodLocatie, int64_t CodGest);
// True without a query when no team is given.
bool FormatieInSectie(int64_t CodFormatie, int64_t CodSectie);
bool ExclusPromoAutFactCom(int32_t CodPart);
int64_t GetCodBanca(int64_t CodBankCont);

// ---- articles and article objects ----
bool ArticolPentruAtribute(int64_t CodArticol);
bool ArticolCuAtribute(int64_t CodArticol);
bool ObiectFaraAtribute(int64_t CodObiect);
int64_t GetCodObiectGeneric(int64_t CodObiect);
// The group of the object's attribute values with the highest positive rank in "OrdineGrupePret" (NAME=rank;...).
String GetGrupaPret(int64_t CodObiect);
bool Nefacturabil(int32_t CodObiect);
int32_t GetTipSerie(int64_t CodObiect);
bool Obiect_Implicat_In_Tranzactii(int64_t CodObiect);
bool Auto_Implicat_In_Tranzactii(int64_t CodAuto);
bool ExistaLansariComCli(int64_t CodLinieComanda);
// The weighted average price in lei (case 0: of the object; 1: outside the documents given); the subunit counts
// only when "TipPMP" is 2.
double GetPMP(int32_t Caz, int64_t CodIntr, int64_t CodIes, int64_t CodTransf, int64_t CodObiect, int64_t Subunit,
              double &PretValuta);
void DetaliiAmbalaj(int16_t Slot, int64_t &CodObiect, String &Denumire, double &Masa, int16_t &Returnabil);
void DetaliiTransp(int16_t Slot, int64_t &CodObiect, String &Denumire, double &Masa);

// ---- document blocking, operation log, turnovers, orders, production dates ----
void SetDocBlocat(int32_t TipDoc, int64_t CodDoc);
bool ValidPostLog(const String &CodModul);
void PostLogCuCommit(const String &Tabela, const String &UserName, const String &Operatie, int64_t CodDoc,
                     const String &Firma, int64_t Subunit, const String &Data, const String &Document,
                     const String &Obs, const String &Versiune);
void Make_Rulaje_Subunitate(TQlvSQLConnection *aConnection, bool Direct, int32_t An, int32_t Luna, int64_t Subunit,
                            int32_t LunaInitiala);
void Make_Rulaje_Pana_La_Data(TQlvSQLConnection *aConnection, const String &Data, int64_t Subunit);
// Deletes the order and its tasks and commits the main connection; on a failure rolls back, shows the error and
// answers false.
bool StergeComanda(int64_t CodComanda);
void UpdateTmpCmd1(int64_t CodProgram1, int64_t CodLinieComanda, int64_t CodObiect, int32_t Prioritate,
                   int64_t CodGest, int64_t CodPers, int64_t CodFormatie, int32_t Schimb, const String &Termen,
                   double Cant, double Cant2);
void ClearMan();
// Production date (field 12) and expiry date (field 14) of the current serial line from its serial text (field
// 19: year, then day of the year); never raises.
void SetDataProductie(int64_t CodObiect, TDataSet *Seriale);

// ---- record copy and small dataset routines ----
class TQlvActiveCheckBox;
// By position; Dest must be in edit or insert state and have at least as many fields.
void MoveRecord(TDataSet *Sursa, TDataSet *Dest);
int32_t chkValInt(TQlvActiveCheckBox *pChk, bool pTestViz);
int32_t BolToInt(bool pVal);
// Exact (case-sensitive) index name.
bool IndexExists(TDataSet *DataSet, const String &aIndexName);
// Empties the table, committed at once, and answers a new open query over it that the caller frees.
TQlvDBSQLTable *GetCursorTmpTable(const String &TableName);

// ---- session set-up on the server and the version check ----
class TQlvActiveLabel;
// The version of the firm database this program expects.
inline constexpr double QlvVersiuneProgram = 23.091;
void SetMacheteInfoOnServer(TQlvSQLConnection *aConnection = nullptr);
// The extension-table definitions into the session table TMP_EXTCFGTABLE, committed.
void loadConfigTableDefsInDatabase(TQlvSQLConnection *aConnection = nullptr);
void SetModuriPlataDefinitedeUser(TQlvSQLConnection *aConnection = nullptr);
// 0 when it cannot be read.
double GetFirmaVersion(const String &Skema = String());
void CheckQlvVersion(TQlvActiveLabel *ErrLabel, TQlvActiveLabel *LErrLabel);
void ActualizJobsFields(int32_t aCodJob1);

// ---- project structure from a CSV file, the reference-data archive ----
class TMemTable;
// A new memory table handed to the caller in TableStruct on true.
bool ImportProiectDinCSV(const String &Fisier, QChar DelimitatorF, QChar DelimitatorS, TMemTable *&TableStruct);
// Loads the XML files of the kind ("CONSTANTE", "ALERTE", "PROCEDURI") of the reference archive that the user
// picks; true when every one was loaded.
bool ImportDateDinVevoza(const String &Tip);

// ---- SMS relay and HTTP client set-up ----
namespace platform
{
class HttpClient;
}
bool SendSMS_By_Webservice(const String &NrTelefon, const String &Mesaj, String &MesajEroare);
void SetPropIdHTTP(platform::HttpClient &pIdHTTP, const String &pTip);

// ---- extension columns, printed marks, codes, packaging, prices, depreciation, account choice ----
class TBitmap;
class TComponent;
class TControl;
class TDataSource;
class TRichEdit;
// A new open query (main connection) of the predefined values of every column of the extension table:
// "NUMECAMP" (upper-cased), "VALOARE", ordered by column. The caller frees it.
TQlvDBSQLTable *GetCursorValPredef(const String &FileName);
// A new list of the column's predefined values (the caller frees it); the query's filter text stays set.
TStrings *GetValPredefExtensie(TQlvDBSQLTable *InfoValPredef, const String &NumeCamp);
using TExtInfoText = std::function<void(TRichEdit *Lista)>;
// Asks the value of every extension column, one after the other: a lookup for a linked column, the floating
// panel otherwise. A document line without its extension row gets one first.
void CereValoriExtensie(TDataSet *Extensie, TDataSet *Master, TDataSet *InfoStructura, TQlvDBSQLTable *InfoValPredef,
                        TComponent *alignComp, TDataSource *DsExtensie, const TExtInfoText &InfoText,
                        const String &Caption);
// The same; false, after the error naming the column, at the first mandatory column left without a value.
bool CereValExt(TDataSet *Extensie, TDataSet *Master, TDataSet *InfoStructura, TQlvDBSQLTable *InfoValPredef,
                TComponent *alignComp, TDataSource *DsExtensie, const TExtInfoText &InfoText, const String &Caption);

// Has the server check the extension table against the fields configured for it (its link key second).
void checkStructExtensie(const String &tableName, const String &linkKey, TQlvSQLConnection *aConnection = nullptr);
// The structure check of every built-in extension table whose document type (as a decimal number) is in the
// list, in table order; no list does nothing.
void checkStructExtensieForTipDocs(const TStrings *listaTipDoc, TQlvSQLConnection *aConnection = nullptr);
// The structure check of all 94 built-in extension tables, in table order.
void checkStructExtensieForAll(TQlvSQLConnection *aConnection = nullptr);
// The server's check of the initial structure of every extension table.
void checkStructOrEmptyExtensieIniForAll(TQlvSQLConnection *aConnection = nullptr);
// True when the extension table (any letter case) has at least one configured field.
bool CheckExistaExtensie(const String &NumeExtensie, TQlvSQLConnection *aConnection = nullptr);
// The text shown for a stored value of an extension field: the linked nomenclature row's display columns
// (kinds 1 to 5; "" when no row has that key), else the value itself, also after any failed read.
String GetValCampExt(const String &TableName, const String &NumeCamp, const String &ValoareCamp);

// The courier status of each consignment note of the document, one dialog each.
void AfiseazaStadiiAWB(int64_t CodDoc, int32_t TipDoc);

// A new bitmap with the QR code of the text at the size asked; the caller frees it.
TBitmap *GetBarCodeAsBMP(const String &aText, int aWidth, int aHeight);
// 100 when the code starts with a prefix of "PrefixFractie100", else 1000.
int32_t FractieCantCantar(const String &aCodBare);
// The product code of a health-industry code or the GTIN of a GS1 code with batch or expiry; else the code.
String PrelucrareCodHIBC(const String &aCodBare);
// False after a warning for each packaging unit the quantity does not divide into.
bool UMAmbFractionar(int64_t CodObiect, int64_t UMSec, double Cant, double Paritate);

// The printed mark of the document and of its working copy (orders: OR-ed in), committed.
void SetDocListat(int32_t TipDoc, int64_t CodDoc, const String &FieldListat, int32_t OR_Value);
bool DocListat(int32_t TipDoc, int64_t CodDoc);
// "Locatii : " and the quantity of the current delivery group taken from each storage location.
String GetInfoLocatii(TDataSet *aLivrTot, TDataSet *aLivr1);
// The credit limit of the client location in the working month, else the partner's; the queries receive the
// monthly records read.
double GetCreditClient(int64_t CodPart, int64_t CodLocatie, TQlvDBSQLTable *NAgenda1, TQlvDBSQLTable *NPart1);
// The markup percent of a receipt stock line (positions of TMP_NIRSTOC); 0 unless its markup flag is 1.
double GetProcAdaos(TDataSet *NirStoc);
String GetSAdaos(TDataSet *NirStoc);
bool PartAreCriteriiDisc(int64_t CodPart);
bool LivrariDinReceptie(int64_t CodNIR);
// The rights function code of the cash-register emulation of a model kind.
String GetCMPermissionName(int32_t aTipCM);

// The chosen price kind (0-8; Tip 1: all nine, else the three stock kinds); negative on cancel.
int32_t AlegePret(uint8_t Tip, TControl *Sender);
// Min, max and quantity-weighted average purchase price over the object's latest operated receptions
// ("NrPretIntr", 10 by default); the plain mean when the quantities sum to 0.
void GetPretFromStoc(int64_t CodObiect, double &PretMax, double &PretMin, double &PretMediu);
// False, after the error, when a line taken from a supplier order changed its price by more than 0.1.
bool CheckPreturiDepeComandaFurn(int32_t TipDoc, int32_t TipFactura, double CursDoc, TDataSet *Intr1,
                                 TDataSet *IntrLink);

// The month's depreciation (methods 1 linear, 2 accelerated, 3 degressive), rounded to 3 decimals.
double GetAmoLunaLocal(int32_t An, int32_t Luna, double xAMO, int32_t xDURATAF, double xPRET, double xCANT,
                       double xGRADU, int32_t xANINTRARE, int32_t xLUNAINTRARE, int32_t xTIPAMO, int32_t xDURATAN,
                       const String &xTIP);
// The month's share of a deferred expense (Tip 1: by days between the two dates).
double GetCheltLuna(int32_t Tip, const String &DATASTART, const String &DATAEND, int32_t An, int32_t Luna, double AMO,
                    int32_t DURATAF, double Valoare, int32_t ANINTRARE, int32_t LUNAINTRARE, int32_t DURATAN);

// The position (and account symbol) of the partner's / person's accounting type chosen from a pop-up list.
bool ChangeContIoPart(int32_t CodPart, int32_t IContImplicit, TControl *AlignControl, int32_t &ICont,
                      String &SimbolCont, bool &ContClientEgalContDebitor);
bool ChangeContIoPers(int64_t CodPers, int32_t IContImplicit, TControl *AlignControl, int32_t &ICont,
                      String &SimbolCont);
// " (C) " for the credit positions of a partner's accounting type, " (D) " for the others.
String InfoContPart(int32_t Pozitie);
