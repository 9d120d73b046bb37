// Header and footer texts in paint-line form and as formatted runs, group items in both languages and the
// pivot definition's generated columns, on a list without a server.

#include "lists/Lista.h"
#include "lists/ListaHeader.h"
#include "lists/ListaWnd.h"
#include "lists/ListeFP.h"
#include "session/ConstGlobals.h"

#include "framework/data/QlvSQLConnection.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Runs the header texts through a list whose connection is not opened; its VS values supply the
// firm and user texts. Parse goes through the paint-line parser and Describe turns the outcome
// into one comparable string.
class ListaText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        conn = std::make_unique<TQlvSQLConnection>(nullptr);
        conn->VS.SysNumeFirma = "FIRMA SRL";
        conn->VS.g_sUser = "ADMIN";
        l = std::make_unique<TQlvLista>();
        l->FConnection = conn.get();
    }
    // Each line as "x.y:" and its items, alignment letter (L, R, C), kind letter and data, "|" between them.
    String Describe(const TPaintLines &p) const
    {
        // Both strings are indexed by enumeration values: t text, p parameter, f field, i image, q
        // QR code. A new or reordered kind needs the same change here.
        static const char al[] = "LRC", kind[] = "tpfiq";
        QStringList lines;
        for (const auto &line : p.Lines)
        {
            QStringList items;
            for (int a = 0; a < 3; ++a)
                for (const auto &i : line->Items[size_t(a)])
                    items << QString(QChar(al[a])) + QChar(kind[i->Kind]) + ":" + i->Data;
            lines << IntToStr(line->Pos.X) + "." + IntToStr(line->Pos.Y) + ":" + items.join("|");
        }
        return lines.join(" / ");
    }
    // The result is the list's own object for that area, refilled by the next call. References to
    // its lines and items from an earlier Parse must not be used after that.
    TPaintLines &Parse(const QStringList &text, THFIndex index = hfListHeader)
    {
        TStringList src;
        src.SetStringList(text);
        l->HFParsed[index]->ParseStrings(index, src);
        return *l->HFParsed[index];
    }
    std::unique_ptr<TQlvSQLConnection> conn;
    std::unique_ptr<TQlvLista> l;
};

TEST_F(ListaText, PaintLinesOfTheMarkup)
{
    // A known name such as _nu becomes text at once, while the unknown _zz stays a parameter item
    // for drawing time. Field names turn to lower case, an unknown alignment keeps the current
    // one, and an unknown tag disappears. Images go to their own list, so the image case shows
    // just its x. A position tag opens a new line, which leaves the first one empty; an unclosed
    // tag stays as text.
    struct Case
    {
        QStringList text;
        const char *want;
    } cases[] = {
        {{"Total: <&_nu>"}, "0.0:Lt:Total: |Lt:FIRMA SRL"},
        {{"<&_zz>"}, "0.0:Lp:zz"},
        {{"<&b30#Denumire>"}, "0.0:Lf:denumire"},
        {{"<al=c>Mijloc<al=x>tot"}, "0.0:Ct:Mijloc|Ct:tot"},
        {{"<al=d>dreapta<al=s>stanga"}, "0.0:Lt:stanga|Rt:dreapta"},
        {{"<pt=20,5>Aici"}, "0.0: / 20.5:Lt:Aici"},
        {{"A<pa>"}, "0.0:Lt:A / 0.0:Lt:  / 0.0:"},
        {{}, ""},
        {{""}, "0.0:Lt:  / 0.0:"},
        {{"abc<"}, "0.0:Lt:abc<"},
        {{"abc<d"}, "0.0:Lt:abc|Lt:<d"},
        {{"<im=<&_cod>>x"}, "0.0:Lt:x"},
        {{"<necunoscut>x"}, "0.0:Lt:x"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Describe(Parse(c.text)), c.want) << c.text.join("\\n").toStdString();
}

TEST_F(ListaText, TagDetailsFontsOffsetsAndImages)
{
    // Letters and digits before the name are options: b30 allows breaking the text within 30 mm,
    // r2 picks row 2. An empty sf clears the bold set just before it. The offsets start at 3 and
    // 4, and dx=1 then brings xoff to 2. Formatting, offset and image tags add no item, so three
    // remain.
    auto &p = Parse({"<&b30_nu><&r2#Den><sf=b><sf=><mf=12><mf=x>T<00=3,4><dx=1><im=<&_cod>>"});
    ASSERT_EQ(p.Lines.size(), 1u);
    const auto &items = p.Lines[0]->Items[0];
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->Data, "FIRMA SRL");
    EXPECT_TRUE(items[0]->BreakWord);
    EXPECT_EQ(items[0]->BreakMM, 30);
    EXPECT_EQ(items[1]->Kind, pikField);
    EXPECT_EQ(items[1]->RowNr, 2);
    EXPECT_EQ(items[1]->Data, "den");
    EXPECT_EQ(items[2]->Font.Size(), 8) << "a size that is not a number is 8";
    EXPECT_TRUE(items[2]->Font.Style().Bits() == 0);
    EXPECT_EQ(p.xoff, 2);
    EXPECT_EQ(p.yoff, 4);
    ASSERT_EQ(p.Images.size(), 1u);
    EXPECT_EQ(p.Images[0]->Kind, pikImage);
    EXPECT_EQ(p.Images[0]->Data, "[&_cod]") << "the inner tag reaches the printer in square brackets";

    auto &j = Parse({"<al=j>unu", "doi"});
    EXPECT_TRUE(j.Lines[0]->IsJustify);
    EXPECT_TRUE(j.Lines[1]->IsJustify) << "justified lines go on until another alignment";
    EXPECT_TRUE(Parse({"<pt=1,2>x"}).HasFixedPos);
}

