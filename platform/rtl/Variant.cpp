/*
 * Stores one value of a runtime-chosen kind and converts, compares and retypes it. A kind tag says
 * which field holds the payload: the integer, the double, or a shared pointer to an
 * immutable-typed heap object. The As... conversions switch on that tag and hand unsupported cases
 * to one function that raises a cast error. Comparison and equality are built on those
 * conversions, and the free functions at the end are thin layers over the class. Copies share heap
 * payloads, so the writable index operator detaches a shared array before giving out a reference.
 */
#include "platform/rtl/Variant.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"

#include <cmath>
#include <limits>

namespace {

// Moves a value to the heap and erases its type. The shared pointer still destroys it as a T,
// because make_shared recorded the real type before the conversion to void.
template <class T>
std::shared_ptr<const void> Hold(T v)
{
    return std::make_shared<const T>(std::move(v));
}

// Casts the erased payload back with no check, so T must be exactly the type that Hold stored.
// Callers ensure this by testing the kind first.
template <class T>
const T& Get(const std::shared_ptr<const void>& p)
{
    return *static_cast<const T*>(p.get());
}

// One static instance, so StringValue can return a reference that stays valid when there is no
// text to refer to.
const String& EmptyString()
{
    static const String s;
    return s;
}

}

Variant::Variant(bool v) : kind_(Kind::Bool), i_(v ? 1 : 0), origType_(varBoolean) {}
Variant::Variant(int v) : kind_(Kind::Int), i_(v), origType_(varInteger) {}
Variant::Variant(unsigned v) : kind_(Kind::Int), i_(v), origType_(varLongWord) {}
// The width of long differs between platforms, so the type code follows sizeof: 8 bytes report
// varInt64, 4 bytes report varInteger.
Variant::Variant(long v) : kind_(Kind::Int), i_(v), origType_(sizeof(long) == 8 ? varInt64 : varInteger) {}
Variant::Variant(long long v) : kind_(Kind::Int), i_(v), origType_(varInt64) {}
Variant::Variant(unsigned long v) : kind_(Kind::Int), i_(int64_t(v)), origType_(sizeof(long) == 8 ? varUInt64 : varLongWord) {}
// The bits are kept in a signed field, so 18446744073709551615 is stored as -1. The varUInt64 code
// is what lets AsString and AsFloat recover the unsigned value.
Variant::Variant(unsigned long long v) : kind_(Kind::Int), i_(int64_t(v)), origType_(varUInt64) {}
Variant::Variant(double v) : kind_(Kind::Double), d_(v), origType_(varDouble) {}
// Stores the scaled units, not the amount: 1.2345 is held as 12345. Read it back through FromUnits
// or divide by 10000.
Variant::Variant(Currency v) : kind_(Kind::Currency), i_(v.Units()), origType_(varCurrency) {}
Variant::Variant(const TBcd& v) : kind_(Kind::Bcd), p_(Hold(v)), origType_(varFMTBcd) {}
Variant::Variant(TDateTime v) : kind_(Kind::DateTime), d_(v.Value()), origType_(varDate) {}
Variant::Variant(const String& v) : kind_(Kind::String), p_(Hold(v)), origType_(varUString) {}
Variant::Variant(const char* v) : Variant(String::fromUtf8(v)) {}
Variant::Variant(QChar v) : Variant(String(v)) {}
Variant::Variant(const QByteArray& v) : kind_(Kind::Bytes), p_(Hold(v)), origType_(varBytes) {}
// Keeps the bare address as an integer and takes no ownership, so the object has to outlive uses
// that dereference it, such as AsString.
Variant::Variant(TObject* v) : kind_(Kind::Object), i_(int64_t(reinterpret_cast<intptr_t>(v))), origType_(varObject) {}

Variant Variant::Null()
{
    Variant v;
    v.kind_ = Kind::Null;
    v.origType_ = varNull;
    return v;
}

// Takes the vector by value and moves it to the heap. The reported code combines the array flag
// with varVariant, since elements may differ in kind.
Variant Variant::Array(std::vector<Variant> items)
{
    Variant v;
    v.kind_ = Kind::Array;
    v.p_ = Hold(std::move(items));
    v.origType_ = varArray | varVariant;
    return v;
}

// Unassigned and Null are answered from the kind. For the rest the code recorded at construction
// is reported, which separates the integer widths that share Kind::Int.
uint16_t Variant::VarType() const
{
    switch (kind_) {
    case Kind::Unassigned: return varEmpty;
    case Kind::Null: return varNull;
    default: return origType_;
    }
}

