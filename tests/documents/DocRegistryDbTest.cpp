// The document registry over the sandbox: rights and edit mode of a document opened by type (rows registered by
// a test module and form), the function code each kind of document opens under, the closed-month refusal of the
// delete path, the deletion without a form, and the change and delete rules of the document families.
#include "documents/DeschideDoc.h"
#include "documents/QlvDBDocObj.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DocsModule.h"
#include "tests/framework/data/FakeEditForm.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBCtrl32Global.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/FrameworkHooks.h"

#include <cstring>
#include <vector>

// Drives the document registry's entry points against PostgreSQL tables and checks what they open,
// refuse or report. A test writes one row with Rand, sets the user's rights with Drepturi, calls
// the registry and then reads a few globals and vectors. The modules and forms built here fill
// those: the view pointer is stored before the form is shown, and the form's OnShow hook counts
// the opening and copies the edit mode. Messages reach one list whether they come through a
// framework hook or a message form. Rights and the table's component name must be set before the
// call, because the module takes the name when it is built.
FORMS_TEST_ENVIRONMENT;

namespace
{
using namespace doctests;

// Copied from the view while the form is being shown, so it can still be compared once the
// registry has closed the form and released the module. It keeps its old value when no form opens,
// so check g_Deschise first.
TQlvDBEditMode g_ModDeschis;
// Counts showings since the last reset. A zero is the proof that a document was refused, since
// DeschideEditForm returns false in these tests even when the form did open.
int g_Deschise = 0;
// Borrowed pointer to the view of the module being opened. The row's Inainte hook sets it, or the
// Aloca hook for side-by-side documents, and SetUp's OnShow handler dereferences it without a null
// check, so one of the two has to run before a form is shown.
TQlvDBDataViewInfo *g_View = nullptr;

// The edit form: records the edit mode its view had when it was shown.
using TFormaTest = FakeEditForm;

// A header table read as it stands (no working-table package behind it).
class TTabelaTest : public TQlvDBTable
{
public:
    using TQlvDBTable::TQlvDBTable;

protected:
    // Both query-type steps are emptied together, so the table keeps reading REGDOC_TEST under the
    // name the module gave it.
    void SetSQLQueryType() override {}
    void ResetSQLQueryType() override {}
    // no record to fetch through a package: the rows stand in the table
    int64_t GetMasterRecord() override { return 0; }

public:
    // Counts the append instead of adding a record. A test can then see that a new document was
    // started without a row appearing in regdoc_test.
    void NetAppend() override { ++Adaugari; }
    int Adaugari = 0;
};

// A document module over the session table REGDOC_TEST; the table's component name says its family.
class TModulTest : public TQlvDBModule
{
public:
    // Builds the header table first and then a view that points at it. Both sit on the connection
    // passed in, which lets the side-by-side tests check that a document works on its own session.
    TModulTest(TComponent *o, TConnection *c) : TQlvDBModule(o, c)
    {
        Table = new TTabelaTest(this);
        // Read once, at construction. A test has to set NumeTabela before the document is opened;
        // changing it later has no effect on a module that already exists.
        Table->SetName(NumeTabela);
        Table->SetConnection(c);
        Table->SetTableName("REGDOC_TEST");
        View = new TQlvDBDataViewInfo(this);
        View->SetName("V_LISTA_TEST");
        // The list has a permission of its own, separate from the document's function code. That
        // is why the tests grant VIEW_TEST next to codes such as INTRARIF.
        View->PermissionName = "VIEW_TEST";
        View->Package = "PKG_DOCGEN";
        View->ViewMode = vmQuery;
        View->SQL()->SetText("select * from regdoc_test <where_filter> order by cod");
        View->SetTable(Table);
        View->SetSQLConnection(c);
    }
    TTabelaTest *Table;
    TQlvDBDataViewInfo *View;
    static String NumeTabela;
    // Has the plain function signature that both the registry rows and AllocModule take, and is
    // what makes the static_casts to TModulTest in the hooks valid.
    static TQlvDBModule *Make(TComponent *o, TConnection *c) { return new TModulTest(o, c); }
};
// Static, so it is shared by all tests of the process; TearDown puts this default back for the
// next one.
String TModulTest::NumeTabela = "INTRARI";
// The shared module slot that the registry row and AllocModule work on. It is null while no module
// is open, which the unknown-type test relies on. In the side-by-side tests it is just an alias of
// the module made last, which belongs to its item.
TModulTest *ModulTest = nullptr;
// The generic documents: a head loaded into its working table by the code of the list's current row.
TDocsModule *ModulDocGen = nullptr;

// Common ground for the registry tests: an empty regdoc_test, January 2024 as the working month,
// one registration reused for many types, and hooks that collect messages, flags and traces. The
// derived fixtures call its SetUp first and its TearDown last.
class DocRegistryDb : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        InstallFrameworkHooks();
        // Answers at once with 1, so no box waits for a click. The texts land in the same vector
        // that Dialoguri fills, so a test need not know which way a refusal was announced.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        // Kept as source, colon, text. TearDown searches these entries for the name of the opening
        // function.
        qlvdata::Hooks().MsgHolderTrace = [this](const String &s, const String &ss)
        { traces.push_back(ss + ": " + s); };
        Qlv32_DataSincron = true;
        ResetConfigTable();
        g_AnLuna->SkipPropagarePeServer = true;
        // Fixes the month against which the rows are judged: 2023/12 counts as closed, 2024/1 as
        // current and 2024/2 as after the working month. The flag is raised just around this call
        // and lowered again.
        g_AnLuna->SetCurent({2024, 1});
        g_AnLuna->SkipPropagarePeServer = false;
        // a table of the firm, so that the sessions of side-by-side documents see it too
        Superuser(
            "CREATE TABLE demo.regdoc_test (cod numeric, an numeric, luna numeric, anulat numeric, blocat "
            "numeric, tipdoc numeric, userid numeric, databon date, tipcasamarcat numeric, operat numeric DEFAULT 1); "
            "GRANT ALL ON "
            "demo.regdoc_test TO PUBLIC");
        // Ends a transaction still open on the main connection, so that a rollback inside a later
        // registry step cannot undo what was prepared here.
        if (a->InTransaction())
            a->Commit();
        // One row serves the whole list of types below. Differences between types in the tests
        // therefore come from the registry's own rules and the table's component name, not from
        // how the types were registered.
        TRandEditForm r = RandEditForm(ModulTest, &TModulTest::Make, &TModulTest::View,
                                       [](TComponent *o) -> TComponent * { return new TFormaTest(o); });
        // Runs with the module already built and before the form is shown, which is the moment
        // OnShow needs the view pointer to be in place.
        r.Inainte = [](TQlvDBModule *m, const TDeschideEditFormArgs &) { g_View = static_cast<TModulTest *>(m)->View; };
        r.Marcheaza = [this](TQlvDBModule *, const String &f) { flaguri.push_back(f); };
        // This list must match the one in TearDown. The row holds a lambda that captured this
        // fixture, so a type left registered would call into a destroyed object from a later test.
        for (int32_t t : {1, 2, 7, 8, 9, 18, 34, 36, 46, 64, 94, 500})
            InregistreazaEditForm(t, r);
        g_Deschise = 0;
        // A static handler shared by all forms of the class. It reads the mode at the moment of
        // showing, when the registry has finished narrowing it and the module is still alive.
        FakeEditForm::OnShow = []
        {
            ++g_Deschise;
            g_ModDeschis = g_View->EditMode();
        };
    }
    // Clears what outlives the fixture object: the static OnShow handler, the registry rows and
    // the two hooks, two of which captured this. The user and the table name are reset as well,
    // and the base TearDown comes last.
    void TearDown() override
    {
        FakeEditForm::OnShow = nullptr;
        for (int32_t t : {1, 2, 7, 8, 9, 18, 34, 36, 46, 64, 94, 500})
            StergeRandEditForm(t);
        g_View = nullptr;
        qlvdata::Hooks().ShowMessage = nullptr;
        qlvdata::Hooks().MsgHolderTrace = nullptr;
        // Turns a trace left by the opening function into a test failure. Without it, an error the
        // registry logs and then drops could pass unnoticed in a test that expects nothing to
        // open.
        for (const String &t : traces)
            if (t.contains("DeschideEditForm"))
                ADD_FAILURE() << "dropped: " << t.toStdString();
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        TModulTest::NumeTabela = "INTRARI";
        DocTests::TearDown();
    }
    // The logged-in user 7 with these rights.
    void Drepturi(std::initializer_list<std::pair<const char *, int>> Functii)
    {
        // Replaces the earlier rights instead of adding to them, so a test may call this
        // repeatedly, once per case, and a code left out of the list is no longer granted.
        CloseDrepturiUser();
        QLVDB_UserCode = 7;
        DrepturiAccess = new TMemTable(nullptr);
        // The order of the two definitions matters, because the rows below are filled by position:
        // field 0 is the function code and field 1 the sum of the right flags.
        DrepturiAccess->FieldDefs().Add("CodExternFunctie", ftString, 40);
        DrepturiAccess->FieldDefs().Add("Acces", ftInteger, 0);
        DrepturiAccess->CreateDataSet();
        // The index on the function code is created and made active before the rows go in, so the
        // dataset is ordered by the code from the first row on.
        DrepturiAccess->IndexDefs().Add("CodExternFunctie", "CodExternFunctie");
        DrepturiAccess->SetIndexName("CodExternFunctie");
        for (auto &f : Functii)
        {
            DrepturiAccess->Append();
            DrepturiAccess->Fields(0)->SetAsString(f.first);
            DrepturiAccess->Fields(1)->SetAsInteger(f.second);
            DrepturiAccess->Post();
        }
    }
    // Leaves exactly one row in the table. The values follow the column list: code, year, month,
    // cancelled, locked, type, user, receipt date, cash-register kind. So "500, 2023, 12, 0, 0, 1,
    // 1, NULL, 0" is document 500 of type 1 in December 2023, neither cancelled nor locked. The
    // column operat is not listed and takes its default of 1.
    void Rand(const String &Valori)
    {
        Exec("DELETE FROM regdoc_test");
        Exec(
            "INSERT INTO regdoc_test (cod, an, luna, anulat, blocat, tipdoc, userid, databon, tipcasamarcat) VALUES (" +
            Valori + ")");
        // kept whatever a step of the registry rolls back
        if (a->InTransaction())
            a->Commit();
    }
    // The next N message boxes are answered with OK; their texts go to shown.
    void Dialoguri(int N)
    {
        // Queues one expectation per box, to be used up in order as boxes appear. The cast is to a
        // reference, so a modal form of another class throws instead of being clicked through. The
        // text is taken before the click closes the form.
        for (int i = 0; i < N; ++i)
            h.ExpectModal(
                [this](TCustomForm &form)
                {
                    auto &f = dynamic_cast<TMessageForm &>(form);
                    shown.push_back(f.MsgLAbel->Caption());
                    h.Click(f.BtnOk);
                });
    }
    // Writes the set in the fixed order A, V, E, D, so comparing strings does not depend on how
    // the set was built. View, edit and delete give "VED", a new document without delete gives
    // "AVE", and an empty set gives an empty string.
    static String Mod(TQlvDBEditMode m)
    {
        String r;
        if (m.Contains(eoAdd))
            r += "A";
        if (m.Contains(eoView))
            r += "V";
        if (m.Contains(eoEdit))
            r += "E";
        if (m.Contains(eoDelete))
            r += "D";
        return r;
    }

    std::vector<String> shown;
    std::vector<String> flaguri;
    std::vector<String> traces;
};

