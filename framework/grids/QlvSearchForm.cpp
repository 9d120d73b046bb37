/*
 * Builds and runs the window in which the user filters a view's records, picks one, or opens one
 * for adding or editing. DoShow binds the view, restores the saved settings, prepares the filter
 * row and sets the buttons; DoClose remembers the position and writes the settings back. Enter,
 * double click and the touch keyboard meet in InternalOnChoose, while filter requests go through
 * the grid to GridDoFiltrare, which either leaves the work to the grid or reloads the view with a
 * server condition. The view's info object decides much of this: its SingleDocument chooses
 * between one edit form and a bar of open documents, its SQLFiltered between the two kinds of
 * filter. Global flags for shutdown, testing and automatic information alter many steps, so they
 * are tested again in the handlers.
 */
#include "framework/grids/QlvSearchForm.h"

#include "framework/customizers/QlvCustomizers.h"
#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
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
#include "framework/text/MlText.h"
#include "framework/text/TexteCtrl32.h"
#include "framework/utils/QlvDBAlphaKeys.h"
#include "framework/utils/QlvMTools.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/DateCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"
#include "framework/data/QlvDataEnv.h"

// SelectAll clears this before its loop and tests it between records, so code that runs during a
// choice can stop the rest by setting it.
bool SkipSelectAll = false;
bool ViewPopulat = false;
// ShowForm moves the last grid here before putting its own in Qlv_LastViewGrid, so a view opened
// from another view can still find the earlier grid.
TComponent *Qlv_PrevViewGrid = nullptr;
TComponent *Qlv_LastViewGrid = nullptr;

namespace
{
// The colour of the filter row tells the user which filter it serves: the rows held by the grid,
// the server, or none.
const TColor LocalFilterColor = TColor(0x00DEF2F8); // RGB #F8F2DE
const TColor SqlFilterColor = TColor(0x00D0CDB3);   // RGB #B3CDD0
const TColor DisabledFilterColor = TColor(0x00CFCFCF);

// The caption is kept though it is not drawn. Tag numbers 1 to 8 give the place of a button in the
// title bar; the form's OnCreate reads them.
TQlvGlassButton *GlassButton(TComponent *Owner, TWinControl *Parent, const char *Name, const String &Caption,
                             const String &Hint, TQlvButtonKind Kind, int Tag = 0)
{
    auto *b = new TQlvGlassButton(Owner);
    b->SetName(Name);
    b->SetParent(Parent);
    b->SetCaption(Caption);
    b->SetCaptionVisible(false);
    b->SetHint(Hint);
    b->SetShowHint(true);
    b->Kind = Kind;
    b->SetTag(Tag);
    b->SetBounds(0, 0, 26, 24);
    return b;
}

// Panels of one side line up in the order they are made; each layout starts counting again.
int PanelOrder = 0;

// The owner frees the panel. Alignment is set last, after the coordinates that decide its place
// among panels on the same side.
TPanel *Panel(TComponent *Owner, TWinControl *Parent, const char *Name, TAlign Align, int Size)
{
    auto *p = new TPanel(Owner);
    p->SetName(Name);
    p->SetParent(Parent);
    p->SetCaption(String());
    p->SetBevelOuter(bvNone);
    // Aligned controls are stacked by their coordinates. The first panel gets 4, the next 8, so
    // top panels run downwards in the order made. Bottom panels get 9996, then 9992, so the first
    // one made lies lowest.
    PanelOrder += 4;
    const int order = PanelOrder;
    if (Align == alTop)
        p->SetBounds(0, order, p->Width(), Size);
    else if (Align == alBottom)
        p->SetBounds(0, 10000 - order, p->Width(), Size);
    else if (Align == alLeft || Align == alRight)
        p->SetWidth(Size);
    p->SetAlign(Align);
    return p;
}

// The menu's owner, not the menu, owns the item. Click may be empty, as it is for the separators,
// whose caption is "-".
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

bool HasCurrentRecord(TDataSet *ds)
{
    return ds && ds->Active() && !ds->IsEmpty();
}

String CountText(TDataSet *ds)
{
    return FilterCountText(ds);
}

// "DENUMIRE" becomes "Denumire"; capitals after the first letter are lost.
String TitleCase(const String &s)
{
    return s.isEmpty() ? s : LeftStr(s, 1).toUpper() + Copy(s, 2).toLower();
}
} // namespace

TQlvSForm::TQlvSForm(TComponent *AOwner) : TQlvDBSearchBaseForm(AOwner)
{
    SetCaption("     ");
    SetClientWidth(1147);
    SetClientHeight(409);
    Constraints()->SetMinWidth(244);
    Constraints()->SetMinHeight(163);
    SetColor(TColor(0x00B1AC81));
    Font()->SetName("Tahoma");
    Font()->SetSize(8);
    SetKeyPreview(true);
    SetBorderStyle(bsNone);
    // The controls must exist before FindBaseGrid looks for the grid and before OnCreate goes
    // through the title bar.
    BuildLayout();
    FindBaseGrid();
    OnCreate = [this](TObject *)
    {
        MultiFormsObj = nullptr;
        for (int i = 0; i < PSys->ControlCount(); ++i)
        {
            TControl *c = PSys->Controls(i);
            // Slots are read from the tags now because EnableButtons later uses the tags of BAdaug
            // and BEdit for 0 or 1. From here on Btn is what remembers the order.
            if (dynamic_cast<TButton *>(c) && c->Tag() >= 1 && c->Tag() <= 8)
            {
                Btn[c->Tag()] = c;
                c->SetBounds(c->Left(), 2, c->Width(), PSys->Height() - 4);
            }
        }
        // -1 means no remembered position. DoShow uses the saved place only when both values are
        // set.
        SaveTop = SaveLeft = -1;
        ApplyDesign();
    };
}

TQlvSForm::~TQlvSForm()
{
    delete MultiFormsObj;
    MultiFormsObj = nullptr;
    // Cleared only if it still names this form; another view may have taken the global in the
    // meantime.
    if (Qlv_Form_ViewMic == this)
        Qlv_Form_ViewMic = nullptr;
}

