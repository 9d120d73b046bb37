/*
 * Gives a Qt editor widget the font, colours, place and scroll bars of the control that hosts it,
 * and draws the host's sunken edge around it. Nothing is remembered here, so a changed setting
 * shows only after the matching function is called again.
 */
#include "platform/vcl/backend/NativeInput.h"

#include <QAbstractScrollArea>
#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace platform {

void StyleNative(QWidget* w, const TFont* font, TColor color)
{
    w->setFont(MakeQFont(*font));
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, ToQColor(color));
    pal.setColor(QPalette::Window, ToQColor(color));
    pal.setColor(QPalette::Text, ToQColor(font->Color()));
    pal.setColor(QPalette::WindowText, ToQColor(font->Color()));
    w->setPalette(pal);
}

void PaintSunkenFrame(const TMessage& m, int width, int height)
{
    auto* canvas = reinterpret_cast<TCanvas*>(m.WParam);
    if (!canvas || !GraphicsAccess::Painter(*canvas))
        return;
    canvas->BeginPaint(GraphicsAccess::Painter(*canvas), TRect(0, 0, width, height));
    TRect r(0, 0, width, height);
    DrawEdge(canvas, r, EDGE_SUNKEN, BF_RECT);
}

void PlaceNative(QWidget* w, int width, int height, bool border)
{
    const int b = border ? 2 : 0;
    // With a border, a 100x20 host leaves the editor 96x16 at (2,2). A host narrower than 4 pixels
    // gives size 0, not a negative one.
    w->setGeometry(b, b, std::max(0, width - 2 * b), std::max(0, height - 2 * b));
}

void SetNativeScrollBars(QAbstractScrollArea* w, TScrollStyle style)
{
    w->setVerticalScrollBarPolicy(style == ssVertical || style == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    w->setHorizontalScrollBarPolicy(style == ssHorizontal || style == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

}
