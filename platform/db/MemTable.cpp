/*
 * Implements an in-memory dataset whose rows live in a RowStore, which one dataset can hold alone
 * or share with another. A data field reads and writes the value slot at FieldNo minus one, so
 * fields and store columns have to be set up together. Code that replaces the structure therefore
 * closes the dataset, rebuilds the definitions and fields, attaches or fills a store and opens
 * last. Code that changes rows directly raises the store's version and then calls Resync or Open.
 * The binary file format keeps each row's update state and the index definitions, while the XML
 * packet carries just fields and current values.
 */
#include "platform/db/MemTable.h"

#include "platform/db/RowStore.h"

#include <QDataStream>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using platform::DbRow;
using platform::RowStore;

TMemTable::TMemTable(TComponent* AOwner) : TDataSet(AOwner) {}

// With a store already attached the rows exist, so only the fields are bound to it. SetData,
// CloneCursor and the loaders rely on this: they attach or fill a store first and then call Open.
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
    // Without this detach, InternalOpen would bind the fields to the old store and the old rows
    // would reappear.
    AttachStore(nullptr);
    Open();
}

void TMemTable::EmptyDataSet()
{
    CheckActive();
    // Ends a pending edit while its row still exists; the clear below takes every row away.
    Cancel();
    RowStore& s = Store();
    // The rows leave the store outright instead of being marked usDeleted, so no deleted rows stay
    // behind in it. A cursor cloned onto the same store loses them as well.
    s.rows.clear();
    s.Stale();
    ++s.version;
    Resync();
}

// Live fields win over the definitions, since they describe the columns as they are now. The
// definitions are copied unchanged only when the source has no field objects.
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
        // FieldNo counts store columns from 1. A field with 0 or less has no value slot, so it
        // gets no definition here.
        if (f->FieldNo() <= 0)
            continue;
        TFieldDef& d = fieldDefs_.AddFieldDef();
        d.Name = f->FieldName();
        d.DataType = f->DataType();
        // For the two BCD types the definition's Size carries the number of decimals: a BCD field
        // with Scale 4 gets Size 4, whatever its own Size says.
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

// Makes this dataset a second cursor over the source's rows. The store is attached, not copied, so
// a change made through either dataset lands in the same rows. The fields are rebuilt from the
// source first, because they must fit the columns of that store. With reset false the source's
// index, sort and filter settings are taken over too.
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
        // Sort keys parsed from the former index settings no longer apply, so they have to be
        // parsed again.
        sortParsed_ = false;
    }
    (void)keepSettings;
    Open();
}

// Takes a full, independent copy of the source's store. It walks the stored rows and not the view,
// so filtered-out and deleted rows come along, with their status and change sequence. CopyDataSet,
// by contrast, takes only the rows in view and adds them as new ones.
void TMemTable::SetData(TDataSet& source)
{
    if (!source.Active())
        source.Open();
    // Settles an edit in progress, so that the rows are not read halfway through it.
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
        // Ids are handed out per store, so the copy takes a fresh one from this store's counter.
        c->id = s.nextId++;
        // Fits the row to the new store's width: a row holding 3 values in a 5-column store gains
        // two NULLs, and surplus values are cut off.
        c->values.resize(size_t(s.columns), Variant::Null());
        s.rows.push_back(c);
        // Keeps the next sequence number above each copied one. After rows with 4, 9 and 2 it is
        // at least 10, so later changes cannot reuse a number.
        s.nextSeq = std::max(s.nextSeq, r->changeSeq + 1);
    }
    s.logChanges = source.store_->logChanges;
    s.Stale();
    ++s.version;
    cachedUpdates_ = source.cachedUpdates_;
    Open();
}

// Copies the rows in the source's view, matching fields by name and converting each value to this
// dataset's field. If structure is set or this dataset is closed, it is rebuilt empty first;
// otherwise the rows are added to those already present. A field without a namesake in the source
// keeps what NewRow put there.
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
    // The pairs are worked out once, so the row loop needs no lookup by name. Both fields must
    // have a column, because both FieldNo values become slot indexes.
    std::vector<std::pair<const TField*, const TField*>> map;   // this field, source field
    for (int i = 0; i < fields_.Count(); ++i)
        if (fields_[i]->FieldNo() > 0)
            if (const TField* sf = source.FindField(fields_[i]->FieldName()))
                if (sf->FieldNo() > 0)
                    map.emplace_back(fields_[i], sf);
    // The view is read directly below, so it must be brought up to date first. It holds plain
    // pointers, which means no source row may be removed during the loop.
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

