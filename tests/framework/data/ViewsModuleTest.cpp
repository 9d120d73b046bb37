// Shared data-module instances by use count, module variables per connection, the rebuild on another schema.

#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBSearchTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Exercises the static AllocModule and ReleaseModule of TQlvDBModule through one global variable,
// DocModule, and a factory lambda. AllocModule fills the variable, adds a use to the instance in
// it or puts a new instance there; ReleaseModule takes one use back and clears the variable with
// the last. TDocModule lays typed properties over numbered variables and counts its living
// instances in Alive, which tells a destroyed module from one that is only out of the variable.
// The closing test needs no module and checks which filter texts CheckSimpleSQLFilter lets
// through.
class TDocModule : public TQlvDBModule
{
public:
    using TQlvDBModule::TQlvDBModule;
    static int Alive;
    // The factory builds through this constructor, so Alive rises once per module and the
    // destructor lowers it again. A constructor taken over by the using line would not raise it.
    TDocModule(TComponent *o, TConnection *c) : TQlvDBModule(o, c) { ++Alive; }
    ~TDocModule() override { --Alive; }
    int64_t CodDoc() const { return GetIntVar(1); }
    void SetCodDoc(int64_t v) { SetIntVar(1, v); }
    String NrDoc() const { return GetStrVar(2); }
    void SetNrDoc(const String &v) { SetStrVar(2, v); }
    // Index 99 is left out of IndexedProperties on purpose, to show what happens to a variable
    // whose index has no name.
    bool Unknown() const { return GetBoolVar(99); }
    void SetUnknown(bool v) { SetBoolVar(99, v); }

protected:
    // Gives each index its property name, which GetPropNameByIndex looks up: 2 yields NrDoc, 99
    // yields an empty string. An index used by a getter must be listed here to get a name of its
    // own.
    void IndexedProperties(std::vector<std::pair<int, String>> &List) const override
    {
        List.push_back({1, "CodDoc"});
        List.push_back({2, "NrDoc"});
    }
};
int TDocModule::Alive = 0;

// Passed by reference, and the module remembers this address (see Addr), so the variable has to
// outlive the instance it holds.
TDocModule *DocModule = nullptr;
const TQlvDBModuleClass DocClass = [](TComponent *o, TConnection *c) -> TQlvDBModule * { return new TDocModule(o, c); };

// Collects message texts and captions instead of showing a dialog, and answers 1. The hook
// captures this object, so the destructor has to clear it.
struct Messages
{
    std::vector<String> texts, captions;
    Messages()
    {
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &c, qlvdata::TMsgDlgKind) {
            texts.push_back(m);
            captions.push_back(c);
            return 1;
        };
    }
    ~Messages() { qlvdata::Hooks().ShowMessage = nullptr; }
};

class ModuleTest : public ::testing::Test
{
protected:
    // The fixture owns the connection. The name separates the stored module variables, while the
    // admin schema decides whether AllocModule keeps the instance or builds another.
    TQlvSQLConnection *Conn(const String &name, const String &admin)
    {
        auto *c = new TQlvSQLConnection(nullptr);
        c->SetName(name);
        c->SetAdmin(admin);
        conns_.emplace_back(c);
        return c;
    }
    void TearDown() override
    {
        // One release per outstanding use; the loop ends because the last one sets DocModule to
        // null. It runs before conns_ is destroyed, so modules go before their connections.
        while (DocModule)
            TQlvDBModule::ReleaseModule(DocModule);
    }
    std::vector<std::unique_ptr<TQlvSQLConnection>> conns_;
    Messages msgs_;
};
} // namespace

TEST_F(ModuleTest, UseCountHandsOutOneInstanceAndFreesItWithTheLastRelease)
{
    TQlvSQLConnection *a = Conn("ConnA", "DEMO");
    int allocs = 0;
    TQlvDBModule::AllocModule(DocModule, DocClass, a);
    ASSERT_NE(DocModule, nullptr);
    // Set after the first AllocModule, so only the second call is counted and allocs ends at 1,
    // not 2.
    DocModule->OnAlloc = [&](TObject *s) { ++allocs; EXPECT_EQ(s, DocModule); };
    EXPECT_EQ(DocModule->UseCount(), 1);
    EXPECT_EQ(DocModule->Addr(), static_cast<void *>(&DocModule));
    TDocModule *first = DocModule;
    TQlvDBModule::AllocModule(DocModule, DocClass, a);
    EXPECT_EQ(DocModule, first);
    EXPECT_EQ(DocModule->UseCount(), 2);
    EXPECT_EQ(allocs, 1);

    // The count goes from 2 to 1 and the variable stays; the next release brings it to 0, which
    // destroys the instance and clears the variable.
    TQlvDBModule::ReleaseModule(DocModule);
    EXPECT_EQ(DocModule, first);
    EXPECT_EQ(DocModule->UseCount(), 1);
    TQlvDBModule::ReleaseModule(DocModule);
    EXPECT_EQ(DocModule, nullptr);
    EXPECT_EQ(TDocModule::Alive, 0);
    TQlvDBModule::ReleaseModule(DocModule); // nothing
    EXPECT_TRUE(msgs_.texts.empty());
}

