// A list written to files and read back by readers that are not ours (Python's csv, html.parser, xlrd,
// openpyxl; pdftotext): the grouped demo list in every format, the rules of the CSV and text modes, the HTML
// page's colours, borders, footers and escaping, the spreadsheet's sheets, merges, formats and fills, the PDF
// laid out by the print dialog, the dataset file, and a target that cannot be written.
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "lists/Lista.h"
#include "lists/ListaExport.h"
#include "lists/ListaWnd.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/ExportPDF.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "printing/MPrintDialog.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/Printers.h"
#include "platform/os/Process.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Graphics.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

FORMS_TEST_ENVIRONMENT;

// texts in failures as text
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace
{
// The script goes in through -c, so the file's path arrives as sys.argv[1]. The output is trimmed,
// which is why the expected texts below have no final line break even though print writes one.
String Py(const char *script, const String &file)
{
    return String::fromUtf8(platform::Process::Run("/usr/bin/python3", {"-c", script, file}, 120000)).trimmed();
}

QByteArray Bytes(const String &file)
{
    // Opened without the text flag, so CR LF reaches the caller as two bytes. The line-ending
    // counts in the CSV and text test depend on that.
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

String Ansi(const String &file)
{
    // Only the bytes are decoded and the line ends stay as written. The Python readers of the CSV
    // and HTML files open them as cp1250 for the same reason: these formats are written in a code
    // page, not in UTF-8.
    return TEncoding::ANSI()->GetString(Bytes(file));
}

// csv rows as "a|b|c" lines
const char *const CsvRows = R"(
import csv, sys
with open(sys.argv[1], newline='', encoding='cp1250') as f:
    for r in csv.reader(f):
        print('|'.join(r))
)";

// every cell of every sheet: "sheet!row,col=value", merges and a few formats
const char *const XlrdCells = R"(
import sys, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=sys.argv[1].lower().endswith('.xls'))
for s in b.sheets():
    print('sheet', s.name, s.nrows)
    for r in range(s.nrows):
        vals = []
        for c in range(s.ncols):
            v = s.cell_value(r, c)
            vals.append(('%g' % v) if isinstance(v, float) else v)
        print(r, '|'.join(vals))
    if sys.argv[1].lower().endswith('.xls'):
        for m in s.merged_cells:
            print('merge', m)
)";

