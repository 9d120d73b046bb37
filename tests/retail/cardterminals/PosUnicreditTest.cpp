// The UniCredit terminal: its messages byte for byte against the worked examples and the catalogue's check
// value, the approval word, and the exchange with a simulated terminal on a pseudo-terminal (acknowledgements
// and answers in one chunk, messages taken one per event, intermediate messages, refusals, the 120 s silence).
#include "retail/cardterminals/PosUnicredit.h"

#include "platform/os/ComPort.h"
#include "platform/rtl/Threads.h"
#include "platform/testing/SerialDevice.h"
#include "platform/vcl/backend/Backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <initializer_list>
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

TEST(UnicreditFrames, WorkedExamplesAndCheckValue)
{
    const std::string nine = "123456789";
    // the catalogue's 2189h, its bytes swapped
    EXPECT_EQ(CRC_16_buf(reinterpret_cast<const uint8_t *>(nine.data()), 9), 0x8921);
    TPosUnicredit p;
    p.Suma = 12.34;
    EXPECT_EQ(Hex(p.CadruVanzare(0x10)), "01 05 10 00 22 02 00 10 03 01 2C 00 03 50 55 52 01 2D 00 0C 30 30 30 30 30 "
                                         "30 30 30 31 32 33 34 01 2E 00 03 52 4F 4E 48 E3 04");
    EXPECT_EQ(Hex(TPosUnicredit::CadruAck(0x10)), "01 06 10 00 00 0F CE 04");
    EXPECT_EQ(TPosUnicredit::CadruInformatii(1).size(), 28u);
    EXPECT_EQ(TPosUnicredit::CadruRaport(1).size(), 12u);
    p.NrBon = "456";
    EXPECT_EQ(p.CadruAnulare(1).size(), 58u);
    EXPECT_EQ(p.CadruAnulare(1).substr(43, 12), "000000000456");
    p.Suma = 2;
    EXPECT_EQ(p.CadruVanzare(1).substr(20, 12), "000000000200");
}

TEST(UnicreditFrames, ApprovalWord)
{
    struct Caz
    {
        const char *text;
        bool aprobat;
    };
    for (const Caz &c : {Caz{"APROBAT", true}, Caz{"Tranzactie aprobata", true}, Caz{"00 aprobat", true},
                         Caz{"(APROBAT)", true}, Caz{"NEAPROBAT", false}, Caz{"Tranzactie neaprobata", false},
                         Caz{"RESPINS", false}, Caz{"", false}, Caz{"APROBA", false}})
        EXPECT_EQ(TPosUnicredit::Aprobat(c.text), c.aprobat) << c.text;
}

// A data message of the terminal with the given code, sequence and fields.
std::string Date(uint8_t cod, uint8_t seq, std::initializer_list<std::pair<int, std::string>> campuri)
{
    std::string corp;
    corp += char(cod);
    corp += char(0);
    corp += char(seq);
    corp += char(campuri.size());
    for (const auto &[tag, v] : campuri)
    {
        corp += char(tag >> 8);
        corp += char(tag & 0xFF);
        corp += char(v.size() >> 8);
        corp += char(v.size() & 0xFF);
        corp += v;
    }
    std::string m = "\x01\x05";
    m += char(seq);
    m += char(corp.size() >> 8);
    m += char(corp.size() & 0xFF);
    return m + corp + "\x55\xAA\x04"; // the CRC is not checked
}

class UnicreditTerminal : public ::testing::Test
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
    // The terminal: takes the request, then runs its part (sending, pausing), then collects the client's bytes.
    void Terminal(std::function<void()> parte, std::size_t asteptati)
    {
        sim = std::thread(
            [this, parte, asteptati]
            {
                request = dev.Received(42, 5000);
                parte();
                replies = dev.Received(asteptati, 3000);
            });
    }
    bool manual = false;
    platform::testing::SerialDevice dev;
    std::thread sim;
    std::string request, replies;
};

const std::string kAck = std::string("\x01\x06\x00\x00\x00\x00\x00\x04", 8);

TEST_F(UnicreditTerminal, AcknowledgementAndAnswerInOneChunk)
{
    Terminal([&] { dev.Send(kAck + Date(0x03, 0x21, {{330, "Aprobat"}, {331, "123456"}})); }, 8);
    TPosUnicredit p;
    p.Suma = 12.34;
    ASSERT_TRUE(p.OpenPort());
    String err;
    EXPECT_TRUE(p.PosSaleByCard(err));
    sim.join();
    EXPECT_EQ(err, "");
    EXPECT_EQ(request, p.CadruVanzare(p.Contor));
    EXPECT_EQ(Hex(replies), Hex(TPosUnicredit::CadruAck(0x21)));
    EXPECT_EQ(p.getResponseValue(331), "123456");
    EXPECT_EQ(p.getResponseValue(999), "");
}

