// The multi-selection grid.
#include "documents/GridFormSelectie.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

TGridFormSelectieFrm::TGridFormSelectieFrm(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("GridFormSelectieFrm");
    SetCaption("Selectie");
    SetBounds(100, 100, 420, 360);
    Temp = new TMemTable(this);
    Temp->FieldDefs().Add("CodObiect", ftLargeint);
    Temp->FieldDefs().Add("Denumire", ftString, 200);
    Temp->CreateDataSet();
    DSTemp = new TDataSource(this);
    Grid = new TQlvDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetBounds(8, 40, 400, 270);
    Grid->SetDataSource(DSTemp);
    TColumn *c = Grid->Columns()->Add();
    c->SetFieldName("Denumire");
    c->Title()->SetCaption("Denumire");
    c->SetWidth(370);
    DSTemp->SetDataSet(Temp);
    bOK = new TQlvGlassButton(this);
    bOK->SetName("bOK");
    bOK->SetParent(this);
    bOK->SetCaption("O&K");
    bOK->SetBounds(200, 318, 100, 28);
    bOK->OnClick = [this](TObject *)
    {
        if (Confirma())
            SetModalResult(mrOk);
    };
    bCancel = new TQlvGlassButton(this);
    bCancel->SetName("bCancel");
    bCancel->SetParent(this);
    bCancel->SetCaption("Iesire");
    bCancel->SetBounds(308, 318, 100, 28);
    bCancel->SetModalResult(mrCancel);
}

TGridFormSelectieFrm::~TGridFormSelectieFrm() = default;

void TGridFormSelectieFrm::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (Rect.Right > Rect.Left)
        SetBounds(Rect.Left, Rect.Top, Width(), Height());
    if (Grid->Columns()->Count() > 0)
        Grid->Columns()->Items(0)->SetFieldName(FieldDenumire);
}

bool TGridFormSelectieFrm::Adauga(int64_t Cod, const String &Denumire)
{
    if (Temp->Locate("CodObiect", Variant(static_cast<long long>(Cod))))
    {
        qlvdata::ShowMessage("Articol duplicat !", String(), qlvdata::TMsgDlgKind::Error);
        return false;
    }
    Temp->Append();
    Temp->FieldByName("CodObiect")->SetAsLargeInt(Cod);
    Temp->FieldByName("Denumire")->SetAsString(Denumire);
    Temp->Post();
    return true;
}

bool TGridFormSelectieFrm::Confirma()
{
    if (Tip != TipArticole)
        return true;
    if (Temp->IsEmpty() ||
        qlvdata::ShowMessage("Export configurarile pentru articolele selectate##Continui ?", String(),
                             qlvdata::TMsgDlgKind::Confirmation) != mrYes)
        return false;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("DELETE FROM TMP_MANEVRA_LISTE");
    q.ExecSQL();
    for (Temp->First(); !Temp->Eof(); Temp->Next())
    {
        q.SetSQLText("INSERT INTO TMP_MANEVRA_LISTE (FILTRU, VALOARE) VALUES ('CODOBIECT', :v)");
        q.ParamByName("v").SetAsString(IntToStr(Temp->FieldByName("CodObiect")->AsLargeInt()));
        q.ExecSQL();
    }
    return true;
}