// Sets up the globals an export runs with: the main connection, the user and his rights, the
// working month and the firm's constants. It then offers two kinds of list. DemoList gets its rows
// from a database procedure once the test calls Init; MemList gets them from the test itself, so
// single values and row kinds can be chosen freely. Files go to a temporary folder that lives as
// long as the fixture.
class ListaExportDb : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        InitTextModules();
        if (!Ml)
            CreateMainTextModules(Application);
        Quelvar_DeskTopApp = true;
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        conn->VS.g_UserID = 1;
        conn->VS.g_sUser = "ADMIN";
        conn->VS.g_Subunitate = 1;
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        // TearDown leaves this object in place, so a later test in the same process finds it and
        // must not create a second one.
        if (!Qlv_Params)
            Qlv_Params = new TStringList();
        g_AnLuna = new TAnLunaObj;
        // Set before SetLucru, so that the flag is already in force when the month changes. The
        // month itself is fixed, which keeps the tests independent of today's date.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 3});
        // Builds the first KConst and therefore needs the opened connection. Tests that want the
        // setting off call Antet(false) later, which replaces this object.
        Antet(true);
        dir = std::make_unique<QTemporaryDir>();
    }
    void TearDown() override
    {
        // The HTML test switches this to false and does not switch it back, so it is restored here
        // for the tests that follow.
        Quelvar_DeskTopApp = true;
        // KConst was built on conn, so it goes before the base class tears down. Setting the
        // pointer to null matters too: Antet in the next SetUp deletes whatever KConst points to.
        delete KConst;
        KConst = nullptr;
        delete g_AnLuna;
        g_AnLuna = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        Qlv32_MainSQLConnection = nullptr;
        DataFixture::TearDown();
    }
    // "ExportHeaderFooter" of the firm
    void Antet(bool On)
    {
        // The same constant is written in two tables, constval and constluna, so that both agree
        // whichever one is read.
        conn->ExecSQL(QString("UPDATE constval SET valoare = '%1' WHERE codconstluna = 8705").arg(On ? 1 : 0));
        conn->ExecSQL(QString("UPDATE constluna SET valafis = '%1' WHERE codconstluna = 8705").arg(On ? 1 : 0));
        // The object is built anew after both updates, so it cannot go on with values it took
        // earlier. A pointer to KConst kept from before this call is dangling afterwards.
        delete KConst;
        const bool old = Qlv_TestViews;
        // Switched on only while TKConst is being constructed; the former value comes back right
        // after, so the lists and exports run with the setting they had.
        Qlv_TestViews = true;
        KConst = new TKConst(nullptr, conn);
        Qlv_TestViews = old;
    }
    // Gives a path inside this test's own folder. QTemporaryDir removes the folder with its files
    // when the fixture is destroyed, which a file marked immutable would prevent.
    String File(const String &name) const { return dir->filePath(name); }

    // The demo list grouped by management unit, with its header and footer texts.
    std::unique_ptr<TQlvLista> DemoList()
    {
        auto l = std::make_unique<TQlvLista>(-87, nullptr, nullptr, false, false, conn);
        l->FSetId = 1;
        // Seven fields are declared but only four get a column below. DENGEST, TIP and PRICE
        // belong to the data without being shown, so they must not turn up in an export.
        l->AddField("CODGEST", "Gestiune", ftBCD, 0, {ctStandard});
        l->AddField("DENGEST", "Den. gestiune", ftString, 30, {ctStandard});
        l->AddField("DENUMIRE", "Denumire", ftString, 30, {ctStandard});
        for (const char *n : {"TIP", "QTY", "PRICE", "VALOARE"})
            l->AddField(n, n, ftBCD, 0, {ctStandard});
        // The counter lives as long as the process, so each list gets a table name of its own
        // (EXP1, EXP2 and so on), also across tests.
        static int n = 0;
        l->SetTMPTable("EXP" + IntToStr(++n));
        l->CreateForm(false);
        auto *g = l->FGrid;
        for (const char *f : {"CODGEST", "DENUMIRE", "QTY", "VALOARE"})
        {
            g->FVisibleCols.push_back(std::make_unique<TQlvListColumn>());
            TQlvListColumn *c = g->FVisibleCols.back().get();
            c->SetFieldName(f);
            c->FDisplayName = f;
            c->FTip = {ctStandard};
            // The first two columns have no total. That leaves a caption area two columns wide in
            // the footers, which is where colspan 2 in the HTML and merges such as A7:B7 in the
            // workbook come from.
            c->FHasTotal = String(f) == "QTY" || String(f) == "VALOARE";
            // The two decimals of VALOARE show in the text file as 20.00 and in the HTML as 20,00,
            // while the CSV file has plain 20.
            c->SetDecimals(String(f) == "VALOARE" ? 2 : 0);
            c->SetWidth(80);
        }
        // A caption at level 0 wins over FDisplayName: the exports show "Articol" where the
        // display name is DENUMIRE.
        g->FVisibleCols[1]->GetTitle(0)->FCaption = "Articol";
        g->SetNewFixedRows(1);
        g->FGroups.resize(1);
        g->FGroups[0].FFieldName = "CODGEST";
        // The marker is replaced by the field's value in the group, so group 1 is headed
        // "Gestiunea 1" and group 2 ends with "Total 2".
        g->FGroups[0].FHeader = "Gestiunea <&_CODGEST>";
        g->FGroups[0].FFooter = "Total <&_CODGEST>";
        g->FTotalGeneral.FFooter = "TOTAL GENERAL:";
        return l;
    }

    // A list over rows made here: DEN text(8), VAL exact number with 4 decimals, Q float; grid DEN, VAL, Q.
    std::unique_ptr<TQlvLista> MemList(const std::vector<std::vector<Variant>> &rows)
    {
        auto l = std::make_unique<TQlvLista>();
        // This constructor is given no connection, so it is set by hand before the form is
        // created.
        l->FConnection = conn;
        l->CreateForm(false);
        auto *t = new TMemTable();
        // The order of these definitions is the order of the values in each row the tests pass:
        // NrCrt, Color, DEN, VAL, Q. Inserting a field here shifts the values of all those rows.
        t->FieldDefs().Add("NrCrt", ftInteger);
        t->FieldDefs().Add("Color", ftString, 20);
        t->FieldDefs().Add("DEN", ftString, 8);
        TFieldDef &v = t->FieldDefs().Add("VAL", ftFMTBcd);
        v.Precision = 18;
        v.Scale = 4;
        t->FieldDefs().Add("Q", ftFloat);
        t->CreateDataSet();
        for (const auto &r : rows)
            t->AppendRecord(r);
        l->FDataSet = t;
        auto *g = l->FGrid;
        for (const char *f : {"DEN", "VAL", "Q"})
        {
            g->FVisibleCols.push_back(std::make_unique<TQlvListColumn>());
            TQlvListColumn *c = g->FVisibleCols.back().get();
            c->SetFieldName(f);
            c->FDisplayName = String("Col ") + f;
            c->SetWidth(70);
            // A known light grey, so that darkening can be recognised: 250 less a twentieth is
            // 237.5, which the page shows as 237.
            c->SetColor(RGB(250, 250, 250));
        }
        // Only VAL gets decimals. Q keeps the column's default, and the text mode therefore writes
        // its 2.5 as 3.
        g->FVisibleCols[1]->SetDecimals(2);
        // With totals on VAL and Q, DEN alone is left for the captions of the group footer and the
        // grand total.
        g->FVisibleCols[1]->FHasTotal = true;
        g->FVisibleCols[2]->FHasTotal = true;
        g->SetNewFixedRows(1);
        g->FGroups.resize(1);
        g->FGroups[0].FFieldName = "DEN";
        g->FGroups[0].FHeader = "Grupa";
        g->FGroups[0].FFooter = "Total grupa";
        g->FTotalGeneral.FFooter = "TOTAL GENERAL:";
        return l;
    }
    // Index into the visible columns without a range check. In a MemList 0 is DEN, 1 is VAL and 2
    // is Q.
    TQlvListColumn &Col(TQlvLista &l, int i) { return *l.FGrid->FVisibleCols[size_t(i)]; }

    // Created in SetUp and also published as Qlv32_MainSQLConnection. TearDown clears that global
    // but does not delete the object.
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<QTemporaryDir> dir;
};

// Values of NrCrt that make a row special. In the tests below a row numbered H comes out as the
// group header "Grupa", F as "Total grupa" and F + 1 as "TOTAL GENERAL:"; small positive numbers
// are ordinary data rows.
const int H = -200, F = 999999999;

// ---- the grouped demo list in every format ----

