// Database errors as the user sees them.
#include "framework/data/QlvErrors.h"

#include "framework/data/QlvDataEnv.h"
#include "platform/db/Errors.h"
#include "platform/rtl/Hooks.h"

#include <gtest/gtest.h>

namespace
{

// Messages are shown with carriage returns between their lines, and line feeds that arrive from
// the database are turned into them.
const String CR(QChar(13));

// Replaces the message hook with a recorder, so that a test can read the text, caption and kind a
// user would get without a dialog opening. The hook and the dialect switch are globals, so both
// are saved first and put back afterwards.
class ShownMessages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        oldHook_ = qlvdata::Hooks().ShowMessage;
        oldPg_ = Quelvar_POSTGRES;
        // The recorder captures this fixture, so it must be gone from the global hook before the
        // fixture is destroyed; TearDown sees to that.
        qlvdata::Hooks().ShowMessage = [this](const String &msg, const String &caption, qlvdata::TMsgDlgKind kind) {
            shown_ = msg;
            caption_ = caption;
            kind_ = kind;
            return 1;
        };
    }
    void TearDown() override
    {
        qlvdata::Hooks().ShowMessage = oldHook_;
        Quelvar_POSTGRES = oldPg_;
        // A test that stops before the handler has run would leave this global set, and the next
        // lock conflict would read as a failed save.
        FromTryPostDoc = false;
    }
    // Runs the handler and returns what it showed, or an empty string if it showed nothing. The
    // exception is taken by reference because the handler also rewrites its message.
    String Show(Exception &e)
    {
        // Cleared first so that a text left by an earlier call cannot pass for the result of this
        // one.
        shown_.clear();
        geHandler->OnException(nullptr, e);
        return shown_;
    }
    String Show(const String &message)
    {
        Exception e(message);
        return Show(e);
    }
    // Makes a server error from its separate fields, because on PostgreSQL the handler goes by the
    // state code, primary text and detail. BuildMessage comes last, once those fields are filled.
    static EDBEngineError PgError(const String &sqlState, const String &primary, const String &detail = {})
    {
        EDBEngineError e;
        e.Severity = "ERROR";
        e.SqlState = sqlState;
        e.Primary = primary;
        e.Detail = detail;
        e.BuildMessage();
        return e;
    }

    String shown_, caption_;
    // Starts with a kind the tests do not expect, so finding Error later proves that the handler
    // passed it.
    qlvdata::TMsgDlgKind kind_ = qlvdata::TMsgDlgKind::Information;

private:
    std::function<int(const String &, const String &, qlvdata::TMsgDlgKind)> oldHook_;
    bool oldPg_ = false;
};

TEST_F(ShownMessages, OracleMessagesTable)
{
    Quelvar_POSTGRES = false;
    // The number is read between "ORA-" and the colon, so 01400 shows as 1400. Where it cannot be
    // read -1 stands in: without a colon the whole rest "12345 something odd" follows, with "ABC:"
    // only the text after the colon. An application error with bars shows what lies between them,
    // trimmed, which also drops the ORA-06512 line below it.
    struct
    {
        const char *name;
        String raised;
        String shown;
    } cases[] = {
        {"lock conflict outside a save", "[FireDAC][Phys][Ora] ORA-00054: resource busy and acquire with NOWAIT",
         "Aceasta inregistrare este blocata si nu poate fi editata "},
        {"child record", "ORA-02292: integrity constraint (FIRMA1.FK_IESIRI_NPART) violated - child record found",
         "Exista referinte in baza de date la aceasta inregistrare !" + CR + "(FIRMA1.FK_IESIRI_NPART)"},
        {"deadlock", "ORA-00060: deadlock detected while waiting for resource",
         "A aparut un conflict cu o alta tranzactie la salvarea documentului." + CR + "Incearca din nou"},
        {"application error between bars", "ORA-20999: | Documentul este inchis|" + String("\n") + "ORA-06512: at line 5",
         "Documentul este inchis"},
        {"application error without bars keeps its first letter", "ORA-20999: Documentul este inchis",
         "Documentul este inchis"},
        {"no colon after the code", "ORA-12345 something odd", "Oracle Error: -1 - 12345 something odd"},
        {"code that is no number", "ORA-ABC: text", "Oracle Error: -1 -  text"},
        {"other code", "ORA-01400: cannot insert NULL", "Oracle Error: 1400 -  cannot insert NULL"},
        {"not an Oracle message keeps tags and turns line feeds", "[FireDAC][Phys] Line one\nLine two",
         "[FireDAC][Phys] Line one" + CR + "Line two"},
    };
    for (auto &c : cases)
        EXPECT_EQ(Show(c.raised), c.shown) << c.name;
    // The recorder keeps just the latest call, so caption and kind are checked for the last row.
    EXPECT_EQ(caption_, "Eroare");
    EXPECT_EQ(kind_, qlvdata::TMsgDlgKind::Error);
}

