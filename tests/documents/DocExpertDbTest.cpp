// A document's expertise and complaint started from its state object over the sandbox, headless: the analysis
// project chosen (none, one, several with the list cancelled), an existing expertise opened through the registry
// and removed when it is closed without lines, the right a negative tag needs; the complaint's quantity column by
// source type, a parity of 0, a source without the contact person; the firm schema of the reversal commands.
#include "documents/QlvDBDocObj.h"

#include "accounting/expertise/NExpertDB.h"
#include "crm/NReclamatiiDB.h"
#include "documents/DeschideDoc.h"
#include "nomenclatures/NAnalizaDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvLabels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/FrameworkHooks.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Bcd.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <vector>

// Runs a TQlvDocStatus against one source document, code 500, and checks what its calls leave in
// the database, in the counter label and in shared globals. Clicks on the expertise button end in
// a recording opener registered for form 11, so a test can see which code was opened and which
// grids were lent at that moment. The complaint test calls DoReclamatie directly on its own source
// tables and reads the rows from a local module. Rows are committed before the call under test,
// and an expected modal window is queued before the call that shows it.
FORMS_TEST_ENVIRONMENT;

namespace
{
using namespace doctests;

// A table read as it stands.
class TSursa : public TQlvDBTable
{
public:
    using TQlvDBTable::TQlvDBTable;

protected:
    void SetSQLQueryType() override {}
    void ResetSQLQueryType() override {}
    int64_t GetMasterRecord() override { return 0; }
};

// The opener registered in SetUp stands in for the expertise window: it notes the code and the
// lent grids, then adds a line or not, as cuLinii says. Whether that line exists when the opener
// returns decides if the expertise survives the click. The form owns the tables and controls, so
// deleting it frees them.
class DocExpertDb : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        InstallFrameworkHooks();
        // a new expertise takes the session's subunit without asking for one
        Qlv32_MainSQLConnection->VS.g_Subunitate = 2;
        // The document behind the button: code 500, type 1, partner 41, location 9. The type the
        // state object works with is s.TipDoc, set separately below, so a test can change it while
        // this row stays the same.
        Exec("CREATE TEMP TABLE antet_src (cod numeric, tipdoc numeric, partener numeric, codlocatie numeric)");
        Exec("INSERT INTO antet_src VALUES (500, 1, 41, 9)");
        Exec("DELETE FROM expert1");
        Exec("DELETE FROM expert");
        Exec("DELETE FROM analiza");
        Commit();
        form = NewForm<TForm>(nullptr);
        Application->SetMainForm(form);
        antet = Tabel("ANTET_SRC");
        BExpert = new TQlvTouchButton(form);
        BExpert->SetParent(form);
        LExpert = new TQlvActiveLabel(form);
        LExpert->SetParent(form);
        LExpert->SetCaption("?");
        s.TipDoc = 1;
        s.Tbl = antet;
        s.BExpert = BExpert;
        s.LExpert = LExpert;
        // The lambda captures this and reads cuLinii at the moment of the call, so a test can
        // switch it between clicks without registering again.
        InregistreazaEditForm(11, [this](const TDeschideEditFormArgs &a)
                              {
                                  deschise.push_back(a.CodDoc);
                                  // Copied during the call because the pointers are null again
                                  // once the click returns. The order is master, its parent,
                                  // slave, its parent, and the expected lists in the tests follow
                                  // it.
                                  imprumutate.push_back({Expert_DocGrid_Master, Expert_DocGrid_Master_Parent,
                                                         Expert_DocGrid_Slave, Expert_DocGrid_Slave_Parent});
                                  // The line hangs on the code just opened and is written before
                                  // control goes back to the click. Line code 1 is fixed, so
                                  // expert1 has to be emptied before a second opening with lines.
                                  if (cuLinii)
                                      Exec("INSERT INTO expert1 (codexpert1, codexpert) VALUES (1, " +
                                           IntToStr(a.CodDoc) + ")");
                              });
    }
    // The opener goes first, since it holds a pointer to this fixture and would outlive it in the
    // registry. The main form is cleared before the form is deleted, so the application is not
    // left pointing at a freed one. User rights and user code are globals and are reset for the
    // next test; the base part runs last, after the tables on its connection are gone.
    void TearDown() override
    {
        StergeRandEditForm(11);
        Application->SetMainForm(nullptr);
        delete form;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        DocTests::TearDown();
    }
    // Does nothing when no transaction is open, so it can follow any run of statements.
    void Commit()
    {
        if (a->InTransaction())
            a->Commit();
    }
    // The form owns the table, so callers must not delete it. Tables made in a loop stay open
    // until TearDown.
    TSursa *Tabel(const char *Nume)
    {
        auto *t = new TSursa(form);
        t->SetConnection(a);
        t->SetTableName(Nume);
        t->Open();
        return t;
    }
    String Val(const String &sql) { return a->ExecSQLScalar(sql).AsString(); }

    TForm *form = nullptr;
    TSursa *antet = nullptr;
    TQlvTouchButton *BExpert = nullptr;
    TQlvActiveLabel *LExpert = nullptr;
    TQlvDocStatus s;
    // One code per opening, in order; empty means the window was never reached.
    std::vector<int64_t> deschise;
    std::vector<std::vector<TObject *>> imprumutate;
    bool cuLinii = false;
};

