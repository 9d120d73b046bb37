/*
 * Lets a borderless top-level form own a window frame, by sending it the Windows non-client
 * messages from Qt events. UpdateNonClient asks the form for its client rectangle and stores the
 * difference as margins in a Frame. The form draws into the Frame's image through GetWindowCanvas,
 * and PaintNonClient copies that image to the screen outside the client area. Presses and moves
 * over the margins become WM_NC messages in NonClientMouse. A form without a Frame entry has no
 * margins and is passed over by all of these.
 */
#include "platform/vcl/NonClient.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/backend/Backend.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include <map>
#include <memory>

namespace platform {
namespace {

// canvas is bound to the address of image, so the two must stay in the same Frame. The w and h of
// -1 match no real size, which makes the first EnsureImage build the image.
struct Frame
{
    TRect margins;           // left, top, right, bottom widths
    QImage image;            // the whole window as its frame was last drawn
    std::unique_ptr<TCanvas> canvas;
    bool painted = false;
    int w = -1, h = -1;
};

// A map keeps its elements in place when others are added, so Frame pointers and the bound image
// address hold until that entry is erased. The key is a bare pointer: the entry has to go before
// the control's memory is reused.
std::map<const TWinControl*, Frame>& Frames()
{
    static std::map<const TWinControl*, Frame> frames;
    return frames;
}

// A form being destroyed does not count, so none of the non-client messages reach a half-destroyed
// one.
bool Frameless(const TWinControl* c)
{
    auto* f = dynamic_cast<const TCustomForm*>(c);
    return f && !f->Parent() && f->BorderStyle() == bsNone && !f->ComponentState().Contains(csDestroying);
}

Frame* FrameOf(const TWinControl* c)
{
    auto it = Frames().find(c);
    return it == Frames().end() ? nullptr : &it->second;
}

void EnsureImage(Frame& fr, const TWinControl* c)
{
    if (fr.w == c->Width() && fr.h == c->Height() && !fr.image.isNull())
        return;
    QImage img(std::max(1, c->Width()), std::max(1, c->Height()), QImage::Format_RGB32);
    img.fill(ToQColor(const_cast<TWinControl*>(c)->Color()));
    if (!fr.image.isNull()) {
        QPainter p(&img);
        p.drawImage(0, 0, fr.image);
    }
    // The canvas is detached before its image is replaced and bound again afterwards. The old
    // picture was copied over first, so what was drawn stays visible until painted = false brings
    // a new WM_NCPAINT.
    if (fr.canvas)
        fr.canvas->BindImage(nullptr);
    fr.image = img;
    fr.w = c->Width();
    fr.h = c->Height();
    fr.painted = false;
    if (fr.canvas)
        fr.canvas->BindImage(&fr.image);
}

}

// Asks the window for its client rectangle; true when the margins changed
bool UpdateNonClient(TWinControl* c)
{
    if (!Frameless(c)) {
        if (FrameOf(c)) {
            Frames().erase(c);
            return true;
        }
        return false;
    }
    TNCCalcSizeParams params;
    const TRect window = Bounds(c->Left(), c->Top(), c->Width(), c->Height());
    params.rgrc[0] = params.rgrc[1] = params.rgrc[2] = window;
    Guarded([&] { c->Perform(WM_NCCALCSIZE, 1, LPARAM(&params)); });
    const TRect r = params.rgrc[0];
    // A window at (100,50) sized 400x300 whose handler answers 104,80,496,346 gets margins
    // 4,30,4,4. A client rectangle larger than the window gives 0, not a negative margin.
    const TRect m(std::max(0, r.Left - window.Left), std::max(0, r.Top - window.Top), std::max(0, window.Right - r.Right),
                  std::max(0, window.Bottom - r.Bottom));
    Frame* fr = FrameOf(c);
    if (!fr) {
        if (m.Left == 0 && m.Top == 0 && m.Right == 0 && m.Bottom == 0)
            return false;
        fr = &Frames()[c];
    }
    const bool changed = fr->margins.Left != m.Left || fr->margins.Top != m.Top || fr->margins.Right != m.Right ||
                         fr->margins.Bottom != m.Bottom;
    fr->margins = m;
    if (fr->w != c->Width() || fr->h != c->Height())
        fr->painted = false;
    return changed;
}

void ForgetNonClient(const TWinControl* c) { Frames().erase(c); }

void PaintNonClient(TWinControl* c, QPainter& p)
{
    Frame* fr = FrameOf(c);
    if (!fr || !Frameless(c))
        return;
    EnsureImage(*fr, c);
    if (!fr->painted) {
        // Set before the message, so a handler that calls RecalcNonClient can clear it again and
        // get another WM_NCPAINT at the next paint. The handler may also drop the frame, hence the
        // new lookup after it.
        fr->painted = true;
        Guarded([&] { c->Perform(WM_NCPAINT, 1, 0); });
        fr = FrameOf(c);
        if (!fr)
            return;
    }
    const TRect m = fr->margins;
    QRegion nc(0, 0, c->Width(), c->Height());
    nc -= QRegion(m.Left, m.Top, std::max(0, c->Width() - m.Left - m.Right), std::max(0, c->Height() - m.Top - m.Bottom));
    p.save();
    p.setClipRegion(nc);
    p.drawImage(0, 0, fr->image);
    p.restore();
}

void NonClientActivate(TWinControl* c, bool active)
{
    if (FrameOf(c) && Frameless(c))
        Guarded([&] { c->Perform(WM_NCACTIVATE, active ? 1 : 0, 0); });
}

// Returns true when the event is used up and must not go on as a client click, which includes the
// case where a handler freed the form. While a control holds the capture the frame takes nothing.
bool NonClientMouse(TWinControl* c, const QMouseEvent* e, UINT msg)
{
    Frame* fr = FrameOf(c);
    if (!fr || !Frameless(c))
        return false;
    const QPoint pos = e->position().toPoint();
    const TRect m = fr->margins;
    const TRect client(m.Left, m.Top, c->Width() - m.Right, c->Height() - m.Bottom);
    if (client.Contains(TPoint(pos.x(), pos.y())) || GetCaptureControl())
        return false;
    // ClientToScreen expects client coordinates, so the margins come off first; a point on the
    // frame itself turns negative there.
    const TPoint sp = c->ClientToScreen(TPoint(pos.x() - m.Left, pos.y() - m.Top));
    const HWND h = c->Handle();
    LRESULT ht = HTNOWHERE;
    Guarded([&] { ht = c->Perform(WM_NCHITTEST, 0, MakeLParam(sp.X, sp.Y)); });
    if (!ControlOfHandle(h))
        return true;
    Guarded([&] { c->Perform(WM_SETCURSOR, h, MakeLParam(int(ht), int(msg))); });
    if (!ControlOfHandle(h))
        return true;
    UINT nc = 0;
    switch (msg) {
    case WM_LBUTTONDOWN: nc = WM_NCLBUTTONDOWN; break;
    case WM_LBUTTONUP: nc = WM_NCLBUTTONUP; break;
    case WM_LBUTTONDBLCLK: nc = WM_NCLBUTTONDBLCLK; break;
    case WM_RBUTTONDOWN: nc = WM_NCRBUTTONDOWN; break;
    case WM_RBUTTONUP: nc = WM_NCRBUTTONUP; break;
    case WM_MOUSEMOVE: nc = WM_NCMOUSEMOVE; break;
    default: return true;
    }
    if (ht != HTCLIENT && ht != HTNOWHERE)
        Guarded([&] { c->Perform(nc, WPARAM(ht), MakeLParam(sp.X, sp.Y)); });
    return true;
}

TRect Margins(const TWinControl* c)
{
    const Frame* fr = FrameOf(c);
    return fr ? fr->margins : TRect();
}

}

