/*
 * Shows datasets of the running program in a stack of read-only grid panels and writes their
 * records to the trace window, either as field lists or as INSERT statements. InitTables (a whole
 * data module) or InitATable (single datasets) fills the popup menu and has to run before the form
 * is shown, because DoShow uses what they stored to pick the ini section and the slots to restore.
 * Entering a grid makes it the current one, and ChooseTable then binds, clears or dumps that slot.
 * Table choices go to the ini file at once, sizes only in DoClose. Component names tie the saved
 * layout to the datasets, so renaming a table, module or grid loses its saved place.
 */
#include "framework/utils/ATableView.h"
#include "framework/data/QlvDataEnv.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/FindText.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

#include <algorithm>
#include <memory>

TFormViewTables* FormViewTables = nullptr;

namespace
{
const char* const ClearItem = "....Clear....";
const char* const StackItem = "*** SALVEAZA-in-STIVA *****";
// Menu tags carry the choice: 0 clears, 1 and up is a table, so this value must stay above any
// table tag.
constexpr int StackTag = 9999;

// Serves both as the grid's component name and as the prefix of its ini keys ("G1_Table",
// "g2_Height"). ChooseTable builds its key from the component name and DoShow from this function,
// so the two must stay equal.
String GridName(int n) { return n == 1 ? String("G1") : "g" + String::number(n); }

bool IsText(TFieldType t)
{
    return t == ftString || t == ftWideString || t == ftFixedChar || t == ftMemo || t == ftWideMemo;
}

bool IsDate(TFieldType t) { return t == ftDate || t == ftDateTime || t == ftTimeStamp; }

void OpenTrace()
{
    if (!MsgHolderActive)
        ShowMsgHolder();
    MsgHolderTraceM = true;
}

// Creates an empty file first when there is none, so the readers fall back on their defaults. Each
// caller gets its own object and frees it on leaving its scope.
std::unique_ptr<TIniFile> Ini()
{
    const String name = TFormViewTables::IniName();
    if (!FileExists(name))
    {
        WriteFileBytes(name, QByteArray());
    }
    return std::make_unique<TIniFile>(name);
}
} // namespace

// Builds the two halves of an INSERT from the record the dataset stands on, without moving it.
// Null fields are skipped, which leaves those columns to the database. With ID = 7, a null NOTE
// and NAME = d'Or the results are "(ID,NAME)" and "(7,'d''Or');".
void InsertStatement(TDataSet* Table, String& Columns, String& Values)
{
    QStringList cols, vals;
    for (int i = 0; i < Table->FieldCount(); ++i)
    {
        TField* f = Table->Fields(i);
        try
        {
            if (f->IsNull())
                continue;
            String v;
            if (IsText(f->DataType()))
            {
                String s = f->AsString();
                // The pair is replaced before the single characters, so a Windows line break
                // becomes one blank and not two.
                s.replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ');
                // a quote inside the text would end the literal
                s.replace("'", "''");
                v = "'" + s + "'";
            }
            else if (IsDate(f->DataType()))
                v = "To_Date('" + f->AsString() + "', 'DD.MM.YYYY HH:MI" + "')";
            else
                v = f->AsString().replace(',', '.');
            // Name and value are added together and only after the conversion succeeded, so the
            // two lists keep the same length and order even when a field fails.
            cols << f->FieldName();
            vals << v;
        }
        catch (const std::exception&)
        {
            // a column whose conversion fails is left out of the statement
            qlvdata::TraceIgnoredError("InsertStatement " + f->FieldName() + " ");
        }
    }
    Columns = "(" + cols.join(',') + ")";
    Values = "(" + vals.join(',') + ");";
}

String TFormViewTables::IniName() { return ProgramFolder() + "Quelvar.ini"; }

