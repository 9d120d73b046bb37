// A list's run over the sandbox's demo list: the raw table from the declared fields, calculated columns, the
// server's grouped final table, colour rules and totals on the total rows, the dataset's row codes; safe and
// configuration mode, the declarations' size limit, working-table names, the final selection's column lists,
// dynamic columns, document lists and the worker's failing raw-data step.
#include "tests/framework/data/DataFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "lists/Lista.h"
#include "lists/ListaWnd.h"
#include "lists/ListeFP.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/utils/grafic.h"
#include "platform/vcl/ExtCtrls.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "session/ConstGlobals.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Threads.h"

#include <map>

FORMS_TEST_ENVIRONMENT;

namespace
{
// Gives each test a demo connection that also serves as the application's main one, with user 1
// signed in and the rights read. The lists take the user, the connection and the run mode from
// globals, so what SetUp sets here TearDown takes back.
class ListaRun : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        InitTextModules();
        // The main text modules are made once for the process and shared by the later tests.
        if (!Ml)
            CreateMainTextModules(Application);
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        // The user id goes into the working-table names, which is why the tests expect "_1_" in
        // them.
        conn->VS.g_UserID = 1;
        conn->VS.g_sUser = "ADMIN";
        conn->VS.g_Subunitate = 1;
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        // The parameter list also outlives the test, so a test that depends on its contents clears
        // it first.
        if (!Qlv_Params)
            Qlv_Params = new TStringList();
    }
    void TearDown() override
    {
        // The modes are global and a failed assertion leaves a test early, so they are switched
        // off here and not at the end of each test.
        SafeMODE = ConfigMODE = false;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        // The global is cleared before the base fixture tears down, so it is not left pointing at
        // this test's connection.
        Qlv32_MainSQLConnection = nullptr;
        DataFixture::TearDown();
    }
    String Val(const String &sql) { return Scalar(conn, sql); }
    // Tries up to 1000 times, with about 10 ms of waiting each, so roughly ten seconds at most.
    // CheckSynchronize also runs what the worker hands to the main thread; plain sleeping would
    // leave that work undone and the condition false.
    template <class F> bool WaitFor(F cond)
    {
        for (int i = 0; i < 1000 && !cond(); ++i)
            CheckSynchronize(10);
        return cond();
    }

    static TQlvListColumn *Col(std::vector<std::unique_ptr<TQlvListColumn>> &v, const char *name,
                               TQlvListColumnTypes kinds = {ctStandard})
    {
        v.push_back(std::make_unique<TQlvListColumn>());
        v.back()->SetFieldName(name);
        v.back()->FTip = kinds;
        return v.back().get();
    }
    // A calculated column takes two entries under the same name: the declared field marked ctCalc
    // and the expression in FCalculate.
    static void Calc(TQlvLista &l, const char *name, const char *expr)
    {
        l.AddField(name, name, ftBCD, 0, {ctStandard, ctCalc});
        l.FCalculate->AddObject(name, new TListaExpresie(expr));
    }

    // The demo list (negative id: no rights, catalogue or source choice) grouped by management unit, with
    // calculated columns: A = QTY*PRICE, B = [A]*2, C = the unit's sum of VALOARE, D = [C]/2 read from the
    // table, R = VALOARE/QTY recomputed on the total rows.
    std::unique_ptr<TQlvLista> DemoList(TQlvSQLConnection *c = nullptr)
    {
        auto l = std::make_unique<TQlvLista>(-87, nullptr, nullptr, false, false, c ? c : conn);
        l->FSetId = 1;
        l->AddField("CODGEST", "Gestiune", ftBCD, 0, {ctStandard});
        l->AddField("DENGEST", "Den. gestiune", ftString, 30, {ctStandard});
        l->AddField("DENUMIRE", "Denumire", ftString, 30, {ctStandard});
        for (const char *n : {"TIP", "QTY", "PRICE", "VALOARE"})
            l->AddField(n, n, ftBCD, 0, {ctStandard});
        Calc(*l, "A", "QTY*PRICE");
        Calc(*l, "B", "[A]*2");
        Calc(*l, "C", "SUM(VALOARE) GROUP BY CODGEST");
        Calc(*l, "D", "[C]/2");
        Calc(*l, "R", "VALOARE/QTY");
        // Counts across all tests of the process, so two lists alive at once, as in the safe mode
        // test, do not share a window name.
        static int n = 0;
        l->SetTMPTable("DEMO" + IntToStr(++n)); // outside the desktop the window is named after it
        // The grid exists only after this call, so the columns and groups are added below it.
        l->CreateForm(false);
        auto *g = l->FGrid;
        // Only QTY and VALOARE are summed on the total rows; the code and the name are not.
        for (const char *n : {"CODGEST", "DENUMIRE", "QTY", "VALOARE"})
            Col(g->FVisibleCols, n)->FHasTotal = std::string(n) == "QTY" || std::string(n) == "VALOARE";
        for (const char *n : {"A", "B", "C", "D", "R"})
            Col(g->FVisibleCols, n)->FCalculata = true;
        // R is the last column pushed at this point. Adding another visible column above this line
        // would mark that one instead.
        auto *r = g->FVisibleCols.back().get();
        r->FHasTotal = r->FTotalExpresie = true;
        // The two hidden columns carry the row's height and colour; the colour rules below give
        // their result in COLOR.
        Col(g->FVoodooCols, "ROWHEIGHT", {ctHidden});
        Col(g->FVoodooCols, "COLOR", {ctHidden});
        g->FGroups.resize(1);
        g->FGroups[0].FFieldName = "CODGEST";
        // Each rule is stored under the colour it gives, with its condition as the expression.
        l->FColorate->AddObject("255", new TListaExpresie("<OnlyLine>VALOARE >= 20"));
        l->FColorate->AddObject("777", new TListaExpresie("VALOARE > 100"));
        return l;
    }

    // Rows of the list's dataset by code and name: "code:DENUMIRE" -> field values asked.
    static std::vector<std::map<String, String>> Rows(TQlvLista &l, std::initializer_list<const char *> fields)
    {
        // The walk leaves the dataset at its end, so a caller that needs a current row has to
        // position it again. Values are kept as text, and an empty one stands for null.
        std::vector<std::map<String, String>> r;
        for (l.FDataSet->First(); !l.FDataSet->Eof(); l.FDataSet->Next())
        {
            std::map<String, String> m;
            for (const char *f : fields)
                m[f] = l.FDataSet->FieldByName(f)->AsString();
            r.push_back(m);
        }
        return r;
    }

    TQlvSQLConnection *conn = nullptr;
};

