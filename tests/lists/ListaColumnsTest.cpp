// List columns and titles: number formats, the saved column and title rows read back, and the rules that
// loading applies to totals, sizes and captions.

#include "lists/ListaColumns.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

#include <gtest/gtest.h>

namespace
{
// The columns of the administration table of list columns, as the engine hands them over.
std::unique_ptr<TMemTable> ColsTable(bool withCalcExpresie = true)
{
    // With withCalcExpresie false the table lacks CALCEXPRESIE, the gap that the failing-load test
    // runs into. The other tests use the full set, since SaveToDataSet raises when a field is
    // missing.
    auto t = std::make_unique<TMemTable>();
    auto &d = t->FieldDefs();
    for (const char *s : {"FIELDNAME", "TOTAL", "FONTNAME", "CALCFIELDNAME", "ALIAS", "DISPLAY", "OBS"})
        d.Add(s, ftString, 200);
    if (withCalcExpresie)
        d.Add("CALCEXPRESIE", ftString, 2000);
    for (const char *s : {"SEPARATOR", "NUMERICFIELD", "CALCULATA", "VISIBLE"})
        d.Add(s, ftBoolean);
    for (const char *s : {"ALIGNMENT", "COLOR", "DECIMALPLACES", "WIDTH", "RIGHTLINE", "BOTTOMLINE", "FONTSTYLE",
                          "FONTSIZE", "FONTCOLOR", "USERCOLUMN", "FIELDSIZE", "FIELDTYPE", "GraficORD", "STYLES"})
        d.Add(s, ftInteger);
    t->CreateDataSet();
    return t;
}

std::unique_ptr<TMemTable> TitsTable()
{
    auto t = std::make_unique<TMemTable>();
    auto &d = t->FieldDefs();
    for (const char *s : {"CAPTION", "CAPTION1", "FONTNAME"})
        d.Add(s, ftString, 200);
    for (const char *s : {"TITLENR", "ALIGNMENT", "COLOR", "FONTSTYLE", "FONTSIZE", "FONTCOLOR", "RIGHTLINE",
                          "BOTTOMLINE"})
        d.Add(s, ftInteger);
    t->CreateDataSet();
    return t;
}

// Saves the column into a new row the way the engine does (its own fields first), then loads a fresh column.
std::unique_ptr<TQlvListColumn> RoundTrip(TQlvListColumn &c, TMemTable &t, bool visible = true)
{
    // The posted row stays current, so LoadFromDataSet reads exactly what was just saved, and a
    // caller can look at the raw fields, such as TOTAL, through the same table afterwards. The
    // column is taken by plain reference because saving may change it: a width of -1 is replaced
    // in the column itself.
    t.Append();
    t.FieldByName("VISIBLE")->SetAsBoolean(visible);
    t.FieldByName("STYLES")->SetAsInteger(c.FAfisareZerouri ? 1 : 0);
    c.SaveToDataSet(t);
    t.Post();
    auto back = std::make_unique<TQlvListColumn>();
    back->LoadFromDataSet(t, false);
    return back;
}
} // namespace

TEST(ListColumn, NumberFormatFollowsDecimalsSeparatorAndZeros)
{
    // The format uses a comma for thousands and a point for decimals, while sZero is written with
    // a decimal comma. With zeros off it is the text of a formatted zero, 0,00 for two decimals;
    // with zeros on it becomes x?, which matches no formatted number.
    struct Case { int dec; bool sep, zeros; const char *format, *zero; };
    const Case cases[] = {
        {2, true, false, "#,##0.00", "0,00"},
        {0, false, false, "#", "0"},
        {3, false, true, "#0.000", "x?"},
        {0, true, true, "#,##0", "x?"},
        {1, false, false, "0.0", "0,0"},
    };
    TMemTable t;
    t.FieldDefs().Add("VAL", ftFloat);
    t.FieldDefs().Add("DEN", ftString, 20);
    t.CreateDataSet();
    for (const Case &k : cases)
    {
        TQlvListColumn c;
        c.SetField(t.FieldByName("VAL"));
        c.SetDecimals(k.dec);
        c.SetThousandSeparator(k.sep);
        c.SetAfisareZerouri(k.zeros);
        c.SetNumberFormat();
        EXPECT_EQ(t.FieldByName("VAL")->DisplayFormat(), k.format) << k.dec << k.sep << k.zeros;
        EXPECT_EQ(c.sZero, k.zero) << k.dec << k.sep << k.zeros;
    }
    // A text column keeps no number format and a zero text no cell shows.
    TQlvListColumn text;
    text.SetField(t.FieldByName("DEN"));
    text.SetDecimals(2);
    EXPECT_EQ(text.sZero, "x?");
    EXPECT_TRUE(t.FieldByName("DEN")->DisplayFormat().isEmpty());
}

