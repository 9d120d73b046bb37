// A column and its titles saved into rows shaped as the administration tables of the sandbox, written to the
// server and read back from it.

#include "tests/framework/data/DataFixture.h"

#include "lists/ListaColumns.h"

#include "framework/data/QlvDBSQLTable.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

// Gives the test a live connection and two steps to use in order: Shape builds a local table from
// the server's own columns, then Insert sends that table's current row back as SQL text.
class ListColumnsDb : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
    }
    // The server's own row of the table as a local row to fill.
    void Shape(TMemTable &m, const String &table)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        // The condition matches no row, so the query brings back only the column definitions. The
        // local table thus follows the server's schema without a list of columns kept here.
        q.SetSQLText("SELECT * FROM qlvadmin." + table + " WHERE false");
        q.Open();
        m.CopyFieldDefs(q);
        m.CreateDataSet();
    }
    // Inserts the current row of m into the table, field by field.
    void Insert(TMemTable &m, const String &table)
    {
        String cols, vals;
        for (int i = 0; i < m.FieldCount(); ++i)
        {
            TField *f = m.Fields(i);
            // A null field is left out of both lists, so the server applies that column's default
            // instead of receiving an explicit NULL.
            if (f->IsNull())
                continue;
            cols += (cols.isEmpty() ? "" : ",") + f->FieldName();
            const String v = f->AsString();
            // Every value except a boolean goes out as a quoted literal, numbers included, and the
            // server must convert it to the column's type. Inner quotes are doubled: O'Neil
            // becomes 'O''Neil'. An empty string still adds two quotes, so the comma test stays
            // right.
            vals += (vals.isEmpty() ? "" : ",") +
                    (f->DataType() == ftBoolean ? (f->AsBoolean() ? String("true") : String("false"))
                                                : "'" + String(v).replace("'", "''") + "'");
        }
        conn->ExecuteDirect("INSERT INTO qlvadmin." + table + " (" + cols + ") VALUES (" + vals + ")");
    }
    TQlvSQLConnection *conn = nullptr;
};

TEST_F(ListColumnsDb, ColumnAndTitlesComeBackFromTheServer)
{
    TQlvListColumn c;
    c.SetFieldName("nrg_1");
    c.FDisplayName = "Nr. grup";
    c.SetTipCol(1);
    c.SetDecimals(2);
    c.SetThousandSeparator(true);
    c.FNumericField = true;
    c.FRightStyle = lsDouble;
    c.Font()->SetStyle(TFontStyles{fsBold, fsStrikeOut});
    c.GetTitle(0)->FCaption = "Grup";
    // Two blanks stand for a blank caption: the row must hold NO_TITLE, and loading must turn that
    // into a single blank.
    c.GetTitle(1)->FCaption = "  ";

    TMemTable cols;
    Shape(cols, "listcols");
    cols.Append();
    cols.FieldByName("CODLISTCOLS")->SetAsInteger(6001);
    cols.FieldByName("LISTID")->SetAsInteger(6001);
    cols.FieldByName("LISTVER")->SetAsInteger(0);
    cols.FieldByName("FIELDNR")->SetAsInteger(0);
    cols.FieldByName("STYLES")->SetAsInteger(0);
    cols.FieldByName("VISIBLE")->SetAsBoolean(true);
    c.SaveToDataSet(cols);
    cols.Post();
    Insert(cols, "listcols");

    TMemTable tits;
    Shape(tits, "listtits");
    for (int level = 0; level < 2; ++level)
    {
        // Earlier rows stay in tits, but Append makes the new one current, so Insert sends only
        // that level.
        tits.Append();
        tits.FieldByName("LISTID")->SetAsInteger(6001);
        tits.FieldByName("TITLENR")->SetAsInteger(level);
        // Same number as CODLISTCOLS above; the query for the titles finds them by it.
        tits.FieldByName("PARENT")->SetAsInteger(6001);
        c.SaveTitlesToDataSet(tits, level);
        tits.Post();
        Insert(tits, "listtits");
    }

    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    q.SetSQLText("SELECT * FROM qlvadmin.listcols WHERE listid = 6001 ORDER BY visible DESC");
    q.Open();
    TQlvListColumn b;
    b.LoadFromDataSet(q, false);
    EXPECT_FALSE(b.NewOne) << "the load reached its end";
    // The name was set as nrg_1, so upper case is expected after the round trip.
    EXPECT_EQ(b.FieldName(), "NRG_1");
    EXPECT_TRUE(b.FHasTotal) << "group counters are totalled";
    EXPECT_EQ(b.FDecimals, 2);
    EXPECT_TRUE(b.FThousandSeparator);
    EXPECT_EQ(b.FRightStyle, lsDouble);
    EXPECT_EQ(b.Font()->Style(), (TFontStyles{fsBold, fsStrikeOut}));
    EXPECT_EQ(b.FTipCol, 1);
    EXPECT_EQ(b.FDisplayName, "Nr. grup");

    TQlvDBSQLTable t(nullptr);
    t.SetConnection(conn);
    t.SetSQLText("SELECT * FROM qlvadmin.listtits WHERE parent = 6001 ORDER BY titlenr");
    t.Open();
    // Only levels 0 and 1 have rows; level 2 is checked below for having no bottom line.
    b.LoadTitlesFromDataSet(t, 3);
    EXPECT_EQ(b.GetTitle(0)->FCaption, "Grup");
    EXPECT_EQ(b.GetTitle(1)->FCaption, " ");
    EXPECT_EQ(Scalar(conn, "SELECT caption FROM qlvadmin.listtits WHERE parent = 6001 AND titlenr = 1"),
              "NO_TITLE");
    EXPECT_EQ(b.GetTitle(2)->FBottomStyle, lsNone);
}
