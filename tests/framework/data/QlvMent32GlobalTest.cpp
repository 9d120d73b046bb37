// The pool of session connections and its change flags, against the sandbox.
#include "DataFixture.h"

#include "platform/db/Errors.h"
#include "platform/rtl/DateTime.h"

namespace
{

// Provides the open main connection from which the pool makes its copies. It is published in the
// global before a test asks the pool for anything, because the pool gets its model from there and
// not through an argument.
class ConnectionPool : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        main_ = NewConnection("DEMO");
        main_->Open();
        Qlv32_MainSQLConnection = main_;
    }
    TQlvSQLConnection *main_ = nullptr;
};

TEST_F(ConnectionPool, FirstConnectionIsACopyWithEveryFlagSet)
{
    // Both callbacks write to this local list by reference, so they are removed from the global
    // pool before the test returns.
    std::vector<String> events;
    Qlv32_ConnectionList->OnNewConnectioAdded = [&](TObject *s) { events.push_back("new"); };
    Qlv32_ConnectionList->OnGetAFreeConnection = [&](TObject *s) { events.push_back("free"); };

    // Asked with false, the pool gives a copy that works beside the main connection: auto-commit
    // stays on, the nesting index is 0 and the global still points to the main one.
    TConnectionInstance *c = Qlv32_ConnectionList->GetaFreeConnection(false);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Qlv_ConnectionIndex, 0);
    EXPECT_EQ(c->Qlv_DocNestIndex, 0);
    EXPECT_TRUE(c->TxOptions().AutoCommit);
    EXPECT_EQ(Qlv32_MainSQLConnection, main_);
    // A new copy counts as changed in all four respects, firm, month, subunit and user, and is
    // already busy when it is handed out.
    EXPECT_TRUE(c->Busy && c->FirmaChanged && c->LunaChanged && c->SubunitChanged && c->UserChanged);
    EXPECT_FALSE(c->MultiDocument);
    EXPECT_TRUE(c->Connected());
    EXPECT_EQ(Scalar(c, "show search_path"), "public, demo, qlvadmin");
    EXPECT_EQ(Scalar(c, "show datestyle"), "German, DMY");
    // Making a connection fires just the "new" event; "free" is kept for one that is handed out
    // again.
    EXPECT_EQ(events, std::vector<String>{"new"});

    Qlv32_ConnectionList->OnNewConnectioAdded = nullptr;
    Qlv32_ConnectionList->OnGetAFreeConnection = nullptr;
}

TEST_F(ConnectionPool, SideBySideConnectionsAreNamedAndBecomeMain)
{
    // Asked with true, the pool gives a connection for a further document: it is named by its
    // nesting index, becomes the main one and has auto-commit off.
    TConnectionInstance *a = Qlv32_ConnectionList->GetaFreeConnection(true);
    EXPECT_EQ(a->Name(), "QlvConn_1");
    EXPECT_EQ(Qlv32_MainSQLConnection, a);
    TConnectionInstance *b = Qlv32_ConnectionList->GetaFreeConnection(true);
    EXPECT_EQ(b->Name(), "QlvConn_2");
    // The nesting index counts from 1 here, while the connection index starts at 0.
    EXPECT_EQ(b->Qlv_DocNestIndex, 2);
    EXPECT_EQ(Qlv32_MainSQLConnection, b);
    EXPECT_FALSE(a->TxOptions().AutoCommit);
    EXPECT_FALSE(b->TxOptions().AutoCommit);

    // Given back, it is handed out again before a new one is made, auto-commit still off.
    a->Busy = false;
    // Giving a connection back means clearing both marks by hand; it stays open in the pool.
    a->MultiDocument = false;
    int fired = 0;
    Qlv32_ConnectionList->OnGetAFreeConnection = [&](TObject *s) {
        EXPECT_EQ(s, a);
        ++fired;
    };
    EXPECT_EQ(Qlv32_ConnectionList->GetaFreeConnection(false), a);
    EXPECT_EQ(fired, 1);
    // Reuse does not restore the settings of a new copy, so a caller that asked with false may
    // still get a connection on which it has to commit itself.
    EXPECT_FALSE(a->TxOptions().AutoCommit);
    EXPECT_EQ(Qlv32_ConnectionList->Count(), 2);
    Qlv32_ConnectionList->OnGetAFreeConnection = nullptr;
}

