/*
 * Draws one header or footer area of a list onto a page canvas, pictures first and then the text
 * lines. TDocPrint::DrawStrings packs canvas, resolutions and margins into a THFTarget, THFAreas
 * remembers how far each area has grown between drawings, and a short-lived THFDrawing paints. The
 * drawing edits the list's parsed lines in place, wrapping overflow into following lines and
 * stretching others with blanks, then puts back a copy taken at the start. Positions are given in
 * millimetres and turned into page pixels. The last two functions expand list parameters and
 * folder aliases for QR texts and picture file names.
 */
#include "printing/QlvPrintHF.h"
#include "printing/QlvPrintDlg.h"

#include "framework/data/QlvSQLConnection.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvHolder.h"
#include "lists/ListaHeader.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "framework/data/QlvDataEnv.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr TColor White = 0xFFFFFF;
// No text should need more continuation lines than this; a bound keeps a layout that cannot settle finite.
constexpr int MaxContinuations = 500;

// Turns millimetres into pixels at Res dots per inch; 10 / 254 is one over 25.4 in whole numbers.
// 50 mm at 300 dpi gives 50 * 3000 / 254, rounded to 591.
int32_t Px(int32_t Value, int32_t Res)
{
    return MulDiv(Value, Res * 10, 254);
}

// The copy belongs to Line. A field added to TPaintItem must be copied here too, or it is lost
// after the first drawing, when the copies replace the parsed items.
std::unique_ptr<TPaintItem> CopyItem(const TPaintItem &From, TPaintLine *Line)
{
    auto to = std::make_unique<TPaintItem>(Line);
    to->Font.Assign(From.Font);
    to->Color = From.Color;
    to->Kind = From.Kind;
    to->Data = From.Data;
    to->Text = From.Text;
    to->BreakMM = From.BreakMM;
    to->RowNr = From.RowNr;
    to->SpaceW = From.SpaceW;
    to->height = From.height;
    to->descent = From.descent;
    to->width = From.width;
    to->tab = From.tab;
    to->BreakWord = From.BreakWord;
    return to;
}

// A copy of the parsed lines, so that every drawing starts from them
std::vector<std::unique_ptr<TPaintLine>> DoMemo(const std::vector<std::unique_ptr<TPaintLine>> &Lines)
{
    std::vector<std::unique_ptr<TPaintLine>> memo;
    memo.reserve(Lines.size());
    for (const auto &l : Lines)
    {
        auto c = std::make_unique<TPaintLine>(l->Lines);
        c->Pos = l->Pos;
        c->Rect = l->Rect;
        c->height = l->height;
        c->descent = l->descent;
        c->IsJustify = l->IsJustify;
        c->BreakRequested = l->BreakRequested;
        for (size_t g = 0; g < l->Items.size(); ++g)
            for (const auto &it : l->Items[g])
                c->Items[g].push_back(CopyItem(*it, c.get()));
        memo.push_back(std::move(c));
    }
    return memo;
}

void ClearMemo(std::vector<std::unique_ptr<TPaintLine>> &Lines)
{
    Lines.clear();
}

// One drawing of one area
class THFDrawing
{
public:
    THFDrawing(THFTarget &Target, TPaintLines &Lines) : T(Target), L(Lines) {}
    int32_t Run(int32_t Start, int32_t Base, int32_t StartAt);
    int32_t AddedHeight = 0;

private:
    TCanvas &C() { return *T.Canvas; }
    void SelectFont(const TFont &F)
    {
        if (T.SelectFont)
            T.SelectFont(F);
        else
            C().SetFont(F);
    }
    void PaintLine(size_t CurLine);
    void PaintItem(TPaintItem &Item, TPaintLine *Line, TRect Rect);
    void PaintPicture(TPaintItem &Item);
    void CalcItemWidth(TPaintItem &Item);
    void MeasureItem(TPaintItem &Item);
    TPaintLine *NextLine();
    void FirstItemNextLine(const String &AddedText);
    String MMBreakText(const String &Text, int32_t Width, TRect &Rect);
    std::unique_ptr<TGraphic> LoadPicture(const String &Source);

