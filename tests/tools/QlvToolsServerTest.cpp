// The tools over the sandbox: user locks seen from two sessions of different users, the session setters,
// the code filter, prices and the minimum-price check, and the monthly records.
#include "tools/QlvTools.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "nomenclatures/DBNBankCont.h"
#include "nomenclatures/FrmPassPers.h"
#include "nomenclatures/NPartDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Gives the text a message window is expected to show for Msg: the prepared message is split into
// a key and a visible part, and the key is dropped. Tests compare captions with this instead of
// the raw message.
String Shown(const String &Msg)
{
    String key, shown;
    MsgClearUNIC(MsgPrepareText(Msg), key, shown);
    return shown;
}

// Two sessions work on one database: a is user 1, b is user 2, both in January 2024. The tools
// mostly act on the global main connection, so As() decides who is calling. Exec and Val do not
// follow As(): they use a unless a connection is passed, which lets a test act as one session and
// look through the other.
class ToolsServer : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        InitTextModules();
        // Created only when missing, so the tests that follow in the same process reuse the
        // object.
        if (!Ml)
            CreateMainTextModules(Application);
        Quelvar_DeskTopApp = true;
        // The flag is global, so its old value is kept for TearDown; otherwise the change would
        // leak into other tests.
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        a = Session("admin", 1);
        b = Session("ana", 2);
        Qlv32_MainSQLConnection = a;
        g_AnLuna = new TAnLunaObj;
        // The month is set on the client object with propagation to the server switched off.
        // Session() has already given both connections the same month, 2024/1, on the server side.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 1});
        g_AnLuna->SkipPropagarePeServer = false;
    }
    void TearDown() override
    {
        // KConst is a bare pointer to the object k owns, so it is cleared before that object is
        // freed. The holder was built over connection a and therefore goes before the base fixture
        // is torn down.
        KConst = nullptr;
        k.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        MsgDlgUnattended = oldUnattended;
        DataFixture::TearDown();
    }

    // Opens a new connection on each call, so calling it twice with one user gives two separate
    // sessions of that user. The id is written both to the client's variables and to the server
    // session, and the two must agree because tools and server functions each read their own side.
    TQlvSQLConnection *Session(const std::string &user, int id)
    {
        TQlvSQLConnection *c = NewConnection("DEMO", user);
        c->Open();
        c->VS.g_UserID = id;
        c->ExecSQL("SELECT pkg_globals_setuserid(" + IntToStr(int64_t(id)) + ")");
        c->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
        return c;
    }
    void As(TQlvSQLConnection *c) { Qlv32_MainSQLConnection = c; }
    void Exec(const String &sql, TQlvSQLConnection *c = nullptr) { (c ? c : a)->ExecSQL(sql); }
    String Val(const String &sql, TQlvSQLConnection *c = nullptr) { return Scalar(c ? c : a, sql); }
    // Runs outside the test's own sessions, on the same database. The tests use it to end a
    // session's backend and to write the approver's password.
    void Superuser(const String &sql)
    {
        testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(), sql.toStdString());
    }

    // The session's constants holder over connection a.
    TKConst *Holder()
    {
        const bool old = Qlv_TestViews;
        // The switch is raised only while the holder is being constructed and then put back to
        // what it was.
        Qlv_TestViews = true;
        k = std::make_unique<TKConst>(nullptr, a);
        Qlv_TestViews = old;
        KConst = k.get();
        return KConst;
    }
    // in place of the row the demo firm may hold under that symbol
    void Constant(int cod, const String &simbol, const String &value) { ScrieConstanta(a, cod, simbol, value); }
    // Needs Holder() to have run, since it goes through KConst. The stored value is changed first
    // and the holder's copy dropped afterwards; without the reset the next read could still return
    // the old value.
    void SetConstant(int cod, const String &simbol, const String &value)
    {
        Exec(QString("UPDATE constval SET valoare = '%1' WHERE codconstluna = %2").arg(value).arg(cod));
        KConst->ResetOne(simbol);
    }

    TQlvSQLConnection *a = nullptr, *b = nullptr;
    std::unique_ptr<TKConst> k;
    Harness h;
    bool oldUnattended = false;
};

// ---- locks ----

TEST_F(ToolsServer, StockLocksOfOneWindowAddUpAndALinesNextLockReplacesItsOwn)
{
    Exec("INSERT INTO nirstoc (codnirstoc, codobiect, codgest, rest) VALUES (5001, 1, 1, 10)");
    auto blocat = [&](const String &cond = "true")
    { return Val("SELECT COALESCE(sum(cant), 0)::float8 FROM stoclock WHERE " + cond, b).replace(',', '.').toDouble(); };
    As(a);
    // three lines of one window taking 6, 4 and 3: the third finds nothing free
    LockStocCant(5001, 0, 6, nullptr, -1);
    LockStocCant(5001, 0, 4, nullptr, -2);
    EXPECT_DOUBLE_EQ(GetStocReal(5001, 0), 0) << "free is net of the window's own locks too";
    EXPECT_NO_THROW(LockStocCant(5001, 0, 3, nullptr, -3)) << "refused by the server, the caller hears nothing";
    EXPECT_DOUBLE_EQ(blocat(), 10);
    EXPECT_EQ(Val("SELECT count(*) FROM stoclock WHERE codlinie = -3"), "0");
    As(b);
    EXPECT_DOUBLE_EQ(GetStocReal(5001, 0), 0);
    // a line's whole quantity again replaces what it held: 6 becomes 5, and the third line then gets its 1
    As(a);
    LockStocCant(5001, 0, 5, nullptr, -1);
    // Line -1 now holds 5 and line -2 still 4, so 1 of the 10 is free for line -3.
    EXPECT_DOUBLE_EQ(blocat(), 9);
    LockStocCant(5001, 0, 1, nullptr, -3);
    EXPECT_DOUBLE_EQ(blocat(), 10);
    // a line given up frees what it held, whatever quantity the caller names
    UnLockStocCant(5001, 0, 99, nullptr, -2);
    // Lines -1 and -3 keep 5 + 1, which leaves 4 of the 10 free. The two takes of 2 below use up
    // exactly that, so the later 0.5 has to be refused.
    EXPECT_DOUBLE_EQ(blocat(), 6);
    // without a line the window's takes add to its pool and are given back by quantity
    LockStocCant(5001, 0, 2);
    LockStocCant(5001, 0, 2);
    EXPECT_DOUBLE_EQ(blocat("codlinie IS NULL"), 4);
    LockStocCant(5001, 0, 0.5);
    EXPECT_DOUBLE_EQ(blocat("codlinie IS NULL"), 4) << "nothing left free: refused";
    UnLockStocCant(5001, 0, 1.5);
    // The pool goes from 4 to 2.5 here, and giving back the other 2.5 brings it to nothing.
    EXPECT_DOUBLE_EQ(blocat("codlinie IS NULL"), 2.5);
    UnLockStocCant(5001, 0, 2.5);
    EXPECT_EQ(Val("SELECT count(*) FROM stoclock WHERE codlinie IS NULL"), "0") << "a lock brought to nothing goes";
    // refused inside the caller's transaction: the caller's work goes on
    As(b);
    b->StartTransaction();
    Exec("INSERT INTO pass_modif (persmodif, explic) VALUES ('t', 'in curs')", b);
    // User 1 holds 6 of the 10, so 50 cannot be given. In PostgreSQL a failed statement normally
    // makes the rest of the transaction fail, so the second insert and the commit prove that the
    // refusal is contained inside the lock call.
    LockStocCant(5001, 0, 50);
    Exec("INSERT INTO pass_modif (persmodif, explic) VALUES ('t', 'dupa')", b);
    b->Commit();
    EXPECT_EQ(Val("SELECT count(*) FROM pass_modif WHERE persmodif = 't'"), "2");
    LockStocCant(0, 0, 1);
    LockStocCant(-5001, 0, 1);
    // A zero or negative stock code takes no lock. The count also covers the refused 50 above,
    // which must have left no row behind.
    EXPECT_EQ(Val("SELECT count(*) FROM stoclock WHERE userid = 2"), "0");
    // the window's release frees its own locks only
    LockStocCant(5001, 0, 4, nullptr, -1);
    // Lines -1 and -3 of a hold 6 and b has just taken the other 4. Both sessions use the line key
    // -1 without touching each other's lock.
    EXPECT_DOUBLE_EQ(GetStocReal(5001, 0), 0);
    As(a);
    ReleaseAllStocLock();
    // The 6 held by a are gone and the 4 held by b remain, so 10 - 4 = 6 are free.
    EXPECT_DOUBLE_EQ(GetStocReal(5001, 0), 6);
    EXPECT_EQ(Val("SELECT string_agg(userid::text, ',') FROM stoclock"), "2");
    // the rest fell under what is held: a line may still lower its lock, not raise it
    LockStocCant(5001, 0, 6, nullptr, -9);
    // With b's 4 and the 6 just taken by a, 10 are held against a rest of 5. Lowering a's line to
    // 3 is accepted although 4 + 3 is still above 5; raising it back to 4 is refused and the 3
    // stays.
    Exec("UPDATE nirstoc SET rest = 5 WHERE codnirstoc = 5001");
    LockStocCant(5001, 0, 3, nullptr, -9);
    EXPECT_DOUBLE_EQ(blocat("codlinie = -9"), 3);
    LockStocCant(5001, 0, 4, nullptr, -9);
    EXPECT_DOUBLE_EQ(blocat("codlinie = -9"), 3);
}

