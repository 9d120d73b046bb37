#pragma once
// The framework's labels: the active label beside every edit field (caption mark-up, shadow, blinking words,
// coloured accelerator) and the older formatted label of the information strips.

#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <vector>

class TTimer;

// One run of text drawn with one font, measured on the shared memory canvas.
class TQlv_Word : public TObject
{
public:
    TQlv_Word();
    ~TQlv_Word() override;
    void SetFont(const TFont& Font);
    const TFont& Font() const { return FFont; }
    const String& Word() const { return FWord; }
    void SetWord(const String& w) { FWord = w; }
    int Height() const { return FTextMetrics.tmHeight; }
    int Ascent() const { return FTextMetrics.tmAscent; }
    int Descent() const { return FTextMetrics.tmDescent; }
    int Overhang() const { return FTextMetrics.tmOverhang; }
    int Width() const { return FWidth; }
    int PozX() const { return FPozX; }
    void SetPozX(int v) { FPozX = v; }
    int PozY() const { return FPozY; }
    void SetPozY(int v) { FPozY = v; }
    int XBase() const { return FXBase; }
    void SetXBase(int v) { FXBase = v; }
    bool IsShadow() const { return FIsShadow; }
    void SetIsShadow(bool v) { FIsShadow = v; }
    bool IsBlinking() const { return FIsBlinking; }
    void SetIsBlinking(bool v) { FIsBlinking = v; }

private:
    String FWord;
    TFont FFont;
    TTextMetric FTextMetrics;
    int FWidth = 0, FPozX = 0, FPozY = 0, FXBase = 0;
    bool FIsShadow = false, FIsBlinking = false;
};

class TQlv_Row : public TObject
{
public:
    void AddWord(const String& Word, const TFont& Font, bool IsShadow, bool IsBlinking);
    TQlv_Word* GetWord(int Index) const;
    int Count() const { return int(FWords.size()); }
    int MaxAscent() const { return FMaxAscent; }
    int Height() const { return FHeight; }
    int Width() const { return FWidth; }

private:
    std::vector<std::unique_ptr<TQlv_Word>> FWords;
    int FMaxAscent = 0, FHeight = 0, FWidth = 0;
};

class TQlv_MultiLine : public TObject
{
public:
    void AddWord(const String& Word, const TFont& Font, bool IsShadow, bool IsBlinking);
    void NewLine(const String& Word, const TFont& Font, bool IsShadow, bool IsBlinking);
    void AddRow(TQlv_Row* Row); // takes ownership
    TQlv_Row* GetRow(int Index) const;
    int Count() const { return int(FRows.size()); }
    int Height() const { return FHeight; }
    int Width() const { return FWidth; }

private:
    std::vector<std::unique_ptr<TQlv_Row>> FRows;
    int FHeight = 0, FWidth = 0;
};

// Label whose caption may be mark-up: CR new line, $1..$4 bold/italic/underline/strike-out (other: plain),
// % shadow, ~ blinking, & accelerator word, @N colour N of MColors, ^N size in points, \ takes the next literally.
class TQlvActiveLabel : public TLabel
{
public:
    explicit TQlvActiveLabel(TComponent* AOwner);
    ~TQlvActiveLabel() override;

    bool IsFormated() const { return FIsFormated; }
    void SetIsFormated(bool v);
    bool IsBold() const { return FIsBold; }
    void SetIsBold(bool v);
    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor v);
    std::uint8_t ShadowSize() const { return FShadowSize; }
    void SetShadowSize(std::uint8_t v);
    TColor AccelColor() const { return FAccelColor; }
    void SetAccelColor(TColor v);
    TColor BlinkingColor() const { return FBlinkingColor; }
    UINT BlinkingInterval() const;
    void SetBlinkingInterval(UINT v);
    bool BlinkingEnabled() const;
    void SetBlinkingEnabled(bool v);
    TColor DisableColor() const { return FDisableColor; }
    void SetDisableColor(TColor v) { FDisableColor = v; }

    // The layout of the last parse (nullptr before the first)
    TQlv_MultiLine* Text() const { return FText.get(); }
    int ShortcutLine() const { return FShortcutLine; }
    int ShortcutColumn() const { return FShortcutColumn; }
    // Blinking words of the last drawing, each once
    const std::vector<TQlv_Word*>& BlinkingList() const { return FBlinkingList; }
    // Phase of the blink: true while the next tick hides the blinking words
    bool BlinkingState() const { return FBlinkingState; }
    void ParseLabel();

    bool VisibleInForm = true;
    bool HiddenByUser = false;
    bool CustomAdded = false;
    TObject* Original = nullptr;
    String Prefix = "Quelvar_Label";

protected:
    void Loaded() override;
    void Paint() override;
    void Click() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void TextChanged() override;
    void FontChanged() override;
    void WndProc(TMessage& Message) override;
    virtual void RedrawLabel(unsigned Flags);
    void SetBlinkingColor();
    void OnBlinkingTimer(TObject* Sender);
    void ReformatAndRepaint();

private:
    bool FIsFormated = false;
    std::unique_ptr<TQlv_MultiLine> FText;
    bool TextIsDraw = false;
    TColor FShadowColor = clBtnShadow;
    TColor FBlinkingColor = clBtnFace;
    std::uint8_t FShadowSize = 1;
    int FShortcutLine = -1, FShortcutColumn = -1;
    TTimer* FBlinkingTimer = nullptr;
    std::vector<TQlv_Word*> FBlinkingList;
    TColor FAccelColor = 255;
    bool FBlinkingState = true;
    bool FBlinkHidden = false;
    bool FBlockTimer = false;
    TColor FDisableColor = -1;
    bool FIsBold = false;
};

enum TQlvAlign { alMNone, alMTop, alMBottom, alMLeft, alMRight, alMCenter };

// One word of the formatted label's own mark-up dialect
struct TQlvFmtWord
{
    String Text;
    TFont Font;
    bool Shadow = false;
};
using TQlvFmtRow = std::vector<TQlvFmtWord>;

// Older formatted label: CR new line, $N style (0 none, 1 italic, 2 bold, 3 both), &N size, @N colour of its
// table of 37, % shadow, \ before a mark-up character takes it literally; places itself on its parent by Align.
class TQlvFmtLabel : public TLabel
{
public:
    explicit TQlvFmtLabel(TComponent* AOwner);
    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor c);
    TQlvAlign Align() const { return FAlign; }
    void SetAlign(TQlvAlign v);
    // The rows of a caption under a starting font (what painting lays out)
    static std::vector<TQlvFmtRow> ParseCaption(const String& Caption, const TFont& Font);
    static TColor FmtColor(int Index); // clNone outside 0..36

protected:
    void Loaded() override;
    void Paint() override;

private:
    void PlaceOnParent();
    bool FAcces = true;
    TQlvAlign FAlign = alMNone;
    TColor FShadowColor = clBtnShadow;
};

// Both labels: after loading, fonts of 9/10 points (scale 1) or 6/7 points (other scales) become 8 points.
void QlvNormaliseLoadedFont(TFont* Font);