// Appends a window of the source's view and returns the number of rows added, or 0 if either
// dataset is closed. Unlike CopyDataSet it never opens or rebuilds anything, and it does not move
// to the first row.
int TMemTable::AppendRowsFrom(TDataSet& source, int from, int count)
{
    if (!source.Active() || !Active())
        return 0;
    CheckBrowseMode();
    RowStore& s = Store();
    std::vector<std::pair<const TField*, const TField*>> map;   // this field, source field
    for (int i = 0; i < fields_.Count(); ++i)
        if (fields_[i]->FieldNo() > 0)
            if (const TField* sf = source.FindField(fields_[i]->FieldName()))
                if (sf->FieldNo() > 0)
                    map.emplace_back(fields_[i], sf);
    source.EnsureView();
    const int total = int(source.view_.size());
    // With 10 rows, from 8 and count 5, begin is 8 and end is min(10, 13) = 10, so 2 rows are
    // added. A negative from starts at 0 and a negative count gives an empty range. The sum is
    // done in 64 bits so that a huge count cannot overflow.
    const int begin = std::clamp(from, 0, total);
    const int end = int(std::min<int64_t>(total, int64_t(begin) + std::max(0, count)));
    for (int i = begin; i < end; ++i)
    {
        const DbRow* r = source.view_[size_t(i)];
        auto n = s.NewRow();
        for (const auto& [mine, theirs] : map)
            n->values[size_t(mine->FieldNo() - 1)] = mine->Convert(r->values[size_t(theirs->FieldNo() - 1)]);
        s.rows.push_back(n);
    }
    // An empty range leaves the store's version and the cursor alone.
    if (end > begin)
    {
        ++s.version;
        Resync();
    }
    return end - begin;
}

// --- files

namespace
{
const quint32 kMagic = 0x544d5431;   // "TMT1"

// Writes one byte for the kind, then the payload; NULL and unassigned values are the byte alone.
// The numbers of Variant::Kind are thus part of the file format. Each payload type must match its
// branch in ReadVariant, because the stream holds no markers to recover by. Currency goes out as
// whole units, which avoids rounding.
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

// Mirrors WriteVariant branch by branch. A kind without a branch consumes no payload and yields
// NULL. Read failures are not reported here; they stay in the stream's status, which LoadFromFile
// checks.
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

// The binary layout is magic, field list, index definitions, row count with log flag, then the
// rows. LoadFromFile reads exactly this sequence, so any change must be made in both. All stored
// rows are written, deleted ones included.
void TMemTable::SaveToFile(const String& fileName, TFormat format) const
{
    if (format == TFormat::XML)
    {
        SaveToXml(fileName);
        return;
    }
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, f.errorString()));
    QDataStream out(&f);
    // The encoding of strings and numbers depends on this version, so it must equal the one set in
    // LoadFromFile.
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
    // Without a store the file still gets its structure, with zero rows and the log flag true.
    out << rows << (store_ ? store_->logChanges : true);
    if (store_)
        for (const auto& r : store_->rows)
        {
            // The number of original values is stored per row because it can differ. With 3
            // fields, a row without originals writes 0 here and 3 values, while one with 3
            // originals writes 3 here and 6 values.
            out << qint32(r->status) << quint64(r->changeSeq) << qint32(r->original.size());
            for (const TField* fl : data)
                WriteVariant(out, r->values[size_t(fl->FieldNo() - 1)]);
            for (const Variant& v : r->original)
                WriteVariant(out, v);
        }
    // The stream keeps its first error, so one check covers all the writes above.
    if (out.status() != QDataStream::Ok)
        throw EWriteError(QStringLiteral("Error writing file \"%1\"").arg(fileName));
}

void TMemTable::LoadFromFile(const String& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
    // The content decides the format, not the file name. Peeking leaves the position at the start
    // for whichever reader follows. A binary file begins with the letter T from the magic, so it
    // cannot be taken for XML.
    if (f.peek(64).trimmed().startsWith('<'))
    {
        LoadFromXml(f, fileName);
        return;
    }
    QDataStream in(&f);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    in >> magic;
    // This test comes before Close, so a file of another type leaves the present data untouched.
    // Damage found further on does not.
    if (magic != kMagic)
        throw EReadError(QStringLiteral("\"%1\" is not a dataset file").arg(fileName));
    Close();
    DestroyFields();
    fieldDefs_.Clear();
    qint32 n = 0;
    in >> n;
    // The status test ends the loop early when the file stops before the announced count is
    // reached.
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
    // The store has to follow the fields and precede the rows, since its column count sets how
    // many values are read per row.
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
        // Replaces the state NewRow gave the row, so that a row saved as deleted or modified comes
        // back as such.
        r->status = TUpdateStatus(status);
        r->changeSeq = seq;
        for (qint32 c = 0; c < s.columns; ++c)
            r->values[size_t(c)] = ReadVariant(in);
        for (qint32 c = 0; c < norig; ++c)
            r->original.push_back(ReadVariant(in));
        // Same rule as in SetData: a row with sequence 7 pushes the next number to at least 8.
        s.nextSeq = std::max<uint64_t>(s.nextSeq, seq + 1);
        s.rows.push_back(r);
    }
    if (in.status() != QDataStream::Ok)
    {
        // Drops the partly filled store and the fields, so the dataset stays closed instead of
        // showing some of the rows.
        AttachStore(nullptr);
        DestroyFields();
        throw EReadError(QStringLiteral("\"%1\" is damaged or cut short").arg(fileName));
    }
    s.logChanges = log;
    s.Stale();
    ++s.version;
    Open();
}

