// Label files reach the label printer's destination byte for byte: a device file, a serial line through a
// pseudo-terminal, a print queue; faults are reported, never passed for printed.
#include "printing/CZPL2Port.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "platform/rtl/Files.h"
#include "platform/testing/SerialDevice.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// every byte value, CR LF and the characters a text transfer would change
const std::string kLabel = [] {
    // The literal may not contain a zero byte, since building a string from it would stop there.
    // The pair C8 E2 is not valid UTF-8, so decoding the label as text would damage it.
    std::string s = "^XA\r\n^FO88,40^A0N,9,5^FH^FDPret_5E 12,50\xc8\xe2^FS\r\n^XZ\r\n";
    // The counter is an int because a char could never reach 256. The loop adds the zero byte as
    // well as 17 and 19, which software flow control would take as XON and XOFF.
    for (int b = 0; b < 256; ++b)
        s.push_back(char(b));
    return s;
}();

// A failed ASSERT leaves only this helper, not the test that called it. The file is closed when f
// goes out of scope, so its content is complete before a sender reads it.
void WriteLabelFile(const String& file, const std::string& data)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The length is passed explicitly because the data holds a zero byte, at which a write of a
    // plain C string would end.
    f.write(data.data(), qint64(data.size()));
}

TEST(LabelPort, ComNamesMapToTheirOwnSerialDevices)
{
    // Only COM3 and COM10 get an entry. The others fall back to a device numbered one lower, so "
    // Com12 " gives ttyS11 once case and blanks are ignored.
    WriteDefaultValue(kSectiunePorturiSeriale, "COM3", "/dev/ttyUSB0", "Defaults.Ini");
    WriteDefaultValue(kSectiunePorturiSeriale, "COM10", "/dev/ttyACM1", "Defaults.Ini");
    struct Case { const char* port; const char* device; };
    for (const Case c : {Case{"com3", "/dev/ttyUSB0"}, Case{"COM10", "/dev/ttyACM1"}, Case{"COM1", "/dev/ttyS0"},
                         Case{" Com12 ", "/dev/ttyS11"}}) {
        EXPECT_TRUE(IsComPort(c.port)) << c.port;
        EXPECT_EQ(ComPortDevice(c.port), c.device) << c.port;
    }
    // COM0 would give device number -1, and "-1" and "+2" are texts that an ordinary integer
    // conversion accepts, so digits alone must be let through.
    for (const char* bad : {"COM", "COM0", "COMx", "COM-1", "COM+2"})
        EXPECT_THROW(ComPortDevice(bad), platform::ERawPrintError) << bad;
    for (const char* other : {"LPT1", "/dev/usb/lp0", "Etichete_Depozit", ""})
        EXPECT_FALSE(IsComPort(other)) << other;
}

TEST(LabelPort, TheDelayIsWholeSecondsAndAnythingElseIsOne)
{
    struct Case { const char* text; int seconds; };
    // Zero is a valid delay and stays 0. A negative or fractional text is not clamped or cut: "-2"
    // and "1.5" both give 1, like text that is no number.
    for (const Case c : {Case{"1", 1}, Case{"0", 0}, Case{" 3 ", 3}, Case{"abc", 1}, Case{"", 1}, Case{"-2", 1},
                         Case{"1.5", 1}})
        EXPECT_EQ(DelaySeconds(c.text), c.seconds) << c.text;
}

TEST(LabelPort, ALabelFileReachesADeviceFileWhole)
{
    QTemporaryDir dir;
    const String file = dir.filePath("Eticheta.txt");
    const String device = dir.filePath("lp0");
    // The old content is longer than the label, so a send that overwrote without truncating would
    // leave a tail of x characters.
    WriteLabelFile(device, std::string(5000, 'x'));
    WriteLabelFile(file, kLabel);
    SendLabelFile(device, file, nullptr);
    QFile d(device);
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    EXPECT_EQ(d.readAll().toStdString(), kLabel) << "the bytes as written, the old content gone";
}

