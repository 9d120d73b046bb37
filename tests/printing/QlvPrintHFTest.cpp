// The header and footer areas drawn on a page: fixed positions, justified lines and their continuation,
// one baseline for several fonts, pictures and QR codes, parameters and the path aliases of pictures.
#include "tests/printing/PrintFixture.h"

#include "printing/QlvPrintDlg.h"
#include "printing/QlvPrintHF.h"

#include "framework/data/QlvSQLConnection.h"
#include "lists/Lista.h"
#include "lists/ListaHeader.h"
#include "session/cContCon.h"

#include "platform/rtl/Files.h"
#include "platform/vcl/Graphics.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
constexpr int Res = 300;
int Px(int mm)
{
    // An inch is 25.4 mm; both sides are multiplied by ten to stay in whole numbers. At 300 dpi 10
    // mm are 118 px and the sheet of 210 by 297 mm is 2480 by 3508 px.
    return MulDiv(mm, Res * 10, 254);
}

// One text output as the canvas received it. Y is the top of the text, so texts of different sizes
// on one baseline have different values.
struct TDrawn
{
    String Text;
    int X, Y;
};

// An A4 page at 300 dpi on a bitmap, with 10 mm side margins
class HFPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        conn = std::make_unique<TQlvSQLConnection>(nullptr);
        conn->VS.g_DenFirmaPresc = "FIRMA";
        conn->VS.SysSubNumePrescH = " MAG1 ";
        l = std::make_unique<TQlvLista>();
        // The list and the page printer keep plain pointers to objects owned by the fixture.
        // Members are destroyed in reverse order of declaration, so the connection, declared
        // first, goes last.
        l->FConnection = conn.get();
        page = std::make_unique<TBitmap>(Px(210), Px(297));
        TCanvas *c = page->Canvas();
        c->Brush()->SetColor(clWhite);
        c->FillRect(TRect(0, 0, page->Width(), page->Height()));
        c->Font()->SetPixelsPerInch(Res);
        // Each text drawn on the bitmap is also recorded here, which lets tests compare exact
        // words and positions without reading pixels.
        c->OnTextOut = [this](const String &t, int x, int y) { drawn.push_back({t, x, y}); };
        dp = std::make_unique<TDocPrint>();
        dp->FLista = l.get();
        // No printer is bound. Resolution, margins and canvas are set by hand, which is all
        // DrawStrings needs to draw on the bitmap.
        dp->XRes = dp->YRes = Res;
        dp->LeftMargin = Px(10);
        dp->RightMargin = page->Width() - Px(10);
        dp->SetDestCanvas(c);
        dp->SetFont = [this](TFont *f) { dp->SetPrinterFont(f); };
    }
    // Parses the text and measures it as the page layout does
    TPaintLines &Area(THFIndex a, const QStringList &text)
    {
        TStringList src;
        src.SetStringList(text);
        TPaintLines &p = *l->HFParsed[a];
        p.ParseStrings(a, src);
        // DrawStrings adds to this stored height when a line overflows into a continuation, so it
        // has to hold the measured value before an area is drawn.
        dp->HFHeights[a] = dp->CalcLineHeights(p);
        return p;
    }
    // Start is where the first line goes, Base the limit below which no line may start, and
    // StartAt the index of the first line to draw. The result is the index of the first line left
    // out, or the number of lines when all were drawn, so it can be passed as StartAt for the next
    // page.
    int Draw(THFIndex a, int Start, int Base, int StartAt = 0) { return dp->DrawStrings(a, Start, Base, StartAt); }
    // The pointer leads into the vector of drawn texts and is valid only until the next drawing or
    // clear.
    const TDrawn *Find(const String &text) const
    {
        for (const auto &d : drawn)
            if (d.Text.contains(text))
                return &d;
        return nullptr;
    }
    // The first and last rows of the page with a dark pixel, -1 when none
    std::pair<int, int> InkRows(int from = 0) const
    {
        int first = -1, last = -1;
        TCanvas *c = page->Canvas();
        for (int y = from; y < page->Height(); ++y)
            for (int x = 0; x < page->Width(); x += 2)
                if ((c->Pixels(x, y) & 0xFF) < 128)
                {
                    if (first < 0)
                        first = y;
                    last = y;
                    break;
                }
        return {first, last};
    }
    std::unique_ptr<TQlvSQLConnection> conn;
    std::unique_ptr<TQlvLista> l;
    std::unique_ptr<TBitmap> page;
    std::unique_ptr<TDocPrint> dp;
    std::vector<TDrawn> drawn;
};

