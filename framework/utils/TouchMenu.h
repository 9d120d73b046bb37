#pragma once
// A pop-up menu shown on a touch screen as a column of large buttons in a modal window; the chosen item runs.

#include "framework/controls/QlvDBEditForm.h"

class TPopupMenu;
class TMenuItem;
class TPanel;
class TQlvGlassButton;

class TFrmTouchMenu : public TQlvDBEditForm
{
public:
    explicit TFrmTouchMenu(TComponent* AOwner);

    // Shows the menu's items with the window's top-left corner at the screen point and runs the chosen one.
    static void ExecuteMenu(int X, int Y, TPopupMenu* aMenu);
    // The buttons of one level of items; a sub-menu's items carry "its caption - " before their own.
    void MakeButtons(TMenuItem* aMenu, const String& aParentCaption);
    void PButResize();

    TPanel* PBut = nullptr;
    TPanel* BClose = nullptr;
    TQlvGlassButton* BCancel = nullptr;
    int xTop = 0, xLeft = 0;
    int TIndex = 0;
    String ClickName;

protected:
    void DoShow() override;

private:
    int ButtonCount() const;
};

// The window while ExecuteMenu runs, nil otherwise.
extern TFrmTouchMenu* FrmTouchMenu;

// Registers the touch menu as the framework's menu for touch screens.
void InstallTouchMenuHooks();
