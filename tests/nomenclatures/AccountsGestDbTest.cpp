// The chart of accounts and the management units against the sandbox: accounts and units saved through their
// working tables the way their cards do it, the account and unit lookups, the save and delete refusals and the
// lookup views of units as the session and the module's filter fields shape them.
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NSubunitDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"

#include "framework/controls/QlvCtrl32Global.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"

#include <memory>
#include <set>
#include <vector>

namespace
{
using Lista = BrowseList;

// These factories are handed to AllocModule, which fills the global module pointers DBNCont and
// DBGest.
const TQlvDBModuleClass NContClass = &TDBNCont::Make;
const TQlvDBModuleClass GestClass = &TDBGest::Make;

// The fixture sets up a client session for user 1 in subunit 2 and month 2024/1. The modules are
// not made here but on the first call of Conturi or Gest, so a test can first insert the
// configuration they read when they are made. Much of the state is global, hence the matching
// clean-up in TearDown.
class AccountsGest : public DataFixture
{
protected:
    // The order matters: the base prepares the sandbox, the connection is opened before any
    // session call runs on it, and the working month is set before the constants object is built
    // on the same connection.
    void SetUp() override
    {
        DataFixture::SetUp();
        oldUser_ = QLVDB_UserCode;
        QLVDB_UserCode = 1;
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        conn->VS.g_Subunitate = 2;
        // The user code is held in three places: the global, the connection's own variables and
        // the server session. All three have to agree.
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        // the session set-up lists every subunit for a user without restrictions
        conn->ExecSQL("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (1), (2), (3)");
        Qlv32_MainSQLConnection = conn;
        Luna(2024, 1);
        // Message boxes are caught here instead of shown, and each is answered with 1. Tests judge
        // refusals by the texts collected. The handler captures the fixture, so TearDown must
        // remove it.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &t, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            titles.push_back(t);
            return 1;
        };
        const bool old = Qlv_TestViews;
        // The switch is raised just while the constants object is constructed and then returned to
        // its earlier value, so that views made later by the modules are not affected by it.
        Qlv_TestViews = true;
        k = std::make_unique<TKConst>(nullptr, conn);
        Qlv_TestViews = old;
        // KConst borrows the object that k owns; TearDown clears the global before it destroys the
        // object, so it does not point to freed memory.
        KConst = k.get();
    }
    void TearDown() override
    {
        // The tables are detached from their browse lists first, while the modules that hold them
        // still exist.
        for (TQlvDBTable *t : views)
            t->SetCurrentView(nullptr);
        // Each call of Conturi allocates the module again, so one release may not be enough: a
        // test that called it three times needs as many releases before the global pointer turns
        // null. The units' module is handled the same way.
        while (DBNCont)
            TQlvDBModule::ReleaseModule(DBNCont);
        while (DBGest)
            TQlvDBModule::ReleaseModule(DBGest);
        KConst = nullptr;
        k.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        qlvdata::Hooks().ShowMessage = nullptr;
        QLVDB_UserCode = oldUser_;
        DataFixture::TearDown();
    }
    // Sets the working month on both sides. For Luna(2024, 0) the server call is skipped, so the
    // server stays on the month it had, for instance 2024/1, while the client object moves to
    // month 0.
    void Luna(int an, int luna)
    {
        if (luna >= 1) // month 0 (the opening) lives only in the client
            conn->ExecSQL(QString("SELECT pkg_globals_setlunalucru(%1, %2, 0)").arg(an).arg(luna));
        if (!g_AnLuna)
            g_AnLuna = new TAnLunaObj;
        // The server was already told directly above, so the flag is raised around SetLucru to
        // keep the client object from sending the month itself.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({an, luna});
        g_AnLuna->SkipPropagarePeServer = false;
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    String Val(const String &sql) { return Scalar(conn, sql); }

    TDBNCont *Conturi()
    {
        TQlvDBModule::AllocModule(DBNCont, NContClass, conn);
        // The module may be asked for many times in a test, but the browse list is attached once.
        // The table is remembered in views so that TearDown can detach it.
        if (!chart)
        {
            chart = std::make_unique<Lista>(conn, "SELECT codcont FROM v_ncont_ext ORDER BY codcont", "PKG_PLANCONTURI");
            DBNCont->NContTable->SetConnection(conn);
            DBNCont->NContTable->SetCurrentView(chart.get());
            views.push_back(DBNCont->NContTable);
        }
        return DBNCont;
    }
    // An account typed the way the chart's card does it: its own part of the symbol under the parent.
    int64_t Cont(const String &parte, int64_t parinte, const String &den = "Cont")
    {
        TQlvDBMasterTable *t = Conturi()->NContTable;
        if (!t->Active())
            t->Open();
        t->NetAppend();
        t->FieldByName("SIMBOL")->SetAsString(parte);
        t->FieldByName("DEN_CONT")->SetAsString(den);
        // A parent of 0 makes a top-level account; any other value is the code of the account
        // whose symbol the typed part is added to.
        t->FieldByName("CODPARINTE")->SetAsLargeInt(parinte);
        t->NetPost();
        // The code is given by the save, so it is read back by description. Taking the highest
        // code picks the newest account when several share the default "Cont".
        return Val("SELECT codcont FROM ncont WHERE denumire = '" + den + "' ORDER BY codcont DESC LIMIT 1").toLongLong();
    }

    TDBGest *Gest()
    {
        TQlvDBModule::AllocModule(DBGest, GestClass, conn);
        if (!units)
        {
            units = std::make_unique<Lista>(conn, "SELECT codgest FROM ngest ORDER BY codgest", "PKG_NOMGEST");
            DBGest->GestTable->SetConnection(conn);
            DBGest->GestTable->SetCurrentView(units.get());
            views.push_back(DBGest->GestTable);
        }
        return DBGest;
    }
    // Nothing is returned: callers find the unit again by its name. A refused save leaves this
    // helper by the exception from NetPost, with the table still in its insert state.
    void NouaGest(const String &den, int64_t sub, const String &simbol = String())
    {
        TQlvDBMasterTable *t = Gest()->GestTable;
        if (!t->Active())
            t->Open();
        t->NetAppend();
        t->FieldByName("DEN_GEST")->SetAsString(den);
        t->FieldByName("SIMBOL")->SetAsString(simbol);
        t->FieldByName("CODSUBUNIT")->SetAsLargeInt(sub);
        t->NetPost();
    }
    // The codes a lookup view lists, its filter placeholders left empty.
    std::set<int64_t> Coduri(TQlvDBDataViewInfo *v)
    {
        String s = v->SQL()->Text();
        // The placeholder names differ in case and the replacement is case-sensitive, so both
        // spellings of the where filter are listed. A placeholder left in the text would not be
        // valid SQL.
        for (const char *p : {"<where_filter>", "<WHERE_filter>", "<and_filter>"})
            s.replace(p, "");
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(s);
        q.Open();
        // A set makes the comparison independent of the view's order; a code listed twice counts
        // once.
        std::set<int64_t> r;
        for (q.First(); !q.Eof(); q.Next())
            r.insert(q.FieldByName("CODGEST")->AsLargeInt());
        return r;
    }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k;
    // Both stay null until Conturi or Gest is first called, and that null is what tells those
    // methods to attach the list. Tests move the current record by calling Go on them.
    std::unique_ptr<Lista> chart, units;
    std::vector<TQlvDBTable *> views;
    // The two run in parallel, text and title of one message at the same index. A test that looks
    // at titles after an earlier message has to clear both, or the indexes drift apart.
    std::vector<String> shown, titles;

private:
    int64_t oldUser_ = 0;
};
} // namespace

