#pragma once
// Fields: one column of a dataset's current record, typed, with the original's conversions
// (a NULL reads as 0, "" or false; IsNull tells it apart).

#include "platform/db/DbTypes.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Variant.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TField;

using TFieldNotifyEvent = std::function<void(TField* Sender)>;
using TFieldGetTextEvent = std::function<void(TField* Sender, String& Text, bool DisplayText)>;
using TFieldSetTextEvent = std::function<void(TField* Sender, const String& Text)>;

class TField : public TComponent
{
public:
    explicit TField(TComponent* AOwner = nullptr);
    ~TField() override;

    TDataSet* DataSet() const { return dataSet_; }
    // Joins (or leaves, with null) a dataset's field list; the dataset must be closed.
    virtual void SetDataSet(TDataSet* ds);

    const String& FieldName() const { return fieldName_; }
    void SetFieldName(const String& v);
    String FullName() const { return fieldName_; }
    TFieldType DataType() const { return dataType_; }
    TFieldKind FieldKind() const { return fieldKind_; }
    void SetFieldKind(TFieldKind k) { fieldKind_ = k; }
    bool Calculated() const { return fieldKind_ == fkCalculated || fieldKind_ == fkLookup; }
    bool Lookup() const { return fieldKind_ == fkLookup; }
    int Index() const;                 // position in the dataset's field list, -1 without one
    int FieldNo() const { return fieldNo_; } // 1-based column in the row store, 0 for calculated fields
    bool IsBlob() const;

    int Size() const { return size_; }
    void SetSize(int v) { size_ = v; }
    int Precision() const { return precision_; }
    void SetPrecision(int v) { precision_ = v; }
    int Scale() const { return scale_; }      // decimals of exact numbers (Size() of a BCD field too)
    void SetScale(int v) { scale_ = v; }

    bool Required() const { return required_; }
    void SetRequired(bool v) { required_ = v; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    String DisplayLabel() const { return displayLabel_.isEmpty() ? fieldName_ : displayLabel_; }
    void SetDisplayLabel(const String& v) { displayLabel_ = v; }
    String DisplayName() const { return DisplayLabel(); }
    int DisplayWidth() const;
    void SetDisplayWidth(int v) { displayWidth_ = v; }
    const String& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const String& v) { displayFormat_ = v; }
    const String& EditFormat() const { return editFormat_; }
    void SetEditFormat(const String& v) { editFormat_ = v; }
    const String& EditMask() const { return editMask_; }
    void SetEditMask(const String& v) { editMask_ = v; }
    int Alignment() const { return alignment_; } // 0 left, 1 right, 2 centre
    void SetAlignment(int v) { alignment_ = v; }
    const Variant& DefaultExpression() const { return default_; }
    void SetDefaultExpression(const Variant& v) { default_ = v; }

    // Where the column comes from: "table.column" (table and column as the server names them).
    String Origin() const;
    void SetOrigin(const String& v);
    const String& OriginTable() const { return originTable_; }
    const String& OriginColumn() const { return originColumn_; }
    uint32_t OriginTableOid() const { return originOid_; }
    int OriginColumnNo() const { return originCol_; }
    void SetOriginInfo(const String& table, const String& column, uint32_t tableOid, int columnNo);
    TProviderFlags ProviderFlags() const { return providerFlags_; }
    void SetProviderFlags(TProviderFlags f) { providerFlags_ = f; }

    // Lookup fields: the value of LookupResultField in LookupDataSet where LookupKeyFields = KeyFields.
    TDataSet* LookupDataSet() const { return lookupDataSet_; }
    void SetLookupDataSet(TDataSet* ds) { lookupDataSet_ = ds; }
    const String& LookupKeyFields() const { return lookupKeyFields_; }
    void SetLookupKeyFields(const String& v) { lookupKeyFields_ = v; }
    const String& LookupResultField() const { return lookupResultField_; }
    void SetLookupResultField(const String& v) { lookupResultField_ = v; }
    const String& KeyFields() const { return keyFields_; }
    void SetKeyFields(const String& v) { keyFields_ = v; }

