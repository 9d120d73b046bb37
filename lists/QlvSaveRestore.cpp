/*
 * Saves the state of a selection form's controls to XML and puts it back later. GetControlStatus
 * writes one main file with a row per control, while Saver writes a separate file for lists, trees
 * and grids; SetControlStatus loads the main file and RestoreControl applies it control by
 * control. Both sides must build the same folder and base name, which carries the job code when
 * there is one. In job mode the files also pass through TMP_JOBLISTECONFIG: uploaded after saving,
 * downloaded before restoring. Failures are traced and do not stop the form.
 */
#include "lists/QlvSaveRestore.h"

#include "lists/ListUtils.h"
#include "lists/Lista.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvForms.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/text/TextModule.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/SmarComp.h"
#include "session/ConstGlobals.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"
#include "framework/data/QlvDataEnv.h"

#include <exception>
#include <memory>
#include <vector>

int32_t JOBS_Subunitatea = 0;

namespace
{
using TFormat = TMemTable::TFormat;

// Both are needed: a job code without SetParamJob can still select job-named files in
// SetControlStatus, but nothing is exchanged with the server.
bool JobMode() { return SetParamJob && aCodJob1 > 0; }

// A name that becomes one folder: no separators, no parent steps.
String FolderName(const String &s)
{
    String r = s;
    r.replace('/', '_').replace('\\', '_');
    // Repeated until no pair of dots is left; "A/B..C" ends as "A_B_C". A blank name becomes "_",
    // so the path never gets an empty step.
    while (r.contains(".."))
        r.replace("..", "_");
    return Trim(r).isEmpty() ? String("_") : Trim(r);
}

String TwoDigits(int v) { return v < 10 ? "0" + IntToStr(v) : IntToStr(v); }

String Root() { return ProgramFolder() + "xml_lists/"; }

String ControlFile(const String &Folder, const String &Base, const String &Name)
{
    // Folder must already end in a separator. Base "Stoc" and control "Lst" give "Stoc_Lst.xml".
    return Folder + Base + "_" + Name + ".xml";
}

// The rows of the main file and the control files.
std::unique_ptr<TMemTable> NewTable(std::initializer_list<std::pair<const char *, std::pair<TFieldType, int>>> cols)
{
    auto t = std::make_unique<TMemTable>(nullptr);
    for (const auto &c : cols)
        t->FieldDefs().Add(c.first, c.second.first, c.second.second);
    t->CreateDataSet();
    return t;
}

std::unique_ptr<TMemTable> CaptionValue() { return NewTable({{"Caption", {ftString, 200}}, {"Value", {ftString, 100}}}); }

// The text form of a boolean in the state files; RestoreControl compares with "-1", so both sides
// must keep these values.
String Flag(bool b) { return b ? "-1" : "0"; }

struct JobRow
{
    String FileName;
    QByteArray Bytes;
};

// Writes the control files of one save and, in job mode, collects their contents in Rows for
// StoreJobRows.
class Saver
{
public:
    Saver(const String &folder, const String &base) : folder_(folder), base_(base) {}
    std::vector<JobRow> Rows;

