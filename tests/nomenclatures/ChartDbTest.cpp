// The chart of accounts against the sandbox: what an account must pass to be saved or deleted (a second
// session holding the parent included), the distribution of a synthetic account's balances over its analytics
// with its follow-up, the split over subunits, and the record forms of both charts through the headless driver.
#include "accounting/charts/NContSDB.h"
#include "accounting/charts/NContTDB.h"
#include "nomenclatures/Cont1Sub.h"
#include "nomenclatures/ContRepFrm.h"
#include "nomenclatures/ContSoldSub.h"
#include "nomenclatures/FormJurnCont.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NContFrm.h"
#include "nomenclatures/NContRepDB.h"
#include "nomenclatures/NContSFrm.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/grids/SelFromGrid.h"
#include "framework/utils/FrameworkHooks.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

#include <functional>
#include <memory>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

const TQlvDBModuleClass NContClass = &TDBNCont::Make;
const TQlvDBModuleClass NContSClass = &TDBNContS::Make;
const TQlvDBModuleClass NContTClass = &TDBNContT::Make;
const TQlvDBModuleClass ContRepClass = &TContRepDB::Make;

// Base of all the chart tests. It builds the state the modules reach through globals (connection,
// rights, months, constants, main form) and offers the steps of an edit: Conturi() opens the
// master table over a browse list, Nou() and Modifica() fill a record, and Salveaza() posts it and
// answers with an empty string or the first message shown. Modules are allocated by the tests or
// the derived fixtures, not in this SetUp().
class Chart : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        QLVDB_UserCode = 1;
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        conn->VS.g_Subunitate = 2;
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        Qlv32_MainSQLConnection = conn;
        GetDrepturiUser(1);
        InstallFrameworkHooks();
        g_AnLuna = new TAnLunaObj;
        // The flag stays on while the three months are assigned on the client. The server session
        // gets its working month from the explicit statement in Luna().
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetInitial({2024, 1});
        g_AnLuna->SetCurent({2024, 1});
        g_AnLuna->SetMaxim({2024, 12});
        g_AnLuna->SkipPropagarePeServer = false;
        Luna(2024, 1);
        // Messages are collected instead of shown, and each is answered with 1. The text and
        // caption of one message have the same index in `shown` and `titles`. Yes/No questions
        // come up as real forms and are answered through Raspunde().
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &t, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            titles.push_back(t);
            return 1;
        };
        const bool old = Qlv_TestViews;
        // On only for the constructor below; the old value is put back right after it.
        Qlv_TestViews = true;
        k = std::make_unique<TKConst>(nullptr, conn);
        Qlv_TestViews = old;
        KConst = k.get();
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 1000, 700);
        Application->SetMainForm(main);
    }
    void TearDown() override
    {
        Application->SetMainForm(nullptr);
        delete main;
        // The view came from a module, and the master tables point at browse lists owned by the
        // fixture. Both ties are cut here, before the modules are released.
        view.reset();
        for (TQlvDBTable *t : views)
            t->SetCurrentView(nullptr);
        // Conturi() allocates on each call, so one release may not be enough. Each of these loops
        // goes on until its global is null.
        while (DBContRep)
            TQlvDBModule::ReleaseModule(DBContRep);
        while (DBNContS)
            TQlvDBModule::ReleaseModule(DBNContS);
        while (DBNContT)
            TQlvDBModule::ReleaseModule(DBNContT);
        while (DBNCont)
            TQlvDBModule::ReleaseModule(DBNCont);
        // The constants outlive the modules, and the global is cleared before the object behind it
        // is destroyed.
        KConst = nullptr;
        k.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        // The installed lambda captures this fixture, so it must not stay in the hook once the
        // fixture is gone.
        qlvdata::Hooks().ShowMessage = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        DataFixture::TearDown();
    }
    // Sets the working month in two places, the server session and g_AnLuna, because SQL and
    // client code each read their own. A test that changes one without the other would have the
    // two sides working in different months.
    void Luna(int an, int luna)
    {
        conn->ExecSQL(QString("SELECT pkg_globals_setlunalucru(%1, %2, 0)").arg(an).arg(luna));
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({an, luna});
        g_AnLuna->SkipPropagarePeServer = false;
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    String Val(const String &sql) { return Scalar(conn, sql); }

    // Returns the module with its master table open. The browse list is made once per test and
    // attached before the first Open(); later calls only allocate again and reopen the table if it
    // was closed.
    TDBNCont *Conturi()
    {
        TQlvDBModule::AllocModule(DBNCont, NContClass, conn);
        if (!chart)
        {
            chart = std::make_unique<BrowseList>(
                conn, "SELECT codcont, codparinte, activ, copiiactivi, copil FROM v_ncont_ext ORDER BY codcont",
                "PKG_PLANCONTURI");
            DBNCont->NContTable->SetConnection(conn);
            DBNCont->NContTable->SetCurrentView(chart.get());
            views.push_back(DBNCont->NContTable);
        }
        if (!DBNCont->NContTable->Active())
            DBNCont->NContTable->Open();
        return DBNCont;
    }
    // Types a new account the way the card does (its own part of the symbol under the parent) and saves it;
    // the first message when the save was refused.
    String Nou(const String &parte, int64_t parinte, const std::function<void(TDBNCont *)> &extra = {},
               const String &den = "Cont")
    {
        TQlvDBMasterTable *t = Conturi()->NContTable;
        t->NetAppend();
        t->FieldByName("SIMBOL")->SetAsString(parte);
        t->FieldByName("DEN_CONT")->SetAsString(den);
        t->FieldByName("CODPARINTE")->SetAsLargeInt(parinte);
        // Runs after the basic fields are typed and before the save, so a test can override them
        // or add rows to the detail tables.
        if (extra)
            extra(DBNCont);
        return Salveaza();
    }
    // Edits the stored account as the card does (the symbol reduced to its own part).
    String Modifica(int64_t cod, const std::function<void(TDBNCont *)> &extra)
    {
        TQlvDBMasterTable *t = Conturi()->NContTable;
        // Accounts stored straight by SQL are unknown to the list until it is reread. Go() then
        // picks the row, and NetRefresh() brings the master table to it before the edit starts.
        chart->Reload();
        EXPECT_TRUE(chart->Go(cod));
        t->NetRefresh();
        t->NetEdit();
        EXPECT_EQ(t->Fields(0)->AsLargeInt(), cod);
        // Fields(1) is the symbol and Fields(9) the parent's code: "512101" under 5121 is cut to
        // "01". The save puts the parent's symbol in front again, so leaving the whole symbol here
        // would repeat the parent's digits.
        t->Fields(1)->SetAsString(DBNCont->ExtractAnalitic(t->Fields(1)->AsString(), t->Fields(9)->AsLargeInt()));
        if (extra)
            extra(DBNCont);
        return Salveaza();
    }
    // Posts the record in edit. When the save is refused the record is cancelled, so the table is
    // back in browse for the next Nou() or Modifica(). The list is reread on both paths. Only
    // EAbort counts as a refusal; another exception fails the test.
    String Salveaza()
    {
        TQlvDBMasterTable *t = DBNCont->NContTable;
        // `shown` grows through the whole test, so the position before the post tells which
        // messages belong to this save. The first of them is returned.
        const size_t inainte = shown.size();
        try
        {
            t->NetPost();
        }
        catch (EAbort &)
        {
            String m = shown.size() > inainte ? shown[inainte] : String("(no message)");
            t->NetCancel();
            chart->Reload();
            return m;
        }
        chart->Reload();
        return String();
    }
    // A text that is not a number converts to 0, which is why a caller can compare the code with
    // "0" to learn that the account was not found.
    int64_t Cod(const String &simbol) { return Val("SELECT codcont FROM ncont WHERE simbol = '" + simbol + "'").toLongLong(); }
    // An account stored directly, with its first description from the given month.
    int64_t Stocat(int64_t cod, const String &simbol, int64_t parinte, int tip, int an, int luna)
    {
        // Written past the module, so none of its save rules apply. The class is the first
        // character of the symbol and the level is 2 under a parent, otherwise 1: "512101" under
        // 5121 gets class 5, level 2.
        Exec(QString("INSERT INTO ncont (codcont, simbol, denumire, tipcont, clasa, nivel, codparinte) VALUES "
                     "(%1, '%2', 'Cont %2', %3, %4, %5, %6)")
                 .arg(cod)
                 .arg(simbol)
                 .arg(tip)
                 .arg(simbol.left(1))
                 .arg(parinte ? 2 : 1)
                 .arg(parinte));
        // The description's key repeats the account's code, so an account gets one description
        // this way; a test that adds more must choose other keys.
        Exec(QString("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (%1, %1, %2, %3)")
                 .arg(cod)
                 .arg(an)
                 .arg(luna));
        return cod;
    }

    TQlvDBSQLTable *Documente = nullptr;
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k;
    std::unique_ptr<BrowseList> chart;
    std::unique_ptr<TDataSet> view;
    // Master tables that were given a browse list; TearDown() detaches each of them.
    std::vector<TQlvDBTable *> views;
    std::vector<String> shown, titles;
    TForm *main = nullptr;
    Harness h;
};