TEST_F(ListaText, OneLineAreasJoinTheirLines)
{
    EXPECT_EQ(Describe(Parse({"  Raport", "lunar  "}, hfListFName)), "0.0:Lt:Raportlunar");
}

TEST_F(ListaText, IncludesExpandAndAParameterIncludingItselfStops)
{
    // The include line is matched in spite of the extra blanks and the lower-case p1. The
    // parameter's text is split at its carriage returns into unu and doi, and the unknown LIPSA
    // adds no line.
    l->AddParam("P1", "unu\rdoi\r");
    EXPECT_EQ(Describe(Parse({"#include  p1 ", "trei", "#include LIPSA"})), "0.0:Lt:unu / 0.0:Lt:doi / 0.0:Lt:trei");

    // EU includes itself, and A and B include each other, so expansion would not end on its own.
    // MaxIncludes cuts it off, and no unexpanded include line is left over to be printed.
    l->AddParam("EU", "#include eu\rX");
    l->AddParam("A", "#include b");
    l->AddParam("B", "y\r#include a");
    auto &p = Parse({"#include EU", "#include A"});
    ASSERT_EQ(int(p.Lines.size()), TPaintLines::MaxIncludes);
    for (const auto &line : p.Lines)
        for (const auto &i : line->Items[0])
            EXPECT_FALSE(i->Data.startsWith("#include"));
}

TEST_F(ListaText, ItemsDrawnForPageBandAndParameters)
{
    l->AddParam("ZZ", "primul\r\nal doilea");
    auto &p = Parse({"<&_pa><&_zz><&r2_zz><&_lv>Text"});
    // Set after parsing, yet the fourth item shows 4: its value is looked up by CalcText and not
    // stored by the parser.
    l->FVer = 4;
    const auto &items = p.Lines[0]->Items[0];
    ASSERT_EQ(items.size(), 5u);
    // pa is the page and ba the band. On band 2 the page number gets a slash and the plain text is
    // blank, while the version still shows. CalcText works from the items already parsed, so
    // changing pa or ba and calling it again is enough.
    p.pa = 3;
    p.ba = 2;
    for (const auto &i : items)
        i->CalcText(l.get());
    EXPECT_EQ(items[0]->Text, "3/");
    EXPECT_EQ(items[1]->Text, "") << "parameters only on the first band";
    EXPECT_EQ(items[3]->Text, "4");
    EXPECT_EQ(items[4]->Text, "");
    p.ba = 1;
    for (const auto &i : items)
        i->CalcText(l.get());
    EXPECT_EQ(items[0]->Text, "3");
    EXPECT_EQ(items[1]->Text, "primul\r\nal doilea");
    EXPECT_EQ(items[2]->Text, "al doilea");
    EXPECT_EQ(items[4]->Text, "Text");
}

