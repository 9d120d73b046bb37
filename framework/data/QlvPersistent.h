#pragma once
// Per-user settings of forms and grids, written and read by component key and property name through one settings
// file at a time.

#include "platform/rtl/Classes.h"

class TMemTable;

class IQlvWriter : public TObject
{
public:
    virtual void WriteProperty(const String &Key, int Prop, const String &Value) = 0;
    virtual void WriteProperty(const String &Key, TObject *Obj, const String &Prop) = 0;
    virtual void WriteProperty(const String &Key, const String &Prop, const String &Value) = 0;
    virtual void Flush() = 0;
};

class IQlvReader : public TObject
{
public:
    virtual String ReadValue(const String &Key, int Prop, const String &Value) = 0;
    virtual void ReadProperty(const String &Key, TObject *Obj, const String &Prop) = 0;
    virtual void ReadProperty(const String &Key, const String &Prop, String &Value) = 0;
};

class TQlvFileWriter : public IQlvWriter
{
public:
    virtual void SetFileName(const String &FileName) { FFileName = FileName; }
    const String &FileName() const { return FFileName; }

protected:
    String FFileName;
};

class TQlvFileReader : public IQlvReader
{
public:
    virtual void SetFileName(const String &FileName) { FFileName = FileName; }
    const String &FileName() const { return FFileName; }

protected:
    String FFileName;
};

// Settings kept in a dataset file: fields Key (200), Property (50), Value (250), one row per key and property.
class TQlvXMLControlWriter : public TQlvFileWriter
{
public:
    ~TQlvXMLControlWriter() override;
    void SetFileName(const String &FileName) override;
    using IQlvWriter::WriteProperty;
    void WriteProperty(const String &Key, int Prop, const String &Value) override;
    void WriteProperty(const String &Key, TObject *Obj, const String &Prop) override;
    void WriteProperty(const String &Key, const String &Prop, const String &Value) override;
    void Flush() override;

private:
    TMemTable *FOutput = nullptr;
};

class TQlvXMLControlReader : public TQlvFileReader
{
public:
    ~TQlvXMLControlReader() override;
    void SetFileName(const String &FileName) override;
    String ReadValue(const String &Key, int Prop, const String &Value) override;
    void ReadProperty(const String &Key, TObject *Obj, const String &Prop) override;
    void ReadProperty(const String &Key, const String &Prop, String &Value) override;

private:
    TMemTable *FInput = nullptr;
};

// What saves and restores itself (grids and their columns).
class IQlvPersistent
{
public:
    virtual ~IQlvPersistent() = default;
    virtual void WriteObj(IQlvWriter *Writer) = 0;
    virtual void ReadObj(IQlvReader *Reader) = 0;
    virtual void WriteChildObj(IQlvWriter *Writer) = 0;
    virtual void ReadChildObj(IQlvReader *Reader) = 0;
};

// Class references: a function that makes one object of the class.
using TQlvWriterClass = IQlvWriter *(*)();
using TQlvReaderClass = IQlvReader *(*)();
template <class T> IQlvWriter *QlvWriterClass()
{
    return new T();
}
template <class T> IQlvReader *QlvReaderClass()
{
    return new T();
}

class TQlvPersistenceConfig
{
public:
    static String GetPersistencePath();
    static void SetPersistencePath(const String &Path);
    // The shared writer and reader over the persistence path; "Unknown persistence class!" when the class is not a
    // file writer or reader.
    static IQlvWriter *GetWriter();
    static IQlvReader *GetReader();
    static void ReleaseWriter();
    static void ReleaseReader();
    static void SetWriterClass(TQlvWriterClass WriterClass);
    static void SetReaderClass(TQlvReaderClass ReaderClass);
};
