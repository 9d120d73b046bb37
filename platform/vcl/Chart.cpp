/*
 * Draws a chart with its title, legend, axes, bars, lines, areas, points, bubbles, pies and map
 * polygons, and answers mouse questions about what lies under a point. Painting, bitmaps, SVG and
 * PDF go through one drawing routine, which also records the rectangles and outlines of what it
 * drew. Hit tests first repeat that drawing off-screen at the control's client size, because the
 * recorded geometry belongs to whichever drawing ran last. Series hold the data and a back pointer
 * to their chart; the chart holds plain pointers to its series, so both sides must be updated
 * together when one is added, removed or destroyed.
 */
#include "platform/vcl/Chart.h"

#include "platform/rtl/Numbers.h"
#include "platform/vcl/backend/Backend.h"

#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace platform {

// Keeps the geometry of the latest Draw. The fields are results, not settings: a reader that needs
// them at control size must call Layout first, since an export may have left them at another size.
class ChartPeer
{
public:
    // One clickable shape. For a map series index counts polygons; for the other kinds it counts
    // points.
    struct Hit
    {
        TChartSeries* series;
        int index;
        QPainterPath path;
    };
    // Kept in drawing order, so a search from the back finds the topmost shape first.
    std::vector<Hit> hits;
    // After DrawCategories has run, plot is the inner area between the axes, without the room
    // taken by their labels.
    QRect plot, legend;
    // These two run parallel to itemOf: entry i of each belongs to the same legend row. A check
    // rectangle is null when the legend shows no check boxes.
    std::vector<QRect> items, checks;
    std::vector<int> itemOf;   // series place, or point index when the legend lists the points of one pie
    bool legendPoints = false;
    // Narrow bands, five pixels thick, laid over the axis lines so that a click need not hit the
    // line exactly. They stay null when no axes are drawn.
    QRect valueAxis, categoryAxis;

    void Draw(TChart* c, QPainter& p, const QRect& r);
    // Geometry at the control's client size
    void Layout(TChart* c)
    {
        // The image is thrown away; only the fields that Draw fills matter. At least one pixel
        // each way is needed because a QPainter cannot paint on an empty image.
        QImage img(std::max(1, c->ClientWidth()), std::max(1, c->ClientHeight()), QImage::Format_RGB32);
        QPainter p(&img);
        Draw(c, p, img.rect());
    }

private:
    // Takes its own room out of area, so it has to run before plot is worked out from what is
    // left.
    void DrawLegend(TChart* c, QPainter& p, QRect& area);
    void DrawCategories(TChart* c, QPainter& p, const std::vector<TChartSeries*>& list);
    void DrawPies(TChart* c, QPainter& p, const std::vector<TChartSeries*>& list);
    void DrawMaps(TChart* c, QPainter& p, const std::vector<TChartSeries*>& list);
    // at is the middle of the lower edge of the text box, so unrotated text stands above it.
    void DrawMark(QPainter& p, TChartSeries* s, int i, QPoint at, const QFont& base);
};

namespace {

QColor Q(TColor c) { return ToQColor(c); }

// Mixes each channel on its own: t = 0 gives a and t = 1 gives b, so a red of 100 going to 200 at
// t = 0.25 becomes 125. t is not clamped here; callers keep it between 0 and 1.
QColor Blend(QColor a, QColor b, double t)
{
    return QColor(int(std::lround(a.red() + (b.red() - a.red()) * t)), int(std::lround(a.green() + (b.green() - a.green()) * t)),
                  int(std::lround(a.blue() + (b.blue() - a.blue()) * t)));
}

String Num(double v) { return FormatFloat(QStringLiteral("#,##0.##"), v); }

// The outline of a bar of style st in r; up: the bar's far end is its top (or its right end)
QPainterPath BarShape(TBarStyle st, const QRect& r, bool horizontal, bool up)
{
    QPainterPath path;
    const QRectF f(r.left(), r.top(), r.width(), r.height());
    // points along the bar: base at t = 0, far end at t = 1; across it from -1 to 1
    auto at = [&](double t, double across) {
        const double a = (across + 1) / 2;
        if (horizontal) {
            const double x = up ? f.left() + t * f.width() : f.right() - t * f.width();
            return QPointF(x, f.top() + a * f.height());
        }
        const double y = up ? f.bottom() - t * f.height() : f.top() + t * f.height();
        return QPointF(f.left() + a * f.width(), y);
    };
    switch (st) {
    case bsPyramid: case bsCone:
        path.moveTo(at(0, -1)); path.lineTo(at(1, 0)); path.lineTo(at(0, 1)); break;
    case bsInvPyramid:
        path.moveTo(at(1, -1)); path.lineTo(at(0, 0)); path.lineTo(at(1, 1)); break;
    case bsArrow: {
        // The head is as long as the bar is thick, written as a share of the bar's length and held
        // to half of it. A vertical bar 20 wide and 100 high gets 0.2, so its head takes the top
        // 20 pixels. The max with 1 avoids a division by zero.
        const double head = horizontal ? std::min(0.5, f.height() / std::max(1.0, f.width())) : std::min(0.5, f.width() / std::max(1.0, f.height()));
        path.moveTo(at(0, -0.5)); path.lineTo(at(1 - head, -0.5)); path.lineTo(at(1 - head, -1)); path.lineTo(at(1, 0));
        path.lineTo(at(1 - head, 1)); path.lineTo(at(1 - head, 0.5)); path.lineTo(at(0, 0.5));
        break;
    }
    case bsEllipse:
        // This shape and the two below look the same from both ends, so they ignore up. They
        // return early because their outlines are already closed.
        path.addEllipse(f);
        return path;
    case bsRoundRectangle:
        path.addRoundedRect(f, 5, 5);
        return path;
    default:
        path.addRect(f);
        return path;
    }
    path.closeSubpath();
    return path;
}

// The ellipse at the far end of a cylinder, or at the base of a cone
void DrawBarCap(QPainter& p, TBarStyle st, const QRect& r, bool horizontal, bool up, const QColor& fill)
{
    // The ellipse is a third as deep as the bar is thick, at least 2 pixels, and centred on the
    // edge, so half of it reaches past the bar. A bar 30 wide gets a cap 10 high.
    const int d = horizontal ? std::max(2, r.height() / 3) : std::max(2, r.width() / 3);
    const bool far = st == bsCilinder;
    QRect cap;
    if (horizontal) {
        // Comparing the two flags picks the edge: the far end of a rising bar and the base of a
        // falling one are both the right or top edge, the other two cases the left or bottom one.
        const int x = far == up ? r.right() : r.left();
        cap = QRect(x - d / 2, r.top(), d, r.height());
    } else {
        const int y = far == up ? r.top() : r.bottom();
        cap = QRect(r.left(), y - d / 2, r.width(), d);
    }
    p.setBrush(fill.lighter(130));
    p.drawEllipse(cap);
}

// A round step near range / 5: 1, 2 or 5 times a power of ten
double NiceStep(double range)
{
    // Guards the logarithm below, which has no finite value for zero or less.
    if (range <= 0)
        return 1;
    // A range of 7 gives raw = 1.4, mag = 1 and f = 1.4, so the step is 2. A range of 100 gives
    // raw = 20, mag = 10 and f = 2, so the step is 20. Since f is rounded up, the step is not
    // smaller than a fifth of the range, apart from floating-point rounding.
    const double raw = range / 5;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / mag;
    return (f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10) * mag;
}

// The joined points of a line: straight segments, or curves through every point
QPainterPath Curve(const QPolygon& pts, bool smooth)
{
    QPainterPath path;
    if (pts.isEmpty())
        return path;
    path.moveTo(pts[0]);
    for (int i = 1; i < int(pts.size()); ++i) {
        if (!smooth) {
            path.lineTo(pts[i]);
            continue;
        }
        // Catmull-Rom through the neighbours, as cubic pieces
        const QPointF p0 = pts[std::max(0, i - 2)], p1 = pts[i - 1], p2 = pts[i], p3 = pts[std::min(int(pts.size()) - 1, i + 1)];
        path.cubicTo(p1 + (p2 - p0) / 6, p2 - (p3 - p1) / 6, p2);
    }
    return path;
}

// A bar with rounded ends: the far end only (at the value) or both
QPainterPath RoundBar(const QRect& r, TBarRound round, int size, bool horizontal, bool up)
{
    QPainterPath path;
    // The radius is held to half the bar's thickness, so a size of 20 on a bar 24 wide gives 12
    // and the end becomes a half circle.
    const double rr = std::min<double>(size, (horizontal ? r.height() : r.width()) / 2.0);
    if (round == brBothEnds) {
        path.addRoundedRect(QRectF(r), rr, rr);
        return path;
    }
    // One end is rounded by rounding all four corners and then uniting the shape with a plain
    // rectangle that fills the two base corners again.
    QPainterPath full, end;
    full.addRoundedRect(QRectF(r), rr, rr);
    // the base end stays square: a plain rectangle over the base half
    QRectF base(r);
    if (horizontal) {
        base.setWidth(r.width() / 2.0);
        // The rectangle starts out over the left half. A bar growing to the left has its base on
        // the right, so it moves there; the + 1 is needed because QRect::right() is the last pixel
        // inside, not the edge after it.
        if (!up)
            base.moveRight(r.right() + 1);
    } else {
        base.setTop(r.top() + r.height() / 2.0);
        if (!up)
            base.moveTop(r.top());
    }
    // United into one path, so that an outline pen does not draw the seam between the two parts.
    end.addRect(base);
    return full.united(end);
}

}

