// The chart window over a working table of the sandbox: a list by partner and month plus county, one series
// per total, values rounded half to even, drill steps with bound values, the map of the counties, and the
// orders it leaves in the list grid.
#include "tests/framework/data/DataFixture.h"

#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/grafic.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/Chart.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

#include <memory>

namespace
{
using platform::testing::Harness;

// Stands in for the list window: the list's groups, columns, working table and filter
class ListaStub : public TGrafLista
{
public:
    String caption = "Vanzari pe parteneri (Start 01.01.2024)";
    TQlvSQLConnection* conn = nullptr;
    // SetUp() inserts into this table without creating it, so it has to exist on the connection by
    // then. MoreThanHundredTotalsChartTheFirstHundredAndSaySo puts the name of its own table here.
    String table = "tmp_lst_grafic";
    String filtru;
    std::vector<String> expresii;
    std::vector<TGrafGroup> groups;
    // hidden is what FNeafisateCols() hands out. It starts empty, and
    // LevelFieldOutsideTheListColumnsRefusesTheStep fills it to show that a hidden column is
    // enough for a drill condition.
    std::vector<TGrafColumn> columns, hidden;
    bool restored = false;

    String Caption() const override { return caption; }
    TQlvSQLConnection* FConnection() const override { return conn; }
    String Internal_FTmpTable() const override { return table; }
    String GetFiltrareBuffer() const override { return filtru; }
    std::vector<String> ExpresiiCol() const override { return expresii; }
    // Groups() and the two column getters return references because the window writes back through
    // them: after SaveContext() the tests read GraficOrd straight from these vectors, and the
    // details grid leaves its sort and filter there too.
    std::vector<TGrafGroup>& Groups() override { return groups; }
    std::vector<TGrafColumn>& Columns() override { return columns; }
    std::vector<TGrafColumn>& FNeafisateCols() override { return hidden; }
    void RestoreListView() override { restored = true; }
};

// SetUp() makes the window over a filled working table but draws nothing. A test may therefore
// still change lista (filter, expressions, columns, table) before it calls Open(), and the window
// picks the changes up there.
class GraficDbTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        // Alfa's total is 2.5, O'Brien's 3.5: half to even gives 2 and 4; one row has no partner
        conn->ExecSQL("insert into tmp_lst_grafic values ('Alfa', 1, 'CJ', 1.5, 1, 1), ('Alfa', 2, 'B', 1.0, 2, 1), "
                      "('O''Brien', 1, 'TM', 3.5, 3, 1), (null, 3, 'CJ', 7, 4, 1)");
        lista.conn = conn;
        // Partner and month become levels 0 and 1 of the chart. The county is given as a group
        // too, but it feeds the map instead of becoming a level.
        lista.groups = {{"PARTENER", "Partener", 1}, {"LUNA", "Luna", 2}, {"JUDET", "Judet", 0}};
        // Tests address these columns by position: 0 is PARTENER, 3 is VALOARE and 4 is CANT. A
        // new column belongs at the end, or the GraficOrd and FFilter checks read the wrong one.
        lista.columns = {{"PARTENER", "Partener", false, 0}, {"LUNA", "Luna", false, 1},
                         {"JUDET", "Judet", false, 0}, {"VALOARE", "Valoare", true, 1, "", 0, 1},
                         {"CANT", "Cantitate", true, 1, "", 0, 2}};
        graf.reset(NewForm<Tgraf>(nullptr, &lista));
        graf->SetBounds(0, 0, 900, 500);
    }
    // The window goes first, so that no form is left working over lista and the connection when
    // the base class tears down.
    void TearDown() override
    {
        graf.reset();
        DataFixture::TearDown();
    }
    // The order matters: PreiaValori() takes groups and columns from the list into Grupuri and
    // Coloane, and GrupuriDblClick() then draws the chart from them. The same pair brings the
    // chart back after a visit to the list view.
    void Open()
    {
        graf->PreiaValori();
        graf->GrupuriDblClick();
    }
    // Reads the values as drawn, after rounding, so 2.5 comes back as 2. The index must be below
    // SeriesCount(); tests that depend on the number of series assert it beforehand.
    std::vector<double> Values(int series) const
    {
        std::vector<double> v;
        TChartSeries* s = graf->Chart1->Series(series);
        for (int i = 0; i < s->Count(); ++i)
            v.push_back(s->YValue(i));
        return v;
    }
    // Series 0 is enough, as the series of one drawing share their categories. The row without a
    // partner shows up as an empty string, not as a missing entry.
    std::vector<String> Labels() const
    {
        std::vector<String> v;
        TChartSeries* s = graf->Chart1->Series(0);
        for (int i = 0; i < s->Count(); ++i)
            v.push_back(s->Label(i));
        return v;
    }
    TQlvSQLConnection* conn = nullptr;
    ListaStub lista;
    std::unique_ptr<Tgraf> graf;
};