// Creates the controls in stacking order and wires their events. The handlers capture this and
// controls that the form owns, so they last as long as the form does.
void TQlvSForm::BuildLayout()
{
    // Restarted for each form, so that the numbers of earlier forms do not push the bottom panels'
    // coordinates down from 10000.
    PanelOrder = 0;
    PTot = Panel(this, this, "PTot", alClient, 0);
    PTot->SetBorderWidth(3);
    PTitle = new TQlvTitleMovePanel(this);
    PTitle->SetName("PTitle");
    PTitle->SetParent(PTot);
    PTitle->SetCaption(String());
    PTitle->SetHeight(30);
    PTitle->SetAlign(alTop);
    btnColoaneSuplimentareView =
        GlassButton(this, PTitle, "btnColoaneSuplimentareView", String(), "Coloane suplimentare", mkCalendar1);
    btnColoaneSuplimentareView->SetLeft(2);
    btnColoaneSuplimentareView->SetVisible(false);
    btnColoaneSuplimentareView->OnClick = [this](TObject *)
    {
        if (EditViewColumns)
            EditViewColumns(SaveName, Get_Info() && Get_Info()->IsCustomForm(), Qlv32_MainSQLConnection);
    };
    BTestViews = GlassButton(this, PTitle, "BTestViews", String(), "AutoTest Views", mkTools1);
    BTestViews->SetLeft(30);
    BTestViews->SetVisible(false);
    BTestViews->OnClick = [this](TObject *) { TestViews(BTestViews); };
    PSys = Panel(this, PTitle, "PSys", alRight, 300);
    // The last argument is the slot, from 1 at the left to 8 at the right; ToolbarResize lays the
    // visible buttons out in that order.
    BarhivaDoc = GlassButton(this, PSys, "BarhivaDoc", "&Urmarire", "ARHIVA#Documente#atasate", mkDosare2, 1);
    BPU = GlassButton(this, PSys, "BPU", "&Urmarire", "Istoric preturi#<Alt U>", mkHelp1, 2);
    BObj = GlassButton(this, PSys, "BObj", "&Obiecte", "Obiecte#<Alt O>", mkClasif1, 3);
    EkivB = GlassButton(this, PSys, "EkivB", "&Ekiv", "Echivalente#<Alt E>", mkPivot2, 4);
    SpeedB = GlassButton(this, PSys, "SpeedB", "&Info", "Informatii#<Alt i>", mkBlueInfo, 5);
    BAdaug = GlassButton(this, PSys, "BAdaug", "&Adaug", "Adauga#<Alt A>", mkBlueAdd, 6);
    BEdit = GlassButton(this, PSys, "BEdit", "&Detalii", "Detalii#<Alt D>", mkBlueDetalii, 7);
    BClose = GlassButton(this, PSys, "BClose", "Esc", "Iesire#<Esc>", mkXRosu, 8);
    // Cancel makes Esc click this button, which closes the modal form with mrCancel.
    BClose->SetCancel(true);
    BClose->SetModalResult(mrCancel);
    // Hidden until DoShow turns on those the current view supports.
    for (TQlvGlassButton *b : {BarhivaDoc, BPU, BObj, EkivB, SpeedB})
        b->SetVisible(false);
    BarhivaDoc->OnClick = [this](TObject *)
    {
        // The click is recorded before the handler runs, because the handler may open other
        // windows or move the record whose key is recorded.
        SolveWiz(BarhivaDoc);
        if (Get_Info() && Get_Info()->OnShowArhivaDoc)
            Get_Info()->OnShowArhivaDoc(_View());
    };
    BPU->OnClick = [this](TObject *)
    {
        SolveWiz(BPU);
        if (!AccesDenied("ISTORICPRETURI") && Get_Info() && Get_Info()->OnShowPretIntrare)
            Get_Info()->OnShowPretIntrare(_View());
    };
    BObj->OnClick = [this](TObject *)
    {
        SolveWiz(BObj);
        if (FViewProps && FViewProps->OnObj)
            FViewProps->OnObj(_View());
    };
    EkivB->OnClick = [this](TObject *)
    {
        SolveWiz(EkivB);
        // Set before the handler so that it already sees the mark. The next GridDoFiltrare or
        // DoFiltru takes it off.
        IsEkivView = true;
        if (FViewProps && FViewProps->OnEkiv)
            FViewProps->OnEkiv(_View());
    };
    SpeedB->OnClick = [this](TObject *) { SpeedBClick(); };
    BAdaug->OnClick = [this](TObject *) { BAdaugClick(); };
    BEdit->OnClick = [this](TObject *) { BEditClick(); };
    BClose->OnClick = [this](TObject *)
    {
        // The reloads come before the closing steps, while the form still has its view.
        ReloadModule();
        ReloadMulti();
        InternalBClose();
        if (Qlv_Form_ViewMic == this)
            Qlv_Form_ViewMic = nullptr;
        SetModalResult(mrCancel);
    };

    // Made before PFilter so that its smaller top coordinate places the document bar above the
    // filter row.
    BuildDocumentsBar();
    PFilter = Panel(this, PTot, "PFilter", alTop, 46);
    PSpeedBtn = Panel(this, PFilter, "PSpeedBtn", alTop, 26);
    PSpeedBtn->OnDblClick = [this](TObject *) { ApplyFilterRow(); };
    PFindText = Panel(this, PSpeedBtn, "PFindText", alLeft, 54);
    BFindText = GlassButton(this, PFindText, "BFindText", u8"\u00A1", "Cauta text#<F4>", mkLupa);
    BFindText->OnClick = [this](TObject *) { Grid->FindText(); };
    BFindTextNext = GlassButton(this, PFindText, "BFindTextNext", u8"\u00A4", "Repeta cautarea#<F5>", mkFindNext);
    BFindTextNext->SetLeft(27);
    BFindTextNext->OnClick = [this](TObject *) { Grid->FindNext(); };
    BSelectAll = GlassButton(this, PSpeedBtn, "BSelectAll", "&Toate", "TOATE#<Alt T>", mkLastPag);
    BSelectAll->SetAlign(alRight);
    BSelectAll->SetVisible(false);
    BSelectAll->OnClick = [this](TObject *) { SelectAll(); };
    PScanare = Panel(this, PSpeedBtn, "PScanare", alRight, 90);
    PScanare->SetVisible(false);
    CScanare = new TCheckBox(this);
    CScanare->SetName("CScanare");
    CScanare->SetParent(PScanare);
    CScanare->SetCaption("cod de bare");
    CScanare->SetBounds(2, 4, 86, 17);
    BTouchScreen = GlassButton(this, PSpeedBtn, "BTouchScreen", String(), String(), mkCustom);
    BTouchScreen->SetVisible(false);
    BTouchScreen->OnClick = [this](TObject *) { BTouchScreenClick(FocusIndex); };
    LAll = new TLabel(this);
    LAll->SetName("LAll");
    LAll->SetParent(PSpeedBtn);
    LAll->SetCaption("Introdu conditia FILTRU pentru inregistrarile dorite !");
    LAll->SetAlign(alClient);
    LAll->OnDblClick = [this](TObject *) { ApplyFilterRow(); };

    GFilter = new TQlvStringGrid(this);
    GFilter->SetName("GFilter");
    GFilter->SetParent(PFilter);
    // Column 0 is fixed, so the cells for conditions begin at 1. ShowHideGFilter and BFilterClick
    // bring the current cell back to 1 when it falls outside that range.
    GFilter->SetFixedCols(1);
    GFilter->SetFixedRows(0);
    GFilter->SetRowCount(1);
    GFilter->SetColCount(2);
    GFilter->SetDefaultRowHeight(20);
    GFilter->SetOptions(TGridOptions{goEditing, goAlwaysShowEditor, goColSizing});
    GFilter->SetAlign(alClient);
    GFilter->OnDblClick = [this](TObject *) { ApplyFilterRow(); };
    GFilter->OnClick = [this](TObject *)
    {
        // During a shutdown a click hides the working controls and starts nothing new. The grid's
        // cell click does the same.
        if (ShutDown_InProgress)
            BlockControls();
        else if (TouchScreenMode)
            BTouchScreenClick(1);
    };
    BSearch = GlassButton(this, PFilter, "BSearch", "&C", "Cautare#complexa#<Alt C>", mkSagLeft);
    BSearch->SetAlign(alRight);
    BSearch->OnClick = [this](TObject *)
    {
        if (ComponentState().Contains(csDesigning))
            return;
        // The filter mode is switched before OnSearch, so its handler finds the row in its new
        // state; the buttons are set after both.
        ShowHideGFilter();
        if (OnSearch)
            OnSearch(Grid);
        EnableButtons();
    };
    BFilter = GlassButton(this, PFilter, "BFilter", "&F", "Filtrare#inregistrari#<Alt F>", mkSagRight);
    BFilter->SetVisible(false);
    BFilter->OnClick = [this](TObject *) { BFilterClick(); };

    Splitter = new TSplitter(this);
    Splitter->SetName("Splitter");
    Splitter->SetParent(PTot);
    Splitter->SetHeight(5);
    Splitter->SetAlign(alBottom);
    Splitter->SetVisible(false);
    Splitter->OnMoved = [this](TObject *)
    {
        if (Get_Info() && Get_Info()->OnResizeInfo)
            Get_Info()->OnResizeInfo(PInfo);
    };
    PInfo = Panel(this, PTot, "PInfo", alBottom, 100);
    PInfo->Constraints()->SetMinHeight(28);
    PInfo->SetVisible(false);
    PTopInfo = Panel(this, PInfo, "PTopInfo", alTop, 28);
    PTopInfo->SetColor(TColor(0x00B7B4AC));
    PDate = Panel(this, PTopInfo, "PDate", alLeft, 760);
    PDate->SetVisible(false);
    auto *lDet = new TLabel(this);
    lDet->SetName("LDetaliere");
    lDet->SetParent(PDate);
    lDet->SetCaption("Detaliere: ");
    lDet->Font()->SetStyle(TFontStyles{fsBold});
    lDet->SetBounds(4, 7, 60, 14);
    // x runs from left to right and each control moves it by its width plus 4. From 66 the boxes
    // fall at 66, 120, 200 and 304, and the date picker at 434.
    int x = 66;
    auto check = [&](const char *name, const String &caption, int w)
    {
        auto *c = new TQlvActiveCheckBox(this);
        c->SetName(name);
        c->SetParent(PDate);
        c->SetCaption(caption);
        c->SetBounds(x, 5, w, 17);
        x += w + 4;
        return c;
    };
    DetaliatStoc = check("DetaliatStoc", "Stoc", 50);
    DetaliatRezervari = check("DetaliatRezervari", "Rezervari", 76);
    AlteSubunitati = check("AlteSubunitati", "Alte subunitati", 100);
    DetaliuPrevizionat = check("DetaliuPrevizionat", "Previzionat la data", 126);
    XD = new TDateTimePicker(this);
    XD->SetName("XD");
    XD->SetParent(PDate);
    XD->SetBounds(x, 3, 90, 21);
    x += 94;
    CDoarGestiunea = check("CDoarGestiunea", " Doar gestiunea", 100);
    CmbDoarGestiunea = new TQlvActiveCombo(this);
    CmbDoarGestiunea->SetName("CmbDoarGestiunea");
    CmbDoarGestiunea->SetParent(PDate);
    CmbDoarGestiunea->SetBounds(x, 3, 80, 21);
    CmbDoarGestiunea->SetVisible(false);
    x += 84;
    CDoarContul = check("CDoarContul", " Doar contul", 90);
    CmbDoarContul = new TQlvActiveCombo(this);
    CmbDoarContul->SetName("CmbDoarContul");
    CmbDoarContul->SetParent(PDate);
    CmbDoarContul->SetBounds(x, 3, 80, 21);
    CmbDoarContul->SetVisible(false);
    BNesosite = GlassButton(this, PTopInfo, "BNesosite", "Nesosite", "Stocuri nesosite", mkIntr);
    BNesosite->SetAlign(alRight);
    BPromise = GlassButton(this, PTopInfo, "BPromise", "Promise", "Stocuri promise", mkIes);
    BPromise->SetAlign(alRight);
    // Gives the chosen date only while its box is checked and the zero date otherwise, so both
    // handlers tell "no date" in the same way.
    auto refDate = [this] { return DetaliuPrevizionat->Checked() ? XD->Date() : TDateTime(0); };
    BNesosite->OnClick = [this, refDate](TObject *)
    {
        if (Get_Info() && Get_Info()->OnShowInfoNesosite)
            Get_Info()->OnShowInfoNesosite(_View(), refDate(), AlteSubunitati->Checked());
    };
    BPromise->OnClick = [this, refDate](TObject *)
    {
        if (Get_Info() && Get_Info()->OnShowInfoPromise)
            Get_Info()->OnShowInfoPromise(_View(), refDate(), AlteSubunitati->Checked());
    };
    // each check box refills with its own new state and the current state of the others
    for (TQlvActiveCheckBox *c : {DetaliatStoc, DetaliatRezervari, DetaliuPrevizionat, AlteSubunitati})
        c->AfterChange = [this](TObject *)
        {
            DoOnInfo(DetaliatStoc->Checked(), DetaliatRezervari->Checked(), DetaliuPrevizionat->Checked(),
                     AlteSubunitati->Checked());
        };
    CDoarGestiunea->AfterChange = [this](TObject *)
    {
        // The combo shows only while its box is checked. GetGestInfoStoc and GetContInfoStoc
        // follow the same box, so a hidden combo does not restrict the result.
        CmbDoarGestiunea->SetVisible(CDoarGestiunea->Checked());
        DoOnInfo(DetaliatStoc->Checked(), DetaliatRezervari->Checked(), DetaliuPrevizionat->Checked(),
                 AlteSubunitati->Checked());
    };
    CDoarContul->AfterChange = [this](TObject *)
    {
        CmbDoarContul->SetVisible(CDoarContul->Checked());
        DoOnInfo(DetaliatStoc->Checked(), DetaliatRezervari->Checked(), DetaliuPrevizionat->Checked(),
                 AlteSubunitati->Checked());
    };
    for (TQlvActiveCombo *c : {CmbDoarGestiunea, CmbDoarContul})
    {
        c->OnChange = [this](TObject *)
        {
            DoOnInfo(DetaliatStoc->Checked(), DetaliatRezervari->Checked(), DetaliuPrevizionat->Checked(),
                     AlteSubunitati->Checked());
        };
        // Clearing the key refuses typed text; the value has to come from the list, where each
        // entry carries its number.
        c->OnKeyPress = [](TObject *, char16_t &Key) { Key = 0; };
    }
    XD->OnChange = [this](TObject *)
    {
        DoOnInfo(DetaliatStoc->Checked(), DetaliatRezervari->Checked(), DetaliuPrevizionat->Checked(),
                 AlteSubunitati->Checked());
    };
    InfoText = new TRichEdit(this);
    InfoText->SetName("InfoText");
    InfoText->SetParent(PInfo);
    InfoText->SetReadOnly(true);
    InfoText->SetBorderStyle(bsNone);
    InfoText->SetScrollBars(ssBoth);
    InfoText->SetWordWrap(false);
    InfoText->SetAlign(alClient);
    ShowInfoTimer = new TTimer(this);
    ShowInfoTimer->SetName("ShowInfoTimer");
    // Ticks twice a second. InfoTimerTick does nothing unless AfterScroll has asked for a refill.
    ShowInfoTimer->SetInterval(500);
    ShowInfoTimer->OnTimer = [this](TObject *) { InfoTimerTick(); };

    PGrid = Panel(this, PTot, "PGrid", alClient, 0);
    Grid = new TQlvDBSearchGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(PGrid);
    Grid->SetTag(101);
    Grid->SetAlign(alClient);
    Grid->SetOptions(TDBGridOptions{dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgRowSelect,
                                    dgAlwaysShowSelection, dgConfirmDelete});
    Grid->SetReadOnly(true);
    Grid->SetColor(TColor(0x00DDDDD5));
    Grid->SetFixedColor(TColor(0x00D0CDB3));
    Grid->SetAllowedOps({aoInsert, aoDelete});
    Grid->OnKeyPress = [this](TObject *, char16_t &Key) { InternalGridKeyPress(Key); };
    Grid->OnCellClick = [this](TColumn *)
    {
        if (ShutDown_InProgress)
            BlockControls();
        else if (TouchScreenMode)
            BTouchScreenClick(0);
    };
    Grid->OnDblClick = [this](TObject *)
    {
        // Tells the choice handlers that the information panel is open. It holds for the length of
        // this one choice, so it is reset on the exception path as well.
        Qlv_AutoData = PInfo->Visible();
        try
        {
            InternalOnChoose();
        }
        catch (...)
        {
            Qlv_AutoData = false;
            throw;
        }
        Qlv_AutoData = false;
    };
    Grid->OnMouseUp = [this](TObject *, TMouseButton B, TShiftState S, int X, int Y)
    { InternalGridMouseup(B, S, X, Y); };
    Grid->OnColumnMoved = [this](TObject *, int, int)
    {
        if (ComponentState().Contains(csDesigning))
            return;
        // The filter cells stand over the columns. After a move a typed condition would stand over
        // another column, so the cells are fitted again and emptied.
        Grid->ResizeFilterColumns();
        Grid->ClearFilterCells(0);
    };
    Grid->OnDeleteSelected = [this](TDataSource *) { GridDeleteRecords(); };
    // the grid's filter-row routines serve the form's filter row; the form filters on the server
    Grid->SetFilterGrid(GFilter);
    // GridDoFiltrare answers through the reference whether the server filters. False leaves the
    // work to the grid.
    Grid->OnDoFiltrare = [this](bool &SQLFiltering) { GridDoFiltrare(SQLFiltering); };
    Grid->OnDoToate = [this](bool &SQLFiltering, bool Mes) { GridDoToate(SQLFiltering, Mes); };

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    Adaug1 = Item(PopupMenu1, "Adaug1", "&Adaug", [this] { BAdaugClick(); });
    Detalii1 = Item(PopupMenu1, "Detalii1", "&Detalii", [this] { BEditClick(); });
    Item(PopupMenu1, "N1", "-", nullptr);
    Cautare1 = Item(PopupMenu1, "Cautare1", "&Cautare", [this] { BSearch->Click(); });
    Item(PopupMenu1, "N4", "-", nullptr);
    Aratacoloane1 = Item(PopupMenu1, "Aratacoloane1", "Vizibilitate coloane",
                         [this]
                         {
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
                                 // The form only closes here. WriteSettings, run at the close,
                                 // sees the flag and deletes the settings file, so the next
                                 // opening starts from the defaults.
                                 DropConfig = true;
                                 SetModalResult(mrCancel);
                             });
    N2 = Item(PopupMenu1, "N2", "-", nullptr);
    Selecteazatoate1 = Item(PopupMenu1, "Selecteazatoate1", "Selecteaza toate", [this] { SelectAll(); });
    // These two stay hidden until DoShow finds that the view allows choosing all records.
    N2->SetVisible(false);
    Selecteazatoate1->SetVisible(false);
    SetPopupMenu(PopupMenu1);
}

