/*
 * Implements a tabbed page control, a tree view and a progress bar, all painted on a canvas. A
 * sheet joins or leaves its page control through the parent's control list message; the control
 * then lays out its tabs and shows only the active sheet. The tree's nodes hang under a hidden
 * root, and structural changes call LayoutChanged, which marks the cached list of unfolded rows
 * stale. Painting, hit tests and scrolling read that list through Rows. Scroll bar clicks travel
 * as scroll messages back to DefaultHandler, and BeginUpdate and EndUpdate bundle many changes
 * into one refresh.
 */
#include "platform/vcl/ComCtrls.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/backend/Backend.h"

#include <QPainter>

#include <algorithm>
#include <utility>

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner)
{
    SetControlStyle({csAcceptsControls, csClickEvents, csSetCaption, csDoubleClicks});
    SetVisible(false);
    SetParentColor(true);
}

TTabSheet::~TTabSheet()
{
    if (pageControl_)
        pageControl_->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* pc)
{
    if (pc == pageControl_)
        return;
    SetParent(pc); // the page control takes it in through the control list
    if (!pc && pageControl_)
        pageControl_->RemovePage(this);
}

int TTabSheet::PageIndex() const
{
    if (!pageControl_)
        return -1;
    auto& v = pageControl_->pages_;
    return int(std::find(v.begin(), v.end(), this) - v.begin());
}

void TTabSheet::SetPageIndex(int v)
{
    if (!pageControl_)
        return;
    auto& pages = pageControl_->pages_;
    pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
    // The range is taken after the removal: of three pages two remain, so an index of 5 becomes 2
    // and the sheet goes last.
    v = std::clamp(v, 0, int(pages.size()));
    pages.insert(pages.begin() + v, this);
    pageControl_->LayoutTabs();
}

// Counts only pages with a visible tab, so it can be lower than PageIndex: with pages A, B hidden
// and C, C has page index 2 and tab index 1.
int TTabSheet::TabIndex() const
{
    if (!pageControl_ || !tabVisible_)
        return -1;
    int n = 0;
    for (TTabSheet* p : pageControl_->pages_) {
        if (p == this)
            return n;
        if (p->tabVisible_)
            ++n;
    }
    return -1;
}

void TTabSheet::SetTabVisible(bool v)
{
    if (v == tabVisible_)
        return;
    // Set before the search below, so FindNextPage cannot pick this sheet again; with no visible
    // tab left it returns null and no page is active.
    tabVisible_ = v;
    if (pageControl_) {
        if (!v && pageControl_->active_ == this)
            pageControl_->SetActivePage(pageControl_->FindNextPage(this, true, true));
        pageControl_->LayoutTabs();
    }
}

void TTabSheet::TextChanged()
{
    TWinControl::TextChanged();
    if (pageControl_)
        pageControl_->LayoutTabs();
}

// ---------------------------------------------------------------------------------------------------------

TPageControl::TPageControl(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks});
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
    takesFocusOnClick_ = true;
    SetColor(clBtnFace);
}

TPageControl::~TPageControl()
{
    // Sheets that outlive the control must not call back into it from their destructor.
    for (TTabSheet* p : pages_)
        p->pageControl_ = nullptr;
}

// The first sheet with a visible tab becomes active. While the control is loading, active_ is set
// directly, without the CanShowTab check of SetActivePage; later sheets start hidden.
void TPageControl::InsertPage(TTabSheet* page)
{
    pages_.push_back(page);
    page->pageControl_ = this;
    LayoutTabs();
    if (!active_ && page->TabVisible() && !ComponentState().Contains(csLoading))
        SetActivePage(page);
    else if (!active_ && page->TabVisible())
        active_ = page, ShowActive();
    else
        page->SetVisible(false);
}

void TPageControl::RemovePage(TTabSheet* page)
{
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end())
        return;
    const bool wasActive = active_ == page;
    // The successor is looked up while the page is still in the list, as FindNextPage starts from
    // its index. A lone page with a visible tab finds itself, which the code below turns into no
    // active page.
    TTabSheet* next = wasActive ? FindNextPage(page, true, true) : nullptr;
    pages_.erase(it);
    page->pageControl_ = nullptr;
    if (wasActive) {
        active_ = next == page ? nullptr : next;
        ShowActive();
    }
    LayoutTabs();
}

int TPageControl::TabCount() const
{
    return int(std::count_if(pages_.begin(), pages_.end(), [](TTabSheet* p) { return p->TabVisible(); }));
}

// Turns a position among the visible tabs into its page; -1 or a number past the last tab gives
// null, so a missed hit test can be passed in directly.
TTabSheet* TPageControl::PageOfTab(int tabIndex) const
{
    int n = 0;
    for (TTabSheet* p : pages_)
        if (p->TabVisible() && n++ == tabIndex)
            return p;
    return nullptr;
}

// Walks the ring of pages at most once round, with the start page tried last. From page 1 of
// three, forward tries 2, 0, 1; with no start page, forward begins at 0 and backward at the last
// one.
TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const
{
    if (pages_.empty())
        return nullptr;
    const int n = int(pages_.size());
    int start = current ? current->PageIndex() : (goForward ? n - 1 : 0);
    if (start < 0)
        start = goForward ? n - 1 : 0;
    int i = start;
    for (int k = 0; k < n; ++k) {
        i = goForward ? (i + 1) % n : (i - 1 + n) % n;
        TTabSheet* p = pages_[std::size_t(i)];
        if (!checkTabVisible || p->TabVisible())
            return p;
    }
    return nullptr;
}

// The path for a change by the user: CanChange asks OnChanging first and Change reports
// afterwards. SetActivePage on its own runs neither.
void TPageControl::SelectNextPage(bool goForward, bool checkTabVisible)
{
    TTabSheet* p = FindNextPage(active_, goForward, checkTabVisible);
    if (p && p != active_ && CanShowTab(p->PageIndex()) && CanChange()) {
        SetActivePage(p);
        Change();
    }
}

// Ignores a page of another control or one whose tab is hidden; null is accepted and leaves no
// page shown.
void TPageControl::SetActivePage(TTabSheet* p)
{
    if (p && p->pageControl_ != this)
        return;
    if (p && (!p->TabVisible() || !CanShowTab(p->PageIndex())))
        return;
    if (p == active_)
        return;
    active_ = p;
    ShowActive();
    Invalidate();
}

void TPageControl::SetActivePageIndex(int i)
{
    SetActivePage(i >= 0 && i < PageCount() ? pages_[std::size_t(i)] : nullptr);
}

void TPageControl::SetTabIndex(int i) { SetActivePage(PageOfTab(i)); }

void TPageControl::ShowActive()
{
    const TRect d = DisplayRect();
    for (TTabSheet* p : pages_) {
        if (p == active_) {
            p->SetBounds(d.Left, d.Top, d.Width(), d.Height());
            p->SetVisible(true);
            p->BringToFront();
        }
    }
    for (TTabSheet* p : pages_)
        if (p != active_)
            p->SetVisible(false);
}