TWinControl *PBazaOf(TListaForm &f) { return dynamic_cast<TWinControl *>(f.PBaza.Control); }

// Accepts a decimal comma or point, so the checks do not depend on the separator in use. An empty
// value counts as 0.
double Num(const String &s) { return s.isEmpty() ? 0 : String(s).replace(QChar(','), QChar('.')).toDouble(); }

// ---- the whole run ----

TEST_F(ListaRun, GroupedDemoListRunsIntoClassifiedRowsWithCalculatedColumnsAndColours)
{
    auto l = DemoList();
    ASSERT_TRUE(l->Init(conn, "TMP_LST_DEMO", "PKG_LIST_DEMO.PROCESSLIST")) << l->ErrMessages.toStdString();
    EXPECT_TRUE(l->ErrMessages.isEmpty()) << l->ErrMessages.toStdString();
    // the base loses its suffix and the name stays within 25 characters
    EXPECT_TRUE(l->Internal_FTmpTable.startsWith("TMP_LST_1_")) << l->Internal_FTmpTable.toStdString();
    EXPECT_LE(l->Internal_FTmpTable.size(), 25);
    EXPECT_EQ(Val("SELECT count(*) FROM " + l->Internal_FTmpTable), "5");
    // The final selection reads the grouped table, which has the raw table's name with a W before
    // it.
    EXPECT_TRUE(l->FMasterCommandText.contains(" FROM W" + l->Internal_FTmpTable));

    std::map<String, int> kinds;
    std::map<String, std::map<String, String>> byName;
    std::vector<std::map<String, String>> footers;
    for (auto &r : Rows(*l, {"NRCRT", "DENUMIRE", "CODGEST", "QTY", "VALOARE", "A", "B", "C", "D", "R", "COLOR",
                             "NRG_1", "NRCRT_1", "GLOBALID"}))
    {
        const auto c = int64_t(Num(r["NRCRT"]));
        // The ranges are tested from the outside in: header codes lie at or below HeaderStart,
        // footer codes at or above FooterStart and data rows above 0. What remains is 0, the total
        // of a list without groups.
        const String kind = c <= HeaderStart ? "header" : c >= FooterStart ? "footer" : c > 0 ? "data" : "total";
        ++kinds[kind];
        if (kind == "data")
            byName[r["DENUMIRE"]] = r;
        if (kind == "footer")
            footers.push_back(r);
    }
    // Two units give two headers and two footers. The grand total is the third footer, so no row
    // is of the kind "total" here.
    EXPECT_EQ(kinds, (std::map<String, int>{{"header", 2}, {"data", 5}, {"footer", 3}}));
    // B = [A]*2 over A = QTY*PRICE; C per unit and D reads C from the table
    EXPECT_DOUBLE_EQ(Num(byName["Surub"]["A"]), 20);
    // B reads A by its name in brackets: A is 20, so B is 40.
    EXPECT_DOUBLE_EQ(Num(byName["Surub"]["B"]), 40);
    // C repeats the unit's sum on each of its rows, 50 for the first unit and 103 for the second,
    // and D halves it to 51.5. The two sums add up to the 153 of the grand total.
    EXPECT_DOUBLE_EQ(Num(byName["Piulita"]["C"]), 50);
    EXPECT_DOUBLE_EQ(Num(byName["Lac"]["C"]), 103);
    EXPECT_DOUBLE_EQ(Num(byName["Lac"]["D"]), 51.5);
    EXPECT_EQ(Num(byName["Cui"]["NRG_1"]), 2);
    // "<OnlyLine>" colours data rows only; the rule without it also the total rows that meet it
    EXPECT_EQ(Num(byName["Surub"]["COLOR"]), 255);
    EXPECT_EQ(Num(byName["Saiba"]["COLOR"]), 0);
    EXPECT_EQ(Num(byName["Lac"]["COLOR"]), 255);
    ASSERT_EQ(footers.size(), 3u);
    EXPECT_DOUBLE_EQ(Num(footers[0]["VALOARE"]), 50);
    EXPECT_EQ(Num(footers[0]["COLOR"]), 0) << "a footer does not take a detail-only colour";
    // The second unit's 103 is above 100, so its footer meets the rule without "<OnlyLine>"; the
    // first unit's 50 does not.
    EXPECT_EQ(Num(footers[1]["COLOR"]), 777);
    EXPECT_EQ(int64_t(Num(footers[2]["NRCRT"])), 1000000000);
    EXPECT_DOUBLE_EQ(Num(footers[2]["VALOARE"]), 153);
    // the total rows recompute R from their own sums instead of adding the rows' ratios
    EXPECT_NEAR(Num(footers[0]["R"]), 50.0 / 15, 1e-5);
    // 153 / 20 is 7.65 for the whole list and 50 / 15 about 3.33333 for the first unit. The
    // tolerance allows for the rounding of the stored quotient.
    EXPECT_NEAR(Num(footers[2]["R"]), 153.0 / 20, 1e-5);
    EXPECT_DOUBLE_EQ(Num(footers[2]["QTY"]), 20);
}