// Answers the next message box with Yes or No; its text in *asked.
void Raspunde(Harness &h, bool da, String *asked = nullptr)
{
    // The answer is queued ahead, so this is called before the action that raises the question.
    // The box fills `asked` when it comes up, so the caller's variable has to live until then. A
    // form of another type makes the cast throw.
    h.ExpectModal(
        [&h, da, asked](TCustomForm &f)
        {
            auto &m = dynamic_cast<TMessageForm &>(f);
            if (asked)
                *asked = m.MsgLAbel->Caption();
            h.Click(da ? m.BtnDa : m.BtnNu);
        });
}
} // namespace

// ---- save rules ----

TEST_F(Chart, SaveRefusalsWithTheirMessages)
{
    // The parent and its analytic 512101 are there for the two cases of a used symbol: "01" under
    // 5121 gives 512101, and "5121" at the top meets the parent itself.
    const int64_t p = Stocat(5121, "5121", 0, 0, 2024, 1);
    Stocat(512101, "512101", p, 0, 2024, 1);
    struct Caz
    {
        const char *ce, *simbol;
        int64_t parinte;
        const char *mesaj;
    } cazuri[] = {
        {"blank symbol", "   ", 0, "Introdu simbol cont"},
        {"class 0", "0123", 0, "Clasa invalida ! ## Primul caracter din simbol identifica clasa !"},
        {"class letter", "A12", 0, "Clasa invalida ! ## Primul caracter din simbol identifica clasa !"},
        {"full symbol used", "01", p, "Acest simbol de cont a mai fost folosit !"},
        {"top symbol used", "5121", 0, "Acest simbol de cont a mai fost folosit !"},
    };
    for (const Caz &c : cazuri)
        EXPECT_EQ(Nou(c.simbol, c.parinte), c.mesaj) << c.ce;
    EXPECT_EQ(Nou("02", p), "") << "a free analytic symbol";
    // The part "02" was joined to the parent's symbol, and the level is one below the parent's.
    EXPECT_EQ(Val("SELECT simbol || '/' || nivel FROM ncont WHERE codparinte = 5121 AND simbol <> '512101'"), "512102/2");
    EXPECT_EQ(Modifica(512101, {}), "") << "an account saved unchanged keeps its own symbol";
    EXPECT_EQ(Val("SELECT simbol FROM ncont WHERE codcont = 512101"), "512101");
}

// The first analytic of a parent tries the parent's lock; another session holding it refuses the save, and once
// the parent has analytics nobody asks again.
TEST_F(Chart, FirstAnalyticOfAParentAnotherSessionHoldsIsRefused)
{
    const int64_t p = Stocat(401, "401", 0, 1, 2024, 1);
    TQlvSQLConnection *alta = NewConnection();
    alta->Open();
    // The row lock lasts as long as its transaction. Without BEGIN it would end with the SELECT,
    // and the parent would be free by the time the save asks for it.
    alta->ExecSQL("BEGIN");
    alta->ExecSQL("SELECT codcont FROM ncont WHERE codcont = 401 FOR UPDATE");
    EXPECT_EQ(Nou("01", p), "Cod parinte in editare !");
    alta->ExecSQL("ROLLBACK");
    EXPECT_EQ(Nou("01", p), "");
    alta->ExecSQL("BEGIN");
    alta->ExecSQL("SELECT codcont FROM ncont WHERE codcont = 401 FOR UPDATE");
    EXPECT_EQ(Nou("02", p), "") << "later analytics are not probed";
    alta->ExecSQL("ROLLBACK");
    EXPECT_EQ(Val("SELECT count(*) FROM ncont WHERE codparinte = 401"), "2");
}

TEST_F(Chart, TheOnlyActiveAnalyticIsNotMadeInactive)
{
    const int64_t p = Stocat(411, "411", 0, 0, 2024, 1);
    Stocat(41101, "41101", p, 0, 2024, 1);
    // Fields(17) takes the inactive mark; 1 switches off the account being edited.
    auto inactiv = [](TDBNCont *m) { m->NContTable->Fields(17)->SetAsInteger(1); };
    EXPECT_EQ(Modifica(41101, inactiv), "Analitic unic dezactivat !");
    Stocat(41102, "41102", p, 0, 2024, 1);
    EXPECT_EQ(Modifica(41101, inactiv), "") << "another analytic stays active";
    Exec("UPDATE ncont SET aninactiv = 2024, lunainactiv = 1, inactiv = 1 WHERE codcont = 41101");
    EXPECT_EQ(Modifica(41101, inactiv), "") << "an account already inactive is never refused";
}

// Opening-balances mode: the balance side by account type, and the split over subunits: one working subunit
// takes the difference silently, two refuse it.
TEST_F(Chart, OpeningBalancesAndTheirSplitOverSubunits)
{
    TDBNCont *m = Conturi();
    // The rules on the side of the balance and on its split hold only in this mode. The last step
    // of the test turns it off and saves the kind of credit balance that was refused for 301.
    m->Initializari = true;
    // Builds an `extra` step for Nou() that adds one balance row with the value in the named
    // column. Values are captured by copy, as the step runs after this lambda has returned.
    auto sold = [](const char *col, double v)
    {
        return [=](TDBNCont *x)
        {
            x->NContSold->Append();
            x->NContSold->FieldByName(col)->SetAsFloat(v);
            x->NContSold->Post();
        };
    };
    // Puts the account type on the record before the balance is added, since the type decides
    // which side is allowed: 0 for an asset account, 1 for a liability, 2 for a bifunctional one.
    auto cu = [](std::function<void(TDBNCont *)> a, int tip)
    {
        return [=](TDBNCont *x)
        {
            x->NContTable->Fields(5)->SetAsInteger(tip);
            a(x);
        };
    };
    EXPECT_EQ(Nou("401", 0, cu(sold("SOLDVID", 5), 1)),
              "La conturile de pasiv nu poti introduce valori pe sold intial debitor");
    EXPECT_EQ(Nou("301", 0, cu(sold("SOLDIC", 5), 0)),
              "La conturile de activ nu poti introduce valori pe sold intial creditor");
    EXPECT_EQ(Nou("302", 0, cu(sold("SOLDID", 100), 0)),
              "Diferenta intre totalul pe firma si distributia pe subunitati.#(Sold debitor lei)")
        << "two working subunits: the split must be typed";

    // a bifunctional account nets its split: 100 debit and 30.005 credit over the subunits give 69.995 debit
    auto bifunctional = [](TDBNCont *x)
    {
        x->NContTable->Fields(5)->SetAsInteger(2);
        x->NContSold->Append();
        // The firm's figure is 70 while the split nets to 69.995. The difference of 0.005 is
        // accepted, so the comparison leaves room for rounding.
        x->NContSold->FieldByName("SOLDID")->SetAsFloat(70);
        x->NContSold->Post();
        // The key is read after the balance row is posted; the split rows below carry it, and that
        // is what joins them to their balance.
        const Variant legatura = x->NContSold->FieldByName("CODCONTSOLD")->Value();
        for (auto [sub, d, c] : {std::tuple{2, 100.0, 0.0}, std::tuple{3, 0.0, 30.005}})
        {
            x->NContSoldSub->Append();
            x->NContSoldSub->FieldByName("CODCONTSOLD")->SetValue(legatura);
            x->NContSoldSub->FieldByName("SUBUNITATEA")->SetAsInteger(sub);
            x->NContSoldSub->FieldByName("SOLDID")->SetAsFloat(d);
            x->NContSoldSub->FieldByName("SOLDIC")->SetAsFloat(c);
            x->NContSoldSub->Post();
        }
    };
    EXPECT_EQ(Nou("473", 0, bifunctional), "");

    // The stores of subunit 3 are moved first, so that none keeps the code of a subunit that is
    // about to be deleted.
    Exec("UPDATE ngest SET codsubunit = 2 WHERE codsubunit = 3");
    Exec("DELETE FROM nsubunit WHERE codsubunit = 3");
    EXPECT_EQ(Nou("303", 0, cu(sold("SOLDID", 100), 0)), "") << "one working subunit takes the difference";
    EXPECT_EQ(Val("SELECT string_agg(x.subunitatea || ':' || x.soldid, ',') FROM ncontsoldsub x JOIN ncontsold s ON "
                  "s.codcontsold = x.codcontsold WHERE s.codcont = " +
                  IntToStr(Cod("303"))),
              "2:100.00");
    m->Initializari = false;
    EXPECT_EQ(Nou("304", 0, cu(sold("SOLDIC", 5), 0)), "") << "outside opening balances nothing is checked";
}

