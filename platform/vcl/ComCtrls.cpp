#include "platform/vcl/ComCtrls.h"

#include "platform/vcl/Forms.h"

#include <algorithm>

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
    v = std::clamp(v, 0, int(pages.size()));
    pages.insert(pages.begin() + v, this);
    pageControl_->LayoutTabs();
}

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
    for (TTabSheet* p : pages_)
        p->pageControl_ = nullptr;
}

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

TTabSheet* TPageControl::PageOfTab(int tabIndex) const
{
    int n = 0;
    for (TTabSheet* p : pages_)
        if (p->TabVisible() && n++ == tabIndex)
            return p;
    return nullptr;
}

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

void TPageControl::SelectNextPage(bool goForward, bool checkTabVisible)
{
    TTabSheet* p = FindNextPage(active_, goForward, checkTabVisible);
    if (p && p != active_ && CanShowTab(p->PageIndex()) && CanChange()) {
        SetActivePage(p);
        Change();
    }
}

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
        int top = tabPosition_ == tpBottom ? Height() - (rowCount_ - r) * h - 2 : 2 + r * h;
        tabRects_.push_back(Bounds(pos[i].first, top, widths[i], h));
    }
    inLayout_ = false;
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
        auto* sheet = dynamic_cast<TTabSheet*>(reinterpret_cast<TControl*>(m.WParam));
        if (sheet) {
            if (m.LParam && sheet->pageControl_ != this)
                InsertPage(sheet);
            else if (!m.LParam && sheet->pageControl_ == this)
                RemovePage(sheet);
        }
    }
    if (m.Msg == WM_GETDLGCODE) {
        m.Result = DLGC_WANTARROWS;
        return;
    }
    TCustomControl::DefaultHandler(m);
}
