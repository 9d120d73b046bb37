// Label streams reach the device byte for byte; a printer that is absent or stops taking bytes fails clearly.
#include "platform/os/RawPrint.h"

#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using platform::SendRawToPrinter;

namespace {
std::string AllBytes()
{
    std::string s;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b)
            s.push_back(char(b));
    return "^XA^FO50,50^FDEticheta\r\n^XZ" + s;
}
}

TEST(RawPrint, StreamReachesADeviceFileByteForByte)
{
    QTemporaryDir dir;
    const String device = dir.filePath("lp0");
    QFile f(device);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A send that appended to the file would leave this text ahead of the job and the comparison
    // would fail.
    f.write("old contents that must not stay behind the new job");
    f.close();
    const std::string data = AllBytes();
    SendRawToPrinter(device, data);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), data);
}

TEST(RawPrint, StreamReachesAReaderOfANamedPipe)
{
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath("printer.fifo"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    std::string received;
    // Opening a named pipe for reading blocks until a writer opens it, so the reader needs a
    // thread of its own.
    std::thread reader([&] {
        const int fd = ::open(fifo.constData(), O_RDONLY);
        char buf[512];
        ssize_t n;
        // read returns 0 once the last writer has closed, so the join below depends on
        // SendRawToPrinter closing the pipe.
        while ((n = ::read(fd, buf, sizeof buf)) > 0)
            received.append(buf, std::size_t(n));
        ::close(fd);
    });
    // the reader may not have opened yet: retry as a user would, each try failing quickly
    const std::string data = AllBytes();
    // At most 200 waits of 10 ms, about 2 s, are allowed for the reader to open its end.
    for (int i = 0;; ++i) {
        try {
            SendRawToPrinter(String::fromLocal8Bit(fifo), data);
            break;
        } catch (const platform::ERawPrintError&) {
            ASSERT_LT(i, 200);
            usleep(10000);
        }
    }
    reader.join();
    EXPECT_EQ(received, data);
}

TEST(RawPrint, FaultsAreReportedWithTheDestination)
{
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath("stalled.fifo"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // a reader that never reads: the pipe fills and the send must give up at its time-out
    const int keepOpen = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(keepOpen, 0);
    const String noReader = dir.filePath("noreader.fifo");
    // Nobody opens this pipe for reading, which is how a printer that is switched off is imitated.
    ASSERT_EQ(::mkfifo(QFile::encodeName(noReader).constData(), 0600), 0);

    struct Case { const char* name; String destination; std::string data; int timeoutMs; const char* expected; };
    // The stalled case sends 1 << 20 = 1048576 bytes, far more than a Linux pipe holds by default
    // (65536), so the write cannot complete. The others fail on the destination itself, whatever
    // the data.
    const std::vector<Case> cases{
        {"missing device", "/dev/no-such-printer", "x", 1000, "does not exist"},
        {"folder", dir.path(), "x", 1000, "is a folder"},
        {"printer off", noReader, "x", 1000, "no printer is connected"},
        {"stalled printer", String::fromLocal8Bit(fifo), std::string(1 << 20, 'A'), 300, "within 300 ms"},
        {"option injection", "-h evil.example", "x", 1000, "not a device path nor a print queue name"},
        {"blank", "", "x", 1000, "not a device path"},
    };
    for (const auto& c : cases) {
        platform::RawPrintOptions o;
        o.TimeoutMs = c.timeoutMs;
        try {
            SendRawToPrinter(c.destination, c.data, o);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const platform::ERawPrintError& e) {
            EXPECT_TRUE(e.Message().contains(c.expected)) << c.name << ": " << e.Message().toStdString();
            // The quotes make even the blank destination visible, as \"\".
            EXPECT_TRUE(e.Message().contains("\"" + c.destination + "\"")) << c.name;
        }
    }
    ::close(keepOpen);
}

TEST(RawPrint, QueueWithoutSchedulerFailsNamingTheQueue)
{
    // A bare name without a path counts as a print queue, not as a device.
    EXPECT_EQ(platform::RawDestinationKindOf("Zebra_GK420"), platform::RawDestinationKind::CupsQueue);
    platform::RawPrintOptions o;
    o.TimeoutMs = 10000;
    // no CUPS scheduler runs in the sandbox; the job must fail rather than pass for printed
    qputenv("CUPS_SERVER", "127.0.0.1:9");
    try {
        SendRawToPrinter("tarvolin_no_such_queue", "^XA^XZ", o);
        ADD_FAILURE() << "no error";
    } catch (const platform::ERawPrintError& e) {
        EXPECT_TRUE(e.Message().contains("\"tarvolin_no_such_queue\"")) << e.Message().toStdString();
    }
    // The environment is shared by the whole test program, so the setting is removed again for the
    // tests that follow.
    qunsetenv("CUPS_SERVER");
}

TEST(RawPrint, SerialLineIsSetRawAt9600EightNoneOne)
{
    // a pseudo-terminal stands in for the printer's serial port
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    // The other end of a pseudo-terminal cannot be opened until grantpt and unlockpt have been
    // called on the master.
    ASSERT_EQ(::unlockpt(master), 0);
    const String port = String::fromLocal8Bit(::ptsname(master));
    // a line in cooked mode would turn LF into CR LF and swallow control characters
    const std::string data = "N\r\nA50,50,0,3,1,1,N,\"Eticheta\"\n\x03\x04\x1a\x7f\xff" + std::string("P1\n");
    SendRawToPrinter(port, data);
    std::string received;
    char buf[256];
    // The bytes may arrive in pieces, so it collects until the full length is there, for at most
    // 100 polls of 20 ms, about 2 s.
    for (int i = 0; i < 100 && received.size() < data.size(); ++i) {
        pollfd pfd{master, POLLIN, 0};
        if (::poll(&pfd, 1, 20) > 0) {
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0)
                received.append(buf, std::size_t(n));
        }
    }
    EXPECT_EQ(received, data);
    // Line settings belong to the terminal and not to a descriptor, so opening it again shows what
    // the sender set; the master, still open, keeps the terminal in being.
    const int slave = ::open(QFile::encodeName(port).constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    termios tio;
    ASSERT_EQ(::tcgetattr(slave, &tio), 0);
    EXPECT_EQ(::cfgetospeed(&tio), speed_t(B9600));
    EXPECT_EQ(tio.c_cflag & CSIZE, tcflag_t(CS8));
    // Neither flag set means no parity and one stop bit, which with CS8 makes 8N1.
    EXPECT_FALSE(tio.c_cflag & (PARENB | CSTOPB));
    // With OPOST off the terminal does not rewrite output, so a lone LF stays a lone LF.
    EXPECT_FALSE(tio.c_oflag & OPOST);
    ::close(slave);
    ::close(master);
}
