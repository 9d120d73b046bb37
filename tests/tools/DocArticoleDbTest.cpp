// The article lines engine over a lines table bound by column positions: totals and their header writes, the
// recalculation of an edited line, the totals against the server's sum of the stored lines, the article choice and
// the billable tax lines an article carries.
#include "tests/tools/DocTestsFixture.h"

#include "tools/QlvToolsDocArticole.h"
#include "tools/SelectArtObj.h"
#include "tools/Validatori.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBLookup.h"
#include "platform/db/DataSet.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Bcd.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace doctests;

// Lines: the receipt screens read the shelf price at 4, the quantity at 6 and the discount at 8.
enum
{
    // These values are column positions, so their order must match the list in SetUp entry by
    // entry. A column added in the middle of one has to go to the same place in the other, or the
    // engine reads its neighbour.
    cObiect,
    cTip,
    cDen,
    cPret,
    cPretRaft,
    cValoare,
    cCant,
    cTVA,
    cProcDisc,
    cProcTVA,
    cParitate,
    cPret2,
    cCant2,
    cCant7,
    cUM,
    cDenUM,
    cTaxa,
    cRot,
    cSupliment,
    cImpozabil,
    cCodTaxa1,
    cUMCorel,
    cDenUMCorel,
    cContServ,
    cSimbolCont,
    cGestAct
};
// Header.
enum
{
    // Positions in the header table, in the order of the names given to hdr in SetUp. All header
    // columns are floats there, even the document type.
    hValDoc,
    hTVADoc,
    hValDisc,
    hTVADisc,
    hTipDoc,
    hCurs,
    hPretCuAmanunt
};

// Joins a one-record header and a lines table to a fresh TDocArticole. Changes in the lines reach
// the engine through the data source, so assigning a field is enough to set off the recalculation
// a user's typing would.
class DocArticole : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        const std::pair<const char *, TFieldType> linii[] = {
            {"CODOBIECT", ftLargeint}, {"TIP", ftString},         {"DENOBIECT", ftString},  {"PRET", ftFloat},
            {"PRETRAFT", ftFloat},     {"VALOARE", ftFloat},      {"CANT", ftFloat},        {"TVA", ftFloat},
            {"PROCDISC", ftFloat},     {"PROCTVA", ftFloat},      {"PARITATE", ftFloat},    {"PRET2", ftFloat},
            {"CANT2", ftFloat},        {"CANT7", ftFloat},        {"UMSEC", ftLargeint},    {"DENUM", ftString},
            {"TAXA", ftInteger},       {"ROTVALTAXA", ftInteger}, {"SUPLIMENT", ftFloat},   {"IMPOZABIL", ftInteger},
            {"CODTAXA1", ftLargeint},  {"UMCOREL", ftLargeint},   {"DENUMCOREL", ftString}, {"CONTSERV", ftLargeint},
            {"SIMBOLCONT", ftString},  {"GestAct", ftLargeint}};
        for (const auto &[n, t] : linii)
            lines.FieldDefs().Add(n, t, t == ftString ? 100 : 0);
        lines.CreateDataSet();
        for (const char *n : {"VALDOC", "TVADOC", "VALDISCOUNT", "TVADISCOUNT", "TIPDOC", "CURS", "PRETCUAMANUNT"})
            hdr.FieldDefs().Add(n, ftFloat, 0);
        hdr.CreateDataSet();
        // One record is needed for the totals to be written into: all totals 0, document type 1,
        // rate 5, no retail prices.
        hdr.AppendRecord(
            {Variant(0.0), Variant(0.0), Variant(0.0), Variant(0.0), Variant(1.0), Variant(5.0), Variant(0.0)});
        ds.SetDataSet(&lines);
        Engine();
    }
    void TearDown() override
    {
        // The handler goes first because it calls through e; a change of the lines after the reset
        // would otherwise reach a null engine.
        ds.OnDataChange = nullptr;
        e.reset();
        DocTests::TearDown();
    }
    // A fresh engine bound as a document form binds it, its header open for writing.
    void Engine(bool Selector = false)
    {
        // The old handler is removed before the engine is replaced, and the new one is installed
        // at the end, so no event of the lines arrives while the positions are being bound.
        // Columns for the surcharge, the rate, the service account and the correlated unit are not
        // bound here; tests that need them bind them after this call.
        ds.OnDataChange = nullptr;
        e = std::make_unique<TDocArticole>(Selector);
        e->MasterTable = &hdr;
        e->DocTable = &lines;
        e->RecalculValoriDoc = true;
        e->fld_ValDoc = hValDoc;
        e->fld_TVADoc = hTVADoc;
        e->fld_ValDiscount = hValDisc;
        e->fld_TVADiscount = hTVADisc;
        e->fld_Obiect = cObiect;
        e->fld_TipLinie = cTip;
        e->fld_DenObiect = cDen;
        e->fld_Pret = cPret;
        e->fld_Valoare = cValoare;
        e->fld_Cant = cCant;
        e->fld_TVA = cTVA;
        e->fld_ProcDisc = cProcDisc;
        e->fld_ProcTVA = cProcTVA;
        e->fld_Paritate = cParitate;
        e->fld_Pret2 = cPret2;
        e->fld_Cant2 = cCant2;
        e->fld_Cant7 = cCant7;
        e->fld_UMSec = cUM;
        e->fld_DenUM = cDenUM;
        e->fld_Taxa = cTaxa;
        e->fld_RotValtaxa = cRot;
        e->fld_Impozabil = cImpozabil;
        e->fld_CodTaxa1 = cCodTaxa1;
        // The header is left in edit state, so totals are assigned in place. A test about a header
        // in browse state must post it first.
        hdr.Edit();
        e->MasterRecordChange();
        ds.OnDataChange = [this](TObject *, TField *f)
        {
            // A null field means that the record changed, not a single value; the two cases go to
            // different methods of the engine.
            if (f)
                e->DetailDataChange(f);
            else
                e->DetailRecordChange();
        };
    }
    // This raises the field's change event, so each call may recompute the line and move the
    // totals. The order of the calls is therefore part of what a test checks.
    void Set(int c, double v) { lines.Fields(c)->SetAsFloat(v); }
    double Get(int c) { return lines.Fields(c)->AsFloat(); }
    // A line as the user types it: quantity, price, VAT percentage, then the discount.
    void Line(double cant, double pret, double procTVA = 19, double procDisc = 0, const char *tip = "=")
    {
        // The parity and the VAT percentage are written before the quantity and the price, so that
        // the last two are computed with them. The price comes after the quantity, which makes the
        // price path the one that leaves the value. A discount of 0 is not written at all and the
        // column stays empty.
        lines.Append();
        lines.Fields(cTip)->SetAsString(tip);
        Set(cParitate, 1);
        Set(cProcTVA, procTVA);
        Set(cCant, cant);
        Set(cPret, pret);
        if (procDisc != 0)
            Set(cProcDisc, procDisc);
        lines.Post();
    }

    // Members are destroyed in reverse order, so the engine and the data source go before the
    // tables they point to.
    TMemTable lines, hdr;
    TDataSource ds;
    std::unique_ptr<TDocArticole> e;
};

