// Excel 97 files of the spreadsheet export: a BIFF8 workbook stream (fonts, number formats, cell formats, a
// palette of 56 colours, sheets with cells, column widths and merged areas) in a compound file.

#include "lists/ListaExport.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

namespace ListaExport
{
namespace
{
// Little-endian record data.
struct TBytes
{
    QByteArray B;
    TBytes &u8(uint32_t v)
    {
        // Higher bits are dropped, which u16 and u32 rely on to split a value: u16(0x1234) appends
        // 34, then 12.
        B.append(char(v & 0xFF));
        return *this;
    }
    TBytes &u16(uint32_t v) { return u8(v).u8(v >> 8); }
    TBytes &u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    TBytes &f64(double d)
    {
        uint64_t v;
        // Copies the bit pattern of the double without converting its value; the low half is then
        // written first, as for the integers.
        std::memcpy(&v, &d, 8);
        return u32(uint32_t(v)).u32(uint32_t(v >> 32));
    }
    // A string of UTF-16 characters after its flags byte (the caller writes the length).
    TBytes &Chars(const String &s)
    {
        u8(1);
        for (QChar c : s)
            u16(c.unicode());
        return *this;
    }
};

// Appends a four-byte header and the data. The size field has 16 bits, so a caller with long data
// must split it first, as WriteSst and the merged areas in SheetStream do.
void Record(QByteArray &out, uint16_t type, const QByteArray &data)
{
    TBytes h;
    h.u16(type).u16(uint32_t(data.size()));
    out += h.B;
    out += data;
}

// The palette's 56 entries as they are given out: a colour met again takes its entry, a new one the next free
// entry, and past 56 colours the nearest entry.
class TPalette
{
public:
    // Results run from 8 to 63, because indices 0 to 7 are fixed colours outside the palette
    // record. The first colour asked for gets 8 and the second 9. Since entries are given out on
    // demand, Data must be called after the last Index.
    int Index(uint32_t rgb)
    {
        for (size_t i = 0; i < FColors.size(); ++i)
            if (FColors[i] == rgb)
                return 8 + int(i);
        if (FColors.size() < 56)
        {
            FColors.push_back(rgb);
            return 8 + int(FColors.size()) - 1;
        }
        size_t best = 0;
        int64_t bestD = INT64_MAX;
        for (size_t i = 0; i < FColors.size(); ++i)
        {
            auto d = [](uint32_t a, uint32_t b, int s)
            {
                const int64_t x = int64_t((a >> s) & 0xFF) - int64_t((b >> s) & 0xFF);
                return x * x;
            };
            // Squared distance over the three colour bytes. Against 0x000000, the colour 0x030400
            // gives 0 + 16 + 9 = 25. On equal distances the earlier entry stays.
            const int64_t dist = d(rgb, FColors[i], 0) + d(rgb, FColors[i], 8) + d(rgb, FColors[i], 16);
            if (dist < bestD)
                bestD = dist, best = i;
        }
        return 8 + int(best);
    }
    QByteArray Data() const
    {
        TBytes b;
        b.u16(56);
        // Writes all 56 entries, with white for those not given out, each as red, green, blue and
        // a zero byte.
        for (size_t i = 0; i < 56; ++i)
        {
            const uint32_t c = i < FColors.size() ? FColors[i] : 0xFFFFFF;
            b.u8(c >> 16).u8(c >> 8).u8(c).u8(0);
        }
        return b.B;
    }

private:
    std::vector<uint32_t> FColors;
};

struct TCell
{
    uint16_t Col = 0;
    uint8_t Kind = 0; // 0 blank, 1 number, 2 text
    // Index 15 is the default cell format that Globals writes right after its 15 style formats.
    uint16_t XF = 15;
    double Num = 0;
    String Text;
};

struct TSheet
{
    String Name;
    // Indexed by row number; within a row the cells are sorted by column with no duplicates. Cell
    // keeps this order, and SheetStream relies on it for the first and last column of a row.
    std::vector<std::vector<TCell>> Rows;
    // First row, last row, first column, last column, in the order the record wants them, which
    // differs from the parameter order of Merge.
    std::vector<std::array<uint16_t, 4>> Merges;
    std::map<int, int> Widths;
    // Stays -1 for a sheet without cells, so that MaxCol + 1 gives an empty column range.
    int MaxCol = -1;
};

// A compound file holding one stream named "Workbook"; the stream is padded to the size that keeps it out of
// the small-stream area.
QByteArray CompoundFile(QByteArray stream)
{
    constexpr uint32_t FREESECT = 0xFFFFFFFF, ENDOFCHAIN = 0xFFFFFFFE, FATSECT = 0xFFFFFFFD, DIFSECT = 0xFFFFFFFC;
    if (stream.size() < 4096)
        stream.append(QByteArray(4096 - stream.size(), '\0'));
    const uint32_t size = uint32_t(stream.size());
    const uint32_t data = (size + 511) / 512;
    uint32_t fat = 1, dif = 0;
    // The allocation table has to cover its own sectors too, so its size is found by growing it
    // until it fits. With 127 data sectors, one table sector gives 127 + 1 + 1 = 129 sectors
    // against 128 entries; two give 130 against 256, and the loop ends. The header lists 109 table
    // sectors, and each extra list sector 127 more.
    for (;;)
    {
        dif = fat > 109 ? (fat - 109 + 126) / 127 : 0;
        const uint32_t total = data + 1 + fat + dif;
        if (fat * 128 >= total)
            break;
        ++fat;
    }
    // Sector order in the file: allocation table, its extra list sectors, directory, stream. The
    // parts appended to out below must keep this order, or the sector numbers stored here point to
    // the wrong place.
    const uint32_t dirSect = fat + dif, firstData = dirSect + 1;
    std::vector<uint32_t> table(size_t(fat) * 128, FREESECT);
    for (uint32_t i = 0; i < fat; ++i)
        table[i] = FATSECT;
    for (uint32_t i = 0; i < dif; ++i)
        table[fat + i] = DIFSECT;
    table[dirSect] = ENDOFCHAIN;
    // The stream lies in consecutive sectors, so each entry names the next sector and the last one
    // ends the chain.
    for (uint32_t i = 0; i < data; ++i)
        table[firstData + i] = i + 1 < data ? firstData + i + 1 : ENDOFCHAIN;

    TBytes h;
    h.u32(0xE011CFD0).u32(0xE11AB1A1);
    for (int i = 0; i < 4; ++i)
        h.u32(0);
    // Sector sizes are stored as powers of two: 9 stands for 512 bytes and 6 for 64.
    h.u16(0x003E).u16(0x0003).u16(0xFFFE).u16(9).u16(6);
    h.u16(0).u32(0).u32(0).u32(fat).u32(dirSect).u32(0).u32(4096).u32(ENDOFCHAIN).u32(0);
    h.u32(dif ? fat : ENDOFCHAIN).u32(dif);
    for (uint32_t i = 0; i < 109; ++i)
        h.u32(i < fat ? i : FREESECT);

    QByteArray out = h.B;
    TBytes t;
    for (uint32_t v : table)
        t.u32(v);
    out += t.B;
    for (uint32_t d = 0; d < dif; ++d)
    {
        TBytes s;
        for (uint32_t k = 0; k < 127; ++k)
        {
            const uint32_t i = 109 + d * 127 + k;
            s.u32(i < fat ? i : FREESECT);
        }
        // The last slot of a list sector links to the next one, which is why it holds 127 table
        // sectors and not 128.
        s.u32(d + 1 < dif ? fat + d + 1 : ENDOFCHAIN);
        out += s.B;
    }
    // One directory entry of 128 bytes; the four below fill exactly one sector. The stored name
    // length is in bytes and counts the closing zero: "Workbook" gives (8 + 1) * 2 = 18, and an
    // unused entry gives 0.
    auto entry = [](const String &name, uint8_t type, uint32_t child, uint32_t start, uint32_t sz)
    {
        TBytes e;
        for (int i = 0; i < 32; ++i)
            e.u16(i < name.size() ? name[i].unicode() : 0);
        e.u16(name.isEmpty() ? 0 : uint32_t(name.size() + 1) * 2).u8(type).u8(1);
        e.u32(FREESECT).u32(FREESECT).u32(child);
        for (int i = 0; i < 4; ++i)
            e.u32(0);
        e.u32(0).u32(0).u32(0).u32(0).u32(0).u32(start).u32(sz).u32(0);
        return e.B;
    };
    out += entry("Root Entry", 5, 1, ENDOFCHAIN, 0);
    // The size given is that of the stream before the last sector is filled up, so the padding
    // added at the end is not part of it.
    out += entry("Workbook", 2, FREESECT, firstData, size);
    out += entry(String(), 0, FREESECT, 0, 0);
    out += entry(String(), 0, FREESECT, 0, 0);
    out += stream;
    if (out.size() % 512)
        out.append(QByteArray(512 - out.size() % 512, '\0'));
    return out;
}

class TBiff8Writer final : public TXlsWriter
{
public:
    explicit TBiff8Writer(const String &FileName) : FName(FileName) {}

