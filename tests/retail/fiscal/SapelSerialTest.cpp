// The Sapel receipt over the serial line against a simulated register on a pseudo-terminal: the frames' key
// codes, the answers' status byte, a doubled DLE, an answer that never completes, a receipt without lines.
#include "retail/fiscal/EmulDRV.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "platform/rtl/Files.h"
#include "platform/testing/SerialDevice.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
using platform::testing::SerialDevice;

// Reads the writer's frames and answers each with what the test's function gives for its number (from 0).
struct Register
{
    SerialDevice dev;
    std::function<std::string(int)> raspuns;
    std::vector<std::string> cadre; // the frames, DLE STX .. DLE ETX
    std::string acks;                // bytes between frames
    std::mutex m;
    std::atomic<bool> stop{false};
    std::thread t;
    explicit Register(std::function<std::string(int)> r) : raspuns(std::move(r))
    {
        t = std::thread(
            [this]
            {
                std::string buf;
                while (!stop)
                {
                    buf += dev.Received(1, 20);
                    for (;;)
                    {
                        const size_t s = buf.find("\x10\x02");
                        const size_t e = s == std::string::npos ? s : buf.find("\x10\x03", s + 2);
                        if (e == std::string::npos)
                            break;
                        int n;
                        {
                            std::lock_guard<std::mutex> l(m);
                            acks += buf.substr(0, s);
                            cadre.push_back(buf.substr(s, e + 2 - s));
                            n = int(cadre.size()) - 1;
                        }
                        buf.erase(0, e + 2);
                        dev.Send(raspuns(n));
                    }
                }
                std::lock_guard<std::mutex> l(m);
                acks += buf;
            });
    }
    ~Register()
    {
        stop = true;
        t.join();
    }
    std::vector<std::string> Cadre()
    {
        std::lock_guard<std::mutex> l(m);
        return cadre;
    }
    std::string Acks()
    {
        std::lock_guard<std::mutex> l(m);
        return acks;
    }
};

std::string Raspuns(char stare)
{
    return std::string("\x10\x02\x00\x00\x00\x00" "A", 7) + stare + "\x10\x03";
}

// The payload of a frame: between "A" and DLE ETX.
std::string Payload(const std::string &cadru)
{
    return cadru.substr(7, cadru.size() - 9);
}

void Linie(TEmulare &e, const String &text, double pretArt, double pret, double cant, int dep)
{
    auto *a = new TInfoArt;
    a->PretArt = pretArt;
    a->Pret = pret;
    a->Cant = cant;
    a->ProcTVA_DEP = dep;
    e.ListaArticole->AddObject(text, a);
}

bool Tipareste(TEmulare &e, Register &r)
{
    // a settings file of this test process's own: the program's tests run side by side
    static QTemporaryDir dosar;
    platform::SetProgramFolder(dosar.path() + "/");
    WriteDefaultValue(kSectiunePorturiSeriale, "COM3", r.dev.Path(), "Defaults.Ini");
    e.IndexPort = 3;
    String mesaj;
    return e.DoListBon(mesaj, nullptr);
}

TEST(SapelSerial, FramesOfAReceipt)
{
    Register reg([](int) { return Raspuns('\x01'); });
    TEmulare e(emSapel, teLocala);
    e.LungimeText = 1;
    Linie(e, "Apa plata", 3.5, 3.5, 1234.56, 1);
    Linie(e, "Paine", 12.5, 12.0, 12345.6, 2);
    Linie(e, "Retur", 1, 1, -0.25, 1);
    e.ValoareBon = 10;
    auto *p = new TModPlataSAPEL;
    p->CREDITCARD = 4;
    e.ModPlata = p;
    ASSERT_TRUE(Tipareste(e, reg));
    const auto c = reg.Cadre();
    ASSERT_EQ(c.size(), 1u + 4 + 5 + 4 + 3); // header; four frames a line, a discount; E, card, cash
    EXPECT_EQ(c[0], std::string("\x10\x02\x00\x00\x00\x00\x41\x0F\x10\x03", 10));
    EXPECT_EQ(Payload(c[1]), "*");
    EXPECT_EQ(Payload(c[2]), std::string("\x13!Apa plata                       \x00" "1", 36));
    EXPECT_EQ(Payload(c[3]), "\x01\x02\x03\x04\x0D\x06\x1B");
    EXPECT_EQ(Payload(c[4]), "\x03\x0D\x05K");
    EXPECT_EQ(Payload(c[7]), "\x01\x02\x03\x04\x06\x1B");
    EXPECT_EQ(Payload(c[8]), "\x01\x02\x0D\x05L");
    EXPECT_EQ(Payload(c[9]), "\x06\x01\x07\x02\x0D\x08\x21") << "(12.5 - 12) x 12345.6 = 6172.8";
    EXPECT_EQ(Payload(c[12]), std::string("\x3B\x0A\x0D\x02\x05\x1B"));
    EXPECT_EQ(Payload(c[13]), "\x01K");
    EXPECT_EQ(Payload(c[14]), "E");
    EXPECT_EQ(Payload(c[15]), "\x04\x36") << "the card";
    EXPECT_EQ(Payload(c[16]), "1") << "the cash part";
    EXPECT_DOUBLE_EQ(p->CASH, 6);
    // an ACK after every answer: those before the frames that followed them are in
    EXPECT_EQ(reg.Acks(), std::string(16, '\x06'));
}

TEST(SapelSerial, TheAnswersStatusDecides)
{
    struct Caz
    {
        char stare;
        bool ok;
    };
    for (const Caz &c : {Caz{'\x04', false}, Caz{'\x08', false}, Caz{'\x01', true}, Caz{'\x02', true}})
    {
        Register reg([&](int n) { return Raspuns(n == 1 ? c.stare : '\x00'); });
        TEmulare e(emSapel, teLocala);
        Linie(e, "Apa", 1, 1, 1, 1);
        e.ValoareBon = 1;
        EXPECT_EQ(Tipareste(e, reg), c.ok) << int(c.stare);
        EXPECT_EQ(reg.Cadre().size(), c.ok ? 7u : 2u) << "a refused frame ends the receipt";
    }
}

TEST(SapelSerial, DoubledDleAndAnIncompleteAnswer)
{
    {
        // DLE doubled in the data, and an ETX that follows no single DLE, are data
        Register reg([](int) { return std::string("\x10\x02\x00\x03\x00\x00\x10\x10\x00\x10\x03", 11); });
        TEmulare e(emSapel, teLocala);
        EXPECT_TRUE(Tipareste(e, reg)) << "only the header of a receipt without lines";
        EXPECT_EQ(reg.Cadre().size(), 1u);
    }
    {
        // with the DLE kept once, the sixth collected byte is the refusal 0x04 that follows it
        Register reg([](int) { return std::string("\x10\x02\x00\x00\x00\x00\x10\x10\x04\x10\x03", 11); });
        TEmulare e(emSapel, teLocala);
        EXPECT_FALSE(Tipareste(e, reg));
    }
    Register reg([](int) { return std::string("\x10\x02\x00\x00", 4); });
    TEmulare e(emSapel, teLocala);
    EXPECT_FALSE(Tipareste(e, reg));
    EXPECT_EQ(reg.Acks(), "") << "no ACK for an incomplete answer";
}
} // namespace
