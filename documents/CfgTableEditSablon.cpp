// The extension editor's commands beyond saving: predefined values, the memo editor, copying a value down the
// grid, templates of the current values, the user's field visibility, column sizes and the totals grid.
#include "documents/CfgTableEdit.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvEditMemo.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"

#include <algorithm>
#include <memory>

namespace
{
void Info(const String &Msg)
{
    MultiLangMsgDlg(Msg, "Informatie", mtInformation, taCenter, {mbOK}, mbOK, 0);
}
void Eroare(const String &Msg)
{
    MultiLangMsgDlg(Msg, "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
}
// Time-only fields do not count as dates here. PreiaValoriPredefinite uses the answer to decide
// whether the text 00.00.0000 may stand for today's date.
bool EsteData(TFieldType t)
{
    return t == ftDate || t == ftDateTime || t == ftTimeStamp;
}

// The field-visibility dialog: a check list of the panel's fields.
class TESeleCfgFields : public TQlvDBEditForm
{
public:
    // The panel, the buttons and the list are created with the form as owner, so they are freed
    // with it. The buttons carry modal results, which is how VizibilitateCampuri learns from
    // ShowModal whether the choices are to be kept.
    explicit TESeleCfgFields(TComponent *AOwner) : TQlvDBEditForm(AOwner)
    {
        SetName("ESeleCfgFields");
        SetCaption("Vizibilitate campuri");
        SetPosition(poMainFormCenter);
        SetClientSize(320, 400);
        auto *p = new TPanel(this);
        p->SetName("PTop");
        p->SetParent(this);
        p->SetAlign(alTop);
        p->SetHeight(40);
        p->SetCaption(String());
        BIesire = new TQlvGlassButton(this);
        BIesire->SetName("BIesire");
        BIesire->SetParent(p);
        BIesire->SetAlign(alRight);
        BIesire->SetWidth(60);
        BIesire->SetCaption("Iesire");
        BIesire->SetModalResult(mrCancel);
        BIesire->SetCancel(true);
        BOk = new TQlvGlassButton(this);
        BOk->SetName("BOk");
        BOk->SetParent(p);
        BOk->SetAlign(alRight);
        BOk->SetWidth(80);
        BOk->SetCaption("O&K");
        BOk->SetModalResult(mrOk);
        Coloane = new TCheckListBox(this);
        Coloane->SetName("Coloane");
        Coloane->SetParent(this);
        Coloane->SetAlign(alClient);
    }
    TQlvGlassButton *BOk = nullptr, *BIesire = nullptr;
    TCheckListBox *Coloane = nullptr;
};
} // namespace

// Reads the field's predefined values from the database at each call and writes the chosen one
// into the working table. Nothing is written when there are no values, when the list is left
// without a choice, or when the target edit or memo is read-only. The closing Post also stores the
// other pending changes of that row.
void TECfgEditor::PreiaValoriPredefinite(TCFGObj *Obj, const String &Camp, TControl *Target, TComponent *AlignTo)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT VALOARE FROM <OWNER>.CFGTABLES2 WHERE CODCFGTABLE1 = " +
                 IntToStr(Obj->GetCodCfgTable1(Camp)));
    q.Open();
    TQlvListDlg dlg(nullptr);
    dlg.SetCaption("Selecteaza valoare predefinita");
    dlg.SetSorted(true);
    for (q.First(); !q.Eof(); q.Next())
        dlg.Add(q.Fields(0)->AsString(), nullptr);
    String valoare;
    if (dlg.Count() == 0)
        return;
    // A single predefined value is taken at once, without opening the list.
    if (dlg.Count() == 1)
        valoare = dlg.GetItem(0)->Display;
    else
    {
        // The result is an index into the dialog's own sorted order, so the text must be read back
        // from the dialog and not from the query's rows. A negative result means that nothing was
        // chosen.
        const int ales = dlg.Execute(dynamic_cast<TControl *>(AlignTo));
        if (ales < 0)
            return;
        valoare = dlg.GetItem(ales)->Display;
    }
    TField *f = nullptr;
    // The value goes straight into the data set field and not through the control, so the
    // control's read-only flag has to be tested here.
    if (auto *e = dynamic_cast<TQlvDBActiveEdit *>(Target))
    {
        if (e->ReadOnly())
        {
            if (QlvDBTablesHooks().ShowStopMark)
                QlvDBTablesHooks().ShowStopMark(this, e);
            return;
        }
        f = Obj->FTmpTable->FindField(Camp);
    }
    else if (auto *m = dynamic_cast<TQlvDBActiveMemo *>(Target))
    {
        if (m->ReadOnly())
        {
            if (QlvDBTablesHooks().ShowStopMark)
                QlvDBTablesHooks().ShowStopMark(this, m);
            return;
        }
        f = Obj->FTmpTable->FindField(Camp);
    }
    else
        f = Obj->FTmpTable->FindField(Camp);
    if (!f)
        return;
    TDataSet *d = f->DataSet();
    // A field can be assigned only while its data set is editing or inserting. A row already in
    // one of these states is left in it, which keeps a newly inserted row from being disturbed.
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
    // A predefined 00.00.0000 is no real date: for a date field it means the current day. In a
    // text field the same characters are stored as they stand.
    if (EsteData(f->DataType()) && valoare.trimmed() == "00.00.0000")
        valoare = DateToStr(Date());
    f->SetAsString(valoare);
    d->Post();
}