// --- XML data packets: <DATAPACKET><METADATA><FIELDS><FIELD .../></FIELDS></METADATA><ROWDATA><ROW><V k=".."
// >text</V>...</ROW></ROWDATA></DATAPACKET>, one V per data field in field order; k is the value's kind.

namespace
{
const char* const kPacket = "DATAPACKET";

// Text form of a value for the XML packet, undone by TextVariant. Seventeen significant digits are
// enough to restore any double exactly. Currency is written as raw units and bytes as Base64. NULL
// gives empty text, so the kind has to be stored beside it.
String VariantText(const Variant& v)
{
    switch (v.GetKind())
    {
    case Variant::Kind::Bool:
    case Variant::Kind::Int: return QString::number(v.IntValue());
    case Variant::Kind::Double:
    case Variant::Kind::DateTime: return QString::number(v.DoubleValue(), 'g', 17);
    case Variant::Kind::Currency: return QString::number(v.AsCurrency().Units());
    case Variant::Kind::Bcd: return v.AsBcd().ToText();
    case Variant::Kind::String: return v.StringValue();
    case Variant::Kind::Bytes: return QString::fromLatin1(v.AsBytes().toBase64());
    default: return String();
    }
}

// Returns false for an unknown kind or for a number that does not parse, and the loader then
// rejects the packet. For a Bool any nonzero number counts as true.
bool TextVariant(int kind, const String& t, Variant& out)
{
    bool ok = true;
    switch (Variant::Kind(kind))
    {
    case Variant::Kind::Unassigned: out = Variant(); break;
    case Variant::Kind::Null: out = Variant::Null(); break;
    case Variant::Kind::Bool: out = Variant(t.toLongLong(&ok) != 0); break;
    case Variant::Kind::Int: out = Variant(static_cast<long long>(t.toLongLong(&ok))); break;
    case Variant::Kind::Double: out = Variant(t.toDouble(&ok)); break;
    case Variant::Kind::DateTime: out = Variant(TDateTime(t.toDouble(&ok))); break;
    case Variant::Kind::Currency: out = Variant(Currency::FromUnits(t.toLongLong(&ok))); break;
    case Variant::Kind::Bcd: out = Variant(TBcd::FromText(t)); break;
    case Variant::Kind::String: out = Variant(t); break;
    case Variant::Kind::Bytes: out = Variant(QByteArray::fromBase64(t.toLatin1())); break;
    default: return false;
    }
    return ok;
}
} // namespace

// Writes less than the binary format: index definitions, row status, original values and the log
// flag are left out. Rows loaded back are therefore plain new rows without change history.
void TMemTable::SaveToXml(const String& fileName) const
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, f.errorString()));
    QXmlStreamWriter w(&f);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(kPacket);
    w.writeAttribute("Version", "1");
    w.writeStartElement("METADATA");
    w.writeStartElement("FIELDS");
    std::vector<const TField*> data;
    for (int i = 0; i < fields_.Count(); ++i)
        if (fields_[i]->FieldNo() > 0)
            data.push_back(fields_[i]);
    for (const TField* fl : data)
    {
        w.writeEmptyElement("FIELD");
        w.writeAttribute("attrname", fl->FieldName());
        w.writeAttribute("fieldtype", QString::number(int(fl->DataType())));
        w.writeAttribute("WIDTH", QString::number(fl->Size()));
        w.writeAttribute("PRECISION", QString::number(fl->Precision()));
        w.writeAttribute("SCALE", QString::number(fl->Scale()));
        if (fl->Required())
            w.writeAttribute("required", "true");
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement("ROWDATA");
    if (store_)
        for (const auto& r : store_->rows)
        {
            // A deleted row stays in the store with this status. The packet has no place for a
            // status, so writing the row would bring it back to life on loading.
            if (r->status == usDeleted)
                continue;
            w.writeStartElement("ROW");
            for (const TField* fl : data)
            {
                const Variant& v = r->values[size_t(fl->FieldNo() - 1)];
                w.writeStartElement("V");
                // An empty string and a NULL both have empty text; only this attribute tells them
                // apart.
                w.writeAttribute("k", QString::number(int(v.GetKind())));
                w.writeCharacters(VariantText(v));
                w.writeEndElement();
            }
            w.writeEndElement();
        }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    // Pushes buffered data out now, so that a full disk shows up in the check below and not
    // unnoticed when the file closes.
    f.flush();
    if (w.hasError() || f.error() != QFileDevice::NoError)
        throw EWriteError(QStringLiteral("Error writing file \"%1\"").arg(fileName));
}

