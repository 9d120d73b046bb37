// The e-mail form's window: its controls, creation, showing in list and other modes, sizes kept per user.
// The commands of the window and EmailFile are in eMailFrmComenzi.cpp.
#include "printing/eMailFrm.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvTitle.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "lists/Lista.h"
#include "lists/ListaWnd.h"
#include "printing/MPrintDialog.h"
#include "session/ConstGlobals.h"

#include "platform/db/DataSet.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Builds the e-mail form's window in code and fills it each time it is shown. CreateControls makes
// the controls, then QlvTitleFormCreate makes the working state and binds the grids to it, so it
// needs the controls to exist. QlvTitleFormShow then takes one of two paths by FromLista:
// recipients, subject and text come from the list being printed, or from the values a caller left
// in the form's fields. ReadChild and WriteChild carry the two panel sizes from one use to the
// next.
TPanel* Panel(TComponent* Owner, TWinControl* Parent, const char* Name, TAlign Align, int Size)
{
    auto* p = new TPanel(Owner);
    p->SetName(Name);
    p->SetParent(Parent);
    p->SetAlign(Align);
    // Size means width for a side panel and height for a top or bottom one. For alClient it is
    // ignored, which is why PMesaj can pass 0.
    if (Align == alLeft || Align == alRight)
        p->SetWidth(Size);
    else if (Align != alClient)
        p->SetHeight(Size);
    // In the VCL, naming a panel also puts the name in its caption, so the caption is emptied
    // after SetName.
    p->SetCaption(String());
    p->SetBevelOuter(bvNone);
    return p;
}

TLabel* Label(TComponent* Owner, TWinControl* Parent, const char* Name, const String& Caption, int Left, int Top)
{
    auto* l = new TLabel(Owner);
    l->SetName(Name);
    l->SetParent(Parent);
    l->SetCaption(Caption);
    l->SetLeft(Left);
    l->SetTop(Top);
    return l;
}

TQlvGlassButton* Glass(TComponent* Owner, TWinControl* Parent, const char* Name, const String& Caption, TAlign Align)
{
    auto* b = new TQlvGlassButton(Owner);
    b->SetName(Name);
    b->SetParent(Parent);
    b->SetCaption(Caption);
    b->SetAlign(Align);
    // Only the width is set: the left or right alignment stretches the button to the toolbar's
    // height.
    b->SetWidth(90);
    return b;
}

// the small buttons beside the grids, stacked from the top
TQlvNiceButton* Small(TComponent* Owner, TWinControl* Parent, const char* Name, const String& Caption,
                      const String& Hint, TQlvButtonKind Kind)
{
    auto* b = new TQlvNiceButton(Owner);
    b->SetName(Name);
    b->SetParent(Parent);
    b->SetAlign(alTop);
    b->SetHeight(26);
    // The caption comes after the kind so that the caller's text has the last word; the delete and
    // view buttons pass an empty one.
    if (Kind != mkCustom)
        b->SetKind(Kind);
    b->SetCaption(Caption);
    b->SetHint(Hint);
    b->SetShowHint(true);
    return b;
}

// Columns are appended, so the order of the calls is the order in the grid. The column is returned
// for settings that only some need, such as read-only or a button.
TQlvDBColumn* Column(TQlvDBGrid* Grid, const char* Field, const char* Title, int Width, bool Dynamic)
{
    auto* c = static_cast<TQlvDBColumn*>(Grid->Columns()->Add());
    c->SetFieldName(Field);
    c->Title()->SetCaption(Title);
    c->SetWidth(Width);
    c->SetDynamicWidth(Dynamic);
    return c;
}

// Makes one line of a text by dropping the line breaks without putting a space in their place:
// "a\r\nb" becomes "ab".
String FaraRanduri(const String& S)
{
    String r = S;
    r.remove(QChar(u'\r'));
    r.remove(QChar(u'\n'));
    return r;
}

// A list counts as a document when either it or its form is marked so. A null list gives false,
// and a list without a form is judged by its own flag.
bool ListaDocument(const TQlvLista* L)
{
    return L && (L->IsDocument || (L->FForm && L->FForm->IsDocument));
}
} // namespace

