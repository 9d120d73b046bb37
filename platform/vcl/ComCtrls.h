#pragma once
// The page control: tab sheets with tabs drawn by the layer (or by the owner through DrawTab / OnDrawTab),
// in one or several rows; the pages fill DisplayRect and only the active one shows.
// The tree view: nodes drawn by the layer or by the owner through the custom-draw events.

#include "platform/vcl/Controls.h"

#include <functional>
#include <memory>
#include <vector>

class TPageControl;

class TTabSheet : public TWinControl
{
public:
    explicit TTabSheet(TComponent* AOwner);
    ~TTabSheet() override;
    TPageControl* PageControl() const { return pageControl_; }
    void SetPageControl(TPageControl* pc);
    int PageIndex() const;
    void SetPageIndex(int v);
    // Index among the visible tabs, -1 when the tab is hidden
    int TabIndex() const;
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool v);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int v) { imageIndex_ = v; }
protected:
    void TextChanged() override;
    void PaintWindow(TCanvas* canvas) override {}
private:
    friend class TPageControl;
    TPageControl* pageControl_ = nullptr;
    bool tabVisible_ = true;
    int imageIndex_ = -1;
};

enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;
using TDrawTabEvent = std::function<void(TPageControl* Control, int TabIndex, const TRect& Rect, bool Active)>;

class TPageControl : public TCustomControl
{
public:
    explicit TPageControl(TComponent* AOwner);
    ~TPageControl() override;
    int PageCount() const { return int(pages_.size()); }
    TTabSheet* Pages(int i) const { return pages_.at(std::size_t(i)); }
    TTabSheet* ActivePage() const { return active_; }
    // Refused (no change) for a page whose tab cannot be shown
    void SetActivePage(TTabSheet* p);
    int ActivePageIndex() const { return active_ ? active_->PageIndex() : -1; }
    void SetActivePageIndex(int i);
    // Index of the active tab among the visible ones (-1: none)
    int TabIndex() const { return active_ ? active_->TabIndex() : -1; }
    void SetTabIndex(int i);
    int TabCount() const;
    TTabSheet* PageOfTab(int tabIndex) const;
    TTabSheet* FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const;
    void SelectNextPage(bool goForward, bool checkTabVisible = true);

    int TabWidth() const { return tabWidth_; }
    void SetTabWidth(int v) { tabWidth_ = v; LayoutTabs(); }
    int TabHeight() const { return tabHeight_; }
    void SetTabHeight(int v) { tabHeight_ = v; LayoutTabs(); }
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool v) { multiLine_ = v; LayoutTabs(); }
    bool OwnerDraw() const { return ownerDraw_; }
    void SetOwnerDraw(bool v) { ownerDraw_ = v; Invalidate(); }
    TTabPosition TabPosition() const { return tabPosition_; }
    void SetTabPosition(TTabPosition v) { tabPosition_ = v; LayoutTabs(); }
    // Geometry (client coordinates)
    TRect TabRect(int tabIndex) const;
    TRect DisplayRect() const;
    int RowCount() const { return rowCount_; }
    int IndexOfTabAt(int X, int Y) const;
    // The height of one tab row and the width of tab i as the layout gives them
    int EffectiveTabHeight() const;

    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;
    TDrawTabEvent OnDrawTab;

protected:
    // Whether tab TabIndex (page index) may be selected
    virtual bool CanShowTab(int TabIndex);
    virtual bool CanChange();
    virtual void Change();
    virtual void DrawTab(int TabIndex, const TRect& Rect, bool Active);
    virtual void InsertPage(TTabSheet* page);
    virtual void RemovePage(TTabSheet* page);
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void Resize() override;
    void DefaultHandler(TMessage& Message) override;
    void LayoutTabs();
private:
    friend class TTabSheet;
    void ShowActive();
    std::vector<TTabSheet*> pages_;
    std::vector<TRect> tabRects_; // per visible tab
    TTabSheet* active_ = nullptr;
    int tabWidth_ = 0, tabHeight_ = 0;
    bool multiLine_ = false;
    bool ownerDraw_ = false;
    TTabPosition tabPosition_ = tpTop;
    int rowCount_ = 1;
    bool inLayout_ = false;
};

