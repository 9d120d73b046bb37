// Selection-form helpers over the sandbox: filter rows and work tables, the code selectors writing their
// filter rows, the shared choice queries, the reference trial balance, and the state of a selection form
// saved and restored (also for a scheduled job line).
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "accounting/charts/DifBala.h"
#include "lists/ListUtils.h"
#include "lists/Lista.h"
#include "lists/QlvSaveRestore.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "framework/data/QlvDataEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

// Runs the list helpers against a real test database and reads their effect back with plain SQL,
// mostly as rows of tmp_manevra_liste. The fixture publishes one open connection, user 1 and the
// working month December 2025 in globals, because many helpers take no connection or period
// argument. A handler for a modal form has to be queued before the call that opens the form. The
// form-state tests save one SelForm, then restore into a fresh one, so a value can only come from
// the files or the server.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Fixture for the tests below. It changes process-wide globals, so whatever a test alters has to
// be put back here or by the test itself, otherwise the next test starts from a different session.
class ListHelpers : public DataFixture
{
protected:
    // Order matters: the connection is opened and published in Qlv32_MainSQLConnection before the
    // calls that get no connection passed, such as GetDrepturiUser(1) at the end.
    void SetUp() override
    {
        DataFixture::SetUp();
        InitTextModules();
        Quelvar_DeskTopApp = true;
        oldUnattended = MsgDlgUnattended;
        // With this flag off a message comes up as a real modal form, which is what
        // AnswerMessage() waits for. The old value was kept on the line before and returns in
        // TearDown().
        MsgDlgUnattended = false;
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        conn->VS.g_UserID = 1;
        conn->VS.g_sUser = "ADMIN";
        conn->VS.g_Subunitate = 1;
        conn->VS.g_DenFirmaPresc = "DEMO";
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2025, 12});
        // The server needs the same month as g_AnLuna, so it is written by hand. The last argument
        // false keeps the setting for the whole session; with true it would end with the
        // transaction and later queries would not see 2025 and 12.
        Exec("SELECT set_config('PKG_GLOBALS.ANLUCRU', '2025', false), set_config('PKG_GLOBALS.LUNALUCRU', '12', false)");
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
    }
    // Runs after a failed ASSERT too, so the job and skip flags that single tests raise are
    // lowered here rather than at the end of those tests. The rights are closed while the
    // connection still exists; the base class comes last.
    void TearDown() override
    {
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        SetParamJob = false;
        aCodJob1 = 0;
        Qlv_SkipListe = false;
        delete g_AnLuna;
        g_AnLuna = nullptr;
        MsgDlgUnattended = oldUnattended;
        DataFixture::TearDown();
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    String Val(const String &sql) { return Scalar(conn, sql); }
    // The filter rows in the order written: FILTRU|VALOARE|VALOARE1 each.
    QStringList Filtre()
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        // ctid is the physical place of a row in a PostgreSQL table. It stands in for a sequence
        // number and matches the order of writing as long as the rows are simply appended.
        q.SetSQLText("SELECT filtru, valoare, valoare1, filtru1, filtru2, valoare2 FROM tmp_manevra_liste ORDER BY ctid");
        q.Open();
        QStringList r;
        for (; !q.Eof(); q.Next())
            r << q.Fields(0)->AsString() + "|" + q.Fields(1)->AsString() + "|" + q.Fields(2)->AsString();
        return r;
    }
    // Queues an answer for the next modal form. The text is stored only when that form appears, so
    // the String behind the pointer must live until then; null means that the wording does not
    // matter.
    void AnswerMessage(String *text)
    {
        h.ExpectModal(
            [this, text](TCustomForm &f)
            {
                // The cast to a reference throws if another kind of form opens, so an unexpected
                // dialog is not quietly answered as if it were the message.
                auto &m = dynamic_cast<TMessageForm &>(f);
                if (text)
                    *text = m.MsgLAbel->Caption();
                h.Click(m.BtnOk);
            });
    }

    TQlvSQLConnection *conn = nullptr;
    Harness h;
    bool oldUnattended = false;
};

