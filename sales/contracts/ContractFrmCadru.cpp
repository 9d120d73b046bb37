// A framework contract's commands that push its changes into the unsigned contracts generated from it: update them,
// add the current line to them, delete it from them.
#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tools/QlvToolsProc.h"
#include "framework/utils/DocsBackUp.h"
#include "pricing/DiscUnit.h"
#include "framework/data/QlvDBDataSource.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Forms.h"

String TFrmContract::RuleazaCadru(const String &Procedura, int64_t Cod)
{
    Screen->SetCursor(crSQLWait);
    struct TCursor
    {
        ~TCursor() { Screen->SetCursor(crDefault); }
    } cursor;
    // a change the server refused is shown as its error: an empty message would pass for a change made
    try
    {
        const Variant r = qlvtools::CallFunc(Procedura, {Cod}, Qlv32_MainSQLConnection);
        return r.IsNull() ? String() : r.AsString();
    }
    catch (const Exception &e)
    {
        return e.Message();
    }
}

void TFrmContract::bUpdCfCadruClick(TObject *)
{
    const String t =
        RuleazaCadru("PKG_CONTRACT.UPD_CONTRACTEDINCADRU", Modul()->Contract->Fields(hc::CodContract)->AsLargeInt());
    Informeaza(t);
}

void TFrmContract::bAddLinDinCadruClick(TObject *)
{
    TDataSet *r = Modul()->Contract1;
    if (!r->Active() || r->IsEmpty())
        return;
    Informeaza(RuleazaCadru("PKG_CONTRACT.ADD_LINIEDINCADRU", r->Fields(lc::CodContract1)->AsLargeInt()));
}

void TFrmContract::bDelLinDinCadruClick(TObject *)
{
    TDataSet *r = Modul()->Contract1;
    if (!r->Active() || r->IsEmpty())
        return;
    Informeaza(RuleazaCadru("PKG_CONTRACT.DEL_LINIEDINCADRU", r->Fields(lc::CodContract1)->AsLargeInt()));
}

// ---- the discount conditions of the lines

void TFrmContract::CopiazaProcent(int Coloana, const String &Pozitiv, const String &Negativ)
{
    const TDataSetState s = MainSource()->State();
    if (s != dsEdit && s != dsInsert)
    {
        if (IndicaEditare)
            IndicaEditare("Editare");
        return;
    }
    if (DiscObj)
        DiscObj->Multiplica_AdDim(Coloana, Pozitiv, Negativ);
}

void TFrmContract::LArtDocDiscTitleButtonClick(TObject *)
{
    CopiazaProcent(lc::ProcDisc, "majorare", "discount");
}

void TFrmContract::LArtDocAdDimTitleButtonClick(TObject *)
{
    CopiazaProcent(lc::AdDim, "marire", "diminuare");
}

void TFrmContract::bAddDiscCantClick(TObject *)
{
    TDataSet *c = Modul()->ContractC;
    if (!c->Active())
        c->Open();
    // the row's defaults come from the table's new-record rule
    c->Append();
}

void TFrmContract::bAddDiscZPClick(TObject *)
{
    TDataSet *t = Modul()->ContractT;
    if (!t->Active())
        t->Open();
    t->Append();
}

// ---- the contract's explanation

String TFrmContract::AlegeExplicatie(const String &Curenta)
{
    std::vector<String> v;
    if (AreVoieExplicatii ? AreVoieExplicatii() : false)
        v.push_back("...inregistrare noua");
    // the explanations already used, as the combo's list gives them
    auto q = qlvtools::OpenSql("SELECT DISTINCT UPPER(EXPLICATII) FROM <OWNER>.CONTRACT WHERE EXPLICATII IS NOT NULL "
                               "ORDER BY 1");
    for (; !q->Eof(); q->Next())
        if (const String t = q->Fields(0)->AsString().trimmed(); !t.isEmpty())
            v.push_back(t);
    const int i = AlegeExplicatieLista ? AlegeExplicatieLista(v, Curenta) : -1;
    String ales = i >= 0 && i < int(v.size()) ? v[size_t(i)] : Curenta;
    if (ales == "...inregistrare noua")
    {
        String text;
        ales = CereText && CereText("Explicatii contract", "Introdu textul:", text) ? text : Curenta;
    }
    return ales;
}

void TFrmContract::DBText1Click(TObject *)
{
    const TDataSetState s = MainSource()->State();
    if (s != dsEdit && s != dsInsert)
    {
        if (IndicaEditare)
            IndicaEditare("Editare");
        return;
    }
    TDataSet *h = Modul()->Contract;
    const String e = AlegeExplicatie(h->FieldByName("EXPLICATII")->AsString());
    h->FieldByName("EXPLICATII")->SetAsString(e.toUpper());
}

// ---- templates

String TFrmContract::TabeleSablon()
{
    return (String("Contract;M0;") + "\r\n" + "Contract1;U0;M1;" + "\r\n" + "ContractL;U0;U1;").toUpper();
}

void TFrmContract::SalvareSABLONnou1Click(TObject *)
{
    SalvareSABLONNou(Modul(), TabeleSablon(), BMaketa);
}

void TFrmContract::ImportdinSABLON1Click(TObject *)
{
    TDataSet *h = Modul()->Contract;
    const TDataSetState s = MainSource()->State();
    // only a contract not saved yet takes a template
    if ((s != dsEdit && s != dsInsert) || h->Fields(hc::CodContract)->AsLargeInt() > 0)
        return;
    ImportdinSABLON(h, Modul(), BMaketa);
}
