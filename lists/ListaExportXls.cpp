// The spreadsheet export of a list: list header lines, titles, data rows with their formats, rows with their
// own colour, group rows and the list footer; lists longer than a sheet go on with the titles on new sheets.
// Excel 2007 files are written by libxlsxwriter.

#include "lists/ListaExport.h"

#include "lists/ListaColumns.h"
#include "lists/ListaHeader.h"
#include "lists/ListaWnd.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvProgres.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Forms.h"

#include <xlsxwriter.h>

#include <map>
#include <tuple>

using namespace ListaExport;

namespace ListaExport
{
namespace
{
// Builds the workbook in memory through libxlsxwriter; the file itself is produced by Save.
// Formats and sheets are handed out as indexes into the two vectors, whose pointers belong to the
// workbook and die with it. After Save the object must not be used for further writing.
class TXlsxWriter final : public TXlsWriter
{
public:
    explicit TXlsxWriter(const String &FileName)
        : FName(FileName), FPath(platform::ToNativePath(FileName).toStdString())
    {
        FBook = workbook_new(FPath.c_str());
        if (!FBook)
            throw EOutOfMemory("Nu pot crea registrul " + FileName);
    }
    ~TXlsxWriter() override
    {
        // FBook is still set only when Save was not reached. Its memory is then freed and no file
        // is assembled.
        if (FBook)
            lxw_workbook_free(FBook);
    }

