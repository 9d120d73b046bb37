// A new document by type over the sandbox: a type nobody registered cannot be created, the family's module
// variable points to the object's own module while it lives and gets its old value back, the master table's
// after-append handler runs the caller's handler instead of the module's own, and the working-month check.
#include "documents/generator/AddNewDoc.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "documents/transfers/NTransfDB.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "platform/rtl/Exceptions.h"

#include <memory>

namespace
{
using doctests::DocTests;

class AddNewDocDb : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        master = std::make_unique<TQlvDBMasterTable>(nullptr);
        TTipDocNou t;
        t.Setter = TTipDocNou::tsMiscareInterna;
        t.CitesteModul = [] { return static_cast<TQlvDBModule *>(TransfDB); };
        t.ScrieModul = [](TQlvDBModule *m) { TransfDB = static_cast<TTransfDB *>(m); };
        t.ClasaModul = &TTransfDB::Make;
        // the least transfer module's view gets the test's master table
        t.View = [this](TQlvDBModule *m, int32_t) {
            TQlvDBDataViewInfo *v = static_cast<TTransfDB *>(m)->V_TRANSF_EDIT_ONE_RECORD;
            v->SetTable(master.get());
            return v;
        };
        t.TabelaMaster = [this](TQlvDBModule *) { return static_cast<TQlvDBTable *>(master.get()); };
        t.Caption = "Miscari interne : Transferuri intre gestiuni";
        RegisterTipDocNou(12, t);
    }
    void TearDown() override
    {
        UnregisterTipDocNou(12);
        master.reset();
        DocTests::TearDown();
    }
    std::unique_ptr<TQlvDBMasterTable> master;
};

TEST_F(AddNewDocDb, ATypeNobodyRegisteredRaisesAndLeavesNothingBehind)
{
    TTransfDB *inainte = TransfDB;
    EXPECT_THROW(TAddNewDoc(4242, 0, false), Exception);
    EXPECT_EQ(TransfDB, inainte);
}

TEST_F(AddNewDocDb, TheModuleVariableIsTheObjectsOwnWhileItLivesAndItsOldValueAfterwards)
{
    for (bool cuModulVechi : {false, true})
    {
        std::unique_ptr<TTransfDB> vechi;
        if (cuModulVechi)
            vechi = std::make_unique<TTransfDB>(nullptr, a);
        TransfDB = vechi.get();
        {
            TAddNewDoc d(12, 0, false);
            EXPECT_NE(TransfDB, nullptr);
            EXPECT_NE(TransfDB, vechi.get());
            EXPECT_EQ(static_cast<TQlvDBModule *>(TransfDB), d.XDB);
            EXPECT_EQ(static_cast<TTransfDB *>(d.XDB)->V_TRANSF_EDIT_ONE_RECORD->Caption(),
                      String("Miscari interne : Transferuri intre gestiuni"));
        }
        EXPECT_EQ(TransfDB, vechi.get()) << cuModulVechi;
        TransfDB = nullptr;
    }
}

TEST_F(AddNewDocDb, AppendingRunsTheCallersHandlerInsteadOfTheModulesOwnUntilTheObjectGoes)
{
    int propriu = 0, alApelantului = 0;
    master->AfterNetAppend = [&](TObject *) { ++propriu; };
    {
        TAddNewDoc d(12, 0, false);
        // left unassigned: nothing fills the record and the module's own handler does not run
        master->AfterNetAppend(master.get());
        EXPECT_EQ(propriu, 0);
        d.OnGenerareDocument = [&](TObject *Sender) {
            EXPECT_EQ(Sender, &d);
            ++alApelantului;
        };
        master->AfterNetAppend(master.get());
        EXPECT_EQ(alApelantului, 1);
    }
    master->AfterNetAppend(master.get());
    EXPECT_EQ(propriu, 1);
    EXPECT_EQ(alApelantului, 1);
}

TEST_F(AddNewDocDb, AWorkingMonthBehindTheFirmsCurrentMonthAddsNothing)
{
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetCurent({2024, 2});
    g_AnLuna->SetLucru({2024, 1});
    g_AnLuna->SkipPropagarePeServer = false;
    TAddNewDoc d(12, 0, false);
    int apelat = 0;
    d.OnGenerareDocument = [&](TObject *) { ++apelat; };
    EXPECT_EQ(d.DoAdaugaDoc(), -1);
    EXPECT_EQ(apelat, 0);
}
} // namespace