    THFTarget &T;
    TPaintLines &L;
    // Shift in pixels subtracted from positions. Run takes it from the list header area whichever
    // area is drawn, and it stays 0 without one.
    int32_t xoffset = 0, yoffset = 0;
    int32_t Y = 0, X = 0;
    int32_t MinSpace = 0;
    bool NextLineRequested = false;
    size_t CurIndex = 0;
    TPaintItem *CurItem = nullptr;
    // Both caches serve the line being painted and are cleared by PaintLine, so that what one line
    // carries over lands in one item of one following line.
    TPaintLine *NextCache = nullptr;
    TPaintItem *FirstCache = nullptr;
    // Lines made by NextLine in this drawing; needed to turn an index in the grown list into one
    // of the parsed lines, and to stop at MaxContinuations.
    std::set<const TPaintLine *> Inserted;
};

// Pictures are painted before the text is checked, so they are drawn on each call, even with no
// text lines or a StartAt past the last one.
int32_t THFDrawing::Run(int32_t Start, int32_t Base, int32_t StartAt)
{
    L.SourceLista = T.Lista;
    if (T.Lista && T.Lista->HFParsed[hfListHeader])
    {
        const TPaintLines &head = *T.Lista->HFParsed[hfListHeader];
        xoffset = Px(head.xoff, T.XRes);
        yoffset = Px(head.yoff, T.YRes);
    }
    for (const auto &img : L.Images)
        PaintPicture(*img);
    if (L.Lines.empty())
        return 0;
    const int32_t parsed = int32_t(L.Lines.size());
    if (StartAt < 0)
        StartAt = 0;
    if (StartAt >= parsed)
        return parsed;
    auto memo = DoMemo(L.Lines);

    const TPaintLine &first = *L.Lines[size_t(StartAt)];
    // A coordinate of 0 means not set: the line then goes to Start, or later under the line before
    // it, and begins at the left margin.
    Y = first.Pos.Y != 0 ? Px(first.Pos.Y, T.YRes) - yoffset : Start - yoffset;
    X = first.Pos.X != 0 ? Px(first.Pos.X, T.XRes) - xoffset : T.LeftMargin - xoffset;
    int32_t leftOut = -1;
    // The size is read anew on each pass because PaintLine may insert a line right after i, which
    // is painted next. The loop goes on past Base since a later line can have its own, higher
    // position.
    for (size_t i = size_t(StartAt); i < L.Lines.size(); ++i)
    {
        if (Y <= Base)
            PaintLine(i);
        else if (leftOut < 0)
        {
            // counted in the parsed lines: continuation lines vanish with this drawing
            leftOut = int32_t(i) - int32_t(std::count_if(L.Lines.begin(), L.Lines.begin() + long(i),
                                                        [&](const auto &l) { return Inserted.count(l.get()) > 0; }));
        }
        if (i + 1 < L.Lines.size())
        {
            const TPaintLine &next = *L.Lines[i + 1];
            Y = next.Pos.Y != 0 ? Px(next.Pos.Y, T.YRes) - yoffset : Y + L.Lines[i]->height;
            X = next.Pos.X != 0 ? Px(next.Pos.X, T.XRes) - xoffset : T.LeftMargin - xoffset;
        }
    }
    ClearMemo(L.Lines);
    // The lines are new objects after each drawing, so pointers to lines or items must not be kept
    // across it.
    L.Lines = std::move(memo);
    return leftOut < 0 ? parsed : leftOut;
}

void THFDrawing::MeasureItem(TPaintItem &Item)
{
    SelectFont(Item.Font);
    Item.width = C().TextWidth(Item.Text);
    Item.SpaceW = C().TextWidth(" ");
    MinSpace = std::min(MinSpace, Item.SpaceW);
}

void THFDrawing::CalcItemWidth(TPaintItem &Item)
{
    Item.CalcText(T.Lista);
    MeasureItem(Item);
}

