#pragma once
// The "Cauta text" dialog: one instance for the whole program searches a text in the records of a data grid,
// the field names of a grid's columns, the rows of a string grid, the nodes of a tree or a rich-text box, and
// repeats the last search without showing itself (F4 / F5 of the hosts).

#include "framework/controls/QlvForms.h"

class TCustomRichEdit;
class TCustomTreeView;
class TDataSet;
class TPanel;
class TQlvActiveCombo;
class TQlvActiveLabel;
class TQlvDBCustomGrid;
class TQlvGlassButton;
class TStringGrid;
class TStringList;
class TButton;

class TFrmFindText : public TQlvTitleForm
{
public:
    explicit TFrmFindText(TComponent* AOwner);
    ~TFrmFindText() override;

    TPanel *PAll = nullptr, *PText = nullptr, *PButt = nullptr, *PEOF = nullptr, *Panel1 = nullptr;
    TQlvActiveCombo* Combo = nullptr;
    TQlvGlassButton *bFind = nullptr, *BFindNext = nullptr, *bFindNextAll = nullptr, *bHome = nullptr;
    TQlvGlassButton* bclose = nullptr;
    TQlvActiveLabel* LEOF = nullptr;
    TButton* Button1 = nullptr;

    // A search call is running, or a host shows the search panel embedded in itself
    bool SearchTextMode = false;

    TQlvDBCustomGrid* SearchColGrid() const { return FColGrid; }
    void SetSearchColGrid(TQlvDBCustomGrid* v) { FColGrid = v; }
    TQlvDBCustomGrid* SearchGrid() const { return FGrid; }
    void SetSearchGrid(TQlvDBCustomGrid* v) { FGrid = v; }
    TStringGrid* SearchSGrid() const { return FSGrid; }
    void SetSearchSGrid(TStringGrid* v) { FSGrid = v; }
    TCustomTreeView* SearchTree() const { return FTree; }
    void SetSearchTree(TCustomTreeView* v) { FTree = v; }
    TCustomRichEdit* SearchRich() const { return FRich; }
    void SetSearchRich(TCustomRichEdit* v) { FRich = v; }

    // The grid's records (every visible column, then the grid's extra fields)
    static void Execute(TComponent* ParentFrm, TQlvDBCustomGrid* aGrid, const String& DefText);
    static void FindNext(TComponent* ParentFrm, TQlvDBCustomGrid* aGrid);
    // The grid's columns by field name; "%" at either end lets the name go on beyond the pattern
    static void ExecuteCol(TComponent* ParentFrm, TQlvDBCustomGrid* aGrid, const String& DefText);
    static void FindNextCol(TComponent* ParentFrm, TQlvDBCustomGrid* aGrid);
    // Column 1 of a string grid's rows
    static void ExecuteString(TComponent* ParentFrm, TStringGrid* aSGrid, const String& DefText);
    static void FindStringNext(TComponent* ParentFrm, TStringGrid* aSGrid);
    // The nodes of a tree; a preset text searches at once, without the dialog
    static void ExecuteTree(TComponent* ParentFrm, TCustomTreeView* aTree, const String& DefText);
    static void FindTreeNext(TComponent* ParentFrm, TCustomTreeView* aTree);
    // A rich-text box; true when a match was selected
    static bool ExecuteRich(TComponent* ParentFrm, TCustomRichEdit* aREdit, const String& DefText);
    static bool FindRichNext(TComponent* ParentFrm, TCustomRichEdit* aREdit);

    void AddSuplimentare(const String& FldName);
    // The search from the first candidate, and from after the current position (also the repeat operations)
    void bFindClick(TObject* Sender);
    void bFindNextAllClick(TObject* Sender);
    void bHomeClick(TObject* Sender);
    void PTextClick(TObject* Sender);
    void BCloseClick(TObject* Sender);

    const String& Text() const { return FText; }
    // Forgets the last text searched (the next search puts it at the top of the history again)
    void ClearLastText() { FLastText.clear(); }
    bool TextFound() const { return FTextFound; }
    int CurrentCol() const { return FCurrentCol; }
    TStringList* Suplimentare() const { return FSuplimentare; }

protected:
    void DoShow() override;
    void KeyPress(char16_t& Key) override;

private:
    static void ExecuteOnGrid(TComponent* ParentFrm, TQlvDBCustomGrid* aGrid, const String& DefText, bool ColumnNames);
    bool StartSearch();
    void FindText(bool FromStart);
    void FindCol(bool FromStart);
    void FindString(bool FromStart);
    void FindNode(bool FromStart);
    void FindRich(bool FromStart);
    bool CheckCursorIsCloned();
    void NextStep();
    bool TextFoundInCol(int Col);
    bool TextFoundInSuplim();
    void Search(bool FromStart);
    void ShowEOF(bool v);
    void ClearTargets();

    String FText, FLastText;
    TDataSet* FDataSet = nullptr;
    int FCurrentCol = 0;
    int FCurrentPos = 0;
    bool FTextFound = false;
    TCustomRichEdit* FRich = nullptr;
    TQlvDBCustomGrid* FColGrid = nullptr;
    TQlvDBCustomGrid* FGrid = nullptr;
    TCustomTreeView* FTree = nullptr;
    TStringGrid* FSGrid = nullptr;
    bool FCursorCloned = false;
    TStringList* FSuplimentare = nullptr;
    // The grid whose last match was in an extra field
    TQlvDBCustomGrid* FSuplimGrid = nullptr;
};

// The program's one find-text dialog, made on first use and kept (its box keeps the history of texts)
extern TFrmFindText* FrmFindText;

// Installs the tree's F4 / F5 search
void FindTextInstall();
