#pragma once
// The session's rights as a test wants them: user 1 holding exactly the named functions (full access each).

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

#include <set>

inline void AcordaDrepturi(const std::set<String> &Are)
{
    CloseDrepturiUser();
    QLVDB_UserCode = 1;
    DrepturiAccess = new TMemTable(nullptr);
    DrepturiAccess->FieldDefs().Add("CodExternFunctie", ftString, 40);
    DrepturiAccess->FieldDefs().Add("Acces", ftInteger, 0);
    DrepturiAccess->CreateDataSet();
    DrepturiAccess->IndexDefs().Add("CodExternFunctie", "CodExternFunctie");
    DrepturiAccess->SetIndexName("CodExternFunctie");
    for (const String &d : Are)
    {
        DrepturiAccess->Append();
        DrepturiAccess->Fields(0)->SetAsString(d);
        DrepturiAccess->Fields(1)->SetAsInteger(63);
        DrepturiAccess->Post();
    }
}