// ---- totals and the header ----

TEST_F(DocArticole, TotalsAreWrittenIntoTheHeaderOnlyByTheRuleOfEachTotal)
{
    int posts = 0;
    hdr.AfterPost = [&](TDataSet *) { ++posts; };
    // Engine left the header in edit state; this Post brings it to browse, and the counter is
    // reset so that only the posts of the engine are counted.
    hdr.Post();
    posts = 0;
    e->RecalculValoriDoc = false; // a plain dataset header in browse: not open for writing
    hdr.Edit();
    hdr.Fields(hTVADoc)->SetAsFloat(1.5);
    hdr.Post();
    posts = 0;

    // The header already holds 1.5, so there is nothing to write.
    e->SetTVATot(1.5);
    EXPECT_EQ(posts, 0) << "the same VAT total is not written";
    EXPECT_EQ(hdr.State(), dsBrowse);

    e->SetTVATot(2.25);
    EXPECT_EQ(posts, 1) << "a different VAT total is written with an edit and a post of its own";
    EXPECT_EQ(hdr.State(), dsBrowse);
    EXPECT_DOUBLE_EQ(hdr.Fields(hTVADoc)->AsFloat(), 2.25);

    TQlvPaintedPanel panou(nullptr);
    e->PanelTVADiscount = &panou;
    // The panel shows two decimals with a decimal comma, while the engine keeps 3.456 unrounded.
    e->SetTVADiscount(3.456);
    EXPECT_EQ(panou.Caption(), "3,46");
    EXPECT_DOUBLE_EQ(e->TVADiscount(), 3.456);
    EXPECT_DOUBLE_EQ(hdr.Fields(hTVADisc)->AsFloat(), 0) << "the discount VAT waits for a header open for writing";
    EXPECT_EQ(posts, 1);

    e->SetValDoc(9);
    EXPECT_DOUBLE_EQ(hdr.Fields(hValDoc)->AsFloat(), 0) << "a plain dataset header gets no document value";

    // a query header without records gets nothing
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(a);
    // The query has the column but no row, so a write would have to insert a record. The engine
    // keeps 12.5 for itself and leaves the query in browse state.
    q.SetSQLText("SELECT 1::numeric AS valdoc WHERE false");
    q.Open();
    e->MasterTable = &q;
    e->fld_ValDoc = 0;
    e->SetValDoc(12.5);
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_DOUBLE_EQ(e->ValDoc(), 12.5);

    // open for writing: assigned in place, no post
    e->MasterTable = &hdr;
    e->fld_ValDoc = hValDoc;
    e->RecalculValoriDoc = true;
    hdr.Edit();
    e->SetTVADiscount(4);
    EXPECT_DOUBLE_EQ(hdr.Fields(hTVADisc)->AsFloat(), 4);
    EXPECT_EQ(hdr.State(), dsEdit);
    EXPECT_EQ(posts, 1);
}

TEST_F(DocArticole, TheDocumentValueAndThePanelsFollowTheVATRuleAndTheDocumentType)
{
    // First row: 10.1234567 + 1.0000049 = 11.1234616, stored as 11.12346. For types 2, 9, 20 and
    // 26 both panels show the rounded sum, 10.004 + 0.004 = 10.008, as 10,01. For type 3 each part
    // is rounded first, 10.00 + 0.00, so the panel shows 10,00 although 10.008 is stored.
    struct Caz
    {
        const char *nume;
        bool inclus;
        double tipDoc, val, tva;
        double valDoc; // stored
        const char *panouVal, *panouDoc;
    } cazuri[] = {
        {"VAT apart: value + VAT, rounded to 5", false, 1, 10.1234567, 1.0000049, 11.12346, "10,12", "11,12"},
        {"VAT included: the value alone", true, 1, 10.1234567, 1.0000049, 10.12346, "10,12", "10,12"},
        {"invoice of delivery notes (2)", false, 2, 10.004, 0.004, 10.008, "10,01", "10,01"},
        {"invoice of delivery notes (9)", false, 9, 10.004, 0.004, 10.008, "10,01", "10,01"},
        {"invoice of delivery notes (20)", false, 20, 10.004, 0.004, 10.008, "10,01", "10,01"},
        {"invoice of delivery notes (26)", false, 26, 10.004, 0.004, 10.008, "10,01", "10,01"},
        {"another type: value and VAT rounded apart", false, 3, 10.004, 0.004, 10.008, "10,00", "10,00"},
    };
    TQlvPaintedPanel pv(nullptr), pd(nullptr), pl(nullptr);
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        hdr.Fields(hTipDoc)->SetAsFloat(c.tipDoc);
        e->TVAInclus = c.inclus;
        e->PanelValoare = &pv;
        e->PanelValDoc = &pd;
        e->PanelValDocV = &pl;
        e->fld_Curs = hCurs;
        // The VAT of the previous case is cleared first; otherwise the new value would be combined
        // with it for a moment. The last call, with the new VAT, leaves the figures that are
        // checked.
        e->SetTVATot(0);
        e->SetValTot(c.val);
        e->SetTVATot(c.tva);
        EXPECT_NEAR(e->ValDoc(), c.valDoc, 1e-9);
        EXPECT_NEAR(hdr.Fields(hValDoc)->AsFloat(), c.valDoc, 1e-9);
        EXPECT_EQ(pv.Caption(), c.panouVal);
        EXPECT_EQ(pd.Caption(), c.panouDoc);
        EXPECT_TRUE(pl.Caption().startsWith("=") && pl.Caption().endsWith(" lei")) << pl.Caption().toStdString();
    }
    e->Blind = true;
    e->SetValTot(1234.5);
    EXPECT_EQ(pv.Caption(), String(8, '*')) << "masked: one asterisk per character of 1.234,50";
}

TEST_F(DocArticole, StockLinesWithAnEmptyQuantityCountAmongThePositiveOnes)
{
    // This line gets no quantity, so the column is null, and the engine has to count it on the
    // positive side.
    lines.Append();
    lines.Fields(cTip)->SetAsString("=");
    lines.Post();
    lines.Append();
    lines.Fields(cTip)->SetAsString("S");
    Set(cCant, -3);
    lines.Post();
    EXPECT_TRUE(e->ArticoleDeStoc());
    EXPECT_TRUE(e->ArtStocNegru);
    EXPECT_FALSE(e->ArtStocRosu) << "a service line with a negative quantity is no stock line";
}