void TFrmMail::CreateControls()
{
    SetName("FrmMail");
    SetCaption("eMail via ORACLE");
    SetClientSize(1117, 559);
    SetBorderWidth(5);
    SetColor(MColors[idxPaper].Value);
    Font()->SetName("Tahoma");
    Font()->SetHeight(-11);
    Font()->SetStyle({fsBold});
    SetKeyPreview(true);
    SetPosition(poMainFormCenter);
    SetDoubleBuffered(true);
    // the title bar heads the window, above the top panel
    CreateTitleBar();
    CreateLabelInfo();

    PTop = Panel(this, this, "PTop", alTop, 300);
    // Controls aligned to the top stack by their Top value, so the panel is put at the title bar's
    // lower edge to land under it.
    PTop->SetTop(TitleBar()->Top() + TitleBar()->Height());

    PToolbar = Panel(this, PTop, "PToolbar", alTop, 54);
    QlvTouchButton2 = Glass(this, PToolbar, "QlvTouchButton2", "eMail", alLeft);
    QlvTouchButton2->OnClick = [this](TObject* s) { QlvTouchButton2Click(s); };
    QlvTouchButton1 = Glass(this, PToolbar, "QlvTouchButton1", "&Renunt", alRight);
    // The modal result closes the dialog without a click handler, and SetCancel lets Esc do the
    // same.
    QlvTouchButton1->SetModalResult(mrCancel);
    QlvTouchButton1->SetCancel(true);
    bMail = Glass(this, PToolbar, "bMail", "Send", alRight);
    bMail->OnClick = [this](TObject* s) { bMailClick(s); };
    LServer = Label(this, PToolbar, "LServer", "Server", 100, 4);
    edServer = new TEdit(this);
    edServer->SetName("edServer");
    edServer->SetParent(PToolbar);
    edServer->SetBounds(150, 1, 220, 20);
    edServer->SetReadOnly(true);
    bServer = new TQlvNiceButton(this);
    bServer->SetName("bServer");
    bServer->SetParent(PToolbar);
    bServer->SetBounds(372, 1, 18, 20);
    bServer->SetCaption("v");
    bServer->OnClick = [this](TObject* s) { bServerClick(s); };
    LExped = Label(this, PToolbar, "LExped", "Expeditor", 400, 4);
    // A label in spite of its prefix: the sender is shown here, not typed. Its text is set on
    // show.
    edExped = Label(this, PToolbar, "edExped", String(), 470, 4);
    PDomain = Label(this, PToolbar, "PDomain", String(), 470, 20);
    Progress1 = new TProgressBar(this);
    Progress1->SetName("Progress1");
    Progress1->SetParent(PToolbar);
    Progress1->SetBounds(100, 38, 600, 10);
    Progress1->SetSmooth(true);

    // subject at the foot of the top panel
    auto* pSubiect = Panel(this, PTop, "PSubiect", alBottom, 26);
    LSubiect = Label(this, pSubiect, "LSubiect", "&Subiect", 4, 5);
    edSubiect = new TEdit(this);
    edSubiect->SetName("edSubiect");
    edSubiect->SetParent(pSubiect);
    edSubiect->SetBounds(60, 2, 1040, 20);
    edSubiect->SetAnchors({akLeft, akTop, akRight});
    // Lets the label's accelerator, Alt+S, move the focus to the subject edit.
    LSubiect->SetFocusControl(edSubiect);

    // attachments on the right
    PRight = Panel(this, PTop, "PRight", alRight, 480);
    PRight->OnResize = [this](TObject* s) { PRightResize(s); };
    auto* pAttachBtn = Panel(this, PRight, "PAttachButtons", alLeft, 30);
    BAddAttach = Small(this, pAttachBtn, "BAddAttach", "&+", "Adauga", mkCustom);
    BAddAttach->OnClick = [this](TObject* s) { BAddAttachClick(s); };
    bDelAttach = Small(this, pAttachBtn, "bDelAttach", String(), "Sterge ", mkDeleteMic1);
    bDelAttach->OnClick = [this](TObject* s) { bDelAttachClick(s); };
    BDocs = Small(this, pAttachBtn, "BDocs", "D", "Ataseaza documente", mkCustom);
    BDocs->OnClick = [this](TObject* s) { BDocsClick(s); };
    BPoze = Small(this, pAttachBtn, "BPoze", "P", "Ataseaza poze articole", mkCustom);
    BPoze->OnClick = [this](TObject* s) { BPozeClick(s); };
    bVizualizare = Small(this, pAttachBtn, "bVizualizare", String(), "Vizualizare#atasament", mkView);
    bVizualizare->OnClick = [this](TObject* s) { bVizualizareClick(s); };
    GAttach = new TQlvDBGrid(this);
    GAttach->SetName("GAttach");
    GAttach->SetParent(PRight);
    GAttach->SetAlign(alClient);
    // The first column only displays; the last one, Sel, gets an ellipsis button whose click goes
    // to GAttachEditButtonClick.
    Column(GAttach, "Nul", "-", 20, false)->SetReadOnly(true);
    Column(GAttach, "Attach", "Atasament", 300, true);
    Column(GAttach, "Sel", "?", 24, false)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    GAttach->OnEditButtonClick = [this](TObject* s) { GAttachEditButtonClick(s); };
    DSAttach = new TDataSource(this);
    DSAttach->SetName("DSAttach");

    Splitter2 = new TSplitter(this);
    Splitter2->SetName("Splitter2");
    Splitter2->SetParent(PTop);
    Splitter2->SetAlign(alRight);
    Splitter2->SetWidth(3);

    // recipients
    auto* pDestBtn = Panel(this, PTop, "PDestButtons", alLeft, 30);
    bAddDest = Small(this, pDestBtn, "bAddDest", "&+", "Adauga", mkCustom);
    bAddDest->OnClick = [this](TObject* s) { bAddDestClick(s); };
    BDelDest = Small(this, pDestBtn, "BDelDest", String(), "Sterge ", mkDeleteMic1);
    BDelDest->OnClick = [this](TObject* s) { BDelDestClick(s); };
    BContact = Small(this, pDestBtn, "BContact", "C", "Persoane contact parteneri", mkCustom);
    BContact->OnClick = [this](TObject* s) { BContactClick(s); };
    BPers = Small(this, pDestBtn, "BPers", "P", "Personal angajat", mkCustom);
    BPers->OnClick = [this](TObject* s) { BPersClick(s); };
    AutoEMail = Small(this, pDestBtn, "AutoEMail", "A", "eMail.ini", mkCustom);
    AutoEMail->OnClick = [this](TObject* s) { AutoEMailClick(s); };
    // shown on show for a list that has an id
    AutoEMail->SetVisible(false);
    GDest = new TQlvDBGrid(this);
    GDest->SetName("GDest");
    GDest->SetParent(PTop);
    // Takes what is left between the button strip on the left and the splitter with the
    // attachments on the right.
    GDest->SetAlign(alClient);
    Column(GDest, "Nul", "-", 20, false)->SetReadOnly(true);
    Column(GDest, "Dest", "Destinatar", 300, true);
    TQlvDBColumn* kind = Column(GDest, "CCBCC", "CC/BCC", 60, false);
    // Each entry pairs a stored value with its label, and SetTranslateValue below makes the grid
    // use the pairs: a CCBCC of 1 reads as CC. Changing the numbers would change the meaning of
    // the values held in the recipients table.
    for (const char* v : {"0==---", "1==CC", "2==BCC"})
        kind->PickList()->Add(v);
    kind->SetTranslateValue(true);
    kind->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    GDest->OnEditButtonClick = [this](TObject* s) { GDestEditButtonClick(s); };
    DSDest = new TDataSource(this);
    DSDest->SetName("DSDest");

    Splitter1 = new TSplitter(this);
    Splitter1->SetName("Splitter1");
    Splitter1->SetParent(this);
    Splitter1->SetAlign(alTop);
    Splitter1->SetHeight(3);
    // One pixel below PTop's lower edge, so the alignment places the splitter after PTop and
    // dragging it changes PTop's height.
    Splitter1->SetTop(PTop->Top() + PTop->Height() + 1);

    PMesaj = Panel(this, this, "PMesaj", alClient, 0);
    auto* pMesajTop = Panel(this, PMesaj, "PMesajTop", alTop, 22);
    LMesaj = Label(this, pMesajTop, "LMesaj", "&Mesaj", 4, 4);
    QlvNiceButton1 = new TQlvNiceButton(this);
    QlvNiceButton1->SetName("QlvNiceButton1");
    QlvNiceButton1->SetParent(pMesajTop);
    QlvNiceButton1->SetBounds(60, 1, 70, 20);
    QlvNiceButton1->SetCaption("Salve&z");
    QlvNiceButton1->SetHint("Salveaza#sablon mesaj");
    QlvNiceButton1->SetShowHint(true);
    QlvNiceButton1->SetVisible(false);
    QlvNiceButton1->OnClick = [this](TObject* s) { QlvNiceButton1Click(s); };
    // Makes six hidden buttons, QlvNiceButton2 at left 140 to QlvNiceButton7 at left 540, 80 apart
    // and 70 wide. They share QlvNiceButton1's handler, which can tell them apart only by its
    // sender.
    for (int i = 0; i < 6; ++i)
    {
        auto* b = new TQlvNiceButton(this);
        b->SetName("QlvNiceButton" + IntToStr(i + 2));
        b->SetParent(pMesajTop);
        b->SetBounds(140 + i * 80, 1, 70, 20);
        b->SetCaption("Denumire");
        b->SetVisible(false);
        b->OnClick = [this](TObject* s) { QlvNiceButton1Click(s); };
    }
    memo = new TMemo(this);
    memo->SetName("memo");
    memo->SetParent(PMesaj);
    memo->SetAlign(alClient);
    memo->SetScrollBars(ssBoth);
    memo->SetWordWrap(false);
    LMesaj->SetFocusControl(memo);

    // the lookups connect on first use, not when the form is made
    DCPers = new TQlvDBDataConnection(this);
    DCPers->SetName("DCPers");
    DCPers->AutoConnect = false;
    DCPers->OnConnect = [this](TObject* s) { DCPersConnect(s); };
    DCContact = new TQlvDBDataConnection(this);
    DCContact->SetName("DCContact");
    DCContact->AutoConnect = false;
    DCContact->OnConnect = [this](TObject* s) { DCContactConnect(s); };
}