// ---- delete rules ----

TEST_F(Chart, DeleteRefusals)
{
    // Deletes the account and gives the first message, or an empty string when the account is
    // gone. An abort that follows a Yes/No question has its own text here, because such a question
    // does not pass through the message hook.
    auto sterge = [this](int64_t cod) -> String
    {
        chart->Reload();
        EXPECT_TRUE(chart->Go(cod));
        const size_t inainte = shown.size();
        try
        {
            Conturi()->NContTable->NetDelete();
        }
        catch (EAbort &)
        {
            return shown.size() > inainte ? shown[inainte] : String("(refused without a message)");
        }
        return String();
    };
    // Creates the browse list. The lambda reloads it before making its own call to Conturi(), so
    // it must exist by then.
    Conturi();
    const int64_t p = Stocat(371, "371", 0, 0, 2023, 11);
    Stocat(37101, "37101", p, 0, 2024, 1);
    // 371 starts in November 2023 and would also break the month rule, since the working month is
    // January 2024. That is what makes this a check on the order of the two rules.
    EXPECT_EQ(sterge(p), "Nu poti sterge un cont care are analitice !") << "analytics are told first";
    Stocat(372, "372", 0, 0, 2023, 11);
    EXPECT_EQ(sterge(372), "Nu poti sterge acest cont decat in luna in care a fost generat!## (2023 luna 11)");

    // The document names 37101 on its debit side, in a month the firm works in, so the account
    // counts as used.
    Exec("INSERT INTO jurnal (coddoc, tipdoc, datadoc, document, obs, subunitatea, an, luna, contd, contc) VALUES "
         "(7001, 1, DATE '2024-01-15', 'FACT 12', 'marfa', 2, 2024, 1, 37101, 0)");
    String intrebare;
    // Answering No ends the delete at the question.
    Raspunde(h, false, &intrebare);
    EXPECT_EQ(sterge(37101), "(refused without a message)");
    EXPECT_TRUE(intrebare.startsWith("Acest cont este folosit pe mai multe documente")) << intrebare.toStdString();
    // Answering Yes brings up the list of documents, so two answers are queued in the order the
    // windows appear. The account is kept in this case too.
    Raspunde(h, true);
    int randuri = -1;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &j = dynamic_cast<TFormJurnCont &>(f);
            randuri = j.DSDocs->DataSet()->RecordCount();
            f.SetModalResult(mrOk);
        });
    EXPECT_EQ(sterge(37101), "(refused without a message)");
    EXPECT_EQ(randuri, 1) << "the documents that use the account are listed";
    // The firm's first month is January 2024, so the same document moved to 2023 falls before it
    // and no question is asked.
    Exec("UPDATE jurnal SET an = 2023 WHERE coddoc = 7001");
    EXPECT_EQ(sterge(37101), "") << "a use before the firm's first month does not count";
    EXPECT_EQ(Val("SELECT count(*) FROM ncont WHERE codcont = 37101"), "0");
    // The module keeps the parent's code after the analytic's row is gone.
    EXPECT_EQ(DBNCont->CodParinteAnaliticSters, p);
}

// ---- distribution on analytics ----

TEST_F(Chart, ExpectedParentFigureNetsOnlyBifunctionalBalances)
{
    // The two functions are static and work on the dataset they are handed, so a memory table with
    // these four columns is enough: no module and no form.
    TMemTable r(nullptr);
    for (const char *c : {"SoldID", "SoldIC", "RulajPD", "RulajPC"})
        r.FieldDefs().Add(c, ftFloat);
    r.CreateDataSet();
    r.AppendRecord({Variant(100.0), Variant(0.0), Variant(10.0), Variant(1.0)});
    r.AppendRecord({Variant(0.0), Variant(30.0), Variant(5.0), Variant(2.0)});
    // The debits come to 100 and the credits to 30. Netted, 70 is left on the debit side, and the
    // credit side, 30 less 100, stops at 0 and does not go negative. Without netting the debit
    // stays 100.
    EXPECT_DOUBLE_EQ(TContRepDB::ValoareAsteptata(&r, "SoldID", true), 70);
    EXPECT_DOUBLE_EQ(TContRepDB::ValoareAsteptata(&r, "SoldIC", true), 0) << "credits smaller: nothing left";
    EXPECT_DOUBLE_EQ(TContRepDB::ValoareAsteptata(&r, "SoldID", false), 100);
    // 10 and 5 are added to 15 although the parent is bifunctional; netting would have taken off
    // the credits of 1 and 2 and left 12.
    EXPECT_DOUBLE_EQ(TContRepDB::ValoareAsteptata(&r, "RulajPD", true), 15) << "turnovers are never netted";
    EXPECT_TRUE(TContRepDB::Coerent(70.004, 70)) << "below half a unit of the second decimal";
    EXPECT_FALSE(TContRepDB::Coerent(70.006, 70));
}

// A parent 4111 (bifunctional) with two analytics, its balance of 1 January and its distribution record in the
// working month.
class Distribution : public Chart
{
protected:
    void SetUp() override
    {
        Chart::SetUp();
        Stocat(4111, "4111", 0, 2, 2024, 1);
        Stocat(411101, "411101", 4111, 2, 2024, 1);
        Stocat(411102, "411102", 4111, 2, 2024, 1);
        // The parent's debit of 70 is the figure the analytics have to add up to. Row 60 of
        // ncontrep is the distribution record the form opens, without which the view would be
        // empty.
        Exec("INSERT INTO ncontsold (codcontsold, codcont, soldid, soldic, an, luna) VALUES (50, 4111, 70, 0, 2024, 1)");
        Exec("INSERT INTO ncontrep (codcontrep, codcont, an, luna) VALUES (60, 4111, 2024, 1)");
    }
    // Opens the distribution of 4111 in its form; Answer runs while the form is up.
    void Deschide(const std::function<void(TFrmContRep &)> &Answer)
    {
        SetCodContRepartizat(4111);
        TQlvDBModule::AllocModule(DBContRep, ContRepClass, conn);
        DBContRep->CodContParinte = 4111;
        // The view learns here which form to build; EditOneRecord below creates it through this
        // factory.
        DBContRep->ViewMic->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmContRep(o); });
        view.reset(DBContRep->ViewMic->GetView(1));
        ASSERT_FALSE(view->IsEmpty());
        // EditOneRecord returns only after the form has closed, so the work is done inside the
        // handler. The flag shows afterwards that a form really came up, as otherwise the checks
        // in Answer would be skipped unnoticed.
        bool vazut = false;
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                vazut = true;
                Answer(dynamic_cast<TFrmContRep &>(f));
                // A record still in edit after Answer, as after a refused save, is cancelled
                // before the form closes, so its figures are not stored.
                if (DBContRep->NContRepTable->NetState() != dsNetBrowse)
                    DBContRep->NContRepTable->NetCancel();
                f.SetModalResult(mrOk);
            });
        DBContRep->ViewMic->EditOneRecord(1, nullptr, 0, 4111, true, false, nullptr);
        EXPECT_TRUE(vazut);
    }
    // Types amounts on the row of the analytic with this symbol and posts the row. If the symbol
    // is missing, the assertion leaves this helper only and the caller goes on to its next line.
    static void Pune(TDataSet *d, const char *simbol, std::initializer_list<std::pair<const char *, double>> v)
    {
        ASSERT_TRUE(d->Locate("Simbol", Variant(String(simbol))));
        d->Edit();
        for (const auto &[c, x] : v)
            d->FieldByName(c)->SetAsFloat(x);
        d->Post();
    }
    // Hides the method of the same name in Chart. This one posts the distribution record and
    // leaves it in edit when refused, so a test can correct the figures and save again in the same
    // form.
    String Salveaza()
    {
        const size_t inainte = shown.size();
        try
        {
            DBContRep->NContRepTable->NetPost();
        }
        catch (EAbort &)
        {
            return shown.size() > inainte ? shown[inainte] : String("(no message)");
        }
        return String();
    }
};

