/*
 * Base of the search windows: a grid over a view, opened at a given code or search key, from which
 * records of the table behind the view are edited, added and deleted. SetView takes the table,
 * draw handlers and column definitions from the view; DoShow then binds the grid through FBaseDS,
 * opens the view and positions it. EditRecord and AddRecord open the table, get the edit form from
 * GetEditForm and run it modally, with a guard object that closes the table and frees the form on
 * every way out. ReadObj and WriteObj set CurrentReader and CurrentWriter around the child
 * methods, and the Load and Save helpers work through these. Activate and CMEnter point the shared
 * module and table back at this form's view when the focus returns.
 */
#include "framework/grids/QlvDBSearchBaseForm.h"

#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/controls/QlvTitle.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvPersistent.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/grids/QlvGridFilter.h"
#include "framework/text/MlText.h"
#include "framework/text/TexteCtrl32.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/QlvClock.h"
#include "framework/utils/QlvMTools.h"
#include "framework/utils/QlvHolder.h"
#include "framework/translation/QlvTranslate.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "framework/data/QlvDataEnv.h"

// These three hooks are shared by all search forms and stay empty until something assigns them.
// Calling an empty std::function throws std::bad_function_call, so test a hook before calling it.
std::function<void(TDataSet *)> TQlvDBSearchBaseForm::NavDocProcedure;
std::function<void(TComponent *, const String &, int64_t, int)> TQlvDBSearchBaseForm::LogDocProcedure;
std::function<void(const String &, bool, TComponent *)> TQlvDBSearchBaseForm::EditViewColumns;

// Entry is a pointer to a member of the text table, so a caller can name a text before the table
// exists. It is applied only after MLCtrl32 is known to be set; until then the Fallback is
// returned.
String QlvCtrlText(const char *Fallback, TmlText *TMLCtrl32::*Entry)
{
    return MLCtrl32 ? (MLCtrl32->*Entry)->Text() : String(Fallback);
}

namespace
{

// Runs the steps of an operation's end whatever happened before, each on its own.
struct Finally
{
    std::function<void()> f;
    // This destructor may run while another exception is unwinding the stack. An exception leaving
    // it would terminate the program, so whatever f throws must stop here.
    ~Finally()
    {
        try
        {
            f();
        }
        catch (...)
        {
            // the end of an operation must not hide its own error
        }
    }
};
} // namespace

// The grid is normally not known yet at this point, as the form's components are read after
// construction. FindBaseGrid therefore calls HookGridEvents again once it has the grid.
TQlvDBSearchBaseForm::TQlvDBSearchBaseForm(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    On_EDIT_MULTI = nullptr;
    FSearchStart = QChar(13);
    FBaseDS = new TQlvDBNotPersistentDataSource(this);
    FBaseDS->SetName(Name() + "_BaseDS");
    // Without this, typing in a control bound to the source could switch the view into edit mode;
    // records are changed through the edit form instead.
    FBaseDS->SetAutoEdit(false);
    FBaseDS->FreeNotification(this);
    HookGridEvents();
}

// The edit form is created with Application as its owner, so destroying this form would not free
// it by itself.
TQlvDBSearchBaseForm::~TQlvDBSearchBaseForm()
{
    if (FEditForm)
        DestroyEditForm();
}

// Drops the pointer to a component that is being destroyed, so that the null tests in the other
// methods stay valid. The edit form has another owner, so its removal is reported here only
// because GetEditForm asked for it with FreeNotification.
void TQlvDBSearchBaseForm::Notification(TComponent *AComponent, TOperation Operation)
{
    TQlvTitleForm::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == FEditForm)
        FEditForm = nullptr;
    else if (AComponent == FBaseDS)
        FBaseDS = nullptr;
    else if (AComponent == FBaseGrid)
        FBaseGrid = nullptr;
}

// The lambdas look up the form's handler when the event fires, not when they are installed.
// SetView can therefore replace OnDrawTreeIcon and the others later without hooking the grid
// again, and an unset handler is simply skipped.
void TQlvDBSearchBaseForm::HookGridEvents()
{
    if (!FBaseGrid)
        return;
    FBaseGrid->OnDrawTreeIcon = [this](auto &&...a)
    {
        if (OnDrawTreeIcon)
            OnDrawTreeIcon(a...);
    };
    FBaseGrid->OnCheckNodeType = [this](auto &&...a)
    {
        if (OnCheckNodeType)
            OnCheckNodeType(a...);
    };
    FBaseGrid->OnDrawACell = [this](auto &&...a)
    {
        if (OnDrawACell)
            OnDrawACell(a...);
    };
}

// The grid is recognised by Tag 101, and the first component carrying it wins. The cast is to a
// reference, so giving that tag to a component that is not a TQlvDBSearchGrid throws std::bad_cast
// while the form loads.
void TQlvDBSearchBaseForm::FindBaseGrid()
{
    for (int i = 0; i < ComponentCount(); ++i)
        if (Components(i)->Tag() == 101)
        {
            FBaseGrid = &dynamic_cast<TQlvDBSearchGrid &>(*Components(i));
            FBaseGrid->FreeNotification(this);
            break;
        }
    HookGridEvents();
}

void TQlvDBSearchBaseForm::Loaded()
{
    TQlvTitleForm::Loaded();
    // A grid that was set before loading is kept; the search by tag is just for forms that did not
    // set one.
    if (!FBaseGrid)
        FindBaseGrid();
}

TComponent *TQlvDBSearchBaseForm::SearchGrid() const
{
    return FBaseGrid;
}
TComponent *TQlvDBSearchBaseForm::GetEditForm() const
{
    return FEditForm;
}

TDataSet *TQlvDBSearchBaseForm::_View() const
{
    return FViewProps ? FViewProps->View() : nullptr;
}
TQlvDBDataViewInfo *TQlvDBSearchBaseForm::Get_Info() const
{
    return FViewProps ? FViewProps->Info() : nullptr;
}

