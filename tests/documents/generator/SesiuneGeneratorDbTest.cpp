// A generator's own session under the application account given the main session's identity; internal movements
// made by program code: new and reloaded notes, a refused post, the step before the server post; the journal
// rewrite of one document by its type.
#include "agent/Sincronizari.h"
#include "documents/GenMiscariInterne.h"
#include "documents/generator/DocGenerator.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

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
        g.TMP_TRANSF->Fields(4)->SetAsInteger(0);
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
        g.TMP_TRANSF1->Fields(7)->SetAsFloat(5);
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
} // namespace
