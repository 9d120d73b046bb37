// Drag and drop between the layer's controls: one drag at a time, driven by the mouse messages that reach
// any control. Events in the original's order: OnStartDrag on the source; OnDragOver on each target the
// mouse enters (dsDragEnter, then dsDragMove for every move, dsDragLeave when it leaves or the drag ends);
// OnDragDrop on the target that accepted the last move; OnEndDrag on the source.
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/backend/Backend.h"

#include <cstdlib>

namespace
{
struct DragState
{
    TControl *source = nullptr;
    TDragObject *object = nullptr; // the start handler's, not owned
    bool pending = false;          // waiting for the threshold
    bool active = false;
    TPoint start; // screen point of the press
    int threshold = 5;
    TControl *target = nullptr;
    TPoint targetPos; // in the target's client coordinates
    TPoint last;      // screen point of the last move
    bool accepted = false;
};
DragState g_drag;
TControl *g_autoPressed = nullptr;

bool IsMouseMsg(UINT m)
{
    return m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK;
}

TObject *SourceObject()
{
    return g_drag.object ? static_cast<TObject *>(g_drag.object) : g_drag.source;
}

// The innermost visible, enabled control under a screen point, on any shown form
TControl *FindTarget(const TPoint &screen)
{
    if (!Screen)
        return nullptr;
    for (int i = 0; i < Screen->FormCount(); ++i)
    {
        TCustomForm *f = Screen->Forms(i);
        if (!f->Visible() || !f->Enabled())
            continue;
        TWinControl *w = f;
        TPoint p = w->ScreenToClient(screen);
        if (!w->ClientRect().Contains(p))
            continue;
        for (;;)
        {
            TControl *child = w->ControlAtPos(p, false, true);
            if (!child)
                return w;
            auto *cw = dynamic_cast<TWinControl *>(child);
            if (!cw)
                return child;
            w = cw;
            p = w->ScreenToClient(screen);
        }
    }
    return nullptr;
}

void SetDragCursorShown(TCursor c)
{
    if (Screen)
        Screen->SetCursor(c);
}

bool Over(TControl *target, TDragState state)
{
    bool accept = false;
    platform::ControlAccess::DragOver(target, SourceObject(), g_drag.targetPos.X, g_drag.targetPos.Y, state, accept);
    return accept;
}

void Start()
{
    TControl *src = g_drag.source;
    g_drag.pending = false;
    g_drag.active = true;
    g_drag.object = nullptr;
    // the press that started it makes no click of the source
    src->Perform(WM_CANCELMODE);
    platform::ControlAccess::StartDrag(src, g_drag.object);
    if (g_drag.source)
        SetDragCursorShown(crNoDrop);
}

void MoveTo(const TPoint &screen)
{
    g_drag.last = screen;
    TControl *t = FindTarget(screen);
    if (t != g_drag.target)
    {
        if (g_drag.target)
            Over(g_drag.target, dsDragLeave);
        if (!g_drag.active)
            return;
        g_drag.target = t;
        g_drag.accepted = false;
        if (t)
        {
            g_drag.targetPos = t->ScreenToClient(screen);
            Over(t, dsDragEnter);
            if (!g_drag.active)
                return;
        }
    }
    if (g_drag.target)
    {
        g_drag.targetPos = g_drag.target->ScreenToClient(screen);
        g_drag.accepted = Over(g_drag.target, dsDragMove);
    }
    else
        g_drag.accepted = false;
    if (g_drag.active && g_drag.source)
        SetDragCursorShown(g_drag.accepted ? g_drag.source->DragCursor() : crNoDrop);
}

void Finish(bool drop)
{
    DragState d = g_drag;
    g_drag = DragState();
    SetDragCursorShown(crDefault);
    if (!d.active)
        return;
    const bool dropped = drop && d.target && d.accepted;
    TObject *src = d.object ? static_cast<TObject *>(d.object) : d.source;
    if (d.target)
    {
        bool ignored = false;
        platform::ControlAccess::DragOver(d.target, src, d.targetPos.X, d.targetPos.Y, dsDragLeave, ignored);
    }
    if (dropped)
        platform::ControlAccess::DragDrop(d.target, src, d.targetPos.X, d.targetPos.Y);
    if (d.source)
        platform::ControlAccess::EndDrag(d.source, dropped ? d.target : nullptr, dropped ? d.targetPos.X : 0,
                                         dropped ? d.targetPos.Y : 0);
}
} // namespace

