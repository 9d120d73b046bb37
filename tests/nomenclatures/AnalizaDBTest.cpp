// Analysis projects against the sandbox: a new project with its root node, the level numbering, the node
// symbols built from the parent's, the project the node lookup shows, the nodes that may be chosen, and the
// cost centre a node hands to a document; the project search over the node editor through the headless driver.
#include "nomenclatures/NAnalizaDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/data/Permissions.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/grids/QlvSearchForm.h"
#include "framework/utils/FrameworkHooks.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

// Runs the analysis project module on a test database, through its tables, its lookup views and
// its search window. The fixture opens the connection, writes the constants, sets the KConst and
// g_AnLuna globals, and only then allocates AnalizaDB and gives its master table a list of project
// codes. Rows come in through the module's tables or by direct SQL, and results are read from the
// tables, from the SQL the views build or with Scalar. EXPERT_CodAnaliza holds the current project
// for the lookup and the search, so tests set it back between steps.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// The master table uses this list as its current view: Editeaza places it on a code, and the
// master then loads that record.
struct ProjectList : BrowseList
{
    explicit ProjectList(TQlvSQLConnection *c)
        : BrowseList(c, "SELECT codanaliza FROM analiza ORDER BY codanaliza", "PKG_ANALIZA")
    {
    }
};

const TQlvDBModuleClass AnalizaClass = &TAnalizaDB::Make;

class AnalizaDBTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        oldUser_ = QLVDB_UserCode;
        QLVDB_UserCode = 1;
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        GetDrepturiUser(1);
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        // The constants have to exist before NouKConst builds the TKConst object, so that each one
        // starts at 0 in every test.
        Constanta(98951, "ProiectAnaliza", "0");
        Constanta(98952, "ChooseAnaliza", "0");
        Constanta(98953, "DenNodCompleta", "0");
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 1});
        NouKConst();
        TQlvDBModule::AllocModule(AnalizaDB, AnalizaClass, conn);
        list = std::make_unique<ProjectList>(conn);
        T()->SetConnection(conn);
        T()->SetCurrentView(list.get());
    }
    void TearDown() override
    {
        // T() goes through AnalizaDB, so the list is detached while the module still exists.
        T()->SetCurrentView(nullptr);
        // Released until the pointer is null, which also undoes a second allocation made during a
        // test.
        while (AnalizaDB)
            TQlvDBModule::ReleaseModule(AnalizaDB);
        // The global is cleared before the object behind it is freed, so it never points at a
        // destroyed TKConst.
        KConst = nullptr;
        k_.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        qlvdata::Hooks().ShowMessage = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = oldUser_;
        DataFixture::TearDown();
    }
    void Constanta(int cod, const String &simbol, const String &valoare)
    {
        ScrieConstanta(conn, cod, simbol, valoare);
    }
    // Changes the stored value and then builds a new TKConst, so the new value holds whatever the
    // old object had already read.
    void SetConstanta(int cod, const String &valoare)
    {
        conn->ExecSQL(QString("UPDATE constval SET valoare = '%1' WHERE codconstluna = %2").arg(valoare).arg(cod));
        NouKConst();
    }
    void NouKConst()
    {
        // KConst is null while the new object is built, and the assignment to k_ destroys the old
        // one, so the global never points at a freed object.
        KConst = nullptr;
        k_ = std::make_unique<TKConst>(nullptr, conn);
        KConst = k_.get();
    }
    static TQlvDBMasterTable *T() { return AnalizaDB->Analiza; }
    void Editeaza(int64_t cod)
    {
        // A project saved a moment ago is found by Go only if the list is read again first.
        list->Reload();
        ASSERT_TRUE(list->Go(cod));
        T()->NetRefresh();
        T()->NetEdit();
    }
    // Adds a node under the parent the way the node form does: its own part of the symbol only.
    int64_t Nod(int64_t parinte, const String &simbol)
    {
        TQlvDBDetailTable *n = AnalizaDB->AnalizaNod;
        n->Append();
        n->FieldByName("NodParinte")->SetAsLargeInt(parinte);
        n->FieldByName("SimbolNod")->SetAsString(simbol);
        n->FieldByName("DenNod")->SetAsString("Nod " + simbol);
        // After the Post the field holds the full symbol: own part ".A" under parent "P" reads
        // back as "P.A".
        n->Post();
        return n->FieldByName("CodAnalizaNod")->AsLargeInt();
    }
    // Gives the levels as descriptor:number in the table's own order, for example "11:1,12:2". The
    // walk leaves the table at its end, so callers locate a row again before changing one.
    String Niveluri()
    {
        std::vector<String> r;
        TDataSet *d = AnalizaDB->Analiza1;
        String s;
        for (d->First(); !d->Eof(); d->Next())
            s += (s.isEmpty() ? "" : ",") + d->FieldByName("CodDescriptor")->AsString() + ":" +
                 d->FieldByName("IndexLocal")->AsString();
        return s;
    }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<ProjectList> list;
    std::vector<String> shown;