// ---- the chart's module ----

TEST_F(AccountsGest, AccountSymbolClassAndLevelFollowTheParent)
{
    const int64_t sintetic = Cont("5121", 0, "Conturi la banci");
    EXPECT_EQ(Val("SELECT simbol || '/' || clasa || '/' || nivel FROM ncont WHERE codcont = " + IntToStr(sintetic)),
              "5121/5/1");
    // Only the account's own part is typed: "01" under 5121 is stored as 512101, takes over class
    // 5 and goes one level down, from 1 to 2.
    const int64_t analitic = Cont("01", sintetic, "Banca 1");
    EXPECT_EQ(Val("SELECT simbol || '/' || clasa || '/' || nivel FROM ncont WHERE codcont = " + IntToStr(analitic)),
              "512101/5/2");
    EXPECT_EQ(Val("SELECT count(*) FROM ncont1 WHERE codcont = " + IntToStr(analitic)), "1")
        << "a new account comes with its first description";
    EXPECT_EQ(DBNCont->ExtractAnalitic("512101", sintetic), "01");
    EXPECT_EQ(DBNCont->ExtractAnalitic("401", sintetic), "401") << "parent's symbol not inside";
    // Parent 0 has an empty symbol, as the next check shows, so there is nothing to cut off and
    // the whole symbol comes back.
    EXPECT_EQ(DBNCont->ExtractAnalitic("512101", 0), "512101");
    EXPECT_EQ(DBNCont->GetSimbolParinte(0), "");
    EXPECT_TRUE(shown.empty());
}

// DescriereLunaraNoua fills the current NCont1 row from an earlier description. An account code is
// carried over if the chooser table contains it and becomes 0 otherwise: with 401 and 5121 in the
// chooser, 401 stays and 999 is dropped.
TEST_F(AccountsGest, NewDescriptionCopiesTheEarlierOneButOnlyChoosableAccounts)
{
    TDBNCont *m = Conturi();
    TMemTable alegere(nullptr);
    alegere.FieldDefs().Add("CodCont", ftLargeint);
    alegere.CreateDataSet();
    for (long long c : {401LL, 5121LL})
        alegere.AppendRecord({Variant(c)});
    m->ConturiAlegere = &alegere;

    m->NContTable->Open();
    // Opening a new master record is what activates its detail tables, so the description row
    // exists only from here on. NetCancel at the end throws the whole working record away.
    m->NContTable->NetAppend();
    TQlvDBDetailTable *d = m->NCont1;
    ASSERT_TRUE(d->Active());
    TMemTable prior(nullptr);
    // The definitions are copied so that a field's position means the same in both tables. The
    // test addresses fields by number, so a column inserted into NCont1 before position 13 would
    // shift these checks.
    prior.CopyFieldDefs(*m->NCont1);
    prior.CreateDataSet();
    prior.Append();
    // Fields are set to 0 first, so that a later 0 in the new row comes from a value in the
    // earlier one and not from a null.
    for (int i = 0; i < prior.FieldCount(); ++i)
        prior.Fields(i)->SetAsInteger(0);
    prior.Fields(3)->SetAsInteger(401);   // choosable
    prior.Fields(5)->SetAsInteger(999);   // not in the chooser
    prior.Fields(6)->SetAsInteger(5121);
    prior.Fields(13)->SetAsInteger(1);    // quarterly closing: copied
    prior.Fields(10)->SetAsInteger(2023); // the start is the new row's own
    prior.Post();
    TMemTable next(nullptr);
    next.CopyFieldDefs(*m->NCont1);
    next.CreateDataSet();
    next.AppendRecord({Variant(1LL)});

    m->DescriereLunaraNoua(&prior, &next);
    EXPECT_EQ(d->Fields(3)->AsInteger(), 401);
    EXPECT_EQ(d->Fields(5)->AsInteger(), 0);
    EXPECT_EQ(d->Fields(6)->AsInteger(), 5121);
    EXPECT_EQ(d->Fields(8)->AsInteger(), 0) << "no secondary chooser: the correspondent is not copied";
    EXPECT_EQ(d->Fields(13)->AsInteger(), 1);
    // The start year is the working year set by the fixture, not the 2023 of the earlier row: a
    // copied description begins its own period.
    EXPECT_EQ(d->Fields(10)->AsInteger(), 2024);
    m->NContTable->NetCancel();
}

