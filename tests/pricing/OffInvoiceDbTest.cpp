// The off-invoice discounts of a sales invoice recorded from the partner's criteria over a sandbox firm: the
// dated definition valid on the invoice day, the head office reading subunit 2, site types, listed articles, and
// the records and totals cleared without a partner location; the chooser of a contract's discount article.
#include "pricing/DiscUnit.h"

#include "session/ConstGlobals.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/ModuleFixture.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Grids.h"
#include "framework/controls/QlvListDlg.h"

#include <map>
#include <tuple>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
class OffInvoice : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SetLucru({2024, 3});
        conn->ExecSQL("INSERT INTO nart (codarticol, den_articol) VALUES (97001, 'Vopsea'), (97002, 'Pensula')");
        conn->ExecSQL("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (97011, 97001, 'Vopsea alba'), "
                      "(97012, 97002, 'Pensula lata')");
        conn->ExecSQL("INSERT INTO nagenda (codagenda, codsubunit, codpart, codtipsediu) VALUES (97101, 2, 1, 0)");
        // 41 credit note on every article, redefined from March; 42 bill-back on the paint only; 43 for another
        // site type; 44 on the invoice itself
        Criteriu(41, 2, 3);
        Disc(4101, 41, "2024-01-01", 2, 0, -2);
        Disc(4102, 41, "2024-03-01", 2, 0, -3);
        Criteriu(42, 3, 0);
        Disc(4201, 42, "2024-01-01", 2, 0, -1.5);
        conn->ExecSQL("INSERT INTO discart (coddiscart, coddiscount, codobiect) VALUES (1, 4201, 97011), "
                      "(2, 4201, 97099)");
        Criteriu(43, 3, 3);
        Disc(4301, 43, "2024-01-01", 2, 7, -9);
        Criteriu(44, 0, 3);
        Disc(4401, 44, "2024-01-01", 2, 0, -8);
        Disc(4103, 41, "2024-01-01", 3, 0, -6); // subunit 3's own definition

        for (int i = 0; i < 112; ++i)
            ies.FieldDefs().Add("F" + IntToStr(int64_t(i)), i == 8 ? ftDate : i >= 110 ? ftFloat : ftInteger);
        ies.CreateDataSet();
        ies.Append();
        ies.Fields(1)->SetAsInteger(19);
        ies.Fields(9)->SetAsInteger(1);
        ies.Fields(29)->SetAsInteger(97101);
        ies.Post();
        ies1.FieldDefs().Add("CODOBIECT", ftInteger);
        ies1.CreateDataSet();
        for (int o : {97011, 97012})
        {
            ies1.Append();
            ies1.Fields(0)->SetAsInteger(o);
            ies1.Post();
        }
        const char *n[] = {"CODIESDISC", "CODIES", "CODDISCOUNT", "OFFINVOICE", "PROCENT", "CODOBIECT", "X",
                           "CODCATEGDISC", "DENOBIECT", "CUMULAT"};
        for (int i = 0; i < 10; ++i)
            disc.FieldDefs().Add(n[i], i == 4 ? ftFloat : i == 8 ? ftString : ftInteger, i == 8 ? 100 : 0);
        disc.CreateDataSet();
    }
    void TearDown() override
    {
        delete g_AnLuna;
        g_AnLuna = nullptr;
        ModuleFixture::TearDown();
    }
    void Criteriu(int cod, int offInvoice, int peClase)
    {
        conn->ExecSQL(QString("INSERT INTO criteriidisc (codcriteriu, dencriteriu, offinvoice, peclase) VALUES "
                              "(%1, 'C%1', %2, %3)")
                          .arg(cod)
                          .arg(offInvoice)
                          .arg(peClase));
        conn->ExecSQL(QString("INSERT INTO npartdisc (codpartdisc, codpart, codcategdisc) VALUES (%1, 1, %2)")
                          .arg(cod + 97000)
                          .arg(cod));
    }
    void Disc(int cod, int criteriu, const char *start, int subunit, int tipSediu, double procent)
    {
        conn->ExecSQL(QString("INSERT INTO criteriidisc1 (codcriteriu1, codcriteriu, datastart, subunitatea) VALUES "
                              "(%1, %2, DATE '%3', %4)")
                          .arg(cod)
                          .arg(criteriu)
                          .arg(start)
                          .arg(subunit));
        conn->ExecSQL(QString("INSERT INTO discount (coddiscount, codcriteriu, subunitatea, codcriteriu1, codtipsediu) "
                              "VALUES (%1, %2, %3, %1, %4)")
                          .arg(cod)
                          .arg(criteriu)
                          .arg(subunit)
                          .arg(tipSediu));
        conn->ExecSQL(QString("INSERT INTO discinterval (coddiscinterval, coddiscount, liminf, procent) VALUES "
                              "(%1, %1, 0, %2)")
                          .arg(cod)
                          .arg(procent));
    }
    // discount -> (kind, percent, object)
    std::map<int64_t, std::tuple<int, double, int64_t>> Run(TDateTime data, int64_t subunit)
    {
        conn->VS.g_Subunitate = subunit;
        ies.Edit();
        ies.Fields(8)->SetAsDateTime(data);
        ies.Post();
        CompleteazaIesDisc_OFFINVOICE(&ies, &ies1, &disc);
        if (ies.State() == dsEdit)
            ies.Post();
        std::map<int64_t, std::tuple<int, double, int64_t>> r;
        for (disc.First(); !disc.Eof(); disc.Next())
            r[disc.Fields(2)->AsLargeInt()] = {disc.Fields(3)->AsInteger(), disc.Fields(4)->AsFloat(),
                                               disc.Fields(5)->AsLargeInt()};
        return r;
    }

    TMemTable ies, ies1, disc;
};

