// The look of the chart window: the settings toolbar's controls, colours of the charts and the panels around
// them, the series colour buttons.
#include "framework/utils/grafic.h"
#include "framework/data/QlvDataEnv.h"

#include "framework/controls/QlvColors.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/QlvCtrl32Tools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/rtl/Files.h"
#include "platform/vcl/Chart.h"
#include "platform/vcl/ChartEditor.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <map>

namespace
{
// Fallback gradient for BResetAllClick. The colours are in the blue-green-red order of TColor:
// 0x63592E is red 2E, green 59, blue 63.
constexpr uint32_t DefStart = 0x676767, DefMid = 0xD8D8D8, DefEnd = 0x63592E;
}

namespace
{
// Creates a control owned by the window, which frees it, and places it inside its parent. The
// parent is set before the bounds, as these are relative to it.
template <class T>
T* Put(Tgraf* f, TWinControl* parent, const String& name, int left, int top, int width, int height)
{
    auto* c = new T(f);
    c->SetName(name);
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    return c;
}

// An option group: a column of the settings toolbar, after the ones made before it
TPanel* Group(Tgraf* f, TWinControl* parent, const String& name, int width, TAlign align = alLeft)
{
    // The new group starts at the rightmost edge found so far: after groups of 250 and 125 it gets
    // left = 375. Left alignment orders controls by that position, so the order of creation
    // becomes the order on the toolbar.
    int left = 0;
    for (int i = 0; i < parent->ControlCount(); ++i)
        left = std::max(left, parent->Controls(i)->Left() + parent->Controls(i)->Width());
    auto* p = Put<TPanel>(f, parent, name, left, 0, width, 75);
    p->SetAlign(align);
    p->SetBevelOuter(bvNone);
    p->SetParentColor(true);
    p->SetParentFont(true);
    return p;
}

void AddLabel(Tgraf* f, TWinControl* parent, const String& text, int left, int top, int width = 80)
{
    auto* l = new TLabel(f);
    l->SetParent(parent);
    l->SetCaption(text);
    l->SetBounds(left, top, width, 14);
}

TCheckBox* Check(Tgraf* f, TWinControl* parent, const String& name, const String& caption, int left, int top,
                 int width = 110)
{
    auto* c = Put<TCheckBox>(f, parent, name, left, top, width, 18);
    c->SetCaption(caption);
    return c;
}

TComboBox* Combo(Tgraf* f, TWinControl* parent, const String& name, const String& caption, int left, int top,
                 std::initializer_list<const char*> items, int width = 110)
{
    // The caption takes the row at top and the box itself starts 15 pixels lower, so a combo needs
    // about 37 pixels of height in its group. No item is selected here; InitControls does that.
    AddLabel(f, parent, caption, left, top, width);
    auto* c = Put<TComboBox>(f, parent, name, left, top + 15, width, 22);
    c->SetStyle(csDropDownList);
    for (const char* i : items)
        c->Items()->Add(QString::fromLatin1(i));
    return c;
}

TTrackBar* Track(Tgraf* f, TWinControl* parent, const String& name, const String& caption, const String& hint,
                 int left, int top, int lo, int hi)
{
    AddLabel(f, parent, caption, left, top);
    auto* t = Put<TTrackBar>(f, parent, name, left, top + 14, 110, 26);
    // The position starts at the lower bound; the real value arrives with InitControls.
    t->SetParams(lo, lo, hi);
    t->SetTickStyle(tsNone);
    if (!hint.isEmpty()) {
        t->SetHint(hint);
        t->SetShowHint(true);
    }
    return t;
}

TQlvGlassButton* Button(Tgraf* f, TWinControl* parent, const String& name, const String& hint, int left, int top,
                        int width = 22, int height = 22)
{
    auto* b = Put<TQlvGlassButton>(f, parent, name, left, top, width, height);
    b->SetHint(hint);
    b->SetShowHint(true);
    return b;
}

// A colour swatch: a button whose face is its colour
TQlvTouchButton* Swatch(Tgraf* f, TWinControl* parent, const String& name, const String& hint, int left, int top)
{
    auto* b = Put<TQlvTouchButton>(f, parent, name, left, top, 22, 22);
    b->SetHint(hint);
    b->SetShowHint(true);
    b->SetNumGlyphs(2);
    return b;
}

// Bar styles of the shape combo: the round rectangle first, then the styles in their order
int FormaBareItem(int tipBar) { return tipBar == bsRoundRectangle ? 0 : std::clamp(tipBar, 0, 7) + 1; }
// The inverse of FormaBareItem. Item 0 is the round rectangle and the others are shifted by one:
// style 2 is shown as item 3, and item 3 gives style 2 again. Both directions clamp, so an unknown
// number still lands on an existing style.
int TipBarOfItem(int item) { return item <= 0 ? int(bsRoundRectangle) : std::clamp(item - 1, 0, 7); }
}

