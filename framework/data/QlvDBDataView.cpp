/*
 * Builds and manages the list datasets behind database screens, together with the search and edit
 * forms that work on them. A description object holds the SQL, table, rights and form settings;
 * its GetView creates a dataset and attaches a run-time object that copies the description's
 * connection and handlers and may open the dataset at once. Editing, adding and deleting check the
 * user's rights, which narrow the edit mode, and work on the shared master table, finding existing
 * records through that table's current view. So GetView has to run before a record can be located.
 * Detailed descriptions keep one view per identifier, and a destroyed view removes itself from
 * that list; other descriptions create a new view on each call.
 */
#include "framework/data/QlvDBDataView.h"

#include "framework/data/ParsareUtils.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDebug.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/Texte.h"
#include "framework/text/TexteCtrl32.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"

#include <algorithm>
#include <memory>

// One-shot switch: the first LoadSQLConfig that finds a design file while this is set skips the
// file, warns the user and clears the switch again.
bool SafeMODE = false;

namespace
{
// Carriage return, the one key for which SetToPos moves to a record, and the value ShowSearch puts
// in Key after a search.
const QChar KeyEnter(13);

// The hook is optional; when it is not set the program counts as not being in test mode.
bool TestMode() { return qlvdata::ViewHooks().TestMode && qlvdata::ViewHooks().TestMode(); }

void Status(const String &s)
{
    if (qlvdata::ViewHooks().StatusMessage)
        qlvdata::ViewHooks().StatusMessage(s);
}

void CloseQuiet(TDataSet *ds)
{
    if (ds)
        ds->Close();
}
} // namespace

// Gives null both for a null dataset and for one that does not implement the generic view
// interface, so callers can pass an arbitrary dataset.
TQlvDBDataViewProps *GetDataViewProps(TDataSet *View)
{
    if (!View)
        return nullptr;
    auto *g = dynamic_cast<IQlvDBGenericDataView *>(View);
    return g ? g->GetProps() : nullptr;
}

// ------------------------------------------------------------------------------------------------------------
// Description

TQlvDBDataViewInfo::TQlvDBDataViewInfo(TComponent *AOwner)
    : TComponent(AOwner), FSQL(new TQlvDBSQLProperty), FSQLFilteredByPK(new TQlvDBPatternSQLProperty)
{
    // The configuration and the event stub are owned by this component. Both are also watched
    // through FreeNotification, so that Notification can clear the pointer if one of them is freed
    // earlier.
    FViewConfig = new TQlvDBDataViewCfg(this);
    FViewConfig->SetName("SearchTableConfiguration");
    FViewConfig->FreeNotification(this);
    FEventStub = new TQlvDBEventStub(this);
    FEventStub->SetName("EventStub");
    FEventStub->FreeNotification(this);
    TQlvDebugger::LogFunctionStep(this, "Create");
}

TQlvDBDataViewInfo::~TQlvDBDataViewInfo()
{
    TQlvDebugger::LogFunctionStep(this, "Destroy " + ClassName() + "." + Name());
    SetComponentState(csDestroying, true);
    std::vector<TDataSet *> views;
    // Deleting a view runs its destructor, which can come back to RemoveView and erase from
    // FViews. Walking a local list, with FViews already empty, keeps this loop's iterators valid.
    views.swap(FViews);
    for (TDataSet *v : views)
        delete v;
    delete FSQL;
    delete FSQLFilteredByPK;
}

// Clears the pointer to a component that is being freed, so later null checks on the table, the
// configuration and the stub hold.
void TQlvDBDataViewInfo::Notification(TComponent *AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == FViewConfig)
        FViewConfig = nullptr;
    if (AComponent == FEventStub)
        FEventStub = nullptr;
    if (AComponent == FTable)
        FTable = nullptr;
}

void TQlvDBDataViewInfo::DefineProperties(std::vector<TPropInfo> &list) const
{
    TComponent::DefineProperties(list);
    // Reading gives the effective connection, which may be the module's. Writing goes through
    // SetSQLConnection so that existing views follow; an object that is not a connection arrives
    // there as null.
    list.push_back({"SQLConnection",
                    [](const TComponent *c) {
                        return Variant(static_cast<TObject *>(static_cast<const TQlvDBDataViewInfo *>(c)->SQLConnection()));
                    },
                    [](TComponent *c, const Variant &v) {
                        static_cast<TQlvDBDataViewInfo *>(c)->SetSQLConnection(dynamic_cast<TConnection *>(v.AsObject()));
                    }});
}

void TQlvDBDataViewInfo::Loaded()
{
    TComponent::Loaded();
    // A description that is not detailed must not have its dataset opened on attachment;
    // SetAllocated tests this flag before it calls Open.
    if (!Detailed)
        GetViewClosed = true;
    InfoDecodeTable = InfoDecodeTable.toUpper();
}

// Copies the settings from another description and hands other source types to the base class. The
// list of created views is left as it is, since those views belong to the source.
void TQlvDBDataViewInfo::Assign(const TPersistent *Source)
{
    auto *s = dynamic_cast<const TQlvDBDataViewInfo *>(Source);
    if (!s)
    {
        TComponent::Assign(Source);
        return;
    }
    FCaption = s->FCaption;
    NoTitle = s->NoTitle;
    Width = s->Width;
    Height = s->Height;
    IndexName = s->IndexName;
    Detailed = s->Detailed;
    FiltruVid = s->FiltruVid;
    FEditMode = s->FEditMode;
    FEditClass = s->FEditClass;
    Package = s->Package;
    // Goes through the setter so that the free notification moves from the old table to the new
    // one.
    SetTable(s->FTable);
    PermissionName = s->PermissionName;
    ViewMode = s->ViewMode;
    // Takes the source's effective connection, so a source that gets its connection from its
    // module still passes one on.
    FSQLConnection = s->SQLConnection();
    if (FViewConfig && s->FViewConfig)
        FViewConfig->Assign(s->FViewConfig);
    SetSQL(s->FSQL);
    SetSQLFilteredByPK(s->FSQLFilteredByPK);
    ForteazaToate = s->ForteazaToate;
    SearchFormName = s->SearchFormName;
    Columns = s->Columns;
    OnDrawTreeIcon = s->OnDrawTreeIcon;
    OnCheckNodeType = s->OnCheckNodeType;
    OnDrawACell = s->OnDrawACell;
    MultiSelect = s->MultiSelect;
}

