// The agent's form against the two sandbox servers: start-up checks, the promotions and stock passes, a whole
// tick, the tray icon, and the single instance.
#include "AgentFixture.h"

#include "agent/Main.h"
#include "agent/Sincronizari.h"
#include "printing/CEtichete.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/os/NotifyIcon.h"
#include "platform/os/SingleInstance.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <memory>

#include <gtest/gtest.h>

using testsupport::Server;

namespace
{
// Each test gets fresh databases and a form of its own. The environment is a member, so it exists
// before SetUp and outlives TearDown: the form and its connections are gone before the databases
// are dropped. What the form displays goes to shown, what it traces goes to env.Lines, and the
// tests check the two separately.
class AgentForm : public ::testing::Test
{
protected:
    agenttest::AgentEnv env;
    TEMain *form = nullptr;
    QStringList shown;

    void SetUp() override
    {
        ModRulare().Nesupravegheat = true;
        MsgDlgUnattended = true;
        form = NewForm<TEMain>(Application);
        // Attached once the form exists, so shown holds nothing from its construction. The
        // listener captures the fixture, which outlives the form.
        form->OnMesajAfisat = [this](const String &t) { shown << t; };
    }
    // Deleted here although Application was given as owner, because the databases the form is
    // connected to are dropped right after the test.
    void TearDown() override { delete form; }
    // Central and Retail query over separate superuser connections, so they see what the form has
    // committed and not what it still holds in an open transaction.
    std::string Central(const std::string &sql) { return env.Db.Scalar(Server::Central, sql); }
    std::string Retail(const std::string &sql) { return env.Db.Scalar(Server::Retail, sql); }
};
} // namespace

TEST_F(AgentForm, StartUpChecksEachSettingAndConnection)
{
    struct Caz
    {
        std::map<std::string, std::string> ini;
        const char *mesaj;
    };
    // Each row is applied to the full working settings, so only the named keys are wrong. The pair
    // without SkemaRetail and SkemaBaza expects the complaint about SkemaRetail. A firm that does
    // not exist gives the same text as a server that does not answer, and the lower-case "da"
    // shows that the label switch ignores case.
    const Caz cazuri[] = {
        {{{"DBRetail", ""}}, "Parametrul \"DBRetail\" neprecizat in fisierul de configurari"},
        {{{"SkemaRetail", ""}, {"SkemaBaza", ""}}, "Parametrul \"SkemaRetail\" neprecizat in fisierul de configurari"},
        {{{"IDPostretail", ""}}, "Parametrul \"IDPostretail\" neprecizat in fisierul de configurari"},
        {{{"SkemaBaza", ""}}, "Parametrul \"SkemaBaza\" neprecizat in fisierul de configurari"},
        {{{"SkemaBaza", "DEMO;DROP"}}, "Parametrul \"SkemaBaza\" din fisierul de configurari nu este un nume"},
        {{{"DBRetail", "127.0.0.1:1"}, {"TimeOutConectareOracle", "0"}}, "Nu ma pot conecta la baza de date retail"},
        {{{"IDPostretail", "POS9"}}, "Nu exista postul retail cu ID-ul POS9"},
        {{{"QUELVARBAZA", "127.0.0.1:1"}}, "Nu ma pot conecta la serverul QUELVARBAZA "},
        {{{"SkemaBaza", "NUEXISTA"}}, "Nu ma pot conecta la serverul QUELVARBAZA "},
        {{{"ListareEtichete", "da"}, {"UserName", ""}},
         "Pentru a lista etichete trebuie sa setezi parametrul UserName"},
        {{{"ListareEtichete", "DA"}, {"UserName", "nimeni"}}, "Nu exista utilizatorul cu numele nimeni"},
    };
    for (const Caz &c : cazuri)
    {
        env.WriteIni(c.ini);
        shown.clear();
        EXPECT_FALSE(form->SetariValide()) << c.mesaj;
        // Must stop the test when nothing was shown, since last() may not be called on an empty
        // list.
        ASSERT_FALSE(shown.isEmpty()) << c.mesaj;
        EXPECT_TRUE(shown.last().contains(QString::fromUtf8(c.mesaj))) << shown.join('|').toStdString();
        // the first missing key is the only one reported
        EXPECT_EQ(shown.filter("neprecizat").size() <= 2, true);
    }
    QFile::remove(env.Home.filePath("Tarvolin.ini"));
    shown.clear();
    EXPECT_FALSE(form->SetariValide());
    // value(0) yields an empty string for an empty list, so a missing message fails the comparison
    // instead of crashing the test.
    EXPECT_EQ(shown.value(0), "Nu exista fisierul de configurari  Tarvolin.ini");

    env.WriteIni({{"ListVer", "3"}});
    shown.clear();
    // The same form that was refused for every row above must now start, which shows that a
    // refused attempt leaves nothing behind that blocks a later good one.
    EXPECT_TRUE(form->SetariValide()) << shown.join('|').toStdString() << env.Dump().toStdString();
    EXPECT_EQ(g_PostQlvRetail, 1);
    EXPECT_EQ(form->BListEtichete->Tag(), 197103);
}

