// The weighing's devices against peers speaking their protocols: the counter scale and the pole display on a
// pseudo-terminal, the industrial scales' frames per protocol with the line settings each protocol asks for, and
// the remote weighing server on a loopback port.
#include "retail/weighing/AfisajElectronic.h"
#include "retail/weighing/Cantar.h"
#include "retail/weighing/CantarFrm.h"
#include "retail/weighing/ProtocolCantare.h"

#include "retail/fiscal/uComPort.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/os/ComPort.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Threads.h"
#include "platform/testing/Harness.h"
#include "platform/testing/SerialDevice.h"
#include "platform/testing/TcpServer.h"
#include "platform/vcl/StdCtrls.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using platform::testing::SerialDevice;

// COMn of the port settings names the peer's terminal, in a settings file of this process's own
void Leaga(tPort Numar, const String &Device)
{
    // Static, so the folder outlives the call: the settings file in it is read later, when a port
    // is opened. A later call for the same COM number replaces the earlier peer.
    static QTemporaryDir dosar;
    platform::SetProgramFolder(dosar.path() + "/");
    // The key is the port's value plus one: Com2 has value 1 and gives "COM2", the same port
    // CantarInitPort reaches with index 1.
    WriteDefaultValue(kSectiunePorturiSeriale, "COM" + String::number(int(Numar) + 1), Device, "Defaults.Ini");
}

// Waits (bounded) until the port holds n bytes from the peer
void Asteapta(tComPort &Port, int n)
{
    // At most 400 waits of 5 ms, about two seconds, and none once the bytes are there.
    for (int i = 0; i < 400 && Port.InBound() < n; ++i)
        Sleep(5);
    // A failed ASSERT leaves just this helper; the calling test is marked failed but goes on.
    ASSERT_GE(Port.InBound(), n);
}

std::string Bytes(const String &s)
{
    std::string r;
    for (QChar c : s)
        r += char(c.unicode());
    return r;
}

// ---- counter scale ----

struct CantarRetail
{
    // Declared before the scale, so it is destroyed after it and the terminal is still there while
    // the scale's port goes away.
    SerialDevice dev;
    TProtCantar cantar;
    int evenimente = 0;
    // Type 0 is used below for the Digi replies and type 1 for the Mettler ones. The handler
    // captures this, so the struct must stay where it was built.
    explicit CantarRetail(int32_t Tip) : cantar(200, Tip)
    {
        // The COM name has to be in the settings before the port is chosen and opened.
        Leaga(Com2, dev.Path());
        cantar.ComPort->setCP(Com2);
        EXPECT_EQ(cantar.ComPort->OpenLine(), 0);
        cantar.OnCantarire = [this](TObject *s)
        {
            EXPECT_EQ(s, &cantar);
            ++evenimente;
        };
    }
    // The peer's bytes, then one tick; what the tick asked of the peer (its request's length)
    std::string Tick(const std::string &Raspuns, std::size_t Cerere)
    {
        // Bytes may already be waiting unread, so the target is the old count plus the new ones:
        // with 6 waiting and 6 sent, the tick runs at 12.
        const int inainte = cantar.ComPort->InBound();
        if (!Raspuns.empty())
        {
            dev.Send(Raspuns);
            Asteapta(*cantar.ComPort, inainte + int(Raspuns.size()));
        }
        // Called by hand, after the reply has arrived, so the test decides which bytes each tick
        // finds.
        cantar.TimerExecute(nullptr);
        return dev.Received(Cerere, 2000);
    }
};

// A std::string rather than a literal, so that SOH_STX + "..." joins text; two plain literals
// cannot be added.
const std::string SOH_STX = "\x01\x02";

