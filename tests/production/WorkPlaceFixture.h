#pragma once
// A scratch firm for the work places: a session in May 2024 whose messages the test reads, the browse list of the
// work places, and the module given back whatever the test left of it.
#include "production/recipes/NLocMuncaDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"

#include <memory>
#include <vector>

class WorkPlaceFixture : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 5;
        Qlv32_MainSQLConnection = conn;
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            mesaje.push_back(m);
            return 1;
        };
        list = std::make_unique<BrowseList>(conn, "SELECT codloc FROM locmunca WHERE codloc > 0 ORDER BY codloc",
                                            "PKG_LOCMUNCA");
    }
    void TearDown() override
    {
        if (LocMuncaDB && LocMuncaDB->LocMunca->Active() && LocMuncaDB->LocMunca->NetState() != dsNetBrowse)
            LocMuncaDB->LocMunca->NetCancel();
        if (LocMuncaDB)
            LocMuncaDB->LocMunca->SetCurrentView(nullptr);
        list.reset();
        while (LocMuncaDB)
            TQlvDBModule::ReleaseModule(LocMuncaDB);
        qlvdata::Hooks().ShowMessage = nullptr;
        DataFixture::TearDown();
    }
    // The work places opened on the browse list, standing on place Cod (0: the first).
    void Deschide(int64_t Cod = 0)
    {
        list->Reload();
        if (Cod)
            ASSERT_TRUE(list->Go(Cod));
        TQlvDBMasterTable *t = LocMuncaDB->LocMunca;
        t->SetConnection(conn);
        t->SetCurrentView(list.get());
        if (t->Active())
            t->Close();
        t->Open();
    }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<BrowseList> list;
    std::vector<String> mesaje;
};
