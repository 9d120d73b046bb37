/*
 * Implements text routines over QString in which callers count positions from 1 while Qt counts
 * from 0. Searches add 1 to Qt's result, so its -1 for "not found" becomes 0, and routines that
 * take a position check its range before subtracting 1. Comparison comes in two families: one
 * folds ASCII letters only and compares code units, the other uses Unicode case rules and a
 * Romanian collator. Integer parsing goes through ParseInt64; the Try forms report failure by
 * their result, which the StrTo forms turn into EConvertError or a default.
 */
#include "platform/rtl/Strings.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <limits>

const String sLineBreak = QStringLiteral("\r\n");

// Zero and negative lengths both empty the string. An equal length reaches the append branch with
// a zero-length pad and changes nothing.
void SetLength(String& s, int newLength)
{
    if (newLength <= 0)
        s.clear();
    else if (newLength < s.size())
        s.truncate(newLength);
    else
        s.append(String(newLength - s.size(), QChar(0)));
}

int Pos(const String& sub, const String& s)
{
    // Qt finds an empty string at index 0, which would come out as position 1, so this case is
    // answered first.
    if (sub.isEmpty())
        return 0;
    return int(s.indexOf(sub)) + 1;
}

int PosEx(const String& sub, const String& s, int offset)
{
    // indexOf counts a negative start from the end of the string, so an offset below 1 must not
    // reach it.
    if (sub.isEmpty() || offset < 1 || offset > s.size())
        return 0;
    // The character at offset is part of the search: PosEx("a", "banana", 3) starts at index 2,
    // finds index 3 and returns 4.
    return int(s.indexOf(sub, offset - 1)) + 1;
}

int LastPos(const String& sub, const String& s)
{
    if (sub.isEmpty())
        return 0;
    return int(s.lastIndexOf(sub)) + 1;
}

String Copy(const String& s, int index, int count)
{
    // Only the start is moved; count is not reduced to match, so Copy("abcd", -1, 2) gives "ab".
    if (index < 1)
        index = 1;
    if (count <= 0 || index > s.size())
        return String();
    return s.mid(index - 1, count);
}

void Delete(String& s, int index, int count)
{
    // An index below 1 leaves s untouched here, whereas Copy and Insert move it up to 1. A count
    // that reaches past the end removes what is left.
    if (index < 1 || index > s.size() || count <= 0)
        return;
    s.remove(index - 1, count);
}

void Insert(const String& sub, String& s, int index)
{
    if (index < 1)
        index = 1;
    // size + 1 is the append position. Beyond it Qt would fill the gap with spaces.
    if (index > s.size() + 1)
        index = int(s.size()) + 1;
    s.insert(index - 1, sub);
}

String StringOfChar(QChar c, int count) { return count > 0 ? String(count, c) : String(); }

String DupeString(const String& s, int count) { return count > 0 ? s.repeated(count) : String(); }

// The guard is needed because QString::left returns the whole string for a negative count; right
// does the same.
String LeftStr(const String& s, int count) { return count > 0 ? s.left(count) : String(); }

String RightStr(const String& s, int count) { return count > 0 ? s.right(count) : String(); }

String MidStr(const String& s, int start, int count) { return Copy(s, start, count); }

String ReverseString(const String& s)
{
    String r(s);
    std::reverse(r.begin(), r.end());
    return r;
}

String Trim(const String& s)
{
    int b = 0, e = int(s.size());
    // When s holds nothing but blanks, b runs up to e, the second loop has nothing to do and the
    // result is empty.
    while (b < e && s[b].unicode() <= 32)
        ++b;
    while (e > b && s[e - 1].unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

String TrimLeft(const String& s)
{
    int b = 0;
    while (b < s.size() && s[b].unicode() <= 32)
        ++b;
    return s.mid(b);
}

String TrimRight(const String& s)
{
    int e = int(s.size());
    while (e > 0 && s[e - 1].unicode() <= 32)
        --e;
    return s.left(e);
}

String UpperCase(const String& s)
{
    String r(s);
    // ASCII small letters lie 32 above their capitals. Letters such as ă fall outside the tested
    // range and stay as they are.
    for (QChar& c : r)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 32);
    return r;
}

String LowerCase(const String& s)
{
    String r(s);
    for (QChar& c : r)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + 32);
    return r;
}

String AnsiUpperCase(const String& s) { return s.toUpper(); }
String AnsiLowerCase(const String& s) { return s.toLower(); }

static inline char16_t AsciiUp(char16_t c) { return (c >= 'a' && c <= 'z') ? char16_t(c - 32) : c; }

int CompareStr(const String& a, const String& b) { return a.compare(b, Qt::CaseSensitive); }