TEST_F(ListaRun, AGroupOfTheInnermostLevelClosesAndOpensAgainWithItsDetails)
{
    // one group level: the header's own footer lies at FooterStart itself, and the details come only once the
    // thresholds let every row through (two levels past the group count)
    auto l = DemoList();
    ASSERT_TRUE(l->Init(conn, "TMP_LST_DEMO", "PKG_LIST_DEMO.PROCESSLIST")) << l->ErrMessages.toStdString();
    // Turns the rows into one line of text: H, F and T for header, footer and grand total, and the
    // name for a data row. T is tested before F, since its code is also at or above FooterStart.
    // None of the five demo names holds a capital H or T, so those letters can be counted.
    auto names = [&]
    {
        String r;
        for (auto &row : Rows(*l, {"NRCRT", "DENUMIRE"}))
        {
            const auto c = int64_t(Num(row["NRCRT"]));
            r += c <= HeaderStart ? "H" : c >= FooterStart + 1 ? "T" : c >= FooterStart ? "F" : row["DENUMIRE"];
            r += " ";
        }
        return r;
    };
    const String all = names();
    ASSERT_EQ(all.count("H"), 2) << all.toStdString();
    // names() left the dataset at its end, and ClickHeader works on the current row, so the first
    // header is made current again.
    l->FDataSet->First();
    // The header's key is read before the click, because the row has to be found again after the
    // dataset has changed.
    const int64_t firstHeader = l->FDataSet->FieldByName("GLOBALID")->AsLargeInt();
    l->ClickHeader();
    const String closed = names();
    EXPECT_EQ(closed.count(" F "), 2) << closed.toStdString();
    EXPECT_TRUE(closed.startsWith("H F H ")) << "only the first group closed: " << closed.toStdString();
    EXPECT_EQ(closed.count("T"), 1) << "the grand total stays";

    ASSERT_TRUE(l->FDataSet->Locate("GLOBALID", Variant(firstHeader)));
    l->ClickHeader();
    // Comparing the whole text catches a missing row, a repeated one and a changed order alike.
    EXPECT_EQ(names(), all) << "the same details again, once each";
}

TEST_F(ListaRun, SafeModeRunsWithoutGroupsAndCalculationsAndHoldsForOneList)
{
    SafeMODE = true;
    auto l = DemoList();
    ASSERT_TRUE(l->Init(conn, "TMP_LST_DEMO", "PKG_LIST_DEMO.PROCESSLIST"));
    // Init takes the global flag over into the list's own FSafeMODE and switches the global off,
    // so the next list runs normally.
    EXPECT_FALSE(SafeMODE);
    EXPECT_TRUE(l->FSafeMODE);
    EXPECT_TRUE(l->ErrMessages.contains("SafeMODE")) << l->ErrMessages.toStdString();
    EXPECT_EQ(l->FDataSet->FindField("A"), nullptr) << "no calculated column in safe mode";
    // The raw table still has the calculated column, but nothing was worked out into it; the final
    // selection leaves it out altogether.
    EXPECT_EQ(Val("SELECT count(*) FROM " + l->Internal_FTmpTable + " WHERE a IS NOT NULL"), "0");
    int totals = 0, data = 0;
    // Rows are told apart by the code alone: 0 is the total, anything else counts as data, so an
    // unexpected header would raise the figure above 5.
    for (auto &r : Rows(*l, {"NRCRT"}))
        ++(Num(r["NRCRT"]) == 0 ? totals : data);
    EXPECT_EQ(data, 5);
    EXPECT_EQ(totals, 1) << "only the general total, coded 0, without groups";

    // The second list is made while the first is still alive, so the flag must belong to the list
    // and not to the process.
    auto next = DemoList();
    ASSERT_TRUE(next->Init(conn, "TMP_LST_DEMO", "PKG_LIST_DEMO.PROCESSLIST"));
    EXPECT_FALSE(next->FSafeMODE);
}

TEST_F(ListaRun, ConfigurationModeFillsOneSampleRowAndRunsNoProcedure)
{
    ConfigMODE = true;
    auto l = DemoList();
    // Three characters are too few for the field's own name, which shows below how the sample text
    // is cut.
    l->AddField("CODART", "Cod", ftString, 3, {ctStandard});
    l->AddField("NRINTERN", "Nr", ftBCD, 0, {ctCod});
    ASSERT_TRUE(l->Init(conn, "TMP_LST_DEMO", "PKG_LIST_DEMO.PROCESSLIST"));
    const String t = l->Internal_FTmpTable;
    EXPECT_EQ(Val("SELECT count(*) FROM " + t), "1");
    // The sample row holds each text field's own name cut to its length, so CODART becomes "COD"
    // while DENUMIRE fits in its 30. Numbers get 1 and the hidden row height stays null.
    EXPECT_EQ(Val("SELECT codart || '|' || denumire || '|' || qty::int || '|' || COALESCE(rowheight::text, 'null') FROM " + t),
              "COD|DENUMIRE|1|null");
    EXPECT_TRUE(l->InitDB2Var.createcols.contains("CODART V2(3)"));
    EXPECT_FALSE(l->InitDB2Var.createcols.contains("NRINTERN")) << "a code column never reaches the raw table";
    // The row code is not a column of the raw table either, so a query on that table cannot rely
    // on it.
    EXPECT_TRUE(Val("SELECT count(*) FROM information_schema.columns WHERE column_name = 'nrcrt' AND table_name = '" +
                    t.toLower() + "'") == "0");
}

