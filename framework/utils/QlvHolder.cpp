/*
 * Collects messages, traces, SQL text and timings in a stay-on-top window, with two side lists in
 * KMemo and PMemo. The free functions test the global switches and then append through MsgHolder;
 * AddToMsgHolder queues messages while no window is open, and the next write or ShowMsgHolder
 * flushes them. Switches, transparency and bounds live in globals so they outlast a window:
 * SetPermanentOptions loads the switches and GetPermanentOptions stores everything on close.
 * Closing can save the lists to files, which ReloadMsgHolder reads into a new window.
 */
#include "framework/utils/QlvHolder.h"

#include "framework/utils/QlvWindows.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/utils/InputText.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

#include <deque>

#include "platform/rtl/Files.h"
#include "framework/text/TexteCtrl32.h"

namespace {
// A message of the controls' text module (translatable); the stored text while the module is absent.
String CtrlText(const char* name, const char* fallback)
{
    // An empty translation counts as missing too, so the caller always gets the fallback instead
    // of a blank message.
    const String t = MLCtrl32 ? MLCtrl32->TextOf(name) : String();
    return t.isEmpty() ? String(fallback) : t;
}
} // namespace

TMsgHolder* MsgHolder = nullptr;
// Goes false as soon as the window closes, while the MsgHolder pointer stays until the window is
// deleted; that is why the code tests both.
bool MsgHolderActive = false;
bool MsgHolderUse = false;
bool MsgHolderTraceM = false;
bool MsgHolderQuiet = false;
bool MsgHolderBeep = false;
bool MsgHolderSave = false;
// When set, messages are written without the time stamp line above them.
bool MsgHolder_KeepItSimple = false;
// Transparency, width, height, top and left of the last window, taken over by the next one.
int MsgHolderAB = 150, MsgHolderW = 600, MsgHolderH = 200, MsgHolderT = 500, MsgHolderL = 300;
// Times of day as fractions of a day; 0 means that no measurement is running.
double MHElapsedTimeStart = 0, MHElapsedTimePrec = 0, MHElapsedTimeStartSQL = 0;
double MsgHolderStart = 0;
String LastSaveName;
// Receives traces and SQL text even when no window is open; deleted by unitEnd at program end.
TServiceMsgHolder* ServiceMsgHolder = nullptr;
std::function<void(const String&)> MsgHolderLineListener;

namespace {
const QChar Macron(0x00AF);
String Macrons(int n) { return String(n, Macron); }

// Messages that arrived while no window was open; the window takes them in when it opens, so the message
// window always has every message the suite showed or answered by itself.
struct PendingMessage
{
    // The stamp is taken on arrival, so a message flushed later still shows when it happened.
    String S, SS, Stamp;
};
std::deque<PendingMessage>& BacklogQueue()
{
    // Built on first use, so a message sent while other units are still being initialised finds a
    // working queue.
    static std::deque<PendingMessage> q;
    return q;
}
// Once the queue is this long, AddToMsgHolder drops the oldest message for each new one.
constexpr std::size_t BacklogLimit = 500;

bool Writable() { return MsgHolderActive && MsgHolder && !MsgHolder->SkipHolder; }

String NowStamp()
{
    const TFormatSettings& fs = FormatSettings();
    const TDateTime now = Now();
    return FormatDateTime(fs.ShortDateFormat, now) + " " + FormatDateTime(fs.LongTimeFormat, now);
}

void WriteMessage(const String& S, const String& SS, const String& stamp)
{
    if (!MsgHolder_KeepItSimple)
        MsgHolder->AddLine(Macrons(23) + stamp);
    if (!S.isEmpty())
        MsgHolder->AddLine(S);
    if (!SS.isEmpty()) {
        String t = SS;
        // The order matters: every kind of break is first reduced to a single CR and then
        // expanded, so no CR LF is doubled. "a", CR, CR, LF, "b" ends with one break, while two
        // line feeds in a row still leave an empty line.
        t.replace("\r\r", "\r");
        t.replace("\r\n", "\r");
        t.replace('\n', '\r');
        t.replace("\r", "\r\n");
        MsgHolder->AddLine(t);
    }
}

void FlushBacklog()
{
    if (!Writable() || BacklogQueue().empty())
        return;
    std::deque<PendingMessage> pending;
    // The queue is emptied before writing, because AddLine calls the line listener, and a message
    // sent from there would come back here and change the queue under the loop.
    pending.swap(BacklogQueue());
    for (const auto& m : pending)
        WriteMessage(m.S, m.SS, m.Stamp);
}

// Cleans up when the program ends. It has to stay below LastSaveName: statics of one unit are
// destroyed in reverse order, so the string still exists when it is cleared here.
struct UnitEnd
{
    ~UnitEnd()
    {
        delete ServiceMsgHolder;
        ServiceMsgHolder = nullptr;
        LastSaveName.clear();
    }
} unitEnd;
} // namespace

