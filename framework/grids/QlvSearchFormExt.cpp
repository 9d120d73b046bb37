/*
 * Builds a search window in code and runs it: a view's records in a grid under a filter row,
 * docked in a host control or shown as a modal form. ShowForm reads the stored layout and shows
 * the window, DoShow then picks the filter mode and the focus, and DoClose writes the layout back.
 * The shared switch is Grid->UseFilter: when false the filter row becomes an SQL condition and the
 * view is reopened, when true the grid filters the rows it holds. EnableButtons works out the
 * buttons from the view's edit mode and records, while RecordChange refreshes deletion alone after
 * a scroll. The last part keeps a registry of window classes and installs the hooks through which
 * the data layer creates these windows.
 */
#include "framework/grids/QlvSearchFormExt.h"
#include "framework/utils/QlvWindows.h"

#include "framework/customizers/QlvCustomizers.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColors.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTitle.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvPersistent.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/grids/QlvSearchForm.h"
#include "framework/text/MlText.h"
#include "framework/text/TexteCtrl32.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMTools.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "framework/data/QlvDataEnv.h"

#include <map>

namespace
{
// The colour of the filter row tells the user the mode: this one while the grid filters its own
// rows, FilterColor while the condition goes to the server, and the grey below when the row is
// disabled.
const TColor LocalFilterColor = TColor(0x00DEF2F8);
const TColor DisabledFilterColor = TColor(0x00CFCFCF);

// The owner frees the button. The width of 60 is only a start: callers that need a narrower button
// set it after this returns.
TQlvGlassButton *GlassButton(TComponent *Owner, TWinControl *Parent, const char *Name, const String &Caption,
                             const String &Hint, TQlvButtonKind Kind, TAlign Align, int Tag = 0)
{
    auto *b = new TQlvGlassButton(Owner);
    b->SetName(Name);
    b->SetParent(Parent);
    b->SetCaption(Caption);
    b->SetHint(Hint);
    b->SetShowHint(true);
    b->Kind = Kind;
    b->SetTag(Tag);
    b->SetBounds(0, 0, 60, 24);
    b->SetAlign(Align);
    return b;
}

// Panels of one side line up in the order they are made; each layout starts counting again.
int PanelOrder = 0;

TPanel *Panel(TComponent *Owner, TWinControl *Parent, const char *Name, TAlign Align, int Size)
{
    auto *p = new TPanel(Owner);
    p->SetName(Name);
    p->SetParent(Parent);
    p->SetCaption(String());
    p->SetBevelOuter(bvNone);
    // The running number becomes the starting position, so later top panels lie lower and later
    // bottom panels lie higher. In BuildLayout, Toolbar is the fourth panel and gets top 16,
    // PFilter is the sixth and gets 24, so the filter row lands under the toolbar. Inserting a
    // panel elsewhere in that sequence changes the stacking.
    PanelOrder += 4;
    const int order = PanelOrder;
    if (Align == alTop)
        p->SetBounds(0, order, p->Width(), Size);
    else if (Align == alBottom)
        p->SetBounds(0, 10000 - order, p->Width(), Size);
    else if (Align == alLeft || Align == alRight)
        p->SetWidth(Size);
    // The alignment comes last, because the position set above is what orders panels of the same
    // side.
    p->SetAlign(Align);
    return p;
}

// The item belongs to the menu's owner, not to the menu. An empty Click leaves the item without a
// handler, which is how the "-" separators are made.
TMenuItem *Item(TPopupMenu *Menu, const char *Name, const String &Caption, std::function<void()> Click)
{
    auto *i = new TMenuItem(Menu->Owner());
    i->SetName(Name);
    i->SetCaption(Caption);
    if (Click)
        i->OnClick = [Click](TObject *) { Click(); };
    Menu->Items()->Add(i);
    return i;
}

// Names of key fields whose views offer the navigator button: EnableButtons compares the view's
// first field with this list. The comparison is exact, so entries must be upper case, as the field
// name is upper-cased before the call.
const char *const DocumentKeys[] = {"CODNCREDIT",      "CODCOMANDA",  "CODIES",        "CODINTR",   "CODTRANSF",
                                    "CODCOMPENS",      "CODTREZOR",   "CODRECLAMATIE", "CODTASK",   "CODRAPORTP",
                                    "CODEMULARE",      "CODBCAR",     "CODCANTAR",     "CODPLATA",  "CODLANSARE",
                                    "CODOPORTUNITATE", "CODCONTRACT", "CODOFERTA",     "CODSERTAR", "CODPACHETE"};

bool IsDocumentKey(const String &Name)
{
    for (const char *k : DocumentKeys)
        if (Name == k)
            return true;
    return false;
}
} // namespace

TQlvSFormExt::TQlvSFormExt(TComponent *AOwner) : TQlvDBSearchBaseForm(AOwner)
{
    FIsRuntime = true;
    FMaximized = FMinimized = false;
    SetTag(990);
    SetClientWidth(700);
    SetClientHeight(399);
    SetColor(TColor(0x00B1AC81));
    Font()->SetName("Tahoma");
    Font()->SetSize(8);
    SetKeyPreview(true);
    SetBorderStyle(bsNone);
    BuildLayout();
    // Runs after BuildLayout, when the grid already exists.
    FindBaseGrid();
    // The theme waits for the creation event because ApplyDesign recolours controls that
    // BuildLayout must have made first.
    OnCreate = [this](TObject *) { ApplyDesign(); };
}

TQlvSFormExt::~TQlvSFormExt()
{
    BeforeLog = nullptr;
    if (FMainWnd)
    {
        FMainWnd->RemoveFreeNotification(this);
        TQlvMainWnd *m = FMainWnd;
        // The link is cut on both sides before RemoveChild, so whatever that call sets off finds
        // no main window here any more. If the main window was destroyed first, Notification has
        // already cleared the pointer and this block is skipped.
        FMainWnd = nullptr;
        m->RemoveChild(this);
    }
    // The view may have been given another search window meanwhile; only a link to this one is
    // cleared.
    if (FViewProps && FViewProps->SearchForm() == this)
        FViewProps->SetSearchForm(nullptr);
    // a docked window owns its view's dataset
    if (FDocked && FViewProps && Get_Info() && !Get_Info()->IsDestroying())
    {
        // FViewProps is cleared before the view is deleted, so nothing that runs during the
        // deletion reaches the view through this form. The test above leaves the view alone when
        // its info is already being destroyed, and a modal window never deletes it here.
        TDataSet *view = FViewProps->View();
        FViewProps = nullptr;
        delete view;
    }
    if (Qlv_Form_ViewMare == this)
        Qlv_Form_ViewMare = nullptr;
}

