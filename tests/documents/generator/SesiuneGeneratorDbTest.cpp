// A generator's own session under the application account given the main session's identity; internal movements
// made by program code: new and reloaded notes, a refused post, the step before the server post; the journal
// rewrite of one document by its type.
#include "agent/Sincronizari.h"
#include "documents/GenMiscariInterne.h"
#include "documents/generator/DocGenerator.h"
#include "documents/generator/InfoGenIntrare.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NPartDB.h"
#include "documents/generator/LivrareNeoperata.h"
#include "documents/generator/SelGestIOArt.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <cstdlib>

namespace
{
using doctests::DocTests;

class SesiuneDb : public DocTests
{
protected:
    // A second session of the firm logged in with the application account, its session variables the main one's.
    TQlvSQLConnection *SesiuneAplicatie(const char *Parola = nullptr)
    {
        TQlvSQLConnection *b = NewConnection("DEMO", "qlvapp");
        b->CloneProperties(a);
        const char *p = std::getenv("QLV_APP_PASSWORD");
        b->Params().SetValues("User_Name", "qlvapp");
        b->Params().SetValues("Password", Parola ? Parola : (p && *p ? p : "qlvapp"));
        return b;
    }
    static String Global(TQlvSQLConnection *c, const char *Nume)
    {
        return Scalar(c, String("SELECT COALESCE(qlv_get_global('") + Nume + "'), '-')");
    }
};

TEST_F(SesiuneDb, TheSettersGiveTheApplicationSessionTheMainSessionsFirmUserAndMonth)
{
    a->VS.g_UserID = 7;
    a->VS.g_sUser = "ana";
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({2024, 3});
    TQlvSQLConnection *b = SesiuneAplicatie();
    b->Open();
    EXPECT_EQ(Scalar(b, "SELECT current_user"), "qlvapp");
    for (const char *n : {"FIRMANAME", "USERID", "USERNAME", "ANLUCRU", "LUNALUCRU"})
        b->ExecSQL(String("SELECT qlv_set_global('") + n + "', NULL)");
    EXPECT_TRUE(SetFirmaNameOnServer(b));
    EXPECT_TRUE(SetUserID(b, false));
    EXPECT_TRUE(SetUserName(b, false));
    EXPECT_TRUE(SetLunaLucru(b, false));
    EXPECT_EQ(Global(b, "FIRMANAME"), "DEMO");
    EXPECT_EQ(Global(b, "USERID"), "7");
    EXPECT_EQ(Global(b, "USERNAME"), "ana");
    EXPECT_EQ(Global(b, "ANLUCRU"), "2024");
    EXPECT_EQ(Global(b, "LUNALUCRU"), "3");
}

// The generators' own session: the application account, the main session's variables and identity, while the main
// session keeps its own working tables.
TEST_F(SesiuneDb, TheOwnSessionIsTheApplicationAccountWithTheMainSessionsIdentity)
{
    a->VS.g_UserID = 5;
    a->VS.g_sUser = "admin";
    const char *p = std::getenv("QLV_APP_PASSWORD");
    SetAppAccount({"qlvapp", p && *p ? p : "qlvapp"});
    std::unique_ptr<TQlvSQLConnection> b = docgen::SesiuneAplicatie();
    SetAppAccount({});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Scalar(b.get(), "SELECT current_user"), "qlvapp");
    EXPECT_NE(Scalar(b.get(), "SELECT pg_backend_pid()"), Scalar(a, "SELECT pg_backend_pid()"));
    EXPECT_EQ(b->VS.g_sUser, String("admin"));
    EXPECT_EQ(Global(b.get(), "USERID"), "5");
    EXPECT_EQ(Global(b.get(), "USERNAME"), "admin");
    EXPECT_EQ(Global(b.get(), "FIRMANAME"), "DEMO");
    EXPECT_EQ(Global(b.get(), "LUNALUCRU"), "1");
}

// A session the server does not let in: each setter answers false; only the unmuted ones say so.
TEST_F(SesiuneDb, ARefusingSessionAnswersFalseAndOnlyUnmutedSettersSaySo)
{
    TQlvSQLConnection *b = SesiuneAplicatie("parola gresita");
    EXPECT_FALSE(SetFirmaNameOnServer(b));
    EXPECT_FALSE(SetUserID(b, true));
    EXPECT_FALSE(SetUserName(b, true));
    EXPECT_FALSE(SetLunaLucru(b, true));
    struct Caz
    {
        bool (*Setter)(TQlvSQLConnection *, bool);
        const char *Mesaj;
    } cazuri[] = {{SetUserID, "Nu pot seta UserID pe noua firma !"},
                  {SetUserName, "Nu pot seta nume utilizator pe server !"},
                  {SetLunaLucru, "Nu pot seta luna de lucru pentru firma selectata"}};
    for (const Caz &c : cazuri)
    {
        Mesaj m;
        ExpectMessage(m);
        EXPECT_FALSE(c.Setter(b, false));
        EXPECT_EQ(m.text, String(c.Mesaj));
    }
}

// ---- internal movements ----

class MiscariDb : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        obiect = static_cast<int64_t>(a->ExecSQLScalar("SELECT min(codobiect) FROM nartobj").AsFloat());
    }
    // An unoperated transfer of one line.
    void Nota(TGenerareMiscariInterne &g, double Cant)
    {
        TGenerareMiscariInterne::TAntet h;
        h.Data = EncodeDate(2024, 1, 15);
        h.An = 2024;
        h.Luna = 1;
        h.Subunitate = 2;
        h.UserID = 1;
        g.ScrieAntete(h);
        g.TMP_TRANSF->Edit();
        g.TMP_TRANSF->FieldByName("Operat")->SetAsInteger(0);
        g.TMP_TRANSF->Post();
        TDataSet *l = g.TMP_TRANSF1;
        l->Append();
        l->Fields(0)->SetAsLargeInt(g.IdNou(l));
        l->Fields(1)->SetAsLargeInt(0);
        l->Fields(2)->SetAsLargeInt(1);
        l->Fields(3)->SetAsString("=");
        l->Fields(5)->SetAsLargeInt(obiect);
        l->Fields(6)->SetAsFloat(10);
        l->Fields(7)->SetAsFloat(Cant);
        l->Post();
    }
    double Num(const String &sql) { return a->ExecSQLScalar(sql).AsFloat(); }
    int64_t obiect = 0;
};

