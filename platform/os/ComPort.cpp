/*
 * Runs a serial line through the kernel's terminal interface. Open turns the port name into a
 * device, takes it exclusively and applies the settings; after that Pull moves arrived bytes from
 * the kernel into input_, from where Read serves them and DeviceReadable announces them through
 * OnRxChar. Write hands bytes to the kernel under a deadline, and Close lets them drain. The
 * shared state is fd_, which is -1 while closed, and cut_, which stays set from a detected hang-up
 * until the line is closed or opened again.
 */
#include "platform/os/ComPort.h"

#include "platform/rtl/Hooks.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>

// the kernel's own terminal settings: speeds that have no B constant (14400) are set by number
#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Built on first use, so a resolver can be set even while other static objects are still being
// initialised.
std::function<String(int)>& Resolver()
{
    static std::function<String(int)> r;
    return r;
}

using Clock = std::chrono::steady_clock;

// Rounds down to whole milliseconds and stops at 0. A negative result would make poll wait without
// end.
int MsLeft(Clock::time_point end)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    return ms > 0 ? int(ms) : 0;
}

// the kernel's code of a rate, 0 for one set by number
unsigned SpeedCode(TBaudRate rate)
{
    switch (rate) {
    case br110: return B110;
    case br300: return B300;
    case br600: return B600;
    case br1200: return B1200;
    case br2400: return B2400;
    case br4800: return B4800;
    case br9600: return B9600;
    // The 0 sends ApplySettings down its path for a rate given as a number.
    case br14400: return 0;
    case br19200: return B19200;
    case br38400: return B38400;
    case br57600: return B57600;
    case br115200: return B115200;
    }
    return B9600;
}

}

int BaudRateValue(TBaudRate rate)
{
    // Indexed by the enum's value, so the order here must follow TBaudRate. A rate outside the
    // range counts as 9600, the same fallback as in SpeedCode.
    static const int values[] = {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600, 115200};
    return rate >= br110 && rate <= br115200 ? values[rate] : 9600;
}

// An open line keeps its device; the resolver is asked at the next Open. An empty function brings
// back the default names.
void SetComPortDevices(std::function<String(int number)> resolver)
{
    Resolver() = std::move(resolver);
}

// A path is returned trimmed but otherwise as given. "com3:" loses its prefix and colon, giving 3,
// and becomes /dev/ttyS2 unless the resolver names another device, since the kernel counts from 0.
String ComPortDeviceOf(const String& port)
{
    const String name = port.trimmed();
    if (name.startsWith(QLatin1Char('/')))
        return name;
    String rest = name.mid(3);
    if (rest.endsWith(QLatin1Char(':')))
        rest.chop(1);
    bool ok = false;
    const int n = rest.toInt(&ok);
    // The digit test refuses "COM+3" and "COM 3", which toInt would accept. It must stay last:
    // only a successful conversion proves that rest has a first character.
    if (!name.startsWith(QLatin1String("COM"), Qt::CaseInsensitive) || !ok || n < 1 || !rest.at(0).isDigit()) {
        EComPortError e(QStringLiteral("Serial port \"%1\": not a port name (COM1, COM2, ...) nor a device path").arg(port));
        e.ErrorCode = EINVAL;
        throw e;
    }
    if (Resolver()) {
        const String device = Resolver()(n).trimmed();
        if (!device.isEmpty())
            return device;
    }
    return QStringLiteral("/dev/ttyS") + String::number(n - 1);
}

struct TComPort::Impl
{
    // Null while closed, and also on a line opened outside the application's thread; no events are
    // raised then.
    std::unique_ptr<QSocketNotifier> notifier;
    // Set while OnRxChar runs, so that a nested event only collects bytes and does not call the
    // handler again.
    bool inEvent = false;
    // bytes came in since the last event
    bool fresh = false;
    // A queued DeviceReadable is on its way; further bytes need no second one.
    bool announcePosted = false;
    // events queued for an open line that has since closed (or a port that is gone) find it expired
    std::shared_ptr<int> openLine;
};