TEST_F(ListaExportDb, GroupedDemoListReadsBackInEveryFormat)
{
    auto l = DemoList();
    // Runs the procedure that delivers the rows. It is an ASSERT because everything after it
    // compares files made from those rows.
    ASSERT_TRUE(l->Init(conn, "TMP_LST_DEMO", "PKG_LIST_DEMO.PROCESSLIST")) << l->ErrMessages.toStdString();
    TStringList antet, subsol;
    // The ampersand is deliberate test data: it must appear as &amp; in the HTML page and
    // unchanged in the workbooks.
    antet.SetText("Stocuri & preturi");
    subsol.SetText("Intocmit");
    l->SetHeaderFooter(hfListHeader, antet);
    l->SetHeaderFooter(hfListFooter, subsol);
    // Comes after both texts are set and before the first export, so that all the formats below
    // work from the same parsed header and footer.
    l->ParseHeaders();

    l->DoExport(File("demo.csv"), ".CSV", ",");
    EXPECT_EQ(Py(CsvRows, File("demo.csv")), "Gestiune|Articol|QTY|VALOARE|\n"
                                             "1|Surub|10|20\n"
                                             "1|Piulita|4|20\n"
                                             "1|Saiba|1|10\n"
                                             "2|Cui|3|3\n"
                                             "2|Lac|2|100")
        << "titles keep their last separator; group rows are left out";

    l->DoExport(File("demo.txt"), ".TXT", ",");
    const String txt = Ansi(File("demo.txt"));
    // In contrast to the CSV, group rows are present here. Their empty columns hold a blank after
    // the separator, and data values are padded to the column's decimals.
    EXPECT_TRUE(txt.startsWith("Gestiune,Articol,QTY,VALOARE,\r\nGestiunea 1, , , \r\n1,Surub,10,20.00\r\n"))
        << txt.toStdString();
    // The totals can be checked by hand from the CSV rows: group 2 has 3 + 2 = 5 and 3 + 100 =
    // 103, and with 15 and 50 from group 1 the grand total is 20 and 153. Totals carry no padded
    // decimals.
    EXPECT_TRUE(txt.endsWith("\r\nTotal 2, , 5, 103\r\nTOTAL GENERAL:, , 20, 153"))
        << "no line break after the last row";

    l->DoExport(File("demo.htm"), ".HTM", ",");
    // Prints each table row as colspan:text pairs, with a non-breaking space shown as an
    // underscore. One last line lists the background of each row's first cell. Rows without a
    // background are skipped there, so the list has 11 entries for 12 rows: the stamp row has
    // none. Darkening cuts off fractions: 224 becomes 212 and 240 becomes 228.
    const char *const cells = R"(
import sys
from html.parser import HTMLParser
class P(HTMLParser):
    def __init__(s):
        super().__init__(); s.rows = []; s.cell = None
    def handle_starttag(s, t, a):
        a = dict(a)
        if t == 'tr': s.rows.append([])
        if t == 'td':
            s.cell = [a.get('colspan', '1'), '']
            st = a.get('style', '')
            if 'background-color' in st: s.cell.append(st.split('background-color: ')[1].split(';')[0])
    def handle_data(s, d):
        if s.cell is not None: s.cell[1] += d
    def handle_endtag(s, t):
        if t == 'td': s.rows[-1].append(s.cell); s.cell = None
    def handle_entityref(s, n): pass
p = P(); p.feed(open(sys.argv[1], encoding='cp1250').read())
for r in p.rows:
    print(' '.join('%s:%s' % (c[0], c[1].replace('\xa0', '_')) for c in r))
print(' '.join(r[0][2] for r in p.rows if len(r[0]) > 2))
)";
    const String html = Py(cells, File("demo.htm"));
    EXPECT_TRUE(html.startsWith("1:Gestiune 1:Articol 1:QTY 1:VALOARE\n4:Gestiunea 1\n1:1 1:Surub 1:10 1:20,00\n"))
        << html.toStdString();
    EXPECT_TRUE(html.contains("\n1:1 1:Saiba 1:1 1:10,00\n2:Total 1 1:15 1:50,00\n4:Gestiunea 2\n"))
        << "the caption over the first column and the empty one";
    EXPECT_TRUE(html.contains("\n2:TOTAL GENERAL: 1:20 1:153,00\n")) << html.toStdString();
    EXPECT_TRUE(html.contains("\n1:_ 1:" + AppName + "v23,091\n")) << "the stamp row";
    // titles, then zebra lines: odd ones darkened by a twentieth (groups 224, columns 240)
    EXPECT_EQ(html.section('\n', -1), "rgb(192,192,192) rgb(212,212,212) rgb(240,240,240) rgb(228,228,228) "
                                      "rgb(240,240,240) rgb(212,212,212) rgb(224,224,224) rgb(228,228,228) "
                                      "rgb(240,240,240) rgb(212,212,212) rgb(224,224,224)")
        << "backgrounds of the rows' first cells";
    // Checked on the raw page because the parser above collects only table cells, while the header
    // and footer texts stand outside the table.
    const String page = Ansi(File("demo.htm"));
    EXPECT_TRUE(page.contains("<p>\r\n<section style=\"text-align: left\">Stocuri &amp; preturi</Section>\r\n</p>"));
    EXPECT_TRUE(page.contains("    </table>\r\n<section style=\"text-align: left\">Intocmit</Section>\r\n  </body>"));

    for (const char *ext : {"xls", "xlsx"})
    {
        const String f = File(String("demo.") + ext);
        l->DoExport(f, "." + UpperCase(ext), ",");
        // Both formats must give the same cells. The script asks xlrd for formatting, and prints
        // merges, only for .xls, so merges and styles of the .xlsx file are checked through
        // openpyxl further down.
        const String book = Py(XlrdCells, f);
        // the list header's line above the titles, the footer's after an empty row
        EXPECT_TRUE(book.startsWith(
            "sheet Sheet1 14\n0 Stocuri & preturi|||\n1 Gestiune|Articol|QTY|VALOARE\n2 Gestiunea 1|||\n"
            "3 1|Surub|10|20\n4 1|Piulita|4|20\n5 1|Saiba|1|10\n6 Total 1||15|50\n"))
            << ext << "\n"
            << book.toStdString();
        EXPECT_TRUE(book.contains("\n10 Total 2||5|103\n11 TOTAL GENERAL:||20|153\n12 |||\n13 Intocmit|||")) << ext;
    }
    // xlrd gives merges as first row, row end, first column, column end, with the ends exclusive.
    // So (2, 3, 0, 4) is row 2 over columns 0 to 3, and (6, 7, 0, 2) is the caption of the footer
    // in row 6.
    EXPECT_TRUE(Py(XlrdCells, File("demo.xls")).contains("merge (2, 3, 0, 4)\nmerge (6, 7, 0, 2)"))
        << "the group header spans the row";
    // openpyxl counts rows from 1, so A3:D3 here is the merge xlrd calls row 2, and D12 is the
    // grand total that XlrdCells prints in row 11. The ranges are sorted as text, which puts A11
    // before A1:D1.
    const char *const styles = R"(
