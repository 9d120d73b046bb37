// Labels of a list on the sandbox: the unattended print of all labels to a PDF (text, copies, EAN-13), the
// label records of a list's rows, the report's columns and copies, templates saved and loaded, the archive,
// the preview saved as text, the mark-up of the element control and the designer's surface.
#include "tests/framework/data/DataFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "printing/CEtichete.h"
#include "printing/EticheteRpt.h"
#include "printing/QlvGraphicComp.h"

#include "nomenclatures/BarCodeManager.h"

#include "lists/Lista.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/WinOpenDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/Zip.h"
#include "platform/os/Barcode.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/ComCtrls.h"
#include "framework/data/QlvDBSQLTable.h"

#include <QDir>
#include <QImage>
#include <deque>
#include <functional>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

// Drives the label designer and its report against a sandbox database and checks what comes out. A
// fixture test usually stores a template for list 12, builds an in-memory list, and hands both to
// a TEEtichete, which turns rows and elements into label records, designer controls, and a PDF or
// preview. PDFs are read back with the command line tools pdftotext, pdftoppm and zbarimg, so
// these must be on the path. Static hooks on TEEtichete and TLBlRpt stand in for choices, printers
// and the preview window; they outlive a form, so the fixture sets or clears them around each
// test. The plain TEST cases need no database and exercise TLBlRpt and TGrComp alone.
FORMS_TEST_ENVIRONMENT;

namespace
{
// Returns only the tool's standard output; error output is dropped. A tool that can't start yields
// an empty string rather than an error, so the failure shows up in the caller's expectation on the
// text. The wait is capped at 60 seconds.
String RunTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Shared ground for the tests that need the database: an open connection that is also the
// program's main one, user 1 logged in with rights loaded, and a temporary folder that receives
// the PDF, the page images and the archives.
class Etichete : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        InitTextModules();
        // The text modules are global to the process, so they are created for the first test only
        // and reused by the later ones.
        if (!Ml)
            CreateMainTextModules(Application);
        conn = NewConnection();
        conn->Open();
        // The form and the global helpers reach the database through this pointer, so it must be
        // set before the rights are read and before a TEEtichete is built.
        Qlv32_MainSQLConnection = conn;
        conn->VS.g_UserID = 1;
        conn->VS.g_sUser = "ADMIN";
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        Quelvar_DeskTopApp = true; // messages are shown, so the harness sees them
        // Both switches would let a message pass without a dialog; with them off, a message must
        // be answered through the harness.
        MsgDlgUnattended = false;
        SkipAllMessages = false;
        // Printing goes to this file in place of a printer. The path is the same for the whole
        // test, so a second print in one test lands on the same name.
        TEEtichete::OutputFileOverride = dir.filePath("etichete.pdf");
        // A fixed printer list makes the tests independent of the printers installed on the
        // machine.
        TLBlRpt::InstalledPrinters = [] { return std::vector<String>{"Imprimanta etichete"}; };
        TLBlRpt::DefaultPrinter = [] { return String("Imprimanta etichete"); };
        // Remembered settings live in Defaults.Ini, outside the database, so values left by an
        // earlier test are blanked here. One test below writes 4 copies under the second key, and
        // another expects the printer name to be written under the first.
        WriteDefaultValue("ADMIN", "ImprimantaEtichete", "", "Defaults.Ini");
        WriteDefaultValue("ADMIN", "ExemplareEtichete_12_3", "", "Defaults.Ini");
        WriteDefaultValue("ADMIN", "ChenarEtichete_12_3", "", "Defaults.Ini");
    }
    void TearDown() override
    {
        Quelvar_DeskTopApp = false;
        TEEtichete::OutputFileOverride.clear();
        // The choice and preview hooks capture local variables of the test by reference. They must
        // be dropped here, since the next test would otherwise call into a dead stack frame.
        TEEtichete::OnChoose = nullptr;
        TLBlRpt::OnShowPreview = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        // The global pointer is cleared before the base class tears down, so nothing reaches a
        // connection that is going away.
        Qlv32_MainSQLConnection = nullptr;
        DataFixture::TearDown();
    }
    void Sql(const String &s) { conn->ExecSQLScalar(s); }

    // A template for list 12 version 3: a text of two columns, an EAN-13 of a column, the copy number;
    // copies from the column EX
    void Template(const String &copies = "EX")
    {
        // The page row: 5 mm margins on all sides and a label of 50 by 30 mm. The argument is
        // pasted into the SQL as the name of the copies column; a test passes 1 instead of a
        // column name to get hand-entered copies.
        Sql("INSERT INTO qlvadmin.etichete (listid, listver, stanga, dreapta, sus, jos, latime, inaltime, portrait, "
            "formatpagina, numecampexemplare) VALUES (12, 3, 5, 5, 5, 5, 50, 30, 0, 9, '" + copies + "')");
        // The positions are 1, 2 and 5 on purpose: the gap lets a test see that elements are
        // renumbered when label records are built. Field names in numecamp each end in a bar, so
        // PRET|DEN| means two columns joined.
        Sql("INSERT INTO qlvadmin.etichete1 (listid, listver, indexlocal, tipelement, unghi, tipean, numecamp, text, "
            "stanga, sus, latime, inaltime, inaltimebarcod, grosimelinie, nivel) VALUES "
            "(12, 3, 1, 3, 0, NULL, 'PRET|DEN|', 'x', 4, 2, 180, 20, NULL, NULL, 0),"
            "(12, 3, 2, 4, 0, 14, 'COD|', '0', 4, 26, 150, 60, 40, 1, 0),"
            "(12, 3, 5, 3, 0, NULL, '<&_NrExemplar>', 'x', 100, 90, 80, 16, NULL, NULL, 1)");
    }
    // The list: rows (NrCrt, price, name, code, copies); list id 12 version 3
    std::unique_ptr<TQlvLista> Lista(const std::vector<std::tuple<int, String, String, String, double>> &rows)
    {
        auto l = std::make_unique<TQlvLista>();
        l->FID = 12;
        l->FVer = 3;
        auto *t = new TMemTable(nullptr);
        t->FieldDefs().Add("NrCrt", ftInteger);
        t->FieldDefs().Add("GlobalID", ftInteger);
        t->FieldDefs().Add("PRET", ftString, 20);
        t->FieldDefs().Add("DEN", ftString, 50);
        t->FieldDefs().Add("COD", ftString, 20);
        t->FieldDefs().Add("EX", ftFloat);
        t->CreateDataSet();
        int g = 0;
        for (const auto &[nr, pret, den, cod, ex] : rows)
        {
            t->Append();
            t->FieldByName("NrCrt")->SetAsInteger(nr);
            // GlobalID simply counts the rows from 1 in the order given, whatever NrCrt holds.
            // Expected label records are therefore named by the row's place in the argument, not
            // by its NrCrt.
            t->FieldByName("GlobalID")->SetAsInteger(++g);
            t->FieldByName("PRET")->SetAsString(pret);
            t->FieldByName("DEN")->SetAsString(den);
            t->FieldByName("COD")->SetAsString(cod);
            t->FieldByName("EX")->SetAsFloat(ex);
            t->Post();
        }
        l->FDataSet = t;
        return l;
    }
    // Reads the master table of labels as pairs of GlobalID and number of copies. It first lifts
    // the range on the element table, and it leaves the master cursor past the last label, so
    // callers must position it again before using the current label.
    std::vector<std::vector<String>> Records(TEEtichete &f)
    {
        std::vector<std::vector<String>> out;
        f.LabelTBL1->CancelRange();
        for (f.LabelTBL->First(); !f.LabelTBL->Eof(); f.LabelTBL->Next())
        {
            std::vector<String> r{f.LabelTBL->FieldByName("GlobalID")->AsString(),
                                  f.LabelTBL->FieldByName("NumarExemplare")->AsString()};
            out.push_back(r);
        }
        return out;
    }
    TQlvSQLConnection *conn = nullptr;
    QTemporaryDir dir;
};
} // namespace