// Routes the data layer's traces to this unit. The handlers capture nothing and the functions test
// for a window themselves, so this may run before one exists.
void InstallQlvHolderHooks()
{
    qlvdata::Hooks().MsgHolderTrace = [](const String& s, const String& ss) { MsgHolderTrace(s, ss); };
    qlvdata::Hooks().MsgHolderTraceSQL = [](const String& s) { MsgHolderTraceSQL(s); };
    qlvdata::Hooks().MsgHolderElapsedTimeSQL = [](const String& s) { MsgHolderElapsedTimeSQL(s); };
}

// The argument is a part of a day: 1.5 seconds, or 1.5 / 86400, gives "00:01:500".
String MsgHolderDuration(double DeltaDays) { return FormatDateTime("nn:ss:zzz", TDateTime(DeltaDays)); }

// Removes the markup characters %, & and ~, the pairs $1 to $5, and @ or ^ followed by one or two
// digits. It changes S itself and also returns it. "~$2Total @12x" becomes "Total x".
String ClearWMLabel(String& S)
{
    String out;
    const int n = Length(S);
    int i = 1;
    while (i <= n) {
        const QChar c = S[i - 1];
        // This also keeps the look at the next character inside the string; "50%" therefore stays
        // as it is.
        if (i == n) { // the last character always stays
            out += c;
            break;
        }
        // i counts from 1 but the index from 0, so S[i] is the character after c.
        const QChar next = S[i];
        if (c == '%' || c == '&' || c == '~') {
            ++i;
            continue;
        }
        if (c == '$' && next >= '1' && next <= '5') {
            i += 2;
            continue;
        }
        if ((c == '@' || c == '^') && next.isDigit()) {
            i += 2;
            // Takes the optional second digit, as in @12.
            if (i <= n && S[i - 1].isDigit())
                ++i;
            continue;
        }
        out += c;
        ++i;
    }
    S = out;
    return S;
}

void AddToMsgHolder(const String& S, const String& SS)
{
    if (S.isEmpty() && SS.isEmpty())
        return;
    if (!Writable()) {
        if (MsgHolderActive && MsgHolder && MsgHolder->SkipHolder)
            return; // the window deliberately ignores lines while a recording runs
        if (BacklogQueue().size() >= BacklogLimit)
            BacklogQueue().pop_front();
        BacklogQueue().push_back({S, SS, NowStamp()});
        // The listener hears of the message now, although no window can show it; both parts are
        // joined with a space when both are present.
        if (MsgHolderLineListener)
            MsgHolderLineListener(S.isEmpty() ? SS : (SS.isEmpty() ? S : S + " " + SS));
        return;
    }
    // Waiting messages go first, so the window keeps the order of arrival.
    FlushBacklog();
    WriteMessage(S, SS, NowStamp());
    MsgHolder->MakeNoise();
    // Lets the next MsgHolderTraceHeader write its heading again, since other lines now follow the
    // last one.
    MsgHolder->FirmaLunaDone = false;
}

// Callers must have checked that MsgHolder exists. Only SS is stripped of markup, on a copy; S is
// written as given.
static void TraceLine(const String& S, const String& SS)
{
    String ss = SS;
    ClearWMLabel(ss);
    const String line = S + ss;
    FlushBacklog();
    MsgHolder->AddLine(line);
    MsgHolder->FirmaLunaDone = false;
    if (MsgHolder->OnTraceMessage)
        MsgHolder->OnTraceMessage(line);
}

void MsgHolderTrace(const String& S, const String& SS)
{
    // The service receiver comes before the window tests, so it gets the trace even with the
    // window closed or debugging switched off.
    if (ServiceMsgHolder && ServiceMsgHolder->OnMessage)
        ServiceMsgHolder->OnMessage(S + SS);
    if (!Writable() || !MsgHolderTraceM)
        return;
    TraceLine(S, SS);
}

// Skips both the debug switch and SkipHolder: an open window is enough. The service receiver is
// not told.
void MsgHolderTraceForced(const String& S, const String& SS)
{
    if (!MsgHolderActive || !MsgHolder)
        return;
    TraceLine(S, SS);
}

