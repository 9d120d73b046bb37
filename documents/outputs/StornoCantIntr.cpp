/*
 * Builds a modal window, wholly in code, where the user decides how much of the quantity on the
 * rows of a bound dataset is taken. Showing it moves the positive quantities from Cant to Preluat,
 * and the buttons in the titles of those two columns repeat or reverse that move. Both directions
 * run through Muta, which edits the dataset behind Ds directly, so the outcome lives in the
 * dataset and not in the window. Closing the window with either button changes no row; the caller
 * learns the choice from the modal result.
 */
#include "documents/outputs/StornoCantIntr.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBButtons.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvPanels.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvGridTitleCtrl.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Bcd.h"
#include "platform/vcl/Forms.h"

TEStornoFromIntr *EStornoFromIntr = nullptr;

namespace
{
// Moves, row after row, what From holds above 0 into To.
void Muta(TDataSet *d, const char *From, const char *To)
{
    // The window may be shown with nothing bound to Ds or with a closed dataset; nothing is moved
    // then.
    if (!d || !d->Active())
        return;
    for (d->First(); !d->Eof(); d->Next())
    {
        // The loop has no Post of its own: it relies on Next to store the edited row when the
        // cursor leaves it.
        d->Edit();
        TField *din = d->FieldByName(From), *in = d->FieldByName(To);
        const TBcd v = din->AsBCD();
        // The double serves for the sign test alone; the quantity itself moves as BCD and keeps
        // its exact decimals. With Cant 3 and Preluat 2 the row ends at 0 and 5, so a second run
        // finds nothing left to move.
        if (BcdToDouble(v) > 0)
        {
            in->SetAsBCD(in->AsBCD() + v);
            din->SetAsBCD(TBcd(0));
        }
    }
    if (d->State() == dsEdit)
        d->Post();
}
} // namespace

TEStornoFromIntr::TEStornoFromIntr(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("EStornoFromIntr");
    CreateTitleBar();
    SetCaption("EStornoFromIntr");
    SetClientSize(1042, 695);
    SetPosition(poMainFormCenter);
    SetKeyPreview(true);
    SetDoubleBuffered(true);
    Ds = new TDataSource(this);
    Ds->SetName("Ds");

    auto *sus = new TQlvPaintedPanel(this);
    sus->SetName("PSus");
    sus->SetParent(this);
    sus->SetAlign(alTop);
    sus->SetHeight(46);
    sus->SetCaption(String());
    auto buton = [this, sus](const char *Nume, const char *Hint, const char *Text, int X)
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName(Nume);
        b->SetParent(sus);
        b->SetHint(Hint);
        b->SetShowHint(true);
        b->SetCaption(Text);
        b->SetBounds(X, 4, 40, 38);
        return b;
    };
    BFindText = buton("BFindText", "Cauta text#<F4>", "F4", 6);
    // Grid is read when the button is clicked, which is why the handler can be set before Grid is
    // created.
    BFindText->OnClick = [this](TObject *) { Grid->FindText(); };
    BFindTextNext = buton("BFindTextNext", "Repeta cautarea#<F5>", "F5", 50);
    BFindTextNext->OnClick = [this](TObject *) { Grid->FindNext(); };
    LHint = new TQlvFmtLabel(this);
    LHint->SetName("LHint");
    LHint->SetParent(sus);
    LHint->SetBounds(100, 14, 600, 18);
    LHint->SetCaption("@11  Introdu conditia FILTRU pentru inregistrarile dorite !");
    BOk = new TQlvDBTouchButton(this);
    BOk->SetName("BOk");
    BOk->SetParent(sus);
    BOk->SetKind(mkOK);
    BOk->SetCaption("&OK");
    BOk->SetBounds(838, 4, 96, 38);
    BOk->SetModalResult(mrOk);
    BIesire = new TQlvDBTouchButton(this);
    BIesire->SetName("BIesire");
    BIesire->SetParent(sus);
    BIesire->SetKind(mkBigExit);
    BIesire->SetCaption("I&esire");
    BIesire->SetBounds(940, 4, 96, 38);
    BIesire->SetCancel(true);
    BIesire->SetModalResult(mrCancel);

    GFilter = new TQlvStringGrid(this);
    GFilter->SetName("GFilter");
    GFilter->SetParent(this);
    GFilter->SetAlign(alTop);
    GFilter->SetHeight(22);
    GFilter->SetFixedRows(0);
    GFilter->SetRowCount(1);
    Grid = new TQlvDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetAlign(alClient);
    Grid->SetReadOnly(true);
    // Cells cannot be typed in, so through this grid the quantities change by the title buttons, a
    // whole column at a time.
    Grid->SetOptions(Grid->Options() + TDBGridOptions{dgRowSelect} - TDBGridOptions{dgEditing});
    Grid->SetDataSource(Ds);
    Grid->SetFilterGrid(GFilter);
    struct TCol
    {
        const char *Camp, *Titlu;
        int Latime;
    };
    static const TCol coloane[] = {{"PrefixDoc", "Doc", 50},       {"NrDoc", "", 70},
                                   {"DataDoc", "Data", 80},        {"DEN_PART", "Furnizor", 220},
                                   {"Denumire", "Articol ", 280},  {"Cant", "Cantitate", 90},
                                   {"Preluat", "  Preluat", 90}};
    for (const TCol &c : coloane)
    {
        TColumn *col = Grid->Columns()->Add();
        col->SetFieldName(c.Camp);
        col->Title()->SetCaption(c.Titlu);
        col->SetWidth(c.Latime);
        col->SetReadOnly(true);
    }
    // 5 and 6 are the positions of Cant and Preluat in coloane; reordering that table means
    // changing these numbers and the test below.
    for (int i : {5, 6})
        if (auto *c = dynamic_cast<TQlvDBColumn *>(Grid->Columns()->Items(i)))
        {
            TQlvDBColumnTitleCtrlProps &p = static_cast<TQlvDBColumnTitle *>(c->Title())->ButtonProps();
            p.SetWidth(14);
            p.SetHeight(10);
            p.SetActive(true);
            if (i == 5)
                c->OnTitleButtonClick = [this](TObject *s) { GridColumns5TitleButtonClick(s); };
            else
                c->OnTitleButtonClick = [this](TObject *s) { GridColumns6TitleButtonClick(s); };
        }
}

TEStornoFromIntr::~TEStornoFromIntr()
{
    if (EStornoFromIntr == this)
        EStornoFromIntr = nullptr;
}

void TEStornoFromIntr::DoShow()
{
    // The move runs at each show, so showing the same window again takes back what had been
    // returned to Cant.
    TQlvTitleForm::DoShow();
    QlvTitleFormShow(this);
}

void TEStornoFromIntr::QlvTitleFormShow(TObject *)
{
    Muta(Ds->DataSet(), "Cant", "Preluat");
}

void TEStornoFromIntr::GridColumns5TitleButtonClick(TObject *)
{
    Muta(Ds->DataSet(), "Cant", "Preluat");
}

void TEStornoFromIntr::GridColumns6TitleButtonClick(TObject *)
{
    Muta(Ds->DataSet(), "Preluat", "Cant");
}
