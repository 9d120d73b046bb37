// The text exports of a list: CSV, delimited text, fixed-width text and the HTML page that reproduces the grid.
// Files are written in the ANSI code page (windows-1250) with CR LF line ends.

#include "lists/ListaExport.h"

#include "lists/ListaColumns.h"
#include "lists/ListaHeader.h"
#include "lists/ListaWnd.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/Rotunjiri.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte2.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvProgres.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Forms.h"

#include <cmath>

using namespace ListaExport;

namespace
{
// Falls back to def both when the text object is missing and when its text is empty, so a caption
// that was never translated still shows something.
String MlText(TmlText *t, const char *def)
{
    return t && !t->Text().isEmpty() ? t->Text() : String(def);
}

// A text file of the exports: created or truncated at once, so a bad target fails before any work.
class TFisierText
{
public:
    // The initialiser stores the name before the body runs, because Fail puts FName into its
    // message when the file cannot be opened.
    explicit TFisierText(const String &fn) : FName(fn)
    {
        if (!FFile.Open(fn))
            Fail();
    }
    // Text is turned into bytes here and collected until the buffer passes 65536 bytes, so a write
    // error can surface many rows after the row that caused it, or only in Close.
    void Write(const String &S)
    {
        FBuf += TEncoding::ANSI()->GetBytes(S);
        if (FBuf.size() > (1 << 16))
            Flush();
    }
    void WriteLn(const String &S) { Write(S + "\r\n"); }
    // Close must be called for the last bytes to reach the disk, since nothing else flushes a
    // partly filled buffer. A second call finds the file closed and returns, which DoExportAsCSV
    // relies on. When Flush throws, the file stays open and the buffer keeps its bytes.
    void Close()
    {
        if (!FFile.IsOpen())
            return;
        Flush();
        FFile.Close();
    }

private:
    void Flush()
    {
        if (!FBuf.isEmpty() && !FFile.Write(FBuf))
            Fail();
        FBuf.clear();
    }
    [[noreturn]] void Fail()
    {
        EInOutError e("Eroare de intrare/iesire la scrierea fisierului " + FName + ": " + FFile.ErrorString());
        e.ErrorCode = FFile.ErrorCode();
        throw e;
    }
    String FName;
    platform::FileWriter FFile;
    QByteArray FBuf;
};

// Builds the decimal part of a format mask: 2 gives "00", while 0 and negative counts give an
// empty string.
String Zecimale(int n)
{
    return StringOfChar(u'0', std::max(0, n));
}

String ReplacePoint(const String &s)
{
    return StringReplace(s, ",", ".", {rfReplaceAll});
}

// Pads with spaces on the right up to the field's declared size. A longer value is not cut, so it
// would push the rest of its line to the right.
String FullLength(TField *fld, TQlvListColumn &col)
{
    const int width = fld->DataType() == ftString ? fld->Size() : col.GetCharWidth();
    String s = fld->AsString();
    if (s.size() < width)
        s += StringOfChar(u' ', width - int(s.size()));
    return s;
}

// Values with the separator, a quote or a line break are quoted (quotes doubled) so that readers keep the
// columns; every other value stays as written.
String CsvValue(const String &s, const String &sep)
{
    // The separator is tested only when it is not empty, because every string contains the empty
    // string and all values would then be quoted. With ";" as separator, the value 5" x;y becomes
    // "5"" x;y".
    const bool quote =
        (!sep.isEmpty() && s.contains(sep)) || s.contains(u'"') || s.contains(u'\r') || s.contains(u'\n');
    if (!quote)
        return s;
    String q = s;
    q.replace("\"", "\"\"");
    return "\"" + q + "\"";
}

// Works character by character, so the ampersand of an entity just added is not escaped again, as
// it would be with successive replacements over the whole string.
String Html(const String &s)
{
    String r;
    r.reserve(s.size());
    for (QChar c : s)
        switch (c.unicode())
        {
        case u'&':
            r += "&amp;";
            break;
        case u'<':
            r += "&lt;";
            break;
        case u'>':
            r += "&gt;";
            break;
        case u'"':
            r += "&quot;";
            break;
        default:
            r += c;
        }
    return r;
}

// The row's own colour text, empty when it has none.
String RowColorText(TDataSet &ds)
{
    TField *f = ds.FindField("Color");
    const String t = f ? f->AsString() : String();
    // This marker counts as no colour. It is larger than a 64-bit integer can hold, so RowColor
    // would raise an error if the marker were passed on to it.
    return t == "9999999999999999999" ? String() : t;
}

// Expects text that RowColorText has found non-empty. Anything that is not a whole number raises
// EConvertError, which stops the export.
TColor RowColor(const String &t)
{
    bool ok = false;
    const int64_t v = t.toLongLong(&ok);
    if (!ok)
        throw EConvertError("'" + t + "' nu este un numar intreg valid");
    return TColor(v);
}

// Takes 1/DarkLevel off each channel and cuts the fraction. With level 20, a channel of 200
// becomes 190 and 255 becomes 242 (from 242.25).
TColor MakeDarkerColor(TColor Color, int DarkLevel)
{
    auto dark = [DarkLevel](int c) { return std::max(0, int(std::trunc(c - double(c) / DarkLevel))); };
    return RGB(dark(Color & 0xFF), dark((Color >> 8) & 0xFF), dark((Color >> 16) & 0xFF));
}

// A TColor keeps red in its lowest byte, so 0x0000FF gives rgb(255,0,0). Bits above the 24 colour
// bits are ignored.
String Rgb(TColor c)
{
    return "rgb(" + IntToStr(c & 0xFF) + "," + IntToStr((c >> 8) & 0xFF) + "," + IntToStr((c >> 16) & 0xFF) + ")";
}

const char *AlignText(TAlignment a)
{
    switch (a)
    {
    case taRightJustify:
        return " text-align: right;";
    case taCenter:
        return " text-align: center;";
    default:
        return " text-align: left;";
    }
}

TAlignment TitleAlignment(TQlvLAlignment a)
{
    return a == laRight ? taRightJustify : a == laCenter ? taCenter : taLeftJustify;
}

// The result carries neither colour nor semicolon. Callers append both, also after "none", which
// the CSS border shorthand accepts.
String LineText(TLineStyle s, const char *side)
{
    const String sd = side;
    switch (s)
    {
    case lsSimple:
        return " border-" + sd + ": 1px solid";
    case lsDouble:
        return " border-" + sd + ": 3px double";
    default:
        return "border-" + sd + ": none";
    }
}

String FontText(const TFont &f)
{
    String s = " font:";
    const TFontStyles st = f.Style();
    if (st == TFontStyles{fsItalic})
        s += " italic";
    else if (st == TFontStyles{fsUnderline})
        s += " underlined";
    else if (st == TFontStyles{fsStrikeOut})
        s += " line-through";
    else if (st == TFontStyles{fsBold})
        s += " bold";
    // The font name stands in single quotes because the style attribute around it is delimited by
    // double quotes.
    return s + " " + IntToStr(f.Size()) + "pt '" + f.Name() + "';";
}

// Leaves the style attribute open: the user of this text adds further declarations and then closes
// the attribute and the tag.
const String CellStart = "<td style=\"overflow: hidden; text-overflow: ellipsis; white-space: pre;";

// One export in a text format: the file, the mode and the row being written.
class TExportText
{
public:
    enum TMode
    {
        mCSV,
        mHTML,
        mTXT,
        mFix
    };
    // Members are initialised in the order they are declared, so the columns are collected before
    // F opens and truncates the target. A failure in Coloane therefore leaves an existing file
    // untouched. The list must have a dataset, since it is dereferenced here.
    TExportText(TQlvLista &L, const String &fn, TMode M)
        : L(L), ds(*L.FDataSet), Mode(M), Sep(L.FSeparatorExport), Cols(Coloane(L)), F(fn)
    {
    }

