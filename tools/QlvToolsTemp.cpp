// Working tables: emptying them, the code filter table TMP_MANEVRA, and the packages' commit switches.
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDataEnv.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

#include <set>

using namespace qlvtools;

void CurataTabla(const String &NumeTabla, TQlvSQLConnection *aConnection)
{
    CallProc("PKG_GLOBALS.CLEARTABLE", {NumeTabla}, aConnection);
}

void Clear_Table_And_Commit(const String &NumeTabla, TQlvSQLConnection *aConnection)
{
    CallProc("PKG_GLOBALS.CLEAR_TABLE_AND_COMMIT", {NumeTabla}, aConnection);
}

// No commit is issued here, which is the difference from Clear_Table_And_Commit; keeping or
// undoing the deletion is left to the caller.
void Clear_Table_And_NoCommit(const String &NumeTabla, TQlvSQLConnection *aConnection)
{
    Conn(aConnection)->ExecuteDirect("DELETE FROM " + NumeTabla);
}

void SetCommitOnServer(const String &pkg_proc, bool DoCommit, TQlvSQLConnection *aConnection)
{
    CallProc(pkg_proc, {DoCommit}, aConnection);
}

namespace
{
// An empty condition accepts every code, so callers without a restriction need not supply one.
bool ConditieAnaliza(const TConditieCod &Conditie, int64_t Cod)
{
    return !Conditie || Conditie(Cod);
}

// Sends all codes in one array execution, one row per element. Coduri must not be empty;
// SetCoduriFiltru checks that. Outside PostgreSQL the autonomous block commits the rows apart from
// the caller's transaction.
void DoInsertRowsFast(const std::set<String> &Coduri, TQlvSQLConnection *c)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    if (Quelvar_POSTGRES)
        q.SetSQLText("INSERT INTO TMP_MANEVRA (CODUNIC) VALUES(:P0);");
    else
        q.SetSQLText(String("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;") + "\r" + "BEGIN" + "\r" +
                     " INSERT INTO TMP_MANEVRA (CODUNIC) VALUES(:P0);" + "\r" + "COMMIT;" + "\r" + "END;");
    TParam &p = q.Params()[0];
    p.SetDataType(ftFMTBcd);
    // The array is sized before the values are set by index, and Execute gets the same count, so
    // each slot is filled exactly once.
    p.SetArraySize(int(Coduri.size()));
    int k = 0;
    for (const String &cod : Coduri)
        p.SetValues(k++, Variant(StrToBcd(cod)));
    q.Execute(int(Coduri.size()));
}
} // namespace

void SetCoduriFiltru(TDataSet *DataSet, const String &NumeCamp, TTipFiltru TipFiltru, bool skipCuratare,
                     const TConditieCod &Conditie, TQlvSQLConnection *aConnection)
{
    TQlvSQLConnection *c = Conn(aConnection);
    // With skipCuratare the earlier codes stay and new ones are added, which lets a filter be
    // built from several datasets; codes already in the table are not checked for.
    if (!skipCuratare)
        CurataTabla("TMP_MANEVRA", c);
    if (TipFiltru == tfSingle)
    {
        // Takes the current row as it stands: the dataset is not moved and Conditie is not
        // consulted.
        const int64_t cod = DataSet->FieldByName(NumeCamp)->AsLargeInt();
        c->ExecuteDirect(String("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;") + "\r" + "BEGIN" + "\r" +
                         " INSERT INTO TMP_MANEVRA (CODUNIC) VALUES (" + IntToStr(cod) + ");" + "\r" + "COMMIT;" +
                         "\r" + "END;");
        return;
    }
    // Codes are kept at their full width: a code above 2^31 is a code like any other.
    std::set<String> coduri;
    TField *f = DataSet->FieldByName(NumeCamp);
    // Walks the whole dataset and leaves it at the end. The set removes repeats: codes 7, 7 and 12
    // give two rows.
    for (DataSet->First(); !DataSet->Eof(); DataSet->Next())
    {
        const int64_t cod = f->AsLargeInt();
        if (ConditieAnaliza(Conditie, cod))
            coduri.insert(IntToStr(cod));
    }
    // When no code passes, nothing is inserted, and after a clearing the filter table simply stays
    // empty.
    if (!coduri.empty())
        DoInsertRowsFast(coduri, c);
}