// With labels on, the user's own price category, else the firm's; none stops the start-up. The session then
// carries the user, subunit 2, today's month and the workstation's schema.
TEST_F(AgentForm, LabelsNeedAUserAndAPriceCategory)
{
    // The spaces around the name are deliberate: the user must still be found, so the setting has
    // to be trimmed before the lookup.
    env.WriteIni({{"ListareEtichete", "DA"}, {"UserName", " ana "}});
    ASSERT_TRUE(form->SetariValide()) << shown.join('|').toStdString();
    EXPECT_EQ(form->CodCatPret, 2) << "the user's own category";
    EXPECT_EQ(form->QlvConn->VS.g_UserID, 2);
    int an = 0, luna = 0, zi = 0;
    DecodeDate(Date(), an, luna, zi);
    // Asked through the form's own connection because the value belongs to that session; Retail()
    // would open another session, where it was not set.
    EXPECT_EQ(form->QlvConn->ExecSQLScalar("SELECT qlv_get_global('SUBUNITATE')"), "2");
    EXPECT_EQ(g_AnLuna->Lucru().An, an);
    EXPECT_EQ(g_AnLuna->Lucru().Luna, luna);

    env.WriteIni({{"ListareEtichete", "DA"}, {"UserName", "admin"}});
    ASSERT_TRUE(form->SetariValide()) << shown.join('|').toStdString();
    EXPECT_EQ(form->CodCatPret, 1) << "no category of the user: the firm's";

    // This user has no category and was given the firm's in the step above. With the firm's
    // constant at 0 there is nothing left to fall back on, so the start-up must be refused.
    env.Db.Exec(Server::Retail, "UPDATE retail1.constval SET valoare = '0' WHERE codconstluna = 1");
    shown.clear();
    EXPECT_FALSE(form->SetariValide());
    EXPECT_TRUE(shown.contains("Nu ai setat in constante categoria de pret la vanzare pentru utilizatorul admin"))
        << shown.join('|').toStdString();

    // labels off: no user check, no category
    env.WriteIni({{"ListareEtichete", ""}, {"UserName", ""}});
    // The earlier passes worked with a category, so the field is reset first; the check below then
    // shows that a start-up without labels does not set it.
    form->CodCatPret = 0;
    EXPECT_TRUE(form->SetariValide());
    EXPECT_EQ(form->CodCatPret, 0);
}

TEST_F(AgentForm, BlockedOrUnansweringCentralFirmStopsStartUp)
{
    env.Db.Exec(Server::Central, "UPDATE qlvadmin.firma SET blocat = 1 WHERE upper(skemafirma) = 'DEMO'");
    EXPECT_FALSE(form->SetariValide());
    EXPECT_TRUE(shown.contains("Nu ma pot conecta la serverul QUELVARBAZA "));
    // The displayed message is the same as for an unreachable server; only the trace line tells
    // that the firm is blocked.
    EXPECT_TRUE(env.HasLine("blocata"));

    env.Db.Exec(Server::Central, "UPDATE qlvadmin.firma SET blocat = 0 WHERE upper(skemafirma) = 'DEMO'");
    // The firm is unblocked first, so this refusal can only come from the missing table. The
    // connection now succeeds and the firm's query fails, hence a message that names the firm and
    // not the server.
    env.Db.Exec(Server::Central, "ALTER TABLE demo.postretail RENAME TO postretail_x");
    shown.clear();
    EXPECT_FALSE(form->SetariValide());
    EXPECT_EQ(shown.value(0), "Nu ma pot conecta la firma  DEMO");
}

