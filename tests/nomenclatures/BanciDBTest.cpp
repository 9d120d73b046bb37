// Banks and retail workstations written through their packages: a workstation's identifier stays unique while
// editing it keeps its own, and a bank is deleted through the table unless it has accounts.
#include "nomenclatures/NBanciDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/ModuleFixture.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"

#include <memory>
#include <vector>

namespace
{
using List = BrowseList;

class BanciDBTest : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
    }
    void TearDown() override
    {
        // A test allocates just one of the two modules, so the loop for the other ends at once on
        // its null pointer.
        while (DBNBanci)
            TQlvDBModule::ReleaseModule(DBNBanci);
        while (PostRetailDB)
            TQlvDBModule::ReleaseModule(PostRetailDB);
        ModuleFixture::TearDown();
    }

private:
};
} // namespace

TEST_F(BanciDBTest, AWorkstationsIdentifierIsUniqueAndItsOwnOnEdit)
{
    TQlvDBModule::AllocModule(PostRetailDB, &TPostRetailDB::Make, conn);
    List posturi(conn, "SELECT cod FROM postretail ORDER BY cod", "PKG_POSTRETAIL");
    TQlvDBMasterTable *t = PostRetailDB->PostRetailTable;
    t->SetConnection(conn);
    t->SetCurrentView(&posturi);
    t->Open();
    // Returns the key in field 0, read after the save. When the save is refused the exception
    // leaves the record pending, and the caller has to cancel it.
    auto adauga = [&](const char *id)
    {
        t->NetAppend();
        t->Fields(1)->SetAsString("Casa de marcat");
        t->Fields(2)->SetAsString(id);
        t->Fields(3)->SetAsString("DEMO");
        t->Fields(4)->SetAsInteger(2);
        t->NetPost();
        return t->Fields(0)->AsLargeInt();
    };
    const int64_t cod = adauga("C01");
    EXPECT_EQ(Scalar(conn, "SELECT id || ':' || subunitatea FROM postretail WHERE cod = " + IntToStr(cod)), "C01:2");
    shown.clear();
    EXPECT_THROW(adauga("C01"), EAbort);
    EXPECT_EQ(shown.back(), "Exista un post de lucru definit cu acest ID");
    t->NetCancel();

    // The list was read before the row existed, so it is reloaded before Go can find the key;
    // NetRefresh then loads that row into the table.
    posturi.Reload();
    ASSERT_TRUE(posturi.Go(cod));
    t->NetRefresh();
    t->NetEdit();
    t->Fields(1)->SetAsString("Casa 1");
    // The identifier is still C01 here, so the uniqueness check must leave out the record being
    // edited.
    EXPECT_NO_THROW(t->NetPost());
    EXPECT_EQ(Scalar(conn, "SELECT denumire FROM postretail WHERE cod = " + IntToStr(cod)), "Casa 1");
    // The list is a local object and the module outlives it until TearDown, so the table has to
    // let go of it here.
    t->SetCurrentView(nullptr);
}

TEST_F(BanciDBTest, ABankWithoutAccountsIsDeletedThroughItsTable)
{
    TQlvDBModule::AllocModule(DBNBanci, &TDBNBanci::Make, conn);
    List banci(conn, "SELECT codbank FROM nbank ORDER BY codbank", "PKG_BANCI_NIVNATIONAL");
    TQlvDBMasterTable *t = DBNBanci->NBankTable;
    t->SetConnection(conn);
    t->SetCurrentView(&banci);
    t->Open();
    t->NetAppend();
    t->FieldByName("SIMBOL")->SetAsString("BT");
    t->FieldByName("DENUMIRE")->SetAsString("Banca Transilvania");
    t->NetPost();
    const int64_t cod = t->FieldByName("CODBANK")->AsLargeInt();
    EXPECT_EQ(GetSimbolBanca(cod), "BT");
    // The delete acts on the record the list points to, hence the reload, the move to the new key
    // and the refresh before NetDelete. The bank was just created and has no accounts to hold it
    // back.
    banci.Reload();
    ASSERT_TRUE(banci.Go(cod));
    t->NetRefresh();
    t->NetDelete();
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM nbank WHERE codbank = " + IntToStr(cod)), "0");
    t->SetCurrentView(nullptr);
}
