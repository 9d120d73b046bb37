// The budgets window on a three-level sandbox project: a changed month carried up the tree and saved so that
// every parent line is the sum of its children's, a month copied to the later months (to the leaves of a node
// with children), the refusals before loading, the captions by kind, and the questions before unsaved changes go.
#include "accounting/payments/Bugetare.h"

#include "nomenclatures/NAnalizaDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvChoose.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/FrameworkHooks.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Strings.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include <QTemporaryDir>

#include <functional>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Runs each test against a sandbox database with user 1's rights, January 2024 as the working
// month and the global holders filled in, and takes these down afterwards. Messages land in shown
// instead of on the screen.
class Bugete : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        Qlv_ApplicationDataPath = dir.path() + "/";
        oldTestare = Qlv_Testare;
        Qlv_Testare = true;
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        Qlv32_MainSQLConnection = conn;
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        InstallFrameworkHooks();
        // The hook holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture goes.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        // The constants are in place before TKConst and the window are built.
        ScrieConstanta(conn, 98961, "TipBugetare", "0");
        ScrieConstanta(conn, 98962, "MonBugetareAnaliza", "");
        ScrieConstanta(conn, 98963, "ProiectAnaliza", "0");
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 1});
        k_ = std::make_unique<TKConst>(nullptr, conn);
        // KConst just points to the object that k_ owns; TearDown clears the pointer before it
        // destroys the object.
        KConst = k_.get();
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 1200, 760);
        Application->SetMainForm(main);
        // project 91: root 9100 with 9110 (leaves 9111, 9112) and the leaf 9120; two profit centres
        Exec("INSERT INTO analiza (codanaliza, den_analiza, inactiv, tip) VALUES (91, 'Proiect 91', 0, 0)");
        Exec("INSERT INTO analizanod (codanalizanod, codanaliza, nodparinte, simbolnod, dennod, indexlocal, inactiv) "
             "VALUES (9100, 91, 0, 'R', 'Radacina', 1, 0), (9110, 91, 9100, 'N', 'Nord', 2, 0), "
             "(9111, 91, 9110, 'NI', 'Iasi', 3, 0), (9112, 91, 9110, 'NS', 'Suceava', 4, 0), "
             "(9120, 91, 9100, 'S', 'Sud', 5, 0)");
        Exec("INSERT INTO centrecost (codcentru, denumire, simbol, domeniu) VALUES (9901, 'Vanzari', 'V', 'Comert'), "
             "(9902, 'Service', 'S', 'Servicii')");
        Exec("INSERT INTO centrecosta (codcentrecosta, codcentru, codanaliza) VALUES (99011, 9901, 91), "
             "(99021, 9902, 91)");
        // Only leaves have stored amounts, all in March for centre 9901: 100, 40 and 5. So 9110
        // must show 140 and 9100 must show 145, while centre 9902 starts with no amounts.
        Exec("INSERT INTO bugetanaliza (codbugetanaliza, codanaliza, codanalizanod, codcentru, codelement, tip, an, "
             "b3) VALUES (1, 91, 9111, 9901, 0, 0, 2024, 100), (2, 91, 9112, 9901, 0, 0, 2024, 40), "
             "(3, 91, 9120, 9901, 0, 0, 2024, 5)");
    }
    void TearDown() override
    {
        // One release may not be enough if the module was taken more than once, so the loop goes
        // on until the global is null.
        while (AnalizaDB)
            TQlvDBModule::ReleaseModule(AnalizaDB);
        Application->SetMainForm(nullptr);
        delete main;
        KConst = nullptr;
        k_.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        qlvdata::Hooks().ShowMessage = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        Qlv_Testare = oldTestare;
        DataFixture::TearDown();
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    String Val(const String &sql) { return Scalar(conn, sql); }

    // The window opened for the months given; the body runs on it, then it closes.
    void OnWindow(int Luna1, int Luna2, const std::function<void(TFrmBugete *)> &body)
    {
        // Tells a window that never opened from one whose checks all passed.
        bool seen = false;
        // The expectation is queued first, because DoBugetareAnaliza returns only after the modal
        // window has closed.
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                seen = true;
                auto *f = dynamic_cast<TFrmBugete *>(&m);
                ASSERT_NE(f, nullptr) << m.ClassName().toStdString();
                body(f);
                // Keeps the closing window from asking about unsaved changes left by the body.
                f->Modificat = false;
                m.SetModalResult(mrOk);
            });
        DoBugetareAnaliza(0, 2024, Luna1, Luna2);
        EXPECT_TRUE(seen);
    }
    static void Alege(TFrmBugete *f, const char *Camp, int64_t Valoare)
    {
        // Goes through Edit and Post so that the window reacts as it does to a user's choice; a
        // project of another kind loads from this alone.
        TMemTable *m = f->TManevra.get();
        m->Edit();
        m->FieldByName(Camp)->SetAsLargeInt(Valoare);
        m->Post();
    }
    // The project chosen and its budgets loaded.
    void Incarca(TFrmBugete *f, int64_t Proiect)
    {
        Alege(f, "CodAnaliza", Proiect);
        f->BPrelClick();
        // A failed ASSERT ends this helper but not the calling body. The last message shown is
        // added to the failure as its likely reason.
        ASSERT_TRUE(f->BugetTable->Active()) << (shown.empty() ? std::string() : shown.back().toStdString());
    }
    // A month of a line (0: its total) with two decimals, whatever the node shown.
    static String Luna(TFrmBugete *f, int64_t Nod, int64_t Centru, int L)
    {
        TMemTable c(nullptr);
        // The clone has its own position and is free of the node filter, so the window's current
        // row does not move.
        c.CloneCursor(*f->BugetTable, true);
        for (c.First(); !c.Eof(); c.Next())
            if (c.FieldByName("CODANALIZANOD")->AsLargeInt() == Nod && c.FieldByName("CODCENTRU")->AsLargeInt() == Centru)
            {
                // Brings the text to two decimals: "150" becomes "150.00" and "0.3" becomes
                // "0.30". Longer fractions are left as they are, so an inexact sum would show.
                String t = c.FieldByName(L == 0 ? String("Total") : "B" + IntToStr(L))->AsBCD().ToText();
                const int punct = Pos(".", t);
                if (punct == 0)
                    t += ".00";
                else if (t.length() - punct == 1)
                    t += "0";
                return t;
            }
        // No line found; this cannot equal an expected amount.
        return "?";
    }
    // The month typed into a line of the node shown, as the grid does.
    static void Scrie(TFrmBugete *f, int64_t Nod, int64_t Centru, int L, const char *Valoare)
    {
        // The node has to be selected first, or Locate could stop at the same centre's line under
        // another node.
        f->SelecteazaNod(Nod);
        TDataSet *t = f->BugetTable.get();
        ASSERT_TRUE(t->Locate("CODCENTRU", Variant(static_cast<long long>(Centru))));
        t->Edit();
        t->FieldByName("B" + IntToStr(L))->SetAsString(Valoare);
        // Posts only if setting the value has not already done so.
        if (t->State() != dsBrowse)
            t->Post();
    }
    // Parent lines whose months or total are not the NUMERIC sum of their children's lines.
    String ParintiGresiti()
    {
        // cols and sums list the twelve months in the same order, as the two ROWs are compared
        // position by position.
        String cols, sums;
        for (int i = 1; i <= 12; ++i)
        {
            cols += "p.b" + IntToStr(i) + ", ";
            sums += "sum(c.b" + IntToStr(i) + "), ";
        }
        // Takes the lines with zero = 1 as parents and sums the child lines of the same centre and
        // element. IS DISTINCT FROM also counts a null against an amount as a difference, so a
        // parent with amounts but no child lines is reported. The temporary table belongs to the
        // session of conn, which the window shares.
        return Val("SELECT count(*) FROM pg_temp.tmp_bugetanaliza p WHERE p.zero = 1 AND ROW(" + cols +
                   "p.total) IS DISTINCT FROM (SELECT ROW(" + sums +
                   "sum(c.total)) FROM pg_temp.tmp_bugetanaliza c WHERE c.nodparinte = p.codanalizanod AND "
                   "c.codcentru = p.codcentru AND c.codelement = p.codelement AND c.codanalizanod <> p.codanalizanod)");
    }
    void Raspunde(bool Da, String *Intrebare = nullptr)
    {
        // Queues the answer before the question comes up; Intrebare is filled when the message
        // opens, so it must live until then.
        h.ExpectModal(
            [this, Da, Intrebare](TCustomForm &f)
            {
                auto &m = dynamic_cast<TMessageForm &>(f);
                if (Intrebare)
                    *Intrebare = m.MsgLAbel->Caption();
                h.Click(Da ? m.BtnDa : m.BtnNu);
            });
    }
    void AlegeToate()
    {
        // Accepts the dialog as it opens, without changing its selection.
        h.ExpectModal([](TCustomForm &m) { m.SetModalResult(mrOk); });
    }

    QTemporaryDir dir;
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k_;
    TForm *main = nullptr;
    std::vector<String> shown;
    bool oldTestare = false;
    Harness h;
};
} // namespace

