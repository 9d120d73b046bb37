#pragma once
// The framework's buttons: the classic owner-drawn button, the themed nice button and its touch and glass
// descendants, the themed speed button, and the toolbars that receive their clicks.

#include "framework/controls/QlvCtrl32Global.h"

#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <array>
#include <memory>

class TPicture;
class TQlvButtonList;

struct TQlvBtnInfo
{
    String Caption;
    int ModalResult;
    int Width;
    String Name;
};
constexpr int QlvBtnInfoCount = 108;
// Writable: the text layer puts the translated dialog captions into it at start-up.
extern TQlvBtnInfo cstBtnInfo[QlvBtnInfoCount];
// The kind's row, or an empty row (no caption, no modal result, no width) for kinds past the table.
const TQlvBtnInfo& QlvBtnInfo(TQlvButtonKind Kind);
bool IsAddRemoveKind(TQlvButtonKind Kind);

enum TButtonStyle { bsAutoDetect, bsWin31, bsNew };

class TQlvNiceButton;
class TBasicAction;
// The one nice button that shows its hot face, or nullptr.
extern TQlvNiceButton* ActiveButton;

// Eight small marker panels round a control selected in the run-time designer.
// Tells the active form that a control selected alone by the designer moved (it resynchronises).
void QlvDesignerControlMoved(TControl* Control, bool Selected);

class TQlvSelectMarkers
{
public:
    ~TQlvSelectMarkers();
    void Show(TControl* Around);
    void Hide();
    bool Visible() const { return FPanels[0] != nullptr; }
    const std::array<TPanel*, 8>& Panels() const { return FPanels; }
    // The designer selected or released the control: markers shown or hidden, then a repaint.
    void Set(TControl* Around, bool Selected);
    // After a move or resize: while the designer works on the control alone the markers follow it and the
    // active form resynchronises.
    void Follow(TControl* Around, bool Selected);

private:
    std::array<TPanel*, 8> FPanels{};
};

class TQlvButton : public TButton
{
public:
    explicit TQlvButton(TComponent* AOwner);
    TQlvButton(TComponent* AOwner, TQlvButtonKind AKind);
    ~TQlvButton() override;

    TQlvButtonKind Kind() const { return FKind; }
    void SetKind(TQlvButtonKind Value);
    bool CaptionVisible() const { return FCaptionVisible; }
    void SetCaptionVisible(bool Value);
    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(const TBitmap* Value);
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int Value);
    TButtonLayout ButtonLayout() const { return FLayout; }
    void SetButtonLayout(TButtonLayout Value);
    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    TButtonStyle Style() const { return FStyle; }
    void SetStyle(TButtonStyle Value);
    TColor Color() const { return FColor; }
    virtual void SetColor(TColor Value);
    bool LightButton() const { return FLightButton; }
    void SetLightButton(bool Value);
    void SetModalResult(TModalResult Value);
    bool IsBold() const { return FIsBold; }
    void SetIsBold(bool Value);
    bool Selectat() const { return FSelectat; }
    void SetSelectat(bool Value);
    bool Hot() const { return FHot; }
    virtual void AddWiz();
    void Click() override;
    void Loaded() override;

    bool ForcedDown = false, UseBorderColor = false;
    TColor UsedBorderColor = clWhite;
    int Delta = 0;
    bool MRAssigned = false;
    bool IsColorButton = true;
    bool VoodooButton = false;
    bool FaraAddWiz = false;
    bool VisibleInForm = true, HiddenByUser = false, CustomAdded = false;
    TObject* Original = nullptr;
    String Prefix = "Quelvar_MButt";

protected:
    void DrawItem(const TDrawItemStruct& DrawItemStruct) override;
    void WndProc(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DoEnter() override;
    void DoExit() override;
    void BoundsChanged() override;
    void SetHot(bool Value);

private:
    void Init(TQlvButtonKind AKind);
    TColor FColor;
    bool FLightButton = true, FHot = false, FIsDefault = false;
    TQlvButtonKind FKind = mkCustom;
    TButtonStyle FStyle = bsAutoDetect;
    int FSpacing = 0, FMargin = -1, FNumGlyphs = 3;
    TButtonLayout FLayout = blGlyphLeft;
    bool FCaptionVisible = true;
    std::unique_ptr<TBitmap> FGlyph;
    bool FIsBold = false, FSelectat = false;
    TQlvSelectMarkers FMarkers;
    TColor FDisabledTextColor = -1;
};

class TQlvNiceButton : public TButton
{
public:
    explicit TQlvNiceButton(TComponent* AOwner);
    TQlvNiceButton(TComponent* AOwner, TQlvButtonKind AKind);
    ~TQlvNiceButton() override;