// Finds where text carried off the current line goes: into the following line if that is justified
// too, so that the paragraph flows on, otherwise into a new line inserted after it. Inserting
// shifts only the owning pointers, not the lines, so the references PaintLine holds stay valid.
TPaintLine *THFDrawing::NextLine()
{
    if (NextCache)
        return NextCache;
    if (!NextLineRequested && CurIndex + 1 < L.Lines.size() && L.Lines[CurIndex + 1]->IsJustify)
        return NextCache = L.Lines[CurIndex + 1].get();
    const TPaintLine &cur = *L.Lines[CurIndex];
    auto line = std::make_unique<TPaintLine>(&L);
    line->height = cur.height;
    line->descent = cur.descent;
    line->BreakRequested = cur.BreakRequested;
    line->IsJustify = true;
    NextCache = line.get();
    Inserted.insert(NextCache);
    L.Lines.insert(L.Lines.begin() + long(CurIndex + 1), std::move(line));
    AddedHeight += cur.height;
    return NextCache;
}

// Puts AddedText before the next line's first left item, or into a new item styled like the
// current one if that line does not begin with text. A later call goes in front of an earlier one:
// "C" moved by a carriage return, then "B " by overflow, gives "B C".
void THFDrawing::FirstItemNextLine(const String &AddedText)
{
    if (!FirstCache)
    {
        TPaintLine *next = NextLine();
        auto &items = next->Items[taLeftJustify];
        if (!items.empty() && items.front()->Kind == pikText)
            FirstCache = items.front().get();
        else
        {
            auto it = std::make_unique<TPaintItem>(next);
            if (CurItem)
            {
                it->Color = CurItem->Color;
                it->Font.Assign(CurItem->Font);
                it->height = CurItem->height;
                it->descent = CurItem->descent;
            }
            FirstCache = it.get();
            items.insert(items.begin(), std::move(it));
        }
    }
    // Both fields get the prefix because CalcItemWidth runs CalcText on this item again when its
    // own line is painted.
    FirstCache->Data = AddedText + FirstCache->Data;
    FirstCache->Text = AddedText + FirstCache->Text;
    MeasureItem(*FirstCache);
    if (NextCache->height < FirstCache->height)
        NextCache->height = FirstCache->height;
}