TEST_F(ModuleTest, FreeingTheInstanceClearsItsVariable)
{
    TQlvDBModule::AllocModule(DocModule, DocClass, Conn("ConnA", "DEMO"));
    // Deleted without ReleaseModule: the instance itself must null the variable it knows, or the
    // loop in TearDown would work on a dangling pointer.
    delete DocModule;
    EXPECT_EQ(DocModule, nullptr);
}

TEST_F(ModuleTest, ModuleVariablesAreKeptPerConnection)
{
    TQlvSQLConnection *a = Conn("ConnA", "DEMO");
    TQlvSQLConnection *b = Conn("ConnB", "DEMO");
    TQlvDBModule::AllocModule(DocModule, DocClass, a);
    DocModule->SetCodDoc(15);
    DocModule->SetNrDoc("A-1");
    // ConnB has the same schema as ConnA, so only the connection changes. CodDoc reads 0 because
    // nothing was stored for ConnB yet; back on ConnA the 15 returns, untouched by the 16 written
    // in between.
    TQlvDBModule::AllocModule(DocModule, DocClass, b);
    EXPECT_EQ(DocModule->CodDoc(), 0);
    EXPECT_EQ(DocModule->NrDoc(), "");
    DocModule->SetCodDoc(16);
    TQlvDBModule::AllocModule(DocModule, DocClass, a);
    EXPECT_EQ(DocModule->CodDoc(), 15);
    EXPECT_EQ(DocModule->NrDoc(), "A-1");
    EXPECT_EQ(DocModule->GetPropNameByIndex(2), "NrDoc");
    // an index no property has: every such variable shares the key "|" + connection name
    EXPECT_EQ(DocModule->GetPropNameByIndex(99), "");
    DocModule->SetUnknown(true);
    // Set through 99 and read through 98: neither index has a name, so both reach the same
    // variable.
    EXPECT_TRUE(DocModule->GetBoolVar(98));
    // Index 1 holds the integer 15 for this connection, yet asking for it as a date gives the zero
    // date.
    EXPECT_EQ(DocModule->GetDateVar(1), TDateTime(0.0));
}

TEST_F(ModuleTest, AnotherSchemaGetsANewInstanceAndTheOldOneLivesUntilItsLastHolderReleasesIt)
{
    TQlvDBModule::AllocModule(DocModule, DocClass, Conn("ConnA", "DEMO"));
    DocModule->SetName("DocModuleA");
    // A second use on the same connection, so the old instance carries a count of 2 into the
    // schema change.
    TQlvDBModule::AllocModule(DocModule, DocClass, conns_.back().get());
    TDocModule *old = DocModule;
    TDocModule *holder = old; // e.g. a data connection's copy of the module reference
    // ALTA differs from DEMO, so the variable gets a fresh instance with a count of 1, and the two
    // uses of the old one are not carried over.
    TQlvDBModule::AllocModule(DocModule, DocClass, Conn("ConnB", "ALTA"));
    ASSERT_NE(DocModule, nullptr);
    EXPECT_NE(DocModule, old);
    EXPECT_EQ(DocModule->UseCount(), 1);
    EXPECT_EQ(DocModule->LastAdmin(), "ALTA");
    ASSERT_EQ(msgs_.texts.size(), 2u);
    EXPECT_EQ(msgs_.texts[0], "Eroare de conexiune la modulul#DocModuleA##Incerc refacerea conexiunii.#");
    EXPECT_EQ(msgs_.captions[0], "ATENTIE !");
    EXPECT_EQ(msgs_.texts[1], "Reconectare reusita...##Va rugam sa informati producatorul despre acest incident.");
    // the old instance still serves its holders and no longer owns the variable
    EXPECT_EQ(TDocModule::Alive, 2);
    EXPECT_EQ(old->UseCount(), 2);
    EXPECT_EQ(old->Addr(), nullptr);
    TQlvDBModule::ReleaseModule(holder);
    // ReleaseModule takes a variable by reference, so every holder releases through its own copy
    // of the pointer. This second release is the old instance's last and nulls holder2.
    TDocModule *holder2 = old;
    TQlvDBModule::ReleaseModule(holder2);
    EXPECT_EQ(holder2, nullptr);
    EXPECT_EQ(TDocModule::Alive, 1);
    EXPECT_NE(DocModule, nullptr); // the new instance keeps the variable
}