// With month 0 of 2024 the balance row gets year 2023, while the turnover row keeps 2024 and month
// 0. In month 3 both get 2024. The balance row's month is 1 in either case.
TEST_F(AccountsGest, OpeningBalanceOfMonthZeroBelongsToThePreviousYear)
{
    TDBNCont *m = Conturi();
    struct Caz
    {
        int an, luna, anSold;
    } cazuri[] = {{2024, 0, 2023}, {2024, 3, 2024}};
    m->NContTable->Open();
    m->NContTable->NetAppend();
    for (const Caz &c : cazuri)
    {
        Luna(c.an, c.luna);
        m->NContSold->Append();
        EXPECT_EQ(m->NContSold->FieldByName("AN")->AsInteger(), c.anSold) << "month " << c.luna;
        EXPECT_EQ(m->NContSold->FieldByName("LUNA")->AsInteger(), 1);
        // The row is cancelled so that the next case appends afresh and gets its defaults from the
        // newly set month.
        m->NContSold->Cancel();
        m->NContRul->Append();
        EXPECT_EQ(m->NContRul->FieldByName("AN")->AsInteger(), c.an);
        EXPECT_EQ(m->NContRul->FieldByName("LUNA")->AsInteger(), c.luna);
        m->NContRul->Cancel();
    }
    m->NContTable->NetCancel();
}

// A lookup field of the account's extension shows the linked management unit's name in the browse, through its
// own join; a plain field beside it keeps its value.
TEST_F(AccountsGest, AnExtensionLookupFieldShowsTheLinkedRecordsText)
{
    // The configuration has to be in place before Conturi is called, because the module reads the
    // extension fields when it is made.
    Exec("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (5221, 'NContExt')");
    // Gest has a link and a display column, so it needs a join of its own; Banca has neither and
    // is read straight from the extension row.
    Exec("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, nomlink, lookupdisplay, indexlocal, "
         "tip, marime) VALUES (52211, 5221, 'Banca', 'Banca', 0, NULL, 1, 'A', 20), "
         "(52212, 5221, 'Gest', 'Gestiune', 7, 'DEN_GEST', 2, 'N', 0)");
    TDBNCont *m = Conturi();
    ASSERT_TRUE(m->ExistaExtensie);
    ASSERT_EQ(m->Coloane_Conturi->Count(), 2);
    // The field's position in the list gives the number of its join alias, so it is looked up here
    // instead of assumed. With GEST in second place g is 1, and the text must contain X1.DEN_GEST
    // and a join on X1.CODGEST = X.GEST. Plain X is the extension row itself.
    const int g = m->Coloane_Conturi->Strings(0) == "GEST" ? 0 : 1;
    m->ViewMareCustomizeSqlText(m->ViewMare);
    const String sql = m->ViewMare->SQL()->Text();
    const String x = "X" + IntToStr(g);
    EXPECT_TRUE(sql.contains(x + ".DEN_GEST AS X_GEST")) << sql.toStdString();
    EXPECT_TRUE(sql.contains("LEFT OUTER JOIN NGEST " + x + " ON " + x + ".CODGEST = X.GEST")) << sql.toStdString();
    EXPECT_TRUE(sql.contains("X.BANCA AS X_BANCA"));

    Exec("INSERT INTO ngest (codgest, den_gest) VALUES (52201, 'Depozit nord') ON CONFLICT DO NOTHING");
    TQlvDBMasterTable *t = m->NContTable;
    t->Open();
    t->NetAppend();
    t->FieldByName("SIMBOL")->SetAsString("5126");
    t->FieldByName("DEN_CONT")->SetAsString("Cont gestiune");
    t->FieldByName("CODPARINTE")->SetAsLargeInt(0);
    ASSERT_TRUE(m->NCONTEXT->Active());
    // The extension row is posted into its working table before the master's NetPost, since that
    // save is what writes account and extension together.
    m->NCONTEXT->Append();
    m->NCONTEXT->FieldByName("BANCA")->SetAsString("BT");
    m->NCONTEXT->FieldByName("GEST")->SetAsLargeInt(52201);
    m->NCONTEXT->Post();
    t->NetPost();
    const String cont = Val("SELECT codcont FROM ncont WHERE denumire = 'Cont gestiune'");
    ASSERT_FALSE(cont.isEmpty());
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    // The browse text is wrapped as a subquery, so the filter on the account code does not have to
    // know its inner structure.
    q.SetSQLText("SELECT X_GEST, X_BANCA FROM (" + sql + ") b WHERE CODCONT = " + cont);
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.Fields(0)->AsString(), "Depozit nord") << "the unit's name, not its code";
    EXPECT_EQ(q.Fields(1)->AsString(), "BT");
}

