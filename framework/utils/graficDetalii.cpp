// The details grid under the chart: the grouped rows of the level, whose sort and filter decide the order and
// the categories of the bars; its state is kept in the list's columns so that saving the list keeps it.
#include "framework/utils/grafic.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Chart.h"
#include "platform/vcl/ExtCtrls.h"

namespace
{
// Field names are matched without regard to case. The pointer leads to the list's own column, so
// what MemoGrila writes through it stays in the list; null means the list has no column for that
// field, and callers must test for it.
TGrafColumn* ListColumn(TGrafLista* l, const String& field)
{
    for (TGrafColumn& c : l->Columns())
        if (c.FFieldName.compare(field, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}
}

void Tgraf::CreateDetaliiControls()
{
    PBtn = new TPanel(this);
    PBtn->SetName("PBtn");
    PBtn->SetParent(PanelGrafic);
    PBtn->SetAlign(alBottom);
    PBtn->SetHeight(42);
    Split = new TSplitter(this);
    Split->SetName("Split");
    Split->SetParent(PanelGrafic);
    Split->SetAlign(alBottom);
    // Bottom-aligned controls stack by their Top, so a Top just above PBtn puts the splitter over
    // the panel it resizes.
    Split->SetTop(PBtn->Top() - 1);
    Split->SetVisible(false);
    PGrid = new TPanel(this);
    PGrid->SetName("PGrid");
    PGrid->SetParent(PBtn);
    PGrid->SetAlign(alClient);
    PGrid->SetVisible(false);
    GFilter = new TQlvStringGrid(this);
    GFilter->SetName("GFilter");
    GFilter->SetParent(PGrid);
    GFilter->SetAlign(alTop);
    GFilter->SetHeight(24);
    GFilter->SetRowCount(1);
    GFilter->SetFixedRows(0);
    GFilter->SetFixedCols(1);
    GFilter->SetOptions(GFilter->Options().Include(goEditing).Include(goAlwaysShowEditor));
    gDetalii = new TQlvDBGrid(this);
    gDetalii->SetName("gDetalii");
    gDetalii->SetParent(PGrid);
    gDetalii->SetAlign(alClient);
    gDetalii->SetReadOnly(true);
    DSBaza = new TDataSource(this);
    // Coafeaza works on the grid while it is being built; a raised skip flag keeps such changes
    // from starting another rebuild of the chart.
    gDetalii->OnSortedOrderChanged = [this](TObject*) {
        if (!SkipSortedWay)
            RebuildFromGrid();
    };
    gDetalii->OnCreateFiltered = [this](const String&) {
        if (!SkipFiltered)
            RebuildFromGrid();
    };
}

void Tgraf::BGridClick(bool down)
{
    // The grid lives inside PBtn and fills what the buttons leave, so opening it means growing
    // PBtn from 42 to 150.
    PBtn->SetHeight(down ? 150 : 42);
    PGrid->SetVisible(down);
    Split->SetVisible(down);
    if (down)
        Split->SetTop(PBtn->Top() - 1);
    if (BGrid)
        BGrid->SetForcedDown(down);
    PlaseazaGrupuri();
}

// Copies the filter texts and the sort order from the grid into the list's columns, where Coafeaza
// finds them when the grid is built again.
void Tgraf::MemoGrila()
{
    if (!gDetalii->DataSource())
        return;
    int k = 0;
    for (int i = 0; i < gDetalii->Columns()->Count(); ++i) {
        TQlvDBColumn* c = gDetalii->Column(i);
        if (!c->Visible())
            continue;
        // Filter cells follow the visible columns only. With a start column of 0 and the second of
        // three columns hidden, the third one has k = 2 and reads cell 2. The count must rise
        // before the list lookup, because a column unknown to the list still occupies a cell.
        ++k;
        TGrafColumn* lc = ListColumn(FormaLista, c->FieldName());
        if (!lc)
            continue;
        const int fc = gDetalii->GFilterStartCol() + k;
        lc->FFilter = fc < GFilter->ColCount() ? GFilter->Cells(fc, 0) : String();
        lc->FGrafSortedWay = gDetalii->SortedColumn() == c ? c->SortedWay() : 0;
    }
}

// The state is saved first, since clearing the columns would lose the sort order and the link
// between filter cells and fields.
void Tgraf::DetachDetalii()
{
    // a grid whose source was detached shows nothing to keep
    if (DSBaza->DataSet())
        MemoGrila();
    gDetalii->SetFilterGrid(nullptr);
    gDetalii->SetDataSource(nullptr);
    gDetalii->Columns()->Clear();
}

// Builds one grid column per field of ListsTable, then puts back the saved filters and sort. These
// wait until the loop is over, because they need the complete set of columns and the attached
// filter row.
void Tgraf::Coafeaza()
{
    DSBaza->SetDataSet(ListsTable);
    gDetalii->SetDataSource(DSBaza);
    TQlvDBColumn* sorted = nullptr;
    int way = 0;
    std::vector<std::pair<String, String>> filters;
    for (int i = 0; i < ListsTable->FieldCount(); ++i) {
        TField* f = ListsTable->Fields(i);
        auto* c = static_cast<TQlvDBColumn*>(gDetalii->Columns()->Add());
        c->SetFieldName(f->FieldName());
        c->SetWidth(10);
        c->SetSortable(true);
        c->DataType = 1;
        if (TGrafColumn* lc = ListColumn(FormaLista, f->FieldName())) {
            c->Title()->SetCaption(lc->FDisplayName);
            c->DataType = lc->FTipCol == 0 ? 0 : lc->FTipCol == 2 ? 2 : 1;
            if (!lc->FFilter.isEmpty())
                filters.emplace_back(lc->FFieldName, lc->FFilter);
            if (lc->FGrafSortedWay != 0) {
                sorted = c;
                way = lc->FGrafSortedWay;
            }
        } else {
            c->Title()->SetCaption(f->FieldName());
        }
        switch (f->DataType()) {
        case ftSmallint: case ftInteger: case ftWord: c->SetDisplayFormat("#,##0"); break;
        case ftFloat: case ftBCD: case ftFMTBcd: c->SetDisplayFormat("#,##0.0"); break;
        case ftDate: case ftDateTime: case ftTimeStamp: c->SetDisplayFormat("dd.MM.yyyy"); break;
        default: break;
        }
        c->Title()->SetAlignment(taCenter);
        // The fields share the grid's width, with a floor of 60: 600 pixels over 5 fields give 118
        // each, while 20 fields would give 28 and get 60.
        c->SetWidth(std::max(60, gDetalii->Width() / std::max(1, ListsTable->FieldCount()) - 2));
    }
    gDetalii->SetFilterGrid(GFilter);
    for (const auto& [field, text] : filters)
        gDetalii->SetColFilterValue(field, text);
    if (!filters.empty())
        gDetalii->DoFiltrate();
    if (sorted) {
        gDetalii->SetSortedColumn(sorted);
        // Way 2 is reached by setting the same column as sorted a second time.
        if (way == 2)
            gDetalii->SetSortedColumn(sorted);
    }
}

void Tgraf::RebuildFromGrid()
{
    ClearGrafic();
    GetGrafic();
    if (MapGraf)
        GetHarta();
    MemoGrila();
}