TEST_F(ListHelpers, FilterRowsWorkTablesAndSequences)
{
    // the filter name first, the first value, then the second name: the argument order of the call
    SetFiltre(conn, "CODGEST", "12", "", "", "", "", false);
    // Here 7 goes to valoare1, CODLOC to filtru1, v'2 to valoare2 and F2 to filtru2. The quote
    // inside v'2 must arrive as data and not end the SQL text.
    SetFiltre(conn, "CODGEST", "13", "7", "CODLOC", "v'2", "F2", true);
    EXPECT_EQ(Filtre(), (QStringList{"CODGEST|12|", "CODGEST|13|7"}));
    EXPECT_EQ(Val("SELECT filtru1 || '/' || filtru2 || '/' || valoare2 FROM tmp_manevra_liste WHERE valoare = '13'"),
              "CODLOC/F2/v'2");
    SetFiltre(conn, "ALLPART", "1", "", "", "", "", false);
    EXPECT_EQ(Filtre().size(), 3);

    struct Case
    {
        bool trunc, pragma;
    } cases[] = {{false, false}, {true, false}, {true, true}};
    for (const Case &c : cases)
    {
        // A new row for each round; without it the second and third rounds would find the table
        // already empty and prove nothing about their flags.
        SetFiltre(conn, "X", "1", "", "", "", "", true);
        CleanTemp(conn, c.trunc, c.pragma);
        EXPECT_TRUE(Filtre().isEmpty()) << c.trunc << c.pragma;
    }

    // Declarators are initialised from left to right, so a is drawn before b. Only growth is
    // required, not a step of one.
    const int64_t a = GetSecventa(), b = GetSecventa();
    EXPECT_GT(b, a);
    CreazaTabela("TMP_LISTA_6601", "CODGEST NUMBER, DEN VARCHAR2(40)", "ADMIN");
    Exec("INSERT INTO tmp_lista_6601 VALUES (1, 'x')");
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_lista_6601"), "1");
    // a column text that would change the statement is refused
    EXPECT_ANY_THROW(CreazaTabela("TMP_LISTA_6602", "A NUMBER); DROP TABLE ngest; --", "ADMIN"));
    // The refused column text carried a DROP of ngest. Finding the table still in the catalogue
    // shows that no part of that text was run.
    EXPECT_EQ(Val("SELECT count(*) FROM pg_class WHERE relname = 'ngest'"), "1");
    StergeTabela("TMP_LISTA_6601");
    // to_regclass gives NULL for a missing name where a direct select would raise an error, so the
    // check itself works after the table is gone.
    EXPECT_EQ(Val("SELECT CASE WHEN to_regclass('pg_temp.tmp_lista_6601') IS NULL THEN 1 ELSE 0 END"), "1");

    Exec("INSERT INTO qlvadmin.lists (listid, listver, codset, name, ordine) VALUES (6603, 0, 1, 'a', 4), "
         "(6603, 1, 1, 'b', NULL)");
    // The next number is the highest one plus one, and the NULL of the second row is passed over:
    // 4 gives 5. A list without rows, like 6604, starts at 1.
    EXPECT_EQ(GetNextOrdine(6603), 5);
    EXPECT_EQ(GetNextOrdine(6604), 1);
    // Renaming the function makes the server call fail on purpose. GetNextOrdine() then answers 0,
    // a value distinct from the 1 of an empty list.
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "ALTER FUNCTION qlvadmin.pkg_list_utils_nextordine(numeric, numeric) RENAME TO x6600");
    EXPECT_EQ(GetNextOrdine(6603), 0);
}

TEST_F(ListHelpers, FreeConnectionOnlyWhenListsMayRunApart)
{
    EXPECT_EQ(GetAFreeConnection(), conn); // no constants holder: no multithreading
    const bool oldViews = Qlv_TestViews;
    // Raised only while TKConst is being constructed; the old value is back before the cases run.
    Qlv_TestViews = true;
    KConst = new TKConst(nullptr, conn);
    Qlv_TestViews = oldViews;
    // pooled tells whether a connection other than conn is expected. That is so only when
    // multithreading is on and neither the closing nor the configuration mode is active.
    struct Case
    {
        const char *name;
        bool multi, closing, config, pooled;
    } cases[] = {
        {"multithreading", true, false, false, true},
        {"multithreading off", false, false, false, false},
        {"month-end closing", true, true, false, false},
        {"configuration mode", true, false, true, false},
    };
    for (const Case &c : cases)
    {
        KConst->MultiThreading_MODE = c.multi;
        Quelvar_InInchideri = c.closing;
        ConfigMODE = c.config;
        TQlvSQLConnection *got = GetAFreeConnection();
        EXPECT_EQ(got != conn, c.pooled) << c.name;
        // Needed beside the previous check: a null pointer also differs from conn and would pass
        // there as a pooled connection.
        EXPECT_NE(got, nullptr) << c.name;
    }
    // TearDown() does not reset these two flags or KConst, so the test has to do it.
    Quelvar_InInchideri = false;
    ConfigMODE = false;
    delete KConst;
    KConst = nullptr;
}

