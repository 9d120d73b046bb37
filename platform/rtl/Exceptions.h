/*
 * Defines one exception tree under std::exception, so a handler may catch a single kind, a whole
 * family or everything. Exception carries the text and the help number; the derived classes mostly
 * add only their type, inherit the constructors and are told apart by catch clauses and by
 * ClassName. Handlers must list derived classes before their bases, since the first matching
 * clause wins.
 */
#pragma once
// The exception classes the system raises and catches. Catch by reference, edit Message, `throw;` keeps the class.

#include "platform/rtl/Strings.h"

#include <QByteArray>
#include <exception>
#include <initializer_list>
#include <typeinfo>

// A forward declaration is enough for this header; code that builds an argument list needs the
// complete type.
class TVarRec;

// Holds the message in UTF-16 and UTF-8, set together by the constructors and SetMessage. The text
// is fixed at construction or replaced whole, because Message gives only a const reference.
class Exception : public std::exception
{
public:
    explicit Exception(const String& msg = String());
    Exception(const String& fmt, std::initializer_list<TVarRec> args); // CreateFmt
    ~Exception() override;

    const String& Message() const { return message_; }
    void SetMessage(const String& msg);
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int v) { helpContext_ = v; }
    // "EConvertError", "EDatabaseError"...: the C++ class name, for messages and logs
    virtual String ClassName() const;
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    String message_;
    // what() is noexcept and returns a bare pointer, so the UTF-8 text has to live in the object
    // instead of being converted on each call.
    QByteArray utf8_;
    int helpContext_ = 0;
};

// The silent exception: handlers drop it without showing anything.
class EAbort : public Exception { public: using Exception::Exception; };
// Throws EAbort. As EAbort derives from Exception, a handler that shows messages must catch EAbort
// first to keep it silent.
[[noreturn]] void Abort();

class EConvertError : public Exception { public: using Exception::Exception; };
class EArgumentException : public Exception { public: using Exception::Exception; };
class EArgumentOutOfRangeException : public EArgumentException { public: using EArgumentException::EArgumentException; };
class ENotSupportedException : public Exception { public: using Exception::Exception; };
class ENotImplemented : public Exception { public: using Exception::Exception; };
class EInvalidOperation : public Exception { public: using Exception::Exception; };
class EInvalidCast : public Exception { public: using Exception::Exception; };
class EInvalidPointer : public Exception { public: using Exception::Exception; };
class EAccessViolation : public Exception { public: using Exception::Exception; };
class EOutOfMemory : public Exception { public: using Exception::Exception; };
class EExternal : public Exception { public: using Exception::Exception; };
// Carries the system's error number beside the text, so handlers can test the number without
// parsing the message.
class EOSError : public Exception
{
public:
    using Exception::Exception;
    // Stays 0 unless the thrower sets it after construction, as RaiseLastOSError does.
    int ErrorCode = 0;
};
[[noreturn]] void RaiseLastOSError(int errorCode, const String& context = String());

// Floating-point errors form this family and integer errors the one under EIntError. They share
// only Exception as a base: catching EMathError gets EZeroDivide but not EDivByZero.
class EMathError : public Exception { public: using Exception::Exception; };
class EZeroDivide : public EMathError { public: using EMathError::EMathError; };
class EInvalidOp : public EMathError { public: using EMathError::EMathError; };
class EOverflow : public EMathError { public: using EMathError::EMathError; };
class EIntError : public Exception { public: using Exception::Exception; };
class EDivByZero : public EIntError { public: using EIntError::EIntError; };
class EIntOverflow : public EIntError { public: using EIntError::EIntError; };
class ERangeError : public EIntError { public: using EIntError::EIntError; };

class EVariantError : public Exception { public: using Exception::Exception; };
class EVariantTypeCastError : public EVariantError { public: using EVariantError::EVariantError; };

class EListError : public Exception { public: using Exception::Exception; };
class EStringListError : public Exception { public: using Exception::Exception; };
class EComponentError : public Exception { public: using Exception::Exception; };
class EClassNotFound : public Exception { public: using Exception::Exception; };

class EInOutError : public Exception
{
public:
    using Exception::Exception;
    // A separate member from EOSError's, since the two classes are unrelated; a handler for one
    // does not catch the other.
    int ErrorCode = 0;
};
// File open and create errors lie two levels down, under EFileStreamError, while read and write
// errors derive from this class directly. Catching EFileStreamError therefore misses EReadError
// and EWriteError.
class EStreamError : public Exception { public: using Exception::Exception; };
class EFileStreamError : public EStreamError { public: using EStreamError::EStreamError; };
class EFCreateError : public EFileStreamError { public: using EFileStreamError::EFileStreamError; };
class EFOpenError : public EFileStreamError { public: using EFileStreamError::EFileStreamError; };
class EReadError : public EStreamError { public: using EStreamError::EStreamError; };
class EWriteError : public EStreamError { public: using EStreamError::EStreamError; };
class EIniFileException : public Exception { public: using Exception::Exception; };
class EEncodingError : public Exception { public: using Exception::Exception; };
class EThread : public Exception { public: using Exception::Exception; };

// Base of every database error; platform/db derives its own classes from it.
class EDatabaseError : public Exception { public: using Exception::Exception; };

namespace platform {
// The class name of any exception, for messages: Exception::ClassName() or the demangled C++ name.
String ExceptionClassName(const std::exception& e);
String DemangledClassName(const std::type_info& type); // "TStringList", "platform::X"
}