// Builds every slot in code: panel, filter row, grid, data source and two side buttons, all owned
// by the form and freed with it. The slot number is captured by the button handlers, so these do
// not depend on the tags, which ShowTable overwrites on the grids.
TFormViewTables::TFormViewTables(TComponent* AOwner) : TQlvDBEditForm(AOwner)
{
    BeginLoading();
    SetName("FormViewTables");
    SetBorderWidth(5);
    SetClientSize(917, 667);
    SetKeyPreview(true);
    PButt = new TPanel(this);
    PButt->SetName("PButt");
    PButt->SetParent(this);
    PButt->SetAlign(alTop);
    PButt->SetHeight(38);
    PButt->SetCaption(String());
    BInsert = new TQlvGlassButton(this);
    BInsert->SetName("BInsert");
    BInsert->SetParent(PButt);
    BInsert->SetAlign(alLeft);
    BInsert->SetWidth(130);
    BInsert->SetCaption("Generare INSERT");
    BInsert->Font()->SetStyle({fsBold});
    BInsert->OnClick = [this](TObject*) { GenerareInsertClick(); };
    BClose = new TQlvGlassButton(this);
    BClose->SetName("BClose");
    BClose->SetParent(PButt);
    BClose->SetAlign(alRight);
    BClose->SetWidth(40);
    BClose->SetKind(mkExit);
    BClose->SetCaptionVisible(false);
    BClose->SetCancel(true);
    BClose->SetModalResult(mrCancel);
    TablesMenu = new TPopupMenu(this);
    TablesMenu->SetName("TablesMenu");
    for (int n = 1; n <= Slots; ++n)
    {
        TTableSlot& s = X[n];
        s.Panel = new TPanel(this);
        s.Panel->SetName("P" + String::number(n));
        s.Panel->SetParent(this);
        // The last slot fills whatever height the others leave, which is why it has no splitter
        // below it.
        s.Panel->SetAlign(n == Slots ? alClient : alTop);
        s.Panel->SetHeight(30);
        // Top-aligned controls are stacked by position, so the values only have to rise: panel 1
        // at 140, its splitter at 190, panel 2 at 240.
        s.Panel->SetTop(40 + n * 100);
        s.Panel->SetCaption(String());
        s.Panel->SetTag(n);
        if (n < Slots)
        {
            Splitters[n] = new TSplitter(this);
            Splitters[n]->SetName("Splitter" + String::number(n));
            Splitters[n]->SetParent(this);
            Splitters[n]->SetAlign(alTop);
            Splitters[n]->SetHeight(3);
            Splitters[n]->SetTop(40 + n * 100 + 50);
            Splitters[n]->SetTag(n);
        }
        auto* right = new TPanel(this);
        right->SetName("PR" + String::number(n));
        right->SetParent(s.Panel);
        right->SetAlign(alRight);
        right->SetWidth(25);
        right->SetCaption(String());
        right->SetTag(n);
        s.BSearch = new TQlvGlassButton(this);
        s.BSearch->SetName("BSearch" + String::number(n));
        s.BSearch->SetParent(right);
        s.BSearch->SetKind(mkLupa);
        s.BSearch->SetHint("Cauta camp in grila curenta");
        s.BSearch->SetBounds(0, 0, 25, 25);
        s.BSearch->SetTag(n);
        s.BSearch->OnClick = [this, n](TObject*) { SearchClick(n); };
        s.BWidth = new TQlvGlassButton(this);
        s.BWidth->SetName("BWidth" + String::number(n));
        s.BWidth->SetParent(right);
        s.BWidth->SetKind(mkSagLeft);
        s.BWidth->SetHint("Aplica latime coloane");
        s.BWidth->SetBounds(0, 26, 25, 25);
        s.BWidth->SetTag(n);
        s.BWidth->OnClick = [this, n](TObject*) { WidthClick(n); };
        s.Filter = new TQlvStringGrid(this);
        s.Filter->SetName("F" + String::number(n));
        s.Filter->SetParent(s.Panel);
        s.Filter->SetAlign(alTop);
        s.Filter->SetHeight(15);
        s.Filter->SetFixedRows(0);
        s.Filter->SetRowCount(1);
        s.Filter->SetDefaultRowHeight(15);
        s.Filter->SetColWidths(0, 11);
        s.Filter->SetTag(n);
        s.Grid = new TQlvDBGrid(this);
        s.Grid->SetName(GridName(n));
        s.Grid->SetParent(s.Panel);
        s.Grid->SetAlign(alClient);
        s.Grid->SetReadOnly(true);
        s.Grid->SetOptions(TDBGridOptions{dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs,
                                          dgAlwaysShowSelection});
        s.Grid->AutoAppendOnMove = false;
        s.Grid->SetTag(n);
        s.Grid->SetPopupMenu(TablesMenu);
        s.Grid->SetFilterGrid(s.Filter);
        s.Source = new TDataSource(this);
        s.Source->SetName("DS" + String::number(n));
        // Without this, typing in a grid could put the dataset into edit state, and that dataset
        // belongs to the program, not to this form.
        s.Source->SetAutoEdit(false);
        s.Grid->SetDataSource(s.Source);
        TQlvDBGrid* g = s.Grid;
        // The popup menu is shared by all grids; this is how ChooseTable knows which slot is
        // meant. The pointer stays set when focus leaves for the menu or a button.
        g->OnEnter = [this, g](TObject*) { CurrentGrid = g; };
        g->OnDblClick = [g](TObject*) {
            g->CalcelAllFilters();
            if (g->FilterRow())
                g->FilterRow()->SetVisible(!g->FilterRow()->Visible());
        };
        // the columns keep their order
        g->OnColumnMoved = [g](TObject*, int From, int To) {
            // The move has already happened when the event comes, so it is undone: a column
            // dragged from 2 to 5 is moved from 5 back to 2.
            if (From != To)
                g->Columns()->Move(To, From);
        };
        // A zero key cancels the keystroke. The condition looks at slot 1 whichever grid has the
        // focus, so a master table there turns the Down key off in every slot.
        g->OnKeyDown = [this](TObject*, std::uint16_t& Key, TShiftState) {
            TDataSet* first = X[1].Source->DataSet();
            if (Key == VK_DOWN && dynamic_cast<TQlvDBMasterTable*>(first))
                Key = 0;
        };
    }
    SetCaption("Background: Tabele din modulul de date");
    EndLoading();
}

