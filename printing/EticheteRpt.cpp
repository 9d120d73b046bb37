/*
 * Prints labels from a data table by placing one band per record in a grid of columns and rows,
 * measured in millimetres and turned into printer dots at the last step. Print and Preview differ
 * only in the TPrinter they hand to Run, which walks DataSet, breaks pages by RowsPerPage and
 * draws each record with DrawBand between the two band hooks. Page settings, controls and DataSet
 * must therefore be filled in before either is called. SaveAs reaches the same path for PDF, while
 * its text, CSV and HTML forms skip the layout and read the fields directly.
 */
#include "printing/EticheteRpt.h"

#include "printing/QlvGraphicComp.h"

#include "framework/utils/QlvCtrl32Tools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>

TLBlRpt *LblRpt = nullptr;

std::function<std::vector<String>()> TLBlRpt::InstalledPrinters = [] { return Printer()->Printers(); };
std::function<void(TLBlRpt &)> TLBlRpt::OnShowPreview;
std::function<String()> TLBlRpt::DefaultPrinter = [] { return TPrinter::DefaultPrinterName(); };

// The position of a name is its format index, so order and count matter: A4 stands at 9, the code
// ApplyPaper passes to the printer, and Custom must stay last at 69 to match PaperCustom. The list
// is built on the first call and shared afterwards.
const std::vector<String> &LabelPaperFormats()
{
    static const std::vector<String> names = [] {
        const char *n[] = {"Default", "Letter", "LetterSmall", "Tabloid", "Ledger", "Legal", "Statement",
                           "Executive", "A3", "A4", "A4Small", "A5", "B4", "B5", "Folio", "Quarto", "qr10X14",
                           "qr11X17", "Note", "Env9", "Env10", "Env11", "Env12", "Env14", "CSheet", "DSheet",
                           "ESheet", "EnvDL", "EnvC5", "EnvC3", "EnvC4", "EnvC6", "EnvC65", "EnvB4", "EnvB5",
                           "EnvB6", "EnvItaly", "EnvMonarch", "EnvPersonal", "FanfoldUSStd", "FanfoldGerStd",
                           "FanfoldGerLegal", "B4ISO", "PostcardJap", "qr9X11", "qr10X11", "qr15X11", "EnvInvite",
                           "Reserved1", "Reserved2", "LetterExtra", "LegalExtra", "TabloidExtra", "A4Extra",
                           "LetterTrans", "A4Trans", "LetterExtraTrans", "SuperASuperAA4", "SuperBSuperBA3",
                           "LetterPlus", "A4Plus", "A5Trans", "B5Trans", "A3Extra", "A5Extra", "B5Extra", "A2",
                           "A3Trans", "A3ExtraTrans", "Custom"};
        std::vector<String> v;
        for (const char *s : n)
            v.push_back(s);
        return v;
    }();
    return names;
}

namespace
{
// Rounds to the nearest dot, with 254 tenths of a millimetre to the inch: 50 mm at 300 dpi is
// 590.55, so 591.
int MMToDev(double mm, int dpi) { return int(std::lround(mm * dpi * 10 / 254)); }

// The paper of a format index on the printer; the index is the device-mode code, Default keeps the printer's
void ApplyPaper(TPrinter &P, int index)
{
    // Default, Custom and any index outside the list leave the paper as the printer has it.
    if (index <= 0 || index >= PaperCustom)
        return;
    try
    {
        P.SetPaperSize(index);
    }
    catch (const EPrinter &)
    {
        // a paper the printer lacks: its own stays
    }
}
} // namespace

TLBlRpt::TLBlRpt(TComponent *AOwner) : TForm(AOwner)
{
    SetName("LBlRpt");
    SetVisible(false);
}

TLBlRpt::~TLBlRpt()
{
    // Only the report that the global points to clears it; destroying another instance leaves it
    // alone.
    if (LblRpt == this)
        LblRpt = nullptr;
}

// The report owns the control. The returned pointer stays valid while more are added, because the
// vector moves only the unique_ptrs. The order of adding is also the drawing order and the column
// order of the text exports.
TLblControl *TLBlRpt::AddControl(TLblControl::TKind Kind, int Tag)
{
    Controls.push_back(std::make_unique<TLblControl>());
    Controls.back()->Kind = Kind;
    Controls.back()->Tag = Tag;
    return Controls.back().get();
}