// ---------------------------------------------------------------------------------------------------------
// The tree view: nodes in a hierarchy, drawn by the layer or by the owner through the custom-draw events,
// with its own scroll bars driven by WM_VSCROLL / WM_HSCROLL (vertical position in rows, horizontal in pixels).

class TCustomImageList;
class TCustomTreeView;
class TTreeNodes;

// stText keeps the siblings of every level in the order of their captions. The unsorted value has no name of its
// own here: stNone belongs to the search types of the data layer.
enum TSortType { stData = 1, stText, stBoth };

class TTreeNode
{
public:
    ~TTreeNode();
    TTreeNode(const TTreeNode&) = delete;
    TTreeNode& operator=(const TTreeNode&) = delete;

    const String& Text() const { return text_; }
    void SetText(const String& v);
    // 0 for the top-level nodes
    int Level() const;
    // Null for a top-level node
    TTreeNode* Parent() const;
    int Count() const { return int(children_.size()); }
    TTreeNode* Item(int index) const;
    int Index() const;
    int AbsoluteIndex() const;
    // Children exist, or the flag says some will (filled on expanding)
    bool HasChildren() const { return hasChildren_ || !children_.empty(); }
    void SetHasChildren(bool v);
    bool Expanded() const { return expanded_; }
    void SetExpanded(bool v) { if (v) Expand(false); else Collapse(false); }
    void Expand(bool Recurse);
    void Collapse(bool Recurse);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int v);
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int v);
    void* Data() const { return data_; }
    void SetData(void* v) { data_ = v; }
    bool Selected() const;
    void SetSelected(bool v);
    // One node is focused and selected at a time
    bool Focused() const { return Selected(); }
    void SetFocused(bool v) { SetSelected(v); }
    // Every ancestor expanded
    bool IsVisible() const;
    bool HasAsParent(const TTreeNode* node) const;

    TTreeNode* getFirstChild() const { return children_.empty() ? nullptr : children_.front(); }
    TTreeNode* GetLastChild() const { return children_.empty() ? nullptr : children_.back(); }
    TTreeNode* getNextSibling() const;
    TTreeNode* getPrevSibling() const;
    // Document order over all nodes
    TTreeNode* GetNext() const;
    TTreeNode* GetPrev() const;
    // Order of the rows shown (through expanded nodes only)
    TTreeNode* GetNextVisible() const;
    TTreeNode* GetPrevVisible() const;

    // Client coordinates: the whole row, or the text cell only; empty while the node is not shown
    TRect DisplayRect(bool TextOnly) const;
    // Expands the ancestors and scrolls the row into view
    void MakeVisible();
    void Delete();
    void DeleteChildren();
    // Orders the children by caption (and their children too with Recurse)
    void AlphaSort(bool Recurse = false);
    TTreeNodes* Owner() const { return owner_; }
    TCustomTreeView* TreeView() const;

private:
    friend class TTreeNodes;
    friend class TCustomTreeView;
    explicit TTreeNode(TTreeNodes* owner) : owner_(owner) {}
    TTreeNodes* owner_;
    TTreeNode* parent_ = nullptr; // the hidden root for top-level nodes
    std::vector<TTreeNode*> children_;
    String text_;
    void* data_ = nullptr;
    int imageIndex_ = -1, selectedIndex_ = -1;
    bool expanded_ = false;
    bool hasChildren_ = false;
};

class TTreeNodes
{
public:
    explicit TTreeNodes(TCustomTreeView* owner);
    ~TTreeNodes();
    TTreeNodes(const TTreeNodes&) = delete;
    TTreeNodes& operator=(const TTreeNodes&) = delete;
    TCustomTreeView* Owner() const { return tree_; }
    // Every node, at every level
    int Count() const;
    // By absolute index (document order)
    TTreeNode* Item(int index) const;
    TTreeNode* GetFirstNode() const;
    // Last among Sibling's siblings (a top-level node when Sibling is null)
    TTreeNode* Add(TTreeNode* Sibling, const String& S);
    TTreeNode* AddFirst(TTreeNode* Sibling, const String& S);
    TTreeNode* AddObject(TTreeNode* Sibling, const String& S, void* Ptr);
    // Last (or first) child of Parent (a top-level node when Parent is null)
    TTreeNode* AddChild(TTreeNode* Parent, const String& S);
    TTreeNode* AddChildFirst(TTreeNode* Parent, const String& S);
    TTreeNode* AddChildObject(TTreeNode* Parent, const String& S, void* Ptr);
    // Before Sibling, as its sibling
    TTreeNode* Insert(TTreeNode* Sibling, const String& S);
    void Delete(TTreeNode* Node);
    void Clear();
    // Layout and painting wait for the last EndUpdate
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return updateCount_ > 0; }