// The configured field becomes a column of the account's extension row, the browse shows it as X_<field>, and a
// save writes the one row of the account; with the table gone the browse has no join and still closes.
TEST_F(AccountsGest, AccountExtensionRowFollowsTheConfiguredFields)
{
    Exec("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (5211, 'NContExt')");
    Exec("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption) VALUES (52111, 5211, 'Banca', 'Banca')");
    TDBNCont *m = Conturi();
    EXPECT_EQ(Val("SELECT count(*) FROM information_schema.columns WHERE table_name = 'ncontext' AND "
                  "column_name = 'banca'"),
              "1")
        << "the module brings the table up to date when it is made";
    ASSERT_TRUE(m->ExistaExtensie);
    EXPECT_EQ(m->Coloane_Conturi->Strings(0), "BANCA");
    m->ViewMareCustomizeSqlText(m->ViewMare);
    // The text is kept in a variable because the view's SQL is rewritten in place by each
    // customize call, and the version with the join is needed again below.
    const String cu = m->ViewMare->SQL()->Text();
    EXPECT_TRUE(cu.contains("X.BANCA AS X_BANCA")) << cu.toStdString();
    EXPECT_TRUE(cu.contains("LEFT OUTER JOIN <OWNER>.NCONTEXT X ON X.CODCONT = C.CODCONT"));

    TQlvDBMasterTable *t = m->NContTable;
    t->Open();
    t->NetAppend();
    t->FieldByName("SIMBOL")->SetAsString("5125");
    t->FieldByName("DEN_CONT")->SetAsString("Cont ext");
    t->FieldByName("CODPARINTE")->SetAsLargeInt(0);
    ASSERT_TRUE(m->NCONTEXT->Active());
    m->NCONTEXT->Append();
    m->NCONTEXT->FieldByName("BANCA")->SetAsString("BT");
    m->NCONTEXT->Post();
    t->NetPost();
    const String cod = Val("SELECT codcont FROM ncont WHERE denumire = 'Cont ext'");
    // The row count and the values are joined into one text, so a duplicate row would show as
    // "2:..." and could not hide behind a correct value.
    const String rand = "SELECT count(*) || ':' || string_agg(banca, ',') FROM ncontext WHERE codcont = " + cod;
    EXPECT_EQ(Val(rand), "1:BT") << "the new account's own code";
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    q.SetSQLText("SELECT X_BANCA FROM (" + cu + ") b WHERE CODCONT = " + cod);
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.Fields(0)->AsString(), "BT");

    // edited again: the stored row comes back and stays the only one; the deletion takes it along
    Exec("SELECT pkg_planconturi_sp_gotorecord(" + cod + ")");
    EXPECT_EQ(Val("SELECT banca FROM pg_temp.tmp_ncontext"), "BT");
    Exec("UPDATE pg_temp.tmp_ncontext SET banca = 'ING'");
    Exec("SELECT pkg_planconturi_sp_postrecords(0, 0)");
    EXPECT_EQ(Val(rand), "1:ING");
    Exec("SELECT pkg_planconturi_sp_gotorecord(" + cod + ")");
    Exec("DELETE FROM pg_temp.tmp_ncontext");
    Exec("SELECT pkg_planconturi_sp_postrecords(0, 0)");
    EXPECT_EQ(Val(rand), "1:ING") << "an account saved without its extension keeps it";
    Exec("SELECT pkg_planconturi_sp_deleterecord(" + cod + ")");
    EXPECT_EQ(Val("SELECT count(*) FROM ncontext WHERE codcont = " + cod), "0");

    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(), "DROP TABLE demo.ncontext");
    // The module remembers the extension's structure, so it has to read it again after the drop;
    // otherwise the rebuilt browse would still join a table that no longer exists.
    m->PreiaStructExtensie();
    m->ViewMareCustomizeSqlText(m->ViewMare);
    const String fara = m->ViewMare->SQL()->Text();
    EXPECT_FALSE(fara.contains("NCONTEXT"));
    EXPECT_FALSE(fara.contains("X_"));
    // The browse is a subquery closed by its alias, and that ending must survive when the
    // extension's columns and join are left out.
    EXPECT_TRUE(fara.trimmed().endsWith(") c_PG")) << fara.toStdString();
    q.Close();
    q.SetSQLText(fara);
    EXPECT_NO_THROW(q.Open());
}

TEST_F(AccountsGest, TreeShowsAnalyticsLevelAndUnusableAccounts)
{
    TMemTable r(nullptr);
    for (const char *f : {"Copil", "Nivel", "Activ", "CopiiActivi", "Echivalat", "AnLunaInactiv"})
        r.FieldDefs().Add(f, ftInteger);
    r.CreateDataSet();
    // A month is held as one number, year times 12 plus month: January 2024 is 24289, and M + 1 is
    // February. This makes "from that month on" a plain comparison.
    const int M = 2024 * 12 + 1;
    struct Caz
    {
        const char *nume;
        int copil, nivel, activ, copii, echiv, inactiv;
        // the grid's flag: set for an account with analytics (its "forbidden" glyph), as in every chart view
        bool analitice;
        int level, icon;
    } cazuri[] = {
        {"analytics start later", 2, 1, 1, M + 1, 0, 0, true, 0, glPermis},
        {"analytics already active", 2, 1, 1, M, 0, 0, true, 0, -1},
        {"inactive in the month", 0, 2, 0, 0, 0, 0, false, 1, glSurub},
        {"replaced by an equivalent", 0, 3, 1, 0, M, 0, false, 2, glSurub},
        {"inactive from a later month", 0, 1, 1, 0, 0, M + 1, false, 0, -1},
    };
    TDBNCont *m = Conturi();
    for (const Caz &c : cazuri)
    {
        r.EmptyDataSet();
        r.AppendRecord({Variant(c.copil), Variant(c.nivel), Variant(c.activ), Variant(c.copii), Variant(c.echiv),
                        Variant(c.inactiv)});
        // The flag goes in as the opposite of what is expected and the level as -1, so the checks
        // prove that the routine writes both. The level is the stored one less 1: 3 becomes 2.
        bool frunza = !c.analitice;
        int level = -1;
        m->ViewMareCheckNodeType(&r, nullptr, 0, 0, frunza, level);
        EXPECT_EQ(frunza, c.analitice) << c.nume;
        EXPECT_EQ(level, c.level) << c.nume;
        EXPECT_EQ(TDBNCont::IconCont(&r, M), c.icon) << c.nume;
    }
}

// ---- account lookups ----

