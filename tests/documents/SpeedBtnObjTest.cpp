// The speed-button strip of document forms, headless: a right click gives a button the command last run from the
// add menu (or clears it), an assigned button runs its menu item only while the add button allows it, the
// commands come back from the form's settings, and the buttons share the panel from the right.
#include "documents/QlvDBDocObj.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvPersistent.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/Menus.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

// Tests the strip on a small form that has what it works on: a menu with three recording commands,
// an add button and a bar of touch buttons. SpeedBTN_LastMenuItem holds the command waiting to be
// given; a right click or BtnAssign moves it to a button, whose tag then names the command that
// BtnClick runs. The tests read the outcome from rulate and from the buttons' tags, captions and
// positions. For the settings, a second form loads what the first one wrote.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// A document form whose settings carry the strip.
class TFormaCuBara : public TQlvDBEditForm
{
public:
    // Butoane counts the buttons made on the bar with the one tagged -999 included, so 4 leaves
    // three for the strip.
    explicit TFormaCuBara(int Butoane) : TQlvDBEditForm(nullptr)
    {
        SetName("FormaCuBara");
        SetClientSize(400, 200);
        Meniu = new TPopupMenu(this);
        auto *sub = new TMenuItem(this);
        sub->SetCaption("Importuri");
        Meniu->Items()->Add(sub);
        for (int i = 1; i <= 3; ++i)
        {
            auto *m = new TMenuItem(this);
            m->SetCaption(i == 2 ? "Import &XLS" : "Comanda " + IntToStr(i));
            // The tags are 1, 2 and -3, the negative one for the rule about a disabled add button.
            // The handler records i and not the tag, so running -3 shows up as 3.
            m->SetTag(i == 3 ? -3 : i);
            m->OnClick = [this, i](TObject *) { rulate.push_back(i); };
            (i == 2 ? sub : Meniu->Items())->Add(m);
        }
        Adaug = new TQlvGlassButton(this);
        Adaug->SetParent(this);
        Bara = new TQlvNetscapeToolbar(this);
        Bara->SetName("PBtn");
        Bara->SetParent(this);
        // Without an alignment the bar keeps the width it is given, and the button widths tested
        // depend on it.
        Bara->SetAlign(alNone);
        Bara->SetBounds(0, 100, 226, 38);
        for (int i = 0; i < Butoane; ++i)
        {
            auto *b = new TQlvTouchButton(this);
            b->SetParent(Bara);
            if (i == 0)
                b->SetTag(-999);
        }
        // Made last, as it is handed the bar with its buttons already on it, together with the
        // menu and the add button.
        Obj = std::make_unique<TSpeedBtnObj>(Bara, Meniu, Adaug, nullptr);
    }
    // The form's reading and writing of settings reaches the strip through these two overrides.
    void ReadChild() override { Obj->ReadChild(this); }
    void WriteChild() override { Obj->WriteChild(this); }
    TMenuItem *Item(intptr_t Tag) const { return Obj->CautaComanda(Tag); }

    TPopupMenu *Meniu = nullptr;
    TQlvGlassButton *Adaug = nullptr;
    TQlvNetscapeToolbar *Bara = nullptr;
    // As a member of the derived class it is destroyed before the form base, which owns the
    // controls it was given.
    std::unique_ptr<TSpeedBtnObj> Obj;
    std::vector<int> rulate;
};

class SpeedBtnObj : public ::testing::Test
{
protected:
    Harness h;
};