// Bool counts as numeric here. DateTime does not, although AsFloat converts it.
bool Variant::IsNumeric() const
{
    return kind_ == Kind::Int || kind_ == Kind::Double || kind_ == Kind::Currency || kind_ == Kind::Bcd ||
           kind_ == Kind::Bool;
}

const String& Variant::StringValue() const { return kind_ == Kind::String ? Get<String>(p_) : EmptyString(); }

String VarTypeName(uint16_t t)
{
    // Strips the array flag and names the element type by recursion: 0x200C becomes 0x000C and
    // yields "Array Variant".
    if (t & varArray)
        return QStringLiteral("Array ") + VarTypeName(t & ~varArray);
    switch (t) {
    case varEmpty: return QStringLiteral("Empty");
    case varNull: return QStringLiteral("Null");
    case varSmallint: return QStringLiteral("Smallint");
    case varInteger: return QStringLiteral("Integer");
    case varSingle: return QStringLiteral("Single");
    case varDouble: return QStringLiteral("Double");
    case varCurrency: return QStringLiteral("Currency");
    case varDate: return QStringLiteral("Date");
    case varOleStr: return QStringLiteral("OleStr");
    case varBoolean: return QStringLiteral("Boolean");
    case varVariant: return QStringLiteral("Variant");
    case varShortInt: return QStringLiteral("ShortInt");
    case varByte: return QStringLiteral("Byte");
    case varWord: return QStringLiteral("Word");
    case varLongWord: return QStringLiteral("Cardinal");
    case varInt64: return QStringLiteral("Int64");
    case varUInt64: return QStringLiteral("UInt64");
    case varFMTBcd: return QStringLiteral("FMTBcdVariantType");
    case varObject: return QStringLiteral("Object");
    case varString: return QStringLiteral("String");
    case varUString: return QStringLiteral("UnicodeString");
    case varBytes: return QStringLiteral("Bytes");
    default: return QStringLiteral("Unknown");
    }
}

// Being noreturn, it lets the conversion switches end in a call to it without a return value after
// it.
[[noreturn]] static void CastError(const Variant& v, uint16_t to)
{
    throw EVariantTypeCastError(QStringLiteral("Could not convert variant of type (") + VarTypeName(v.VarType()) +
                                QStringLiteral(") into type (") + VarTypeName(to) + QStringLiteral(")"));
}

String Variant::AsString() const
{
    switch (kind_) {
    case Kind::Unassigned:
    case Kind::Null: return String();
    case Kind::Bool: return i_ ? QStringLiteral("True") : QStringLiteral("False");
    // A varUInt64 value is reinterpreted as unsigned before printing. Without this, values from
    // 2^63 upwards would print as negative numbers.
    case Kind::Int: return origType_ == varUInt64 ? String::number(qulonglong(i_)) : String::number(qlonglong(i_));
    case Kind::Double: return FloatToStr(d_);
    case Kind::Currency: return CurrToStr(Currency::FromUnits(i_));
    case Kind::Bcd: return Get<TBcd>(p_).ToText(FormatSettings());
    case Kind::String: return Get<String>(p_);
    case Kind::DateTime: return DateTimeToStr(d_);
    // Latin-1 maps each byte to one character, so byte content of whatever encoding yields a text
    // of the same length.
    case Kind::Bytes: return String::fromLatin1(Get<QByteArray>(p_));
    case Kind::Array: CastError(*this, varUString);
    case Kind::Object: {
        // Gives the class name rather than any content. The pointer is dereferenced here, so a
        // non-null object must still be alive; null gives empty text.
        auto* o = reinterpret_cast<TObject*>(intptr_t(i_));
        return o ? o->ClassName() : String();
    }
    }
    return String();
}

int64_t Variant::AsInt64() const
{
    switch (kind_) {
    case Kind::Bool:
    case Kind::Int: return i_;
    case Kind::Double:
    case Kind::DateTime: {
        const double v = d_;
        // The upper bound is exclusive because 2^63 is representable as a double but not as an
        // int64_t. Writing the test as a negated range also catches NaN, for which both
        // comparisons are false.
        if (!(v >= -9.2233720368547758e18 && v < 9.2233720368547758e18))
            CastError(*this, varInt64);
        return Round(v);
    }
    // Units are scaled by 10000, so 12345 units are 1.2345 and round to 1.
    case Kind::Currency: return Round(double(i_) / 10000.0);
    case Kind::Bcd: return Round(Get<TBcd>(p_).ToDouble());
    case Kind::String: {
        const String& s = Get<String>(p_);
        int64_t r;
        // The integer parse comes first because a double is exact only up to 2^53:
        // 9007199254740993 would lose its last digit through the float path. Text with a fraction
        // fails here and is parsed as a float, then rounded.
        if (TryStrToInt64(s, r))
            return r;
        double d;
        if (TryStrToFloat(s, d) && d >= -9.2233720368547758e18 && d < 9.2233720368547758e18)
            return Round(d);
        CastError(*this, varInt64);
    }
    default: CastError(*this, varInt64);
    }
}