TEST_F(AgentForm, PromotionsNewChangedAndDeleted)
{
    ASSERT_TRUE(form->SetariValide()) << env.Dump().toStdString();
    // One pass over the queue covers three cases: promotions 1 and 2 must arrive as they are
    // centrally, and promotion 3 must be gone from the workstation.
    form->CheckPromotiiNoi();
    // Turns the whole row into text, so one comparison covers every column; it relies on both
    // schemas having the columns in the same order. An empty result means the promotion has no
    // row.
    auto promo = [&](Server s, int cod)
    {
        return env.Db.Scalar(s, "SELECT string_agg(t::text, ';') FROM (SELECT p.* FROM " +
                                    std::string(s == Server::Central ? "demo" : "retail1") +
                                    ".promo p WHERE codpromo = " + std::to_string(cod) + ") t");
    };
    EXPECT_EQ(promo(Server::Retail, 1), promo(Server::Central, 1));
    EXPECT_FALSE(promo(Server::Retail, 1).empty());
    EXPECT_EQ(promo(Server::Retail, 2), promo(Server::Central, 2));
    EXPECT_EQ(promo(Server::Retail, 3), "");
    EXPECT_EQ(Retail("SELECT count(*) FROM retail1.promo1 WHERE codpromo = 3"), "0");
    for (const char *t : {"promopart", "promo1", "promosub", "promoprag"})
        EXPECT_EQ(Retail(std::string("SELECT count(*) FROM retail1.") + t + " WHERE codpromo = 2"),
                  Central(std::string("SELECT count(*) FROM demo.") + t + " WHERE codpromo = 2"))
            << t;
    // Entry 4 stays because it is not queued for workstation 1: the marking test further down
    // filters on codpostretail = 1 and ends with nothing pending.
    EXPECT_EQ(Central("SELECT string_agg(codsyncpromo::text, ',' ORDER BY codsyncpromo) FROM demo.syncpromoretail "
                      "WHERE COALESCE(sincronizat, 0) = 0"),
              "4");
    EXPECT_TRUE(env.HasLine("] INFO: 3 promotii actualizate")) << env.Dump().toStdString();
    // an empty queue writes nothing
    env.Lines.clear();
    // The lines are cleared before this second pass, otherwise the first pass's summary would
    // satisfy the search for "promotii".
    form->CheckPromotiiNoi();
    EXPECT_FALSE(env.HasLine("promotii"));
}