TEST_F(ListaText, DumpListsLinesItemsAndImages)
{
    TStringList out;
    Parse({"<sf=bi>x<qr=cod>"}).Dump(out);
    EXPECT_EQ(out.Text(), "LineStart 0.0\r\nLeft:\r\n  \"x\": pikText h=clWhite fn=Arial fc=clBlack fs=bi Line<>nil "
                          "Lines<>nil\r\nRight:\r\nCenter:\r\nLineEnd \r\nImages\r\n  \"cod\": pikQR h=clWhite "
                          "fn=Arial fc=clBlack fs=bi Line<>nil Lines<>nil\r\n");
    out.Clear();
    Parse({}).Dump(out);
    EXPECT_EQ(out.Count(), 0) << "a text without lines lists nothing";
}

// ---- the run parser ----

struct Area
{
    // Reads back what the run parser left in HFInfo for one area, as text, an at sign and the
    // alignment number. Right is 2 here, while in the paint lines above it is index 1.
    TQlvLista &L;
    THFIndex I;
    String Runs() const
    {
        QStringList r;
        for (int i = 0; i < L.HFInfo[I]->Count(); ++i)
            r << L.HFInfo[I]->Strings(i) + "@" +
                     IntToStr(static_cast<Macros::TPaintInfo *>(L.HFInfo[I]->Objects(i))->Alignment);
        return r.join("|");
    }
};

TEST_F(ListaText, RunsParametersImagesAndPositioningMarks)
{
    struct Case
    {
        // A parameter known to the parser is put into the text; the others are cut out of it and
        // listed in HFParms with the place they came from.
        const char *line, *runs, *params;
    } cases[] = {
        {"Firma: <&_nu>", "Firma: FIRMA SRL@0", ""},
        {"<al=d>Text", "Text@2", ""},
        {"abcde<&Param>xyz", "abcdexyz@0", "Param:0:6"},
        {"<&_lu><&_da>", "??@0", "_da:0:3"},
        {"", "@0", ""},
        {"a<<b>c", "ac@0", "" /* the "<<" became one "<" opening a command */},
    };
    for (const auto &c : cases)
    {
        TStringList t;
        t.Add(c.line);
        l->SetHeaderFooter(hfListHeader, t);
        EXPECT_EQ((Area{*l, hfListHeader}.Runs()), c.runs) << c.line;
        QStringList params;
        for (int i = 0; i < l->HFParms[hfListHeader]->Count(); ++i)
        {
            // One integer carries two numbers. The upper 16 bits are the place in the text,
            // counted from 1, where the value goes in: abcde has five characters, so Param gets 6.
            // The lower 16 bits are 0 in each of these one-line texts.
            const intptr_t o = intptr_t(l->HFParms[hfListHeader]->Objects(i));
            params << l->HFParms[hfListHeader]->Strings(i) + ":" + IntToStr(o & 0xFFFF) + ":" + IntToStr(o >> 16);
        }
        EXPECT_EQ(params.join(","), c.params) << c.line;
    }

    TStringList t;
    t.Add("<pt=1,1>x");
    t.Add("<pt=1,1><sf=b>y");
    t.Add("<im=<&poza>>");
    t.Add(QString(2000, 'z'));
    l->SetHeaderFooter(hfPageHeader, t);
    TStringList *area = l->GetHeaderFooter(hfPageHeader);
    // 65536 is a 1 in the upper 16 bits, the mark of a line that starts at a fixed position.
    EXPECT_EQ(intptr_t(area->Objects(0)), 65536);
    EXPECT_EQ(intptr_t(area->Objects(1)), 0) << "a formatting command after the position clears the mark";
    ASSERT_EQ(l->HFImages[hfPageHeader]->Count(), 1);
    EXPECT_EQ(l->HFImages[hfPageHeader]->Strings(0), "[&poza]");
    EXPECT_EQ(intptr_t(l->HFImages[hfPageHeader]->Objects(0)), 2);
    EXPECT_EQ(area->Strings(3).size(), 1024);
}

// ---- group items ----

std::unique_ptr<TMemTable> GroupsTable()
{
    auto t = std::make_unique<TMemTable>();
    auto &d = t->FieldDefs();
    for (const char *s : {"HEADER", "HEADER1", "FOOTER", "FOOTER1", "FIELDNAME", "FONTNAME"})
        d.Add(s, ftString, 200);
    for (const char *s : {"HASNRCOL", "HASHEADER", "HASFOOTER", "PAGEBREAK", "SKIPINITSOLD", "GRUP", "DESCRESC"})
        d.Add(s, ftBoolean);
    for (const char *s : {"COLOR", "TOPSTYLE", "BOTTOMSTYLE", "TOPCOLOR", "BOTTOMCOLOR", "FONTSTYLE", "FONTSIZE",
                          "FONTCOLOR", "GRAFIC"})
        d.Add(s, ftInteger);
    t->CreateDataSet();
    return t;
}