// ---- line recalculation ----

TEST_F(DocArticole, AQuantityThatMayNotChangeSignGoesBackAndTheTotalsEndWhereTheyBegan)
{
    // 5 x 2 gives a value of 10, and 19 % of it a VAT of 1.9. These are the figures that must come
    // back after the refusal.
    Line(5, 2);
    ASSERT_DOUBLE_EQ(e->ValTot(), 10);
    ASSERT_NEAR(e->TVATot(), 1.9, 1e-9);
    e->schimbSemnCantNepermis = true;
    Mesaj m;
    ExpectMessage(m);
    lines.Edit();
    Set(cCant, -2);
    EXPECT_TRUE(Shown(m.text).contains("Modificarea cantitatii cu schimbare semnului nu este posibila!"))
        << m.text.toStdString();
    // The refusal undoes more than the field: the line value and both totals return too, and the
    // line stays in edit state for the next attempt.
    EXPECT_DOUBLE_EQ(Get(cCant), 5);
    EXPECT_DOUBLE_EQ(Get(cValoare), 10);
    EXPECT_DOUBLE_EQ(e->ValTot(), 10);
    EXPECT_NEAR(e->TVATot(), 1.9, 1e-9);
    // Nothing left in the queue proves that the box did open.
    EXPECT_EQ(h.PendingExpectations(), 0);

    e->schimbSemnCantNepermis = false;
    // With the ban lifted the same entry passes: -2 x 2 = -4, and the flags record the change of
    // sign and the turn to negative.
    Set(cCant, -2);
    EXPECT_TRUE(e->SchimbSemnCant && e->SchimbInRosu);
    EXPECT_DOUBLE_EQ(e->ValTot(), -4);
}

TEST_F(DocArticole, AnEditedAmountRecomputesTheLineByItsOwnRule)
{
    struct Caz
    {
        const char *nume;
        std::function<void()> act;
        int coloana;
        double asteptat;
    };
    // Ten decimals make the two paths differ: times 3 it is 0.9999999999, which stays so when the
    // quantity is typed last and becomes 1 when the price is typed last and the product is rounded
    // to 7 decimals.
    const double treime = 0.3333333333;
    const Caz cazuri[] = {
        {"a surcharge on an old quantity 0 becomes 0",
         [&]
         {
             e->fld_Supliment = cSupliment;
             lines.Append();
             // The surcharge is set while the quantity is still empty, so there is no old quantity
             // to scale by and the result is 0. In the next case it follows the ratio: 7 x 8 / 4 =
             // 14.
             Set(cSupliment, 7);
             Set(cCant, 4);
         },
         cSupliment, 0},
        {"a surcharge follows the quantity",
         [&]
         {
             e->fld_Supliment = cSupliment;
             Line(4, 1);
             lines.Edit();
             Set(cSupliment, 7);
             Set(cCant, 8);
         },
         cSupliment, 14},
        {"the quantity path keeps the product unrounded",
         [&]
         {
             lines.Append();
             Set(cPret, treime);
             Set(cCant, 3);
         },
         cValoare, 0.9999999999},
        {"the price path rounds the product to 7 decimals",
         [&]
         {
             lines.Append();
             Set(cCant, 3);
             Set(cPret, treime);
         },
         cValoare, 1.0},
        {"a tax line with rounding code 1 is rounded to whole units",
         [&]
         {
             lines.Append();
             // The tax mark and the rounding code go in before the amounts, because the product is
             // computed as soon as these arrive. 4.2 x 3 = 12.6 becomes 13 under code 1; 4.2222 x
             // 3 = 12.6666 becomes 12.67 under code 3 and stays as it is under code 0.
             lines.Fields(cTaxa)->SetAsInteger(1);
             lines.Fields(cRot)->SetAsInteger(1);
             Set(cPret, 4.2);
             Set(cCant, 3);
         },
         cValoare, 13},
        {"a tax line with rounding code 3 keeps two decimals",
         [&]
         {
             lines.Append();
             lines.Fields(cTaxa)->SetAsInteger(1);
             lines.Fields(cRot)->SetAsInteger(3);
             Set(cPret, 4.2222);
             Set(cCant, 3);
         },
         cValoare, 12.67},
        {"a tax line with rounding code 0 is not rounded",
         [&]
         {
             lines.Append();
             lines.Fields(cTaxa)->SetAsInteger(1);
             lines.Fields(cRot)->SetAsInteger(0);
             Set(cPret, 4.2222);
             Set(cCant, 3);
         },
         cValoare, 12.6666},
        {"a receipt line: shelf price 10.005 x 3 less 10 %",
         [&]
         {
             // Type -16 selects the receipt rule and must be set before the line is typed. The
             // expected 27.03 agrees with a shelf price rounded first: 10.01 x 3 = 30.03, less 10
             // % is 27.027. The unrounded product, 30.015 less 10 %, would end at 27.01. The next
             // case shows that the sign of the discount does not matter here.
             e->SetTipDoc(-16);
             lines.Append();
             Set(cPretRaft, 10.005);
             Set(cProcDisc, 10);
             Set(cPret, 10.005);
             Set(cCant, 3);
         },
         cValoare, 27.03},
        {"a receipt line: a discount of -10 % takes as much",
         [&]
         {
             e->SetTipDoc(-16);
             lines.Append();
             Set(cPretRaft, 10.005);
             Set(cProcDisc, -10);
             Set(cPret, 10.005);
             Set(cCant, 3);
         },
         cValoare, 27.03},
        {"the order interface of the retail screen keeps the plain product",
         [&]
         {
             e->SetTipDoc(-16);
             e->isInterfataComandaRetail = true;
             lines.Append();
             Set(cPretRaft, 10.005);
             Set(cProcDisc, 10);
             Set(cPret, 10.005);
             Set(cCant, 3);
         },
         cValoare, 30.015},
        {"a one-stop-shop percentage replaces the line's",
         [&]
         {
             // The percentage of the engine wins over the 9 of the line: 20 % of 100 is 20.
             e->ProcTVAOSS = 20;
             Line(1, 100, 9);
         },
         cTVA, 20},
        {"a line's own percentage without one-stop-shop", [&] { Line(1, 100, 9); }, cTVA, 9},
        {"taxable kind 3 has no VAT",
         [&]
         {
             lines.Append();
             lines.Fields(cImpozabil)->SetAsInteger(3);
             Set(cProcTVA, 19);
             Set(cCant, 1);
             Set(cPret, 100);
         },
         cTVA, 0},
        {"taxable kind 3 with the owner's VAT formula: the owner's figure",
         [&]
         {
             // The owner's formula is asked even for taxable kind 3, which has no VAT otherwise:
             // 100 x 19 / 100 + 1 = 20.
             e->CalculeazaTVA = [](double v, double p, double &t) { t = v * p / 100 + 1; };
             lines.Append();
             lines.Fields(cImpozabil)->SetAsInteger(3);
             Set(cProcTVA, 19);
             Set(cCant, 1);
             Set(cPret, 100);
         },
         cTVA, 20},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // A case may end with its line still open, so that line is dropped before the table is
        // emptied.
        if (lines.State() == dsEdit || lines.State() == dsInsert)
            lines.Cancel();
        lines.EmptyDataSet();
        hdr.Edit();
        for (int i : {hValDoc, hTVADoc, hValDisc, hTVADisc})
            hdr.Fields(i)->SetAsFloat(0);
        // A new engine drops the options, callbacks and extra columns set by the previous case.
        // The header totals are zeroed before it, so no case starts from the sums of the last one.
        // The cases reach the engine through the member e, so they act on this one.
        Engine();
        c.act();
        EXPECT_NEAR(Get(c.coloana), c.asteptat, 1e-10);
    }
}