TEST_F(SpeedBtnObj, ARightClickTakesTheLastMenuCommandOrClearsTheButton)
{
    TFormaCuBara f(4);
    ASSERT_EQ(f.Obj->Count, 3) << "the button tagged -999 is left alone";
    f.Show();
    TQlvTouchButton *b = f.Obj->SpeedButtons[0];
    // Set directly, in place of running the command from the add menu.
    f.Obj->SpeedBTN_LastMenuItem = f.Item(2);
    h.RightClick(b);
    EXPECT_EQ(b->Tag(), 2) << "a command inside a sub-menu is found";
    // The accelerator mark "&" is dropped; the caption gets a space in front and the hint one
    // behind.
    EXPECT_EQ(b->Caption(), " Import XLS");
    EXPECT_EQ(b->Hint(), "Import XLS ");
    EXPECT_EQ(f.Obj->SpeedBTN_LastMenuItem, nullptr) << "the waiting command is used once";
    h.Click(b);
    EXPECT_EQ(f.rulate, std::vector<int>{2}) << "a left click runs the command";
    // No command is waiting any more, so the same right click now clears the button.
    h.RightClick(b);
    EXPECT_EQ(b->Tag(), 0);
    EXPECT_EQ(b->Caption(), "...?...");
    EXPECT_EQ(b->Hint(), "");
    f.Hide();
}

TEST_F(SpeedBtnObj, AnAssignedButtonRunsItsCommandOnlyWhileTheAddButtonAllowsIt)
{
    TFormaCuBara f(3);
    struct Caz
    {
        const char *Nume;
        intptr_t Tag;
        bool Vizibil, Activ, Ruleaza;
    } const cazuri[] = {{"allowed", 1, true, true, true},
                        {"add button hidden", 1, false, true, false},
                        {"add button disabled", 1, true, false, false},
                        {"a negative command passes a disabled add button", -3, true, false, true},
                        {"no command", 0, true, true, false}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        TQlvTouchButton *b = f.Obj->SpeedButtons[1];
        // Tag 0 means that no command is waiting, so BtnAssign clears the button, including what
        // the case before gave it.
        f.Obj->SpeedBTN_LastMenuItem = c.Tag ? f.Item(c.Tag) : nullptr;
        f.Obj->BtnAssign(b);
        f.Adaug->SetVisible(c.Vizibil);
        f.Adaug->SetEnabled(c.Activ);
        f.rulate.clear();
        f.Obj->BtnClick(b);
        EXPECT_EQ(f.rulate, c.Ruleaza ? std::vector<int>{c.Tag < 0 ? 3 : int(c.Tag)} : std::vector<int>{});
    }
    // a command of a hidden menu item does not run
    f.Adaug->SetVisible(true);
    // With the add button shown and enabled again, the hidden menu item is the one thing left that
    // can stop the command.
    f.Adaug->SetEnabled(true);
    f.Obj->SpeedBTN_LastMenuItem = f.Item(1);
    f.Obj->BtnAssign(f.Obj->SpeedButtons[0]);
    f.Item(1)->SetVisible(false);
    f.rulate.clear();
    f.Obj->BtnClick(f.Obj->SpeedButtons[0]);
    EXPECT_TRUE(f.rulate.empty());
}

TEST_F(SpeedBtnObj, TheCommandsAndTheHiddenBarComeBackFromTheFormsSettings)
{
    QTemporaryDir dir;
    const String fisier = dir.path() + "/bara.cfg";
    {
        TFormaCuBara f(3);
        f.SaveName = "FormaCuBara";
        f.Obj->SpeedBTN_LastMenuItem = f.Item(2);
        f.Obj->BtnAssign(f.Obj->SpeedButtons[1]);
        f.Bara->Hide();
        TQlvPersistenceConfig::SetPersistencePath(fisier);
        f.WriteObj(TQlvPersistenceConfig::GetWriter());
        // The writer is released and the first form destroyed before the second is made, so what g
        // shows has to come from the file.
        TQlvPersistenceConfig::ReleaseWriter();
    }
    TFormaCuBara g(3);
    g.SaveName = "FormaCuBara";
    TQlvPersistenceConfig::SetPersistencePath(fisier);
    g.ReadObj(TQlvPersistenceConfig::GetReader());
    TQlvPersistenceConfig::ReleaseReader();
    // Run after the read, so that the stored tag 2 is there to lead back to the menu item and its
    // text.
    g.Obj->BtnsInit();
    EXPECT_TRUE(g.Bara->Hidden());
    EXPECT_EQ(g.Obj->SpeedButtons[1]->Tag(), 2);
    EXPECT_EQ(g.Obj->SpeedButtons[1]->Caption(), " Import XLS");
    EXPECT_EQ(g.Obj->SpeedButtons[0]->Caption(), "...?...") << "a button without command";
}

