#pragma once
// The floating data panel of document forms: one field of the caller's data source edited in place in a small
// modal window laid over the form, with a label, a second text, an information area the caller fills on request
// and optional predefined values. It remembers where the user left it, per caller, while the program runs.

#include "framework/controls/QlvForms.h"

#include <functional>
#include <memory>
#include <vector>

class TDataSource;
class TPanel;
class TLabel;
class TRichEdit;
class TStringList;
class TQlvDBActiveEdit;
class TQlvGlassButton;
class TQlvMovePanel;
class TQlvNiceSpeedButton;

using TOnInfoText = std::function<void(TRichEdit* Lista)>;

class TQlvPanelCoord
{
public:
    int X = 0, Y = 0;
    String Form;
};

class TQlvDataPanelFrm : public TQlvTitleForm
{
public:
    explicit TQlvDataPanelFrm(TComponent* AOwner);
    ~TQlvDataPanelFrm() override;

    // The shared panel, created on first use.
    static TQlvDataPanelFrm* GetForm();
    // Shows the panel over field DataField of DataSource: 1 when a value was confirmed, 2 when left.
    // DataText: "label|second text"; X, Y: the start position relative to the parent form (the screen without
    // one) when none is remembered for ParentName.
    static int Execute(TComponent* ParentFrm, TDataSource* DataSource, const String& DataField, const String& DataText,
                       TOnInfoText ProcInfoText, int X, int Y, const String& ParentName,
                       TNotifyEvent OnDblClickOtherText, bool Hidden, bool FaraZecimale, bool FaraMinus,
                       const String& FormCaption, TStringList* ValoriPredef, bool Needitabil);
    void ClearInfo();
    void ShowInfo();
    // Enter: the value written into the field; true (and detached) when the field then holds a value.
    bool AcceptValue();
    void Detach();
    void PickPredef();

    int GlobalLastX() const { return FGlobalLastX; }
    void SetGlobalLastX(int v) { FGlobalLastX = v; }
    int GlobalLastY() const { return FGlobalLastY; }
    void SetGlobalLastY(int v) { FGlobalLastY = v; }
    bool GlobalLastReset() const { return FGlobalLastReset; }
    void SetGlobalLastReset(bool v);
    int LastX(const String& Name) const;
    void SetLastX(const String& Name, int v);
    int LastY(const String& Name) const;
    void SetLastY(const String& Name, int v);
    TQlvPanelCoord* LastCoordObj(const String& Name) const;

    TPanel* Panel1 = nullptr;
    TQlvNiceSpeedButton* SpeedB = nullptr;
    TQlvGlassButton* BOk = nullptr;
    TQlvGlassButton* BClose = nullptr;
    TQlvMovePanel* QlvMovePanel1 = nullptr;
    TQlvMovePanel* QlvMovePanel2 = nullptr;
    TLabel* DataTextLabel = nullptr;
    TQlvDBActiveEdit* MainFieldEdit = nullptr;
    TPanel* OtherTextLabel = nullptr;
    TQlvNiceSpeedButton* BValPredef = nullptr;
    TRichEdit* MText = nullptr;

    TOnInfoText FOnInfoText;
    TNotifyEvent FOnDblClickOtherText;
    TCustomForm* FParentForm = nullptr;
    bool FBackFormStartDrag = false;
    TPoint FOrig;
    int FGlobalLastX = 0, FGlobalLastY = 0;
    bool FGlobalLastReset = false;
    std::vector<std::unique_ptr<TQlvPanelCoord>> FLastCoords;
    int FLastCoordsIndex = -1;
    bool FFaraZecimale = false, FFaraMinus = false, FNeeditabil = false;
    std::unique_ptr<TStringList> FValoriPredef;

protected:
    void DoShow() override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WndProc(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    int FDesignedEditWidth = 0;
    // The form attached while the panel is shown (Enter detaches before the move mode is switched off)
    TCustomForm* FShownParent = nullptr;
};

// The shared instance (nil until first use).
extern TQlvDataPanelFrm* QlvDataPanelFrm;
// The search forms' flag (defined with them): set to whether the last data panel was left.
extern bool SkipSelectAll;
