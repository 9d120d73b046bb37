#pragma once
// Actions and the action-manager menus: a main menu bar of top-level buttons, drop-down menus of self-drawn
// items, and the small menu loop between them (click or Alt + hot key opens, arrows move, Enter or click runs
// the item's action, Esc or a click outside closes). Each step of the drawing is a virtual hook, so a derived bar
// can redraw text, frames, backgrounds, glyphs, separators, edges and the drop-down's border.

#include "platform/rtl/Classes.h"
#include "platform/vcl/Buttons.h" // TButtonState
#include "platform/vcl/Controls.h"

#include <functional>
#include <memory>
#include <vector>

class TImageList;
class TActionClientItem;
class TCustomActionList;

// ---- actions

class TBasicAction : public TComponent
{
public:
    explicit TBasicAction(TComponent *AOwner);
    ~TBasicAction() override;
    // Runs OnExecute; false when there is nothing to run
    virtual bool Execute();
    TNotifyEvent OnExecute;

    // Client items follow the action's changes and forget it when it goes
    void RegisterClient(TActionClientItem *c);
    void UnRegisterClient(TActionClientItem *c);

protected:
    void Change();

private:
    std::vector<TActionClientItem *> clients_;
};

class TCustomAction : public TBasicAction
{
public:
    explicit TCustomAction(TComponent *AOwner);
    ~TCustomAction() override;
    const String &Caption() const { return caption_; }
    void SetCaption(const String &v);
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int v);
    const String &Hint() const { return hint_; }
    void SetHint(const String &v) { hint_ = v; }
    const String &Category() const { return category_; }
    void SetCategory(const String &v) { category_ = v; }
    TCustomActionList *ActionList() const { return actionList_; }
    void SetActionList(TCustomActionList *list);
    // A disabled action does not run
    bool Execute() override;

private:
    template <class T>
    void Update(T &field, const T &v);
    String caption_, hint_, category_;
    bool checked_ = false, enabled_ = true, visible_ = true;
    int imageIndex_ = -1;
    TCustomActionList *actionList_ = nullptr;
};

class TAction : public TCustomAction
{
public:
    using TCustomAction::TCustomAction;
};

// The actions of a form, in the order they joined; it does not own them
class TCustomActionList : public TComponent
{
public:
    explicit TCustomActionList(TComponent *AOwner);
    ~TCustomActionList() override;
    int ActionCount() const { return int(actions_.size()); }
    TCustomAction *Actions(int i) const { return actions_.at(std::size_t(i)); }
    TCustomAction *FindAction(const String &name) const; // by Name, not case-sensitive
    TImageList *Images() const { return images_; }
    void SetImages(TImageList *v);

private:
    friend class TCustomAction;
    void Join(TCustomAction *a);
    void Leave(TCustomAction *a);
    std::vector<TCustomAction *> actions_;
    TImageList *images_ = nullptr;

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;
};

class TActionList : public TCustomActionList
{
public:
    using TCustomActionList::TCustomActionList;
};

// The list the action bars draw their menus from
class TActionManager : public TCustomActionList
{
public:
    using TCustomActionList::TCustomActionList;
};

// ---- action client items: what a bar shows, in a tree

class TActionClients
{
public:
    explicit TActionClients(TActionClientItem *parentItem);
    ~TActionClients();
    TActionClients(const TActionClients &) = delete;
    TActionClients &operator=(const TActionClients &) = delete;
    TActionClientItem *Add();
    void Delete(int index);
    void Clear();
    int Count() const { return int(items_.size()); }
    TActionClientItem *operator[](int i) const { return items_.at(std::size_t(i)); }
    TActionClientItem *Items(int i) const { return items_.at(std::size_t(i)); }
    int IndexOf(const TActionClientItem *item) const;
    TActionClientItem *ParentItem() const { return parentItem_; }
    // Items never run are left out of the drop-down until it is expanded
    bool HideUnused() const { return hideUnused_; }
    void SetHideUnused(bool v);
    void Changed();

private:
    TActionClientItem *parentItem_;
    std::vector<TActionClientItem *> items_;
    bool hideUnused_ = false;
};

class TActionClientItem
{
public:
    explicit TActionClientItem(TActionClients *collection);
    ~TActionClientItem();
    TActionClientItem(const TActionClientItem &) = delete;
    TActionClientItem &operator=(const TActionClientItem &) = delete;