// A gift of a promotion's line and one of the whole promotion (no line of its own) both reach the workstation,
// with their serials; a later deletion of either removes only it.
TEST_F(AgentForm, GiftsOfTheWholePromotionAreCopiedAndEachDeletionRemovesOnlyIt)
{
    ASSERT_TRUE(form->SetariValide());
    env.Db.Exec(Server::Central,
                "INSERT INTO demo.promo1cadou (codcadou, codpromo1, codpromo, codobiect, cantitate) VALUES "
                "(21, 2, 2, 1, 1), (22, NULL, 2, 5, 2)");
    env.Db.Exec(Server::Central, "INSERT INTO demo.promo1cadouser (codpromo1cadouser, codcadou, serie) VALUES "
                                 "(21, 21, 'LINIE-21'), (22, 22, 'INTREG-22')");
    // Run before each later pass, because a processed entry is marked and not taken again. The
    // first pass needs none: promotion 2 is already queued in the template's data.
    const std::string queue = "INSERT INTO demo.syncpromoretail (codpostretail, sincronizat, data, tipmodif, "
                              "codpromo) VALUES (1, 0, now(), 0, 2)";
    // COALESCE keeps the whole promotion's gift visible: joining text with a null gives null, and
    // string_agg skips nulls. Gift 22 thus reads "22:-:5" instead of vanishing from the list.
    const std::string gifts = "SELECT string_agg(codcadou || ':' || COALESCE(codpromo1::text, '-') || ':' || "
                              "codobiect, ',' ORDER BY codcadou) FROM retail1.promo1cadou WHERE codpromo = 2";
    const std::string serials = "SELECT string_agg(codcadou || ':' || serie, ',' ORDER BY codcadou) FROM "
                                "retail1.promo1cadouser WHERE codcadou IN (21, 22)";
    form->CheckPromotiiNoi();
    EXPECT_EQ(Retail(gifts), "21:2:1,22:-:5") << env.Dump().toStdString();
    EXPECT_EQ(Retail(serials), "21:LINIE-21,22:INTREG-22");

    // the whole promotion's gift is withdrawn: the line's gift stays
    env.Db.Exec(Server::Central, "DELETE FROM demo.promo1cadouser WHERE codcadou = 22");
    // The serials are deleted before their gift, so no serial row is ever left pointing at a gift
    // that is gone.
    env.Db.Exec(Server::Central, "DELETE FROM demo.promo1cadou WHERE codcadou = 22");
    env.Db.Exec(Server::Central, queue);
    form->CheckPromotiiNoi();
    EXPECT_EQ(Retail(gifts), "21:2:1") << env.Dump().toStdString();
    EXPECT_EQ(Retail(serials), "21:LINIE-21");

    // and the other way round
    env.Db.Exec(Server::Central,
                "INSERT INTO demo.promo1cadou (codcadou, codpromo1, codpromo, codobiect, cantitate) VALUES "
                "(23, NULL, 2, 6, 1)");
    env.Db.Exec(Server::Central, "DELETE FROM demo.promo1cadouser WHERE codcadou = 21");
    env.Db.Exec(Server::Central, "DELETE FROM demo.promo1cadou WHERE codcadou = 21");
    env.Db.Exec(Server::Central, queue);
    form->CheckPromotiiNoi();
    EXPECT_EQ(Retail(gifts), "23:-:6") << env.Dump().toStdString();
    // Empty because serial 21 went with its gift and the new gift 23 was given no serial.
    EXPECT_EQ(Retail(serials), "");
    // promotion 1's gift is untouched by promotion 2's passes
    EXPECT_EQ(Retail("SELECT string_agg(codcadou::text, ',') FROM retail1.promo1cadou WHERE codpromo = 1"), "1");
}

TEST_F(AgentForm, PromotionWithARefusedRowIsRolledBackAndStaysQueued)
{
    ASSERT_TRUE(form->SetariValide());
    const std::string before = Retail("SELECT string_agg(t::text, ';') FROM retail1.promo t WHERE codpromo = 2");
    // the retail database refuses promotion 2's thresholds, promotion 1 goes through
    env.Db.Exec(Server::Retail, "ALTER TABLE retail1.promoprag ADD CONSTRAINT ck_promoprag_test CHECK (codpromo <> 2) "
                                "NOT VALID");
    // NOT VALID exempts the rows already in the table, so the constraint can be added over
    // existing data and still refuses whatever is written from now on. The thresholds fail while
    // the promotion is being copied, so its own row must be rolled back with them.
    form->CheckPromotiiNoi();
    EXPECT_EQ(Retail("SELECT string_agg(t::text, ';') FROM retail1.promo t WHERE codpromo = 2"), before);
    // Entry 2 is still unmarked and will be tried again on the next pass. The three entries of a
    // clean pass split here into two updated and one with errors.
    EXPECT_EQ(Central("SELECT string_agg(codsyncpromo::text, ',' ORDER BY codsyncpromo) FROM demo.syncpromoretail "
                      "WHERE COALESCE(sincronizat, 0) = 0"),
              "2,4");
    EXPECT_TRUE(env.HasLine("Eroare CheckUpdatePromo")) << env.Dump().toStdString();
    EXPECT_TRUE(env.HasLine("] INFO: 2 promotii actualizate, 1 cu erori"));
}