TEST_F(GraficDbTest, FirstLevelHasOneSeriesPerTotalRoundedHalfToEven)
{
    Open();
    ASSERT_EQ(graf->Grupuri->Items()->Count(), 2) << "the county group is not a level";
    EXPECT_EQ(graf->Grupuri->Items()->Strings(0), "Partener");
    EXPECT_TRUE(graf->MapGraf);
    EXPECT_EQ(graf->JudetField, "JUDET");
    ASSERT_EQ(graf->Chart1->SeriesCount(), 2);
    EXPECT_EQ(graf->Chart1->Series(0)->Title(), "Valoare");
    EXPECT_EQ(graf->Chart1->Series(1)->Title(), "Cantitate");
    EXPECT_EQ(Labels(), (std::vector<String> {"Alfa", "O'Brien", ""}));
    EXPECT_EQ(Values(0), (std::vector<double> {2, 4, 7}));
    // Quantities add up over the rows of a partner: Alfa has 1 + 2 = 3, O'Brien 3, and the row
    // without partner 4.
    EXPECT_EQ(Values(1), (std::vector<double> {3, 3, 4}));
    // The caption is written with "(Start", so the cut ignores case. The blank before the bracket
    // stays in NumeLista, which is why the chart title below is compared trimmed.
    EXPECT_EQ(graf->NumeLista, "Vanzari pe parteneri ") << "the part from \"(start\" is left out";
    EXPECT_EQ(graf->Chart1->Title()->Text().trimmed(), "Vanzari pe parteneri");
    EXPECT_EQ(graf->SerieCurenta, "Valoare");
}

TEST_F(GraficDbTest, DrillBindsTheLabelAndRightClickGoesUp)
{
    Open();
    // The apostrophe is the point of this partner name: pasted into the statement text it would
    // end the literal early. The label has to travel as a bound value and still find its row.
    ASSERT_TRUE(graf->DrillDown("O'Brien"));
    EXPECT_EQ(graf->CurrentGroup, 1);
    // O'Brien has a single row, in month 1 with 3.5, hence one category with the value 4.
    EXPECT_EQ(Labels(), (std::vector<String> {"1"}));
    EXPECT_EQ(Values(0), (std::vector<double> {4}));
    EXPECT_FALSE(graf->LevelSQL.contains("O'Brien")) << "the value reaches the server bound";
    EXPECT_TRUE(graf->Chart1->Title()->Text().contains("Partener = O'Brien"));
    // With two levels, CurrentGroup 1 is the last one. DrillDown() reports the refusal through its
    // result and leaves the level as it is.
    EXPECT_FALSE(graf->DrillDown("1")) << "no level below the last";

    Harness h;
    graf->Show();
    h.ProcessMessages();
    // a right press on a bar goes one level up
    TChartSeries* s = graf->Chart1->Series(0);
    ASSERT_TRUE(graf->Chart1->OnClickSeries);
    // The handler is called directly with the right button, without a real mouse press, so neither
    // hit testing nor the release takes part here. RightPressOnABarGoesUpAndItsReleaseOpensNoMenu
    // covers the full gesture.
    graf->Chart1->OnClickSeries(graf->Chart1, s, 0, mbRight, {}, 0, 0);
    EXPECT_EQ(graf->CurrentGroup, 0);
    // Going up has to drop the condition of the level that was left. If it stayed, the first level
    // would show O'Brien alone instead of three categories.
    EXPECT_EQ(graf->WhereClause->Count(), 0);
    EXPECT_EQ(Labels().size(), 3u);
}

// In SQL a comparison with = never matches null, so the empty label needs a condition of its own.
// The one row without partner is in month 3 with the value 7, and exactly that must come back.
TEST_F(GraficDbTest, EmptyLabelDrillsIntoNullRows)
{
    Open();
    ASSERT_TRUE(graf->DrillDown(""));
    EXPECT_EQ(Labels(), (std::vector<String> {"3"}));
    EXPECT_EQ(Values(0), (std::vector<double> {7}));
}

TEST_F(GraficDbTest, ClickOnLowerGroupDescendsThroughFirstCategory)
{
    Open();
    // Level 1 needs a condition for level 0, and none was chosen. The click takes the first
    // category, Alfa, whose two rows are in months 1 and 2.
    graf->GrupuriClick(1);
    EXPECT_EQ(graf->CurrentGroup, 1);
    EXPECT_EQ(graf->WherePath->Strings(0), "Partener = Alfa");
    EXPECT_EQ(Labels(), (std::vector<String> {"1", "2"}));
    graf->GrupuriClick(0);
    EXPECT_EQ(graf->CurrentGroup, 0);
    // Moving back to level 0 removes the step from WherePath as well, so the title and the
    // conditions do not keep a partner that is no longer selected.
    EXPECT_EQ(graf->WherePath->Count(), 0);
}