    TQlvLista &L;
    TDataSet &ds;
    TMode Mode;
    String Sep;
    std::vector<TQlvListColumn *> Cols;
    TFisierText F;
    // Row codes of the neighbouring records, kept by WriteRows so that the HTML rows can decide
    // which borders to draw. 0 means there is no neighbour.
    int32_t Prev = 0, Next = 0;
    // Number of the current row counted from 1. Its parity drives the zebra shading.
    int Line = 0;

    void WriteTextTitles()
    {
        for (int j = 0; j < TitleRows(L); ++j)
        {
            String s;
            // The separator follows every title, the last one too, unlike the data lines, where
            // Join puts it only between values. Outside CSV mode an empty separator is passed, so
            // only quotes and line breaks cause quoting.
            for (TQlvListColumn *c : Cols)
                s += CsvValue(TitluVid(L, *c, j), Mode == mCSV ? Sep : String()) + Sep;
            F.WriteLn(s);
        }
    }

    String CsvLine()
    {
        std::vector<String> v;
        for (TQlvListColumn *c : Cols)
        {
            TField *f = Camp(L, *c);
            if (!f)
                continue;
            String t = f->AsString();
            // An empty value skips the number handling and stays an empty cell instead of being
            // parsed as a number.
            if (f->DataType() == ftFMTBcd && !t.isEmpty())
            {
                t = FloatToStr(QlvRound(StrToFloat(t), c->FDecimals));
                // The conversion expects a decimal comma. Points are dropped first as thousands
                // marks and only then does the comma become a point; in the reverse order the new
                // decimal point would be deleted. With 2 decimals, "1234,567" is rounded to
                // "1234,57" and ends as "1234.57".
                t.remove(u'.');
                t.replace(u',', u'.');
                const int dot = Pos(".", t);
                // Pos counts from 1, so for "1234.57" dot is 5 and 5 + 2 characters are kept. This
                // caps the digits after the point at the column's decimals.
                if (dot > 0)
                    t = LeftStr(t, dot + std::max(0, c->FDecimals));
            }
            v.push_back(CsvValue(t, Sep));
        }
        return Join(v);
    }