// Both a and a2 are user 1, so the user id cannot tell their locks apart. The lock rows also carry
// the backend's pid, and that is what the last part of the test uses to find the locks of a
// session that has ended.
TEST_F(ToolsServer, TwoSessionsOfOneUserHoldTheirOwnStockLocksAndAnEndedSessionHoldsNothing)
{
    Exec("INSERT INTO nirstoc (codnirstoc, codobiect, codgest, rest) VALUES (5002, 1, 1, 10)");
    TQlvSQLConnection *a2 = Session("admin", 1);
    auto blocat = [&] { return Val("SELECT COALESCE(sum(cant), 0)::float8 FROM stoclock", b).replace(',', '.').toDouble(); };
    As(a);
    LockStocCant(5002, 0, 5, nullptr, -1);
    As(a2);
    LockStocCant(5002, 0, 5, nullptr, -1);
    EXPECT_DOUBLE_EQ(blocat(), 10) << "the same line key in another session is another lock";
    // a third take, by either session of the user or by another user, finds nothing free
    for (TQlvSQLConnection *c : {a, a2, b})
    {
        As(c);
        LockStocCant(5002, 0, 1, nullptr, -7);
        EXPECT_DOUBLE_EQ(GetStocReal(5002, 0), 0);
    }
    EXPECT_DOUBLE_EQ(blocat(), 10);
    // one session's release and its next log-on clean-up leave the other session's lock
    As(a2);
    ReleaseAllStocLock();
    EXPECT_DOUBLE_EQ(blocat(), 5);
    // Takes the 5 again so that both sessions hold something when the clean-up runs next.
    LockStocCant(5002, 0, 5, nullptr, -1);
    As(a);
    EXPECT_TRUE(Service_unlock_User());
    // The sum is 10 and not 5: the clean-up called from a leaves a's own lock too, because both
    // sessions are alive.
    EXPECT_DOUBLE_EQ(blocat(), 10);
    // a killed session's locks hold nothing any more, and the next lock call clears them
    const String pid = Val("SELECT pg_backend_pid()", a2);
    // The second argument makes the server wait up to 5000 ms for the backend to end. Without the
    // wait the checks below could still find the session alive.
    Superuser("SELECT pg_terminate_backend(" + pid + ", 5000)");
    As(b);
    // Only a's 5 count, since the ended session's 5 are ignored. The lock taken next by b uses the
    // free 5, and its call also deletes the dead rows.
    EXPECT_DOUBLE_EQ(GetStocReal(5002, 0), 5);
    LockStocCant(5002, 0, 5, nullptr, -1);
    EXPECT_EQ(Val("SELECT count(*) FROM stoclock WHERE pid = " + pid, b), "0");
    EXPECT_DOUBLE_EQ(GetStocReal(5002, 0), 0);
}

// A log-on of the user frees the numbers its ended sessions held, not those a window of its still holds.
TEST_F(ToolsServer, LogOnCleanUpKeepsTheNumbersALiveSessionOfTheUserHolds)
{
    TQlvSQLConnection *a2 = Session("admin", 1);
    Exec("SELECT pkg_carnetedoc_locknumardoc(77, '5')", a2);
    As(a);
    EXPECT_TRUE(Service_unlock_User());
    // The row of a2 survives a clean-up run by the same user from another session, because the
    // session that holds number 5 is still alive.
    EXPECT_EQ(Val("SELECT string_agg(nrdoc || ':' || userid, ',') FROM doclock", b), "5:1");
    EXPECT_THROW(Exec("SELECT pkg_carnetedoc_locknumardoc(77, '5')", a), Exception) << "still the other window's";
    const String pid = Val("SELECT pg_backend_pid()", a2);
    Superuser("SELECT pg_terminate_backend(" + pid + ", 5000)");
    // The same call as before, with another result: the holder has ended, so its number is now
    // released.
    EXPECT_TRUE(Service_unlock_User());
    EXPECT_EQ(Val("SELECT count(*) FROM doclock", b), "0");
}

TEST_F(ToolsServer, OrderAndObligationLocksCountOtherUsersOnly)
{
    As(a);
    // The order line code is larger than a 32-bit integer can hold, so the whole path has to carry
    // 64 bits.
    LockCantStinsaCmd(9000000001, 1, 2.5);
    LockCantStinsaCmd(9000000001, 1, 3); // replaced
    LockCantStinsaCmd(9000000001, 2, 1);
    // A user's own locks do not count here, so a sees 0. For b the sum is 3 + 1 = 4; had the
    // second call added instead of replacing, it would be 6.5.
    EXPECT_DOUBLE_EQ(CantCmdPreluataAltiUseri(9000000001), 0);
    As(b);
    EXPECT_DOUBLE_EQ(CantCmdPreluataAltiUseri(9000000001), 4);
    As(a);
    UnLockCantStinsaCmd(9000000001, 2);
    As(b);
    EXPECT_DOUBLE_EQ(CantCmdPreluataAltiUseri(9000000001), 3);
    As(a);
    ReleaseAllCmdCantLock();
    // Unlike a stock lock, which is refused without a word, an order lock lets the exception
    // through, so its callers must be ready for it.
    EXPECT_THROW(LockCantStinsaCmd(9000000001, 1, 1e15), Exception) << "the server's error reaches the caller";
    LockValStinsaOblig(7, 8, 100.5);
    EXPECT_EQ(Val("SELECT codobligpif || '/' || codstingatorpif || '/' || valoare || '/' || userid FROM obligpiflock"),
              "7/8/100.50/1");
    As(b);
    ReleaseAllObligPIFLock(); // B's release leaves A's rows
    EXPECT_EQ(Val("SELECT count(*) FROM obligpiflock"), "1");
}

