/*
 * Declares a shape control that paints and edits itself, and the board object its shapes report
 * to. Through a plain pointer to the board a shape raises the change counter, keeps the selection
 * count in step, names itself as the last icon pressed and, when destroyed, leaves the collection.
 * The board in turn holds the edit level, the look used by copy and paste, and the stacking
 * limits. The pointer has to be set before a shape is selected, and must not outlive the board.
 * The rubber band reuses the drag frame but stays out of the change count.
 */
#pragma once
// The activity board: shortcut shapes placed on a main window that run a list, a menu action or an outside
// command; the board keeps them, their selection and edit level, and stores them in a file or on the server.

#include "platform/rtl/Classes.h"
#include "platform/vcl/Controls.h"

#include <functional>
#include <memory>
#include <vector>

class TAction;
class TFont;
class TForm;
class TMemTable;
class TMenuItem;
class TPopupMenu;
class TABO_Obj;
class TFrmActiveBrd;

// The order is shared with GrShapeNames, which has 12 slots. TQlvGraph::Paint switches on the
// shape four times without a default, so a new value needs a case in each switch and a name, or
// its body is not drawn.
enum TGrShape
{
    tsRectangle,
    tsRoundRect,
    tsCircular,
    tsLineNS,
    tsLineVE,
    tsLineNVSE,
    tsLineSVNE,
    tsFrame,
    tsLinkNS,
    tsLinkSN,
    tsLinkEV,
    tsLinkVE
};
enum TValueMode
{
    tvTop,
    tvLeft,
    tvHeight,
    tvWidth
};
enum TABOType
{
    aboLocal,
    aboOracle
};
// The display state applied by SetStare. stSelected underlines the text and is separate from
// FSelectat, which draws the selection frame and is counted by the board.
enum TStareQlvG
{
    stEnabled,
    stDisabled,
    stSelected
};
// MouseMove picks the mode from the pointer's position, SetResizeMode turns it into a cursor and
// DragStep into new bounds.
enum TResizeMode
{
    trsNone,
    trsMove,
    trsBottom,
    trsRightBottom,
    trsRight,
    tsrRightTop,
    trsTop,
    trsLeftTop,
    trsLeft,
    trsLeftBottom
};
using TOnSetAction = std::function<void(TObject *Sender)>;

// TColor keeps blue in the high byte and red in the low one, so 0x94AD65 is red 0x65, green 0xAD,
// blue 0x94.
inline constexpr TColor clDisabled = 0x94AD65, clFontDisabled = 0x808080;
// What the user sees for each shape, in TGrShape order
extern const char *const GrShapeNames[12];

int FontStyleToInt(TFontStyles Style);
TFontStyles IntToFontStyle(int Value);

// One shape of the board
class TQlvGraph : public TGraphicControl
{
public:
    explicit TQlvGraph(TComponent *aOwner);
    ~TQlvGraph() override;

