/*
 * Holds the header of a new expertise in an in-memory table and sends it to the server. The caller
 * fills the three codes in Expert, then calls Adauga, which runs the stored procedure and returns
 * the code it gives back.
 */
#include "accounting/NExpertDB.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

TExpertDB *ExpertDB = nullptr;
TObject *Expert_DocGrid_Master = nullptr, *Expert_DocGrid_Slave = nullptr;
TObject *Expert_DocGrid_Master_Parent = nullptr, *Expert_DocGrid_Slave_Parent = nullptr;

TExpertDB::TExpertDB() : FExpert(std::make_unique<TMemTable>())
{
    // Expert is only a view of the table FExpert owns, so callers must not free it.
    Expert = FExpert.get();
    Expert->FieldDefs().Add("TipDoc", ftLargeint);
    Expert->FieldDefs().Add("CodDoc", ftLargeint);
    Expert->FieldDefs().Add("CodAnaliza", ftLargeint);
    Expert->CreateDataSet();
}

TExpertDB::~TExpertDB() = default;

int64_t TExpertDB::Adauga(TQlvSQLConnection *Conn)
{
    // A row still being typed is posted first.
    if (Expert->State() == dsInsert || Expert->State() == dsEdit)
        Expert->Post();
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Conn);
    sp.SetProcName("PKG_EXPERT.ADAUGA");
    // Parameters go by position: 0 is the result, 1 to 3 the inputs.
    sp.Params()[1].SetAsLargeInt(Expert->FieldByName("TipDoc")->AsLargeInt());
    sp.Params()[2].SetAsLargeInt(Expert->FieldByName("CodDoc")->AsLargeInt());
    sp.Params()[3].SetAsLargeInt(Expert->FieldByName("CodAnaliza")->AsLargeInt());
    sp.ExecProc();
    return sp.Params()[0].AsLargeInt();
}
