// The synchroniser's table copier against a table of the same shape on both servers.
#include "AgentFixture.h"

#include "agent/Sincronizari.h"
#include "platform/rtl/Classes.h"

#include <gtest/gtest.h>

using testsupport::Server;

namespace
{
// Builds the same small table on the central and the workstation server, runs one synchroniser
// pass between them and judges it by the workstation's rows and by the operations that reached
// them. A trigger logs row changes on the workstation, so a needless rewrite of an equal row shows
// even when the data ends up right. Copy makes a fresh synchroniser for its pass and keeps the
// constraint flag in erori. Ops reads the log and empties it, so it reports what happened since
// the log was last cleared.
class TableCopier : public ::testing::Test
{
protected:
    agenttest::AgentEnv env{false};

    void SetUp() override
    {
        for (auto [s, schema] : {std::pair{Server::Central, "demo"}, std::pair{Server::Retail, "retail1"}})
        {
            const std::string t = std::string(schema) + ".tcopy";
            env.Db.Exec(s, "CREATE TABLE " + t + " (cod numeric PRIMARY KEY, den varchar(20), pret numeric(15,4))");
            env.Db.Exec(s, "GRANT ALL ON " + t + " TO qlv_users");
        }
        // every statement on the workstation's rows is counted
        env.Db.Exec(Server::Retail, "CREATE TABLE retail1.tcopy_log (op text)");
        env.Db.Exec(Server::Retail, "GRANT ALL ON retail1.tcopy_log TO qlv_users");
        env.Db.Exec(Server::Retail, "CREATE FUNCTION retail1.tcopy_count() RETURNS trigger LANGUAGE plpgsql AS $$ "
                                    "BEGIN INSERT INTO retail1.tcopy_log VALUES (TG_OP); RETURN NULL; END $$");
        // FOR EACH ROW makes the log count rows, not statements: one UPDATE touching two rows
        // gives UPDATE:2.
        env.Db.Exec(Server::Retail, "CREATE TRIGGER tcopy_count AFTER INSERT OR UPDATE OR DELETE ON retail1.tcopy "
                                    "FOR EACH ROW EXECUTE FUNCTION retail1.tcopy_count()");
        env.ConnectMain();
    }
    void Copy(TTipSincron tip, TStrings *modificari = nullptr)
    {
        TSincronizari S("QUELVARBAZA", "DEMO", true);
        S.Mute = true;
        ASSERT_TRUE(S.ConnectRemote(true));
        S.TipSincronizare = tip;
        S.SincronizeazaTabela("TCOPY", String(), modificari, String());
        erori = S.EroriConstangere;
    }
    std::string Retail(const std::string &sql) { return env.Db.Scalar(Server::Retail, sql); }
    std::string Ops()
    {
        const std::string r = Retail("SELECT string_agg(op || ':' || n, ',' ORDER BY op) FROM (SELECT op, count(*) n "
                                     "FROM retail1.tcopy_log GROUP BY op) t");
        env.Db.Exec(Server::Retail, "DELETE FROM retail1.tcopy_log");
        return r;
    }
    bool erori = false;
};
} // namespace

TEST_F(TableCopier, InsertsChangesAndLeavesEqualRowsAlone)
{
    // keys above 2^31 must not collide with small ones
    env.Db.Exec(Server::Central, "INSERT INTO demo.tcopy VALUES (1, 'a', 1.5), (2, 'b', 2), (4294967297, 'mare', 3), "
                                 "(5, 'pret nou', 1.25)");
    // Key 1 matches fully, 2 differs in den, 5 only in pret, and 9 exists only here. 4294967297 is
    // 2^32 + 1, so cut to 32 bits it would become key 1 and pass for an existing row.
    env.Db.Exec(Server::Retail, "INSERT INTO retail1.tcopy VALUES (1, 'a', 1.5), (2, 'vechi', 2), (5, 'pret nou', 1), "
                                "(9, 'doar local', 9)");
    // The seeding itself fired the trigger, so its four inserts must go before the pass is
    // counted.
    env.Db.Exec(Server::Retail, "DELETE FROM retail1.tcopy_log");
    TStringList mod;
    Copy(tsModificari, &mod);
    EXPECT_FALSE(erori);
    // row 1 is equal: no statement; rows 2 and 5 changed
    EXPECT_EQ(Ops(), "INSERT:1,UPDATE:2");
    EXPECT_EQ(Retail("SELECT string_agg(cod || '=' || den, ' ' ORDER BY cod) FROM retail1.tcopy"),
              "1=a 2=b 5=pret nou 9=doar local 4294967297=mare");
    EXPECT_TRUE(mod.IndexOf("4294967297") >= 0);
    EXPECT_TRUE(mod.IndexOf("2") >= 0);
    EXPECT_LT(mod.IndexOf("1"), 0);

    // Row 9 outlived the first pass; removing rows that the central table lacks is the work of
    // this second type.
    Copy(tsStergeri);
    EXPECT_EQ(Ops(), "DELETE:1");
    EXPECT_EQ(Retail("SELECT count(*) FROM retail1.tcopy WHERE cod = 9"), "0");
}

TEST_F(TableCopier, ManyRowsGoInBatchesAndARefusedBatchIsReported)
{
    env.Db.Exec(Server::Central, "INSERT INTO demo.tcopy SELECT g, 'r' || g, g FROM generate_series(1, 2500) g");
    Copy(tsModificari);
    EXPECT_FALSE(erori);
    EXPECT_EQ(Retail("SELECT count(*) FROM retail1.tcopy"), "2500");
    Ops();

    // the workstation refuses one row: its batch is reported, the other rows still go
    env.Db.Exec(Server::Central, "UPDATE demo.tcopy SET den = 'x' || den");
    env.Db.Exec(Server::Retail, "ALTER TABLE retail1.tcopy ADD CONSTRAINT ck_tcopy_test CHECK (den <> 'xr1700')");
    Copy(tsModificari);
    EXPECT_TRUE(erori);
    EXPECT_TRUE(env.HasLine("Eroare Apply updates")) << env.Dump().toStdString();
    EXPECT_TRUE(env.HasLine("ck_tcopy_test"));
    // Of 2500 rows 1000 keep the old text because of one bad row: the batch holding 1700 is undone
    // whole, while the batches before and after it are stored.
    EXPECT_EQ(Retail("SELECT count(*) FROM retail1.tcopy WHERE den LIKE 'x%'"), "1500");
}