private:
    std::unique_ptr<TKConst> k_;
    int64_t oldUser_ = 0;
};
} // namespace

TEST_F(AnalizaDBTest, ANewProjectHasItsRootAndNumberedLevelsAndNodeSymbolsFromTheParent)
{
    T()->Open();
    T()->NetAppend();
    TQlvDBDetailTable *n = AnalizaDB->AnalizaNod;
    // The node row is there after NetAppend alone, before anything is posted.
    ASSERT_EQ(n->RecordCount(), 1);
    EXPECT_EQ(n->Fields(2)->AsInteger(), 0);
    EXPECT_EQ(n->Fields(12)->AsString(), "X");
    T()->FieldByName("Den_Analiza")->SetAsString("Centre de cost");
    for (int d = 1; d <= 3; ++d)
    {
        // The test sets no IndexLocal: the numbers 1, 2 and 3 expected below come from the module.
        AnalizaDB->Analiza1->Append();
        AnalizaDB->Analiza1->FieldByName("CodDescriptor")->SetAsInteger(10 + d);
        AnalizaDB->Analiza1->Post();
    }
    EXPECT_EQ(Niveluri(), "11:1,12:2,13:3");
    ASSERT_TRUE(AnalizaDB->Analiza1->Locate("CodDescriptor", Variant(12)));
    // Deleting the middle level closes the gap, so descriptor 13 goes from number 3 to 2.
    AnalizaDB->Analiza1->Delete();
    EXPECT_EQ(Niveluri(), "11:1,13:2");

    n->First();
    n->Edit();
    // The root gets its symbol before any child is added, because the children's symbols start
    // with it.
    n->FieldByName("SimbolNod")->SetAsString("P");
    n->Post();
    const int64_t radacina = n->FieldByName("CodAnalizaNod")->AsLargeInt();
    const int64_t a = Nod(radacina, ".A");
    EXPECT_EQ(n->FieldByName("SimbolNod")->AsString(), "P.A");
    Nod(a, ".1");
    EXPECT_EQ(n->FieldByName("SimbolNod")->AsString(), "P.A.1");
    T()->NetPost();
    const int64_t cod = T()->FieldByName("CODANALIZA")->AsLargeInt();
    // Ordering by indexlocal also proves that the nodes were numbered as they were added, root
    // first.
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(simbolnod || '@' || indexlocal, ' ' ORDER BY indexlocal) FROM analizanod "
                           "WHERE codanaliza = " + IntToStr(cod)),
              "P@1 P.A@2 P.A.1@3");
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM analizanod WHERE codanaliza = " + IntToStr(cod) +
                               " AND nodparinte = 0 AND marcaj = 'X'"),
              "1");

    // editing a node shows its own part; saving puts the parent's back in front
    Editeaza(cod);
    // The counters follow the stored numbers: nodes 1 to 3, and levels 1 and 2 left after the
    // deletion.
    EXPECT_EQ(AnalizaDB->LastAnalizaNodIdx, 3);
    EXPECT_EQ(AnalizaDB->LastAnaliza1Idx, 2);
    ASSERT_TRUE(n->Locate("SimbolNod", Variant(String("P.A.1"))));
    n->Edit();
    EXPECT_EQ(n->FieldByName("SimbolNod")->AsString(), ".1");
    // The parent's symbol is "P.A" and the own part repeats its first letter; the prefix must
    // still be added whole, giving "P.A.P".
    n->FieldByName("SimbolNod")->SetAsString(".P");
    n->Post();
    EXPECT_EQ(n->FieldByName("SimbolNod")->AsString(), "P.A.P") << "an own part that starts like its parent";
    T()->NetPost();
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM analizanod WHERE simbolnod = 'P.A.P'"), "1");
}

