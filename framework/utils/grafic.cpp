/*
 * Draws a list's totals as a chart, with a county map beside it when the list has a county group,
 * and lets the user drill from one grouping level to the next. CompleteazaCheckBox turns the
 * list's groups and columns into levels and series; GaficDinamic builds and runs the SQL of the
 * current level and has GetGrafic and GetHarta draw the rows. DrillDown and DrillUp change the
 * conditions and the level together, then redraw. Redrawing frees the old series objects, so a
 * series pointer must not be used across it. SaveContext writes order and visibility back to the
 * list.
 */
#include "framework/utils/grafic.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/utils/QlvHolder.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/ParsareUtils.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/data/Permissions.h"
#include "framework/utils/ChartExport.h"
#include "framework/utils/ChartPrintPrev.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/QlvWindows.h"

#include "platform/db/Fields.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Chart.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
constexpr uint32_t DefaultGrafColors[12] = {0xA36644, 0x359CF3, 0x144CF1, 0xA8974E, 0x6B402B, 0x637B1D,
                                            0x0E08B3, 0x5DC0F2, 0x9EB75D, 0x707070, 0x8DEAF3, 0xB4B4B4};

// Whole numbers, halves to even: the chart shows the totals as the list's rounding would
double RoundEven(double v) { return RoundTo(v, 0); }

String Cut50(const String& s) { return LeftStr(s, 50); }

// Shows the wait cursor for the length of a scope. The destructor puts the former cursor back, so
// a query that throws does not leave the hourglass on.
struct HourGlass
{
    TCursor saved = crDefault;
    HourGlass()
    {
        if (Screen) {
            saved = Screen->Cursor();
            Screen->SetCursor(crHourGlass);
        }
    }
    ~HourGlass()
    {
        if (Screen)
            Screen->SetCursor(saved);
    }
};

// Number 0 and numbers above 6 give bars.
TChartKind KindOf(uint8_t tip)
{
    switch (tip) {
    case 1: return ckLine;
    case 2: return ckArea;
    case 3: return ckHorizBar;
    case 4: return ckPie;
    case 5: return ckPoint;
    case 6: return ckBubble;
    default: return ckBar;
    }
}
}

// Returns the colour for a series number, with numbers outside 0 to 11 wrapped round: 13 gives
// colour 1 and -1 gives colour 11. A stored 0 counts as not set and is replaced in the options by
// the default, so later calls find it there.
uint32_t CuloriGrafic(int index)
{
    const int i = ((index % 12) + 12) % 12;
    // Stands in for the options while KOptiuni is null; being static, it keeps its filled-in
    // colours between calls.
    static TOptObj fallback;
    TOptObj* o = KOptiuni ? KOptiuni : &fallback;
    if (o->GrafColor[i + 1] == 0)
        o->GrafColor[i + 1] = int32_t(DefaultGrafColors[i]);
    return uint32_t(o->GrafColor[i + 1]);
}

// ---- county outlines: an oval per county around its place on the plane, as many points as the map expects

const std::vector<TJudetOutline>& JudeteOutlines()
{
    // The centre and the two radii are in the units of the map's plane; n is the number of outline
    // points.
    struct Place { const char* cod; double cx, cy, rx, ry; int n; };
    static const Place places[] = {
        {"IF", 373.1, 420.75, 17.5, 20.65, 100}, {"CL", 440, 440, 30, 18, 100}, {"PH", 380, 368, 24, 24, 100},
        {"IL", 455, 412, 34, 14, 52}, {"SV", 390, 170, 45, 30, 99}, {"GR", 365, 462, 20, 20, 99},
        {"BT", 462, 150, 26, 22, 99}, {"IS", 488, 205, 28, 22, 100}, {"NT", 420, 225, 26, 20, 100},
        {"BC", 430, 275, 26, 22, 100}, {"VS", 515, 265, 20, 26, 100}, {"GL", 520, 330, 20, 22, 100},
        {"VN", 466, 330, 22, 20, 100}, {"BZ", 425, 355, 26, 20, 99}, {"BR", 486, 375, 24, 18, 100},
        {"CT", 494.3, 433.9, 51.9, 41, 100}, {"TL", 548, 375, 38, 22, 100}, {"MH", 150, 408, 24, 22, 100},
        {"DJ", 205, 448, 28, 26, 99}, {"GJ", 180, 365, 24, 22, 100}, {"VL", 240, 372, 20, 26, 99},
        {"OT", 270, 442, 20, 30, 100}, {"AG", 305, 372, 22, 28, 99}, {"TR", 318, 470, 26, 19, 100},
        {"DB", 342, 400, 16, 22, 100}, {"SM", 210, 148, 28, 20, 99}, {"MM", 285, 150, 40, 22, 100},
        {"BH", 160, 212, 32, 36, 100}, {"AR", 135, 272, 44, 24, 100}, {"TM", 96.1, 328.75, 65.5, 39.15, 100},
        {"CS", 110, 380, 36, 28, 100}, {"HD", 185, 318, 32, 24, 99}, {"AB", 228, 278, 22, 30, 99},
        {"SB", 270, 312, 24, 18, 99}, {"BV", 335, 318, 26, 18, 100}, {"CV", 380, 305, 18, 20, 100},
        {"HR", 362, 262, 22, 26, 100}, {"MS", 310, 250, 28, 22, 100}, {"BN", 322, 190, 28, 22, 99},
        {"CJ", 245, 222, 28, 26, 100}, {"SJ", 230, 178, 20, 18, 100},
    };
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const std::vector<TJudetOutline> outlines = [] {
        std::vector<TJudetOutline> v;
        for (const Place& p : places) {
            TJudetOutline o {p.cod, {}, {}};
            for (int k = 0; k < p.n; ++k) {
                const double a = 2 * M_PI * k / p.n;
                // a little unevenness so that neighbours do not look like coins
                const double w = 1 + 0.06 * std::sin(3 * a + p.cx);
                // The wobble w runs from 0.94 to 1.06, and dividing by 1.06 keeps the outline
                // inside its radii. For CT, with centre 494.3 and radius 51.9, x stays between
                // 442.4 and 546.2.
                o.X.push_back(p.cx + p.rx * w * std::cos(a) / 1.06);
                o.Y.push_back(p.cy + p.ry * w * std::sin(a) / 1.06);
            }
            v.push_back(std::move(o));
        }
        return v;
    }();
    return outlines;
}

