// The session side of the emulated server as every connection of the client uses it: the open
// sequence, accounts, session variables, working tables, record locks, months and constants.
#include "Pg.h"

#include <gtest/gtest.h>

#include <memory>

using namespace testsupport;
using namespace servertest;

namespace
{

class OnFirm : public ::testing::TestWithParam<Server>
{
protected:
    void SetUp() override { db_ = std::make_unique<ScratchDatabase>(GetParam()); }

    // A connection of the application account, opened on the firm the way the client opens it.
    std::unique_ptr<Session> Open(const std::string &user = "qlvapp", bool createTemps = true)
    {
        auto s = std::make_unique<Session>(db_->ConnInfo(user, user == "qlvapp" ? AppPassword() : UserPassword(user)));
        EXPECT_TRUE(s->Connected()) << s->ConnectError();
        if (s->Connected())
            OpenOnFirm(*s, Firm(), createTemps);
        return s;
    }
    std::string Firm() const { return FirmOf(GetParam()); }

    std::unique_ptr<ScratchDatabase> db_;
};

std::string Name(const ::testing::TestParamInfo<Server> &i) { return i.param == Server::Central ? "central" : "retail"; }

} // namespace

TEST_P(OnFirm, OpenSequenceSetsTheRomanianSessionForEveryAccount)
{
    for (const std::string user : {"qlvapp", "admin", "ana"})
    {
        auto s = Open(user);
        ASSERT_TRUE(s->Connected());
        EXPECT_EQ(s->Must("SHOW lc_messages").Value(), "ro_RO.UTF-8") << user;
        EXPECT_EQ(s->Must("SHOW lc_numeric").Value(), "ro_RO.UTF-8") << user;
        EXPECT_EQ(s->Must("SELECT DATE '2024-01-31'::text").Value(), "31.01.2024") << user;
        EXPECT_EQ(s->Must("SELECT '31.01.2024'::date = DATE '2024-01-31'").Value(), "t") << user;
        // unqualified firm names resolve in the firm schema (PUBLIC, first on the path, holds nothing)
        EXPECT_EQ(s->Must("SELECT to_regclass('postretail')::text").Value(), "postretail") << user;
        EXPECT_EQ(s->Must("SELECT count(*) FROM pg_class WHERE relnamespace = 'public'::regnamespace").Value(), "0");
    }
}

TEST_P(OnFirm, AccountsAreCheckedByTheServer)
{
    Session locked(db_->ConnInfo("blocat", UserPassword("blocat")));
    EXPECT_FALSE(locked.Connected());
    EXPECT_NE(locked.ConnectError().find("is not permitted to log in"), std::string::npos) << locked.ConnectError();

    Session wrong(db_->ConnInfo("admin", "not-the-password"));
    EXPECT_FALSE(wrong.Connected());
    EXPECT_NE(wrong.ConnectError().find("password authentication failed"), std::string::npos) << wrong.ConnectError();

    auto s = Open();
    const Result users = s->Must("SELECT CodUtilizator, Inactiv, MID, zile_valab_pass, DATA_PAROLA FROM "
                                 "QLVADMIN.UTILIZATOR WHERE UPPER(USERNAME)=UPPER($1)",
                                 {"inactiv"});
    ASSERT_EQ(users.rows.size(), 1u);
    EXPECT_EQ(*users.rows[0][1], "1");
}

TEST_P(OnFirm, CreatingTheWorkingTablesAgainKeepsThemAndSaysNothing)
{
    auto s = Open();
    s->Must("INSERT INTO TMP_MANEVRA (CODUNIC) VALUES (7)");
    const int before = s->Notices();
    s->Must("CALL " + Firm() + ".CREATE_QLV_TEMPS()");
    s->Must("CALL " + Firm() + ".CREATE_QLV_TEMP('TMP_MANEVRA')");
    EXPECT_EQ(s->Notices(), before);
    EXPECT_EQ(s->Must("SELECT count(*) FROM TMP_MANEVRA").Value(), "1");
    // only the unqualified name reaches the session's table
    EXPECT_FALSE(s->Run("SELECT * FROM " + Firm() + ".TMP_MANEVRA").ok);
}

TEST_P(OnFirm, WorkingTablesBelongToTheirSessionAndAcceptIncompleteRows)
{
    auto a = Open();
    auto b = Open();
    a->Must("INSERT INTO TMP_NART (CODARTICOL) VALUES (1)"); // NART requires DEN_ARTICOL; its working copy not
    a->Must("INSERT INTO TMP_NART (CODARTICOL) VALUES (1)"); // nor a unique key
    EXPECT_EQ(a->Must("SELECT count(*) FROM TMP_NART").Value(), "2");
    EXPECT_EQ(b->Must("SELECT count(*) FROM TMP_NART").Value(), "0");
    // a commit keeps the rows (ON COMMIT PRESERVE ROWS)
    a->Must("BEGIN");
    a->Must("INSERT INTO TMP_MANEVRA (CODUNIC) VALUES (1)");
    a->Must("COMMIT");
    EXPECT_EQ(a->Must("SELECT count(*) FROM TMP_MANEVRA").Value(), "1");

    auto c = Open("qlvapp", false);
    EXPECT_FALSE(c->Run("SELECT * FROM TMP_NART").ok) << "SkipCreateTemps: no working tables";
    c->Must("CALL " + Firm() + ".CREATE_QLV_TEMP('TMP_NART')");
    EXPECT_EQ(c->Must("SELECT count(*) FROM TMP_NART").Value(), "0");
}

TEST_P(OnFirm, WorkingTablesKeepTheRulesOfTheirTables)
{
    Session super(db_->ConnInfo());
    super.Must("ALTER TABLE " + Firm() + ".NCATPRET ADD CONSTRAINT ck_ncatpret_tip CHECK (tip BETWEEN 1 AND 11)");
    auto s = Open();
    s->Must("INSERT INTO TMP_NCATPRET (CODCATPRET, DENUMIRE) VALUES (9, NULL)"); // NOT NULL is not kept
    EXPECT_EQ(s->Must("SELECT tip FROM TMP_NCATPRET").Value(), "1") << "defaults are kept";
    EXPECT_EQ(s->Run("INSERT INTO TMP_NCATPRET (CODCATPRET, TIP) VALUES (10, 12)").sqlstate, "23514");
    // rows are found by their first column: indexed, not unique
    EXPECT_EQ(s->Must("SELECT count(*) FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = "
                      "i.indkey[0] WHERE i.indrelid = 'pg_temp.tmp_ncatpret'::regclass AND a.attname = 'codcatpret' "
                      "AND NOT i.indisunique")
                  .Value(),
              "1");
}

// A second index of the same columns costs every write of its table and serves no read.
TEST_P(OnFirm, NoTableCarriesTwoIdenticalIndexes)
{
    Session super(db_->ConnInfo());
    EXPECT_EQ(super.Must("SELECT COALESCE(string_agg(x.dubluri, '; '), '') FROM (SELECT string_agg(i.relname::text, ' = ' "
                         "ORDER BY i.relname) dubluri FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid JOIN "
                         "pg_class t ON t.oid = x.indrelid JOIN pg_namespace n ON n.oid = t.relnamespace WHERE "
                         "n.nspname IN ('" + Firm() + "', 'qlvadmin') GROUP BY x.indrelid, x.indkey::text, "
                         "x.indclass::text, x.indisunique, COALESCE(pg_get_expr(x.indpred, x.indrelid), ''), "
                         "COALESCE(pg_get_expr(x.indexprs, x.indrelid), '') HAVING count(*) > 1) x")
                  .Value(),
              "");
}

