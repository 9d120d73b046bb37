// The retail workstation's road through the emulated server, driven the way the tray agent drives it:
// price preparation on the central firm, copy by position, take-over on the workstation, marking of the
// queue, stock summary and the promotion tables.
#include "Pg.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <thread>

using namespace testsupport;
using namespace servertest;

namespace
{

// The working tables of a price take-over, used for creating, copying, staging and emptying them.
// The staging test cuts the first four characters to get the firm table's name, so a new entry
// must begin with TMP_, and that test's expected count of 11 tables has to grow with the list.
const char *const kPriceTables[] = {"TMP_NART",     "TMP_NTAXE", "TMP_NART1",   "TMP_NARTOBJ",
                                    "TMP_NARTOBJ1", "TMP_NUM",   "TMP_NUM1",    "TMP_PRETM",
                                    "TMP_PRETMAMB", "TMP_NCATPRET", "TMP_CODEXTALT"};

// Collects one column as a set, so tests need no ORDER BY; repeated values collapse into one,
// which is why some tests also check count(*).
std::set<std::string> Column(const Result &r, size_t c = 0)
{
    std::set<std::string> out;
    for (const Row &row : r.rows)
        out.insert(row[c].value_or("<null>"));
    return out;
}

// Gives each test its own central and workstation database with one application session on each.
// The working tables belong to the session that created them, so preparing, copying and applying
// must stay on central_ and retail_; tests open further sessions with Connect to play somebody
// else.
class Workstation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        centralDb_ = std::make_unique<ScratchDatabase>(Server::Central);
        retailDb_ = std::make_unique<ScratchDatabase>(Server::Retail);
        central_ = Connect(*centralDb_, "DEMO");
        retail_ = Connect(*retailDb_, "RETAIL1");
    }

    // Uses EXPECT because ASSERT can't be used in a function that returns a value; after a failed
    // connection the first statement of OpenOnFirm throws and ends the test.
    static std::unique_ptr<Session> Connect(ScratchDatabase &db, const std::string &firm)
    {
        auto s = std::make_unique<Session>(db.ConnInfo("qlvapp", AppPassword()));
        EXPECT_TRUE(s->Connected()) << s->ConnectError();
        // The temporary tables are left out here so that a test creates just the ones it needs,
        // and a fresh session can show what happens without them.
        OpenOnFirm(*s, firm, false);
        return s;
    }

    // Has to be called for every session that needs the tables. Prepare and CopyToRetail may run
    // twice on one session, so the server routine must accept tables that are already there.
    static void CreatePriceTables(Session &s, const std::string &firm)
    {
        for (const char *t : kPriceTables)
            s.Must("CALL " + firm + ".CREATE_QLV_TEMP('" + t + "')");
        // Created along with the others but not in the list, so it is never copied to the
        // workstation.
        s.Must("CALL " + firm + ".CREATE_QLV_TEMP('TMP_AL_REFRESH')");
    }

    // Leaves its result in the working tables of central_, where CopyToRetail reads it from the
    // same session.
    void Prepare(int workstation)
    {
        CreatePriceTables(*central_, "DEMO");
        // A DO block takes no bound parameters, so the workstation number is written into the
        // text.
        central_->Must(" DO LANGUAGE plpgsql $$ \rBEGIN  PERFORM  DEMO.PKG_POSTRETAIL_PREPARE_TEMP_PRETURI(" +
                       std::to_string(workstation) + ");END; \r $$; ");
    }

    // Central working tables into the workstation's, column by position.
    void CopyToRetail()
    {
        // Needs Prepare first. It only adds rows, so a second copy on the same session must be
        // preceded by emptying the tables.
        CreatePriceTables(*retail_, "RETAIL1");
        for (const char *t : kPriceTables)
        {
            const Result rows = central_->Must(std::string("SELECT DISTINCT * FROM ") + t);
            for (const Row &row : rows.rows)
            {
                std::string sql = std::string("INSERT INTO ") + t + " VALUES (";
                // Builds one placeholder per column: a row of three values ends as VALUES ($1, $2,
                // $3).
                for (size_t i = 0; i < row.size(); ++i)
                    sql += (i ? ", $" : "$") + std::to_string(i + 1);
                // Without a column list the values land by position, so both sides must have the
                // same columns in the same order; the server converts the text to each column's
                // type and NULL stays NULL.
                retail_->Must(sql + ")", row);
            }
        }
    }

    // Reads the workstation's real price table, not the working one. The text carries four
    // decimals, as in "4.5000", and a missing price throws instead of comparing as empty.
    std::string RetailPrice(int object, int category)
    {
        return retail_
            ->Must("SELECT pret FROM PRETM WHERE codobiect = $1 AND codcatpret = $2",
                   {std::to_string(object), std::to_string(category)})
            .Value();
    }

    // The databases are declared before the sessions, so the sessions are destroyed first and no
    // connection of the fixture is open when its database goes.
    std::unique_ptr<ScratchDatabase> centralDb_, retailDb_;
    std::unique_ptr<Session> central_, retail_;
};

} // namespace