TEST_F(Distribution, TheFormFollowsEachKeystrokeAndRefusesWhatDoesNotAddUp)
{
    Deschide(
        [&](TFrmContRep &f)
        {
            TDataSet *rs = DBContRep->NContRepSold;
            ASSERT_EQ(rs->RecordCount(), 2);
            // 100 against the parent's 70 is 30 too much, and the label under the column shows the
            // surplus as soon as the row is posted.
            Pune(rs, "411101", {{"SoldID", 100}});
            EXPECT_TRUE(DBContRep->Incoerenta(DBContRep->NContSold->FieldByName("SoldID")));
            EXPECT_EQ(f.LDifSoldID->Caption().toStdString(), "~ +30,00") << "the suite's decimal separator";
            // The credit on the second analytic brings the net debit to 100 - 30 = 70, so the
            // debit column agrees. The credit column nets to 0, which is the parent's credit too.
            Pune(rs, "411102", {{"SoldIC", 30}});
            EXPECT_FALSE(DBContRep->Incoerenta(DBContRep->NContSold->FieldByName("SoldID")))
                << "a bifunctional parent's debit is the analytics' debit less their credit";
            EXPECT_EQ(f.LDifSoldID->Caption(), "");
            EXPECT_FALSE(DBContRep->Incoerenta(DBContRep->NContSold->FieldByName("SoldIC")));
            String why;
            // The picture is compared here, while the figures agree; the steps below change the
            // rows.
            EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/FrmContRep.png", &why))
                << why.toStdString();

            // an inactive analytic may carry IFRS amounts only
            rs->Locate("Simbol", Variant(String("411102")));
            rs->Edit();
            rs->FieldByName("Activ")->SetAsInteger(0);
            // 411102 still has the credit of 30 typed above. That credit gets the inactive row
            // refused, not the IFRS amount, as the second save shows.
            rs->FieldByName("SoldI_IFRS")->SetAsFloat(3);
            rs->Post();
            EXPECT_EQ(Salveaza(), "Nu ai voie sa distribui rulaje/solduri pe analitice inactive in luna curenta ! ## "
                                  "Vezi analiticul  411102");
            // With the credit gone from the inactive row, the debit has to come down to 70 as
            // well, or the total would no longer meet the parent's.
            Pune(rs, "411102", {{"SoldIC", 0}});
            Pune(rs, "411101", {{"SoldID", 70}});
            EXPECT_EQ(Salveaza(), "") << "IFRS amounts only";
        });
    EXPECT_EQ(Val("SELECT string_agg(codcont || ':' || soldid || '/' || soldic || '/' || soldi_ifrs, ' ' ORDER BY "
                  "codcont) FROM ncontrepsold WHERE codparinte = 4111"),
              "411101:70.00/0.00/0.000 411102:0.00/0.00/3.000");
    // The parent's balance was stored without an IFRS amount, so the 3.000 on 411102 is a
    // difference to this check although the form let it be saved. Once it is set to 0 the account
    // is coherent.
    EXPECT_FALSE(TDBNCont::RepartizareCoerenta(4111)) << "the follow-up also weighs the IFRS amounts";
    Exec("UPDATE ncontrepsold SET soldi_ifrs = 0 WHERE codparinte = 4111");
    EXPECT_TRUE(TDBNCont::RepartizareCoerenta(4111));
}

TEST_F(Distribution, AnIncoherentBalanceIsRefusedWithItsColumn)
{
    Deschide(
        [&](TFrmContRep &)
        {
            // 50 is 20 short of the parent's 70, and the refusal names the column by its caption
            // rather than by its field.
            Pune(DBContRep->NContRepSold, "411101", {{"SoldID", 50}});
            EXPECT_EQ(Salveaza(), "Incoerenta in repartizarea soldului pe analitice ! ## Verifica coloana  Debit - lei");
        });
}

// The follow-up after an analytic was saved under a distributed parent: twice it only warns, from the third
// incoherent round on the user may leave.
TEST_F(Distribution, FollowUpCanBeLeftOnlyFromTheThirdIncoherentRound)
{
    // 10 distributed against a balance of 70: the parent is incoherent before the new analytic is
    // saved, and nothing done in the forms below changes that.
    Exec("INSERT INTO ncontrepsold (codcontrepsold, codcontrep, codcont, codparinte, soldid) VALUES "
         "(61, 60, 411101, 4111, 10)");
    EXPECT_FALSE(TDBNCont::RepartizareCoerenta(4111));
    int forme = 0;
    // Three forms are answered by leaving without a correction, and the question queued after them
    // is answered with Yes. The order matters, as the windows take the answers in the order they
    // were queued.
    for (int i = 0; i < 3; ++i)
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                ++forme;
                EXPECT_NE(dynamic_cast<TFrmContRep *>(&f), nullptr);
                if (DBContRep->NContRepTable->NetState() != dsNetBrowse)
                    DBContRep->NContRepTable->NetCancel();
                f.SetModalResult(mrOk);
            });
    String intrebare;
    Raspunde(h, true, &intrebare);
    EXPECT_EQ(Nou("03", 4111), "");
    EXPECT_EQ(forme, 3);
    // The first two rounds end with a warning and the third with the question, so three forms go
    // with two warnings.
    int avertismente = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] == "Nu ai rezolvat incoerentele in repartizarea soldurilor si rulajelor !")
        {
            ++avertismente;
            EXPECT_EQ(titles[i], "Eroare repartizare solduri/rulaje");
        }
    EXPECT_EQ(avertismente, 2);
    EXPECT_TRUE(intrebare.contains("Vrei totusi sa iesi din macheta de rezolvari")) << intrebare.toStdString();
}

// ---- split over subunits ----

