#include "platform/db/MemTable.h"

#include "platform/db/RowStore.h"

#include <QDataStream>
#include <QFile>

using platform::DbRow;
using platform::RowStore;

TMemTable::TMemTable(TComponent* AOwner) : TDataSet(AOwner) {}

void TMemTable::InternalOpen()
{
    if (store_)
    {
        BindFields();
        return;
    }
    TDataSet::InternalOpen();
}

void TMemTable::CreateDataSet()
{
    Close();
    AttachStore(nullptr);
    Open();
}

void TMemTable::EmptyDataSet()
{
    CheckActive();
    Cancel();
    RowStore& s = Store();
    s.rows.clear();
    s.Stale();
    ++s.version;
    Resync();
}

void TMemTable::CopyFieldDefs(const TDataSet& source)
{
    fieldDefs_.Clear();
    if (source.Fields().Count() == 0)
    {
        for (const TFieldDef& d : source.FieldDefs().All())
            fieldDefs_.AddFieldDef() = d;
        return;
    }
    for (int i = 0; i < source.Fields().Count(); ++i)
    {
        const TField* f = source.Fields()[i];
        if (f->FieldNo() <= 0)
            continue;
        TFieldDef& d = fieldDefs_.AddFieldDef();
        d.Name = f->FieldName();
        d.DataType = f->DataType();
        d.Size = (f->DataType() == ftBCD || f->DataType() == ftFMTBcd) ? f->Scale() : f->Size();
        d.Precision = f->Precision();
        d.Scale = f->Scale();
        d.Required = f->Required();
        d.ReadOnly = f->ReadOnly();
        d.OriginTable = f->OriginTable();
        d.OriginColumn = f->OriginColumn();
        d.OriginTableOid = f->OriginTableOid();
        d.OriginColumnNo = f->OriginColumnNo();
        d.InKey = f->ProviderFlags().Contains(pfInKey);
    }
}

void TMemTable::CloneCursor(TDataSet& source, bool reset, bool keepSettings)
{
    if (!source.Active() || !source.store_)
        throw EDatabaseError(QStringLiteral("%1: Cannot clone a closed dataset").arg(Name()));
    Close();
    DestroyFields();
    CopyFieldDefs(source);
    CreateFields();
    // the same columns of the same store, in the same order
    for (int i = 0; i < fields_.Count(); ++i)
        fields_[i]->SetDisplayLabel(source.FindField(fields_[i]->FieldName())->DisplayLabel());
    AttachStore(source.store_);
    cachedUpdates_ = source.cachedUpdates_;
    updateOptions_ = source.updateOptions_;
    if (!reset)
    {
        indexDefs_ = source.indexDefs_;
        indexName_ = source.indexName_;
        indexFieldNames_ = source.indexFieldNames_;
        filterOptions_ = source.filterOptions_;
        filterText_ = source.filterText_;
        filtered_ = source.filtered_;
        filterChanges_ = source.filterChanges_;
        sortParsed_ = false;
    }
    (void)keepSettings;
    Open();
}

void TMemTable::SetData(TDataSet& source)
{
    if (!source.Active())
        source.Open();
    source.CheckBrowseMode();
    Close();
    DestroyFields();
    CopyFieldDefs(source);
    CreateFields();
    NewStore();
    RowStore& s = Store();
    for (const auto& r : source.store_->rows)
    {
        auto c = std::make_shared<DbRow>(*r);
        c->id = s.nextId++;
        c->values.resize(size_t(s.columns), Variant::Null());
        s.rows.push_back(c);
        s.nextSeq = std::max(s.nextSeq, r->changeSeq + 1);
    }
    s.logChanges = source.store_->logChanges;
    s.Stale();
    ++s.version;
    cachedUpdates_ = source.cachedUpdates_;
    Open();
}

void TMemTable::CopyDataSet(TDataSet& source, bool structure)
{
    if (!source.Active())
        source.Open();
    source.CheckBrowseMode();
    if (structure || !Active())
    {
        Close();
        DestroyFields();
        CopyFieldDefs(source);
        CreateDataSet();
    }
    CheckBrowseMode();
    RowStore& s = Store();
    std::vector<std::pair<const TField*, const TField*>> map;   // this field, source field
    for (int i = 0; i < fields_.Count(); ++i)
        if (fields_[i]->FieldNo() > 0)
            if (const TField* sf = source.FindField(fields_[i]->FieldName()))
                if (sf->FieldNo() > 0)
                    map.emplace_back(fields_[i], sf);
    source.EnsureView();
    for (const DbRow* r : source.view_)
    {
        auto n = s.NewRow();
        for (const auto& [mine, theirs] : map)
            n->values[size_t(mine->FieldNo() - 1)] = mine->Convert(r->values[size_t(theirs->FieldNo() - 1)]);
        s.rows.push_back(n);
    }
    ++s.version;
    Resync();
    First();
}

// --- files

