// The option chooser: lines kept sorted with their codes, " Toate" ticking every line unless the caller took
// the check box over, one chooser at a time, its place beside the asking control, and its look.
#include "framework/grids/QlvChoose.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

#include <memory>

// Each test runs against a fresh full-screen main form with one asking button, and fills the
// global ChooseFrm through InitChoose and NewLine before checking it. ExecChoose shows that form
// modally and returns whether it ended with OK, so what happens inside has to be queued beforehand
// with h.ExpectModal. ChooseFrm and its ticks outlive an ExecChoose call, which lets a test read
// the result afterwards or show the chooser again. Only CloseChoose or a new InitChoose ends it.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

struct ChooseTest : ::testing::Test
{
    void SetUp() override
    {
        main.reset(new TForm(nullptr));
        // Covering the screen from its origin lets the placement test give button positions in the
        // same terms as screen edges.
        main->SetBounds(0, 0, Screen->Width(), Screen->Height());
        anchor = new TButton(main.get());
        anchor->SetParent(main.get());
        anchor->SetBounds(100, 80, 120, 24);
        main->Show();
    }
    void TearDown() override
    {
        // Has to work with no chooser open too, because OneChooserAtATime has already closed its
        // own by this point.
        CloseChoose();
        main.reset();
    }
    void Fill()
    {
        InitChoose("Configurari");
        // Added out of alphabetical order on purpose: Grila goes in first and ends at index 2,
        // Design moves from second to 0.
        ChooseFrm->NewLine("Grila", false, 1, 2, 3, 4, 5);
        ChooseFrm->NewLine("Design", true, 10);
        ChooseFrm->NewLine("General", false, 20, 0, 0, 0, int64_t(1) << 40);
    }
    std::vector<bool> Ticks() const
    {
        std::vector<bool> r;
        for (int i = 0; i < ChooseFrm->Count(); ++i)
            r.push_back(ChooseFrm->Selectat(i));
        return r;
    }

    std::unique_ptr<TForm> main;
    TButton *anchor = nullptr;
    Harness h;
};

TEST_F(ChooseTest, LinesAreSortedAndKeepTheirCodes)
{
    Fill();
    EXPECT_EQ(ChooseFrm->Caption(), "Configurari");
    ASSERT_EQ(ChooseFrm->Count(), 3);
    EXPECT_EQ(ChooseFrm->Denumirea(0), "Design");
    EXPECT_EQ(ChooseFrm->Denumirea(1), "General");
    EXPECT_EQ(ChooseFrm->Denumirea(2), "Grila");
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(ChooseFrm->Optiunea(0)->Cod1, 10);
    // The value is 1099511627776, too big for 32 bits, so a code narrowed on its way through
    // NewLine would show here.
    EXPECT_EQ(ChooseFrm->Optiunea(1)->Cod5, int64_t(1) << 40);
    EXPECT_EQ(ChooseFrm->Optiunea(2)->Cod4, 4);

    // A chooser made without a caption gets the default one.
    InitChoose(String());
    EXPECT_EQ(ChooseFrm->Caption(), "Selecteaza inregistrarile dorite");
}

TEST_F(ChooseTest, ToateTicksEveryLineUnlessTheCallerTookItOver)
{
    Fill();
    // The box starts ticked although only Design is, so the first click clears every line and the
    // second ticks them all.
    ASSERT_TRUE(ChooseFrm->xToate->Checked());
    h.Click(ChooseFrm->xToate);
    EXPECT_FALSE(ChooseFrm->xToate->Checked());
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false}));
    h.Click(ChooseFrm->xToate);
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, true}));

    ChooseFrm->SetCustomCheckbox(true);
    ChooseFrm->xToate->SetCaption("Automatic");
    // An unticked middle line is the probe: the click would level all three lines if the box still
    // drove them.
    ChooseFrm->Optiuni->SetChecked(1, false);
    h.Click(ChooseFrm->xToate);
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, true}));
    ChooseFrm->SetCustomCheckbox(false);
    EXPECT_EQ(ChooseFrm->xToate->Caption(), " Toate");
}