// Builds the toolbar in three steps: the groups, the controls in them, then the handlers. The
// controls get no values here. InitControls fills them from the fields later, and the handlers
// check FInitControls so that this filling is not taken for the user's choice.
void Tgraf::CreateLookControls()
{
    CompPanel = new TPanel(this);
    CompPanel->SetName("CompPanel");
    CompPanel->SetParent(PanelGrafic);
    CompPanel->SetAlign(alTop);
    CompPanel->SetHeight(0);   // collapsed at creation

    PGeneral = Group(this, CompPanel, "PGeneral", 250);
    P3D = Group(this, CompPanel, "P3D", 125);
    PBare = Group(this, CompPanel, "PBare", 125);
    // lines and radius share a column
    TPanel* column = Group(this, CompPanel, "PLiniiRaza", 120);
    PLinii = Group(this, column, "PLinii", 120, alTop);
    PRaza = Group(this, column, "PRaza", 120, alTop);
    // PLinii is 75 high, so a Top of 80 makes the top alignment place this group under it.
    PRaza->SetTop(80);
    PPie = Group(this, CompPanel, "PPie", 125);
    PCulori = Group(this, CompPanel, "PCulori", 250);

    // the general group: 3D, transparency, legend, axis labels and marks
    Ck3D = Check(this, PGeneral, "Ck3D", "3D", 4, 4, 50);
    Ck3D->SetHint("Afisare 3D");
    Interval = Track(this, PGeneral, "Interval", "Transparenta", "Transparenta grafic", 4, 24, 0, 50);
    // "None" comes first, so the item index is the alignment plus one; cbLegendaChange and
    // InitControls both count on this order.
    cbLegenda = Combo(this, PGeneral, "cbLegenda", "Legenda", 4, 66, {"None", "Left", "Right", "Top", "Bottom"}, 100);
    ChkBoxes = Check(this, PGeneral, "ChkBoxes", "CheckBox", 4, 106, 100);
    VertLabels = Check(this, PGeneral, "VertLabels", "Text vertical pe axa", 4, 126, 140);
    // The item index is used directly as TSeriesMarksStyle. The fourteen names below must keep
    // their order and number, which match the clamp to 0..13 wherever TipEticheta is applied.
    cbEti = Combo(this, PGeneral, "cbEti", "Etichete", 124, 4, {}, 120);
    for (const char* m : {"Value", "Percent", "Label", "LabelPercent", "LabelValue", "Legend", "PercentTotal",
                          "LabelPercentTotal", "XValue", "XY", "SeriesTitle", "PointIndex", "PercentRelative",
                          "LabelPercentValue"})
        cbEti->Items()->Add("  " + QString::fromLatin1(m) + "  ");
    VertMarks = Check(this, PGeneral, "VertMarks", "Verticale", 124, 44, 100);
    MarkTransp = Check(this, PGeneral, "MarkTransp", "Transp", 124, 64, 100);
    MarkChenar = Check(this, PGeneral, "MarkChenar", "Chenar", 124, 84, 100);
    MarkBold = Check(this, PGeneral, "MarkBold", "Bold", 124, 104, 100);
    MarkAlbe = Check(this, PGeneral, "MarkAlbe", "Font alb", 124, 124, 100);

    // 3D: depth and angle; the tilt's group stays hidden
    Track3Dproc = Track(this, P3D, "Track3Dproc", "%3D", "Adancime grafic", 4, 4, 1, 100);
    TrackAngle = Track(this, P3D, "TrackAngle", "Unghi", "Unghiul axelor", 4, 48, 0, 180);
    PTilt = Put<TPanel>(this, P3D, "PTilt", 0, 92, 120, 50);
    PTilt->SetBevelOuter(bvNone);
    TrackTilt = Track(this, PTilt, "TrackTilt", "Inclinare", "Inclinare grafic", 4, 4, 0, 180);
    PTilt->SetVisible(false);

    // The order of the items belongs to FormaBareItem and TipBarOfItem: the round rectangle first,
    // then the eight styles 0 to 7. Adding or moving an item means changing both functions.
    CbFormaBare = Combo(this, PBare, "CbFormaBare", "Forma bare", 4, 4,
                        {"RoundRectangle", "Rectangle", "Pyramid", "InvPyramid", "Cilinder", "Ellipse", "Arrow",
                         "RectGradient", "Cone"});
    // The indexes of this combo and the next are stored unchanged in TipRound and TipMultiBar, and
    // later cast to the chart's enums after a clamp to 0..2 and 0..4.
    cbRound = Combo(this, PBare, "cbRound", "Bare rotunde", 4, 42, {"None", "AtValue", "BothEnds"});
    cbTipMultibar = Combo(this, PBare, "cbTipMultibar", "Tip MultiBar", 4, 80,
                          {"None", "Side", "Stacked", "Stacked100", "SideAll"});
    MarkEtichetaBare = Check(this, PBare, "MarkEtichetaBare", "Eticheta pe bare", 4, 122);

    TrackLinePen = Track(this, PLinii, "TrackLinePen", "Linii", String(), 4, 4, 0, 10);
    TrackCircle = Track(this, PRaza, "TrackCircle", "Raza", String(), 4, 4, 0, 50);

    TrackRot = Track(this, PPie, "TrackRot", "Rotire", "PIE#Rotire placinta", 4, 4, 0, 360);
    TrackBevel = Track(this, PPie, "TrackBevel", "Bevel", "PIE#margine tesita", 4, 48, 0, 25);
    TrackSlice = Track(this, PPie, "TrackSlice", "Felie", "PIE#Pozitie pentru#cea mai mare felie", 4, 92, 0, 25);
    PAltele = Put<TPanel>(this, PPie, "PAltele", 0, 136, 120, 50);
    PAltele->SetBevelOuter(bvNone);
    AddLabel(this, PAltele, "% minim", 4, 4);
    SpinAltele = Put<TSpinEdit>(this, PAltele, "SpinAltele", 4, 20, 60, 22);
    SpinAltele->SetMinValue(0);
    SpinAltele->SetMaxValue(50);
    PAltele->SetVisible(false);

    // colours: palette, the twelve series colours, the background
    CBPalette = Combo(this, PCulori, "CBPalette", "Paleta de culori", 4, 4, {}, 140);
    CBPalette->SetHint("Paleta de culori");
    for (int k = 0; k < 12; ++k) {
        // Two rows of six: k = 7 is column 1 of row 1, at left 28 and top 68.
        auto* b = Swatch(this, PCulori, "MButton" + String::number(k + 1), "Culori pentru serii", 4 + (k % 6) * 24,
                         44 + (k / 6) * 24);
        MButton[std::size_t(k)] = b;
        // The buttons are stored from 0 but the handler counts from 1, like KOptiuni's GrafColor.
        b->OnClick = [this, k](TObject*) { MButtonClick(k + 1); };
    }
    BReset = Button(this, PCulori, "BReset", "Reset ZOOM", 4, 94, 70);
    BReset->SetCaption("Reset");
    BFundal = Swatch(this, PCulori, "BFundal", "Culoare fundal fara gradient", 160, 44);
    BStart = Swatch(this, PCulori, "BStart", "Culoare sus", 190, 44);
    BMid = Swatch(this, PCulori, "BMid", "Culoare mijloc", 190, 68);
    BEnd = Swatch(this, PCulori, "BEnd", "Culoare jos", 190, 92);
    BResetX = Button(this, PCulori, "BResetX", "Fara mijloc", 220, 68);
    BResetAll = Button(this, PCulori, "BResetAll", "Fundal implicit", 220, 92);
    BResetX->SetCaption("X");
    BResetAll->SetCaption("R");

    ShowOptionGroups(false);

    // every change stores its field, applies it to the series of every slot and redraws
    auto onCheck = [this](TCheckBox* c, bool Tgraf::*field) {
        // The control and the member pointer are captured by value, because onCheck's parameters
        // are gone by the time the handler runs. The test of FInitControls keeps InitControls from
        // writing fields back and redrawing once per control.
        c->OnClick = [this, c, field](TObject*) {
            if (FInitControls)
                return;
            this->*field = c->Checked();
            ApplyLook();
        };
    };
    onCheck(MarkEtichetaBare, &Tgraf::OnBar);
    onCheck(VertMarks, &Tgraf::VertMark);
    onCheck(MarkTransp, &Tgraf::Transp);
    onCheck(MarkChenar, &Tgraf::Chenar);
    onCheck(MarkBold, &Tgraf::Bold);
    onCheck(MarkAlbe, &Tgraf::Albe);
    auto onTrack = [this](TTrackBar* t, int Tgraf::*field) {
        t->OnChange = [this, t, field](TObject*) {
            if (FInitControls)
                return;
            this->*field = t->Position();
            ApplyLook();
        };
    };
    onTrack(TrackLinePen, &Tgraf::LinePen);
    onTrack(TrackCircle, &Tgraf::Raza);
    onTrack(TrackRot, &Tgraf::RotationAngle);
    onTrack(TrackSlice, &Tgraf::ExplodeBiggest);
    onTrack(Track3Dproc, &Tgraf::Chart3DPercent);
    onTrack(TrackAngle, &Tgraf::OrthoAngle);
    onTrack(TrackTilt, &Tgraf::Tilt);
    onTrack(Interval, &Tgraf::Transparenta);
    // The bevel has its own path: TrackBevelChange touches just the pies, and Ck3DClick calls it
    // as well.
    TrackBevel->OnChange = [this](TObject*) {
        if (!FInitControls)
            TrackBevelChange(TrackBevel->Position());
    };
    SpinAltele->OnChange = [this](TObject*) {
        if (FInitControls)
            return;
        Altele = SpinAltele->Value();
        ApplyLook();
    };
    auto onCombo = [this](TComboBox* c, int Tgraf::*field, int (*map)(int)) {
        c->OnChange = [this, c, field, map](TObject*) {
            if (FInitControls || c->ItemIndex() < 0)
                return;
            // The map function turns an item index into the stored value where the two differ, as
            // for the bar shapes; with a null map the index is stored as it is.
            this->*field = map ? map(c->ItemIndex()) : c->ItemIndex();
            ApplyLook();
        };
    };
    onCombo(CbFormaBare, &Tgraf::TipBar, &TipBarOfItem);
    onCombo(cbRound, &Tgraf::TipRound, nullptr);
    onCombo(cbTipMultibar, &Tgraf::TipMultiBar, nullptr);
    onCombo(cbEti, &Tgraf::TipEticheta, nullptr);
    // This setting belongs to the axis and not to the series, so the chart is changed directly,
    // without ApplyLook.
    VertLabels->OnClick = [this](TObject*) {
        if (FInitControls)
            return;
        Vertical = VertLabels->Checked();
        Chart1->SetBottomLabelsAngle(Vertical ? 90 : 0);
    };
    ChkBoxes->OnClick = [this](TObject*) {
        if (FInitControls)
            return;
        CheckBoxes = ChkBoxes->Checked();
        Chart1->Legend()->CheckBoxes = CheckBoxes;
        Chart1->Invalidate();
    };
    Ck3D->OnClick = [this](TObject*) {
        if (!FInitControls)
            Ck3DClick();
    };
    cbLegenda->OnChange = [this](TObject*) {
        if (!FInitControls)
            cbLegendaChange();
    };
    CBPalette->OnChange = [this](TObject*) {
        if (!FInitControls)
            CBPaletteChange();
    };
    BFundal->OnClick = [this](TObject*) { BFundalClick(); };
    BStart->OnClick = [this](TObject*) { BStartClick(); };
    BMid->OnClick = [this](TObject*) { BMidClick(); };
    BEnd->OnClick = [this](TObject*) { BEndClick(); };
    BResetX->OnClick = [this](TObject*) { BResetXClick(); };
    BResetAll->OnClick = [this](TObject*) { BResetAllClick(); };
    BReset->OnClick = [this](TObject*) { BResetClick(); };
}

