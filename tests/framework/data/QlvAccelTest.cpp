/*
 * Runs recording, saving and playing of a form's step list without a user. SetUp puts lambdas into
 * the global AccelHooks(): answers come from the queues choices_ and plays_, and what the code
 * under test hands to the hooks is logged in vectors that the tests compare. A typical path is
 * DoRec for some controls, Save, Load into a second object and Execute. The hooks and the program
 * folder are process-wide, so TearDown puts back what SetUp saved.
 */
#include "framework/data/QlvAccel.h"

#include "framework/text/TextModules.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace
{
// Controls of the test form: the kind is told by the name's prefix.
class AccelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitTextModules();
        // Must be read before the next line replaces it, or TearDown would restore the temporary
        // folder.
        oldFolder_ = ProgramFolder();
        platform::SetProgramFolder(dir_.path() + "/");
        // A copy by value, taken before the first hook is changed.
        saved_ = AccelHooks();
        TAccelHooks &h = AccelHooks();
        h.ControlType = [](TComponent *&c)
        {
            const String n = c->Name();
            if (n.startsWith("Btn"))
                return recButton;
            if (n.startsWith("Ed"))
                return recEdit;
            if (n.startsWith("Tab"))
                return recTab;
            return recNone;
        };
        h.ControlLabel = [](TComponent *c, recType) { return "&" + c->Name(); };
        h.ControlHint = [](TComponent *) { return String(); };
        h.ControlValue = [](TComponent *c, recType) { return "val-" + c->Name(); };
        h.ChooseAction = [this](TComponent *, const String &caption, const std::vector<String> &items)
        {
            captions_.push_back(caption);
            lastItems_ = items;
            // Answers are used up front first, so {1, 1, 0, 2} serves four calls; an empty queue
            // answers -1.
            const int r = choices_.empty() ? -1 : choices_.front();
            if (!choices_.empty())
                choices_.pop_front();
            return r;
        };
        h.ShowRecorded = [this](const String &m) { shown_.push_back(m); };
        h.PlayStep = [this](TRecordObj *s)
        {
            played_.push_back(s->CtrlName);
            // With nothing queued the answer is 1, so a test that only wants to step forward need
            // not fill plays_.
            const int r = plays_.empty() ? 1 : plays_.front();
            if (!plays_.empty())
                plays_.pop_front();
            return r;
        };
        h.EditFile = [](String &, String &, bool) { return 1; };
        h.FormCaption = [](TComponent *) { return String("Articole (2024)"); };
        h.UserData = [] { return String("DEMO\\ADMIN\\"); };
        form_.SetName("FrmArt");
        // The form is the owner, which lets the tests reach each control through FindComponent.
        for (const char *n : {"BtnSave", "EdDen", "TabPag"})
            (new TComponent(&form_))->SetName(n);
    }
    void TearDown() override
    {
        AccelHooks() = saved_;
        platform::SetProgramFolder(oldFolder_);
    }

    QTemporaryDir dir_;
    String oldFolder_;
    TAccelHooks saved_;
    TComponent form_{nullptr};
    std::deque<int> choices_, plays_;
    std::vector<String> captions_, shown_, played_, lastItems_;
};

TEST_F(AccelTest, WizardsOfAFormLiveInItsOwnFolder)
{
    TAccellObj a(&form_);
    // The user part comes from the UserData hook; the caption "Articole (2024)" enters the folder
    // name without its bracketed part.
    EXPECT_EQ(a.TablePath, ProgramFolder() + "Accel\\DEMO\\ADMIN\\FrmArt_Articole\\");
    EXPECT_EQ(a.TableName, "Default");
}