// A Digi reply is 12 characters: SOH, STX, the state letter, a space, six for the weight and "kg".
// Short of that the buffer waits without an event; once complete, the reading is given and the
// whole buffer goes, tail included. With 17 characters, the 5 after the first reply are lost. A
// weight that cannot be read still raises the event, with 0. Noise is kept up to 100 characters
// and emptied at 101.
TEST(ProtocolCantare, DigiRepliesPerTick)
{
    struct Caz
    {
        const char *Nume;
        std::vector<std::string> Citiri; // one per tick
        int Evenimente;
        double Cantitate;
        TStareCantarire Stare;
        // Characters still in ManBuffer after the last tick: 11 for the reply that lacks its final
        // "g".
        int RamasInBuffer;
    };
    const std::vector<Caz> cazuri = {
        {"whole reply", {SOH_STX + "S 01.234kg"}, 1, 1.234, tsStabil, 0},
        {"split over two reads", {SOH_STX + "S 01", ".234kg"}, 1, 1.234, tsStabil, 0},
        {"one character short", {SOH_STX + "S 01.234k"}, 0, 0, tsInstabil, 11},
        {"tail after the reply dropped", {SOH_STX + "S 01.234kg" + SOH_STX + "S 0"}, 1, 1.234, tsStabil, 0},
        {"unstable", {SOH_STX + "U 00.500kg"}, 1, 0.5, tsInstabil, 0},
        {"unreadable weight", {SOH_STX + "S xx.yyykg"}, 1, 0, tsStabil, 0},
        {"noise of 100 kept", {std::string(100, 'x')}, 0, 0, tsInstabil, 100},
        {"noise of 101 emptied", {std::string(101, 'x')}, 0, 0, tsInstabil, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // A new scale and terminal for each case, so that leftovers in one buffer cannot complete
        // the next case's reply.
        CantarRetail s(0);
        // The request is checked inside the loop because a tick has to ask again even while the
        // reply is still incomplete.
        for (const std::string &r : c.Citiri)
            EXPECT_EQ(s.Tick(r, 2), "\x05\x11") << "every tick asks ENQ DC1";
        EXPECT_EQ(s.evenimente, c.Evenimente);
        EXPECT_DOUBLE_EQ(s.cantar.Cantitate, c.Cantitate);
        EXPECT_EQ(s.cantar.StareCantarire, c.Stare);
        EXPECT_EQ(s.cantar.ManBuffer.length(), c.RamasInBuffer);
    }
}

// The table above looks after the last tick; here the state between the two is checked: 6 of the
// 12 characters have come, so no event yet.
TEST(ProtocolCantare, DigiSplitReplyGivesItsReadingOnTheCompletingTick)
{
    CantarRetail s(0);
    s.Tick(SOH_STX + "S 01", 2);
    EXPECT_EQ(s.evenimente, 0);
    s.Tick(".234kg", 2);
    EXPECT_EQ(s.evenimente, 1);
    EXPECT_DOUBLE_EQ(s.cantar.Cantitate, 1.234);
}

// A Mettler reply is STX, six characters of weight and CR. The whole part and the decimals are
// read apart, so one bad half counts as 0 and the other stays: "x2.345" gives 0.345 and "12.3x5"
// gives 12. A status reply is consumed without an event. A CR ahead of the STX ends nothing, so
// those 8 characters stay in the buffer.
TEST(ProtocolCantare, MettlerReplies)
{
    // Sets the top bit of each byte, as a parity bit would: '1' goes from 0x31 to 0xB1. The scale
    // has to strip it to read the same 12.345.
    auto paritate = [](std::string s)
    {
        for (char &c : s)
            c = char(static_cast<unsigned char>(c) | 0x80);
        return s;
    };
    struct Caz
    {
        const char *Nume;
        std::string Raspuns;
        int Evenimente;
        double Cantitate;
        TStareCantarire Stare;
        int RamasInBuffer;
    };
    // STX is a literal of its own because a hex escape takes in the hex digits that follow:
    // "\x0212" would be one escape, and the A of "AB" would be swallowed too.
    const std::vector<Caz> cazuri = {
        {"weight",
         "\x02"
         "12.345\r",
         1, 12.345, tsStabil, 0},
        {"parity bits", "\x02" + paritate("12.345") + "\r", 1, 12.345, tsStabil, 0},
        {"bad integer digits",
         "\x02"
         "x2.345\r",
         1, 0.345, tsStabil, 0},
        {"bad decimals",
         "\x02"
         "12.3x5\r",
         1, 12, tsStabil, 0},
        {"status reply",
         "\x02"
         "AB\r",
         0, 0, tsInstabil, 0},
        {"CR before STX kept",
         "\r\x02"
         "12.345",
         0, 0, tsInstabil, 8},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        CantarRetail s(1);
        EXPECT_EQ(s.Tick(c.Raspuns, 1), "W");
        EXPECT_EQ(s.evenimente, c.Evenimente);
        EXPECT_DOUBLE_EQ(s.cantar.Cantitate, c.Cantitate);
        EXPECT_EQ(s.cantar.StareCantarire, c.Stare);
        EXPECT_EQ(s.cantar.ManBuffer.length(), c.RamasInBuffer);
    }
}

TEST(ProtocolCantare, MettlerBytesGoToTheMemoInHex)
{
    CantarRetail s(1);
    TMemo memo(nullptr);
    s.cantar.Memo = &memo;
    // The bytes are logged even though this reply carries no weight: four bytes from one tick make
    // one line, two hex digits and a space for each.
    s.Tick("\x02"
           "AB\r",
           1);
    ASSERT_EQ(memo.Lines()->Count(), 1);
    EXPECT_EQ(memo.Lines()->Strings(0), "02 41 42 0D ");
}

TEST(ProtocolCantare, SimulationTalksToNoPort)
{
    CantarRetail s(0);
    s.cantar.TestMode = true;
    // State and quantity start with values that show what the tick writes: 7 must become 0, while
    // the stable state must survive.
    s.cantar.StareCantarire = tsStabil;
    s.cantar.Cantitate = 7;
    s.cantar.TimerExecute(nullptr);
    EXPECT_EQ(s.evenimente, 1);
    EXPECT_DOUBLE_EQ(s.cantar.Cantitate, 0) << "no article on the scale";
    EXPECT_EQ(s.cantar.StareCantarire, tsStabil) << "state left as it was";
    s.cantar.ArticolPeCantar = true;
    // Simulated readings vary, so twenty ticks are held to a range and to the rule that a reading
    // above 1.5 is stable and one up to 1.5 is not.
    for (int i = 0; i < 20; ++i)
    {
        s.cantar.TimerExecute(nullptr);
        EXPECT_GE(s.cantar.Cantitate, 1.0);
        EXPECT_LE(s.cantar.Cantitate, 1.998);
        EXPECT_EQ(s.cantar.StareCantarire, s.cantar.Cantitate > 1.5 ? tsStabil : tsInstabil);
    }
    // One event from the tick with the empty scale and twenty from the loop.
    EXPECT_EQ(s.evenimente, 21);
    EXPECT_EQ(s.dev.Received(1, 100), "") << "nothing was sent";
}

// ---- pole display ----

TEST(AfisajElectronic, CommandBytes)
{
    SerialDevice dev;
    Leaga(Com3, dev.Path());
    TAfisajElectronic a;
    a.ComPort->setCP(Com3);
    ASSERT_EQ(a.ComPort->OpenLine(), 0);
    using Op = void (TAfisajElectronic::*)();
    // BlinkOff gives its length because its last byte is zero: built from the literal alone, the
    // string would stop after two bytes.
    const std::vector<std::pair<Op, std::string>> comenzi = {
        {&TAfisajElectronic::CursorRight, "\x09"},
        {&TAfisajElectronic::CursorLeft, "\x08"},
        {&TAfisajElectronic::CursorUp, "\x1F\x0A"},
        {&TAfisajElectronic::CursorDown, "\x0A"},
        {&TAfisajElectronic::CursorRightExt, "\x1F\x0D"},
        {&TAfisajElectronic::CursorLeftExt, "\x0D"},
        {&TAfisajElectronic::CursorHome, "\x0B"},
        {&TAfisajElectronic::CursorBottom, "\x1F\x42"},
        {&TAfisajElectronic::ClearScreen, "\x0C"},
        {&TAfisajElectronic::ClearLine, "\x18"},
        {&TAfisajElectronic::BlinkOn, "\x1F\x45\x05"},
        {&TAfisajElectronic::BlinkOff, std::string("\x1F\x45\x00", 3)},
        {&TAfisajElectronic::Initializare, "\x1B\x40"},
        {&TAfisajElectronic::HorizontalScroll, "\x1F\x03"},
    };
    // Each command's bytes are collected before the next command is sent, so a mismatch points to
    // the command that caused it.
    for (const auto &[op, octeti] : comenzi)
    {
        (a.*op)();
        EXPECT_EQ(dev.Received(octeti.size(), 2000), octeti);
    }
}

TEST(AfisajElectronic, TextAsLowBytes)
{
    SerialDevice dev;
    Leaga(Com3, dev.Path());
    TAfisajElectronic a;
    a.ComPort->setCP(Com3);
    ASSERT_EQ(a.ComPort->OpenLine(), 0);
    // Sent first on purpose: any byte coming from the empty text would stand ahead of "Pa" in the
    // comparison.
    a.ScrieComanda("");
    // 0x0141 is cut to its low byte 0x41, while 0x00E2 fits in one byte and goes out as it is.
    a.ScrieComanda(String("Pa") + QChar(0x0141) + QChar(0x00E2));
    EXPECT_EQ(dev.Received(4, 2000), "Pa\x41\xE2") << "an empty text sent nothing; above 255 the low byte";
}

// No port is chosen or opened here. Both calls must return quietly, and writing must not open the
// port by itself.
TEST(AfisajElectronic, AClosedPortDropsTheText)
{
    TAfisajElectronic a;
    a.ClearScreen();
    a.ScrieComanda("abc");
    EXPECT_FALSE(a.ComPort->IsOpen());
}

// ---- industrial scales ----

struct Industrial
{
    SerialDevice dev;
    TCantar c;
    // Opens the port directly, without CantarInitPort; the line settings per protocol have their
    // own test below.
    explicit Industrial(int32_t Cod)
    {
        Leaga(Com1, dev.Path());
        SetTipProtocol(c, Cod);
        c.ComPort->setCP(Com1);
        EXPECT_EQ(c.ComPort->OpenLine(), 0);
    }
    // One step of the scale: the bytes are on the port first, then TimerEvent runs once. Empty
    // Octeti makes a step with nothing received. With Cerere 0 the step does not wait for a
    // request, for the protocols tested on their frames alone.
    std::string Pas(const std::string &Octeti, std::size_t Cerere = 0)
    {
        const int inainte = c.ComPort->InBound();
        if (!Octeti.empty())
        {
            dev.Send(Octeti);
            Asteapta(*c.ComPort, inainte + int(Octeti.size()));
        }
        TimerEvent(c);
        return Cerere ? dev.Received(Cerere, 2000) : std::string();
    }
};

// Kept apart from the frames' text: STX + "128X" stays two pieces, whereas "\x02128" in one
// literal would be read as a single long escape.
const std::string STX = "\x02", ETX = "\x03", CR = "\r";

// Frames are found in a buffer that grows over the steps. The classic protocol waits for 20
// characters, searches once and empties the buffer, found or not; a P at index 11 is already too
// late. Flintab_BX1 needs 17 characters, so 16 wait. Its digits 12345 are divided by 10, giving
// 1234.5, or by 100 when bit 2 of the first status character is set: '#' is 0x23, the apostrophe
// 0x27. A rejected frame leaves the reading alone.
TEST(ProtocoaleCantar, FramesPerProtocol)
{
    struct Caz
    {
        const char *Nume;
        int32_t Cod;
        std::vector<std::string> Pasi;
        TStareCantar Stare;
        double Afisaj;
        int RamasInBuffer;
    };
    // the reading before each case's steps: 7, red
    const std::vector<Caz> cazuri = {
        {"classic: 19 characters wait", 1, {"P 001234xxxxxxxxxxx"}, cRosu, 7, 19},
        {"classic: the 20th searches and empties", 1, {"P 001234xxxxxxxxxxx", "x"}, cVerde, 1234, 0},
        {"classic: a marker too near the end does not count", 1, {"xxxxxxxxxxxP 001234x"}, cRosu, 7, 0},
        {"classic: @ before P gives yellow", 1, {"P 000100@ 000200xxxx"}, cGalben, 200, 0},
        {"classic: T gives red with the reading", 1, {"T 000300xxxxxxxxxxxx"}, cRosu, 300, 0},
        {"code 16 is classic", 16, {"P 001234xxxxxxxxxxxx"}, cVerde, 1234, 0},
        {"Flintab_BX1 one decimal", 14, {STX + "# 0012345000000" + CR}, cVerde, 1234.5, 0},
        {"Flintab_BX1 bit 2 gives two decimals", 14, {STX + "' 0012345000000" + CR}, cVerde, 123.45, 0},
        {"Flintab_BX1 in motion shows red", 14, {STX + "#(0012345000000" + CR}, cRosu, 1234.5, 0},
        {"Flintab_BX1 short frame kept", 14, {STX + "# 001234500000" + CR}, cRosu, 7, 16},
        {"Flintab_BX1 weight not a number", 14, {STX + "# 0x12345000000" + CR}, cRosu, 7, 0},
        {"BX1 divides by 100", 10, {STX + "|00 12345" + CR}, cVerde, 123.45, 0},
        {"BX1 p0 start", 10, {STX + "|p0 12345" + CR}, cVerde, 123.45, 0},
        {"BX1 not a number", 10, {STX + "|00 abcde" + CR}, cRosu, 7, 0},
        {"R420", 15, {STX + "000123450" + ETX}, cVerde, 12345, 0},
        {"R420 stays green", 15, {STX + "000123450" + ETX, "zzzz"}, cVerde, 12345, 4},
        {"Phirlo 128", 5, {STX + "128X01234" + ETX}, cVerde, 1234, 0},
        {"Phirlo other status", 5, {STX + "127X01234" + ETX}, cRosu, 7, 0},
        {"D400", 7, {"$ 00123.4 K"}, cVerde, 123.4, 0},
        {"Mettler Toledo", 8, {STX + "10  123.4"}, cVerde, 123.4, 0},
        {"Mettler Toledo incomplete", 8, {STX + "10  123."}, cRosu, 7, 9},
        {"Baykon", 9, {"S+00123.40K"}, cVerde, 123.4, 0},
        {"Baykon not a number", 9, {"S+abcdefghK"}, cRosu, 7, 0},
        {"SysTec", 11, {"S    123.45 K"}, cVerde, 123.45, 0},
        {"Skala", 12, {"+0123.45" + CR}, cVerde, 123.45, 0},
        {"NettoNH-BW, k ends it", 13, {"ST,GS,  12.5kg"}, cVerde, 12.5, 0},
        {"NettoNH-BW without a frame is red", 13, {"ST,GS,  12.5"}, cRosu, 7, 12},
        {"Bizerba", 6, {"+ 0123.45  K"}, cVerde, 123.45, 0},
        {"Bizerba start without end kept", 6, {"+" + std::string(99, '1')}, cRosu, 7, 100},
        {"Bizerba start without end dropped past 100", 6, {"+" + std::string(100, '1')}, cRosu, 7, 0},
        {"Dini Argeo stable", 3, {"ST,GS, 0123.45 kg\r\n"}, cVerde, 123.45, 0},
        {"Dini Argeo unstable", 3, {"US,GS, 0123.45 kg\r\n"}, cGalben, 123.45, 0},
        {"Dini Argeo short line", 3, {"ST,GS, 0123.45\r\n"}, cRosu, 7, 0},
        {"Dini Argeo other line", 3, {"OL,GS, 0123.45 kg\r\n"}, cRosu, 7, 0},
    };
    for (const Caz &k : cazuri)
    {
        SCOPED_TRACE(k.Nume);
        Industrial s(k.Cod);
        // 7 is a reading that none of the frames gives, so a case expecting 7 proves nothing was
        // written. Stare is not set here: the red expected without a valid frame is the state a
        // new scale starts with.
        s.c.Afisaj = 7;
        for (const std::string &p : k.Pasi)
            s.Pas(p);
        EXPECT_EQ(s.c.Stare, k.Stare);
        EXPECT_DOUBLE_EQ(s.c.Afisaj, k.Afisaj);
        EXPECT_EQ(s.c.ManBuffer.length(), k.RamasInBuffer);
    }
}

TEST(ProtocoaleCantar, RequestsSentEachStep)
{
    {
        // Code 2 sends its request at each step, whatever came in. Unlike R420, which stays green
        // on stray characters, it turns red when the bytes hold no frame.
        Industrial s(2);
        EXPECT_EQ(s.Pas("AX/B= 123.4S\r\n", 7), "XA/B?\r\n");
        EXPECT_EQ(s.c.Stare, cVerde);
        EXPECT_DOUBLE_EQ(s.c.Afisaj, 123.4) << "CR LF removed before the frame is cut";
        EXPECT_EQ(s.Pas("garbage", 7), "XA/B?\r\n");
        EXPECT_EQ(s.c.Stare, cRosu) << "no frame is red";
    }
    {
        // The weight comes as hexadecimal digits inside the reply: 04D2 is 1234.
        Industrial s(4);
        EXPECT_EQ(s.Pas("@1234567804D2123456" + CR, 14), "@0300050003F5\r");
        EXPECT_EQ(s.c.Stare, cVerde);
        EXPECT_DOUBLE_EQ(s.c.Afisaj, 0x04D2);
    }
}

TEST(ProtocoaleCantar, NothingReceivedKeepsStateAndReading)
{
    Industrial s(14);
    s.Pas(STX + "# 0012345000000" + CR);
    // A step with an empty port is not a lost frame: the last reading stays valid and green.
    s.Pas("");
    EXPECT_EQ(s.c.Stare, cVerde);
    EXPECT_DOUBLE_EQ(s.c.Afisaj, 1234.5);
}

TEST(ProtocoaleCantar, CodesSetOneFlag)
{
    // One scale goes through the three codes, because what matters is that choosing a code also
    // clears the flag of the one before.
    TCantar c;
    SetTipProtocol(c, 14);
    EXPECT_TRUE(c.ProtocolFlintab_BX1);
    SetTipProtocol(c, 2);
    EXPECT_TRUE(c.ProtocolMertek);
    EXPECT_FALSE(c.ProtocolFlintab_BX1) << "the previous code's flag cleared";
    SetTipProtocol(c, 16);
    EXPECT_FALSE(c.ProtocolMertek);
}

TEST(ProtocoaleCantar, LineSettingsPerProtocol)
{
    struct Caz
    {
        int32_t Cod;
        // The rate index saved by the user. Codes 1 and 2 follow it, index 3 giving 2400 baud;
        // R420 is given the same index and still opens at 9600.
        int16_t Rata;
        int Baud, StopBits;
        tDataBits Date;
        tParity Paritate;
    };
    const std::vector<Caz> cazuri = {
        {7, 2, 9600, 2, db_7, p_None},  // D400
        {5, 2, 4800, 1, db_7, p_Even},  // Phirlo
        {8, 2, 9600, 1, db_7, p_Even},  // Mettler Toledo
        {2, 3, 2400, 2, db_7, p_None},  // Metripond at the set rate
        {15, 3, 9600, 1, db_8, p_None}, // R420
        {1, 3, 2400, 1, db_8, p_None},  // classic at the set rate
    };
    for (const Caz &k : cazuri)
    {
        SCOPED_TRACE(k.Cod);
        SerialDevice dev;
        Leaga(Com2, dev.Path());
        TCantar c;
        // The code comes before CantarInitPort, which chooses the line settings by the protocol
        // already set.
        SetTipProtocol(c, k.Cod);
        // Green beforehand, so that the reset to red done by CantarInitPort can be seen.
        c.Stare = cVerde;
        CantarInitPort(c, 1, k.Rata);
        EXPECT_EQ(c.Stare, cRosu);
        // Without an open port the terminal's settings would mean nothing, so the test stops here.
        ASSERT_TRUE(c.ComPort->IsOpen());
        // Speed and stop bits are read at the peer's end, which shows that they reached the line
        // and were not just stored in the port object.
        const SerialDevice::LineSettings l = dev.Line();
        EXPECT_EQ(l.Baud, k.Baud);
        EXPECT_EQ(l.StopBits, k.StopBits);
        // a pseudo-terminal keeps 8 data bits and no parity: those are read on the port
        EXPECT_EQ(c.ComPort->Databits(), k.Date);
        EXPECT_EQ(c.ComPort->Parity(), k.Paritate);
    }
}

TEST(ProtocoaleCantar, NoSavedPortStaysClosed)
{
    // First the port index is missing, then the rate index: either -1 is enough to keep the port
    // closed, and the state still turns red.
    for (std::pair<int16_t, int16_t> idx : {std::pair<int16_t, int16_t>{-1, 5}, {0, -1}})
    {
        TCantar c;
        c.Stare = cVerde;
        CantarInitPort(c, idx.first, idx.second);
        EXPECT_EQ(c.Stare, cRosu);
        EXPECT_FALSE(c.ComPort->IsOpen());
    }
}

// ---- remote weighing server ----

class CantarRemoteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitTextModules();
        // Ml is global and outlives a test, so the text modules are created just once.
        if (!Ml)
            CreateMainTextModules(Application);
        oldUnattended = MsgDlgUnattended;
        // The message window has to open for the harness to answer it. Both switches are global
        // and are put back in TearDown for the tests that follow.
        MsgDlgUnattended = false;
        oldDesktop = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
    }
    void TearDown() override
    {
        MsgDlgUnattended = oldUnattended;
        Quelvar_DeskTopApp = oldDesktop;
    }
    bool oldUnattended = false, oldDesktop = false;
    platform::testing::Harness h;
    TCantar c;
};