TEST_F(ToolsServer, EmulationLocksEndTheMainConnectionsTransaction)
{
    // The emulation functions find stock by object, management unit, accounting type and price
    // rather than by the row's code. This row answers to 9, 1, 5 and 2.5 with a rest of 8.
    Exec("INSERT INTO nirstoc (codnirstoc, codobiect, codgest, codioart, pret, rest) VALUES (5002, 9, 1, 5, 2.5, 8)");
    As(a);
    a->StartTransaction();
    Exec("INSERT INTO pass_modif (persmodif, explic) VALUES ('t', 'in lucru')");
    // A successful emulation lock commits whatever the main connection had open. Work the caller
    // has not finished becomes permanent, which is why b can already see the inserted row.
    LockStocCantEmul(1, 9, 1, 5, 2.5, 3);
    EXPECT_FALSE(a->InTransaction());
    EXPECT_EQ(Val("SELECT count(*) FROM pass_modif WHERE explic = 'in lucru'", b), "1") << "committed";
    // the emulation's stock subtracts every lock, the user's own too
    EXPECT_DOUBLE_EQ(GetStocRealEmul(9, 1, 5, 2.5), 5);
    a->StartTransaction();
    Exec("INSERT INTO pass_modif (persmodif, explic) VALUES ('t', 'anulat')");
    // On failure the error is swallowed but the open transaction is still rolled back. A caller
    // therefore loses its earlier work without an exception, and can notice it only by looking at
    // the transaction or the data.
    EXPECT_NO_THROW(LockStocCantEmul(2, 9, 1, 5, 1e12, 1)); // the price does not fit: the call fails
    EXPECT_FALSE(a->InTransaction());
    EXPECT_EQ(Val("SELECT count(*) FROM pass_modif WHERE explic = 'anulat'"), "0") << "rolled back";
    // Emulation 1 gives up all it held, and the free quantity returns to the full 8.
    UnLockStocCantEmul(1);
    EXPECT_DOUBLE_EQ(GetStocRealEmul(9, 1, 5, 2.5), 8);
}

TEST_F(ToolsServer, ReceiptNumbersGiveTheSecondUserTheNextNumber)
{
    As(a);
    // The order of calls is release, ask, lock. GetNextNrBon reserves nothing by itself; the
    // number belongs to the user only after LockNrBon.
    UnlockNrBon();
    const int64_t na = GetNextNrBon(7, "19.12.2026");
    LockNrBon(7, na);
    As(b);
    UnlockNrBon();
    const int64_t nb = GetNextNrBon(7, "19.12.2026");
    // The number locked by a is taken into account although no receipt has been saved with it yet.
    EXPECT_EQ(nb, na + 1);
    LockNrBon(7, nb);
    EXPECT_THROW(LockNrBon(7, na), Exception) << "A's number is A's";
    EXPECT_EQ(Val("SELECT string_agg(nrbon || ':' || userid, ',' ORDER BY nrbon) FROM nrbonlock"),
              IntToStr(na) + ":1," + IntToStr(nb) + ":2");
    // a new receipt of A: the old number is released first
    As(a);
    UnlockNrBon();
    const int64_t na2 = GetNextNrBon(7, "19.12.2026");
    // The released number is not handed out again while a higher one is locked. If a first got 1
    // and b got 2, a now gets 3, not 1.
    EXPECT_EQ(na2, nb + 1);
    LockNrBon(7, na2);
    EXPECT_EQ(Val("SELECT count(*) FROM nrbonlock WHERE userid = 1"), "1");
}

TEST_F(ToolsServer, LogOnCleanUpRemovesTheUsersRowsAndThoseWithoutUser)
{
    TQlvSQLConnection *fara = NewConnection("");
    As(fara);
    EXPECT_FALSE(Service_unlock_User()) << "before a firm is opened";
    // Each entry is a lock table with the key columns the test fills in; userid is always the last
    // one, because the loop below writes it separately.
    const char *tabele[] = {
        "stoclock (codnirstoc, userid)",      "cmdcantlock (codliniecomanda, codliniestingatoare, userid)",
        "doclock (codcarnet, userid)",        "nrbonlock (codcasamarcat, nrbon, userid)",
        "nrinvlock (nrinv, userid)",          "obligpiflock (codobligpif, codstingatorpif, userid)",
        "stoclockemul (codemulare1, userid)", "avizcantlock (codlinieaviz, userid)",
        "codextartlock (codextern, userid)",  "codintartlock (codintern, userid)"};
    for (const char *t : tabele)
    {
        // Takes the text between the brackets; the commas in it plus one give the number of
        // columns. For "nrbonlock (codcasamarcat, nrbon, userid)" that is 2 + 1 = 3.
        const String cols = String(t).section('(', 1).section(')', 0, 0);
        const int n = int(cols.count(',')) + 1;
        int cheie = 0; // the article code locks are keyed by the code
        for (const char *u : {"1", "2", "NULL"})
        {
            // The first column counts up so that the three rows of a table do not share a key, the
            // columns between are 1, and the user comes last. For nrbonlock the rows are (1, 1,
            // 1), (2, 1, 2) and (3, 1, NULL).
            String vals = IntToStr(++cheie) + ", ";
            for (int i = 2; i < n; ++i)
                vals += "1, ";
            Exec(String("INSERT INTO ") + t + " VALUES (" + vals + u + ")");
        }
    }
    // the user's stock locks were left by an ended session (those of a live one stay: the test above)
    Exec("UPDATE stoclock SET pid = 0");
    As(a);
    EXPECT_TRUE(Service_unlock_User());
    int rest = 0;
    for (const char *t : {"stoclock", "cmdcantlock", "doclock", "nrbonlock", "nrinvlock", "obligpiflock",
                          "stoclockemul", "avizcantlock", "codextartlock", "codintartlock"})
    {
        EXPECT_EQ(Val(String("SELECT count(*) FROM ") + t + " WHERE userid IS NULL OR userid = 1", b), "0") << t;
        rest += Val(String("SELECT count(*) FROM ") + t + " WHERE userid = 2", b).toInt();
    }
    // Ten tables, with one row of user 2 in each.
    EXPECT_EQ(rest, 10) << "the other user's rows stay";
}

// ---- session setters ----