TEST_F(ListHelpers, TreeSelectorWritesCombinationsAndReconcilesARestoredTree)
{
    // Both queries carry their rows in VALUES, so no table is needed. codm ties a detail to its
    // master; B has no details on purpose.
    const String master = "SELECT c::numeric AS codm, d AS denm FROM (VALUES (1, 'A'), (2, 'B'), (3, 'C')) v(c, d)";
    const String detail = "SELECT c::numeric AS codd, m::numeric AS codm, d AS dend FROM "
                          "(VALUES (11, 1, 'A1'), (12, 1, 'A2'), (31, 3, 'C1')) v(c, m, d)";
    TForm form(nullptr);
    auto *tree = new TQlvTreeView(&form);
    tree->SetParent(&form);
    {
        TSelTreeObj sel(tree, master, detail);
        EXPECT_EQ(sel.CountCombinat(), 4); // A twice, B once, C once
        sel.AddNode("1", "A");
        sel.AddNode("1", "A"); // no child twice
        sel.AddNode("2", "B");
        // Four nodes are A, A1, A2 and B: adding a master brings its details along, and the second
        // call for A adds nothing. As combinations they count three, since A stands for its two
        // details and B for itself.
        EXPECT_EQ(tree->Items()->Count(), 4);
        EXPECT_EQ(sel.SelCountCombinat(), 3);
        sel.ReadCodCombinat(conn, "CODGEST");
        // A master without details writes its code alone; one with details writes a row per
        // detail, master first. The rows come from the last node to the first: B, then A2, then
        // A1.
        EXPECT_EQ(Filtre(), (QStringList{"CODGEST|2|", "CODGEST|1|12", "CODGEST|1|11"}));
        // what a list procedure reads of them
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(conn);
        sp.SetProcName("PKG_LISTA_PROBA.FILTRE");
        sp.Params()[1].SetAsString("CODGEST");
        sp.ExecProc();
        // The procedure joins master and detail with a dot and gives the codes in ascending order,
        // so the reversed order of the rows does not show in its result.
        EXPECT_EQ(sp.Params()[0].AsString(), "1.11,1.12,2");
        CleanTemp(conn, false, false);
        sel.ReadAllCodMaster(conn, "M");
        sel.ReadCodMaster(conn, "N");
        sel.ReadCodDetail(conn, "D");
        // M holds all masters in the tree. N holds only B, because A is represented by its
        // details. D holds the detail codes without their master.
        EXPECT_EQ(Filtre(), (QStringList{"M|1|", "M|2|", "N|2|", "D|11|", "D|12|"}));

        // the pick list takes a master from the choices
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                auto *l = dynamic_cast<TQlvListDialogFrm *>(&f);
                ASSERT_NE(l, nullptr);
                // All three masters are still offered, although A and B are in the tree: AddNode()
                // does not take them off the choices, while a pick from this dialog does.
                ASSERT_EQ(l->Dlg->Count(), 3);
                EXPECT_EQ(l->Dlg->GetItem(2)->Display, "C");
                l->Grid->SetRow(2);
                l->GridDblClick(l->Grid);
                // Reached only if the double click left the form open; without it the modal loop
                // would have nothing to end it.
                if (f.ModalResult() == mrNone)
                    f.SetModalResult(mrCancel);
            });
        sel.GetListDlg(tree);
        EXPECT_NE(sel.GetNode({"3", ""}), nullptr);
        EXPECT_NE(sel.GetNode({"3", "31"}), nullptr);
        EXPECT_EQ(sel.MasterCount(), 2);

        // removing a detail returns its master only when it is not offered; removing a master always does
        tree->SetSelected(sel.GetNode({"3", "31"}));
        sel.RemoveItem();
        EXPECT_EQ(sel.MasterCount(), 3);
        tree->SetSelected(sel.GetNode({"3", ""}));
        sel.RemoveItem();
        // C went back to the choices once with its detail and once more with its own node, so the
        // count runs 2, 3, 4.
        EXPECT_EQ(sel.MasterCount(), 4);
    }
    EXPECT_EQ(tree->Items()->Count(), 0); // the selector empties its tree

    // a tree restored from file: a master gone from the database is dropped; a full master is no longer offered,
    // one holding only part of its details still is
    auto add = [&](TTreeNode *parent, const String &cap, const String &m, const String &d)
    { return tree->Items()->AddChildObject(parent, cap, new TObjID{m, d}); };
    // The nodes are put into the tree before a selector exists, as after loading from a file. The
    // selector learns of them only through ClearLoadedRecs() further down.
    TTreeNode *a = add(nullptr, "A", "1", "");
    add(a, "A1", "1", "11");
    add(a, "A2", "1", "12");
    TTreeNode *z = add(nullptr, "Z", "9", "");
    add(z, "Z1", "9", "91");
    TTreeNode *c = add(nullptr, "C", "3", "");
    add(c, "C9", "3", "39"); // a detail gone from the database
    TSelTreeObj sel(tree, master, detail);
    // A holds both 11 and 12 and leaves the choices. Z has code 9, which the master query does not
    // return, so it goes with its child. C loses only C9 and stays as a node without details.
    sel.ClearLoadedRecs();
    EXPECT_EQ(sel.GetNode({"9", ""}), nullptr);
    EXPECT_EQ(sel.GetNode({"3", "39"}), nullptr);
    EXPECT_NE(sel.GetNode({"3", ""}), nullptr);
    EXPECT_EQ(sel.MasterCount(), 2); // B and C stay offered, A is whole
}

