/*
 * Builds a document viewer in code and fills its totals when it is shown. The constructor creates
 * the search bar, the totals bar and the grid, and ties the grid to DataSource1, which has no
 * dataset yet. Showing the form leads through DoShow to QlvTitleFormShow, which reads the totals,
 * loads the grid's configuration and then masks prices for users without the right BLIND. The
 * opener therefore has to attach an open dataset before showing the form.
 */
#include "documents/linesources/InfoFact.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBButtons.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/Permissions.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/StdCtrls.h"
#include "tools/Preturi.h"

TEInfoFact *EInfoFact = nullptr;

TEInfoFact::TEInfoFact(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("EInfoFact");
    CreateTitleBar();
    SetCaption("Continut document");
    SetClientSize(760, 380);
    SetPosition(poScreenCenter);
    DataSource1 = new TDataSource(this);
    DataSource1->SetName("DataSource1");

    auto *sus = new TQlvPaintedPanel(this);
    sus->SetName("PSus");
    sus->SetParent(this);
    sus->SetAlign(alTop);
    sus->SetHeight(46);
    sus->SetCaption(String());
    auto buton = [this, sus](const char *Nume, const char *Hint, int X)
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName(Nume);
        b->SetParent(sus);
        b->SetHint(Hint);
        b->SetShowHint(true);
        b->SetBounds(X, 4, 40, 38);
        return b;
    };
    BFindText = buton("BFindText", "Cauta text#<F4>", 6);
    BFindText->SetCaption("F4");
    BFindText->OnClick = [this](TObject *s) { BFindTextClick(s); };
    BFindTextNext = buton("BFindTextNext", "Repeta cautarea#<F5>", 50);
    BFindTextNext->SetCaption("F5");
    LHint = new TQlvFmtLabel(this);
    LHint->SetName("LHint");
    LHint->SetParent(sus);
    LHint->SetBounds(100, 14, 420, 18);
    LHint->SetCaption("  @11Introdu conditia FILTRU pentru inregistrarile dorite !");
    BIesire = new TQlvDBTouchButton(this);
    BIesire->SetName("BIesire");
    BIesire->SetParent(sus);
    BIesire->SetKind(mkBigExit);
    BIesire->SetCaption("I&esire");
    BIesire->SetBounds(660, 4, 96, 38);
    BIesire->SetModalResult(mrCancel);

    auto *jos = new TQlvPaintedPanel(this);
    jos->SetName("PTotal");
    jos->SetParent(this);
    jos->SetAlign(alBottom);
    jos->SetHeight(26);
    jos->SetCaption(String());
    // eticheta lays the labels out from left to right and moves x past the new one plus a gap of
    // 4: LTotal starts at 300, TotDoc at 354, LTva at 448.
    int x = 300;
    auto eticheta = [this, jos, &x](const char *Nume, const String &Text, int Latime)
    {
        auto *l = new TLabel(this);
        l->SetName(Nume);
        l->SetParent(jos);
        l->SetBounds(x, 5, Latime, 16);
        l->SetCaption(Text);
        x += Latime + 4;
        return l;
    };
    eticheta("LTotal", "TOTAL=", 50);
    TotDoc = eticheta("TotDoc", String(), 90);
    eticheta("LTva", "+ TVA", 40);
    TVADoc = eticheta("TVADoc", String(), 80);
    eticheta("LEgal", "=", 12);
    ValDoc = eticheta("ValDoc", String(), 90);

    GFilter = new TQlvStringGrid(this);
    GFilter->SetName("GFilter");
    GFilter->SetParent(this);
    GFilter->SetAlign(alTop);
    GFilter->SetHeight(22);
    GFilter->SetVisible(false);
    GDoc = new TQlvDBGrid(this);
    GDoc->SetName("GDoc");
    GDoc->SetParent(this);
    GDoc->SetAlign(alClient);
    GDoc->SetReadOnly(true);
    GDoc->UseFilter = false;
    GDoc->SetDataSource(DataSource1);
    struct TCol
    {
        const char *Camp, *Titlu;
        int Latime;
    };
    static const TCol coloane[] = {
        {"Nr", "Nr", 30},
        {"Denumire", "Articol", 180},
        {"CodIntern", "Cod intern", 70},
        {"CodExtern", "Cod extern", 70},
        {"DEN_UM1", "UM", 40},
        {"Cant", "Cant", 60},
        {"PU", "Pret", 60},
        {"Valoare", "Valoare", 70},
        {"ProcDisc", "%Disc", 40},
        {"DEN_GEST", "Gestiune", 90},
        {"TVA", "TVA", 60},
    };
    for (const TCol &c : coloane)
    {
        TColumn *col = GDoc->Columns()->Add();
        col->SetFieldName(c.Camp);
        col->Title()->SetCaption(c.Titlu);
        col->SetWidth(c.Latime);
    }
    OnResize = [this](TObject *) { QlvTitleFormResize(); };
}

void TEInfoFact::DoShow()
{
    TQlvDBEditForm::DoShow();
    QlvTitleFormShow();
}

void TEInfoFact::QlvTitleFormShow()
{
    TDataSet *d = DataSource1->DataSet();
    double val = 0, tva = 0;
    // A missing, closed or empty dataset, or one without these fields, leaves the totals at 0
    // instead of raising an error.
    if (d && d->Active() && !d->IsEmpty())
    {
        if (TField *f = d->FindField("ValDoc"))
            val = f->AsFloat();
        if (TField *f = d->FindField("TVADoc"))
            tva = f->AsFloat();
    }
    // The total is the sum of the rounded parts, so the three agree on the screen.
    const double tot = QlvRound(val - tva, 2), tvaR = QlvRound(tva, 2);
    // With ValDoc 10.008 and TVADoc 1.604 the parts are 8.40 and 1.60 and their sum is 10.00,
    // while rounding ValDoc alone would give 10.01. The format drops trailing zeros, so 8.40
    // appears as 8.4.
    TotDoc->SetCaption(FormatFloat("#,##0.##", tot));
    TVADoc->SetCaption(FormatFloat("#,##0.##", tvaR));
    ValDoc->SetCaption(FormatFloat("#,##0.##", tot + tvaR));
    // The configuration is loaded under the form's name before the price columns are hidden, so
    // the mask is applied on top of it.
    GDoc->InitConfig(Name(), "0", "?");
    if (!AccesGranted("BLIND"))
    {
        for (const char *c : {"PU", "Valoare", "TVA"})
            GDoc->ShowHideColoana(c, false);
        // MakeBlind works on the text already in the labels, so this has to follow the SetCaption
        // calls above.
        for (TLabel *l : {TotDoc, TVADoc, ValDoc})
            l->SetCaption(MakeBlind(l->Caption()));
    }
}

void TEInfoFact::QlvTitleFormResize()
{
    GDoc->ExpandToGridWidth();
}

void TEInfoFact::BFindTextClick(TObject *Sender)
{
    if (Sender == BFindText)
        GDoc->FindText();
    else
        GDoc->FindNext();
}