// ---- the window

Tgraf::Tgraf(TComponent* AOwner, TGrafLista* LstFrm) : TQlvTitleForm(AOwner), FormaLista(LstFrm)
{
    SetCaption("Grafic");
    Constraints()->SetMinWidth(100);
    Constraints()->SetMinHeight(100);
    WhereClause = std::make_unique<TStringList>();
    WherePath = std::make_unique<TStringList>();
    MS = std::make_unique<TMemoryStream>();

    PanelGrafic = new TPanel(this);
    PanelGrafic->SetName("PanelGrafic");
    PanelGrafic->SetParent(this);
    PanelGrafic->SetAlign(alClient);
    PChart = new TPanel(this);
    PChart->SetName("PChart");
    PChart->SetParent(PanelGrafic);
    PChart->SetAlign(alClient);
    PMap = new TPanel(this);
    PMap->SetName("PMap");
    PMap->SetParent(PChart);
    PMap->SetAlign(alLeft);
    PMap->SetWidth(200);
    SMap = new TSplitter(this);
    SMap->SetName("SMap");
    SMap->SetParent(PChart);
    SMap->SetAlign(alLeft);
    PChart1 = new TPanel(this);
    PChart1->SetName("PChart1");
    PChart1->SetParent(PChart);
    PChart1->SetAlign(alClient);
    Chart1 = new TChart(this);
    Chart1->SetName("Chart1");
    Chart1->SetParent(PChart1);
    Chart1->SetAlign(alClient);
    Chart2 = new TChart(this);
    Chart2->SetName("Chart2");
    Chart2->SetParent(PMap);
    Chart2->SetAlign(alClient);
    Chart2->SetAxisVisible(false);
    Chart2->MarginTop = 10;
    Chart2->MarginRight = 10;
    PMap->OnResize = [this](TObject*) { PMapResize(); };
    PChart1->OnResize = [this](TObject*) { PlaseazaGrupuri(); };
    Grupuri = new TListBox(this);
    Grupuri->SetName("Grupuri");
    Grupuri->SetParent(PChart1);
    Grupuri->SetBounds(0, 0, 150, 60);
    Coloane = new TCheckListBox(this);
    Coloane->SetName("Coloane");
    Coloane->SetParent(this);
    Coloane->SetVisible(false);

    CreateLookControls();
    CreateDetaliiControls();
    CreateCommandControls();
    CreateHoverControls();

    // A window without a list gets a null connection, and its two tables cannot be used for
    // drawing.
    TConnection* conn = FormaLista ? FormaLista->FConnection() : nullptr;
    ListsTable = new TQlvDBSQLTable(this);
    ListsTable->SetConnection(conn);
    JudTable = new TQlvDBSQLTable(this);
    JudTable->SetConnection(conn);

    // Comes after the control groups above are built, because it already colours the buttons in
    // MButton. The same palette then goes to both charts.
    for (int i = 0; i < 12; ++i) {
        MyPalette[std::size_t(i)] = CuloriGrafic(i);
        MButton[std::size_t(i)]->SetColor(TColor(MyPalette[std::size_t(i)]));
    }
    Chart1->SetOrthogonal(true);
    if (DesignObj[mListe]) {
        ChartColorStart = DesignObj[mListe]->StartBkColor;
        ChartColorEnd = DesignObj[mListe]->EndBkColor;
    }
    Chart1->Palette().assign(MyPalette.begin(), MyPalette.end());
    Chart2->Palette().assign(MyPalette.begin(), MyPalette.end());
    Chart1->Legend()->Visible = true;

    Chart1->OnClickSeries = [this](TChart*, TChartSeries* s, int idx, TMouseButton b, TShiftState sh, int, int) {
        ChartClickSeries(s, idx, b, sh);
    };
}