TEST_P(OnFirm, ClearingEmptiesOnlyTheSessionsWorkingTables)
{
    auto s = Open();
    s->Must("INSERT INTO TMP_MANEVRA (CODUNIC) VALUES (1), (2)");
    s->Must("SELECT SP_CLEARTABLE('TMP_MANEVRA')");
    EXPECT_EQ(s->Must("SELECT count(*) FROM TMP_MANEVRA").Value(), "0");
    s->Must("INSERT INTO TMP_MANEVRA (CODUNIC) VALUES (1)");
    s->Must("SELECT PKG_GLOBALS_CLEARTABLE('tmp_manevra')");
    EXPECT_EQ(s->Must("SELECT count(*) FROM TMP_MANEVRA").Value(), "0");

    const std::string articles = s->Must("SELECT count(*) FROM NART").Value();
    struct Case
    {
        const char *name, *expected;
    } cases[] = {{"NART", "nu exista in aceasta sesiune"},
                 {"TMP_MANEVRA; DELETE FROM NART", "invalid"},
                 {"", "invalid"}};
    for (const Case &c : cases)
    {
        const Result r = s->Run("SELECT SP_CLEARTABLE($1)", {std::string(c.name)});
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.sqlstate, "P0001") << c.name;
        EXPECT_NE(r.message.find(c.expected), std::string::npos) << r.message;
    }
    EXPECT_EQ(s->Must("SELECT count(*) FROM NART").Value(), articles);
}

TEST_P(OnFirm, SessionVariablesSurviveCommitsAndRollBackWithTheirTransaction)
{
    auto s = Open();
    auto other = Open();
    // never set: the client's direct read fails ("lost session"), the tolerant one gives NULL
    const Result unset = s->Run("SELECT CURRENT_SETTING('PKG_GLOBALS.ANLUCRU')");
    EXPECT_FALSE(unset.ok);
    EXPECT_EQ(unset.sqlstate, "42704");

    s->Must("SELECT PKG_GLOBALS_SETUSERID(7)");
    s->Must("SELECT PKG_GLOBALS_SETLUNALUCRU(2024, 3)");
    s->Must("SELECT PKG_GLOBALS_SETSUBUNITATE(2)");
    s->Must("SELECT PKG_GLOBALS_SETFIRMANAME($1)", {Firm()});
    EXPECT_EQ(s->Must("SELECT current_setting('PKG_GLOBALS.USERID', true)::numeric").Value(), "7");
    EXPECT_EQ(s->Must("SELECT CURRENT_SETTING('PKG_GLOBALS.ANLUCRU')").Value(), "2024");
    EXPECT_EQ(s->Must("SELECT CURRENT_SETTING('PKG_GLOBALS.LUNALUCRU')").Value(), "3");
    EXPECT_EQ(s->Must("SELECT * FROM PKG_GLOBALS_GETSUBUNITATE(NULL, NULL)").Value(), "2");
    EXPECT_EQ(s->Must("SELECT (SELECT PKG_GLOBALS_GETSUBUNITATE.QUELVAR_RESULT FROM PKG_GLOBALS_GETSUBUNITATE(null, null))")
                  .Value(),
              "2");
    EXPECT_EQ(s->Must("SELECT CURRENT_SETTING('PKG_GLOBALS.FIRMANAME')").Value(), Firm());
    EXPECT_EQ(other->Must("SELECT current_setting('PKG_GLOBALS.USERID', true)").Value(), "<null>")
        << "another session has its own variables";

    s->Must("BEGIN");
    s->Must("SELECT PKG_GLOBALS_SETUSERID(8)");
    s->Must("COMMIT");
    EXPECT_EQ(s->Must("SELECT * FROM PKG_GLOBALS_GETUSERID(NULL, NULL)").Value(), "8");

    s->Must("BEGIN");
    s->Must("SELECT PKG_GLOBALS_SETUSERID(9)");
    s->Must("SELECT PKG_GLOBALS_SETLUNALUCRU(2024, 5, 1)");
    EXPECT_EQ(s->Must("SELECT * FROM PKG_GLOBALS_GETUSERID(NULL, NULL)").Value(), "9");
    s->Must("ROLLBACK");
    EXPECT_EQ(s->Must("SELECT * FROM PKG_GLOBALS_GETUSERID(NULL, NULL)").Value(), "8");
    EXPECT_EQ(s->Must("SELECT CURRENT_SETTING('PKG_GLOBALS.LUNALUCRU')").Value(), "3");

    // the record being listed, read the way the client's SQL reads it
    s->Must("SELECT PKG_GLOBALS_SET_RECID_DOC_LISTARE(123456789012)");
    EXPECT_EQ(s->Must("SELECT TO_NUMBER((select current_setting('PKG_GLOBALS.RECID_DOC_LISTARE', 'True')),"
                      "'999999999999999999')")
                  .Value(),
              "123456789012");
    s->Must("SELECT PKG_GLOBALS_SET_RECID_DOC_LISTARE(5)");
    s->Must("SELECT PKG_GLOBALS_RESTORE_OLDRECID_DOC_LISTARE()");
    EXPECT_EQ(s->Must("SELECT * FROM PKG_GLOBALS_GET_RECID_DOC_LISTARE(NULL, NULL)").Value(), "123456789012");
}

TEST_P(OnFirm, WrongArgumentsRaiseAClearErrorAndChangeNothing)
{
    auto s = Open();
    s->Must("SELECT PKG_GLOBALS_SETLUNALUCRU(2024, 3)");
    s->Must("SELECT PKG_GLOBALS_SETSUBUNITATE(2)");
    struct Case
    {
        const char *sql, *expected;
    } cases[] = {
        {"SELECT PKG_GLOBALS_SETLUNALUCRU(2024, 13)", "Luna invalida: 13.2024"},
        {"SELECT PKG_GLOBALS_SETLUNALUCRU(NULL, 3)", "Luna invalida"},
        {"SELECT PKG_GLOBALS_SETSUBUNITATE(99)", "Subunitatea 99 nu exista"},
        {"SELECT PKG_GLOBALS_SETUSERID(1.5)", "invalid"},
        {"SELECT PKG_GLOBALS_SETFIRMANAME('demo; drop schema x')", "Nume de firma invalid"},
        {"SELECT PKG_SETLUNI_SETLUNACURENTA(2025, 1)", "in afara lunilor firmei"},
        {"CALL CREATE_QLV_TEMP('TMP_NUEXISTA')", "TMP_NUEXISTA nu este definita"},
        {"CALL CREATE_QLV_TEMP('x''); DROP TABLE nart; --')", "invalid"},
        {"SELECT * FROM QLVADMIN.PKG_LIST_UTILS_GET_SEQ_NEXTVAL(NULL, 'DEMO', 'SEQ_NUEXISTA')", "nu exista"},
        {"SELECT * FROM QLVADMIN.PKG_LIST_UTILS_GET_SEQ_NEXTVAL(NULL, 'x', 'y''); select 1; --')", "invalid"},
        {"SELECT * FROM QLVADMIN.PKG_USERFIRME_GET_FIRMA_BLOCAT(NULL, 42)", "Firma cu codul 42 nu exista"},
    };
    for (const Case &c : cases)
    {
        const Result r = s->Run(c.sql);
        EXPECT_FALSE(r.ok) << c.sql;
        EXPECT_EQ(r.sqlstate, "P0001") << c.sql << ": " << r.message;
        EXPECT_NE(r.message.find(c.expected), std::string::npos) << c.sql << ": " << r.message;
    }
    EXPECT_EQ(s->Must("SELECT CURRENT_SETTING('PKG_GLOBALS.LUNALUCRU')").Value(), "3");
    EXPECT_EQ(s->Must("SELECT * FROM PKG_GLOBALS_GETSUBUNITATE(NULL, NULL)").Value(), "2");
    EXPECT_EQ(s->Must("SELECT an || '-' || luna FROM SETLUNI WHERE tip = 'CURENTA'").Value(), "2024-3");
    EXPECT_EQ(s->Must("SELECT to_regclass('nart') IS NOT NULL").Value(), "t");
}