// Creation order matters, since it decides how the aligned panels stack. PMain holds the title,
// the toolbar, the filter row and the grid panel, which takes the space left over. Buttons that
// depend on the view or on test mode start hidden; DoShow, EnableButtons and MakeSpecialBtn show
// them later.
void TQlvSFormExt::BuildLayout()
{
    PanelOrder = 0;
    PLeft = Panel(this, this, "PLeft", alLeft, 22);
    PLeft->SetVisible(false);
    PMain = Panel(this, this, "PMain", alClient, 0);
    PTitle = new TQlvTitleMovePanel(this);
    PTitle->SetName("PTitle");
    PTitle->SetParent(PMain);
    PTitle->SetCaption(String());
    PTitle->SetHeight(28);
    PTitle->SetAlign(alTop);
    PTitle->OnDblClick = [this](TObject *)
    {
        if (FMaximized)
            Restore();
        else
            Maximise();
    };
    Panel2 = Panel(this, PTitle, "Panel2", alRight, 90);
    BClose = GlassButton(this, Panel2, "BClose", "Esc", "Iesire#<Esc>", mkXRosu, alRight, 8);
    BClose->SetWidth(30);
    BClose->SetCancel(true);
    BClose->SetModalResult(mrCancel);
    BClose->OnClick = [this](TObject *) { InternalBClose(); };
    BMAx = GlassButton(this, Panel2, "BMAx", String(), "Maximizare", mkPrevPag, alRight);
    BMAx->SetWidth(26);
    BMAx->OnClick = [this](TObject *) { Maximise(); };
    BMin = GlassButton(this, Panel2, "BMin", String(), "Dimensiunea initiala", mkNextPag, alRight);
    BMin->SetWidth(26);
    BMin->SetVisible(false);
    BMin->OnClick = [this](TObject *) { Restore(); };

    Toolbar = Panel(this, PMain, "Toolbar", alTop, 45);
    BNav = GlassButton(this, Toolbar, "BNav", String(), "Navigator", mkPivot1, alRight);
    BNav->SetVisible(false);
    BNav->OnClick = [this](TObject *)
    {
        SolveWiz(BNav, false);
        if (NavDocProcedure)
            NavDocProcedure(_View());
    };
    BLog = GlassButton(this, Toolbar, "BLog", "Log", "Istoric modificare#document", mkCeas2, alRight, 14);
    BLog->SetModalResult(TModalResult(4));
    BLog->OnClick = [this](TObject *)
    {
        SolveWiz(BLog, false);
        // The record is identified by its first field unless BeforeLog changes the index to
        // another one. An index at or past the field count, a closed view or a missing info means
        // that no log opens.
        int index = 0;
        if (BeforeLog)
            BeforeLog(index);
        TQlvDBDataViewInfo *info = Get_Info();
        TDataSet *ds = Grid->GetTable();
        if (LogDocProcedure && info && ds && ds->Active() && index < ds->FieldCount())
            LogDocProcedure(info->Module(), info->Table() ? info->Table()->TableName() : String(),
                            ds->Fields(index)->AsLargeInt(), 0);
    };
    BEdit = GlassButton(this, Toolbar, "BEdit", "&Detalii", "Detalii#<Alt D>", mkDetalii, alRight);
    BEdit->OnClick = [this](TObject *) { BEditClick(); };
    BAdaug = GlassButton(this, Toolbar, "BAdaug", "&Adaug", "Adaugare#<Alt A>", mkAddMic, alRight);
    BAdaug->OnClick = [this](TObject *) { BAdaugClick(); };
    BDelete = GlassButton(this, Toolbar, "BDelete", "&Sterg", "Stergere#<Alt S>", mkDeleteMic1, alLeft);
    BDelete->OnClick = [this](TObject *) { BDeleteClick(); };
    BSpecial3 = GlassButton(this, Toolbar, "BSpecial3", String(), "Specific", mkFoaie1, alLeft);
    BSpecial2 = GlassButton(this, Toolbar, "BSpecial2", String(), "Special", mkDosare2, alLeft);
    BSpecial1 = GlassButton(this, Toolbar, "BSpecial1", String(), "Specific", mkUnelte, alLeft);
    for (TQlvGlassButton *b : {BSpecial1, BSpecial2, BSpecial3})
        b->SetVisible(false);
    BTestViews = GlassButton(this, Toolbar, "BTestViews", "AutoTest Views", String(), mkTools, alLeft);
    BTestViews->SetVisible(false);
    BTestViews->OnClick = [this](TObject *) { TestViews(BTestViews); };
    btnColoaneSuplimentareView =
        GlassButton(this, Toolbar, "btnColoaneSuplimentareView", "Coloane suplimentare", String(), mkCalendar1, alLeft);
    btnColoaneSuplimentareView->SetVisible(false);
    btnColoaneSuplimentareView->OnClick = [this](TObject *)
    {
        if (EditViewColumns)
            EditViewColumns(SaveName, Get_Info() && Get_Info()->IsCustomForm(), Qlv32_MainSQLConnection);
    };
    PTester = Panel(this, Toolbar, "PTester", alLeft, 200);
    PTester->SetVisible(false);
    BMark = GlassButton(this, PTester, "BMark", "Mark TESTED", String(), mkYes, alLeft);
    BUnmark = GlassButton(this, PTester, "BUnmark", "Mark Untested", String(), mkCancel, alLeft);
    BQA = new TCheckBox(this);
    BQA->SetName("BQA");
    BQA->SetParent(PTester);
    BQA->SetHint("QA?");
    BQA->SetAlign(alLeft);
    BQA->OnClick = [this](TObject *) { PGTester = BQA->Checked(); };

    PFilter = Panel(this, PMain, "PFilter", alTop, 43);
    PSpeedBtn = Panel(this, PFilter, "PSpeedBtn", alTop, 23);
    PSpeedBtn->OnDblClick = [this](TObject *) { ApplyFilterRow(); };
    BFindText = GlassButton(this, PSpeedBtn, "BFindText", String(), "Cauta text#<F4>", mkLupa, alLeft);
    BFindText->SetWidth(26);
    BFindText->OnClick = [this](TObject *) { Grid->FindText(); };
    BFindTextNext = GlassButton(this, PSpeedBtn, "BFindTextNext", String(), "Repeta cautarea#<F5>", mkFindNext, alLeft);
    BFindTextNext->SetWidth(26);
    BFindTextNext->OnClick = [this](TObject *) { Grid->FindNext(); };
    BTouchScreen = GlassButton(this, PSpeedBtn, "BTouchScreen", String(), String(), mkCustom, alRight);
    BTouchScreen->SetVisible(false);
    LAll = new TLabel(this);
    LAll->SetName("LAll");
    LAll->SetParent(PSpeedBtn);
    LAll->SetCaption("Introdu conditia FILTRU pentru inregistrarile dorite !");
    LAll->SetAlign(alClient);
    LAll->OnDblClick = [this](TObject *) { ApplyFilterRow(); };
    GFilter = new TQlvStringGrid(this);
    GFilter->SetName("GFilter");
    GFilter->SetParent(PFilter);
    GFilter->SetFixedCols(1);
    GFilter->SetFixedRows(0);
    GFilter->SetRowCount(1);
    GFilter->SetColCount(2);
    GFilter->SetDefaultRowHeight(20);
    GFilter->SetOptions(TGridOptions{goEditing, goAlwaysShowEditor, goColSizing});
    GFilter->SetAlign(alClient);
    GFilter->OnDblClick = [this](TObject *) { ApplyFilterRow(); };
    GFilter->OnContextPopup = [](TObject *, TPoint, bool &) { MessageBeep(0); };
    BSearch = GlassButton(this, PFilter, "BSearch", "&C", "Cautare#complexa#<Alt C>", mkSagLeft, alRight);
    BSearch->SetWidth(26);
    BSearch->OnClick = [this](TObject *) { FilterModes(); };
    BFilter = GlassButton(this, PFilter, "BFilter", "&F", "Filtrare#inregistrari#<Alt F>", mkSagRight, alNone);
    BFilter->SetVisible(false);
    BFilter->OnClick = [this](TObject *) { BFilterClick(); };

    PGrid = Panel(this, PMain, "PGrid", alClient, 0);
    Grid = new TQlvDBSearchGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(PGrid);
    Grid->SetTag(101);
    Grid->SetAlign(alClient);
    Grid->SetOptions(TDBGridOptions{dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgRowSelect,
                                    dgAlwaysShowSelection, dgConfirmDelete});
    Grid->SetReadOnly(true);
    Grid->SetColor(TColor(0x00DDDDD5));
    Grid->SetFixedColor(TColor(0x00DDDDD5));
    Grid->SetAllowedOps({aoInsert, aoDelete});
    Grid->OnKeyPress = [this](TObject *, char16_t &Key) { InternalGridKeyPress(Key); };
    Grid->OnMouseUp = [this](TObject *, TMouseButton B, TShiftState S, int X, int Y)
    { InternalGridMouseup(B, S, X, Y); };
    Grid->OnDblClickInPoint = [this](TObject *, TPoint P) { InternalGridDblClickInPoint(P); };
    // The filter cells follow the grid's columns. After a move they are resized and emptied,
    // otherwise a condition typed under one column would stand under another.
    Grid->OnColumnMoved = [this](TObject *, int, int)
    {
        Grid->ResizeFilterColumns();
        Grid->ClearFilterCells(0);
    };
    // the grid's filter-row routines serve the form's filter row; the form filters on the server
    Grid->UseFilter = false;
    Grid->SetFilterGrid(GFilter);
    // Both requests of the grid, to filter and to show all, take the same route; the extra flag of
    // the second is not used.
    Grid->OnDoFiltrare = [this](bool &SQLFiltering) { GridDoFiltrare(SQLFiltering); };
    Grid->OnDoToate = [this](bool &SQLFiltering, bool) { GridDoFiltrare(SQLFiltering); };
    Grid->OnCreateFiltered = [this](const String &) { GridCreateFiltered(); };

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    Adaug1 = Item(PopupMenu1, "Adaug1", "&Adaug", [this] { BAdaugClick(); });
    Detalii1 = Item(PopupMenu1, "Detalii1", "&Detalii", [this] { BEditClick(); });
    // The navigator and log items click their buttons instead of repeating the handlers, so
    // recording and the checks before the action stay in one place.
    NAvigator1 = Item(PopupMenu1, "NAvigator1", "Navigator", [this] { BNav->Click(); });
    Log1 = Item(PopupMenu1, "Log1", "Log", [this] { BLog->Click(); });
    Item(PopupMenu1, "N2", "-", nullptr);
    Cautare1 = Item(PopupMenu1, "Cautare1", "&Cautare", [this] { FilterModes(); });
    Item(PopupMenu1, "N1", "-", nullptr);
    Sterg1 = Item(PopupMenu1, "Sterg1", "&Sterg", [this] { BDeleteClick(); });
    Item(PopupMenu1, "N3", "-", nullptr);
    Anulare1 = Item(PopupMenu1, "Anulare1", "A&nulare", nullptr);
    Anulare1->SetVisible(false);
    Item(PopupMenu1, "N4", "-", nullptr);
    Aratacoloane1 = Item(PopupMenu1, "Aratacoloane1", "Vizibilitate coloane",
                         [this]
                         {
                             // Changing which columns are visible needs the CONFIGVIEW permission;
                             // when it is denied the click does nothing.
                             if (!AccesDenied("CONFIGVIEW"))
                                 Grid->AratacoloaneClick(Aratacoloane1);
                         });
    Aratacoloane1->SetTag(999);
    Importconfigurari1 = Item(PopupMenu1, "Importconfigurari1", "Import configurari",
                              [this]
                              { Grid->ImportconfigurariClick(Grid); });
    Resetconfigurari1 = Item(PopupMenu1, "Resetconfigurari1", "Reset configurari",
                             [this]
                             {
                                 // The reset works through closing: DoClose still writes the
                                 // settings, then sees this flag and deletes the file, so the next
                                 // opening starts from the layout defaults.
                                 DropConfig = true;
                                 BClose->Click();
                             });
    Item(PopupMenu1, "N5", "-", nullptr);
    Iesire1 = Item(PopupMenu1, "Iesire1", "I&esire", [this] { BClose->Click(); });
    SetPopupMenu(PopupMenu1);
}

