#pragma once
// The scratch database with a main connection open as user 1 and the data layer's messages recorded in
// `shown` instead of shown: what the data modules' tests stand on.

#include "framework/data/QlvDBTables.h"
#include "tests/framework/data/DataFixture.h"

#include <vector>

class ModuleFixture : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        oldUser_ = QLVDB_UserCode;
        QLVDB_UserCode = 1;
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
    }
    void TearDown() override
    {
        qlvdata::Hooks().ShowMessage = nullptr;
        QLVDB_UserCode = oldUser_;
        DataFixture::TearDown();
    }

    TQlvSQLConnection *conn = nullptr;
    std::vector<String> shown;

private:
    int64_t oldUser_ = 0;
};