// The toolbar is closed by a height of 0 rather than by hiding it, so its groups keep their own
// visibility.
void Tgraf::SetCompPanelOpen(bool open) { CompPanel->SetHeight(open ? 150 : 0); }

// PCulori is not in the list: the colours stay reachable even when the other groups are hidden.
void Tgraf::ShowOptionGroups(bool show)
{
    for (TPanel* p : {P3D, PBare, PLinii, PRaza, PPie, PGeneral})
        p->SetVisible(show);
}

// Carries the window's fields over to one series, choosing the settings by its kind. The points
// and the marks' style and visibility are left alone, so it can be used on a series already
// filled; SetupSeries and ApplyLook add what each of them needs.
void Tgraf::ApplySeriesLook(TChartSeries* s)
{
    const TChartKind k = s->Kind();
    TSeriesLook* l = s->Look();
    switch (k) {
    case ckBar:
    case ckHorizBar:
        // The bar arrangement belongs to the whole chart. Each bar series sets it again from the
        // same field, so repeating it changes nothing.
        Chart1->SetMultiBar(TMultiBar(std::clamp(TipMultiBar, 0, 4)));
        s->SetBarStyle(TBarStyle(TipBar));
        l->Round = TBarRound(std::clamp(TipRound, 0, 2));
        l->RoundSize = 10;
        s->SetTransparency(Transparenta);
        // Bars cast a shadow only in the flat view; Ck3DClick keeps the same rule when the view is
        // switched.
        l->Shadow = !is3d;
        l->ShadowSize = 8;
        s->Marks()->OnBar = OnBar;
        if (k == ckHorizBar) {
            s->Marks()->Transparent = true;
            s->Marks()->FontColor = clWhite;
            s->Marks()->Bold = true;
        }
        break;
    case ckLine:
        l->PenWidth = LinePen;
        l->Smoothed = IsSmooth;
        break;
    case ckArea:
        s->SetTransparency(Transparenta);
        l->PenWidth = LinePen;
        l->Smoothed = IsSmooth;
        break;
    case ckPie:
        l->Circled = RoundPie;
        l->FrameWidth = 2;
        s->SetTransparency(Transparenta);
        l->Bevel = BevelPercent;
        l->Rotation = RotationAngle;
        l->ExplodeBiggest = ExplodeBiggest;
        l->OtherText = "Altele";
        l->OtherValue = Altele;
        // the below-percent style with no percentage groups nothing either
        l->OtherStyle = Altele == 0 ? poBelowPercent : poNone;
        break;
    case ckPoint:
    case ckBubble:
        l->Pointer = psCircle;
        l->PenWidth = LinePen;
        l->PointerSize = Raza;
        l->InflateMargins = true;
        l->Smoothed = IsSmooth;
        break;
    default:
        break;
    }
    // the common marks settings come last and win over the horizontal bars' own
    l->OutlineVisible = k != ckBar && k != ckHorizBar;
    TSeriesMarks* m = s->Marks();
    // These settings apply to the marks of all chart kinds, which is why they stand outside the
    // switch.
    m->Angle = VertMark ? 90 : 0;
    m->Frame = Chenar;
    m->Transparent = Transp;
    m->FontColor = Albe ? clWhite : clBlack;
    m->Bold = Bold;
}