void MsgHolderTraceLater(int MsgBufferIndex, const String& S, const String& SS)
{
    if (MsgBufferIndex < 0 || MsgBufferIndex > 10)
        return;
    MsgHolderTrace(S, SS);
}

void MsgHolderTraceSQL(const String& SS)
{
    if (ServiceMsgHolder && ServiceMsgHolder->OnMessage)
        ServiceMsgHolder->OnMessage(SS);
    if (!Writable() || !MsgHolderSQL)
        return;
    // Starting point for MsgHolderElapsedTimeSQL. It is set only while SQL tracing is on, so a
    // later call without a traced statement finds 0 and writes nothing.
    MHElapsedTimeStartSQL = Time();
    FlushBacklog();
    MsgHolder->AddLine(SS);
    MsgHolder->FirmaLunaDone = false;
}

void MsgHolderElapsedTimeSQL(const String& S)
{
    if (!Writable() || !MsgHolderSQL || MHElapsedTimeStartSQL == 0)
        return;
    MsgHolder->AddLine("TIME=" + MsgHolderDuration(double(Time()) - MHElapsedTimeStartSQL) + " " + S);
    MsgHolder->AddLine(Macrons(30));
}

void MsgHolderTraceK(const String& S, const String& SS)
{
    if (!Writable() || !MsgHolderTraceM)
        return;
    MsgHolder->AddLineK(S + SS);
}

void MsgHolderTraceP(const String& S, const String& SS)
{
    if (!Writable() || !MsgHolderTraceM)
        return;
    MsgHolder->AddLineP(S + SS);
}

void MsgHolderTraceHeader(const String& S, const String& SS)
{
    // The heading is written once and then held back until another message or trace clears the
    // flag.
    if (!Writable() || MsgHolder->FirmaLunaDone)
        return;
    MsgHolder->AddLine(!S.isEmpty() ? "Firma: " + S + ", " + SS : "Administrare" + AppName);
    MsgHolder->AddLine(Macrons(44));
    MsgHolder->FirmaLunaDone = true;
}

static void TimingLine(const String& line)
{
    MsgHolder->AddLine(line);
    MsgHolder->FirmaLunaDone = false;
    if (MsgHolder->OnTraceMessage)
        MsgHolder->OnTraceMessage(line);
}

void MsgHolderInitTime(const String& S)
{
    if (!Writable() || !MsgHolderTraceM)
        return;
    const double now = Time();
    // A measurement still running is closed with its total before the new one starts.
    if (MHElapsedTimeStart != 0)
        TimingLine(" Total=" + MsgHolderDuration(now - MHElapsedTimeStart) + "->Stop prev CRONO");
    MHElapsedTimeStart = now;
    MHElapsedTimePrec = now;
    TimingLine("Start CRONO: " + FormatDateTime("hh nn:ss:zzz", TDateTime(now)) + "->" + S);
}

void MsgHolderElapsedTime(const String& S, const String& XS)
{
    if (!Writable() || !MsgHolderTraceM)
        return;
    const double now = Time();
    // Without a running measurement the first call starts one instead of reporting a step.
    if (MHElapsedTimeStart == 0) {
        MHElapsedTimeStart = now;
        MHElapsedTimePrec = now;
        TimingLine("Start CRONO: " + FormatDateTime("hh nn:ss:zzz", TDateTime(now)) + "->" + S + " " + XS);
        return;
    }
    // For steps 2 and 5 seconds after the start, the second line shows a total of 00:05:000 and a
    // last step of 00:03:000.
    TimingLine("__ Total=" + MsgHolderDuration(now - MHElapsedTimeStart) + "(Last step=" +
               MsgHolderDuration(now - MHElapsedTimePrec) + ")->" + S + " " + XS);
    MHElapsedTimePrec = now;
}

void MsgHolderStopTime(const String& S)
{
    if (!Writable() || !MsgHolderTraceM || MHElapsedTimeStart == 0)
        return;
    TimingLine("Stop CRONO " + S + "Total=" + MsgHolderDuration(double(Time()) - MHElapsedTimeStart));
    // Back to 0, so the next MsgHolderElapsedTime starts a fresh measurement.
    MHElapsedTimeStart = 0;
    MHElapsedTimePrec = 0;
}