// A drill condition is built from a column of the list, looked up among the shown and the hidden
// ones. When neither has the field, the step is refused and the chart keeps its three categories.
TEST_F(GraficDbTest, LevelFieldOutsideTheListColumnsRefusesTheStep)
{
    lista.columns.erase(lista.columns.begin());   // PARTENER neither shown nor hidden
    Open();
    EXPECT_FALSE(graf->DrillDown("Alfa"));
    EXPECT_EQ(graf->CurrentGroup, 0);
    EXPECT_EQ(Labels().size(), 3u);
    // The hidden columns are looked up at the moment of the drill, so filling them now is enough
    // and no second Open() is needed.
    lista.hidden = {{"PARTENER", "Partener", false, 0}};
    EXPECT_TRUE(graf->DrillDown("Alfa")) << "a hidden column gives the condition";
}

TEST_F(GraficDbTest, ListFilterAndExpressionsWrapTheStatement)
{
    // The one row of month 3 is the one without a partner, so this filter takes the empty label
    // off the chart and leaves Alfa and O'Brien.
    lista.filtru = "luna <> 3";
    // An entry has the form FIELD=expression and replaces the field's value before it is summed:
    // Alfa gives (1 + 2) * 10 = 30 and O'Brien 3 * 10 = 30.
    lista.expresii = {"CANT=CANT*10"};
    Open();
    // These names are looked for as plain text in the statements. Renaming them in the window
    // fails this test even when the chart itself stays right.
    EXPECT_TRUE(graf->LevelSQL.contains("a_pg"));
    EXPECT_TRUE(graf->LevelSQL.contains("b_pg"));
    EXPECT_TRUE(graf->CountySQL.contains("c_pg"));
    EXPECT_EQ(Labels(), (std::vector<String> {"Alfa", "O'Brien"}));
    EXPECT_EQ(Values(1), (std::vector<double> {30, 30}));
}

TEST_F(GraficDbTest, MapColoursCountiesOfTheCurrentSeriesOnly)
{
    Open();
    ASSERT_EQ(graf->Chart2->SeriesCount(), 2);
    TChartSeries* m = graf->Chart2->Series(0);
    EXPECT_TRUE(m->Active());
    EXPECT_FALSE(graf->Chart2->Series(1)->Active()) << "one series at a time on the map";
    ASSERT_EQ(m->PolygonCount(), 41);
    // Polygons of counties without data stay transparent, so counting the opaque ones tells how
    // many counties got a value. Of the three codes in the table, CJ and TM have an outline.
    int opaque = 0;
    for (int p = 0; p < m->PolygonCount(); ++p) {
        const TMapPolygon& poly = m->Polygon(p);
        if (!poly.Transparent)
            ++opaque;
        if (poly.Text == "CJ")
        {
            EXPECT_EQ(poly.Z, 8) << "1.5 + 7 = 8.5, half to even";
        }
        if (poly.Text == "TM")
        {
            EXPECT_EQ(poly.Z, 4);
        }
    }
    EXPECT_EQ(opaque, 2) << "\"B\" has no outline and colours nothing";
    EXPECT_EQ(graf->Chart2->Title()->Text().trimmed(), "TOTAL General");
    // After a drill the map follows the chart: its title changes from the general total to the
    // path of the selected partner.
    graf->DrillDown("O'Brien");
    EXPECT_TRUE(graf->Chart2->Title()->Text().contains("Partener = O'Brien"));
}

TEST_F(GraficDbTest, SaveContextOrdersComeBackAsColoane)
{
    Open();
    graf->Chart1->Series(1)->SetActive(false);   // switched off in the legend
    graf->SaveContext();
    // GraficOrd holds place and state in one number: the place counts from 1 and a negative sign
    // means switched off. Valoare is first and active, so 1; Cantitate is second and inactive, so
    // -2; a column that is no total keeps 0.
    EXPECT_EQ(lista.columns[3].GraficOrd, 1);
    EXPECT_EQ(lista.columns[4].GraficOrd, -2);
    EXPECT_EQ(lista.columns[0].GraficOrd, 0);
    EXPECT_EQ(lista.groups[0].GraficOrd, 1);
    EXPECT_EQ(lista.groups[2].GraficOrd, 0) << "the county group is not in the group list";

    // now the inactive column goes last and comes back unchecked; new ones (order 0) come first
    lista.columns.push_back({"UNITAR", "Unitar", true, 1});
    graf->PreiaValori();
    // The orders are now 1, -2 and 0 for Valoare, Cantitate and the new Unitar. Zero sorts first,
    // then the active ones, then the negative ones, which gives Unitar, Valoare, Cantitate.
    ASSERT_EQ(graf->Coloane->Items()->Count(), 3);
    EXPECT_EQ(graf->Coloane->Items()->Strings(0), "Unitar");
    EXPECT_EQ(graf->Coloane->Items()->Strings(1), "Valoare");
    EXPECT_EQ(graf->Coloane->Items()->Strings(2), "Cantitate");
    EXPECT_TRUE(graf->Coloane->Checked(1));
    EXPECT_FALSE(graf->Coloane->Checked(2));
    graf->GrupuriDblClick();
    // The state survives the redraw too: slot 2 is Cantitate, unchecked in Coloane, and its series
    // is drawn inactive.
    EXPECT_FALSE(graf->Chart1->Series(2)->Active());

    graf->BListaClick();
    EXPECT_TRUE(lista.restored);
    EXPECT_EQ(graf->PanelGrafic->Parent(), graf.get());
}