    String Join(const std::vector<String> &v) const
    {
        String s;
        for (size_t i = 0; i < v.size(); ++i)
            s += (i ? Sep : String()) + v[i];
        return s;
    }

    // Builds a data row for the two plain text modes. Fixed-width lines are made of padded string
    // fields with no separator between them; delimited lines go through Join.
    String TextDataLine()
    {
        std::vector<String> v;
        String fixed;
        for (TQlvListColumn *c : Cols)
        {
            TField *f = Camp(L, *c);
            if (!f)
                continue;
            if (Mode == mFix)
            {
                if (f->DataType() == ftString)
                    fixed += FullLength(f, *c);
                continue;
            }
            String t;
            if (IsFloatField(f))
            {
                const double x = f->AsFloat();
                // A hidden zero leaves t empty, but t is still added to the row, so the columns
                // after it keep their place.
                if (c->FAfisareZerouri || x != 0)
                    t = FormatFloat("0." + Zecimale(c->FDecimals), x);
            }
            else
                t = f->AsString();
            // Only non-string values have their commas turned into points, since a comma in a
            // string field is part of the text.
            v.push_back(f->DataType() == ftString ? t : ReplacePoint(t));
        }
        return Mode == mFix ? fixed : Join(v);
    }

    // The footer text takes the place of the first column, so the loop starts at 1. With ";" and
    // three columns, of which only the last has a total of 12, the footer "Total" gives "Total; ;
    // 12" once the final gap is cut off. No group, or one without FGrup, gives an empty line.
    String TextFooterLine(TQlvLGroupItem *g, int idx)
    {
        if (!g || !g->FGrup)
            return String();
        const String gap = Sep + " ";
        String s = L.FGrid->ReplaceMacros(g->FFooter, idx) + gap;
        for (size_t i = 1; i < Cols.size(); ++i)
        {
            TField *f = Camp(L, *Cols[i]);
            s += Cols[i]->FHasTotal ? (f ? f->AsString() : String()) + gap : gap;
        }
        return s.endsWith(gap) ? LeftStr(s, Length(s) - Length(gap)) : s;
    }

