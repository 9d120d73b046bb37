// The split of one account figure over subunits.
#include "nomenclatures/ContSoldSub.h"
#include "nomenclatures/NContDB.h"

#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Messages.h"

// Edits one figure of an account per subunit and sums the rows for the caller, and also offers the
// column-fitting routine used by other grids. The caller names the field with SetColoanaValoare,
// binds rows with SetDate, shows the form and then asks ValoareTotala for the result. While the
// cursor moves, DsSoldSubDataChange locks or opens the value column according to the subunits
// found in SubunitatiDedicate. Pending input is posted on closing, and again before summing if
// needed.
void LargesteColoaneGrid(TCustomDBGrid *Grid)
{
    if (!Grid || Grid->Columns()->Count() == 0)
        return;
    const int n = Grid->Columns()->Count();
    // The width never falls below 40 per column, so seven columns get at least 280 even in a
    // narrower grid.
    const int w = std::max(40 * n, Grid->ClientWidth() - TCustomDBGrid::IndicatorWidth - 4 - n);
    int rest = w;
    for (int i = 0; i < n; ++i)
    {
        // The last column takes what integer division leaves over: 351 over two columns gives 175
        // and 176.
        const int c = i == n - 1 ? rest : w / n;
        Grid->Columns()->Items(i)->SetWidth(c);
        rest -= c;
    }
}

TEContSOldSub::TEContSOldSub(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("EContSOldSub");
    SetCaption("Impartire pe subunitati");
    SetBounds(100, 100, 360, 260);
    SetKeyPreview(true);
    DsSoldSub = new TQlvDBDataSource(this);
    DsSoldSub->SetName("DsSoldSub");
    DsSoldSub->SetOnDataChange([this](TObject *s, TField *f) { DsSoldSubDataChange(s, f); });
    PJos = new TPanel(this);
    PJos->SetName("PJos");
    PJos->SetParent(this);
    PJos->SetAlign(alBottom);
    PJos->SetHeight(34);
    PJos->SetCaption(String());
    BCancel = new TQlvGlassButton(this);
    BCancel->SetName("BCancel");
    BCancel->SetParent(PJos);
    BCancel->SetCaption("Inchide");
    BCancel->SetBounds(260, 4, 90, 26);
    BCancel->SetCancel(true);
    BCancel->OnClick = [this](TObject *) { SetModalResult(mrOk); };
    Grid = new TQlvDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetAlign(alClient);
    Grid->SetDataSource(DsSoldSub);
    TColumn *sub = Grid->Columns()->Add();
    sub->SetFieldName("DenSubunit");
    sub->Title()->SetCaption("Subunitatea");
    sub->SetReadOnly(true);
    TColumn *val = Grid->Columns()->Add();
    val->Title()->SetCaption("Valoare");
    Grid->OnKeyDown = [this](TObject *, std::uint16_t &, TShiftState) { ++Modificari; };

    SubunitatiDedicate = std::make_unique<TQlvDBSQLTable>(nullptr);
    SubunitatiDedicate->SetConnection(NVLConnection(nullptr));
    SubunitatiDedicate->SetSQLText("SELECT * FROM <OWNER>.TMP_SUBUNITDEDICATE");
    try
    {
        SubunitatiDedicate->Open();
        // AccesLaSubunitatea searches with FindKey, which needs this index to be active.
        SubunitatiDedicate->IndexDefs().Add("CODSUBUNIT", "CODSUBUNIT");
        SubunitatiDedicate->SetIndexName("CODSUBUNIT");
    }
    catch (...)
    {
        // without the session's table every subunit is open
        qlvdata::TraceIgnoredError("TMP_SUBUNITDEDICATE");
    }
}

TEContSOldSub::~TEContSOldSub()
{
    if (DsSoldSub)
        DsSoldSub->SetDataSet(nullptr);
}

void TEContSOldSub::SetColoanaValoare(const String &Camp)
{
    ColValoare()->SetFieldName(Camp);
}

String TEContSOldSub::ColoanaValoare() const
{
    return ColValoare()->FieldName();
}

TColumn *TEContSOldSub::ColValoare() const
{
    // The value column is found by position, so it must stay the second one added in the
    // constructor.
    return Grid->Columns()->Items(1);
}

void TEContSOldSub::SetDate(TDataSet *Rows)
{
    DsSoldSub->SetDataSet(Rows);
}

double TEContSOldSub::ValoareTotala()
{
    TDataSet *d = DsSoldSub->DataSet();
    if (!d || !d->Active())
        return 0;
    // A row still being typed is posted first, or its amount could be missing from the sum.
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
    const String col = ColoanaValoare();
    const String pereche = Bifunctional ? AsocColumn(true, col) : String();
    double total = 0, sumaPereche = 0;
    // The loop leaves the cursor at the end of the rows; the earlier position is not restored.
    for (d->First(); !d->Eof(); d->Next())
    {
        total += d->FieldByName(col)->AsFloat();
        if (!pereche.isEmpty())
            sumaPereche += d->FieldByName(pereche)->AsFloat();
    }
    if (pereche.isEmpty())
        return total;
    // With 100 in this column and 30 in its pair the result is 70; asked from the other side it is
    // 0, so the net lands on one side. Rounding to 7 decimals drops floating-point residue.
    return total > sumaPereche ? QlvRound(total - sumaPereche, 7) : 0;
}

bool TEContSOldSub::AccesLaSubunitatea(int64_t CodSubunit)
{
    TQlvDBSQLTable *q = SubunitatiDedicate.get();
    // An unopened or empty list restricts nothing, and a row without a positive subunit code is
    // open too.
    if (!q || !q->Active() || q->IsEmpty() || CodSubunit <= 0)
        return true;
    return q->FindKey({Variant(static_cast<long long>(CodSubunit))});
}

void TEContSOldSub::DsSoldSubDataChange(TObject *, TField *Field)
{
    TDataSet *d = DsSoldSub->DataSet();
    // A non-null Field means a single value changed; the lock depends on the row, so it is worked
    // out again only when Field is null.
    if (Field || !d || !d->Active() || !d->FindField("Subunitatea") || !Grid)
        return;
    const TField *s = d->FieldByName("Subunitatea");
    ColValoare()->SetReadOnly(!AccesLaSubunitatea(s->IsNull() ? 0 : s->AsLargeInt()));
}

void TEContSOldSub::LargesteColoane()
{
    LargesteColoaneGrid(Grid);
}

void TEContSOldSub::DoShow()
{
    // Zero in either coordinate counts as not set and keeps the constructor's position.
    if (xLeft != 0 && xTop != 0)
        SetBounds(xLeft, xTop, Width(), Height());
    if (TDataSet *d = DsSoldSub->DataSet(); d && d->Active())
        d->First();
    LargesteColoane();
    Grid->SetSelectedIndex(1);
    TQlvDBEditForm::DoShow();
}

void TEContSOldSub::DoClose(TCloseAction &Action)
{
    if (TDataSet *d = DsSoldSub->DataSet(); d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
    TQlvDBEditForm::DoClose(Action);
}

void TEContSOldSub::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    // Both keys close with mrOk, so Escape keeps the typed amounts as well.
    if (Key == VK_ESCAPE || Key == VK_RETURN)
    {
        Key = 0;
        SetModalResult(mrOk);
        return;
    }
    TQlvDBEditForm::KeyDown(Key, Shift);
}

void TEContSOldSub::Resize()
{
    TQlvDBEditForm::Resize();
    if (Grid)
        LargesteColoane();
    if (BCancel && PJos)
        BCancel->SetLeft(PJos->ClientWidth() - BCancel->Width() - 4);
}
