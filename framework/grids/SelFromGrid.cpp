/*
 * Runs a modal pick-a-record pop-up over a dataset that the caller owns. Execute builds the form,
 * lets the caller add columns, binds the dataset and blocks in ShowModal until a modal result is
 * set. The constructor only creates and wires the controls; the place under the aligned control is
 * worked out in DoShow. No record is copied out: the answer is the modal result together with the
 * row on which the dataset was left. The global ESelFromGrid links the form and the caller's
 * column callback, so it has to be set before that callback runs.
 */
#include "framework/grids/SelFromGrid.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTitle.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBSearchGrids.h"

#include "platform/db/DataSet.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"

#include <memory>

TESelFromGrid *ESelFromGrid = nullptr;

namespace
{
const TColor Face = RGB(177, 190, 189);

// The form owns the button, so nothing here has to be deleted. The 28 pixel height matches the
// title panel, and alRight then keeps only the width that was passed in.
TQlvTouchButton *TitleButton(TESelFromGrid *f, TWinControl *Parent, const char *Name, TQlvButtonKind Kind,
                             const char *Hint, int Width)
{
    auto *b = new TQlvTouchButton(f);
    b->SetName(Name);
    b->SetParent(Parent);
    b->SetKind(Kind);
    b->SetCaptionVisible(false);
    b->SetHint(Hint);
    b->SetShowHint(true);
    b->SetBounds(0, 0, Width, 28);
    b->SetAlign(alRight);
    return b;
}
} // namespace

TESelFromGrid::TESelFromGrid(TControl *Sender) : TQlvTitleForm(Application)
{
    BeginLoading();
    SetName("ESelFromGrid");
    SetBorderStyle(bsNone);
    SetClientWidth(232);
    SetClientHeight(236);
    SetBorderWidth(2);
    SetColor(Face);
    Font()->SetName("Tahoma");
    Font()->SetSize(8);
    Font()->SetStyle({fsBold});
    SetKeyPreview(true);

    PTit = new TQlvTitleMovePanel(this);
    PTit->SetName("PTit");
    PTit->SetParent(this);
    PTit->SetCaption(String());
    PTit->SetHeight(28);
    PTit->SetAlign(alTop);
    PTit->SetColor(Face);
    // Right-aligned in creation order: the exit button is the rightmost.
    BExit = TitleButton(this, PTit, "BExit", mkExit, "", 30);
    BExit->SetCaption("I&esire");
    BExit->SetModalResult(mrCancel);
    BExit->SetCancel(true);
    BSearchNext = TitleButton(this, PTit, "BSearchNext", mkFindNext, "Repeta cautare#<F5>", 30);
    BSearchNext->OnClick = [this](TObject *s) { BSearchNextClick(s); };
    BSearch = TitleButton(this, PTit, "BSearch", mkLupa, "Cautare#<F4>", 30);
    BSearch->OnClick = [this](TObject *s) { BSearchClick(s); };
    auto *bar = new TQlvTitleBar(this);
    bar->SetName("QlvTitleBar1");
    bar->SetParent(PTit);
    bar->SetAlign(alClient);

    BClose = new TQlvNiceButton(this);
    BClose->SetName("BClose");
    BClose->SetParent(this);
    BClose->SetKind(mkBlueClose);
    BClose->SetCaptionVisible(false);
    BClose->SetHint("Iesire#<Esc>");
    BClose->SetShowHint(true);
    BClose->SetModalResult(mrCancel);
    BClose->SetBounds(ClientWidth() - 24, 2, 24, 20);
    BClose->SetAnchors({akTop, akRight});
    // Starts hidden, so the visible way out in the title is BExit. Both buttons carry mrCancel.
    BClose->SetVisible(false);

    Panel1 = new TQlvPaintedPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetCaption(String());
    Panel1->SetBevelOuter(bvNone);
    Panel1->SetHeight(4);
    Panel1->SetAlign(alTop);
    Panel1->SetColor(RGB(193, 204, 203));

    GFilter = new TQlvStringGrid(this);
    GFilter->SetName("GFilter");
    GFilter->SetParent(this);
    GFilter->SetFixedCols(0);
    GFilter->SetFixedRows(0);
    GFilter->SetRowCount(1);
    GFilter->SetColCount(2);
    GFilter->SetDefaultRowHeight(17);
    GFilter->SetHeight(17);
    GFilter->SetAlign(alTop);
    GFilter->SetColor(RGB(179, 205, 208));
    GFilter->SetOptions(TGridOptions{goEditing, goAlwaysShowEditor, goColSizing});
    GFilter->SetBorderStyle(bsNone);
    GFilter->SetScrollBars(ssNone);

    DsSelect = new TQlvDBDataSource(this);
    DsSelect->SetName("DsSelect");

    Grid = new TQlvDBSearchGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetAlign(alClient);
    Grid->SetDataSource(DsSelect);
    Grid->SetOptions(TDBGridOptions{dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgRowSelect,
                                    dgAlwaysShowSelection});
    Grid->SetReadOnly(true);
    Grid->UseFilter = false;
    // Ties the one-row grid above to the search grid, with UseFilter off at the start.
    Grid->FilterGrid = GFilter;
    Grid->OnDblClick = [this](TObject *s) { GridDblClick(s); };
    Grid->OnKeyDown = [this](TObject *s, std::uint16_t &k, TShiftState sh) { GridKeyDown(s, k, sh); };
    EndLoading();
    SetVisibleTitleBar(true);
    SetVisibleLabelInfo(true);
    if (TitleBar())
    {
        TitleBar()->SetStartColor(Face);
        TitleBar()->SetEndColor(Face);
    }
    AlignControl = Sender;
    // Without an aligned control the place is fixed here, once the size is known: on a screen 1920
    // wide, a form 232 wide gets Left = (1920 - 232) / 2 = 844.
    if (!Sender && Screen)
    {
        SetLeft((Screen->Width() - Width()) / 2);
        SetTop((Screen->Height() - Height()) / 2);
    }
}