// Prepares a series that is about to be filled: its points are dropped here. For a series already
// on show use ApplyLook, which keeps them.
void Tgraf::SetupSeries(TChartSeries* s)
{
    ApplySeriesLook(s);
    s->Clear();
    TSeriesMarks* m = s->Marks();
    m->Visible = AreEticheta;
    m->Style = TSeriesMarksStyle(std::clamp(TipEticheta, 0, 13));
    m->FontSize = 8;
}

// Applies the fields to a chart already drawn, without reading the data again. The slots count
// from 1, and one without a series is skipped. The marks' style is set here because
// ApplySeriesLook leaves it out.
void Tgraf::ApplyLook()
{
    for (int n = 1; n <= NrSerii; ++n)
        if (TChartSeries* s = Serii[std::size_t(n)].series) {
            ApplySeriesLook(s);
            s->Marks()->Style = TSeriesMarksStyle(std::clamp(TipEticheta, 0, 13));
        }
    Chart1->SetChart3DPercent(Chart3DPercent);
    Chart1->SetOrthoAngle(OrthoAngle);
    Chart1->SetTilt(Tilt);
    Chart1->Invalidate();
}

void Tgraf::ApplyPaletteChoice()
{
    // Choice 0 means the user's twelve colours, copied into both charts; any other number is a
    // palette of the chart layer. Index 0 is set along with the copy, as InitMyColors takes the
    // chart's colours for the user's own only under that index.
    if (PaletaCulori == 0) {
        for (TChart* c : {Chart1, Chart2}) {
            c->Palette().assign(MyPalette.begin(), MyPalette.end());
            c->SetPaletteIndex(0);
        }
    } else {
        Chart1->ApplyPalette(PaletaCulori);
        Chart2->ApplyPalette(PaletaCulori);
    }
}

// Brings the controls and both charts in line with the window's fields. After a change made on the
// chart itself, BackControls has to run first, or the older field values would overwrite it.
void Tgraf::InitControls()
{
    // Setting a control can raise its change event; while this flag is up the handlers return at
    // once. The local struct lowers it on leaving, also when something below throws.
    FInitControls = true;
    struct Done
    {
        bool& b;
        ~Done() { b = false; }
    } done {FInitControls};
    // 1. the palette
    CBPalette->Items()->Clear();
    CBPalette->Items()->Add("MyPalette");
    for (int i = 1; i < ChartPaletteCount(); ++i)
        CBPalette->Items()->Add(ChartPaletteName(i));
    // A stored number that has no entry in the combo falls back to the user's own palette.
    if (PaletaCulori < 0 || PaletaCulori >= CBPalette->Items()->Count())
        PaletaCulori = 0;
    CBPalette->SetItemIndex(PaletaCulori);
    ApplyPaletteChoice();
    // 2. the main chart and the check boxes, tracks and marks
    Chart1->SetBevels(false);
    // Forgets the last hovered category, so the next mouse move builds its text anew.
    LastCaption.clear();
    Chart1->SetView3D(is3d);
    Ck3D->SetChecked(is3d);
    if (MAfisare3D)
        MAfisare3D->SetChecked(is3d);
    Chart1->Legend()->CheckBoxes = CheckBoxes;
    ChkBoxes->SetChecked(CheckBoxes);
    Chart1->SetBottomLabelsAngle(Vertical ? 90 : 0);
    VertLabels->SetChecked(Vertical);
    VertMarks->SetChecked(VertMark);
    SpinAltele->SetValue(Altele);
    MarkEtichetaBare->SetChecked(OnBar);
    MarkTransp->SetChecked(Transp);
    MarkChenar->SetChecked(Chenar);
    MarkBold->SetChecked(Bold);
    MarkAlbe->SetChecked(Albe);
    Chart1->SetChart3DPercent(Chart3DPercent);
    Track3Dproc->SetPosition(Chart3DPercent);
    Chart1->SetOrthoAngle(OrthoAngle);
    TrackAngle->SetPosition(OrthoAngle);
    Chart1->SetPerspective(Perspective);
    TrackLinePen->SetPosition(LinePen);
    TrackTilt->SetPosition(Tilt);
    TrackCircle->SetPosition(Raza);
    cbEti->SetItemIndex(std::clamp(TipEticheta, 0, 13));
    // 3. legends
    Chart2->Legend()->Frame = false;
    Chart2->Legend()->CheckBoxes = true;
    Chart2->Legend()->RadioButtons = true;
    Chart2->Legend()->Visible = true;
    Chart2->Legend()->Alignment = laBottom;
    Chart1->Legend()->Visible = true;
    // The clamped alignment is 0 to 3 and the combo has "None" in front, so alignment 1 selects
    // item 2. The legend is shown here whatever was chosen before.
    Chart1->Legend()->Alignment = TLegendAlignment(std::clamp(AliniamentLeg, 0, 3));
    cbLegenda->SetItemIndex(Chart1->Legend()->Alignment + 1);
    // 4. bars and pies
    Chart1->SetMultiBar(TMultiBar(std::clamp(TipMultiBar, 0, 4)));
    cbTipMultibar->SetItemIndex(std::clamp(TipMultiBar, 0, 4));
    CbFormaBare->SetItemIndex(FormaBareItem(TipBar));
    cbRound->SetItemIndex(std::clamp(TipRound, 0, 2));
    Interval->SetPosition(Transparenta);
    TrackBevel->SetPosition(BevelPercent);
    TrackSlice->SetPosition(ExplodeBiggest);
    TrackRot->SetPosition(RotationAngle);
    // 5. groups, the map's proportions, colours
    ShowOptionGroups(true);
    Ratia = 0.77;
    Chart2->MarginTop = 10;
    Chart2->MarginRight = 10;
    // A visible map takes a third of the chart area, 300 of 900 pixels, and at least 1. The width
    // is set before PMapResize, which then works with the new size.
    if (PMap->Visible())
        PMap->SetWidth(std::max(1, PChart->Width() / 3));
    PMapResize();
    PlaseazaGrupuri();
    SetChartColor();
}

