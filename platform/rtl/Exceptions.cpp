/*
 * Keeps each exception's text in two forms, UTF-16 for Message and UTF-8 for what(), and finds
 * class names at run time from the C++ type information. DemangledClassName does the naming for
 * both Exception::ClassName and foreign std exceptions, with a cache shared by all threads under a
 * mutex.
 */
#include "platform/rtl/Exceptions.h"

#include "platform/rtl/Format.h"

#include <cxxabi.h>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

Exception::Exception(const String& msg) : message_(msg), utf8_(msg.toUtf8()) {}

Exception::Exception(const String& fmt, std::initializer_list<TVarRec> args)
    : message_(Format(fmt, args)), utf8_(message_.toUtf8())
{
}

Exception::~Exception() = default;

// Both forms must change together, or what() and Message would differ. A pointer taken earlier
// from what() may no longer be valid afterwards.
void Exception::SetMessage(const String& msg)
{
    message_ = msg;
    utf8_ = msg.toUtf8();
}

String Exception::ClassName() const { return platform::DemangledClassName(typeid(*this)); }

void Abort() { throw EAbort(QStringLiteral("Operation aborted")); }

void RaiseLastOSError(int errorCode, const String& context)
{
    String msg = Format("System Error.  Code: %d.\r\n%s", {errorCode, String::fromLocal8Bit(std::strerror(errorCode))});
    if (!context.isEmpty())
        msg = context + QStringLiteral(": ") + msg;
    // Built as a named object so that ErrorCode can be set before the throw.
    EOSError e(msg);
    e.ErrorCode = errorCode;
    throw e;
}

namespace platform {
String DemangledClassName(const std::type_info& type)
{
    static std::mutex m;
    static std::map<const std::type_info*, String> cache;
    std::lock_guard<std::mutex> lock(m);
    auto it = cache.find(&type);
    if (it != cache.end())
        return it->second;
    int status = 0;
    char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    String name = status == 0 && d ? String::fromUtf8(d) : String::fromUtf8(type.name());
    // __cxa_demangle returns malloc memory, so free releases it; freeing null after a failure is
    // harmless.
    std::free(d);
    cache.emplace(&type, name);
    return name;
}

String ExceptionClassName(const std::exception& e)
{
    if (auto* ex = dynamic_cast<const Exception*>(&e))
        return ex->ClassName();
    return DemangledClassName(typeid(e));
}
}