TEST_F(Etichete, UnattendedPrintAllGoesToThePdfWithCopiesAndTheEan13)
{
    Template();
    auto l = Lista({{1, " 12,50 ", "Paine", "590123412345", 2}, {2, "3,10", "Lapte", "400638133393", 1}});
    TEEtichete f(Application, l.get());
    // Mute is the unattended mode: the run must finish without asking anything.
    f.Mute = true;
    f.DoOnShowForm();
    // With a harness alive and no dialog announced, an unexpected one is a failure instead of a
    // hang.
    platform::testing::Harness h; // a question would fail the test
    f.BPrintAll->PerformClick();
    EXPECT_TRUE(f.IsListat);
    const String pdf = TEEtichete::OutputFileOverride;
    ASSERT_TRUE(QFile::exists(pdf));
    const String text = RunTool("pdftotext", {pdf, "-"});
    // The price is stored with spaces around it. The element joins the trimmed columns without a
    // separator, giving 12,50Paine, and the row's two copies make it appear twice.
    EXPECT_EQ(text.count("12,50Paine"), 2) << text.toStdString();
    EXPECT_EQ(text.count("3,10Lapte"), 1);
    // The third element prints copy number and total: 1/2 and 2/2 for the first row, 1/1 for the
    // second.
    EXPECT_EQ(text.count("1/2"), 1);
    EXPECT_EQ(text.count("2/2"), 1);
    EXPECT_EQ(text.count("1/1"), 1);
    // The bars are drawn graphics, not text, so the page is rasterised at 300 dpi and decoded from
    // the picture.
    RunTool("pdftoppm", {"-r", "300", "-png", pdf, dir.filePath("pag")});
    const String codes = RunTool("zbarimg", {"-q", dir.filePath("pag-1.png")});
    // The list holds 12 digits and the thirteenth is computed. For 590123412345 the odd places add
    // to 17 and the even ones to 22; 17 + 3 x 22 = 83, and 7 more reaches 90, so the check digit
    // is 7.
    EXPECT_TRUE(codes.contains("EAN-13:5901234123457")) << codes.toStdString();
    EXPECT_TRUE(codes.contains("EAN-13:4006381333931")) << codes.toStdString();
    // Printing also remembers the printer used, which set-up had blanked.
    EXPECT_EQ(ReadDefaultValue("ADMIN", "ImprimantaEtichete", "Defaults.Ini"), "Imprimanta etichete");
}

