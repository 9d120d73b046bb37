// Messages by number, the posted queue, timers on the manual clock, and keys as separate KEYDOWN and CHAR.
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {
// Checks how messages, timers, keys, mouse presses and focus changes reach forms and controls, and
// in what order. Most tests build a form, hang controls on it, drive them through a Harness and
// compare a log written by the handlers with the expected sequence. Posted messages wait in the
// queue until ProcessMessages, and timers tick as Advance moves the clock, so the place of those
// calls among the checks decides the expected values. Handlers capture the test's locals by
// reference.
constexpr UINT WM_TRAY = WM_USER + 1;      // 1025
constexpr UINT WM_EXTERNALCLICK = 5121;

class TBase : public TForm
{
public:
    using TForm::TForm;
    // Shared by the handlers of TBase and TDerived, so the order of entries shows which class ran
    // first.
    std::vector<std::string> log;
    void ExternalClick(TMessage& m)
    {
        log.push_back("base 5121");
        // Perform hands this value back to the caller; TDerived's handler leaves it alone after
        // the inherited call, so 7 arrives there too.
        m.Result = 7;
    }
    VCL_MESSAGE_MAP(TBase, TForm, {WM_EXTERNALCLICK, &TBase::ExternalClick})
};

class TDerived : public TBase
{
public:
    using TBase::TBase;
    void TrayMessage(TMessage& m)
    {
        // LParam goes into the text so that a test can tell one tray message from the next. Result
        // is not touched, so the sender reads 0.
        log.push_back("tray " + std::to_string(m.LParam));
    }
    void ExternalClick(TMessage& m)
    {
        log.push_back("derived 5121");
        // The qualified call starts at TBase's map with the same m, so the base handler runs
        // second and its Result survives. Starting from this class's map again would re-enter this
        // handler without end.
        TBase::Dispatch(m); // inherited
    }
    VCL_MESSAGE_MAP(TDerived, TBase, {WM_TRAY, &TDerived::TrayMessage}, {WM_EXTERNALCLICK, &TDerived::ExternalClick})
};
}

TEST(Messages, HandlersByNumberRunPerClassWithInherited)
{
    std::unique_ptr<TDerived> f(NewForm<TDerived>(nullptr));
    // Runs TDerived::ExternalClick, then TBase::ExternalClick through Dispatch, which gives two
    // log entries and the result 7.
    EXPECT_EQ(f->Perform(WM_EXTERNALCLICK, 0, 0), 7);
    EXPECT_EQ(SendMessage(f->Handle(), WM_TRAY, 0, 513), 0);
    const std::vector<std::string> expected = {"derived 5121", "base 5121", "tray 513"};
    EXPECT_EQ(f->log, expected);
    EXPECT_EQ(SendMessage(0xDEAD, WM_TRAY, 0, 0), 0); // no such window: nothing happens
}

TEST(Messages, PostedMessagesArriveLaterInOrderAndPeekRemoves)
{
    platform::testing::Harness h;
    std::unique_ptr<TDerived> f(NewForm<TDerived>(nullptr));
    PostMessage(f->Handle(), WM_TRAY, 0, 513);
    PostMessage(f->Handle(), WM_TRAY, 0, 516);
    // Queued behind two tray messages, so the peek below has to pick it by number and not by its
    // place in the queue.
    PostMessage(f->Handle(), WM_CHAR, 'x', 0);
    EXPECT_TRUE(f->log.empty());
    TMsg m;
    // The lowest and highest number are both WM_CHAR, so the tray messages stay queued. PM_REMOVE
    // takes the message out, which is why the same peek then finds nothing.
    ASSERT_TRUE(PeekMessage(m, f->Handle(), WM_CHAR, WM_CHAR, PM_REMOVE));
    EXPECT_EQ(m.wParam, WPARAM('x'));
    EXPECT_FALSE(PeekMessage(m, f->Handle(), WM_CHAR, WM_CHAR, PM_REMOVE));
    h.ProcessMessages();
    // The character is missing here because the peek took it; the two tray messages keep the order
    // in which they were posted.
    EXPECT_EQ(f->log, (std::vector<std::string>{"tray 513", "tray 516"}));
    // posted from another thread; a message to a window freed meanwhile is dropped
    std::thread([h2 = f->Handle()] { PostMessage(h2, WM_TRAY, 0, 1); }).join();
    // The join above guarantees that the other thread has posted before the queue is run.
    h.ProcessMessages();
    EXPECT_EQ(f->log.back(), "tray 1");
    // The handle is read while the form still exists, since f is null after the reset.
    const HWND gone = f->Handle();
    f.reset();
    // Posting succeeds even for a freed window, because the target is looked up at delivery and
    // not when the message is queued.
    EXPECT_TRUE(PostMessage(gone, WM_TRAY, 0, 2));
    h.ProcessMessages(); // nothing to deliver it to: dropped without harm
    EXPECT_EQ(TWinControl::FindControl(gone), nullptr);
}