TEST_F(GraficDbTest, MoreThanHundredTotalsChartTheFirstHundredAndSaySo)
{
    String ddl = "create temp table tmp_lst_lat (partener varchar(10), unitar numeric";
    String ins = "insert into tmp_lst_lat values ('A', 1";
    lista.table = "tmp_lst_lat";
    lista.groups = {{"PARTENER", "Partener", 1}};
    lista.columns = {{"PARTENER", "Partener", false, 0}};
    // One pass builds the table definition, the row and the list columns, so the names match by
    // construction. 101 totals is the smallest number over the limit of 100.
    for (int i = 1; i <= 101; ++i) {
        ddl += ", c" + String::number(i) + " numeric";
        ins += ", " + String::number(i);
        lista.columns.push_back({"C" + String::number(i), "Coloana " + String::number(i), true, 1});
    }
    // A temporary table is visible only to the session that made it. It works here because the
    // window queries through the same connection, which lista returns.
    conn->ExecSQL(ddl + ")");
    conn->ExecSQL(ins + ")");
    Open();
    EXPECT_EQ(graf->NrSerii, 100);
    EXPECT_EQ(graf->Chart1->SeriesCount(), 100);
    EXPECT_TRUE(graf->LastMessage.contains("100")) << graf->LastMessage.toStdString();
}

TEST(CuloriGrafic, DefaultsAndAStoredZeroReplaced)
{
    auto* saved = KOptiuni;
    TOptObj opt;
    // CuloriGrafic() reads and writes the global options, so the test puts its own object there
    // first. Otherwise the stored colours of another user of KOptiuni would decide the result.
    KOptiuni = &opt;
    const uint32_t expected[12] = {0xA36644, 0x359CF3, 0x144CF1, 0xA8974E, 0x6B402B, 0x637B1D,
                                   0x0E08B3, 0x5DC0F2, 0x9EB75D, 0x707070, 0x8DEAF3, 0xB4B4B4};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(CuloriGrafic(i), expected[i]) << i;
    EXPECT_EQ(CuloriGrafic(13), expected[1]) << "index wraps at twelve";
    // GrafColor counts from 1 and CuloriGrafic() from 0, so slot 5 belongs to index 4.
    opt.GrafColor[5] = 0x123456;
    EXPECT_EQ(CuloriGrafic(4), 0x123456u);
    opt.GrafColor[5] = 0;
    EXPECT_EQ(CuloriGrafic(4), expected[4]) << "black cannot be kept: 0 means not set";
    // Asking for the colour also repairs the stored slot: the default is written back in place of
    // the zero.
    EXPECT_EQ(opt.GrafColor[5], int32_t(expected[4]));
    // This line is reached even after a failed EXPECT. An ASSERT added above would return early
    // and leave KOptiuni pointing at the destroyed local object.
    KOptiuni = saved;
}

TEST(JudeteOutlines, FortyOneCountiesInThePlane)
{
    const auto& o = JudeteOutlines();
    ASSERT_EQ(o.size(), 41u);
    EXPECT_STREQ(o.front().Cod, "IF");
    EXPECT_STREQ(o.back().Cod, "SJ");
    for (const auto& j : o) {
        // IL is the one county whose number of points is fixed by code here. The others are held
        // to one of the three permitted sizes on the next check.
        const std::size_t n = String(j.Cod) == "IL" ? 52 : j.X.size();
        EXPECT_EQ(j.X.size(), n) << j.Cod;
        EXPECT_TRUE(j.X.size() == 52 || j.X.size() == 99 || j.X.size() == 100) << j.Cod;
        // The number of X values drives the loop over both coordinates, so Y must have at least as
        // many points as X.
        for (std::size_t k = 0; k < j.X.size(); ++k) {
            EXPECT_GE(j.X[k], 30.0);
            EXPECT_LE(j.X[k], 588.0);
            EXPECT_GE(j.Y[k], 127.0);
            EXPECT_LE(j.Y[k], 490.0);
        }
    }
}
}

