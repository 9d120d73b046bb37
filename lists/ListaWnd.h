#pragma once
// What the list object needs of its window, grid, inspector, stacked cells and dashboard, and of the main
// window that holds list windows: the members it sets and calls.

#include "lists/Lista.h"
#include "lists/ListaColumns.h"

#include "framework/controls/QlvForms.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/rtl/Classes.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TDataSet;
class TDataSource;
class TField;
class TMenuItem;
class TPopupMenu;
class TTimer;
class TQlvStringGrid;
class TPanel;
class TEdit;
class TFrmSmartComp;

// A command of the list window (menu item or button): its state, which the window copies onto its button and
// menu item.
struct TListaCommand
{
    String Caption;
    intptr_t Tag = 0;
    bool Enabled = true;
    bool Visible = true;
    String Hint;
    std::function<void(TListaCommand *)> OnClick;
    TControl *Control = nullptr;
    TMenuItem *Item = nullptr;
    void Click()
    {
        if (OnClick)
            OnClick(this);
    }
};

// A part of the list window: its state, which the window copies onto its control.
struct TListaPanel
{
    bool Visible = true;
    bool Enabled = true;
    bool Blinking = false;
    String Hint;
    String Caption;
    uint32_t Color = 0;
    TControl *Control = nullptr;
};

// A grouping level of a list grid, or its grand total: looks, header and footer texts in both languages, the
// grouping field and the order, with its stored row.
class TQlvLGroupItem : public TObject
{
public:
    TQlvLista *FLista = nullptr;
    String FFieldName;
    bool FHasHeader = true, FHasFooter = true, FGrup = true;
    // FHeader/FFooter in the interface language, FHeader1/FFooter1 in the other one.
    String FHeader, FFooter, FDisplay;
    String FHeader1, FFooter1;
    // Look of the group's header and footer rows.
    TColor FColor = RGB(224, 224, 224);
    TFont FFont;
    TLineStyle FTopStyle = lsSimple, FBottomStyle = lsSimple;
    TColor FTopLine = clBlack, FBottomLine = clBlack;
    bool FHasNrCol = false, FPageBreak = false, FSkipInitSold = false, FDescrescator = false;
    int32_t FPrintHeight = 0, FCopilasi = 0, FCopilasiInternal = 0;
    String FTotalField; // at most 32 characters
    bool EnglishVer = false, FModified = false;
    int32_t GraficOrd = 0;
    TField *FieldRef = nullptr, *SelfFieldRef = nullptr, *CopilasiFieldRef = nullptr;

    // Keeps 32 characters; the field follows from the list's data set (or its group-description field).
    void SetTotalField(const String &Value);
    void SetPageBreak(bool Value);
    void SetFont(const TFont &Font) { FFont.Assign(Font); }
    void SetColor(TColor Value) { FColor = Value; }
    void SetHeader(const String &Value) { FHeader = Value; }
    void SetFooter(const String &Value) { FFooter = Value; }
    void SetHeader1(const String &Value) { FHeader1 = Value; }
    void SetFooter1(const String &Value) { FFooter1 = Value; }
    void SetModified(bool Value) { FModified = Value; }
    void SetLines(TLineStyle TopStyle, TLineStyle BottomStyle, TColor TopLine, TColor BottomLine);
    // Copies the stored settings of another group item; anything else is ignored.
    void Assign(const TObject *Source);
    // The item's columns of a LISTGROUPS row; a missing column raises.
    void SaveToDataset(TDataSet &DataSet) const;
    // Never raises: what was read before a failing column stays.
    void LoadFromDataset(TDataSet &DataSet, bool EnglishInterface);
};

