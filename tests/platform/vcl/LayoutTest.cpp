// A form built in code in the loading state, laid out by Align and Anchors, painted and grabbed.
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
// Builds a sample form in code and checks its loading state, layout, inherited colours and fonts,
// painting and docking. The TSampleForm constructor creates the controls while csLoading is set;
// AfterConstruction then ends the loading, and each TLogPanel reports its Loaded call through this
// pointer. The pointer is shared by the whole file and stays null except in the first test, so
// panels built elsewhere record nothing. The layout tests work out positions from the sizes given
// in the constructor, so a changed number there also changes expected values and the stored
// picture.
std::vector<String>* loadedLog = nullptr;

class TLogPanel : public TPanel
{
public:
    using TPanel::TPanel;
protected:
    // The inherited call comes first because the entry records the state after it: a panel still
    // loading at that point would be logged as "PTitle+loading" and fail the comparison.
    void Loaded() override
    {
        TPanel::Loaded();
        if (loadedLog)
            loadedLog->push_back(Name() + (ComponentState().Contains(csLoading) ? "+loading" : ""));
    }
};

// The form of the fixture: a title strip, a button strip at the bottom, a side list and a client panel
class TSampleForm : public TForm
{
public:
    // Plain pointers, since the form owns every control it makes and frees them with itself; they
    // are valid only as long as the form lives.
    TLogPanel* PTitle;
    TLogPanel* PButtons;
    TLogPanel* PSide;
    TLogPanel* PBody;
    TLabel* LTitle;
    TButton* BtnOk;
    TButton* BtnCancel;
    TCheckBox* CheckAll;
    TEdit* EName;
    TShape* Mark;
    TBevel* Line;
    // Sampled at the end of the constructor, because the flag is cleared by the time NewForm hands
    // the form over.
    bool loadingWhileBuilt = false;

    explicit TSampleForm(TComponent* owner) : TForm(owner)
    {
        SetName("SampleForm");
        SetCaption("Exemplu");
        SetBorderStyle(bsNone);
        SetBorderWidth(1);
        // Sets the inner size; the border of 1 on each side is added to it, so the window becomes
        // 242 x 152.
        SetClientSize(240, 150);
        SetColor(0x404040);
        Font()->SetHeight(-11);
        PTitle = Make<TLogPanel>("PTitle", this);
        PTitle->SetAlign(alTop);
        PTitle->SetHeight(24);
        PTitle->SetBevelOuter(bvNone);
        PTitle->SetColor(4273970);
        LTitle = Make<TLabel>("LTitle", PTitle);
        LTitle->SetLeft(6);
        LTitle->SetTop(5);
        LTitle->SetCaption("ATENTIE !");
        LTitle->Font()->SetColor(clWhite);
        LTitle->Font()->SetStyle({fsBold});
        LTitle->SetTransparent(true);
        PButtons = Make<TLogPanel>("PButtons", this);
        PButtons->SetAlign(alBottom);
        PButtons->SetHeight(35);
        PButtons->SetColor(4142900);
        BtnCancel = Make<TButton>("BtnCancel", PButtons);
        BtnCancel->SetBounds(160, 5, 70, 25);
        // Anchored right without left, the button moves instead of stretching. The gap to keep is
        // 240 - 160 - 70 = 10.
        BtnCancel->SetAnchors({akTop, akRight});
        BtnCancel->SetCaption("&Renunt");
        BtnCancel->SetCancel(true);
        BtnCancel->SetModalResult(mrCancel);
        BtnOk = Make<TButton>("BtnOk", PButtons);
        BtnOk->SetBounds(85, 5, 70, 25);
        BtnOk->SetAnchors({akTop, akRight});
        BtnOk->SetCaption("O&K");
        BtnOk->SetDefault(true);
        BtnOk->SetModalResult(mrOk);
        PSide = Make<TLogPanel>("PSide", this);
        PSide->SetAlign(alLeft);
        PSide->SetWidth(60);
        PSide->SetBevelOuter(bvLowered);
        PSide->SetColor(clWhite);
        Mark = Make<TShape>("Mark", PSide);
        Mark->SetBounds(10, 10, 40, 40);
        Mark->SetShape(stEllipse);
        Mark->Brush()->SetColor(0x0073BF6F);
        PBody = Make<TLogPanel>("PBody", this);
        PBody->SetAlign(alClient);
        PBody->SetBevelOuter(bvNone);
        PBody->SetColor(4800057);
        EName = Make<TEdit>("EName", PBody);
        EName->SetBounds(8, 8, 160, 21);
        // Anchored on both sides, the edit stretches: the body is 180 wide, which leaves 180 - 8 -
        // 160 = 12 on the right.
        EName->SetAnchors({akLeft, akTop, akRight});
        CheckAll = Make<TCheckBox>("CheckAll", PBody);
        CheckAll->SetBounds(8, 40, 120, 17);
        CheckAll->SetCaption("nu mai afisa");
        CheckAll->SetColor(4800057);
        CheckAll->Font()->SetColor(clWhite);
        Line = Make<TBevel>("Line", PBody);
        Line->SetBounds(8, 64, 160, 2);
        Line->SetShape(bsTopLine);
        loadingWhileBuilt = ComponentState().Contains(csLoading) && EName->ComponentState().Contains(csLoading);
    }

private:
    // The form is the owner of each control whatever its parent, so ownership stays flat while the
    // parents form the visible tree. The parent is set here, before the caller gives bounds,
    // alignment or anchors.
    template <class T>
    T* Make(const char* name, TWinControl* parent)
    {
        T* c = new T(this);
        c->SetName(name);
        c->SetParent(parent);
        return c;
    }
};
}