TEST_F(Bugete, WithoutTheRightTheAccessMessageShowsAndNoWindowOpens)
{
    // User 1's rights are dropped before user 2's are loaded. The ASSERT makes sure that the right
    // is really missing, or the test would prove nothing.
    CloseDrepturiUser();
    QLVDB_UserCode = 2;
    GetDrepturiUser(2);
    ASSERT_FALSE(AccesGranted("BUGETAREPROIANALIZA"));
    const size_t modale = h.ModalHistory().size();
    DoBugetareAnaliza(0, 2024, 1, 12);
    // The unchanged count of modal windows shows that none opened; the refusal came through the
    // message hook.
    EXPECT_EQ(h.ModalHistory().size(), modale);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(FrmBugete, nullptr);
}

TEST_F(Bugete, AChangedMonthGoesUpTheTreeAndIsSavedSoThatParentsAreTheSumsOfTheirChildren)
{
    OnWindow(1, 12,
             [&](TFrmBugete *f)
             {
                 Incarca(f, 91);
                 EXPECT_TRUE(f->rgTipBugetare->Visible());
                 EXPECT_EQ(f->tvAnaliza->Items()->Count(), 5);
                 // 100 + 40 for the node, and 5 more from 9120 for the root.
                 EXPECT_EQ(Luna(f, 9110, 9901, 3), "140.00");
                 EXPECT_EQ(Luna(f, 9100, 9901, 3), "145.00");
                 Scrie(f, 9111, 9901, 3, "150");
                 EXPECT_TRUE(f->Modificat);
                 for (int64_t nod : {9111, 9110, 9100})
                 {
                     SCOPED_TRACE(nod);
                     // 150 in the leaf, 150 + 40 = 190 in its parent, 190 + 5 = 195 in the root.
                     // The total is the same, because March is the only month with an amount.
                     const int plus = nod == 9111 ? 150 : nod == 9110 ? 190 : 195;
                     EXPECT_EQ(Luna(f, nod, 9901, 3), IntToStr(plus) + ".00");
                     EXPECT_EQ(Luna(f, nod, 9901, 0), IntToStr(plus) + ".00");
                 }
                 EXPECT_EQ(Luna(f, 9120, 9901, 3), "5.00") << "a sibling keeps its amounts";
                 EXPECT_EQ(Luna(f, 9110, 9902, 3), "0.00") << "another centre's line keeps its amounts";
                 // a decimal amount stays exact on the way up
                 Scrie(f, 9112, 9901, 5, "0.10");
                 // The second value replaces the first, so the root must show 0.30 and not 0.40.
                 Scrie(f, 9112, 9901, 5, "0.30");
                 EXPECT_EQ(Luna(f, 9100, 9901, 5), "0.30");
                 // a parent's line cannot be edited in any month
                 f->SelecteazaNod(9110);
                 // Month i is grid column 3 + i, so January is column 4 and December column 15.
                 for (int i = 1; i <= 12; ++i)
                     EXPECT_TRUE(f->gBuget->Columns()->Items(3 + i)->ReadOnly()) << i;
                 f->SelecteazaNod(9111);
                 EXPECT_FALSE(f->gBuget->Columns()->Items(3 + 3)->ReadOnly());

                 f->BSaveClick();
                 EXPECT_FALSE(f->Modificat);
                 // After the reload, 195 has to come from sums built anew from the leaves, since
                 // parents are not stored.
                 EXPECT_EQ(Luna(f, 9100, 9901, 3), "195.00") << "reloaded";
                 EXPECT_EQ(ParintiGresiti(), "0");
             });
    // Read from the database after the window has closed, so the values are the stored ones.
    EXPECT_EQ(Val("SELECT b3::text FROM bugetanaliza WHERE codanalizanod = 9111 AND codcentru = 9901 AND tip = 0"),
              "150.00");
    EXPECT_EQ(Val("SELECT b5::text FROM bugetanaliza WHERE codanalizanod = 9112 AND codcentru = 9901 AND tip = 0"),
              "0.30");
    EXPECT_EQ(Val("SELECT count(*) FROM bugetanaliza WHERE codanalizanod IN (9100, 9110)"), "0")
        << "parents are sums, not stored";
    EXPECT_TRUE(shown.empty()) << shown.front().toStdString();
}

