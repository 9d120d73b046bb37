// The list object over the sandbox: identity and rights at construction, the start row and stored-result
// question, the worker's steps and failures, learnt column widths, parameters, the group expansion of a
// grouped working table, the group filter, filter texts, finding and the grid columns of declared fields.
#include "tests/framework/data/DataFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "lists/Lista.h"
#include "lists/ListaWnd.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvWindows.h"
#include "framework/utils/grafic.h"
#include "session/ConstGlobals.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Threads.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ActnMenus.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

#include <algorithm>
#include <fstream>
#include <memory>

// Checks the list object against a database sandbox and, where no server is needed, in memory.
// ListaDb opens a connection, publishes it with the user's rights in the program's globals and
// takes them back afterwards; ListaGrupata adds a list over a small grouped table with the outer
// level closed; ListaMembri runs without a connection. Modal boxes are answered by callbacks,
// which have to be registered before the call that opens the box. Worker results reach a test
// while it serves synchronised calls in WaitFor. Helpers that walk the dataset move its cursor, so
// tests put it back on a row before acting.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// The fixture holds one and publishes it through the global Liste, so lists built in a test report
// to it; the recent-lists test reads its RecentRebuilds counter.
class ListeProba : public TQlvListe
{
};

// A list whose build steps only note that they ran.
class ListaPasi : public TQlvLista
{
public:
    using TQlvLista::TQlvLista;
    // Counts the builds that followed a step: it has to stay 0 after a failed step and become 1
    // after a good one.
    int Brut = 0;
    void GetTemporarFinal(bool) override { ++Brut; }
};

// A main window that keeps the operands it is handed, so a test can see which cell value was sent
// to the calculator and how many times.
class CalcWnd : public TQlvMainWnd
{
public:
    using TQlvMainWnd::TQlvMainWnd;
    std::vector<double> Operanzi;
    void AddOperand(double v) override { Operanzi.push_back(v); }
};