TEST_F(MiscariDb, ANewNoteIsPostedAndAReloadedOneIsRewrittenUnderItsId)
{
    int64_t id = 0;
    {
        TGenerareMiscariInterne g(12, 0, nullptr, nullptr);
        Nota(g, 3);
        ASSERT_TRUE(g.DoPostRecord()) << g.EroareOracle.toStdString();
        id = g.RecID;
    }
    ASSERT_GT(id, 0);
    EXPECT_EQ(Num("SELECT tipdoc FROM transf WHERE codtransf = " + IntToStr(id)), 12);
    {
        TGenerareMiscariInterne g(12, id, nullptr, nullptr);
        EXPECT_EQ(g.RecID, id);
        ASSERT_EQ(g.TMP_TRANSF1->RecordCount(), 1) << "the note is loaded";
        g.TMP_TRANSF1->Edit();
        g.TMP_TRANSF1->FieldByName("Cant")->SetAsFloat(5);
        g.TMP_TRANSF1->Post();
        ASSERT_TRUE(g.DoPostRecord()) << g.EroareOracle.toStdString();
        EXPECT_EQ(g.RecID, id);
    }
    EXPECT_EQ(Num("SELECT count(*) FROM transf1 WHERE codtransf = " + IntToStr(id)), 1);
    EXPECT_EQ(Num("SELECT sum(cant) FROM transf1 WHERE codtransf = " + IntToStr(id)), 5);
}

// The step before the server post sees the tables written; a post the server refuses keeps the id and its text.
TEST_F(MiscariDb, ARefusedPostAnswersFalseKeepingTheIdAndTheServersText)
{
    int64_t id = 0;
    {
        TGenerareMiscariInterne g(12, 0, nullptr, nullptr);
        Nota(g, 3);
        double scrise = -1, inregistrate = -1;
        g.BeforePostOracleDoc = [&](TObject *Sender)
        {
            EXPECT_EQ(Sender, &g);
            scrise = Num("SELECT count(*) FROM tmp_transf1");
            inregistrate = Num("SELECT count(*) FROM transf1 WHERE cant = 3 AND codtransf > 0 AND codtransf IN "
                               "(SELECT codtransf FROM transf WHERE datadoc = DATE '2024-01-15')");
        };
        ASSERT_TRUE(g.DoPostRecord()) << g.EroareOracle.toStdString();
        EXPECT_EQ(scrise, 1);
        EXPECT_EQ(inregistrate, 0);
        id = g.RecID;
    }
    TGenerareMiscariInterne g(12, id, nullptr, nullptr);
    while (!g.TMP_TRANSF1->IsEmpty())
        g.TMP_TRANSF1->Delete();
    EXPECT_FALSE(g.DoPostRecord());
    EXPECT_EQ(g.RecID, id);
    EXPECT_TRUE(g.EroareOracle.contains("nu are linii")) << g.EroareOracle.toStdString();
}

TEST_F(MiscariDb, TheJournalRewriteOfATransferRepostsItAndPassesOverTypesWithoutAGenerator)
{
    int64_t id = 0;
    {
        TGenerareMiscariInterne g(12, 0, nullptr, nullptr);
        Nota(g, 4);
        ASSERT_TRUE(g.DoPostRecord()) << g.EroareOracle.toStdString();
        id = g.RecID;
    }
    EXPECT_NO_THROW(RefaJurnalPeDoc(0, id, 12, 0));
    EXPECT_EQ(Num("SELECT sum(cant) FROM transf1 WHERE codtransf = " + IntToStr(id)), 4);
    for (int tip : {8, 0, 99})
    {
        EXPECT_NO_THROW(RefaJurnalPeDoc(0, 123456, tip, 0));
    }
}
// ---- receipts for unoperated deliveries ----
namespace neoperate
{
class IntrareNeoperataDb : public SesiuneDb
{
protected:
    void SetUp() override
    {
        SesiuneDb::SetUp();
        obiect = static_cast<int64_t>(a->ExecSQLScalar("SELECT min(codobiect) FROM nartobj").AsFloat());
        obiect2 = static_cast<int64_t>(
            a->ExecSQLScalar("SELECT min(codobiect) FROM nartobj WHERE codobiect > " + IntToStr(obiect)).AsFloat());
        partener = static_cast<int64_t>(a->ExecSQLScalar("SELECT min(codpart) FROM npart").AsFloat());
        Exec("INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (8801, 'G1', 2), (8802, 'G2', 2), "
             "(8803, 'G3', 2)");
        Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (8801, 'Marfa'), (8802, 'Materiale')");
        // the receipt's journal needs each type's stock account
        Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (8801, '371', 0), (8802, '301', 0), (8803, '401', 0)");
        Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (8801, 8801, 2020, 1), "
             "(8802, 8802, 2020, 1), (8803, 8803, 2020, 1)");
        Exec("INSERT INTO ioart1 (codioart1, codioart, cont, mg, anstart, lunastart) VALUES (8801, 8801, 8801, 0, "
             "2020, 1), (8802, 8802, 8802, 0, 2020, 1)");
        livrtot = std::make_unique<TQlvDBSQLTable>(nullptr);
        livr1 = std::make_unique<TQlvDBSQLTable>(nullptr);
        for (auto [t, n] : {std::pair{livrtot.get(), "TMP_LIVRTOT"}, std::pair{livr1.get(), "TMP_LIVR1"}})
        {
            t->SetConnection(a);
            t->SetSQLText(String("SELECT * FROM ") + n);
            t->UpdateOptions().UpdateTableName = n;
            t->SetCachedUpdates(true);
            t->Open();
        }
        const char *p = std::getenv("QLV_APP_PASSWORD");
        SetAppAccount({"qlvapp", p && *p ? p : "qlvapp"});
        sesiune = docgen::SesiuneAplicatie();
        SetAppAccount({});
    }
    void Rand(int64_t Cheie, int64_t Obiect, int64_t Gest, int64_t IoArt, double Cant, double Par, int Mg = 0,
              int Rezolvat = 0)
    {
        TDataSet *t = livrtot.get();
        t->Append();
        t->FieldByName("CODLIVRTOT")->SetAsLargeInt(Cheie);
        t->FieldByName("CODLIVR")->SetAsLargeInt(-1);
        t->FieldByName("CODIESINT1")->SetAsLargeInt(Cheie);
        t->FieldByName("CODOBIECT")->SetAsLargeInt(Obiect);
        t->FieldByName("GEST")->SetAsLargeInt(Gest);
        t->FieldByName("CODIOART")->SetAsLargeInt(IoArt);
        t->FieldByName("CANT")->SetAsFloat(Cant);
        t->FieldByName("PARITATE")->SetAsFloat(Par);
        t->FieldByName("MG")->SetAsInteger(Mg);
        t->FieldByName("STOCREZOLVAT")->SetAsInteger(Rezolvat);
        t->FieldByName("TIPSERIE")->SetAsInteger(0);
        t->Post();
    }
    TDateGenIntrare Date(int64_t &Nr)
    {
        TDateGenIntrare d;
        d.Partener = partener;
        d.NrDoc = 77;
        d.DataDoc = EncodeDate(2024, 1, 20);
        d.UrmatorulNrNIR = [&Nr] { return ++Nr; };
        return d;
    }
    int64_t obiect = 0, obiect2 = 0, partener = 0;
    std::unique_ptr<TQlvDBSQLTable> livrtot, livr1;
    std::unique_ptr<TQlvSQLConnection> sesiune;
};