// ShowForm asks the main window to announce its destruction. Clearing the pointer here keeps the
// destructor from calling RemoveChild on a window that no longer exists.
void TQlvSFormExt::Notification(TComponent *AComponent, TOperation Operation)
{
    TQlvDBSearchBaseForm::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FMainWnd)
        FMainWnd = nullptr;
}

void TQlvSFormExt::ApplyDesign()
{
    // The filter colour may be replaced by the theme's, and DoShow and the mode switches use it
    // from then on. Without a theme the controls keep the colours given in BuildLayout.
    FilterColor = ApplyViewTheme(FilterColor);
    if (!Theme())
        return;
    const TColor view = Color();
    BDelete->SetColor(view);
    PTitle->SetColor(view);
    Toolbar->SetColor(view);
    PSpeedBtn->SetColor(GetLighter(view, 40));
    GFilter->SetColor(FilterColor);
    PFilter->SetColor(FilterColor);
}

void TQlvSFormExt::AddCustomizers()
{
    // The type is named outright instead of being taken from the object, so a derived window that
    // does not override this method gets the customizers registered for this class.
    AddRegisteredCustomizers(*this, typeid(TQlvSFormExt));
}

void TQlvSFormExt::MakeSpecialBtn(int Ind, const String &aHint, TNotifyEvent aClickProcedure, bool Menu,
                                  TQlvButtonKind BtnKind, int Glyphs)
{
    // Ind picks one of the three buttons made in BuildLayout: 2 finds BSpecial2. For a number
    // without such a button the call does nothing.
    auto *b = dynamic_cast<TQlvGlassButton *>(FindComponent("BSpecial" + QString::number(Ind)));
    if (!b)
        return;
    b->SetVisible(true);
    b->SetHint(aHint);
    b->Kind = BtnKind;
    if (BtnKind != mkCustom)
        b->SetNumGlyphs(Glyphs);
    b->OnClick = [this, b, aClickProcedure](TObject *Sender)
    {
        // The click is recorded before the action runs, so that anything the action itself records
        // comes after it.
        SolveWiz(b, false);
        if (aClickProcedure)
            aClickProcedure(Sender);
    };
    if (!Menu)
        return;
    // The hint also supplies the component name of the menu item. A component already bearing that
    // name stops the method here, so repeated calls with the same hint leave a single item in the
    // menu.
    const String name = ClearString(' ', aHint);
    if (FindComponent(name))
        return;
    auto *i = new TMenuItem(this);
    i->SetName(name);
    i->SetCaption(aHint);
    i->OnClick = aClickProcedure;
    // New items go to the top, so the one added last stands first.
    PopupMenu1->Items()->Insert(0, i);
}

