#pragma once
// Text encodings of files: UTF-8, windows-1250 (the Romanian ANSI code page), UTF-16.

#include "platform/rtl/Strings.h"

#include <QByteArray>

class TEncoding
{
public:
    virtual ~TEncoding() = default;
    virtual String Name() const = 0;                       // "UTF-8", "windows-1250", "UTF-16LE"
    virtual QByteArray GetBytes(const String& s) const = 0;
    virtual String GetString(const QByteArray& bytes) const = 0;
    virtual QByteArray GetPreamble() const { return QByteArray(); } // byte-order mark written by SaveToFile
    // True when every character of s survives GetBytes (windows-1250 maps comma-below ș ț to cedilla ş ţ first).
    virtual bool CanEncode(const String& s) const { return true; }

    static const TEncoding* UTF8();     // with a BOM on save
    static const TEncoding* UTF8NoBOM();
    static const TEncoding* ANSI();     // windows-1250
    static const TEncoding* Default();  // = ANSI(), what files of the system use when nothing says otherwise
    static const TEncoding* Unicode();  // UTF-16LE with BOM
    static const TEncoding* BigEndianUnicode();
    static const TEncoding* ASCII();
    // "utf-8", "windows-1250", "cp1250", "1250", "utf-16"...; null when unknown
    static const TEncoding* FromName(const String& name);

    // The encoding of bytes read from a file: a BOM (length returned in bomLength), else UTF-8 when the bytes
    // are valid UTF-8 and not plain ASCII, else fallback (windows-1250 when null).
    static const TEncoding* Detect(const QByteArray& bytes, int& bomLength, const TEncoding* fallback = nullptr);
};

namespace platform {
// Comma-below ș ț Ș Ț to the cedilla forms ş ţ Ş Ţ that windows-1250 holds.
String ToCedillaForms(const String& s);
// Both Romanian forms folded to comma-below, for comparing texts of either origin.
String ToCommaBelowForms(const String& s);
}