TEST_F(AccountsGest, AccountLookups)
{
    // Account 707 gets a description that begins in May 2024, after the working month January, so
    // it exists in the chart but cannot be found through the month's cache.
    Exec("INSERT INTO ncont (codcont, simbol, denumire) VALUES (4111, '4111', 'Clienti'), (41102, '4111.AB', 'AB'), "
         "(707, '707', 'Venituri')");
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (4111, 4111, 2023, 1), "
         "(41102, 41102, 2023, 1), (707, 707, 2024, 5)");
    Exec("INSERT INTO nconts (codconts, simbol) VALUES (77, 'S.AB')");
    struct Caz
    {
        const char *nume;
        String text, asteptat;
    } simboluri[] = {
        {"known", GetSimbolCont(4111), "4111"},
        {"unknown", GetSimbolCont(123456), ""},
        {"described only after the working month", GetSimbolCont(707), ""},
    };
    for (const Caz &c : simboluri)
        EXPECT_EQ(c.text, c.asteptat) << c.nume;
    struct CazCod
    {
        const char *nume;
        // The second argument picks the chart. The main one compares the symbol exactly, so a
        // leading blank or lower case finds nothing; the secondary one ignores case but not
        // blanks. No match and an unknown chart both give 0.
        int64_t cod, asteptat;
    } coduri[] = {
        {"main chart, as stored", GetCodContBySimbol("4111", 0), 4111},
        {"main chart, a blank before", GetCodContBySimbol(" 4111", 0), 0},
        {"main chart, analytic in lower case", GetCodContBySimbol("4111.ab", 0), 0},
        {"secondary chart, any case", GetCodContBySimbol("s.ab", 1), 77},
        {"secondary chart, blanks count", GetCodContBySimbol("s.ab ", 1), 0},
        {"tertiary chart, none", GetCodContBySimbol("S.AB", 2), 0},
        {"no such chart", GetCodContBySimbol("4111", 3), 0},
    };
    for (const CazCod &c : coduri)
        EXPECT_EQ(c.cod, c.asteptat) << c.nume;
    // A symbol search needs another index on the shared cache and must restore this one, because
    // the searches by code rely on it.
    EXPECT_EQ(k->GetNContLuna()->IndexName().toUpper(), "CODCONT");
    EXPECT_EQ(GetSimbolCont(41102), "4111.AB") << "searches by code after a symbol search";

    // a failing symbol search still leaves the cache on the code
    TDataSet *t = k->GetNContLuna();
    // The index for symbols is redefined over a column that does not exist, so the search fails
    // after it has begun. The check below requires the code index to be restored on that path too.
    t->IndexDefs().Clear();
    t->IndexDefs().Add("CODCONT", "CODCONT");
    t->IndexDefs().Add("SIMBOL", "NUEXISTA");
    t->SetIndexName("CODCONT");
    EXPECT_ANY_THROW(GetCodContBySimbol("4111", 0));
    EXPECT_EQ(t->IndexName().toUpper(), "CODCONT");

    // Here 707 is found although its symbol was not: the existence test does not depend on the
    // working month.
    EXPECT_TRUE(EsteCodCont(707));
    EXPECT_FALSE(EsteCodCont(708));
    EXPECT_EQ(GetDenumireCont(4111), "Clienti");
}

TEST_F(AccountsGest, JustSavedAccountResolvesAfterTheCacheIsDropped)
{
    // This first search fills the cache for the month, which is why the account inserted next
    // stays unknown until ResetNContLuna is called.
    EXPECT_EQ(GetCodContBySimbol("5311", 0), 0);
    Exec("INSERT INTO ncont (codcont, simbol) VALUES (5311, '5311')");
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (5311, 5311, 2024, 1)");
    EXPECT_EQ(GetCodContBySimbol("5311", 0), 0) << "the month's cache is kept";
    k->ResetNContLuna();
    EXPECT_EQ(GetCodContBySimbol("5311", 0), 5311);
    EXPECT_EQ(GetSimbolCont(5311), "5311");
}

TEST_F(AccountsGest, NewAccountsChooser)
{
    // The code starts at 9 so that the 0 expected afterwards is proven to have been written by the
    // call.
    int64_t cod = 9;
    String simbol, den, name;
    int32_t tip = 0, an = 0, luna = 0;
    SelectNCont_NewEntry(nullptr, cod, simbol, den, name, tip, an, luna);
    EXPECT_EQ(cod, 0);
    EXPECT_EQ(simbol, "?");
    EXPECT_TRUE(shown.empty()) << "no chart module: nothing asked";

    // With the chart module present the call gets as far as looking for new accounts; finding
    // none, it reports that and returns the same empty answer as before.
    Conturi();
    cod = 9;
    SelectNCont_NewEntry(nullptr, cod, simbol, den, name, tip, an, luna);
    EXPECT_EQ(cod, 0);
    EXPECT_EQ(simbol, "?");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Nu exista conturi noi!``");
}

TEST(AccountColumns, PairsOfBalanceColumns)
{
    // A pair exists only for an account that can have a balance on both sides, and joins debit
    // with credit of the same kind: SoldID with SoldIC, SoldVID with SoldVIC. Input may be in any
    // case, while the answer has the fixed spelling. Turnover columns such as RulajPD have no
    // pair.
    struct Caz
    {
        bool bifunc;
        const char *col, *pereche;
    } cazuri[] = {{false, "SoldID", ""}, {true, "soldvic", "SoldVID"}, {true, "SoldID", "SoldIC"},
                  {true, "SOLDIC", "SoldID"}, {true, "SoldVID", "SoldVIC"}, {true, "RulajPD", ""}};
    for (const Caz &c : cazuri)
        EXPECT_EQ(AsocColumn(c.bifunc, c.col), c.pereche) << c.col;
    EXPECT_TRUE(ColIsDebit("rulajvpd"));
    EXPECT_TRUE(ColIsDebit("SoldID"));
    EXPECT_FALSE(ColIsDebit("SoldIC"));
    EXPECT_FALSE(ColIsDebit("RulajPC"));
}

// ---- management-unit lookups ----

