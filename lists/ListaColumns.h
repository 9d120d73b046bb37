#pragma once
// The columns of a list grid and their stacked title levels, with the saved form of both (one row per column,
// one row per title level).

#include "lists/Lista.h"

#include "framework/grids/QlvDBGrids.h"

#include "platform/vcl/Graphics.h"

#include <array>
#include <memory>

class TDataSet;
class TField;

enum TLineStyle : uint8_t
{
    lsNone,
    lsSimple,
    lsDouble
};

enum TQlvListColumnValue : uint8_t
{
    cvTotal,
    cvSeparator,
    cvDecimals,
    cvCharWidth
};
using TQlvListColumnValues = TSet<TQlvListColumnValue>;

// Caption alignment as stored: 0 left, 1 right, 2 centre.
enum TQlvLAlignment : uint8_t
{
    laLeft,
    laRight,
    laCenter
};

inline constexpr int QlvListTitleLevels = 10;
inline constexpr int QlvListDefaultWidth = 64;

class TQlvListColumn;

// One title level of a column.
class TQlvLTitle
{
public:
    explicit TQlvLTitle(TQlvListColumn *Column);

    String FCaption;  // the language being shown
    String FCaption1; // the other language
    TColor FColor = RGB(192, 192, 192);
    TQlvLAlignment FAlignment = laCenter;
    TFont FFont;
    TQlvListColumn *FColumn;
    TLineStyle FRightStyle = lsSimple, FBottomStyle = lsSimple;
    TColor FRightLine = clBlack, FBottomLine = clBlack;
    bool FSelectat = false;

    void Assign(const TQlvLTitle &Source);
    static TColor DefaultColor() { return RGB(240, 240, 240); }
    const TFont &DefaultFont() const;
    void SetSelectat(bool On) { FSelectat = On; }
    void SetFont(const TFont &Font) { FFont.Assign(Font); }
};

// A list column: kinds, number format, totals, lines, zebra colour and ten title levels. It is a grid column
// of its own: the shown ones sit in the grid's collection, the list's own sets hold free-standing ones.
class TQlvListColumn : public TQlvDBColumn
{
public:
    explicit TQlvListColumn(TDBGridColumns *Collection = nullptr);
    ~TQlvListColumn() override;
    TQlvListColumn(const TQlvListColumn &) = delete;
    TQlvListColumn &operator=(const TQlvListColumn &) = delete;

    bool PreviouslyVisible = false;

    // The list column's own fields.
    TLineStyle FRightStyle = lsSimple, FBottomStyle = lsSimple;
    TColor FRightLine = 0, FBottomLine = 0;
    TQlvListColumnTypes FTip;
    bool FHasTotal = false;
    bool FTotalExpresie = false;
    String FDisplayName;
    bool FThousandSeparator = false;
    int32_t FDecimals = 0;
    bool FDateField = false, FNumericField = false;
    bool FCalculata = false;
    bool FAfisareZerouri = false;
    bool FEtajataDoc = false;
    TQlvListColumnValues FListAssignedValues;
    uint8_t FCharWidth = 0;
    int32_t FTipCol = 0; // 0 text, 1 number, 2 date, 4 blob, 5 long text
    int32_t FGrafSortedWay = 0;
    String FFilter;
    TColor FZebraColor = 0; // 0: not computed yet
    bool EnglishVer = false;
    bool Suplimentara = false, Pivotata = false, Selectata = false;
    bool TempHasTotal = false, TempTotalExpresie = false;
    bool GroupHeaderPrinted = false, GroupFooterPrinted = false;
    String sZero = "x?";
    String Alias;
    int32_t Sz = 0;
    int32_t GraficOrd = 0;
    bool NewOne = true;
    // Signalled when something drawn changes.
    std::function<void()> OnChanged;

    void Assign(const TPersistent *Source) override;
    void Assign(const TQlvListColumn &Source) { Assign(static_cast<const TPersistent *>(&Source)); }
    TQlvLTitle *GetTitle(int Level) const { return FTitles[size_t(Level)].get(); }

    void SetLines(TLineStyle RightStyle, TLineStyle BottomStyle, TColor RightColour, TColor BottomColour);
    void SetType(TQlvListColumnTypes Kinds) { FTip = Kinds; }
    void SetThousandSeparator(bool On);
    void SetDecimals(int32_t N);
    void SetAfisareZerouri(bool On);
    void SetTipCol(int32_t Code);
    // Binds the dataset field and rebuilds its display format; the field is kept for a column outside a grid.
    void SetField(TField *F);
    // The grid's field while the column is in a grid with open data, else the one bound.
    TField *Field() const;
    void SetNumberFormat();
    // The display format of a number column under the current settings ("" for no field or a non-number one).
    String NumberFormat() const;
    int32_t GetCharWidth() const;
    void SetCharWidth(int32_t N);
    int32_t GetWidth() const { return Width(); }

    static int FontStyleToInt(TFontStyles Styles) { return int(Styles.Bits() & 0xF); }
    static TFontStyles IntToFontStyle(int N) { return TFontStyles::FromBits(uint64_t(N) & 0xF); }

    // One column row on the dataset's current record; a missing field raises.
    void SaveToDataSet(TDataSet &DataSet);
    // Never raises: the first failing read ends the load.
    void LoadFromDataSet(TDataSet &DataSet, bool LocalEnglishVer);
    void SaveTitlesToDataSet(TDataSet &DataSet, int Level) const;
    // Every row of the dataset, which holds this column's title rows only.
    void LoadTitlesFromDataSet(TDataSet &DataSet, int Levels);

private:
    void Changed();
    TField *FBoundField = nullptr;
    std::array<std::unique_ptr<TQlvLTitle>, QlvListTitleLevels> FTitles;
};

// The kind of a value column: ctStandard for users holding the right "BLIND", ctBlind for the others.
TQlvListColumnType ctStandardOrBlind();
// Forgets the kept answer (a new login).
void ResetStandardOrBlind();