TEST(ListColumn, TotalIsSavedAsOneLetterAndLoadedByItsRules)
{
    // The three flags go into the saved column. F stands for no total, T for a plain one and E for
    // one computed by an expression; the last two members are what a fresh column makes of the
    // letter.
    struct Case { const char *name; bool total, calc, expr; const char *letter; bool hasTotal, totalExpr; };
    // Saving picks the letter from the flags whatever the name; loading then applies the name's
    // rule. NRCRT stores T and EXP_1 stores E, yet both come back without a total, while NRG_2
    // stores F and comes back with one.
    const Case cases[] = {
        {"VAL", false, false, false, "F", false, false},
        {"VAL", true, false, false, "T", true, false},
        {"VAL", true, true, true, "E", true, true},
        {"VAL", true, false, true, "T", true, false}, // an expression total needs a calculated column
        {"NRCRT", true, false, false, "T", false, false},
        {"EXP_1", true, true, true, "E", false, false},
        {"NRG_2", false, false, false, "F", true, false},
    };
    auto t = ColsTable();
    for (const Case &k : cases)
    {
        TQlvListColumn c;
        c.SetFieldName(k.name);
        c.FHasTotal = k.total;
        c.FCalculata = k.calc;
        c.FTotalExpresie = k.expr;
        auto back = RoundTrip(c, *t);
        EXPECT_EQ(t->FieldByName("TOTAL")->AsString(), k.letter) << k.name;
        EXPECT_EQ(back->FHasTotal, k.hasTotal) << k.name;
        EXPECT_EQ(back->FTotalExpresie, k.totalExpr) << k.name;
    }
    // A stored "E" on a column that is no longer calculated reads as a plain total.
    t->Append();
    TQlvListColumn c;
    c.SetFieldName("VAL");
    c.SaveToDataSet(*t);
    // RoundTrip cannot build this row, because saving writes E just for a calculated column with
    // an expression total. The letter is put in by hand, after SaveToDataSet, which would
    // otherwise write its own value over it.
    t->FieldByName("TOTAL")->SetAsString("E");
    t->FieldByName("CALCULATA")->SetAsBoolean(false);
    t->FieldByName("VISIBLE")->SetAsBoolean(true);
    t->FieldByName("STYLES")->SetAsInteger(0);
    t->Post();
    TQlvListColumn e;
    e.LoadFromDataSet(*t, false);
    EXPECT_TRUE(e.FHasTotal);
    EXPECT_FALSE(e.FTotalExpresie);
}