// Keeps a single window: the call does nothing while one is open, and Proc is then not taken over.
void ShowMsgHolder(const TOnDblClickKMemo& Proc)
{
    if (MsgHolderActive && MsgHolder)
        return;
    // Remembered because showing the window can take the focus; it is handed back at the end.
    TCustomForm* prevActive = Screen ? Screen->ActiveForm() : nullptr;
    MsgHolder = NewForm<TMsgHolder>(Application);
    MsgHolderActive = true;
    MsgHolder->FOnDblClickKMemo = Proc;
    MsgHolder->SkipHolder = Qlv_WizzStarted;
    MsgHolder->SetPermanentOptions();
    MsgHolderUse = true;
    // The opening time; SaveContents later builds the file name from this caption.
    MsgHolder->PDate->SetCaption(NowStamp());
    MsgHolder->SetAlphaBlend(true);
    MsgHolder->SetAlphaBlendValue(MsgHolderAB);
    if (Qlv_Testare) {
        MsgHolderW = 600;
        MsgHolderH = 180;
        MsgHolderT = 825;
        MsgHolderL = 55;
    }
    // Limits are applied to copies, so the remembered bounds stay as they were until the window
    // closes.
    int w = MsgHolderW, h = MsgHolderH, t = MsgHolderT, l = MsgHolderL;
    if (!Qlv_Testare) {
        if (!Proc && Screen) {
            // Keeps at least 50 pixels on the screen: with a height of 1080 a remembered top of
            // 1200 becomes 1030.
            if (t > Screen->Height() - 50)
                t = Screen->Height() - 50;
            if (l > Screen->DesktopWidth() - 50)
                l = Screen->DesktopWidth() - 50;
        }
        w = std::max(w, 300);
        h = std::max(h, 100);
    }
    MsgHolder->SetBounds(l, t, w, h);
    MsgHolder->SetFormStyle(fsStayOnTop);
    // Gives other units direct access to the message list; DoClose and the destructor take it
    // back.
    Qlv_Memo = MsgHolder->MsgMemo;
    MsgHolder->Show();
    FlushBacklog();
    // the main window's firm and month head the window's lines
    if (TQlvMainWnd* w = QlvShortcutTarget())
        w->TraceFirmaLuna();
    if (prevActive && prevActive != MsgHolder && prevActive->Visible())
        prevActive->SetFocus();
}

void MsgHolder_InitOnDblClickKMemo(const TOnDblClickKMemo& Proc)
{
    if (MsgHolderActive && MsgHolder)
        MsgHolder->FOnDblClickKMemo = Proc;
}

void MsgHolder_ReleaseOnDblClickKMemo()
{
    // Tests the pointer alone, so the callback is also dropped from a window that is closed but
    // not yet deleted.
    if (MsgHolder)
        MsgHolder->FOnDblClickKMemo = nullptr;
}

void ReloadMsgHolder()
{
    if (!MsgHolderActive || !MsgHolder)
        return;
    MsgHolderActive = false;
    // Copied before Close, because DoClose clears the callback.
    const TOnDblClickKMemo proc = MsgHolder->FOnDblClickKMemo;
    const int left = MsgHolder->Left();
    TMsgHolder* old = MsgHolder;
    // Runs DoClose, which records switches and bounds and, with automatic saving on, writes the
    // files loaded below.
    old->Close();
    // Cleared by hand before the deletion, so the destructor no longer sees itself as the current
    // window.
    MsgHolder = nullptr;
    delete old;
    MsgHolderActive = false;
    ShowMsgHolder(proc);
    if (!LastSaveName.isEmpty()) {
        // Puts the window back at the recorded bounds, without the limits ShowMsgHolder applied.
        MsgHolder->SetBounds(left, MsgHolderT, MsgHolderW, MsgHolderH);
        if (FileExists(LastSaveName)) {
            MsgHolder->MsgMemo->Lines()->LoadFromFile(LastSaveName);
            MsgHolder->MsgMemo->SetSelStart(Length(MsgHolder->MsgMemo->Text()));
        }
        if (FileExists(LastSaveName + "K"))
            MsgHolder->KMemo->Lines()->LoadFromFile(LastSaveName + "K");
        if (FileExists(LastSaveName + "P"))
            MsgHolder->PMemo->Lines()->LoadFromFile(LastSaveName + "P");
        MsgHolder->BringToFront();
    }
}

// ---------------------------------------------------------------------------------------------------------