TEST_F(HFPage, FixedLineIsDrawnAtItsHeightWhateverTheStart)
{
    // the position command ends the (empty) line before it
    TPaintLines &p = Area(hfPageFooter, {"<pt 10,280>Pagina <&_pa> din <&_tp>"});
    ASSERT_EQ(p.Lines.size(), 2u);
    p.pa = 3;
    p.tp = 7;
    // Start is 100 mm, yet the line must land at 280 mm, because its own position wins over the
    // flow of the area.
    EXPECT_EQ(Draw(hfPageFooter, Px(100), page->Height(), 0), 2);
    const TDrawn *d = Find("Pagina");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->X, Px(10));
    EXPECT_NEAR(d->Y, Px(280), 2);
    ASSERT_TRUE(Find("7"));
    EXPECT_EQ(Find("7")->Y, d->Y);
}

TEST_F(HFPage, LinesBelowBaseAreLeftForTheNextPage)
{
    TPaintLines &p = Area(hfListFooter, {"unu", "doi", "trei", "patru"});
    const int h = p.Lines[0]->height;
    // room for two lines: the third is the first left out
    EXPECT_EQ(Draw(hfListFooter, 1000, 1000 + h + h / 2, 0), 2);
    EXPECT_TRUE(Find("doi"));
    EXPECT_FALSE(Find("trei"));
    drawn.clear();
    EXPECT_EQ(Draw(hfListFooter, 100, page->Height(), 2), 4);
    ASSERT_TRUE(Find("trei"));
    EXPECT_FALSE(Find("doi"));
    // texts sit on the line's baseline, the rectangle's last row being inside it
    EXPECT_EQ(Find("trei")->Y, 100 - 1);
    EXPECT_EQ(Draw(hfListFooter, 100, page->Height(), 0), 4);
    // An area without text has no lines, and drawing it returns 0 at once.
    EXPECT_EQ(Area(hfPageHeader, {}).Lines.size(), 0u);
    EXPECT_EQ(Draw(hfPageHeader, 100, page->Height(), 0), 0);
}

TEST_F(HFPage, JustifiedLineCarriesItsLastWordOnceAndStartsAgainFromTheParsedLines)
{
    // words that fill the printable width and a last word that does not fit
    TCanvas *c = page->Canvas();
    TFont f;
    f.SetName("Arial");
    f.SetSize(8);
    c->SetFont(f);
    String words;
    int n = 0;
    // Words are added until the next one would come too close to the right margin. The two spaces
    // held back make up for the digit, which the measured word lacks. What is left is too narrow
    // for the last word.
    while (c->TextWidth(words + "cuvant ") < dp->RightMargin - dp->LeftMargin - c->TextWidth(" ") * 2)
        words += "cuvant" + IntToStr(n++ % 10) + " ";
    const String text = "<al j>" + words + "ULTIMUL";
    TPaintLines &p = Area(hfListHeader, {text, "<al s>sub"});
    // Heights are noted before the first drawing, because drawing an overflowing line changes both
    // the area's own height and the one in HFHeights.
    const int lineH = p.Lines[0]->height, setH = p.height, areaH = dp->HFHeights[hfListHeader];
    const size_t parsed = p.Lines.size();
    // The same area is drawn for two pages. The continuation found on the first must not be added
    // again on the second, or the area would grow by a line with every page.
    for (int pageNo = 1; pageNo <= 2; ++pageNo)
    {
        drawn.clear();
        EXPECT_EQ(Draw(hfListHeader, 200, page->Height(), 0), int(parsed));
        const TDrawn *last = Find("ULTIMUL");
        const TDrawn *first = Find("cuvant0");
        ASSERT_TRUE(last && first) << pageNo;
        EXPECT_EQ(last->Y, first->Y + lineH) << "the last word goes to a continuation line";
        EXPECT_EQ(last->X, dp->LeftMargin);
        // the stretched line reaches the right margin
        ASSERT_TRUE(Find("sub"));
        EXPECT_EQ(Find("sub")->Y, first->Y + 2 * lineH);
        // once per area: the second page draws the same height
        EXPECT_EQ(p.Lines.size(), parsed);
        EXPECT_EQ(p.height, setH + lineH) << pageNo;
        EXPECT_EQ(dp->HFHeights[hfListHeader], areaH + lineH) << pageNo;
        // The overflow is worked out while drawing and the parsed line keeps its whole text; if it
        // lost its last word, later pages would print without it.
        EXPECT_EQ(p.Lines[0]->Items[taLeftJustify].back()->Data.right(7), "ULTIMUL");
    }
    // a new layout measures the area again and the continuation counts once more
    Area(hfListHeader, {text, "<al s>sub"});
    Draw(hfListHeader, 200, page->Height(), 0);
    EXPECT_EQ(dp->HFHeights[hfListHeader], areaH + lineH);
}