TEST_F(Chart, SplitTotalsAndTheSubunitsOpenToTheUser)
{
    TMemTable r(nullptr);
    r.FieldDefs().Add("Subunitatea", ftInteger);
    r.FieldDefs().Add("DenSubunit", ftString, 40);
    r.FieldDefs().Add("SoldID", ftFloat);
    r.FieldDefs().Add("SoldIC", ftFloat);
    r.CreateDataSet();
    // 100 debit in one subunit, 30 credit in another, and a row whose subunit is 0. The totals and
    // the access checks below both use these rows.
    r.AppendRecord({Variant(2), Variant(String("Magazin")), Variant(100.0), Variant(0.0)});
    r.AppendRecord({Variant(3), Variant(String("Depozit")), Variant(0.0), Variant(30.0)});
    r.AppendRecord({Variant(0), Variant(String("Fara")), Variant(0.0), Variant(0.0)});
    std::unique_ptr<TEContSOldSub> d(new TEContSOldSub(main));
    // With this on, a column's total is netted against the opposite one: 100 - 30 = 70 for SoldID,
    // and 0 for SoldIC. With it off, SoldIC is simply added up to 30.
    d->Bifunctional = true;
    d->SetDate(&r);
    d->SetColoanaValoare("SoldID");
    EXPECT_DOUBLE_EQ(d->ValoareTotala(), 70);
    d->SetColoanaValoare("SoldIC");
    EXPECT_DOUBLE_EQ(d->ValoareTotala(), 0);
    d->Bifunctional = false;
    EXPECT_DOUBLE_EQ(d->ValoareTotala(), 30);
    EXPECT_TRUE(d->AccesLaSubunitatea(3)) << "no dedicated subunits: every row is open";
    d.reset();

    // The first dialog is freed and another made after this row is stored, so the second one finds
    // the dedicated subunit from its construction on.
    Exec("INSERT INTO pg_temp.tmp_subunitdedicate (codsubunit) VALUES (2)");
    d.reset(new TEContSOldSub(main));
    d->SetDate(&r);
    d->SetColoanaValoare("SoldID");
    EXPECT_TRUE(d->AccesLaSubunitatea(2));
    EXPECT_FALSE(d->AccesLaSubunitatea(3));
    EXPECT_TRUE(d->AccesLaSubunitatea(0)) << "a row without subunit stays open";
    // Access follows the current row. The data-change handler is called directly after each move:
    // it locks the value column on subunit 3 and has to open it again on subunit 2, or one closed
    // row would lock the rest.
    r.Locate("Subunitatea", Variant(3));
    d->DsSoldSubDataChange(nullptr, nullptr);
    EXPECT_TRUE(d->ColValoare()->ReadOnly());
    r.Locate("Subunitatea", Variant(2));
    d->DsSoldSubDataChange(nullptr, nullptr);
    EXPECT_FALSE(d->ColValoare()->ReadOnly());
}

TEST_F(Chart, ClosingTypeDialogTogglesMonthlyAndQuarterly)
{
    TMemTable r(nullptr);
    r.FieldDefs().Add("Densubunit", ftString, 40);
    r.FieldDefs().Add("TipInchidere", ftInteger);
    r.CreateDataSet();
    r.AppendRecord({Variant(String("Magazin")), Variant(0)});
    std::unique_ptr<TECont1Sub> d(new TECont1Sub(main));
    // The row starts at 0, monthly. The first press turns it to quarterly and the second brings it
    // back, so the button swaps two values and does not count up.
    d->Ds->SetDataSet(&r);
    d->GridEditButtonClick(d->Grid);
    EXPECT_EQ(TECont1Sub::TextTip(r.FieldByName("TipInchidere")->AsInteger()), "Trimestriala");
    d->GridEditButtonClick(d->Grid);
    EXPECT_EQ(TECont1Sub::TextTip(r.FieldByName("TipInchidere")->AsInteger()), "Lunara");
    // The presses leave the row in edit, so it is posted before the dialog and the table go.
    r.Post();
}

// ---- the main chart's form ----

class ChartForm : public Chart
{
protected:
    void SetUp() override
    {
        Chart::SetUp();
        Stocat(5121, "5121", 0, 0, 2024, 1);
        // The figures the first analytic is expected to take over: 1500 and 20 on the account,
        // 1000 and 500 of it split over subunits 2 and 3, and a turnover of 300.
        Exec("INSERT INTO ncontsold (codcontsold, codcont, soldid, soldvid, an, luna) VALUES (70, 5121, 1500, 20, 2024, 1)");
        Exec("INSERT INTO ncontsoldsub (codcontsoldsub, codcontsold, subunitatea, soldid) VALUES (71, 70, 2, 1000), "
             "(72, 70, 3, 500)");
        Exec("INSERT INTO ncontrul (codcontrul, codcont, rulajpd, an, luna) VALUES (80, 5121, 300, 2024, 1)");
        // Allocated directly and not through Conturi(): these tests edit through the view and its
        // form, so no browse list is attached to the master table.
        TQlvDBModule::AllocModule(DBNCont, NContClass, conn);
        DBNCont->ViewMare->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmNCont(o); });
        view.reset(DBNCont->ViewMare->GetView(1));
    }
    void Deschide(int64_t cod, const std::function<void(TFrmNCont &)> &Answer)
    {
        bool vazut = false;
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                vazut = true;
                Answer(dynamic_cast<TFrmNCont &>(f));
                if (DBNCont->NContTable->NetState() != dsNetBrowse)
                    DBNCont->NContTable->NetCancel();
                f.SetModalResult(mrOk);
            });
        DBNCont->ViewMare->EditOneRecord(1, nullptr, 0, cod, false, false, nullptr);
        EXPECT_TRUE(vazut);
    }
    void NouAnalitic(TFrmNCont &f, const String &parte)
    {
        // Goes through the button, so whatever the form does between the click and the insert is
        // exercised too. If the click was refused the table is not in insert, and the assertion
        // prints the last message as the reason.
        h.Click(f.btAnalitic);
        ASSERT_EQ(DBNCont->NContTable->NetState(), dsNetInsert) << (shown.empty() ? "" : shown.back().toStdString());
        // Only the analytic's own part is typed: "01" under 5121 is stored as 512101.
        DBNCont->NContTable->FieldByName("SIMBOL")->SetAsString(parte);
        DBNCont->NContTable->FieldByName("DEN_CONT")->SetAsString("Banca " + parte);
        DBNCont->NContTable->NetPost();
    }
};

TEST_F(ChartForm, NewAnalyticUnderTheCurrentAccountTakesOverItsBalancesOnlyTheFirstTime)
{
    Deschide(5121,
             [&](TFrmNCont &f)
             {
                 EXPECT_GT(f.tvCont->Items()->Count(), 0);
                 String why;
                 // Taken before the button is pressed, while the card still shows the account as
                 // stored.
                 EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/FrmNCont.png", &why))
                     << why.toStdString();
                 NouAnalitic(f, "01");
             });
    // The streamed text is evaluated only when the assertion fails, and then the vector has at
    // least one element for front().
    EXPECT_TRUE(shown.empty()) << shown.front().toStdString();
    const String a1 = IntToStr(Cod("512101"));
    ASSERT_NE(a1, "0");
    EXPECT_EQ(Val("SELECT nivel || '/' || clasa FROM ncont WHERE codcont = " + a1), "2/5");
    EXPECT_EQ(Val("SELECT soldid || '/' || soldvid FROM ncontsold WHERE codcont = " + a1), "1500.00/20.00");
    EXPECT_EQ(Val("SELECT string_agg(x.subunitatea || ':' || x.soldid, ',' ORDER BY x.subunitatea) FROM ncontsoldsub "
                  "x JOIN ncontsold s ON s.codcontsold = x.codcontsold WHERE s.codcont = " + a1),
              "2:1000.00,3:500.00");
    EXPECT_EQ(Val("SELECT rulajpd::text FROM ncontrul WHERE codcont = " + a1), "300.00");

    // 512101 already has the whole balance. Copying it again to 512102 would make the analytics
    // add up to 3000 under a parent of 1500.
    Deschide(5121, [&](TFrmNCont &f) { NouAnalitic(f, "02"); });
    EXPECT_EQ(Val("SELECT count(*) FROM ncontsold WHERE codcont = " + IntToStr(Cod("512102"))), "0")
        << "the second analytic takes over nothing";
}

TEST_F(ChartForm, NewAnalyticOutsideTheFirstMonthTakesOverNothing)
{
    // The firm starts in January 2024. In March the parent still has its January figures, but they
    // are not carried to a new analytic.
    Luna(2024, 3);
    Deschide(5121, [&](TFrmNCont &f) { NouAnalitic(f, "01"); });
    EXPECT_EQ(Val("SELECT count(*) FROM ncontsold WHERE codcont = " + IntToStr(Cod("512101"))), "0");
}