void Tgraf::DoCreate()
{
    // The buttons are coloured again after the inherited step, so they end up showing MyPalette
    // whatever that step did to them.
    TQlvTitleForm::DoCreate();
    for (int i = 0; i < 12; ++i)
        MButton[std::size_t(i)]->SetColor(TColor(MyPalette[std::size_t(i)]));
}

Tgraf::~Tgraf()
{
    // the series objects belong to the window: take them off the charts before the charts go
    if (Chart1)
        Chart1->RemoveAllSeries();
    if (Chart2)
        Chart2->RemoveAllSeries();
    if (ListsTable)
        ListsTable->Close();
    if (JudTable)
        JudTable->Close();
}

// Gives the 1-based place of a level in the list, or 0 for a group that is not there, such as the
// county group. SaveContext stores it and CompleteazaCheckBox sorts by it.
int Tgraf::GrupGrafic(const String& displayName) const
{
    const int i = Grupuri->Items()->IndexOf(displayName);
    return i < 0 ? 0 : i + 1;
}

// Empties the window before a list is read anew: series of each kind, slots, levels, columns and
// conditions. In contrast to ClearGrafic it does not depend on NrSerii.
void Tgraf::CurataDate()
{
    try {
        // The charts let go of the series before the loop deletes them; otherwise they would hold
        // pointers to freed objects.
        Chart1->RemoveAllSeries();
        Chart2->RemoveAllSeries();
        for (auto& kind : FSeriesObjs)
            for (auto*& s : kind) {
                delete s;
                s = nullptr;
            }
        for (int n = 0; n <= MaxSerii; ++n)
            Serii[std::size_t(n)] = MSerii[std::size_t(n)] = TSerie {};
        NrSerii = 0;
        Grupuri->Items()->Clear();
        Coloane->Items()->Clear();
        GrupuriFields.clear();
        ColoaneFields.clear();
        WhereClause->Clear();
        WherePath->Clear();
        FConds.clear();
    } catch (...) {
        qlvdata::TraceIgnoredError("Graf CurataDate ");
    }
}

// Frees the drawn series but keeps the names and fields in the slots. It covers slots 1 to
// NrSerii, so it must run before NrSerii is set anew, as GaficDinamic does by calling it ahead of
// GetGrafic.
void Tgraf::ClearGrafic()
{
    Chart1->RemoveAllSeries();
    Chart2->RemoveAllSeries();
    for (auto& kind : FSeriesObjs)
        for (int n = 1; n <= NrSerii && n <= MaxSerii; ++n) {
            delete kind[std::size_t(n)];
            kind[std::size_t(n)] = nullptr;
        }
    for (int n = 1; n <= NrSerii && n <= MaxSerii; ++n)
        Serii[std::size_t(n)].series = MSerii[std::size_t(n)].series = nullptr;
}

// Reads the levels and the columns from the list and sorts them by their saved order. The first
// group with JUDET in its name feeds the map and is left out of the levels.
void Tgraf::CompleteazaCheckBox()
{
    MapGraf = false;
    JudetField.clear();
    std::map<String, std::pair<String, String>> levels;
    for (const TGrafGroup& g : FormaLista->Groups()) {
        if (!MapGraf && g.FDisplay.toUpper().contains("JUDET")) {
            MapGraf = true;
            JudetField = g.FFieldName;
            continue;
        }
        // The map sorts by text, so the order number is padded: 3 and Client give 00003=Client,
        // which comes before 00012=Oras. Two groups with the same order and name would count once.
        const String key = ZString(g.GraficOrd, 5, u'0') + "=" + g.FDisplay;
        levels.emplace(key, std::make_pair(g.FDisplay, g.FFieldName));
    }
    Grupuri->Items()->Clear();
    GrupuriFields.clear();
    for (const auto& [key, v] : levels) {
        Grupuri->Items()->Add(v.first);
        GrupuriFields.push_back(v.second);
    }
    // Becomes -1 when the list has no levels.
    GrupuriIndex = Grupuri->Items()->Count() - 1;
    // the list fits its items
    Grupuri->SetHeight(std::max(1, Grupuri->ItemHeight() * Grupuri->Items()->Count() + 10));
    PlaseazaGrupuri();

    std::map<String, std::pair<String, String>> cols;
    for (TGrafColumn& c : FormaLista->Columns()) {
        // A column takes part if it has a total and does not carry the name of a level.
        if (!c.FHasTotal || Grupuri->Items()->IndexOf(c.FDisplayName) >= 0)
            continue;
        QChar pad = u'0';
        // A negative order marks a series that was hidden when saved. Padding with 9 sorts it
        // behind the visible ones: -2 and Total give 99992=Total. The sign is dropped here, and
        // SaveContext sets it again from the chart.
        if (c.GraficOrd < 0) {
            pad = u'9';
            c.GraficOrd = -c.GraficOrd;
        }
        const String key = ZString(std::abs(c.GraficOrd), 5, pad) + "=" + c.FDisplayName;
        cols.emplace(key, std::make_pair(c.FDisplayName, c.FFieldName));
    }
    Coloane->Items()->Clear();
    ColoaneFields.clear();
    for (const auto& [key, v] : cols) {
        const int i = Coloane->Items()->Add(v.first);
        ColoaneFields.push_back(v.second);
        // The leading 9 from the padding is what marks a hidden series, so its box starts
        // unchecked.
        Coloane->SetChecked(i, !key.startsWith(u'9'));
    }
}