// Passing null clears the view alone: FTable, the draw handlers and the grid's columns keep their
// last values. With a view, the columns are rebuilt only when its info defines some; otherwise the
// grid keeps those it already has.
void TQlvDBSearchBaseForm::SetView(TQlvDBDataViewProps *Value)
{
    FViewProps = Value;
    if (!FViewProps)
        return;
    FTable = FViewProps->Table();
    TQlvDBDataViewInfo *info = Get_Info();
    if (info)
    {
        OnDrawTreeIcon = info->OnDrawTreeIcon;
        OnCheckNodeType = info->OnCheckNodeType;
        OnDrawACell = info->OnDrawACell;
    }
    if (FBaseGrid && info && !info->Columns.empty())
    {
        FBaseGrid->Columns()->Clear();
        for (const TQlvDBViewColumnDef &d : info->Columns)
        {
            auto *c = static_cast<TQlvDBColumn *>(FBaseGrid->Columns()->Add());
            c->SetFieldName(d.FieldName);
            // An empty title is not copied, so the column keeps the caption it has by itself. The
            // same holds below for an empty display format and for a negative alignment, which
            // means not specified.
            if (!d.Title.isEmpty())
                c->Title()->SetCaption(d.Title);
            c->SetWidth(d.Width);
            c->SetVisible(d.Visible);
            c->SetReadOnly(d.ReadOnly);
            if (d.Alignment >= 0)
                c->SetAlignment(TAlignment(d.Alignment));
            c->DataType = d.DataType;
            if (!d.DisplayFormat.isEmpty())
                c->SetDisplayFormat(d.DisplayFormat);
            c->SetIsSecondary(d.IsSecondary);
            c->SetIsSelector(d.IsSelector);
            c->SetIsAutoComplete(d.IsAutoComplete);
            c->SetSortable(d.Sortable);
            c->SetTreeColumn(d.TreeColumn);
            c->CheckMarkColor = d.CheckMarkColor;
            c->EmptyValue = d.EmptyValue;
            c->ValueTexts = d.ValueTexts;
            if (d.Bold)
                c->Font()->SetStyle(c->Font()->Style().Include(fsBold));
        }
        // The new columns are painted by the grid's own drawing, so a cell handler that belonged
        // to the former columns must not stay attached.
        FBaseGrid->SetDefaultDrawing(true);
        FBaseGrid->OnDrawColumnCell = nullptr;
        PrepareColumns();
    }
}

// Expects FBaseGrid to be set and its columns to be complete, since it derives the separator
// column and the remembered widths and visibility from them.
void TQlvDBSearchBaseForm::PrepareColumns()
{
    FBaseGrid->SetSeparatorColumn(0);
    for (int i = 0; i < FBaseGrid->Columns()->Count(); ++i)
    {
        TQlvDBColumn *c = FBaseGrid->Column(i);
        // The width is kept apart from the visibility, so the value is still known for a column
        // that gets hidden on the next lines.
        c->InvisibleWidth = c->Width();
        if (c->IsSecondary())
            c->SetVisible(false);
        // Must come after the secondary columns are hidden: the remembered state of a secondary
        // column is then hidden, not the visibility its definition gave it.
        c->SetOldVisible(c->Visible());
        if (c->IsAutoComplete())
            c->InitAutoComplete();
        // The last selector in column order wins: with selectors at 2 and 5 the separator ends as
        // 5. With none it stays at the 0 set before the loop.
        if (c->IsSelector())
            FBaseGrid->SetSeparatorColumn(i);
    }
    // The comparison also covers a grid without columns: 0 < 0 is false, so Column(0) is not asked
    // for. The hook is optional and is tested before the call.
    if (FBaseGrid->SeparatorColumn() < FBaseGrid->Columns()->Count() && TQlvDBCustomGrid::Hooks().SelectorSetup)
        TQlvDBCustomGrid::Hooks().SelectorSetup(FBaseGrid, FBaseGrid->Column(FBaseGrid->SeparatorColumn()));
}

// Reads the state from the table of the view's info, not from FTable; a form without view info or
// table counts as inactive.
TQlvDBNetState TQlvDBSearchBaseForm::GetNetState() const
{
    TQlvDBDataViewInfo *info = Get_Info();
    if (!info || !info->Table())
        return dsNetInactive;
    return info->Table()->NetState();
}

void TQlvDBSearchBaseForm::SetHasFocus(bool Value)
{
    FHasFocus = Value;
    // Only losing the focus changes the title here. Activate takes the grey off again itself,
    // after it has called this method.
    if (!Value && TitleBar())
        TitleBar()->SetGrayed(true);
}

// Creates the edit form on the first call and returns the same one until DestroyEditForm. Without
// view info the result is null, which EditRecord and AddRecord test for; a missing or unsuitable
// editor class ends in a message instead.
TQlvDBEditForm *TQlvDBSearchBaseForm::GetEditForm()
{
    if (FEditForm || !Get_Info())
        return FEditForm;
    TQlvDBDataViewInfo *info = Get_Info();
    if (!info->EditClass())
        ABORT_WITH_MESSAGE("Nu pot crea editorul !");
    // Application becomes the owner, which is why this form has to free the editor itself and asks
    // below to be notified of its destruction.
    TComponent *made = info->EditClass()(Application);
    FEditForm = dynamic_cast<TQlvDBEditForm *>(made);
    if (!FEditForm)
    {
        // The class function may return any component. One that is not a TQlvDBEditForm is not
        // stored in FEditForm, so it has to be freed here before the message ends the call.
        delete made;
        ABORT_WITH_MESSAGE("Nu pot crea editorul !");
    }
    FEditForm->FreeNotification(this);
    FEditForm->SetTag(FViewProps->Tag());
    FEditForm->SetSearchForm(this);
    FEditForm->FOriginalCurrentView = FViewProps;
    FEditForm->SetActiveControl(FEditForm->FirstControl(false));
    if (FEditForm->MainSource())
        FEditForm->SetMainDataSet(FTable);
    return FEditForm;
}