// Clears the global only when it points to this instance, so destroying another form of this class
// leaves it intact.
TFormViewTables::~TFormViewTables()
{
    if (FormViewTables == this)
        FormViewTables = nullptr;
}

// The handler captures the item itself, since ChooseTable reads the choice from its tag. The menu
// owns the item.
void TFormViewTables::AddMenu(const String& Caption, int Tag)
{
    auto* i = new TMenuItem(TablesMenu);
    i->SetCaption(Caption);
    i->SetTag(Tag);
    i->OnClick = [this, i](TObject*) { ChooseTable(i); };
    TablesMenu->Items()->Add(i);
}

void TFormViewTables::InitTables(TQlvDBModule* aDBModule)
{
    // Reset before the permission test, so a refused call leaves the form without a module, and
    // the menu and INSERT generation get nothing to work on.
    DBModule = nullptr;
    Tabela = nullptr;
    if (!aDBModule || AccesDenied("TABELEQuelvar"))
        return;
    DBModule = aDBModule;
    CurrentGrid = nullptr;
    TablesMenu->Items()->Clear();
    AddMenu(ClearItem, 0);
    AddMenu(StackItem, StackTag);
    for (int i = 0; i < aDBModule->ComponentCount(); ++i)
        if (dynamic_cast<TQlvDBTable*>(aDBModule->Components(i)))
            AddMenu(aDBModule->Components(i)->Name(), i + 1);
}

// Adds one dataset to the list mode and answers whether it was taken. NrT counts from 1, and the
// same number is the index in TA and the menu tag, so entry 0 of TA is not used. Tabela keeps the
// last dataset accepted.
bool TFormViewTables::InitATable(TDataSet* aTbl)
{
    if (AccesDenied("TABELEQuelvar"))
        return false;
    // eight slots: a ninth dataset has nowhere to go
    if (!aTbl || NrT >= Slots)
        return false;
    ++NrT;
    if (NrT == 1)
    {
        AddMenu(ClearItem, 0);
        // Without a module there is nothing for GenerareInsertClick to walk through, so its button
        // is hidden.
        if (DBModule)
            AddMenu(StackItem, StackTag);
        else
            BInsert->SetVisible(false);
    }
    AddMenu(aTbl->Name(), NrT);
    TA[NrT] = aTbl;
    Tabela = aTbl;
    return true;
}

// Single-table mode: datasets were given directly and no form name was set. It decides both the
// layout and which ini keys are used, so DoShow and DoClose must get the same answer.
bool TFormViewTables::OneTable() const { return !DBModule && NrT > 0 && aFormName.isEmpty(); }

