// Labour tariffs over the sandbox: a new tariff's first description, a description added between or before others
// taking its neighbour's rate, a tariff without a description in the working month refused, the lookups by
// currency, and the card's update of the recipes' labour values from the description shown.
#include "production/recipes/NTarifeManDB.h"
#include "production/recipes/TarifeManFrm.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "session/ConstGlobals.h"
#include "tools/DetailAnLuna.h"

#include <memory>
#include <set>
#include <vector>

// Runs the tariff module and its card against a sandbox database and checks both the objects and
// the rows they store. Stored tariffs are inserted by SQL, the master table is opened on a browse
// list, and posts go through a helper that turns a refusal into its message text. The working
// month, May 2024, is set on the server session and again in the client's month object, and the
// expected rows follow from it. Messages reach the tests through a hook, so no dialog waits for an
// answer.
FORMS_TEST_ENVIRONMENT;

namespace
{
class Tariffs : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        Qlv32_MainSQLConnection = conn;
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        conn->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 5, 0)");
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 5});
        // The hook captures this, so it has to be cleared before the fixture is gone. Its
        // parameter m hides the member m, and returning 1 answers each message at once.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            mesaje.push_back(m);
            return 1;
        };
        TQlvDBModule::AllocModule(TarifeManDB, &TTarifeManDB::Make, conn);
        m = TarifeManDB;
        m->TarifeMan->SetConnection(conn);
        list = std::make_unique<BrowseList>(conn, "SELECT codtarif FROM tarifeman WHERE codtarif > 0 ORDER BY codtarif",
                                            "PKG_TARIFEMAN");
    }
    void TearDown() override
    {
        // The order matters: the card goes before the dataset it shows, a pending edit is
        // cancelled before the view is detached, and the table lets go of its raw pointer to the
        // list before the list is destroyed.
        f.reset();
        if (m->TarifeMan->Active() && m->TarifeMan->NetState() != dsNetBrowse)
            m->TarifeMan->NetCancel();
        m->TarifeMan->SetCurrentView(nullptr);
        list.reset();
        while (TarifeManDB)
            TQlvDBModule::ReleaseModule(TarifeManDB);
        qlvdata::Hooks().ShowMessage = nullptr;
        delete g_AnLuna;
        g_AnLuna = nullptr;
        DataFixture::TearDown();
    }
    // Reloads the list first, because tariffs stored since SetUp are not in it yet. Cod 0 asks for
    // no particular tariff. An open table is closed and opened again so that it reads for the new
    // position.
    void Deschide(int64_t Cod = 0)
    {
        list->Reload();
        if (Cod)
            ASSERT_TRUE(list->Go(Cod));
        m->TarifeMan->SetCurrentView(list.get());
        if (m->TarifeMan->Active())
            m->TarifeMan->Close();
        m->TarifeMan->Open();
    }
    // A stored tariff with descriptions (key, start year, start month, rate).
    void Stocat(int64_t Cod, std::initializer_list<std::tuple<int64_t, int, int, double>> Descrieri, int64_t Moneda = 0)
    {
        // The rate goes through int64_t, which cuts off a fraction: 42.5 would be stored as 42.
        // Callers pass whole rates.
        conn->ExecSQL("INSERT INTO tarifeman (codtarif, denumire, codmoneda, activ) VALUES (" + IntToStr(Cod) +
                      ", 'Strungar', " + IntToStr(Moneda) + ", 1)");
        for (const auto &[k, an, luna, tarif] : Descrieri)
            conn->ExecSQL("INSERT INTO tarifeman1 (codtarif1, codtarif, tarif, anstart, lunastart) VALUES (" +
                          IntToStr(k) + ", " + IntToStr(Cod) + ", " + IntToStr(int64_t(tarif)) + ", " + IntToStr(an) + ", " +
                          IntToStr(luna) + ")");
        conn->ExecSQL("SELECT qlv_tarifeman_perioade(" + IntToStr(Cod) + ")");
    }
    // Gives back an empty string when the post went through, the last message when it was refused
    // with EAbort, or <abort> when it was refused without a word. Older messages are dropped
    // first, and other exceptions pass on to the test.
    String Salveaza()
    {
        mesaje.clear();
        try
        {
            m->TarifeMan->NetPost();
        }
        catch (const EAbort &)
        {
            return mesaje.empty() ? String("<abort>") : mesaje.back();
        }
        return String();
    }
    String Val(const String &sql) { return Scalar(conn, sql); }

    TQlvSQLConnection *conn = nullptr;
    TTarifeManDB *m = nullptr;
    std::unique_ptr<BrowseList> list;
    std::unique_ptr<TFrmTarifeMan> f;
    std::vector<String> mesaje;
    platform::testing::Harness h;
};
} // namespace