TEST_F(HFPage, LineLeftOutIsCountedInTheParsedLinesAfterAContinuation)
{
    // a text of about one line and a half
    TCanvas *c = page->Canvas();
    TFont f;
    f.SetName("Arial");
    f.SetSize(8);
    c->SetFont(f);
    String text;
    while (c->TextWidth(text) < (dp->RightMargin - dp->LeftMargin) * 3 / 2)
        text += "cuvant ";
    // The long text comes in through a parameter, so the parsed line holds only its name and the
    // overflow shows up when the value is put in.
    l->AddParam("TEXT", text + "ULTIMUL");
    TPaintLines &p = Area(hfListFooter, {"<al j><&_TEXT>", "<al s>doi", "trei"});
    const int h = p.Lines[0]->height;
    // the continuation line and "doi" fit, "trei" does not
    EXPECT_EQ(Draw(hfListFooter, 1000, 1000 + 2 * h + h / 2), 2);
    ASSERT_TRUE(Find("doi"));
    EXPECT_EQ(Find("doi")->Y, 1000 - 1 + 2 * h);
    EXPECT_FALSE(Find("trei"));
    drawn.clear();
    Draw(hfListFooter, 100, page->Height(), 2);
    EXPECT_TRUE(Find("trei"));
    EXPECT_FALSE(Find("doi"));
}

TEST_F(HFPage, LineBreakInsideAJustifiedValueStartsTheNextLine)
{
    l->AddParam("ADRESA", "Strada Mare 1\rBucuresti");
    TPaintLines &p = Area(hfListHeader, {"<al j>Adresa: <&_ADRESA>", "<al s>sub"});
    const int h = p.Lines[0]->height;
    Draw(hfListHeader, 100, page->Height());
    const TDrawn *street = Find("Strada"), *city = Find("Bucuresti"), *below = Find("sub");
    ASSERT_TRUE(street && city && below);
    EXPECT_FALSE(street->Text.contains("Bucuresti"));
    EXPECT_EQ(city->Y, street->Y + h);
    EXPECT_EQ(city->X, dp->LeftMargin);
    EXPECT_EQ(below->Y, street->Y + 2 * h);
    // The break in the value makes a line only on the page; the area still has its two parsed
    // lines.
    EXPECT_EQ(p.Lines.size(), 2u);
}

TEST_F(HFPage, WordBreakWrapsToItsMillimetres)
{
    l->AddParam("OBS", "observatii lungi care nu incap pe treizeci de milimetri si se rup in mai multe randuri");
    Area(hfListHeader, {"<&b30_OBS>"});
    Draw(hfListHeader, Px(50), page->Height());
    TCanvas *c = page->Canvas();
    int top = -1, bottom = -1, right = -1;
    // The scan begins a little above the start of the area and looks at the ink itself, so it
    // measures where the wrapped text really ends, to the right and below.
    for (int y = Px(45); y < Px(120); ++y)
        for (int x = 0; x < page->Width(); x += 2)
            if ((c->Pixels(x, y) & 0xFF) < 128)
            {
                top = top < 0 ? y : top;
                bottom = y;
                right = std::max(right, x);
            }
    ASSERT_GT(top, 0);
    EXPECT_LE(right, Px(10) + Px(30));
    // A line of this size is only a few millimetres high, so ink over more than 10 mm can't come
    // from a single one.
    EXPECT_GT(bottom - top, Px(10)) << "several lines";
}