// The panel's rows edit the first object of ListaObiecte, so that object is passed on together
// with the row's field, control and button. In browse state the click is ignored, because choosing
// a value would put the table into edit.
void TECfgEditor::PredefPanelClick(TCfgCtrlRow *Row)
{
    if (FState == dsBrowse || ListaObiecte.empty() || !Row)
        return;
    PreiaValoriPredefinite(ListaObiecte.front(), Row->Camp, Row->Control, Row->Buton);
}

// The grid's Tag is the index in ListaObiecte of the object it currently shows, so it must be kept
// in step with the grid's data. The field's definition then decides: linked fields are left to
// their lookup, fields with predefined values open the list, and the others open the memo editor.
void TECfgEditor::GridEditButtonClick()
{
    const int k = FGrid->Tag();
    if (k < 0 || k >= int(ListaObiecte.size()))
        return;
    TCFGObj *o = ListaObiecte[size_t(k)];
    TField *f = FGrid->SelectedField();
    if (!f)
        return;
    const String camp = f->FieldName();
    if (o->GetFieldNomLink(camp) >= 1)
        return;
    if (o->GetFieldValPredef(camp) < 1)
    {
        TColumn *c = FGrid->Columns()->Items(FGrid->SelectedIndex());
        InplaceGetMemo(FGrid, FGrid->Font(), f, true, c ? c->Title()->Caption() : camp);
        return;
    }
    PreiaValoriPredefinite(o, camp, FGrid, FGrid);
}

// Copies the selected cell's value into the same field of every row of the grid's data set, after
// a confirmation whose default answer is No. It needs an editing state, the AccesAutocomplete
// right and a column that is not read-only.
void TECfgEditor::MultiplicaValoareaCurenta()
{
    if (FState == dsBrowse || !AccesAutocomplete)
        return;
    const int i = FGrid->SelectedIndex();
    if (i < 0 || i >= FGrid->Columns()->Count())
        return;
    auto *c = dynamic_cast<TQlvDBColumn *>(FGrid->Columns()->Items(i));
    if (!c || c->ReadOnly())
        return;
    TField *f = FGrid->SelectedField();
    TDataSet *d = f ? f->DataSet() : nullptr;
    if (!d)
        return;
    if (MultiLangMsgDlg("Copiez valoarea curenta pe toate randurile?", "Confirmare", mtConfirmation, taCenter,
                        {mbYes, mbNo}, mbNo, 0) != mrYes)
        return;
    // The value being typed is posted first, so that the current row is complete before the cursor
    // starts to move.
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
    // The value must be taken before the loop: the field follows the cursor, and after First it
    // would give the first row's own value.
    const Variant v = f->Value();
    const TBookmark b = d->GetBookmark();
    for (d->First(); !d->Eof(); d->Next())
    {
        d->Edit();
        f->SetValue(v);
        d->Post();
    }
    d->GotoBookmark(b);
}

// Builds a separate folder for each firm, document type and user. Firm 3, type 12 and user 7 give
// BackUps/Firma_3/TipDoc_12/User_7/ under the program folder. The trailing slash matters, since
// callers append the template's name directly.
String TECfgEditor::FolderSabloane() const
{
    return IncludeTrailingPathDelimiter(platform::ProgramFolder()) + "BackUps/Firma_" + IntToStr(g_FirmaCurenta()) +
           "/TipDoc_" + IntToStr(Tag()) + "/User_" + IntToStr(g_UserID()) + "/";
}