TEST(LabelPort, FaultsStopTheLabelWithTheirReason)
{
    QTemporaryDir dir;
    const String file = dir.filePath("Eticheta.txt");
    WriteLabelFile(file, kLabel);
    // Points the CUPS client at a local port where no scheduler is expected, so the queue case
    // does not depend on the printers of the machine. It has to be set before the loop sends
    // anything.
    qputenv("CUPS_SERVER", "127.0.0.1:9");
    struct Case { const char* name; String port; const char* expected; };
    // The ports fail at different stages: a path that is not there, names refused by their form, a
    // well-formed queue name that cannot be reached, and a COM port passed without an open line.
    const Case cases[] = {
        {"missing device", "/dev/no-such-printer", "does not exist"},
        {"a shell's words", "LPT1 & rm -rf /tmp/x", "not a device path nor a print queue name"},
        {"share path", "\\\\server\\Zebra", "not a device path nor a print queue name"},
        {"queue without scheduler", "tarvolin_no_such_queue", "tarvolin_no_such_queue"},
        {"serial line not open", "COM3", "not open"},
    };
    for (const Case& c : cases) {
        try {
            SendLabelFile(c.port, file, nullptr);
            // This records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const platform::ERawPrintError& e) {
            EXPECT_TRUE(e.Message().contains(c.expected)) << c.name << ": " << e.Message().toStdString();
        }
    }
    qunsetenv("CUPS_SERVER");
    try {
        // Neither the destination nor the label file exists here, and the message has to name the
        // label file.
        SendLabelFile(dir.filePath("lp9"), dir.filePath("nu-exista.txt"), nullptr);
        ADD_FAILURE() << "no error for a missing label file";
    } catch (const platform::ERawPrintError& e) {
        EXPECT_TRUE(e.Message().contains("nu-exista.txt")) << e.Message().toStdString();
    }
}

// A pseudo-terminal stands in for the serial cable: the printer's end is read here.
TEST(LabelPortSerial, TwoLabelsOverOneOpenLineArriveExactly)
{
    // Declared before the line, so the printer's end still exists when the line is destroyed.
    platform::testing::SerialDevice printer;
    QTemporaryDir dir;
    WriteDefaultValue(kSectiunePorturiSeriale, "COM4", printer.Path(), "Defaults.Ini");
    const String file = dir.filePath("Eticheta.txt");
    // The caller owns the returned line. The COM4 entry must be written before this call, because
    // it leads the name to the pseudo-terminal.
    std::unique_ptr<platform::TComPort> line(OpenLabelLine("com4"));
    const auto settings = printer.Line();
    EXPECT_EQ(settings.Baud, 9600);
    EXPECT_EQ(settings.StopBits, 1);
    EXPECT_EQ(settings.Parity, 'N');
    // Flow control must be off because the label contains the XON and XOFF bytes as data.
    EXPECT_FALSE(settings.HardwareFlow || settings.SoftwareFlow);
    EXPECT_TRUE(settings.Raw) << "a cooked line would turn LF into CR LF and swallow control characters";
    WriteLabelFile(file, kLabel);
    SendLabelFile("com4", file, line.get());
    const std::string second = "N\r\nA16,0,0,3,1,1,N,\"C:\\\\\"\r\nP1\r\n";
    // Reusing the file is possible only because the first send has finished reading it when it
    // returns. The two labels also take both routes to the line, SendLabelFile and
    // SendLabelToLine.
    WriteLabelFile(file, second);
    SendLabelToLine(*line, file);
    // The printer's end is read only after the close, so closing must not discard bytes still
    // under way.
    line->Close();
    EXPECT_EQ(printer.Received(kLabel.size() + second.size(), 3000), kLabel + second);
}

TEST(LabelPortSerial, ALineThatCannotOpenOrIsCutStopsTheLabel)
{
    QTemporaryDir dir;
    const String file = dir.filePath("Eticheta.txt");
    WriteLabelFile(file, kLabel);
    WriteDefaultValue(kSectiunePorturiSeriale, "COM5", dir.filePath("no-such-tty"), "Defaults.Ini");
    try {
        // Should the open succeed after all, delete frees the line before the failure is recorded.
        delete OpenLabelLine("COM5");
        ADD_FAILURE() << "a missing device opened";
    } catch (const platform::ERawPrintError& e) {
        EXPECT_TRUE(e.Message().contains("\"COM5\"")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("does not exist")) << e.Message().toStdString();
    }
    platform::testing::SerialDevice printer;
    // Replaces the entry that pointed nowhere. The next open must see the new path, so the mapping
    // has to be looked up at each open.
    WriteDefaultValue(kSectiunePorturiSeriale, "COM5", printer.Path(), "Defaults.Ini");
    std::unique_ptr<platform::TComPort> line(OpenLabelLine("COM5"));
    // The cut comes after a successful open, so the error must arise while sending.
    printer.Cut();
    try {
        SendLabelFile("COM5", file, line.get());
        ADD_FAILURE() << "a label passed for printed on a cut line";
    } catch (const platform::ERawPrintError& e) {
        EXPECT_TRUE(e.Message().contains("\"COM5\"")) << e.Message().toStdString();
    }
}

}
