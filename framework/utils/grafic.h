#pragma once
// The chart view of a list: grouped queries of its own over the list's working table, one series per
// totalled column, one group level at a time, with drill-down by clicking a point and a county map beside the
// chart when the list is grouped by county. The list object and its window live above the framework; the
// window reaches them through TGrafLista, which the list window implements.

#include "framework/controls/QlvForms.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Variant.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TChart;
class TChartSeries;
class TPanel;
class TSplitter;
class TListBox;
class TCheckListBox;
class TCheckBox;
class TComboBox;
class TLabel;
class TMemoryStream;
class TQlvDBSQLTable;
class TQlvSQLConnection;
class TQlvMainWnd;
class TQlvDBGrid;
class TQlvStringGrid;
class TDataSource;
class TQlvGlassButton;
class TQlvTouchButton;
class TPopupMenu;
class TMenuItem;
class TTrackBar;
class TSpinEdit;
class TControl;

// A group of the list grid, as the chart reads and writes it
struct TGrafGroup
{
    String FFieldName;
    String FDisplay;
    int GraficOrd = 0;
};

// A column of the list grid, as the chart reads and writes it
struct TGrafColumn
{
    String FFieldName;
    String FDisplayName;
    bool FHasTotal = false;
    int FTipCol = 1;            // 0 text, 2 date, any other numeric
    String FFilter;
    int FGrafSortedWay = 0;
    int GraficOrd = 0;
};

// What the chart window reads of the list and of the list window that shows it
class TGrafLista
{
public:
    virtual ~TGrafLista() = default;
    virtual String Caption() const = 0;
    virtual TQlvSQLConnection* FConnection() const = 0;
    virtual String Internal_FTmpTable() const = 0;
    virtual String GetFiltrareBuffer() const = 0;
    // "FIELD=expression" entries of the computed columns
    virtual std::vector<String> ExpresiiCol() const = 0;
    virtual std::vector<TGrafGroup>& Groups() = 0;
    virtual std::vector<TGrafColumn>& Columns() = 0;
    virtual std::vector<TGrafColumn>& FNeafisateCols() = 0;
    // The hosting main window, nullptr when the list is not in one
    virtual TQlvMainWnd* FMDIFrame() const { return nullptr; }
    // Back to the list view: the list window shows its own panels again
    virtual void RestoreListView() {}
    // The list's modify right on its configuration
    virtual bool lstModific() const { return true; }
    // The list's grouping and filter dialogs (the list regenerates itself after a confirmed filter)
    virtual void GroupConfigButtonClick() {}
    virtual void BFiltruButtonClick() {}
    // The list window's save command, with the chart view recorded while it runs
    virtual void SaveConfiguration() {}
    // The list window's colour, which the chart's background colours follow
    virtual uint32_t Color() const { return 0xF0F0F0; }
    virtual void SetColor(uint32_t) {}
    bool OpenWithGraphVisible = false;
};

// Series colour of an index, from the twelve shared chart colours of the display options; an unset (0) slot
// takes its default first.
uint32_t CuloriGrafic(int index);

// County outlines of the map: code and closed polygon in the map's plane (y grows downwards)
struct TJudetOutline
{
    const char* Cod;
    std::vector<double> X, Y;
};
const std::vector<TJudetOutline>& JudeteOutlines();

class Tgraf : public TQlvTitleForm
{
public:
    static constexpr int MaxSerii = 100;

    Tgraf(TComponent* AOwner, TGrafLista* LstFrm);
    ~Tgraf() override;

    struct TSerie
    {
        String name;        // at most 50 characters
        String field;
        int64_t position = 0;
        double value = 0;
        TChartSeries* series = nullptr;
        bool active = false;
    };

