// The Viva Wallet terminal: its requests character for character, and the exchange with a loopback terminal on
// the fixed port (greeting, approval, refusal, silence, a refused connection).
#include "retail/cardterminals/VivaWalletIntf.h"

#include "tools/QlvTools.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/testing/TcpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace
{
using platform::testing::ScriptedTcpServer;
using S = platform::testing::TcpStep;

// Two groups of tests cover the terminal client. The frame tests build sale and cancellation
// requests and compare their text and fields, with no connection. The terminal tests run a
// scripted server on the loopback address and the client's fixed port: the client connects, reads
// the greeting, sends a sale and turns the reply into a result, a message, an id and a date.
// Because the port is fixed, each server lives in its own scope and is gone before the next one
// starts.
const char *const kTerminal = "127.0.0.2";

TEST(VivaFrames, SaleAndCancellation)
{
    struct Caz
    {
        const char *nume;
        String text, asteptat;
    };
    // In a sale the length counts what follows its own four digits, separators included: 12.50
    // gives 63, and 2.00, one character shorter, gives 62. A cancellation pads a short number to
    // six digits, 42 to 000042, and keeps the first six of a longer one, 1234567 to 123456, while
    // the 32-character field holds all its digits.
    const Caz cazuri[] = {
        {"sale", TVivaWallet::Text(TVivaWallet::CerereVanzare(12.5, "234567", ZString64(1234567, 32, u'0'))),
         "0063|234567|200|00|" + String(25, u'0') + "1234567|12.50|0000|||||"},
        {"whole amount", TVivaWallet::Text(TVivaWallet::CerereVanzare(2, "000001", ZString64(1, 32, u'0'))),
         "0062|000001|200|00|" + String(31, u'0') + "1|2.00|0000|||||"},
        {"cancellation", TVivaWallet::Text(TVivaWallet::CerereAnulare(10, "42")),
         "0060|000042|200|04|" + String(30, u'0') + "42|10.00|000042|"},
        {"cancellation of a long number", TVivaWallet::Text(TVivaWallet::CerereAnulare(1, "1234567")),
         "0059|123456|200|04|" + String(25, u'0') + "1234567|1.00|123456|"},
    };
    for (const Caz &c : cazuri)
        EXPECT_EQ(c.text, c.asteptat) << c.nume;
    EXPECT_EQ(cazuri[0].text.length(), 67);
    EXPECT_EQ(cazuri[2].text.length(), 65);
}

TEST(VivaFrames, AmountsWithAPointAndLongLengths)
{
    // The separator is global state, so it is put back below before later tests format amounts.
    FormatSettings().DecimalSeparator = u',';
    EXPECT_EQ(TVivaWallet::CerereVanzare(1234.5, "1", "1").amount, "1234.50");
    EXPECT_EQ(TVivaWallet::CerereAnulare(0.07, "1").amount, "0.07");
    FormatSettings().DecimalSeparator = u'.';
    // 10 000 characters after the length: five digits, not cut
    const TVivaSaleRequest r = TVivaWallet::CerereVanzare(1, String(10000 - 3 - 2 - 4 - 4 - 11, u'9'), "");
    // The filler is 9976 characters: 10000 less 200, 00, 1.00, 0000 and the 11 separators, the
    // last text being empty.
    EXPECT_EQ(r.msgLength, "10000");
    EXPECT_EQ(TVivaWallet::Text(r).length(), 10005);
}

class VivaTerminal : public ::testing::Test
{
protected:
    // Waits until the terminal holds count characters of the client's.
    static std::string Received(const ScriptedTcpServer &t, std::size_t count)
    {
        // The deadline turns missing data into a failed comparison in the caller instead of an
        // endless wait.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (t.Received().size() < count && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return t.Received();
    }
    void Shorter(TVivaWallet &v)
    {
        // Short waits keep the silent cases quick, yet the reply wait of 600 stays above the 300
        // pause in the scripted answers.
        v.AsteptareSalutMs = 400;
        v.AsteptareRaspunsMs = 600;
        v.PauzaMs = 20;
        v.SetHost(kTerminal);
    }
};

TEST_F(VivaTerminal, Answers)
{
    std::string lung = "0200";
    // Counting the length as field 0, field 4 is the result code, so it must be 00 here; the id
    // then lands in field 29 and the date in field 30.
    for (int i = 1; i <= 28; ++i)
        lung += i == 4 ? "|00" : "|x";
    lung += "|ID-99|2027-01-02|rest";
    struct Caz
    {
        const char *nume;
        std::string raspuns;
        bool aprobat;
        String mesaj, id, data;
    };
    // The NUL case passes its size of 23, since the text would otherwise end at the NUL, and
    // splits the literal so that the next 0 is not read as part of the escape.
    const Caz cazuri[] = {
        {"five fields", "0018|234567|200|00|00|", true, "", "", ""},
        {"id and date", lung, true, "", "ID-99", "2027-01-02"},
        {"refused", "0030|234567|200|00|05|Card refuzat|", false, "Card refuzat", "", ""},
        {"NUL bytes dropped", std::string("0018|234567|200|00|0\0" "0|", 23), true, "", "", ""},
        {"short", "0010|234567|", false, "Raspuns incomplet de la POS : 0010|234567|", "", ""},
    };
    for (const Caz &c : cazuri)
    {
        // The pause keeps the reply apart from the greeting, which is checked alone after
        // connecting.
        ScriptedTcpServer terminal({{S::Send("SALUT"), S::Pause(300), S::Send(c.raspuns)}}, kTerminal,
                                   TVivaWallet::kPort);
        TVivaWallet v;
        Shorter(v);
        ASSERT_TRUE(v.ConnectToPOS()) << c.nume << " " << v.MesajEroare.toStdString();
        EXPECT_EQ(v.DataRead(), "SALUT");
        const bool rez = v.PosSaleByCard(12.5, "234567", ZString64(1234567, 32, u'0'));
        EXPECT_EQ(rez, c.aprobat) << c.nume;
        EXPECT_EQ(v.MesajEroare, c.mesaj) << c.nume;
        EXPECT_EQ(v.IDTranzactie(), c.id) << c.nume;
        EXPECT_EQ(v.DataTranzactie(), c.data) << c.nume;
        EXPECT_EQ(Received(terminal, 67), v.DataWrite().toStdString()) << c.nume;
        EXPECT_EQ(v.DataWrite().length(), 67);
    }
}

TEST_F(VivaTerminal, SilenceAndRefusal)
{
    {
        ScriptedTcpServer mut({{}}, kTerminal, TVivaWallet::kPort);
        TVivaWallet v;
        Shorter(v);
        EXPECT_FALSE(v.ConnectToPOS());
        EXPECT_EQ(v.MesajEroare, "");
    }
    {
        // The greeting arrives but no reply does: the sale fails and the message stays empty, as
        // with a terminal that never greets.
        ScriptedTcpServer tarziu({{S::Send("SALUT")}}, kTerminal, TVivaWallet::kPort);
        TVivaWallet v;
        Shorter(v);
        ASSERT_TRUE(v.ConnectToPOS());
        EXPECT_FALSE(v.PosSaleByCard(1, "000001", "1"));
        EXPECT_EQ(v.MesajEroare, "");
    }
    // Both servers are gone by now, so the connection itself fails, and unlike silence this leaves
    // a message.
    TVivaWallet v;
    Shorter(v);
    EXPECT_FALSE(v.ConnectToPOS());
    EXPECT_FALSE(v.MesajEroare.isEmpty());
}
} // namespace