// The seeded shelf label with names of 10, 33 and 92 characters in every column, its name broken over two
// lines and, the other way, auto-sized on one: every word the PDF holds lies inside its own label, the price
// whole, and every barcode decodes back.
TEST_F(Etichete, LongNamesStayInsideTheirOwnLabel)
{
    const String names[3] = {
        String::fromUtf8("Lapte 1,5%"), String::fromUtf8("Brânză țărănească și îmbunătățită"),
        String::fromUtf8(
            "Ciocolată neagră cu alune de pădure întregi și stafide, tabletă mare, 250 g, ediție limitată")};
    // Guards the test data: the length is counted in characters, not UTF-8 bytes, although the
    // name has many two-byte letters.
    ASSERT_EQ(Length(names[2]), 92);
    const String prices[3] = {"4,20", "17,95", "129,00"};
    const String codes[3] = {"590123412345", "400638133393", "594000000001"};
    struct Case
    {
        const char *name;
        bool wrap; // as seeded; else the name's properties removed: auto-sized on one line
    };
    for (const Case &c : {Case{"seeded, two lines", true}, Case{"auto-sized", false}})
    {
        SCOPED_TRACE(c.name);
        // The second case reuses list 12 version 3, so the rows of the first must go before the
        // inserts.
        Sql("DELETE FROM qlvadmin.etichete1 WHERE listid = 12");
        Sql("DELETE FROM qlvadmin.etichete WHERE listid = 12");
        // Copies the page row seeded for list 495. No target columns are named, so the select list
        // must follow the column order of the table.
        Sql("INSERT INTO qlvadmin.etichete SELECT 12, 3, stanga, dreapta, sus, jos, latime, inaltime, portrait, "
            "chenar, "
            "formatpagina, latimepagina, inaltimepagina, numecampexemplare FROM qlvadmin.etichete "
            "WHERE listid = 495 AND listver = 0");
        // The seeded elements name columns of another list, so they are mapped to the ones built
        // here: ART| to DEN|, PretNou| to PRET|, anything else to COD|. The CASE for textprops has
        // no ELSE, so the second case stores NULL there.
        Sql("INSERT INTO qlvadmin.etichete1 (listid, listver, indexlocal, tipelement, unghi, tipean, numecamp, text, "
            "stanga, sus, latime, inaltime, inaltimebarcod, textprops, imagine, grosimelinie, nivel) "
            "SELECT 12, 3, indexlocal, tipelement, unghi, tipean, CASE numecamp WHEN 'ART|' THEN 'DEN|' "
            "WHEN 'PretNou|' THEN 'PRET|' ELSE 'COD|' END, text, stanga, sus, latime, inaltime, inaltimebarcod, "
            "CASE WHEN " +
            String(c.wrap ? "true" : "false") +
            " THEN textprops END, imagine, grosimelinie, nivel "
            "FROM qlvadmin.etichete1 WHERE listid = 495 AND listver = 0");
        ASSERT_EQ(Scalar(conn, "SELECT count(*) FROM qlvadmin.etichete1 WHERE listid = 12"), "3");
        // 15 labels: with 4 or 5 columns each name comes in every column
        std::vector<std::tuple<int, String, String, String, double>> rows;
        // Names repeat every 3 rows. With 4 columns each pairing of name and column turns up
        // within 12 labels, with 5 columns within 15, which is why there are 15 rows.
        for (int i = 0; i < 15; ++i)
            rows.emplace_back(i + 1, prices[i % 3], names[i % 3], codes[i % 3], 1);
        auto l = Lista(rows);
        TEEtichete f(Application, l.get());
        f.Mute = true;
        f.DoOnShowForm();
        platform::testing::Harness h;
        // Removes the PDF of the previous case, so that a print that wrote nothing can't pass on
        // the old file.
        QFile::remove(TEEtichete::OutputFileOverride);
        f.BPrintAll->PerformClick();
        const String pdf = TEEtichete::OutputFileOverride;
        ASSERT_TRUE(QFile::exists(pdf));

        // With -bbox the tool lists each word with its rectangle in points, measured from the top
        // left of the page. Only the first page is read.
        const String html = RunTool("pdftotext", {"-f", "1", "-l", "1", "-bbox", pdf, "-"});
        const QRegularExpression pageRe("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"");
        const QRegularExpressionMatch pm = pageRe.match(html);
        ASSERT_TRUE(pm.hasMatch()) << html.toStdString();
        // Millimetres per point, 72 points to the inch.
        const double mm = 25.4 / 72;
        // The margins take 10 mm off each direction. The added 0.01 absorbs rounding in the page
        // size: a page 595 points wide is 209.9 mm, which gives 3.998 columns, and plain
        // truncation would make that 3 instead of 4.
        const int cols = int((pm.captured(1).toDouble() * mm - 10) / 50 + 0.01),
                  rowsPerPage = int((pm.captured(2).toDouble() * mm - 10) / 30 + 0.01);
        ASSERT_GE(cols, 2);
        // All 15 labels have to fit on page one, as the words and barcodes of that page alone are
        // examined.
        ASSERT_GE(cols * rowsPerPage, 15);
        // the words of each label, in reading order
        std::map<int, QStringList> inCell;
        const QRegularExpression wordRe("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                        "yMax=\"([0-9.]+)\">([^<]*)</word>");
        // Slack in millimetres for rounding of coordinates in the PDF.
        const double tol = 0.3;
        for (auto it = wordRe.globalMatch(html); it.hasNext();)
        {
            const QRegularExpressionMatch w = it.next();
            const double x0 = w.captured(1).toDouble() * mm, y0 = w.captured(2).toDouble() * mm,
                         x1 = w.captured(3).toDouble() * mm, y1 = w.captured(4).toDouble() * mm;
            const String text = w.captured(5);
            // A word belongs to the label that holds its top left corner. The slack is added
            // first, so a word starting at 54.9 mm counts for column 1, whose label begins at 55
            // mm, and not for the end of column 0.
            const int col = int((x0 + tol - 5) / 50), row = int((y0 + tol - 5) / 30);
            // The right edge of column 0 is at 55 mm, of column 1 at 105 mm; a word running past
            // its own edge fails even if the next label is empty there.
            EXPECT_LE(x1, 5 + (col + 1) * 50.0 + tol) << text.toStdString() << " leaves its label on the right";
            EXPECT_LE(y1, 5 + (row + 1) * 30.0 + tol) << text.toStdString() << " leaves its label at the bottom";
            EXPECT_LT(col, cols) << text.toStdString();
            // Labels fill the page row by row, so this key is also the index of the list row
            // behind the label.
            inCell[row * cols + col] << text;
        }
        // Fewer entries would mean a label with no words, more would mean words outside the 15
        // labels.
        ASSERT_EQ(int(inCell.size()), 15) << html.toStdString();
        for (const auto &[cell, words] : inCell)
        {
            // Row i was given price, name and code number i % 3, so the cell number finds them
            // again.
            const int k = cell % 3;
            // the price whole, the name from its start: all of it where it fits
            EXPECT_TRUE(words.contains(prices[k])) << cell << ": " << words.join(' ').toStdString();
            // Whatever is left after the price is the name. Spaces are dropped on both sides of
            // the comparison, because the tool returns separate words and line breaks don't
            // matter.
            QStringList nameWords = words;
            nameWords.removeAll(prices[k]);
            // the PDF's ligatures (fi) read back as one character
            const String shown = nameWords.join("").normalized(QString::NormalizationForm_KC),
                         whole = String(names[k]).remove(' ');
            // A name may be cut at its end, but what is printed must be an unbroken start of it
            // and not empty.
            EXPECT_TRUE(whole.startsWith(shown) && !shown.isEmpty()) << cell << ": " << shown.toStdString();
            // The 10-character name fits in both cases and the 33-character one only when broken
            // over two lines. The 92-character name is held to the prefix rule alone.
            if (k == 0 || (k == 1 && c.wrap))
            {
                EXPECT_EQ(shown, whole) << cell;
            }
        }
        RunTool("pdftoppm", {"-r", "300", "-f", "1", "-l", "1", "-png", pdf, dir.filePath("lung")});
        // The page number in the file name is padded according to the number of pages, so the
        // image is looked up by pattern.
        QStringList pngs = QDir(dir.path()).entryList({"lung*.png"});
        ASSERT_EQ(pngs.size(), 1);
        // each label's own barcode, decoded from that label's cell of the page
        const QImage page(dir.filePath(pngs[0]));
        // The image is already in memory. Deleting the file keeps the next case's lookup at
        // exactly one match.
        QFile::remove(dir.filePath(pngs[0]));
        // Pixels per millimetre at 300 dpi, about 11.8, so a label is cut out as 590 by 354
        // pixels.
        const double px = 300 / 25.4;
        for (int i = 0; i < 15; ++i)
        {
            const int col = i % cols, row = i / cols;
            const QRect cellPx(int((5 + col * 50) * px), int((5 + row * 30) * px), int(50 * px), int(30 * px));
            const String cellPng = dir.filePath("celula.png");
            ASSERT_TRUE(page.copy(cellPx).save(cellPng));
            const String decoded = RunTool("zbarimg", {"-q", cellPng});
            // The whole output is compared, so a second barcode reaching into the cell fails as
            // well as a missing one. For the third code, 594000000001, the digit appended is 1.
            EXPECT_EQ(decoded.trimmed(), "EAN-13:" + codes[i % 3] + GetCheckDigit(codes[i % 3], bctEAN13, true))
                << "label " << i;
        }
    }
}

TEST_F(Etichete, LabelRecordsOfTheListRows)
{
    Template();
    Sql("INSERT INTO qlvadmin.lists (listid, listver, name) VALUES (12, 3, 'Lista 12') ON CONFLICT DO NOTHING");
    // The rows probe which NrCrt values make a label and how copies are read: 2.6 becomes 3, while
    // 0 and -4 both become 1. The 5 copies on the first and fourth rows must not appear at all.
    auto l = Lista({{0, "0", "total", "1", 5},
                    {1, " 12,50 ", "Paine", "590123412345", 2.6},
                    {999998, "1", "B", "12345", 0},
                    {999999, "9", "subsol", "1", 5},
                    {3, "2", "C", "1234567890123", -4}});
    // Names and values are parallel lists: the value of a parameter stands at the same index as
    // its name.
    l->ParmNames = std::make_unique<TStringList>();
    l->ParmValues = std::make_unique<TStringList>();
    l->ParmNames->Add("Gestiune");
    l->ParmValues->Add("Magazin 1");
    TEEtichete f(Application, l.get());
    // rows 1 and 999998 give labels, 0 and 999999 none; copies rounded, below 1 gives 1
    const std::vector<std::vector<String>> want{{"2", "3"}, {"3", "1"}, {"5", "1"}};
    EXPECT_EQ(Records(f), want);
    // element values of the first label: joined trimmed columns, the EAN-13 with its check digit only at 12
    f.LabelTBL1->CancelRange();
    // The range is lifted, so the element records of all labels follow one another, three per
    // label. First is the text of the first label, and each Next goes on to its following element.
    f.LabelTBL1->First();
    EXPECT_EQ(f.LabelTBL1->FieldByName("TEXT")->AsString(), "12,50Paine");
    f.LabelTBL1->Next();
    EXPECT_EQ(f.LabelTBL1->FieldByName("TEXT")->AsString(), "5901234123457");
    // element numbers are renumbered 1, 2, 3 whatever the stored positions
    f.LabelTBL1->Next();
    // This element is stored at position 5 in the template.
    EXPECT_EQ(f.LabelTBL1->FieldByName("INDEXLOCAL")->AsInteger(), 3);
    // The last record is the copy number of the last label, so one step back is its barcode. Its
    // code already has 13 digits and is kept as it is.
    f.LabelTBL1->Last();
    f.LabelTBL1->Prior();
    EXPECT_EQ(f.LabelTBL1->FieldByName("TEXT")->AsString(), "1234567890123");
    // parameter references
    struct Case { const char *ref; const char *value; };
    // Parameter names are matched without regard to case. An unknown name comes back unchanged,
    // and so does the copy number, which has no value until the report lays out the copies.
    for (const Case &c : {Case{"<&_gestiune>", "Magazin 1"}, Case{"<&_Lipsa>", "<&_Lipsa>"},
                          Case{"<&_NrExemplar>", "<&_NrExemplar>"}})
        EXPECT_EQ(f.DecodeParametruLista(c.ref), c.value) << c.ref;
    // a template entered by hand prints every label once on the unattended path
    EXPECT_EQ(f.ConcatTextFromFieldNames("<&_Gestiune>|DEN|NOPE|", l->FDataSet), "Magazin 1C");
}

TEST_F(Etichete, HandEnteredCopiesGiveOneCopyUnattended)
{
    // With 1 in place of a column name, neither the 7 in the row's EX column nor the 4 remembered
    // from an earlier session may count here.
    Template("1");
    WriteDefaultValue("ADMIN", "ExemplareEtichete_12_3", "4", "Defaults.Ini");
    auto l = Lista({{1, "1", "A", "1", 7}});
    TEEtichete f(Application, l.get());
    EXPECT_EQ(Records(f), (std::vector<std::vector<String>>{{"1", "1"}}));
    // muted, even unsaved changes ask nothing; the label prints once
    f.Mute = true;
    f.DoOnShowForm();
    EXPECT_EQ(f.Modificari(), 0);
    // Pretends there are unsaved changes. The harness expects no dialog, so a question about
    // saving them would fail the test.
    f.SetModificari(2);
    platform::testing::Harness h;
    f.BPrintAll->PerformClick();
    EXPECT_EQ(RunTool("pdftotext", {TEEtichete::OutputFileOverride, "-"}).count("1A"), 1);
    // The stored template still has its three elements after the print.
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM qlvadmin.etichete1 WHERE listid = 12 AND listver = 3"), "3");
}

TEST_F(Etichete, ReportRecordsColumnsAndMarkUp)
{
    Template();
    // The first price carries mark-up and the second none, so both ways of showing text occur in
    // one report.
    auto l = Lista({{1, "<B>12</>", "Paine", "590123412345", 2}, {2, "3", "Lapte", "1", 2}});
    TEEtichete f(Application, l.get());
    f.DoOnShowForm();
    // Three blank labels go before the real ones, to skip places already used on a sheet.
    f.EBlankuri->SetText("3");
    std::vector<String> order;
    int columns = 0;
    std::vector<bool> rich;
    // Takes the place of the preview window. It walks the report's records as a print would,
    // calling the band's handlers around each one, and notes the index, the copy text and whether
    // the formatted control was chosen for the first element.
    TLBlRpt::OnShowPreview = [&](TLBlRpt &r) {
        columns = r.Columns;
        for (r.DataSet->First(); !r.DataSet->Eof(); r.DataSet->Next())
        {
            order.push_back(r.DataSet->FieldByName("_Index")->AsString() + ":" +
                            r.DataSet->FieldByName("CAMP_3")->AsString());
            // The choice between plain and formatted text is made here for the current record, so
            // it has to run before Enabled is read.
            r.QRBand1BeforePrint();
            rich.push_back(r.GetRichText(1)->Enabled);
            r.QRBand1AfterPrint();
        }
    };
    f.BViewAll->PerformClick();
    // Blanks have neither index nor copy text and leave only the colon. Each label's copies follow
    // one another before the next label starts.
    const std::vector<String> want{":", ":", ":", "1:1/2", "1:2/2", "2:1/2", "2:2/2"};
    EXPECT_EQ(order, want);
    EXPECT_EQ(rich, (std::vector<bool>{false, false, false, true, true, false, false}));
    // 210 mm less two margins of 5 leaves 200, and 200 / 50 is 4.
    EXPECT_EQ(columns, 4); // A4, 5 mm margins, 50 mm labels
    EXPECT_TRUE(f.IsListat);
    // a 250 mm label still prints in one column; the current label only: its copies after the blanks
    f.Elatime->SetText("250");
    f.SetLatime(250);
    order.clear();
    f.BViewCur->PerformClick();
    // 200 / 250 would give no column at all; the count doesn't go below 1.
    EXPECT_EQ(columns, 1);
    EXPECT_EQ(order, (std::vector<String>{":", ":", ":", "1:1/2", "1:2/2"}));
}

TEST_F(Etichete, TemplateSavedAtZoomLoadsBackAtOneHundred)
{
    Template();
    auto l = Lista({{1, "1", "A", "590123412345", 1}});
    TEEtichete f(Application, l.get());
    f.DoOnShowForm();
    ASSERT_EQ(f.Eticheta->ComponentCount(), 3);
    auto *text = dynamic_cast<TElementEticheta *>(f.Eticheta->Components(0));
    // Of this element's stored values, the 1 expected in unghi below comes from this flag; the
    // template put 0 there.
    text->CalculCheckDigit = true;
    text->SetBounds(10, 20, 180, 20);
    // An emptied margin has to stay apart from 0: it is stored as NULL and loads back as an empty
    // edit.
    f.ELM->SetText("");
    // Zooming moves the controls on screen, from 10 to 20 pixels here, but the save must write
    // positions as they are at 100%.
    f.SetScara(2.0);
    EXPECT_EQ(text->Left(), 20);
    auto *hidden = dynamic_cast<TElementEticheta *>(f.Eticheta->Components(2));
    // A hidden element is left out of the save, so the stored template drops from three elements
    // to two.
    hidden->SetVisible(false);
    ASSERT_TRUE(f.SalveazaCaSablon());
    EXPECT_EQ(Scalar(conn, "SELECT stanga || ',' || sus || ',' || unghi FROM qlvadmin.etichete1 WHERE listid = 12 "
                           "AND listver = 3 AND indexlocal = 1"), "10,20,1");
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM qlvadmin.etichete1 WHERE listid = 12 AND listver = 3"), "2");
    EXPECT_EQ(Scalar(conn, "SELECT coalesce(stanga::text, 'gol') FROM qlvadmin.etichete WHERE listid = 12"), "gol");
    f.IncarcaSablon();
    EXPECT_EQ(f.ELM->Text(), "");
}

TEST_F(Etichete, FailedWorkingTablesStopTheSaveBeforeThePost)
{
    Template();
    auto l = Lista({{1, "1", "A", "590123412345", 1}});
    TEEtichete f(Application, l.get());
    f.DoOnShowForm();
    // Makes writing a barcode element to the working table fail. NOT VALID skips the rows already
    // there but still checks new ones. The table is temporary and belongs to the session, so the
    // statement must run on the same connection as the form.
    Sql("ALTER TABLE pg_temp.tmp_etichete1 ADD CONSTRAINT fara_coduri CHECK (tipelement <> 4) NOT VALID");
    platform::testing::Harness h;
    String shown;
    // The error box is modal and would block the save, so its answer is queued before the call.
    h.ExpectModal([&](TCustomForm &m) {
        shown = m.Caption();
        m.SetModalResult(mrOk);
    });
    EXPECT_FALSE(f.SalveazaCaSablon());
    EXPECT_EQ(shown, "Eroare");
    // the stored template keeps its three elements
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM qlvadmin.etichete1 WHERE listid = 12 AND listver = 3"), "3");
}

TEST_F(Etichete, AnotherVersionAndTheArchive)
{
    Template();
    Sql("INSERT INTO qlvadmin.lists (listid, listver, name) VALUES (12, 4, 'Lista 12 v4') ON CONFLICT DO NOTHING");
    auto l = Lista({{1, "1", "A", "1", 1}});
    // The version is changed before the form is built, so the form opens on version 4, which has
    // no template yet.
    l->FVer = 4;
    TEEtichete f(Application, l.get());
    platform::testing::Harness h;
    h.ExpectModal([](TCustomForm &m) { m.SetModalResult(mrOk); }); // version 7 has no template
    f.IncarcaDinAltaVersiune(7);
    // A failed load must not leave a page row behind for the version being edited.
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM qlvadmin.etichete WHERE listid = 12 AND listver = 4"), "0");
    f.IncarcaDinAltaVersiune(3); // replaced at once, before any save
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM qlvadmin.etichete1 WHERE listid = 12 AND listver = 4"), "3");
    // One list row and three copied elements make three element records, so the label records were
    // rebuilt too.
    EXPECT_EQ(f.LabelTBL1->RecordCount(), 3);

    // an archive of list 12 version 3 that also names a file outside its folder
    QDir(dir.path()).mkpath("a/b");
    auto l3 = Lista({{1, "1", "A", "1", 1}});
    TEEtichete f3(Application, l3.get());
    // The archive's content is taken from the template tables of a form opened on version 3, so it
    // has the same structure as the program's own tables.
    TMemTable page(nullptr), elems(nullptr);
    page.CopyDataSet(*f3.LSablon);
    elems.CopyDataSet(*f3.LSablon1);
    page.SaveToFile(dir.filePath("p.fds"));
    elems.SaveToFile(dir.filePath("e.fds"));
    const String zipName = dir.filePath("a/b/Eticheta_12_3.zip");
    {
        platform::ZipWriter z(zipName);
        z.AddFile("Eticheta.fds", dir.filePath("p.fds"));
        z.AddFile("Eticheta1.fds", dir.filePath("e.fds"));
        z.AddData("../evil.txt", "x");
        z.Close();
    }
    QlvOpenDlgX = nullptr;
    // Answers the open dialog with the archive's name; returning true means the user confirmed it.
    h.ExpectCommonDialog([&](TCommonDialog &d) {
        if (auto *o = dynamic_cast<TOpenDialog *>(&d))
            o->SetFileName(zipName);
        return true;
    });
    f.IncarcaArhiva(nullptr);
    EXPECT_FALSE(QFile::exists(dir.filePath("a/evil.txt")));
    // Unlike the load from another version, an archive only changes the designer and counts as one
    // unsaved change.
    EXPECT_EQ(f.Modificari(), 1);
    EXPECT_EQ(f.Eticheta->ComponentCount(), 3);

    // the same archive into list 13 is refused
    auto l13 = Lista({{1, "1", "A", "1", 1}});
    l13->FID = 13;
    TEEtichete f13(Application, l13.get());
    String msg;
    h.ExpectCommonDialog([&](TCommonDialog &d) {
        if (auto *o = dynamic_cast<TOpenDialog *>(&d))
            o->SetFileName(zipName);
        return true;
    });
    h.ExpectModal([&](TCustomForm &m) { m.SetModalResult(mrOk); });
    f13.IncarcaArhiva(nullptr);
    // List 13 has no template of its own, so a refused archive leaves the label empty.
    EXPECT_EQ(f13.Eticheta->ComponentCount(), 0);
}

// The preview saved as text: the plain text controls' fields, UTF-8 without a mark, a longer old file cut.
TEST(LabelReport, SavedAsTextCsvOrHtml)
{
    QTemporaryDir tmp;
    // Declared before the report, which keeps a pointer to it, so the table outlives the report.
    TMemTable t(nullptr);
    t.FieldDefs().Add("A", ftString, 20);
    t.FieldDefs().Add("B", ftString, 20);
    t.CreateDataSet();
    // The values hold a comma, a quote, a two-byte letter and angle brackets, so each format has
    // something to escape.
    t.AppendRecord({Variant("x,y"), Variant(String::fromUtf8("\xC8\x99\"q"))});
    t.AppendRecord({Variant("<b>"), Variant("2")});
    TLBlRpt r(nullptr);
    r.DataSet = &t;
    r.AddControl(TLblControl::kText, 1)->DataField = "A";
    r.AddControl(TLblControl::kRichText, 2)->DataField = "A"; // formatted text is left out
    r.AddControl(TLblControl::kText, 3)->DataField = "B";
    r.AddControl(TLblControl::kText, 4)->DataField = "NONE";  // no such field: an empty cell
    struct Case { TLBlRpt::TSaveType type; const char *file; const char *bytes; };
    // Cells are in the order the controls were added, and the missing field still takes up a cell.
    // CSV quotes only values that need it and doubles inner quotes, plain text uses tabs without
    // quoting, and HTML replaces quotes and brackets with entities. CSV and text end lines with CR
    // LF, HTML with LF alone.
    const Case cases[] = {
        {TLBlRpt::stCSV, "e.csv", "\"x,y\",\"\xC8\x99\"\"q\",\r\n<b>,2,\r\n"},
        {TLBlRpt::stText, "e.txt", "x,y\t\xC8\x99\"q\t\r\n<b>\t2\t\r\n"},
        {TLBlRpt::stHTML, "e.html",
         "<html><body><table border=\"1\">\n<tr><td>x,y</td><td>\xC8\x99&quot;q</td><td></td></tr>\n"
         "<tr><td>&lt;b&gt;</td><td>2</td><td></td></tr>\n</table></body></html>\n"},
    };
    for (const Case &c : cases)
    {
        const String name = tmp.filePath(c.file);
        QFile old(name);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // 4096 bytes are more than any of the outputs, so leftovers of the old file would show at
        // the end of the comparison.
        old.write(QByteArray(4096, 'z'));
        old.close();
        r.SaveAs(c.type, name);
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray(c.bytes)) << c.file;
    }
    const String bad = tmp.filePath("no/such/e.csv");
    try
    {
        r.SaveAs(TLBlRpt::stCSV, bad);
        // Reached only if the save into a missing folder didn't throw.
        ADD_FAILURE() << "no error";
    }
    catch (const Exception &e)
    {
        EXPECT_EQ(e.Message(), "Nu pot scrie fisierul " + bad);
    }
}