    void Queue(const String &file)
    {
        // The bytes are read at once, so the file must be complete on disk before it is queued.
        // The full path is stored because LoadConfigDB checks it against the state folder.
        if (JobMode() && FileExists(file))
            Rows.push_back({ExpandFileName(file), ReadFileBytes(file)});
    }
    void Write(TMemTable &t, const String &file)
    {
        // The old file goes first, so a failed save cannot leave an earlier selection under this
        // name.
        DeleteFile(file);
        t.SaveToFile(file, TFormat::XML);
        Queue(file);
        if (!JobMode())
            aCodJob1 = 0;
    }
    void CheckList(TCheckListBox *c)
    {
        auto t = CaptionValue();
        for (int i = 0; i < c->Items()->Count(); ++i)
            if (c->Checked(i))
                t->AppendRecord({Variant(c->Items()->Strings(i)), Variant(String())});
        Write(*t, ControlFile(folder_, base_, c->Name()));
    }
    void List(TListBox *c)
    {
        auto t = CaptionValue();
        // Every item is stored with its code, since the restore adds the items themselves rather
        // than marking existing ones.
        for (int i = 0; i < c->Items()->Count(); ++i)
            t->AppendRecord({Variant(c->Items()->Strings(i)), Variant(CodOfItem(c->Items()->Objects(i)))});
        Write(*t, ControlFile(folder_, base_, c->Name()));
    }
    void Tree(TQlvTreeView *c)
    {
        auto t = NewTable({{"Caption", {ftString, 200}},
                           {"Master", {ftInteger, 0}},
                           {"Index", {ftInteger, 0}},
                           {"CodD", {ftString, 100}},
                           {"CodM", {ftString, 100}}});
        // Numbers the nodes in the order they are visited, parents before children. A root A with
        // child B, followed by a root C, gives Index 1, 2, 3 and Master 0, 1, 0; Master 0 marks a
        // root.
        int counter = 0;
        std::function<void(TTreeNode *, int)> walk = [&](TTreeNode *n, int parent)
        {
            for (; n; n = n->getNextSibling())
            {
                const int index = ++counter;
                auto *r = static_cast<TObjID *>(n->Data());
                t->AppendRecord({Variant(n->Text()), Variant(parent), Variant(index),
                                 Variant(r ? r->codD : String()), Variant(r ? r->codM : String())});
                walk(n->getFirstChild(), index);
            }
        };
        walk(c->Items()->GetFirstNode(), 0);
        Write(*t, ControlFile(folder_, base_, c->Name()));
    }
    void Grid(TQlvDBGrid *c)
    {
        TDataSet *ds = c->DataSource() ? c->DataSource()->DataSet() : nullptr;
        // A grid without a dataset gets no file, and the restore skips a grid whose file does not
        // exist.
        if (!ds)
            return;
        TMemTable t(nullptr);
        t.CopyDataSet(*ds);
        Write(t, ControlFile(folder_, base_, c->Name()));
    }

private:
    String folder_, base_;
};

// Sends one row per file under the current job code, then calls the procedure once, after all the
// rows are in. GetControlStatus empties the table beforehand, so rows of an earlier save do not
// mix in.
void StoreJobRows(const std::vector<JobRow> &rows)
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    if (!c)
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    for (const JobRow &r : rows)
    {
        q.SetSQLText("INSERT INTO TMP_JOBLISTECONFIG (CODJOB1, FILENAME, FILECONFIG) VALUES (:cod, :fn, :cfg)");
        q.ParamByName("cod").SetAsLargeInt(aCodJob1);
        q.ParamByName("fn").SetAsString(r.FileName);
        q.ParamByName("cfg").SetAsBytes(r.Bytes);
        q.ExecSQL();
    }
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(c);
    sp.SetProcName("PKG_JOBLISTE.SAVELISTACONFIG");
    sp.ExecProc();
}

String Tx(const char *Name, const char *Default)
{
    // The translated text is used when the module has the template; otherwise the built-in
    // default.
    if (TTextModule *m = FindTextModule("Ml"))
        if (m->FindTemplate(Name))
            return m->TextOf(Name);
    return Default;
}

// The job line's files from the server, written back only below the state-files folder.
void LoadConfigDB()
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(c);
    sp.SetProcName("PKG_JOBLISTE.LOADLISTACONFIG");
    sp.Params()[0].SetAsLargeInt(aCodJob1);
    // Must run before the SELECT below, which reads the files of the job passed as its parameter.
    sp.ExecProc();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText("SELECT * FROM TMP_JOBLISTECONFIG");
    q.Open();
    const String root = ExpandFileName(Root());
    for (q.First(); !q.Eof(); q.Next())
    {
        const String name = q.FieldByName("FILENAME")->AsString();
        // Backslashes are unified and the path is expanded before the comparison, so parent steps
        // count at their real target. Names outside the state folder, or equal to the folder
        // itself, are skipped.
        String path = ExpandFileName(String(name).replace('\\', '/'));
        if (!path.startsWith(root) || path.size() <= root.size())
            continue;
        const String dir = ExtractFilePath(path);
        if (!DirectoryExists(dir))
            ForceDirectories(dir);
        if (!DirectoryExists(dir))
        {
            MultiLangMsgDlg(String(Tx("mlNuPotCreaDirectorul", "Nu pot crea directorul #%s"))
                                .replace("%s", String(dir).replace("\\", "\\\\")),
                            String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
            // Only this file is given up; the loop goes on with the next row.
            continue;
        }
        WriteFileBytes(path, q.FieldByName("FILECONFIG")->AsBytes());
    }
}