TEST_F(ToolsServer, SetterValuesBelongToTheirConnection)
{
    const String partener = "SELECT quelvar_result FROM pkg_nompart_get_part_curent(NULL, NULL)";
    // A value above the signed 32-bit range, so a narrowing anywhere between the setter, the
    // mirror and the server would show.
    SetPartenerCurent(4200000000);
    EXPECT_EQ(PART_CURENT, 4200000000);
    EXPECT_EQ(Val(partener, a), "4200000000");
    EXPECT_EQ(Val(partener, b), "") << "another session keeps its own value";
    // The connection passed in wins over the main one, which is still a. PART_CURENT is a single
    // client variable shared by both sessions, so it ends at 17 while the server keeps 4200000000
    // for a.
    SetPartenerCurent(17, b);
    EXPECT_EQ(PART_CURENT, 17) << "the mirror follows the last call";
    EXPECT_EQ(Val(partener, a), "4200000000");
    EXPECT_EQ(Val(partener, b), "17");
    SetPartDocRosu(5);
    SetTipDocImportat(12);
    EXPECT_EQ(g_PartDocRosu, 5);
    EXPECT_EQ(g_TipDocImportat, 12);
    SetDataDocument(EncodeDate(2024, 1, 31));
    // The session setting holds the date as text, day first.
    EXPECT_EQ(Val("SELECT current_setting('PKG_IESIRI.DATADOC')"), "31.01.2024");
    EXPECT_EQ(GetCodIntrExclus(), 0) << "nothing set yet";
    SetCodIntrExclus(88);
    EXPECT_EQ(GetCodIntrExclus(), 88);
    As(b);
    // The getter follows the main connection. Switching to b gives 0, so the 88 comes from a's
    // server session and not from a client variable.
    EXPECT_EQ(GetCodIntrExclus(), 0);
}

// The stock row sources keep a row when the batch generator's filter on its management unit, accounting type or
// article class lets it through: no filter keeps all; a class keeps its subclasses, not its parent or sibling.
TEST_F(ToolsServer, GeneratorFiltersKeepWhatTheyNameAndAClassItsSubclasses)
{
    // The classes form one chain, 9801 above 9802 above 9803, with 9804 standing apart. Filtering
    // on 9802 must therefore keep 9802 and 9803 and refuse the other two.
    Exec("INSERT INTO nclasea (codclasea, den_clasea, codparinte) VALUES (9801, 'Vopsele', NULL), "
         "(9802, 'Lacuri', 9801), (9803, 'Lac mat', 9802), (9804, 'Diluanti', NULL)");
    // One case: the setter to call, the server function that judges a row, the filter value, the
    // row's own value as SQL text, and the expected answer. The value is text so that NULL can be
    // written in as well.
    struct Caz
    {
        const char *nume;
        void (*seteaza)(int64_t);
        const char *functie;
        int64_t filtru;
        const char *valoare;
        const char *asteptat;
    };
    const Caz cazuri[] = {
        {"no unit filter", SetGestFiltruGenerator, "pkg_nomgest_gestiune_filtru_valida", 0, "7", "1"},
        {"the unit filtered", SetGestFiltruGenerator, "pkg_nomgest_gestiune_filtru_valida", 7, "7", "1"},
        {"another unit", SetGestFiltruGenerator, "pkg_nomgest_gestiune_filtru_valida", 7, "8", "0"},
        {"a row without unit", SetGestFiltruGenerator, "pkg_nomgest_gestiune_filtru_valida", 7, "NULL", "0"},
        {"no type filter", SetCodIoArtFiltruGenerator, "pkg_configart_codioart_filtru_valid", 0, "5", "1"},
        {"the type filtered", SetCodIoArtFiltruGenerator, "pkg_configart_codioart_filtru_valid", 5, "5", "1"},
        {"another type", SetCodIoArtFiltruGenerator, "pkg_configart_codioart_filtru_valid", 5, "6", "0"},
        {"no class filter", SetCodClasaFiltruGenerator, "pkg_claseart_codclasa_filtru_valid", 0, "9804", "1"},
        {"the class filtered", SetCodClasaFiltruGenerator, "pkg_claseart_codclasa_filtru_valid", 9802, "9802", "1"},
        {"its subclass", SetCodClasaFiltruGenerator, "pkg_claseart_codclasa_filtru_valid", 9802, "9803", "1"},
        {"its parent", SetCodClasaFiltruGenerator, "pkg_claseart_codclasa_filtru_valid", 9802, "9801", "0"},
        {"another tree", SetCodClasaFiltruGenerator, "pkg_claseart_codclasa_filtru_valid", 9802, "9804", "0"},
        {"an article without class", SetCodClasaFiltruGenerator, "pkg_claseart_codclasa_filtru_valid", 9802, "NULL",
         "0"},
    };
    for (const Caz &c : cazuri)
    {
        // Setters act on the main connection, which is a throughout. Each case sets its filter
        // again, so a case does not depend on what the previous one left for that function.
        c.seteaza(c.filtru);
        EXPECT_EQ(Val(String("SELECT quelvar_result FROM ") + c.functie + "(NULL, " + c.valoare + ")"), c.asteptat)
            << c.nume;
        // No filter was set in b, so it lets every value through, the NULL ones included.
        EXPECT_EQ(Val(String("SELECT quelvar_result FROM ") + c.functie + "(NULL, " + c.valoare + ")", b), "1")
            << c.nume << ": another session's filter is its own";
    }
    // The test sets nothing for this condition, and both 1 and 0 pass.
    EXPECT_EQ(Val("SELECT quelvar_result FROM pkg_selectarticole_conditiereturnabil(NULL, 1)"), "1");
    EXPECT_EQ(Val("SELECT quelvar_result FROM pkg_selectarticole_conditiereturnabil(NULL, 0)"), "1");
}

TEST_F(ToolsServer, DocumentSubunitResetsThePriceFlagOnlyOnAChange)
{
    Exec("DELETE FROM luna_records_flags");
    Exec("INSERT INTO luna_records_flags (userid, pretm_flg, nart_flg) VALUES (1, 1, 1)");
    // This client variable is what the new subunit is compared with. Setting it to 2 makes the
    // first call below a repeat and the second a change.
    g_SubunitateDoc = 2;
    TQlvDBSQLTable view(nullptr);
    view.SetConnection(a);
    // The view shows the subunit as the server session knew it when the view was opened. It was
    // opened before any call, so reading 2 from it later proves both that the server was told and
    // that the view was reopened.
    view.SetSQLText("SELECT quelvar_result AS sub FROM pkg_globals_getsubunitate_doc(NULL, NULL)");
    view.Open();
    SetSubunitDocOnServer(2, &view);
    EXPECT_EQ(Val("SELECT pretm_flg FROM luna_records_flags"), "1") << "same subunit: no reset";
    EXPECT_EQ(view.Fields(0)->AsLargeInt(), 2) << "the procedure is still called and the view reopened";
    SetSubunitDocOnServer(3, &view);
    // Going from 2 to 3 clears the price flag alone; nart_flg keeps its 1.
    EXPECT_EQ(Val("SELECT pretm_flg || '/' || nart_flg FROM luna_records_flags"), "0/1");
    EXPECT_EQ(g_SubunitateDoc, 3);
    EXPECT_EQ(view.Fields(0)->AsLargeInt(), 3);
    view.Close();
    SetSubunitDocOnServer(2, &view);
    EXPECT_FALSE(view.Active()) << "a closed view is left closed";
}