void ChartPeer::DrawMark(QPainter& p, TChartSeries* s, int i, QPoint at, const QFont& base)
{
    const TSeriesMarks& m = *s->Marks();
    if (!m.Visible)
        return;
    // Total sums absolute values while v keeps its sign. Points of 30 and -10 give a total of 40
    // and marks of 75% and -25%. A total of zero shows 0% instead of dividing.
    const double total = s->Total();
    const double v = s->YValue(i);
    const String pct = total != 0 ? FormatFloat(QStringLiteral("0.##"), v * 100 / total) + u'%' : QStringLiteral("0%");
    String t;
    switch (m.Style) {
    case smsValue: t = Num(v); break;
    case smsPercent: case smsPercentRelative: t = pct; break;
    // Falls back to the value when the point has no label, so the mark is not blank. The styles
    // that combine the label with something else have no such fallback.
    case smsLabel: case smsLegend: t = s->Label(i).isEmpty() ? Num(v) : s->Label(i); break;
    case smsLabelPercent: t = s->Label(i) + u' ' + pct; break;
    case smsLabelValue: t = s->Label(i) + u' ' + Num(v); break;
    case smsPercentTotal: t = pct + QStringLiteral(" of ") + Num(total); break;
    case smsLabelPercentTotal: t = s->Label(i) + u' ' + pct + QStringLiteral(" of ") + Num(total); break;
    case smsXValue: t = Num(s->XValue(i)); break;
    case smsXY: t = Num(s->XValue(i)) + u' ' + Num(v); break;
    case smsSeriesTitle: t = s->Title(); break;
    case smsPointIndex: t = QString::number(i); break;
    case smsLabelPercentValue: t = s->Label(i) + u' ' + pct + u' ' + Num(v); break;
    }
    QFont f = base;
    // Turns points into pixels at 96 per inch, so 8 points become 11 pixels whatever the device's
    // own resolution is. Anything under 6 pixels is raised to 6.
    f.setPixelSize(std::max(6, int(std::lround(m.FontSize * 96.0 / 72.0))));
    f.setBold(m.Bold);
    p.save();
    p.setFont(f);
    const QFontMetrics fm(f);
    const int w = fm.horizontalAdvance(t) + 4, h = fm.height() + 2;
    // Moving the origin to the anchor makes the quarter turn below pivot around it. Turned text
    // reads upwards and its box lies to the left of the anchor instead of above it.
    p.translate(at);
    if (m.Angle == 90)
        p.rotate(-90);
    const QRect box(-w / 2, -h, w, h);
    if (!m.Transparent)
        p.fillRect(box, Q(clInfoBk));
    if (m.Frame) {
        p.setPen(Q(clBlack));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box.adjusted(0, 0, -1, -1));
    }
    p.setPen(Q(m.FontColor));
    p.drawText(box, Qt::AlignCenter, t);
    p.restore();
}

void ChartPeer::DrawLegend(TChart* c, QPainter& p, QRect& area)
{
    // Cleared before the visibility test, so that a hidden or empty legend leaves no rectangles
    // behind that could still be clicked.
    items.clear();
    checks.clear();
    itemOf.clear();
    legend = QRect();
    legendPoints = false;
    const TChartLegend& L = *c->Legend();
    if (!L.Visible)
        return;
    std::vector<String> texts;
    std::vector<TColor> colors;
    std::vector<bool> on;
    // With a single pie the colours tell slices apart, not series, so the rows list its points.
    // itemOf then holds point indexes, and legendPoints tells readers not to use them as series
    // indexes.
    const bool onePie = c->SeriesCount() == 1 && c->Series(0)->Kind() == ckPie;
    if (onePie) {
        legendPoints = true;
        TChartSeries* s = c->Series(0);
        for (int i = 0; i < s->Count(); ++i) {
            texts.push_back(s->Label(i));
            colors.push_back(s->ValueColor(i));
            on.push_back(s->Active());
            itemOf.push_back(i);
        }
    } else {
        for (int i = 0; i < c->SeriesCount(); ++i) {
            TChartSeries* s = c->Series(i);
            if (!s->ShowInLegend())
                continue;
            texts.push_back(s->Title());
            colors.push_back(s->DrawColor());
            // Inactive series keep their row, with the box unchecked; without it the user could
            // not switch them on again from the legend.
            on.push_back(s->Active());
            itemOf.push_back(i);
        }
    }
    if (texts.empty())
        return;
    const QFontMetrics fm(p.font());
    const int box = 10, gap = 4, rowH = std::max(fm.height(), box) + 2;
    // The space before the text: 14 pixels for the colour square and its gap, 28 when a check box
    // comes first.
    const int lead = (L.CheckBoxes ? box + gap : 0) + box + gap;
    int widest = 0;
    for (const String& t : texts)
        widest = std::max(widest, fm.horizontalAdvance(t));
    const bool vertical = L.Alignment == laLeft || L.Alignment == laRight;
    QSize size;
    if (vertical)
        size = QSize(lead + widest + 2 * gap, int(texts.size()) * rowH + 2 * gap);
    else {
        int w = 2 * gap;
        for (const String& t : texts)
            w += lead + fm.horizontalAdvance(t) + 2 * gap;
        // A legend at the top or bottom is a single row, cut to the available width. Its items do
        // not wrap.
        size = QSize(std::min(w, area.width()), rowH + 2 * gap);
    }
    // Each case places the legend against its edge, centres it along that edge and then pulls the
    // same edge of area inward past it. The + 1 on the right and bottom makes up for QRect's
    // inclusive edges: with area.right() at 395 and a width of 80 the legend runs from 312 to 391,
    // four pixels short of the edge.
    switch (L.Alignment) {
    case laLeft: legend = QRect(area.left() + 4, area.top() + (area.height() - size.height()) / 2, size.width(), size.height()); area.setLeft(legend.right() + 8); break;
    case laRight: legend = QRect(area.right() - 4 - size.width() + 1, area.top() + (area.height() - size.height()) / 2, size.width(), size.height()); area.setRight(legend.left() - 8); break;
    case laTop: legend = QRect(area.left() + (area.width() - size.width()) / 2, area.top() + 2, size.width(), size.height()); area.setTop(legend.bottom() + 6); break;
    case laBottom: legend = QRect(area.left() + (area.width() - size.width()) / 2, area.bottom() - 2 - size.height() + 1, size.width(), size.height()); area.setBottom(legend.top() - 6); break;
    }
    p.fillRect(legend, Q(L.Color));
    if (L.Frame) {
        p.setPen(Q(clBlack));
        p.setBrush(Qt::NoBrush);
        p.drawRect(legend.adjusted(0, 0, -1, -1));
    }
    int x = legend.left() + gap, y = legend.top() + gap;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const int tw = fm.horizontalAdvance(texts[i]);
        QRect item(x, y, lead + tw, rowH);
        int bx = x;
        QRect check;
        if (L.CheckBoxes) {
            check = QRect(bx, y + (rowH - box) / 2, box, box);
            p.setPen(Q(clBlack));
            p.setBrush(Q(clWhite));
            if (L.RadioButtons)
                p.drawEllipse(check.adjusted(0, 0, -1, -1));
            else
                p.drawRect(check.adjusted(0, 0, -1, -1));
            if (on[i]) {
                p.setBrush(Q(clBlack));
                if (L.RadioButtons)
                    p.drawEllipse(check.adjusted(3, 3, -4, -4));
                else
                    p.fillRect(check.adjusted(2, 2, -2, -2), Q(clBlack));
            }
            bx += box + gap;
        }
        p.fillRect(QRect(bx, y + (rowH - box) / 2, box, box), Q(colors[i]));
        p.setPen(Q(L.FontColor));
        p.drawText(QRect(bx + box + gap, y, tw + 1, rowH), Qt::AlignLeft | Qt::AlignVCenter, texts[i]);
        items.push_back(item);
        // Pushed even when it is null, to keep checks in step with items and itemOf.
        checks.push_back(check);
        if (vertical)
            y += rowH;
        else
            x += lead + tw + 2 * gap;
    }
}