// Loads the list into the window and draws it. Old data goes first, then come the saved chart
// definition, the controls and the levels; the map's visibility depends on MapGraf, which
// CompleteazaCheckBox sets. Errors in loading or drawing are traced and do not reach the caller.
void Tgraf::PreiaValori()
{
    LastSeries = nullptr;
    CurataDate();
    if (TeeCfg)
        try {
            LoadChartDefinition();
        } catch (...) {
            qlvdata::TraceIgnoredError("Graf LoadChartDefinition ");
        }
    InitControls();
    CompleteazaCheckBox();
    PMap->SetVisible(MapGraf);
    SMap->SetVisible(MapGraf);
    if (MapGraf) {
        PMap->SetWidth(std::max(1, PChart->Width() / 3));
        // Both are aligned left, so the splitter is placed just past the map's edge to dock on its
        // right side.
        SMap->SetLeft(PMap->Left() + PMap->Width() + 1);
    }
    const String cap = FormaLista->Caption();
    // The caption is cut before its (START part: with that text at position 9, the first 8
    // characters remain. Position 0 means it is absent and the caption is kept whole.
    const int p = AnsiPosText("(START", cap);
    NumeLista = p == 0 ? cap : Copy(cap, 1, p - 1);
    try {
        BGraficClick();
    } catch (...) {
        qlvdata::TraceIgnoredError("Graf BGraficClick ");
    }
}

// Returns to the first level with no conditions left and draws it.
void Tgraf::GrupuriDblClick()
{
    ClearGrafic();
    WhereClause->Clear();
    WherePath->Clear();
    FConds.clear();
    CurrentGroup = 0;
    DrawLevel();
}

void Tgraf::BGraficClick()
{
    Chart1->UndoZoom();
    DrawLevel();
}

void Tgraf::DrawLevel()
{
    // Covers a list without levels, where the index below would be out of range.
    if (CurrentGroup < 0 || CurrentGroup >= int(GrupuriFields.size()))
        return;
    GaficDinamic(GrupuriFields[std::size_t(CurrentGroup)]);
}

// Builds and runs the queries for one level. The inner query sums the columns per value of the
// level; where the list has calculated columns, an outer query works them out from those sums. For
// a column defined as VAL/CANT this divides the total of VAL by the total of CANT instead of
// adding up quotients. The county query follows the same pattern with JudetField.
void Tgraf::GaficDinamic(const String& levelField)
{
    if (Coloane->Items()->Count() == 0)
        return;
    std::vector<String> sums, outs;
    std::map<String, String> expr;
    for (const String& e : FormaLista->ExpresiiCol()) {
        // Entries have the form name=expression; one with no name before the sign is passed over.
        // Names are kept in upper case so that the lookup below ignores case.
        const int eq = Pos("=", e);
        if (eq > 1)
            expr[Copy(e, 1, eq - 1).trimmed().toUpper()] = Copy(e, eq + 1);
    }
    for (const String& f : ColoaneFields) {
        sums.push_back("sum(" + f + ") as " + f);
        const auto it = expr.find(f.toUpper());
        outs.push_back(it == expr.end() ? f : "(" + it->second + ") as " + f);
    }
    const String filtru = FormaLista->GetFiltrareBuffer().trimmed();
    const String table = FormaLista->Internal_FTmpTable();
    // The list's filter goes into a subquery of its own, so an "or" inside it cannot mix with the
    // drill conditions added outside.
    const String source = filtru.isEmpty() ? table : "(select * from " + table + " where " + filtru + ") a_pg";
    String where;
    for (const Cond& c : FConds)
        where += (where.isEmpty() ? " where " : " and ") + c.text;
    auto grouped = [&](const String& field) {
        String s = "select " + field;
        for (const String& x : sums)
            s += ", " + x;
        s += ", sum(UNITAR) as UNITAR from " + source + where + " group by " + field;
        return s;
    };
    String level = grouped(levelField);
    String county = MapGraf ? grouped(JudetField) : String();
    if (!expr.empty()) {
        auto outer = [&](const String& field, const String& inner, const char* alias) {
            String s = "select " + field;
            for (const String& o : outs)
                s += ", " + o;
            return s + " from (" + inner + ") " + alias;
        };
        level = outer(levelField, level, "b_pg");
        if (MapGraf)
            county = outer(JudetField, county, "c_pg");
    }
    // Only the level query is ordered, since its row order becomes the order of the points;
    // counties are matched by their code.
    level += " order by " + levelField;
    LevelSQL = level;
    CountySQL = county;

    DetachDetalii();
    ClearGrafic();
    auto run = [&](TQlvDBSQLTable* q, const String& sql) {
        HourGlass hg;
        q->Close();
        q->SQL().SetText(sql);
        // Parameter numbers follow the position in FConds, counting conditions without a value
        // too: after an "is null" condition in first place, the second one still uses p2.
        // DrillCondition numbers them the same way.
        for (std::size_t i = 0; i < FConds.size(); ++i)
            if (FConds[i].hasValue)
                q->ParamByName("p" + String::number(i + 1)).SetValue(FConds[i].value);
        q->Open();
    };
    // Both flags must be off again on each way out, so the error paths clear them before passing
    // the error on.
    SkipFiltered = true;
    try {
        run(ListsTable, level);
    } catch (...) {
        SkipFiltered = false;
        throw;
    }
    if (!FromMove)
        Grupuri->SetItemIndex(CurrentGroup);
    SkipSortedWay = true;
    try {
        Coafeaza();
    } catch (...) {
        SkipFiltered = SkipSortedWay = false;
        throw;
    }
    SkipFiltered = SkipSortedWay = false;
    GetGrafic();
    if (MapGraf) {
        // Runs after GetGrafic, because GetHarta needs NrSerii, the slots in MSerii and the series
        // colours set there. The county query has the same conditions and so takes the same
        // parameters.
        run(JudTable, county);
        GetHarta();
    }
}