// The project code doubles as the outcome: 0 when the document has none, 7 when the single one is
// taken without asking, -1 when the list was cancelled.
TEST_F(DocExpertDb, TheProjectIsAskedOnlyWhenTheDocumentHasSeveral)
{
    struct Caz
    {
        const char *Nume, *Proiecte;
        bool Lista;
        int64_t Ales;
    } const cazuri[] = {{"none", "", false, 0},
                        {"one", "(7, 'P7')", false, 7},
                        {"two, the list cancelled", "(7, 'P7'), (8, 'P8')", true, -1}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        Exec("DELETE FROM analiza");
        // With no projects the text is empty and the insert is skipped, since VALUES with nothing
        // after it is not valid SQL.
        if (*c.Proiecte)
            Exec(String("INSERT INTO analiza (codanaliza, den_analiza) VALUES ") + c.Proiecte);
        Commit();
        bool lista = false;
        if (c.Lista)
            h.ExpectModal(
                [&](TCustomForm &m)
                {
                    lista = true;
                    m.SetModalResult(mrCancel);
                });
        s.GetCodAnaliza();
        EXPECT_EQ(EXPERT_CodAnaliza, c.Ales);
        EXPECT_EQ(lista, c.Lista);
        EXPECT_EQ(h.PendingExpectations(), 0);
    }
    // the cancelled choice opens and adds nothing, and the counter stays
    h.ExpectModal([](TCustomForm &m) { m.SetModalResult(mrCancel); });
    // The last case left projects 7 and 8 in the table, so this click has to ask again, and the
    // expectation queued above answers it.
    s.BExpertClick(BExpert);
    EXPECT_TRUE(deschise.empty());
    EXPECT_EQ(LExpert->Caption(), "?");
    EXPECT_EQ(Val("SELECT count(*) FROM expert"), "0");
}

// The same row is opened twice, once with the opener adding a line and once without. Ramase serves
// as both the row count left in the table and the text of the counter: "1" with a line, "0"
// without.
TEST_F(DocExpertDb, AnExistingExpertiseOpensThroughTheRegistryAndGoesWhenLeftWithoutLines)
{
    struct Caz
    {
        const char *Nume;
        bool Linii;
        const char *Ramase;
    } const cazuri[] = {{"closed with a line", true, "1"}, {"closed without lines", false, "0"}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        Exec("DELETE FROM expert1");
        Exec("DELETE FROM expert");
        // Only the expertise tables are emptied between cases, so on the second pass project 7 is
        // already there and the conflict clause lets the insert go by.
        Exec("INSERT INTO analiza (codanaliza, den_analiza) VALUES (7, 'P7') ON CONFLICT DO NOTHING");
        Exec("INSERT INTO expert (codexpert, tipdoc, coddoc, codanaliza) VALUES (12, 1, 500, 7)");
        Commit();
        deschise.clear();
        cuLinii = c.Linii;
        s.BExpertClick(BExpert);
        // The opener gets the code of the expertise, 12, not that of the document, 500.
        EXPECT_EQ(deschise, std::vector<int64_t>{12});
        EXPECT_EQ(s.EXPERTCodAnaliza, 7);
        EXPECT_EQ(Val("SELECT count(*) FROM expert WHERE codexpert = 12"), c.Ramase);
        EXPECT_EQ(LExpert->Caption(), c.Ramase) << "the counter is refreshed";
        EXPECT_EQ(Expert_DocGrid_Master, nullptr);
    }
}