void TQlvDBSearchBaseForm::DestroyEditForm()
{
    // The member is cleared before the delete, so code that runs during the destruction already
    // sees no edit form and cannot reach a half-destroyed one. A null pointer is harmless to
    // delete, so calling this twice is fine.
    TQlvDBEditForm *f = FEditForm;
    FEditForm = nullptr;
    delete f;
}

// Opens the table on the view's current record, runs the edit form modally and cleans up on every
// exit. Because the guard is declared outside the try block, the error messages below are shown
// first and the table and form are released after them.
void TQlvDBSearchBaseForm::EditRecord(int aHelpContext)
{
    if (FBaseGrid)
        FBaseGrid->SetSearch(String());
    TQlvDBDataViewInfo *info = Get_Info();
    TQlvDBModule *m = info ? info->Module() : nullptr;
    // The module's tag follows the view that is being edited, as in ReloadModule, because several
    // views share one module.
    if (m && _View())
        m->SetTag(_View()->Tag());
    BEGIN_DATABASE_OPERATION();
    // Declared after BEGIN_DATABASE_OPERATION, so the matching END runs only if the begin has
    // returned.
    Finally end{[this]
                {
                    if (FTable)
                        FTable->Close();
                    EnableButtons();
                    DestroyEditForm();
                    END_DATABASE_OPERATION();
                    HideClock();
                }};
    try
    {
        if (FTable)
        {
            // The view has to be set before Open, so that the table opens for the view shown in
            // this form and not for the one used last.
            FTable->SetCurrentView(FViewProps);
            FTable->Open();
        }
        DisableButtons();
        SetEditPos();
        if (TQlvDBEditForm *f = GetEditForm())
        {
            f->SetTag(_View() ? _View()->Tag() : 0);
            f->SetEventStub(info ? info->EventStub() : nullptr);
            // A help context designed into the edit form takes precedence; the caller's number
            // fills in only when the form has none.
            if (f->HelpContext() == 0)
                f->SetHelpContext(aHelpContext);
            if (m)
                m->Reset_TblExtensions();
            f->Module = m;
            f->ShowModal();
            if (ShutDown_InProgress)
                Close();
        }
    }
    catch (const EAbort &)
    {
        // EAbort is the silent exception of the VCL: it is passed on without a message. This
        // handler must stay ahead of the general one, which would otherwise report it as a failure
        // to show the form.
        throw;
    }
    catch (const std::exception &)
    {
        // With SkipRaise set, the user is told that the record is not saved yet and the exception
        // ends here. Otherwise it is reported and passed on to the caller.
        if (SkipRaise)
        {
            SHOW_ERROR_MESSAGE(
                QlvCtrlText("Inregistrarea inca nu este salvata !", &TMLCtrl32::mlInregistrareaIncaNuEsteSalvata));
            return;
        }
        SHOW_ERROR_MESSAGE(QlvCtrlText("Nu pot afisa forma de editare!", &TMLCtrl32::mlNuPotAfisaFormaDeEditare));
        throw;
    }
}

// Returns the first field of the new record as its code, or 0 when nothing was saved. For a record
// saved with 1520 in its first field the result is 1520; if the form is closed while the insert is
// still open, the insert is cancelled and the result is 0.
int64_t TQlvDBSearchBaseForm::AddRecord(int aHelpContext)
{
    int64_t result = 0;
    if (FBaseGrid)
        FBaseGrid->SetSearch(String());
    TQlvDBDataViewInfo *info = Get_Info();
    TQlvDBModule *m = info ? info->Module() : nullptr;
    if (m && _View())
        m->SetTag(_View()->Tag());
    BEGIN_DATABASE_OPERATION();
    Finally end{[this]
                {
                    if (FTable)
                        FTable->Close();
                    EnableButtons();
                    DestroyEditForm();
                    END_DATABASE_OPERATION();
                    HideClock();
                    // In the VCL, setting the focus to a window that cannot take it raises an
                    // error, so this is tested first.
                    if (CanFocus())
                        SetFocus();
                }};
    // Records that NetAppend has succeeded, so the handlers below cancel only an insert that this
    // call started.
    bool appended = false;
    try
    {
        if (FTable)
        {
            FTable->SetCurrentView(FViewProps);
            if (!FTable->Active())
                FTable->Open();
            FTable->NetAppend();
            appended = true;
        }
        DisableButtons();
        SetEditPos();
        if (TQlvDBEditForm *f = GetEditForm())
        {
            f->SetTag(_View() ? _View()->Tag() : 0);
            f->SetEventStub(info ? info->EventStub() : nullptr);
            if (f->HelpContext() == 0)
                f->SetHelpContext(aHelpContext);
            if (m)
                m->Reset_TblExtensions();
            f->Module = m;
            f->ShowModal();
            // After the modal run, a table still inserting means that the form did not post the
            // record. After a save the state has changed, so appended turns false and the cancel
            // below is skipped.
            appended = FTable && FTable->NetState() == dsNetInsert;
            if (FTable && FTable->Active() && FTable->FieldCount() > 0)
                result = FTable->Fields(0)->AsLargeInt();
            if (info && info->AfterRecordAdded)
                info->AfterRecordAdded(info);
            if (ShutDown_InProgress)
                Close();
        }
        // Also reached with appended still true when GetEditForm gave no form: the insert opened
        // above must not be left pending. The code read from the first field is discarded, as that
        // record does not exist.
        if (appended && FTable && FTable->NetState() == dsNetInsert)
        {
            // the edit form closed without saving
            FTable->NetCancel();
            result = 0;
        }
    }
    catch (const EAbort &)
    {
        if (appended && FTable && FTable->NetState() == dsNetInsert)
            FTable->NetCancel();
        throw;
    }
    catch (const std::exception &e)
    {
        SHOW_ERROR_MESSAGE("Cannot edit record!\r\r" + String::fromUtf8(e.what()));
        if (appended && FTable && FTable->NetState() == dsNetInsert)
            FTable->NetCancel();
        throw;
    }
    return result;
}

