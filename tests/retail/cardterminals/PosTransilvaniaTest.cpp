// The Banca Transilvania terminal: its frames byte for byte against the worked examples and the catalogue's
// check value, and the exchange with a simulated terminal on a pseudo-terminal (the handshake's retries, the
// answer's result and fields, manual confirmation, cancel, an answer larger than the buffer).
#include "retail/cardterminals/PosTransilvania.h"

#include "platform/os/ComPort.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/testing/SerialDevice.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/backend/Backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace
{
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

TEST(TransilvaniaFrames, WorkedExamplesAndCheckValue)
{
    const std::string nine = "123456789";
    EXPECT_EQ(Crc16(reinterpret_cast<const uint8_t *>(nine.data()), 9, 0x8005, 0), 0xFEE8);
    EXPECT_EQ(Hex(TPosTransilvania::CadruInformatii()), "02 00 04 A0 00 01 01 03 06 35");
    TPosTransilvania p;
    p.Suma = 12.34;
    EXPECT_EQ(Hex(p.CadruVanzare()), "02 00 27 A0 00 01 02 A0 01 0C 30 30 30 30 30 30 30 30 31 32 33 34 A0 02 03 52 "
                                     "4F 4E A0 03 03 39 34 36 A0 08 05 31 32 33 34 36 03 FE 61");
    EXPECT_EQ(p.CadruVanzare().size(), 45u);
    EXPECT_EQ(p.CadruRaport().size(), 22u);
    p.NrBon = "1";
    EXPECT_EQ(p.CadruAnulare().size(), 34u);
}

TEST(TransilvaniaFrames, AmountsAndVoidNumbers)
{
    FormatSettings().DecimalSeparator = u',';
    struct Suma
    {
        double lei;
        const char *bani;
    };
    for (const Suma &s : {Suma{0.5, "000000000050"}, Suma{2, "000000000200"}, Suma{25.67, "000000002567"},
                          Suma{0.07, "000000000007"}})
    {
        TPosTransilvania p;
        p.Suma = s.lei;
        EXPECT_EQ(p.CadruVanzare().substr(10, 12), s.bani) << s.lei;
    }
    FormatSettings().DecimalSeparator = u'.';
    struct Bon
    {
        const char *nr, *trimis;
    };
    for (const Bon &b : {Bon{"456", "000456"}, Bon{"98765432", "987654"}, Bon{"123456", "123456"}})
    {
        TPosTransilvania p;
        p.NrBon = b.nr;
        EXPECT_EQ(p.CadruAnulare().substr(10, 6), b.trimis) << b.nr;
    }
}

// The terminal's answer frame: ACK, then STX, length, the result field and the given fields, ETX and a CRC.
std::string Raspuns(uint8_t rezultat, const std::string &campuri)
{
    std::string date = std::string("\xA1\x00\x01", 3) + char(rezultat) + campuri;
    std::string r = "\x06\x02";
    r += char(date.size() >> 8);
    r += char(date.size() & 0xFF);
    return r + date + "\x03\x12\x34";
}

std::string Camp(uint8_t nr, const std::string &v)
{
    return std::string(1, char(0xA1)) + char(nr) + char(v.size()) + v;
}

class TransilvaniaTerminal : public ::testing::Test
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
    // The terminal: ACK at the ENQ of that try, then the answer (none when empty) after delayMs, then the EOT.
    void Terminal(int ackAt, std::string answer, int delayMs = 50, std::size_t requestSize = 45)
    {
        sim = std::thread(
            [this, ackAt, answer, delayMs, requestSize]
            {
                int enq = 0;
                while (enq < ackAt)
                {
                    const std::string b = dev.Received(1, 25000);
                    if (b.empty())
                        return;
                    enq += int(std::count(b.begin(), b.end(), '\x05'));
                }
                enqs = enq;
                dev.Send("\x06");
                request = dev.Received(requestSize, 5000);
                if (!answer.empty())
                    dev.SendAfter(delayMs, answer);
                eot = dev.Received(1, 10000);
            });
    }
    bool manual = false;
    platform::testing::SerialDevice dev;
    std::thread sim;
    std::atomic<int> enqs{0};
    std::string request, eot;
};

TEST_F(TransilvaniaTerminal, ApprovedAtTheThirdEnq)
{
    Terminal(3, Raspuns(0, Camp(0x07, "000") + Camp(0x08, "APROBAT") + Camp(0x16, "CHITANTA")));
    TPosTransilvania p;
    p.Suma = 12.34;
    ASSERT_TRUE(p.OpenPort());
    const int beeps = platform::BeepCount();
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_TRUE(p.PosSaleByCard());
    const double sec = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    sim.join();
    EXPECT_GE(sec, 5.5); // two 3-second waits before the third ENQ (the timers may fire a little early)
    EXPECT_EQ(enqs.load(), 3);
    EXPECT_EQ(request, p.CadruVanzare());
    EXPECT_EQ(eot, "\x04");
    EXPECT_EQ(p.ErrCode, 0);
    EXPECT_FALSE(p.EroareComunicare);
    EXPECT_EQ(p.A108, "APROBAT");
    EXPECT_EQ(p.A116, "CHITANTA");
    EXPECT_EQ(platform::BeepCount(), beeps + 1);
}

