#include "platform/db/Fields.h"

#include "platform/db/DataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"

#include <QHash>
#include <cmath>

namespace
{

bool IsStringType(TFieldType t)
{
    return t == ftString || t == ftWideString || t == ftFixedChar || t == ftFixedWideChar || t == ftGuid ||
           t == ftMemo || t == ftWideMemo || t == ftFmtMemo || t == ftUnknown;
}
bool IsIntType(TFieldType t)
{
    return t == ftSmallint || t == ftInteger || t == ftWord || t == ftAutoInc || t == ftLargeint || t == ftLongWord ||
           t == ftShortint || t == ftByte;
}
bool IsFloatType(TFieldType t) { return t == ftFloat || t == ftExtended || t == ftSingle; }
bool IsBcdType(TFieldType t) { return t == ftBCD || t == ftFMTBcd; }
bool IsDateType(TFieldType t) { return t == ftDate || t == ftTime || t == ftDateTime || t == ftTimeStamp; }
bool IsBytesType(TFieldType t) { return t == ftBlob || t == ftBytes || t == ftVarBytes || t == ftGraphic; }

QHash<int, TFieldFactory>& Factories()
{
    static QHash<int, TFieldFactory> f;
    return f;
}

String BcdText(const TBcd& b)
{
    // without the trailing zeros of the scale, as the original prints exact numbers
    String s = b.ToText(FormatSettings());
    const QChar sep = FormatSettings().DecimalSeparator;
    if (s.contains(sep))
    {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(sep))
            s.chop(1);
    }
    return s;
}

} // namespace

TField::TField(TComponent* AOwner) : TComponent(AOwner) {}

void TField::SetFieldName(const String& v)
{
    fieldName_ = v;
    if (dataSet_)
        dataSet_->fields_.Changed();
}

TField::~TField()
{
    if (dataSet_)
    {
        auto& l = dataSet_->fields_.list_;
        l.erase(std::remove(l.begin(), l.end(), this), l.end());
        dataSet_->fields_.Changed();
        dataSet_ = nullptr;
    }
}

void TField::SetDataSet(TDataSet* ds)
{
    if (ds == dataSet_)
        return;
    if ((dataSet_ && dataSet_->Active()) || (ds && ds->Active()))
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    if (dataSet_)
    {
        auto& l = dataSet_->fields_.list_;
        l.erase(std::remove(l.begin(), l.end(), this), l.end());
        dataSet_->fields_.Changed();
    }
    dataSet_ = ds;
    if (ds)
    {
        ds->fields_.list_.push_back(this);
        ds->fields_.Changed();
    }
}

int TField::Index() const { return dataSet_ ? dataSet_->fields_.IndexOf(this) : -1; }

bool TField::IsBlob() const
{
    return dataType_ == ftBlob || dataType_ == ftMemo || dataType_ == ftWideMemo || dataType_ == ftGraphic ||
           dataType_ == ftFmtMemo;
}

int TField::DisplayWidth() const
{
    if (displayWidth_ > 0)
        return displayWidth_;
    if (IsStringType(dataType_) && size_ > 0)
        return size_;
    return 10;
}

String TField::Origin() const
{
    if (originTable_.isEmpty())
        return originColumn_;
    return originTable_ + u'.' + originColumn_;
}

void TField::SetOrigin(const String& v)
{
    const int dot = int(v.lastIndexOf(u'.'));
    if (dot < 0)
    {
        originTable_.clear();
        originColumn_ = v;
    }
    else
    {
        originTable_ = v.left(dot);
        originColumn_ = v.mid(dot + 1);
    }
}

void TField::SetOriginInfo(const String& table, const String& column, uint32_t tableOid, int columnNo)
{
    originTable_ = table;
    originColumn_ = column;
    originOid_ = tableOid;
    originCol_ = columnNo;
}

bool TField::IsNull() const
{
    const Variant v = Value();
    return v.IsNull() || v.IsEmpty();
}

void TField::Clear() { SetValue(Variant::Null()); }

Variant TField::Value() const
{
    if (!dataSet_)
        return Variant::Null();
    return dataSet_->GetFieldValue(this);
}

void TField::SetValue(const Variant& v)
{
    if (!dataSet_)
        throw EDatabaseError(QStringLiteral("Field '%1' has no dataset").arg(fieldName_));
    dataSet_->SetFieldValue(this, v);
}

Variant TField::OldValue() const { return dataSet_ ? dataSet_->GetOldFieldValue(this) : Variant::Null(); }

bool TField::CanModify() const
{
    return !readOnly_ && dataSet_ && dataSet_->CanModify() && (fieldKind_ == fkData || fieldKind_ == fkInternalCalc);
}

