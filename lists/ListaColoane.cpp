// The list's columns on the server: one listcols row per column, one listtits row per title level; and the
// moving of configuration rows between the server and local tables.

#include "lists/Lista.h"
#include "lists/ListaColumns.h"
#include "lists/ListaConfigRows.h"
#include "lists/ListaWnd.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <vector>

namespace
{
// Recognises the two key columns in either letter case, so that UpdateRow can leave them out of
// its SET list.
bool EsteCheie(const String &FieldName)
{
    const String u = FieldName.toUpper();
    return u == "LISTID" || u == "LISTVER";
}

// Runs one statement, binding Fields[i] to :p followed by i. The caller must number the
// placeholders in the same order as it fills Fields. CuCheie is set only for statements that
// contain :lid and :lver, which the insert does not.
void Executa(TQlvSQLConnection *Conn, const String &Sql, const std::vector<TField *> &Fields, int64_t ID = 0,
             int64_t Ver = 0, bool CuCheie = false)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn);
    q.SetSQLText(Sql);
    for (size_t i = 0; i < Fields.size(); ++i)
        q.ParamByName("p" + IntToStr(int(i))).SetValue(Fields[i]->Value());
    if (CuCheie)
    {
        q.ParamByName("lid").SetAsLargeInt(ID);
        q.ParamByName("lver").SetAsLargeInt(Ver);
    }
    q.ExecSQL();
}
} // namespace

// Copies the rows of one list version into the local table M. The key values are bound, but Table
// and Order are joined into the text, so they must be names fixed in code.
void listacfg::ReadKey(TQlvSQLConnection *Conn, const String &Table, int64_t ID, int64_t Ver, TMemTable &M,
                       const String &Order)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn);
    q.SetSQLText("SELECT * FROM qlvadmin." + Table + " WHERE listid = :lid AND listver = :lver" +
                 (Order.isEmpty() ? String() : " ORDER BY " + Order));
    q.ParamByName("lid").SetAsLargeInt(ID);
    q.ParamByName("lver").SetAsLargeInt(Ver);
    q.Open();
    M.CopyDataSet(q);
    M.Open();
}

// Sends the current row of M. Null fields are left out of the statement, so the server's column
// defaults apply to them. At least one field must hold a value, or the column list would be empty.
void listacfg::InsertRow(TQlvSQLConnection *Conn, const String &Table, TDataSet &M)
{
    String cols, vals;
    std::vector<TField *> fields;
    for (int i = 0; i < M.FieldCount(); ++i)
    {
        TField *f = M.Fields(i);
        if (f->IsNull())
            continue;
        cols += (cols.isEmpty() ? "" : ",") + f->FieldName();
        // Numbered by fields kept, not by i, so a skipped null leaves no gap: with the second of
        // three fields null, the values are :p0,:p1.
        vals += (vals.isEmpty() ? ":p" : ",:p") + IntToStr(int(fields.size()));
        fields.push_back(f);
    }
    Executa(Conn, "INSERT INTO qlvadmin." + Table + " (" + cols + ") VALUES (" + vals + ")", fields);
}

// Writes the current row of M over the row with this key. Unlike InsertRow it keeps null fields,
// so a value cleared locally is cleared on the server as well. The condition holds only the list
// key, so this suits tables with one row per list version.
void listacfg::UpdateRow(TQlvSQLConnection *Conn, const String &Table, TDataSet &M, int64_t ID, int64_t Ver)
{
    String sets;
    std::vector<TField *> fields;
    for (int i = 0; i < M.FieldCount(); ++i)
    {
        TField *f = M.Fields(i);
        if (EsteCheie(f->FieldName()))
            continue;
        sets += (sets.isEmpty() ? "" : ",") + f->FieldName() + " = :p" + IntToStr(int(fields.size()));
        fields.push_back(f);
    }
    Executa(Conn, "UPDATE qlvadmin." + Table + " SET " + sets + " WHERE listid = :lid AND listver = :lver", fields,
            ID, Ver, true);
}