TEST_F(DocRegistryDb, RightsFlagsNarrowTheEditModeOfTheOpenedDocument)
{
    struct Caz
    {
        // Sum of flags, as the cases show by taking one away from 31. Without 16 (15) delete is
        // lost, without 8 (23) edit is lost, without 4 (27) nothing changes, and without 2 (29)
        // the form stays closed. With 1 + 2 = 3 just view is left. The 30 tried after the loop
        // lacks the access flag 1.
        int drepturi;
        const char *mod;
    };
    Rand("500, 2024, 1, 0, 0, 1, 1, NULL, 0");
    // flag 4 (add) changes nothing of a document opened to view or edit; without 2 the form does not open
    for (const Caz &c :
         {Caz{31, "VED"}, Caz{29, ""}, Caz{27, "VED"}, Caz{23, "VD"}, Caz{15, "VE"}, Caz{3, "V"}, Caz{1, ""}})
    {
        SCOPED_TRACE(c.drepturi);
        // The list's own permission stays at full rights, so the document's function code is the
        // one thing that varies between cases.
        Drepturi({{"INTRARIF", c.drepturi}, {"VIEW_TEST", 31}});
        g_Deschise = 0;
        // Emptied so that the mode of the previous case cannot be taken for this one.
        g_ModDeschis = {};
        EXPECT_FALSE(DeschideEditForm(nullptr, 500, 1));
        if (String(c.mod).isEmpty())
            EXPECT_EQ(g_Deschise, 0) << "without the view right the form does not open";
        else
        {
            EXPECT_EQ(g_Deschise, 1);
            EXPECT_EQ(Mod(g_ModDeschis), c.mod);
        }
    }
    // without the access flag nothing opens and the refusal is shown
    Drepturi({{"INTRARIF", 30}, {"VIEW_TEST", 31}});
    // Cases in the loop that did not open may have left messages. The check below looks at the
    // first entry, so it must come from this call.
    shown.clear();
    g_Deschise = 0;
    DeschideEditForm(nullptr, 500, 1);
    EXPECT_EQ(g_Deschise, 0);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown[0].contains("Acces", Qt::CaseInsensitive)) << shown[0].toStdString();
}