// Fixture for tests with a server. conn serves both as the program's main connection and as the
// one the tests query, while tests that run worker steps open a second connection for them.
class ListaDb : public DataFixture
{
protected:
    // The order matters: the base fixture comes first, then the connection is opened and published
    // with its user data, and then the rights are loaded for user 1. Lists built in the tests find
    // these globals in place.
    void SetUp() override
    {
        DataFixture::SetUp();
        InitTextModules();
        // Ml outlives a test, so the modules are created by the first fixture that finds it null
        // and reused by the later ones.
        if (!Ml)
            CreateMainTextModules(Application);
        Quelvar_DeskTopApp = true;
        // Kept for TearDown, since the flag is global. It is false during a test because the
        // message boxes have to open as modal forms for AnswerMessage to read and close them.
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        conn->VS.g_UserID = 1;
        conn->VS.g_sUser = "ADMIN";
        conn->VS.g_Subunitate = 1;
        conn->VS.g_denSubunitate = "Sediu central";
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        // The folder carries the test's name, so a file written by one test, such as the ini with
        // column widths, is not picked up by another.
        folder = ExtractFilePath(Application->ExeName()) + "lista_" +
                 String(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "/";
        ForceDirectories(folder);
        platform::SetProgramFolder(folder);
        Liste = &liste;
    }
    void TearDown() override
    {
        // Liste points at a member of this fixture object, so it must be cleared before the object
        // goes.
        Liste = nullptr;
        // Set by the stored-result test and reset here rather than there, so a failed ASSERT in
        // that test cannot leave it on for the next one.
        Quelvar_ListaDinDepozit = false;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        MsgDlgUnattended = oldUnattended;
        Quelvar_DeskTopApp = false;
        Qlv32_MainSQLConnection = nullptr;
        DataFixture::TearDown();
    }
    // Reads one value as text over conn. It sees committed data, the open work of conn itself and
    // the temporary tables of its session; temporary tables made over another connection need
    // Scalar with that connection.
    String Val(const String &sql) { return Scalar(conn, sql); }
    // Registers the answer to the next modal box, so it is called before the code that opens it.
    // The pointers are written when the box shows, possibly much later inside WaitFor, and must
    // stay valid until then; caption may be null.
    void AnswerMessage(String *text, String *caption = nullptr)
    {
        h.ExpectModal(
            [this, text, caption](TCustomForm &f)
            {
                // A cast to a reference throws std::bad_cast when another kind of form opens, so a
                // wrong dialog is not mistaken for a message.
                auto &m = dynamic_cast<TMessageForm &>(f);
                *text = m.MsgLAbel->Caption();
                if (caption)
                    *caption = f.Caption();
                // The texts are copied before this click, as it ends the modal form they are read
                // from.
                h.Click(m.BtnOk);
            });
    }
    // Registers the answer to the next chooser. Rows count from 0, so 1 takes the second entry,
    // and a negative row cancels. With items given, the shown texts are collected first, for a
    // cancelled chooser too.
    void AnswerList(int row, QStringList *items = nullptr)
    {
        h.ExpectModal(
            [row, items](TCustomForm &f)
            {
                auto *l = dynamic_cast<TQlvListDialogFrm *>(&f);
                ASSERT_NE(l, nullptr);
                if (items)
                    for (int i = 0; i < l->Dlg->Count(); ++i)
                        items->append(l->Dlg->GetItem(i)->Display);
                if (row < 0)
                {
                    f.SetModalResult(mrCancel);
                    return;
                }
                // The row has to be selected before the double click, which takes the current row
                // as the choice.
                l->Grid->SetRow(row);
                l->GridDblClick(l->Grid);
            });
    }
    // Serves the worker's reports until cond holds (at most 10 s).
    template <class F> bool WaitFor(F cond)
    {
        // The worker hands its reports to the main thread, which has to serve them here; a plain
        // sleep would leave them waiting. The limit is 1000 rounds of up to 10 ms.
        for (int i = 0; i < 1000 && !cond(); ++i)
            CheckSynchronize(10);
        // The condition is evaluated once more after it held, so it should be a plain question
        // without side effects.
        return cond();
    }

    TQlvSQLConnection *conn = nullptr;
    Harness h;
    ListeProba liste;
    bool oldUnattended = false;
    // Ends with a slash, so a file name can be appended directly.
    String folder;
};

// ---- identity, rights, start row, stored result ----

TEST_F(ListaDb, VersionComesFromTheTagAndAMismatchedIdIsReportedButBuilt)
{
    // The sender's tag packs the version above the low 16 bits and the id within them: 65536 * 3 +
    // 120 = 196728 gives version 3 and id 120. With 196729 the low part is 121, so the mismatch is
    // reported, yet the list keeps the id it was asked for and version 3.
    struct Case
    {
        const char *name;
        int32_t id;
        intptr_t tag;
        int64_t ver;
        bool message;
    } cases[] = {
        {"matching tag", 120, 65536 * 3 + 120, 3, false},
        {"wrong id in the tag", 120, 65536 * 3 + 121, 3, true},
        // a tag of 0 does not carry the id either
        {"tag 0", 120, 0, 0, true},
    };
    for (const Case &c : cases)
    {
        TComponent sender(nullptr);
        sender.SetTag(c.tag);
        String msg;
        // An answer is registered just for the cases that expect a box. In the matching case msg
        // stays empty, so startsWith gives false, which equals c.message.
        if (c.message)
            AnswerMessage(&msg);
        TQlvLista l(c.id, &sender);
        EXPECT_EQ(l.FID, c.id) << c.name;
        EXPECT_EQ(l.FVer, c.ver) << c.name;
        EXPECT_EQ(msg.startsWith("ID lista aiurit!"), c.message) << c.name << ": " << msg.toStdString();
        // The stored-result name joins id, version and the list's own number, for instance
        // J120_3_57 for number 57, so two lists of the same id and version do not share a table
        // name.
        EXPECT_EQ(l.NumeDepozitOracle, "J120_" + IntToStr(c.ver) + "_" + IntToStr(l.Unic)) << c.name;
        EXPECT_GT(l.Unic, 0) << c.name;
        EXPECT_FALSE(l.Instanceid.isEmpty()) << c.name;
    }
}

TEST_F(ListaDb, RightsByBlockRangeAndBlind)
{
    // The id decides which rights record applies: 22345 falls back to the block record 20000,
    // while 41000 has its own. The numbers are bit sets: 19 = 16 + 2 + 1 and 6 = 4 + 2 share bit
    // 2, which gives export in both cases, and bit 4 gives add in the second.
    struct Case
    {
        const char *name;
        int64_t user;
        int32_t id;
        int32_t idDrepturi;
        bool exp, add, mod, print, save, dwh;
    } cases[] = {
        // LISTE_20000 holds 19: access, export, print
        {"block of 20000", 1, 22345, 20000, true, false, false, true, false, false},
        // LISTE_41000 holds 6, without the access bit
        {"40000-43999 ignore the access bit", 1, 41000, 41000, true, true, false, false, false, false},
        {"negative id: all but the stored result", 1, -5, -5, true, true, true, true, true, false},
        // user 2 lacks BLIND and list 777 belongs to no set
        {"no BLIND and no set", 2, 777, 777, false, false, false, false, false, false},
    };
    for (const Case &c : cases)
    {
        // The previous user's rights are closed before the code changes and the new ones are
        // loaded. The list takes its flags while it is constructed, so this has to be done before
        // that.
        CloseDrepturiUser();
        QLVDB_UserCode = c.user;
        GetDrepturiUser(c.user);
        TQlvLista l(c.id, nullptr);
        EXPECT_EQ(l.InitDB2Var.idDrepturi, c.idDrepturi) << c.name;
        EXPECT_EQ(l.lstExport, c.exp) << c.name;
        EXPECT_EQ(l.lstAdauga, c.add) << c.name;
        EXPECT_EQ(l.lstModific, c.mod) << c.name;
        EXPECT_EQ(l.lstPrint, c.print) << c.name;
        EXPECT_EQ(l.lstSave, c.save) << c.name;
        EXPECT_EQ(l.lstDWH, c.dwh) << c.name;
    }
}

TEST_F(ListaDb, StartRowIsCommittedOnItsOwnAndLeavesTheCallersWorkOpen)
{
    // The caller's transaction is opened first with a row of its own, so the test can tell whether
    // building a list commits or rolls back work that is not the list's.
    conn->StartTransaction();
    conn->ExecSQL("INSERT INTO demo.depozite_liste (numetabla) VALUES ('LUCRU_APELANT')");
    TQlvLista l(120, nullptr);
    ASSERT_GT(l.CodModificari, 0);
    conn->Rollback();
    // The start row is still there after the rollback, so it was written outside the caller's
    // transaction. The text joins the list id, the table name and the change type.
    EXPECT_EQ(Val("SELECT codmaster || ' ' || tablename || ' ' || tipmodif FROM demo.modificari WHERE codmodificare = " +
                  IntToStr(l.CodModificari)),
              "120 START 9");
    // The caller's row is gone, which shows that the construction did not commit it along with the
    // start row.
    EXPECT_EQ(Val("SELECT count(*) FROM demo.depozite_liste WHERE numetabla = 'LUCRU_APELANT'"), "0");

    // While a job's parameters are being set, a list is built without a start row and its code
    // stays 0. The flag is global and is lowered again right after the construction.
    SetParamJob = true;
    TQlvLista job(120, nullptr);
    SetParamJob = false;
    EXPECT_EQ(job.CodModificari, 0);
}

TEST_F(ListaDb, SequenceFailureStopsTheConstructionInsteadOfSharingName0)
{
    TQlvSQLConnection *fara = NewConnection();
    fara->Open();
    // Changed after Open, so the connection works and just the statements that use the admin
    // schema fail. If construction went on with number 0, two such lists would get the same
    // stored-result name; it has to throw instead.
    fara->SetAdmin("NUEXISTA");
    EXPECT_THROW(TQlvLista(120, nullptr, nullptr, false, false, fara), std::exception);
}

TEST_F(ListaDb, CancelledStoredResultChooserUsesItAndShowsTheStamp)
{
    // Two results are recorded for list 120, but the second names a table that does not exist. The
    // chooser is expected to hold two entries: the first stored result and the choice to build
    // afresh, which AnswerList(1) takes below.
    conn->ExecSQL("INSERT INTO demo.depozite_liste (numetabla, datacreare, listid, listver, ceamselectat) VALUES "
                  "('LISTA_PROBA_GRUPATA', TIMESTAMP '2024-03-15 10:30:00', 120, 0, 'Gestiunea 1'), "
                  "('J120_0_8', TIMESTAMP '2024-03-16 10:30:00', 120, 0, 'fara tabela')");
    Quelvar_ListaDinDepozit = true;
    QStringList items;
    AnswerList(-1, &items);
    TQlvLista l(120, nullptr);
    // Cancelling counts as accepting the stored result, so the flags read the same as if the first
    // entry had been picked.
    EXPECT_TRUE(l.BreakDown);
    EXPECT_TRUE(l.FortareUltimulDepozit);
    EXPECT_TRUE(l.TemporarDepozitatBrut);
    ASSERT_EQ(items.size(), 2);
    // The label is made of the recorded selection text and the creation time; the blanks around it
    // belong to the text.
    EXPECT_EQ(items[0], " Gestiunea 1 - 15.03.2024  ora  10:30:00   ");

    AnswerList(1);
    TQlvLista proaspata(120, nullptr);
    EXPECT_FALSE(proaspata.BreakDown);
    EXPECT_FALSE(proaspata.FortareUltimulDepozit);
}

TEST_F(ListaDb, RecentListsKeepElevenWithoutRepeatingTheNewHead)
{
    TOptObj opt;
    TOptObj *old = KOptiuni;
    KOptiuni = &opt;
    // Slot 4 already holds the list about to be opened, the others 200 to 210 without 204. Opening
    // 120 should give 120, 200, 201, 202, 203, 205 and so on up to 210, exactly eleven. If the old
    // 120 were kept, it would take a slot and the last entry would be 209.
    for (int i = 0; i < 11; ++i)
        opt.vectRecentActionL[i] = i == 4 ? int32_t(PackListTag(120, 0)) : 200 + i;
    {
        // The inner block ends the list's life while KOptiuni still points at opt; the global is
        // restored right after it, before opt itself goes.
        TQlvLista l(120, nullptr);
    }
    KOptiuni = old;
    EXPECT_EQ(opt.vectRecentActionL[0], 120);
    int same = 0;
    for (int i = 0; i < 11; ++i)
        same += opt.vectRecentActionL[i] == 120;
    EXPECT_EQ(same, 1);
    EXPECT_EQ(opt.vectRecentActionL[10], 210) << "the old entries follow in order, the repeated one left out";
    EXPECT_EQ(liste.RecentRebuilds, 1);
}

TEST_F(ListaDb, ConfigurationStatementsAreRecordedForAJobAndRunOtherwise)
{
    TQlvLista l(120, nullptr);
    // With the job flag up, the statements are stored in order under the list's id and version,
    // numbered from 1, instead of being run.
    SetParamJob = true;
    l.ExecSQLConfig("UPDATE demo.depozite_liste SET codjob1 = 'x'");
    l.ExecSQLConfig("DELETE FROM demo.depozite_liste");
    SetParamJob = false;
    EXPECT_EQ(Val("SELECT string_agg(idx || ':' || sqltext, '|' ORDER BY idx) FROM qlvadmin.listconfigexec "
                  "WHERE listid = 120 AND listver = 0"),
              "1:UPDATE demo.depozite_liste SET codjob1 = 'x'|2:DELETE FROM demo.depozite_liste");
    // The row gives the second DELETE something to remove, so a count of 0 afterwards shows that
    // the statement was really executed.
    conn->ExecSQL("INSERT INTO demo.depozite_liste (numetabla) VALUES ('T1')");
    l.ExecSQLConfig("DELETE FROM demo.depozite_liste");
    EXPECT_EQ(Val("SELECT count(*) FROM demo.depozite_liste"), "0");
}

// ---- worker ----

TEST_F(ListaDb, FailingStepShowsTheErrorAndTheNextRequestRuns)
{
    // The steps run over this second connection, so conn stays free for the test's own queries
    // while the worker is busy.
    TQlvSQLConnection *pool = NewConnection();
    pool->Open();
    ListaPasi l(120, nullptr, nullptr, false, false, pool);
    // The window has to exist before the step, because the error text is looked for in its Info
    // line.
    l.CreateForm(false);
    l.FSP->SetProcName("PKG_LISTA_PROBA.PAS");
    // The first parameter selects how the sample procedure behaves: 0 ends well, 1 fails, 2 raises
    // the too-long value error, and 3 is the one used for the test that frees a list during its
    // step.
    l.FSP->Params()[0].SetAsLargeInt(1);
    l.RequestStep(false);
    ASSERT_TRUE(WaitFor([&] { return l.FForm->Info.contains("Err.@11 "); }));
    EXPECT_TRUE(l.FForm->Info.contains("Pasul listei a esuat")) << l.FForm->Info.toStdString();
    // A failed step must not go on to build the list.
    EXPECT_EQ(l.Brut, 0);

    l.FSP->Params()[0].SetAsLargeInt(0);
    // The same object is used again on purpose: the worker has to survive the failure and take a
    // new request.
    l.RequestStep(false);
    ASSERT_TRUE(WaitFor([&] { return l.Brut == 1; }));
    // Brings the values the step left on the server into the list's parameters. MOD repeats the
    // argument of the last run, so "0" shows that these are not left over from the failed one.
    l.GetParamNewVersion();
    EXPECT_EQ(l.ParamValue("DATAI").AsString(), "01.03.2024");
    EXPECT_EQ(l.ParamValue("MOD").AsString(), "0");
}

TEST_F(ListaDb, FreeingDuringAStepWaitsForIt)
{
    TQlvSQLConnection *pool = NewConnection();
    pool->Open();
    // Allocated by hand so that the moment of destruction can be placed in the middle of the step.
    auto *l = new ListaPasi(120, nullptr, nullptr, false, false, pool);
    l->FSP->SetProcName("PKG_LISTA_PROBA.PAS");
    l->FSP->Params()[0].SetAsLargeInt(3);
    l->RequestStep(false);
    // Gives the worker time to enter the step; without the pause the list might be freed before
    // the request had started.
    Sleep(100);
    delete l;
    // A temporary table belongs to its session, so it is read over pool, which outlives the list.
    // Finding 3 there means the step was allowed to finish before delete returned.
    EXPECT_EQ(Scalar(pool, "SELECT valoare FROM pg_temp.tmp_list_params WHERE denumire = 'MOD'"), "3");
}

TEST_F(ListaDb, TooLongValueErrorTeachesTheColumnWidth)
{
    TQlvSQLConnection *pool = NewConnection();
    pool->Open();
    ListaPasi l(130, nullptr, nullptr, false, false, pool);
    l.CreateForm(false);
    l.FSP->SetProcName("PKG_LISTA_PROBA.PAS");
    l.FSP->Params()[0].SetAsLargeInt(2);
    String msg;
    // Registered before the request, since the box opens while WaitFor serves the worker's report.
    AnswerMessage(&msg);
    l.RequestStep(false);
    ASSERT_TRUE(WaitFor([&] { return !msg.isEmpty(); })) << l.FForm->Info.toStdString();
    EXPECT_TRUE(msg.startsWith("Am corectat automat eroarea.")) << msg.toStdString();
    // The learnt width is stored under version -1 rather than the list's own version, the same key
    // the reconciliation test uses for its server rows.
    EXPECT_EQ(Val("SELECT fieldsize FROM qlvadmin.listusercols WHERE listid = 130 AND listver = -1 AND "
                  "columnname = 'DENUMIRE'"),
              "60");
    // without the routine marker the text is not treated
    EXPECT_FALSE(l.CheckIsFieldSizeErr("ORA-12899: valoare prea mare pentru coloana \"DEMO\".\"T\".\"C\""));
}

TEST_F(ListaDb, LocalAndServerWidthsReconcileUpwards)
{
    // The server starts with DEN=40 and OBS=70, the local file has DEN=50, OBS=50, NOU=25 and an
    // unusable RAU. The larger width wins on either side: DEN becomes 50, OBS stays 70, NOU is
    // added and RAU is left out.
    conn->ExecSQL("INSERT INTO qlvadmin.listusercols VALUES (nextval('qlvadmin.seq_listusercols_cod'), 140, -1, "
                  "'DEN', 40), (nextval('qlvadmin.seq_listusercols_cod'), 140, -1, 'OBS', 70)");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the list below reads it.
    std::ofstream(QFile::encodeName(folder + "QuelvarList_140.ini").toStdString())
        << "[Strings]\nDEN=50\nOBS=50\nNOU=25\nRAU=x\n";
    TQlvLista l(140, nullptr);
    EXPECT_EQ(Val("SELECT string_agg(columnname || '=' || fieldsize, ',' ORDER BY columnname) FROM "
                  "qlvadmin.listusercols WHERE listid = 140"),
              "DEN=50,NOU=25,OBS=70");
    // Fields are declared 10 wide, but a learnt width replaces that: OBS gets 70 and DEN 50, while
    // Cant has none and keeps 10. The lookups below also show that keys ignore case.
    l.AddField("OBS", "Observatii", ftString, 10, {ctStandard});
    l.AddField("DEN", "Denumire", ftString, 10, {ctStandard});
    l.AddField("Cant", "Cantitate", ftInteger, 10, {ctStandard});
    EXPECT_EQ(l.FieldByKey("obs")->FieldLen, 70);
    EXPECT_EQ(l.FieldByKey("den")->FieldLen, 50);
    EXPECT_EQ(l.FieldByKey("CANT")->FieldLen, 10);
}

// ---- group expansion over the grouped sample table ----

// A list over a fixed grouped table: a rebuild reads the table again instead of running server steps.
class ListaDinTabela : public TQlvLista
{
public:
    // Because a rebuild ends up here, the rows SetUp deletes from the dataset come back when the
    // list is rebuilt.
    bool InitDB2(bool) override { return OpenFinalDataSet(); }
};

class ListaGrupata : public ListaDb
{
protected:
    // Builds a list in the state a user would see on opening: the outer group closed and the inner
    // level's header and footer rows filtered out. The main window is set before CreateForm, which
    // makes the list's window over it.
    void SetUp() override
    {
        ListaDb::SetUp();
        l = std::make_unique<ListaDinTabela>();
        l->FConnection = conn;
        l->FMasterCommandText = "SELECT GLOBALID, NRCRT, DENUMIRE, VALOARE FROM <OWNER>.LISTA_PROBA_GRUPATA";
        l->FMDIFrame = wnd = NewForm<CalcWnd>(nullptr); // built as the program builds it: loaded
        l->CreateForm(false);
        auto *g = l->FGrid;
        g->FGroups.resize(2);
        g->FGroups[0].FDisplay = "Gestiune";
        g->FGroups[1].FDisplay = "Grupa";
        // the inner level's headers and footers are switched off
        g->FGroups[1].FHasHeader = g->FGroups[1].FHasFooter = false;
        // One column with a total is enough to keep the grand total row: BuildFilter hides that
        // row when no shown column has a total.
        g->FVisibleCols.push_back(std::make_unique<TQlvListColumn>());
        g->FVisibleCols.back()->FHasTotal = true;
        ASSERT_TRUE(l->OpenFinalDataSet());
        // only the outer level is open
        for (l->FDataSet->First(); !l->FDataSet->Eof();)
            if (const auto c = l->FDataSet->FieldByName("NRCRT")->AsLargeInt(); c == -200 || (c > 0 && c < 1000000000))
                l->FDataSet->Delete();
            else
                l->FDataSet->Next();
        // Comes after the groups, the columns and the dataset are in place, since the filter text
        // is derived from the first two and set on the third.
        l->BuildFilter();
    }
    void TearDown() override
    {
        // The list refers to wnd as its main window, so it goes first, and both go before the base
        // fixture takes down the connection.
        l.reset();
        delete wnd;
        ListaDb::TearDown();
    }
    // Walks the dataset through its filter and leaves the cursor at the end, which is why tests
    // call On again before the next double click.
    std::vector<int> Visible()
    {
        std::vector<int> v;
        for (l->FDataSet->First(); !l->FDataSet->Eof(); l->FDataSet->Next())
            v.push_back(int(l->FDataSet->FieldByName("GLOBALID")->AsLargeInt()));
        return v;
    }
    // Puts the cursor on a row by its GLOBALID. The ASSERT leaves just this helper, not the
    // calling test.
    void On(int globalId) { ASSERT_TRUE(l->FDataSet->Locate("GLOBALID", Variant(int64_t(globalId)))); }
    // Two shown columns, a coloured outer group and grand total, one title level.
    void ShapeColumns()
    {
        // Replaces the bare column from SetUp by two that can be drawn. Callers run InitColumns3
        // afterwards, so that the grid takes over the new set.
        auto *g = l->FGrid;
        g->FVisibleCols.clear();
        for (auto [field, display, width] : {std::tuple{"DENUMIRE", "Denumire", 160}, {"VALOARE", "Valoare", 90}})
        {
            g->FVisibleCols.push_back(std::make_unique<TQlvListColumn>());
            // The column is owned through a pointer in the vector, so c stays valid when the
            // vector grows.
            TQlvListColumn *c = g->FVisibleCols.back().get();
            c->SetFieldName(field);
            c->FDisplayName = display;
            c->SetWidth(width);
            c->SetColor(RGB(255, 255, 255));
        }
        g->FVisibleCols[1]->FNumericField = g->FVisibleCols[1]->FHasTotal = true;
        g->FVisibleCols[1]->SetAlignment(TAlignment(laRight));
        g->FGroups[0].FHeader = "<&_Denumire>";
        g->FGroups[0].FFooter = "<&_Denumire>";
        g->FGroups[0].FColor = RGB(200, 220, 240);
        g->FTotalGeneral.FColor = RGB(240, 220, 160);
        g->SetNewFixedRows(1);
    }
    std::unique_ptr<TQlvLista> l;
    CalcWnd *wnd = nullptr;
};

TEST_F(ListaGrupata, ClosedFooterOpensPastTheHiddenLevelAndTheHeaderClosesIt)
{
    // Closed, the group shows its header 1 and footer 9, followed by the grand total 10.
    EXPECT_EQ(Visible(), (std::vector<int> {1, 9, 10}));
    On(9);
    l->GridDataDblClick(0, 0);
    EXPECT_EQ(l->FDataSet->FieldByName("GLOBALID")->AsLargeInt(), 9);
    // Opening brings rows 2 to 8 from the table, but 2, 5, 6 and 8 belong to the switched-off
    // inner level and are filtered out. One double click therefore has to reach the detail rows 3,
    // 4 and 7; stopping at the inner level would seem to do nothing.
    EXPECT_EQ(Visible(), (std::vector<int> {1, 3, 4, 7, 9, 10}));

    On(1);
    l->GridDataDblClick(0, 0);
    EXPECT_EQ(l->FDataSet->FieldByName("GLOBALID")->AsLargeInt(), 1) << "the cursor stays on the header";
    // The window's remembered row follows the cursor, not the last row visited while the group was
    // being closed.
    EXPECT_EQ(l->FForm->GlobalId, 1);
    EXPECT_EQ(Visible(), (std::vector<int> {1, 9, 10}));
}

TEST_F(ListaGrupata, GridShowsTheOpenedGroupOnScreen)
{
    // the sandbox's grouped list with its outer group opened, drawn by the list grid
    On(9);
    l->GridDataDblClick(0, 0);
    ASSERT_EQ(Visible(), (std::vector<int> {1, 3, 4, 7, 9, 10}));
    auto *g = l->FGrid;
    ShapeColumns();
    std::unique_ptr<TForm> form(new TForm(nullptr));
    form->SetBounds(0, 0, 300, 200);
    // The grid is moved from the list's window to a bare form, so the picture holds nothing but
    // the grid.
    g->SetParent(form.get());
    g->SetAlign(alNone);
    g->SetBounds(0, 0, 280, 180);
    g->SetDataSet(l->FDataSet);
    g->InitColumns3(true);
    l->FDataSet->First();
    form->Show();
    Harness h;
    // Lets the pending paint messages run before the picture is taken.
    h.ProcessMessages();
    const QImage img = h.Grab(g);
    String msg;
    EXPECT_TRUE(h.MatchGolden(img, String(TESTS_FIXTURES) + "/list_grid_sandbox.png", &msg)) << msg.toStdString();
    // Grid row 0 is the title, so rows 1 to 6 are the six visible records and 6 is the grand
    // total. Counted from 0 among the records it is number 5, hence odd and drawn in the darker
    // shade. The 3 pixels keep the sample clear of the cell's edge.
    const TRect total = g->CellRect(0, 6);
    EXPECT_EQ(h.Pixel(img, total.Left + 3, total.Top + 3), GetDarker(RGB(240, 220, 160), 10))
        << "the grand total on an odd row";
    // A parent window destroys the controls on it; without this the form would take along the grid
    // that the list still uses.
    g->SetParent(nullptr);
}

TEST_F(ListaGrupata, ListWindowShowsTheGroupedListWithItsWorkLine)
{
    // the window the engine made for the list, over the sandbox's grouped list with its outer group opened
    On(9);
    l->GridDataDblClick(0, 0);
    ShapeColumns();
    auto *g = l->FGrid;
    TListaForm *f = l->FForm;
    ASSERT_EQ(g->Parent(), f->PGrid.Control) << "the engine's grid sits in the window";
    g->SetDataSet(l->FDataSet);
    g->InitColumns3(true);
    l->FDataSet->First();
    f->Titlu = "Lista grupata";
    // Set before DoCaption, which writes the start time into the caption.
    f->StartTime = double(EncodeTime(10, 15, 0, 0));
    f->DoCaption("");
    f->Bounds = {0, 0, 420, 300};
    f->TablaLista = l->FDataSet;
    // Marks the rows as fully received, because the dataset is given to the window directly here
    // and not through packets.
    f->EOFTbl = true;
    f->Show();
    f->PrepareGFilter();
    f->PList.Visible = true;
    f->BagaLInreg();
    // Carries the state set on the window, such as the panel's visibility and the work line's
    // text, to the real controls, which are checked and painted below.
    f->SyncControls();
    Harness h;
    h.ProcessMessages();
    EXPECT_EQ(f->LInreg.Control->Caption(), "6 linii");
    EXPECT_EQ(f->Caption(), "Lista grupata (start 10:15 )");
    const QImage img = h.Grab(f);
    String msg;
    EXPECT_TRUE(h.MatchGolden(img, String(TESTS_FIXTURES) + "/list_window_sandbox.png", &msg)) << msg.toStdString();
}

TEST_F(ListaGrupata, SavedColumnsComeBackShownFirstWithTheirTitleLevels)
{
    // Saved columns are kept per list id and version, so an id and version of the test's own are
    // set before saving.
    l->FID = 7101;
    l->FVer = 3;
    auto *g = l->FGrid;
    g->SetNewFixedRows(2);
    TQlvListColumn den, cod;
    den.SetFieldName("DENUMIRE");
    den.FDisplayName = "Den'umire"; // a quote goes in as a value
    den.GetTitle(0)->FCaption = "Produs";
    den.GetTitle(1)->FCaption = "denumire";
    cod.SetFieldName("COD");
    cod.SetVisible(false);
    // Position -1 goes with a column that is not shown, and it is saved first; on reading, the
    // shown column still lands in its own collection and this one among the undisplayed.
    l->SalveazaColoana(&cod, -1, false);
    l->SalveazaColoana(&den, 0, false);
    // only columns of declared fields come back
    l->AddField("DENUMIRE", "Denumire", ftString, 100, {ctStandard});
    l->AddField("COD", "Cod", ftString, 20, {ctStandard});
    // Two columns with two title levels make four rows; the hidden column's titles are stored as
    // well.
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM qlvadmin.listtits WHERE listid = 7101 AND listver = 3"), "4")
        << "a title row per level";

    l->Get_LISTCOLS();
    ASSERT_EQ(g->FVisibleCols.size(), 1u);
    ASSERT_EQ(g->FNeafisateCols.size(), 1u);
    EXPECT_EQ(g->FVisibleCols[0]->FieldName(), "DENUMIRE");
    EXPECT_EQ(g->FVisibleCols[0]->FDisplayName, "Den'umire");
    EXPECT_EQ(g->FVisibleCols[0]->GetTitle(0)->FCaption, "Produs");
    EXPECT_EQ(g->FVisibleCols[0]->GetTitle(1)->FCaption, "denumire");
    EXPECT_EQ(g->FNeafisateCols[0]->FieldName(), "COD");
    l->FVer = 4;
    l->Get_LISTCOLS();
    EXPECT_TRUE(g->FVisibleCols.empty()) << "another version has its own columns";
}

TEST_F(ListaGrupata, GroupWithNothingBetweenHeaderAndFooterStopsDeepening)
{
    // Removes from the table what lies between the outer header and its footer. Opening the group
    // then finds no rows at any deeper level, and the search has to end instead of going on for a
    // detail row.
    conn->ExecSQL("DELETE FROM demo.lista_proba_grupata WHERE globalid BETWEEN 2 AND 8");
    On(9);
    l->GridDataDblClick(0, 0);
    EXPECT_EQ(l->FDataSet->FieldByName("GLOBALID")->AsLargeInt(), 9);
    EXPECT_EQ(Visible(), (std::vector<int> {1, 9, 10}));
}

TEST_F(ListaGrupata, NumberCellGoesToTheCalculatorWithoutTogglingTheGroup)
{
    On(9);
    // the cell gives its stored value, not the rounded display text
    l->FGrid->FVisibleCols.push_back(std::make_unique<TQlvListColumn>());
    // This is the second column, after the bare one from SetUp, so it has index 1, the column
    // passed to the double click below.
    l->FGrid->FVisibleCols.back()->SetFieldName("VALOARE");
    l->FGrid->InitColumns3(true); // the cell's column is the displayed one
    // A field can be assigned just while its record is being edited, and Post puts the value in
    // place before the click reads it.
    l->FDataSet->Edit();
    l->FDataSet->FieldByName("VALOARE")->SetAsFloat(1234.5);
    l->FDataSet->Post();
    l->GridDataDblClick(1, 2);
    ASSERT_EQ(wnd->Operanzi.size(), 1u);
    EXPECT_DOUBLE_EQ(wnd->Operanzi[0], 1234.5);
    EXPECT_EQ(Visible(), (std::vector<int> {1, 9, 10}));
}

TEST_F(ListaGrupata, GeneralTotalRebuildsCentralisedAndEscapeChangesNothing)
{
    On(10);
    AnswerList(-1);
    l->GridDataDblClick(0, 0);
    // Escape leaves the mode as it was and triggers no rebuild, so the group is still closed.
    EXPECT_FALSE(l->Centralizat);
    EXPECT_EQ(Visible(), (std::vector<int> {1, 9, 10}));

    // Needed again because Visible moved the cursor off the grand total.
    On(10);
    QStringList items;
    AnswerList(1, &items);
    l->GridDataDblClick(0, 0);
    EXPECT_TRUE(l->Centralizat);
    // List and grid have their own copy of the flag, and both have to change together.
    EXPECT_TRUE(l->FGrid->Centralizat);
    EXPECT_EQ(items, (QStringList {"Afisare lista desfasurata.", "Afisare lista centralizata."}));
    // rebuilt whole from the working table, the inner level filtered out
    EXPECT_EQ(Visible(), (std::vector<int> {1, 3, 4, 7, 9, 10}));
}

TEST_F(ListaGrupata, GroupsAreLeftAloneWhileTheInspectorShows)
{
    // With the inspector open, a double click on a footer that would normally open the group must
    // leave the rows as they are.
    l->FInspectorForm->Visible = true;
    On(9);
    l->GridDataDblClick(0, 0);
    EXPECT_EQ(Visible(), (std::vector<int> {1, 9, 10}));
}

// ---- filters, texts and columns (no server) ----

class ListaMembri : public ::testing::Test
{
protected:
    // The list is a member, so it is constructed before these globals are set; its window is made
    // here, after them, and without a main window.
    void SetUp() override
    {
        InitTextModules();
        if (!Ml)
            CreateMainTextModules(Application);
        Quelvar_DeskTopApp = true;
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        l.FMDIFrame = nullptr;
        l.CreateForm(false);
    }
    void TearDown() override
    {
        MsgDlgUnattended = oldUnattended;
        Quelvar_DeskTopApp = false;
    }
    // Same contract as the helper in ListaDb, repeated because this fixture does not derive from
    // it.
    void AnswerMessage(String *text, String *caption = nullptr)
    {
        h.ExpectModal(
            [this, text, caption](TCustomForm &f)
            {
                auto &m = dynamic_cast<TMessageForm &>(f);
                *text = m.MsgLAbel->Caption();
                if (caption)
                    *caption = f.Caption();
                h.Click(m.BtnOk);
            });
    }
    TQlvLista l;
    Harness h;
    bool oldUnattended = false;
};

TEST_F(ListaMembri, AddParamMovesARepeatedNameToTheEnd)
{
    l.ClearParams();
    l.AddParam("data", "1");
    l.AddParam("alt", "x");
    // Names are compared without regard to case, so DATA removes data and is appended: the order
    // becomes alt, DATA. Names and values sit in two parallel lists and have to move together.
    l.AddParam("DATA", "2");
    ASSERT_EQ(l.ParmNames->Count(), 2);
    EXPECT_EQ(l.ParmNames->Strings(1), "DATA");
    EXPECT_EQ(l.ParmValues->Strings(1), "2");
}

TEST_F(ListaMembri, GroupCodeLevels)
{
    // With 3 as the first argument, codes 0 to 2 count down from level 2 to 0. Code 3 still gives
    // 0, a negative code gives 0 too, and 7 gives -1.
    const std::pair<int, int> cases[] = {{-5, 0}, {0, 2}, {1, 1}, {2, 0}, {3, 0}, {7, -1}};
    for (auto [code, level] : cases)
        EXPECT_EQ(GroupIdCodeToGroupCode(3, code), level) << code;
}

TEST_F(ListaMembri, GroupFilterClauses)
{
    auto *g = l.FGrid;
    g->FGroups.resize(2);
    g->FGroups[0].FHasHeader = false;
    g->FGroups[1].FHasFooter = false;
    g->FTotalGeneral.FHasFooter = false;
    TMemTable d;
    d.FieldDefs().Add("NRCRT", ftInteger);
    d.CreateDataSet();
    l.FDataSet = &d;
    l.BuildFilter();
    // The whole text is compared, order included. One clause occurs twice; joined by "and", the
    // repetition does not change which rows pass.
    EXPECT_EQ(d.Filter(), "(NrCrt <> 1000000002) and (NrCrt <> -201) and (NrCrt <> 999999999) and (NrCrt <> 1000000002)");

    // Without groups and without a total column there is nothing to sum, so the grand total row,
    // NrCrt 0, is hidden although its footer is switched on.
    g->FGroups.clear();
    g->FTotalGeneral.FHasFooter = true;
    l.BuildFilter();
    EXPECT_EQ(d.Filter(), "(NrCrt <> 0)");
    d.SetFiltered(false);
    g->FVisibleCols.push_back(std::make_unique<TQlvListColumn>());
    g->FVisibleCols.back()->FHasTotal = true;
    // The new total column makes the grand total row worth showing. No clause remains, so the text
    // is empty and filtering stays off.
    l.BuildFilter();
    EXPECT_EQ(d.Filter(), "");
    EXPECT_FALSE(d.Filtered());
    // d lives on the stack, so the list must let go of it before the test ends.
    l.FDataSet = nullptr;
}

TEST_F(ListaMembri, HeaderShowingAnInnerGroupIsReportedOnce)
{
    auto *g = l.FGrid;
    g->FGroups.resize(2);
    g->FGroups[0].FDisplay = "Gestiune";
    g->FGroups[1].FDisplay = "Articol";
    // The outer header asks for ARTICOL, which belongs to the inner group and has no single value
    // at that level. The inner header may show the same field, as it is its own.
    g->FGroups[0].FHeader = "Total <&_ARTICOL>";
    g->FGroups[1].FHeader = "Total <&_ARTICOL>";
    String msg, capt;
    AnswerMessage(&msg, &capt);
    l.BuildFilter();
    EXPECT_EQ(capt, "antetul invalid");
    EXPECT_TRUE(msg.contains("Gestiune")) << msg.toStdString();
    // Zero pending means the box did appear. One answer was registered, so a second report would
    // have found none.
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(ListaMembri, FilterCaptionWithoutMarks)
{
    // The marks either turn into words or disappear: $4 comes out as NU and @9 leaves no trace;
    // the outer blanks and the closing \r are trimmed.
    EXPECT_EQ(TQlvLista::NoFormattedFiltr(" $4 $5@9 A$5\r"), "NU (A)");
    l.FilterActive = false;
    // An old value is planted to show that a switched-off filter clears the parameter too;
    // otherwise the next step would still receive the earlier condition.
    l.AddParam("FILTRU", "vechi");
    EXPECT_EQ(l.GetFiltrare(false), "");
    EXPECT_EQ(l.FForm->Filtru, "");
    EXPECT_EQ(l.ParamValue("FILTRU").AsString(), "");
}

TEST_F(ListaMembri, FilterWithoutModifyRightIsTranslatedWithoutAsking)
{
    l.FilterActive = true;
    // The warning is on, yet no answer is registered: without the right to modify, the filter has
    // to be applied without opening a box.
    l.FilterWarn = true;
    l.lstModific = false;
    l.WhereClause = "@@CANT > 5";
    EXPECT_EQ(l.GetFiltrare(false), "CANT > 5");
    // The window's text carries colour marks, while the returned condition and the FILTRU
    // parameter stay plain.
    EXPECT_EQ(l.FForm->Filtru, "@20 FILTRU: @9CANT > 5");
    EXPECT_EQ(l.ParamValue("FILTRU").AsString(), "CANT > 5");
}

TEST_F(ListaMembri, CodedFilterLines)
{
    String c1, c2;
    // The expected conditions come from the same function the translation uses, so the test fixes
    // how lines are split and joined and not the SQL of a single condition.
    const String s1 = ConditieSQLFromFilter("CANT", "CANT", ">5", 1, c1, nullptr);
    const String s2 = ConditieSQLFromFilter("DEN", "DEN", "A", 0, c2, nullptr);
    ASSERT_FALSE(s1.isEmpty());
    ASSERT_FALSE(s2.isEmpty());
    EXPECT_EQ(l.TraduFiltru("@@x = 1"), "x = 1");
    EXPECT_EQ(l.FilterCaption, "x = 1");
    // A line reads as number, ^, field, = and value, with \r between lines. The number is the
    // argument 1 or 0 given above. The ; before the second value turns into the "or" between the
    // conditions and is no part of the value, as s2 is built from plain A.
    EXPECT_EQ(l.TraduFiltru("1^CANT=>5\r0^DEN=;A"), "(" + s1 + ")or(" + s2 + ")");
    EXPECT_EQ(l.FilterCaption, c1 + "\r sau \r" + c2 + "\r");
    EXPECT_EQ(l.TraduFiltru("1^CANT=>5\rDEN=A\r0^DEN=A"), "(" + s1 + ")") << "a line without ^ ends it";
    EXPECT_EQ(l.FForm->Filtru, c1 + "\r");
    EXPECT_EQ(l.TraduFiltru("ab"), "");
}

TEST_F(ListaMembri, FindNextSkipsTheCurrentMatchAndMovesOnlyToShownColumns)
{
    auto *d = new TMemTable;
    d->FieldDefs().Add("DEN", ftString, 20);
    d->FieldDefs().Add("OBS", ftString, 20);
    d->CreateDataSet();
    d->AppendRecord({Variant("mar"), Variant("")});
    d->AppendRecord({Variant("para"), Variant("")});
    d->AppendRecord({Variant("Marul"), Variant("")});
    d->AppendRecord({Variant("x"), Variant("ascuns")});
    // The list takes the dataset over, so it is created with new and not freed by the test.
    l.FDataSet = d;
    l.FGrid->FVisibleCols.push_back(std::make_unique<TQlvListColumn>());
    l.FGrid->FVisibleCols.back()->SetFieldName("DEN");
    // The cursor stands on mar, which itself matches. The search has to begin after it, pass para,
    // which does not contain the text, and stop at Marul, found without regard to case.
    d->First();
    l.LastSoughtString = "MAR";
    l.DoFind(false);
    EXPECT_EQ(d->FieldByName("DEN")->AsString(), "Marul");
    EXPECT_EQ(l.FGrid->CurrentField, "DEN");
    // Cleared so that the next search can show whether a match in OBS, which is not a shown
    // column, touches it: the row moves, the current column does not.
    l.FGrid->CurrentField.clear();
    l.LastSoughtString = "ASCUNS";
    l.DoFind(false);
    EXPECT_EQ(d->FieldByName("OBS")->AsString(), "ascuns");
    EXPECT_EQ(l.FGrid->CurrentField, "");
    String msg;
    AnswerMessage(&msg);
    l.LastSoughtString = "NIMIC";
    l.DoFind(false);
    EXPECT_EQ(msg, "N-am gasit \"NIMIC\"...");
    EXPECT_EQ(d->FieldByName("OBS")->AsString(), "ascuns") << "back on the row it started from";
}

TEST_F(ListaMembri, DeclaredFieldsGetTheirColumns)
{
    // One field each of integer, string and currency kind, none with a stored layout, so the list
    // reports that and makes default columns: the first declared field is shown, the other two go
    // among the undisplayed.
    l.AddField("COD", "Cod", ftInteger, 0, {ctStandard});
    l.AddField("DEN", "Denumire", ftString, 40, {ctStandard});
    l.AddField("PRET", "Pret", ftCurrency, 0, {ctStandard});
    String msg;
    AnswerMessage(&msg);
    l.InitFormatting();
    EXPECT_TRUE(msg.startsWith("Nu gasesc configurari")) << msg.toStdString();
    auto *g = l.FGrid;
    ASSERT_EQ(g->FVisibleCols.size(), 1u);
    EXPECT_EQ(g->FNewFixedRows, 1);
    EXPECT_EQ(g->FVisibleCols[0]->FieldName(), "COD");
    EXPECT_EQ(g->FVisibleCols[0]->FTipCol, 1);
    ASSERT_EQ(g->FNeafisateCols.size(), 2u);
    EXPECT_EQ(g->FNeafisateCols[0]->FTipCol, 0);
    EXPECT_EQ(g->FNeafisateCols[1]->FTipCol, 0) << "a currency field keeps the default data type code";

    // The same field declared again, now hidden, moves to the collection of hidden columns, and
    // one column is still shown.
    l.AddField("COD", "Cod", ftInteger, 0, {ctStandard, ctHidden});
    l.InitFormatting();
    EXPECT_EQ(g->FVisibleCols.size(), 1u);
    ASSERT_EQ(g->FVoodooCols.size(), 1u);
    EXPECT_EQ(g->FVoodooCols[0]->FieldName(), "COD");

    // The leading comma is skipped. A name without a declared field, cant, appears in capitals,
    // den gives its display name, and the text closes with ",...".
    EXPECT_EQ(l.MakeDisplayName(",cant,den"), "CANT,Denumire,...");
    EXPECT_EQ(l.MakeDisplayName(","), "");
    EXPECT_FALSE(TQlvListField().NumericField);
}

TEST_F(ListaMembri, NumericKindsAndRowHeights)
{
    l.AddField("A", "A", ftLargeint, 0, {ctStandard});
    l.AddField("B", "B", ftFMTBcd, 0, {ctStandard});
    EXPECT_FALSE(l.FieldByKey("A")->NumericField);
    EXPECT_TRUE(l.FieldByKey("B")->NumericField);

    auto *d = new TMemTable;
    d->FieldDefs().Add("NRCRT", ftInteger);
    d->FieldDefs().Add("RowHeight", ftInteger);
    d->CreateDataSet();
    d->AppendRecord({Variant(5), Variant(0)});
    l.FDataSet = d;
    // A uniform height overrides what the row says. Once it is 0, the row's own RowHeight counts,
    // and its 0 is raised to 1.
    l.UniformRowH = 3;
    EXPECT_EQ(l.SpecialRowHeight(), 3);
    l.UniformRowH = 0;
    EXPECT_EQ(l.SpecialRowHeight(), 1);
    // A larger value is planted to show that the maximum is worked out again from the rows and not
    // merely raised.
    l.FGrid->MaxRowHeight = 4;
    l.CalcRowHeights();
    EXPECT_EQ(l.FGrid->MaxRowHeight, 1);
}

TEST_F(ListaMembri, FileNameSectionIsCleaned)
{
    TStringList s;
    s.Add(" Lista a/b\\c|d*e ");
    l.SetHeaderFooter(hfListFName, s);
    l.ParseHeaders();
    // Outer blanks go, the slash, backslash and bar become underscores and the asterisk becomes x.
    // The line end is added by Text().
    EXPECT_EQ(l.NamesParsed[hfListFName]->Text(), "Lista a_b_c_dxe\r\n");
    EXPECT_EQ(l.GetHeaderFooter(hfListHeader)->Strings(0), " ") << "an empty section gets one blank line";
}

TEST_F(ListaMembri, ChartWindowReadsTheListThroughItsInterface)
{
    l.Internal_FTmpTable = "TMP_L";
    l.FGrid->FGroups.resize(1);
    l.FGrid->FGroups[0].FFieldName = "DEN";
    // The chart reads the table name and groups through this object, so both are set on the list
    // beforehand and come back unchanged.
    TGrafLista *g = l.GrafLista();
    EXPECT_EQ(g->Internal_FTmpTable(), "TMP_L");
    ASSERT_EQ(g->Groups().size(), 1u);
    EXPECT_EQ(g->Groups()[0].FFieldName, "DEN");
}
} // namespace

// A list window receives the rows in packets: the first with the opening, one more every second timer tick,
// the count growing on the work line, until an empty packet closes the generation. A document window gets
// them whole and no timer.
TEST_F(ListaGrupata, WindowReceivesTheRowsInPacketsAndADocumentWholeWithoutTimer)
{
    const int total = Val("SELECT count(*) FROM demo.lista_proba_grupata").toInt();
    // With packets of 2, more than 5 rows ensures that further packets have to follow the first.
    ASSERT_GT(total, 5);
    TQlvLista p;
    p.FConnection = conn;
    p.FMasterCommandText = l->FMasterCommandText;
    p.FMDIFrame = wnd;
    p.CreateForm(false);
    p.FPacketRecords = 2;
    TListaForm *f = p.FForm;
    f->StartTime = double(EncodeTime(9, 0, 0, 0));
    ASSERT_TRUE(p.OpenFinalDataSet());
    EXPECT_EQ(p.FDataSet->RecordCount(), 2) << "the first packet is shown before the rest comes";
    EXPECT_EQ(p.FGrid->DataSet(), p.FDataSet);
    EXPECT_FALSE(f->EOFTbl);
    EXPECT_TRUE(f->TimerEnabled);
    EXPECT_EQ(f->Inregistrari, 2);
    std::vector<int> seen;
    // Two ticks bring up to two rows. With 10 rows, for example, the opening gives 2, ticks 2, 4,
    // 6 and 8 bring the rest and tick 10 gets the empty packet. The limit of 4 * total ends the
    // loop if the generation fails to close.
    for (int tick = 0; tick < 4 * total && !f->EOFTbl; ++tick)
    {
        // The tick is called directly, so the test does not depend on real time.
        f->aTimerTimer();
        seen.push_back(p.FDataSet->RecordCount());
    }
    ASSERT_TRUE(f->EOFTbl);
    EXPECT_EQ(p.FDataSet->RecordCount(), total);
    EXPECT_EQ(f->Inregistrari, total);
    EXPECT_FALSE(f->TimerEnabled);
    EXPECT_TRUE(f->Caption().contains("- finish: ")) << f->Caption().toStdString();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], 2) << "odd ticks fetch nothing";
    EXPECT_EQ(seen[1], std::min(4, total));
    // the rows arrive in the working table's order, none twice
    std::vector<int64_t> ids;
    for (p.FDataSet->First(); !p.FDataSet->Eof(); p.FDataSet->Next())
        ids.push_back(p.FDataSet->FieldByName("GLOBALID")->AsLargeInt());
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    // adjacent_find sees just neighbouring repeats, which is enough because the ids were found
    // sorted.
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());

    TQlvLista d;
    d.FConnection = conn;
    d.FMasterCommandText = l->FMasterCommandText;
    d.FMDIFrame = wnd;
    d.CreateForm(true);
    // Set here too, to show that a document window ignores the packet size.
    d.FPacketRecords = 2;
    ASSERT_TRUE(d.OpenFinalDataSet());
    EXPECT_EQ(d.FDataSet->RecordCount(), total);
    EXPECT_TRUE(d.FForm->EOFTbl);
    EXPECT_FALSE(d.FForm->TimerEnabled);
}