TEST_F(ToolsServer, BalancesOfTheWorkingMonth)
{
    Exec("INSERT INTO soldbankluna (codbankcont, an, luna, soldlei, soldvaluta) VALUES (1, 2024, 1, 1500.25, 300)");
    Exec("INSERT INTO soldpersluna (codpers, icontpers, moneda, an, luna, soldlei, soldvaluta) VALUES "
         "(1, 2, 0, 2024, 1, 1500.25, 0), (2, 1, 0, 2024, 1, 10, 0), (2, 1, 0, 2024, 1, 20, 0)");
    double lei = -1, val = -1;
    // No month is passed: the balance is that of the working month, January 2024. Starting both
    // results at -1 shows that they are really written.
    GetSoldBankCont(1, lei, val);
    EXPECT_DOUBLE_EQ(lei, 1500.25);
    EXPECT_DOUBLE_EQ(val, 300);
    // After the call the session's temporary month is 2024/1 and the preceding one 2023/12, so the
    // step back from January also changes the year.
    EXPECT_EQ(Val("SELECT current_setting('PKG_GLOBALS.ANTEMP') || '.' || current_setting('PKG_GLOBALS.LUNATEMP') || "
                  "' ' || current_setting('PKG_GLOBALS.ANPRECEDENT') || '.' || "
                  "current_setting('PKG_GLOBALS.LUNAPRECEDENTA')"),
              "2024.1 2023.12");
    // The row stores 0 as its currency balance. The 1500.25 expected for it below comes from the
    // lei column, because currency 0 is the national one.
    GetSoldPersoana(1, 2, 0, lei, val);
    EXPECT_DOUBLE_EQ(lei, 1500.25);
    EXPECT_DOUBLE_EQ(val, 1500.25) << "national currency: the currency balance is the lei balance";
    // The key matches rows of 10 and 20. The result is neither one of them nor their sum: anything
    // but a single row counts as no balance.
    GetSoldPersoana(2, 1, 0, lei, val);
    EXPECT_DOUBLE_EQ(lei, 0) << "two rows";
    EXPECT_DOUBLE_EQ(val, 0);
    GetSoldBankCont(99, lei, val);
    EXPECT_DOUBLE_EQ(lei, 0) << "no row";
}

TEST_F(ToolsServer, SourceAccountOfTransfersReachesTheModuleWhenLoaded)
{
    const String sursa = "SELECT current_setting('PKG_CONTURIBANCI.CONT_SURSA_VIRAMENT')";
    // With no module loaded only the session setting is written. Once DBNBankCont points to one,
    // the same call updates both.
    SetContSursaVirament(4);
    EXPECT_EQ(Val(sursa), "4");
    TDBNBankCont modul;
    DBNBankCont = &modul;
    SetContSursaVirament(6);
    // The module lives on the stack, so the global must stop pointing to it before the test ends.
    DBNBankCont = nullptr;
    EXPECT_EQ(modul.ContSursaVirament, 6);
    EXPECT_EQ(Val(sursa), "6");
}

TEST_F(ToolsServer, FailingTemporaryMonthIsToldAndTheCallerGoesOn)
{
    std::vector<String> shown;
    // The handler is registered before the call because the window is modal: SetLunaTemp does not
    // return until somebody presses OK.
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &m = dynamic_cast<TMessageForm &>(form);
            shown.push_back(m.MsgLAbel->Caption());
            h.Click(m.BtnOk);
        });
    EXPECT_NO_THROW(SetLunaTemp(2024, 13));
    // Asserted rather than expected, since the next line reads the first element and the vector
    // must not be empty.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], Shown("Nu pot seta luna TEMP"));
}

// ---- the code filter ----

TEST_F(ToolsServer, CodeFilterKeepsEachCodeOnceAtFullWidth)
{
    TMemTable t(nullptr);
    t.FieldDefs().Add("COD", ftLargeint);
    t.CreateDataSet();
    for (int64_t c : {int64_t(5), int64_t(3000000000), int64_t(5), int64_t(7), int64_t(3000000000)})
        t.AppendRecord({Variant(static_cast<long long>(c))});
    const String coduri = "SELECT COALESCE(string_agg(codunic::text, ',' ORDER BY codunic), '') FROM tmp_manevra";
    // Of the five records 7 is refused by the condition and the repeated 5 and 3000000000 are kept
    // once. The large code would not survive a 32-bit column or variable.
    SetCoduriFiltru(&t, "COD", tfAll, false, [](int64_t c) { return c != 7; });
    EXPECT_EQ(Val(coduri), "5,3000000000");
    // a second dataset added: a code in both is there twice
    TMemTable u(nullptr);
    u.FieldDefs().Add("COD", ftLargeint);
    u.CreateDataSet();
    u.AppendRecord({Variant(5LL)});
    // The fourth argument set to true adds to the table instead of emptying it first. Repeats are
    // removed within one call only, so 5 appears a second time.
    SetCoduriFiltru(&u, "COD", tfAll, true);
    EXPECT_EQ(Val(coduri), "5,5,3000000000");
    // one record: inserted whatever the condition says
    t.First();
    t.Next();
    // tfSingle takes the record the dataset stands on. The moves just before put it on the second
    // one, 3000000000, whatever position the earlier pass over all records left.
    SetCoduriFiltru(&t, "COD", tfSingle, false, [](int64_t) { return false; });
    EXPECT_EQ(Val(coduri), "3000000000");
    // an empty dataset, or a condition refusing all: only emptied
    TMemTable gol(nullptr);
    gol.FieldDefs().Add("COD", ftLargeint);
    gol.CreateDataSet();
    SetCoduriFiltru(&gol, "COD", tfAll, false);
    EXPECT_EQ(Val(coduri), "");
    SetCoduriFiltru(&t, "COD", tfAll, true, [](int64_t) { return false; });
    EXPECT_EQ(Val(coduri), "");
    // A field name the dataset does not have is an error for the caller, not an empty filter.
    EXPECT_THROW(SetCoduriFiltru(&t, "NUEXISTA", tfAll, false), Exception);
}

// ---- prices ----

TEST_F(ToolsServer, LastPurchasePriceFollowsTheSubunitConstantTheFirmWideOneNot)
{
    Holder();
    Constant(700, "PretAchizSubunit", "2");
    // The newer receipt, 72, has the price 5 and the older one, 71, has 4. The price returned
    // therefore tells which receipt was chosen.
    Exec("INSERT INTO nir (codnir, datadoc, gest) VALUES (71, DATE '2024-01-05', 2), (72, DATE '2024-01-20', 1)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, rest, pretachiz, pretachizsupl, pretinreg) VALUES "
         "(7101, 71, 40, 1, 4, 4.5, 4.2), (7201, 72, 40, 1, 5, 5.5, 5.2)");
    Exec("SELECT pkg_globals_setsubunitate(3)"); // the older receipt's subunit
    // With the constant at 2 only receipts of the session's subunit count, so the older price 4 is
    // found. The second argument picks the column: 1 reads pretachiz, 0 reads pretachizsupl.
    EXPECT_DOUBLE_EQ(GetLastPretAchiz(40, 1), 4);
    EXPECT_DOUBLE_EQ(GetLastPretAchiz(40, 0), 4.5);
    EXPECT_DOUBLE_EQ(GetLastPretInreg(40, 0), 4.2);
    // The firm-wide variant ignores the session's subunit and takes the newest receipt, even with
    // the constant still at 2.
    EXPECT_DOUBLE_EQ(GetLastPretAchizFirma(40, 1), 5);
    SetConstant(700, "PretAchizSubunit", "0");
    // With the constant at 0 the subunit no longer matters, and the ordinary functions reach the
    // newest receipt too.
    EXPECT_DOUBLE_EQ(GetLastPretAchiz(40, 1), 5);
    EXPECT_DOUBLE_EQ(GetLastPretInreg(40, 0), 5.2);
    EXPECT_DOUBLE_EQ(GetLastPretAchiz(41, 1), 0) << "never received";
}

