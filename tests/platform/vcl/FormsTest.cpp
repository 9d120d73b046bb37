// Forms: the life events in order, modality with other forms disabled, nested modal loops, Close with its
// queries, and the test driver's answers.
#include "platform/testing/Harness.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>

namespace {
// Checks how forms are shown, closed, run modally and given messages, with a harness acting as the
// user. Answers are queued with ExpectModal before ShowModal is called, because that call does not
// return until the form has a modal result; the queued callback runs inside the loop and types,
// clicks or closes. The dialog here offers an edit, a default button and a cancel button for such
// answers, while the main form records being disabled and enabled around a dialog. Application and
// the unattended handler outlive a test, so handlers set on them are cleared before it ends.
class TDialogForm : public TForm
{
public:
    TButton* BtnOk;
    TButton* BtnCancel;
    TEdit* EValue;
    explicit TDialogForm(TComponent* owner) : TForm(owner)
    {
        SetName("DialogForm");
        SetCaption("Dialog");
        SetClientSize(200, 80);
        SetPosition(poScreenCenter);
        EValue = new TEdit(this);
        // The names are what the tests pass to Find to reach a control from a callback.
        EValue->SetName("EValue");
        EValue->SetParent(this);
        EValue->SetBounds(8, 8, 120, 21);
        BtnOk = new TButton(this);
        BtnOk->SetName("BtnOk");
        BtnOk->SetParent(this);
        BtnOk->SetBounds(8, 40, 75, 25);
        BtnOk->SetCaption("O&K");
        // The button needs no click handler: its modal result is given to the form, which ends the
        // loop with it.
        BtnOk->SetModalResult(mrOk);
        // Default and Cancel let Enter and Escape reach these buttons while the edit has the
        // focus.
        BtnOk->SetDefault(true);
        BtnCancel = new TButton(this);
        BtnCancel->SetName("BtnCancel");
        BtnCancel->SetParent(this);
        BtnCancel->SetBounds(90, 40, 75, 25);
        BtnCancel->SetCaption("&Renunt");
        BtnCancel->SetModalResult(mrCancel);
        BtnCancel->SetCancel(true);
    }
};

class TMainForm : public TForm
{
public:
    TButton* BOpen;
    // The WParam of each WM_ENABLE: 0 when the form is disabled, 1 when it is enabled.
    std::vector<UINT> enableLog;
    explicit TMainForm(TComponent* owner) : TForm(owner)
    {
        SetName("MainForm");
        SetClientSize(300, 200);
        BOpen = new TButton(this);
        BOpen->SetName("BOpen");
        BOpen->SetParent(this);
        BOpen->SetBounds(10, 10, 75, 25);
        BOpen->SetCaption("Deschide");
    }
    void WMEnable(TMessage& m)
    {
        enableLog.push_back(UINT(m.WParam));
        // The message must still reach the base class. The qualified call skips this class's map,
        // which would otherwise lead back to this handler.
        TForm::Dispatch(m);
    }
    VCL_MESSAGE_MAP(TMainForm, TForm, {WM_ENABLE, &TMainForm::WMEnable})
};
}

TEST(Forms, AWorkstationInRomanianStillReadsAndWritesNumbersWithTheCDecimalPoint)
{
    // Copied into a string, because a later setlocale call may overwrite the buffer it returns.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // Systems spell the locale's name differently. A failed setlocale returns null and changes
    // nothing, so skipping needs no restore.
    if (!std::setlocale(LC_ALL, "ro_RO.UTF-8") && !std::setlocale(LC_ALL, "ro_RO.utf8"))
        GTEST_SKIP() << "no Romanian locale on this machine";
    // what the program's start does after Qt took the environment's locale
    Application->Initialize();
    TFormatSettings fs = FormatSettings();
    fs.DecimalSeparator = u',';
    EXPECT_DOUBLE_EQ(StrToFloat("23,091", fs), 23.091);
    EXPECT_EQ(FloatToStr(23.5, fs), "23,5");
    TFormatSettings dot = fs;
    dot.DecimalSeparator = u'.';
    // The comma becomes the thousand separator, so the two separators stay distinct once the point
    // is the decimal one.
    dot.ThousandSeparator = u',';
    // Under a comma locale a C parser would stop at the point and give 23; only the separators
    // passed in may decide the result.
    EXPECT_DOUBLE_EQ(StrToFloat("23.091", dot), 23.091);
    EXPECT_EQ(FloatToStr(23.5, dot), "23.5");
    // The locale belongs to the whole process, so later tests would inherit it.
    std::setlocale(LC_ALL, before.c_str());
}