// Accounts waiting in the new-accounts table: one not under the parent is refused and stays waiting; one from
// November 2023 taken in March 2024 starts in March, and its mark stays even when the account is not saved.
TEST_F(ChartForm, NewAccountsTakenOverUnderTheParent)
{
    // 900 has a symbol that does not begin with 5121. 901 does, and both are known since November
    // 2023, before the firm's first month.
    Exec("INSERT INTO ncont_newentry (codcont, simbol, den_cont, name, tipcont, anstart, lunastart) VALUES "
         "(900, '4011', 'Furnizori', 'Suppliers', 1, 2023, 11), (901, '512105', 'Banca 5', 'Bank 5', 0, 2023, 11)");
    Luna(2024, 3);
    auto alege = [&](int64_t cod)
    {
        // The selection window opens from inside the card, which is itself modal, so its answer is
        // queued just before the click. The code is captured by value, because the handler runs
        // after this lambda has returned.
        h.ExpectModal(
            [&, cod](TCustomForm &f)
            {
                TDataSet *d = ESelFromGrid->Grid->DataSource()->DataSet();
                ASSERT_TRUE(d->Locate("CodCont", Variant(static_cast<long long>(cod))));
                f.SetModalResult(mrOk);
            });
    };
    Deschide(5121,
             [&](TFrmNCont &f)
             {
                 alege(900);
                 h.Click(f.BNew);
                 ASSERT_FALSE(shown.empty());
                 EXPECT_EQ(shown.back(), "Acesta nu este analitic la contul 5121!``");
             });
    EXPECT_EQ(Val("SELECT COALESCE(done, 0) FROM ncont_newentry WHERE codcont = 900"), "0");
    Deschide(5121,
             [&](TFrmNCont &f)
             {
                 alege(901);
                 h.Click(f.BNew);
                 TDataSet *d1 = DBNCont->NCont1;
                 // The symbol arrives cut to its own part, "05" out of "512105", as if it had been
                 // typed on the card.
                 EXPECT_EQ(DBNCont->NContTable->FieldByName("SIMBOL")->AsString(), "05");
                 EXPECT_EQ(d1->RecordCount(), 1);
                 // Year and month are read as one number, 2024 * 100 + 3: the description starts
                 // in the working month and not in November 2023.
                 EXPECT_EQ(d1->FieldByName("AnStart")->AsInteger() * 100 + d1->FieldByName("LunaStart")->AsInteger(),
                           202403);
             });
    // Deschide() cancelled the insert, yet the mark is there, so it is written when the account is
    // taken over and does not wait for the save.
    EXPECT_EQ(Val("SELECT done FROM ncont_newentry WHERE codcont = 901"), "1") << "marked though not saved";
}

// ---- the secondary chart ----

TEST_F(Chart, SecondaryAccountAssociatedFromTheCurrentMonthOnRefusesAnalytics)
{
    Exec("INSERT INTO nconts (codconts, simbol, den_cont, nivel, codparinte) VALUES (31, '621', 'Secundar', 1, 0)");
    Exec("INSERT INTO nconts1 (codconts1, codconts, anstart, lunastart) VALUES (31, 31, 2023, 1)");
    Stocat(6021, "6021", 0, 0, 2023, 1);
    Stocat(6022, "6022", 0, 0, 2023, 1);
    // 6021 loses the link in its first description and gets it only from June 2024 on, while 6022
    // has it from January 2023. The two accounts cover a later link and one already in force.
    Exec("UPDATE ncont1 SET contsecundar = 0 WHERE codcont = 6021");
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart, contsecundar) VALUES (60211, 6021, 2024, 6, 31)");
    Exec("UPDATE ncont1 SET contsecundar = 31 WHERE codcont = 6022");
    String lista = "neatins";
    // Months are counted as year * 12 + month: January 2024 is 24289 and June 2024 is 24294. The
    // June description is still ahead of the month asked for and is reported all the same.
    EXPECT_TRUE(EsteContSecAsociat(31, 2024 * 12 + 1, lista));
    EXPECT_EQ(lista, "6021, 6022") << "a later description counts";
    Exec("UPDATE ncont1 SET contsecundar = 0 WHERE codncont1 = 60211");
    EXPECT_TRUE(EsteContSecAsociat(31, 2024 * 12 + 1, lista));
    EXPECT_EQ(lista, "6022");
    EXPECT_FALSE(EsteContSecAsociat(31, 2022 * 12 + 1, lista = "neatins")) << "nothing in force then or later";
    // When the answer is false, the caller's text is left as it was.
    EXPECT_EQ(lista, "neatins");

    TQlvDBModule::AllocModule(DBNContS, NContSClass, conn);
    DBNContS->DBVNContS->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmNContS(o); });
    view.reset(DBNContS->DBVNContS->GetView(1));
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &s = dynamic_cast<TFrmNContS &>(f);
            // The button itself stays enabled. The refusal comes on the click, and the master
            // table must still be in browse after it.
            EXPECT_TRUE(s.btAnalitic->Enabled());
            h.Click(s.btAnalitic);
            EXPECT_EQ(DBNContS->DBMNContS->NetState(), dsNetBrowse);
            f.SetModalResult(mrOk);
        });
    DBNContS->DBVNContS->EditOneRecord(1, nullptr, 0, 31, false, false, nullptr);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().toStdString(), "Contul este asociat in planul de conturi principal in caracteristica lunara in curs sau "
                            "una ulterioara ! ##(6022)## Nu se pot crea analitice !");
}

// ---- the secondary and tertiary charts' own rules ----

namespace
{
// One of the two further charts as its module edits it: the master table over the browse rows of its view.
struct Aux
{
    // Names the helpers paste into their SQL: the table, its key column, the browse view and the
    // package given to the browse list. The table of monthly descriptions and its key are the same
    // names with a 1 added, as nconts1 and codconts1.
    const char *Tabel, *Cod, *Vedere, *Pachet;
    TQlvDBMasterTable *Master = nullptr;
    // Calls the module's own ExtractAnalitic, so the shared edit code needs no knowledge of the
    // module's type.
    std::function<String(const String &, int64_t)> Extrage;
};
} // namespace

// Runs the same save and delete steps on either of the two further charts. Secundar() or Tertiar()
// allocates the module and hands its names to Deschide(), which attaches the browse rows; Nou(),
// Modifica() and Sterge() then work on the Aux they are given. `rows` belongs to the chart opened
// last, so a test finishes with one chart before it opens the other.
class AuxChart : public Chart
{
protected:
    Aux Secundar()
    {
        TQlvDBModule::AllocModule(DBNContS, NContSClass, conn);
        Aux a{"nconts", "codconts", "v_nconts", "PKG_PLANCONTSEC", DBNContS->DBMNContS,
              [](const String &s, int64_t p) { return DBNContS->ExtractAnalitic(s, p); }};
        return Deschide(a);
    }
    Aux Tertiar()
    {
        TQlvDBModule::AllocModule(DBNContT, NContTClass, conn);
        Aux a{"ncontt", "codcontt", "v_ncontt", "PKG_PLANCONTTERT", DBNContT->DBMNContT,
              [](const String &s, int64_t p) { return DBNContT->ExtractAnalitic(s, p); }};
        return Deschide(a);
    }
    Aux Deschide(Aux a)
    {
        rows = std::make_unique<BrowseList>(
            conn, String("SELECT ") + a.Cod + ", codparinte, activ, copiiactivi, copil FROM " + a.Vedere + " ORDER BY 1",
            a.Pachet);
        a.Master->SetConnection(conn);
        a.Master->SetCurrentView(rows.get());
        // Registered so that TearDown() detaches the master table while the browse rows still
        // exist.
        views.push_back(a.Master);
        if (!a.Master->Active())
            a.Master->Open();
        return a;
    }
    // Saves what the edit left in the record; the first message when the save was refused (a server refusal
    // included).
    String Post(Aux &a)
    {
        const size_t inainte = shown.size();
        try
        {
            a.Master->NetPost();
        }
        catch (EAbort &)
        {
            String m = shown.size() > inainte ? shown[inainte] : String("(no message)");
            a.Master->NetCancel();
            rows->Reload();
            return m;
        }
        catch (Exception &e)
        {
            // A refusal from the server comes as an exception with its own text and not through
            // the message hook, so that text is returned. The EAbort branch stands first because
            // in the VCL scheme EAbort is an Exception too and would otherwise be caught here.
            a.Master->NetCancel();
            rows->Reload();
            return e.Message();
        }
        rows->Reload();
        return String();
    }
    String Nou(Aux &a, const String &parte, int64_t parinte, const String &den = "Cont",
               const std::function<void()> &extra = {})
    {
        a.Master->NetAppend();
        a.Master->FieldByName("SIMBOL")->SetAsString(parte);
        a.Master->FieldByName("DEN_CONT")->SetAsString(den);
        a.Master->FieldByName("CODPARINTE")->SetAsLargeInt(parinte);
        if (extra)
            extra();
        return Post(a);
    }
    String Modifica(Aux &a, int64_t cod, const std::function<void()> &extra = {})
    {
        rows->Reload();
        EXPECT_TRUE(rows->Go(cod));
        a.Master->NetRefresh();
        a.Master->NetEdit();
        TQlvDBMasterTable *t = a.Master;
        t->Fields(1)->SetAsString(a.Extrage(t->Fields(1)->AsString(), t->Fields(9)->AsLargeInt()));
        if (extra)
            extra();
        return Post(a);
    }
    // Gives the first message of a refused delete, or an empty string when the account is gone.
    // The rows are reread in both cases, so the list agrees with the table for the next step.
    String Sterge(Aux &a, int64_t cod)
    {
        rows->Reload();
        EXPECT_TRUE(rows->Go(cod));
        const size_t inainte = shown.size();
        try
        {
            a.Master->NetDelete();
        }
        catch (EAbort &)
        {
            rows->Reload();
            return shown.size() > inainte ? shown[inainte] : String("(no message)");
        }
        rows->Reload();
        return String();
    }
    // An account stored directly with one description from the given month.
    int64_t Aux1(const Aux &a, int64_t cod, const String &simbol, int64_t parinte, int an, int luna)
    {
        const String t = a.Tabel, c = a.Cod;
        // The class is stored as 0 whatever the symbol is, and the save rules are passed by; the
        // level is 2 with a parent and 1 without.
        Exec("INSERT INTO " + t + " (" + c + ", simbol, den_cont, clasa, nivel, codparinte) VALUES (" +
             IntToStr(cod) + ", '" + simbol + "', 'Cont " + simbol + "', 0, " + (parinte ? "2" : "1") + ", " +
             IntToStr(parinte) + ")");
        // The description goes to the table with the added 1 and reuses the account's code as its
        // key.
        Exec("INSERT INTO " + t + "1 (" + c + "1, " + c + ", anstart, lunastart) VALUES (" + IntToStr(cod) + ", " +
             IntToStr(cod) + ", " + IntToStr(an) + ", " + IntToStr(luna) + ")");
        return cod;
    }
    std::unique_ptr<BrowseList> rows;
};