namespace {
// Ties a check box to a global switch through its address, so sw must outlive the box.
TCheckBox* MakeCheck(TMsgHolder* f, TWinControl* parent, const char* name, const char* caption, int left, bool* sw)
{
    auto* c = new TCheckBox(f);
    c->SetName(name);
    c->SetParent(parent);
    c->SetCaption(caption);
    c->SetBounds(left, 12, 80, 17);
    c->OnClick = [c, sw](TObject*) { *sw = c->Checked(); };
    return c;
}

TQlvNiceButton* MakeButton(TMsgHolder* f, TWinControl* parent, const char* name, const char* caption, const char* hint,
                           int left, int width)
{
    auto* b = new TQlvNiceButton(f);
    b->SetName(name);
    b->SetParent(parent);
    b->SetCaption(caption);
    b->SetHint(hint);
    b->SetShowHint(true);
    b->SetBounds(left, 6, width, 28);
    b->SkipTiming = true;
    b->SkipAutoDisableParent();
    b->SetTabStop(false);
    return b;
}
} // namespace

// The window owns all controls it creates here, so deleting it frees them. Handlers may capture
// this for the same reason: they do not outlive the window.
TMsgHolder::TMsgHolder(TComponent* AOwner) : TQlvTitleForm(AOwner)
{
    SetName("MsgHolder");
    SetCaption("Stiva de mesaje");
    SetClientSize(698, 484);
    SetAlphaBlend(true);
    SetAlphaBlendValue(150);
    SetFormStyle(fsStayOnTop);
    // Lets the window see F4 and F5 before the memo that has the focus.
    SetKeyPreview(true);
    Font()->SetName("Tahoma");
    Font()->SetSize(8);
    Font()->SetStyle({fsBold});
    SetColor(clWindow);

    PStart = new TPanel(this);
    PStart->SetName("PStart");
    PStart->SetParent(this);
    PStart->SetAlign(alTop);
    PStart->SetHeight(40);
    PStart->SetColor(TColor(13749912));
    PStart->SetCaption(String());
    PStart->OnDblClick = [this](TObject* s) { BPlusClick(s); };
    BPlus = MakeButton(this, PStart, "BPlus", "+", "Transparent", 4, 28);
    BPlus->OnClick = [this](TObject* s) { BPlusClick(s); };
    BMinus = MakeButton(this, PStart, "BMinus", "-", "Opac", 34, 28);
    BMinus->OnClick = [this](TObject* s) { BMinusClick(s); };
    BComponents = MakeButton(this, PStart, "BComponents", "Application active componets",
                             "Application active componets", 64, 28);
    BComponents->SetHelpContext(10007);
    BComponents->OnClick = [this](TObject* s) { BComponentsClick(s); };
    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(PStart);
    Panel1->SetBounds(96, 0, 400, 40);
    Panel1->SetBevelOuter(bvNone);
    Panel1->SetCaption(String());
    Panel1->OnClick = [this](TObject* s) { BPlusClick(s); };
    BTrace = MakeCheck(this, Panel1, "BTrace", "Debug", 0, &MsgHolderTraceM);
    Beep = MakeCheck(this, Panel1, "Beep", " Beep", 80, &MsgHolderBeep);
    NoMsg = MakeCheck(this, Panel1, "NoMsg", "NoMsg", 160, &MsgHolderQuiet);
    AutoSalvare = MakeCheck(this, Panel1, "AutoSalvare", " AutoSalvare", 240, &MsgHolderSave);
    SQL = MakeCheck(this, Panel1, "SQL", "SQL", 330, &MsgHolderSQL);
    Beep->SetChecked(true);
    AutoSalvare->SetChecked(true);
    PDate = new TPanel(this);
    PDate->SetName("PDate");
    PDate->SetParent(PStart);
    PDate->SetBounds(500, 0, 150, 40);
    PDate->SetBevelOuter(bvNone);
    PDate->OnClick = [this](TObject* s) { BPlusClick(s); };
    BFind = MakeButton(this, PDate, "BFind", "F4", "Cauta text", 0, 28);
    BFind->OnClick = [this](TObject* s) { BFindClick(s); };
    BFindNext = MakeButton(this, PDate, "BFindNext", "F5", "Repeta cautarea", 30, 28);
    BFindNext->OnClick = [this](TObject* s) { BFindNextClick(s); };
    BHide = MakeButton(this, PDate, "BHide", "H", "Memorare fara afisare#ascunde/arata text", 60, 28);
    BHide->OnClick = [this](TObject* s) { BHideClick(s); };
    oBtCancel = MakeButton(this, PStart, "oBtCancel", "&Renunt", "", 650, 44);
    oBtCancel->SetAlign(alRight);
    oBtCancel->SetCancel(true);
    oBtCancel->SetModalResult(mrCancel);
    oBtCancel->OnClick = [this](TObject*) { HideMsgHolder(); };

    auto* right = new TPanel(this);
    right->SetName("PRight");
    right->SetParent(this);
    right->SetAlign(alRight);
    right->SetWidth(167);
    right->SetCaption(String());
    Panel5 = new TPanel(this);
    Panel5->SetName("Panel5");
    Panel5->SetParent(right);
    Panel5->SetAlign(alTop);
    Panel5->SetHeight(120);
    Panel5->SetCaption(String());
    BClear = MakeButton(this, Panel5, "BClear", "Sterge", "Sterge textul", 4, 60);
    BClear->OnClick = [this](TObject* s) { BClearClick(s); };
    auto* l1 = new TLabel(this);
    l1->SetName("Label1");
    l1->SetParent(Panel5);
    l1->SetCaption("Raman liniile care contin:");
    l1->SetBounds(4, 38, 160, 14);
    Keep = new TMemo(this);
    Keep->SetName("Keep");
    Keep->SetParent(Panel5);
    Keep->SetBounds(4, 54, 158, 60);
    auto* l2 = new TLabel(this);
    l2->SetName("Label2");
    l2->SetParent(right);
    l2->SetAlign(alTop);
    // Controls aligned to the top are stacked by their Top value; 121 places this label under
    // Panel5, which is 120 high.
    l2->SetTop(121);
    l2->SetCaption("Constante utilizate");
    KMemo = new TMemo(this);
    KMemo->SetName("KMemo");
    KMemo->SetParent(right);
    KMemo->SetAlign(alClient);
    KMemo->SetReadOnly(true);
    KMemo->OnDblClick = [this](TObject* s) { KMemoDblClick(s); };
    auto* pp = new TPanel(this);
    pp->SetName("PBottom");
    pp->SetParent(right);
    pp->SetAlign(alBottom);
    pp->SetHeight(120);
    pp->SetCaption(String());
    auto* l3 = new TLabel(this);
    l3->SetName("Label3");
    l3->SetParent(pp);
    l3->SetAlign(alTop);
    l3->SetCaption("Acces respins");
    PMemo = new TMemo(this);
    PMemo->SetName("PMemo");
    PMemo->SetParent(pp);
    PMemo->SetAlign(alClient);
    PMemo->OnDblClick = [this](TObject*) {
        PMemo->SelectAll();
        Clipboard()->SetAsText(PMemo->Text());
    };

    MsgMemo = new TMemo(this);
    MsgMemo->SetName("MsgMemo");
    MsgMemo->SetParent(this);
    MsgMemo->SetAlign(alClient);
    MsgMemo->SetScrollBars(ssVertical);
    MsgMemo->Font()->SetStyle({fsBold});
    // A double click copies the whole list to the clipboard.
    MsgMemo->OnDblClick = [this](TObject*) {
        MsgMemo->SelectAll();
        Clipboard()->SetAsText(MsgMemo->Text());
    };
}