Variant TField::Convert(const Variant& v) const
{
    if (v.IsNull() || v.IsEmpty())
        return Variant::Null();
    try
    {
        if (IsStringType(dataType_))
            return Variant(v.AsString());
        if (IsIntType(dataType_))
        {
            if (v.GetKind() == Variant::Kind::String && v.StringValue().trimmed().isEmpty())
                return Variant::Null();
            return Variant(static_cast<long long>(v.AsInt64()));
        }
        if (IsFloatType(dataType_))
        {
            if (v.GetKind() == Variant::Kind::String && v.StringValue().trimmed().isEmpty())
                return Variant::Null();
            return Variant(v.AsFloat());
        }
        if (IsBcdType(dataType_))
        {
            if (v.GetKind() == Variant::Kind::String && v.StringValue().trimmed().isEmpty())
                return Variant::Null();
            return Variant(v.AsBcd());
        }
        if (dataType_ == ftCurrency)
        {
            if (v.GetKind() == Variant::Kind::String && v.StringValue().trimmed().isEmpty())
                return Variant::Null();
            return Variant(v.AsCurrency());
        }
        if (dataType_ == ftBoolean)
            return Variant(v.AsBoolean());
        if (IsDateType(dataType_))
        {
            if (v.GetKind() == Variant::Kind::String && v.StringValue().trimmed().isEmpty())
                return Variant::Null();
            const double d = v.AsDateTime().Value();
            if (dataType_ == ftDate)
                return Variant(TDateTime(std::trunc(d)));
            if (dataType_ == ftTime)
                return Variant(TDateTime(std::fabs(d - std::trunc(d))));
            return Variant(TDateTime(d));
        }
        if (IsBytesType(dataType_))
            return Variant(v.AsBytes());
    }
    catch (EDatabaseError&)
    {
        throw;
    }
    catch (Exception& e)
    {
        throw EConvertError(QStringLiteral("Field '%1': %2").arg(fieldName_, e.Message()));
    }
    return v;
}

String TField::AsString() const
{
    const Variant v = Value();
    if (v.IsNull() || v.IsEmpty())
        return String();
    switch (dataType_)
    {
    case ftDate: return DateToStr(v.AsDateTime());
    case ftTime: return TimeToStr(v.AsDateTime());
    case ftDateTime:
    case ftTimeStamp: return DateTimeToStr(v.AsDateTime());
    case ftBoolean: return v.AsBoolean() ? QStringLiteral("True") : QStringLiteral("False");
    case ftBCD:
    case ftFMTBcd: return BcdText(v.AsBcd());
    case ftFloat:
    case ftSingle:
    case ftExtended: return FloatToStr(v.AsFloat());
    case ftBlob:
    case ftBytes:
    case ftVarBytes:
    case ftGraphic: return String::fromLatin1(v.AsBytes());
    default: return v.AsString();
    }
}

int TField::AsInteger() const
{
    const Variant v = Value();
    return (v.IsNull() || v.IsEmpty()) ? 0 : v.AsInteger();
}

int64_t TField::AsLargeInt() const
{
    const Variant v = Value();
    return (v.IsNull() || v.IsEmpty()) ? 0 : v.AsInt64();
}

double TField::AsFloat() const
{
    const Variant v = Value();
    return (v.IsNull() || v.IsEmpty()) ? 0.0 : v.AsFloat();
}

bool TField::AsBoolean() const
{
    const Variant v = Value();
    return (v.IsNull() || v.IsEmpty()) ? false : v.AsBoolean();
}

TDateTime TField::AsDateTime() const
{
    const Variant v = Value();
    return (v.IsNull() || v.IsEmpty()) ? TDateTime(0) : v.AsDateTime();
}

TBcd TField::AsBCD() const
{
    const Variant v = Value();
    return (v.IsNull() || v.IsEmpty()) ? TBcd() : v.AsBcd();
}

Currency TField::AsCurrency() const
{
    const Variant v = Value();
    return (v.IsNull() || v.IsEmpty()) ? Currency() : v.AsCurrency();
}

QByteArray TField::AsBytes() const
{
    const Variant v = Value();
    return (v.IsNull() || v.IsEmpty()) ? QByteArray() : v.AsBytes();
}

void TField::SetAsString(const String& v)
{
    if (!IsStringType(dataType_) && v.trimmed().isEmpty())
    {
        Clear();
        return;
    }
    if (IsDateType(dataType_))
    {
        if (dataType_ == ftTime)
            SetValue(Variant(StrToTime(v)));
        else if (dataType_ == ftDate)
            SetValue(Variant(StrToDate(v)));
        else
            SetValue(Variant(StrToDateTime(v)));
        return;
    }
    if (dataType_ == ftBoolean)
    {
        SetValue(Variant(StrToBool(v)));
        return;
    }
    if (IsBytesType(dataType_))
    {
        SetValue(Variant(v.toLatin1()));
        return;
    }
    SetValue(Variant(v));
}

