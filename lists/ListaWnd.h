#pragma once
// What the list object needs of its window, grid, inspector, stacked cells and dashboard, and of the lists
// main window: the members it sets and calls, kept headless until those windows are built.

#include "lists/Lista.h"

#include "platform/rtl/Classes.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class TDataSet;

// A command of the list window (menu item or button).
struct TListaCommand
{
    String Caption;
    intptr_t Tag = 0;
    bool Enabled = true;
    std::function<void(TListaCommand *)> OnClick;
    void Click()
    {
        if (OnClick)
            OnClick(this);
    }
};

struct TListaPanel
{
    bool Visible = true;
    String Caption;
    uint32_t Color = 0;
};

class TQlvListColumn
{
public:
    TQlvListColumnTypes FType;
    String FFieldName;
    String FDisplayName;
    String FCaption; // level-0 title
    bool FHasTotal = false;
    String FTotalExpresie;
    bool FNumericField = false;
    bool FDateField = false;
    bool FHidden = false;
    int32_t FTip = -1; // data type: 0 text, 1 number, 2 date, 4 blob, 5 wide memo; -1 not set
    int32_t Width = 64;
    void SetType(TQlvListColumnTypes t) { FType = t; }
    void SetTipCol(int32_t n) { FTip = n; }
    void SetHidden(bool v) { FHidden = v; }
    String GetTitle(int) const { return FCaption; }
};

class TQlvLGroupItem
{
public:
    String FFieldName;
    bool FHasHeader = true, FHasFooter = true, FGrup = true;
    String FHeader, FFooter, FDisplay;
};

class TInspectorHolder
{
public:
    TQlvLista *FLista = nullptr;
    bool Visible = false;
    bool Modified = false;
    int EngageCount = 0;
    void SetModified(bool v) { Modified = v; }
    void Engage() { ++EngageCount; }
    void MakeHeaderMenu() {}
    void SetupGroups() {}
};

class TQlvLGrid : public TComponent
{
public:
    explicit TQlvLGrid(TComponent *AOwner) : TComponent(AOwner) {}

    std::vector<std::unique_ptr<TQlvListColumn>> FVisibleCols, FNeafisateCols, FVoodooCols;
    std::vector<TQlvLGroupItem> FGroups;
    TQlvLGroupItem FTotalGeneral;
    int32_t FLastVisibleGroup = 0;
    int32_t LastVisibleHeaderStart = 0, LastVisibleFooterStart = 0;
    String MessageNullGroup;
    bool MessageNullGroupDone = false;
    int32_t GlobalID = 0;
    int ClickXCoord = 0, ClickYCoord = 0;
    int32_t MaxRowHeight = 1;
    bool Centralizat = false;
    bool Modified = false;
    uint32_t Color = 0;
    bool LargeTableMode = false;
    bool Visible = false;
    int FixedRows = 0;
    TInspectorHolder *Inspector = nullptr;
    TObject *EditForm = nullptr;
    TDataSet *DataSet = nullptr;
    // The column the cursor is in, by field name.
    String CurrentField;
    // Full texts of cells (column, row), for the double-click.
    std::map<std::pair<int, int>, String> CellTexts;

    std::function<void(bool &)> OnDoFiltrare;
    std::function<void(const String &)> OnCreateFiltered;
    std::function<void()> OpenNavigator, OpenDocument, OnColEnter, OnColWidthsChanged;
    std::function<void(int, int)> OnColumnMoved, OnDataDblClick;

    int32_t FGroupCount() const { return int32_t(FGroups.size()); }
    void SetModified(bool v) { Modified = v; }
    void SetColor(uint32_t c) { Color = c; }
    void SetLargeTableMode(bool v) { LargeTableMode = v; }
    void SetInspector(TInspectorHolder *i) { Inspector = i; }
    TQlvListColumn *ColumnByFieldName(const String &Name) const;
    void SetNewFixedRows(int n) { FixedRows = n; }
    void SetLastVisibleGroup(int n) { FLastVisibleGroup = n; }
    void SetLastVisibleHF(int k);
    void InitColumns3(bool) {}
    void ComputeRowHeights() {}
    String GetRealText(int Col, int Row) const;
};

class TListaForm : public TComponent
{
public:
    explicit TListaForm(TComponent *AOwner);
    ~TListaForm() override;

    bool IsDocument = false;
    TQlvLista *Lista = nullptr;
    String Titlu;
    double StartTime = 0;
    String SaveName;
    TDataSet *TablaLista = nullptr;
    TQlvLGrid *GrilaLista = nullptr;
    bool EOFTbl = true;
    String Filtru;
    int32_t GlobalId = 0;
    TInspectorHolder *xInspectorForm = nullptr; // owned
    String HintLista;
    String BWaitHint;
    // The information line, every progress text appended.
    String Info;
    String CaptionText;
    bool Shown = false, BorderNone = false, AlphaBlend = false, RegisteredWithMain = false;
    int HelpContext = 0;
    TListaPanel PGrid, DownPanel, PWork, PTools, PBaza, TitluLista, PSystem, PLastVisible;
    TListaCommand Salvareconfigurari1, Salvareversiunenoua1, Refacerelista, BRefacere, BFiltru, BSuplim, BSQL,
        BInspector, FormatColoane, Inchideconfigurarile1, Structuralista, Filtrare1;

    void SetInfo(const String &Val) { Info += Val + "\n"; }
    void DoCaption(const String &S) { CaptionText = Titlu + S; }
    void QlvTitleFormShow() {}
    void PrepareGFilter() {}
    void Show() { Shown = true; }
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
    int RecentRebuilds = 0;
    virtual TComponent *GetActionByTag(intptr_t) { return nullptr; }
    virtual void BagaOptiuniInPopUp() { ++RecentRebuilds; }
};
extern TQlvListe *Liste;

// The stored-result table of the latest job result of a list kept in the firm's registry of stored results,
// with its period, columns without totals, selection text and job; "?" when there is none.
String NumeTablaDepozitByID(int64_t ID, int64_t Ver, double &aJOB_DataIni, double &aJOB_DataFin,
                            String &aJOB_FaraTotal, String &aJOB_CeAmSelectat, String &aJCL_CodJob1);