void ChartPeer::DrawCategories(TChart* c, QPainter& p, const std::vector<TChartSeries*>& list)
{
    // One horizontal bar series turns the value axis for the whole plot, since the series share
    // one pair of axes.
    const bool horizontal = std::any_of(list.begin(), list.end(), [](TChartSeries* s) { return s->Kind() == ckHorizBar; });
    // Only bubbles use their x values for placing; as soon as another kind is present, points go
    // into equal category slots by index. For an empty list this is true as well, so a chart
    // without active series gets its axes but no category labels.
    const bool numericX = std::all_of(list.begin(), list.end(), [](TChartSeries* s) { return s->Kind() == ckBubble; });
    int n = 0;
    for (TChartSeries* s : list)
        n = std::max(n, s->Count());
    std::vector<String> labels(static_cast<std::size_t>(n));
    // The first series with a label for a slot names that slot; later series only fill the gaps.
    for (TChartSeries* s : list)
        for (int i = 0; i < s->Count(); ++i)
            if (labels[std::size_t(i)].isEmpty())
                labels[std::size_t(i)] = s->Label(i);
    std::vector<TChartSeries*> bars;
    for (TChartSeries* s : list)
        if (s->Kind() == ckBar || s->Kind() == ckHorizBar)
            bars.push_back(s);
    const TMultiBar mb = c->MultiBar();
    const bool stacked = mb == mbStacked || mb == mbStacked100;
    // value range
    double lo = 0, hi = 0;
    std::vector<double> posSum(static_cast<std::size_t>(n), 0.0), negSum(static_cast<std::size_t>(n), 0.0);
    for (TChartSeries* s : list)
        for (int i = 0; i < s->Count(); ++i) {
            const double v = s->YValue(i);
            if (stacked && (s->Kind() == ckBar || s->Kind() == ckHorizBar))
                (v >= 0 ? posSum : negSum)[std::size_t(i)] += v;
            else {
                // A bubble needs room for its whole radius, not just its centre.
                lo = std::min(lo, v - (s->Kind() == ckBubble ? s->Radius(i) : 0));
                hi = std::max(hi, v + (s->Kind() == ckBubble ? s->Radius(i) : 0));
            }
        }
    if (mb == mbStacked100 && !bars.empty())
        hi = std::max(hi, 100.0);
    else
        for (int i = 0; i < n; ++i) {
            hi = std::max(hi, posSum[std::size_t(i)]);
            lo = std::min(lo, negSum[std::size_t(i)]);
        }
    // Without data, or with nothing but zeros, the range would be empty and the scaling below
    // would divide by zero, so it becomes 0 to 1.
    if (hi <= lo)
        hi = lo + 1;
    double step = NiceStep(hi - lo);
    // Widens the range outwards to whole steps, so that labels fall on round values. A range of 0
    // to 87 has a step of 20 and becomes 0 to 100.
    lo = std::floor(lo / step) * step;
    hi = std::ceil(hi / step) * step;
    // zooming in shows the lower part of the range; what rises above it is cut at the plot's edge
    if (c->Zoom() > 1) {
        // lo stays where it is and the step is worked out again for the shorter range. With 0 to
        // 100 and a zoom of 1.25 the axis shows 0 to 80, again in steps of 20.
        hi = lo + (hi - lo) / c->Zoom();
        step = NiceStep(hi - lo);
    }
    double xlo = 0, xhi = std::max(1, n);
    if (numericX) {
        xlo = 1e300;
        xhi = -1e300;
        for (TChartSeries* s : list)
            for (int i = 0; i < s->Count(); ++i) {
                xlo = std::min(xlo, s->XValue(i) - s->Radius(i));
                xhi = std::max(xhi, s->XValue(i) + s->Radius(i));
            }
        // Covers a list without points, where the two limits still hold their starting values, and
        // points that share one x without a radius.
        if (xhi <= xlo) { xlo = 0; xhi = 1; }
    }

    const QFontMetrics fm(p.font());
    // room for the axis labels
    QRect area = plot;
    if (c->AxisVisible()) {
        int valueW = 0;
        // The widest value label decides how much room the left side needs. The extra half step in
        // the condition keeps the last label from being lost to rounding errors that add up in v.
        for (double v = lo; v <= hi + step / 2; v += step)
            valueW = std::max(valueW, fm.horizontalAdvance(Num(v)));
        int catW = 0;
        for (const String& l : labels)
            catW = std::max(catW, fm.horizontalAdvance(l));
        if (!horizontal) {
            area.setLeft(area.left() + valueW + 8);
            // Labels turned by 90 degrees need their width as height, so the longest one sets the
            // room below the axis.
            area.setBottom(area.bottom() - (c->BottomLabelsAngle() == 90 ? catW + 8 : fm.height() + 6));
        } else {
            area.setLeft(area.left() + catW + 8);
            area.setBottom(area.bottom() - fm.height() - 6);
        }
    }
    // Stored back so that PlotRect reports the area the data is really drawn in.
    plot = area;
    const bool inverted = c->LeftAxisInverted();
    // value -> pixel along the value axis, category slot -> pixel along the other
    auto vpos = [&](double v) {
        const double t = (v - lo) / (hi - lo);
        if (horizontal)
            return area.left() + t * (area.width() - 1);
        return inverted ? area.top() + t * (area.height() - 1) : area.bottom() - t * (area.height() - 1);
    };
    const double slot = horizontal ? double(area.height()) / std::max(1, n) : double(area.width()) / std::max(1, n);
    // Takes fractions as well: i gives the start of a slot and i + 0.5 its middle.
    auto cpos = [&](double i) { return horizontal ? area.top() + i * slot : area.left() + i * slot; };
    auto xpos = [&](double x) { return area.left() + (x - xlo) / (xhi - xlo) * (area.width() - 1); };

    // axes and their labels
    p.setPen(Q(c->AxisFontColor()));
    if (c->AxisVisible()) {
        for (double v = lo; v <= hi + step / 2; v += step) {
            const int at = int(std::lround(vpos(v)));
            // Adding up steps can leave a tiny remainder where zero is meant, which might be
            // printed as a negative zero. Anything below a millionth of a step is shown as 0.
            const String t = Num(std::abs(v) < step / 1e6 ? 0 : v);
            if (!horizontal)
                p.drawText(QRect(plot.left() - fm.horizontalAdvance(t) - 6, at - fm.height() / 2, fm.horizontalAdvance(t) + 1, fm.height()), Qt::AlignRight, t);
            else
                p.drawText(QRect(at - fm.horizontalAdvance(t) / 2, area.bottom() + 4, fm.horizontalAdvance(t) + 1, fm.height()), Qt::AlignLeft, t);
        }
        if (!numericX)
            for (int i = 0; i < n; ++i) {
                const String& t = labels[std::size_t(i)];
                const int mid = int(std::lround(cpos(i + 0.5)));
                if (!horizontal) {
                    if (c->BottomLabelsAngle() == 90) {
                        p.save();
                        // After the quarter turn the text runs upwards and ends just below the
                        // axis, hence the right alignment and the rectangle that lies wholly on
                        // the negative side of the origin. Half the ascent centres the letters on
                        // the slot.
                        p.translate(mid + fm.ascent() / 2, area.bottom() + 4);
                        p.rotate(-90);
                        p.drawText(QRect(-fm.horizontalAdvance(t) - 1, -fm.ascent(), fm.horizontalAdvance(t) + 1, fm.height()), Qt::AlignRight, t);
                        p.restore();
                    } else
                        p.drawText(QRect(mid - fm.horizontalAdvance(t) / 2, area.bottom() + 4, fm.horizontalAdvance(t) + 1, fm.height()), Qt::AlignLeft, t);
                } else
                    p.drawText(QRect(area.left() - fm.horizontalAdvance(t) - 6, mid - fm.height() / 2, fm.horizontalAdvance(t) + 1, fm.height()), Qt::AlignLeft, t);
            }
        p.drawLine(area.left(), area.top(), area.left(), area.bottom());
        p.drawLine(area.left(), area.bottom(), area.right(), area.bottom());
        valueAxis = horizontal ? QRect(area.left(), area.bottom() - 2, area.width(), 5) : QRect(area.left() - 2, area.top(), 5, area.height());
        categoryAxis = horizontal ? QRect(area.left() - 2, area.top(), 5, area.height()) : QRect(area.left(), area.bottom() - 2, area.width(), 5);
    }

    // The pixel where filled areas end. Zooming can move zero out of the range: -100 to 100 at a
    // zoom of 4 shows -100 to -50, and the clamp then puts the base at the plot's edge.
    const int zero = int(std::lround(vpos(std::clamp(0.0, lo, hi))));
    p.save();
    // Without zoom the clip reaches up to row 0, so marks and the raised faces of 3D bars may
    // stand above the plot. When zoomed it stops at the plot's top, as values beyond the range
    // would otherwise run over the title.
    p.setClipRect(area.adjusted(0, c->Zoom() > 1 ? 0 : -area.top(), 0, 0), Qt::IntersectClip);
    // The height each slot's stack has reached so far, per sign. They live outside the series loop
    // because every bar series continues where the one before it stopped.
    std::vector<double> posBase(static_cast<std::size_t>(n), 0.0), negBase(static_cast<std::size_t>(n), 0.0);
    // A slot of 80 pixels at 20 percent gives a depth of 4. Narrow slots still get 2, so the side
    // faces do not vanish.
    const int depth = c->View3D() ? std::max(2, int(slot * c->Chart3DPercent() / 400)) : 0;
    int barPlace = 0;
    // The number of bars that share a slot side by side. In the other modes it is 1 and each bar
    // takes the full bar width.
    const int sideCount = (mb == mbSide || mb == mbSideAll) ? std::max<int>(1, int(bars.size())) : 1;
    for (TChartSeries* s : list) {
        const QColor col = Q(s->DrawColor());
        const double opacity = (100 - s->Transparency()) / 100.0;
        switch (s->Kind()) {
        case ckBar:
        case ckHorizBar: {
            // Bars use 70 percent of the slot and the rest is the gap. With a slot of 100 and two
            // series side by side each bar is 35 wide, and the bars start at 15 and 50.
            const double inner = slot * 0.7;
            const double w = inner / sideCount;
            for (int i = 0; i < s->Count(); ++i) {
                double v = s->YValue(i), base = 0;
                if (stacked) {
                    if (mb == mbStacked100) {
                        // negSum is zero or less, so subtracting it adds up the sizes. Values of
                        // 30 and 10 give a total of 40 and shares of 75 and 25, which stack up to
                        // 100.
                        const double tot = posSum[std::size_t(i)] - negSum[std::size_t(i)];
                        v = tot != 0 ? v * 100 / tot : 0;
                    }
                    // A reference, so that adding v below moves the stack on for the next series.
                    double& b = v >= 0 ? posBase[std::size_t(i)] : negBase[std::size_t(i)];
                    base = b;
                    b += v;
                }
                const double start = cpos(i) + (slot - inner) / 2 + (sideCount > 1 ? barPlace * w : 0);
                const double a = vpos(base), b = vpos(base + v);
                // Built from two corner points, both of which QRect counts as inside. Across the
                // bar the end is therefore reduced by one, so neighbours do not overlap; along the
                // value axis a bar of value zero still shows as a line one pixel thick.
                QRect r = horizontal ? QRect(QPoint(int(std::lround(std::min(a, b))), int(std::lround(start))),
                                             QPoint(int(std::lround(std::max(a, b))), int(std::lround(start + w)) - 1))
                                     : QRect(QPoint(int(std::lround(start)), int(std::lround(std::min(a, b)))),
                                             QPoint(int(std::lround(start + w)) - 1, int(std::lround(std::max(a, b)))));
                p.setOpacity(opacity);
                const QColor fill = Q(s->ValueColor(i));
                // The side and top faces are drawn before the front so that the front covers their
                // shared edges. The 1 added to the right edge closes the gap left by QRect's
                // inclusive right().
                if (depth) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(fill.darker(130));
                    p.drawPolygon(QPolygon({r.topRight() + QPoint(1, 0), r.topRight() + QPoint(1 + depth, -depth),
                                            r.bottomRight() + QPoint(1 + depth, -depth), r.bottomRight() + QPoint(1, 0)}));
                    p.setBrush(fill.lighter(120));
                    p.drawPolygon(QPolygon({r.topLeft(), r.topLeft() + QPoint(depth, -depth),
                                            r.topRight() + QPoint(1 + depth, -depth), r.topRight() + QPoint(1, 0)}));
                }
                // Compares pixels, not values, so it also holds for an inverted axis, where
                // positive bars run downwards. A bar without length counts as up.
                const bool up = horizontal ? b >= a : b <= a;   // the bar grows away from its base
                const TSeriesLook& look = *s->Look();
                QPainterPath path = look.Round != brNone && s->BarStyle() == bsRoundRectangle
                                        ? RoundBar(r, look.Round, look.RoundSize, horizontal, up)
                                        : BarShape(s->BarStyle(), r, horizontal, up);
                // Drawn before the bar, which then covers all but the offset rim. The shadow is
                // not part of the recorded path, so clicks on it do not hit the bar.
                if (look.Shadow && look.ShadowSize > 0) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(QColor(0, 0, 0, 60));
                    p.drawPath(path.translated(look.ShadowSize, look.ShadowSize));
                }
                p.setPen(look.OutlineVisible ? QPen(Q(clBlack), std::max(1, look.PenWidth)) : QPen(Qt::NoPen));
                if (s->BarStyle() == bsRectGradient) {
                    QLinearGradient lg(horizontal ? QPointF(r.left(), 0) : QPointF(0, r.bottom()),
                                       horizontal ? QPointF(r.right(), 0) : QPointF(0, r.top()));
                    lg.setColorAt(0, fill.darker(160));
                    lg.setColorAt(1, fill);
                    p.setBrush(lg);
                } else
                    p.setBrush(fill);
                p.drawPath(path);
                p.setPen(Qt::NoPen);
                if (s->BarStyle() == bsCilinder || s->BarStyle() == bsCone)
                    DrawBarCap(p, s->BarStyle(), r, horizontal, up, fill);
                p.setOpacity(1);
                hits.push_back({s, i, path});
                const bool onBar = s->Marks()->OnBar;
                // DrawMark places its text above the anchor. A mark over a rising bar therefore
                // needs only 2 pixels of distance, while one under a falling bar is moved 16 down
                // to make room for the text itself.
                const QPoint end = horizontal ? QPoint(onBar ? (up ? r.right() - 20 : r.left() + 20) : (up ? r.right() + 20 : r.left() - 20), r.center().y() + 6)
                                              : QPoint(r.center().x(), onBar ? (up ? r.top() + 16 : r.bottom() - 2) : (up ? r.top() - 2 : r.bottom() + 16));
                DrawMark(p, s, i, end, p.font());
            }
            // Only bar series move the place on, so lines mixed in between leave no gap among the
            // bars.
            if (sideCount > 1)
                ++barPlace;
            break;
        }
        case ckLine:
        case ckArea:
        case ckPoint:
        case ckBubble: {
            QPolygon pts;
            for (int i = 0; i < s->Count(); ++i) {
                const double x = numericX ? xpos(s->XValue(i)) : cpos(i + 0.5);
                pts << QPoint(int(std::lround(x)), int(std::lround(vpos(s->YValue(i)))));
            }
            p.setOpacity(opacity);
            const TSeriesLook& look = *s->Look();
            // An empty polygon gives an empty path, so a series without points passes through here
            // harmlessly.
            const QPainterPath curve = Curve(pts, look.Smoothed);
            if (s->Kind() == ckArea && !pts.isEmpty()) {
                p.setPen(Qt::NoPen);
                p.setBrush(col);
                if (look.Smoothed) {
                    QPainterPath poly = curve;
                    // Closes the filled shape by going down to the zero line under the last point
                    // and back under the first. Only the upper edge is stroked afterwards, using
                    // the open curve.
                    poly.lineTo(QPointF(pts.last().x(), zero));
                    poly.lineTo(QPointF(pts.first().x(), zero));
                    poly.closeSubpath();
                    p.drawPath(poly);
                } else {
                    QPolygon poly = pts;
                    poly << QPoint(pts.last().x(), zero) << QPoint(pts.first().x(), zero);
                    p.drawPolygon(poly);
                }
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(col.darker(150), std::max(1, look.PenWidth)));
                if (look.Smoothed)
                    p.drawPath(curve);
                else
                    p.drawPolyline(pts);
            } else if (s->Kind() == ckLine) {
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(col, std::max(1, look.PenWidth)));
                if (look.Smoothed)
                    p.drawPath(curve);
                else
                    p.drawPolyline(pts);
            }
            // Lines and areas go through this loop too, although they draw nothing here: it
            // records the click targets around their points.
            for (int i = 0; i < int(pts.size()); ++i) {
                QPainterPath path;
                if (s->Kind() == ckBubble) {
                    // The radius is measured in units of the value axis and used for both
                    // directions, so bubbles stay round whatever the scale of the x axis. The
                    // absolute value is needed because pixel rows count downwards.
                    const double rr = std::abs(vpos(s->YValue(i) + s->Radius(i)) - vpos(s->YValue(i)));
                    const QRectF e(pts[i].x() - rr, pts[i].y() - rr, 2 * rr, 2 * rr);
                    p.setPen(look.OutlineVisible ? QPen(Q(clBlack), std::max(1, look.PenWidth)) : QPen(Qt::NoPen));
                    p.setBrush(Q(s->ValueColor(i)));
                    p.drawEllipse(e);
                    path.addEllipse(e);
                } else {
                    // The click target reaches this far on each side of the point. Lines and areas
                    // use 3, a square of 7 by 7 pixels; a point symbol of size 4 gets 9 by 9.
                    const int half = s->Kind() == ckPoint ? std::max(1, look.PointerSize) : 3;
                    const QRect e(pts[i].x() - half, pts[i].y() - half, 2 * half + 1, 2 * half + 1);
                    if (s->Kind() == ckPoint) {
                        p.setPen(look.OutlineVisible ? QPen(Q(clBlack), std::max(1, look.PenWidth)) : QPen(Qt::NoPen));
                        p.setBrush(Q(s->ValueColor(i)));
                        if (look.Pointer == psCircle)
                            p.drawEllipse(e.adjusted(0, 0, -1, -1));
                        else
                            p.drawRect(e.adjusted(0, 0, -1, -1));
                    }
                    if (look.Pointer == psCircle && s->Kind() == ckPoint)
                        path.addEllipse(QRectF(e));
                    else
                        path.addRect(e);
                }
                hits.push_back({s, i, path});
            }
            p.setOpacity(1);
            // A second pass, so that the series' later points do not cover the text of earlier
            // ones. The mark sits 5 pixels above its point.
            for (int i = 0; i < int(pts.size()); ++i)
                DrawMark(p, s, i, pts[i] - QPoint(0, 5), p.font());
            break;
        }
        default:
            break;
        }
    }
    p.restore();
}