// The working table goes when the list's window is freed; the previous table of a rebuild before the current
// one; a list kept on the server, read from a file or over a depot's raw table leaves the table alone.
TEST_F(ListaDb, WorkingTableIsDroppedWithTheWindow)
{
    // to_regclass gives null for a missing table instead of an error. The question goes over conn,
    // the connection the lists use, because temporary tables are visible in their own session.
    auto exists = [this](const char *t)
    { return Val(QString("SELECT CASE WHEN to_regclass('pg_temp.%1') IS NULL THEN 0 ELSE 1 END").arg(t)) == "1"; };
    struct Case
    {
        const char *name;
        bool temporar, fromDisk, depotRaw, withOld;
        bool curGone, oldGone;
    };
    const Case cases[] = {
        {"session table", true, false, false, false, true, false},
        {"previous first", true, false, false, true, false, true},
        {"kept on the server", false, false, false, false, false, false},
        {"read from a file", true, true, false, false, false, false},
        {"depot's raw table", true, false, true, false, false, false},
    };
    for (const Case &k : cases)
    {
        SCOPED_TRACE(k.name);
        // Some cases leave one or both tables behind, hence IF NOT EXISTS: a case then starts with
        // both present whatever the one before it did.
        for (const char *t : {"tmp_lst71_cur", "tmp_lst71_old"})
            conn->ExecSQL(QString("CREATE TEMPORARY TABLE IF NOT EXISTS %1 (x integer)").arg(t));
        auto l = std::make_unique<TQlvLista>();
        l->FConnection = conn;
        l->SetTMPTable("TMP_LST71_CUR");
        if (k.withOld)
            l->FTmpTableOld = "TMP_LST71_OLD";
        l->Temporar = k.temporar;
        l->TemporarDepozitatBrut = k.depotRaw;
        l->IsLoadedFromDisk = k.fromDisk;
        TListaForm *f = new TListaForm(nullptr);
        f->Lista = l.get();
        // Freeing the window is what triggers the drop, through its Lista pointer, so the list has
        // to be alive at this moment. In the case with a previous table, that one goes and the
        // current one stays.
        delete f;
        EXPECT_EQ(!exists("tmp_lst71_cur"), k.curGone);
        EXPECT_EQ(!exists("tmp_lst71_old"), k.oldGone);
    }
    // a table named outright goes before the others; a name the server refuses leaves the window free to go
    TQlvLista l;
    l.FConnection = conn;
    l.SetTMPTable("tmp_lst71_cur");
    // Both tables are still there from the last case. Naming one drops that one and leaves the
    // list's current table in place.
    l.DropTmptable("tmp_lst71_old");
    EXPECT_FALSE(exists("tmp_lst71_old"));
    EXPECT_TRUE(exists("tmp_lst71_cur"));
    EXPECT_THROW(l.DropTmptable("x; DROP TABLE tmp_lst71_cur"), std::exception);
    EXPECT_TRUE(exists("tmp_lst71_cur"));
    l.SetTMPTable("bad name;");
    auto *f = new TListaForm(nullptr);
    f->Lista = &l;
    // The same kind of refused name must not surface here: an exception leaving a destructor would
    // end the program.
    EXPECT_NO_THROW(delete f);
    conn->ExecSQL("DROP TABLE IF EXISTS tmp_lst71_cur");
}