// ---- show

int TQlvSFormExt::ShowForm(TComponent *Control, int NewWidth, int NewHeight)
{
    // A docked window returns 0 as soon as it is shown; a modal one returns the result of
    // ShowModal after it has closed. The customizers come first, before the stored settings are
    // read and the window appears.
    AddCustomizers();
    // The window is never asked to be narrower than 450: a request for 300 gives 450. A height of
    // 0 or less keeps the present height.
    NewWidth = std::max(NewWidth, 450);
    SetWidth(NewWidth);
    if (NewHeight > 0)
        SetHeight(NewHeight);
    // The position is remembered because DoShow moves the window back to it, even after the modal
    // branch below has placed it at 0, 0.
    BufTop = Top();
    BufLeft = Left();
    Qlv_Form_ViewMare = this;
    FModalShow = false;
    SetWindowState(wsNormal);
    SetVisibleTitleBar(true);
    TQlvDBDataViewInfo *info = Get_Info();
    TQlvDBModule *m = info ? info->Module() : nullptr;
    if (info)
    {
        // Stored settings are neither read nor written at design time or in test mode. DoClose
        // looks at the same flag before writing.
        info->PersistanceEnabled = !ComponentState().Contains(csDesigning) && !Qlv_Testare;
        MsgHolderTrace("View name: " + (m ? m->Name() : String()) + "." + info->Name());
        if (info->PersistanceEnabled)
        {
            try
            {
                // The name must be brought up to date before it is copied: SaveName is the end of
                // the path read here, and DoClose writes to and deletes that same path.
                info->UpdateSaveName();
                SaveName = info->SaveName;
                info->LoadSQLConfig();
                TQlvPersistenceConfig::SetPersistencePath(QlvAppDataPath() + SaveName);
                ReadObj(TQlvPersistenceConfig::GetReader());
                TQlvPersistenceConfig::ReleaseReader();
            }
            catch (...)
            {
                // the form opens with its layout defaults
            }
        }
    }
    for (int i = 0; i < Grid->Columns()->Count(); ++i)
    {
        TQlvDBColumn *c = Grid->Column(i);
        c->SetDynamicWidth(true);
        c->SetTitluLeft(1);
        // Check mark columns are tested first, so a column with DataType 1 and CheckMarkColor 0 is
        // centred and not aligned to the right. Types other than 1 and 3 without a check mark go
        // to the left.
        c->SetAlignment(c->DataType == 3 || c->CheckMarkColor >= 0 ? taCenter
                        : c->DataType == 1                       ? taRightJustify
                                                                 : taLeftJustify);
    }
    AlignControl = Control;
    int result = 0;
    // The kind of control decides the mode: a windowed control docks the form inside it, while
    // null or any other component leads to the modal branch.
    if (auto *host = dynamic_cast<TWinControl *>(Control))
    {
        SetParent(host);
        FDocked = true;
        // inside a main window: one of its children, whose design it re-applies
        if (auto *mw = dynamic_cast<TQlvMainWnd *>(Control); mw && mw != FMainWnd)
        {
            // The main window is registered only when it differs from the present one, so showing
            // the form again in the same host does not add it as a child twice.
            FMainWnd = mw;
            mw->FreeNotification(this);
            mw->AddChild(this);
        }
        Show();
        EnableButtons();
        result = 0;
    }
    else
    {
        // Must be set before ShowModal: DisableButtons then leaves the buttons alone, and DoClose
        // does not free the form, which the code that showed it still needs.
        FModalShow = true;
        BClose->SetCancel(true);
        SetBounds(0, 0, Screen->Width(), Height());
        SetBorderWidth(2);
        PSpeedBtn->SetColor(TColor(0x00CBD8E2));
        Toolbar->SetColor(TColor(0x00C5C2BC));
        Grid->SetColor(TColor(0x00A39276));
        result = ShowModal();
        EnableButtons();
    }
    if (info)
    {
        // The denied operations are traced after the window has been shown, which for a modal
        // window means after it has closed.
        const TQlvDBEditMode em = info->EditMode();
        if (!em.Contains(eoDelete))
            MsgHolderTraceP("Delete:", "denied");
        if (!em.Contains(eoAdd))
            MsgHolderTraceP("Add:", "denied");
        if (!em.Contains(eoView))
            MsgHolderTraceP("View:", "denied");
        if (!em.Contains(eoEdit))
            MsgHolderTraceP("Edit:", "denied");
    }
    return result;
}