    // Values of the current record.
    bool IsNull() const;
    void Clear();
    Variant Value() const;
    void SetValue(const Variant& v);
    Variant AsVariant() const { return Value(); }
    void SetAsVariant(const Variant& v) { SetValue(v); }
    Variant OldValue() const;          // as loaded or last committed; Null for a new row
    Variant NewValue() const { return Value(); }
    bool CanModify() const;

    virtual String AsString() const;
    virtual int AsInteger() const;
    virtual int64_t AsLargeInt() const;
    virtual double AsFloat() const;
    virtual bool AsBoolean() const;
    virtual TDateTime AsDateTime() const;
    virtual TBcd AsBCD() const;
    TBcd AsFMTBCD() const { return AsBCD(); }
    virtual Currency AsCurrency() const;
    QByteArray AsBytes() const;
    String AsWideString() const { return AsString(); }

    virtual void SetAsString(const String& v);
    virtual void SetAsInteger(int v);
    virtual void SetAsLargeInt(int64_t v);
    virtual void SetAsFloat(double v);
    virtual void SetAsBoolean(bool v);
    virtual void SetAsDateTime(TDateTime v);
    virtual void SetAsBCD(const TBcd& v);
    void SetAsFMTBCD(const TBcd& v) { SetAsBCD(v); }
    virtual void SetAsCurrency(Currency v);
    void SetAsBytes(const QByteArray& v);
    void SetAsWideString(const String& v) { SetAsString(v); }

    // Text for editing (OnGetText with DisplayText false) and for showing (DisplayFormat applies).
    String Text() const;
    void SetText(const String& v);
    String DisplayText() const;
    // Whether typing the character can give a value of this field: digits and signs for integers, with the
    // decimal separator and an exponent for other numbers; any character for texts and the rest.
    virtual bool IsValidChar(QChar c) const;

    void FocusControl();
    // The value converted to this field's storage kind; raises EConvertError / EDatabaseError.
    Variant Convert(const Variant& v) const;

    TFieldNotifyEvent OnChange;
    TFieldNotifyEvent OnValidate;
    TFieldGetTextEvent OnGetText;
    TFieldSetTextEvent OnSetText;

protected:
    void SetDataType(TFieldType t) { dataType_ = t; }
    virtual String GetDisplayOrEditText(bool display) const;

private:
    friend class TDataSet;
    TDataSet* dataSet_ = nullptr;
    String fieldName_;
    TFieldType dataType_ = ftUnknown;
    TFieldKind fieldKind_ = fkData;
    int fieldNo_ = 0;
    int size_ = 0, precision_ = 0, scale_ = 0;
    bool required_ = false, readOnly_ = false, visible_ = true;
    String displayLabel_, displayFormat_, editFormat_, editMask_;
    int displayWidth_ = 0;
    int alignment_ = 0;
    Variant default_;
    String originTable_, originColumn_;
    uint32_t originOid_ = 0;
    int originCol_ = 0;
    TProviderFlags providerFlags_ = {pfInUpdate, pfInWhere};
    TDataSet* lookupDataSet_ = nullptr;
    String lookupKeyFields_, lookupResultField_, keyFields_;
    bool ownedByDataSet_ = false;
};