TEST_F(ListHelpers, ListBoxAndDataSetSelectors)
{
    TForm form(nullptr);
    auto *lb = new TListBox(&form);
    lb->SetParent(&form);
    const String sql = "SELECT c::numeric AS cod, d AS den FROM (VALUES (1, 'Unu'), (2, 'Doi'), (3, 'Trei')) v(c, d)";
    {
        TSelListBoxObj sel(lb, sql, true);
        lb->Items()->AddObject("Doi", NewCodItem("2")); // restored from file
        // The item was put straight into the list box, so the selector still offers code 2 until
        // this call matches the two: three choices become two.
        sel.ClearLoadedRecs();
        EXPECT_EQ(sel.MasterCount(), 2);
        sel.AddItem("3", "Trei");
        sel.ReadCodMaster(conn, "CODPART");
        EXPECT_EQ(Filtre(), (QStringList{"CODPART|2|", "CODPART|3|"}));
        lb->SetItemIndex(0);
        sel.RemoveItem();
        // AddItem() left Trei among the choices, so the count was still 2; taking Doi out of the
        // box gives it back and makes 3.
        EXPECT_EQ(sel.MasterCount(), 3);
        EXPECT_EQ(lb->Items()->Count(), 1);
        lb->SetItemIndex(-1);
        sel.RemoveItem(); // nothing selected: nothing happens
        EXPECT_EQ(lb->Items()->Count(), 1);
    }
    EXPECT_EQ(lb->Items()->Count(), 0); // forced clear

    // one item at most in single choice; the rest of the choices written when forced
    auto *ds = new TMemTable(nullptr);
    ds->FieldDefs().Add("COD", ftString, 10);
    ds->FieldDefs().Add("DEN", ftString, 20);
    ds->CreateDataSet();
    ds->AppendRecord({Variant("5"), Variant("Cinci")});
    ds->AppendRecord({Variant("6"), Variant("Sase")});
    // Declared after the form and therefore destroyed before it, while the list box still exists.
    TSelDataSetObj single(lb, ds, false);
    CleanTemp(conn, false, false);
    // The box is empty at this point. The forced read then writes the choices themselves, here 5
    // and 6, instead of writing nothing.
    single.ReadCodMasterForce(conn, "CODCLASEA");
    EXPECT_EQ(Filtre(), (QStringList{"CODCLASEA|5|", "CODCLASEA|6|"}));
    // Both rounds take the first row offered. The box must still hold one item with code 5
    // afterwards, so a second pick does not pile up on the first.
    for (int pick : {0, 0})
    {
        h.ExpectModal(
            [&, pick](TCustomForm &f)
            {
                auto *l = dynamic_cast<TQlvListDialogFrm *>(&f);
                ASSERT_NE(l, nullptr);
                l->Grid->SetRow(pick);
                l->GridDblClick(l->Grid);
                if (f.ModalResult() == mrNone)
                    f.SetModalResult(mrCancel);
            });
        single.GetListDlg(lb);
    }
    EXPECT_EQ(lb->Items()->Count(), 1);
    EXPECT_EQ(CodOfItem(lb->Items()->Objects(0)), "5");
    ClearCodItems(lb);
}