TEST(GrComp, MarkUpDetectionAndRuns)
{
    struct Case { const char *text; bool formatted; };
    // A closing tag alone is not formatting. The letters work in either case and several may share
    // one tag.
    for (const Case &c : {Case{"<b>x", true}, Case{"</>", false}, Case{"a<BIU>b", true}, Case{"plain", false}})
        EXPECT_EQ(TGrComp::IsTextFormatat(c.text), c.formatted) << c.text;

    TFont font;
    font.SetName("Tahoma");
    font.SetSize(10);
    // One style set per character of the plain text, with a line break counted as a character.
    struct Run { const char *text; const char *plain; std::vector<TFontStyles> styles; };
    // A tag replaces the style before it, so b is italic and not bold italic. A closing tag
    // vanishes from the text without ending the run: c stays italic, and in the second run xy is
    // underlined although the closing tag comes first.
    const std::vector<Run> runs{
        {"<B>a<I>b</>c</>", "abc", {{fsBold}, {fsItalic}, {fsItalic}}},
        {"<U></>xy", "xy", {{fsUnderline}, {fsUnderline}}},
        {"</>x<b>y", "xy", {{}, {fsBold}}},
        {"a\r\n<i>b", "a\nb", {{}, {}, {fsItalic}}},
    };
    for (const Run &r : runs)
    {
        SCOPED_TRACE(r.text);
        TCustomRichEdit *re = nullptr;
        TGrComp::FormateazaText(r.text, 200, 50, &font, nullptr, re);
        // The function creates the control and passes it out through the last argument; from here
        // the test owns it.
        std::unique_ptr<TCustomRichEdit> own(re);
        // The tags are gone, and CR LF counts as one character: the last run has length 3.
        EXPECT_EQ(re->GetTextLen(), int(String(r.plain).size()));
        for (size_t i = 0; i < r.styles.size(); ++i)
        {
            re->SetSelStart(int(i));
            re->SetSelLength(1);
            if (String(r.plain)[int(i)] == '\n')
                continue;
            EXPECT_EQ(re->SelAttributes()->Style(), r.styles[i]) << i;
        }
    }
}

