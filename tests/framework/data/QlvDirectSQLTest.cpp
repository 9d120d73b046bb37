// The text rules of ExecuteDirect: markers, statement blocks and autonomous transactions.
#include "framework/data/QlvDirectSQL.h"

#include <gtest/gtest.h>

namespace
{

// The wrapper that turns a block into a DO statement separates its parts with a lone carriage
// return, not a line feed, so the expected texts are joined with this constant.
const String CR(QChar(13));

// One row of the table: a command with its two switches, and the text and transaction flag the
// preparation must return for them.
struct DirectCase
{
    const char *name;
    const char *command;
    bool skip;
    // Chooses the dialect. On PostgreSQL <PERFORM> turns into PERFORM with a blank on each side
    // and <NULL> into "NULL,"; on Oracle both are dropped and the blanks around them stay, which
    // is why "BEGIN <PERFORM> X" leaves two blanks.
    bool postgres;
    String expected;
    bool ownTransaction;
};

TEST(ExecuteDirectText, MarkersBlocksAndAutonomousTransactions)
{
    const DirectCase cases[] = {
        {"owner replaced in any case, Oracle", "select * from <OWNER>.NPART, <owner>.X", false, false,
         "select * from FIRMA1.NPART, FIRMA1.X", false},
        {"owner replaced also when skipping", "CALL <owner>.CREATE_QLV_TEMPS()", true, true,
         "CALL FIRMA1.CREATE_QLV_TEMPS()", false},
        {"Oracle drops both markers without a blank", "BEGIN <PERFORM> PKG_A.P(<null> 1); END;", false, false,
         "BEGIN  PKG_A.P( 1); END;", false},
        {"Oracle keeps markers when skipping", "BEGIN <PERFORM> X; END;", true, false, "BEGIN <PERFORM> X; END;", false},
        {"PG block becomes a DO block with function names", "BEGIN <PERFORM> pkg_globals.SetX(<NULL> 5); END;", false,
         true, " DO LANGUAGE plpgsql $$ " + CR + "BEGIN  PERFORM  PKG_GLOBALS_SETX(NULL, 5); END;" + CR + " $$; ", false},
        {"PG block keeps the case of literals", "begin update T set A = 'Nume mic' where B = 'x.y'; end;", false, true,
         " DO LANGUAGE plpgsql $$ " + CR + "BEGIN UPDATE T SET A = 'Nume mic' WHERE B = 'x.y'; END;" + CR + " $$; ",
         false},
        {"PG package name inside a literal stays", "BEGIN insert into L values ('pkg_a.b'); END;", false, true,
         " DO LANGUAGE plpgsql $$ " + CR + "BEGIN INSERT INTO L VALUES ('pkg_a.b'); END;" + CR + " $$; ", false},
        {"PG BEGIN inside a word or string is no block", "update T set S = 'BEGINNER' where BEGIN_DATE is null", false,
         true, "update T set S = 'BEGINNER' where BEGIN_DATE is null", false},
        {"PG block after a comment", "-- set up\n  Begin null; End;", false, true,
         " DO LANGUAGE plpgsql $$ " + CR + "-- SET UP\n  BEGIN NULL; END;" + CR + " $$; ", false},
        {"PG block holding $$ gets another quote", "BEGIN insert into L values ('a$$b'); END;", false, true,
         " DO LANGUAGE plpgsql $QLV$ " + CR + "BEGIN INSERT INTO L VALUES ('a$$b'); END;" + CR + " $QLV$; ", false},
        {"PG skipping leaves markers and blocks", "BEGIN <PERFORM> X(<NULL> 1); END;", true, true,
         "BEGIN <PERFORM> X(<NULL> 1); END;", false},
        {"PG autonomous block runs in its own transaction",
         "DECLARE PRAGMA AUTONOMOUS_TRANSACTION; BEGIN delete from TMP_X; COMMIT; END;", false, true,
         " DO LANGUAGE plpgsql $$ " + CR + " BEGIN DELETE FROM TMP_X;  END;" + CR + " $$; ", true},
        {"PG autonomous block also when skipping",
         "DECLARE PRAGMA AUTONOMOUS_TRANSACTION; BEGIN delete from TMP_X; COMMIT; END;", true, true,
         " BEGIN delete from TMP_X;  END;", true},
        {"PG DECLARE with other items stays",
         "DECLARE v NUMBER; PRAGMA AUTONOMOUS_TRANSACTION; BEGIN v := 1; COMMIT; END;", true, true,
         "DECLARE v NUMBER;  BEGIN v := 1;  END;", true},
        {"PG autonomous text without semicolons or COMMIT loses nothing else",
         "BEGIN x AUTONOMOUS_TRANSACTION", true, true, "BEGIN x ", true},
        {"Oracle autonomous block is sent as written",
         "DECLARE PRAGMA AUTONOMOUS_TRANSACTION; BEGIN delete from TMP_X; COMMIT; END;", false, false,
         "DECLARE PRAGMA AUTONOMOUS_TRANSACTION; BEGIN delete from TMP_X; COMMIT; END;", false},
        {"PG plain statement untouched", "SET datestyle TO GERMAN", false, true, "SET datestyle TO GERMAN", false},
    };
    for (const DirectCase &c : cases)
    {
        // The same owner name serves all rows, so a result that contains FIRMA1 shows that a
        // marker was found, whatever its case.
        const TQlvDirectStatement st = QlvPrepareDirectSQL(c.command, "FIRMA1", c.skip, c.postgres);
        // EXPECT lets the remaining rows run after a failure, and the row's name tells which one
        // it was.
        EXPECT_EQ(st.Text, c.expected) << c.name;
        EXPECT_EQ(st.OwnTransaction, c.ownTransaction) << c.name;
    }
}

// Adds to the first table the two texts a block can have, one for running alone and one for
// running inside a transaction the caller has open.
struct CommitCase
{
    const char *name;
    String command;
    bool postgres;
    // The two differ when an Oracle block ends in COMMIT: alone it is sent with the COMMIT, inside
    // a transaction without it, since it would otherwise commit the caller's work too. On
    // PostgreSQL the COMMIT is already gone from both.
    String text, inTransaction;
    // The flags are independent. An Oracle autonomous block is marked autonomous although its text
    // is untouched and it needs no transaction from the client; a PostgreSQL block ending in
    // COMMIT needs one without being autonomous. A bare COMMIT is recognised in any case, with
    // blanks around it and with or without the semicolon.
    bool ownTransaction, autonomous, bare;
};

TEST(ExecuteDirectText, BlocksThatCommitTheirOwnWork)
{
    // The literal repeats the very ending that is searched for. A search that ignored quotes could
    // cut the string instead of the last statement.
    const String ins = "BEGIN INSERT INTO L VALUES ('a;COMMIT;END;');COMMIT;END;";
    // Taking out "COMMIT;" joins its neighbours directly, so "');COMMIT;END;" becomes "');END;"
    // with no blank between.
    const String doIns = " DO LANGUAGE plpgsql $$ " + CR + "BEGIN INSERT INTO L VALUES ('a;COMMIT;END;');END;" + CR + " $$; ";
    const String noCommit = " DO LANGUAGE plpgsql $$ " + CR + "BEGIN X_COMMIT; END;" + CR + " $$; ";
    const String aut = "DECLARE PRAGMA AUTONOMOUS_TRANSACTION; BEGIN DELETE FROM L; COMMIT; END;";
    const String doAut = " DO LANGUAGE plpgsql $$ " + CR + " BEGIN DELETE FROM L;  END;" + CR + " $$; ";
    // Blanks and carriage returns may stand between COMMIT WORK, its semicolon and END. They stay
    // when the COMMIT goes, so "\r  commit work ;\rend;" becomes "\r  \rend;", and the Oracle text
    // keeps its lower case.
    const CommitCase cases[] = {
        {"PG block ending in COMMIT runs without it, in its own transaction", ins, true, doIns, doIns, true, false,
         false},
        {"Oracle block ending in COMMIT: as written alone, without the COMMIT inside a transaction", ins, false, ins,
         "BEGIN INSERT INTO L VALUES ('a;COMMIT;END;');END;", false, false, false},
        {"COMMIT WORK and blanks before the end", "begin delete from L;\r  commit work ;\rend;\r", false,
         "begin delete from L;\r  commit work ;\rend;\r", "begin delete from L;\r  \rend;\r", false, false, false},
        {"a COMMIT that is not the last statement stays", "BEGIN COMMIT; DELETE FROM L; END;", false,
         "BEGIN COMMIT; DELETE FROM L; END;", "BEGIN COMMIT; DELETE FROM L; END;", false, false, false},
        {"a word ending in COMMIT is no COMMIT", "BEGIN X_COMMIT; END;", true, noCommit, noCommit, false, false, false},
        {"Oracle autonomous block keeps its COMMIT everywhere", aut, false, aut, aut, false, true, false},
        {"PG autonomous block", aut, true, doAut, doAut, true, true, false},
        {"PG bare COMMIT", " commit; ", true, " commit; ", " commit; ", false, false, true},
        {"Oracle bare COMMIT", "COMMIT", false, "COMMIT", "COMMIT", false, false, true},
    };
    for (const CommitCase &c : cases)
    {
        // The skip switch is off for the whole table, so PostgreSQL blocks arrive wrapped in DO.
        const TQlvDirectStatement st = QlvPrepareDirectSQL(c.command, "FIRMA1", false, c.postgres);
        EXPECT_EQ(st.Text, c.text) << c.name;
        EXPECT_EQ(st.InTransactionText, c.inTransaction) << c.name;
        EXPECT_EQ(st.OwnTransaction, c.ownTransaction) << c.name;
        EXPECT_EQ(st.Autonomous, c.autonomous) << c.name;
        EXPECT_EQ(st.BareCommit, c.bare) << c.name;
    }
}

TEST(ExecuteDirectText, SecretsInStatementTextsAreMaskedForTheTrace)
{
    // The end of a value depends on how it is written: a doubled quote or, in an E string, a
    // backslash and quote belong to the value, while IDENTIFIED BY takes a bare word up to the
    // next blank. The mask has a fixed length, so it does not give away the length of the secret.
    // The last row must stay whole, because there PAROLA stands inside a literal and the value of
    // token_id is a plain number.
    const struct
    {
        const char *sql, *masked;
    } cases[] = {
        {"UPDATE UTILIZATORI SET PAROLA = 'abc''d', NUME = 'Ion' WHERE COD = 1",
         "UPDATE UTILIZATORI SET PAROLA = '***', NUME = 'Ion' WHERE COD = 1"},
        {"ALTER ROLE x PASSWORD 'Secret1'", "ALTER ROLE x PASSWORD '***'"},
        {"begin v_pwd := E'x\\'y'; end;", "begin v_pwd := E'***'; end;"},
        {"ALTER USER X IDENTIFIED BY parola1 ACCOUNT UNLOCK", "ALTER USER X IDENTIFIED BY *** ACCOUNT UNLOCK"},
        {"select 'PAROLA = ''x''' from dual where token_id = 3", "select 'PAROLA = ''x''' from dual where token_id = 3"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QlvMaskSecrets(c.sql), c.masked) << c.sql;
}

TEST(ExecuteDirectText, QuotedNamesAndEscapedStringsStayAsWritten)
{
    // In an E string a backslash keeps the next quote from closing it. If the literal were taken
    // to end at "it\'", the rest of the string would be put in upper case and its pkg_a.b turned
    // into a function name. A name in double quotes is case-sensitive in SQL, so it stays as
    // written too.
    EXPECT_EQ(QlvBlockToFunctionNames("begin x := E'it\\'s pkg_a.b'; \"MixedName\" := 1; end;"),
              "BEGIN X := E'it\\'s pkg_a.b'; \"MixedName\" := 1; END;");
    // The same name appears twice: inside the literal it keeps its dot, outside it becomes
    // PKG_A_F. The doubled quote must not end the literal early, and the placeholder $1 must come
    // through unchanged.
    EXPECT_EQ(QlvBlockToFunctionNames("begin x := 'it''s pkg_a.b'; perform pkg_a.f($1); end;"),
              "BEGIN X := 'it''s pkg_a.b'; PERFORM PKG_A_F($1); END;");
}

TEST(ExecuteDirectText, BlockDetection)
{
    EXPECT_TRUE(QlvIsStatementBlock("BEGIN NULL; END;"));
    // Blanks and comments ahead of the keyword are passed over, and DECLARE opens a block just as
    // BEGIN does.
    EXPECT_TRUE(QlvIsStatementBlock("  /* c */ declare x int; begin null; end;"));
    // The keyword must be a whole word, otherwise a name that starts with BEGIN would be wrapped
    // as a block.
    EXPECT_FALSE(QlvIsStatementBlock("BEGINX"));
    EXPECT_FALSE(QlvIsStatementBlock("select 'BEGIN'"));
    EXPECT_FALSE(QlvIsStatementBlock(""));
}

} // namespace
