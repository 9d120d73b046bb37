// The touch menu: a pop-up menu's items as a column of large buttons, the chosen item run once, placement and
// growth of the window.
#include "framework/utils/TouchMenu.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/ActnMenus.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

// Shows pop-up menus as the touch window and checks which buttons appear, which handler runs and
// where the window opens. Item gives its menu items an OnClick that appends their name to clicked,
// so a test learns what ran by comparing that vector. Buttons returns the window's buttons from
// top to bottom, which lets a test choose one by index. The click is queued before the call that
// opens the window; only the growth test builds the form directly and never shows it.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

std::vector<TQlvTouchButton*> Buttons(TFrmTouchMenu& f)
{
    std::vector<TQlvTouchButton*> r;
    for (int i = 0; i < f.PBut->ControlCount(); ++i)
        if (auto* b = dynamic_cast<TQlvTouchButton*>(f.PBut->Controls(i)))
            r.push_back(b);
    // The order of the panel's child controls need not be the order on screen, so the buttons are
    // sorted by Top to make an index mean a row.
    std::sort(r.begin(), r.end(), [](TControl* a, TControl* b) { return a->Top() < b->Top(); });
    return r;
}

class TouchMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        menu = std::make_unique<TPopupMenu>(nullptr);
        menu->SetName("PopDoc");
    }
    // Owned by the menu, or (for a second item of one name) only by its parent item
    TMenuItem* Item(TMenuItem* parent, const char* name, const char* caption, bool ownedByMenu = true)
    {
        auto* it = new TMenuItem(ownedByMenu ? menu.get() : nullptr);
        it->SetName(name);
        it->SetCaption(caption);
        it->OnClick = [this, n = String(name)](TObject*) { clicked.push_back(n); };
        parent->Add(it);
        return it;
    }
    std::unique_ptr<TPopupMenu> menu;
    std::vector<String> clicked;
    Harness h;
};

TEST_F(TouchMenuTest, SubMenusArePrefixedAndHiddenDisabledAndSeparatorItemsGiveNoButton)
{
    Item(menu->Items(), "MSave", "&Save");
    Item(menu->Items(), "MLine", "-");
    Item(menu->Items(), "MHidden", "Ascuns")->SetVisible(false);
    Item(menu->Items(), "MOff", "Oprit")->SetEnabled(false);
    TMenuItem* exp = Item(menu->Items(), "MExport", "Export");
    Item(exp, "MPdf", "&PDF");
    Item(exp, "MXls", "&Excel");
    std::vector<String> captions;
    h.ExpectModal([&](TCustomForm& f) {
        auto& m = dynamic_cast<TFrmTouchMenu&>(f);
        EXPECT_EQ(m.SaveName, "PopDoc");
        EXPECT_EQ(m.Caption(), "Alege:");
        for (TQlvTouchButton* b : Buttons(m))
            captions.push_back(b->Caption());
        // Index 2 is "Export - Excel": the separator, the hidden and the disabled item take no
        // place, and MExport only lends its caption as a prefix.
        h.Click(Buttons(m)[2]);
    });
    TFrmTouchMenu::ExecuteMenu(100, 100, menu.get());
    EXPECT_EQ(captions, (std::vector<String>{"Save", "Export - PDF", "Export - Excel"}));
    EXPECT_EQ(clicked, (std::vector<String>{"MXls"}));
    EXPECT_EQ(FrmTouchMenu, nullptr);
}

TEST_F(TouchMenuTest, EightItemsGrowTheWindowToFortyPixelsEach)
{
    for (int i = 0; i < 8; ++i)
        Item(menu->Items(), ("M" + std::to_string(i)).c_str(), "Rand");
    std::unique_ptr<TFrmTouchMenu> f(NewForm<TFrmTouchMenu>(nullptr));
    // Changes the form by the difference the panel needs, which brings the panel to 267; the
    // assertion below confirms that the two grow together.
    f->SetHeight(f->Height() + 267 - f->PBut->Height());
    ASSERT_EQ(f->PBut->Height(), 267);
    const int before = f->Height();
    f->MakeButtons(menu->Items(), String());
    // Eight items at 40 pixels need 320; the panel has 267, so the form grows by 53.
    EXPECT_EQ(f->Height(), before + 53);
    EXPECT_EQ(f->PBut->Height(), 320);
    for (TQlvTouchButton* b : Buttons(*f))
        EXPECT_EQ(b->Height(), 37);
}

