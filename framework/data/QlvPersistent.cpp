/*
 * Stores settings as rows of an in-memory table that is loaded from one file and saved back to it
 * by Flush. TQlvPersistenceConfig builds one writer and one reader on first use, hands each the
 * current path, and drops them when the path or their class changes. Keys and property names are
 * upper-cased on both sides, so their case does not matter. The writer and the reader hold
 * separate tables: a reader already loaded does not see a flushed change until it is released and
 * built again.
 */
#include "framework/data/QlvPersistent.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Variant.h"

#include <memory>

namespace
{
void PrepareSettings(TMemTable *t)
{
    // A table loaded from a file may already have the index; the test keeps it from being defined
    // twice.
    if (t->IndexDefs().IndexOf("Unic") < 0)
        t->IndexDefs().Add("Unic", "Key;Property");
    t->SetIndexName("Unic");
    t->SetLogChanges(false);
}

TMemTable *NewSettings()
{
    auto *t = new TMemTable(nullptr);
    t->FieldDefs().Add("Key", ftString, 200);
    t->FieldDefs().Add("Property", ftString, 50);
    t->FieldDefs().Add("Value", ftString, 250);
    t->CreateDataSet();
    t->Open();
    PrepareSettings(t);
    return t;
}

// A hit leaves the table on the found row, which the callers then edit, delete or read. A null,
// closed or empty table counts as no match.
bool Find(TMemTable *t, const String &Key, const String &Prop)
{
    return t && t->Active() && !t->IsEmpty() && t->Locate("Key;Property", VarArrayOf({Variant(Key), Variant(Prop)}));
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------

TQlvXMLControlWriter::~TQlvXMLControlWriter()
{
    delete FOutput;
}

void TQlvXMLControlWriter::SetFileName(const String &FileName)
{
    if (FileName == FFileName && FOutput)
        return;
    FFileName = FileName;
    // Rows written but not flushed go with the old table, so Flush must come before a change of
    // file. FOutput stays null if the load below fails, and the next WriteProperty then tries the
    // same file again.
    delete FOutput;
    FOutput = nullptr;
    if (FileExists(FileName))
    {
        auto t = std::make_unique<TMemTable>(nullptr);
        t->LoadFromFile(FileName);
        if (!t->Active())
            t->Open();
        PrepareSettings(t.get());
        FOutput = t.release();
    }
    else
        FOutput = NewSettings();
}

void TQlvXMLControlWriter::WriteProperty(const String &, int, const String &) {}

void TQlvXMLControlWriter::WriteProperty(const String &Key, TObject *Obj, const String &Prop)
{
    // An object that is no component gives an empty value, which removes the stored row.
    auto *c = dynamic_cast<TComponent *>(Obj);
    WriteProperty(Key, Prop, c ? c->GetPropValue(Prop).AsString() : String());
}

void TQlvXMLControlWriter::WriteProperty(const String &Key, const String &Prop, const String &Value)
{
    if (!FOutput)
        SetFileName(FFileName);
    const String k = AnsiUpperCase(Key), p = AnsiUpperCase(Prop);
    if (Find(FOutput, k, p))
    {
        // An empty value is kept as a missing row, since ReadProperty gives an empty string for
        // both.
        if (Value.isEmpty())
            FOutput->Delete();
        else
        {
            FOutput->Edit();
            FOutput->FieldByName("Value")->SetAsString(Value);
            FOutput->Post();
        }
    }
    else if (!Value.isEmpty())
    {
        FOutput->Append();
        FOutput->FieldByName("Key")->SetAsString(k);
        FOutput->FieldByName("Property")->SetAsString(p);
        FOutput->FieldByName("Value")->SetAsString(Value);
        FOutput->Post();
    }
}

void TQlvXMLControlWriter::Flush()
{
    if (FOutput)
        FOutput->SaveToFile(FFileName);
}

// ---------------------------------------------------------------------------------------------------------------

TQlvXMLControlReader::~TQlvXMLControlReader()
{
    delete FInput;
}

void TQlvXMLControlReader::SetFileName(const String &FileName)
{
    if (FileName == FFileName && FInput)
        return;
    FFileName = FileName;
    if (!FInput)
        FInput = new TMemTable(nullptr);
    // When there is no file the table stays closed; Find then reports no match and reads give an
    // empty value.
    FInput->Close();
    if (FileExists(FileName))
    {
        FInput->LoadFromFile(FileName);
        if (!FInput->Active())
            FInput->Open();
        PrepareSettings(FInput);
    }
}

String TQlvXMLControlReader::ReadValue(const String &, int, const String &Value)
{
    // Nothing is stored for numbered properties, so the caller gets back the value it passed in.
    return Value;
}

void TQlvXMLControlReader::ReadProperty(const String &, TObject *, const String &) {}

void TQlvXMLControlReader::ReadProperty(const String &Key, const String &Prop, String &Value)
{
    Value.clear();
    if (Find(FInput, AnsiUpperCase(Key), AnsiUpperCase(Prop)))
        Value = FInput->FieldByName("Value")->AsString();
}

// ---------------------------------------------------------------------------------------------------------------

namespace
{
struct TConfigState
{
    String Path;
    TQlvWriterClass WriterClass = &QlvWriterClass<TQlvXMLControlWriter>;
    TQlvReaderClass ReaderClass = &QlvReaderClass<TQlvXMLControlReader>;
    std::unique_ptr<IQlvWriter> Writer;
    std::unique_ptr<IQlvReader> Reader;
};

TConfigState &State()
{
    // Built on the first call, so it is ready even for a caller that runs during static
    // initialisation.
    static TConfigState s;
    return s;
}
} // namespace

String TQlvPersistenceConfig::GetPersistencePath()
{
    return State().Path;
}

void TQlvPersistenceConfig::SetPersistencePath(const String &Path)
{
    if (Path == State().Path)
        return;
    // The old writer is dropped without a Flush, so unsaved settings have to be flushed before the
    // path changes.
    ReleaseReader();
    ReleaseWriter();
    State().Path = Path;
}

IQlvWriter *TQlvPersistenceConfig::GetWriter()
{
    TConfigState &s = State();
    if (!s.Writer)
    {
        std::unique_ptr<IQlvWriter> w(s.WriterClass ? s.WriterClass() : nullptr);
        auto *fw = dynamic_cast<TQlvFileWriter *>(w.get());
        if (!fw)
            throw Exception("Unknown persistence class!");
        fw->SetFileName(s.Path);
        // Kept only after SetFileName has succeeded, so a failed load is tried again on the next
        // call. The caller gets a borrowed pointer, valid until the writer is released or the path
        // or class changes.
        s.Writer = std::move(w);
    }
    return s.Writer.get();
}

IQlvReader *TQlvPersistenceConfig::GetReader()
{
    TConfigState &s = State();
    if (!s.Reader)
    {
        std::unique_ptr<IQlvReader> r(s.ReaderClass ? s.ReaderClass() : nullptr);
        auto *fr = dynamic_cast<TQlvFileReader *>(r.get());
        if (!fr)
            throw Exception("Unknown persistence class!");
        fr->SetFileName(s.Path);
        s.Reader = std::move(r);
    }
    return s.Reader.get();
}

void TQlvPersistenceConfig::ReleaseWriter()
{
    State().Writer.reset();
}

void TQlvPersistenceConfig::ReleaseReader()
{
    State().Reader.reset();
}

void TQlvPersistenceConfig::SetWriterClass(TQlvWriterClass WriterClass)
{
    if (WriterClass == State().WriterClass)
        return;
    ReleaseWriter();
    State().WriterClass = WriterClass;
}

void TQlvPersistenceConfig::SetReaderClass(TQlvReaderClass ReaderClass)
{
    if (ReaderClass == State().ReaderClass)
        return;
    ReleaseReader();
    State().ReaderClass = ReaderClass;
}
