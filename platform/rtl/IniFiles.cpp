/*
 * Reads and edits INI files as a list of parsed lines, so that an edit touches its own line and
 * comments and spacing survive. The base class turns numbers, dates and flags into text and passes
 * them through the ReadString and WriteString of the derived class. TMemIniFile loads once and
 * works in memory until UpdateFile writes the file. TIniFile checks the file before each read or
 * edit, loads it again when its time or size has changed, and saves after each edit. Section and
 * key names are compared with SameText.
 */
#include "platform/rtl/IniFiles.h"

#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <vector>

namespace platform {

// The file as lines. Every line keeps its text; sections and keys are found by parsing it, so writing one
// value replaces one line and leaves the rest of the file byte for byte.
class IniDocument
{
public:
    // Other covers blank lines, text without '=' and a '[' without ']'. Such lines are not found
    // by any lookup but are written back as they were.
    enum Kind { Other, Comment, Section, Key };
    struct Line
    {
        String text;
        Kind kind = Other;
        String name; // section or key name, trimmed
        int eq = -1; // position of '=' in a key line
    };

    std::vector<Line> lines;
    const TEncoding* encoding = nullptr; // null: not read from a file yet
    // Whether Save puts a byte-order mark in front.
    bool bom = false;
    // One break is used for the whole file, so a file with mixed breaks is written back with a
    // single kind.
    String lineBreak = sLineBreak;
    // Whether the last line ended with a break, so that Text ends the same way.
    bool finalBreak = true;
    // Set by edits and cleared by Load and by a successful Save; TIniFile skips saving while it is
    // false.
    bool modified = false;

    static Line Parse(const String& text)
    {
        Line l;
        l.text = text;
        const String t = Trim(text);
        if (t.isEmpty())
            return l;
        if (t[0] == u';' || t[0] == u'#') {
            l.kind = Comment;
        } else if (t[0] == u'[') {
            // Text after the first ']' does not count: "[ Main ] x" is the section "Main".
            const int close = int(t.indexOf(u']'));
            if (close > 0) {
                l.kind = Section;
                l.name = Trim(t.mid(1, close - 1));
            }
        } else {
            // The position is taken in the untrimmed text, because Write cuts that text at eq. "
            // Port = 80" gives the name "Port" and eq 7.
            const int eq = int(text.indexOf(u'='));
            if (eq >= 0) {
                l.kind = Key;
                l.name = Trim(text.left(eq));
                l.eq = eq;
            }
        }
        return l;
    }

    void SetText(const String& text)
    {
        lines.clear();
        lineBreak = sLineBreak;
        const int crlf = int(text.indexOf(QStringLiteral("\r\n")));
        const int lf = int(text.indexOf(u'\n'));
        // The first break decides: a '\n' that is not part of an earlier or same CRLF selects
        // "\n", otherwise sLineBreak stays.
        if (lf >= 0 && (crlf < 0 || lf < crlf))
            lineBreak = QStringLiteral("\n");
        int start = 0;
        const int n = int(text.size());
        for (int i = 0; i < n; ++i) {
            const QChar c = text[i];
            // CR, LF and CRLF each end one line. The LF of a pair is skipped, or it would add an
            // empty line.
            if (c == u'\r' || c == u'\n') {
                lines.push_back(Parse(text.mid(start, i - start)));
                if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                    ++i;
                start = i + 1;
            }
        }
        // True when the text ends with a break or is empty, so a new file will end with one. For
        // "a\nb" start is 2 and n is 3: no final break, and "b" is added below.
        finalBreak = start == n;
        if (start < n)
            lines.push_back(Parse(text.mid(start)));
    }

    String Text() const
    {
        String r;
        for (size_t i = 0; i < lines.size(); ++i) {
            r += lines[i].text;
            if (i + 1 < lines.size() || finalBreak)
                r += lineBreak;
        }
        return r;
    }

