// A frameless window that draws its own title bar: client rectangle, frame painting, hit codes and the mouse
// messages over the frame in order; and the application-wide keyboard hook.
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/KeyboardHook.h"
#include "platform/vcl/NonClient.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {
// Checks how a window that draws its own title bar handles frame messages, and how keyboard hooks
// chain. TTitledWindow shrinks its client rectangle in WM_NCCALCSIZE, paints the title strip on
// WM_NCPAINT and names the parts of the frame in WM_NCHITTEST; the code it returns there, HTBUTTON
// among them, comes back as WParam of the frame's button messages. Its log keeps messages as text,
// so tests clear it after Show and then compare content and order. In the hook test two hooks and
// an edit write to one shared list.
constexpr int TitleHeight = 30, HTBUTTON = 129;

class TTitledWindow : public TForm
{
public:
    explicit TTitledWindow(TComponent* owner) : TForm(owner)
    {
        SetBorderStyle(bsNone);
        SetBounds(100, 50, 300, 200);
        SetColor(clWhite);
    }
    std::vector<String> log;
    TColor titleColor = clNavy;
    // Counts WM_NCPAINT only; a direct call of Redraw leaves it unchanged.
    int ncPaints = 0;
    // The close button of the title bar, in window coordinates
    static TRect Button() { return TRect(260, 5, 285, 25); }
    // Draws from the window's corner, not the client's: the strip covers rows 0 to 30, the 31 rows
    // that WMNCCalcSize takes off the top. The button must follow the strip, which would otherwise
    // cover it.
    void Redraw()
    {
        if (TCanvas* c = GetWindowCanvas(Handle())) {
            c->Brush()->SetColor(titleColor);
            c->FillRect(TRect(0, 0, Width(), TitleHeight + 1));
            c->Brush()->SetColor(clRed);
            c->FillRect(Button());
            ReleaseWindowCanvas(Handle());
        }
    }
private:
    // rgrc[0] arrives as the window rectangle and leaves as the client rectangle: 300 x 200 loses
    // 1 + 1 columns and 31 + 1 rows, leaving 298 x 168.
    void WMNCCalcSize(TMessage& m)
    {
        auto* p = reinterpret_cast<TNCCalcSizeParams*>(m.LParam);
        p->rgrc[0].Top += TitleHeight + 1;
        p->rgrc[0].Left += 1;
        p->rgrc[0].Right -= 1;
        p->rgrc[0].Bottom -= 1;
        m.Result = 0;
    }
    // LParam packs a screen position, so the window's corner comes off first: with the window at
    // (100, 50), screen (370, 65) becomes (270, 15), inside the button. The button lies within the
    // title rows and must be tested before the caption. Row 30, between title and client, gives
    // HTBORDER.
    void WMNCHitTest(TMessage& m)
    {
        const TPoint p(SmallLo(m.LParam) - Left(), SmallHi(m.LParam) - Top());
        const TRect client(1, TitleHeight + 1, Width() - 1, Height() - 1);
        m.Result = client.Contains(p) ? HTCLIENT : Button().Contains(p) ? HTBUTTON : p.Y < TitleHeight ? HTCAPTION : HTBORDER;
        log.push_back(QStringLiteral("hittest %1").arg(m.Result));
    }
    // The low word of LParam is the hit code, the high word the mouse message behind it, logged in
    // hex: 201 is WM_LBUTTONDOWN.
    void WMSetCursor(TMessage& m)
    {
        log.push_back(QStringLiteral("setcursor %1 %2").arg(SmallLo(m.LParam)).arg(std::uint16_t(SmallHi(m.LParam)), 0, 16));
        TForm::Dispatch(m);
    }
    void WMNCPaint(TMessage&) { ++ncPaints; Redraw(); }
    void WMNCActivate(TMessage& m) { log.push_back(QStringLiteral("ncactivate %1").arg(m.WParam)); }
    // Handles press and release alike. A hit on the window's own button ends here; other hit codes
    // go on to the inherited handling.
    void WMNCButton(TMessage& m)
    {
        log.push_back(QStringLiteral("nc %1 %2").arg(m.Msg, 0, 16).arg(m.WParam));
        if (m.WParam != HTBUTTON)
            TForm::Dispatch(m);
    }
    VCL_MESSAGE_MAP(TTitledWindow, TForm, {WM_NCCALCSIZE, &TTitledWindow::WMNCCalcSize},
                    {WM_NCHITTEST, &TTitledWindow::WMNCHitTest}, {WM_SETCURSOR, &TTitledWindow::WMSetCursor},
                    {WM_NCPAINT, &TTitledWindow::WMNCPaint}, {WM_NCACTIVATE, &TTitledWindow::WMNCActivate},
                    {WM_NCLBUTTONDOWN, &TTitledWindow::WMNCButton}, {WM_NCLBUTTONUP, &TTitledWindow::WMNCButton})
};
}