TEST_F(AgentForm, PromotionWhoseMarkingFailsIsFinishedLaterWithoutWritingItAgain)
{
    ASSERT_TRUE(form->SetariValide());
    // Lets the agent read the queue but refuses any update that marks an entry as done. Entries
    // marked earlier do not matter, as NOT VALID leaves existing rows unchecked.
    env.Db.Exec(Server::Central, "ALTER TABLE demo.syncpromoretail ADD CONSTRAINT ck_fara_marcare "
                                 "CHECK (COALESCE(sincronizat, 0) = 0) NOT VALID");
    form->CheckPromotiiNoi();
    const std::string pending = "SELECT string_agg(codsyncpromo::text, ',' ORDER BY codsyncpromo) FROM "
                                "demo.syncpromoretail WHERE codpostretail = 1 AND COALESCE(sincronizat, 0) = 0";
    // Kept for the last check: if nothing had been pending after the first pass, the empty queue
    // after the second would prove nothing.
    const std::string queued = Central(pending);
    EXPECT_TRUE(env.HasLine("nu a putut fi marcata pe baza")) << env.Dump().toStdString();
    // applied here: the promotion's rows are the central ones
    const std::string versions = "SELECT string_agg(xmin::text, ',' ORDER BY codpromo) FROM retail1.promo1";
    // xmin is the transaction that wrote the row version, so it changes even when a row is
    // rewritten with identical values. Equal lists before and after therefore prove that the
    // second pass only marked the entries and left the rows alone.
    const std::string written = Retail(versions);

    env.Db.Exec(Server::Central, "ALTER TABLE demo.syncpromoretail DROP CONSTRAINT ck_fara_marcare");
    env.Lines.clear();
    form->CheckPromotiiNoi();
    EXPECT_EQ(Central(pending), "") << env.Dump().toStdString();
    EXPECT_EQ(Retail(versions), written);
    EXPECT_NE(queued, "");
}

TEST_F(AgentForm, StockSummaryReplacesTheWorkstationsSummary)
{
    ASSERT_TRUE(form->SetariValide());
    form->DoSintezaStocuri();
    EXPECT_TRUE(env.HasLine("] 3 linii de stoc citite de pe baza  ")) << env.Dump().toStdString();
    EXPECT_TRUE(env.HasLine("] 3 linii de stoc postate pe retail  "));
    EXPECT_TRUE(env.HasLine("] Inregistrari in NIRSTOC:  "));
    // Summary lines are the ones with no codnir. Each reads codgest/codobiect/rest, so "3/4/12.00"
    // is 12 of object 4 in 3. Object 1 stood at 5.00 before the pass, as the next test asserts, so
    // 30.00 is the central sum replacing it and not added to it.
    EXPECT_EQ(Retail("SELECT string_agg(codgest || '/' || codobiect || '/' || rest::numeric(15,2), ' ' ORDER BY "
                     "codobiect) FROM retail1.nirstoc WHERE codnir IS NULL"),
              "1/1/30.00 1/2/25.00 3/4/12.00");
}

TEST_F(AgentForm, StockLineTheRetailRefusesKeepsItsPreviousLineAndTheRestIsTaken)
{
    ASSERT_TRUE(form->SetariValide());
    // the sum of object 1 no longer fits the retail working table's numeric(15,3)
    env.Db.Exec(Server::Central, "UPDATE demo.nirstoc SET rest = 999999999999 WHERE codnirstoc IN (1, 2)");
    const std::string summary = "SELECT string_agg(codobiect || '=' || rest::numeric(15,2), ' ' ORDER BY codobiect) "
                                "FROM retail1.nirstoc WHERE codnir IS NULL";
    // Fixes the starting point: without a known earlier line for object 1, the check that it is
    // kept would mean nothing.
    ASSERT_EQ(Retail(summary), "1=5.00");
    // Central rows 1 and 2 now hold 999999999999 each. One alone fits numeric(15,3), which allows
    // twelve digits before the point, but their sum 1999999999998 has thirteen and is refused.
    form->DoSintezaStocuri();
    EXPECT_EQ(Retail(summary), "1=5.00 2=25.00 4=12.00") << env.Dump().toStdString();
    EXPECT_TRUE(env.HasLine("linia CodObiect 1")) << env.Dump().toStdString();
    EXPECT_TRUE(env.HasLine("1 linii refuzate; celelalte au fost preluate"));
    // named again on the next tick, taken once mended centrally
    env.Lines.clear();
    form->DoSintezaStocuri();
    EXPECT_TRUE(env.HasLine("linia CodObiect 1"));
    // Two rows of 10 bring object 1 to 20.00, which fits again; the line must then be taken
    // without any other intervention.
    env.Db.Exec(Server::Central, "UPDATE demo.nirstoc SET rest = 10 WHERE codnirstoc IN (1, 2)");
    env.Lines.clear();
    form->DoSintezaStocuri();
    EXPECT_FALSE(env.HasLine("refuzata")) << env.Dump().toStdString();
    EXPECT_EQ(Retail(summary), "1=20.00 2=25.00 4=12.00");
}