import sys, openpyxl
s = openpyxl.load_workbook(sys.argv[1]).active
print(sorted(str(m) for m in s.merged_cells.ranges))
print(s['D4'].number_format, s['D12'].number_format, s['B2'].fill.fgColor.rgb[-6:], s['A12'].fill.fgColor.rgb[-6:])
print(s.column_dimensions['B'].width > 10, s.page_setup.paperSize)
)";
    EXPECT_EQ(Py(styles, File("demo.xlsx")), "['A11:B11', 'A12:B12', 'A14:D14', 'A1:D1', 'A3:D3', 'A7:B7', 'A8:D8']\n"
                                             "0.00 #,##0.00 C0C0C0 E0E0E0\n"
                                             "True 9")
        << "the total caption spans up to the first total; titles grey; the grand total with 2 decimals";

    // The name given ends in .csv, but the dataset goes to demo.FDS: the extension is replaced,
    // not appended.
    l->DoExport(File("demo.csv"), ".FDS", ",");
    TMemTable back;
    back.LoadFromFile(File("demo.FDS"));
    EXPECT_EQ(back.RecordCount(), l->FDataSet->RecordCount()) << "group rows too";
    EXPECT_FALSE(QFile::exists(File("demo.csv.FDS")));
}

// ---- CSV and text rules ----

TEST_F(ListaExportDb, CsvAndTextFollowTheirRules)
{
    // One export per case. Dec stands last with a default, so that only a case needing other
    // decimals has to mention it.
    struct Case
    {
        const char *Name;
        bool Antet;
        const char *Ext, *Sep;
        std::vector<std::vector<Variant>> Rows;
        const char *Expected; // the file's text, CR LF shown as "\n"
        int Dec = 2;          // decimals of VAL
    };
    // An empty Variant, used for NULL: no own colour for the row, or no value in VAL and Q.
    const Variant N;
    // VAL and Q are written differently. The exact number has a decimal point (1234.57), the float
    // a decimal comma, so with a comma as separator the CSV must quote 2.5 as "2,5". CSV also
    // writes zeros as 0, where the text mode leaves them empty.
    const std::vector<Case> cases = {
        {"empty list: the titles only", true, ".CSV", ",", {}, "Col DEN,Col VAL,Col Q,\n"},
        {"empty list without titles", false, ".TXT", ",", {}, ""},
        {"no titles when ExportHeaderFooter is not 1", false, ".CSV", ",", {{1, N, "a", 1.5, 2.0}}, "a,1.5,2\n"},
        {"an exact number is rounded to the column's decimals",
         false,
         ".CSV",
         ",",
         {{1, N, "a", 1234.5678, 3.0}, {2, N, "b", N, 0.0}},
         "a,1234.57,3\nb,,0\n"},
        {"with 0 decimals it is rounded to a whole number",
         false,
         ".CSV",
         ",",
         {{1, N, "a", 1234.5678, 3.0}},
         "a,1235,3\n",
         0},
        {"a separator of several characters goes whole after the last value",
         false,
         ".CSV",
         "::",
         {{1, N, "a", 1.0, 3.0}},
         "a::1::3\n"},
        {"values holding the separator, a quote or a line break are quoted",
         false,
         ".CSV",
         ",",
         {{1, N, "x,y", 1.0, 2.5}, {2, N, "say \"hi\"", 0.0, 0.0}, {3, N, "l1\nl2", 0.0, 0.0}},
         "\"x,y\",1,\"2,5\"\n\"say \"\"hi\"\"\",0,0\n\"l1\nl2\",0,0\n"},
        {"text: hidden zeros leave an empty value, no final line break",
         false,
         ".TXT",
         ",",
         {{1, N, "a", 1234.5678, 0.0}, {2, N, "b", 0.0, 2.5}},
         "a,1234.57,\nb,,3"},
        {"text: group rows with the separator and a blank",
         true,
         ".TXT",
         ";",
         {{H, N, "g", N, N}, {1, N, "a", 1.0, 1.0}, {F, N, "g", 1.0, 1.0}, {F + 1, N, "", 1.0, 1.0}},
         "Col DEN;Col VAL;Col Q;\nGrupa; ; \na;1.00;1\nTotal grupa; 1; 1\nTOTAL GENERAL:; 1; 1"},
        {"fixed width: string columns padded, rows of NrCrt <= 0 missing",
         true,
         ".PRN",
         ",",
         {{H, N, "g", N, N},
          {1, N, "ab", 1.0, 1.0},
          {0, N, "tot", 1.0, 1.0},
          {2, N, "cd", 1.0, 1.0},
          {F + 1, N, "", 1.0, 1.0}},
         "Col DEN,Col VAL,Col Q,\nab      \ncd      \n"},
    };
    for (const auto &c : cases)
    {
        // Must come before the export, because the setting decides whether the title line is
        // written, and it still has the value of the previous case.
        Antet(c.Antet);
        auto l = MemList(c.Rows);
        Col(*l, 1).SetDecimals(c.Dec);
        // Cases with the same extension share one file, so the comparison also needs an export to
        // replace the old content completely.
        const String f = File(String("case") + c.Ext);
        l->DoExport(f, c.Ext, c.Sep);
        EXPECT_EQ(Ansi(f).replace("\r\n", "\n"), String(c.Expected)) << c.Name;
        if (!String(c.Expected).contains("l1")) // a value's own line break stays as it is
        {
            // Equal counts mean that no line feed stands without its carriage return. The
            // comparison above cannot show this, as it has already turned CR LF into a plain line
            // feed.
            EXPECT_EQ(Bytes(f).count("\n"), Bytes(f).count("\r\n")) << c.Name << ": every line ends with CR LF";
        }
    }

    // the quoted values survive a CSV reader whole
    Antet(false);
    auto l = MemList({{1, N, "x,y", 1.0, 2.5}, {2, N, "say \"hi\"", 0.0, 0.0}});
    l->DoExport(File("q.csv"), ".CSV", ",");
    // The float 2,5 comes back as one field although it contains the separator. There is no title
    // line, since the setting was switched off above.
    EXPECT_EQ(Py(CsvRows, File("q.csv")), "x,y|1|2,5\nsay \"hi\"|0|0");
}

