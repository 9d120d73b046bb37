#pragma once
// One running instance per name on this machine. The lock is an abstract Unix socket bound to the name:
// the kernel frees it when the holder dies, and every user and session of the machine sees the same name.

#include "platform/rtl/Strings.h"

#include <memory>

namespace platform {

class SingleInstance
{
public:
    enum class Result { First, AlreadyRunning };
    // Takes the lock for name. AlreadyRunning when another process holds it. Any other failure (no sockets,
    // a name too long ...) raises EOSError: it must never pass for "first instance".
    static std::unique_ptr<SingleInstance> Acquire(const String& name, Result& result);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    const String& Name() const { return name_; }
    // The socket address used for name (abstract namespace, without the leading zero byte)
    static QByteArray AddressFor(const String& name);

private:
    SingleInstance(const String& name, int fd) : name_(name), fd_(fd) {}
    String name_;
    int fd_ = -1;
};

// Process-wide form used by program entries: true when this process now holds name; the lock is kept until
// the process ends when keep is true, released at once otherwise. Errors raise EOSError.
bool HoldSingleInstance(const String& name, bool keep);

}