int TPageControl::EffectiveTabHeight() const
{
    if (tabHeight_ > 0)
        return tabHeight_;
    TCanvas c;
    c.Font()->Assign(Font());
    return c.TextHeight(QStringLiteral("Wg")) + 6;
}

// Recomputes tabRects_, one rectangle per visible tab in page order, the same numbering PageOfTab
// uses. Changes to captions, size or tab visibility must end here; a nested call during the layout
// returns at once.
void TPageControl::LayoutTabs()
{
    if (inLayout_)
        return;
    inLayout_ = true;
    tabRects_.clear();
    TCanvas c;
    c.Font()->Assign(Font());
    const int h = EffectiveTabHeight();
    const int avail = std::max(1, Width() - 4);
    int x = 2, row = 0;
    std::vector<std::pair<int, int>> pos; // x, row per visible tab
    std::vector<int> widths;
    for (TTabSheet* p : pages_) {
        if (!p->TabVisible())
            continue;
        const int w = tabWidth_ > 0 ? tabWidth_ : c.TextWidth(StripHotkey(p->Caption())) + 12;
        // A tab that would pass the right margin starts a new row. In a control 289 wide the limit
        // is 287: tabs of 100 sit at 2 and 102, and the one at 202 would end at 302 and moves to
        // row 1. The test x > 2 keeps an overwide tab from leaving an empty row.
        if (multiLine_ && x > 2 && x + w > avail + 2) {
            ++row;
            x = 2;
        }
        pos.emplace_back(x, row);
        widths.push_back(w);
        x += w;
    }
    rowCount_ = row + 1;
    for (std::size_t i = 0; i < pos.size(); ++i) {
        const int r = pos[i].second;
        // Bottom tabs count from the lower edge. With height 193 and two rows of 19, row 0 starts
        // at 193 - 38 - 2 = 153 and row 1 at 172.
        int top = tabPosition_ == tpBottom ? Height() - (rowCount_ - r) * h - 2 : 2 + r * h;
        tabRects_.push_back(Bounds(pos[i].first, top, widths[i], h));
    }
    inLayout_ = false;
    // The page area depends on the row count, so the active page gets its new bounds here.
    ShowActive();
    Invalidate();
}

TRect TPageControl::TabRect(int tabIndex) const
{
    if (tabIndex < 0 || tabIndex >= int(tabRects_.size()))
        return TRect();
    return tabRects_[std::size_t(tabIndex)];
}

TRect TPageControl::DisplayRect() const
{
    // The band is all tab rows plus 2 pixels. One row of 19 gives 21, so a page under top tabs
    // starts at 23; a control without pages has no band.
    const int band = pages_.empty() ? 0 : rowCount_ * EffectiveTabHeight() + 2;
    TRect r(4, 4, std::max(4, Width() - 4), std::max(4, Height() - 4));
    if (tabPosition_ == tpBottom)
        r.Bottom = std::max(r.Top, Height() - band - 2);
    else
        r.Top = band + 2;
    if (r.Bottom < r.Top)
        r.Bottom = r.Top;
    return r;
}

int TPageControl::IndexOfTabAt(int X, int Y) const
{
    for (std::size_t i = 0; i < tabRects_.size(); ++i)
        if (tabRects_[i].Contains(TPoint(X, Y)))
            return int(i);
    return -1;
}

bool TPageControl::CanShowTab(int) { return true; }

bool TPageControl::CanChange()
{
    bool allow = true;
    if (OnChanging)
        OnChanging(this, allow);
    return allow;
}

void TPageControl::Change()
{
    if (OnChange)
        OnChange(this);
}