// Three columns cover the three situations: DEN has a caption only at level 1, VAL only at level
// 0, Q at none. The first line is therefore empty, "Valoare", "Col Q", and the second is "jos"
// followed by two empty titles.
TEST_F(ListaExportDb, LevelZeroTitleFallsBackToTheDisplayName)
{
    auto l = MemList({});
    l->FGrid->SetNewFixedRows(2);
    Col(*l, 0).GetTitle(1)->FCaption = "jos";
    Col(*l, 1).GetTitle(0)->FCaption = "Valoare";
    l->DoExport(File("t.csv"), ".CSV", ",");
    // captions at some level keep an empty level 0; none at any level shows the display name
    EXPECT_EQ(Ansi(File("t.csv")), ",Valoare,Col Q,\r\njos,,,\r\n");
}

// ---- HTML ----

TEST_F(ListaExportDb, HtmlPageColoursBordersFootersAndEscaping)
{
    const Variant N;
    // The second value is the row's own colour: none, a marker that stands for no colour, and 255,
    // which is pure red. The footer stands directly after the third row, which matters for that
    // row's bottom border.
    auto l = MemList({{1, N, "a<&>\"", 1.0, 0.0},
                      {2, "9999999999999999999", "b", 0.0, 0.0},
                      {3, "255", "c", 0.0, 0.0},
                      {F, N, "g", 0.0, 0.0},
                      {H, N, "h", N, N}});
    l->FForm->Titlu = "Lista <x>";
    l->FGrid->Zebra = true;
    l->FGrid->FGroups[0].FFooter = "Total & <b>";
    l->FGrid->FGroups[0].FHeader = "Grupa \"<i>\"";
    for (int i = 0; i < 3; ++i)
    {
        // This colour shows up as the border colour. Right and bottom get different styles so that
        // each can be recognised: simple gives 1px solid, double gives 3px double.
        Col(*l, i).FZebraColor = RGB(100, 100, 100);
        Col(*l, i).FRightStyle = lsSimple;
        Col(*l, i).FBottomStyle = lsDouble;
    }
    Col(*l, 0).Font()->SetStyle({fsBold, fsItalic});
    Col(*l, 1).Font()->SetStyle({fsBold});
    l->DoExport(File("p.html"), ".HTML", ",");
    const String s = Ansi(File("p.html"));
    const auto lines = s.split("\r\n");
    // Stops the test here if the page is too short, before lines are taken by index.
    ASSERT_GT(lines.size(), 12);
    EXPECT_EQ(lines[0], "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\"");
    EXPECT_TRUE(s.contains("<title>Lista &lt;x&gt;</title>"));
    EXPECT_TRUE(s.contains("charset=windows-1250")) << "the code page the file is written in";
    EXPECT_EQ(lines.back(), "") << "CR LF after the closing line";
    EXPECT_EQ(lines[lines.size() - 2], "</html>");
    EXPECT_TRUE(s.contains(">a&lt;&amp;&gt;&quot;</td>")) << "data text is escaped";
    EXPECT_FALSE(s.contains("Total &amp; &lt;b&gt;")) << "an all-zero footer writes no caption";
    EXPECT_TRUE(s.contains(">Grupa &quot;&lt;i&gt;&quot;</td></tr>")) << "group texts are escaped";

    // line 1 (odd): background darkened by a twentieth, borders plain; line 2 (even): the reverse
    const String row1 = lines.filter(">a&lt;").value(0);
    EXPECT_TRUE(row1.contains(" background-color: rgb(237,237,237);")) << row1.toStdString();
    EXPECT_TRUE(
        row1.contains(" border-right: 1px solid rgb(100,100,100); border-bottom: 3px double rgb(100,100,100);"));
    EXPECT_TRUE(row1.contains(" font: 8pt '")) << "bold with italic gets no keyword\n" << row1.toStdString();
    EXPECT_TRUE(row1.contains(" font: bold 8pt '"));
    // value(0) gives an empty string when no line matches, so a missing row makes the checks fail
    // instead of reading out of range.
    const String row2 = lines.filter(">b</td>").value(0);
    EXPECT_TRUE(row2.contains(" background-color: rgb(250,250,250);")) << "the marker colour means the column's";
    // On even lines the border is darkened in place of the background: 100 less a twentieth is 95.
    EXPECT_TRUE(row2.contains("border-right: 1px solid rgb(95,95,95);")) << row2.toStdString();
    const String row3 = lines.filter(">c</td>").value(0);
    // 255 less a twentieth is 242.25, cut to 242; the two zero parts stay zero.
    EXPECT_TRUE(row3.contains(" background-color: rgb(242,0,0);")) << "own colour, darkened on an odd line";
    EXPECT_TRUE(row3.contains("border-bottom: none;")) << "a footer follows";
    const String foot = lines.filter("&nbsp;</td></tr>").value(0);
    EXPECT_TRUE(foot.startsWith("      <tr><td colspan=\"2\" style=") && foot.endsWith(">&nbsp;</td></tr>"))
        << foot.toStdString();

    // From here the list is exported as outside the desktop application: the page begins at the
    // body and has no closing html tag, but the stamp row is still there. TearDown sets the flag
    // back.
    Quelvar_DeskTopApp = false;
    l->DoExport(File("p2.htm"), ".HTM", ",");
    const String s2 = Ansi(File("p2.htm"));
    EXPECT_TRUE(s2.startsWith("  <body style=\"margin: 50px; padding: 0;\">\r\n")) << "no head outside the desktop";
    EXPECT_FALSE(s2.contains("</html>"));
    EXPECT_TRUE(s2.contains("v23,091</td></tr>"));
}

