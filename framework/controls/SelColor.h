#pragma once
// The framework's colour chooser: a palette of 12 x 20 colours kept in the program folder and a grid of
// shades; the user picks a colour with a double click, copies and pastes colours, resets the palette.

#include "framework/controls/QlvDBEditForm.h"

#include "platform/vcl/Grids.h"

#include <functional>
#include <memory>
#include <vector>

class TDataSource;
class TField;
class TLabel;
class TMemTable;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQlvActiveEdit;
class TQlvDBActiveEdit;
class TQlvTouchButton;

// A grid of colour cells over a data source: one row per record, one column per field C1 .. C20, every
// cell painted in the colour it holds. It stands in for the framework's data grid, which the chooser's
// palettes use, until that grid exists.
class TQlvPaletteGrid : public TDrawGrid
{
public:
    static constexpr int DataCols = 20;

    explicit TQlvPaletteGrid(TComponent *AOwner);
    ~TQlvPaletteGrid() override;

    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *v);
    // One title row of "." above the records, or none
    bool ShowTitles() const { return FixedRows() > 0; }
    void SetShowTitles(bool v);
    // The current column (0-based; its field is "C" followed by index + 1) and its field
    int SelectedIndex() const { return Col(); }
    void SetSelectedIndex(int v) { SetCol(v); }
    TField *SelectedField() const;
    // The current record (0-based), -1 when there is none
    int SelectedRecord() const;
    // The colour a column of a record holds (0 outside the data)
    int Value(int DataCol, int Record) const;
    int RecordCount() const { return int(FValues.size()); }
    // Record and data column under a client point (false outside the data cells)
    bool CellAt(int X, int Y, int &DataCol, int &Record) const;
    // Columns share the width
    void FitColumns();

    // Another column became current
    TNotifyEvent OnColEnter;

protected:
    void DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState) override;
    bool SelectCell(int ACol, int ARow) override;
    void Click() override;
    void Resize() override;

private:
    class Link;
    friend class Link;
    void Reload();
    void FollowData();
    void FieldChanged(TField *Field);
    std::unique_ptr<Link> FLink;
    std::vector<std::vector<int>> FValues; // [record][column]
    bool FSyncing = false;
    int FLastCol = 0;
};

class TESelColor : public TQlvDBEditForm
{
public:
    explicit TESelColor(TComponent *AOwner);
    ~TESelColor() override;

    // Picks colours from an image onto the clipboard (the utilities plug it in); nothing happens while unset.
    // Installed by framework/utils/PozaFrm.
    static std::function<void()> PickColorsToClipboard;
    // The default palette, row by row, and the base colours of the shades, one per column.
    static const int DefaultPalette[12][20];
    static const int ShadeBases[20];
    static constexpr int ShadeRows = 10;

    // Palette cells of the current record and column
    int CurrentValue() const;
    void SetCell(int DataCol, int Record, int Value);
    // The form's current colour: form, glyph tint of BColor, title bar, both edits
    void ApplyColor(TColor C);
    // The current cell's colour, when it differs from the form's
    void ApplyCurrent();

    // Commands
    void CuloareClick(TObject *Sender);
    void CopyClick(TObject *Sender);
    void PasteClick(TObject *Sender);
    void UndoClick(TObject *Sender);
    void ResetPaletaClick(TObject *Sender);
    void UndoResetClick(TObject *Sender);
    void ExportDefaultColors();
    void BEditClick(TObject *Sender);
    void BColorClick(TObject *Sender);
    void BPickClick(TObject *Sender);
    void ShadeCuloareClick(TObject *Sender);
    void ShadeCopyClick(TObject *Sender);
    void ShadePasteClick(TObject *Sender);
    void ShadeUndoClick(TObject *Sender);
    void ResetCuloriClick(TObject *Sender);
    void ShadeDblClick(TObject *Sender);
    // Paints a shades column: Color first, every row below lighter than the one above
    void PaintShades(int DataCol, TColor Color);
    // A clipboard line as a colour: "#RRGGBB" (HTML) or an integer (decimal, "$" hexadecimal)
    static bool ParseColorLine(const String &Line, int &Color);

    TQlvPaletteGrid *GCulori = nullptr;
    TQlvPaletteGrid *gPaleta = nullptr;
    TDataSource *DSCulori = nullptr;
    TDataSource *DSPaleta = nullptr;
    TPanel *PButt = nullptr;
    TQlvTouchButton *BClose = nullptr;
    TQlvTouchButton *BColor = nullptr;
    TQlvTouchButton *BEdit = nullptr;
    TQlvTouchButton *BPick = nullptr;
    TLabel *LInteger = nullptr;
    TLabel *LHexa = nullptr;
    TQlvDBActiveEdit *eCuloare = nullptr;
    TQlvActiveEdit *Hex = nullptr;
    TPopupMenu *Menu = nullptr;
    TPopupMenu *Menu1 = nullptr;
    TMemTable *CDCulori = nullptr;
    TMemTable *CDPaleta = nullptr;
    bool SkipDataCh = false;

    TColor LastCuloare = 0;
    int LastX = 0;
    TColor Culoare = 0;
    String Titlu;

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;

private:
    void LoadPalette();
    void BuildDefaultPalette();
    void LoadShades();
    void DataChange(TObject *Sender, TField *Field);
    void HexChange(TObject *Sender);
    void ColEnter(TObject *Sender);
    void SetShade(int DataCol, int Record, int Value);
    void SavePalettes();
    bool Confirm(const String &Text);
    TMenuItem *AddItem(TPopupMenu *M, const String &Caption, void (TESelColor::*Click)(TObject *));
    bool FSettingHex = false;
};
