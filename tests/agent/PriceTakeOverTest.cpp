// One tick's price take-over against the two sandbox servers.
#include "AgentFixture.h"

#include "agent/Sincronizari.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/ConstGlobals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using testsupport::Server;

namespace
{
class PriceTakeOver : public ::testing::Test
{
protected:
    agenttest::AgentEnv env{false};
    bool conexiune = false;
    int32_t preturiNoi = -5, prelID = -5;

    void SetUp() override { env.ConnectMain(); }
    void Run(int32_t post = 1, const String &schema = "DEMO") { Tarvolin(post, conexiune, preturiNoi, prelID, schema); }
    std::string Central(const std::string &sql) { return env.Db.Scalar(Server::Central, sql); }
    std::string Retail(const std::string &sql) { return env.Db.Scalar(Server::Retail, sql); }
    std::string PendingPos1()
    {
        return Central("SELECT string_agg(codsyncpret::text, ',' ORDER BY codsyncpret) FROM demo.syncpretretail "
                       "WHERE codpostretail = 1 AND COALESCE(sincronizat, 0) = 0");
    }
    std::string RetailPrices()
    {
        return Retail("SELECT string_agg(codobiect || ':' || codcatpret || '=' || pret, ' ' ORDER BY codobiect, "
                      "codcatpret) FROM retail1.pretm");
    }
};
} // namespace

TEST_F(PriceTakeOver, TakesOverQueuedPricesAndMarksOnlyThisWorkstation)
{
    const std::string before = RetailPrices();
    Retail("UPDATE retail1.luna_records_flags SET pretm_flg = 1, nart_flg = 1 RETURNING 1");
    Run();
    EXPECT_TRUE(conexiune);
    EXPECT_EQ(preturiNoi, 4);
    EXPECT_GE(prelID, 0) << env.Dump().toStdString();
    EXPECT_EQ(PendingPos1(), "");
    EXPECT_EQ(
        Central("SELECT count(*) FROM demo.syncpretretail WHERE codpostretail = 2 AND COALESCE(sincronizat,0) = 0"),
        "2");
    EXPECT_NE(RetailPrices(), before);
    // the object that the workstation did not have gets its price
    EXPECT_EQ(Retail("SELECT count(*) FROM retail1.pretm WHERE codobiect = 6"), "1");
    EXPECT_NE(Retail("SELECT count(*) FROM retail1.syncpretretail WHERE idpreluare = " + std::to_string(prelID)), "0");
    // the cached monthly prices are flagged for a rebuild, the other caches are left alone
    EXPECT_EQ(Retail("SELECT max(pretm_flg) FROM retail1.luna_records_flags"), "0");
    EXPECT_EQ(Retail("SELECT max(nart_flg) FROM retail1.luna_records_flags"), "1");

    // a second tick finds nothing
    Run();
    EXPECT_EQ(preturiNoi, 0);
    EXPECT_EQ(prelID, -1);
}

TEST_F(PriceTakeOver, RowQueuedDuringTickIsNotMarked)
{
    std::string added;
    OnPreturiPregatite = [&]
    {
        added = Central("INSERT INTO demo.syncpretretail (codpostretail, codobiect, codcatpret, pretvechi, pretnou, "
                        "data, sincronizat) VALUES (1, 1, 1, 1, 77.5, now(), 0) RETURNING codsyncpret");
    };
    Run();
    ASSERT_GE(prelID, 0) << env.Dump().toStdString();
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(PendingPos1(), added);
    OnPreturiPregatite = nullptr;
    Run();
    EXPECT_EQ(preturiNoi, 1);
    EXPECT_GE(prelID, 0);
    EXPECT_EQ(PendingPos1(), "");
}

