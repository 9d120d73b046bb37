/*
 * Shows a long text in a modal dialog: either a message with its own label and link, or the
 * default note for a program version. ShowErrInfo and ShowVerInfo create the form, fill its string
 * fields and run it; the show handler then moves those strings into the visible controls. The
 * search buttons hand the rich-text box to the shared find dialog, and the link label opens URL in
 * the default browser. The fields have to be set before ShowModal, because the handler reads them
 * when the form appears.
 */
#include "framework/utils/QlvView.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvPanels.h"
#include "framework/grids/FindText.h"
#include "framework/utils/QlvCtrl32Tools.h"

#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"

TQlvViewFrm* QlvViewFrm = nullptr;

// Kinds 2 to 7 have a name of their own; 0, 1, negative numbers and anything above 7 end in the
// default branch, so an unknown kind still yields a title.
String EditionName(int ModuleKind)
{
    switch (ModuleKind) {
    case 2: return "Quelvar Retail";
    case 3: return "Quelvar Restaurant";
    case 4: return "Quelvar BackOffice";
    case 5: return "Quelvar Rent a Car";
    case 6: return "Quelvar Service Auto";
    case 7: return "Quelvar Productie";
    default: return "Quelvar ERP";
    }
}

TQlvViewFrm::TQlvViewFrm(TComponent* AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("QlvViewFrm");
    SetClientSize(991, 600);
    SetBorderWidth(5);
    SetColor(TColor(13618122));
    SetPosition(poMainFormCenter);
    SetTag(-1);
    // On a screen narrower than the form, say 800 pixels, the width is cut to 800 so that the
    // buttons aligned to the right stay within reach.
    if (Screen && Width() > Screen->Width())
        SetWidth(Screen->Width());
    SetVisibleTitleBar(false);

    PTitle = new TQlvTitleMovePanel(this);
    PTitle->SetName("PTitle");
    PTitle->SetParent(this);
    PTitle->SetAlign(alTop);
    PTitle->SetHeight(41);
    PTitle->SetColor(TColor(11116958));
    PTitle->SetCaption(String());
    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetParent(PTitle);
    Image1->SetBounds(0, 0, 282, 41);
    Image1->Picture()->Bitmap()->SetSize(282, 41);
    {
        TCanvas* c = Image1->Picture()->Bitmap()->Canvas();
        c->Brush()->SetColor(TColor(11116958));
        c->FillRect(Rect(0, 0, 282, 41));
        c->Brush()->SetColor(TColor(0x7A4A1E));
        c->FillRect(Rect(6, 6, 35, 35));
    }
    LVer = new TLabel(this);
    LVer->SetName("LVer");
    LVer->SetParent(PTitle);
    LVer->SetBounds(44, 12, 230, 18);
    LVer->SetTransparent(true);
    LVer->Font()->SetStyle({fsBold});
    BClose = new TButton(this);
    BClose->SetName("BClose");
    BClose->SetParent(PTitle);
    BClose->SetAlign(alRight);
    BClose->SetWidth(50);
    BClose->SetCaption("Esc");
    BClose->SetHint("Iesire#<Esc>");
    BClose->SetCancel(true);
    BClose->SetModalResult(mrCancel);
    BFindTextNext = new TSpeedButton(this);
    BFindTextNext->SetName("BFindTextNext");
    BFindTextNext->SetParent(PTitle);
    BFindTextNext->SetAlign(alRight);
    BFindTextNext->SetWidth(40);
    BFindTextNext->SetCaption(">>");
    BFindTextNext->OnClick = [this](TObject* s) { BFindTextNextClick(s); };
    BFindText = new TSpeedButton(this);
    BFindText->SetName("BFindText");
    BFindText->SetParent(PTitle);
    BFindText->SetAlign(alRight);
    BFindText->SetWidth(40);
    BFindText->SetCaption("?");
    BFindText->OnClick = [this](TObject* s) { BFindTextClick(s); };

    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetAlign(alTop);
    Panel1->SetTop(41);
    Panel1->SetHeight(56);
    Panel1->SetColor(TColor(11973037));
    Panel1->SetCaption(String());
    LabelURL = new TLabel(this);
    LabelURL->SetName("LabelURL");
    LabelURL->SetParent(Panel1);
    LabelURL->SetAutoSize(false);
    LabelURL->SetAlignment(taCenter);
    LabelURL->SetBounds(0, 6, 981, 20);
    LabelURL->SetCaption("Toate modificarile >>>");
    LUrl = new TLabel(this);
    LUrl->SetName("LUrl");
    LUrl->SetParent(Panel1);
    LUrl->SetAutoSize(false);
    LUrl->SetAlignment(taCenter);
    LUrl->SetBounds(0, 30, 981, 20);
    LUrl->Font()->SetStyle({fsUnderline});
    LUrl->Font()->SetColor(clBlue);
    LUrl->SetCursor(crHandPoint);
    LUrl->OnClick = [this](TObject* s) { LUrlClick(s); };

    InfoText = new TRichEdit(this);
    InfoText->SetName("InfoText");
    InfoText->SetParent(this);
    InfoText->SetAlign(alClient);
    InfoText->SetReadOnly(true);
    InfoText->SetScrollBars(ssVertical);
    InfoText->SetWantReturns(false);
    InfoText->SetZoom(100);
    // Fallback text: the show handler replaces it when Mesaj is not empty, so the version dialog,
    // which passes an empty Mesaj, keeps this line.
    InfoText->Lines()->Add("Pentru a vizualiza modificarile din versiunea curenta puteti accesa link-ul de mai sus.");
    OnShow = [this](TObject* s) { QlvDBEditFormShow(s); };
}

