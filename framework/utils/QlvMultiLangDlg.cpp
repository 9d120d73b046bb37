/*
 * Shows the suite's messages and small input dialogs, and the short notice that fades out by
 * itself. MultiLangMsgDlg is the centre: it cleans the text, records it, tries the ways to answer
 * without a window, and otherwise fills a TMessageForm and runs it modally. The input functions
 * each build a panel with an edit or radio buttons, and GetMsgDlg puts it into a dialog with OK
 * and Cancel. Global switches and the list of remembered answers are shared by all callers, and
 * the installed hooks lead other modules to the same functions.
 */
#include "framework/utils/QlvMultiLangDlg.h"

#include "framework/data/QlvAccel.h"
#include "framework/data/QlvDBTables.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMessage.h"
#include "framework/text/TextModules.h"

#include "framework/controls/QlvTitle.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Mask.h"

#include <cmath>
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "framework/text/TexteCtrl32.h"

namespace {
// A message of the controls' text module (translatable); the stored text while the module is absent.
String CtrlText(const char* name, const char* fallback)
{
    // An empty text counts like an absent module and gives the fallback.
    const String t = MLCtrl32 ? MLCtrl32->TextOf(name) : String();
    return t.isEmpty() ? String(fallback) : t;
}
} // namespace

String DlgUser;
// Wait before a timed dialog closes, in tenths of a second: 100 is 10 seconds, and 0 is taken as
// 300, which is 30 seconds.
int AutoResponse = 100;
// Outside a running wizard, messages are answered by SilentAnswer; with one running they are
// shown, and the timer may then close them whatever their number of buttons.
bool SkipAllMessages = false;
bool MessagesTimerEnabled = false;
int MsgSpace = 20;
int MsgDim = 250;
bool Quelvar_SkipForceEdit = false;
// Answers the user chose not to be asked again, by message key. The object slot holds the modal
// result as a plain number, not a pointer, so nothing there may be freed or dereferenced.
TStringList* MessageDone = nullptr;
String Captions[5] = {"Atentie !", "Eroare !", "Informatie :", "Confirma :", ""};
// Indexed by TMsgDlgBtn. In the message box 13, 14, 9 and 10 pick the Yes, No, OK and Cancel
// buttons; the input dialogs use the values as button kinds.
int BtnKinds[12] = {13, 14, 9, 10, 16, 17, 18, 19, 60, 61, 11, 15};
// The dialog whose closing timer is running, otherwise null. The timer callback has no other way
// to reach it.
TMessageForm* WDlg = nullptr;
bool MsgDlgUnattended = false;
// In the order Yes, No, OK, Cancel; the message box reads them by these indexes when it is shown.
String MsgDlgButtonCaptions[4] = {"&Da", "&Nu", "O&K", "&Renunt"};

namespace {
// Creates and frees the list of remembered answers with the program. It must stay below the
// caption arrays: objects of one source file are constructed in order of definition, and the
// listener writes into those arrays.
struct UnitLife
{
    UnitLife()
    {
        MessageDone = new TStringList;
        MessageDone->SetSorted(true);
        // Keys that differ in case alone are separate messages with separate answers.
        MessageDone->SetCaseSensitive(true);
        // Dialog and button captions follow the controls' text module, also after a translation.
        AddControlCaptionsListener([](const TControlCaptions& c) {
            Captions[mtWarning] = c.Warning;
            Captions[mtError] = c.Error;
            Captions[mtInformation] = c.Information;
            Captions[mtConfirmation] = c.Confirmation;
            Captions[mtCustom] = c.Custom;
            MsgDlgButtonCaptions[0] = c.Yes;
            MsgDlgButtonCaptions[1] = c.No;
            MsgDlgButtonCaptions[2] = c.OK;
            MsgDlgButtonCaptions[3] = c.Cancel;
        });
    }
    ~UnitLife()
    {
        delete MessageDone;
        // With a null list, a message raised later during shutdown skips the lookup.
        MessageDone = nullptr;
    }
} unitLife;

// The answer without a window: OK, else Yes, else Retry, else Cancel.
int SilentAnswer(TMsgDlgButtons b)
{
    if (b.Contains(mbOK))
        return 1;
    if (b.Contains(mbYes))
        return 6;
    if (b.Contains(mbRetry))
        return 4;
    // Cancel is also given when it was not offered: a set with mbNo alone returns 2.
    return 2;
}

// The space is included, as its code is 32.
bool IsControlChar(QChar c) { return c.unicode() <= 32; }

// Rounded to 7 decimals, halves away from zero.
double QlvRound7(double v)
{
    const double f = 1e7;
    // Negative numbers are mirrored because floor alone would round their halves the other way.
    // For example 0.123456789 becomes 1234567.89, plus 0.5 and floored 1234568, so 0.1234568.
    return v < 0 ? -std::floor(-v * f + 0.5) / f : std::floor(v * f + 0.5) / f;
}
} // namespace