// Checks the trimmed name, so callers must also trim it before building a path. Separators, the
// colon and the two relative folder names are refused, because each could lead outside the user's
// template folder.
bool TECfgEditor::NumeSablonValid(const String &Nume)
{
    const String n = Nume.trimmed();
    if (n.isEmpty() || n == "." || n == "..")
        return false;
    for (const QChar c : n)
        if (c == QChar('/') || c == QChar('\\') || c == QChar(':'))
            return false;
    return true;
}

// Writes one file per working table into a folder named after the template. Saving again under the
// same name uses the same folder, and therefore the same file names.
void TECfgEditor::SalvareSablon()
{
    const String folder = FolderSabloane();
    ForceDirectories(folder);
    const int tip = Tag();
    // The editor's Tag is used as an index into QlvMachete, so a type outside the table gets an
    // empty prefix instead of a read past its end.
    const String prefix = tip >= 0 && tip < NrMachete ? QlvMachete[tip].Prefix.trimmed() : String();
    // "Sablon_" takes seven of the ten characters, which leaves three for the prefix: FACT gives
    // Sablon_FAC.
    const String implicit = LeftStr("Sablon_" + prefix, 10);
    String nume = implicit;
    if (!InputStringValue("Denumire pentru identificare", "Nume SABLON", nume, false, false))
        return;
    if (nume.trimmed().isEmpty())
        nume = implicit;
    // the name is a folder of its own inside the user's template folder, never a path
    if (!NumeSablonValid(nume))
    {
        Eroare("Numele SABLON nu poate contine caracterele / \\ : si nu poate fi . sau ..");
        return;
    }
    const String sub = folder + nume.trimmed() + "/";
    try
    {
        // Thrown inside the try block so that a folder that cannot be created is reported by the
        // same handler as a failed save.
        if (!ForceDirectories(sub))
            throw Exception("Nu pot crea folderul " + sub);
        for (TCFGObj *o : ListaObiecte)
        {
            if (!o->FTmpTable)
                continue;
            if (o->FTmpTable->State() == dsEdit || o->FTmpTable->State() == dsInsert)
                o->FTmpTable->Post();
            TMemTable t;
            t.CopyFieldDefs(*o->FTmpTable);
            for (int i = 0; i < t.FieldDefs().Count(); ++i)
            {
                // The copy takes rows as they are, even half filled. Required fields would refuse
                // empty values and read-only ones would refuse the assignment, so both flags are
                // cleared before CreateDataSet builds the table.
                t.FieldDefs()[i].Required = false;
                t.FieldDefs()[i].ReadOnly = false;
            }
            t.CreateDataSet();
            const TBookmark b = o->FTmpTable->GetBookmark();
            for (o->FTmpTable->First(); !o->FTmpTable->Eof(); o->FTmpTable->Next())
            {
                t.Append();
                // The key is saved with its sign changed: 15 becomes -15. ImportSablon does not
                // read it back, since it restores fields from index 2 on.
                t.Fields(0)->SetAsLargeInt(-o->FTmpTable->Fields(0)->AsLargeInt());
                for (int i = 1; i < t.FieldCount(); ++i)
                    t.Fields(i)->SetValue(o->FTmpTable->Fields(i)->Value());
                t.Post();
            }
            o->FTmpTable->GotoBookmark(b);
            // The table's name is the file's name, and ImportSablon builds the same path to find
            // it.
            t.SaveToFile(sub + o->FModulDef.NumeTabela + ".fds");
            Info("Salvare OK.");
        }
    }
    catch (const Exception &e)
    {
        // the tables before it were saved; this one was not: say so
        Eroare("Eroare la salvare SABLON\r\r" + e.Message());
    }
}