// The first differing character decides, and a string that is a prefix of the other sorts before
// it. Folding upwards matters for characters between the two letter ranges: '_' (95) sorts after
// 'a', which counts as 65. Callers may rely on the sign of the result, not on its size.
int CompareText(const String& a, const String& b)
{
    const int n = int(std::min(a.size(), b.size()));
    for (int i = 0; i < n; ++i) {
        const int d = int(AsciiUp(a[i].unicode())) - int(AsciiUp(b[i].unicode()));
        if (d != 0)
            return d;
    }
    return int(a.size()) - int(b.size());
}

bool SameStr(const String& a, const String& b) { return a == b; }
// Folding maps one character to one character, so strings of different length cannot match and
// skip the scan.
bool SameText(const String& a, const String& b) { return a.size() == b.size() && CompareText(a, b) == 0; }
namespace {
// Romanian collation (ă after a, ș after s ...), as user-visible sorted lists were ordered on the
// workstations. Strings the collation calls equal but that differ keep an ordinal order, so distinct
// entries of a list never merge.
QCollator& Collator(bool caseSensitive)
{
    // Each thread builds its own pair on first use, so comparisons need no lock and the locale
    // setup is not repeated for each call.
    thread_local QCollator sensitive = [] {
        QCollator c(QLocale(QLocale::Romanian, QLocale::Romania));
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    thread_local QCollator insensitive = [] {
        QCollator c(QLocale(QLocale::Romanian, QLocale::Romania));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return caseSensitive ? sensitive : insensitive;
}

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }
}

// The result is 0 only for identical strings: past the first test, the ordinal fallback cannot be
// 0. Sign reduces both sources to -1, 0 or 1.
int AnsiCompareStr(const String& a, const String& b)
{
    if (a == b)
        return 0;
    const int c = Collator(true).compare(a, b);
    return c != 0 ? Sign(c) : Sign(a.compare(b, Qt::CaseSensitive));
}

int AnsiCompareText(const String& a, const String& b)
{
    // Strings that differ in case alone return 0 before the collator is asked. Otherwise ci is
    // kept to order strings the collator ties.
    const int ci = a.compare(b, Qt::CaseInsensitive);
    if (ci == 0)
        return 0;
    const int c = Collator(false).compare(a, b);
    return c != 0 ? Sign(c) : Sign(ci);
}
bool AnsiSameText(const String& a, const String& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
bool AnsiSameStr(const String& a, const String& b) { return a == b; }
int AnsiPos(const String& sub, const String& s) { return Pos(sub, s); }
int AnsiPosText(const String& sub, const String& s)
{
    return sub.isEmpty() ? 0 : int(s.indexOf(sub, 0, Qt::CaseInsensitive)) + 1;
}

// An empty sub matches. Folding is ASCII only here and in EndsText, while ContainsText and
// AnsiStartsText fold by Unicode.
bool StartsText(const String& sub, const String& s)
{
    return sub.size() <= s.size() && SameText(s.left(sub.size()), sub);
}
bool EndsText(const String& sub, const String& s)
{
    return sub.size() <= s.size() && SameText(s.right(sub.size()), sub);
}
bool StartsStr(const String& sub, const String& s) { return s.startsWith(sub); }
bool EndsStr(const String& sub, const String& s) { return s.endsWith(sub); }
bool ContainsText(const String& s, const String& sub) { return s.contains(sub, Qt::CaseInsensitive); }
bool ContainsStr(const String& s, const String& sub) { return s.contains(sub); }
bool AnsiStartsText(const String& sub, const String& s) { return s.startsWith(sub, Qt::CaseInsensitive); }
bool AnsiContainsText(const String& s, const String& sub) { return s.contains(sub, Qt::CaseInsensitive); }

// Copies the text between matches and the replacement into out, then continues behind the match,
// so matches never overlap. Replacing all "aa" in "aaa" with "b" matches at 0, moves from to 2,
// finds no more and appends the remaining "a", giving "ba".
String StringReplace(const String& s, const String& oldPattern, const String& newPattern, TReplaceFlags flags)
{
    if (oldPattern.isEmpty() || s.isEmpty())
        return s;
    const Qt::CaseSensitivity cs = flags.Contains(rfIgnoreCase) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    String out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = s.indexOf(oldPattern, from, cs);
        if (at < 0)
            break;
        out += QStringView(s).mid(from, at - from);
        out += newPattern;
        from = at + oldPattern.size();
        if (!flags.Contains(rfReplaceAll))
            break;
    }
    // oldPattern is not empty here, so a match would have moved from above 0; 0 means there was
    // none.
    if (from == 0)
        return s;
    out += QStringView(s).mid(from);
    return out;
}

String ReplaceStr(const String& s, const String& from, const String& to)
{
    return StringReplace(s, from, to, {rfReplaceAll});
}

String ReplaceText(const String& s, const String& from, const String& to)
{
    return StringReplace(s, from, to, {rfReplaceAll, rfIgnoreCase});
}

String QuotedStr(const String& s) { return AnsiQuotedStr(s, u'\''); }

String AnsiQuotedStr(const String& s, QChar quote)
{
    String r;
    r.reserve(s.size() + 2);
    r += quote;
    // A quote inside the text is written twice, which lets AnsiExtractQuotedStr tell it from the
    // closing one.
    for (QChar c : s) {
        r += c;
        if (c == quote)
            r += quote;
    }
    r += quote;
    return r;
}

// On entry pos must stand on the opening quote; otherwise the result is empty and pos keeps its
// value. For 'it''s' x with pos 1, the pair at indexes 3 and 4 yields one quote, the quote at
// index 6 closes the item, and pos becomes 8, the blank after it. Without a closing quote the rest
// of s is taken and pos becomes size + 1.
String AnsiExtractQuotedStr(const String& s, int& pos, QChar quote)
{
    if (pos < 1 || pos > s.size() || s[pos - 1] != quote)
        return String();
    String r;
    int i = pos; // index (0-based) after the opening quote
    while (i < s.size()) {
        if (s[i] == quote) {
            if (i + 1 < s.size() && s[i + 1] == quote) {
                r += quote;
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        r += s[i++];
    }
    pos = i + 1;
    return r;
}

String AnsiDequotedStr(const String& s, QChar quote)
{
    if (s.size() < 2 || s[0] != quote || s[s.size() - 1] != quote)
        return s;
    // Extraction has to consume the whole string: for 'a'b' it stops with p at 4, not at 6, so s
    // is returned as it came.
    int p = 1;
    String r = AnsiExtractQuotedStr(s, p, quote);
    // not a single quoted item (e.g. 'a'b'): leave it alone
    return p == s.size() + 1 ? r : s;
}

String IntToStr(int64_t value) { return String::number(qlonglong(value)); }
String UIntToStr(uint64_t value) { return String::number(qulonglong(value)); }

String IntToHex(int64_t value, int digits)
{
    // The unsigned cast exposes the two's-complement pattern, so -1 gives sixteen F digits even
    // when fewer are asked for. Shorter results are padded: IntToHex(255, 4) gives 00FF.
    String r = String::number(qulonglong(value), 16).toUpper();
    if (r.size() < digits)
        r.prepend(String(digits - r.size(), u'0'));
    return r;
}

// Leading blanks, a sign, then decimal digits or "$"/"0x"/"x" and hex digits; nothing after.
static bool ParseInt64(const String& s, int64_t& out, bool* isHex = nullptr)
{
    int i = 0;
    const int n = int(s.size());
    while (i < n && (s[i] == u' ' || s[i] == u'\t'))
        ++i;
    bool neg = false;
    if (i < n && (s[i] == u'-' || s[i] == u'+')) {
        neg = s[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < n && s[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        base = 16;
        i += 2;
    } else if (i < n && (s[i] == u'x' || s[i] == u'X')) {
        base = 16;
        ++i;
    }
    // Empty text, or a sign or prefix with no digit after it, is not a number.
    if (i >= n)
        return false;
    if (isHex)
        *isHex = base == 16;
    uint64_t v = 0;
    // The negative limit is one higher because int64_t reaches -9223372036854775808 but only
    // +9223372036854775807.
    const uint64_t limit = neg ? uint64_t(std::numeric_limits<int64_t>::max()) + 1 : uint64_t(std::numeric_limits<int64_t>::max());
    for (; i < n; ++i) {
        const char16_t c = s[i].unicode();
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        if (base == 16) {
            // hex may fill all 64 bits: $FFFFFFFFFFFFFFFF is -1
            if (v > (std::numeric_limits<uint64_t>::max() >> 4))
                return false;
            // The test above ensures the top four bits are free, so no digit is lost. Leading
            // zeros do not use up the 64 bits.
            v = v * 16 + uint64_t(d);
        } else {
            // Tests before multiplying, so v never wraps. With v at 922337203685477580 a positive
            // number may still take the digit 7 but not 8; a negative one may take 8.
            if (v > (limit - uint64_t(d)) / 10)
                return false;
            v = v * 10 + uint64_t(d);
        }
    }
    // Subtracting in unsigned arithmetic stays defined for the magnitude 2^63, where negating an
    // int64_t would overflow. out is written only on success.
    out = neg ? int64_t(0 - v) : int64_t(v);
    return true;
}

bool TryStrToInt64(const String& s, int64_t& value) { return ParseInt64(s, value); }

bool TryStrToInt(const String& s, int& value)
{
    int64_t v;
    bool hex = false;
    if (!ParseInt64(s, v, &hex))
        return false;
    // hex text names the 32-bit pattern: $FF000005 is a system colour, a negative integer
    if (hex && v > std::numeric_limits<int32_t>::max() && v <= int64_t(0xFFFFFFFF)) {
        // $FF000005 is parsed as 4278190085 and becomes -16777211. The same number in decimal
        // fails the range test below.
        value = int(uint32_t(v));
        return true;
    }
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return false;
    value = int(v);
    return true;
}

static String NotInteger(const String& s) { return Format("'%s' is not a valid integer value", {s}); }

int StrToInt(const String& s)
{
    int v;
    if (!TryStrToInt(s, v))
        throw EConvertError(NotInteger(s));
    return v;
}

int64_t StrToInt64(const String& s)
{
    int64_t v;
    if (!TryStrToInt64(s, v))
        throw EConvertError(NotInteger(s));
    return v;
}

// The default covers malformed text and values outside the int range alike.
int StrToIntDef(const String& s, int def)
{
    int v;
    return TryStrToInt(s, v) ? v : def;
}

int64_t StrToInt64Def(const String& s, int64_t def)
{
    int64_t v;
    return TryStrToInt64(s, v) ? v : def;
}

String BoolToStr(bool b, bool useBoolStrs)
{
    if (useBoolStrs)
        return b ? QStringLiteral("True") : QStringLiteral("False");
    return b ? QStringLiteral("-1") : QStringLiteral("0");
}

// Tries the words first, then an integer, which also admits hex forms, and last a floating-point
// number. "0.5" fails as an integer but is a non-zero double, hence true. value is not touched
// when all of them fail.
bool TryStrToBool(const String& s, bool& value)
{
    const String t = Trim(s);
    if (SameText(t, QStringLiteral("True"))) {
        value = true;
        return true;
    }
    if (SameText(t, QStringLiteral("False"))) {
        value = false;
        return true;
    }
    int64_t i;
    if (TryStrToInt64(t, i)) {
        value = i != 0;
        return true;
    }
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (ok) {
        value = d != 0;
        return true;
    }
    return false;
}

bool StrToBool(const String& s)
{
    bool v;
    if (!TryStrToBool(s, v))
        throw EConvertError(Format("'%s' is not a valid boolean value", {s}));
    return v;
}

bool StrToBoolDef(const String& s, bool def)
{
    bool v;
    return TryStrToBool(s, v) ? v : def;
}

// The range tests come first so that s[index - 1] is never read outside the string.
bool IsDelimiter(const String& delimiters, const String& s, int index)
{
    return index >= 1 && index <= s.size() && delimiters.contains(s[index - 1]);
}

int LastDelimiter(const String& delimiters, const String& s)
{
    for (int i = int(s.size()); i >= 1; --i)
        if (delimiters.contains(s[i - 1]))
            return i;
    return 0;
}

String AdjustLineBreaks(const String& s)
{
    String r;
    r.reserve(s.size() + s.size() / 16);
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'\r') {
            r += sLineBreak;
            // Skips the LF of a CRLF pair, which would otherwise produce a second line break.
            if (i + 1 < s.size() && s[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            r += sLineBreak;
        } else {
            r += c;
        }
    }
    return r;
}

// Breaks after the last blank, hyphen or tab once a line grows past maxCol. "abc def" with maxCol
// 5 overflows at 'e': "abc " goes out, "de" stays in cur and col restarts at 2. The break
// character remains on the earlier line, and a word with no break point is not cut, however long.
String WrapText(const String& line, int maxCol)
{
    if (maxCol <= 0 || line.size() <= maxCol)
        return line;
    String out;
    int col = 0, lastBreak = -1;
    String cur;
    for (QChar c : line) {
        cur += c;
        ++col;
        if (c == u' ' || c == u'-' || c == u'\t')
            lastBreak = int(cur.size());
        if (col > maxCol && lastBreak > 0) {
            out += cur.left(lastBreak);
            out += sLineBreak;
            cur = cur.mid(lastBreak);
            col = int(cur.size());
            // The kept tail lies behind the last break character, so it contains no break point
            // itself.
            lastBreak = -1;
        }
    }
    out += cur;
    return out;
}

namespace platform {
// Yields one more item than there are delimiters: "a;;b" gives "a", "" and "b", and an empty s
// gives a single empty item.
QStringList SplitString(const String& s, const String& delimiters)
{
    QStringList out;
    String cur;
    for (QChar c : s) {
        if (delimiters.contains(c)) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}
}