// Spreads the colour fields over the charts, panels, grids and swatches. With a gradient, the
// upper parts follow its start colour and the lower ones its end colour; without one, everything
// takes ChartColor. Font colours are computed as a contrast to the background, so text stays
// readable after a change.
void Tgraf::SetChartColor()
{
    // Without the list window there is nothing to colour yet, and FormaLista is used in both
    // branches below.
    if (!FormaLista)
        return;
    const auto contrast = [](uint32_t c) { return TColor(GetContrastColor(c)); };
    for (TChart* c : {Chart1, Chart2}) {
        // The plain colour is set even under a gradient, so it is already in place when the
        // gradient is turned off.
        c->SetColor(TColor(ChartColor));
        c->Gradient()->Visible = Gradient;
    }
    BFundal->SetColor(TColor(ChartColor));
    TChartBorder* border = Chart1->Border();
    // The details grid, its filter row and the axis texts share one font colour, since they lie at
    // the lower end of the window; the gradient branch therefore passes the contrast to the end
    // colour.
    auto grid = [&](TColor font) {
        gDetalii->Font()->SetColor(font);
        gDetalii->TitleFont()->SetColor(font);
        GFilter->Font()->SetColor(font);
        Chart1->SetAxisFontColor(font);
    };
    if (Gradient) {
        Chart1->Gradient()->MidColor = TColor(ChartColorMid);
        BMid->SetColor(TColor(ChartColorMid));
        Chart1->Gradient()->StartColor = TColor(ChartColorStart);
        // A visible chart border lends its colour to the window, so the frame and its surroundings
        // match. CompPanel reads the result a few lines below, so this has to come before it.
        FormaLista->SetColor(border->Visible ? uint32_t(border->Color) : ChartColorStart);
        PMap->SetColor(TColor(ChartColorStart));
        SMap->SetColor(TColor(ChartColorStart));
        CompPanel->SetColor(TColor(FormaLista->Color()));
        CompPanel->Font()->SetColor(contrast(ChartColorStart));
        PBtn->SetColor(border->Visible ? border->Color : TColor(ChartColorEnd));
        Chart1->SetTitleColor(contrast(ChartColorStart));
        Chart1->Legend()->FontColor = contrast(ChartColorStart);
        Chart1->Legend()->Color = TColor(ChartColorStart);
        BStart->SetColor(TColor(ChartColorStart));
        Chart1->Gradient()->EndColor = TColor(ChartColorEnd);
        Grupuri->SetColor(TColor(ChartColorEnd));
        PComenzi->SetColor(TColor(ChartColorEnd));
        Grupuri->Font()->SetColor(contrast(ChartColorEnd));
        grid(contrast(ChartColorEnd));
        BEnd->SetColor(TColor(ChartColorEnd));
        // The map repeats the main chart's gradient and title colour, so these lines must follow
        // the ones that set Chart1.
        Chart2->Gradient()->MidColor = Chart1->Gradient()->MidColor;
        Chart2->Gradient()->StartColor = Chart1->Gradient()->StartColor;
        Chart2->Gradient()->EndColor = Chart1->Gradient()->EndColor;
        Chart2->SetTitleColor(Chart1->TitleColor());
        Chart2->Legend()->Color = TColor(ChartColorEnd);
        Chart2->Legend()->FontColor = contrast(ChartColorEnd);
    } else {
        const TColor c = TColor(ChartColor), font = contrast(ChartColor);
        FormaLista->SetColor(border->Visible ? uint32_t(border->Color) : ChartColor);
        CompPanel->SetColor(c);
        CompPanel->Font()->SetColor(font);
        PBtn->SetColor(border->Visible ? border->Color : c);
        PMap->SetColor(c);
        SMap->SetColor(c);
        for (TChart* k : {Chart1, Chart2}) {
            k->SetTitleColor(font);
            k->Legend()->FontColor = font;
            k->Legend()->Color = c;
        }
        Grupuri->SetColor(c);
        Grupuri->Font()->SetColor(font);
        PComenzi->SetColor(c);
        grid(font);
        // With no gradient, the three swatches show the plain colour; the stored gradient colours
        // are not changed.
        BMid->SetColor(c);
        BStart->SetColor(c);
        BEnd->SetColor(c);
    }
    // Taken from PBtn after both branches, so the splitter and the panel under it look like one
    // piece.
    Split->SetColor(PBtn->Color());
    Chart1->Invalidate();
    Chart2->Invalidate();
}

void Tgraf::Ck3DClick()
{
    is3d = Ck3D->Checked();
    // Chart type 4 is drawn flat even when 3D is on; is3d keeps the user's choice for the other
    // types.
    Chart1->SetView3D(is3d && fTipGraf != 4);
    if (fTipGraf == 0 || fTipGraf == 3)
        for (int n = 1; n <= NrSerii; ++n)
            if (TChartSeries* s = Serii[std::size_t(n)].series)
                s->Look()->Shadow = !is3d;
    if (MAfisare3D)
        MAfisare3D->SetChecked(is3d);
    P3D->SetVisible(true);
    if (!is3d) {
        // a flat chart has no bevelled pies
        TrackBevel->SetPosition(0);
        // Called directly as well, so the bevel becomes 0 whether or not moving the track raised
        // its event. Running it twice does no harm.
        TrackBevelChange(0);
        P3D->SetVisible(false);
    }
    Chart1->Invalidate();
}

// Only flips the check box; the view itself changes in Ck3DClick, through the box's OnClick.
void Tgraf::Afisare3DClick() { Ck3D->SetChecked(!Ck3D->Checked()); }

void Tgraf::TrackBevelChange(int position)
{
    // The limits are those of the TrackBevel control, so callers may pass any number.
    BevelPercent = std::clamp(position, 0, 25);
    for (int n = 1; n <= NrSerii; ++n)
        if (TChartSeries* s = Serii[std::size_t(n)].series; s && s->Kind() == ckPie)
            s->Look()->Bevel = BevelPercent;
    Chart1->Invalidate();
}

void Tgraf::cbLegendaChange()
{
    const int i = cbLegenda->ItemIndex();
    if (i <= 0) {
        // hidden: the alignment stays for the next time the legend is shown
        Chart1->Legend()->Visible = false;
    } else {
        // Item 2, "Right", gives alignment 1. The field is what InitControls and later sessions of
        // the legend work from, so it changes only for a real position.
        AliniamentLeg = i - 1;
        Chart1->Legend()->Alignment = TLegendAlignment(AliniamentLeg);
        Chart1->Legend()->Visible = true;
        // check boxes fit only a legend standing beside the chart
        ChkBoxes->SetChecked(i <= 2);
        CheckBoxes = ChkBoxes->Checked();
        Chart1->Legend()->CheckBoxes = CheckBoxes;
    }
    // The group list's corner depends on where the legend stands, so it is placed again after each
    // change.
    PlaseazaGrupuri();
    Chart1->Invalidate();
}