// Handles the left, right and centred groups of a line one after the other: measure, split at a
// carriage return, wrap, stretch, paint. Splitting, wrapping and stretching apply only to the left
// group of a justified line.
void THFDrawing::PaintLine(size_t CurLine)
{
    CurIndex = CurLine;
    NextCache = nullptr;
    FirstCache = nullptr;
    NextLineRequested = false;
    TPaintLine *line = L.Lines[CurLine].get();
    const int32_t printable = T.RightMargin - T.LeftMargin;
    // a text that cannot settle (one word wider than the line) is drawn as it is, not carried on and on
    const bool mayContinue = int(Inserted.size()) < MaxContinuations;
    for (int g : {int(taLeftJustify), int(taRightJustify), int(taCenter)})
    {
        auto &items = line->Items[size_t(g)];
        if (items.empty())
            continue;
        const bool justify = g == taLeftJustify && line->IsJustify;
        int32_t width = 0;
        MinSpace = T.RightMargin;
        for (auto &it : items)
        {
            CurItem = it.get();
            CalcItemWidth(*it);
            // Only the first carriage return is split here; the remainder moves down whole and is
            // split again when that line is painted. "A\r\nB\r\nC" keeps A and sends "B\r\nC" on.
            const int cr = Pos("\r", it->Text);
            if (justify && cr > 0 && mayContinue)
            {
                String rest = Copy(it->Text, cr + 1);
                if (rest.startsWith(QChar(10)))
                    rest.remove(0, 1);
                it->Text = Copy(it->Text, 1, cr - 1) + "\r\n";
                FirstItemNextLine(rest);
                NextLineRequested = true;
                MeasureItem(*it);
            }
            width += it->width;
        }
        // Free room, with one blank held back. With 900 printable and a blank of 10, a text of 800
        // leaves 90 to spread; a text of 500 leaves 390, over a third of the line, so Dif becomes
        // 0 and the line stays ragged.
        int32_t Dif = printable - width - MinSpace;
        if (Dif > printable / 3)
            Dif = 0;
        if (Dif < 0)
            NextLineRequested = false;
        // A Dif down to -MinSpace still means the text is no wider than the line, so only a larger
        // overflow wraps; a gap of up to one blank is left alone.
        if (justify && width > 0 && std::abs(Dif) > MinSpace)
        {
            String carry;
            if (Dif < 0 && mayContinue)
            {
                // Works back from the last item until the overflow is gone. An item wide enough to
                // cover it and holding several words gives up words from its end; another moves
                // whole, unless it is the line's first.
                for (int k = int(items.size()) - 1; k >= 0 && Dif < 0; --k)
                {
                    TPaintItem &it = *items[size_t(k)];
                    CurItem = &it;
                    SelectFont(it.Font);
                    if (it.width >= -Dif && Trim(it.Text).contains(' '))
                    {
                        // trailing blanks give their room back first
                        String t = TrimRight(it.Text);
                        const int32_t tw = C().TextWidth(t);
                        Dif += it.width - tw;
                        it.width = tw;
                        while (Dif < 0)
                        {
                            // A word leaves with the blank before it: with Dif at -30, cutting "
                            // three" of width 40 from "one two three" leaves "one two" and a Dif
                            // of 10 for stretching.
                            const int p = LastDelimiter(" ", t);
                            // the line's first item keeps its first word
                            if (p == 0 || (k == 0 && p == 1))
                                break;
                            const String moved = Copy(t, p);
                            t = Copy(t, 1, p - 1);
                            const int32_t w = C().TextWidth(moved);
                            carry = moved + carry;
                            Dif += w;
                            it.width -= w;
                        }
                        it.Text = t;
                    }
                    else if (k > 0)
                    {
                        carry = it.Text + carry;
                        Dif += it.width;
                        it.Text.clear();
                        it.width = 0;
                    }
                }
            }
            // The added blank separates the carried words from text already starting the next
            // line. With nothing carried, the last line keeps its natural spacing.
            if (!carry.isEmpty())
                FirstItemNextLine(Trim(carry) + " ");
            else if (CurLine + 1 == L.Lines.size())
                Dif = 0;
            // Ends the stretching when no item has a blank inside it; a lone word could never use
            // up Dif.
            bool addedInside = true;
            // Blanks are added from the left, after inner blanks and between items, until the room
            // is used up. With Dif at 30 and blanks of 10, "a b c d e" widens at its first three
            // gaps. The last blank may overshoot by less than its width, which the held back
            // MinSpace covers when the items share one font.
            while (Dif >= 1 && !NextLineRequested && addedInside)
            {
                addedInside = false;
                for (size_t k = 0; k < items.size() && Dif >= 1; ++k)
                {
                    TPaintItem &it = *items[k];
                    const int32_t sw = std::max<int32_t>(1, it.SpaceW);
                    String out;
                    const String &t = it.Text;
                    for (int j = 0; j < t.size(); ++j)
                    {
                        out += t[j];
                        if (t[j] == ' ' && j != t.size() - 1 && Dif >= 1)
                        {
                            out += ' ';
                            Dif -= sw;
                            it.width += sw;
                            addedInside = true;
                        }
                    }
                    if (k + 1 < items.size() && Dif >= 1)
                    {
                        out += ' ';
                        Dif -= sw;
                        it.width += sw;
                    }
                    it.Text = out;
                }
            }
            width = 0;
            for (const auto &it : items)
                width += it->width;
        }
        int32_t x;
        if (g == taLeftJustify)
            x = X;
        else if (g == taRightJustify)
            x = (line->Pos.X != 0 ? Px(line->Pos.X, T.XRes) : T.RightMargin) - width - xoffset;
        else
            x = X + (printable - X - width) / 2;
        for (auto &it : items)
        {
            if (!it->Text.isEmpty())
            {
                TRect r;
                // An item with a tab stands at its own position in millimetres and does not push
                // the items after it along.
                if (it->tab != 0)
                {
                    const int32_t x0 = Px(it->tab, T.XRes) - xoffset;
                    r = TRect(x0, Y, x0 + it->width + 9, Y + line->height - 1);
                }
                else
                    r = TRect(x, Y, std::min(x + it->width + 9, T.RightMargin), Y + line->height - 1);
                if (r.Left <= T.RightMargin)
                {
                    CurItem = it.get();
                    PaintItem(*it, line, r);
                }
            }
            if (it->tab == 0)
                x += it->width;
        }
    }
}