// Windows the engine makes over one of the framework's main windows are among its children until closed or
// freed; the one shown last is its current child; a document-style window is not among them.
TEST(ListaFereastra, WindowsOverAMainWindowAreAmongItsChildren)
{
    InitTextModules();
    if (!Ml)
        CreateMainTextModules(Application);
    // Declared before the lists, so it is destroyed after them; their windows refer to it.
    std::unique_ptr<CalcWnd> mw(NewForm<CalcWnd>(nullptr));
    auto a = std::make_unique<TQlvLista>(), b = std::make_unique<TQlvLista>(), d = std::make_unique<TQlvLista>();
    for (TQlvLista *l : {a.get(), b.get(), d.get()})
        l->FMDIFrame = mw.get();
    a->CreateForm(false);
    b->CreateForm(false);
    d->CreateForm(true);
    // The object that keeps the child windows is reached through the main window; asking again
    // gives the same one, and the list windows made earlier already point to it.
    TListaHost *host = TListaHost::Of(mw.get());
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(TListaHost::Of(mw.get()), host) << "one per main window";
    EXPECT_EQ(a->FForm->Host, host);
    EXPECT_EQ(d->FForm->Host, nullptr);
    ASSERT_EQ(mw->GetChildCount(), 2);
    EXPECT_EQ(mw->GetChild(0), a->FForm);
    EXPECT_EQ(mw->GetChild(1), b->FForm);
    // Showing b makes it current, so closing it next has to hand that role to a.
    b->FForm->QlvTitleFormShow();
    EXPECT_EQ(mw->CurrentChild(), b->FForm);
    b->FForm->Close();
    EXPECT_EQ(mw->GetChildCount(), 1) << "closing leaves the children";
    EXPECT_EQ(host->Current, a->FForm) << "the last one left is current";
    EXPECT_EQ(mw->CurrentChild(), a->FForm);
    // Frees the list together with its window, which was not closed before; no pointer to it may
    // remain in the main window.
    a.reset();
    EXPECT_EQ(mw->GetChildCount(), 0) << "freed without closing, it leaves them too";
    EXPECT_EQ(mw->CurrentChild(), nullptr);
}