void Tgraf::CBPaletteChange()
{
    PaletaCulori = std::max(0, CBPalette->ItemIndex());
    ApplyPaletteChoice();
    if (!MapGraf)
        return;
    // The map's series each need a start colour of their own. The slots go round the palette: with
    // 8 colours, slot 9 takes the first one again, and the user's palette repeats after 12.
    const std::vector<TColor> pal = ChartPaletteColors(PaletaCulori);
    for (int n = 1; n <= NrSerii; ++n) {
        TChartSeries* m = MSerii[std::size_t(n)].series;
        if (!m)
            continue;
        if (PaletaCulori == 0)
            m->SetStartColor(TColor(MyPalette[std::size_t((n - 1) % 12)]));
        else if (!pal.empty())
            m->SetStartColor(pal[std::size_t((n - 1) % int(pal.size()))]);
    }
}

// Puts the group list in a corner of the chart chosen by the legend's position: bottom left for a
// legend on the left, top right for one on top or hidden, bottom right otherwise. It returns early
// while the controls are not all created.
void Tgraf::PlaseazaGrupuri()
{
    if (!Grupuri || !Chart1 || !PChart1)
        return;
    // The list stays 2 pixels inside the border. With a border of 3, a chart panel of 800 and a
    // list of 200, m is 5 and the right position is 595.
    int m = 2;
    if (Chart1->Border()->Visible)
        m += Chart1->Border()->Width;
    const int w = Grupuri->Width(), h = Grupuri->Height();
    const int right = PChart1->Width() - w - m, bottom = Chart1->Height() - h - m;
    if (!Chart1->Legend()->Visible)
        Grupuri->SetBounds(right, m, w, h);
    else
        switch (Chart1->Legend()->Alignment) {
        case laLeft: Grupuri->SetBounds(m, bottom, w, h); break;
        case laTop: Grupuri->SetBounds(right, m, w, h); break;
        default: Grupuri->SetBounds(right, bottom, w, h); break;
        }
    // The charts fill the same area, so the list has to be raised to stay visible.
    Grupuri->BringToFront();
}

void Tgraf::PickGradientColor(uint32_t& colour)
{
    // Choosing one of the gradient's colours also turns the gradient on, even if the dialog then
    // fails. The reference leads to the window's own field, so the choice is stored without
    // further steps.
    Gradient = true;
    // A missing colour cannot be shown in the dialog, so the plain chart colour is offered as the
    // starting point.
    if (TColor(colour) == clNone)
        colour = ChartColor;
    try {
        colour = uint32_t(QlvChooseColor(TColor(colour), String()));
    } catch (...) {
        qlvdata::TraceIgnoredError("Graf PickGradientColor ");
    }
    SetChartColor();
}

void Tgraf::BFundalClick()
{
    BFundal->LightColor = 0;
    try {
        ChartColor = uint32_t(QlvChooseColor(TColor(ChartColor), String()));
    } catch (...) {
        qlvdata::TraceIgnoredError("Graf BFundalClick ");
    }
    // A plain background drops the middle colour; the start and end colours are kept for the next
    // time a gradient is turned on.
    ChartColorMid = uint32_t(clNone);
    Gradient = false;
    SetChartColor();
}

void Tgraf::BStartClick()
{
    BStart->LightColor = 0;
    PickGradientColor(ChartColorStart);
}

void Tgraf::BMidClick()
{
    BMid->LightColor = 0;
    PickGradientColor(ChartColorMid);
}

void Tgraf::BEndClick()
{
    BEnd->LightColor = 0;
    PickGradientColor(ChartColorEnd);
}

void Tgraf::BResetXClick()
{
    BResetX->LightColor = 0;
    Gradient = true;
    // clNone stands for no middle colour, leaving a gradient of two colours. PickGradientColor
    // replaces it as soon as the user picks a middle again.
    ChartColorMid = uint32_t(clNone);
    SetChartColor();
}

void Tgraf::BResetAllClick()
{
    BResetAll->LightColor = 0;
    Gradient = true;
    // The defaults are set first, then the design entry for lists, if there is one, replaces the
    // start and end. The middle stays DefMid in both cases.
    ChartColorStart = DefStart;
    ChartColorMid = DefMid;
    ChartColorEnd = DefEnd;
    if (TDesignObj* d = DesignObj[mListe]) {
        ChartColorStart = d->StartBkColor;
        ChartColorEnd = d->EndBkColor;
    }
    SetChartColor();
}

void Tgraf::Chart1MouseUp(TMouseButton button, int X, int Y)
{
    if (button != mbRight)
        return;
    // A raised FromClickSeries uses up one release of the right button: the flag is lowered and
    // neither the colour dialog nor the menu opens.
    if (FromClickSeries) {
        FromClickSeries = false;
        return;
    }
    // A strip of 100 pixels on each side picks colours, and the space between opens the menu. In a
    // chart narrower than 200 pixels the strips meet and the menu cannot be reached from here.
    if (X < 100 || X > Chart1->Width() - 100) {
        // the side margins pick the gradient's colours by height
        const int mid = Chart1->Height() / 2;
        // The middle band reaches 74 pixels to each side of the centre. At a height of 600 it
        // covers Y from 226 to 374; 400 picks the end colour and 100 the start colour.
        if (std::abs(Y - mid) <= 74)
            PickGradientColor(ChartColorMid);
        else if (Y > mid)
            PickGradientColor(ChartColorEnd);
        else
            PickGradientColor(ChartColorStart);
        return;
    }
    // The mouse position is relative to the chart, while a popup menu is placed in screen
    // coordinates.
    const TPoint p = Chart1->ClientToScreen(TPoint(X, Y));
    PopupMenu1->SetPopupComponent(Chart1);
    PopupMenu1->Popup(p.X, p.Y);
}

void Tgraf::MButtonClick(int k)
{
    // k counts from 1, while the buttons and MyPalette count from 0.
    if (k < 1 || k > 12)
        return;
    TQlvTouchButton* b = MButton[std::size_t(k - 1)];
    b->LightColor = 0;
    try {
        b->SetColor(QlvChooseColor(b->Color(), "Culori pentru serii"));
    } catch (...) {
        // When the dialog throws, the method ends before anything is stored, so the options and
        // the palette still agree with the buttons.
        return;
    }
    // All twelve colours are copied, not just the changed one, so the options and MyPalette match
    // the button faces afterwards.
    for (int i = 1; i <= 12; ++i) {
        if (KOptiuni)
            KOptiuni->GrafColor[i] = int32_t(MButton[std::size_t(i - 1)]->Color());
        MyPalette[std::size_t(i - 1)] = uint32_t(MButton[std::size_t(i - 1)]->Color());
    }
    // With another palette on show, the new colour waits in MyPalette until the user's palette is
    // chosen.
    if (PaletaCulori == 0) {
        ApplyPaletteChoice();
        for (int n = 1; n <= NrSerii; ++n)
            if (MSerii[std::size_t(n)].series)
                MSerii[std::size_t(n)].series->SetStartColor(TColor(MyPalette[std::size_t((n - 1) % 12)]));
    }
    Chart1->Invalidate();
}