TEST_F(DocRegistryDb, DocumentsThatMayNotChangeOpenReadOnly)
{
    // Full rights on the three function codes used here, so a narrower mode can only come from the
    // state of the document, the constant, the master flag or the DisallowEdit argument.
    Drepturi({{"INTRARIF", 31}, {"CMDCLI", 31}, {"CMDFURN", 31}, {"VIEW_TEST", 31}});
    struct Caz
    {
        const char *nume;
        const char *tabela;
        int32_t tip;
        const char *rand;
        bool disallow;
        bool master;
        const char *allCmd;
        const char *mod;
    };
    // Most cases change one thing from a case near them, which shows what decides. The same locked
    // row is "V" for a normal user and "VED" for a master, yet a locked rental stays "V" for a
    // master too. The rental in January is editable with AllCMDEdit at 0, so rentals do not depend
    // on that constant as type 8 does.
    const Caz cazuri[] = {
        {"an open document is editable", "INTRARI", 1, "500, 2024, 1, 0, 0, 1, 1, NULL, 0", false, false, "0", "VED"},
        {"DisallowEdit keeps only view", "INTRARI", 1, "500, 2024, 1, 0, 0, 1, 1, NULL, 0", true, false, "0", "V"},
        {"a code below 100 is read-only", "INTRARI", 1, "99, 2024, 1, 0, 0, 1, 1, NULL, 0", false, false, "0", "V"},
        {"a cancelled one is read-only", "INTRARI", 1, "500, 2024, 1, 1, 0, 1, 1, NULL, 0", false, false, "0", "V"},
        {"a locked one is read-only", "INTRARI", 1, "500, 2024, 1, 0, 1, 1, 1, NULL, 0", false, false, "0", "V"},
        {"a master sees a locked one editable", "INTRARI", 1, "500, 2024, 1, 0, 1, 1, 1, NULL, 0", false, true, "0",
         "VED"},
        {"a closed month is read-only", "INTRARI", 1, "500, 2023, 12, 0, 0, 1, 1, NULL, 0", false, false, "0", "V"},
        {"an order without AllCMDEdit is read-only", "COMANDA", 8, "500, 2024, 1, 0, 0, 8, 1, NULL, 0", false, false,
         "0", "V"},
        {"an order with AllCMDEdit is editable", "COMANDA", 8, "500, 2024, 1, 0, 0, 8, 1, NULL, 0", false, false, "1",
         "VED"},
        {"a rental in the working month is editable", "COMANDA", 94, "500, 2024, 1, 0, 0, 94, 1, NULL, 0", false, false,
         "0", "VED"},
        {"a rental after the working month is not", "COMANDA", 94, "500, 2024, 2, 0, 0, 94, 1, NULL, 0", false, false,
         "0", "V"},
        {"a locked rental is not", "COMANDA", 94, "500, 2024, 1, 0, 1, 94, 1, NULL, 0", false, true, "0", "V"},
    };
    Constant(6970, "AllCMDEdit", "0");
    Holder();
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        SetConstant(6970, "AllCMDEdit", c.allCmd);
        // Set before the opening, since the module built during the call takes its table name from
        // here.
        TModulTest::NumeTabela = c.tabela;
        g_IsMaster = c.master;
        Rand(c.rand);
        g_Deschise = 0;
        // The code is read back from the row just written, because it is part of the case's text:
        // 99 in one case and 500 in the others.
        DeschideEditForm(nullptr, Val("SELECT cod FROM regdoc_test").toLongLong(), c.tip, c.disallow);
        // Lowered before the ASSERT below, which leaves the test when it fails and would otherwise
        // carry the master flag into the next test.
        g_IsMaster = false;
        ASSERT_EQ(g_Deschise, 1);
        EXPECT_EQ(Mod(g_ModDeschis), c.mod);
    }
}

TEST_F(DocRegistryDb, DocUserCurentRefusesAnotherUsersInputButNotContractsAssetsOrPartners)
{
    Drepturi({{"INTRARIF", 31}, {"CONTRCLIA", 31}, {"MIFIX", 31}, {"VIEW_TEST", 31}});
    // With this constant at 1 the document's owner matters. The rows below belong to user 2 while
    // Drepturi logs in user 7, so the types differ only in whether the rule applies to them.
    Constant(6971, "DocUserCurent", "1");
    Holder();
    g_TemporaryPermission = String();
    for (int32_t tip : {1, 34, 36, 500})
    {
        SCOPED_TRACE(tip);
        Rand("500, 2024, 1, 0, 0, " + IntToStr(tip) + ", 2, NULL, 0");
        g_Deschise = 0;
        shown.clear();
        // 500 takes its function code from the caller's temporary permission, as the partners' row sets it
        if (tip == 500)
            g_TemporaryPermission = "INTRARIF";
        DeschideEditForm(nullptr, 500, tip);
        g_TemporaryPermission = String();
        // Type 1 must be refused with a message, while 34, 36 and 500 must open without one.
        // Checking both sides catches a refusal that is silent as well as a warning that does not
        // stop the opening.
        EXPECT_EQ(g_Deschise, tip == 1 ? 0 : 1);
        EXPECT_EQ(shown.empty(), tip != 1);
    }
}

TEST_F(DocRegistryDb, TheFunctionCodeFollowsTheKindOfDocument)
{
    // One row per branch. For type 7 the transaction type decides: 9 gives REBUT, 10 gives NPREP
    // and 0 gives NOTEPREDARE. For types 2 and 9 an invoice type of 9 gives INTRARIF with the
    // awaiting flag, while type 2 with 0 gives INTRARIAE.
    Exec("INSERT INTO intrari (codintr, tipdoc, tiptranzactie, tipfactura) VALUES (701, 7, 9, 0), (702, 7, 0, 0), "
         "(703, 7, 10, 0), (704, 2, 0, 9), (705, 9, 0, 9), (706, 2, 0, 0)");
    // For orders displivrare decides, and its meaning depends on the type: 3 and 4 are the special
    // kinds of type 8, 1 and 2 those of type 18. A 0 gives the plain order code, CMDFURN or
    // CMDCLI.
    Exec("INSERT INTO comanda (codcomanda, tipdoc, displivrare) VALUES (801, 8, 3), (802, 8, 4), (803, 8, 0), "
         "(811, 18, 1), (812, 18, 2), (813, 18, 0)");
    // A row made by hand with just the two members set here. Neither a module nor a form is
    // needed, because FunctieDocument is called directly.
    TRandEditForm rand;
    rand.Marcheaza = [this](TQlvDBModule *, const String &f) { flaguri.push_back(f); };
    TQlvDBDataViewInfo view(nullptr);
    view.PermissionName = "INTRARIF";
    rand.View = [&view](TQlvDBModule *) { return &view; };
    struct Caz
    {
        int32_t tip;
        int64_t cod;
        const char *functie;
        const char *flag;
    };
    // Code 799 is not among the inserted rows and shows that a missing type 7 record falls back to
    // NOTEPREDARE. Type 522 yields an empty function code and no flag.
    for (const Caz &c :
         {Caz{7, 701, "REBUT", "isNotaDeRebut"}, Caz{7, 702, "NOTEPREDARE", ""},
          Caz{7, 703, "NPREP", "isNotaReparatii"}, Caz{7, 799, "NOTEPREDARE", ""},
          Caz{8, 801, "ANGAJAMENT", "isAngajament"}, Caz{8, 802, "CENCMDFURN", "isDispozitieIncarcare"},
          Caz{8, 803, "CMDFURN", ""}, Caz{18, 811, "CENCMDCLI", "isDispozitieLivrare"},
          Caz{18, 812, "DISPPROD", "isDispozitieProductie"}, Caz{18, 813, "CMDCLI", ""},
          Caz{2, 704, "INTRARIF", "isFactInAsteptare"}, Caz{9, 705, "INTRARIF", "isFactInAsteptare"},
          Caz{2, 706, "INTRARIAE", ""}, Caz{94, 1, "CMDCLI", ""}, Caz{24, 1, "BONCONSUM", ""}, Caz{522, 1, "", ""}})
    {
        SCOPED_TRACE(std::to_string(c.tip) + "/" + std::to_string(c.cod));
        flaguri.clear();
        EXPECT_EQ(FunctieDocument(rand, nullptr, nullptr, c.tip, c.cod), c.functie);
        // A case with no flag expects that Marcheaza was not called at all; a call with an empty
        // name would leave one entry and fail.
        EXPECT_EQ(flaguri, String(c.flag).isEmpty() ? std::vector<String>{} : std::vector<String>{c.flag});
    }
    // a receipt by its cash-register kind; kind 8 has no function code and opens nothing
    auto bon = std::make_unique<TMemTable>();
    bon->FieldDefs().Add("TIPCASAMARCAT", ftInteger, 0);
    bon->CreateDataSet();
    bon->Append();
    bon->Fields(0)->SetAsInteger(7);
    bon->Post();
    // The kind is taken from the dataset passed in, not from the database: nothing was inserted
    // for receipt code 1, and editing this one record from 7 to 8 changes the answer.
    EXPECT_EQ(FunctieDocument(rand, nullptr, bon.get(), 64, 1), "EMULAREROMPOS2000");
    bon->Edit();
    bon->Fields(0)->SetAsInteger(8);
    bon->Post();
    EXPECT_EQ(FunctieDocument(rand, nullptr, bon.get(), 64, 1), "");

    // Even with full rights on the list, a receipt of kind 8 must be refused, because there is no
    // function code under which the user could have been granted access.
    Drepturi({{"VIEW_TEST", 31}});
    Rand("500, 2024, 1, 0, 0, 64, 1, DATE '2024-01-10', 8");
    TModulTest::NumeTabela = "EMULARE";
    shown.clear();
    DeschideEditForm(nullptr, 500, 64);
    EXPECT_EQ(g_Deschise, 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].contains("Acces", Qt::CaseInsensitive)) << shown[0].toStdString();
}