// Scans from the first row and returns the first match, so it moves the table's cursor and a
// repeated Ident yields its earliest row. A null or closed table, or an unknown Ident, gives
// Missing.
String FieldByIdent(TDataSet *DS, const String &Ident, const char *Field, const String &Missing)
{
    if (!DS || !DS->Active())
        return Missing;
    for (DS->First(); !DS->Eof(); DS->Next())
        if (DS->FieldByName("Ident")->AsString() == Ident)
            return DS->FieldByName(Field)->AsString();
    return Missing;
}

// The edit tags whose saved text is put back. GetControlStatus saves the text of every edit, but
// the others keep what the form gave them.
bool PeriodEdit(int t) { return t == 1000 || t == 1001 || t == 1002 || t == 1005 || t == 1006; }

// Applies one control's saved row and, for lists, trees and grids, its own file. Visibility and
// the enabled state come first, so they hold even if the value below cannot be restored. The type
// tests form one chain: only the first match runs.
void RestoreControl(TControl *ctl, TMemTable &main, const String &folder, const String &base)
{
    const String name = ctl->Name();
    // Controls of this type keep the visibility the form gave them; only their enabled state is
    // restored.
    if (!dynamic_cast<TFrmSmartComp *>(ctl))
        ctl->SetVisible(TQlvSaveRestore::GetVisibleByIdent(&main, name) == "-1");
    ctl->SetEnabled(TQlvSaveRestore::GetEnabledByIdent(&main, name) == "-1");
    const String value = TQlvSaveRestore::GetValueByIdent(&main, name);
    const String file = ControlFile(folder, base, name);
    if (auto *c = dynamic_cast<TCheckListBox *>(ctl))
    {
        if (FileExists(file))
        {
            TMemTable t(nullptr);
            t.LoadFromFile(file);
            for (t.First(); !t.Eof(); t.Next())
            {
                const int i = c->Items()->IndexOf(t.FieldByName("Caption")->AsString());
                // A caption no longer in the list is passed over. Items are only ticked here,
                // never unticked.
                if (i >= 0)
                    c->SetChecked(i, true);
            }
        }
    }
    else if (auto *c = dynamic_cast<TListBox *>(ctl))
    {
        if (FileExists(file))
        {
            TMemTable t(nullptr);
            t.LoadFromFile(file);
            for (t.First(); !t.Eof(); t.Next())
                c->Items()->AddObject(t.FieldByName("Caption")->AsString(),
                                      NewCodItem(t.FieldByName("Value")->AsString()));
        }
    }
    else if (auto *c = dynamic_cast<TQlvTreeView *>(ctl))
    {
        if (FileExists(file))
        {
            TMemTable t(nullptr);
            t.LoadFromFile(file);
            // Index order brings each root before its descendants, which the loop relies on when
            // it attaches rows to the last root seen.
            t.SetIndexFieldNames("Index");
            TTreeNode *root = nullptr;
            for (t.First(); !t.Eof(); t.Next())
            {
                auto *r = new TObjID{t.FieldByName("CodM")->AsString(), t.FieldByName("CodD")->AsString()};
                const String cap = t.FieldByName("Caption")->AsString();
                if (t.FieldByName("Master")->AsInteger() == 0)
                    root = c->Items()->AddObject(nullptr, cap, r);
                else if (root)
                    c->Items()->AddChildObject(root, cap, r);
                else
                    delete r;
            }
            c->FullExpand();
        }
    }
    else if (auto *c = dynamic_cast<TCustomEdit *>(ctl))
    {
        if (PeriodEdit(int(c->Tag())) && !value.isEmpty())
            c->SetText(value);
    }
    else if (auto *c = dynamic_cast<TQlvRadioGroup *>(ctl))
        c->SetItemIndex(value.isEmpty() ? 0 : StrToInt(value));
    else if (auto *c = dynamic_cast<TQlvActiveCombo *>(ctl))
    {
        int i = 0;
        // Only combos with these two tags are restored, and only if the saved position still
        // exists, since the item list may have become shorter.
        if ((c->Tag() == 1003 || c->Tag() == 1004) && TryStrToInt(value, i) && i >= 0 && i < c->Items()->Count())
            c->SetItemIndex(i);
    }
    else if (auto *c = dynamic_cast<TQlvDBGrid *>(ctl))
    {
        TDataSet *ds = c->DataSource() ? c->DataSource()->DataSet() : nullptr;
        if (ds && FileExists(file))
        {
            TMemTable t(nullptr);
            t.LoadFromFile(file);
            // Values are copied by position, not by field name, so the rows are taken only when
            // the number of columns agrees. The inner loop still stops at the shorter of the two
            // field lists.
            if (t.FieldDefs().Count() == ds->FieldDefs().Count() || t.Fields().Count() == ds->Fields().Count())
                for (t.First(); !t.Eof(); t.Next())
                {
                    ds->Append();
                    for (int i = 0; i < t.Fields().Count() && i < ds->Fields().Count(); ++i)
                        ds->Fields(i)->SetValue(t.Fields(i)->Value());
                    ds->Post();
                }
        }
    }
    else if (auto *c = dynamic_cast<TQlvActiveCheckBox *>(ctl))
    {
        // An empty value, as for a control without a row, also throws. The caller traces it and
        // the box keeps its current state.
        if (value != "-1" && value != "0")
            throw std::runtime_error("not a boolean");
        c->SetChecked(value == "-1");
    }
    else if (auto *c = dynamic_cast<TQlvDBLookup *>(ctl))
    {
        if (!value.isEmpty())
        {
            c->SetKeyValue(StrToInt64(value));
            // The shown text was saved in Caption beside the key in Value, and both are put back.
            c->SetText(TQlvSaveRestore::GetTextByIdent(&main, name));
        }
    }
}
} // namespace