TEST(Timers, TTimerTicksOnTheManualClock)
{
    platform::testing::Harness h;
    // Without an owner the timer lives on the stack; declared after the harness, it is destroyed
    // before it.
    TTimer t(nullptr);
    int ticks = 0;
    t.OnTimer = [&](TObject*) { ++ticks; };
    t.SetEnabled(false);
    t.SetInterval(400);
    // Long enough for twelve intervals of 400, so a disabled timer that still counted would show.
    h.Advance(5000);
    EXPECT_EQ(ticks, 0); // disabled
    t.SetEnabled(true);
    // The interval runs from the moment of enabling: 399 is one short, and the next single
    // millisecond makes 400.
    h.Advance(399);
    EXPECT_EQ(ticks, 0);
    h.Advance(1);
    EXPECT_EQ(ticks, 1);
    // 1200 is three intervals of 400 in one step, and each gives its own tick: 1 + 3 = 4.
    h.Advance(1200);
    EXPECT_EQ(ticks, 4);
    // a new interval counts from now
    t.SetInterval(5 * 60 * 1000);
    // Five minutes are 300000 ms, so this stops one millisecond before the tick.
    h.Advance(299999);
    EXPECT_EQ(ticks, 4);
    h.Advance(1);
    EXPECT_EQ(ticks, 5);
    // a handler that disables its timer is not called again
    t.SetInterval(10);
    t.OnTimer = [&](TObject*) { ++ticks; t.SetEnabled(false); };
    // Room for ten ticks of 10 ms, but the handler disables the timer in the first, so the count
    // goes from 5 to 6 only.
    h.Advance(100);
    EXPECT_EQ(ticks, 6);
}

namespace {
// At namespace scope because the plain function below captures nothing and could not reach a
// test's locals.
int callbackTicks = 0;
void HideDlgMessage(HWND, UINT msg, UINT_PTR id, DWORD) { if (msg == WM_TIMER && id == 4) ++callbackTicks; }

class TTimerForm : public TForm
{
public:
    using TForm::TForm;
    std::vector<WPARAM> ids;
    // WParam carries the timer's id, so the list shows which timers fired and in what order.
    void WMTimer(TMessage& m) { ids.push_back(m.WParam); }
    VCL_MESSAGE_MAP(TTimerForm, TForm, {WM_TIMER, &TTimerForm::WMTimer})
};
}

TEST(Timers, RawTimersByIdGoToTheWindowOrTheCallback)
{
    platform::testing::Harness h;
    std::unique_ptr<TTimerForm> f(NewForm<TTimerForm>(nullptr));
    SetTimer(f->Handle(), 1, 50);
    SetTimer(f->Handle(), 3, 120);
    SetTimer(f->Handle(), 4, 1000, HideDlgMessage);
    h.Advance(150);
    // In 150 ms timer 1 is due at 50, 100 and 150 and timer 3 at 120, so the ids come in order of
    // due time and not grouped by timer.
    EXPECT_EQ(f->ids, (std::vector<WPARAM>{1, 1, 3, 1}));
    EXPECT_TRUE(KillTimer(f->Handle(), 1));
    // The first call removed the timer, so a second one finds nothing to stop and returns false.
    EXPECT_FALSE(KillTimer(f->Handle(), 1));
    h.Advance(2000);
    // The clock now stands 2150 ms after the timers were set, so timer 4 with its 1000 ms has
    // fired at 1000 and 2000.
    EXPECT_EQ(callbackTicks, 2);
    KillTimer(f->Handle(), 3);
    KillTimer(f->Handle(), 4);
    const unsigned t0 = h.Now();
    h.Advance(25);
    // Unsigned subtraction gives the elapsed time even if the counter wraps between the two
    // readings.
    EXPECT_EQ(h.Now() - t0, 25u);
}