// Parses the whole packet into local lists before touching the dataset, so a bad packet throws
// with the present fields and rows intact. METADATA must precede ROWDATA, because each row's value
// count is checked against the fields read so far.
void TMemTable::LoadFromXml(QIODevice& dev, const String& fileName)
{
    QXmlStreamReader x(&dev);
    auto bad = [&](const QString& why) {
        return EReadError(QStringLiteral("\"%1\" is not a readable data packet: %2").arg(fileName, why));
    };
    if (!x.readNextStartElement() || x.name() != QLatin1String(kPacket))
        throw bad("no packet");
    std::vector<TFieldDef> defs;
    std::vector<std::vector<Variant>> rows;
    while (x.readNextStartElement())
    {
        if (x.name() == QLatin1String("METADATA"))
        {
            while (x.readNextStartElement())
            {
                if (x.name() != QLatin1String("FIELDS"))
                {
                    // Unknown elements are skipped with all their children; otherwise the next
                    // read would step into them and take a nested element for one of this level.
                    x.skipCurrentElement();
                    continue;
                }
                while (x.readNextStartElement())
                {
                    if (x.name() == QLatin1String("FIELD"))
                    {
                        const QXmlStreamAttributes a = x.attributes();
                        TFieldDef d;
                        d.Name = a.value("attrname").toString();
                        d.DataType = TFieldType(a.value("fieldtype").toInt());
                        d.Size = a.value("WIDTH").toInt();
                        d.Precision = a.value("PRECISION").toInt();
                        d.Scale = a.value("SCALE").toInt();
                        d.Required = a.value("required") == QLatin1String("true");
                        if (d.Name.isEmpty())
                            throw bad("a field without a name");
                        defs.push_back(d);
                    }
                    x.skipCurrentElement();
                }
            }
        }
        else if (x.name() == QLatin1String("ROWDATA"))
        {
            while (x.readNextStartElement())
            {
                if (x.name() != QLatin1String("ROW"))
                {
                    x.skipCurrentElement();
                    continue;
                }
                std::vector<Variant> row;
                while (x.readNextStartElement())
                {
                    bool okKind = false;
                    const int kind = x.attributes().value("k").toInt(&okKind);
                    // Reading the text moves the reader on to the closing tag, so the k attribute
                    // has to be fetched before it.
                    const String text = x.readElementText();
                    Variant v;
                    if (!okKind || !TextVariant(kind, text, v))
                        throw bad(QStringLiteral("a value that cannot be read in row %1").arg(rows.size() + 1));
                    row.push_back(v);
                }
                // Values are matched to fields by position alone, so a missing or extra one would
                // shift the rest. The row is not in the list yet, hence the plus one for a number
                // counted from 1.
                if (row.size() != defs.size())
                    throw bad(QStringLiteral("row %1 has %2 values for %3 fields").arg(rows.size() + 1).arg(row.size()).arg(defs.size()));
                rows.push_back(std::move(row));
            }
        }
        else
            x.skipCurrentElement();
    }
    // Malformed XML also makes readNextStartElement return false, so the loops above can end as if
    // the packet were complete. Only this check tells the two cases apart.
    if (x.hasError())
        throw bad(x.errorString());
    Close();
    DestroyFields();
    fieldDefs_.Clear();
    // The packet holds no index definitions, and the old ones may name fields that no longer
    // exist.
    indexDefs_.Clear();
    for (const TFieldDef& d : defs)
        fieldDefs_.AddFieldDef() = d;
    CreateFields();
    NewStore();
    RowStore& s = Store();
    for (auto& values : rows)
    {
        auto r = s.NewRow();
        for (size_t c = 0; c < values.size() && c < r->values.size(); ++c)
            r->values[c] = values[c];
        s.rows.push_back(r);
    }
    s.Stale();
    ++s.version;
    Open();
}
