// The BRD Hypercom terminal: its frames byte for byte against the worked examples, the response codes' texts,
// and the exchange with a simulated terminal on a pseudo-terminal (an acknowledgement in two chunks, one that
// is not taken, refusals, a cancel, more bytes than the buffer).
#include "retail/cardterminals/PosBRDHyperCom.h"

#include "platform/os/ComPort.h"
#include "platform/testing/SerialDevice.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/backend/Backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace
{
// Checks the client against byte sequences written out by hand. An exchange test hands the fixture
// a function that plays the terminal on a second thread: it takes the 21-byte request, sends an
// acknowledgement, waits for the client's ACK, sends the final answer and collects the client's
// ACK and closing frame. The call under test runs on the test's own thread, where timers set the
// cancel flag. What the second thread recorded is read only after the join.
std::string Hex(const std::string &b)
{
    static const char *d = "0123456789ABCDEF";
    std::string r;
    for (const unsigned char c : b)
    {
        if (!r.empty())
            r += ' ';
        r += d[c >> 4];
        r += d[c & 15];
    }
    return r;
}

TEST(HypercomFrames, WorkedExamplesAndCodes)
{
    TPosBRDHypercom p;
    p.Suma = 12.34;
    EXPECT_EQ(Hex(p.CadruCerere("MOL")), "02 4D 4F 4C 31 30 2E 30 30 30 30 30 30 30 30 31 32 33 34 03 66");
    // The last byte is the XOR of everything after the 02, the 03 included: 4D ^ 4F ^ 4C ^ 31 ^ 33
    // ^ 2E ^ 03 = 61.
    EXPECT_EQ(Hex(TPosBRDHypercom::CadruInchidere("MOL")), "02 4D 4F 4C 31 33 2E 03 61");
    p.Suma = 25.67;
    EXPECT_EQ(p.CadruCerere("MOL").substr(7, 12), "000000002567");
    p.NrBon = "98765";
    // A void carries the receipt number in the twelve digits where a sale has the amount, so the
    // 25.67 still in Suma plays no part in them.
    EXPECT_EQ(p.CadruCerere("VOI").substr(7, 12), "000000098765");
    struct Caz
    {
        const char *cod, *text;
    };
    // A code without a text, one of a single character and one with a letter all give an empty
    // string.
    for (const Caz &c : {Caz{"00", "APROBAT"}, Caz{"11", "APROBAT"}, Caz{"16", "APROBARE"}, Caz{"25", "ERR-CALL HELP-SN"},
                         Caz{"51", "FONDURI INSUFICIENTE"}, Caz{"96", "EROARE DE SISTEM"}, Caz{"47", ""}, Caz{"5", ""},
                         Caz{"5A", ""}})
        EXPECT_EQ(TPosBRDHypercom::GetMesajRaspuns(c.cod), c.text) << c.cod;
}

std::string Ack(char ultim = '\x7F')
{
    // Length 10 takes in the literal's closing NUL, which substr drops so that ultim stands in the
    // check byte's place. The XOR would be 63h, yet the tests below expect the default 7F to be
    // accepted.
    return std::string("\x06\x02MOL11.\x03", 10).substr(0, 9) + ultim;
}

std::string Final(const char *cod)
{
    return std::string("\x02MOL12.") + cod + "000123\x03\x55";
}

class HypercomTerminal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manual = platform::TimerService::Manual();
        platform::TimerService::SetManual(false);
        const String path = dev.Path();
        platform::SetComPortDevices([path](int) { return path; });
    }
    void TearDown() override
    {
        if (sim.joinable())
            sim.join();
        platform::SetComPortDevices([](int n) { return "/dev/ttyS" + IntToStr(n - 1); });
        platform::TimerService::SetManual(manual);
    }
    void Terminal(std::function<void()> parte)
    {
        sim = std::thread(parte);
    }
    bool manual = false;
    platform::testing::SerialDevice dev;
    std::thread sim;
};