TEST_F(ListHelpers, ChoiceQueriesFollowTheSessionSubunit)
{
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (6601, 'S1'), (6603, 'S3') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (66011, 'G1', 6601), (66031, 'G3', 6603), "
         "(66032, 'G3b', 6603)");
    // 66032 is left out of the dedicated list on purpose; it is what tells CT_GEST() from
    // CT_GEST_NO4() below.
    Exec("INSERT INTO tmp_gestdedicate (codgest) VALUES (66011), (66031)");
    Exec("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (6601), (6603)");
    // Keeps only codes above 66000, the range used by this test, so rows already in the database
    // do not disturb the comparison. The order is that of the query itself.
    auto codes = [&](const String &sql)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(sql);
        q.Open();
        QStringList r;
        for (; !q.Eof(); q.Next())
            if (q.Fields(0)->AsLargeInt() > 66000)
                r << q.Fields(0)->AsString();
        return r;
    };
    conn->VS.g_Subunitate = 1;
    // Subunit 1 sees both dedicated codes, across subunits. 6603 narrows them to 66031. The NO4
    // query keeps the subunit but ignores the dedicated list, so 66032 appears as well.
    EXPECT_EQ(codes(CT_GEST()), (QStringList{"66011", "66031"}));
    conn->VS.g_Subunitate = 6603;
    EXPECT_EQ(codes(CT_GEST()), QStringList{"66031"});
    EXPECT_EQ(codes(CT_GEST_NO4()), (QStringList{"66031", "66032"}));

    Exec("INSERT INTO teme VALUES (66001, 'Tema'), (66002, 'Alta')");
    Exec("INSERT INTO cursuri1 VALUES (1, 7, 66001), (2, 8, 66001)");
    // Without a list both themes come, by name: Alta before Tema. With 7,8 two rows of cursuri1
    // lead to 66001, which still comes back once.
    EXPECT_EQ(codes(CT_TEME("")), (QStringList{"66002", "66001"}));
    EXPECT_EQ(codes(CT_TEME("7,8")), QStringList{"66001"});

    // a type shown by its latest record up to the working month
    Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (66001, 'Marfa'), (66002, 'Servicii')");
    Exec("INSERT INTO ioart1 (codioart1, codioart, alstart, alstop, mg, anstart, lunastart) VALUES "
         "(66001, 66001, 0, 0, 1, 2025, 1), (66002, 66001, 0, 0, 5, 2025, 6), (66003, 66002, 0, 0, 5, 2025, 1), "
         "(66004, 66002, 0, 0, 1, 2025, 6), (66005, 66002, 0, 0, 5, 2026, 1)");
    // For 66001 the June 2025 record with mg 5 replaces the January one with 1, so it drops out.
    // For 66002 June 2025 has mg 1 and counts; the record of January 2026 lies after the working
    // month December 2025 and is ignored.
    EXPECT_EQ(codes(CT_IOART_STOC()), QStringList{"66002"});

    Exec("INSERT INTO planifprod VALUES (66001, 'P1', '2025-12-01', 49, 6603, NULL), "
         "(66002, 'P2', '2025-12-02', 49, 6603, 5), (66003, 'P3', '2025-12-03', 49, 6603, NULL)");
    Exec("INSERT INTO necesardoc VALUES (1, 77, 66003)");
    // P3 is tied to document 77 through necesardoc, so it is left out for document 0 and offered
    // when 77 itself asks. The S query also leaves out P2, the row whose last column is filled.
    EXPECT_EQ(codes(CT_DETALIERI(49, 0)), (QStringList{"66001", "66002"}));
    EXPECT_EQ(codes(CT_DETALIERI(49, 77)), (QStringList{"66001", "66002", "66003"}));
    EXPECT_EQ(codes(CT_DETALIERI_S(49, 0)), QStringList{"66001"});
    // For these queries only the running is checked: the helper opens and walks them, and their
    // rows are not compared.
    for (const String &sql : {CT_MIFIX(), CT_CODMIFIX(), CT_NRINV(), CT_IOART_STOC_CU_ADOAS(), CT_CLASEART(),
                              CT_CLASEART_SIMBOL(), CT_CLASEARTS(), CT_AUTO(), CT_SOFERI(), CT_SECTII()})
        EXPECT_NO_THROW(codes(sql)) << sql.toStdString();
}