// Builds the bar for views that keep several documents open, with eight equal slots. It starts
// hidden, and EnableButtons shows it when the view is not a single-document one.
void TQlvSForm::BuildDocumentsBar()
{
    Toolbar = Panel(this, PTot, "Toolbar", alTop, 52);
    Toolbar->SetColor(TColor(0x00444444));
    Toolbar->SetVisible(false);
    SiglaBlack100L = Panel(this, Toolbar, "SiglaBlack100L", alLeft, 100);
    SiglaBlack100L->SetCaption("Ai fost deconectat automat...");
    SiglaBlack100L->OnDblClick = [this](TObject *) { StartShutDown(); };
    BDelete = GlassButton(this, Toolbar, "BDelete", "&Sterg", "Stergere#<Alt S>", mkDeleteMic1);
    BDelete->SetAlign(alLeft);
    BDelete->OnClick = [this](TObject *) { BDeleteClick(); };
    BClose1 = GlassButton(this, Toolbar, "BClose1", "Esc", "Iesire#<Esc>", mkExit);
    BClose1->SetAlign(alRight);
    BClose1->OnClick = [this](TObject *) { BClose->Click(); };
    BEdit1 = GlassButton(this, Toolbar, "BEdit1", "&Detalii", "Detalii#<Alt D>", mkDetalii);
    BEdit1->SetAlign(alRight);
    BEdit1->OnClick = [this](TObject *) { BEditClick(); };
    BAdaug1 = GlassButton(this, Toolbar, "BAdaug1", "&Adaug", "Adaugare#<Alt A>", mkAddMic);
    BAdaug1->SetAlign(alRight);
    BAdaug1->OnClick = [this](TObject *) { BAdaugClick(); };
    PDocs = Panel(this, Toolbar, "PDocs", alClient, 0);
    PDocs->OnResize = [this](TObject *)
    {
        // Whole division: a width of 1003 gives 125 to each slot and leaves 3 pixels free at the
        // right.
        const int w = PDocs->ClientWidth() / 8;
        for (int i = 0; i < 8; ++i)
            P[i]->SetBounds(i * w, 0, w, PDocs->ClientHeight());
    };
    for (int i = 0; i < 8; ++i)
    {
        const String n = QString::number(i);
        P[i] = new TPanel(this);
        P[i]->SetName("P" + n);
        P[i]->SetParent(PDocs);
        P[i]->SetCaption(String());
        P[i]->SetTag(i);
        P[i]->SetEnabled(false);
        B[i] = new TSpeedButton(this);
        B[i]->SetName("B" + n);
        B[i]->SetParent(P[i]);
        B[i]->SetCaption("...");
        // One group with all-up allowed: at most one slot button is down, and none when no
        // document is in front.
        B[i]->SetGroupIndex(1);
        B[i]->SetAllowAllUp(true);
        B[i]->SetLayout(blGlyphRight);
        B[i]->SetTag(i);
        B[i]->SetAlign(alClient);
        // The slot number is captured by value, as the loop variable is gone by the time of the
        // click.
        B[i]->OnClick = [this, i](TObject *) { SlotClick(i); };
    }
}

void TQlvSForm::SetUpMultiDocuments()
{
    TQlvDBDataViewInfo *info = Get_Info();
    // DoShow comes here at each showing, so the object of an earlier one is freed first.
    delete MultiFormsObj;
    MultiFormsObj = new TMultiFormsObj(info ? info->Module() : nullptr, this);
    MultiFormsObj->PBtn = PDocs;
    // The document bar takes the place of the title bar, and its own close button passes its click
    // to BClose.
    PTitle->SetVisible(false);
    SetBorderStyle(bsNone);
    SetBorderWidth(0);
    PFindText->SetVisible(false);
    SetColor(clBlack);
    LAll->Font()->SetStyle(TFontStyles{fsBold});
    PSpeedBtn->SetColor(TColor(0x00444444));
    LAll->Font()->SetColor(clWhite);
    PFilter->SetColor(TColor(0x00333333));
    SetFilterRowColor(TColor(0x00DDDDDD));
    Grid->SetColor(TColor(0x00E8E8E8));
    // Covers the main form, reaching 3 pixels past its left, top and right edges. Moving up by 3
    // and adding 3 to the height leaves the bottom edges level.
    if (TCustomForm *m = Application ? Application->MainForm() : nullptr)
        SetBounds(m->Left() - 3, m->Top() - 3, m->Width() + 6, m->Height() + 3);
}