// The pass with 0 leaves the description made by NetAppend untouched, the pass with 42.5 edits it.
// 24293 in the result is 2024 * 12 + 5. The name carries the rate so that each pass reads back its
// own tariff.
TEST_F(Tariffs, ANewTariffStartsInTheWorkingMonthWithTheRateTyped)
{
    for (const char *tarif : {"0", "42.5"})
    {
        Deschide();
        m->TarifeMan->NetAppend();
        m->TarifeMan->FieldByName("Denumire")->SetAsString("Sudor " + String(tarif));
        ASSERT_EQ(m->TarifeMan1->RecordCount(), 1);
        if (String(tarif) != "0")
        {
            m->TarifeMan1->Edit();
            m->TarifeMan1->FieldByName("Tarif")->SetAsFloat(42.5);
            m->TarifeMan1->Post();
        }
        ASSERT_EQ(Salveaza(), "");
        EXPECT_EQ(Val("SELECT string_agg(d.anstart || '/' || d.lunastart || '/' || COALESCE(d.tarif, 0)::float8::text || '/' "
                      "|| d.alstart || '/' || d.alstop, ',') FROM tarifeman t JOIN tarifeman1 d ON d.codtarif = "
                      "t.codtarif WHERE t.denumire = 'Sudor " +
                      String(tarif) + "'"),
                  "2024/5/" + String(tarif) + "/24293/120000");
    }
}

// In the first case May falls between January at 10 and September at 30, and the earlier rate, 10,
// is taken. In the second nothing comes before May, so August's 20 is taken.
TEST_F(Tariffs, AnAddedDescriptionTakesTheRateOfItsNeighbour)
{
    struct Caz
    {
        const char *nume;
        std::initializer_list<std::tuple<int64_t, int, int, double>> descrieri;
        double tarif;
        const char *text;
    };
    const Caz cazuri[] = {
        {"between two", {{974501, 2024, 1, 10}, {974502, 2024, 9, 30}}, 10, "10"},
        {"before the first", {{974511, 2024, 8, 20}}, 20, "20"},
    };
    int64_t cod = 97450;
    for (const Caz &c : cazuri)
    {
        Stocat(++cod, c.descrieri);
        Deschide(cod);
        m->TarifeMan->NetEdit();
        ASSERT_NE(m->NTarifeMan1_DetailObj, nullptr);
        ASSERT_TRUE(m->NTarifeMan1_DetailObj->AddNewRecord()) << c.nume;
        m->TarifeMan1->Post();
        EXPECT_EQ(m->TarifeMan1->FieldByName("LunaStart")->AsInteger(), 5) << c.nume;
        EXPECT_DOUBLE_EQ(m->TarifeMan1->FieldByName("Tarif")->AsFloat(), c.tarif) << c.nume;
        ASSERT_EQ(Salveaza(), "") << c.nume;
        EXPECT_EQ(Val("SELECT tarif::float8::text FROM tarifeman1 WHERE codtarif = " + IntToStr(cod) +
                      " AND anstart = 2024 AND lunastart = 5"),
                  String(c.text))
            << c.nume;
    }
    // only a later description: nothing valid in the working month
    Stocat(++cod, {{974521, 2024, 8, 20}});
    Deschide(cod);
    m->TarifeMan->NetEdit();
    // The only description starts in August, and here AddNewRecord is not called to supply one for
    // May.
    EXPECT_EQ(Salveaza(), "Nu exista nici o descriere valabila pe luna de lucru");
}