// Breaks Text to Width millimetres and adds the height of the resulting lines to Rect. If the
// canvas font already has the page's resolution no scaling is needed; otherwise sizes are
// multiplied by page over screen resolution. SeExporta on the list is left set to which case
// applied.
String THFDrawing::MMBreakText(const String &Text, int32_t Width, TRect &Rect)
{
    const int32_t fontRes = C().Font()->PixelsPerInch();
    const bool printerCanvas = fontRes == T.XRes;
    if (T.Lista)
        T.Lista->SeExporta = printerCanvas;
    int32_t pixels = int32_t(Round(Width * fontRes / 25.4));
    if (!printerCanvas)
        pixels = MulDiv(pixels, T.XRes, T.ScreenXRes);
    pixels = std::max(pixels, 2 * C().TextWidth("W"));
    const String res = BreakText(T.Canvas, Text, pixels - 3);
    int32_t h = (1 + int32_t(res.count(QChar(13)))) * C().TextHeight("Gg");
    if (!printerCanvas)
        h = MulDiv(h, T.YRes, T.ScreenYRes);
    Rect.Bottom += h;
    return res;
}

void THFDrawing::PaintItem(TPaintItem &Item, TPaintLine *Line, TRect Rect)
{
    SelectFont(Item.Font);
    C().Brush()->SetColor(Item.Color);
    // White counts as no background, so that a picture painted earlier shows through behind the
    // text.
    C().Brush()->SetStyle(Item.Color == White ? bsClear : bsSolid);
    if (Item.BreakWord && Item.BreakMM > 0)
    {
        Rect.Bottom += 10 * C().TextHeight(Item.Text);
        // DrawText reads a single & as an underline mark for the next letter; doubled, it prints
        // as one.
        String text = StringReplace(Item.Text, "&", "&&", {rfReplaceAll});
        text = MMBreakText(text, Item.BreakMM, Rect);
        C().DrawText(text, Rect, DT_WORDBREAK);
        return;
    }
    String text = Item.Text;
    if (text.endsWith("\r\n"))
        text.chop(2);
    // items of different fonts share the line's baseline
    const int32_t y = Rect.Bottom - Line->descent - Item.height + Item.descent;
    // For a line at 100 with height 40 and descent 8, Rect.Bottom is 139. An item of height 40 and
    // descent 8 starts at 99, one of height 20 and descent 4 at 115, and both baselines fall at
    // 131.
    C().TextRect(Rect, Rect.Left, y, text);
}

// Null means no picture. With a list, a source containing CODOBIECT is looked up in its image
// table, the stored DOC before FILENAME; otherwise the source is a file name. CodObiect keeps its
// present value unless the parameter parses as a number.
std::unique_ptr<TGraphic> THFDrawing::LoadPicture(const String &Source)
{
    std::unique_ptr<TGraphic> g;
    // the framework's loader first, the bitmap's own for what it does not know
    auto fromFile = [&](String name)
    {
        HFCheckForAlias(T.Lista, name);
        if (FileExists(name) && !LoadPictureFromFile(name, g))
        {
            auto b = std::make_unique<TBitmap>();
            b->LoadFromFile(name);
            g = std::move(b);
        }
    };
    if (Pos("CODOBIECT", UpperCase(Source)) > 0 && T.Lista)
    {
        int64_t cod = 0;
        if (T.Lista->HasParam("CODOBIECT") && TryStrToInt64(Trim(T.Lista->ParamValue("CODOBIECT").AsString()), cod))
            T.Lista->CodObiect = cod;
        if (T.Lista->CodObiect > 0)
        {
            TQlvDBSQLTable *tbl = T.Lista->GetImageTbl();
            if (tbl && tbl->Active() && !tbl->IsEmpty())
            {
                TField *doc = tbl->FindField("DOC");
                if (doc && !doc->IsNull())
                    LoadPictureFromBlobField(doc, g);
                else if (TField *fn = tbl->FindField("FILENAME"))
                    fromFile(fn->AsString());
            }
        }
        return g;
    }
    fromFile(Source);
    return g;
}

