#include "platform/rtl/Dbf.h"

#include "platform/rtl/Encodings.h"

#include <QByteArray>
#include <QFile>

#include <cstdint>

namespace platform {
namespace {

uint32_t U32(const QByteArray& b, int at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t U16(const QByteArray& b, int at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

void Put16(QByteArray& b, int at, uint32_t v)
{
    b[at] = char(v & 0xff);
    b[at + 1] = char((v >> 8) & 0xff);
}
void Put32(QByteArray& b, int at, uint32_t v)
{
    Put16(b, at, v & 0xffff);
    Put16(b, at + 2, v >> 16);
}

bool Fail(String* Error, const String& Why)
{
    if (Error)
        *Error = Why;
    return false;
}

} // namespace

int DbfTable::FieldIndex(const String& Name) const
{
    for (size_t i = 0; i < Fields.size(); ++i)
        if (Fields[i].Name.compare(Name.trimmed(), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool ReadDbfFile(const String& FileName, DbfTable& Table, String* Error)
{
    Table = DbfTable();
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return Fail(Error, f.errorString());
    const QByteArray b = f.readAll();
    if (b.size() < 33)
        return Fail(Error, "Fisierul nu este o tabela dBASE");
    const uint32_t nrRanduri = U32(b, 4);
    const int antet = U16(b, 8), lungimeRand = U16(b, 10);
    if (antet < 33 || antet > b.size() || lungimeRand < 1)
        return Fail(Error, "Fisierul nu este o tabela dBASE");
    const TEncoding* text = TEncoding::ANSI();
    int deplasare = 1; // after the deletion mark
    for (int at = 32; at + 32 <= antet && b[at] != '\r'; at += 32)
    {
        DbfField c;
        const QByteArray nume = b.mid(at, 11);
        const int zero = nume.indexOf('\0');
        c.Name = String::fromLatin1(zero >= 0 ? nume.left(zero) : nume).trimmed().toUpper();
        c.Type = b[at + 11];
        c.Length = uint8_t(b[at + 16]);
        c.Decimals = uint8_t(b[at + 17]);
        // long text fields keep the high byte of their length in the decimals
        if (c.Type == 'C' && c.Decimals > 0)
        {
            c.Length += c.Decimals * 256;
            c.Decimals = 0;
        }
        deplasare += c.Length;
        Table.Fields.push_back(c);
    }
    if (Table.Fields.empty() || deplasare > lungimeRand)
    {
        Table = DbfTable();
        return Fail(Error, "Fisierul nu este o tabela dBASE");
    }
    for (uint32_t r = 0; r < nrRanduri; ++r)
    {
        const qsizetype start = qsizetype(antet) + qsizetype(r) * lungimeRand;
        if (start + lungimeRand > b.size())
        {
            Table = DbfTable();
            return Fail(Error, "Tabela dBASE este trunchiata");
        }
        if (b[start] == '*')
            continue;
        std::vector<String> rand;
        rand.reserve(Table.Fields.size());
        qsizetype at = start + 1;
        for (const DbfField& c : Table.Fields)
        {
            String v = text->GetString(b.mid(at, c.Length));
            at += c.Length;
            while (!v.isEmpty() && (v.back() == ' ' || v.back() == QChar('\0')))
                v.chop(1);
            if (c.Type != 'C')
                v = v.trimmed();
            rand.push_back(v);
        }
        Table.Rows.push_back(std::move(rand));
    }
    return true;
}

bool WriteDbfFile(const String& FileName, const DbfTable& Table, String* Error)
{
    if (Table.Fields.empty())
        return Fail(Error, "Tabela fara campuri");
    const int antet = 32 + 32 * int(Table.Fields.size()) + 1;
    int lungimeRand = 1;
    for (const DbfField& c : Table.Fields)
        lungimeRand += c.Length;
    QByteArray b(antet, '\0');
    b[0] = char(0x03);
    b[1] = char(124);
    b[2] = 1;
    b[3] = 1;
    Put32(b, 4, uint32_t(Table.Rows.size()));
    Put16(b, 8, uint32_t(antet));
    Put16(b, 10, uint32_t(lungimeRand));
    for (size_t i = 0; i < Table.Fields.size(); ++i)
    {
        const DbfField& c = Table.Fields[i];
        const int at = 32 + 32 * int(i);
        const QByteArray nume = c.Name.toUpper().toLatin1().left(10);
        for (int k = 0; k < nume.size(); ++k)
            b[at + k] = nume[k];
        b[at + 11] = c.Type;
        b[at + 16] = char(c.Length & 0xff);
        // long texts keep the high byte of their length where numbers keep their decimals
        b[at + 17] = char(c.Type == 'C' ? (c.Length >> 8) & 0xff : c.Decimals);
    }
    b[antet - 1] = '\r';
    const TEncoding* text = TEncoding::ANSI();
    for (const std::vector<String>& r : Table.Rows)
    {
        b.append(' ');
        for (size_t i = 0; i < Table.Fields.size(); ++i)
        {
            const DbfField& c = Table.Fields[i];
            QByteArray v = text->GetBytes(i < r.size() ? r[i] : String()).left(c.Length);
            const QByteArray umplutura(c.Length - v.size(), ' ');
            b.append(c.Type == 'N' || c.Type == 'F' ? umplutura + v : v + umplutura);
        }
    }
    b.append(char(0x1a));
    QFile f(FileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(b) != b.size())
        return Fail(Error, f.errorString());
    return true;
}

} // namespace platform