void TPageControl::DrawTab(int TabIndex, const TRect& Rect, bool Active)
{
    if (OnDrawTab) {
        OnDrawTab(this, TabIndex, Rect, Active);
        return;
    }
    TCanvas* c = Canvas();
    TRect r = Rect;
    if (!Active)
        r.Top += 2;
    c->Brush()->SetColor(Color());
    c->FillRect(r);
    c->Pen()->SetColor(clBtnHighlight);
    c->MoveTo(r.Left, r.Bottom);
    c->LineTo(r.Left, r.Top);
    c->LineTo(r.Right - 1, r.Top);
    c->Pen()->SetColor(clBtnShadow);
    c->LineTo(r.Right - 1, r.Bottom);
    c->Brush()->SetStyle(bsClear);
    c->Font()->Assign(Font());
    TTabSheet* p = PageOfTab(TabIndex);
    TRect tr = r;
    c->DrawText(p ? p->Caption() : String(), tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TPageControl::Paint()
{
    TCanvas* c = Canvas();
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());
    TRect d = DisplayRect();
    InflateRect(d, 2, 2);
    DrawEdge(c, d, EDGE_RAISED, BF_RECT);
    for (int i = 0; i < int(tabRects_.size()); ++i) {
        TTabSheet* p = PageOfTab(i);
        if (!p || p == active_)
            continue;
        DrawTab(i, tabRects_[std::size_t(i)], false);
    }
    if (active_ && active_->TabIndex() >= 0)
        DrawTab(active_->TabIndex(), tabRects_[std::size_t(active_->TabIndex())], true);
}

void TPageControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        const int t = IndexOfTabAt(X, Y);
        TTabSheet* p = PageOfTab(t);
        if (p && p != active_ && CanShowTab(p->PageIndex()) && CanChange()) {
            SetActivePage(p);
            Change();
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TPageControl::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    // The base class sees the key first, so a key it clears changes no page.
    TCustomControl::KeyDown(Key, Shift);
    if ((Key == VK_TAB && Shift.Contains(ssCtrl)) || Key == VK_RIGHT || Key == VK_LEFT) {
        SelectNextPage(!(Shift.Contains(ssShift) || Key == VK_LEFT));
        Key = 0;
    }
}

void TPageControl::Resize()
{
    TCustomControl::Resize();
    LayoutTabs();
}

void TPageControl::DefaultHandler(TMessage& m)
{
    if (m.Msg == CM_CONTROLLISTCHANGE) {
        // WParam carries the control and LParam tells arrival from departure. Children that are no
        // sheets are skipped, and the pageControl_ tests keep a sheet from being added or removed
        // twice.
        auto* sheet = dynamic_cast<TTabSheet*>(reinterpret_cast<TControl*>(m.WParam));
        if (sheet) {
            if (m.LParam && sheet->pageControl_ != this)
                InsertPage(sheet);
            else if (!m.LParam && sheet->pageControl_ == this)
                RemovePage(sheet);
        }
    }
    // Claims the arrow keys, which a dialog would otherwise use to move the focus.
    if (m.Msg == WM_GETDLGCODE) {
        m.Result = DLGC_WANTARROWS;
        return;
    }
    TCustomControl::DefaultHandler(m);
}

// ---------------------------------------------------------------------------------------------------------
// Tree nodes

namespace {
constexpr int ScrollBarSize = 16;
constexpr int HorzLine = 8; // pixels per horizontal line step

// Runs an event that answers through its last argument; the default while it is unassigned
template <class Event, class... Args>
bool Answer(const Event& e, bool byDefault, Args&&... args)
{
    bool r = byDefault;
    if (e)
        e(std::forward<Args>(args)..., r);
    return r;
}
}

// Frees the branch below, but does not unlink this node from its parent's list; TTreeNodes::Delete
// does that first.
TTreeNode::~TTreeNode()
{
    for (TTreeNode* c : children_)
        delete c;
}

TCustomTreeView* TTreeNode::TreeView() const { return owner_ ? owner_->tree_ : nullptr; }

namespace
{
bool SortsByText(const TCustomTreeView* t) { return t && (t->SortType() == stText || t->SortType() == stBoth); }

bool TextBefore(const TTreeNode* a, const TTreeNode* b)
{
    return a->Text().compare(b->Text(), Qt::CaseInsensitive) < 0;
}
}

void TTreeNode::SetText(const String& v)
{
    text_ = v;
    if (TCustomTreeView* t = TreeView())
    {
        // In a sorted tree the new text may change the node's place among its siblings, and
        // InsertAt relies on the sorted order. The stable sort keeps equal texts as they were.
        if (SortsByText(t) && parent_)
            std::stable_sort(parent_->children_.begin(), parent_->children_.end(), TextBefore);
        t->LayoutChanged();
    }
}

void TTreeNode::AlphaSort(bool Recurse)
{
    std::stable_sort(children_.begin(), children_.end(), TextBefore);
    if (Recurse)
        for (TTreeNode* c : children_)
            c->AlphaSort(true);
    if (TCustomTreeView* t = TreeView())
        t->LayoutChanged();
}

// Starts at -1 to discount the hidden root: a top-level node has the root as its only ancestor and
// gets 0, its child 1.
int TTreeNode::Level() const
{
    int n = -1;
    for (const TTreeNode* p = parent_; p; p = p->parent_)
        ++n;
    return n;
}

// Hides the root: a top-level node reports no parent, though parent_ points at the root. Code that
// edits the children lists therefore uses parent_.
TTreeNode* TTreeNode::Parent() const
{
    return parent_ && parent_->parent_ ? parent_ : nullptr;
}

TTreeNode* TTreeNode::Item(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return children_[std::size_t(index)];
}

int TTreeNode::Index() const
{
    if (!parent_)
        return -1;
    auto& v = parent_->children_;
    return int(std::find(v.begin(), v.end(), this) - v.begin());
}

// Position in the whole tree, folded branches included, found by walking back to the first node;
// its cost grows with the number of nodes before it.
int TTreeNode::AbsoluteIndex() const
{
    int n = -1;
    for (const TTreeNode* p = this; p; p = p->GetPrev())
        ++n;
    return n;
}

namespace {
// Image handlers set these while the view paints: only a change repaints
template <class T>
void SetAndRepaint(T& field, T v, TCustomTreeView* tree)
{
    if (field == v)
        return;
    field = v;
    if (tree)
        tree->Invalidate();
}
} // namespace

void TTreeNode::SetHasChildren(bool v) { SetAndRepaint(hasChildren_, v, TreeView()); }
void TTreeNode::SetImageIndex(int v) { SetAndRepaint(imageIndex_, v, TreeView()); }
void TTreeNode::SetSelectedIndex(int v) { SetAndRepaint(selectedIndex_, v, TreeView()); }

bool TTreeNode::Selected() const
{
    TCustomTreeView* t = TreeView();
    return t && t->selected_ == this;
}

void TTreeNode::SetSelected(bool v)
{
    TCustomTreeView* t = TreeView();
    if (!t)
        return;
    if (v)
        t->SetSelected(this);
    else if (t->selected_ == this)
        t->SetSelected(nullptr);
}

// True when no ancestor is folded; it says nothing about the scroll position.
bool TTreeNode::IsVisible() const
{
    for (const TTreeNode* p = Parent(); p; p = p->Parent())
        if (!p->expanded_)
            return false;
    return true;
}

// Looks at ancestors of any depth, not just the direct parent; a node is not its own parent.
bool TTreeNode::HasAsParent(const TTreeNode* node) const
{
    if (!node)
        return false;
    for (const TTreeNode* p = Parent(); p; p = p->Parent())
        if (p == node)
            return true;
    return false;
}

TTreeNode* TTreeNode::getNextSibling() const
{
    if (!parent_)
        return nullptr;
    const int i = Index();
    return i + 1 < int(parent_->children_.size()) ? parent_->children_[std::size_t(i + 1)] : nullptr;
}

TTreeNode* TTreeNode::getPrevSibling() const
{
    if (!parent_)
        return nullptr;
    const int i = Index();
    return i > 0 ? parent_->children_[std::size_t(i - 1)] : nullptr;
}

// Preorder step over the whole tree: the first child, else the next sibling of the node itself or
// of the nearest ancestor that has one. The climb stops at the root, which has no parent_.
TTreeNode* TTreeNode::GetNext() const
{
    if (!children_.empty())
        return children_.front();
    for (const TTreeNode* n = this; n && n->parent_; n = n->parent_)
        if (TTreeNode* s = n->getNextSibling())
            return s;
    return nullptr;
}

// Reverse of GetNext: the last node in the previous sibling's branch, or the parent when there is
// no such sibling. For the first node that parent is null.
TTreeNode* TTreeNode::GetPrev() const
{
    TTreeNode* s = getPrevSibling();
    if (!s)
        return Parent();
    while (!s->children_.empty())
        s = s->children_.back();
    return s;
}

// Like GetNext, but a folded node's children are passed over. The climb needs no check of its own,
// since IsVisible has shown that the ancestors are all unfolded.
TTreeNode* TTreeNode::GetNextVisible() const
{
    if (!IsVisible())
        return nullptr;
    if (expanded_ && !children_.empty())
        return children_.front();
    for (const TTreeNode* n = this; n && n->parent_; n = n->parent_)
        if (TTreeNode* s = n->getNextSibling())
            return s;
    return nullptr;
}

TTreeNode* TTreeNode::GetPrevVisible() const
{
    if (!IsVisible())
        return nullptr;
    TTreeNode* s = getPrevSibling();
    if (!s)
        return Parent();
    while (s->expanded_ && !s->children_.empty())
        s = s->children_.back();
    return s;
}

void TTreeNode::Expand(bool Recurse)
{
    TCustomTreeView* t = TreeView();
    // OnExpanding may refuse here. The flag and the layout are updated before OnExpanded runs, so
    // the handler finds the new rows.
    if (!expanded_ && HasChildren() && (!t || t->CanExpand(this))) {
        expanded_ = true;
        if (t) {
            t->LayoutChanged();
            t->Expand(this);
        }
    }
    // The size is read again on each pass, as a handler may add children meanwhile. The recursion
    // goes on below a node that refused to unfold.
    if (Recurse)
        for (std::size_t i = 0; i < children_.size(); ++i)
            children_[i]->Expand(true);
}

void TTreeNode::Collapse(bool Recurse)
{
    TCustomTreeView* t = TreeView();
    if (expanded_ && (!t || t->CanCollapse(this))) {
        expanded_ = false;
        if (t) {
            // a selection inside the folded branch moves up to the branch
            if (t->selected_ && t->selected_->HasAsParent(this))
                t->SetSelected(this);
            t->LayoutChanged();
            t->Collapse(this);
        }
    }
    // Folds the branches below as well, so that opening this node later shows only its children,
    // save where a handler refused.
    if (Recurse)
        for (TTreeNode* c : children_)
            c->Collapse(true);
}

TRect TTreeNode::DisplayRect(bool TextOnly) const
{
    TCustomTreeView* t = TreeView();
    if (!t)
        return TRect();
    // A node under a folded ancestor has no row and gets an empty rectangle; a row scrolled out of
    // view still gets one, outside the visible rows.
    const int row = t->RowOf(this);
    if (row < 0)
        return TRect();
    return TextOnly ? t->TextRectOf(this, row) : t->RowRect(row);
}

void TTreeNode::MakeVisible()
{
    TCustomTreeView* t = TreeView();
    std::vector<TTreeNode*> chain;
    // The chain ends up ordered from the outermost ancestor inward, so each one unfolds after its
    // own parents have had their turn.
    for (TTreeNode* p = Parent(); p; p = p->Parent())
        chain.insert(chain.begin(), p);
    for (TTreeNode* p : chain)
        p->Expand(false);
    if (!t)
        return;
    const int row = t->RowOf(this);
    // A handler may have refused to unfold an ancestor; then there is no row to scroll to.
    if (row < 0)
        return;
    const int rows = t->VisibleRowCount();
    // Scrolls only as far as needed. With 5 rows in view from row 0, row 7 moves the top to 7 - 5
    // + 1 = 3, which puts it on the last line.
    if (row < t->topRow_)
        t->SetScrollPos(SB_VERT, row);
    else if (row >= t->topRow_ + rows)
        t->SetScrollPos(SB_VERT, row - rows + 1);
}

void TTreeNode::Delete()
{
    if (owner_)
        owner_->Delete(this);
}

void TTreeNode::DeleteChildren()
{
    while (!children_.empty())
        children_.back()->Delete();
}

// ---------------------------------------------------------------------------------------------------------
// Node collection

TTreeNodes::TTreeNodes(TCustomTreeView* owner) : tree_(owner), root_(new TTreeNode(this))
{
    // The root is a holder for the top-level nodes; Parent and GetFirstNode never return it.
    root_->expanded_ = true;
}

TTreeNodes::~TTreeNodes() = default;

// Walks the whole tree on each call, and Item restarts from the first node too. To visit all
// nodes, GetFirstNode and GetNext give the same order without the restart.
int TTreeNodes::Count() const
{
    int n = 0;
    for (TTreeNode* p = GetFirstNode(); p; p = p->GetNext())
        ++n;
    return n;
}

TTreeNode* TTreeNodes::Item(int index) const
{
    int n = 0;
    for (TTreeNode* p = GetFirstNode(); p; p = p->GetNext())
        if (n++ == index)
            return p;
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

TTreeNode* TTreeNodes::GetFirstNode() const { return root_->getFirstChild(); }

TTreeNode* TTreeNodes::InsertAt(TTreeNode* parent, std::size_t pos, const String& s, void* data)
{
    if (!parent)
        parent = root_.get();
    if (parent->owner_ != this)
        throw EInvalidOperation(QStringLiteral("Node belongs to another tree"));
    auto* n = new TTreeNode(this);
    n->text_ = s;
    n->data_ = data;
    n->parent_ = parent;
    auto at = parent->children_.begin() + std::ptrdiff_t(std::min(pos, parent->children_.size()));
    // In a sorted tree the asked position is dropped for the first place after equal or smaller
    // texts; the binary search needs the siblings to be in order already.
    if (SortsByText(tree_))
        at = std::upper_bound(parent->children_.begin(), parent->children_.end(), n, TextBefore);
    parent->children_.insert(at, n);
    if (tree_)
        tree_->LayoutChanged();
    return n;
}

TTreeNode* TTreeNodes::Add(TTreeNode* Sibling, const String& S) { return AddObject(Sibling, S, nullptr); }

TTreeNode* TTreeNodes::AddObject(TTreeNode* Sibling, const String& S, void* Ptr)
{
    // The sibling only names the level: the node goes to the end of its parent's list, or to the
    // top level for null.
    TTreeNode* parent = Sibling ? Sibling->parent_ : root_.get();
    return InsertAt(parent, parent->children_.size(), S, Ptr);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* Sibling, const String& S)
{
    return InsertAt(Sibling ? Sibling->parent_ : root_.get(), 0, S, nullptr);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* Parent, const String& S) { return AddChildObject(Parent, S, nullptr); }

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* Parent, const String& S, void* Ptr)
{
    TTreeNode* parent = Parent ? Parent : root_.get();
    return InsertAt(parent, parent->children_.size(), S, Ptr);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* Parent, const String& S) { return InsertAt(Parent, 0, S, nullptr); }

TTreeNode* TTreeNodes::Insert(TTreeNode* Sibling, const String& S)
{
    if (!Sibling)
        return Add(nullptr, S);
    // The new node takes the sibling's index and so stands right before it, unless the tree sorts
    // by text.
    return InsertAt(Sibling->parent_, std::size_t(Sibling->Index()), S, nullptr);
}

void TTreeNodes::Delete(TTreeNode* Node)
{
    if (!Node || Node == root_.get() || Node->owner_ != this)
        return;
    // Must run while the node is still linked: it reports the whole branch and looks for a
    // neighbour to select.
    if (tree_)
        tree_->NodeRemoving(Node);
    auto& v = Node->parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), Node), v.end());
    delete Node;
    if (tree_)
        tree_->LayoutChanged();
}