    // Reads the file; a missing or unreadable one is empty.
    void Load(const String& fileName, const TEncoding* forced)
    {
        lines.clear();
        modified = false;
        QFile f(ToNativePath(fileName));
        QByteArray bytes;
        // A file that cannot be opened leaves bytes empty and raises nothing, so reads then return
        // their defaults.
        if (f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
        int bomLen = 0;
        const TEncoding* detected = TEncoding::Detect(bytes, bomLen);
        encoding = forced ? forced : detected;
        // The mark is cut off only when it belongs to the encoding in use. With a different forced
        // encoding its bytes stay part of the text.
        bom = bomLen > 0 && encoding == detected;
        if (!bom)
            bomLen = 0;
        SetText(encoding->GetString(bytes.mid(bomLen)));
    }

    // False when the file cannot be written.
    bool Save(const String& fileName)
    {
        const String text = Text();
        // A document that has no encoding yet is written in the default one.
        const TEncoding* enc = encoding ? encoding : TEncoding::Default();
        if (!enc->CanEncode(text)) {
            // characters the code page cannot hold: UTF-8 with a mark, so the next read knows
            enc = TEncoding::UTF8NoBOM();
            bom = true;
        }
        QByteArray bytes;
        // UTF8NoBOM gets its mark written out here; the other encodings supply theirs through
        // GetPreamble.
        if (bom && enc == TEncoding::UTF8NoBOM())
            bytes = QByteArray("\xEF\xBB\xBF", 3);
        else if (bom)
            bytes = enc->GetPreamble();
        bytes += enc->GetBytes(text);
        const String path = ToNativePath(fileName);
        // QSaveFile writes to a temporary file and replaces the target on commit, so a failure up
        // to there leaves the old file whole.
        QSaveFile sf(path);
        if (sf.open(QIODevice::WriteOnly) && sf.write(bytes) == bytes.size() && sf.commit()) {
            // Remembered so that the next Save stays with the encoding the file now has.
            encoding = enc;
            modified = false;
            return true;
        }
        // a folder we may not create files in, but a file we may write
        QFile f(path);
        // This way writes into the existing file itself, which needs no right to create files in
        // the folder.
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size()) {
            encoding = enc;
            modified = false;
            return true;
        }
        return false;
    }

    // Indices of every header line of the section (a repeated header continues the same section).
    std::vector<size_t> SectionHeaders(const String& section) const
    {
        std::vector<size_t> r;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].kind == Section && SameText(lines[i].name, section))
                r.push_back(i);
        return r;
    }

    // One past the section's last line: the index of the next header, or lines.size() for the last
    // section.
    size_t SectionEnd(size_t header) const
    {
        size_t i = header + 1;
        while (i < lines.size() && lines[i].kind != Section)
            ++i;
        return i;
    }

    // The first line of the key in the section, or -1.
    long FindKey(const String& section, const String& key) const
    {
        // Headers are searched in file order, so of two equal keys the first one counts, even
        // across repeated headers.
        for (size_t h : SectionHeaders(section)) {
            const size_t end = SectionEnd(h);
            for (size_t i = h + 1; i < end; ++i)
                if (lines[i].kind == Key && SameText(lines[i].name, key))
                    return long(i);
        }
        return -1;
    }

    // Leaves value alone when the key is missing. A line "Port=" is found with an empty value, so
    // ReadString returns "" there and not the default.
    bool ValueOf(const String& section, const String& key, String& value) const
    {
        const long i = FindKey(section, key);
        if (i < 0)
            return false;
        const Line& l = lines[size_t(i)];
        value = Trim(l.text.mid(l.eq + 1));
        return true;
    }

    void Write(const String& section, const String& key, const String& value)
    {
        const long i = FindKey(section, key);
        if (i >= 0) {
            Line& l = lines[size_t(i)];
            // Everything up to and including '=' is kept, so the stored name and eq stay right.
            // Writing 81 to "  Port = 80" gives "  Port =81".
            const String newText = l.text.left(l.eq + 1) + value;
            // An equal line does not set modified, which spares TIniFile a write of the file.
            if (newText != l.text) {
                l.text = newText;
                modified = true;
            }
            return;
        }
        const std::vector<size_t> headers = SectionHeaders(section);
        // Parsed like a line from a file, so that later lookups find it by its name and eq.
        Line nl = Parse(key + u'=' + value);
        if (headers.empty()) {
            lines.push_back(Parse(u'[' + section + u']'));
            lines.push_back(nl);
        } else {
            // after the last key of the section's first part, before trailing blanks and comments
            const size_t h = headers.front();
            // With the header at 3, keys at 4 and 5 and a blank line at 6, at becomes 6 and the
            // new key goes before the blank. In a section without keys it goes right below the
            // header.
            size_t at = h + 1;
            for (size_t k = h + 1; k < SectionEnd(h); ++k)
                if (lines[k].kind == Key)
                    at = k + 1;
            lines.insert(lines.begin() + long(at), nl);
        }
        modified = true;
    }

    void DeleteKey(const String& section, const String& key)
    {
        // FindKey gives one match at a time, so the loop also removes duplicates; otherwise a
        // later one would come to light as the value. Erasing shifts the indices, hence the new
        // search each round.
        for (long i; (i = FindKey(section, key)) >= 0;) {
            lines.erase(lines.begin() + i);
            modified = true;
        }
    }

    void EraseSection(const String& section)
    {
        // Removes every part of a section with repeated headers. The headers are looked up again
        // each round because erasing moves them. Comments down to the next header go too.
        for (;;) {
            const std::vector<size_t> headers = SectionHeaders(section);
            if (headers.empty())
                break;
            const size_t h = headers.front();
            lines.erase(lines.begin() + long(h), lines.begin() + long(SectionEnd(h)));
            modified = true;
        }
    }

    // Replaces the contents of out. Of duplicate keys the first is listed, the same one FindKey
    // returns. Values are trimmed but keep their quotes.
    void Keys(const String& section, TStrings& out, bool withValues) const
    {
        out.BeginUpdate();
        out.Clear();
        std::vector<String> seen;
        for (size_t h : SectionHeaders(section)) {
            for (size_t i = h + 1; i < SectionEnd(h); ++i) {
                const Line& l = lines[i];
                if (l.kind != Key)
                    continue;
                bool dup = false;
                for (const String& s : seen)
                    if (SameText(s, l.name))
                        dup = true;
                if (dup)
                    continue;
                seen.push_back(l.name);
                out.Add(withValues ? l.name + u'=' + Trim(l.text.mid(l.eq + 1)) : l.name);
            }
        }
        out.EndUpdate();
    }

    // Lists sections in file order, empty ones included, each once and spelled as at its first
    // header.
    void Sections(TStrings& out) const
    {
        out.BeginUpdate();
        out.Clear();
        std::vector<String> seen;
        for (const Line& l : lines) {
            if (l.kind != Section)
                continue;
            bool dup = false;
            for (const String& s : seen)
                if (SameText(s, l.name))
                    dup = true;
            if (!dup) {
                seen.push_back(l.name);
                out.Add(l.name);
            }
        }
        out.EndUpdate();
    }
};

}