    // Formats are not compared, so equal ones get separate indices. A format must be added before
    // a cell uses it, since Cell replaces an index it does not know with the default.
    int AddFormat(const TXlsFormat &F) override
    {
        FFormats.push_back(F);
        return int(FFormats.size()) - 1;
    }
    int FormatCount() const override { return int(FFormats.size()); }
    void AddSheet(const String &Name) override { FSheets.push_back(TSheet{Name, {}, {}, {}, -1}); }
    int SheetCount() const override { return int(FSheets.size()); }
    void WriteString(int Sheet, int Col, int Row, int Format, const String &S) override
    {
        TCell &c = Cell(Sheet, Col, Row, Format);
        c.Kind = 2;
        // the most a cell holds
        c.Text = LeftStr(S, 32767);
    }
    void WriteNumber(int Sheet, int Col, int Row, int Format, double V) override
    {
        TCell &c = Cell(Sheet, Col, Row, Format);
        c.Kind = 1;
        c.Num = V;
    }
    void WriteBlank(int Sheet, int Col, int Row, int Format) override { Cell(Sheet, Col, Row, Format).Kind = 0; }
    void Merge(int Sheet, int Col1, int Row1, int Col2, int Row2) override
    {
        // Reversed areas and single cells are ignored without an error. After this test the first
        // corner cannot lie beyond the last, so the upper limits need checking on the last corner
        // alone.
        if (Col2 < Col1 || Row2 < Row1 || (Col1 == Col2 && Row1 == Row2))
            return;
        CheckPlace(Col2, Row2);
        FSheets.at(size_t(Sheet)).Merges.push_back({uint16_t(Row1), uint16_t(Row2), uint16_t(Col1), uint16_t(Col2)});
    }
    void ColumnWidth(int Sheet, int Col, int Pixels) override { FSheets.at(size_t(Sheet)).Widths[Col] = Pixels; }
    void Save() override
    {
        // The whole file is built in memory before the target is opened, so an exception while
        // building it leaves an existing file untouched.
        const QByteArray file = CompoundFile(Workbook());
        platform::FileWriter f;
        if (!f.Open(FName) || !f.Write(file))
        {
            EInOutError e("Eroare de intrare/iesire la scrierea fisierului " + FName + ": " + f.ErrorString());
            e.ErrorCode = f.ErrorCode();
            throw e;
        }
        f.Close();
    }

private:
    // Indices count from 0, so row 65535 and column 255 are the last ones accepted; the messages
    // show them counted from 1.
    static void CheckPlace(int Col, int Row)
    {
        if (Row < 0 || Row > 65535)
            throw ERangeError("Randul " + IntToStr(Row + 1) + " depaseste foaia de calcul Excel 97");
        if (Col < 0 || Col > 255)
            throw ERangeError("Coloana " + IntToStr(Col + 1) + " depaseste foaia de calcul Excel 97");
    }

