#include "nomenclatures/NPartDB.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/rtl/Strings.h"

int64_t PART_CURENT = 0;
int64_t Part_Curent_CF = 0;
int64_t Part_Curent_Locatii = 0;

namespace
{
bool RecordInForta(const String &Tabela, const String &Cheie, int64_t Cod, int32_t An, int32_t Luna,
                   TQlvDBSQLTable *Query)
{
    const String cod = IntToStr(Cod);
    const String luna = IntToStr(int64_t(An) * 12 + Luna);
    Query->Close();
    if (!Query->Connection())
        Query->SetConnection(Qlv32_MainSQLConnection);
    Query->SetSQLText("SELECT * FROM <OWNER>." + Tabela + " WHERE " + Cheie + " = " + cod +
                      " AND ANSTART * 12 + LUNASTART = (SELECT MAX(ANSTART * 12 + LUNASTART) FROM <OWNER>." + Tabela +
                      " WHERE " + Cheie + " = " + cod + " AND ANSTART * 12 + LUNASTART <= " + luna + ")");
    Query->Open();
    return !Query->Eof();
}
} // namespace

bool GetRecordNPart1(int64_t CodPart, int32_t An, int32_t Luna, TQlvDBSQLTable *Query)
{
    return RecordInForta("NPART1", "CODPART", CodPart, An, Luna, Query);
}

bool GetRecordNAgenda1(int64_t CodAgenda, int32_t An, int32_t Luna, TQlvDBSQLTable *Query)
{
    return RecordInForta("NAGENDA1", "CODAGENDA", CodAgenda, An, Luna, Query);
}