TEST_F(AccountsGest, UnitLookupsWithAndWithoutDedicatedUnits)
{
    k->ResetGestiuniDedicate();
    // An empty list of dedicated units means no restriction, so even 999, a code without a unit,
    // is accepted.
    for (int64_t c : {0LL, 1LL, 3LL, 999LL})
        EXPECT_TRUE(Gest_Dedicata(c)) << "no dedicated units: " << c;
    Exec("INSERT INTO tmp_gestdedicate (codgest) VALUES (1)");
    // The list is cached, so after a direct insert it has to be dropped before the new restriction
    // is seen.
    k->ResetGestiuniDedicate();
    // Code 0, no unit chosen, passes even while a restriction is in force.
    EXPECT_TRUE(Gest_Dedicata(0));
    EXPECT_TRUE(Gest_Dedicata(1));
    EXPECT_FALSE(Gest_Dedicata(3));
    EXPECT_FALSE(Gest_Dedicata(999));

    Exec("UPDATE ngest SET simbol = 'DEPOZIT 1' WHERE codgest = 2");
    // The doubled apostrophe is SQL quoting and stores O'NEIL. The lookup receives a single one
    // and has to quote it itself.
    Exec("UPDATE ngest SET simbol = 'O''NEIL' WHERE codgest = 3");
    Exec("UPDATE ngest SET codcont = 7, codgesttr = 3, ziletermen = 2 WHERE codgest = 1");
    Exec("UPDATE ngest SET ziletermen = NULL WHERE codgest = 2");
    struct Caz
    {
        const char *nume;
        // A missing unit and a null column both give 0, so callers cannot tell the two apart from
        // the result.
        int64_t valoare, asteptat;
    } cazuri[] = {
        {"symbol, blanks and case", GetCodGestBySymbol(" depozit 1 "), 2},
        {"symbol, apostrophe", GetCodGestBySymbol("o'neil"), 3},
        {"symbol, empty", GetCodGestBySymbol(""), 0},
        {"symbol, none", GetCodGestBySymbol("X"), 0},
        {"accounting type", GetTipContabilImplicitGestiune(1), 7},
        {"accounting type, missing unit", GetTipContabilImplicitGestiune(77), 0},
        {"transfer unit", GetGestTransfer(1), 3},
        {"transfer unit, null", GetGestTransfer(2), 0},
        {"days", GetZileTermen(1), 2},
        {"days, null", GetZileTermen(2), 0},
        {"days, missing unit", GetZileTermen(77), 0},
        {"subunit", GetSubunitGest(2), 3},
        {"subunit, missing unit", GetSubunitGest(77), 0},
        {"master of subunit 2", GetGMaster(2), 1},
        {"master of a subunit without one", GetGMaster(99), 0},
    };
    for (const Caz &c : cazuri)
        EXPECT_EQ(c.valoare, c.asteptat) << c.nume;

    Exec("INSERT INTO nlocatii (codlocatie, denumire, codgest) VALUES (501, 'Raft A', 2)");
    EXPECT_TRUE(GestiuneCuLocatii(2));
    EXPECT_FALSE(GestiuneCuLocatii(1));

    TQlvDBSQLTable q(nullptr);
    // Unit 2 has no address row, and the call must still succeed with the unit's name: absent
    // address data leaves empty fields, not an empty result.
    ASSERT_TRUE(GetInfoGestiune(2, q));
    EXPECT_TRUE(q.FieldByName("ADRESA")->AsString().isEmpty());
    EXPECT_TRUE(q.FieldByName("DEN_LOCALIT")->IsNull());
    EXPECT_EQ(q.FieldByName("DEN_GEST")->AsString(), "Depozit central");
}

TEST_F(AccountsGest, UnitOfTheLoggedOnPersonInTheWorkingMonth)
{
    Exec("UPDATE npers SET logonname = '1', codgest = 3 WHERE codpers = 1");
    // The record in force is the latest one starting no later than the working month. January 2024
    // takes the one from 2023/12, April the one from 2024/3, and June 2023 comes before both.
    Exec("INSERT INTO npers1 (codnpers1, codpers, anstart, lunastart, codformatie, schimb) VALUES "
         "(901, 1, 2023, 12, 7, 2), (902, 1, 2024, 3, 8, 1)");
    // The outputs start at -1 so that the zeros expected in the later checks cannot be mistaken
    // for untouched variables.
    int64_t formatie = -1;
    int32_t schimb = -1;
    EXPECT_EQ(GetGestUser(1, formatie, schimb), 3);
    EXPECT_EQ(formatie, 7);
    EXPECT_EQ(schimb, 2);
    Luna(2024, 4);
    EXPECT_EQ(GetGestUser(1, formatie, schimb), 3);
    EXPECT_EQ(formatie, 8);
    Luna(2023, 6);
    // The person is linked to unit 3, yet without a monthly record the unit is 0 as well, not just
    // the formation and shift.
    EXPECT_EQ(GetGestUser(1, formatie, schimb), 0) << "no monthly record up to the month";
    EXPECT_EQ(formatie, 0);
    EXPECT_EQ(schimb, 0);
    EXPECT_EQ(GetGestUser(42, formatie, schimb), 0) << "no person";
}

// ---- the units' module ----

