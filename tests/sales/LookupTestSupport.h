#pragma once
// What the lookup tests of the sales windows share: a user who may open every list for the test's length, and the
// view a data connection binds once it connects.

#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace lookuptests
{
class TToateListele
{
public:
    TToateListele() : FVechi(QLVDB_UserCode) { QLVDB_UserCode = 0; }
    ~TToateListele() { QLVDB_UserCode = FVechi; }
    TToateListele(const TToateListele &) = delete;
    TToateListele &operator=(const TToateListele &) = delete;

private:
    int64_t FVechi;
};

// The connection's view once connected; null (with a failure) when it refused to connect.
inline TQlvDBDataViewInfo *ViewConectat(TQlvDBDataConnection *c)
{
    try
    {
        TQlvDBDataViewProps *p = c->EnsureConnected() ? GetDataViewProps(c->DataSet()) : nullptr;
        return p ? p->Info() : nullptr;
    }
    catch (const EAbort &)
    {
        ADD_FAILURE() << c->Name().toStdString() << " refused to connect";
        return nullptr;
    }
}
} // namespace lookuptests