TEST_F(ListHelpers, ReferenceBalanceIsFixedAndCompared)
{
    // The label is also the end of the reference table's name: Dec2025 gives lst_balanta_dec2025,
    // lower case because PostgreSQL folds unquoted names.
    EXPECT_EQ(Eticheta_Balanta(2025, 12), "Dec2025");
    EXPECT_EQ(Eticheta_Balanta(2024, 6), "Iun2024");
    // the balance the list computes: supplier 401 (under synthetic 40) opened the year owing 90 and took 10 more in
    // December against client 4111, which opened at 10 and was settled in November
    Exec("INSERT INTO ncont (codcont, simbol, denumire, tipcont, codparinte) VALUES (9140, '40', 'Furnizori', 1, 0), "
         "(9141, '401', 'Furnizori interni', 1, 9140), (9142, '4111', 'Clienti', 0, 0), (9143, '5311', 'Casa', 0, 0)");
    Exec("INSERT INTO ncontsold (codcontsold, codcont, an, luna, soldic, soldid) VALUES (9141, 9141, 2025, 1, 90, 0), "
         "(9142, 9142, 2025, 1, 0, 10)");
    Exec("INSERT INTO jurnal (an, luna, contd, contc, valoare, subunitatea) VALUES (2025, 12, 9142, 9141, 10, 1), "
         "(2025, 11, 9143, 9142, 10, 1)");
    TButton s(nullptr);
    String msg;
    AnswerMessage(&msg);
    FixareBalantaEtalon(&s);
    EXPECT_TRUE(msg.contains("a fost incheiat cu succes")) << msg.toStdString();
    EXPECT_EQ(Val("SELECT count(*) FROM lst_balanta_dec2025"), "4");
    // For 401 the opening credit 90 plus the December credit 10 closes at 100, and 40 repeats its
    // child's sums with frunza 0. For 4111 the opening debit 10 is cancelled by 10 credit from
    // November, and the December debit of 10 is what remains.
    EXPECT_EQ(Val("SELECT string_agg(concat_ws(':', simbol, frunza, soldid, soldic, rulajpd, rulajpc, rulajcd, rulajcc, "
                  "soldfd, soldfc), ' ' ORDER BY simbol) FROM lst_balanta_dec2025"),
              "40:0:0.00:90.00:0.00:0.00:0.00:10.00:0.00:100.00 401:1:0.00:90.00:0.00:0.00:0.00:10.00:0.00:100.00 "
              "4111:1:10.00:0.00:0.00:10.00:10.00:0.00:10.00:0.00 5311:1:0.00:0.00:10.00:0.00:0.00:0.00:10.00:0.00");
    EXPECT_EQ(Val("SELECT count(*) FROM jurnal_etalon WHERE an = 2025 AND luna = 12"), "1");

    TQlvLista l;
    l.FConnection = conn;
    // Computes the current balance into tmp_lst_balanta. It has to come before CompareBalanta(),
    // and the updates further down change this same table to produce differences.
    l.InitTabelaFixa(conn, "TMP_LST_BALANTA", "PKG_LIST_BASE_BALANTA.PROCESSLIST");
    EXPECT_TRUE(l.CompareBalanta("Dec2025", true)); // the same balance: nothing shown
    EXPECT_TRUE(l.CompareBalanta("Nov2025", false)); // no reference, no question: nothing shown
    AnswerMessage(&msg);
    EXPECT_TRUE(l.CompareBalanta("Nov2025", true)); // the automatic check warns
    EXPECT_TRUE(msg.startsWith("Nu exista")) << msg.toStdString();

    // a changed closing credit shows the account twice: the reference's values and the current ones
    Exec("UPDATE tmp_lst_balanta SET soldfc = 90 WHERE simbol = '401'");
    Exec("UPDATE tmp_lst_balanta SET soldfc = 5 WHERE simbol = '40'"); // a synthetic account takes no part
    h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrNo); });
    EXPECT_TRUE(l.CompareBalanta("Dec2025", false)); // declined: no form
    QStringList rows;
    h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrYes); });
    // Two handlers are queued for one call and used in order: the first agrees to the question,
    // the second receives the form with the differences.
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &d = dynamic_cast<TFrmDifBala &>(f);
            EXPECT_FALSE(d.PExit->Visible());
            for (d.CDDif->First(); !d.CDDif->Eof(); d.CDDif->Next())
                rows << d.CDDif->FieldByName("Simbol")->AsString() + ":" +
                            d.CDDif->FieldByName("D_SF_C")->AsString() + ":" +
                            d.CDDif->FieldByName("V_SF_C")->AsString() + ":" + d.CDDif->FieldByName("N_SF_C")->AsString();
            f.SetModalResult(mrCancel);
        });
    // False comes back only here, where the differences were really shown. Equal balances, a
    // missing reference and a declined question all gave true above.
    EXPECT_FALSE(l.CompareBalanta("Dec2025", false));
    // the unchanged zero account differs nowhere and is not shown; the changed one folds into one row
    EXPECT_EQ(rows, (QStringList{"401:-10:100:90"}));

    // without the right nothing is computed
    CloseDrepturiUser();
    QLVDB_UserCode = 2;
    GetDrepturiUser(2);
    // Emptied first, so a row found after the call could only have been written by it, now running
    // for user 2.
    Exec("DELETE FROM jurnal_etalon");
    FixareBalantaEtalon(&s);
    EXPECT_EQ(Val("SELECT count(*) FROM jurnal_etalon"), "0");
}

// A selection form with one control of each saved kind.
class SelForm : public TQlvTitleForm
{
public:
    // The form owns the controls through the this argument. Their names matter: the saved files of
    // the tree and the list end in _Tree and _Lista.
    explicit SelForm(TComponent *o) : TQlvTitleForm(o)
    {
        auto place = [this](TControl *c, const char *name)
        {
            c->SetName(name);
            c->SetParent(this);
        };
        DataIni = new TEdit(this);
        place(DataIni, "DataIni");
        // The tag marks the edit as part of the period. Liber gets none, and that difference
        // decides whether the text is restored.
        DataIni->SetTag(1001);
        Liber = new TEdit(this);
        place(Liber, "Liber");
        LunaIni = new TQlvActiveCombo(this);
        place(LunaIni, "LunaIni");
        LunaIni->SetTag(1003);
        LunaFin = new TQlvActiveCombo(this);
        place(LunaFin, "LunaFin");
        LunaFin->SetTag(1004);
        for (auto *c : {LunaIni, LunaFin})
            for (const char *m : {"Ian", "Feb", "Mar"})
                c->Items()->Add(m);
        Radio = new TQlvRadioGroup(this);
        place(Radio, "Radio");
        Radio->Items()->Add("a");
        Radio->Items()->Add("b");
        Radio->Items()->Add("c");
        Bifa = new TQlvActiveCheckBox(this);
        place(Bifa, "Bifa");
        Lookup = new TQlvDBLookup(this);
        place(Lookup, "Lookup");
        Lista = new TListBox(this);
        place(Lista, "Lista");
        Optiuni = new TCheckListBox(this);
        place(Optiuni, "Optiuni");
        for (const char *o : {"x", "y", "z"})
            Optiuni->Items()->Add(o);
        Tree = new TQlvTreeView(this);
        place(Tree, "Tree");
        Date = new TMemTable(this);
        Date->FieldDefs().Add("COD", ftInteger);
        Date->FieldDefs().Add("DEN", ftString, 20);
        Date->CreateDataSet();
        DS = new TDataSource(this);
        DS->SetDataSet(Date);
        Grid = new TQlvDBGrid(this);
        place(Grid, "Grid");
        Grid->SetDataSource(DS);
    }
    // The body runs before the base class destroys the owned controls, so the codes attached to
    // list items and tree nodes can still be reached and cleared.
    ~SelForm() override
    {
        ClearCodItems(Lista);
        ClearTreeRecords(Tree);
    }
    TEdit *DataIni, *Liber;
    TQlvActiveCombo *LunaIni, *LunaFin;
    TQlvRadioGroup *Radio;
    TQlvActiveCheckBox *Bifa;
    TQlvDBLookup *Lookup;
    TListBox *Lista;
    TCheckListBox *Optiuni;
    TQlvTreeView *Tree;
    TMemTable *Date;
    TDataSource *DS;
    TQlvDBGrid *Grid;
};