TEST_F(AccountsGest, UnitSaveRefusalsInTheirOrder)
{
    NouaGest("Depozit nou", 1, "DN");
    EXPECT_EQ(Val("SELECT codsubunit FROM ngest WHERE den_gest = 'Depozit nou'"), "2") << "subunit 1 is stored as 2";
    // The save also creates the unit's first description row; the text reads type 0 and one row.
    EXPECT_EQ(Val("SELECT tip || '/' || count(*) FROM ngest1 g1 JOIN ngest g ON g.codgest = g1.codgest "
                  "WHERE g.den_gest = 'Depozit nou' GROUP BY tip"),
              "0/1");
    NouaGest("Depozit nou", 3, "DN");
    EXPECT_TRUE(shown.empty()) << "another subunit may repeat the name and the symbol";
    NouaGest("Fara simbol 1", 2);
    NouaGest("Fara simbol 2", 2);
    EXPECT_TRUE(shown.empty()) << "an empty symbol is never compared";

    TQlvDBMasterTable *t = DBGest->GestTable;
    struct Caz
    {
        // Each case breaks a single rule, so the message shows which check answered: a blank name,
        // then a repeated name with another symbol, then a repeated symbol with another name.
        String den, simbol, mesaj;
    } cazuri[] = {
        {"  ", "X", "Introdu denumire gestiune"},
        {"Depozit nou", "ALT", "Exista deja in baza de date o gestiune cu acelasi nume la aceeasi subunitate"},
        {"Alt nume", "DN", "Exista deja in baza de date o gestiune cu acelasi simbol la aceeasi subunitate"},
    };
    for (const Caz &c : cazuri)
    {
        shown.clear();
        t->NetAppend();
        t->FieldByName("DEN_GEST")->SetAsString(c.den);
        t->FieldByName("SIMBOL")->SetAsString(c.simbol);
        // The subunit is given as 0, and the duplicates are still found among units stored under a
        // real subunit.
        t->FieldByName("CODSUBUNIT")->SetAsInteger(0);
        EXPECT_ANY_THROW(t->NetPost()) << c.mesaj.toStdString();
        ASSERT_EQ(shown.size(), 1u) << c.mesaj.toStdString();
        EXPECT_EQ(shown[0], c.mesaj);
        // A refused save leaves the record in its insert state with what was typed, so it can be
        // corrected. It must be cancelled here before the next case can append.
        EXPECT_EQ(t->NetState(), dsNetInsert);
        t->NetCancel();
    }

    // a unit whose only description starts after the working month
    shown.clear();
    titles.clear();
    const String cod = Val("SELECT codgest FROM ngest WHERE den_gest = 'Fara simbol 1'");
    Exec("UPDATE ngest1 SET anstart = 2024, lunastart = 6 WHERE codgest = " + cod);
    // The list is reloaded and moved to the unit, and NetRefresh then loads that record into the
    // working table; without these steps the edit would not be sure to concern the unit changed
    // above.
    units->Reload();
    ASSERT_TRUE(units->Go(cod.toLongLong()));
    t->NetRefresh();
    t->NetEdit();
    t->FieldByName("OBS")->SetAsString("x");
    EXPECT_ANY_THROW(t->NetPost());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Nu exista nici o descriere valabila pe luna de lucru");
    EXPECT_EQ(titles[0], "Eroare");
    t->NetCancel();
}

TEST_F(AccountsGest, UnitInAnInventoryIsNotDeletedAndThatIsSaidFirst)
{
    Exec("INSERT INTO inventar (codinventar, gestiune) VALUES (1, 3)");
    // Unit 3 is used both in an inventory and in an order, so two refusals apply at once. Only the
    // inventory message may appear; the order's shows after the inventory row is removed.
    Exec("INSERT INTO comanda (codcomanda, tipdoc, codgest) VALUES (77001, 18, 3)");
    TQlvDBMasterTable *t = Gest()->GestTable;
    t->Open();
    ASSERT_TRUE(units->Go(3));
    t->NetRefresh();
    EXPECT_ANY_THROW(t->NetDelete());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Gestiunea este implicata in invenatare ##Stergere imposibila");
    EXPECT_EQ(titles[0], "Informatie");
    // The refusal must stop the deletion itself and not merely show a message.
    EXPECT_EQ(Val("SELECT count(*) FROM ngest WHERE codgest = 3"), "1");

    Exec("DELETE FROM inventar");
    shown.clear();
    EXPECT_ANY_THROW(t->NetDelete());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Gestiunea este implicata in comenzi##Stergere imposibila !``");
}