    // The own caption, else the action's; "-" makes a separator
    String Caption() const;
    void SetCaption(const String &v);
    TBasicAction *Action() const { return action_; }
    void SetAction(TBasicAction *a);
    // Own flag and the action's
    bool Visible() const;
    void SetVisible(bool v);
    bool Enabled() const;
    bool Checked() const;
    int ImageIndex() const;
    void SetImageIndex(int v)
    {
        imageIndex_ = v;
        Changed();
    }
    bool ShowGlyph() const { return showGlyph_; }
    void SetShowGlyph(bool v)
    {
        showGlyph_ = v;
        Changed();
    }
    // An image to show: the client shows glyphs and the action list has the image
    bool HasGlyph() const;
    int UsageCount() const { return usageCount_; }
    void SetUsageCount(int v)
    {
        usageCount_ = v;
        Changed();
    }
    // Never run in a collection that hides unused items
    bool Unused() const;
    bool Separator() const { return Caption() == QLatin1String("-"); }
    intptr_t Tag() const { return tag_; }
    void SetTag(intptr_t v) { tag_ = v; }

    TActionClients *Items();
    bool HasItems() const { return items_ && items_->Count() > 0; }
    TActionClients *Collection() const { return collection_; }
    TActionClientItem *ParentItem() const { return collection_ ? collection_->ParentItem() : nullptr; }
    int Index() const { return collection_ ? collection_->IndexOf(this) : -1; }
    // A picture drawn behind the items of this item's menu; none by default
    TPicture *Background();
    bool HasBackground() const { return background_ && background_->Graphic(); }
    // The control that shows the item, while one does
    TControl *Control() const { return control_; }
    void SetControl(TControl *c) { control_ = c; }
    // The list whose images the glyphs come from
    TCustomActionList *ActionList() const;

    // Runs the action and counts the use
    bool Execute();
    void Changed();

    // The action calls these
    void ActionChanged() { Changed(); }
    void ActionGone()
    {
        action_ = nullptr;
        Changed();
    }

    // The root item of a bar tells its bar of every change below it
    std::function<void()> OnChange;

private:
    friend class TActionClients;
    TActionClients *collection_;
    String caption_;
    TBasicAction *action_ = nullptr;
    bool visible_ = true, showGlyph_ = true;
    int imageIndex_ = -1;
    int usageCount_ = 0;
    intptr_t tag_ = 0;
    std::unique_ptr<TActionClients> items_;
    std::unique_ptr<TPicture> background_;
    TControl *control_ = nullptr;
};

// ---- colours of a bar and its menus

class TCustomActionBarColorMap : public TComponent
{
public:
    explicit TCustomActionBarColorMap(TComponent *AOwner);
    TColor Color() const { return color_; }
    void SetColor(TColor v) { SetField(color_, v); }
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor v) { SetField(fontColor_, v); }
    TColor DisabledFontColor() const { return disabledFontColor_; }
    void SetDisabledFontColor(TColor v) { SetField(disabledFontColor_, v); }
    TColor DisabledFontShadow() const { return disabledFontShadow_; }
    void SetDisabledFontShadow(TColor v) { SetField(disabledFontShadow_, v); }
    TColor HighlightColor() const { return highlightColor_; }
    void SetHighlightColor(TColor v) { SetField(highlightColor_, v); }
    TColor SelectedColor() const { return selectedColor_; }
    void SetSelectedColor(TColor v) { SetField(selectedColor_, v); }
    TColor SelectedFontColor() const { return selectedFontColor_; }
    void SetSelectedFontColor(TColor v) { SetField(selectedFontColor_, v); }
    TColor MenuColor() const { return menuColor_; }
    void SetMenuColor(TColor v) { SetField(menuColor_, v); }
    TColor FrameColor() const { return frameColor_; }
    void SetFrameColor(TColor v) { SetField(frameColor_, v); }
    TNotifyEvent OnColorChange;

private:
    void SetField(TColor &field, TColor v)
    {
        if (v == field)
            return;
        field = v;
        if (OnColorChange)
            OnColorChange(this);
    }
    TColor color_, fontColor_, disabledFontColor_, disabledFontShadow_, highlightColor_, selectedColor_,
        selectedFontColor_, menuColor_, frameColor_;
};

// The classic desktop colours
class TStandardColorMap : public TCustomActionBarColorMap
{
public:
    using TCustomActionBarColorMap::TCustomActionBarColorMap;
};

// A lighter (or, near white, darker) tint of a colour: Luminance steps of 240 in lightness
TColor GetHighLightColor(TColor Color, int Luminance = 19);

// ---- bars and their controls