    String TextHeaderLine(TQlvLGroupItem *g, int idx)
    {
        if (!g)
            return String();
        const String gap = Sep + " ";
        String s = L.FGrid->ReplaceMacros(g->FHeader, idx);
        // Adds one gap per column and then removes the last, so a caption in a list of three
        // columns is followed by two gaps and the line has as many cells as a data row.
        for (size_t i = 0; i < Cols.size(); ++i)
            s += gap;
        return s.endsWith(gap) ? LeftStr(s, Length(s) - Length(gap)) : s;
    }

    // ---- HTML ----
    bool Zebra() const { return L.FGrid->Zebra; }

    String ColorToHtmlRGB(TColor Color, int LineID, bool IsZebra, bool IsBorder, bool UseRow = true)
    {
        if (IsZebra && IsBorder && UseRow)
            if (const String t = RowColorText(ds); !t.isEmpty())
                Color = RowColor(t);
        if (IsZebra && LineID != -1 && (((LineID % 2) != 0 && !IsBorder) || ((LineID % 2) == 0 && IsBorder)))
            Color = MakeDarkerColor(Color, 20);
        return Rgb(Color);
    }

    // Both tables of the page take this width, so the closing table lines up with the grid.
    int HtmlTableWidth() const
    {
        int w = 140;
        for (TQlvListColumn *c : Cols)
            w += c->Width();
        return w;
    }

    void WriteHtmlTitles()
    {
        for (int j = 0; j < TitleRows(L); ++j)
        {
            String s = "      <tr>";
            for (TQlvListColumn *c : Cols)
            {
                TQlvLTitle &t = *c->GetTitle(j);
                const String cap = TitluVid(L, *c, j);
                const String text = cap.isEmpty() ? String("&nbsp;") : Html(cap);
                const String style = String(AlignText(TitleAlignment(t.FAlignment))) +
                                     " color: " + Rgb(t.FFont.Color()) + ";" + " background-color: " + Rgb(t.FColor) +
                                     ";" + FontText(t.FFont);
                // no row is current yet: the titles' zebra borders take no row colour and no darkening
                auto line = [&](TColor plain)
                { return Zebra() ? ColorToHtmlRGB(TQlvLTitle::DefaultColor(), -1, true, true, false) : Rgb(plain); };
                const String borders = LineText(t.FRightStyle, "right") + " " + line(t.FRightLine) + ";" +
                                       LineText(t.FBottomStyle, "bottom") + " " + line(t.FBottomLine) + ";";
                // With table-layout: fixed the browser takes column widths from the first row of
                // the table. That is why the title cells carry widths and the data cells do not.
                s += "<td style=\"width: " + IntToStr(c->Width()) +
                     "px; overflow: hidden; text-overflow: ellipsis; white-space: pre;" + borders + style + "\">" +
                     text + "</td>";
            }
            F.WriteLn(s + "</tr>");
        }
    }

    String HtmlNumber(TField *f, int dec) { return FormatFloat("#,##0." + Zecimale(dec), f->AsFloat()); }

    String HtmlDataLine()
    {
        String s = "      <tr>";
        const String rowColor = RowColorText(ds);
        for (TQlvListColumn *c : Cols)
        {
            TField *f = Camp(L, *c);
            // The row's own colour, when present, replaces the background of every column in the
            // row.
            const TColor back = rowColor.isEmpty() ? c->Color() : RowColor(rowColor);
            const String style = String(AlignText(c->Alignment())) + " color: " + Rgb(c->Font()->Color()) + ";" +
                                 " background-color: " + ColorToHtmlRGB(back, Line, Zebra(), false) + ";" +
                                 FontText(*c->Font());
            auto line = [&](TColor plain)
            { return Zebra() ? ColorToHtmlRGB(c->FZebraColor, Line, true, true) : Rgb(plain); };
            String borders = LineText(c->FRightStyle, "right") + " " + line(c->FRightLine) + ";";
            // When a group footer follows, the data row gives up its bottom border, and
            // HtmlFooterLine decides whether to draw a line there as its top border.
            if (Next < FooterStart)
                borders += LineText(c->FBottomStyle, "bottom") + " " + line(c->FBottomLine) + ";";
            else
                borders += "border-bottom: none;";
            String value;
            if (f && IsFloatField(f))
            {
                if (c->FAfisareZerouri || f->AsFloat() != 0)
                    value = HtmlNumber(f, c->FDecimals);
            }
            else if (f)
                value = Html(f->AsString());
            s += CellStart + borders + style + "\">" + value + "</td>";
        }
        return s + "</tr>";
    }

