// The Optima block protocol against a simulated register on a pseudo-terminal: the command's blocks and their
// chaining, the checks asked again, repetitions used up, the waiting-time extension, an answer longer than the
// buffer, a waiting window across midnight, and the connection's message only while messages are on.
// The waiting windows run on the register's clock: frozen while it talks, so that no wait can end early, and
// moving one second at each reading for a budget of seconds while it stays silent.
#include "retail/fiscal/If_prot.h"
#include "retail/fiscal/EmulDRV.h"
#include "retail/fiscal/uComPort.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/testing/SerialDevice.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace ifprot;
using platform::testing::SerialDevice;

std::atomic<int> g_ceas{36000};
std::atomic<int> g_buget{0};
int CeasulCasei()
{
    if (g_buget > 0)
    {
        --g_buget;
        g_ceas = (g_ceas + 1) % 86400;
    }
    return g_ceas;
}

std::string Bloc(uint8_t dab, uint8_t sab, uint8_t pcb, const std::string &info, bool bun = true)
{
    std::string b;
    b += char(dab);
    b += char(sab);
    b += char(pcb);
    b += char(uint8_t(info.size()));
    b += info;
    uint8_t x = 0;
    for (const char c : b)
        x ^= uint8_t(c);
    b += char(bun ? x : uint8_t(x ^ 0x55));
    return b;
}
// A block of the register to the PC
std::string DeLaCasa(uint8_t pcb, const std::string &info = std::string(), bool bun = true)
{
    return Bloc(ID_PC, 0x81, pcb, info, bun);
}
// A block of the PC to register 1
std::string LaCasa(uint8_t pcb, const std::string &info = std::string())
{
    return Bloc(0x81, ID_PC, pcb, info);
}