TComPort::TComPort(TComponent* AOwner) : TComponent(AOwner), d(std::make_unique<Impl>()) {}

TComPort::~TComPort()
{
    try {
        Close();
    } catch (const Exception& e) {
        // a line that cannot drain is closed all the same; nobody is left to tell
        qWarning("%s", qPrintable(e.Message()));
    }
}

// Does not return: callers rely on the throw to stop. The device is named only when it differs
// from the port, as in: Serial port "COM3" (/dev/ttyS2): not a serial device. A nonzero err adds
// the system's text and becomes ErrorCode.
void TComPort::Fail(const String& what, int err) const
{
    String text = QStringLiteral("Serial port \"%1\"").arg(port_);
    if (!device_.isEmpty() && device_ != port_)
        text += QStringLiteral(" (%1)").arg(device_);
    text += QStringLiteral(": ") + what;
    if (err)
        text += QStringLiteral(" (") + String::fromLocal8Bit(std::strerror(err)) + QLatin1Char(')');
    EComPortError e(text);
    e.ErrorCode = err;
    throw e;
}

// Unlike the line settings below, a new name does not touch an open line; it counts from the next
// Open.
void TComPort::SetPort(const String& port) { port_ = port; }
void TComPort::SetBaudRate(TBaudRate rate) { baud_ = rate; Changed(); }
void TComPort::SetDataBits(TDataBits bits) { dataBits_ = bits; Changed(); }
void TComPort::SetStopBits(TStopBits bits) { stopBits_ = bits; Changed(); }
void TComPort::SetParity(TParityBits bits) { parity_.Bits = bits; Changed(); }
void TComPort::SetFlowControl(TFlowControl flow) { flow_.FlowControl = flow; Changed(); }

void TComPort::BeginUpdate() { ++updating_; }

void TComPort::EndUpdate()
{
    if (updating_ == 0)
        return;
    // Calls nest, and only the outermost EndUpdate applies the settings, once for all changes made
    // since BeginUpdate.
    if (--updating_ == 0 && changedWhileUpdating_) {
        changedWhileUpdating_ = false;
        if (fd_ >= 0)
            ApplySettings();
    }
}

void TComPort::Changed()
{
    if (updating_ > 0)
        changedWhileUpdating_ = true;
    else if (fd_ >= 0)
        ApplySettings();
}

// Starts from the settings the device has now and alters only the bits named here. Needs an open
// fd_, and throws through Fail if the kernel refuses.
void TComPort::ApplySettings()
{
    termios2 t{};
    if (::ioctl(fd_, TCGETS2, &t) != 0)
        Fail(QStringLiteral("cannot read the line settings"), errno);
    // raw bytes both ways: no line editing, echo, signals or translation of line ends
    t.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY | INPCK);
    t.c_oflag &= ~tcflag_t(OPOST);
    t.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    // with the descriptor not blocking, a read of an empty queue gives EAGAIN, and 0 only at a hang-up
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    // These fields must be emptied before the new values are or-ed in, or bits of the old speed,
    // size or parity would mix with the new ones.
    t.c_cflag &= ~tcflag_t(CBAUD | CIBAUD | CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS);
    // CLOCAL ignores the modem's carrier signal, so a device wired without it still works; CREAD
    // turns the receiver on.
    t.c_cflag |= CLOCAL | CREAD;
    if (const unsigned code = SpeedCode(baud_))
        t.c_cflag |= code;
    else {
        // BOTHER tells the kernel to take the speed from c_ispeed and c_ospeed. It is set a second
        // time, shifted, for the input direction.
        t.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
        t.c_ispeed = t.c_ospeed = speed_t(BaudRateValue(baud_));
    }
    static const tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
    t.c_cflag |= sizes[dataBits_ >= dbFive && dataBits_ <= dbEight ? dataBits_ : dbEight];
    // The kernel knows only one or two stop bits, so each other choice sets CSTOPB.
    if (stopBits_ != sbOneStopBit)
        t.c_cflag |= CSTOPB;
    switch (parity_.Bits) {
    case prNone: break;
    case prOdd: t.c_cflag |= PARENB | PARODD; break;
    case prEven: t.c_cflag |= PARENB; break;
    // CMSPAR fixes the parity bit instead of computing it: with PARODD it is always 1 (mark),
    // without it always 0 (space).
    case prMark: t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case prSpace: t.c_cflag |= PARENB | CMSPAR; break;
    }
    switch (flow_.FlowControl) {
    case fcNone: break;
    case fcHardware: t.c_cflag |= CRTSCTS; break;
    case fcSoftware: t.c_iflag |= IXON | IXOFF; break;
    }
    if (::ioctl(fd_, TCSETS2, &t) != 0)
        Fail(QStringLiteral("cannot set the line to %1 bits per second").arg(BaudRateValue(baud_)), errno);
}