// The declarations reach the server in chunks of 4000 characters; a declaration the server could only get cut
// refuses the run with a message instead of making a table without some columns.
TEST_F(ListaRun, LongDeclarationsAreSplitAndTooLongOnesRefuseTheRun)
{
    struct Case
    {
        int fields;
        bool runs;
    };
    for (const Case c : {Case{300, true}, Case{1100, false}})
    {
        auto l = std::make_unique<TQlvLista>(-87, nullptr, nullptr, false, false, conn);
        l->FSetId = 1;
        // The names are padded to the same length, so the size of the declarations can be worked
        // out: "COLOANA_0000 V2(10)" is 19 characters, about 20 with its separator. 300 fields
        // give some 6000, more than one chunk, and 1100 give some 22000, past the limit.
        for (int i = 0; i < c.fields; ++i)
            l->AddField(QString("COLOANA_%1").arg(i, 4, 10, QChar('0')), "x", ftString, 10, {ctStandard});
        ConfigMODE = true; // the demo procedure does not know these columns
        const bool ok = l->Init(conn, "TMP_LST_LUNG", "PKG_LIST_DEMO.PROCESSLIST");
        EXPECT_EQ(ok, c.runs) << c.fields;
        const int len = int(l->InitDB2Var.createcols.size());
        if (c.runs)
        {
            EXPECT_GT(len, 4000);
            // Counting the columns on the server shows that none was lost or cut where one chunk
            // ends and the next begins.
            EXPECT_EQ(Val("SELECT count(*) FROM information_schema.columns WHERE table_name = '" +
                          l->Internal_FTmpTable.toLower() + "'"),
                      IntToStr(c.fields + 7)); // with the standard hidden columns and the county
        }
        else
        {
            EXPECT_GT(len, 20000);
            EXPECT_TRUE(l->ErrMessages.contains("Lista nu poate fi calculata")) << l->ErrMessages.toStdString();
            // A refused run leaves no table at all, not even one with part of the columns.
            EXPECT_EQ(Val("SELECT count(*) FROM information_schema.tables WHERE table_name = '" +
                          l->Internal_FTmpTable.toLower() + "'"),
                      "0");
        }
    }
}

// A scheduled job's quiet run writes its final table to the depot, records it with every text bound (a quote
// in the list's name must not change the statement) and reads no dataset.
TEST_F(ListaRun, JobRunIntoTheDepotRecordsItAndReadsNoDataset)
{
    // The last argument makes the run quiet: no grid is set up, and Init fills the depot table
    // instead.
    auto l = std::make_unique<TQlvLista>(-87, nullptr, nullptr, false, false, conn, true);
    l->FSetId = 1;
    for (const char *n : {"CODGEST", "QTY", "PRICE", "VALOARE", "TIP"})
        l->AddField(n, n, ftBCD, 0, {ctStandard});
    for (const char *n : {"DENGEST", "DENUMIRE"})
        l->AddField(n, n, ftString, 30, {ctStandard});
    l->NumeDepozitOracle = "JLST_RUN_1";
    // The record is looked up by this job code below.
    l->CodJob1 = 5;
    l->FDisplayName = "Vanzari O'Brien";
    l->CeAmSelectat = "Luna 'curenta'";
    // For a quiet run false is the expected answer, so a caller cannot take it for a failure; the
    // record in joblistefin tells that the run took place.
    EXPECT_FALSE(l->Init(conn, "TMP_LST_DEMO", "PKG_LIST_DEMO.PROCESSLIST", "QTY")) << "a quiet run shows nothing";
    EXPECT_EQ(l->FDataSet, nullptr);
    // The max() calls let the texts be read together with the count, which must be 1. The last
    // argument of Init, QTY, is stored as faratotal.
    EXPECT_EQ(Val("SELECT count(*) || '|' || max(listaname) || '|' || max(ceamselectat) || '|' || max(tabla) || '|' || "
                  "max(faratotal) FROM joblistefin WHERE codjob1 = 5"),
              "1|Vanzari O'Brien|Luna 'curenta'|JLST_RUN_1|QTY");
    EXPECT_EQ(l->NumeDepozitQuiet, "JLST_RUN_1");
}

// ---- working-table names ----

TEST_F(ListaRun, WorkingTableNamesKeepWithin25Characters)
{
    struct Case
    {
        const char *base;
        int64_t user;
        const char *inst;
        bool depot;
        const char *expected;
    };
    // A name is the base, the user and the instance, joined by underscores. In the first case
    // "TMP_LST_12345_" takes 14 of the 25 characters, so the last 11 digits of the instance are
    // kept. A long base is cut at its end, here to 18 characters, while long numbers keep their
    // last digits: 9 for the user and 7 for the instance in the fifth case.
    const Case cases[] = {
        {"TMP_LST", 12345, "123456789012345", false, "TMP_LST_12345_56789012345"},
        {"TMP_LST_ARTICOLE", 1, "42", false, "TMP_LST_ARTICOLE_1_42"},
        {"TMP_LST_ARTICOLE_VANZARI", 7, "1234", false, "TMP_LST_ARTICOLE_V_7_1234"},
        {"TMP", 12345, "123456789012345678901", false, "TMP_12345_789012345678901"},
        {"ABCDEFG", 1234567890123, "12345678901234", false, "ABCDEFG_567890123_8901234"},
        {"J120_0_77", 1, "999", true, "J120_0_77"},
    };
    for (const Case &c : cases)
    {
        TQlvLista l;
        l.FConnection = conn;
        conn->VS.g_UserID = c.user;
        l.Instanceid = c.inst;
        // A name meant for the depot is taken as it is, without user or instance, and may be up to
        // 100 characters long.
        l.TemporarDepozitatBrut = c.depot;
        l.SetFTmpTable(c.base);
        EXPECT_EQ(l.Internal_FTmpTable, c.expected) << c.base;
        EXPECT_LE(l.Internal_FTmpTable.size(), c.depot ? 100 : 25);
    }
    // The user id was changed on the shared connection, and the bulk case below expects 1 again.
    conn->VS.g_UserID = 1;
    // a bulk run keeps the first name
    TQlvLista b;
    b.FConnection = conn;
    b.Instanceid = "5";
    b.ListareBulk = true;
    b.SetFTmpTable("TMP_A");
    // This second name is ignored because ListareBulk is set.
    b.SetFTmpTable("TMP_B");
    EXPECT_EQ(b.Internal_FTmpTable, "TMP_A_1_5");
}