    bool Down() const { return FDown; }
    void SetFDown(bool Value);
    TFont *Font() { return FFont.get(); }
    TAlignment TextAlign() const { return FTextAlign; }
    // The inline setters only store. They neither repaint nor count a change, so code that alters
    // a visible object through them must also call Invalidate and IncABOObjChanges.
    void SetTextAlign(TAlignment v) { FTextAlign = v; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    const String &Command() const { return FCommand; }
    void SetFCommand(const String &Value);
    const String &Text() const { return FText; }
    void SetText(const String &Value) { FText = Value; }
    TABO_Obj *ABOObj() const { return FABOObj; }
    // Attach the board before selecting the object: SetFSelectat counts only when a board is
    // present, while the destructor takes a selected object found in the collection off the count.
    void SetABOObj(TABO_Obj *v) { FABOObj = v; }
    TGrShape Shape() const { return FShape; }
    void SetShape(TGrShape v) { FShape = v; }
    TColor EnabledColor() const { return FEnabledColor; }
    // Takes effect on screen at the next SetStare, which copies it into the colour being painted.
    void SetEnabledColor(TColor v) { FEnabledColor = v; }
    TColor EnabledFontColor() const { return FEnabledFontColor; }
    void SetEnabledFontColor(TColor v) { FEnabledFontColor = v; }
    TColor Color() const { return FColor; }
    void SetFColor(TColor Value);
    TColor LightColor() const { return FLightColor; }
    TColor DarkColor() const { return FDarkColor; }
    TColor ExtraLightColor() const { return FExtraLightColor; }
    TColor ExtraDarkColor() const { return FExtraDarkColor; }
    TStareQlvG Stare() const { return FStare; }
    void SetStare(TStareQlvG Value);
    TResizeMode ResizeMode() const { return FResizeMode; }
    void SetResizeMode(TResizeMode Value);
    bool AllowResize() const { return FAllowResize; }
    void SetAllowResize(bool Value);
    TAction *Action() const { return FAction; }
    void SetFAction(TAction *Value);
    bool Selectat() const { return FSelectat; }
    void SetFSelectat(bool Value);
    bool IsTxtBottom() const { return FIsTxtBottom; }
    bool IsTxtTop() const { return FIsTxtTop; }
    void SetIsTxtBottom(bool v) { FIsTxtBottom = v; }
    void SetIsTxtTop(bool v) { FIsTxtTop = v; }
    bool IsShadow() const { return FIsShadow; }
    void SetIsShadow(bool v) { FIsShadow = v; }
    bool MouseOver() const { return FMouseOver; }

    // The font was set: the canvas takes it and, without word wrap, the object takes the text's size
    void FontChanged();
    virtual void IncABOObjChanges();

    TOnSetAction OnSetAction;
    // True from the first move of a drag until the button is released or the pointer leaves.
    // Meanwhile the resize mode stays fixed and Paint draws only the frame.
    bool inResize = false;
    // Stacking number, taken from the board's MaxActionIndex or MinActionIndex when the menu sends
    // the object to front or back.
    int IndexLocal = 1;
    bool is3D = true;
    // Pointer position at the last accepted drag step, in the parent's coordinates, because local
    // ones shift as the object moves.
    TPoint OldPoint;
    bool Activ = false;
    int Level = 0;
    int FShadowSz = 2;
    int FRoundSz = 10;

    // The right-button menu's commands, by the entry's tag
    void MyPopupHandler(TObject *Sender);

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DblClick() override;
    void Click() override;
    void WndProc(TMessage &Message) override;
    // The three dotted inverting rectangles drawn while dragging
    void PaintResizeFrame();
    // False for the rubber band, also while it is being freed
    bool FCountsChanges = true;

private:
    void DragStep(const TPoint &P);
    // Set by DblClick so that the next MouseDown that gets as far as testing it starts no drag;
    // that MouseDown clears it.
    bool FDblClick = false;
    bool FDown = false;
    std::unique_ptr<TFont> FFont;
    TAlignment FTextAlign = taCenter;
    bool FWordWrap = true;
    String FCommand;
    String FText;
    TABO_Obj *FABOObj = nullptr;
    TGrShape FShape = tsRoundRect;
    // The colours to return to when enabled; FColor is the one painted now and may be the disabled
    // colour.
    TColor FEnabledColor = clDisabled;
    TColor FEnabledFontColor = 0;
    TColor FColor = 0;
    TColor FLightColor = 0xC0C0C0, FDarkColor = 0x808080, FExtraLightColor = 0xFFFFFF, FExtraDarkColor = 0;
    TStareQlvG FStare = stEnabled;
    // Set by a press while resizing is allowed, not by hovering, and cleared when the pointer
    // leaves.
    bool FMouseOver = false;
    TResizeMode FResizeMode = trsNone;
    bool FAllowResize = false;
    TAction *FAction = nullptr;
    bool FSelectat = false;
    bool FIsTxtBottom = false, FIsTxtTop = false;
    bool FIsShadow = true;
    // Owned: freed before each rebuild of the menu and in the destructor.
    TPopupMenu *FPopup = nullptr;
};

// The band the main window drags to select objects; it never counts as a change of the board
class TQlvResizeCursor : public TQlvGraph
{
public:
    // The flag is needed besides the override below: while the base destructor runs, the override
    // no longer applies.
    explicit TQlvResizeCursor(TComponent *aOwner) : TQlvGraph(aOwner) { FCountsChanges = false; }
    void IncABOObjChanges() override {}

protected:
    void Paint() override { PaintResizeFrame(); }
};

class TABO_Obj : public TObject
{
public:
    TABO_Obj(TForm *aOwner, TPopupMenu *aDesignMenu, bool WithLoad, bool aABOLocalStored);
    ~TABO_Obj() override;
    static TABO_Obj *MyCreate(TForm *aOwner, TPopupMenu *aDesignMenu, bool WithLoad, bool aABOLocalStored)
    {
        return new TABO_Obj(aOwner, aDesignMenu, WithLoad, aABOLocalStored);
    }