// Builds a short label for the current row, such as "Clienti/12, Ion, " from the caption and the
// column texts. The loop stops adding once the text passes 70 characters and LeftStr then cuts it
// to 70; columns without a field are left out, and any failure gives "?".
String TQlvDBSearchBaseForm::GetTextFromGrid()
{
    try
    {
        String s = TQlvTitleForm::GetCaption() + "/";
        if (FBaseGrid)
            for (int i = 0; i < FBaseGrid->Columns()->Count() && s.size() <= 70; ++i)
                if (TField *f = FBaseGrid->Column(i)->Field())
                    s += f->Text() + ", ";
        return LeftStr(s, 70);
    }
    catch (...)
    {
        return "?";
    }
}

// ---- settings

void TQlvDBSearchBaseForm::ReadObj(IQlvReader *Reader)
{
    // A form without a SaveName has no key to store under, so it neither reads nor writes
    // settings.
    if (SaveName.isEmpty())
        return;
    // The Load helpers take their source from CurrentReader and KeySaveName, so both must be set
    // before ReadChild runs. The handler below catches everything, so the reader is cleared again
    // after a failure too.
    CurrentReader = Reader;
    try
    {
        KeySaveName = "Form@" + SaveName;
        ReadChild();
    }
    catch (...)
    {
        // the form opens with what it read so far
    }
    CurrentReader = nullptr;
}

void TQlvDBSearchBaseForm::WriteObj(IQlvWriter *Writer)
{
    if (SaveName.isEmpty())
        return;
    CurrentWriter = Writer;
    try
    {
        KeySaveName = "Form@" + SaveName;
        WriteChild();
        // Reached only when WriteChild finished without an exception; after a failure the writer
        // is not flushed here.
        Writer->Flush();
    }
    catch (...)
    {
        // settings are written again at the next close
    }
    CurrentWriter = nullptr;
}

// The current size serves as the default, so a form with nothing stored keeps its designed size.
// The position is left as it is.
void TQlvDBSearchBaseForm::ReadChild()
{
    const int w = LoadInteger("Width", Width());
    const int h = LoadInteger("Height", Height());
    SetBounds(Left(), Top(), w, h);
}

void TQlvDBSearchBaseForm::WriteChild()
{
    SaveInteger("Width", Width());
    SaveInteger("Height", Height());
}

void TQlvDBSearchBaseForm::SaveInteger(const String &Name, int Value)
{
    if (CurrentWriter)
        CurrentWriter->WriteProperty(KeySaveName, Name, QString::number(Value));
}

void TQlvDBSearchBaseForm::SaveBoolean(const String &Name, bool Value)
{
    // True is written as "-1" and false as "0", the same texts LoadBoolean uses for its default.
    if (CurrentWriter)
        CurrentWriter->WriteProperty(KeySaveName, Name, Value ? String("-1") : String("0"));
}

// A stored empty text cannot be told from a missing one: both give DefVal, as does a call made
// while no reader is set.
String TQlvDBSearchBaseForm::LoadString(const String &Name, const String &DefVal)
{
    String v;
    if (CurrentReader)
        CurrentReader->ReadProperty(KeySaveName, Name, v);
    return v.isEmpty() ? DefVal : v;
}

int TQlvDBSearchBaseForm::LoadInteger(const String &Name, int DefVal)
{
    // The empty default marks a missing value, so a stored "0" comes back as 0 while a missing one
    // gives DefVal.
    const String v = LoadString(Name, String());
    return v.isEmpty() ? DefVal : StrToInt(v);
}

bool TQlvDBSearchBaseForm::LoadBoolean(const String &Name, bool DefVal)
{
    return StrToBool(LoadString(Name, DefVal ? String("-1") : String("0")));
}

// The grid's own layout when it keeps one; otherwise the columns' order, widths and visibility.
void TQlvDBSearchBaseForm::WriteGridConfig()
{
    if (!FBaseGrid || !CurrentWriter)
        return;
    // The grid's declared type need not implement the interface, so the object itself is asked at
    // run time.
    if (auto *p = dynamic_cast<IQlvPersistent *>(static_cast<TComponent *>(FBaseGrid)))
    {
        p->WriteChildObj(CurrentWriter);
        return;
    }
    String cols;
    for (int i = 0; i < FBaseGrid->Columns()->Count(); ++i)
    {
        TQlvDBColumn *c = FBaseGrid->Column(i);
        // One entry per column, in display order, as field name, width and visible flag:
        // "COD:80:1;NUME:200:0;" is COD 80 wide and shown, then NUME 200 wide and hidden.
        // ReadGridConfig relies on this exact form.
        cols += c->FieldName() + ":" + QString::number(c->Width()) + ":" + (c->Visible() ? "1" : "0") + ";";
    }
    CurrentWriter->WriteProperty(KeySaveName + ".View", String("Columns"), cols);
}

void TQlvDBSearchBaseForm::ReadGridConfig()
{
    if (!FBaseGrid || !CurrentReader)
        return;
    if (auto *p = dynamic_cast<IQlvPersistent *>(static_cast<TComponent *>(FBaseGrid)))
    {
        p->ReadChildObj(CurrentReader);
        return;
    }
    String cols;
    CurrentReader->ReadProperty(KeySaveName + ".View", String("Columns"), cols);
    int index = 0;
    // The text ends with a semicolon, so splitting leaves an empty last piece, which
    // SkipEmptyParts drops. An entry that does not have exactly three parts is passed over.
    for (const String &item : cols.split(';', Qt::SkipEmptyParts))
    {
        const QStringList parts = item.split(':');
        if (parts.size() != 3)
            continue;
        TQlvDBColumn *c = FBaseGrid->GetColumnByFieldName(parts[0]);
        if (!c)
            continue;
        // The index advances only for columns that still exist, so the order has no gaps: with A,
        // B and C stored and B gone from the grid, A gets 0 and C gets 1. Columns missing from the
        // stored text end up behind these.
        c->SetIndex(index++);
        c->SetWidth(parts[1].toInt());
        c->SetVisible(parts[2] == "1");
    }
}

void TQlvDBSearchBaseForm::ExportConfig()
{
    // The path has to be set before the writer is requested, and the writer is released once the
    // settings are written.
    TQlvPersistenceConfig::SetPersistencePath(QlvAppDataPath() + SaveName);
    WriteObj(TQlvPersistenceConfig::GetWriter());
    TQlvPersistenceConfig::ReleaseWriter();
}