// ---- spreadsheets ----

TEST_F(ListaExportDb, SpreadsheetRowsFormatsAndFills)
{
    // The setting affects CSV and text titles but not these: row 0 of the workbook still holds the
    // column titles.
    Antet(false);
    const Variant N;
    // The second row has the mark in DEN and 9 in both numbers, so that a row wrongly written
    // would be seen. The third has zeros in VAL and Q, of which only VAL is told to show them.
    auto l = MemList({{1, N, "a", 1.5, 2.0},
                      {2, N, "\u00BF", 9.0, 9.0},
                      {3, "255", "c", 0.0, 0.0},
                      {F, N, "g", 1.5, 2.0},
                      {F + 1, N, "", 1234.5, 2.0}});
    Col(*l, 0).SetColor(clBtnFace);
    Col(*l, 1).FAfisareZerouri = true;
    for (const char *ext : {"xls", "xlsx"})
    {
        const String f = File(String("s.") + ext);
        l->DoExport(f, "." + UpperCase(ext), ",");
        // Everything from the first merge line on is cut away, because only the .xls output has
        // such lines and the expected text serves both formats.
        EXPECT_EQ(Py(XlrdCells, f).section("\nmerge", 0, 0),
                  "sheet Sheet1 6\n0 Col DEN|Col VAL|Col Q\n1 a|1.5|2\n2 ||\n"
                  "3 c|0|\n4 Total grupa|1.5|2\n"
                  "5 TOTAL GENERAL:|1234.5|2")
            << ext << ": the marked row stays empty, zeros only where the column shows them";
    }
    const char *const fmt = R"(
import sys, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True)
s = b.sheet_by_index(0)
def xf(r, c): return b.xf_list[s.cell_xf_index(r, c)]
def rgb(i): return '%02X%02X%02X' % b.colour_map[i]
print(b.format_map[xf(5, 1).format_key].format_str, rgb(xf(1, 0).background.pattern_colour_index),
      rgb(xf(1, 1).background.pattern_colour_index), b.font_list[xf(0, 0).font_index].name, s.colinfo_map[0].width > 0,
      rgb(xf(3, 0).background.pattern_colour_index), rgb(xf(3, 1).background.pattern_colour_index))
)";
    EXPECT_EQ(Py(fmt, File("s.xls")), "#,##0.00 FFFFFF FAFAFA Arial True FF0000 FF0000")
        << "system colour gives white; a row's own colour fills all its cells";
    // The same cells as in the .xls check, with rows counted from 1: B6 is the grand total's VAL
    // and A4 the first cell of the row with its own colour.
    const char *const fmtx = R"(
import sys, openpyxl
s = openpyxl.load_workbook(sys.argv[1]).active
print(s['B6'].number_format, s['A2'].fill.fgColor.rgb[-6:], s['B2'].fill.fgColor.rgb[-6:], s['A1'].border.bottom.style,
      s['A4'].fill.fgColor.rgb[-6:])
)";
    EXPECT_EQ(Py(fmtx, File("s.xlsx")), "#,##0.00 FFFFFF FAFAFA thin FF0000");

    // a first column with a total: no caption area, the total's text over the caption
    Col(*l, 0).FHasTotal = true;
    l->DoExport(File("s2.xls"), ".XLS", ",");
    const String book = Py(XlrdCells, File("s2.xls"));
    // Once DEN has a total of its own, the footer row shows the field's value "g" instead of
    // "Total grupa", and nothing is merged.
    EXPECT_TRUE(book.contains("\n4 g|1.5|2\n5  |1234.5|2")) << book.toStdString();
    EXPECT_FALSE(book.contains("merge")) << book.toStdString();
}