TEST_F(IntrareNeoperataDb, OpenRowsOfOneGroupSumInStockUnitsAndClosedRowsAreLeftOut)
{
    Rand(-1, obiect, 8801, 8801, 2, 1);
    Rand(-2, obiect, 8801, 8801, 3, 2);
    Rand(-3, obiect, 8801, 8801, 9, 1, 5);    // kept by value only
    Rand(-4, obiect, 8801, 8801, 9, 1, 0, 1); // resolved
    Rand(-5, obiect, 8801, 8801, 0, 1);       // nothing to deliver
    Rand(-6, obiect, 8801, 8802, 1, 1);       // another accounting type: its own group
    TIntrareLaLivrareNeoperata g(livrtot.get(), livr1.get(), EncodeDate(2024, 1, 20), 2);
    ASSERT_TRUE(g.AmDatePentruGenerare());
    ASSERT_EQ(g.Lista.size(), 2u);
    EXPECT_EQ(g.Lista[0].Cant, 8);
    EXPECT_EQ(g.Lista[0].Cheie, IntToStr(obiect) + "|8801|8801|0||||");
    EXPECT_EQ(g.Lista[1].Cant, 1);
}

TEST_F(IntrareNeoperataDb, ARowWithoutUnitOrTypeOrNoOpenRowStopsWithItsMessage)
{
    struct Caz
    {
        int64_t Gest, IoArt;
        int Mg;
        const char *Mesaj;
    } cazuri[] = {
        {0, 8801, 0, "Trebuie sa precizezi gestiunea la articolele pentru care doresti sa generezi receptia"},
        {8801, 0, 0, "Trebuie sa precizezi tipul contabil la articolele pentru care doresti sa generezi receptia"},
        {8801, 8801, 5, "Nu gasesc articole care sa intruneasca conditii pentru a genera o receptie noua"},
    };
    for (const Caz &c : cazuri)
    {
        livrtot->CancelUpdates();
        if (c.Mg != 5)
            Rand(-1, obiect, 8801, 8801, 2, 1); // a valid row before does not save the run
        Rand(-2, obiect, c.Gest, c.IoArt, 1, 1, c.Mg);
        TIntrareLaLivrareNeoperata g(livrtot.get(), livr1.get(), EncodeDate(2024, 1, 20), 2);
        Mesaj m;
        ExpectMessage(m);
        EXPECT_FALSE(g.AmDatePentruGenerare());
        EXPECT_EQ(m.text, String(c.Mesaj));
    }
}

