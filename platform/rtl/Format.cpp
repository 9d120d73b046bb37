/*
 * Expands a pattern and a list of TVarRec values into one string. A single pass from left to right
 * copies plain characters and parses each specifier in a fixed order: index, '-', width, '.',
 * precision, type letter. The value is then turned into text by its type letter and padded to the
 * width. Values, and any '*' width or precision, come from one shared argument cursor, so the
 * order of reading decides which argument is used. A mismatch raises EConvertError and no partial
 * text is returned.
 */
#include "platform/rtl/Format.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"

#include <cstdint>
#include <vector>

namespace {

// The message is joined with + and not with Format, so raising it does not enter Format again.
[[noreturn]] void Invalid(const String& fmt)
{
    throw EConvertError(QStringLiteral("Format '") + fmt + QStringLiteral("' invalid or incompatible with argument"));
}

bool IsIntegerKind(const Variant& v)
{
    return v.GetKind() == Variant::Kind::Int || v.GetKind() == Variant::Kind::Bool;
}

// Int is accepted so that Format("%f", 3) works. Bool is not, although IsIntegerKind takes it: a
// bool prints with %d and raises with %f.
bool IsFloatKind(const Variant& v)
{
    switch (v.GetKind()) {
    case Variant::Kind::Int:
    case Variant::Kind::Double:
    case Variant::Kind::Currency:
    case Variant::Kind::Bcd:
    case Variant::Kind::DateTime:
        return true;
    default:
        return false;
    }
}

String Hex(uint64_t v) { return String::number(qulonglong(v), 16).toUpper(); }

}

