/*
 * Keeps a program's texts available in a second language, with Romanian as the source. Stores hold
 * one translation per object name and property code, while a lexicon maps a normalised Romanian
 * text to its translation whatever control it belongs to. GenerateLexicon gathers a lexicon from
 * pairs of stores, and GenerateLang goes the other way and fills a language's stores from the
 * Romanian ones, the lexicons and the earlier translations. At run time TraduTexte and the form
 * reader take texts from the stores, and QlvExecTraducere opens the dialog that suits a component
 * and puts the result back on it. The current language Qlv_Lang and the path, reader and writer of
 * TQlvPersistenceTrad are shared state, so code that changes owner or language releases the reader
 * or writer and sets the path before getting a new one.
 */
#include "framework/translation/QlvTranslate.h"
#include "framework/data/QlvDataEnv.h"

#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvForms.h"
#include "framework/controls/QlvTitle.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/text/TextModule.h"
#include "framework/text/TextModules.h"
#include "framework/text/TexteCtrl32.h"
#include "framework/translation/QlvPersistentTrad.h"
#include "framework/translation/QlvTradDialogs.h"
#include "framework/controls/QlvActionMainMenu.h"
#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvTreeHolder.h"
#include "framework/utils/QlvWindows.h"
#include "platform/vcl/ActnMenus.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProgres.h"
#include "framework/utils/OptiuniVizualizare.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Variant.h"

#include <algorithm>
#include <memory>

