// The input document window's remaining header rules, line cell commands, lookups and advance invoicing over
// the sandbox: self-invoice numbers taken and given back, the scale take-over buttons, what the header shows by
// kind, the customs import mark of a lei document, the contract and internal-order searches over the shared
// views, the original price of a line, the received stock lines' price rule and the advance lines.
#include "documents/inputs/IntrariFrm.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"
#include "tests/documents/inputs/IntrariFrmTestBase.h"

#include "documents/CarneteDoc.h"
#include "documents/inputs/NIntrariDB.h"
#include "tools/QlvTools.h"
#include "tools/Validatori.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

// Drives the input document window with nobody at the screen: a subclass answers its searches and
// dialogs from plain fields, and a fixture opens it for a document kind. Tests that need database
// rows insert them before the window opens, then write header fields through T() or line fields
// through L(). They check what follows in the controls, in the fields and in the search the
// subclass recorded. Expected messages and answers are registered before the step that raises
// them.
FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::Occurrences;
using doctests::Shown;

// The window with its searches, dialogs and scale answered by the test.
class TFrmIntrariCmd : public TFrmIntrari
{
public:
    using TFrmIntrari::TFrmIntrari;
    // every search records the codes of its view's rows; a chosen code is located and taken
    std::vector<int64_t> Randuri;
    // Name of the connection last searched. Nothing resets it, so an empty value means that no
    // search has opened since the window was created.
    String Cautare;
    // A negative value declines the search. Zero counts as a real code, because searches can list
    // a row with code 0.
    int64_t Alege = -1;
    // The rows are recorded before the choice is made, so a declined search still tells the test
    // what it offered. Column 0 of the view is taken as the code. A missing or closed view returns
    // false with an empty list.
    bool AlegeDinCautare(TQlvDBDataConnection *Dc, TControl *, int64_t) override
    {
        Cautare = Dc->Name();
        Randuri.clear();
        TDataSet *v = Dc->DataSet();
        if (!v || !v->Active())
            return false;
        TQlvDBDataViewProps *p = GetDataViewProps(v);
        if (p && p->Info() && p->Info()->SQLFiltered)
        {
            // a view filtered by its key holds one row until its search opens: what the search would list is
            // its text as the variables wrote it
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(Qlv32_MainSQLConnection);
            // The key filter placeholder is cut out in any letter case, so the copy returns every
            // row the rest of the query allows.
            q.SetSQLText(StringReplace(p->Info()->SQL()->Text(), "<where_filter>", "", {rfReplaceAll, rfIgnoreCase}));
            q.Open();
            for (q.First(); !q.Eof(); q.Next())
                Randuri.push_back(q.Fields(0)->AsLargeInt());
        }
        else
            for (v->First(); !v->Eof(); v->Next())
                Randuri.push_back(v->Fields(0)->AsLargeInt());
        // The choice is located in the view itself and not in the copy above, which leaves the
        // view's cursor on the chosen row. With -1 the test stops at the first condition and the
        // locate is not tried.
        return Alege >= 0 && v->Locate(v->Fields(0)->FieldName(), Variant(Alege), {});
    }
    bool Preluat = false;
    bool PreluateCantarBCAR() override { return Preluat; }
    // the advance value dialog answers Avans, or is cancelled
    double Avans = 0;
    bool AvansConfirmat = true;
    // The value is handed over even when the dialog is cancelled, so a test can show that the
    // window ignores it in that case.
    bool CereValoareAvans(double &Valoare) override
    {
        Valoare = Avans;
        return AvansConfirmat;
    }
    int64_t ArtAsociat = 0;
    // Counts the requests for the article list, so a test can tell "not asked" from "asked and
    // nothing chosen".
    int CereriArt = 0;
    // Code 0 stands for no choice: the name comes back empty and the result is false. With 77 the
    // name is "Asociat 77" and the result is true.
    bool GetArtOrigFromNart(TControl *, int64_t &CodObiect, String &DenObiect) override
    {
        ++CereriArt;
        CodObiect = ArtAsociat;
        DenObiect = ArtAsociat ? "Asociat " + IntToStr(ArtAsociat) : String();
        return ArtAsociat != 0;
    }
};

class IntrariFrmCmdDb : public intrarifrmtest::IntrariFrmFaraTestare
{
protected:
    static int64_t I(int c) { return T()->Fields(c)->AsLargeInt(); }
    // Opens the window and keeps it in w under its test type, so the tests reach the recorded
    // searches and prepared answers. The wrapper drops the argument the base passes and checks
    // Inainte first, since calling an empty std::function throws.
    TFrmIntrariCmd *Fereastra(int32_t Tip, const std::function<void()> &Inainte = {})
    {
        w = IntrariFrmBase::Fereastra<TFrmIntrariCmd>(Tip,
                                                      [&](TIntrariDB *)
                                                      {
                                                          if (Inainte)
                                                              Inainte();
                                                      });
        return w;
    }
    TFrmIntrariCmd *w = nullptr;
};
} // namespace