// Runs after CreateControls, since it uses the grids, the data sources and the memo. CreateState
// has to come first because ManDest and ManAttach are bound right after it.
void TFrmMail::QlvTitleFormCreate(TObject*)
{
    CreateState();
    DSDest->SetDataSet(ManDest);
    GDest->SetDataSource(DSDest);
    DSAttach->SetDataSet(ManAttach);
    GAttach->SetDataSource(DSAttach);

    const String sablon = platform::InProgramFolder("eMail.txt");
    if (FileExists(sablon))
        memo->Lines()->LoadFromFile(sablon);
    // Covers both a missing template file and an empty one. Both paths of QlvTitleFormShow clear
    // the memo, so this text lasts only until the form is shown.
    if (memo->Lines()->Count() == 0)
        memo->Lines()->Add("Lista trimisa automat de serverul Quelvar");
    gSend = false;
    // The firm's name remains as subject for a list mail when the print dialog has no list to give
    // one; otherwise showing the form replaces or clears it.
    edSubiect->SetText(SysNumeFirma(Connection));
}

// Runs at each show, so it resets what an earlier show may have left before filling in the new
// mail.
void TFrmMail::QlvTitleFormShow(TObject*)
{
    if (ModSMTP())
        SetCaption("eMail nativ");
    // The mail settings are read only while no server code is set, so a server already chosen is
    // kept.
    if (X.CodServer == 0)
        InitRecMail(Connection, 0, X);
    PDomain->SetCaption("DOMENIU: " + X.gDomain);
    edServer->SetText(X.gServerMail);
    edExped->SetCaption(X.gFromAddress);

    // Only the list path sets a save name, so one from an earlier list must not linger.
    SaveName.clear();

    // Keeps separate grid settings for the two uses of the form: "0" for a list, "1" for other
    // mail. InitConfig gets it below, once the path is known.
    String sufix;
    if (FromLista)
    {
        // a list's recipients come from the list; those handed in with a document or program mail stay
        while (!ManDest->IsEmpty())
        {
            ManDest->Last();
            ManDest->Delete();
        }
        sufix = "0";
        // The print dialog may be absent, or have no list. Then the memo is left empty and the
        // subject is not touched.
        TQlvLista* l = MPrintDialog ? MPrintDialog->Lista() : nullptr;
        if (l && ListaDocument(l))
        {
            // Has to follow the emptying of ManDest above, which would otherwise wipe out these
            // recipients.
            DestinatariImpliciti(true);
            DoExportAsPDF();
        }
        memo->Lines()->Clear();
        AutoEMail->SetVisible(IdLista != 0);
        // The handler is called directly with a null sender, so AutoEMailClick must not rely on
        // its sender.
        if (AutoEMail->Visible())
            AutoEMailClick(nullptr);
        if (l)
        {
            // The subject and the file name are single-line values, so line breaks are taken out;
            // the message below keeps its own.
            edSubiect->SetText(FaraRanduri(l->NamesParsed[hfListSubject]->Text()));
            SaveName = FaraRanduri(l->NamesParsed[hfListFName]->Text());
            memo->Lines()->SetText(l->NamesParsed[hfListMessage]->Text());
        }
    }
    else
    {
        sufix = "1";
        // Both texts are emptied first, so that a caller who gives no Subject or MailTxt doesn't
        // get those of an earlier show.
        edSubiect->SetText(String());
        memo->Lines()->Clear();
        if (!Subject.isEmpty())
            edSubiect->SetText(Subject);
        if (!MailTxt.isEmpty())
            memo->Lines()->SetText(MailTxt);
        // The sum tests in one go whether a code was given: with Qlv_Part 15 and the rest 0 it is
        // 15 and the addresses are loaded; with all 0 the step is skipped.
        if (Qlv_AGENDA + Qlv_Part + Qlv_Subunit + Qlv_Gest + Qlv_Contact + Qlv_Pers > 0)
            IncarcaAdreseEmailSMS(Qlv_AGENDA, Qlv_Part, Qlv_Contact, Qlv_Pers, Qlv_Subunit, Qlv_Gest);
        // A fallback for when no recipient has been found so far: the first entry of the global
        // list is used. The cast skips an entry of another type.
        if (ManDest->IsEmpty() && g_ListaMailuri_SMS && g_ListaMailuri_SMS->Count() > 0)
            if (auto* a = dynamic_cast<tInfoAgenda*>(g_ListaMailuri_SMS->Objects(0)))
                BagaDest(a->email, 0);
    }
    // Documents can be attached only when a document code or type is known.
    BDocs->SetVisible(Qlv_CodDoc + Qlv_TipDoc > 0);
    // Reads BDocs's visibility, so it must come after the line that sets it. Pictures also need
    // the objects' table and document field.
    BPoze->SetVisible(BDocs->Visible() && !Qlv_ObiecteTbl.isEmpty() && !Qlv_ObiecteFDoc.isEmpty());
    GDest->InitConfig(Name(), sufix, "?");
    GAttach->InitConfig(Name(), sufix, "?");
    HideWizButtons();
    IncarcaPrimaAdresa();
}