TEST(FormLayout, BuiltInTheLoadingStateThenLoadedInCreationOrder)
{
    std::vector<String> log;
    loadedLog = &log;
    bool createdAfterLoad = false;
    // Created with plain new so that OnCreate can be attached before AfterConstruction, which ends
    // the loading and fires the event.
    std::unique_ptr<TSampleForm> f(new TSampleForm(nullptr));
    f->OnCreate = [&](TObject*) { createdAfterLoad = !log.empty() && !f->ComponentState().Contains(csLoading); };
    f->AfterConstruction();
    // The log is a local of this test; the shared pointer must not outlive it.
    loadedLog = nullptr;
    EXPECT_TRUE(f->loadingWhileBuilt);
    EXPECT_TRUE(createdAfterLoad);
    const std::vector<String> expected = {"PTitle", "PButtons", "PSide", "PBody"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(f->EName->ComponentState().Contains(csLoading));
}

TEST(FormLayout, AlignAndAnchorsPlaceTheControls)
{
    std::unique_ptr<TSampleForm> f(NewForm<TSampleForm>(nullptr));
    EXPECT_EQ(f->Width(), 242); // client + 2 x BorderWidth
    EXPECT_EQ(f->ClientWidth(), 240);
    EXPECT_EQ(f->PTitle->BoundsRect(), TRect(0, 0, 240, 24));
    EXPECT_EQ(f->PButtons->BoundsRect(), TRect(0, 115, 240, 150));
    EXPECT_EQ(f->PSide->BoundsRect(), TRect(0, 24, 60, 115));
    // The client panel gets what the others leave: 60 from the left, 24 from the top, and down to
    // 150 - 35 = 115.
    EXPECT_EQ(f->PBody->BoundsRect(), TRect(60, 24, 240, 115));
    // a wider form: right-anchored buttons keep their distance, the edit stretches, aligned panels follow
    f->SetClientSize(300, 180);
    EXPECT_EQ(f->PBody->BoundsRect(), TRect(60, 24, 300, 145));
    // 300 - 10 - 70 = 220; the OK button moves by the same 60, from 85 to 145.
    EXPECT_EQ(f->BtnCancel->Left(), 220);
    EXPECT_EQ(f->BtnOk->Left(), 145);
    // The body is now 240 wide, less 8 on the left and 12 on the right.
    EXPECT_EQ(f->EName->Width(), 220);
    EXPECT_EQ(f->PButtons->Top(), 145);
    // a hidden aligned panel gives its room to the others
    f->PSide->SetVisible(false);
    EXPECT_EQ(f->PBody->Left(), 0);
    f->PSide->SetVisible(true);
    EXPECT_EQ(f->PBody->Left(), 60);
    // two top panels stack in the order of their position
    auto* second = new TPanel(f.get());
    second->SetParent(f.get());
    // Placed below the title strip before it is aligned, since the position decides the stacking
    // order: it lands at 24, under the title, and pushes the side panel down by its height of 10.
    second->SetTop(100);
    second->SetHeight(10);
    second->SetAlign(alTop);
    EXPECT_EQ(second->Top(), 24);
    EXPECT_EQ(f->PSide->Top(), 34);
    // client coordinates include the border
    EXPECT_EQ(f->PTitle->ClientToScreen(TPoint(0, 0)), TPoint(f->Left() + 1, f->Top() + 1));
}

TEST(FormLayout, ConstraintsLimitTheSize)
{
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    f->Constraints()->SetMinWidth(500);
    f->Constraints()->SetMaxHeight(300);
    // Both values break a limit: the width of 100 is raised to 500, the height of 900 is cut to
    // 300.
    f->SetBounds(0, 0, 100, 900);
    EXPECT_EQ(f->Width(), 500);
    EXPECT_EQ(f->Height(), 300);
}

TEST(FormLayout, ColourAndFontFollowTheParentUntilSetOwn)
{
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    auto* p = new TPanel(f.get());
    p->SetParent(f.get());
    auto* l = new TLabel(f.get());
    l->SetParent(p);
    EXPECT_TRUE(l->ParentColor());
    p->SetColor(clRed);
    EXPECT_EQ(l->Color(), clRed);
    // The change passes through the panel to the label, two levels down.
    f->Font()->SetHeight(-13);
    EXPECT_EQ(p->Font()->Height(), -13);
    EXPECT_EQ(l->Font()->Height(), -13);
    // Changing any part of the font detaches the label from its parent, and the inherited height
    // of -13 stays with it.
    l->Font()->SetStyle({fsBold});
    EXPECT_FALSE(l->ParentFont());
    f->Font()->SetHeight(-20);
    EXPECT_EQ(l->Font()->Height(), -13); // its own font now
    EXPECT_EQ(p->Font()->Height(), -20);
    // a label sizes itself to its caption
    const int w0 = l->Width();
    l->SetCaption("Un text mult mai lung decat primul");
    EXPECT_GT(l->Width(), w0);
}

TEST(FormLayout, PaintedFormMatchesTheStoredPicture)
{
    platform::testing::Harness h;
    std::unique_ptr<TSampleForm> f(NewForm<TSampleForm>(nullptr));
    f->EName->SetText("Pret: 12,50 lei");
    f->CheckAll->SetChecked(true);
    f->Show();
    // Takes the focus away from the edit so that no caret or focus mark gets into the picture.
    f->SetActiveControl(nullptr);
    const QImage img = h.Grab(f.get());
    // Stops the test here on a wrong size, as the coordinates below would then point at other
    // places.
    ASSERT_EQ(img.size(), QSize(242, 152));
    // pixels the layout fixes
    EXPECT_EQ(h.Pixel(img, 0, 0), 0x404040);            // the border in the form's colour
    EXPECT_EQ(h.Pixel(img, 100, 10), ColorToRGB(4273970)); // title strip
    EXPECT_EQ(h.Pixel(img, 5, 140), ColorToRGB(4142900));   // button strip
    // The centre of the ellipse: border 1, title 24, then 10 + 20 within the side panel.
    EXPECT_EQ(h.Pixel(img, 1 + 30, 1 + 24 + 30), 0x0073BF6F); // inside the ellipse
    // An empty spot of the body, below the bevel line and right of the check box.
    EXPECT_EQ(h.Pixel(img, 1 + 200, 1 + 24 + 80), ColorToRGB(4800057));
    String why;
    const String golden = QStringLiteral(TARVOLIN_FIXTURES "/SampleForm.png");
    EXPECT_TRUE(h.MatchGolden(img, golden, &why)) << why.toStdString();
    // Reached even when the comparison fails, since EXPECT_TRUE does not end the test; the actual
    // picture is then there to compare.
    h.SavePng(img, QDir::tempPath() + "/SampleForm-actual.png");
}

TEST(FormLayout, AMemoDockedIntoAnotherFormFillsItsSite)
{
    std::unique_ptr<TForm> holder(NewForm<TForm>(nullptr));
    // Owned by the holder form throughout; docking changes the parent, not the owner.
    auto* memo = new TMemo(holder.get());
    memo->SetParent(holder.get());
    memo->Lines()->Add("[19.12.2026 10:00:00] INFO: Start.");
    std::unique_ptr<TForm> main(NewForm<TForm>(nullptr));
    main->SetClientSize(437, 359);
    auto* site = new TPanel(main.get());
    site->SetParent(main.get());
    site->SetAlign(alClient);
    site->SetBevelOuter(bvNone);
    memo->SetDragKind(TControl::dkDock);
    ASSERT_TRUE(memo->ManualDock(site, nullptr, alClient));
    holder->Hide();
    EXPECT_EQ(memo->Parent(), site);
    EXPECT_EQ(memo->HostDockSite(), site);
    EXPECT_EQ(memo->BoundsRect(), TRect(0, 0, 437, 359));
    EXPECT_EQ(memo->Lines()->Count(), 1);
    main->Show();
    EXPECT_TRUE(memo->Showing());
    // From here on the memo pointer is dangling, so only the site may be asked.
    holder.reset(); // the owner frees the memo; the site forgets it
    EXPECT_EQ(site->ControlCount(), 0);
}
