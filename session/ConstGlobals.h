#pragma once
// The suite's shared vocabulary: document families, cash-register models, extension-table layouts, barcode
// kinds, the accounting month record, a few fixed label tables and the process-wide session variables.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <vector>

enum TTipCasaEmul : uint8_t;

class TAnLunaObj;
class TCanvas;
class TConexiuniRetail;
class TDataSet;
class TObject;
class TQlvLista;
class TQlvSQLConnection;
class TSincronizari;

enum TDocsKind : int32_t
{
    dkIntrari,
    dkDVI,
    dkInterne,
    dkIesiri,
    dkTrezor,
    dkCompensari,
    dkComenziF,
    dkComenziC,
    dkInchideri,
    dkMifix,
    dkNC,
    dkCheltAvans,
    dkRegularBank,
    dkRegularPart,
    dkRegularPers,
    dkComenziG,
    dkComenziSub,
    dkProdNet,
    dkVenitAvans,
    dkRegularOSS,
    dkCustomForm
};

// The value names are also used as text (payment-mode table keyed by model name): never rename or reorder.
enum TTipCasa : int32_t
{
    Nedefinita,
    Sapel,
    Optima,
    Optimus,
    Datecs,
    EURO,
    Optima715,
    RomPos2000,
    Optima38T,
    Activa,
    PosuriAnzi,
    Aclas,
    Partner,
    XKube,
    DatecsPos,
    Optima1020,
    Incotex,
    Partner600,
    SuccesM,
    Eltrade,
    DatecsJurnalElectronic,
    CustomBigPLUS,
    PosAnziJE,
    KubeJE,
    TremolPrint,
    ServerTremol
};
constexpr int TTipCasaCount = 26;
// The enumeration value's name, "" outside the range.
String TipCasaName(int32_t Tip);

enum TCfgState : int32_t
{
    cfgUndefined,
    cfgSingleRecord,
    cfgMultiRecord,
    cfgMasterDetail
};

enum TBarCodeTip : int32_t
{
    bctEAN13,
    bctEAN8,
    bctEAN12
};

// A month is compared and sent to the server as An * 12 + Luna; both fields 0 means "not set".
struct TAnLuna
{
    int32_t An = 0;
    int32_t Luna = 0;

    int32_t Cod() const { return An * 12 + Luna; }
    bool IsSet() const { return An != 0 || Luna != 0; }
    bool operator==(const TAnLuna &o) const { return Cod() == o.Cod(); }
    bool operator<(const TAnLuna &o) const { return Cod() < o.Cod(); }
};

using TAnLunaChange = std::function<void(TAnLuna)>;

// One e-mail/SMS destination of the address list.
struct tInfoAgenda : public TObject
{
    int64_t implicit = 0;
    int64_t Cod = 0;
    int64_t Tip = 0;
    String Nume;    // at most 200 characters
    String email;   // addresses separated by ";"
    String Telefon; // at most 50 characters
};

// ---- fixed label tables (1-based like their index ranges; entry 0 of the 1-based ones is unused) ----
extern const String TipOperatieMF[13];  // [1..12]
extern const String TipuriPlati[8];     // [1..7]
extern const String TipTVAFactIes[9];   // [1..8]
extern const String ModeleCasaEuro[19]; // [1..18]
struct TG_RGB
{
    uint8_t R, G, B;
};
extern const TG_RGB TG_Color[7]; // [0..6], from urgent to distant

// ---- session globals ----
// Month
extern TAnLunaObj *g_AnLuna;
extern bool g_ForceLuna;
extern double ZiuaDeAZI;
// User and rights
extern bool g_IsMaster;
extern String g_sDenCalc;
extern String g_TemporaryPermission;
extern bool g_OperatorSpecialDeleg;
extern bool AccesImportDate;
// Firm and subunit
extern int64_t g_SubunitateDoc;
// A management unit to which every stock selection is limited; below 1: no such limit.
extern int64_t g_DoarStocDinGestiunea;
extern int64_t g_PartDocRosu;
extern int64_t g_TipDocImportat;
extern int64_t g_SubunitDocRosu; // subunit of the source documents a line-source command lists
extern int64_t g_SubunitateDefault;
extern String g_denSubunitateDefault;
extern int64_t g_GestPrincipala;
extern bool g_IsFirmaQlvRetail;
extern int64_t g_PostQlvRetail;
extern bool g_SplitTVAFirma;
extern TDataSet *InfoSubunitate;
// Dedicated data
extern TStringList *ListaSubunitati;
extern TStringList *ListaGestiuni;
extern TStringList *ListaConturi;
// Current document types
extern int64_t g_TipIesire, g_TipMiscareInterna, g_TipComanda, g_TipOferta, g_TipDocCasaBanca;
// Attachments and expertise
extern int64_t DocATASATE_LastTipDoc, DocATASATE_LastCodDoc, DocATASATE_NrDocumente;
extern int64_t EXPERTIZE_LastTipDoc, EXPERTIZE_LastCodDoc, EXPERTIZE_NrDocumente, EXPERTIZE_Codanaliza;
// Journal and closing
extern bool Quelvar_SkipJurnal, Quelvar_JurnalSlim, Quelvar_InInchideri, SafeMODE_JurnRefac, Quelvar_ListaDinDepozit,
    FreeListConfig;