TEST_P(OnFirm, ARecordLockedByOneSessionIsRefusedToAnother)
{
    auto a = Open("admin");
    auto b = Open("ana");
    // the client's form: upper-cased DO block
    const auto lockSql = [](int cod, int user) {
        return " DO LANGUAGE plpgsql $$ \rBEGIN  PERFORM  LOCKDOCEDITAT( 'NART','CODARTICOL'," + std::to_string(cod) +
               "," + std::to_string(user) + "); END; \r $$; ";
    };
    const auto unlockSql = [](int cod, int user) {
        return " DO LANGUAGE plpgsql $$ \rBEGIN  PERFORM  UNLOCKDOCEDITAT('NART'," + std::to_string(cod) + "," +
               std::to_string(user) + "); END; \r $$; ";
    };
    a->Must("BEGIN");
    a->Must(lockSql(1, 1));
    a->Must("COMMIT");
    const Result refused = b->Run(lockSql(1, 2));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.sqlstate, "55P03");
    EXPECT_NE(refused.message.find("ADMIN"), std::string::npos) << refused.message;
    b->Must(lockSql(2, 2));                 // another record is free
    a->Must(lockSql(1, 1));                 // the holder may lock again
    b->Must(unlockSql(1, 2));               // releasing what one does not hold changes nothing
    EXPECT_FALSE(b->Run(lockSql(1, 2)).ok); // still held by a
    a->Must(unlockSql(1, 1));
    b->Must(lockSql(1, 2));
    EXPECT_FALSE(a->Run(lockSql(1, 1)).ok) << "now b holds it";

    // a session that ends leaves its locks free
    const std::string pidB = std::to_string(b->BackendPid());
    b.reset();
    for (int i = 0; i < 100 && a->Must("SELECT count(*) FROM pg_stat_activity WHERE pid = " + pidB).Value() != "0"; ++i)
        a->Must("SELECT pg_sleep(0.05)");
    a->Must(lockSql(1, 1));
    a->Must(lockSql(2, 1));
    EXPECT_EQ(a->Must("SELECT count(*) FROM DOCEDITAT WHERE pid = pg_backend_pid()").Value(), "2");
    a->Must("SELECT PKG_SERVICE_UNLOCK_USER_RECORDS()");
    EXPECT_EQ(a->Must("SELECT count(*) FROM DOCEDITAT").Value(), "0");
    auto c = Open("ana");
    c->Must(lockSql(1, 2));
}

TEST_P(OnFirm, MonthsAndConstantsFollowTheFirmsCalendar)
{
    auto s = Open("ana");
    EXPECT_EQ(s->Must("SELECT pan || '-' || pluna FROM PKG_SETLUNI_GETLUNAINITIALA(NULL, NULL)").Value(), "2024-1");
    EXPECT_EQ(s->Must("SELECT pan || '-' || pluna FROM PKG_SETLUNI_GETLUNACURENTA(NULL, NULL)").Value(), "2024-3");
    EXPECT_EQ(s->Must("SELECT pan || '-' || pluna FROM PKG_SETLUNI_GETLUNAMAXIMA(NULL, NULL)").Value(), "2024-6");
    s->Must("SELECT PKG_SETLUNI_SETLUNACURENTA(2024, 6)");
    EXPECT_EQ(s->Must("SELECT pan || '-' || pluna FROM PKG_SETLUNI_GETLUNACURENTA(NULL, NULL)").Value(), "2024-6");

    const auto value = [&](const std::string &symbol, int year, int month) {
        return s->Must("SELECT QUELVAR_RESULT FROM PKG_CATEGCONST_GETVALCONSTANTA(NULL, $1, $2, $3)",
                       {symbol, std::to_string(year), std::to_string(month)})
            .Value();
    };
    EXPECT_EQ(value("ZecimaleCalc", 2024, 4), "2");
    EXPECT_EQ(value("ZECIMALECALC", 2024, 5), "3");
    EXPECT_EQ(value(" zecimalecalc ", 2024, 4), "2") << "a symbol is read trimmed, whatever its case";
    EXPECT_EQ(s->Must("SELECT QUELVAR_RESULT FROM PKG_CATEGCONST_GETCODCONSTBYSIMBOL(NULL, ' zecimaleCALC')").Value(),
              "3");
    EXPECT_EQ(s->Must("SELECT QUELVAR_RESULT FROM PKG_CATEGCONST_GETDENCONSTANTA(NULL, 'zecimalecalc ')").Value(),
              "Zecimale de calcul");
    EXPECT_EQ(s->Must("SELECT QUELVAR_RESULT FROM PKG_CATEGCONST_GETDENCONSTANTA(NULL, 'NuExista')").Value(), "<null>");
    EXPECT_EQ(value("ZecimaleCalc", 2023, 12), "<null>") << "before its first month";
    EXPECT_EQ(value("CodCatPretEmul", 2024, 3), "1");
    EXPECT_EQ(value("ConstantaGoala", 2024, 3), "<null>");
    EXPECT_EQ(value("NuExista", 2024, 3), "<null>");
    EXPECT_EQ(s->Must("SELECT QUELVAR_RESULT FROM PKG_CATEGCONST_GETCODCONSTBYSIMBOL(NULL, 'NuExista')").Value(), "<null>");
    // a user constant answers for the session's user only
    EXPECT_EQ(value("CodCatPretEmulUsr", 2024, 3), "<null>");
    s->Must("SELECT PKG_GLOBALS_SETUSERID(2)");
    EXPECT_EQ(value("CodCatPretEmulUsr", 2024, 3), "2");
}

