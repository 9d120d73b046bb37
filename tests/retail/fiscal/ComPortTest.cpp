// The registers' serial port against a pseudo-terminal playing the device: opening once, the codes of a closed
// port, a port without a device, line settings reaching the line, reads that never wait, priority characters,
// the DTR reset that keeps window timers running, and the setup dialog.
#include "retail/fiscal/uComPort.h"
#include "retail/fiscal/uComdlg.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "platform/os/ComPort.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/rtl/Threads.h"
#include "platform/testing/SerialDevice.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
using platform::testing::SerialDevice;

// COMn of the port settings stands for the device's terminal, in a settings file of this test process's own:
// the program's tests run side by side and would rewrite one another's file.
void Leaga(tComPort &port, tPort numar, const String &device)
{
    static QTemporaryDir dosar;
    platform::SetProgramFolder(dosar.path() + "/");
    WriteDefaultValue(kSectiunePorturiSeriale, "COM" + String::number(int(numar) + 1), device, "Defaults.Ini");
    port.setCP(numar);
}

TEST(ComPort, OpensOnceAndCloses)
{
    SerialDevice dev;
    tComPort port(nullptr);
    Leaga(port, Com3, dev.Path());
    ASSERT_EQ(port.OpenLine(), 0);
    EXPECT_EQ(port.OpenLine(), kComAlreadyOpen);
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(port.closeLine(), 0);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.closeLine(), kComNotOpen);
    EXPECT_EQ(port.OpenLine(), 0) << "opens again after closing";
}

TEST(ComPort, AClosedPortRefusesEverything)
{
    tComPort port(nullptr);
    char b[4] = {'x', 0, 0, 0};
    EXPECT_EQ(port.closeLine(), kComNotOpen);
    EXPECT_EQ(port.xmit(b, 1), kComNotOpen);
    EXPECT_EQ(port.recv(b, 4), kComNotOpen);
    EXPECT_EQ(port.InBound(), kComNotOpen);
    EXPECT_EQ(port.setComPort(), kComNotOpen);
    EXPECT_FALSE(port.Command("AB"));
    port.setBD(b___9600); // only stored
    EXPECT_EQ(port.Baudrate(), b___9600);
}

TEST(ComPort, APortWithoutADeviceStaysClosed)
{
    QTemporaryDir dir;
    tComPort port(nullptr);
    Leaga(port, Com9, dir.filePath("nu-exista"));
    EXPECT_EQ(port.OpenLine(), kComCallFailed);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.recv(nullptr, 0), kComNotOpen);
}

TEST(ComPort, SettingsReachTheLine)
{
    SerialDevice dev;
    tComPort port(nullptr);
    Leaga(port, Com4, dev.Path());
    EXPECT_EQ(port.Baudrate(), b__38400); // the default speed
    port.setDB(db_7);
    port.setPr(p_Odd);
    port.setSB(sb_20);
    ASSERT_EQ(port.OpenLine(), 0);
    auto l = dev.Line();
    EXPECT_EQ(l.Baud, 38400);
    EXPECT_EQ(l.Parity, 'O');
    EXPECT_EQ(l.StopBits, 2);
    EXPECT_TRUE(l.Raw);
    // a pseudo-terminal keeps 8 data bits whatever is asked: the line's own setting is read instead
    ASSERT_NE(port.Line(), nullptr);
    EXPECT_EQ(port.Line()->DataBits(), platform::dbSeven);

    port.setBD(b_115200); // an open port takes a change at once
    EXPECT_EQ(dev.Line().Baud, 115200);
    port.setDB(db_4);     // no line carries 4 data bits
    EXPECT_EQ(port.setComPort(), kComCallFailed);
    EXPECT_TRUE(port.IsOpen());
}

TEST(ComPort, BytesBothWaysAndReadsThatNeverWait)
{
    SerialDevice dev;
    tComPort port(nullptr);
    Leaga(port, Com2, dev.Path());
    ASSERT_EQ(port.OpenLine(), 0);
    char buf[16] = {};
    EXPECT_EQ(port.recv(buf, sizeof buf), 0);
    EXPECT_EQ(port.InBound(), 0);

    const char frame[] = {'\x10', '\x02', '\x00', '\x41', '\x10', '\x03'};
    EXPECT_EQ(port.xmit(frame, sizeof frame), int(sizeof frame));
    EXPECT_EQ(dev.Received(sizeof frame, 2000), std::string(frame, sizeof frame));

    dev.Send(std::string("\x06\x00\x15", 3));
    for (int i = 0; i < 200 && port.InBound() < 3; ++i)
        Sleep(5);
    EXPECT_EQ(port.InBound(), 3);
    EXPECT_EQ(port.recv(buf, 2), 2);
    EXPECT_EQ(std::string(buf, 2), std::string("\x06\x00", 2));
    EXPECT_EQ(port.recv(buf, sizeof buf), 1);
    EXPECT_EQ(buf[0], '\x15');

    EXPECT_TRUE(port.Command(QString::fromUtf16(u"A\u0142")));
    EXPECT_EQ(dev.Received(2, 2000), std::string("A\x42", 2)) << "each character's low 8 bits";
    EXPECT_FALSE(port.Command(""));
}

TEST(ComPort, ResetKeepsWindowTimersRunning)
{
    SerialDevice dev;
    tComPort port(nullptr);
    Leaga(port, Com5, dev.Path());
    ASSERT_EQ(port.OpenLine(), 0);
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TObject *) { ++ticks; };
    timer.SetInterval(100);
    timer.SetEnabled(true);
    port.Com_Reset();
    timer.SetEnabled(false);
    EXPECT_GE(ticks, 5);
    EXPECT_TRUE(port.IsOpen());
}

TEST(ComPort, SetupDialogStoresTheChoiceOnlyWhenConfirmed)
{
    platform::testing::Harness h;
    tComPort port(nullptr);
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &d = dynamic_cast<Tcomdlg &>(f);
            EXPECT_EQ(d.Caption(), "comport - SETUP");
            EXPECT_EQ(d.comportCombo->ItemIndex(), int(Com2));
            EXPECT_EQ(d.baudcombo->ItemIndex(), int(b__38400));
            ASSERT_EQ(d.baudcombo->Items()->Count(), 10);
            EXPECT_EQ(d.baudcombo->Items()->Strings(7), "38400");
            EXPECT_EQ(d.comportCombo->Items()->Strings(8), "COM9:");
            d.comportCombo->SetItemIndex(Com5);
            d.baudcombo->SetItemIndex(b___9600);
            h.Click(d.BtnOk);
        });
    EXPECT_TRUE(port.ExecConfigDialog());
    EXPECT_EQ(port.Comport(), Com5);
    EXPECT_EQ(port.Baudrate(), b___9600);
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &d = dynamic_cast<Tcomdlg &>(f);
            d.comportCombo->SetItemIndex(Com1);
            h.Click(d.BtnAbbruch);
        });
    EXPECT_FALSE(port.ExecConfigDialog());
    EXPECT_EQ(port.Comport(), Com5);
}
} // namespace