// Opens the view's table just long enough to read the first field of its record. The result is 0
// when the table has no fields or something fails, which the caller takes as nothing to edit.
int64_t MultiDocumentCode(TQlvDBTable *Table, TQlvDBDataViewProps *View)
{
    // the table is read for the code only: its open and close handlers stay out of it
    int64_t code = 0;
    try
    {
        Table->SetCurrentView(View);
        // The four handlers are kept in locals and put back after the inner catch, so they return
        // even when opening or reading fails.
        auto afterOpen = Table->AfterOpen, afterClose = Table->AfterClose, beforeClose = Table->BeforeClose,
             beforeOpen = Table->BeforeOpen;
        Table->AfterOpen = nullptr;
        Table->AfterClose = nullptr;
        Table->BeforeClose = nullptr;
        Table->BeforeOpen = nullptr;
        try
        {
            if (!Table->Active())
                Table->Open();
            if (Table->FieldCount() > 0)
                code = Table->Fields(0)->AsLargeInt();
            // The table is left closed, including when it was already open on entry.
            Table->Close();
        }
        catch (...)
        {
            code = 0;
        }
        Table->AfterOpen = afterOpen;
        Table->AfterClose = afterClose;
        Table->BeforeClose = beforeClose;
        Table->BeforeOpen = beforeOpen;
    }
    catch (...)
    {
        code = 0;
    }
    return code;
}

void TQlvSForm::EditRecordMulti(int)
{
    // Nothing is done without a handler, without the documents object or when it reports too many
    // forms. AddRecordMulti has the same test and returns 0.
    if (!On_EDIT_MULTI || !MultiFormsObj || MultiFormsObj->TooManyForms())
        return;
    Grid->SetSearch(String());
    // Disabled while the document opens so that a second click cannot open it again; enabled on
    // the exception path too.
    BEdit1->SetEnabled(false);
    try
    {
        BEGIN_DATABASE_OPERATION();
        // MultiDocumentCode does not let exceptions out, so the closing END_DATABASE_OPERATION is
        // reached.
        int64_t code = FTable ? MultiDocumentCode(FTable, FViewProps) : 0;
        END_DATABASE_OPERATION();
        if (code != 0)
            On_EDIT_MULTI(reinterpret_cast<TObject *>(MultiFormsObj), code, TipDoc());
    }
    catch (...)
    {
        BEdit1->SetEnabled(true);
        throw;
    }
    BEdit1->SetEnabled(true);
}

int64_t TQlvSForm::AddRecordMulti(int)
{
    if (!On_EDIT_MULTI || !MultiFormsObj || MultiFormsObj->TooManyForms())
        return 0;
    BAdaug1->SetEnabled(false);
    int64_t code = 0;
    try
    {
        // The code passed is 0, which tells a new document from an existing one; EditRecordMulti
        // never passes 0.
        On_EDIT_MULTI(reinterpret_cast<TObject *>(MultiFormsObj), code, TipDoc());
    }
    catch (...)
    {
        BAdaug1->SetEnabled(true);
        throw;
    }
    BAdaug1->SetEnabled(true);
    return code;
}

void TQlvSForm::SlotClick(int Slot)
{
    // SkipDownEvent marks times when the buttons change without a user's click, and those must not
    // select a document.
    if (!MultiFormsObj || MultiFormsObj->SkipDownEvent)
        return;
    // The document in front is released first, so a click on an empty slot leaves none selected.
    MultiFormsObj->ReleaseCurrent();
    if (Slot < MultiFormsObj->Cate && Slot < TMultiFormsObj::MaxItems)
        MultiFormsObj->SelectItem(MultiFormsObj->Items[Slot], true);
}

void TQlvSForm::BDeleteClick()
{
    // Deleting is refused while documents are open, since one of them may belong to a selected
    // record.
    if (MultiFormsObj && MultiFormsObj->ItemsCount() > 0)
    {
        MultiLangMsgDlg("Inchide documentele...", String(), mtError, taCenter, TMsgDlgButtons{mbOK}, mbOK, 0);
        return;
    }
    Grid->DeleteSelectedRecords();
    if (Qlv_Testare)
        MultiLangMsgDlg(QlvCtrlText("Gata!", &TMLCtrl32::mlGata), String(), mtInformation, taCenter,
                        TMsgDlgButtons{mbOK}, mbOK, 0);
}

// Raises the shutdown flags together. ShutDown_InProgress makes later clicks hide the controls,
// while ShutDown_App lets CloseQuery pass with documents open and makes WriteSettings do nothing.
void TQlvSForm::StartShutDown()
{
    ShutDown_InProgress = true;
    ShutDown_App = true;
    RestatNoWait_Quelvar = true;
    ShutDown_Quelvar_Start = Now();
    ShutDown_Quelvar_Interval = 1;
}

void TQlvSForm::ApplyDesign()
{
    // The filter colour is stored even when there is no theme, because PrepareFilterRow uses it
    // for views filtered on the server.
    FilterColor = ApplyViewTheme(FilterColor);
    if (!Theme())
        return;
    const TColor view = Color();
    PTitle->SetColor(view);
    PSys->SetColor(view);
    PSpeedBtn->SetColor(GetLighter(view, 40));
    PFindText->SetColor(GetLighter(view, 40));
    GFilter->SetColor(FilterColor);
    PFilter->SetColor(FilterColor);
    PDate->SetColor(FilterColor);
}

void TQlvSForm::HideTitle()
{
    SetVisibleTitleBar(false);
    PTitle->SetVisible(false);
}

int TQlvSForm::TipDoc()
{
    TQlvDBDataViewInfo *info = Get_Info();
    TQlvDBModule *m = info ? info->Module() : nullptr;
    // Without a module there is no document type, and 0 says so. Two modules are recognised by
    // name and give a fixed number whatever their Tag.
    if (!m)
        return 0;
    if (m->Name() == "EmulareDB" || m->Name() == "VPosDB")
        return 64;
    return int(m->Tag());
}

void TQlvSForm::SetEditPos()
{
    if (!FEditForm)
        return;
    // Centres the edit form and sets it 6 pixels higher: on a screen of 1080 a form of 600 gets
    // (1080 - 600 - 12) / 2 = 234, not 240.
    FEditForm->SetLeft((Screen->Width() - FEditForm->Width()) / 2);
    FEditForm->SetTop((Screen->Height() - FEditForm->Height() - 12) / 2);
}

void TQlvSForm::MultiCaption()
{
    if (TitleBar())
        LAll->SetCaption(TitleBar()->GetCaption());
}

void TQlvSForm::AddCustomizers()
{
    AddRegisteredCustomizers(*this, typeid(TQlvSForm));
}

int TQlvSForm::ShowForm(TComponent *Control, int NewWidth, int NewHeight)
{
    // The sizes are given for 96 pixels per inch. At 120 the factor is 1.25 and a width of 500
    // becomes 625. A size of 0 stays 0 and keeps the form's current one.
    const double k = double(PixelsPerInch()) / 96.0;
    NewWidth = int(NewWidth * k + 0.5);
    NewHeight = int(NewHeight * k + 0.5);
    Qlv_Form_ViewMic = this;
    AddCustomizers();
    AlignControl = Control;
    if (NewWidth > 0)
        SetWidth(NewWidth);
    if (NewHeight > 0)
        SetHeight(NewHeight);
    // The order matters: the earlier grid has to be saved before its variable takes this form's
    // grid.
    Qlv_PrevViewGrid = Qlv_LastViewGrid;
    Qlv_LastViewGrid = Grid;
    return ShowModal();
}

// Hides what could start work or show data. The close buttons are not in the list, so the user can
// still leave.
void TQlvSForm::BlockControls()
{
    for (TControl *c : std::initializer_list<TControl *>{PFilter, BEdit, BAdaug, SpeedB, EkivB, BObj, BPU, BarhivaDoc,
                                                         PGrid, PDocs, BEdit1, BAdaug1, BDelete, SiglaBlack100L})
        c->SetVisible(false);
}

// ---- show