// ---- the header ----

TEST_F(IntrariFrmCmdDb, SelfInvoiceTakesANumberOfItsBookAndGivesItBackWhenUnchecked)
{
    Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
         "VALUES (1701, 'AF', 'Autofacturi', 'AF', 40, 60, 0, 1792)");
    Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (1701, 1701, 1)");
    // The whole range 40 to 60 is entered as free, so the first number handed out must be 40.
    Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 1701, 40, 60)");
    Fereastra(1);
    // The book is dereferenced further down, so the test stops here if the window has not created
    // it.
    ASSERT_NE(IntrariDB->CarnetAutofacturare, nullptr);
    T()->Fields(fINTRARI_Autofacturare)->SetAsInteger(1);
    EXPECT_EQ(I(fINTRARI_CarnetDoc), 1701);
    EXPECT_EQ(I(fINTRARI_NrDoc), 40);
    EXPECT_EQ(T()->Fields(fINTRARI_SeriaDoc)->AsString(), "AF");
    EXPECT_TRUE(w->BCarnetDoc->Visible());

    T()->Fields(fINTRARI_Autofacturare)->SetAsInteger(0);
    EXPECT_TRUE(T()->Fields(fINTRARI_CarnetDoc)->IsNull());
    EXPECT_TRUE(T()->Fields(fINTRARI_NrDoc)->IsNull());
    EXPECT_TRUE(T()->Fields(fINTRARI_SeriaDoc)->AsString().isEmpty());
    EXPECT_EQ(IntrariDB->CarnetAutofacturare->CarnetCurent(), 0);
    EXPECT_FALSE(w->BCarnetDoc->Visible());
    // the number given back is the one taken again, not the next
    T()->Fields(fINTRARI_Autofacturare)->SetAsInteger(1);
    EXPECT_EQ(I(fINTRARI_NrDoc), 40);
}

TEST_F(IntrariFrmCmdDb, ScaleTakeOverButtonFollowsTheInvoiceKindInScaleModeOnly)
{
    // Each row gives the document kind, scale mode, take-over state and invoice kind, then the
    // expected visibility of the two buttons and the enabled state of the first. The same invoice
    // kind 8 shows the scale button in kind 1 and hides it in kind 3.
    struct Caz
    {
        const char *nume;
        int32_t tip;
        bool cantar, preluat;
        int factura;
        bool vedeCantar, vedeBCAR, activ;
    } cazuri[] = {
        {"scale kind", 1, true, false, 8, true, false, true},
        {"weighing-ticket kind", 1, true, false, 11, false, true, true},
        {"another kind", 1, true, false, 3, false, false, true},
        {"scale mode off", 1, false, false, 8, false, false, true},
        {"already taken over", 1, true, true, 8, true, false, false},
        {"kind without scales", 3, true, false, 8, false, false, false},
    };
    for (const Caz &c : cazuri)
    {
        Fereastra(c.tip);
        // Scale mode is expressed by the bevel of the panel: lowered is on, raised is off. The
        // bevel and the take-over answer are set before the invoice kind, because writing that
        // field is the last step before the buttons are checked.
        w->CuCantar->SetBevelOuter(c.cantar ? bvLowered : bvRaised);
        w->Preluat = c.preluat;
        T()->Fields(fINTRARI_TipFactura)->SetAsInteger(c.factura);
        EXPECT_EQ(w->bPrelCantar->Visible(), c.vedeCantar) << c.nume;
        EXPECT_EQ(w->bPrelBCAR->Visible(), c.vedeBCAR) << c.nume;
        // Enabled is checked apart from visible: for invoice kind 3 the button is hidden yet still
        // enabled, while after a take-over it is visible but disabled.
        EXPECT_EQ(w->bPrelCantar->Enabled(), c.activ) << c.nume;
        Inchide();
    }
}