// Each sheet repeats the two title rows. 65000 records fit on one sheet of 65002 rows. With 130000
// the first sheet has 65000 rows, that is 2 titles and 64998 records; the second has 2 + 65000 and
// ends at record 129998; the third has 2 + 2.
TEST_F(ListaExportDb, LongListsGoOnOnNewSheetsWithTheTitles)
{
    Antet(false);
    struct Case
    {
        int Rows;
        const char *Expected; // per sheet: its name, row count, first and last cells of column 0
    };
    for (const Case &c : {Case{65000, "Sheet1 65002 T 65000\n32500.0 r5"},
                          Case{130000, "Sheet1 65000 T 64998 Sheet2 65002 T 129998 Sheet3 4 T 130000\n65000.0 r3"}})
    {
        auto l = std::make_unique<TQlvLista>();
        l->CreateForm(false);
        auto *t = new TMemTable();
        t->FieldDefs().Add("NrCrt", ftInteger);
        t->FieldDefs().Add("V", ftFloat);
        t->FieldDefs().Add("D", ftString, 10);
        t->CreateDataSet();
        // three columns make the long file need more than the compound file header's table of sectors
        for (int i = 1; i <= c.Rows; ++i)
            t->AppendRecord({i, i * 0.5, "r" + IntToStr(i % 7)});
        l->FDataSet = t;
        for (const char *f : {"NrCrt", "V", "D"})
        {
            l->FGrid->FVisibleCols.push_back(std::make_unique<TQlvListColumn>());
            l->FGrid->FVisibleCols.back()->SetFieldName(f);
        }
        l->FGrid->FVisibleCols[0]->GetTitle(0)->FCaption = "T";
        l->FGrid->FVisibleCols[0]->GetTitle(1)->FCaption = "U";
        l->FGrid->SetNewFixedRows(2);
        l->DoExport(File("big.xls"), ".XLS", ",");
        // For each sheet prints name, row count, top cell and last number, then the last record's
        // other two fields. For 130000 these are 130000 * 0.5 = 65000.0 and "r3", as 130000 % 7 is
        // 3.
        const char *const sheets = R"(
import sys, xlrd
b = xlrd.open_workbook(sys.argv[1])
print(' '.join('%s %d %s %g' % (s.name, s.nrows, s.cell_value(0, 0), s.cell_value(s.nrows - 1, 0)) for s in b.sheets()))
s = b.sheets()[-1]
print(s.cell_value(s.nrows - 1, 1), s.cell_value(s.nrows - 1, 2))
)";
        EXPECT_EQ(Py(sheets, File("big.xls")), c.Expected) << c.Rows;
    }
}

TEST_F(ListaExportDb, ExcelTextsOfAnyLengthComeBackWhole)
{
    Antet(false);
    auto l = std::make_unique<TQlvLista>();
    l->CreateForm(false);
    auto *t = new TMemTable();
    t->FieldDefs().Add("NrCrt", ftInteger);
    // Wide enough for the long text of 9009 characters in the first row.
    t->FieldDefs().Add("T", ftString, 20000);
    t->CreateDataSet();
    // many distinct texts fill several records of the shared strings; the long one is split across them
    t->AppendRecord({1, QString::fromUtf8("\u0219tiin\u021b\u0103 ") + StringOfChar(u'x', 9000) + "!"});
    for (int i = 2; i <= 3000; ++i)
        t->AppendRecord({i, "text " + IntToStr(i)});
    // Repeats a text already used, so that the reader must find the same string in two cells.
    t->AppendRecord({3001, "text 2"});
    l->FDataSet = t;
    for (const char *f : {"NrCrt", "T"})
    {
        l->FGrid->FVisibleCols.push_back(std::make_unique<TQlvListColumn>());
        l->FGrid->FVisibleCols.back()->SetFieldName(f);
    }
    l->FGrid->SetNewFixedRows(1);
    l->DoExport(File("texts.xls"), ".XLS", ",");
    // The letters are printed as escapes, so the result does not depend on the console's encoding.
    // The numbers follow from the rows: 8 + 9000 + 1 = 9009 characters, and 3001 rows with one
    // repeated text make 3000 distinct ones.
    const char *const texts = R"(
import sys, xlrd
s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
v = [s.cell_value(r, 1) for r in range(1, s.nrows)]
print(len(v[0]), v[0][:8].encode('unicode_escape').decode(), v[0][-1], v[1], v[2999], v[3000], len(set(v)))
)";
    EXPECT_EQ(Py(texts, File("texts.xls")), "9009 \\u0219tiin\\u021b\\u0103  ! text 2 text 3000 text 2 3000");
}

TEST_F(ListaExportDb, TargetThatCannotBeWrittenFailsAndRestoresTheList)
{
    auto l = MemList({{1, Variant(), "a", 1.0, 1.0}});
    // A folder standing at the target's path cannot be opened as a file, and this holds for root
    // too.
    QDir().mkpath(File("folder.xlsx"));
    QDir().mkpath(File("folder.csv"));
    QFile ro(File("ro.xls"));
    ro.open(QIODevice::WriteOnly);
    ro.close();
    ::chmod(File("ro.xls").toLocal8Bit().constData(), 0444);
    // permissions do not stop root: an immutable file does
    bool readOnly = ::geteuid() != 0;
    if (!readOnly)
        try
        {
            platform::Process::Run("chattr", {"+i", File("ro.xls")}, 10000);
            readOnly = true;
        }
        catch (const Exception &)
        {
        }
    // Takes the immutable flag off when the test ends in whatever way, because the temporary
    // folder could not be deleted otherwise. F stays empty when no flag was set. Exceptions are
    // swallowed, since one leaving a destructor would end the process.
    struct TUndo
    {
        String F;
        ~TUndo()
        {
            try
            {
                if (!F.isEmpty())
                    platform::Process::Run("chattr", {"-i", F}, 10000);
            }
            catch (const Exception &)
            {
            }
        }
    } undo{::geteuid() == 0 && readOnly ? File("ro.xls") : String()};
    for (const char *f : {"folder.xlsx", "folder.csv", "ro.xls"})
    {
        // Reached as root when chattr did not work: the file would then be writable and the export
        // would rightly succeed.
        if (!readOnly && String(f) == "ro.xls")
            continue;
        const String ext = UpperCase(ExtractFileExt(f));
        // Disabling is counted. The export adds its own and must take back exactly that one when
        // it fails, so that the single EnableControls below brings the dataset back to normal.
        l->FDataSet->DisableControls(); // the caller's own
        EXPECT_THROW(l->DoExport(File(f), ext, ","), EInOutError) << f;
        EXPECT_FALSE(l->SeExporta) << f;
        EXPECT_TRUE(l->FDataSet->ControlsDisabled()) << f << ": the caller's disabling stays, ours is undone";
        l->FDataSet->EnableControls();
        EXPECT_FALSE(l->FDataSet->ControlsDisabled()) << f;
    }
}