// Other defaults
extern double g_ProcTVADoc;
extern bool flgSkipValidSerii;
extern String g_sDate_RowSetSize, g_sListe_RowSetSize, g_sDB, g_SetDefName;
// Mail and retail
extern TStringList *g_ListaMailuri_SMS; // objects: owned tInfoAgenda records
extern tInfoAgenda *InfoAgenda;
extern TDataSet *dsServMail;
extern TConexiuniRetail *ConexiuniRetail;
extern TStringList *ModuriPlataCase;

// One extension table: the user's own fields of a document kind or nomenclature, next to its master table.
struct TConfigTable
{
    int32_t IndexMenu = 0;
    String NumeTabela; // 20
    String Descriere;  // 80
    String Master;     // 20
    String LinkKey;    // 50
    TCfgState State = cfgUndefined;
    int32_t TipDoc = 0; // document type, or nomenclature from 500
    int32_t TipDocExt = 0;
    bool IsMaketeProprii = false, IsDocument = false, IsMaster = false, CuCarnet = false, Updated = false;
};
inline constexpr int NrConfigTable = 94;
extern TConfigTable ConfigTable[NrConfigTable + 1]; // [1..94]; entry 0 unused

// The descriptor of a document type (indexes 0 to 108): code, prefix (3), short name (15), long name (30) and
// the rights code that guards it.
struct TQlvMachetaRec
{
    String CodMacheta, Prefix, NumePresc, NumeExt, Acces;
};
inline constexpr int NrMachete = 109;
extern TQlvMachetaRec QlvMachete[NrMachete];
// Fills the descriptors from the templates of Ml0 (their current language) and describes the extension tables
// of document types by them; nomenclature rows keep their stored description.
void SetMachete();
// Gives the document backups the short code of a document type's template
void InstallConstGlobalsHooks();
// Back to the stored state: descriptors with their rights codes only, stored descriptions.
void ResetConfigTable();

// Start and end of the unit: once per process, guarded by a counter (a second start or end does nothing).
void ConstGlobalsInitialization();
void ConstGlobalsFinalization();

// ---- the working month ----
class TQlvSQLConnection;

// The five months of the session, kept equal to the server session's.
class TAnLunaObj : public TObject
{
public:
    const TAnLuna &Initial() const { return FInitial; }
    const TAnLuna &Curent() const { return FCurent; }
    const TAnLuna &Lucru() const { return FLucru; }
    const TAnLuna &Maxim() const { return FMaxim; }
    TAnLuna Blocaj;
    void SetInitial(TAnLuna Value);
    void SetCurent(TAnLuna Value);
    void SetLucru(TAnLuna Value);
    void SetMaxim(TAnLuna Value);
    void SetBlocaj(TAnLuna Value);
    int32_t LunaStartAnContabil() const { return FLunaStartAnContabil; }
    void SetLunaStartAnContabil(int32_t Value);
    void NextLunaCurenta();
    void PriorLunaCurenta();
    void SetLucruOnServer(TQlvSQLConnection *Conn = nullptr, bool AplicatieOnline = false);
    void SetCurentOnServer(TQlvSQLConnection *Conn = nullptr);
    void SetInitialOnServer(TQlvSQLConnection *Conn = nullptr);
    void ReadCurent(bool InitLunaLucru, TQlvSQLConnection *Conn = nullptr);
    void ReadInitial(TQlvSQLConnection *Conn = nullptr);
    void ReadMaxim(TQlvSQLConnection *Conn = nullptr);
    void ReadBlocaj();

    TAnLunaChange OnChangeInitial, OnChangeCurent, OnChangeLucru, OnChangeMaxim;
    bool SkipPropagarePeServer = false;
    bool Mute = false;
    bool ApelatAplicatiiOnline = false;

private:
    TAnLuna FInitial, FCurent, FLucru, FMaxim;
    int32_t FLunaStartAnContabil = 1;
};

// Calls the server procedure with the code as its only (decimal) parameter, on the connection or the main one.
void SetCodOnServer(int64_t aCod, const String &aProcName, TQlvSQLConnection *aConnection = nullptr);