TEST(ListColumn, RoundTripKeepsFormatLinesAndKinds)
{
    auto t = ColsTable();
    TQlvListColumn c;
    c.SetFieldName("valoare");
    c.FHasTotal = true;
    c.SetThousandSeparator(true);
    c.SetDecimals(2);
    c.SetAfisareZerouri(true);
    c.SetAlignment(TAlignment(laRight));
    c.SetColor(RGB(200, 100, 50));
    c.SetWidth(120);
    c.FRightStyle = lsDouble;
    c.FBottomStyle = lsNone;
    c.Font()->SetName("Tahoma");
    c.Font()->SetStyle(TFontStyles{fsItalic, fsUnderline});
    c.Font()->SetSize(11);
    c.FNumericField = true;
    c.FFilter = "[A]+[B]";
    c.FGrafSortedWay = -1;
    c.Suplimentara = true;
    c.Pivotata = true;
    c.Alias = "T1";
    c.FDisplayName = "Valoare";
    c.SetObservatii("obs");
    c.Sz = 12;
    c.SetTipCol(1);
    c.GraficOrd = 3;
    auto b = RoundTrip(c, *t);
    EXPECT_EQ(b->FieldName(), "VALOARE");
    EXPECT_FALSE(b->NewOne);
    EXPECT_TRUE(b->PreviouslyVisible);
    EXPECT_TRUE(b->FThousandSeparator);
    EXPECT_EQ(b->FDecimals, 2);
    EXPECT_TRUE(b->FAfisareZerouri);
    EXPECT_EQ(b->Alignment(), laRight);
    EXPECT_EQ(b->Color(), RGB(200, 100, 50));
    // No field of the table holds this colour; it is worked out from the main one, channel by
    // channel: 200, 100 and 50 each lose a tenth and give 180, 90 and 45.
    EXPECT_EQ(b->FZebraColor, RGB(180, 90, 45)) << "a tenth darker";
    EXPECT_EQ(b->GetWidth(), 120);
    EXPECT_EQ(b->FRightStyle, lsDouble);
    EXPECT_EQ(b->FBottomStyle, lsNone);
    EXPECT_EQ(b->Font()->Name(), "Tahoma");
    EXPECT_EQ(b->Font()->Style(), (TFontStyles{fsItalic, fsUnderline}));
    // The styles are stored as a sum of bits, with bold 1, italic 2, underline 4 and strikeout 8,
    // so italic and underline make 2 + 4 = 6.
    EXPECT_EQ(t->FieldByName("FONTSTYLE")->AsInteger(), 6);
    EXPECT_EQ(b->Font()->Size(), 11);
    EXPECT_EQ(b->FFilter, "[A]+[B]");
    EXPECT_EQ(b->FGrafSortedWay, -1);
    EXPECT_TRUE(b->Pivotata) << "a pivot column wins over an extra column";
    EXPECT_FALSE(b->Suplimentara);
    EXPECT_EQ(b->Alias, "T1");
    EXPECT_EQ(b->FDisplayName, "Valoare");
    EXPECT_EQ(b->Observatii(), "obs");
    EXPECT_EQ(b->Sz, 12);
    EXPECT_EQ(b->FTipCol, 1);
    EXPECT_EQ(b->DataType, 1);
    EXPECT_EQ(b->GraficOrd, 3);
}

TEST(ListColumn, LoadingMendsSizesWidthsAndChartOrder)
{
    auto t = ColsTable();
    // tip is the column type and size its Sz. width goes into the column before saving, where -1
    // also marks the hidden case, and invisible is the width remembered for such a column.
    struct Case { int tip, size, width, invisible; bool total; int wantSize, wantWidth, wantOrd; bool date; };
    // A size of 0 is replaced for type 0 but stays 0 for type 1, and type 2 is the one that sets
    // FDateField. Width 0 turns into the default width. The chart order is 5 in all three columns
    // and survives in the two that have a total; without one it drops to 0.
    const Case cases[] = {
        {0, 0, 80, 0, true, 1000, 80, 5, false},  // a text without a size gets 1000
        {1, 0, 0, 0, false, 0, QlvListDefaultWidth, 0, false},
        {2, 8, -1, 90, true, 8, 90, 5, true},  // a hidden column saves the width it had when shown
    };
    for (const Case &k : cases)
    {
        TQlvListColumn c;
        c.SetFieldName("F");
        c.SetTipCol(k.tip);
        c.Sz = k.size;
        c.SetWidth(k.width);
        c.InvisibleWidth = k.invisible;
        c.FHasTotal = k.total;
        c.GraficOrd = 5;
        auto b = RoundTrip(c, *t, k.width != -1);
        EXPECT_EQ(b->Sz, k.wantSize) << k.tip;
        EXPECT_EQ(b->GetWidth(), k.wantWidth) << k.tip;
        EXPECT_EQ(c.GetWidth(), k.wantWidth) << "the saved column keeps the replaced width";
        EXPECT_EQ(b->GraficOrd, k.wantOrd) << k.tip;
        EXPECT_EQ(b->FDateField, k.date) << k.tip;
        EXPECT_EQ(b->Visible(), k.width != -1);
    }
    // A chart order that is no number reads as 0.
    t->Edit();
    // Changes the row that the last case left current. The column loaded from it starts with 9, so
    // the 0 it ends with has to come from the load.
    t->FieldByName("CALCFIELDNAME")->SetAsString("abc");
    t->Post();
    TQlvListColumn c;
    c.FGrafSortedWay = 9;
    c.LoadFromDataSet(*t, false);
    EXPECT_EQ(c.FGrafSortedWay, 0);
}