TEST_F(ToolsServer, ExchangeRateOfTheLatestDayAndZeroWithoutOne)
{
    Exec("INSERT INTO nmonede (codmoneda, simbol) VALUES (2, 'EUR')");
    // The day is stored as a number counted from 30 December 1899, the day zero of TDateTime.
    // Subtracting the two dates gives that number.
    Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES "
         "(2, 1, DATE '2024-01-15' - DATE '1899-12-30', 4.9712)");
    // The only rate is from the 15th. It still applies on the 16th, but not on the 14th, where the
    // answer is 0 and not an error.
    EXPECT_DOUBLE_EQ(GetCursMoneda(2, 1, "16.01.2024"), 4.9712);
    EXPECT_DOUBLE_EQ(GetCursMoneda(2, 1, "14.01.2024"), 0);
    EXPECT_DOUBLE_EQ(GetCursMoneda(2, 9, "16.01.2024"), 0) << "another bank";
}

TEST_F(ToolsServer, SupplierOfferAndCategoryPrices)
{
    // Offer 1 is for subunit 2 only. Offer 2 belongs to subunit 3 but is open to all subunits.
    // Offer 3 has a request date and ofertat 0, so its price of 1, the lowest of all, must never
    // be returned.
    Exec("INSERT INTO oferta (codoferta, tipdoc, ofertat, datacerere, moneda, subunitatea, toatesubunit, datastart, "
         "dataend) VALUES (1, 51, 1, DATE '2024-01-01', 0, 2, 0, DATE '2024-01-01', DATE '2024-01-31'), "
         "(2, 51, 0, NULL, 0, 3, 1, DATE '2024-01-01', DATE '2024-01-31'), "
         "(3, 51, 0, DATE '2024-01-01', 0, 2, 0, DATE '2024-01-01', DATE '2024-01-31')");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, procadaos, cantmin) VALUES "
         "(1, 1, 40, 10, 10, 1), (2, 2, 40, 12, NULL, 0), (3, 3, 40, 1, 0, 0), (4, 1, 40, 8, 0, 1.001)");
    const TDateTime ziua = EncodeDate(2024, 1, 31);
    // Offer 1 gives 10 plus 10 percent, 11, which is preferred to the 12 of offer 2. Its other
    // line, at 8, asks for at least 1.001 and is not reached by a quantity of 1.
    EXPECT_DOUBLE_EQ(GetPretOfertaFurn(40, 0, 2, ziua, 0.999996), 11) << "0.999996 is 1; the last day counts";
    // Half a unit is under the minimum of 1 in offer 1, so only offer 2, with a minimum of 0, is
    // left. Its missing percentage adds nothing to the 12.
    EXPECT_DOUBLE_EQ(GetPretOfertaFurn(40, 0, 2, ziua, 0.5), 12);
    // One day after the end date of all the offers.
    EXPECT_DOUBLE_EQ(GetPretOfertaFurn(40, 0, 2, EncodeDate(2024, 2, 1), 5), 0);

    Exec("INSERT INTO ncatpret (codcatpret, denumire) VALUES (3, 'Vanzare')");
    Exec("UPDATE ngest SET codcatpret = 3 WHERE codgest = 1");
    Exec("INSERT INTO nart (codarticol, den_articol) VALUES (40, 'Zahar')");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (40, 40, 'Zahar')");
    Exec("INSERT INTO pretm (codobiect, codcatpret, pret, subunitatea, moneda) VALUES (40, 3, 6.5, 2, 0)");
    int64_t categ = -1;
    double pret = -1;
    // The price is found in two steps: unit 1 leads to category 3, and category 3 with object 40,
    // currency 0 and subunit 2 leads to 6.5.
    GetPretCategPretGest(40, 1, 0, 2, categ, pret);
    EXPECT_EQ(categ, 3);
    EXPECT_DOUBLE_EQ(pret, 6.5);
    // Both results still hold 3 and 6.5 from the call above, so the zeros show that they are
    // overwritten when nothing is found.
    GetPretCategPretGest(40, 2, 0, 2, categ, pret);
    EXPECT_EQ(categ, 0) << "a management unit without a price of its category";
    EXPECT_DOUBLE_EQ(pret, 0);
}

// The constant BlocajPretMinim decides how a price under the minimum is treated, and starts at 1
// here. Object 901 has a minimum of 10; object 902 has 0, which means no minimum.
class MinimumPrice : public ToolsServer
{
protected:
    void SetUp() override
    {
        ToolsServer::SetUp();
        Holder();
        Constant(701, "BlocajPretMinim", "1");
        Exec("INSERT INTO nart (codarticol, den_articol) VALUES (900, 'Cafea')");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, pretminim) VALUES (901, 900, 'Cafea boabe', 10), "
             "(902, 900, 'Cafea macinata', 0)");
    }
    // Runs the check answering the message with OK and the approval form with answer (none: no form expected).
    bool Run(double pret, int32_t &pers, const std::function<void(TFrmPassPers &)> &answer = {},
             bool expectMessage = true, bool onlyWarn = false)
    {
        shown.clear();
        if (expectMessage)
            h.ExpectModal(
                [&](TCustomForm &form)
                {
                    auto &m = dynamic_cast<TMessageForm &>(form);
                    shown = m.MsgLAbel->Caption();
                    h.Click(m.BtnOk);
                });
        if (answer)
            h.ExpectModal([&](TCustomForm &form) { answer(dynamic_cast<TFrmPassPers &>(form)); });
        bool stopped = false;
        // the approver list is not opened by itself in test mode
        const bool testare = Qlv_Testare;
        Qlv_Testare = true;
        try
        {
            CheckPretMinim("IESIRI", 901, pret, pers, onlyWarn);
        }
        catch (const EAbort &)
        {
            // EAbort alone counts as being stopped. Any other exception leaves Run and fails the
            // test.
            stopped = true;
        }
        Qlv_Testare = testare;
        EXPECT_EQ(h.PendingExpectations(), 0) << "fewer windows than expected";
        EXPECT_EQ(FrmPassPers, nullptr) << "the form is freed";
        return stopped;
    }
    // Gives person 1 an approval password, without which nobody can approve. It is stored
    // encrypted, and the quotes are doubled because the encrypted text goes into an SQL literal.
    void Approver()
    {
        Superuser("UPDATE demo.npers SET accmas = '" + EncryptPassword("secret1").replace("'", "''") + "' "
                  "WHERE codpers = 1");
    }
    String shown;
};

TEST_F(MinimumPrice, RoundedToFourDecimalsBeforeTheComparison)
{
    int32_t pers = 0;
    // At four decimals 9.99996 becomes 10.0000, which is not below the minimum, so no window may
    // open. 9.9999 keeps its four decimals and is below 10.
    EXPECT_FALSE(Run(9.99996, pers, {}, false)) << "9.99996 rounds to 10";
    Approver();
    EXPECT_TRUE(Run(9.9999, pers, [&](TFrmPassPers &f) { h.Click(f.BCancel); }));
    EXPECT_EQ(shown, Shown("Pret mai mic decat pretul minim din nomenclator la articolul ##Cafea boabe"));
    // Cancelling the form stops the caller and names no approver.
    EXPECT_EQ(pers, 0);
    SetConstant(701, "BlocajPretMinim", "3");
    EXPECT_TRUE(Run(9.9999, pers, [&](TFrmPassPers &f) { h.Click(f.BCancel); })) << "mode 3 blocks too";
}