void TQlvSFormExt::DoShow()
{
    TQlvDBSearchBaseForm::DoShow();
    TQlvDBDataViewInfo *info = Get_Info();
    SetBounds(BufLeft, BufTop, Width(), Height());
    Grid->InitFilter();
    // The filter area is the button strip plus one row: with a strip of 23 pixels at 96 pixels per
    // inch it becomes 41 high, at other densities 43.
    PFilter->SetHeight(PSpeedBtn->Height() + (PixelsPerInch() == 96 ? 18 : 20));
    GFilter->SetColWidths(0, 12);
    const bool sql = info && info->SQLFiltered;
    BFilter->SetVisible(sql);
    // This button is not aligned, so it is placed by hand at the left of the filter row, under the
    // button strip and as wide as BSearch.
    BFilter->SetBounds(0, PSpeedBtn->Height(), BSearch->Width(), 20);
    GFilter->SetEnabled(true);
    // A view that filters on the server starts in server mode. Any other view starts with local
    // filtering, the only kind it has.
    Grid->UseFilter = !sql;
    if (Enabled() && GFilter->CanFocus())
        SetActiveControl(GFilter);
    Grid->BeforeRefreshView = info ? info->BeforeRefreshView : nullptr;
    Grid->ResizeFilterColumns();
    if (!sql)
    {
        GFilter->SetColor(LocalFilterColor);
        LAll->SetCaption(QlvCtrlText("Toate inregistrarile disponibile pe SERVER",
                                     &TMLCtrl32::mlToateInregistrarileDisponibilePeServer));
    }
    else
    {
        GFilter->SetColor(FilterColor);
        GFilter->SetCol(1);
    }
    GFilter->SetFixedColor(GFilter->Color());
    if (FBaseDS)
    {
        FBaseDS->SetOnRecordChanged([this](TObject *) { RecordChange(); });
        // a scroll is a change of record as well
        FBaseDS->SetOnDataChange(
            [this](TObject *, TField *Field)
            {
                // A null field means that the whole record changed, as on a scroll. A change
                // inside a single field passes that field and does not affect whether deletion is
                // allowed.
                if (!Field)
                    RecordChange();
            });
    }
    if (TQlvDBColumn *sorted = Grid->SortedColumn())
    {
        // The direction is put through 0 and back, so the setter receives a different value even
        // though the column ends with the direction it had.
        const uint8_t way = sorted->SortedWay();
        sorted->SetSortedWay(0);
        sorted->SetSortedWay(way);
    }
    for (int i = 0; i < Grid->Columns()->Count(); ++i)
        Grid->Column(i)->SetSortable(true);
    Activated = true;
    Grid->OnDeleteSelected = [this](TDataSource *) { GridDeleteRecords(); };
    // Cuts off what would lie past the right edge: at left 200 with width 1000 on a screen 1024
    // wide, the width becomes 824.
    if (Left() + Width() > Screen->Width())
        SetWidth(Screen->Width() - Left());
    TDataSet *ds = Grid->GetTable();
    // This is the final focus and replaces the one set earlier: the grid when the open view has
    // rows, otherwise the filter row, so a condition can be typed at once.
    if (Enabled())
        SetActiveControl(ds && ds->Active() && !ds->IsEmpty() ? static_cast<TWinControl *>(Grid) : GFilter);
    GFilter->SetEditorMode(true);
    // During shutdown the contents are hidden, and EnableButtons returns early, so the call
    // further down does not undo this.
    if (ShutDown_InProgress)
        BlockControls();
    if (info && info->ForceAddRecord)
        BAdaug->Click();
    EnableButtons();
    PTester->SetVisible(false);
    BTestViews->SetVisible(Qlv_TestViews);
    if (Qlv_TestViews && Quelvar_POSTGRES)
    {
        PTester->SetVisible(true);
        BQA->SetChecked(Qlv_PGTester);
        PGTester = Qlv_PGTester;
    }
}

void TQlvSFormExt::Resize()
{
    TQlvDBSearchBaseForm::Resize();
    // Resizes that arrive before the window is visible are ignored, since DoShow fits the filter
    // columns itself.
    if (Visible() && Grid)
        Grid->ResizeFilterColumns();
}

// ---- buttons

bool TQlvSFormExt::DeleteAllowed(bool ChangesAllowed) const
{
    TQlvDBDataViewInfo *info = Get_Info();
    TDataSet *ds = _View();
    if (!info || !ds || !ds->Active())
        return false;
    // Deletion needs the caller's consent, the delete right and a current record. The record's
    // first field must also be above 100: 100 is refused and 101 is allowed, except in the package
    // PKG_CHELTAVANS, where the value does not count. The field count is tested before the field
    // is read, so a view without fields gives false.
    return ChangesAllowed && info->EditMode().Contains(eoDelete) && ds->RecordCount() > 0 && ds->FieldCount() > 0 &&
           (ds->Fields(0)->AsLargeInt() > 100 || info->Package.toUpper() == "PKG_CHELTAVANS");
}

bool TQlvSFormExt::DeleteEnabled() const
{
    return BDelete->Enabled();
}

void TQlvSFormExt::DisableButtons()
{
    // A modal window keeps its buttons. For a docked one, EnableButtons reverses both the grey
    // title and the disabled state.
    if (FModalShow)
        return;
    if (TitleBar())
        TitleBar()->SetGrayed(true);
    for (TQlvGlassButton *b : {BAdaug, BEdit, BDelete, BNav, BLog, BSpecial1, BSpecial2, BSpecial3})
        b->SetEnabled(false);
}

void TQlvSFormExt::EnableButtons()
{
    if (ShutDown_InProgress)
        return;
    if (TitleBar())
        TitleBar()->SetGrayed(false);
    for (TQlvGlassButton *b : {BSpecial1, BSpecial2, BSpecial3})
        b->SetEnabled(true);
    // Customize runs after the special buttons are enabled, so it can still disable them. The
    // enabled state of delete, add, details, navigator and log is set below, so whatever it does
    // to those is overwritten.
    Customize();
    // Everything is switched off first, so a window without a view or view info ends with these
    // buttons disabled.
    BDelete->SetEnabled(false);
    BAdaug->SetEnabled(false);
    BEdit->SetEnabled(false);
    BNav->SetEnabled(false);
    FldZero.clear();
    TQlvDBDataViewInfo *info = Get_Info();
    btnColoaneSuplimentareView->SetVisible(info && info->AreColoaneSuplimentare);
    TDataSet *ds = _View();
    if (ds && info)
    {
        const bool changes = Qlv32_DataSincron;
        const TQlvDBEditMode m = info->EditMode();
        const bool records = ds->Active() && ds->RecordCount() > 0;
        BDelete->SetEnabled(DeleteAllowed(changes));
        // Adding works on an empty view, while details need at least one record. All three
        // operations are off when the workstation and server dates disagree, opening the details
        // included.
        BAdaug->SetEnabled(changes && m.Contains(eoAdd));
        BEdit->SetEnabled(changes && m.Contains(eoView) && records);
        // Upper case is needed for the exact comparison in IsDocumentKey. A view without fields
        // leaves the name empty and so hides the navigator.
        if (ds->FieldCount() > 0)
            FldZero = ds->Fields(0)->FieldName().toUpper();
        BNav->SetVisible(IsDocumentKey(FldZero));
        BNav->SetEnabled(BEdit->Enabled());
    }
    BLog->SetEnabled(BEdit->Enabled());
    Adaug1->SetEnabled(BAdaug->Enabled());
    Detalii1->SetEnabled(BEdit->Enabled());
    Sterg1->SetEnabled(BDelete->Enabled());
    NAvigator1->SetEnabled(BNav->Enabled());
    NAvigator1->SetVisible(BNav->Visible());
    // these buttons' clicks are recorded with the grid's keys (SolveWiz), not by the buttons
    for (TQlvGlassButton *b : {BDelete, BAdaug, BEdit, BNav, BLog, BSpecial1, BSpecial2, BSpecial3})
        b->FaraAddWiz = true;
}