void TComPort::Open()
{
    if (fd_ >= 0)
        return;
    // Cleared first so that a name that cannot be resolved does not leave the previous device
    // behind.
    device_.clear();
    device_ = ComPortDeviceOf(port_);
    const QByteArray path = QFile::encodeName(device_);
    struct stat st;
    // Checked before opening, so that a plain file or a pipe given as a path is turned down
    // without being opened.
    if (::stat(path.constData(), &st) != 0)
        Fail(QStringLiteral("the device does not exist"), errno);
    if (!S_ISCHR(st.st_mode))
        Fail(QStringLiteral("not a serial device"), ENOTTY);
    // not blocking: a device that takes no bytes must not hang the user interface
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        Fail(QStringLiteral("cannot open the device"), errno);
    if (!::isatty(fd)) {
        ::close(fd);
        Fail(QStringLiteral("not a serial device"), ENOTTY);
    }
    // nobody else (but root) opens it while we hold it: two programs on one device garble both
    ::ioctl(fd, TIOCEXCL);
    fd_ = fd;
    cut_ = false;
    input_.clear();
    // A line that refuses its settings is closed again, so after an exception Connected is false
    // and Open can be retried.
    try {
        ApplySettings();
    } catch (...) {
        ::close(fd_);
        fd_ = -1;
        throw;
    }
    // ApplySettings has just used all current values, so an EndUpdate still to come has nothing
    // left to apply from before.
    changedWhileUpdating_ = false;
    // events come from the event loop of the thread that opened the line; without one there are none
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        d->openLine = std::make_shared<int>(fd_);
        d->notifier = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        // The token is tested before the captured this is touched, because the port may be gone by
        // the time the call runs.
        QObject::connect(d->notifier.get(), &QSocketNotifier::activated, [this, line = std::weak_ptr<int>(d->openLine)] {
            if (line.lock())
                DeviceReadable();
        });
    }
}

void TComPort::Close()
{
    if (fd_ < 0)
        return;
    // Close may run inside the notifier's own event (a handler closing the line)
    d->openLine.reset();
    d->announcePosted = false;
    d->fresh = false;
    if (d->notifier) {
        d->notifier->setEnabled(false);
        // Deleting the notifier here could destroy it in the middle of its own signal; deleteLater
        // waits for the event loop.
        d->notifier.release()->deleteLater();
    }
    const int fd = fd_;
    fd_ = -1;
    input_.clear();
    // what was written leaves before the line closes; a device that holds the line (flow control) does not
    // keep us longer than a write would wait, and what it never took is dropped
    if (!cut_) {
        // A timeout of 0 or less means an unlimited wait in Write, but here it becomes 30 seconds
        // so that closing does end.
        const auto end = Clock::now() + std::chrono::milliseconds(WriteTimeoutMs > 0 ? WriteTimeoutMs : 30000);
        int queued = 0;
        while (::ioctl(fd, TIOCOUTQ, &queued) == 0 && queued > 0 && MsLeft(end) > 0)
            ::usleep(5000);
        // Still above 0 only when time ran out; the rest is discarded so that the close below does
        // not wait for it.
        if (queued > 0)
            ::ioctl(fd, TCFLSH, TCOFLUSH);
    }
    ::close(fd);
    cut_ = false;
}