TEST(ListGroupItem, TextsFollowTheInterfaceLanguage)
{
    struct Case
    {
        const char *h, *h1, *f, *f1;
        bool english;
        const char *wh, *wh1, *wf, *wf1;
    } cases[] = {
        {"", "Unit", "", "", false, "Unit", "Unit", "", ""},
        {"", "Unit", "", "", true, "Unit", "Unit", "", ""},
        {"", "", "", "Total", false, "", "", "", "Total"},
        {"", "", "", "Total", true, "", "", "Total", ""},
        {"Gestiune", "Unit", "Total", "Sum", true, "Unit", "Gestiune", "Sum", "Total"},
    };
    // An empty header takes the other language's text, so Unit fills both. A footer does not: with
    // Total stored in FOOTER1 alone, it shows in English and stays empty in Romanian. When both
    // are stored, English swaps the pair.
    for (const auto &c : cases)
    {
        auto t = GroupsTable();
        t->Append();
        t->FieldByName("HEADER")->SetAsString(c.h);
        t->FieldByName("HEADER1")->SetAsString(c.h1);
        t->FieldByName("FOOTER")->SetAsString(c.f);
        t->FieldByName("FOOTER1")->SetAsString(c.f1);
        t->Post();
        TQlvLGroupItem g;
        g.LoadFromDataset(*t, c.english);
        EXPECT_EQ(g.FHeader, c.wh) << c.h << "/" << c.h1 << " " << c.english;
        EXPECT_EQ(g.FHeader1, c.wh1);
        EXPECT_EQ(g.FFooter, c.wf) << c.f << "/" << c.f1 << " " << c.english;
        EXPECT_EQ(g.FFooter1, c.wf1);
    }
}

TEST(ListGroupItem, SavedInEnglishComesBackInRomanian)
{
    auto t = GroupsTable();
    TQlvLGroupItem en;
    // Saving follows the item's own EnglishVer, while loading is told the language by its
    // argument. The stored row keeps Romanian in HEADER, so English texts are swapped on the way
    // out.
    en.EnglishVer = true;
    en.FHeader = "Unit";
    en.FHeader1 = "Gestiune";
    en.FFooter = "Sum";
    en.FFooter1 = "Total";
    en.FFieldName = "CODGEST";
    en.FHasNrCol = en.FPageBreak = en.FDescrescator = true;
    en.FFont.SetStyle(TQlvListColumn::IntToFontStyle(1 | 4));
    t->Append();
    en.SaveToDataset(*t);
    t->Post();
    EXPECT_EQ(t->FieldByName("HEADER")->AsString(), "Gestiune");
    TQlvLGroupItem ro;
    ro.LoadFromDataset(*t, false);
    EXPECT_EQ(ro.FHeader, "Gestiune");
    EXPECT_EQ(ro.FHeader1, "Unit");
    EXPECT_EQ(ro.FFooter, "Total");
    EXPECT_EQ(ro.FFooter1, "Sum");
    EXPECT_EQ(ro.FFieldName, "CODGEST");
    EXPECT_TRUE(ro.FHasNrCol && ro.FPageBreak && ro.FDescrescator);
    EXPECT_EQ(TQlvListColumn::FontStyleToInt(ro.FFont.Style()), 5);

    // With COLOR as its one field, this table lets loading read the colour and then fail on a
    // later field; the error stays inside and the earlier texts are kept.
    TMemTable missing;
    missing.FieldDefs().Add("COLOR", ftInteger);
    missing.CreateDataSet();
    missing.Append();
    missing.FieldByName("COLOR")->SetAsInteger(7);
    missing.Post();
    ro.LoadFromDataset(missing, false);
    EXPECT_EQ(ro.FColor, 7) << "what was read before the missing column stays";
    EXPECT_EQ(ro.FHeader, "Gestiune");
    missing.Edit();
    EXPECT_THROW(ro.SaveToDataset(missing), std::exception);
}