void TTreeNodes::Clear()
{
    // Inside the update, losing the selection is only noted, so OnChange comes once at the end
    // instead of for each neighbour in turn.
    BeginUpdate();
    while (TTreeNode* n = root_->GetLastChild())
        Delete(n);
    EndUpdate();
}

void TTreeNodes::BeginUpdate() { ++updateCount_; }

void TTreeNodes::EndUpdate()
{
    // Updates nest; only the outermost end refreshes the view, and a surplus call does nothing.
    if (updateCount_ > 0 && --updateCount_ == 0 && tree_)
        tree_->EndUpdate();
}

// ---------------------------------------------------------------------------------------------------------
// Tree view

TCustomTreeView::TCustomTreeView(TComponent* AOwner) : TCustomControl(AOwner), items_(std::make_unique<TTreeNodes>(this))
{
    SetControlStyle({csCaptureMouse, csClickEvents, csDoubleClicks});
    takesFocusOnClick_ = true;
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(false);
    SetBounds(0, 0, 121, 97);
}

TCustomTreeView::~TCustomTreeView()
{
    destroying_ = true;
    selected_ = nullptr;
    items_.reset();
}

// Call after a change to rows, texts, font, images or size. It only marks the caches stale; Rows
// and ItemHeight rebuild them on demand. During an update the clamping and repaint wait for
// EndUpdate.
void TCustomTreeView::LayoutChanged()
{
    rowsDirty_ = true;
    itemHeight_ = -1;
    if (items_ && items_->Updating())
        return;
    // the positions stay inside the new ranges
    topRow_ = std::clamp(topRow_, 0, ScrollMax(SB_VERT));
    hPos_ = std::clamp(hPos_, 0, ScrollMax(SB_HORZ));
    Invalidate();
}

