/*
 * Converts between UTF-16 strings and file bytes, and chooses the converter for a file from its
 * name or its bytes. The converter classes are private to this unit; callers reach them through
 * the static TEncoding accessors, which hand out shared constant objects that must not be deleted.
 * A reader would call Detect first, skip bomLength bytes, then call GetString on the result.
 * GetBytes does not write a byte-order mark, so a writer puts GetPreamble in front itself. Both
 * the windows-1250 converter and the platform helpers at the end rely on the same comma-below to
 * cedilla mapping.
 */
#include "platform/rtl/Encodings.h"


namespace {

// windows-1250, bytes 0x80..0xFF; the five undefined bytes map to the C1 controls as Windows does.
const char16_t kCp1250[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

char16_t CommaBelowToCedilla(char16_t c)
{
    switch (c) {
    case 0x0218: return 0x015E; // Ș -> Ş
    case 0x0219: return 0x015F; // ș -> ş
    case 0x021A: return 0x0162; // Ț -> Ţ
    case 0x021B: return 0x0163; // ț -> ţ
    default: return c;
    }
}

// Returns the windows-1250 byte of a character, or -1 when the code page lacks it. The table is
// searched by value and the index gives the byte: ș (0x0219) first becomes 0x015F, found at index
// 58, so the result is 0x80 + 58 = 0xBA.
int Cp1250Byte(char16_t c)
{
    if (c < 0x80)
        return c;
    c = CommaBelowToCedilla(c);
    for (int i = 0; i < 128; ++i)
        if (kCp1250[i] == c)
            return 0x80 + i;
    return -1;
}

class Cp1250Encoding final : public TEncoding
{
public:
    String Name() const override { return QStringLiteral("windows-1250"); }
    QByteArray GetBytes(const String& s) const override
    {
        QByteArray out;
        out.reserve(s.size());
        // Works on UTF-16 units, so a character stored as a surrogate pair comes out as two
        // question marks.
        for (QChar ch : s) {
            const int b = Cp1250Byte(ch.unicode());
            out.append(char(b < 0 ? '?' : b));
        }
        return out;
    }
    String GetString(const QByteArray& bytes) const override
    {
        String out;
        // One byte is one character in this code page, so the size is known beforehand and the
        // text is filled in place.
        out.resize(bytes.size());
        QChar* p = out.data();
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const unsigned char b = static_cast<unsigned char>(bytes[i]);
            p[i] = QChar(b < 0x80 ? char16_t(b) : kCp1250[b - 0x80]);
        }
        return out;
    }
    bool CanEncode(const String& s) const override
    {
        // Uses the same lookup as GetBytes, so the two agree: false here means GetBytes would
        // write a '?' substitute.
        for (QChar ch : s)
            if (Cp1250Byte(ch.unicode()) < 0)
                return false;
        return true;
    }
};

class Utf8Encoding final : public TEncoding
{
public:
    explicit Utf8Encoding(bool bom) : bom_(bom) {}
    String Name() const override { return QStringLiteral("UTF-8"); }
    QByteArray GetBytes(const String& s) const override { return s.toUtf8(); }
    String GetString(const QByteArray& bytes) const override { return String::fromUtf8(bytes); }
    QByteArray GetPreamble() const override { return bom_ ? QByteArray("\xEF\xBB\xBF", 3) : QByteArray(); }

private:
    // Changes GetPreamble only; the bytes and texts of both UTF-8 objects are converted alike.
    bool bom_;
};

class Utf16Encoding final : public TEncoding
{
public:
    explicit Utf16Encoding(bool bigEndian) : be_(bigEndian) {}
    String Name() const override { return be_ ? QStringLiteral("UTF-16BE") : QStringLiteral("UTF-16LE"); }
    QByteArray GetBytes(const String& s) const override
    {
        QByteArray out;
        out.reserve(s.size() * 2);
        for (QChar c : s) {
            const char16_t u = c.unicode();
            if (be_) {
                out.append(char(u >> 8));
                out.append(char(u & 0xFF));
            } else {
                out.append(char(u & 0xFF));
                out.append(char(u >> 8));
            }
        }
        return out;
    }
    String GetString(const QByteArray& bytes) const override
    {
        String out;
        // Takes bytes in pairs and ignores an odd last byte. The pair 41 00 reads as 0x0041 in
        // little-endian order and as 0x4100 in big-endian order.
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
            const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
            out += QChar(be_ ? char16_t((a << 8) | b) : char16_t((b << 8) | a));
        }
        return out;
    }
    QByteArray GetPreamble() const override { return be_ ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2); }

private:
    bool be_;
};