TEST(ListColumn, FailingLoadStopsAndKeepsTheRest)
{
    auto t = ColsTable(false); // an older table without the expression column
    t->Append();
    t->FieldByName("FIELDNAME")->SetAsString("den");
    t->FieldByName("TOTAL")->SetAsString("F");
    t->FieldByName("DECIMALPLACES")->SetAsInteger(4);
    t->FieldByName("VISIBLE")->SetAsBoolean(true);
    t->FieldByName("ALIAS")->SetAsString("X");
    t->Post();
    TQlvListColumn c;
    // Preset values tell a field that was not reached from one that was read: the row holds X as
    // its alias, so "kept" can survive only if loading stopped before ALIAS.
    c.Alias = "kept";
    c.Sz = 7;
    // Loading catches the missing-field error itself and gives up at that point, so the column
    // ends up half filled. NewOne, which a complete load sets to false, stays true and marks the
    // difference.
    EXPECT_NO_THROW(c.LoadFromDataSet(*t, false));
    EXPECT_EQ(c.FieldName(), "DEN");
    EXPECT_EQ(c.FDecimals, 4) << "fields before the missing one are read";
    EXPECT_EQ(c.Alias, "kept") << "fields after it keep their values";
    EXPECT_EQ(c.Sz, 7);
    EXPECT_TRUE(c.NewOne);
    // Saving into that table raises: the engine's tables have every field.
    t->Append();
    EXPECT_ANY_THROW(c.SaveToDataSet(*t));
    // The row is still being inserted when the save raises; Cancel throws it away so that it is
    // not posted half filled.
    t->Cancel();
}

TEST(ListTitle, CaptionsSurviveBlanksAndTheSecondLanguage)
{
    struct Case { bool english; const char *c, *c1, *storedC, *storedC1, *backC, *backC1; };
    // A caption of blanks is stored as NO_TITLE, so it can be told from an empty one, and it loads
    // as a single blank. In English FCaption goes to CAPTION1 and FCaption1 to CAPTION, and
    // loading swaps them back, so the stored row reads the same for both languages.
    const Case cases[] = {
        {false, "   ", "", "NO_TITLE", "", " ", " "},
        {false, "", "", "", "", "", ""},
        {false, "Cod", "Code", "Cod", "Code", "Cod", "Code"},
        {true, "Code", "Cod", "Cod", "Code", "Code", "Cod"}, // swapped on both sides
        {false, "Cod", "", "Cod", "", "Cod", "Cod"},         // an empty second caption takes the first
    };
    for (const Case &k : cases)
    {
        TQlvListColumn c;
        c.EnglishVer = k.english;
        c.GetTitle(0)->FCaption = k.c;
        c.GetTitle(0)->FCaption1 = k.c1;
        c.GetTitle(0)->FAlignment = laLeft;
        c.GetTitle(0)->FColor = RGB(1, 2, 3);
        auto t = TitsTable();
        t->Append();
        t->FieldByName("TITLENR")->SetAsInteger(0);
        c.SaveTitlesToDataSet(*t, 0);
        t->Post();
        EXPECT_EQ(t->FieldByName("CAPTION")->AsString(), k.storedC) << k.c;
        EXPECT_EQ(t->FieldByName("CAPTION1")->AsString(), k.storedC1) << k.c;
        TQlvListColumn b;
        b.EnglishVer = k.english;
        // The 3 is the number of title levels in the grid. Levels 0 to 2 first lose their bottom
        // line, then a row that is found gives its level the stored one back: level 0 has a row
        // and regains it, level 1 has none, and level 5 lies past the limit and keeps its default.
        b.LoadTitlesFromDataSet(*t, 3);
        EXPECT_EQ(b.GetTitle(0)->FCaption, k.backC) << k.c;
        EXPECT_EQ(b.GetTitle(0)->FCaption1, k.backC1) << k.c;
        EXPECT_EQ(b.GetTitle(0)->FAlignment, laLeft);
        EXPECT_EQ(b.GetTitle(0)->FColor, RGB(1, 2, 3));
        EXPECT_EQ(b.GetTitle(0)->FBottomStyle, lsSimple) << "a present row sets its bottom line again";
        EXPECT_EQ(b.GetTitle(1)->FBottomStyle, lsNone) << "levels without a row lose their bottom line";
        EXPECT_EQ(b.GetTitle(5)->FBottomStyle, lsSimple) << "levels beyond the grid's are left alone";
    }
}

