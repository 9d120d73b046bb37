/*
 * Keeps translations in dataset files where an entry is found by its key, ignoring case, and its
 * kind. The writer copies an existing file into a wide in-memory store, changes entries there, and
 * rewrites the file on Flush. The reader works on the loaded file and falls back to the caller's
 * default. TQlvPersistenceTrad holds the path and one shared reader and writer, which take the
 * path when they are created; so a caller sets the path, gets the object, uses it and releases it
 * before turning to another store.
 */
#include "framework/translation/QlvPersistentTrad.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/utils/QlvHolder.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Variant.h"

#include <algorithm>
#include <memory>

// The whole text must parse as a number: "15" is skipped, "15 zile" is not.
bool QlvTradSkippedValue(const String& Value)
{
    if (Value.isEmpty() || Value == "..." || Value == "=" || Value == "%" || Value == "-")
        return true;
    int64_t n = 0;
    return TryStrToInt64(Value, n);
}

namespace
{
// Field widths while entries are being collected; the final widths are known only at Flush.
constexpr int NewKeyLen = 500, NewValLen = 3000;

TMemTable* NewStore(int KeyLen, int ValLen)
{
    auto* t = new TMemTable(nullptr);
    // An empty store reports longest lengths of 0, so the field sizes are kept at 1 or more.
    t->FieldDefs().Add("Obj", ftString, std::max(KeyLen, 1));
    t->FieldDefs().Add("Prop", ftInteger);
    t->FieldDefs().Add("Trad", ftWideString, std::max(ValLen, 1));
    t->IndexDefs().Add("Unic", "Obj;Prop", TIndexOptions{ixCaseInsensitive}).CaseInsFields = "Obj";
    t->CreateDataSet();
    t->SetLogChanges(false);
    t->SetIndexName("Unic");
    return t;
}

// On success the table stands on the entry found, and the callers read or edit that current row. A
// null, closed or empty table answers false.
bool FindEntry(TMemTable* t, const String& Key, int Prop)
{
    return t && t->Active() && !t->IsEmpty() &&
           t->Locate("Obj;Prop", VarArrayOf({Variant(Key), Variant(Prop)}), TLocateOptions{loCaseInsensitive});
}

// Copies every entry of From into To, returning the longest key and text met.
void CopyEntries(TDataSet& From, TMemTable& To, int& KeyLen, int& ValLen)
{
    // The two lengths are only raised, so whatever the caller passes in counts as a minimum.
    From.First();
    while (!From.Eof())
    {
        const String k = From.FieldByName("Obj")->AsString(), v = From.FieldByName("Trad")->AsString();
        KeyLen = std::max(KeyLen, int(k.size()));
        ValLen = std::max(ValLen, int(v.size()));
        To.Append();
        To.FieldByName("Obj")->SetAsString(k);
        To.FieldByName("Prop")->SetAsInteger(From.FieldByName("Prop")->AsInteger());
        To.FieldByName("Trad")->SetAsString(v);
        To.Post();
        From.Next();
    }
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------

TQlvXMLControlWriterT::~TQlvXMLControlWriterT()
{
    delete FOutput;
}

void TQlvXMLControlWriterT::SetFileName(const String& FileName)
{
    // Reopening the same file keeps unflushed entries. With no store yet, the same name still
    // loads, which WriteProperty and Flush rely on.
    if (FileName == FFileName && FOutput)
        return;
    FFileName = FileName;
    delete FOutput;
    FOutput = nullptr;
    tdKeyLen = 0;
    tdValLen = 0;
    // Held locally until filled: if loading throws, the new store is freed and FOutput stays null.
    std::unique_ptr<TMemTable> t(NewStore(NewKeyLen, NewValLen));
    if (FileExists(FileName))
    {
        // Flush narrows a file's fields to its longest entries, so a longer new text might not fit
        // there. The rows are therefore copied into the wide store.
        TMemTable scratch;
        scratch.LoadFromFile(FileName);
        if (!scratch.Active())
            scratch.Open();
        CopyEntries(scratch, *t, tdKeyLen, tdValLen);
    }
    FOutput = t.release();
}

void TQlvXMLControlWriterT::WriteProperty(const String& Key, int Prop, const String& Value)
{
    if (QlvTradSkippedValue(Value) || Key.isEmpty())
        return;
    if (!FOutput)
        SetFileName(FFileName);
    // These lengths do not shrink: replacing a 40-character text by one of 10 leaves tdValLen at
    // 40 or more.
    tdKeyLen = std::max(tdKeyLen, int(Key.size()));
    tdValLen = std::max(tdValLen, int(Value.size()));
    if (FindEntry(FOutput, Key, Prop))
    {
        FOutput->Edit();
        FOutput->FieldByName("Trad")->SetAsString(Value);
        FOutput->Post();
        return;
    }
    FOutput->Append();
    FOutput->FieldByName("Obj")->SetAsString(Key);
    FOutput->FieldByName("Prop")->SetAsInteger(Prop);
    FOutput->FieldByName("Trad")->SetAsString(Value);
    FOutput->Post();
}

void TQlvXMLControlWriterT::Flush()
{
    if (!FOutput)
        SetFileName(FFileName);
    // Widths are fixed when a table is created, so narrowing them takes a new table. The lengths
    // collected in k and v are not used.
    std::unique_ptr<TMemTable> t(NewStore(tdKeyLen, tdValLen));
    int k = 0, v = 0;
    CopyEntries(*FOutput, *t, k, v);
    ForceDirectories(ExtractFileDir(FFileName));
    t->SaveToFile(FFileName);
    delete FOutput;
    FOutput = t.release();
}

// ---------------------------------------------------------------------------------------------------------------

TQlvXMLControlReaderT::~TQlvXMLControlReaderT()
{
    delete FInput;
    MsgHolderElapsedTime("DESTROY reader " + FFileName);
}

void TQlvXMLControlReaderT::SetFileName(const String& FileName)
{
    if (FileName == FFileName && FInput)
        return;
    FFileName = FileName;
    MsgHolderInitTime(" Reader: SetFilename " + FileName);
    if (!FInput)
        FInput = new TMemTable(nullptr);
    FInput->Close();
    // The table stays closed for a missing file, FindEntry then answers false, and ReadValue
    // returns its default.
    if (!FileExists(FileName))
        return;
    FInput->LoadFromFile(FileName);
    if (!FInput->Active())
        FInput->Open();
    FInput->SetLogChanges(false);
    // Adds the index only when the loaded file did not bring one of that name.
    if (FInput->IndexDefs().IndexOf("Unic") < 0)
        FInput->IndexDefs().Add("Unic", "Obj;Prop", TIndexOptions{ixCaseInsensitive}).CaseInsFields = "Obj";
    FInput->SetIndexName("Unic");
}

// An entry stored with an empty text returns that empty text; the default is for a missing entry
// only.
String TQlvXMLControlReaderT::ReadValue(const String& Key, int Prop, const String& Value)
{
    if (!FindEntry(FInput, Key, Prop))
        return Value;
    return FInput->FieldByName("Trad")->AsString();
}

// ---------------------------------------------------------------------------------------------------------------

namespace
{
struct TTradState
{
    String Path;
    TQlvReaderClass ReaderClass = &QlvReaderClass<TQlvXMLControlReaderT>;
    TQlvWriterClass WriterClass = &QlvWriterClass<TQlvXMLControlWriterT>;
    std::unique_ptr<IQlvReader> Reader;
    std::unique_ptr<IQlvWriter> Writer;
};

TTradState& State()
{
    static TTradState s;
    return s;
}
} // namespace

void TQlvPersistenceTrad::SetPersistencePath(const String& FName)
{
    // Qlv_Lang is read here and not again: with "EN" and "FrmX" the path ends in
    // Multilang/EN/FrmX.FDS and stays so after a language change until this is called again.
    String p = ProgramFolder() + "Multilang/" + Qlv_Lang + "/" + FName;
    // Case matters here: "ml.fds" still gets the extension.
    if (!p.contains(".FDS"))
        p += ".FDS";
    State().Path = p;
}

String TQlvPersistenceTrad::GetPersistencePath()
{
    return State().Path;
}

IQlvReader* TQlvPersistenceTrad::GetReader()
{
    TTradState& s = State();
    // An existing reader keeps the file it was created with; a new path takes effect only after
    // ReleaseReader.
    if (s.Reader)
        return s.Reader.get();
    MsgHolderTrace(" TQlvPersistenceTrad.GetReader ");
    std::unique_ptr<IQlvReader> r(s.ReaderClass ? s.ReaderClass() : nullptr);
    auto* fr = dynamic_cast<TQlvFileReader*>(r.get());
    if (!fr)
        throw Exception("Unknown persistence class!");
    fr->SetFileName(s.Path);
    // Stored only after SetFileName has succeeded, so an exception leaves no half-prepared reader
    // behind.
    s.Reader = std::move(r);
    return s.Reader.get();
}

IQlvWriter* TQlvPersistenceTrad::GetWriter()
{
    TTradState& s = State();
    if (s.Writer)
        return s.Writer.get();
    MsgHolderTrace(" TQlvPersistenceTrad.GetWriter ");
    std::unique_ptr<IQlvWriter> w(s.WriterClass ? s.WriterClass() : nullptr);
    auto* fw = dynamic_cast<TQlvFileWriter*>(w.get());
    if (!fw)
        throw Exception("Unknown persistence class!");
    fw->SetFileName(s.Path);
    s.Writer = std::move(w);
    return s.Writer.get();
}

void TQlvPersistenceTrad::ReleaseReader()
{
    State().Reader.reset();
}

// Frees the writer without saving, so entries not yet flushed are lost; callers call Flush first.
void TQlvPersistenceTrad::ReleaseWriter()
{
    State().Writer.reset();
}

void TQlvPersistenceTrad::SetReaderClass(TQlvReaderClass ReaderClass)
{
    if (ReaderClass == State().ReaderClass)
        return;
    // The next GetReader then builds an object of the new class.
    ReleaseReader();
    State().ReaderClass = ReaderClass;
}

void TQlvPersistenceTrad::SetWriterClass(TQlvWriterClass WriterClass)
{
    if (WriterClass == State().WriterClass)
        return;
    ReleaseWriter();
    State().WriterClass = WriterClass;
}