TQlvDBModule *TQlvDBDataViewInfo::Module() const { return dynamic_cast<TQlvDBModule *>(Owner()); }

// The free notification follows the pointer: it is withdrawn from the old table and requested from
// the new one. Null is accepted and just detaches.
void TQlvDBDataViewInfo::SetTable(TQlvDBTable *Value)
{
    if (FTable == Value)
        return;
    if (FTable)
        FTable->RemoveFreeNotification(this);
    FTable = Value;
    if (FTable)
        FTable->FreeNotification(this);
}

// The owning module's connection wins whenever there is a module, even if it is null; the
// description's own field counts only without one.
TConnection *TQlvDBDataViewInfo::SQLConnection() const
{
    if (TQlvDBModule *m = Module())
        return m->SQLConnection();
    return FSQLConnection;
}

void TQlvDBDataViewInfo::SetSQLConnection(TConnection *Value)
{
    FSQLConnection = Value;
    // Views are recorded in FViews only for detailed descriptions, so otherwise there is nothing
    // to pass the connection on to.
    if (!Detailed)
        return;
    for (TDataSet *v : FViews)
        if (v->HasProperty("SQLConnection"))
            v->SetPropValue("SQLConnection", Variant(static_cast<TObject *>(Value)));
}

// Copies the content into the description's own object instead of taking over the pointer, so the
// caller keeps ownership of Value. Null and self-assignment change nothing.
void TQlvDBDataViewInfo::SetSQL(TQlvDBSQLProperty *Value)
{
    if (Value && Value != FSQL)
        FSQL->Assign(Value);
}

void TQlvDBDataViewInfo::SetSQLFilteredByPK(TQlvDBPatternSQLProperty *Value)
{
    if (Value && Value != FSQLFilteredByPK)
        FSQLFilteredByPK->Assign(Value);
}

// A description with an empty edit mode is read-only and may do without a table; as soon as one
// edit option is present, a table is required.
void TQlvDBDataViewInfo::CheckMasterTable()
{
    if (!FEditMode.Empty() && !FTable)
        throw Exception("Master table not set!");
}

void TQlvDBDataViewInfo::DoOnBindParams(TObject *Sender, TParams *Params)
{
    if (OnBindParams)
        OnBindParams(Sender, Params);
}