bool TComPort::Connected() const { return fd_ >= 0; }

// Reads until the kernel's queue is empty. True means the line is alive, even if nothing came;
// false means closed or cut. Bytes taken before a hang-up stay in input_ and can still be read.
bool TComPort::Pull()
{
    if (fd_ < 0 || cut_)
        return false;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n > 0) {
            const std::size_t before = input_.size();
            for (ssize_t i = 0; i < n; ++i)
                if (chunk[i] != '\0' || !discardNull_)
                    input_.push_back(chunk[i]);
            // A chunk made up only of dropped NUL bytes adds nothing and raises no event.
            if (input_.size() > before)
                Fresh();
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return true;
        // end of file or an I/O error on a terminal: the other end hung up
        cut_ = true;
        // A hung-up descriptor stays readable, so an enabled notifier would fire again and again.
        if (d->notifier)
            d->notifier->setEnabled(false);
        return false;
    }
}

void TComPort::Fresh()
{
    d->fresh = true;
    // bytes taken in by a read or a count outside the event still get their event, from the event loop
    if (!d->inEvent && !d->announcePosted && d->notifier && OnRxChar) {
        d->announcePosted = true;
        // The notifier is the call's context object: if it is deleted first, the queued call is
        // dropped with it.
        QMetaObject::invokeMethod(d->notifier.get(), [this, line = std::weak_ptr<int>(d->openLine)] {
            if (line.lock())
                DeviceReadable();
        }, Qt::QueuedConnection);
    }
}

void TComPort::DeviceReadable()
{
    d->announcePosted = false;
    const bool alive = Pull();
    // a handler that lets messages run sees the new bytes when it returns
    if (d->inEvent)
        return;
    if (OnRxChar) {
        d->inEvent = true;
        // Runs again only if more bytes came in during the handler. A handler that leaves 10 bytes
        // unread is not called again for those alone. fd_ is tested each time because the handler
        // may close the line.
        while (d->fresh && fd_ >= 0 && !input_.empty()) {
            d->fresh = false;
            RunGuarded(this, [&] { OnRxChar(this, int(input_.size())); });
        }
        d->inEvent = false;
    }
    d->fresh = false;
    // Comes after OnRxChar, so the last bytes are announced before the cut. A handler that closed
    // the line gets no error.
    if (!alive && fd_ >= 0 && OnError) {
        const String msg = QStringLiteral("Serial port \"%1\": the line was cut").arg(port_);
        RunGuarded(this, [&] { OnError(this, msg); });
    }
}

// Waits until count bytes are there or ReadTimeoutMs has passed, then returns what it has: asked
// for 10 with 4 arrived, it gives 4, and 0 if none came. A timeout of 0 or less takes only what is
// already waiting.
int TComPort::Read(void* buffer, int count)
{
    if (fd_ < 0)
        Fail(QStringLiteral("the port is not open"), EBADF);
    if (count <= 0)
        return 0;
    const auto end = Clock::now() + std::chrono::milliseconds(std::max(ReadTimeoutMs, 0));
    Pull();
    while (input_.size() < std::size_t(count) && !cut_) {
        const int left = MsLeft(end);
        if (left <= 0)
            break;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, left) > 0)
            Pull();
    }
    // Bytes received before the cut are handed out first; the error comes once none are left.
    if (input_.empty() && cut_)
        Fail(QStringLiteral("the line was cut"), EIO);
    const std::size_t n = std::min(input_.size(), std::size_t(count));
    std::memcpy(buffer, input_.data(), n);
    input_.erase(0, n);
    return int(n);
}

