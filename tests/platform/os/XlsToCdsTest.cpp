// The first sheet of a workbook as a table of text cells: rows from the first used to the last with the sheet's row
// index, columns from the first used one, and a file that is no workbook refused with its name.
#include "platform/os/XlsToCds.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/Zip.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// A workbook whose only sheet holds inline texts at the given cells.
String Registru(const QTemporaryDir &Dir, const std::string &Randuri)
{
    const String f = Dir.filePath("foaie.xlsx");
    // A small set of parts: the relationships map rId1 to the sheet's file, and the workbook
    // refers to the sheet by that id. The ids must agree, or the sheet cannot be found.
    platform::ZipWriter w(f);
    w.AddData("xl/_rels/workbook.xml.rels",
              "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
    w.AddData("xl/workbook.xml", "<workbook xmlns:r=\"r\"><sheets><sheet name=\"Foaie\" r:id=\"rId1\"/></sheets>"
                                 "</workbook>");
    w.AddData("xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + Randuri + "</sheetData></worksheet>");
    // The archive is complete only after Close; a writer destroyed without it leaves no new file.
    w.Close();
    return f;
}

// The text goes into the XML as it is, so it must hold no "<" or "&". An inline string needs no
// shared string table, and even "7" is stored as text.
std::string Celula(const char *Ref, const char *Text)
{
    return std::string("<c r=\"") + Ref + "\" t=\"inlineStr\"><is><t>" + Text + "</t></is></c>";
}
} // namespace

TEST(XlsToCds, RowsKeepTheSheetIndexAndColumnsStartAtTheFirstUsedOne)
{
    QTemporaryDir dir;
    // The used cells are C3, B5 and D5. Columns B to D become Col_1 to Col_3, which with RowIndex
    // makes 4 fields. Rows 3 to 5 make 3 records with RowIndex 2 to 4, counted from 0, so C3 is
    // found in Fields(2) of record 2.
    const String f = Registru(dir, "<row r=\"3\">" + Celula("C3", "a") + "</row><row r=\"5\">" + Celula("B5", "b") +
                                       Celula("D5", "7") + "</row>");
    TXLS_TO_CDS c;
    ASSERT_TRUE(c.Convert(f)) << c.Error.toStdString();
    TMemTable *t = c.Table();
    ASSERT_EQ(t->FieldCount(), 4);
    EXPECT_EQ(t->Fields(0)->FieldName(), "RowIndex");
    EXPECT_EQ(t->Fields(1)->FieldName(), "Col_1");
    EXPECT_EQ(t->Fields(3)->FieldName(), "Col_3");
    ASSERT_EQ(t->RecordCount(), 3);
    EXPECT_FALSE(t->Locate("RowIndex", Variant(0))) << "an empty first row has no record";
    ASSERT_TRUE(t->Locate("RowIndex", Variant(2)));
    EXPECT_EQ(t->Fields(2)->AsString(), "a");
    // Sheet row 4 is missing from the XML but lies between used rows, so it still has a record,
    // with empty texts.
    ASSERT_TRUE(t->Locate("RowIndex", Variant(3)));
    EXPECT_EQ(t->Fields(1)->AsString(), "");
    ASSERT_TRUE(t->Locate("RowIndex", Variant(4)));
    EXPECT_EQ(t->Fields(1)->AsString(), "b");
    EXPECT_EQ(t->Fields(3)->AsString(), "7");
}

TEST(XlsToCds, ALegacyWorkbookReadsFromItsFirstCell)
{
    TXLS_TO_CDS c;
    ASSERT_TRUE(c.Convert(QString(SPREADSHEET_FIXTURES) + "/plati.xls")) << c.Error.toStdString();
    TMemTable *t = c.Table();
    // Three columns and RowIndex. The data starts in the sheet's first row, so the first record
    // has RowIndex 0.
    EXPECT_EQ(t->FieldCount(), 4);
    EXPECT_EQ(t->RecordCount(), 5);
    // Fields give the values of the current record, so the cursor is set before they are read.
    t->First();
    EXPECT_EQ(t->Fields(0)->AsInteger(), 0);
    EXPECT_EQ(t->Fields(1)->AsString(), "12?34");
}

TEST(XlsToCds, AFileThatIsNoWorkbookIsRefusedWithItsName)
{
    QTemporaryDir dir;
    const QString f = dir.filePath("x.xlsx");
    QFile q(f);
    ASSERT_TRUE(q.open(QIODevice::WriteOnly));
    q.write("nu");
    // Closing writes the bytes out before Convert opens the same file.
    q.close();
    TXLS_TO_CDS c;
    // Convert reports a bad file by returning false and filling Error, not by throwing, and leaves
    // no table behind.
    EXPECT_FALSE(c.Convert(f));
    EXPECT_TRUE(c.Error.contains("x.xlsx")) << c.Error.toStdString();
    EXPECT_EQ(c.Table(), nullptr);
}

TEST(XlsToCds, EverySheetIsConvertedInWorkbookOrderOnlyWhenAsked)
{
    QTemporaryDir dir;
    const String f = dir.filePath("doua.xlsx");
    platform::ZipWriter w(f);
    w.AddData("xl/_rels/workbook.xml.rels",
              "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
              "<Relationship Id=\"rId2\" Target=\"worksheets/sheet2.xml\"/></Relationships>");
    // Zeta stands before Alfa, so sorting the sheets by name would be noticed.
    w.AddData("xl/workbook.xml", "<workbook xmlns:r=\"r\"><sheets><sheet name=\"Zeta\" r:id=\"rId1\"/>"
                                 "<sheet name=\"Alfa\" r:id=\"rId2\"/></sheets></workbook>");
    w.AddData("xl/worksheets/sheet1.xml",
              "<worksheet><sheetData><row r=\"1\">" + Celula("A1", "z") + "</row></sheetData></worksheet>");
    // The only used cell is B2, so this sheet has one text column, Col_1, and a single record with
    // RowIndex 1.
    w.AddData("xl/worksheets/sheet2.xml",
              "<worksheet><sheetData><row r=\"2\">" + Celula("B2", "a") + "</row></sheetData></worksheet>");
    w.Close();
    TXLS_TO_CDS c;
    ASSERT_TRUE(c.Convert(f));
    EXPECT_EQ(c.SheetCount(), 1) << "the first sheet only";
    // Uses the same object after Convert: the result must replace the earlier one, giving 2 sheets
    // and not 3.
    ASSERT_TRUE(c.ConvertAll(f)) << c.Error.toStdString();
    ASSERT_EQ(c.SheetCount(), 2);
    EXPECT_EQ(c.SheetName(0), "Zeta");
    EXPECT_EQ(c.SheetName(1), "Alfa");
    // After ConvertAll, Table() is still the first sheet; the others are reached through Sheet
    // with an index from 0.
    EXPECT_EQ(c.Table()->Fields(1)->AsString(), "z");
    TMemTable *a = c.Sheet(1);
    ASSERT_TRUE(a->Locate("RowIndex", Variant(1)));
    EXPECT_EQ(a->FieldByName("Col_1")->AsString(), "a");
}