TEST_F(DocArticole, AnExcludedLineMovesTheValueTotalOnlyByItsDiscountPart)
{
    e->CheckLiniaAfecteazaValDoc = [this](TDataSet *d, bool &afecteaza)
    { afecteaza = d->Fields(cTip)->AsString() != "X"; };
    // 2 x 50 gives 100. The X line adds nothing for its value of 100, only its discount part of
    // -10, so the total is 90. At a price of 150 the discount part becomes -15, which moves the
    // total by -5.
    Line(2, 50);
    Line(1, 100, 19, -10, "X");
    const double inainte = e->ValTot();
    EXPECT_NEAR(inainte, 100 - 10, 1e-9) << "the excluded line counts only its discount part";
    lines.Edit();
    Set(cPret, 150);
    lines.Post();
    EXPECT_NEAR(e->ValTot() - inainte, -5, 1e-9);
    // VAT of both lines: 19 for the first, then 19 % of 150 = 28.5 for the second, less its tenth.
    EXPECT_NEAR(e->TVATot(), 19 + 28.5 - 2.85, 1e-9) << "its VAT always counts";
}

TEST_F(DocArticole, AParityChangeRescalesPricesAndQuantitiesButNotTheSeventhQuantity)
{
    lines.Append();
    Set(cParitate, 1);
    Set(cProcTVA, 19);
    Set(cCant, 24);
    Set(cPret, 2);
    Set(cPret2, 3);
    Set(cCant2, 48);
    Set(cCant7, 5);
    lines.Post();
    int dupa = 0;
    e->AfterParitateChanged = [&](TObject *s)
    {
        EXPECT_EQ(s, e.get());
        ++dupa;
    };
    lines.Edit();
    // The factor is new parity / old parity = 12. Prices are multiplied by it, 2 to 24 and 3 to
    // 36, and quantities divided, 24 to 2 and 48 to 4, so 24 x 2 still gives the value of 48.
    Set(cParitate, 12);
    EXPECT_DOUBLE_EQ(Get(cPret), 24);
    EXPECT_DOUBLE_EQ(Get(cPret2), 36);
    EXPECT_DOUBLE_EQ(Get(cCant), 2);
    EXPECT_DOUBLE_EQ(Get(cCant2), 4);
    EXPECT_DOUBLE_EQ(Get(cCant7), 5);
    EXPECT_NEAR(Get(cValoare), 48, 1e-9) << "the value ends where it was";
    EXPECT_NEAR(e->ValTot(), 48, 1e-9);
    // The callback comes once for the whole change, not once for each rescaled column, and the
    // flag that marks the rescaling is down again afterwards.
    EXPECT_EQ(dupa, 1);
    EXPECT_FALSE(e->InParitateChanged());

    // a parity typed as 0 is refused: the line keeps 12 and its prices
    Mesaj m;
    ExpectMessage(m);
    // The box is followed by a return to 12. The line stays in edit state, so the negative value
    // can be tried without another Edit.
    Set(cParitate, 0);
    EXPECT_TRUE(Shown(m.text).contains("Paritatea")) << m.text.toStdString();
    EXPECT_DOUBLE_EQ(Get(cParitate), 12);
    EXPECT_DOUBLE_EQ(Get(cPret), 24);
    EXPECT_DOUBLE_EQ(Get(cCant), 2);
    // and a negative one too
    ExpectMessage(m);
    Set(cParitate, -3);
    EXPECT_DOUBLE_EQ(Get(cParitate), 12);
    EXPECT_DOUBLE_EQ(Get(cPret), 24);
    lines.Post();
    EXPECT_EQ(h.PendingExpectations(), 0);

    // a line that had no parity: nothing is rescaled
    lines.Append();
    // No parity is written here, so there is no old value to form a ratio with, and the first
    // parity leaves price and quantity as typed.
    Set(cCant, 24);
    Set(cPret, 2);
    lines.Post();
    lines.Edit();
    Set(cParitate, 12);
    EXPECT_DOUBLE_EQ(Get(cPret), 2);
    EXPECT_DOUBLE_EQ(Get(cCant), 24);
}

TEST_F(DocArticole, AnArticleWithoutVATInTheMonthKeepsItsLineVATAndSaysSo)
{
    Line(1, 10);
    ASSERT_NEAR(Get(cTVA), 1.9, 1e-9);
    lines.Edit();
    // A negative percentage stands for an article with no VAT defined in the month. Setting it
    // opens no box, which is why the answer is queued only afterwards; the message comes with the
    // recalculation caused by the quantity.
    Set(cProcTVA, -1);
    Mesaj m;
    ExpectMessage(m);
    Set(cCant, 2);
    EXPECT_TRUE(Shown(m.text).contains("Acest articol nu are definit TVA-ul in luna de lucru !!"))
        << m.text.toStdString();
    // The VAT stays at 19 % of the old value of 10, while the value total already holds 2 x 10.
    EXPECT_NEAR(Get(cTVA), 1.9, 1e-9);
    EXPECT_NEAR(e->ValTot(), 20, 1e-9) << "the value total has moved";
}

// ---- totals against the stored lines ----