TEST_F(DocRegistryDb, APartnerRegularisationOfAnotherMonthIsNotShown)
{
    Drepturi({{"REGPART", 31}, {"VIEW_TEST", 31}});
    TModulTest::NumeTabela = "REG";
    Rand("500, 2023, 12, 0, 0, 46, 1, NULL, 0");
    shown.clear();
    // One box is queued, for the December document. The January one opened afterwards is expected
    // to show its form with no message.
    Dialoguri(1);
    DeschideEditForm(nullptr, 500, 46);
    EXPECT_EQ(g_Deschise, 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], Shown("Nu pot afisa decat regularizarile din luna curenta !"));
    Rand("500, 2024, 1, 0, 0, 46, 1, NULL, 0");
    DeschideEditForm(nullptr, 500, 46);
    EXPECT_EQ(g_Deschise, 1);
}

TEST_F(DocRegistryDb, DeletingAReceiptOfAClosedMonthIsRefused)
{
    Drepturi({{"EMULAREROMPOS2000", 31}, {"VIEW_TEST", 31}});
    TModulTest::NumeTabela = "EMULARE";
    // The month columns say January 2024, which is open, but the receipt is dated 20 December
    // 2023. The refusal therefore follows the receipt date and not the year and month of the row.
    Rand("500, 2024, 1, 0, 0, 64, 1, DATE '2023-12-20', 7");
    shown.clear();
    Dialoguri(1);
    // The sixth argument asks for deletion. The row must still be there afterwards and no form may
    // have been shown.
    EXPECT_FALSE(DeschideEditForm(nullptr, 500, 64, false, false, true));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], Shown("Nu poti sterge inregistrari din luni inchise."));
    EXPECT_EQ(Val("SELECT count(*) FROM regdoc_test"), "1");
    EXPECT_EQ(g_Deschise, 0);
    // a treasury line code opens the form and deletes nothing
    int64_t linie = -1;
    TrezorDBSesiune().Exista = [] { return true; };
    // Packs the sequence of calls into one number: the first code is stored, and each later one is
    // appended after multiplying by 1000. Setting 33 and then clearing with 0 gives 33 * 1000 + 0
    // = 33000. A missing clearing call would leave 33, and no call at all -1.
    TrezorDBSesiune().SetCodTrezor1Stergere = [&](int64_t c) { linie = linie == -1 ? c : linie * 1000 + c; };
    Rand("500, 2024, 1, 0, 0, 64, 1, DATE '2024-01-20', 7");
    EXPECT_FALSE(DeschideEditForm(nullptr, 500, 64, false, false, true, 33));
    // Puts back an empty session object. The handler above holds a reference to the local variable
    // linie and must not outlive this test.
    TrezorDBSesiune() = TTrezorDBSesiune();
    EXPECT_EQ(g_Deschise, 1);
    EXPECT_EQ(linie, 33000) << "the line is set for the form and cleared after it";
}

// Covers an unregistered type, a zero code and a zero type. No rights are granted here, yet no
// access message is expected either, so these calls have to end before a refusal would be
// announced. The null module at the end shows that nothing stayed allocated.
TEST_F(DocRegistryDb, AnUnknownTypeOpensNothingSilently)
{
    shown.clear();
    EXPECT_FALSE(DeschideEditForm(nullptr, 500, 17));
    EXPECT_FALSE(DeschideEditForm(nullptr, 0, 1));
    EXPECT_FALSE(DeschideEditForm(nullptr, 500, 0));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(g_Deschise, 0);
    EXPECT_EQ(ModulTest, nullptr);
}

TEST_F(DocRegistryDb, ADocumentOpenedByTypeLoadsTheRecordAskedAndTheEditIsSavedOntoIt)
{
    // type 504 opens under a fixed function code; the head is read through its package by the list's current code
    InregistreazaEditForm(504, RandEditForm(ModulDocGen, &TDocsModule::Make, &TDocsModule::View,
                                            [](TComponent *o) -> TComponent * { return new FakeEditForm(o); }));
    // Type 504 is not in the list TearDown clears, so this guard removes its registration when the
    // test ends, also when an exception leaves the body early.
    struct TRestaurare
    {
        ~TRestaurare() { StergeRandEditForm(504); }
    } restaurare;
    Drepturi({{"ARTCOMPUSE", 31}, {"VIEW_DOCGEN", 31}});
    struct Caz
    {
        const char *nume;
        int64_t cod;
        bool inserat; // written just before it is opened
    };
    for (const Caz &c : {Caz{"the list's first row", 1, false}, Caz{"a later row", 2, false},
                         Caz{"inserted just before", 5000, true}})
    {
        SCOPED_TRACE(c.nume);
        if (c.inserat)
        {
            Exec("INSERT INTO docgen (coddoc, nrdoc) VALUES (" + IntToStr(c.cod) + ", 'N" + IntToStr(c.cod) + "')");
            // The new row is committed before the opening, so that it survives if the registry
            // rolls back a transaction on the way.
            if (a->InTransaction())
                a->Commit();
        }
        // Different for each code, so the query after the opening finds the edits of this case
        // alone. For code 5000 the aggregate must read "5000"; an edit saved on another row would
        // show that row's code, and a lost edit would give an empty result.
        const String obs = "prin registru " + IntToStr(c.cod);
        int64_t antet = -1, lista = -1;
        g_Deschise = 0;
        // Replaces the handler from SetUp, which would dereference g_View; the row of type 504 has
        // no Inainte hook to set it. The lambda refers to variables of this loop pass, so it is
        // assigned anew each time, and TearDown clears the last one.
        FakeEditForm::OnShow = [&]
        {
            ++g_Deschise;
            TQlvDBMasterTable *t = ModulDocGen->Table;
            // Both codes are read while the form is shown, because the module is released before
            // the call returns. The head and the list are compared separately: the list could
            // stand on the right row while the head was loaded from another.
            antet = t->Fields(0)->AsLargeInt();
            lista = t->CurrentViewDataset()->Fields(0)->AsLargeInt();
            t->NetEdit();
            t->FieldByName("OBS")->SetAsString(obs);
            t->NetPost();
        };
        DeschideEditForm(nullptr, c.cod, 504);
        EXPECT_EQ(g_Deschise, 1);
        EXPECT_EQ(lista, c.cod) << "the list stands on the record asked";
        EXPECT_EQ(antet, c.cod) << "the head holds the record asked";
        EXPECT_EQ(Val("SELECT string_agg(coddoc::text, ',') FROM docgen WHERE obs = '" + obs + "'").toStdString(),
                  IntToStr(c.cod).toStdString())
            << "the edit reached the record asked and only it";
    }
    // The slot is null again, so the openings gave back the module they had allocated.
    EXPECT_EQ(ModulDocGen, nullptr);
}