class TInspectorHolder
{
public:
    TQlvLista *FLista = nullptr;
    bool Visible = false;
    bool Modified = false;
    int EngageCount = 0;
    // Shown in the window; the page shown (3 header texts, 4 footer texts) and the tab of each text set.
    bool Afisat = false;
    int PageIndex = 0, AntetTab = 0, FooterTab = 0;
    // The height edit that last took the focus, so that a pending edit is taken.
    String FocusedEdit;
    int TabsChanges = 0;
    void SetModified(bool v) { Modified = v; }
    void Engage() { ++EngageCount; }
    void InspectorTabsChange() { ++TabsChanges; }
    void MakeHeaderMenu() {}
    void SetupGroups() {}
};

// The grid a list is shown in: one title row holding the stacked title levels, then the result's data, group
// header, group footer and grand total rows, told apart by the row code "NrCrt". It paints every cell itself.
class TQlvLGrid : public TQlvDBCustomGrid
{
public:
    explicit TQlvLGrid(TComponent *AOwner);
    ~TQlvLGrid() override;
    // The displayed column at the selected index, none when there is none.
    TQlvListColumn *GetColumn();
    // The displayed column i: a copy of FVisibleCols[i] in the grid's own collection.
    TQlvListColumn *ListColumn(int i) const
    {
        return static_cast<TQlvListColumn *>(const_cast<TQlvLGrid *>(this)->Columns()->Items(i));
    }
    int ShownCount() const { return const_cast<TQlvLGrid *>(this)->Columns()->Count(); }
    // The list's column that displayed column i was made from; none past either collection.
    TQlvListColumn *SourceColumn(int i) const;
    // Selections are made on a displayed column and on its list column alike.
    void SetSelectata(int i, bool On);
    void SetTitleSelectat(int i, int Level, bool On);

    // The list's shown columns, in order: displayed column i of the grid is FVisibleCols[i].
    std::vector<std::unique_ptr<TQlvListColumn>> FVisibleCols, FNeafisateCols, FVoodooCols;
    std::vector<TQlvLGroupItem> FGroups;
    TQlvLGroupItem FTotalGeneral;
    bool FInitColumnsDone = false;
    TLineStyle FBorderStyle = lsSimple;
    TColor FBorderColor = RGB(192, 192, 192);
    int32_t FNewFixedRows = 0;
    // The column whose titles are being edited: its title area is framed.
    TQlvListColumn *FTitleEditCol = nullptr;
    int32_t FLastVisibleGroup = 0;
    int32_t LastVisibleHeaderStart = 0, LastVisibleFooterStart = 0;
    String MessageNullGroup;
    bool MessageNullGroupDone = false;
    // The balance columns' EXP_n fields of the final selection; balances shown only under the standard grouping.
    String ListaSoldCols;
    bool MusaiFaraSoldVisible = false, TrebuieMesajSold = false;
    // The group row to flash once.
    int32_t GlobalID = 0;
    int ClickXCoord = 0, ClickYCoord = 0;
    int32_t MaxRowHeight = 1;
    bool Centralizat = false;
    bool Modified = false;
    bool LargeTableMode = false;
    TInspectorHolder *Inspector = nullptr;
    // The column the cursor is in, by field name.
    String CurrentField;
    // Number of selected columns.
    int32_t FSelectii = 0;

    std::function<void()> OpenNavigator, OpenDocument, OnColWidthsChanged;
    // A title click opens the title editor (while the inspector is shown).
    bool EditareCapTabel = false;
    // Places the window's title editor over the clicked title level of the column and focuses it.
    void EditeazaTitluri(TQlvListColumn *Column);
    void HideTitleEditor();
    // The list window the grid sits in.
    TListaForm *Window() const;
    // The inspector shows the clicked column (the list's SincronizeazaInspector).
    std::function<void(TQlvListColumn *)> SincronizeazaInspector;

