/*
 * Builds the window of the message box and lays it out when it is shown. The constructor creates
 * the panels, the pictures in two sizes and the four buttons, with pictures and buttons hidden.
 * The caller then fills CurrentMess, Tip, InfoSize, MinBaza and UserName and makes the wanted
 * buttons visible; the show handler reads these fields, so they must be set before ShowModal. It
 * fits the window to the text and brings out the two pictures that match Tip. While the window is
 * open, mouse clicks copy the text and can also answer the message.
 */
#include "framework/utils/QlvMessage.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvPanels.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "framework/text/TexteCtrl32.h"

namespace {
// A message of the controls' text module (translatable); the stored text while the module is absent.
String CtrlText(const char* name, const char* fallback)
{
    // An empty text from the module gives the fallback too, so an unfilled entry does not leave a
    // blank label.
    const String t = MLCtrl32 ? MLCtrl32->TextOf(name) : String();
    return t.isEmpty() ? String(fallback) : t;
}
} // namespace

namespace {
TPanel* MakePanel(TMessageForm* f, TWinControl* parent, const char* name, TColor color)
{
    auto* p = new TPanel(f);
    p->SetName(name);
    p->SetParent(parent);
    p->SetBevelOuter(bvNone);
    // Naming a VCL panel can put the name into its caption, so the caption is cleared after the
    // name is set.
    p->SetCaption(String());
    p->SetColor(color);
    p->SetParentBackground(false);
    return p;
}

// The picture of a message type: a filled disc with its sign.
TImage* MakePicture(TMessageForm* f, TWinControl* parent, const char* name, TColor color, const char* sign, int size)
{
    auto* img = new TImage(f);
    img->SetName(name);
    img->SetParent(parent);
    img->SetBounds(0, 0, size, size);
    img->SetVisible(false);
    TCanvas* c = img->Canvas();
    // The same colour as PBaza and ColtDS, which hold the pictures, so the square around the disc
    // blends into them.
    c->Brush()->SetColor(TColor(4800057));
    c->FillRect(Rect(0, 0, size, size));
    c->Brush()->SetColor(color);
    c->Pen()->SetColor(color);
    // The disc keeps 4 pixels free on each side: size 64 gives a disc from 4 to 60 and a sign 32
    // high, size 48 a disc from 4 to 44 and a sign 24 high.
    c->Ellipse(4, 4, size - 4, size - 4);
    c->Font()->SetColor(clWhite);
    c->Font()->SetStyle({fsBold});
    c->Font()->SetHeight(-(size / 2));
    // Without a clear brush the text would paint a filled box over the disc.
    c->Brush()->SetStyle(bsClear);
    TRect r = Rect(0, 0, size, size);
    c->DrawText(sign, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return img;
}

// The button goes into PButt, so that panel must exist before the first call. It stays hidden
// until the caller asks for it, and its modal result is what ShowModal returns when it is pressed.
TQlvNiceButton* MakeButton(TMessageForm* f, const char* name, const char* caption, TModalResult mr, TQlvButtonKind kind)
{
    auto* b = new TQlvNiceButton(f, kind);
    b->SetName(name);
    b->SetParent(f->PButt);
    b->SetCaption(caption);
    b->SetModalResult(mr);
    b->SetVisible(false);
    b->SetWidth(95);
    b->SetAlign(alRight);
    return b;
}
} // namespace

TMessageForm::TMessageForm(TComponent* AOwner) : TQlvTitleForm(AOwner)
{
    SetName("MessageForm");
    SetBorderStyle(bsNone);
    SetBorderWidth(1);
    SetDoubleBuffered(true);
    SetKeyPreview(true);
    SetPosition(poMainFormCenter);
    SetVisibleTitleBar(false);
    SetVisibleLabelInfo(false);
    Font()->SetName("Tahoma");
    Font()->SetHeight(-11);

    Ptitlu = new TQlvMovePanel(this);
    Ptitlu->SetName("Ptitlu");
    Ptitlu->SetParent(this);
    Ptitlu->SetAlign(alTop);
    Ptitlu->SetHeight(30);
    Ptitlu->SetBevelOuter(bvNone);
    Ptitlu->SetCaption(String());
    Ptitlu->SetColor(TColor(4273970));
    Ptitlu->SetParentBackground(false);
    // An 8 pixel spacer; the user name and the title are created after it, in the order they stand
    // from the left.
    Panel3 = MakePanel(this, Ptitlu, "Panel3", TColor(4273970));
    Panel3->SetAlign(alLeft);
    Panel3->SetWidth(8);
    User = new TLabel(this);
    User->SetName("User");
    User->SetParent(Ptitlu);
    User->SetAlign(alLeft);
    User->SetTransparent(true);
    User->SetLayout(tlCenter);
    User->Font()->SetColor(clWhite);
    Titlu = new TLabel(this);
    Titlu->SetName("Titlu");
    Titlu->SetParent(Ptitlu);
    Titlu->SetAlign(alLeft);
    Titlu->SetCaption("ATENTIE !");
    Titlu->SetTransparent(true);
    Titlu->SetLayout(tlCenter);
    Titlu->SetParentFont(false);
    Titlu->Font()->SetName("Tahoma");
    Titlu->Font()->SetStyle({fsBold});
    Titlu->Font()->SetHeight(-13);
    Titlu->Font()->SetColor(TColor(8816383));

    PBaza = MakePanel(this, this, "PBaza", TColor(4800057));
    PBaza->SetAlign(alClient);
    ColtDS = MakePanel(this, PBaza, "ColtDS", TColor(4800057));
    ColtDS->SetBounds(0, 0, 48, 48);
    iAtentie = MakePicture(this, PBaza, "iAtentie", TColor(50943), "!", 64);
    iErr = MakePicture(this, PBaza, "iErr", TColor(1921278), "X", 64);
    iInfo = MakePicture(this, PBaza, "iInfo", TColor(8116518), "i", 64);
    iConf = MakePicture(this, PBaza, "iConf", TColor(15976792), "?", 64);
    cAtentie = MakePicture(this, ColtDS, "cAtentie", TColor(50943), "!", 48);
    cErr = MakePicture(this, ColtDS, "cErr", TColor(1921278), "X", 48);
    cInfo = MakePicture(this, ColtDS, "cInfo", TColor(8116518), "i", 48);
    cConf = MakePicture(this, ColtDS, "cConf", TColor(15976792), "?", 48);

    PMess = MakePanel(this, PBaza, "PMess", TColor(4800057));
    PMess->SetBounds(64, 0, 400, 120);
    MsgLAbel = new TLabel(this);
    MsgLAbel->SetName("MsgLAbel");
    MsgLAbel->SetParent(PMess);
    MsgLAbel->SetTransparent(true);
    MsgLAbel->SetAutoSize(true);
    // An ampersand in a message is shown as it is, which matches the DT_NOPREFIX used when the
    // caller measures the text.
    MsgLAbel->SetShowAccelChar(false);
    MsgLAbel->SetParentFont(false);
    MsgLAbel->Font()->SetName("Tahoma");
    MsgLAbel->Font()->SetStyle({fsBold});
    MsgLAbel->Font()->SetHeight(-11);
    MsgLAbel->Font()->SetColor(clWhite);
    MsgLAbel->OnDblClick = [this](TObject* s) { MsgLAbelDblClick(s); };

    PButt = MakePanel(this, PMess, "PButt", TColor(4142900));
    PButt->SetAlign(alBottom);
    PButt->SetHeight(53);
    Margine = MakePanel(this, PButt, "Margine", TColor(4142900));
    Margine->SetAlign(alRight);
    Margine->SetWidth(15);
    // aligned right in the order Yes, No, OK, Cancel from left to right: created right to left
    BtnRenunt = MakeButton(this, "BtnRenunt", "Renunt", mrCancel, mkCancel);
    BtnOk = MakeButton(this, "BtnOk", "OK", mrOk, mkOK);
    BtnNu = MakeButton(this, "BtnNu", "Nu", mrNo, mkNo);
    BtnDa = MakeButton(this, "BtnDa", "Da", mrYes, mkYes);

    CheckNuMaiAfisa = new TCheckBox(this);
    CheckNuMaiAfisa->SetName("CheckNuMaiAfisa");
    CheckNuMaiAfisa->SetParent(PBaza);
    CheckNuMaiAfisa->SetBounds(0, 0, 18, 18);
    LCheckNuMaiAfisa = new TLabel(this);
    LCheckNuMaiAfisa->SetName("LCheckNuMaiAfisa");
    LCheckNuMaiAfisa->SetParent(PBaza);
    LCheckNuMaiAfisa->SetTransparent(true);
    LCheckNuMaiAfisa->OnClick = [this](TObject* s) { LCheckNuMaiAfisaClick(s); };

    OnShow = [this](TObject* s) { QlvTitleFormShow(s); };
}

void TMessageForm::QlvTitleFormCreate(TObject*) {}

// Works in passes: choose pictures and colour by Tip, size the window from the measured text, set
// the real caption and size again, then place the check box, the pictures and the corner label.
// Later steps read sizes left by earlier ones, so the order matters.
void TMessageForm::QlvTitleFormShow(TObject*)
{
    // A type without a case below, such as mtCustom, keeps the error pictures with this title
    // colour.
    TImage* left = iErr;
    TImage* corner = cErr;
    TColor titleColor = TColor(8816383);
    switch (Tip) {
    case mtWarning: titleColor = TColor(50943); left = iAtentie; corner = cAtentie; break;
    case mtError: titleColor = TColor(1921278); left = iErr; corner = cErr; break;
    case mtInformation: titleColor = TColor(8116518); left = iInfo; corner = cInfo; break;
    case mtConfirmation: titleColor = TColor(15976792); left = iConf; corner = cConf; break;
    default: break;
    }
    Titlu->Font()->SetColor(titleColor);
    Ptitlu->SetHeight(30);
    SetBorderWidth(1);
    Constraints()->SetMaxWidth(1000);
    Constraints()->SetMinHeight(300);
    Constraints()->SetMinWidth(std::max(500, corner->Width() + MinBaza + 2));
    PButt->SetHeight(53);

    PMess->SetBounds(left->Width(), 0, PBaza->ClientWidth() - left->Width(), PBaza->ClientHeight());
    PMess->SetAnchors({akLeft, akTop, akRight, akBottom});
    // With the label at top 0 and InfoSize.Y at 54 this is 54 + 106 + 8 + 30 = 198, which the
    // minimum height constraint raises to 300.
    SetHeight(MsgLAbel->Top() + InfoSize.Y + 2 * PButt->Height() + 8 + Ptitlu->Height());
    SetWidth(left->Width() + InfoSize.X + Margine->Width() + 7);

    MsgLAbel->SetCaption(CurrentMess);
    // InfoSize.X already holds both margins, so this repeats the earlier width when the label
    // comes out as measured: a text 400 wide gives 64 + 400 + 15 + 7 + 40 = 526 both times, with
    // MsgSpace at 20.
    SetWidth(left->Width() + MsgLAbel->Width() + Margine->Width() + 7 + 2 * MsgSpace);
    PMess->SetBounds(left->Width(), 0, PBaza->ClientWidth() - left->Width(), PBaza->ClientHeight());
    const int room = PMess->ClientHeight() - PButt->Height();
    MsgLAbel->SetLeft(0);
    // Centres the text above the button strip; a text taller than that room starts at the top
    // instead of above it.
    MsgLAbel->SetTop(std::max(0, (room - MsgLAbel->Height()) / 2));

    CheckNuMaiAfisa->SetBounds(0, PBaza->ClientHeight() - 18, 18, 18);
    LCheckNuMaiAfisa->SetCaption(" " + CtrlText("mlNuMaiAfisaAcestMesaj", "nu mai afisa acest mesaj"));
    LCheckNuMaiAfisa->SetParentFont(false);
    LCheckNuMaiAfisa->Font()->SetHeight(-11);
    LCheckNuMaiAfisa->Font()->SetColor(clWhite);
    LCheckNuMaiAfisa->SetLeft(20);
    LCheckNuMaiAfisa->SetTop(CheckNuMaiAfisa->Top() + (18 - LCheckNuMaiAfisa->Height()) / 2);
    LCheckNuMaiAfisa->SetVisible(CheckNuMaiAfisa->Visible());
    CheckNuMaiAfisa->BringToFront();
    // Captions are read at each show, so a translation made after start-up reaches the next
    // dialog. They replace the texts given in the constructor.
    BtnDa->SetCaption(MsgDlgButtonCaptions[0]);
    BtnNu->SetCaption(MsgDlgButtonCaptions[1]);
    BtnOk->SetCaption(MsgDlgButtonCaptions[2]);
    BtnRenunt->SetCaption(MsgDlgButtonCaptions[3]);

    if (Screen)
        SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
    if (PMess->Width() < MinBaza) {
        const int diff = MinBaza - PMess->Width();
        SetWidth(Width() + diff);
        PMess->SetBounds(PMess->Left() - diff, PMess->Top(), PMess->Width() + diff, PMess->Height());
        MsgLAbel->SetLeft(MsgLAbel->Left() + diff);
    }
    // Flush with the right edge, so the buttons inside the panel stay at the right of the window.
    PMess->SetBounds(PBaza->ClientWidth() - PMess->Width(), 0, PMess->Width(), PBaza->ClientHeight());

    // The 20 pixels below the picture leave room for the check box row, which is 18 high.
    left->SetBounds(0, PBaza->ClientHeight() - left->Height() - 20, left->Width(), left->Height());
    left->SetVisible(true);
    ColtDS->SetBounds(PBaza->ClientWidth() - corner->Width(), 0, corner->Width(), corner->Height());
    corner->SetBounds(0, 0, corner->Width(), corner->Height());
    corner->SetVisible(true);
    // The corner picture lies over PMess and would be covered by it otherwise.
    ColtDS->BringToFront();
    // the check box's label runs over the message panel's corner
    static_cast<TControl*>(LCheckNuMaiAfisa)->SetParent(PBaza);
    LCheckNuMaiAfisa->BringToFront();
    // A label is drawn by its parent, so a window panel beside it covers it whatever its order. If
    // the text would run under PMess, it moves into PButt, where left 0 is the left edge of PMess.
    // It was put back into PBaza above because both positions must be in the same coordinates,
    // also on a second show.
    if (LCheckNuMaiAfisa->Left() + LCheckNuMaiAfisa->Width() > PMess->Left()) {
        static_cast<TControl*>(LCheckNuMaiAfisa)->SetParent(PButt);
        LCheckNuMaiAfisa->SetBounds(0, PButt->ClientHeight() - 18 + (18 - LCheckNuMaiAfisa->Height()) / 2,
                                    LCheckNuMaiAfisa->Width(), LCheckNuMaiAfisa->Height());
    }

    // The first letter is made a capital and "!" is added: "user" is shown as "User!".
    if (UserName.isEmpty())
        User->SetCaption(String());
    else
        User->SetCaption(AnsiUpperCase(Copy(UserName, 1, 1)) + Copy(UserName, 2) + "!");
}

// Makes the label act as part of the check box; a disabled box ignores the click.
void TMessageForm::LCheckNuMaiAfisaClick(TObject*)
{
    if (CheckNuMaiAfisa->Enabled())
        CheckNuMaiAfisa->SetChecked(!CheckNuMaiAfisa->Checked());
}

void TMessageForm::MsgLAbelDblClick(TObject*) { Clipboard()->SetAsText(CurrentMess); }

// The right button copies the message and presses the default button wherever it is clicked. Other
// buttons count on labels alone: each click copies the text, and from the third on the message is
// answered as well.
void TMessageForm::DoMouse(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Presses the first visible default button; with none, nothing happens and the window stays
    // open.
    auto pressDefaults = [this]() {
        for (TQlvNiceButton* b : {BtnDa, BtnNu, BtnOk, BtnRenunt})
            if (b->Visible() && b->Default()) {
                b->Click();
                return;
            }
    };
    if (Button == mbRight) {
        Clipboard()->SetAsText(CurrentMess);
        pressDefaults();
        return;
    }
    if (!dynamic_cast<TCustomLabel*>(Sender))
        return;
    Clipboard()->SetAsText(CurrentMess);
    ++Clickuri;
    if (Clickuri < 3)
        return;
    int shown = 0;
    for (TQlvNiceButton* b : {BtnDa, BtnNu, BtnOk, BtnRenunt})
        if (b->Visible())
            ++shown;
    // With one button or none the window closes with mrIgnore, so the caller does not get that
    // button's own result.
    if (shown <= 1)
        SetModalResult(mrIgnore);
    else
        pressDefaults();
}

// Posts a Return key to the form instead of pressing a button here, so the sender does not wait
// while the answer is handled.
void TMessageForm::ExternalClick(TMessage&) { PostMessage(Handle(), WM_KEYDOWN, VK_RETURN, 0); }