TMsgHolder::~TMsgHolder()
{
    // The globals are reset only by the current window; one already replaced must not clear its
    // successor's pointer.
    if (MsgHolder == this) {
        MsgHolder = nullptr;
        MsgHolderActive = false;
    }
    if (Qlv_Memo == MsgMemo)
        Qlv_Memo = nullptr;
}

void TMsgHolder::ForceTraceMode()
{
    BTrace->SetChecked(true);
    // Set directly as well, since ticking a box that is already ticked need not run its handler.
    MsgHolderTraceM = true;
}

bool TMsgHolder::TraceMode() const { return BTrace->Checked(); }
bool TMsgHolder::TraceModeSQL() const { return SQL->Checked(); }

void TMsgHolder::SetPermanentOptions()
{
    // Copied first and written back last, so the switches keep their values even if setting a box
    // runs its click handler.
    const bool t = MsgHolderTraceM, b = MsgHolderBeep, q = MsgHolderQuiet, s = MsgHolderSave, sql = MsgHolderSQL;
    BTrace->SetChecked(t);
    Beep->SetChecked(b);
    NoMsg->SetChecked(q);
    AutoSalvare->SetChecked(s);
    SQL->SetChecked(sql);
    MsgHolderTraceM = t;
    MsgHolderBeep = b;
    MsgHolderQuiet = q;
    MsgHolderSave = s;
    MsgHolderSQL = sql;
}

void TMsgHolder::GetPermanentOptions()
{
    MsgHolderTraceM = BTrace->Checked();
    MsgHolderBeep = Beep->Checked();
    MsgHolderQuiet = NoMsg->Checked();
    MsgHolderSave = AutoSalvare->Checked();
    MsgHolderSQL = SQL->Checked();
    // From here on Writable is false and new messages go to the queue, so this belongs to closing
    // and is no plain getter.
    MsgHolderActive = false;
    MsgHolderAB = AlphaBlendValue();
    MsgHolderW = Width();
    MsgHolderH = Height();
    MsgHolderT = Top();
    MsgHolderL = Left();
}