TEST(GrComp, ResizeZonesAndDrag)
{
    TForm form(nullptr);
    form.SetClientSize(400, 300);
    TPanel surface(&form);
    surface.SetParent(&form);
    surface.SetBounds(0, 0, 400, 300);
    // Owned by the surface, so it is not deleted here.
    auto *e = new TGrComp(&surface);
    e->SetParent(&surface);
    e->SetBounds(50, 50, 100, 40);
    e->AllowResize = true;
    form.Show();
    // The hit test works in screen coordinates, so the control's origin is taken once the form is
    // shown.
    const TPoint o = e->ClientToScreen(TPoint(0, 0));
    struct Zone { int x, y, code; };
    // The control is 100 by 40. A point 5 pixels in still belongs to the edge: x 5 is left, x 95
    // is right, y 35 is bottom. Where two edges meet, the corner wins.
    for (const Zone &z : {Zone{0, 0, HTTOPLEFT}, Zone{99, 0, HTTOPRIGHT}, Zone{0, 39, HTBOTTOMLEFT},
                          Zone{95, 35, HTBOTTOMRIGHT}, Zone{50, 35, HTBOTTOM}, Zone{95, 20, HTRIGHT},
                          Zone{50, 5, HTTOP}, Zone{5, 20, HTLEFT}})
    {
        // The message packs x in the low word and y in the high one. Each is cut to 16 bits first,
        // so a negative coordinate can't spill into the other half.
        const LPARAM lp = LPARAM((uint16_t(o.X + z.x)) | (uint32_t(uint16_t(o.Y + z.y)) << 16));
        EXPECT_EQ(e->Perform(WM_NCHITTEST, 0, lp), z.code) << z.x << "," << z.y;
    }
    // a drag counts one change however far it goes; a press without move counts none
    e->AllowResize = false;
    platform::testing::Harness h;
    // The parent's Tag is the count of changes that a drag reports to.
    surface.SetTag(0);
    h.MouseDown(e, mbLeft, 10, 10);
    h.MouseUp(e, mbLeft, 10, 10);
    EXPECT_EQ(surface.Tag(), 0);
    h.MouseDown(e, mbLeft, 10, 10);
    h.MouseMove(e, 20, 15, {ssLeft});
    h.MouseMove(e, 30, 25, {ssLeft});
    h.MouseUp(e, mbLeft, 30, 25);
    EXPECT_EQ(surface.Tag(), 1);
    EXPECT_GT(e->Left(), 50);
}