TEST_F(ListHelpers, SelectionFormStateComesBackAfterOkOnly)
{
    const String key = "FisaMag_100_0";
    {
        SelForm f(nullptr);
        f.DataIni->SetText("01.12.2025");
        f.Liber->SetText("nu se restaureaza");
        f.LunaIni->SetItemIndex(1);
        f.LunaFin->SetItemIndex(2);
        f.Radio->SetItemIndex(2);
        f.Bifa->SetChecked(true);
        f.Lookup->SetKeyValue(42);
        f.Lookup->SetText("Partener 42");
        f.Lista->Items()->AddObject("Gestiunea 7", NewCodItem("7"));
        // An item without a code object has to survive the trip too; after the restore its code
        // reads as empty text.
        f.Lista->Items()->AddObject("Fara cod", nullptr);
        f.Optiuni->SetChecked(2, true);
        TTreeNode *a = f.Tree->Items()->AddObject(nullptr, "A", new TObjID{"1", ""});
        f.Tree->Items()->AddChildObject(a, "A1", new TObjID{"1", "11"});
        f.Tree->Items()->AddChildObject(a, "A2", new TObjID{"1", "12"});
        f.Tree->Items()->AddObject(nullptr, "B", new TObjID{"2", ""});
        f.Date->AppendRecord({Variant(5), Variant("cinci")});
        f.Liber->SetEnabled(false);
        f.Bifa->SetVisible(false);
        // Cancel is tried first, while no file exists yet. After an OK the file would be there
        // anyway and the check would say nothing.
        f.SetModalResult(mrCancel);
        TQlvSaveRestore().GetControlStatus(&f, key);
        EXPECT_FALSE(FileExists(TQlvSaveRestore::Folder() + key + ".xml")); // Cancel writes nothing
        f.SetModalResult(mrOk);
        TQlvSaveRestore().GetControlStatus(&f, key);
    }
    const String folder = TQlvSaveRestore::Folder();
    EXPECT_TRUE(folder.endsWith("xml_lists/DEMO/2025_12_1/")) << folder.toStdString();
    TMemTable tree(nullptr);
    tree.LoadFromFile(folder + key + "_Tree.xml");
    QStringList rows;
    for (tree.First(); !tree.Eof(); tree.Next())
        rows << tree.FieldByName("Caption")->AsString() + ":" + tree.FieldByName("Index")->AsString() + ":" +
                    tree.FieldByName("Master")->AsString();
    // The tree is saved flat: a node gets its number in reading order from 1, and Master is the
    // number of its parent, with 0 for the top level. A2 is row 3 under 1, B is row 4 under 0.
    EXPECT_EQ(rows, (QStringList{"A:1:0", "A1:2:1", "A2:3:1", "B:4:0"}));

    SelForm g(nullptr);
    // Preset to another choice than the saved one, so reading 2 afterwards means that the value
    // was really replaced.
    g.Radio->SetItemIndex(1);
    TQlvSaveRestore().SetControlStatus(&g, key);
    EXPECT_EQ(g.DataIni->Text(), "01.12.2025");
    EXPECT_EQ(g.Liber->Text(), ""); // no period tag: saved, never restored
    // Visibility and the enabled state come back even for a control whose text is not restored.
    EXPECT_FALSE(g.Liber->Enabled());
    EXPECT_FALSE(g.Bifa->Visible());
    EXPECT_EQ(g.LunaIni->ItemIndex(), 1);
    EXPECT_EQ(g.LunaFin->ItemIndex(), 2);
    EXPECT_EQ(g.Radio->ItemIndex(), 2);
    EXPECT_TRUE(g.Bifa->Checked());
    EXPECT_EQ(g.Lookup->KeyValue(), 42);
    EXPECT_EQ(g.Lookup->Text(), "Partener 42");
    ASSERT_EQ(g.Lista->Items()->Count(), 2);
    EXPECT_EQ(CodOfItem(g.Lista->Items()->Objects(0)), "7");
    EXPECT_EQ(CodOfItem(g.Lista->Items()->Objects(1)), "");
    EXPECT_EQ((std::vector<bool>{g.Optiuni->Checked(0), g.Optiuni->Checked(1), g.Optiuni->Checked(2)}),
              (std::vector<bool>{false, false, true}));
    ASSERT_EQ(g.Tree->Items()->Count(), 4);
    TTreeNode *a = g.Tree->Items()->GetFirstNode();
    EXPECT_EQ(a->Text(), "A");
    EXPECT_EQ(a->Count(), 2);
    EXPECT_EQ(static_cast<TObjID *>(a->Item(1)->Data())->codD, "12");
    EXPECT_EQ(a->getNextSibling()->Text(), "B");
    EXPECT_EQ(g.Date->RecordCount(), 1);

    // a grid whose dataset changed its fields is not restored
    SelForm k(nullptr);
    // The dataset is closed, given a third field and created again, so its structure no longer
    // matches the two saved fields.
    k.Date->Close();
    k.Date->FieldDefs().Add("ALT", ftString, 5);
    k.Date->CreateDataSet();
    TQlvSaveRestore().SetControlStatus(&k, key);
    EXPECT_EQ(k.Date->RecordCount(), 0);
    // the same form without saved files keeps its set-up: a control without a row turns visible and enabled
    SelForm n(nullptr);
    n.Liber->SetEnabled(false);
    TQlvSaveRestore().SetControlStatus(&n, "Alt_1_0");
    EXPECT_FALSE(n.Liber->Enabled());
}