void Tgraf::BResetClick()
{
    for (int i = 1; i <= 12; ++i)
        if (KOptiuni)
            KOptiuni->GrafColor[i] = 0;
    // The options are emptied before CuloriGrafic is asked for the button colours, and the chart
    // is rebuilt last. Note the two ways of counting: GrafColor runs from 1 to 12, CuloriGrafic
    // from 0 to 11.
    for (int i = 0; i < 12; ++i)
        MButton[std::size_t(i)]->SetColor(TColor(CuloriGrafic(i)));
    try {
        BGraficClick();
    } catch (...) {
        qlvdata::TraceIgnoredError("Graf BGraficClick ");
    }
}

void Tgraf::InitMyColors()
{
    // a chart showing one of the layer's palettes has no colours of its own
    if (Chart1->PaletteIndex() == 0) {
        // At most twelve colours are taken; if the chart has fewer, the rest of MyPalette keeps
        // its values.
        const std::vector<TColor>& own = Chart1->Palette();
        for (std::size_t i = 0; i < own.size() && i < 12; ++i)
            MyPalette[i] = uint32_t(own[i]);
    }
    // Raised around this one call so that selecting the item does not run CBPaletteChange, which
    // would apply a palette in the middle of reading it.
    FInitControls = true;
    CBPalette->SetItemIndex(0);
    FInitControls = false;
    for (int k = 1; k <= 12; ++k) {
        // The options get the colour first, then the button takes the one CuloriGrafic gives for
        // the same place.
        if (KOptiuni)
            KOptiuni->GrafColor[k] = int32_t(MyPalette[std::size_t(k - 1)]);
        MButton[std::size_t(k - 1)]->SetColor(TColor(CuloriGrafic(k - 1)));
    }
}

void Tgraf::BEditClick()
{
    // The order matters: the edited chart is saved to MS, BackControls reads its settings into the
    // fields, and only then does InitControls push the fields out again. Without BackControls in
    // between, the edits would be lost to the old field values.
    try {
        EditChart(Chart1);
        SaveChartDefinition();
        if (TeeCfg)
            LoadChartDefinition();
        BackControls();
        InitMyColors();
        InitControls();
        Chart1->SetBevels(false);
        PlaseazaGrupuri();
    } catch (...) {
        qlvdata::TraceIgnoredError("Graf BEditClick ");
    }
}

void Tgraf::BSaveThemeClick()
{
    TSaveDialog d(nullptr);
    d.SetDefaultExt("tee");
    d.SetFilter("Teme grafic (*.tee)|*.tee");
    // a theme that cannot be written (a missing folder, no rights) is told to the user, not taken for saved
    if (d.Execute())
        SaveTheme(d.FileName());
}

void Tgraf::BLoadThemeClick()
{
    TOpenDialog d(nullptr);
    d.SetDefaultExt("tee");
    d.SetFilter("Teme grafic (*.tee)|*.tee");
    // Cancelling changes nothing, and LoadTheme leaves the look as it was when the file is not a
    // readable theme.
    if (d.Execute())
        LoadTheme(d.FileName());
}

// ---- the chart's definition: "key=value" lines under a header line


namespace
{
// LoadChartDefinition compares the first line with this text exactly, so changing it makes the
// themes saved earlier unreadable.
const char* const DefHeader = "QLVGRAF 1";

// Writes the palette as decimal numbers parted by commas, the form LoadChartDefinition splits
// again.
String Colours(const std::vector<TColor>& v)
{
    QStringList l;
    for (TColor c : v)
        l << String::number(uint32_t(c));
    return l.join(u',');
}
}

void Tgraf::SaveChartDefinition()
{
    // Only the main chart is described, and none of the series' own settings. Values are decimal
    // and flags are 0 or 1, as in "Depth=15". The key names are repeated in LoadChartDefinition,
    // so a rename has to be made in both.
    QStringList l;
    l << DefHeader;
    l << "View3D=" + String::number(Chart1->View3D() ? 1 : 0);
    l << "Depth=" + String::number(Chart1->Chart3DPercent());
    l << "LabelsAngle=" + String::number(Chart1->BottomLabelsAngle());
    l << "Color=" + String::number(uint32_t(Chart1->Color()));
    l << "TitleColor=" + String::number(uint32_t(Chart1->TitleColor()));
    const TChartLegend* g = Chart1->Legend();
    l << "LegendVisible=" + String::number(g->Visible ? 1 : 0);
    l << "LegendAlign=" + String::number(int(g->Alignment));
    l << "LegendBoxes=" + String::number(g->CheckBoxes ? 1 : 0);
    l << "LegendFrame=" + String::number(g->Frame ? 1 : 0);
    const TChartGradient* gr = Chart1->Gradient();
    l << "Gradient=" + String::number(gr->Visible ? 1 : 0);
    l << "GradStart=" + String::number(uint32_t(gr->StartColor));
    l << "GradMid=" + String::number(uint32_t(gr->MidColor));
    l << "GradEnd=" + String::number(uint32_t(gr->EndColor));
    l << "MultiBar=" + String::number(int(Chart1->MultiBar()));
    l << "Orthogonal=" + String::number(Chart1->Orthogonal() ? 1 : 0);
    l << "OrthoAngle=" + String::number(Chart1->OrthoAngle());
    l << "Perspective=" + String::number(Chart1->Perspective());
    l << "Tilt=" + String::number(Chart1->Tilt());
    const TChartBorder* b = Chart1->Border();
    l << "Border=" + String::number(b->Visible ? 1 : 0);
    l << "BorderColor=" + String::number(uint32_t(b->Color));
    l << "BorderWidth=" + String::number(b->Width);
    l << "AxisFontColor=" + String::number(uint32_t(Chart1->AxisFontColor()));
    l << "LegendColor=" + String::number(uint32_t(g->Color));
    l << "LegendFontColor=" + String::number(uint32_t(g->FontColor));
    l << "PaletteIndex=" + String::number(Chart1->PaletteIndex());
    l << "Palette=" + Colours(Chart1->Palette());
    // The text goes to MS, the buffer that LoadChartDefinition reads and SaveTheme writes to disk.
    MS->SetBytes(l.join(u'\n').toUtf8());
}

