// Reservations of order lines against the sandbox: creating one (its key from the server, none for line 0 or when
// nothing was reserved), releasing those of a line, deleting one with the connection's pending work.
#include "production/data/RezComFrm.h"

#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvMent32Global.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace
{
class Reservations : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        // an order with two lines, a supplier-order line with 5 accepted
        Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (543100, 53)");
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat, restacceptat, indexlocal) "
             "VALUES (5431001, 543100, 1, 5, 5, 1), (5431002, 543100, 1, 5, 5, 2), (5431011, 543100, 1, 0, 0, 1)");
    }
    void Exec(const String &s) { conn->ExecSQL(s); }
    String Val(const String &sql)
    {
        if (!citire)
        {
            citire = NewConnection();
            citire->Open();
        }
        return Scalar(citire, sql);
    }
    TQlvSQLConnection *conn = nullptr, *citire = nullptr;
};
} // namespace

TEST_F(Reservations, LineZeroCallsNothingAndKeepsTheKey)
{
    int64_t cheie = 77;
    const String inainte = Val("SELECT count(*) FROM rezervats");
    // without a connection a call would fail
    Qlv32_MainSQLConnection = nullptr;
    EXPECT_TRUE(RezComFrm::CreazaRezervare(0, 0, 9, 0, 3, 1, 1, cheie, 0));
    Qlv32_MainSQLConnection = conn;
    EXPECT_EQ(cheie, 77);
    EXPECT_EQ(Val("SELECT count(*) FROM rezervats"), inainte);
}

TEST_F(Reservations, TheServersKeyIsStoredAndNothingReservedKeepsTheKey)
{
    int64_t cheie = 0;
    ASSERT_TRUE(RezComFrm::CreazaRezervare(5431001, 0, 5431901, 0, 2.5, 1, 1, cheie, 0));
    ASSERT_GT(cheie, 0);
    conn->Commit();
    EXPECT_EQ(Val("SELECT codcomanda1 || ':' || codnirstoc || ':' || rest || ':' || codrezervare FROM rezervats "
                  "WHERE codrezervats = " +
                  IntToStr(cheie)),
              "5431001:5431901:2.5:" + IntToStr(cheie));
    // an awaited supplier line with nothing left: the server reserves nothing and answers no key
    const int64_t anterior = cheie;
    double luat = -1;
    ASSERT_TRUE(RezComFrm::CreazaRezervare(5431002, 0, 0, 0, 1, 1, 1, cheie, 5431011, nullptr, &luat));
    EXPECT_EQ(cheie, anterior);
    EXPECT_DOUBLE_EQ(luat, 0);
    EXPECT_EQ(Val("SELECT count(*) FROM rezervats WHERE codcomanda1 = 5431002"), "0");
}

TEST_F(Reservations, TwoSessionsReservingOnePositionBothWrite)
{
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    int64_t ka = 0, kb = 0;
    RezComFrm::CreazaRezervare(5431001, 0, 5431901, 0, 1, 1, 1, ka, 0, conn);
    RezComFrm::CreazaRezervare(5431002, 0, 5431901, 0, 1, 1, 1, kb, 0, b);
    conn->Commit();
    b->Commit();
    EXPECT_NE(ka, kb);
    EXPECT_EQ(Val("SELECT count(*) FROM rezervats WHERE codnirstoc = 5431901"), "2");
}

TEST_F(Reservations, DeletingOneTakesThePendingWorkWithIt)
{
    // a key that no longer exists: nothing deleted, the pending work committed
    conn->StartTransaction();
    Exec("INSERT INTO rezervats (codrezervats, codcomanda1, rest) VALUES (5431501, 5431001, 1)");
    EXPECT_TRUE(RezComFrm::StergeRezervare(5431599));
    EXPECT_FALSE(conn->InTransaction());
    EXPECT_EQ(Val("SELECT count(*) FROM rezervats WHERE codrezervats = 5431501"), "1");

    // a failing delete answers false and the pending work is gone
    conn->StartTransaction();
    Exec("INSERT INTO rezervats (codrezervats, codcomanda1, rest) VALUES (5431502, 5431001, 1)");
    try
    {
        Exec("SELECT 1 / 0");
    }
    catch (const Exception &)
    {
        // the transaction is now failed: the delete cannot run
    }
    EXPECT_FALSE(RezComFrm::StergeRezervare(5431501));
    EXPECT_FALSE(conn->InTransaction());
    EXPECT_EQ(Val("SELECT count(*) FROM rezervats WHERE codrezervats IN (5431501, 5431502)"), "1");

    EXPECT_TRUE(RezComFrm::StergeRezervare(5431501));
    EXPECT_EQ(Val("SELECT count(*) FROM rezervats WHERE codrezervats = 5431501"), "0");
}

TEST_F(Reservations, ALineInADefinitiveScenarioIsNotReleased)
{
    int64_t k = 0;
    RezComFrm::CreazaRezervare(5431001, 0, 5431901, 0, 1, 1, 1, k, 0);
    RezComFrm::CreazaRezervare(5431002, 0, 5431901, 0, 1, 1, 1, k, 0);
    Exec("INSERT INTO scenariilivr (codscenariu, definitiv) VALUES (5431801, 1)");
    Exec("INSERT INTO scenariilivr1 (codscenariilivr1, codscenariu, codcomanda1) VALUES (5431811, 5431801, 5431001)");
    EXPECT_NE(RezComFrm::StergeRezervareObiect(5431001, 0, 3), 0);
    EXPECT_EQ(RezComFrm::StergeRezervareObiect(5431002, 0, 3), 0);
    conn->Commit();
    EXPECT_EQ(Val("SELECT string_agg(codcomanda1::text, ',') FROM rezervats WHERE codnirstoc = 5431901"), "5431001");
}