    int32_t FGroupCount() const { return int32_t(FGroups.size()); }
    void SetModified(bool v) { Modified = v; }
    void SetLargeTableMode(bool v);
    void SetInspector(TInspectorHolder *i) { Inspector = i; }
    // The result the grid shows; the displayed columns take its fields.
    void SetDataSet(TDataSet *DataSet);
    TDataSet *DataSet() const { return FDataSet; }
    // Lookups by name, without regard to case. ColumnByFieldName: the LAST shown column of that field, else the
    // first not shown, else the first hidden one.
    TQlvListColumn *ColumnByFieldName(const String &Name) const;
    TQlvListColumn *VisibleColumnByFieldName(const String &Name) const;
    // The first shown, else not shown, else hidden column of that field.
    TQlvListColumn *ColumnByField(const String &Name) const;
    // The first shown column of that field with its grid width (50 for 0); none and 0 when absent.
    TQlvListColumn *VisibleColumnByField(const String &Name, int &Width) const;
    TQlvListColumn *ColumnByDisplayName(const String &Name) const;
    // The field names of the grouping levels, in order.
    void AddSuplimentare(TStrings *List) override;
    // The dataset's "Color", "NrCrt" and "GlobalID" fields; a missing one raises the dataset's error.
    void InitInternalFields();
    TField *FColorField = nullptr, *FCodField = nullptr, *FGlobalIDField = nullptr;
    // Frozen columns; the base grid takes them when fewer than the shown columns.
    int32_t FListFixedCols = 0, FOldListFixedCols = 0;
    void SetListFixedCols(int n);
    // Column resize mode: the button's tag 1 and a green grid while on; frozen columns are off meanwhile.
    void ResizeEnabled(TControl *Button, bool On);
    TColor OrigBColor = clBtnFace;
    bool SkipResize = false;
    // Column sizing in resize mode: the column whose right edge was pressed, the sizing line's place and the
    // mouse's offset from it; the width is set at the release.
    bool FSizing = false;
    int32_t FSizingIndex = 0, FSizingPos = 0, FSizingOfs = 0;
    // Whether a press at X starts sizing a column: in resize mode, on any row, within 7 px of a column's right
    // edge or at the grid's end.
    bool CalcSizingState(int X, int Y);
    // Title levels shown, at most 10; a change recomputes the row heights.
    void SetNewFixedRows(int n);
    // Stores the deepest level shown and sets its thresholds.
    void SetLastVisibleGroup(int n);
    // Thresholds of the header and footer rows of levels 1 to k: a = Round(2^(groups - k) - 1). k = groups + 1
    // gives the constants (every group row); from groups + 2 on they also let the detail rows through.
    void SetLastVisibleHF(int k);
    // Builds the displayed columns from FVisibleCols.
    void InitColumns3(bool ResetVisible);
    // The default row height from the fonts and lines of columns, groups and grand total; the title row holds
    // FNewFixedRows of them.
    void ComputeRowHeights();
    String GetRealText(int Col, int Row) const;
    // The text with its field markers ("<&_name>", "<field name=\"name\"/>") replaced by the current
    // record's values; the group does not matter.
    String ReplaceMacros(const String &Text, int Group) const;
    // The filter row: one cell per shown column, absent when the grid has no filter row.
    std::vector<String> FilterCells;
    bool HasFilterRow = false;
    // The filter row as filter text lines "type^FIELD=condition".
    String ComposeFilter() override;