std::string TComPort::ReadStr(int count)
{
    // A negative count becomes an empty string, though Read still throws when the port is closed.
    std::string s(std::size_t(std::max(count, 0)), '\0');
    s.resize(std::size_t(Read(s.data(), count)));
    return s;
}

// Returns once the kernel has accepted all bytes, which may be before they are sent; OutputCount
// tells how many still wait. Anything less than all ends in an exception that names the bytes
// taken.
int TComPort::Write(const void* buffer, int count)
{
    if (fd_ < 0)
        Fail(QStringLiteral("the port is not open"), EBADF);
    if (cut_)
        Fail(QStringLiteral("the line was cut"), EIO);
    const char* data = static_cast<const char*>(buffer);
    // One deadline for the whole call, not renewed when part of the data is taken.
    const auto end = Clock::now() + std::chrono::milliseconds(WriteTimeoutMs);
    int done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd_, data + done, std::size_t(count - done));
        if (n > 0) {
            done += int(n);
            continue;
        }
        const int err = n < 0 ? errno : 0;
        if (n < 0 && err != EAGAIN && err != EINTR) {
            if (err == EIO || err == ENXIO)
                cut_ = true;
            Fail(QStringLiteral("writing failed after %1 of %2 bytes").arg(done).arg(count), err);
        }
        // Waits in steps of at most 200 ms. With a timeout of 500 and a device that takes nothing,
        // the steps are about 200, 200 and 100, then it throws. With 0 or less it keeps trying.
        int wait = 200;
        if (WriteTimeoutMs > 0) {
            wait = std::min(MsLeft(end), 200);
            if (wait <= 0)
                Fail(QStringLiteral("the device took only %1 of %2 bytes within %3 ms").arg(done).arg(count).arg(WriteTimeoutMs),
                     ETIMEDOUT);
        }
        pollfd p{fd_, POLLOUT, 0};
        ::poll(&p, 1, wait);
        if (p.revents & (POLLERR | POLLHUP)) {
            cut_ = true;
            Fail(QStringLiteral("the line was cut after %1 of %2 bytes").arg(done).arg(count), EIO);
        }
    }
    return done;
}

int TComPort::InputCount()
{
    if (fd_ < 0)
        return 0;
    // Empties the kernel's queue first, so the count covers all that has arrived. Bytes found this
    // way can still raise OnRxChar later.
    Pull();
    return int(input_.size());
}

// Bytes the kernel has yet to send; 0 also when the port is closed or the driver cannot tell.
int TComPort::OutputCount() const
{
    int n = 0;
    if (fd_ < 0 || ::ioctl(fd_, TIOCOUTQ, &n) != 0)
        return 0;
    return n;
}

void TComPort::ClearBuffer(bool input, bool output)
{
    // Received bytes sit in two places, input_ and the kernel's queue, and both are dropped.
    // Flushed output is discarded, not sent.
    if (input)
        input_.clear();
    if (fd_ < 0)
        return;
    if (input && output)
        ::ioctl(fd_, TCFLSH, TCIOFLUSH);
    else if (input)
        ::ioctl(fd_, TCFLSH, TCIFLUSH);
    else if (output)
        ::ioctl(fd_, TCFLSH, TCOFLUSH);
}

bool TComPort::SetDTR(bool on)
{
    int bit = TIOCM_DTR;
    // TIOCMBIS and TIOCMBIC change only the named bit and leave the other modem lines alone. False
    // when closed or refused by the driver.
    return fd_ >= 0 && ::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bit) == 0;
}

// With fcHardware the kernel moves RTS itself, so a state set here may not last.
bool TComPort::SetRTS(bool on)
{
    int bit = TIOCM_RTS;
    return fd_ >= 0 && ::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bit) == 0;
}

}
