// The touch point of sale's free stock on the server, seen by a second session while the first holds its lines'
// locks, and its reading of scale labels and line-discount codes.
#include "tests/retail/touchpos/VPosFixture.h"

#include "retail/touchpos/VPosStoc.h"
#include "tools/QlvTools.h"

namespace
{
// Checks the free stock figure that the sessions of the point of sale share, and the two readings
// of a scanned code. SetUp brings the sugar to 5 free units; the stock tests then move that figure
// through locks, saved receipts or a closed connection and read it again through Liber. The lock
// and stock calls take no connection, so As chooses the session they act for and has to come
// before each change of side. The label and discount tests run on tables of cases and leave the
// stock alone.
class Stoc : public VPosFixture
{
protected:
    void SetUp() override
    {
        VPosFixture::SetUp();
        // sugar in management unit 1 on account 901: 3 at 6.50 and 2 at 7.00, one unit of the second reserved
        a->ExecSQL("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, pret, rest) VALUES "
                   "(92015, 9201, 1, 91011, 901, 7, 3)");
        a->ExecSQL("INSERT INTO rezervats (codrezervare, codnirstoc, rest) VALUES (99001, 92015, 1)");
    }
    double Liber(bool Negativ = false, double Cant = 0)
    {
        return GetStocRealEmulCumulat(Negativ, 91011, 1, 901, Cant);
    }
};

TEST_F(Stoc, ASecondSessionSeesTheFreeStockLeftByTheFirstsLocks)
{
    EXPECT_EQ(Liber(), 5) << "3 + 3 less the reserved unit, over both prices";
    TQlvSQLConnection *b = Sesiune("admin", 1);
    // The lock names the price 6.50, which has only 3 units, yet all 4 come off the total over
    // both prices: 5 - 4 = 1. The second session's 3 then give 1 - 3 = -2.
    LockStocCantEmul(-1, 91011, 1, 901, 6.5, 4);
    As(b);
    EXPECT_EQ(Liber(), 1);
    LockStocCantEmul(-7, 91011, 1, 901, 6.5, 3);
    EXPECT_EQ(Liber(), -2) << "overdrawn reads negative";
    EXPECT_EQ(GetStocRealEmulCumulat(false, 91011, 3, 901, 0), 4) << "another management unit keeps its own";
    ReleaseAllStocLockEmulExt();
    As(a);
    EXPECT_EQ(Liber(), 1) << "a session releases only its own";
    ReleaseAllStocLockEmulExt();
    EXPECT_EQ(Liber(), 5);

    // a closed session holds nothing
    LockStocCantEmul(-1, 91011, 1, 901, 6.5, 4);
    As(b);
    EXPECT_EQ(Liber(), 1);
    // The process id has to be read while the first session is still open. The polls then name b,
    // since a is closed by that time, and stop after 2000 waits of 5 ms, so a process that stays
    // cannot hang the test.
    const String pid = Val("SELECT pg_backend_pid()");
    a->Close();
    // the server ends the closed session's process on its own time: wait for it to be gone
    for (int i = 0; i < 2000 && Val("SELECT count(*) FROM pg_stat_activity WHERE pid = " + pid, b) != "0"; ++i)
        b->ExecSQL("SELECT pg_sleep(0.005)");
    EXPECT_EQ(Liber(), 5);
}

TEST_F(Stoc, SavedReceiptsCountUntilTakenOverInvoicedOrEdited)
{
    a->ExecSQL("INSERT INTO emulare (codemulare, nrbon, databon, codcasamarcat, preluat, codies) VALUES (97900, 90, "
               "current_date, 3, 0, 0), (97901, 91, current_date, 3, 1, 0), (97902, 92, current_date, 3, 0, 555), "
               "(97903, 93, current_date, 3, 0, 0)");
    a->ExecSQL("INSERT INTO emulare1 (codemulare1, codemulare, codobiect, codgest, codioart, pretnirstoc, cant, "
               "farastoc) VALUES (9790001, 97900, 91011, 1, 901, 6.5, 2, 0), (9790101, 97901, 91011, 1, 901, 6.5, 1, "
               "0), (9790201, 97902, 91011, 1, 901, 6.5, 1, 0), (9790301, 97903, 91011, 1, 901, 7, 1, 1)");
    // The four receipts hold 2 + 1 + 1 + 1 units, but only the 2 of receipt 97900 count: 5 - 2 =
    // 3.
    EXPECT_EQ(Liber(), 3) << "only the receipt neither taken over, invoiced nor sold without stock";
    TQlvSQLConnection *b = Sesiune("admin", 1);
    As(b);
    // Marking the receipt as edited only takes its saved 2 units out of the count. No quantity
    // lock is placed here, so the other session reads the full 5 until the mark is released by the
    // session that set it.
    LockStocEmulEditat(97900);
    As(a);
    EXPECT_EQ(Liber(), 5) << "the receipt being edited holds its stock through its editor's locks";
    As(b);
    ReleaseStocEmulEditatExt();
    As(a);
    EXPECT_EQ(Liber(), 3);
}

TEST_F(Stoc, WithSaleBelowStockTheQuantityAskedIsTheAnswerButTheServerIsAskedFor9999)
{
    // 9 locked out of 5 free leaves -4, a figure that cannot be mistaken for any of the quantities
    // asked below.
    LockStocCantEmul(-1, 91011, 1, 901, 6.5, 9);
    for (double cant : {6.0, 0.0, -3.0})
        EXPECT_EQ(Liber(true, cant), cant);
    EXPECT_EQ(Liber(true, -9999), -4);
    EXPECT_EQ(Liber(false, 6), -4) << "without the marker the server's figure, negative too";
}

TEST_F(Stoc, AScaleLabelGivesItsKeyAndQuantity)
{
    // In 2123456012345 the first seven digits, filled up with zeros to 13, are the key, and the
    // next five, 01234, are the quantity in thousandths: 1,234. The last digit enters neither. A
    // code that the rule refuses comes back unchanged with an empty quantity.
    struct Caz
    {
        const char *nume, *cod;
        TRegulaEticheta regula;
        const char *fractie100, *cheie, *cant;
    } cazuri[] = {
        {"a label", "2123456012345", {}, "", "2123456000000", "1,234"},
        {"hundredths", "2123456012345", {}, "21", "2123456000000", "12,340"},
        {"fixed-price digit", "2123456012345", {"", "", "", "1"}, "", "2123456000000", "1234,000"},
        {"12 digits", "212345601234", {}, "", "212345601234", ""},
        {"a letter", "21234560123A5", {}, "", "21234560123A5", ""},
        {"first digit 3", "3123456012345", {}, "", "3123456012345", ""},
        {"first digit 3 listed", "3123456012345", {"", "", "4,3"}, "", "3123456000000", "1,234"},
        {"excluded prefix", "2123456012345", {"212"}, "", "2123456012345", ""},
        {"second digit required", "2123456012345", {"", "2"}, "", "2123456012345", ""},
        {"second digit given", "2123456012345", {"", "1"}, "", "2123456000000", "1,234"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("PrefixFractie100", c.fractie100);
        // Starts as a non-empty text, so the empty quantity expected of a refused code shows that
        // the call clears it.
        String cant = "x";
        EXPECT_EQ(PrelCodBare(c.cod, c.regula, cant).toStdString(), c.cheie);
        EXPECT_EQ(cant.toStdString(), c.cant);
    }
    Seteaza("PrefixFractie100", "");

    // only articles sold by mass, when the firm asks so
    TRegulaEticheta masa;
    masa.DoarUMMasa = true;
    String cant;
    String intrebat;
    // The callback is given the key with its zeros, not the scanned code, so the quantity digits
    // play no part in the lookup. A refusal gives back the whole code.
    auto esteMasa = [&](const String &Cheie)
    {
        intrebat = Cheie;
        return Cheie == "2123456000000";
    };
    EXPECT_EQ(PrelCodBare("2123456012345", masa, cant, esteMasa).toStdString(), "2123456000000");
    EXPECT_EQ(intrebat.toStdString(), "2123456000000");
    EXPECT_EQ(PrelCodBare("2999999012345", masa, cant, esteMasa).toStdString(), "2999999012345");
    EXPECT_EQ(cant.toStdString(), "");
}

TEST_F(Stoc, ADiscountCodeGivesMinusItsPercent)
{
    // The prefix is matched in any letter case, and a minus already typed does not turn the sign:
    // DISC-3 gives -3, just as 3 would. DISCabc is still recognised as a discount code, only not a
    // valid one, so the two answers have to be read separately.
    struct Caz
    {
        const char *cod;
        bool cod_discount, valid;
        double discount;
    } cazuri[] = {
        {"disc12.5", true, true, -12.5}, {"DISC-3", true, true, -3}, {"Disc7", true, true, -7},
        {"DISCabc", true, false, 0},     {"DIS12", false, false, 0}, {"5941000000017", false, false, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.cod);
        double d = 0;
        bool valid = true;
        EXPECT_EQ(CodDiscount(c.cod, d, valid), c.cod_discount);
        EXPECT_EQ(valid, c.valid);
        EXPECT_EQ(d, c.discount);
    }
}
} // namespace