TEST_F(AnalizaDBTest, TheNodeLookupShowsTheOnlyProjectAndRefusesNodesWithChildren)
{
    conn->ExecSQL("INSERT INTO analiza (codanaliza, den_analiza, inactiv) VALUES (0, 'Nedefinit', 0), "
                  "(71, 'Centre', 0), (72, 'Vechi', 1)");
    conn->ExecSQL("INSERT INTO analizanod (codanalizanod, codanaliza, nodparinte, simbolnod, dennod, tip, codasociat, "
                  "indexlocal) VALUES (0, 0, 0, '', 'Nedefinit', 0, 0, 0), (701, 71, 0, 'C', 'Centre', 0, 0, 1), "
                  "(702, 71, 701, 'C.1', 'Atelier', 87, 55, 2), (703, 72, 0, 'V', 'Vechi', 0, 0, 1)");
    TQlvDBDataViewInfo *v = AnalizaDB->ViewAnalizaNod;
    AnalizaDB->ChooseAnaliza = true;
    v->OnCustomizeSqlText(v);
    // Project 72 is inactive, so 71 is the only candidate besides 0. The handler stores it in
    // EXPERT_CodAnaliza itself while preparing the SQL.
    EXPECT_EQ(EXPERT_CodAnaliza, 71) << "project 0 and one other: that one, without asking";
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    // The handler has left the finished query in the view, so it can be run here as plain SQL with
    // an order added.
    q.SetSQLText(v->SQL()->Text() + " ORDER BY CodAnalizaNod");
    q.Open();
    std::vector<int64_t> noduri;
    for (q.First(); !q.Eof(); q.Next())
        noduri.push_back(q.FieldByName("CODANALIZANOD")->AsLargeInt());
    // Node 0 is offered although it belongs to project 0; node 703 is left out because its project
    // is not the current one.
    EXPECT_EQ(noduri, (std::vector<int64_t>{0, 701, 702}));

    // two projects besides 0: nothing is taken without asking, and nobody is asked unless the firm wants it
    conn->ExecSQL("INSERT INTO analiza (codanaliza, den_analiza, inactiv) VALUES (73, 'Proiecte', 0)");
    // Without this reset the 71 from the step before would still be there.
    EXPERT_CodAnaliza = 0;
    v->OnCustomizeSqlText(v);
    EXPECT_EQ(EXPERT_CodAnaliza, 0) << "the firm's default project, 0 here";
    conn->ExecSQL("DELETE FROM analiza WHERE codanaliza = 73");
    EXPERT_CodAnaliza = 71;

    // Node 701 is the parent of 702, which is what makes it a node that may not be chosen.
    ASSERT_TRUE(q.Locate("CODANALIZANOD", Variant(701)));
    QChar key;
    bool ok = true;
    AnalizaDB->ViewAnalizaNodChoose(key, &q, ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Alegere nepermisa! Nod de analiza cu analitice...");
    SetConstanta(98953, "1");
    // The flag starts at the opposite of the expected answer, here as in the call above, so the
    // handler has to write it itself.
    ok = false;
    AnalizaDB->ViewAnalizaNodChoose(key, &q, ok);
    EXPECT_TRUE(ok);

    // a node of type 87 hands its associated centre to the document
    TMemTable doc;
    doc.FieldDefs().Add("CodCentru", ftInteger);
    doc.CreateDataSet();
    // The 9 shows whether the document was touched: node 701, of type 0, leaves it, and node 702
    // replaces it with its codasociat, 55.
    doc.AppendRecord({Variant(9)});
    ASSERT_TRUE(q.Locate("CODANALIZANOD", Variant(701)));
    AnalizaDB->DoAfterNodSelectat(&q, &doc);
    EXPECT_EQ(doc.FieldByName("CodCentru")->AsInteger(), 9);
    ASSERT_TRUE(q.Locate("CODANALIZANOD", Variant(702)));
    AnalizaDB->DoAfterNodSelectat(&q, &doc);
    EXPECT_EQ(doc.FieldByName("CodCentru")->AsInteger(), 55);
}

TEST_F(AnalizaDBTest, TheDocumentsProjectsCountItsExpertise)
{
    conn->ExecSQL("INSERT INTO analiza (codanaliza, den_analiza, inactiv) VALUES (81, 'A', 0), (82, 'B', 1)");
    conn->ExecSQL("INSERT INTO expert (codexpert, tipdoc, coddoc, codanaliza) VALUES (1, 3, 500, 81)");
    // The SQL is prepared again on each call because it depends on TipDoc and CodDoc. The filter
    // from 81 up keeps other projects out of the result.
    auto operat = [&]()
    {
        TQlvDBDataViewInfo *v = AnalizaDB->ViewMicDoc;
        v->OnCustomizeSqlText(v);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText("SELECT string_agg(codanaliza || ':' || operat, ' ' ORDER BY codanaliza) FROM (" +
                     v->SQL()->Text() + ") x WHERE codanaliza >= 81");
        q.Open();
        return q.Fields(0)->AsString();
    };
    EXPECT_EQ(operat(), "81:0") << "without a document: the active projects";
    AnalizaDB->TipDoc = 3;
    AnalizaDB->CodDoc = 500;
    // With a document the inactive project 82 is listed as well. The one expert row for type 3,
    // document 500 gives project 81 the count 1.
    EXPECT_EQ(operat(), "81:1 82:0");
}

TEST_F(AnalizaDBTest, WhenTheFirmAsksTheProjectSearchOpensOverTheNodeEditorOnTheCurrentProject)
{
    QTemporaryDir dir;
    Qlv_ApplicationDataPath = dir.path() + "/";
    Quelvar_DeskTopApp = true;
    InstallFrameworkHooks();
    Harness h;
    std::unique_ptr<TForm> main(NewForm<TForm>(nullptr));
    main->SetBounds(0, 0, 1000, 800);
    Application->SetMainForm(main.get());
    main->Show();
    auto *editor = new TEdit(main.get());
    editor->SetParent(main.get());
    editor->SetBounds(100, 80, 160, 24);
    // Declared after main and so destroyed before it: the application lets go of the main form
    // before that form is deleted, also when an ASSERT ends the test early.
    struct Restore
    {
        ~Restore() { Application->SetMainForm(nullptr); }
    } restore;

    conn->ExecSQL("INSERT INTO analiza (codanaliza, den_analiza, inactiv) VALUES (0, 'Nedefinit', 0), "
                  "(71, 'Centre', 0), (73, 'Proiecte', 0), (74, 'Vechi', 1)");
    AnalizaDB->Nod_InplaceEditor = editor;
    EXPERT_CodAnaliza = 71;

    // the firm does not ask: no window, the project stays
    AnalizaDB->GetCodAnaliza();
    EXPECT_EQ(h.ModalHistory().size(), 0u);
    EXPECT_EQ(EXPERT_CodAnaliza, 71);

    SetConstanta(98952, "1");
    // The first pass cancels the window and must keep project 71; the second presses Enter on 73.
    for (const bool alege : {false, true})
    {
        SCOPED_TRACE(alege);
        std::vector<int64_t> oferite;
        bool seen = false;
        // Registered before GetCodAnaliza, since that call does not return until the window is
        // closed. The seen flag proves that the callback ran.
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                seen = true;
                auto *f = dynamic_cast<TQlvSForm *>(&m);
                ASSERT_NE(f, nullptr) << m.ClassName().toStdString();
                h.ProcessMessages();
                TDataSet *d = f->Grid->GetTable();
                // Checked before the walk below moves the cursor off the row the window opened on.
                EXPECT_EQ(d->FieldByName("CODANALIZA")->AsLargeInt(), 71) << "on the current project";
                const int64_t pe = d->FieldByName("CODANALIZA")->AsLargeInt();
                for (d->First(); !d->Eof(); d->Next())
                    oferite.push_back(d->FieldByName("CODANALIZA")->AsLargeInt());
                // The walk left the cursor at the end, so the row is located again before the
                // window is answered.
                d->Locate("CODANALIZA", Variant(static_cast<long long>(alege ? 73 : pe)));
                if (alege)
                    h.Key(f->Grid, VK_RETURN);
                else
                    f->SetModalResult(mrCancel);
            });
        AnalizaDB->GetCodAnaliza();
        EXPECT_TRUE(seen);
        std::sort(oferite.begin(), oferite.end());
        EXPECT_EQ(oferite, (std::vector<int64_t>{0, 71, 73})) << "the active projects";
        EXPECT_EQ(EXPERT_CodAnaliza, alege ? 73 : 71);
        if (alege)
        {
            EXPECT_EQ(AnalizaDB->OldEXPERT_CodAnaliza, 71);
        }
        EXPERT_CodAnaliza = 71;
    }

    // without a node editor nobody is asked
    AnalizaDB->Nod_InplaceEditor = nullptr;
    // Two windows were opened above, so the count is compared with its earlier value and not with
    // 0.
    const size_t before = h.ModalHistory().size();
    AnalizaDB->GetCodAnaliza();
    EXPECT_EQ(h.ModalHistory().size(), before);
    EXPECT_EQ(h.PendingExpectations(), 0);
}