TEST(ListGroupItem, TotalFieldAndAssign)
{
    TQlvLGroupItem g;
    g.SetTotalField(QString(40, 'A'));
    EXPECT_EQ(g.FTotalField.size(), 32);
    TQlvLGroupItem src;
    src.FHeader = "H";
    src.FFieldName = "F";
    src.FPrintHeight = 9;
    g.Assign(&src);
    EXPECT_EQ(g.FHeader, "H");
    EXPECT_EQ(g.FFieldName, "F");
    EXPECT_EQ(g.FPrintHeight, 0) << "run-time fields are not copied";
    EXPECT_EQ(g.FTotalField.size(), 32);
    TStringList other;
    // An object of another class is ignored: nothing is copied and nothing is raised.
    g.Assign(&other);
    EXPECT_EQ(g.FHeader, "H");
}

// ---- pivot definition ----

class ListaPivot : public ::testing::Test
{
protected:
    void SetUp() override { l = std::make_unique<TQlvLista>(); }
    void ValueField(const String &name, const QStringList &texts)
    {
        // The texts are, in order, the aggregate function, the ending of the generated column
        // names and a flag that is 1 for a numeric field.
        auto *v = new TStringList;
        v->SetStringList(texts);
        l->PivotData->AddObject(name, v);
    }
    void ColumnField(const String &name, const QStringList &values)
    {
        auto *v = new TStringList;
        v->SetStringList(values);
        l->PivotCols->AddObject(name, v);
    }
    std::unique_ptr<TQlvLista> l;
};

TEST_F(ListaPivot, ThreeValuesTwoValueFieldsWithQuotesDoubled)
{
    // Three values by two value fields give 6 columns, and each numeric field adds a total, 8 in
    // all. The number after X is the value's place from 1, so X002 stands for O'Neil. Coalesce
    // counts a missing value as 0, since adding a null would make the whole total null.
    ColumnField("GEST", {"1", "O'Neil", "3"});
    ValueField("CANT", {"SUM", "Q", "1"});
    ValueField("VAL", {"SUM", "V", "1"});
    l->InitPivot();
    QStringList names;
    for (int i = 0; i < l->FFields->Count(); ++i)
        names << l->FFields->Strings(i);
    EXPECT_EQ(names.join(","), "X001_Q,X001_V,X002_Q,X002_V,X003_Q,X003_V,TOTAL_Q,TOTAL_V");
    EXPECT_EQ(l->InitDB2Var.sColVals, " ('1') AS X001, ('O''Neil') AS X002, ('3') AS X003");
    EXPECT_EQ(l->InitDB2Var.PivCols, ",X001_Q,X001_V,X002_Q,X002_V,X003_Q,X003_V");
    EXPECT_EQ(l->InitDB2Var.PivTotCols, "TOTAL_Q,TOTAL_V");
    EXPECT_EQ(l->InitDB2Var.PivTotCalc, "(+Coalesce(X001_Q,0)+Coalesce(X002_Q,0)+Coalesce(X003_Q,0)) TOTAL_Q,"
                                        "(+Coalesce(X001_V,0)+Coalesce(X002_V,0)+Coalesce(X003_V,0)) TOTAL_V");
    EXPECT_EQ(l->InitDB2Var.sCols, "GEST");
    EXPECT_EQ(l->FieldByKey("X002_V")->DisplayName, "O'Neil_V");
    EXPECT_EQ(l->GetPivotName("X002_Q"), "O'Neil_Q");
    EXPECT_EQ(l->GetPivotName("TOTAL_Q"), "TOTAL _Q");
    EXPECT_TRUE(l->ErrMessages.isEmpty());
    EXPECT_EQ(l->GetPivotName("Xab_Q"), "Xab_Q");
    EXPECT_TRUE(l->ErrMessages.contains("Coloana pivot eronata:#Xab_Q"));
    EXPECT_FALSE(l->NuEPiv("GEST"));
    EXPECT_FALSE(l->NuEPiv("VAL"));
    EXPECT_TRUE(l->NuEPiv("ALTA"));
}