// The memo gets one entry per line whatever the kind of break, while the listener receives the
// text in one piece. An empty text adds an empty line.
void TMsgHolder::AddLine(const String& S)
{
    String t = S;
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    for (const QString& line : t.split('\n'))
        MsgMemo->Lines()->Add(line);
    if (MsgHolderLineListener)
        MsgHolderLineListener(S);
}

void TMsgHolder::AddLineK(const String& S)
{
    // Text already found in the list is not added again.
    if (KMemo->Text().contains(S))
        return;
    const bool flag = S.contains("FLAG:");
    if (flag)
        KMemo->Lines()->Add(String(24, '_'));
    // KMemoDblClick relies on these brackets to find the entry under the caret.
    KMemo->Lines()->Add("<" + S + ">");
    if (flag)
        KMemo->Lines()->Add(Macrons(24));
}

void TMsgHolder::AddLineP(const String& S)
{
    PMemo->Lines()->Add(S);
    PMemo->Lines()->Add(Macrons(13));
}

void TMsgHolder::MakeNoise()
{
    if (Beep->Checked())
        MessageBeep(0); // the default system beep
}

void TMsgHolder::HideMsgHolder() { Close(); }

void TMsgHolder::SetAlpha(int Value) { SetAlphaBlendValue(Value); }

// From 150 the steps are 100 and 50; the floor of 50 keeps the window visible, and the other
// button stops at 255, fully opaque.
void TMsgHolder::BPlusClick(TObject*) { SetAlpha(std::max(50, AlphaBlendValue() - 50)); }
void TMsgHolder::BMinusClick(TObject*) { SetAlpha(std::min(255, AlphaBlendValue() + 50)); }
// Hiding affects the display alone; AddLine keeps filling the hidden memo.
void TMsgHolder::BHideClick(TObject*) { MsgMemo->SetVisible(!MsgMemo->Visible()); }

void TMsgHolder::BClearClick(TObject*)
{
    // With no text to keep, everything goes; otherwise a line survives if it contains one of the
    // texts, in upper or lower case.
    if (Trim(Keep->Text()).isEmpty()) {
        MsgMemo->Clear();
    } else {
        QStringList keep;
        for (int i = 0; i < Keep->Lines()->Count(); ++i)
            if (!Keep->Lines()->Strings(i).isEmpty())
                keep << Keep->Lines()->Strings(i);
        TStrings* lines = MsgMemo->Lines();
        lines->BeginUpdate();
        // Runs from the end, because deleting a line moves the ones after it.
        for (int i = lines->Count() - 1; i >= 0; --i) {
            bool any = false;
            for (const QString& k : keep)
                if (lines->Strings(i).contains(k, Qt::CaseInsensitive)) {
                    any = true;
                    break;
                }
            if (!any)
                lines->Delete(i);
        }
        lines->EndUpdate();
    }
    // The texts to keep apply to the main list; the side lists are emptied in both cases.
    KMemo->Clear();
    PMemo->Clear();
}

bool TMsgHolder::FindText(const String& Text, bool Next)
{
    if (Text.isEmpty())
        return false;
    const String all = MsgMemo->Text();
    int found = 0; // 1-based
    if (!Next) {
        found = AnsiPosText(Text, all);
    } else {
        const String window = Copy(all, SelIndex, 255);
        const int p = AnsiPosText(Text, window);
        // p counts within the cut-out piece: with SelIndex 11 and p 5 the match is at 15 of the
        // whole text.
        found = p > 0 ? SelIndex + p - 1 : 0;
    }
    if (found <= 0)
        return false;
    MsgMemo->SetSelStart(found - 1);
    MsgMemo->SetSelLength(Length(Text));
    if (MsgMemo->CanFocus())
        MsgMemo->SetFocus();
    // One past the start of this match, so the next search cannot find the same one again.
    SelIndex = found + 1;
    return true;
}

void TMsgHolder::BFindClick(TObject*)
{
    // Edited as a copy, so a cancelled dialog keeps the last search text for F5.
    String t = SearchText;
    if (InputAsText("Cauta:", PStart, t, false, false, false) != mrOk)
        return;
    SearchText = t;
    SelIndex = 1;
    FindText(SearchText, false);
}

