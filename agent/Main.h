#pragma once
// The tray agent's only window: the notification-area icon, the message lines, the settings check of the first
// activation and the processing tick that takes over prices, promotions and the stock summary.

#include "platform/os/NotifyIcon.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"

#include <cstdint>
#include <functional>
#include <memory>

class TPanel;
class TButton;
class TTimer;
class TQlvSQLConnection;
class TQlvSQLConnection;
class TSincronizari;
class TCustomIniFile;

// The settings of "Tarvolin.ini", section "Configurari", as read.
struct TSetariTarvolin
{
    int32_t CodCatPret = 0;
    int32_t TimeOutConectareOracle = 180;
    String DBRetail, DBBaza, SkemaRetail, IDPostretail, SkemaBaza, PGDBName, UserName, IntervalVerificare;
    bool Postgres = false;
    bool SincronPromotii = false, SincronStocuri = false, ListareEtichete = false;
    uint16_t ListVer = 0;
};

// Reads section "Configurari" (keys and values trimmed, "DA" in any letter case means on).
void CitesteSetari(TCustomIniFile &Ini, TSetariTarvolin &S);
// The first required key that is empty ("DBRetail", "SkemaRetail", "IDPostretail", "SkemaBaza"), or "".
String PrimaSetareLipsa(const TSetariTarvolin &S);
// The message for the first setting that cannot be used as it stands, or "".
String SetareInvalida(const TSetariTarvolin &S);
// Minutes between ticks: the integer text, 1 when it is not an integer or outside 1..35791 (the interval
// in milliseconds must fit a signed 32-bit count).
int32_t MinuteIntreVerificari(const String &IntervalVerificare, bool *Valid = nullptr);
// The wait for the retail connection is over: seconds elapsed on a monotonic clock since Start (milliseconds
// of that clock) reach Limit. Full width, so it neither ends early across midnight nor wraps.
bool TimeOutAtins(int64_t StartMs, int64_t NowMs, int64_t LimitSeconds);
int64_t CeasMonoton();

// The single-instance lock "Global\" + MutexName: true for the first holder.
bool IsSingleInstance(const String &MutexName, bool KeepMutex);

// How the agent runs: unattended (nobody can answer a dialog; the demo and the tests) and, when TickuriDemo > 0,
// that many ticks back to back right after start-up, then the program closes.
struct TModRulare
{
    bool Nesupravegheat = false;
    int TickuriDemo = 0;
    // The process's exit status: 1 when the start-up was refused.
    int CodIesire = 0;
};
TModRulare &ModRulare();

class TEMain : public TForm, public TSetariTarvolin
{
    VCL_MESSAGE_MAP(TEMain, TForm, {1025, &TEMain::TrayMessage})

public:
    explicit TEMain(TComponent *AOwner);
    ~TEMain() override;

    TPanel *PDockSite = nullptr;
    TButton *LButton = nullptr;
    TButton *BListEtichete = nullptr;
    TQlvSQLConnection *QlvConn = nullptr;
    TTimer *Processor = nullptr;
    TComponent *TrayIcon1 = nullptr;
    TTimer *THide = nullptr;

    bool InProcess = false;
    bool Activated = false;
    TNotifyIconData TrayIconData;

    void FormCreate(TObject *Sender);
    void FormActivate(TObject *Sender);
    void FormDestroy(TObject *Sender);
    void ShowLocalMsgHolder();
    void THideTimer(TObject *Sender);
    void TrayMessage(TMessage &Msg);
    void OnMsgChange(TObject *Sender);

    bool SetariValide();
    bool CheckConexiuneOracle();
    void SetDateSesiuneServer();

    void ProcessorTimer(TObject *Sender);
    // The shelf labels of one price take-over, printed without a question.
    void ListeazaEtichete(int32_t PrelID);
    void CheckPromotiiNoi();
    void DoSintezaStocuri();

    // Every dialog and box of the start-up also goes here (tests read them).
    std::function<void(const String &Text)> OnMesajAfisat;

private:
    bool CanConnectToDB();
    bool CanConectToBaza();
    bool ConectareLaSkemaBaza(TSincronizari &S);
    bool UserValid();

    // Connects S to the central firm for one pass of the tick; false (and a line naming the pass) when it cannot.
    bool ConecteazaPas(TSincronizari &S, const String &Pas);
    void DoCheckPromotii(TSincronizari &S);
    void CheckUpdatePromo(TSincronizari &S, int64_t CodPromo, bool &Err);
    void CheckModificari(TSincronizari &S, int64_t CodPromo);
    void CheckStergeri(TSincronizari &S, int64_t CodPromo);
    void CheckDeletePromo(TSincronizari &S, int64_t CodPromo, bool &Err);
    void SetSincronizat(TSincronizari &S, int64_t CodSyncPromo);

    void PreiaSintezaStocuri(TSincronizari &S);
    String NirStocRecords(TSincronizari &S);

    void Dialog(const String &Text);
    void Box(const String &Text);
    void RunDemoTicks();
    std::function<void(const String &, const String &)> FTraceInainte;

public:
    // A stop asked for by the system (Semnal: SIGTERM, SIGINT): a line in the log, then the form closes.
    void Opreste(int Semnal);
};