TEST_F(DocArticole, TotalsAfterInsertsEditsParityChangesAndDeletesEqualTheSumOfTheStoredLines)
{
    e->CheckLiniaAfecteazaValDoc = [this](TDataSet *d, bool &afecteaza)
    { afecteaza = d->Fields(cTip)->AsString() != "X"; };
    // The lines mix discounts of both signs, a price with seven decimals and different VAT
    // percentages, so that errors of the running totals would add up to something visible in two
    // decimals.
    Line(3, 12.345, 19, -5);
    Line(7, 0.3333333, 9);
    Line(2.5, 101.99, 19, 10);
    Line(1, 40, 19, 0, "X"); // a line outside the document value
    Line(4, 9.99, 5, -12.5);
    // edits: a quantity, a price, a discount
    lines.First();
    lines.Edit();
    Set(cCant, 4);
    lines.Post();
    lines.Next();
    lines.Edit();
    Set(cPret, 0.4444444);
    lines.Post();
    lines.Next();
    lines.Edit();
    Set(cProcDisc, 7.5);
    lines.Post();
    // a parity change and back
    lines.First();
    lines.Edit();
    // Parity 6 turns the price into 74.07 and the quantity 4 into 0.666..., which has no exact
    // form. Going back to 1 must still leave totals that equal the sum of the lines.
    Set(cParitate, 6);
    lines.Post();
    lines.Edit();
    Set(cParitate, 1);
    lines.Post();
    // deletes: an ordinary line, then the excluded one (its VAT goes, its value never counted)
    lines.Last();
    e->DeleteRecord(true);
    const double valInainte = e->ValTot(), tvaInainte = e->TVATot();
    ASSERT_TRUE(lines.Locate("TIP", Variant("X"), {}));
    // Read before the deletion, because it is the amount by which the VAT total must fall. This
    // line has no discount, so the value total has nothing to lose.
    const double tvaX = Get(cTVA);
    e->DeleteRecord(true);
    EXPECT_NEAR(e->ValTot(), valInainte, 1e-9) << "an excluded line takes no value away";
    EXPECT_NEAR(e->TVATot(), tvaInainte - tvaX, 1e-9) << "but its VAT";

    Exec("CREATE TEMP TABLE linii_doc (tip varchar(1), valoare numeric, tva numeric, procdisc numeric)");
    // The lines are copied as they stand, through decimal text, so that the server adds up stored
    // values and does not repeat the engine's own arithmetic.
    for (lines.First(); !lines.Eof(); lines.Next())
        Exec("INSERT INTO linii_doc VALUES ('" + lines.Fields(cTip)->AsString() + "', " +
             TBcd::FromDouble(Get(cValoare)).ToText() + ", " + TBcd::FromDouble(Get(cTVA)).ToText() + ", " +
             TBcd::FromDouble(Get(cProcDisc)).ToText() + ")");
    // The rules of the engine in SQL: an X line counts 0 for its value but keeps its discount
    // part, and each discount part is rounded to 7 decimals before it is added. The discount
    // percentage is signed, so a negative one lowers the sum. The VAT query makes no exception for
    // X.
    const String sumaVal = Val("SELECT round(sum(CASE WHEN tip = 'X' THEN 0 ELSE valoare END) + "
                               "sum(round(valoare * procdisc / 100, 7)), 2)::text FROM linii_doc");
    const String sumaTVA = Val("SELECT round(sum(tva) + sum(round(tva * procdisc / 100, 7)), 2)::text FROM linii_doc");
    const String sumaDisc = Val("SELECT round(sum(round(valoare * procdisc / 100, 7)), 2)::text FROM linii_doc");
    // Brings the engine's figures to the two decimals of the queries, so that both can be compared
    // as text.
    auto doi = [](double v) { return TBcd::FromDouble(v).Rounded(2).ToText(); };
    EXPECT_EQ(doi(e->ValTot()), sumaVal);
    EXPECT_EQ(doi(e->TVATot()), sumaTVA);
    EXPECT_EQ(doi(e->ValDiscount()), sumaDisc);
    EXPECT_EQ(doi(hdr.Fields(hValDisc)->AsFloat()), sumaDisc) << "the header holds the discount total";
    EXPECT_NEAR(hdr.Fields(hValDoc)->AsFloat(), QlvRound(e->ValTot() + e->TVATot(), 5), 1e-9);
}

// ---- article choice ----

// The chooser's row of an article, as its view hands it over.
std::unique_ptr<TMemTable> RandArticol(double ProcTVA, int TipArticol = 0, int64_t Clasa = 0, int ProdusPropriu = 0)
{
    // The caller owns the row. The tests pass it as a temporary, which lives until the end of the
    // call, so the row is there only while the choice is being handled. A negative ProcTVA means
    // no VAT in the month, and TipArticol 1 makes the line a service.
    auto t = std::make_unique<TMemTable>(nullptr);
    t->FieldDefs().Add("ProcTVA", ftFloat, 0);
    for (const char *n : {"Clasa", "CodTVA", "TipArticol", "ProdusPropriu", "ContServiciu", "CodTaxa1"})
        t->FieldDefs().Add(n, ftLargeint, 0);
    t->CreateDataSet();
    t->AppendRecord({Variant(ProcTVA), Variant(static_cast<long long>(Clasa)), Variant(2LL),
                     Variant(static_cast<long long>(TipArticol)), Variant(static_cast<long long>(ProdusPropriu)),
                     Variant(0LL), Variant(0LL)});
    return t;
}

// Adds to the engine the article chooser and plays its part: Alege fills in what a real choice
// leaves behind, then hands over the row.
class DocArticoleAlegere : public DocArticole
{
protected:
    void SetUp() override
    {
        DocArticole::SetUp();
        // The base class has built an engine without a chooser; this replaces it, and e->SelArt is
        // used from here on.
        Engine(true);
    }
    // The chooser picked an object: what it knows of it, then its callback.
    void Alege(int64_t Obiect, TDataSet *Rand)
    {
        // The chooser's fields must be filled before OnSelectArt. The main unit belongs to the
        // article, not to the object, hence the join. The VAT, the class and the kind come from
        // the row instead.
        TSelectArtObj *s = e->SelArt();
        s->FCodObiect = Obiect;
        s->FCodArticol = Int("SELECT codarticol FROM nartobj WHERE codobiect = " + IntToStr(Obiect));
        s->FUMPrincipala =
            Int("SELECT a.codum FROM nartobj o JOIN nart a USING (codarticol) WHERE o.codobiect = " + IntToStr(Obiect));
        s->FDenArticol = Val("SELECT denumire FROM nartobj WHERE codobiect = " + IntToStr(Obiect));
        e->OnSelectArt(Rand);
    }
    int64_t Int(const String &sql) { return Val(sql).toLongLong(); }
    std::vector<std::pair<int64_t, String>> Obiecte()
    {
        // The walk leaves the table at its end, so a caller has to move to the row it wants
        // afterwards.
        std::vector<std::pair<int64_t, String>> r;
        for (lines.First(); !lines.Eof(); lines.Next())
            r.push_back({lines.Fields(cObiect)->AsLargeInt(), lines.Fields(cTip)->AsString()});
        return r;
    }
};