TEST_F(HFPage, JustifiedTextStretchesOnlyLinesThatNearlyFill)
{
    TCanvas *c = page->Canvas();
    TFont f;
    f.SetName("Arial");
    f.SetSize(8);
    c->SetFont(f);
    const int printable = dp->RightMargin - dp->LeftMargin;
    String nearly;
    // The text stops at about four fifths of the printable width: full enough to be stretched, but
    // not so full that its last word overflows.
    while (c->TextWidth(nearly + "abc ") < printable * 4 / 5)
        nearly += "abc ";
    nearly += "END";
    Area(hfListHeader, {"<al j>" + nearly, "<al j>scurt END", "<al j>" + nearly});
    Draw(hfListHeader, 0, page->Height(), 0);
    std::vector<const TDrawn *> ends;
    for (const auto &d : drawn)
        ends.push_back(&d);
    ASSERT_EQ(drawn.size(), 3u);
    // Drawing leaves its own font on the canvas, so the measuring font has to be selected again
    // before widths are compared.
    c->SetFont(f);
    // the first line reaches the margin; the short one and the area's last line keep their spaces
    EXPECT_GT(c->TextWidth(drawn[0].Text), c->TextWidth(nearly) + 50);
    EXPECT_LE(drawn[0].X + c->TextWidth(drawn[0].Text), dp->RightMargin);
    EXPECT_EQ(drawn[1].Text, "scurt END");
    EXPECT_EQ(drawn[2].Text, nearly);
}

TEST_F(HFPage, FontsOfOneLineShareItsBaseline)
{
    Area(hfPageHeader, {"<mf 8>mic <mf 14>MARE<mf 8> iar mic"});
    Draw(hfPageHeader, 100, page->Height(), 0);
    const TDrawn *small = Find("mic"), *big = Find("MARE");
    ASSERT_TRUE(small && big);
    TCanvas *c = page->Canvas();
    TFont f;
    f.SetName("Arial");
    auto ascent = [&](int size)
    {
        f.SetSize(size);
        c->SetFont(f);
        TTextMetric tm;
        c->GetTextMetrics(tm);
        return tm.tmAscent;
    };
    // The smaller font rises less above the baseline, so its top lies lower on the page. Top plus
    // ascent gives the baseline of each text, and the two may differ by one pixel through
    // rounding.
    EXPECT_GT(small->Y, big->Y);
    EXPECT_NEAR(small->Y + ascent(8), big->Y + ascent(14), 1);
    EXPECT_GT(small->X + 10, Px(10));
    EXPECT_GT(big->X, small->X);
}

TEST_F(HFPage, QrCodeOfTwoParametersDecodesToTheirValuesOnTwoLines)
{
    if (QStandardPaths::findExecutable("zbarimg").isEmpty())
        GTEST_SKIP() << "zbarimg is not installed";
    l->AddParam("SERIA", "AB 123");
    l->AddParam("TOTAL", "1.250,50");
    // The code reads two parameters, one of them written in lower case, and the "|" between them
    // becomes a line break in the encoded text. The four numbers are left, top, width and height
    // in millimetres, so the code covers the rows from 30 to 70 mm.
    Area(hfListHeader, {"<qr [&_seria]|[&_TOTAL],20,30,40,40>antet"});
    EXPECT_EQ(l->HFParsed[hfListHeader]->Images.size(), 1u);
    Draw(hfListHeader, 0, page->Height(), 0);
    QTemporaryDir dir;
    const String png = dir.filePath("qr.png");
    page->SaveToFile(png);
    QProcess zbar;
    zbar.start("zbarimg", {"--raw", "-q", png});
    ASSERT_TRUE(zbar.waitForFinished(30000));
    EXPECT_EQ(String::fromUtf8(zbar.readAllStandardOutput()).trimmed(), "AB 123\r\n1.250,50");
    // placed at its millimetres, inside its quiet zone
    const auto rows = InkRows(Px(20));
    EXPECT_GE(rows.first, Px(30));
    EXPECT_LT(rows.first, Px(38));
    EXPECT_GT(rows.second, Px(62));
    EXPECT_LE(rows.second, Px(70));
}

TEST_F(HFPage, PicturesComeFromFilesNamedThroughAliases)
{
    QTemporaryDir dir;
    platform::SetProgramFolder(dir.path());
    TBitmap logo(20, 10);
    logo.Canvas()->Brush()->SetColor(clBlack);
    logo.Canvas()->FillRect(TRect(0, 0, 20, 10));
    logo.SaveToFile(dir.filePath("logo.bmp"));
    // both -1: the picture's pixels taken as millimetres
    Area(hfListHeader, {"<im {QUELVARALIAS}\\logo.bmp,50,100>x", "<im lipsa.bmp,0,0,10,10>y"});
    Draw(hfListHeader, 0, page->Height(), 0);
    TCanvas *c = page->Canvas();
    EXPECT_EQ(c->Pixels(Px(51), Px(101)) & 0xFFFFFF, clBlack);
    EXPECT_EQ(c->Pixels(Px(69), Px(109)) & 0xFFFFFF, clBlack);
    EXPECT_EQ(c->Pixels(Px(71), Px(101)) & 0xFFFFFF, clWhite);
    EXPECT_EQ(c->Pixels(Px(51), Px(111)) & 0xFFFFFF, clWhite);
    // The program folder is global and points into a temporary folder about to be removed, so it
    // is reset for the tests that follow.
    platform::SetProgramFolder(QString());
}