// The canvas belongs to the Frame: callers must not delete it, nor keep it once the frame is
// forgotten.
TCanvas* GetWindowCanvas(HWND wnd)
{
    TWinControl* c = platform::ControlOfHandle(wnd);
    if (!c)
        return nullptr;
    platform::Frame* fr = platform::FrameOf(c);
    if (!fr || !platform::Frameless(c))
        return nullptr;
    platform::EnsureImage(*fr, c);
    if (!fr->canvas) {
        fr->canvas = std::make_unique<TCanvas>();
        fr->canvas->BindImage(&fr->image);
    }
    fr->canvas->Font()->Assign(c->Font());
    return fr->canvas.get();
}

void ReleaseWindowCanvas(HWND wnd)
{
    if (TWinControl* c = platform::ControlOfHandle(wnd); c && c->Host())
        c->Host()->update();
}

// The margins are settled before the form realigns, since its children are laid out in the new
// client area. Clearing painted makes the next paint ask for the frame again even when the margins
// stayed the same.
void RecalcNonClient(TWinControl* form)
{
    if (!form)
        return;
    if (platform::UpdateNonClient(form))
        form->Realign();
    if (platform::Frame* fr = platform::FrameOf(form))
        fr->painted = false;
    form->Invalidate();
}

TRect NonClientMargins(const TWinControl* c) { return platform::Margins(c); }