// The ini section for this layout. It is worked out again at show, at each table choice and at
// close, so the module and the form name must not change while the form is open.
String TFormViewTables::Section() const
{
    if (DBModule)
        return DBModule->Name();
    return aFormName.isEmpty() ? String("Lista") : aFormName;
}

// Binds a dataset to a slot; a null one just empties it. Columns wider than 100 are cut to 100 so
// that long text fields do not push the rest out of view, with the controls switched off to avoid
// a repaint per column.
void TFormViewTables::ShowTable(int Slot, TDataSet* Table, int Tag)
{
    TTableSlot& s = X[Slot];
    s.Source->SetDataSet(Table);
    s.Grid->SetTag(Tag);
    if (!Table)
        return;
    Table->DisableControls();
    for (int i = 0; i < s.Grid->Columns()->Count(); ++i)
        if (s.Grid->Columns()->Items(i)->Width() > 100)
            s.Grid->Columns()->Items(i)->SetWidth(100);
    Table->EnableControls();
    MsgHolderElapsedTime("-----Grila " + s.Grid->Name());
}

void TFormViewTables::DoShow()
{
    MsgHolderStart = Now();
    MsgHolderTrace(FormatDateTime("hh nn:ss:zzz", Now()) + " Start Show ");
    LatimeCol = 50;
    CautaCol.clear();
    // The numbers passed to the reads are the defaults for a section that has not been saved yet.
    auto ini = Ini();
    const String sec = Section();
    SetHeight(ini->ReadInteger(sec, "Form_Height", 900));
    SetWidth(ini->ReadInteger(sec, "Form_Width", 1275));
    SetTop(ini->ReadInteger(sec, "Form_Top", 50));
    SetLeft(ini->ReadInteger(sec, "Form_Left", 2));
    if (OneTable())
    {
        for (int n = 2; n <= Slots; ++n)
            X[n].Panel->SetVisible(false);
        for (int n = 1; n < Slots; ++n)
            Splitters[n]->SetVisible(false);
        X[1].Panel->SetAlign(alClient);
        X[1].Panel->SetHeight(ini->ReadInteger(sec, "QlvDBGrid_Height", 30));
        ShowTable(1, Tabela, 1);
    }
    else
    {
        const int last = DBModule ? Slots : NrT;
        for (int n = 1; n <= last; ++n)
        {
            // "?" cannot be a component name, so a slot with nothing stored finds no table and
            // stays empty.
            const String name = ini->ReadString(sec, GridName(n) + "_Table", "?");
            TDataSet* found = nullptr;
            int tag = -1;
            if (DBModule)
            {
                for (int i = 0; i < DBModule->ComponentCount(); ++i)
                    if (DBModule->Components(i)->Name() == name && dynamic_cast<TQlvDBTable*>(DBModule->Components(i)))
                    {
                        found = static_cast<TDataSet*>(DBModule->Components(i));
                        // The plain component index, the same value ChooseTable passes on after
                        // taking one off the menu tag. In list mode the tag is the index in TA,
                        // from 1.
                        tag = i;
                    }
            }
            else
                for (int i = 1; i <= NrT; ++i)
                    if (TA[i] && TA[i]->Name() == name)
                    {
                        found = TA[i];
                        tag = i;
                    }
            if (found)
            {
                ShowTable(n, found, tag);
                X[n].Panel->SetHeight(ini->ReadInteger(sec, GridName(n) + "_Height", 30));
            }
            else
            {
                ShowTable(n, nullptr, -1);
                X[n].Panel->SetHeight(30);
            }
        }
    }
    // The slots stay stacked in their order, below the window's other top bars, whatever heights they
    // took: the alignment orders top-aligned controls by their position, so they get it in one go.
    DisableAlign();
    // Starts far below any real control, so the slots sort after the other top bars. With a panel
    // of 30 and a splitter of 3, panel 1 gets 100000, its splitter 100031 and panel 2 100035;
    // EnableAlign then turns the order into real positions.
    int y = 100000;
    for (int n = 1; n <= Slots; ++n)
    {
        X[n].Panel->SetTop(y);
        y += X[n].Panel->Height() + 1;
        if (n < Slots)
        {
            Splitters[n]->SetTop(y);
            y += Splitters[n]->Height() + 1;
        }
    }
    EnableAlign();
    TQlvDBEditForm::DoShow();
    if (X[1].Filter->CanFocus())
        X[1].Filter->SetFocus();
    // Follows the main window's left edge, so the stored Form_Left counts only when there is no
    // other main form.
    if (Application && Application->MainForm() && Application->MainForm() != this)
        SetLeft(Application->MainForm()->Left());
}

