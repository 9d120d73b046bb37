#include "framework/utils/DocsBackUp.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"

#include <cstdlib>
#include <vector>

const char* const SablonNou = "...sablon nou";
std::function<String(int64_t TipDoc)> QlvMacheteCod;

namespace
{
const char* const Sep = "/";

String WithSep(const String& s) { return s.endsWith('/') || s.endsWith('\\') ? s : s + Sep; }

void ShowInfo(const String& text) { MultiLangMsgDlg(text, String(), mtInformation, taCenter, {mbOK}, mbOK, 0); }
void Error(const String& text) { MultiLangMsgDlg(text, String(), mtError, taCenter, {mbOK}, mbOK, 0); }

bool IsTable(TComponent* c)
{
    return dynamic_cast<TQlvDBMasterTable*>(c) || dynamic_cast<TQlvDBDetailTable*>(c);
}

std::vector<TQlvDBTable*> Tables(TQlvDBModule* m)
{
    std::vector<TQlvDBTable*> r;
    for (int i = 0; m && i < m->ComponentCount(); ++i)
        if (IsTable(m->Components(i)))
            r.push_back(static_cast<TQlvDBTable*>(m->Components(i)));
    return r;
}

bool IsMaster(TDataSet* t) { return dynamic_cast<TQlvDBMasterTable*>(t) != nullptr; }

// A memory table with the table's field definitions
std::unique_ptr<TMemTable> Copy(TDataSet* t)
{
    auto m = std::make_unique<TMemTable>();
    m->CopyFieldDefs(*t);
    m->CreateDataSet();
    return m;
}

void AppendRow(TMemTable* dst, TDataSet* src, const std::function<void(int i, TField* d, TField* s)>& Set)
{
    dst->Append();
    const int n = std::min(dst->FieldCount(), src->FieldCount());
    for (int i = 0; i < n; ++i)
        Set(i, dst->Fields(i), src->Fields(i));
    dst->Post();
}

void CopyValue(TField* d, TField* s)
{
    if (s->IsNull())
        d->Clear();
    else
        d->SetValue(s->Value());
}

// Columns a template never writes (dates of the new document, its number and its owner)
bool TemplateSkips(TField* f, bool CheckType)
{
    static const char* const names[] = {"AN",          "LUNA",     "USERID",    "DATACREARE", "DATAADAUGARII",
                                        "DATAEXECUTIE", "SUBUNITATE", "CARNETDOC", "NRDOC",      "DATADOC"};
    const String n = f->FieldName().toUpper();
    for (const char* s : names)
        if (n == s)
            return true;
    if (CheckType)
    {
        const TFieldType t = f->DataType();
        return t == ftDate || t == ftDateTime || t == ftTimeStamp;
    }
    return false;
}

void RenameCds(const String& folder, const String& name)
{
    const String cds = folder + name + ".cds";
    if (FileExists(cds))
    {
        DeleteFile(folder + name + ".fds");
        RenameFile(cds, folder + name + ".fds");
    }
}

void EmptyTable(TDataSet* t)
{
    t->First();
    while (!t->IsEmpty())
        t->Delete();
}
} // namespace

// ---- TEventsBackUp

#define QLV_BACKUP_EVENTS(X)                                                                                       \
    X(BeforeOpen) X(AfterOpen) X(BeforeClose) X(AfterClose) X(BeforeInsert) X(AfterInsert) X(BeforeEdit)          \
        X(AfterEdit) X(BeforePost) X(AfterPost) X(BeforeCancel) X(AfterCancel) X(BeforeDelete) X(AfterDelete)    \
            X(BeforeRefresh) X(AfterRefresh) X(BeforeScroll) X(AfterScroll) X(OnNewRecord)

void TEventsBackUp::MemoEvents(TDataSet* D)
{
#define QLV_TAKE(e)                                                                                                \
    e = D->e;                                                                                                      \
    D->e = nullptr;
    QLV_BACKUP_EVENTS(QLV_TAKE)
#undef QLV_TAKE
}

void TEventsBackUp::RestoreEvents(TDataSet* D)
{
#define QLV_PUT(e) D->e = e;
    QLV_BACKUP_EVENTS(QLV_PUT)
#undef QLV_PUT
}

// ---- TDocBackUp

bool TDocBackUp::NumeSablonValid(const String& Name)
{
    if (Name.contains('/') || Name.contains('\\') || Name.contains(':') || Name == "." || Name.contains(".."))
        return false;
    return true;
}

TDocBackUp::TDocBackUp(TQlvDBModule* aDataMod, int64_t aTipDoc, int64_t aCodDoc, const String& aNumeSablon,
                       bool ComposeDir)
    : DataModule(aDataMod), FromDirectory(!ComposeDir), NumeSablon(aNumeSablon), TipDoc(aTipDoc), CodDoc(aCodDoc)
{
    if (ComposeDir && !NumeSablonValid(NumeSablon))
        throw Exception("Nume SABLON invalid: " + NumeSablon);
    Info = new TStringList();
    SetBackUpDirectory();
}

