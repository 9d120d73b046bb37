// The list's columns on the server: one listcols row per column, one listtits row per title level.

#include "lists/Lista.h"
#include "lists/ListaColumns.h"
#include "lists/ListaWnd.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"

#include <vector>

namespace
{
// A local row shaped as the server table's.
void Shape(TQlvSQLConnection *Conn, const String &Table, TMemTable &M)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn);
    q.SetSQLText("SELECT * FROM qlvadmin." + Table + " WHERE 1 = 0");
    q.Open();
    M.CopyFieldDefs(q);
    M.CreateDataSet();
}

// Inserts the current local row, its values bound.
void InsertRow(TQlvSQLConnection *Conn, const String &Table, TDataSet &M)
{
    String cols, vals;
    std::vector<TField *> fields;
    for (int i = 0; i < M.FieldCount(); ++i)
    {
        TField *f = M.Fields(i);
        if (f->IsNull())
            continue;
        cols += (cols.isEmpty() ? "" : ",") + f->FieldName();
        vals += (vals.isEmpty() ? ":p" : ",:p") + IntToStr(int(fields.size()));
        fields.push_back(f);
    }
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn);
    q.SetSQLText("INSERT INTO qlvadmin." + Table + " (" + cols + ") VALUES (" + vals + ")");
    for (size_t i = 0; i < fields.size(); ++i)
        q.ParamByName("p" + IntToStr(int(i))).SetValue(fields[i]->Value());
    q.ExecSQL();
}
} // namespace

void TQlvLista::SalveazaColoana(TQlvListColumn *Column, int32_t FieldNr, bool Pivot)
{
    if (!Column)
        return;
    TQlvSQLConnection *conn = Conn();
    TMemTable cols;
    Shape(conn, "listcols", cols);
    const int64_t cod = GET_SEQ_NextVal(conn, "SEQ_LISTCOLS_CODLISTCOLS", "QLVADMIN");
    cols.Append();
    cols.FieldByName("CODLISTCOLS")->SetAsLargeInt(cod);
    cols.FieldByName("LISTID")->SetAsLargeInt(FID);
    cols.FieldByName("LISTVER")->SetAsLargeInt(FVer);
    cols.FieldByName("FIELDNR")->SetAsInteger(FieldNr);
    cols.FieldByName("STYLES")->SetAsInteger(0);
    cols.FieldByName("PIVOT")->SetAsInteger(Pivot ? 1 : 0);
    cols.FieldByName("VISIBLE")->SetAsBoolean(Column->Visible());
    cols.FieldByName("SOLDCOL")->SetAsInteger(0);
    Column->SaveToDataSet(cols);
    cols.Post();
    InsertRow(conn, "listcols", cols);

    TMemTable tits;
    Shape(conn, "listtits", tits);
    const int levels = FGrid ? std::max(1, int(FGrid->FNewFixedRows)) : 1;
    for (int level = 0; level < levels; ++level)
    {
        tits.Append();
        tits.FieldByName("CODLISTTITS")->SetAsLargeInt(GET_SEQ_NextVal(conn, "SEQ_LISTTITS_CODLISTTITS", "QLVADMIN"));
        tits.FieldByName("LISTID")->SetAsLargeInt(FID);
        tits.FieldByName("LISTVER")->SetAsLargeInt(FVer);
        tits.FieldByName("TITLENR")->SetAsInteger(level);
        tits.FieldByName("PARENT")->SetAsLargeInt(cod);
        tits.FieldByName("PIVOT")->SetAsInteger(Pivot ? 1 : 0);
        Column->SaveTitlesToDataSet(tits, level);
        tits.Post();
        InsertRow(conn, "listtits", tits);
    }
}
