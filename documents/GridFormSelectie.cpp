// The multi-selection grid.
#include "documents/GridFormSelectie.h"

#include "lists/ListUtils.h"
#include "tools/SelectArtObj.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

namespace
{
TQlvGlassButton *Buton(TGridFormSelectieFrm *f, const char *Name, const char *Caption, int L, int T, int W)
{
    auto *b = new TQlvGlassButton(f);
    b->SetName(Name);
    b->SetParent(f);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 28);
    return b;
}
} // namespace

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
    grdSelectie = new TQlvDBGrid(this);
    grdSelectie->SetName("grdSelectie");
    grdSelectie->SetParent(this);
    grdSelectie->SetBounds(8, 40, 360, 270);
    grdSelectie->SetDataSource(DSTemp);
    grdSelectie->SetReadOnly(true);
    TColumn *c = grdSelectie->Columns()->Add();
    c->SetFieldName("Denumire");
    c->Title()->SetCaption("Denumire");
    c->SetWidth(330);
    DSTemp->SetDataSet(Temp);
    btnAdd = Buton(this, "btnAdd", "+", 376, 40, 32);
    btnAdd->OnClick = [this](TObject *) { btnAddClick(); };
    btnDel = Buton(this, "btnDel", "-", 376, 72, 32);
    btnDel->OnClick = [this](TObject *) { btnDelClick(); };
    btnOk = Buton(this, "btnOk", "O&K", 200, 318, 100);
    btnOk->SetModalResult(mrOk);
    btnCancel = Buton(this, "btnCancel", "Iesire", 308, 318, 100);
    btnCancel->SetModalResult(mrCancel);
}

TGridFormSelectieFrm::~TGridFormSelectieFrm() = default;

void TGridFormSelectieFrm::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (Rect.Right > Rect.Left)
        SetBounds(Rect.Left, Rect.Top, Width(), Height());
    if (grdSelectie->Columns()->Count() > 0)
    {
        TColumn *c = grdSelectie->Columns()->Items(0);
        c->SetFieldName(FieldDenumire);
        if (Tip == TipArticole)
            c->Title()->SetCaption("Articol");
    }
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

bool TGridFormSelectieFrm::OnSelectArt(TDataSet *Ales)
{
    if (!Ales || !Ales->Active() || Ales->IsEmpty())
        return false;
    TField *den = Ales->FindField("DENOBIECT");
    return Adauga(Ales->FieldByName("CODOBIECT")->AsLargeInt(),
                  den ? den->AsString() : Ales->FieldByName("DENUMIRE")->AsString());
}

void TGridFormSelectieFrm::btnAddClick()
{
    if (Tip != TipArticole)
        return;
    if (!FSelArt)
        FSelArt = std::make_unique<TSelectArtObj>(tavJoined);
    FSelArt->ReadOnly = true;
    FSelArt->Execute(QChar(13), btnAdd, false, true, [this](TDataSet *a) { OnSelectArt(a); });
}

void TGridFormSelectieFrm::btnDelClick()
{
    if (Temp->State() == dsEdit || Temp->State() == dsInsert)
        Temp->Post();
    if (!Temp->IsEmpty())
        Temp->Delete();
}

bool TGridFormSelectieFrm::UmpleTabelaManevra()
{
    if (Temp->IsEmpty() ||
        qlvdata::ShowMessage("Export configurarile pentru articolele selectate##Continui ?", String(),
                             qlvdata::TMsgDlgKind::Confirmation) != mrYes)
        return false;
    CleanTemp(Qlv32_MainSQLConnection, false, false);
    for (Temp->First(); !Temp->Eof(); Temp->Next())
        SetFiltre(Qlv32_MainSQLConnection, "CODOBIECT", IntToStr(Temp->FieldByName("CodObiect")->AsLargeInt()),
                  String(), String(), String(), String(), false);
    return true;
}

bool TGridFormSelectieFrm::CloseQuery()
{
    if (!TQlvDBEditForm::CloseQuery())
        return false;
    return Tip != TipArticole || ModalResult() != mrOk || UmpleTabelaManevra();
}