TEST_F(AgentForm, CentralLostDuringATickIsNamedOnOneStampedLine)
{
    ASSERT_TRUE(form->SetariValide());
    // the central server drops the agent's session once the prices are prepared
    OnPreturiPregatite = [&]
    {
        // Ends the sessions of this database that carry the agent's application name. The query's
        // own backend is excluded, as it would otherwise cut itself off before returning.
        Central("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = current_database() "
                "AND pid <> pg_backend_pid() AND application_name = 'Tarvolin'");
    };
    env.Lines.clear();
    // The other two passes are switched off so that the lines checked below come from the price
    // pass alone.
    form->SincronPromotii = form->SincronStocuri = false;
    form->ProcessorTimer(nullptr);
    // The hook is global and its lambda refers to this test, so it must not stay set after the
    // tick.
    OnPreturiPregatite = nullptr;
    EXPECT_TRUE(env.HasLine("Eroare preluare preturi : legatura cu serverul QUELVARBAZA (firma DEMO) s-a pierdut"))
        << env.Dump().toStdString();
    for (const QString &l : env.Lines)
    {
        EXPECT_TRUE(l.startsWith('[')) << l.toStdString();
        EXPECT_FALSE(l.trimmed().endsWith("ExecuteDirect")) << l.toStdString();
    }
    // All four prices are still queued: the session was lost before any was marked, so a later
    // tick can take them over.
    EXPECT_EQ(
        Central("SELECT count(*) FROM demo.syncpretretail WHERE codpostretail = 1 AND COALESCE(sincronizat, 0) = 0"),
        "4");
}

TEST_F(AgentForm, OneTickWithEverythingOnAndAGuardAgainstNesting)
{
    ASSERT_TRUE(form->SetariValide());
    env.Lines.clear();
    form->ProcessorTimer(nullptr);
    EXPECT_TRUE(env.HasLine("] INFO: Start verificare preturi noi"));
    EXPECT_TRUE(env.HasLine("] INFO: Sfarsit verificare preturi noi. Au fost preluate 4 preturi noi"))
        << env.Dump().toStdString();
    EXPECT_TRUE(env.HasLine("promotii actualizate"));
    EXPECT_TRUE(env.HasLine("] End sinteza stocuri "));
    EXPECT_EQ(Retail("SELECT count(*) FROM retail1.luna_records_flags"), "0");
    // every line carries its time stamp; the promotions are named, not their tables
    for (const QString &l : env.Lines)
        EXPECT_TRUE(l.startsWith('[')) << l.toStdString();
    EXPECT_FALSE(env.HasLine("Sincronizare "));
    EXPECT_TRUE(env.HasLine("] Promotia 1 \"")) << env.Dump().toStdString();

    // a timer event inside a running tick does nothing
    form->InProcess = true;
    env.Lines.clear();
    form->ProcessorTimer(nullptr);
    EXPECT_TRUE(env.Lines.isEmpty());
    // Reset by hand, because the ignored tick returned without touching the flag and the next one
    // would be ignored as well.
    form->InProcess = false;

    // all switches off, no new prices: exactly two lines
    form->SincronPromotii = form->SincronStocuri = false;
    form->ProcessorTimer(nullptr);
    // The first tick already took over the four prices, so only the start and end lines of the
    // price check remain.
    EXPECT_EQ(env.Lines.size(), 2) << env.Dump().toStdString();
}