// Checks the allocation side of StergeDocument: which types get as far as allocating a module, and
// that a module already open in a list is reused and handed back with the use count it had.
TEST_F(DocRegistryDb, DeletingWithoutAFormSharesTheOpenModuleAndLeavesItsUseCount)
{
    int alocari = 0;
    TRandStergere r = RandStergere(ModulTest, &TModulTest::Make, &TModulTest::View, true);
    auto aloca = r.Aloca;
    // Wraps the row's allocator to count its calls. The original is captured by value, because
    // r.Aloca itself is being overwritten and a reference to it would make the function call
    // itself.
    r.Aloca = [&, aloca]()
    {
        ++alocari;
        return aloca();
    };
    // even a row does not delete a fixed asset; partners have none
    for (int32_t t : {1, 36})
        InregistreazaStergere(t, r);
    // fixed assets and partners are never deleted here
    StergeDocument(500, 36);
    StergeDocument(500, 500);
    // Must be zero: both calls above have to stop before the allocator is reached, for type 36 in
    // spite of its registered row.
    EXPECT_EQ(alocari, 1 - 1);
    // an input with the list's module open shares it
    TQlvDBModule::AllocModule(ModulTest, &TModulTest::Make, Qlv32_MainSQLConnection);
    // Remembers the module the list would be using. After the deletion the slot must hold the same
    // pointer with a use count of 1, which means the allocation made for the deletion was paired
    // with a release.
    TModulTest *lista = ModulTest;
    Drepturi({{"VIEW_TEST", 31}});
    Rand("500, 2024, 1, 0, 0, 1, 1, NULL, 0");
    StergeDocument(500, 1);
    EXPECT_EQ(alocari, 1);
    EXPECT_EQ(ModulTest, lista);
    EXPECT_EQ(ModulTest->UseCount(), 1);
    // Gives back the use taken by the test itself.
    TQlvDBModule::ReleaseModule(ModulTest);
}

// ---- the change and delete rules ----

class DocReguliDb : public DocRegistryDb
{
protected:
    // A header table standing on one document of the type.
    std::unique_ptr<TTabelaTest> Antet(int64_t Cod, int32_t Tip, int Anulat = 0, int Blocat = 0)
    {
        // Goes through Rand, so it replaces whatever row the table held, and the opened table
        // stands on that single document. The period is the working month and the user is 1, which
        // keeps those two out of the rules being tested.
        Rand(IntToStr(Cod) + ", 2024, 1, " + IntToStr(Anulat) + ", " + IntToStr(Blocat) + ", " + IntToStr(Tip) +
             ", 1, NULL, 0");
        auto t = std::make_unique<TTabelaTest>(nullptr);
        t->SetConnection(a);
        t->SetTableName("REGDOC_TEST");
        t->Open();
        return t;
    }
    // CanDeleteDoc of the document; N the message boxes it is expected to show.
    bool Sterge(int64_t Cod, int32_t Tip, int N = 0, const std::function<bool()> &Anulat = nullptr, bool Trezor = false)
    {
        // Held for the whole call, since CanDeleteDoc gets just the raw pointer. The message list
        // is emptied first, so afterwards it contains the texts of this check alone.
        auto t = Antet(Cod, Tip);
        shown.clear();
        Dialoguri(N);
        return CanDeleteDoc(Tip, t.get(), Anulat, Trezor);
    }
    void Urmas(const char *Functie, int64_t Cod, int64_t Cod2 = 0)
    {
        // Records a link under the name of a package function, for the document in codsursa and
        // with value 1. The tests use such a row to make the rule that asks this function see a
        // dependent document, without building that document.
        Exec(QString("INSERT INTO docurmasi (tip, codsursa, codsursa2, valoare) VALUES ('%1', %2, %3, 1)")
                 .arg(Functie)
                 .arg(Cod)
                 .arg(Cod2));
    }
};

TEST_F(DocReguliDb, ACancelledDocumentIsDeletableOnlyWhenItsOwnerSaysSo)
{
    // Cancelled and locked at once, which makes the order of the checks visible. Without a
    // callback the cancelled message comes and the lock is not mentioned. When the callback
    // answers true the cancelled check is passed and the lock refuses. The second document,
    // cancelled but not locked, then passes silently.
    auto t = Antet(900, 17, 1, 1);
    shown.clear();
    Dialoguri(1);
    EXPECT_FALSE(CanDeleteDoc(17, t.get()));
    EXPECT_EQ(shown, std::vector<String>{Shown("Document ANULAT. Nu poti sterge!##")}) << "before the blocked check";
    shown.clear();
    Dialoguri(1);
    EXPECT_FALSE(CanDeleteDoc(17, t.get(), [] { return true; }));
    EXPECT_EQ(shown, std::vector<String>{Shown("Document BLOCAT. Nu poti sterge!##")});
    auto u = Antet(900, 17, 1, 0);
    shown.clear();
    EXPECT_TRUE(CanDeleteDoc(17, u.get(), [] { return true; }));
    EXPECT_TRUE(shown.empty());
}