void InstallQlvMultiLangDlgHooks()
{
    qlvdata::Hooks().ShowMessage = [](const String& msg, const String& caption, qlvdata::TMsgDlgKind kind) {
        // The kind is converted by its number, so both enumerations must keep the same order.
        return int(MultiLangMsgDlg(msg, caption, TMsgDlgType(int(kind)), taCenter, {mbOK}, mbOK, 0));
    };
    qlvdata::Hooks().Application = [] { return static_cast<TComponent*>(Application); };
    // "YN" or "YNC": Yes is the default; closing the dialog is Cancel.
    QlvDBTablesHooks().Confirm = [](const String& msg, const String& caption, const String& buttons) {
        TMsgDlgButtons b{mbYes, mbNo};
        if (ContainsStr(buttons, "C"))
            b.Include(mbCancel);
        const int r = MultiLangMsgDlg(msg, caption, mtConfirmation, taCenter, b, mbYes, 0);
        // Whatever is neither Yes nor No becomes 'C', even for "YN". That covers the 0 returned
        // when no window may be shown, so such a question is not taken as confirmed.
        return r == mrYes ? 'Y' : r == mrNo ? 'N' : 'C';
    };
    // one time unit beside the anchor button, over the control's area from its client origin
    QlvDBTablesHooks().ShowStopMark = [](TComponent* Anchor, TObject* Control) {
        auto* c = dynamic_cast<TControl*>(Control);
        const TPoint o = c ? c->ClientToScreen(TPoint(0, 0)) : TPoint(0, 0);
        // A Control that is not a TControl gives position 0,0 and no size, and ShowTimeMessage
        // then uses its smallest size. An Anchor that is not a TButton becomes null, and nothing
        // is pressed afterwards.
        ShowTimeMessage(1, dynamic_cast<TButton*>(Anchor), o.X, o.Y, c ? c->Width() : 0, c ? c->Height() : 0,
                        faceStopMark);
    };
    Qlv_MsgDlgHook() = [](const String& text, const String& caption, int type, uint32_t buttons, int def, int help) {
        return int(MultiLangMsgDlg(text, caption, TMsgDlgType(type), taCenter, TMsgDlgButtons::FromBits(buttons),
                                   TMsgDlgBtn(def), help));
    };
}

int MsgDlgButtonResult(TMsgDlgBtn Button)
{
    switch (Button) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    case mbHelp: return mrHelp;
    case mbClose: return mrClose;
    }
    return mrNone;
}

// Turns the line break marks into "\r" and trims blanks. "\r\n" and "##" both end as one break:
// "A\r\n\r\nB" becomes "A##B", then "A#B", then "A\rB". A text that still holds a lone "\r" keeps
// its "#" signs.
String MsgPrepareText(const String& Msg)
{
    String s = Msg;
    int a = 1, b = Length(s); // the first and last characters kept
    // In a text of three spaces a stops at 4 and b stays 3, so the copy below has length 0 and the
    // result is empty.
    while (a <= b && IsControlChar(CharAt(s, a)))
        ++a;
    while (b >= a && IsControlChar(CharAt(s, b)))
        --b;
    s = ReplaceStr(Copy(s, a, b - a + 1), "\r\n", "#");
    // one pass from the left: "###" gives "##"
    String t;
    for (int i = 1; i <= Length(s); ++i) {
        if (CharAt(s, i) == '#' && CharAt(s, i + 1) == '#') {
            t += '#';
            ++i;
        } else {
            t += CharAt(s, i);
        }
    }
    // Backticks go after the pairs were joined, so "#`#" keeps both signs and gives two breaks,
    // which is an empty line.
    t = ReplaceStr(t, "`", "");
    if (Pos("\r", t) == 0)
        t = ReplaceStr(t, "#", "\r");
    // Breaks at either end can come from "#" signs, which the trimming above does not see.
    while (StartsStr("\r", t))
        Delete(t, 1, 1);
    while (EndsStr("\r", t))
        Delete(t, Length(t), 1);
    return t;
}

// Splits a message into the key for remembered answers and the text to show. "Delete 5
// rows?<UNICDelRowsUNIC>" has a = 15 and b = 27, so Key is the 7 characters from 20, "DelRows",
// and Shown is "Delete 5 rows?". One answer then serves for any number of rows. Without both
// marks, key and text are the whole message.
void MsgClearUNIC(const String& Prepared, String& Key, String& Shown)
{
    Key = Prepared;
    Shown = Prepared;
    const int a = Pos("<UNIC", Prepared);
    if (a == 0)
        return;
    const int b = PosEx("UNIC>", Prepared, a + 5);
    if (b == 0)
        return;
    Key = Copy(Prepared, a + 5, b - (a + 5));
    // At most 255 characters after the closing mark are kept.
    Shown = Copy(Prepared, 1, a - 1) + Copy(Prepared, b + 5, 255);
}

