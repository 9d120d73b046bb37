#pragma once
// The page control: tab sheets with tabs drawn by the layer (or by the owner through DrawTab / OnDrawTab),
// in one or several rows; the pages fill DisplayRect and only the active one shows.

#include "platform/vcl/Controls.h"

#include <functional>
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
