// The element window: header controls, the projects, the document templates and their masks, the copy of one
// template's masks to all and the reset of the templates.
#include "accounting/expertise/ElementeFrm.h"

#include "accounting/payments/NElementeDB.h"

#include "nomenclatures/CardControls.h"
#include "session/ConstGlobals.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"

#include <vector>

namespace
{
// The mask column of the template lines' conditions.
const char *const Masca = "SIMBOLCONT";

// Builds the window that edits one analysis element and keeps its three detail sets in step:
// projects, document templates and account masks. The constructor creates controls and handlers,
// binds them to the sets of ElementeDB, then has Cautari add the look-ups. When the template line
// changes, MachetaCurenta filters the mask set to that line's key, so the mask grid shows one
// template at a time. CopiazaMastile and Reseteaza need every mask, so they lift that filter
// before they delete, and it has to be on again when they finish.
bool InEditare(TDataSet *d)
{
    return d && (d->State() == dsEdit || d->State() == dsInsert);
}
} // namespace

TComponent *CreeazaFrmElemente(TComponent *AOwner)
{
    return new TFrmElemente(AOwner);
}

// Each handler, or the method it calls, tests ElementeDB itself, so the window can also be built
// without the data module.
TFrmElemente::TFrmElemente(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmElemente");
    CreateTitleBar();
    SetCaption("Elemente de analiza");
    SetClientSize(760, 560);
    auto *sus = CardPanel(this, this, "PHeader", 0, 0, 760, 110);
    sus->SetAlign(alTop);
    edDen = CardEdit(this, sus, MainSource(), "edDen", "Denumire", "DEN_ELEMENT", 8, 6, 400);
    edSimb = CardEdit(this, sus, MainSource(), "edSimb", "Simbol", "SIMBOL", 8, 36, 250);

    dsAnaliza = new TDataSource(this);
    dsAnaliza->SetName("dsAnaliza");
    dsMachete = new TDataSource(this);
    dsMachete->SetName("dsMachete");
    dsCaract = new TDataSource(this);
    dsCaract->SetName("dsCaract");
    auto *proiecte = CardPanel(this, this, "PAnalize", 0, 110, 760, 150);
    proiecte->SetAlign(alTop);
    proiecte->SetCaption("Acest element face parte din urmatoarele proiecte de analiza");
    gAnalize = CardGrid(this, proiecte, dsAnaliza, "gAnalize",
                        {{"DEN_ANALIZA", "Proiect de analiza"}, {"NODMAXIMANALIZA1", "Nivel maxim de interes in proiect"}},
                        0, 0, 700, 150);
    bAddA = CardButton(this, proiecte, "bAddA", "+", 710, 4, 40, 24);
    bAddA->OnClick = [this](TObject *)
    {
        if (ElementeDB)
            ElementeDB->ElementeA->Append();
    };
    bDelA = CardButton(this, proiecte, "bDelA", "-", 710, 32, 40, 24);
    bDelA->OnClick = [](TObject *)
    {
        // Delete needs a current record, so an empty set is left alone; the other two delete
        // buttons keep the same rule.
        if (ElementeDB && !ElementeDB->ElementeA->IsEmpty())
            ElementeDB->ElementeA->Delete();
    };

    auto *automat = CardPanel(this, this, "PAutomat", 0, 220, 760, 280);
    // The alignment decides the final place: the panel above ends at 110 + 150 = 260, and alClient
    // takes what remains whatever top was given.
    automat->SetAlign(alClient);
    automat->SetCaption("Detalii pentru expertizari automate");
    gMachete = CardGrid(this, automat, dsMachete, "gMachete", {{"TIPDOC", "Macheta"}, {"DENTIPDOC", "Denumire"}}, 0, 20,
                        370, 250);
    bAddM = CardButton(this, automat, "bAddM", "+", 375, 20, 30, 24);
    bAddM->OnClick = [this](TObject *) { AlegeMacheta(bAddM); };
    bDel = CardButton(this, automat, "bDel", "-", 375, 48, 30, 24);
    bDel->OnClick = [](TObject *)
    {
        if (ElementeDB && !ElementeDB->ElementeM->IsEmpty())
            ElementeDB->ElementeM->Delete();
    };
    // MachetaCurenta writes to this label, so it has to exist before the template set is attached
    // further down.
    LMaketa = new TLabel(this);
    LMaketa->SetName("LMaketa");
    LMaketa->SetParent(automat);
    LMaketa->SetBounds(410, 4, 300, 16);
    gMasca = CardGrid(this, automat, dsCaract, "gMasca", {{Masca, "Masca pentru simbol cont"}}, 410, 20, 300, 250);
    bAddC = CardButton(this, automat, "bAddC", "+", 715, 20, 30, 24);
    bAddC->OnClick = [](TObject *)
    {
        if (!ElementeDB)
            return;
        TDataSet *c = ElementeDB->ElementeC;
        // A mask still being typed is stored before the next line is opened.
        if (InEditare(c))
            c->Post();
        c->Append();
    };
    bDelC = CardButton(this, automat, "bDelC", "-", 715, 48, 30, 24);
    bDelC->OnClick = [](TObject *)
    {
        if (ElementeDB && !ElementeDB->ElementeC->IsEmpty())
            ElementeDB->ElementeC->Delete();
    };
    // The title of the mask column acts as a button for the copy; the first column of the template
    // grid does the same for the reset.
    if (auto *c = dynamic_cast<TQlvDBColumn *>(gMasca->Columns()->Items(0)))
        c->OnTitleButtonClick = [this](TObject *) { CopiazaMastile(); };
    if (auto *c = dynamic_cast<TQlvDBColumn *>(gMachete->Columns()->Items(0)))
        c->OnTitleButtonClick = [this](TObject *) { Reseteaza(); };
    // A null field means that the record or the whole set changed; edits within a line don't
    // refilter the masks.
    dsMachete->OnDataChange = [this](TObject *, TField *f)
    {
        if (!f)
            MachetaCurenta();
    };
    // Besides a change of line, an edit of the project code itself changes the levels on offer;
    // edits of other columns don't.
    dsAnaliza->OnDataChange = [this](TObject *, TField *f)
    {
        if (!f || UpperCase(f->FieldName()) == "CODANALIZA")
            ProiectCurent();
    };
    gAnalize->Columns()->Items(0)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    gAnalize->Columns()->Items(1)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    // The index follows the column order given to CardGrid: 0 is the project, 1 the level.
    // Reordering the columns means changing this too.
    gAnalize->OnEditButtonClick = [this](TObject *)
    {
        if (gAnalize->SelectedIndex() == 0)
            AlegeProiect();
        else if (gAnalize->SelectedIndex() == 1)
            AlegeNivel();
    };
    gMachete->Columns()->Items(1)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    gMachete->OnEditButtonClick = [this](TObject *) { AlegeMacheta(gMachete); };

    auto *jos = CardPanel(this, this, "PButoane", 0, 500, 760, 60);
    jos->SetAlign(alBottom);
    Navigator = new TQlvDBDefNavigatorToolbar(this);
    Navigator->SetName("QlvDBDefNavigatorToolbar1");
    Navigator->SetParent(jos);
    Navigator->SetBounds(400, 2, 350, 56);
    Navigator->SetNavigateOptions({noEdit, noNavigate, noInsert});
    Navigator->SetDataSource(MainSource());
    if (ElementeDB)
    {
        MainSource()->SetDataSet(ElementeDB->Elemente);
        dsAnaliza->SetDataSet(ElementeDB->ElementeA);
        dsMachete->SetDataSet(ElementeDB->ElementeM);
        dsCaract->SetDataSet(ElementeDB->ElementeC);
    }
    Cautari(sus);
}