TEST_P(OnFirm, SequencesAndAddressesAnswerAsTheClientAsks)
{
    auto s = Open();
    const long long first = std::stoll(
        s->Must("SELECT * FROM QLVADMIN.PKG_LIST_UTILS_GET_SEQ_NEXTVAL(NULL, $1, 'SEQ_JOBUNIC')", {Firm()}).Value());
    const long long second = std::stoll(
        s->Must("SELECT * FROM QLVADMIN.PKG_LIST_UTILS_GET_SEQ_NEXTVAL(NULL, $1, 'seq_jobunic')", {Firm()}).Value());
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(s->Must("SELECT (Select GetAdresa.QUELVAR_Result from  GetAdresa (Null,'3','Str. Lalelelor','10',"
                      "'12','A1',NULL,'',' 4 ', null))")
                  .Value(),
              "Str. Lalelelor, Nr. 10-12, Bl. A1, Ap. 4");
}

INSTANTIATE_TEST_SUITE_P(Both, OnFirm, ::testing::Values(Server::Central, Server::Retail), Name);

// The firm row exactly as the connection reads it when it opens on the central firm.
TEST(FirmIdentity, TheOpenSequencesFirmQueryReadsTheSeededFirm)
{
    ScratchDatabase db(Server::Central);
    Session s(db.ConnInfo("qlvapp", AppPassword()));
    ASSERT_TRUE(s.Connected()) << s.ConnectError();
    OpenOnFirm(s, "DEMO");
    const std::string sql =
        "SELECT \r"
        "  F.CODFIRMA,F.DENFIRMA,F.SKEMAFIRMA, F.EMAIL, F.NUMEADMIN || ' ' || F.Prenumeadmin as Administrator, \r"
        "  F.CODFISCAL, \r"
        "  F.NRJ AS NRREGCOM, \r"
        " (Select GetAdresa.QUELVAR_Result from  QLVADMIN.GetAdresa (Null,f.sector,f.strada,f.nr1,f.nr2,f.bloc,"
        "f.scara,f.etaj,f.ap, null)) AS ADRESA, \r"
        "  l.den_localit AS ORAS, j.SimbAuto AS JUDET, f.capitals, f.telefon1, f.telefon2, f.fax, F.IDFIRMA, "
        "F.Version, F.ISQLVRETAIL, F.CODPOSTAL, F.SECTOR, F.TIPREPREZENTANT, F.CODREPREZENTANT\r"
        "FROM QLVADMIN.FIRMA F \r"
        "  LEFT JOIN QLVADMIN.nlocalit l  ON l.CODlocalit = f.CODlocalit \r"
        "  LEFT JOIN QLVADMIN.njudet j ON j.codjudet = l.codjudet \r"
        "WHERE  UPPER(F.SKEMAFIRMA) = 'DEMO'";
    const Result r = s.Must(sql);
    ASSERT_EQ(r.rows.size(), 1u);
    const auto col = [&](const std::string &name) {
        for (size_t i = 0; i < r.columns.size(); ++i)
            if (r.columns[i] == name)
                return r.rows[0][i].value_or("<null>");
        return std::string("<no column>");
    };
    EXPECT_EQ(col("denfirma"), "DEMO SRL");
    EXPECT_EQ(col("administrator"), "POPESCU MARIA");
    EXPECT_EQ(col("adresa"), "Str. Lalelelor, Nr. 10, Bl. A1, Sc. 2, Et. 3, Ap. 12");
    EXPECT_EQ(col("oras"), " bucuresti ");
    EXPECT_EQ(col("judet"), "B");
    EXPECT_EQ(col("codpostal"), "123");
    EXPECT_EQ(col("sector"), "3");
    EXPECT_EQ(col("codreprezentant"), "1");

    // the representative's registered office
    const Result rep = s.Must("SELECT P.Den_Part FROM  NAGENDA A  LEFT  JOIN NPART P ON P.CODPART = A.CODPART "
                              "WHERE A.CodPart = 1 AND (CAST(A.SEDIUSOCIAL AS INTEGER) & 4) = 4");
    EXPECT_EQ(rep.Value(), "CLIENT ALFA SRL");
    // a referenced partner cannot go, and the constraint names itself
    const Result fk = s.Run("DELETE FROM npart WHERE codpart = 2");
    EXPECT_EQ(fk.sqlstate, "23503");
    EXPECT_NE(fk.message.find("\"fk_"), std::string::npos) << fk.message;
}

// Outgoing messages are shared tables: each session sees, clears and delivers only its own rows.
TEST(Messages, EachSessionWritesClearsAndDeliversOnlyItsOwnRows)
{
    ScratchDatabase db(Server::Retail);
    Session a(db.ConnInfo("qlvapp", AppPassword())), b(db.ConnInfo("qlvapp", AppPassword()));
    ASSERT_TRUE(a.Connected() && b.Connected());
    OpenOnFirm(a, "RETAIL1");
    OpenOnFirm(b, "RETAIL1");
    for (Session *s : {&a, &b})
    {
        s->Must("INSERT INTO QLVADMIN.TMP_MESAJE VALUES (NULL, 'pret nou', 'pret nou', 'BAZA', 'RETAIL1', "
                "'10.03.2024 09:00', -1, NULL)");
        s->Must("INSERT INTO QLVADMIN.TMP_MESAJE1 VALUES (NULL, 'ADMIN', 0, 0, NULL), (NULL, 'ANA', 0, 0, NULL)");
    }
    EXPECT_EQ(a.Must("SELECT count(*) FROM QLVADMIN.TMP_MESAJE1").Value(), "2");
    // the announcement clears the tables before writing: b's message must survive that
    a.Must("DELETE FROM QLVADMIN.TMP_MESAJE");
    a.Must("DELETE FROM QLVADMIN.TMP_MESAJE1");
    EXPECT_EQ(b.Must("SELECT count(*) FROM QLVADMIN.TMP_MESAJE1").Value(), "2");
    b.Must(" DO LANGUAGE plpgsql $$ \rBEGIN  PERFORM  QLVADMIN.PKG_MESAJE_GET_MESAJ_RETAIL(); END; \r $$; ");
    EXPECT_EQ(b.Must("SELECT count(*) FROM QLVADMIN.MESAJE").Value(), "1");
    EXPECT_EQ(b.Must("SELECT count(*) FROM QLVADMIN.MESAJE1 D JOIN QLVADMIN.MESAJE M ON M.CODMESAJ = D.CODMESAJ").Value(),
              "2");
    EXPECT_EQ(b.Must("SELECT count(*) FROM QLVADMIN.TMP_MESAJE").Value(), "0");
    EXPECT_EQ(a.Must("SELECT QUELVAR_RESULT FROM QLVADMIN.PKG_MESAJE_GET_MESAJE_NOI(NULL, 'ana', 'RETAIL1')").Value(),
              "1");
    // a session cannot hand its rows to another one
    a.Must("INSERT INTO QLVADMIN.TMP_MESAJE (text) VALUES ('x')");
    EXPECT_FALSE(a.Run("UPDATE QLVADMIN.TMP_MESAJE SET sesiune = " + std::to_string(b.BackendPid())).ok);
}