TEST_F(Workstation, PreparationFillsTheWorkingTablesForOneWorkstationOnly)
{
    Prepare(1);
    EXPECT_EQ(Column(central_->Must("SELECT codsyncpret FROM TMP_SYNCPRETRETAIL")),
              (std::set<std::string>{"2", "3", "4", "5"}));
    // Each entry is object/category: "6/1" is the price of object 6 in category 1. The other
    // tables must then hold just what these four prices need.
    EXPECT_EQ(Column(central_->Must("SELECT codobiect || '/' || codcatpret FROM TMP_PRETM")),
              (std::set<std::string>{"1/1", "2/1", "5/1", "6/1"}));
    EXPECT_EQ(Column(central_->Must("SELECT codobiect FROM TMP_NARTOBJ")), (std::set<std::string>{"1", "2", "5", "6"}));
    EXPECT_EQ(Column(central_->Must("SELECT codarticol FROM TMP_NART")), (std::set<std::string>{"1", "2", "4", "5"}));
    // Category 2 also exists centrally, as the second workstation's "1/2" shows below, but no
    // price prepared here uses it.
    EXPECT_EQ(Column(central_->Must("SELECT codcatpret FROM TMP_NCATPRET")), (std::set<std::string>{"1"}));
    EXPECT_EQ(central_->Must("SELECT count(*) FROM TMP_PRETMAMB").Value(), "1");
    EXPECT_EQ(central_->Must("SELECT count(*) FROM TMP_CODEXTALT").Value(), "1");
    EXPECT_EQ(Column(central_->Must("SELECT codtaxa FROM TMP_NTAXE")), (std::set<std::string>{"1", "2"}));

    // another session prepares the other workstation at the same time, and a second preparation replaces
    auto other = Connect(*centralDb_, "DEMO");
    // The same table names in a second session are separate tables, which is what lets two
    // workstations be prepared side by side.
    CreatePriceTables(*other, "DEMO");
    other->Must("SELECT DEMO.PKG_POSTRETAIL_PREPARE_TEMP_PRETURI(2)");
    EXPECT_EQ(Column(other->Must("SELECT codobiect || '/' || codcatpret FROM TMP_PRETM")),
              (std::set<std::string>{"1/2", "4/1"}));
    // Still the four prices of workstation 1: the other session's preparation did not reach these
    // tables.
    EXPECT_EQ(central_->Must("SELECT count(*) FROM TMP_PRETM").Value(), "4");
    // The same session prepares again, for workstation 2. The count falls from 4 to 2; rows added
    // to the earlier ones would have given 6.
    central_->Must("SELECT DEMO.PKG_POSTRETAIL_PREPARE_TEMP_PRETURI(2)");
    EXPECT_EQ(central_->Must("SELECT count(*) FROM TMP_PRETM").Value(), "2");
    // nothing was marked by preparing
    EXPECT_EQ(central_->Must("SELECT count(*) FROM SYNCPRETRETAIL WHERE COALESCE(SINCRONIZAT, 0) = 0").Value(), "6");
}

TEST_F(Workstation, PreparationOfAnUnknownWorkstationFailsAndFillsNothing)
{
    // A good preparation comes first, so that there is something a failed one could destroy.
    Prepare(1);
    // The argument is pasted into the statement, so the text NULL arrives as a real SQL NULL and
    // not as a string.
    for (const char *arg : {"99", "NULL"})
    {
        const Result r = central_->Run(std::string("SELECT DEMO.PKG_POSTRETAIL_PREPARE_TEMP_PRETURI(") + arg + ")");
        // P0001 is what RAISE EXCEPTION gives by default in PL/pgSQL: the routine itself refused,
        // and the failure is not a side effect such as a missing table.
        EXPECT_EQ(r.sqlstate, "P0001") << arg;
        EXPECT_NE(r.message.find("retail"), std::string::npos) << r.message;
    }
    EXPECT_NE(central_->Run("SELECT DEMO.PKG_POSTRETAIL_PREPARE_TEMP_PRETURI(99)").message.find("99 nu exista"),
              std::string::npos);
    EXPECT_EQ(central_->Must("SELECT count(*) FROM TMP_PRETM").Value(), "4") << "the last good preparation stays";
}