void TMsgHolder::BFindNextClick(TObject* Sender)
{
    if (SearchText.isEmpty()) {
        BFindClick(Sender);
        return;
    }
    FindText(SearchText, true);
}

// Passes the bracketed entry under the caret to the callback, without its brackets. In "<ABC>"
// with the caret after A, pos is 3, the walk back stops at 1 and the callback gets "ABC".
void TMsgHolder::KMemoDblClick(TObject*)
{
    if (!FOnDblClickKMemo || KMemo->Lines()->Count() == 0)
        return;
    const String text = KMemo->Text();
    int pos = KMemo->SelStart() + 1;
    // A caret standing on a line feed moves on to the first character of the next line.
    if (pos <= Length(text) && text[pos - 1] == '\n')
        ++pos;
    // A position past the end also walks back, so a caret after the last entry still finds it.
    while (pos > 1 && (pos > Length(text) || text[pos - 1] != '<'))
        --pos;
    if (pos > Length(text) || text[pos - 1] != '<')
        return;
    const String after = Copy(text, pos + 1, 255);
    const int close = Pos(">", after);
    if (close > 0)
        FOnDblClickKMemo(Copy(after, 1, close - 1));
}

void TMsgHolder::BComponentsClick(TObject*)
{
    if (!Application)
        return;
    for (int i = 0; i < Application->ComponentCount(); ++i) {
        TComponent* c = Application->Components(i);
        const String cls = c->ClassName();
        // Leaves out hint windows, classes starting with TMl and this window itself.
        if (cls.startsWith("TMl") || cls == "TQlvHintWindow" || c == this)
            continue;
        String line;
        if (auto* f = dynamic_cast<TCustomForm*>(c))
            line = "Active component[Form " + cls + "=" + f->Caption() + "]";
        else
            line = "Active component[" + cls + "=" + c->Name() + "]";
        // Inserted at the top without AddLine, so the listener is not called and the last
        // component found ends up first.
        MsgMemo->Lines()->Insert(0, line);
    }
}

void TMsgHolder::SaveContents()
{
    const String dir = ProgramFolder() + "Mesaje";
    if (!DirectoryExists(dir) && !ForceDirectories(dir)) {
        String shown = dir;
        shown.replace("\\", "\\\\");
        MultiLangMsgDlg(StringReplace(CtrlText("mlNuPotCreaDirectorulS", "Nu pot crea directorul # %s"), "%s", shown, {}), String(), mtInformation,
                        taCenter, {mbOK}, mbOK, 0);
        return;
    }
    String name = PDate->Caption();
    // Makes the caption usable as a file name: slashes and dots go, colons and spaces become
    // underscores, so 10:20:30 turns into 10_20_30.
    name.remove('/');
    name.remove('.');
    name.replace(':', '_');
    name.replace(' ', '_');
    // Set before the write and kept if that fails, which is why ReloadMsgHolder checks that the
    // file exists.
    LastSaveName = dir + "/M" + name + ".txt";
    try {
        MsgMemo->Lines()->SaveToFile(LastSaveName);
        // The side lists get files of their own, with K or P added to the name, and only when they
        // hold something.
        if (KMemo->Lines()->Count() > 0)
            KMemo->Lines()->SaveToFile(LastSaveName + "K");
        if (PMemo->Lines()->Count() > 0)
            PMemo->Lines()->SaveToFile(LastSaveName + "P");
    } catch (...) {
        // ignored: the trace stays on screen and is saved with the next one
    }
}

void TMsgHolder::DoClose(TCloseAction& Action)
{
    FOnDblClickKMemo = nullptr;
    MsgHolderUse = false;
    if (Qlv_Memo == MsgMemo)
        Qlv_Memo = nullptr;
    // Comes before saving, so a message raised during the save is queued and not added to the list
    // being written.
    GetPermanentOptions();
    if (AutoSalvare->Checked() && MsgMemo->Lines()->Count() > 0)
        SaveContents();
    TQlvTitleForm::DoClose(Action);
}

void TMsgHolder::KeyDown(uint16_t& Key, TShiftState Shift)
{
    // Has to be tested before plain F4, or Alt+F4 would open the search.
    if (Key == VK_F4 && Shift.Contains(ssAlt)) {
        Key = 0; // the window closes only through its own button
        return;
    }
    if (Key == VK_F4) {
        BFindClick(this);
        // A zero key marks the key as handled, so it goes no further.
        Key = 0;
        return;
    }
    if (Key == VK_F5) {
        BFindNextClick(this);
        Key = 0;
        return;
    }
    TQlvTitleForm::KeyDown(Key, Shift);
}
