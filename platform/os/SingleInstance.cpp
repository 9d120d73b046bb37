#include "platform/os/SingleInstance.h"

#include "platform/rtl/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <mutex>
#include <vector>

namespace platform {

QByteArray SingleInstance::AddressFor(const String& name)
{
    return QByteArrayLiteral("tarvolin-instance/") + name.toUtf8();
}

std::unique_ptr<SingleInstance> SingleInstance::Acquire(const String& name, Result& result)
{
    const QByteArray address = AddressFor(name);
    sockaddr_un sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sun_family = AF_UNIX;
    // abstract namespace: a leading zero byte, then the name (no file, freed by the kernel with the socket)
    if (name.isEmpty() || std::size_t(address.size()) + 1 > sizeof(sa.sun_path)) {
        EOSError e(QStringLiteral("Invalid single-instance name \"%1\"").arg(name));
        e.ErrorCode = EINVAL;
        throw e;
    }
    std::memcpy(sa.sun_path + 1, address.constData(), std::size_t(address.size()));
    const socklen_t len = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + std::size_t(address.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        const int err = errno;
        EOSError e(QStringLiteral("Cannot create the single-instance lock \"%1\": %2").arg(name, String::fromLocal8Bit(std::strerror(err))));
        e.ErrorCode = err;
        throw e;
    }
    if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), len) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EADDRINUSE) {
            result = Result::AlreadyRunning;
            return nullptr;
        }
        EOSError e(QStringLiteral("Cannot take the single-instance lock \"%1\": %2").arg(name, String::fromLocal8Bit(std::strerror(err))));
        e.ErrorCode = err;
        throw e;
    }
    result = Result::First;
    return std::unique_ptr<SingleInstance>(new SingleInstance(name, fd));
}

SingleInstance::~SingleInstance()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool HoldSingleInstance(const String& name, bool keep)
{
    static std::mutex m;
    static std::vector<std::unique_ptr<SingleInstance>> held;
    SingleInstance::Result r;
    auto lock = SingleInstance::Acquire(name, r);
    if (r == SingleInstance::Result::AlreadyRunning)
        return false;
    if (keep) {
        std::lock_guard<std::mutex> g(m);
        held.push_back(std::move(lock));
    }
    return true;
}

}