String Format(const String& fmt, std::initializer_list<TVarRec> args, const TFormatSettings& fs)
{
    // An initializer_list has no index operator, and "%1:s" needs one. Pointers avoid copying the
    // Variants; they stay valid because the list outlives the call.
    const std::vector<const TVarRec*> list = [&] {
        std::vector<const TVarRec*> l;
        for (const TVarRec& a : args)
            l.push_back(&a);
        return l;
    }();
    String out;
    out.reserve(fmt.size() + 16);
    int argIndex = 0;
    const int n = int(fmt.size());
    // Returns the argument at the cursor and then moves the cursor on, through the reference, so
    // the next specifier continues behind it.
    auto nextArg = [&](int& idx) -> const TVarRec& {
        if (idx < 0 || idx >= int(list.size()))
            Invalid(fmt);
        return *list[size_t(idx++)];
    };
    // A '*' uses up an argument before the value itself does: "%*d" with {5, 42} takes 5 as the
    // width and then prints 42 as "   42". The limit on typed digits stops value from overflowing.
    // Without digits the result is false and value is left at 0, so callers set their own default.
    auto readNumber = [&](int& i, int& value) -> bool { // digits or '*'
        if (i < n && fmt[i] == u'*') {
            const TVarRec& a = nextArg(argIndex);
            if (!IsIntegerKind(a.Value()))
                Invalid(fmt);
            value = int(a.Value().IntValue());
            ++i;
            return true;
        }
        bool any = false;
        value = 0;
        while (i < n && fmt[i].unicode() >= '0' && fmt[i].unicode() <= '9') {
            value = value * 10 + (fmt[i].unicode() - '0');
            if (value > 100000)
                Invalid(fmt);
            ++i;
            any = true;
        }
        return any;
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = fmt[i];
        if (c != u'%') {
            out += c;
            continue;
        }
        ++i;
        if (i >= n)
            Invalid(fmt);
        if (fmt[i] == u'%') {
            out += u'%';
            continue;
        }
        // [index:]
        {
            // Digits here may be an index or a width, and only a ':' after them tells which, so
            // they are read ahead with k. In "%5d" no ':' follows, i stays put and readNumber
            // reads the 5 again as the width. An index moves the shared cursor: in "%1:s %s" the
            // second specifier takes argument 2.
            int k = i, num = 0;
            while (k < n && fmt[k].unicode() >= '0' && fmt[k].unicode() <= '9' && num <= 100000)
                num = num * 10 + (fmt[k++].unicode() - '0');
            if (k > i && k < n && fmt[k] == u':') {
                argIndex = num;
                i = k + 1;
            }
        }
        bool left = false;
        if (i < n && fmt[i] == u'-') {
            left = true;
            ++i;
        }
        int width = -1;
        if (!readNumber(i, width))
            width = -1;
        int prec = -1;
        // A '.' without digits means precision 0, while no '.' leaves -1, which lets each type
        // pick its own default.
        if (i < n && fmt[i] == u'.') {
            ++i;
            if (!readNumber(i, prec))
                prec = 0;
        }
        if (i >= n)
            Invalid(fmt);
        const QChar type = QChar(fmt[i].toLower());
        String text;
        switch (type.unicode()) {
        case 'd':
        case 'u':
        case 'x': {
            const TVarRec& a = nextArg(argIndex);
            const Variant& v = a.Value();
            int64_t iv = 0;
            // A Variant argument holding something else, such as text, is converted if it can be;
            // a plain string argument is refused. A failed conversion is reported as the Format
            // error, so callers have one exception to expect.
            if (IsIntegerKind(v))
                iv = v.IntValue();
            else if (a.IsVariant() && !v.IsNull() && !v.IsEmpty()) {
                try {
                    iv = v.AsInt64();
                } catch (const Exception&) {
                    Invalid(fmt);
                }
            } else
                Invalid(fmt);
            // a negative 32-bit argument prints as its 32-bit pattern with %u and %x
            const bool narrow = v.VarType() != varInt64 && v.VarType() != varUInt64;
            // With %x, -1 in a narrow type gives FFFFFFFF, and as varInt64 it gives sixteen F
            // digits.
            const uint64_t bits = (iv < 0 && narrow && iv >= INT32_MIN) ? uint64_t(uint32_t(iv)) : uint64_t(iv);
            bool neg = false;
            String digits;
            if (type == u'x')
                digits = Hex(bits);
            else if (type == u'u')
                digits = String::number(qulonglong(bits));
            else {
                neg = iv < 0;
                // The magnitude is taken in unsigned arithmetic because negating the smallest
                // int64_t would overflow; this way it prints as -9223372036854775808.
                digits = String::number(qulonglong(neg ? 0 - uint64_t(iv) : uint64_t(iv)));
            }
            // For whole numbers the precision is a minimum digit count. The sign is added
            // afterwards, so "%.4d" with -7 gives "-0007".
            while (prec > 0 && digits.size() < prec)
                digits.prepend(u'0');
            text = neg ? u'-' + digits : digits;
            break;
        }
        case 'e':
        case 'f':
        case 'g':
        case 'n':
        case 'm': {
            const Variant& v = nextArg(argIndex).Value();
            if (!IsFloatKind(v))
                Invalid(fmt);
            const double d = v.AsFloat();
            // The precision goes to a different parameter by type: for e and g it replaces the 15,
            // for f, n and m it is the last number, with 18 fixed before it.
            switch (type.unicode()) {
            case 'e': text = FloatToStrF(d, ffExponent, prec < 0 ? 15 : prec, 3, fs); break;
            case 'f': text = FloatToStrF(d, ffFixed, 18, prec < 0 ? 2 : prec, fs); break;
            case 'g': text = FloatToStrF(d, ffGeneral, prec < 0 ? 15 : prec, 3, fs); break;
            case 'n': text = FloatToStrF(d, ffNumber, 18, prec < 0 ? 2 : prec, fs); break;
            default: text = FloatToStrF(d, ffCurrency, 18, prec < 0 ? fs.CurrencyDecimals : prec, fs); break;
            }
            break;
        }
        case 'p': {
            const TVarRec& a = nextArg(argIndex);
            if (!a.IsPointer() && !IsIntegerKind(a.Value()))
                Invalid(fmt);
            text = Hex(uint64_t(a.Value().IntValue()));
            // Two hex digits for each byte of a pointer, so 16 digits in a 64-bit build.
            while (text.size() < int(sizeof(void*) * 2))
                text.prepend(u'0');
            break;
        }
        case 's': {
            const TVarRec& a = nextArg(argIndex);
            if (a.IsPointer())
                Invalid(fmt);
            text = a.Value().AsString();
            // For text the precision is a maximum: "%.3s" with "abcdef" gives "abc".
            if (prec >= 0 && text.size() > prec)
                text.truncate(prec);
            break;
        }
        default:
            Invalid(fmt);
        }
        // The width is a minimum and longer text is not cut. A negative width, absent or taken
        // from '*', adds no padding.
        if (width > text.size()) {
            const String pad(width - text.size(), u' ');
            text = left ? text + pad : pad + text;
        }
        out += text;
    }
    return out;
}

// The process-wide settings are read at each call, so a change to them shows in the next result.
String Format(const String& fmt, std::initializer_list<TVarRec> args) { return Format(fmt, args, FormatSettings()); }