    TGrafLista* FormaLista = nullptr;
    String NumeLista;
    int CurrentGroup = 0;
    std::unique_ptr<TStringList> WhereClause;  // one condition per level above the current one
    std::unique_ptr<TStringList> WherePath;
    int GrupuriIndex = -1;
    int NrSerii = 0;
    std::array<TSerie, MaxSerii + 1> Serii {}, MSerii {};
    TChartSeries* LastSeries = nullptr;
    String LastCaption;
    String SerieCurenta;
    bool MapGraf = false;
    String JudetField;
    TQlvDBSQLTable* ListsTable = nullptr;
    TQlvDBSQLTable* JudTable = nullptr;
    double Ratia = 0.77;
    std::array<uint32_t, 12> MyPalette {};
    bool TeeCfg = false;
    // The main chart's definition (its own look beyond the settings), kept across "Spre lista" and saved
    std::unique_ptr<TMemoryStream> MS;
    void SaveChartDefinition();
    // False (and nothing changed) when MS holds no definition of ours
    bool LoadChartDefinition();
    // Theme files: the definition in a file with the extension "tee"
    void SaveTheme(const String& fileName);
    bool LoadTheme(const String& fileName);
    // Fields from the chart, after a theme or the editor
    void BackControls();
    // "Salveaza tema", "Incarca tema": the file dialogs, then SaveTheme or LoadTheme
    void BSaveThemeClick();
    void BLoadThemeClick();
    // "Editare avansata": the chart editor, then the fields, the own palette and the controls follow the chart
    void BEditClick();
    // The own palette from the chart's own colours (after the editor)
    void InitMyColors();

    // Settings (stored with the list configuration)
    uint8_t fTipGraf = 0;
    bool is3d = false;
    bool GraficNormal = true;
    int Altele = 0;
    bool RoundPie = true;
    int BarWidth = 40;
    bool AreEticheta = false;
    int TipEticheta = 0;
    int AliniamentLeg = 1;      // right
    int TipMultiBar = 1;        // side
    int TipBar = 14;            // round rectangle
    int TipRound = 2;           // both ends
    int Transparenta = 0;
    bool Vertical = false;
    uint32_t ChartColor = 0x979797;
    int PaletaCulori = 0;
    int Chart3DPercent = 35;
    int OrthoAngle = 45;
    int Perspective = 0;
    int Tilt = 25;
    bool IsSmooth = true;
    int BevelPercent = 15;
    int RotationAngle = 0;
    int ExplodeBiggest = 0;
    bool CheckBoxes = true;
    int Raza = 10;
    int LinePen = 0;
    bool OnBar = false;
    bool Transp = false;
    bool Bold = false;
    bool Albe = false;
    bool VertMark = false;
    bool Chenar = false;
    bool Gradient = true;
    uint32_t ChartColorStart = 0x676767, ChartColorMid = 0xD8D8D8, ChartColorEnd = 0x63592E;

    // Components
    TPanel* PanelGrafic = nullptr;
    TPanel* PChart = nullptr;
    TPanel* PMap = nullptr;
    TSplitter* SMap = nullptr;
    TPanel* PChart1 = nullptr;
    TChart* Chart1 = nullptr;
    TChart* Chart2 = nullptr;
    TListBox* Grupuri = nullptr;
    TCheckListBox* Coloane = nullptr;
    // Field names of the items of Grupuri and Coloane, in step with them
    std::vector<String> GrupuriFields, ColoaneFields;

    // Takes over the list's state and draws the current level
    void PreiaValori();
    // Back to the first level, drawn
    void GrupuriDblClick();
    void SetTipGraf(uint8_t kind) { fTipGraf = kind; }
    int GrupGrafic(const String& displayName) const;
    void SaveContext();
    // "Refacere grafic": undo the zoom and draw the current level
    void BGraficClick();
    // A drill step on a label of the current level; false when the step was refused
    bool DrillDown(const String& label);
    // One level up; false on the first level
    bool DrillUp();
    // A click on item index of Grupuri
    void GrupuriClick(int index);
    // Ctrl-click: the series moves one place down
    void MoveSeriesDown(TChartSeries* s);
    // "Spre lista"
    void BListaClick();
    // "Grupare si sortare", "Filtrare", "Salvare configurari"
    void BStructClick();
    void BFiltruClick();
    void BSaveClick();
    // "Printare grafic", "Export grafic": through the hosting main window's windows; false without one
    bool BPrintClick();
    bool BExportListaClick();
    // Kind buttons and menu items: the kind, the current level drawn again, every option group shown
    void SetKindClick(uint8_t kind);
    // "Afiseaza etichete": marks on or off
    void BHelpClick();
    // The menu's "Afisare 3D" flips the check box
    void Afisare3DClick();
    // "Roteste seriile": the series clicked last (or the first) one place down
    void RotesteSeriileClick();

