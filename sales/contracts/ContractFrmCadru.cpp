// A framework contract's commands that push its changes into the unsigned contracts generated from it: update them,
// add the current line to them, delete it from them.
#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"
#include "platform/vcl/Menus.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/QlvDBDocObj.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tools/QlvToolsProc.h"
#include "documents/CfgTableEdit.h"
#include <memory>
#include "framework/utils/DocsBackUp.h"
#include "pricing/DiscUnit.h"
#include "framework/data/QlvDBDataSource.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Forms.h"

// Commands of the contract window that work on the contract, line and discount tables of the
// module returned by Modul(). The framework commands send a key to a server procedure through one
// helper and show the text it returns, whether that is the procedure's answer or a caught error.
// The propagation command instead posts and sends the working tables before its call and rereads
// them after it. The remaining handlers deal with discount percentages, the contract's
// explanation, templates and the configurable extra tables; those that change the contract itself
// first require its main source to be in edit or insert state.
String TFrmContract::RuleazaCadru(const String &Procedura, int64_t Cod)
{
    Screen->SetCursor(crSQLWait);
    // The destructor puts the default cursor back on the normal return and on the caught error
    // alike, so no exit has to do it.
    struct TCursor
    {
        ~TCursor() { Screen->SetCursor(crDefault); }
    } cursor;
    // a change the server refused is shown as its error: an empty message would pass for a change made
    try
    {
        // A null result becomes an empty string, so the caller has a text to pass to Informeaza in
        // every case.
        const Variant r = qlvtools::CallFunc(Procedura, {Cod}, Qlv32_MainSQLConnection);
        return r.IsNull() ? String() : r.AsString();
    }
    catch (const Exception &e)
    {
        return e.Message();
    }
}

void TFrmContract::PropagaCondDiscClick(TObject *Sender)
{
    TContractDB *m = Modul();
    TDataSet *l = m->ContractL, *r = m->Contract1;
    // 1
    if (!l->Active() || l->IsEmpty() || !r->Active() || r->IsEmpty())
        return;
    if (auto *i = dynamic_cast<TMenuItem *>(Sender); i && SpeedBtnObj)
        SpeedBtnObj->SpeedBTN_LastMenuItem = i;
    // 2-3
    TQlvDBDetailTable *tabele[] = {m->ContractL, m->Contract1, m->ContractV, m->ContractT, m->ContractC};
    // The grids must not follow the posts and rereads below. The destructor of reface gives each
    // of the five tables its matching EnableControls.
    for (TQlvDBDetailTable *t : tabele)
        t->DisableControls();
    // The key is read before anything is posted or refreshed, because both can change the current
    // row. It serves twice: as the procedure's argument and to find the line again afterwards.
    const int64_t linie = r->Fields(lc::CodContract1)->AsLargeInt();
    // 6-7 on every exit: the tables read again, the same line current
    struct TReface
    {
        TContractDB *M;
        TQlvDBDetailTable *const (&T)[5];
        int64_t Linie;
        // Runs on the normal return and when a post, a send or the procedure throws, so the window
        // comes back with fresh rows and working controls either way.
        ~TReface()
        {
            Screen->SetCursor(crDefault);
            for (TQlvDBDetailTable *t : {M->ContractV, M->ContractT, M->ContractC, M->Contract1, M->ContractL})
                if (t->Active())
                    t->Refresh();
            TDataSet *l = M->ContractL;
            // The loop's body does the stepping. If no row carries the key any more, it stops at
            // the end of the table and the last row stays current.
            for (l->First(); !l->Eof() && l->Fields(lc::CodContract1)->AsLargeInt() != Linie;)
                l->Next();
            for (TQlvDBDetailTable *t : T)
                t->EnableControls();
            // Called by hand once the controls are on again, so that what depends on the current
            // line follows the row just found.
            M->ContractLAfterScroll(l);
        }
    } reface{m, tabele, linie};
    // 4: the working tables on the server hold the current edits
    for (TQlvDBDetailTable *t : tabele)
        if (t->Active())
            intrarifrm::Post(t);
    for (TQlvDBDetailTable *t : {m->ContractV, m->ContractT, m->ContractC, m->Contract1, m->ContractL})
        if (t->Active())
            t->NetUpdateRecord();
    // 5
    Screen->SetCursor(crSQLWait);
    // Nothing is caught here, unlike in RuleazaCadru: a server error leaves the method as an
    // exception, after reface has restored the window.
    qlvtools::CallProc("PKG_CONTRACT.TMP_PROPAGACONDDISC", {linie}, Qlv32_MainSQLConnection);
}

void TFrmContract::bUpdCfCadruClick(TObject *)
{
    // This command covers the whole contract, so it sends the header's key; the two below send the
    // key of one Contract1 row.
    const String t =
        RuleazaCadru("PKG_CONTRACT.UPD_CONTRACTEDINCADRU", Modul()->Contract->Fields(hc::CodContract)->AsLargeInt());
    Informeaza(t);
}