// Returns a new list without an owner, so the caller has to delete it. It holds two names:
// SaveName, and SaveName with "_Design", which for a view that is not a custom form is extended by
// a name obtained from its connection.
TStringList *TQlvDBSearchBaseForm::getDesignFileList()
{
    auto *l = new TStringList();
    l->Add(SaveName);
    String design = SaveName + "_Design";
    TQlvDBDataViewInfo *info = Get_Info();
    if (info && !info->IsCustomForm())
        design += "_" + g_DenFirmaPresc(dynamic_cast<TQlvSQLConnection *>(info->SQLConnection()));
    l->Add(design);
    return l;
}

// The option selects one of six design entries, 0 to 5; without options entry 0 is used. A value
// outside the range gives null, which ApplyViewTheme takes as no theme.
TDesignObj *TQlvDBSearchBaseForm::Theme()
{
    const int i = KOptiuni ? KOptiuni->DateSauListe : 0;
    return i >= 0 && i < 6 ? DesignObj[i] : nullptr;
}

// Colours the form, grid and title bar, and returns the view colour lightened twice for the
// caller's own use. Without a theme nothing is changed and Fallback is returned.
TColor TQlvDBSearchBaseForm::ApplyViewTheme(TColor Fallback)
{
    TDesignObj *d = Theme();
    if (!d)
        return Fallback;
    SetColor(d->ViewColor);
    if (FBaseGrid)
    {
        FBaseGrid->SetFixedColor(GetLighter(d->ViewGColor, 40));
        FBaseGrid->SetColor(d->ViewGColor);
        FBaseGrid->SelColor = d->ViewSelColor;
    }
    if (TQlvTitleBar *t = TitleBar())
    {
        t->SetStartColor(d->ViewColor);
        t->SetEndColor(d->ViewColor);
        t->SetTitleColor(d->VTitleFontColor);
        t->FontColor = d->VTitleFontColor;
        t->FontName = d->VTitleFontName;
        t->FontSize = d->VTitleFontSIZE;
        t->FontStyle = d->VTitleFontBold == 1 ? TFontStyles{fsBold} : TFontStyles{};
    }
    return GetLighter(GetLighter(d->ViewColor, 40), 20);
}

// ---- module and connection of the form in focus

void TQlvDBSearchBaseForm::ReloadModule()
{
    if (ComponentState().Contains(csDesigning))
        return;
    TQlvDBDataViewInfo *info = Get_Info();
    // Module and table are shared between views, so another form may have left its own tag and
    // current view in them. Both are set back to this form's before it is used again.
    if (info && info->Module() && _View())
        info->Module()->SetTag(_View()->Tag());
    if (FTable && FViewProps)
        FTable->SetCurrentView(FViewProps);
}

// Applies only to views that allow several documents: it restores the main connection and the
// current module remembered in MultiFormsObj, which an opened document may have replaced.
void TQlvDBSearchBaseForm::ReloadMulti()
{
    TQlvDBDataViewInfo *info = Get_Info();
    if (!info || info->SingleDocument || !MultiFormsObj)
        return;
    if (Qlv32_MainSQLConnection != MultiFormsObj->MainConnection)
        Qlv32_MainSQLConnection = MultiFormsObj->MainConnection;
    if (MultiFormsObj->OrigModul)
        MultiFormsObj->OrigModul->SetCurrentModuleVar(MultiFormsObj->OrigModul);
}

void TQlvDBSearchBaseForm::Activate()
{
    if (TitleBar())
        TitleBar()->SetCaption(Caption());
    TQlvTitleForm::Activate();
    // A form activated while the application shuts down must not accept further work.
    if (ShutDown_InProgress)
        BlockControls();
    SetHasFocus(true);
    if (TitleBar())
        TitleBar()->SetGrayed(false);
    if (ComponentState().Contains(csDesigning))
        return;
    TQlvDBDataViewInfo *info = Get_Info();
    if (!info)
        return;
    // A single-document view shares its module with others and has to claim it back. With several
    // documents, the title shows the connection and module in use instead.
    if (info->SingleDocument)
        ReloadModule();
    else
    {
        TQlvDBModule *m = info->Module();
        if (TitleBar() && Qlv32_MainSQLConnection && m)
            TitleBar()->SetCaption(Caption() + "  ***Module: " + Qlv32_MainSQLConnection->Name() + "." + m->Name());
        MultiCaption();
    }
    if (info->IsCustomForm())
    {
        try
        {
            TQlvDBStoredProc p(nullptr);
            // The module's own connection is preferred, so the call goes to the same session as
            // the view's data; the main connection is used when the module has none.
            TConnection *c = info->Module() && info->Module()->SQLConnection() ? info->Module()->SQLConnection()
                                                                               : Qlv32_MainSQLConnection;
            p.SetSqlConnection(c);
            p.SetProcName("PKG_CUSTOMFORM.SetCodCustom");
            if (p.Params().Count() > 0)
                p.Params()[0].SetAsFloat(double(info->Tag()));
            p.ExecProc();
        }
        catch (const std::exception &)
        {
            // A failure of this procedure is only traced, so the form still becomes active.
            MsgHolderTrace("PKG_CUSTOMFORM.SetCodCustom", "?");
        }
    }
}

void TQlvDBSearchBaseForm::Deactivate()
{
    SetHasFocus(false);
    TQlvTitleForm::Deactivate();
}

void TQlvDBSearchBaseForm::WndProc(TMessage &Message)
{
    switch (Message.Msg)
    {
    case CM_ENTER:
        // CMEnter passes the message to the base class itself, so it must not fall through to the
        // second call below.
        CMEnter(Message);
        return;
    case CM_EXIT:
        SetHasFocus(false);
        TQlvTitleForm::WndProc(Message);
        return;
    case WM_PARENTNOTIFY:
        TQlvTitleForm::WndProc(Message);
        // Runs after the base class has handled the notification, since it may change the order of
        // the sibling windows.
        WMParentNotify();
        return;
    default:
        break;
    }
    TQlvTitleForm::WndProc(Message);
    // The message carries the closed edit form as a pointer in WParam. MultiFormClosed only
    // compares that pointer and does not use the object behind it. During this form's destruction
    // the message is ignored.
    if (Message.Msg == WM_QLV_MULTIFORMCLOSED && !ComponentState().Contains(csDestroying))
        MultiFormClosed(reinterpret_cast<TComponent *>(Message.WParam));
}