// Returns the series for a slot in the current chart kind, creating it if there is none.
// FSeriesObjs keeps the pointer, and ClearGrafic or CurataDate deletes the object.
TChartSeries* Tgraf::SeriesFor(int slot)
{
    const TChartKind kind = KindOf(fTipGraf);
    TChartSeries*& s = FSeriesObjs[std::size_t(kind)][std::size_t(slot)];
    if (!s)
        s = new TChartSeries(this, kind);
    return s;
}

// Fills the slots from the checked-list columns, makes a series for each and adds one point per
// row of ListsTable, which must be open on the current level. Columns past MaxSerii are left out,
// and a message says so.
void Tgraf::GetGrafic()
{
    LastMessage.clear();
    const int count = Coloane->Items()->Count();
    const int used = std::min(count, MaxSerii);
    if (count > MaxSerii)
    {
        LastMessage = "Graficul arata primele " + String::number(MaxSerii) + " coloane din " +
                      String::number(count) + ".";
        MsgHolderTraceForced(LastMessage);
    }
    NrSerii = 0;
    for (int x = 0; x < used; ++x) {
        ++NrSerii;
        TSerie slot;
        slot.name = Cut50(Coloane->Items()->Strings(x));
        slot.field = Cut50(ColoaneFields[std::size_t(x)]);
        slot.position = x + 1;
        slot.active = Coloane->Checked(x);
        // Slots count from 1 while the column lists count from 0, so column x goes to slot x + 1.
        // The map's slots start as copies of the chart's.
        Serii[std::size_t(NrSerii)] = slot;
        MSerii[std::size_t(NrSerii)] = slot;
    }
    for (int n = 1; n <= NrSerii; ++n) {
        TSerie& slot = Serii[std::size_t(n)];
        TChartSeries* s = SeriesFor(n);
        SetupSeries(s);
        s->SetTitle(slot.name);
        slot.series = s;
    }
    Chart1->Title()->Clear();
    String title = NumeLista;
    if (WherePath->Count() > 0) {
        title += "\n";
        for (int i = 0; i < WherePath->Count(); ++i)
            title += WherePath->Strings(i) + " / ";
    }
    // Each step of the path ends in a slash and a space; trimming takes the space off and the chop
    // removes the last slash.
    title = title.trimmed();
    if (title.endsWith(u'/'))
        title.chop(1);
    Chart1->Title()->SetText(title);

    int row = 0;
    ListsTable->DisableControls();
    // Turns the table's controls back on when the method ends, also when reading a row throws.
    struct Enable
    {
        TDataSet* d;
        ~Enable() { d->EnableControls(); }
    } enable {ListsTable};
    // Each row adds a point to each series, so the same index means the same level value in all of
    // them.
    for (ListsTable->First(); !ListsTable->Eof(); ListsTable->Next(), ++row) {
        for (int n = 1; n <= NrSerii; ++n) {
            TSerie& slot = Serii[std::size_t(n)];
            double v = 0;
            String label;
            try {
                TField* f = ListsTable->FieldByName(ColoaneFields[std::size_t(n - 1)]);
                // A null total is drawn as 0, and a value that cannot be read gives 0 with the
                // label Err; the point is added either way to keep the series aligned.
                v = f->IsNull() ? 0 : RoundEven(f->AsFloat());
                // The level's field is first in the select, so column 0 holds the label. DrillDown
                // later turns this same text into a condition.
                label = ListsTable->Fields(0)->AsString();
            } catch (...) {
                v = 0;
                label = "Err";
            }
            switch (slot.series->Kind()) {
            case ckBubble: slot.series->AddBubble(v, row, Raza, label); break;
            default: slot.series->Add(v, label); break;
            }
        }
    }
    // Names the series the map shows; the first one is taken until a choice has been made.
    if (SerieCurenta.isEmpty() && NrSerii > 0)
        SerieCurenta = Serii[1].name;
    // Series are added in slot order, so chart index i belongs to slot i + 1. MoveSeriesDown and
    // SaveContext rely on this.
    for (int n = 1; n <= NrSerii; ++n) {
        Serii[std::size_t(n)].series->SetActive(Serii[std::size_t(n)].active);
        Chart1->AddSeries(Serii[std::size_t(n)].series);
    }
    Chart1->Legend()->CheckBoxes = CheckBoxes;
    // Type 4 is the pie, which stays flat even when 3D is on.
    Chart1->SetView3D(is3d && fTipGraf != 4);
}