TEST_F(DocReguliDb, FamiliesRefuseWhatOtherDocumentsRelyOn)
{
    const String livrare = Shown("Exista livrari facute din acest document !!##Nu-l poti sterge, anula sau seta ca "
                                 "\"NEOPERAT\"");
    const String facturat = Shown("S-a facut deja factura pentru acest document!!##Nu-l poti sterge, anula sau seta "
                                  "ca \"NEOPERAT\"");
    Exec("INSERT INTO iesiri (codies, tipdoc, tipfactura) VALUES (920, 19, '0'), (921, 20, '0')");
    // a delivered input
    Urmas("PKG_INTRARI_NR_LIVRARI_DIN_DOCUMENT", 910, 1);
    // Codes 910 and up have no record in the document tables at this point; the planted link alone
    // has to cause the refusal.
    EXPECT_FALSE(Sterge(910, 1, 1));
    EXPECT_EQ(shown, std::vector<String>{livrare});
    // an invoiced delivery note
    Urmas("PKG_INTRARI_AMFACTURALAAVIZ", 911);
    EXPECT_FALSE(Sterge(911, 2, 1));
    EXPECT_EQ(shown, std::vector<String>{facturat});
    EXPECT_TRUE(Sterge(911, 1)) << "only type 2 asks for its invoice";
    // an output delivery note is refused for its invoice, never for settled obligations
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (9301, 20, 921), (9302, 29, 5)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, valoare) VALUES (9401, 9301, 100), (9402, 9302, 100)");
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (9501, 9401, 9402, 100)");
    // Obligation 9401 of this document is fully settled by 9402, and there is no invoice link.
    // Deletion is allowed, so for type 20 the settlement does not count.
    EXPECT_TRUE(Sterge(921, 20));
    EXPECT_TRUE(shown.empty());
    // a client order taken over by inputs and outputs shows both
    Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (930, 18)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda) VALUES (9310, 930)");
    Exec("INSERT INTO intrari (codintr, tipdoc) VALUES (9319, 1)");
    Exec("INSERT INTO intrari1 (codintr1, codintr, codcmdint1) VALUES (9320, 9319, 9310)");
    Exec("INSERT INTO iesiri1 (codies1, codies, codcmdint1) VALUES (9330, 920, 9310)");
    EXPECT_FALSE(Sterge(930, 18, 2));
    EXPECT_EQ(shown, (std::vector<String>{Shown(" Comanda contine linii care au fost preluate pe intrari``"),
                                          Shown(" Comanda contine linii care au fost preluate pe iesiri``")}));
    // a user-defined document is never refused
    EXPECT_TRUE(Sterge(940, 1001));
}

TEST_F(DocReguliDb, CashSettlementsOfAnOutputStayUntilItsDeletionRemovesThem)
{
    Exec("INSERT INTO iesiri (codies, tipdoc, tipfactura) VALUES (950, 19, '0')");
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (9601, 19, 950), (9602, 29, 5)");
    // A remainder of 0 against a value of 100 means fully settled. The rest column matters later
    // in this test, when removing the settlement has to raise it again.
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, valoare, rest) VALUES (9701, 9601, 100, 0), "
         "(9702, 9602, 100, 0)");
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (9801, 9701, 9702, 100)");
    EXPECT_FALSE(Sterge(950, 19, 1)) << "settled obligations refuse without the permission";
    ASSERT_EQ(shown.size(), 1u);
    // The last argument is the permission to pass over cash settlements. With it the check
    // succeeds, but the settlement row must still exist, because the check and the removal are
    // separate steps.
    EXPECT_TRUE(Sterge(950, 19, 0, nullptr, true)) << "settled by cash alone";
    EXPECT_TRUE(shown.empty()) << "nothing is announced before the deletion removes them";
    EXPECT_EQ(Val("SELECT count(*) FROM stingere WHERE codstingere = 9801"), "1")
        << "the check removes nothing: a deletion refused later keeps the settlements";
    {
        // the deletion's transaction removes them, and a rolled-back one leaves them
        TTransactionGuard tx(*a);
        // Removes the settlement of 100, so the remainder of obligation 9701 goes from 0 back to
        // 100. The guard leaves its scope without a commit, and that rolls back both changes; the
        // count after the block proves it.
        StergeStingeriTrezor(950);
        EXPECT_EQ(Val("SELECT count(*) FROM stingere WHERE codstingere = 9801"), "0");
        EXPECT_EQ(Val("SELECT rest::int FROM obligpif WHERE codobligpif = 9701"), "100")
            << "the invoice owes again what the settlement had covered";
    }
    EXPECT_EQ(Val("SELECT count(*) FROM stingere WHERE codstingere = 9801"), "1");
    // a settlement by another kind of document refuses even with the permission
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (9603, 28, 6)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, valoare) VALUES (9703, 9603, 10)");
    // Settles the same obligation by a document of type 28 as well. The earlier settlement from
    // type 29 is still there, so this one row has to turn an allowed deletion into a refusal.
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (9802, 9701, 9703, 10)");
    EXPECT_FALSE(Sterge(950, 19, 1, nullptr, true));
    // The queued boxes were all used up. A leftover would mean that a refusal was returned without
    // telling the user.
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// Walks a table of links, one per rule. Each case checks first that the document can be deleted,
// then adds the single link and expects exactly one message. The first half matters: without it a
// refusal could come from some other data and the rule would look tested when it is not.
TEST_F(DocReguliDb, EachFamilyRuleRefusesOnItsOwnLink)
{
    const char *const livrare = "Exista livrari facute din acest document !!##Nu-l poti sterge, anula sau seta ca "
                                "\"NEOPERAT\"";
    Exec("INSERT INTO intrari (codintr, tipdoc, tipfactura) VALUES (1100, 9, 9), (1101, 9, 9), (1200, 5, 0), "
         "(1300, 1, 0)");
    Exec("INSERT INTO intrari1 (codintr1, codintr, cant) VALUES (11000, 1100, 5), (13000, 1300, 1)");
    Exec("INSERT INTO intrari1 (codintr1, codintr, cant, codliniedocimp) VALUES (11010, 1101, -2, NULL)");
    Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (1400, 8), (1500, 44), (1600, 43), (1700, 92), (1800, 18)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda) VALUES (14000, 1400), (17000, 1700), (18000, 1800)");
    struct Caz
    {
        const char *nume;
        int64_t cod;
        int32_t tip;
        const char *sql; // the one link that refuses
        const char *mesaj;
    };
    // The order counts for the two cases on invoice 1100, because links stay in the database from
    // one case to the next. The other cases use codes of their own and do not disturb each other.
    // A null sql stands for the update made in the loop.
    const Caz cazuri[] = {
        {"an invoice awaiting goods with its delivery note", 1100, 9,
         "INSERT INTO docurmasi (tip, codsursa, codsursa2, valoare) VALUES ('PKG_INTRARI_AMAVIZLAFACTURAASTEPTARE', "
         "1100, 0, 1)",
         "S-a facut deja aviz pentru aceasta factura"},
        {"an invoice awaiting goods with returns on its lines", 1100, 9, nullptr,
         "``S-au facut retururi la articolele continute de aceasta factura"},
        {"a customs import with its declaration settled", 1200, 5,
         "INSERT INTO dvi (coddvi, codintr) VALUES (1210, 1200); INSERT INTO general (codgeneral, tipdoc, coddoc, "
         "semnificatie) VALUES (1220, 5, 1210, 130); INSERT INTO obligpif (codobligpif, codgeneral, valoare) VALUES "
         "(1230, 1220, 10), (1231, NULL, 10); INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, "
         "valoare) "
         "VALUES (1240, 1230, 1231, 10)",
         "Document implicat in tranzactii Casa / Banca ori stornari AVANSURI/GARANTII##Nu-l poti sterge, anula sau "
         "seta ca \"NEOPERAT\" !!"},
        {"an input carrying fixed-asset improvements", 1300, 1,
         "INSERT INTO imbmifixlink (codimbmifixlink, codintr1) VALUES (1310, 13000)",
         "Acest document contine linii de imbunatatiri mijloace fixe deja stinse.#Nu-l poti sterge, anula sau seta "
         "ca neoperat"},
        {"a transfer delivered from", 1350, 12,
         "INSERT INTO docurmasi (tip, codsursa, codsursa2, valoare) VALUES "
         "('PKG_MISCARI_INTERNE_NR_LIVRARI_DIN_NIRTRANSF', 1350, 0, 1)",
         livrare},
        {"a transfer whose deletion leaves negative stock", 1351, 12,
         "INSERT INTO docurmasi (tip, codsursa, codsursa2, valoare) VALUES "
         "('PKG_MISCARI_INTERNE_STOCNEG_LA_STERG_TRANSF_ROSU', 1351, 0, 1)",
         livrare},
        {"a supplier order on loading orders", 1400, 8,
         "INSERT INTO cmdlivrlink (codcmdlivrlink, codliniecomanda) VALUES (1410, 14000)",
         " Comanda contine linii care au fost preluate pe dispozitii de incarcare``"},
        {"an order between subunits with its delivery note", 1500, 44,
         "INSERT INTO docurmasi (tip, codsursa, codsursa2, valoare) VALUES "
         "('PKG_COMANDA_AM_FACTURA_CLIENT_LA_COMANDA', 1500, 0, 1)",
         "S-a facut deja AVIZ IESIRE pentru acest document!!##Nu-l poti sterge, anula sau seta ca \"NEOPERAT\""},
        {"a group order with its transfer", 1600, 43,
         "INSERT INTO docurmasi (tip, codsursa, codsursa2, valoare) VALUES ('PKG_COMANDA_AM_TRANSFER_LA_COMANDA_GEST', "
         "1600, 0, 1)",
         "S-a facut deja transfer pentru acest document!!##Nu-l poti sterge, anula sau seta ca \"NEOPERAT\""},
        {"a car service order on transfer lines", 1700, 92,
         "INSERT INTO transf1 (codtransf1, codtransf, codcomanda1) VALUES (1710, 1711, 17000)",
         "Exista transfer realizat !"},
        {"a client order on cash-register receipts", 1800, 18,
         "INSERT INTO emulare1 (codemulare1, codcomanda1) VALUES (1820, 18000)",
         "Comanda contine linii care au fost preluate pe bonuri de la casa de marcat"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // This case uses the same invoice as the one before it, whose delivery-note link would
        // still refuse. The link is removed first, so that the check that should pass can pass.
        if (std::strcmp(c.nume, "an invoice awaiting goods with returns on its lines") == 0)
            Exec("DELETE FROM docurmasi");
        EXPECT_TRUE(Sterge(c.cod, c.tip)) << "nothing refuses before the link";
        EXPECT_TRUE(shown.empty());
        // The text is cut at a semicolon followed by a space and run one statement at a time, so
        // that pair of characters must not appear inside a literal of a case.
        if (c.sql)
            for (const String &q : String(c.sql).split("; "))
                Exec(q);
        else
            Exec("UPDATE intrari1 SET codliniedocimp = 11000 WHERE codintr1 = 11010");
        EXPECT_FALSE(Sterge(c.cod, c.tip, 1));
        EXPECT_EQ(shown, std::vector<String>{Shown(c.mesaj)});
    }
}