TEST_F(ListaPivot, CombinationsOfTwoColumnFieldsAndOneTextValue)
{
    // Two values by two values make four combinations, with the last field changing fastest. X003
    // is therefore the third, 2 with x, and its name is 2_x.
    ColumnField("A", {"1", "2"});
    ColumnField("B", {"x", "y"});
    ValueField("DEN", {"MAX", "D", "0"});
    l->InitPivot();
    EXPECT_EQ(l->PivotFields->Text(), "'1','x'\r\n'1','y'\r\n'2','x'\r\n'2','y'\r\n");
    EXPECT_EQ(l->InitDB2Var.sCols, "A,B");
    EXPECT_EQ(l->FieldByKey("X003_D")->FieldType, ftString);
    EXPECT_EQ(l->FieldByKey("TOTAL_D"), nullptr) << "no numeric value field, no total";
    EXPECT_EQ(l->GetPivotName("X003_D"), "2_x") << "one value field adds no suffix";
}

TEST_F(ListaPivot, NothingWithoutValueOrColumnFields)
{
    ColumnField("A", {"1"});
    l->PIVOT_FIRMA = true;
    l->InitPivot();
    EXPECT_FALSE(l->PIVOT_FIRMA);
    EXPECT_EQ(l->FFields->Count(), 0);
}
} // namespace

// ---- period texts of list headers ----

TEST(ListaPerioada, PeriodTextsFromDaysMonthsAndYears)
{
    struct Caz
    {
        // Day, month and year of the start, then of the end; 0 leaves a part out, and the working
        // month steps in when all six are 0. A month or year shared by both ends is written once,
        // after the second.
        int Z, L, A, ZZ, LL, AA;
        const char *Text;
    } cazuri[] = {
        {0, 0, 0, 0, 0, 0, "Mar 2024"},                    // the working month
        {0, 1, 2024, 0, 3, 2024, "Ian ... Mar 2024"},      // months of one year
        {1, 3, 2024, 31, 3, 2024, "1 ... 31 Mar 2024"},    // days of one month
        {5, 3, 2024, 5, 3, 2024, "5 Mar 2024"},            // one day
        {1, 1, 2024, 31, 3, 2024, " 1 Ian ... 31 Mar 2024"},
        {1, 12, 2023, 31, 3, 2024, "1 Dec 2023 ... 31 Mar 2024"},
        {0, 12, 2023, 0, 3, 2024, "Dec 2023 ... Mar 2024"},
        {0, 13, 2024, 0, 0, 0, " 2024"},                   // a month out of range has no name
    };
    for (const Caz &c : cazuri)
        EXPECT_EQ(IntervalListare(2024, 3, c.Z, c.L, c.A, c.ZZ, c.LL, c.AA), c.Text)
            << c.Z << "." << c.L << "." << c.A << " - " << c.ZZ << "." << c.LL << "." << c.AA;
}

TEST(ListaPerioada, DateTextsAndComboPositionsUseTheWorkingMonth)
{
    TAnLunaObj luna;
    luna.SkipPropagarePeServer = true;
    luna.SetInitial({2024, 4});
    luna.SetLucru({2024, 6});
    // luna is local, so the global has to get its old value back before the test ends. An ASSERT
    // that fails in between would return before that line; EXPECT goes on.
    TAnLunaObj *vechi = g_AnLuna;
    g_AnLuna = &luna;
    const String d1 = DateToStr(EncodeDate(2024, 1, 1)), d2 = DateToStr(EncodeDate(2024, 3, 31));
    EXPECT_EQ(SIntervalListare(d1, d2), " 1 Ian ... 31 Mar 2024");
    EXPECT_EQ(SIntervalListare(d1, ""), "1 Ian 2024") << "one date stands for both";
    // The start is required: without it, or with one that is no date, the answer is a question
    // mark even though the end is valid.
    EXPECT_EQ(SIntervalListare("", d2), "?");
    EXPECT_EQ(SIntervalListare("nu e data", d2), "?");
    EXPECT_EQ(ComboIntervalListare({2023, 11}, {2024, 2}), "Nov 2023 ... Feb 2024");
    // the working year's combo begins with the firm's first month when the firm began that year
    EXPECT_EQ(ComboIntervalListareAnLucru(0, 2), "Apr ... Iun 2024");
    // Position 0 is April here, so 1 is May. An end before the start gives the start month alone.
    EXPECT_EQ(ComboIntervalListareAnLucru(1, 0), "Mai 2024");
    luna.SetInitial({2023, 4});
    EXPECT_EQ(ComboIntervalListareAnLucru(0, 2), "Ian ... Mar 2024");
    g_AnLuna = vechi;
}
