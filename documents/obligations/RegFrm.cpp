// The currency regularisation window.
#include "documents/obligations/RegFrm.h"

#include "accounting/notes/NRegDB.h"
#include "accounting/notes/crglBase.h"

#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Forms.h"

#include <memory>

namespace
{
constexpr int colBank = 4, colMoneda = 5, colCurs = 6, colProvizion = 10;

String Pachet(int32_t Tip)
{
    switch (Tip)
    {
    case 45: return "PKG_REGTREZOR";
    case 46: return "PKG_REGPART";
    case 47: return "PKG_REGPERS";
    default: return String();
    }
}

String DataText(double Zi)
{
    return FormatDateTime("dd.mm.yyyy", TDateTime(Zi));
}

int64_t Cod(TField *f)
{
    return !f || f->IsNull() ? 0 : f->AsLargeInt();
}
} // namespace

TRegForm::TRegForm(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("RegForm");
    CreateTitleBar();
    SetCaption("Regularizare");
    SetClientSize(900, 520);
    BaseDS = new TDataSource(this);
    BaseDS->SetDataSet(RegDB ? RegDB->Reg : nullptr);
    BaseDS->OnDataChange = [this](TObject *, TField *f) { BaseDSDataChange(f); };
    auto grila = [this](const char *Nume, TDataSource *&DS, TDataSet *Linii,
                        std::initializer_list<std::pair<const char *, const char *>> Coloane)
    {
        DS = new TDataSource(this);
        DS->SetDataSet(Linii);
        auto *g = new TQlvDBGrid(this);
        g->SetName(Nume);
        g->SetParent(this);
        g->SetBounds(8, 120, 884, 340);
        g->SetDataSource(DS);
        g->SetVisible(false);
        for (const auto &[camp, titlu] : Coloane)
        {
            TColumn *c = g->Columns()->Add();
            c->SetFieldName(camp);
            c->Title()->SetCaption(titlu);
            c->SetWidth(96);
        }
        return g;
    };
    Reg1Grid = grila("Reg1Grid", Reg1DS, RegDB ? RegDB->Reg1 : nullptr,
                     {{"AUTONUMBERING", "Nr."}, {"DenPart", "Partener"}, {"SimbolCont", "Cont"}, {"Document", "Document"},
                      {"SoldDoc", "Sold valuta"}, {"SoldDocVal", "Sold Lei"}, {"SoldDocReg", "Sold Reg."},
                      {"Diferenta", "Diferenta"}});
    RegTrezor1Grid = grila("RegTrezor1Grid", RegTrezor1DS, RegDB ? RegDB->RegTrezor1 : nullptr,
                           {{"AUTONUMBERING", "Nr."}, {"DenBank", "Banca"}, {"Den_Cont", "Cont banca"},
                            {"SoldDoc", "Sold valuta"}, {"SoldDocVal", "Sold Lei"}, {"SoldDocReg", "Sold Reg."},
                            {"Diferenta", "Diferenta"}});
    RegPers1Grid = grila("RegPers1Grid", RegPers1DS, RegDB ? RegDB->RegPers1 : nullptr,
                         {{"AUTONUMBERING", "Nr."}, {"Den_Pers", "Persoana"}, {"Den_Cont", "Cont"},
                          {"SoldDoc", "Sold valuta"}, {"SoldDocVal", "Sold Lei"}, {"SoldDocReg", "Sold Reg."},
                          {"Diferenta", "Diferenta"}});
    auto buton = [this](const char *Nume, const char *Text, const char *Hint, int Left)
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName(Nume);
        b->SetParent(this);
        b->SetBounds(Left, 470, 170, 32);
        b->SetCaption(Text);
        b->SetHint(Hint);
        b->Kind = mkCustom;
        return b;
    };
    GenerareReg = buton("GenerareReg", "&Generare inregistrari", "", 8);
    BCurs = buton("BCurs", "Curs", "Preluare#automata#curs", 186);
    BJurnal = buton("BJurnal", "Jurnal", "Jurnal", 364);
    GenerareReg->OnClick = [this](TObject *) { GenerareRegClick(); };
    BCurs->OnClick = [this](TObject *) { BCursClick(); };
    BJurnal->OnClick = [this](TObject *) { BJurnalClick(); };
    if (RegDB)
    {
        TQlvDBDataViewInfo *v = nullptr;
        switch (RegDB->Tag())
        {
        case 45: v = RegDB->ViewRegBank; break;
        case 46: v = RegDB->ViewRegPart; break;
        case 47: v = RegDB->ViewRegPers; break;
        default: break;
        }
        if (v)
            SetCaption(v->Caption());
    }
    OnShow = [this](TObject *) { RegFormShow(); };
    UpdateRegButtons(nopCancel);
}

TQlvDBGrid *TRegForm::GridTip() const
{
    switch (RegDB ? RegDB->Tag() : 0)
    {
    case 45: return RegTrezor1Grid;
    case 46: return Reg1Grid;
    case 47: return RegPers1Grid;
    default: return nullptr;
    }
}

