#pragma once
// A chart drawn by the layer: series of seven kinds (vertical bars, lines, areas, horizontal bars, pies,
// points, bubbles) over shared category and value axes, and map series of filled polygons coloured by their
// value. Title, legend (with check boxes that switch series on and off), a background in one colour or a
// gradient, marks on the points. A press on a point runs OnClickSeries, on the legend OnClickLegend, elsewhere
// OnClickBackground; the wheel zooms the value axis and UndoZoom goes back.
//
// The same drawing serves the screen, pictures (PNG), SVG and PDF files; printing writes the page as PDF.

#include "platform/vcl/Controls.h"

#include <memory>
#include <vector>

namespace platform { class ChartPeer; }

class TChart;

enum TChartKind { ckBar, ckLine, ckArea, ckHorizBar, ckPie, ckPoint, ckBubble, ckMap };
enum TMultiBar { mbNone, mbSide, mbStacked, mbStacked100, mbSideAll };
enum TLegendAlignment { laLeft, laRight, laTop, laBottom };
// Shapes of bars (the round rectangle keeps its value of the stored settings)
enum TBarStyle { bsRectangle, bsPyramid, bsInvPyramid, bsCilinder, bsEllipse, bsArrow, bsRectGradient, bsCone,
    bsRoundRectangle = 14 };
enum TBarRound { brNone, brAtValue, brBothEnds };
enum TPointerStyle { psRectangle, psCircle };
enum TPieOtherStyle { poNone, poBelowPercent };
enum TSeriesMarksStyle { smsValue, smsPercent, smsLabel, smsLabelPercent, smsLabelValue, smsLegend, smsPercentTotal,
    smsLabelPercentTotal, smsXValue, smsXY, smsSeriesTitle, smsPointIndex, smsPercentRelative, smsLabelPercentValue };

class TSeriesMarks : public TPersistent
{
public:
    bool Visible = false;
    TSeriesMarksStyle Style = smsValue;
    bool Transparent = false;
    bool Frame = true;          // a frame around each mark
    TColor FontColor = clBlack;
    bool Bold = false;
    int Angle = 0;              // 0 or 90
    int FontSize = 8;
    bool OnBar = false;         // bars: inside the bar's end rather than beyond it
};

// One polygon of a map series, in map coordinates
struct TMapPolygon
{
    std::vector<TPoint> Points;
    String Text;
    double Z = 0;
    bool Transparent = true;
};

// The look a series kind uses; the others ignore it
struct TSeriesLook
{
    int PenWidth = 1;               // lines, area outlines, pointer frames; 0 draws the thinnest line
    bool OutlineVisible = true;     // the pen around bars, slices and pointers
    bool Smoothed = false;          // lines, areas and points joined by curves
    TPointerStyle Pointer = psRectangle;
    int PointerSize = 3;            // half the pointer's width and height
    bool InflateMargins = false;    // room at the plot's edges for the pointers
    bool Shadow = false;            // bars
    int ShadowSize = 0;
    TBarRound Round = brNone;       // round bars: which ends are rounded
    int RoundSize = 10;
    bool Circled = true;            // pies: a circle rather than the cell's ellipse
    int FrameWidth = 1;             // pies
    int Bevel = 0;                  // pies: percent of the radius drawn as a bevelled rim
    int Rotation = 0;               // pies: degrees the first slice starts after the top
    int ExplodeBiggest = 0;         // pies: percent of the radius the biggest slice stands out
    String OtherText;               // pies: the slice that gathers the small ones
    double OtherValue = 0;
    TPieOtherStyle OtherStyle = poNone;
};

class TChartSeries : public TComponent
{
public:
    TChartSeries(TComponent* AOwner, TChartKind kind);
    ~TChartSeries() override;
    TChartKind Kind() const { return kind_; }
    TChart* ParentChart() const { return chart_; }
    void SetParentChart(TChart* c);
    const String& Title() const { return title_; }
    void SetTitle(const String& v) { title_ = v; Changed(); }
    // clDefault: the chart's palette colour of the series' place
    TColor SeriesColor() const { return color_; }
    void SetSeriesColor(TColor v) { color_ = v; Changed(); }
    bool Active() const { return active_; }
    void SetActive(bool v) { active_ = v; Changed(); }
    bool ShowInLegend() const { return showInLegend_; }
    void SetShowInLegend(bool v) { showInLegend_ = v; Changed(); }
    int Transparency() const { return transparency_; }
    void SetTransparency(int percent) { transparency_ = std::clamp(percent, 0, 100); Changed(); }
    TSeriesMarks* Marks() { return &marks_; }
    TSeriesLook* Look() { return &look_; }
    TBarStyle BarStyle() const { return barStyle_; }
    void SetBarStyle(TBarStyle v) { barStyle_ = v; Changed(); }

