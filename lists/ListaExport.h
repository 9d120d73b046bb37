#pragma once
// What the exports of a list share between their sources: the columns in grid order with their fields and
// titles, the kinds of rows, the group of a group row, and the spreadsheet writers behind one interface.

#include "lists/Lista.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TField;
class TQlvListColumn;
class TQlvLGroupItem;
class TMPrintDialog;
class TPDFPagePrinter;
class TPaintItem;
class TPaintLine;

namespace ListaExport
{
// The grid's columns in grid order: the shown ones once the grid has built them, else the list's own.
std::vector<TQlvListColumn *> Coloane(const TQlvLista &L);
// The column's field in the list's rows; none for a column without one.
TField *Camp(const TQlvLista &L, TQlvListColumn &C);
// The caption of a title level; at level 0 the display name when the column has no caption at any level.
String TitluVid(const TQlvLista &L, TQlvListColumn &C, int Level);
int TitleRows(const TQlvLista &L);
// The row code of the current row ("NrCrt"), 0 without the field.
int32_t RowCode(const TQlvLista &L);
bool IsDataRow(int32_t NrCrt);
// The group item of a group row code's index (-1 the grand total); none past the groups.
TQlvLGroupItem *Group(const TQlvLista &L, int Index);
// The first non-empty item group of a paint line in the order left, centre, right, and its alignment (a
// TAlignment); none for a line without items.
const std::vector<std::unique_ptr<TPaintItem>> *ItemGroup(const TPaintLine &Line, int &Alignment);
// The texts of that group joined, each computed for the list; false for a line without items.
bool PaintLineText(TQlvLista &L, const TPaintLine &Line, String &Text, int &Alignment);
// Float and exact-number fields (the text and page formats' numbers).
bool IsFloatField(const TField *F);
// Every numeric kind (the spreadsheet's numbers).
bool IsNumericField(const TField *F);

// A cell look of a spreadsheet: colours as 0xRRGGBB.
struct TXlsFormat
{
    String FontName = "Arial";
    int FontSize = 10;
    uint32_t FontColor = 0;
    bool Bold = false, Italic = false;
    bool Thousands = false;
    int Decimals = 0;
    int Align = 0; // 0 left, 1 right, 2 centre
    uint32_t Fill = 0xFFFFFF;
    bool Top = false, Left = false, Bottom = false, Right = false;
};

// What the spreadsheet export asks of a file writer: formats by index, sheets, cells, merges and widths.
class TXlsWriter
{
public:
    virtual ~TXlsWriter() = default;
    virtual int AddFormat(const TXlsFormat &F) = 0;
    virtual int FormatCount() const = 0;
    virtual void AddSheet(const String &Name) = 0;
    virtual int SheetCount() const = 0;
    // Format -1 is the writer's standard one. A row past the version's limit raises.
    virtual void WriteString(int Sheet, int Col, int Row, int Format, const String &S) = 0;
    virtual void WriteNumber(int Sheet, int Col, int Row, int Format, double V) = 0;
    virtual void WriteBlank(int Sheet, int Col, int Row, int Format) = 0;
    virtual void Merge(int Sheet, int Col1, int Row1, int Col2, int Row2) = 0;
    virtual void ColumnWidth(int Sheet, int Col, int Pixels) = 0;
    // Writes the file; EInOutError when it cannot be.
    virtual void Save() = 0;
};

// Excel 2007 files.
std::unique_ptr<TXlsWriter> NewXlsxWriter(const String &FileName);
// Excel 97 files: a workbook stream in a compound file.
std::unique_ptr<TXlsWriter> NewBiff8Writer(const String &FileName);
} // namespace ListaExport