// Goes through AsInt64 and then narrows, so rounding and text parsing follow the same rules in
// both.
int Variant::AsInteger() const
{
    int64_t v;
    try {
        v = AsInt64();
    } catch (const EVariantTypeCastError&) {
        // Raises the error again so that the message names Integer, the type the caller asked for,
        // instead of Int64.
        CastError(*this, varInteger);
    }
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        // A value built from a 32-bit unsigned keeps its bit pattern: 4294967295 becomes -1. The
        // same number held as varInt64 raises the overflow error instead.
        if (kind_ == Kind::Int && origType_ == varLongWord)
            return int(uint32_t(v));
        throw EVariantError(QStringLiteral("Overflow while converting variant of type (") + VarTypeName(VarType()) +
                            QStringLiteral(") into type (Integer)"));
    }
    return int(v);
}

double Variant::AsFloat() const
{
    switch (kind_) {
    case Kind::Bool:
    // Unsigned 64-bit values are cast back before widening, so stored bits of -1 give about 1.8e19
    // rather than -1.0. Bool carries varBoolean and takes the plain path to 0.0 or 1.0.
    case Kind::Int: return origType_ == varUInt64 ? double(uint64_t(i_)) : double(i_);
    case Kind::Double:
    case Kind::DateTime: return d_;
    case Kind::Currency: return double(i_) / 10000.0;
    case Kind::Bcd: return Get<TBcd>(p_).ToDouble();
    case Kind::String: {
        double d;
        if (TryStrToFloat(Get<String>(p_), d))
            return d;
        CastError(*this, varDouble);
    }
    default: CastError(*this, varDouble);
    }
}

bool Variant::AsBoolean() const
{
    switch (kind_) {
    case Kind::Bool:
    case Kind::Int:
    case Kind::Currency: return i_ != 0;
    case Kind::Double:
    case Kind::DateTime: return d_ != 0;
    case Kind::Bcd: return !Get<TBcd>(p_).IsZero();
    // Boolean words are tried first, then numbers, where anything other than zero is true. Text
    // that is neither raises the cast error.
    case Kind::String: {
        bool b;
        if (TryStrToBool(Get<String>(p_), b))
            return b;
        double d;
        if (TryStrToFloat(Get<String>(p_), d))
            return d != 0;
        CastError(*this, varBoolean);
    }
    default: CastError(*this, varBoolean);
    }
}

Currency Variant::AsCurrency() const
{
    switch (kind_) {
    // The integer field means different things by kind: 12345 is the amount 1.2345 under Currency,
    // but the whole amount 12345 under Int. Hence FromUnits here and the plain constructor below.
    case Kind::Currency: return Currency::FromUnits(i_);
    case Kind::Bool:
    case Kind::Int: return Currency(i_);
    case Kind::Bcd: return Get<TBcd>(p_).ToCurrency();
    case Kind::String: {
        Currency c;
        if (TryStrToCurr(Get<String>(p_), c))
            return c;
        CastError(*this, varCurrency);
    }
    case Kind::Double:
    case Kind::DateTime: return Currency(d_);
    default: CastError(*this, varCurrency);
    }
}

TBcd Variant::AsBcd() const
{
    switch (kind_) {
    case Kind::Bcd: return Get<TBcd>(p_);
    case Kind::Bool:
    case Kind::Int: return TBcd(i_);
    case Kind::Currency: return TBcd::FromCurrency(Currency::FromUnits(i_));
    case Kind::Double:
    case Kind::DateTime: return TBcd::FromDouble(d_);
    case Kind::String: {
        String s = Trim(Get<String>(p_));
        // Swaps the configured decimal separator for a point before parsing: with a comma
        // configured, "12,5" is parsed as "12.5".
        s.replace(FormatSettings().DecimalSeparator, u'.');
        TBcd b;
        if (TBcd::TryFromText(s, b))
            return b;
        CastError(*this, varFMTBcd);
    }
    default: CastError(*this, varFMTBcd);
    }
}

