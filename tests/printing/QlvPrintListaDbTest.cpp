// The sandbox's demo list, run grouped by management unit through the list engine, printed on a PDF file
// printer and read back: every row the server computed is on the page, under its group, in order.
#include "tests/framework/data/DataFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/printing/PrintFixture.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBTables.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "session/ConstGlobals.h"

// Drives the list engine and the printing code against a real database session. The fixture opens
// a connection, publishes it through the program's globals, sets up a user with rights and
// declares a PDF file printer. One test builds a list by hand, lets the server fill it, prints it
// and searches the PDF's text for what the dataset held. The other switches debug mode and asks
// the server, over the same connection, what it was told. Because both work through process-wide
// globals, each one changed must be put back afterwards.
FORMS_TEST_ENVIRONMENT;

namespace
{
class PrintSandboxList : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        InitTextModules();
        if (!Ml)
            CreateMainTextModules(Application);
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        conn->VS.g_UserID = 1;
        conn->VS.g_sUser = "ADMIN";
        conn->VS.g_Subunitate = 1;
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        if (!Qlv_Params)
            Qlv_Params = new TStringList();
        TPrinter::ClearFilePrinters();
        // The path must be known before the printer is declared with it; the test later reads the
        // same file back.
        Pdf = Dir.filePath("demo.pdf");
        TPrinter::DeclareFilePrinter("PDF demo", Pdf, 300);
    }
    void TearDown() override
    {
        TPrinter::ClearFilePrinters();
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        // The global pointer is cleared before the base class takes its own state down, so it
        // can't be left pointing at this test's connection.
        Qlv32_MainSQLConnection = nullptr;
        DataFixture::TearDown();
    }
    // The grid owns the new column through FVisibleCols. The returned pointer stays good when the
    // vector grows, since only the unique_ptr moves and not the column.
    static TQlvListColumn *Col(TQlvLGrid *g, const char *name, bool total = false)
    {
        g->FVisibleCols.push_back(std::make_unique<TQlvListColumn>());
        g->FVisibleCols.back()->SetFieldName(name);
        g->FVisibleCols.back()->FTip = {ctStandard};
        g->FVisibleCols.back()->FHasTotal = total;
        return g->FVisibleCols.back().get();
    }
    QTemporaryDir Dir;
    String Pdf;
    TQlvSQLConnection *conn = nullptr;
};