TEST(Forms, LifeEventsComeInOrder)
{
    std::vector<std::string> log;
    // OnClose reads this through a reference, so changing it between two closes changes what the
    // second one does.
    TCloseAction action = caHide;
    // A plain pointer, since the second close lets the form free itself and an owning pointer
    // would delete it again.
    auto* f = new TForm(nullptr);
    // The text pointer is captured by value because it is a parameter that is gone once add
    // returns; log is captured by reference.
    auto add = [&](const char* what) { return [&log, what](TObject*) { log.push_back(what); }; };
    f->OnCreate = add("create");
    f->OnShow = add("show");
    f->OnActivate = add("activate");
    f->OnDeactivate = add("deactivate");
    f->OnHide = add("hide");
    f->OnDestroy = add("destroy");
    f->OnCloseQuery = [&](TObject*, bool& can) { log.push_back("closequery"); can = true; };
    f->OnClose = [&](TObject*, TCloseAction& a) { log.push_back("close"); a = action; };
    // Called only after the handlers are set, so that OnCreate has something to run.
    f->AfterConstruction();
    f->Show();
    EXPECT_TRUE(f->Active());
    EXPECT_EQ(Screen->ActiveForm(), f);
    f->Close(); // caHide
    EXPECT_FALSE(f->Visible());
    EXPECT_EQ(log, (std::vector<std::string>{"create", "show", "activate", "closequery", "close", "hide", "deactivate"}));
    log.clear();
    f->Show();
    action = caFree;
    // Taken before closing: afterwards the form may be gone, and a handle can still be looked up
    // where the pointer could not be used.
    const HWND h = f->Handle();
    f->Close(); // released through the queue once the current messages are done
    EXPECT_NE(TWinControl::FindControl(h), nullptr);
    // Running the queue carries out the release that Close only requested.
    platform::testing::Harness().ProcessMessages();
    EXPECT_EQ(TWinControl::FindControl(h), nullptr);
    // Closing with caFree logs destroy directly, without the hide and deactivate of the first
    // round.
    EXPECT_EQ(log, (std::vector<std::string>{"show", "activate", "closequery", "close", "destroy"}));
}

TEST(Forms, CloseQueryAndCloseActionCanKeepTheFormOpen)
{
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    bool allow = false;
    TCloseAction action = caNone;
    f->OnCloseQuery = [&](TObject*, bool& can) { can = allow; };
    f->OnClose = [&](TObject*, TCloseAction& a) { a = action; };
    f->Show();
    // Three closes pass one gate further each time: the query refuses, then the query agrees but
    // caNone keeps the form, then caHide hides it.
    f->Close();
    EXPECT_TRUE(f->Visible());
    allow = true;
    f->Close();
    EXPECT_TRUE(f->Visible()); // caNone
    action = caHide;
    f->Close();
    EXPECT_FALSE(f->Visible());
}