void TField::SetAsInteger(int v) { SetValue(Variant(v)); }
void TField::SetAsLargeInt(int64_t v) { SetValue(Variant(static_cast<long long>(v))); }
void TField::SetAsFloat(double v) { SetValue(Variant(v)); }
void TField::SetAsBoolean(bool v) { SetValue(Variant(v)); }
void TField::SetAsDateTime(TDateTime v) { SetValue(Variant(v)); }
void TField::SetAsBCD(const TBcd& v) { SetValue(Variant(v)); }
void TField::SetAsCurrency(Currency v) { SetValue(Variant(v)); }
void TField::SetAsBytes(const QByteArray& v) { SetValue(Variant(v)); }

String TField::GetDisplayOrEditText(bool display) const
{
    if (IsNull())
        return String();
    const String fmt = display ? displayFormat_ : (editFormat_.isEmpty() ? String() : editFormat_);
    if (!fmt.isEmpty())
    {
        if (IsIntType(dataType_) || IsFloatType(dataType_) || IsBcdType(dataType_) || dataType_ == ftCurrency)
            return FormatFloat(fmt, AsFloat());
        if (IsDateType(dataType_))
            return FormatDateTime(fmt, AsDateTime());
    }
    return AsString();
}

String TField::Text() const
{
    String s = GetDisplayOrEditText(false);
    if (OnGetText)
        OnGetText(const_cast<TField*>(this), s, false);
    return s;
}

bool TField::IsValidChar(QChar c) const
{
    const bool sign = c == u'+' || c == u'-';
    if (IsIntType(dataType_))
        return c.isDigit() || sign;
    if (IsFloatType(dataType_) || IsBcdType(dataType_) || dataType_ == ftCurrency)
        return c.isDigit() || sign || c == FormatSettings().DecimalSeparator || c == u'E' || c == u'e';
    return true;
}

void TField::SetText(const String& v)
{
    if (OnSetText)
        OnSetText(this, v);
    else
        SetAsString(v);
}

String TField::DisplayText() const
{
    String s = GetDisplayOrEditText(true);
    if (OnGetText)
        OnGetText(const_cast<TField*>(this), s, true);
    return s;
}

void TField::FocusControl()
{
    if (dataSet_)
        dataSet_->DataEvent(deFocusControl, reinterpret_cast<intptr_t>(this));
}

// ---------------------------------------------------------------------------------------------------------

void RegisterDefaultFieldClass(TFieldType type, TFieldFactory factory) { Factories().insert(int(type), std::move(factory)); }

TField* CreateDefaultField(TFieldType type, TComponent* owner)
{
    auto it = Factories().find(int(type));
    if (it != Factories().end())
        return it.value()(owner);
    switch (type)
    {
    case ftString: return new TStringField(owner);
    case ftFixedChar: { auto* f = new TStringField(owner); return f; }
    case ftWideString:
    case ftFixedWideChar: return new TWideStringField(owner);
    case ftGuid: return new TGuidField(owner);
    case ftSmallint: return new TSmallintField(owner);
    case ftShortint: return new TShortintField(owner);
    case ftByte: return new TByteField(owner);
    case ftWord: return new TWordField(owner);
    case ftInteger: return new TIntegerField(owner);
    case ftLongWord: return new TLongWordField(owner);
    case ftAutoInc: return new TAutoIncField(owner);
    case ftLargeint: return new TLargeintField(owner);
    case ftFloat: return new TFloatField(owner);
    case ftSingle: return new TSingleField(owner);
    case ftExtended: return new TExtendedField(owner);
    case ftCurrency: return new TCurrencyField(owner);
    case ftBCD: return new TBCDField(owner);
    case ftFMTBcd: return new TFMTBCDField(owner);
    case ftBoolean: return new TBooleanField(owner);
    case ftDate: return new TDateField(owner);
    case ftTime: return new TTimeField(owner);
    case ftDateTime: return new TDateTimeField(owner);
    case ftTimeStamp: return new TSQLTimeStampField(owner);
    case ftMemo:
    case ftFmtMemo: return new TMemoField(owner);
    case ftWideMemo: return new TWideMemoField(owner);
    case ftBlob:
    case ftGraphic: return new TBlobField(owner);
    case ftBytes: return new TBytesField(owner);
    case ftVarBytes: return new TVarBytesField(owner);
    default: return new TStringField(owner);
    }
}

String FieldTypeName(TFieldType type)
{
    static const char* names[] = {"Unknown", "String", "Smallint", "Integer", "Word", "Boolean", "Float", "Currency",
        "BCD", "Date", "Time", "DateTime", "Bytes", "VarBytes", "AutoInc", "Blob", "Memo", "Graphic", "FmtMemo",
        "FixedChar", "WideString", "Largeint", "Guid", "TimeStamp", "FMTBcd", "FixedWideChar", "WideMemo",
        "LongWord", "Shortint", "Byte", "Extended", "Single"};
    const int i = int(type);
    return i >= 0 && i < int(sizeof(names) / sizeof(names[0])) ? QLatin1String(names[i]) : QStringLiteral("Unknown");
}

