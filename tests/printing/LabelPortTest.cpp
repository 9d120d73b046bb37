// Label files reach the label printer's destination byte for byte: a device file, a serial line through a
// pseudo-terminal pair, a print queue; faults are reported, never passed for printed.
#include "printing/CZPL2Port.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "platform/rtl/Files.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// every byte value, CR LF and the characters a text transfer would change
const std::string kLabel = [] {
    std::string s = "^XA\r\n^FO88,40^A0N,9,5^FH^FDPret_5E 12,50\xc8\xe2^FS\r\n^XZ\r\n";
    for (int b = 0; b < 256; ++b)
        s.push_back(char(b));
    return s;
}();

void WriteLabelFile(const String& file, const std::string& data)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data.data(), qint64(data.size()));
}

TEST(LabelPort, ComNamesMapToTheirOwnSerialDevices)
{
    WriteDefaultValue(kSectiunePorturiSeriale, "COM3", "/dev/ttyUSB0", "Defaults.Ini");
    WriteDefaultValue(kSectiunePorturiSeriale, "COM10", "/dev/ttyACM1", "Defaults.Ini");
    struct Case { const char* port; const char* device; };
    for (const Case c : {Case{"com3", "/dev/ttyUSB0"}, Case{"COM10", "/dev/ttyACM1"}, Case{"COM1", "/dev/ttyS0"},
                         Case{" Com12 ", "/dev/ttyS11"}}) {
        EXPECT_TRUE(IsComPort(c.port)) << c.port;
        EXPECT_EQ(ComPortDevice(c.port), c.device) << c.port;
    }
    for (const char* bad : {"COM", "COM0", "COMx", "COM-1", "COM+2"})
        EXPECT_THROW(ComPortDevice(bad), platform::ERawPrintError) << bad;
    for (const char* other : {"LPT1", "/dev/usb/lp0", "Etichete_Depozit", ""})
        EXPECT_FALSE(IsComPort(other)) << other;
}

TEST(LabelPort, TheDelayIsWholeSecondsAndAnythingElseIsOne)
{
    struct Case { const char* text; int seconds; };
    for (const Case c : {Case{"1", 1}, Case{"0", 0}, Case{" 3 ", 3}, Case{"abc", 1}, Case{"", 1}, Case{"-2", 1},
                         Case{"1.5", 1}})
        EXPECT_EQ(DelaySeconds(c.text), c.seconds) << c.text;
}

TEST(LabelPort, ALabelFileReachesADeviceFileWhole)
{
    QTemporaryDir dir;
    const String file = dir.filePath("Eticheta.txt");
    const String device = dir.filePath("lp0");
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
    qputenv("CUPS_SERVER", "127.0.0.1:9");
    struct Case { const char* name; String port; const char* expected; };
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
            ADD_FAILURE() << c.name << ": no error";
        } catch (const platform::ERawPrintError& e) {
            EXPECT_TRUE(e.Message().contains(c.expected)) << c.name << ": " << e.Message().toStdString();
        }
    }
    qunsetenv("CUPS_SERVER");
    try {
        SendLabelFile(dir.filePath("lp9"), dir.filePath("nu-exista.txt"), nullptr);
        ADD_FAILURE() << "no error for a missing label file";
    } catch (const platform::ERawPrintError& e) {
        EXPECT_TRUE(e.Message().contains("nu-exista.txt")) << e.Message().toStdString();
    }
}

// A pseudo-terminal pair stands in for the serial cable: the printer's end is read here.
struct SerialPair : ::testing::Test
{
    QTemporaryDir dir;
    QProcess socat;
    String printerSide, hostSide;
    void SetUp() override
    {
        if (QStandardPaths::findExecutable("socat").isEmpty())
            GTEST_SKIP() << "socat is not installed (scripts/setup.sh installs it)";
        hostSide = dir.filePath("ttyHost");
        printerSide = dir.filePath("ttyPrinter");
        socat.start("socat", {"pty,raw,echo=0,link=" + hostSide, "pty,raw,echo=0,link=" + printerSide});
        ASSERT_TRUE(socat.waitForStarted(5000));
        for (int i = 0; i < 200 && !(QFile::exists(hostSide) && QFile::exists(printerSide)); ++i)
            usleep(10000);
        ASSERT_TRUE(QFile::exists(hostSide) && QFile::exists(printerSide));
    }
    void TearDown() override
    {
        if (socat.state() != QProcess::NotRunning) {
            socat.terminate();
            socat.waitForFinished(3000);
        }
    }
    static std::string Read(int fd, std::size_t want)
    {
        std::string got;
        char buf[512];
        for (int i = 0; i < 300 && got.size() < want; ++i) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) {
                const ssize_t n = ::read(fd, buf, sizeof buf);
                if (n > 0)
                    got.append(buf, std::size_t(n));
            }
        }
        return got;
    }
};

TEST_F(SerialPair, TwoLabelsOverOneOpenLineArriveExactly)
{
    WriteDefaultValue(kSectiunePorturiSeriale, "COM4", hostSide, "Defaults.Ini");
    const int printer = ::open(QFile::encodeName(printerSide).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(printer, 0);
    termios t;
    ASSERT_EQ(::tcgetattr(printer, &t), 0);
    ::cfmakeraw(&t);
    ::tcsetattr(printer, TCSANOW, &t);

    const String file = dir.filePath("Eticheta.txt");
    TComPort line(ComPortDevice("com4"));
    WriteLabelFile(file, kLabel);
    SendLabelFile("com4", file, &line);
    const std::string second = "N\r\nA16,0,0,3,1,1,N,\"C:\\\\\"\r\nP1\r\n";
    WriteLabelFile(file, second);
    SendLabelFile("COM4", file, &line);
    line.Close();
    EXPECT_EQ(Read(printer, kLabel.size() + second.size()), kLabel + second);

    termios host;
    {
        TComPort again(hostSide);
        const int fd = ::open(QFile::encodeName(hostSide).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::tcgetattr(fd, &host), 0);
        ::close(fd);
    }
    EXPECT_EQ(::cfgetospeed(&host), speed_t(B9600));
    EXPECT_EQ(host.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_FALSE(host.c_cflag & (PARENB | CSTOPB));
    ::close(printer);
}

}