    // Finds or inserts the cell and resets it, so a second write to the same place replaces the
    // first one completely. The reference is good until the next call for the same sheet, which
    // may move the cells.
    TCell &Cell(int Sheet, int Col, int Row, int Format)
    {
        CheckPlace(Col, Row);
        TSheet &s = FSheets.at(size_t(Sheet));
        if (size_t(Row) >= s.Rows.size())
            s.Rows.resize(size_t(Row) + 1);
        auto &cells = s.Rows[size_t(Row)];
        s.MaxCol = std::max(s.MaxCol, Col);
        auto it =
            std::lower_bound(cells.begin(), cells.end(), Col, [](const TCell &c, int col) { return c.Col < col; });
        if (it == cells.end() || it->Col != Col)
            it = cells.insert(it, TCell{uint16_t(Col)});
        *it = TCell{uint16_t(Col)};
        // Format 0 becomes 16, after the 15 style formats and the default one; -1 or an unknown
        // index becomes 15.
        it->XF = uint16_t(Format >= 0 && Format < int(FFormats.size()) ? 16 + Format : 15);
        return *it;
    }

    static QByteArray Font(const String &Name, int Size, int Color, bool Bold, bool Italic)
    {
        TBytes b;
        // The height is in twentieths of a point, so size 10 is written as 200; sizes below 1
        // count as 1.
        b.u16(uint32_t(std::max(1, Size)) * 20).u16(Italic ? 2 : 0).u16(uint32_t(Color)).u16(Bold ? 700 : 400);
        b.u16(0).u8(0).u8(0).u8(238).u8(0);
        // The name length takes a single byte, hence the cut at 255 characters.
        b.u8(uint32_t(std::min<qsizetype>(Name.size(), 255))).Chars(LeftStr(Name, 255));
        return b.B;
    }