void THFDrawing::PaintPicture(TPaintItem &Item)
{
    // a picture that cannot be made, loaded or drawn is left out of the page
    try
    {
        int32_t x, y, w, h;
        const String src = TDocPrint::ExtractImgDims(Item.Data, x, y, w, h);
        std::unique_ptr<TGraphic> pic;
        int32_t W, H;
        if (Item.Kind == pikQR)
        {
            // Parameters are filled in before the bars are replaced, so a bar inside a parameter's
            // value starts a new line too.
            String text = StringReplace(HFParseParams(T.Lista, src), "|", "\r\n", {rfReplaceAll});
            MsgHolderTrace("QR text: " + text);
            if (w <= 0 && h <= 0)
                return;
            // made at its size on the page, so that every module stays whole
            W = Px(w > 0 ? w : h, T.XRes);
            H = Px(h > 0 ? h : w, T.YRes);
            pic.reset(GetBarCodeAsBMP(text, W, H));
        }
        else
        {
            if (Item.Kind != pikImage)
                return;
            pic = LoadPicture(src);
            if (!pic || pic->Empty())
                return;
            // A width alone keeps the proportions: 60 mm at 300 dpi is 709 pixels, and a 300 by
            // 100 picture then gets a height of 236.
            W = Px(w >= 0 ? w : pic->Width(), T.XRes);
            if (h >= 0)
                H = Px(h, T.YRes);
            else if (w >= 0)
                H = MulDiv(W, pic->Height(), pic->Width());
            else
                H = Px(pic->Height(), T.YRes);
        }
        if (!pic || pic->Empty())
            return;
        const int32_t left = Px(x, T.XRes) - xoffset, top = Px(y, T.YRes) - yoffset;
        if (T.DrawBitmap)
        {
            TBitmap bmp;
            if (auto *b = dynamic_cast<TBitmap *>(pic.get()))
                bmp.Assign(*b);
            else
                bmp.Assign(*pic);
            T.DrawBitmap(left, top, W, H, bmp);
        }
        else
            C().StretchDraw(TRect(left, top, left + W, top + H), pic.get());
    }
    catch (const std::exception &)
    {
        qlvdata::TraceIgnoredError("HFPicture");
    }
}

} // namespace

int TDocPrint::DrawStrings(THFIndex AreaCode, int Start, int Base, int StartAt)
{
    THFTarget t;
    t.Canvas = DestCanvas;
    t.Lista = FLista;
    t.XRes = XRes;
    t.YRes = YRes;
    t.ScreenXRes = ScreenXRes;
    t.ScreenYRes = ScreenYRes;
    t.LeftMargin = LeftMargin;
    t.RightMargin = RightMargin;
    t.HFHeights = &HFHeights;
    t.SelectFont = [this](const TFont &F)
    {
        // the item's own font stays as parsed: red/green copies colour a copy of it
        TFont f;
        f.SetPixelsPerInch(F.PixelsPerInch());
        f.Assign(F);
        f.SetColor(GetCopiesColor(F.Color()));
        if (SetFont)
            SetFont(&f);
        else if (DestCanvas)
            DestCanvas->SetFont(f);
    };
    t.DrawBitmap = [this](int32_t X, int32_t Y, int32_t W, int32_t H, TBitmap &Bitmap)
    { BltTBitmapAsDib(DestCanvas, X, Y, W, H, Bitmap); };
    return HFAreas.DrawStrings(t, AreaCode, Start, Base, StartAt);
}

