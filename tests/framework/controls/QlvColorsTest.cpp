/*
 * Pins the colour table, the lookups by name and value and the colour arithmetic to exact numbers.
 * There is no fixture: the tests only read global tables, so their order doesn't matter. Plain
 * hexadecimal values have blue first and red last, so 0x3686FE has red FE, while RGB() takes red
 * first.
 */
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvImageSource.h"

#include <gtest/gtest.h>

#include <tuple>

TEST(ColourTable, PositionsAndNamesFollowTheStoredOrder)
{
    const std::tuple<int, const char*, TColor> rows[] = {
        {0, "clMenuTracking", 0x3686FE},  {4, "clPaper", 0xB6B6B6},     {10, "clInactiveTitleBar", 0x9A9A9A},
        {11, "clSystemColor", TColor(0xFF000000u)}, {12, "clScrollBar", clScrollBar}, {41, "clMenuBar", clMenuBar},
        {42, "clBlack", clBlack},          {64, "clNone", clNone},        {65, "clDefault", clDefault},
        {66, "clWebSnow", 0xFAFAFF},       {194, "clWebSteelBlue", 0xB48246}, {195, "clIntrari", 0xCBAE7E},
        {204, "clImplicitT", 0xA4A4A4},
    };
    // An entry inserted or dropped before the last sampled index shifts at least that row, so the
    // samples guard the order of the table as well as its values.
    for (const auto& [i, name, value] : rows) {
        EXPECT_STREQ(MColors[i].Name, name) << i;
        EXPECT_EQ(MColors[i].Value, value) << name;
    }
}

TEST(ColourArithmetic, LighterAndDarkerWorkPerComponentAndTruncate)
{
    struct Case { bool lighter; TColor in; int steps; TColor out; };
    // Lighter adds (c + 255) / steps to each component and stops at 255: 0 with 2 steps gives 127.
    // Darker takes away c / steps: 100 with 3 steps gives 66.67, cut to 66.
    const Case cases[] = {
        {true, RGB(0, 128, 255), 2, RGB(127, 255, 255)},
        {false, RGB(100, 50, 0), 3, RGB(66, 33, 0)},
        {true, 0xFFFFFF, 20, 0xFFFFFF},  // white unchanged
        {false, 0x000000, 2, 0x000000},  // black unchanged
        {false, 0x808080, 5, RGB(102, 102, 102)},
        {true, clBtnFace, 100, 0xF4F4F4}, // system colours resolved first: 240 + 495 / 100
        {true, RGB(10, 10, 10), 0, RGB(10, 10, 10)},  // failed arithmetic gives the colour back
        {false, RGB(10, 10, 10), 0, RGB(10, 10, 10)},
    };
    for (const Case& c : cases)
        EXPECT_EQ((c.lighter ? GetLighter(c.in, c.steps) : GetDarker(c.in, c.steps)), c.out)
            << std::hex << c.in << " steps " << std::dec << c.steps;
    // System colours are negative numbers, so a result of zero or more shows that the colour was
    // resolved.
    EXPECT_GE(GetLighter(clBtnFace, 3), 0) << "always a plain RGB colour";
}

TEST(ColourNames, ByNameAndByValue)
{
    EXPECT_EQ(ColorByName("clPaper"), 0xB6B6B6);
    EXPECT_EQ(ColorByName("CLpAPER"), 0xB6B6B6);
    // An unknown name falls back to white, but a malformed number after the $ throws.
    EXPECT_EQ(ColorByName("clNoSuchColour"), 0xFFFFFF);
    EXPECT_EQ(ColorByName("$FF"), 255);
    EXPECT_THROW(ColorByName("$XYZ"), EConvertError);
    // the last entry is reached only through the identifier mapping
    EXPECT_EQ(ColorByName("clImplicitT"), 0xFFFFFF);
    int32_t v = 0;
    EXPECT_TRUE(QlvIdentToColor("climplicitt", v));
    EXPECT_EQ(v, 0xA4A4A4);

    EXPECT_EQ(ColorByValue(TColor(0xFF000000u)), "clSystemColor"); // wins over clScrollBar
    EXPECT_EQ(ColorByValue(0x808080), "clGray");                   // wins over clDkGray and clWebGray
    EXPECT_EQ(ColorByValue(0x123456), "$123456");
    EXPECT_EQ(ColorByValue(0xA4A4A4), "$A4A4A4");
    String name;
    EXPECT_TRUE(QlvColorToIdent(0xA4A4A4, name));
    EXPECT_EQ(name, "clImplicitT");
    // "clPaper" is entry 4, just past the last index searched here.
    EXPECT_FALSE(IdentToInt("clPaper", v, MColors, 3)) << "searches entries 0..MapHigh only";
}

TEST(ColourCycles, Lengths)
{
    EXPECT_EQ(CuloriMulti[0], 0xD39981);
    EXPECT_EQ(CuloriMulti[7], 0xAEC477);
    EXPECT_EQ(CuloriCmd[0], 0xC2FAFE);
    EXPECT_EQ(CuloriCmd[48], 0x6C8BED);
    EXPECT_EQ(CuloriCmdLen, 48);
}

TEST(ContrastColours, FontAndShadeAgainstABackground)
{
    EXPECT_EQ(ProperFontColor(0x808080), 0x000000); // sum 384: light
    EXPECT_EQ(ProperFontColor(0x7F7F7F), 0xFFFFFF); // sum 381: dark
    // The system colour is resolved before its components are added up.
    EXPECT_EQ(ProperFontColor(clBtnFace), 0x000000);
    EXPECT_EQ(ProperContrastColor(clBtnFace, 20, 2), clBtnFace);
    EXPECT_EQ(ProperContrastColor(0xFFFFFF, 20, 2), 0xFFFFFF);
    EXPECT_EQ(ProperContrastColor(0x000000, 20, 2), 0x000000);
    // Darkened with the last argument as steps: 32 - 32 / 2 = 16, which is 0x10. The lighter case
    // below uses the middle argument.
    EXPECT_EQ(ProperContrastColor(0x202020, 20, 2), 0x101010);
    EXPECT_EQ(ProperContrastColor(0xC0C0C0, 20, 2), 0xD6D6D6); // lighter: 192 + 447 / 20
}