TEST(ListTitle, RowOfAnUnknownLevelIsIgnored)
{
    auto t = TitsTable();
    t->Append();
    // Level 12 is past the last title a column has, so using it as an index unchecked would write
    // outside the titles.
    t->FieldByName("TITLENR")->SetAsInteger(12);
    t->FieldByName("CAPTION")->SetAsString("lost");
    t->Post();
    TQlvListColumn c;
    EXPECT_NO_THROW(c.LoadTitlesFromDataSet(*t, 10));
    for (int i = 0; i < QlvListTitleLevels; ++i)
        EXPECT_TRUE(c.GetTitle(i)->FCaption.isEmpty());
}

TEST(ListColumn, NewColumnAssignAndCharWidth)
{
    TQlvListColumn c;
    EXPECT_TRUE(c.NewOne);
    EXPECT_EQ(c.Color(), RGB(240, 240, 240));
    EXPECT_EQ(c.GetTitle(9)->FColor, RGB(192, 192, 192));
    EXPECT_EQ(c.GetTitle(0)->FAlignment, laCenter);
    EXPECT_EQ(c.GetTitle(0)->FFont.Name(), "Arial");
    EXPECT_EQ(c.GetTitle(0)->FFont.Style(), TFontStyles{fsBold});
    EXPECT_EQ(c.GetCharWidth(), 10);
    int changes = 0;
    c.OnChanged = [&] { ++changes; };
    c.SetCharWidth(0);
    EXPECT_EQ(c.GetCharWidth(), 0);
    c.SetCharWidth(0);
    EXPECT_EQ(changes, 1) << "the same width again changes nothing";

    c.SetFieldName("X");
    c.FTip = {ctStandard, ctEtaj};
    c.GetTitle(3)->FCaption = "nivel 3";
    c.TempTotalExpresie = true;
    TQlvListColumn d;
    d.Assign(c);
    EXPECT_EQ(d.FieldName(), "X");
    EXPECT_EQ(d.FTip, c.FTip);
    EXPECT_EQ(d.GetTitle(3)->FCaption, "nivel 3");
    EXPECT_EQ(d.GetTitle(3)->FColumn, &c) << "a title copies its column reference";
    EXPECT_EQ(d.GetCharWidth(), 10) << "the character width is not copied";
    EXPECT_FALSE(d.TempTotalExpresie);
    // 0x1F sets five bits, 1 + 2 + 4 + 8 + 16. The four lowest name styles and the fifth is
    // ignored.
    EXPECT_EQ(TQlvListColumn::IntToFontStyle(0x1F), (TFontStyles{fsBold, fsItalic, fsUnderline, fsStrikeOut}));
}
