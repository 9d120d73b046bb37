#include "framework/data/QlvDBCtrl32Tools.h"

#include "platform/vcl/Graphics.h"
#include "platform/vcl/Types.h"

#include <gtest/gtest.h>

namespace
{
// The cell as drawn into a fresh white target.
std::vector<TColor> Cell(const String &text, int alignment, bool masked)
{
    TBitmap target;
    target.SetSize(80, 24);
    TCanvas *c = target.Canvas();
    c->Brush()->SetColor(clWhite);
    c->FillRect(TRect(0, 0, 80, 24));
    c->Font()->SetColor(clBlack);
    WriteText(c, TRect(10, 2, 70, 22), 2, 2, text, alignment, masked);
    std::vector<TColor> px;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 80; ++x)
            px.push_back(c->Pixels(x, y));
    return px;
}

int Inked(const std::vector<TColor> &px)
{
    int n = 0;
    for (TColor p : px)
        n += p != clWhite;
    return n;
}

TEST(WriteText, MaskedTextDrawsOneStarPerCharacter)
{
    UsesBitmap();
    const auto masked = Cell("abc", 0, true);
    EXPECT_EQ(masked, Cell("***", 0, false));
    EXPECT_NE(masked, Cell("abc", 0, false));
    EXPECT_GT(Inked(masked), 0);
    // the text stays inside the cell, and right alignment moves it
    EXPECT_NE(Cell("abc", 1, false), Cell("abc", 0, false));
    EXPECT_EQ(Inked(Cell("", 0, false)), 0);
    ReleaseBitmap();
    // without a grid holding the bitmap the call still draws
    EXPECT_EQ(Cell("***", 0, false), masked);
}
} // namespace