TEST(Frameless, ClientAreaIsWhatTheWindowLeavesAndTheFrameIsItsOwnPainting)
{
    platform::testing::Harness h;
    std::unique_ptr<TTitledWindow> f(NewForm<TTitledWindow>(nullptr));
    auto* body = new TPanel(f.get());
    body->SetParent(f.get());
    body->SetAlign(alClient);
    body->SetBevelOuter(bvNone);
    body->SetColor(clLime);
    f->Show();
    EXPECT_EQ(f->ClientRect(), TRect(0, 0, 298, 168));
    // This TRect holds four widths (left, top, right, bottom), not two corners.
    EXPECT_EQ(NonClientMargins(f.get()), TRect(1, TitleHeight + 1, 1, 1));
    EXPECT_EQ(body->BoundsRect(), TRect(0, 0, 298, 168));
    QImage img = h.Grab(f.get());
    EXPECT_EQ(h.Pixel(img, 10, 10), clNavy);      // title bar
    EXPECT_EQ(h.Pixel(img, 270, 15), clRed);      // its button
    EXPECT_EQ(h.Pixel(img, 10, 40), clLime);      // the aligned child starts below the title
    EXPECT_EQ(f->ncPaints, 1);

    // the window repaints a part of its frame on its own, outside any paint
    f->titleColor = clMaroon;
    f->Redraw();
    img = h.Grab(f.get());
    EXPECT_EQ(h.Pixel(img, 10, 10), clMaroon);
    EXPECT_EQ(h.Pixel(img, 10, 40), clLime);

    // a new size asks for the client rectangle again and paints the frame again
    f->SetBounds(100, 50, 400, 250);
    EXPECT_EQ(body->BoundsRect(), TRect(0, 0, 398, 218));
    img = h.Grab(f.get());
    // The direct Redraw above was not counted, so the second paint comes from the resize.
    EXPECT_EQ(f->ncPaints, 2);
    EXPECT_EQ(h.Pixel(img, 380, 10), clMaroon);
}

TEST(Frameless, FrameClicksCarryTheWindowsOwnHitCodeOnPressAndOnRelease)
{
    platform::testing::Harness h;
    std::unique_ptr<TTitledWindow> f(NewForm<TTitledWindow>(nullptr));
    f->Show();
    f->log.clear();
    // client coordinates: the frame lies above and left of the client's origin
    const TPoint o(1, TitleHeight + 1);
    // Client (269, -16) is (270, 15) in the window, inside the button.
    h.Click(f.get(), 270 - o.X, 15 - o.Y);
    const std::vector<String> want = {
        "setcursor 1 201",                                       // every press tells the form first
        "hittest 129", "setcursor 129 201", "nc a1 129",         // press on the button
        "hittest 129", "setcursor 129 202", "nc a2 129",         // release: the window acts on it
    };
    EXPECT_EQ(f->log, want);
    // a press in the client area is an ordinary click
    f->log.clear();
    int clicks = 0;
    f->OnClick = [&](TObject*) { ++clicks; };
    h.Click(f.get(), 20, 20);
    EXPECT_EQ(clicks, 1);
    // Hit tests and cursor messages may appear here; the trailing space keeps "ncactivate" from
    // matching as well.
    for (const String& s : f->log)
        EXPECT_FALSE(s.startsWith(QLatin1String("nc "))) << s.toStdString();
}

TEST(Frameless, ActivationChangesReachTheFrame)
{
    platform::testing::Harness h;
    std::unique_ptr<TTitledWindow> f(NewForm<TTitledWindow>(nullptr));
    std::unique_ptr<TForm> other(NewForm<TForm>(nullptr));
    f->Show();
    f->log.clear();
    other->Show();
    other->SetFocus();
    f->SetFocus();
    // Showing and focusing the other form brings a single deactivation, not two.
    EXPECT_EQ(f->log, (std::vector<String>{"ncactivate 0", "ncactivate 1"}));
}

TEST(KeyboardHook, SeesEveryKeyFirstInOrderAndCanKeepOne)
{
    platform::testing::Harness h;
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    auto* e = new TEdit(f.get());
    e->SetParent(f.get());
    f->Show();
    e->SetFocus();
    std::vector<String> log;
    e->OnKeyDown = [&](TObject*, std::uint16_t& k, TShiftState) { log.push_back(QStringLiteral("edit %1").arg(k)); };
    // Declared before the lambdas, which capture them by reference: each hook passes its own
    // handle to CallNextHookEx, and that handle exists only after SetWindowsHookEx returns.
    HHOOK outer = 0, inner = 0;
    inner = SetWindowsHookEx(WH_KEYBOARD, [&](int code, WPARAM k, LPARAM l) -> LRESULT {
        // Bit 31 of LParam is 0 for a press and 1 for a release.
        log.push_back(QStringLiteral("inner %1 %2 %3").arg(code).arg(k).arg(std::uint32_t(l) >> 31));
        return CallNextHookEx(inner, code, k, l);
    });
    // Installed last and therefore called first.
    outer = SetWindowsHookEx(WH_KEYBOARD, [&](int code, WPARAM k, LPARAM l) -> LRESULT {
        log.push_back(QStringLiteral("outer %1 %2").arg(k).arg(std::uint32_t(l) >> 31));
        if (k == 'F')
            return 1;   // kept: neither the next hook nor the edit sees it
        return CallNextHookEx(outer, code, k, l);
    });
    EXPECT_EQ(SetWindowsHookEx(99, [](int, WPARAM, LPARAM) -> LRESULT { return 0; }), HHOOK(0));
    h.Key(e, 'A');
    h.Key(e, 'F');
    // A (65) passes both hooks on press and release; the edit logs only the press, having just a
    // key-down handler. F (70) stops at the outer hook both times, so its letter is missing from
    // the text too.
    const std::vector<String> want = {"outer 65 0", "inner 0 65 0", "edit 65", "outer 65 1", "inner 0 65 1",
                                      "outer 70 0", "outer 70 1"};
    EXPECT_EQ(log, want);
    EXPECT_EQ(e->Text(), QStringLiteral("a"));
    EXPECT_TRUE(UnhookWindowsHookEx(outer));
    EXPECT_TRUE(UnhookWindowsHookEx(inner));
    EXPECT_FALSE(UnhookWindowsHookEx(inner));
    log.clear();
    h.Key(e, 'B');
    EXPECT_EQ(log, (std::vector<String>{"edit 66"}));
}