TEST_F(Workstation, TakeOverAppliesThePricesRecordsTheChangesAndMarksOnlyWhatWasPrepared)
{
    Prepare(1);
    // a change queued after the preparation must stay pending
    auto clerk = Connect(*centralDb_, "DEMO");
    // Queued and committed by another session between preparing and copying, for the same
    // workstation. Object 4 is not among the prepared ones, so it shows whether marking looks at
    // the workstation or at what was really prepared.
    clerk->Must("INSERT INTO SYNCPRETRETAIL (codpostretail, codobiect, codcatpret, pretnou) VALUES (1, 4, 1, 19.50)");
    CopyToRetail();

    retail_->Must("BEGIN");
    // The second column of the answer is the take-over's number, under which the workstation
    // records its price changes.
    const Result taken = retail_->Must("SELECT * FROM RETAIL1.PKG_POSTRETAIL_PREIA_PRETURI_NOI(1, NULL)");
    retail_->Must("COMMIT");
    const std::string id = *taken.rows[0][1];
    EXPECT_GE(std::stoll(id), 1);

    // Object 1 goes from 4.2000 to 4.5000; the old value is checked in the recorded changes below.
    EXPECT_EQ(RetailPrice(1, 1), "4.5000");
    EXPECT_EQ(RetailPrice(2, 1), "7.2000");
    EXPECT_EQ(RetailPrice(5, 1), "3.5000");
    EXPECT_EQ(RetailPrice(6, 1), "21.0000") << "a new object arrives with its article rows";
    EXPECT_EQ(RetailPrice(1, 2), "3.9000") << "a category not queued stays";
    EXPECT_EQ(retail_->Must("SELECT denumire FROM NARTOBJ WHERE codobiect = 6").Value(), "Cafea 250g decofeinizata");
    // Ordered by object, so row 0 is object 1 and row 3 is object 6. COALESCE turns a missing old
    // price into "-", which sets a new price apart from a changed one.
    const Result changes = retail_->Must("SELECT codobiect, COALESCE(pretvechi::text, '-'), pretnou, codcatpret, "
                                         "codpostretail FROM SYNCPRETRETAIL WHERE idpreluare = $1 ORDER BY codobiect",
                                         {id});
    // ASSERT stops the test here if the count is wrong, because the lines below index rows 0 and
    // 3.
    ASSERT_EQ(changes.rows.size(), 4u);
    EXPECT_EQ(*changes.rows[0][1], "4.2000");
    // Object 6 had no price on the workstation before, so there is no old one to record.
    EXPECT_EQ(*changes.rows[3][1], "-");
    EXPECT_EQ(*changes.rows[3][2], "21.0000");
    EXPECT_EQ(retail_->Must("SELECT pretm_flg FROM LUNA_RECORDS_FLAGS").Value(), "0");
    // the labels' view of the take-over
    EXPECT_EQ(retail_->Must("SELECT count(*) FROM NARTOBJ O, SYNCPRETRETAIL S WHERE S.IDPRELUARE = $1 AND "
                            "S.CODOBIECT = O.CODOBIECT",
                            {id})
                  .Value(),
              "4");

    central_->Must("BEGIN");
    // Runs on central_, the session that prepared, and answers with the number of rows marked: the
    // four prepared ones, not the clerk's fifth.
    EXPECT_EQ(central_->Must("SELECT QUELVAR_RESULT FROM DEMO.PKG_POSTRETAIL_SET_PRETURI_SINCRONIZATE(NULL, 1)").Value(),
              "4");
    central_->Must("COMMIT");
    // Only the clerk's row is still pending for workstation 1, so the next preparation can pick it
    // up.
    EXPECT_EQ(Column(central_->Must("SELECT codsyncpret FROM SYNCPRETRETAIL WHERE codpostretail = 1 AND "
                                    "COALESCE(sincronizat, 0) = 0")),
              (std::set<std::string>{"101"}));
    EXPECT_EQ(central_->Must("SELECT count(*) FROM SYNCPRETRETAIL WHERE codpostretail = 2 AND sincronizat = 1").Value(),
              "0");

    // taking the same rows over again changes no price and records nothing new
    const Result again = retail_->Must("SELECT * FROM RETAIL1.PKG_POSTRETAIL_PREIA_PRETURI_NOI(1, NULL)");
    // The working tables still hold the copied rows. A new number is given out, but no price
    // differs any more, so no change is recorded under it.
    EXPECT_NE(*again.rows[0][1], id);
    EXPECT_EQ(retail_->Must("SELECT count(*) FROM SYNCPRETRETAIL WHERE idpreluare = $1", {*again.rows[0][1]}).Value(),
              "0");
}

TEST_F(Workstation, AFailedTakeOverLeavesTheWorkstationAsItWas)
{
    // The copy itself is good; the one bad row added next must be enough to undo the four valid
    // prices with it.
    Prepare(1);
    CopyToRetail();
    // a price of an object that neither the copy nor the workstation has
    retail_->Must("INSERT INTO TMP_PRETM (codpretm, codobiect, codcatpret, pret) VALUES (999, 999, 1, 1)");
    const std::string changesBefore = retail_->Must("SELECT count(*) FROM SYNCPRETRETAIL").Value();
    // The first case fails on a missing parent (23503, a foreign key violation), the other two on
    // an unknown workstation and on NULL, which the routine refuses itself.
    struct Case
    {
        const char *sql, *sqlstate;
    } cases[] = {
        {"SELECT * FROM RETAIL1.PKG_POSTRETAIL_PREIA_PRETURI_NOI(1, NULL)", "23503"},
        {"SELECT * FROM RETAIL1.PKG_POSTRETAIL_PREIA_PRETURI_NOI(7, NULL)", "P0001"},
        {"SELECT * FROM RETAIL1.PKG_POSTRETAIL_PREIA_PRETURI_NOI(NULL, NULL)", "P0001"},
    };
    for (const Case &c : cases)
    {
        // No transaction is open, so each failed call rolls back alone and leaves the session and
        // its working tables usable for the next case.
        const Result r = retail_->Run(c.sql);
        EXPECT_FALSE(r.ok) << c.sql;
        EXPECT_EQ(r.sqlstate, c.sqlstate) << c.sql << ": " << r.message;
    }
    // the missing parent is named by the server's own check
    EXPECT_NE(retail_->Run(cases[0].sql).message.find("fk_pretm_nartobj"), std::string::npos);
    // The old price, not the 4.5000 that the same batch carried: valid rows are undone together
    // with the bad one.
    EXPECT_EQ(RetailPrice(1, 1), "4.2000");
    EXPECT_EQ(retail_->Must("SELECT count(*) FROM NARTOBJ WHERE codobiect = 6").Value(), "0");
    EXPECT_EQ(retail_->Must("SELECT count(*) FROM SYNCPRETRETAIL").Value(), changesBefore);

    // A new session has none of the working tables, even though retail_ has them at this moment;
    // the routine has to say so by name.
    auto fresh = Connect(*retailDb_, "RETAIL1");
    const Result noTables = fresh->Run("SELECT * FROM RETAIL1.PKG_POSTRETAIL_PREIA_PRETURI_NOI(1, NULL)");
    EXPECT_EQ(noTables.sqlstate, "P0001");
    EXPECT_NE(noTables.message.find("TMP_NART nu exista"), std::string::npos) << noTables.message;
}

