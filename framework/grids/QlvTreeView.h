#pragma once
// The dataset tree: a tree control filled from a self-referencing dataset (a unique integer code, the code of
// the parent row and a caption per row), and the small modal window that shows one class hierarchy under a
// single "Alege:" root, searches it and lets the user choose a leaf.

#include "framework/controls/QlvForms.h"
#include "framework/data/QlvDBDataView.h"

#include <cstdint>
#include <functional>
#include <memory>

class IQlvReader;
class IQlvWriter;
class TControl;
class TDataSet;
class TFrmFindText;
class TLabel;
class TMemTable;
class TPanel;
class TQlvDBSQLTable;
class TQlvTitleBar;
class TQlvTitleMovePanel;
class TQlvTouchButton;
class TQlvTreeView;
class TToolTipFrm;
class TTreeNode;

// Called once for every node made, with the cursor on its row: may attach data and set the caption (left as
// it came, the caption is the symbol field's text).
using TOnAllocItemData = std::function<void(TDataSet *DataSet, void *&P, String &NewDen)>;
// Called for every node's data when the tree is cleared or the builder destroyed.
using TOnReleaseItemData = std::function<void(void *P)>;
// The parent code of a node in the fast build.
using TOnGetCodParinte = std::function<void(void *P, int &CodParinte)>;

enum TTVSkipDirection { tvSkipNext, tvSkipPrev };

class TDBTree
{
public:
    // SortIndexName: the fields ordering the children ("A;B"), or "?" for parent field;symbol field. The
    // source's before-close and after-open handlers are replaced while the builder lives.
    TDBTree(TDataSet *aTable, TQlvTreeView *aTree, const String &CodUnic, const String &CodParinte,
            const String &Simbol, const String &SortIndexName);
    ~TDBTree();
    TDBTree(const TDBTree &) = delete;
    TDBTree &operator=(const TDBTree &) = delete;

    // The one hierarchy that contains Code, from its top ancestor; Code's node selected, all expanded.
    void MakeTree(int Code);
    // Every row, the parents asked of OnGetCodParinte; rows whose fFilter field is not 0 left out. Code's node
    // becomes the start node.
    void MakeTreeFast(int Code);
    int GetStartNodeCode(int Code);
    void MakeRestOfTree(int Code, TTreeNode *StartNode);
    // The selection one node on or back in the tree's order; past either end the tree is rebuilt round
    // CurrentCode.
    void SkipOneNode(TTVSkipDirection Direction, int CurrentCode);
    void ClearTree();
    void ReleaseTreeData();
    void CheckCreateClone();
    void FTableBeforeClose(TDataSet *DataSet);
    void FTableAfterOpen(TDataSet *DataSet);

    const TOnAllocItemData &OnAllocItemData() const { return FOnAllocItemData; }
    void SetOnAllocItemData(TOnAllocItemData v) { FOnAllocItemData = std::move(v); }
    const TOnReleaseItemData &OnReleaseItemData() const { return FOnReleaseItemData; }
    void SetOnReleaseItemData(TOnReleaseItemData v) { FOnReleaseItemData = std::move(v); }
    const TOnGetCodParinte &OnGetCodParinte() const { return FOnGetCodParinte; }
    void SetOnGetCodParinte(TOnGetCodParinte v) { FOnGetCodParinte = std::move(v); }
    TQlvTreeView *Tree() const { return FTree; }
    void SetTree(TQlvTreeView *v) { FTree = v; }
    TTreeNode *StartNode() const { return FStartNode; }

    TTreeNode *DefaultNode = nullptr;
    int64_t DefaultCode = 0;
    bool OnlyFirstExpand = false;
    // An integer field: in the fast build rows whose value in it is not 0 are left out.
    String fFilter;

private:
    // A node for the cursor's row under Parent (top level without one), its data and caption from the callback.
    TTreeNode *NewNode(TTreeNode *Parent, TDataSet *Cursor);
    void AddChildren(int Code, TTreeNode *StartNode, std::vector<int> &Placed);

