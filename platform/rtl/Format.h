#pragma once
// Format with the specifiers %s %d %u %x %f %n %e %g %m %p %%, each with [index:][-][width][.precision] and
// '*' for width or precision taken from the arguments. Numbers use the settings' separators.
// %s takes any value (numbers in the settings' form, Null as ""); the numeric specifiers need numbers. A wrong
// argument type or a missing argument raises EConvertError "Format '%s' invalid or incompatible with argument".

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

#include <initializer_list>

// One argument of Format; anything a Variant can hold, plus pointers.
class TVarRec
{
public:
    TVarRec(bool v) : v_(v) {}
    TVarRec(int v) : v_(v) {}
    TVarRec(unsigned v) : v_(v) {}
    TVarRec(long v) : v_(v) {}
    TVarRec(unsigned long v) : v_(v) {}
    TVarRec(long long v) : v_(v) {}
    TVarRec(unsigned long long v) : v_(v) {}
    TVarRec(double v) : v_(v) {}
    TVarRec(Currency v) : v_(v) {}
    TVarRec(TDateTime v) : v_(double(v)) {}
    TVarRec(const TBcd& v) : v_(v) {}
    TVarRec(const String& v) : v_(v) {}
    TVarRec(const char* v) : v_(v) {}
    TVarRec(QChar v) : v_(v) {}
    TVarRec(char v) : v_(QChar(v)) {}
    TVarRec(const Variant& v) : v_(v), isVariant_(true) {}
    TVarRec(const void* p) : v_(int64_t(reinterpret_cast<intptr_t>(p))), isPointer_(true) {}

    const Variant& Value() const { return v_; }
    bool IsVariant() const { return isVariant_; }
    bool IsPointer() const { return isPointer_; }

private:
    Variant v_;
    bool isVariant_ = false;
    bool isPointer_ = false;
};

String Format(const String& fmt, std::initializer_list<TVarRec> args, const TFormatSettings& fs);
String Format(const String& fmt, std::initializer_list<TVarRec> args);
// Format(fmt, a, b, c) reads the same as Format(fmt, {a, b, c})
template <class... A>
String Format(const String& fmt, const A&... args)
{
    return Format(fmt, std::initializer_list<TVarRec>{TVarRec(args)...});
}