    // Commands: the tool strip of the bottom toolbar and the chart's pop-up menu
    TPanel* PComenzi = nullptr;
    TQlvGlassButton* BLista = nullptr;
    TQlvGlassButton* BGrafic = nullptr;
    TQlvGlassButton* BStruct = nullptr;
    TQlvGlassButton* BFiltru = nullptr;
    TQlvGlassButton* BGrid = nullptr;
    TQlvGlassButton* BOptiuni = nullptr;   // opens or collapses the settings toolbar
    TQlvGlassButton* BBars = nullptr;
    TQlvGlassButton* BLinii = nullptr;
    TQlvGlassButton* BArea = nullptr;
    TQlvGlassButton* BHBars = nullptr;
    TQlvGlassButton* BPie = nullptr;
    TQlvGlassButton* BPoints = nullptr;
    TQlvGlassButton* BHelp = nullptr;
    TQlvGlassButton* BEdit = nullptr;
    TQlvGlassButton* BSaveTheme = nullptr;
    TQlvGlassButton* BLoadTheme = nullptr;
    TQlvGlassButton* BSave = nullptr;
    TQlvGlassButton* BPrint = nullptr;
    TQlvGlassButton* BExportLista = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* MAfisare3D = nullptr;
    TSplitter* Split = nullptr;
    // Settings toolbar: collapsed, or open at its full height
    void SetCompPanelOpen(bool open);

    // The look (settings toolbar and colours)
    TPanel* CompPanel = nullptr;
    // Option groups: 3D, bars, lines, radius, pie, general; tilt and the pie's other slice stay hidden
    TPanel* P3D = nullptr;
    TPanel* PBare = nullptr;
    TPanel* PLinii = nullptr;
    TPanel* PRaza = nullptr;
    TPanel* PPie = nullptr;
    TPanel* PGeneral = nullptr;
    TPanel* PTilt = nullptr;
    TPanel* PAltele = nullptr;
    TPanel* PCulori = nullptr;       // palette, series and background colours
    TCheckBox* Ck3D = nullptr;
    TCheckBox* ChkBoxes = nullptr;
    TComboBox* cbLegenda = nullptr;  // "None", "Left", "Right", "Top", "Bottom"
    TComboBox* CbFormaBare = nullptr;
    TComboBox* cbRound = nullptr;
    TComboBox* cbTipMultibar = nullptr;
    TComboBox* cbEti = nullptr;
    TComboBox* CBPalette = nullptr;
    TCheckBox* MarkEtichetaBare = nullptr;
    TCheckBox* VertLabels = nullptr;
    TCheckBox* VertMarks = nullptr;
    TCheckBox* MarkTransp = nullptr;
    TCheckBox* MarkChenar = nullptr;
    TCheckBox* MarkBold = nullptr;
    TCheckBox* MarkAlbe = nullptr;
    TTrackBar* TrackLinePen = nullptr;
    TTrackBar* TrackCircle = nullptr;
    TTrackBar* TrackRot = nullptr;
    TTrackBar* TrackBevel = nullptr;
    TTrackBar* TrackSlice = nullptr;
    TTrackBar* Track3Dproc = nullptr;
    TTrackBar* TrackAngle = nullptr;
    TTrackBar* TrackTilt = nullptr;
    TTrackBar* Interval = nullptr;
    TSpinEdit* SpinAltele = nullptr;
    // colour swatches: buttons whose face is their colour
    std::array<TQlvTouchButton*, 12> MButton {};
    TQlvTouchButton* BFundal = nullptr;
    TQlvTouchButton* BStart = nullptr;
    TQlvTouchButton* BMid = nullptr;
    TQlvTouchButton* BEnd = nullptr;
    TQlvGlassButton* BResetX = nullptr;
    TQlvGlassButton* BResetAll = nullptr;
    TQlvGlassButton* BReset = nullptr;
    void InitControls();
    void SetChartColor();
    void Ck3DClick();
    void cbLegendaChange();
    void CBPaletteChange();
    // Shows the option groups of the settings toolbar (3D, bars, lines, radius, pie, general)
    void ShowOptionGroups(bool show);
    // The look fields applied to the series of every slot; refresh redraws the main chart
    void ApplyLook();
    // The floating group list in the corner the legend leaves free
    void PlaseazaGrupuri();
    void TrackBevelChange(int position);
    // Background: one colour, or the gradient's top, middle and bottom colours through the colour chooser
    void BFundalClick();
    void BStartClick();
    void BMidClick();
    void BEndClick();
    void BResetXClick();
    void BResetAllClick();
    // A series colour button: the chooser from its colour; the display options and MyPalette follow
    void MButtonClick(int k);
    void BResetClick();
    // The right button released on the main chart: in a side margin a gradient colour by height, elsewhere
    // the pop-up menu (not after a right click on a series, which went up a level)
    void Chart1MouseUp(TMouseButton button, int X, int Y);
    // A click on the main chart's legend: beep, the map's series and Coloane follow the clicked item
    void Chart1ClickLegend(int X, int Y);
    bool FromClickSeries = false;