private:
    friend class TTreeNode;
    friend class TCustomTreeView;
    TTreeNode* InsertAt(TTreeNode* parent, std::size_t pos, const String& s, void* data);
    TCustomTreeView* tree_;
    std::unique_ptr<TTreeNode> root_;
    int updateCount_ = 0;
};

enum TCustomDrawStateElement { cdsSelected, cdsGrayed, cdsDisabled, cdsChecked, cdsFocused, cdsDefault, cdsHot,
    cdsMarked, cdsIndeterminate };
using TCustomDrawState = TSet<TCustomDrawStateElement>;

using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
using TTVChangingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)>;
using TTVExpandingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowExpansion)>;
using TTVCollapsingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowCollapse)>;
using TTVExpandedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
using TTVCustomDrawEvent = std::function<void(TCustomTreeView* Sender, const TRect& ARect, bool& DefaultDraw)>;
using TTVCustomDrawItemEvent =
    std::function<void(TCustomTreeView* Sender, TTreeNode* Node, TCustomDrawState State, bool& DefaultDraw)>;
using TTVGetImageEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
using TMouseWheelUpDownEvent = std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;

class TCustomTreeView : public TCustomControl
{
public:
    explicit TCustomTreeView(TComponent* AOwner);
    ~TCustomTreeView() override;

    TTreeNodes* Items() const { return items_.get(); }
    TTreeNode* Selected() const { return selected_; }
    void SetSelected(TTreeNode* Node);
    // The first row shown
    TTreeNode* TopItem() const;
    void SetTopItem(TTreeNode* Node);
    // The node of the row at (X, Y) in client coordinates, anywhere on the row
    TTreeNode* GetNodeAt(int X, int Y) const;
    void FullExpand();
    void FullCollapse();

    int Indent() const { return indent_; }
    void SetIndent(int v);
    bool ShowButtons() const { return showButtons_; }
    void SetShowButtons(bool v) { showButtons_ = v; Invalidate(); }
    bool ShowLines() const { return showLines_; }
    void SetShowLines(bool v) { showLines_ = v; Invalidate(); }
    bool ShowRoot() const { return showRoot_; }
    void SetShowRoot(bool v) { showRoot_ = v; LayoutChanged(); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    TSortType SortType() const { return sortType_; }
    // stText or stBoth sorts the whole tree at once and every node added or renamed later in its place
    void SetSortType(TSortType v);
    void AlphaSort(bool Recurse = true);
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool v) { hideSelection_ = v; Invalidate(); }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle v) { borderStyle_ = v; LayoutChanged(); }
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* v);
    // Height of every row: the font's, or the images' when taller
    int ItemHeight() const;

    // Scroll positions (SB_HORZ: pixels, SB_VERT: rows) and their ranges
    int ScrollPos(int Bar) const { return Bar == SB_VERT ? topRow_ : hPos_; }
    void SetScrollPos(int Bar, int Pos);
    int ScrollMax(int Bar) const;
    bool ScrollBarShown(int Bar) const;
    // Rows that fit in the items area
    int VisibleRowCount() const;
    // Where the rows are drawn (inside the border and scroll bars)
    TRect ItemsRect() const;

    TTVChangedEvent OnChange;
    TTVChangingEvent OnChanging;
    TTVExpandingEvent OnExpanding;
    TTVExpandedEvent OnExpanded;
    TTVCollapsingEvent OnCollapsing;
    TTVExpandedEvent OnCollapsed;
    TTVExpandedEvent OnDeletion;
    TTVCustomDrawEvent OnCustomDraw;
    TTVCustomDrawItemEvent OnCustomDrawItem;
    TTVGetImageEvent OnGetImageIndex;
    TTVGetImageEvent OnGetSelectedIndex;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;