// Starting from a height of 100, a drawing that needs 30 more makes it 130, a later one needing 45
// adds only 15, and one needing 20 adds nothing.
int32_t THFAreas::DrawStrings(THFTarget &Target, THFIndex AreaCode, int32_t Start, int32_t Base, int32_t StartAt)
{
    if (!Target.Canvas || !Target.Lista || !Target.Lista->HFParsed[AreaCode])
        return 0;
    TPaintLines &lines = *Target.Lista->HFParsed[AreaCode];
    TAdded &added = FAdded[AreaCode];
    // A height other than the one stored after the last drawing was set elsewhere and no longer
    // counts the additions, so they start from 0.
    if (added.SetHeight != lines.height)
        added.Height = 0;
    THFDrawing drawing(Target, lines);
    const int32_t res = drawing.Run(Start, Base, StartAt);
    const int32_t extra = std::max(0, drawing.AddedHeight - added.Height);
    if (extra > 0)
    {
        lines.height += extra;
        if (Target.HFHeights)
            (*Target.HFHeights)[AreaCode] += extra;
        added.Height += extra;
    }
    added.SetHeight = lines.height;
    return res;
}

void THFAreas::Reset()
{
    FAdded = {};
}

// Values go straight to the output and are not searched again. With NR at 7, "Nr [&_NR] [x]" gives
// "Nr 7 [x]": a bracket not followed by &_, or never closed, stays as text.
String HFParseParams(TQlvLista *Lista, const String &Text)
{
    String s = Trim(Text), out;
    for (;;)
    {
        const int p = Pos("[", s);
        if (p == 0)
        {
            out += s;
            return out;
        }
        out += Copy(s, 1, p - 1);
        s = Copy(s, p + 1);
        const int q = Pos("]", s);
        if (!s.startsWith("&_") || q == 0)
        {
            out += '[';
            continue;
        }
        const String name = Copy(s, 3, q - 3);
        out += Lista && Lista->HasParam(name) ? Lista->ParamValue(name).AsString() : name;
        s = Copy(s, q + 1);
    }
}

// An unknown parameter becomes empty here, while HFParseParams leaves its name. The search resumes
// behind each inserted value, so values are not expanded again.
void HFCheckForAlias(TQlvLista *Lista, String &FileName)
{
    for (int p = Pos("[&_", FileName); p > 0; p = PosEx("[&_", FileName, p))
    {
        const int q = PosEx("]", FileName, p);
        if (q == 0)
            break;
        const String name = UpperCase(Copy(FileName, p + 3, q - p - 3));
        String value;
        if (Lista && Lista->HasParam(name))
            value = Lista->ParamValue(name).AsString().remove('[').remove(']');
        Delete(FileName, p, q - p + 1);
        Insert(value, FileName, p);
        p += int(value.size());
    }
    const int close = Pos("}", FileName);
    // A folder alias counts only at the very start of the name. An unknown one leaves folder
    // empty, and the name keeps its braces.
    if (!FileName.startsWith('{') || close == 0)
        return;
    const String alias = UpperCase(Copy(FileName, 2, close - 2));
    TKConst *k = NVLKConst(nullptr);
    auto base = [&]
    {
        String b = k && k->K_ctQuelvarAlias ? k->K_ctQuelvarAlias->AsString() : String();
        return b.isEmpty() ? ProgramFolder() : b;
    };
    String folder;
    if (alias == "QUELVARALIAS")
        folder = base();
    else if (alias == "FIRMAALIAS")
    {
        TQlvSQLConnection *conn = Lista ? Lista->Conn() : nullptr;
        folder = ExcludeTrailingPathDelimiter(base()) + PathDelim + g_DenFirmaPresc(conn);
        if (k && k->K_Holding && k->K_Holding->AsBoolean())
        {
            TQlvSQLConnection *c = NVLConnection(conn);
            folder += PathDelim + Trim(c ? c->VS.SysSubNumePrescH : String());
        }
    }
    if (folder == "?")
        folder = ProgramFolder();
    if (folder.isEmpty())
        return;
    folder = ExcludeTrailingPathDelimiter(folder);
    String rest = Copy(FileName, close + 1);
    // A separator is put in when missing, so "{QUELVARALIAS}logo.png" and
    // "{QUELVARALIAS}/logo.png" name the same file. A rest of one character, such as a lone
    // separator, is dropped.
    if (rest.size() > 1)
    {
        if (!rest.startsWith('\\') && !rest.startsWith('/'))
            rest = PathDelim + rest;
        folder += rest;
    }
    FileName = platform::ToNativePath(folder);
}
