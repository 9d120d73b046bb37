/*
 * Serves as on-screen keyboard, numeric pad, date picker and search strip with one form class, the
 * form's Tag and style flags deciding which panels appear. Execute picks a cached form, resets its
 * state and shows it modally, making a temporary editor when the caller has no control. DoShow
 * chooses the output control, sizes and places the window, lays out the keys and then moves the
 * editor into the typing strip; DoClose gives it back. Keys reach OutPutControl as window
 * messages, so its own typing rules apply, while the date pad writes to the field directly.
 */
#include "framework/utils/QlvAlphaKeys.h"
#include "framework/data/QlvDataEnv.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTitle.h"
#include "framework/text/TexteCtrl32.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/DateCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// These three are created by Execute on first use and then kept. The destructor clears the
// matching pointer.
TFrmAlphaKeys* FrmAlphaKeys = nullptr;
TFrmAlphaKeys* FrmNumPad = nullptr;
TFrmAlphaKeys* FrmSearchPad = nullptr;
// Set while Execute shows a temporary editor and reset to null before that editor is freed, so it
// must not be kept past the call.
TQlvActiveEdit* NumPadActiveEdit = nullptr;

namespace
{
constexpr int K = 3;  // gap between keys
constexpr int M = 10; // margin
// Tags up to 9 go to KeyClick: 0 to 2 send the caption's character, 3 is Enter, 4 space, 5 Esc and
// 9 Backspace. These two lie above that range because such keys have handlers of their own.
constexpr int TagNav = 99, TagOwn = 98;

// The US keyboard's shift pairs of the digits and punctuation keys
const char* const Lower = "1234567890-=[]\\;',./";
// Paired with Lower by position, so both strings must keep the same length and order: "1" at index
// 0 matches "!", and "7" at index 6 matches "&".
const char* const Upper = "!@#$%^&*()_+{}|:\"<>?";

// A dataset in one of these states already accepts field values, so CommitDate must not call Edit
// again.
bool EditingState(TDataSet* d)
{
    return d && (d->State() == dsEdit || d->State() == dsInsert || d->State() == dsSetKey);
}

TRect Bounds(TControl* c) { return Rect(c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()); }

int ScreenW() { return Screen ? Screen->Width() : 1280; }
int ScreenH() { return Screen ? Screen->Height() : 1024; }
} // namespace

// Centres the pad on a control and keeps it on the screen. With L 900, W 200, a form of 400 and a
// screen of 1024 the centred 800 is cut to 624. The limit at 0 comes last, so a form wider than
// the screen starts at the left edge.
int AlphaKeysCentreOn(int L, int W, int FormWidth, int ScreenWidth)
{
    int left = L + (W - FormWidth) / 2;
    left = std::min(left, ScreenWidth - FormWidth);
    return std::max(0, left);
}

TQlvGlassButton* TFrmAlphaKeys::Key(TWinControl* Parent, const String& Caption, int Tag)
{
    auto* b = new TQlvGlassButton(this);
    b->SetParent(Parent);
    b->SetCaption(Caption);
    b->SetTag(Tag);
    // Tab must not land on a key, since typing belongs to the edited control.
    b->SetTabStop(false);
    b->VoodooButton = true;
    b->ForcedColor = TColor(0x6E6E6E);
    b->Font()->SetColor(clWhite);
    b->Font()->SetStyle({fsBold});
    if (Tag <= 9)
        b->OnClick = [this](TObject* s) { KeyClick(s); };
    return b;
}

