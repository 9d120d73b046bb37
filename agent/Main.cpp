/*
 * Runs an agent window that, at a fixed interval, takes new prices from a central database into a
 * retail one and, when switched on, copies promotions and a stock summary too. FormActivate has
 * the settings read and both databases tried before it enables the Processor timer; a refused
 * check sets the exit status and closes the window. ProcessorTimer then drives each tick: prices
 * first, then promotions, then stocks, the last two over a TSincronizari of their own. The
 * workstation code found at start-up, g_PostQlvRetail, selects what the central queries return.
 * Failures inside a tick are written to the log and the work waits for a later tick.
 */
#include "agent/Main.h"

#include "agent/Sincronizari.h"
#include "lists/ListSelSyncPretRetailFrm.h"
#include "session/cContCon.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/TextModules.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Connection.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Errors.h"
#include "platform/os/SingleInstance.h"
#include "platform/os/StopSignals.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Threads.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

// ---------------------------------------------------------------------------------------------------------
// Settings

namespace
{
// The framework's own exceptions carry their text as a String and are asked first; for the others
// the bytes of what() are read as UTF-8.
String ErrorText(const std::exception &e)
{
    if (auto *x = dynamic_cast<const Exception *>(&e))
        return x->Message();
    return String::fromUtf8(e.what());
}

// Blanks and case do not matter, so " da " is true; "1", "yes" and an empty value are false.
bool EsteDA(const String &v)
{
    return UpperCase(Trim(v)) == "DA";
}
} // namespace

void CitesteSetari(TCustomIniFile &Ini, TSetariTarvolin &S)
{
    // All keys come from one section and are trimmed, so a value of blanks only counts as missing
    // in PrimaSetareLipsa.
    auto rd = [&](const char *key, const char *def)
    { return Trim(Ini.ReadString("Configurari", String::fromLatin1(key), String::fromLatin1(def))); };
    S.DBRetail = rd("DBRetail", "");
    S.PGDBName = rd("PG_DBName", "postgres");
    S.DBBaza = rd("DBBaza", "");
    // This switch is on for "1" alone, unlike the ones below that go through EsteDA and want "DA".
    S.Postgres = rd("Postgres", "0") == "1";
    S.SkemaRetail = rd("SkemaRetail", "");
    S.IDPostretail = rd("IDPostretail", "");
    S.SkemaBaza = rd("SkemaBaza", "");
    S.IntervalVerificare = rd("IntervalVerificare", "1");
    // The default is given twice on purpose: the text covers a missing key, the number a value
    // that is not a number.
    S.TimeOutConectareOracle = StrToIntDef(rd("TimeOutConectareOracle", "180"), 180);
    S.SincronPromotii = EsteDA(rd("SincronPromotii", ""));
    S.ListareEtichete = EsteDA(rd("ListareEtichete", ""));
    S.SincronStocuri = EsteDA(rd("SincronStocuri", ""));
    S.UserName = rd("UserName", "");
    S.ListVer = uint16_t(StrToIntDef(rd("ListVer", ""), 0));
}

// Returns the name of the first required setting that is empty, in the order tested here, or an
// empty string when all four are present. SetariValide puts the name into its message.
String PrimaSetareLipsa(const TSetariTarvolin &S)
{
    if (S.DBRetail.isEmpty())
        return "DBRetail";
    if (S.SkemaRetail.isEmpty())
        return "SkemaRetail";
    if (S.IDPostretail.isEmpty())
        return "IDPostretail";
    if (S.SkemaBaza.isEmpty())
        return "SkemaBaza";
    return String();
}

// Returns the whole message to show, not just a name as PrimaSetareLipsa does; an empty string
// means the settings are accepted. It runs before any connection is opened, because the schema
// names are joined into SQL text and cannot be passed as parameters.
String SetareInvalida(const TSetariTarvolin &S)
{
    // Both schemas are written into the statements of every session.
    for (const auto &[key, value] :
         {std::pair<String, String>{"SkemaRetail", S.SkemaRetail}, std::pair<String, String>{"SkemaBaza", S.SkemaBaza}})
        if (!IsValidSchemaName(value))
            return "Parametrul \"" + key + "\" din fisierul de configurari nu este un nume de schema valid: \"" +
                   value + "\"";
    // The label list id lives in the low 16 bits of a signed tag, the version in the high ones.
    if (S.ListVer > 32767)
        return "Parametrul \"ListVer\" din fisierul de configurari depaseste 32767";
    return String();
}

int32_t MinuteIntreVerificari(const String &IntervalVerificare, bool *Valid)
{
    int v = 0;
    // The upper limit keeps the interval in milliseconds within a signed 32-bit number: 35791
    // minutes are 2147460000 ms, while 35792 would be 2147520000, above 2147483647. Text that is
    // not a number, zero and negative values give one minute with Valid false, and the caller
    // decides whether to report it.
    const bool ok = TryStrToInt(Trim(IntervalVerificare), v) && v >= 1 && v <= 35791;
    if (Valid)
        *Valid = ok;
    return ok ? v : 1;
}

bool TimeOutAtins(int64_t StartMs, int64_t NowMs, int64_t LimitSeconds)
{
    // The limit counts as reached at equality: with 180 seconds the answer turns true at 180000
    // ms. A limit of 0 is reached at once.
    return (NowMs - StartMs) >= LimitSeconds * 1000;
}

