/*
 * Puts a live button or check box into a grid's column title and keeps it in step with the title's
 * settings. The settings exist twice: the title owns one object whose changes are reported to it,
 * and the holder keeps a copy, so changes run from title to holder to control. Draw stores the
 * title cell, and the control then places and dresses itself from the holder's copy. Clicks run
 * back through the holder to the column's handler, and a toggled state is written to both sets of
 * settings. Title and holder clear their pointers to each other when destroyed, so either may go
 * first.
 */
#pragma once
// The small control a column title can carry (a button or a check box), its settings and the holder that
// places it inside the title cell the grid's drawing hands over.

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/grids/QlvDBGrids.h"

#include <memory>

// The value decides which class CreateControl builds; changing it in a holder's settings replaces
// the live control.
enum TQlvDBColumnTitleCtrlType
{
    ctctButton,
    ctctCheckbox
};

class TQlvDBColumnTitleCtrl;

// The same class serves the title and the holder, and the parent decides what a change does: a
// title is told to update its control, while a holder reacts by itself only to a new type or
// checked state.
class TQlvDBColumnTitleCtrlProps : public TPersistent
{
public:
    // Parent: the column title or the holder owning these settings
    explicit TQlvDBColumnTitleCtrlProps(TPersistent *AParent);
    ~TQlvDBColumnTitleCtrlProps() override;
    void Assign(const TPersistent *Source) override;

    bool Active() const { return FActive; }
    // Always off in test mode
    void SetActive(bool v);
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign v);
    int Left() const { return FLeft; }
    void SetLeft(int v);
    int Top() const { return FTop; }
    void SetTop(int v);
    int Width() const { return FWidth; }
    void SetWidth(int v);
    int Height() const { return FHeight; }
    void SetHeight(int v);
    const String &Caption() const { return FCaption; }
    void SetCaption(const String &v);
    // Drawing into this bitmap directly reports nothing; only SetGlyph does. Changes made through
    // Font(), by contrast, are reported.
    TBitmap *Glyph() const { return FGlyph.get(); }
    void SetGlyph(const TBitmap *v);
    TQlvButtonKind Kind() const { return FKind; }
    void SetKind(TQlvButtonKind v);
    TButtonLayout ButtonLayout() const { return FButtonLayout; }
    void SetButtonLayout(TButtonLayout v);
    TFont *Font() const { return FFont.get(); }
    void SetFont(const TFont *v);
    bool Checked() const { return FChecked; }
    void SetChecked(bool v);
    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight v);
    TQlvDBColumnTitleCtrlType CtrlType() const { return FCtrlType; }
    void SetCtrlType(TQlvDBColumnTitleCtrlType v);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool v);
    const String &Hint() const { return FHint; }
    void SetHint(const String &v);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v);
    TPersistent *Parent() const { return FParent; }

    // The button's and the check box's defaults
    void SetButtonDefaults();
    void SetCheckboxDefaults();

private:
    // Lets the holder set FCtrlType in its constructor without triggering a rebuild.
    friend class TQlvDBColumnTitleCtrl;
    void Changed();
    void DoOnChangeFont(TObject *Sender);

    bool FActive = false;
    TAlign FAlign = alRight;
    int FTop = 0, FLeft = 0, FWidth = 10, FHeight = 10;
    // Not owned. Its real type is tested at run time to tell a title from a holder.
    TPersistent *FParent;
    TQlvDBColumnTitleCtrlType FCtrlType = ctctButton;
    String FCaption;
    std::unique_ptr<TBitmap> FGlyph;
    TQlvButtonKind FKind = mkCustom;
    std::unique_ptr<TFont> FFont;
    bool FChecked = false;
    TLeftRight FAlignment = taRightJustify;
    bool FShowHint = false;
    String FHint;
    bool FEnabled = true;
    TButtonLayout FButtonLayout = blGlyphLeft;
    // True only while SetFont copies, to hold back the font's own change event.
    bool FCopyingFont = false;
};

// Holds the title's control, owned by the grid; keeps its own copy of the settings.
class TQlvDBColumnTitleCtrl : public TComponent
{
public:
    TQlvDBColumnTitleCtrl(TComponent *AOwner, TWinControl *AParent, TQlvDBColumn *AParentColumn,
                          TQlvDBColumnTitleCtrlType ACtrlType);
    ~TQlvDBColumnTitleCtrl() override;
    TQlvDBColumn *ParentColumn() const { return FParentColumn; }
    const TRect &ParentRect() const { return FParentRect; }
    TQlvDBColumnTitleCtrlProps *CtrlProps() const { return FCtrlProps.get(); }
    void SetCtrlProps(const TQlvDBColumnTitleCtrlProps *v);
    bool GetVisible() const;
    // Changes the flag only. The control follows in UpdateControl, which first resets the flag
    // from the settings' Active().
    void SetVisible(bool v) { FVisible = v; }
    TRect AlignRect() const { return GetAlignRect(); }
    TRect GetAlignRect() const;
    bool IsUpdating() const { return FIsUpdating; }
    // Can be null, and CreateControl replaces it, so don't keep the pointer across a change of
    // type.
    TControl *Control() const { return FControl; }
    // The title control stands at DestRect's place
    void Draw(const TRect &DestRect);
    void UpdateControl();
    void CreateControl();
    bool ShowHint = false;
    String Hint;

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    friend class TQlvDBColumnTitle;
    void DoOnClick(TObject *Sender);
    TQlvDBColumnTitleCtrlType FCtrlType;
    // Owned by this holder but shown inside FParent.
    TControl *FControl = nullptr;
    TWinControl *FParent;
    TQlvDBColumn *FParentColumn;
    // Back pointer, cleared by the title before it deletes this holder.
    TQlvDBColumnTitle *FTitle = nullptr;
    // The owner's client area at first, then the cell of the last Draw.
    TRect FParentRect;
    std::unique_ptr<TQlvDBColumnTitleCtrlProps> FCtrlProps;
    bool FVisible = false;
    bool FIsUpdating = false;
};

// Must be created with the holder as owner: it keeps no settings of its own and reads them through
// Owner().
class TQlvDBColumnTitleButton : public TQlvGlassButton
{
public:
    explicit TQlvDBColumnTitleButton(TComponent *AOwner);
    static void DefaultButtonProps(TQlvDBColumnTitleCtrlProps *Props);
    TQlvDBColumnTitleCtrl *GetParentCtrl();
    void UpdateButton();

protected:
    void Click() override;
};

// Found and fed by its holder like the button, but it also writes back: Toggle stores the user's
// choice in the holder's settings.
class TQlvDBColumnTitleCheckbox : public TQlvActiveCheckBox
{
public:
    explicit TQlvDBColumnTitleCheckbox(TComponent *AOwner);
    static void DefaultCheckboxProps(TQlvDBColumnTitleCtrlProps *Props);
    TQlvDBColumnTitleCtrl *GetParentCtrl();
    void UpdateCheckbox();

protected:
    void Toggle() override;
};