TEST_F(Bugete, AMonthCopiedToTheLaterMonthsGoesToTheLeavesOfANodeWithChildren)
{
    Exec("UPDATE bugetanaliza SET b3 = 80 WHERE codbugetanaliza = 1");
    OnWindow(1, 12,
             [&](TFrmBugete *f)
             {
                 Incarca(f, 91);
                 f->SelecteazaNod(9111);
                 // The answer is queued before the click that opens the dialog.
                 AlegeToate();
                 f->PropagareButtonClick(3);
                 for (int i = 4; i <= 12; ++i)
                     EXPECT_EQ(Luna(f, 9111, 9901, i), "80.00") << i;
                 EXPECT_EQ(Luna(f, 9111, 9901, 2), "0.00");
                 // Months 3 to 12 hold 80 each: 10 x 80 = 800.
                 EXPECT_EQ(Luna(f, 9111, 9901, 0), "800.00");
                 EXPECT_EQ(Luna(f, 9110, 9901, 12), "80.00") << "carried up";
                 // 800 from 9111, 40 from 9112 and 5 from 9120.
                 EXPECT_EQ(Luna(f, 9100, 9901, 0), "845.00");
                 // on a node with children the leaves take the copy
                 f->SelecteazaNod(9110);
                 AlegeToate();
                 f->PropagareButtonClick(3);
                 // Each leaf repeats its own March, 40 here, not the node's 120. In December 9110
                 // then has 80 + 40 = 120, and the root the same, as 9120 has nothing there.
                 EXPECT_EQ(Luna(f, 9112, 9901, 12), "40.00");
                 EXPECT_EQ(Luna(f, 9110, 9901, 12), "120.00");
                 EXPECT_EQ(Luna(f, 9100, 9901, 12), "120.00");
                 EXPECT_EQ(Luna(f, 9120, 9901, 12), "0.00") << "another branch";
                 // Checks that the table stands on the chosen node's lines again after the copy to
                 // the leaves.
                 EXPECT_EQ(f->BugetTable->FieldByName("CODANALIZANOD")->AsLargeInt(), 9110) << "node filter back";
                 f->BSaveClick();
                 EXPECT_EQ(ParintiGresiti(), "0");
             });
    EXPECT_EQ(Val("SELECT b12::text FROM bugetanaliza WHERE codanalizanod = 9112 AND codcentru = 9901 AND tip = 0"),
              "40.00");
}

