/*
 * Draws string grid cells with several lines and derives the row height from line height times
 * lines per row. The property setters end in SetRowHeight, which keeps the header row's height
 * apart. With automatic calculation on, CalcLineHeight takes the line height from the font and
 * runs again when the font, the extra space or the lines per row change.
 */
#include "framework/utils/QlvGrids.h"

#include "platform/vcl/Graphics.h"

#include <cstdlib>

TQlvGrid::TQlvGrid(TComponent* AOwner) : TStringGrid(AOwner)
{
    FRowHeight = uint16_t(DefaultRowHeight());
}

// A font height may be negative, hence the absolute value: height -11 with extra space 4 gives
// lines of 15, and two lines per row give rows of 30.
void TQlvGrid::CalcLineHeight()
{
    FLineHeight = uint16_t(std::abs(Font()->Height()) + FLineExtraSpace);
    if (FLineHeight != 0)
        SetRowHeight(uint16_t(FLineHeight * FLinesPerRow));
}

void TQlvGrid::SetAutoCalcLineHeight(bool Value)
{
    if (Value == FAutoCalcLineHeight)
        return;
    FAutoCalcLineHeight = Value;
    if (Value)
        CalcLineHeight();
}

void TQlvGrid::SetLineExtraSpace(uint16_t Value)
{
    if (Value == FLineExtraSpace)
        return;
    FLineExtraSpace = Value;
    if (FAutoCalcLineHeight)
        CalcLineHeight();
}

void TQlvGrid::SetLineHeight(uint16_t Value)
{
    if (FAutoCalcLineHeight || Value == FLineHeight)
        return;
    FLineHeight = Value;
    // Without a line count the line height is just stored; SetLinesPerRow applies it later.
    if (FLinesPerRow != 0)
        SetRowHeight(uint16_t(FLineHeight * FLinesPerRow));
}

void TQlvGrid::SetLinesPerRow(uint16_t Value)
{
    if (Value == FLinesPerRow)
        return;
    FLinesPerRow = Value;
    if (FAutoCalcLineHeight)
        CalcLineHeight();
    else if (FLineHeight != 0)
        SetRowHeight(uint16_t(FLineHeight * FLinesPerRow));
}

void TQlvGrid::SetRowHeight(uint16_t Value)
{
    if (Value == FRowHeight)
        return;
    FRowHeight = Value;
    // the header row keeps its own height
    const int header = RowCount() > 0 ? RowHeights(0) : 0;
    // This resets the height of all rows, row 0 included, so the header height is read before and
    // put back after.
    SetDefaultRowHeight(Value);
    if (RowCount() > 0)
        SetRowHeights(0, header);
}

void TQlvGrid::SetFixedRowHeight(uint16_t Value)
{
    if (Value == FFixedRowHeight)
        return;
    FFixedRowHeight = Value;
    if (RowCount() > 0)
        SetRowHeights(0, Value);
}

void TQlvGrid::FontChanged()
{
    TStringGrid::FontChanged();
    if (FAutoCalcLineHeight)
        CalcLineHeight();
}

// "a", CR, CR, "b" gives three lines with an empty one in the middle, while a break at the very
// end adds no line.
std::vector<String> TQlvGrid::CellLines(const String& Text) const
{
    std::vector<String> lines;
    String rest = Text;
    while (!rest.isEmpty())
    {
        const int cr = Pos("\r", rest);
        lines.push_back(cr == 0 ? rest : Copy(rest, 1, cr - 1));
        rest = cr == 0 ? String() : Copy(rest, cr + 1);
        // a line feed after the carriage return belongs to the line break, not to the next line
        if (rest.startsWith(QChar(10)))
            rest.remove(0, 1);
    }
    return lines;
}

int TQlvGrid::CellLineHeight(int CellHeight, int LineCount) const
{
    // The extra space is taken off once per cell: height 34, extra space 4 and two lines give 15
    // each.
    const int h = FAutoCalcLineHeight ? CellHeight - FLineExtraSpace : CellHeight;
    return LineCount > 0 ? h / LineCount : h;
}

void TQlvGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    const String text = Cells(ACol, ARow);
    // Carriage returns alone decide; a cell with none is left to the string grid.
    const int count = int(text.count(QChar(13)));
    if (count == 0)
    {
        TStringGrid::DrawCell(ACol, ARow, ARect, AState);
        return;
    }
    if (DefaultDrawing())
    {
        const int h = CellLineHeight(ARect.Height(), count + 1);
        TRect line = Rect(ARect.Left, ARect.Top, ARect.Right, ARect.Top + h);
        for (const String& l : CellLines(text))
        {
            Canvas()->TextRect(line, line.Left + 2, line.Top + 2, l);
            line.Top += h;
            line.Bottom += h;
        }
    }
    // the rest of the cell as the string grid finishes it, without its own text
    TDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}