    // Reordering the levels by dragging an item of Grupuri
    bool FromMove = false;
    void GrupuriMouseDown(int X, int Y);
    void GrupuriMouseMove(TShiftState shift, int X, int Y);
    void GrupuriMouseUp();

    // The details grid
    TPanel* PBtn = nullptr;
    TPanel* PGrid = nullptr;
    TQlvDBGrid* gDetalii = nullptr;
    TQlvStringGrid* GFilter = nullptr;
    TDataSource* DSBaza = nullptr;
    bool SkipFiltered = false, SkipSortedWay = false;
    // "Date": the grid shown under the chart or hidden
    void BGridClick(bool down);
    // The grid's filters and sort into the list's columns
    void MemoGrila();

    // Hover text
    TPanel* WTXT = nullptr;
    TLabel* MsgLabel = nullptr;
    bool Drawing = false;
    String HoverText(TChartSeries* hovered, int index) const;
    String MapHoverText(const String& code) const;
    void Chart1MouseMove(int X, int Y);
    void Chart2MouseMove(int X, int Y);
    // A hover text at a point of panel: the drill path before it, then ShowTextExtension
    void ShowFullText(const String& text, TColor fontColor, TPoint pt, TControl* panel);
    // Shows the text ("#" breaks lines) in the hover panel near pt, inside the chart area
    void ShowTextExtension(const String& text, TColor fontColor, TPoint pt, TControl* panel);
    void HideText();

    // Messages the window had to give (the columns it could not chart)
    String LastMessage;

    // The statements of the level drawn last (tests and trace)
    String LevelSQL, CountySQL;

    void CurataDate();
    void ClearGrafic();
    void CompleteazaCheckBox();
    void GaficDinamic(const String& levelField);
    void GetGrafic();
    void GetHarta();
    void PMapResize();
    // Condition of a drill step on the level field for a label; empty when the field is not a list column
    String DrillCondition(const String& field, const String& label, int paramNo, Variant& value,
                          int& kind) const;

protected:
    // The colour buttons take their colours once loading has given them their parent's
    void DoCreate() override;

private:
    void CreateLookControls();
    void CreateCommandControls();
    void CreateDetaliiControls();
    void CreateHoverControls();
    void DetachDetalii();
    void Coafeaza();
    void RebuildFromGrid();
    void ChartClickSeries(TChartSeries* s, int index, TMouseButton button, TShiftState shift);
    void DrawLevel();
    TChartSeries* SeriesFor(int slot);
    void SetupSeries(TChartSeries* s);
    void ApplySeriesLook(TChartSeries* s);
    void PickGradientColor(uint32_t& colour);
    void ApplyPaletteChoice();
    bool FInitControls = false;   // controls being set from the fields: their handlers change nothing
    int FDragFrom = -1;
    void AddJud(TChartSeries* s);
    struct Cond
    {
        String text;
        Variant value;
        bool hasValue = false;
    };
    std::vector<Cond> FConds;   // in step with WhereClause
    std::array<std::array<TChartSeries*, MaxSerii + 1>, 8> FSeriesObjs {};
};
