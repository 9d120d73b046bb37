#pragma once
// A string grid whose cells may hold several lines (separated by carriage returns), drawn stacked in the
// cell, with a row height that can follow the font.

#include "platform/vcl/Grids.h"

#include <cstdint>

class TQlvGrid : public TStringGrid
{
public:
    explicit TQlvGrid(TComponent* AOwner);

    uint16_t RowHeight() const { return FRowHeight; }
    void SetRowHeight(uint16_t Value);
    uint16_t LineHeight() const { return FLineHeight; }
    // Ignored while AutoCalcLineHeight is on.
    void SetLineHeight(uint16_t Value);
    uint16_t LinesPerRow() const { return FLinesPerRow; }
    void SetLinesPerRow(uint16_t Value);
    uint16_t LineExtraSpace() const { return FLineExtraSpace; }
    void SetLineExtraSpace(uint16_t Value);
    bool AutoCalcLineHeight() const { return FAutoCalcLineHeight; }
    void SetAutoCalcLineHeight(bool Value);
    uint16_t FixedRowHeight() const { return FFixedRowHeight; }
    void SetFixedRowHeight(uint16_t Value);

    // The lines a cell's text is drawn as, with the line rectangles' height for a cell of CellHeight.
    std::vector<String> CellLines(const String& Text) const;
    int CellLineHeight(int CellHeight, int LineCount) const;

protected:
    void CalcLineHeight();
    void FontChanged() override;
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;

private:
    uint16_t FRowHeight = 0;
    uint16_t FLineHeight = 0;
    uint16_t FLinesPerRow = 0;
    uint16_t FLineExtraSpace = 0;
    bool FAutoCalcLineHeight = false;
    uint16_t FFixedRowHeight = 0;
};