// Builds the panels of all the pads once; DoShow later makes visible those the current use needs.
TFrmAlphaKeys::TFrmAlphaKeys(TComponent* AOwner) : TQlvDBEditForm(AOwner)
{
    // Matches none of the cases in DoShow, so a form keeps the letters pad unless Execute or
    // DoShow gives it another tag.
    SetTag(990);
    SetDoubleBuffered(true);
    SetClientSize(920, 400);
    FixedPosition = true;
    SkipDesign = true;
    // the numeric pad and the search strip are narrower and lower than an edit form's default limits
    Constraints()->SetMinWidth(120);
    Constraints()->SetMinHeight(40);

    PTop = new TPanel(this);
    PTop->SetName("PTop");
    PTop->SetParent(this);
    PTop->SetAlign(alTop);
    PTop->SetHeight(56);
    PTop->SetBevelOuter(bvNone);
    PTop->SetCaption(String());
    PBuffer = new TPanel(this);
    PBuffer->SetName("PBuffer");
    PBuffer->SetParent(PTop);
    PBuffer->SetAlign(alClient);
    PBuffer->SetCaption(String());
    PBuffer->Font()->SetHeight(-25);
    // Stays hidden and serves as a marker: SaveAlignControl takes the left, top and height of the
    // borrowed editor from it.
    JALON = new TEdit(this);
    JALON->SetName("JALON");
    JALON->SetParent(PBuffer);
    JALON->SetBounds(20, 8, 200, 38);
    JALON->SetVisible(false);
    PButt = new TPanel(this);
    PButt->SetName("PButt");
    PButt->SetParent(PTop);
    PButt->SetAlign(alClient);
    PButt->SetCaption(String());
    PButt->SetColor(TColor(0x3C3C3C));

    // tool strip
    auto strip = [&](const char* name, const char* caption, int tag) {
        TQlvGlassButton* b = Key(PButt, caption, tag);
        b->SetName(name);
        b->SetAlign(alLeft);
        b->SetWidth(80);
        return b;
    };
    BFiltru = strip("BFiltru", "  &Filtru", TagOwn);
    BFiltru->OnClick = [this](TObject* s) { Do_BFiltruClick(s); };
    BGrila = strip("BGrila", "  &Grila", TagOwn);
    BGrila->OnClick = [this](TObject* s) { Do_BGrilaClick(s); };
    BSort = strip("BSort", "  &Sort", TagOwn);
    BSort->OnClick = [this](TObject* s) { Do_SortColClick(s); };
    BAdaug = strip("BAdaug", "&Adaug", TagOwn);
    BAdaug->SetHint("Adaugare#<Alt A>");
    BAdaug->OnClick = [this](TObject*) {
        if (CanAdd)
            SetModalResult(6);
    };
    BDetalii = strip("BDetalii", "&Detalii", TagOwn);
    BDetalii->SetHint("Detalii#<Alt D>");
    BDetalii->OnClick = [this](TObject*) {
        if (CanDetails)
            SetModalResult(14);
    };
    const std::pair<const char*, int> arrows[] = {
        {"SLeft", VK_LEFT}, {"SDown", VK_DOWN}, {"SUp", VK_UP}, {"SRight", VK_RIGHT}};
    const char* const arrowCaptions[] = {"<", "v", "^", ">"};
    for (int i = 0; i < 4; ++i) {
        TQlvGlassButton* b = strip(arrows[i].first, arrowCaptions[i], TagNav);
        // The virtual key code travels in HelpContext, where NavClick picks it up.
        b->SetHelpContext(arrows[i].second);
        b->OnClick = [this](TObject* s) { NavClick(s); };
        StripKeys.push_back(b);
    }
    StripKeys.push_back(strip("SEnter", "Enter", 3));
    BStripEsc = strip("SEsc", "Esc", 5);
    BStripEsc->SetAlign(alRight);
    BStripEsc->SetModalResult(mrCancel);
    StripKeys.push_back(BStripEsc);

    // letters pad
    PAlphaPad = new TQlvMovePanel(this);
    PAlphaPad->SetName("PAlphaPad");
    PAlphaPad->SetParent(this);
    PAlphaPad->SetAlign(alClient);
    PAlphaPad->SetCaption(String());
    PAlphaPad->SetColor(TColor(0x3C3C3C));
    pFenta = new TPanel(this);
    pFenta->SetName("pFenta");
    pFenta->SetParent(PAlphaPad);
    pFenta->SetCaption(String());
    pFenta->SetBevelOuter(bvNone);
    pFenta->SetColor(TColor(0x3C3C3C));
    auto nav = [&](TWinControl* p, const char* caption, int vk) {
        TQlvGlassButton* b = Key(p, caption, TagNav);
        b->SetHelpContext(vk);
        b->OnClick = [this](TObject* s) { NavClick(s); };
        return b;
    };
    // Adds one key per character. Letters get tagLetters and other signs get 2; SetUpper switches
    // the captions of both tags 1 and 2.
    auto chars = [&](std::vector<TQlvGlassButton*>& row, const char* keys, int tagLetters) {
        for (const char* c = keys; *c; ++c) {
            const bool letter = *c >= 'a' && *c <= 'z';
            row.push_back(Key(PAlphaPad, String(QChar(*c)), letter ? tagLetters : 2));
        }
    };
    TQlvGlassButton* del = Key(PAlphaPad, "Del", TagNav);
    del->OnClick = [this](TObject* s) { DelClick(s); };
    // LayoutKeys addresses keys by index, so the order of these pushes is fixed. The rows hold 15,
    // 13, 12, 14 and 6 keys; Shift and Caps stay out of them and are fitted into the space on the
    // left.
    Row[0].push_back(del);
    chars(Row[0], "1234567890-=", 1);
    Row[0].push_back(Key(PAlphaPad, "Back", 9));
    BEsc = Key(PAlphaPad, "Esc", 5);
    BEsc->SetModalResult(mrCancel);
    Row[0].push_back(BEsc);
    BShift = Key(PAlphaPad, "Shift", TagOwn);
    BShift->OnClick = [this](TObject* s) { ShiftClick(s); };
    chars(Row[1], "qwertyuiop[]", 1);
    BEnter = Key(PAlphaPad, "Enter", 3);
    Row[1].push_back(BEnter);
    BCaps = Key(PAlphaPad, "Caps", TagOwn);
    BCaps->OnClick = [this](TObject* s) { CapsClick(s); };
    chars(Row[2], "asdfghjkl;'\\", 1);
    chars(Row[3], "/zxcvbnm,.", 1);
    Row[3].push_back(nav(PAlphaPad, "^", VK_UP));
    Row[3].push_back(nav(PAlphaPad, "Ins", VK_INSERT));
    Row[3].push_back(nav(PAlphaPad, "PgUp", VK_PRIOR));
    BHome = nav(PAlphaPad, "Home", VK_HOME);
    Row[3].push_back(BHome);
    BSpace = Key(PAlphaPad, "Space", 4);
    Row[4].push_back(BSpace);
    Row[4].push_back(nav(PAlphaPad, "<", VK_LEFT));
    Row[4].push_back(nav(PAlphaPad, "v", VK_DOWN));
    Row[4].push_back(nav(PAlphaPad, ">", VK_RIGHT));
    Row[4].push_back(nav(PAlphaPad, "PgDn", VK_NEXT));
    Row[4].push_back(nav(PAlphaPad, "End", VK_END));

    // numeric pad
    PNumPad = new TPanel(this);
    PNumPad->SetName("PNumPad");
    PNumPad->SetParent(this);
    PNumPad->SetAlign(alClient);
    PNumPad->SetCaption(String());
    PNumPad->SetColor(TColor(0x3C3C3C));
    const String dec = String(FormatSettings().DecimalSeparator);
    // Listed row by row, four to a row. The last row has three because Enter, the twelfth key, is
    // stretched over the free cell below it.
    const char* const num[] = {"7", "8", "9", "Del", "4", "5", "6", "Esc", "1", "2", "3", "Enter", "0", ".", "-"};
    for (const char* c : num) {
        const String cap = String(c);
        TQlvGlassButton* b = nullptr;
        if (cap == "Del") {
            b = Key(PNumPad, cap, TagNav);
            b->OnClick = [this](TObject* s) { DelClick(s); };
        } else if (cap == "Esc") {
            b = Key(PNumPad, cap, 5);
            b->SetModalResult(mrCancel);
        } else if (cap == "Enter") {
            b = Key(PNumPad, cap, 3);
            b->SetModalResult(mrOk);
            NEnter = b;
        } else if (cap == ".") {
            // KeyClick sends the caption's first character, so showing the locale's separator also
            // makes the key type it.
            b = Key(PNumPad, dec, 0);
            NDecimal = b;
        } else
            b = Key(PNumPad, cap, 0);
        NumKeys.push_back(b);
    }

    // date and time pad
    PDatePick = new TPanel(this);
    PDatePick->SetName("PDatePick");
    PDatePick->SetParent(this);
    PDatePick->SetAlign(alClient);
    PDatePick->SetCaption(String());
    PDatePick->SetColor(TColor(0x3C3C3C));
    auto* pickers = new TPanel(this);
    pickers->SetName("PPickers");
    pickers->SetParent(PDatePick);
    pickers->SetAlign(alTop);
    pickers->SetHeight(34);
    pickers->SetCaption(String());
    XD = new TDateTimePicker(this);
    XD->SetName("XD");
    XD->SetParent(pickers);
    XD->SetBounds(10, 5, 130, 24);
    XT = new TDateTimePicker(this);
    XT->SetName("XT");
    XT->SetParent(pickers);
    XT->SetKind(dtkTime);
    XT->SetBounds(150, 5, 90, 24);
    auto* bottom = new TPanel(this);
    bottom->SetName("PDateButtons");
    bottom->SetParent(PDatePick);
    bottom->SetAlign(alBottom);
    bottom->SetHeight(44);
    bottom->SetCaption(String());
    BOk = Key(bottom, "Enter", 3);
    BOk->SetName("BOk");
    BOk->SetBounds(10, 4, 110, 36);
    BDateEsc = Key(bottom, "Esc", 5);
    BDateEsc->SetName("BDateEsc");
    BDateEsc->SetModalResult(mrCancel);
    BDateEsc->SetBounds(130, 4, 110, 36);
    PTime = new TPanel(this);
    PTime->SetName("PTime");
    PTime->SetParent(PDatePick);
    PTime->SetAlign(alBottom);
    PTime->SetHeight(44);
    PTime->SetCaption(String());
    auto timeKey = [&](const char* name, const char* caption, int left, auto handler) {
        TQlvGlassButton* b = Key(PTime, caption, TagOwn);
        b->SetName(name);
        b->SetBounds(left, 4, 40, 36);
        b->OnClick = handler;
        return b;
    };
    BSO = timeKey("BSO", "-", 10, [this](TObject*) { StepOra(-1); });
    POrax = new TPanel(this);
    POrax->SetName("POrax");
    POrax->SetParent(PTime);
    POrax->SetBounds(52, 4, 50, 36);
    POrax->SetCaption("00");
    POrax->OnClick = [this](TObject*) { AskOraMinut(true); };
    BCO = timeKey("BCO", "+", 104, [this](TObject*) { StepOra(1); });
    BSM = timeKey("BSM", "-", 160, [this](TObject*) { StepMinut(-1); });
    PMinx = new TPanel(this);
    PMinx->SetName("PMinx");
    PMinx->SetParent(PTime);
    PMinx->SetBounds(202, 4, 50, 36);
    PMinx->SetCaption("00");
    PMinx->OnClick = [this](TObject*) { AskOraMinut(false); };
    BCM = timeKey("BCM", "+", 254, [this](TObject*) { StepMinut(1); });
    DatePad = new TMonthCalendar(this);
    DatePad->SetName("DatePad");
    DatePad->SetParent(PDatePick);
    DatePad->SetAlign(alClient);
    // the calendar and the date picker follow each other
    DatePad->OnChange = [this](TObject*) {
        // Each control's change handler sets the other control. The flag stops that second change
        // from coming back, and it is cleared after the catch so that a refused date does not
        // leave the two disconnected.
        if (SkipCalendar)
            return;
        SkipCalendar = true;
        try {
            XD->SetDate(DatePad->Date());
        } catch (...) {
            qlvdata::TraceIgnoredError("AlphaKeys DatePad ");
        }
        SkipCalendar = false;
    };
    XD->OnChange = [this](TObject*) {
        if (SkipCalendar)
            return;
        SkipCalendar = true;
        try {
            // The picker's value may carry a time of day, which the calendar does not need.
            DatePad->SetDate(DateOf(XD->DateTime()));
        } catch (...) {
            qlvdata::TraceIgnoredError("AlphaKeys XD ");
        }
        SkipCalendar = false;
    };
    DatePad->OnDblClick = [this](TObject*) { BOk->PerformClick(); };
    auto enterActs = [this](TObject*, char16_t& k) {
        if (k == 13) {
            // Clearing the character consumes the Enter, so the picker does not handle it as well.
            k = 0;
            BOk->PerformClick();
        }
    };
    XD->OnKeyPress = enterActs;
    XT->OnKeyPress = enterActs;

    // The option is global, so it is remembered here and put back by the destructor.
    KOptiuniShadows = KOptiuni && KOptiuni->Shadows;
    if (KOptiuni)
        KOptiuni->Shadows = false;
    // Runs last so that it reaches the buttons created above.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* b = dynamic_cast<TQlvNiceButton*>(Components(i)))
            b->SkipAutoDisableParent();
}