class OptimaBlocks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::SetProgramFolder(dosar.path() + "/");
        WriteDefaultValue(kSectiunePorturiSeriale, "COM1", dev.Path(), "Defaults.Ini");
        port.setCP(Com1);
        ASSERT_EQ(port.OpenLine(), 0);
        ifComPort = &port;
        SecundeCeas = &CeasulCasei;
        g_ceas = 36000;
        g_buget = 0;
        CuMesaje = false;
    }
    void TearDown() override
    {
        if (sim.joinable())
            Gata();
        ifComPort = nullptr;
        SecundeCeas = &TEmulare::SecundeAzi;
        CuMesaje = true;
        port.closeLine();
    }
    // The register's script on its own thread. Should the PC still wait 5 s after the script ended (a fault), its
    // clock is let run so that the wait ends.
    void Casa(std::function<void()> script)
    {
        terminat = false;
        sim = std::thread(
            [this, script]
            {
                script();
                for (int i = 0; i < 5000 && !terminat; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                if (!terminat)
                    g_buget = 1 << 30;
            });
    }
    // The PC's side is done with the script
    void Gata()
    {
        terminat = true;
        sim.join();
    }
    // The next block the PC sent, whole (empty when none came in time)
    std::string Primit(int timeoutMs = 10000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        auto gata = [&] { return sosit.size() >= 4 && sosit.size() >= 5 + std::size_t(uint8_t(sosit[3])); };
        while (!gata() && std::chrono::steady_clock::now() < end)
            sosit += dev.Received(1, 20);
        if (!gata())
            return std::string();
        const std::size_t n = 5 + std::size_t(uint8_t(sosit[3]));
        std::string b = sosit.substr(0, n);
        sosit.erase(0, n);
        return b;
    }
    // The register stays silent for that many seconds of its clock, then its clock stands again; the block the
    // PC sent meanwhile (it gave up waiting), or nothing.
    std::string Tacere(int secunde)
    {
        g_buget = secunde;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (g_buget > 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return Primit(1000);
    }
    // The opening: the PC's resynchronisation answered
    void Deschide()
    {
        Casa(
            [this]
            {
                rezync = Primit();
                dev.Send(DeLaCasa(0xE0));
            });
        ASSERT_TRUE(T1Init_Dialog(0x81));
        Gata();
        EXPECT_EQ(rezync, LaCasa(0xC0));
    }
    QTemporaryDir dosar;
    SerialDevice dev;
    tComPort port{nullptr};
    std::thread sim;
    std::string rezync;
    std::atomic<bool> terminat{true};
    std::string sosit; // what the PC sent and no block took yet
};

TEST_F(OptimaBlocks, CommandWithoutDataAndTheAnswersLength)
{
    struct Caz
    {
        std::string raspuns;
        int rezultat;
    };
    for (const Caz &c : {Caz{"\xA0\x10" "ABCDE", 5}, Caz{"\xA0\x10", 0}, Caz{"\xA0", 0}})
    {
        Deschide();
        std::string cerere;
        Casa(
            [&]
            {
                cerere = Primit();
                dev.Send(DeLaCasa(MAKEIBLOCK(0, 0), c.raspuns));
            });
        uint8_t raspuns[64] = {};
        EXPECT_EQ(CR_Command(0x81, CLA_PR, 0x10, nullptr, 0, raspuns, sizeof raspuns), c.rezultat) << c.rezultat;
        Gata();
        EXPECT_EQ(cerere, LaCasa(0x00, "\xA0\x10")) << "one I block of 2 bytes, M clear";
        EXPECT_EQ(std::string(reinterpret_cast<char *>(raspuns), c.raspuns.size()), c.raspuns);
    }
}

// 251 bytes: 250 with M set, acknowledged by N(R) toggled, then 1 byte with N(S) 1, answered by the answer's
// first block; the sequence numbers carry over to the next command.
TEST_F(OptimaBlocks, LongMessageChainedOverTwoBlocks)
{
    Deschide();
    std::string date(249, 'x'), b1, b2, b3;
    Casa(
        [&]
        {
            b1 = Primit();
            dev.Send(DeLaCasa(MAKERBLOCK(1, 0)));
            b2 = Primit();
            dev.Send(DeLaCasa(MAKEIBLOCK(0, 0), "\xA0\x11" "OK"));
            b3 = Primit();
            dev.Send(DeLaCasa(MAKEIBLOCK(1, 0), "\xA0\x12"));
        });
    uint8_t raspuns[16] = {};
    EXPECT_EQ(CR_Command(0x81, CLA_PR, 0x11, reinterpret_cast<const uint8_t *>(date.data()), 249, raspuns, 16), 2);
    EXPECT_EQ(CR_Command(0x81, CLA_PR, 0x12, nullptr, 0, raspuns, 16), 0);
    Gata();
    EXPECT_EQ(b1, LaCasa(0x20, "\xA0\x11" + std::string(248, 'x')));
    EXPECT_EQ(b2, LaCasa(0x40, "x"));
    EXPECT_EQ(b3, LaCasa(0x00, "\xA0\x12")) << "N(S) 0 again after two blocks";
}

// A block that fails is asked for again once, with code 1 for its check byte and 2 for anything else; a second
// failure ends the command with it.
TEST_F(OptimaBlocks, FailedBlockAskedAgainOnce)
{
    const std::string lung = std::string("\xF0\x81\x00", 3) + char(251) + std::string(250, 'y'); // no check byte
    struct Caz
    {
        const char *nume;
        std::string primul, alDoilea;
        int cod, rezultat;
    };
    for (const Caz &c : {Caz{"check byte", DeLaCasa(0x00, "\xA0\x10", false), DeLaCasa(0x00, "\xA0\x10", false), 1,
                             ERR_PRUEF},
                         Caz{"check byte, then good", DeLaCasa(0x00, "\xA0\x10", false), DeLaCasa(0x00, "\xA0\x10"), 1, 0},
                         Caz{"251 bytes announced", lung, lung, 2, ERR_PROTOCOL}})
    {
        Deschide();
        std::string repetare;
        Casa(
            [&]
            {
                Primit();
                dev.Send(c.primul);
                repetare = Primit();
                dev.Send(c.alDoilea);
            });
        uint8_t raspuns[300] = {};
        EXPECT_EQ(CR_Command(0x81, CLA_PR, 0x10, nullptr, 0, raspuns, sizeof raspuns), c.rezultat) << c.nume;
        Gata();
        EXPECT_EQ(repetare, LaCasa(MAKERBLOCK(0, c.cod))) << c.nume;
    }
}

TEST_F(OptimaBlocks, SilenceIsAskedAgainWithCodeTwoThenEndsTheCommand)
{
    Deschide();
    std::string repetare, dupa;
    Casa(
        [&]
        {
            Primit();
            repetare = Tacere(15);
            dupa = Tacere(15);
        });
    uint8_t raspuns[16] = {};
    EXPECT_EQ(CR_Command(0x81, CLA_PR, 0x10, nullptr, 0, raspuns, 16), ERR_TIMEOUT);
    g_buget = 0; // nobody reads the clock any more
    Gata();
    EXPECT_EQ(repetare, LaCasa(MAKERBLOCK(0, 2)));
    EXPECT_EQ(dupa, "") << "one repetition only";
}

// Multiplier 4: answered E3 with the one byte 4; the next first byte is awaited 6 windows (15 s of silence do not
// end it), and 3 again once the PC sends its next block (15 s do).
TEST_F(OptimaBlocks, WaitingTimeExtension)
{
    Deschide();
    std::string wtx, renuntaLung = "?", renuntaScurt;
    Casa(
        [&]
        {
            Primit();
            dev.Send(DeLaCasa(MAKESBLOCK(WTXREQ), "\x04"));
            wtx = Primit();
            renuntaLung = Tacere(15);
            dev.Send(DeLaCasa(MAKEIBLOCK(0, 0), "\xA0\x10" "A"));
            Primit();
            renuntaScurt = Tacere(15);
            dev.Send(DeLaCasa(MAKEIBLOCK(1, 0), "\xA0\x10"));
        });
    uint8_t raspuns[16] = {};
    EXPECT_EQ(CR_Command(0x81, CLA_PR, 0x10, nullptr, 0, raspuns, 16), 1);
    EXPECT_EQ(CR_Command(0x81, CLA_PR, 0x10, nullptr, 0, raspuns, 16), 0);
    Gata();
    EXPECT_EQ(wtx, LaCasa(0xE3, "\x04"));
    EXPECT_EQ(renuntaLung, "") << "the extended wait ended within 15 s";
    EXPECT_EQ(renuntaScurt, LaCasa(MAKERBLOCK(1, 2))) << "the wait stayed extended after the PC's next block";
}

// A window that starts at 23:59:58 ends 3 seconds later, across midnight.
TEST_F(OptimaBlocks, WaitingWindowAcrossMidnight)
{
    Deschide();
    g_ceas = 86398;
    std::string aRenuntat;
    Casa(
        [&]
        {
            Primit();
            aRenuntat = Tacere(15);
            dev.Send(DeLaCasa(MAKEIBLOCK(0, 0), "\xA0\x10"));
        });
    uint8_t raspuns[16] = {};
    EXPECT_EQ(CR_Command(0x81, CLA_PR, 0x10, nullptr, 0, raspuns, 16), 0);
    Gata();
    EXPECT_EQ(aRenuntat, LaCasa(MAKERBLOCK(0, 2)));
}

// A register that asks for every block again gets one repetition; an answer longer than the buffer is refused
// without a byte written past it.
TEST_F(OptimaBlocks, RepetitionsUsedUpAndAnAnswerPastTheBuffer)
{
    Deschide();
    int blocuri = 0;
    Casa(
        [&]
        {
            for (int i = 0; i < 2; ++i)
            {
                if (Primit().size() == 7)
                    ++blocuri;
                dev.Send(DeLaCasa(MAKERBLOCK(0, 0))); // N(R) = N(S): again
            }
        });
    uint8_t raspuns[16] = {};
    EXPECT_EQ(CR_Command(0x81, CLA_PR, 0x10, nullptr, 0, raspuns, 16), ERR_PROTOCOL);
    Gata();
    EXPECT_EQ(blocuri, 2);
    EXPECT_EQ(Primit(200), "") << "no third block";

    Deschide();
    Casa(
        [&]
        {
            Primit();
            dev.Send(DeLaCasa(MAKEIBLOCK(0, 0), "\xA0\x10" "ABCDE"));
        });
    uint8_t mic[8];
    std::fill(std::begin(mic), std::end(mic), uint8_t(0xEE));
    EXPECT_EQ(CR_Command(0x81, CLA_PR, 0x10, nullptr, 0, mic, 4), ERR_PROTOCOL);
    Gata();
    EXPECT_EQ(std::vector<uint8_t>(mic + 4, mic + 8), std::vector<uint8_t>(4, 0xEE));
}

// A register that does not resynchronise: the message while messages are on, nothing when off.
TEST_F(OptimaBlocks, ConnectionRefusedSaysSoOnlyWithMessages)
{
    platform::testing::Harness h;
    for (const bool mesaje : {true, false})
    {
        CuMesaje = mesaje;
        String aratat;
        if (mesaje)
            h.ExpectModal(
                [&](TCustomForm &f)
                {
                    aratat = h.Find<TLabel>(&f, "Message") ? h.Find<TLabel>(&f, "Message")->Caption() : String("?");
                    f.SetModalResult(mrOk);
                });
        Casa(
            [&]
            {
                Primit();
                dev.Send(DeLaCasa(MAKERBLOCK(0, 0)));
            });
        EXPECT_FALSE(T1Init_Dialog(0x81)) << mesaje;
        Gata();
        EXPECT_EQ(h.PendingExpectations(), 0);
        if (mesaje)
            EXPECT_EQ(aratat, "Nu ma pot conecta la casa de marcat ! ");
    }
}
} // namespace