    // Alternate rows drawn darker.
    bool Zebra = true;
    // Background of a cell of buffer row r: the record's own "Color" when it has one, else the default;
    // darker on odd rows with zebra (a data row takes its column's zebra colour).
    TColor GetProperColor(int r, TColor Default, const String &RecordColor, bool GroupRow,
                          TQlvListColumn *Column) const;
    struct TCellValue
    {
        String Text;
        bool Red = false;
    };
    // The value a cell shows: a zero under hidden zeros and a zero date show nothing; a number wider than the
    // cell becomes a red "?", or nothing when even that does not fit. Widths in pixels.
    static TCellValue CellValue(const TQlvListColumn &Column, const String &Text, bool ZeroDate, int TextWidth,
                                int QuestionWidth, int RectWidth);
    // The band text of a group header or footer row: group number, separator, text.
    static String GroupBandText(int GroupIndex, const String &Text, bool Footer);
    // The group item index of a header or footer id (-1: the grand total).
    int GroupIdCodeToGroupCode(int64_t Id) const;
    static int LineWidth(TLineStyle Style) { return Style == lsDouble ? 3 : Style == lsSimple ? 1 : 0; }

protected:
    TDBGridColumns *CreateColumns() override;
    void DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState) override;
    // Widths set by the user go back into the list's columns, then OnColWidthsChanged.
    void ColWidthsChanged() override;
    // The title row keeps its stacked levels whatever the base grid lays out.
    void LayoutChanged() override;
    // Shift or Ctrl with Enter toggle the column's selection, Shift with Home/End/Left/Right select ranges; Up
    // and Down clear the selection.
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;
    // A release on a data row with Shift alone opens the navigator, with Ctrl alone the document.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // Ctrl with the left button toggles a title level's selection (the column follows its levels) or a data
    // column's.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // A scroll hides the title editor.
    void TopLeftChanged() override;
    // The grid never scrolls by itself to bring the current cell into view.
    void ClampInView(int, int) override {}
    // In large-table mode there is no vertical scroll bar.
    bool VertBarNeeded() const override { return !LargeTableMode && TQlvDBCustomGrid::VertBarNeeded(); }
    // While sizing a column the line follows the mouse.
    void MouseMove(TShiftState Shift, int X, int Y) override;
    // The sizing line over the painted cells.
    void Paint() override;
    void DrawSizingLine();
    // The base's click without losing the frozen columns, the place or the left column; then the inspector
    // follows.
    void CellClick(TColumn *Column) override;
    // The clicked column becomes the current one; the inspector follows.
    void TitleClick(TColumn *Column) override;
    // Only the title row edits, and there the level-0 caption.
    bool CanEditShow() override;
    bool CanEditAcceptKey(char16_t Key) override;
    String GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const String &Value) override;

private:
    // The inspector engages with the clicked column; a title editor on another column closes.
    void Sincronizeaza(TQlvListColumn *Column);
    struct TCellPaint;
    bool IsHighlightCell(TGridDrawState State);
    void DrawLines(TCellPaint &P);
    void AdjustRectForHF(TCellPaint &P) const;
    void ListDrawColumnCell(TCellPaint &P);
    String GetValue(TQlvListColumn *Column, TField *Field) const;
    void DrawTitles(int Col, const TRect &Rect);
    void DrawRow(int Col, int Row, const TRect &Rect, TGridDrawState State);
    TQlvLGroupItem *GroupAt(int Index);
    int TextOffset(int Col) const;
    std::unique_ptr<TDataSource> FSource;
    TDataSet *FDataSet = nullptr;
};

struct TListaRect
{
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const TListaRect &) const = default;
};

class TQlvMainWnd;

// The main window that holds list windows as children: its areas and its list of children. Over one of the
// framework's main windows the areas are read from it and the current child and the buttons' state go to it.
// Stand-in: TQlvListe: the lists main window (its corner button's action centre, AboInvisible and the board, the rest of its bars)
class TListaHost : public TComponent
{
public:
    explicit TListaHost(TComponent *AOwner = nullptr) : TComponent(AOwner) {}
    ~TListaHost() override;
    TListaRect ChildrenRect, ClientRect;
    int StatusBarTop = 0;
    std::vector<TListaForm *> Children;
    TListaForm *Current = nullptr;
    bool ButtonsEnabled = false;
    TQlvMainWnd *Main = nullptr;
    // The host of a main window, made with it as owner the first time.
    static TListaHost *Of(TQlvMainWnd *Main);
    // Reads the main window's children area, client area and status bar.
    void Refresh();
    // Hands the main window its current child and its buttons' state.
    void Apply();
};

// The window a list is looked at and configured in: the grid in PGrid, the configuration bar PTools, the work
// line PWork, the result boxes, the popup menu and the fetch timer.
class TListaForm : public TQlvTitleForm
{
public:
    explicit TListaForm(TComponent *AOwner);
    ~TListaForm() override;