    TQlvButtonKind Kind() const { return FKind; }
    void SetKind(TQlvButtonKind Value);
    void SetCaption(const String& Value);
    // Caption mode (face with caption, glyph on the left) against glyph-only mode; written directly by older callers.
    bool CaptionVisible = true;
    void SetCaptionVisible(bool Value);
    void SetCaptionV(bool Value) { SetCaptionVisible(Value); }
    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(const TBitmap* Value);
    void SetModalResult(TModalResult Value);
    bool ForcedDown() const { return FForcedDown; }
    void SetForcedDown(bool Value);
    TColor Color() const { return TButton::Color(); }
    virtual void SetColor(TColor Value);
    bool LightButton = true;
    bool IsBold() const { return FIsBold; }
    void SetIsBold(bool Value);
    bool Selectat() const { return FSelectat; }
    void SetSelectat(bool Value);
    bool Lighted() const { return FHot; }
    void SetLighted(bool Value);
    TPicture* Glyph_Pict() const { return FPicture.get(); }
    void SetGlyph_Pict(const TPicture* Value);
    TPicture* Glyph_BtnFace() const { return FFacePicture.get(); }
    void SetGlyph_BtnFace(const TPicture* Value);
    bool Glyph_UseColor() const { return FUseColor; }
    void SetGlyph_UseColor(bool Value);
    TColor Glyph_MaskColor() const { return FMaskColor; }
    void SetGlyph_MaskColor(TColor Value);
    bool Glyph_Corner() const { return FCorner; }
    void SetGlyph_Corner(bool Value);
    bool MouseIsDown() const { return FMouseDown; }

    void SetAutoDisableParent();
    void SkipAutoDisableParent() { ParentForm = nullptr; FSkipAutoDisable = true; }
    bool SkipsAutoDisableParent() const { return FSkipAutoDisable; }
    virtual bool OverButton(TPoint ScreenPoint);
    virtual void AddWiz();
    void Click() override;
    void Loaded() override;
    void SetParent(TWinControl* p) override;
    void SetEnabled(bool v) override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    String CaptionNoShortcut() const { return FCaptionNoShortcut; }

    int GlyphWidth = 0, GlyphHeight = 0;
    bool MRAssigned = false, CpAssigned = false;
    bool SkipOverButton = false;
    TCustomForm* ParentForm = nullptr;
    bool IsColorButton = false;
    TColor ForcedColor = 0;
    TColor BackColor = 1;
    bool VoodooButton = false;
    // Older name of VoodooButton: no timing mark in the message window.
    bool& SkipTiming = VoodooButton;
    TColor LightColor = 0, LightColor1 = 0, LightColor2 = 0, LightColor3 = 0, LightColor4 = 0;
    bool FaraAddWiz = false;
    int FaceStatus = 0;
    bool VisibleInForm = true, HiddenByUser = false, CustomAdded = false;
    TObject* Original = nullptr;
    String Prefix = "Quelvar_NButt";

protected:
    void DrawItem(const TDrawItemStruct& DrawItemStruct) override;
    void WndProc(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DoEnter() override;
    void DoExit() override;
    void BoundsChanged() override;
    void ColorPicked(TColor C);
    TColor DisabledTextColor();

    TQlvButtonKind FKind = mkCustom;
    std::unique_ptr<TBitmap> FGlyph;
    std::unique_ptr<TBitmap> FFaceCache; // FGlifa of the glass and speed buttons
    std::unique_ptr<TBitmap> FWork;
    std::unique_ptr<TPicture> FPicture, FFacePicture;
    TColor FMaskColor = 0;
    bool FCorner = false;
    int FCornerPoints = 0, FMaskLeft = 0, FMaskRight = 0, FMaskTop = 0, FMaskBottom = 0;
    bool FUseColor = false, FMouseDown = false, FHot = false, FForcedDown = false;
    String FCaptionNoShortcut;
    bool FIsBold = false, FSelectat = false;
    TQlvSelectMarkers FMarkers;
    TColor FDisabledTextColor = -1;
    TColor FOldColor = 0, FOldMaskColor = 0;

private:
    void Init(TQlvButtonKind AKind);
    void ReleaseTimer();
    TTimer* FTimer = nullptr;
    bool FSkipAutoDisable = false;
};

class TQlvTouchButton : public TQlvNiceButton
{
public:
    explicit TQlvTouchButton(TComponent* AOwner);
    // The command the button stands for on a touch panel (not owned)
    TBasicAction* Action() const { return FAction; }
    void SetAction(TBasicAction* Value) { FAction = Value; }

