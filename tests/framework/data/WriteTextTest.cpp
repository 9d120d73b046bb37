#include "framework/data/QlvDBCtrl32Tools.h"

#include "platform/vcl/Graphics.h"
#include "platform/vcl/Types.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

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
// First and last inked column of a cell's picture, -1 when blank.
std::pair<int, int> InkColumns(const std::vector<TColor> &px)
{
    int first = -1, last = -1;
    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 24; ++y)
            if (px[size_t(y * 80 + x)] != clWhite)
            {
                if (first < 0)
                    first = x;
                last = x;
            }
    return {first, last};
}

TEST(WriteText, TextSitsWhereItsAlignmentPutsIt)
{
    // The drawing rectangle spans columns 12..69 of the target (the cell at 10, offset 2, right edge excluded).
    const int left = 12, right = 69;
    for (const char *text : {"12,50", "Articol"})
    {
        const auto [l0, r0] = InkColumns(Cell(text, 0, false));
        const auto [l1, r1] = InkColumns(Cell(text, 1, false));
        const auto [l2, r2] = InkColumns(Cell(text, 2, false));
        EXPECT_LE(l0 - left, 1) << "left: " << text;
        EXPECT_LE(right - r1, 2) << "right: " << text;
        EXPECT_GT(l1 - left, 10) << "right: " << text;
        EXPECT_LE(std::abs((l2 - left) - (right - r2)), 3) << "centred: " << text;
        EXPECT_GT(right - r2, 5) << "centred: " << text;
    }
}
} // namespace