// Timer callback of an armed message box. Tag holds the ticks left; it is set to 1, so the first
// tick closes the dialog, and at 0 further ticks do nothing.
void HideDlgMessage(HWND Wnd, UINT, UINT_PTR, DWORD)
{
    if (!WDlg || WDlg->Tag() <= 0)
        return;
    WDlg->SetTag(WDlg->Tag() - 1);
    if (WDlg->Tag() == 0) {
        KillTimer(WDlg->Handle(), 4);
        // Close on a modal VCL form ends ShowModal with mrCancel, so a timed-out message returns
        // that and not its button's result.
        WDlg->Close();
    }
}

// Returns the modal result of the chosen button, or 0 when nothing could be asked. The checks
// before the window form a fixed order: application state, skipped messages, remembered answer,
// then the unattended default. A HelpCtx of 0 or more also offers the box to stop showing the
// message.
uint16_t MultiLangMsgDlg(const String& Msg, const String& Capt, TMsgDlgType AType, TAlignment Alignment,
                         TMsgDlgButtons AButtons, TMsgDlgBtn DefButton, int HelpCtx)
{
    (void)Alignment;
    // An empty message is not recorded either.
    if (Msg.isEmpty())
        return 0;
    const String prepared = MsgPrepareText(Msg);
    String key, shown;
    MsgClearUNIC(prepared, key, shown);
    // Recorded before anything else: also when no window may be shown, the message window keeps it.
    AddToMsgHolder(Capt, shown);
    // 0 is mrNone, the result of no button, so a caller testing for mrYes does not go ahead.
    if (!Quelvar_DeskTopApp || ShutDown_InProgress)
        return 0;
    if (!Qlv_WizzStarted && SkipAllMessages)
        return uint16_t(SilentAnswer(AButtons));
    // Answered as Cancel without a window, though it was recorded above. The prepared text is
    // compared, so blanks around it make no difference.
    if (prepared == "Integer overflow")
        return 2;
    if (MessageDone) {
        // Looked up by the same key under which the answer is stored after the dialog.
        const int i = MessageDone->IndexOf(key);
        if (i >= 0)
            return uint16_t(reinterpret_cast<intptr_t>(MessageDone->Objects(i)));
    }
    // The default button answers if it is in the offered set; otherwise the choice falls to
    // SilentAnswer.
    if (MsgDlgUnattended)
        return uint16_t(AButtons.Contains(DefButton) ? MsgDlgButtonResult(DefButton) : SilentAnswer(AButtons));

    // Taken before the dialog becomes the active form, because an error later stops the wizard of
    // the form that was in use.
    TCustomForm* activeAtStart = Screen ? Screen->ActiveForm() : nullptr;
    const TCursor savedCursor = Screen ? Screen->Cursor() : crDefault;
    if (Screen)
        Screen->SetCursor(crArrow);
    TComponent* owner = nullptr;
    if (Application && Application->MainForm())
        owner = Application->MainForm()->Visible() ? static_cast<TComponent*>(Application->MainForm()) : Application;
    auto* form = NewForm<TMessageForm>(owner);
    int result = 0;
    form->UserName = DlgUser;
    form->SetBorderIcons({biSystemMenu});
    form->OnMouseDown = [form](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { form->DoMouse(s, b, sh, x, y); };
    // Labels and panels receive their own clicks, so they are wired as well; DoMouse checks the
    // sender to tell a label from a panel.
    for (TControl* c : {static_cast<TControl*>(form->MsgLAbel), static_cast<TControl*>(form->PMess),
                        static_cast<TControl*>(form->PBaza), static_cast<TControl*>(form->Titlu)})
        c->OnMouseDown = [form](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { form->DoMouse(s, b, sh, x, y); };
    form->CurrentMess = shown;
    form->Tip = AType;
    form->CheckNuMaiAfisa->SetVisible(HelpCtx >= 0);
    form->LCheckNuMaiAfisa->SetVisible(HelpCtx >= 0);
    // While a wizard runs the box is shown but cannot be ticked, so no answer is remembered from
    // it.
    form->CheckNuMaiAfisa->SetEnabled(!Qlv_WizzStarted);

    // measuring: word-wrapped on half the screen's width
    {
        // DT_CALCRECT draws nothing and only sets r to the size needed. The label's own font must
        // be on the canvas first, or the size would belong to another font.
        TRect r = Rect(0, 0, Screen ? Screen->Width() / 2 : 640, 0);
        form->MsgLAbel->Canvas()->Font()->Assign(form->MsgLAbel->Font());
        form->MsgLAbel->Canvas()->DrawText(shown, r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        form->InfoSize = TPoint{r.Width() + 2 * MsgSpace, r.Height() + 2 * MsgSpace};
    }

    int counted = 0;
    static const TMsgDlgBtn order[12] = {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry,
                                         mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose};
    for (TMsgDlgBtn b : order) {
        if (!AButtons.Contains(b))
            continue;
        // Counts the requested buttons; the count later decides the width, the timer and whether
        // the message may stay quiet.
        ++counted;
        TQlvNiceButton* btn = nullptr;
        switch (BtnKinds[b]) {
        case 9: btn = form->BtnOk; break;
        case 10: btn = form->BtnRenunt; break;
        case 13: btn = form->BtnDa; break;
        case 14: btn = form->BtnNu; break;
        default: break;
        }
        // Abort alone would leave a wait that cannot be abandoned: the cancel button answers it
        if (b == mbAbort && !AButtons.Contains(mbCancel)) {
            btn = form->BtnRenunt;
            // The caller asked for Abort, so it must get mrAbort and not the mrCancel this button
            // normally gives.
            btn->SetModalResult(mrAbort);
        }
        if (!btn)
            continue;
        btn->SetVisible(true);
        btn->SetWidth(95);
        // The default button also has the focus, and it is the one DoMouse presses.
        btn->SetDefault(b == DefButton);
        if (b == DefButton)
            form->SetActiveControl(btn);
    }
    // Three buttons of 95 and the margin of 15 take 300, more than the usual 225; two take 205 and
    // fit.
    if (counted == 3)
        form->MinBaza = 320;
    // Escape presses Cancel if offered, else No, else OK, so the dialog can be left by the least
    // committing button.
    if (AButtons.Contains(mbCancel))
        form->BtnRenunt->SetCancel(true);
    else if (AButtons.Contains(mbNo))
        form->BtnNu->SetCancel(true);
    else if (AButtons.Contains(mbOK))
        form->BtnOk->SetCancel(true);

    String capt = Capt;
    capt.remove('`');
    // A caption that is empty or held only backticks is replaced by the title of the message type,
    // such as "Eroare !".
    form->Titlu->SetCaption(capt.isEmpty() ? Captions[AType] : capt);
    form->SetCaption(form->Titlu->Caption());
    // The sign of HelpCtx only controls the check box, and 1 stands for no help topic: -1 hides
    // the box and sets context 0, -250 hides it and sets 250.
    const int help = std::abs(HelpCtx);
    form->SetHelpContext(help == 1 ? 0 : help);

    // Under these conditions a message with at most one button opens no window; it is left to the
    // message holder and the result stays 0.
    const bool quiet = counted <= 1 && MsgHolderActive && MsgHolder && MsgHolderQuiet && Qlv_Testare;
    bool armed = false;
    if (!quiet) {
        if (!Qlv_Testare && MessagesTimerEnabled && (counted == 1 || SkipAllMessages)) {
            // In milliseconds: AutoResponse 5 gives 500, 100 gives 10000 and 0 gives 30000. Tag
            // and WDlg are set before the timer starts because the callback reads both.
            const int tick = (AutoResponse == 0 ? 300 : AutoResponse) * 100;
            form->SetTag(1);
            WDlg = form;
            SetTimer(form->Handle(), 4, UINT(tick), &HideDlgMessage);
            armed = true;
        }
        try {
            result = form->ShowModal();
        } catch (...) {
            // The timer needs the form's handle, so it is stopped before the form is deleted, and
            // WDlg is cleared so that the callback cannot reach a deleted form.
            if (armed)
                KillTimer(form->Handle(), 4);
            WDlg = nullptr;
            delete form;
            if (Screen)
                Screen->SetCursor(savedCursor);
            throw;
        }
        // Whatever answer was given is remembered, Cancel included, and it is returned without
        // asking the next time.
        if (form->CheckNuMaiAfisa->Checked() && MessageDone && MessageDone->IndexOf(key) < 0)
            MessageDone->AddObject(key, reinterpret_cast<TObject*>(intptr_t(result)));
    }
    if (armed)
        KillTimer(form->Handle(), 4);
    delete form;
    WDlg = nullptr;
    if (Screen)
        Screen->SetCursor(savedCursor);
    // Reached after a quiet error too, but not by the early returns above, so an error answered
    // there leaves the wizard running.
    if (AType == mtError)
        if (auto* tf = dynamic_cast<TQlvTitleForm*>(activeAtStart))
            tf->KillWizard();
    return uint16_t(result);
}

// Shows a message that closes after half a second. The timer applies to messages with one button,
// or to others too when SkipAllMessages is set. The previous wait is put back on an exception as
// well, so later messages keep their own time.
uint16_t MultiLangMsgDlg_BLINK(const String& Msg, const String& Capt, TMsgDlgType AType, TAlignment Alignment,
                               TMsgDlgButtons AButtons, TMsgDlgBtn DefButton, int HelpCtx)
{
    const int saved = AutoResponse;
    AutoResponse = 5;
    MessagesTimerEnabled = true;
    uint16_t r = 0;
    try {
        r = MultiLangMsgDlg(Msg, Capt, AType, Alignment, AButtons, DefButton, HelpCtx);
    } catch (...) {
        AutoResponse = saved;
        throw;
    }
    AutoResponse = saved;
    return r;
}

// ---------------------------------------------------------------------------------------------------------
// Input dialogs

namespace {
// Key filters of the number and date edits.
void IntegerKey(char16_t& Key, bool minus)
{
    // Comma and point both become the separator of the current settings, so either key of the
    // keyboard works. A key set to 0 is dropped by the edit; 8 is Backspace.
    const char16_t dec = FormatSettings().DecimalSeparator.unicode();
    if (Key == u',' || Key == u'.')
        Key = dec;
    if (Key == 8 || (Key >= u'0' && Key <= u'9') || Key == dec || (minus && Key == u'-'))
        return;
    Key = 0;
}

void DateKey(char16_t& Key)
{
    if (Key == u'.' || (Key >= u'0' && Key <= u'9'))
        return;
    Key = 0;
}

// Whole numbers show no separator, others up to 7 decimals, the precision to which QlvRound7
// brings the input: 2 gives "2" and 2.5 gives "2.5".
String FormatDouble(double v) { return FormatFloat(Frac(v) == 0 ? "0" : "0.#######", v); }

struct InputPanel
{
    TPanel* Panel = nullptr;
    TLabel* Label = nullptr;
    TWinControl* Edit = nullptr;
};

// The panel has no owner yet; GetMsgDlg hands it to the dialog, and the edit goes with its parent
// panel. With margins of 20, a label 100 wide and an edit 120 wide, the panel is 100 + 120 + 40 +
// 5 = 265 wide. editDy lifts the edit so that its text lines up with the prompt.
InputPanel MakeInputPanel(const String& Prompt, TWinControl* edit, int editWidth, int editDy)
{
    const int m = MsgSpace;
    InputPanel ip;
    ip.Panel = new TPanel(nullptr);
    ip.Panel->SetBevelOuter(bvNone);
    ip.Panel->SetBorderStyle(bsNone);
    ip.Panel->SetColor(TColor(0xE0F0F0));
    ip.Panel->Font()->SetStyle({fsBold});
    ip.Panel->SetCaption(String());
    ip.Label = new TLabel(ip.Panel);
    ip.Label->SetParent(ip.Panel);
    ip.Label->SetCaption(Prompt);
    ip.Label->SetAutoSize(true);
    ip.Label->SetLeft(m);
    ip.Label->SetTop(m);
    ip.Edit = edit;
    static_cast<TControl*>(edit)->SetParent(ip.Panel);
    edit->SetBounds(ip.Label->Left() + ip.Label->Width() + 5, ip.Label->Top() - editDy, editWidth, edit->Height());
    ip.Label->SetFocusControl(edit);
    ip.Panel->SetBounds(m, 0, ip.Label->Width() + editWidth + 2 * m + 5, 2 * m + ip.Label->Height());
    return ip;
}

// Shows the dialog built around the panel until the check accepts the text or the user cancels.
bool RunInputDialog(const String& Capt, InputPanel ip, const std::function<bool()>& accept)
{
    TQlvMessageForm* dlg = GetMsgDlg(Capt, ip.Panel, 0);
    dlg->SetActiveControl(ip.Edit);
    bool ok = false;
    try {
        // A rejected text shows the same form again, so the user corrects what was typed. The
        // check reads the edit, which is freed with the dialog, so it must run before the delete.
        for (;;) {
            if (dlg->ShowModal() != mrOk)
                break;
            if (accept()) {
                ok = true;
                break;
            }
        }
    } catch (...) {
        delete dlg;
        throw;
    }
    delete dlg;
    if (Application)
        Application->ProcessMessages();
    return ok;
}
} // namespace

// Builds a dialog around DataPanel, takes over the panel and returns the dialog for the caller to
// show and delete. The panel must already have its final size, because the whole layout is
// computed from it.
TQlvMessageForm* GetMsgDlg(const String& Capt, TPanel* DataPanel, int HelpCtx)
{
    const int m = MsgSpace;
    auto* dlg = NewForm<TQlvMessageForm>(Application);
    dlg->SetName("MsgDialog");
    dlg->SkipAutoClose = true;
    dlg->Font()->SetStyle({fsBold});
    dlg->Constraints()->SetMinWidth(600);
    dlg->SetColor(clBlack);
    dlg->SetBorderStyle(bsSingle);
    dlg->SetBorderIcons({biSystemMenu});
    dlg->Font()->SetName("Tahoma");
    dlg->Font()->SetHeight(-11);
    if (TQlvTitleBar* bar = dlg->TitleBar()) {
        bar->SetTag(2);
        bar->IconStyle = 4;
        TCustomForm* active = Screen ? Screen->ActiveForm() : nullptr;
        if (active && active->Tag() == 1234) {
            bar->SetStartColor(clWhite);
            bar->SetEndColor(clWhite);
            bar->SetTitleColor(clBlack);
        }
    }
    auto* bottom = new TPanel(dlg);
    bottom->SetName("BottPanel");
    bottom->SetParent(dlg);
    bottom->SetAlign(alClient);
    bottom->SetCaption(String());
    bottom->SetBevelOuter(bvNone);
    bottom->SetColor(TColor(0xE0F0F0));
    dlg->BottPanel = bottom;
    auto* msg = new TPanel(dlg);
    msg->SetName("Panel");
    msg->SetParent(bottom);
    msg->SetBevelOuter(bvNone);
    msg->SetBevelInner(bvNone);
    msg->SetBevelWidth(1);
    msg->SetColor(TColor(0xCFCFCF));
    msg->SetCaption(String());
    dlg->MsgPanel = msg;
    auto* btnPanel = new TPanel(dlg);
    btnPanel->SetName("BtnPanel");
    btnPanel->SetParent(bottom);
    btnPanel->SetBevelOuter(bvNone);
    btnPanel->SetColor(TColor(0xE0F0F0));
    btnPanel->SetCaption(String());
    dlg->BtnPanel = btnPanel;
    for (TPanel* p : {msg, btnPanel})
        p->OnMouseDown = [dlg](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { dlg->DoMouse(s, b, sh, x, y); };

    const int nButtons = 2;
    auto makeBtn = [&](const char* caption, TModalResult mr, TQlvButtonKind kind, int index) {
        auto* b = new TQlvNiceButton(dlg, kind);
        String name = caption;
        // Component names must be valid identifiers, so the accelerator mark and spaces are taken
        // out; "OK" gives "BtnOK".
        name.remove('&');
        name.remove(' ');
        b->SetName("Btn" + name);
        b->SetParent(btnPanel);
        b->SetCaption(caption);
        b->SetModalResult(mr);
        b->SetBounds(m + index * 120, m / 2, 110, 35);
        return b;
    };
    TQlvNiceButton* ok = makeBtn("OK", mrOk, TQlvButtonKind(BtnKinds[mbOK]), 0);
    TQlvNiceButton* cancel = makeBtn("Renunt", mrCancel, TQlvButtonKind(BtnKinds[mbCancel]), 1);
    ok->SetDefault(true);
    cancel->SetCancel(true);
    dlg->SetActiveControl(ok);

    // With m at 20 and a data panel of 265 by 53, dataW is 305 and dataH 93; two buttons need a
    // strip of 280 by 70. msgW is then the largest of 250, 305 and 280, so 305, and the client
    // area is asked for at 345 by 203 plus the title. The minimum width of 600 still applies.
    const int dataW = DataPanel->Width() + 2 * m, dataH = DataPanel->Height() + 2 * m;
    const int stripW = 120 * nButtons + 2 * m, stripH = 2 * m + 30;
    const int msgW = std::max({MsgDim, dataW, stripW}), msgH = std::max(2 * m, dataH);
    const int titleH = dlg->TitleBar() ? dlg->TitleBar()->Height() : 0;
    dlg->SetClientSize(msgW + 2 * m, msgH + stripH + 2 * m + titleH);
    dlg->SetCaption(Capt);
    msg->SetBounds(0, 0, dlg->ClientWidth(), msgH + m);
    int stripTop = msg->Top() + msg->Height() + 2 * m;
    const int space = bottom->ClientHeight() - (msg->Height());
    // Centres the button strip in the space below the message panel, and does not let it rise over
    // that panel when space is short.
    stripTop = msg->Height() + std::max(0, (space - stripH) / 2);
    btnPanel->SetBounds((bottom->ClientWidth() - stripW) / 2, stripTop, stripW, stripH);
    static_cast<TControl*>(DataPanel)->SetParent(msg);
    DataPanel->SetColor(TColor(0xF0F0F0));
    DataPanel->SetBounds((msg->ClientWidth() - DataPanel->Width()) / 2, std::max(0, stripTop / 2 - DataPanel->Height() / 2),
                         DataPanel->Width(), DataPanel->Height());
    // The panel was made without an owner; from here on the dialog frees it.
    dlg->InsertComponent(DataPanel);
    if (Screen)
        dlg->SetBounds((Screen->Width() - dlg->Width()) / 2, (Screen->Height() - dlg->Height()) / 2, dlg->Width(),
                       dlg->Height());
    const int help = std::abs(HelpCtx);
    dlg->SetHelpContext(help == 1 ? 0 : help);
    return dlg;
}

// Asks until the number lies between Min and Max, both included, or the user cancels. Val takes a
// parsed number before the range is checked, so it can have changed even when the result is false.
bool InputInteger(const String& Capt, const String& Prompt, int64_t& Val, int64_t Min, int64_t Max)
{
    auto* edit = new TEdit(nullptr);
    edit->SetName("MsgEdit");
    edit->SetText(IntToStr(Val));
    edit->OnKeyPress = [](TObject*, char16_t& k) { IntegerKey(k, false); };
    InputPanel ip = MakeInputPanel(Prompt, edit, 120, 3);
    return RunInputDialog(Capt, ip, [&]() {
        int64_t v = 0;
        if (TryStrToInt64(edit->Text(), v)) {
            Val = v;
            if (v >= Min && v <= Max)
                return true;
        }
        MultiLangMsgDlg(CtrlText("mlValoareEronata", "Valoare eronata  !"), String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    });
}

bool InputIntegerValue(const String& Capt, const String& Prompt, int32_t& Val, int32_t Min, int32_t Max)
{
    int64_t v = Val;
    const bool r = InputInteger(Capt, Prompt, v, Min, Max);
    // An accepted number lies within the 32-bit limits passed in, so it is narrowed without loss.
    Val = int32_t(v);
    return r;
}

bool InputInt64Value(const String& Capt, const String& Prompt, int64_t& Val, int64_t Min, int64_t Max)
{
    return InputInteger(Capt, Prompt, Val, Min, Max);
}

bool InputFloatValue(const String& Capt, const String& Prompt, double& Val, double Min, double Max)
{
    auto* edit = new TEdit(nullptr);
    edit->SetName("MsgEdit");
    edit->SetText(FormatDouble(Val));
    edit->OnKeyPress = [](TObject*, char16_t& k) { IntegerKey(k, true); };
    InputPanel ip = MakeInputPanel(Prompt, edit, 120, 3);
    return RunInputDialog(Capt, ip, [&]() {
        double v = 0;
        if (TryStrToFloat(edit->Text(), v)) {
            v = QlvRound7(v);
            Val = v;
            // The limits are rounded like the input, so a limit of 0.30000000000000004 still
            // accepts a typed 0.3.
            if (v >= QlvRound7(Min) && v <= QlvRound7(Max))
                return true;
        }
        // The "##" in the text becomes a line break in MsgPrepareText, so the allowed range stands
        // on its own line.
        MultiLangMsgDlg(Format(CtrlText("mlValoareEronataValoriPosibileSS", "Valoare eronata !## (Valori posibile: %s .. %s)"), {FormatDouble(Min), FormatDouble(Max)}),
                        String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    });
}

bool InputDateValue(const String& Capt, const String& Prompt, double& Val, double Min, double Max, const String& CustomMsg)
{
    auto* edit = new TMaskEdit(nullptr);
    edit->SetName("MsgEdit");
    edit->SetEditMask("99.99.9999");
    // A value of 0 or less counts as no date and leaves the edit empty.
    if (Val > 0)
        edit->SetText(FormatDateTime("DD.MM.YYYY", TDateTime(Val)));
    edit->OnKeyPress = [](TObject*, char16_t& k) { DateKey(k); };
    InputPanel ip = MakeInputPanel(Prompt, edit, 120, 3);
    return RunInputDialog(Capt, ip, [&]() {
        TDateTime d;
        if (TryStrToDate(edit->Text(), d)) {
            Val = d;
            // Both limits are included; a text that is not a date and a date out of range lead to
            // the same message.
            if (double(d) >= Min && double(d) <= Max)
                return true;
        }
        MultiLangMsgDlg(CustomMsg.isEmpty() ? CtrlText("mlValoareEronata", "Valoare eronata  !") : CustomMsg, String(), mtError, taCenter,
                        {mbOK}, mbOK, 0);
        return false;
    });
}

// Any text is accepted, an empty one too, up to 255 characters. Val changes only after OK. With
// Encrypted, Val holds Base64 of the UTF-8 text: it is decoded for the edit and encoded again
// afterwards, so "abc" is kept as "YWJj".
bool InputStringValue(const String& Capt, const String& Prompt, String& Val, bool Hidden, bool Encrypted)
{
    auto* edit = new TEdit(nullptr);
    edit->SetName("MsgEdit");
    edit->SetMaxLength(255);
    edit->SetHeight(18);
    if (Hidden)
        edit->SetPasswordChar(u'*');
    edit->SetText(Encrypted ? String::fromUtf8(QByteArray::fromBase64(Val.toLatin1())) : Val);
    InputPanel ip = MakeInputPanel(Prompt, edit, 200, 1);
    TQlvMessageForm* probe = nullptr;
    (void)probe;
    const bool ok = RunInputDialog(Capt, ip, [&]() {
        Val = Encrypted ? String::fromLatin1(edit->Text().toUtf8().toBase64()) : edit->Text();
        return true;
    });
    return ok;
}

// Prompt holds the choices separated by "#": "A#B#C" gives three buttons numbered 0 to 2. Def is
// selected at first and is also the value set on Cancel, whatever Val held before.
bool InputRadioValue(const String& Capt, const String& Prompt, int& Val, int Def)
{
    const int m = MsgSpace;
    auto* panel = new TPanel(nullptr);
    panel->SetBevelOuter(bvNone);
    panel->SetCaption(String());
    const QStringList choices = Prompt.split('#');
    // A helper label with the radio buttons' font; it takes each choice in turn to find the widest
    // and the tallest, then is hidden.
    auto* measure = new TLabel(panel);
    measure->SetParent(panel);
    measure->Font()->SetName("Tahoma");
    measure->Font()->SetHeight(-15);
    measure->SetAutoSize(true);
    int widest = 0, lineH = 0;
    for (const QString& c : choices) {
        measure->SetCaption(c);
        widest = std::max(widest, measure->Width());
        lineH = std::max(lineH, measure->Height());
    }
    measure->Hide();
    auto* group = new TPanel(panel);
    group->SetName("Choose");
    group->SetParent(panel);
    group->SetBevelOuter(bvNone);
    group->SetCaption(String());
    // With choices up to 80 wide the group is 80 + 40 + 5 + 20 = 145 wide, which leaves room for
    // the round mark; each line is at least 20 high.
    group->SetBounds(m, m, widest + 2 * m + 5 + 20, int(choices.size()) * std::max(lineH, 20));
    std::vector<TRadioButton*> radios;
    for (int i = 0; i < int(choices.size()); ++i) {
        auto* r = new TRadioButton(group);
        r->SetName("Choose" + IntToStr(i));
        r->SetParent(group);
        r->SetCaption(choices[i]);
        r->Font()->SetName("Tahoma");
        r->Font()->SetHeight(-15);
        r->SetBounds(0, i * std::max(lineH, 20), group->Width(), std::max(lineH, 20));
        r->SetChecked(i == Def);
        radios.push_back(r);
    }
    panel->SetBounds(m, 0, group->Width() + 2 * m + 5, group->Height() + 2 * m);
    TQlvMessageForm* dlg = GetMsgDlg(Capt, panel, 0);
    bool ok = false;
    try {
        ok = dlg->ShowModal() == mrOk;
    } catch (...) {
        delete dlg;
        throw;
    }
    // Read before the dialog is deleted, as the radio buttons go with it. If none is checked,
    // because Def is out of range, Def itself is returned.
    int chosen = Def;
    for (int i = 0; i < int(radios.size()); ++i)
        if (radios[std::size_t(i)]->Checked())
            chosen = i;
    delete dlg;
    Val = ok ? chosen : Def;
    return ok;
}

// ---------------------------------------------------------------------------------------------------------
// Time message

TQlvTimeMessageForm* W = nullptr;

TQlvTimeMessageForm::TQlvTimeMessageForm(TComponent* AOwner, TButton* ABtn, TQlvFacesKindType AFace)
    : TForm(AOwner), btn(ABtn), Face(AFace)
{
    SetBorderStyle(bsNone);
    SetKeyPreview(true);
    SetTransparentColorValue(clBlack);
    SetAlphaBlend(true);
    SetAlphaBlendValue(180);
}

// A click or Return ends the notice at the next tick and asks for btn to be pressed, unless
// Quelvar_SkipForceEdit is set. Without a button, neither has an effect on it.
void TQlvTimeMessageForm::WndProc(TMessage& Message)
{
    if ((Message.Msg == WM_LBUTTONDOWN || (Message.Msg == WM_KEYDOWN && Message.WParam == VK_RETURN)) && btn) {
        DoEditClick = !Quelvar_SkipForceEdit;
        contor = 0;
    }
    TForm::WndProc(Message);
}

void TQlvTimeMessageForm::Paint()
{
    TCanvas* c = Canvas();
    TColor fill = TColor(0xCFCFCF);
    // the design theme's face picture
    TBitmap* bmp = GetImageSource()->FacesGetImage(Face);
    if (bmp && !bmp->Empty())
        fill = bmp->Canvas()->Pixels(1, 1);
    c->Brush()->SetColor(fill);
    c->Pen()->SetColor(clBlack);
    c->Ellipse(0, 0, Width(), Height());
    if (bmp && !bmp->Empty())
        c->Draw((Width() - bmp->Width()) / 2, (Height() - bmp->Height()) / 2, bmp);
}

void ShowTimeMessage(int Time, TButton* EditBtn, int Left, int Top, int aWidth, int aHeight, TQlvFacesKindType aFace)
{
    if (W)
        return;
    W = NewForm<TQlvTimeMessageForm>(Application, EditBtn, aFace);
    // Three ticks bring the counter to 0 and the fourth hides the form, so a Time of 1, with ticks
    // of 200 ms, shows it for about 800 ms. A Time of 0 or less counts as 1.
    W->contor = 3;
    W->DoEditClick = false;
    const int h = std::max(aHeight, aFace == faceStopMark ? 70 : 30);
    const int w = std::max(aWidth, 140);
    W->SetBounds(Left, Top, w, h);
    SetTimer(W->Handle(), 6, UINT(std::max(1, Time) * 200), &HideTimeMessage);
    W->Show();
}

void HideTimeMessage(HWND, UINT, UINT_PTR, DWORD)
{
    if (!W)
        return;
    if (W->contor > 0) {
        --W->contor;
        return;
    }
    TQlvTimeMessageForm* f = W;
    // Stopped before messages are processed below, so no further tick comes in while the form is
    // being taken down.
    KillTimer(f->Handle(), 6);
    f->Hide();
    if (Application)
        Application->ProcessMessages();
    // Both values are copied because the form is deleted before the button is pressed. W is
    // cleared first as well, so the button's handler can show a new time message.
    const bool press = f->DoEditClick;
    TButton* b = f->btn;
    W = nullptr;
    delete f;
    if (press && b && b->Enabled())
        b->Click();
}