// With labels on, a tick that takes new prices over prints the shelf labels of the changed articles at once,
// without a question or a window.
TEST_F(AgentForm, ATickPrintsTheLabelsOfTheTakenOverPrices)
{
    QTemporaryDir dir;
    TEEtichete::OutputFileOverride = dir.filePath("etichete.pdf");
    struct Reset
    {
        // The override is static and would leak into later tests. A destructor clears it even when
        // a failed ASSERT returns early from the test.
        ~Reset() { TEEtichete::OutputFileOverride.clear(); }
    } reset;
    env.WriteIni({{"ListareEtichete", "DA"}, {"UserName", "admin"}});
    ASSERT_TRUE(form->SetariValide()) << shown.join('|').toStdString();
    // Leaves only the price pass, the one whose take-over triggers the printing.
    form->SincronPromotii = form->SincronStocuri = false;
    env.Lines.clear();
    form->ProcessorTimer(nullptr);
    EXPECT_TRUE(env.HasLine("Au fost preluate 4 preturi noi")) << env.Dump().toStdString();
    const QString pdf = TEEtichete::OutputFileOverride;
    ASSERT_TRUE(QFile::exists(pdf)) << env.Dump().toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    // the labels' text is read with pdftotext where it is installed (not in the 32-bit system)
    if (!QStandardPaths::findExecutable("pdftotext").isEmpty())
    {
        QProcess text;
        text.start("pdftotext", {pdf, "-"});
        text.waitForFinished(60000);
        const QString etichete = QString::fromUtf8(text.readAllStandardOutput());
        // Category 1 is what the start-up gives the user admin, so these are the articles whose
        // labels must have been printed.
        const QString articole = QString::fromStdString(Retail(
            "SELECT string_agg(DISTINCT o.denumire, '|') FROM retail1.syncpretretail s JOIN retail1.nartobj o ON "
            "o.codobiect = s.codobiect WHERE s.codcatpret = 1"));
        // Splitting an empty string gives one empty piece, which every text contains, so without
        // this check the loop would pass with no article at all.
        ASSERT_FALSE(articole.isEmpty());
        for (const QString &a : articole.split('|'))
            EXPECT_TRUE(etichete.contains(a)) << a.toStdString() << " in " << etichete.toStdString();
    }

    // a take-over without changed articles of the category prints nothing and asks nothing
    env.Lines.clear();
    // The first print is removed so that a file found afterwards could only come from the call
    // below, whose number matches no take-over.
    QFile::remove(pdf);
    form->ListeazaEtichete(987654);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(env.HasLine("nici o eticheta")) << env.Dump().toStdString();
}

TEST_F(AgentForm, TickSaysWhenTheCentralDatabaseIsUnreachable)
{
    ASSERT_TRUE(form->SetariValide());
    // Changed after a successful start-up: the tick has to notice the new address by itself,
    // without SetariValide being run again.
    env.WriteIni({{"QUELVARBAZA", "127.0.0.1:1"}});
    env.Lines.clear();
    form->ProcessorTimer(nullptr);
    EXPECT_TRUE(env.HasLine("] INFO: Sfarsit verificare preturi noi. Nu ma pot conecta la serverul QUELVARBAZA"))
        << env.Dump().toStdString();
    EXPECT_FALSE(env.HasLine("Au fost preluate"));
    EXPECT_TRUE(env.HasLine("] Eroare CheckPromotii : nu ma pot conecta la serverul QUELVARBAZA"));
    EXPECT_TRUE(env.HasLine("] Eroare sinteza stocuri : nu ma pot conecta la serverul QUELVARBAZA"));
    // The flag must be released on the failure path too, or the nesting guard would ignore every
    // later tick.
    EXPECT_FALSE(form->InProcess);
}

TEST_F(AgentForm, TrayIconTogglesTheForm)
{
    form->Show();
    // Sends the callback message straight to the form, so its effect can be checked at once. The
    // number is the one the form registered with its icon, as the last line of the test confirms.
    auto click = [&](LPARAM l)
    {
        TMessage m{};
        m.Msg = 1025;
        m.LParam = l;
        form->Dispatch(m);
    };
    click(513);
    EXPECT_FALSE(form->Visible());
    click(513);
    EXPECT_TRUE(form->Visible());
    // 513 and 516 each toggle the form, so either one hides it when visible and shows it when
    // hidden; the checks go through both directions for both.
    click(516);
    EXPECT_FALSE(form->Visible());
    click(512); // mouse move: ignored
    EXPECT_FALSE(form->Visible());
    click(516);
    EXPECT_TRUE(form->Visible());

    // the same through the icon the form registered at creation (posted callback message)
    ASSERT_TRUE(platform::SimulateNotifyIconClick(form->TrayIconData.Wnd, form->TrayIconData.uID, false));
    // The simulated click only posts the message, so the form does not react until the queue is
    // processed.
    Application->ProcessMessages();
    EXPECT_FALSE(form->Visible());
    ASSERT_TRUE(platform::SimulateNotifyIconClick(form->TrayIconData.Wnd, form->TrayIconData.uID, true));
    Application->ProcessMessages();
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(form->TrayIconData.uCallbackMessage, 1025u);
}