void ChartPeer::DrawPies(TChart* c, QPainter& p, const std::vector<TChartSeries*>& list)
{
    (void)c;
    const int n = int(list.size());
    const int cellW = plot.width() / std::max(1, n);
    for (int k = 0; k < n; ++k) {
        TChartSeries* s = list[std::size_t(k)];
        const QRect cell(plot.left() + k * cellW, plot.top(), cellW, plot.height());
        const TSeriesLook& look = *s->Look();
        // Space around the pie for the marks, which DrawMark places outside the rim.
        const int room = s->Marks()->Visible ? 24 : 4;
        const int radius = std::max(4, std::min(cell.width(), cell.height()) / 2 - room);
        const int explode = radius * std::clamp(look.ExplodeBiggest, 0, 100) / 100;
        // The pie shrinks by the distance its biggest slice moves out, so that slice still fits in
        // the cell. A radius of 100 with ExplodeBiggest at 20 gives a shift of 20 and a pie of
        // radius 80.
        const int r0 = std::max(4, radius - explode);
        // a pie that is not circled fills its cell's shape
        const int rx = look.Circled ? r0 : std::max(4, cell.width() / 2 - room - explode);
        const int ry = look.Circled ? r0 : std::max(4, cell.height() / 2 - room - explode);
        const QRect box(cell.center().x() - rx, cell.center().y() - ry, 2 * rx, 2 * ry);
        const double total = s->Total();
        int biggest = -1;
        for (int i = 0; i < s->Count(); ++i)
            if (biggest < 0 || std::abs(s->YValue(i)) > std::abs(s->YValue(biggest)))
                biggest = i;
        // Qt measures pie angles in sixteenths of a degree, anticlockwise from three o'clock.
        // Starting at 90 degrees puts the first slice at twelve o'clock, and Rotation moves that
        // start clockwise.
        double angle = (90 - look.Rotation) * 16;
        p.setOpacity((100 - s->Transparency()) / 100.0);
        for (int i = 0; i < s->Count(); ++i) {
            const double v = std::abs(s->YValue(i));
            // A quarter of the total gives 90 degrees, or 1440 units. Total adds absolute values
            // as well, so the slices fill the circle whatever the signs; a total of zero gives
            // empty slices.
            const double span = total > 0 ? v / total * 360 * 16 : 0;
            const double midA = (angle + span / 2) / 16 * M_PI / 180;
            // Moves the slice along its own middle line. The sine is negated because angles count
            // upwards and pixel rows downwards.
            const QPoint off = i == biggest && explode > 0 ? QPoint(int(explode * std::cos(midA)), -int(explode * std::sin(midA))) : QPoint();
            const QRect at = box.translated(off);
            p.setPen(look.OutlineVisible ? QPen(Q(clBlack), std::max(1, look.FrameWidth)) : QPen(Qt::NoPen));
            p.setBrush(Q(s->ValueColor(i)));
            p.drawPie(at, int(std::lround(angle)), int(std::lround(span)));
            if (look.Bevel > 0) {
                // the rim: a darker ring inside the slice
                const int d = std::max(1, std::min(rx, ry) * std::min(look.Bevel, 50) / 100);
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(Q(s->ValueColor(i)).darker(140), d, Qt::SolidLine, Qt::FlatCap));
                p.drawArc(at.adjusted(d / 2, d / 2, -d / 2, -d / 2), int(std::lround(angle)), int(std::lround(span)));
            }
            QPainterPath path;
            path.moveTo(at.center());
            path.arcTo(QRectF(at), angle / 16, span / 16);
            path.closeSubpath();
            hits.push_back({s, i, path});
            const double mid = (angle + span / 2) / 16 * M_PI / 180;
            DrawMark(p, s, i, QPoint(at.center().x() + int((rx + 14) * std::cos(mid)), at.center().y() - int((ry + 14) * std::sin(mid)) + 6), p.font());
            // The running angle keeps its fraction and is rounded only when drawn, so rounding
            // errors do not add up into a gap at the last slice.
            angle += span;
        }
        p.setOpacity(1);
    }
}