TEST_F(PrintSandboxList, GroupedDemoListPrintsEveryComputedRowUnderItsGroup)
{
    auto l = std::make_unique<TQlvLista>(-87, nullptr, nullptr, false, false, conn);
    l->FSetId = 1;
    l->AddField("CODGEST", "Gestiune", ftBCD, 0, {ctStandard});
    l->AddField("DENGEST", "Den. gestiune", ftString, 30, {ctStandard});
    l->AddField("DENUMIRE", "Denumire", ftString, 30, {ctStandard});
    for (const char *n : {"TIP", "QTY", "PRICE", "VALOARE"})
        l->AddField(n, n, ftBCD, 0, {ctStandard});
    l->SetTMPTable("DEMOPRINT");
    l->CreateForm(false);
    // The grid is taken only after CreateForm, and the columns and groups are put on it before
    // Init runs the server's procedure.
    TQlvLGrid *g = l->FGrid;
    Col(g, "CODGEST");
    Col(g, "DENUMIRE")->SetWidth(160);
    Col(g, "QTY", true);
    Col(g, "VALOARE", true);
    // ROWHEIGHT goes in a separate vector and is marked hidden, so it is not among the columns
    // meant for the page.
    g->FVoodooCols.push_back(std::make_unique<TQlvListColumn>());
    TQlvListColumn *rh = g->FVoodooCols.back().get();
    rh->SetFieldName("ROWHEIGHT");
    rh->FTip = {ctHidden};
    g->FGroups.resize(1);
    g->FGroups[0].FFieldName = "CODGEST";
    g->FGroups[0].FHeader = "Gestiunea <&_CODGEST>";
    g->FGroups[0].FFooter = "Total gestiune <&_CODGEST>";
    g->FTotalGeneral.FFooter = "Total general";
    ASSERT_TRUE(l->Init(conn, "TMP_LST_DEMO", "PKG_LIST_DEMO.PROCESSLIST")) << l->ErrMessages.toStdString();
    l->PrinterName = "PDF demo";
    l->PaperSize = 9;

    // the rows as the server computed them
    std::vector<String> names;
    int groups = 0;
    for (l->FDataSet->First(); !l->FDataSet->Eof(); l->FDataSet->Next())
    {
        // NRCRT also tells the kind of row: above 0 and below FooterStart is a detail row, at or
        // below HeaderStart counts as a group header, and the rest are passed over.
        const int64_t c = l->FDataSet->FieldByName("NRCRT")->AsLargeInt();
        if (c > 0 && c < FooterStart)
            names.push_back(l->FDataSet->FieldByName("DENUMIRE")->AsString());
        groups += c <= HeaderStart ? 1 : 0;
    }
    ASSERT_EQ(names.size(), 5u);
    ASSERT_EQ(groups, 2);
    // The loop left the dataset at its end, so it is rewound before printing.
    l->FDataSet->First();

    // Declared after the list it points to, so it is destroyed first.
    TDocPrint d(conn, nullptr);
    d.SetLista(l.get());
    d.InitPrinting(true);
    ASSERT_TRUE(d.CanPrint()) << d.ErrorMessage.toStdString();
    ASSERT_EQ(d.Pages.size(), 1u);
    ASSERT_TRUE(d.PrintDocument(1, 1, 1, true, true)) << d.ErrorMessage.toStdString();
    const String text = PdfText(Pdf);
    int at = -1;
    for (const String &n : names)
    {
        const int i = text.indexOf(n);
        EXPECT_GT(i, at) << n.toStdString() << " in the server's order\n" << text.toStdString();
        // A missing name gives -1 and fails, but max keeps the last good position: after a hit at
        // 40 and a miss, the next name must still come after 40.
        at = std::max(at, i);
    }
    // One header for each of the two groups. The footer writes "gestiune" in lower case and
    // without the final a, so it does not add to this count.
    EXPECT_EQ(text.count("Gestiunea "), 2) << text.toStdString();
    EXPECT_EQ(text.count("Total gestiune "), 2);
    EXPECT_TRUE(text.contains("Total general"));
    EXPECT_TRUE(text.contains("153")) << "the grand total of VALOARE";
}
} // namespace

namespace
{
TEST_F(PrintSandboxList, DebugModeSwitchTellsTheSessionOnTheServer)
{
    MsgDlgUnattended = true;
    std::vector<String> said;
    // The listener holds a reference to the local vector, so it has to be removed before the test
    // returns.
    MsgHolderLineListener = [&](const String &l) { said.push_back(l); };
    Quelvar_DeskTopApp = true;
    DoDebugMode();
    EXPECT_TRUE(DebugMODE);
    EXPECT_EQ(Scalar(conn, "SELECT qlv_get_global('DEBUGMODE')"), "1");
    // Each call flips the mode, so the second one must bring both the local flag and the server's
    // value back.
    DoDebugMode();
    EXPECT_FALSE(DebugMODE);
    EXPECT_EQ(Scalar(conn, "SELECT qlv_get_global('DEBUGMODE')"), "0");
    Quelvar_DeskTopApp = false;
    DoDebugMode();
    EXPECT_FALSE(DebugMODE) << "outside the desktop program nothing changes";
    bool on = false, off = false;
    for (const String &s : said)
    {
        on = on || s.contains("Debug mode ON !");
        off = off || s.contains("Debug mode OFF !");
    }
    EXPECT_TRUE(on && off);
    MsgHolderLineListener = nullptr;
    MsgDlgUnattended = false;
}
} // namespace