// Numeric kinds supply the date's underlying double directly, with no range check in this method;
// text goes through the date parser.
TDateTime Variant::AsDateTime() const
{
    switch (kind_) {
    case Kind::DateTime:
    case Kind::Double: return d_;
    case Kind::Bool:
    case Kind::Int: return double(i_);
    case Kind::Currency: return double(i_) / 10000.0;
    case Kind::Bcd: return Get<TBcd>(p_).ToDouble();
    case Kind::String: {
        TDateTime d;
        if (TryStrToDateTime(Get<String>(p_), d))
            return d;
        CastError(*this, varDate);
    }
    default: CastError(*this, varDate);
    }
}

QByteArray Variant::AsBytes() const
{
    switch (kind_) {
    case Kind::Bytes: return Get<QByteArray>(p_);
    case Kind::Unassigned:
    case Kind::Null: return QByteArray();
    // Text becomes UTF-8, so the byte count can exceed the character count: "é" gives two bytes.
    case Kind::String: return Get<String>(p_).toUtf8();
    default: CastError(*this, varBytes);
    }
}

TObject* Variant::AsObject() const
{
    switch (kind_) {
    case Kind::Object: return reinterpret_cast<TObject*>(intptr_t(i_));
    case Kind::Unassigned:
    case Kind::Null: return nullptr;
    default: CastError(*this, varObject);
    }
}

// An empty array gives -1, the same as a non-array, so a loop from 0 to this bound runs zero times
// for both.
int Variant::ArrayHighBound() const { return kind_ == Kind::Array ? int(Get<std::vector<Variant>>(p_).size()) - 1 : -1; }

const std::vector<Variant>& Variant::Items() const
{
    static const std::vector<Variant> none;
    return kind_ == Kind::Array ? Get<std::vector<Variant>>(p_) : none;
}

const Variant& Variant::operator[](int i) const
{
    // For a non-array Items returns an empty list, so the bounds test below rejects every index
    // with the same error.
    const auto& items = Items();
    if (i < 0 || i >= int(items.size()))
        throw EVariantError(QStringLiteral("Variant or safe array index out of bounds"));
    return items[size_t(i)];
}

Variant& Variant::operator[](int i)
{
    if (kind_ != Kind::Array)
        throw EVariantError(QStringLiteral("Variant or safe array index out of bounds"));
    // Copy on write: a payload shared with another Variant is cloned first, so the write does not
    // show in the other copy. Nested arrays stay shared after the clone and detach when they are
    // indexed for writing themselves.
    if (p_.use_count() > 1)
        p_ = Hold(Get<std::vector<Variant>>(p_));
    auto& items = *const_cast<std::vector<Variant>*>(static_cast<const std::vector<Variant>*>(p_.get()));
    if (i < 0 || i >= int(items.size()))
        throw EVariantError(QStringLiteral("Variant or safe array index out of bounds"));
    return items[size_t(i)];
}

namespace {
int Sign(double d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }
bool IsExactNumber(const Variant& v)
{
    return v.GetKind() == Variant::Kind::Int || v.GetKind() == Variant::Kind::Bool ||
           v.GetKind() == Variant::Kind::Currency || v.GetKind() == Variant::Kind::Bcd;
}
}

// Gives a negative, zero or positive order. The branches go from special kinds to general ones and
// their order matters: empties are settled before any conversion could raise on them, and exact
// numbers before the fallback to double.
int Variant::Compare(const Variant& o) const
{
    const bool aNone = kind_ == Kind::Null || kind_ == Kind::Unassigned;
    const bool bNone = o.kind_ == Kind::Null || o.kind_ == Kind::Unassigned;
    if (aNone || bNone)
        return aNone && bNone ? 0 : (aNone ? -1 : 1);
    if (kind_ == Kind::String && o.kind_ == Kind::String)
        return Sign(Get<String>(p_).compare(Get<String>(o.p_)));
    if (kind_ == Kind::Array || o.kind_ == Kind::Array) {
        const auto& a = Items();
        const auto& b = o.Items();
        // The first differing element decides, and the length matters only if the common part is
        // equal: {1,2} sorts before {1,2,3}, but {1,5} sorts after it.
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (int c = a[i].Compare(b[i]))
                return c;
        return Sign(double(a.size()) - double(b.size()));
    }
    // Exact kinds are compared as decimals, so Currency and Bcd fractions are not blurred by a
    // trip through double. Two integers skip the conversion.
    if (IsExactNumber(*this) && IsExactNumber(o)) {
        if (kind_ == Kind::Int && o.kind_ == Kind::Int)
            return i_ < o.i_ ? -1 : (i_ > o.i_ ? 1 : 0);
        return AsBcd().Compare(o.AsBcd());
    }
    if (kind_ == Kind::Bytes || o.kind_ == Kind::Bytes)
        return Sign(AsBytes().compare(o.AsBytes()));
    // Two objects are compared by address, which means identity and not content.
    if (kind_ == Kind::Object || o.kind_ == Kind::Object)
        return i_ == o.i_ ? 0 : (i_ < o.i_ ? -1 : 1);
    try {
        if (kind_ == Kind::String || o.kind_ == Kind::String) {
            // a number against a text: the text converted to the number's kind
            const double a = AsFloat(), b = o.AsFloat();
            return Sign(a - b);
        }
        const double a = AsFloat(), b = o.AsFloat();
        return a < b ? -1 : (a > b ? 1 : 0);
    } catch (const Exception&) {
        // Text that is not a number leaves the two sides to be ordered as texts: 10 against "9"
        // gives 1 numerically, while 10 against "abc" lands here and gives -1.
        return Sign(AsString().compare(o.AsString()));
    }
}

