// The dataset tree builder: its clone cursors, the recursive and the fast build, and moving the selection.
#include "framework/grids/QlvTreeView.h"

#include "framework/controls/QlvTreeList.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <unordered_map>

namespace
{
// The caption a node keeps when the item-data callback leaves it alone.
const String NoCaption = QStringLiteral("\u00AE\u00A9");
} // namespace

// The source's own handlers are set aside, not called, until the destructor puts them back. An
// open table gets its clones here, a closed one on its next open. aTable is used again in the
// destructor, so it has to outlive the builder.
TDBTree::TDBTree(TDataSet *aTable, TQlvTreeView *aTree, const String &CodUnic, const String &CodParinte,
                 const String &Simbol, const String &SortIndexName)
    : FTree(aTree), FCodUnic(CodUnic), FCodParinte(CodParinte), FSimbol(Simbol), Ftable(aTable),
      FSortIndexName(SortIndexName)
{
    OldBeforeClose = Ftable->BeforeClose;
    OldAfterOpen = Ftable->AfterOpen;
    Ftable->BeforeClose = [this](TDataSet *ds) { FTableBeforeClose(ds); };
    Ftable->AfterOpen = [this](TDataSet *ds) { FTableAfterOpen(ds); };
    if (Ftable->Active())
        CheckCreateClone();
}

TDBTree::~TDBTree()
{
    // The installed handlers capture this, so they are replaced before the members go; a later
    // close or open of the source must not reach a destroyed builder.
    Ftable->BeforeClose = OldBeforeClose;
    Ftable->AfterOpen = OldAfterOpen;
    ReleaseTreeData();
    FCPCursor.reset();
    FCursor.reset();
}

// Two cursors over the same rows, because each needs its own index, position and filter: FCursor
// is keyed on the unique code for the FindKey climb to the top, FCPCursor is ordered for listing
// children and has its filter changed during the recursion.
void TDBTree::CheckCreateClone()
{
    auto clone = [this](const String &Name, const String &Fields)
    {
        auto c = std::make_unique<TMemTable>();
        c->CloneCursor(*Ftable, true);
        c->SetCachedUpdates(true);
        c->IndexDefs().Add(Name, Fields, {});
        c->SetIndexName(Name);
        return c;
    };
    FCursor.reset();
    FCursor = clone(FCodUnic, FCodUnic);
    FCPCursor.reset();
    FCPCursor = clone("CPS", FSortIndexName != "?" ? FSortIndexName : FCodParinte + ";" + FSimbol);
}

void TDBTree::FTableBeforeClose(TDataSet *)
{
    FCPCursor.reset();
    FCursor.reset();
}

void TDBTree::FTableAfterOpen(TDataSet *) { CheckCreateClone(); }

TTreeNode *TDBTree::NewNode(TTreeNode *Parent, TDataSet *Cursor)
{
    void *p = nullptr;
    String den = NoCaption;
    if (FOnAllocItemData)
        FOnAllocItemData(Cursor, p, den);
    // The marker is still there when no callback is set or the callback left the caption alone. An
    // empty caption set by the callback is kept.
    if (den == NoCaption)
        den = Cursor->FieldByName(FSimbol)->AsString();
    return FTree->Items()->AddChildObject(Parent, den, p);
}

// The callback also gets null for nodes that had no data attached. The pointers stay in the nodes,
// so a second pass over the same nodes would hand them out again.
void TDBTree::ReleaseTreeData()
{
    if (!FOnReleaseItemData || !FTree)
        return;
    TTreeNodes *items = FTree->Items();
    for (int i = 0; i < items->Count(); ++i)
        FOnReleaseItemData(items->Item(i)->Data());
}

void TDBTree::ClearTree()
{
    // The release comes first because Clear removes the nodes through which the data is reached.
    ReleaseTreeData();
    FTree->Items()->Clear();
    FStartNode = nullptr;
}

void TDBTree::MakeTree(int Code)
{
    ClearTree();
    DefaultNode = nullptr;
    // Set before the first node is made: GetStartNodeCode and AddChildren compare codes with it to
    // select the node.
    FCurrentCode = Code;
    const int start = GetStartNodeCode(Code);
    MakeRestOfTree(start, FStartNode);
    FTree->FullExpand();
}

// Climbs from Code to the row whose parent is 0 and makes that row's node. With 7 under 3 and 3
// under 1, it returns 1 and FStartNode is row 1. If row 3 is missing it returns 3 and makes no
// node, so the children of 3 land at the top level.
int TDBTree::GetStartNodeCode(int Code)
{
    // A parent chain that comes back on itself stops where it repeats, as a missing code does.
    std::vector<int> climbed;
    for (;;)
    {
        if (!FCursor->FindKey({Variant(Code)}))
            return Code;
        const int parent = FCursor->FieldByName(FCodParinte)->AsInteger();
        if (parent == 0)
            break;
        climbed.push_back(Code);
        if (std::find(climbed.begin(), climbed.end(), parent) != climbed.end())
            return parent;
        Code = parent;
    }
    FStartNode = NewNode(nullptr, FCursor.get());
    if (Code == FCurrentCode)
        FTree->SetSelected(FStartNode);
    return Code;
}

void TDBTree::MakeRestOfTree(int Code, TTreeNode *StartNode)
{
    // Code counts as placed only if it has a node. In a cycle without a start node, its row must
    // still be addable when met as a descendant.
    std::vector<int> placed;
    if (StartNode)
        placed.push_back(Code);
    AddChildren(Code, StartNode, placed);
}

