// Closing the packagings: a quantity of 0 still being edited blocks, a browsing table closes unchecked.
#include "nomenclatures/CAmbalaj.h"

#include "framework/data/QlvDataEnv.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

#include <gtest/gtest.h>

#include <vector>

// Checks on an in-memory table that a 0 quantity stops the closing only while its row is in edit,
// and that ComutaReturnabil switches returnabil between 0 and 1.
TEST(Ambalaj, ZeroQuantityBlocksClosingOnlyWhileEdited)
{
    std::vector<String> shown;
    qlvdata::Hooks().ShowMessage = [&](const String &m, const String &, qlvdata::TMsgDlgKind)
    {
        shown.push_back(m);
        return 1;
    };
    TMemTable t;
    t.FieldDefs().Add("Cant", ftFloat);
    t.FieldDefs().Add("returnabil", ftInteger);
    t.CreateDataSet();
    for (double c : {2.0, 5.0})
    {
        t.Append();
        t.FieldByName("Cant")->SetAsFloat(c);
        t.FieldByName("returnabil")->SetAsInteger(0);
        t.Post();
    }
    EXPECT_TRUE(PoateInchideAmbalaje(&t));
    t.First();
    t.Edit();
    t.FieldByName("Cant")->SetAsFloat(0);
    EXPECT_FALSE(PoateInchideAmbalaje(&t));
    // The list is compared whole, so the first call, with quantities 2 and 5, must have shown
    // nothing.
    EXPECT_EQ(shown, std::vector<String>{"Cantitate ambalata invalida !"});
    EXPECT_TRUE(PoateInchideAmbalaje(&t)) << "saved and browsing: no check";

    t.Last();
    ComutaReturnabil(&t);
    EXPECT_EQ(t.FieldByName("returnabil")->AsInteger(), 1);
    t.Post();
    // The row was just posted, so the toggle has to enter edit by itself.
    ComutaReturnabil(&t);
    EXPECT_EQ(t.FieldByName("returnabil")->AsInteger(), 0);
    // The hook captures the local list by reference, so it is cleared before the test returns.
    qlvdata::Hooks().ShowMessage = nullptr;
}