    // Points: a value with its label (categories), or x and y (points, bubbles with a radius)
    int Add(double value, const String& label = String(), TColor color = clDefault);
    int AddXY(double x, double y, const String& label = String(), TColor color = clDefault);
    int AddBubble(double x, double y, double radius, const String& label = String(), TColor color = clDefault);
    void Delete(int index);
    void Clear();
    int Count() const { return int(points_.size()); }
    double YValue(int i) const { return points_.at(std::size_t(i)).y; }
    void SetYValue(int i, double v) { points_.at(std::size_t(i)).y = v; Changed(); }
    double XValue(int i) const { return points_.at(std::size_t(i)).x; }
    double Radius(int i) const { return points_.at(std::size_t(i)).size; }
    String Label(int i) const { return points_.at(std::size_t(i)).label; }
    TColor ValueColor(int i) const;
    double Total() const;

    // Map series: polygons and the colours between the smallest and the largest value
    int AddPolygon(const std::vector<TPoint>& points, const String& text, double z = 0, bool transparent = true);
    int PolygonCount() const { return int(polygons_.size()); }
    TMapPolygon& Polygon(int i) { return polygons_.at(std::size_t(i)); }
    TColor StartColor() const { return startColor_; }
    void SetStartColor(TColor v) { startColor_ = v; Changed(); }
    TColor EndColor() const { return endColor_; }
    void SetEndColor(TColor v) { endColor_ = v; Changed(); }
    // The fill of a polygon of value z
    TColor RangeColor(double z) const;

    // The point (or polygon) under a client point of the chart, -1 when none
    int Clicked(int x, int y) const;
    // The colour drawn: its own, else the palette's
    TColor DrawColor() const;

private:
    friend class TChart;
    friend class platform::ChartPeer;
    struct Point { double x, y, size; String label; TColor color; };
    void Changed();
    TChartKind kind_;
    TChart* chart_ = nullptr;
    String title_;
    TColor color_ = clDefault;
    bool active_ = true;
    bool showInLegend_ = true;
    int transparency_ = 0;
    TSeriesMarks marks_;
    TSeriesLook look_;
    TBarStyle barStyle_ = bsRectangle;
    std::vector<Point> points_;
    std::vector<TMapPolygon> polygons_;
    TColor startColor_ = clWhite, endColor_ = clRed;
};

class TChartLegend : public TPersistent
{
public:
    bool Visible = true;
    TLegendAlignment Alignment = laRight;
    bool CheckBoxes = false;
    // With check boxes: one series on at a time (map legends)
    bool RadioButtons = false;
    bool Frame = true;
    TColor Color = clWhite;
    TColor FontColor = clBlack;
};

class TChartBorder : public TPersistent
{
public:
    bool Visible = false;
    TColor Color = clBlack;
    int Width = 1;
};

class TChartGradient : public TPersistent
{
public:
    bool Visible = false;
    TColor StartColor = 0x676767;   // top
    TColor MidColor = clNone;       // middle; clNone: none
    TColor EndColor = 0x63592E;     // bottom
};

// The colour palettes of the layer: palette 0 has no colours of its own (the chart's own list serves)
int ChartPaletteCount();
String ChartPaletteName(int index);
std::vector<TColor> ChartPaletteColors(int index);