enum TEdgeStyle
{
    esNone,
    esRaised,
    esLowered
};
enum TEdgeBorder
{
    ebLeft,
    ebTop,
    ebRight,
    ebBottom
};
using TEdgeBorders = TSet<TEdgeBorder>;
enum TBarOrientation
{
    boLeftToRight,
    boRightToLeft,
    boTopToBottom,
    boBottomToTop
};

class TCustomActionBar;
class TCustomActionMenuBar;
class TCustomActionMainMenuBar;
class TCustomActionPopupMenu;

// What shows one client item on a bar
class TCustomActionControl : public TGraphicControl
{
public:
    explicit TCustomActionControl(TComponent *AOwner);
    ~TCustomActionControl() override;
    TActionClientItem *ActionClient() const { return client_; }
    virtual void SetActionClient(TActionClientItem *v);
    TCustomActionBar *ActionBar() const;
    bool Selected() const { return selected_; }
    virtual void SetSelected(bool v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v)
    {
        transparent_ = v;
        Invalidate();
    }
    bool MouseInControl() const { return mouseInControl_; }
    // The item's state, with its action's
    bool IsEnabled() const;
    bool IsChecked() const;
    // The caption the control draws
    String Caption() const;
    // Where the glyph goes (client coordinates)
    TPoint GlyphPos() const { return glyphPos_; }
    void SetGlyphPos(const TPoint &p) { glyphPos_ = p; }
    // The size the control wants
    virtual TSize CalcSize();
    // Text flags of the control's caption
    virtual unsigned TextFlags() const;

protected:
    void Paint() override;
    virtual void DrawBackground(TRect &PaintRect);
    virtual void DrawGlyph(const TPoint &Location);
    virtual void DrawText(TRect &ARect, unsigned &Flags, String Text);
    void DefaultHandler(TMessage &Message) override;
    bool mouseInControl_ = false;

private:
    TActionClientItem *client_ = nullptr;
    bool selected_ = false;
    bool transparent_ = false;
    TPoint glyphPos_{3, 2};
};
using TCustomActionControlClass = std::function<TCustomActionControl *(TComponent *AOwner)>;

// A top-level button of a menu bar
class TCustomMenuButton : public TCustomActionControl
{
public:
    explicit TCustomMenuButton(TComponent *AOwner);
    TButtonState State() const { return state_; }
    void SetState(TButtonState v);
    bool Checked() const { return IsChecked(); }
    bool Flat() const { return flat_; }
    void SetFlat(bool v)
    {
        flat_ = v;
        Invalidate();
    }
    TSize CalcSize() override;
    unsigned TextFlags() const override;

protected:
    void Paint() override;
    virtual void DrawFrame(const TRect &ARect, bool Down);
    void DrawText(TRect &ARect, unsigned &Flags, String Text) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DefaultHandler(TMessage &Message) override;

private:
    TButtonState state_ = bsUp;
    bool flat_ = true;
};

// An item of a drop-down menu
class TCustomMenuItem : public TCustomActionControl
{
public:
    explicit TCustomMenuItem(TComponent *AOwner);
    bool Separator() const;
    // Selected by the arrow keys rather than the mouse
    bool KeyboardSelected() const { return keyboardSelected_; }
    void SetKeyboardSelected(bool v) { keyboardSelected_ = v; }
    TSize CalcSize() override;
    unsigned TextFlags() const override;
    static constexpr int ItemHeight = 20, SeparatorHeight = 7, TextLeft = 26, SubMenuWidth = 18;

protected:
    void Paint() override;
    virtual void DrawSeparator(const TColor ShadowColor, const TColor HighlightColor);
    virtual void DrawEdge(TEdgeBorders Edges);
    virtual void DrawSubMenuGlyph();
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void DefaultHandler(TMessage &Message) override;
    TCustomActionPopupMenu *Menu() const;

private:
    bool keyboardSelected_ = false;
};

// The platform's look of a menu item
class TStandardMenuItem : public TCustomMenuItem
{
public:
    using TCustomMenuItem::TCustomMenuItem;

protected:
    void DrawBackground(TRect &PaintRect) override;
    void DrawGlyph(const TPoint &Location) override;
    void DrawText(TRect &ARect, unsigned &Flags, String Text) override;
    void DrawEdge(TEdgeBorders Edges) override;
};

// The expander at the foot of a drop-down that hides unused items
class TCustomMenuExpandBtn : public TCustomMenuItem
{
public:
    explicit TCustomMenuExpandBtn(TComponent *AOwner);
    TSize CalcSize() override;

protected:
    void Paint() override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
};