class AsciiEncoding final : public TEncoding
{
public:
    String Name() const override { return QStringLiteral("us-ascii"); }
    QByteArray GetBytes(const String& s) const override
    {
        QByteArray out;
        for (QChar c : s)
            out.append(c.unicode() < 0x80 ? char(c.unicode()) : '?');
        return out;
    }
    String GetString(const QByteArray& bytes) const override
    {
        String out;
        // A byte of 0x80 or more has no ASCII meaning and becomes '?'. The cast matters because
        // plain char may be signed, which would make such bytes negative and pass the comparison.
        for (char c : bytes)
            out += QChar(static_cast<unsigned char>(c) < 0x80 ? char16_t(c) : char16_t(u'?'));
        return out;
    }
    bool CanEncode(const String& s) const override
    {
        for (QChar c : s)
            if (c.unicode() >= 0x80)
                return false;
        return true;
    }
};

// Checks the whole buffer and reports in nonAscii whether a byte of 0x80 or more was met. Empty
// input is valid with nonAscii false. When the result is false, the scan stopped at the first bad
// sequence.
bool IsValidUtf8(const QByteArray& bytes, bool& nonAscii)
{
    nonAscii = false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        nonAscii = true;
        int len;
        uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the buffer counts as invalid, so bytes passed here
        // should not be a sample that ends inside a character.
        if (i + len > n)
            return false;
        for (int k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Rejects values written with more bytes than needed, values above 0x10FFFF and the
        // surrogate range. For example C0 AF decodes to 0x2F, which is below 0x80 and so may not
        // take two bytes.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

}

const TEncoding* TEncoding::UTF8()
{
    static const Utf8Encoding e(true);
    return &e;
}

const TEncoding* TEncoding::UTF8NoBOM()
{
    static const Utf8Encoding e(false);
    return &e;
}

const TEncoding* TEncoding::ANSI()
{
    static const Cp1250Encoding e;
    return &e;
}

const TEncoding* TEncoding::Default() { return ANSI(); }

const TEncoding* TEncoding::Unicode()
{
    static const Utf16Encoding e(false);
    return &e;
}

const TEncoding* TEncoding::BigEndianUnicode()
{
    static const Utf16Encoding e(true);
    return &e;
}

const TEncoding* TEncoding::ASCII()
{
    static const AsciiEncoding e;
    return &e;
}

const TEncoding* TEncoding::FromName(const String& name)
{
    // Case, hyphens, underscores and outer blanks do not count: " Windows_1250 " is compared as
    // "windows1250".
    const String n = name.trimmed().toLower().remove(u'-').remove(u'_');
    // The plain name gives the object with a byte-order mark; the one without it has to be asked
    // for by UTF8NoBOM.
    if (n == u"utf8")
        return UTF8();
    if (n == u"windows1250" || n == u"cp1250" || n == u"1250" || n == u"ansi" || n == u"win1250")
        return ANSI();
    if (n == u"utf16" || n == u"utf16le" || n == u"unicode")
        return Unicode();
    if (n == u"utf16be")
        return BigEndianUnicode();
    if (n == u"ascii" || n == u"usascii")
        return ASCII();
    return nullptr;
}

const TEncoding* TEncoding::Detect(const QByteArray& bytes, int& bomLength, const TEncoding* fallback)
{
    bomLength = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bomLength = 3;
        return UTF8();
    }
    if (bytes.startsWith("\xFF\xFE")) {
        bomLength = 2;
        return Unicode();
    }
    if (bytes.startsWith("\xFE\xFF")) {
        bomLength = 2;
        return BigEndianUnicode();
    }
    // Pure ASCII bytes read the same in UTF-8 and windows-1250, so they prove nothing and go to
    // the fallback. That choice matters when the text is later saved with the detected encoding.
    bool nonAscii = false;
    if (IsValidUtf8(bytes, nonAscii) && nonAscii)
        return UTF8NoBOM();
    return fallback ? fallback : ANSI();
}

namespace platform {
String ToCedillaForms(const String& s)
{
    // Replaces characters one for one, so length and positions stay the same.
    String r(s);
    for (QChar& c : r)
        c = QChar(CommaBelowToCedilla(c.unicode()));
    return r;
}

String ToCommaBelowForms(const String& s)
{
    String r(s);
    for (QChar& c : r) {
        // The exact reverse of CommaBelowToCedilla for the same four letters; a pair added to one
        // belongs in the other too.
        switch (c.unicode()) {
        case 0x015E: c = QChar(0x0218); break;
        case 0x015F: c = QChar(0x0219); break;
        case 0x0162: c = QChar(0x021A); break;
        case 0x0163: c = QChar(0x021B); break;
        default: break;
        }
    }
    return r;
}
}