// Three units: three receipt notes numbered one after the other; two groups of one unit share theirs. The receipt
// reads back equal in a new session, and each open row is tied to the position of its own group (one article in
// one unit under two accounting types: two positions), in the caller's cached tables only.
TEST_F(IntrareNeoperataDb, TheReceiptInTheOwnSessionAndTheLinksBack)
{
    ASSERT_NE(sesiune, nullptr);
    Holder();
    // the journal is another engine's concern: this firm has no chart for it, and what it says is answered
    MsgDlgUnattended = true;
    Exec("INSERT INTO tmp_nir (codnir, gest) VALUES (-99, 1)"); // the caller's own document, open
    struct Rd
    {
        int64_t Cheie, Obiect, Gest, IoArt;
        double Cant, Par;
    } randuri[] = {
        {-1, obiect, 8801, 8801, 2, 1},
        {-2, obiect, 8801, 8802, 3, 2},
        {-3, obiect2, 8802, 8801, 4, 1},
        {-4, obiect2, 8803, 8801, 5, 1},
    };
    for (const Rd &r : randuri)
        Rand(r.Cheie, r.Obiect, r.Gest, r.IoArt, r.Cant, r.Par);
    TIntrareLaLivrareNeoperata g(livrtot.get(), livr1.get(), EncodeDate(2024, 1, 20), 2);
    ASSERT_TRUE(g.AmDatePentruGenerare());
    g.aConnection = sesiune.get();
    int64_t nr = 40;
    ASSERT_TRUE(g.GenereazaIntrare(Date(nr)));
    MsgDlgUnattended = false;
    const String id = IntToStr(g.CodIntrare);
    auto b = [&](const String &sql) { return Scalar(sesiune.get(), sql); };
    EXPECT_EQ(b("SELECT string_agg(indexlocal || ':' || codobiect || ':' || cant::numeric(10, 3), ',' ORDER BY "
                "indexlocal) FROM intrari1 WHERE codintr = " + id),
              "1:" + IntToStr(obiect) + ":2.000,2:" + IntToStr(obiect) + ":6.000,3:" + IntToStr(obiect2) + ":4.000,4:" +
                  IntToStr(obiect2) + ":5.000");
    // the generator's own working tables: one receipt note per unit, numbered on from the book, the two groups
    // of unit 8801 sharing theirs; the main session's tables are not touched
    EXPECT_EQ(b("SELECT string_agg(gest || ':' || nrnir, ',' ORDER BY nrnir) FROM tmp_nir"), "8801:41,8802:42,8803:43");
    EXPECT_EQ(b("SELECT count(DISTINCT codnir) || '/' || count(*) FROM tmp_nirstoc WHERE codnir IN (SELECT codnir "
                "FROM tmp_nir WHERE gest = 8801)"),
              "1/2");
    EXPECT_EQ(Val("SELECT string_agg(codnir::text, ',') FROM tmp_nir"), "-99");
    EXPECT_EQ(livrtot->ChangeCount() > 0, true) << "the caller's rows stay cached";

    // read back in a session that never saw it: the notes, positions and their lines as the post left them, each
    // position holding all it received
    const String note = "SELECT string_agg(codnir || ':' || gest || ':' || carnetnir || ':' || nrnir || ':' || tipnir, "
                        "',' ORDER BY codnir) FROM tmp_nir";
    const String poz = "SELECT string_agg(s.codnirstoc || ':' || s.codnir || ':' || l.indexlocal || ':' || "
                       "s.codobiect || ':' || s.codioart || ':' || s.cantnir::numeric(10, 3) || ':' || "
                       "s.rest::numeric(10, 3), ',' ORDER BY s.codnirstoc) FROM tmp_nirstoc s JOIN tmp_intrari1 l "
                       "ON l.codintr1 = s.codintr1";
    const String posted = b(note) + "|" + b(poz);
    TQlvSQLConnection *c = NewConnection("DEMO", "admin");
    c->Open();
    c->ExecSQL("SELECT pkg_intrari_sp_gotorecord(" + id + ")");
    EXPECT_EQ(Scalar(c, note) + "|" + Scalar(c, poz), posted);
    EXPECT_EQ(Scalar(c, "SELECT count(*) || '/' || sum(cantnir)::numeric(10, 3) || '/' || "
                              "sum(rest)::numeric(10, 3) FROM nirstoc WHERE codnir IN (SELECT codnir FROM nir "
                              "WHERE codintr = " + id + ")"),
              "4/17.000/17.000");

    // the links: each open row on the position of its own unit, article and accounting type, its quantity times
    // its parity what that position received; every row resolved
    ASSERT_EQ(livr1->RecordCount(), 4);
    for (const Rd &r : randuri)
    {
        ASSERT_TRUE(livr1->Locate("CODLIVRTOT", Variant(static_cast<long long>(r.Cheie)), {})) << r.Cheie;
        const String p = IntToStr(livr1->FieldByName("CODNIRSTOC")->AsLargeInt());
        const String din = " FROM nirstoc s JOIN nir n ON n.codnir = s.codnir WHERE n.codintr = " + id +
                           " AND s.codnirstoc = " + p;
        EXPECT_EQ(Scalar(c, "SELECT n.gest || ':' || s.codobiect || ':' || s.codioart" + din),
                  IntToStr(r.Gest) + ":" + IntToStr(r.Obiect) + ":" + IntToStr(r.IoArt))
            << r.Cheie;
        EXPECT_EQ(c->ExecSQLScalar("SELECT s.cantnir::float8" + din).AsFloat(), r.Cant * r.Par) << r.Cheie;
        EXPECT_EQ(livr1->FieldByName("CANT")->AsFloat() * livr1->FieldByName("PARITATE")->AsFloat(),
                  r.Cant * r.Par)
            << r.Cheie;
        ASSERT_TRUE(livrtot->Locate("CODLIVRTOT", Variant(static_cast<long long>(r.Cheie)), {}));
        EXPECT_EQ(livrtot->FieldByName("STOCREZOLVAT")->AsInteger(), 1) << r.Cheie;
    }
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_livr1"), "0") << "nothing of the links reached the server";
}

// A saved receipt note's positions follow its later saves: a changed received quantity moves what is left by the
// change, and a position another document delivered from refuses to be dropped, with the whole document.
TEST_F(IntrareNeoperataDb, ASavedReceiptKeepsItsPositionsThroughLaterSavesAndDeletes)
{
    ASSERT_NE(sesiune, nullptr);
    Holder();
    MsgDlgUnattended = true;
    Rand(-1, obiect, 8801, 8801, 2, 1);
    Rand(-2, obiect2, 8801, 8801, 3, 1);
    TIntrareLaLivrareNeoperata g(livrtot.get(), livr1.get(), EncodeDate(2024, 1, 20), 2);
    ASSERT_TRUE(g.AmDatePentruGenerare());
    g.aConnection = sesiune.get();
    int64_t nr = 50;
    ASSERT_TRUE(g.GenereazaIntrare(Date(nr)));
    MsgDlgUnattended = false;
    const String id = IntToStr(g.CodIntrare);
    const String p1 = Val("SELECT s.codnirstoc FROM nirstoc s JOIN nir n ON n.codnir = s.codnir WHERE n.codintr = " +
                          id + " AND s.codobiect = " + IntToStr(obiect));
    const String p2 = Val("SELECT s.codnirstoc FROM nirstoc s JOIN nir n ON n.codnir = s.codnir WHERE n.codintr = " +
                          id + " AND s.codobiect = " + IntToStr(obiect2));
    // another document took 0.5 of the first position
    Exec("INSERT INTO livr (codlivr, codtransf) VALUES (88901, 88901)");
    Exec("INSERT INTO livr1 (codlivr1, codlivr, cant, codnirstoc) VALUES (88901, 88901, 0.5, " + p1 + ")");
    Exec("UPDATE nirstoc SET rest = rest - 0.5 WHERE codnirstoc = " + p1);
    TQlvSQLConnection *c = NewConnection("DEMO", "admin");
    c->Open();
    auto post = [&] { c->ExecSQL("SELECT * FROM pkg_intrari_sp_postrecords(0, 0)"); };
    c->ExecSQL("SELECT pkg_intrari_sp_gotorecord(" + id + ")");
    c->ExecSQL("UPDATE tmp_nirstoc SET cantnir = 2.25 WHERE codnirstoc = " + p1);
    post();
    EXPECT_EQ(Val("SELECT cantnir::numeric(10, 3) || '/' || rest::numeric(10, 3) FROM nirstoc WHERE codnirstoc = " +
                  p1),
              "2.250/1.750");
    // the undelivered position may go; the delivered one may not
    c->ExecSQL("DELETE FROM tmp_nirstoc WHERE codnirstoc = " + p2);
    post();
    EXPECT_EQ(Val("SELECT count(*) FROM nirstoc WHERE codnirstoc IN (" + p1 + ", " + p2 + ")"), "1");
    c->ExecSQL("DELETE FROM tmp_nirstoc WHERE codnirstoc = " + p1);
    EXPECT_THROW(post(), Exception);
    EXPECT_THROW(c->ExecSQL("SELECT pkg_intrari_sp_deleterecord(" + id + ")"), Exception);
    EXPECT_EQ(Val("SELECT count(*) FROM nirstoc WHERE codnirstoc = " + p1), "1");
    Exec("DELETE FROM livr1 WHERE codlivr1 = 88901");
    c->ExecSQL("SELECT pkg_intrari_sp_deleterecord(" + id + ")");
    EXPECT_EQ(Val("SELECT count(*) FROM nir WHERE codintr = " + id) + "/" +
                  Val("SELECT count(*) FROM nirstoc WHERE codnirstoc = " + p1),
              "0/0");
}