// The administration answers of the log-on about firms, users and their subunits.
TEST(Administration, FirmsUsersAndSubunitsAnswerFromTheirTables)
{
    ScratchDatabase db(Server::Central);
    Session s(db.ConnInfo("qlvapp", AppPassword()));
    ASSERT_TRUE(s.Connected()) << s.ConnectError();
    OpenOnFirm(s, "DEMO");
    struct Case
    {
        const char *sql, *expected;
    } cases[] = {
        {"SELECT QUELVAR_RESULT FROM QLVADMIN.PKG_USERFIRME_GET_FIRMA_BLOCAT(NULL, 1)", "0"},
        {"SELECT QUELVAR_RESULT FROM QLVADMIN.PKG_USERFIRME_GET_FIRMA_BLOCAT(NULL, 3)", "1"},
        {"SELECT QUELVAR_RESULT FROM QLVADMIN.PKG_USERFIRME_GET_FIRMA_ISQLVRETAIL(NULL, 1)", "0"},
        {"SELECT QUELVAR_RESULT FROM QLVADMIN.PKG_USERFIRME_GETUSERGRUP(NULL, 1)", "1"},
        {"SELECT QUELVAR_RESULT FROM QLVADMIN.PKG_USERFIRME_GETUSERGRUP(NULL, 99)", "0"},
        {"SELECT QUELVAR_RESULT FROM QLVADMIN.PKG_USERFIRME_GETDEFAULTSUBUNIT(NULL, 2, 1)", "2"},
        {"SELECT QUELVAR_RESULT FROM QLVADMIN.PKG_USERFIRME_GETDEFAULTSUBUNIT(NULL, 1, 1)", "1"},
        {"SELECT QUELVAR_RESULT FROM QLVADMIN.PKG_USERFIRME_GETSERVICEVERSION(NULL, NULL)", "2.67"},
        {"SELECT BLOCAT FROM QLVADMIN.FIRMA WHERE UPPER(SkemaFirma) = UPPER('demo')", "0"},
        {"SELECT (SELECT QUELVAR_RESULT FROM QLVADMIN.PKG_MESAJE_GET_SYSDATE(NULL, NULL))::date = current_date", "t"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(s.Must(c.sql).Value(), c.expected) << c.sql;

    const auto dedicated = [&](int user) {
        s.Must("SELECT QLVADMIN.PKG_USERFIRME_GETSUBUNITATI(" + std::to_string(user) + ", 1)");
        return s.Must("SELECT string_agg(CODSUBUNIT::text, ',' ORDER BY CODSUBUNIT) FROM TMP_SUBUNITDEDICATE").Value();
    };
    EXPECT_EQ(dedicated(2), "2") << "restricted to subunit 2";
    EXPECT_EQ(dedicated(1), "1,2,3");

    s.Must("SELECT QLVADMIN.PKG_USERFIRME_SETUSERFIRME(1, 1, 3, 2024, 3)");
    EXPECT_EQ(s.Must("SELECT QUELVAR_RESULT FROM QLVADMIN.PKG_USERFIRME_GETDEFAULTSUBUNIT(NULL, 1, 1)").Value(), "3");
    EXPECT_EQ(s.Must("SELECT FIRMAACTIVA FROM QLVADMIN.UTILIZATOR WHERE CODUTILIZATOR = 1").Value(), "1");
    s.Must("SELECT QLVADMIN.PKG_USERFIRME_LOGOFF(1)");
    EXPECT_EQ(s.Must("SELECT FIRMAACTIVA FROM QLVADMIN.UTILIZATOR WHERE CODUTILIZATOR = 1").Value(), "<null>");
    EXPECT_EQ(s.Run("SELECT QLVADMIN.PKG_USERFIRME_SETUSERFIRME(1, 99, 3, 2024, 3)").sqlstate, "P0001");
}

// Display texts of lookups: only the table's own columns may be joined, nothing else reaches the SQL.
TEST(Lookups, DecodeJoinsTheNamedColumnsOfOneRecordAndNothingElse)
{
    ScratchDatabase db(Server::Central);
    Session s(db.ConnInfo("qlvapp", AppPassword()));
    ASSERT_TRUE(s.Connected()) << s.ConnectError();
    OpenOnFirm(s, "DEMO");
    const auto decode = [&](const std::string &table, const std::string &field, const std::string &expr,
                            const std::string &cod) {
        return s.Run("SELECT QUELVAR_RESULT FROM PKG_DECODE_DODECODE(NULL, $1, $2, $3, $4)", {table, field, expr, cod});
    };
    struct Ok
    {
        const char *table, *field, *expr, *cod, *expected;
    } good[] = {
        {"NPART", "CODPART", "DEN_PART", "2", "FURNIZOR BETA SA"},
        {"npart", "codpart", "Den_Part ||';'|| RegCom", "1", "CLIENT ALFA SRL;J12/345/2010"},
        {"NPART", "CODPART", "DEN_PART ||';'|| REGCOM", "3", "ION POPESCU;"}, // a NULL part stays empty
        {"NPERS", "LOGONNAME", "Nume || Chr(13) || Prenume", "2", "IONESCU\rANA"},
        {"QLVADMIN.UTILIZATOR", "CODUTILIZATOR", "NUME", "1", "Administrator"},
        {"NPART", "CODPART", "DEN_PART", "99", "<null>"},
        {"NUEXISTA", "COD", "DEN", "1", "<null>"},
    };
    for (const Ok &c : good)
    {
        const Result r = decode(c.table, c.field, c.expr, c.cod);
        ASSERT_TRUE(r.ok) << c.expr << ": " << r.message;
        EXPECT_EQ(r.Value(), c.expected) << c.table << " " << c.expr;
    }
    const char *bad[][3] = {
        {"NPART", "CODPART", "DEN_PART || (SELECT string_agg(username, ',') FROM qlvadmin.utilizator)"},
        {"NPART", "CODPART", "pg_read_file('/etc/passwd')"},
        {"NPART", "CODPART", "NUEXISTA"},
        {"NPART", "CODPART = 1 OR 1", "DEN_PART"},
        {"NPART; DROP TABLE NPART", "CODPART", "DEN_PART"},
        {"PG_CATALOG.PG_AUTHID", "OID", "ROLNAME"},
    };
    for (const auto &c : bad)
    {
        const Result r = decode(c[0], c[1], c[2], "1");
        EXPECT_FALSE(r.ok) << c[0] << " " << c[1] << " " << c[2];
        EXPECT_EQ(r.sqlstate, "P0001") << r.message;
    }
}

// Configuration files handed to users, and each user's own mail account.
TEST(Administration, ConfigurationFilesAndMailAccountsGoToTheirOwnUsers)
{
    ScratchDatabase db(Server::Central);
    Session admin(db.ConnInfo("admin", UserPassword("admin")));
    ASSERT_TRUE(admin.Connected()) << admin.ConnectError();
    OpenOnFirm(admin, "DEMO");
    admin.Must("INSERT INTO TMP_UTILIZATOR (CODUTILIZATOR) VALUES (2)");
    const std::string cod =
        admin.Must("SELECT * FROM QLVADMIN.PKG_LIST_UTILS_GET_SEQ_NEXTVAL(NULL, 'QLVADMIN', 'SEQ_QuelvarCFG_CODCFG')").Value();
    admin.Must("INSERT INTO QLVADMIN.QUELVARCFG (CODCFG, MODUL, TIP, FNAME, DOC) VALUES ($1, -1, 1, 'QuelvarList_495.ini', "
               "'\\x01')",
               {cod});
    admin.Must("SELECT QLVADMIN.PKG_USERFIRME_SET_CFG_USER(1, $1)", {cod});
    EXPECT_EQ(admin.Must("SELECT string_agg(coduser::text, ',' ORDER BY coduser) FROM QLVADMIN.UTILIZATOR_CFG WHERE "
                         "codcfg = $1",
                         {cod})
                  .Value(),
              "1,2");
    admin.Must("SELECT QLVADMIN.PKG_USERFIRME_SET_CFG_USER(1, 1)"); // the older file of the same name again
    EXPECT_EQ(admin.Must("SELECT count(*) FROM QLVADMIN.UTILIZATOR_CFG WHERE coduser = 1").Value(), "1");
    EXPECT_EQ(admin.Run("SELECT QLVADMIN.PKG_USERFIRME_SET_CFG_USER(1, 999)").sqlstate, "P0001");

    const std::string call = "SELECT * FROM QLVADMIN.PKG_USERFIRME_GET_USER_CREDENTIAL_FULL($1, 1, 1, NULL, NULL, NULL, "
                             "NULL, NULL, NULL, NULL, NULL, NULL)";
    const Result own = admin.Must(call, {"1"});
    ASSERT_EQ(own.rows[0].size(), 12u);
    // login, password and sender travel base64-encoded
    EXPECT_EQ(own.rows[0][3].value_or(""), "ZGVtb0BmaXJtYS5ybw==");
    EXPECT_EQ(own.rows[0][4].value_or(""), "cGFyb2xhLWRlbW8=");
    EXPECT_EQ(own.rows[0][5].value_or(""), "ZGVtb0BmaXJtYS5ybw==");
    EXPECT_EQ(own.rows[0][7].value_or(""), "587");
    EXPECT_EQ(own.rows[0][8].value_or(""), "smtp.firma.ro");
    EXPECT_EQ(admin.Must("SELECT position('parola-demo' in encode(parola, 'escape')) FROM QLVADMIN.USERMAIL").Value(), "0")
        << "kept encrypted";
    EXPECT_EQ(admin.Run("SELECT * FROM QLVADMIN.QLV_CHEIE").sqlstate, "42501");

    Session ana(db.ConnInfo("ana", UserPassword("ana")));
    ASSERT_TRUE(ana.Connected());
    const Result none = ana.Must(call, {"2"});
    EXPECT_FALSE(none.rows[0][3].has_value());
    EXPECT_FALSE(none.rows[0][4].has_value());
    EXPECT_EQ(ana.Run(call, {"1"}).sqlstate, "P0001") << "another user's account";
    Session app(db.ConnInfo("qlvapp", AppPassword()));
    EXPECT_EQ(app.Run(call, {"1"}).sqlstate, "P0001");
}

// An extension table's structure check adds the columns its definitions lack and alters nothing else: a table
// already whole stays unlocked for the other sessions while the checking session's transaction runs (each module
// that opens its extension asks for the check).
TEST(Extensions, TheStructureCheckAltersOnlyATableThatLacksAColumn)
{
    ScratchDatabase db(Server::Central);
    Session a(db.ConnInfo("qlvapp", AppPassword())), b(db.ConnInfo("qlvapp", AppPassword()));
    ASSERT_TRUE(a.Connected()) << a.ConnectError();
    ASSERT_TRUE(b.Connected()) << b.ConnectError();
    OpenOnFirm(a, "DEMO");
    OpenOnFirm(b, "DEMO");
    a.Must("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (9901, 'PROBAEXT')");
    auto camp = [&](int cod, const char *nume)
    {
        a.Must("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, marime, zecimale, "
               "indexlocal) VALUES (" +
               std::to_string(cod) + ", 9901, '" + nume + "', 'Camp', 'A', 10, 0, " + std::to_string(cod) + ")");
    };
    auto coloane = [&]
    {
        return b
            .Must("SELECT string_agg(column_name, ',' ORDER BY ordinal_position) FROM information_schema.columns "
                  "WHERE table_name = 'probaext'")
            .Value();
    };
    camp(1, "CAMP1");
    a.Must("SELECT pkg_cfgtables_check_struct_extensie('PROBAEXT', 'CODDOC')");
    EXPECT_EQ(coloane(), "codprobaext,coddoc,camp1");

    b.Must("SET lock_timeout = '300ms'");
    a.Must("BEGIN");
    a.Must("SELECT pkg_cfgtables_check_struct_extensie('PROBAEXT', 'CODDOC')");
    const Result scris = b.Run("INSERT INTO probaext (codprobaext, coddoc, camp1) VALUES (1, 1, 'x')");
    EXPECT_TRUE(scris.ok) << "a whole table is not locked by its check: " << scris.sqlstate << " " << scris.message;
    a.Must("COMMIT");

    // a field defined afterwards is added by the next check
    camp(2, "CAMP2");
    a.Must("SELECT pkg_cfgtables_check_struct_extensie('PROBAEXT', 'CODDOC')");
    EXPECT_EQ(coloane(), "codprobaext,coddoc,camp1,camp2");

    // one defined by another session, still uncommitted while this one checks, is added by the check after it
    b.Must("BEGIN");
    b.Must("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, marime, zecimale, indexlocal) "
           "VALUES (3, 9901, 'CAMP3', 'Camp', 'A', 10, 0, 3)");
    a.Must("SELECT pkg_cfgtables_check_struct_extensie('PROBAEXT', 'CODDOC')");
    b.Must("COMMIT");
    EXPECT_EQ(coloane(), "codprobaext,coddoc,camp1,camp2");
    a.Must("SELECT pkg_cfgtables_check_struct_extensie('PROBAEXT', 'CODDOC')");
    EXPECT_EQ(coloane(), "codprobaext,coddoc,camp1,camp2,camp3");
    // and a column lost from the table comes back at the next check
    ExecAsSuperuser(Server::Central, db.Name(), "ALTER TABLE demo.probaext DROP COLUMN camp1");
    a.Must("SELECT pkg_cfgtables_check_struct_extensie('PROBAEXT', 'CODDOC')");
    EXPECT_EQ(coloane(), "codprobaext,coddoc,camp2,camp3,camp1");
}

// A working table emptied does not keep growing: a session's temporary tables are never vacuumed, and emptied row by
// row they grew by every document the session saved, each read going through all of it. One grown past 256 kB gives
// its space back when it is emptied; a small one is emptied row by row.
TEST(WorkingTables, AnEmptiedWorkingTableDoesNotKeepGrowing)
{
    ScratchDatabase db(Server::Central);
    Session s(db.ConnInfo("qlvapp", AppPassword()));
    ASSERT_TRUE(s.Connected()) << s.ConnectError();
    OpenOnFirm(s, "DEMO");
    s.Must("CALL create_qlv_temp('tmp_jurnal1')");
    auto marime = [&] { return s.Must("SELECT pg_relation_size('pg_temp.tmp_jurnal1')").Value(); };
    struct Caz
    {
        const char *ce, *goleste;
    } const cazuri[] = {
        {"one table", "SELECT pkg_globals_cleartable('TMP_JURNAL1')"},
        {"an input document's tables", "SELECT pkg_intrari_empty_intrari_temptables()"},
        {"an output document's tables", "SELECT pkg_iesiri_empty_iesiri_temptables()"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.ce);
        s.Must("INSERT INTO tmp_jurnal1 (codjurnal1, valoare) SELECT g, g FROM generate_series(1, 8000) g");
        EXPECT_GT(std::stoll(marime()), 262144);
        s.Must(c.goleste);
        EXPECT_EQ(s.Must("SELECT count(*) FROM tmp_jurnal1").Value(), "0");
        EXPECT_EQ(marime(), "0");
    }
    // a small one keeps its pages
    s.Must("INSERT INTO tmp_jurnal1 (codjurnal1, valoare) SELECT g, g FROM generate_series(1, 10) g");
    s.Must("SELECT pkg_globals_cleartable('TMP_JURNAL1')");
    EXPECT_EQ(s.Must("SELECT count(*) FROM tmp_jurnal1").Value(), "0");
    EXPECT_NE(marime(), "0");
    // inside a transaction too, and a rollback brings the rows back
    s.Must("INSERT INTO tmp_jurnal1 (codjurnal1, valoare) SELECT g, g FROM generate_series(1, 8000) g");
    s.Must("BEGIN");
    s.Must("SELECT pkg_globals_cleartable('TMP_JURNAL1')");
    EXPECT_EQ(s.Must("SELECT count(*) FROM tmp_jurnal1").Value(), "0");
    s.Must("ROLLBACK");
    EXPECT_EQ(s.Must("SELECT count(*) FROM tmp_jurnal1").Value(), "8000");
}

// A working table is emptied whatever wrote it last: rows of the open transaction in a table never written before,
// one table or a document's tables at once; a table the emptying makes is there and empty.
TEST(WorkingTables, RowsOfTheOpenTransactionAreEmptiedToo)
{
    ScratchDatabase db(Server::Central);
    Session s(db.ConnInfo("qlvapp", AppPassword()));
    ASSERT_TRUE(s.Connected()) << s.ConnectError();
    OpenOnFirm(s, "DEMO");
    struct Caz
    {
        const char *ce, *tabela, *goleste;
    } const cazuri[] = {
        {"one table", "tmp_nir", "SELECT pkg_globals_cleartable('TMP_NIR')"},
        {"an input document's tables", "tmp_nirstoc", "SELECT pkg_intrari_empty_intrari_temptables()"},
        {"an output document's tables", "tmp_livr1", "SELECT pkg_iesiri_empty_iesiri_temptables()"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.ce);
        const std::string t = c.tabela;
        s.Must("BEGIN");
        s.Must("CALL create_qlv_temp('" + t + "')");
        EXPECT_EQ(s.Must("SELECT pg_relation_size('pg_temp." + t + "')").Value(), "0") << "never written";
        s.Must("INSERT INTO pg_temp." + t + " DEFAULT VALUES");
        EXPECT_EQ(s.Must("SELECT count(*) FROM pg_temp." + t).Value(), "1");
        s.Must(c.goleste);
        EXPECT_EQ(s.Must("SELECT count(*) FROM pg_temp." + t).Value(), "0");
        s.Must("COMMIT");
        EXPECT_EQ(s.Must("SELECT count(*) FROM pg_temp." + t).Value(), "0");
    }
    // the document's emptying makes the tables it names
    EXPECT_EQ(s.Must("SELECT to_regclass('pg_temp.tmp_iesdisc') IS NULL").Value(), "f");
    EXPECT_EQ(s.Must("SELECT count(*) FROM pg_temp.tmp_iesdisc").Value(), "0");
}

// A working table copied from its firm table by their common columns is copied by a statement the session keeps: the
// same copy again gives the rows of the code asked for, a rollback after the statement was first made leaves it
// usable, and a column both tables gain afterwards is copied from then on (another statement).
TEST(WorkingTables, ACopyByColumnNameIsKeptAndFollowsTheColumns)
{
    ScratchDatabase db(Server::Central);
    Session s(db.ConnInfo("qlvapp", AppPassword()));
    ASSERT_TRUE(s.Connected()) << s.ConnectError();
    OpenOnFirm(s, "DEMO");
    s.Must("INSERT INTO intrari (codintr, tipdoc, obs) VALUES (900001, 1, 'unu'), (900002, 1, 'doi')");
    auto incarca = [&](const char *Cod)
    {
        s.Must("SELECT pkg_intrari_empty_intrari_temptables()");
        s.Must(std::string("SELECT pkg_intrari_incarca('tmp_intrari', 'intrari', 'f.codintr = $1', ") + Cod + ")");
        return s.Must("SELECT string_agg(codintr || ':' || obs, ',') FROM pg_temp.tmp_intrari").Value();
    };
    s.Must("BEGIN");
    EXPECT_EQ(incarca("900001"), "900001:unu");
    s.Must("ROLLBACK");
    EXPECT_EQ(incarca("900002"), "900002:doi") << "made before the rollback, and usable after it";
    EXPECT_EQ(incarca("900001"), "900001:unu");
    EXPECT_EQ(s.Must("SELECT count(*) FROM pg_prepared_statements WHERE statement LIKE '%INTO pg_temp.tmp_intrari (%'")
                  .Value(),
              "1");

    ExecAsSuperuser(Server::Central, db.Name(),
                    "ALTER TABLE demo.intrari ADD COLUMN campnou varchar(10); UPDATE demo.intrari SET campnou = 'x' "
                    "|| codintr WHERE codintr = 900002");
    s.Must("ALTER TABLE pg_temp.tmp_intrari ADD COLUMN campnou varchar(10)");
    EXPECT_EQ(incarca("900002"), "900002:doi");
    EXPECT_EQ(s.Must("SELECT campnou FROM pg_temp.tmp_intrari").Value(), "x900002");
    // the emptying, kept alike, empties what was copied
    s.Must("SELECT pkg_intrari_empty_intrari_temptables()");
    EXPECT_EQ(s.Must("SELECT count(*) FROM pg_temp.tmp_intrari").Value(), "0");
}

// The session's copies of the working month's configuration are made again only when they may be out of date: what
// they are made of was written since (by any session, a writer still open when they were made included), a copy
// lost rows, or the month changed. Otherwise the call leaves them as they are.
TEST(MonthConfiguration, CopiesAreMadeAgainOnlyWhenTheyMayBeOutOfDate)
{
    ScratchDatabase db(Server::Central);
    Session a(db.ConnInfo("qlvapp", AppPassword())), b(db.ConnInfo("qlvapp", AppPassword()));
    ASSERT_TRUE(a.Connected()) << a.ConnectError();
    ASSERT_TRUE(b.Connected()) << b.ConnectError();
    OpenOnFirm(a, "DEMO");
    OpenOnFirm(b, "DEMO");
    a.Must("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
    auto fa = [&] { a.Must("SELECT pkg_stoc_generare_facturi_make_config_luna()"); };
    auto are = [&](const std::string &unde) { return a.Must("SELECT count(*) FROM " + unde).Value() == "1"; };
    fa();
    // a list price another session gives an object that had none
    const std::string obiect = a.Must("SELECT min(o.codobiect) FROM nartobj o WHERE NOT EXISTS (SELECT 1 FROM pretm "
                                      "p WHERE p.codobiect = o.codobiect AND COALESCE(p.implicit, 0) = 1)")
                                   .Value();
    ASSERT_FALSE(obiect.empty());
    b.Must("INSERT INTO pretm (codobiect, codcatpret, pret, lei, implicit, subunitatea) SELECT " + obiect +
           ", min(codcatpret), 12.5, 12.5, 1, 1 FROM ncatpret");
    fa();
    ASSERT_TRUE(are("tmp_manpretm WHERE codobiect = " + obiect + " AND lei = 12.5"));
    // a mark that making the copies again wipes (the list prices' copy is made whole)
    auto marcheaza = [&] { a.Must("UPDATE tmp_manpretm SET lei = -7 WHERE codobiect = " + obiect); };
    auto marcat = [&] { return are("tmp_manpretm WHERE codobiect = " + obiect + " AND lei = -7"); };
    marcheaza();
    fa();
    EXPECT_TRUE(marcat()) << "nothing changed: the copies are left as they are";

    // a VAT rate another session adds
    b.Must("INSERT INTO ntva (codtva, procent) VALUES (99011, 11)");
    b.Must("INSERT INTO ntva1 (codntva1, codtva, anstart, lunastart, procent) VALUES (99011, 99011, 2024, 1, 11)");
    fa();
    EXPECT_TRUE(are("tmp_ntva_luna WHERE codtva = 99011 AND procent = 11"));
    EXPECT_FALSE(marcat());
    // an accounting type written in a transaction still open while this session makes its copies, committed after
    marcheaza();
    b.Must("BEGIN");
    b.Must("INSERT INTO ioart1 (codioart1, codioart, alstart, alstop, anstart, lunastart, mg) VALUES "
           "(99021, 99021, 0, 0, 2024, 1, 0)");
    fa();
    EXPECT_FALSE(are("tmp_ioart_luna WHERE codioart = 99021"));
    b.Must("COMMIT");
    fa();
    EXPECT_TRUE(are("tmp_ioart_luna WHERE codioart = 99021")) << "a writer still open at the last making";
    fa();
    marcheaza();
    fa();
    EXPECT_TRUE(marcat()) << "current again once made after the writer ended";
    // a row lost from a copy
    a.Must("DELETE FROM tmp_ntva_luna WHERE codtva = 99011");
    fa();
    EXPECT_TRUE(are("tmp_ntva_luna WHERE codtva = 99011"));
    EXPECT_FALSE(marcat());
    // another month
    marcheaza();
    a.Must("SELECT pkg_globals_setlunalucru(2024, 2, 0)");
    fa();
    EXPECT_FALSE(marcat());
}

// A monthly record written by another session after the copies were made reaches them on the next making: the copy
// of a partner type takes its edited accounts, not only the types it lacked; a record of a later month does not.
TEST(MonthConfiguration, AnEditedPartnerTypeGivesTheCopyItsNewAccounts)
{
    ScratchDatabase db(Server::Central);
    Session a(db.ConnInfo("qlvapp", AppPassword())), b(db.ConnInfo("qlvapp", AppPassword()));
    ASSERT_TRUE(a.Connected()) << a.ConnectError();
    ASSERT_TRUE(b.Connected()) << b.ConnectError();
    OpenOnFirm(a, "DEMO");
    OpenOnFirm(b, "DEMO");
    a.Must("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
    auto fa = [&] { a.Must("SELECT pkg_stoc_generare_facturi_make_config_luna()"); };
    auto copie = [&]
    {
        return a.Must("SELECT COALESCE(string_agg(codiopart || ':' || contclient || '/' || contfurnizor, ' ' ORDER BY "
                      "codiopart), '') FROM tmp_iopart_cfgluna WHERE codiopart IN (99031, 99032)")
            .Value();
    };
    b.Must("INSERT INTO iopart (codiopart, den_iopart) VALUES (99031, 'Interni'), (99032, 'Externi')");
    b.Must("INSERT INTO iopart1 (codiopart1, codiopart, anstart, lunastart, contclient, contfurnizor) VALUES "
           "(99031, 99031, 2024, 1, 4111, 401), (99032, 99032, 2024, 1, 4112, 402)");
    fa();
    ASSERT_EQ(copie(), "99031:4111/401 99032:4112/402");
    b.Must("UPDATE iopart1 SET contclient = 4118 WHERE codiopart1 = 99031");
    fa();
    EXPECT_EQ(copie(), "99031:4118/401 99032:4112/402");
    // a record from April is not the March one
    b.Must("INSERT INTO iopart1 (codiopart1, codiopart, anstart, lunastart, contclient, contfurnizor) VALUES "
           "(99033, 99032, 2024, 4, 4119, 409)");
    fa();
    EXPECT_EQ(copie(), "99031:4118/401 99032:4112/402");
    // the earlier record edited while a later one exists: still the month's own
    b.Must("UPDATE iopart1 SET contfurnizor = 408 WHERE codiopart1 = 99032");
    fa();
    EXPECT_EQ(copie(), "99031:4118/401 99032:4112/408");
}

// An accounting type or an article's VAT code edited by another session after the copies were made reaches them on
// the next making, as the views that make them before they read expect; the type's record of a later month does not.
TEST(MonthConfiguration, AnEditedAccountingTypeOrArticleGivesTheCopiesTheirNewRecords)
{
    ScratchDatabase db(Server::Central);
    Session a(db.ConnInfo("qlvapp", AppPassword())), b(db.ConnInfo("qlvapp", AppPassword()));
    ASSERT_TRUE(a.Connected()) << a.ConnectError();
    ASSERT_TRUE(b.Connected()) << b.ConnectError();
    OpenOnFirm(a, "DEMO");
    OpenOnFirm(b, "DEMO");
    a.Must("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
    auto fa = [&] { a.Must("SELECT pkg_stoc_generare_facturi_make_config_luna()"); };
    auto tip = [&] { return a.Must("SELECT contstoc FROM tmp_ioart_luna WHERE codioart = 99041").Value(); };
    b.Must("INSERT INTO ioart1 (codioart1, codioart, alstart, alstop, anstart, lunastart, mg, contstoc) VALUES "
           "(99041, 99041, 0, 0, 2024, 1, 0, 371)");
    // an article without monthly records: its own VAT code
    const std::string art = "99051";
    b.Must("INSERT INTO nart (codarticol, den_articol, tiparticol) VALUES (99051, 'Lapte', '0')");
    auto tva = [&] { return a.Must("SELECT codtva FROM tmp_nart_luna WHERE codarticol = " + art).Value(); };
    b.Must("UPDATE nart SET codtva = 1 WHERE codarticol = " + art);
    fa();
    ASSERT_EQ(tip(), "371");
    ASSERT_EQ(tva(), "1");
    b.Must("UPDATE ioart1 SET contstoc = 381 WHERE codioart1 = 99041");
    fa();
    EXPECT_EQ(tip(), "381");
    b.Must("UPDATE nart SET codtva = 2 WHERE codarticol = " + art);
    fa();
    EXPECT_EQ(tva(), "2");
    // a record from April is not the March one
    b.Must("INSERT INTO ioart1 (codioart1, codioart, alstart, alstop, anstart, lunastart, mg, contstoc) VALUES "
           "(99042, 99041, 0, 0, 2024, 4, 0, 357)");
    fa();
    EXPECT_EQ(tip(), "381");
}
