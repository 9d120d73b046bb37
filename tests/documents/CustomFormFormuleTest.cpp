// Formula fields of user-defined document types over memory tables: a master total over line fields grows by
// each change, a formula of its own table is recomputed, and a change no formula uses writes nothing.
#include "documents/CustomFormFormule.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Variant.h"

#include <gtest/gtest.h>

namespace
{
class Formule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        antet.SetName("TMP_T0");
        antet.FieldDefs().Add("CODT0", ftInteger);
        antet.FieldDefs().Add("TOTAL", ftFloat);
        antet.CreateDataSet();
        antet.AppendRecord({Variant(1), Variant(20.0)});
        linii.SetName("TMP_T1");
        linii.FieldDefs().Add("CODT1", ftInteger);
        linii.FieldDefs().Add("CODT0", ftInteger);
        linii.FieldDefs().Add("QTY", ftFloat);
        linii.FieldDefs().Add("PRICE", ftFloat);
        linii.FieldDefs().Add("VAL", ftFloat);
        linii.CreateDataSet();
        linii.AppendRecord({Variant(1), Variant(1), Variant(2.0), Variant(10.0), Variant(20.0)});
        f.Incarca({{"t0.total", "[T1.QTY] * [T1.PRICE]", 3}, {"T1.VAL", "[T1.QTY]*[T1.PRICE]", 2},
                   {"T1.NUEXISTA", "[T1.QTY]", 2}});
        const String tabele[4] = {"T0", "T1", "", ""};
        TDataSet *const seturi[4] = {&antet, &linii, nullptr, nullptr};
        f.Rezolva(tabele, seturi);
        f.RecordChanged(&linii);
    }
    void Schimba(const char *Camp, double v)
    {
        linii.Edit();
        linii.FieldByName(Camp)->SetAsFloat(v);
        f.DataChange(&linii, linii.FieldByName(Camp));
    }
    TMemTable antet, linii;
    TFormuleCustom f;
};

TEST_F(Formule, EachFormulaNamesItsSourcesOnce)
{
    // detail formulas are scanned before the master's; an unknown field gives no sources
    ASSERT_EQ(f.Calc.size(), 3u);
    EXPECT_EQ(f.Calc[2].Camp, "T0.TOTAL");
    ASSERT_EQ(f.Surse.size(), 4u);
    EXPECT_EQ(f.Surse[0].Updated + ">" + f.Surse[0].SrcField, "T0.TOTAL>T1.PRICE");
    EXPECT_EQ(f.Surse[1].Updated + ">" + f.Surse[1].SrcField, "T0.TOTAL>T1.QTY");
    EXPECT_EQ(f.Surse[3].Updated + ">" + f.Surse[3].SrcField, "T1.VAL>T1.QTY");
}

TEST_F(Formule, ALineChangeRecomputesItsOwnTableAndAddsItsIncreaseToTheMasterTotal)
{
    // the line's own formula is the first that uses QTY: recomputed, the master untouched
    Schimba("QTY", 5);
    EXPECT_DOUBLE_EQ(linii.FieldByName("VAL")->AsFloat(), 50);
    EXPECT_DOUBLE_EQ(antet.FieldByName("TOTAL")->AsFloat(), 20);

    // with only the master formula, the total grows by (5 - 2) * 10
    f.Incarca({{"T0.TOTAL", "[T1.QTY]*[T1.PRICE]", 3}});
    const String tabele[4] = {"T0", "T1", "", ""};
    TDataSet *const seturi[4] = {&antet, &linii, nullptr, nullptr};
    f.Rezolva(tabele, seturi);
    linii.Post();
    linii.Edit();
    linii.FieldByName("QTY")->SetAsFloat(2);
    linii.Post();
    f.RecordChanged(&linii);
    Schimba("QTY", 5);
    EXPECT_DOUBLE_EQ(antet.FieldByName("TOTAL")->AsFloat(), 50);
    // a second change counts from the last recalculation
    Schimba("QTY", 4);
    EXPECT_DOUBLE_EQ(antet.FieldByName("TOTAL")->AsFloat(), 40);
    // a field no formula uses: nothing written
    Schimba("VAL", 99);
    EXPECT_DOUBLE_EQ(antet.FieldByName("TOTAL")->AsFloat(), 40);
}
} // namespace