TEST_F(HypercomTerminal, AcknowledgementInTwoChunksThenRefusal)
{
    std::string cerere, dupa;
    Terminal(
        [&]
        {
            cerere = dev.Received(21, 5000);
            const std::string a = Ack();
            // Only 06 02 4D 4F goes out at first, so the client must keep the partial
            // acknowledgement until the rest arrives.
            dev.Send(a.substr(0, 4));
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            dev.Send(a.substr(4));
            dupa = dev.Received(1, 3000); // the program's ACK
            dev.Send(Final("51"));
            dupa += dev.Received(10, 3000);
        });
    TPosBRDHypercom p;
    p.Suma = 12.34;
    ASSERT_TRUE(p.OpenPort());
    String mesaj;
    EXPECT_FALSE(p.PosSaleByCard(mesaj));
    sim.join();
    EXPECT_EQ(mesaj, "FONDURI INSUFICIENTE");
    EXPECT_EQ(p.ResponseCode, "51");
    EXPECT_EQ(cerere, p.CadruCerere("MOL"));
    // The first 06 answers the acknowledgement, the second the final answer; that second one and
    // the nine-byte closing frame are the ten bytes read last.
    EXPECT_EQ(Hex(dupa), "06 06 " + Hex(TPosBRDHypercom::CadruInchidere("MOL")));
}

TEST_F(HypercomTerminal, AcknowledgementEndingInNulIsResent)
{
    std::string cereri;
    Terminal(
        [&]
        {
            cereri = dev.Received(21, 5000);
            dev.Send(Ack('\x00'));
            cereri += dev.Received(21, 5000); // the request again after the 3 s wait
            dev.Send(Ack());
            dev.Received(1, 3000);
            dev.Send(Final("00"));
            dev.Received(10, 3000);
        });
    TPosBRDHypercom p;
    p.Suma = 1;
    ASSERT_TRUE(p.OpenPort());
    String mesaj;
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_TRUE(p.PosSaleByCard(mesaj));
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 2.7);
    sim.join();
    EXPECT_EQ(mesaj, "APROBAT");
    EXPECT_EQ(cereri, p.CadruCerere("MOL") + p.CadruCerere("MOL"));
}

TEST_F(HypercomTerminal, MoreBytesThanTheBuffer)
{
    Terminal(
        [&]
        {
            dev.Received(21, 5000);
            dev.Send(Ack());
            dev.Received(1, 3000);
            // The answer is 2001 bytes long: 9 before the filling, 1990 of filling, then the 03 as
            // the 2000th byte and the 55h.
            dev.Send(std::string("\x02MOL12.47") + std::string(1990, 'x') + "\x03\x55");
            dev.Received(10, 1000);
        });
    TPosBRDHypercom p;
    p.Suma = 1;
    ASSERT_TRUE(p.OpenPort());
    TTimer oprire(nullptr);
    int primiti = 0;
    oprire.SetInterval(1500);
    oprire.OnTimer = [&](TObject *)
    {
        oprire.SetEnabled(false);
        // The count is taken while the call is still waiting, before the flag makes it return.
        primiti = p.BytesPrimiti();
        p.IesireFortata = true;
    };
    oprire.SetEnabled(true);
    String mesaj;
    EXPECT_FALSE(p.PosSaleByCard(mesaj)); // the ETX fell beyond the buffer
    EXPECT_EQ(primiti, TPosBRDHypercom::kBuffer);
    EXPECT_EQ(mesaj, "Time OutError");
    sim.join();
}

TEST_F(HypercomTerminal, FinalAnswerWithAnUnknownCode)
{
    Terminal(
        [&]
        {
            dev.Received(21, 5000);
            dev.Send(Ack());
            dev.Received(1, 3000);
            dev.Send(Final("47"));
            dev.Received(10, 3000);
        });
    TPosBRDHypercom p;
    p.Suma = 1;
    ASSERT_TRUE(p.OpenPort());
    // The starting value shows that the call empties the text for an unknown code instead of
    // leaving it untouched.
    String mesaj = "x";
    EXPECT_FALSE(p.PosSaleByCard(mesaj));
    EXPECT_EQ(mesaj, "");
    sim.join();
}

// A cancel during the acknowledgement's tries ends all of them: the flag stays set.
TEST_F(HypercomTerminal, CancelDuringTheTries)
{
    TPosBRDHypercom p;
    p.Suma = 1;
    ASSERT_TRUE(p.OpenPort());
    TTimer buton(nullptr);
    buton.SetInterval(300);
    buton.OnTimer = [&](TObject *)
    {
        buton.SetEnabled(false);
        p.IesireFortata = true;
    };
    buton.SetEnabled(true);
    String mesaj;
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(p.PosSaleByCard(mesaj));
    // One acknowledgement wait lasts about 3 s, so a return within 2 s shows that the cancel cut
    // the first one short and that no later try waited in full.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 2.0);
    // The text depends on the stage: a cancel while the final answer is awaited gives "Time
    // OutError" instead.
    EXPECT_EQ(mesaj, "Eroare initializare tranzactie");
}
} // namespace