    // Footer codes are offset by FooterStart, and a group code of -1 stands for the grand total.
    // The first test keeps codes of other rows away from the conversion.
    bool IsGrandTotalCode(int32_t code) const
    {
        return code >= FooterStart && GroupIdCodeToGroupCode(L.FGrid->FGroupCount(), code - FooterStart) == -1;
    }

    String GroupBottom(TQlvLGroupItem &g)
    {
        if (IsGrandTotalCode(Next))
            return "border-bottom: none;";
        const String c = Zebra() ? ColorToHtmlRGB(g.FColor, Line, true, true) : Rgb(g.FBottomLine);
        return LineText(g.FBottomStyle, "bottom") + " " + c + ";";
    }

    String GroupStyle(TQlvLGroupItem &g, const char *align)
    {
        return String(align) + " color: " + Rgb(g.FFont.Color()) + ";" +
               " background-color: " + ColorToHtmlRGB(g.FColor, Line, Zebra(), false) + ";" + FontText(g.FFont);
    }

    // Columns without a value are merged into wide cells. With five columns and a value only in
    // column 3, the caption spans 3 columns (run 2 plus column 0), the value takes one, and a
    // blank cell takes the last: 3 + 1 + 1 = 5.
    String HtmlFooterLine(TQlvLGroupItem *g, int idx)
    {
        String s = "      <tr>";
        if (!g || !g->FGrup)
            return s + "</tr>";
        const String caption = Html(L.FGrid->ReplaceMacros(g->FFooter, idx));
        String borders;
        // The top line is drawn only by a footer that does not itself follow a footer, and not
        // directly before a group header or the grand total.
        if (Next > HeaderStart && !IsGrandTotalCode(Next) && Prev < FooterStart)
            borders = LineText(g->FTopStyle, "top") + " " +
                      (Zebra() ? ColorToHtmlRGB(g->FColor, Line, true, true) : Rgb(g->FTopLine)) + ";";
        else
            borders = "border-top: none;";
        borders += GroupBottom(*g);
        const bool withText = idx == -1 || !g->FFooter.isEmpty();
        int run = 0;
        bool captionDone = false;
        auto cell = [&](const String &span, const char *align, const String &text)
        {
            s += "<td" + span + " style=\"overflow: hidden; text-overflow: ellipsis; white-space: pre;" + borders +
                 GroupStyle(*g, align) + "\">" + text + "</td>";
        };
        for (size_t i = 1; i < Cols.size(); ++i)
        {
            TQlvListColumn &c = *Cols[i];
            TField *f = Camp(L, c);
            const bool numeric = IsFloatField(f);
            const bool shows = c.FAfisareZerouri || (f && f->AsFloat() != 0);
            // A column with a total shows it, subject to the hiding of zeros. A column without one
            // shows its value only when the footer has no text of its own, so that such a row is
            // not left bare.
            const bool value = (c.FHasTotal && numeric && shows) || (c.FHasTotal && f && !numeric) ||
                               (!c.FHasTotal && !withText && f && !f->AsString().isEmpty() && (!numeric || shows));
            const char *align = captionDone ? AlignText(c.Alignment()) : " text-align: left;";
            if (!value)
            {
                ++run;
                if (i + 1 == Cols.size())
                    cell(" colspan=\"" + IntToStr(run) + "\"", align, "&nbsp;");
                continue;
            }
            if (!captionDone)
            {
                // The extra 1 is column 0, which the loop skips and the caption always covers.
                cell(" colspan=\"" + IntToStr(run + 1) + "\"", " text-align: left;", caption);
                captionDone = true;
            }
            else if (run > 0)
                cell(" colspan=\"" + IntToStr(run) + "\"", align, "&nbsp;");
            run = 0;
            cell(String(), AlignText(c.Alignment()), numeric ? HtmlNumber(f, c.FDecimals) : Html(f->AsString()));
        }
        return s + "</tr>";
    }