// The focus entered the form (it is embedded in another window)
void TQlvDBSearchBaseForm::CMEnter(TMessage &Message)
{
    if (TitleBar())
        TitleBar()->SetCaption(Caption());
    TQlvTitleForm::WndProc(Message);
    if (ShutDown_InProgress)
        BlockControls();
    SetHasFocus(true);
    if (ComponentState().Contains(csDesigning))
        return;
    ReloadModule();
    BringToFront();
    TQlvDBDataViewInfo *info = Get_Info();
    if (info && !info->SingleDocument)
    {
        TQlvDBModule *m = info->Module();
        if (TitleBar() && Qlv32_MainSQLConnection && m)
            TitleBar()->SetCaption(Caption() + "  ***Module: " + Qlv32_MainSQLConnection->Name() + "." + m->Name());
        MultiCaption();
    }
}

// A press in one of the form's controls: an embedded form hidden under a sibling comes to the front
void TQlvDBSearchBaseForm::WMParentNotify()
{
    TWinControl *p = Parent();
    if (!p)
        return;
    // In the VCL a later control lies above an earlier one, so the first visible window found from
    // the end is the topmost. With siblings A, this form and a hidden B, this form counts as
    // topmost and nothing is moved.
    TControl *top = nullptr;
    for (int i = p->ControlCount() - 1; i >= 0 && !top; --i)
        if (auto *w = dynamic_cast<TWinControl *>(p->Controls(i)); w && w->Visible())
            top = w;
    if (top != this)
    {
        BringToFront();
        if (ShutDown_InProgress)
            BlockControls();
    }
}

void TQlvDBSearchBaseForm::MultiFormClosed(TComponent *EditForm)
{
    if (!MultiFormsObj || !EditForm)
        return;
    for (TMultiFormsItem *item : MultiFormsObj->Items)
        if (item && item->EditForm == EditForm)
        {
            // the registry takes the module and connection from the item before it frees it
            MultiFormsObj->CloseDocument(item);
            // The item is gone and the list may have changed, so the loop must not continue.
            return;
        }
}

// ---- show and close

void TQlvDBSearchBaseForm::DoShow()
{
    Action = Qlv_RecentAction;
    TDataSet *view = _View();
    TQlvDBDataViewInfo *info = Get_Info();
    if (FBaseDS && FViewProps)
        FBaseDS->SetDataSet(view);
    if (info && FBaseGrid && view)
    {
        TBookmark bm;
        if (view->Active())
            bm = view->GetBookmark();
        // Attaching the grid can move the record position of a view that is already open, so the
        // position is saved first and restored afterwards.
        FBaseGrid->SetDataSource(FBaseDS);
        if (view->Active() && view->BookmarkValid(bm))
            view->GotoBookmark(bm);
    }
    if (view)
    {
        view->Open();
        if (view->Active())
        {
            // A normal view keeps its data and position unless ForceRefresh asks for a reload. A
            // detail view always starts from its first record.
            if (!info || !info->Detailed)
            {
                if (FViewProps->ForceRefresh)
                    view->Refresh();
            }
            else
                view->First();
        }
        if (view->Active())
        {
            if (FSearchInitCode > 0)
            {
                // A positive code is looked up in the first field. If no record has it, the view
                // is filtered on it instead: code 42 with first field COD gives the filter
                // "COD=42".
                const bool found = !view->IsEmpty() && view->FieldCount() > 0 &&
                                   view->Locate(view->Fields(0)->FieldName(), Variant(FSearchInitCode));
                if (!found && view->FieldCount() > 0)
                    FViewProps->SetSQLFilterText(view->Fields(0)->FieldName() + "=" + QString::number(FSearchInitCode));
            }
            // A code of 0 positions by the search start alone, while a negative one leaves the
            // position untouched.
            if (FSearchInitCode >= 0)
                FViewProps->SetToPos(FSearchStart, int32_t(FSearchInitCode));
        }
    }
    // The formatting depends on the field types, so it has to wait until the view has been opened
    // above.
    FormatColumns();
    TQlvTitleForm::DoShow();
    if (ShutDown_InProgress)
        return;
    if (info && info->SingleDocument && Qlv_MultiDocuments && info->Module() &&
        info->Module()->SQLConnection() != Qlv32_MainSQLConnection)
    {
        // The view is closed while its module moves to the current main connection, and is opened
        // again only if it was open before.
        const bool wasActive = view && view->Active();
        if (wasActive)
            view->Close();
        info->Module()->SetSQLConnection(Qlv32_MainSQLConnection);
        if (wasActive)
            view->Open();
    }
    if (FViewProps && FViewProps->BeforeShowSearch)
        FViewProps->BeforeShowSearch(info, view);
}

void TQlvDBSearchBaseForm::FormatColumns()
{
    TDataSet *view = _View();
    if (!view || !FBaseGrid)
        return;
    for (int i = 0; i < view->FieldCount(); ++i)
    {
        TField *f = view->Fields(i);
        TQlvDBColumn *c = FBaseGrid->GetColumnByFieldName(f->FieldName());
        if (!c)
            continue;
        FormatColumnByField(c, f);
        // Must follow FormatColumnByField, which sets an alignment for every type. That call also
        // turns the kind of number and date columns into 1 or 2, so a check mark column on a
        // number field is centred through its CheckMarkColor and not through kind 3.
        if (c->DataType == 3 || c->CheckMarkColor >= 0)
            c->SetAlignment(taCenter);
    }
}