TEST_F(Bugete, MonthsOutsideTheRangeAreHiddenAndTheLastMonthCopiesNothing)
{
    // Without an amount in June, a wrong copy to July would write 0 and go unnoticed.
    Exec("UPDATE bugetanaliza SET b6 = 9 WHERE codbugetanaliza = 1");
    OnWindow(2, 6,
             [&](TFrmBugete *f)
             {
                 Incarca(f, 91);
                 for (int i = 1; i <= 12; ++i)
                     EXPECT_EQ(f->gBuget->Columns()->Items(3 + i)->Visible(), i >= 2 && i <= 6) << i;
                 // 100 in March and 9 in June.
                 EXPECT_EQ(Luna(f, 9111, 9901, 0), "109.00") << "the total counts the range";
                 f->SelecteazaNod(9111);
                 AlegeToate();
                 f->PropagareButtonClick(6);
                 EXPECT_EQ(Luna(f, 9111, 9901, 7), "0.00");
                 EXPECT_FALSE(f->Modificat);
             });
}

TEST_F(Bugete, NothingLoadsWithAnInvalidRangeOrWithoutAProject)
{
    // The first two cases have a project, so only the range can be refused; the last two have a
    // good range and lack the project, under kinds 0 and 1.
    struct Caz
    {
        int Luna1, Luna2;
        int64_t Proiect;
        int Tip;
        const char *Mesaj;
    } const cazuri[] = {
        {0, 12, 91, 0, "Interval de analiza invalid."},
        {5, 4, 91, 0, "Interval de analiza invalid."},
        {1, 12, 0, 0, "Alege proiect."},
        {1, 12, 0, 1, "Alege proiect."},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(testing::Message() << c.Luna1 << "-" << c.Luna2 << " " << c.Proiect << " " << c.Tip);
        // Emptied for each case, so that the size check below counts this case's messages alone.
        shown.clear();
        OnWindow(c.Luna1, c.Luna2,
                 [&](TFrmBugete *f)
                 {
                     Alege(f, "TipBugetare", c.Tip);
                     if (c.Proiect)
                         Alege(f, "CodAnaliza", c.Proiect);
                     else
                         h.ExpectModalResult("TQlvAccelPanelFrm", mrCancel); // the prompt for the missing project
                     f->BPrelClick();
                     // A closed table and an open but empty one both count as not loaded.
                     EXPECT_FALSE(f->BugetTable->Active() && !f->BugetTable->IsEmpty());
                 });
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], c.Mesaj);
    }
    // without a project the cost centres of the firm are budgeted
    shown.clear();
    // Kind 2 needs no project. Centre 9902 has no stored amounts, so finding it shows that centres
    // without a budget get lines too.
    OnWindow(1, 12,
             [&](TFrmBugete *f)
             {
                 Alege(f, "TipBugetare", 2);
                 f->BPrelClick();
                 EXPECT_FALSE(f->BugetTable->IsEmpty());
                 EXPECT_TRUE(f->BugetTable->Locate("CODCENTRU", Variant(9902)));
             });
    EXPECT_TRUE(shown.empty());
}