// yMin in points of each word Word of the printed file, page by page
std::vector<double> WordTops(const String &File, const String &Word)
{
    const String html = String::fromUtf8(platform::Process::Run("pdftotext", {"-bbox", File, "-"}, 20000));
    std::vector<double> tops;
    // What stands before the first page mark is dropped, leaving one piece for each page.
    for (const String &page : html.split("<page ").mid(1))
    {
        const auto m = QRegularExpression("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\"[^>]*>" +
                                          QRegularExpression::escape(Word) + "<")
                           .match(page);
        // A page without the word still adds an entry, so the positions in the result match the
        // pages and a missing footer shows as -1.
        tops.push_back(m.hasMatch() ? m.captured(1).toDouble() : -1);
    }
    return tops;
}

using HFPrinted = PrintFixture;

// The page footer's line with its own position lands at 280 mm on every page, short grid or full
TEST_F(HFPrinted, FooterLineAt280mmWhateverTheGridAbove)
{
    Add("DEN", "Denumire", 200);
    for (int i = 1; i <= 90; ++i)
        t->AppendRecord({i, "", "Rand " + IntToStr(i), Variant()});
    Bind();
    // The last page holds fewer rows than the others and has to carry the footer too; it is the
    // one where a footer placed under the grid would end up too high.
    l.PFOnLastPage = true;
    TStringList src;
    src.SetStringList({"<pt 10,280>Semnatura"});
    // The area is parsed before InitPrinting, which measures it and takes its height out of the
    // room for rows.
    l.HFParsed[hfPageFooter]->ParseStrings(hfPageFooter, src);
    Doc().InitPrinting(true);
    ASSERT_TRUE(Doc().CanPrint()) << Doc().ErrorMessage.toStdString();
    ASSERT_GE(Doc().Pages.size(), 2u);
    ASSERT_TRUE(Doc().PrintDocument(1, int(Doc().Pages.size()), 1, true, true)) << Doc().ErrorMessage.toStdString();
    const std::vector<double> tops = WordTops(Pdf, "Semnatura");
    ASSERT_EQ(tops.size(), Doc().Pages.size());
    for (double top : tops)
        EXPECT_NEAR(top, 280 / 25.4 * 72, 4.0);
}

// Red/green copies of a document colour the header's texts too; the parsed fonts keep their own colour
TEST_F(HFPrinted, RedAndGreenCopiesColourTheHeader)
{
    Add("DEN", "Denumire", 200);
    t->AppendRecord({1, "", "Surub", Variant()});
    Bind();
    TStringList src;
    // A large bold text leaves enough coloured pixels even at 50 dpi, and the empty lines after it
    // keep the grid away from the strip that is counted.
    src.SetStringList({"<mf 20><sf b>ANTET DE DOCUMENT", "", ""});
    l.HFParsed[hfListHeader]->ParseStrings(hfListHeader, src);
    l.IsDocument = true;
    Doc().RedGreenChecked = true;
    Doc().InitPrinting(true);
    ASSERT_TRUE(Doc().CanPrint());
    ASSERT_TRUE(Doc().PrintDocument(1, 1, 3, true, true)) << Doc().ErrorMessage.toStdString();
    ASSERT_EQ(PdfPages(Pdf), 3);
    // the header's first line only: from the sheet's top to 18 mm, at 50 dpi
    const int headerRows = 18 * 50 * 10 / 254;
    auto count = [&](const QImage &img, auto pred)
    {
        int n = 0;
        for (int y = 0; y < headerRows; ++y)
            for (int x = 0; x < img.width(); ++x)
                n += pred(img.pixel(x, y)) ? 1 : 0;
        return n;
    };
    auto dark = [](QRgb p) { return qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90; };
    auto red = [](QRgb p) { return qRed(p) > 150 && qGreen(p) < 90 && qBlue(p) < 90; };
    auto green = [](QRgb p) { return qGreen(p) > 80 && qRed(p) < 70 && qBlue(p) < 70; };
    const QImage first = PdfPicture(Pdf, 1, Dir.filePath("c1")), second = PdfPicture(Pdf, 2, Dir.filePath("c2")),
                 third = PdfPicture(Pdf, 3, Dir.filePath("c3"));
    ASSERT_FALSE(first.isNull() || second.isNull() || third.isNull());
    EXPECT_GT(count(first, dark), 20);
    EXPECT_EQ(count(first, red), 0);
    EXPECT_GT(count(second, red), 20);
    // No dark pixel may remain in the red copy: one left over would mean that some part of the
    // header kept its own colour.
    EXPECT_EQ(count(second, dark), 0);
    EXPECT_GT(count(third, green), 20);
    // The colour of a copy applies only while drawing. If it were written into the parsed font,
    // the header would stay green for whatever is printed next.
    EXPECT_EQ(l.HFParsed[hfListHeader]->Lines[0]->Items[taLeftJustify][0]->Font.Color(), clBlack);
}

