// The combo filled with the distinct values of its field, read from a table of the firm's schema.

#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvDBActives.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/rtl/Classes.h"

FORMS_TEST_ENVIRONMENT;

namespace
{

class DBActivesDbTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        // beside the four of the template: a name written twice in other cases
        conn->ExecSQL("INSERT INTO DEMO.NGEST (CODGEST, DEN_GEST, CODSUBUNIT) VALUES (5, 'magazin - RAFT', 3), "
                      "(6, 'Depozit central', 3)");
    }
    TQlvSQLConnection *conn = nullptr;
};

TEST_F(DBActivesDbTest, ComboTakesTheDistinctUpperCasedValues)
{
    TQlvDBActiveCombo combo(nullptr);
    combo.Items()->Add("old");
    combo.SetDataField("DEN_GEST");
    PopuleazaCombo("NGEST", &combo, "");
    TStringList items;
    items.Assign(combo.Items());
    items.Sort();
    EXPECT_EQ(items.CommaText(), "\"CASA 2 - RAFT\",\"DEPOZIT CENTRAL\",\"MAGAZIN - RAFT\",\"MAGAZIN - REZERVA\"");

    // a numeric field through the text cast, and the filter
    combo.SetDataField("CODSUBUNIT");
    PopuleazaCombo("NGEST", &combo, "CODGEST > 2");
    items.Assign(combo.Items());
    items.Sort();
    EXPECT_EQ(items.CommaText(), "2,3");
}

} // namespace
