#pragma once
// The header and footer texts of a list in parsed form: paint lines of items for the page printer and the
// exports, and the run parser's formatted text runs, parameters and images.

#include "lists/Lista.h"

#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Types.h"

#include <array>
#include <memory>
#include <vector>

enum TPaintItemKind : uint8_t
{
    pikText,
    pikParam,
    pikField,
    pikImage,
    pikQR
};

class TPaintLine;
class TPaintLines;

// One item of a paint line: literal text, a parameter or variable, a field of the current row, an image.
class TPaintItem : public TObject
{
public:
    explicit TPaintItem(TPaintLine *ALine);
    TPaintLine *Line = nullptr;
    TColor Color = 0xFFFFFF;
    TFont Font;
    TPaintItemKind Kind = pikText;
    String Data, Text;
    int32_t BreakMM = 0, RowNr = 0;
    int32_t SpaceW = 0, height = 0, descent = 0, width = 0;
    int32_t tab = 0;
    bool BreakWord = false;

    // The text for the owner's current page, band and the list's current row.
    void CalcText(TQlvLista *List);
    void Dump(TStrings &Target) const;
};

// The items of one drawn line, by alignment (left, right, centre).
class TPaintLine : public TObject
{
public:
    explicit TPaintLine(TPaintLines *Owner);
    ~TPaintLine() override;
    TPaintLines *Lines = nullptr;
    TPoint Pos{0, 0};
    std::array<std::vector<std::unique_ptr<TPaintItem>>, 3> Items;
    TRect Rect{};
    int32_t height = 0, descent = 0;
    bool IsJustify = false, BreakRequested = false;

    void Clear();
    // Parses the next item of S into the line; the rest of S.
    String ParseString(const String &S, TPaintLines &List);
    void Dump(TStrings &Target) const;

private:
    bool ParseCommand(const String &C, std::unique_ptr<TPaintItem> &Item, TPaintLines &List);
    void ParseStandard(const String &T, TPaintItem &Item, TPaintLines &List);
};

// One of the list's eight texts in parsed form.
class TPaintLines : public TObject
{
public:
    TPaintLines();
    ~TPaintLines() override;
    // How many "#include" expansions one text may make: a parameter that includes itself stops there.
    static constexpr int MaxIncludes = 64;

    bool CurIsJustify = false, HasFixedPos = false;
    TColor CurColor = 0xFFFFFF;
    TFont CurFont;
    TAlignment CurAlignment = taLeftJustify;
    TPoint CurPos{0, 0};
    std::vector<std::unique_ptr<TPaintLine>> Lines;
    std::vector<std::unique_ptr<TPaintItem>> Images;
    int32_t height = 0;
    TQlvLista *SourceLista = nullptr;
    int32_t pa = 0, ba = 1, tp = 0, tb = 0, cp = 0, tc = 0;
    int32_t xoff = 0, yoff = 0;
    int32_t curtab = 0;

    void ParseStrings(THFIndex Index, const TStrings &Source);
    void SetDefaultFormat();
    void Clear();
    void Dump(TStrings &Target) const;
    // The value of a standard constant code; false when the code is none of them.
    bool StandardValue(const String &Code, String &Value) const;

private:
    void PreparseStrings(TStringList &Text) const;
};

// The run parser of the header and footer texts.
namespace Macros
{
// The format of one text run.
class TPaintInfo : public TObject
{
public:
    int16_t LineNo = 0;
    int16_t Alignment = 0; // 0 left, 1 centre, 2 right
    TColor Color = 0xFFFFFF;
    TFont Font;
    void Assign(const TPaintInfo &Info);
};
void InitPaintInfo(TPaintInfo &Info);

extern const char *const Commands[14];
extern const char *const Constants[46];
extern const char *const Vars[10];

// Parses area AreaCode of the list into its runs, parameters and images and marks its positioning lines.
void ParseList(TQlvLista &Lista, THFIndex AreaCode);
// Parses one line: 1 when its last command positions, else 0. Info is replaced by a copy at each closed run.
uint8_t ParseString(TQlvLista &Lista, const String &Text, TStrings &Res, TStrings &Params, TStrings &Images,
                    std::unique_ptr<TPaintInfo> &Info);
// Frees the formats of an area's runs and empties it.
void ClearRuns(TStringList &Res);
} // namespace Macros
