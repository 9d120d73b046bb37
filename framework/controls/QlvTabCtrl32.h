#pragma once
// Page controls of the forms and of the main window: tabs drawn from a three-state face bitmap, colours taken
// from the parent (or the module's design theme), tabs that can be disabled one by one.

#include "framework/controls/QlvButtons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Graphics.h"

#include <memory>

class TQlvTabCtrl32;

class TQlvTabSheet : public TTabSheet
{
public:
    explicit TQlvTabSheet(TComponent* AOwner) : TTabSheet(AOwner) {}
    bool TabEnabled() const { return FTabEnabled; }
    void SetTabEnabled(bool Value);

protected:
    void PaintWindow(TCanvas* Canvas) override;
    bool FTabEnabled = true;
};

class TQlvTabCtrl32 : public TPageControl
{
public:
    explicit TQlvTabCtrl32(TComponent* AOwner);
    ~TQlvTabCtrl32() override;

    void RecalcTabLayout(int C);
    void AddWiz();
    virtual void AdjustTabColor(bool bRefresh);
    virtual void PaintTab(TCanvas* Cs, int Index, bool TabActive, bool TabFocused, bool TabEnabled);
    virtual void CreateFace();
    // The tab width that shares the control's width among the pages.
    void ShareTabWidth();

    TColor MisterColor() const { return FMisterColor; }
    void SetMisterColor(TColor Value);
    TColor MiddleColor() const { return FMiddleColor; }
    void SetMiddleColor(TColor Value);
    int TabWSize() const { return FTabWSize; }
    void SetTabWSize(int Value);
    int TabHSize() const { return FTabHSize; }
    void SetTabHSize(int Value);
    int CustomTabWidth() const { return FCustomTabWidth; }
    void SetCustomTabWidth(int Value);
    TColor ShortcutColor() const { return FShortcutColor; }
    void SetShortcutColor(TColor Value);
    TFont* TitleFont() const { return FTitleFont.get(); }
    void SetTitleFont(const TFont* Value);
    // Programmatic selection: a tab that cannot be shown (or -1) is refused, an accepted one is recorded.
    void SetActivePageIndex(int Index);
    void SetTabIndex(int Index);
    bool Selectat() const { return FSelectat; }
    void SetFSelectat(bool Value);
    void SetSelectat(bool Value) { SetFSelectat(Value); }
    String Caption();
    void SetCaption(const String& Value);
    // The face (three states side by side, three slices each), owned by the control.
    TBitmap* TabCtlFace() const { return FTabCtlFace.get(); }

    bool IsMenuTab = false;
    int LastFocused = -1;
    TColor OldColor = 0;
    bool FaraAddWiz = false;
    bool VisibleInForm = true, HiddenByUser = false, CustomAdded = false;
    TObject* Original = nullptr;
    String Prefix;

protected:
    bool CanShowTab(int TabIndex) override;
    void Change() override;
    void InsertPage(TTabSheet* Page) override;
    void RemovePage(TTabSheet* Page) override;
    void Paint() override;
    void Resize() override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DefaultHandler(TMessage& Message) override;
    void WndProc(TMessage& Message) override;
    void BoundsChanged() override;
    // Repaints one tab with its active and enabled states.
    void RepaintTab(int Index, bool Focused);
    // Colour of face pixel (x, y); 0 without a face or outside it.
    TColor FacePixel(int x, int y) const;
    bool TabEnabledAt(int Index) const;

    bool FSelectat = false;
    TQlvSelectMarkers FSelPanels;
    String FCaption;
    TColor FMisterColor = 0;
    TColor FMiddleColor = 0;
    int FTabWSize = 0, FTabHSize = 0;
    std::unique_ptr<TFont> FTitleFont, FTmpFont;
    // Caption colour of the tab being painted when it differs from the title font's (the menu variant's theme).
    TColor FPaintCaptionColor = clNone;
    int FCustomTabWidth = 0;
    TColor FShortcutColor = 0x0000FF;
    std::unique_ptr<TBitmap> FTabCtlFace;
    TBitmap* FImageBuffer = nullptr;
};

class TQlvMenuTabCtrl32 : public TQlvTabCtrl32
{
public:
    explicit TQlvMenuTabCtrl32(TComponent* AOwner);
    int TipTab() const { return FTipTab; }
    void SetTipTab(int Value);
    void AdjustTabColor(bool) override {}
    void PaintTab(TCanvas* Cs, int Index, bool TabActive, bool TabFocused, bool TabEnabled) override;
    void CreateFace() override;

    int FMenuHeight = 0, FPanelHeight = 0;
    double ppi = 1.0;
    int DefaultRectHeight = 0;
    TColor fSepColor = 0;
    int Index = 0;

protected:
    void Paint() override;
    int FTipTab = 0;
};

class TQlvMenuTabSheet : public TQlvTabSheet
{
public:
    explicit TQlvMenuTabSheet(TComponent* AOwner) : TQlvTabSheet(AOwner) {}
    int MenuTabIndex() const { return FMenuTabIndex; }
    // Only 0 to 6 are taken.
    void SetMenuTabIndex(int Value);
    int GetMenuHeight() const;
    TColor GetPanelColor() const;
    int GetPanelHeight();
    int MenuHeight() const { return GetMenuHeight(); }
    TColor PanelColor() const { return GetPanelColor(); }
    int PanelHeight() { return GetPanelHeight(); }

    int DefaultRectHeight = 0;

protected:
    int FMenuTabIndex = -1;
};

// Panel colour of a menu page without a panel, by module kind (0 and 1).
extern const TColor MenuPanelColor[2];