// What CreateState made goes with the destructor.
void TFrmMail::QlvTitleFormDestroy(TObject*) {}

// The base class goes first, then the form's own filling, so the base's work on show is done
// before the lists and texts change.
void TFrmMail::DoShow()
{
    TQlvDBEditForm::DoShow();
    QlvTitleFormShow(this);
}

void TFrmMail::Resize()
{
    TQlvDBEditForm::Resize();
    FormResize(this);
}

// Refits the columns of both grids to their width. The pointers are tested because a resize may
// arrive before CreateControls has made the grids, for instance from its own SetClientSize.
void TFrmMail::FormResize(TObject*)
{
    if (GDest)
        GDest->ExpandToGridWidth();
    if (GAttach)
        GAttach->ExpandToGridWidth();
}

// Dragging the splitter changes the panels without resizing the form, so the grids are refitted
// from here too.
void TFrmMail::PRightResize(TObject* Sender) { FormResize(Sender); }

// The current size serves as the default, so a user with nothing saved keeps the sizes set by
// CreateControls.
void TFrmMail::ReadChild()
{
    TQlvDBEditForm::ReadChild();
    PTop->SetHeight(LoadInteger("PTop_Height", PTop->Height()));
    PRight->SetWidth(LoadInteger("PRight_Width", PRight->Width()));
}

// The keys must be the same as in ReadChild, or the saved sizes are not found again.
void TFrmMail::WriteChild()
{
    TQlvDBEditForm::WriteChild();
    SaveInteger("PTop_Height", PTop->Height(), -1);
    SaveInteger("PRight_Width", PRight->Width(), -1);
}