void TQlvSForm::DoShow()
{
    // Order matters throughout. The view is bound before its settings are read, columns are
    // complete before the filter cells are fitted, and the buttons are set before a shutdown hides
    // them.
    TQlvDBDataViewInfo *info = Get_Info();
    // the base binds and positions the view first
    TQlvDBSearchBaseForm::DoShow();
    const bool useDate = info && info->UseDate;
    PDate->SetVisible(useDate);
    // The forecast date cannot lie before today, so the lower limit is moved first and the date
    // then set within it.
    XD->SetMinDate(Date());
    XD->SetDate(Date());
    // Without the date controls a strip of 7 pixels remains above the information text.
    PTopInfo->SetHeight(useDate ? 28 : 7);
    SpeedB->SetVisible(info && info->UseInfo);
    EkivB->SetVisible(info && info->UseEkiv);
    BObj->SetVisible(info && info->UseObj);
    PrepareFilterRow();
    SetVisibleTitleBar(true);
    PTitle->SetVisible(true);
    // Decides both reading and writing: WriteSettings tests the same flag, so a design or test
    // session does not alter the user's file.
    if (info)
        info->PersistanceEnabled = !ComponentState().Contains(csDesigning) && !Qlv_Testare;
    Grid->BeforeRefreshView = info ? info->BeforeRefreshView : nullptr;
    if (info && info->PersistanceEnabled)
        ReadSettings();
    TDataSet *ds = Grid->GetTable();
    // Set after binding, when the dataset is known. CloseQuery takes it off again, as it captures
    // this form.
    if (ds)
        ds->AfterScroll = [this](TDataSet *d) { AfterScroll(d); };
    if (ds && Grid->Columns()->Count() > 0 && Grid->Column(0)->Field())
        SwitchToFieldIndex(ds, Grid->Column(0)->FieldName(), false);
    // A single-document view that allows an empty filter can load by itself when ViewPopulat is
    // set. The value is stored in the info object and so holds for later showings.
    if (info && !info->ForteazaToate)
        info->ForteazaToate = info->SingleDocument && ViewPopulat && info->FiltruVid;
    if (info && info->ForteazaToate)
    {
        // Rows already there are used as they are; the filter is applied only when there is no
        // record to stand on.
        if (HasCurrentRecord(ds))
            Grid->SetFocus();
        else
            ApplyFilterRow();
    }
    if (Qlv_AutoInfo && SpeedB->Visible())
    {
        ShowInfo(true);
        if (HasCurrentRecord(ds))
            FillInfo();
    }
    const bool all = info && info->UseSelectAll;
    N2->SetVisible(all);
    Selecteazatoate1->SetVisible(all);
    BSelectAll->SetVisible(all);
    BPU->SetVisible(info && info->OnShowPretIntrare);
    BarhivaDoc->SetVisible(info && info->OnShowArhivaDoc);
    for (int i = 0; i < Grid->Columns()->Count(); ++i)
    {
        TQlvDBColumn *c = Grid->Column(i);
        // Numbers go right, types marked 3 and check marks go to the centre and the rest to the
        // left, both now and for the columns AddExtraColumns has added.
        c->SetDynamicWidth(true);
        c->SetTitluLeft(1);
        c->SetAlignment(c->DataType == 3 || c->CheckMarkColor >= 0 ? taCenter
                        : c->DataType == 1                       ? taRightJustify
                                                                 : taLeftJustify);
    }
    Grid->ResizeFilterColumns();
    if (Grid->CanFocus() || Visible())
    {
        // With a record to pick the keyboard goes to the grid, so Enter chooses at once; without
        // one it goes to the filter row.
        if (HasCurrentRecord(ds))
            ActiveControlFocus(Grid);
        else
            ActiveControlFocus(GFilter);
    }
    if (SaveTop != -1 && SaveLeft != -1)
        SetBounds(SaveLeft, SaveTop, Width(), Height());
    OldTop = Top();
    OldLeft = Left();
    if (TQlvDBColumn *sorted = Grid->SortedColumn())
    {
        const uint8_t way = sorted->SortedWay();
        // Passing through 0 makes the second call a real change of value, so the sort order is set
        // again on the newly shown rows.
        sorted->SetSortedWay(0);
        sorted->SetSortedWay(way);
    }
    ArangeForm();
    // Must be set before the click is posted, because BTouchScreenClick returns at once on a form
    // that is not activated.
    Activated = true;
    if (TouchScreenMode)
    {
        FocusIndex = ActiveControl() == Grid ? 0 : 1;
        // Posted and not called, so the keyboard opens once the form has finished showing.
        // FocusIndex is 0 for the grid and 1 for the filter row.
        PostMessage(BTouchScreen->Handle(), BM_CLICK, 0, 0);
    }
    EnableButtons();
    if (info)
    {
        if (!info->EditMode().Contains(eoAdd))
            MsgHolderTraceP("Add:", "denied");
        if (!info->EditMode().Contains(eoView))
            MsgHolderTraceP("View:", "denied");
        if (!info->EditMode().Contains(eoEdit))
            MsgHolderTraceP("Edit:", "denied");
    }
    BTestViews->SetVisible(Qlv_TestViews);
    PScanare->SetVisible(info && info->ScanareCodBare);
    if (!info || info->SingleDocument)
    {
        // The form object can be shown again for another kind of view, so a documents object left
        // from before is dropped here.
        delete MultiFormsObj;
        MultiFormsObj = nullptr;
    }
    else
        SetUpMultiDocuments();
    // Stands last because the steps above make some of these controls visible again.
    if (ShutDown_InProgress)
        BlockControls();
}

void TQlvSForm::ActiveControlFocus(TWinControl *c)
{
    // Making an invisible control active raises an error, so the request is dropped.
    if (c->Visible())
        SetActiveControl(c);
}

void TQlvSForm::ArangeForm()
{
    TControl *ac = dynamic_cast<TControl *>(AlignControl);
    if (!AlignControl && !FixedPosition)
    {
        SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
        return;
    }
    if (AlignControl == reinterpret_cast<TComponent *>(1) || !ac || !FViewProps)
        return;
    const double k = double(PixelsPerInch()) / 96.0;
    // Places the form like a drop-down list: under the control if it fits, otherwise above it,
    // otherwise cut to the larger of the two spaces. The width is handled in the same way.
    const TPoint o = ac->ClientToScreen(TPoint(0, 0));
    const int X = o.X, Y = o.Y;
    // Keeps 28 pixels free at the bottom and 5 at the right, scaled with the screen's resolution.
    const int usableH = Screen->Height() - int(28 * k), usableW = Screen->Width() - int(5 * k);
    int top = Y + ac->Height(), left = X, w = Width(), h = Height();
    if (top + h > usableH)
    {
        // Say the usable height is 1052 and the control is 20 high. At Y = 800 a form of 400 would
        // end at 1220, so it goes above, at 400. At Y = 300 a form of 900 fits nowhere; 732 are
        // free below against 300 above, so it stays below with a height of 732.
        if (Y - h > 0)
            top = Y - h;
        else if (Y < usableH - top)
            h = usableH - top;
        else
        {
            top = 0;
            h = Y;
        }
    }
    if (left + w > usableW)
    {
        const int r = X + ac->Width();
        // Above or below, a form too wide is lined up with the control's right edge: with that
        // edge at 1800 and a width of 600 it starts at 1200.
        if (r - w > 0)
            left = r - w;
        else if (r < usableW - X)
            w = usableW - X;
        else
        {
            left = 0;
            w = r;
        }
    }
    SetBounds(left, top, w, h);
}

// ---- buttons

void TQlvSForm::EnableButtons()
{
    // Customize runs first, so what follows works on the buttons as the customizers left them.
    if (!ShutDown_InProgress)
        Customize();
    TQlvDBDataViewInfo *info = Get_Info();
    const TQlvDBEditMode m = info ? info->EditMode() : TQlvDBEditMode();
    TDataSet *ds = _View();
    // While this is off no add or details request is accepted, whatever the rights in EditMode.
    const bool changes = Qlv32_DataSincron;
    const bool current = ds && ds->Active() && ds->RecordCount() > 0;
    const bool canAdd = changes && m.Contains(eoAdd);
    const bool canView = changes && m.Contains(eoView) && current;
    BAdaug->SetVisible(m.Contains(eoAdd));
    BEdit->SetVisible(m.Contains(eoView) && current);
    // A tag of 1 makes BAdaugClick and BEditClick return at once. The button can therefore be
    // visible and still refuse, while the menu items show the refusal by being disabled.
    BAdaug->SetTag(canAdd ? 0 : 1);
    BEdit->SetTag(canView ? 0 : 1);
    // the tags above carry the refusal; the buttons keep their slot numbers for the layout
    Adaug1->SetEnabled(canAdd);
    Detalii1->SetEnabled(canView);
    if (!info || info->SingleDocument)
        Toolbar->SetVisible(false);
    else
    {
        Toolbar->SetVisible(true);
        // The bar's buttons take their state from the title buttons, so they must be read before
        // the two lines below hide those.
        BEdit1->SetEnabled(BEdit->Visible());
        BAdaug1->SetEnabled(BAdaug->Visible());
        BEdit->SetVisible(false);
        BAdaug->SetVisible(false);
    }
    // these buttons' clicks are recorded with the current record (SolveWiz), not by the buttons
    for (TQlvGlassButton *b : {BEdit, BAdaug, SpeedB, EkivB, BObj, BPU, BarhivaDoc})
        b->FaraAddWiz = true;
    btnColoaneSuplimentareView->SetVisible(info && info->AreColoaneSuplimentare);
    // Comes last, since the widths depend on which buttons ended up visible.
    ToolbarResize();
}

// Records a button click together with the current row while recording is on. The grid's entry
// with the first column's text goes first, so the row is known before the button that acts on it.
void TQlvSForm::SolveWiz(TQlvGlassButton *B, bool isEdit)
{
    if (!Qlv_WizzStarted)
        return;
    String keys;
    if (Grid->Columns()->Count() > 0 && Grid->Column(0)->Field())
        keys = Grid->Column(0)->Field()->Text();
    if (isEdit)
        keys.remove("[Enter]");
    Grid->KeysBuffer = keys;
    Grid->AddWiz();
    if (B)
    {
        const bool was = B->FaraAddWiz;
        // These buttons have their own recording turned off by EnableButtons. It is allowed for
        // this one call, and the earlier value is then put back.
        B->FaraAddWiz = false;
        B->AddWiz();
        B->FaraAddWiz = was;
    }
}

void TQlvSForm::ToolbarResize()
{
    // Hidden while the buttons move, so the bar is drawn once in its final form.
    PSys->SetVisible(false);
    int left = 2;
    for (int i = 1; i <= 8; ++i)
        if (Btn[i] && Btn[i]->Visible())
        {
            Btn[i]->SetLeft(left);
            left += Btn[i]->Width() + 2;
        }
    PSys->SetWidth(left);
    PSys->SetVisible(true);
}

// ---- choose, add, details

void TQlvSForm::InternalGridKeyPress(char16_t &Key)
{
    // 13 is Enter; other keys are left to the grid.
    if (Key != 13)
        return;
    Qlv_AutoData = PInfo->Visible();
    try
    {
        InternalOnChoose();
    }
    catch (...)
    {
        Qlv_AutoData = false;
        throw;
    }
    Qlv_AutoData = false;
}