namespace {

// A name or value with a line break (or a key with '=') would change the file's structure when written.
void CheckWritable(const String& section, const String& ident, const String& value)
{
    // A value of "1\n[X]" would open a section at the next read, a ']' would end the section name
    // early, and a key starting with ';' would come back as a comment. Callers check before they
    // edit, so a refused write leaves the document as it was.
    auto hasBreak = [](const String& s) { return s.contains(u'\r') || s.contains(u'\n'); };
    if (hasBreak(section) || section.contains(u']') || Trim(section).isEmpty())
        throw EIniFileException(Format("Invalid INI section name \"%s\"", {section}));
    const String key = Trim(ident);
    if (hasBreak(ident) || ident.contains(u'=') || key.isEmpty() || key.startsWith(u'[') || key.startsWith(u';') ||
        key.startsWith(u'#'))
        throw EIniFileException(Format("Invalid INI key name \"%s\"", {ident}));
    if (hasBreak(value))
        throw EIniFileException(Format("The value of %s in [%s] holds a line break", {ident, section}));
}

// Removes one matching pair of quotes. The length test keeps a lone quote character from counting
// as both ends.
String StripQuotes(const String& v)
{
    if (v.size() >= 2 && (v[0] == u'"' || v[0] == u'\'') && v[v.size() - 1] == v[0])
        return v.mid(1, v.size() - 2);
    return v;
}

}

// ---------------------------------------------------------------------------------------------------------
// TCustomIniFile

TCustomIniFile::TCustomIniFile(const String& fileName) : fileName_(fileName) {}
TCustomIniFile::~TCustomIniFile() = default;

int TCustomIniFile::ReadInteger(const String& section, const String& ident, int def)
{
    // A missing key reads as empty text, so it gives def just as text that is not a number does.
    return StrToIntDef(ReadString(section, ident, String()), def);
}

void TCustomIniFile::WriteInteger(const String& section, const String& ident, int value)
{
    WriteString(section, ident, IntToStr(value));
}

int64_t TCustomIniFile::ReadInt64(const String& section, const String& ident, int64_t def)
{
    return StrToInt64Def(ReadString(section, ident, String()), def);
}

