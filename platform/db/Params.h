#pragma once
// Parameters of queries and stored procedures; with an array size, one value per row (array execution).

#include "platform/db/DbTypes.h"
#include "platform/rtl/Variant.h"

#include <memory>
#include <vector>

class TParam
{
public:
    TParam() = default;
    explicit TParam(const String& name, TParamType type = ptInput) : name_(name), paramType_(type) {}

    const String& Name() const { return name_; }
    void SetName(const String& v) { name_ = v; }
    TFieldType DataType() const { return dataType_; }
    // An explicit type is sent to the server with the value; types taken from a value let the server decide.
    void SetDataType(TFieldType t) { dataType_ = t; explicitType_ = t != ftUnknown; }
    bool ExplicitType() const { return explicitType_; }
    TParamType ParamType() const { return paramType_; }
    void SetParamType(TParamType t) { paramType_ = t; }
    int Position() const { return position_; }     // from 0 in a stored procedure's list
    void SetPosition(int p) { position_ = p; }
    int Size() const { return size_; }
    void SetSize(int v) { size_ = v; }
    int Precision() const { return precision_; }
    void SetPrecision(int v) { precision_ = v; }
    int NumericScale() const { return scale_; }
    void SetNumericScale(int v) { scale_ = v; }
    const String& ServerTypeName() const { return serverType_; }   // "numeric", "character varying" ...
    void SetServerTypeName(const String& v) { serverType_ = v; }

    // The value (row 0 of an array).
    const Variant& Value() const { return Values(0); }
    void SetValue(const Variant& v) { SetValues(0, v); }
    bool IsNull() const { const Variant& v = Value(); return v.IsNull() || v.IsEmpty(); }
    void Clear() { SetValue(Variant::Null()); }
    String AsString() const { return IsNull() ? String() : Value().AsString(); }
    int AsInteger() const { return IsNull() ? 0 : Value().AsInteger(); }
    int64_t AsLargeInt() const { return IsNull() ? 0 : Value().AsInt64(); }
    double AsFloat() const { return IsNull() ? 0.0 : Value().AsFloat(); }
    bool AsBoolean() const { return IsNull() ? false : Value().AsBoolean(); }
    TDateTime AsDateTime() const { return IsNull() ? TDateTime(0) : Value().AsDateTime(); }
    TBcd AsBCD() const { return IsNull() ? TBcd() : Value().AsBcd(); }
    TBcd AsFMTBCD() const { return AsBCD(); }
    Currency AsCurrency() const { return IsNull() ? Currency() : Value().AsCurrency(); }
    void SetAsString(const String& v) { Typed(ftString); SetValue(Variant(v)); }
    void SetAsWideString(const String& v) { SetAsString(v); }
    void SetAsInteger(int v) { Typed(ftInteger); SetValue(Variant(v)); }
    void SetAsLargeInt(int64_t v) { Typed(ftLargeint); SetValue(Variant(static_cast<long long>(v))); }
    void SetAsFloat(double v) { Typed(ftFloat); SetValue(Variant(v)); }
    void SetAsBoolean(bool v) { Typed(ftBoolean); SetValue(Variant(v)); }
    void SetAsDateTime(TDateTime v) { Typed(ftDateTime); SetValue(Variant(v)); }
    void SetAsDate(TDateTime v) { Typed(ftDate); SetValue(Variant(v)); }
    void SetAsBCD(const TBcd& v) { Typed(ftBCD); SetValue(Variant(v)); }
    void SetAsFMTBCD(const TBcd& v) { Typed(ftFMTBcd); SetValue(Variant(v)); }
    void SetAsCurrency(Currency v) { Typed(ftCurrency); SetValue(Variant(v)); }
    void SetAsBytes(const QByteArray& v) { Typed(ftBlob); SetValue(Variant(v)); }

    // Array execution: the value of row i (rows beyond the array size read as Null).
    const Variant& Values(int i) const;
    void SetValues(int i, const Variant& v);
    int ArraySize() const { return int(values_.size()); }
    void SetArraySize(int n);

private:
    void Typed(TFieldType t)
    {
        if (!explicitType_)
            dataType_ = t;
    }
    String name_;
    TFieldType dataType_ = ftUnknown;
    bool explicitType_ = false;
    TParamType paramType_ = ptInput;
    int position_ = 0;
    int size_ = 0, precision_ = 0, scale_ = 0;
    String serverType_;
    std::vector<Variant> values_{Variant()};
};

class TParams
{
public:
    int Count() const { return int(items_.size()); }
    TParam& operator[](int i) { return *items_.at(size_t(i)); }
    const TParam& operator[](int i) const { return *items_.at(size_t(i)); }
    TParam& Items(int i) { return (*this)[i]; }
    TParam* FindParam(const String& name) const;     // case-insensitive
    TParam& ParamByName(const String& name) const;   // EDatabaseError "Parameter '%s' not found"
    TParam& Add(const String& name, TParamType type = ptInput);
    TParam& CreateParam(TFieldType type, const String& name, TParamType pt);
    void Clear() { items_.clear(); }
    // The array size of every parameter.
    int ArraySize() const { return arraySize_; }
    void SetArraySize(int n);
    // Keeps the values of parameters that have a namesake in `names` (a changed SQL text).
    void Rebuild(const std::vector<String>& names);

private:
    std::vector<std::unique_ptr<TParam>> items_;
    int arraySize_ = 1;
};