    // The returned index is what the write methods expect as Format. Formats are only ever
    // appended, so an index stays valid until the workbook is closed.
    int AddFormat(const TXlsFormat &F) override
    {
        lxw_format *f = workbook_add_format(FBook);
        const std::string font = F.FontName.toStdString();
        format_set_font_name(f, font.c_str());
        format_set_font_size(f, F.FontSize);
        format_set_font_color(f, Color(F.FontColor));
        if (F.Bold)
            format_set_bold(f);
        if (F.Italic)
            format_set_italic(f);
        format_set_num_format(f, NumberFormat(F).toStdString().c_str());
        format_set_align(f, F.Align == 1 ? LXW_ALIGN_RIGHT : F.Align == 2 ? LXW_ALIGN_CENTER : LXW_ALIGN_LEFT);
        // The fill is solid for every format, so F.Fill must always hold a real colour;
        // QuelvarFormat2ExcelFormat supplies white when the list has none.
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, Color(F.Fill));
        if (F.Top)
            format_set_top(f, LXW_BORDER_THIN);
        if (F.Left)
            format_set_left(f, LXW_BORDER_THIN);
        if (F.Bottom)
            format_set_bottom(f, LXW_BORDER_THIN);
        if (F.Right)
            format_set_right(f, LXW_BORDER_THIN);
        FFormats.push_back(f);
        return int(FFormats.size()) - 1;
    }
    int FormatCount() const override { return int(FFormats.size()); }
    void AddSheet(const String &Name) override
    {
        lxw_worksheet *s = workbook_add_worksheet(FBook, Name.toStdString().c_str());
        if (!s)
            throw Exception("Nu pot adauga foaia " + Name);
        worksheet_set_paper(s, 9);
        FSheets.push_back(s);
    }
    int SheetCount() const override { return int(FSheets.size()); }
    void WriteString(int Sheet, int Col, int Row, int Format, const String &S) override
    {
        // If a merge is waiting at exactly this cell, MergeAt writes the text together with the
        // merged area, and a separate write would be redundant.
        if (MergeAt(Sheet, Col, Row, Format, S))
            return;
        Check(worksheet_write_string(At(Sheet), lxw_row_t(Row), lxw_col_t(Col), S.toStdString().c_str(), Fmt(Format)));
    }
    void WriteNumber(int Sheet, int Col, int Row, int Format, double V) override
    {
        // A waiting merge is written first, without text, since a number cannot be its caption.
        // Cells thus reach the sheet in the order of the calls.
        FlushMerge();
        Check(worksheet_write_number(At(Sheet), lxw_row_t(Row), lxw_col_t(Col), V, Fmt(Format)));
    }
    void WriteBlank(int Sheet, int Col, int Row, int Format) override
    {
        FlushMerge();
        Check(worksheet_write_blank(At(Sheet), lxw_row_t(Row), lxw_col_t(Col), Fmt(Format)));
    }
    // The area is merged when its first cell's text comes, with that cell's look over the whole area.
    void Merge(int Sheet, int Col1, int Row1, int Col2, int Row2) override
    {
        FlushMerge();
        // Areas of a single cell are dropped because libxlsxwriter refuses to merge one cell.
        // Reversed areas occur too: FooterRow asks for columns 0 to -1 when the first column has a
        // total. The text that follows is then written as an ordinary cell.
        if (Col2 < Col1 || Row2 < Row1 || (Col1 == Col2 && Row1 == Row2))
            return;
        FPending = {Sheet, Col1, Row1, Col2, Row2};
        FHasPending = true;
    }
    // Only remembered here and applied in Save. The export calls this for every visible data row,
    // so the map keeps one width per sheet and column, and the last one wins.
    void ColumnWidth(int Sheet, int Col, int Pixels) override { FWidths[{Sheet, Col}] = Pixels; }
    void Save() override
    {
        FlushMerge();
        for (const auto &[k, px] : FWidths)
            worksheet_set_column_pixels(At(k.first), lxw_col_t(k.second), lxw_col_t(k.second), uint32_t(px), nullptr);
        lxw_workbook *b = FBook;
        // workbook_close frees the workbook even when it reports an error. Clearing the member
        // beforehand keeps the destructor from freeing it a second time.
        FBook = nullptr;
        const lxw_error e = workbook_close(b);
        if (e != LXW_NO_ERROR)
        {
            EInOutError x("Eroare de intrare/iesire la scrierea fisierului " + FName + ": " + lxw_strerror(e));
            x.ErrorCode = int(e);
            throw x;
        }
    }

private:
    // libxlsxwriter treats a colour value of 0 as not set, so black has to be passed as its own
    // constant.
    static lxw_color_t Color(uint32_t rgb) { return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : lxw_color_t(rgb); }
    // With thousands and 2 decimals the result is "#,##0.00"; with neither it is "0".
    static String NumberFormat(const TXlsFormat &F)
    {
        const String dec = F.Decimals > 0 ? "." + StringOfChar(u'0', F.Decimals) : String();
        return (F.Thousands ? "#,##0" : "0") + dec;
    }
    lxw_worksheet *At(int Sheet) const { return FSheets.at(size_t(Sheet)); }
    // An index outside the table, such as the -1 used for "no format", becomes a null pointer,
    // which libxlsxwriter takes as the default cell look.
    lxw_format *Fmt(int Format) const
    {
        return Format >= 0 && Format < int(FFormats.size()) ? FFormats[size_t(Format)] : nullptr;
    }
    // Returns true when the text was written as part of the waiting merge. If the merge belongs to
    // another cell it is written empty and false tells the caller to write its own cell.
    bool MergeAt(int Sheet, int Col, int Row, int Format, const String &S)
    {
        if (!FHasPending)
            return false;
        const auto [s, c1, r1, c2, r2] = FPending;
        if (s != Sheet || c1 != Col || r1 != Row)
        {
            FlushMerge();
            return false;
        }
        FHasPending = false;
        Check(worksheet_merge_range(At(s), lxw_row_t(r1), lxw_col_t(c1), lxw_row_t(r2), lxw_col_t(c2),
                                    S.toStdString().c_str(), Fmt(Format)));
        return true;
    }
    void FlushMerge()
    {
        if (!FHasPending)
            return;
        // Cleared before the call that may throw, so the Save that follows a failed export does
        // not try the same merge again.
        FHasPending = false;
        const auto [s, c1, r1, c2, r2] = FPending;
        Check(worksheet_merge_range(At(s), lxw_row_t(r1), lxw_col_t(c1), lxw_row_t(r2), lxw_col_t(c2), "", nullptr));
    }
    static void Check(lxw_error e)
    {
        if (e != LXW_NO_ERROR)
            throw Exception(String("Eroare la scrierea foii de calcul: ") + lxw_strerror(e));
    }