// Stricter than Compare on empties: Null and Unassigned differ here, though Compare returns 0 for
// them. Both are settled first, so the later conversions do not see either.
bool Variant::operator==(const Variant& o) const
{
    const bool aNull = kind_ == Kind::Null, bNull = o.kind_ == Kind::Null;
    if (aNull || bNull)
        return aNull && bNull;
    const bool aEmpty = kind_ == Kind::Unassigned, bEmpty = o.kind_ == Kind::Unassigned;
    if (aEmpty || bEmpty)
        return aEmpty && bEmpty;
    if ((kind_ == Kind::String) != (o.kind_ == Kind::String)) {
        // a number and a text: equal only when the text converts to the same number
        try {
            // Handled apart from Compare, whose fallback orders the two sides as texts. Here 5
            // equals "5", and text that does not parse is simply unequal.
            return AsFloat() == o.AsFloat();
        } catch (const Exception&) {
            return false;
        }
    }
    return Compare(o) == 0;
}

bool VarIsNull(const Variant& v) { return v.IsNull(); }
bool VarIsEmpty(const Variant& v) { return v.IsEmpty(); }
bool VarIsClear(const Variant& v) { return v.IsClear(); }
bool VarIsArray(const Variant& v) { return v.IsArray(); }
bool VarIsNumeric(const Variant& v) { return v.IsNumeric(); }
bool VarIsStr(const Variant& v) { return v.GetKind() == Variant::Kind::String; }
bool VarIsType(const Variant& v, uint16_t t) { return v.VarType() == t; }
uint16_t VarType(const Variant& v) { return v.VarType(); }
String VarToStr(const Variant& v) { return v.AsString(); }
// The default replaces Null and Unassigned, not empty text, which is returned as it is.
String VarToStrDef(const Variant& v, const String& def) { return v.IsNull() || v.IsEmpty() ? def : v.AsString(); }
Variant VarArrayOf(std::initializer_list<Variant> items) { return Variant::Array(std::vector<Variant>(items)); }
int VarArrayHighBound(const Variant& v, int) { return v.ArrayHighBound(); }
int VarArrayLowBound(const Variant&, int) { return 0; }

Variant VarAsType(const Variant& v, uint16_t t)
{
    if (t == varNull)
        return Variant::Null();
    if (t == varEmpty)
        return Variant();
    // Null passes through for most targets instead of raising a cast error. For varString and
    // varUString it goes on to AsString and becomes empty text.
    if (v.IsNull() && t != varUString && t != varString)
        return v;
    switch (t) {
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    // The result is built from an int, so its reported code is varInteger even when a narrower
    // type was requested.
    case varWord: return Variant(v.AsInteger());
    // The conversion to unsigned wraps modulo 2^32, so -1 becomes 4294967295.
    case varLongWord: return Variant(unsigned(v.AsInt64()));
    case varInt64: return Variant(static_cast<long long>(v.AsInt64()));
    case varUInt64: return Variant(static_cast<unsigned long long>(v.AsInt64()));
    case varSingle:
    case varDouble: return Variant(v.AsFloat());
    case varCurrency: return Variant(v.AsCurrency());
    case varDate: return Variant(v.AsDateTime());
    case varBoolean: return Variant(v.AsBoolean());
    case varFMTBcd: return Variant(v.AsBcd());
    case varOleStr:
    case varString:
    case varUString: return Variant(v.AsString());
    case varBytes: return Variant(v.AsBytes());
    // Codes with no conversion here, such as varObject or the array codes, return the value
    // unchanged rather than raising.
    default: return v;
    }
}

Variant NullIf(const Variant& v, const Variant& nullValue)
{
    // A value equal to nullValue also becomes Null. The match uses operator==, so the text "0"
    // matches a numeric 0.
    if (v.IsNull() || v.IsEmpty() || v == nullValue)
        return Variant::Null();
    return v;
}