void ChartPeer::DrawMaps(TChart* c, QPainter& p, const std::vector<TChartSeries*>& list)
{
    int minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
    for (TChartSeries* s : list)
        for (const TMapPolygon& poly : s->polygons_)
            for (const TPoint& pt : poly.Points) {
                minX = std::min(minX, pt.X); maxX = std::max(maxX, pt.X);
                minY = std::min(minY, pt.Y); maxY = std::max(maxY, pt.Y);
            }
    // Holds only when no polygon has a point, since the limits then still have their starting
    // values.
    if (minX > maxX)
        return;
    const double sx = double(plot.width() - 1) / std::max(1, maxX - minX);
    const double sy = double(plot.height() - 1) / std::max(1, maxY - minY);
    // The smaller scale serves both directions, which keeps the map's proportions; the offsets
    // below centre it in the direction with space left over.
    const double sc = std::min(sx, sy);
    const int ox = plot.left() + int((plot.width() - 1 - (maxX - minX) * sc) / 2);
    const int oy = plot.top() + int((plot.height() - 1 - (maxY - minY) * sc) / 2);
    const bool inverted = c->LeftAxisInverted();
    auto map = [&](const TPoint& pt) {
        const int x = ox + int(std::lround((pt.X - minX) * sc));
        // Map coordinates grow upwards, so y is counted down from maxY unless the axis is
        // inverted.
        const int y = inverted ? oy + int(std::lround((pt.Y - minY) * sc)) : oy + int(std::lround((maxY - pt.Y) * sc));
        return QPoint(x, y);
    };
    for (TChartSeries* s : list) {
        for (int i = 0; i < int(s->polygons_.size()); ++i) {
            const TMapPolygon& poly = s->polygons_[std::size_t(i)];
            QPolygon q;
            for (const TPoint& pt : poly.Points)
                q << map(pt);
            p.setPen(QPen(Q(clBlack), 1));
            p.setBrush(poly.Transparent ? QBrush(Qt::NoBrush) : QBrush(Q(s->RangeColor(poly.Z))));
            p.drawPolygon(q);
            QPainterPath path;
            path.addPolygon(q);
            path.closeSubpath();
            // Transparent polygons are recorded as well, so they answer clicks although they show
            // no fill.
            hits.push_back({s, i, path});
            if (s->Marks()->Visible && !poly.Text.isEmpty()) {
                const QPoint at = q.boundingRect().center();
                const QFontMetrics fm(p.font());
                p.setPen(Q(s->Marks()->FontColor));
                p.drawText(QRect(at.x() - fm.horizontalAdvance(poly.Text) / 2, at.y() - fm.height() / 2, fm.horizontalAdvance(poly.Text) + 1, fm.height()), Qt::AlignLeft, poly.Text);
            }
        }
    }
}