    int TipBulina() const { return FTipBulina; }
    void SetTipBulina(int Value);
    bool CaptionOver() const { return FCaptionOver; }
    void SetCaptionOver(bool Value);
    bool Centered() const { return FCentered; }
    void SetCentered(bool Value);
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int Value);
    TButtonLayout ButtonLayout() const { return FLayout; }
    void SetButtonLayout(TButtonLayout Value);
    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    bool UseBorderColor() const { return FUseBorderColor; }
    void SetUseBorderColor(bool Value);
    TColor UsedBorderColor() const { return FBorderColor; }
    void SetUsedBorderColor(TColor Value);
    bool OverButton(TPoint ScreenPoint) override;

    TColor SelFontColor = 0;
    int CodUnic = 0;

protected:
    void DrawItem(const TDrawItemStruct& DrawItemStruct) override;

    int FTipBulina = 0;
    bool FCentered = false, FCaptionOver = false;
    int FNumGlyphs = 3;
    TButtonLayout FLayout = blGlyphLeft;
    int FSpacing = -1, FMargin = -1;
    bool FUseBorderColor = false;
    TColor FBorderColor = clWhite;
    TBasicAction* FAction = nullptr;
};

class TQlvGlassButton : public TQlvTouchButton
{
public:
    explicit TQlvGlassButton(TComponent* AOwner);
    void ChangeBulina(int Value) { FTipBulina = Value; }
    void Loaded() override;

    // Older callers assign the kind directly (b->Kind = mkOK); Kind() reads it as on every button.
    struct KindProperty
    {
        TQlvGlassButton* Owner;
        KindProperty& operator=(TQlvButtonKind k) { Owner->SetKind(k); return *this; }
        operator TQlvButtonKind() const { return Owner->TQlvNiceButton::Kind(); }
        TQlvButtonKind operator()() const { return Owner->TQlvNiceButton::Kind(); }
    } Kind{this};

    TColor FaceColor = 0;
    bool IsNavBtn = false;
    bool ForceRedraw = false;
    int CodUnic2 = 0;

protected:
    void DrawItem(const TDrawItemStruct& DrawItemStruct) override;
    void WndProc(TMessage& Message) override;
};

class TQlvNiceSpeedButton : public TSpeedButton
{
public:
    explicit TQlvNiceSpeedButton(TComponent* AOwner);
    int TipBulina() const { return FTipBulina; }
    void SetTipBulina(int Value);
    TQlvButtonKind Kind() const { return FKind; }
    void SetKind(TQlvButtonKind Value);
    TPicture* Glyph_Pict() const { return FPicture.get(); }
    void SetGlyph_Pict(const TPicture* Value);
    bool Centered() const { return FCentered; }
    void SetCentered(bool Value);
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    int GlyphWidth = 0, GlyphHeight = 0;
    TColor BackColor = 1;
    int FaceStatus = 0;

protected:
    void Paint() override;

private:
    TQlvButtonKind FKind = mkCustom;
    int FTipBulina = 1;
    std::unique_ptr<TBitmap> FWork, FFaceCache;
    std::unique_ptr<TPicture> FPicture, FFacePicture;
    bool FCentered = false;
};

class TQlvToolbar : public TPanel
{
public:
    explicit TQlvToolbar(TComponent* AOwner);
    // Called by a framework button on the toolbar after its click handler ran, with the button's kind.
    virtual void ClickMe(TObject* Sender);
    void SetEnabled(bool v) override;

protected:
    void WndProc(TMessage& Message) override;
};

class TQlvBtnToolbar : public TQlvToolbar
{
public:
    explicit TQlvBtnToolbar(TComponent* AOwner);

    bool ButtonEnabled(TQlvButtonKind Kind) const;
    void SetButtonEnabled(TQlvButtonKind Kind, bool Value);
    bool ButtonVisible(TQlvButtonKind Kind) const;
    void SetButtonVisible(TQlvButtonKind Kind, bool Value);
    bool ButtonIsCancel(TQlvButtonKind Kind) const;
    void SetButtonIsCancel(TQlvButtonKind Kind, bool Value);
    void ExportButtons(TQlvButtonList* List);
    void SetChildAt(TButton* Button, TQlvButtonKind Kind);
    TButton* ButtonAt(TQlvButtonKind Kind) const { return FButtons[Kind]; }

private:
    std::array<TButton*, QlvButtonKindCount> FButtons{};
};

// Recolours a panel of buttons, labels and edits (nested panels too) to a colour scheme.
void AsorteazaBtn(TWinControl* Panel, TColor PanelColor, TColor BtnsColor, TColor FColor, TColor SelFColor, int Bulina);