TEST_F(IntrariFrmCmdDb, HeaderShowsTheCustodyNotesAndDueDateReferenceByKind)
{
    // Kind 7 appears twice because the transaction matters there: with 0 the PColete panel shows,
    // with 9 it is hidden, and the custody button stays visible in both.
    struct Caz
    {
        int32_t tip;
        int tranzactie;
        bool custodie, colete, dataStart;
    } cazuri[] = {
        {1, 0, false, false, true},
        {9, 0, false, false, true},
        {7, 0, true, true, false},
        {7, 9, true, false, false},
        {3, 0, false, false, false},
    };
    for (const Caz &c : cazuri)
    {
        // The transaction type is written in the opening callback and not after it, so the checks
        // see the header as the window shows it on opening.
        Fereastra(c.tip, [&] { T()->Fields(fINTRARI_TipTranzactie)->SetAsInteger(c.tranzactie); });
        const String n = "kind " + IntToStr(c.tip) + "/" + IntToStr(c.tranzactie);
        EXPECT_EQ(w->BPrintCustodie->Visible(), c.custodie) << n.toStdString();
        // One button serves two purposes, and its hint is what tells them apart: kind 7 reads
        // "Document", the other kinds keep the custody text even though the button is hidden
        // there.
        EXPECT_EQ(w->BPrintCustodie->Hint(), c.tip == 7 ? "Document" : "Listare custodie") << n.toStdString();
        EXPECT_EQ(w->PColete->Visible(), c.colete) << n.toStdString();
        EXPECT_EQ(w->bPrintNotaCantar->Visible(), c.tip == 7) << n.toStdString();
        EXPECT_EQ(w->RDataStart->Visible(), c.dataStart) << n.toStdString();
        Inchide();
    }
}

TEST_F(IntrariFrmCmdDb, AnalysisCodeAndInvoiceKindLabelFollowTheHeader)
{
    Fereastra(1);
    // The analysis code is a global that outlives the window, so it is saved here and put back
    // after the check. The check is an EXPECT, which lets the restoring line run even when it
    // fails.
    const int64_t old = EXPERT_CodAnaliza;
    T()->Fields(fINTRARI_CodAnaliza)->SetAsInteger(73);
    EXPECT_EQ(EXPERT_CodAnaliza, 73);
    EXPERT_CodAnaliza = old;

    w->PLTipFact->SetVisible(true);
    T()->Fields(fINTRARI_TipFactura)->SetAsInteger(14);
    w->BaseDSRecordChanged(nullptr);
    EXPECT_EQ(w->LTipFact->Caption(), GetTipFactura(14, false));
    // The expected caption comes from the same function the label is compared with, so this check
    // keeps two empty texts from passing as equal.
    EXPECT_FALSE(w->LTipFact->Caption().isEmpty());
}

TEST_F(IntrariFrmCmdDb, LeiDocumentClearsTheCustomsImportMark)
{
    Fereastra(1);
    TDataSet *dvi = IntrariDB->DVI;
    ASSERT_TRUE(dvi->Active());
    // A customs record with import type 1 must exist first, otherwise the box would not be checked
    // and its clearing would prove nothing.
    dvi->Append();
    dvi->Fields(fDVI_TipImport)->SetAsInteger(1);
    dvi->Post();
    EXPECT_EQ(w->DVOT->State(), cbChecked);
    // Going through currency 5 makes the step to 0, which is lei, a real change whatever currency
    // the new document starts with.
    T()->Fields(fINTRARI_Moneda)->SetAsInteger(5);
    T()->Fields(fINTRARI_Moneda)->SetAsInteger(0);
    EXPECT_TRUE(dvi->Fields(fDVI_TipImport)->IsNull());
    EXPECT_NE(w->DVOT->State(), cbChecked);
    EXPECT_FALSE(w->DVOT->Enabled());
}

// ---- line commands ----

TEST_F(IntrariFrmCmdDb, ContractButtonOffersThePartnersContractLinesAtTheDocumentDate)
{
    Seteaza(93101, "TipContrIntrari", "0");
    // a supplier contract of partner 5 valid in January, one expired, and one of another partner
    Exec("INSERT INTO contract (codcontract, tipdoc, nrdoc, datadoc, datastart, datastop, partener, subunitatea, "
         "activ) VALUES (93110, 10, 321, '2024-01-01', '2024-01-01', '2024-12-31', 5, 1792, 1), "
         "(93111, 10, 322, '2023-01-01', '2023-01-01', '2023-06-30', 5, 1792, 1), "
         "(93112, 10, 323, '2024-01-01', '2024-01-01', '2024-12-31', 6, 1792, 1)");
    // Each line code is its contract's code followed by 1, so 931101 in the result can be traced
    // to contract 93110.
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, cant, pret) VALUES (931101, 93110, 1, 5, 2), "
         "(931111, 93111, 1, 5, 2), (931121, 93112, 1, 5, 2)");
    Fereastra(1);
    Linie("=", 1, 2);
    // without a partner the search does not open
    w->ComandaColoana("CONTRACT", w->LArtDoc);
    EXPECT_TRUE(w->Cautare.isEmpty());

    T()->Fields(fINTRARI_Partener)->SetAsLargeInt(5);
    w->Alege = 931101;
    w->ComandaColoana("CONTRACT", w->LArtDoc);
    EXPECT_EQ(w->Cautare, "DCContr");
    EXPECT_EQ(std::set<int64_t>(w->Randuri.begin(), w->Randuri.end()), (std::set<int64_t>{0, 931101}));
    EXPECT_EQ(L()->Fields(fINTRARI1_CodContract1)->AsLargeInt(), 931101);
    // The line shows the contract's document number, 321, while the link kept in CodContract1 is
    // the code of the contract line.
    EXPECT_EQ(L()->Fields(fINTRARI1_Contract)->AsLargeInt(), 321);
}