// Takes the next key from a QLVADMIN sequence. Zero counts as failure and throws, so no row is
// stored under key 0.
int64_t listacfg::Cheie(TQlvSQLConnection *Conn, const String &Secventa)
{
    const int64_t v = GET_SEQ_NextVal(Conn, Secventa, "QLVADMIN");
    if (v == 0)
        throw EDatabaseError("Secventa QLVADMIN." + Secventa + " nu a dat nici o valoare");
    return v;
}

// Saves a single column, doing nothing for a null one. The other overload reads the pivot mark
// from the column itself, so the mark is raised for the call and put back on both the normal and
// the failing path. With Pivotata false and Pivot true, the rows get PIVOT 1 and the column ends
// up false again.
void TQlvLista::SalveazaColoana(TQlvListColumn *Column, int32_t FieldNr, bool Pivot)
{
    if (!Column)
        return;
    TMemTable cols, tits;
    // The local tables are needed for their column structure; the new rows are appended to them.
    listacfg::ReadKey(Conn(), "listcols", -1, -1, cols);
    listacfg::ReadKey(Conn(), "listtits", -1, -1, tits);
    const bool pivot = Column->Pivotata;
    Column->Pivotata = pivot || Pivot;
    try
    {
        SalveazaColoana(Column, FieldNr, cols, tits);
    }
    catch (...)
    {
        Column->Pivotata = pivot;
        throw;
    }
    Column->Pivotata = pivot;
}

// Inserts the listcols row first, then its titles, which point back to it through PARENT. Cols and
// Tits must already have the structure of their server tables, and they keep the appended rows
// afterwards.
void TQlvLista::SalveazaColoana(TQlvListColumn *Column, int32_t FieldNr, TMemTable &Cols, TMemTable &Tits)
{
    TQlvSQLConnection *conn = Conn();
    const int64_t cod = listacfg::Cheie(conn, "SEQ_LISTCOLS_CODLISTCOLS");
    const int pivot = Column->Pivotata ? 1 : 0;
    Cols.Append();
    Cols.FieldByName("CODLISTCOLS")->SetAsLargeInt(cod);
    Cols.FieldByName("LISTID")->SetAsLargeInt(FID);
    Cols.FieldByName("LISTVER")->SetAsLargeInt(FVer);
    Cols.FieldByName("FIELDNR")->SetAsInteger(FieldNr);
    Cols.FieldByName("STYLES")->SetAsInteger(Column->FAfisareZerouri ? 1 : 0);
    Cols.FieldByName("PIVOT")->SetAsInteger(pivot);
    // A FieldNr of -1 stores the column as not visible.
    Cols.FieldByName("VISIBLE")->SetAsBoolean(FieldNr != -1);
    // without a declared field of the name the balance mark stays unknown
    if (const TQlvListField *f = FieldByKey(Column->FieldName()))
        Cols.FieldByName("SOLDCOL")->SetAsInteger(f->ColumnType.Contains(ctSold) ? 1 : 0);
    // Comes after the field lookup and before SaveToDataSet, which therefore works with the
    // upper-case name. The change stays on the column after saving.
    if (Quelvar_POSTGRES)
        Column->SetFieldName(UpperCase(Column->FieldName()));
    Column->SaveToDataSet(Cols);
    Cols.Post();
    listacfg::InsertRow(conn, "listcols", Cols);

    // At least one title row is written, even without a grid or with no fixed rows. Three fixed
    // rows give TITLENR 0, 1 and 2.
    const int levels = FGrid ? std::max(1, int(FGrid->FNewFixedRows)) : 1;
    for (int level = 0; level < levels; ++level)
    {
        Tits.Append();
        // Each title row draws a key of its own; cod links the rows to their column.
        Tits.FieldByName("CODLISTTITS")->SetAsLargeInt(listacfg::Cheie(conn, "SEQ_LISTTITS_CODLISTTITS"));
        Tits.FieldByName("LISTID")->SetAsLargeInt(FID);
        Tits.FieldByName("LISTVER")->SetAsLargeInt(FVer);
        Tits.FieldByName("TITLENR")->SetAsInteger(level);
        Tits.FieldByName("PARENT")->SetAsLargeInt(cod);
        Tits.FieldByName("PIVOT")->SetAsInteger(pivot);
        Column->SaveTitlesToDataSet(Tits, level);
        Tits.Post();
        listacfg::InsertRow(conn, "listtits", Tits);
    }
}