TEST_F(ChooseTest, OneChooserAtATime)
{
    EXPECT_FALSE(ExecChoose(anchor)); // nothing made yet: nothing shown
    CloseChoose();
    const int forms = Screen->FormCount();
    Fill();
    InitChoose("A doua");
    ASSERT_NE(ChooseFrm, nullptr);
    EXPECT_EQ(ChooseFrm->Caption(), "A doua");
    EXPECT_EQ(ChooseFrm->Count(), 0);
    // One form more, not two: the second InitChoose replaced the first chooser along with its
    // three lines.
    EXPECT_EQ(Screen->FormCount(), forms + 1);
    CloseChoose();
    EXPECT_EQ(ChooseFrm, nullptr);
    EXPECT_EQ(Screen->FormCount(), forms);
}

TEST_F(ChooseTest, OkReturnsTheTickedLinesAndCancelReportsFalse)
{
    Fill();
    // Queued first because ExecChoose does not return until the modal form ends. Ticking index 2
    // adds Grila to Design, already ticked by Fill.
    h.ExpectModal(
        [this](TCustomForm &f)
        {
            ChooseFrm->Optiuni->SetChecked(2, true);
            h.Click(ChooseFrm->BOK);
            EXPECT_EQ(f.ModalResult(), mrOk);
        });
    EXPECT_TRUE(ExecChoose(anchor));
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, true}));
    // The same chooser is shown a second time; Escape pressed in its list ends it without OK.
    h.ExpectModal([this](TCustomForm &) { h.Key(ChooseFrm->Optiuni, VK_ESCAPE); });
    EXPECT_FALSE(ExecChoose(anchor));
}

TEST_F(ChooseTest, PlacedBesideTheAskingControl)
{
    Fill();
    const int W = Screen->Width(), H = Screen->Height();
    const int fw = ChooseFrm->Width(), fh = ChooseFrm->Height();
    struct Case
    {
        const char *name;
        TRect control; // in the main form's client area, which starts at the screen's origin
        TRect expected;
    };
    // With only 36 pixels under the second button, the chooser goes above it, right edges aligned.
    // The third has 100 pixels above and H - 124 below, so a chooser of H - 40 fits neither and is
    // cut to H - 152, from 124 to H - 28.
    const Case cases[] = {
        {"under it", {100, 80, 220, 104}, {100, 104, 100 + fw, 104 + fh}},
        {"near the bottom right: above, right-aligned",
         {W - 150, H - 60, W - 30, H - 36},
         {W - 30 - fw, H - 60 - fh, W - 30, H - 60}},
        {"too tall either way, more room below: cut to it",
         {10, 100, 130, 124},
         {10, 124, 10 + fw, H - 28}},
    };
    for (const Case &c : cases)
    {
        anchor->SetBounds(c.control.Left, c.control.Top, c.control.Width(), c.control.Height());
        // A bottom of H - 28 marks the cut case; the others get their natural size back, since the
        // previous showing moved the form.
        if (c.expected.Bottom == H - 28)
            ChooseFrm->SetHeight(H - 40);
        else
            ChooseFrm->SetBounds(0, 0, fw, fh);
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                const TPoint o = main->ClientToScreen(TPoint(0, 0));
                EXPECT_EQ(f.Left(), c.expected.Left + o.X) << c.name;
                EXPECT_EQ(f.Top(), c.expected.Top + o.Y) << c.name;
                EXPECT_EQ(f.Width(), c.expected.Width()) << c.name;
                // The cut is made against the screen, so this edge is compared without the client
                // offset o.
                if (c.expected.Bottom == H - 28)
                    EXPECT_EQ(f.Top() + f.Height(), H - 28) << c.name;
                else
                    EXPECT_EQ(f.Height(), c.expected.Height()) << c.name;
                f.SetModalResult(mrCancel);
            });
        ExecChoose(anchor);
    }
    // Undoes the cut height, or the centring below would be worked out from the wrong size.
    ChooseFrm->SetBounds(0, 0, fw, fh);
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            EXPECT_EQ(f.Left(), (W - fw) / 2);
            EXPECT_EQ(f.Top(), (H - fh) / 2);
            f.SetModalResult(mrCancel);
        });
    // With no asking control the chooser is centred on the screen.
    ExecChoose(nullptr);
}

TEST_F(ChooseTest, Look)
{
    Fill();
    ChooseFrm->Show();
    h.ProcessMessages();
    String msg;
    EXPECT_TRUE(h.MatchGolden(h.Grab(ChooseFrm), String(TESTS_FIXTURES) + "/option_chooser.png", &msg))
        << msg.toStdString();
    ChooseFrm->Hide();
}
} // namespace