// The handlers capture this, and the data sources are owned components that outlive this
// destructor's body. Detaching them here keeps later changes in the sets of ElementeDB from
// calling into a half-destroyed window.
TFrmElemente::~TFrmElemente()
{
    for (TDataSource *d : {dsAnaliza, dsMachete, dsCaract})
        d->SetDataSet(nullptr);
}

// Masks belong to a template line through CODELEMENTM, which holds the key found in the line's
// first field. With no usable line the filter falls back to -1 and the label to a question mark.
void TFrmElemente::MachetaCurenta()
{
    if (!ElementeDB)
        return;
    TDataSet *m = ElementeDB->ElementeM, *c = ElementeDB->ElementeC;
    if (!c->Active())
        return;
    // The order matters: the first field is read only once the set is known to be open and not
    // empty.
    const bool fara = !m->Active() || m->IsEmpty() || m->Fields(0)->IsNull();
    c->SetFilter("CODELEMENTM = " + (fara ? String("-1") : m->Fields(0)->AsString()));
    c->SetFiltered(true);
    const int tip = fara ? 0 : m->FieldByName("TIPDOC")->AsInteger();
    // Only 1 to NrMachete - 1 index the table; 0, negative and larger numbers show the question
    // mark.
    LMaketa->SetCaption(tip < 1 ? String("?") : (tip < NrMachete ? QlvMachete[tip].NumeExt : String("?")));
}