TEST_F(DocReguliDb, ACheckReturnThatWouldLeaveANegativeRemainderRefusesTheTransitDocument)
{
    const String refuz =
        Shown("Documentul contine retururi la CEC-uri. Stergerea ar creea resturi negative la facturile "
              "stinse de CEC");
    // a cheque line of document 960 settles 60 of invoice obligation 9901; another document settles 30 more
    Exec("INSERT INTO iesiri (codies, tipdoc) VALUES (9600, 19)");
    Exec("INSERT INTO trezor1 (codtrezor1, codies, codtrezor, obiecttranz, doc, nrdoc) VALUES (9610, 9600, 960, 1, "
         "'CEC', 5)");
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, semnificatie) VALUES (9620, 31, 9610, 700)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, valoare) VALUES (9630, 9620, 60), (9901, NULL, 100), "
         "(9902, NULL, 30)");
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (9640, 9901, 9630, 60), "
         "(9641, 9901, 9902, 30)");
    // The rule also depends on the session's treasury module. It must be present and report type
    // 31; further down, the same data with 30 is expected to pass.
    TrezorDBSesiune().Exista = [] { return true; };
    TrezorDBSesiune().Tag = [] { return 31; };
    EXPECT_TRUE(Sterge(960, 31)) << "100 covers the other 30";
    // a return lowered the invoice to 20: removing the cheque would leave 30 settled on 20
    Exec("UPDATE obligpif SET valoare = 20 WHERE codobligpif = 9901");
    // Without the cheque, 30 would still be settled on an invoice now worth 20, a remainder of 20
    // - 30 = -10. Before the update the same sum was 100 - 30 = 70 and the deletion was allowed.
    EXPECT_FALSE(Sterge(960, 31, 1));
    EXPECT_EQ(shown, std::vector<String>{refuz});
    // only while the session's treasury module works on type 31
    TrezorDBSesiune().Tag = [] { return 30; };
    EXPECT_TRUE(Sterge(960, 31));
    TrezorDBSesiune() = TTrezorDBSesiune();
    // a line whose own obligation was settled names the line
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, valoare) VALUES (9903, NULL, 5)");
    // Here the cheque's own obligation 9630 is the settled side, whereas before it was the one
    // settling. The refusal no longer needs the treasury session, which has just been reset.
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (9642, 9630, 9903, 5)");
    EXPECT_FALSE(Sterge(960, 31, 1));
    ASSERT_EQ(shown.size(), 1u);
    // Built from the line's doc and nrdoc values, 'CEC' and 5. Just this part is compared, as the
    // message goes on after the slash.
    EXPECT_TRUE(shown[0].contains("CEC 5/")) << shown[0].toStdString();
}

TEST_F(DocReguliDb, AReservationWhoseCarIsBookedLaterIsNotDeleted)
{
    Exec("INSERT INTO comanda (codcomanda, tipdoc, operat, mijltransp) VALUES (970, 94, 1, 55), (971, 94, 1, 55), "
         "(972, 94, 1, 56)");
    // Reservation 970 takes car 55 on 10 January and returns it to another unit (1 to 2), so the
    // vehicle check applies, and 971 needs the same car on 20 January. Reservation 972 has car 56
    // and the same unit at both ends.
    Exec("INSERT INTO rac_rez (codrac_rez, codcomanda, codgestsursa, codgestdest, datastart) VALUES "
         "(1, 970, 1, 2, TIMESTAMP '2024-01-10 10:00'), (2, 971, 1, 1, TIMESTAMP '2024-01-20 10:00'), "
         "(3, 972, 3, 3, TIMESTAMP '2024-01-05 10:00')");
    EXPECT_FALSE(Sterge(970, 94, 1));
    EXPECT_EQ(shown, std::vector<String>{Shown("Masina implicata in rezervari ulterioare")});
    EXPECT_TRUE(Sterge(972, 94)) << "equal pick-up and return units skip the vehicle check";
    EXPECT_TRUE(Sterge(971, 94)) << "no later reservation of the car";
}
} // namespace