TEST_F(AccountsGest, LookupKindsFollowTheFilters)
{
    // units: 1, 3, 4 in subunit 2; 2 in subunit 3; 5 a production section of class 5 in subunit 3
    Exec("INSERT INTO ngest (codgest, den_gest, codsubunit, tip, codclasa) VALUES (0, '...', 2, 0, 0), "
         "(5, 'Sectie', 3, 2, 5)");
    Exec("UPDATE ngest SET codclasa = 5 WHERE codgest = 2");
    Exec("UPDATE ngest SET inactiv = 1 WHERE codgest = 4");
    // Sheet 40 names units 5 and 4, but 4 is inactive, so kind D lists 5 alone. Unit 1 belongs to
    // sheet 41 and must stay out.
    Exec("INSERT INTO traseu (codtraseu, codfisasup, executant) VALUES (1, 40, 5), (2, 40, 4), (3, 41, 1)");
    TDBGest *m = Gest();
    m->CodFisaSup = 40;
    // Sets the module's filter fields, has the view's SQL rebuilt from them and returns the codes
    // it lists. Both fields are set on each call, so nothing is carried over from the previous
    // case; CodFisaSup stays as set above.
    auto cu = [&](TQlvDBDataViewInfo *v, int clasa, bool doarSub)
    {
        m->CodClasaGest = clasa;
        m->DoarGestSubunit = doarSub;
        m->Make_Sql_View(v);
        return Coduri(v);
    };
    using S = std::set<int64_t>;
    struct Caz
    {
        const char *nume;
        S coduri, asteptat;
    } cazuri[] = {
        {"A, no class", cu(m->ViewMic, 0, false), S{0, 1, 2, 3, 5}},
        {"A, class 5", cu(m->ViewMic, 5, false), S{0, 2, 5}},
        {"C, no class", cu(m->ViewMicAllGest, 0, false), S{0, 1, 2, 3, 5}},
        {"C, class 5", cu(m->ViewMicAllGest, 5, false), S{0, 2, 5}},
        {"B, not holding", cu(m->ViewMicHolding, 0, false), S{0, 1, 2, 3, 5}},
        {"D, executants of sheet 40", cu(m->ViewMicConsumatori, 0, false), S{5}},
        {"E, production", cu(m->ViewMicProductie, 0, false), S{0, 5}},
        {"E, production of class 4", cu(m->ViewMicProductie, 4, false), S{0}},
        {"F, no unit of the user", cu(m->ViewMicProductieUser, 0, false), S{0, 5}},
    };
    for (const Caz &c : cazuri)
        EXPECT_EQ(c.coduri, c.asteptat) << c.nume;

    // kind F narrows to the user's own unit when hand-over notes are made per unit
    Exec("UPDATE npers SET logonname = '1', codgest = 3 WHERE codpers = 1");
    Exec("INSERT INTO npers1 (codnpers1, codpers, anstart, lunastart) VALUES (901, 1, 2023, 1)");
    EXPECT_EQ(cu(m->ViewMicProductieUser, 0, false), (S{0, 5})) << "the switch off";
    // The constant is changed in the client's cached object and not in the database, so the next
    // rebuild of the view sees it at once.
    TConstObj *note = k->GetConstObj("GenNotePredareGest", true);
    note->Cod = 1;
    note->Valoare = "1";
    note->Virgina = false;
    // Unit 3 is neither a production section nor in class 5, yet it is listed: the user's own unit
    // replaces both tests, and section 5 disappears.
    EXPECT_EQ(cu(m->ViewMicProductieUser, 5, false), (S{0, 3}));
    EXPECT_EQ(m->aUserGest, 3);

    // a unit with two address rows in one locality drops out of kind A
    Exec("INSERT INTO nagenda (codagenda, tip, codgest, codlocalit) VALUES (801, 6, 3, 1), (802, 6, 3, 1)");
    EXPECT_EQ(cu(m->ViewMic, 0, false), (S{0, 1, 2, 5}));

    // dedicated units restrict kind A, not kind C without the subunit flag
    Exec("INSERT INTO tmp_gestdedicate (codgest) VALUES (1)");
    EXPECT_EQ(cu(m->ViewMic, 0, false), (S{0, 1}));
    EXPECT_EQ(cu(m->ViewMicAllGest, 0, false), (S{0, 1, 2, 3, 5}));

    // the session's subunit 3 with the subunit flag: its own active units, whatever the dedicated ones
    conn->VS.g_Subunitate = 3;
    // Here the blank choice is missing too, because its row belongs to subunit 2. The dedicated
    // unit 1 is still on record and has no effect.
    EXPECT_EQ(cu(m->ViewMicAllGest, 0, true), (S{2, 5}));

    // holding mode: kind C gives way to kind A, kind B keeps the subunit test alone
    Exec("DELETE FROM tmp_gestdedicate");
    // Holding mode tests the subunit of the document, which is held in the server session, so it
    // is set there. The dedicated units were removed first, as they would have narrowed kind A to
    // unit 1.
    Exec("SELECT pkg_globals_setsubunitate_doc(3)");
    k->K_Holding->Cod = 1;
    k->K_Holding->Valoare = "1";
    k->K_Holding->Virgina = false;
    // Units 2 and 5 belong to subunit 3, and the blank choice is back although its row is in
    // subunit 2.
    EXPECT_EQ(cu(m->ViewMicHolding, 0, false), (S{0, 2, 5}));
    EXPECT_EQ(cu(m->ViewMicAllGest, 0, false), (S{0, 2, 5}));
}

// A management unit's configured field is saved as its one extension row, kept by a save without it and removed
// with the unit.
TEST_F(AccountsGest, UnitExtensionRowIsSavedWithTheUnit)
{
    // As with accounts, the configuration must be stored before Gest makes the module, or the
    // extension table would lack the column used below.
    Exec("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (5061, 'NGestExt')");
    Exec("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp) VALUES (50611, 5061, 'Responsabil')");
    TDBGest *m = Gest();
    TQlvDBMasterTable *t = m->GestTable;
    t->Open();
    t->NetAppend();
    t->FieldByName("DEN_GEST")->SetAsString("DEPOZIT EXT");
    t->FieldByName("CODSUBUNIT")->SetAsLargeInt(2);
    ASSERT_TRUE(m->NGESTEXT->Active());
    m->NGESTEXT->Append();
    m->NGESTEXT->FieldByName("RESPONSABIL")->SetAsString("Ion");
    m->NGESTEXT->Post();
    t->NetPost();
    // The streamed text is evaluated only when the assertion fails, that is when there is a first
    // message to read.
    ASSERT_TRUE(shown.empty()) << shown.front().toStdString();
    const String cod = Val("SELECT codgest FROM ngest WHERE den_gest = 'DEPOZIT EXT'");
    const String rand = "SELECT count(*) || ':' || string_agg(responsabil, ',') FROM ngestext WHERE codgest = " + cod;
    EXPECT_EQ(Val(rand), "1:Ion");

    Exec("SELECT pkg_nomgest_sp_gotorecord(" + cod + ")");
    EXPECT_EQ(Val("SELECT responsabil FROM pg_temp.tmp_ngestext"), "Ion");
    // A second working row is added beside the loaded one, so the save would have to store both
    // "Ion" and "Ana" for one unit.
    Exec("INSERT INTO pg_temp.tmp_ngestext (codngestext, codgest, responsabil) VALUES (0, " + cod + ", 'Ana')");
    EXPECT_ANY_THROW(Exec("SELECT pkg_nomgest_sp_postrecords(0, 0)")) << "one extension row per unit";
    // The working table is loaded afresh after the refused save, so the update below starts from
    // the single stored row and not from the two left behind.
    Exec("SELECT pkg_nomgest_sp_gotorecord(" + cod + ")");
    Exec("UPDATE pg_temp.tmp_ngestext SET responsabil = 'Ana'");
    Exec("SELECT pkg_nomgest_sp_postrecords(0, 0)");
    EXPECT_EQ(Val(rand), "1:Ana");
    Exec("SELECT pkg_nomgest_sp_insertrecord()");
    EXPECT_EQ(Val("SELECT count(*) FROM pg_temp.tmp_ngestext"), "0") << "a new unit starts without the last one's row";
    // Deleting the unit has to take its extension row along, or the row would remain under a code
    // that no longer exists.
    Exec("SELECT pkg_nomgest_sp_deleterecord(" + cod + ")");
    EXPECT_EQ(Val("SELECT count(*) FROM ngestext WHERE codgest = " + cod), "0");
}
