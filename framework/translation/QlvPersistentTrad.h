#pragma once
// Translation stores: one dataset file per owner of texts and language, "Multilang/<language>/<owner>.FDS",
// with the translated text of each (key, kind) pair; kinds 1 caption, 2 hint, 3 text or item list.

#include "framework/data/QlvPersistent.h"

class TMemTable;

// Writes (key, kind, text) into the store named by its file; empty texts, "...", "=", "%", "-" and whole
// numbers are never written, so a stored translation is never cleared by them.
class TQlvXMLControlWriterT : public TQlvFileWriter
{
public:
    ~TQlvXMLControlWriterT() override;
    using IQlvWriter::WriteProperty;
    void WriteProperty(const String& Key, int Prop, const String& Value) override;
    void WriteProperty(const String& Key, TObject* Obj, const String& Prop) override {}
    void WriteProperty(const String& Key, const String& Prop, const String& Value) override {}
    // Saves with the key and text fields sized to the longest key and text held.
    void Flush() override;
    void SetFileName(const String& FileName) override;

    TMemTable* Output() const { return FOutput; }

private:
    TMemTable* FOutput = nullptr;
    int tdKeyLen = 0, tdValLen = 0;
};

// Reads the store named by its file; a missing file answers every read with its default.
class TQlvXMLControlReaderT : public TQlvFileReader
{
public:
    ~TQlvXMLControlReaderT() override;
    String ReadValue(const String& Key, int Prop, const String& Value) override;
    void ReadProperty(const String& Key, TObject* Obj, const String& Prop) override {}
    void ReadProperty(const String& Key, const String& Prop, String& Value) override {}
    void SetFileName(const String& FileName) override;

private:
    TMemTable* FInput = nullptr;
};

// The current store file and its one shared reader and writer; callers set the path, take, use and release
// within one operation.
class TQlvPersistenceTrad
{
public:
    // Program folder + "Multilang/" + Qlv_Lang + "/" + FName, with ".FDS" added unless the path holds
    // ".FDS" in capitals.
    static void SetPersistencePath(const String& FName);
    static String GetPersistencePath();
    // "Unknown persistence class!" when the class does not make a file reader or writer.
    static IQlvReader* GetReader();
    static IQlvWriter* GetWriter();
    static void ReleaseReader();
    static void ReleaseWriter();
    static void SetReaderClass(TQlvReaderClass ReaderClass);
    static void SetWriterClass(TQlvWriterClass WriterClass);
};

// The texts that are never written or looked up: empty, "...", "=", "%", "-" and whole numbers.
bool QlvTradSkippedValue(const String& Value);