TDocBackUp::~TDocBackUp() { delete Info; }

void TDocBackUp::SetBackUpDirectory()
{
    if (FromDirectory)
    {
        FBackUpDirectory = WithSep(NumeSablon);
        const String n = String(NumeSablon).replace('\\', '/');
        const int at = LastDelimiter("/", n);
        FDirectory = at > 0 ? LeftStr(n, at) : String();
    }
    else
    {
        FDirectory = ProgramFolder() + "BackUps" + Sep + (DataModule ? DataModule->Name() : String()) + Sep +
                     "Firma_" + String::number(g_FirmaCurenta()) + Sep + "TipDoc_" + String::number(TipDoc) + Sep +
                     "User_" + String::number(g_UserID()) + Sep;
        if (CodDoc != 0)
            FBackUpDirectory = FDirectory + "CodDoc_" + String::number(CodDoc) + Sep;
        else
            FBackUpDirectory = NumeSablon.isEmpty() ? FDirectory : FDirectory + NumeSablon + Sep;
    }
    ForceDirectories(FBackUpDirectory);
}

String TDocBackUp::GetBackupSubfolder()
{
    if (BackUpSubFolder.isEmpty())
        return String();
    ForceDirectories(FBackUpDirectory + BackUpSubFolder);
    return BackUpSubFolder + Sep;
}

bool TDocBackUp::WriteSet(const std::function<void(const String& Folder)>& Write)
{
    const String target = FBackUpDirectory + GetBackupSubfolder();
    // a hidden scratch folder beside the set: the chooser lists folders, but none starting with a dot is made by a
    // template name
    const String scratch = target + ".saving" + Sep;
    RemoveFolderTree(scratch);
    try
    {
        if (!ForceDirectories(scratch))
            throw Exception("Nu pot crea folderul " + scratch);
        Write(scratch);
        if (Info->Count() > 0)
            Info->SaveToFile(scratch + "Info.txt");
        // the previous files give way only now that the whole new set is written
        for (const TFolderEntry& e : FolderEntries(scratch, "*", false))
        {
            const String& f = e.Name;
            DeleteFile(target + f);
            if (!RenameFile(scratch + f, target + f))
                throw Exception("Nu pot scrie " + target + f);
        }
        RemoveFolderTree(scratch);
        return true;
    }
    catch (const std::exception& e)
    {
        RemoveFolderTree(scratch);
        Error("Eroare la salvare##" + String::fromUtf8(e.what()));
        return false;
    }
}

void TDocBackUp::SaveToBackUp(const String& aMasterName)
{
    const String master = aMasterName.toUpper();
    const bool ok = WriteSet([&](const String& folder) {
        for (TQlvDBTable* t : Tables(DataModule))
        {
            const bool isMaster = IsMaster(t);
            if (isMaster && !master.isEmpty() && t->Name().toUpper() != master)
                continue;
            auto m = Copy(t);
            if (isMaster)
            {
                if (!t->IsEmpty())
                    AppendRow(m.get(), t, [](int, TField* d, TField* s) { CopyValue(d, s); });
            }
            else
            {
                TryToPost(t);
                t->SetFiltered(false);
                t->First();
                while (!t->Eof())
                {
                    AppendRow(m.get(), t, [](int, TField* d, TField* s) { CopyValue(d, s); });
                    t->Next();
                }
            }
            m->SaveToFile(folder + t->Name() + ".fds");
        }
    });
    if (ok && !Mute)
        ShowInfo("Salvare OK.");
}

void TDocBackUp::LoadFromBackUp(const String& aMasterName)
{
    const String master = aMasterName.toUpper();
    TQlvDBTable* found = nullptr;
    for (TQlvDBTable* t : Tables(DataModule))
        if (IsMaster(t) && (master.isEmpty() || t->Name().toUpper() == master))
            found = t;
    if (!found || !FileExists(FBackUpDirectory + GetBackupSubfolder() + found->Name() + ".fds"))
    {
        Error("Nu gasesc nici o salvare a acestui document !");
        return;
    }
    LoadFiles(false);
}

