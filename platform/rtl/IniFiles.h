#pragma once
// INI files with the rules the system's files were written under: sections and keys case-insensitive,
// values literal (backslashes, commas, semicolons stay), blanks around keys and values dropped, the first of
// duplicate keys wins, a repeated section header continues the same section, ';' and '#' lines are comments,
// lines without '=' and keys before the first section are kept but never read. On write only the line of the value changes; a new key
// goes after the last key of its section, a new section at the end; comments, order and line ends stay.
// The file's encoding (UTF-8 with or without BOM, else windows-1250) is kept on write.
// A missing or unreadable file reads as empty.

#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"

#include <memory>

class TEncoding;

class TCustomIniFile : public TObject
{
public:
    explicit TCustomIniFile(const String& fileName);
    ~TCustomIniFile() override;

    const String& FileName() const { return fileName_; }

    virtual String ReadString(const String& section, const String& ident, const String& def) = 0;
    virtual void WriteString(const String& section, const String& ident, const String& value) = 0;
    // Integers: decimal or "$"/"0x" hex, the default when not a number
    virtual int ReadInteger(const String& section, const String& ident, int def);
    virtual void WriteInteger(const String& section, const String& ident, int value);
    virtual int64_t ReadInt64(const String& section, const String& ident, int64_t def);
    virtual void WriteInt64(const String& section, const String& ident, int64_t value);
    // "0" is false, any other integer true; not an integer: the default. Written as "1"/"0".
    virtual bool ReadBool(const String& section, const String& ident, bool def);
    virtual void WriteBool(const String& section, const String& ident, bool value);
    // Under FormatSettings(); the default when the text does not convert
    virtual double ReadFloat(const String& section, const String& ident, double def);
    virtual void WriteFloat(const String& section, const String& ident, double value);
    virtual TDateTime ReadDate(const String& section, const String& ident, TDateTime def);
    virtual TDateTime ReadDateTime(const String& section, const String& ident, TDateTime def);
    virtual TDateTime ReadTime(const String& section, const String& ident, TDateTime def);
    virtual void WriteDate(const String& section, const String& ident, TDateTime value);
    virtual void WriteDateTime(const String& section, const String& ident, TDateTime value);
    virtual void WriteTime(const String& section, const String& ident, TDateTime value);

    virtual void ReadSection(const String& section, TStrings& keys) = 0;        // key names in file order
    virtual void ReadSections(TStrings& sections) = 0;                           // as first written
    virtual void ReadSectionValues(const String& section, TStrings& lines) = 0;  // "key=value"
    virtual void EraseSection(const String& section) = 0;
    virtual void DeleteKey(const String& section, const String& ident) = 0;
    virtual bool SectionExists(const String& section);
    virtual bool ValueExists(const String& section, const String& ident);
    // Writes pending changes; EIniFileException "Unable to write to %s" on failure.
    virtual void UpdateFile() = 0;

protected:
    String fileName_;
};

namespace platform {
class IniDocument; // lines of the file with their sections and keys
}

class TMemIniFile : public TCustomIniFile
{
public:
    // The whole file is read now; nothing is written before UpdateFile(). encoding null = detect.
    explicit TMemIniFile(const String& fileName, const TEncoding* encoding = nullptr);
    ~TMemIniFile() override;

    String ReadString(const String& section, const String& ident, const String& def) override;
    void WriteString(const String& section, const String& ident, const String& value) override;
    void ReadSection(const String& section, TStrings& keys) override;
    void ReadSections(TStrings& sections) override;
    void ReadSectionValues(const String& section, TStrings& lines) override;
    void EraseSection(const String& section) override;
    void DeleteKey(const String& section, const String& ident) override;
    void UpdateFile() override;

    void Clear();
    // The file's lines as text, and replacing them (an INI held in memory); Rename(name, reload).
    void GetStrings(TStrings& list) const;
    void SetStrings(const TStrings& list);
    void Rename(const String& fileName, bool reload);
    const TEncoding* Encoding() const;
    void SetEncoding(const TEncoding* e);
    bool Modified() const;

protected:
    std::unique_ptr<platform::IniDocument> doc_;
};

// Each write goes to the disk at once; reads see changes other processes made to the file. One pair of
// quotes around a value is removed on read.
class TIniFile : public TCustomIniFile
{
public:
    explicit TIniFile(const String& fileName);
    ~TIniFile() override;

    String ReadString(const String& section, const String& ident, const String& def) override;
    void WriteString(const String& section, const String& ident, const String& value) override;
    void ReadSection(const String& section, TStrings& keys) override;
    void ReadSections(TStrings& sections) override;
    void ReadSectionValues(const String& section, TStrings& lines) override;
    void EraseSection(const String& section) override;
    void DeleteKey(const String& section, const String& ident) override;
    void UpdateFile() override; // nothing pending: every write is already on disk

private:
    void Refresh();
    void Flush();
    std::unique_ptr<platform::IniDocument> doc_;
    int64_t stamp_ = -1;
    int64_t size_ = -1;
};