TEST(Timers, ATimerThatOpensAModalFormAnsweredByTheClock)
{
    // the self-answer pattern: a timer armed before ShowModal closes the form
    platform::testing::Harness h;
    std::unique_ptr<TForm> dlg(NewForm<TForm>(nullptr));
    TTimer t(nullptr);
    t.SetInterval(1000);
    t.OnTimer = [&](TObject*) { dlg->Close(); };
    // Must be registered before ShowModal, which does not return until the form closes. Advancing
    // the clock from inside the modal state fires the timer, its handler calls Close, and the form
    // ends with mrCancel.
    h.ExpectModal([&](TCustomForm&) { h.Advance(1000); });
    EXPECT_EQ(dlg->ShowModal(), mrCancel);
}

TEST(Keys, KeyDownThenASeparateCharWithKeyPreview)
{
    platform::testing::Harness h;
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    auto* e = new TEdit(f.get());
    e->SetParent(f.get());
    f->Show();
    std::vector<std::string> log;
    // Puts the form's key handlers ahead of those of the focused control, so what the form writes
    // into k or c is what the edit gets.
    f->SetKeyPreview(true);
    f->OnKeyDown = [&](TObject*, std::uint16_t& k, TShiftState) { log.push_back("form down " + std::to_string(k)); };
    f->OnKeyPress = [&](TObject*, char16_t& c) {
        log.push_back(std::string("form press ") + char(c));
        // A zero ends the character here: the edit's OnKeyPress does not run and no x reaches the
        // text.
        if (c == 'x') c = 0; // swallowed
        if (c == 'a') c = 'b';
    };
    e->OnKeyDown = [&](TObject*, std::uint16_t& k, TShiftState) {
        log.push_back("edit down " + std::to_string(k));
        k = 0; // does not stop the character
    };
    e->OnKeyPress = [&](TObject*, char16_t& c) { log.push_back(std::string("edit press ") + char(c)); };
    h.Type(e, "ax1");
    EXPECT_EQ(e->Text(), "b1");
    // The down events carry key codes, 65 for the A key even though a small a is typed, while the
    // press events carry the character. The form turns a into b before the edit sees it, and x has
    // no edit press entry.
    const std::vector<std::string> expected = {"form down 65", "edit down 65", "form press a", "edit press b",
                                               "form down 88", "edit down 88", "form press x",
                                               "form down 49", "edit down 49", "form press 1", "edit press 1"};
    EXPECT_EQ(log, expected);
}

TEST(Keys, TabMovesTheFocusInTabOrderAndAcceleratorsClick)
{
    platform::testing::Harness h;
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    auto* a = new TEdit(f.get());
    a->SetParent(f.get());
    auto* b = new TEdit(f.get());
    b->SetParent(f.get());
    auto* btn = new TButton(f.get());
    btn->SetParent(f.get());
    btn->SetCaption("&Salvez");
    int clicks = 0;
    btn->OnClick = [&](TObject*) { ++clicks; };
    // Moves b ahead of a, which was created first; the order becomes b, a, btn, and the Tab
    // presses below follow it.
    b->SetTabOrder(0);
    f->Show();
    EXPECT_EQ(f->ActiveControl(), b); // the first in tab order gets the focus
    std::vector<std::string> log;
    a->OnEnter = [&](TObject*) { log.push_back("enter a"); };
    b->OnExit = [&](TObject*) { log.push_back("exit b"); };
    h.Key(b, VK_TAB);
    EXPECT_EQ(f->ActiveControl(), a);
    // The control that loses the focus is told before the one that receives it.
    EXPECT_EQ(log, (std::vector<std::string>{"exit b", "enter a"}));
    h.Key(a, VK_TAB);
    EXPECT_EQ(f->ActiveControl(), btn);
    h.Key(btn, VK_TAB, {ssShift});
    EXPECT_EQ(f->ActiveControl(), a);
    // The letter after the & in the caption is the accelerator, so Alt+S clicks the button
    // although the key goes to a.
    h.Key(a, 'S', {ssAlt});
    EXPECT_EQ(clicks, 1);
    h.Type(btn, "s"); // a button does not want characters: the letter is its accelerator
    EXPECT_EQ(clicks, 2);
    btn->SetEnabled(false);
    h.Key(a, 'S', {ssAlt});
    // The count stays at 2 because a disabled button does not answer its accelerator.
    EXPECT_EQ(clicks, 2);
}

