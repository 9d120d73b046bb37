/*
 * Plays a serial device on the master end of a pseudo-terminal. Bytes are sent by the caller or,
 * when delayed, by a worker thread that sleeps on a condition variable until the earliest queued
 * action is due and then sends or cuts. One mutex guards the descriptor, the queue and the stop
 * flag. The descriptor is non-blocking, so the loops that write and read set their own time
 * limits, and a line that was cut is remembered as -1.
 */
#include "platform/testing/SerialDevice.h"

// the kernel's settings record: it carries speeds that have no B constant
#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace platform::testing {

namespace {
// The B constants are codes and not speeds, so they need a table; a code outside it gives -1.
int SpeedOfCode(unsigned code)
{
    switch (code) {
    case B110: return 110;
    case B300: return 300;
    case B600: return 600;
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return -1;
    }
}
}

SerialDevice::SerialDevice()
{
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    char name[128] = {};
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0 || ::ptsname_r(master_, name, sizeof name) != 0) {
        // Saved at once, because the close below may overwrite errno.
        const int err = errno;
        if (master_ >= 0)
            ::close(master_);
        throw std::runtime_error(std::string("no pseudo-terminal: ") + std::strerror(err));
    }
    path_ = String::fromLocal8Bit(name);
    worker_ = std::thread([this] { Run(); });
}

SerialDevice::~SerialDevice()
{
    {
        // Set under the mutex, so the worker cannot test the flag, miss the wake-up and then sleep
        // for good.
        std::lock_guard<std::mutex> g(m_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
    std::lock_guard<std::mutex> g(m_);
    if (master_ >= 0)
        ::close(master_);
}

long long SerialDevice::NowMs() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A partial write goes on from done. A full buffer waits up to 20 ms for room and tries again, for
// 5 s in all; the mutex is held throughout, so a cut waits for the end of a send.
void SerialDevice::Send(std::string_view bytes)
{
    std::lock_guard<std::mutex> g(m_);
    std::size_t done = 0;
    const long long end = NowMs() + 5000;
    while (master_ >= 0 && done < bytes.size() && NowMs() < end) {
        const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += std::size_t(n);
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            break;
        else {
            pollfd p{master_, POLLOUT, 0};
            ::poll(&p, 1, 20);
        }
    }
}

void SerialDevice::SendAfter(int delayMs, std::string bytes)
{
    {
        std::lock_guard<std::mutex> g(m_);
        actions_.push_back({NowMs() + delayMs, false, std::move(bytes)});
    }
    wake_.notify_all();
}

// The caller holds the mutex.
void SerialDevice::CutNow()
{
    if (master_ >= 0)
        ::close(master_);
    master_ = -1;
}

void SerialDevice::Cut()
{
    std::lock_guard<std::mutex> g(m_);
    CutNow();
}

void SerialDevice::CutAfter(int delayMs)
{
    {
        std::lock_guard<std::mutex> g(m_);
        actions_.push_back({NowMs() + delayMs, true, {}});
    }
    wake_.notify_all();
}

void SerialDevice::Run()
{
    std::unique_lock<std::mutex> g(m_);
    while (!stop_) {
        if (actions_.empty()) {
            wake_.wait(g);
            continue;
        }
        // Searched anew in each round, since a wake-up may mean an earlier action: one due in 20
        // ms overtakes one due in 100 ms. Of equal times the one queued first wins.
        auto next = std::min_element(actions_.begin(), actions_.end(), [](const Action& a, const Action& b) { return a.atMs < b.atMs; });
        const long long wait = next->atMs - NowMs();
        if (wait > 0) {
            wake_.wait_for(g, std::chrono::milliseconds(wait));
            continue;
        }
        // Taken out of the queue before the mutex is released, because a new action may move the
        // vector's elements.
        Action a = std::move(*next);
        actions_.erase(next);
        if (a.cut)
            CutNow();
        else {
            // Send locks the same mutex, which is not recursive.
            g.unlock();
            Send(a.bytes);
            g.lock();
        }
    }
}

// Returns all that has gathered, which may be more than count, or less after a time-out or a cut.
// The mutex is free between the rounds, so delayed answers still go out while the test waits here.
std::string SerialDevice::Received(std::size_t count, int timeoutMs)
{
    const long long end = NowMs() + timeoutMs;
    char buf[4096];
    for (;;) {
        {
            std::lock_guard<std::mutex> g(m_);
            if (master_ < 0)
                break;
            for (;;) {
                const ssize_t n = ::read(master_, buf, sizeof buf);
                if (n <= 0)
                    break;
                pending_.append(buf, std::size_t(n));
            }
        }
        if (pending_.size() >= count || NowMs() >= end)
            break;
        // before the client opens its end, and after it closes it, the device's end reads nothing
        ::usleep(5000);
    }
    std::string out;
    out.swap(pending_);
    return out;
}

SerialDevice::LineSettings SerialDevice::Line() const
{
    std::lock_guard<std::mutex> g(m_);
    termios2 t{};
    if (master_ < 0 || ::ioctl(master_, TCGETS2, &t) != 0)
        throw std::runtime_error(std::string("cannot read the line settings: ") + std::strerror(errno));
    LineSettings s;
    // BOTHER marks a speed without a code of its own; the number itself then stands in c_ospeed.
    s.Baud = (t.c_cflag & CBAUD) == BOTHER ? int(t.c_ospeed) : SpeedOfCode(t.c_cflag & CBAUD);
    switch (t.c_cflag & CSIZE) {
    case CS5: s.DataBits = 5; break;
    case CS6: s.DataBits = 6; break;
    case CS7: s.DataBits = 7; break;
    default: s.DataBits = 8; break;
    }
    // Stick parity is tested before odd and even: CMSPAR with PARODD is mark, CMSPAR alone is
    // space, PARODD without CMSPAR is odd.
    if (!(t.c_cflag & (PARENB | PARODD | CMSPAR)))
        s.Parity = 'N';
    else if (t.c_cflag & CMSPAR)
        s.Parity = (t.c_cflag & PARODD) ? 'M' : 'S';
    else
        s.Parity = (t.c_cflag & PARODD) ? 'O' : 'E';
    s.StopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
    s.HardwareFlow = (t.c_cflag & CRTSCTS) != 0;
    s.SoftwareFlow = (t.c_iflag & (IXON | IXOFF)) != 0;
    s.Raw = !(t.c_lflag & (ICANON | ECHO | ISIG)) && !(t.c_oflag & OPOST) && !(t.c_iflag & (ICRNL | INLCR | IGNCR));
    return s;
}

}