TEST_F(Workstation, TakeOverHoldsTheParentsOfWhatItWroteAndRunsTheTablesTriggers)
{
    // a trigger of a table written by the take-over runs for its rows
    auto owner = std::make_unique<Session>(retailDb_->ConnInfo());
    // This session uses the scratch database's default account instead of the application's,
    // because it creates tables, functions and triggers in the firm's schema.
    owner->Must("CREATE TABLE retail1.test_preturi_scrise (codpretm numeric)");
    // The trigger function is not SECURITY DEFINER, so it inserts with the rights of whoever
    // writes the price; without the grant the write itself could fail.
    owner->Must("GRANT INSERT, SELECT ON retail1.test_preturi_scrise TO qlv_users");
    owner->Must("CREATE FUNCTION retail1.test_pret_scris() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                "INSERT INTO retail1.test_preturi_scrise VALUES (NEW.codpretm); RETURN NEW; END $$");
    // object 2 changes centrally: the take-over writes it, object 1 it leaves as it is
    central_->Must("UPDATE NARTOBJ SET denumire = denumire || ' nou' WHERE codobiect = 2");
    // Two rounds over the same prices, first without and then with a trigger on PRETM. The results
    // must be the same, whichever way the server chooses to write the rows.
    for (const bool trigger : {false, true})
    {
        SCOPED_TRACE(trigger ? "with a trigger on PRETM" : "without triggers");
        if (trigger)
            owner->Must("CREATE TRIGGER test_pret_scris AFTER INSERT OR UPDATE ON retail1.pretm FOR EACH ROW "
                        "EXECUTE FUNCTION retail1.test_pret_scris()");
        // The first round's rows are still in this session's tables and CopyToRetail only adds, so
        // they would be copied on top of themselves.
        if (trigger)
            for (const char *t : kPriceTables)
                retail_->Must(std::string("DELETE FROM ") + t);
        // This test never marks the queue as synchronised, so the second round prepares the same
        // four prices again.
        Prepare(1);
        CopyToRetail();
        if (trigger)
        {
            // the writer that skips the row checks refuses, even called directly, and writes nothing
            const Result direct = retail_->Run("SELECT RETAIL1.QLV_SCRIE_PRETURI_CHEI_PE_TABELA(1, 999)");
            // The number 999 is made up for this call, so a single row recorded under it would
            // mean that the refusal came after writing had begun.
            EXPECT_EQ(direct.sqlstate, "QLV01") << direct.message;
            EXPECT_EQ(retail_->Must("SELECT count(*) FROM SYNCPRETRETAIL WHERE idpreluare = 999").Value(), "0");
        }
        // The transaction stays open on purpose: the row locks tried below last only until its
        // commit.
        retail_->Must("BEGIN");
        retail_->Must("SELECT * FROM RETAIL1.PKG_POSTRETAIL_PREIA_PRETURI_NOI(1, NULL)");
        // until the commit nobody removes a category or an object the new prices point to
        auto other = Connect(*retailDb_, "RETAIL1");
        // FOR UPDATE conflicts with every row lock, even the weak one a foreign key check takes,
        // and NOWAIT turns the wait into error 55P03. Object 2 is changed by the take-over and
        // object 1 is not, yet both must be held, as must the category and the workstation's own
        // row.
        for (const char *parent : {"SELECT 1 FROM NCATPRET WHERE codcatpret = 1 FOR UPDATE NOWAIT",
                                   "SELECT 1 FROM NARTOBJ WHERE codobiect = 1 FOR UPDATE NOWAIT",
                                   "SELECT 1 FROM NARTOBJ WHERE codobiect = 2 FOR UPDATE NOWAIT",
                                   "SELECT 1 FROM POSTRETAIL WHERE cod = 1 FOR UPDATE NOWAIT"})
            EXPECT_EQ(other->Run(parent).sqlstate, "55P03") << parent;
        retail_->Must("COMMIT");
        // The same probe succeeds after the commit, which proves that the refusals came from the
        // take-over's locks and not from missing rights.
        EXPECT_TRUE(other->Run("SELECT 1 FROM NCATPRET WHERE codcatpret = 1 FOR UPDATE NOWAIT").ok);
        EXPECT_EQ(RetailPrice(6, 1), "21.0000");
        // One logged row for each of the four prices written, none in the first round. The count
        // has to come before the update below, since that update would fire the trigger too.
        EXPECT_EQ(owner->Must("SELECT count(*) FROM retail1.test_preturi_scrise").Value(), trigger ? "4" : "0");
        // the same prices again for the next round
        owner->Must("UPDATE retail1.pretm SET pret = pret - 1 WHERE codobiect IN (1, 2, 5, 6) AND codcatpret = 1");
    }
}

// A take-over staged by one session and applied by another: only the session that opened it records its tables as
// staged and drops them; the applying session refuses a take-over never opened or applied already, and stops
// instead of waiting when the staging session ends before a table is staged.
TEST_F(Workstation, AStagedTakeOverIsAppliedOnceFromWhatItsStagingSessionStaged)
{
    // The rows go from central_ straight into the staged tables. CopyToRetail is not called, so
    // retail_ has no working tables and can only apply what was staged.
    Prepare(1);
    auto stager = Connect(*retailDb_, "RETAIL1");
    const std::string id =
        stager->Must("SELECT quelvar_result FROM RETAIL1.PKG_POSTRETAIL_DESCHIDE_PRETURI(NULL, 1)").Value();
    // One transaction per table: its rows and its "gata" mark become visible to the applying
    // session together, never the mark without the rows.
    for (const char *t : kPriceTables)
    {
        // Skips the prefix TMP_: with take-over 7, TMP_NART is staged in RETAIL1.PRELUARE7_NART.
        const std::string staged = "RETAIL1.PRELUARE" + id + "_" + std::string(t + 4);
        // the firm table's columns, which the working tables begin with
        const size_t columns = stager->Must("SELECT * FROM " + staged + " WHERE false").columns.size();
        stager->Must("BEGIN");
        for (Row row : central_->Must(std::string("SELECT DISTINCT * FROM ") + t).rows)
        {
            // Cuts off the trailing columns that only the working table has; otherwise the INSERT
            // would pass more values than the staged table has columns.
            row.resize(columns);
            std::string sql = "INSERT INTO " + staged + " VALUES (";
            for (size_t i = 0; i < row.size(); ++i)
                sql += (i ? ", $" : "$") + std::to_string(i + 1);
            stager->Must(sql + ")", row);
        }
        // The routine is given the working table's name, with TMP_, not the name of the staged
        // table.
        stager->Must("SELECT RETAIL1.PKG_POSTRETAIL_ETAPA_PRETURI($1, $2, 'gata')", {id, std::string(t)});
        stager->Must("COMMIT");
        stager->Must("SELECT RETAIL1.PKG_POSTRETAIL_ELIBEREAZA_PRETURI($1, $2)", {id, std::string(t)});
    }
    // Unquoted names are stored in lower case, hence the pattern. It matches the tables of any
    // take-over, so the counts below also reveal leftovers of another one.
    const std::string stagedTables =
        "SELECT count(*) FROM pg_tables WHERE schemaname = 'retail1' AND tablename LIKE 'preluare%'";
    // another session neither records its tables as staged nor drops them
    EXPECT_FALSE(retail_->Run("SELECT RETAIL1.PKG_POSTRETAIL_ETAPA_PRETURI($1, 'TMP_PRETM', 'gata')", {id}).ok);
    // Unlike the call above, closing from the wrong session raises no error; it simply leaves the
    // 11 tables in place.
    retail_->Must("SELECT RETAIL1.PKG_POSTRETAIL_INCHIDE_PRETURI($1)", {id});
    EXPECT_EQ(retail_->Must(stagedTables).Value(), "11");

    // A number far above the one just given out, so no take-over was opened under it.
    EXPECT_FALSE(retail_->Run("SELECT * FROM RETAIL1.PKG_POSTRETAIL_PREIA_PRETURI_ETAPIZATE(1, $1)",
                              {std::to_string(std::stoll(id) + 1000)})
                     .ok);
    retail_->Must("SELECT * FROM RETAIL1.PKG_POSTRETAIL_PREIA_PRETURI_ETAPIZATE(1, $1)", {id});
    EXPECT_EQ(RetailPrice(6, 1), "21.0000");
    EXPECT_NE(retail_->Must("SELECT count(*) FROM SYNCPRETRETAIL WHERE idpreluare = $1", {id}).Value(), "0");
    // The staged tables still exist at this point, so the refusal comes from the take-over being
    // recorded as applied and not from missing data.
    const Result again = retail_->Run("SELECT * FROM RETAIL1.PKG_POSTRETAIL_PREIA_PRETURI_ETAPIZATE(1, $1)", {id});
    EXPECT_FALSE(again.ok);
    EXPECT_NE(again.message.find("deja aplicata"), std::string::npos) << again.message;
    // Only now, called by the session that opened the take-over, does closing drop the tables.
    stager->Must("SELECT RETAIL1.PKG_POSTRETAIL_INCHIDE_PRETURI($1)", {id});
    EXPECT_EQ(retail_->Must(stagedTables).Value(), "0");

    // a staging session that ends before staging anything: the apply stops at the first table it waits for
    auto gone = Connect(*retailDb_, "RETAIL1");
    const std::string cut =
        gone->Must("SELECT quelvar_result FROM RETAIL1.PKG_POSTRETAIL_DESCHIDE_PRETURI(NULL, 1)").Value();
    // The process number must be read while the session lives; it is the only way to tell later
    // that the server has let it go.
    const std::string pid = gone->Must("SELECT pg_backend_pid()").Value();
    gone.reset();
    const std::string alive = "SELECT count(*) FROM pg_stat_activity WHERE pid = " + pid;
    // Closing the client side returns before the server process has ended. The loop waits for it
    // at most 500 times 10 ms, about five seconds plus the queries, so a stuck process can't hang
    // the test.
    for (int i = 0; i < 500 && retail_->Must(alive).Value() != "0"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const Result stopped =
        retail_->Run("SELECT * FROM RETAIL1.PKG_POSTRETAIL_PREIA_PRETURI_ETAPIZATE(1, $1)", {cut});
    EXPECT_FALSE(stopped.ok);
    EXPECT_NE(stopped.message.find("nu a fost copiata"), std::string::npos) << stopped.message;
    // and the next take-over opened drops what it left
    const std::string next =
        stager->Must("SELECT quelvar_result FROM RETAIL1.PKG_POSTRETAIL_DESCHIDE_PRETURI(NULL, 1)").Value();
    // Eleven and not 22: the tables of the abandoned take-over are gone and only those of the new
    // one remain, and its stage records are gone as well.
    EXPECT_EQ(retail_->Must(stagedTables).Value(), "11");
    EXPECT_EQ(retail_->Must("SELECT count(*) FROM SYNCPRETETAPE WHERE idpreluare = $1", {cut}).Value(), "0");
    stager->Must("SELECT RETAIL1.PKG_POSTRETAIL_INCHIDE_PRETURI($1)", {next});
}

TEST_F(Workstation, StockSummaryReplacesTheSummaryLinesOfTheWorkstation)
{
    // the central query of the stock take-over, for March 2024
    const Result lines = central_->Must(
        "SELECT N.GEST, NS.CODOBIECT, NS.CODIOART, SUM(NS.REST) AS REST FROM DEMO.NIRSTOC NS "
        "JOIN DEMO.IOART1 IO ON IO.CODIOART = NS.CODIOART AND IO.ALSTART <= 24291 AND 24291 <= IO.ALSTOP "
        "JOIN DEMO.NIR N ON N.CODNIR = NS.CODNIR JOIN DEMO.NARTOBJ O ON O.CODOBIECT = NS.CODOBIECT "
        "JOIN DEMO.NART A ON A.CODARTICOL = O.CODARTICOL JOIN DEMO.NGEST G ON N.GEST = G.CODGEST "
        "WHERE COALESCE(A.CASADEMARCAT, 0) = 1 AND IO.MG NOT IN (5, 3) AND N.OPERAT = 1 AND G.CODPOSTRETAIL = 1 "
        "GROUP BY N.GEST, NS.CODOBIECT, NS.CODIOART ORDER BY 1, 2, 3");
    // The checks and the copy below rely on these three lines, so a different seed stops the test
    // here.
    ASSERT_EQ(lines.rows.size(), 3u);
    EXPECT_EQ(*lines.rows[0][3], "30.000");

    retail_->Must("CALL RETAIL1.CREATE_QLV_TEMP('TMP_NIRSTOC_MAN')");
    retail_->Must("DELETE FROM TMP_NIRSTOC_MAN");
    int n = 0;
    // The keys are made up locally as -1, -2, -3. The central columns store, object, article entry
    // and remaining quantity go in that order into the workstation's columns.
    for (const Row &row : lines.rows)
        retail_->Must("INSERT INTO TMP_NIRSTOC_MAN (CODNIRSTOC, CODGESTPROD, CODOBIECT, CODIOART, REST) "
                      "VALUES ($1, $2, $3, $4, $5)",
                      {std::to_string(--n), row[0], row[1], row[2], row[3]});
    // The routine's name has no schema and is found through the search path set by OpenOnFirm; the
    // carriage returns are plain white space to the server.
    retail_->Must(" DO LANGUAGE plpgsql $$ \rBEGIN  PERFORM  PKG_POSTRETAIL_GETSINTEZASTOC(); END; \r $$; ");
    EXPECT_EQ(retail_->Must("SELECT COUNT(*) FROM NIRSTOC").Value(), "3") << "the stale summary line is gone";
    // Checks one line by its value, since the count alone would not show quantities attached to
    // the wrong store or object.
    EXPECT_EQ(retail_->Must("SELECT rest FROM NIRSTOC WHERE codgest = 3 AND codobiect = 4").Value(), "12.000");

    // a line without its article is refused whole
    retail_->Must("INSERT INTO TMP_NIRSTOC_MAN (CODNIRSTOC, CODGESTPROD, REST) VALUES (-9, 1, 5)");
    // The added line has neither object nor article entry. The call must fail as a whole, and the
    // summary keeps its three lines.
    const Result bad = retail_->Run("SELECT PKG_POSTRETAIL_GETSINTEZASTOC()");
    EXPECT_EQ(bad.sqlstate, "P0001");
    EXPECT_EQ(retail_->Must("SELECT COUNT(*) FROM NIRSTOC").Value(), "3");
    // This session never created TMP_NIRSTOC_MAN, and the routine must refuse that too instead of
    // emptying the summary.
    auto fresh = Connect(*retailDb_, "RETAIL1");
    EXPECT_EQ(fresh->Run("SELECT PKG_POSTRETAIL_GETSINTEZASTOC()").sqlstate, "P0001");
}

TEST_F(Workstation, BothSidesShapeTheCopiedTablesAlike)
{
    // Rows travel between the two sides with INSERT ... VALUES and no column list, so a column
    // added or moved on one side alone would put values in the wrong place.
    const char *tables[] = {"promo",     "promopart", "promo1",   "promo1ser", "promo1cadou", "promo1cadouser",
                            "promosub",  "promoprag", "nart",     "ntaxe",     "nart1",       "nartobj",
                            "nartobj1",  "num",       "num1",     "pretm",     "pretmamb",    "ncatpret",
                            "codextalt", "syncpretretail"};
    // Folds a table into one text such as "name type, name type" in column order, so a difference
    // in name, order or type fails the comparison. The data_type column leaves out length and
    // precision, so those are not compared.
    const std::string sql = "SELECT string_agg(column_name || ' ' || data_type, ', ' ORDER BY ordinal_position) FROM "
                            "information_schema.columns WHERE table_schema = $1 AND table_name = $2";
    for (const char *t : tables)
        EXPECT_EQ(central_->Must(sql, {"demo", t}).Value(), retail_->Must(sql, {"retail1", t}).Value()) << t;
}

TEST_F(Workstation, PromotionsCopyParentsFirstAndDeleteChildrenFirst)
{
    // promotion 1 in the agent's insert order
    for (const char *t : {"PROMO", "PROMOPART", "PROMO1", "PROMO1SER", "PROMO1CADOU", "PROMO1CADOUSER", "PROMOSUB",
                          "PROMOPRAG"})
    {
        // PROMO1SER and PROMO1CADOUSER are not selected by promotion directly: the first is
        // reached through PROMO1, the second through PROMO1CADOU and then PROMO1. The other tables
        // are filtered by CODPROMO.
        const std::string central = std::string(t) == "PROMO1SER"
                                        ? "SELECT PS.* FROM DEMO.PROMO1SER PS, DEMO.PROMO1 P1 WHERE P1.CODPROMO = 1 AND "
                                          "PS.CODPROMO1 = P1.CODPROMO1"
                                    : std::string(t) == "PROMO1CADOUSER"
                                        ? "SELECT PCS.* FROM DEMO.PROMO1CADOUSER PCS, DEMO.PROMO1CADOU PS, DEMO.PROMO1 P1 "
                                          "WHERE P1.CODPROMO = 1 AND PS.CODPROMO1 = P1.CODPROMO1 AND PS.CODCADOU = PCS.CODCADOU"
                                        : "SELECT * FROM DEMO." + std::string(t) + " WHERE CODPROMO = 1";
        for (const Row &row : central_->Must(central).rows)
        {
            std::string ins = "INSERT INTO RETAIL1." + std::string(t) + " VALUES (";
            for (size_t i = 0; i < row.size(); ++i)
                ins += (i ? ", $" : "$") + std::to_string(i + 1);
            retail_->Must(ins + ")", row);
        }
    }
    EXPECT_EQ(retail_->Must("SELECT count(*) FROM PROMO1CADOUSER").Value(), "2");
    // promotion 3 goes, children first
    retail_->Must("BEGIN");
    // Gift rows hang either on a promotion line (CODPROMO1) or on the promotion itself (CODPROMO),
    // so they and their series are deleted once for each link. The series must go first, because
    // they are found through the gifts, and PROMO goes last, when nothing refers to it.
    for (const char *del :
         {"DELETE FROM PROMO1CADOUSER WHERE CODCADOU IN (SELECT PC.CODCADOU FROM PROMO1CADOU PC, PROMO1 P1 WHERE "
          "PC.CODPROMO1 = P1.CODPROMO1 AND P1.CODPROMO = 3)",
          "DELETE FROM PROMO1CADOUSER WHERE CODCADOU IN (SELECT CODCADOU FROM PROMO1CADOU WHERE CODPROMO = 3)",
          "DELETE FROM PROMO1SER WHERE CODPROMO1 IN (SELECT CODPROMO1 FROM PROMO1 WHERE CODPROMO = 3)",
          "DELETE FROM PROMO1CADOU WHERE CODPROMO1 IN (SELECT CODPROMO1 FROM PROMO1 WHERE CODPROMO = 3)",
          "DELETE FROM PROMO1CADOU WHERE CODPROMO = 3", "DELETE FROM PROMOPART WHERE CODPROMO = 3",
          "DELETE FROM PROMOSUB WHERE CODPROMO = 3", "DELETE FROM PROMOPRAG WHERE CODPROMO = 3",
          "DELETE FROM PROMO1 WHERE CODPROMO = 3", "DELETE FROM PROMO WHERE CODPROMO = 3"})
        retail_->Must(del);
    retail_->Must("COMMIT");
    EXPECT_EQ(retail_->Must("SELECT count(*) FROM PROMO").Value(), "2");
    // a parent with children cannot go first
    EXPECT_EQ(retail_->Run("DELETE FROM PROMO WHERE CODPROMO = 1").sqlstate, "23503");
}

TEST_F(Workstation, LoyaltyTotalsAreReplacedPerPartnerAndPerWorkstation)
{
    // the workstation sends partner 1's local totals, keyed -1, -2 ...
    const Result local = retail_->Must("SELECT \r  CODPUNCTAJ, \r  SUM(PUNCTE) AS PUNCTE, \r  SUM(VALOARE) AS VALOARE \r"
                                       "FROM \r  PARTPUNCTE \rWHERE \r  CODPART = 1 GROUP BY CODPUNCTAJ ORDER BY 1");
    ASSERT_EQ(local.rows.size(), 2u);
    auto other = Connect(*centralDb_, "DEMO"); // another workstation's session, mid-way through its own hand-over
    // The values are key, partner, scheme, workstation, points, value and a NULL. The 999 points
    // are easy to recognise when this row is finally taken over at the end of the test.
    other->Must("INSERT INTO DEMO.TMP_TOTALPUNCTE VALUES (-1, 1, 1, 2, 999, 99, NULL)");
    int key = 0;
    // Numbers the rows -1, -2 as the workstation does and sends them all for partner 1 and
    // workstation 1.
    for (const Row &row : local.rows)
        central_->Must("INSERT INTO DEMO.TMP_TOTALPUNCTE VALUES ($1, 1, $2, 1, $3, $4, NULL)",
                       {std::to_string(--key), row[0], row[1], row[2]});
    central_->Must("SELECT DEMO.PKG_POSTRETAIL_UPDATEPUNCTERETAIL(1, 1)");
    // Each entry is scheme:points:value, so "1:25:2.50" means 25 points worth 2.50 in scheme 1.
    EXPECT_EQ(Column(central_->Must("SELECT codpunctaj || ':' || puncte || ':' || valoare FROM TOTALPUNCTE "
                                    "WHERE codpart = 1 AND codpostretail = 1")),
              (std::set<std::string>{"1:25:2.50", "2:5:0.50"}));
    EXPECT_EQ(other->Must("SELECT count(*) FROM DEMO.TMP_TOTALPUNCTE").Value(), "1") << "the other hand-over waits";
    // what the partner holds at the other workstations, as the point of sale asks
    const Result elsewhere = central_->Must(
        "SELECT SUM(PUNCTE) AS PUNCTE, SUM(VALOARE) AS VALOARE FROM DEMO.TOTALPUNCTE WHERE CODPART = 1 AND "
        "CODPOSTRETAIL <> 1");
    // The 999 points handed over for workstation 2 are not in this sum yet, because that session
    // has not had them applied.
    EXPECT_EQ(*elsewhere.rows[0][0], "60");
    // Value per point is the granted value divided by the points. The CASE gives 0 where the
    // points are 0 or NULL, which would otherwise end in a division by zero or an empty result.
    const Result list = central_->Must(
        "SELECT \r  T.CODPUNCTAJ, \r  CASE \r    WHEN COALESCE(U.PUNCTE, 0) <> 0 THEN U.VALACORDATA / U.PUNCTE \r    ELSE 0\r"
        "  END AS PARITATEPUNCT \rFROM \rDEMO.TOTALPUNCTE T, \rDEMO.PUNCTAJE P,\rDEMO.PUNCTEUSE U\rWHERE \r  CODPART = 1 "
        "AND CODPOSTRETAIL <> 1\r  AND T.CODPUNCTAJ = P.CODPUNCTAJ\r  AND U.CODPUNCTAJ = P.CODPUNCTAJ\r ORDER BY 1");
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(std::stod(*list.rows[0][1]), 0.1);
    EXPECT_EQ(std::stod(*list.rows[1][1]), 0.0) << "a scheme whose limit is 0";

    // the central client takes over all totals of workstation 2
    other->Must("SELECT DEMO.PKG_POSTRETAIL_PREIA_PUNCTE_PEBAZA(2)");
    // The row that waited in the other session is now the only total of workstation 2: its totals
    // were replaced, not added to.
    EXPECT_EQ(Column(central_->Must("SELECT codpart || ':' || codpunctaj || ':' || puncte FROM TOTALPUNCTE WHERE "
                                    "codpostretail = 2")),
              (std::set<std::string>{"1:1:999"}));
    EXPECT_EQ(central_->Run("SELECT DEMO.PKG_POSTRETAIL_UPDATEPUNCTERETAIL(NULL, 1)").sqlstate, "P0001");
    EXPECT_EQ(central_->Run("SELECT DEMO.PKG_POSTRETAIL_PREIA_PUNCTE_PEBAZA(9)").sqlstate, "P0001");
    // Both refused calls, and the take-over for workstation 2 before them, leave the two totals of
    // workstation 1 in place.
    EXPECT_EQ(central_->Must("SELECT count(*) FROM TOTALPUNCTE WHERE codpostretail = 1").Value(), "2");
}