TEST(Controls, MouseClicksAndEnableState)
{
    platform::testing::Harness h;
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    auto* p = new TPanel(f.get());
    p->SetParent(f.get());
    p->SetBounds(0, 0, 200, 100);
    auto* l = new TLabel(f.get());
    l->SetParent(p);
    l->SetBounds(10, 10, 50, 15);
    l->SetAutoSize(false);
    auto* cb = new TCheckBox(f.get());
    cb->SetParent(p);
    cb->SetBounds(10, 40, 100, 17);
    f->Show();
    std::vector<std::string> log;
    l->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState, int x, int y) { log.push_back("label down " + std::to_string(x) + "," + std::to_string(y) + (b == mbRight ? " right" : "")); };
    l->OnClick = [&](TObject*) { log.push_back("label click"); };
    l->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("label up"); };
    p->OnClick = [&](TObject*) { log.push_back("panel click"); };
    // The box is toggled before OnClick runs, so the handler already reads the new state.
    cb->OnClick = [&](TObject*) { log.push_back(std::string("check ") + (cb->Checked() ? "on" : "off")); };
    h.Click(l, 3, 4);
    // The point lies outside both children, the label ending at 60,25 and the check box at 110,57,
    // so the panel itself gets the click.
    h.Click(p, 150, 80);
    h.Click(cb);
    h.RightClick(l, 1, 1);
    // OnClick comes between the press and the release events. The right button gives a press and a
    // release but no click.
    const std::vector<std::string> expected = {"label down 3,4", "label click", "label up", "panel click", "check on",
                                               "label down 1,1 right", "label up"};
    EXPECT_EQ(log, expected);
    // a disabled label lets the click through to its parent; a disabled panel gets none
    log.clear();
    l->SetEnabled(false);
    h.Click(l, 3, 4);
    EXPECT_EQ(log, (std::vector<std::string>{"panel click"}));
    log.clear();
    p->SetEnabled(false);
    // The check box was never disabled itself; it counts as disabled because its parent panel is.
    EXPECT_FALSE(cb->EffectivelyEnabled());
    EXPECT_FALSE(cb->CanFocus());
}