TQlvViewFrm::~TQlvViewFrm()
{
    // The global may by now point at a newer dialog; without the comparison, destroying this one
    // would clear the other's pointer.
    if (QlvViewFrm == this)
        QlvViewFrm = nullptr;
}

void TQlvViewFrm::QlvDBEditFormShow(TObject*)
{
    String version = Versiune;
    // Keeps the part before the first blank: for "4.12 build 7" Pos gives 5 and Copy takes the
    // first four characters, "4.12". A version without a blank is shown whole.
    const int blank = Pos(" ", version);
    if (blank > 0)
        version = Copy(version, 1, blank - 1);
    LVer->SetCaption(EditionName(ModuleID) + " " + version);
    if (!Mesaj.isEmpty())
        InfoText->Lines()->SetText(Mesaj);
    LUrl->SetCaption(URL);
}

void TQlvViewFrm::BFindTextClick(TObject*) { TFrmFindText::ExecuteRich(this, InfoText, String()); }

void TQlvViewFrm::BFindTextNextClick(TObject*) { TFrmFindText::FindRichNext(this, InfoText); }

void TQlvViewFrm::LUrlClick(TObject*) { OpenInDefaultBrowser(URL); }

// The form has no owner, so the function deletes it itself after ShowModal returns. Versiune stays
// empty here, and the title then shows the edition name alone.
void ShowErrInfo(const String& aMesaj, const String& aLabel, const String& aURL)
{
    auto* f = new TQlvViewFrm(nullptr);
    QlvViewFrm = f;
    f->Mesaj = aMesaj;
    f->Versiune = String();
    f->LabelURL->SetCaption(aLabel);
    f->URL = aURL;
    f->ShowModal();
    delete f;
}

void ShowVerInfo(const String& V, const String& aURL)
{
    // When the "PUF.dat" flag is on, the notes are skipped before any form is created, so
    // QlvViewFrm is left as it was.
    if (GetFlagOk("PUF.dat", false))
        return;
    auto* f = new TQlvViewFrm(nullptr);
    QlvViewFrm = f;
    f->Mesaj = String();
    f->Versiune = V;
    f->URL = aURL;
    f->ShowModal();
    delete f;
}