String TDocBackUp::GetTemplate(TControl* butt, bool WithNew)
{
    TQlvListDlg dlg(nullptr);
    if (WithNew)
        dlg.Add(SablonNou, nullptr);
    for (const TFolderEntry& e : FolderEntries(FDirectory))
        if (e.Folder && !e.Name.startsWith('.'))
            dlg.Add(e.Name, nullptr);
    dlg.SetVisibleItems(ChooserRows(dlg.Count()));
    String result;
    if (dlg.Count() == 0)
        return String();
    if (dlg.Count() == 1)
        result = dlg.GetItem(0)->Display;
    else
    {
        const int i = dlg.Execute(butt);
        if (i < 0)
            return String();
        result = dlg.GetItem(i)->Display;
    }
    if (result == SablonNou)
    {
        String name = NumeSablon;
        if (!InputStringValue("Denumire pentru identificare", "Nume SABLON", name, false, false))
            return String();
        // the name becomes a folder under the user's: it may not lead elsewhere
        if (name.isEmpty() || !NumeSablonValid(name))
        {
            Error("Nume SABLON invalid !##" + name);
            return String();
        }
        NumeSablon = name;
        result = name;
    }
    return result;
}

void TDocBackUp::SaveToTemplate(TStrings* aColl, TControl* butt)
{
    if (butt)
    {
        const String name = GetTemplate(butt, true);
        // no name: nothing is written (the user's folder itself is never listed as a template)
        if (name.isEmpty())
            return;
        NumeSablon = name;
        FBackUpDirectory = FDirectory + NumeSablon + Sep;
        ForceDirectories(FBackUpDirectory);
    }
    const bool ok = WriteSet([&](const String& folder) {
        for (TQlvDBTable* t : Tables(DataModule))
        {
            const String prefix = t->Name().toUpper() + ";";
            String line;
            // table names in the list in any case: "TrezorTable;M0;" names the table TREZORTABLE
            for (int i = 0; aColl && i < aColl->Count(); ++i)
                if (UpperCase(aColl->Strings(i)).startsWith(prefix))
                {
                    line = aColl->Strings(i);
                    break;
                }
            if (line.isEmpty())
                continue;
            // column marks: U<n>; identifier (stored negative), M<n>; master link (stored 0)
            std::vector<char> marks;
            for (const String& m : Copy(line, Length(prefix) + 1).split(';', Qt::SkipEmptyParts))
            {
                bool okNum = false;
                const int col = Copy(m, 2).toInt(&okNum);
                if (!okNum || col < 0)
                    continue;
                if (int(marks.size()) <= col)
                    marks.resize(std::size_t(col + 1), 0);
                marks[std::size_t(col)] = char(m.at(0).toUpper().toLatin1());
            }
            auto mem = Copy(t);
            if (IsMaster(t))
            {
                if (!t->IsEmpty())
                    AppendRow(mem.get(), t, [](int i, TField* d, TField* s) {
                        if (i == 0)
                            d->SetAsLargeInt(0);
                        else
                            CopyValue(d, s);
                    });
            }
            else
            {
                TryToPost(t);
                t->SetFiltered(false);
                if (OnFilterClona)
                    OnFilterClona(t);
                t->First();
                while (!t->Eof())
                {
                    AppendRow(mem.get(), t, [&](int i, TField* d, TField* s) {
                        const char mark = i < int(marks.size()) ? marks[std::size_t(i)] : 0;
                        if (mark == 'U')
                            d->SetAsLargeInt(-std::llabs(s->AsLargeInt()));
                        else if (mark == 'M')
                            d->SetAsLargeInt(0);
                        else
                            CopyValue(d, s);
                    });
                    t->Next();
                }
            }
            mem->SaveToFile(folder + t->Name() + ".fds");
        }
    });
    if (ok)
        ShowInfo("Salvare OK.");
}

void TDocBackUp::LoadFromTemplate(const String& aMasterName, TControl* butt, TDataSet* DestTbl)
{
    if (!FromDirectory)
    {
        const String name = GetTemplate(butt, false);
        if (name.isEmpty())
            return;
        FBackUpDirectory = FDirectory + name + Sep;
    }
    if (!FileExists(FBackUpDirectory + aMasterName + ".fds") && !FileExists(FBackUpDirectory + aMasterName + ".cds"))
    {
        Error("Nu gasesc sablonul !");
        return;
    }
    if (DestTbl)
        UpdateFromFile(DestTbl);
    else
        LoadFiles(true);
}