// Places the form first, then runs the inherited show, then focuses the grid. The caller's
// positioning callback comes last, when the dataset is already bound and the grid is on show.
void TESelFromGrid::DoShow()
{
    BClose->SetHeight(24);
    if (AlignControl)
    {
        const TPoint o = AlignControl->ClientToScreen(TPoint(0, 0));
        // The top edge goes just below the control: one that starts at screen row 100 and is 21
        // high puts the pop-up at 121, with the left edges in line.
        SetTop(o.Y + AlignControl->Height());
        SetLeft(o.X);
    }
    TQlvTitleForm::DoShow();
    if (Grid->CanFocus())
        Grid->SetFocus();
    SetActiveControl(Grid);
    if (FGoToCurrent)
        FGoToCurrent(DsSelect->DataSet());
}

void TESelFromGrid::Resize()
{
    TQlvTitleForm::Resize();
    // Grid is null until late in the constructor, and a size change can arrive before that.
    if (Grid)
        Grid->ExpandToGridWidth();
}

void TESelFromGrid::GridDblClick(TObject *) { SetModalResult(mrOk); }

void TESelFromGrid::GridKeyDown(TObject *, std::uint16_t &Key, TShiftState)
{
    if (Key == VK_ESCAPE)
    {
        // Zeroing the key marks it as handled, so it gets no further processing after the modal
        // result is set.
        Key = 0;
        SetModalResult(mrCancel);
    }
    else if (Key == VK_RETURN)
    {
        Key = 0;
        SetModalResult(mrOk);
    }
}

void TESelFromGrid::BSearchClick(TObject *) { Grid->FindText(); }

void TESelFromGrid::BSearchNextClick(TObject *) { Grid->FindNext(); }

void TESelFromGrid::MButton1Click(TObject *) { SetModalResult(mrCancel); }

void TESelFromGrid::iCLoseClick(TObject *) { SetModalResult(mrCancel); }

// Either callback may be empty. Any way of closing other than mrOk gives false, and the dataset
// then stays wherever the user moved it.
bool Execute(TControl *Sender, TDataSet *DataSet, const TSelFromGridDataSetEvent &OnAddColumns,
             const TSelFromGridDataSetEvent &OnGotoCurrentRec)
{
    std::unique_ptr<TESelFromGrid> form(new TESelFromGrid(Sender));
    ESelFromGrid = form.get();
    // Clears the global on every way out, including an exception from a callback or from
    // ShowModal.
    struct Clear
    {
        ~Clear() { ESelFromGrid = nullptr; }
    } clear;
    // Columns are added before the dataset is attached, and the loop below can then set up
    // whatever the callback created. A column added later would get neither dynamic width nor
    // sorting.
    if (OnAddColumns)
        OnAddColumns(DataSet);
    form->DsSelect->SetDataSet(DataSet);
    TQlvDBSearchGrid *g = form->Grid;
    for (int i = 0; i < g->Columns()->Count(); ++i)
    {
        g->Column(i)->SetDynamicWidth(true);
        g->Column(i)->SetSortable(true);
    }
    g->ExpandToGridWidth();
    form->SetGoToCurrent(OnGotoCurrentRec);
    // The result is saved first because the form is destroyed before the function returns.
    const bool ok = form->ShowModal() == mrOk;
    form.reset();
    return ok;
}