namespace
{
// The fallback serves both when the control text module does not exist yet and when it has no text
// under that name, so messages can be shown early in start-up.
String CtrlText(const char* name, const char* fallback)
{
    const String t = MLCtrl32 ? MLCtrl32->TextOf(name) : String();
    return t.isEmpty() ? String(fallback) : t;
}

String MultilangRoot()
{
    return ProgramFolder() + "Multilang/";
}

// The index is added only when the table lacks it, because a table loaded from a file may already
// bring it along. The table must be open or created before this call.
void AddLexiconIndex(TMemTable* t)
{
    if (t->IndexDefs().IndexOf("Unic") < 0)
        t->IndexDefs().Add("Unic", "Key", TIndexOptions{ixCaseInsensitive}).CaseInsFields = "Key";
    t->SetIndexName("Unic");
    t->SetLogChanges(false);
}

// On success the table stands on the row found, and callers depend on that: they edit it or read
// its Text straight away. A null, closed or empty table counts as not found.
bool LocateKey(TMemTable* t, const String& Key)
{
    return t && t->Active() && !t->IsEmpty() && t->Locate("Key", Variant(Key), TLocateOptions{loCaseInsensitive});
}

// Appends to To.LexTbl, which must already be a created table, and raises the maximum lengths on
// the way. Keys are copied as they are, without PrepareTradKey, since a lexicon already holds them
// prepared.
void CopyLexicon(TDataSet& From, TQlvLexicon& To)
{
    From.First();
    while (!From.Eof())
    {
        const String k = From.FieldByName("Key")->AsString(), v = From.FieldByName("Text")->AsString();
        To.MaxKeyLen = std::max(To.MaxKeyLen, int(k.size()));
        To.MaxValLen = std::max(To.MaxValLen, int(v.size()));
        To.LexTbl->Append();
        To.LexTbl->FieldByName("Key")->SetAsString(k);
        To.LexTbl->FieldByName("Text")->SetAsString(v);
        To.LexTbl->Post();
        From.Next();
    }
}

// Sets Qlv_Lang for the moment and puts it back.
class TLangScope
{
public:
    // The old language is saved before the new one is set, and the destructor restores it even
    // when a read in between throws.
    explicit TLangScope(const String& Lang) : FOld(Qlv_Lang) { Qlv_Lang = Lang; }
    ~TLangScope() { Qlv_Lang = FOld; }

private:
    String FOld;
};

// The Romanian stores: "*.FDS" files of "Multilang/RO/" whose names do not begin with "." (lexicons included).
std::vector<String> RomanianStoreFiles()
{
    std::vector<String> out;
    for (const TFolderEntry& e : FolderEntries(MultilangRoot() + "RO/", "*", false))
        if (!e.Folder && !e.Name.startsWith('.') && UpperCase(ExtractFileExt(e.Name)) == ".FDS")
            out.push_back(e.Name);
    std::sort(out.begin(), out.end(), [](const String& a, const String& b) { return CompareText(a, b) < 0; });
    return out;
}

// Lexicons share the folder with the stores but have Key and Text fields instead of Obj, Prop and
// Trad, so the loops over stores must pass them by. The prefix test covers both "Lexicon_" and
// "LexiconLocal_" names.
bool IsLexiconFile(const String& Name)
{
    return UpperCase(Name).startsWith("LEXICON");
}

// Texts that are signs, not words: never entered into a lexicon.
bool IsSignText(const String& t)
{
    static const char* const signs[] = {"-", "!", "'", "?", "\"", "#", "%", "%=", "/", "\\", "|", "^", "||", "@",
                                        "~>", ">", "<", ">>", "<<"};
    for (const char* s : signs)
        if (t == s)
            return true;
    // Text that parses as a number, such as "12", is treated as a sign too.
    double d = 0;
    return TryStrToFloat(t, d);
}

std::vector<String> SplitLines(const String& Text)
{
    TStringList l;
    l.SetText(Text);
    std::vector<String> out;
    for (int i = 0; i < l.Count(); ++i)
        out.push_back(l[i]);
    return out;
}

// A translated pick list must keep the codes of its "code==text" lines; otherwise the Romanian list stands.
String CheckedPickList(const String& Romanian, const String& Translated)
{
    // With the Romanian line "1==Da", "1==Yes" passes: "==" stands at position 2 in both and the
    // code "1" before it is equal. "2==Yes" fails on the code and "10==Yes" on the position, and
    // one failing line rejects the whole list. Lines without "==" in the Romanian list are not
    // checked, but the number of lines must match.
    const std::vector<String> ro = SplitLines(Romanian), tr = SplitLines(Translated);
    if (ro.size() != tr.size())
        return Romanian;
    for (size_t i = 0; i < ro.size(); ++i)
    {
        const int p = Pos("==", ro[i]);
        if (p == 0)
            continue;
        if (Pos("==", tr[i]) != p || LeftStr(tr[i], p - 1) != LeftStr(ro[i], p - 1))
            return Romanian;
    }
    return Translated;
}

std::unique_ptr<TMemTable> LoadStore(const String& FileName)
{
    auto t = std::make_unique<TMemTable>(nullptr);
    t->LoadFromFile(FileName);
    if (!t->Active())
        t->Open();
    t->SetLogChanges(false);
    return t;
}

// Obj alone does not identify a row, because one control can have a caption, a hint and a text
// under the same name; Prop tells them apart. As with LocateKey, the table is left on the row
// found for the caller to read.
bool FindStoreEntry(TMemTable* t, const String& Key, int Prop)
{
    return t && t->Active() && !t->IsEmpty() &&
           t->Locate("Obj;Prop", VarArrayOf({Variant(Key), Variant(Prop)}), TLocateOptions{loCaseInsensitive});
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------

String PrepareTradKey(const String& Key)
{
    // Dropping blanks, accelerators and most punctuation lets variants of a text share one entry:
    // "&Salvare" and "Salvare..." both become "SALVARE". A colon is not in the set, so "Data
    // (zi):" becomes "DATAZI:". Changing this set changes the keys looked up, and entries in
    // lexicon files saved earlier would no longer match.
    static const QString removed = QStringLiteral(" .,;[]()-_&*!'?\"#/\\|^@\n\r");
    String out;
    out.reserve(Key.size());
    for (QChar c : Key)
    {
        if (removed.contains(c))
            continue;
        // Only a to z are raised; letters with diacritics keep their case in the key.
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
        out += c;
    }
    // An empty key means "no entry" to both Write and Find. The "=" survives the filtering above,
    // which is why this prefix can still be recognised here.
    if (out.startsWith("SHOWRECORDCODEFIELD="))
        return String();
    return out;
}

// aLang names the folder, not necessarily the target language: the shared lexicon of a language is
// opened with "RO" as the folder and the language in the file name. LoadEmpty, or a file that does
// not exist, gives an empty lexicon; Restructure copies the rows into a newly created table;
// otherwise the file's table is used as loaded.
TQlvLexicon::TQlvLexicon(const String& aLang, const String& aFName, bool Restructure, bool LoadEmpty)
    : Lang(aLang), Path(IncludeTrailingPathDelimiter(MultilangRoot() + aLang)), FName(aFName + ".FDS")
{
    const String file = Path + FName;
    if (LoadEmpty || !FileExists(file))
    {
        LexTbl = CreateLexicon();
        return;
    }
    if (Restructure)
    {
        TMemTable scratch;
        scratch.LoadFromFile(file);
        if (!scratch.Active())
            scratch.Open();
        LexTbl = CreateLexicon();
        CopyLexicon(scratch, *this);
        return;
    }
    LexTbl = new TMemTable(nullptr);
    LexTbl->LoadFromFile(file);
    if (!LexTbl->Active())
        LexTbl->Open();
    AddLexiconIndex(LexTbl);
}

TQlvLexicon::~TQlvLexicon()
{
    // The lexicon owns its table, so pointers taken from LexTbl end with it, and also when Flush
    // replaces the table.
    delete LexTbl;
}

TMemTable* TQlvLexicon::CreateLexicon() const
{
    auto* t = new TMemTable(nullptr);
    // A lexicon without measured lengths would ask for a field of size 0, so the size is kept at 1
    // or more. The field and index definitions must be complete before CreateDataSet builds the
    // table from them.
    t->FieldDefs().Add("Key", ftString, std::max(KeyLen, 1));
    t->FieldDefs().Add("Text", ftWideString, std::max(ValLen, 1));
    t->IndexDefs().Add("Unic", "Key", TIndexOptions{ixCaseInsensitive}).CaseInsFields = "Key";
    t->CreateDataSet();
    AddLexiconIndex(t);
    return t;
}

void TQlvLexicon::Flush(bool Restructure)
{
    ForceDirectories(Path);
    if (!Restructure)
    {
        LexTbl->SaveToFile(Path + FName);
        return;
    }
    // The field sizes come from the longest key and text seen so far: with 42 and 57 characters
    // the new table gets fields of 42 and 57. They must be set before CreateLexicon, which reads
    // them.
    KeyLen = MaxKeyLen;
    ValLen = MaxValLen;
    // The old table changes owner before LexTbl is pointed at the new one, because CopyLexicon
    // writes into LexTbl while it reads the old rows. It is freed when the function ends.
    std::unique_ptr<TMemTable> old(LexTbl);
    LexTbl = CreateLexicon();
    CopyLexicon(*old, *this);
    LexTbl->SaveToFile(Path + FName);
}

// Adds or overwrites one entry in memory; nothing reaches the disk until Flush. Values that are
// empty, numeric or mere signs are ignored, and so is a Romanian text whose prepared key is empty.
// For a key already present the last value written wins.
void TQlvLexicon::Write(const String& Key, const String& Value)
{
    if (Value.isEmpty() || Value == "..." || Value == "=" || Value == "%" || Value == "-")
        return;
    double d = 0;
    if (TryStrToFloat(Value, d))
        return;
    const String k = PrepareTradKey(Key);
    if (k.isEmpty())
        return;
    // The length is taken from the prepared key, since that is the form stored in the field.
    MaxKeyLen = std::max(MaxKeyLen, int(k.size()));
    MaxValLen = std::max(MaxValLen, int(Value.size()));
    if (LocateKey(LexTbl, k))
        LexTbl->Edit();
    else
    {
        LexTbl->Append();
        LexTbl->FieldByName("Key")->SetAsString(k);
    }
    LexTbl->FieldByName("Text")->SetAsString(Value);
    LexTbl->Post();
}

// Key is the raw Romanian text and Value the answer when there is no entry, so a caller that
// passes the same text twice can detect a miss by comparing. Although const, a look-up moves the
// cursor of LexTbl.
String TQlvLexicon::Find(const String& Key, const String& Value) const
{
    if (QlvTradSkippedValue(Value))
        return Value;
    const String k = PrepareTradKey(Key);
    if (!k.isEmpty() && LocateKey(LexTbl, k))
        return LexTbl->FieldByName("Text")->AsString();
    return Value;
}

// ---------------------------------------------------------------------------------------------------------------

bool ExistaFoldereMultilang()
{
    // Parents come before children, and the first folder that can neither be found nor created
    // ends the check with a message.
    for (const String& dir : {MultilangRoot(), MultilangRoot() + "RO", MultilangRoot() + Qlv_Lang})
    {
        if (DirectoryExists(dir) || ForceDirectories(dir))
            continue;
        String shown = dir;
        shown.replace("\\", "\\\\");
        MultiLangMsgDlg(Format(CtrlText("mlNuPotCreaDirectorulS", "Nu pot crea directorul # %s"), {shown}), String(),
                        mtInformation, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    return true;
}

bool TraduTexte(TTextModule* Mlx)
{
    if (!Mlx)
        return false;
    // The control text module also does the setting up: its call checks the folders, and if its
    // own store is missing for a language other than Romanian, the stores of that language are
    // generated before its texts are read.
    const bool ctrl = Mlx == MLCtrl32;
    if (ctrl)
        ExistaFoldereMultilang();
    if (!Qlv_AltaLimba)
        return false;
    TQlvPersistenceTrad::SetPersistencePath(Mlx->ModuleName());
    if (ctrl && !FileExists(TQlvPersistenceTrad::GetPersistencePath()) && Qlv_Lang != "RO")
    {
        GenerateLang();
        TQlvPersistenceTrad::SetPersistencePath(Mlx->ModuleName());
    }
    TQlvPersistenceTrad::ReleaseReader();
    IQlvReader* r = TQlvPersistenceTrad::GetReader();
    if (!r)
        return true;
    // Code 3 is the "Text" property. The module's present text is the default, so a name without a
    // stored translation keeps what it has.
    Mlx->Translate([r, Mlx](const String& Name, String& Text) {
        Text = r->ReadValue(Name, 3, Mlx->TextOf(Name));
        return true;
    });
    TQlvPersistenceTrad::ReleaseReader();
    return true;
}

void GenerateLexicon()
{
    if (Qlv_Lang == "RO")
        return;
    if (MultiLangMsgDlg(CtrlText("mlRefaciLexiconul", "Refaci lexiconul?"), String(), mtWarning, taCenter, mbYesNo, mbNo,
                        0) != mrYes)
        return;
    const std::vector<String> files = RomanianStoreFiles();
    InitProgress(nullptr, nullptr, nullptr, "Generare lexicon", true);
    SetProgressMsg("Parcurgere foldere", 0, int(files.size()), "Generare lexicon");
    // A local guard closes the progress window on each way out, including a cancel or an exception
    // from a store.
    struct TClose
    {
        ~TClose() { CloseProgress(); }
    } closeProgress;
    // Starts empty even if a lexicon file exists, so entries that no store supports any more
    // disappear. The file is replaced only by the Flush after the loop, and a cancelled run leaves
    // it untouched.
    TQlvLexicon lex("RO", "Lexicon_" + Qlv_Lang, true, true);
    for (const String& file : files)
    {
        if (IsLexiconFile(file))
            continue;
        if (!RunProgress(file))
            return;
        // A Romanian store without its translated twin stops the run; the old lexicon file stays.
        std::unique_ptr<TMemTable> tr = LoadStore(MultilangRoot() + Qlv_Lang + "/" + file);
        std::unique_ptr<TMemTable> ro = LoadStore(MultilangRoot() + "RO/" + file);
        ro->First();
        while (!ro->Eof())
        {
            const String key = ro->FieldByName("Obj")->AsString(), text = ro->FieldByName("Trad")->AsString();
            const int prop = ro->FieldByName("Prop")->AsInteger();
            // The row's values are copied first and the cursor moves on here, so the continue
            // statements below cannot leave the loop stuck on one row.
            ro->Next();
            if (key.isEmpty() || text.isEmpty() || text.contains("[SHOWRECORD]") || IsSignText(text))
                continue;
            if (!FindStoreEntry(tr.get(), key, prop))
                continue;
            String trad = tr->FieldByName("Trad")->AsString();
            if (key.contains(".PickList"))
                trad = CheckedPickList(text, trad);
            // The same Romanian text may occur in several stores with different translations; the
            // one from the last file in the sorted order stays.
            lex.Write(text, trad);
        }
    }
    lex.Flush(true);
}

// Returns false only for Romanian. A cancelled run or a store that failed still gives true, and
// the files written before that remain.
bool GenerateLang()
{
    if (Qlv_Lang == "RO")
        return false;
    const std::vector<String> files = RomanianStoreFiles();
    InitProgress(nullptr, nullptr, nullptr, "Multilanguage update...", true);
    SetProgressMsg("Wait a little bit!", 0, int(files.size()), "Multilanguage update...");
    struct TClose
    {
        ~TClose() { CloseProgress(); }
    } closeProgress;
    TQlvLexicon lex("RO", "Lexicon_" + Qlv_Lang, false, false);
    {
        // Local corrections win over the shared lexicon; only the lexicon in memory takes them.
        TQlvLexicon local(String(), "LexiconLocal_" + Qlv_Lang, false, false);
        // These keys are already prepared, so they are matched and copied directly. The merged
        // lexicon is never flushed here, which keeps local corrections out of the shared file.
        TMemTable* t = local.LexTbl;
        t->First();
        while (!t->Eof())
        {
            const String k = t->FieldByName("Key")->AsString(), v = t->FieldByName("Text")->AsString();
            if (LocateKey(lex.LexTbl, k))
                lex.LexTbl->Edit();
            else
            {
                lex.LexTbl->Append();
                lex.LexTbl->FieldByName("Key")->SetAsString(k);
            }
            lex.LexTbl->FieldByName("Text")->SetAsString(v);
            lex.LexTbl->Post();
            t->Next();
        }
    }
    ForceDirectories(MultilangRoot() + Qlv_Lang);
    for (const String& file : files)
    {
        if (IsLexiconFile(file))
            continue;
        if (!RunProgress(file))
            break;
        const String target = MultilangRoot() + Qlv_Lang + "/" + file;
        // Declared outside the try block so that the handler can still reach the table and save
        // it.
        std::unique_ptr<TMemTable> ro;
        try
        {
            ro = LoadStore(MultilangRoot() + "RO/" + file);
            // The earlier translations are loaded in full before the target file is overwritten,
            // as they are the second choice for texts the lexicon lacks.
            std::unique_ptr<TMemTable> old;
            if (FileExists(target))
                old = LoadStore(target);
            ro->First();
            while (!ro->Eof())
            {
                const String key = ro->FieldByName("Obj")->AsString(), text = ro->FieldByName("Trad")->AsString();
                const int prop = ro->FieldByName("Prop")->AsInteger();
                // For "Salvare" the lexicon's "Save" is taken first. If Find gives "Salvare" back,
                // the earlier store's translation for the same Obj and Prop is used, and if there
                // is none the Romanian text stays.
                String result = lex.Find(text, text);
                if (result == text && FindStoreEntry(old.get(), key, prop))
                    result = old->FieldByName("Trad")->AsString();
                ro->Edit();
                ro->FieldByName("Trad")->SetAsString(result);
                ro->Post();
                ro->Next();
            }
            // The Romanian rows were changed only in memory and go to the target path, so the RO
            // file is unaffected. Rows that exist only in the earlier translated store are not
            // carried over.
            ro->SaveToFile(target);
        }
        catch (const std::exception&)
        {
            try
            {
                if (ro && ro->Active())
                    ro->SaveToFile(target);
            }
            catch (const std::exception&)
            {
                qlvdata::TraceIgnoredError("Translate SaveToFile ");
            }
            MultiLangMsgDlg(Format(CtrlText("mlEroareS", "Eroare: %s"), {file}), String(), mtError, taCenter, {mbOK}, mbOK,
                            0);
        }
    }
    return true;
}

// Proc gets a table that lives on this function's stack, so it must not keep the pointer. Changes
// it makes are not saved here.
void ExecTranslation(const std::function<void(TMemTable* Lexicon)>& Proc)
{
    if (!Proc)
        return;
    TMemTable t;
    t.LoadFromFile(MultilangRoot() + "RO/Lexicon_" + Qlv_Lang + ".FDS");
    if (!t.Active())
        t.Open();
    AddLexiconIndex(&t);
    Proc(&t);
}

// The name picks the store, so reading and writing must both go through this function to meet in
// the same one. Text modules and the framework's forms supply their own name; other components use
// Name.
String QlvTradOwnerName(TComponent* Form)
{
    if (!Form)
        return String();
    if (auto* m = dynamic_cast<TTextModule*>(Form))
        return m->ModuleName();
    if (auto* f = dynamic_cast<TQlvForm*>(Form))
        return f->TradOwnerName();
    return Form->Name();
}

// The language must be switched before the path is set and the reader opened. Releasing the reader
// at both ends prevents one opened for another language or owner from being used here or left
// behind for the next caller.
String QlvReadTrad(const String& Lang, const String& Owner, const String& Key, int Prop, const String& Default)
{
    TLangScope lang(Lang);
    TQlvPersistenceTrad::ReleaseReader();
    TQlvPersistenceTrad::SetPersistencePath(Owner);
    const String v = TQlvPersistenceTrad::GetReader()->ReadValue(Key, Prop, Default);
    TQlvPersistenceTrad::ReleaseReader();
    return v;
}

// Shows the single-text dialog and returns the new text, or ObjText unchanged when the dialog is
// cancelled, the text is empty, the code is not 1, 2 or 3, or the component's owner is not a form.
// WithSave decides whether the result is also stored.
String GetTrad(TComponent* C, int Tip, const String& ObjText, bool WithSave, const String& CompName)
{
    if (ObjText.isEmpty() || !C || !dynamic_cast<TCustomForm*>(C->Owner()))
        return ObjText;
    const String owner = QlvTradOwnerName(C->Owner());
    const char* prop = Tip == 1 ? "Caption" : Tip == 2 ? "Hint" : Tip == 3 ? "Text" : nullptr;
    if (!prop)
        return ObjText;
    // Code 3 serves both the list of a combo box and its edit text, so the list is recognised by
    // comparing ObjText with the items. For a combo named "CbTara" the list is stored under
    // "CbTara.PickList" and the edit text under "CbTara".
    const bool pickList = Tip == 3 && dynamic_cast<TCustomComboBox*>(C) && CompName.isEmpty() &&
                          ObjText == dynamic_cast<TCustomComboBox*>(C)->Items()->Text();
    const String key = pickList ? C->Name() + ".PickList" : !CompName.isEmpty() ? "Item." + CompName : C->Name();
    const String romanian = QlvReadTrad("RO", owner, key, Tip, ObjText);
    const String shown = pickList ? QlvReadTrad(Qlv_Lang, owner, key, Tip, romanian) : ObjText;
    std::unique_ptr<TFrmQlvTrad> f(new TFrmQlvTrad(nullptr));
    f->PName->SetCaption(key + "." + prop);
    f->Memo->SetText(romanian);
    f->MemoT->SetText(shown);
    if (f->ShowModal() != mrOk)
        return ObjText;
    const String result = QlvMemoText(f->MemoT);
    if (WithSave)
    {
        TQlvPersistenceTrad::ReleaseWriter();
        TQlvPersistenceTrad::SetPersistencePath(owner);
        IQlvWriter* w = TQlvPersistenceTrad::GetWriter();
        w->WriteProperty(key, Tip, result);
        w->Flush();
        TQlvPersistenceTrad::ReleaseWriter();
        // Only a changed translation goes to the local lexicon, keyed by the Romanian text, so
        // that GenerateLang can apply it wherever that text occurs.
        if (Qlv_LocalLexicon && result != shown)
            Qlv_LocalLexicon->Write(romanian, result);
    }
    return result;
}

namespace
{
// A translation left empty keeps the text the control shows.
void SetIfGiven(const String& v, const std::function<void(const String&)>& set)
{
    if (!v.isEmpty())
        set(v);
}

void TranslateTextsOf(TComponent* Owner, TComponent* Parent)
{
    std::unique_ptr<TQlvTradTextFrm> f(new TQlvTradTextFrm(Parent));
    f->FormOwner = Owner;
    f->ShowModal();
}
} // namespace

// The first matching branch handles the component and returns, so a specific type must stay ahead
// of a more general one it derives from.
void QlvExecTraducere(TComponent* Compon)
{
    if (!Compon)
        return;
    TComponent* owner = Compon->Owner();
    if (!owner)
    {
        MultiLangMsgDlg("Qlv_EditForm = nil!", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    if (auto* mw = dynamic_cast<TQlvMainWnd*>(Compon))
    {
        TranslateTextsOf(mw, mw);
        mw->SolveComponents(false, nullptr);
        mw->ResetLang();
        mw->Invalidate();
        return;
    }
    // A component that bears its owner's name stands for the form itself, and the form's caption
    // is translated.
    if (Compon->Name() == owner->Name())
    {
        if (auto* f = dynamic_cast<TCustomForm*>(owner))
            SetIfGiven(GetTrad(Compon, 1, f->Caption(), true), [f](const String& v) { f->SetCaption(v); });
        return;
    }
    if (auto* dbc = dynamic_cast<TQlvDBActiveCombo*>(Compon))
    {
        const String t = GetTrad(dbc, 3, dbc->Items()->Text(), true);
        dbc->Items()->Clear();
        dbc->Items()->SetText(t);
        // Called after the new list is in place, so the combo refreshes against the translated
        // items.
        dbc->DoDataChange(dbc);
        return;
    }
    if (auto* cb = dynamic_cast<TCustomComboBox*>(Compon))
    {
        // A combo can open two dialogs in turn, first for its list and then, for a plain
        // TComboBox, for its edit text. An empty text opens none, because GetTrad returns at once.
        SetIfGiven(GetTrad(cb, 3, cb->Items()->Text(), true), [cb](const String& v) { cb->Items()->SetText(v); });
        if (auto* plain = dynamic_cast<TComboBox*>(cb))
            SetIfGiven(GetTrad(plain, 3, plain->Text(), true), [plain](const String& v) { plain->SetText(v); });
        return;
    }
    if (auto* ch = dynamic_cast<TQlvCustomCheckBox*>(Compon))
    {
        SetIfGiven(GetTrad(ch, 1, ch->Caption(), true), [ch](const String& v) { ch->SetCaption(v); });
        return;
    }
    if (auto* rg = dynamic_cast<TQlvCustomRadioGroup*>(Compon))
    {
        SetIfGiven(GetTrad(rg, 3, rg->Items()->Text(), true), [rg](const String& v) { rg->Items()->SetText(v); });
        return;
    }
    if (dynamic_cast<TQlvTitleBar*>(Compon))
    {
        TranslateTextsOf(owner, owner);
        // The dialog covers the whole form, so its texts are applied again by Retranslate instead
        // of one by one here.
        if (auto* f = dynamic_cast<TQlvForm*>(owner))
            f->Retranslate();
        return;
    }
    if (auto* mi = dynamic_cast<TMenuItem*>(Compon))
    {
        SetIfGiven(GetTrad(mi, 1, mi->Caption(), true), [mi](const String& v) { mi->SetCaption(v); });
        return;
    }
    if (dynamic_cast<TQlvActionMainMenuBar*>(Compon))
    {
        if (auto* mw = dynamic_cast<TQlvMainWnd*>(owner))
        {
            mw->InitMenuTree();
            if (mw->MenuTreeHolder)
                mw->MenuTreeHolder->ShowTreeHolder([mw](TObject* s) { mw->MakeMenuTreeLexicon(s); });
        }
        return;
    }
    if (dynamic_cast<TCustomLabel*>(Compon) || dynamic_cast<TCustomPanel*>(Compon) ||
        dynamic_cast<TQlvTabSheet*>(Compon))
    {
        auto* c = static_cast<TControl*>(dynamic_cast<TControl*>(Compon));
        SetIfGiven(GetTrad(c, 1, c->Caption(), true), [c](const String& v) { c->SetCaption(v); });
        return;
    }
    if (auto* g = dynamic_cast<TQlvDBGrid*>(Compon))
    {
        std::unique_ptr<TFrmTradGrid> f(new TFrmTradGrid(g->Owner()));
        // The dialog has to know its source grid before ShowModal.
        f->GridOrig = g;
        f->ShowModal();
        return;
    }
    if (auto* b = dynamic_cast<TButton*>(Compon))
    {
        // Caption and hint have separate dialogs and store codes; a button without a hint gets
        // only the first.
        SetIfGiven(GetTrad(b, 1, b->Caption(), true), [b](const String& v) { b->SetCaption(v); });
        SetIfGiven(GetTrad(b, 2, b->Hint(), true), [b](const String& v) { b->SetHint(v); });
    }
}

namespace
{
// The form-facing reader over the shared store reader.
class TStoreReader : public TQlvTranslationReader
{
public:
    String ReadValue(const String& Key, int PropertyCode, const String& Default) override
    {
        // The reader is fetched on each call instead of being kept, so releasing the shared one
        // leaves no stale pointer here.
        IQlvReader* r = TQlvPersistenceTrad::GetReader();
        return r ? r->ReadValue(Key, PropertyCode, Default) : Default;
    }
};
} // namespace

// The object returned is static and shared: callers must not delete it, and a later call for
// another form redirects pointers handed out earlier. Finish one form and call
// QlvReleaseTranslationReader before starting the next.
TQlvTranslationReader* QlvGetTranslationReader(const String& FormName)
{
    static TStoreReader reader;
    TQlvPersistenceTrad::ReleaseReader();
    TQlvPersistenceTrad::SetPersistencePath(FormName);
    return &reader;
}

void QlvReleaseTranslationReader()
{
    TQlvPersistenceTrad::ReleaseReader();
}