TEST_F(AuxChart, SecondaryAccountSaveRulesWithTheirMessages)
{
    Aux s = Secundar();
    const String clasa = "Clasa invalida ! ## Primul caracter din simbol identifica clasa !";
    EXPECT_EQ(Nou(s, "4011", 0), "");
    const int64_t p = Val("SELECT codconts FROM nconts WHERE simbol = '4011'").toLongLong();
    // The account type, the visibility and the synthetic-balance mark were not typed by the test,
    // so 0, 1 and 0 are what the module gives a new record. The class 4 comes from the first digit
    // of "4011".
    EXPECT_EQ(Val("SELECT clasa || '/' || nivel || '/' || tipcont || '/' || vizibilbalanta || '/' || balantasintetica "
                  "FROM nconts WHERE codconts = " + IntToStr(p)),
              "4/1/0/1/0")
        << "a new account: asset, visible, class from the symbol, level 1";
    EXPECT_EQ(Val("SELECT string_agg(anstart || '/' || lunastart, ',') FROM nconts1 WHERE codconts = " + IntToStr(p)),
              "2024/1")
        << "one description of the working month";
    EXPECT_EQ(Nou(s, "01", p), "");
    const int64_t a = Val("SELECT codconts FROM nconts WHERE codparinte = " + IntToStr(p)).toLongLong();
    EXPECT_EQ(Val("SELECT simbol || '/' || clasa || '/' || nivel FROM nconts WHERE codconts = " + IntToStr(a)),
              "401101/4/2");
    // "401101" begins with the parent's "4011", which leaves "01". "501101" does not, so there is
    // nothing to cut.
    EXPECT_EQ(DBNContS->ExtractAnalitic("401101", p), "01");
    EXPECT_EQ(DBNContS->ExtractAnalitic("501101", p), "501101") << "a symbol without its parent's stays whole";
    struct Caz
    {
        const char *ce, *simbol, *den;
        int64_t parinte;
        String mesaj;
    } cazuri[] = {
        {"root of a letter", "A12", "Cont", 0, clasa},
        {"root of 0", "012", "Cont", 0, clasa},
        {"full symbol used", "01", "Cont", p, "Acest simbol de cont a mai fost folosit !"},
        {"blank symbol", "  ", "Cont", 0, "Introdu simbol cont"},
        {"blank name", "4012", "", 0, "Introdu denumire cont"},
    };
    for (const Caz &c : cazuri)
        EXPECT_EQ(Nou(s, c.simbol, c.parinte, c.den), c.mesaj) << c.ce;
    EXPECT_EQ(Modifica(s, a), "") << "the same account saved again keeps its own symbol";
    EXPECT_EQ(Val("SELECT simbol FROM nconts WHERE codconts = " + IntToStr(a)), "401101");
    // A new record comes with one description. The step deletes it before the save, so the account
    // is left without a month to start from.
    EXPECT_EQ(Nou(s, "4012", 0, "Cont", [] { DBNContS->DBDNContS1->Delete(); }),
              "Nu reiese incepand cu ce luna este definit acest cont !## Nu exista nici o descriere la nivel de luna !");
    // The two are 4011 and its analytic 401101.
    EXPECT_EQ(Val("SELECT count(*) FROM nconts"), "2") << "nothing refused reached the server";
}

TEST_F(AuxChart, AnAccountDescribedOnlyAfterTheWorkingMonthWithAnActiveAnalyticIsRefused)
{
    Aux s = Secundar();
    // 707 is described only from June 2024, so it is not active in January, the working month,
    // while its analytic 70701 already is.
    const int64_t p = Aux1(s, 71, "707", 0, 2024, 6);
    Aux1(s, 7101, "70701", p, 2024, 1);
    EXPECT_EQ(Modifica(s, p), "Acest cont nu poate fi inactiv intr-o luna ## in care ARE ANALITICE ACTIVE !!!");
    // From March on, the analytic is also ahead of the working month, so the conflict is gone
    // although the parent has not changed.
    Exec("UPDATE nconts1 SET anstart = 2024, lunastart = 3 WHERE codconts = 7101");
    rows->Reload();
    EXPECT_EQ(Modifica(s, p), "") << "the analytic is not active in the working month either";
}

TEST_F(AuxChart, TertiaryChartTakesAnySymbolAndKeepsTheClassItWasGiven)
{
    Aux t = Tertiar();
    // The secondary chart refuses a letter in front and takes the class from the symbol. Here
    // "A12" is saved and the class typed by the test, 7, is kept.
    EXPECT_EQ(Nou(t, "A12", 0, "Cont", [&] { t.Master->FieldByName("CLASA")->SetAsInteger(7); }), "");
    EXPECT_EQ(Val("SELECT clasa || '/' || nivel FROM ncontt WHERE simbol = 'A12'"), "7/1");
    const int64_t p = Val("SELECT codcontt FROM ncontt WHERE simbol = 'A12'").toLongLong();
    // "3" is joined to "A12" and stored as "A123". The parent's class 7 is not handed down.
    EXPECT_EQ(Nou(t, "3", p), "");
    EXPECT_EQ(Val("SELECT simbol || '/' || clasa || '/' || nivel FROM ncontt WHERE codparinte = " + IntToStr(p)),
              "A123/0/2")
        << "a new analytic keeps its own class: no digit leads its symbol";
    EXPECT_EQ(Nou(t, "3", p), "Acest simbol de cont a mai fost folosit !");
}