TFrmAlphaKeys::~TFrmAlphaKeys()
{
    if (KOptiuni)
        KOptiuni->Shadows = KOptiuniShadows;
    // A slot left pointing here would make the next Execute show a freed form; cleared, it makes
    // Execute create a new one.
    for (TFrmAlphaKeys** p : {&FrmAlphaKeys, &FrmNumPad, &FrmSearchPad})
        if (*p == this)
            *p = nullptr;
}

// Gives the caption a key shows after a case switch. Captions longer than one character, such as
// "Back", come back unchanged, as do characters without a partner.
String TFrmAlphaKeys::OtherCase(const String& Caption, bool Up)
{
    // A single "&" in a caption marks an accelerator, so the sign itself is shown doubled. It is
    // reduced here and doubled again on return: "7" becomes "&&" and goes back to "7".
    const String c = Caption == "&&" ? String("&") : Caption;
    if (c.size() != 1)
        return Caption;
    const QChar ch = c[0];
    String r;
    if (Up && ch >= u'a' && ch <= u'z')
        r = QChar(ch.unicode() - 32);
    else if (!Up && ch >= u'A' && ch <= u'Z')
        r = QChar(ch.unicode() + 32);
    else {
        const char* from = Up ? Lower : Upper;
        const char* to = Up ? Upper : Lower;
        const char* p = std::strchr(from, char(ch.unicode()));
        // The search works on one byte, and a character above 127 could be cut to one that matches
        // by accident.
        if (!p || ch.unicode() > 127)
            return Caption;
        r = QChar(to[p - from]);
    }
    return r == "&" ? String("&&") : r;
}