// The working month of a connection (its session's when set), else the session's; (0, 0) without a month object.
TAnLuna fg_AnLuna_Lucru(TQlvSQLConnection *Conn = nullptr);
String SQL_AnLunaLucru();
String SQL_AnLucru();
String SQL_LunaLucru();
bool LunaInchisa();
bool LunaFaraInchideriSubunit();
bool AccesLaLunaBlocata(int32_t aLuna, int32_t aAnDoc, int32_t aLunaDoc);
void LockLunaFirma(TQlvSQLConnection *Conn, int64_t iLock);
int32_t NrUseriLogati(TQlvSQLConnection *Conn = nullptr);
double DataDeAzi();
class TForm;
String VerificData(TForm *Form, const String &Text);
// The server session's journal-rebuild flag.
void ClearFlag_RefacereJurnal(int32_t Cine, TQlvSQLConnection *Conn = nullptr);

// The display name of a document: the server's "PKG_LIST_BASE_UTILS.GETDENDOC"; "?" until it answered.
String GetDenumireDocument(int64_t CodDoc, int64_t TipDoc);
// The display name of an invoice kind: "~" + a template's current text.
String GetTipFactura(int32_t Tip, bool Arenda);

// ---- retail workstations ----

// One synchroniser per workstation whose live data the user (constant "POSTRETINFOSOCUSR") or else the firm
// ("POSTRETINFOSOC") watches in the working month. Nothing connects until a synchroniser is used.
class TConexiuniRetail
{
public:
    TConexiuniRetail();
    ~TConexiuniRetail();
    TConexiuniRetail(const TConexiuniRetail &) = delete;
    TConexiuniRetail &operator=(const TConexiuniRetail &) = delete;

    const std::vector<TSincronizari *> &ListaConexiuni() const { return FListaConexiuni; }

    // The query of the workstations that constant Simbol points to in month M (An * 12 + Luna); the user filter
    // is used for the per-user constant only.
    static String SqlPosturi(const String &Filtru, int32_t M);

private:
    std::vector<TSincronizari *> FListaConexiuni; // owned
};

// ---- cash-register payment modes ----

// One item per TTipCasa value, named as the value; its object is the model's list of payment-mode names (owned).
void SetModuriPlataCase();
void ElibereazaModuriPlataCase();
// Lets the user choose the register model to emulate; the choice is remembered per user ("TipCasaM").
bool GetTipCasaMarcat(TObject *Sender, TTipCasaEmul &aTipCM);

// ---- mail destinations and servers ----

// Rebuilds g_ListaMailuri_SMS from the codes given (0: absent), or from aSql when it is not empty.
void IncarcaAdreseEmailSMS(int64_t agenda, int64_t Part, int64_t Contact, int64_t Pers, int64_t Subunit, int64_t Gest,
                           const String &aSql = String());
// The query IncarcaAdreseEmailSMS builds from the codes.
String SqlAdreseEmailSMS(int64_t agenda, int64_t Part, int64_t Contact, int64_t Pers, int64_t Subunit, int64_t Gest);
// Every e-mail address of the list, each group followed by ";".
String GetEmailuriFromLista();
void Clear_g_ListaMailuri_SMS();
// Rebuilds dsServMail with the firm's outgoing mail servers.
void GetServMail(TQlvSQLConnection *Conn);
void FreeServMail();
// Lets the user pick one of the firm's mail servers: its code, 0 when none.
int64_t GetCodServer(TQlvSQLConnection *Conn, TObject *Ctrl);

// ---- document services ----

// The prepared-by parameters of a printed list: the creator's name, surname and personal code.
void SetCreatorDoc(int64_t aCreatorID, TQlvLista *aLista);
// The documents package's variables of the server session (document type 54, tasks: the task schema).
void SetVarForDocumente(int64_t CodDoc, int32_t TipDoc);
// Generates the subunit's standard number books and says how many were made.
void GenereazaCarnete(int32_t aCodSubunit);
// Rows of table Tabla that belong to one document.
int32_t Count_TipDocCodDoc(const String &Tabla, int64_t tipdoc, int64_t coddoc);
// Files attached to a document; remembered in the DocATASATE_ globals.
int32_t NrDocAtasate(int64_t tipdoc, int64_t coddoc);
// The bank of sales proceeds: "BancaProdV", else "BancaSitV".
int64_t GetBancaProdV();

// ---- row colours ----
void SetRestrictColors(TCanvas *Canvas, bool Restrict);
void SetBlocatColors(TCanvas *Canvas, bool Bloc);
// By the days left to aTG: black when due, then TG_Color by months left (at most 6); a date of 0 changes nothing.
void SetTGColors(TCanvas *Canvas, double aTG);
// The TG_Color index for aTG on day Azi; -1 when due (today or earlier).
int TGColorIndex(double aTG, double Azi);