// Module "M" and description "V" give "M_V"; without a module the result is "_V". A custom form
// gets its suffix here, while LoadSQLConfig appends the same suffix after "_Design" for the other
// descriptions, so it must not be added in both places.
void TQlvDBDataViewInfo::UpdateSaveName()
{
    TQlvDBModule *m = Module();
    SaveName = (m ? m->Name() : String()) + "_" + Name();
    if (FIsCustomForm)
        SaveName += "_" + g_DenFirmaPresc(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
}

// For a detailed description the view with this identifier is reused if it exists, otherwise
// created and kept in FViews. For other descriptions the new view is not recorded here, so the
// caller has to see to its lifetime. The result is null when the view mode is unknown.
TDataSet *TQlvDBDataViewInfo::GetView(int Ident)
{
    TQlvDebugger::LogFunctionStep(this, "GetView");
    CheckMasterTable();
    qlvdata::ProcStart("GetView");
    // A local object whose destructor clears the status text and closes the timing pair, so both
    // also happen when creating the view throws.
    struct End
    {
        ~End()
        {
            Status(String());
            qlvdata::ProcEnd("GetView");
        }
    } end;
    if (FTable)
        Status("Pregatire " + FTable->Name() + "...");
    TDataSet *view = nullptr;
    if (Detailed)
    {
        view = FindView(Ident);
        if (!view)
        {
            view = CustomCreateView(Ident);
            if (view)
                FViews.push_back(view);
        }
    }
    else
        view = CustomCreateView(Ident);
    // Makes this view the table's current one, also when it was reused. LocateInView takes its
    // dataset from there, so a record is looked up in the view requested last.
    if (FTable && view)
        FTable->SetCurrentView(GetDataViewProps(view));
    return view;
}

// Picks the dataset class by view mode, attaches this description and stamps the identifier. Table
// and query modes use the direct datasets, the two SQL modes use the search table, and an unknown
// mode gives null.
TDataSet *TQlvDBDataViewInfo::CustomCreateView(int Ident)
{
    TQlvDebugger::LogFunctionStep(this, "GetView");
    TDataSet *view = nullptr;
    TQlvDBDataViewProps *props = nullptr;
    switch (ViewMode)
    {
    case vmTable:
    case vmQuery:
        // In table mode the SQL may hold just a table name: "ITEMS" becomes "SELECT * FROM ITEMS".
        // The result is stored back, so the next call finds SELECT in it and does not add the
        // prefix again.
        if (ViewMode == vmTable && !FSQL->Text().toUpper().contains("SELECT"))
            FSQL->SetText("SELECT * FROM " + FSQL->Text());
        if (SQLFiltered)
        {
            auto *v = new TQlvDBFilteredDirectDataView(nullptr);
            view = v;
            props = v->Props();
        }
        else
        {
            auto *v = new TQlvDBDirectDataView(nullptr);
            view = v;
            props = v->Props();
        }
        break;
    case vmSQLTable:
    case vmSQL:
    {
        auto *v = new TQlvDBDataView(nullptr, ViewMode == vmSQL ? stSQL : stTable);
        if (ViewMode == vmSQL)
            v->SetSQLProps(FSQL);
        view = v;
        props = v->Props();
        break;
    }
    case vmUnknown:
        return nullptr;
    }
    // SetInfo can open the dataset and therefore throw. The view was created without an owner, so
    // nobody else would free it.
    try
    {
        props->SetInfo(this);
    }
    catch (...)
    {
        delete view;
        throw;
    }
    // The tag is the key by which FindView and RemoveView recognise the view, so it must not
    // change while the view is in the list.
    view->SetTag(Ident);
    if (TQlvDBModule *m = Module())
        m->SetTag(Ident);
    return view;
}

TDataSet *TQlvDBDataViewInfo::FindView(int Ident) const
{
    for (TDataSet *v : FViews)
        if (v->Tag() == Ident)
            return v;
    return nullptr;
}

// Takes the view out of the list without deleting it, because it is called from the view's own
// destructor. An identifier that is not in the list is ignored.
void TQlvDBDataViewInfo::RemoveView(int Ident)
{
    if (!Detailed)
        return;
    TQlvDebugger::LogFunctionStep(this, "--------------> Before delete");
    auto it = std::find_if(FViews.begin(), FViews.end(), [Ident](TDataSet *v) { return v->Tag() == Ident; });
    if (it != FViews.end())
        FViews.erase(it);
    TQlvDebugger::LogFunctionStep(this, "--------------> Before delete");
}

void TQlvDBDataViewInfo::ReleaseView(int Ident)
{
    if (!Detailed)
        return;
    TQlvDebugger::LogFunctionStep(this, "--------> Before free");
    delete FindView(Ident); // the view takes itself out of the list
    TQlvDebugger::LogFunctionStep(this, "--------> After free");
}

// Asks for the user's rights and narrows FEditMode to match. Bit 1 is access itself, 2 view, 4 add
// and add child, 8 edit, 16 delete, and 32 sets FiltruVid. With 11 (1+2+8), view and edit stay
// while both adds and delete are removed. Options are only ever excluded, so a right cannot bring
// in an option the description did not have. False means refused, with the message already shown.
bool TQlvDBDataViewInfo::InitDrepturi(String &SuplimentCaption)
{
    SuplimentCaption = String();
    if (PermissionName.isEmpty())
    {
        MessageAccesDenied("?");
        return false;
    }
    const int32_t bits = GetDrepturiCodExtern(PermissionName);
    // Access needs both the lowest bit and the global synchronisation flag; if either is missing
    // the user gets the refusal message.
    if ((bits & 1) && Qlv32_DataSincron)
    {
        if (!(bits & 2))
            FEditMode.Exclude(eoView);
        if (!(bits & 4))
        {
            FEditMode.Exclude(eoAdd);
            FEditMode.Exclude(eoAddChild);
        }
        if (!(bits & 8))
            FEditMode.Exclude(eoEdit);
        if (!(bits & 16))
            FEditMode.Exclude(eoDelete);
        FiltruVid = (bits & 32) != 0;
        return true;
    }
    MessageAccesDenied(PermissionName);
    return false;
}

// Looks up Code in the field at position LocateIndex of the table's current view, opening the view
// if needed. Null means no table, no current view, an index outside the fields or no such record;
// in the last two cases the view stays open.
TDataSet *TQlvDBDataViewInfo::LocateInView(int LocateIndex, int64_t Code)
{
    TDataSet *v = FTable ? FTable->CurrentViewDataset() : nullptr;
    if (!v)
        return nullptr;
    if (!v->Active())
        v->Open();
    if (LocateIndex < 0 || LocateIndex >= v->FieldCount() ||
        !v->Locate(v->Fields(LocateIndex)->FieldName(), Variant(static_cast<long long>(Code)), {}))
        return nullptr;
    return v;
}

// Moves the list to the record and then makes sure the master table holds that same record,
// because the edit form works on the table and not on the list.
TDataSet *TQlvDBDataViewInfo::GoToRecord(int LocateIndex, int64_t Code)
{
    TDataSet *v = LocateInView(LocateIndex, Code);
    if (!v || !FTable)
        return v;
    // a table read before the list reached the record (the caller's checks of the document) holds another one:
    // an edit would be saved onto it
    if (!FTable->Active())
        FTable->Open();
    else if (FTable->NetState() == dsNetBrowse && FTable->FieldCount() > 0)
    {
        // The reload is limited to the browse state, so a record being edited or inserted is not
        // replaced. A code of zero or less gives nothing to compare with, and the table is then
        // left alone.
        const int64_t cod = FTable->MasterRecord();
        if (cod > 0 && FTable->Fields(0)->AsLargeInt() != cod)
            FTable->NetRefresh();
    }
    return v;
}

// Creates the form and connects it to the stub, the table and the identifier. Null means no edit
// class is set, which callers treat as running without a form. A class that lacks the edit form
// interface is freed again before the exception leaves.
TComponent *TQlvDBDataViewInfo::CreateEditForm(int Ident, TMultiFormsItem *aMultiElement, bool NonModal)
{
    if (!FEditClass)
        return nullptr;
    TComponent *app = qlvdata::Hooks().Application ? qlvdata::Hooks().Application() : nullptr;
    TComponent *form = FEditClass(app);
    auto *f = dynamic_cast<IQlvDBEditForm *>(form);
    if (!f)
    {
        delete form;
        throw Exception("Edit class is not an edit form");
    }
    // Only a non-modal form is entered in the side-by-side item, which then refers to it beyond
    // this call.
    if (NonModal && aMultiElement)
    {
        aMultiElement->EditForm = form;
        f->SetMultiFormItem(aMultiElement);
    }
    f->SetSkipNavigate(true);
    form->SetTag(Ident);
    f->SetEventStub(FEventStub);
    f->SetMainDataSet(FTable);
    return form;
}

// Undoes what was opened before the rights were checked: first the view on request, then the
// table, then the form. Form may be null, since deleting null does nothing.
void TQlvDBDataViewInfo::CloseAfterRefusal(TComponent *Form, bool NonModal, bool CloseView)
{
    if (NonModal)
        return; // the side-by-side item keeps its form
    if (CloseView && FTable)
        CloseQuiet(FTable->CurrentViewDataset());
    CloseQuiet(FTable);
    delete Form;
}

// Locates the record, builds the form, checks the rights and then shows it. As the rights come
// after the form is built, each refusal has to go through CloseAfterRefusal. Code 0 means no
// record and is silently ignored.
void TQlvDBDataViewInfo::EditOneRecord(int Ident, TComponent *AllignForm, int LocateIndex, int64_t Code, bool AutoEdit,
                                       bool NonModal, TMultiFormsItem *aMultiElement)
{
    if (Code == 0)
        return;
    if (TQlvDBModule *m = Module())
        m->SetTag(Ident);
    TDataSet *view = GoToRecord(LocateIndex, Code);
    if (!view)
    {
        qlvdata::ShowMessage(MLCtrl32->mlNuGasescCodulPentruEditares->Format({QString::number(Code)}),
                             MLCtrl32->mlAtentie->Text(), qlvdata::TMsgDlgKind::Error);
        return;
    }
    TComponent *form = CreateEditForm(Ident, aMultiElement, NonModal);
    String sup;
    if (!InitDrepturi(sup))
    {
        CloseAfterRefusal(form, NonModal, true);
        return;
    }
    // InitDrepturi may have succeeded and still removed the view option, so this is a separate
    // refusal with its own message.
    if (!FEditMode.Contains(eoView))
    {
        MessageAccesDenied("?View? " + PermissionName);
        CloseAfterRefusal(form, NonModal, true);
        return;
    }
    auto *f = dynamic_cast<IQlvDBEditForm *>(form);
    if (!f)
        return; // headless: rights checked, no form to show
    f->SetSearchForm(nullptr);
    f->SetLogTableName(FTable ? FTable->TableName() : String());
    f->ActivateFirstControl();
    f->PlaceOver(AllignForm);
    if (AutoEdit && FTable)
        FTable->NetEdit();
    if (TestMode())
        qlvdata::ShowMessage(MLCtrl32->mlGata->Text(), String(), qlvdata::TMsgDlgKind::Information);
    // A non-modal form goes on using the view and the table after this method returns, so they
    // stay open and the form is not freed here.
    if (NonModal)
    {
        f->ShowNonModal();
        return;
    }
    // Owns the form so that it is freed even if ShowModal throws. On a normal return the datasets
    // are closed first and the form goes at the end of the scope.
    std::unique_ptr<TComponent> owned(form);
    f->ShowModal();
    CloseQuiet(view);
    CloseQuiet(FTable);
}

// Returns -1 when adding is refused or there is no form, and 0 for a non-modal form, whose record
// is not known yet. After a modal form it returns the table's first field, or -1 if the table is
// no longer open.
int64_t TQlvDBDataViewInfo::AddOneRecord(int Ident, TComponent *AllignForm, bool NonModal,
                                         TMultiFormsItem *aMultiElement)
{
    int64_t result = -1;
    if (TQlvDBModule *m = Module())
        m->SetTag(Ident);
    TComponent *form = nullptr;
    String sup;
    const bool allowed = InitDrepturi(sup);
    // the rights are asked before the table is opened for appending, so a refusal opens nothing
    if (!allowed)
        return result;
    if (!FEditMode.Contains(eoAdd))
    {
        MessageAccesDenied("?Add? " + PermissionName);
        return result;
    }
    if (FTable)
        FTable->Open();
    form = CreateEditForm(Ident, aMultiElement, NonModal);
    auto *f = dynamic_cast<IQlvDBEditForm *>(form);
    if (!f)
        return result;
    // a new record whose defaults fail takes its form with it: a form left behind would block the next one
    try
    {
        f->SetSearchForm(nullptr);
        f->ActivateFirstControl();
        if (FTable)
            FTable->NetAppend();
        if (TestMode())
            qlvdata::ShowMessage(MLCtrl32->mlGata->Text(), String(), qlvdata::TMsgDlgKind::Information);
        f->PlaceOver(AllignForm);
    }
    catch (...)
    {
        delete form;
        throw;
    }
    if (NonModal)
    {
        f->ShowNonModal();
        return 0;
    }
    std::unique_ptr<TComponent> owned(form);
    f->ShowModal();
    // The code has to be read before the table is closed, because closing it gives up the current
    // row.
    if (FTable && FTable->Active() && FTable->FieldCount() > 0)
        result = FTable->Fields(0)->AsLargeInt();
    CloseQuiet(FTable);
    return result;
}

// Finds the record first and asks for the rights afterwards, so a missing record is reported even
// to a user who may not delete. Codes of zero or less are ignored. Once the record is found, the
// table is closed whatever the outcome.
void TQlvDBDataViewInfo::DeleteOneRecord(int LocateIndex, int64_t Code)
{
    if (Code <= 0)
        return;
    if (!LocateInView(LocateIndex, Code))
    {
        qlvdata::ShowMessage(MLCtrl32->mlNuGasescCodulPentruEditares->Format({QString::number(Code)}),
                             MLCtrl32->mlAtentie->Text(), qlvdata::TMsgDlgKind::Error);
        return;
    }
    String sup;
    if (!InitDrepturi(sup))
    {
        CloseQuiet(FTable);
        return;
    }
    if (FEditMode.Contains(eoDelete))
    {
        if (FTable)
            FTable->NetDelete();
        if (TestMode())
            qlvdata::ShowMessage(MLCtrl32->mlGata->Text(), String(), qlvdata::TMsgDlgKind::Information);
    }
    else
        MessageAccesDenied("?Delete? " + PermissionName);
    CloseQuiet(FTable);
}

// Reads the user's extra columns and joins from the design file, once per description. If the file
// does not exist, ConfigLoaded stays false, so a later call looks for it again.
void TQlvDBDataViewInfo::LoadSQLConfig()
{
    if (ConfigLoaded)
        return;
    BaseCols.clear();
    BaseJoins.clear();
    SuplimCols.clear();
    SuplimJoins.clear();
    SuplimColsAlias.clear();
    String file = (qlvdata::ViewHooks().ApplicationDataPath ? qlvdata::ViewHooks().ApplicationDataPath() : String()) +
                  SaveName + "_Design";
    if (!FIsCustomForm)
        file += "_" + g_DenFirmaPresc(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
    if (!FileExists(file))
        return;
    if (SafeMODE)
    {
        qlvdata::ShowMessage(Ml ? Ml->mlViewulVaFiDeschisInSafemodeFaraColoaneSuplimentare->Text() : String(),
                             Ml ? Ml->mlAtentie->Text() : String("Atentie"), qlvdata::TMsgDlgKind::Warning);
        // Clearing the global limits safe mode to this one description, and marking the
        // configuration as loaded keeps the description without extra columns on later calls too.
        SafeMODE = false;
        ConfigLoaded = true;
        return;
    }
    const QByteArray bytes = ReadFileBytes(file);
    String text = TEncoding::Default()->GetString(bytes);
    // Copy counts from 1, so starting at 3 skips exactly the two characters of the line break.
    auto dropLeadingBreak = [](String s) { return StartsStr("\r\n", s) ? Copy(s, 3) : s; };
    // Turns a block into text that can be appended to a column list: a break, "A,", a break and
    // "B" become ", A, B". An empty block stays empty, so no stray comma ends up in the SQL.
    auto asColumns = [&](String s) {
        s = Trim(StringReplace(dropLeadingBreak(s), "\r\n", " ", {rfReplaceAll}));
        return s.isEmpty() ? s : ", " + s;
    };
    // the longer markers first: "<SuplimCols" also starts "<SuplimColsDisplay" and "<SuplimColsAlias"
    BaseJoins = ExtractTxtFromBoundary(text, "<BaseJoins", "BaseJoins>");
    SuplimJoins = dropLeadingBreak(ExtractTxtFromBoundary(text, "<SuplimJoins", "SuplimJoins>"));
    SuplimColsDisplay = dropLeadingBreak(ExtractTxtFromBoundary(text, "<SuplimColsDisplay", "SuplimColsDisplay>"));
    SuplimColsAlias = asColumns(ExtractTxtFromBoundary(text, "<SuplimColsAlias", "SuplimColsAlias>"));
    SuplimCols = asColumns(ExtractTxtFromBoundary(text, "<SuplimCols", "SuplimCols>"));
    ConfigLoaded = true;
}

// ------------------------------------------------------------------------------------------------------------
// Run-time object

TQlvDBDataViewProps::TQlvDBDataViewProps(TComponent *AOwner) : TComponent(AOwner)
{
    // The owner is expected to be the view dataset itself. If that dataset is in turn owned by a
    // description, the link is made here; views created without an owner get it later through
    // SetInfo.
    FXView = dynamic_cast<TDataSet *>(AOwner);
    if (AOwner)
        if (auto *info = dynamic_cast<TQlvDBDataViewInfo *>(AOwner->Owner()))
            SetInfo(info);
}

TQlvDBDataViewProps::~TQlvDBDataViewProps()
{
    if (FTable && FInfo)
    {
        try
        {
            // The table keeps a pointer to its current view, which would dangle after this
            // destructor. It is reset only if it still points here, so another view that took over
            // is not disturbed.
            if (FTable->CurrentView() == this)
                FTable->SetCurrentView(nullptr);
        }
        catch (...)
        {
            // the table may be going away as well; it forgets this view then
        }
    }
    FreeSearchForm();
}

void TQlvDBDataViewProps::Notification(TComponent *AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == FSearchForm)
        FSearchForm = nullptr;
    if (AComponent == FTable)
        FTable = nullptr;
    if (AComponent == FInfo)
        FInfo = nullptr;
}

// The pointer is cleared before the delete, so notifications sent while the form goes down find
// nothing to reset. A form already being destroyed is only forgotten, which prevents a second
// delete.
void TQlvDBDataViewProps::FreeSearchForm()
{
    TComponent *f = FSearchForm;
    FSearchForm = nullptr;
    if (f && !f->ComponentState().Contains(csDestroying))
        delete f;
}

// Attaches to a description or, with null, detaches. The handlers are copied at this moment, so
// handlers changed later on the description do not reach this object; attaching the same
// description again returns early and copies nothing.
void TQlvDBDataViewProps::SetInfo(TQlvDBDataViewInfo *Value)
{
    if (Value == FInfo)
        return;
    if (FInfo)
        FInfo->RemoveFreeNotification(this);
    FInfo = Value;
    if (FInfo)
    {
        FInfo->FreeNotification(this);
        TConnection *c = FInfo->SQLConnection();
        if (FXView && FXView->HasProperty("Connection"))
            FXView->SetPropValue("Connection", Variant(static_cast<TObject *>(c)));
        FTable = FInfo->Table();
        if (FTable && c)
            FTable->SetConnection(c);
        OnChoose = FInfo->OnChoose;
        OnInfo = FInfo->OnInfo;
        OnEkiv = FInfo->OnEkiv;
        OnObj = FInfo->OnObj;
        OnShowArhivaDoc = FInfo->OnShowArhivaDoc;
        AfterChoose = FInfo->AfterChoose;
        BeforeShowSearch = FInfo->BeforeShowSearch;
        AfterShowSearch = FInfo->AfterShowSearch;
        OnCustomizeSearchGridProps = FInfo->OnCustomizeSearchGridProps;
        // Combined with the existing value, so multiple selection already switched on for this
        // view survives a description that does not ask for it.
        MultiSelect = MultiSelect || FInfo->MultiSelect;
        // Must come last, because it can open the dataset, which needs the connection set above.
        SetAllocated(true);
    }
    else
    {
        if (FXView && FXView->HasProperty("SQLConnection"))
            FXView->SetPropValue("SQLConnection", Variant(static_cast<TObject *>(nullptr)));
        FTable = nullptr;
        OnChoose = nullptr;
        OnInfo = nullptr;
        OnEkiv = nullptr;
        OnObj = nullptr;
        OnShowArhivaDoc = nullptr;
        AfterChoose = nullptr;
        BeforeShowSearch = nullptr;
        AfterShowSearch = nullptr;
        OnCustomizeSearchGridProps = nullptr;
    }
}

// Marks the view as in use and opens it unless the description wants it closed. If opening fails,
// the mark is taken back before the exception goes on. Passing false drops the search form but
// does not close the dataset.
void TQlvDBDataViewProps::SetAllocated(bool Value)
{
    if (Value)
    {
        FAllocated = true;
        if (FInfo && !FInfo->GetViewClosed && FXView)
        {
            try
            {
                FXView->Open();
            }
            catch (...)
            {
                FAllocated = false;
                throw;
            }
        }
        return;
    }
    FAllocated = false;
    FreeSearchForm();
}

// The edit form is held by the search form, so without one, or with one of another kind, the
// result is null.
TComponent *TQlvDBDataViewProps::EditForm() const
{
    auto *sf = dynamic_cast<IQlvDBSearchForm *>(FSearchForm);
    return sf ? sf->GetEditForm() : nullptr;
}

TQlvDBViewMode TQlvDBDataViewProps::ViewMode() const { return FInfo ? FInfo->ViewMode : vmUnknown; }
TQlvDBEditMode TQlvDBDataViewProps::EditMode() const { return FInfo ? FInfo->EditMode() : TQlvDBEditMode(); }
void TQlvDBDataViewProps::SetEditMode(TQlvDBEditMode Value)
{
    if (FInfo)
        FInfo->SetEditMode(Value);
}
intptr_t TQlvDBDataViewProps::FormIdent() const { return FXView ? FXView->Tag() : 0; }
String TQlvDBDataViewProps::ViewPackageName() const { return FInfo ? FInfo->Package : String(); }

// Returns the code of the current row, or 0 when there is none: during an insert, on an empty
// view, or when reading fails. It is not a pure read, since a closed view is opened.
int64_t TQlvDBDataViewProps::CrtRecCod()
{
    if (FTable && FTable->NetState() == dsNetInsert)
        return 0;
    try
    {
        if (!FXView)
            return 0;
        if (!FXView->Active())
            FXView->Open();
        if (FXView->IsEmpty() || QLVDB_DEFAULTCODEFIELD >= FXView->FieldCount())
            return 0;
        return FXView->Fields(QLVDB_DEFAULTCODEFIELD)->AsLargeInt();
    }
    catch (...)
    {
        return 0;
    }
}

// Does nothing on a closed or empty view. The comparison avoids a move, and the refresh SetToPos
// may do, when the row is already the right one.
void TQlvDBDataViewProps::SetCrtRecCod(int64_t Value)
{
    if (!FXView || !FXView->Active() || FXView->IsEmpty())
        return;
    if (CrtRecCod() != Value)
        SetToPos(KeyEnter, Value);
}

// The refresh happens before the key is looked at, so with ForceRefresh set an open view is reread
// even for keys that do not move it. The result is true only if the record was found.
bool TQlvDBDataViewProps::SetToPos(QChar Key, int64_t Code)
{
    if (ForceRefresh && FXView && FXView->Active())
        FXView->Refresh();
    if (Key != KeyEnter)
        return false;
    auto *g = dynamic_cast<IQlvDBGenericDataView *>(FXView);
    return g && g->MoveToPK(Code);
}

// Being on the first row already counts as the beginning, not just having moved before it. Without
// a view the answer is true, and a search table view always answers false.
bool TQlvDBDataViewProps::IsBof() const
{
    if (!FXView)
        return true;
    if (dynamic_cast<TQlvDBSearchTable *>(FXView))
        return false;
    return FXView->Bof() || FXView->RecNo() <= 1;
}

// Mirrors IsBof: row 5 of 5 counts as the end although Eof is not yet set.
bool TQlvDBDataViewProps::IsEof() const
{
    if (!FXView)
        return true;
    if (dynamic_cast<TQlvDBSearchTable *>(FXView))
        return false;
    return FXView->Eof() || FXView->RecNo() == FXView->RecordCount();
}

void TQlvDBDataViewProps::SetSQLFilterText(const String &Value)
{
    if (Value == FSQLFilterText)
        return;
    if (FInfo && FInfo->SQLFiltered)
        if (auto *f = dynamic_cast<TQlvDBFilteredDirectSearchTable *>(FXView))
            f->SetSimpleSQLFilter(Value); // refuses a filter that is more than a condition
    // Stored only after the dataset has taken the filter. If that call throws, the old text stays,
    // so trying the same text again is not skipped as unchanged.
    FSQLFilterText = Value;
}

void TQlvDBDataViewProps::SetSQLFilteringEnabled(bool Value)
{
    FSQLFilteringEnabled = Value;
    if (FInfo && FInfo->SQLFiltered)
        if (auto *f = dynamic_cast<TQlvDBFilteredDirectSearchTable *>(FXView))
            f->SetSQLFilteringEnabled(Value);
}

// Checks the rights on each call, creates the search form the first time and afterwards just
// renews hints and caption. After a refusal no form is created, but one from an earlier call
// remains.
void TQlvDBDataViewProps::CustomCreateSearch()
{
    if (!FInfo)
        return;
    String sup;
    if (!FInfo->InitDrepturi(sup))
        return;
    if (!FSearchForm && qlvdata::ViewHooks().CreateSearchForm)
    {
        TQlvDBModule *m = FInfo->Module();
        // The description stores the class name without its prefix: "ItemList" becomes
        // "TItemList". An empty name is passed on empty, which leaves the choice to the hook.
        const String cls = FInfo->SearchFormName.isEmpty() ? String() : "T" + FInfo->SearchFormName;
        FSearchForm = qlvdata::ViewHooks().CreateSearchForm(cls, FInfo->Detailed, FInfo->NoTitle,
                                                            "V_" + (m ? m->Name() : String()) + "_" + FInfo->Name());
        if (FSearchForm)
        {
            // Notification clears FSearchForm if the form is freed from elsewhere, and the next
            // call then creates a new one.
            FSearchForm->FreeNotification(this);
            if (auto *sf = dynamic_cast<IQlvDBSearchForm *>(FSearchForm))
                sf->SetView(this);
        }
    }
    if (FInfo->OnGetHints)
        FInfo->OnGetHints(this);
    auto *sf = dynamic_cast<IQlvDBSearchForm *>(FSearchForm);
    if (sf && !(sf->Visible() && TestMode()))
        sf->SetCaption(FInfo->Caption());
}

void TQlvDBDataViewProps::CreateSearch()
{
    MessageDenied_DONE = false;
    CustomCreateSearch();
    MessageDenied_DONE = true;
}

// Prepares the search form, shows it and returns its result, or 0 if there is no form. Key works
// both ways: it tells the form how the search starts and comes back as Enter once the form has
// been handled.
int TQlvDBDataViewProps::ShowSearch(QChar &Key, TComponent *Control, int aHiddenColl, int64_t InitCode, int aHelpContext)
{
    TQlvDebugger::LogFunctionStep(this, "ShowSearch");
    MustResetCache = false;
    CurrentAlignControl = Control;
    int result = 0;
    try
    {
        CustomCreateSearch();
        // Character 1 asks for a search with FiltruVid on. This must follow CustomCreateSearch,
        // whose rights check sets FiltruVid from the rights and would overwrite it.
        if (Key == QChar(1))
        {
            Key = KeyEnter;
            if (FInfo)
                FInfo->FiltruVid = true;
        }
        if (!FSearchForm)
            return 0;
        auto *sf = dynamic_cast<IQlvDBSearchForm *>(FSearchForm);
        if (sf)
        {
            if (aHelpContext != -1)
                sf->SetHelpContext(aHelpContext);
            // The help context is settled in order: the argument unless it is -1, then what the
            // form already has, then the control's own if it is at least 1, and finally
            // MasterHelpContext.
            if (sf->HelpContext() == 0)
            {
                const Variant hc = Control && Control->HasProperty("HelpContext") ? Control->GetPropValue("HelpContext")
                                                                                  : Variant(0);
                sf->SetHelpContext(hc.AsInteger() >= 1 ? hc.AsInteger() : MasterHelpContext);
            }
            sf->SetSearchStart(Key);
            sf->SetHiddenColl(aHiddenColl);
            sf->SetSearchInitCode(InitCode);
            if (OnCustomizeSearchGridProps && sf->SearchGrid())
                OnCustomizeSearchGridProps(sf->SearchGrid(), FXView);
            result = sf->ShowForm(Control, FInfo ? FInfo->Width : 0, FInfo ? FInfo->Height : 0);
            if (AfterShowSearch)
                AfterShowSearch(FInfo, FXView);
        }
    }
    catch (...)
    {
        // A form that failed halfway is discarded, so the next search starts with a new one.
        FreeSearchForm();
        throw;
    }
    if (qlvdata::ViewHooks().ProcessMessages)
        qlvdata::ViewHooks().ProcessMessages();
    Key = KeyEnter;
    return result;
}

// Deletes through the search form's grid, so the form's own button rules apply. The customizers
// and buttons are brought up to date first because DeleteEnabled is read right after.
bool TQlvDBDataViewProps::DeleteCode(int64_t Code)
{
    try
    {
        CustomCreateSearch();
        auto *sf = dynamic_cast<IQlvDBSearchForm *>(FSearchForm);
        if (!sf || !sf->IsExtended())
            return false;
        sf->AddCustomizers();
        sf->EnableButtons();
        // The master table must be open on exactly this record; otherwise nothing is deleted and
        // the result is false.
        if (FTable && FTable->Active() && FTable->FieldCount() > 0 && FTable->Fields(0)->AsLargeInt() == Code &&
            sf->DeleteEnabled())
        {
            bool r = false;
            sf->GridDeleteCurrentRecord(r);
            return r;
        }
        return false;
    }
    catch (...)
    {
        FreeSearchForm();
        throw;
    }
}

// Brings the list up to date after a change in the master table and returns to a sensible row. A
// search table just locates the code, a filtered view refreshes around that record or reopens, and
// a direct view is closed and reopened.
void TQlvDBDataViewProps::RefreshCrtRecord(int64_t Code, bool ForceAppend)
{
    if (FInfo && FInfo->OnCustomizeSqlText)
        FInfo->OnCustomizeSqlText(FInfo);
    // Taken once at the start, so that positioning and the recent lists below work with the same
    // state.
    const TQlvDBNetState net = FTable ? FTable->NetState() : dsNetInactive;
    if (auto *plain = dynamic_cast<TQlvDBSearchTable *>(FXView))
    {
        if (Code >= 0)
            plain->LocateByPK(Code);
    }
    else if (auto *filtered = dynamic_cast<TQlvDBFilteredDirectSearchTable *>(FXView))
    {
        if (Code < 0 || !FInfo || !FInfo->SQLFiltered)
        {
            // Without a usable code or SQL filtering the view is reopened in full. The index name
            // and the current value of its field are saved first, since closing loses the row;
            // FindNearest then lands close by even if that row is gone.
            const String idx = filtered->IndexName();
            Variant remembered;
            String field;
            if (!idx.isEmpty() && filtered->IndexDefs().IndexOf(idx) >= 0)
            {
                field = filtered->IndexDefs().Find(idx)->Fields;
                if (filtered->FindField(field) && !filtered->IsEmpty())
                    remembered = filtered->FieldByName(field)->Value();
                else
                    field.clear();
            }
            filtered->Close();
            filtered->Open();
            filtered->SetIndexName(idx);
            if (!field.isEmpty())
                filtered->FindNearest({remembered});
        }
        else
            filtered->RefreshAtPK(FInfo->SQLFilteredByPK(), Code, net, ForceAppend);
    }
    else if (auto *direct = dynamic_cast<TQlvDBDirectSearchTable *>(FXView))
    {
        // Row number to fall back on when no record was being added or edited. If the list has
        // become shorter, say row 7 of what are now 5, the cursor stays where opening put it.
        const int rec = direct->Active() ? direct->RecNo() : 0;
        // A view may show several rows of one record (its code repeats): the row stood on is found again by all
        // its values, not as the first of the record's rows, which the server may return in another order.
        String campuri;
        std::vector<Variant> valori;
        if (direct->Active() && !direct->IsEmpty() && direct->FieldCount() > 1 &&
            direct->Fields(QLVDB_DEFAULTCODEFIELD)->AsLargeInt() == Code)
            for (int i = 0; i < direct->FieldCount(); ++i)
            {
                // Builds a field list such as "A;B;C" with the values in the same order, as Locate
                // expects them to match by position.
                campuri += (i ? ";" : "") + direct->Fields(i)->FieldName();
                valori.push_back(direct->Fields(i)->Value());
            }
        direct->Close();
        direct->Open();
        if (Code >= 0 && (net == dsNetInsert || net == dsNetEdit))
        {
            // After an insert the old row usually had another code, so the list is empty and the
            // code decides. After an edit that changed a shown value, the full match fails and the
            // code is used as well.
            if (campuri.isEmpty() || !direct->Locate(campuri, Variant::Array(valori), {}))
                direct->LocateByPK(Code);
        }
        else if (rec > 0 && rec <= direct->RecordCount())
            direct->SetRecNo(rec);
    }
    // recently edited and added records
    try
    {
        auto *sf = dynamic_cast<IQlvDBSearchForm *>(FSearchForm);
        if (sf && FXView && FXView->Tag() > 0 && FXView->Active() && FXView->FieldCount() > 0 &&
            FXView->Fields(0)->AsLargeInt() == Code && (net == dsNetInsert || net == dsNetEdit))
        {
            // The entry carries what is needed to find the record again: text "Item", code 12 and
            // view tag 3 give "Item»12/3«".
            const String entry = sf->GetTextFromGrid() + "»" + QString::number(Code) + "/" +
                                 QString::number(FXView->Tag()) + "«";
            TStringList *list = net == dsNetEdit ? Qlv32_RecentEdit : Qlv32_RecentAdd;
            if (list)
            {
                // Trims before inserting at the front: a list of 11 drops its last entry and is
                // back at 11 afterwards, so the newest come first and the list does not grow
                // further.
                if (list->Count() > 10)
                    list->Delete(10);
                list->Insert(0, entry);
            }
        }
    }
    catch (...)
    {
        // the recent lists are a convenience
    }
}

// ------------------------------------------------------------------------------------------------------------
// View datasets

namespace
{
// A destroyed view dataset of a detailed description leaves the list and gives back one use of the module.
void DetachFromDescription(TDataSet *view, TQlvDBDataViewProps *props)
{
    if (!props)
        return;
    // Frees the search form while the view still exists, since the form was given a reference to
    // this object.
    props->SetAllocated(false);
    TQlvDBDataViewInfo *info = props->Info();
    // A description being destroyed deletes its views itself from a list it has already emptied,
    // so there is nothing to take out.
    if (!info || !info->Detailed || info->IsDestroying())
        return;
    info->RemoveView(int(view->Tag()));
    TQlvDBModule *copy = info->Module();
    TQlvDBModule::ReleaseModule(copy);
}

// Shared by the three view classes. If the code is not found, an open view goes to its first row,
// so the cursor ends at a known place, and the result is false.
template <class T>
bool MoveTo(T *view, int64_t Code)
{
    if (view->LocateByPK(Code))
        return true;
    if (view->Active())
        view->First();
    return false;
}
} // namespace

// The run-time object is created with the view as its owner, so the view does not delete it
// explicitly, and it still exists when the destructor detaches from the description.
TQlvDBDataView::TQlvDBDataView(TComponent *AOwner, TQlvDBSearchType Type) : TQlvDBSearchTable(AOwner)
{
    InitSearchType(Type);
    TQlvDebugger::LogFunctionStep(this, "Create");
    InternalCreateProps();
}
TQlvDBDataView::~TQlvDBDataView()
{
    TQlvDebugger::LogFunctionStep(this, "Destroy " + ClassName() + "." + Name());
    DetachFromDescription(this, FProps);
}
void TQlvDBDataView::InternalCreateProps() { FProps = new TQlvDBDataViewProps(this); }
// Called by SetToPos through the generic view interface, without knowing which of the three
// classes it has.
bool TQlvDBDataView::MoveToPK(int64_t Code) { return MoveTo(this, Code); }

// Used for table and query modes without SQL filtering; RefreshCrtRecord recognises it by its base
// class and reopens it to show changes.
TQlvDBDirectDataView::TQlvDBDirectDataView(TComponent *AOwner) : TQlvDBDirectSearchTable(AOwner)
{
    TQlvDebugger::LogFunctionStep(this, "Create");
    InternalCreateProps();
}
TQlvDBDirectDataView::~TQlvDBDirectDataView()
{
    TQlvDebugger::LogFunctionStep(this, "Destroy");
    DetachFromDescription(this, FProps);
}
void TQlvDBDirectDataView::InternalCreateProps() { FProps = new TQlvDBDataViewProps(this); }
bool TQlvDBDirectDataView::MoveToPK(int64_t Code) { return MoveTo(this, Code); }

// The variant for descriptions with SQLFiltered set. Filter text and filter switching are passed
// on by the run-time object to this kind of view alone.
TQlvDBFilteredDirectDataView::TQlvDBFilteredDirectDataView(TComponent *AOwner)
    : TQlvDBFilteredDirectSearchTable(AOwner)
{
    InternalCreateProps();
}
TQlvDBFilteredDirectDataView::~TQlvDBFilteredDirectDataView() { DetachFromDescription(this, FProps); }
void TQlvDBFilteredDirectDataView::InternalCreateProps() { FProps = new TQlvDBDataViewProps(this); }
bool TQlvDBFilteredDirectDataView::MoveToPK(int64_t Code) { return MoveTo(this, Code); }