int64_t CeasMonoton()
{
    using namespace std::chrono;
    // The steady clock is used because a change of the system time must not shorten or stretch the
    // wait in CanConnectToDB. Its values have no calendar meaning; only differences between two of
    // them do.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool IsSingleInstance(const String &MutexName, bool KeepMutex)
{
    try
    {
        // The "Global\" prefix makes the name common to all sessions of a Windows machine, so an
        // agent started in another user's session is seen too.
        return platform::HoldSingleInstance("Global\\" + MutexName, KeepMutex);
    }
    catch (const Exception &e)
    {
        // A lock that cannot be taken must not let a second agent run; say why this one stops.
        std::fprintf(stderr, "Tarvolin: %s\n", e.Message().toLocal8Bit().constData());
        return false;
    }
}

TModRulare &ModRulare()
{
    // The object is built at the first call and the same one is handed out afterwards, so the run
    // mode set by one caller is what the form reads later.
    static TModRulare m;
    return m;
}

// ---------------------------------------------------------------------------------------------------------
// The form

TEMain::TEMain(TComponent *AOwner) : TForm(AOwner)
{
    SetName("EMain");
    SetCaption("Verificare actualizare preturi la BAZA");
    SetClientSize(437, 359);
    Font()->SetName("Tahoma");
    Font()->SetSize(8);
    SetPosition(poScreenCenter);
    // The three form events are bound here to methods; the work that needs a window handle or a
    // database waits for FormCreate and FormActivate.
    OnCreate = [this](TObject *s) { FormCreate(s); };
    OnActivate = [this](TObject *s) { FormActivate(s); };
    OnDestroy = [this](TObject *s) { FormDestroy(s); };

    PDockSite = new TPanel(this);
    PDockSite->SetName("PDockSite");
    static_cast<TControl *>(PDockSite)->SetParent(this);
    PDockSite->SetAlign(alClient);
    PDockSite->SetCaption(String());

    LButton = new TButton(this);
    LButton->SetName("LButton");
    static_cast<TControl *>(LButton)->SetParent(this);
    static_cast<TControl *>(LButton)->SetVisible(false);

    BListEtichete = new TButton(this);
    BListEtichete->SetName("BListEtichete");
    static_cast<TControl *>(BListEtichete)->SetParent(this);
    static_cast<TControl *>(BListEtichete)->SetVisible(false);
    // This is only the tag before the settings are known; SetariValide writes it again with the
    // list version in the high bits.
    BListEtichete->SetTag(495);

    QlvConn = new TQlvSQLConnection(this);
    QlvConn->SetName("QlvConn");
    // Oracle is the starting driver; CanConnectToDB replaces it when the settings ask for
    // Postgres.
    QlvConn->Params().SetValues("DriverID", "Ora");

    Processor = new TTimer(this);
    Processor->SetName("Processor");
    // Both timers start disabled. A tick before FormActivate has accepted the settings would run
    // without a workstation code or a tested connection.
    Processor->SetEnabled(false);
    Processor->OnTimer = [this](TObject *s) { ProcessorTimer(s); };

    TrayIcon1 = new TComponent(this);
    TrayIcon1->SetName("TrayIcon1");

    THide = new TTimer(this);
    THide->SetName("THide");
    THide->SetEnabled(false);
    THide->OnTimer = [this](TObject *s) { THideTimer(s); };
}

TEMain::~TEMain()
{
    // QlvConn is owned by the form and goes away with it, so the global pointer must not outlive
    // it. The comparison leaves alone a connection that someone else has put there meanwhile.
    if (Qlv32_MainSQLConnection == QlvConn)
        Qlv32_MainSQLConnection = nullptr;
}

void TEMain::FormCreate(TObject *)
{
    // The framework's own lines (a failed statement, with the routine's name as its second text) as the agent's
    // log has every line: stamped, on one line, without a bare routine name at its end.
    FTraceInainte = qlvdata::Hooks().MsgHolderTrace;
    // The earlier hook is captured by value, so the replacement calls it directly and never
    // itself. FormDestroy puts the saved one back.
    qlvdata::Hooks().MsgHolderTrace = [inainte = FTraceInainte](const String &s, const String &ss)
    {
        if (!inainte)
            return;
        const String t = Trim(ss);
        // A second text made only of letters, digits, underscores and dots is taken for a routine
        // name and dropped: "Lista.Open" goes, while "no data found" has spaces and is appended to
        // the line.
        bool numeRutina = !t.isEmpty();
        for (const QChar c : t)
            numeRutina = numeRutina && (c.isLetterOrNumber() || c == u'_' || c == u'.');
        inainte(LinieCuOra(numeRutina || t.isEmpty() ? s : s + " " + t), String());
    };
    // The agent's own lines are its log: written whatever the trace switch says, which keeps only the
    // framework's internal trace (list steps, timing marks) out of the window unless it is on.
    Tarvolin_LiniiProprii = true;
    TrayIconData = TNotifyIconData();
    // The window handle and uID together identify the icon; THideTimer asks for it by this pair
    // and FormDestroy removes it with the same structure, so both must stay as set here.
    TrayIconData.Wnd = Handle();
    TrayIconData.uID = 0;
    TrayIconData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    TrayIconData.uCallbackMessage = 1025;
    TrayIconData.hIcon = Application ? Application->Icon() : nullptr;
    SetNotifyIconTip(TrayIconData, Application ? Application->Title() : String());
    Shell_NotifyIcon(NIM_ADD, &TrayIconData);

    Quelvar_DeskTopApp = true;
    // Owned by the form although the pointer is global; FormDestroy deletes it and sets it to
    // null.
    KOptiuni = new TOptObj();
    CreateMainTextModules(Application);
}

void TEMain::ShowLocalMsgHolder()
{
    // The flag allows one message window at a time; a second call would replace MsgHolder and its
    // memo while the log is being written to them.
    if (MsgHolderActive)
        return;
    // Remembered before the new window appears, so that the focus can go back to it at the end.
    TCustomForm *activ = Screen ? Screen->ActiveForm() : nullptr;
    MsgHolder = new TMsgHolder(Application);
    MsgHolderActive = true;
    MsgHolder->MsgMemo->OnChange = [this](TObject *s) { OnMsgChange(s); };
    MsgHolder->SetPermanentOptions();
    MsgHolder->MsgMemo->Font()->SetStyle({});
    MsgHolderUse = true;
    if (MsgHolder->PDate)
        MsgHolder->PDate->SetCaption(DateTimeToStr(Now()));
    // Here and below a stored value of zero or less counts as not set and the fixed default is
    // used instead.
    MsgHolder->SetAlphaBlendValue(MsgHolderAB > 0 ? MsgHolderAB : 150);
    int w = MsgHolderW > 0 ? MsgHolderW : 600, h = MsgHolderH > 0 ? MsgHolderH : 200;
    int t = MsgHolderT > 0 ? MsgHolderT : 500, l = MsgHolderL > 0 ? MsgHolderL : 300;
    if (Screen)
    {
        // The corner is pulled back so that at least 50 pixels stay on the screen: a top of 900 on
        // a screen 768 high becomes 718. A position saved on a larger display would otherwise put
        // the window out of reach.
        if (t > Screen->Height() - 50)
            t = Screen->Height() - 50;
        if (l > Screen->Width() - 50)
            l = Screen->Width() - 50;
    }
    // The minimum size keeps a window saved almost closed usable.
    if (w < 300)
        w = 300;
    if (h < 100)
        h = 100;
    MsgHolder->SetBounds(l, t, w, h);
    if (Application)
        Application->ProcessMessages();
    MsgHolder->SetFormStyle(fsStayOnTop);
    MsgHolder->Show();
    if (activ && activ->Visible())
        activ->SetFocus();
}

void TEMain::OnMsgChange(TObject *)
{
    // The agent may run for a long time, so the memo is emptied as a whole at 1000 lines to bound
    // its size; earlier lines are not kept in the window.
    if (MsgHolder && MsgHolder->MsgMemo && MsgHolder->MsgMemo->Lines()->Count() >= 1000)
        MsgHolder->MsgMemo->Lines()->Clear();
}

void TEMain::FormActivate(TObject *)
{
    // Activation comes again each time the window gets the focus, but the start-up below must run
    // once. The flag is set before any work, so an activation caused by a dialog or by the message
    // window also finds it set.
    if (Activated)
        return;
    Activated = true;
    ShowLocalMsgHolder();
    if (MsgHolder && MsgHolder->MsgMemo)
    {
        // The log memo moves out of its own window into the panel of this form, and the emptied
        // window is hidden. The log is then read in the agent's main window.
        static_cast<TControl *>(MsgHolder->MsgMemo)->SetParent(PDockSite);
        MsgHolder->MsgMemo->SetAlign(alClient);
        MsgHolder->Hide();
    }
    MsgHolderActive = true;
    MsgHolderQuiet = true;
    TraceStamped("] INFO: Start.");
    // Set before SetariValide, so that in this mode an error during the checks cannot stop at a
    // dialog. Without it the start-up messages are still shown to a person.
    if (ModRulare().Nesupravegheat)
        MsgDlgUnattended = true;
    if (SetariValide())
    {
        bool valid = true;
        // A bad interval is not a reason to refuse the start: minute is already 1 and only a log
        // line tells about it.
        const int32_t minute = MinuteIntreVerificari(IntervalVerificare, &valid);
        if (!valid)
            TraceStamped("] INFO: IntervalVerificare \"" + IntervalVerificare +
                         "\" nu este un numar de minute intre 1 si 35791; verific la fiecare minut");
        // Minutes to milliseconds: 5 gives 300000. The range check in MinuteIntreVerificari keeps
        // the product from overflowing.
        Processor->SetInterval(UINT(minute) * 60u * 1000u);
        // From here on the ticks run unattended: no dialog or window may wait for an answer.
        MsgDlgUnattended = true;
        platform::SetUnattendedModal(
            [](TCustomForm *f)
            {
                TraceStamped("] INFO: Fereastra \"" + f->Caption() + "\" nu a fost afisata: raspuns Renunta");
                return TModalResult(mrCancel);
            });
        // The timer fires only after a full interval has passed, so with 30 minutes the first
        // check comes 30 minutes after the start.
        Processor->SetEnabled(true);
        THide->SetEnabled(true);
        // The demonstration mode runs its ticks here, one after another, and closes the window
        // before FormActivate returns.
        if (ModRulare().TickuriDemo > 0)
            RunDemoTicks();
    }
    else
    {
        // a service manager sees the refused start-up in the exit status
        ModRulare().CodIesire = 1;
        MultiLangMsgDlg("Eroare la conectarea la baza de date", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
        Box("Eroare la conectarea la baza de date");
        Close();
    }
}

void TEMain::RunDemoTicks()
{
    // Calls the tick handler directly instead of waiting for the interval. The stop signal is
    // looked at between ticks, so a tick that has begun is finished first.
    for (int i = 0; i < ModRulare().TickuriDemo && !platform::StopSignalReceived(); ++i)
        ProcessorTimer(Processor);
    Processor->SetEnabled(false);
    // After a stop signal this line is left out, since the requested number of checks was not
    // necessarily reached.
    if (!platform::StopSignalReceived())
        TraceStamped("] INFO: Oprit dupa " + IntToStr(ModRulare().TickuriDemo) + " verificari (mod demonstrativ)");
    Close();
}

void TEMain::Opreste(int Semnal)
{
    TraceStamped(String("] INFO: Oprit la cererea sistemului (") + platform::StopSignalName(Semnal) + ")");
    // The timer is stopped before closing, so that no new tick starts while the window goes away.
    Processor->SetEnabled(false);
    Close();
}

void TEMain::TrayMessage(TMessage &Msg)
{
    // Msg.LParam tells what happened on the icon. Two of the events switch the window between
    // shown and hidden, and the rest are ignored.
    if (Msg.LParam == 513 || Msg.LParam == 516)
    {
        if (Visible())
            Hide();
        else
        {
            Show();
            if (Application)
                Application->BringToFront();
        }
    }
}

void TEMain::THideTimer(TObject *)
{
    if (!Visible())
        return;
    // Without a notification area nothing could bring the window back.
    if (!platform::IsNotifyIconShown(TrayIconData.Wnd, TrayIconData.uID))
    {
        THide->SetEnabled(false);
        return;
    }
    // The window is hidden once after the start and the timer then switches itself off, so a
    // window brought back from the tray icon stays open.
    Hide();
    THide->SetEnabled(false);
}

void TEMain::FormDestroy(TObject *)
{
    // The hook and the modal handler are global and outlive the form, so they are put back before
    // its parts go away.
    qlvdata::Hooks().MsgHolderTrace = FTraceInainte;
    Tarvolin_LiniiProprii = false;
    platform::SetUnattendedModal({});
    Processor->SetEnabled(false);
    Shell_NotifyIcon(NIM_DELETE, &TrayIconData);
    delete KOptiuni;
    KOptiuni = nullptr;
}

void TEMain::Dialog(const String &Text)
{
    // The listener gets the text before the dialog opens, so it is told even when the dialog waits
    // for an answer or is suppressed. Box keeps the same order.
    if (OnMesajAfisat)
        OnMesajAfisat(Text);
    MultiLangMsgDlg(Text, String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}

void TEMain::Box(const String &Text)
{
    if (OnMesajAfisat)
        OnMesajAfisat(Text);
    // Nobody can answer a plain box when unattended: the message window has the text already.
    if (MsgDlgUnattended || ModRulare().Nesupravegheat)
    {
        TraceStamped(Text);
        return;
    }
    ShowMessage(Text);
}

// ---------------------------------------------------------------------------------------------------------
// Settings and start-up connections

bool TEMain::SetariValide()
{
    DBParamsFile = "Tarvolin.ini";
    const String path = ProgramFolder() + "Tarvolin.ini";
    if (!FileExists(path))
    {
        // No setting can be reported by name without the file, so this ends the start-up before
        // the other checks.
        Dialog("Nu exista fisierul de configurari  Tarvolin.ini");
        return false;
    }
    bool result = false;
    {
        TMemIniFile ini(path);
        // The form itself is the settings object: the values land in its own members, and the
        // other methods read them directly.
        CitesteSetari(ini, *this);
        // Must be set before CanConnectToDB, which chooses the driver and the form of the address
        // by it.
        Quelvar_POSTGRES = Postgres;
        // The version goes above the low 16 bits and the list id stays in them: version 3 gives 3
        // * 65536 + 495 = 197103. The highest accepted version, 32767, gives 2147418607, still a
        // positive 32-bit number.
        BListEtichete->SetTag(intptr_t(ListVer) * 65536 + 495);
        const String lipsa = PrimaSetareLipsa(*this);
        if (!lipsa.isEmpty())
        {
            const String m = "Parametrul \"" + lipsa + "\" neprecizat in fisierul de configurari";
            Box(m);
            Dialog(m);
            return false;
        }
        const String invalid = SetareInvalida(*this);
        if (!invalid.isEmpty())
        {
            Box(invalid);
            Dialog(invalid);
            return false;
        }
        // The databases are tried only with complete settings. The user is checked last and only
        // for label printing, because it needs the open retail connection and nothing else here
        // depends on the price category.
        result = CanConnectToDB();
        if (result && ListareEtichete)
            result = UserValid();
    }
    return result;
}

bool TEMain::CheckConexiuneOracle()
{
    // One attempt, used for either driver. The error is logged and turned into false, so that the
    // loop in CanConnectToDB can try again.
    try
    {
        QlvConn->Open();
        return true;
    }
    catch (const std::exception &e)
    {
        TraceStamped("] Eroare conectare la Oracle : " + ErrorText(e));
        if (Application)
            Application->ProcessMessages();
        return false;
    }
}

bool TEMain::CanConnectToDB()
{
    TraceStamped("] Test CanConnectToDB  ");
    if (Quelvar_POSTGRES)
    {
        QlvConn->Params().SetValues("DriverID", "pg");
        // "host:port", or the host alone
        String server = DBRetail, port = "5432";
        // "srv:5433" gives server srv and port 5433, while "srv" alone keeps the whole text as
        // server and 5432 as port. For Oracle the text of DBRetail is passed on unsplit as the
        // database name.
        TStringList parts;
        SpargeLinie(DBRetail, u':', &parts);
        if (parts.Count() >= 2)
        {
            server = parts[0];
            port = parts[1];
        }
        QlvConn->Params().SetValues("Server", server);
        QlvConn->Params().SetValues("Port", port);
        QlvConn->Params().SetValues("DriverID", "pg");
        QlvConn->Params().SetValues("DataBase", PGDBName);
    }
    else
        QlvConn->Params().SetValues("DataBase", DBRetail);
    const TAppAccount app = AppAccount();
    QlvConn->Params().SetValues("User_Name", app.User);
    QlvConn->Params().SetValues("Password", app.Password);
    QlvConn->Params().SetValues("ApplicationName", "Tarvolin");
    QlvConn->SetAdmin(SkemaRetail);
    // Framework code that uses the main connection needs it from here on; the destructor takes it
    // back.
    Qlv32_MainSQLConnection = QlvConn;

    // At least one attempt is made, even with a limit of 0, because the time is tested after the
    // attempt. The limit does not interrupt an attempt in progress, so the real wait can exceed
    // it. Messages are processed on every round to keep the window alive, and the pause spares the
    // processor between failures.
    const int64_t start = CeasMonoton();
    for (;;)
    {
        if (Application)
            Application->ProcessMessages();
        Sleep(50);
        if (CheckConexiuneOracle())
            break;
        if (TimeOutAtins(start, CeasMonoton(), TimeOutConectareOracle))
            break;
    }
    // The loop ends both on success and on timeout, so the connection itself is asked which of the
    // two it was.
    if (!QlvConn->Connected())
    {
        Dialog("Nu ma pot conecta la baza de date retail");
        return false;
    }
    // Zero means not found and is set before the query, so a code left from an earlier attempt
    // cannot pass the test below.
    g_PostQlvRetail = 0;
    try
    {
        TQlvSQLRows r = TQlvSQLBulk(QlvConn).Query(
            "SELECT COD FROM <OWNER>.POSTRETAIL WHERE CAST(ID AS VARCHAR(100)) = :id", {IDPostretail});
        // Exactly one row is accepted; none or several leave the code at 0 and the start is
        // refused. The ID is compared as text because the setting is text, whatever the type of
        // the column.
        if (r.RowCount() == 1)
            g_PostQlvRetail = r.AsInt64(0, 0);
    }
    catch (const std::exception &e)
    {
        // A failed lookup is not a missing workstation: say what the database answered.
        Dialog("Nu pot citi postul retail cu ID-ul " + IDPostretail + " : " + ErrorText(e));
        return false;
    }
    if (g_PostQlvRetail < 1)
    {
        Dialog("Nu exista postul retail cu ID-ul " + IDPostretail);
        return false;
    }
    return CanConectToBaza();
}

bool TEMain::CanConectToBaza()
{
    // This connection only proves at start-up that the central server answers; the object ends
    // with the method, and the promotion and stock steps open their own.
    TSincronizari S("QUELVARBAZA", SkemaBaza, false);
    S.Mute = true;
    if (S.ConnectRemote(false))
        return ConectareLaSkemaBaza(S);
    TraceStamped("] Eroare conectare la serverul QUELVARBAZA : " + S.UltimaEroare);
    Box("Nu ma pot conecta la serverul QUELVARBAZA ");
    Dialog("Nu ma pot conecta la serverul QUELVARBAZA ");
    return false;
}

bool TEMain::ConectareLaSkemaBaza(TSincronizari &S)
{
    try
    {
        // The rows are not used. The query fails if the schema or the table cannot be read, and
        // that tells a wrong SkemaBaza apart from an unreachable server.
        TQlvSQLBulk(S.RemoteConnection()).Query("SELECT * FROM " + SkemaBaza + ".POSTRETAIL");
        return true;
    }
    catch (const std::exception &e)
    {
        TraceStamped("] Eroare : " + ErrorText(e));
        Dialog("Nu ma pot conecta la firma  " + SkemaBaza);
        return false;
    }
}

bool TEMain::UserValid()
{
    if (UserName.isEmpty())
    {
        Box("Pentru a lista etichete trebuie sa setezi parametrul UserName");
        Dialog("Pentru a lista etichete trebuie sa setezi parametrul UserName");
        return false;
    }
    // Stored in the connection's session values before the lookup; the code follows once it is
    // found.
    QlvConn->VS.g_sUser = UserName;
    int64_t cod = 0;
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(QlvConn);
        q.SetSQLText("SELECT CODUTILIZATOR FROM QLVADMIN.UTILIZATOR WHERE UPPER(TRIM(USERNAME)) = :u");
        // Both sides are trimmed and put in upper case, so " ana " in the settings finds ANA.
        q.ParamByName("u").SetAsString(UserName.trimmed().toUpper());
        q.Open();
        // No row and a row with a null code both give 0, which is reported below as an unknown
        // user.
        cod = q.IsEmpty() || q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsLargeInt();
    }
    QlvConn->VS.g_UserID = cod;
    if (cod == 0)
    {
        Box("Nu exista utilizatorul cu numele " + UserName);
        Dialog("Nu exista utilizatorul cu numele " + UserName);
        return false;
    }
    {
        // KConst is global but points to an object that lives only in this block. The helper is
        // declared after the pointer and so destroyed before it: KConst is null again by the time
        // the object is freed, also when something below throws.
        auto constante = std::make_unique<TKConst>(nullptr, QlvConn);
        KConst = constante.get();
        struct Elibereaza
        {
            ~Elibereaza() { KConst = nullptr; }
        } elibereaza;
        SetDateSesiuneServer();
        KConst->QuietMode = true;
        KConst->ResetValues();
        // Read while KConst is still set; only the number is kept, and ListeazaEtichete uses it
        // later for every listing.
        CodCatPret = int32_t(CategoriePretEmulare());
    }
    if (CodCatPret == 0)
    {
        Box("Nu ai setat in constante categoria de pret la vanzare pentru utilizatorul " + UserName);
        Dialog("Nu ai setat in constante categoria de pret la vanzare pentru utilizatorul " + UserName);
        return false;
    }
    return true;
}

void TEMain::SetDateSesiuneServer()
{
    // each call on its own: a failing one leaves the others and goes to the log
    auto apel = [this](const String &Procedura, const std::vector<qlvtools::Arg> &Argumente, bool Commit)
    {
        try
        {
            qlvtools::CallProc(Procedura, Argumente, QlvConn);
            // The commit is inside the same try as the call, so a refused commit is logged under
            // the procedure's name and the next call still runs.
            if (Commit)
                QlvConn->ExecuteDirect("COMMIT");
        }
        catch (const std::exception &e)
        {
            TraceStamped("] Eroare " + Procedura + " : " + ErrorText(e));
        }
    };
    apel("PKG_GLOBALS.SETUSERID", {QlvConn->VS.g_UserID}, true);
    apel("PKG_GLOBALS.SETUSERNAME", {UserName}, true);
    apel("PKG_GLOBALS.SETSUBUNITATE", {int64_t(2)}, true);
    int an = 0, luna = 0, zi = 0;
    DecodeDate(Date(), an, luna, zi);
    QlvConn->VS.AnLucru = an;
    QlvConn->VS.LunaLucru = luna;
    // Created once and kept, as this method runs again for each label listing.
    if (!g_AnLuna)
        g_AnLuna = new TAnLunaObj;
    try
    {
        g_AnLuna->ReadInitial(QlvConn);
        g_AnLuna->ReadCurent(false, QlvConn);
    }
    catch (const std::exception &e)
    {
        // the working month below is set all the same
        TraceStamped("] Eroare luna de lucru : " + ErrorText(e));
    }
    // While the flag is up, SetLucru changes the month only on this side; the server gets it from
    // the explicit call that follows. It is lowered again at once so that later changes are passed
    // on as usual.
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({an, luna});
    g_AnLuna->SkipPropagarePeServer = false;
    apel("PKG_GLOBALS.SETLUNALUCRU", {int64_t(an), int64_t(luna)}, false);
    apel("PKG_GLOBALS.SETFIRMANAME", {SkemaRetail}, true);
}

void TEMain::ListeazaEtichete(int32_t PrelID)
{
    // The listing expects the takeovers as a data set, so the single id is wrapped in a table in
    // memory with one row.
    TMemTable preluare(nullptr);
    preluare.FieldDefs().Add("IDPreluare", ftFMTBcd);
    preluare.CreateDataSet();
    preluare.Append();
    preluare.FieldByName("IDPreluare")->SetAsString(IntToStr(PrelID));
    preluare.Post();
    TListSync lista(CodCatPret, &preluare, BListEtichete, false, nullptr);
    // nobody answers the print dialog of an empty list in a tick
    lista.Nesupravegheat = true;
    lista.Mesaj = [this](const String &m) { TraceStamped("] INFO: " + m); };
    // Same arrangement as in UserValid: the constants exist for this listing only, and the helper
    // clears the global pointer before they are freed.
    auto constante = std::make_unique<TKConst>(nullptr, QlvConn);
    KConst = constante.get();
    struct Elibereaza
    {
        ~Elibereaza() { KConst = nullptr; }
    } elibereaza;
    SetDateSesiuneServer();
    KConst->QuietMode = true;
    lista.DoListare(true, "Modificari de pret", nullptr);
}

// ---------------------------------------------------------------------------------------------------------
// The processing tick

void TEMain::ProcessorTimer(TObject *)
{
    // The work below processes window messages, so the timer can fire again inside a running tick.
    // Such a tick is dropped, not queued. The guard lowers the flag on every way out, including an
    // early return and an exception.
    if (InProcess)
        return;
    InProcess = true;
    struct Guard
    {
        bool &f;
        ~Guard() { f = false; }
    } guard{InProcess};

    TraceStamped("] INFO: Start verificare preturi noi");
    bool conexiune = false;
    int32_t preturiNoi = 0, prelID = -1;
    try
    {
        // The three middle arguments are results. prelID stays -1 unless a takeover is recorded,
        // and the code below treats a negative value as nothing taken over.
        Tarvolin(int32_t(g_PostQlvRetail), conexiune, preturiNoi, prelID, SkemaBaza);
    }
    catch (const std::exception &e)
    {
        // An error of the price routine ends the tick; it is written down, never shown in a dialog.
        TraceStamped("] Eroare preluare preturi : " + ErrorText(e));
        return;
    }
    if (!conexiune)
        TraceStamped("] INFO: Sfarsit verificare preturi noi. Nu ma pot conecta la serverul QUELVARBAZA");
    else
    {
        // Pending prices that could not be applied were not taken over.
        const int32_t preluate = prelID >= 0 ? preturiNoi : 0;
        // With 12 pending prices and prelID 40 the log says 12; with prelID -1 it says 0 and the
        // block below is skipped.
        TraceStamped("] INFO: Sfarsit verificare preturi noi. Au fost preluate " + IntToStr(preluate) + " preturi noi");
        if (preluate > 0)
        {
            try
            {
                // The autonomous transaction commits the deletion by itself, without committing or
                // undoing other work open on the connection. If it fails, only a log line is
                // written and the labels are still printed.
                QlvConn->ExecuteDirect("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\r\nBEGIN\r\n  DELETE FROM " +
                                       SkemaRetail + ".LUNA_RECORDS_FLAGS;\r\n  COMMIT;\r\nEND;");
            }
            catch (const std::exception &e)
            {
                TraceStamped("] Eroare Tarvolin : " + ErrorText(e));
            }
            if (ListareEtichete && prelID >= 0)
                ListeazaEtichete(prelID);
        }
    }
    // Reached also when the price step found no connection, since this step connects anew. Its
    // errors stop here, so the stock step still runs.
    if (SincronPromotii)
    {
        try
        {
            CheckPromotiiNoi();
        }
        catch (const std::exception &e)
        {
            TraceStamped("] Eroare CheckPromotii : " + ErrorText(e));
        }
    }
    if (SincronStocuri)
    {
        try
        {
            TraceStamped("] Start sinteza stocuri ");
            DoSintezaStocuri();
            TraceStamped("] End sinteza stocuri ");
        }
        catch (const std::exception &e)
        {
            TraceStamped("] Eroare sinteza stocuri : " + ErrorText(e));
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Promotions

namespace
{
// One table of a promotion and the query for its rows; the same text serves both databases.
struct TSelectiePromo
{
    const char *Tabela;
    // %1 schema prefix ("DEMO." or "<OWNER>."), %2 the promotion
    const char *Sql;
};

// The order matters: each table comes after the one its rows refer to, PROMO first, PROMO1 before
// PROMO1SER and PROMO1CADOU before PROMO1CADOUSER. CheckModificari walks it forwards and
// CheckStergeri backwards. CheckStergeri also relies on PROMO being at index 0 and on 7 being the
// last index, so a new table must keep both true.
const TSelectiePromo SelectiiPromo[8] = {
    {"PROMO", "SELECT * FROM %1PROMO WHERE CODPROMO = %2"},
    {"PROMOPART", "SELECT * FROM %1PROMOPART WHERE CODPROMO = %2"},
    {"PROMO1", "SELECT * FROM %1PROMO1 WHERE CODPROMO = %2"},
    {"PROMO1SER",
     "SELECT PS.* FROM %1PROMO1SER PS, %1PROMO1 P1 WHERE P1.CODPROMO = %2 AND PS.CODPROMO1 = P1.CODPROMO1"},
    // the gifts of the promotion's lines and those of the whole promotion (no line of their own), as the
    // deletion of a promotion takes both
    {"PROMO1CADOU", "SELECT PS.* FROM %1PROMO1CADOU PS WHERE PS.CODPROMO1 IN (SELECT P1.CODPROMO1 FROM %1PROMO1 P1 "
                    "WHERE P1.CODPROMO = %2) OR PS.CODPROMO = %2"},
    {"PROMO1CADOUSER", "SELECT PCS.* FROM %1PROMO1CADOUSER PCS WHERE PCS.CODCADOU IN (SELECT PS.CODCADOU FROM "
                       "%1PROMO1CADOU PS WHERE PS.CODPROMO1 IN (SELECT P1.CODPROMO1 FROM %1PROMO1 P1 WHERE "
                       "P1.CODPROMO = %2) OR PS.CODPROMO = %2)"},
    {"PROMOSUB", "SELECT * FROM %1PROMOSUB WHERE CODPROMO = %2"},
    {"PROMOPRAG", "SELECT * FROM %1PROMOPRAG WHERE CODPROMO = %2"},
};

void SincronizeazaPromo(TSincronizari &S, const TSelectiePromo &sel, int64_t CodPromo)
{
    const String cod = IntToStr(CodPromo);
    const String sql = String::fromLatin1(sel.Sql);
    // The pattern is filled twice, once for each side. For PROMOSUB and promotion 17 with central
    // schema DEMO the queries read from DEMO.PROMOSUB and from <OWNER>.PROMOSUB, both with
    // CODPROMO = 17. Both values go into one arg call, which replaces every occurrence of %1 and
    // %2.
    S.SincronizeazaTabela(String::fromLatin1(sel.Tabela), sql.arg(S.RemoteAdmin() + ".", cod), nullptr,
                          sql.arg("<OWNER>.", cod));
}
} // namespace

void TEMain::CheckPromotiiNoi()
{
    TSincronizari S("QUELVARBAZA", SkemaBaza, false);
    if (!ConecteazaPas(S, "CheckPromotii"))
        return;
    try
    {
        DoCheckPromotii(S);
    }
    catch (const std::exception &e)
    {
        // S gets to see the error while it still exists; the rethrow then brings it to
        // ProcessorTimer, which logs it.
        S.VerificaLegatura(e);
        throw;
    }
}

// Common start of the promotion and stock steps. False means the step is skipped for this tick,
// without an exception; the next tick tries again with a new object.
bool TEMain::ConecteazaPas(TSincronizari &S, const String &Pas)
{
    S.Mute = true;
    S.TraseazaTabele = false;
    if (!S.ConnectRemote(true))
    {
        // The queue stays pending; say why nothing was copied.
        TraceStamped("] Eroare " + Pas + " : nu ma pot conecta la serverul QUELVARBAZA : " + S.UltimaEroare);
        return false;
    }
    // Set after connecting, on the connection both steps write through; PreiaSintezaStocuri
    // creates the one temporary table it needs by itself.
    S.LocalConnection()->SkipCreateTemps = true;
    return true;
}

void TEMain::DoCheckPromotii(TSincronizari &S)
{
    // Only rows of this workstation are taken, and a null SINCRONIZAT counts as not yet done. The
    // order by DATA applies an update and a later deletion of the same promotion in the order they
    // were queued.
    TQlvSQLRows q = TQlvSQLBulk(S.RemoteConnection())
                        .Query("SELECT * FROM " + S.RemoteAdmin() + ".SYNCPROMORETAIL WHERE CODPOSTRETAIL = " +
                               IntToStr(g_PostQlvRetail) + " AND COALESCE(SINCRONIZAT, 0) = 0 ORDER BY DATA");
    // The query selects all columns, so their positions are looked up by name. A missing one is an
    // error only when there are rows to read; reading on without TIPMODIF could not tell an update
    // from a deletion.
    const int cTip = q.ColIndex("TipModif"), cPromo = q.ColIndex("CodPromo");
    if (q.RowCount() > 0 && (cTip < 0 || cPromo < 0))
        throw EDatabaseError("SYNCPROMORETAIL nu are coloanele TIPMODIF si CODPROMO");
    int reusite = 0, esuate = 0;
    for (int i = 0; i < q.RowCount(); ++i)
    {
        bool err = false;
        const int64_t codPromo = q.AsInt64(i, cPromo);
        const bool stergere = q.AsInt64(i, cTip) != 0;
        if (stergere)
            CheckDeletePromo(S, codPromo, err);
        else
            CheckUpdatePromo(S, codPromo, err);
        // A row is marked only after its change went through, so a failed promotion stays queued
        // while the loop goes on with the next one.
        if (!err)
        {
            try
            {
                // The key is read by position, so CODSYNCPROMO must be the first column of
                // SYNCPROMORETAIL.
                SetSincronizat(S, q.AsInt64(i, 0));
            }
            catch (const std::exception &e)
            {
                // applied here, still queued centrally: the next tick finds it equal and writes nothing
                err = true;
                TraceStamped("] Eroare CheckPromotii : promotia " + IntToStr(codPromo) +
                             " nu a putut fi marcata pe baza : " + ErrorText(e));
            }
        }
        if (!err)
        {
            ++reusite;
            // The name serves the log line alone; for a promotion no longer present centrally
            // there is no row and only the number is written.
            const TQlvSQLRows den =
                TQlvSQLBulk(S.RemoteConnection())
                    .Query("SELECT DENUMIRE FROM " + S.RemoteAdmin() + ".PROMO WHERE CODPROMO = :p", {codPromo});
            TraceStamped("] Promotia " + IntToStr(codPromo) +
                         (den.RowCount() ? " \"" + den.AsString(0, 0) + "\"" : String()) +
                         (stergere ? " stearsa" : " actualizata"));
        }
        else
            ++esuate;
    }
    // An empty queue writes nothing, which keeps quiet ticks out of the log.
    if (q.RowCount() > 0)
        TraceStamped("] INFO: " + IntToStr(reusite) + " promotii actualizate" +
                     (esuate ? ", " + IntToStr(esuate) + " cu erori raman in asteptare" : String()));
}

void TEMain::CheckModificari(TSincronizari &S, int64_t CodPromo)
{
    // The mode lives in S and applies to every table that follows, so each pass sets its own
    // before the loop. Going forwards handles a parent row before the rows that refer to it.
    S.TipSincronizare = tsModificari;
    for (const TSelectiePromo &sel : SelectiiPromo)
        SincronizeazaPromo(S, sel, CodPromo);
}

void TEMain::CheckStergeri(TSincronizari &S, int64_t CodPromo)
{
    // Goes backwards because the query for PROMO1CADOUSER finds its rows through PROMO1CADOU, and
    // that one through PROMO1; with the parents gone first the children would no longer be found.
    // Removing a whole promotion is left to CheckDeletePromo.
    S.TipSincronizare = tsStergeri;
    // children first; PROMO itself stays
    for (int i = 7; i >= 1; --i)
        SincronizeazaPromo(S, SelectiiPromo[i], CodPromo);
}

void TEMain::CheckUpdatePromo(TSincronizari &S, int64_t CodPromo, bool &Err)
{
    Err = false;
    try
    {
        // One transaction per promotion: a statement the retail database refuses undoes the whole promotion.
        TTransactionGuard promo(*S.LocalConnection());
        // S is shared by all promotions of the tick, so the flag must be cleared for each;
        // otherwise one refused promotion would fail all those after it.
        S.EroriConstangere = false;
        CheckModificari(S, CodPromo);
        // Rows gone from the central side are removed only after the new and changed ones are in,
        // and within the same transaction.
        CheckStergeri(S, CodPromo);
        // Constraint errors are only noted in S while the tables are copied. Throwing here skips
        // the commit and takes the same path as any other failure.
        if (S.EroriConstangere)
            throw EDatabaseError("promotia " + IntToStr(CodPromo) + " nu a putut fi copiata integral");
        promo.Commit();
    }
    catch (const std::exception &e)
    {
        // The error goes no further than this flag, so the caller leaves the row queued and
        // continues.
        Err = true;
        TraceStamped("] Eroare CheckUpdatePromo : " + ErrorText(e));
        if (Application)
            Application->ProcessMessages();
    }
}

void TEMain::CheckDeletePromo(TSincronizari &S, int64_t CodPromo, bool &Err)
{
    Err = false;
    TQlvSQLConnection *local = S.LocalConnection();
    const String P = IntToStr(CodPromo);
    try
    {
        // All deletions stand or fall together. A promotion that is not present deletes no rows
        // and still succeeds, so its queue row can be marked.
        TTransactionGuard promo(*local);
        // Gifts hang either on a line of the promotion or on the promotion itself, so their child
        // rows are removed in two statements. Both must run before PROMO1CADOU is emptied, because
        // they find the gifts through it.
        TQlvSQLBulk(local).Exec(
            "DELETE FROM PROMO1CADOUSER WHERE CODCADOU IN (SELECT PC.CodCadou FROM PROMO1CADOU PC, PROMO1 P1 "
            "WHERE PC.CodPromo1 = P1.CodPromo1 AND P1.CodPromo = " +
            P + ")");
        TQlvSQLBulk(local).Exec(
            "DELETE FROM PROMO1CADOUSER WHERE CODCADOU IN (SELECT CodCadou FROM PROMO1CADOU WHERE CodPromo = " + P +
            ")");
        // From here the rows found through PROMO1 go, while its lines are still there to be looked
        // up.
        TQlvSQLBulk(local).Exec(
            "DELETE FROM PROMO1SER WHERE CodPromo1 IN (SELECT CodPromo1 FROM PROMO1 WHERE CodPromo = " + P + ")");
        TQlvSQLBulk(local).Exec(
            "DELETE FROM PROMO1CADOU WHERE CodPromo1 IN (SELECT CodPromo1 FROM PROMO1 WHERE CodPromo = " + P + ")");
        TQlvSQLBulk(local).Exec("DELETE FROM PROMO1CADOU WHERE CodPromo = " + P);
        // PROMO1 can go now that nothing is looked up through it, and PROMO comes last as the
        // parent of the others.
        for (const char *t : {"PROMOPART", "PROMOSUB", "PROMOPRAG", "PROMO1", "PROMO"})
            TQlvSQLBulk(local).Exec("DELETE FROM " + String::fromLatin1(t) + " WHERE CodPromo = " + P);
        promo.Commit();
    }
    catch (const std::exception &e)
    {
        Err = true;
        TraceStamped("] Eroare CheckUpdatePromo : " + ErrorText(e));
        if (Application)
            Application->ProcessMessages();
    }
}

void TEMain::SetSincronizat(TSincronizari &S, int64_t CodSyncPromo)
{
    TQlvSQLConnection *remote = S.RemoteConnection();
    // This transaction is on the central side and separate from the retail one, which is already
    // committed. If it fails, the promotion is in place here but remains queued.
    TTransactionGuard marcare(*remote);
    TQlvSQLBulk(remote).Exec("UPDATE " + S.RemoteAdmin() +
                             ".SYNCPROMORETAIL SET SINCRONIZAT = 1 WHERE CODSYNCPROMO = " + IntToStr(CodSyncPromo));
    marcare.Commit();
}

// ---------------------------------------------------------------------------------------------------------
// Stock summary

void TEMain::DoSintezaStocuri()
{
    TSincronizari S("QUELVARBAZA", SkemaBaza, false);
    if (!ConecteazaPas(S, "sinteza stocuri"))
        return;
    try
    {
        PreiaSintezaStocuri(S);
    }
    catch (const std::exception &e)
    {
        // Handled as in CheckPromotiiNoi: S sees the error first, then ProcessorTimer logs it.
        S.VerificaLegatura(e);
        throw;
    }
}

String TEMain::NirStocRecords(TSincronizari &S)
{
    TQlvSQLRows r = TQlvSQLBulk(S.LocalConnection()).Query("SELECT COUNT(*) FROM NIRSTOC");
    // Used for the log only, so the count stays text.
    return r.RowCount() ? r.AsString(0, 0) : String("0");
}

void TEMain::PreiaSintezaStocuri(TSincronizari &S)
{
    TQlvSQLConnection *local = S.LocalConnection();
    TQlvSQLConnection *remote = S.RemoteConnection();
    // On Postgres the temporary table has to be created for the session before the statements
    // below can use it.
    if (Quelvar_POSTGRES)
        TQlvSQLBulk(local).Exec("CALL " + local->Admin() + ".CREATE_QLV_TEMP('TMP_NIRSTOC_MAN')");

    int year = 0, month = 0, day = 0;
    DecodeDate(Date(), year, month, day);
    // Months are numbered continuously, year * 12 + month, so March 2024 is 24291 and the next
    // month 24292, also across a year's end. ALSTART and ALSTOP are compared with this number,
    // both ends included.
    const String luna = IntToStr(int64_t(year) * 12 + month);
    const String A = S.RemoteAdmin() + ".";
    // The sum is made centrally, so each combination of GEST, CODOBIECT and CODIOART arrives as
    // one row. Only stores assigned to this workstation are read.
    TQlvSQLRows central = TQlvSQLBulk(remote).Query(
        "SELECT N.GEST, NS.CODOBIECT, NS.CODIOART, SUM(NS.REST) AS REST FROM " + A + "NIRSTOC NS, " + A +
        "IOART1 IO, " + A + "NIR N, " + A + "NARTOBJ O, " + A + "NART A, " + A +
        "NGEST G WHERE NS.CODIOART = IO.CODIOART AND IO.ALSTART <= " + luna + " AND " + luna +
        " <= IO.ALSTOP AND NS.CODNIR = N.CODNIR AND NS.CODOBIECT = O.CODOBIECT AND "
        "O.CODARTICOL = A.CODARTICOL AND N.GEST = G.CODGEST AND COALESCE(A.CASADEMARCAT, 0) = 1 AND "
        "IO.MG NOT IN (5, 3) "
        "AND N.OPERAT = 1 AND G.CODPOSTRETAIL = " +
        IntToStr(g_PostQlvRetail) + " GROUP BY N.GEST, NS.CODOBIECT, NS.CODIOART");
    TraceStamped("] " + IntToStr(central.RowCount()) + " linii de stoc citite de pe baza  ");

    std::vector<TQlvSQLValues> rows;
    rows.reserve(size_t(central.RowCount()));
    // The rows get made-up negative keys, -1 for the first and -2 for the second. The other values
    // travel as text, but a null REST is passed as a real null. Row i here stays row i of central,
    // which the callback below relies on.
    for (int i = 0; i < central.RowCount(); ++i)
        rows.push_back({int64_t(-(i + 1)), central.AsString(i, 0), central.AsString(i, 1), central.AsString(i, 2),
                        central.IsNull(i, 3) ? TQlvSQLValue::Null() : TQlvSQLValue(central.AsString(i, 3))});
    TraceStamped("] " + IntToStr(int64_t(rows.size())) + " linii de stoc postate pe retail  ");

    const String insert =
        "INSERT INTO TMP_NIRSTOC_MAN (CODNIRSTOC, CODGESTPROD, CODOBIECT, CODIOART, REST) VALUES (:a, :b, :c, :d, :e)";
    // Emptying, filling, the package call and the commit form one unit: without the commit at the
    // end the workstation keeps the stock it had.
    TTransactionGuard sinteza(*local);
    TQlvSQLBulk(local).Exec("DELETE FROM TMP_NIRSTOC_MAN");
    int refuzate = 0;
    TQlvSQLBulk(local).WriteTolerant(
        insert, rows,
        [&](int row, const EDBEngineError &e)
        {
            // Called for a refused row while the others are still written; the index leads back to
            // the values read from central.
            ++refuzate;
            TraceStamped("] Eroare sinteza stocuri : linia CodObiect " + central.AsString(row, 1) + " CodIoArt " +
                         central.AsString(row, 2) + " refuzata de baza retail : " + e.Message());
            // the line the workstation had stays until the central one is mended
            TTransactionGuard pastrare(*local);
            try
            {
                // The kept rows use keys from -1000000 downwards, so row 4 gets -1000004 while its
                // normal key would have been -5; the two ranges stay apart for fewer than a
                // million rows. The keys are compared as text because central delivered them as
                // text. If the workstation had no such line, nothing is inserted and that is no
                // error.
                TQlvSQLBulk(local).Exec(
                    "INSERT INTO TMP_NIRSTOC_MAN (CODNIRSTOC, CODGESTPROD, CODOBIECT, CODIOART, REST) "
                    "SELECT :cod, CODGEST, CODOBIECT, CODIOART, REST FROM NIRSTOC WHERE CODNIR IS NULL AND "
                    "CAST(CODGEST AS VARCHAR(40)) = :g AND CAST(CODOBIECT AS VARCHAR(40)) = :o AND "
                    "CAST(CODIOART AS VARCHAR(40)) = :i",
                    {int64_t(-1000000 - row), central.AsString(row, 0), central.AsString(row, 1),
                     central.AsString(row, 2)});
                pastrare.Commit();
            }
            catch (const EDBEngineError &k)
            {
                TraceStamped("] Eroare sinteza stocuri : linia veche nu a putut fi pastrata : " + k.Message());
            }
        });
    if (refuzate)
        TraceStamped("] Eroare sinteza stocuri : " + IntToStr(refuzate) +
                     " linii refuzate; celelalte au fost preluate");

    try
    {
        TraceStamped("] Lansez PKG_POSTRETAIL.GETSINTEZASTOC()  ");
        // Must run after the temporary table is filled and before the commit, so that its changes
        // belong to the same transaction.
        local->ExecuteDirect("BEGIN <PERFORM> PKG_POSTRETAIL.GETSINTEZASTOC(); END;");
        sinteza.Commit();
        TraceStamped("] Inregistrari in NIRSTOC:  " + NirStocRecords(S));
    }
    catch (const std::exception &e)
    {
        // The error is logged and not passed on, and the commit above has been skipped.
        // ProcessorTimer therefore still writes its closing line for the step.
        TraceStamped("] Eroare la citire sinteza stoc " + ErrorText(e));
    }
}