TEST_F(IntrariFrmCmdDb, InternalOrderSearchesListTheOrdersOfTheDocumentsProductionUnit)
{
    Exec("INSERT INTO ngest (codgest, den_gest) VALUES (93201, 'Sectia A'), (93202, 'Sectia B') ON CONFLICT DO "
         "NOTHING");
    for (auto [cod, gest] : {std::pair{93210, 93201}, std::pair{93211, 93202}})
    {
        const String c = IntToStr(cod);
        Exec("INSERT INTO comanda (codcomanda, tipdoc, operat, anulat, inchisa, nrdoc, prefixdoc, datadoc, an, luna, "
             "subunitatea, codgest) VALUES (" + c + ", 53, 1, 0, 0, " + c + ", 'CI', '2024-01-05', 2024, 1, 1792, " +
             IntToStr(gest) + ")");
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, consum) VALUES (" + c + "1, " + c + ", 1, 1)");
        Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, tip, cant, rest) VALUES (" + c + "2, " +
             c + "1, 1, 0, 10, 5)");
    }
    Fereastra(7, [] { T()->Fields(fINTRARI_CodGestProd)->SetAsLargeInt(93201); });
    Linie("=", 2, 5);
    w->ComandaColoana("CMDINT", w->LArtDoc);
    EXPECT_EQ(w->Cautare, "DCCmdInt1");
    // This search lists order lines, hence 932101. The title button further down lists whole
    // orders, hence 93210. Order 93211 of the other unit must appear in neither.
    EXPECT_EQ(std::set<int64_t>(w->Randuri.begin(), w->Randuri.end()), (std::set<int64_t>{0, 932101}));

    // the title button relinks to one of the unit's orders
    Mesaj m;
    Raspunde(m, true);
    w->LArtDoc_NrCmdInt1_TitleButtonClick(w->LArtDoc);
    EXPECT_EQ(w->Cautare, "DCCmdInt");
    EXPECT_EQ(std::set<int64_t>(w->Randuri.begin(), w->Randuri.end()), (std::set<int64_t>{0, 93210}));
}

// A unit chosen sends the document's date to the session and reads the ordered recipes again: the internal orders
// of the current unit dated up to it whose products are not all received.
TEST_F(IntrariFrmCmdDb, TheOrderedRecipesFollowTheDocumentsDateOnceAUnitIsChosen)
{
    Exec("INSERT INTO ngest (codgest, den_gest) VALUES (93203, 'Sectia C') ON CONFLICT DO NOTHING");
    struct Comanda
    {
        int64_t cod;
        const char *data;
        double primit;
    };
    // The three orders separate the two conditions: 93220 is early and not received, 93221 is not
    // received but dated 20 January, and 93222 is early with all 4 accepted pieces received.
    for (const Comanda &c : {Comanda{93220, "2024-01-05", 0}, Comanda{93221, "2024-01-20", 0},
                             Comanda{93222, "2024-01-05", 4}})
    {
        const String k = IntToStr(c.cod);
        Exec("INSERT INTO comanda (codcomanda, tipdoc, operat, anulat, inchisa, nrdoc, prefixdoc, datadoc, an, luna, "
             "subunitatea, codgest) VALUES (" + k + ", 53, 1, 0, 0, " + k + ", 'CI', '" + c.data +
             "', 2024, 1, 1792, 93203)");
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, consum, cantacceptat) VALUES (" + k + "1, " +
             k + ", 1, 1, 4)");
        // An order with nothing received gets no link row at all, so the query must also cope with
        // a missing match and not only with a quantity of 0.
        if (c.primit > 0)
            Exec("INSERT INTO intrprodlink (codintrprodlink, codliniecomanda, cant) VALUES (" + k + "9, " + k +
                 "1, " + FloatToStr(c.primit) + ")");
    }
    Fereastra(1);
    // The unit must be current before the handler runs, because the orders are read for the
    // current unit.
    SetGestCurentaLocatii(93203, 0);
    // Reads the lookup's view afresh at each call. A missing or closed view gives an empty set,
    // which fails the comparisons instead of crashing the test.
    const auto randuri = [this]
    {
        std::set<int64_t> r;
        TDataSet *v = w->DCProdComp->DataSet();
        if (v && v->Active())
            for (v->First(); !v->Eof(); v->Next())
                r.insert(v->Fields(0)->AsLargeInt());
        return r;
    };
    w->AfterSelectGest(nullptr);
    EXPECT_EQ(randuri(), (std::set<int64_t>{932201}));
    // The later date takes in the order of 20 January, so 932211 joins the list. The fully
    // received 93222 stays out, which shows that the date is not the only condition. The handler
    // is called again because it is what rereads the list.
    T()->Fields(fINTRARI_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 25));
    w->AfterSelectGest(nullptr);
    EXPECT_EQ(randuri(), (std::set<int64_t>{932201, 932211}));
    // the reception units' lookup calls it after a choice
    ASSERT_TRUE(w->DCGest->EnsureConnected());
    TQlvDBDataViewProps *p = GetDataViewProps(w->DCGest->DataSet());
    ASSERT_NE(p, nullptr);
    // Only the presence of a handler is checked here; it is not called through the lookup.
    EXPECT_TRUE(bool(p->AfterChoose));
}