TEST_F(TransilvaniaTerminal, DailyReportEndsWithTheEot)
{
    Terminal(1, Raspuns(0, Camp(0x08, "RAPORT")), 50, 22);
    TPosTransilvania p;
    ASSERT_TRUE(p.OpenPort());
    EXPECT_TRUE(p.RaportZilnic());
    sim.join();
    EXPECT_EQ(request, p.CadruRaport());
    EXPECT_EQ(eot, "\x04");
    EXPECT_EQ(p.A108, "RAPORT");
}

TEST_F(TransilvaniaTerminal, RefusedWithTheBanksCodeAndText)
{
    Terminal(1, Raspuns(5, Camp(0x07, "051") + Camp(0x08, "FONDURI INSUFICIENTE")));
    TPosTransilvania p;
    p.Suma = 3;
    ASSERT_TRUE(p.OpenPort());
    const int beeps = platform::BeepCount();
    EXPECT_FALSE(p.PosSaleByCard());
    EXPECT_EQ(p.ErrCode, 5);
    EXPECT_EQ(p.A107, "051");
    EXPECT_EQ(p.A108, "FONDURI INSUFICIENTE");
    EXPECT_EQ(p.A116, "");
    EXPECT_EQ(platform::BeepCount(), beeps + 1); // also without the field
    EXPECT_FALSE(p.EroareComunicare);
}

// The cashier's buttons while the answer is awaited (the terminal gives none), and during the handshake.
void Apasa(TTimer &buton, int ms, std::function<void()> ce)
{
    buton.SetInterval(UINT(ms));
    buton.OnTimer = [&buton, ce](TObject *)
    {
        buton.SetEnabled(false);
        ce();
    };
    buton.SetEnabled(true);
}

TEST_F(TransilvaniaTerminal, ConfirmedWhileTheAnswerIsAwaited)
{
    Terminal(1, std::string());
    TPosTransilvania p;
    p.Suma = 1;
    ASSERT_TRUE(p.OpenPort());
    TTimer buton(nullptr);
    Apasa(buton, 400, [&] { p.TranzactieAcceptataManual = true; });
    EXPECT_TRUE(p.PosSaleByCard());
    EXPECT_FALSE(p.EroareComunicare);
    sim.join();
    EXPECT_EQ(request, p.CadruVanzare());
    EXPECT_EQ(eot, "\x04");
}

TEST_F(TransilvaniaTerminal, CancelledWhileTheAnswerIsAwaited)
{
    Terminal(1, std::string());
    TPosTransilvania p;
    p.Suma = 1;
    ASSERT_TRUE(p.OpenPort());
    TTimer buton(nullptr);
    Apasa(buton, 400, [&] { p.IesireFortata = true; });
    EXPECT_FALSE(p.PosSaleByCard());
    EXPECT_TRUE(p.EroareComunicare);
    sim.join();
    EXPECT_EQ(eot, "\x04");
}

// Confirmed during the first ENQ wait of a terminal that never acknowledges: the request still goes, its wait
// ends at once, the EOT follows.
TEST_F(TransilvaniaTerminal, ConfirmedDuringTheHandshake)
{
    TPosTransilvania p;
    p.Suma = 1;
    ASSERT_TRUE(p.OpenPort());
    TTimer buton(nullptr);
    Apasa(buton, 500, [&] { p.TranzactieAcceptataManual = true; });
    EXPECT_TRUE(p.PosSaleByCard());
    EXPECT_EQ(dev.Received(47, 2000), "\x05" + p.CadruVanzare() + "\x04");
}

// A terminal that never acknowledges: seven ENQs, false without the communication error.
TEST_F(TransilvaniaTerminal, NeverAcknowledged)
{
    TPosTransilvania p;
    p.Suma = 1;
    ASSERT_TRUE(p.OpenPort());
    TTimer buton(nullptr);
    // each ENQ wait is cut short by a cancel, as the dialog's button would; the next try clears it
    buton.SetInterval(100);
    int apasari = 0;
    buton.OnTimer = [&](TObject *)
    {
        ++apasari;
        p.IesireFortata = true;
    };
    buton.SetEnabled(true);
    EXPECT_FALSE(p.PosSaleByCard());
    buton.SetEnabled(false);
    EXPECT_FALSE(p.EroareComunicare);
    EXPECT_EQ(dev.Received(8, 2000), std::string(7, '\x05') + "\x04");
    EXPECT_GE(apasari, 7);
}

TEST_F(TransilvaniaTerminal, AnswerLargerThanTheBuffer)
{
    std::string mare = Raspuns(0, Camp(0x08, "OK") + std::string(1990, 'x'));
    Terminal(1, mare);
    TPosTransilvania p;
    p.Suma = 1;
    ASSERT_TRUE(p.OpenPort());
    TTimer oprire(nullptr);
    int primiti = 0;
    Apasa(oprire, 1500, [&] {
        primiti = p.BytesPrimiti();
        p.IesireFortata = true;
    });
    EXPECT_FALSE(p.PosSaleByCard()); // the ETX fell beyond the buffer: no complete answer
    EXPECT_EQ(primiti, TPosTransilvania::kBuffer);
    EXPECT_EQ(p.Receive()[TPosTransilvania::kBuffer - 1], 0); // reset after the EOT
    sim.join();
}
} // namespace