    static QByteArray XF(uint32_t Font, uint32_t NumFmt, uint32_t Flags, uint32_t Align, uint32_t Used,
                         uint32_t Borders, uint32_t Lines, uint32_t Fill)
    {
        TBytes b;
        b.u16(Font).u16(NumFmt).u16(Flags).u8(Align).u8(0).u8(0).u8(Used).u32(Borders).u32(Lines).u16(Fill);
        return b.B;
    }

    static QByteArray Bof(uint32_t Kind)
    {
        TBytes b;
        b.u16(0x0600).u16(Kind).u16(0x0DBB).u16(0x07CC).u32(0).u32(0x06);
        return b.B;
    }

    // Writes the records that precede the sheets. OffsetPlaces receives, for each sheet, the
    // position of its four-byte offset in the result, so that Workbook can fill it in afterwards.
    // CollectStrings must have run, because the shared strings are written here too.
    QByteArray Globals(const std::vector<uint32_t> &SheetOffsets, std::vector<int> &OffsetPlaces)
    {
        QByteArray g;
        Record(g, 0x0809, Bof(0x0005));
        Record(g, 0x0042, TBytes().u16(1200).B);
        Record(g, 0x003D, TBytes().u16(0).u16(0).u16(0x4000).u16(0x2000).u16(0x38).u16(0).u16(0).u16(1).u16(600).B);

        TPalette pal;
        using TFontKey = std::tuple<String, int, int, bool, bool>;
        std::map<TFontKey, int> fonts;
        QByteArray fontRecs;
        // These take font indices 0 to 3. With index 4 skipped, the first font added by a format
        // is 5 and the next 6.
        for (int i = 0; i < 4; ++i)
            Record(fontRecs, 0x0031, Font("Arial", 10, 0x7FFF, false, false));
        int fontCount = 4;
        // These four patterns have built-in numbers and need no format record.
        std::map<String, int> numFmts = {{"0", 1}, {"0.00", 2}, {"#,##0", 3}, {"#,##0.00", 4}};
        QByteArray fmtRecs, xfRecs;
        // The order of these records is their numbering: 0 to 14 are styles, 15 is the default
        // cell format and the formats of AddFormat follow from 16. Cell counts on this, so a
        // record added or removed here shifts the look of every cell.
        for (int i = 0; i < 15; ++i)
            xfRecs += [&]
            {
                QByteArray r;
                Record(r, 0x00E0, XF(0, 0, 0xFFF5, 0x20, i ? 0xF4 : 0, 0, 0, 0x20C0));
                return r;
            }();
        Record(xfRecs, 0x00E0, XF(0, 0, 0x0001, 0x20, 0, 0, 0, 0x20C0));
        for (const TXlsFormat &f : FFormats)
        {
            const int color = pal.Index(f.FontColor);
            // The key holds the palette index and not the colour itself, so colours that share an
            // entry also share a font.
            const TFontKey key{f.FontName, f.FontSize, color, f.Bold, f.Italic};
            auto fi = fonts.find(key);
            if (fi == fonts.end())
            {
                Record(fontRecs, 0x0031, Font(f.FontName, f.FontSize, color, f.Bold, f.Italic));
                // font index 4 does not exist
                fi = fonts.emplace(key, fontCount + 1).first;
                ++fontCount;
            }
            const String pattern =
                (f.Thousands ? "#,##0" : "0") + (f.Decimals > 0 ? "." + StringOfChar(u'0', f.Decimals) : String());
            auto ni = numFmts.find(pattern);
            if (ni == numFmts.end())
            {
                // Own formats are numbered from 164: the map starts with 4 entries, so the first
                // new pattern gets 164 + 4 - 4 = 164 and the next 165. Thousands with 3 decimals
                // gives "#,##0.000", which is new, while 2 decimals finds the built-in 4.
                const int id = 164 + int(numFmts.size()) - 4;
                TBytes r;
                r.u16(uint32_t(id)).u16(uint32_t(pattern.size())).Chars(pattern);
                Record(fmtRecs, 0x041E, r.B);
                ni = numFmts.emplace(pattern, id).first;
            }
            // TXlsFormat has 0 left, 1 right, 2 centre; the record wants 1 left, 2 centre, 3
            // right.
            const uint32_t h = f.Align == 1 ? 3 : f.Align == 2 ? 2 : 1;
            // Each side takes four bits, in the order left, right, top, bottom: left and top
            // together set 0x101.
            const uint32_t borders = (f.Left ? 1u : 0u) | (f.Right ? 1u << 4 : 0u) | (f.Top ? 1u << 8 : 0u) |
                                     (f.Bottom ? 1u << 12 : 0u) | (64u << 16) | (64u << 23);
            const uint32_t lines = 64u | (64u << 7) | (1u << 26);
            const uint32_t fill = uint32_t(pal.Index(f.Fill)) | (65u << 7);
            Record(xfRecs, 0x00E0,
                   XF(uint32_t(fi->second), uint32_t(ni->second), 0x0001, h | 0x20, 0xFC, borders, lines, fill));
        }
        g += fontRecs + fmtRecs + xfRecs;
        Record(g, 0x0293, TBytes().u16(0x8000).u8(0).u8(0xFF).B);
        // Written after the format loop, which is what fills the palette.
        Record(g, 0x0092, pal.Data());
        for (size_t i = 0; i < FSheets.size(); ++i)
        {
            const String &name = FSheets[i].Name;
            TBytes r;
            // The record header takes 4 bytes, so the offset field starts that far past the
            // current end.
            OffsetPlaces.push_back(int(g.size()) + 4);
            r.u32(i < SheetOffsets.size() ? SheetOffsets[i] : 0).u8(0).u8(0);
            r.u8(uint32_t(name.size())).Chars(name);
            Record(g, 0x0085, r.B);
        }
        WriteSst(g);
        Record(g, 0x000A, QByteArray());
        return g;
    }