namespace platform
{

bool DragMouse(TControl *c, UINT msg, int x, int y)
{
    if (!g_drag.source || !IsMouseMsg(msg))
        return false;
    const TPoint screen = c->ClientToScreen(TPoint(x, y));
    if (g_drag.pending)
    {
        if (msg == WM_MOUSEMOVE && (std::abs(screen.X - g_drag.start.X) > g_drag.threshold ||
                                    std::abs(screen.Y - g_drag.start.Y) > g_drag.threshold))
        {
            Guarded([] { Start(); });
            if (!g_drag.active)
                return true;
        }
        else
        {
            // a release before the threshold: a plain click
            if (msg == WM_LBUTTONUP || msg == WM_RBUTTONDOWN)
                g_drag = DragState();
            return false;
        }
    }
    switch (msg)
    {
    case WM_MOUSEMOVE:
        Guarded([&] { MoveTo(screen); });
        return true;
    case WM_LBUTTONUP:
        Guarded(
            [&]
            {
                // released where the last move left it: the drop goes to the target that answered that move
                if (screen != g_drag.last)
                    MoveTo(screen);
                Finish(true);
            });
        return true;
    case WM_RBUTTONDOWN:
        Guarded([] { Finish(false); });
        return true;
    default:
        return true;
    }
}

bool DragKey(std::uint16_t vk)
{
    if (vk != VK_ESCAPE || !g_drag.source || !g_drag.active)
        return false;
    Guarded([] { Finish(false); });
    return true;
}

void AutoDragPressed(TControl *c, UINT msg)
{
    g_autoPressed = msg == WM_LBUTTONDOWN && c->DragMode() == dmAutomatic && !g_drag.source ? c : nullptr;
}

void AutoDragStart()
{
    TControl *c = g_autoPressed;
    g_autoPressed = nullptr;
    if (c && !g_drag.source)
        c->BeginDrag(false);
}

void DragControlDestroyed(TControl *c)
{
    if (g_autoPressed == c)
        g_autoPressed = nullptr;
    if (g_drag.target == c)
    {
        g_drag.target = nullptr;
        g_drag.accepted = false;
    }
    if (g_drag.source == c)
    {
        g_drag = DragState();
        SetDragCursorShown(crDefault);
    }
}

void ControlAccess::DragOver(TControl *c, TObject *source, int x, int y, TDragState state, bool &accept)
{
    c->DragOver(source, x, y, state, accept);
}

void ControlAccess::DragDrop(TControl *c, TObject *source, int x, int y)
{
    c->DragDrop(source, x, y);
}

void ControlAccess::StartDrag(TControl *c, TDragObject *&object)
{
    c->DoStartDrag(object);
}

void ControlAccess::EndDrag(TControl *c, TObject *target, int x, int y)
{
    c->DoEndDrag(target, x, y);
}

} // namespace platform

// ---- TControl's part

void TControl::BeginDrag(bool Immediate, int Threshold)
{
    if (g_drag.source)
        return;
    g_drag = DragState();
    g_drag.source = this;
    g_drag.threshold = Threshold < 0 ? 5 : Threshold;
    g_drag.start = Mouse_CursorPos();
    g_drag.pending = true;
    if (Immediate)
        Start();
}

void TControl::EndDrag(bool Drop)
{
    if (g_drag.source == this)
        Finish(Drop);
}

bool TControl::Dragging() const
{
    return g_drag.source == this && g_drag.active;
}

void TControl::DoStartDrag(TDragObject *&DragObject)
{
    if (OnStartDrag)
        OnStartDrag(this, DragObject);
}

void TControl::DragOver(TObject *Source, int X, int Y, TDragState State, bool &Accept)
{
    Accept = false;
    if (OnDragOver)
    {
        Accept = true;
        OnDragOver(this, Source, X, Y, State, Accept);
    }
}

void TControl::DragDrop(TObject *Source, int X, int Y)
{
    if (OnDragDrop)
        OnDragDrop(this, Source, X, Y);
}

void TControl::DoEndDrag(TObject *Target, int X, int Y)
{
    if (OnEndDrag)
        OnEndDrag(this, Target, X, Y);
}