void TCustomTreeView::NodeRemoving(TTreeNode* node)
{
    if (destroying_)
        return;
    // Reports children before their parent, while the whole branch can still be read.
    std::function<void(TTreeNode*)> notify = [&](TTreeNode* n) {
        for (TTreeNode* c = n->getFirstChild(); c; c = c->getNextSibling())
            notify(c);
        Delete(n);
    };
    notify(node);
    if (selected_ && (selected_ == node || selected_->HasAsParent(node))) {
        // the selection moves to a neighbour, as the user would expect after a delete; inside an update it is
        // only dropped, and the change is told at the end
        TTreeNode* next = node->getNextSibling();
        if (!next) next = node->getPrevSibling();
        if (!next) next = node->Parent();
        // Cleared first, since the old selection is about to be freed. SetSelected(next) may still
        // be refused by OnChanging, and then nothing stays selected.
        selected_ = nullptr;
        if (items_->Updating())
            selectionDropped_ = true;
        else if (next)
            SetSelected(next);
        else
            Change(nullptr);
    }
    // rows_ may still list the node that is about to be freed.
    rowsDirty_ = true;
}

void TCustomTreeView::EndUpdate()
{
    LayoutChanged();
    // The delayed report of a selection lost during the update; skipped if a new node was selected
    // in the meantime.
    if (selectionDropped_ && !destroying_) {
        selectionDropped_ = false;
        if (!selected_)
            Change(nullptr);
    }
}

// Builds the list of unfolded nodes on first use after a change. The reference points into the
// cache, so its content changes with the next rebuild; a caller that runs handlers while it loops
// needs a copy.
const std::vector<TTreeNode*>& TCustomTreeView::Rows() const
{
    if (rowsDirty_) {
        contentWidth_ = -1;
        rows_.clear();
        for (TTreeNode* n = items_ ? items_->GetFirstNode() : nullptr; n; n = n->GetNextVisible())
            rows_.push_back(n);
        rowsDirty_ = false;
    }
    return rows_;
}

int TCustomTreeView::RowOf(const TTreeNode* node) const
{
    const auto& r = Rows();
    auto it = std::find(r.begin(), r.end(), node);
    return it == r.end() ? -1 : int(it - r.begin());
}

int TCustomTreeView::ItemHeight() const
{
    // A negative value means not measured. The height is at least 1, so callers can divide by it.
    if (itemHeight_ < 0) {
        TCanvas c;
        c.Font()->Assign(Font());
        int h = c.TextHeight(QStringLiteral("Wg")) + 3;
        if (images_)
            h = std::max(h, images_->Height() + 1);
        itemHeight_ = std::max(h, 1);
    }
    return itemHeight_;
}

void TCustomTreeView::UpdateScrollBars() const
{
    const int b = borderStyle_ == bsSingle ? 2 : 0;
    const int w = Width() - 2 * b, h = Height() - 2 * b;
    const int rows = int(Rows().size()), ih = ItemHeight();
    const int cw = ContentWidth();
    bool v = false, hz = false;
    // Each bar takes room from the other, hence two passes. With 160 pixels of rows in 165 and 110
    // of width in 100, the first pass shows only the horizontal bar; that leaves 149 high, so the
    // second shows both.
    for (int pass = 0; pass < 2; ++pass) {
        v = rows * ih > h - (hz ? ScrollBarSize : 0);
        hz = cw > w - (v ? ScrollBarSize : 0);
    }
    showV_ = v;
    showH_ = hz;
}

TRect TCustomTreeView::ItemsRect() const
{
    UpdateScrollBars();
    const int b = borderStyle_ == bsSingle ? 2 : 0;
    TRect r(b, b, Width() - b, Height() - b);
    if (showV_) r.Right -= ScrollBarSize;
    if (showH_) r.Bottom -= ScrollBarSize;
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
}

int TCustomTreeView::VisibleRowCount() const
{
    return std::max(1, ItemsRect().Height() / ItemHeight());
}

bool TCustomTreeView::ScrollBarShown(int Bar) const
{
    UpdateScrollBars();
    return Bar == SB_VERT ? showV_ : showH_;
}

// Vertical positions count rows, horizontal ones pixels. With 20 rows and 6 that fit, the last top
// row is 14.
int TCustomTreeView::ScrollMax(int Bar) const
{
    const TRect r = ItemsRect();
    if (Bar == SB_VERT)
        return std::max(0, int(Rows().size()) - std::max(1, r.Height() / ItemHeight()));
    return std::max(0, ContentWidth() - r.Width());
}

void TCustomTreeView::SetScrollPos(int Bar, int Pos)
{
    Pos = std::clamp(Pos, 0, ScrollMax(Bar));
    int& p = Bar == SB_VERT ? topRow_ : hPos_;
    if (p == Pos)
        return;
    p = Pos;
    Invalidate();
}

TRect TCustomTreeView::RowRect(int row) const
{
    const int b = borderStyle_ == bsSingle ? 2 : 0;
    const int ih = ItemHeight();
    const int y = b + (row - topRow_) * ih;
    int right = Width() - b - (ScrollBarShown(SB_VERT) ? ScrollBarSize : 0);
    return TRect(b, y, std::max(b, right), y + ih);
}

TRect TCustomTreeView::TextRectOf(const TTreeNode* node, int row) const
{
    const TRect rr = RowRect(row);
    // One indent per level, plus one for the button column when showRoot_ is set. At level 1 with
    // an indent of 19, x starts 38 pixels in, before the horizontal scroll is taken off.
    int x = rr.Left - hPos_ + (node->Level() + (showRoot_ ? 1 : 0)) * indent_;
    if (images_)
        x += images_->Width() + 2;
    TCanvas c;
    c.Font()->Assign(Font());
    return TRect(x, rr.Top, x + c.TextWidth(node->Text()) + 4, rr.Bottom);
}

int TCustomTreeView::ContentWidth() const
{
    // Asked first, because a rebuild in Rows is what resets contentWidth_.
    const auto& rows = Rows();
    if (contentWidth_ < 0) {
        TCanvas c;
        c.Font()->Assign(Font());
        int w = 0;
        const int img = images_ ? images_->Width() + 2 : 0;
        for (TTreeNode* n : rows)
            w = std::max(w, (n->Level() + (showRoot_ ? 1 : 0)) * indent_ + img + c.TextWidth(n->Text()) + 6);
        contentWidth_ = w;
    }
    return contentWidth_;
}

TTreeNode* TCustomTreeView::TopItem() const
{
    const auto& r = Rows();
    return topRow_ < int(r.size()) ? r[std::size_t(topRow_)] : nullptr;
}