    // The shared strings, split over continuation records where one is full (a split text starts its
    // continuation with its flags again), and the index of every eighth or so of them.
    void WriteSst(QByteArray &g) const
    {
        // The most data one record may hold, its header not counted.
        constexpr int Max = 8224;
        const size_t n = FSstList.size();
        // The step grows with the list to keep the index within 128 entries: 1000 strings use a
        // step of 8, and 2000 use 2127 / 128 = 16, giving 125 entries.
        const size_t dsst = std::max<size_t>(8, (n + 127) / 128);
        QByteArray rec = TBytes().u32(FSstTotal).u32(uint32_t(n)).B;
        uint16_t type = 0x00FC;
        // The first record goes out as the string table; from then on the type is that of a
        // continuation.
        auto flush = [&]
        {
            Record(g, type, rec);
            rec.clear();
            type = 0x003C;
        };
        TBytes ext;
        ext.u16(uint32_t(dsst));
        for (size_t i = 0; i < n; ++i)
        {
            const String &s = FSstList[i];
            // A string's length and flags take 3 bytes and must not be split; the other 2 leave
            // room for at least one character.
            if (rec.size() + 5 > Max)
                flush();
            // Must follow the flush above, so that the position belongs to the record that will
            // hold the string. It is a position in the whole stream because the globals stand at
            // its start.
            if (i % dsst == 0)
                ext.u32(uint32_t(g.size() + 4 + rec.size())).u16(uint32_t(4 + rec.size())).u16(0);
            rec += TBytes().u16(uint32_t(s.size())).u8(1).B;
            for (qsizetype pos = 0; pos < s.size();)
            {
                // Counted in whole characters, as a character may not be split. A first text of
                // 10000 characters starts after 8 + 3 bytes, so 4106 fit; a continuation loses one
                // byte to the flags and takes 4111, and the remaining 1783 go into the next.
                qsizetype room = (Max - rec.size()) / 2;
                if (room <= 0)
                {
                    flush();
                    rec += char(1);
                    room = (Max - 1) / 2;
                }
                const qsizetype k = std::min(room, s.size() - pos);
                TBytes chars;
                for (qsizetype j = pos; j < pos + k; ++j)
                    chars.u16(s[j].unicode());
                rec += chars.B;
                pos += k;
            }
        }
        // Writes the last record, and for a workbook without texts the table with zero counts.
        flush();
        Record(g, 0x00FF, ext.B);
    }