TEST(Forms, ClickOpensAModalDialogAnsweredByTheDriver)
{
    platform::testing::Harness h;
    std::unique_ptr<TMainForm> main(NewForm<TMainForm>(nullptr));
    main->Show();
    TModalResult got = mrNone;
    String typed;
    // Starts as true, so the check below also fails if the callback never runs.
    bool mainEnabledDuringModal = true;
    main->BOpen->OnClick = [&](TObject*) {
        std::unique_ptr<TDialogForm> d(NewForm<TDialogForm>(main.get()));
        got = d->ShowModal();
        // The text is copied here because the dialog is destroyed when this handler returns.
        typed = d->EValue->Text();
    };
    h.ExpectModal([&](TCustomForm& f) {
        EXPECT_TRUE(f.FormState().Contains(fsModal));
        mainEnabledDuringModal = main->Enabled();
        auto* edit = h.Find<TEdit>(&f, "EValue");
        // A failed ASSERT leaves only this callback, not the whole test.
        ASSERT_NE(edit, nullptr);
        h.Type(edit, "12*3");
        h.Click(h.Find<TButton>(&f, "BtnOk"));
    });
    // Returns only after the dialog has been answered, since the click handler runs the modal
    // loop.
    h.Click(main->BOpen);
    EXPECT_EQ(got, mrOk);
    EXPECT_EQ(typed, "12*3");
    EXPECT_FALSE(mainEnabledDuringModal);
    EXPECT_TRUE(main->Enabled());
    // Exactly one pair: disabled as the dialog opened, enabled again as it closed.
    EXPECT_EQ(main->enableLog, (std::vector<UINT>{0, 1}));
    EXPECT_EQ(Screen->ActiveForm(), main.get());
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST(Forms, EnterAndEscapeAnswerTheDefaultAndCancelButtons)
{
    platform::testing::Harness h;
    for (auto [key, expected] : {std::pair{VK_RETURN, mrOk}, std::pair{VK_ESCAPE, mrCancel}}) {
        std::unique_ptr<TDialogForm> d(NewForm<TDialogForm>(nullptr));
        // A named copy, because C++17 does not let a lambda capture a structured binding; it also
        // has the width of a key code.
        const std::uint16_t k = key;
        // The key goes to the edit, so it is the form that must pass it to the right button.
        h.ExpectModal([&, k](TCustomForm& f) { h.Key(static_cast<TDialogForm&>(f).EValue, k); });
        EXPECT_EQ(d->ShowModal(), expected);
    }
}

TEST(Forms, NestedModalLoopsReturnInnerResultsFirst)
{
    platform::testing::Harness h;
    std::unique_ptr<TDialogForm> outer(NewForm<TDialogForm>(nullptr));
    TModalResult inner = mrNone;
    // The inner dialog runs inside the outer button's click. Only when it returns does the outer
    // button's mrOk end the outer loop.
    outer->BtnOk->OnClick = [&](TObject*) {
        std::unique_ptr<TDialogForm> d(NewForm<TDialogForm>(outer.get()));
        inner = d->ShowModal();
    };
    h.ExpectModal([&](TCustomForm& f) { h.Click(static_cast<TDialogForm&>(f).BtnOk); });  // outer: opens inner
    // Expectations are used in the order queued, so this one answers the second form to open,
    // while the first callback is still inside its click.
    h.ExpectModal([&](TCustomForm& f) {                                                  // inner
        EXPECT_FALSE(outer->Enabled());
        // No button of the dialog gives mrNo, so this result cannot be confused with the outer
        // mrOk.
        f.SetModalResult(mrNo);
    });
    EXPECT_EQ(outer->ShowModal(), mrOk);
    EXPECT_EQ(inner, mrNo);
    EXPECT_EQ(h.ModalHistory().size(), 2u);
}

TEST(Forms, ModalCloseQueryVetoKeepsTheLoopRunning)
{
    platform::testing::Harness h;
    std::unique_ptr<TDialogForm> d(NewForm<TDialogForm>(nullptr));
    int asked = 0;
    // The counter is raised before the comparison: the first query gives 1 > 1 and refuses, the
    // second gives 2 > 1 and agrees.
    d->OnCloseQuery = [&](TObject*, bool& can) { can = ++asked > 1; };
    // first answer: refused by the query, the loop goes on and the driver is asked again
    h.ExpectModal([&](TCustomForm& f) { h.Click(static_cast<TDialogForm&>(f).BtnOk); });
    h.ExpectModal([&](TCustomForm& f) {
        // The refusal must also take back the mrOk from the click, or the loop would end in spite
        // of it.
        EXPECT_EQ(f.ModalResult(), mrNone);
        EXPECT_TRUE(f.Visible());
        f.Close(); // a modal Close is a cancel
    });
    EXPECT_EQ(d->ShowModal(), mrCancel);
    EXPECT_EQ(asked, 2);
    d->Show();
    // A form that is already visible cannot be run modally.
    EXPECT_THROW(d->ShowModal(), EInvalidOperation);
}

TEST(Forms, PlainMessageBoxIsAnsweredLikeAnyModalForm)
{
    platform::testing::Harness h;
    h.ExpectModal([&](TCustomForm& f) {
        EXPECT_EQ(f.ClassName(), "TMessageBoxForm");
        auto* msg = h.Find<TLabel>(&f, "Message");
        ASSERT_NE(msg, nullptr);
        EXPECT_EQ(msg->Caption(), "Eroare la conectarea la baza de date");
        h.Key(static_cast<TWinControl*>(h.Find<TButton>(&f, "Button1")), VK_RETURN);
    });
    EXPECT_EQ(MessageBox(0, "Eroare la conectarea la baza de date", "Tarvolin", MB_OK), IDOK);
    // Queues a plain result for a form of the named class, with no callback to press a button.
    h.ExpectModalResult("TMessageBoxForm", IDNO);
    EXPECT_EQ(MessageBox(0, "Continuati?", "", MB_YESNO), IDNO);
}

TEST(Forms, UnexpectedModalFailsAndIsCancelled)
{
    std::unique_ptr<TDialogForm> d(NewForm<TDialogForm>(nullptr));
    // Declared outside the block, so the result can be checked after the harness is gone.
    TModalResult r = mrNone;
    {
        platform::testing::Harness h;
        // the driver reports the unexpected form as a test failure; capture it here
        ::testing::TestPartResultArray failures;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            // Nothing is queued, so the driver itself has to cancel the form; otherwise this call
            // would not return.
            r = d->ShowModal();
        }
        // The capturing reporter is out of scope by now, so a failure of these checks counts as a
        // real one.
        ASSERT_EQ(failures.size(), 1);
        EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("unexpected modal form"), std::string::npos);
    }
    EXPECT_EQ(r, mrCancel);
}