void TCustomTreeView::SetTopItem(TTreeNode* Node)
{
    const int row = RowOf(Node);
    if (row >= 0)
        SetScrollPos(SB_VERT, row);
}

TTreeNode* TCustomTreeView::GetNodeAt(int X, int Y) const
{
    const TRect r = ItemsRect();
    if (!r.Contains(TPoint(X, Y)))
        return nullptr;
    // Height 16, topRow_ 3 and a click 40 pixels down give 3 + 40 / 16 = row 5; below the last row
    // the result is null.
    const int row = topRow_ + (Y - r.Top) / ItemHeight();
    const auto& rows = Rows();
    return row >= 0 && row < int(rows.size()) ? rows[std::size_t(row)] : nullptr;
}

void TCustomTreeView::SetSortType(TSortType v)
{
    sortType_ = v;
    // Switching text order on sorts what is already there; switching it off leaves the order as it
    // is.
    if (SortsByText(this))
        AlphaSort(true);
}

void TCustomTreeView::AlphaSort(bool Recurse)
{
    items_->root_->AlphaSort(Recurse);
}

void TCustomTreeView::FullExpand()
{
    items_->BeginUpdate();
    for (TTreeNode* n = items_->GetFirstNode(); n; n = n->getNextSibling())
        n->Expand(true);
    items_->EndUpdate();
}

void TCustomTreeView::FullCollapse()
{
    items_->BeginUpdate();
    for (TTreeNode* n = items_->GetFirstNode(); n; n = n->getNextSibling())
        n->Collapse(true);
    items_->EndUpdate();
}

void TCustomTreeView::SetIndent(int v)
{
    indent_ = std::max(0, v);
    LayoutChanged();
}

void TCustomTreeView::SetImages(TCustomImageList* v)
{
    if (images_ == v)
        return;
    // The free notification tells the view when the image list is destroyed, and Notification then
    // drops the pointer. The old list must stop reporting before the new one takes its place.
    if (images_)
        images_->RemoveFreeNotification(this);
    images_ = v;
    if (v)
        v->FreeNotification(this);
    LayoutChanged();
}

void TCustomTreeView::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == images_) {
        images_ = nullptr;
        LayoutChanged();
    }
}

void TCustomTreeView::SetSelected(TTreeNode* Node)
{
    if (Node && Node->owner_ != items_.get())
        return;
    if (Node == selected_)
        return;
    if (!CanChange(Node))
        return;
    // Set before MakeVisible, so handlers that run while ancestors unfold already see the new
    // selection; OnChange comes last.
    selected_ = Node;
    if (Node)
        Node->MakeVisible();
    Invalidate();
    Change(Node);
}

bool TCustomTreeView::CanChange(TTreeNode* Node) { return Answer(OnChanging, true, this, Node); }

void TCustomTreeView::Change(TTreeNode* Node)
{
    if (OnChange)
        OnChange(this, Node);
}

bool TCustomTreeView::CanExpand(TTreeNode* Node) { return Answer(OnExpanding, true, this, Node); }

void TCustomTreeView::Expand(TTreeNode* Node)
{
    if (OnExpanded)
        OnExpanded(this, Node);
}

bool TCustomTreeView::CanCollapse(TTreeNode* Node) { return Answer(OnCollapsing, true, this, Node); }

void TCustomTreeView::Collapse(TTreeNode* Node)
{
    if (OnCollapsed)
        OnCollapsed(this, Node);
}

void TCustomTreeView::Delete(TTreeNode* Node)
{
    if (OnDeletion)
        OnDeletion(this, Node);
}

void TCustomTreeView::GetImageIndex(TTreeNode* Node)
{
    if (OnGetImageIndex)
        OnGetImageIndex(this, Node);
}

void TCustomTreeView::GetSelectedIndex(TTreeNode* Node)
{
    if (OnGetSelectedIndex)
        OnGetSelectedIndex(this, Node);
}

bool TCustomTreeView::CustomDraw(const TRect& ARect) { return Answer(OnCustomDraw, true, this, ARect); }

bool TCustomTreeView::CustomDrawItem(TTreeNode* Node, TCustomDrawState State)
{
    return Answer(OnCustomDrawItem, true, this, Node, State);
}

TRect TCustomTreeView::ExpandButtonRect(TTreeNode* Node)
{
    const TRect r = Node->DisplayRect(false);
    if (r.IsEmpty() || (Node->Level() == 0 && !showRoot_))
        return TRect();
    // Half an indent left of the node's content. With the row at 2, level 0, showRoot_ set and an
    // indent of 19 the centre is 2 + 19 - 9 - 1 = 11, and the box runs from 7 to 16, 9 pixels
    // wide.
    const int cx = r.Left - hPos_ + (Node->Level() + (showRoot_ ? 1 : 0)) * indent_ - indent_ / 2 - 1;
    const int cy = (r.Top + r.Bottom) / 2;
    return TRect(cx - 4, cy - 4, cx + 5, cy + 5);
}

int TCustomTreeView::NodeImage(TTreeNode* node)
{
    return node == selected_ ? node->selectedIndex_ : node->imageIndex_;
}