using S = platform::testing::TcpStep;

TEST_F(CantarRemoteTest, RepliesSetReadingAndState)
{
    struct Caz
    {
        const char *Nume;
        std::string Raspuns;
        TStareCantar Stare;
    };
    const std::vector<Caz> cazuri = {
        {"stable", "123,5\nSTABIL\n", cVerde},
        {"unstable", "123,5\nINSTABIL\n", cRosu},
        {"CR LF ends", "123,5\r\nSTABIL\r\n", cVerde},
        {"a weight that is no number ignored", "abc\n123,5\nSTABIL\n", cVerde},
    };
    for (const Caz &k : cazuri)
    {
        SCOPED_TRACE(k.Nume);
        platform::testing::ScriptedTcpServer server({{S::AwaitLine(), S::Send(k.Raspuns)}});
        TCantarRemote r(c, "127.0.0.1", server.Port());
        // The scale is shared by the cases, so it starts from the opposite colour: a reply that
        // failed to set the state would be noticed.
        c.Stare = k.Stare == cVerde ? cRosu : cVerde;
        c.Afisaj = 0;
        int afisari = 0;
        r.DupaCitire = [&] { ++afisari; };
        r.TimerCantarRemoteTimer(nullptr);
        EXPECT_DOUBLE_EQ(c.Afisaj, 123.5);
        EXPECT_EQ(c.Stare, k.Stare);
        EXPECT_EQ(afisari, 1);
        // The flag that marks a read in progress must be down again once the read ends.
        EXPECT_FALSE(r.inCitireRemote);
        // A single request, even in the case where the line "abc" is skipped and the weight comes
        // on the next one.
        EXPECT_EQ(server.Received(), "GETCANT\r\n");
    }
}