// Turns a point's label into an SQL condition on the level's field, with the value passed as
// parameter p1, p2 and so on. The column's type decides the form: 0 compares text, 2 a date,
// others a number. If neither column list knows the field, kind is -1 and the text is empty.
String Tgraf::DrillCondition(const String& field, const String& label, int paramNo, Variant& value,
                             int& kind) const
{
    const TGrafColumn* col = nullptr;
    const String up = field.toUpper();
    for (const TGrafColumn& c : FormaLista->Columns())
        if (c.FFieldName.toUpper() == up) {
            col = &c;
            break;
        }
    if (!col)
        for (const TGrafColumn& c : FormaLista->FNeafisateCols())
            if (c.FFieldName.toUpper() == up) {
                col = &c;
                break;
            }
    kind = -1;
    if (!col)
        return String();
    kind = col->FTipCol;
    const String p = ":p" + String::number(paramNo);
    if (col->FTipCol == 0) {
        // An empty text label selects the null rows; no parameter is used and value stays
        // untouched.
        if (label.isEmpty())
            return field + " is null";
        value = Variant(label);
        return field + " = " + p;
    }
    value = Variant(label);
    if (col->FTipCol == 2) {
        // A plain date such as 01.02.2024 has 10 characters, so a longer label carries a time. An
        // M in it, from AM or PM, selects the 12-hour format.
        String fmt = "DD.MM.YYYY";
        if (label.length() > 10)
            fmt = label.contains(u'M', Qt::CaseInsensitive) ? "DD.MM.YYYY HH:MI AM" : "DD.MM.YYYY HH24:MI";
        return field + " = to_timestamp(" + p + ", '" + fmt + "')";
    }
    // numbers arrive as text with the program's decimal separator
    String t = label;
    // Thousand separators go first. With a point for thousands and a comma for decimals, 1.234,50
    // becomes 1234.50; in the reverse order the new decimal point would be removed too.
    t.remove(FormatSettings().ThousandSeparator);
    t.replace(FormatSettings().DecimalSeparator, u'.');
    value = Variant(t.trimmed());
    return field + " = cast(" + p + " as numeric)";
}

// Goes one level deeper, to the rows behind the given label. Returns false with nothing changed at
// the last level or when the field has no list column.
bool Tgraf::DrillDown(const String& label)
{
    if (CurrentGroup + 1 >= Grupuri->Items()->Count())
        return false;
    const String field = GrupuriFields[std::size_t(CurrentGroup)];
    Cond c;
    int kind = -1;
    // The new condition will stand at the end of FConds, so its parameter number is the present
    // size plus one.
    c.text = DrillCondition(field, label, int(FConds.size()) + 1, c.value, kind);
    // without a list column the step would show every row under a path naming one value
    if (kind < 0)
        return false;
    c.hasValue = !c.text.endsWith(" is null");
    FConds.push_back(c);
    WhereClause->Add(c.text);
    // The path entry takes the name of the level being left, so it is added before CurrentGroup
    // moves on.
    WherePath->Add(Grupuri->Items()->Strings(CurrentGroup) + " = " + label);
    ++CurrentGroup;
    DrawLevel();
    return true;
}

// Takes back the last DrillDown: its condition, its clause and its path entry go together with the
// level. Returns false at the first level.
bool Tgraf::DrillUp()
{
    if (CurrentGroup == 0)
        return false;
    FConds.pop_back();
    WhereClause->Delete(WhereClause->Count() - 1);
    WherePath->Delete(WherePath->Count() - 1);
    --CurrentGroup;
    DrawLevel();
    return true;
}

// Moves straight to a level picked in the list, upwards or downwards.
void Tgraf::GrupuriClick(int index)
{
    if (index < 0 || index >= Grupuri->Items()->Count() || index == CurrentGroup)
        return;
    if (index < CurrentGroup) {
        // Going up drops the conditions level by level and redraws once at the end.
        while (CurrentGroup > index) {
            FConds.pop_back();
            WhereClause->Delete(WhereClause->Count() - 1);
            WherePath->Delete(WherePath->Count() - 1);
            --CurrentGroup;
        }
        DrawLevel();
        return;
    }
    // Going down follows the first point of the first series at each step. Each level has to be
    // drawn before the next, as the next label comes from the new points. An empty level or a
    // refused step ends the walk early.
    while (CurrentGroup < index) {
        if (NrSerii == 0 || !Serii[1].series || Serii[1].series->Count() == 0)
            break;
        if (!DrillDown(Serii[1].series->Label(0)))
            break;
    }
}