// CapsOn is the case now shown on the keys, whether Caps or Shift brought it about; FCapsByCaps
// tells the two apart.
void TFrmAlphaKeys::SetUpper(bool Up)
{
    if (CapsOn == Up)
        return;
    CapsOn = Up;
    for (auto& row : Row)
        for (TQlvGlassButton* b : row)
            if (b->Tag() == 1 || b->Tag() == 2)
                b->SetCaption(OtherCase(b->Caption(), Up));
    if (!Up)
        FCapsByCaps = false;
    // Red marks upper case held by Caps, while the passing upper case of Shift stays white.
    BCaps->Font()->SetColor(CapsOn && FCapsByCaps ? clRed : clWhite);
}

void TFrmAlphaKeys::CapsClick(TObject*)
{
    // Has to come before SetUpper, which colours the key by this flag.
    FCapsByCaps = !CapsOn;
    SetUpper(!CapsOn);
    BCaps->Font()->SetColor(CapsOn && FCapsByCaps ? clRed : clWhite);
}

// ShiftOn marks the switch as temporary: after the next key KeyClick returns the captions to lower
// case if they are upper and clears it.
void TFrmAlphaKeys::ShiftClick(TObject*)
{
    ShiftOn = !ShiftOn;
    FCapsByCaps = false;
    SetUpper(!CapsOn);
}

// Perform hands the message straight to the control's window procedure, with no need for the focus
// or the message queue. Without a target the character is dropped.
void TFrmAlphaKeys::Send(char16_t Ch)
{
    if (OutPutControl)
        OutPutControl->Perform(WM_CHAR, WPARAM(Ch), 1);
}

// A key-down delivered this way skips the translation that would produce a WM_CHAR, so it suits
// arrows and editing keys, and characters go through Send.
void TFrmAlphaKeys::Apasa(std::uint16_t VirtualKey)
{
    if (OutPutControl)
        OutPutControl->Perform(WM_KEYDOWN, WPARAM(VirtualKey), 1);
}

// Turns a key into a character by its tag, then treats Enter and Esc according to the pad's style.
// Other characters go to the current output control.
void TFrmAlphaKeys::KeyClick(TObject* Sender)
{
    auto* b = dynamic_cast<TQlvGlassButton*>(Sender);
    if (!b)
        return;
    char16_t ch = 0;
    switch (b->Tag()) {
    case 0: case 1: case 2: {
        const String c = b->Caption();
        // Taking the first character alone also turns the doubled "&&" caption into one "&".
        ch = c.isEmpty() ? 0 : char16_t(c[0].unicode() & 0xFF);
        break;
    }
    case 3: ch = 13; break;
    case 4: ch = 32; break;
    case 5: ch = 27; break;
    case 9: ch = 8; break;
    default: return;
    }
    if (SearchStyle) {
        if (ch == 13) {
            // Enter accepts the search when the main control is the target. In the secondary
            // control it is sent on first, then typing returns to the main one and the strip stays
            // open.
            if (OutPutControl == OutPutControlPrim || !OutPutControlSec)
                SetModalResult(mrOk);
            else {
                Send(13);
                SeteazaOutPutControlPrim();
            }
        } else if (ch == 27)
            SetModalResult(mrCancel);
        else
            Send(ch);
    } else if (ch == 13) {
        // The date pad has no text being typed, so its value is written to the field here, before
        // the window closes.
        if (DBStyle && Tag() == 2)
            CommitDate();
        SetModalResult(mrOk);
    } else {
        // Messages sent to the control do not put the dataset into edit mode by themselves, so
        // that is done before the character arrives.
        if (DBStyle && DataSource && DataSource->DataSet() && DataSource->DataSet()->State() != dsEdit &&
            DataSource->DataSet()->State() != dsInsert)
            DataSource->DataSet()->Edit();
        Send(ch);
        // The editor receives Esc first and can react to it before the window closes.
        if (ch == 27)
            SetModalResult(mrCancel);
    }
    // Shift lasts for one key: the captions drop back to lower case once the character has been
    // sent.
    if (ShiftOn) {
        if (CapsOn)
            SetUpper(false);
        ShiftOn = false;
    }
}

void TFrmAlphaKeys::NavClick(TObject* Sender)
{
    if (auto* b = dynamic_cast<TControl*>(Sender))
        Apasa(std::uint16_t(b->HelpContext()));
}

void TFrmAlphaKeys::DelClick(TObject*)
{
    // Delete clears the whole content and not one character, so edits and combo boxes are selected
    // entirely first.
    auto* e = dynamic_cast<TCustomEdit*>(OutPutControl);
    auto* c = dynamic_cast<TCustomComboBox*>(OutPutControl);
    if (e)
        e->SelectAll();
    else if (c)
        c->SelectAll();
    Apasa(VK_DELETE);
    // a plain editor deletes only on a real key: the selection goes through its typing path instead
    if ((e && e->SelLength() > 0) || (c && !c->Text().isEmpty()))
        Send(8);
}

void TFrmAlphaKeys::StepOra(int Delta)
{
    // Stops at the ends, without wrapping from 24 to 0.
    Ora = std::clamp(Ora + Delta, 0, 24);
    POrax->SetCaption(IntToStr(Ora));
}

void TFrmAlphaKeys::StepMinut(int Delta)
{
    // Moves on a quarter-hour grid, rounding down before the step: 37 becomes 45 with +1 and 15
    // with -1. At 0 and 45 a further step in the same direction changes nothing.
    Minut = std::clamp((Minut / 15 + Delta) * 15, 0, 45);
    PMinx->SetCaption(IntToStr(Minut));
}