// ---- the final selection's column lists ----

TEST_F(ListaRun, FinalSelectionListsFollowGroupsTypesAndBalances)
{
    struct Case
    {
        const char *name;
        bool group, desc, active, blob, sold;
        const char *ctrl, *groupcols, *grsort, *sort;
    };
    // An inactive group adds its field to the sort and nothing else. An active one also gets NRG_1
    // and NRCRT_1 and an entry in groupcols. A text group is sorted first by an expression that
    // replaces null with CHR(254), so empty groups rank after plain ASCII text; a large object is
    // sorted by its bare name.
    const Case cases[] = {
        {"no groups", false, false, false, false, false, ",", "", "NRCRT,DENUMIRE", "DENUMIRE"},
        {"inactive group sorts", true, false, false, false, false, ",", "", "NRCRT,DENUMIRE,DENGEST", "DENUMIRE,DENGEST"},
        {"descending text group", true, true, true, false, false, ",NRG_1,NRCRT_1,", "DENGEST DESC",
         "Coalesce(DENGEST, CHR(254)) COLLATE \"C\" DESC,DENGEST DESC,NRCRT,DENUMIRE",
         "Coalesce(DENGEST, CHR(254)) COLLATE \"C\" DESC,DENGEST DESC,DENUMIRE"},
        {"large-object group", true, false, true, true, false, ",NRG_1,NRCRT_1,", "POZA", "POZA,NRCRT,DENUMIRE",
         "POZA,DENUMIRE"},
        {"balance without sort", false, false, false, false, true, ",", "", "NRCRT", ""},
    };
    for (const Case &c : cases)
    {
        TQlvLista l;
        l.FConnection = conn;
        l.AddField("DENGEST", "x", ftString, 30, {ctStandard});
        l.AddField("DENUMIRE", "x", ftString, 30, {ctStandard});
        l.AddField("POZA", "x", ftBlob, 0, {ctStandard});
        if (c.sold)
            l.AddField("SOLD", "x", ftBCD, 0, {ctStandard, ctSold});
        // The columns and groups go into the grid, so the window is created first.
        l.CreateForm(false);
        auto *g = l.FGrid;
        Col(g->FVisibleCols, "DENUMIRE");
        if (!c.sold)
        {
            g->FGroups.resize(1);
            g->FGroups[0].FFieldName = "DENUMIRE";
            // A group that does not group serves as the list's plain sort order. The balance case
            // goes without it, so that nothing is left to sort by.
            g->FGroups[0].FGrup = false;
        }
        if (c.group)
        {
            TQlvLGroupItem gi;
            gi.FFieldName = c.blob ? "POZA" : "DENGEST";
            gi.FDescrescator = c.desc;
            gi.FGrup = c.active;
            // This is the second entry of FGroups, yet its columns are numbered 1: the numbering
            // counts the active groups and not their places in the list.
            g->FGroups.push_back(gi);
        }
        l.CalculParametri();
        const auto &v = l.InitDB2Var;
        EXPECT_EQ(v.CtrlCols, c.ctrl) << c.name;
        EXPECT_EQ(v.groupcols, c.groupcols) << c.name;
        // The two sort lists differ by NRCRT: it follows the active groups and comes before the
        // plain sort fields in grsortcols, and is absent from sortcols.
        EXPECT_EQ(v.grsortcols, c.grsort) << c.name;
        EXPECT_EQ(v.sortcols, c.sort) << c.name;
        // a group field that is not a visible column is still selected
        EXPECT_EQ(v.cols.contains("DENGEST") || v.cols.contains("POZA"), c.group && c.active) << c.name;
        // A balance runs from row to row, so a list that has one without any order is reported to
        // the user.
        EXPECT_EQ(l.ErrMessages.contains("Musai trebuie sa fie macar ordonata"), c.sold) << c.name;
        if (c.sold)
        {
            // The balance column is asked for through an extra numbered expression in the
            // selection.
            EXPECT_EQ(v.SuplimentCols, "EXP_1,");
        }
    }
}

TEST(ListaRunLists, SmallRoutinesOfTheColumnLists)
{
    struct Case
    {
        const char *camp, *in, *out;
    };
    for (const Case &c : {Case{"B", "A,B,C", "A,C"}, Case{"C", "A,B,C", "A,B"}, Case{"A", "A,B", "B"},
                          Case{"X", "A,B", "A,B"}, Case{"b", "A,B", "A,B"}})
    {
        // The routine changes its argument in place, so each case works on its own copy.
        String s = c.in;
        TQlvLista::CurataCamp(c.camp, s);
        // The cases take a name from the middle, the end and the start, and no comma may be left
        // doubled or hanging. An unknown name changes nothing, and "b" does not match "B".
        EXPECT_EQ(s, c.out) << c.camp << " from " << c.in;
    }
    for (const auto &[in, out] : std::vector<std::pair<String, String>>{{",A,B,", "A,B"}, {";", ""}, {"", ""}})
    {
        String s = in;
        // Also in place: separators at both ends go, including a semicolon, and an empty text
        // stays empty.
        TQlvLista::ClearCommas(s);
        EXPECT_EQ(s, out) << in.toStdString();
    }
    // The name is put in upper case before it is added, so the next line finds B already there and
    // leaves the list unchanged.
    EXPECT_EQ(TQlvLista::BagaInLista(",A,", "b", ","), ",A,B,");
    EXPECT_EQ(TQlvLista::BagaInLista(",A,B,", "b", ","), ",A,B,");
    // A space before the bracket is accepted, but the name of the function has to be in capitals.
    EXPECT_TRUE(TQlvLista::IsGroupFunction("SUM (VALOARE) GROUP BY X"));
    EXPECT_FALSE(TQlvLista::IsGroupFunction("sum(VALOARE)")) << "a lower-case function is a row expression";
    // A template starts with a quote, and its placeholder names the field. Plain text in a
    // template has no field, and anything without the quote is itself the field's name.
    EXPECT_EQ(CampDinEtaj("\"<IM=<&_POZA>"), "POZA");
    EXPECT_EQ(CampDinEtaj("\"text\""), "");
    EXPECT_EQ(CampDinEtaj("DENUMIRE"), "DENUMIRE");
}