    String HtmlHeaderLine(TQlvLGroupItem *g, int idx)
    {
        String s = "      <tr>";
        if (!g)
            return s + "</tr>";
        const String borders = "border-top: none;" + GroupBottom(*g);
        return s + "<td colspan=\"" + IntToStr(int(Cols.size())) + "\" " +
               "style=\"overflow: hidden; text-overflow: ellipsis; white-space: pre;" + borders + GroupStyle(*g, "") +
               "\">" + Html(L.FGrid->ReplaceMacros(g->FHeader, idx)) + "</td></tr>";
    }

    // Writes one section per line of the list header or footer. An area that was not parsed writes
    // nothing, and a line for which PaintLineText returns false is left out.
    void WritePaintLinesHTML(THFIndex Area)
    {
        TPaintLines *pl = L.HFParsed[Area].get();
        if (!pl)
            return;
        for (const auto &line : pl->Lines)
        {
            int a = taLeftJustify;
            String text;
            if (!PaintLineText(L, *line, text, a))
                continue;
            F.WriteLn("<section style=\"text-align: " +
                      String(a == taRightJustify ? "right"
                             : a == taCenter     ? "center"
                                                 : "left") +
                      "\">" + Html(text) + "</Section>");
        }
    }

    void HtmlStart()
    {
        // Outside the desktop application the output starts at the body element, without document
        // type or head; HtmlEnd leaves out the closing html tag under the same condition.
        if (Quelvar_DeskTopApp)
        {
            F.WriteLn("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\"");
            F.WriteLn("\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">");
            F.WriteLn("<html xmlns=\"http://www.w3.org/1999/xhtml\">");
            F.WriteLn("  <head>");
            F.WriteLn("    <title>" + Html(L.FForm ? L.FForm->Titlu : String()) + "</title>");
            // The declared charset has to agree with the encoding used by TFisierText::Write, or
            // browsers would show accented letters wrongly.
            F.WriteLn("    <meta content=\"text/html; charset=windows-1250\" http-equiv=\"Content-Type\" />");
            F.WriteLn("    <meta name=\"Robots\" content=\"noindex,nofollow\" />");
            F.WriteLn("    <meta http-equiv=\"pragma\" content=\"no-cache\" />");
            F.WriteLn("    <meta http-equiv=\"cache-control\" content=\"no-cache\" />");
            F.WriteLn("  </head>");
        }
        F.WriteLn("  <body style=\"margin: 50px; padding: 0;\">");
        if (L.InclusivHeader)
        {
            F.WriteLn("<p>");
            WritePaintLinesHTML(hfListHeader);
            F.WriteLn("</p>");
        }
        F.WriteLn(TableStart() + "px; border-collapse: collapse; border: 3px double rgb(0,0,0); border-spacing: 0;\">");
        WriteHtmlTitles();
    }

    // Ends right after the width's digits, so callers must continue with "px;".
    String TableStart() const { return "    <table style=\"table-layout: fixed; width: " + IntToStr(HtmlTableWidth()); }

    void HtmlEnd()
    {
        F.WriteLn("    </table>");
        F.WriteLn(TableStart() + "px; border-collapse: collapse; border: 0; border-spacing: 0;\">");
        F.WriteLn("      <tr><td>&nbsp;</td><td style=\"text-align: center; width: 170px; font: bold 6pt 'Arial'; "
                  "color: rgb(255,255,255); background-color: rgb(200,200,200);\">" +
                  Html(AppName) + "v" + FloatToStr(23.091) + "</td></tr>");
        F.WriteLn("    </table>");
        if (L.InclusivHeader)
            WritePaintLinesHTML(hfListFooter);
        F.WriteLn("  </body>");
        if (Quelvar_DeskTopApp)
            F.WriteLn("</html>");
    }

    // The rows of the text and HTML modes.
    void WriteRows()
    {
        const int n = ds.RecordCount();
        ds.First();
        Line = 0;
        Prev = 0;
        for (int i = 0; i < n; ++i, ds.Next())
        {
            ++Line;
            if (Quelvar_DeskTopApp && Application && Line % 50 == 0)
                Application->ProcessMessages();
            int32_t code = RowCode(L);
            Next = 0;
            if (i + 1 < n)
            {
                // Looks one record ahead for the next row's code and then steps back. The last
                // record is not passed, so the cursor stays on it and Next remains 0.
                ds.Next();
                Next = RowCode(L);
                ds.Prior();
            }
            // Keeps the raw row code, because code is overwritten with the group index below while
            // the footer test and Prev still need the original.
            const int32_t nr = code;
            String s;
            if (code >= FooterStart || code <= HeaderStart)
            {
                code = GroupIdCodeToGroupCode(L.FGrid->FGroupCount(),
                                              code >= FooterStart ? code - FooterStart : HeaderStart - code);
                TQlvLGroupItem *g = Group(L, code);
                if (nr >= FooterStart)
                    s = Mode == mHTML ? HtmlFooterLine(g, code) : TextFooterLine(g, code);
                else
                    s = Mode == mHTML ? HtmlHeaderLine(g, code) : TextHeaderLine(g, code);
            }
            else
                s = Mode == mHTML ? HtmlDataLine() : TextDataLine();
            // For group rows code is by now the group index, so the grand total, which is -1,
            // stays out of the fixed-width file.
            if (code > 0 || Mode != mFix)
            {
                // In the text modes the last row is written without a line end, so no empty line
                // follows it. HTML rows are always ended because more markup comes after them.
                if (Mode == mHTML || i + 1 < n)
                    F.WriteLn(s);
                else
                    F.Write(s);
            }
            Prev = nr;
        }
    }
};
} // namespace

bool TQlvLista::DoExportAsCSV(const String &fn)
{
    TExportText x(*this, fn, TExportText::mCSV);
    const String caption = MlText(Ml2 ? Ml2->mlSalvareListaInFormatCsv : nullptr, "Salvare lista in format CSV");
    InitProgress(FMDIFrame, nullptr, nullptr, caption, false);
    // Guards the exits by exception. It is declared after x and so destroyed before it, while x.F
    // is still valid. The progress window closes first, then the rows written so far are flushed.
    struct TClose
    {
        TFisierText &F;
        ~TClose()
        {
            CloseProgress();
            try
            {
                F.Close();
            }
            catch (...)
            {
                // the failure that unwinds is the one reported
            }
        }
    } close{x.F};
    SetProgressMsg("Parcurg lista ...", 0, FDataSet->RecordCount(), caption);
    if (InclusivHeader)
        x.WriteTextTitles();
    for (FDataSet->First(); !FDataSet->Eof(); FDataSet->Next())
    {
        RunProgress(" ");
        // Group headers and footers are left out of the CSV file, which holds data rows only.
        if (IsDataRow(RowCode(*this)))
            x.F.WriteLn(x.CsvLine());
    }
    // Closing here lets a failed last write reach the caller. The guard's own Close would swallow
    // that error, and after this call it finds nothing left to do.
    x.F.Close();
    return true;
}

void TQlvLista::DoExportAsAltele(const String &fn)
{
    // The extension alone picks the format, in any letter case. Whatever is not HTM, HTML or TXT
    // is written as fixed-width text.
    const String ext = UpperCase(ExtractFileExt(fn));
    const auto mode = ext == ".HTM" || ext == ".HTML" ? TExportText::mHTML
                      : ext == ".TXT"                 ? TExportText::mTXT
                                                      : TExportText::mFix;
    TExportText x(*this, fn, mode);
    if (mode == TExportText::mHTML)
        x.HtmlStart();
    else if (InclusivHeader)
        x.WriteTextTitles();
    x.WriteRows();
    if (mode == TExportText::mHTML)
        x.HtmlEnd();
    x.F.Close();
}