TEST(Controls, MemoLinesAndListBoxSelection)
{
    platform::testing::Harness h;
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    auto* m = new TMemo(f.get());
    m->SetParent(f.get());
    int changes = 0;
    // Clearing changes the memo from inside its own change handler. Should that raise OnChange
    // again, the count is then 0, below the limit, so the nesting ends there.
    m->OnChange = [&](TObject*) {
        ++changes;
        if (m->Lines()->Count() >= 3)
            m->Lines()->Clear(); // as the message window does at its limit
    };
    m->Lines()->Add("unu");
    m->Lines()->Add("doi");
    EXPECT_EQ(m->Lines()->Count(), 2);
    // Each added line ends with CR LF, the last one included.
    EXPECT_EQ(m->Text(), "unu\r\ndoi\r\n");
    m->Lines()->Add("trei");
    EXPECT_EQ(m->Lines()->Count(), 0);
    m->Lines()->Add("patru");
    EXPECT_EQ(m->Lines()->Strings(0), "patru");
    // Four adds give four changes; a lower bound leaves room for one raised by the clear itself.
    EXPECT_GE(changes, 4);

    auto* lb = new TListBox(f.get());
    lb->SetParent(f.get());
    lb->SetBounds(0, 100, 100, 60);
    lb->Items()->Add("A");
    lb->Items()->Add("B");
    lb->Items()->Add("C");
    f->Show();
    // Rows are 13 high below a border of 2: y = 16 gives (16 - 2) / 13 = 1, the second item. The
    // next check uses y = 67, which would be row 5 of only three items, hence -1.
    EXPECT_EQ(lb->ItemAtPos(TPoint(5, 2 + 13 + 1), true), 1);
    EXPECT_EQ(lb->ItemAtPos(TPoint(5, 2 + 13 * 5), true), -1);
    // y = 31 falls in row (31 - 2) / 13 = 2, the third item.
    h.Click(lb, 5, 2 + 13 * 2 + 3);
    EXPECT_EQ(lb->ItemIndex(), 2);
    h.Key(lb, VK_UP);
    EXPECT_EQ(lb->ItemIndex(), 1);

    auto* combo = new TComboBox(f.get());
    combo->SetParent(f.get());
    combo->SetStyle(csDropDownList);
    combo->Items()->Add("Lei");
    combo->Items()->Add("Euro");
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->Text(), "Euro");
    // In the list-only style, setting the text selects the item with that text, so the index
    // follows from 1 to 0.
    combo->SetText("Lei");
    EXPECT_EQ(combo->ItemIndex(), 0);

    // a change of style keeps one change per choice, in both styles
    int comboChanges = 0, selects = 0;
    combo->OnChange = [&](TObject*) { ++comboChanges; };
    combo->OnSelect = [&](TObject*) { ++selects; };
    combo->SetStyle(csDropDown);
    combo->SetStyle(csDropDownList);
    combo->SetFocus();
    h.Key(combo, VK_DOWN);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(comboChanges, 1);
    combo->SetStyle(csDropDown);
    combo->SetFocus();
    h.Key(combo, VK_UP);
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(selects, 2);
    EXPECT_EQ(comboChanges, 2);

    // one press, one mouse-down, whether it lands on the edit part or not
    int downs = 0;
    combo->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    combo->SetBounds(0, 170, 120, 22);
    h.MouseDown(combo, mbLeft, 10, 10);
    h.MouseUp(combo, mbLeft, 10, 10);
    EXPECT_EQ(downs, 1);
    combo->SetStyle(csDropDownList);
    h.MouseDown(combo, mbLeft, 10, 10);
    EXPECT_EQ(downs, 2);
    EXPECT_TRUE(combo->DroppedDown()); // the standard press opens the list
    combo->SetDroppedDown(false);

    // a control that keeps the press to itself keeps the list closed
    struct TKeeper : TComboBox
    {
        using TComboBox::TComboBox;
        int Kept = 0;
        // The inherited MouseDown is not called. Opening the list depends on that call, so an
        // override that still wants the list must pass the press on.
        void MouseDown(TMouseButton, TShiftState, int, int) override { ++Kept; }
    };
    auto* keeper = new TKeeper(f.get());
    keeper->SetParent(f.get());
    keeper->SetStyle(csDropDownList);
    keeper->Items()->Add("Lei");
    keeper->SetBounds(0, 200, 120, 22);
    h.MouseDown(keeper, mbLeft, 10, 10);
    EXPECT_EQ(keeper->Kept, 1);
    EXPECT_FALSE(keeper->DroppedDown());
}

namespace {
// An embedded form that writes down the focus and press notifications it gets
class TLoggingForm : public TForm
{
public:
    using TForm::TForm;
    // Not owned, and used without a null check, so it has to be set before a focus or press
    // notification can arrive; embed does this before giving the form a parent.
    std::vector<std::string>* log = nullptr;
    // Writes the entry before passing the message on, so entries follow the order of arrival. The
    // final call must stay for all messages, or the form would lose its normal handling.
    void WndProc(TMessage& m) override
    {
        if (m.Msg == CM_ENTER)
            log->push_back(Name().toStdString() + " enter");
        else if (m.Msg == CM_EXIT)
            log->push_back(Name().toStdString() + " exit");
        else if (m.Msg == WM_PARENTNOTIFY)
            log->push_back(Name().toStdString() + " press " + std::to_string(m.WParam) + " at " +
                           std::to_string(SmallLo(m.LParam)) + "," + std::to_string(SmallHi(m.LParam)));
        TForm::WndProc(m);
    }
};
}

