// The user's rights loaded from the administration schema and the refusal of a guarded function.

#include "DataFixture.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/MemTable.h"

// Checks how a user's rights become a bit mask per function code and how the mask leads to a
// refusal. QLVDB_UserCode names the user, GetDrepturiUser loads that user's rights into the shared
// table DrepturiAccess, and GetDrepturiCodExtern reads the mask of a code. AccesDenied and
// AccesGranted build on this and report through the hooks recorded here. User code and table are
// global, so TearDown resets both.
class RightsTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        TQlvSQLConnection *c = NewConnection();
        c->Open();
        Qlv32_MainSQLConnection = c;
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &cap, qlvdata::TMsgDlgKind) {
            shown.push_back(m);
            captions.push_back(cap);
            return 1;
        };
        qlvdata::Hooks().MsgHolderTrace = [this](const String &s, const String &ss) { traces.push_back(s + ss); };
    }
    void TearDown() override
    {
        qlvdata::Hooks().ShowMessage = nullptr;
        qlvdata::Hooks().MsgHolderTrace = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        DataFixture::TearDown();
    }
    std::vector<String> shown, captions, traces;
};

TEST_F(RightsTest, BitsOfEachUserAndFunction)
{
    struct Case
    {
        int64_t user;
        const char *code;
        // Each right is one bit: 63 has the lowest six set, 47 is the same without 16, and 6 lacks
        // the lowest. A code that does not exist gives 0, like one without rights.
        int32_t bits;
    } cases[] = {
        {1, "VIEW_DOCGEN", 63}, {2, "VIEW_DOCGEN", 3}, {101, "VIEW_DOCGEN", 47}, {101, "VIEW_NOMGEN", 15},
        {102, "VIEW_DOCGEN", 6}, {102, "VIEW_NOMGEN", 0}, {102, "VIEW_INTERZIS", 0},
        {101, "  VIEW_NOMGEN  ", 15}, // blanks around the code find the same row
        {1, "NU_EXISTA", 0},
    };
    for (const Case &c : cases)
    {
        QLVDB_UserCode = c.user;
        // Reloaded for every case, because the table holds the rights of one user and the cases
        // switch between users.
        GetDrepturiUser(c.user);
        EXPECT_EQ(GetDrepturiCodExtern(c.code), c.bits) << c.user << " " << c.code;
    }
    EXPECT_EQ(DenFunctie("VIEW_NOMGEN"), "Nomenclator generic");
    // A text that matches no function code comes back unchanged.
    EXPECT_EQ(DenFunctie("?Add? VIEW_NOMGEN"), "?Add? VIEW_NOMGEN");
}

TEST_F(RightsTest, WithoutALoggedOnUserEverythingIsAllowed)
{
    QLVDB_UserCode = 0;
    // The largest 32-bit signed value has every right bit set. The answer needs no table, so
    // DrepturiAccess stays null.
    EXPECT_EQ(GetDrepturiCodExtern("VIEW_INTERZIS"), 2147483647);
    EXPECT_FALSE(AccesDenied("VIEW_INTERZIS"));
    EXPECT_EQ(DrepturiAccess, nullptr);
    EXPECT_TRUE(shown.empty());
}

TEST_F(RightsTest, RefusalShowsTheSecurityMessageAndTracesTheFunction)
{
    QLVDB_UserCode = 102; // rights loaded at the first question
    // The mask here is 6, so a mask other than zero is not enough to be let in.
    EXPECT_TRUE(AccesDenied("VIEW_DOCGEN"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "ACCES INTERZIS !#________________________##Nu ai dreptul la aceasta optiune.");
    EXPECT_EQ(captions[0], "Sistem de securitate");
    ASSERT_FALSE(traces.empty());
    EXPECT_EQ(traces.back(), "Denied:Documente generice");

    EXPECT_FALSE(AccesGranted("VIEW_NOMGEN"));
    EXPECT_EQ(shown.size(), 1u); // no message, only the trace
    EXPECT_EQ(traces.back(), "Denied:Nomenclator generic");

    // An empty code means the function is not guarded, so even this user passes, with no message.
    EXPECT_FALSE(AccesDenied(""));
    EXPECT_TRUE(AccesGranted(""));
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(RightsTest, ReloadingKeepsExactlyOneTable)
{
    QLVDB_UserCode = 1;
    GetDrepturiUser(1);
    GetDrepturiUser(1);
    ASSERT_NE(DrepturiAccess, nullptr);
    const int n = DrepturiAccess->RecordCount();
    EXPECT_GE(n, 9);
    // One close is enough after two loads, so the second load did not leave another table behind.
    CloseDrepturiUser();
    EXPECT_EQ(DrepturiAccess, nullptr);
}