TEST_F(ModuleTest, AFailedRebuildShowsTheSecurityErrorAndAbortsSilently)
{
    TQlvDBModule::AllocModule(DocModule, DocClass, Conn("ConnA", "DEMO"));
    TDocModule *old = DocModule;
    // Cleared first so that the check below proves this very call raised the flag, and cleared
    // again afterwards because it is global.
    Qlv_ModuleErr = false;
    const TQlvDBModuleClass failing = [](TComponent *, TConnection *) -> TQlvDBModule * { throw Exception("boom"); };
    EXPECT_THROW(TQlvDBModule::AllocModule(DocModule, failing, Conn("ConnB", "ALTA")), EAbort);
    // The failed factory leaves the variable null, so the old module can be reached only through
    // the local copy, which releases its single use at the end.
    EXPECT_EQ(DocModule, nullptr);
    EXPECT_TRUE(Qlv_ModuleErr);
    ASSERT_EQ(msgs_.texts.size(), 2u);
    EXPECT_TRUE(msgs_.texts[1].startsWith("Neconcordanta intre firma de lucru"));
    Qlv_ModuleErr = false;
    TQlvDBModule::ReleaseModule(old);
    EXPECT_EQ(TDocModule::Alive, 0);
}

TEST_F(ModuleTest, SetCurrentModuleVarOfTheBaseOnlyTellsItIsNotOverridden)
{
    TQlvDBModule::AllocModule(DocModule, DocClass, Conn("ConnA", "DEMO"));
    DocModule->SetCurrentModuleVar(nullptr);
    ASSERT_EQ(msgs_.texts.size(), 1u);
    EXPECT_EQ(msgs_.texts[0], "SetCurrentModuleVar: not overrided!");
}

TEST_F(ModuleTest, SetSQLConnectionRepointsTheComponentsThatHaveOne)
{
    TQlvSQLConnection *a = Conn("ConnA", "DEMO");
    TQlvSQLConnection *b = Conn("ConnB", "DEMO");
    TQlvDBModule::AllocModule(DocModule, DocClass, a);
    auto *sp = new TQlvDBStoredProc(DocModule);
    sp->SetSqlConnection(a);
    // SetSQLConnection goes through the module's components; this one checks that it copes with a
    // component that has no connection to set.
    new TComponent(DocModule); // no connection property: skipped
    DocModule->SetSQLConnection(b);
    EXPECT_EQ(DocModule->SQLConnection(), b);
    EXPECT_EQ(sp->Connection(), b);
}

TEST(ViewFilterCheck, ConditionsPassAndAnythingMoreIsRefused)
{
    // Statement separators, comment marks and dollar signs pass when they stand inside a quoted
    // literal. A doubled quote stays within the literal, and a backslash before the closing quote
    // does not escape it.
    for (const char *ok : {"1=0", "X is not null and (UPPER(X::text) like '%O''BRIEN%')",
                           "X is not null and (X BETWEEN -2.5 AND +3)", "D >= TO_DATE('01.03.2024','dd.mm.yyyy')",
                           "OBS = 'a; drop -- /* select $$'", "\"Den\" = 'A\\'"})
        EXPECT_NO_THROW(CheckSimpleSQLFilter(ok)) << ok;
    // Balanced counts are not enough: 1=1) or (1=1 has one bracket of each kind but closes one
    // before opening it. Do = 1 is refused for the word alone, whatever its case.
    for (const char *bad : {"1=1; drop table x", "1=1 --", "1=1 /* x */", "X IN (select 1)", "X = 'open",
                            "X = $$a$$", "1=1) or (1=1", "(1=1", "pg_sleep(1) is null union all select 1",
                            "X = 1 into y", "Do = 1"})
        EXPECT_THROW(CheckSimpleSQLFilter(bad), EDatabaseError) << bad;
}