// Fills the geometry fields while it paints. The order matters: title and legend take their room
// out of area first, and plot is what remains for the series.
void ChartPeer::Draw(TChart* c, QPainter& p, const QRect& r)
{
    // hits and the axis bands are filled only by some of the drawing paths, so leftovers of the
    // previous drawing have to go first. Otherwise a chart that changed to a pie would still
    // answer clicks on its old axes.
    hits.clear();
    valueAxis = categoryAxis = QRect();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setClipRect(r);
    const TChartGradient& g = *c->Gradient();
    if (g.Visible) {
        // bands from the start colour at the top to the end colour at the bottom, through the middle one
        const QColor a = Q(g.StartColor), b = Q(g.EndColor);
        const bool mid = g.MidColor != clNone;
        const QColor m = mid ? Q(g.MidColor) : QColor();
        for (int y = 0; y < r.height(); ++y) {
            const double t = r.height() > 1 ? double(y) / (r.height() - 1) : 0;
            // With a middle colour each half of the height is its own blend: a quarter of the way
            // down t is 0.25, which gives an even mix of start and middle colour.
            QColor col = !mid ? Blend(a, b, t) : t < 0.5 ? Blend(a, m, t * 2) : Blend(m, b, (t - 0.5) * 2);
            p.fillRect(QRect(r.left(), r.top() + y, r.width(), 1), col);
        }
    } else
        p.fillRect(r, Q(c->Color()));
    QFont font = MakeQFont(*c->Font());
    p.setFont(font);
    QRect area = r.adjusted(4, 4, -4, -4);
    // title
    if (c->Title()->Count() > 0) {
        QFont tf = font;
        tf.setBold(true);
        p.setFont(tf);
        const QFontMetrics fm(tf);
        p.setPen(Q(c->TitleColor()));
        for (int i = 0; i < c->Title()->Count(); ++i) {
            p.drawText(QRect(area.left(), area.top(), area.width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop, c->Title()->Get(i));
            area.setTop(area.top() + fm.height());
        }
        area.setTop(area.top() + 4);
        p.setFont(font);
    }
    DrawLegend(c, p, area);
    plot = area.adjusted(4 + c->MarginLeft, 4 + c->MarginTop, -4 - c->MarginRight, -4 - c->MarginBottom);
    // Margins larger than the space available would leave no plot, so they are dropped in that
    // case.
    if (plot.width() < 1 || plot.height() < 1)
        plot = area.adjusted(4, 4, -4, -4);
    std::vector<TChartSeries*> cats, pies, maps;
    for (int i = 0; i < c->SeriesCount(); ++i) {
        TChartSeries* s = c->Series(i);
        if (!s->Active())
            continue;
        (s->Kind() == ckPie ? pies : s->Kind() == ckMap ? maps : cats).push_back(s);
    }
    if (!maps.empty())
        DrawMaps(c, p, maps);
    // Pies are drawn only when no active series needs axes, while maps are drawn underneath in
    // either case. With no active series at all the empty axes are shown.
    if (!pies.empty() && cats.empty())
        DrawPies(c, p, pies);
    else if (!cats.empty() || (maps.empty() && pies.empty()))
        DrawCategories(c, p, cats);
    // Lifts the clip so that the frame lines on the edge are drawn in full; the restore at the end
    // brings back the caller's clip.
    p.setClipping(false);
    if (c->Bevels()) {
        p.setPen(QPen(QColor(255, 255, 255), 1));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(QPen(QColor(128, 128, 128), 1));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
    const TChartBorder& b = *c->Border();
    if (b.Visible && b.Width > 0) {
        const int w = b.Width;
        p.setPen(QPen(Q(b.Color), w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        // A pen paints half its width on each side of the line. Moving the rectangle in by that
        // half, 1.5 pixels for a width of 3, keeps the border inside r.
        p.drawRect(QRectF(r).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0));
    }
    p.restore();
}

}

// ---------------------------------------------------------------------------------------------------------
// Palettes

namespace {
// A named list of colours. The red byte is the lowest one, so 0x0000FF is red and 0xFF0000 is
// blue.
struct PaletteDef
{
    const char* name;
    std::vector<TColor> colors;   // $00BBGGRR
};

const std::vector<PaletteDef>& Palettes()
{
    // Built at the first call and kept for the rest of the run, so the reference returned stays
    // valid.
    static const std::vector<PaletteDef> all = {
        {"Implicit", {}},
        {"Pastel", {0xE6C8A0, 0xA0D2F0, 0xB4E6B4, 0xC8B4F0, 0xF0E6A0, 0xA0B4E6, 0xD2D2D2, 0xE6A0C8, 0xA0E6E6, 0xC8E6A0}},
        {"Pamant", {0x2A4A6B, 0x3C6E8C, 0x5A8CA0, 0x466446, 0x78A078, 0x28508C, 0x6496B4, 0x3C3C5A, 0x82B4C8, 0x506E50}},
        {"Mare", {0x8C4614, 0xB4783C, 0xD2A064, 0x6E6414, 0xA09632, 0xC8C8A0, 0x503C14, 0xE6D2B4, 0x786428, 0xDCC88C}},
        {"Foc", {0x0000C8, 0x0050F0, 0x0096FF, 0x00C8FF, 0x3CE6FF, 0x14148C, 0x2864DC, 0x0A3CA0, 0x50B4FF, 0x000078}},
        {"Gri", {0x202020, 0x404040, 0x606060, 0x808080, 0xA0A0A0, 0xC0C0C0, 0x303030, 0x707070, 0xB0B0B0, 0x505050}},
        {"Curcubeu", {0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF0080, 0x8000FF, 0x80FF00, 0x0080C0}},
        {"Clasic", {0x0000FF, 0x00FF00, 0xFFFF00, 0xFF0000, 0x00FFFF, 0x808080, 0xFF00FF, 0x800000, 0x008080, 0x000080,
                    0x808000, 0x800080}},
    };
    return all;
}
}

int ChartPaletteCount() { return int(Palettes().size()); }

String ChartPaletteName(int index)
{
    return index >= 0 && index < ChartPaletteCount() ? QString::fromLatin1(Palettes()[std::size_t(index)].name) : String();
}

std::vector<TColor> ChartPaletteColors(int index)
{
    // An index outside the table gives an empty list instead of an error; ApplyPalette relies on
    // that.
    return index >= 0 && index < ChartPaletteCount() ? Palettes()[std::size_t(index)].colors : std::vector<TColor>();
}

void TChart::ApplyPalette(int index)
{
    paletteIndex_ = index;
    const std::vector<TColor> c = ChartPaletteColors(index);
    // An empty list leaves the colours in use as they are, so the chart is not left without a
    // palette.
    if (!c.empty())
        palette_ = c;
    Invalidate();
}

// ---------------------------------------------------------------------------------------------------------
// Series

TChartSeries::TChartSeries(TComponent* AOwner, TChartKind kind) : TComponent(AOwner), kind_(kind)
{
    look_.OutlineVisible = kind != ckBar && kind != ckHorizBar;
    if (kind == ckLine)
        look_.PenWidth = 2;
}

TChartSeries::~TChartSeries()
{
    // Takes the series out of the chart's list, which would otherwise keep a pointer to a
    // destroyed object.
    if (chart_)
        chart_->RemoveSeries(this);
}

// Setting the chart it already has does nothing, so the series keeps its place in the order.
// Passing null only detaches it.
void TChartSeries::SetParentChart(TChart* c)
{
    if (c == chart_)
        return;
    if (chart_)
        chart_->RemoveSeries(this);
    if (c)
        c->AddSeries(this);
}

void TChartSeries::Changed()
{
    if (chart_)
        chart_->Invalidate();
}

int TChartSeries::Add(double value, const String& label, TColor color)
{
    // The x value is the point's own place, taken before the point is appended: the third point
    // gets 2.
    points_.push_back({double(points_.size()), value, 0, label, color});
    Changed();
    return int(points_.size()) - 1;
}

int TChartSeries::AddXY(double x, double y, const String& label, TColor color)
{
    points_.push_back({x, y, 0, label, color});
    Changed();
    return int(points_.size()) - 1;
}

int TChartSeries::AddBubble(double x, double y, double radius, const String& label, TColor color)
{
    points_.push_back({x, y, radius, label, color});
    Changed();
    return int(points_.size()) - 1;
}

void TChartSeries::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("Point index out of bounds (%1)").arg(index));
    // Later points move down by one index but keep their stored x values.
    points_.erase(points_.begin() + index);
    Changed();
}