namespace
{
TEST_F(GraficDbTest, MapPlotKeepsItsProportionsAndTheWindowLooksRight)
{
    Harness h;
    graf->Show();
    h.ProcessMessages();
    Open();
    h.ProcessMessages();
    // The plot's height must follow its width at 0.77: a plot 200 pixels wide should be 154 high.
    // The tolerance of 1.5 pixels leaves room for rounding to whole pixels.
    for (int width : {300, 220}) {
        graf->PMap->SetWidth(width);
        h.ProcessMessages();
        graf->PMapResize();
        const TRect r = graf->Chart2->PlotRect();
        EXPECT_NEAR(r.Height(), r.Width() * 0.77, 1.5) << width;
    }
    // Back to one fixed width before the picture is taken, because the golden image is compared
    // with the panel as laid out at 300.
    graf->PMap->SetWidth(300);
    h.ProcessMessages();
    graf->PMapResize();
    String msg;
    EXPECT_TRUE(h.MatchGolden(h.Grab(graf->PanelGrafic), String(TESTS_FIXTURES) + "/grafic_harta.png", &msg))
        << msg.toStdString();
}
}

#include "framework/grids/QlvDBGrids.h"

namespace
{
TQlvDBColumn* GridColumn(Tgraf* g, const char* field)
{
    // Finds a column by field name without regard to case, so the tests do not depend on the order
    // of the grid's columns. Returns null when the field is not there.
    for (int i = 0; i < g->gDetalii->Columns()->Count(); ++i)
        if (g->gDetalii->Column(i)->FieldName().compare(field, Qt::CaseInsensitive) == 0)
            return g->gDetalii->Column(i);
    return nullptr;
}

TEST_F(GraficDbTest, DetailsGridSortAndFilterDecideTheBarsAndSurviveTheListView)
{
    Harness h;
    graf->Show();
    h.ProcessMessages();
    Open();
    graf->BGridClick(true);
    EXPECT_EQ(graf->PBtn->Height(), 150);
    EXPECT_TRUE(graf->PGrid->Visible());
    h.ProcessMessages();
    TQlvDBColumn* val = GridColumn(graf.get(), "VALOARE");
    ASSERT_NE(val, nullptr);
    EXPECT_EQ(val->Title()->Caption(), "Valoare");
    // Choosing the same column again reverses the direction, so it takes two calls to get
    // descending order. That state is kept in the list column as FGrafSortedWay 2.
    graf->gDetalii->SetSortedColumn(val);   // ascending
    graf->gDetalii->SetSortedColumn(val);   // descending
    EXPECT_EQ(Labels(), (std::vector<String> {"", "O'Brien", "Alfa"}));
    EXPECT_EQ(Values(0), (std::vector<double> {7, 4, 2}));
    EXPECT_EQ(lista.columns[3].FGrafSortedWay, 2);

    // The filter works on the totals of the categories: Alfa and O'Brien both have quantity 3 and
    // stay, while the category without partner has 4 and drops out. The descending order by value
    // is kept.
    graf->gDetalii->SetColFilterValue("CANT", "3");
    graf->gDetalii->DoFiltrate();
    EXPECT_EQ(Labels(), (std::vector<String> {"O'Brien", "Alfa"})) << "the filter drops categories";
    EXPECT_EQ(lista.columns[4].FFilter, "3");

    graf->BListaClick();
    EXPECT_EQ(graf->DSBaza->DataSet(), nullptr) << "the list view detaches the details grid from its rows";
    EXPECT_EQ(lista.columns[4].FFilter, "3");
    // The rebuild has only the list columns to go by, since the details grid was detached. Sort
    // and filter come back because they were stored there.
    graf->PreiaValori();
    graf->GrupuriDblClick();
    EXPECT_NE(graf->DSBaza->DataSet(), nullptr);
    EXPECT_EQ(Labels(), (std::vector<String> {"O'Brien", "Alfa"})) << "back from the list: same grid state";
    EXPECT_EQ(Values(0), (std::vector<double> {4, 2}));
}
}

