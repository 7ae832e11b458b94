/*
 * Builds the dialog's sample charts and picker icons as ordinary Chart2D objects, so the chart
 * renderer draws them. sampleChart gives each PreviewKind a one-series chart in group 1 with fixed
 * axis ranges. makePreview wraps that chart in a ChartView, which the dialog then restyles through
 * previewStyle. markerIcon and lineIcon reduce the same samples to one style and render each
 * picker position once into a cache. Groups, series, points and axes count from 1 here.
 */
#include "app/chartprop/style_previews.h"

#include <QImage>
#include <QPixmap>
#include <map>

#include "app/chartprop/style_tables.h"
#include "platform/chart/chart_view.h"

namespace tarvo::chartprop {

using namespace chart;

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

constexpr QSize kMarkerIconSize(20, 16);
constexpr QSize kLineIconSize(64, 16);

// A sample without axes, header or frame: only its series on the background.
void bareChart(Chart2D& c) {
    for (int a = 1; a <= 3; ++a) c.Axes(a).AxisShowing = false;
    c.Header.Text.clear();
    c.Footer.Text.clear();
    c.Legend.IsShowing = false;
    c.Border = ChartBorder{};
}

void fixRange(Axis& axis, double min, double max) {
    axis.Min.Fix(min);
    axis.Max.Fix(max);
}

// The axis ranges leave a margin around the data: the marker points at x 1, 2 and 3 sit inside 0
// to 4, and y 1 is the middle of 0 to 2.
Chart2D sampleChart(PreviewKind kind) {
    Chart2D c;
    ChartGroup& g = c.ChartGroups(1);
    ChartData& d = g.Data;
    d.SetNumSeries(1);
    ChartStyle& s = g.Styles(1);
    switch (kind) {
        case PreviewKind::Marker:
            bareChart(c);
            d.SetNumPoints(1, 3);
            for (int p = 1; p <= 3; ++p) {
                d.SetX(1, p, p);
                d.SetY(1, p, 1);
            }
            s.Line.Pattern = kLineNone;
            s.SymBol = ChartSymbolStyle{kSymbolFillCircle, QColor(0, 0, 255), 9};
            fixRange(c.Axes(1), 0, 4);
            fixRange(c.Axes(2), 0, 2);
            break;
        case PreviewKind::Line:
            bareChart(c);
            d.SetNumPoints(1, 2);
            d.SetX(1, 1, 0);
            d.SetX(1, 2, 1);
            d.SetY(1, 1, 1);
            d.SetY(1, 2, 1);
            s.SymBol.Shape = kSymbolNone;
            s.Line = ChartLineStyle{kLineSolid, kBlack, 1};
            fixRange(c.Axes(1), 0, 1);
            fixRange(c.Axes(2), 0, 2);
            break;
        case PreviewKind::Bar: {
            bareChart(c);
            g.ChartType = kChartTypeBar;
            // Indexed p - 1 because points count from 1; the tallest bar, 3, stays below the y
            // maximum of 3.5.
            const double heights[] = {2, 3, 1.5};
            d.SetNumPoints(1, 3);
            for (int p = 1; p <= 3; ++p) {
                d.SetX(1, p, p);
                d.SetY(1, p, heights[p - 1]);
            }
            s.Fill = ChartFillStyle{kFillSolid, QColor(0, 0, 255)};
            s.Line = ChartLineStyle{kLineSolid, kBlack, 1};
            fixRange(c.Axes(1), 0, 4);
            fixRange(c.Axes(2), 0, 3.5);
            break;
        }
        case PreviewKind::Areas: {
            // Unlike the other kinds, this sample skips bareChart: it keeps axes 1 and 2 with
            // 7-point fonts and sets a border, so the plot area, chart area and background stand
            // apart.
            c.Axes(3).AxisShowing = false;
            c.Legend.IsShowing = false;
            const double ys[] = {2, 3, 1, 4};
            d.SetNumPoints(1, 4);
            for (int p = 1; p <= 4; ++p) {
                d.SetX(1, p, p);
                d.SetY(1, p, ys[p - 1]);
            }
            s.SymBol.Shape = kSymbolNone;
            s.Line = ChartLineStyle{kLineSolid, QColor(0, 0, 255), 1};
            for (int a : {1, 2}) c.Axes(a).Font.Size = 7;
            fixRange(c.Axes(1), 0, 5);
            fixRange(c.Axes(2), 0, 5);
            c.Border = ChartBorder{1, 1};
            break;
        }
    }
    return c;
}

QIcon renderIcon(const Chart2D& chart, QSize size) {
    ChartView view;
    view.SetChart(chart);
    // The view takes the icon's size before RenderImage is asked for an image of that same size.
    view.resize(size);
    return QIcon(QPixmap::fromImage(view.RenderImage(size)));
}

}  // namespace

ChartView* makePreview(PreviewKind kind, const QString& name, QWidget* parent) {
    auto* view = new ChartView(parent);
    view->setObjectName(name);
    view->SetChart(sampleChart(kind));
    // setPreviewBackground paints all three layers one colour, which would hide the distinction
    // the Areas sample exists to show.
    if (kind != PreviewKind::Areas) setPreviewBackground(*view, kWhite);
    return view;
}

// Returns a reference into the view's chart, so edits change the preview; previewStyleOf returns a
// copy through StyleOf.
ChartStyle& previewStyle(ChartView& view) { return view.Chart().ChartGroups(1).Styles(1); }

ChartStyle previewStyleOf(const ChartView& view) { return view.Chart().ChartGroups(1).StyleOf(1); }

void setPreviewBackground(ChartView& view, const QColor& color) {
    // An invalid colour, such as paletteColor gives for an index outside 0 to 47, leaves all three
    // layers unchanged.
    if (!color.isValid()) return;
    Chart2D& c = view.Chart();
    c.Interior.BackgroundColor = color;
    c.ChartArea.Interior.BackgroundColor = color;
    c.ChartArea.PlotArea.Interior.BackgroundColor = color;
}

QIcon markerIcon(int position) {
    // Each position is rendered once and kept for the life of the program; a position outside the
    // table is cached too, as a picture of kSymbolNone.
    static std::map<int, QIcon> cache;
    if (const auto it = cache.find(position); it != cache.end()) return it->second;
    Chart2D c = sampleChart(PreviewKind::Marker);
    ChartData& d = c.ChartGroups(1).Data;
    // A single marker at x 2, the middle of the fixed 0 to 4 range, centres the shape in the 20 by
    // 16 icon.
    d.SetNumPoints(1, 1);
    d.SetX(1, 1, 2);
    ChartStyle& s = c.ChartGroups(1).Styles(1);
    s.SymBol = ChartSymbolStyle{markerCodeOfPosition(position).value_or(kSymbolNone), kBlack, 9};
    c.Interior.BackgroundColor = kWhite;
    return cache[position] = renderIcon(c, kMarkerIconSize);
}

QIcon lineIcon(int position) {
    static std::map<int, QIcon> cache;
    if (const auto it = cache.find(position); it != cache.end()) return it->second;
    Chart2D c = sampleChart(PreviewKind::Line);
    // The line is drawn at width 2, not the preview's 1; a position outside the table draws
    // kLineNone.
    c.ChartGroups(1).Styles(1).Line =
        ChartLineStyle{lineCodeOfPosition(position).value_or(kLineNone), kBlack, 2};
    c.Interior.BackgroundColor = kWhite;
    return cache[position] = renderIcon(c, kLineIconSize);
}

}  // namespace tarvo::chartprop