void TChartSeries::Clear()
{
    points_.clear();
    polygons_.clear();
    Changed();
}

// Adds sizes without signs, to match the pie slices, which are drawn from absolute values too.
// Values of 30 and -10 give 40.
double TChartSeries::Total() const
{
    double t = 0;
    for (const Point& p : points_)
        t += std::abs(p.y);
    return t;
}

// A colour set on the series wins. Otherwise a map uses its start colour and other kinds take the
// palette entry for their place in the chart, starting over when the palette runs out, so moving a
// series can change its colour. Red is left for a series without a chart or a palette.
TColor TChartSeries::DrawColor() const
{
    if (color_ == clDefault && kind_ == ckMap)
        return startColor_;
    if (color_ != clDefault || !chart_ || chart_->palette_.empty())
        return color_ == clDefault ? clRed : color_;
    return chart_->palette_[std::size_t(std::max(0, chart_->SeriesIndex(this))) % chart_->palette_.size()];
}

TColor TChartSeries::ValueColor(int i) const
{
    // at() throws for an index outside the points, so callers have to stay below Count().
    const Point& p = points_.at(std::size_t(i));
    if (p.color != clDefault)
        return p.color;
    // slices of a pie take the palette one by one
    if (kind_ == ckPie && chart_ && !chart_->palette_.empty())
        return chart_->palette_[std::size_t(i) % chart_->palette_.size()];
    return DrawColor();
}

int TChartSeries::AddPolygon(const std::vector<TPoint>& points, const String& text, double z, bool transparent)
{
    polygons_.push_back({points, text, z, transparent});
    Changed();
    return int(polygons_.size()) - 1;
}

// Places z between the lowest and highest Z of the filled polygons and mixes the two end colours
// accordingly. With filled polygons from 10 to 30, a z of 15 gives a quarter of the way.
TColor TChartSeries::RangeColor(double z) const
{
    double lo = 0, hi = 0;
    // The first filled polygon sets both limits. Starting from zero instead would stretch the
    // range whenever all Z values lie on one side of it.
    bool any = false;
    for (const TMapPolygon& p : polygons_)
        if (!p.Transparent) {
            lo = any ? std::min(lo, p.Z) : p.Z;
            hi = any ? std::max(hi, p.Z) : p.Z;
            any = true;
        }
    // When all filled polygons share one Z, or none is filled, there is no range to divide by and
    // the start colour is used.
    const double t = hi > lo ? std::clamp((z - lo) / (hi - lo), 0.0, 1.0) : 0;
    const QColor c = platform::Blend(platform::ToQColor(startColor_), platform::ToQColor(endColor_), t);
    return platform::FromQColor(c);
}

int TChartSeries::Clicked(int x, int y) const
{
    if (!chart_)
        return -1;
    // Paints the whole chart off-screen to bring the outlines up to date, so each call costs a
    // full drawing.
    chart_->peer_->Layout(chart_);
    const auto& hits = chart_->peer_->hits;
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        if (it->series == this && it->path.contains(QPointF(x + 0.5, y + 0.5)))
            return it->index;
    return -1;
}

// ---------------------------------------------------------------------------------------------------------
// Chart

TChart::TChart(TComponent* AOwner)
    : TCustomControl(AOwner), peer_(std::make_unique<platform::ChartPeer>()), title_(std::make_unique<TStringList>())
{
    SetControlStyle({csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
    SetColor(clWhite);
    SetBounds(0, 0, 400, 250);
    palette_ = {0x0000FF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFFFFFF, 0x808080, 0xFF00FF, 0x800000,
                0x008080, 0x000080, 0x808000, 0x800080};
    title_->OnChange = [this](TObject*) { Invalidate(); };
}

TChart::~TChart()
{
    // The chart does not delete the series here. Clearing their back pointers keeps a series that
    // outlives the chart from calling into it in its own destructor.
    for (TChartSeries* s : series_)
        s->chart_ = nullptr;
}

int TChart::SeriesIndex(const TChartSeries* s) const
{
    const auto it = std::find(series_.begin(), series_.end(), s);
    return it == series_.end() ? -1 : int(it - series_.begin());
}

void TChart::AddSeries(TChartSeries* s)
{
    if (!s || SeriesIndex(s) >= 0)
        return;
    // A series belongs to one chart at a time, so the old chart has to let go before the back
    // pointer changes.
    if (s->chart_)
        s->chart_->RemoveSeries(s);
    series_.push_back(s);
    s->chart_ = this;
    s->FreeNotification(this);
    Invalidate();
}

void TChart::RemoveSeries(TChartSeries* s)
{
    const int i = SeriesIndex(s);
    if (i < 0)
        return;
    series_.erase(series_.begin() + i);
    s->chart_ = nullptr;
    Invalidate();
}

void TChart::MoveSeries(int from, int to)
{
    if (from < 0 || from >= SeriesCount())
        throw EListError(QStringLiteral("Series index out of bounds (%1)").arg(from));
    // to is the place in the finished order. Moving 0 to 2 in A, B, C gives B, C, A; since the
    // list is one shorter after the erase, the highest clamped value inserts at its end.
    to = std::clamp(to, 0, SeriesCount() - 1);
    TChartSeries* s = series_[std::size_t(from)];
    series_.erase(series_.begin() + from);
    series_.insert(series_.begin() + to, s);
    Invalidate();
}

void TChart::RemoveAllSeries()
{
    // Clears the back pointers directly, because RemoveSeries would change the list while this
    // loop walks through it.
    for (TChartSeries* s : series_)
        s->chart_ = nullptr;
    series_.clear();
    Invalidate();
}

void TChart::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove)
        if (auto* s = dynamic_cast<TChartSeries*>(AComponent))
            RemoveSeries(s);
}