    // Numbers the distinct texts in the order they are met, while the total counts every text
    // cell: "A", "B", "A" gives a total of 3 and the indices 0, 1, 0. Starting from empty lists
    // keeps a second Save from counting twice.
    void CollectStrings()
    {
        FSst.clear();
        FSstList.clear();
        FSstTotal = 0;
        for (const TSheet &s : FSheets)
            for (const auto &row : s.Rows)
                for (const TCell &c : row)
                    if (c.Kind == 2)
                    {
                        ++FSstTotal;
                        if (FSst.emplace(c.Text, uint32_t(FSstList.size())).second)
                            FSstList.push_back(c.Text);
                    }
    }

    // Needs the numbering from CollectStrings, since text cells store the index of their string
    // and an unknown text would throw.
    QByteArray SheetStream(const TSheet &s) const
    {
        QByteArray out;
        Record(out, 0x0809, Bof(0x0010));
        TBytes setup;
        setup.u16(9).u16(100).u16(1).u16(1).u16(1).u16(0).u16(600).u16(600).f64(0.5).f64(0.5).u16(1);
        Record(out, 0x00A1, setup.B);
        // Widths are in 1/256 of a character, taken as 7 pixels wide: 70 pixels give 70 * 256 / 7
        // = 2560, ten characters. Negative widths count as 0.
        for (const auto &[col, px] : s.Widths)
            Record(out, 0x007D,
                   TBytes()
                       .u16(uint32_t(col))
                       .u16(uint32_t(col))
                       .u16(uint32_t(std::max(0, px)) * 256 / 7)
                       .u16(15)
                       .u16(0)
                       .u16(0)
                       .B);
        // The ends are exclusive, so the row count and MaxCol + 1 fit as they are.
        Record(out, 0x0200, TBytes().u32(0).u32(uint32_t(s.Rows.size())).u16(0).u16(uint32_t(s.MaxCol + 1)).u16(0).B);
        // Rows go out in blocks of 32, first the row records and then the cells of the same rows.
        for (size_t block = 0; block < s.Rows.size(); block += 32)
        {
            const size_t end = std::min(s.Rows.size(), block + 32);
            // Rows without cells get no record. The end column is exclusive: cells in columns 2 to
            // 5 give 2 and 6.
            for (size_t r = block; r < end; ++r)
                if (!s.Rows[r].empty())
                    Record(out, 0x0208,
                           TBytes()
                               .u16(uint32_t(r))
                               .u16(s.Rows[r].front().Col)
                               .u16(s.Rows[r].back().Col + 1u)
                               .u16(0x00FF)
                               .u16(0)
                               .u16(0)
                               .u32(0x000F0100)
                               .B);
            for (size_t r = block; r < end; ++r)
                for (const TCell &c : s.Rows[r])
                {
                    TBytes b;
                    b.u16(uint32_t(r)).u16(c.Col).u16(c.XF);
                    if (c.Kind == 1)
                        Record(out, 0x0203, b.f64(c.Num).B);
                    else if (c.Kind == 2)
                        Record(out, 0x00FD, b.u32(FSst.at(c.Text)).B);
                    else
                        Record(out, 0x0201, b.B);
                }
        }
        // The first sheet is recognised by its address, so s must be the element of FSheets
        // itself; a copy would not match.
        Record(out, 0x023E,
               TBytes().u16(&s == &FSheets.front() ? 0x06B6 : 0x00B6).u16(0).u16(0).u32(64).u16(0).u16(0).u32(0).B);
        // A full record takes 2 + 1026 * 8 = 8210 bytes, within the limit of 8224; further areas
        // go into more records.
        for (size_t i = 0; i < s.Merges.size(); i += 1026)
        {
            const size_t n = std::min<size_t>(1026, s.Merges.size() - i);
            TBytes m;
            m.u16(uint32_t(n));
            for (size_t k = i; k < i + n; ++k)
                for (uint16_t v : s.Merges[k])
                    m.u16(v);
            Record(out, 0x00E5, m.B);
        }
        Record(out, 0x000A, QByteArray());
        return out;
    }

