// The look of the chart window: the settings toolbar's controls, colours of the charts and the panels around
// them, the series colour buttons.
#include "framework/utils/grafic.h"

#include "framework/controls/QlvColors.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/QlvCtrl32Tools.h"

#include "platform/rtl/Files.h"
#include "platform/vcl/Chart.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <map>

namespace
{
constexpr uint32_t DefStart = 0x676767, DefMid = 0xD8D8D8, DefEnd = 0x63592E;
}

void Tgraf::CreateLookControls()
{
    CompPanel = new TPanel(this);
    CompPanel->SetName("CompPanel");
    CompPanel->SetParent(PanelGrafic);
    CompPanel->SetAlign(alTop);
    CompPanel->SetHeight(0);   // collapsed at creation
    P3D = new TPanel(this);
    P3D->SetName("P3D");
    P3D->SetParent(CompPanel);
    P3D->SetBounds(0, 0, 120, 40);
    P3D->SetVisible(false);
    Ck3D = new TCheckBox(this);
    Ck3D->SetName("Ck3D");
    Ck3D->SetParent(CompPanel);
    Ck3D->SetCaption("3D");
    Ck3D->SetBounds(130, 4, 50, 18);
    ChkBoxes = new TCheckBox(this);
    ChkBoxes->SetName("ChkBoxes");
    ChkBoxes->SetParent(CompPanel);
    ChkBoxes->SetCaption("CheckBox");
    ChkBoxes->SetBounds(190, 4, 90, 18);
    cbLegenda = new TComboBox(this);
    cbLegenda->SetName("cbLegenda");
    cbLegenda->SetParent(CompPanel);
    cbLegenda->SetBounds(290, 4, 90, 22);
    for (const char* t : {"None", "Left", "Right", "Top", "Bottom"})
        cbLegenda->Items()->Add(t);
    for (int k = 0; k < 12; ++k) {
        auto* b = new TPanel(this);
        b->SetName("MButton" + String::number(k + 1));
        b->SetParent(CompPanel);
        b->SetBounds(390 + k * 18, 4, 16, 16);
        b->SetHint("Culori pentru serii");
        MButton[std::size_t(k)] = b;
    }
    Ck3D->OnClick = [this](TObject*) { Ck3DClick(); };
    cbLegenda->OnChange = [this](TObject*) { cbLegendaChange(); };
}

void Tgraf::InitControls()
{
    if (PaletaCulori < 0)
        PaletaCulori = 0;
    Chart1->Palette().assign(MyPalette.begin(), MyPalette.end());
    Chart2->Palette().assign(MyPalette.begin(), MyPalette.end());
    LastCaption.clear();
    Chart1->SetView3D(is3d);
    Ck3D->SetChecked(is3d);
    Chart1->Legend()->CheckBoxes = CheckBoxes;
    ChkBoxes->SetChecked(CheckBoxes);
    Chart1->SetBottomLabelsAngle(Vertical ? 90 : 0);
    Chart1->SetChart3DPercent(Chart3DPercent);
    Chart2->Legend()->Frame = false;
    Chart2->Legend()->CheckBoxes = true;
    Chart2->Legend()->RadioButtons = true;
    Chart2->Legend()->Visible = true;
    Chart2->Legend()->Alignment = laBottom;
    Chart1->Legend()->Visible = true;
    Chart1->Legend()->Alignment = TLegendAlignment(std::clamp(AliniamentLeg, 0, 3));
    cbLegenda->SetItemIndex(Chart1->Legend()->Alignment + 1);
    Chart1->SetMultiBar(TMultiBar(std::clamp(TipMultiBar, 0, 4)));
    P3D->SetVisible(true);
    Ratia = 0.77;
    Chart2->MarginTop = 10;
    Chart2->MarginRight = 10;
    PlaseazaGrupuri();
    SetChartColor();
}

void Tgraf::SetChartColor()
{
    for (TChart* c : {Chart1, Chart2}) {
        c->SetColor(TColor(ChartColor));
        c->Gradient()->Visible = Gradient;
    }
    const auto contrast = [](uint32_t c) { return TColor(GetContrastColor(c)); };
    if (Gradient) {
        for (TChart* c : {Chart1, Chart2}) {
            c->Gradient()->StartColor = TColor(ChartColorStart);
            c->Gradient()->MidColor = TColor(ChartColorMid);
            c->Gradient()->EndColor = TColor(ChartColorEnd);
            c->SetTitleColor(contrast(ChartColorStart));
        }
        PMap->SetColor(TColor(ChartColorStart));
        Chart1->Legend()->Color = TColor(ChartColorStart);
        Chart1->Legend()->FontColor = contrast(ChartColorStart);
        Chart2->Legend()->Color = TColor(ChartColorEnd);
        Chart2->Legend()->FontColor = contrast(ChartColorEnd);
        Grupuri->SetColor(TColor(ChartColorEnd));
        Grupuri->Font()->SetColor(contrast(ChartColorEnd));
    } else {
        PMap->SetColor(TColor(ChartColor));
        for (TChart* c : {Chart1, Chart2}) {
            c->Legend()->Color = TColor(ChartColor);
            c->Legend()->FontColor = contrast(ChartColor);
            c->SetTitleColor(contrast(ChartColor));
        }
        Grupuri->SetColor(TColor(ChartColor));
        Grupuri->Font()->SetColor(contrast(ChartColor));
    }
    Chart1->Invalidate();
    Chart2->Invalidate();
}

void Tgraf::Ck3DClick()
{
    is3d = Ck3D->Checked();
    Chart1->SetView3D(is3d && fTipGraf != 4);
    P3D->SetVisible(true);
    if (!is3d) {
        // a flat chart has no bevelled pies
        TrackBevelChange(0);
        P3D->SetVisible(false);
    }
}