// ---- dynamic columns ----

TEST_F(ListaRun, DynamicColumnsAreDeclaredWithTheirRoots)
{
    // The description rows cover the three type codes: 0 gives a number, 2 a text of the given
    // size and 1 a date with time, as the checks on the fields below confirm.
    conn->ExecSQL("INSERT INTO tmp_dinamic_cols (fieldname, display, indexlocal, ftype, fsize) VALUES "
                  "('VAL1', 'Ian/Valoare', 1, 0, 0), ('VAL2', 'Feb/Valoare', 2, 0, 0), ('VAL3', 'Mar', 3, 0, 0), "
                  "('CANT1', 'Ian', 4, 2, 12), ('CANT2', 'Feb', 5, 0, 0), ('CANT3', 'Mar', 6, 1, 0)");
    TQlvLista l;
    l.FConnection = conn;
    l.FID = 120;
    l.CuColDinamice = true;
    l.GetDinamicColls("TMP_LST_X");
    EXPECT_EQ(l.CateDinamice, 5);
    // A root is the field name without its closing digits. Three VAL and three CANT columns give
    // each root once, in the order in which they first appear.
    EXPECT_EQ(l.DinamicRoots->CommaText(), "VAL,CANT");
    // The display text is put in upper case along with the name.
    EXPECT_EQ(l.DinamicColls->Values("VAL1"), "IAN/VALOARE");
    ASSERT_NE(l.FieldByKey("CANT1"), nullptr);
    EXPECT_EQ(l.FieldByKey("CANT1")->FieldType, ftString);
    EXPECT_EQ(l.FieldByKey("CANT1")->FieldLen, 12);
    EXPECT_EQ(l.FieldByKey("CANT3")->FieldType, ftTimeStamp);
    EXPECT_EQ(l.FieldByKey("VAL2")->FieldType, ftBCD);
    // The possible names go far beyond the ones described, as VAL1000 shows, and do not include
    // number 0.
    EXPECT_GE(l.PosibleDinamicColls->IndexOf("VAL1000"), 0);
    EXPECT_LT(l.PosibleDinamicColls->IndexOf("VAL0"), 0);
    // The value in CateDinamice is also what is recorded for each root of this list.
    EXPECT_EQ(Val("SELECT string_agg(colname || '=' || maxim, ',' ORDER BY colname) FROM list_config_dinamic_cols "
                  "WHERE listid = 120"),
              "CANT=5,VAL=5");

    TQlvLista none;
    none.FConnection = conn;
    // Without CuColDinamice the descriptions are not used, although the table is still there, and
    // the count is 2.
    none.GetDinamicColls("TMP_LST_X");
    EXPECT_EQ(none.CateDinamice, 2);
    EXPECT_EQ(none.FieldByKey("VAL1"), nullptr);
    // a failing description query leaves the static columns
    conn->ExecSQL("DROP TABLE pg_temp.tmp_dinamic_cols");
    TQlvLista broken;
    broken.FConnection = conn;
    broken.CuColDinamice = true;
    broken.AddField("STATIC", "x", ftBCD, 0, {ctStandard});
    // The error is held back inside the call: the list goes on with its one declared field and
    // without roots.
    EXPECT_NO_THROW(broken.GetDinamicColls("TMP_LST_X"));
    EXPECT_EQ(broken.FFields->Count(), 1);
    EXPECT_EQ(broken.DinamicRoots->Count(), 0);
}

// ---- article pictures ----

TEST_F(ListaRun, ArticlePicturesAreReadOnceForTheFirstObject)
{
    // two objects of two different articles of the sample firm
    const String o1 = Val("SELECT min(codobiect) FROM nartobj");
    const String a1 = Val("SELECT codarticol FROM nartobj WHERE codobiect = " + o1);
    // The second object must belong to another article, or a repeated read would return the same
    // picture and prove nothing.
    const String o2 = Val("SELECT min(codobiect) FROM nartobj WHERE codarticol <> " + a1);
    const String a2 = Val("SELECT codarticol FROM nartobj WHERE codobiect = " + o2);
    ASSERT_FALSE(o2.isEmpty());
    // The first article has a picture and a document of another kind. One record in the result
    // means that the document was left out.
    conn->ExecSQL("INSERT INTO documente (tipdoc, coddoc, filename, tipdocument) VALUES (501, " + a1 +
                  ", 'a.png', 1), (501, " + a1 + ", 'fisa.pdf', 2), (501, " + a2 + ", 'b.png', 1)");
    TQlvLista l;
    l.FConnection = conn;
    EXPECT_EQ(l.GetImageTbl(), nullptr) << "no object, no pictures";
    l.CodObiect = o1.toLongLong();
    TQlvDBSQLTable *t = l.GetImageTbl();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->RecordCount(), 1);
    EXPECT_EQ(t->FieldByName("FILENAME")->AsString(), "a.png");
    l.CodObiect = o2.toLongLong();
    // The table is made on the first call that has an object and then handed out again. A later
    // change of CodObiect does not reread it, so a list shows the pictures of its first object.
    EXPECT_EQ(l.GetImageTbl(), t) << "kept from the first call";
    EXPECT_EQ(l.GetImageTbl()->FieldByName("FILENAME")->AsString(), "a.png");
}

// ---- document lists ----