using TChartClickSeriesEvent = std::function<void(TChart* Sender, TChartSeries* Series, int ValueIndex,
                                                  TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TChartClickEvent = std::function<void(TChart* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

class TChart : public TCustomControl
{
public:
    explicit TChart(TComponent* AOwner);
    ~TChart() override;

    TStrings* Title() { return title_.get(); }
    TColor TitleColor() const { return titleColor_; }
    void SetTitleColor(TColor v) { titleColor_ = v; Invalidate(); }
    TChartLegend* Legend() { return &legend_; }
    TChartGradient* Gradient() { return &gradient_; }
    TChartBorder* Border() { return &border_; }
    // Raised and lowered frames around the chart
    bool Bevels() const { return bevels_; }
    void SetBevels(bool v) { bevels_ = v; Invalidate(); }
    // The 3D view's angles (the view is orthogonal unless Orthogonal is false)
    bool Orthogonal() const { return orthogonal_; }
    void SetOrthogonal(bool v) { orthogonal_ = v; Invalidate(); }
    int OrthoAngle() const { return orthoAngle_; }
    void SetOrthoAngle(int v) { orthoAngle_ = std::clamp(v, 0, 180); Invalidate(); }
    int Perspective() const { return perspective_; }
    void SetPerspective(int v) { perspective_ = std::clamp(v, 0, 100); Invalidate(); }
    int Tilt() const { return tilt_; }
    void SetTilt(int v) { tilt_ = std::clamp(v, 0, 360); Invalidate(); }
    // Colour of the axes' labels
    TColor AxisFontColor() const { return axisFontColor_; }
    void SetAxisFontColor(TColor v) { axisFontColor_ = v; Invalidate(); }
    TMultiBar MultiBar() const { return multiBar_; }
    void SetMultiBar(TMultiBar v) { multiBar_ = v; Invalidate(); }
    bool View3D() const { return view3D_; }
    void SetView3D(bool v) { view3D_ = v; Invalidate(); }
    int Chart3DPercent() const { return depth_; }
    void SetChart3DPercent(int v) { depth_ = std::clamp(v, 1, 100); Invalidate(); }
    bool AxisVisible() const { return axisVisible_; }
    void SetAxisVisible(bool v) { axisVisible_ = v; Invalidate(); }
    // Bottom-axis labels at 0 or 90 degrees
    int BottomLabelsAngle() const { return labelsAngle_; }
    void SetBottomLabelsAngle(int v) { labelsAngle_ = v; Invalidate(); }
    // y grows downwards (maps)
    bool LeftAxisInverted() const { return leftInverted_; }
    void SetLeftAxisInverted(bool v) { leftInverted_ = v; Invalidate(); }
    // Room kept free around the plot area, in pixels (the map keeps its plot's proportions with them)
    int MarginLeft = 0, MarginTop = 0, MarginRight = 0, MarginBottom = 0;
    // Colours of series without their own, by place: the chart's own list (its custom palette)
    std::vector<TColor>& Palette() { return palette_; }
    // The layer's palette the chart took last (0: its own list); ApplyPalette copies that palette's colours
    int PaletteIndex() const { return paletteIndex_; }
    void SetPaletteIndex(int v) { paletteIndex_ = v; }
    void ApplyPalette(int index);

    int SeriesCount() const { return int(series_.size()); }
    TChartSeries* Series(int i) const { return series_.at(std::size_t(i)); }
    int SeriesIndex(const TChartSeries* s) const;
    void AddSeries(TChartSeries* s);
    void RemoveSeries(TChartSeries* s);
    // Moves a series to another place (order of drawing and of the legend)
    void MoveSeries(int from, int to);
    void RemoveAllSeries();

    // Value-axis zoom: 1 is none; the wheel multiplies it by 1.25 or divides it
    double Zoom() const { return zoom_; }
    void UndoZoom() { zoom_ = 1; Invalidate(); }

    // The series and point under a client point; the legend item (series place, or point of a single pie)
    TChartSeries* SeriesAt(int x, int y, int& index) const;
    int LegendItemAt(int x, int y) const;
    // Where things were drawn last (client coordinates): the plot area, the legend, a legend item's check box
    TRect PlotRect() const;
    TRect LegendRect() const;
    TRect LegendCheckRect(int item) const;

    // Drawing elsewhere: on a canvas that is painting, into a picture, into files
    void PaintTo(TCanvas* canvas, const TRect& r);
    std::unique_ptr<TBitmap> ToBitmap(int width = 0, int height = 0);
    void SaveToPng(const String& fileName, int width = 0, int height = 0);
    void SaveToSvg(const String& fileName, int width = 0, int height = 0);
    void SaveToPdf(const String& fileName, bool landscape = true);
    // Printing is writing the page as PDF to fileName
    void Print(const String& fileName) { SaveToPdf(fileName, true); }

    TChartClickSeriesEvent OnClickSeries;
    TChartClickEvent OnClickLegend;
    TChartClickEvent OnClickBackground;
    TChartClickEvent OnClickAxis;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void BoundsChanged() override;

private:
    friend class TChartSeries;
    friend class platform::ChartPeer;
    std::unique_ptr<platform::ChartPeer> peer_;
    std::unique_ptr<TStringList> title_;
    TColor titleColor_ = clBlack;
    TChartLegend legend_;
    TChartGradient gradient_;
    TChartBorder border_;
    bool bevels_ = false, orthogonal_ = true;
    int orthoAngle_ = 45, perspective_ = 0, tilt_ = 0;
    TColor axisFontColor_ = clBlack;
    int paletteIndex_ = 0;
    TMultiBar multiBar_ = mbSide;
    bool view3D_ = false;
    int depth_ = 35;
    bool axisVisible_ = true;
    int labelsAngle_ = 0;
    bool leftInverted_ = false;
    std::vector<TColor> palette_;
    std::vector<TChartSeries*> series_;
    double zoom_ = 1;
};