void Tgraf::TrackBevelChange(int position) { BevelPercent = std::clamp(position, 0, 25); }

void Tgraf::cbLegendaChange()
{
    const int i = cbLegenda->ItemIndex();
    if (i <= 0) {
        // hidden: the alignment stays for the next time the legend is shown
        Chart1->Legend()->Visible = false;
    } else {
        AliniamentLeg = i - 1;
        Chart1->Legend()->Alignment = TLegendAlignment(AliniamentLeg);
        Chart1->Legend()->Visible = true;
        // check boxes fit only a legend standing beside the chart
        ChkBoxes->SetChecked(i <= 2);
        CheckBoxes = ChkBoxes->Checked();
        Chart1->Legend()->CheckBoxes = CheckBoxes;
    }
    PlaseazaGrupuri();
    Chart1->Invalidate();
}

void Tgraf::PlaseazaGrupuri()
{
    if (!Grupuri || !Chart1 || !PChart1)
        return;
    const int m = 2;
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
    Grupuri->BringToFront();
}

void Tgraf::BResetAllClick()
{
    Gradient = true;
    ChartColorStart = DefStart;
    ChartColorMid = DefMid;
    ChartColorEnd = DefEnd;
    if (TDesignObj* d = DesignObj[mListe]) {
        ChartColorStart = d->StartBkColor;
        ChartColorEnd = d->EndBkColor;
    }
    SetChartColor();
}

void Tgraf::MButtonClick(int k)
{
    if (k < 1 || k > 12)
        return;
    TPanel* b = MButton[std::size_t(k - 1)];
    try {
        b->SetColor(QlvChooseColor(b->Color(), "Culori pentru serii"));
    } catch (...) {
        return;
    }
    for (int i = 1; i <= 12; ++i) {
        if (KOptiuni)
            KOptiuni->GrafColor[i] = int32_t(MButton[std::size_t(i - 1)]->Color());
        MyPalette[std::size_t(i - 1)] = uint32_t(MButton[std::size_t(i - 1)]->Color());
    }
    if (PaletaCulori == 0) {
        Chart1->Palette().assign(MyPalette.begin(), MyPalette.end());
        Chart2->Palette().assign(MyPalette.begin(), MyPalette.end());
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
    for (int i = 0; i < 12; ++i)
        MButton[std::size_t(i)]->SetColor(TColor(CuloriGrafic(i)));
    BGraficClick();
}

// ---- the chart's definition: "key=value" lines under a header line


namespace
{
const char* const DefHeader = "QLVGRAF 1";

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
    l << "Palette=" + Colours(Chart1->Palette());
    MS->SetBytes(l.join(u'\n').toUtf8());
}

bool Tgraf::LoadChartDefinition()
{
    const QStringList lines = String::fromUtf8(MS->Bytes()).split(u'\n');
    if (lines.isEmpty() || lines.first() != DefHeader)
        return false;
    std::map<String, String> v;
    for (const String& line : lines) {
        const int eq = line.indexOf(u'=');
        if (eq > 0)
            v[line.left(eq)] = line.mid(eq + 1);
    }
    auto num = [&](const char* k, long long def) {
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
    g->Alignment = TLegendAlignment(std::clamp(int(num("LegendAlign", g->Alignment)), 0, 3));
    g->CheckBoxes = num("LegendBoxes", g->CheckBoxes) != 0;
    g->Frame = num("LegendFrame", g->Frame) != 0;
    TChartGradient* gr = Chart1->Gradient();
    gr->Visible = num("Gradient", gr->Visible) != 0;
    gr->StartColor = TColor(num("GradStart", uint32_t(gr->StartColor)));
    gr->MidColor = TColor(num("GradMid", uint32_t(gr->MidColor)));
    gr->EndColor = TColor(num("GradEnd", uint32_t(gr->EndColor)));
    Chart1->SetMultiBar(TMultiBar(std::clamp(int(num("MultiBar", Chart1->MultiBar())), 0, 4)));
    if (v.count("Palette") && !v["Palette"].isEmpty()) {
        std::vector<TColor> pal;
        for (const String& c : v["Palette"].split(u','))
            pal.push_back(TColor(c.toUInt()));
        Chart1->Palette() = pal;
    }
    Chart1->Invalidate();
    return true;
}

void Tgraf::BackControls()
{
    ChartColor = uint32_t(Chart1->Color());
    Gradient = Chart1->Gradient()->Visible;
    if (Gradient) {
        ChartColorMid = uint32_t(Chart1->Gradient()->MidColor);
        ChartColorStart = uint32_t(Chart1->Gradient()->StartColor);
        ChartColorEnd = uint32_t(Chart1->Gradient()->EndColor);
    }
    is3d = Chart1->View3D();
    CheckBoxes = Chart1->Legend()->CheckBoxes;
    Vertical = Chart1->BottomLabelsAngle() != 0;
    Chart3DPercent = Chart1->Chart3DPercent();
    AliniamentLeg = int(Chart1->Legend()->Alignment);
}

void Tgraf::SaveTheme(const String& fileName)
{
    SaveChartDefinition();
    MS->SaveToFile(ChangeFileExt(fileName, ".tee"));
}

bool Tgraf::LoadTheme(const String& fileName)
{
    // whatever extension was chosen, the theme is the ".tee" file of that name
    try {
        TMemoryStream m;
        m.LoadFromFile(ChangeFileExt(fileName, ".tee"));
        const QByteArray keep = MS->Bytes();
        MS->SetBytes(m.Bytes());
        if (!LoadChartDefinition()) {
            MS->SetBytes(keep);
            return false;
        }
    } catch (...) {
        return false;
    }
    BackControls();
    SaveChartDefinition();
    InitControls();
    return true;
}