TEST_F(MinimumPrice, ApprovalUnlocksAndIsNotAskedAgain)
{
    Approver();
    int32_t pers = 0;
    // The approval form is expected only here. pers keeps the approver, and that value is what
    // spares the later call from asking again.
    EXPECT_FALSE(Run(5, pers,
                     [&](TFrmPassPers &f)
                     {
                         f.dcPers->DataSet()->First();
                         f.bPersChange();
                         f.oEdPassw1->SetText("secret");
                         h.Click(f.BOk);
                     }));
    EXPECT_EQ(pers, 1);
    // the approved change waits for the save of the invoice
    EXPECT_EQ(Val("SELECT count(*) FROM pass_modif"), "0");
    // The save supplies the invoice's code, 9001, and only then is the row written. The table is
    // announced as TMP_IESIRI but recorded as IESIRI.
    NotifyModifTable_POST("TMP_IESIRI", 9001);
    // The old value recorded is the minimum price, 10, and the new one is the approved 5. The
    // explanation is compared only after its closing bracket, so what stands before it is not
    // checked.
    EXPECT_EQ(Val("SELECT tablename || '.' || fieldname || ' ' || oldvalue || ' ' || newvalue || ' ' || codmaster || ' ' "
                  "|| substr(explic, strpos(explic, ']') + 1) FROM pass_modif WHERE persmodif = '1'"),
              "IESIRI.PRET 10 5 9001 Cafea boabe")
        << "the change is recorded";
    EXPECT_FALSE(Run(4, pers)) << "the same person again: the message only";
    int32_t alta = 0;
    // The price is under the minimum and alta names no approver, yet with the last argument true
    // there is neither a form nor a stop, just the message.
    EXPECT_FALSE(Run(4, alta, {}, true, true)) << "only a warning";
}

TEST_F(MinimumPrice, NoApproverOrNoBlockingMode)
{
    int32_t pers = 0;
    // Approver() is not called in this test, so there is nobody to choose from and no form is
    // expected.
    EXPECT_TRUE(Run(5, pers)) << "no approver: stopped silently after the message";
    SetConstant(701, "BlocajPretMinim", "0");
    // With mode 0 the same price passes without even the message.
    EXPECT_FALSE(Run(5, pers, {}, false));
    SetConstant(701, "BlocajPretMinim", "2"); // decided per user; the user's constant is missing
    EXPECT_FALSE(Run(5, pers, {}, false));
    SetConstant(701, "BlocajPretMinim", "1");
    int32_t p2 = 0;
    // No window is queued for these two calls: a minimum of 0 and an object that does not exist
    // both end the check before any message.
    EXPECT_NO_THROW(CheckPretMinim("IESIRI", 902, 1, p2, false)) << "no minimum price";
    EXPECT_NO_THROW(CheckPretMinim("IESIRI", 903, 1, p2, false)) << "no such object";
}

// ---- monthly records ----

TEST_F(ToolsServer, AccountingTypeVersionInForceAndTheWorkingMonthsCache)
{
    Exec("INSERT INTO ioart (codioart, den_ioart, codvanzare) VALUES (5, 'Marfuri', 1)");
    // Version 51 holds from November 2023 and version 52 from February 2024. The version in force
    // is the latest one that has started by the month asked for.
    Exec("INSERT INTO ioart1 (codioart1, codioart, alstart, alstop, anstart, lunastart, contstoc) VALUES "
         "(51, 5, 0, 0, 2023, 11, 371), (52, 5, 0, 0, 2024, 2, 372)");
    TQlvDBMemTable t(nullptr);
    struct Caz
    {
        int an, luna;
        bool gasit;
        int64_t versiune;
    };
    // without a constants holder everything comes from the server
    for (const Caz &c : {Caz{2024, 1, true, 51}, Caz{2024, 2, true, 52}, Caz{2024, 3, true, 52},
                         Caz{2023, 10, false, 0}, Caz{0, 0, true, 51}})
    {
        EXPECT_EQ(GetRecordIoArt(5, t, c.an, c.luna), c.gasit) << c.an << "." << c.luna;
        if (c.gasit) {
            EXPECT_EQ(t.FieldByName("CODIOART1")->AsLargeInt(), c.versiune) << c.an << "." << c.luna;
        }
    }
    // This column belongs to the type itself and not to its version; the record brings both
    // together.
    EXPECT_EQ(t.FieldByName("CODVANZARE")->AsLargeInt(), 1);
    // the working month's copy serves the working month only
    a->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    Holder();
    Exec("UPDATE tmp_ioart_luna SET contstoc = 999 WHERE codioart = 5"); // marks what came from the cache
    ASSERT_TRUE(GetRecordIoArt(5, t, 0, 0));
    EXPECT_EQ(t.FieldByName("CONTSTOC")->AsLargeInt(), 999);
    // The working month named outright is served from the same copy as 0 and 0.
    ASSERT_TRUE(GetRecordIoArt(5, t, 2024, 1));
    EXPECT_EQ(t.FieldByName("CONTSTOC")->AsLargeInt(), 999);
    ASSERT_TRUE(GetRecordIoArt(5, t, 2024, 2));
    EXPECT_EQ(t.FieldByName("CODIOART1")->AsLargeInt(), 52) << "another month is asked of the server";
    EXPECT_EQ(t.FieldByName("CONTSTOC")->AsLargeInt(), 372);
}

TEST_F(ToolsServer, CharacteristicsOfPartnersAndBankAccounts)
{
    // The lookup has two steps: the partner's own row in force gives the type, 6, and the type's
    // version in force gives the result. Each step has its own starting month.
    Exec("INSERT INTO npart1 (codnpart1, codpart, anstart, lunastart, codiopart) VALUES (11, 1, 2023, 11, 6)");
    Exec("INSERT INTO iopart1 (codiopart1, codiopart, anstart, lunastart) VALUES (61, 6, 2023, 1), (62, 6, 2024, 2)");
    int64_t v = 0, tip = 0;
    EXPECT_TRUE(PartAreCaractContabInLuna(1, 2024, 1, v, tip));
    EXPECT_EQ(v, 61);
    EXPECT_EQ(tip, 6);
    EXPECT_TRUE(PartAreCaractContabInLuna(1, 2024, 2, v, tip));
    EXPECT_EQ(v, 62);
    // Version 61 of the type already holds in October 2023, but the partner's row begins in
    // November, so the first step fails and both results become -1.
    EXPECT_FALSE(PartAreCaractContabInLuna(1, 2023, 10, v, tip)) << "the partner's version starts later";
    EXPECT_EQ(v, -1);
    EXPECT_EQ(tip, -1);
    v = 7;
    tip = 8;
    // The bank account variant differs on failure: it does not touch the results. A caller must go
    // by the returned value and not look for -1.
    EXPECT_FALSE(BankContAreCaractContabInLuna(1, 2024, 1, v, tip));
    EXPECT_EQ(v, 7) << "left as they were";
    EXPECT_EQ(tip, 8);
    Exec(
        "INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, codiofilial) VALUES (21, 2, 2024, 1, 4)");
    EXPECT_TRUE(SubunitAreCaractContabInLuna(2, 2024, 1, v, tip));
    // For a subunit the code returned is that of its own monthly row, 21, and the type, 4, is read
    // from the same row. There is no second step as for partners.
    EXPECT_EQ(v, 21);
    EXPECT_EQ(tip, 4);
    EXPECT_FALSE(SubunitAreCaractContabInLuna(2, 2023, 12, v, tip));
    EXPECT_EQ(v, -1);
    EXPECT_EQ(tip, -1);
}
} // namespace