void TRegForm::RegFormShow()
{
    for (TQlvDBGrid *g : {Reg1Grid, RegTrezor1Grid, RegPers1Grid})
        g->SetVisible(g == GridTip());
}

void TRegForm::SetParamsReg()
{
    TDataSet *h = RegDB->Reg;
    qlvtools::CallProc("PKG_REG.SetParamsReg", {DataText(h->FieldByName("DATADOC")->AsFloat()),
                                                Cod(h->Fields(colMoneda)), h->Fields(colCurs)->AsFloat()});
}

void TRegForm::BaseDSDataChange(TField *Field)
{
    if (!Field || FSkipChange || !RegDB)
        return;
    TDataSet *h = RegDB->Reg;
    const int col = Field->Index();
    if (col == colMoneda && Cod(Field) != 0)
    {
        const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
        const Variant n = qlvtools::CallFunc("PKG_REG.GetNumRegsPerMonth",
                                             {int64_t(RegDB->Tag()), int64_t(l.Luna), int64_t(l.An), Cod(Field),
                                              Cod(h->Fields(0))});
        if (qlvtools::AsInt0(n) > 0)
        {
            MultiLangMsgDlg("Moneda a fost deja folosita intr-o regularizare in aceasta luna!#Selectati alta moneda!",
                            "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
            FSkipChange = true;
            Field->SetAsInteger(0);
            FSkipChange = false;
            Abort();
        }
    }
    if (col == colBank || col == colProvizion)
        SetParamsReg();
    if (col == colMoneda || col == colCurs)
    {
        RegDB->IsModified = true;
        UpdateRegButtons(nopEdit);
    }
}

void TRegForm::CancelFilters()
{
    if (RegDB && RegDB->Reg1->Active())
    {
        RegDB->Reg1->SetFiltered(false);
        RegDB->Reg1->SetFilter(String());
    }
}

void TRegForm::GenerareRegClick()
{
    CancelFilters();
    TDataSet *h = RegDB->Reg;
    String erori;
    if (Cod(h->Fields(colMoneda)) == 0)
        erori += "Alege moneda.#";
    // a rate of 0 is a rate; only an empty one is missing
    if (h->Fields(colCurs)->IsNull())
        erori += "Introdu curs.#";
    if (!erori.isEmpty())
    {
        MultiLangMsgDlg(erori, "Formular completat incorect!", mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    const TCursor vechi = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    struct Refa
    {
        TCursor c;
        ~Refa() { Screen->SetCursor(c); }
    } refa{vechi};
    SetParamsReg();
    qlvtools::CallProc(Pachet(int32_t(RegDB->Tag())) + ".GenerareReg", {});
    if (TQlvDBGrid *g = GridTip())
        if (TDataSet *linii = g->DataSource()->DataSet())
        {
            linii->Close();
            linii->Open();
            linii->Last();
            linii->First();
        }
    RegDB->IsModified = false;
}

double TRegForm::TryToGetCurs()
{
    TDataSet *h = RegDB->Reg;
    const Variant r = qlvtools::CallFunc("PKG_REG.GetCursBanca", {DataText(h->FieldByName("DATADOC")->AsFloat() + 1),
                                                                  Cod(h->Fields(colBank)), Cod(h->Fields(colMoneda))});
    if (r.IsNull() || r.IsEmpty())
        return -1;
    // a currency amount: four decimals
    const double v = r.AsFloat();
    return double(int64_t(v * 10000 + (v >= 0 ? 0.5 : -0.5))) / 10000;
}

void TRegForm::BCursClick()
{
    const double c = TryToGetCurs();
    if (c != -1)
        RegDB->Reg->Fields(colCurs)->SetAsFloat(c);
}

void TRegForm::BJurnalClick()
{
    std::unique_ptr<TToolsRgl> motor = std::make_unique<TToolsRgl>(1, RegDB, nullptr, nullptr);
    RegDB->JurnTool = motor.get();
    struct Final
    {
        TToolsRgl *&p;
        ~Final() { p = nullptr; }
    } final{RegDB->JurnTool};
    motor->ShowJurnal(this, false);
}

void TRegForm::UpdateRegButtons(TQlvDBNavigatorOperation Op)
{
    const bool editare = Op == nopAppend || Op == nopEdit;
    if (RegDB)
        RegDB->IsInEdit = editare;
    GenerareReg->SetEnabled(editare);
    BCurs->SetEnabled(editare);
    BJurnal->SetEnabled(!editare);
}

void TRegForm::NavRegBeforeOperation(TQlvDBNavigatorOperation Op)
{
    CancelFilters();
    CurrentOperation = Op;
}

void TRegForm::NavRegAfterOperation(TQlvDBNavigatorOperation Op)
{
    UpdateRegButtons(Op);
}

void TRegForm::BSubunitComeback(int64_t CodSubunit)
{
    if (!RegDB || !RegDB->Reg1->Active())
        return;
    if (CodSubunit > 0)
    {
        RegDB->Reg1->SetFilter("Subunitatea=" + IntToStr(CodSubunit));
        RegDB->Reg1->SetFiltered(true);
    }
    else
        CancelFilters();
}
