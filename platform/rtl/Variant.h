#pragma once
// A value of one of the database's kinds, with Unassigned and Null distinct from empty text and 0.

#include "platform/rtl/Bcd.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <vector>

class TObject;

// The kind codes of the original platform, so stored type numbers and comparisons carry over.
enum TVarType : uint16_t {
    varEmpty = 0x0000,
    varNull = 0x0001,
    varSmallint = 0x0002,
    varInteger = 0x0003,
    varSingle = 0x0004,
    varDouble = 0x0005,
    varCurrency = 0x0006,
    varDate = 0x0007,
    varOleStr = 0x0008,
    varBoolean = 0x000B,
    varVariant = 0x000C,
    varShortInt = 0x0010,
    varByte = 0x0011,
    varWord = 0x0012,
    varLongWord = 0x0013,
    varInt64 = 0x0014,
    varUInt64 = 0x0015,
    varFMTBcd = 0x0108, // exact decimal
    varObject = 0x0109, // a non-owning object pointer (properties by name)
    varString = 0x0100,
    varUString = 0x0102,
    varBytes = 0x0103,
    varArray = 0x2000,
};

class Variant
{
public:
    enum class Kind : uint8_t { Unassigned, Null, Bool, Int, Double, Currency, Bcd, String, DateTime, Bytes, Array, Object };

    Variant() = default; // Unassigned
    Variant(bool v);
    Variant(int v);
    Variant(unsigned v);
    Variant(long v);
    Variant(long long v);
    Variant(unsigned long v);
    Variant(unsigned long long v);
    Variant(double v);
    Variant(Currency v);
    Variant(const TBcd& v);
    Variant(TDateTime v);
    Variant(const String& v);
    Variant(const char* v); // UTF-8
    Variant(QChar v);
    Variant(const QByteArray& v);
    Variant(TObject* v);
    Variant(std::nullptr_t) = delete; // ambiguous: use Variant::Null() or Variant()

    static Variant Null();
    static Variant Unassigned() { return Variant(); }
    static Variant Array(std::vector<Variant> items);

    Kind GetKind() const { return kind_; }
    uint16_t VarType() const; // varNull, varInt64, varUString ... | varArray
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsEmpty() const { return kind_ == Kind::Unassigned; }
    bool IsClear() const { return kind_ == Kind::Unassigned; }
    bool IsNumeric() const; // Int, Double, Currency, Bcd (and Bool)
    bool IsArray() const { return kind_ == Kind::Array; }

    // Conversions as the original makes them: text is parsed under FormatSettings(); Null and Unassigned
    // convert to 0/false/"" for AsString and raise EVariantTypeCastError
    // "Could not convert variant of type (Null) into type (Integer)" for the numeric forms.
    String AsString() const;
    int AsInteger() const;
    int64_t AsInt64() const;
    double AsFloat() const;
    bool AsBoolean() const;
    Currency AsCurrency() const;
    TBcd AsBcd() const;
    TDateTime AsDateTime() const;
    QByteArray AsBytes() const;
    TObject* AsObject() const;

    // Direct access, no conversion (valid only for that kind)
    int64_t IntValue() const { return i_; }
    double DoubleValue() const { return d_; }
    const String& StringValue() const;

    int ArrayHighBound() const; // -1 for a non-array
    const Variant& operator[](int i) const;
    Variant& operator[](int i);
    const std::vector<Variant>& Items() const;

    // Comparison as the original does it: Null equals only Null; numbers compare by value across kinds;
    // a number and a text compare after converting the text. No exception: a failed conversion is unequal.
    bool operator==(const Variant& o) const;
    bool operator!=(const Variant& o) const { return !(*this == o); }
    int Compare(const Variant& o) const; // Null and Unassigned sort first; texts ordinal, case-sensitive

private:
    Kind kind_ = Kind::Unassigned;
    int64_t i_ = 0;    // Bool, Int, Currency units, Object pointer
    double d_ = 0;     // Double, DateTime
    std::shared_ptr<const void> p_; // String, Bytes, Bcd, Array (shared, copy on write)
    uint16_t origType_ = 0; // the integer's original width: varInteger, varInt64 ...
};

bool VarIsNull(const Variant& v);
bool VarIsEmpty(const Variant& v);
bool VarIsClear(const Variant& v);
bool VarIsArray(const Variant& v);
bool VarIsNumeric(const Variant& v);
bool VarIsStr(const Variant& v);
bool VarIsType(const Variant& v, uint16_t varType);
uint16_t VarType(const Variant& v);
String VarToStr(const Variant& v); // "" for Null and Unassigned
String VarToStrDef(const Variant& v, const String& def);
Variant VarArrayOf(std::initializer_list<Variant> items);
int VarArrayHighBound(const Variant& v, int dim = 1);
int VarArrayLowBound(const Variant& v, int dim = 1);
Variant VarAsType(const Variant& v, uint16_t varType);
// Null when v is Null or Unassigned, else v itself: for NULL-able parameters
Variant NullIf(const Variant& v, const Variant& nullValue);
String VarTypeName(uint16_t varType); // "Null", "Integer", "UnicodeString" ...