// A right click goes one level up, Ctrl with a click moves the series one place down, and a left
// click on a point drills into it.
void Tgraf::ChartClickSeries(TChartSeries* s, int index, TMouseButton button, TShiftState shift)
{
    if (button == mbRight) {
        // the release of this press opens no menu
        FromClickSeries = true;
        DrillUp();
        return;
    }
    if (shift.Contains(ssCtrl)) {
        MoveSeriesDown(s);
        return;
    }
    if (button == mbLeft && index >= 0 && index < s->Count()) {
        // The label is copied first, because a successful DrillDown redraws and frees s. After
        // that s must not be touched; it is remembered only when no drill took place.
        const String label = s->Label(index);
        if (DrillDown(label))
            LastSeries = nullptr;
        else
            LastSeries = s;
    }
}

// Swaps a series with the one after it in the column list, the chart and the slots, so the three
// stay in step. The last series stays where it is.
void Tgraf::MoveSeriesDown(TChartSeries* s)
{
    const int i = Chart1->SeriesIndex(s);
    if (i < 0 || i + 1 >= Coloane->Items()->Count() || i + 1 >= Chart1->SeriesCount())
        return;
    // text, field and check state move together
    const bool a = Coloane->Checked(i), b = Coloane->Checked(i + 1);
    Coloane->Items()->Exchange(i, i + 1);
    std::swap(ColoaneFields[std::size_t(i)], ColoaneFields[std::size_t(i + 1)]);
    Coloane->SetChecked(i, b);
    Coloane->SetChecked(i + 1, a);
    Chart1->MoveSeries(i, i + 1);
    // Chart index i is slot i + 1: moving the first series, index 0, swaps slots 1 and 2.
    std::swap(Serii[std::size_t(i + 1)], Serii[std::size_t(i + 2)]);
    LastSeries = s;
}

// Writes the chart's layout into the list's groups and columns, where CompleteazaCheckBox reads it
// back. The third series gives order 3 when visible and -3 when hidden; a column that is not in
// the chart gets 0.
void Tgraf::SaveContext()
{
    for (TGrafGroup& g : FormaLista->Groups())
        g.GraficOrd = GrupGrafic(g.FDisplay);
    for (TGrafColumn& c : FormaLista->Columns()) {
        c.GraficOrd = 0;
        if (!c.FHasTotal)
            continue;
        for (int i = 0; i < Chart1->SeriesCount(); ++i) {
            const int n = i + 1;
            if (n <= NrSerii && Serii[std::size_t(n)].field.compare(c.FFieldName, Qt::CaseInsensitive) == 0 &&
                Serii[std::size_t(n)].series == Chart1->Series(i)) {
                c.GraficOrd = Chart1->Series(i)->Active() ? n : -n;
                break;
            }
        }
    }
}

// Goes back from the chart to the list. A chart definition that cannot be saved is traced and does
// not keep the user here. The chart panel returns to this window before the list restores its own
// view.
void Tgraf::BListaClick()
{
    MemoGrila();
    DSBaza->SetDataSet(nullptr);
    try {
        SaveChartDefinition();
    } catch (...) {
        qlvdata::TraceIgnoredError("Graf SaveChartDefinition ");
    }
    SaveContext();
    PanelGrafic->SetParent(this);
    FormaLista->RestoreListView();
}

// The conditions name fields of the present levels, so they are dropped before the user may change
// the grouping.
void Tgraf::BStructClick()
{
    ClearGrafic();
    WhereClause->Clear();
    WherePath->Clear();
    FConds.clear();
    CurrentGroup = 0;
    FormaLista->GroupConfigButtonClick();
    PreiaValori();
    // Errors in this draw reach the caller, whereas PreiaValori traces those of its own.
    DrawLevel();
}

// Needs the right to modify the list; without it a message appears and the chart stays as it is.
// The new filter takes effect in DrawLevel, which reads it from the list again.
void Tgraf::BFiltruClick()
{
    if (!FormaLista->lstModific()) {
        MessageAccesDenied("?");
        return;
    }
    ClearGrafic();
    WhereClause->Clear();
    WherePath->Clear();
    FConds.clear();
    CurrentGroup = 0;
    FormaLista->BFiltruButtonClick();
    DrawLevel();
}

void Tgraf::BSaveClick()
{
    // The layout must be in the list before SaveConfiguration runs below.
    SaveContext();
    try {
        SaveChartDefinition();
    } catch (...) {
        qlvdata::TraceIgnoredError("Graf SaveChartDefinition ");
    }
    // The flag is on just while the configuration is saved and is cleared on failure too. An error
    // in that save is passed on, while one in the chart definition is only traced.
    FormaLista->OpenWithGraphVisible = true;
    try {
        FormaLista->SaveConfiguration();
    } catch (...) {
        FormaLista->OpenWithGraphVisible = false;
        throw;
    }
    FormaLista->OpenWithGraphVisible = false;
}

// Returns false without showing anything when there is no main window or it has no chart preview
// of the expected class.
bool Tgraf::BPrintClick()
{
    TQlvMainWnd* w = FormaLista->FMDIFrame();
    auto* p = w ? dynamic_cast<TFrmChartPrintPreview*>(w->GetPrevGraf()) : nullptr;
    if (!p)
        return false;
    p->GetPrev()->Panels().push_back(Chart1);
    p->ShowModal();
    return true;
}