String TQlvSaveRestore::Folder()
{
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    // One folder per firm, month and subunit, so a selection saved in one working month is not
    // offered in another. June 2024 with subunit 3 gives "2024_06_3/".
    return Root() + FolderName(g_DenFirmaPresc()) + "/" + IntToStr(l.An) + "_" + TwoDigits(l.Luna) + "_" +
           IntToStr(g_Subunitate()) + "/";
}

String TQlvSaveRestore::GetTextByIdent(TDataSet *DS, const String &Ident)
{
    return FieldByIdent(DS, Ident, "Caption", String());
}
String TQlvSaveRestore::GetValueByIdent(TDataSet *DS, const String &Ident)
{
    return FieldByIdent(DS, Ident, "Value", String());
}
String TQlvSaveRestore::GetVisibleByIdent(TDataSet *DS, const String &Ident)
{
    // The default is "-1", so a control added to the form after the file was saved comes up
    // visible; GetEnabledByIdent does the same for the enabled state.
    return FieldByIdent(DS, Ident, "Visible", "-1");
}
String TQlvSaveRestore::GetEnabledByIdent(TDataSet *DS, const String &Ident)
{
    return FieldByIdent(DS, Ident, "Enabled", "-1");
}

void TQlvSaveRestore::SeTQlvRadioGroup(TComponent *Control, int Index)
{
    if (auto *r = dynamic_cast<TQlvRadioGroup *>(Control))
        r->SetItemIndex(Index);
}