TEST(HFTexts, ParametersInsideTexts)
{
    TQlvLista l;
    l.AddParam("SERIA", "AB");
    // Outer blanks are trimmed and names match in any case. An unknown parameter leaves its own
    // name in the text, while brackets without "&_" and a parameter that is never closed stay as
    // they are.
    EXPECT_EQ(HFParseParams(&l, "  [&_Seria]|[&_NU] x[y] "), "AB|NU x[y]");
    EXPECT_EQ(HFParseParams(&l, "fara"), "fara");
    EXPECT_EQ(HFParseParams(&l, "[&_seria"), "[&_seria");
}

TEST(HFTexts, PictureAliasesAndParameters)
{
    auto conn = std::make_unique<TQlvSQLConnection>(nullptr);
    conn->VS.g_DenFirmaPresc = "FIRMA";
    conn->VS.SysSubNumePrescH = " MAG1 ";
    TQlvLista l;
    l.FConnection = conn.get();
    l.AddParam("COD", "[12]");
    QTemporaryDir dir;
    platform::SetProgramFolder(dir.path());
    const String prog = ExcludeTrailingPathDelimiter(ProgramFolder());
    auto k = std::make_unique<TKConst>(nullptr, conn.get());
    TKConst *saved = KConst;
    // The constants are reached through a global pointer, so the test puts its own object there
    // and restores the old one at the end, before its own is destroyed.
    KConst = k.get();
    auto setConst = [](TConstObj *o, const String &v)
    {
        o->Cod = 1;
        o->Valoare = v;
        o->Virgina = false;
    };
    setConst(k->K_ctQuelvarAlias, "");
    setConst(k->K_Holding, "0");
    // Without an alias constant, or with "?", the program folder is the base. The firm alias adds
    // the firm's folder, and with the holding constant at "1" also the trimmed name of the unit.
    // The separator after the alias is optional. Here an unknown parameter vanishes, unlike in
    // plain texts, and brackets inside a value are dropped, so "[12]" gives "p12.png". An alias
    // that isn't known leaves the name untouched.
    struct Case
    {
        String alias, holding, name, expected;
    } cases[] = {
        {"", "0", "{QUELVARALIAS}\\logo.bmp", prog + "/logo.bmp"},
        {"", "0", "{quelvaralias}logo.bmp", prog + "/logo.bmp"},
        {"", "0", "{FIRMAALIAS}sigla.bmp", prog + "/FIRMA/sigla.bmp"},
        {"", "1", "{FIRMAALIAS}sigla.bmp", prog + "/FIRMA/MAG1/sigla.bmp"},
        {"/srv/poze/", "0", "{FIRMAALIAS}\\p[&_cod].png", "/srv/poze/FIRMA/p12.png"},
        {"?", "0", "{QUELVARALIAS}\\a.bmp", prog + "/a.bmp"},
        {"", "0", "{ALTUL}\\a.bmp", "{ALTUL}\\a.bmp"},
        {"", "0", "c:\\poze\\[&_LIPSA]x.bmp", "c:\\poze\\x.bmp"},
        {"", "0", "{QUELVARALIAS}x", prog},
    };
    for (const Case &c : cases)
    {
        setConst(k->K_ctQuelvarAlias, c.alias);
        setConst(k->K_Holding, c.holding);
        // HFCheckForAlias changes the name in place, so each case works on a copy and the original
        // remains for the failure message.
        String name = c.name;
        HFCheckForAlias(&l, name);
        EXPECT_EQ(name, c.expected) << c.name.toStdString() << " alias " << c.alias.toStdString();
    }
    KConst = saved;
    platform::SetProgramFolder(QString());
}

} // namespace
