// The buttons of column titles: the selector's column-set switch and the auto-completion button.
#include "framework/grids/QlvDBGrids.h"

#include "framework/controls/QlvButtons.h"

#include "platform/db/DataSet.h"

namespace
{
class TQlvDBColumnTitleButton : public TQlvGlassButton
{
public:
    TQlvDBColumnTitleButton(TComponent *AOwner, TQlvDBColumn *Column) : TQlvGlassButton(AOwner), FColumn(Column)
    {
        Font()->SetHeight(-11);
        ChangeBulina(1);
    }
    TQlvDBColumn *FColumn;

protected:
    void Click() override
    {
        // ignored while a long operation walks the grid's dataset
        TQlvDBCustomGrid *g = FColumn->QlvGrid();
        TDataSet *ds = g && g->DataSource() ? g->DataSource()->DataSet() : nullptr;
        if (ds && ds->ControlsDisabled())
            return;
        TQlvGlassButton::Click();
        if (FColumn->OnTitleButtonClick)
            FColumn->OnTitleButtonClick(this);
    }
};
} // namespace

TQlvDBColumnTitle::~TQlvDBColumnTitle()
{
    delete FCtrl;
}

void QlvGridTitleCtrlInstall()
{
    TQlvDBColumnTitle::DrawCtrl = [](TQlvDBColumnTitle *t, TCanvas *, const TRect &R)
    {
        auto *col = static_cast<TQlvDBColumn *>(t->Column());
        TQlvDBCustomGrid *g = col ? col->QlvGrid() : nullptr;
        if (!g || g->ComponentState().Contains(csLoading))
            return;
        if (!t->FCtrl)
        {
            auto *b = new TQlvDBColumnTitleButton(g, col);
            b->SetParent(g);
            if (!g->Name().isEmpty())
                b->SetName("B_" + g->Name() + "_" + col->FieldName());
            b->SetCaptionVisible(false);
            t->FCtrl = b;
        }
        auto *b = static_cast<TQlvDBColumnTitleButton *>(t->FCtrl);
        const auto &p = t->ButtonProps;
        // placed on the right of the cell
        const TRect r(R.Right - p.Width + 1, R.Top, R.Right + 1, R.Bottom + 1);
        if (b->Left() != r.Left || b->Top() != r.Top || b->Width() != r.Width() || b->Height() != r.Height())
            b->SetBounds(r.Left, r.Top, r.Width(), r.Height());
        b->SetColor(col->Title()->Color());
        b->SetTag(col->IsSelector() ? 0 : col->IsAutoComplete() ? -9990 : -9999);
        if (b->Hint() != p.Hint)
            b->SetHint(p.Hint);
        b->SetShowHint(p.ShowHint);
        const bool enabled = p.Enabled && (col->IsSelector() || col->ButtonNotReadOnly || !col->ReadOnly());
        if (b->Enabled() != enabled)
            b->SetEnabled(enabled);
        if (!b->Visible())
            b->SetVisible(true);
    };
}

void QlvSyncTitleControls(TQlvDBCustomGrid *Grid)
{
    for (int i = 0; i < Grid->Columns()->Count(); ++i)
    {
        TQlvDBColumn *c = Grid->Column(i);
        auto *t = static_cast<TQlvDBColumnTitle *>(c->Title());
        if (!t->FCtrl || !t->FCtrl->Visible())
            continue;
        const bool shown =
            c->Visible() && t->ButtonProps.Active && !Grid->CellRect(Grid->DataToRawColumn(i), 0).IsEmpty();
        if (!shown)
            t->FCtrl->SetVisible(false);
    }
}
