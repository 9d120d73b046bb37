// The article lines engine over a lines table bound by column positions: totals and their header writes, the
// recalculation of an edited line, the totals against the server's sum of the stored lines, the article choice and
// the billable tax lines an article carries.
#include "tests/tools/DocTestsFixture.h"

#include "tools/QlvToolsDocArticole.h"
#include "tools/SelectArtObj.h"

#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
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
    cObiect, cTip, cDen, cPret, cPretRaft, cValoare, cCant, cTVA, cProcDisc, cProcTVA, cParitate, cPret2, cCant2,
    cCant7, cUM, cDenUM, cTaxa, cRot, cSupliment, cImpozabil, cCodTaxa1
};
// Header.
enum
{
    hValDoc, hTVADoc, hValDisc, hTVADisc, hTipDoc, hCurs, hPretCuAmanunt
};

class DocArticole : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        const std::pair<const char *, TFieldType> linii[] = {
            {"CODOBIECT", ftLargeint}, {"TIP", ftString},      {"DENOBIECT", ftString}, {"PRET", ftFloat},
            {"PRETRAFT", ftFloat},     {"VALOARE", ftFloat},   {"CANT", ftFloat},       {"TVA", ftFloat},
            {"PROCDISC", ftFloat},     {"PROCTVA", ftFloat},   {"PARITATE", ftFloat},   {"PRET2", ftFloat},
            {"CANT2", ftFloat},        {"CANT7", ftFloat},     {"UMSEC", ftLargeint},   {"DENUM", ftString},
            {"TAXA", ftInteger},       {"ROTVALTAXA", ftInteger}, {"SUPLIMENT", ftFloat}, {"IMPOZABIL", ftInteger},
            {"CODTAXA1", ftLargeint}};
        for (const auto &[n, t] : linii)
            lines.FieldDefs().Add(n, t, t == ftString ? 100 : 0);
        lines.CreateDataSet();
        for (const char *n : {"VALDOC", "TVADOC", "VALDISCOUNT", "TVADISCOUNT", "TIPDOC", "CURS", "PRETCUAMANUNT"})
            hdr.FieldDefs().Add(n, ftFloat, 0);
        hdr.CreateDataSet();
        hdr.AppendRecord({Variant(0.0), Variant(0.0), Variant(0.0), Variant(0.0), Variant(1.0), Variant(5.0),
                          Variant(0.0)});
        ds.SetDataSet(&lines);
        Engine();
    }
    void TearDown() override
    {
        ds.OnDataChange = nullptr;
        e.reset();
        DocTests::TearDown();
    }
    // A fresh engine bound as a document form binds it, its header open for writing.
    void Engine(bool Selector = false)
    {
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
        hdr.Edit();
        e->MasterRecordChange();
        ds.OnDataChange = [this](TObject *, TField *f)
        {
            if (f)
                e->DetailDataChange(f);
            else
                e->DetailRecordChange();
        };
    }
    void Set(int c, double v) { lines.Fields(c)->SetAsFloat(v); }
    double Get(int c) { return lines.Fields(c)->AsFloat(); }
    // A line as the user types it: quantity, price, VAT percentage, then the discount.
    void Line(double cant, double pret, double procTVA = 19, double procDisc = 0, const char *tip = "=")
    {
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

    TMemTable lines, hdr;
    TDataSource ds;
    std::unique_ptr<TDocArticole> e;
};

// ---- totals and the header ----

TEST_F(DocArticole, TotalsAreWrittenIntoTheHeaderOnlyByTheRuleOfEachTotal)
{
    int posts = 0;
    hdr.AfterPost = [&](TDataSet *) { ++posts; };
    hdr.Post();
    posts = 0;
    e->RecalculValoriDoc = false; // a plain dataset header in browse: not open for writing
    hdr.Edit();
    hdr.Fields(hTVADoc)->SetAsFloat(1.5);
    hdr.Post();
    posts = 0;

    e->SetTVATot(1.5);
    EXPECT_EQ(posts, 0) << "the same VAT total is not written";
    EXPECT_EQ(hdr.State(), dsBrowse);

    e->SetTVATot(2.25);
    EXPECT_EQ(posts, 1) << "a different VAT total is written with an edit and a post of its own";
    EXPECT_EQ(hdr.State(), dsBrowse);
    EXPECT_DOUBLE_EQ(hdr.Fields(hTVADoc)->AsFloat(), 2.25);

    TQlvPaintedPanel panou(nullptr);
    e->PanelTVADiscount = &panou;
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
} // namespace