// Saves size and position under the keys DoShow reads. The table names are not written here,
// because ChooseTable stores them as soon as they are picked.
void TFormViewTables::DoClose(TCloseAction& Action)
{
    auto ini = Ini();
    const String sec = Section();
    ini->WriteInteger(sec, "Form_Height", Height());
    ini->WriteInteger(sec, "Form_Width", Width());
    ini->WriteInteger(sec, "Form_Top", Top());
    ini->WriteInteger(sec, "Form_Left", Left());
    if (OneTable())
        ini->WriteInteger(sec, "QlvDBGrid_Height", X[1].Panel->Height());
    else
    {
        // The same count as in DoShow, so a height is saved for exactly the slots that will be
        // restored.
        const int last = DBModule ? Slots : NrT;
        for (int n = 1; n <= last; ++n)
        {
            try
            {
                ini->WriteInteger(sec, GridName(n) + "_Height", X[n].Panel->Height());
            }
            catch (const std::exception&)
            {
                qlvdata::TraceIgnoredError("ViewTables Grid_Height ");
            }
        }
    }
    TQlvDBEditForm::DoClose(Action);
}

// Answers 0 when the grid belongs to no slot, also for null, which is the state before any grid
// was entered.
int TFormViewTables::SlotOf(TQlvDBGrid* Grid) const
{
    for (int n = 1; n <= Slots; ++n)
        if (X[n].Grid == Grid)
            return n;
    return 0;
}

// Switching the source on again matters: ShowTable only sets the dataset and relies on the source
// being enabled.
void TFormViewTables::Detach(int Slot)
{
    TDataSource* ds = X[Slot].Source;
    ds->SetEnabled(false);
    ds->SetDataSet(nullptr);
    ds->SetEnabled(true);
}

// Carries out a menu choice for the slot of the current grid and does nothing before a grid was
// entered.
void TFormViewTables::ChooseTable(TMenuItem* Item)
{
    const int slot = SlotOf(CurrentGrid);
    if (!slot || !Item)
        return;
    auto ini = Ini();
    const String key = CurrentGrid->Name() + "_Table";
    if (Item->Tag() == 0)
    {
        Detach(slot);
        X[slot].Panel->SetHeight(40);
        ini->WriteString(Section(), key, String());
        return;
    }
    // Has to come before the Detach below, since the dump reads the dataset still bound to the
    // grid.
    if (Item->Tag() == StackTag)
    {
        SaveToStack(CurrentGrid);
        return;
    }
    // Done before the look-up, so a tag that leads to no dataset leaves the slot empty while the
    // stored name stays as it was.
    Detach(slot);
    TDataSet* t = nullptr;
    int tag = int(Item->Tag());
    if (DBModule)
    {
        tag = int(Item->Tag()) - 1;
        if (tag >= 0 && tag < DBModule->ComponentCount())
            t = dynamic_cast<TDataSet*>(DBModule->Components(tag));
    }
    else if (tag >= 1 && tag <= Slots)
        t = TA[tag];
    if (!t)
        return;
    ShowTable(slot, t, tag);
    // Acts on the program's own dataset: a filter set elsewhere is switched off, and it is not put
    // back when the form closes.
    t->SetFiltered(false);
    // A slot too low to read is opened up: one cleared earlier stands at 40 and goes to 120, while
    // one already at 60 or more keeps its height.
    if (X[slot].Panel->Height() < 60)
        X[slot].Panel->SetHeight(120);
    ini->WriteString(Section(), key, t->Name());
}