TEST_F(DocArticoleAlegere, AnArticleRefusedByItsChecksLeavesTheLineUntouched)
{
    // the raw material of the production checks: article 80 kept on an account the constant names
    a->VS.g_Subunitate = 2;
    // Article 80 counts as a raw material through a chain: its implicit account for subunit 2
    // leads to record 5, whose detail from January 2023 holds account 301, and constant 703 lists
    // 301. The procedure that prepares the month runs after these rows are in place.
    Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (5, 'Materii')");
    Exec("INSERT INTO ioart1 (codioart1, codioart, alstart, alstop, anstart, lunastart, cont) VALUES "
         "(51, 5, 0, 0, 2023, 1, 301)");
    Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, codum) VALUES (80, 'Faina', '0', 2)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, produspropriu) VALUES (80, 80, 'Faina', 0)");
    Exec("INSERT INTO nartimplicite (codarticol, codsubunit, contimplicit) VALUES (80, 2, 5)");
    Constant(703, "GENCMDFCONTURI", "301");
    Constant(704, "BlockCFManuale", "1");
    a->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    // article 4 has an object with attributes: its plain object 4 is generic
    Exec("INSERT INTO natrobj (codnatrobj, codobiect) VALUES (8806, 6)");
    // Class 5 is the one granted, so class 7 is refused below. The reset makes the list be read
    // again after the insert.
    Exec("INSERT INTO tmp_claseadedicate (codclasea) VALUES (5)");
    k->ResetClaseDedicate();

    // A complete line is stored first, so that a refusal which had already written something would
    // show in its object or name.
    Line(2, 10);
    lines.Edit();
    lines.Fields(cObiect)->SetAsLargeInt(2);
    lines.Fields(cDen)->SetAsString("Lapte 1L");
    lines.Post();
    struct Caz
    {
        const char *nume, *mesaj;
        std::function<void()> pregateste;
        int64_t obiect;
        double procTVA;
        int64_t clasa;
    };
    TSelectArtObj *s = e->SelArt();
    const Caz cazuri[] = {
        {"no VAT in the month", "Acest articol nu are definit TVA-ul in luna de lucru !!", [] {}, 1, -1, 0},
        {"a blocked object", "Articol blocat !",
         [s]
         {
             s->ValidareBlocate = true;
             s->ObiectBlocat = true;
         },
         1, 9, 0},
        {"a class not granted to the user", "Nu ai acces la aceasta clasa de articole", [] {}, 1, 9, 7},
        {"a generic object", "Nu poti selecta obiecte generice", [s] { s->ValidareObiectGeneric = true; }, 4, 19, 0},
        {"a raw material on a consumption note", "Material !", [this] { e->SetTipDoc(8); }, 80, 19, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The switches and the type go back to neutral before each case, so that a refusal can
        // come only from the condition its own case sets.
        s->ValidareBlocate = s->ObiectBlocat = s->ValidareObiectGeneric = false;
        e->SetTipDoc(1);
        c.pregateste();
        Mesaj m;
        ExpectMessage(m);
        Alege(c.obiect, RandArticol(c.procTVA, 0, c.clasa).get());
        EXPECT_TRUE(Shown(m.text).contains(c.mesaj)) << m.text.toStdString();
        // Browse state means that the checks run before the line is opened for the choice.
        EXPECT_EQ(lines.State(), dsBrowse);
        EXPECT_EQ(lines.RecordCount(), 1);
        EXPECT_EQ(lines.Fields(cObiect)->AsLargeInt(), 2);
        EXPECT_EQ(lines.Fields(cDen)->AsString(), "Lapte 1L");
        EXPECT_EQ(h.PendingExpectations(), 0);
    }
    // each refusal has its one condition: the same choices pass without it
    s->ValidareBlocate = s->ObiectBlocat = s->ValidareObiectGeneric = false;
    e->SetTipDoc(1);
    // The same object as in the generic case, now with that check off and with the granted class
    // 5.
    Alege(4, RandArticol(19, 0, 5).get());
    EXPECT_EQ(lines.Fields(cObiect)->AsLargeInt(), 4);
    EXPECT_TRUE(e->SchimbareCodObiect);
    lines.Post();
    Alege(80, RandArticol(19).get());
    EXPECT_EQ(lines.Fields(cObiect)->AsLargeInt(), 80) << "a raw material outside consumption notes";
    EXPECT_EQ(lines.Fields(cDen)->AsString(), "Faina");
    lines.Post();
}

TEST_F(DocArticoleAlegere, AChosenArticleWritesItsNameUnitVATAndKindAndRecomputesTheLineVAT)
{
    e->fld_ContServ = cContServ;
    e->fld_SimbolContServ = cSimbolCont;
    // The line is worth 20, with a VAT of 3.8. The choice brings 9 %, so the VAT has to become 1.8
    // without a new quantity or price.
    Line(2, 10); // at 19 %
    lines.Edit();
    // The line is made a service with an account first, so that the later change to a stock
    // article has something to clear.
    lines.Fields(cTip)->SetAsString("S");
    lines.Fields(cContServ)->SetAsLargeInt(5);
    lines.Fields(cSimbolCont)->SetAsString("(628)");
    lines.Fields(cGestAct)->SetAsLargeInt(3);
    lines.Post();
    Alege(1, RandArticol(9).get());
    EXPECT_EQ(lines.Fields(cObiect)->AsLargeInt(), 1);
    EXPECT_EQ(lines.Fields(cDen)->AsString(), "Paine 500g");
    EXPECT_EQ(lines.Fields(cUM)->AsLargeInt(), 1);
    EXPECT_EQ(lines.Fields(cDenUM)->AsString(), "buc");
    EXPECT_DOUBLE_EQ(Get(cParitate), 1);
    EXPECT_DOUBLE_EQ(Get(cProcTVA), 9);
    EXPECT_NEAR(Get(cTVA), 1.8, 1e-9) << "the VAT at the new percentage";
    EXPECT_NEAR(e->TVATot(), 1.8, 1e-9);
    EXPECT_EQ(lines.Fields(cTip)->AsString(), "=");
    EXPECT_TRUE(e->SchimbServiciuInArtStoc);
    EXPECT_EQ(lines.Fields(cContServ)->AsLargeInt(), 0) << "a stock line has no service account";
    EXPECT_EQ(lines.Fields(cSimbolCont)->AsString(), "");
    // The fixture binds no position for this column, yet it has to be emptied with the service
    // account.
    EXPECT_EQ(lines.Fields(cGestAct)->AsLargeInt(), 0);
    lines.Post();
    // a service
    Alege(3, RandArticol(19, 1).get());
    EXPECT_EQ(lines.Fields(cTip)->AsString(), "S");
    lines.Post();
}