TEST_F(TouchMenuTest, AnActionRunsOnceAndCancelRunsNothing)
{
    auto* act = new TAction(menu.get());
    int runs = 0;
    act->OnExecute = [&](TObject*) { ++runs; };
    TMenuItem* a = Item(menu->Items(), "MAct", "Cu actiune");
    // Item installed a recording handler; without it only the action can run, and clicked must
    // stay empty.
    a->OnClick = nullptr;
    a->SetAction(act);
    Item(menu->Items(), "MPlain", "Simplu");
    // two items of one name: only the first in menu order runs
    TMenuItem* sub = Item(menu->Items(), "MSub", "Sub");
    // Both twins would record the same name, so their handlers record the captions instead.
    Item(sub, "MTwin", "Primul")->OnClick = [&](TObject*) { clicked.push_back("Primul"); };
    // Passing false leaves this item without an owner, because in VCL two components of one owner
    // cannot share a name.
    Item(menu->Items(), "MTwin", "Al doilea", false)->OnClick = [&](TObject*) { clicked.push_back("Al doilea"); };
    h.ExpectModal([&](TCustomForm& f) { h.Click(Buttons(dynamic_cast<TFrmTouchMenu&>(f))[0]); });
    TFrmTouchMenu::ExecuteMenu(0, 0, menu.get());
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(clicked.empty());
    h.ExpectModal([&](TCustomForm& f) { h.Click(dynamic_cast<TFrmTouchMenu&>(f).BClose); });
    TFrmTouchMenu::ExecuteMenu(0, 0, menu.get());
    EXPECT_TRUE(clicked.empty());
    // Index 3 is "Al doilea", after "Cu actiune", "Simplu" and "Sub - Primul". "Primul" runs all
    // the same, since the item is looked up by name and the first match wins.
    h.ExpectModal([&](TCustomForm& f) { h.Click(Buttons(dynamic_cast<TFrmTouchMenu&>(f))[3]); });
    TFrmTouchMenu::ExecuteMenu(0, 0, menu.get());
    EXPECT_EQ(clicked, (std::vector<String>{"Primul"}));
    EXPECT_EQ(runs, 1);
}

TEST_F(TouchMenuTest, ANegativeTopOpensAtTheTopOfTheScreenAndTheMenuComesThroughThePopupRoutine)
{
    Item(menu->Items(), "MSave", "&Save");
    InstallTouchMenuHooks();
    TouchScreenMode = true;
    auto host = std::unique_ptr<TForm>(NewForm<TForm>(nullptr));
    host->SetBounds(200, 300, 400, 200);
    auto* b = new TButton(host.get());
    b->SetParent(host.get());
    b->SetBounds(10, 10, 80, 30);
    host->Show();
    int top = -1;
    h.ExpectModal([&](TCustomForm& f) {
        top = f.Top();
        EXPECT_EQ(f.Left(), b->ClientToScreen(TPoint{0, 0}).X);
        h.Click(Buttons(dynamic_cast<TFrmTouchMenu&>(f))[0]);
    });
    DoPopUpFromButton(b, menu.get());
    // The window opens directly under the button: its top is the button's lower edge in screen
    // coordinates.
    EXPECT_EQ(top, b->ClientToScreen(TPoint{0, b->Height()}).Y);
    EXPECT_EQ(clicked, (std::vector<String>{"MSave"}));
    h.ExpectModal([&](TCustomForm& f) {
        top = f.Top();
        h.Click(dynamic_cast<TFrmTouchMenu&>(f).BClose);
    });
    TFrmTouchMenu::ExecuteMenu(10, -50, menu.get());
    EXPECT_EQ(top, 0);
    // Both globals outlive the test, so they are put back for the tests that follow.
    TouchScreenMode = false;
    TouchMenuPopup = nullptr;
}
} // namespace