bool Tgraf::BExportListaClick()
{
    TQlvMainWnd* w = FormaLista->FMDIFrame();
    auto* e = w ? dynamic_cast<TFrmChartExport*>(w->GetExpGraf()) : nullptr;
    if (!e)
        return false;
    e->ExportPanel = Chart1;
    e->ShowModal();
    return true;
}

// ---- the map

void Tgraf::AddJud(TChartSeries* s)
{
    // Counties start transparent with the value 0; GetHarta fills in those that have data. The
    // code becomes the polygon's text, by which GetHarta finds it.
    for (const TJudetOutline& o : JudeteOutlines()) {
        std::vector<TPoint> pts;
        for (std::size_t k = 0; k < o.X.size(); ++k)
            pts.push_back(TPoint(int(std::lround(o.X[k] - 29)), int(std::lround(o.Y[k] - 29))));
        s->AddPolygon(pts, o.Cod, 0, true);
    }
    // The outlines measure y downwards, with SV at 170 above GR at 462, so the axis is turned over
    // to match.
    Chart2->SetLeftAxisInverted(true);
}

// Draws a map series per chart series and colours the counties from JudTable. It must follow
// GetGrafic, which sets NrSerii and the slots.
void Tgraf::GetHarta()
{
    // the layer's palette of that number; the own palette when it has no colours
    std::vector<TColor> pal = ChartPaletteColors(PaletaCulori);
    if (pal.empty())
        pal.assign(MyPalette.begin(), MyPalette.end());
    for (int n = 1; n <= NrSerii; ++n) {
        TChartSeries*& m = FSeriesObjs[ckMap][std::size_t(n)];
        delete m;
        m = new TChartSeries(this, ckMap);
        MSerii[std::size_t(n)].series = m;
        AddJud(m);
        // The colours start over when there are more series than colours: with 5 colours, series 6
        // takes the first again.
        m->SetStartColor(pal[std::size_t((n - 1) % int(pal.size()))]);
        m->SetEndColor(clWhite);
        m->SetSeriesColor(m->StartColor());
    }
    Chart2->Title()->Clear();
    if (WherePath->Count() == 0)
        Chart2->Title()->Add("TOTAL General");
    else
        for (int i = 0; i < WherePath->Count(); ++i)
            Chart2->Title()->Add(WherePath->Strings(i));
    for (JudTable->First(); !JudTable->Eof(); JudTable->Next()) {
        for (int m = 1; m <= NrSerii; ++m) {
            try {
                TField* f = JudTable->FieldByName(MSerii[std::size_t(m)].field);
                // A county with no total stays transparent, unlike one whose total is 0.
                if (f->IsNull())
                    continue;
                const double v = RoundEven(f->AsFloat());
                const String jud = JudTable->Fields(0)->AsString();
                TChartSeries* s = MSerii[std::size_t(m)].series;
                // The code must match exactly, case included; a row with a code that has no
                // outline is passed over.
                for (int p = 0; p < s->PolygonCount(); ++p)
                    if (s->Polygon(p).Text == jud) {
                        s->Polygon(p).Z = v;
                        s->Polygon(p).Transparent = false;
                        break;
                    }
            } catch (...) {
                qlvdata::TraceIgnoredError("Graf Harta ");
            }
        }
    }
    for (int n = 1; n <= NrSerii; ++n) {
        TSerie& slot = MSerii[std::size_t(n)];
        TChartSeries* s = slot.series;
        s->SetTitle(slot.name);
        // The map takes over the chart's colour, so a column looks the same in both.
        if (Serii[std::size_t(n)].series)
            s->SetSeriesColor(Serii[std::size_t(n)].series->SeriesColor());
        s->Marks()->Style = TSeriesMarksStyle(TipEticheta);
        s->Marks()->Transparent = true;
        s->Marks()->Frame = Chenar;
        slot.active = n - 1 < Coloane->Items()->Count() && Coloane->Checked(n - 1);
        Chart2->AddSeries(s);
        // One measure is shown at a time, the one named in SerieCurenta. The legend offers the
        // checked columns as radio buttons.
        s->SetActive(slot.name == SerieCurenta);
        s->SetShowInLegend(slot.active);
        if (Serii[std::size_t(n)].series)
            Serii[std::size_t(n)].series->SetActive(slot.active);
    }
    Chart2->Legend()->CheckBoxes = true;
    Chart2->Legend()->RadioButtons = true;
    Chart2->Legend()->Alignment = laBottom;
    Chart2->Legend()->Frame = false;
    PMapResize();
}

// Runs when the map panel changes size and at the end of GetHarta.
void Tgraf::PMapResize()
{
    // the plotting area keeps height = Ratia x width: what is left below goes to the bottom margin
    Chart2->MarginBottom = 0;
    const TRect r = Chart2->PlotRect();
    // The margin was set to 0 above so that the full height is measured; an old margin would
    // distort the result. With a plot of 200 by 300 and a Ratia of 0.7, the height wanted is 140
    // and the margin becomes 160. A plot too low for its width gets margin 0.
    Chart2->MarginBottom = std::max(0, int(std::lround(r.Height() - r.Width() * Ratia)));
    Chart2->Invalidate();
}