// The supplier note's dialog: a supplier with one location fills "Sediul" by itself; OK with the number left 0
// says "Introdu numar document." and stays open.
TEST_F(IntrareNeoperataDb, TheSupplierNoteDialogFillsTheOnlyLocationAndAsksForTheNumber)
{
    Holder();
    Exec("INSERT INTO nlocalit (codlocalit, den_localit, codjudet) VALUES (9601, 'Abrud', 9701) ON CONFLICT DO NOTHING");
    Exec("INSERT INTO npart (codpart, den_part) VALUES (9501, 'Furnizor Unu'), (9502, 'Furnizor Doi')");
    Exec("INSERT INTO nagenda (codagenda, codpart, tip, obs, codlocalit, sediusocial, inactiv) VALUES "
         "(9511, 9501, 0, 'Sediu', 9601, 7, 0), (9521, 9502, 0, 'Sediu', 9601, 7, 0), "
         "(9522, 9502, 0, 'Depozit', 9601, 1, 0)");
    Mesaj carnet; // this firm has no receipt book: the book says so
    ExpectMessage(carnet);
    TEInfogenIntrare f(nullptr, EncodeDate(2024, 1, 20));
    EXPECT_EQ(f.Man->FieldByName("DataDoc")->AsDateTime(), EncodeDate(2024, 1, 20));
    f.DCPart->Conecteaza();
    TDataSet *p = f.DCPart->DataSet();
    ASSERT_NE(p, nullptr);
    if (!p->Active())
        p->Open();
    ASSERT_TRUE(p->Locate("CodPart", Variant(9501LL), {}));
    f.AfterPartenerSelectat(p);
    EXPECT_EQ(f.Man->FieldByName("CodLocatie")->AsLargeInt(), 9511) << "the only location";
    ASSERT_TRUE(p->Locate("CodPart", Variant(9502LL), {}));
    f.AfterPartenerSelectat(p);
    EXPECT_EQ(f.Man->FieldByName("CodLocatie")->AsLargeInt(), 0) << "two locations, the old one not among them";

    // the checks' messages are the program's dialogs
    InstallQlvMultiLangDlgHooks();
    Mesaj m;
    ExpectMessage(m);
    f.SetModalResult(mrOk);
    bool inchide = true;
    f.QlvTitleFormCloseQuery(&f, inchide);
    EXPECT_FALSE(inchide) << "the dialog stays open";
    EXPECT_TRUE(m.text.contains("Introdu numar document.")) << m.text.toStdString();
}

// ---- stock increases for unoperated deliveries ----
class MarireNeoperataDb : public IntrareNeoperataDb
{
protected:
    void SetUp() override
    {
        IntrareNeoperataDb::SetUp();
        Holder();
        Constant(88801, "MarirePrelAuto", "0");
        // two positions of the article in unit 8801 under type 8801: the older at 10 (markup 2), the newer, used
        // up, at 12 (markup 3); one of another unit that no group asks for
        Exec("INSERT INTO nir (codnir, gest, datanir, operat) VALUES (88801, 8801, '2024-01-02', 1), "
             "(88802, 8801, '2024-01-10', 1), (88803, 8802, '2024-01-10', 1)");
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, cantnir, rest, pret, adaos, dataachiz, "
             "umsec) VALUES (88801, 88801, " + IntToStr(obiect) + ", 8801, 5, 5, 10, 2, '2024-01-02', 1), "
             "(88802, 88802, " + IntToStr(obiect) + ", 8801, 4, 0, 12, 3, '2024-01-10', 1), "
             "(88803, 88803, " + IntToStr(obiect) + ", 8801, 9, 9, 50, 0, '2024-01-10', 1)");
        carnete.CarnetDoc = 0;
        carnete.NrDoc = 901;
    }
    double Num(const String &sql) { return a->ExecSQLScalar(sql).AsFloat(); }
    TCarneteMarire carnete;
};

// The note takes the oldest position, or the latest under "MarirePrelAuto" 1 (one used up to 0 included); its
// value is the SQL sum of its lines; the open rows are tied to the position in the caller's tables.
TEST_F(MarireNeoperataDb, TheOldestOrTheLatestPositionAndTheNoteValueEqualsItsLines)
{
    ASSERT_NE(sesiune, nullptr);
    struct Caz
    {
        const char *prelAuto;
        int64_t pozitie;
        double pret, adaos;
    } cazuri[] = {{"0", 88801, 10, 2}, {"1", 88802, 12, 3}};
    for (const Caz &c : cazuri)
    {
        SetConstant(88801, "MarirePrelAuto", c.prelAuto);
        livrtot->CancelUpdates();
        livr1->CancelUpdates();
        Rand(-1, obiect, 8801, 8801, 2, 1);
        Rand(-2, obiect, 8801, 8801, 1.5, 2);
        TMarireLaLivrareNeoperata g(livrtot.get(), livr1.get(), EncodeDate(2024, 1, 20), "FF", "17", &carnete);
        g.Mute = true;
        ASSERT_TRUE(g.AmDatePentruGenerare()) << c.prelAuto;
        g.aConnection = sesiune.get();
        // the journal is another engine's concern: this firm has no chart for it, and what it says is answered
        MsgDlgUnattended = true;
        ASSERT_TRUE(g.DoGenerareMarire()) << c.prelAuto;
        MsgDlgUnattended = false;
        EXPECT_FALSE(g.NiruriNoi);
        const String id = IntToStr(g.CodMarire);
        EXPECT_EQ(Val("SELECT tipdoc || ':' || prefixdoc || ':' || obs FROM iesiri WHERE codies = " + id),
                  "15:PV:FF 17")
            << c.prelAuto;
        EXPECT_EQ(Num("SELECT sum(cant) FROM iesiri1 WHERE codies = " + id), 5) << "2 + 1.5 x 2";
        EXPECT_EQ(Num("SELECT max(pu) FROM iesiri1 WHERE codies = " + id), c.pret) << c.prelAuto;
        EXPECT_EQ(Num("SELECT valdoc FROM iesiri WHERE codies = " + id),
                  Num("SELECT sum(pu * cant) FROM iesiri1 WHERE codies = " + id))
            << c.prelAuto;
        EXPECT_EQ(Val("SELECT string_agg(l1.codnirstoc || ':' || l1.cant::numeric(10, 3), ',') FROM livr1 l1 JOIN "
                      "livr l ON l.codlivr = l1.codlivr WHERE l.codies = " + id),
                  IntToStr(c.pozitie) + ":5.000")
            << c.prelAuto;
        ASSERT_EQ(livr1->RecordCount(), 2) << c.prelAuto;
        for (livr1->First(); !livr1->Eof(); livr1->Next())
        {
            EXPECT_EQ(livr1->FieldByName("CODNIRSTOC")->AsLargeInt(), c.pozitie);
            EXPECT_EQ(livr1->FieldByName("PRETACHIZ")->AsFloat(),
                      (c.pret - c.adaos) * livr1->FieldByName("PARITATE")->AsFloat());
        }
        for (livrtot->First(); !livrtot->Eof(); livrtot->Next())
        {
            EXPECT_EQ(livrtot->FieldByName("STOCREZOLVAT")->AsInteger(), 1);
        }
    }
}