// Writes every record the dataset yields to the trace, one line per non-null field, under a
// "record n / count" line.
void TFormViewTables::SaveToStack(TQlvDBGrid* Grid)
{
    Grid->CalcelAllFilters();
    TDataSet* t = Grid->DataSource() ? Grid->DataSource()->DataSet() : nullptr;
    // Tested before OpenTrace, so the trace window is not opened when there is nothing to write.
    if (!t || !t->Active() || t->IsEmpty())
        return;
    OpenTrace();
    const String name = t->Name();
    const int count = t->RecordCount();
    MsgHolderTrace("Tabla " + name + " Count =", String::number(count));
    int n = 0;
    // The walk moves the dataset's own cursor; with the controls disabled the bound grids do not
    // scroll along with it.
    t->DisableControls();
    for (t->First(); !t->Eof(); t->Next())
    {
        ++n;
        MsgHolderTrace(name + ".Record " + String::number(n) + " / ", String::number(count));
        for (int i = 0; i < t->FieldCount(); ++i)
        {
            TField* f = t->Fields(i);
            if (f->IsNull())
                continue;
            String v;
            if (IsText(f->DataType()))
                v = "'" + f->AsString() + "'";
            else if (f->DataType() == ftDateTime || f->DataType() == ftTimeStamp)
                v = "To_Date('" + f->AsString() + "'";
            else
                v = f->AsString();
            MsgHolderTrace(name + "." + f->FieldName() + "=", v);
        }
    }
    t->EnableControls();
}

void TFormViewTables::SearchClick(int Slot)
{
    if (Slot < 1 || Slot > Slots || !X[Slot].Source->DataSet())
        return;
    TFrmFindText::ExecuteCol(this, X[Slot].Grid, String());
    BringToFront();
}

void TFormViewTables::WidthClick(int Slot)
{
    if (Slot < 1 || Slot > Slots || !X[Slot].Source->DataSet())
        return;
    // The dialog edits a copy, so cancelling keeps the last width. An accepted one, from 0 to 200,
    // is offered again next time, until DoShow sets it back to 50.
    int32_t w = LatimeCol;
    if (!InputIntegerValue("Redimensionare grila", "LatimeCol coloane:", w, 0, 200))
        return;
    LatimeCol = w;
    TQlvDBGrid* g = X[Slot].Grid;
    for (int i = 0; i < g->Columns()->Count(); ++i)
        g->Columns()->Items(i)->SetWidth(w);
    BringToFront();
    if (g->CanFocus())
        g->SetFocus();
}

// Goes through the module in component order. A master table gives one statement, for its current
// record; a detail table gives one for each record it yields. Closed or empty tables are skipped.
void TFormViewTables::GenerareInsertClick()
{
    if (!DBModule)
        return;
    OpenTrace();
    // Each record takes two trace lines, the table with its columns and then the values, which
    // already end in a semicolon.
    auto statement = [](TQlvDBTable* t) {
        String cols, vals;
        InsertStatement(t, cols, vals);
        MsgHolderTrace(" Insert into " + t->TableName() + " ", cols);
        MsgHolderTrace(" Values ", vals);
    };
    for (int i = 0; i < DBModule->ComponentCount(); ++i)
    {
        TComponent* c = DBModule->Components(i);
        if (auto* m = dynamic_cast<TQlvDBMasterTable*>(c))
        {
            if (m->Active() && !m->IsEmpty())
                statement(m);
        }
        else if (auto* d = dynamic_cast<TQlvDBDetailTable*>(c))
        {
            if (!d->Active() || d->IsEmpty())
                continue;
            d->DisableControls();
            for (d->First(); !d->Eof(); d->Next())
            {
                try
                {
                    statement(d);
                }
                catch (const std::exception&)
                {
                    // A record that fails costs only a beep, and the walk goes on with the next
                    // one, so EnableControls is still reached.
                    MessageBeep(MB_BEEP_DEFAULT);
                }
            }
            d->EnableControls();
        }
    }
}

// Opens the form for one module and returns when it is closed. The tables must be set before
// ShowModal, since DoShow restores the slots from them. The form has no owner, so it is deleted
// here, and its destructor resets the global pointer.
void ViewModuleTables(TQlvDBModule* aDBModule)
{
    FormViewTables = new TFormViewTables(nullptr);
    FormViewTables->InitTables(aDBModule);
    FormViewTables->ShowModal();
    delete FormViewTables;
}