TEST_F(PriceTakeOver, RefusedPriceHoldsBackOnlyItsOwnObjectAndCategory)
{
    // the retail database refuses prices above 1000 (its working tables copy the check)
    env.Db.Exec(Server::Retail, "ALTER TABLE retail1.pretm ADD CONSTRAINT ck_pretm_test CHECK (pret < 1000) NOT VALID");
    // object 2 changes in two categories: category 1 (queue row 3) is accepted, category 2 refused
    env.Db.Exec(Server::Central, "INSERT INTO demo.pretm (codpretm, codobiect, codcatpret, pret, anstart, lunastart) "
                                 "VALUES (22, 2, 2, 5000, 2024, 3)");
    const std::string refused =
        Central("INSERT INTO demo.syncpretretail (codpostretail, codobiect, codcatpret, pretvechi, pretnou, "
                "sincronizat) VALUES (1, 2, 2, NULL, 5000, 0) RETURNING codsyncpret");
    const std::string object2 = "SELECT string_agg(codcatpret || '=' || pret, ' ' ORDER BY codcatpret) "
                                "FROM retail1.pretm WHERE codobiect = 2";
    Run();
    EXPECT_TRUE(conexiune);
    ASSERT_GE(prelID, 0) << env.Dump().toStdString();
    // the other category of the same object and the other objects are applied and marked
    EXPECT_EQ(Retail(object2), "1=7.2000");
    EXPECT_EQ(Retail("SELECT pret FROM retail1.pretm WHERE codobiect = 5"), "3.5000");
    EXPECT_EQ(Retail("SELECT count(*) FROM retail1.pretm WHERE codobiect = 6"), "1");
    EXPECT_EQ(PendingPos1(), refused);
    EXPECT_TRUE(env.HasLine("TMP_PRETM randul 22 refuzat de baza retail")) << env.Dump().toStdString();
    EXPECT_TRUE(env.HasLine("ck_pretm_test"));
    EXPECT_TRUE(env.HasLine("1 modificari raman in asteptare, ale preturilor obiect 2 categoria 2"));
    // the server's error with its detail is one stamped line
    for (const QString &l : env.Lines)
    {
        EXPECT_TRUE(l.startsWith('[')) << l.toStdString();
        EXPECT_FALSE(l.contains('\n') || l.contains('\r')) << l.toStdString();
    }

    // named again on the next tick, nothing applied
    env.Lines.clear();
    Run();
    EXPECT_EQ(prelID, -1);
    EXPECT_EQ(PendingPos1(), refused);
    EXPECT_TRUE(env.HasLine("TMP_PRETM randul 22 refuzat de baza retail")) << env.Dump().toStdString();

    // mended centrally: the next tick completes it, and applies only it
    env.Db.Exec(Server::Central, "UPDATE demo.pretm SET pret = 50 WHERE codpretm = 22");
    Run();
    ASSERT_GE(prelID, 0) << env.Dump().toStdString();
    EXPECT_EQ(PendingPos1(), "");
    EXPECT_EQ(Retail(object2), "1=7.2000 2=50.0000");
    EXPECT_EQ(Retail("SELECT string_agg(codobiect || ':' || codcatpret, ',') FROM retail1.syncpretretail "
                     "WHERE idpreluare = " +
                     std::to_string(prelID)),
              "2:2");
}

// The workstation refuses the price of one of N new articles (each with a price): the staged take-over stops at
// the prices, the refused pair is taken out and the rest applied again.
class RefusedAmongMany : public PriceTakeOver, public ::testing::WithParamInterface<int>
{
};

TEST_P(RefusedAmongMany, ARefusedRowAmongThemStreamedHoldsBackOnlyItsPair)
{
    const int n = GetParam();
    const int64_t first = std::stoll(Central("SELECT demo.qlv_demo_queue_prices(1, " + std::to_string(n) + ")"));
    const int64_t object = first + int64_t(n) * 6789 / 10000, price = object * 10 + 1;
    env.Db.Exec(Server::Retail, "ALTER TABLE retail1.pretm ADD CONSTRAINT ck_pretm_test CHECK (codpretm <> " +
                                    std::to_string(price) + ") NOT VALID");
    const std::string refused =
        Central("SELECT codsyncpret FROM demo.syncpretretail WHERE codobiect = " + std::to_string(object));
    Run();
    ASSERT_GE(prelID, 0) << env.Dump().toStdString();
    EXPECT_EQ(preturiNoi, n + 4);
    EXPECT_EQ(PendingPos1(), refused);
    const std::string newObjects = " WHERE codobiect >= " + std::to_string(first);
    // the refused pair alone waits: its object arrives, the other prices are applied and recorded
    EXPECT_EQ(Retail("SELECT count(*) FROM retail1.nartobj" + newObjects), std::to_string(n));
    EXPECT_EQ(Retail("SELECT count(*) FROM retail1.pretm" + newObjects), std::to_string(n - 1));
    EXPECT_EQ(Retail("SELECT count(*) FROM retail1.pretm WHERE codpretm = " + std::to_string(price)), "0");
    EXPECT_EQ(Retail("SELECT count(*) FROM retail1.syncpretretail WHERE idpreluare = " + std::to_string(prelID) +
                     " AND codobiect >= " + std::to_string(first)),
              std::to_string(n - 1));
    EXPECT_TRUE(env.HasLine("TMP_PRETM randul " + QString::number(price) + " refuzat de baza retail"))
        << env.Dump().toStdString();
    EXPECT_TRUE(env.HasLine("1 modificari raman in asteptare, ale preturilor obiect " + QString::number(object) +
                            " categoria 1"))
        << env.Dump().toStdString();
    // the take-over's staged tables are gone
    EXPECT_EQ(Retail("SELECT count(*) FROM pg_tables WHERE schemaname = 'retail1' AND tablename LIKE 'preluare%'"),
              "0");
    EXPECT_EQ(Retail("SELECT count(*) FROM retail1.syncpretetape"), "0");
}