TEST_F(ConnectionPool, ResetFlagsReachEveryConnectionAndReleaseKeepsIndexes)
{
    Qlv32_ConnectionList->ResetSubunitChanged(); // empty pool: nothing to do
    TConnectionInstance *c0 = Qlv32_ConnectionList->GetaFreeConnection(false);
    TConnectionInstance *c1 = Qlv32_ConnectionList->GetaFreeConnection(false);
    TConnectionInstance *c2 = Qlv32_ConnectionList->GetaFreeConnection(false);
    // Both flags are cleared so that the next reset can be seen to restore the one and leave the
    // other.
    for (TConnectionInstance *c : {c0, c1, c2})
        c->SubunitChanged = c->UserChanged = false;
    // A free connection must be reached as well, or its next user would work with the old subunit.
    c1->Busy = false;
    Qlv32_ConnectionList->ResetSubunitChanged();
    for (TConnectionInstance *c : {c0, c1, c2})
    {
        EXPECT_TRUE(c->SubunitChanged);
        EXPECT_FALSE(c->UserChanged);
    }
    Qlv32_ConnectionList->ResetAllChanged();
    EXPECT_TRUE(c2->UserChanged);

    Qlv32_ConnectionList->ReleaseConection(c1);
    EXPECT_EQ(Qlv32_ConnectionList->Count(), 2);
    // The index stays 2 although two connections remain, so it is an identity and not a position
    // in the list.
    EXPECT_EQ(c2->Qlv_ConnectionIndex, 2);
    // This one lives on the stack, so the pool must not delete it when asked to release it.
    TConnectionInstance stranger(nullptr);
    Qlv32_ConnectionList->ReleaseConection(&stranger); // not pooled: left alone
    EXPECT_EQ(Qlv32_ConnectionList->Count(), 2);
    Qlv32_ConnectionList->ReleaseConection(c0);
    Qlv32_ConnectionList->ReleaseConection(c2);
    EXPECT_TRUE(Qlv32_ConnectionList->IsEmpty());
}

TEST_F(ConnectionPool, FailedSetUpLeavesNoBusyConnectionBehind)
{
    // A main connection whose copies cannot open: the role has no password that works.
    main_->Params().SetValues("Password", "wrong");
    // The copy is already being set up when its opening fails. It has to leave the pool again and
    // must not have become the main connection, or later callers would get a connection that is
    // busy for ever.
    EXPECT_THROW(Qlv32_ConnectionList->GetaFreeConnection(true), EDBEngineError);
    EXPECT_TRUE(Qlv32_ConnectionList->IsEmpty());
    EXPECT_EQ(Qlv32_MainSQLConnection, main_);

    main_->Params().SetValues("Password", "admin");
    TConnectionInstance *c = Qlv32_ConnectionList->GetaFreeConnection(true);
    // Index 0 shows that the failed attempt used up no number. The copy takes its parameters from
    // the main connection at the time of the call, so correcting them there is enough.
    EXPECT_EQ(c->Qlv_ConnectionIndex, 0);
}

// Needs no database: the server's date is a global that the test sets itself.
TEST(SysDateCheck, WarnsAndBlocksOnlyAForcedMonth)
{
    int shown = 0;
    auto old = qlvdata::Hooks().ShowMessage;
    qlvdata::Hooks().ShowMessage = [&](const String &msg, const String &caption, qlvdata::TMsgDlgKind kind) {
        EXPECT_EQ(msg, "Data sistemului nesincronizata cu serverul de date.");
        EXPECT_TRUE(caption.isEmpty());
        EXPECT_EQ(kind, qlvdata::TMsgDlgKind::Warning);
        ++shown;
        return 1;
    };
    // The date as a whole number of days, the form in which the server's date is kept, so
    // neighbouring days differ by 1.
    const int32_t today = int32_t(double(Date()));
    // A difference in either direction gives one warning. It clears the in-step flag only when the
    // month is forced: today - 1 unforced warns and leaves it true, today + 3 forced warns and
    // makes it false.
    struct
    {
        int32_t server;
        bool forced;
        int messages;
        bool sincron;
    } cases[] = {{today, true, 0, true}, {today - 1, false, 1, true}, {today + 3, true, 1, false}};
    for (const auto &c : cases)
    {
        shown = 0;
        Qlv32_TruncSysDate = c.server;
        Qlv32_ForceLuna = c.forced;
        Qlv32_TestSysDate();
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(Qlv32_DataSincron, c.sincron);
    }
    Qlv32_ForceLuna = false;
    Qlv32_DataSincron = true;
    // The replacement hook refers to the local counter, so it must not outlast this function.
    qlvdata::Hooks().ShowMessage = old;
}

} // namespace