// Opens the numeric pad as a second modal window over this one and reads the number typed. Execute
// takes it from another slot, so this form's state is untouched.
void TFrmAlphaKeys::AskOraMinut(bool IsOra)
{
    TPanel* p = IsOra ? POrax : PMinx;
    String text = p->Caption();
    const bool wasTouch = TouchScreenMode;
    // Forced on for the nested pad and restored on the normal and the error path, since the mode
    // is global and DoShow reads it.
    TouchScreenMode = true;
    int r = mrCancel;
    try {
        r = Execute(IsOra ? "Ora" : "Minut", false, true, nullptr, nullptr, text, nullptr, String());
    } catch (...) {
        TouchScreenMode = wasTouch;
        throw;
    }
    TouchScreenMode = wasTouch;
    if (r != mrOk)
        return; // cancelled: the value stays as it was
    int v = 0;
    // Text that is no number or lies out of range counts as 0, so "abc" and "-3" both give 0.
    if (!TryStrToInt(Trim(text), v) || v < 0 || v > (IsOra ? 24 : 60))
        v = 0;
    (IsOra ? Ora : Minut) = v;
    p->SetCaption(IntToStr(v));
}

// Limits the date to the working month, but just for editors with MonthYearReadOnly set; for other
// controls the answer is yes at once.
bool TFrmAlphaKeys::DataValida()
{
    auto* e = dynamic_cast<TQlvDBActiveEdit*>(AlignControl);
    if (!e || !e->MonthYearReadOnly)
        return true;
    int y = 0, m = 0, d = 0;
    DecodeDate(DatePad->Date(), y, m, d);
    // Year and month become one number, so a single comparison covers both: March 2024 is 24291
    // and December 2023 is 24288.
    if (y * 12 + m == QLVDB_DEFAULT_YEAR * 12 + QLVDB_DEFAULT_MONTH)
        return true;
    // The Romanian text stands in when there is no translation table or the entry is empty.
    const String t = MLCtrl32 ? MLCtrl32->TextOf("mlNuPotiSetaODataCeNuApartineLuniiDeLucru") : String();
    MultiLangMsgDlg(t.isEmpty() ? String("Nu poti seta o data ce nu apartine lunii de lucru") : t, String(), mtError,
                    taCenter, {mbOK}, mbOK, 0);
    return false;
}

// Writes the picked day, with the time when TimeVisible is set, into the bound field. A missing
// field, a field of another type or a date refused by DataValida leaves the record untouched.
void TFrmAlphaKeys::CommitDate()
{
    TDataSet* d = DataSource ? DataSource->DataSet() : nullptr;
    TField* f = d ? d->FindField(DataField) : nullptr;
    if (!f || (f->DataType() != ftDate && f->DataType() != ftDateTime && f->DataType() != ftTimeStamp))
        return;
    if (!DataValida())
        return;
    if (!EditingState(d))
        d->Edit();
    // A TDateTime keeps the day in its whole part and the time in the fraction, so rounding down
    // leaves midnight of that day.
    const double day = std::floor(double(DatePad->Date()));
    if (!TimeVisible)
        f->SetAsDateTime(day);
    else if (PTime->Visible())
        f->SetAsDateTime(day + (Ora * 60 + Minut) / 1440.0);
    else {
        // The time picker's value also has a day part, so its fraction is joined to the whole part
        // of the date picker.
        const double t = double(XT->DateTime());
        f->SetAsDateTime(std::floor(double(XD->DateTime())) + (t - std::floor(t)));
    }
}

void TFrmAlphaKeys::FillDatePad()
{
    TDataSet* d = DataSource ? DataSource->DataSet() : nullptr;
    TField* f = d ? d->FindField(DataField) : nullptr;
    if (!f)
        return;
    try {
        if (f->IsNull()) {
            const TDateTime today = Date();
            // Today is set when it lies within the calendar's limits, where 0 means that there is
            // no limit on that side.
            if ((DatePad->MinDate() == 0 || today >= DatePad->MinDate()) &&
                (DatePad->MaxDate() == 0 || today <= DatePad->MaxDate()))
                DatePad->SetDate(today);
            if (TimeVisible) {
                XD->SetDate(today);
                XT->SetTime(Now());
            }
        } else {
            const double v = double(f->AsDateTime());
            DatePad->SetDate(std::floor(v));
            XD->SetDate(std::floor(v));
            if (TimeVisible) {
                // Rounding matters because a stored time is rarely exact: 07:20 may come back as
                // 439.999 minutes, which cutting would turn into 07:19. A time such as 23:59:45
                // rounds up to hour 24, minute 0.
                const int minutes = int(std::lround((v - std::floor(v)) * 1440));
                Ora = minutes / 60;
                Minut = minutes % 60;
                POrax->SetCaption(IntToStr(Ora));
                PMinx->SetCaption(IntToStr(Minut));
                XT->SetTime(v);
            }
        }
    } catch (...) {
        // a value outside the limits leaves the pad as it was
    }
}

// A hidden form needs no layout, because DoShow calls LayoutKeys after it has chosen the size.
void TFrmAlphaKeys::Resize()
{
    TQlvDBEditForm::Resize();
    if (Visible())
        LayoutKeys();
}