TEST_F(DocArticoleAlegere, ThePartnersPreferredUnitGivesWayToTheDefaultUnitWhenTheMainOneIsAlwaysUsed)
{
    // Partner 1 prefers unit 4 for object 1. The first case expects that unit with parity 6; with
    // the main unit forced, the preference is passed over and unit 1 with parity 1 is written.
    Exec("INSERT INTO nartcli (codnartcli, codobiect, codpart, umsec) VALUES (1, 1, 1, 4)");
    e->SelArt()->CodPart = 1;
    struct Caz
    {
        bool principala;
        int64_t um;
        double paritate;
    } cazuri[] = {{false, 4, 6}, {true, 1, 1}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.principala);
        e->AlwaysUMPrincipala = c.principala;
        lines.Append();
        // In a multiple choice every article gets a line of its own. Here the choice must fill the
        // line just appended.
        e->SelectareMultipla = false;
        Alege(1, RandArticol(9).get());
        EXPECT_EQ(lines.Fields(cUM)->AsLargeInt(), c.um);
        EXPECT_DOUBLE_EQ(Get(cParitate), c.paritate);
        lines.Post();
    }
}

// ---- billable taxes ----

class DocArticoleTaxe : public DocArticoleAlegere
{
protected:
    void SetUp() override
    {
        DocArticoleAlegere::SetUp();
        // a deposit of 0.50 a unit on the water, a stamp of 3 % of the price on the coffee, both billed through
        // the transport service (19 %), kept in kilograms so that the stamp's quantity keeps its decimals
        Exec("UPDATE nart SET codum = 2 WHERE codarticol = 3");
        Exec("INSERT INTO ntaxe (codtaxa, den_taxa) VALUES (3, 'Timbru')");
        Exec("UPDATE nart SET codtaxa = 3 WHERE codarticol = 4");
        // The two taxes differ in laceaplic: 3 for an amount per unit, 2 for a percentage of the
        // price. Both have codservfact 3, and 3 is the object that the tax lines carry in the
        // tests below.
        Exec("INSERT INTO ntaxe1 (codntaxe1, codtaxa, valoare, laceaplic, jvanz, facturabil, codservfact, anstart, "
             "lunastart, rotvaloare) VALUES (1, 2, 0.50, 3, 1, 1, 3, 2024, 1, 3), (2, 3, 3, 2, 1, 1, 3, 2024, 1, 3)");
        Exec("INSERT INTO ntva1 (codntva1, codtva, procent, anstart, lunastart) VALUES (1, 1, 19, 2020, 1)");
        e->fld_CodTaxa1 = -1; // no tax code column: every article is asked for its taxes
        e->FacturezTaxeAsociate = true;
        e->SelectareMultipla = true;
    }
};

TEST_F(DocArticoleTaxe, AMultipleChoiceAppendsEachArticleFollowedByItsTaxLines)
{
    // Object 1 has no tax and stays alone; 5 and 4 are each followed at once by a service line.
    // That order matters, since the tax line stands right after the article it belongs to.
    for (int64_t o : {1, 5, 4})
        Alege(o, RandArticol(9).get());
    EXPECT_EQ(Obiecte(), (std::vector<std::pair<int64_t, String>>{{1, "="}, {5, "="}, {3, "S"}, {4, "="}, {3, "S"}}));
    for (lines.First(); !lines.Eof(); lines.Next())
        EXPECT_EQ(lines.Fields(cTaxa)->AsInteger(), lines.Fields(cTip)->AsString() == "S" ? 1 : 0);
}

TEST_F(DocArticoleTaxe, ATaxLineIsPricedByWhatTheTaxAppliesTo)
{
    struct Caz
    {
        const char *nume;
        int64_t obiect;
        int tipDoc;
        double pretCuAmanunt, cant, pret;
        double cantTaxa, pretTaxa;
    } cazuri[] = {
        {"a deposit on a client order with retail prices: with VAT", 5, 18, 1, 2, 3, 2, 0.60},
        {"a deposit on a client order without retail prices", 5, 18, 0, 2, 3, 2, 0.50},
        {"a deposit on another document", 5, 1, 1, 2, 3, 2, 0.50},
        {"a deposit on the receipt screens: with VAT", 5, -16, 0, 2, 3, 2, 0.60},
        {"3 % of 4 x 25.00", 4, 1, 0, 4, 25, 0.03, 100},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        lines.EmptyDataSet();
        // Type and retail flag are set before the choice, since the tax line is already priced
        // when it is appended.
        e->SetTipDoc(c.tipDoc);
        hdr.Fields(hPretCuAmanunt)->SetAsFloat(c.pretCuAmanunt);
        Alege(c.obiect, RandArticol(19).get());
        ASSERT_EQ(lines.RecordCount(), 2);
        // The check works from the line the table stands on, so the article line is edited and
        // left current before the call.
        lines.First();
        lines.Edit();
        Set(cCant, c.cant);
        Set(cPret, c.pret);
        lines.Post();
        e->CheckTaxeFacturabile(true);
        lines.Last();
        EXPECT_NEAR(Get(cCant), c.cantTaxa, 1e-9);
        EXPECT_NEAR(Get(cPret), c.pretTaxa, 1e-9);
        EXPECT_FALSE(e->InParitateChanged());
    }
}

TEST_F(DocArticoleTaxe, ChangingTheLastLineOrATaxLineTouchesNoTaxLine)
{
    Alege(5, RandArticol(9).get());
    lines.Last();
    lines.Edit();
    Set(cCant, 9);
    lines.Post();
    e->CheckTaxeFacturabile(true);
    // The table stands on the tax line, which is not an article with taxes of its own, so the
    // check leaves it alone.
    EXPECT_DOUBLE_EQ(Get(cCant), 9) << "the tax line keeps what was typed";
    lines.First();
    // The comma operator moves to the last row before the quantity is read, so this is the 9 typed
    // into the tax line.
    const double inainte = (lines.Last(), Get(cCant));
    // an article line at the end of the document
    e->FacturezTaxeAsociate = false;
    Alege(5, RandArticol(9).get());
    e->FacturezTaxeAsociate = true;
    lines.Last();
    lines.Edit();
    Set(cCant, 7);
    lines.Post();
    e->CheckTaxeFacturabile(true);
    // The check updates a tax line that follows the article but does not add a missing one, and it
    // must not take the earlier tax line for its own either.
    EXPECT_EQ(lines.RecordCount(), 3);
    lines.Last();
    lines.Prior();
    EXPECT_DOUBLE_EQ(Get(cCant), inainte);
}