TEST_F(ShownMessages, LockConflictDuringASaveAndTheFlagAfterwards)
{
    Quelvar_POSTGRES = false;
    FromTryPostDoc = true;
    EXPECT_EQ(Show("ORA-00054: resource busy"),
              "Aceasta salvare incearca sa actualizeze unele documente care acum sunt blocate pentru editare");
    // The handler itself clears the flag once it has shown the message, so it counts for one
    // error.
    EXPECT_FALSE(FromTryPostDoc);
    // Another failure during a save must not make a later lock conflict read as a failed save.
    FromTryPostDoc = true;
    // Called for its effect on the flag; the text it returns is of no interest here.
    Show("ORA-01400: cannot insert NULL");
    EXPECT_EQ(Show("ORA-00054: resource busy"), "Aceasta inregistrare este blocata si nu poate fi editata ");
}

TEST_F(ShownMessages, HandlerCleansTheExceptionItself)
{
    Exception e("[FireDAC][Phys][Ora] ORA-00001: unique constraint");
    Show(e);
    // The driver's tags in front of the code are removed in the exception object, so whoever reads
    // the message after the handler gets the short form as well.
    EXPECT_EQ(e.Message(), "ORA-00001: unique constraint");
}

TEST_F(ShownMessages, PostgresForeignKeyNamesTheConstraint)
{
    Quelvar_POSTGRES = true;
    // The constraint's name is taken from the primary text, put in upper case and shown in
    // brackets on a second line, as in the Oracle message.
    EDBEngineError fk = PgError("23503",
                                "update or delete on table \"npart\" violates foreign key constraint \"fk_iesiri_npart\" "
                                "on table \"iesiri\"",
                                "Key (codpart)=(5) is still referenced from table \"iesiri\".");
    EXPECT_EQ(Show(fk), "Exista referinte in baza de date la aceasta inregistrare !" + CR + "(FK_IESIRI_NPART)");

    // Unlike fk_iesiri_npart, the name npart_x is not shown, and the message then ends without a
    // second line or empty brackets.
    EDBEngineError unnamed =
        PgError("23503", "update or delete on table \"npart\" violates foreign key constraint \"npart_x\" on table \"y\"");
    EXPECT_EQ(Show(unnamed), "Exista referinte in baza de date la aceasta inregistrare !");
}

TEST_F(ShownMessages, PostgresOtherErrorsShowPrimaryAndDetail)
{
    Quelvar_POSTGRES = true;
    EDBEngineError business = PgError("P0001", "Documentul este inchis", "luna 2024-02");
    // Detail follows the primary text on its own line; the severity and the state code are not
    // shown to the user.
    EXPECT_EQ(Show(business), "Documentul este inchis" + CR + "luna 2024-02");
    // Oracle codes mean nothing on PostgreSQL beyond the first pass.
    EXPECT_EQ(Show("ORA-00060: deadlock"), "Oracle Error: 60 -  deadlock");
}

TEST_F(ShownMessages, InstalledAsTheApplicationHandler)
{
    InstallQlvErrorsHooks(); // what the program's start-up runs
    Quelvar_POSTGRES = false;
    shown_.clear();
    // Goes in by the application's own entry point instead of calling the handler directly, so
    // this fails if the installation did not connect the two.
    platform::HandleApplicationException(nullptr, std::make_exception_ptr(Exception("ORA-00060: deadlock")));
    EXPECT_EQ(shown_, "A aparut un conflict cu o alta tranzactie la salvarea documentului." + CR + "Incearca din nou");
    // Without this the deadlock text from above would still be recorded, and the check that an
    // EAbort stays silent could not pass.
    shown_.clear();
    platform::HandleApplicationException(nullptr, std::make_exception_ptr(EAbort("quiet")));
    EXPECT_TRUE(shown_.isEmpty());
}

} // namespace