void TQlvSaveRestore::GetControlStatus(TQlvTitleForm *aForm, const String &cntrlDSFile)
{
    // Only a form closed with OK is saved; a cancelled one leaves the earlier state untouched.
    if (Qlv_Testare || isActualizJobsFields || !aForm || aForm->ModalResult() != mrOk)
        return;
    std::unique_ptr<Saver> saver;
    try
    {
        // Empties the exchange table first, so that the procedure called at the end finds only
        // rows of this save.
        Qlv32_MainSQLConnection->ExecSQL("DELETE FROM TMP_JOBLISTECONFIG");
        const String folder = Folder();
        ForceDirectories(folder);
        String base = cntrlDSFile;
        if (JobMode())
            base = "J" + IntToStr(aCodJob1) + base;
        else
            aCodJob1 = 0;
        saver = std::make_unique<Saver>(folder, base);
        const String mainFile = folder + base + ".xml";
        // Deleted first and written last: if saving breaks off midway there is no main file, and
        // SetControlStatus restores nothing instead of a mixture.
        DeleteFile(mainFile);
        auto main = NewTable({{"Ident", {ftString, 256}},
                              {"Value", {ftString, 8192}},
                              {"Visible", {ftString, 2}},
                              {"Enabled", {ftString, 2}},
                              {"Caption", {ftString, 8192}}});
        const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
        // A row for the working month, in the form "6.2024", not tied to a control.
        main->AppendRecord({Variant("g_AnLuna"), Variant(IntToStr(l.Luna) + "." + IntToStr(l.An)), Variant("0"),
                            Variant("0"), Variant(String())});
        for (int i = 0; i < aForm->ComponentCount(); ++i)
        {
            auto *ctl = dynamic_cast<TControl *>(aForm->Components(i));
            if (!ctl)
                continue;
            // Adds the row of the current control; the flags are read at the moment of the call.
            auto row = [&](const String &value, const String &caption)
            {
                main->AppendRecord({Variant(ctl->Name()), Variant(value), Variant(Flag(ctl->Visible())),
                                    Variant(Flag(ctl->Enabled())), Variant(caption)});
            };
            // The tests from here on are mostly independent, so a control whose class fits two of
            // them gets two rows, and FieldByIdent later reads the first.
            if (dynamic_cast<TBevel *>(ctl) || dynamic_cast<TQlvPaintedPanel *>(ctl) ||
                dynamic_cast<TQlvActiveLabel *>(ctl))
                row(String(), String());
            if (auto *c = dynamic_cast<TCheckListBox *>(ctl))
            {
                row(String(), String());
                saver->CheckList(c);
            }
            if (auto *c = dynamic_cast<TListBox *>(ctl))
            {
                row(String(), String());
                saver->List(c);
            }
            if (auto *c = dynamic_cast<TQlvTreeView *>(ctl))
            {
                row(String(), String());
                saver->Tree(c);
            }
            if (auto *c = dynamic_cast<TCustomEdit *>(ctl))
                row(c->Text(), String());
            if (auto *c = dynamic_cast<TQlvRadioGroup *>(ctl))
                row(IntToStr(c->ItemIndex()), String());
            if (auto *c = dynamic_cast<TQlvActiveCombo *>(ctl))
                row(IntToStr(c->ItemIndex()), String());
            // The key goes in Value and the shown text in Caption, the one case here where a
            // control fills both.
            if (auto *c = dynamic_cast<TQlvDBLookup *>(ctl))
                row(IntToStr(c->KeyValue()), c->Text());
            else if (dynamic_cast<TButton *>(ctl))
                row(String(), String());
            if (auto *c = dynamic_cast<TQlvDBGrid *>(ctl))
            {
                row(String(), String());
                saver->Grid(c);
            }
            if (auto *c = dynamic_cast<TQlvActiveCheckBox *>(ctl))
                row(Flag(c->Checked()), String());
        }
        main->SaveToFile(mainFile, TFormat::XML);
        saver->Queue(mainFile);
    }
    catch (const std::exception &)
    {
        qlvdata::TraceIgnoredError("GetControlStatus");
    }
    // A separate block, so files queued before a failure above are still sent. A null saver means
    // the save failed before any file was written.
    try
    {
        if (saver && !saver->Rows.empty())
            StoreJobRows(saver->Rows);
        else if (saver)
        {
            TQlvDBStoredProc sp(nullptr);
            sp.SetSqlConnection(Qlv32_MainSQLConnection);
            sp.SetProcName("PKG_JOBLISTE.SAVELISTACONFIG");
            sp.ExecProc();
        }
    }
    catch (const std::exception &)
    {
        qlvdata::TraceIgnoredError("SAVELISTACONFIG");
    }
}

void TQlvSaveRestore::SetControlStatus(TQlvTitleForm *aForm, const String &cntrlDSFile)
{
    if (Qlv_Testare || !aForm)
        return;
    try
    {
        String base = cntrlDSFile;
        if (JobMode())
        {
            base = "J" + IntToStr(aCodJob1) + base;
            // Must come before the FileExists test below, because the download may create the very
            // files that are restored.
            LoadConfigDB();
        }
        else if (aCodJob1 >= 1)
        {
            base = "J" + IntToStr(aCodJob1) + base;
            // The code has served its purpose in the file name. Clearing it makes the next save go
            // to the plain name instead of the job's.
            aCodJob1 = 0;
        }
        else
            aCodJob1 = 0;
        const String folder = Folder();
        const String mainFile = folder + base + ".xml";
        if (FileExists(mainFile))
        {
            TMemTable main(nullptr);
            main.LoadFromFile(mainFile);
            for (int i = 0; i < aForm->ComponentCount(); ++i)
                if (auto *ctl = dynamic_cast<TControl *>(aForm->Components(i)))
                    try
                    {
                        RestoreControl(ctl, main, folder, base);
                    }
                    catch (const std::exception &)
                    {
                        qlvdata::TraceIgnoredError("RestoreControl");
                    }
        }
    }
    catch (const std::exception &)
    {
        qlvdata::TraceIgnoredError("SetControlStatus");
    }
    // Outside the try, so the form is closed even when the restore failed. The message is posted,
    // not sent, so the closing is handled after this method has returned.
    if (Qlv_SkipListe)
    {
        aForm->SkipAutoClose = true;
        PostMessage(aForm->Handle(), WM_CLOSE, 0, 0);
    }
}
