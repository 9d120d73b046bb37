#pragma once
// The one-line tape calculator of the edit forms: an expression typed or built from amounts double-clicked in
// the form's grids, with its value beside it. Its toolbar lives on the edit form, folded until opened.

#include "framework/controls/QlvDBEditForm.h"

#include "platform/vcl/Forms.h"

class TEdit;
class TPanel;
class TQlvNetscapeToolbar;
class TQlvTouchButton;
class TQlvNiceSpeedButton;

class TFrmSmartComp : public TForm, public IQlvSmartComp
{
public:
    explicit TFrmSmartComp(TComponent* AOwner);

    // Adds an amount to the expression with the chosen operator.
    void SCAdd(double Tzi);
    void Evaluate();
    void ClearPlaceholder();

    // IQlvSmartComp
    TWinControl* CompPanel() override;
    bool CompPanelHidden() const override;
    void SetCompPanelHidden(bool Value) override;

    TQlvNetscapeToolbar* FCompPanel = nullptr;
    TQlvTouchButton* BClear = nullptr;
    TEdit* SComp = nullptr;
    TQlvTouchButton* BBack = nullptr;
    TQlvTouchButton* BEgal = nullptr;
    TPanel* SmartResult = nullptr;
    TQlvNiceSpeedButton* BPlus = nullptr;
    TQlvNiceSpeedButton* BMinus = nullptr;
    TQlvNiceSpeedButton* BOri = nullptr;
    TQlvNiceSpeedButton* BPe = nullptr;

private:
    void CaretToEnd();
    void Append(const String& Op);
    void TakeResult();
};

namespace SmarComp
{
// The error flag of the last evaluation.
extern bool Err;
// The strip's placeholder until first used, and its value colour.
inline const char* const Placeholder = "ZidezOdozadod";
constexpr TColor ResultColor = 0xA9CB68; // RGB(104, 203, 169)
} // namespace SmarComp