    static constexpr int MinimizedWidth = 300, TitleBarHeight = 20, BorderWidth = 3, WorkLineHeight = 26;
    static constexpr int MinimizedRows = 6, MinimizedCols = 6;
    // The bit of the user's SpeedOn display option kept for the configuration bar.
    static constexpr int32_t ConfigBarHiddenBit = 0x20;

    bool IsDocument = false;
    TQlvLista *Lista = nullptr;
    TListaHost *Host = nullptr;
    String Titlu;
    double StartTime = 0, StopTime = 0;
    String SaveName;
    TDataSet *TablaLista = nullptr;
    TQlvLGrid *GrilaLista = nullptr;
    bool EOFTbl = true;
    bool ListaGoala = false, SkipTimer = false, FModified = false, FRefacere = false;
    int32_t Contor = 0, Inregistrari = 0;
    String Filtru;
    String FInfo;
    int32_t GlobalId = 1;
    int32_t MinMax = 0;
    bool FMinimized = false, FMaximized = false;
    int FMaxWidth = 0, FMaxHeight = 0, FTop = 0, FLeft = 0;
    TListaRect Bounds;
    TInspectorHolder *xInspectorForm = nullptr; // owned
    String HintLista;
    String BWaitHint;
    // Every text the information line received, in order.
    String Info;
    String CaptionText;
    bool Shown = false, BorderNone = false, AlphaBlend = false, RegisteredWithMain = false;
    int HelpContext = 10006;
    bool TimerEnabled = false;
    // Fetches the next packet of rows and returns how many arrived (0 at the end); set by the engine.
    std::function<int()> FetchNextPacket;
    // Shows the grid's message about rows without a group value.
    std::function<void(const String &)> OnNullGroupMessage;
    TListaPanel PGrid, DownPanel, PWork, PTools, PBaza, TitluLista, PSystem, PLastVisible, PList, PRezultat, GFilter,
        LWork, LSave, LRefacere, LInreg;
    TListaCommand Salvareconfigurari1, Salvareversiunenoua1, Refacerelista, BRefacere, BFiltru, BSuplim, BSQL,
        BInspector, FormatColoane, Inchideconfigurarile1, Structuralista, Filtrare1, PopTools, Pivotare1, BPivot,
        BMenu, Restartlista1, BStruct, BCalc, BEtaj, BColorate, BMin, BMax, BClose;
    TListaPanel PUpDown, LLastVisible;
    // The engine's closing of the list.
    std::function<void()> OnCloseList;