TEST_F(AccelTest, RecordedStepsAreSavedInOrderAndPlayedBack)
{
    TAccellObj a(&form_);
    ASSERT_TRUE(a.MakeStruct());
    // Indexes into the list offered by ChooseAction: 0 is the cancel entry, so four DoRec calls
    // leave three steps.
    choices_ = {1, 1, 0, 2};
    a.DoRec(form_.FindComponent("BtnSave"));
    a.DoRec(form_.FindComponent("BtnSave"));
    a.DoRec(form_.FindComponent("EdDen")); // cancelled: no step
    a.DoRec(form_.FindComponent("EdDen"));
    ASSERT_EQ(a.AccelColl.size(), 3u);
    EXPECT_EQ(captions_[0], "Alege actiunea");
    // The last call was for EdDen, so this is the list offered for an edit control.
    EXPECT_EQ(lastItems_, (std::vector<String>{"...cancel...", "Editare", "Valoare implicita",
                                               "Valoare implicita; Urmeaza editare"}));
    EXPECT_EQ(shown_.size(), 3u);
    EXPECT_EQ(a.AccelColl[2]->Value, "val-EdDen");
    // Choice 2, "Valoare implicita", sets the default flag alone.
    EXPECT_TRUE(a.AccelColl[2]->IsValueDefault);
    EXPECT_FALSE(a.AccelColl[2]->IsValueModify);
    EXPECT_EQ(a.Save(), 1);

    TAccellObj b(&form_);
    ASSERT_TRUE(b.Load());
    ASSERT_EQ(b.AccelColl.size(), 3u);
    b.Table->First();
    // Saved steps are numbered in tens: 10, then 20.
    EXPECT_EQ(b.Table->FieldByName("Order")->AsInteger(), 10);
    EXPECT_EQ(b.Table->FieldByName("Label")->AsString(), "BtnSave");
    b.Table->Next();
    EXPECT_EQ(b.Table->FieldByName("Order")->AsInteger(), 20);
    EXPECT_EQ(b.AccelColl[2]->CtrlType, recEdit);
    EXPECT_EQ(b.AccelColl[2]->Value, "val-EdDen");

    // steps 0..2 are BtnSave, BtnSave, EdDen: back from the first plays it again, back from the third goes to
    // the second
    plays_ = {-1, 1, 1, -1, 1, 1};
    bool play = true;
    b.Execute(play);
    // Trace by step index: 0 answers -1 and stays at 0, 0 goes to 1, 1 to 2, 2 answers -1 and
    // returns to 1, 1 goes to 2, and 2 ends the play.
    EXPECT_EQ(played_, (std::vector<String>{"BtnSave", "BtnSave", "BtnSave", "EdDen", "BtnSave", "EdDen"}));
    // the form stops the play by clearing its switch
    played_.clear();
    // The answer 1 would move on to the next step, so the single entry in played_ can only come
    // from the cleared switch, which Execute must look at between steps.
    AccelHooks().PlayStep = [&](TRecordObj *s)
    {
        played_.push_back(s->CtrlName);
        play = false;
        return 1;
    };
    play = true;
    b.Execute(play);
    EXPECT_EQ(played_.size(), 1u);
}

TEST_F(AccelTest, AStepWhoseControlIsGoneAdvancesWithoutShowing)
{
    TAccellObj a(&form_);
    ASSERT_TRUE(a.MakeStruct());
    choices_ = {1, 1};
    a.DoRec(form_.FindComponent("TabPag"));
    a.DoRec(form_.FindComponent("BtnSave"));
    a.Save();
    // Removed after Save and before Load, so the stored step names a control the form no longer
    // has.
    delete form_.FindComponent("TabPag");
    TAccellObj b(&form_);
    ASSERT_TRUE(b.Load());
    EXPECT_EQ(b.AccelColl[0]->CtrlType, recNone);
    bool play = true;
    b.Execute(play);
    EXPECT_EQ(played_, (std::vector<String>{"BtnSave"}));
    TAccellObj none(&form_);
    // An object with no steps returns 2, where a written list returned 1 above.
    EXPECT_EQ(none.Save(), 2);
}

TEST_F(AccelTest, AskForDataShowsOneStepAndAHintWinsOverTheLabel)
{
    std::vector<String> asked;
    AccelHooks().AskSingle = [&](TRecordObj *s, TNotifyEvent)
    {
        // The trailing letters show the flags: "m" for modify, "d" for default.
        asked.push_back(s->CtrlName + "|" + s->sLabel + "|" + s->Value + "|" + (s->IsValueModify ? "m" : "") +
                        (s->IsValueDefault ? "d" : ""));
    };
    AskForData(form_.FindComponent("EdDen"), "Denumire", nullptr);
    AskForData(form_.FindComponent("EdDen"), "", nullptr);
    AccelHooks().ControlHint = [](TComponent *) { return String("Scrie denumirea"); };
    AskForData(form_.FindComponent("EdDen"), "Denumire", nullptr);
    // Neither a null control nor an exception from a hook may reach the caller or open the
    // question, so five calls leave three entries.
    AskForData(nullptr, "x", nullptr);
    AccelHooks().ControlType = [](TComponent *&) -> recType { throw Exception("gone"); };
    AskForData(form_.FindComponent("EdDen"), "x", nullptr);
    EXPECT_EQ(asked, (std::vector<String>{"EdDen|Denumire||m", "EdDen|&EdDen||m", "EdDen|Scrie denumirea||m"}));
}
} // namespace