void TCustomTreeView::DefaultDrawItem(TTreeNode* Node, TCustomDrawState State)
{
    TCanvas* c = Canvas();
    const TRect row = Node->DisplayRect(false);
    const int mid = (row.Top + row.Bottom) / 2;
    const int lvl = Node->Level() + (showRoot_ ? 1 : 0);
    const int x0 = row.Left - hPos_ + lvl * indent_;
    if (showLines_) {
        c->Pen()->SetColor(clGray);
        const int cx = x0 - indent_ / 2 - 1;
        if (lvl > 0) {
            c->MoveTo(cx, mid);
            c->LineTo(x0, mid);
            // The vertical stroke reaches up except at the very first node, and down only when a
            // sibling follows.
            c->MoveTo(cx, Node->getPrevSibling() || Node->Parent() ? row.Top : mid);
            c->LineTo(cx, Node->getNextSibling() ? row.Bottom : mid + 1);
        }
        int ax = cx;
        // Each ancestor with a later sibling needs its line carried through this row; ax steps one
        // indent left per level.
        for (TTreeNode* p = Node->Parent(); p; p = p->Parent()) {
            ax -= indent_;
            if (p->getNextSibling() && (p->Level() > 0 || showRoot_)) {
                c->MoveTo(ax, row.Top);
                c->LineTo(ax, row.Bottom);
            }
        }
    }
    if (showButtons_ && Node->HasChildren()) {
        const TRect b = ExpandButtonRect(Node);
        if (!b.IsEmpty()) {
            // The box is filled first, so the tree lines do not run through it.
            c->Brush()->SetColor(Color());
            c->FillRect(b);
            c->Brush()->SetColor(clGray);
            c->FrameRect(b);
            const int bx = (b.Left + b.Right) / 2, by = (b.Top + b.Bottom) / 2;
            c->Pen()->SetColor(clBlack);
            c->MoveTo(b.Left + 2, by);
            c->LineTo(b.Right - 2, by);
            if (!Node->Expanded()) {
                c->MoveTo(bx, b.Top + 2);
                c->LineTo(bx, b.Bottom - 2);
            }
        }
    }
    const TRect tr = Node->DisplayRect(true);
    if (images_) {
        const int idx = NodeImage(Node);
        // An index outside the list draws nothing, but TextRectOf has kept the space, so texts
        // stay aligned.
        if (idx >= 0 && idx < images_->Count())
            images_->Draw(c, tr.Left - images_->Width() - 2, row.Top + (row.Height() - images_->Height()) / 2, idx,
                          Enabled());
    }
    const bool sel = State.Contains(cdsSelected);
    c->Brush()->SetColor(sel ? (Focused() ? clHighlight : clBtnFace) : Color());
    c->FillRect(tr);
    TRect t = tr;
    t.Left += 2;
    c->Brush()->SetStyle(bsClear);
    c->DrawText(Node->Text(), t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (State.Contains(cdsFocused))
        c->DrawFocusRect(tr);
}

void TCustomTreeView::Paint()
{
    TCanvas* c = Canvas();
    const TRect area = ItemsRect();
    c->Brush()->SetColor(Color());
    // A false answer means the handler painted the background itself. The colour is set again
    // afterwards, since the handler may have changed the brush.
    if (CustomDraw(area)) {
        c->Brush()->SetColor(Color());
        c->FillRect(area);
    }
    const auto rows = Rows(); // a handler may change the tree while it draws
    // One row beyond the whole ones, for the row cut off at the bottom: 100 pixels of 16-pixel
    // rows from row 3 give 3 + 6 + 1 = 10, so rows 3 to 9.
    const int last = std::min(int(rows.size()), topRow_ + area.Height() / ItemHeight() + 1);
    // The clip to the rows' area must end before the scroll bars and border are drawn, as they lie
    // outside it.
    QPainter* painter = platform::GraphicsAccess::Painter(*c);
    if (painter)
        painter->save();
    c->IntersectClip(area);
    for (int i = topRow_; i < last; ++i) {
        TTreeNode* n = rows[std::size_t(i)];
        // The handlers set the image indexes just before the row is drawn; the setters repaint
        // only on a change, which keeps this from repainting without end.
        if (n == selected_)
            GetSelectedIndex(n);
        else
            GetImageIndex(n);
        TCustomDrawState st;
        if (n == selected_ && (Focused() || !hideSelection_)) st.Include(cdsSelected);
        if (n == selected_ && Focused()) st.Include(cdsFocused);
        if (!Enabled()) st.Include(cdsDisabled);
        // Reset for each row, so what one handler or selected row set does not leak into the next.
        c->Font()->Assign(Font());
        c->Pen()->SetColor(clBlack);
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(Color());
        if (st.Contains(cdsSelected)) {
            c->Brush()->SetColor(clHighlight);
            c->Font()->SetColor(clHighlightText);
        }
        if (CustomDrawItem(n, st))
            DefaultDrawItem(n, st);
    }
    if (painter)
        painter->restore();
    if (showV_)
        DrawScrollBar(c, SB_VERT);
    if (showH_)
        DrawScrollBar(c, SB_HORZ);
    if (showV_ && showH_) {
        c->Brush()->SetColor(clBtnFace);
        c->FillRect(TRect(area.Right, area.Bottom, area.Right + ScrollBarSize, area.Bottom + ScrollBarSize));
    }
    if (borderStyle_ == bsSingle) {
        TRect r = ClientRect();
        DrawEdge(c, r, EDGE_SUNKEN, BF_RECT);
    }
}

TCustomTreeView::ScrollBarGeometry TCustomTreeView::BarGeometry(int bar) const
{
    ScrollBarGeometry g;
    const TRect a = ItemsRect();
    const bool v = bar == SB_VERT;
    // Page and range use the units of ScrollMax: rows for the vertical bar, pixels for the
    // horizontal one.
    g.Page = v ? std::max(1, a.Height() / ItemHeight()) : std::max(1, a.Width());
    g.Range = ScrollMax(bar);
    static_cast<TScrollBarParts&>(g) =
        ScrollBarParts(v ? TRect(a.Right, a.Top, a.Right + ScrollBarSize, a.Bottom)
                         : TRect(a.Left, a.Bottom, a.Right, a.Bottom + ScrollBarSize),
                       v, g.Range, g.Page, ScrollPos(bar));
    return g;
}

void TCustomTreeView::DrawScrollBar(TCanvas* c, int bar)
{
    PaintScrollBar(c, BarGeometry(bar), bar == SB_VERT);
}

void TCustomTreeView::Scroll(int bar, std::uint16_t code, int thumb)
{
    const int page = bar == SB_VERT ? VisibleRowCount() : std::max(1, ItemsRect().Width());
    const int line = bar == SB_VERT ? 1 : HorzLine;
    int p = ScrollPos(bar);
    switch (code) {
    case SB_LINEUP: p -= line; break;
    case SB_LINEDOWN: p += line; break;
    case SB_PAGEUP: p -= page; break;
    case SB_PAGEDOWN: p += page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: p = thumb; break;
    case SB_TOP: p = 0; break;
    case SB_BOTTOM: p = ScrollMax(bar); break;
    default: return;
    }
    SetScrollPos(bar, p);
}

bool TCustomTreeView::ScrollBarMouseDown(int X, int Y)
{
    for (int bar : {SB_VERT, SB_HORZ}) {
        if (!ScrollBarShown(bar))
            continue;
        const ScrollBarGeometry g = BarGeometry(bar);
        const bool v = bar == SB_VERT;
        const int hit = ScrollBarHit(g, v, TPoint(X, Y));
        if (hit < 0)
            continue;
        // A press on the thumb starts a drag and remembers where it was held, so the thumb does
        // not jump under the pointer. Other hits go out as scroll messages, which DefaultHandler
        // passes to Scroll.
        if (hit == SB_THUMBTRACK) {
            dragBar_ = bar;
            dragOffset_ = v ? Y - g.Thumb.Top : X - g.Thumb.Left;
        } else
            Perform(v ? WM_VSCROLL : WM_HSCROLL, WPARAM(hit), 0);
        return true;
    }
    return false;
}

void TCustomTreeView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && ScrollBarMouseDown(X, Y)) {
        TCustomControl::MouseDown(Button, Shift, X, Y);
        return;
    }
    if (Button == mbLeft) {
        if (TTreeNode* n = GetNodeAt(X, Y)) {
            // The button wins over selecting. A double click beside it toggles the node, whose
            // first press went to SetSelected.
            const bool onButton = n->HasChildren() && ExpandButtonRect(n).Contains(TPoint(X, Y));
            if (onButton)
                n->SetExpanded(!n->Expanded());
            else if (Shift.Contains(ssDouble) && n->HasChildren())
                n->SetExpanded(!n->Expanded());
            else
                SetSelected(n);
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomTreeView::MouseMove(TShiftState Shift, int X, int Y)
{
    if (dragBar_ >= 0) {
        const ScrollBarGeometry g = BarGeometry(dragBar_);
        const bool v = dragBar_ == SB_VERT;
        // The free run of the thumb maps linearly onto the range. Track 100, thumb 20, range 40
        // and an offset of 30 give 30 * 40 / (100 - 20) = 15; a thumb as long as the track gives 0
        // and avoids a division by zero.
        const int track = v ? g.More.Top - g.Less.Bottom : g.More.Left - g.Less.Right;
        const int thumb = v ? g.Thumb.Height() : g.Thumb.Width();
        const int at = (v ? Y - g.Less.Bottom : X - g.Less.Right) - dragOffset_;
        const int pos = track > thumb ? std::clamp(at, 0, track - thumb) * g.Range / (track - thumb) : 0;
        Perform(v ? WM_VSCROLL : WM_HSCROLL, WPARAM(SB_THUMBTRACK) | (WPARAM(std::uint16_t(pos)) << 16), 0);
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomTreeView::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && dragBar_ >= 0) {
        const int bar = dragBar_;
        // Cleared before the messages, so the drag is over when they are handled.
        dragBar_ = -1;
        const UINT msg = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
        Perform(msg, WPARAM(SB_THUMBPOSITION) | (WPARAM(std::uint16_t(ScrollPos(bar))) << 16), 0);
        Perform(msg, SB_ENDSCROLL, 0);
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

// Null stands for no neighbour in that direction, and the selection then stays;
// SetSelected(nullptr) would clear it.
void TCustomTreeView::MoveSelection(TTreeNode* node)
{
    if (node)
        SetSelected(node);
}

void TCustomTreeView::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    const auto& rows = Rows();
    // Key is zero when the base class has used it up.
    if (rows.empty() || Key == 0)
        return;
    TTreeNode* s = selected_;
    switch (Key) {
    case VK_UP: MoveSelection(s ? s->GetPrevVisible() : rows.front()); break;
    case VK_DOWN: MoveSelection(s ? s->GetNextVisible() : rows.front()); break;
    case VK_HOME: MoveSelection(rows.front()); break;
    case VK_END: MoveSelection(rows.back()); break;
    case VK_PRIOR:
    case VK_NEXT: {
        const int cur = s ? RowOf(s) : 0;
        // One row less than the view holds: with 6 rows, Page Down from row 4 goes to row 9, and
        // the clamp stops at the first or last row.
        const int step = std::max(1, VisibleRowCount() - 1);
        const int to = std::clamp(Key == VK_PRIOR ? cur - step : cur + step, 0, int(rows.size()) - 1);
        MoveSelection(rows[std::size_t(to)]);
        break;
    }
    case VK_LEFT:
        // The first press folds an open node, the next one goes to its parent; the right arrow
        // mirrors this.
        if (s && s->Expanded() && s->HasChildren())
            s->Collapse(false);
        else if (s)
            MoveSelection(s->Parent());
        break;
    case VK_RIGHT:
        if (s && s->HasChildren() && !s->Expanded())
            s->Expand(false);
        else if (s && s->Expanded())
            MoveSelection(s->getFirstChild());
        break;
    case VK_ADD:
        if (s) s->Expand(false);
        break;
    case VK_SUBTRACT:
        if (s) s->Collapse(false);
        break;
    case VK_MULTIPLY:
        if (s) s->Expand(true);
        break;
    default: return;
    }
    Key = 0;
}

void TCustomTreeView::KeyPress(char16_t& Key)
{
    TCustomControl::KeyPress(Key);
    TTreeNode* s = selected_;
    if (!s || (Key != u'+' && Key != u'-' && Key != u'*'))
        return;
    // The star unfolds the whole branch, the plus only this node.
    if (Key == u'-')
        s->Collapse(false);
    else
        s->Expand(Key == u'*');
    Key = 0;
}

bool TCustomTreeView::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos))
        return true;
    if (WheelDelta < 0)
        return DoMouseWheelDown(Shift, MousePos);
    if (WheelDelta > 0)
        return DoMouseWheelUp(Shift, MousePos);
    return false;
}