namespace
{
const quint32 kMagic = 0x544d5431;   // "TMT1"

void WriteVariant(QDataStream& out, const Variant& v)
{
    out << quint8(v.GetKind());
    switch (v.GetKind())
    {
    case Variant::Kind::Bool: out << bool(v.IntValue()); break;
    case Variant::Kind::Int: out << qint64(v.IntValue()); break;
    case Variant::Kind::Double:
    case Variant::Kind::DateTime: out << v.DoubleValue(); break;
    case Variant::Kind::Currency: out << qint64(v.AsCurrency().Units()); break;
    case Variant::Kind::Bcd: out << v.AsBcd().ToText(); break;
    case Variant::Kind::String: out << v.StringValue(); break;
    case Variant::Kind::Bytes: out << v.AsBytes(); break;
    default: break;
    }
}

Variant ReadVariant(QDataStream& in)
{
    quint8 k = 0;
    in >> k;
    switch (Variant::Kind(k))
    {
    case Variant::Kind::Bool: { bool b; in >> b; return Variant(b); }
    case Variant::Kind::Int: { qint64 i; in >> i; return Variant(static_cast<long long>(i)); }
    case Variant::Kind::Double: { double d; in >> d; return Variant(d); }
    case Variant::Kind::DateTime: { double d; in >> d; return Variant(TDateTime(d)); }
    case Variant::Kind::Currency: { qint64 u; in >> u; return Variant(Currency::FromUnits(u)); }
    case Variant::Kind::Bcd: { String s; in >> s; return Variant(TBcd::FromText(s)); }
    case Variant::Kind::String: { String s; in >> s; return Variant(s); }
    case Variant::Kind::Bytes: { QByteArray b; in >> b; return Variant(b); }
    case Variant::Kind::Unassigned: return Variant();
    default: return Variant::Null();
    }
}
} // namespace

void TMemTable::SaveToFile(const String& fileName) const
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, f.errorString()));
    QDataStream out(&f);
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic;
    std::vector<const TField*> data;
    for (int i = 0; i < fields_.Count(); ++i)
        if (fields_[i]->FieldNo() > 0)
            data.push_back(fields_[i]);
    out << qint32(data.size());
    for (const TField* fl : data)
        out << fl->FieldName() << qint32(fl->DataType()) << qint32(fl->Size()) << qint32(fl->Precision())
            << qint32(fl->Scale()) << fl->Required();
    out << qint32(indexDefs_.Count());
    for (int i = 0; i < indexDefs_.Count(); ++i)
    {
        const TIndexDef& d = indexDefs_.Items(i);
        out << d.Name << d.Fields << d.DescFields << d.CaseInsFields << quint64(d.Options.Bits());
    }
    const qint32 rows = store_ ? qint32(store_->rows.size()) : 0;
    out << rows << (store_ ? store_->logChanges : true);
    if (store_)
        for (const auto& r : store_->rows)
        {
            out << qint32(r->status) << quint64(r->changeSeq) << qint32(r->original.size());
            for (const TField* fl : data)
                WriteVariant(out, r->values[size_t(fl->FieldNo() - 1)]);
            for (const Variant& v : r->original)
                WriteVariant(out, v);
        }
    if (out.status() != QDataStream::Ok)
        throw EWriteError(QStringLiteral("Error writing file \"%1\"").arg(fileName));
}

void TMemTable::LoadFromFile(const String& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
    QDataStream in(&f);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    in >> magic;
    if (magic != kMagic)
        throw EReadError(QStringLiteral("\"%1\" is not a dataset file").arg(fileName));
    Close();
    DestroyFields();
    fieldDefs_.Clear();
    qint32 n = 0;
    in >> n;
    for (qint32 i = 0; i < n && in.status() == QDataStream::Ok; ++i)
    {
        TFieldDef& d = fieldDefs_.AddFieldDef();
        qint32 type, size, prec, scale;
        in >> d.Name >> type >> size >> prec >> scale >> d.Required;
        d.DataType = TFieldType(type);
        d.Size = size;
        d.Precision = prec;
        d.Scale = scale;
    }
    qint32 ni = 0;
    in >> ni;
    indexDefs_.Clear();
    for (qint32 i = 0; i < ni && in.status() == QDataStream::Ok; ++i)
    {
        TIndexDef& d = indexDefs_.AddIndexDef();
        quint64 bits;
        in >> d.Name >> d.Fields >> d.DescFields >> d.CaseInsFields >> bits;
        d.Options = TIndexOptions::FromBits(bits);
    }
    CreateFields();
    NewStore();
    RowStore& s = Store();
    qint32 rows = 0;
    bool log = true;
    in >> rows >> log;
    for (qint32 i = 0; i < rows && in.status() == QDataStream::Ok; ++i)
    {
        auto r = s.NewRow();
        qint32 status, norig;
        quint64 seq;
        in >> status >> seq >> norig;
        r->status = TUpdateStatus(status);
        r->changeSeq = seq;
        for (qint32 c = 0; c < s.columns; ++c)
            r->values[size_t(c)] = ReadVariant(in);
        for (qint32 c = 0; c < norig; ++c)
            r->original.push_back(ReadVariant(in));
        s.nextSeq = std::max<uint64_t>(s.nextSeq, seq + 1);
        s.rows.push_back(r);
    }
    if (in.status() != QDataStream::Ok)
    {
        AttachStore(nullptr);
        DestroyFields();
        throw EReadError(QStringLiteral("\"%1\" is damaged or cut short").arg(fileName));
    }
    s.logChanges = log;
    s.Stale();
    ++s.version;
    Open();
}