INSTANTIATE_TEST_SUITE_P(Streamed, RefusedAmongMany, ::testing::Values(10000, 100000));

// The central server lost in the middle of the copy, while the workstation already applies what is staged: the
// applying session stops instead of waiting for the rest, nothing is applied or marked, and the next tick takes
// every price over once.
TEST_F(PriceTakeOver, CentralLostDuringTheCopyAppliesNothingAndTheNextTickAppliesEachPriceOnce)
{
    const int n = 50000;
    const std::string first = Central("SELECT demo.qlv_demo_queue_prices(1, " + std::to_string(n) + ")");
    const std::string newObjects = " WHERE codobiect >= " + first;
    const std::string recorded = Retail("SELECT count(*) FROM retail1.syncpretretail");
    std::thread cut;
    OnPreturiPregatite = [&]
    {
        cut = std::thread(
            [&]
            {
                // once the first table is staged, while the others are copied
                for (int i = 0; i < 5000 && Retail("SELECT count(*) FROM retail1.syncpretetape WHERE stare IS NOT "
                                                   "NULL") == "0";
                     ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                Central("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = "
                        "current_database() AND pid <> pg_backend_pid() AND application_name = 'Tarvolin'");
            });
    };
    std::string error;
    try
    {
        Run();
    }
    catch (const std::exception &e)
    {
        error = e.what();
    }
    cut.join();
    OnPreturiPregatite = nullptr;
    EXPECT_NE(error.find("s-a pierdut"), std::string::npos) << error << env.Dump().toStdString();
    EXPECT_EQ(prelID, -1);
    EXPECT_EQ(Retail("SELECT count(*) FROM retail1.nartobj" + newObjects), "0");
    EXPECT_EQ(Retail("SELECT count(*) FROM retail1.syncpretretail"), recorded);
    EXPECT_EQ(
        Central("SELECT count(*) FROM demo.syncpretretail WHERE codpostretail = 1 AND COALESCE(sincronizat, 0) = 0"),
        std::to_string(n + 4));

    Run();
    ASSERT_GE(prelID, 0) << env.Dump().toStdString();
    EXPECT_EQ(PendingPos1(), "");
    EXPECT_EQ(Retail("SELECT count(*) FROM retail1.pretm" + newObjects), std::to_string(n));
    EXPECT_EQ(Retail("SELECT count(*) FROM retail1.syncpretretail WHERE idpreluare = " + std::to_string(prelID) +
                     " AND codobiect >= " + first),
              std::to_string(n));
    // the cut tick's staged tables went with the next one's
    EXPECT_EQ(Retail("SELECT count(*) FROM pg_tables WHERE schemaname = 'retail1' AND tablename LIKE 'preluare%'"),
              "0");
    EXPECT_EQ(Retail("SELECT count(*) FROM retail1.syncpretetape"), "0");
}

TEST_F(PriceTakeOver, ColumnsFromTheCentralThatAreNotPlainNamesReachNoStatement)
{
    // the central side's answer names the columns the workstation's COPY writes
    env.Db.Exec(Server::Central,
                "CREATE OR REPLACE FUNCTION demo.pkg_postretail_selectie_preturi(quelvar_result INOUT text, ptabela "
                "INOUT varchar, pcoloane INOUT text) LANGUAGE plpgsql AS $$ BEGIN quelvar_result := 'SELECT 1'; "
                "pcoloane := 'codarticol) FROM STDIN; CREATE TABLE retail1.test_strecurat (x int); COPY tmp_nart "
                "(codarticol'; END $$");
    std::string error;
    try
    {
        Run();
    }
    catch (const std::exception &e)
    {
        error = e.what();
    }
    EXPECT_NE(error.find("coloana invalida pentru TMP_NART"), std::string::npos) << error;
    EXPECT_EQ(Retail("SELECT count(*) FROM pg_tables WHERE tablename = 'test_strecurat'"), "0");
    EXPECT_EQ(PendingPos1(), "2,3,4,5");
}

// A refused row of the other tables keyed by object and category holds back that pair's queue rows; a refused
// category holds back every pair of that category.
TEST_F(PriceTakeOver, RefusedPackagePriceOrCategoryHoldsBackItsPairs)
{
    struct Caz
    {
        const char *check;
        const char *pending;
        const char *named;
        bool applied;
    };
    const Caz cazuri[] = {
        {"ALTER TABLE retail1.pretmamb ADD CONSTRAINT ck_test CHECK (codobiect <> 5) NOT VALID", "4",
         "1 modificari raman in asteptare, ale preturilor obiect 5 categoria 1", true},
        {"ALTER TABLE retail1.ncatpret ADD CONSTRAINT ck_test CHECK (codcatpret <> 1) NOT VALID", "2,3,4,5",
         "4 modificari raman in asteptare, ale preturilor obiect 1 categoria 1, obiect 2 categoria 1", false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.check);
        env.Db.Exec(Server::Retail, c.check);
        env.Lines.clear();
        Run();
        EXPECT_EQ(PendingPos1(), c.pending) << env.Dump().toStdString();
        EXPECT_TRUE(env.HasLine(c.named)) << env.Dump().toStdString();
        // object 5's price waits with its pair in both cases
        EXPECT_EQ(Retail("SELECT pret FROM retail1.pretm WHERE codobiect = 5"), "3.2000");
        EXPECT_EQ(prelID >= 0, c.applied);
        if (c.applied)
        {
            EXPECT_EQ(Retail("SELECT pret FROM retail1.pretm WHERE codobiect = 2"), "7.2000");
        }
        // the next case starts from the seeded queue again
        env.Db.Exec(Server::Retail, std::string("ALTER TABLE ") +
                                        (c.applied ? "retail1.pretmamb" : "retail1.ncatpret") +
                                        " DROP CONSTRAINT ck_test");
        env.Db.Exec(Server::Central, "UPDATE demo.syncpretretail SET sincronizat = 0 WHERE codsyncpret IN (2, 3, 4, 5)");
    }
}

TEST_F(PriceTakeOver, RefusedObjectRowHoldsBackTheWholeObject)
{
    // a row keyed by the object alone: every price change of that object waits, in every category
    env.Db.Exec(Server::Retail, "ALTER TABLE retail1.nartobj ADD CONSTRAINT ck_nartobj_test CHECK (codobiect <> 1) "
                                "NOT VALID");
    const std::string before1 = Retail("SELECT string_agg(pret::text, ' ' ORDER BY codcatpret) FROM retail1.pretm "
                                       "WHERE codobiect = 1");
    env.Db.Exec(Server::Central, "UPDATE demo.pretm SET pret = 3.95 WHERE codpretm = 12");
    const std::string category2 =
        Central("INSERT INTO demo.syncpretretail (codpostretail, codobiect, codcatpret, pretvechi, pretnou, "
                "sincronizat) VALUES (1, 1, 2, 3.90, 3.95, 0) RETURNING codsyncpret");
    Run();
    ASSERT_GE(prelID, 0) << env.Dump().toStdString();
    EXPECT_EQ(Retail("SELECT string_agg(pret::text, ' ' ORDER BY codcatpret) FROM retail1.pretm WHERE codobiect = 1"),
              before1);
    EXPECT_EQ(PendingPos1(), "2," + category2);
    EXPECT_EQ(Retail("SELECT pret FROM retail1.pretm WHERE codobiect = 5"), "3.5000");
    EXPECT_TRUE(env.HasLine("2 modificari raman in asteptare, ale obiectelor 1")) << env.Dump().toStdString();
}

TEST_F(PriceTakeOver, MarkingCommitsOnlyAfterTheLocalCommit)
{
    // the marking runs while the workstation applies; other sessions see it only once the prices are committed
    std::string pendingAtLocalCommit;
    OnPreturiAplicate = [&] { pendingAtLocalCommit = PendingPos1(); };
    Run();
    OnPreturiAplicate = nullptr;
    ASSERT_GE(prelID, 0) << env.Dump().toStdString();
    EXPECT_EQ(pendingAtLocalCommit, "2,3,4,5");
    EXPECT_EQ(PendingPos1(), "");
    EXPECT_EQ(Retail("SELECT count(*) FROM retail1.syncpretpreluat"), "0");
}

TEST_F(PriceTakeOver, ALostMarkingOfQueueCodesWithGapsMarksExactlyThoseCodes)
{
    // code 3 is already taken over: the applied codes 2, 4, 5 are kept as two runs, and only they are marked
    env.Db.Exec(Server::Central, "UPDATE demo.syncpretretail SET sincronizat = 1 WHERE codsyncpret = 3");
    env.Db.Exec(Server::Central, "ALTER TABLE demo.syncpretretail ADD CONSTRAINT ck_fara_marcare "
                                 "CHECK (COALESCE(sincronizat, 0) = 0 OR codsyncpret = 3) NOT VALID");
    EXPECT_THROW(Run(), std::exception);
    EXPECT_EQ(PendingPos1(), "2,4,5");
    EXPECT_EQ(Retail("SELECT count(*) FROM retail1.syncpretpreluat"), "2");
    EXPECT_EQ(Retail("SELECT string_agg(c::text, ',' ORDER BY 1) FROM retail1.syncpretpreluat, "
                     "generate_series(codsyncpret, codsyncpretfinal) c"),
              "2,4,5");
    env.Db.Exec(Server::Central, "ALTER TABLE demo.syncpretretail DROP CONSTRAINT ck_fara_marcare");
    env.Db.Exec(Server::Central, "UPDATE demo.syncpretretail SET sincronizat = 7 WHERE codsyncpret = 3");
    env.Lines.clear();
    Run();
    EXPECT_EQ(PendingPos1(), "");
    EXPECT_EQ(Central("SELECT sincronizat FROM demo.syncpretretail WHERE codsyncpret = 3"), "7");
    EXPECT_EQ(Retail("SELECT count(*) FROM retail1.syncpretpreluat"), "0");
    EXPECT_TRUE(env.HasLine("3 modificari de pret aplicate la o preluare anterioara au fost marcate pe baza"))
        << env.Dump().toStdString();
}

TEST_F(PriceTakeOver, MarkingLostAfterTheLocalCommitIsNotAppliedTwice)
{
    // The central side refuses the marking: its statement while the workstation applies, or its commit once the
    // workstation has committed (a deferred check, switched on by a flag after the local commit).
    env.Db.Exec(Server::Central, "CREATE TABLE demo.test_fara_marcare (x int)");
    env.Db.Exec(
        Server::Central,
        "CREATE FUNCTION demo.test_fara_marcare() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$ BEGIN "
        "IF EXISTS (SELECT 1 FROM demo.test_fara_marcare) THEN RAISE EXCEPTION "
        "'marcarea refuzata'; END IF; RETURN NULL; END $$");
    env.Db.Exec(Server::Central,
                "CREATE CONSTRAINT TRIGGER test_fara_marcare AFTER UPDATE ON demo.syncpretretail "
                "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION demo.test_fara_marcare()");
    const std::string versions = "SELECT string_agg(xmin::text, ',' ORDER BY codpretm) FROM retail1.pretm";
    for (const bool laCommit : {false, true})
    {
        SCOPED_TRACE(laCommit ? "refused at the central commit" : "refused by the marking statement");
        if (!laCommit)
            env.Db.Exec(Server::Central, "ALTER TABLE demo.syncpretretail ADD CONSTRAINT ck_fara_marcare "
                                         "CHECK (COALESCE(sincronizat, 0) = 0) NOT VALID");
        else
            OnPreturiAplicate = [&] { env.Db.Exec(Server::Central, "INSERT INTO demo.test_fara_marcare VALUES (1)"); };
        EXPECT_THROW(Run(), std::exception);
        OnPreturiAplicate = nullptr;
        EXPECT_EQ(PendingPos1(), "2,3,4,5");
        const std::string recorded = Retail("SELECT count(*) FROM retail1.syncpretretail");
        const std::string prices = RetailPrices(), rowVersions = Retail(versions);
        EXPECT_EQ(Retail("SELECT string_agg(c::text, ',' ORDER BY 1) FROM retail1.syncpretpreluat, "
                         "generate_series(codsyncpret, codsyncpretfinal) c"),
                  "2,3,4,5");

        env.Db.Exec(Server::Central, "ALTER TABLE demo.syncpretretail DROP CONSTRAINT IF EXISTS ck_fara_marcare");
        env.Db.Exec(Server::Central, "DELETE FROM demo.test_fara_marcare");
        env.Lines.clear();
        Run();
        EXPECT_EQ(preturiNoi, 0);
        EXPECT_EQ(prelID, -1);
        EXPECT_EQ(PendingPos1(), "");
        EXPECT_EQ(Retail("SELECT count(*) FROM retail1.syncpretretail"), recorded);
        EXPECT_EQ(RetailPrices(), prices);
        EXPECT_EQ(Retail(versions), rowVersions);
        EXPECT_EQ(Retail("SELECT count(*) FROM retail1.syncpretpreluat"), "0");
        EXPECT_TRUE(env.HasLine("4 modificari de pret aplicate la o preluare anterioara au fost marcate pe baza"))
            << env.Dump().toStdString();
        // queued again for the next round
        env.Db.Exec(Server::Central,
                    "UPDATE demo.syncpretretail SET sincronizat = 0 WHERE codsyncpret IN (2, 3, 4, 5)");
        env.Db.Exec(Server::Central, "UPDATE demo.pretm SET pret = pret + 1 WHERE codobiect IN (SELECT codobiect FROM "
                                     "demo.syncpretretail WHERE codsyncpret IN (2, 3, 4, 5))");
    }
}

TEST_F(PriceTakeOver, UnchangedRowsAreNotRewritten)
{
    Run();
    ASSERT_GE(prelID, 0) << env.Dump().toStdString();
    // a row version and its lock: an unchanged row is neither rewritten nor locked
    const std::string versions = "SELECT string_agg(xmin || ':' || xmax, ',' ORDER BY codpretm) FROM retail1.pretm "
                                 "WHERE codobiect = 1";
    const std::string articles = "SELECT string_agg(xmin::text, ',' ORDER BY codarticol) FROM retail1.nart";
    const std::string pretmBefore = Retail(versions), nartBefore = Retail(articles);
    // object 1 queued again: one of its two prices changed, its article did not
    env.Db.Exec(Server::Central, "UPDATE demo.pretm SET pret = 4.75 WHERE codpretm = 11");
    env.Db.Exec(Server::Central, "INSERT INTO demo.syncpretretail (codpostretail, codobiect, codcatpret, pretnou) "
                                 "VALUES (1, 1, NULL, 4.75)");
    Run();
    ASSERT_GE(prelID, 0) << env.Dump().toStdString();
    EXPECT_EQ(Retail(articles), nartBefore);
    const std::string pretmAfter = Retail(versions);
    EXPECT_NE(pretmAfter.substr(0, pretmAfter.find(',')), pretmBefore.substr(0, pretmBefore.find(',')));
    EXPECT_EQ(pretmAfter.substr(pretmAfter.find(',')), pretmBefore.substr(pretmBefore.find(',')));
}

TEST_F(PriceTakeOver, NamesWithTabsBackslashesAndLineBreaksArriveAsTheyAre)
{
    // "\N" in a name is not a null, a tab not a column break, a line break not a row end
    const std::string name = R"(E'Paine\t\\N 500g\\\nfelii \\')";
    env.Db.Exec(Server::Central, "UPDATE demo.nartobj SET denumire = " + name + " WHERE codobiect IN (1, 6)");
    const std::string expected = Central("SELECT denumire FROM demo.nartobj WHERE codobiect = 1");
    ASSERT_NE(expected.find('\t'), std::string::npos);
    // object 5's row is refused: that table goes row by row, and object 6's name takes that road
    env.Db.Exec(Server::Retail, "ALTER TABLE retail1.nartobj ADD CONSTRAINT ck_nartobj_test CHECK (codobiect <> 5) "
                                "NOT VALID");
    Run();
    ASSERT_GE(prelID, 0) << env.Dump().toStdString();
    EXPECT_EQ(Retail("SELECT denumire FROM retail1.nartobj WHERE codobiect = 1"), expected);
    EXPECT_EQ(Retail("SELECT denumire FROM retail1.nartobj WHERE codobiect = 6"), expected);
    EXPECT_TRUE(env.HasLine("TMP_NARTOBJ randul 5 refuzat de baza retail")) << env.Dump().toStdString();
    EXPECT_EQ(PendingPos1(), "4");
}

TEST(CopyText, FirstValueIsUnescaped)
{
    const std::vector<std::pair<QByteArray, std::optional<QByteArray>>> cases = {
        {"12\tx\n", QByteArray("12")},    {"a\\tb\tc\n", QByteArray("a\tb")},       {"\\N\t1\n", std::nullopt},
        {"x\\\\N\n", QByteArray("x\\N")}, {"l1\\nl2\\tt", QByteArray("l1\nl2\tt")},
    };
    for (const auto &[line, want] : cases)
        EXPECT_EQ(FirstCopyValue(line), want) << line.toStdString();
}

TEST_F(PriceTakeOver, FailedLocalApplyKeepsTheQueueAndSaysWhy)
{
    // the local package cannot record the take-over
    env.Db.Exec(Server::Retail, "ALTER TABLE retail1.syncpretretail ADD CONSTRAINT ck_aplicare_imposibila "
                                "CHECK (pretnou < 0) NOT VALID");
    Retail("UPDATE retail1.luna_records_flags SET pretm_flg = 1 RETURNING 1");
    Run();
    EXPECT_EQ(preturiNoi, 4);
    EXPECT_EQ(prelID, -1);
    EXPECT_EQ(PendingPos1(), "2,3,4,5");
    EXPECT_TRUE(env.HasLine("Eroare PKG_POSTRETAIL.PREIA_PRETURI_NOI")) << env.Dump().toStdString();
    EXPECT_TRUE(env.HasLine("ck_aplicare_imposibila"));
    EXPECT_EQ(Retail("SELECT max(pretm_flg) FROM retail1.luna_records_flags"), "1");
}

TEST_F(PriceTakeOver, UnreachableOrBlockedCentralIsReported)
{
    env.WriteIni({{"QUELVARBAZA", "127.0.0.1:1"}});
    Run();
    EXPECT_FALSE(conexiune);
    EXPECT_EQ(preturiNoi, 0);
    EXPECT_EQ(prelID, -1);
    EXPECT_TRUE(env.HasLine("Eroare conectare la serverul QUELVARBAZA"));

    env.WriteIni();
    env.Db.Exec(Server::Central, "UPDATE qlvadmin.firma SET blocat = 1 WHERE upper(skemafirma) = 'DEMO'");
    env.Lines.clear();
    conexiune = true;
    Run(1, "demo"); // a schema written in lower case still finds its firm row
    EXPECT_FALSE(conexiune);
    EXPECT_TRUE(env.HasLine("blocata")) << env.Dump().toStdString();
    EXPECT_EQ(PendingPos1(), "2,3,4,5");
}

TEST_F(PriceTakeOver, BadSchemaNameNeverReachesTheServer)
{
    EXPECT_THROW(Run(1, "DEMO.SYNCPRETRETAIL; --"), EArgumentException);
    conexiune = true;
    Run(1, "");
    EXPECT_TRUE(conexiune); // untouched: no central schema known
    EXPECT_EQ(preturiNoi, 0);
    EXPECT_EQ(prelID, -1);
}

TEST_F(PriceTakeOver, SynchroniserFlags)
{
    TSincronizari bad("QUELVARBAZA", "DEMO", false);
    bad.Mute = true;
    env.WriteIni({{"QUELVARBAZA", "-"}}); // no key: the host is "?"
    TSincronizari missing("QUELVARBAZA", "DEMO", false);
    missing.Mute = true;
    EXPECT_FALSE(missing.ConnectRemote(true));
    EXPECT_TRUE(missing.ConectareSuspendata);
    env.WriteIni();
    // once suspended, never tried again
    EXPECT_FALSE(missing.GetConnected());
    EXPECT_FALSE(missing.ConnectRemote(true));

    env.Db.Exec(Server::Central, "UPDATE qlvadmin.firma SET blocat = 1 WHERE upper(skemafirma) = 'DEMO'");
    EXPECT_FALSE(bad.ConnectRemote(true));
    EXPECT_TRUE(bad.FirmaRemoteBlocata);
    EXPECT_FALSE(bad.ConectareSuspendata);
    env.Db.Exec(Server::Central, "UPDATE qlvadmin.firma SET blocat = 0 WHERE upper(skemafirma) = 'DEMO'");
    // a blocked result is tried again
    EXPECT_TRUE(bad.ConnectRemote(true));
    EXPECT_TRUE(bad.GetConnected());
}

TEST_F(PriceTakeOver, WithASessionConstantsObjectTheUsersAreTold)
{
    // a message of another session waits in the shared outgoing table
    env.Db.Exec(Server::Retail,
                "INSERT INTO qlvadmin.tmp_mesaje (text, msg, from_user) VALUES ('altul', 'altul', 'X')");
    Tarvolin_ConstantaSesiune = [](const String &simbol, String &valoare)
    {
        valoare = simbol == "AdminBaza" ? String("DEMO") : String("0");
        return true;
    };
    Run(1, ""); // no schema given: the constant's
    Tarvolin_ConstantaSesiune = nullptr;
    ASSERT_GE(prelID, 0) << env.Dump().toStdString();
    const std::string text = Retail("SELECT text FROM qlvadmin.mesaje WHERE from_user = 'BAZA'");
    EXPECT_NE(text.find("Modificare de pret la : "), std::string::npos) << text;
    EXPECT_NE(text.find("Pret nou 21"), std::string::npos) << text;
    EXPECT_NE(Retail("SELECT count(*) FROM qlvadmin.mesaje1 m1, qlvadmin.mesaje m WHERE m1.codmesaj = m.codmesaj AND "
                     "m.from_user = 'BAZA'"),
              "0");
    EXPECT_EQ(Retail("SELECT count(*) FROM qlvadmin.tmp_mesaje WHERE text = 'altul'"), "1");
}

// The program's hook answers false while the session has no constants object; with one, its switch decides.
TEST_F(PriceTakeOver, WithoutASessionConstantsObjectNoOneIsTold)
{
    Tarvolin_ConstantaSesiune = [](const String &, String &) { return false; };
    Run(1, "DEMO");
    Tarvolin_ConstantaSesiune = nullptr;
    ASSERT_GE(prelID, 0) << env.Dump().toStdString();
    EXPECT_EQ(Retail("SELECT count(*) FROM qlvadmin.mesaje WHERE from_user = 'BAZA'"), "0");
}

TEST_F(PriceTakeOver, WithTheNoMessageSwitchOnNoOneIsTold)
{
    Tarvolin_ConstantaSesiune = [](const String &simbol, String &valoare)
    {
        valoare = simbol == "SkipMesajPretNou" ? String("1") : String();
        return true;
    };
    Run(1, "DEMO");
    Tarvolin_ConstantaSesiune = nullptr;
    ASSERT_GE(prelID, 0) << env.Dump().toStdString();
    EXPECT_EQ(Retail("SELECT count(*) FROM qlvadmin.mesaje WHERE from_user = 'BAZA'"), "0");
}

TEST_F(PriceTakeOver, VersionsAndWorkingTables)
{
    TSincronizari S("QUELVARBAZA", "DEMO", false);
    S.Mute = true;
    ASSERT_TRUE(S.DoConectareRemote());
    EXPECT_DOUBLE_EQ(S.GetRemoteDataBaseVersion(), 23.091);
    EXPECT_DOUBLE_EQ(S.GetLocalDataBaseVersion(), 23.091);
    EXPECT_FALSE(S.UseMinVerBaza()); // no column named
    S.VerCheckField = "NuExista";
    EXPECT_FALSE(S.UseMinVerBaza());
    TQlvSQLBulk(S.RemoteConnection()).Exec("CALL DEMO.CREATE_QLV_TEMP('TMP_PRETM')");
    EXPECT_TRUE(TSincronizari::ExistaTabela("TMP_PRETM", "DEMO", S.RemoteConnection()));
    EXPECT_FALSE(TSincronizari::ExistaTabela("TMP_NUEXISTA", "DEMO", S.RemoteConnection()));
    EXPECT_EQ(S.RemoteConnection()->Admin(), "DEMO"); // the schema is given back

    // a newer central database refuses the connection
    env.Db.Exec(Server::Central, "UPDATE demo.version SET version = 23.1");
    TSincronizari N("QUELVARBAZA", "DEMO", false);
    N.Mute = true;
    EXPECT_FALSE(N.DoConectareRemote());
}