// Lists the user's template folders, lets one be chosen and copies its values over the existing
// working rows. A lone template is used without asking, and with none the command ends silently.
void TECfgEditor::ImportSablon()
{
    const String folder = FolderSabloane();
    ForceDirectories(folder);
    std::vector<String> sabloane;
    for (const TFolderEntry &e : FolderEntries(folder, "*", true))
        if (e.Folder && e.Name != "." && e.Name != "..")
            sabloane.push_back(e.Name);
    std::sort(sabloane.begin(), sabloane.end());
    if (sabloane.empty())
        return;
    String ales = sabloane.front();
    if (sabloane.size() > 1)
    {
        TQlvListDlg dlg(nullptr);
        for (const String &s : sabloane)
            dlg.Add(s, nullptr);
        const int n = int(sabloane.size());
        // The list is sized to its content up to a limit: 5 templates ask for 6 visible lines, 21
        // or more ask for 20.
        dlg.SetVisibleItems(n < 21 ? n + 1 : 20);
        const int i = dlg.Execute(BMeniu);
        if (i < 0)
            return;
        ales = dlg.GetItem(i)->Display;
    }
    const String sub = folder + ales + "/";
    try
    {
        for (TCFGObj *o : ListaObiecte)
        {
            const String fisier = sub + o->FModulDef.NumeTabela + ".fds";
            if (FileExists(fisier) && o->FTmpTable)
            {
                TMemTable t;
                t.LoadFromFile(fisier);
                TDataSet *w = o->FTmpTable;
                if (w->State() == dsEdit || w->State() == dsInsert)
                    w->Post();
                // Rows are matched by position, not by key: 3 saved rows fill the first 3 of 5
                // working rows and leave the other 2 as they were. No rows are added here, so a
                // template with more rows than the working table is not applied.
                if (w->RecordCount() >= t.RecordCount())
                {
                    // With 8 fields in FTable, indexes 2 to 7 are restored. Fields that the
                    // working table has beyond these are left alone. Values are found by field
                    // name, so the order of the fields in the file does not matter.
                    const int primulFront = o->FTable->FieldCount();
                    t.First();
                    for (w->First(); !w->Eof() && !t.Eof(); w->Next(), t.Next())
                    {
                        w->Edit();
                        // keys and owner links stay the working rows' own
                        for (int i = 2; i < primulFront && i < w->FieldCount(); ++i)
                            w->Fields(i)->SetValue(t.FieldByName(w->Fields(i)->FieldName())->Value());
                        w->Post();
                    }
                    w->First();
                }
            }
            Info("Restaurare OK. ");
        }
    }
    catch (const Exception &e)
    {
        Eroare("Eroare la import SABLON\r\r" + e.Message());
    }
}

// Works on the single-record object. The choices are written to Defaults.Ini and the panel is then
// rebuilt, so nothing changes on screen or on disk unless OK is pressed.
void TECfgEditor::VizibilitateCampuri()
{
    TCFGObj *o = GetObiect(cfgSingleRecord);
    if (!o || !o->FTmpTable)
        return;
    std::unique_ptr<TESeleCfgFields> f(new TESeleCfgFields(nullptr));
    std::vector<String> campuri;
    // The names and the check list are filled in the same order, so entry i of one belongs to
    // entry i of the other. The saving loop below depends on this, and sorting the list would
    // break it.
    for (int i = 2; i < o->FTable->FieldCount(); ++i)
    {
        const String camp = o->FTable->Fields(i)->FieldName();
        campuri.push_back(camp);
        f->Coloane->Items()->Add(o->GetFieldCaption(camp));
        f->Coloane->SetChecked(f->Coloane->Items()->Count() - 1, o->ColIsVisible(camp));
    }
    if (f->ShowModal() != mrOk)
        return;
    for (size_t i = 0; i < campuri.size(); ++i)
        WriteDefaultValue(o->SectiuneVizibilitate(), campuri[i], f->Coloane->Checked(int(i)) ? "DA" : "NU",
                          "Defaults.Ini");
    // The old panel must be released before a new one is made for the same object. SetState then
    // applies the current state to the newly created controls.
    ElibereazaPanou();
    MakeSingleRecordContext(o);
    SetState(FState);
}

// Fits each column to its title, without looking at the data. Counting starts at 1, so the first
// column keeps its width.
void TECfgEditor::RedimensionareColoane()
{
    for (int i = 1; i < FGrid->Columns()->Count(); ++i)
    {
        TColumn *c = FGrid->Columns()->Items(i);
        TBitmap b;
        // The bitmap serves only to measure text. Its canvas has a font of its own, so the title's
        // font must be assigned before TextWidth.
        b.Canvas()->Font()->Assign(*c->Title()->Font());
        c->SetWidth(b.Canvas()->TextWidth(c->Title()->Caption()) + 4);
    }
}

// Rebuilds the totals grid from the main grid's columns, in the same order and with the same
// widths. Widths are copied once, so it has to be called again after the main grid's columns
// change.
void TECfgEditor::ResizeTotalGrid()
{
    GTotal->Columns()->Clear();
    for (int i = 0; i < FGrid->Columns()->Count(); ++i)
    {
        TColumn *g = FGrid->Columns()->Items(i);
        TColumn *c = GTotal->Columns()->Add();
        const String n = g->FieldName();
        // The row-number column is bound to another name in the totals grid. The comparison
        // ignores case, and other field names pass unchanged.
        c->SetFieldName(n.toUpper() == "AUTONUMBERING" ? String("XAutonumbering") : n);
        c->SetAlignment(g->Alignment());
        c->SetWidth(g->Width());
        c->SetColor(clRed);
    }
}