TEST_F(CantarRemoteTest, TheConnectionStaysOpenBetweenReads)
{
    // One connection's script with two rounds: a client that reconnected for the second read would
    // not find the second reply there.
    platform::testing::ScriptedTcpServer server(
        {{S::AwaitLine(), S::Send("1,5\nSTABIL\n"), S::AwaitLine(), S::Send("2,5\nINSTABIL\n")}});
    TCantarRemote r(c, "127.0.0.1", server.Port());
    r.TimerCantarRemoteTimer(nullptr);
    EXPECT_DOUBLE_EQ(c.Afisaj, 1.5);
    r.TimerCantarRemoteTimer(nullptr);
    EXPECT_DOUBLE_EQ(c.Afisaj, 2.5);
    EXPECT_EQ(c.Stare, cRosu);
    EXPECT_EQ(server.Connections(), 1u);
}

TEST_F(CantarRemoteTest, NoStatusLineEndsAfterTenSeconds)
{
    platform::testing::ScriptedTcpServer server({{S::AwaitLine(), S::Send("123,5\n")}});
    TCantarRemote r(c, "127.0.0.1", server.Port());
    // the monotonic clock of the read, a second further at every look
    uint64_t acum = 0;
    int priviri = 0;
    // The clock is replaced so the timeout passes without real waiting. The first look gives 1000
    // as the start, and the eleventh gives 11000, ten seconds later, which ends the read.
    r.Ceas = [&]
    {
        ++priviri;
        return acum += 1000;
    };
    // Yellow is a state that neither STABIL nor INSTABIL gives in the replies above, so finding it
    // afterwards means the state was not touched. The weight is taken all the same, as soon as its
    // line arrives.
    c.Stare = cGalben;
    r.TimerCantarRemoteTimer(nullptr);
    EXPECT_DOUBLE_EQ(c.Afisaj, 123.5);
    EXPECT_EQ(c.Stare, cGalben) << "last state kept";
    EXPECT_EQ(priviri, 11) << "the start and ten looks of a second each";
}