    // ---- storage
    static TMemTable *CreateAboStruct();
    void LoadIcons(TABOType Tip, const String &IName, bool AllIcons);
    void SaveIcons(TABOType Tip, const String &IName, bool AllIcons);
    void LoadFile(const String &aName);
    void LoadActiveBoardExecute(TObject *Sender);
    void SaveActiveBoardExecute(TObject *Sender);
    void SaveCurrentPlan(TObject *Sender);
    void ShowCollExecute(TObject *Sender);
    const String &CfgName() const { return FCfgName; }
    void SetCfgName(const String &Value);
    String DefaultCfgName() const;
    void CopyIcons();
    void PasteIcons();
    void ClearIcons();
    // The module number of the server rows: the owner's kind, plus 8 x the program's module id above 1
    int ModuleNumber() const;

    // ---- editing and selection
    void ADDNODEXECUTE(TObject *Sender);
    void DelNodExecute(TObject *Sender);
    void ModifyValue(TValueMode What, int Value);
    void SelectItems(int aL, int aT, int aW, int aH);
    void Selecteazatoate(TObject *Sender);
    void ConfigurarenoduriActiveBoardselectate(TObject *Sender) { RunInspector(); }
    void ReflectDims(int Dx, int Dy, int Dw, int Dh);
    void ResetResize();
    void ReflectState();

    // ---- state
    int EditLevel() const { return FEditLevel; }
    void SetEditLevel(int Value);
    void EditLevelDEXECUTE(TObject *Sender);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    int SelectedCount() const { return FSelectedCount; }
    void SetSelectedCount(int Value);
    TQlvGraph *LastIcon() const { return FLastIcon; }
    void SetLastIcon(TQlvGraph *Value);
    void RunInspector();
    // Closes the inspector when it is shown
    void CloseInspector();

    // ---- actions
    virtual TAction *GetActionByText(int &aTag, const String &aName);
    void OnClickItem(TObject *Sender);
    void DoOnSetAction(TObject *Sender);
    void PopupActionPlanPopup(TObject *Sender);
    void SetActionToPlan(TObject *Sender);
    String Optiune(int i) const;
    void ReloadActions();

    TPopupMenu *Popup = nullptr;
    // The highest and lowest stacking numbers given out by the shapes' menu; they only move
    // outwards there.
    int MaxActionIndex = 0;
    int MinActionIndex = 0;
    // This size and the Last fields below hold the look that the menu copies from one shape and
    // pastes on another. Pasting before any copy uses whatever they hold, at first 250 by 60.
    int Width = 250, Height = 60;
    TColor LastColor = 0x94AD65;
    std::unique_ptr<TFont> LastFont;
    bool LastIS3D = true;
    bool TxtShadow = true;
    TGrShape LastShape = tsRoundRect;
    // A shape erases itself from this vector in its destructor, so deleting shapes while iterating
    // over it invalidates the iterators.
    std::vector<TQlvGraph *> IconsColl;
    TForm *Owner = nullptr;
    int Changes = 0;
    bool ActionByTag = false;
    TFrmActiveBrd *FrmActiveBrd = nullptr;
    bool ToateSelectate = false;
    TMenuItem *EditItem = nullptr;
    TMenuItem *SelectItem = nullptr;
    TMenuItem *MyMenuItem[10] = {};
    String LocalName;
    bool ABOLocalStored = true;

private:
    // Places the rows of a board table; false when it had none
    bool ResolveTable(TMemTable &Tbl, bool AllIcons, int W, int H, int &X, int &Y);
    TQlvGraph *NewObject();
    void RemoveObject(TQlvGraph *g);
    void RememberCfgName();
    std::vector<TMenuItem *> FMenuEntries;
    String FCfgName;
    TQlvGraph *FLastIcon = nullptr;
    bool FEnabled = true;
    // At -1 the shapes show no right-button menu and presses do not select; from 0 up they do.
    int FEditLevel = -1;
    int FSelectedCount = 0;
};