namespace
{
TEST_F(GraficDbTest, HoverTextsListTheActiveSeriesAndAPieOnlyItsOwn)
{
    Open();
    const String bar16(16, QChar(0x00AF)), bar12(12, QChar(0x00AF));
    // The # signs separate the lines of the text, and the row of macrons underlines the heading.
    // Both active series are listed, whichever of them the mouse is over.
    EXPECT_EQ(graf->HoverText(graf->Chart1->Series(0), 0),
              "Partener:#Alfa:#" + bar16 + "#Valoare = 2#Cantitate = 3");
    // The quantity for CJ adds Alfa's row in month 1 and the row without partner: 1 + 4 = 5.
    EXPECT_EQ(graf->MapHoverText("CJ"), "Judet CJ#" + bar12 + "#Valoare = 8#Cantitate = 5");
    graf->SetTipGraf(4);
    graf->BGraficClick();
    EXPECT_EQ(graf->HoverText(graf->Chart1->Series(1), 1),
              "Partener:#O'Brien:#" + bar16 + "##Cantitate = 3") << "a pie: only the hovered series";
    graf->ShowFullText("a#b", clBlack, TPoint(10, 10), graf->PChart);
    EXPECT_TRUE(graf->WTXT->Visible());
    graf->HideText();
    EXPECT_FALSE(graf->WTXT->Visible());
    EXPECT_TRUE(graf->LastCaption.isEmpty());
}
}

namespace
{
TEST_F(GraficDbTest, CtrlClickMovesTheSeriesDownWithItsCheckState)
{
    Open();
    graf->Chart1->Series(0)->SetActive(true);
    // The two rows get different check states so that the move can be followed: afterwards the
    // unchecked Cantitate must be in row 0 and the checked Valoare in row 1.
    graf->Coloane->SetChecked(1, false);
    TChartSeries* s = graf->Chart1->Series(0);
    graf->Chart1->OnClickSeries(graf->Chart1, s, 0, mbLeft, TShiftState {ssCtrl}, 0, 0);
    EXPECT_EQ(graf->CurrentGroup, 0) << "a Ctrl-click does not drill";
    EXPECT_EQ(graf->Chart1->Series(1), s);
    EXPECT_EQ(graf->Coloane->Items()->Strings(0), "Cantitate");
    EXPECT_FALSE(graf->Coloane->Checked(0));
    EXPECT_TRUE(graf->Coloane->Checked(1));
    EXPECT_EQ(graf->LastSeries, s);
    graf->BGraficClick();
    EXPECT_EQ(graf->Chart1->Series(0)->Title(), "Cantitate") << "the new order is kept by the next draw";
}
}

#include "framework/controls/QlvButtons.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/NumCtrls.h"

