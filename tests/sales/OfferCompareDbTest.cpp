// The comparison of offers over the sandbox: the offers whose validity overlaps the current offer's, their lines in
// the current line's unit.
#include "tests/framework/data/ModuleFixture.h"

#include "sales/offers/CompareOfe.h"
#include "framework/data/QlvDBSQLTable.h"

#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
class OfferCompareDb : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // pieces and boxes of 12 of one base unit
        Exec("INSERT INTO num1 (codum1, codum, den_um1, paritate) VALUES (9601, 1, 'buc', 1), (9602, 1, 'cutie12', 12)");
        Exec("INSERT INTO oferta (codoferta, tipdoc, anulat, operat, nrdoc, datastart, dataend, partener, an, luna, "
             "subunitatea) VALUES "
             "(9201, 51, 0, 1, 1, DATE '2024-03-01', DATE '2024-03-31', 1, 2024, 3, 2), "
             "(9202, 51, 0, 1, 2, DATE '2024-02-15', DATE '2024-03-05', 1, 2024, 2, 2), "
             "(9203, 51, 1, 0, 3, DATE '2024-03-31', DATE '2024-04-30', 1, 2024, 3, 2), "
             "(9204, 51, 0, 1, 4, DATE '2024-02-01', DATE '2024-02-28', 1, 2024, 2, 2), "
             "(9205, 50, 0, 1, 5, DATE '2024-03-01', DATE '2024-03-31', 1, 2024, 3, 2)");
        // every offer has the article in pieces, 120 at 2; the other article's line is not compared
        Exec("INSERT INTO oferta1 (codoferta1, codoferta, indexlocal, codobiect, umsec, cantmin, pret) "
             "SELECT codoferta * 10 + 1, codoferta, 1, 3, 9601, 120, 2 FROM oferta WHERE codoferta BETWEEN 9201 AND 9205");
        Exec("INSERT INTO oferta1 (codoferta1, codoferta, indexlocal, codobiect, umsec, cantmin, pret) VALUES "
             "(92012, 9201, 2, 2, 9601, 5, 1)");
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
};

TEST_F(OfferCompareDb, OverlappingOffersOfTheTypeInTheCurrentLinesUnit)
{
    TECompareOfe f(51, 3, 9602, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
    f.AfterConstruction();
    EXPECT_TRUE(f.Caption().startsWith("Comparatie oferte \""));
    EXPECT_TRUE(f.Caption().endsWith("\" /01.03.2024->31.03.2024")) << f.Caption().toStdString();
    std::vector<String> gasite;
    for (f.View->First(); !f.View->Eof(); f.View->Next())
        gasite.push_back(f.View->FieldByName("NRDOC")->AsString() + ":" + f.View->FieldByName("CANTMIN")->AsString() +
                         ":" + f.View->FieldByName("PRET")->AsString() + ":" +
                         f.View->FieldByName("DEN_UM1")->AsString());
    std::sort(gasite.begin(), gasite.end());
    // the current offer itself, one ending on its first day, a cancelled one starting on its last; not one ending
    // the day before, nor a client offer
    EXPECT_EQ(gasite, (std::vector<String>{"1:10:24:cutie12", "2:10:24:cutie12", "3:10:24:cutie12"}));
    EXPECT_EQ(f.View->FieldByName("PRET")->DisplayFormat(), "#,##0.####");
}

TEST_F(OfferCompareDb, AOneDayOfferShowsOneDate)
{
    TECompareOfe f(51, 3, 9601, EncodeDate(2024, 3, 5), EncodeDate(2024, 3, 5));
    f.AfterConstruction();
    EXPECT_TRUE(f.Caption().endsWith("\" /05.03.2024")) << f.Caption().toStdString();
    std::vector<String> gasite;
    for (f.View->First(); !f.View->Eof(); f.View->Next())
        gasite.push_back(f.View->FieldByName("NRDOC")->AsString() + ":" + f.View->FieldByName("CANTMIN")->AsString() +
                         ":" + f.View->FieldByName("PRET")->AsString());
    std::sort(gasite.begin(), gasite.end());
    EXPECT_EQ(gasite, (std::vector<String>{"1:120:2", "2:120:2"}));
}
} // namespace