TEST(Focus, EmbeddedFormsAreToldWhenTheFocusEntersOrLeavesThem)
{
    platform::testing::Harness h;
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    std::vector<std::string> log;
    auto embed = [&](const char* name, TWinControl* parent, int left) {
        auto* e = new TLoggingForm(f.get());
        e->SetName(name);
        e->log = &log;
        e->SetBorderStyle(bsNone);
        e->SetParent(parent);
        e->SetBounds(left, 0, 180, 150);
        e->Show();
        return e;
    };
    auto* outside = new TEdit(f.get());
    outside->SetParent(f.get());
    outside->SetBounds(0, 200, 80, 20);
    TLoggingForm* a = embed("A", f.get(), 0);
    TLoggingForm* inner = embed("Inner", a, 10);
    TLoggingForm* b = embed("B", f.get(), 200);
    auto edit = [&](TWinControl* parent, const char* name) {
        auto* e = new TEdit(f.get());
        e->SetName(name);
        e->SetParent(parent);
        e->SetBounds(5, 5, 60, 20);
        // name is captured by value as a pointer to a string literal, which outlives the handler;
        // log is captured by reference and belongs to the test.
        e->OnEnter = [&log, name](TObject*) { log.push_back(std::string(name) + " enter"); };
        e->OnExit = [&log, name](TObject*) { log.push_back(std::string(name) + " exit"); };
        return e;
    };
    TEdit* inA = edit(a, "inA");
    TEdit* inInner = edit(inner, "inInner");
    TEdit* inB = edit(b, "inB");
    inA->SetTop(120);
    f->Show();
    outside->SetFocus();
    // Drops what showing the form and the first focus change wrote, so each check below sees one
    // move only.
    log.clear();

    inInner->SetFocus(); // from outside into two nested forms: outermost first, before the control
    EXPECT_EQ(log, (std::vector<std::string>{"A enter", "Inner enter", "inInner enter"}));
    log.clear();
    // A holds both the old and the new control, so it gets neither an exit nor an enter.
    inA->SetFocus(); // leaving the inner form only, still inside A
    EXPECT_EQ(log, (std::vector<std::string>{"inInner exit", "Inner exit", "inA enter"}));
    log.clear();
    inB->SetFocus(); // from one form to its sibling: the control first, then its form
    EXPECT_EQ(log, (std::vector<std::string>{"inA exit", "A exit", "B enter", "inB enter"}));
    log.clear();
    outside->SetFocus();
    EXPECT_EQ(log, (std::vector<std::string>{"inB exit", "B exit"}));

    // a press in a control tells every window that holds it, innermost first, in its own coordinates
    log.clear();
    h.Click(inInner, 2, 3);
    // Converted through the screen instead of adding up the bounds, so that insets between a
    // control's bounds and its client area are counted.
    const TPoint pi = inner->ScreenToClient(inInner->ClientToScreen(TPoint(2, 3)));
    const TPoint pa = a->ScreenToClient(inInner->ClientToScreen(TPoint(2, 3)));
    // Guards the two indexes below. More entries may follow, since the click also moves the focus
    // from outside into the nested forms.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "Inner press " + std::to_string(WM_LBUTTONDOWN) + " at " + std::to_string(pi.X) + "," +
                          std::to_string(pi.Y));
    EXPECT_EQ(log[1], "A press " + std::to_string(WM_LBUTTONDOWN) + " at " + std::to_string(pa.X) + "," +
                          std::to_string(pa.Y));
}

TEST(Controls, TheContextPopupEventRunsFirstAndCanKeepTheMenuClosed)
{
    platform::testing::Harness h;
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    auto* p = new TPanel(f.get());
    p->SetParent(f.get());
    p->SetBounds(0, 0, 200, 100);
    auto* menu = new TPopupMenu(f.get());
    auto* item = new TMenuItem(menu);
    item->SetCaption("Unu");
    menu->Items()->Add(item);
    int popups = 0;
    p->SetPopupMenu(menu);
    f->Show();
    std::vector<std::string> log;
    bool keepClosed = false;
    p->OnContextPopup = [&](TObject*, TPoint at, bool& handled) {
        // The number of menus opened so far goes into the entry; a 0 at the first right click
        // proves that the event ran before the menu.
        log.push_back("context " + std::to_string(at.X) + "," + std::to_string(at.Y) + " menus " + std::to_string(popups));
        handled = keepClosed;
    };
    h.ExpectPopup([&](TPopupMenu&) -> TMenuItem* {
        ++popups;
        // Returning null closes the menu without choosing an item.
        return nullptr;
    });
    h.RightClick(p, 20, 30);
    EXPECT_EQ(log, (std::vector<std::string>{"context 20,30 menus 0"}));
    EXPECT_EQ(popups, 1);
    keepClosed = true;
    h.RightClick(p, 5, 6);
    EXPECT_EQ(popups, 1);
    // The event still ran for the second click; only the menu was held back, so popups stays at 1.
    EXPECT_EQ(log.size(), 2u);
}