TEST_F(IntrariFrmCmdDb, OriginalPriceMenuOfStockAndServiceLines)
{
    Fereastra(1);
    // The expected price is formatted with the same kind of call as on screen, so the test does
    // not depend on the regional separators.
    const String lei = GetSimbolMoneda(0), pret = FormatFloat("#,##0.00", 1234.5);
    // An empty text means that the menu offers no original price for that line or column. Blind
    // mode hides only the amount; the currency stays.
    struct Caz
    {
        const char *nume, *tip, *camp;
        bool orb;
        String text;
    } cazuri[] = {
        {"stock line", "=", "PU", false, "Pret initial : " + pret + " - " + lei},
        {"service line", "S", "PU", false, "Pret initial : " + pret + " - " + lei},
        {"blind mode", "=", "PU", true, "Pret initial : *** - " + lei},
        {"discount line", "G", "PU", false, String()},
        {"another column", "=", "Cant", false, String()},
    };
    for (const Caz &c : cazuri)
    {
        Linie(c.tip, 1, 2, [](TDataSet *l) { l->Fields(fINTRARI1_PretOrig)->SetAsFloat(1234.5); });
        // Written for every case, so the blind case does not carry over into the ones after it.
        IntrariDB->KConstBlind = c.orb;
        EXPECT_EQ(w->TextPretInitial(c.camp), c.text) << c.nume;
    }
    IntrariDB->KConstBlind = false;
}

TEST_F(IntrariFrmCmdDb, ContractDiscountTakesTheArticleListsChoiceOnlyWhenAskedByHand)
{
    Fereastra(1);
    Linie("S", 1, 2);
    w->ArtAsociat = 77;
    // With false the article list must not be consulted even though an answer of 77 is ready, and
    // the counter at 0 proves it.
    w->SolveDiscountContract(w->LArtDoc, false);
    EXPECT_EQ(w->CereriArt, 0);
    EXPECT_EQ(L()->Fields(fINTRARI1_CodObiectOrig)->AsLargeInt(), 0);
    w->SolveDiscountContract(w->LArtDoc, true);
    EXPECT_EQ(L()->Fields(fINTRARI1_CodObiectOrig)->AsLargeInt(), 77);
    EXPECT_EQ(L()->Fields(fINTRARI1_InfoMF)->AsString(), "Asociat 77");
    // nothing chosen clears the association
    w->ArtAsociat = 0;
    // The field still holds 77 from the previous call, so finding 0 afterwards shows that an empty
    // choice overwrites the old association.
    w->SolveDiscountContract(w->LArtDoc, true);
    EXPECT_EQ(L()->Fields(fINTRARI1_CodObiectOrig)->AsLargeInt(), 0);
    EXPECT_TRUE(L()->Fields(fINTRARI1_InfoMF)->AsString().isEmpty());
    // the list itself is offered only when the firm allows it
    Seteaza(93120, "ArtAsocDinNom", "0");
    // The code starts at 5 so that the 0 found afterwards can only come from the method. The
    // qualified call goes past the test's override to the window's own method.
    int64_t cod = 5;
    String den = "x";
    EXPECT_FALSE(w->TFrmIntrari::GetArtOrigFromNart(w->LArtDoc, cod, den));
    EXPECT_EQ(cod, 0);
}

// ---- advance invoicing ----