// ---- the server session ----
class TControl;
class TQlvActiveLabel;
class TQlvLogClass;
class TMemTable;
class TQlvTouchButton;
class TLabel;

// The password typed at log-on, and the user of the message dialogs' remembered answers.
extern String g_sPass;
extern int64_t DlgUserID;
extern int64_t g_SetDefID;
// The interface is English (the log-on dialog's password caption tells).
extern bool EnglishVerEXE;
// The release text that follows the program version.
extern String QlvRelease;
// The firm's special password ("0": none), asked once per run before the main window opens.
extern String gParolaFirma;
// The process's debug mode, sent to every server session.
extern bool Qlv_DebugMode;
// The address of the maker's corrections portal (a setting of the installation).
extern String QlvCorectiiURL;

void SetStringOnServer(const String &aStr, const String &aProcName);
void SetTipDocOnServer(int32_t TipDoc, const String &AFunctionName, TQlvSQLConnection *Conn = nullptr);
// The screen shows the database-wait cursor during the call; errors propagate.
bool ExecStoredProc(const String &aProcName, TQlvSQLConnection *Conn = nullptr);
// Each sets its global only after the server took the type.
void SetTipIntrare(int32_t TipDoc);
void SetTipIesire(int32_t TipDoc);
void SetTipComanda(int32_t TipDoc);
void SetTipOferta(int32_t TipDoc);
void SetTipDocCasaBanca(int32_t TipDoc, int64_t CodDoc);
void SetTipMiscareInterna(int32_t TipDoc);
void SetTipConstante(const String &Tip);
// Brings the server session of Conn up to date: what its pool flags say changed (everything for a connection
// outside the pool), then always the debug mode and the document subunit.
void SetVariabilePeServer(TQlvSQLConnection *Conn);
void SetDebugMODEOnServer(bool aMode, TQlvSQLConnection *Conn = nullptr);
void ClearDebugListe(TQlvSQLConnection *Conn = nullptr);
void Unlock_User_records();
void DoMonitor(const String &CodExternMonitor, const String &SObs, int32_t IDVer);
// Journal rebuild: whether a rebuild of that kind runs, waiting for it, and this user's flag.
bool Flag_OK_RefacereJurnal(int32_t Tip);
bool AsteaptaTerminareJurnal(int32_t Tip);
bool _JurnRefacFlagOK();
void _SetJurnRefacFlag(int32_t a);
bool _JurnalLiber();
double GetSysDate();
double GetAdminVersion();
void GetServerName(TQlvSQLConnection *Conn);
String GetUserMail(TQlvSQLConnection *Conn);
// New tasks and messages of the user; -1 when the connection is busy, absent or closed, 0 after a failure
// (which also stops the main window's task timer until the window turns it on again).
int32_t GetTaskuriNoi(const String &sUserName);
int32_t GetMesajeNoi(const String &sUserName);
void SaveFlagVersiune();
void ShowVerInfo_Link();
// "23.091" and the range link of the corrections portal.
String VersiuneProgram(QChar Separator);
String LinkCorectii();

// ---- log-on checks, logged users, subunits and dedicated data ----
bool LogareValida(TQlvSQLConnection *Conn, TControl *bSubunit, TQlvActiveLabel *ErrLabel, TQlvActiveLabel *LErrLabel);
bool FirmaAvailable(int64_t aFirma);
// The users logged on the session's firm; the caller frees it (closed after a failure).
TMemTable *GetUseriLogati();
void UsersImage(TQlvTouchButton *Btn, TLabel *Lbl);
// The label text of the logged users (open list); sets g_sDenCalc from the session user's row.
String UsersImageText(TDataSet *Lista);
bool SetSubunit(bool FirstQues, TQlvLogClass *QlvLog, TControl *bSubunit, bool OnlyChoose_SubunitateDoc);
int64_t GetSubunitateDoc(int64_t CodSubunit, bool QuietMode);
void SetInfoSubunitate();
void GetSubunitatiDedicate(TQlvSQLConnection *Conn);
void GetGestiuniDedicate(TQlvSQLConnection *Conn);
void GetClaseDedicate(TQlvSQLConnection *Conn);
void GetConturiDedicate(TQlvSQLConnection *Conn);

// ---- regional settings ----
// The workstation's separators must be a point and a comma (either way round); "SkipRegional.dat" skips.
bool ValideazaRegionalSettings();
// The refusal for these separators, empty when they pass.
String RegionalSettingsError(const String &T, const String &D);