// Alignment, kind and display format of a view column by its field's type: numbers right-aligned, dates with
// their edit mask, the rest left-aligned.
void TQlvDBSearchBaseForm::FormatColumnByField(TQlvDBColumn *c, TField *f)
{
    switch (f->DataType())
    {
    case ftSmallint:
    case ftInteger:
        c->SetAlignment(taRightJustify);
        c->DataType = 1;
        // Whole numbers are shown without a thousands separator, as they are often codes. The
        // format for fractional numbers below groups the digits and shows up to three decimals:
        // 1234.5 appears as 1,234.5 with that notation.
        f->SetDisplayFormat("###0");
        break;
    case ftFloat:
    case ftFMTBcd:
        c->SetAlignment(taRightJustify);
        c->DataType = 1;
        f->SetDisplayFormat("#,##0.###");
        break;
    case ftDate:
    case ftTime:
    case ftDateTime:
        c->SetAlignment(taLeftJustify);
        c->DataType = 2;
        f->SetEditMask("99.99.9999");
        break;
    default:
        // The kind is left alone here, so the one given by the column definition stays in force.
        c->SetAlignment(taLeftJustify);
        break;
    }
}

void TQlvDBSearchBaseForm::DoClose(TCloseAction &Action)
{
    // Detaches the grid from the view before the form closes; the view itself is not closed here.
    // The source may already be gone, as Notification clears the pointer.
    if (FBaseDS)
        FBaseDS->SetDataSet(nullptr);
    TQlvTitleForm::DoClose(Action);
}

// ---- translation and the self-test

void TQlvDBSearchBaseForm::GetTrad()
{
    // The texts in the program are Romanian already, so nothing is read for "RO" or at design
    // time, when translated captions could be saved into the form.
    if (!Qlv_AltaLimba || Qlv_Lang == "RO" || ComponentState().Contains(csDesigning))
        return;
    TQlvDBDataViewInfo *info = Get_Info();
    TQlvDBModule *m = info ? info->Module() : nullptr;
    CurrentReaderT = QlvGetTranslationReader(m ? m->Name() : Name());
    if (!CurrentReaderT)
        return;
    // Titles of grid columns are stored under the view's name: for view Clienti and field COD the
    // key is "Clienti.Title.COD". Labels and buttons use their own component name, with 1 for the
    // caption and 2 for the hint.
    const String descr = info ? info->Name() : Name();
    if (TitleBar())
        TitleBar()->SetCaption(CurrentReaderT->ReadValue(descr, 1, Caption()));
    for (int i = 0; i < ComponentCount(); ++i)
    {
        TComponent *c = Components(i);
        if (auto *l = dynamic_cast<TLabel *>(c))
        {
            l->SetCaption(CurrentReaderT->ReadValue(l->Name(), 1, l->Caption()));
            l->SetHint(CurrentReaderT->ReadValue(l->Name(), 2, l->Hint()));
        }
        else if (auto *g = dynamic_cast<TQlvDBGrid *>(c))
        {
            for (int j = 0; j < g->Columns()->Count(); ++j)
            {
                TQlvDBColumn *col = g->Column(j);
                col->Title()->SetCaption(
                    CurrentReaderT->ReadValue(descr + ".Title." + col->FieldName(), 1, col->Title()->Caption()));
            }
        }
        else if (auto *b = dynamic_cast<TButton *>(c))
        {
            b->SetCaption(CurrentReaderT->ReadValue(b->Name(), 1, b->Caption()));
            b->SetHint(CurrentReaderT->ReadValue(b->Name(), 2, b->Hint()));
        }
    }
    QlvReleaseTranslationReader();
    // The reader has just been released, so the pointer must not be kept.
    CurrentReaderT = nullptr;
}

namespace
{
// The self-test's pick list: sorted, bold, the first item selected; the chosen item's index in Items, or -1.
int ChooseView(TButton *Sender, const String &Caption, const TStringList &Items)
{
    TQlvListDlg dlg(nullptr);
    dlg.SetSorted(true);
    TFont bold;
    // The dialog's font is copied and the copy changed, so just the bold style is added and its
    // name and size stay.
    bold.Assign(dlg.GridFont());
    TFontStyles st = bold.Style();
    st.Include(fsBold);
    bold.SetStyle(st);
    dlg.SetGridFont(bold);
    dlg.SetCaption(Caption);
    for (int i = 0; i < Items.Count(); ++i)
        dlg.Add(Items[i], nullptr);
    dlg.SetVisibleItems(Items.Count() + 1);
    dlg.SetSelectedIndex(0);
    // The result is a row of the sorted list. With Items "B", "A" the first row is "A", so row 0
    // has to be turned into index 1 for the caller.
    const int k = dlg.Execute(Sender);
    TQlvListDlgItem *item = k >= 0 ? dlg.GetItem(k) : nullptr;
    // the list shows the items sorted: the answer is the place of the chosen text among the caller's
    return item ? Items.IndexOf(item->Display) : -1;
}
} // namespace