protected:
    virtual bool CanChange(TTreeNode* Node);
    virtual void Change(TTreeNode* Node);
    virtual bool CanExpand(TTreeNode* Node);
    virtual void Expand(TTreeNode* Node);
    virtual bool CanCollapse(TTreeNode* Node);
    virtual void Collapse(TTreeNode* Node);
    virtual void Delete(TTreeNode* Node);
    virtual void GetImageIndex(TTreeNode* Node);
    virtual void GetSelectedIndex(TTreeNode* Node);
    // Background; false when the handler drew it all
    virtual bool CustomDraw(const TRect& ARect);
    // One row, with the canvas set up for it; false when the handler drew it all
    virtual bool CustomDrawItem(TTreeNode* Node, TCustomDrawState State);
    // Where a click toggles the node (client coordinates); the layer's own button square by default
    virtual TRect ExpandButtonRect(TTreeNode* Node);
    virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
    virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    // "+", "-" and "*" typed on the main keyboard act as on the keypad
    void KeyPress(char16_t& Key) override;
    void Resize() override;
    void FontChanged() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void DefaultHandler(TMessage& Message) override;
    // The layer's drawing of one row (lines, button, image, text)
    void DefaultDrawItem(TTreeNode* Node, TCustomDrawState State);

private:
    friend class TTreeNode;
    friend class TTreeNodes;
    struct ScrollBarGeometry : TScrollBarParts
    {
        int Range = 0, Page = 0;
    };
    void LayoutChanged();
    void NodeRemoving(TTreeNode* node);
    void EndUpdate();
    const std::vector<TTreeNode*>& Rows() const;
    int RowOf(const TTreeNode* node) const;
    TRect RowRect(int row) const;
    TRect TextRectOf(const TTreeNode* node, int row) const;
    int ContentWidth() const;
    void UpdateScrollBars() const;
    ScrollBarGeometry BarGeometry(int bar) const;
    void DrawScrollBar(TCanvas* c, int bar);
    void Scroll(int bar, std::uint16_t code, int thumb);
    bool ScrollBarMouseDown(int X, int Y);
    void MoveSelection(TTreeNode* node);
    int NodeImage(TTreeNode* node);

    std::unique_ptr<TTreeNodes> items_;
    TTreeNode* selected_ = nullptr;
    TCustomImageList* images_ = nullptr;
    int indent_ = 19;
    bool showButtons_ = true, showLines_ = true, showRoot_ = true, readOnly_ = false, hideSelection_ = true;
    TBorderStyle borderStyle_ = bsSingle;
    TSortType sortType_ = TSortType(0);
    int topRow_ = 0, hPos_ = 0;
    mutable std::vector<TTreeNode*> rows_;
    mutable bool rowsDirty_ = true;
    // measured once per layout: every row's rectangle asks for them
    mutable int itemHeight_ = -1, contentWidth_ = -1;
    mutable bool showV_ = false, showH_ = false;
    int dragBar_ = -1, dragOffset_ = 0;
    bool destroying_ = false;
    bool selectionDropped_ = false;
};

class TTreeView : public TCustomTreeView { public: using TCustomTreeView::TCustomTreeView; };

// A progress bar drawn by the layer: the part Position of Min..Max filled with the highlight colour
class TProgressBar : public TGraphicControl
{
public:
    explicit TProgressBar(TComponent* AOwner);
    int64_t Min() const { return min_; }
    void SetMin(int64_t v) { min_ = v; Invalidate(); }
    int64_t Max() const { return max_; }
    void SetMax(int64_t v) { max_ = v; Invalidate(); }
    int64_t Position() const { return position_; }
    // kept inside Min..Max
    void SetPosition(int64_t v);
    bool Smooth() const { return smooth_; }
    void SetSmooth(bool v) { smooth_ = v; Invalidate(); }
protected:
    void Paint() override;
private:
    int64_t min_ = 0;
    int64_t max_ = 100;
    int64_t position_ = 0;
    bool smooth_ = false;
};