TEST_F(Etichete, DesignerSurfaceRulersAndCommands)
{
    Template();
    auto l = Lista({{1, "1", "A", "5901234123", 1}, {2, "1", "B", "x", 1}});
    TEEtichete f(Application, l.get());
    f.DoOnShowForm();
    f.SetLatime(50);
    f.SetInaLtime(30);
    // At 96 dpi 50 mm is 188.98 pixels and 30 mm is 113.39, rounded to the nearest.
    EXPECT_EQ(f.Eticheta->Width(), 189);
    EXPECT_EQ(f.Eticheta->Height(), 113);
    f.SetScara(2.0);
    EXPECT_EQ(f.Eticheta->Width(), 378);
    // Computed again from the millimetres, 226.77 rounded to 227; doubling the earlier 113 would
    // give 226.
    EXPECT_EQ(f.Eticheta->Height(), 227);
    f.SetScara(1.0);
    // 300 pixels are 79.4 mm at 100% and 19.8 mm at 400%, rounded to 79 and 20.
    EXPECT_EQ(f.RulerMillimetres(300), 79);
    f.SetScara(4.0);
    EXPECT_EQ(f.RulerMillimetres(300), 20);
    f.SetScara(1.0);

    // three columns in one run make one text element; its source names them all
    std::deque<std::vector<int>> answers{{0}, {0, 1, 2}};
    TEEtichete::OnChoose = [&](TEEtichete &, const TLabelChoice &, std::vector<int> &chosen) {
        chosen = answers.front();
        answers.pop_front();
        return true;
    };
    const int before = f.Eticheta->ComponentCount();
    f.STextClick(nullptr);
    EXPECT_EQ(f.Eticheta->ComponentCount(), before + 1);
    ASSERT_NE(f.ElementCurent(), nullptr);
    EXPECT_EQ(f.ElementCurent()->FieldName, "PRET|DEN|COD|");
    // the check digit box on a 12-character text adds one digit, unticked on 13 takes it away
    f.ElementCurent()->SetText("590123412345");
    f.CCheckDigit->SetChecked(true);
    f.CCheckDigitClick(nullptr);
    EXPECT_EQ(f.ElementCurent()->Text(), "5901234123457");
    f.CCheckDigit->SetChecked(false);
    f.CCheckDigitClick(nullptr);
    EXPECT_EQ(f.ElementCurent()->Text(), "590123412345");

    // search in lower case finds the label holding the text in capitals; past the last: the end message
    f.ECautatext->SetText("b");
    f.BSearch->PerformClick();
    EXPECT_EQ(f.LabelTBL->RecNo(), 2);
    platform::testing::Harness h;
    h.ExpectModal([](TCustomForm &m) { m.SetModalResult(mrOk); });
    f.BSearchNext->PerformClick();
    // Nothing pending means the end message did appear.
    EXPECT_EQ(h.PendingExpectations(), 0);

    // typing a letter into a margin edit does nothing
    char16_t key = u'a';
    TEEtichete::NumericKeyPress(nullptr, key);
    EXPECT_EQ(key, 0);
}