// Reads the masks shown for the current template, empties the whole mask set and rebuilds it as
// template lines times masks. With 2 masks and 3 template lines it writes 6 rows, keyed -1 to -6.
void TFrmElemente::CopiazaMastile()
{
    if (!ElementeDB)
        return;
    TDataSet *m = ElementeDB->ElementeM, *c = ElementeDB->ElementeC;
    // Posting first puts the mask being typed among those copied.
    if (InEditare(c))
        c->Post();
    if (c->IsEmpty() || Trim(c->FieldByName(Masca)->AsString()).isEmpty())
    {
        MultiLangMsgDlg("Introdu o masca contabile mai intai !", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    // A refusal leaves the masks as they are, though the pending line has already been posted.
    if (MultiLangMsgDlg("Sigur doresti suprascrierea mastilor contabile cu valorile curente ?", String(),
                        mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
        return;
    std::vector<String> masti;
    // The filter is still on here, so the list holds the current template's masks only. They are
    // kept in memory because their rows are deleted next.
    for (c->First(); !c->Eof(); c->Next())
        masti.push_back(c->FieldByName(Masca)->AsString());
    const String filtru = c->Filter();
    // Without this the deletion would reach only the current template's masks and the others would
    // keep their old ones beside the new.
    c->SetFiltered(false);
    while (!c->IsEmpty())
    {
        c->Last();
        c->Delete();
    }
    // every template line of the element gets the same masks, with new temporary keys
    int64_t cheie = 0;
    // Moving through the templates can call MachetaCurenta, which filters the masks on the line
    // just reached; the rows appended carry that same key, so they fit the filter.
    for (m->First(); !m->Eof(); m->Next())
        for (const String &x : masti)
        {
            c->Append();
            c->Fields(0)->SetAsLargeInt(--cheie);
            c->Fields(1)->SetValue(m->Fields(0)->Value());
            c->FieldByName(Masca)->SetAsString(x);
            c->Post();
        }
    c->SetFilter(filtru);
    c->SetFiltered(true);
}

void TFrmElemente::Reseteaza()
{
    if (!ElementeDB)
        return;
    if (MultiLangMsgDlg("Aceasta optiune suprascrie toate machetele si ## anuleaza toata mastile contabile selectate "
                        "pentru acest element ## SIGUR doresti asta ?",
                        String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
        return;
    TDataSet *m = ElementeDB->ElementeM, *c = ElementeDB->ElementeC;
    // The filter goes first so that the masks of all templates are deleted, not just the visible
    // ones.
    c->SetFiltered(false);
    while (!c->IsEmpty())
    {
        c->Last();
        c->Delete();
    }
    // Templates go after the masks: deleting a line can trigger MachetaCurenta, which turns the
    // filter on again and would hide masks not yet deleted.
    while (!m->IsEmpty())
    {
        m->Last();
        m->Delete();
    }
    ElementeDB->ElementeAfterInsert(ElementeDB->Elemente);
    m->First();
    // Called directly because the filter was switched off above; this turns it on for the first
    // template line and refreshes the label.
    MachetaCurenta();
}