namespace
{
TEST_F(ToolsServer, VatTypesAccountsAndConstantsByMonth)
{
    // The demo firm may already hold some of these codes, and its rows are then left as they are.
    Exec("INSERT INTO ntva (codtva, denumire, procent) VALUES (0, 'Fara', 0), (71, 'Standard', 19), (72, 'Redus', 9) "
         "ON CONFLICT DO NOTHING");
    Exec("INSERT INTO ntva1 (codntva1, codtva, anstart, lunastart, procent) VALUES (1, 71, 2023, 11, 19), "
         "(2, 71, 2024, 2, 21)");
    TMemTable t(nullptr);
    ASSERT_TRUE(GetTVAuriLuna(2024, 1, t));
    ASSERT_TRUE(t.Locate("CODTVA", Variant(71LL)));
    EXPECT_EQ(t.FieldByName("DEN_TVA")->AsString(), "Standard");
    // January takes the 19 of the first version. February, asked below, takes the 21 of the
    // second, and the percentage kept on the type itself does not change.
    EXPECT_EQ(t.FieldByName("PROCENT")->AsFloat(), 19);
    ASSERT_TRUE(GetTVAuriLuna(2024, 2, t));
    ASSERT_TRUE(t.Locate("DEN_TVA", Variant(String("Standard"))));
    EXPECT_EQ(t.FieldByName("PROCENT")->AsFloat(), 21);
    ASSERT_TRUE(t.Locate("DEN_TVA", Variant(String("Redus"))));
    EXPECT_TRUE(t.FieldByName("CODNTVA1")->IsNull()) << "a type without a version keeps empty columns";
    // The type with code 0 is left out of the list altogether, unlike 'Redus', which is listed
    // without a version.
    EXPECT_FALSE(t.Locate("DEN_TVA", Variant(String("Fara"))));

    Exec("INSERT INTO ncontsec1 (codncontsec1, codcontsec, anstart, lunastart) VALUES (31, 3, 2024, 2)");
    int64_t cod = 0;
    EXPECT_FALSE(ContulSExistaInLuna(3, 2024, 1, cod));
    // The code was 0 before the call, so -1 is written on purpose when the account has no version
    // yet.
    EXPECT_EQ(cod, -1);
    EXPECT_TRUE(ContulSExistaInLuna(3, 2024, 2, cod));
    EXPECT_EQ(cod, 31);

    // a month before the firm's first reads the version in force in the first month
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetInitial({2023, 6});
    Constant(702, "CONTURIGEN", "401");
    Exec("UPDATE constluna SET anstart = 2023, lunastart = 6 WHERE codconstluna = 702");
    // The constant's only version starts in June 2023, the first month set above. January 2022 is
    // read as that month, and the lower-case name finds the constant stored in capitals.
    GetValConstantaInCursor("conturigen", 2022, 1, t);
    ASSERT_FALSE(t.Eof());
    EXPECT_EQ(t.Fields(0)->AsString(), "401");
}

TEST_F(ToolsServer, ClientCodesOfAPartnerFallBackToItsClass)
{
    // Partner 2 has no client code of its own, only the class 9 for which code C9 is stored.
    Exec("UPDATE npart SET codclasa = 9 WHERE codpart = 2");
    Exec("INSERT INTO nartcli (codnartcli, codobiect, codpart, codclasep, codextern) VALUES "
         "(1, 40, 1, NULL, 'P1'), (2, 40, NULL, 9, 'C9')");
    TQlvDBSQLTable q(nullptr);
    ASSERT_TRUE(GetRecordNArtCli(40, 1, q));
    EXPECT_EQ(q.FieldByName("CODEXTERN")->AsString(), "P1");
    ASSERT_TRUE(GetRecordNArtCli(40, 2, q)) << "no own rows: the class's";
    EXPECT_EQ(q.FieldByName("CODEXTERN")->AsString(), "C9");
    // Partner 3 has neither a row of its own nor one through a class.
    EXPECT_FALSE(GetRecordNArtCli(40, 3, q));
    // With the last argument true the second number is a class and not a partner. 9 is found, and
    // 1 is not, although partner 1 has a row.
    EXPECT_TRUE(GetRecNArtCli(40, 9, q, true));
    EXPECT_FALSE(GetRecNArtCli(40, 1, q, true));
}
} // namespace

namespace
{
TEST_F(ToolsServer, RawMaterialByTheAccountOfItsDefaultConfiguration)
{
    // The default configuration is looked up for the subunit held in the connection's variables;
    // the rows below exist for subunit 2 alone.
    a->VS.g_Subunitate = 2;
    Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (5, 'Materii'), (6, 'Marfuri')");
    Exec("INSERT INTO ioart1 (codioart1, codioart, alstart, alstop, anstart, lunastart, cont) VALUES "
         "(51, 5, 0, 0, 2023, 1, 301), (61, 6, 0, 0, 2023, 1, 371)");
    Exec("INSERT INTO nart (codarticol, den_articol, tiparticol) VALUES (80, 'Faina', '0'), (81, 'Marfa', '0'), "
         "(82, 'Serviciu', '1')");
    // Object 83 belongs to article 80 and shares its defaults, so being an own product is the only
    // thing that sets it apart from object 80.
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, produspropriu) VALUES (80, 80, 'Faina', 0), "
         "(81, 81, 'Marfa', 0), (82, 82, 'Serviciu', 0), (83, 80, 'Faina proprie', 1)");
    Exec("INSERT INTO nartimplicite (codarticol, codsubunit, contimplicit) VALUES (80, 2, 5), (81, 2, 6), (82, 2, 5)");
    Constant(703, "GENCMDFCONTURI", "301");
    // A constant may have several values. This second one is stored with blanks around it.
    Exec("INSERT INTO constval (valoare, codconstluna) VALUES (' 302 ', 703)");
    // Builds the working month's copy from the types inserted above, so it must come after them
    // and before the first question.
    a->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    // Article 80 leads to configuration 5, whose account 301 is among the constant's values.
    // Article 81 leads to 6 and account 371, which is not.
    EXPECT_TRUE(IsMatForProd(80));
    EXPECT_FALSE(IsMatForProd(81)) << "its account is not one of the constant's";
    // Article 82 has the same configuration 5 and account 301 as article 80; only its tiparticol
    // of '1' excludes it.
    EXPECT_FALSE(IsMatForProd(82)) << "an article of another kind";
    EXPECT_FALSE(IsMatForProd(83)) << "an own product";
    a->VS.g_Subunitate = 3;
    EXPECT_FALSE(IsMatForProd(80)) << "no defaults in that subunit";
}
} // namespace