void TFrmAlphaKeys::LayoutKeys()
{
    // The letters are laid out again just when the panel's size has changed since the last pass;
    // the other panels are cheap and are done whenever visible.
    if (PAlphaPad->Visible() && (PAlphaPad->Width() != LastW || PAlphaPad->Height() != LastH)) {
        const int W = PAlphaPad->ClientWidth(), H = PAlphaPad->ClientHeight();
        // The width left after margins and gaps is shared by the 15 keys of the top row: 920 gives
        // (920 - 45 - 20) / 15 = 57. The lower limit of 1 keeps a tiny window from producing
        // negative sizes.
        const int w = std::max(1, (W - 15 * K - 2 * M) / 15), h = std::max(1, (H - 5 * K - M) / 5);
        // Rows and columns count from 1, and d is the row's left offset. With d 10 and w 57 the
        // second key starts at 10 + 6 + 57 = 73.
        auto place = [&](TControl* b, int d, int r, int c) {
            b->SetBounds(d + c * K + (c - 1) * w, r * K + (r - 1) * h, w, h);
        };
        for (int c = 1; c <= 15; ++c)
            place(Row[0][c - 1], M, 1, c);
        // A row starts a quarter key further right than the one above, like a real keyboard. Its
        // offset is read from a key already placed, so the rows must be laid out from top to
        // bottom.
        const int d2 = Row[0][1]->Left() + w / 4 + K;
        for (int c = 1; c <= 13; ++c)
            place(Row[1][c - 1], d2, 2, c);
        const int d3 = Row[1][0]->Left() + w / 4 + K;
        for (int c = 1; c <= 12; ++c)
            place(Row[2][c - 1], d3, 3, c);
        // One key width is taken off because this row begins with "/", so that "z", its second
        // key, is the one standing a quarter key to the right of "a".
        const int d4 = Row[2][0]->Left() + w / 4 - w;
        for (int c = 1; c <= 14; ++c)
            place(Row[3][c - 1], d4, 4, c);
        const int left0 = Row[0][0]->Left();
        // Shift and Caps fill the space left of their rows, which is known once those rows have
        // been placed.
        BShift->SetBounds(left0, Row[1][0]->Top(), Row[1][0]->Left() - K - left0, h);
        BCaps->SetBounds(left0, Row[2][0]->Top(), Row[2][0]->Left() - K - left0, h);
        const int escRight = BEsc->Left() + BEsc->Width();
        // Enter covers two rows and the gap between them and reaches the right edge of Esc.
        BEnter->SetBounds(BEnter->Left(), BEnter->Top(), escRight - BEnter->Left(), 2 * h + K);
        BHome->SetBounds(BHome->Left(), BHome->Top(), escRight - BHome->Left(), h);
        const int top5 = 5 * K + 4 * h;
        // Space runs from the left edge of "z" to the right edge of ",", found here by their index
        // in the row.
        TControl* z = Row[3][1];
        TControl* comma = Row[3][8];
        BSpace->SetBounds(z->Left(), top5, comma->Left() + comma->Width() - z->Left(), h);
        // The five keys after Space take the columns of the keys above them, which puts "v" under
        // "^", PgDn under PgUp and End under Home.
        TControl* above[] = {Row[3][9], Row[3][10], Row[3][11], Row[3][12], Row[3][13]};
        for (int i = 0; i < 5; ++i)
            Row[4][i + 1]->SetBounds(above[i]->Left(), top5, w, h);
        TControl* bs = Row[2][11]; // "\"
        // A backing panel behind the third row, one gap larger than the keys. It goes to the back
        // so that it does not cover them.
        pFenta->SetBounds(left0, bs->Top() - K, bs->Left() + bs->Width() + K - left0, h + 2 * K);
        pFenta->SendToBack();
        BStripEsc->SetWidth(w);
        LastW = PAlphaPad->Width();
        LastH = PAlphaPad->Height();
    }
    if (PNumPad->Visible()) {
        const int W = PNumPad->ClientWidth(), H = PNumPad->ClientHeight();
        const int w = std::max(1, (W - 4 * K - 2 * M) / 4), h = std::max(1, (H - 4 * K - M) / 4);
        for (int i = 0; i < int(NumKeys.size()); ++i) {
            // The index gives row and column: Enter is number 11, so it falls in row 3, column 4.
            const int r = i / 4 + 1, c = i % 4 + 1;
            NumKeys[i]->SetBounds(M + c * K + (c - 1) * w, r * K + (r - 1) * h, w, h);
        }
        // Enter also takes the fourth cell of the last row, for which the list has no key.
        NEnter->SetHeight(2 * h + K);
    }
    if (PButt->Visible()) {
        // Divided by the six keys in StripKeys: four arrows, Enter and Esc.
        const int w = std::max(1, (PButt->ClientWidth() - 2 * M) / 6);
        for (TQlvGlassButton* b : StripKeys)
            b->SetWidth(w);
    }
    if (PDatePick->Visible()) {
        auto centre = [](TControl* c, TControl* parent) { c->SetLeft((parent->ClientWidth() - c->Width()) / 2); };
        centre(BOk, BOk->Parent());
        BDateEsc->SetLeft(BOk->Left() + BOk->Width() + 10);
        // Moving the centred button left by 60 centres the pair: two buttons of 110 and a gap of
        // 10 make 230, so the first must start 115 left of the middle, and centring alone gives
        // 55.
        BOk->SetLeft(BOk->Left() - 60);
        BDateEsc->SetLeft(BOk->Left() + BOk->Width() + 10);
        XD->SetLeft((XD->Parent()->ClientWidth() - XD->Width() - XT->Width() - 10) / 2);
        XT->SetLeft(XD->Left() + XD->Width() + 10);
        const int strip = BCM->Left() + BCM->Width() - BSO->Left();
        // Measured from the present position of BSO, so a repeated layout at the same width shifts
        // by 0. The six controls span 284, so in a panel of 400 the first pass moves them by 58 -
        // 10 = 48.
        const int shift = (PTime->ClientWidth() - strip) / 2 - BSO->Left();
        for (TControl* c : {static_cast<TControl*>(BSO), static_cast<TControl*>(POrax), static_cast<TControl*>(BCO),
                            static_cast<TControl*>(BSM), static_cast<TControl*>(PMinx), static_cast<TControl*>(BCM)})
            c->SetLeft(c->Left() + shift);
    }
}

// Moves the edited control into the typing strip and remembers how to undo it. The search strip
// and the date pad have no typing strip, so their control stays where it is.
void TFrmAlphaKeys::SaveAlignControl()
{
    FMoved = false;
    TWinControl* t = AlignControl;
    if (!t || SearchStyle || Tag() == 2 || Tag() == 3)
        return;
    OldParent = t->Parent();
    OldSize = Bounds(t);
    OldAnchors = t->Anchors();
    OldFontSize = t->Font()->Size();
    const bool bigFont = dynamic_cast<TCustomComboBox*>(t) || dynamic_cast<TQlvActiveEdit*>(t);
    if (bigFont)
        t->Font()->SetSize(19);
    t->SetParent(PBuffer);
    t->SetBounds(JALON->Left(), JALON->Top(), PBuffer->Width() - 40, JALON->Height());
    t->SetAnchors({akLeft, akTop, akRight, akBottom});
    // The temporary editor was created hidden and appears once it is in the strip.
    if (Clona)
        t->SetVisible(true);
    FMoved = true;
    MsgHolderTrace("PBuffer.Height ", IntToStr(PBuffer->Height()));
    MsgHolderTrace("AlignControl.Height ", IntToStr(t->Height()));
}

