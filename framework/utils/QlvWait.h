#pragma once
// The floating strip that holds the buttons of lists computed in the background.

#include "framework/controls/QlvForms.h"

class TQlvMovePanel;
class TPanel;
class TQlvTouchButton;

class TWaitHolder : public TQlvTitleForm
{
public:
    explicit TWaitHolder(TComponent* AOwner);
    ~TWaitHolder() override;
    // Lays the parked buttons out in a row (wider than tall) or a column.
    void LayoutButtons();
    int ButtonCount() const;
    void PTitluDblClick(TObject* Sender);

    TPanel* PDepozit = nullptr;
    TQlvMovePanel* PTitlu = nullptr;

protected:
    void Resize() override;

private:
    bool FLayingOut = false;
};

extern TWaitHolder* WaitHolder;

void AddToWaitHolder(TQlvTouchButton* aButton);
void ShowWaitHolder();
void HideWaitHolder();