namespace
{
// ---- documents side by side ----

class MultiDb : public DocRegistryDb
{
protected:
    void SetUp() override
    {
        DocRegistryDb::SetUp();
        // Registers the three families with the same hooks. The family is captured by value, so
        // the entry added to familii tells which registration the registry picked.
        for (int32_t f : {MultiIesiri, MultiVPos, MultiEmulare})
        {
            TRandMulti r;
            r.Aloca = [this, f](TMultiFormsItem *i)
            {
                familii.push_back(f);
                // Uses the item's own connection when it has one and the main connection
                // otherwise. The module is stored in the item, so several documents can be open at
                // once, unlike the single slot of the modal rows.
                TQlvDBModule::AllocModule(i->Modul, &TModulTest::Make,
                                          i->Connection ? static_cast<TConnection *>(i->Connection)
                                                        : static_cast<TConnection *>(a));
                // Points the two globals at the module just made, so that OnShow and the checks
                // look at the newest document and not at an earlier one still open.
                ModulTest = static_cast<TModulTest *>(i->Modul);
                g_View = ModulTest->View;
            };
            r.View = [](TQlvDBModule *m) { return static_cast<TModulTest *>(m)->View; };
            r.EditClass = [](TComponent *o) -> TComponent * { return new TFormaTest(o); };
            r.InterfataFacturare = [this](TQlvDBModule *, bool v) { interfata.push_back(v); };
            InregistreazaMulti(f, r);
        }
        Rand("500, 2024, 1, 0, 0, 19, 1, NULL, 0");
        orig = new TModulTest(nullptr, a);
        // The tag is the cash-register kind that the host hands to a new receipt; the receipt test
        // finds the same 7 on the form and on the view's dataset.
        orig->SetTag(7);
        cautare = new TQlvDBDataViewProps(nullptr);
        info = new TQlvDBDataViewInfo(nullptr);
        // The function code of the search list, which the receipt test expects to find on the
        // opened view. Drepturi below grants it 15, that is, everything but delete.
        info->PermissionName = "EMULAREROMPOS2000";
        cautare->SetInfo(info);
        host = std::make_unique<TMultiFormsObj>(orig, cautare);
        host->MainConnection = a;
        Drepturi({{"VIEW_TEST", 31}, {"EMULAREROMPOS2000", 15}});
    }
    void TearDown() override
    {
        // Items with a module are closed through the host, while a slot taken without one is
        // simply deleted, which is what a type that opens nothing leaves behind.
        for (TMultiFormsItem *&i : host->Items)
            if (i && i->Modul)
                host->CloseDocument(i);
            else
                delete i;
        // Points the global connection back at the fixture's own before the objects are destroyed
        // and the base TearDown runs, in case opening a document on another session had changed
        // it.
        Qlv32_MainSQLConnection = a;
        // The host goes first because it was built on orig and cautare, and cautare goes before
        // info because it refers to it.
        host.reset();
        delete cautare;
        delete info;
        delete orig;
        for (int32_t f : {MultiIesiri, MultiVPos, MultiEmulare})
            StergeRandMulti(f);
        DocRegistryDb::TearDown();
    }
    // Valid only after an opening has taken a slot, since it indexes the host's items without a
    // check.
    TMultiFormsItem *Ultimul() const { return host->Items[host->ItemIndex]; }

    std::unique_ptr<TMultiFormsObj> host;
    TModulTest *orig = nullptr;
    TQlvDBDataViewProps *cautare = nullptr;
    TQlvDBDataViewInfo *info = nullptr;
    std::vector<int32_t> familii;
    std::vector<bool> interfata;
};

TEST_F(MultiDb, ARetailInvoiceOpensInItsMultiViewOnAPooledConnection)
{
    int64_t cod = 77;
    // The code is passed by reference and comes back as 0 instead of 77. The form stays open after
    // the call, so the item, its connection and the form's tag can be inspected below.
    EXPECT_FALSE(Multi_DeschideEditFormNonModal(host.get(), cod, 19, 3, true));
    EXPECT_EQ(cod, 0) << "the non-modal window has made no document yet";
    EXPECT_EQ(familii, std::vector<int32_t>{MultiIesiri});
    ASSERT_EQ(g_Deschise, 1);
    EXPECT_EQ(Mod(g_ModDeschis), "AVE");
    TMultiFormsItem *i = Ultimul();
    ASSERT_NE(i->Connection, nullptr);
    EXPECT_NE(i->Connection, a) << "each side-by-side document has its own session";
    // The module must work on the item's session. If it stayed on the main connection, the
    // documents would share one transaction in spite of their separate connections.
    EXPECT_EQ(i->Modul->SQLConnection(), i->Connection);
    ASSERT_NE(i->EditForm, nullptr);
    EXPECT_EQ(i->EditForm->Tag(), 19);
    ASSERT_NE(ModulTest->Table->CurrentViewDataset(), nullptr);
    EXPECT_EQ(ModulTest->Table->CurrentViewDataset()->Tag(), 19) << "the view variant of retail invoices";
    EXPECT_EQ(ModulTest->Table->Adaugari, 1);
    EXPECT_TRUE(interfata.empty());
}

TEST_F(MultiDb, AReceiptTakesTheHostsCashRegisterKindAndTheEmulationFormUnlessTouchScreen)
{
    Constant(6980, "EmulTouchScreen", "0");
    Holder();
    int64_t cod = 5;
    Multi_DeschideEditFormNonModal(host.get(), cod, 64, 0, true);
    EXPECT_EQ(cod, 0);
    EXPECT_EQ(familii, std::vector<int32_t>{MultiEmulare});
    EXPECT_TRUE(interfata.empty()) << "the flag belongs to the touch-screen module alone";
    ASSERT_EQ(g_Deschise, 1);
    // The tag is 7, the cash-register kind of the host, and not the document type 64; for the
    // retail invoice above it was the type, 19.
    EXPECT_EQ(Ultimul()->EditForm->Tag(), 7);
    ASSERT_NE(ModulTest->Table->CurrentViewDataset(), nullptr);
    EXPECT_EQ(ModulTest->Table->CurrentViewDataset()->Tag(), 7) << "the view variant of the cash-register kind";
    EXPECT_EQ(ModulTest->View->PermissionName, "EMULAREROMPOS2000") << "the search list's function code";
    EXPECT_EQ(Mod(g_ModDeschis), "AVE") << "the search list's rights (15) narrow the new receipt's mode";
    SetConstant(6980, "EmulTouchScreen", "1");
    Multi_DeschideEditFormNonModal(host.get(), cod, 64, 0, true);
    // The constant is read again at each opening: after the switch to 1 the second receipt goes to
    // the other family, while the first document is still open in the host.
    EXPECT_EQ(familii, (std::vector<int32_t>{MultiEmulare, MultiVPos}));
    EXPECT_EQ(interfata, std::vector<bool>{true});
    // other types take a slot and open nothing
    Multi_DeschideEditFormNonModal(host.get(), cod, 20, 0, false);
    EXPECT_EQ(familii.size(), 2u);
    EXPECT_EQ(g_Deschise, 2);
}
} // namespace