// Depth-first, with the one cursor shared by every level: each level filters it to its own parent
// code, and must put filter and position back after a child's subtree has been built.
void TDBTree::AddChildren(int Code, TTreeNode *StartNode, std::vector<int> &Placed)
{
    const String filter = FCodParinte + " = " + IntToStr(Code);
    if (!FCPCursor->Filtered())
        FCPCursor->SetFiltered(true);
    FCPCursor->SetFilter(filter);
    FCPCursor->First();
    while (!FCPCursor->Eof())
    {
        const int code = FCPCursor->FieldByName(FCodUnic)->AsInteger();
        // A row met again through a cycle of parents is not added a second time.
        if (std::find(Placed.begin(), Placed.end(), code) == Placed.end())
        {
            Placed.push_back(code);
            TBookmark mark = FCPCursor->GetBookmark();
            TTreeNode *node = NewNode(StartNode, FCPCursor.get());
            if (code == FCurrentCode)
                FTree->SetSelected(node);
            if (DefaultCode != 0 && code == DefaultCode)
                DefaultNode = node;
            AddChildren(code, node, Placed);
            // The filter goes back before the bookmark, since the marked row belongs to this level
            // and is outside the filter the deeper call left behind.
            FCPCursor->SetFilter(filter);
            FCPCursor->GotoBookmark(mark);
            FCPCursor->FreeBookmark(mark);
        }
        FCPCursor->Next();
    }
}

// Loads the rows once and links them in memory instead of filtering per parent. FCPCursor must
// exist, so the source has to be open.
void TDBTree::MakeTreeFast(int Code)
{
    ClearTree();
    struct Row
    {
        int code = 0, parent = 0;
        void *data = nullptr;
        String caption;
        TTreeNode *node = nullptr;
    };
    std::vector<Row> rows;
    std::unordered_map<int, std::size_t> byCode;
    FTree->SetVisible(false);
    try
    {
        // First pass: every row that is not filtered out, with its data, in the order of the sort index.
        TMemTable *c = FCPCursor.get();
        // An earlier MakeTree leaves the cursor filtered to one parent.
        c->SetFiltered(false);
        c->First();
        TField *filterField = fFilter.isEmpty() ? nullptr : c->FieldByName(fFilter);
        while (!c->Eof())
        {
            if (!filterField || filterField->AsInteger() == 0)
            {
                Row r;
                r.code = c->FieldByName(FCodUnic)->AsInteger();
                r.caption = NoCaption;
                if (FOnAllocItemData)
                    FOnAllocItemData(c, r.data, r.caption);
                if (r.caption == NoCaption)
                    r.caption = c->FieldByName(FSimbol)->AsString();
                // Done before the push, so rows.size() is the index the row is about to get. On a
                // duplicate code emplace keeps the first row, and children attach to that one.
                byCode.emplace(r.code, rows.size());
                rows.push_back(std::move(r));
            }
            c->Next();
        }
        // Second pass: the parents the owner reports; the others stay at the top level.
        std::vector<std::vector<std::size_t>> children(rows.size());
        std::vector<bool> hasParent(rows.size(), false);
        for (std::size_t i = 0; i < rows.size(); ++i)
        {
            int parent = 0;
            if (FOnGetCodParinte && rows[i].data)
                FOnGetCodParinte(rows[i].data, parent);
            // rows not saved yet carry negative codes
            auto it = parent != 0 ? byCode.find(parent) : byCode.end();
            // A parent that was filtered out or is unknown, or a row naming itself, leaves the row
            // at the top level.
            if (it != byCode.end() && it->second != i)
            {
                children[it->second].push_back(i);
                hasParent[i] = true;
            }
        }
        // The check on node ends a circle: if A and B name each other, A is placed at the top, B
        // under it, and A is not placed again.
        std::function<void(std::size_t, TTreeNode *)> place = [&](std::size_t i, TTreeNode *parent)
        {
            rows[i].node = FTree->Items()->AddChildObject(parent, rows[i].caption, rows[i].data);
            for (std::size_t k : children[i])
                if (!rows[k].node)
                    place(k, rows[i].node);
        };
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!hasParent[i])
                place(i, nullptr);
        // Rows whose parents only lead round in a circle are kept at the top level.
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!rows[i].node)
                place(i, nullptr);
        auto start = byCode.find(Code);
        if (start != byCode.end())
            FStartNode = rows[start->second].node;
    }
    catch (...)
    {
        // The tree was hidden for the build and must not stay so when a callback or the dataset
        // throws.
        FTree->SetVisible(true);
        throw;
    }
    FTree->SetVisible(true);
    if (FTree->Items()->Count() > 0)
    {
        FTree->FullCollapse();
        if (OnlyFirstExpand)
        {
            if (TTreeNode *top = FTree->TopItem())
                top->Expand(false);
        }
        else
            FTree->FullExpand();
        if (FStartNode)
        {
            FTree->SetTopItem(FStartNode);
            FTree->SetSelected(FStartNode);
        }
    }
}

// GetNext and GetPrev give null past either end; that case and an empty selection both lead to the
// rebuild.
void TDBTree::SkipOneNode(TTVSkipDirection Direction, int CurrentCode)
{
    TTreeNode *sel = FTree->Selected();
    TTreeNode *to = sel ? (Direction == tvSkipNext ? sel->GetNext() : sel->GetPrev()) : nullptr;
    if (to)
        FTree->SetSelected(to);
    else
        MakeTree(CurrentCode);
}