    // The globals hold the sheet offsets, which depend on the length of the globals. They are
    // therefore built with zeros in those places, and the offsets are written over them once the
    // sheets are laid out.
    QByteArray Workbook()
    {
        CollectStrings();
        std::vector<int> places;
        QByteArray globals = Globals({}, places);
        QByteArray sheets;
        std::vector<uint32_t> offsets;
        for (const TSheet &s : FSheets)
        {
            offsets.push_back(uint32_t(globals.size() + sheets.size()));
            sheets += SheetStream(s);
        }
        for (size_t i = 0; i < places.size(); ++i)
        {
            TBytes o;
            o.u32(offsets[i]);
            // Overwrites four bytes in place; the length must not change, as the offsets were
            // computed from it.
            std::memcpy(globals.data() + places[i], o.B.constData(), 4);
        }
        return globals + sheets;
    }

    String FName;
    std::vector<TXlsFormat> FFormats;
    std::vector<TSheet> FSheets;
    // Maps a text to its index in FSstList; both are filled together by CollectStrings.
    std::map<String, uint32_t> FSst;
    std::vector<String> FSstList;
    uint32_t FSstTotal = 0;
};
} // namespace

std::unique_ptr<TXlsWriter> NewBiff8Writer(const String &FileName)
{
    return std::make_unique<TBiff8Writer>(FileName);
}
} // namespace ListaExport