// One article with a position, one without: the note carries a receipt (type 15, kept by the note, no input
// document) with a new position at price 0; every position the note touched holds what it held before plus what the
// note delivered into it (an SQL sum), the note's value is the SQL sum of its lines, the caller's open rows are tied
// to the stored position; a series article's new position gets the series "0" of that article.
TEST_F(MarireNeoperataDb, AnArticleWithoutPositionGetsANewPositionTheNoteKeepsAndFills)
{
    ASSERT_NE(sesiune, nullptr);
    for (int tipSerie : {0, 1})
    {
        livrtot->CancelUpdates();
        livr1->CancelUpdates();
        const double inainte = Num("SELECT rest FROM nirstoc WHERE codnirstoc = 88801");
        Rand(-1, obiect, 8801, 8801, 2, 1);
        // the second run in another unit: the first one's new position is there
        const int64_t gest = tipSerie == 0 ? 8801 : 8802;
        Rand(-2, obiect2, gest, 8801, 3, 1);
        Rand(-3, obiect2, gest, 8801, 1, 2);
        for (livrtot->First(); !livrtot->Eof(); livrtot->Next())
            if (livrtot->FieldByName("CODOBIECT")->AsLargeInt() == obiect2)
            {
                livrtot->Edit();
                livrtot->FieldByName("TIPSERIE")->SetAsInteger(tipSerie);
                livrtot->Post();
            }
        TMarireLaLivrareNeoperata g(livrtot.get(), livr1.get(), EncodeDate(2024, 1, 20), "FF", "17", &carnete);
        g.Mute = true;
        ASSERT_TRUE(g.AmDatePentruGenerare()) << tipSerie;
        g.aConnection = sesiune.get();
        MsgDlgUnattended = true;
        const bool ok = g.DoGenerareMarire();
        MsgDlgUnattended = false;
        ASSERT_TRUE(ok) << tipSerie;
        EXPECT_TRUE(g.NiruriNoi);
        const String id = IntToStr(g.CodMarire);
        EXPECT_EQ(Val("SELECT count(*) || ':' || max(tipnir) || ':' || max(gest) || ':' || count(codintr) FROM nir "
                      "WHERE codies = " + id),
                  "1:15:" + IntToStr(gest) + ":0")
            << tipSerie;
        const String poz = Val("SELECT max(ns.codnirstoc) FROM nirstoc ns JOIN nir n ON n.codnir = ns.codnir WHERE "
                               "n.codies = " + id);
        ASSERT_GT(StrToInt64(poz), 0) << tipSerie;
        EXPECT_EQ(Val("SELECT codobiect || ':' || codioart || ':' || pret || ':' || cantnir || ':' || "
                      "COALESCE(codintr1::text, '-') FROM nirstoc WHERE codnirstoc = " + poz),
                  IntToStr(obiect2) + ":8801:0:0:-")
            << tipSerie;
        const String livrat = "SELECT COALESCE(sum(l1.cant), 0) FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr "
                              "WHERE l.codies = " + id + " AND l1.codnirstoc = ";
        EXPECT_EQ(Num(livrat + poz), 5) << "3 + 1 x 2";
        EXPECT_EQ(Num("SELECT rest FROM nirstoc WHERE codnirstoc = " + poz), Num(livrat + poz)) << tipSerie;
        EXPECT_EQ(Num("SELECT rest FROM nirstoc WHERE codnirstoc = 88801"), inainte + Num(livrat + "88801"))
            << tipSerie;
        EXPECT_EQ(Num(livrat + "88801"), 2) << tipSerie;
        EXPECT_EQ(Num("SELECT valdoc FROM iesiri WHERE codies = " + id),
                  Num("SELECT sum(pu * cant) FROM iesiri1 WHERE codies = " + id))
            << tipSerie;
        EXPECT_EQ(Num("SELECT valdoc FROM iesiri WHERE codies = " + id), 20) << "2 x 10 + 5 x 0";
        const String ser = Val("SELECT COALESCE(max(x.codnirser)::text, '-') || ':' || COALESCE(max(sr.serie), '-') "
                               "FROM nirser x LEFT JOIN nserii sr ON sr.codserie = x.codserie AND sr.codobiect = " +
                               IntToStr(obiect2) + " WHERE x.codnirstoc = " + poz);
        if (tipSerie == 0)
        {
            EXPECT_EQ(ser, "-:-");
        }
        else
        {
            EXPECT_EQ(RightStr(ser, 2), ":0") << ser.toStdString();
        }
        int legate = 0;
        for (livr1->First(); !livr1->Eof(); livr1->Next())
            if (livr1->FieldByName("CODOBIECT")->AsLargeInt() == obiect2)
            {
                ++legate;
                EXPECT_EQ(livr1->FieldByName("CODNIRSTOC")->AsLargeInt(), StrToInt64(poz));
                if (tipSerie != 0)
                {
                    EXPECT_EQ(IntToStr(livr1->FieldByName("CODNIRSER")->AsLargeInt()) + ":0", ser);
                }
            }
        EXPECT_EQ(legate, 2) << tipSerie;
    }
}

