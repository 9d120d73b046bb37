/*
 * Loads an XML data packet into a memory table in two passes. The field list is read and checked
 * first, and Table is closed and redefined only once at least one field was found, so an earlier
 * failure leaves its old contents alone. The second pass appends one record per row element,
 * converting each attribute's text according to the type its field was given. The collected list
 * links the passes: its order is the order of the table's fields. A value that cannot be converted
 * to a number or date is skipped without failing the load.
 */
#include "platform/os/DataPacket.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/Xml.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"

#include <vector>

namespace
{
// One field as the packet describes it. Latime is 0 when the width is absent or is no number,
// because toInt gives 0 for both.
struct Camp
{
    String Nume, Tip;
    int Latime = 0;
};

// Compares in lower case; a type not listed here becomes a string field, so its values are kept as
// the text they came in.
TFieldType TipCamp(const String &Tip)
{
    const String t = Tip.toLower();
    if (t == "i1" || t == "i2" || t == "i4" || t == "ui1" || t == "ui2")
        return ftInteger;
    // ui4 belongs here and not with the integers above: an unsigned four-byte value reaches
    // 4294967295, beyond a signed 32-bit integer.
    if (t == "i8" || t == "ui4" || t == "ui8")
        return ftLargeint;
    if (t == "r8" || t == "r4" || t == "fixed" || t == "fixedfmt")
        return ftFloat;
    if (t == "boolean")
        return ftBoolean;
    if (t == "date" || t == "datetime" || t == "sqldatetime" || t == "time")
        return ftDateTime;
    return ftString;
}

// "YYYYMMDD", optionally "THH:MM:SSmmm"; a text that is no date gives false.
bool Data(const String &Text, TDateTime &Valoare)
{
    const String s = Text.trimmed();
    // ok carries through the next three lines: once one part fails to parse, the later ones are
    // not tried and the date is refused.
    bool ok = s.size() >= 8;
    const int an = ok ? s.mid(0, 4).toInt(&ok) : 0;
    const int luna = ok ? s.mid(4, 2).toInt(&ok) : 0;
    const int zi = ok ? s.mid(6, 2).toInt(&ok) : 0;
    if (!ok || luna < 1 || luna > 12 || zi < 1 || zi > 31)
        return false;
    int ora = 0, min = 0, sec = 0, ms = 0;
    const int t = s.indexOf(QChar('T'));
    if (t >= 0)
    {
        // "20240131T14:30:15250" splits into "14", "30" and "15250", giving second 15 and
        // millisecond 250. Missing parts count as 0, since value() returns an empty text past the
        // end of the list.
        const QStringList p = s.mid(t + 1).split(QChar(':'));
        ora = p.value(0).toInt();
        min = p.value(1).toInt();
        sec = p.value(2).left(2).toInt();
        ms = p.value(2).mid(2).toInt();
    }
    try
    {
        Valoare = EncodeDateTime(an, luna, zi, ora, min, sec, ms);
    }
    catch (const Exception &)
    {
        return false;
    }
    return true;
}
} // namespace

bool LoadDataPacket(const String &FileName, TMemTable &Table, String &Error)
{
    Error.clear();
    platform::XmlDocument doc;
    try
    {
        doc.LoadFromFile(FileName);
    }
    catch (const Exception &e)
    {
        Error = e.Message();
        return false;
    }
    const platform::XmlNode radacina = doc.DocumentElement();
    if (radacina.IsNull() || radacina.Name().compare("DATAPACKET", Qt::CaseInsensitive) != 0)
    {
        Error = FileName + ": no data packet";
        return false;
    }
    const platform::XmlNode campuri = radacina.FindChild("METADATA").FindChild("FIELDS");
    std::vector<Camp> lista;
    if (!campuri.IsNull())
        for (const platform::XmlNode &f : campuri.Children())
            if (f.NodeKind() == platform::XmlNode::Kind::Element && f.Name().compare("FIELD", Qt::CaseInsensitive) == 0)
                lista.push_back({f.Attribute("attrname"), f.Attribute("fieldtype"), f.Attribute("WIDTH").toInt()});
    if (lista.empty())
    {
        Error = FileName + ": the data packet has no fields";
        return false;
    }
    Table.Close();
    Table.FieldDefs().Clear();
    for (const Camp &c : lista)
    {
        const TFieldType t = TipCamp(c.Tip);
        if (t == ftString)
            Table.FieldDefs().Add(c.Nume, ftString, c.Latime > 0 ? c.Latime : 255);
        else
            Table.FieldDefs().Add(c.Nume, t);
    }
    Table.CreateDataSet();
    const platform::XmlNode randuri = radacina.FindChild("ROWDATA");
    // A packet with fields but no row section is valid and yields an empty table.
    if (randuri.IsNull())
        return true;
    for (const platform::XmlNode &r : randuri.Children())
    {
        if (r.NodeKind() != platform::XmlNode::Kind::Element)
            continue;
        Table.Append();
        for (size_t i = 0; i < lista.size(); ++i)
        {
            // An attribute the row does not carry leaves its field unassigned, which is different
            // from an empty text.
            if (!r.HasAttribute(lista[i].Nume))
                continue;
            const String v = r.Attribute(lista[i].Nume);
            // Index i fits both lists because the field definitions were added in the order of
            // lista.
            TField *f = Table.Fields(int(i));
            switch (f->DataType())
            {
            case ftInteger:
            case ftLargeint:
            {
                bool ok = false;
                const qlonglong n = v.trimmed().toLongLong(&ok);
                if (ok)
                    f->SetAsLargeInt(n);
                break;
            }
            case ftFloat:
            {
                double d = 0;
                if (TryStrToFloat(v.trimmed(), d, TFormatSettings::Invariant()))
                    f->SetAsFloat(d);
                break;
            }
            case ftBoolean:
                // Anything but "TRUE", in any case, is stored as false.
                f->SetAsBoolean(v.trimmed().compare("TRUE", Qt::CaseInsensitive) == 0);
                break;
            case ftDateTime:
            {
                TDateTime d = 0;
                if (Data(v, d))
                    f->SetAsDateTime(d);
                break;
            }
            default:
                f->SetAsString(v);
                break;
            }
        }
        Table.Post();
    }
    Table.First();
    return true;
}