TEST_F(IntrariFrmCmdDb, AdvanceLineTakesTheArticlesMonthRecordAndTheTypedValue)
{
    Fereastra(1);
    w->Avans = 250;
    ASSERT_TRUE(w->AdaugaLinieAvans(2));
    // The month table is read without a locate, so the name check relies on the advance line's
    // call leaving it on the article's record.
    TMemTable *luna = KConst->GetNArtObjLuna();
    EXPECT_EQ(L()->Fields(fINTRARI1_TipLinie)->AsString(), "V");
    EXPECT_EQ(L()->Fields(fINTRARI1_CodObiect)->AsLargeInt(), 2);
    EXPECT_EQ(L()->Fields(fINTRARI1_DenObiect)->AsString(), luna->FieldByName("Denumire")->AsString());
    // A missing service account is read as 0 through coalesce, so both sides compare as numbers.
    EXPECT_EQ(L()->Fields(fINTRARI1_ContServ)->AsLargeInt(),
              Val("SELECT coalesce(a.contserviciu, 0) FROM nart a JOIN nartobj o ON o.codarticol = a.codarticol "
                  "WHERE o.codobiect = 2").toLongLong());
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_Cant)->AsFloat(), 1);
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_Paritate)->AsFloat(), 1);
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_PU)->AsFloat(), 250);
    // Browse state shows that the line was posted and not left in editing.
    EXPECT_EQ(L()->State(), dsBrowse);

    // a cancelled value leaves the price at 0; an article without a month record adds nothing
    w->AvansConfirmat = false;
    ASSERT_TRUE(w->AdaugaLinieAvans(2));
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_PU)->AsFloat(), 0);
    const int linii = L()->RecordCount();
    EXPECT_FALSE(w->AdaugaLinieAvans(987654321));
    EXPECT_EQ(L()->RecordCount(), linii);
}

TEST_F(IntrariFrmCmdDb, AdvanceInvoicingWantsThePartner)
{
    Fereastra(1);
    Mesaj m;
    ExpectMessage(m);
    w->Facturareavans1Click(w->Facturareavans1);
    EXPECT_EQ(Shown(m.text), "Selecteaza partenerul !");
    // The refusal must come before a line is started, so no empty advance line may remain.
    EXPECT_EQ(L()->RecordCount(), 0);
}

// ---- received stock lines ----

TEST_F(IntrariFrmCmdDb, RegistrationPriceIsTypedOnlyOnLinesAtASaleTypePrice)
{
    Fereastra(1);
    TDataSet *s = IntrariDB->NirStoc;
    ASSERT_TRUE(s->Active());
    TQlvDBColumn *pret = w->Coloana(w->LNirStoc, "Pret");
    ASSERT_NE(pret, nullptr);
    // Price type 1 leaves the column open only to users with the right, while type 0 keeps it
    // read-only for everyone. Type 0 comes last, so its row is the current one in the checks after
    // the loop.
    for (int tipPret : {1, 0})
    {
        s->Append();
        s->Fields(fNIRSTOC_DifPret)->SetAsInteger(tipPret);
        s->Fields(fNIRSTOC_Pret)->SetAsFloat(12);
        s->Fields(fNIRSTOC_PretAchiz)->SetAsFloat(10);
        s->Fields(fNIRSTOC_CantNir)->SetAsFloat(1);
        s->Post();
        w->DsNirStocRecordChanged(nullptr);
        EXPECT_EQ(pret->ReadOnly(), tipPret != 1 || !AccesGranted("ModiPUInreg")) << tipPret;
        // the markup label says its text once
        EXPECT_EQ(Occurrences(w->LAdaos->Caption(), "Adaos"), 1) << w->LAdaos->Caption().toStdString();
    }
    // The current row has price type 0, and its markup reads 0 % although its price of 12 stands
    // above the purchase price of 10.
    EXPECT_EQ(w->LAdaos->Caption(), "Adaos " + FormatFloat("#,##0.00", 0) + " %");
    w->PopUpNirstocPopup(nullptr);
    EXPECT_EQ(w->PopupNirStoc->Items()->Items(0)->Caption(),
              "CodNirstoc = " + s->Fields(fNIRSTOC_CodNirStoc)->AsString());
}

TEST_F(IntrariFrmCmdDb, ChosenSeatGivesTheHeaderItsCountryAndEuFlag)
{
    Fereastra(1);
    // The handler receives a plain data set, so a table in memory with the seat's columns can
    // stand for the chosen row. AppendRecord fills the values in the order in which the columns
    // were added.
    TMemTable sediu(nullptr);
    sediu.FieldDefs().Add("CodAgenda", ftFloat, 0);
    sediu.FieldDefs().Add("Tara", ftString, 5);
    sediu.FieldDefs().Add("UE", ftFloat, 0);
    sediu.CreateDataSet();
    sediu.Open();
    sediu.AppendRecord({Variant(int64_t(4)), Variant(String("DE")), Variant(int64_t(1))});
    w->AfterLocatieChoosen(&sediu);
    EXPECT_EQ(T()->Fields(fINTRARI_SimbAutoTara)->AsString(), "DE");
    EXPECT_EQ(I(fINTRARI_PartComunitar), 1);
    // no seat changes nothing
    sediu.EmptyDataSet();
    w->AfterLocatieChoosen(&sediu);
    EXPECT_EQ(T()->Fields(fINTRARI_SimbAutoTara)->AsString(), "DE");
}