TEST_F(MarireNeoperataDb, ARowWithoutUnitOrTypeOrNoOpenRowStopsWithItsMessageUnlessSilent)
{
    struct Caz
    {
        int64_t Gest, IoArt;
        int Mg;
        const char *Mesaj;
    } cazuri[] = {
        {0, 8801, 0, "Trebuie sa precizezi gestiunea la articolele la care faci marire de stoc"},
        {8801, 0, 0, "Trebuie sa precizezi tipul contabil la articolele la care faci marire de stoc"},
        {8801, 8801, 5, "Nu gasesc articole care sa intruneasca conditiile pentru marire de stoc"},
    };
    for (const Caz &c : cazuri)
    {
        livrtot->CancelUpdates();
        Rand(-2, obiect, c.Gest, c.IoArt, 1, 1, c.Mg);
        TMarireLaLivrareNeoperata g(livrtot.get(), livr1.get(), EncodeDate(2024, 1, 20), "FF", "17", &carnete);
        Mesaj m;
        ExpectMessage(m);
        EXPECT_FALSE(g.AmDatePentruGenerare());
        EXPECT_EQ(m.text, String(c.Mesaj));
        g.Mute = true;
        EXPECT_FALSE(g.AmDatePentruGenerare()) << "silent: no message";
    }
}

// ---- transfers for unoperated deliveries ----
class TransferNeoperatDb : public IntrareNeoperataDb
{
protected:
    void SetUp() override
    {
        IntrareNeoperataDb::SetUp();
        Holder();
        // the source: unit 8802, type 8801, three positions of 5 at 7; type 8803 keeps price differences
        Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (8803, 'Marfa la pret de vanzare')");
        Exec("INSERT INTO ioart1 (codioart1, codioart, cont, mg, anstart, lunastart, difpret) VALUES (8803, 8803, "
             "8801, 0, 2020, 1, 1)");
        Exec("INSERT INTO nir (codnir, gest, datanir, operat) VALUES (88901, 8802, '2024-01-02', 1)");
        for (int i = 1; i <= 3; ++i)
            Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, cantnir, rest, pret, adaos, dataachiz, "
                 "umsec) VALUES (" + IntToStr(88900 + i) + ", 88901, " + IntToStr(obiect) + ", 8801, 5, 5, 7, 0, "
                 "'2024-01-0" + IntToStr(i + 1) + "', 1)");
        linii = std::make_unique<TMemTable>(nullptr);
        linii->FieldDefs().Add("CODIES1", ftLargeint);
        linii->FieldDefs().Add("PU", ftFloat);
        linii->FieldDefs().Add("PARITATE", ftFloat);
        linii->CreateDataSet();
    }
    // an output line and its open delivery total
    void Livrare(int64_t Cheie, int64_t Gest, int64_t IoArt, double Cant, double Par, double Pu)
    {
        linii->Append();
        linii->FieldByName("CODIES1")->SetAsLargeInt(Cheie);
        linii->FieldByName("PU")->SetAsFloat(Pu * Par);
        linii->FieldByName("PARITATE")->SetAsFloat(Par);
        linii->Post();
        Rand(Cheie, obiect, Gest, IoArt, Cant, Par);
    }
    std::unique_ptr<TMemTable> linii;
};

TEST_F(TransferNeoperatDb, OneLinePerArticleDestinationAndPriceWithTheQuantitiesSummed)
{
    Livrare(-1, 8801, 8801, 2, 1, 10);
    Livrare(-2, 8801, 8801, 3, 1, 10);
    Livrare(-3, 8801, 8801, 1, 2, 12);
    TTransferLaLivrareNeoperata g(livrtot.get(), linii.get(), EncodeDate(2024, 1, 20));
    ASSERT_EQ(g.Man.size(), 2u);
    EXPECT_EQ(g.Man[0].PretIes1, 10);
    EXPECT_EQ(g.Man[0].Cant, 5);
    EXPECT_EQ(g.Man[1].PretIes1, 12);
    EXPECT_EQ(g.Man[1].Cant, 2) << "the quantity times its parity";
    ASSERT_EQ(g.ManCumulat.size(), 1u);
    EXPECT_EQ(g.ManCumulat[0].second, 7);
}

// Three source positions of 5 cover 12 and not 16; the check counts the quantity times its parity, as the lines do.
TEST_F(TransferNeoperatDb, TheSourceStockMustCoverEachArticleWhole)
{
    struct Caz
    {
        double cant, par;
        bool ajunge;
    } cazuri[] = {{12, 1, true}, {16, 1, false}, {8, 2, false}};
    for (const Caz &c : cazuri)
    {
        livrtot->CancelUpdates();
        Rand(-1, obiect, 8801, 8801, c.cant, c.par);
        TTransferLaLivrareNeoperata g(livrtot.get(), linii.get(), EncodeDate(2024, 1, 20));
        g.FGestSursa = 8802;
        g.FCodIoArtSursa = 8801;
        Mesaj m;
        if (!c.ajunge)
            ExpectMessage(m);
        EXPECT_EQ(g.ExistaStocPentruTransfer(), c.ajunge) << c.cant << " x " << c.par;
        if (!c.ajunge)
        {
            EXPECT_TRUE(m.text.contains("Nu exista stoc in gestiunea sursa pentru a face transferul")) << c.cant;
        }
    }
}