TEST_F(Bugete, CaptionsAndSortFollowTheKindAndAProjectOfAnotherKindLoadsAtOnce)
{
    // Project 92 has tip 1, unlike 91; the window then reports kind 9 although 0 was chosen in
    // TipBugetare.
    Exec("INSERT INTO analiza (codanaliza, den_analiza, inactiv, tip) VALUES (92, 'Proiect 92', 0, 1)");
    Exec("INSERT INTO analizanod (codanalizanod, codanaliza, nodparinte, simbolnod, dennod, indexlocal, inactiv) "
         "VALUES (9200, 92, 0, 'R', 'Radacina', 1, 0), (9210, 92, 9200, 'A', 'Frunza', 2, 0)");
    Exec("INSERT INTO elemente (codelement, den_element, simbol, tip) VALUES (61, 'Salarii', 'SAL', 0), "
         "(62, 'Energie', 'EN', 0)");
    Exec("INSERT INTO elementea (codelementa, codanaliza, codelement) VALUES (611, 92, 61), (621, 92, 62)");
    struct Caz
    {
        int64_t Proiect;
        int Tip;
        const char *Centru, *Element;
    } const cazuri[] = {
        {91, 0, "Denumire", "Domeniu"},
        {91, 1, "Simbol", "Denumire"},
        {92, 0, "Nr.", "Denumire"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(testing::Message() << c.Proiect << " " << c.Tip);
        OnWindow(1, 12,
                 [&](TFrmBugete *f)
                 {
                     // The kind is set before the project, because choosing project 92 loads at
                     // once.
                     Alege(f, "TipBugetare", c.Tip);
                     Alege(f, "CodAnaliza", c.Proiect);
                     EXPECT_EQ(f->rgTipBugetare->Visible(), c.Proiect == 91);
                     // For 92 there is no click on load: the active table below proves that
                     // choosing the project was enough.
                     if (c.Proiect == 91)
                         f->BPrelClick();
                     EXPECT_EQ(f->gBuget->Columns()->Items(0)->Title()->Caption(), c.Centru);
                     EXPECT_EQ(f->gBuget->Columns()->Items(2)->Title()->Caption(), c.Element);
                     ASSERT_TRUE(f->BugetTable->Active()) << "loaded";
                     // The caption "Domeniu" belongs to the first case alone; that one sorts by
                     // centre, the other two by element.
                     EXPECT_EQ(f->BugetTable->IndexFieldNames(), c.Element == String("Domeniu") ? "DenCentru"
                                                                                                 : "DenElement");
                     if (c.Proiect == 92)
                     {
                         EXPECT_EQ(f->TipCurent(), 9);
                         // an element line moves the node's total line too
                         f->SelecteazaNod(9210);
                         f->BugetTable->Locate("CODELEMENT", Variant(62));
                         f->BugetTable->Edit();
                         f->BugetTable->FieldByName("B2")->SetAsString("12.50");
                         f->BugetTable->Post();
                         EXPECT_EQ(Luna(f, 9210, 1, 2), "12.50");
                         f->BSaveClick();
                         EXPECT_EQ(Luna(f, 9210, 1, 2), "12.50") << "saved under the kind it loads with";
                     }
                 });
    }
    EXPECT_TRUE(shown.empty()) << shown.front().toStdString();
}

TEST_F(Bugete, TheCurrencyIsLeiWithoutTheConstantAndUnsavedChangesAreAskedFor)
{
    OnWindow(1, 12,
             [&](TFrmBugete *f)
             {
                 EXPECT_EQ(f->BMoneda->Text(), "Lei");
                 Incarca(f, 91);
                 Scrie(f, 9111, 9901, 3, "111");
                 String intrebare;
                 // The question is answered No, so loading must not go on and the typed 111 stays.
                 Raspunde(false, &intrebare);
                 f->BPrelClick();
                 EXPECT_TRUE(intrebare.contains("Obiectul a fost modificat")) << intrebare.toStdString();
                 EXPECT_EQ(Luna(f, 9111, 9901, 3), "111.00") << "No keeps the edit";
                 EXPECT_TRUE(f->Modificat);
                 // CloseQuery asks as well; No keeps the window open.
                 Raspunde(false);
                 EXPECT_FALSE(f->CloseQuery());
                 // Yes throws the edit away: 111 was never saved, so the stored 100 comes back.
                 Raspunde(true);
                 f->BPrelClick();
                 EXPECT_EQ(Luna(f, 9111, 9901, 3), "100.00") << "Yes reloads the stored amounts";
                 EXPECT_FALSE(f->Modificat);
             });
    // No queued answer is left over, so each of the questions was really asked.
    EXPECT_EQ(h.PendingExpectations(), 0);
}
