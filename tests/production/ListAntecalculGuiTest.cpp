// The cost estimate's printout: the analysis interval's years and months as parameters, and the purchases of the
// session's estimate printed with their material's weighted average price.
#include "production/costing/ListAntecalcul.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "PrintQueue.h"
#include "framework/data/QlvMent32Global.h"
#include "lists/Lista.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Printers.h"

FORMS_TEST_ENVIRONMENT;

namespace
{
class ListAntecalculGui : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        Qlv32_MainSQLConnection = conn;
    }
    TQlvSQLConnection *conn = nullptr;
};

TEST_F(ListAntecalculGui, CodedMonthsGiveTheirYearsAndMonthsInTheListsOrder)
{
    TListAntecalcul l(nullptr, true);
    ASSERT_NE(l.Lista, nullptr);
    const struct
    {
        int64_t DeLa, PanaLa;
        const char *An1, *An2, *Luna1, *Luna2;
    } cazuri[] = {
        {24300, 24301, "2024", "2025", "12", "1"}, // December, then January of the next year
        {24290, 24299, "2024", "2024", "2", "11"},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.DeLa);
        l.AnLunaDeLa = c.DeLa;
        l.AnLunaPanaLa = c.PanaLa;
        l.AdaugaParametri();
        EXPECT_EQ(l.Lista->ParamValue("An inceput de analiza").AsString(), c.An1);
        EXPECT_EQ(l.Lista->ParamValue("An sfarsit de analiza").AsString(), c.An2);
        EXPECT_EQ(l.Lista->ParamValue("Luna inceput de analiza").AsString(), c.Luna1);
        EXPECT_EQ(l.Lista->ParamValue("Luna sfarsit de analiza").AsString(), c.Luna2);
    }
}

TEST_F(ListAntecalculGui, QuietPrintListsEachPurchaseWithItsMaterialsWeightedAverage)
{
    TPrinter::ClearFilePrinters();
    testsupport::PrintQueue queue;
    for (const char *s : {
             "INSERT INTO num (codum, den_um) VALUES (542291, 'kg')",
             "INSERT INTO nart (codarticol, den_articol, tiparticol, codum) VALUES (542201, 'Tabla zincata', '0', "
             "542291)",
             "INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (542211, 542201, 'Tabla zincata')",
             "CALL create_qlv_temp('tmp_manevra_preturi_detalii')",
             // 2 at 10 and 3 at 12.5: (20 + 37.5) / 5
             "INSERT INTO pg_temp.tmp_manevra_preturi_detalii (codobiect, codarticol, codnirstoc, ordine, dataachiz, "
             "pret, cant) VALUES (542211, 542201, 1, 1, '2024-11-04', 10, 2), (542211, 542201, 2, 2, '2024-12-09', "
             "12.5, 3)",
         })
        conn->ExecSQL(s);
    TListAntecalcul l(nullptr, true);
    l.AnLunaDeLa = 24300;
    l.AnLunaPanaLa = 24301;
    ASSERT_TRUE(l.DoListare("Antecalcul"));
    const std::vector<std::string> jobs = queue.Jobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    const String text = String::fromStdString(testsupport::PdfText(jobs[0]));
    EXPECT_TRUE(text.contains("Tabla zincata")) << text.toStdString();
    EXPECT_TRUE(text.contains("11.5") || text.contains("11,5")) << text.toStdString();
    EXPECT_TRUE(text.contains("12.2024 - 1.2025")) << text.toStdString();
}
} // namespace