TEST_F(ListaRun, DocumentListWithoutContextReadsPlaceholdersAndRunsInTheForeground)
{
    // Earlier tests may have left parameters and a document context behind, so both are emptied
    // before the run.
    Qlv_Params->Clear();
    Qlv_Proiect.clear();
    Qlv_Termen = TDateTime(0);
    Qlv_CodDoc = 0;
    auto l = DemoList();
    l->FID = -1;
    ASSERT_TRUE(l->InitforDoc(conn, "TMP_LST_DEMO", "PKG_LIST_DEMO.PROCESSLIST")) << l->ErrMessages.toStdString();
    // InitforDoc writes the context into the parameters itself: an empty text and a zero date
    // become "?", while a zero document code stays "0".
    EXPECT_EQ(Qlv_Params->Values("<Qlv_Proiect>"), "?");
    EXPECT_EQ(Qlv_Params->Values("<Qlv_Termen>"), "?");
    EXPECT_EQ(Qlv_Params->Values("<Qlv_CodDoc>"), "0");
    EXPECT_TRUE(l->lstModific && l->lstSave && !l->lstDWH);
    // The list runs on the main connection, so the dataset is already there when the call returns.
    EXPECT_FALSE(l->OnThread);
    // Five data rows come from the raw table, so more than five means that headers and totals were
    // added.
    EXPECT_GT(l->FDataSet->RecordCount(), 5);
}

// ---- the catalogue and the group level control ----

TEST_F(ListaRun, AStandardListTakesItsColumnsFromItsDefinitionAndACancelledSelectionStopsTheRun)
{
    TAnLunaObj luna;
    luna.SkipPropagarePeServer = true;
    luna.SetLucru({2024, 3});
    // The global points at a local object for the length of this test, so the earlier pointer is
    // kept and put back at the end.
    TAnLunaObj *vechi = g_AnLuna;
    g_AnLuna = &luna;
    bool renunta = false;
    int declarari = 0;
    // The callback refers to this test's own variables, so it must not stay registered after the
    // test; the call to Unregister below sees to that.
    TQlvListeFP::RegisterCuSelectie(9087, [&](TQlvLista *l) {
        ++declarari;
        // Returning false means that the user cancelled, and no field is declared.
        if (renunta)
            return false;
        l->AddField("X_DECLARAT", "X_DECLARAT", ftBCD, 0, {ctHidden});
        return true;
    });
    for (bool cancel : {true, false})
    {
        renunta = cancel;
        auto l = DemoList();
        l->FID = 9087; // a standard list: the definitions know it
        l->InitDB2Var.Drepturi = 63;
        const bool ok = l->Init(conn, "TMP_LST_DEMO", "PKG_LIST_DEMO.PROCESSLIST");
        if (cancel)
        {
            EXPECT_FALSE(ok) << "a cancelled selection abandons the run";
            EXPECT_EQ(l->FDataSet, nullptr);
            continue;
        }
        ASSERT_TRUE(ok) << l->ErrMessages.toStdString();
        EXPECT_EQ(Val("SELECT count(*) FROM " + l->Internal_FTmpTable), "5");
        // The column is declared only inside the callback, so finding it on the server shows that
        // the callback ran before the raw table was made.
        EXPECT_EQ(Val("SELECT count(*) FROM information_schema.columns WHERE table_name = lower('" +
                      l->Internal_FTmpTable + "') AND column_name = 'x_declarat'"),
                  "1")
            << "the definition's column reaches the raw table";
        // The selection text names the working month set above, year 2024 and month 3.
        EXPECT_TRUE(l->CeAmSelectat.contains("Mar 2024")) << l->CeAmSelectat.toStdString();
    }
    // The callback ran once for each Init, the cancelled one included.
    EXPECT_EQ(declarari, 2);
    TQlvListeFP::Unregister(9087);
    g_AnLuna = vechi;
}

TEST_F(ListaRun, TheChartCommandReplacesTheGridAndSpreListaBringsItBack)
{
    auto l = DemoList();
    l->AddField("UNITAR", "UNITAR", ftBCD, 0, {ctStandard}); // the chart's own sum
    ASSERT_TRUE(l->Init(conn, "TMP_LST_DEMO", "PKG_LIST_DEMO.PROCESSLIST")) << l->ErrMessages.toStdString();
    TListaForm *f = l->FForm;
    ASSERT_NE(f, nullptr);
    f->SetColor(TColor(0x00AABBCC));
    f->BGrafic.Click();
    ASSERT_NE(l->FGrafic, nullptr) << "the chart window is made on the first call";
    EXPECT_FALSE(f->PList.Visible);
    EXPECT_FALSE(f->PWork.Visible);
    ASSERT_NE(l->FGrafic->PanelGrafic, nullptr);
    // The chart's panel is moved into the list window, not copied, so its Parent tells where the
    // chart is at the moment.
    EXPECT_EQ(l->FGrafic->PanelGrafic->Parent(), PBazaOf(*f)) << "the chart sits in the list window";
    Tgraf *g = l->FGrafic;

    // A different colour is set while the chart is shown, so the check below proves that the
    // earlier one was remembered and put back.
    f->SetColor(TColor(0x00102030)); // the chart's own colouring meanwhile
    g->BListaClick();
    EXPECT_TRUE(f->PList.Visible);
    EXPECT_TRUE(f->PWork.Visible);
    EXPECT_EQ(f->Color(), TColor(0x00AABBCC)) << "the window takes back its colour";
    EXPECT_EQ(g->PanelGrafic->Parent(), g) << "the chart goes back to its own window";

    f->BGrafic.Click();
    // The chart window is kept between calls; a new one each time would lose the settings made in
    // it.
    EXPECT_EQ(l->FGrafic, g) << "the same chart window again";
    EXPECT_EQ(g->PanelGrafic->Parent(), PBazaOf(*f));

    // without groups there is no chart to show
    l->FGrid->FGroups.clear();
    // The groups are cleared while the chart is shown, so the list is brought back first. The
    // command then finds nothing to group by and leaves the grid in place.
    g->BListaClick();
    f->BGrafic.Click();
    EXPECT_TRUE(f->PList.Visible);
}