// A bar of action controls made from its client items
class TCustomActionBar : public TCustomControl
{
public:
    explicit TCustomActionBar(TComponent *AOwner);
    ~TCustomActionBar() override;
    // The root item; its Items are what the bar shows
    TActionClientItem *ActionClient() const { return client_; }
    TActionClients *Items() const { return client_->Items(); }
    // The items the bar shows: its own, or for a drop-down those of the item it hangs from
    virtual TActionClients *ShownItems() const { return Items(); }
    // Whether an item gets a control
    virtual bool ShowsItem(const TActionClientItem *item) const { return item->Visible(); }
    TActionManager *ActionManager() const { return manager_; }
    void SetActionManager(TActionManager *v);
    TBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(TBarOrientation v);
    bool Horizontal() const { return orientation_ == boLeftToRight || orientation_ == boRightToLeft; }
    // The bar's colours; menus share the root bar's
    virtual TCustomActionBarColorMap *ColorMap() const;
    void SetColorMap(TCustomActionBarColorMap *v);
    TEdgeStyle EdgeInner() const { return edgeInner_; }
    void SetEdgeInner(TEdgeStyle v)
    {
        edgeInner_ = v;
        EdgesChanged();
    }
    TEdgeStyle EdgeOuter() const { return edgeOuter_; }
    void SetEdgeOuter(TEdgeStyle v)
    {
        edgeOuter_ = v;
        EdgesChanged();
    }
    TEdgeBorders EdgeBorders() const { return edgeBorders_; }
    void SetEdgeBorders(TEdgeBorders v)
    {
        edgeBorders_ = v;
        EdgesChanged();
    }
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool v)
    {
        ctl3D_ = v;
        Invalidate();
    }
    // Hot keys underlined all the time, not only while the keyboard drives the menu
    virtual bool PersistentHotKeys() const { return persistentHotKeys_; }
    void SetPersistentHotKeys(bool v)
    {
        persistentHotKeys_ = v;
        Invalidate();
    }
    // Being arranged by a designer: everything is drawn, nothing runs
    bool DesignMode() const { return designMode_; }
    void SetDesignMode(bool v)
    {
        designMode_ = v;
        Invalidate();
    }
    int ActionControlCount() const { return int(controls_.size()); }
    TCustomActionControl *ActionControls(int i) const { return controls_.at(std::size_t(i)); }
    TCustomActionControl *FindControlOf(const TActionClientItem *item) const;
    // Rebuilds the controls from the items
    virtual void RecreateControls();
    // The controls show the items the bar shows, in order
    bool ControlsMatch() const;

protected:
    virtual TCustomActionControl *CreateControl(TActionClientItem *Item);
    virtual TCustomActionControlClass GetControlClass(TActionClientItem *Item);
    // Puts the controls in place and sizes the bar
    virtual void AlignActionControls();
    void Paint() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;
    void Loaded() override;
    void FontChanged() override;
    virtual void ItemsChanged();
    void EdgesChanged();
    int EdgeWidth() const;
    std::vector<TCustomActionControl *> controls_;

private:
    friend class TCustomActionControl;
    void ControlGone(TCustomActionControl *c);
    TActionClients rootCollection_;
    TActionClientItem *client_;
    TActionManager *manager_ = nullptr;
    TBarOrientation orientation_ = boLeftToRight;
    std::unique_ptr<TCustomActionBarColorMap> ownColorMap_;
    TCustomActionBarColorMap *colorMap_ = nullptr;
    TEdgeStyle edgeInner_ = esNone, edgeOuter_ = esNone;
    TEdgeBorders edgeBorders_;
    bool ctl3D_ = true;
    bool persistentHotKeys_ = false;
    bool designMode_ = false;
    bool rebuilding_ = false;
};

// A bar whose items open drop-down menus
class TCustomActionMenuBar : public TCustomActionBar
{
public:
    explicit TCustomActionMenuBar(TComponent *AOwner);
    ~TCustomActionMenuBar() override;
    virtual bool InMenuLoop() const;
};

using TCustomPopupClass = std::function<TCustomActionPopupMenu *(TComponent *AOwner)>;

