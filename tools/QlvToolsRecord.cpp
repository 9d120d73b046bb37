// Small dataset routines: a record copied by position, check boxes and flags as 0/1, client-side indexes, an
// emptied temporary table opened as a query.
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvCheckRadio.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"

using namespace qlvtools;

void MoveRecord(TDataSet *Sursa, TDataSet *Dest)
{
    if (Dest->State() != dsEdit && Dest->State() != dsInsert)
        throw EDatabaseError(Dest->Name() + ": Dataset not in edit or insert mode");
    if (Dest->FieldCount() < Sursa->FieldCount())
        throw EDatabaseError(Dest->Name() + ": fewer fields than " + Sursa->Name());
    Dest->DisableControls();
    struct Reactivare
    {
        TDataSet *d;
        ~Reactivare() { d->EnableControls(); }
    } reactivare{Dest};
    // By position, never by name; a read-only target field is made writable for good.
    for (int i = 0; i < Sursa->FieldCount(); ++i)
    {
        TField *f = Dest->Fields(i);
        if (f->ReadOnly())
            f->SetReadOnly(false);
        f->SetValue(Sursa->Fields(i)->Value());
    }
}

int32_t chkValInt(TQlvActiveCheckBox *pChk, bool pTestViz)
{
    if (pTestViz && !pChk->Visible())
        return 0;
    return pChk->Checked() ? 1 : 0;
}

int32_t BolToInt(bool pVal)
{
    return pVal ? 1 : 0;
}

bool IndexExists(TDataSet *DataSet, const String &aIndexName)
{
    TIndexDefs &defs = DataSet->IndexDefs();
    defs.Update();
    for (int i = 0; i < defs.Count(); ++i)
        if (defs[i].Name == aIndexName)
            return true;
    return false;
}

TQlvDBSQLTable *GetCursorTmpTable(const String &TableName)
{
    TQlvSQLConnection *c = Conn(nullptr);
    c->ExecuteDirect(String("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;") + "\r" + "BEGIN" + "\r" + " DELETE FROM " +
                     TableName + ";" + "\r" + " COMMIT;" + "\r" + "END;");
    auto q = OpenSql("SELECT * FROM " + TableName, c);
    return q.release();
}
