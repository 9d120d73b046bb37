// Marker squares of a selected control, the small message and cursor routines, and properties by name.
#include "framework/utils/QlvMTools.h"
#include "framework/utils/Pipes.h"

#include "framework/controls/QlvButtons.h"
#include "framework/utils/QlvMessage.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Each test gets a fresh 400 x 300 form holding the panel Pnl at (50, 20), 100 wide and 40 high.
// The expected marker positions in the tests are all worked out from such bounds.
struct Markers : ::testing::Test
{
    void SetUp() override
    {
        form = NewForm<TForm>(nullptr);
        form->SetBounds(0, 0, 400, 300);
        ctl = new TPanel(form);
        ctl->SetName("Pnl");
        ctl->SetParent(form);
        ctl->SetBounds(50, 20, 100, 40);
        Sel_InitPanels(panels);
    }
    void TearDown() override
    {
        // The markers are children of the form, so they are freed while it still exists. Deleting
        // the form then takes ctl with it, because the form is its owner.
        Sel_FreePanels(panels);
        delete form;
    }
    TForm* form = nullptr;
    TPanel* ctl = nullptr;
    TSelPanels panels;
};

TEST_F(Markers, EightRedSquaresCentredOnTheCornersAndSides)
{
    Sel_ShowPanels(ctl, panels);
    // Each square is 8 pixels wide, so its corner lies 4 before the point it marks. Across, 50,
    // 100 and 150 become 46, 96 and 146; down, 20, 40 and 60 become 16, 36 and 56. The order is
    // row by row without the centre, which makes index 4 the middle of the right side.
    const TPoint expected[8] = {{46, 16}, {96, 16}, {146, 16}, {46, 36}, {146, 36}, {46, 56}, {96, 56}, {146, 56}};
    for (int i = 0; i < 8; ++i)
    {
        TPanel* p = panels[size_t(i)];
        ASSERT_NE(p, nullptr) << i;
        EXPECT_EQ(TPoint(p->Left(), p->Top()), expected[i]) << i;
        EXPECT_EQ(p->Width(), 8);
        EXPECT_EQ(p->Height(), 8);
        EXPECT_EQ(p->Parent(), form);
        EXPECT_EQ(p->Tag(), isSelectionPanel);
        // A TColor keeps red in its lowest byte, so 0x0000FF is red and not blue.
        EXPECT_EQ(p->Color(), TColor(0x0000FF));
        EXPECT_FALSE(p->Enabled());
        EXPECT_TRUE(p->Visible());
        EXPECT_EQ(p->Name(), "PnlPSelector" + String::number(i));
    }
}

TEST_F(Markers, ShownTwiceMadeOnceAndAMoveReplacesThem)
{
    Sel_ShowPanels(ctl, panels);
    // A copy of the pointers: comparing it later proves that the same eight panels were moved, not
    // that equal ones were made.
    const TSelPanels first = panels;
    const int children = form->ControlCount();
    ctl->SetBounds(10, 10, 60, 30);
    Sel_ShowPanels(ctl, panels);
    EXPECT_EQ(panels, first);
    EXPECT_EQ(form->ControlCount(), children);
    // The bottom right corner is now at (10 + 60, 10 + 30) = (70, 40), and 4 less each way gives
    // (66, 36).
    EXPECT_EQ(TPoint(panels[7]->Left(), panels[7]->Top()), TPoint(66, 36));
    Sel_HidePanels(panels);
    for (TPanel* p : panels)
        EXPECT_EQ(p, nullptr);
    // The earlier count included the markers, so hiding must take all eight off the form, not
    // merely make them invisible. ctl stays.
    EXPECT_EQ(form->ControlCount(), children - 8);
}

TEST_F(Markers, AControlWithoutParentGetsNone)
{
    // Without a parent there is no surface to put the squares on, so the call has to return with
    // every entry still null.
    TPanel loose(nullptr);
    loose.SetBounds(5, 5, 10, 10);
    Sel_ShowPanels(&loose, panels);
    for (TPanel* p : panels)
        EXPECT_EQ(p, nullptr);
}

TEST_F(Markers, TheControlsMarkersAreTheSameSquares)
{
    auto* b = new TQlvGlassButton(form);
    b->SetName("BTest");
    b->SetParent(form);
    b->SetBounds(50, 20, 100, 40);
    TQlvSelectMarkers m;
    m.Set(b, true);
    ASSERT_TRUE(m.Visible());
    // The button has the same bounds as the fixture's panel, so index 4 again stands at 150 - 4 =
    // 146.
    EXPECT_EQ(m.Panels()[4]->Left(), 146);
    EXPECT_EQ(m.Panels()[4]->Tag(), isSelectionPanel);
    m.Set(b, false);
    EXPECT_FALSE(m.Visible());
}