TEST_F(Etichete, BarcodePictureSizes)
{
    auto l = Lista({});
    TEEtichete f(Application, l.get());
    auto qr = f.BarcodePicture("https://exemplu.ro/1", BarTypQR, 2, 50);
    // A QR code comes out square at 55 pixels although a height of 50 was asked for.
    EXPECT_EQ(qr->Width(), 55);
    EXPECT_EQ(qr->Height(), 55);
    // The bare bitmap of the same code is the measure: the picture adds 25 pixels in each
    // direction, whatever width the bars need.
    auto code = platform::BarcodeBitmap(platform::BarcodeType::Code39, "ABC123", 2, 50);
    auto pic = f.BarcodePicture("ABC123", BarTypCode39, 2, 50);
    EXPECT_EQ(pic->Width(), code->Width() + 25);
    EXPECT_EQ(pic->Height(), code->Height() + 25);
    // a template without page row gives a 50 x 50 mm label; a list without rows no label records
    EXPECT_EQ(f.Latime(), 50);
    EXPECT_EQ(f.Inaltime(), 50);
    EXPECT_EQ(f.LabelTBL->RecordCount(), 0);
}

TEST_F(Etichete, DesignerElementCommands)
{
    Template();
    auto l = Lista({{1, "1", "Paine", "590123412345", 1}});
    TEEtichete f(Application, l.get());
    f.DoOnShowForm();
    f.PC->SetActivePage(f.TabElement);
    platform::testing::Harness h;
    std::deque<std::vector<int>> answers;
    TEEtichete::OnChoose = [&](TEEtichete &, const TLabelChoice &, std::vector<int> &chosen) {
        chosen = answers.front();
        answers.pop_front();
        return true;
    };
    // a barcode bound to a text column that is not a number shows 0; as an EAN-13 of the 12-digit column, 13 digits
    answers = {{0}, {1}};
    f.SCodBarClick(nullptr);
    TElementEticheta *code = f.ElementCurent();
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->TipElement(), teBarCode);
    EXPECT_EQ(code->Text(), "0");
    // the same column again through "+": reported, the list unchanged
    f.AfiseazaEditorElementCurent();
    answers = {{1}};
    h.ExpectModal([](TCustomForm &m) { m.SetModalResult(mrOk); });
    // The editor's list is filled by hand with the column that the next answer picks again.
    f.LCampCodBare->Items()->Clear();
    f.LCampCodBare->Items()->Add("DEN");
    f.bAddArt->PerformClick();
    EXPECT_EQ(f.LCampCodBare->Items()->Count(), 1);
    // The type must be set before the text is made, since it decides whether a check digit is
    // added.
    code->FBarTyp = BarTypEAN13;
    f.LCampCodBare->Items()->Clear();
    f.LCampCodBare->Items()->Add("COD");
    f.MakeBarCodeFromListaCampuri(f.LCampCodBare->Items());
    EXPECT_EQ(code->Text(), "5901234123457");
    // removing the last column is refused
    f.LCampCodBare->SetItemIndex(0);
    h.ExpectModal([](TCustomForm &m) { m.SetModalResult(mrOk); });
    f.BDelArt->PerformClick();
    EXPECT_EQ(f.LCampCodBare->Items()->Count(), 1);

    // 12 typed into the X edit of a text element at zoom 200%: the pixels of 12 mm at that zoom
    answers = {{1}};
    f.STextClick(nullptr);
    TElementEticheta *text = f.ElementCurent();
    ASSERT_EQ(text->TipElement(), teText);
    f.SetScara(2.0);
    f.ETxt_X->SetText("12");
    f.ETxtExit(f.ETxt_X);
    // 12 x 96 x 2 / 25.4 is 90.7, cut to 90 rather than rounded.
    EXPECT_EQ(text->Left(), int(12 * 96 * 2.0 / 25.4));

    // deleting the elements one by one: the last leaves no current element and no editor
    while (f.ElementCurent())
        f.StergeElementCurent();
    EXPECT_EQ(f.Eticheta->ComponentCount(), 0);
    EXPECT_FALSE(f.Ptext->Visible() || f.PCodBare->Visible() || f.PImagine->Visible());
    // with nothing on the label the save command has nothing to save
    h.ExpectModal([](TCustomForm &m) { m.SetModalResult(mrOk); });
    f.btSave->PerformClick();
    // Nothing was written: the template stored at the start is still whole.
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM qlvadmin.etichete1 WHERE listid = 12 AND listver = 3"), "3");
}

TEST_F(Etichete, MovingOnWithChangesAsksFirstAndNoKeepsTheQuestion)
{
    Template();
    auto l = Lista({{1, "1", "A", "1", 1}, {2, "2", "B", "2", 1}, {3, "3", "C", "3", 1}});
    TEEtichete f(Application, l.get());
    f.DoOnShowForm();
    // each label shows its own values, and the counter is 0 afterwards
    EXPECT_EQ(f.Modificari(), 0);
    EXPECT_EQ(dynamic_cast<TElementEticheta *>(f.Eticheta->Components(0))->Text(), "1A");
    f.SetModificari(1);
    platform::testing::Harness h;
    int asked = 0;
    // The answer No gives up the change but still moves to the next label.
    h.ExpectModal([&](TCustomForm &m) { ++asked; m.SetModalResult(mrNo); });
    f.NextButton->PerformClick();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(f.LabelTBL->RecNo(), 2);
    EXPECT_EQ(dynamic_cast<TElementEticheta *>(f.Eticheta->Components(0))->Text(), "2B");
    EXPECT_EQ(f.Modificari(), 0); // the new label was rebuilt
    EXPECT_EQ(f.PPageNr->Caption(), "2 / 3");
}

TEST(GrCompText, SizesAndDoubleClick)
{
    TForm form(nullptr);
    form.SetClientSize(300, 200);
    TPanel surface(&form);
    surface.SetParent(&form);
    surface.SetBounds(0, 0, 200, 200);
    auto *e = new TGrComp(&surface);
    e->SetParent(&surface);
    e->SetBounds(150, 10, 40, 20);
    e->SetWordWrap(false);
    e->SetText("   ");
    // The text is blank, so the width set above is kept.
    EXPECT_EQ(e->Width(), 40); // blank: no resize
    e->SetText("un text mult mai lung decat locul ramas");
    // The width stops 10 pixels before the parent's right edge: the parent is 200 wide and the
    // element starts at 150, which leaves 40.
    EXPECT_EQ(e->Width(), 200 - 150 - 10);
    // the press completing a double click does not start a drag
    platform::testing::Harness h;
    form.Show();
    h.DblClick(e, 5, 5);
    EXPECT_FALSE(e->Down());
}