TEST_F(ListHelpers, JobLineFilesTravelThroughTheServer)
{
    const String key = "FisaMag_100_0";
    SetParamJob = true;
    aCodJob1 = 12;
    {
        SelForm f(nullptr);
        f.DataIni->SetText("05.12.2025");
        f.SetModalResult(mrOk);
        TQlvSaveRestore().GetControlStatus(&f, key);
    }
    const String folder = TQlvSaveRestore::Folder();
    EXPECT_TRUE(FileExists(folder + "J12" + key + ".xml"));
    EXPECT_EQ(Val("SELECT count(*) FROM joblisteconfig WHERE codjob1 = 12 AND filename LIKE '%J12FisaMag_100_0.xml'"),
              "1");
    EXPECT_EQ(Val("SELECT count(*) FROM joblisteconfig WHERE codjob1 = 12"), "5"); // main, list, checks, tree, grid

    // on another computer: the files come back from the server before the restore
    for (const String &f : {"J12" + key + ".xml", "J12" + key + "_Lista.xml"})
        DeleteFile(folder + f);
    // a stored row naming a path outside the state folder is never written
    const String outside = ExtractFilePath(ExcludeTrailingPathDelimiter(ProgramFolder())) + "evil_6600.txt";
    Exec("INSERT INTO joblisteconfig VALUES (12, " + QuotedStr(outside) + ", 'x'::bytea)");
    // This path begins with the state folder and then climbs out of it through ../, so comparing
    // only the beginning of the path would not be enough to refuse it.
    Exec("INSERT INTO joblisteconfig VALUES (12, " + QuotedStr(folder + "../../../../evil_6601.txt") + ", 'x'::bytea)");
    SelForm g(nullptr);
    TQlvSaveRestore().SetControlStatus(&g, key);
    // The main local file was deleted above, so this date can only have come from the rows in
    // joblisteconfig.
    EXPECT_EQ(g.DataIni->Text(), "05.12.2025");
    EXPECT_FALSE(FileExists(outside));
    EXPECT_FALSE(FileExists(ProgramFolder() + "evil_6601.txt"));
    EXPECT_EQ(aCodJob1, 12);

    // the firm's short name makes one folder below the state files' folder, whatever it holds
    conn->VS.g_DenFirmaPresc = "../..\\x/y";
    const String f2 = TQlvSaveRestore::Folder();
    EXPECT_TRUE(f2.startsWith(ProgramFolder() + "xml_lists/")) << f2.toStdString();
    EXPECT_FALSE(f2.contains("..")) << f2.toStdString();
    // An equal number of slashes means exactly two levels below xml_lists, one for the firm and
    // one for the period, although the name itself contains separators of both kinds.
    EXPECT_EQ(f2.count('/'), (ProgramFolder() + "xml_lists/a/b/").count('/')) << f2.toStdString();
}

// The restore is called from inside the modal loop, as a form would do while it is being shown,
// with a key that has no saved files. Closing must therefore not depend on having found something
// to restore.
TEST_F(ListHelpers, SkipListsClosesTheFormAfterRestoring)
{
    Qlv_SkipListe = true;
    SelForm f(nullptr);
    bool closed = false;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            TQlvSaveRestore().SetControlStatus(dynamic_cast<TQlvTitleForm *>(&m), "Nimic_1_0");
            // Pending messages are handled before the result is read, so a close that was only
            // posted to the queue counts as well.
            h.ProcessMessages();
            closed = m.ModalResult() != mrNone;
            // Lets ShowModal() return even when the automatic close did not happen; the test then
            // fails on closed instead of hanging.
            if (!closed)
                m.SetModalResult(mrCancel);
        });
    f.ShowModal();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(f.SkipAutoClose);
}
} // namespace