TEST_F(IntrariFrmCmdDb, ReceptionUnitAndAccountingTypeLookupsCheckTheirChoice)
{
    Fereastra(1);
    TQlvDBColumn *gest = w->Coloana(w->LNir, "Gest");
    ASSERT_NE(gest, nullptr);
    EXPECT_EQ(gest->LookupSource(), w->DCGest);
    ASSERT_TRUE(w->DCGest->EnsureConnected());
    ASSERT_NE(w->ValidareGest, nullptr);
    EXPECT_NE(w->ValidareGest->GestProps, nullptr);
    // a reception not saved yet takes any unit
    TDataSet *nir = IntrariDB->NIR;
    // the firm has no reception number book: the new reception says so
    Mesaj carnet;
    ExpectMessage(carnet);
    nir->Append();
    nir->Fields(fNIR_Gest)->SetAsInteger(3);
    nir->Post();
    // The chosen unit is 4 while the reception holds 3, so the handler faces a real change. Its
    // answer starts as false, so true can only come from the handler, and OldNirGest must keep the
    // unit held before the change.
    TMemTable ales(nullptr);
    ales.FieldDefs().Add("CodGest", ftFloat, 0);
    ales.CreateDataSet();
    ales.Open();
    ales.AppendRecord({Variant(int64_t(4))});
    bool poate = false;
    w->ValidareGest->BeforeGestSelected(&ales, poate);
    EXPECT_TRUE(poate);
    EXPECT_EQ(w->OldNirGest, 3);

    // the accounting types of the stock lines are checked for the document's kind
    TQlvDBColumn *tip = w->Coloana(w->LNirStoc, "CodIOArt");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->LookupSource(), w->DCTipCont);
    ASSERT_TRUE(w->DCTipCont->EnsureConnected());
    ASSERT_NE(w->ValidareIoArt, nullptr);
    // The validator must carry the kind the window was opened with, here 1.
    EXPECT_EQ(w->ValidareIoArt->TipDoc, 1);
    EXPECT_NE(w->ValidareIoArt->IoArtProps, nullptr);

    // the storage locations offered are those of the reception's unit
    ASSERT_TRUE(w->DsLocatiiGest->EnsureConnected());
    w->OnBeforeShowLocatiiGest();
    EXPECT_TRUE(w->DsLocatiiGest->DataSet()->Active());
}

TEST_F(IntrariFrmCmdDb, ServiceLineChoosesItsVehicleThroughTheFleetLookup)
{
    Exec("INSERT INTO nparcaut (codnparcaut, nrinmatriculare, denumire, inactiv) VALUES (93301, 'B 11 ABC', 'Duba', "
         "0), (93302, 'B 22 XYZ', 'Vechi', 1)");
    Fereastra(1);
    Linie("S", 1, 10);
    w->DsIntrari1RecordChanged(nullptr);
    TQlvDBColumn *info = w->Coloana(w->LArtDoc, "InfoMF");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->LookupSource(), w->DCParcAuto);
    ASSERT_EQ(info->PickList()->Count(), 3);
    // These two entries link the lookup to the line: the vehicle's CODNPARCAUT is what goes into
    // the line's CODAUTO field.
    EXPECT_EQ(info->PickList()->Strings(1), "CODEFIELD=CODAUTO");
    EXPECT_EQ(info->PickList()->Strings(2), "LOOKUPFIELD=CODNPARCAUT");

    w->Alege = 93301;
    w->SelectAuto(w->LArtDoc);
    EXPECT_EQ(w->Cautare, "DCParcAuto");
    // an inactive vehicle is not offered
    EXPECT_EQ(std::count(w->Randuri.begin(), w->Randuri.end(), 93302), 0);
    EXPECT_EQ(L()->Fields(fINTRARI1_CodAuto)->AsLargeInt(), 93301);
    // The line shows the registration number, not the vehicle's name "Duba".
    EXPECT_EQ(L()->Fields(fINTRARI1_InfoMF)->AsString(), "B 11 ABC");
}