TEST_F(Etichete, DesignerPicture)
{
    Template();
    auto l = Lista({{1, " 12,50 ", "Paine", "590123412345", 2}});
    TEEtichete f(Application, l.get());
    f.Show();
    platform::testing::Harness h;
    // Lets the pending layout and paint messages run, so the picture is taken of a finished
    // window.
    h.ProcessMessages();
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/EEtichete.png", &why)) << why.toStdString();
    f.Hide();
}

TEST(GrCompText, ZoomTwoDrawsThePlainTextTwiceAsLarge)
{
    TForm form(nullptr);
    form.SetClientSize(400, 200);
    auto *e = new TGrComp(&form);
    e->SetParent(&form);
    e->SetBounds(0, 0, 300, 100);
    e->SetWordWrap(true);
    e->SetInvisibleFrame(true);
    e->Font()->SetName("Tahoma");
    e->Font()->SetSize(10);
    e->SetText("MMM");
    form.Show();
    platform::testing::Harness h;
    // Finds the rightmost dark pixel. Two pixels on every side are skipped so that a border isn't
    // taken for text, and 0 comes back when nothing is drawn.
    auto inkWidth = [&] {
        const QImage img = h.Grab(e);
        int right = 0;
        for (int y = 2; y < img.height() - 2; ++y)
            for (int x = 2; x < img.width() - 2; ++x)
                if (qGray(img.pixel(x, y)) < 128)
                    right = std::max(right, x);
        return right;
    };
    const int one = inkWidth();
    e->Scara = 2.0;
    // Scara is a plain field and setting it repaints nothing, so the redraw is asked for here.
    e->Invalidate();
    const int two = inkWidth();
    // Without this check a control that draws nothing would pass the next line with 0 against 0.
    EXPECT_GT(one, 5);
    // Glyph widths are rounded at each size, so a few pixels of difference are allowed.
    EXPECT_NEAR(two, 2 * one, 4);
}

TEST(GrCompText, MarkedUpTextIsRenderedIntoThePicture)
{
    TForm form(nullptr);
    form.SetClientSize(400, 200);
    auto *e = new TGrComp(&form);
    e->SetParent(&form);
    e->SetBounds(0, 0, 120, 60);
    e->SetWordWrap(true);
    e->SetText("<b>Pret</>\r\n<i>nou</>");
    form.Show();
    platform::testing::Harness h;
    // Painting is what fills the bitmap, so the control is grabbed before the bitmap is read.
    h.Grab(e);
    ASSERT_EQ(e->FBMP->Width(), 120);
    // two display lines drawn: ink on the first and on the second line
    auto ink = [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 60; ++x)
                if ((e->FBMP->Canvas()->Pixels(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    return true;
        return false;
    };
    EXPECT_TRUE(ink(0, 14));
    EXPECT_TRUE(ink(16, 32));
}

TEST_F(Etichete, DesignerChecksSayWhyAndChangeNothing)
{
    Template();
    auto l = Lista({{1, "1", "Paine", "590123412345", 1}});
    TEEtichete f(Application, l.get());
    f.DoOnShowForm();
    // the right to configure labels, taken away by a rights table without it
    TMemTable faraDrept(nullptr);
    faraDrept.FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
    faraDrept.FieldDefs().Add("ACCES", ftInteger);
    faraDrept.CreateDataSet();
    faraDrept.AppendRecord({String("LISTE_12"), 63});
    faraDrept.SetIndexFieldNames("CODEXTERNFUNCTIE");
    // The program's rights table is kept aside, as the cases swap the global pointer.
    TMemTable *drepturi = DrepturiAccess;
    std::deque<std::vector<int>> answers;
    TEEtichete::OnChoose = [&](TEEtichete &, const TLabelChoice &, std::vector<int> &chosen) {
        // An empty queue acts like a cancelled choice.
        if (answers.empty())
            return false;
        chosen = answers.front();
        answers.pop_front();
        return true;
    };
    TElementEticheta *text = dynamic_cast<TElementEticheta *>(f.Eticheta->Components(0));
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->FieldName, "PRET|DEN|");
    // Each case gives the rights, the queued choices, the command to run and the message it must
    // end in. All of them must leave the elements and the text's columns untouched.
    const struct
    {
        const char *name;
        bool denied;
        std::vector<std::vector<int>> choices;
        std::function<void()> command;
        const char *message;
    } cases[] = {
        {"a text without the right", true, {{0}, {1}}, [&] { f.STextClick(nullptr); }, "Nu ai acces la aceasta optiune"},
        {"a barcode without the right", true, {{0}, {1}}, [&] { f.SCodBarClick(nullptr); },
         "Nu ai acces la aceasta optiune"},
        {"an image without the right", true, {{0}}, [&] { f.RImageClick(nullptr); }, "Nu ai acces la aceasta optiune"},
        {"an image from a list without pictures", false, {{0}}, [&] { f.RImageClick(nullptr); },
         "Lista nu contine coloane de tip imagine"},
        {"a column the text already shows", false, {},
         [&] {
             // Adds a column to an element that already shows it, so it must be made current
             // first.
             f.SetElementCurent(text);
             f.CampuriAdaugate = 1;
             f.AdaugaColoana("DEN", false);
         },
         "Ai mai selectat aceasta coloana"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        DrepturiAccess = c.denied ? &faraDrept : drepturi;
        // Replaces the whole queue: a refused command may leave answers unused, and they must not
        // reach the next case.
        answers.assign(c.choices.begin(), c.choices.end());
        const int elements = f.Eticheta->ComponentCount();
        platform::testing::Harness h;
        String said;
        h.ExpectModal([&](TCustomForm &m) {
            // The reference cast throws if the dialog is not a message box, so another window
            // can't pass for one.
            said = dynamic_cast<TMessageForm &>(m).MsgLAbel->Caption();
            m.SetModalResult(mrOk);
        });
        c.command();
        // Restored right after the command, before the checks; the replacement table is local to
        // this test and must not stay behind in the global.
        DrepturiAccess = drepturi;
        EXPECT_EQ(said, c.message);
        EXPECT_EQ(f.Eticheta->ComponentCount(), elements) << "no element made";
        EXPECT_EQ(text->FieldName, "PRET|DEN|") << "the text's columns unchanged";
    }
    // the last column of a barcode stays
    answers = {{0}, {1}};
    f.SCodBarClick(nullptr);
    ASSERT_EQ(f.LCampCodBare->Items()->Count(), 1);
    f.LCampCodBare->SetItemIndex(0);
    platform::testing::Harness h;
    String said;
    h.ExpectModal([&](TCustomForm &m) {
        said = dynamic_cast<TMessageForm &>(m).MsgLAbel->Caption();
        m.SetModalResult(mrOk);
    });
    f.BDelArt->PerformClick();
    EXPECT_EQ(said, "Trebuie sa pastrezi cel putin o coloana din lista");
    EXPECT_EQ(f.LCampCodBare->Items()->Count(), 1);
}