void TQlvSFormExt::SolveWiz(TQlvGlassButton *B, bool isEdit)
{
    if (!Qlv_WizzStarted)
        return;
    // The Enter that opened the details is taken out of the recorded keys, because the button's
    // click is recorded in its place; with both, a replay would open the details twice.
    if (isEdit)
        Grid->KeysBuffer.remove("[Enter]");
    // The grid's pending keys are written before the click, so a replay reaches the right row
    // before pressing the button.
    Grid->AddWiz();
    if (B)
    {
        // EnableButtons has set this flag to keep the button from recording itself. It is lifted
        // for this one call and then put back, otherwise later clicks would be recorded twice.
        const bool was = B->FaraAddWiz;
        B->FaraAddWiz = false;
        B->AddWiz();
        B->FaraAddWiz = was;
    }
}

// The same conditions as EnableButtons, changes included: a workstation whose date disagrees with the
// server's cannot delete after a scroll either.
void TQlvSFormExt::RecordChange()
{
    BDelete->SetEnabled(false);
    if (_View())
        BDelete->SetEnabled(DeleteAllowed(Qlv32_DataSincron));
    Sterg1->SetEnabled(BDelete->Enabled());
}

void TQlvSFormExt::BlockControls()
{
    // The title panel stays visible, so the window can still be closed by its button.
    PFilter->SetVisible(false);
    Toolbar->SetVisible(false);
    PGrid->SetVisible(false);
}

void TQlvSFormExt::SetEditPos()
{
    if (!FEditForm)
        return;
    const int sw = Screen->Width(), sh = Screen->Height();
    const int w = FEditForm->Width(), h = FEditForm->Height();
    // Below 1000 pixels the edit form goes to the corner. Up to 1024 it is centred with 12 pixels
    // kept free in height: an 800 by 600 form on a 1024 by 768 screen goes to 112, 78.
    if (sw < 1000)
        FEditForm->SetBounds(0, 0, w, h);
    else if (sw <= 1024)
        FEditForm->SetBounds((sw - w) / 2, (sh - 12 - h) / 2, w, h);
    else
    {
        // On wider screens the edit form covers this window, starting to the right of PLeft if
        // that is visible, and is then pushed back onto the screen. On a screen 1920 wide, a form
        // 900 wide that would start at 1200 starts at 1020. PPI_Int[35] is kept free at the
        // bottom.
        const TPoint p = ClientToScreen(TPoint(PLeft->Visible() ? PLeft->Width() : 0, 0));
        int left = p.X, top = p.Y;
        if (left + w > sw)
            left = sw - w;
        if (top + h > sh - PPI_Int[35])
            top = sh - h - PPI_Int[35];
        FEditForm->SetBounds(left, top, w, h);
        if (TitleBar())
            TitleBar()->SetGrayed(true);
    }
}

// ---- choose, add, details, delete

void TQlvSFormExt::InternalGridKeyPress(char16_t &Key)
{
    if (Key != 13)
        return;
    TDataSet *ds = _View();
    // Enter opens the details of the current record, or starts adding when the view is closed or
    // empty. Going through the buttons keeps the rights worked out by EnableButtons in force.
    if (ds && ds->Active() && ds->RecordCount() > 0)
    {
        if (BEdit->Enabled())
            BEdit->Click();
    }
    else if (BAdaug->Enabled())
        BAdaug->Click();
}

void TQlvSFormExt::InternalGridDblClickInPoint(TPoint Point)
{
    // A point with a negative X asks for a new record; any other opens the details of the current
    // one.
    if (Point.X < 0)
    {
        if (BAdaug->Enabled())
            BAdaug->Click();
    }
    else if (BEdit->Enabled())
        BEdit->Click();
}

void TQlvSFormExt::BAdaugClick()
{
    // FHasFocus doubles as a guard against re-entry: it is cleared while the record is being
    // added, so a second click on add, details or delete returns at once.
    if (!FHasFocus)
        return;
    // The search text must be saved before FilterModes, which empties it.
    Grid->SetLastSearchText(Grid->SearchText());
    // On a view with a server filter this returns from local to server filtering. On other views
    // the mode stays local and only the search and the filter cells are cleared.
    if (Grid->UseFilter)
        FilterModes();
    GFilter->SetPopupMenu(nullptr);
    SetHasFocus(false);
    SolveWiz(BAdaug, false);
    try
    {
        AddRecord(HelpContext());
    }
    catch (...)
    {
        // Without this an error while adding would leave the flag cleared, and the window would
        // ignore later clicks on add, details and delete.
        SetHasFocus(true);
        throw;
    }
    SetHasFocus(true);
    // The keyboard returns to the grid, except while a recording or a shutdown is running or the
    // window is disabled.
    if (!Qlv_WizzStarted && !ShutDown_InProgress && Enabled() && Grid->CanFocus())
        Grid->SetFocus();
}

void TQlvSFormExt::BEditClick()
{
    if (!FHasFocus)
        return;
    TDataSet *ds = Grid->GetTable();
    String text = "?";
    try
    {
        if (Grid->Columns()->Count() > 0 && Grid->Column(0)->Field())
            text = Grid->Column(0)->Field()->Name() + ":" + Grid->Column(0)->Field()->Text();
    }
    catch (...)
    {
        // the trace names the row by "?" when its field cannot be read
    }
    MsgHolderTrace("==edit:" + text);
    GFilter->SetPopupMenu(nullptr);
    SolveWiz(BEdit, true);
    EditRecord(HelpContext());
    (void)ds;
    if (!Qlv_WizzStarted && !ShutDown_InProgress && Enabled() && Grid->CanFocus())
        Grid->SetFocus();
}

void TQlvSFormExt::BDeleteClick()
{
    // The enabled state is checked here as well, because the menu item calls this method directly
    // and not through the button.
    if (!FHasFocus || !BDelete->Enabled())
        return;
    SolveWiz(BDelete, false);
    Grid->DeleteSelectedRecords();
    if (Qlv_Testare)
        MultiLangMsgDlg(QlvCtrlText("Gata!", &TMLCtrl32::mlGata), String(), mtInformation, taCenter,
                        TMsgDlgButtons{mbOK}, mbOK, 0);
}

// ---- filter