// A disk that fills up fails the export with the same input/output error, however little was written.
TEST_F(ListaExportDb, FullDiskFailsWithTheInputOutputError)
{
    // On this device writes fail with "no space left". The small list matters: so little data may
    // sit in a buffer until the file is flushed or closed, and the error must be reported even
    // then.
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    auto l = MemList({{1, Variant(), "a", 1.0, 1.0}});
    for (const char *ext : {".CSV", ".TXT", ".XLS"})
    {
        // Caught by hand instead of with EXPECT_THROW, because the message and the error code are
        // examined as well.
        try
        {
            l->DoExport("/dev/full", ext, ",");
            ADD_FAILURE() << ext << ": no error";
        }
        catch (const EInOutError &e)
        {
            EXPECT_TRUE(e.Message().startsWith("Eroare de intrare/iesire la scrierea fisierului /dev/full: "))
                << ext << ": " << e.Message().toStdString();
            EXPECT_NE(e.ErrorCode, 0) << ext;
        }
    }
}

// ---- PDF and dataset file ----

TEST_F(ListaExportDb, PdfIsLaidOutByTheOpenPrintDialogOrAFreshOne)
{
    auto l = DemoList();
    ASSERT_TRUE(l->Init(conn, "TMP_LST_DEMO", "PKG_LIST_DEMO.PROCESSLIST")) << l->ErrMessages.toStdString();
    // the pages are laid out on a printer's page
    TPrinter::DeclareFilePrinter("PDF", File("printer.pdf"));
    // Removes the declared printer when the test is left, also by an exception, so that later
    // tests do not find it.
    struct TFaraImprimante
    {
        ~TFaraImprimante() { TPrinter::ClearFilePrinters(); }
    } faraImprimante;
    // The open dialog starts out with this other list. The export must still lay out the rows of
    // l, which the search for "Surub" in x.pdf confirms.
    TQlvLista other;
    const int before = TMPrintDialog::Created;
    {
        TMPrintDialog open(nullptr);
        open.SetLista(&other);
        MPrintDialog = &open;
        l->DoExport(File("x.pdf"), ".PDF", ",");
        EXPECT_EQ(TMPrintDialog::Created, before + 1) << "the open dialog lays the pages out";
        EXPECT_EQ(MPrintDialog, &open);
        // Cleared before the block ends, because the dialog is a local object and the global would
        // point to a destroyed one.
        MPrintDialog = nullptr;
    }
    l->DoExport(File("y.pdf"), ".PDF", ",");
    EXPECT_EQ(TMPrintDialog::Created, before + 2);
    EXPECT_EQ(MPrintDialog, nullptr) << "the dialog made for the export is gone";
    for (const char *f : {"x.pdf", "y.pdf"})
    {
        // The dash makes pdftotext write to standard output, from where the text is read.
        const String text = String::fromUtf8(platform::Process::Run("pdftotext", {File(f), "-"}, 20000));
        EXPECT_TRUE(text.contains("Surub") && text.contains("Piulita")) << f << ": " << text.toStdString();
    }
}

TEST_F(ListaExportDb, DatasetFileHoldsEveryRowAndEachFieldOnce)
{
    auto l = MemList({{H, Variant(), "g", 0.0, 0.0}, {1, Variant(), "a", 1.5, 2.0}, {F, Variant(), "g", 1.5, 2.0}});
    // A fourth column on a field written in other capitals. The file must carry it once, under the
    // dataset's own spelling NrCrt, after the three columns of MemList.
    l->FGrid->FVisibleCols.push_back(std::make_unique<TQlvListColumn>());
    l->FGrid->FVisibleCols.back()->SetFieldName("NRCRT");
    // Color has no visible column, yet the field list below expects it once, at the end.
    l->Nav_CodDoc_Name = "Color";
    l->DoExport(File("cmp.csv"), ".FDS", ",");
    EXPECT_FALSE(QFile::exists(File("cmp.csv")));
    TMemTable t;
    t.LoadFromFile(File("cmp.FDS"));
    QStringList names;
    for (int i = 0; i < t.FieldCount(); ++i)
        names << t.Fields(i)->FieldName();
    EXPECT_EQ(names.join(","), "DEN,VAL,Q,NrCrt,Color");
    EXPECT_EQ(t.RecordCount(), 3);
    // The last record is the footer row, so the group rows are kept and in their order, with their
    // values.
    t.Last();
    EXPECT_EQ(t.FieldByName("NrCrt")->AsInteger(), F);
    EXPECT_DOUBLE_EQ(t.FieldByName("VAL")->AsFloat(), 1.5);

    // The name already ends in .fds, so it is kept as given, small letters included.
    l->DoExport(File("cmp2.fds"), ".FDS", ",");
    EXPECT_TRUE(QFile::exists(File("cmp2.fds"))) << "the extension check ignores case";
}
} // namespace