// The common path for Enter, double click, a newly added record and SelectAll. The view's OnChoose
// may refuse the row; if it agrees, AfterChoose runs, and then the row is opened for editing or
// the form closes with mrOk. A multi-select view does neither and stays open.
void TQlvSForm::InternalOnChoose()
{
    if (ComponentState().Contains(csDesigning))
        return;
    TDataSet *ds = _View();
    if (Grid->Columns()->Count() > 0 && Grid->Column(0)->Field())
        Grid->KeysBuffer = Grid->Column(0)->Field()->Text() + "[Enter]";
    Grid->AddWiz();
    // A view without an OnChoose handler accepts each row.
    bool canChoose = true;
    QChar key(13);
    if (FViewProps && FViewProps->OnChoose)
        FViewProps->OnChoose(key, ds, canChoose);
    Grid->SetSearch(String());
    TQlvDBDataViewInfo *info = Get_Info();
    if (canChoose)
    {
        if (FViewProps && FViewProps->AfterChoose)
            FViewProps->AfterChoose(ds);
        if (!FViewProps || !FViewProps->MultiSelect)
        {
            // In views that edit on double click, and in those with several documents, choosing
            // means opening the record, so the form result is left as it was.
            if (info && (info->EditOnDblClick || !info->SingleDocument))
            {
                if (info->SingleDocument)
                    EditRecord(HelpContext());
                else
                    EditRecordMulti(HelpContext());
            }
            else
            {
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
                MsgHolderTrace("@ales:" + text);
                SetModalResult(mrOk);
            }
        }
    }
    // A filter over the grid's own rows has done its work once a row is chosen, so its cells are
    // emptied even when the choice was refused.
    if (Grid->UseFilter)
    {
        Grid->SetSearch(String());
        Grid->ClearFilterCells(0);
    }
}

void TQlvSForm::BAdaugClick()
{
    // Kept before the refusal test and before anything that clears the search, so the add form can
    // still use what the user was looking for.
    Grid->SetLastSearchText(Grid->SearchText());
    if (BAdaug->Tag() == 1)
        return;
    SolveWiz(BAdaug);
    if (Get_Info() && !Get_Info()->SingleDocument)
    {
        AddRecordMulti(HelpContext());
        return;
    }
    TPopupMenu *menu = PopupMenu();
    // The form has no popup menu while the edit form is open, so its commands cannot be started a
    // second time; it is put back on the exception path too.
    SetPopupMenu(nullptr);
    int64_t code = 0;
    try
    {
        code = AddRecord(HelpContext());
        EnableButtons();
    }
    catch (...)
    {
        SetPopupMenu(menu);
        throw;
    }
    SetPopupMenu(menu);
    if (Grid->Visible() && !ShutDown_InProgress && Grid->CanFocus())
        Grid->SetFocus();
    // A positive code means a record was saved. The view is moved to it by its first field and the
    // record is chosen as if the user had pressed Enter on it.
    if (code > 0)
    {
        if (_View() && _View()->Active() && _View()->FieldCount() > 0)
            _View()->Locate(_View()->Fields(0)->FieldName(), Variant(code));
        InternalOnChoose();
    }
    if (Qlv_Testare)
        MultiLangMsgDlg(QlvCtrlText("Gata!", &TMLCtrl32::mlGata), String(), mtInformation, taCenter,
                        TMsgDlgButtons{mbOK}, mbOK, 0);
}

void TQlvSForm::BEditClick()
{
    if (BEdit->Tag() == 1)
        return;
    // The second argument marks an edit, for which SolveWiz drops "[Enter]" from the recorded
    // text.
    SolveWiz(BEdit, true);
    if (Get_Info() && !Get_Info()->SingleDocument)
    {
        EditRecordMulti(HelpContext());
        return;
    }
    TPopupMenu *menu = PopupMenu();
    SetPopupMenu(nullptr);
    try
    {
        EditRecord(HelpContext());
    }
    catch (...)
    {
        SetPopupMenu(menu);
        throw;
    }
    SetPopupMenu(menu);
    if (Grid->Visible() && !ShutDown_InProgress && Grid->CanFocus())
        Grid->SetFocus();
    if (Qlv_Testare)
        MultiLangMsgDlg(QlvCtrlText("Gata!", &TMLCtrl32::mlGata), String(), mtInformation, taCenter,
                        TMsgDlgButtons{mbOK}, mbOK, 0);
}

void TQlvSForm::BTouchScreenClick(int Caz)
{
    // Stops a second keyboard from opening over the first, and any call made before the form has
    // finished showing.
    if (!Activated || (FrmDBAlphaKeys && FrmDBAlphaKeys->Visible()))
        return;
    const bool canAdd = BAdaug->Visible() && BAdaug->Tag() == 0, canEdit = BEdit->Visible() && BEdit->Tag() == 0;
    // The letters tell the keyboard which of its keys to offer: "AD" with both rights, "A" or "D"
    // with one, nothing with neither.
    String allowed = String(canAdd ? "A" : "") + (canEdit ? "D" : "");
    const int r = TFrmDBAlphaKeys::ExecuteDB(false, Caz, Grid, GFilter, nullptr, String(), allowed, this, false,
                                             String());
    // The answer 1 chooses the row, 6 adds and 14 opens the details. Another answer, or one whose
    // right is missing, closes the view with mrCancel.
    if (r == 1)
    {
        char16_t k = 13;
        InternalGridKeyPress(k);
    }
    else if (r == 6 && canAdd)
        BAdaugClick();
    else if (r == 14 && canEdit)
        BEditClick();
    else
        SetModalResult(mrCancel);
}

void TQlvSForm::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    if (Key == VK_F3)
    {
        // In a grid with a separator column F3 shows or hides the secondary columns. In other
        // views it toggles the information panel.
        if (Grid->SeparatorColumn() > 0)
        {
            if (TQlvDBCustomGrid::Hooks().ShowHideSecundaryColls)
                TQlvDBCustomGrid::Hooks().ShowHideSecundaryColls(Grid);
            Grid->SetFocus();
        }
        else if (SpeedB->Visible())
            SpeedBClick();
        // Zero marks the key as used; F3 does not reach the base form, even when there was nothing
        // to do.
        Key = 0;
        return;
    }
    if (Shift.Contains(ssAlt))
    {
        // the underlined letters of the system buttons, whose captions are not drawn
        TQlvGlassButton *b = nullptr;
        // Letter keys arrive as the codes of the capital letters, so these cases hold whatever the
        // state of Shift or Caps Lock.
        switch (Key)
        {
        case 'A':
            b = BAdaug;
            break;
        case 'D':
            b = BEdit;
            break;
        case 'I':
            b = SpeedB;
            break;
        case 'C':
            b = BSearch;
            break;
        case 'F':
            b = BFilter;
            break;
        case 'T':
            b = BSelectAll;
            break;
        default:
            break;
        }
        // A hidden or disabled button does not take the key, which then goes on to the base form.
        if (b && b->Visible() && b->Enabled())
        {
            b->Click();
            Key = 0;
            return;
        }
    }
    TQlvDBSearchBaseForm::KeyDown(Key, Shift);
}

void TQlvSForm::Resize()
{
    TQlvDBSearchBaseForm::Resize();
    // The constructor sizes the form before BuildLayout has made the grid, so the filter cells are
    // fitted only on a visible form that has one.
    if (Visible() && Grid)
        Grid->ResizeFilterColumns();
}

// ---- filter row

void TQlvSForm::SetFilterRowColor(TColor c)
{
    GFilter->SetColor(c);
    GFilter->SetFixedColor(c);
}

// The rows the grid filtered in memory: the grid keeps its record filter, the dataset is shown whole
void TQlvSForm::DropLocalFilter()
{
    Grid->ClearFilterList();
    if (TDataSet *ds = Grid->GetTable())
        ds->SetFiltered(false);
}

void TQlvSForm::PrepareFilterRow()
{
    TQlvDBDataViewInfo *info = Get_Info();
    // SQLFiltered decides the starting mode. UseFilter on the grid is its opposite: the grid
    // filters its own rows only when the server does not.
    const bool sql = info && info->SQLFiltered;
    PFilter->SetHeight(PSpeedBtn->Height() + (PixelsPerInch() == 96 ? 18 : 20));
    GFilter->SetColWidths(0, 12);
    BFilter->SetWidth(BSearch->Width());
    GFilter->SetEnabled(true);
    Grid->UseFilter = !sql;
    BFilter->SetVisible(sql);
    BFilter->SetBounds(0, BSearch->Top(), BFilter->Width(), BSearch->Height());
    Grid->ResizeFilterColumns();
    Grid->ClearFilterCells(0);
    if (!ShutDown_InProgress)
        ActiveControlFocus(GFilter);
    // Puts the cell in edit mode, so a condition can be typed without a further key. A view that
    // is not filtered on the server then gives the focus back to the grid below.
    GFilter->SetEditorMode(true);
    if (!sql)
    {
        SetFilterRowColor(LocalFilterColor);
        LAll->SetCaption(QlvCtrlText("Toate inregistrarile disponibile pe SERVER",
                                     &TMLCtrl32::mlToateInregistrarileDisponibilePeServer));
        if (!ShutDown_InProgress)
            ActiveControlFocus(Grid);
    }
    else
        SetFilterRowColor(FilterColor);
}

void TQlvSForm::ApplyFilterRow()
{
    // The open panel would describe a row that the filter may remove, so it is closed unless
    // information is set to show by itself.
    if (!Qlv_AutoInfo)
        ShowInfo(false);
    Grid->DoFiltrate();
}

void TQlvSForm::GridDoToate(bool &SQLFiltering, bool)
{
    // Showing all uses the same path as filtering: with the cells empty, GridDoFiltrare builds an
    // empty condition.
    if (!ComponentState().Contains(csDesigning))
        GridDoFiltrare(SQLFiltering);
}