TEST_F(SpeedBtnObj, TheButtonsShareThePanelFromTheRight)
{
    // (W - 20) div Count wide, from W - 3 leftwards, one pixel apart
    struct Caz
    {
        // For 226 and 3, 206 / 3 gives 68 and 226 - 3 - 3 * 69 puts the first button at 16. The
        // remainder is dropped: for 25 and 2, 5 / 2 gives a width of 2.
        int Latime, Butoane, Lat, PrimulStanga;
    } const cazuri[] = {{226, 3, 68, 16}, {226, 1, 206, 16}, {100, 4, 20, 13}, {25, 2, 2, 16}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(testing::Message() << c.Latime << "/" << c.Butoane);
        // One more than the case asks for, as the first button made is the -999 one.
        TFormaCuBara f(c.Butoane + 1);
        f.Bara->SetWidth(c.Latime);
        f.Obj->PBtnResize();
        ASSERT_EQ(f.Obj->Count, c.Butoane);
        EXPECT_EQ(f.Obj->SpeedButtons[0]->Left(), c.PrimulStanga);
        for (int i = 0; i < c.Butoane; ++i)
        {
            EXPECT_EQ(f.Obj->SpeedButtons[i]->Width(), c.Lat);
            EXPECT_EQ(f.Obj->SpeedButtons[i]->Top(), 4);
            EXPECT_EQ(f.Obj->SpeedButtons[i]->Left(), c.Latime - 3 - (c.Butoane - i) * (c.Lat + 1));
        }
    }
}

TEST_F(SpeedBtnObj, ElevenButtonsOnTheBarKeepTheFirstTen)
{
    // one -999 button left alone, then eleven
    TFormaCuBara f(12);
    ASSERT_EQ(f.Obj->Count, 10);
    // Reads ten entries, so the assertion on Count has to come first. Ten distinct pointers show
    // that no button was taken twice.
    std::set<TControl *> banda(f.Obj->SpeedButtons, f.Obj->SpeedButtons + 10);
    EXPECT_EQ(banda.size(), 10u);
    int afara = 0, toate = 0;
    for (int i = 0; i < f.Bara->ControlCount(); ++i)
    {
        TControl *c = f.Bara->Controls(i);
        if (!dynamic_cast<TQlvTouchButton *>(c))
            continue;
        ++toate;
        if (!banda.count(c))
            ++afara;
        else
        {
            EXPECT_NE(c->Tag(), -999);
        }
    }
    EXPECT_GE(toate, 12);
    // With just the twelve made here, two stay outside: the -999 one and the eleventh. Counting
    // from toate leaves room for touch buttons the bar may hold besides.
    EXPECT_EQ(afara, toate - 10) << "past the tenth no button is taken";
    f.Obj->PBtnResize();
    EXPECT_EQ(f.Obj->SpeedButtons[9]->Width(), (226 - 20) / 10);
}

TEST_F(SpeedBtnObj, TheShownBarIsWrittenAsZeroAndStaysShown)
{
    QTemporaryDir dir;
    const String fisier = dir.path() + "/bara.cfg";
    {
        TFormaCuBara f(3);
        f.SaveName = "FormaCuBara";
        TQlvPersistenceConfig::SetPersistencePath(fisier);
        f.WriteObj(TQlvPersistenceConfig::GetWriter());
        TQlvPersistenceConfig::ReleaseWriter();
    }
    // The first form neither hid its bar nor assigned a command, so this one has to come back with
    // the bar shown and tag 0.
    TFormaCuBara g(3);
    g.SaveName = "FormaCuBara";
    TQlvPersistenceConfig::SetPersistencePath(fisier);
    g.ReadObj(TQlvPersistenceConfig::GetReader());
    TQlvPersistenceConfig::ReleaseReader();
    EXPECT_FALSE(g.Bara->Hidden());
    EXPECT_EQ(g.Obj->SpeedButtons[0]->Tag(), 0);
}
} // namespace
