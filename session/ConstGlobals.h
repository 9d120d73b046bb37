#pragma once
// The suite's shared vocabulary: document families, cash-register models, extension-table layouts, barcode
// kinds, the accounting month record, a few fixed label tables and the process-wide session variables.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TAnLunaObj;
class TDataSet;
class TConexiuniRetail;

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
extern bool g_TemporaryPermission;
extern bool g_OperatorSpecialDeleg;
extern bool AccesImportDate;
// Firm and subunit
extern int64_t g_SubunitateDoc;
extern int64_t g_PartDocRosu;
extern int64_t g_TipDocImportat;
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
extern int64_t EXPERTIZE_NrDocumente, EXPERTIZE_Codanaliza;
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

// Builders and releasers of the tables owned by other units; the unit calls them at start and at the end when
// they are installed.
// Waiting for the cash registers' payment modes (retail).
extern std::function<void()> SetModuriPlataCaseHook;
// Waiting for the cash registers' payment modes (retail).
extern std::function<void()> ElibereazaModuriPlataCaseHook;
// Waiting for the retail connections (session).
extern std::function<void()> FreeConexiuniRetailHook;
// Waiting for the e-mail service (printing).
extern std::function<void()> FreeServMailHook;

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