// 12 taken from the three positions oldest first (5, 5, 2) into two destinations; the destination type with price
// differences gets the output price and the difference as markup; quantities and values against the firm's rows.
TEST_F(TransferNeoperatDb, TheTransferTakesTheOldestPositionsAndReceivesThemAtTheDestinations)
{
    ASSERT_NE(sesiune, nullptr);
    Livrare(-1, 8801, 8801, 7, 1, 10);
    Livrare(-2, 8803, 8803, 5, 1, 9);
    TTransferLaLivrareNeoperata g(livrtot.get(), linii.get(), EncodeDate(2024, 1, 20));
    g.FGestSursa = 8802;
    g.FCodIoArtSursa = 8801;
    ASSERT_TRUE(g.ExistaStocPentruTransfer());
    g.aConnection = sesiune.get();
    // the journal is another engine's concern: this firm has no chart for it, and what it says is answered
    MsgDlgUnattended = true;
    ASSERT_TRUE(g.DoGenerareTransfer());
    MsgDlgUnattended = false;
    EXPECT_FALSE(g.Neoperat);
    const String id = IntToStr(g.CodTransfer);
    EXPECT_EQ(Val("SELECT tipdoc || ':' || operat FROM transf WHERE codtransf = " + id), "12:1");
    // 7 takes 5 + 2, then 5 takes the 3 left of the second and 2 of the third
    EXPECT_EQ(Val("SELECT string_agg(l1.codnirstoc || '=' || l1.cant::numeric(10, 3), ',' ORDER BY l1.codnirstoc, "
                  "l1.cant) FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr WHERE l.codtransf = " + id)
                  .toStdString(),
              "88901=5.000,88902=2.000,88902=3.000,88903=2.000");
    EXPECT_EQ(Val("SELECT string_agg(n.gest || ':' || s.codioart || ':' || s.cantnir::numeric(10, 3) || ':' || "
                  "s.pret::numeric(10, 2) || ':' || s.adaos::numeric(10, 2), ',' ORDER BY n.gest, s.cantnir) FROM "
                  "nirstoc s JOIN nir n ON n.codnir = s.codnir WHERE n.codtransf = " + id)
                  .toStdString(),
              "8801:8801:2.000:7.00:0.00,8801:8801:5.000:7.00:0.00,8803:8803:2.000:9.00:2.00,8803:8803:3.000:9.00:2.00");
    EXPECT_EQ(Val("SELECT sum(cant)::numeric(10, 3)::text FROM transf1 WHERE codtransf = " + id),
              Val("SELECT sum(cantnir)::numeric(10, 3)::text FROM nirstoc s JOIN nir n ON n.codnir = s.codnir WHERE "
                  "n.codtransf = " + id));
    EXPECT_EQ(Val("SELECT valdoc::numeric(10, 2)::text FROM transf WHERE codtransf = " + id),
              Val("SELECT round(sum(s.cantnir * s.pret), 2)::text FROM nirstoc s JOIN nir n ON n.codnir = s.codnir WHERE "
                  "n.codtransf = " + id));
    EXPECT_EQ(Val("SELECT string_agg(rest::numeric(10, 3)::text, ',' ORDER BY codnirstoc) FROM nirstoc WHERE "
                  "codnirstoc BETWEEN 88901 AND 88903")
                  .toStdString(),
              "0.000,0.000,3.000");
}

// A line the engine cannot cover whole: the transfer is posted not operated, without deliveries or positions.
TEST_F(TransferNeoperatDb, AShortTakeOverPostsAnUnoperatedTransferWithoutStockLinks)
{
    ASSERT_NE(sesiune, nullptr);
    Livrare(-1, 8801, 8801, 12, 1, 10);
    TTransferLaLivrareNeoperata g(livrtot.get(), linii.get(), EncodeDate(2024, 1, 20));
    g.FGestSursa = 8802;
    g.FCodIoArtSursa = 8801;
    ASSERT_TRUE(g.ExistaStocPentruTransfer());
    g.Man[0].Cant = 16; // more than the source holds
    g.aConnection = sesiune.get();
    MsgDlgUnattended = true;
    ASSERT_TRUE(g.DoGenerareTransfer());
    MsgDlgUnattended = false;
    EXPECT_TRUE(g.Neoperat);
    const String id = IntToStr(g.CodTransfer);
    EXPECT_EQ(Val("SELECT operat FROM transf WHERE codtransf = " + id), "0");
    EXPECT_EQ((Val("SELECT count(*) FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr WHERE l.codtransf = " + id) +
               "/" +
               Val("SELECT count(*) FROM nirstoc s JOIN nir n ON n.codnir = s.codnir WHERE n.codtransf = " + id))
                  .toStdString(),
              "0/0");
    EXPECT_EQ(Val("SELECT sum(rest)::numeric(10, 3)::text FROM nirstoc WHERE codnirstoc BETWEEN 88901 AND 88903")
                  .toStdString(),
              "15.000")
        << "the source keeps its stock";
}

// The source picker: the keys of the two lookups when confirmed (0 for one left empty), 0 and 0 when cancelled;
// a cancelled picker ends the transfer run with nothing posted.
TEST_F(TransferNeoperatDb, TheSourcePickerGivesItsKeysOnlyWhenConfirmed)
{
    struct Caz
    {
        int64_t gest, ioart;
        TModalResult rezultat;
        bool ok;
        int32_t gestAsteptat, ioartAsteptat;
    } cazuri[] = {
        {8802, 8801, mrOk, true, 8802, 8801},
        {8802, 0, mrOk, true, 8802, 0},
        {8802, 8801, mrCancel, false, 0, 0},
    };
    for (const Caz &c : cazuri)
    {
        String titlu;
        h.ExpectModal([&](TCustomForm &form) {
            auto &f = dynamic_cast<TFrmSelGestIOArt &>(form);
            titlu = f.Caption();
            f.bGest->SetKeyValue(c.gest);
            f.bIOArt->SetKeyValue(c.ioart);
            h.Click(c.rezultat == mrOk ? static_cast<TControl *>(f.BOk) : f.BRenunt);
        });
        int32_t gest = -1, ioart = -1;
        EXPECT_EQ(GetGestIOArt(gest, ioart), c.ok) << c.gest << "/" << c.ioart;
        EXPECT_EQ(gest, c.gestAsteptat);
        EXPECT_EQ(ioart, c.ioartAsteptat);
        EXPECT_EQ(titlu, String("Selectie gestiune/tip contabil"));
        EXPECT_EQ(FrmSelGestIOArt, nullptr);
    }
    Livrare(-1, 8801, 8801, 12, 1, 10);
    TTransferLaLivrareNeoperata g(livrtot.get(), linii.get(), EncodeDate(2024, 1, 20));
    h.ExpectModalResult("TFrmSelGestIOArt", mrCancel);
    const String inainte = Val("SELECT count(*) FROM transf");
    EXPECT_FALSE(g.Execute());
    EXPECT_EQ(Val("SELECT count(*) FROM transf"), inainte);
}
} // namespace neoperate
} // namespace