class TCustomActionMainMenuBar : public TCustomActionMenuBar
{
public:
    explicit TCustomActionMainMenuBar(TComponent *AOwner);
    ~TCustomActionMainMenuBar() override;
    bool InMenuLoop() const override { return !popups_.empty(); }
    // Open drop-downs, outermost first
    int PopupCount() const { return int(popups_.size()); }
    TCustomActionPopupMenu *Popups(int i) const { return popups_.at(std::size_t(i)); }
    // The top-level button whose menu is open
    TCustomMenuButton *ActiveButton() const { return activeButton_; }
    // Opens the menu of a top-level button; by keyboard, its first item is selected
    void OpenMenu(TCustomMenuButton *Button, bool ByKeyboard);
    void CloseMenus();
    // Runs the item's action once the menus are closed (after the current message)
    void ExecuteItem(TActionClientItem *Item);
    // The menu loop's keys; false when the key is not the menu's
    bool MenuKey(std::uint16_t Key, TShiftState Shift);
    // A click on a control of the bar or of one of its menus
    bool OwnsWidgetOf(const TWinControl *c) const;
    // Drop-downs of sub-items
    void OpenSubMenu(TCustomActionPopupMenu *Parent, TCustomMenuItem *Item, bool ByKeyboard);
    void CloseSubMenus(TCustomActionPopupMenu *Above);
    // Puts a drop-down under (or, for sub-menus, beside) the control it hangs from
    void Place(TCustomActionPopupMenu *p, TControl *under, bool right);

protected:
    virtual TCustomPopupClass GetPopupClass();
    TCustomActionControlClass GetControlClass(TActionClientItem *Item) override;
    void AlignActionControls() override;
    void ItemsChanged() override;
    void DefaultHandler(TMessage &Message) override;
    TCustomActionPopupMenu *CreatePopup(TActionClientItem *Item, TControl *ParentControl);
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    void MoveToTopLevel(int step);
    void DiscardPopup(TCustomActionPopupMenu *p);
    void FreeDiscarded();
    std::vector<TCustomActionPopupMenu *> popups_;
    std::vector<TCustomActionPopupMenu *> discarded_;
    TCustomMenuButton *activeButton_ = nullptr;
    TActionClientItem *pending_ = nullptr;
    struct LoopFilter;
    std::unique_ptr<LoopFilter> filter_;
};

class TActionMainMenuBar : public TCustomActionMainMenuBar
{
public:
    using TCustomActionMainMenuBar::TCustomActionMainMenuBar;
};

// A drop-down menu: a vertical bar of menu items with a drawn border
class TCustomActionPopupMenu : public TCustomActionMenuBar
{
public:
    explicit TCustomActionPopupMenu(TComponent *AOwner);
    ~TCustomActionPopupMenu() override;
    // The bar that opened it, and the control (button or item) it hangs from
    TCustomActionMainMenuBar *RootMenu() const { return root_; }
    void SetRootMenu(TCustomActionMainMenuBar *v) { root_ = v; }
    TControl *ParentControl() const { return parentControl_; }
    void SetParentControl(TControl *c) { parentControl_ = c; }
    // The item whose sub-items the menu shows
    TActionClientItem *ShownClient() const { return shown_; }
    void SetActionClientItem(TActionClientItem *item);
    TActionClients *ShownItems() const override;
    bool ShowsItem(const TActionClientItem *item) const override;
    void RecreateControls() override;
    TCustomActionBarColorMap *ColorMap() const override;
    bool PersistentHotKeys() const override;
    // All items shown, the unused ones included
    bool Expanded() const { return expanded_; }
    void Expand();
    // Unused items exist and are left out until expanded
    bool HidesUnused() const;
    // The selected item and selection by the menu loop
    TCustomMenuItem *SelectedItem() const;
    void SelectItem(TCustomMenuItem *item, bool byKeyboard);
    // Next or previous item that can be selected (not separators, not hidden), wrapping
    TCustomMenuItem *NextItem(TCustomMenuItem *from, bool forward) const;
    TCustomMenuItem *FindAccelItem(char16_t ch) const;
    TCustomMenuItem *LastVisibleItem() const;
    bool InMenuLoop() const override;

protected:
    // The border around the items, drawn before them on the whole window
    virtual void NCPaint(TCanvas *Canvas);
    TCustomActionControlClass GetControlClass(TActionClientItem *Item) override;
    void AlignActionControls() override;
    void DefaultHandler(TMessage &Message) override;
    void Paint() override;

private:
    TCustomActionMainMenuBar *root_ = nullptr;
    TActionClientItem *shown_ = nullptr;
    TControl *parentControl_ = nullptr;
    bool expanded_ = false;
    TCustomMenuExpandBtn *expandBtn_ = nullptr;
};

class TActionPopupMenu : public TCustomActionPopupMenu
{
public:
    using TCustomActionPopupMenu::TCustomActionPopupMenu;
};