// Kind is compared as well as Tag, so a plain text control with the same number is passed over.
// Returns the first match, or null when there is none.
TLblControl *TLBlRpt::GetRichText(int Tag)
{
    for (auto &c : Controls)
        if (c->Kind == TLblControl::kRichText && c->Tag == Tag)
            return c.get();
    return nullptr;
}

void TLBlRpt::PageSizeMM(double &W, double &L) const
{
    if (PaperSize == PaperCustom)
    {
        W = PageWidth;
        L = PageLength;
    }
    else
    {
        TPrinter p;
        p.SetOutputFile("layout.pdf"); // measures only
        ApplyPaper(p, PaperSize);
        // Measured upright whatever the report's orientation, since the swap at the end is what
        // turns the page; measuring in landscape would turn it twice.
        p.SetOrientation(poPortrait);
        W = p.PageWidth() * 25.4 / p.XResolution();
        L = p.PageHeight() * 25.4 / p.YResolution();
        // the paper's nominal size: the page in device pixels is rounded to whole points
        for (const TPaperInfo &i : p.Papers())
            if (i.Code == p.PaperSize() && i.Width > 0)
            {
                // Paper sizes come in tenths of a millimetre, so 2100 becomes 210 mm.
                W = i.Width / 10.0;
                L = i.Height / 10.0;
            }
    }
    if (Landscape)
        std::swap(W, L);
}

// The cast drops the part row at the bottom: 297 mm less two 10 mm margins is 277, which holds 6
// bands of 40 mm; a 40 mm title leaves 237 and 5 bands.
int TLBlRpt::RowsPerPage(bool FirstPage) const
{
    double W = 0, L = 0;
    PageSizeMM(W, L);
    if (BandHeight <= 0)
        return 1;
    const double titlu = FirstPage && !Title.isEmpty() ? TitleHeight : 0;
    const int r = int((L - TopMargin - BottomMargin - titlu) / BandHeight);
    // At least 1 even when the band is taller than the page: Run tests its label count for
    // equality with columns times rows, and with zero rows that test could match only before the
    // first label, so no later page break would come.
    return r < 1 ? 1 : r;
}

void TLBlRpt::QRBand1BeforePrint()
{
    if (BeforeBand)
        BeforeBand(*this);
}

// Rich text controls are switched off after the hook has run, so whatever AfterBand enables among
// them does not last; BeforeBand has to enable them again for each record that needs them.
void TLBlRpt::QRBand1AfterPrint()
{
    if (AfterBand)
        AfterBand(*this);
    for (auto &c : Controls)
        if (c->Kind == TLblControl::kRichText)
            c->Enabled = false;
}