void TDocBackUp::LoadFiles(bool Template)
{
    const std::vector<TQlvDBTable*> tables = Tables(DataModule);
    Events = std::make_unique<TStringList>();
    Events->SetSorted(true);
    std::vector<std::unique_ptr<TEventsBackUp>> kept;
    for (TQlvDBTable* t : tables)
    {
        t->DisableControls();
        if (!IsMaster(t))
        {
            kept.push_back(std::make_unique<TEventsBackUp>());
            kept.back()->MemoEvents(t);
            Events->AddObject(t->Name(), kept.back().get());
        }
    }
    auto restore = [&] {
        for (TQlvDBTable* t : tables)
        {
            if (!IsMaster(t))
            {
                const int i = Events->IndexOf(t->Name());
                if (i >= 0)
                    static_cast<TEventsBackUp*>(Events->Objects(i))->RestoreEvents(t);
            }
            t->EnableControls();
        }
        Events.reset();
    };
    try
    {
        if (!SkipEmptyDatasets)
            for (TQlvDBTable* t : tables)
            {
                if (IsMaster(t) || !t->Active())
                    continue;
                if (t->State() == dsEdit || t->State() == dsInsert || t->State() == dsSetKey)
                    t->Cancel();
                t->SetFiltered(false);
                EmptyTable(t);
            }
        const String sub = GetBackupSubfolder();
        const int64_t subunit = g_Subunitate();
        for (TQlvDBTable* t : tables)
        {
            RenameCds(FBackUpDirectory, t->Name());
            const String file = FBackUpDirectory + sub + t->Name() + ".fds";
            if (!FileExists(file))
                continue;
            TMemTable mem;
            mem.LoadFromFile(file);
            const bool master = IsMaster(t);
            if (!master)
                t->SetFiltered(false);
            const bool pretm = t->Name().toUpper() == "PRETM";
            for (mem.First(); !mem.Eof(); mem.Next())
            {
                if (!master)
                    t->Append();
                for (int i = 0; i < t->FieldCount(); ++i)
                {
                    TField* d = t->Fields(i);
                    TField* s = mem.FindField(d->FieldName());
                    if (!s || (Template && TemplateSkips(d, true)))
                        continue;
                    CopyValue(d, s);
                    if (!pretm && d->FieldName().toUpper() == "SUBUNITATEA" && d->AsLargeInt() != subunit)
                        d->SetAsLargeInt(subunit);
                }
                if (OnRecordRestored)
                    OnRecordRestored(t);
                if (!master)
                    t->Post();
            }
        }
    }
    catch (const std::exception& e)
    {
        restore();
        Error(String("Eroare la import date##%s").replace("%s", String::fromUtf8(e.what())));
        return;
    }
    restore();
    ShowInfo("Restaurare OK. ");
}

void TDocBackUp::UpdateFromFile(TDataSet* DestTbl)
{
    try
    {
        RenameCds(FBackUpDirectory, DestTbl->Name());
        const String file = FBackUpDirectory + GetBackupSubfolder() + DestTbl->Name() + ".fds";
        if (FileExists(file))
        {
            TMemTable mem;
            mem.LoadFromFile(file);
            mem.First();
            if (!mem.IsEmpty())
            {
                if (DestTbl->State() != dsEdit && DestTbl->State() != dsInsert)
                    DestTbl->Edit();
                for (int i = 0; i < DestTbl->FieldCount(); ++i)
                {
                    TField* d = DestTbl->Fields(i);
                    TField* s = mem.FindField(d->FieldName());
                    if (s && (!TemplateSkips(d, false) || d->FieldName().toUpper() == "DATAEXECUTIE"))
                        CopyValue(d, s);
                }
                DestTbl->Post();
            }
        }
        ShowInfo("Restaurare OK. ");
    }
    catch (const std::exception&)
    {
        Error("Eroare la preluarea datelor");
    }
}

// ---- Shortcuts of the forms

void SalvareSABLONNou(TQlvDBModule* aDBModule, const String& aCmdText, TControl* butt)
{
    if (!aDBModule)
        return;
    const String cod = QlvMacheteCod ? QlvMacheteCod(aDBModule->Tag()) : String();
    TDocBackUp b(aDBModule, aDBModule->Tag(), 0, "Sablon_" + cod, true);
    TStringList coll;
    coll.SetText(aCmdText);
    b.SaveToTemplate(&coll, butt);
}

namespace
{
bool Editing(TDataSet* t)
{
    return t && (t->State() == dsEdit || t->State() == dsInsert || t->State() == dsSetKey);
}
} // namespace

void ImportdinSABLON(TDataSet* MainTbl, TQlvDBModule* aDBModule, TControl* butt)
{
    if (!Editing(MainTbl) || MainTbl->FieldCount() == 0 || MainTbl->Fields(0)->AsLargeInt() > 0)
        return;
    TDocBackUp b(aDBModule, aDBModule ? aDBModule->Tag() : 0, 0, String(), true);
    b.LoadFromTemplate(MainTbl->Name(), butt, nullptr);
}

void UpdateDinSABLON(TDataSet* DestTbl, TDataSet* MainTbl, TQlvDBModule* aDBModule, TControl* butt)
{
    if (!Editing(MainTbl))
        return;
    TDocBackUp b(aDBModule, aDBModule ? aDBModule->Tag() : 0, 0, String(), true);
    b.LoadFromTemplate(MainTbl->Name(), butt, DestTbl);
}