void TCustomIniFile::WriteInt64(const String& section, const String& ident, int64_t value)
{
    WriteString(section, ident, IntToStr(value));
}

bool TCustomIniFile::ReadBool(const String& section, const String& ident, bool def)
{
    // Any number other than 0 is true. A word such as "true" is not a number and gives def.
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const String& section, const String& ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TCustomIniFile::ReadFloat(const String& section, const String& ident, double def)
{
    const String s = ReadString(section, ident, String());
    return s.isEmpty() ? def : StrToFloatDef(s, def);
}

void TCustomIniFile::WriteFloat(const String& section, const String& ident, double value)
{
    // No settings are passed here or in ReadFloat, so reading a value back relies on both
    // conversions sharing the same defaults.
    WriteString(section, ident, FloatToStr(value));
}

TDateTime TCustomIniFile::ReadDate(const String& section, const String& ident, TDateTime def)
{
    const String s = ReadString(section, ident, String());
    return s.isEmpty() ? def : StrToDateDef(s, def);
}

TDateTime TCustomIniFile::ReadDateTime(const String& section, const String& ident, TDateTime def)
{
    const String s = ReadString(section, ident, String());
    return s.isEmpty() ? def : StrToDateTimeDef(s, def);
}

TDateTime TCustomIniFile::ReadTime(const String& section, const String& ident, TDateTime def)
{
    const String s = ReadString(section, ident, String());
    TDateTime t;
    // The Try form reports bad text by its result, so def covers both missing and unreadable
    // times.
    return !s.isEmpty() && TryStrToTime(s, t) ? t : def;
}

void TCustomIniFile::WriteDate(const String& section, const String& ident, TDateTime value)
{
    WriteString(section, ident, DateToStr(value));
}

void TCustomIniFile::WriteDateTime(const String& section, const String& ident, TDateTime value)
{
    WriteString(section, ident, DateTimeToStr(value));
}

void TCustomIniFile::WriteTime(const String& section, const String& ident, TDateTime value)
{
    WriteString(section, ident, TimeToStr(value));
}

bool TCustomIniFile::SectionExists(const String& section)
{
    TStringList keys;
    ReadSection(section, keys);
    if (keys.Count() > 0)
        return true;
    // A section without keys gives an empty key list above, so the headers are searched as well.
    TStringList all;
    ReadSections(all);
    return all.IndexOf(section) >= 0;
}

bool TCustomIniFile::ValueExists(const String& section, const String& ident)
{
    // Goes by the list of keys and not by the value, so a key with an empty value still exists.
    TStringList keys;
    ReadSection(section, keys);
    return keys.IndexOf(ident) >= 0;
}

// ---------------------------------------------------------------------------------------------------------
// TMemIniFile

TMemIniFile::TMemIniFile(const String& fileName, const TEncoding* encoding)
    : TCustomIniFile(fileName), doc_(std::make_unique<platform::IniDocument>())
{
    // An empty name makes a document in memory only. The encoding is kept for a Save after Rename
    // has given it a name.
    if (!fileName.isEmpty())
        doc_->Load(fileName, encoding);
    else
        doc_->encoding = encoding;
}

TMemIniFile::~TMemIniFile() = default;

String TMemIniFile::ReadString(const String& section, const String& ident, const String& def)
{
    String v;
    // Quotes around the value are returned as they stand, unlike in TIniFile.
    return doc_->ValueOf(section, ident, v) ? v : def;
}

void TMemIniFile::WriteString(const String& section, const String& ident, const String& value)
{
    CheckWritable(section, ident, value);
    // Parse stores trimmed names. Without trimming here too, " Port " would not match its own line
    // and each write would add another.
    doc_->Write(Trim(section), Trim(ident), value);
}

void TMemIniFile::ReadSection(const String& section, TStrings& keys) { doc_->Keys(section, keys, false); }
void TMemIniFile::ReadSections(TStrings& sections) { doc_->Sections(sections); }
void TMemIniFile::ReadSectionValues(const String& section, TStrings& lines) { doc_->Keys(section, lines, true); }
void TMemIniFile::EraseSection(const String& section) { doc_->EraseSection(section); }
void TMemIniFile::DeleteKey(const String& section, const String& ident) { doc_->DeleteKey(section, ident); }

void TMemIniFile::UpdateFile()
{
    // Without a file name there is nowhere to write. Otherwise the file is written even when
    // modified is false.
    if (fileName_.isEmpty())
        return;
    if (!doc_->Save(fileName_))
        throw EIniFileException(Format("Unable to write to %s", {fileName_}));
}

void TMemIniFile::Clear()
{
    // The encoding, mark and line break stay, so new content is saved in the form of the old file.
    doc_->lines.clear();
    doc_->modified = true;
}

void TMemIniFile::GetStrings(TStrings& list) const
{
    list.BeginUpdate();
    list.Clear();
    for (const auto& l : doc_->lines)
        list.Add(l.text);
    list.EndUpdate();
}

void TMemIniFile::SetStrings(const TStrings& list)
{
    doc_->lines.clear();
    // Each entry becomes one line and is parsed again, so sections and keys in the list can be
    // found at once.
    for (int i = 0; i < list.Count(); ++i)
        doc_->lines.push_back(platform::IniDocument::Parse(list.Get(i)));
    doc_->modified = true;
}

void TMemIniFile::Rename(const String& fileName, bool reload)
{
    fileName_ = fileName;
    // Without reload the content in memory stays, and the next UpdateFile writes it under the new
    // name. With reload unsaved edits are dropped and the encoding is detected again, even if the
    // constructor was given one.
    if (reload)
        doc_->Load(fileName, nullptr);
}

const TEncoding* TMemIniFile::Encoding() const { return doc_->encoding; }
// Takes effect at the next Save; the lines are already decoded and are not read again. Null means
// the default encoding.
void TMemIniFile::SetEncoding(const TEncoding* e) { doc_->encoding = e; }
bool TMemIniFile::Modified() const { return doc_->modified; }

// ---------------------------------------------------------------------------------------------------------
// TIniFile

TIniFile::TIniFile(const String& fileName) : TCustomIniFile(fileName), doc_(std::make_unique<platform::IniDocument>())
{
    Refresh();
}

TIniFile::~TIniFile() = default;

void TIniFile::Refresh()
{
    const QFileInfo fi(platform::ToNativePath(fileName_));
    // A missing file is recorded as -1 for both time and size, so its later appearance counts as a
    // change.
    const int64_t stamp = fi.exists() ? fi.lastModified().toMSecsSinceEpoch() : -1;
    const int64_t size = fi.exists() ? fi.size() : -1;
    // The encoding is null until the first Load, so the first call loads whatever the stamps hold.
    // The size is compared too, since two writes can fall within one time stamp.
    if (stamp == stamp_ && size == size_ && doc_->encoding)
        return;
    doc_->Load(fileName_, nullptr);
    stamp_ = stamp;
    size_ = size;
}

void TIniFile::Flush()
{
    if (!doc_->modified)
        return;
    if (!doc_->Save(fileName_))
        throw EIniFileException(Format("Unable to write to %s", {fileName_}));
    // Takes the stamps of the file just written; otherwise the next Refresh would take our own
    // save for a foreign change and load it again.
    const QFileInfo fi(platform::ToNativePath(fileName_));
    stamp_ = fi.lastModified().toMSecsSinceEpoch();
    size_ = fi.size();
}

String TIniFile::ReadString(const String& section, const String& ident, const String& def)
{
    Refresh();
    String v;
    return doc_->ValueOf(section, ident, v) ? StripQuotes(v) : def;
}

void TIniFile::WriteString(const String& section, const String& ident, const String& value)
{
    CheckWritable(section, ident, value);
    // Picks up changes made by other programs first, so that saving the whole document does not
    // undo them.
    Refresh();
    doc_->Write(Trim(section), Trim(ident), value);
    Flush();
}

void TIniFile::ReadSection(const String& section, TStrings& keys)
{
    Refresh();
    doc_->Keys(section, keys, false);
}

void TIniFile::ReadSections(TStrings& sections)
{
    Refresh();
    doc_->Sections(sections);
}

void TIniFile::ReadSectionValues(const String& section, TStrings& lines)
{
    Refresh();
    doc_->Keys(section, lines, true);
}

void TIniFile::EraseSection(const String& section)
{
    // If the section does not exist, modified stays false and Flush leaves the file alone.
    Refresh();
    doc_->EraseSection(section);
    Flush();
}

void TIniFile::DeleteKey(const String& section, const String& ident)
{
    Refresh();
    doc_->DeleteKey(section, ident);
    Flush();
}

// Edits save themselves, so this writes only if an earlier save failed and its change is still
// pending.
void TIniFile::UpdateFile() { Flush(); }