void TFrmAlphaKeys::RestoreAlignControl()
{
    // Needs AlignControl still set, which is why Execute clears it after ShowModal has returned.
    // FMoved makes a second call harmless to the saved placement.
    if (!FMoved || !AlignControl)
        return;
    FMoved = false;
    TWinControl* t = AlignControl;
    // The temporary editor goes back to its former parent, where it must not be seen before it is
    // freed.
    if (Clona)
        t->SetVisible(false);
    t->SetParent(OldParent);
    t->SetAnchors(OldAnchors);
    t->SetBounds(OldSize.Left, OldSize.Top, OldSize.Right - OldSize.Left, OldSize.Bottom - OldSize.Top);
    if (dynamic_cast<TCustomComboBox*>(t) || dynamic_cast<TQlvActiveEdit*>(t))
        t->Font()->SetSize(OldFontSize);
}

// Chooses the position by what the pad serves: below a client form, over or above a control, or
// mid-screen. The window must already have its final size.
void TFrmAlphaKeys::Place()
{
    const int sw = ScreenW(), sh = ScreenH();
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    int left = Left(), top = Top();
    TWinControl* target = AlignControl;
    if (ClientForm) {
        top = ClientForm->Top() + ClientForm->Height() + 5;
        if (main && top + Height() > main->Top() + main->Height())
            top = main->Top() + main->Height() - Height();
        // When the pad had to move up over the client form, that form gives way. Client at 300
        // with height 200, pad height 300 and main form bottom at 700: the pad goes to 400 and the
        // client to 200. With a client height of 450 there is no room, so the client starts at 0
        // and is cut to 400.
        if (top < ClientForm->Top() + ClientForm->Height() && top + Height() > ClientForm->Top()) {
            int ct = top - ClientForm->Height();
            if (ct < 0) {
                ClientForm->SetTop(0);
                ClientForm->SetHeight(top);
            } else
                ClientForm->SetTop(ct);
        }
        // A control at 0, 0 is taken as having no position of its own, which sends the pad to the
        // middle of the screen.
        left = AlphaKeysCentreOn(ClientForm->Left(), ClientForm->Width(), Width(), sw);
    } else if (target && target->Left() + target->Top() != 0) {
        const TPoint p = target->ClientToScreen(TPoint{0, 0});
        top = p.Y;
        // If the pad would run off the bottom, it goes above the filter control, or above the
        // target when there is none. If that would pass the top edge it returns to the first
        // choice, and the last check centres it.
        if (top + Height() > sh) {
            TWinControl* ref = FilterControl ? FilterControl : target;
            top = ref->ClientToScreen(TPoint{0, 0}).Y - Height();
            if (top < 0)
                top = p.Y;
        }
        left = AlphaKeysCentreOn(p.X, target->Width(), Width(), sw);
    } else {
        left = (sw - Width()) / 2;
        top = (sh - Height()) / 2;
    }
    if (Centrat)
        left = (sw - Width()) / 2;
    if (top + Height() > sh)
        top = (sh - Height()) / 2;
    SetBounds(left, top, Width(), Height());
}

void TFrmAlphaKeys::DoShow()
{
    TQlvDBEditForm::DoShow();
    // The form is reused and may have served another purpose before, so the panels are hidden
    // first and the needed ones shown again.
    PDatePick->SetVisible(false);
    PBuffer->SetVisible(false);
    PButt->SetVisible(false);
    PAlphaPad->SetVisible(false);
    PNumPad->SetVisible(false);
    PTop->SetVisible(true);
    PTop->SetAlign(alTop);
    // Controls aligned to the top are stacked by their Top value, so this places the strip under
    // the title bar.
    if (TitleBar())
        PTop->SetTop(TitleBar()->Top() + TitleBar()->Height());
    OutPutControlPrim = OutPutControlSec = nullptr;
    if (DBStyle && SearchStyle) {
        OutPutControlPrim = AlignControl;
        OutPutControlSec = FilterControl;
        // In a search on data, CazCuloare decides whether typing begins in the filter control or
        // in the main one.
        OutPutControl = CazCuloare != 0 && FilterControl ? FilterControl : AlignControl;
        PButt->SetVisible(true);
    } else if (DBStyle) {
        OutPutControl = AlignControl;
        if (Tag() == 2)
            FillDatePad();
        else
            PBuffer->SetVisible(true);
        if (!TouchScreenMode)
            DatePad->Font()->Assign(Font());
    } else if (SearchStyle) {
        SetTag(3);
        OutPutControlPrim = AlignControl;
        OutPutControl = AlignControl;
        PButt->SetVisible(true);
    } else {
        OutPutControl = AlignControl;
        PBuffer->SetVisible(true);
    }
    // The strip has its own Esc, so the one on the letters pad is shown just when the strip is
    // not.
    BEsc->SetVisible(!PButt->Visible());
    for (TQlvGlassButton* b : {BFiltru, BGrila, BSort, BAdaug, BDetalii})
        b->SetVisible(DBStyle && SearchStyle);
    BAdaug->SetEnabled(CanAdd);
    BDetalii->SetEnabled(CanDetails);
    switch (Tag()) {
    case 1:
        // The reduction is split between both sides so that the window keeps its centre: from 920
        // to 350 the left edge moves by 285.
        if (Width() > 500) {
            SetLeft(Left() + (Width() - 350) / 2);
            SetWidth(350);
        }
        PNumPad->SetVisible(true);
        SetWidth(int(std::lround(Height() * 0.7)));
        break;
    case 2:
        PTop->SetVisible(false);
        PDatePick->SetVisible(true);
        // In touch mode the time is set with the large step buttons, otherwise in the time picker,
        // so one of the two is available when TimeVisible is set.
        PTime->SetVisible(TouchScreenMode && TimeVisible);
        XT->SetEnabled(!TouchScreenMode && TimeVisible);
        if (Qlv_Testare)
            SetBounds(Left(), Top(), 400, 350);
        break;
    case 3:
        // the strip alone: the form shrinks to the strip's height
        SetHeight(Height() - ClientHeight() + PTop->Top() + PTop->Height());
        PTop->SetAlign(alClient);
        SetWidth(6 * BStripEsc->Height() + 20);
        break;
    default:
        // Keeps the keyboard's proportions: a width of 920 gives a height of 400.
        SetHeight(int(std::lround(Width() / 2.3)));
        PAlphaPad->SetVisible(true);
        break;
    }
    // The order matters: Place reads the control's position on the screen, which SaveAlignControl
    // changes by moving it into the strip, and both need the size chosen above.
    Place();
    LayoutKeys();
    SaveAlignControl();
    if (PBuffer->Visible()) {
        if (auto* e = dynamic_cast<TCustomMaskEdit*>(OutPutControl)) {
            try {
                if (e->CanFocus())
                    e->SetFocus();
                // On the numeric pad the old value is selected, so the first digit replaces it. On
                // the other pads the caret goes to the end and typing continues the text.
                if (Tag() == 1)
                    e->SelectAll();
                else
                    e->SetSelStart(e->Text().size());
            } catch (...) {
                qlvdata::TraceIgnoredError("AlphaKeys Focus ");
            }
        }
    }
}