TEST(Forms, ExceptionsInHandlersGoToApplicationOnException)
{
    platform::testing::Harness h;
    std::unique_ptr<TMainForm> f(NewForm<TMainForm>(nullptr));
    f->Show();
    String seen;
    Application->OnException = [&](TObject*, const std::exception& e) {
        // A standard exception not derived from Exception has no Message and leaves the text
        // empty.
        seen = dynamic_cast<const Exception*>(&e) ? static_cast<const Exception&>(e).Message() : String();
    };
    f->BOpen->OnClick = [](TObject*) { throw EConvertError("'abc' is not a valid integer value"); };
    // The click returns normally, because the exception is caught on the way and handed to
    // OnException.
    h.Click(f->BOpen);
    // The handler refers to a local string and must not outlive this test.
    Application->OnException = nullptr;
    EXPECT_EQ(seen, "'abc' is not a valid integer value");
}

namespace {
// A frameless form whose top strip is its caption: presses there are non-client
class TCaptionForm : public TForm
{
public:
    explicit TCaptionForm(TComponent* owner) : TForm(owner)
    {
        SetBorderStyle(bsNone);
        SetClientSize(200, 100);
    }
    // Each entry is the message and its hit code, which arrives in WParam.
    std::vector<std::pair<UINT, WPARAM>> nc;
    void WMNCHitTest(TMessage& m)
    {
        // The hit test carries screen coordinates in LParam, x in the low half and y in the high
        // half.
        const TPoint p = ScreenToClient(TPoint(SmallLo(m.LParam), SmallHi(m.LParam)));
        // In client coordinates (100, 10) is caption, (10, 10) is client because x is below 32,
        // and (100, 60) is client because y is not below 20.
        m.Result = p.Y < 20 && p.X >= 32 ? HTCAPTION : HTCLIENT;
    }
    // Serves both the single and the double press, told apart by m.Msg. The base class must see
    // them too, since it maximizes the form on the double one.
    void WMNCLButtonDown(TMessage& m) { nc.emplace_back(m.Msg, m.WParam); TForm::Dispatch(m); }
    VCL_MESSAGE_MAP(TCaptionForm, TForm, {WM_NCHITTEST, &TCaptionForm::WMNCHitTest},
                    {WM_NCLBUTTONDOWN, &TCaptionForm::WMNCLButtonDown}, {WM_NCLBUTTONDBLCLK, &TCaptionForm::WMNCLButtonDown})
};
}

TEST(Forms, HitTestOfTheFormTurnsPressesIntoNonClientMessages)
{
    platform::testing::Harness h;
    std::unique_ptr<TCaptionForm> f(NewForm<TCaptionForm>(nullptr));
    // Away from the screen's origin, so a hit test that mixed up screen and client coordinates
    // would show.
    f->SetBounds(100, 100, 200, 100);
    f->Show();
    int downs = 0;
    f->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    h.Click(f.get(), 100, 10); // the caption
    h.Click(f.get(), 10, 10);  // the leftmost 32 pixels are client
    h.Click(f.get(), 100, 60);
    // Only the two client presses reach OnMouseDown; the caption press goes to nc instead.
    EXPECT_EQ(downs, 2);
    ASSERT_EQ(f->nc.size(), 1u);
    EXPECT_EQ(f->nc[0].first, WM_NCLBUTTONDOWN);
    EXPECT_EQ(f->nc[0].second, WPARAM(HTCAPTION));
    h.DblClick(f.get(), 100, 10);
    // the double click: its first press, then the double click itself
    ASSERT_EQ(f->nc.size(), 3u);
    EXPECT_EQ(f->nc[1].first, WM_NCLBUTTONDOWN);
    EXPECT_EQ(f->nc[2].first, WM_NCLBUTTONDBLCLK);
    EXPECT_EQ(f->WindowState(), wsMaximized);
}