namespace
{
// One line of text broken between words to Width (a word wider than that between its characters).
void WrapLine(TCanvas *cv, const String &flat, int Width, std::vector<String> &lines)
{
    // A line that fits is kept as it is, inner spaces included. An empty one also passes here and
    // stays as a blank line, and a width of zero or less turns wrapping off.
    if (Width <= 0 || cv->TextWidth(flat) <= Width)
    {
        lines.push_back(flat);
        return;
    }
    String cur;
    // i and j count from 1 as Copy does, while the index operator counts from 0, hence the - 1 in
    // each character test.
    int i = 1;
    const int n = Length(flat);
    while (i <= n)
    {
        int j = i;
        while (j <= n && flat[j - 1] != u' ')
            ++j;
        const String word = Copy(flat, i, j - i);
        // Words are rejoined with a single space, so runs of spaces shrink and leading ones vanish
        // once a line has to be broken.
        const String candidate = cur.isEmpty() ? word : cur + " " + word;
        if (cv->TextWidth(candidate) <= Width)
            cur = candidate;
        else if (!cur.isEmpty() && cv->TextWidth(word) <= Width)
        {
            lines.push_back(cur);
            cur = word;
        }
        else
        {
            // too wide even alone: cut between its characters
            if (!cur.isEmpty())
            {
                lines.push_back(cur);
                cur.clear();
            }
            // The rest of a cut word stays in cur and the next word may join it: with room for 10
            // equal characters, "abcdefghijklm no" gives "abcdefghij" and "klm no". A character
            // wider than Width still gets a line to itself, because a break needs cur to be
            // non-empty.
            for (int k = 1; k <= Length(word); ++k)
            {
                const String ch = Copy(word, k, 1);
                if (!cur.isEmpty() && cv->TextWidth(cur + ch) > Width)
                {
                    lines.push_back(cur);
                    cur.clear();
                }
                cur += ch;
            }
        }
        i = j;
        while (i <= n && flat[i - 1] == u' ')
            ++i;
    }
    if (!cur.isEmpty())
        lines.push_back(cur);
}

// The lines of text as box r lays them out: one line, or the text's own lines each broken between words.
std::vector<String> TextLines(TCanvas *cv, const String &text, int Width, bool WordWrap)
{
    // The pair is replaced before the lone carriage return; the other way round each "\r\n" would
    // count as two line breaks.
    String flat = WordWrap ? ReplaceStr(ReplaceStr(text, "\r\n", "\n"), "\r", "\n") : text;
    for (int i = 1; i <= Length(flat); ++i)
        if (flat[i - 1] == u'\t' || (!WordWrap && (flat[i - 1] == u'\r' || flat[i - 1] == u'\n')))
            flat[i - 1] = u' ';
    // Without wrapping there is exactly one line, even for empty text, with its breaks already
    // turned into spaces.
    if (!WordWrap)
        return {flat};
    std::vector<String> lines;
    // Each break ends a line, so "a\n\nb" gives "a", a blank line and "b", and a break at the very
    // end adds a last blank line.
    for (int p = Pos("\n", flat); p > 0; p = Pos("\n", flat))
    {
        WrapLine(cv, Copy(flat, 1, p - 1), Width, lines);
        flat = Copy(flat, p + 1, Length(flat) - p);
    }
    WrapLine(cv, flat, Width, lines);
    return lines;
}

// Draws text laid out in box r, only what lies whole inside zona; the first line needs only the label's cell,
// so a box lower than one line still shows it.
void DrawTextInCell(TCanvas *cv, const String &text, const TRect &r, const TRect &zona, const TRect &cell,
                    TAlignment Align, bool WordWrap)
{
    const int lineH = cv->TextHeight("Ag");
    int y = r.Top;
    for (String line : TextLines(cv, text, r.Width(), WordWrap))
    {
        // a line that does not fit whole in the height left is not drawn, nor those below it
        const int bottom = y == r.Top ? cell.Bottom : zona.Bottom;
        if (y < zona.Top || y + lineH > bottom)
            break;
        int w = cv->TextWidth(line);
        // Alignment is against the box even when the line is wider: a 140-dot line centred in a
        // 100-dot box starts 20 dots left of it and is trimmed below only where it leaves zona.
        int x = Align == taCenter ? r.Left + (r.Width() - w) / 2 : Align == taRightJustify ? r.Right - w : r.Left;
        // characters that would start left of the area, or end right of it, are left out
        while (!line.isEmpty() && x < zona.Left)
        {
            const int w1 = cv->TextWidth(Copy(line, 2, Length(line) - 1));
            // x moves by the width just removed, so the characters that remain keep their place on
            // the paper.
            x += w - w1;
            w = w1;
            line = Copy(line, 2, Length(line) - 1);
        }
        while (!line.isEmpty() && x + w > zona.Right)
        {
            line = Copy(line, 1, Length(line) - 1);
            w = cv->TextWidth(line);
        }
        if (!line.isEmpty())
        {
            TRect cellR(x, y, x + w, y + lineH);
            // DT_NOPREFIX prints an ampersand as it is. DT_NOCLIP suits a rectangle measured from
            // the text, as the trimming above has already kept the line inside the area.
            cv->DrawText(line, cellR, DT_LEFT | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
        }
        y += lineH;
    }
}
} // namespace

// X and Y are the band's top left corner in printer dots. Controls are drawn in list order, so a
// later one covers an earlier one where they overlap.
void TLBlRpt::DrawBand(TPrinter &P, int X, int Y)
{
    TCanvas *cv = P.Canvas();
    const int dpi = P.XResolution();
    if (Frame)
    {
        cv->Pen()->SetColor(clBlack);
        // The frame thickens with the resolution: 2 dots at 300 dpi, 4 at 600, and never below 1.
        cv->Pen()->SetWidth(std::max(1, dpi / 150));
        cv->Brush()->SetStyle(bsClear);
        cv->Rectangle(X, Y, X + MMToDev(BandWidth, dpi), Y + MMToDev(BandHeight, dpi));
    }
    // the label's own cell, within the page
    const TRect cell(std::max(X, 0), std::max(Y, 0), std::min(X + MMToDev(BandWidth, dpi), P.PageWidth()),
                     std::min(Y + MMToDev(BandHeight, dpi), P.PageHeight()));
    for (auto &c : Controls)
    {
        if (!c->Enabled)
            continue;
        TField *f = DataSet ? DataSet->FindField(c->DataField) : nullptr;
        // Text and pictures need a field; a rich text control goes on without one and formats an
        // empty text.
        if (!f && c->Kind != TLblControl::kRichText)
            continue;
        TRect r(X + MMToDev(c->Left, dpi), Y + MMToDev(c->Top, dpi), 0, 0);
        r.Right = r.Left + MMToDev(c->Width, dpi);
        r.Bottom = r.Top + MMToDev(c->Height, dpi);
        if (c->Kind == TLblControl::kImage)
        {
            if (f->IsNull())
                continue;
            std::unique_ptr<TGraphic> g;
            if (!LoadPictureFromBlobField(f, g) || !g || g->Empty())
                continue;
            // pictures are in screen pixels: their size on paper is what they cover on a 96 dpi screen
            const int w = g->Width() * dpi / 96, h = g->Height() * dpi / 96;
            const int x = r.Left + (r.Width() - w) / 2, y = r.Top + (r.Height() - h) / 2;
            cv->StretchDraw(TRect(x, y, x + w, y + h), g.get());
            continue;
        }
        const String text = f ? f->AsString() : String();
        cv->Font()->Assign(c->Font.get());
        cv->Font()->SetPixelsPerInch(dpi);
        // The point size is set again after the resolution so that it converts at the printer's
        // dpi: 12 points at 300 dpi are 50 dots.
        cv->Font()->SetSize(c->Font->Size());
        cv->Brush()->SetStyle(bsClear);
        if (c->Kind == TLblControl::kRichText)
        {
            TCustomRichEdit *re = nullptr;
            try
            {
                // The box is passed in 96 dpi pixels, cut to whole ones: 50 mm gives 188. The
                // control comes back through re and belongs to this method, which deletes it on
                // both the normal and the failing path; starting from null keeps that delete
                // harmless if nothing was created.
                TGrComp::FormateazaText(text, int(c->Width * 96 / 25.4), int(c->Height * 96 / 25.4), c->Font.get(),
                                        this, re);
                TGrComp::DrawRichLines(re, cv, r.Left, r.Top);
            }
            catch (...)
            {
                delete re;
                throw;
            }
            delete re;
            continue;
        }
        // An auto-sized text may run past its own box, but what one label draws stays inside that label's cell
        // (and on the sheet): characters past it are not drawn at all, so they never land on a neighbour.
        TRect zona = c->AutoSize ? cell
                                 : TRect(std::max(r.Left, cell.Left), std::max(r.Top, cell.Top),
                                         std::min(r.Right, cell.Right), std::min(r.Bottom, cell.Bottom));
        // r still sets the wrapping width and the alignment of an auto-sized text; AutoSize widens
        // only the area in which characters may appear.
        DrawTextInCell(cv, text, r, zona, cell, c->Alignment, c->WordWrap);
    }
}

// Produces the whole document on P, be it the real printer or the preview one. Paper and
// orientation are set before BeginDoc because the first page opens there. With no DataSet or no
// records, that page still comes out with just the title, if there is one. DataSet is left at its
// end.
void TLBlRpt::Run(TPrinter &P)
{
    ApplyPaper(P, PaperSize);
    P.SetOrientation(Landscape ? poLandscape : poPortrait);
    P.Title = "Etichete";
    P.BeginDoc();
    try
    {
        const int dpi = P.XResolution();
        // At least one column, since the label's place is found by dividing by cols.
        const int cols = Columns < 1 ? 1 : Columns, rows = RowsPerPage();
        const bool titlu = !Title.isEmpty();
        if (titlu)
        {
            double W = 0, L = 0;
            PageSizeMM(W, L);
            TCanvas *cv = P.Canvas();
            cv->Font()->Assign(TitleFont.get());
            cv->Font()->SetPixelsPerInch(dpi);
            cv->Font()->SetSize(TitleFont->Size());
            cv->Brush()->SetStyle(bsClear);
            const TRect r(MMToDev(LeftMargin, dpi), MMToDev(TopMargin, dpi), MMToDev(W - RightMargin, dpi),
                          MMToDev(TopMargin + TitleHeight, dpi));
            const int w = cv->TextWidth(Title), h = cv->TextHeight(Title);
            cv->TextRect(r, r.Left + (r.Width() - w) / 2, r.Top + (r.Height() - h) / 2, Title);
        }
        int pagina = 0, peAcum = 0;
        if (DataSet)
        {
            DataSet->First();
            while (!DataSet->Eof())
            {
                const int loc = cols * (pagina == 0 ? RowsPerPage(true) : rows);
                // The page is turned only when another record is waiting, so 10 records on a page
                // of 2 columns by 5 rows do not leave a blank page behind.
                if (peAcum == loc)
                {
                    P.NewPage();
                    ++pagina;
                    peAcum = 0;
                }
                // Labels fill a row from left to right before the next row: with 2 columns, the
                // fourth (peAcum 3) lands in column 1 of row 1, both counted from 0.
                const int col = peAcum % cols, row = peAcum / cols;
                const double sus = TopMargin + (pagina == 0 && titlu ? TitleHeight : 0);
                // Must come before DrawBand, which looks at the Enabled flags the hook may change
                // for this record.
                QRBand1BeforePrint();
                // Offsets are multiplied in millimetres and rounded once, so errors do not add up
                // across the sheet: the third 33.3 mm column at 300 dpi starts at 787, where twice
                // a rounded 393 would give 786.
                DrawBand(P, MMToDev(LeftMargin + col * BandWidth, dpi), MMToDev(sus + row * BandHeight, dpi));
                QRBand1AfterPrint();
                ++peAcum;
                DataSet->Next();
            }
        }
        P.EndDoc();
    }
    catch (...)
    {
        // EndDoc is inside the try as well, so the document may already be closed when an
        // exception arrives here.
        if (P.Printing())
            P.Abort();
        throw;
    }
    // Reached only after EndDoc has returned; a failed run leaves the flag as it was.
    Listat = true;
}

void TLBlRpt::Print()
{
    TPrinter *p = Printer();
    const String oldFile = p->OutputFile();
    const int oldIndex = p->PrinterIndex();
    p->SetOutputFile(OutputFile);
    // An empty name, or one not among the installed printers, keeps the printer currently
    // selected.
    const int idx = PrinterName.isEmpty() ? -1 : p->IndexOfPrinter(PrinterName);
    if (idx >= 0)
        p->SetPrinterIndex(idx);
    try
    {
        Run(*p);
    }
    catch (...)
    {
        p->SetOutputFile(oldFile);
        throw;
    }
    p->SetOutputFile(oldFile);
    if (idx >= 0 && oldIndex != idx)
        p->SetPrinterIndex(oldIndex);
}

void TLBlRpt::Preview()
{
    // A new preview replaces the pages of the last one. The printer is a member so that they
    // outlive this call and PreviewPageCount and DrawPreviewPage can still use them.
    FPreviewPrinter = std::make_unique<TPrinter>();
    FPreviewPrinter->SetPreviewTarget(true);
    FPreviewPrinter->SetResolution(150);
    Run(*FPreviewPrinter);
    if (OnShowPreview)
    {
        OnShowPreview(*this);
        return;
    }
    // a modal window with the pages, one at a time
    TForm f(nullptr);
    f.SetCaption("Previzualizare etichete");
    f.SetClientSize(820, 900);
    f.SetPosition(poMainFormCenter);
    int page = 0;
    auto *top = new TPanel(&f);
    top->SetParent(&f);
    top->SetAlign(alTop);
    top->SetHeight(32);
    auto *box = new TPaintBox(&f);
    box->SetParent(&f);
    box->SetAlign(alClient);
    // The handlers hold page, box and f by reference; this works because ShowModal does not return
    // until the window is closed, while these locals are still alive.
    box->OnPaint = [&](TObject *) {
        if (FPreviewPrinter->PreviewPageCount() > 0)
            FPreviewPrinter->DrawPreviewPage(page, box->Canvas(), TRect(0, 0, box->Width(), box->Height()));
    };
    auto button = [&](const char *caption, int left, std::function<void()> fn) {
        auto *b = new TButton(&f);
        b->SetParent(top);
        b->SetBounds(left, 4, 90, 24);
        b->SetCaption(caption);
        // fn is copied into the handler, as the parameter itself is gone once button returns.
        b->OnClick = [fn](TObject *) { fn(); };
        return b;
    };
    button("<", 4, [&] { if (page > 0) { --page; box->Invalidate(); } });
    button(">", 98, [&] { if (page + 1 < FPreviewPrinter->PreviewPageCount()) { ++page; box->Invalidate(); } });
    button("&Inchide", 192, [&] { f.SetModalResult(mrCancel); });
    f.ShowModal();
}

void TLBlRpt::DrawPreviewPage(int Index, TCanvas *Canvas, const TRect &Rect) const
{
    // With no preview made, or an index outside its pages, nothing is drawn.
    if (FPreviewPrinter && Index >= 0 && Index < FPreviewPrinter->PreviewPageCount())
        FPreviewPrinter->DrawPreviewPage(Index, Canvas, Rect);
}

int TLBlRpt::PreviewPageCount() const { return FPreviewPrinter ? FPreviewPrinter->PreviewPageCount() : 0; }

// PDF is a normal Print with OutputFile pointed at the given name for the duration. The other
// types write one row per record from the plain text controls alone, without page layout, title or
// band hooks, and whether or not a control is enabled.
void TLBlRpt::SaveAs(TSaveType Type, const String &FileName)
{
    if (Type == stPDF)
    {
        const String old = OutputFile;
        OutputFile = FileName;
        Print();
        OutputFile = old;
        return;
    }
    platform::FileWriter file;
    // Opened before the records are read, so a path that cannot be written fails without moving
    // DataSet.
    if (!file.Open(FileName))
        throw Exception("Nu pot scrie fisierul " + FileName);
    String out;
    std::vector<TLblControl *> texts;
    for (auto &c : Controls)
        if (c->Kind == TLblControl::kText)
            texts.push_back(c.get());
    if (Type == stHTML)
        out += "<html><body><table border=\"1\">\n";
    if (DataSet)
        for (DataSet->First(); !DataSet->Eof(); DataSet->Next())
        {
            QStringList cells;
            for (TLblControl *c : texts)
            {
                TField *f = DataSet->FindField(c->DataField);
                // A missing field still gives an empty cell, which keeps the columns of all rows
                // in line.
                String v = f ? f->AsString() : String();
                // Inner quotes are doubled and the value is put in quotes: 5" x 3 is written as
                // "5"" x 3".
                if (Type == stCSV && (v.contains(',') || v.contains('"')))
                    v = '"' + v.replace("\"", "\"\"") + '"';
                if (Type == stHTML)
                    v = v.toHtmlEscaped();
                cells << v;
            }
            if (Type == stHTML)
                out += "<tr><td>" + cells.join("</td><td>") + "</td></tr>\n";
            else
                out += cells.join(Type == stCSV ? "," : "\t") + "\r\n";
        }
    if (Type == stHTML)
        out += "</table></body></html>\n";
    // UTF-8 without a byte-order mark
    if (!file.Write(out.toUtf8()))
        throw Exception("Nu pot scrie fisierul " + FileName);
}