bool Tgraf::LoadChartDefinition()
{
    const QStringList lines = String::fromUtf8(MS->Bytes()).split(u'\n');
    // Refused before the chart is touched, so false means that nothing has changed. An empty
    // buffer splits into one empty line, which fails the header test too.
    if (lines.isEmpty() || lines.first() != DefHeader)
        return false;
    std::map<String, String> v;
    for (const String& line : lines) {
        const int eq = Pos("=", line);
        // Pos counts from 1 and gives 0 when there is no sign. For "Depth=15" eq is 6, the key is
        // the first 5 characters and the value starts at 7. Lines without a key, the header among
        // them, are passed over; of two equal keys the later one wins.
        if (eq > 1)
            v[Copy(line, 1, eq - 1)] = Copy(line, eq + 1);
    }
    auto num = [&](const char* k, long long def) {
        // ok stays false for a missing key and becomes false for text that is not a number; either
        // way the default comes back. Callers pass the chart's present value, so a shorter
        // definition changes only what it names.
        bool ok = false;
        const auto it = v.find(k);
        const long long n = it == v.end() ? def : it->second.toLongLong(&ok);
        return ok ? n : def;
    };
    Chart1->SetView3D(num("View3D", Chart1->View3D()) != 0);
    Chart1->SetChart3DPercent(int(num("Depth", Chart1->Chart3DPercent())));
    Chart1->SetBottomLabelsAngle(int(num("LabelsAngle", Chart1->BottomLabelsAngle())));
    Chart1->SetColor(TColor(num("Color", uint32_t(Chart1->Color()))));
    Chart1->SetTitleColor(TColor(num("TitleColor", uint32_t(Chart1->TitleColor()))));
    TChartLegend* g = Chart1->Legend();
    g->Visible = num("LegendVisible", g->Visible) != 0;
    // Clamped before the cast, so a number out of range cannot become an alignment that does not
    // exist; MultiBar below is handled the same way.
    g->Alignment = TLegendAlignment(std::clamp(int(num("LegendAlign", g->Alignment)), 0, 3));
    g->CheckBoxes = num("LegendBoxes", g->CheckBoxes) != 0;
    g->Frame = num("LegendFrame", g->Frame) != 0;
    TChartGradient* gr = Chart1->Gradient();
    gr->Visible = num("Gradient", gr->Visible) != 0;
    gr->StartColor = TColor(num("GradStart", uint32_t(gr->StartColor)));
    gr->MidColor = TColor(num("GradMid", uint32_t(gr->MidColor)));
    gr->EndColor = TColor(num("GradEnd", uint32_t(gr->EndColor)));
    Chart1->SetMultiBar(TMultiBar(std::clamp(int(num("MultiBar", Chart1->MultiBar())), 0, 4)));
    Chart1->SetOrthogonal(num("Orthogonal", Chart1->Orthogonal()) != 0);
    Chart1->SetOrthoAngle(int(num("OrthoAngle", Chart1->OrthoAngle())));
    Chart1->SetPerspective(int(num("Perspective", Chart1->Perspective())));
    Chart1->SetTilt(int(num("Tilt", Chart1->Tilt())));
    TChartBorder* b = Chart1->Border();
    b->Visible = num("Border", b->Visible) != 0;
    b->Color = TColor(num("BorderColor", uint32_t(b->Color)));
    // Clamped while still a long long, so a huge number becomes 20 instead of being cut off by the
    // conversion to int.
    b->Width = int(std::clamp<long long>(num("BorderWidth", b->Width), 0, 20));
    Chart1->SetAxisFontColor(TColor(num("AxisFontColor", uint32_t(Chart1->AxisFontColor()))));
    g->Color = TColor(num("LegendColor", uint32_t(g->Color)));
    g->FontColor = TColor(num("LegendFontColor", uint32_t(g->FontColor)));
    Chart1->SetPaletteIndex(int(num("PaletteIndex", Chart1->PaletteIndex())));
    // The list is put in after the palette index, so the saved colours are the ones that stay. An
    // empty or missing list keeps the present palette, and an entry that is not a number becomes
    // 0, which is black.
    if (v.count("Palette") && !v["Palette"].isEmpty()) {
        std::vector<TColor> pal;
        for (const String& c : v["Palette"].split(u','))
            pal.push_back(TColor(c.toUInt()));
        Chart1->Palette() = pal;
    }
    Chart1->Invalidate();
    return true;
}

// The opposite direction to InitControls: the fields are read from the chart after it was edited
// or loaded. The palette number is the exception, as it comes from the combo.
void Tgraf::BackControls()
{
    PaletaCulori = std::max(0, CBPalette->ItemIndex());
    ChartColor = uint32_t(Chart1->Color());
    Gradient = Chart1->Gradient()->Visible;
    // With the gradient hidden, its colours in the fields are kept and not replaced by the
    // chart's.
    if (Gradient) {
        ChartColorMid = uint32_t(Chart1->Gradient()->MidColor);
        ChartColorStart = uint32_t(Chart1->Gradient()->StartColor);
        ChartColorEnd = uint32_t(Chart1->Gradient()->EndColor);
    }
    is3d = Chart1->View3D();
    CheckBoxes = Chart1->Legend()->CheckBoxes;
    // Any angle other than 0 counts as vertical, so a label angle of 45 becomes 90 once
    // InitControls applies the field.
    Vertical = Chart1->BottomLabelsAngle() != 0;
    Chart3DPercent = Chart1->Chart3DPercent();
    OrthoAngle = Chart1->OrthoAngle();
    Perspective = Chart1->Perspective();
    AliniamentLeg = int(Chart1->Legend()->Alignment);
}

void Tgraf::SaveTheme(const String& fileName)
{
    // MS is refreshed first, so the file holds the chart as it looks now. The extension is
    // replaced: "dark.txt" is written as "dark.tee". A failed write throws to the caller.
    SaveChartDefinition();
    MS->SaveToFile(ChangeFileExt(fileName, ".tee"));
}

bool Tgraf::LoadTheme(const String& fileName)
{
    // whatever extension was chosen, the theme is the ".tee" file of that name
    try {
        // The file is read into a local stream, so a read that fails leaves MS as it was.
        TMemoryStream m;
        m.LoadFromFile(ChangeFileExt(fileName, ".tee"));
        // MS is needed for the attempt, and its old bytes are put back if the file has no valid
        // header; the chart has not been changed by then.
        const QByteArray keep = MS->Bytes();
        MS->SetBytes(m.Bytes());
        if (!LoadChartDefinition()) {
            MS->SetBytes(keep);
            return false;
        }
    } catch (...) {
        return false;
    }
    // The fields follow the loaded chart before InitControls uses them. Saving in between rewrites
    // MS as a full definition, including the settings the theme did not name.
    BackControls();
    SaveChartDefinition();
    InitControls();
    return true;
}