TEST_F(Tariffs, TheRecipesLookupListsTheTariffsOfItsCurrency)
{
    Stocat(97461, {{974611, 2024, 1, 10}}, 0);
    Stocat(97462, {{974621, 2024, 1, 7}}, 2);
    // Runs a view's text directly, without the <where_filter> placeholder, which is not SQL. The
    // keys come back as a set, so order and repeats do not count.
    const auto coduri = [this](TQlvDBDataViewInfo *v)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(StringReplace(v->SQL()->Text(), "<where_filter>", "", {rfReplaceAll}));
        q.Open();
        std::set<int64_t> r;
        for (q.First(); !q.Eof(); q.Next())
            r.insert(q.Fields(0)->AsLargeInt());
        return r;
    };
    m->CodMoneda = 0;
    // The handler is called by hand after each change of CodMoneda, so that the text read next
    // belongs to the currency just set.
    m->ViewMic->OnCustomizeSqlText(m->ViewMic);
    EXPECT_EQ(coduri(m->ViewMic), (std::set<int64_t>{97461}));
    m->CodMoneda = 2;
    m->ViewMic->OnCustomizeSqlText(m->ViewMic);
    EXPECT_EQ(coduri(m->ViewMic), (std::set<int64_t>{97462}));
    EXPECT_EQ(coduri(m->ViewMicAll), (std::set<int64_t>{97461, 97462}));
    EXPECT_EQ(Val("SELECT tarif::float8::text || '/' || codtarif1 FROM v_tarifeman WHERE codtarif = 97461"), "10/974611");
}

// Both recipes use the tariff with the same time and lot, but their dates lie a year apart, so
// only the period decides which one is updated.
TEST_F(Tariffs, TheCardUpdatesTheRecipesLabourFromTheDescriptionShown)
{
    Stocat(97471, {{974711, 2024, 1, 30}});
    conn->ExecSQL("INSERT INTO prodcomp (codprodcomp, codobiect, data, cant) VALUES (974701, 1, DATE '2024-02-01', 1), "
                  "(974702, 1, DATE '2023-02-01', 1)");
    conn->ExecSQL("INSERT INTO prodman (codman, codprodcomp, codtarif, tu, bps) VALUES (9747011, 974701, 97471, 6, 4), "
                  "(9747021, 974702, 97471, 6, 4)");
    Deschide(97471);
    f = std::make_unique<TFrmTarifeMan>(nullptr);
    f->SetMainDataSet(m->TarifeMan);
    f->Show();
    int intrebari = 0;
    bool alege = false;
    // Answers in place of the dialog. It captures locals by reference while f lives until
    // TearDown, so the button must not be pressed after the test body ends.
    f->AlegeRetete = [&](int32_t &Tip, String &Start, String &Stop)
    {
        ++intrebari;
        Tip = 3;
        Start = "01.01.2024";
        Stop = "31.12.2024";
        return alege;
    };
    mesaje.clear();
    h.Click(f->BActualizare);
    EXPECT_EQ(intrebari, 1);
    EXPECT_TRUE(mesaje.empty()) << "cancelled: nothing called";
    EXPECT_EQ(Val("SELECT COALESCE(sum(valoare), 0)::float8::text FROM prodman WHERE codtarif = 97471"), "0");
    alege = true;
    h.Click(f->BActualizare);
    EXPECT_EQ(mesaje, std::vector<String>{"Procedura de actualizare s-a incheiat cu succes !"});
    // 30 an hour, 6 minutes, a lot of 4: 0.75; the recipe dated outside the period keeps its value
    EXPECT_EQ(Val("SELECT string_agg(codman || ':' || COALESCE(valoare, 0)::float8::text, ',' ORDER BY codman) FROM prodman "
                  "WHERE codtarif = 97471"),
              "9747011:0.75,9747021:0");
    // The total holds the recipe's one labour line: 30 * 6 / 60 = 3 for the lot, divided by 4.
    EXPECT_EQ(Val("SELECT totalman::float8::text FROM prodcomp WHERE codprodcomp = 974701"), "0.75");
}
