// The lots of a launch's internal orders over the sandbox: per section, day and shift, or one series for the firm,
// or left alone.
#include "production/launch/LansareFrm.h"
#include "tests/production/LansareFrmFixture.h"

#include "session/cContCon.h"

#include "platform/db/MemTable.h"

namespace
{
using namespace launchfix;

// Checks how the next lot of an internal order is derived from orders already saved. SetUp stores
// four orders of one section and builds an in-memory header table; each case sets the GenerareLot
// constant, posts one header and passes it to the static GenerateNextLot, so no window is opened.
class LansareLot : public LaunchWindowFixture
{
protected:
    void SetUp() override
    {
        LaunchWindowFixture::SetUp();
        // On 1 March shift 1 has lots 1 and 2 and shift 2 has lot 5; 2 March has lot 9, the
        // highest of all, which makes the firm's series continue at 10.
        Exec("INSERT INTO comanda (codcomanda, tipdoc, operat, anulat, nrdoc, datadoc, codgest, schimb, lot, "
             "subunitatea) VALUES (543960, 53, 1, 0, 60, DATE '2025-03-01', 542021, 1, 1, 2), "
             "(543961, 53, 1, 0, 61, DATE '2025-03-01', 542021, 1, 2, 2), "
             "(543962, 53, 1, 0, 62, DATE '2025-03-01', 542021, 2, 5, 2), "
             "(543963, 53, 1, 0, 63, DATE '2025-03-02', 542021, 1, 9, 2)");
        antet.FieldDefs().Add("CodComanda", ftLargeint, 0);
        antet.FieldDefs().Add("DataDoc", ftDate, 0);
        antet.FieldDefs().Add("CodGest", ftLargeint, 0);
        antet.FieldDefs().Add("Schimb", ftLargeint, 0);
        antet.FieldDefs().Add("Lot", ftLargeint, 0);
        antet.CreateDataSet();
    }

    TMemTable antet{nullptr};
};
} // namespace

// A new order of section 542021 on 1 March, shift 1, without a lot; each case changes one thing.
TEST_F(LansareLot, EachRuleNumbersTheHeadersLotFromTheSavedOrders)
{
    // Code -1 is an order not among the saved ones. With 543961 the order's own lot 2 is left out,
    // so the highest remaining is 1 and the result is 2.
    struct Caz
    {
        const char *nume;
        int regula;
        int64_t cod, schimb, lot;
        TDateTime data;
        int64_t asteptat;
    } cazuri[] = {
        {"after two lots of the shift", 1, -1, 1, 0, EncodeDate(2025, 3, 1), 3},
        {"another shift starts again", 1, -1, 3, 0, EncodeDate(2025, 3, 1), 1},
        {"the shift of lot 5", 1, -1, 2, 0, EncodeDate(2025, 3, 1), 6},
        {"another day", 1, -1, 1, 0, EncodeDate(2025, 3, 3), 1},
        {"the order itself does not count", 1, 543961, 1, 0, EncodeDate(2025, 3, 1), 2},
        {"a set lot is kept", 1, -1, 1, 7, EncodeDate(2025, 3, 1), 7},
        {"no shift, no lot", 1, -1, 0, 0, EncodeDate(2025, 3, 1), 0},
        {"the firm's series overwrites", 2, -1, 1, 4, EncodeDate(2025, 3, 1), 10},
        {"no rule", 0, -1, 1, 0, EncodeDate(2025, 3, 1), 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The rule is no argument of GenerateNextLot; it has to be in the firm constant before the
        // call.
        Constanta("GenerareLot", c.regula);
        antet.Append();
        antet.FieldByName("CodComanda")->SetAsLargeInt(c.cod);
        antet.FieldByName("DataDoc")->SetAsDateTime(c.data);
        antet.FieldByName("CodGest")->SetAsLargeInt(542021);
        antet.FieldByName("Schimb")->SetAsLargeInt(c.schimb);
        antet.FieldByName("Lot")->SetAsLargeInt(c.lot);
        antet.Post();
        TFrmLansare::GenerateNextLot(&antet);
        EXPECT_EQ(antet.FieldByName("Lot")->AsLargeInt(), c.asteptat);
        // The header is removed so that the next case again works on a single row.
        antet.Delete();
    }
}