TFieldDef& TFieldDefs::Add(const String& name, TFieldType type, int size, bool required)
{
    TFieldDef d;
    d.Name = name;
    d.DataType = type;
    d.Size = size;
    if (type == ftBCD || type == ftFMTBcd)
    {
        d.Scale = size;
        d.Precision = 18;
    }
    d.Required = required;
    items_.push_back(d);
    return items_.back();
}

int TFieldDefs::IndexOf(const String& name) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

TFieldDef* TFieldDefs::Find(const String& name)
{
    const int i = IndexOf(name);
    if (i < 0)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return &items_[size_t(i)];
}

// A field is looked up by name many times a record (a grid's cells, lookups, copies between data sets), and a
// data set may have a hundred fields: past a few, the list keeps an index of its names, made at the first look-up
// after a change. Names are compared as Qt compares them without case; the index holds ASCII names only, so that
// folding them is plain: a list with another name, or a name asked with one, is searched field by field.
struct TFields::Index
{
    std::vector<int> cells; // a field's position + 1, 0 free; open addressing, a power of two long
    bool byName = true;
};

namespace
{
constexpr size_t kIndexFrom = 8;

// the hash of an ASCII name without case; false for another name
bool AsciiHash(const String& s, size_t& h)
{
    h = 1469598103934665603ull;
    for (const QChar c : s)
    {
        char16_t u = c.unicode();
        if (u >= 0x80)
            return false;
        if (u >= 'A' && u <= 'Z')
            u = char16_t(u + ('a' - 'A'));
        h = (h ^ u) * 1099511628211ull;
    }
    return true;
}

bool AsciiEqualNoCase(const String& a, const String& b)
{
    if (a.size() != b.size())
        return false;
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    for (qsizetype i = 0; i < a.size(); ++i)
    {
        char16_t u = x[i].unicode(), v = y[i].unicode();
        if (u == v)
            continue;
        if (u >= 'A' && u <= 'Z')
            u = char16_t(u + ('a' - 'A'));
        if (v >= 'A' && v <= 'Z')
            v = char16_t(v + ('a' - 'A'));
        if (u != v)
            return false;
    }
    return true;
}
} // namespace

TFields::TFields() = default;
TFields::~TFields() { delete index_.load(std::memory_order_relaxed); }

void TFields::Changed() { delete index_.exchange(nullptr, std::memory_order_acq_rel); }

TField* TFields::FindField(const String& name) const
{
    size_t h = 0;
    if (list_.size() >= kIndexFrom && AsciiHash(name, h))
    {
        const Index* index = index_.load(std::memory_order_acquire);
        if (!index)
        {
            auto ix = std::make_unique<Index>();
            size_t n = 16;
            while (n < list_.size() * 2)
                n *= 2;
            ix->cells.assign(n, 0);
            for (size_t i = 0; i < list_.size() && ix->byName; ++i)
            {
                size_t k = 0;
                if (!AsciiHash(list_[i]->FieldName(), k))
                {
                    ix->byName = false;
                    break;
                }
                // the first field of a name is the one found
                for (size_t j = k & (n - 1);; j = (j + 1) & (n - 1))
                {
                    if (ix->cells[j] == 0)
                    {
                        ix->cells[j] = int(i) + 1;
                        break;
                    }
                    if (AsciiEqualNoCase(list_[size_t(ix->cells[j] - 1)]->FieldName(), list_[i]->FieldName()))
                        break;
                }
            }
            if (!ix->byName)
                ix->cells.clear();
            Index* none = nullptr;
            if (index_.compare_exchange_strong(none, ix.get(), std::memory_order_acq_rel, std::memory_order_acquire))
                index = ix.release();
            else
                index = none; // another thread's, made meanwhile
        }
        if (index->byName)
        {
            const size_t n = index->cells.size();
            for (size_t j = h & (n - 1);; j = (j + 1) & (n - 1))
            {
                const int s = index->cells[j];
                if (s == 0)
                    return nullptr;
                TField* f = list_[size_t(s - 1)];
                if (AsciiEqualNoCase(f->FieldName(), name))
                    return f;
            }
        }
    }
    for (TField* f : list_)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

TField* TFields::FieldByName(const String& name) const
{
    TField* f = FindField(name);
    if (!f)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return f;
}

int TFields::IndexOf(const TField* f) const
{
    for (size_t i = 0; i < list_.size(); ++i)
        if (list_[i] == f)
            return int(i);
    return -1;
}