TChartSeries* TChart::SeriesAt(int x, int y, int& index) const
{
    // The cast is needed because Draw takes a chart that is not const; this method only wants the
    // refreshed geometry in the peer.
    peer_->Layout(const_cast<TChart*>(this));
    const auto& hits = peer_->hits;
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        if (it->path.contains(QPointF(x + 0.5, y + 0.5))) {
            index = it->index;
            return it->series;
        }
    index = -1;
    return nullptr;
}

int TChart::LegendItemAt(int x, int y) const
{
    peer_->Layout(const_cast<TChart*>(this));
    for (std::size_t i = 0; i < peer_->items.size(); ++i)
        if (peer_->items[i].contains(x, y))
            return peer_->itemOf[i];
    return -1;
}

namespace {
// QRect counts its right and bottom pixel as inside, while TRect ends one past them. A QRect at 0
// with a width of 10 has right() = 9 and becomes Right = 10. A null rectangle stays empty instead
// of growing by one.
TRect FromQ(const QRect& r) { return r.isNull() ? TRect() : TRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1); }
}

TRect TChart::PlotRect() const
{
    peer_->Layout(const_cast<TChart*>(this));
    return FromQ(peer_->plot);
}

TRect TChart::LegendRect() const
{
    peer_->Layout(const_cast<TChart*>(this));
    return FromQ(peer_->legend);
}

TRect TChart::LegendCheckRect(int item) const
{
    peer_->Layout(const_cast<TChart*>(this));
    // item is the value LegendItemAt returns, not the row number: rows differ from it once a
    // series before them is left out of the legend.
    for (std::size_t i = 0; i < peer_->itemOf.size(); ++i)
        if (peer_->itemOf[i] == item)
            return FromQ(peer_->checks[i]);
    return TRect();
}

void TChart::Paint()
{
    QPainter* p = platform::GraphicsAccess::Painter(*Canvas());
    if (!p)
        return;
    peer_->Draw(this, *p, QRect(0, 0, ClientWidth(), ClientHeight()));
}

void TChart::PaintTo(TCanvas* canvas, const TRect& r)
{
    QPainter* p = canvas ? platform::GraphicsAccess::Painter(*canvas) : nullptr;
    if (!p)
        return;
    p->save();
    p->translate(r.Left, r.Top);
    // Drawn at the size of r, with the layout worked out for that size, and not scaled from the
    // screen. It leaves the peer with geometry for r.
    peer_->Draw(this, *p, QRect(0, 0, r.Width(), r.Height()));
    p->restore();
}

std::unique_ptr<TBitmap> TChart::ToBitmap(int width, int height)
{
    // A width or height of zero or less means the control's own client size; SaveToPng passes its
    // arguments on with the same meaning.
    const int w = width > 0 ? width : ClientWidth(), h = height > 0 ? height : ClientHeight();
    auto b = std::make_unique<TBitmap>();
    QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    {
        QPainter p(&img);
        peer_->Draw(this, p, img.rect());
    }
    b->SetSize(img.width(), img.height());
    platform::GraphicsAccess::Image(*b) = img;
    return b;
}

void TChart::SaveToPng(const String& fileName, int width, int height)
{
    auto b = ToBitmap(width, height);
    if (!platform::GraphicsAccess::Image(*b).save(fileName, "PNG"))
        throw EInvalidGraphic(QStringLiteral("Cannot save the chart to \"%1\"").arg(fileName));
}

void TChart::SaveToSvg(const String& fileName, int width, int height)
{
    const int w = width > 0 ? width : ClientWidth(), h = height > 0 ? height : ClientHeight();
    QSvgGenerator gen;
    gen.setFileName(fileName);
    gen.setSize(QSize(w, h));
    gen.setViewBox(QRect(0, 0, w, h));
    gen.setTitle(Title()->Count() ? Title()->Get(0) : QStringLiteral("Chart"));
    QPainter p;
    if (!p.begin(&gen))
        throw EInvalidGraphic(QStringLiteral("Cannot save the chart to \"%1\"").arg(fileName));
    peer_->Draw(this, p, QRect(0, 0, w, h));
    // Ending the painter makes the generator finish its output, so the check for the file has to
    // come after it.
    p.end();
    if (!QFile::exists(fileName))
        throw EInvalidGraphic(QStringLiteral("Cannot save the chart to \"%1\"").arg(fileName));
}

void TChart::SaveToPdf(const String& fileName, bool landscape)
{
    QPdfWriter pdf(fileName);
    pdf.setResolution(96);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                  QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    pdf.setTitle(Title()->Count() ? Title()->Get(0) : QStringLiteral("Chart"));
    QPainter p;
    if (!p.begin(&pdf))
        throw EInvalidGraphic(QStringLiteral("Cannot write the chart to \"%1\"").arg(fileName));
    // Asked for at 96 dots per inch, the resolution set above, so page and painter use the same
    // units.
    const QRect page = pdf.pageLayout().paintRectPixels(96);
    // the chart keeps its proportions and fills the page's width or height
    const int w = std::max(1, ClientWidth()), h = std::max(1, ClientHeight());
    // The smaller ratio makes both sides fit. A client area of 400 by 250 on a page area of 800 by
    // 1000 gives 2 and 4, so the chart is drawn at twice its size and fills the width.
    const double scale = std::min(double(page.width()) / w, double(page.height()) / h);
    p.scale(scale, scale);
    peer_->Draw(this, p, QRect(0, 0, w, h));
    p.end();
}

// Tries the targets in a fixed order and stops at the first that fits: legend row, rest of the
// legend, series, axes, background. A target claims the click even when it has no handler, so the
// background event does not fire for it.
void TChart::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    peer_->Layout(this);
    const auto& P = *peer_;
    bool done = false;
    for (std::size_t i = 0; i < P.items.size() && !done; ++i) {
        if (!P.items[i].contains(X, Y) && !P.checks[i].contains(X, Y))
            continue;
        done = true;
        // the check box switches its series (a radio legend switches the others off)
        if (legend_.CheckBoxes && !P.legendPoints && P.checks[i].contains(X, Y)) {
            TChartSeries* s = Series(P.itemOf[i]);
            if (legend_.RadioButtons) {
                for (TChartSeries* o : series_)
                    o->active_ = o == s;
            } else
                s->active_ = !s->active_;
            Invalidate();
        }
        if (OnClickLegend)
            OnClickLegend(this, Button, Shift, X, Y);
    }
    if (!done && P.legend.contains(X, Y)) {
        done = true;
        if (OnClickLegend)
            OnClickLegend(this, Button, Shift, X, Y);
    }
    if (!done) {
        int index = -1;
        if (TChartSeries* s = SeriesAt(X, Y, index)) {
            done = true;
            if (OnClickSeries)
                OnClickSeries(this, s, index, Button, Shift, X, Y);
        }
    }
    // Tested after the series, so a bar that touches the axis wins over the axis band beneath it.
    if (!done && (P.valueAxis.contains(X, Y) || P.categoryAxis.contains(X, Y))) {
        done = true;
        if (OnClickAxis)
            OnClickAxis(this, Button, Shift, X, Y);
    }
    if (!done && OnClickBackground)
        OnClickBackground(this, Button, Shift, X, Y);
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

bool TChart::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos))
        return true;
    // Each notch changes the zoom by a factor of 1.25: two notches in give 1.5625, two out lead
    // back to 1. It does not drop below 1, where the whole value range is visible.
    zoom_ = WheelDelta > 0 ? zoom_ * 1.25 : std::max(1.0, zoom_ / 1.25);
    Invalidate();
    return true;
}

void TChart::BoundsChanged()
{
    TCustomControl::BoundsChanged();
    // The whole layout depends on the client size, so a change of size needs a full repaint and
    // not just the newly uncovered part.
    Invalidate();
}