    TQlvTreeView *FTree;
    String FCodUnic, FCodParinte, FSimbol;
    TDataSet *Ftable;
    std::unique_ptr<TMemTable> FCursor, FCPCursor;
    int FCurrentCode = 0;
    TTreeNode *FStartNode = nullptr;
    String FSortIndexName;
    TOnAllocItemData FOnAllocItemData;
    TOnReleaseItemData FOnReleaseItemData;
    TOnGetCodParinte FOnGetCodParinte;
    std::function<void(TDataSet *)> OldBeforeClose, OldAfterOpen;
};

// A class hierarchy of one table under the root "Alege:": InitTree once, then ShowSearch beside the asking
// control. A chosen leaf comes back through OnChoose and in Cod (-1 after a close that chose nothing). The size
// is kept per table.
class TQlvTreeSForm : public TQlvTitleForm
{
public:
    explicit TQlvTreeSForm(TComponent *AOwner);
    ~TQlvTreeSForm() override;
    String ClassName() const override { return "TQlvTreeSForm"; }

    TQlvTitleMovePanel *PTitlu = nullptr;
    TQlvTouchButton *BClose = nullptr, *BExpand = nullptr, *BCollapseExpand = nullptr;
    TPanel *PFind = nullptr, *Panel1 = nullptr, *Pdesk = nullptr, *PDist = nullptr;
    TQlvTitleBar *TitleBar1 = nullptr;
    TQlvTreeView *ViewTree = nullptr;

    // Root: the caption of the title panel; TblName may carry an alias; SortIndexName "?" orders by parent and
    // code; Suplim: more select-list columns; WhereFilter: a row condition.
    void InitTree(const String &Root, const String &TblName, const String &CodUnicName, const String &CodParinteName,
                  const String &SimbolName, const String &SortIndexName, const String &Suplim,
                  const String &WhereFilter);
    // Builds the tree on first use, selects aVal's node and shows the form modally beside aControl.
    void ShowSearch(TControl *aControl, int64_t aVal);
    void MakeTree();
    void ArangeForm();
    void AllocItemData(TDataSet *DataSet, void *&P, String &NewDen);
    void ReleaseItemData(void *P) {}

    void ReadObj(IQlvReader *Reader);
    void WriteObj(IQlvWriter *Writer);
    void ReadChild() {}
    void WriteChild() {}
    int LoadInteger(const String &Name, int Default);
    void SaveInteger(const String &Name, int Value);

    void ViewTreeChange(TObject *Sender, TTreeNode *Node);
    void ViewTreeCustomDrawItem(TTreeNode *Node, bool &DefaultDraw);
    void ViewTreeDblClick(TObject *Sender);
    void ViewTreeKeyPress(TObject *Sender, char16_t &Key);
    void BExpandClick(TObject *Sender);
    void ShowFullText();
    void ShowTextExtension(const String &Txt, const TRect &R);
    void HideTextExtension();

    const TOnChooseEvent &OnChoose() const { return FOnChoose; }
    void SetOnChoose(TOnChooseEvent v) { FOnChoose = std::move(v); }
    const TNotifyEvent &AfterChoose() const { return FAfterChoose; }
    void SetAfterChoose(TNotifyEvent v) { FAfterChoose = std::move(v); }
    const TNotifyEvent &OnMakeTree() const { return FOnMakeTree; }
    void SetOnMakeTree(TNotifyEvent v) { FOnMakeTree = std::move(v); }

    TLabel *MsgLabel = nullptr;
    TToolTipFrm *WTXT = nullptr;
    std::unique_ptr<TQlvDBSQLTable> View;
    std::unique_ptr<TDBTree> DataTree;
    String TblName, CodUnicName, CodParinteName, SimbolName, SortIndexName, Suplim, WhereFilter;
    TFrmFindText *FindText = nullptr;
    TControl *AlignControl = nullptr;
    String KeySaveName, SaveName;
    int64_t Cod = -1;

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;

private:
    // Rows whose parent is not among the rows hang under the root.
    void CorectieParinte();
    void EmbedSearchBar();
    String SettingsFile() const;
    TOnChooseEvent FOnChoose;
    TNotifyEvent FAfterChoose, FOnMakeTree;
    IQlvReader *CurrentReader = nullptr;
    IQlvWriter *CurrentWriter = nullptr;
};