    // The window colour (kept while the chart replaces the grid).
    TColor ListColor = clBtnFace;
    bool ForceModif = false;
    // The real controls: the timer, the result boxes and the popup menu.
    TTimer *aTimer = nullptr;
    TEdit *Rezultat1 = nullptr, *Rezultat2 = nullptr, *Rezultat3 = nullptr;
    TPopupMenu *menu = nullptr;
    TQlvStringGrid *GFilterGrid = nullptr;
    // The in-place title editor over the grid (hidden until the grid opens it) and the column it edits; its
    // tag is the title level.
    TEdit *Editor = nullptr;
    int32_t EditorCol = 0;
    TListaCommand VizualizareGRAFIC1, Inchidelista1, Expandtoatalista1, DeschideDoc, DoNavigator, Logdocumente,
        Cautainlista1, Repetaultimacautare1, Listaredetalii, ListaSerii, Depozitarelista1, BCollapseExpand,
        QlvTouchButton2, BSearch, BSearchN, BHome, BEnd, BSave;
    // The clock button of the bottom panel (Tag 999): stays usable while the window is inactive.
    TListaCommand BWait;
    TListaPanel PSystemTitle;
    // The strip left of the grid: title format toggle, first and last row.
    TListaPanel PLeft;
    TListaCommand BBlock;
    // Output and chart buttons of the view bar, and the menu items that act as they do.
    TListaCommand BList2D, BPrint, BPreview, BSaveLista, BGrafic, Previewprintare1, Printare1,
        Listareinformateticheta1, Exportlista1, ExportCDSpentruCOMPARARE1;
    // The debugging items: the list's rows, its group rows and its catalogue row in the table viewer.
    TListaCommand DEBUGAfiseazaDS1, DEBUGGrupuri1, DEBUGLists1;
    // The items under "Configurari coloane": they act as the extra, calculated, stacked and colouring buttons.
    TListaCommand Coloanesuplimentare1, Coloanecalculate1, Coloaneetajate1, Colorareconditionata1;
    // The on-screen calculator of a document-style window, made once when it is first shown.
    TFrmSmartComp *SmartComp = nullptr;
    bool Active = true;
    // The list has a row-details handler (enables "Listare detalii linie").
    std::function<bool()> HasRowDetails;
    // The pivot dialog; returns its modal result (3 closes the list, 4 closes and restarts it).
    std::function<int(TListaForm *)> RunPivotDialog;
    // The list's filter dialog; returns its modal result (4 asks for a rebuild).
    std::function<int(TListaForm *)> RunFilterDialog;
    // The splitter above the inspector panel.
    TListaPanel Splitter;
    // Saving the configuration (the engine's SaveConfig).
    std::function<void()> OnSaveConfig;
    // Beeps of commands that wait for all rows.
    int Beeps = 0;

    // Copies the state of the parts and commands onto their controls and the window onto its bounds.
    void SyncControls();
    // Before the popup menu opens: storage off for special lists, row details only with a handler.
    void menuPopup();
    void BSearchClick();
    void BSearchNClick();
    // Expands or collapses from the current row; the whole-list button (Tag 1) starts at the grand total.
    void BCollapseExpandClick(TListaCommand *Sender);
    void BPivotClick();
    void BCloseClick();
    void BHomeClick();
    void BEndClick();
    // The save button: with both rights, a question, then the menu's "Salvare configurari".
    void BSaveClick();
    // The grid one page down or up.
    void BPgDownClick();
    void BPgUpClick();
    // The clock: with the lists main window hidden, the desktop's module button; with it shown, this window
    // forward and out of the minimized strip.
    void BWaitClick();
    // The debugging items: the list's rows in the table viewer (then the row heights again), and the group
    // and catalogue rows of this list and version.
    void DEBUGAfiseazaDS1Click();
    void DEBUGGrupuri1Click();
    void DEBUGLists1Click();
    static String DebugSql(const String &Table, int64_t ID, int64_t Ver, const String &Order);
    // Activation and deactivation, from the window's activation events and the focus entering or leaving it.
    void ActivationStep();
    void DeactivationStep();
    // A window among a main window's children, i.e. not document-style.
    bool IsChildWindow() const { return !IsDocument; }
    // The menu's key combinations; true when one ran.
    bool RunShortCut(std::uint16_t Key, TShiftState Shift);
    void BlockControls() override;
    // The result boxes of test mode, from the last row's "Rezultat1".."Rezultat3".
    void DoRezultate();
    // The remembered size and colour under "List@" + SaveName.
    void ReadRemembered();
    void WriteRemembered();
    // The paint step's colours.
    void PaintColors();

