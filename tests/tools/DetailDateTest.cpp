// Dated validity periods over a memory table: labels of closed, open and missing periods; the table stays where
// it is and any period may be edited.
#include "tools/DetailDate.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

FORMS_TEST_ENVIRONMENT;

namespace
{
class DetailDateTest : public ::testing::Test
{
protected:
    TMemTable t;

    void SetUp() override
    {
        t.FieldDefs().Add("CODCRITERIU1", ftLargeint);
        t.FieldDefs().Add("DATASTART", ftDateTime);
        t.FieldDefs().Add("DATAEND", ftDateTime);
        t.CreateDataSet();
    }
    void Row(int64_t cod, TDateTime start, const Variant &end)
    {
        t.Append();
        t.FieldByName("CODCRITERIU1")->SetAsLargeInt(cod);
        t.FieldByName("DATASTART")->SetAsDateTime(start);
        t.FieldByName("DATAEND")->SetValue(end);
        t.Post();
    }
};

TEST_F(DetailDateTest, LabelsClosedOpenAndMissingPeriods)
{
    TDetailDate d(&t);
    EXPECT_EQ(d.LabelInterval(), "?");

    // a time of day on the server's columns does not reach the label
    Row(1, EncodeDateTime(2024, 2, 1, 10, 30, 0, 0), Variant(EncodeDate(2024, 3, 31)));
    Row(2, EncodeDate(2024, 4, 1), Variant());
    t.First();
    EXPECT_EQ(d.LabelInterval(), "01.02.2024 ... 31.03.2024");
    t.Next();
    EXPECT_EQ(d.LabelInterval(), "Incepand cu 01.04.2024");
}

TEST_F(DetailDateTest, StaysOnItsRowAndLetsAnyPeriodBeEdited)
{
    Row(1, EncodeDate(2020, 1, 1), Variant(EncodeDate(2020, 12, 31)));
    Row(2, EncodeDate(2024, 1, 1), Variant());
    TDetailDate d(&t);
    t.First();
    EXPECT_TRUE(d.GoToCurrentMonthlyRecord());
    EXPECT_EQ(t.FieldByName("CODCRITERIU1")->AsLargeInt(), 1);

    // an old period changes without the monthly guard refusing or offering a new description
    t.Edit();
    t.FieldByName("DATAEND")->SetAsDateTime(EncodeDate(2021, 6, 30));
    t.Post();
    EXPECT_EQ(d.LabelInterval(), "01.01.2020 ... 30.06.2021");
}
} // namespace