// The grids are found by type among the named panels of the edit form. Type 3 lends LArtDoc as
// master and no slave, type 30 lends GridTrezor1 and GridOblig, and type 40 lends nothing although
// the same panels exist.
TEST_F(DocExpertDb, TheExpertiseWindowBorrowsTheGridsOfTheDocumentsType)
{
    Exec("INSERT INTO analiza (codanaliza, den_analiza) VALUES (7, 'P7')");
    Commit();
    auto *f = new TQlvDBEditForm(form);
    // Builds a panel with the grid's name inside another whose name has a P in front, and returns
    // the inner one first, matching the grid and parent order of the recorded pointers.
    auto grila = [f](const char *Nume)
    {
        auto *p = new TPanel(f);
        p->SetName(String("P") + Nume);
        p->SetParent(f);
        auto *g = new TPanel(f);
        g->SetName(Nume);
        g->SetParent(p);
        return std::pair<TObject *, TObject *>{g, p};
    };
    const auto [linii, pLinii] = grila("LArtDoc");
    const auto [trezor, pTrezor] = grila("GridTrezor1");
    const auto [oblig, pOblig] = grila("GridOblig");
    s.EditFrm = f;
    struct Caz
    {
        int32_t Tip;
        std::vector<TObject *> Grile;
    } const cazuri[] = {{3, {linii, pLinii, nullptr, nullptr}},
                        {30, {trezor, pTrezor, oblig, pOblig}},
                        {40, {nullptr, nullptr, nullptr, nullptr}}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Tip);
        Exec("DELETE FROM expert");
        Exec("INSERT INTO expert (codexpert, tipdoc, coddoc, codanaliza) VALUES (12, " + IntToStr(c.Tip) +
             ", 500, 7)");
        Commit();
        imprumutate.clear();
        s.TipDoc = c.Tip;
        s.BExpertClick(BExpert);
        // Asserted rather than expected, because the next line reads element 0.
        ASSERT_EQ(imprumutate.size(), 1u);
        EXPECT_EQ(imprumutate[0], c.Grile);
        EXPECT_EQ(Expert_DocGrid_Master, nullptr) << "given back after the window";
        EXPECT_EQ(Expert_DocGrid_Slave, nullptr);
    }
}

TEST_F(DocExpertDb, ANewExpertiseIsAskedForTheDocumentInItsProject)
{
    Exec("INSERT INTO analiza (codanaliza, den_analiza) VALUES (7, 'P7')");
    Commit();
    // A local module receives the new row, so it can still be read after the database row is gone.
    // The global is set back to null before the first ASSERT, which may leave the test early while
    // the module goes out of scope.
    TExpertDB m;
    ExpertDB = &m;
    s.BExpertClick(BExpert);
    ExpertDB = nullptr;
    ASSERT_FALSE(m.Expert->IsEmpty());
    EXPECT_EQ(m.Expert->FieldByName("TipDoc")->AsLargeInt(), 1);
    EXPECT_EQ(m.Expert->FieldByName("CodDoc")->AsLargeInt(), 500);
    EXPECT_EQ(m.Expert->FieldByName("CodAnaliza")->AsLargeInt(), 7);
    // added without lines, so taken away again
    EXPECT_EQ(Val("SELECT count(*) FROM expert"), "0");
    EXPECT_TRUE(deschise.empty());
}

TEST_F(DocExpertDb, ANegativeTagNeedsTheRightBlind)
{
    Exec("INSERT INTO analiza (codanaliza, den_analiza) VALUES (7, 'P7')");
    Exec("INSERT INTO expert (codexpert, tipdoc, coddoc, codanaliza) VALUES (12, 1, 500, 7)");
    Commit();
    // The tag alone brings in the check: the other tests click the same button without loading any
    // rights.
    BExpert->SetTag(-1);
    QLVDB_UserCode = 100;
    GetDrepturiUser(100);
    ASSERT_FALSE(AccesGranted("BLIND"));
    s.BExpertClick(BExpert);
    EXPECT_TRUE(deschise.empty()) << "without the right nothing opens";
    // The user code and the loaded rights are separate state, so both are changed, and the old
    // rights are closed before the new ones are loaded. Expertise 12 is still stored, as the
    // refused click did not touch it.
    QLVDB_UserCode = 1;
    CloseDrepturiUser();
    GetDrepturiUser(1);
    ASSERT_TRUE(AccesGranted("BLIND"));
    cuLinii = true;
    s.BExpertClick(BExpert);
    EXPECT_EQ(deschise, std::vector<int64_t>{12});
}