void TQlvSFormExt::FilterModes()
{
    Grid->SetSearch(String());
    Grid->ClearFilterCells(0);
    TQlvDBDataViewInfo *info = Get_Info();
    const bool sql = info && info->SQLFiltered;
    // On a view with a server filter, calls alternate between the two modes: the first after
    // opening turns local filtering on, the second returns to the server's. A view without one
    // takes the other branch each time and stays local.
    if (sql && Grid->UseFilter)
    {
        Grid->UseFilter = false;
        // Both the grid's filter list and the dataset's Filtered flag are cleared; otherwise rows
        // hidden by the local filter would stay hidden in server mode.
        Grid->ClearFilterList();
        if (TDataSet *ds = Grid->GetTable())
            ds->SetFiltered(false);
        GFilter->SetEnabled(sql);
        GFilter->SetColor(sql ? FilterColor : DisabledFilterColor);
        if (Grid->CanFocus())
            SetActiveControl(Grid);
    }
    else
    {
        Grid->UseFilter = true;
        GFilter->SetColor(LocalFilterColor);
        GFilter->SetEnabled(true);
        SetActiveControl(GFilter);
    }
    // Column 0 is the fixed one and cannot hold a condition, so a cursor there or past the end
    // moves to column 1, or to 0 when no other column exists.
    if (GFilter->Col() < 1 || GFilter->Col() >= GFilter->ColCount())
        GFilter->SetCol(GFilter->ColCount() > 1 ? 1 : 0);
    GFilter->SetFixedColor(GFilter->Color());
}

void TQlvSFormExt::BFilterClick()
{
    Grid->SetSearch(String());
    // The cells are emptied only when leaving local mode. A condition already typed for the server
    // survives the click.
    if (Grid->UseFilter)
        Grid->ClearFilterCells(0);
    // Unlike FilterModes this does not alternate: local filtering is switched off whatever the
    // mode was. On a view without a server filter the row is then disabled and the grid takes the
    // focus.
    Grid->UseFilter = false;
    Grid->ClearFilterList();
    if (TDataSet *ds = Grid->GetTable())
        ds->SetFiltered(false);
    TQlvDBDataViewInfo *info = Get_Info();
    const bool sql = info && info->SQLFiltered;
    GFilter->SetEnabled(sql);
    if (sql)
    {
        GFilter->SetColor(FilterColor);
        if (GFilter->Col() < 1 || GFilter->Col() >= GFilter->ColCount())
            GFilter->SetCol(GFilter->ColCount() > 1 ? 1 : 0);
        GFilter->SetFixedColor(GFilter->Color());
        SetActiveControl(GFilter);
    }
    else
    {
        GFilter->SetColor(DisabledFilterColor);
        GFilter->SetFixedColor(GFilter->Color());
        SetActiveControl(Grid);
    }
}

void TQlvSFormExt::ApplyFilterRow()
{
    Grid->DoFiltrate();
}

void TQlvSFormExt::GridDoFiltrare(bool &SQLFiltering)
{
    // The answer tells the grid who filters: it stays false unless the condition is handed to the
    // server below.
    SQLFiltering = false;
    TDataSet *ds = Grid->GetTable();
    if (Grid->UseFilter)
    {
        // the grid filters the rows it holds, read again first
        RefreshDataset(ds);
        // The caption and the buttons are left to GridCreateFiltered, which runs when the grid has
        // built its filtered rows.
        return;
    }
    TQlvDBDataViewInfo *info = Get_Info();
    if (info && info->Module() && _View())
        info->Module()->SetTag(_View()->Tag());
    if (info && info->OnCustomizeSqlText)
        info->OnCustomizeSqlText(info);
    if (info && info->SQLFiltered && FViewProps)
    {
        SQLFiltering = true;
        String f = Grid->ComposeFilter();
        // An empty filter row would load the whole view. Unless FiltruVid permits that, a
        // condition that is never true opens the view with no rows, and the focus goes to the
        // filter row.
        if (f.isEmpty() && !info->FiltruVid)
        {
            f = "1=0";
            SetActiveControl(GFilter);
        }
        // The condition must be set before the view is closed and opened again, since the new rows
        // come only from running the query anew.
        FViewProps->SetSQLFilterText(f);
        FViewProps->SetSQLFilteringEnabled(true);
        if (TDataSet *v = _View())
        {
            v->Close();
            v->Open();
        }
    }
    // Counted after the reopening, so the number belongs to the new rows.
    LAll->SetCaption(FilterCountText(ds) + " " + Grid->FilterCaption);
    EnableButtons();
    MsgHolderTrace("##", LAll->Caption());
    if (Grid->Columns()->Count() > 0)
        Grid->SetSortedColumn(Grid->Column(0));
    if (ds && ds->Active())
        ds->First();
}

void TQlvSFormExt::GridCreateFiltered()
{
    // Server mode has already set its caption in GridDoFiltrare, so only local filtering is
    // handled here.
    if (!Grid->UseFilter)
        return;
    LAll->SetCaption(FilterCountText(Grid->GetTable()) + " " + Grid->FilterCaption);
    EnableButtons();
}

// ---- maximise and restore

void TQlvSFormExt::Maximise()
{
    // A second call would save the maximised bounds as the ones to return to.
    if (FMaximized)
        return;
    // An aligned form would have its bounds set by the parent, so the alignment is removed before
    // the size is changed.
    SetAlign(alNone);
    TRect r(0, 0, Screen->Width(), Screen->Height());
    if (TWinControl *p = Parent())
        r = TRect(0, 0, p->ClientWidth(), p->ClientHeight());
    BufMaxWidth = Width();
    BufMaxHeight = Height();
    BufTop = Top();
    BufLeft = Left();
    SetBoundsRect(r);
    FMaximized = true;
    BMAx->SetVisible(false);
    BMin->SetVisible(true);
}

void TQlvSFormExt::Restore()
{
    if (!FMaximized)
        return;
    SetAlign(alNone);
    // If the window already had the full width before maximising, restoring would change nothing
    // visible, so 100 is taken off: 1280 becomes 1180. The height is treated the same way on its
    // own.
    if (BufMaxWidth == Width())
        BufMaxWidth -= 100;
    if (BufMaxHeight == Height())
        BufMaxHeight -= 100;
    SetBounds(BufLeft, BufTop, BufMaxWidth, BufMaxHeight);
    FMaximized = false;
    BMAx->SetVisible(true);
    BMin->SetVisible(false);
}

// ---- settings and close