void TFrmContract::bAddLinDinCadruClick(TObject *)
{
    // The command needs a current row for its key, so a closed or empty table ends it without a
    // call or a message.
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
    // Outside edit and insert the percentages stay as they are; the user is only pointed to
    // "Editare", if that callback is set.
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
    // Both title buttons go through CopiazaProcent and differ only in the column and in the pair
    // of words for a positive and a negative percentage.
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
    // An unset callback counts as no permission, and the entry for a new text is then left out of
    // the list.
    if (AreVoieExplicatii ? AreVoieExplicatii() : false)
        v.push_back("...inregistrare noua");
    // the explanations already used, as the combo's list gives them
    auto q = qlvtools::OpenSql("SELECT DISTINCT UPPER(EXPLICATII) FROM <OWNER>.CONTRACT WHERE EXPLICATII IS NOT NULL "
                               "ORDER BY 1");
    for (; !q->Eof(); q->Next())
        if (const String t = q->Fields(0)->AsString().trimmed(); !t.isEmpty())
            v.push_back(t);
    // -1 stands for no choice, also when no list callback is set; the range test below then keeps
    // the current explanation.
    const int i = AlegeExplicatieLista ? AlegeExplicatieLista(v, Curenta) : -1;
    String ales = i >= 0 && i < int(v.size()) ? v[size_t(i)] : Curenta;
    // The entry is recognised by its text, since its place in the list depends on the permission.
    // Listed explanations are upper-cased by the query, so none of them can equal it.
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
    // Stored in upper case, as the query lists them: "Chirie teren" is written as "CHIRIE TEREN",
    // so spellings that differ only in case do not multiply.
    h->FieldByName("EXPLICATII")->SetAsString(e.toUpper());
}

// ---- templates

String TFrmContract::TabeleSablon()
{
    // One table per row, each part closed by a semicolon. After toUpper the text reads
    // CONTRACT;M0; then CONTRACT1;U0;M1; then CONTRACTL;U0;U1; with a line break between rows.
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

// ---- the contract's additional information

void TFrmContract::BExtContrClick(TObject *)
{
    TContractDB *m = Modul();
    TDataSet *h = m->Contract;
    const int32_t tip = m->TipDocument();
    // Supplier and leasing contracts keep their extra data in the ContractF pair of tables, all
    // other types in ContractEXT and ContractC1.
    const bool furnizor = tip == tipcontr::Furnizor || tip == tipcontr::Leasing;
    const String antet = furnizor ? "CONTRACTF" : "CONTRACTEXT", linii = furnizor ? "CONTRACTF1" : "CONTRACTC1";
    const String cod = IntToStr(h->Fields(hc::CodContract)->AsLargeInt());
    std::unique_ptr<TECfgEditor> e(new TECfgEditor(nullptr));
    // the editor sees every delivery row of the contract while it is open
    m->Contract1->SetFiltered(false);
    // Declared after the editor and so destroyed before it: the global ECfgEditor is cleared while
    // the editor still exists. The scroll handler is then run for Contract1, whose filter was
    // switched off above.
    struct TRefa
    {
        TFrmContract *f;
        ~TRefa()
        {
            ECfgEditor = nullptr;
            f->Modul()->Contract1AfterScroll(f->Modul()->Contract1);
        }
    } refa{this};
    ECfgEditor = e.get();
    auto text = [h](const char *c) { return h->FieldByName(c)->AsString(); };
    e->PDoc->SetCaption("Contract " + text("SERIADOC") + text("NRDOC") + " / " + text("DATADOC"));
    e->SetTag(tip);
    e->FOnsaveDocument = [this](TObject *s) { OnSaveExtensii(s); };
    auto *obAntet = new TCFGObj(antet, h, "SELECT * FROM " + String(furnizor ? "ContractF" : "ContractEXT") +
                                              " WHERE CODContract = " + cod);
    auto *obLinii = new TCFGObj(linii, m->Contract1,
                                "SELECT * FROM " + String(furnizor ? "ContractF1" : "ContractC1") +
                                    " WHERE CODCONTRACT1 IN (SELECT CODCONTRACT1 FROM CONTRACT1 WHERE CODCONTRACT = " +
                                    cod + ")");
    // Only an initialised object is handed to the editor; one that is not is deleted here, as
    // nothing else holds it.
    if (obAntet->FInitializat)
        e->AddObject(obAntet);
    else
        delete obAntet;
    if (obLinii->FInitializat)
    {
        e->AddObject(obLinii);
        obLinii->AddFrontField("DenObiect", "Articol", 275, taLeftJustify);
        if (!furnizor)
        {
            obLinii->AddFrontField("DataStart", "Data livrare", 100, taLeftJustify);
            obLinii->AddFrontField("DenSediuLivrare", "Sediu livrare", 100, taLeftJustify);
        }
    }
    else
        delete obLinii;
    // Neither table has a structure defined, so there is nothing to edit. The early return still
    // runs refa and frees the editor.
    if (e->ListaObiecte.empty())
    {
        Mesaj("Nu ai definit structura tabelelor configurabile pentru acest tip de document", 1, false);
        return;
    }
    if (ArataExtensii)
        ArataExtensii(*e);
    else
        e->ShowModal();
}