void TQlvSForm::GridDoFiltrare(bool &SQLFiltering)
{
    if (ComponentState().Contains(csDesigning))
        return;
    IsEkivView = false;
    // The answer starts as false, so each early return leaves the filtering to the grid.
    SQLFiltering = false;
    if (Grid->UseFilter)
        return; // the grid filters the rows it holds
    TQlvDBDataViewInfo *info = Get_Info();
    if (info && info->OnCustomizeSqlText)
        info->OnCustomizeSqlText(info);
    if (!Qlv_AutoInfo)
        ShowInfo(false);
    if (info && info->SQLFiltered && FViewProps)
    {
        SQLFiltering = true;
        String filter = Grid->ComposeFilter();
        // An empty condition would bring the whole table. Unless the view allows that, "1=0"
        // returns no rows, and a short message and the focus lead the user to the filter row.
        if (filter.isEmpty() && !info->FiltruVid)
        {
            filter = "1=0";
            const TPoint p = BFilter->ClientToScreen(TPoint(BFilter->Width() + 1, BFilter->Height() + 1));
            ShowTimeMessage(2, BFilter, p.X, p.Y, 140, 30, faceNoFilter);
            ActiveControlFocus(GFilter);
        }
        FViewProps->SetSQLFilterText(filter);
        FViewProps->SetSQLFilteringEnabled(true);
        if (TDataSet *v = _View(); v && v->Active())
        {
            // the same text again does not reload by itself
            v->Close();
            v->Open();
        }
        else if (v)
            v->Open();
    }
    // Read after the reload, so the count is that of the new rows.
    LAll->SetCaption(CountText(Grid->GetTable()) + " " + Grid->FilterCaption);
    MsgHolderTrace("##", LAll->Caption());
    EnableButtons();
    Grid->Invalidate();
    if (Grid->Columns()->Count() > 0)
    {
        TQlvDBColumn *c = Grid->Column(0);
        Grid->SetSortedColumn(c);
    }
    if (TDataSet *ds = Grid->GetTable(); ds && ds->Active())
        ds->First();
}

// Applies a condition made by the caller and not typed in the row. F alone selects the records;
// Col and Cond serve the caption, where an empty Cond is replaced by the text for the current
// record.
void TQlvSForm::DoFiltru(const String &F, const String &Col, const String &Cond)
{
    Grid->ClearFilterCells(0);
    IsEkivView = false;
    if (FViewProps)
    {
        FViewProps->SetSQLFilterText(F);
        FViewProps->SetSQLFilteringEnabled(true);
        if (TDataSet *v = _View())
        {
            // Closed and opened even if the text is unchanged, so the rows are read again from the
            // server.
            v->Close();
            v->Open();
        }
    }
    const String count = CountText(Grid->GetTable());
    const String cond =
        Cond.isEmpty() ? QlvCtrlText("Inregistrarea curenta.", &TMLCtrl32::mlInregistrareaCurenta) : Cond;
    LAll->SetCaption(count + " $5@9 " + Col + "~=~@11 $1" + cond);
}

// Switches between the two filters. A server-filtered view that is on the local filter goes back
// to the server; in the other cases the row starts filtering the rows the grid holds. Text from
// one mode must not be read in the other, so the cells are emptied first.
void TQlvSForm::ShowHideGFilter()
{
    Grid->SetSearch(String());
    Grid->ClearFilterCells(0);
    TQlvDBDataViewInfo *info = Get_Info();
    const bool sql = info && info->SQLFiltered;
    if (sql && Grid->UseFilter)
    {
        // back to the server's filter
        Grid->UseFilter = false;
        DropLocalFilter();
        GFilter->SetEnabled(sql);
        SetFilterRowColor(sql ? SqlFilterColor : DisabledFilterColor);
        ActiveControlFocus(Grid);
        return;
    }
    Grid->UseFilter = true;
    SetFilterRowColor(LocalFilterColor);
    GFilter->SetEnabled(true);
    ActiveControlFocus(GFilter);
    // The current cell may be on the fixed column or past the last one after the columns changed;
    // editing needs a real cell.
    if (GFilter->Col() < 1 || GFilter->Col() >= GFilter->ColCount())
        GFilter->SetCol(GFilter->ColCount() > 1 ? 1 : 0);
    GFilter->SetEditorMode(true);
}

void TQlvSForm::BFilterClick()
{
    if (ComponentState().Contains(csDesigning))
        return;
    Grid->SetSearch(String());
    Grid->ClearFilterCells(0);
    // Unlike ShowHideGFilter this does not toggle: it goes to the server filter. A view without
    // one gets a disabled row and the focus in the grid.
    Grid->UseFilter = false;
    DropLocalFilter();
    TQlvDBDataViewInfo *info = Get_Info();
    const bool sql = info && info->SQLFiltered;
    GFilter->SetEnabled(sql);
    if (sql)
    {
        SetFilterRowColor(SqlFilterColor);
        if (GFilter->Col() < 1 || GFilter->Col() >= GFilter->ColCount())
            GFilter->SetCol(GFilter->ColCount() > 1 ? 1 : 0);
        GFilter->SetEditorMode(true);
        ActiveControlFocus(GFilter);
    }
    else
    {
        SetFilterRowColor(DisabledFilterColor);
        ActiveControlFocus(Grid);
    }
}

// ---- choice of all and deletion

void TQlvSForm::SelectAll()
{
    TDataSet *ds = Grid->GetTable();
    if (!ds)
        return;
    // Marked rows win over the whole view, and the count shown in the question follows the same
    // rule.
    const int selected = int(Grid->MultiSelectColl.size());
    const int n = selected > 0 ? selected : ds->RecordCount();
    if (MultiLangMsgDlg(
            QlvCtrlText("Alegi automat toate inregistrarile ?", &TMLCtrl32::mlAlegiAutomatToateInregistrarile),
            "Inregistrari: " + QString::number(n), mtWarning, taCenter, TMsgDlgButtons{mbYes, mbNo}, mbYes, 0) != mrYes)
        return;
    // The second question comes from 101 records up; 100 are taken after the first.
    if (n > 100 && MultiLangMsgDlg(MlFormat("Sunt %s inregistrari. Sigur ai nevoie de toate ?",
                                            std::vector<String>{QString::number(ds->RecordCount())}),
                                   String(), mtWarning, taCenter, TMsgDlgButtons{mbYes, mbNo}, mbYes, 0) != mrYes)
        return;
    TQlvDBDataViewInfo *info = Get_Info();
    // Lets the view's handlers know that the choices come in a series and not one at a time from
    // the user.
    if (info)
        info->InSelectAll = true;
    SkipSelectAll = false;
    BEGIN_DATABASE_OPERATION();
    // Undoes all that was begun above. It is called on both paths, so an error in one choice does
    // not leave the flag set or the database operation open.
    auto done = [&]
    {
        Grid->ClearSelection();
        if (info)
            info->InSelectAll = false;
        END_DATABASE_OPERATION();
    };
    try
    {
        if (Grid->MultiSelectField() != -1 && selected > 0)
        {
            // The loop runs over a copy, since a choice can change the grid's own list of marks.
            const std::vector<int64_t> codes = Grid->MultiSelectColl;
            const String field = ds->Fields(Grid->MultiSelectField())->FieldName();
            for (int64_t code : codes)
            {
                if (SkipSelectAll)
                    break;
                // A marked code that is no longer among the rows is passed over.
                if (ds->Locate(field, Variant(code)))
                    InternalOnChoose();
            }
        }
        else
        {
            // The screen does not follow the cursor through the whole view; the controls must be
            // enabled again even after an error, or the grid would stay frozen.
            ds->DisableControls();
            try
            {
                ds->First();
                while (!ds->Eof() && !SkipSelectAll)
                {
                    // Rows whose first field is not positive do not stand for a record and are
                    // skipped.
                    if (ds->Fields(0)->AsLargeInt() > 0)
                        InternalOnChoose();
                    ds->Next();
                }
            }
            catch (...)
            {
                ds->EnableControls();
                throw;
            }
            ds->EnableControls();
        }
    }
    catch (...)
    {
        done();
        throw;
    }
    done();
    // The records have been handled one by one, so mrCancel replaces the mrOk a choice may have
    // left, and the caller does not handle the last one again. A stopped run leaves the result as
    // it is.
    if (!SkipSelectAll)
        SetModalResult(mrCancel);
}

// ---- information panel

void TQlvSForm::ShowInfo(bool How)
{
    TDataSet *ds = Grid->GetTable();
    // The data controls are held still while the panel changes the grid's height.
    if (ds)
        ds->DisableControls();
    Splitter->SetVisible(How);
    PInfo->SetVisible(How);
    // Both are aligned to the bottom; the splitter is put just above the panel again, so that it
    // keeps dividing it from the grid.
    Splitter->SetTop(PInfo->Top() - Splitter->Height());
    if (ds)
        ds->EnableControls();
    if (How && Get_Info() && Get_Info()->BeforeShowInfo)
        Get_Info()->BeforeShowInfo(this);
    if (Grid->Visible() && Grid->CanFocus())
        Grid->SetFocus();
}

void TQlvSForm::SpeedBClick()
{
    SolveWiz(SpeedB);
    Screen->SetCursor(crHourGlass);
    try
    {
        if (Grid->CanFocus())
            Grid->SetFocus();
        if (!ComponentState().Contains(csDesigning))
        {
            // Shows a hidden panel and hides a visible one; the text is asked for only after
            // showing.
            ShowInfo(!PInfo->Visible());
            if (PInfo->Visible())
                DoOnInfo(DetaliatStoc->Checked(), DetaliatRezervari->Checked(), DetaliuPrevizionat->Checked(),
                         AlteSubunitati->Checked());
        }
    }
    catch (...)
    {
        Screen->SetCursor(crDefault);
        throw;
    }
    Screen->SetCursor(crDefault);
}