TEST_F(DocArticoleTaxe, ThePartnersFiscalCodeChoosesTheTaxesOfItsKind)
{
    TQlvDBLookup cf(nullptr);
    e->CodFiscalLkp = &cf;
    // The letters RO count in lower case and not just at the start, and a code of digits alone is
    // domestic too. Other letters mean a foreign partner. With no usable code there is no filter.
    // Kind 0, or none, fits both groups.
    const std::pair<const char *, const char *> cazuri[] = {{"RO123", " and coalesce(tippart, 0) in (0, 1) "},
                                                            {"xro9", " and coalesce(tippart, 0) in (0, 1) "},
                                                            {"1234", " and coalesce(tippart, 0) in (0, 1) "},
                                                            {"DE811", " and coalesce(tippart, 0) in (0, 2) "},
                                                            {"?", ""},
                                                            {"", ""}};
    Alege(5, RandArticol(9).get());
    lines.First();
    for (const auto &[cod, filtru] : cazuri)
    {
        SCOPED_TRACE(cod);
        cf.SetText(cod);
        e->CheckTaxeFacturabile(true);
        EXPECT_TRUE(e->TaxeFacturabile()->SQL().Text().trimmed().endsWith(String(filtru).trimmed() + ""))
            << e->TaxeFacturabile()->SQL().Text().toStdString();
        // This is the real check for the last two codes, because any text ends with an empty
        // filter.
        EXPECT_EQ(e->TaxeFacturabile()->SQL().Text().contains("tippart"), String(filtru) != "");
    }
    // a deposit kept to foreign partners: a domestic one gets no tax line
    Exec("UPDATE ntaxe SET tippart = 2 WHERE codtaxa = 2");
    lines.EmptyDataSet();
    cf.SetText("RO1");
    Alege(5, RandArticol(9).get());
    // With no tax line to follow, the article line is still open after the choice and has to be
    // posted here.
    lines.Post();
    EXPECT_EQ(lines.RecordCount(), 1);
    cf.SetText("DE1");
    Alege(5, RandArticol(9).get());
    EXPECT_EQ(lines.RecordCount(), 3);
}

// The chooser's search window: the user picks the objects one after another, then closes it.
class TCautare : public TComponent, public IQlvDBSearchForm
{
public:
    // The list is only pointed to, so it must outlive the window; there is no owner to destroy the
    // component.
    explicit TCautare(const std::vector<int64_t> *coduri) : TComponent(nullptr), coduri_(coduri) {}
    void SetView(TQlvDBDataViewProps *p) override { props = p; }
    int ShowForm(TComponent *, int, int) override
    {
        // SetView must have been called before, because the view is reached through props. Each
        // code is located and then confirmed with character 13, as Enter would do; a code that is
        // not in the view is passed over.
        if (!props->View()->Active())
            props->View()->Open();
        for (int64_t c : *coduri_)
            if (props->OnChoose && props->View()->Locate("CodObiect", Variant(static_cast<long long>(c))))
            {
                QChar k(13);
                bool ok = true;
                props->OnChoose(k, props->View(), ok);
            }
        return 0;
    }
    // The rest only completes the interface, so that the class can be created.
    void SetSearchStart(QChar) override {}
    QChar SearchStart() const override { return QChar(13); }
    void SetHiddenColl(int) override {}
    void SetSearchInitCode(int64_t) override {}
    int64_t SearchInitCode() const override { return -1; }
    int HelpContext() const override { return 0; }
    void SetHelpContext(int) override {}
    void SetCaption(const String &) override {}
    bool Visible() const override { return false; }
    String GetTextFromGrid() override { return String(); }
    void DoFiltru(const String &, const String &, const String &) override {}
    void SetCountText(const String &) override {}
    void ClearFilterCells(int) override {}
    TQlvDBDataViewProps *props = nullptr;

private:
    const std::vector<int64_t> *coduri_;
};

TEST_F(DocArticoleTaxe, ThreeArticlesPickedInTheChooserComeEachWithItsTaxLines)
{
    const std::vector<int64_t> coduri = {1, 5, 4};
    // The hook is global and captures a local list by reference, so it is cleared right after the
    // choice, before the list goes away.
    qlvdata::ViewHooks().CreateSearchForm = [&](const String &, bool, bool, const String &) -> TComponent *
    { return new TCautare(&coduri); };
    e->SelecteazaArticole(nullptr, true);
    qlvdata::ViewHooks().CreateSearchForm = nullptr;
    // The last appended line may still be open, and the walk in Obiecte needs it stored.
    if (lines.State() == dsInsert)
        lines.Post();
    EXPECT_EQ(Obiecte(), (std::vector<std::pair<int64_t, String>>{{1, "="}, {5, "="}, {3, "S"}, {4, "="}, {3, "S"}}));
    ASSERT_TRUE(lines.Locate("CODOBIECT", Variant(1LL), {}));
    EXPECT_EQ(lines.Fields(cDen)->AsString(), "Paine 500g");
    EXPECT_DOUBLE_EQ(Get(cProcTVA), 9) << "the VAT of the chooser's row";
}

TEST_F(DocArticoleAlegere, TheCorrelatedUnitListOffersTheRelatedUnitAndTheUnitsNamedByRelation13)
{
    e->fld_UMCorel = cUMCorel;
    e->fld_DenUMCorel = cDenUMCorel;
    // Unit 9 bears the name that um1 will point to in both cases. Only relation 13 makes the list
    // use it.
    Exec("INSERT INTO num (codum, den_um) VALUES (9, 'bax 6 buc')");
    Line(1, 2);
    lines.Edit();
    lines.Fields(cObiect)->SetAsLargeInt(1);
    lines.Post();
    struct Caz
    {
        const char *nume, *sql;
        std::vector<String> oferite;
    } cazuri[] = {
        {"no relation 13: the related unit alone",
         "UPDATE nart SET relatieum1 = 3, um1 = 9 WHERE codarticol = 1",
         {"buc"}},
        {"relation 13 names the box",
         "UPDATE nart SET relatieum1 = 13, um1 = 9 WHERE codarticol = 1",
         {"buc", "bax 6 buc"}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Exec(c.sql);
        // The article has just been changed in the database; without the reset the second case
        // could still see the relation of the first.
        k->ResetArticole();
        std::vector<String> oferite;
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                auto &f = dynamic_cast<TQlvListDialogFrm &>(m);
                // The pending messages are handled first, so that the list is read in its final
                // state. The last entry is chosen, so the second case takes the box and not the
                // main unit.
                h.ProcessMessages();
                for (int i = 0; i < f.Dlg->Count(); ++i)
                    oferite.push_back(f.Dlg->GetItem(i)->Display);
                f.Dlg->SetSelectedIndex(f.Dlg->Count() - 1);
                h.Key(f.Grid, VK_RETURN);
            });
        e->SelecteazaUMSecCorelat(nullptr);
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(oferite, c.oferite);
        EXPECT_EQ(lines.Fields(cDenUMCorel)->AsString(), c.oferite.back());
        // um1 points to unit 9, yet unit 4 is written: the entry is tied to um1 by its name and
        // not by its code. With a single entry it is the article's own unit 1.
        EXPECT_EQ(lines.Fields(cUMCorel)->AsLargeInt(), c.oferite.size() == 1 ? 1 : 4);
        // The choice has left the line in edit state, so it is closed before the next case.
        lines.Post();
    }
}
} // namespace