TEST_F(UnicreditTerminal, LastFieldAtTheMessagesEnd)
{
    // the last field's length stretched over the trailer: to the very end it is read, one byte past it is dropped
    struct Caz
    {
        int extra;
        const char *valoare;
    };
    for (const Caz &c : {Caz{3, "12\x55\xAA\x04"}, Caz{4, ""}})
    {
        std::string m = Date(0x03, 0x21, {{330, "APROBAT"}, {331, "12"}});
        m[m.size() - 3 - 2 - 1] = char(2 + c.extra);
        Terminal([&] { dev.Send(kAck + m); }, 8);
        TPosUnicredit p;
        p.Suma = 1;
        ASSERT_TRUE(p.OpenPort());
        String err;
        EXPECT_TRUE(p.PosSaleByCard(err)) << c.extra;
        sim.join();
        EXPECT_EQ(p.getResponseValue(330), "APROBAT") << c.extra;
        EXPECT_EQ(p.getResponseValue(331), String::fromLatin1(c.valoare)) << c.extra;
    }
}

TEST_F(UnicreditTerminal, IntermediateMessagesAndTwoInOneChunk)
{
    // an intermediate message and the answer together: the answer is taken only when the next byte comes
    Terminal(
        [&]
        {
            dev.Send(kAck + Date(0x20, 0x30, {{1, "INTRODUCETI CARDUL"}}) + Date(0x03, 0x31, {{330, "APROBAT"}}));
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            dev.Send(std::string(1, '\x00'));
        },
        16);
    TPosUnicredit p;
    p.Suma = 5;
    ASSERT_TRUE(p.OpenPort());
    String err;
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_TRUE(p.PosSaleByCard(err));
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 0.35);
    sim.join();
    EXPECT_EQ(Hex(replies), Hex(TPosUnicredit::CadruAck(0x30) + TPosUnicredit::CadruAck(0x31)));
    EXPECT_EQ(p.ENQMessages->Count(), 2);
}

TEST_F(UnicreditTerminal, Refusals)
{
    struct Caz
    {
        const char *nume;
        std::string raspuns;
        String mesaj;
    };
    const Caz cazuri[] = {
        {"refused word", Date(0x03, 1, {{330, "NEAPROBAT"}, {332, "FONDURI INSUFICIENTE"}}),
         "NEAPROBAT\r\rFONDURI INSUFICIENTE"},
        {"no detail", Date(0x03, 1, {{330, "RESPINS"}}), "RESPINS\r\r"},
        {"fields past the end", Date(0x03, 1, {{330, "RESPINS"}}).substr(0, 12) + "\x55\xAA\x04", "\r\r"},
    };
    for (const Caz &c : cazuri)
    {
        platform::testing::SerialDevice d;
        const String path = d.Path();
        platform::SetComPortDevices([path](int) { return path; });
        std::thread t(
            [&]
            {
                d.Received(42, 5000);
                std::string r = c.raspuns;
                // the length as the message now stands
                const std::size_t l = r.size() - 8;
                r[3] = char(l >> 8);
                r[4] = char(l & 0xFF);
                d.Send(r);
                d.Received(8, 3000);
            });
        TPosUnicredit p;
        p.Suma = 1;
        ASSERT_TRUE(p.OpenPort());
        String err;
        EXPECT_FALSE(p.PosSaleByCard(err)) << c.nume;
        EXPECT_EQ(err, c.mesaj) << c.nume;
        t.join();
    }
}

// The wait ends after 120 s of silence, counted from the terminal's last byte; a cancel ends it with no text.
TEST_F(UnicreditTerminal, SilenceAndCancel)
{
    platform::TimerService::SetManual(true);
    Terminal(
        [&]
        {
            auto avans = [](unsigned ms) { TThread::Queue(nullptr, [ms] { platform::TimerService::Advance(ms); }); };
            avans(100000);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            dev.Send(kAck); // restarts the count
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            avans(100000);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            avans(20500);
        },
        0);
    TPosUnicredit p;
    p.Suma = 1;
    ASSERT_TRUE(p.OpenPort());
    String err;
    EXPECT_FALSE(p.PosSaleByCard(err));
    EXPECT_EQ(err, "TIMEOUT");
    sim.join();

    p.IesireFortata = true; // pressed before the exchange: the wait ends at once
    err = "x";
    EXPECT_FALSE(p.PosSaleByCard(err));
    EXPECT_EQ(err, "");
}
} // namespace