// The list keeps the number of each entry in its object pointer, so the pointer is cast back to a
// number. The result 0 means no restriction: the box is off or nothing is chosen.
int TQlvSForm::GetGestInfoStoc()
{
    if (!CDoarGestiunea->Checked() || CmbDoarGestiunea->ItemIndex() < 0)
        return 0;
    return int(reinterpret_cast<intptr_t>(CmbDoarGestiunea->Items()->Objects(CmbDoarGestiunea->ItemIndex())));
}

// Works as GetGestInfoStoc does, for the account combo, with 0 again for no restriction.
int TQlvSForm::GetContInfoStoc()
{
    if (!CDoarContul->Checked() || CmbDoarContul->ItemIndex() < 0)
        return 0;
    return int(reinterpret_cast<intptr_t>(CmbDoarContul->Items()->Objects(CmbDoarContul->ItemIndex())));
}

// The quiet way to fill the panel, for the timer and the first showing. DoOnInfo passes on the
// same data but also moves the focus to the grid and shows the wait cursor, which would disturb a
// user who is scrolling.
void TQlvSForm::FillInfo()
{
    TQlvDBDataViewInfo *info = Get_Info();
    if (info && info->OnInfo)
        info->OnInfo(_View(), InfoText, XD->Date(), DetaliatStoc->Checked(), DetaliatRezervari->Checked(),
                     DetaliuPrevizionat->Checked(), AlteSubunitati->Checked(), GetGestInfoStoc(), GetContInfoStoc());
}

void TQlvSForm::DoOnInfo(bool aDetaliatStoc, bool aDetaliatRezervari, bool aDetaliuPrevizionat, bool aAlteSubunitati)
{
    TQlvDBDataViewInfo *info = Get_Info();
    // The check boxes also change while the settings are read; with the panel hidden such a change
    // asks for nothing.
    if (ComponentState().Contains(csDesigning) || !PInfo->Visible() || !info || !info->OnInfo)
        return;
    Screen->SetCursor(crHourGlass);
    try
    {
        if (Grid->CanFocus())
            Grid->SetFocus();
        info->OnInfo(_View(), InfoText, XD->Date(), aDetaliatStoc, aDetaliatRezervari, aDetaliuPrevizionat,
                     aAlteSubunitati, GetGestInfoStoc(), GetContInfoStoc());
    }
    catch (...)
    {
        Screen->SetCursor(crDefault);
        throw;
    }
    Screen->SetCursor(crDefault);
}

void TQlvSForm::AfterScroll(TDataSet *)
{
    if (PInfo->Visible())
    {
        // Only notes that the row changed. Asking for the information at each row would slow down
        // scrolling, so the work waits for the timer.
        NeedShowInfo = true;
        LastAfterScroll = GetTickCount();
    }
    else
        NeedShowInfo = false;
}

void TQlvSForm::InfoTimerTick()
{
    if (!NeedShowInfo || !PInfo->Visible())
        return;
    // Waits until the user has rested for 250 ms. After a move at 1000, a tick at 1100 finds 100
    // ms and waits, and the tick at 1600 fills the panel.
    if (GetTickCount() - LastAfterScroll < 250)
        return;
    // Lowered before the call, so a handler that fails is not called again at each tick.
    NeedShowInfo = false;
    FillInfo();
}

// ---- settings

void TQlvSForm::ReadSettings()
{
    // Needs a view info object; DoShow calls it only when there is one. The file name is kept in
    // SaveName because WriteSettings must write to the same file.
    TQlvDBDataViewInfo *info = Get_Info();
    try
    {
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

void TQlvSForm::ReadChild()
{
    if (!Qlv_Testare)
    {
        try
        {
            TQlvDBSearchBaseForm::ReadChild();
            if (Qlv_AltaLimba)
                GetTrad();
            TQlvDBDataViewInfo *info = Get_Info();
            if (info && info->OnAddConfigColumns)
                info->OnAddConfigColumns(Grid);
            // The extra columns must exist before the saved grid configuration is read, so that it
            // can apply to them too.
            AddExtraColumns();
            ReadGridConfig();
            const int h = LoadInteger("InfoHeight", 100);
            // Leaves at least 100 pixels to the grid: with 700 in all and a filter of 44, the
            // panel gets no more than 556, even if the file was written on a larger screen.
            if (h > 0)
                PInfo->SetHeight(std::min(h, PTot->ClientHeight() - PFilter->Height() - 100));
            // Each default is the box's present state, so a key missing from the file changes
            // nothing.
            DetaliatStoc->SetChecked(LoadBoolean("DetaliatStoc", DetaliatStoc->Checked()));
            DetaliatRezervari->SetChecked(LoadBoolean("DetaliatRezervari", DetaliatRezervari->Checked()));
            DetaliuPrevizionat->SetChecked(LoadBoolean("DetaliuPrevizionat", DetaliuPrevizionat->Checked()));
            AlteSubunitati->SetChecked(LoadBoolean("AlteSubunitati", AlteSubunitati->Checked()));
            CDoarGestiunea->SetChecked(LoadBoolean("DoarGestiunea", CDoarGestiunea->Checked()));
            CDoarContul->SetChecked(LoadBoolean("DoarContul", CDoarContul->Checked()));
        }
        catch (...)
        {
            // The buttons are set on the failing path too, since the error is passed on and the
            // form opens all the same.
            EnableButtons();
            throw;
        }
    }
    EnableButtons();
}

void TQlvSForm::AddExtraColumns()
{
    TQlvDBDataViewInfo *info = Get_Info();
    if (!info)
        return;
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
        // A piece without a name cannot be bound to a field, and reading ends there; the pieces
        // after it are not used.
        if (alias.isEmpty())
            break;
        String title = alias;
        // The display text holds the titles between marks made of the name. In "<COD Cod client
        // COD>" the opening mark is 5 long and the closing one is found at 16, so the 10
        // characters from 6 on, "Cod client", are the title. Without marks the name itself serves.
        const String open = "<" + alias + " ", close = " " + alias + ">";
        const int a = Pos(open, display);
        if (a > 0)
        {
            const int b = PosEx(close, display, a + Length(open));
            if (b > 0)
                title = Copy(display, a + Length(open), b - a - Length(open)).trimmed();
        }
        title = TitleCase(title);
        TQlvDBColumn *c = Grid->GetColumnByFieldName(alias);
        // A column already bound to the name is used again, so showing the form twice does not add
        // it twice.
        if (!c)
            c = static_cast<TQlvDBColumn *>(Grid->Columns()->Add());
        c->SetReadOnly(true);
        c->Title()->SetCaption(title);
        c->Title()->SetAlignment(taCenter);
        c->SetFieldName(alias);
        c->SetWidth(50);
        c->SetSortable(true);
        c->DataType = 0;
        // The field exists only when the view is bound; until then the column keeps the plain
        // settings above.
        if (TField *f = c->Field())
            FormatColumnByField(c, f);
    }
}

// The key names must stay the same as in ReadChild, or the values would be written and never read
// back. Test runs write nothing.
void TQlvSForm::WriteChild()
{
    if (Qlv_Testare)
        return;
    TQlvDBSearchBaseForm::WriteChild();
    WriteGridConfig();
    SaveInteger("InfoHeight", PInfo->Height());
    SaveBoolean("DetaliatStoc", DetaliatStoc->Checked());
    SaveBoolean("DetaliatRezervari", DetaliatRezervari->Checked());
    SaveBoolean("DetaliuPrevizionat", DetaliuPrevizionat->Checked());
    SaveBoolean("AlteSubunitati", AlteSubunitati->Checked());
    SaveBoolean("DoarGestiunea", CDoarGestiunea->Checked());
    SaveBoolean("DoarContul", CDoarContul->Checked());
}

void TQlvSForm::WriteSettings()
{
    TQlvDBDataViewInfo *info = Get_Info();
    // ShutDown_App skips the writing, as does a view whose settings DoShow did not read; its
    // SaveName may be empty or from before.
    if (ShutDown_App || !info || !info->PersistanceEnabled)
        return;
    try
    {
        TQlvPersistenceConfig::SetPersistencePath(QlvAppDataPath() + SaveName);
        WriteObj(TQlvPersistenceConfig::GetWriter());
        TQlvPersistenceConfig::ReleaseWriter();
    }
    catch (...)
    {
        // written again at the next close
    }
    // Comes after the writing, which would otherwise create the file again.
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
}

// ---- close

bool TQlvSForm::CloseQuery()
{
    if (!TQlvDBSearchBaseForm::CloseQuery())
        return false;
    TQlvDBDataViewInfo *info = Get_Info();
    // Open documents hold the view open. A shutdown is let through, since no one may be there to
    // close them.
    if (!ShutDown_App && info && !info->SingleDocument && MultiFormsObj && MultiFormsObj->ItemsCount() > 0)
    {
        MultiLangMsgDlg("Inchide documentele...", String(), mtError, taCenter, TMsgDlgButtons{mbOK}, mbOK, 0);
        return false;
    }
    // Freed only after the close has been agreed to; a refused close must keep the object.
    delete MultiFormsObj;
    MultiFormsObj = nullptr;
    if (!Qlv_AutoInfo)
        ShowInfo(false);
    if (!ShutDown_App)
        if (TDataSet *ds = Grid->GetTable())
            ds->AfterScroll = nullptr;
    return true;
}

void TQlvSForm::DoClose(TCloseAction &Action)
{
    Grid->AddWiz();
    RemoveAll(true);
    InternalFormClose();
    // A coordinate is remembered only if it differs from the one noted in DoShow, so a form the
    // user left in place keeps -1 and is positioned anew next time.
    if (Top() != OldTop)
        SaveTop = Top();
    if (Left() != OldLeft)
        SaveLeft = Left();
    TQlvDBSearchBaseForm::DoClose(Action);
    if (ShutDown_App)
        return;
    // Comes after the base has closed the form, and also handles the reset asked for from the
    // menu.
    WriteSettings();
}
