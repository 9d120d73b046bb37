// The Verifone terminal: its frames byte for byte against the worked example, and its log-in, sale and void
// against a simulated terminal on a pseudo-terminal.
#include "retail/cardterminals/POSVerifoneIntf.h"

#include "platform/os/ComPort.h"
#include "platform/testing/SerialDevice.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/backend/Backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// Checks the client by comparing the frames it builds as hex text and by running whole calls
// against a thread that plays the terminal. That thread follows a script: each step waits for a
// count of bytes, then sends its reply, so the counts must match the client's frame lengths. The
// call under test runs on the test's own thread, with COM ports redirected to the pseudo-terminal
// before OpenPort and real timers switched on.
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

TEST(VerifoneFrames, WorkedExamples)
{
    // The explicit length keeps the zero bytes, which would otherwise end the string. The last
    // byte of a frame is the XOR of the bytes between 10 02 and 10 03: here 06 ^ 00 ^ 00 = 06, in
    // the next one 06 ^ 02 ^ 00 = 04.
    EXPECT_EQ(Hex(TPosVerifone::Cadru(std::string("\x06\x00\x00", 3))), "10 02 06 00 00 10 03 06");
    EXPECT_EQ(Hex(TPosVerifone::Cadru(std::string("\x06\x02\x00", 3))), "10 02 06 02 00 10 03 04");
    TPosVerifone p;
    p.Suma = 12.5;
    // The third payload byte, 15h, is 21, the count of digits after it: twelve for the amount in
    // bani (12.50 gives 000000001250), then nine zeros.
    EXPECT_EQ(Hex(p.CadruVanzare()),
              "10 02 06 01 15 30 30 30 30 30 30 30 30 31 32 35 30 30 30 30 30 30 30 30 30 30 10 03 24");
    struct Caz
    {
        double suma;
        const char *bon, *bani, *nr;
    };
    for (const Caz &c : {Caz{0.07, "42", "000000000007", "000042"}, Caz{987.65, "1234567", "000000098765", "123456"}})
    {
        p.Suma = c.suma;
        p.NrBon = c.bon;
        const std::string v = p.CadruAnulare();
        EXPECT_EQ(v.size(), 26u);
        // After 10 02 and three header bytes the amount takes offsets 5 to 16 and the receipt
        // number 17 to 22. A short number is padded with zeros on the left; of 1234567 the first
        // six digits are kept.
        EXPECT_EQ(v.substr(5, 12), c.bani) << c.suma;
        EXPECT_EQ(v.substr(17, 6), c.nr) << c.bon;
    }
}

std::string F(const std::string &date)
{
    return TPosVerifone::Cadru(date);
}

// The terminal's part: for each step, the bytes it waits for (their count), then what it sends.
using Pasi = std::vector<std::pair<std::size_t, std::string>>;

class VerifoneTerminal : public ::testing::Test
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
        // Destroying a thread that is still joinable ends the whole program, so it is joined even
        // when a test body returned early.
        if (sim.joinable())
            sim.join();
        platform::SetComPortDevices([](int n) { return "/dev/ttyS" + IntToStr(n - 1); });
        platform::TimerService::SetManual(manual);
    }
    void Terminal(Pasi pasi)
    {
        // The script is captured by value because the thread goes on reading it after this
        // function has returned.
        sim = std::thread(
            [this, pasi]
            {
                for (const auto &[n, trimite] : pasi)
                {
                    primit += dev.Received(n, 5000);
                    if (!trimite.empty())
                        dev.Send(trimite);
                }
            });
    }
    bool manual = false;
    platform::testing::SerialDevice dev;
    std::thread sim;
    std::string primit;
};

const std::string kAck = "\x06", kEnq = "\x05", kEot = "\x04";

TEST_F(VerifoneTerminal, LogIn)
{
    for (const char raspuns : {'\x80', '\x81'})
    {
        platform::testing::SerialDevice d;
        const String path = d.Path();
        platform::SetComPortDevices([path](int) { return path; });
        std::string tot;
        std::thread t(
            [&]
            {
                // Step by step: ENQ gets ACK, the 8-byte log-in frame gets ACK, the client's EOT
                // gets ENQ, its ACK gets the answer frame, its second ACK gets EOT.
                const Pasi pasi = {{1, kAck}, {8, kAck}, {1, kEnq}, {1, F(std::string(1, raspuns) + "\x01\x02")},
                                   {1, kEot}};
                for (const auto &[n, trimite] : pasi)
                {
                    tot += d.Received(n, 5000);
                    d.Send(trimite);
                }
            });
        TPosVerifone p;
        ASSERT_TRUE(p.OpenPort());
        EXPECT_EQ(p.LogIn(), raspuns == '\x80') << int(uint8_t(raspuns));
        t.join();
        EXPECT_EQ(Hex(tot), Hex(kEnq + F(std::string("\x06\x00\x00", 3)) + kEot + kAck + kAck));
    }
}

TEST_F(VerifoneTerminal, SaleAnswers)
{
    struct Caz
    {
        const char *nume;
        std::string final;
        bool rez;
    };
    const Caz cazuri[] = {
        {"approved", std::string("\x06\x0F", 2) + "RECEIPT", true},
        {"refused", std::string("\x06\x00", 2) + "REFUZ", false},
        {"84", std::string("\x84\x01", 2), false},
    };
    for (const Caz &c : cazuri)
    {
        platform::testing::SerialDevice d;
        const String path = d.Path();
        platform::SetComPortDevices([path](int) { return path; });
        std::string tot;
        std::thread t(
            [&]
            {
                // an intermediate message first (0x01), then the final one; EOT and ENQ of the second in one chunk
                const Pasi pasi = {{1, kAck},
                                   {29, kAck},
                                   {1, kEnq},
                                   {1, F(std::string("\x01\x02", 2) + "INTRODUCETI CARD")},
                                   {1, kEot + kEnq},
                                   {1, F(c.final)},
                                   {1, kEot}};
                for (const auto &[n, trimite] : pasi)
                {
                    tot += d.Received(n, 5000);
                    d.Send(trimite);
                }
            });
        TPosVerifone p;
        p.Suma = 12.5;
        ASSERT_TRUE(p.OpenPort());
        EXPECT_EQ(p.PosSaleByCard(), c.rez) << c.nume;
        t.join();
        // Four ACKs, because the terminal sends two ENQs and two messages and the client
        // acknowledges each of them.
        EXPECT_EQ(Hex(tot), Hex(kEnq + p.CadruVanzare() + kEot + kAck + kAck + kAck + kAck)) << c.nume;
        // Control bytes such as 06 and 00 show as dots in the message, while 84h is kept as it is.
        EXPECT_EQ(p.MesajReturnat.toLatin1().toStdString().substr(0, 2), c.final.substr(0, 1) == "\x84" ? "\x84." : "..")
            << c.nume;
    }
}

TEST_F(VerifoneTerminal, ForcedExitEndsTheLongWait)
{
    Terminal({{1, kAck}, {29, kAck}, {1, std::string()}});
    TPosVerifone p;
    p.Suma = 1;
    ASSERT_TRUE(p.OpenPort());
    TTimer buton(nullptr);
    buton.SetInterval(500);
    buton.OnTimer = [&](TObject *)
    {
        // Fires once, while PosSaleByCard below is waiting for an answer that does not come; the
        // wait must keep dispatching timers for the flag to be set.
        buton.SetEnabled(false);
        p.IesireFortata = true;
    };
    buton.SetEnabled(true);
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(p.PosSaleByCard());
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 3.0);
}
} // namespace