TEST(Forms, ATransparentChildLetsTheFormAnswerTheHitTest)
{
    struct TTitleStrip : public TPanel
    {
        using TPanel::TPanel;
        // Passes the question to the window below, here the form, whose own hit test then decides.
        void WMNCHitTest(TMessage& m) { m.Result = HTTRANSPARENT; }
        VCL_MESSAGE_MAP(TTitleStrip, TPanel, {WM_NCHITTEST, &TTitleStrip::WMNCHitTest})
    };
    platform::testing::Harness h;
    std::unique_ptr<TCaptionForm> f(NewForm<TCaptionForm>(nullptr));
    auto* strip = new TTitleStrip(f.get());
    strip->SetParent(f.get());
    strip->SetAlign(alTop);
    strip->SetHeight(20);
    auto* body = new TPanel(f.get()); // answers HTCLIENT: an ordinary click
    body->SetParent(f.get());
    body->SetAlign(alClient);
    int bodyClicks = 0;
    body->OnClick = [&](TObject*) { ++bodyClicks; };
    f->Show();
    // The strip starts at the form's top left corner, so this is also (100, 10) in the form and
    // counts as caption.
    h.Click(strip, 100, 10);
    h.Click(body, 100, 10);
    ASSERT_EQ(f->nc.size(), 1u);
    EXPECT_EQ(f->nc[0].second, WPARAM(HTCAPTION));
    EXPECT_EQ(bodyClicks, 1);
}

TEST(Forms, CreateParamsDecideTheWindowFrame)
{
    struct TNoCaption : public TForm
    {
        using TForm::TForm;
        void CreateParams(TCreateParams& p) override
        {
            // The base class fills in Style first; called later, it would overwrite the changes
            // below.
            TForm::CreateParams(p);
            p.Style &= ~(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME);
            // A minimize box alone does not bring the frame back: without caption and sizing
            // border the window is expected to be frameless.
            p.Style |= WS_MINIMIZEBOX;
        }
    };
    std::unique_ptr<TForm> plain(NewForm<TForm>(nullptr));
    plain->SetFormStyle(fsStayOnTop);
    plain->Show();
    EXPECT_FALSE(platform::testing::Harness::WindowFlags(plain.get()) & Qt::FramelessWindowHint);
    EXPECT_TRUE(platform::testing::Harness::WindowFlags(plain.get()) & Qt::WindowStaysOnTopHint);
    std::unique_ptr<TNoCaption> bare(NewForm<TNoCaption>(nullptr));
    bare->Show();
    EXPECT_TRUE(platform::testing::Harness::WindowFlags(bare.get()) & Qt::FramelessWindowHint);
}

TEST(Forms, AFormReleasedByItsOwnButtonGoesAfterTheClick)
{
    platform::testing::Harness h;
    // A plain pointer, since the form is destroyed by its own Release and not by the test.
    auto* f = NewForm<TMainForm>(nullptr);
    f->Show();
    const HWND form = f->Handle();
    bool destroyed = false;
    f->OnDestroy = [&](TObject*) { destroyed = true; };
    // Asked for in the middle of the click, at the press, while the button still has messages to
    // come.
    f->BOpen->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { f->Release(); };
    h.Click(f->BOpen); // the release comes through the queue; the rest of the click finds nothing
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(TWinControl::FindControl(form), nullptr);
    // The pointer is only compared, not followed, as the form is already gone.
    EXPECT_NE(Screen->ActiveForm(), reinterpret_cast<TCustomForm*>(f));
}

TEST(Forms, UnattendedModalFormsAreAnsweredWithoutShowing)
{
    std::unique_ptr<TDialogForm> d(NewForm<TDialogForm>(nullptr));
    d->SetCaption("Intrebare");
    String seen;
    // Without a harness, ShowModal takes its result from this function and the form never becomes
    // visible.
    platform::SetUnattendedModal([&](TCustomForm* f) {
        seen = f->Caption();
        EXPECT_FALSE(f->Visible());
        return TModalResult(mrCancel);
    });
    EXPECT_EQ(d->ShowModal(), mrCancel);
    EXPECT_EQ(seen, "Intrebare");
    EXPECT_FALSE(d->Visible());
    {
        // the test driver's answer comes first
        platform::testing::Harness h;
        // The unattended handler is still set and would answer mrCancel, so mrOk proves that the
        // harness is asked first.
        h.ExpectModal([&](TCustomForm& f) { h.Click(static_cast<TDialogForm&>(f).BtnOk); });
        EXPECT_EQ(d->ShowModal(), mrOk);
    }
    // An empty function removes the handler, which refers to a local of this test.
    platform::SetUnattendedModal({});
}