// Two sessions adding one symbol both pass the check before either saves: the server refuses the second.
TEST_F(AuxChart, SymbolSavedByAnotherSessionAfterTheCheckIsRefusedByTheServer)
{
    for (bool secundar : {true, false})
    {
        Aux a = secundar ? Secundar() : Tertiar();
        TQlvSQLConnection *alta = NewConnection();
        alta->Open();
        const String t = a.Tabel, c = a.Cod;
        // The module's own handler is kept aside, called from the wrapper, and put back after the
        // save.
        auto inainte = a.Master->BeforePost;
        a.Master->BeforePost = [&, inainte](TDataSet *d)
        {
            // The other session has no transaction open, so its row is committed at once and
            // stands in the table while this session is in the middle of its own post.
            alta->ExecSQL("INSERT INTO " + t + " (" + c + ", simbol, den_cont) VALUES (90, '5311', 'Altul')");
            inainte(d);
        };
        EXPECT_EQ(Nou(a, "5311", 0), "Acest simbol de cont a mai fost folosit !") << a.Tabel;
        a.Master->BeforePost = inainte;
        // The one row is the other session's; the refused account left nothing beside it.
        EXPECT_EQ(Val("SELECT count(*) FROM " + t + " WHERE simbol = '5311'"), "1") << a.Tabel;
    }
}

TEST_F(AuxChart, DeleteRefusalsOfBothCharts)
{
    Aux s = Secundar();
    const int64_t p = Aux1(s, 41, "411", 0, 2024, 1);
    Aux1(s, 4101, "41101", p, 2024, 1);
    EXPECT_EQ(Sterge(s, p), "Nu poti sterge un cont care are analitice !");
    // April has only zeros and does not count. May has a null debit but a credit of 12.5, so it is
    // the first month with a turnover and the one the refusal names; June comes later.
    Exec("INSERT INTO ncontruls (codcontruls, codconts, an, luna, rulajpd, rulajcc) VALUES "
         "(1, 4101, 2023, 4, 0, 0), (2, 4101, 2023, 5, NULL, 12.5), (3, 4101, 2023, 6, 1, 0)");
    EXPECT_EQ(Sterge(s, 4101), "Nu poti sterge acest cont decat in luna in care a fost generat!## (2023 luna 5)");
    // In May 2023 the month rule is met, so the delete gets as far as the next rule, the link from
    // the main chart.
    Luna(2023, 5);
    Stocat(401, "401", 0, 1, 2023, 1);
    // Three monthly descriptions of 401 point at account 4101, and the message below names 401
    // once for each of them.
    for (int i : {1, 2, 3})
        Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart, contsecundar) VALUES (" +
             IntToStr(4010 + i) + ", 401, 2023, " + IntToStr(i + 1) + ", 4101)");
    EXPECT_EQ(Sterge(s, 4101), "Contul este asociat in planul de conturi principal ! ##(401, 401, 401)## Nu se pot sterge !");
    Exec("UPDATE ncont1 SET contsecundar = 0");
    EXPECT_EQ(Sterge(s, 4101), "") << "earliest turnover in the working month";
    EXPECT_EQ(Val("SELECT count(*) FROM nconts WHERE codconts = 4101"), "0");
    // The turnover rows went with the account, so none is left with its code.
    EXPECT_EQ(Val("SELECT count(*) FROM ncontruls WHERE codconts = 4101"), "0");

    Aux t = Tertiar();
    Aux1(t, 51, "512", 0, 2023, 1);
    // 4011 is here the key of the first description made in the loop, 4010 + 1, and not an
    // account.
    Exec("UPDATE ncont1 SET conttertiar = 51 WHERE codncont1 = 4011");
    EXPECT_EQ(Sterge(t, 51), "Contul este asociat in planul de conturi principal ! ##(401)## Nu se pot sterge !");
    String lista = "neatins";
    EXPECT_FALSE(EsteContTertAsociat(52, 0, lista));
    EXPECT_EQ(lista, "neatins");
}

// Opening balances and turnovers go to the server with the account and read back equal in a new session.
TEST_F(AuxChart, BalancesAndTurnoversOfASecondaryAccountReachTheServer)
{
    Aux s = Secundar();
    Luna(2024, 3);
    EXPECT_EQ(Nou(s, "5121", 0, "Banca",
                  []
                  {
                      TDataSet *d = DBNContS->DBDNcontSoldS;
                      // The detail table may still be closed for a new account, and a row can be
                      // appended only to an open one.
                      if (!d->Active())
                          d->Open();
                      d->Append();
                      // Neither the account's code nor the month is typed on this row. Both are
                      // filled in on the way to the server, as the read below shows with 2024/3.
                      d->FieldByName("SOLDID")->SetAsFloat(1234.56);
                      d->FieldByName("SOLDVID")->SetAsFloat(250.5);
                      d->Post();
                      TDataSet *r = DBNContS->DBDNContRulS;
                      if (!r->Active())
                          r->Open();
                      r->Append();
                      r->FieldByName("RULAJCD")->SetAsFloat(99.99);
                      r->Post();
                  }),
              "");
    // Another connection sees only what is committed in the stored tables, so figures left in the
    // first session's working tables could not make these checks pass.
    TQlvSQLConnection *alta = NewConnection();
    alta->Open();
    EXPECT_EQ(Scalar(alta, "SELECT string_agg(soldid || '/' || soldvid || '/' || an || '/' || luna, ',') FROM ncontsolds s "
                           "JOIN nconts c ON c.codconts = s.codconts WHERE c.simbol = '5121'"),
              "1234.56/250.5/2024/3")
        << "a balance saves in the working month";
    EXPECT_EQ(Scalar(alta, "SELECT string_agg(rulajcd || '/' || an || '/' || luna, ',') FROM ncontruls s "
                           "JOIN nconts c ON c.codconts = s.codconts WHERE c.simbol = '5121'"),
              "99.99/2024/3")
        << "a turnover saves with its account";
}

// The browse rows as the tree draws them: an inactive account shows glSurub even while one of its analytics is
// described only later; the leaf and the level come from Copil and NIVEL.
TEST_F(AuxChart, TreeOfTheSecondaryChartFromItsBrowseRows)
{
    Aux s = Secundar();
    const int64_t p = Aux1(s, 61, "601", 0, 2024, 6);
    Aux1(s, 6101, "60101", p, 2024, 9);
    const int32_t m = 2024 * 12 + 1;
    auto rand = [&](int64_t cod)
    {
        // The row is copied into a memory table, because the query is a local of this lambda and
        // is gone when the record is used.
        auto *r = new TMemTable;
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText("SELECT * FROM v_nconts WHERE codconts = " + IntToStr(cod));
        q.Open();
        r->SetData(q);
        r->Open();
        return std::unique_ptr<TMemTable>(r);
    };
    auto parinte = rand(p);
    // The month from which the analytic is described, as year * 12 + month: September 2024 is
    // 24297.
    EXPECT_EQ(parinte->FieldByName("CopiiActivi")->AsInteger(), 2024 * 12 + 9);
    EXPECT_EQ(IconContAux(parinte.get(), m), glSurub) << "inactive wins over an analytic described later";
    // With the parent described from January, the answer depends on the analytic alone: in January
    // it is still to come and the parent shows glPermis, while in September it is described and
    // there is no icon, -1.
    Exec("UPDATE nconts1 SET lunastart = 1 WHERE codconts = 61");
    parinte = rand(p);
    EXPECT_EQ(IconContAux(parinte.get(), m), glPermis);
    EXPECT_EQ(IconContAux(parinte.get(), 2024 * 12 + 9), -1) << "the analytic is described by then";
    bool frunza = false;
    // Starts below the levels checked here, so the 1 expected for the analytic has to come from
    // the handler.
    int nivel = -1;
    auto analitic = rand(6101);
    // the grid's flag marks the account with analytics (its "forbidden" glyph), as in every chart view
    DBNContS->DBVNContS->OnCheckNodeType(analitic.get(), nullptr, 0, 0, frunza, nivel);
    EXPECT_FALSE(frunza) << "an analytic can be chosen";
    // The tree counts its levels from 0 and the stored NIVEL from 1: the analytic's 2 becomes 1,
    // and its parent's 1 becomes 0.
    EXPECT_EQ(nivel, 1);
    DBNContS->DBVNContS->OnCheckNodeType(parinte.get(), nullptr, 0, 0, frunza, nivel);
    EXPECT_TRUE(frunza) << "an account with analytics";
    EXPECT_EQ(nivel, 0);
}
