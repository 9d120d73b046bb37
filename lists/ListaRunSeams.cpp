// What a list's run calls of the stored configuration and of the working-table changes.
#include "lists/Lista.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/Params.h"
#include "platform/rtl/Bcd.h"

// filled by the configuration loader
void TQlvLista::LoadConfig() {}

// filled by the configuration loader
void TQlvLista::CheckDinamicColls(const String &ColName, int32_t Maxim)
{
    FSP = std::make_unique<TQlvDBStoredProc>(nullptr);
    FSP->SetSqlConnection(Conn());
    FSP->SetProcName("PKG_LIST_STRUCT.ADD_CONFIG_DINAMIC_COLS");
    FSP->Params()[0].SetAsBCD(TBcd(FID));
    FSP->Params()[1].SetAsBCD(TBcd(FVer));
    FSP->Params()[2].SetAsString(ColName);
    FSP->Params()[3].SetAsBCD(TBcd(int64_t(Maxim)));
    FSP->ExecProc();
}

// filled by the working-table changes of pivots
void TQlvLista::AlterTMP(const String &NewRecords, const String &)
{
    Conn()->ExecuteDirect("ALTER TABLE " + Internal_FTmpTable + " " + NewRecords, true);
}