    String FName;
    std::string FPath;
    lxw_workbook *FBook = nullptr;
    std::vector<lxw_worksheet *> FSheets;
    std::vector<lxw_format *> FFormats;
    std::map<std::pair<int, int>, int> FWidths;
    // Sheet, first column, first row, last column and last row of the waiting merge; meaningful
    // only while FHasPending is true.
    std::tuple<int, int, int, int, int> FPending;
    bool FHasPending = false;
};
} // namespace

// The only way to get this writer, as its class is local to the file. The caller owns the result.
std::unique_ptr<TXlsWriter> NewXlsxWriter(const String &FileName)
{
    return std::make_unique<TXlsxWriter>(FileName);
}
} // namespace ListaExport

namespace
{
// A TColor has red in the low byte while spreadsheet colours have it in the high one, so red and
// blue change places: 0x0000FF becomes 0xFF0000. The top byte is dropped.
uint32_t RevRGB(TColor c)
{
    const uint32_t v = uint32_t(c) & 0xFFFFFF;
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

// How the numbers of a column are shown. The defaults, no thousands marks and no decimals, also
// serve columns that are not numeric.
struct TTotalRecord
{
    bool Thousands = false;
    int Decimals = 0;
};

using TFormatKey = std::tuple<String, int, uint32_t, bool, bool, bool, int, int, uint32_t, int>;

// One spreadsheet export: the writer, the lists of formats and where the writing stands.
class TExportXls
{
public:
    TExportXls(TQlvLista &L, const String &fn, bool Excel97)
        : L(L), ds(*L.FDataSet), Cols(Coloane(L)), W(Excel97 ? NewBiff8Writer(fn) : NewXlsxWriter(fn)),
          MaxRows(Excel97 ? 65000 : 1048000)
    {
    }

    TQlvLista &L;
    TDataSet &ds;
    std::vector<TQlvListColumn *> Cols;
    std::unique_ptr<TXlsWriter> W;
    int MaxRows;
    std::vector<int> ColFormats, RowFormats, GroupHeaderFormats, GroupValueFormats, TitleFormats, HeaderFormats,
        FooterFormats;
    // Formats of the grand total, one for its caption and one for its values. They are kept apart
    // because its index of -1 has no place in the group vectors.
    int TotalLeft = -1, TotalRight = -1;
    std::vector<TTotalRecord> Totals;
    std::map<TFormatKey, int> Known;
    // Sheet and Row are zero-based positions for the next write, and Row restarts on a new sheet.
    // Counter goes on across sheets and decides when the next one begins.
    int Sheet = 0, Row = 0, HeaderLines = 0, Counter = 0;
    bool RowColored = false;

    int NC() const { return int(Cols.size()); }

    // Equal looks share one format, so rows with their own colour do not grow the file's table row by row.
    int QuelvarFormat2ExcelFormat(const TFont &Font, TAlignment Alignment, TColor Color, TLineStyle TopStyle,
                                  TLineStyle LeftStyle, TLineStyle BottomStyle, TLineStyle RightStyle, bool Thousands,
                                  int Zecimale)
    {
        TXlsFormat f;
        f.FontName = Font.Name();
        f.FontSize = Font.Size();
        // System colours are negative TColor values with no RGB of their own. They become black
        // for the text here and white for the fill below.
        f.FontColor = Font.Color() < 0 ? 0 : RevRGB(Font.Color());
        f.Bold = Font.Style().Contains(fsBold);
        f.Italic = Font.Style().Contains(fsItalic);
        f.Thousands = Thousands;
        f.Decimals = Zecimale;
        f.Align = Alignment == taRightJustify ? 1 : Alignment == taCenter ? 2 : 0;
        f.Fill = Color < 0 ? 0xFFFFFF : RevRGB(Color);
        f.Top = TopStyle != lsNone;
        f.Left = LeftStyle != lsNone;
        f.Bottom = BottomStyle != lsNone;
        f.Right = RightStyle != lsNone;
        // The key must cover every attribute set above; one left out would make two different
        // looks share a format. The four borders are packed as bits, so top and bottom together
        // give 1 + 4 = 5.
        const TFormatKey key{f.FontName,  f.FontSize,
                             f.FontColor, f.Bold,
                             f.Italic,    f.Thousands,
                             f.Decimals,  f.Align,
                             f.Fill,      (f.Top ? 1 : 0) | (f.Left ? 2 : 0) | (f.Bottom ? 4 : 0) | (f.Right ? 8 : 0)};
        if (auto it = Known.find(key); it != Known.end())
            return it->second;
        // The right side of the assignment is evaluated first, so if AddFormat throws, no entry
        // with a wrong index stays in the map.
        return Known[key] = W->AddFormat(f);
    }

    int ColumnFormat(TQlvListColumn &c, TColor color, bool Thousands, int Decimals)
    {
        // A column defines only a bottom and a right line. Each is used for the opposite side too,
        // so the cell gets a closed box.
        return QuelvarFormat2ExcelFormat(*c.Font(), c.Alignment(), color, c.FBottomStyle, c.FRightStyle, c.FBottomStyle,
                                         c.FRightStyle, Thousands, Decimals);
    }

    // Counts the sheets in advance by repeating the page-break test of Run, so HeaderLines must
    // already be set. With 65000 rows per sheet, 3 lines of titles and 130000 records, the breaks
    // fall at 65001 and 130001, which makes 3 sheets. At least one row is assumed because the loop
    // in Run always executes once.
    int Prepared() const
    {
        const int rows = std::max(1, ds.RecordCount());
        if (rows <= MaxRows)
            return 1;
        int sheets = 1;
        const int start = TitleRows(L) + HeaderLines;
        for (int k = start + 1; k <= start + rows; ++k)
            if (k > 1 && (k - 1) % MaxRows == 0)
                ++sheets;
        return sheets;
    }

    int HeaderLineCount() const
    {
        TPaintLines *pl = L.HFParsed[hfListHeader].get();
        return L.InclusivHeader && pl ? int(pl->Lines.size()) : 0;
    }

    // Adds exactly one format per line, even when a line has no items or fails, so that index i in
    // Formats matches line i when the text is written.
    void CreateHeaderFooterFormats(THFIndex Area, std::vector<int> &Formats)
    {
        TPaintLines *pl = L.HFParsed[Area].get();
        if (!pl)
            return;
        for (const auto &line : pl->Lines)
        {
            // Starts from the format of the line before, or -1 for the first line, and this is
            // what a line without a look of its own receives.
            int f = Formats.empty() ? -1 : Formats.back();
            try
            {
                int a = taLeftJustify;
                if (const auto *items = ItemGroup(*line, a))
                {
                    for (const auto &it : *items)
                        it->CalcText(&L);
                    // The last item of the group sets the font and colour for the whole line, as
                    // the line becomes a single merged cell.
                    const TPaintItem &last = *items->back();
                    f = QuelvarFormat2ExcelFormat(last.Font, TAlignment(a), last.Color, lsNone, lsNone, lsNone, lsNone,
                                                  false, 0);
                }
            }
            catch (const Exception &)
            {
                // a line whose look cannot be made keeps the standard one
            }
            Formats.push_back(f);
        }
    }

    String LineText(THFIndex Area, size_t i) const
    {
        int a = taLeftJustify;
        String s;
        PaintLineText(L, *L.HFParsed[Area]->Lines[i], s, a);
        return s;
    }

    // Gives -1 beyond the end, so a line without a prepared format is still written.
    static int At(const std::vector<int> &v, size_t i) { return i < v.size() ? v[i] : -1; }

    // The columns have to come first because their pass fills Totals, which the group formats
    // read. Everything is created before the first cell is written, as the writing methods refer
    // to the formats by position.
    void CreateFormats()
    {
        for (TQlvListColumn *c : Cols)
        {
            TField *f = Camp(L, *c);
            TTotalRecord t;
            if (IsFloatField(f))
            {
                // A comma in the field's display format, as in "#,##0.00", is taken as the wish
                // for thousands marks.
                t.Thousands = f->DisplayFormat().contains(u',');
                t.Decimals = c->FDecimals;
                if (c->FHasTotal)
                    Totals.push_back(t);
            }
            ColFormats.push_back(ColumnFormat(*c, c->Color(), t.Thousands, t.Decimals));
        }
        for (int i = 0; i < L.FGrid->FGroupCount(); ++i)
        {
            const TQlvLGroupItem &g = L.FGrid->FGroups[size_t(i)];
            const TTotalRecord t = size_t(i) < Totals.size() ? Totals[size_t(i)] : TTotalRecord();
            GroupHeaderFormats.push_back(QuelvarFormat2ExcelFormat(g.FFont, taLeftJustify, g.FColor, lsNone, lsNone,
                                                                   lsNone, lsNone, t.Thousands, t.Decimals));
            GroupValueFormats.push_back(QuelvarFormat2ExcelFormat(g.FFont, taRightJustify, g.FColor, lsNone, lsNone,
                                                                  lsNone, lsNone, t.Thousands, t.Decimals));
        }
        const TQlvLGroupItem &gt = L.FGrid->FTotalGeneral;
        TotalLeft =
            QuelvarFormat2ExcelFormat(gt.FFont, taLeftJustify, gt.FColor, lsNone, lsNone, lsNone, lsNone, true, 2);
        TotalRight =
            QuelvarFormat2ExcelFormat(gt.FFont, taRightJustify, gt.FColor, lsNone, lsNone, lsNone, lsNone, true, 2);
        const int levels = TitleRows(L);
        for (int j = 0; j < levels; ++j)
            for (TQlvListColumn *c : Cols)
            {
                const TQlvLTitle &t = *c->GetTitle(j);
                const TAlignment a = t.FAlignment == laRight    ? taRightJustify
                                     : t.FAlignment == laCenter ? taCenter
                                                                : taLeftJustify;
                // Formats are stored level after level, so column i of level j is at j * NC() + i,
                // the position WriteTitles reads; with 5 columns, level 1, column 2 is at 7. Only
                // the lowest level gets a line below it.
                TitleFormats.push_back(QuelvarFormat2ExcelFormat(
                    t.FFont, a, t.FColor, lsNone, lsNone, j == levels - 1 ? lsSimple : lsNone, lsNone, false, 0));
            }
        if (L.InclusivHeader)
            CreateHeaderFooterFormats(hfListHeader, HeaderFormats);
        if (L.InclusivFooter)
            CreateHeaderFooterFormats(hfListFooter, FooterFormats);
    }

    // Fills the top of the first sheet and counts its lines in HeaderLines, which WriteTitles then
    // uses as its starting row.
    void WriteAntet()
    {
        TPaintLines *pl = L.HFParsed[hfListHeader].get();
        HeaderLines = 0;
        if (!pl)
            return;
        for (size_t i = 0; i < pl->Lines.size(); ++i)
        {
            // The merge has to come before the text, since the XLSX writer holds it back until its
            // first cell is written.
            W->Merge(Sheet, 0, int(i), NC() - 1, int(i));
            W->WriteString(Sheet, 0, int(i), At(HeaderFormats, i), LineText(hfListHeader, i));
            ++HeaderLines;
        }
    }

    void WriteFooter()
    {
        TPaintLines *pl = L.HFParsed[hfListFooter].get();
        if (!pl)
            return;
        // Leaves one empty row between the list and its footer.
        ++Row;
        for (size_t i = 0; i < pl->Lines.size(); ++i, ++Row)
        {
            W->Merge(Sheet, 0, Row, NC() - 1, Row);
            W->WriteString(Sheet, 0, Row, At(FooterFormats, i), LineText(hfListFooter, i));
        }
    }

    void WriteTitles()
    {
        for (int j = 0; j < TitleRows(L); ++j)
            for (int i = 0; i < NC(); ++i)
            {
                const String cap = TitluVid(L, *Cols[size_t(i)], j);
                // An empty caption is written as a space, so the cell holds text and shows the
                // title's format.
                W->WriteString(Sheet, i, j + HeaderLines, TitleFormats[size_t(j * NC() + i)],
                               cap.isEmpty() ? String(" ") : cap);
            }
    }

    // A missing Color field or a value of 0 means the row has no colour of its own. RowFormats is
    // then left as it was, so it may be read only while RowColored is true.
    bool CheckRowColor()
    {
        TField *f = ds.FindField("Color");
        if (!f || f->AsInteger() == 0)
            return false;
        RowFormats.clear();
        for (TQlvListColumn *c : Cols)
            RowFormats.push_back(ColumnFormat(*c, TColor(f->AsInteger()), false, 0));
        return true;
    }

    int GetFormat(int Default, int Col) const
    {
        return RowColored && size_t(Col) < RowFormats.size() ? RowFormats[size_t(Col)] : Default;
    }

    // Searches all fields of the record, not just those shown as columns, for a value that is
    // exactly this one character.
    bool LinieInvizibila() const
    {
        for (int i = 0; i < ds.FieldCount(); ++i)
            if (ds.Fields(i)->AsString() == QStringLiteral("\u00BF"))
                return true;
        return false;
    }

    // A numeric value is a number, left out when it is 0 in a column that hides zeros; other values are text.
    void WriteValue(int i, TField *f, int Format, bool BlankForEmpty)
    {
        TQlvListColumn &c = *Cols[size_t(i)];
        if (IsNumericField(f))
        {
            const double v = f->AsFloat();
            if (v != 0 || c.FAfisareZerouri)
                W->WriteNumber(Sheet, i, Row, Format, v);
            return;
        }
        const String s = f ? f->AsString() : String("?");
        W->WriteString(Sheet, i, Row, Format, s.isEmpty() && BlankForEmpty ? String(" ") : s);
    }

    // The caption is merged over the columns before the first total. With totals in columns 3 and
    // 5, blanks go to 0, 1 and 2, then the caption covers 0 to 2, and the value follows in 3.
    // Column 4 gets a blank.
    void FooterRow(int idx, TQlvLGroupItem &g)
    {
        const int capDefault = idx == -1 ? TotalLeft : At(GroupHeaderFormats, size_t(idx));
        const int valDefault = idx == -1 ? TotalRight : At(GroupValueFormats, size_t(idx));
        bool first = true;
        for (int i = 0; i < NC(); ++i)
        {
            TQlvListColumn &c = *Cols[size_t(i)];
            if (!c.FHasTotal)
            {
                W->WriteBlank(Sheet, i, Row, GetFormat(valDefault, i));
                continue;
            }
            if (first)
            {
                first = false;
                const String cap = L.FGrid->ReplaceMacros(g.FFooter, idx);
                W->Merge(Sheet, 0, Row, i - 1, Row);
                W->WriteString(Sheet, 0, Row, capDefault, cap.isEmpty() ? String(" ") : cap);
            }
            WriteValue(i, Camp(L, c), valDefault, true);
        }
    }

    void Run()
    {
        // Set early only because Prepared needs the number of header lines. It goes back to 0
        // below, since WriteAntet counts the lines again as it writes them.
        HeaderLines = HeaderLineCount();
        const int sheets = Prepared();
        W->AddSheet("Sheet1");
        for (int i = 2; i <= sheets; ++i)
            W->AddSheet("Sheet" + IntToStr(i));
        CreateFormats();
        HeaderLines = 0;
        if (L.InclusivHeader)
            WriteAntet();
        WriteTitles();
        Row = Counter = TitleRows(L) + HeaderLines;
        const String caption = "Export in format XLS";
        InitProgress(L.FMDIFrame, nullptr, nullptr, caption, false);
        SetProgressMsg("Parcurg lista ...", 0, ds.RecordCount(), caption);
        int line = 0;
        ds.First();
        // The body runs once even for an empty dataset, which is why Prepared counts at least one
        // row.
        do
        {
            ++line;
            ++Counter;
            RowColored = CheckRowColor();
            // With 65000 rows per sheet, Counter 65000 is written at Row 64999 and 65001 opens the
            // next sheet. The list header is not repeated there, so HeaderLines is 0 and the
            // titles start at the top.
            if (W->SheetCount() > 1 && Counter > 1 && (Counter - 1) % MaxRows == 0)
            {
                ++Sheet;
                HeaderLines = 0;
                WriteTitles();
                Row = TitleRows(L);
            }
            const int32_t code = RowCode(L);
            MsgHolderTrace("NrCrt: " + IntToStr(code));
            RunProgress(" ");
            if (Quelvar_DeskTopApp && Application && line % 50 == 0)
                Application->ProcessMessages();
            if (code >= FooterStart)
            {
                const int idx = GroupIdCodeToGroupCode(L.FGrid->FGroupCount(), code - FooterStart);
                if (TQlvLGroupItem *g = Group(L, idx))
                {
                    // A group with footer text gets the caption and totals. One without a footer
                    // shows its values in the column formats, like a data row. One whose footer is
                    // on but empty leaves its row blank.
                    if (g->FHasFooter && !g->FFooter.isEmpty())
                        FooterRow(idx, *g);
                    else if (!g->FHasFooter)
                        for (int i = 0; i < NC(); ++i)
                            if (TField *f = Camp(L, *Cols[size_t(i)]))
                                WriteValue(i, f, ColFormats[size_t(i)], true);
                }
            }
            else if (code <= HeaderStart)
            {
                const int idx = GroupIdCodeToGroupCode(L.FGrid->FGroupCount(), HeaderStart - code);
                // The grand total, index -1, gets no header text in the sheet.
                if (TQlvLGroupItem *g = Group(L, idx); g && idx != -1)
                {
                    const String cap = L.FGrid->ReplaceMacros(g->FHeader, idx);
                    W->Merge(Sheet, 0, Row, NC() - 1, Row);
                    W->WriteString(Sheet, 0, Row, At(GroupHeaderFormats, size_t(idx)),
                                   cap.isEmpty() ? String(" ") : cap);
                }
            }
            else if (!LinieInvizibila())
                for (int i = 0; i < NC(); ++i)
                {
                    TQlvListColumn &c = *Cols[size_t(i)];
                    W->ColumnWidth(Sheet, i, c.Width());
                    if (TField *f = Camp(L, c))
                        WriteValue(i, f, GetFormat(ColFormats[size_t(i)], i), false);
                }
            // Advances for records that wrote nothing as well, which keeps Row in step with
            // Counter and the sheet count worked out by Prepared.
            ++Row;
            ds.Next();
        } while (!ds.Eof());
        if (L.InclusivFooter)
            WriteFooter();
    }
};
} // namespace

void TQlvLista::DoExportAsExcel(const String &fn, const String &Extensie)
{
    // The comparison is case-sensitive, so the caller must pass the extension in capitals to get
    // the older format. Construction stays outside the try block because no progress window is
    // open yet.
    TExportXls x(*this, fn, Extensie == ".XLS");
    try
    {
        x.Run();
    }
    catch (...)
    {
        CloseProgress();
        try
        {
            // Saves the rows finished before the failure, so the user is left with a partial file.
            // An error here is swallowed and the first exception is thrown on.
            x.W->Save();
        }
        catch (...)
        {
            // the failure that stopped the rows is the one reported
        }
        throw;
    }
    CloseProgress();
    // Stands outside the try block, so a failure while writing the file goes straight to the
    // caller and no second Save is attempted.
    x.W->Save();
}