TEST_F(CantarRemoteTest, NoHostOrPortCannotConnect)
{
    // An empty host with a good port, then a good host with port 0: either way no client object is
    // made, and the failure shows at the first read.
    for (std::pair<const char *, int> setare : {std::pair<const char *, int>{"", 5000}, {"127.0.0.1", 0}})
    {
        TCantarRemote r(c, setare.first, setare.second);
        EXPECT_EQ(r.FTCPCL, nullptr);
        TButton b(nullptr);
        r.BStartStop = &b;
        // Starting changes the caption before any connection is tried; the failed read below has
        // to turn it back and stop the timer.
        r.Porneste();
        EXPECT_EQ(b.Caption(), "Stop citire");
        String mesaj;
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                if (auto *m = dynamic_cast<TMessageForm *>(&f))
                    mesaj = m->MsgLAbel->Caption();
                // Any window is closed, even an unexpected one, so a wrong dialog fails the
                // comparison of the text instead of blocking the test.
                f.SetModalResult(mrOk);
            });
        r.TimerCantarRemoteTimer(nullptr);
        EXPECT_EQ(mesaj, "Nu ma pot conecta la serverul de cantariri");
        EXPECT_FALSE(r.TimerCantarRemote->Enabled());
        EXPECT_EQ(b.Caption(), "Start citire");
        EXPECT_TRUE(b.Enabled());
    }
}

TEST_F(CantarRemoteTest, ARefusedConnectionShowsTheMessage)
{
    int port = 0;
    {
        // The server lives just long enough to give a port number. It is gone at the end of the
        // block, so nothing listens there and the connection is refused.
        platform::testing::ScriptedTcpServer server(
            std::vector<platform::testing::TcpScript>{platform::testing::TcpScript{}});
        port = server.Port();
    }
    TCantarRemote r(c, "127.0.0.1", port);
    // The answer is prepared before the read, because the message is modal and holds the call
    // until it is closed.
    h.ExpectModalResult("TMessageForm", mrOk);
    r.TimerCantarRemoteTimer(nullptr);
    EXPECT_FALSE(r.TimerCantarRemote->Enabled());
}
} // namespace