// The field classes of each data type. They differ only in their type and default display.
#define PLATFORM_DB_FIELD_CLASS(NAME, TYPE)                                                                            \
    class NAME : public TField                                                                                         \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit NAME(TComponent* AOwner = nullptr) : TField(AOwner) { SetDataType(TYPE); }                            \
        String ClassName() const override { return QStringLiteral(#NAME); }                                            \
    };
PLATFORM_DB_FIELD_CLASS(TStringField, ftString)
PLATFORM_DB_FIELD_CLASS(TWideStringField, ftWideString)
PLATFORM_DB_FIELD_CLASS(TGuidField, ftGuid)
PLATFORM_DB_FIELD_CLASS(TSmallintField, ftSmallint)
PLATFORM_DB_FIELD_CLASS(TShortintField, ftShortint)
PLATFORM_DB_FIELD_CLASS(TByteField, ftByte)
PLATFORM_DB_FIELD_CLASS(TWordField, ftWord)
PLATFORM_DB_FIELD_CLASS(TIntegerField, ftInteger)
PLATFORM_DB_FIELD_CLASS(TLongWordField, ftLongWord)
PLATFORM_DB_FIELD_CLASS(TAutoIncField, ftAutoInc)
PLATFORM_DB_FIELD_CLASS(TLargeintField, ftLargeint)
PLATFORM_DB_FIELD_CLASS(TFloatField, ftFloat)
PLATFORM_DB_FIELD_CLASS(TSingleField, ftSingle)
PLATFORM_DB_FIELD_CLASS(TExtendedField, ftExtended)
PLATFORM_DB_FIELD_CLASS(TCurrencyField, ftCurrency)
PLATFORM_DB_FIELD_CLASS(TBCDField, ftBCD)
PLATFORM_DB_FIELD_CLASS(TFMTBCDField, ftFMTBcd)
PLATFORM_DB_FIELD_CLASS(TBooleanField, ftBoolean)
PLATFORM_DB_FIELD_CLASS(TDateField, ftDate)
PLATFORM_DB_FIELD_CLASS(TTimeField, ftTime)
PLATFORM_DB_FIELD_CLASS(TDateTimeField, ftDateTime)
PLATFORM_DB_FIELD_CLASS(TSQLTimeStampField, ftTimeStamp)
PLATFORM_DB_FIELD_CLASS(TMemoField, ftMemo)
PLATFORM_DB_FIELD_CLASS(TWideMemoField, ftWideMemo)
PLATFORM_DB_FIELD_CLASS(TBlobField, ftBlob)
PLATFORM_DB_FIELD_CLASS(TBytesField, ftBytes)
PLATFORM_DB_FIELD_CLASS(TVarBytesField, ftVarBytes)
#undef PLATFORM_DB_FIELD_CLASS

// The class a dataset uses for the fields it creates itself; replaceable per type.
using TFieldFactory = std::function<TField*(TComponent* owner)>;
void RegisterDefaultFieldClass(TFieldType type, TFieldFactory factory);
TField* CreateDefaultField(TFieldType type, TComponent* owner);
String FieldTypeName(TFieldType type);   // "String", "Integer" ...

struct TFieldDef
{
    String Name;
    TFieldType DataType = ftUnknown;
    int Size = 0;
    int Precision = 0;
    int Scale = 0;
    bool Required = false;
    bool ReadOnly = false;
    // Where the server said the column comes from (0: computed)
    String OriginTable, OriginColumn;
    uint32_t OriginTableOid = 0;
    int OriginColumnNo = 0;
    bool InKey = false;
};

class TFieldDefs
{
public:
    int Count() const { return int(items_.size()); }
    TFieldDef& Items(int i) { return items_.at(size_t(i)); }
    const TFieldDef& Items(int i) const { return items_.at(size_t(i)); }
    TFieldDef& operator[](int i) { return Items(i); }
    TFieldDef& Add(const String& name, TFieldType type, int size = 0, bool required = false);
    TFieldDef& AddFieldDef() { items_.emplace_back(); return items_.back(); }
    int IndexOf(const String& name) const;  // case-insensitive
    TFieldDef* Find(const String& name);     // EDatabaseError "Field '%s' not found"
    void Clear() { items_.clear(); }
    void Update() {}
    const std::vector<TFieldDef>& All() const { return items_; }

private:
    std::vector<TFieldDef> items_;
};

class TFields
{
public:
    TFields();
    ~TFields();
    TFields(const TFields&) = delete;
    TFields& operator=(const TFields&) = delete;
    int Count() const { return int(list_.size()); }
    TField* operator[](int i) const { return list_.at(size_t(i)); }
    TField* Fields(int i) const { return list_.at(size_t(i)); }
    TField* FindField(const String& name) const;
    TField* FieldByName(const String& name) const; // EDatabaseError "Field '%s' not found"
    int IndexOf(const TField* f) const;
    const std::vector<TField*>& All() const { return list_; }

private:
    friend class TDataSet;
    friend class TField;
    // a field added, removed or renamed: the index by name is made again at the next look-up
    void Changed();
    std::vector<TField*> list_;
    struct Index;
    // made by the first look-up after a change; readers on several threads may make it at once, one is kept
    mutable std::atomic<Index*> index_{nullptr};
};