// Opens the chosen views of the module one after another and writes the names of those reporting
// an open error to a file, which the second list entry can use to repeat just these. This form's
// own view and detail views are left out.
void TQlvDBSearchBaseForm::TestViews(TButton *Sender)
{
    TQlvDBDataViewInfo *own = Get_Info();
    TQlvDBModule *m = own ? own->Module() : nullptr;
    if (!m)
        return;
    std::vector<TQlvDBDataViewInfo *> others;
    for (int i = 0; i < m->ComponentCount(); ++i)
        if (auto *info = dynamic_cast<TQlvDBDataViewInfo *>(m->Components(i)); info && info != own && !info->Detailed)
            others.push_back(info);
    TStringList items;
    // The first two entries are special, all views and all views in the error list, so the views
    // themselves start at index 2. The test on chosen below depends on this order.
    items.Add("....Toate   ");
    items.Add("....Toate din lista cu erori...");
    for (TQlvDBDataViewInfo *info : others)
        items.Add(info->Name());
    const bool oldTest = Qlv_TestViews;
    Qlv_TestViews = false;
    Qlv_ForceIntegerConstToTrue = true;
    // The two global flags are changed for this run only. The guard puts them back even when the
    // list is cancelled.
    Finally end{[oldTest]
                {
                    Qlv_TestViews = oldTest;
                    Qlv_ForceIntegerConstToTrue = false;
                }};
    const int chosen = ChooseView(Sender, m->Name(), items);
    if (chosen < 0)
        return;
    const String errorFile =
        IncludeTrailingPathDelimiter(Qlv_PGActionsPath) + ComputerName + "_" + m->ClassName() + ".txt";
    TStringList previous, errors;
    if (chosen == 1 && FileExists(errorFile))
        previous.LoadFromFile(errorFile);
    for (TQlvDBDataViewInfo *info : others)
    {
        // Entry 0 takes every view, entry 1 those named in the previous error file, and a higher
        // entry just the view with that name. If entry 1 is chosen and there is no file, nothing
        // is taken.
        const bool take = chosen == 0 || (chosen == 1 && previous.IndexOf(info->Name()) >= 0) ||
                          (chosen > 1 && items[chosen] == info->Name());
        if (!take)
            continue;
        const String name = m->ClassName() + "." + info->Name();
        try
        {
            MsgHolderTraceSQL("BEGIN ==========" + name);
            if (TDataSet *v = info->GetView(1))
                if (TQlvDBDataViewProps *p = GetDataViewProps(v))
                {
                    info->SetCaption(name + " = " + info->Caption());
                    QChar k(13);
                    p->ShowSearch(k, nullptr, -1, -1, -1);
                    if (Qlv_ErrOpen)
                        errors.Add(info->Name());
                }
            if (info->DecodeFromServerObj)
                MsgHolderTraceSQL(info->InfoDecodeTable);
            MsgHolderTraceSQL("END ----------" + name);
        }
        catch (...)
        {
            // the self-test goes on with the next view
        }
    }
    try
    {
        // The old list is removed first, so a run without errors leaves no file behind. It was
        // already loaded into previous, so entry 1 does not lose it.
        if (FileExists(errorFile))
            DeleteFile(errorFile);
        if (errors.Count() > 0)
            errors.SaveToFile(errorFile);
    }
    catch (...)
    {
        qlvdata::TraceIgnoredError("errorFile");
    }
    MsgHolderTraceSQL("InfoDecodeTables");
    for (TQlvDBDataViewInfo *info : others)
        if (info->DecodeFromServerObj && info->InfoDecodeTable.startsWith('V', Qt::CaseInsensitive))
            MsgHolderTraceSQL("select '" + info->Name() + "' V, X.* from " + info->InfoDecodeTable + " x;");
    MsgHolderTraceSQL("End decode");
}

// ---- the filter row

String FilterCountText(TDataSet *DataSet)
{
    // A missing or closed data set counts as 0 lines. One line has its own wording, so 1 gives
    // "Filtru : o linie" and 5 gives "Filtru : 5 linii" in the untranslated texts.
    const int n = DataSet && DataSet->Active() ? DataSet->RecordCount() : 0;
    const String lines =
        n == 1 ? QlvCtrlText("o linie", &TMLCtrl32::mlOLinie)
               : MlFormat(QlvCtrlText("%s linii", &TMLCtrl32::mlSLinii), std::vector<String>{QString::number(n)});
    return MlFormat(QlvCtrlText("Filtru : %s", &TMLCtrl32::mlFiltruS), std::vector<String>{lines});
}

// Follows the same choice as GetTrad, the module's name or else the form's, so both look in the
// same set of translations.
String TQlvDBSearchBaseForm::TradOwnerName() const
{
    TQlvDBDataViewInfo *info = Get_Info();
    if (info && info->Module())
        return info->Module()->Name();
    return Name();
}

String TQlvDBSearchBaseForm::TradGridName() const
{
    TDataSet *view = _View();
    return view ? view->Name() : String();
}

// ---- deletion of the current record through the view's edit form

void TQlvDBSearchBaseForm::GridDeleteRecords()
{
    // The outcome is not needed here; callers that want it use GridDeleteCurrentRecord.
    bool deleted = false;
    GridDeleteCurrentRecord(deleted);
}

void TQlvDBSearchBaseForm::GridDeleteCurrentRecord(bool &Deleted)
{
    // Cleared before the question, so a refused confirmation or a failed delete reports false.
    Deleted = false;
    TQlvDBDataViewInfo *info = Get_Info();
    // Asked before the database operation begins, so none is held open while the user decides.
    if (!GET_CONFIRMATION(
            "<UNIC" + (info ? info->Caption() : String()) + "UNIC>" +
            QlvCtrlText("Stergi inregistrarea curenta.##SIGUR ?", &TMLCtrl32::mlStergiInregistrareaCurentasigur)))
        return;
    struct End
    {
        TQlvDBSearchBaseForm *f;
        // The clean-up has its own try block, so END_DATABASE_OPERATION is reached even if closing
        // the table or freeing the form fails.
        ~End()
        {
            try
            {
                if (f->FTable)
                    f->FTable->Close();
                f->EnableButtons();
                f->DestroyEditForm();
            }
            catch (...)
            {
                qlvdata::TraceIgnoredError("DestroyEditForm");
            }
            END_DATABASE_OPERATION();
        }
    };
    try
    {
        if (info && info->Module() && _View())
            info->Module()->SetTag(_View()->Tag());
        BEGIN_DATABASE_OPERATION();
        // Declared inside the try block, unlike the guard in EditRecord: the table is closed and
        // the operation ended before a handler below shows its message.
        End end{this};
        if (FTable)
        {
            // NetDelete works on the table's current view, so that has to be this form's view
            // first.
            FTable->SetCurrentView(FViewProps);
            FTable->NetDelete();
        }
        Deleted = true;
    }
    catch (const EAbort &)
    {
        // EAbort: the delete was refused and already answered
    }
    catch (const std::exception &)
    {
        SHOW_ERROR_MESSAGE(
            QlvCtrlText("Inregistrarea nu poate fi stearsa !", &TMLCtrl32::mlInregistrareaNuPoateFiStearsa));
        throw;
    }
}