void TQlvSFormExt::ReadChild()
{
    if (Qlv_Testare)
        return;
    TQlvDBSearchBaseForm::ReadChild();
    if (Qlv_AltaLimba)
        GetTrad();
    TQlvDBDataViewInfo *info = Get_Info();
    if (info && info->OnAddConfigColumns)
        info->OnAddConfigColumns(Grid);
    if (info)
    {
        String cols = info->SuplimCols.trimmed();
        const String display = info->SuplimColsDisplay.trimmed();
        if (cols.startsWith("\r\n"))
            cols = Copy(cols, 3);
        if (cols.endsWith("\r\n"))
            cols.chop(2);
        cols = cols.trimmed();
        const String sep = "/*lc*/,";
        while (!cols.isEmpty())
        {
            const int p = Pos(sep, cols);
            const String one = p == 0 ? cols : Copy(cols, 1, p - 1);
            cols = p == 0 ? String() : Copy(cols, p + Length(sep));
            const int as = AnsiPosText(" as ", one);
            const String alias = as == 0 ? String() : Copy(one, as + 4).trimmed();
            // An entry without an alias gives no field name to bind a column to, and it ends the
            // loop, so entries after it are not added.
            if (alias.isEmpty())
                break;
            if (Grid->GetColumnByFieldName(alias))
                continue; // an existing column is left as it is
            String title = alias;
            // The title stands between the alias and its repetition: for PRET, "<PRET unit price
            // PRET>" yields "unit price", shown as "Unit price". Without such an entry the alias
            // is the title, so STOC becomes "Stoc".
            const String open = "<" + alias + " ", close = " " + alias + ">";
            const int a = Pos(open, display);
            if (a > 0)
            {
                const int b = PosEx(close, display, a + Length(open));
                if (b > 0)
                    title = Copy(display, a + Length(open), b - a - Length(open)).trimmed();
            }
            title = title.isEmpty() ? title : LeftStr(title, 1).toUpper() + Copy(title, 2).toLower();
            auto *c = static_cast<TQlvDBColumn *>(Grid->Columns()->Add());
            c->SetReadOnly(true);
            c->Title()->SetCaption(title);
            c->Title()->SetAlignment(taCenter);
            c->SetFieldName(alias);
            c->SetWidth(50);
            c->SetSortable(true);
            c->DataType = 0;
        }
    }
    // The grid's stored settings are read last, when the extra columns are already in place to
    // receive theirs.
    ReadGridConfig();
}

void TQlvSFormExt::WriteChild()
{
    if (Qlv_Testare)
        return;
    TQlvDBSearchBaseForm::WriteChild();
    WriteGridConfig();
}

void TQlvSFormExt::DoClose(TCloseAction &Action)
{
    TQlvDBSearchBaseForm::DoClose(Action);
    RemoveAll(true);
    // A docked window frees itself on closing. A modal one is left to the code that created it.
    if (!FModalShow)
        Action = caFree;
    TQlvDBDataViewInfo *info = Get_Info();
    if (info && info->PersistanceEnabled && info->Module())
    {
        // A failure to save is traced and does not keep the window from closing.
        try
        {
            TQlvPersistenceConfig::SetPersistencePath(QlvAppDataPath() + SaveName);
            WriteObj(TQlvPersistenceConfig::GetWriter());
            TQlvPersistenceConfig::ReleaseWriter();
        }
        catch (...)
        {
            qlvdata::TraceIgnoredError("WriteObj");
        }
    }
    // The deletion must follow the writing above, which would otherwise create the file again.
    if (DropConfig)
    {
        try
        {
            DeleteFile(QlvAppDataPath() + SaveName);
        }
        catch (...)
        {
            qlvdata::TraceIgnoredError("DropConfig");
        }
        // once deleted, the settings the user makes from now on are kept again
        DropConfig = false;
    }
    END_DATABASE_OPERATION();
}

// ---- the hooks of the data layer and the edit forms

namespace
{
std::map<String, std::function<TQlvDBSearchBaseForm *(TComponent *)>> &NamedSearchForms()
{
    // A static inside the function is made on first use, so classes can be registered during
    // program start-up whatever the order in which files are initialised.
    static std::map<String, std::function<TQlvDBSearchBaseForm *(TComponent *)>> m;
    return m;
}
} // namespace

void RegisterSearchFormClass(const String &ClassName, std::function<TQlvDBSearchBaseForm *(TComponent *Owner)> Make)
{
    // Names are stored in upper case, so lookup ignores case. A second registration under the same
    // name replaces the first.
    NamedSearchForms()[ClassName.toUpper()] = std::move(Make);
}

TQlvSFormExt *CreateExtendedSearchForm(const String &Name)
{
    auto *f = NewForm<TQlvSFormExt>(Application);
    if (!Name.isEmpty())
        f->SetName(Name);
    return f;
}

// The window is chosen in order: a class registered under ClassName, then the extended window if
// Detailed is set, then the plain one. An unregistered class name falls through to the other two
// without an error. NoTitle affects the plain window only.
TQlvDBSearchBaseForm *CreateStandardSearchForm(const String &ClassName, bool Detailed, bool NoTitle, const String &Name)
{
    TQlvDBSearchBaseForm *f = nullptr;
    if (!ClassName.isEmpty())
    {
        auto it = NamedSearchForms().find(ClassName.toUpper());
        if (it != NamedSearchForms().end())
        {
            f = it->second(Application);
            // Called by hand for registered classes, so their Make function must return the form
            // without having called it.
            f->AfterConstruction();
        }
    }
    if (!f && Detailed)
        f = CreateExtendedSearchForm(String());
    if (!f)
    {
        auto *s = NewForm<TQlvSForm>(Application);
        if (NoTitle)
            s->HideTitle();
        f = s;
    }
    if (!Name.isEmpty())
    {
        try
        {
            f->SetName(Name);
        }
        catch (const std::exception &)
        {
            // a second window of the same view keeps the class's name
        }
    }
    return f;
}

// Idempotent: every call sets the same hooks again, so a test that put back what it found can install them anew.
void QlvSearchFormsInstall()
{
    qlvdata::ViewHooks().CreateSearchForm = [](const String &ClassName, bool Detailed, bool NoTitle,
                                               const String &Name) -> TComponent *
    { return CreateStandardSearchForm(ClassName, Detailed, NoTitle, Name); };
    // the document slots of a search window's strip: the panel with the slot's Tag, and its first child
    qlvdata::ViewHooks().SlotPanel = [](TComponent *Strip, int Tag) -> TComponent *
    {
        // The first child with the wanted tag wins. A strip that is not a windowed control, or has
        // no such child, gives null.
        if (auto *w = dynamic_cast<TWinControl *>(Strip))
            for (int i = 0; i < w->ControlCount(); ++i)
                if (w->Controls(i)->Tag() == Tag)
                    return w->Controls(i);
        return nullptr;
    };
    qlvdata::ViewHooks().SlotButton = [](TComponent *Panel) -> TComponent *
    {
        auto *w = dynamic_cast<TWinControl *>(Panel);
        return w && w->ControlCount() > 0 ? w->Controls(0) : nullptr;
    };
    // Both answers depend only on the kind of dataset: a search table gives true, while null or
    // any other dataset gives false. The field name is ignored.
    SearchTableIndexHooks().SwitchToFieldIndex = [](TDataSet *ds, const String &, bool)
    { return dynamic_cast<TQlvDBSearchTable *>(ds) != nullptr; };
    SearchTableIndexHooks().SearchField = [](TDataSet *ds, const String &)
    { return dynamic_cast<TQlvDBSearchTable *>(ds) != nullptr; };
}
