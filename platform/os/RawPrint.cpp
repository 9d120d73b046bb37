#include "platform/os/RawPrint.h"

#include "platform/os/ComPort.h"
#include "platform/os/Process.h"

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

[[noreturn]] void Fail(const String& destination, const String& what, int err = 0)
{
    String text = QStringLiteral("Label printer \"%1\": %2").arg(destination, what);
    if (err)
        text += QStringLiteral(" (") + String::fromLocal8Bit(std::strerror(err)) + QLatin1Char(')');
    ERawPrintError e(text);
    e.ErrorCode = err;
    throw e;
}

TBaudRate RateOf(int baud)
{
    switch (baud) {
    case 1200: return br1200;
    case 2400: return br2400;
    case 4800: return br4800;
    case 19200: return br19200;
    case 38400: return br38400;
    case 57600: return br57600;
    case 115200: return br115200;
    default: return br9600;
    }
}

// A serial printer: the line at the options' speed, 8N1, every byte written before it closes
void WriteToSerialLine(const String& destination, std::string_view data, const RawPrintOptions& o)
{
    TComPort line(nullptr);
    line.SetPort(destination);
    line.BeginUpdate();
    line.SetBaudRate(RateOf(o.BaudRate));
    line.SetDataBits(dbEight);
    line.SetStopBits(sbOneStopBit);
    line.SetParity(prNone);
    line.SetFlowControl(fcNone);
    line.EndUpdate();
    line.WriteTimeoutMs = o.TimeoutMs;
    try {
        line.Open();
        line.Write(data.data(), int(data.size()));
        line.Close();
    } catch (const EComPortError& e) {
        Fail(destination, e.Message());
    }
}

// Opens a device file for writing; a terminal is set to the line settings
int OpenDevice(const String& destination, const RawPrintOptions& o)
{
    const QByteArray path = QFile::encodeName(destination);
    struct stat st;
    if (::stat(path.constData(), &st) != 0)
        Fail(destination, QStringLiteral("the device does not exist"), errno);
    if (S_ISDIR(st.st_mode))
        Fail(destination, QStringLiteral("is a folder, not a device"));
    // non-blocking: a printer that is off or a pipe without reader must not hang the caller
    const int fd = ::open(path.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | (S_ISREG(st.st_mode) ? O_TRUNC : 0));
    if (fd < 0) {
        const int err = errno;
        Fail(destination, err == ENXIO ? QStringLiteral("no printer is connected") : QStringLiteral("cannot open the device"), err);
    }
    return fd;
}

void WriteAll(int fd, const String& destination, std::string_view data, const RawPrintOptions& o)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(o.TimeoutMs);
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n > 0) {
            done += std::size_t(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            Fail(destination, QStringLiteral("writing failed after %1 of %2 bytes").arg(done).arg(data.size()), errno);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            Fail(destination, QStringLiteral("the printer took only %1 of %2 bytes within %3 ms")
                                  .arg(done).arg(data.size()).arg(o.TimeoutMs), ETIMEDOUT);
        pollfd pfd{fd, POLLOUT, 0};
        ::poll(&pfd, 1, int(std::min<long long>(left, 200)));
        if (pfd.revents & (POLLERR | POLLHUP))
            Fail(destination, QStringLiteral("the printer went away after %1 of %2 bytes").arg(done).arg(data.size()), EPIPE);
    }
}

void WriteToDevice(const String& destination, std::string_view data, const RawPrintOptions& o)
{
    const int fd = OpenDevice(destination, o);
    if (::isatty(fd)) {
        ::close(fd);
        WriteToSerialLine(destination, data, o);
        return;
    }
    struct Closer { int fd; ~Closer() { ::close(fd); } } closer{fd};
    WriteAll(fd, destination, data, o);
}

QByteArray ReadWhole(const String& destination, const String& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        Fail(destination, QStringLiteral("cannot read \"%1\": %2").arg(fileName, f.errorString()));
    return f.readAll();
}

void SubmitToQueue(const String& queue, const String& fileName, const RawPrintOptions& o)
{
    if (FindProgram(QStringLiteral("lp")).isEmpty())
        Fail(queue, QStringLiteral("the CUPS client (lp) is not installed"));
    std::vector<String> args{QStringLiteral("-d"), queue, QStringLiteral("-o"), QStringLiteral("raw")};
    if (!o.JobTitle.isEmpty())
        args.insert(args.end(), {QStringLiteral("-t"), o.JobTitle});
    args.insert(args.end(), {QStringLiteral("--"), fileName});
    try {
        Process::Run(QStringLiteral("lp"), args, o.TimeoutMs);
    } catch (const EProcessError& e) {
        Fail(queue, QStringLiteral("the print queue refused the job: ") + e.Message(), e.ErrorCode);
    }
}
}

RawDestinationKind RawDestinationKindOf(const String& destination)
{
    if (destination.startsWith(QLatin1Char('/')))
        return RawDestinationKind::DeviceFile;
    // queue names as CUPS allows them; anything else (blanks, a leading "-") could read as options of lp
    static const QRegularExpression queue(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.@-]{0,127}$"));
    return queue.match(destination).hasMatch() ? RawDestinationKind::CupsQueue : RawDestinationKind::Invalid;
}

void SendRawToPrinter(const String& destination, std::string_view data, const RawPrintOptions& options)
{
    switch (RawDestinationKindOf(destination)) {
    case RawDestinationKind::DeviceFile:
        WriteToDevice(destination, data, options);
        return;
    case RawDestinationKind::CupsQueue: {
        QTemporaryFile tmp;
        if (!tmp.open() || tmp.write(data.data(), qint64(data.size())) != qint64(data.size()) || !tmp.flush())
            Fail(destination, QStringLiteral("cannot write the job's temporary file"));
        SubmitToQueue(destination, tmp.fileName(), options);
        return;
    }
    case RawDestinationKind::Invalid:
        break;
    }
    Fail(destination, QStringLiteral("not a device path nor a print queue name"), EINVAL);
}

std::vector<String> RawPrintDestinations()
{
    std::vector<String> out;
    for (const String& q : QPrinterInfo::availablePrinterNames())
        if (RawDestinationKindOf(q) == RawDestinationKind::CupsQueue)
            out.push_back(q);
    const struct { const char* dir; const char* pattern; } devices[] = {
        {"/dev/usb", "lp*"}, {"/dev", "lp*"}, {"/dev", "ttyUSB*"}, {"/dev", "ttyACM*"}};
    for (const auto& d : devices)
        for (const String& name : QDir(QString::fromLatin1(d.dir)).entryList({QString::fromLatin1(d.pattern)}, QDir::System | QDir::Files, QDir::Name))
            out.push_back(QString::fromLatin1(d.dir) + QLatin1Char('/') + name);
    return out;
}

void SendRawFileToPrinter(const String& destination, const String& fileName, const RawPrintOptions& options)
{
    const QByteArray data = ReadWhole(destination, fileName);
    SendRawToPrinter(destination, std::string_view(data.constData(), std::size_t(data.size())), options);
}

}