namespace
{
// A client point of the chart over point index of series s
TPoint PointOf(TChart* c, TChartSeries* s, int index)
{
    // Tries every second pixel row by row from the top and stops at the first hit. The result (-1,
    // -1) means the point was not found, so callers check X before using it.
    for (int y = 0; y < c->Height(); y += 2)
        for (int x = 0; x < c->Width(); x += 2) {
            // Set again for each pixel, so an index left by an earlier hit cannot be taken for
            // this one.
            int i = -1;
            if (c->SeriesAt(x, y, i) == s && i == index)
                return TPoint(x, y);
        }
    return TPoint(-1, -1);
}

TEST_F(GraficDbTest, DraggingAGroupReordersTheLevelsAndRedrawsFromTheFirst)
{
    Harness h;
    graf->Show();
    h.ProcessMessages();
    Open();
    const TRect first = graf->Grupuri->ItemRect(0), second = graf->Grupuri->ItemRect(1);
    const int x = first.Left + 5;
    h.MouseDown(graf->Grupuri, mbLeft, x, first.Top + 2);
    // The button has to be held in the shift state for the move to count as a drag. The target is
    // inside the second row, which swaps the two levels.
    h.MouseMove(graf->Grupuri, x, second.Top + 2, TShiftState {ssLeft});
    EXPECT_TRUE(graf->FromMove);
    h.MouseUp(graf->Grupuri, mbLeft, x, second.Top + 2);
    EXPECT_FALSE(graf->FromMove) << "the release ends the drag";
    ASSERT_EQ(graf->Grupuri->Items()->Count(), 2);
    EXPECT_EQ(graf->Grupuri->Items()->Strings(0), "Luna");
    EXPECT_EQ(graf->Grupuri->Items()->Strings(1), "Partener");
    EXPECT_EQ(graf->CurrentGroup, 0) << "the click of the release did not drill";
    EXPECT_EQ(graf->WhereClause->Count(), 0);
    // Reordering starts again from level 0 without conditions, so the months of all four rows
    // appear. Drilling into month 1 further down then gives the partners Alfa and O'Brien.
    EXPECT_EQ(Labels(), (std::vector<String> {"1", "2", "3"})) << "the first level is now the month";
    graf->SaveContext();
    EXPECT_EQ(lista.groups[1].GraficOrd, 1) << "the new order is what the list keeps";
    EXPECT_EQ(lista.groups[0].GraficOrd, 2);
    ASSERT_TRUE(graf->DrillDown("1"));
    EXPECT_EQ(Labels(), (std::vector<String> {"Alfa", "O'Brien"}));

    // a plain click on a level still moves there
    h.Click(graf->Grupuri, x, first.Top + 2);
    EXPECT_EQ(graf->CurrentGroup, 0);
}

TEST_F(GraficDbTest, LegendClickBeepsAndTheClickedSeriesGoesToTheMap)
{
    Harness h;
    // Silences the sound while BeepCount() goes on counting, which is what the checks below
    // compare.
    platform::SetSilentBeep(true);
    graf->Show();
    h.ProcessMessages();
    Open();
    const int beeps = platform::BeepCount();
    const TRect box = graf->Chart1->LegendCheckRect(1);
    ASSERT_FALSE(box.IsEmpty());
    h.Click(graf->Chart1, (box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
    EXPECT_EQ(platform::BeepCount(), beeps + 1);
    EXPECT_FALSE(graf->Chart1->Series(1)->Active()) << "the check box switched the series off";
    EXPECT_FALSE(graf->Coloane->Checked(1)) << "Coloane follows the legend";
    EXPECT_TRUE(graf->Coloane->Checked(0));
    EXPECT_EQ(graf->SerieCurenta, "Cantitate");
    EXPECT_TRUE(graf->Chart2->Series(1)->Active()) << "the map shows the clicked series";
    EXPECT_FALSE(graf->Chart2->Series(0)->Active());

    // a click on the background only beeps
    const TRect plot = graf->Chart1->PlotRect();
    const int level = graf->CurrentGroup;
    h.Click(graf->Chart1, plot.Right - 3, plot.Top + 3);
    EXPECT_EQ(platform::BeepCount(), beeps + 2);
    EXPECT_EQ(graf->CurrentGroup, level);
}

TEST_F(GraficDbTest, RightPressOnABarGoesUpAndItsReleaseOpensNoMenu)
{
    Harness h;
    graf->Show();
    h.ProcessMessages();
    Open();
    // Starts one level down, so that going up can be seen in CurrentGroup.
    ASSERT_TRUE(graf->DrillDown("Alfa"));
    h.ProcessMessages();
    const TPoint p = PointOf(graf->Chart1, graf->Chart1->Series(0), 0);
    ASSERT_GE(p.X, 0);
    h.RightClick(graf->Chart1, p.X, p.Y);   // an unexpected menu fails the test
    EXPECT_EQ(graf->CurrentGroup, 0);
    // The press sets this flag and the release clears it. While it is set the release opens no
    // menu; left set, it would swallow the next right click as well.
    EXPECT_FALSE(graf->FromClickSeries);
    // the same press away from the bars opens the menu; "Roteste seriile" moves the first series down
    h.ExpectPopup([](TPopupMenu& m) { return m.Items()->Find("Roteste seriile"); });
    const TRect plot = graf->Chart1->PlotRect();
    h.RightClick(graf->Chart1, (plot.Left + plot.Right) / 2, plot.Top + 2);
    EXPECT_EQ(graf->Chart1->Series(0)->Title(), "Cantitate");
    EXPECT_EQ(graf->Coloane->Items()->Strings(0), "Cantitate");
}

TEST_F(GraficDbTest, SettingsControlsReachTheSeriesOfEverySlot)
{
    Open();
    graf->SetKindClick(1);   // lines
    graf->TrackLinePen->SetPosition(3);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(graf->Chart1->Series(i)->Look()->PenWidth, 3) << i;
    EXPECT_TRUE(graf->Chart1->Series(0)->Look()->Smoothed);
    EXPECT_TRUE(graf->Chart1->Series(0)->Look()->OutlineVisible);

    graf->SetKindClick(5);   // points
    graf->TrackCircle->SetPosition(7);
    EXPECT_EQ(graf->Chart1->Series(1)->Look()->PointerSize, 7);
    EXPECT_EQ(graf->Chart1->Series(1)->Look()->Pointer, psCircle);

    graf->SetKindClick(4);   // pies
    graf->TrackRot->SetPosition(90);
    graf->TrackSlice->SetPosition(10);
    EXPECT_EQ(graf->Chart1->Series(0)->Look()->Rotation, 90);
    EXPECT_EQ(graf->Chart1->Series(1)->Look()->ExplodeBiggest, 10);
    EXPECT_EQ(graf->Chart1->Series(0)->Look()->OtherText, "Altele");
    EXPECT_EQ(graf->Chart1->Series(0)->Look()->OtherStyle, poBelowPercent) << "no percentage: nothing grouped";
    // turning 3D off with pies shown flattens their bevel
    EXPECT_EQ(graf->Chart1->Series(0)->Look()->Bevel, 15);
    // The chart starts flat, so 3D is switched on first; without that, clearing the box would be
    // no change and the bevel would stay at 15.
    graf->Ck3D->SetChecked(true);
    graf->Ck3D->SetChecked(false);
    EXPECT_EQ(graf->Chart1->Series(0)->Look()->Bevel, 0);
    EXPECT_EQ(graf->TrackBevel->Position(), 0);
    EXPECT_FALSE(graf->P3D->Visible());

    graf->SetKindClick(0);   // bars
    EXPECT_FALSE(graf->Chart1->Series(0)->Look()->OutlineVisible) << "bars have no outline";
    EXPECT_TRUE(graf->Chart1->Series(0)->Look()->Shadow) << "a flat chart's bars cast a shadow";
    graf->cbRound->SetItemIndex(1);
    // Setting ItemIndex in code does not raise OnChange, so the combo's handler is called by hand.
    // The track bars in this test need no such call, as SetPosition() is enough for them.
    graf->cbRound->OnChange(graf->cbRound);
    graf->Interval->SetPosition(40);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(graf->Chart1->Series(i)->Look()->Round, brAtValue) << i;
        EXPECT_EQ(graf->Chart1->Series(i)->Transparency(), 40) << i;
    }
    graf->cbEti->SetItemIndex(2);
    graf->cbEti->OnChange(graf->cbEti);
    EXPECT_EQ(graf->Chart1->Series(1)->Marks()->Style, smsLabel);
    graf->BHelp->Click();
    EXPECT_TRUE(graf->AreEticheta);
    EXPECT_TRUE(graf->Chart1->Series(0)->Marks()->Visible);
    EXPECT_TRUE(graf->Chart1->Series(1)->Marks()->Visible);
    graf->BHelpClick();
    EXPECT_FALSE(graf->Chart1->Series(1)->Marks()->Visible);
}

TEST_F(GraficDbTest, HorizontalBarsShowWhiteBoldMarksOnlyWithFontAlbAndBold)
{
    Open();
    graf->SetKindClick(3);
    TSeriesMarks* m = graf->Chart1->Series(0)->Marks();
    EXPECT_EQ(m->FontColor, clBlack) << "the common marks settings come last";
    EXPECT_FALSE(m->Bold);
    EXPECT_FALSE(m->Transparent);
    graf->MarkAlbe->SetChecked(true);
    // Read through the pointer fetched before the box was ticked, so this relies on the check
    // boxes restyling the existing series and not rebuilding them.
    EXPECT_EQ(m->FontColor, clWhite);
    EXPECT_FALSE(m->Bold);
    graf->MarkBold->SetChecked(true);
    EXPECT_TRUE(m->Bold);
    graf->BGraficClick();
    // Fetched again because BGraficClick() draws anew, and marks taken from a series before a
    // redraw must not be relied on afterwards.
    m = graf->Chart1->Series(0)->Marks();
    EXPECT_EQ(m->FontColor, clWhite) << "kept by the next draw";
    EXPECT_TRUE(m->Bold);
}

TEST_F(GraficDbTest, MapHoverTextStandsInTheChartAreaAndTheMouseOverItHidesIt)
{
    Harness h;
    graf->Show();
    h.ProcessMessages();
    Open();
    h.ProcessMessages();
    ASSERT_TRUE(graf->PMap->Visible());
    graf->ShowTextExtension("Judet CJ#x", clBlack, TPoint(20, 30), graf->Chart2);
    ASSERT_TRUE(graf->WTXT->Visible());
    // The panel with the text belongs to the chart area, while the point was given in the map's
    // coordinates. Going through screen coordinates converts it, and the panel stands 25 pixels
    // right of and below that point.
    const TPoint at = graf->PChart->ScreenToClient(graf->Chart2->ClientToScreen(TPoint(20, 30)));
    EXPECT_EQ(graf->WTXT->Left(), at.X + 25) << "the point is taken into the chart area";
    EXPECT_EQ(graf->WTXT->Top(), at.Y + 25);
    EXPECT_TRUE(graf->MsgLabel->Caption().contains("\n"));
    // far right: the panel goes to the left of the point
    const int right = graf->PChart->Width() - 5;
    graf->ShowTextExtension("Judet CJ#x", clBlack, TPoint(right, 30), graf->PChart);
    // With an area 600 wide and a panel 120 wide, the point is at 595 and the panel's left edge at
    // 595 - 120 - 25 = 450, so it stays inside the area.
    EXPECT_EQ(graf->WTXT->Left(), right - graf->WTXT->Width() - 25);
    h.MouseMove(graf->WTXT, 3, 3);
    EXPECT_FALSE(graf->WTXT->Visible());
    graf->ShowTextExtension("", clBlack, TPoint(1, 1), graf->PChart);
    EXPECT_FALSE(graf->WTXT->Visible()) << "an empty text shows nothing";
}
}