TEST_F(OffInvoice, TheDefinitionValidOnTheInvoiceDay)
{
    using R = std::map<int64_t, std::tuple<int, double, int64_t>>;
    // the head office reads the criteria of subunit 2
    EXPECT_EQ(Run(EncodeDate(2024, 2, 28), 1), (R{{4101, {2, -2, 0}}, {4201, {3, -1.5, 97011}}}));
    EXPECT_EQ(ies.Fields(111)->AsFloat(), -2);  // credit notes
    EXPECT_EQ(ies.Fields(110)->AsFloat(), -1.5); // bill-back
    EXPECT_EQ(disc.FieldByName("DENOBIECT")->AsString().isEmpty(), false);
    EXPECT_EQ(Run(EncodeDate(2024, 3, 1), 2), (R{{4102, {2, -3, 0}}, {4201, {3, -1.5, 97011}}}));
    EXPECT_EQ(ies.Fields(111)->AsFloat(), -3);
    EXPECT_EQ(Run(EncodeDate(2024, 3, 1), 3), (R{{4103, {2, -6, 0}}}));
    EXPECT_EQ(ies.Fields(110)->AsFloat(), 0);
}

TEST_F(OffInvoice, NoLocationRemovesEverythingAndOtherDocumentsAreLeftAlone)
{
    Run(EncodeDate(2024, 3, 1), 2);
    ASSERT_EQ(disc.RecordCount(), 2);
    ies.Edit();
    ies.Fields(1)->SetAsInteger(20);
    ies.Post();
    Run(EncodeDate(2024, 3, 1), 2);
    EXPECT_EQ(disc.RecordCount(), 2);
    ies.Edit();
    ies.Fields(1)->SetAsInteger(19);
    ies.Fields(29)->SetAsInteger(0);
    ies.Post();
    Run(EncodeDate(2024, 3, 1), 2);
    EXPECT_EQ(disc.RecordCount(), 0);
    EXPECT_EQ(ies.Fields(110)->AsFloat(), 0);
    EXPECT_EQ(ies.Fields(111)->AsFloat(), 0);
}
TEST_F(OffInvoice, TheContractedArticlesAreOfferedByArticleAndByClass)
{
    platform::testing::Harness h;
    conn->ExecSQL("UPDATE nart SET clasa = 97900 WHERE codarticol = 97002");
    // partner 1's invoices: the paint by itself, the brushes by their class; another partner's contract is left out
    conn->ExecSQL("INSERT INTO contract (codcontract, tipdoc, partener, datastart, datastop, tiparticol) VALUES "
                  "(97301, 19, 1, DATE '2024-01-01', DATE '2024-12-31', 0), "
                  "(97302, 19, 1, DATE '2024-01-01', DATE '2024-12-31', 1), "
                  "(97303, 19, 2, DATE '2024-01-01', DATE '2024-12-31', 0)");
    conn->ExecSQL("INSERT INTO contract1 (codcontract1, codcontract, codobiect, codclasa) VALUES "
                  "(1, 97301, 97011, NULL), (2, 97302, NULL, 97900), (3, 97303, 97012, NULL)");
    std::vector<String> oferite;
    int preselectat = -1;
    auto alege = [&](int rand)
    {
        h.ExpectModal(
            [&, rand](TCustomForm &m)
            {
                auto &f = dynamic_cast<TQlvListDialogFrm &>(m);
                h.ProcessMessages();
                EXPECT_EQ(f.Caption(), "Lista de articole contractate            ");
                oferite.clear();
                for (int i = 0; i < 3; ++i)
                    oferite.push_back(f.Grid->Cells(1, i));
                preselectat = f.Grid->Row();
                f.Grid->SetRow(rand);
                h.Key(f.Grid, VK_RETURN);
            });
    };
    String den = "x";
    alege(2);
    EXPECT_EQ(ArtDiscountContract(nullptr, 19, EncodeDate(2024, 3, 1), 1, 97012, den), 97012);
    EXPECT_EQ(oferite, (std::vector<String>{"- Alege articol asociat discountului.............", "Vopsea alba",
                                            "Pensula lata"}));
    EXPECT_EQ(preselectat, 2) << "the line's article is preselected";
    EXPECT_EQ(den, "Pensula lata");

    // the first row chooses nothing
    alege(0);
    EXPECT_EQ(ArtDiscountContract(nullptr, 19, EncodeDate(2024, 3, 1), 1, 97099, den), 0);
    EXPECT_EQ(preselectat, 0);
    EXPECT_EQ(den, "");

    // outside the contracts' period no dialog is shown
    EXPECT_EQ(ArtDiscountContract(nullptr, 19, EncodeDate(2025, 1, 1), 1, 97011, den), 0);
    EXPECT_EQ(h.PendingExpectations(), 0);
}
} // namespace