// A component with one property of each sort the routines must handle: a writable object
// reference, one whose setter raises, and one with no setter.
class TPropProbe : public TComponent
{
public:
    using TComponent::TComponent;
    TObject* Target = nullptr;
    String Label = "eticheta";

protected:
    void DefineProperties(std::vector<TPropInfo>& list) const override
    {
        // The inherited entries go in first; without this call the probe would list only its own
        // three.
        TComponent::DefineProperties(list);
        // The accessors capture nothing and work on the component passed in, so one entry serves
        // any TPropProbe instance.
        list.push_back({"Connection", [](const TComponent* c) { return Variant(static_cast<const TPropProbe*>(c)->Target); },
                        [](TComponent* c, const Variant& v) { static_cast<TPropProbe*>(c)->Target = v.AsObject(); }});
        list.push_back({"Refuza", [](const TComponent*) { return Variant(); },
                        [](TComponent*, const Variant&) { throw EConvertError("nu"); }});
        list.push_back({"Eticheta", [](const TComponent* c) { return Variant(static_cast<const TPropProbe*>(c)->Label); },
                        nullptr});
    }
};

TEST(Properties, ByNameWithoutCaseAndTheResultsOfSetting)
{
    TPropProbe p(nullptr), target(nullptr);
    ASSERT_TRUE(HasProperty(&p, "connection").has_value());
    // The search ignores case, yet the result carries the spelling used in the declaration.
    EXPECT_EQ(HasProperty(&p, "connection")->Name, "Connection");
    // The whole name has to match: "SQLConnection" is not found although it ends in "Connection".
    EXPECT_FALSE(HasProperty(&p, "SQLConnection").has_value());
    EXPECT_TRUE(SetProperty(&p, "CONNECTION", &target));
    EXPECT_EQ(p.Target, &target);
    // no such property: true, nothing changes
    EXPECT_TRUE(SetProperty(&p, "SQLConnection", nullptr));
    EXPECT_EQ(p.Target, &target);
    // a setter that raises: false, the error swallowed
    EXPECT_FALSE(SetProperty(&p, "Refuza", &target));
    EXPECT_EQ(GetPropertyValueAsString(&p, "eticheta"), "eticheta");
    // Reading is stricter than setting: an unknown name raises here, while SetProperty reports
    // true for it.
    EXPECT_THROW(GetPropertyValueAsString(&p, "Lipsa"), EPropertyError);
}

TEST(SmallRoutines, ConfirmationIsTrueOnlyForYesAndTheCursorDoesNotNest)
{
    Harness h;
    // The answer is queued before the call, since the confirmation does not return until its
    // dialog has been closed.
    h.ExpectModal([&](TCustomForm& f) { h.Click(dynamic_cast<TMessageForm&>(f).BtnDa); });
    EXPECT_TRUE(GET_CONFIRMATION("Sigur?"));
    h.ExpectModal([&](TCustomForm& f) { h.Click(dynamic_cast<TMessageForm&>(f).BtnNu); });
    EXPECT_FALSE(GET_CONFIRMATION("Sigur?"));
    // Closing the window without pressing a button counts as a no.
    h.ExpectModal([&](TCustomForm& f) { f.Close(); });
    EXPECT_FALSE(GET_CONFIRMATION("Sigur?"));
    h.ExpectModal([&](TCustomForm& f) {
        EXPECT_EQ(dynamic_cast<TMessageForm&>(f).CurrentMess, "Eroare");
        EXPECT_TRUE(dynamic_cast<TMessageForm&>(f).BtnRenunt->Visible());
        f.Close();
    });
    SHOW_ERROR_MESSAGE("Eroare");
    BEGIN_DATABASE_OPERATION();
    // The second begin shows that nothing is counted: a single end is enough to leave the waiting
    // cursor.
    BEGIN_DATABASE_OPERATION();
    EXPECT_EQ(Screen->Cursor(), crSQLWait);
    END_DATABASE_OPERATION(); // the first end gives the default cursor back
    EXPECT_EQ(Screen->Cursor(), crDefault);
    END_DATABASE_OPERATION();
    h.ExpectModal([&](TCustomForm& f) { f.Close(); });
    // The message is shown first, which uses up the handler queued above, and only then does
    // EAbort leave the call.
    EXPECT_THROW(ABORT_WITH_MESSAGE("Oprit"), EAbort);
    EXPECT_EQ(h.PendingExpectations(), 0);
}
} // namespace

namespace
{
TEST(Pipes, CreateMessageQueueSeesAWaitingMessageWithoutTakingIt)
{
    TForm* f = NewForm<TForm>(nullptr);
    // The queue has to be empty at the start, or the true results below would prove nothing.
    EXPECT_FALSE(CreateMessageQueue());
    PostMessage(f->Handle(), 1024, 0, 0);
    EXPECT_TRUE(CreateMessageQueue());
    EXPECT_TRUE(CreateMessageQueue()); // still there
    delete f;
}
} // namespace