TEST_F(IntrariFrmCmdDb, ReceptionPageButtonsAddFromRemainsAndDeleteStockLines)
{
    Fereastra(1);
    TDataSet *nir = IntrariDB->NIR, *s = IntrariDB->NirStoc;
    // no article line, no remaining quantity: nothing is added
    w->bAddNirStoc->Click();
    w->bAddNIR->Click();
    EXPECT_EQ(nir->RecordCount(), 0);

    Mesaj carnet;
    ExpectMessage(carnet);
    nir->Append();
    nir->Fields(fNIR_Gest)->SetAsInteger(3);
    nir->Post();
    for (int i = 0; i < 2; ++i)
    {
        s->Append();
        s->Fields(fNIRSTOC_CantNir)->SetAsFloat(1);
        s->Post();
    }
    ASSERT_EQ(s->RecordCount(), 2);
    // Only the current row goes: of the two stock lines just added, one must remain.
    w->BDelNirStoc->Click();
    EXPECT_EQ(s->RecordCount(), 1);
}

TEST_F(IntrariFrmCmdDb, StockLineFieldsReachTheirSerialsClassesAndArticleLine)
{
    Fereastra(1);
    TDataSet *nir = IntrariDB->NIR, *s = IntrariDB->NirStoc, *ser = IntrariDB->NirSer;
    Linie("=", 10, 3);
    // The line's code is kept because the stock row is tied to it and because the line is located
    // again by it at the end.
    const int64_t linie = L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    Mesaj carnet;
    ExpectMessage(carnet);
    nir->Append();
    nir->Fields(fNIR_Gest)->SetAsInteger(3);
    nir->Post();
    // The flag is up only while the stock row is first filled. It is lowered before the edits
    // whose effects on serials, classes and the article line are checked.
    w->SkipNirStocDataChange = true;
    s->Append();
    s->Fields(fNIRSTOC_CodIntr1)->SetAsLargeInt(linie);
    s->Fields(fNIRSTOC_CantNir)->SetAsFloat(10);
    s->Fields(fNIRSTOC_UM1)->SetAsInteger(977);
    s->Post();
    w->SkipNirStocDataChange = false;
    ASSERT_TRUE(ser->Active());

    // one serial row takes the lot's expiry, two keep theirs
    ser->Append();
    ser->Fields(fNIRSER_CodNirStoc)->SetAsLargeInt(s->Fields(fNIRSTOC_CodNirStoc)->AsLargeInt());
    ser->Post();
    s->Edit();
    s->Fields(fNIRSTOC_TG)->SetAsDateTime(EncodeDate(2025, 6, 30));
    s->Post();
    EXPECT_EQ(ser->Fields(fNIRSER_TG)->AsDateTime(), EncodeDate(2025, 6, 30));
    EXPECT_EQ(ser->Fields(fNIRSER_TG1)->AsDateTime(), EncodeDate(2025, 6, 30));
    // With a second serial row the expiry can no longer be matched to one serial, so the new date
    // of 2026 must reach neither of them.
    ser->Append();
    ser->Fields(fNIRSER_CodNirStoc)->SetAsLargeInt(s->Fields(fNIRSTOC_CodNirStoc)->AsLargeInt());
    ser->Post();
    s->Edit();
    s->Fields(fNIRSTOC_TG)->SetAsDateTime(EncodeDate(2026, 1, 31));
    s->Post();
    for (ser->First(); !ser->Eof(); ser->Next())
    {
        EXPECT_NE(ser->Fields(fNIRSER_TG)->AsDateTime(), EncodeDate(2026, 1, 31));
    }

    // the classes the supplements go over: one row a class, "?" for none
    TDataSet *clase = w->DSSuplim->DataSet();
    ASSERT_NE(clase, nullptr);
    // The same stock row is edited three times. The repeated "Lemn" must not give a second class
    // row, and the empty class adds "?" while "Lemn" stays in the list.
    for (const char *c : {"Lemn", "Lemn", ""})
    {
        s->Edit();
        s->Fields(fNIRSTOC_DenClasa)->SetAsString(c);
        s->Post();
    }
    // A multiset keeps duplicates, so a class listed twice would fail the comparison; a plain set
    // would hide it.
    std::multiset<String> randuri;
    for (clase->First(); !clase->Eof(); clase->Next())
        randuri.insert(clase->FieldByName("Den_Obiect")->AsString());
    EXPECT_EQ(randuri, (std::multiset<String>{"?", "Lemn"}));

    // the quantity in the first additional unit gives the article line its price in that unit
    s->Edit();
    s->Fields(fNIRSTOC_CantUM1)->SetAsFloat(4);
    s->Post();
    ASSERT_TRUE(L()->Locate("CodIntr1", Variant(linie), {}));
    // The line is worth 10 x 3 = 30, and 30 spread over 4 additional units gives 7.5 for each.
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_PretUM1)->AsFloat(), 7.5);
}