    // The group level control: shown when the grid groups, usable with more than one group unless the list
    // came from a stored copy; the grid's last visible level is snapped to a level that has totals.
    void InitUpDown();
    // The level text of LLastVisible for a wanted level; answers the level to apply.
    int32_t BagaLCaption(int32_t Value);
    void SetInfo(const String &Val);
    void SetModified(bool Value);
    void SetRefacere(bool Value);
    void DoCaption(const String &Suffix);
    void QlvTitleFormShow();
    void PrepareGFilter();
    void Show();
    void BMenuClick();
    // Enables or disables the window's buttons; a list opened from a stored copy keeps its configuration
    // controls disabled.
    void EnableBotoane(bool Value) override;
    void Restartlista1Click();
    // Starts fetching in packets: rows wanted, the timer on.
    void StartFetch();
    // Greys the title bars and disables the buttons but those tagged 999; true gives back each one disabled
    // meanwhile the state it had.
    void SetActive(bool Value);
    // "Vezi GRAFIC": with a group in the grid and rows not read from a file, the chart of the list replaces the
    // grid and the work line (the chart window made on the first call, with the list's stored settings).
    void BGraficClick();
    // The chart's "Spre lista": the window's colour, grid and work line come back.
    void RestoreListView();
    void BMaxClick();
    void BMinClick();
    // One tick of the fetch timer.
    void aTimerTimer();
    // The work line's row count.
    void BagaLInreg();
    static String LineCountText(int64_t Rows);
    // The remembered width or height: below 100 becomes 100.
    static int RememberedSize(int Value) { return std::max(100, Value); }

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;
    void Paint() override;
    void Activate() override;
    void Deactivate() override;
    void WndProc(TMessage &Message) override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    void MakeCurrentChild();
    void CreateSmartComp();
    std::map<TListaCommand *, bool> FEnabledBeforeInactive;
    void RefreshWork();
    void FinishFetch();
    // The rows are all in: the line count, then the chart when the list asks for it, else the grid.
    void ShowResult();
    void Record(const String &Line);
    bool AllRowsOrBeep();
    TListaRect MinimizedPlace() const;
    void BuildControls();
    bool FSyncing = false;
};

// The stacked cells of a list: a field's levels computed for each row.
class TQlvBloc
{
public:
    std::unique_ptr<TStringList> Etaje;
    int32_t MaxRanduri = 1, MaxRanduriFaraImg = 1;
    std::function<void()> OnCalculeazaEtaje;
    TQlvBloc();
    ~TQlvBloc();
    void InitFields() {}
    void CalculeazaEtaje()
    {
        if (OnCalculeazaEtaje)
            OnCalculeazaEtaje();
    }
};

class TDockForm : public TComponent
{
public:
    explicit TDockForm(TComponent *AOwner) : TComponent(AOwner) {}
    TListaForm *BazaParent = nullptr;
    TQlvLista *Lista = nullptr;
    int64_t CodJob1 = 0;
    bool Docked = false, Shown = false, AlphaBlend = false;
    uint32_t Color = 0;
};

class TQlvDock : public TComponent
{
public:
    explicit TQlvDock(TComponent *AOwner) : TComponent(AOwner) {}
    TListaPanel PDock;
    std::vector<String> Nesturi;
    int64_t CodDash = 0;
    std::map<String, TDockForm *> DockMemo;
};

// The lists main window, when the program has one.
class TQlvListe
{
public:
    virtual ~TQlvListe() = default;
    int32_t FKind = 0;
    bool Visible = true;
    // Its width: list windows are not made wider than it reaches.
    int32_t FWidth = 0;
    int RecentRebuilds = 0;
    // Set while the window closes all its lists: they ask only Yes or No.
    bool FromCloseQlvListe = false;
    virtual TComponent *GetActionByTag(intptr_t) { return nullptr; }
    // Frees a list object once its window has closed.
    virtual void CloseListaLater(TQlvLista *) {}
    virtual void BagaOptiuniInPopUp() { ++RecentRebuilds; }
    // Rebuilds its menu (-1: the tab shown).
    virtual void AdjustMenu(int) {}
};
extern TQlvListe *Liste;

// The stored-result table of the latest job result of a list kept in the firm's registry of stored results,
// with its period, columns without totals, selection text and job; "?" when there is none.
String NumeTablaDepozitByID(int64_t ID, int64_t Ver, double &aJOB_DataIni, double &aJOB_DataFin,
                            String &aJOB_FaraTotal, String &aJOB_CeAmSelectat, String &aJCL_CodJob1);