TEST_F(ListaRun, TheLevelControlStepsOverLevelsWithoutTotals)
{
    auto l = DemoList();
    TQlvLGrid *g = l->FGrid;
    TListaForm *f = l->FForm;
    g->FGroups.resize(3);
    for (int i = 0; i < 3; ++i)
        g->FGroups[size_t(i)].FDisplay = "G" + IntToStr(i);
    g->FGroups[1].FHasHeader = g->FGroups[1].FHasFooter = false; // level 1 shows nothing of its own
    // The last level keeps its footer. Having either a header or a footer is enough for a level to
    // count, so this one can be reached.
    g->FGroups[2].FHasHeader = false;
    // The table stays empty: the level control only needs the window to have one.
    TMemTable rows;
    f->InitUpDown();
    EXPECT_EQ(g->FLastVisibleGroup, 0) << "nothing happens before the window has its rows";
    f->TablaLista = &rows;
    f->GrilaLista = g;
    // The value is the level plus 2, and the caption is the level plus 1: 4 means level 2, shown
    // as "3". The steps depend on each other, because the direction is judged from the value
    // applied before. Asking for 3 after 4 goes up and skips to 2, while asking for 3 after 2 goes
    // down and skips to 4. A 9 is brought back to 4.
    struct Pas
    {
        int Cerut, Aplicat;
        const char *Caption, *Nume;
    } pasi[] = {
        {4, 4, "3", "G2"}, // to the detail: level 2
        {3, 2, "1", "G0"}, // one up from 2: level 1 has no totals, so level 0
        {3, 4, "3", "G2"}, // one down from 0: on to level 2
        {9, 4, "3", "G2"}, // past the last level
    };
    for (const Pas &p : pasi)
    {
        g->SetLastVisibleGroup(p.Cerut);
        f->InitUpDown();
        EXPECT_EQ(g->FLastVisibleGroup, p.Aplicat) << p.Cerut;
        EXPECT_EQ(f->LLastVisible.Caption, p.Caption) << p.Cerut;
        EXPECT_EQ(f->LLastVisible.Hint, "Centralizare#la nivelul GRUPULUI " + String(p.Caption) + "#(" + p.Nume + ")");
    }
    EXPECT_TRUE(f->PUpDown.Visible && f->PUpDown.Enabled);
    // The control stays visible but locked, so the level in use can still be read.
    l->IsLoadedFromDisk = true;
    f->InitUpDown();
    EXPECT_TRUE(f->PUpDown.Visible);
    EXPECT_FALSE(f->PUpDown.Enabled) << "a stored copy keeps its levels";
    g->FGroups.resize(1);
    l->IsLoadedFromDisk = false;
    f->InitUpDown();
    EXPECT_FALSE(f->PUpDown.Enabled) << "one group has no levels to step";
    // The table is destroyed before the list and its window, so the window lets go of it here.
    f->TablaLista = nullptr;
}

// ---- the worker ----

TEST_F(ListaRun, OnAPooledConnectionInitReturnsAtOnceAndAFailingRawStepStopsTheRun)
{
    // The worker is used only under this setting, which is put back at the end for the other
    // tests.
    Quelvar_DeskTopApp = true;
    TQlvSQLConnection *pool = NewConnection();
    pool->Open();
    // The fixture set the user on its main connection only, and this one needs it too for the
    // table names.
    pool->VS.g_UserID = 1;
    auto l = DemoList(pool);
    // the list's procedure gets the table name where it wants a number: it fails on the server
    ASSERT_TRUE(l->Init(pool, "TMP_LST_DEMO", "PKG_LISTA_PROBA.PAS"));
    EXPECT_TRUE(l->OnThread);
    ASSERT_TRUE(WaitFor([&] { return l->FForm->Info.contains("Err.@11 "); })) << l->FForm->Info.toStdString();
    // Leaves time for a wrongly started next step and then runs whatever it queued for this
    // thread. Without the pause the missing dataset could simply mean that it had not come yet.
    Sleep(100);
    CheckSynchronize(10);
    EXPECT_EQ(l->FDataSet, nullptr) << "no final selection after the failed step";
    // The grouped table is checked as well: the server must not have been asked for it after the
    // failure.
    EXPECT_EQ(Scalar(pool, "SELECT count(*) FROM pg_tables WHERE tablename = 'w" +
                               l->Internal_FTmpTable.toLower() + "'"),
              "0");
    Quelvar_DeskTopApp = false;
}
} // namespace

// The list columns' one type table: the sort key's class counts a type outside it as a number, the job's column
// type as text; a 64-bit integer column is one of those
TEST(ListaRunLists, FieldTypesMapToOneColumnKindTable)
{
    const struct
    {
        TFieldType tip;
        int sortare, job;
    } cazuri[] = {
        {ftString, 0, 0},    {ftWideString, 0, 0}, {ftSmallint, 1, 1}, {ftInteger, 1, 1}, {ftWord, 1, 1},
        {ftFloat, 1, 1},     {ftBCD, 1, 1},        {ftFMTBcd, 1, 1},   {ftDate, 2, 2},    {ftDateTime, 2, 2},
        {ftTimeStamp, 2, 2}, {ftBlob, 4, 4},       {ftWideMemo, 5, 5}, {ftLargeint, 1, 0}, {ftBoolean, 1, 0},
    };
    for (const auto &c : cazuri)
    {
        // The second argument is returned for a type that the table does not know: ftLargeint and
        // ftBoolean give 1 here and 0 in the line below, while a known type such as ftDate gives 2
        // in both.
        EXPECT_EQ(TQlvLista::TipColoana(c.tip, 1), c.sortare) << int(c.tip);
        EXPECT_EQ(TQlvLista::TipColoana(c.tip, 0), c.job) << int(c.tip);
    }
}