void TFrmAlphaKeys::Activate()
{
    TQlvDBEditForm::Activate();
    // the target in the typing strip keeps the focus, so a physical Enter reaches it and not a key of the pad
    if (PBuffer->Visible() && OutPutControl && OutPutControl->Parent() == PBuffer) {
        try {
            if (OutPutControl->CanFocus() && !OutPutControl->Focused())
                OutPutControl->SetFocus();
        } catch (...) {
            qlvdata::TraceIgnoredError("AlphaKeys Activate ");
        }
    }
}

void TFrmAlphaKeys::DoClose(TCloseAction& Action)
{
    // The borrowed control goes back to its own parent before the base class carries on with
    // closing.
    RestoreAlignControl();
    TQlvDBEditForm::DoClose(Action);
}

// Shows a pad for a control, or for a text alone, and returns the modal result. With a control
// given, the typing goes into it directly and aDataText is not changed; without one, aDataText
// receives the text on mrOk.
int TFrmAlphaKeys::Execute(const String& Titlu, bool Parola, bool Numeric, TWinControl* aAlignControl,
                           TWinControl* aFilterControl, String& aDataText, TQlvForm* aForm, const String& aMask)
{
    const bool wasTouch = TouchScreenMode;
    NumPadActiveEdit = nullptr;
    // The marker inside the text asks for the search strip; it is a signal and is not shown in the
    // temporary editor.
    const bool search = aDataText.contains("%SEARCH%");
    // Separate slots let the numeric pad open over another pad without disturbing its state.
    TFrmAlphaKeys** slot = search ? &FrmSearchPad : Numeric ? &FrmNumPad : &FrmAlphaKeys;
    if (!*slot) {
        *slot = NewForm<TFrmAlphaKeys>(Application);
        (*slot)->SaveName = search ? "FrmSearchPad" : Numeric ? "FrmNumPad" : "FrmAlphaKeys";
        (*slot)->SetName((*slot)->SaveName);
        if (Numeric && !search)
            (*slot)->SetTag(1);
    }
    TFrmAlphaKeys* pad = *slot;
    TQlvActiveEdit* temp = nullptr;
    if (!aAlignControl) {
        temp = new TQlvActiveEdit(nullptr);
        temp->isAlphaKeyEditor = true;
        // Remains hidden until SaveAlignControl has moved it into the typing strip.
        temp->SetVisible(false);
        if (Application && Application->MainForm())
            temp->SetParent(Application->MainForm());
        if (aFilterControl) {
            const TPoint p = aFilterControl->ClientToScreen(TPoint{0, 0});
            temp->SetBounds(p.X, p.Y, temp->Width(), temp->Height());
        } else
            temp->SetBounds(0, 0, temp->Width(), temp->Height());
        temp->SetColor(AlphaKeysHighlight);
        temp->Font()->SetColor(clBlack);
        temp->SetEditMask(aMask);
        temp->SetText(search ? String() : aDataText);
        if (Parola)
            temp->SetPasswordChar(u'*');
        // An Enter on the real keyboard presses the pad's own Enter key, so both ways of accepting
        // follow the same path.
        temp->OnKeyPress = [pad](TObject*, char16_t& k) {
            if (k == 13) {
                k = 0;
                (pad->Tag() == 1 ? pad->NEnter : pad->BEnter)->PerformClick();
            }
        };
        NumPadActiveEdit = temp;
    }
    // A temporary editor at 0, 0 has no control to stand near, so Place centres the pad
    // horizontally.
    pad->Centrat = temp && temp->Left() == 0 && temp->Top() == 0;
    pad->Clona = temp != nullptr;
    pad->SearchStyle = search;
    pad->SetCaption(Titlu);
    // The pad is kept between calls, so each of these settings is assigned anew, or the previous
    // caller's data link would still act on the keys.
    pad->DBStyle = false;
    pad->AlignControl = temp ? temp : aAlignControl;
    pad->FilterControl = aFilterControl;
    pad->OutPutControl = pad->AlignControl;
    pad->DataSource = nullptr;
    pad->DataField = String();
    pad->CazCuloare = 0;
    pad->CanAdd = pad->CanDetails = false;
    pad->ClientForm = aForm;
    pad->SkipDesign = true;
    int r = mrCancel;
    try {
        r = pad->ShowModal();
    } catch (...) {
        // The pad outlives this call, so its pointers are cleared before the temporary editor is
        // deleted.
        pad->AlignControl = pad->FilterControl = pad->OutPutControl = nullptr;
        NumPadActiveEdit = nullptr;
        delete temp;
        TouchScreenMode = wasTouch;
        throw;
    }
    // Read before the editor is freed; after a cancel the caller's text stays as it was.
    if (r == mrOk && temp)
        aDataText = temp->Text();
    // Kept aside because the owner of the caller's control is still needed after the pad's
    // pointers are cleared.
    TWinControl* target = pad->AlignControl;
    pad->AlignControl = pad->FilterControl = pad->OutPutControl = nullptr;
    NumPadActiveEdit = nullptr;
    delete temp;
    TouchScreenMode = wasTouch;
    if (!temp && target)
        if (auto* owner = dynamic_cast<TQlvForm*>(target->Owner()))
            owner->SetBackgroundMoveEnabled(false);
    return r;
}