// The quantity is the source quantity divided by the parity, and the value is that times the price
// 2.5. With parity 2, 3 / 2 = 1.5 and 1.5 * 2.5 = 3.75; parity 0 counts as 1, giving 3 and 7.5.
// Type 18 reads cantacceptat, 2, instead of cant, 3, hence 2 * 2.5 = 5.
TEST_F(DocExpertDb, AComplaintTakesTheQuantityColumnOfItsSourceAndItsAmountsAsDecimals)
{
    struct Caz
    {
        const char *Nume;
        int Tip;
        const char *Paritate;
        bool PersC;
        const char *Cant, *Valoare;
    } const cazuri[] = {{"input: Cant", 1, "1", true, "3", "7.5"},
                        {"order: CantAcceptat", 18, "1", true, "2", "5"},
                        {"parity 0 keeps the quantity", 1, "0", true, "3", "7.5"},
                        {"parity 2 halves it", 1, "2", true, "1.5", "3.75"},
                        {"a source without the contact person", 1, "1", false, "3", "7.5"}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // Both tables are rebuilt for each case because the column codpersc itself comes and goes,
        // not just its value.
        Exec("DROP TABLE IF EXISTS rec_antet");
        Exec("DROP TABLE IF EXISTS rec_linii");
        Exec(String("CREATE TEMP TABLE rec_antet (cod numeric, tipdoc numeric, partener numeric, codlocatie numeric") +
             (c.PersC ? ", codpersc numeric)" : ")"));
        Exec(QString("INSERT INTO rec_antet VALUES (600, %1, 41, 9%2)").arg(c.Tip).arg(c.PersC ? ", 77" : ""));
        Exec("CREATE TEMP TABLE rec_linii (cod numeric, codobiect numeric, denobiect varchar(50), umsec numeric, "
             "cant numeric, cantacceptat numeric, paritate numeric, pu numeric, cantum1 numeric, d1 numeric, "
             "d2 numeric, d3 numeric)");
        Exec(String("INSERT INTO rec_linii VALUES (601, 3, 'Surub', 0, 3, 2, ") + c.Paritate + ", 2.5, 4, 1, 2, 3)");
        Commit();
        TReclamatiiDB r;
        ReclamatiiDB = &r;
        s.DoReclamatie(Tabel("REC_ANTET"), Tabel("REC_LINII"));
        ReclamatiiDB = nullptr;
        // This h hides the fixture's headless driver until the end of the loop body.
        TDataSet *h = r.Reclamatii, *l = r.Reclamatii1;
        ASSERT_EQ(h->RecordCount(), 1);
        EXPECT_EQ(h->Fields(4)->AsLargeInt(), 600);
        EXPECT_EQ(h->Fields(5)->AsLargeInt(), c.Tip);
        EXPECT_EQ(h->Fields(14)->AsLargeInt(), 41);
        EXPECT_EQ(h->Fields(24)->AsLargeInt(), 9);
        // A source without the column must leave the contact person null rather than fail.
        EXPECT_EQ(h->Fields(23)->IsNull(), !c.PersC);
        ASSERT_EQ(l->RecordCount(), 1);
        EXPECT_EQ(l->Fields(2)->AsLargeInt(), 601);
        EXPECT_EQ(l->Fields(13)->AsLargeInt(), 3);
        EXPECT_EQ(l->Fields(11)->AsString(), "Surub");
        // The type is checked first, then the amounts are compared as BCD, so 1.5 and 3.75 must
        // match exactly with no floating point tolerance.
        EXPECT_EQ(l->Fields(3)->DataType(), ftBCD);
        EXPECT_TRUE(l->Fields(3)->AsBCD() == StrToBcd(c.Cant)) << l->Fields(3)->AsString().toStdString();
        EXPECT_TRUE(l->Fields(15)->AsBCD() == StrToBcd(c.Valoare)) << l->Fields(15)->AsString().toStdString();
        EXPECT_TRUE(l->Fields(9)->AsBCD() == StrToBcd("2.5"));
        EXPECT_TRUE(l->Fields(8)->AsBCD() == StrToBcd("4"));
        EXPECT_DOUBLE_EQ(l->Fields(7)->AsFloat(), 3);
    }
}

// With one readable firm no expectation is queued, as the current schema must come back without a
// window. A second firm makes the list appear.
TEST_F(DocExpertDb, TheImportSchemaIsAskedOnlyWhenSeveralFirmsCanBeRead)
{
    a->VS.g_DenFirmaPresc = "DEMO";
    a->VS.g_FirmaCurenta = 1;
    Exec("DELETE FROM qlvadmin.firme_rupte");
    Exec("INSERT INTO qlvadmin.firme_rupte (codfirma, denfirma) VALUES (1, 'DEMO SRL')");
    Commit();
    EXPECT_EQ(GetSkemaImport(BExpert), "DEMO") << "one firm: no question";
    Exec("INSERT INTO qlvadmin.firme_rupte (codfirma, denfirma) VALUES (3, 'BLOCATA SRL')");
    Commit();
    h.ExpectModal([](TCustomForm &m) { m.SetModalResult(mrCancel); });
    EXPECT_EQ(GetSkemaImport(BExpert), "DEMO") << "a cancel keeps the current firm";
    // Zero pending proves the list was really shown; the returned DEMO alone would look the same
    // if no question had been asked.
    EXPECT_EQ(h.PendingExpectations(), 0);
    // Confirms that the view offers both firms, so the cancelled list had a real choice in it.
    EXPECT_EQ(Val("SELECT string_agg(skemafirma, ',' ORDER BY codfirma) FROM qlvadmin.v_firme_rupte"),
              "DEMO,BLOCATA");
}
} // namespace