bool TCustomTreeView::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    return Answer(OnMouseWheelDown, false, this, Shift, MousePos);
}

bool TCustomTreeView::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    return Answer(OnMouseWheelUp, false, this, Shift, MousePos);
}

void TCustomTreeView::Resize()
{
    TCustomControl::Resize();
    LayoutChanged();
}

void TCustomTreeView::FontChanged()
{
    TCustomControl::FontChanged();
    LayoutChanged();
}

void TCustomTreeView::DefaultHandler(TMessage& m)
{
    switch (m.Msg) {
    case WM_GETDLGCODE:
        // Asks for the arrow keys and for characters, since KeyPress acts on plus, minus and star.
        m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case WM_VSCROLL:
    case WM_HSCROLL:
        Scroll(m.Msg == WM_VSCROLL ? SB_VERT : SB_HORZ, m.WParamLo(), m.WParamHi());
        m.Result = 0;
        return;
    case WM_MOUSEWHEEL: {
        // The high word is signed: one notch up is 120 and moves the top row up by 3, two notches
        // down are -240 and move it down by 6.
        const int delta = std::int16_t(m.WParamHi());
        // not taken by a handler: the rows scroll, three per notch
        if (!DoMouseWheel(KeyboardStateToShiftState(), delta, TPoint(SmallLo(m.LParam), SmallHi(m.LParam))))
            SetScrollPos(SB_VERT, topRow_ - delta / 120 * 3);
        m.Result = 1;
        return;
    }
    case WM_CANCELMODE:
        dragBar_ = -1;
        break;
    case CM_ENTER:
    case CM_EXIT:
    case CM_ENABLEDCHANGED:
        // Focus and enabled state change how the rows are drawn.
        Invalidate();
        break;
    default: break;
    }
    TCustomControl::DefaultHandler(m);
}

// ---------------------------------------------------------------------------------------------------------------

TProgressBar::TProgressBar(TComponent* AOwner) : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 150, 16);
}

void TProgressBar::SetPosition(int64_t v)
{
    // std::clamp needs a lower bound no greater than the upper one; the inner max keeps that even
    // when max_ is below min_.
    position_ = std::clamp(v, min_, std::max(min_, max_));
    Invalidate();
}

void TProgressBar::Paint()
{
    TCanvas* c = Canvas();
    const TRect r = ClientRect();
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(r);
    const int64_t range = max_ - min_;
    // An empty range draws no bar and avoids the division by zero.
    if (range > 0 && position_ > min_)
    {
        TRect done = r;
        // The product is 64 bits wide. A bar 150 wide at position 50 of 0 to 200 fills 150 * 50 /
        // 200 = 37 pixels.
        done.Right = r.Left + static_cast<int>((r.Right - r.Left) * (position_ - min_) / range);
        c->Brush()->SetColor(clHighlight);
        c->FillRect(done);
    }
    c->Brush()->SetColor(clBtnShadow);
    c->FrameRect(r);
}
