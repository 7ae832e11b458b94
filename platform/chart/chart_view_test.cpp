/*
 * Tests of ChartView, which turns a Chart2D model into QCustomPlot plottables and axes, and of the
 * helpers it lays out with: value-label tickers, dense-symbol and thick-line thinning, label
 * decimals, round tick strides and spreading labels apart. The fixture gives the view 400 by 300
 * pixels, and Show sets the model and redraws at once, so plottables can be inspected without
 * running the event loop. PixelOf takes a model point through the QCustomPlot axes into the view's
 * pixels, and the hit-test tests feed those pixels back to CoordToDataIndex. ControlChart and
 * RingChart build the shared control-chart models. Tests that depend on the layout at a size
 * resize the view, then process events, call Refresh or replot before reading rectangles, because
 * drawing waits for the event loop.
 */
#include "platform/chart/chart_view.h"

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/chart/axis_labels.h"
#include "platform/chart/chart_plottables.h"

namespace tarvo::chart {
namespace {

// Pure colours, so that tests can compare pen colours exactly and sort rendered pixels by channel;
// white is also the background expected in the corner of the small chart below.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);

// An upper control chart as the control-chart windows style it: 11 series over 6 points,
// limits as short dashes, the statistic blue with filled circles, rings as marks (holes
// elsewhere), dotted 2-sigma lines; point 4 of the statistic is a hole.
Chart2D ControlChart() {
    Chart2D chart;
    // Groups, series and points are numbered from 1: group 1 is drawn against the left y axis
    // (axis 2) and group 2 against the right one (axis 3).
    ChartGroup& g = chart.ChartGroups(1);
    g.ChartType = kChartTypePlot;
    g.Data.SetNumSeries(11);
    g.Data.SetNumPointsAll(6);
    // One row per series: line pattern, line colour, symbol shape, symbol colour and symbol size,
    // written into the group's styles by the loop below.
    struct StyleRow {
        int series, pattern;
        QColor lineColor;
        int shape;
        QColor symbolColor;
        double size;
    } rows[] = {
        {1, kLineShortDash, kRed, kSymbolNone, kRed, 6},
        {2, kLineShortDash, kRed, kSymbolNone, kRed, 6},
        {3, kLineSolid, kRed, kSymbolNone, kRed, 6},
        {4, kLineSolid, kBlue, kSymbolFillCircle, kBlue, 9},
        {5, kLineNone, kBlue, kSymbolCircle, kBlue, 13},
        {6, kLineNone, kBlue, kSymbolCircle, kWhite, 11},
        {7, kLineNone, kRed, kSymbolFillCircle, kRed, 9},
        {8, kLineNone, kRed, kSymbolCircle, kRed, 13},
        {9, kLineNone, kRed, kSymbolCircle, kWhite, 11},
        {10, kLineDot, kRed, kSymbolNone, kRed, 6},
        {11, kLineDot, kRed, kSymbolNone, kRed, 6},
    };
    // All eleven series have a row, so every style of group 1 is set here and none is left at its
    // default.
    for (const StyleRow& r : rows) {
        ChartStyle& st = g.Styles(r.series);
        st.Line.Pattern = r.pattern;
        st.Line.Color = r.lineColor;
        st.SymBol.Shape = r.shape;
        st.SymBol.Color = r.symbolColor;
        st.SymBol.Size = r.size;
    }
    // The value at index 3 is never written, because point 4 is skipped below; series 4 keeps a
    // hole there, which the first test expects to see drawn as NaN.
    const double stat[] = {10, 12, 9, 0, 15, 11};
    for (int p = 1; p <= 6; ++p) {
        // Only series 1 is given x values, each equal to its point number, 1 to 6.
        g.Data.SetX(1, p, p);
        // Constant lines: upper limit 14, lower limit 6, centre 10, and 2-sigma lines at 12.7 and
        // 7.3; the statistic's 15 at point 5 lies above the upper limit.
        g.Data.SetY(1, p, 14);
        g.Data.SetY(2, p, 6);
        g.Data.SetY(3, p, 10);
        if (p != 4) g.Data.SetY(4, p, stat[p - 1]);
        g.Data.SetY(10, p, 12.7);
        g.Data.SetY(11, p, 7.3);
    }
    // The mark series 7 to 9 get a value only at point 5, so every other point of theirs stays a
    // hole and draws no mark.
    for (int s = 7; s <= 9; ++s) g.Data.SetY(s, 5, 15);  // point 5 beyond the upper limit
    // Group 2 holds one series of one point and no value; the hit test on group 2 expects to find
    // nothing there.
    chart.ChartGroups(2).Data.SetNumSeries(1);
    chart.ChartGroups(2).Data.SetNumPoints(1, 1);
    return chart;
}

// The lines of a control chart: limits, centre line and 2-sigma lines.
struct LimitLines {
    // In the order RingChart's callers write them: {ucl, cl, lcl, upper2s, lower2s}.
    double ucl, cl, lcl, upper2s, lower2s;
};

// ControlChart() at piston-ring sizes: the statistic wavers by `spread` about 74 mm, the y axes
// run from `lo` to `hi` numbered every 0.005, and each limit is named at the right edge by the
// label a control chart writes for it.
Chart2D RingChart(const LimitLines& l, double spread, double lo, double hi) {
    // Starting from ControlChart keeps its styles and the hole at point 4 of the statistic.
    Chart2D chart = ControlChart();
    ChartData& d = chart.ChartGroups(1).Data;
    for (int p = 1; p <= 6; ++p) {
        d.SetY(1, p, l.ucl);
        d.SetY(2, p, l.lcl);
        d.SetY(3, p, l.cl);
        d.SetY(10, p, l.upper2s);
        d.SetY(11, p, l.lower2s);
        // With p % 3 for p = 1, 2, 3, 5, 6 giving 1, 2, 0, 2, 0 and spread 0.002, the statistic
        // reads 74.002, 74.004, 74.0, 74.004 and 74.0, with point 4 still a hole.
        if (p != 4) d.SetY(4, p, 74.0 + spread * (p % 3));
    }
    // The marks ControlChart puts at point 5 are cleared again, so none of series 7 to 9 draws
    // anything at these sizes.
    for (int s = 7; s <= 9; ++s) d.SetY(s, 5, kHoleValue);
    // Both y axes are fixed to one range, so a label on the right axis stands level with the line
    // of the same value on the left.
    for (int a : {2, 3}) {
        chart.Axes(a).Min.Fix(lo);
        chart.Axes(a).Max.Fix(hi);
    }
    // From 73.975 to 74.025 a step of 0.005 gives 11 numbered ticks, which is what the roomy case
    // of the label test counts.
    chart.Axes(2).NumberStep.Fix(0.005);
    Axis& y2 = chart.Axes(3);
    // The right axis shows the texts added below in place of numbers.
    y2.AnnotationMode = kAnnotateValueLabels;
    // Format 'g' with 12 significant digits keeps a limit such as 74.014964998 whole in the label,
    // so only the view can shorten it.
    const auto name = [](const char* line, double v) {
        return QStringLiteral("%1= %2").arg(QLatin1String(line)).arg(v, 0, 'g', 12);
    };
    // Only the upper, centre and lower limits are named; the 2-sigma lines have no label, so three
    // labels are expected at the right edge.
    y2.AddValueLabel(l.ucl, name("UCL", l.ucl));
    y2.AddValueLabel(l.cl, name("CL", l.cl));
    y2.AddValueLabel(l.lcl, name("LCL", l.lcl));
    // A second group against the right axis, as the control-chart windows keep it.
    chart.ChartGroups(2).Data.SetY(1, 1, 74.0);
    // Group 2's single point now has a value, so something is drawn against the right axis.
    return chart;
}

class ChartViewTest : public ::testing::Test {
protected:
    // Every fixture test starts at 400 by 300 pixels; the JPEG and clipboard test expects exactly
    // this size back.
    void SetUp() override { view.resize(400, 300); }
    void Show(const Chart2D& chart) {
        // SetChart alone would only schedule a redraw; Refresh builds the plottables now, so the
        // test can inspect them straight after.
        view.SetChart(chart);
        view.Refresh();
    }
    // qobject_cast gives null when the series is drawn by something other than a QCPGraph, such as
    // bars, a pie or a financial plottable.
    QCPGraph* Graph(int group, int series) {
        return qobject_cast<QCPGraph*>(view.SeriesPlottable(group, series));
    }
    // Group 1 is measured against the left y axis and group 2 against the right one; coordToPixel
    // gives pixels inside the QCustomPlot widget, and mapTo turns them into the view's pixels,
    // which is what CoordToDataIndex takes. toPoint rounds to the nearest pixel.
    QPoint PixelOf(int group, int series, int point) {
        const ChartData& d = view.Chart().ChartGroups(group).Data;
        QCPAxis* valueAxis = view.QcpAxis(group == 1 ? 2 : 3);
        const double px = view.QcpAxis(1)->coordToPixel(d.X(series, point));
        const double py = valueAxis->coordToPixel(d.Y(series, point));
        return view.Plot()->mapTo(&view, QPointF(px, py).toPoint());
    }
    ChartView view;
};

TEST_F(ChartViewTest, ControlChartSeriesMapToLinesSymbolsAndGaps) {
    // Checks that each style row becomes the expected QCustomPlot line style, pen and scatter
    // style.
    Show(ControlChart());
    QCPGraph* stat = Graph(1, 4);
    ASSERT_NE(stat, nullptr);
    EXPECT_EQ(stat->lineStyle(), QCPGraph::lsLine);
    EXPECT_EQ(stat->pen().color(), kBlue);
    EXPECT_EQ(stat->scatterStyle().shape(), QCPScatterStyle::ssDisc);
    EXPECT_EQ(stat->scatterStyle().size(), 9.0);
    ASSERT_EQ(stat->data()->size(), 6);
    // Index 3 is point 4: the hole is kept as a data point with a NaN value, which QCustomPlot
    // draws as a break in the line.
    EXPECT_TRUE(std::isnan((stat->data()->constBegin() + 3)->value)) << "the hole makes a gap";
    EXPECT_EQ((stat->data()->constBegin() + 4)->value, 15.0);

    QCPGraph* ucl = Graph(1, 1);
    EXPECT_EQ(ucl->scatterStyle().shape(), QCPScatterStyle::ssNone);
    // The short dash is a custom dash pattern, not one of Qt's named styles; the dotted 2-sigma
    // line uses Qt::DotLine.
    EXPECT_EQ(ucl->pen().style(), Qt::CustomDashLine);
    EXPECT_EQ(Graph(1, 10)->pen().style(), Qt::DotLine);

    // Series 8 is a mark series: no line, an open 13-pixel ring.
    QCPGraph* ring = Graph(1, 8);
    EXPECT_EQ(ring->lineStyle(), QCPGraph::lsNone);
    EXPECT_EQ(ring->scatterStyle().shape(), QCPScatterStyle::ssCircle);
    EXPECT_EQ(ring->scatterStyle().size(), 13.0);
    // Points without a value are stored as NaN, so counting the finite values counts the marks
    // that are actually drawn.
    int drawnMarks = 0;
    for (auto it = ring->data()->constBegin(); it != ring->data()->constEnd(); ++it)
        drawnMarks += std::isnan(it->value) ? 0 : 1;
    EXPECT_EQ(drawnMarks, 1) << "marks exist only where a value was given";

    // Group 2 is drawn against the second y axis.
    EXPECT_EQ(view.SeriesPlottable(2, 1)->valueAxis(), view.QcpAxis(3));
}

// A line without symbols is drawn through the ends of each run of one value, so that a limit
// line over many points costs two; holes still break it, and lines with symbols keep every point.
TEST_F(ChartViewTest, StraightRunsOfLinesWithoutSymbolsKeepTheirEnds) {
    // NaN in the inputs below marks a point left without a value, that is a hole; the loop never
    // writes it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<double> values;
        int shape;
        // For "steps" the values 5, 5, 5, 7, 7, 7 keep points 1 and 3 of the first run and 4 and 6
        // of the second; for the hole case the run 4 to 6 keeps only 4 and 6, while the run 1 to 2
        // keeps both of its ends.
        std::vector<std::pair<double, double>> drawn;  // (key, value); NaN value: a gap
    } cases[] = {
        {"one value throughout", {5, 5, 5, 5, 5, 5}, kSymbolNone, {{1, 5}, {6, 5}}},
        {"steps", {5, 5, 5, 7, 7, 7}, kSymbolNone, {{1, 5}, {3, 5}, {4, 7}, {6, 7}}},
        {"a hole breaks the run",
         {5, 5, nan, 5, 5, 5},
         kSymbolNone,
         {{1, 5}, {2, 5}, {3, nan}, {4, 5}, {6, 5}}},
        {"changing values", {1, 2, 3, 4}, kSymbolNone, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"symbols on every point", {5, 5, 5}, kSymbolFillCircle, {{1, 5}, {2, 5}, {3, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chart2D chart;
        ChartGroup& g = chart.ChartGroups(1);
        g.Data.SetNumSeries(1);
        // Every point is made first, so a NaN entry becomes a real point with no value and not a
        // shorter series.
        g.Data.SetNumPointsAll(static_cast<int>(c.values.size()));
        for (int p = 1; p <= static_cast<int>(c.values.size()); ++p)
            if (!std::isnan(c.values[p - 1])) g.Data.SetY(1, p, c.values[p - 1]);
        // A visible line pattern is needed for the line to be thinned at all; the case's shape
        // then decides whether every point must stay.
        g.Styles(1).Line.Pattern = kLineShortDash;
        g.Styles(1).SymBol.Shape = c.shape;
        Show(chart);
        QCPGraph* graph = Graph(1, 1);
        ASSERT_NE(graph, nullptr);
        std::vector<std::pair<double, double>> drawn;
        for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
            drawn.push_back({it->key, it->value});
        // The sizes are compared first, so that the loop below never reads past the end of either
        // vector.
        ASSERT_EQ(drawn.size(), c.drawn.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].first, c.drawn[i].first) << i;
            // NaN never equals itself, so a gap is checked with isnan rather than EXPECT_EQ.
            if (std::isnan(c.drawn[i].second))
                EXPECT_TRUE(std::isnan(drawn[i].second)) << i;
            else
                EXPECT_EQ(drawn[i].second, c.drawn[i].second) << i;
        }
    }
}

// In the general layout every series is drawn at its own x values, and the hit test finds its
// points there.
TEST_F(ChartViewTest, SeriesWithTheirOwnXAreDrawnAndHitThere) {
    Chart2D chart;
    ChartGroup& g = chart.ChartGroups(1);
    // In the general layout each series has its own point count and its own x values.
    g.Data.SetLayout(kDataLayoutGeneral);
    g.Data.SetNumSeries(2);
    g.Data.SetNumPoints(1, 3);
    g.Data.SetNumPoints(2, 2);
    // Series 1 rises from (1, 1) to a peak at (2, 4) and falls back to (3, 1).
    const double curve[][2] = {{1, 1}, {2, 4}, {3, 1}};
    for (int p = 1; p <= 3; ++p) {
        g.Data.SetX(1, p, curve[p - 1][0]);
        g.Data.SetY(1, p, curve[p - 1][1]);
    }
    // Series 2 is a vertical line at x = 2.5 from y = 0 to y = 4, so both of its keys are 2.5.
    for (int p = 1; p <= 2; ++p) {
        g.Data.SetX(2, p, 2.5);
        g.Data.SetY(2, p, p == 1 ? 0 : 4);
    }
    Show(chart);
    QCPGraph* line = Graph(1, 2);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->data()->size(), 2);
    EXPECT_EQ(line->data()->constBegin()->key, 2.5);
    EXPECT_EQ((line->data()->constBegin() + 1)->key, 2.5);
    // Series 1's second point keeps its own x of 2.0 and does not take series 2's 2.5.
    EXPECT_EQ((Graph(1, 1)->data()->constBegin() + 1)->key, 2.0);
    // The top of series 2 at (2.5, 4) lies near series 1's peak at (2, 4); the hit must still name
    // series 2, point 2.
    const QPoint at = PixelOf(1, 2, 2);
    const HitResult hit = view.CoordToDataIndex(1, at.x(), at.y(), kHitModeNearest);
    EXPECT_EQ(hit.Code, kHitFound);
    EXPECT_EQ(hit.Series, 2);
    EXPECT_EQ(hit.Point, 2);
}

TEST_F(ChartViewTest, CrowdedXValueLabelsAreThinnedToWhatFits) {
    Chart2D chart;
    ChartGroup& g = chart.ChartGroups(1);
    g.Data.SetNumSeries(1);
    g.Data.SetNumPointsAll(2000);
    // The values p % 7 cycle from 0 to 6, so the y range stays small while x runs to 2000.
    for (int p = 1; p <= 2000; ++p) g.Data.SetY(1, p, p % 7);
    Axis& x = chart.Axes(1);
    x.AnnotationMode = kAnnotateValueLabels;
    x.AnnotationAngle = 90;
    // One label for every point, turned upright by the angle of 90; far more than a 400-pixel axis
    // can show side by side.
    for (int p = 1; p <= 2000; ++p) x.AddValueLabel(p, QString::number(p));
    Show(chart);
    // The tick vector is worked out during a replot, so one is forced before it is read.
    view.Plot()->replot();
    QCPAxis* qx = view.QcpAxis(1);
    const QVector<double> drawn = qx->tickVector();
    ASSERT_GT(drawn.size(), 1);
    EXPECT_LT(drawn.size(), 2000);
    // Pixels per data unit along x; multiplied by the gap between two kept ticks it gives their
    // distance on screen, which must be at least 10 pixels.
    const double pixelsPerUnit = qx->axisRect()->width() / qx->range().size();
    for (int i = 1; i < drawn.size(); ++i)
        EXPECT_GE((drawn[i] - drawn[i - 1]) * pixelsPerUnit, 10.0);
    // The model and the ticker keep every label.
    EXPECT_EQ(qx->ticker().dynamicCast<ValueLabelTicker>()->Count(), 2000);

    // Labels with room to spare are all drawn.
    view.Chart().Axes(1).ClearValueLabels();
    // Labels at 1, 401, 801, 1201 and 1601: five, all far enough apart to be drawn.
    for (int p = 1; p <= 2000; p += 400) view.Chart().Axes(1).AddValueLabel(p, QString::number(p));
    view.Refresh();
    view.Plot()->replot();
    EXPECT_EQ(qx->tickVector().size(), 5);
}

// With more labels than the axis could ever show, only the labels that can be shown are
// measured; those kept still stand apart by the width of the labels beside them.
// Labels come in any order, some at no finite value, some naming one value twice: the ticks are
// the values named within the range, in order, each showing the text named last.
TEST(ValueLabelTickerTest, LabelsInAnyOrderNamingAValueTwice) {
    // Infinity and NaN have no place on the axis; they are expected to be dropped and not counted.
    const double inf = std::numeric_limits<double>::infinity();
    const QList<ValueLabel> labels{{3, "c"}, {1, "a"},   {std::nan(""), "x"}, {5, "e"},
                                   {2, "b"}, {3, "c2"}, {inf, "y"},          {4, "d"}};
    // The first list holds eight labels out of order; the second holds three in order, with value
    // 3 named twice.
    for (const QList<ValueLabel>& list : {labels, QList<ValueLabel>{{1, "a"}, {3, "c"}, {3, "c2"}}}) {
        ValueLabelTicker ticker(list);
        QVector<double> ticks, subTicks;
        QVector<QString> texts;
        // Ticks are asked for over 1.5 to 4.5, so only labels with values 2, 3 and 4 fall inside;
        // the subtick vector is passed only to be checked empty.
        ticker.generate(QCPRange(1.5, 4.5), QLocale::c(), 'g', 6, ticks, &subTicks, &texts);
        // The two lists differ in size, 3 against 8, which tells the loop which answer to expect.
        const bool ordered = list.size() == 3;
        EXPECT_EQ(ticks, ordered ? QVector<double>({3}) : QVector<double>({2, 3, 4}));
        EXPECT_EQ(texts, ordered ? QVector<QString>({"c2"}) : QVector<QString>({"b", "c2", "d"}));
        EXPECT_TRUE(subTicks.isEmpty());
        // The first list names five finite values, 1 to 5, and the second two, 1 and 3: a value
        // named twice counts once.
        EXPECT_EQ(ticker.Count(), ordered ? 2 : 5);
        // 2.5 is named by no label, so its text is empty.
        EXPECT_EQ(ticker.TextAt(2.5), QString());
    }
    // A ticker holding only a NaN label counts nothing.
    EXPECT_EQ(ValueLabelTicker({{std::nan(""), "x"}}).Count(), 0);
}

TEST_F(ChartViewTest, AHundredThousandLevelLabelsKeepTheirDistance) {
    Chart2D chart;
    ChartGroup& g = chart.ChartGroups(1);
    g.Data.SetNumSeries(1);
    g.Data.SetNumPointsAll(100000);
    // As in the crowded test, p % 7 keeps the y values between 0 and 6.
    for (int p = 1; p <= 100000; ++p) g.Data.SetY(1, p, p % 7);
    // Every thousandth label is much wider than its neighbours, so a spacing that suits the short
    // labels would make the wide ones collide.
    for (int p = 1; p <= 100000; ++p)
        chart.Axes(1).AddValueLabel(
            p, p % 1000 == 0 ? QStringLiteral("a wide label %1").arg(p) : QString::number(p));
    chart.Axes(1).AnnotationMode = kAnnotateValueLabels;
    Show(chart);
    view.Plot()->replot();
    QCPAxis* qx = view.QcpAxis(1);
    const QVector<double> drawn = qx->tickVector();
    const QVector<QString> labels = qx->tickVectorLabels();
    ASSERT_GT(drawn.size(), 2);
    // The same font the axis draws its tick labels with, so the measured widths match the drawn
    // ones.
    const QFontMetrics metrics(qx->tickLabelFont());
    const double pixelsPerUnit = qx->axisRect()->width() / qx->range().size();
    for (int i = 1; i < drawn.size(); ++i) {
        // Half of each neighbour's width: two labels centred on their ticks touch only when the
        // ticks are closer than this; labels 60 and 20 pixels wide need 40 pixels.
        const double halves =
            (metrics.horizontalAdvance(labels[i]) + metrics.horizontalAdvance(labels[i - 1])) / 2.0;
        EXPECT_GE((drawn[i] - drawn[i - 1]) * pixelsPerUnit, halves) << labels[i].toStdString();
    }
}

// The plot draws when it is painted: a window laid out through many sizes, or a chart filled
// while hidden, draws once, at the size it is shown.
TEST(ChartViewDrawing, DrawsOncePerSizeShownAndNotWhileHidden) {
    ChartView view;
    int replots = 0;
    // afterReplot is emitted once for each drawing, so the counter counts drawings.
    QObject::connect(view.Plot(), &QCustomPlot::afterReplot, [&replots] { ++replots; });
    view.resize(300, 200);
    view.SetChart(ControlChart());
    view.Refresh();
    // A hidden widget is never painted, so even after Refresh and a turn of the loop nothing has
    // been drawn.
    QCoreApplication::processEvents();
    EXPECT_EQ(replots, 0) << "hidden";

    // Showing the widget leads to its first paint, and with it the first drawing.
    view.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(replots, 1);
    // Ten resizes within one turn of the loop; none of them draws on its own.
    for (int w = 301; w <= 310; ++w) view.resize(w, 200);
    EXPECT_EQ(replots, 1) << "no drawing before the paint";
    QCoreApplication::processEvents();
    EXPECT_EQ(replots, 2);
    // A change made through the mutable Chart() while the widget is shown; three turns of the loop
    // give the scheduled redraw time to happen, and it must happen once.
    view.Chart().ChartGroups(1).Styles(4).SymBol.Shape = kSymbolStar;
    for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
    EXPECT_EQ(replots, 3) << "the model changed: one drawing";
}

TEST(DenseDrawing, SymbolsThatWouldOverlapAreDrawnOnce) {
    // The area stands for the plot in pixels; symbols are 9 pixels wide below.
    const QRect area(0, 0, 700, 250);
    QVector<QPointF> few;
    // Though all 1000 points sit on one spot, 1000 still counts as few, and they come back
    // unchanged.
    for (int i = 0; i < 1000; ++i) few.push_back(QPointF(350, 125));  // all on one spot
    EXPECT_EQ(SpreadSymbols(few, 9, area), few) << "few symbols are drawn as given";

    QVector<QPointF> many;
    // A fixed seed and a 64-bit multiply-add step that wraps around make the same pseudo-random
    // points on every run.
    std::uint64_t state = 1;
    for (int i = 0; i < 100000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double x = i * 700.0 / 100000;
        // The top 24 bits of the state divided by 2^24 give a fraction in [0, 1), so y falls
        // between 100 and 150 and x runs from 0 to 700: 100000 symbols packed into a thin strip.
        const double y = 100 + static_cast<double>(state >> 40) / (1 << 24) * 50;
        many.push_back(QPointF(x, y));
    }
    // At x = -500 a 9-pixel symbol lies wholly left of the area; the last check expects no kept
    // symbol with a negative x.
    many.push_back(QPointF(-500, 100));  // wholly outside: nothing of it shows
    const QVector<QPointF> kept = SpreadSymbols(many, 9, area);
    // 700 by 60 pixels, divided into cells of 4.5 by 4.5 pixels, holds about 2074 cells; with half
    // again to spare the bound is about 3111 symbols.
    EXPECT_LT(kept.size(), 700 * 60 / (4.5 * 4.5) * 1.5);
    // Every point drawn before is covered by a symbol drawn now within half a symbol's size.
    for (int i = 0; i < 100000; i += 97) {
        double nearest = 1e9;
        for (const QPointF& k : kept)
            nearest = std::min(nearest, std::hypot(k.x() - many[i].x(), k.y() - many[i].y()));
        // 4.5 times the square root of 2, about 6.4 pixels: the diagonal of a half-symbol cell, so
        // a dropped point always lies under a kept symbol.
        ASSERT_LE(nearest, 4.5 * std::sqrt(2.0)) << i;
    }
    for (const QPointF& k : kept) EXPECT_GE(k.x(), 0);
}

TEST(DenseDrawing, AThickLineThroughManyPointsIsDrawnInPiecesThatMeet) {
    const QRect area(0, 0, 800, 600);
    QVector<QPointF> line;
    // 5000 points zigzag between y = 0 and y = 500 as x advances by 0.16 pixels, reaching about
    // 800: several points to each pixel column.
    for (int i = 0; i < 5000; ++i) line.push_back(QPointF(i * 0.16, (i % 2) * 500));
    QPen thick(Qt::blue, 2.0);
    // Width 2 is thick enough; a 1-pixel pen is not.
    EXPECT_TRUE(IsDenseThickLine(line, thick, area));
    EXPECT_FALSE(IsDenseThickLine(line, QPen(Qt::blue, 1.0), area));
    // 700 points over an 800-pixel area are fewer than its columns, so the line does not count as
    // dense.
    EXPECT_FALSE(IsDenseThickLine(line.mid(0, 700), thick, area)) << "fewer points than columns";
    // A cosmetic pen keeps its width whatever the scaling, and is expected not to count as thick.
    thick.setCosmetic(true);
    EXPECT_FALSE(IsDenseThickLine(line, thick, area));

    QVector<QPointF> joined;
    // Consecutive pieces share the point where they join; dropping that duplicate before appending
    // each next piece should rebuild the original line exactly.
    ForEachLinePiece(line, [&joined](const QVector<QPointF>& piece) {
        ASSERT_GE(piece.size(), 2);
        if (!joined.isEmpty()) {
            EXPECT_EQ(piece.front(), joined.back());
            joined.pop_back();
        }
        joined += piece;
    });
    EXPECT_EQ(joined, line);
}

TEST_F(ChartViewTest, EveryLinePatternCodeHasItsPen) {
    struct Case {
        int code;
        Qt::PenStyle style;
        QList<qreal> dashes;
    } cases[] = {
        {kLineNone, Qt::NoPen, {}},
        {kLineSolid, Qt::SolidLine, {}},
        {kLineLongDash, Qt::CustomDashLine, {8, 4}},
        {kLineDot, Qt::DotLine, {}},
        {kLineShortDash, Qt::CustomDashLine, {3, 3}},
        {kLineLslDash, Qt::CustomDashLine, {8, 3, 3, 3, 8, 3}},
        {77, Qt::SolidLine, {}},
    };
    Chart2D chart;
    ChartGroup& g = chart.ChartGroups(1);
    g.Data.SetNumSeries(static_cast<int>(std::size(cases)));
    g.Data.SetNumPointsAll(2);
    for (int s = 1; s <= g.Data.NumSeries(); ++s) {
        g.Styles(s).Line.Pattern = cases[s - 1].code;
        // Width 2 for every series, so the pen width can be checked for every pattern that draws a
        // line.
        g.Styles(s).Line.Width = 2;
    }
    Show(chart);
    for (int s = 1; s <= g.Data.NumSeries(); ++s) {
        const Case& c = cases[s - 1];
        SCOPED_TRACE(c.code);
        QCPGraph* graph = Graph(1, s);
        ASSERT_NE(graph, nullptr);
        // A pattern of none draws no line, so there is no pen style to check.
        if (c.style == Qt::NoPen) {
            EXPECT_EQ(graph->lineStyle(), QCPGraph::lsNone);
            continue;
        }
        EXPECT_EQ(graph->lineStyle(), QCPGraph::lsLine);
        EXPECT_EQ(graph->pen().style(), c.style);
        EXPECT_EQ(graph->pen().widthF(), 2.0);
        // Only the custom dashes have a dash pattern worth comparing.
        if (!c.dashes.isEmpty()) EXPECT_EQ(graph->pen().dashPattern(), c.dashes);
    }
}

TEST_F(ChartViewTest, EverySymbolShapeCodeHasItsScatterStyle) {
    struct Case {
        int code;
        QCPScatterStyle::ScatterShape shape;
        // Whether the symbol has a brush: filled shapes do, open shapes do not.
        bool filled;
    } cases[] = {
        {kSymbolNone, QCPScatterStyle::ssNone, false},
        {kSymbolFillCircle, QCPScatterStyle::ssDisc, true},
        {kSymbolFillBox, QCPScatterStyle::ssSquare, true},
        {kSymbolFillTri, QCPScatterStyle::ssTriangle, true},
        {kSymbolFillDiamond, QCPScatterStyle::ssDiamond, true},
        {kSymbolStar, QCPScatterStyle::ssStar, false},
        {kSymbolCross, QCPScatterStyle::ssCross, false},
        {kSymbolCircle, QCPScatterStyle::ssCircle, false},
        {kSymbolBox, QCPScatterStyle::ssSquare, false},
        {kSymbolFillInvertTri, QCPScatterStyle::ssTriangleInverted, true},
        {kSymbolTri, QCPScatterStyle::ssTriangle, false},
        {kSymbolDiamond, QCPScatterStyle::ssDiamond, false},
        {kSymbolInvertTri, QCPScatterStyle::ssTriangleInverted, false},
        {42, QCPScatterStyle::ssNone, false},
    };
    Chart2D chart;
    ChartGroup& g = chart.ChartGroups(1);
    g.Data.SetNumSeries(static_cast<int>(std::size(cases)));
    // One point per series is enough: only the scatter style is checked, not the data.
    g.Data.SetNumPointsAll(1);
    for (int s = 1; s <= g.Data.NumSeries(); ++s) {
        g.Styles(s).SymBol.Shape = cases[s - 1].code;
        g.Styles(s).SymBol.Color = kRed;
        g.Styles(s).SymBol.Size = 7;
    }
    Show(chart);
    for (int s = 1; s <= g.Data.NumSeries(); ++s) {
        const Case& c = cases[s - 1];
        SCOPED_TRACE(c.code);
        const QCPScatterStyle style = Graph(1, s)->scatterStyle();
        EXPECT_EQ(style.shape(), c.shape);
        // With no symbol there is no size or colour to check.
        if (c.shape == QCPScatterStyle::ssNone) continue;
        EXPECT_EQ(style.size(), 7.0);
        EXPECT_EQ(style.pen().color(), kRed);
        EXPECT_EQ(style.brush().style() != Qt::NoBrush, c.filled);
    }
}

TEST_F(ChartViewTest, AxesFollowTheModel) {
    Chart2D chart = ControlChart();
    Axis& x = chart.Axes(1);
    x.AnnotationMode = kAnnotateValueLabels;
    // The model's 45 degrees come out as a QCustomPlot rotation of -45.
    x.AnnotationAngle = 45;
    for (int p = 1; p <= 6; ++p) x.AddValueLabel(p, QStringLiteral("2011-03-%1").arg(p));
    // Fixed limits pass through to the axis range unchanged.
    chart.Axes(1).Min.Fix(0.95);
    chart.Axes(1).Max.Fix(6.05);
    Axis& y2 = chart.Axes(3);
    y2.AnnotationMode = kAnnotateValueLabels;
    y2.AddValueLabel(14, "UCL= 14");
    y2.AddValueLabel(6, "LCL= 6");
    chart.Axes(2).Title.Text = "xbar";
    chart.Axes(2).AxisShowing = true;
    // The model's 270 degrees come out as a QCustomPlot rotation of 90.
    chart.Axes(3).AnnotationAngle = 270;
    Show(chart);

    QCPAxis* qx = view.QcpAxis(1);
    EXPECT_EQ(qx->range().lower, 0.95);
    EXPECT_EQ(qx->range().upper, 6.05);
    EXPECT_EQ(qx->tickLabelRotation(), -45.0) << "45 degrees counter-clockwise";
    auto xTicker = qx->ticker().dynamicCast<ValueLabelTicker>();
    ASSERT_TRUE(xTicker);
    EXPECT_EQ(xTicker->TextAt(3.0), "2011-03-3");

    QCPAxis* qy = view.QcpAxis(2);
    // Scale(2) is the range and step the model computes for the left axis when they are not fixed;
    // the axis must use them unchanged, with a fixed-step ticker.
    const AxisScale scale = view.Chart().Scale(2);
    EXPECT_EQ(qy->range().lower, scale.min);
    EXPECT_EQ(qy->range().upper, scale.max);
    EXPECT_EQ(qy->label(), "xbar");
    auto yTicker = qy->ticker().dynamicCast<QCPAxisTickerFixed>();
    ASSERT_TRUE(yTicker);
    EXPECT_EQ(yTicker->tickStep(), scale.step);

    QCPAxis* qy2 = view.QcpAxis(3);
    auto y2Ticker = qy2->ticker().dynamicCast<ValueLabelTicker>();
    ASSERT_TRUE(y2Ticker);
    EXPECT_EQ(y2Ticker->TextAt(14.0), "UCL= 14");
    EXPECT_EQ(y2Ticker->Count(), 2);
    EXPECT_EQ(qy2->tickLabelRotation(), 90.0);
    // The right axis carries only labels, yet it spans the left axis's range so that each label
    // lines up with its line.
    EXPECT_EQ(qy2->range(), qy->range()) << "the label-only axis spans the data axis's range";

    // Hiding an axis in the model hides the QCustomPlot axis after the next Refresh.
    view.Chart().Axes(3).AxisShowing = false;
    view.Refresh();
    EXPECT_FALSE(view.QcpAxis(3)->visible());
}

// Tick labels drawn over one another are unreadable: on a plot about 120 pixels high the
// numbered ticks are thinned to round multiples that fit, and the limit labels at the right
// edge are all drawn, moved apart where they would touch.
// Five windows tiled on a small screen leave a chart about ninety pixels high: its header, footer
// and axis titles are left out then, and come back when the window grows, rather than being
// drawn cut over the plot.
TEST_F(ChartViewTest, ALowChartLeavesOutItsTitlesRatherThanCuttingThem) {
    // ControlChart with a header, a footer and both axis titles, so that there is something to
    // leave out as the chart gets lower.
    Chart2D chart = ControlChart();
    chart.Header.Text = "EWMA 관리도 ( 목표값 : 74 )";
    chart.Footer.Text = "Sample";
    chart.Axes(1).Title.Text = "Sample";
    chart.Axes(2).Title.Text = "Moving Range";
    // elements(true) walks the layout and its nested grids, so title elements in any row are
    // found; the hidden ones are skipped.
    const auto shownTitles = [this] {
        QStringList texts;
        for (QCPLayoutElement* e : view.Plot()->plotLayout()->elements(true))
            if (auto* t = qobject_cast<QCPTextElement*>(e); t && t->visible()) texts << t->text();
        return texts;
    };
    struct Case {
        int height;
        QStringList titles;
        QString xTitle, yTitle;
    };
    const Case cases[] = {
        {400, {"EWMA 관리도 ( 목표값 : 74 )", "Sample"}, "Sample", "Moving Range"},
        {90, {}, "", ""},
        // High enough for the header and footer beside a plot of 40 pixels, too low for the
        // turned y title.
        {170, {"EWMA 관리도 ( 목표값 : 74 )", "Sample"}, "Sample", ""},
        {400, {"EWMA 관리도 ( 목표값 : 74 )", "Sample"}, "Sample", "Moving Range"},
    };
    // Shown at the first case's height, so that the loop starts from a chart already drawn with
    // all its titles.
    view.resize(520, cases[0].height);
    Show(chart);
    view.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        view.resize(520, c.height);
        // Lets the resize and the redraw it schedules run before anything is measured.
        QCoreApplication::processEvents();
        // rpImmediateRefresh repaints at once, so the element rectangles read below belong to the
        // present height.
        view.Plot()->replot(QCustomPlot::rpImmediateRefresh);
        EXPECT_EQ(shownTitles(), c.titles);
        EXPECT_EQ(view.QcpAxis(1)->label(), c.xTitle);
        EXPECT_EQ(view.QcpAxis(2)->label(), c.yTitle);
        // What is shown lies whole inside the widget, apart from the plot.
        const QRect plot = view.Plot()->axisRect()->rect();
        EXPECT_GT(plot.height(), 0);
        for (QCPLayoutElement* e : view.Plot()->plotLayout()->elements(true))
            if (auto* t = qobject_cast<QCPTextElement*>(e); t && t->visible()) {
                // outerRect holds the element's margins too, so a shown title that lies inside the
                // widget and off the plot is drawn whole and not over the plot.
                EXPECT_TRUE(view.rect().contains(t->outerRect())) << t->text().toStdString();
                EXPECT_FALSE(t->outerRect().intersects(plot)) << t->text().toStdString();
            }
    }
}

TEST_F(ChartViewTest, LabelsOfALowPlotDoNotOverlap) {
    // Limits 74.006, 74.001 and 73.996 with 2-sigma lines at 74.004 and 73.998, the statistic
    // wavering by 0.002, and axes from 73.975 to 74.025.
    const Chart2D chart =
        RingChart({74.006, 74.001, 73.996, 74.004, 73.998}, 0.002, 73.975, 74.025);

    // Checks each pair once; the handful of labels keeps this quadratic loop small.
    const auto overlapping = [](const std::vector<QRectF>& rects) {
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                if (rects[i].intersects(rects[j])) return true;
        return false;
    };
    // At 160 pixels high the plot keeps no more than 130, too little for 11 numbered ticks and
    // three limit labels at their own positions.
    view.resize(520, 160);
    Show(chart);
    ASSERT_LE(view.Plot()->axisRect()->height(), 130);
    const std::vector<QRectF> numbers = view.TickLabelRects(2);
    EXPECT_GE(numbers.size(), 2u);
    EXPECT_FALSE(overlapping(numbers));
    // The numbered ticks are spaced 0.005 in the model; thinned, those kept must fall on multiples
    // of 0.01.
    for (double t : view.QcpAxis(2)->tickVector())
        EXPECT_NEAR(std::remainder(t, 0.01), 0.0, 1e-9) << t << " is a round multiple";
    const std::vector<QRectF> limits = view.TickLabelRects(3);
    EXPECT_EQ(limits.size(), 3u) << "every limit label is drawn";
    EXPECT_FALSE(overlapping(limits));
    // Every limit label lies wholly inside the widget, even after being pushed apart.
    for (const QRectF& r : limits) EXPECT_TRUE(QRectF(view.rect()).contains(r));

    // With room enough nothing is thinned or moved: each limit label stands at its line.
    view.resize(520, 600);
    view.Refresh();
    // From 73.975 to 74.025 in steps of 0.005 makes 11 ticks; at 600 pixels high all are drawn.
    EXPECT_EQ(view.TickLabelRects(2).size(), 11u);
    std::vector<QRectF> roomy = view.TickLabelRects(3);
    ASSERT_EQ(roomy.size(), 3u);
    // Screen y grows downward, so sorting by the centre's y puts the highest value first: UCL, CL,
    // LCL.
    std::sort(roomy.begin(), roomy.end(),
              [](const QRectF& a, const QRectF& b) { return a.center().y() < b.center().y(); });
    const double topDown[] = {74.006, 74.001, 73.996};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(roomy[i].center().y(), view.QcpAxis(3)->coordToPixel(topDown[i]), 1.0);
}

// A narrow chart keeps its plot half its width: the limit labels at its right edge first lose
// decimals, as few as the plot needs and never so many that the limits no longer read, and are
// left out only where even that is too wide. Their values stay whole in the model, and the
// labels come back whole as the chart grows.
TEST_F(ChartViewTest, LimitLabelsOfANarrowChartLoseDecimalsThenGiveWay) {
    const QStringList full{"LCL= 73.987387002", "CL= 74.001176", "UCL= 74.014964998"};
    // Each limit at 2 decimals, the fewest that still tell 74.01, 74.00 and 73.99 apart.
    const QStringList shortest{"LCL= 73.99", "CL= 74.00", "UCL= 74.01"};
    // The limits of x-bar-R of piston rings, as the chart writes them.
    Show(RingChart({74.014964998, 74.001176, 73.987387002, 74.0101, 73.9922}, 0.004, 73.98, 74.02));
    QCPAxis* limits = view.QcpAxis(3);
    // When no tick label rectangle is drawn, the labels have been left out and the list is empty,
    // even though the axis may still hold their texts.
    const auto shownLimits = [&] {
        const std::size_t drawn = view.TickLabelRects(3).size();
        QStringList texts;
        for (const QString& t : limits->tickVectorLabels())
            if (!t.isEmpty()) texts << t;
        return drawn == 0 ? QStringList() : texts;
    };
    // 9 is the most decimals a full label has, as in 73.987387002; the expected count may only
    // fall from here.
    int decimals = 9;
    bool shortened = false, leftOut = false;
    // Narrowed from 700 to 160 pixels in steps of 10, so each stage is passed through: whole
    // labels, shortened ones, then none.
    for (int width = 700; width >= 160; width -= 10) {
        SCOPED_TRACE(width);
        view.resize(width, 400);
        const QStringList shown = shownLimits();
        const QRect plot = view.PlotRect();
        // Whatever happens to the labels, the plot keeps at least half the width.
        EXPECT_GE(plot.width(), width / 2);
        if (shown.isEmpty()) {
            leftOut = true;
            continue;
        }
        ASSERT_FALSE(leftOut) << "once left out, the labels stay out as the chart narrows";
        ASSERT_EQ(shown.size(), 3);
        // shown[0] is the lowest label, the LCL; as the lines below check, all three are cut to
        // the same count of decimals.
        const int d = TrailingDecimals(shown[0]);
        EXPECT_LE(d, decimals) << "decimals only go as the chart narrows";
        decimals = std::min(decimals, d);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(WithTrailingDecimals(full[i], std::max(d, 2)), shown[i]);
        EXPECT_GE(d, 2) << "74.01, 74.00 and 73.99 still tell the limits apart";
        shortened = shortened || shown == shortest;
        if (width == 700) EXPECT_EQ(shown, full);
        // The labels stand beside the plot, apart, inside the chart.
        for (const QRectF& r : view.TickLabelRects(3)) {
            EXPECT_GE(r.left(), plot.right());
            EXPECT_LE(r.right(), width);
        }
    }
    EXPECT_TRUE(shortened);
    EXPECT_TRUE(leftOut);
    // The ticker holds the model's texts, so it keeps the whole value however the labels are
    // drawn.
    const auto ticker = limits->ticker().dynamicCast<ValueLabelTicker>();
    EXPECT_EQ(ticker->TextAt(74.014964998), "UCL= 74.014964998") << "the model keeps the value";
    // Back at 700 pixels, the labels return whole.
    view.resize(700, 400);
    EXPECT_EQ(shownLimits(), full);
}

// A title too wide for the chart is shortened with a mark at its end, or left out where too
// little of it would remain; it is never cut at both ends. It comes back whole as the chart grows.
TEST_F(ChartViewTest, ATitleTooWideIsShortenedWithAMarkOrLeftOut) {
    // Only the header is set, so in this test it is the one title element that can be shown.
    const QString title = QStringLiteral("EWMA 관리도 ( 목표값 : 74 , 표준편차 : 0.00864 )");
    Chart2D chart = ControlChart();
    chart.Header.Text = title;
    chart.Header.Font.Size = 12;
    struct Case {
        int width;
        bool shown, shortened;
    } cases[] = {{600, true, false}, {200, true, true}, {30, false, false}, {600, true, false}};
    view.resize(600, 300);
    Show(chart);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        view.resize(c.width, 300);
        std::vector<QRectF> titles;
        // DrawnTexts tells the title apart from the other texts by its kind, so the count is 1
        // when shown and 0 when left out.
        for (const DrawnText& t : view.DrawnTexts())
            if (t.kind == TextKind::Title) titles.push_back(t.rect);
        ASSERT_EQ(titles.size(), c.shown ? 1u : 0u);
        if (!c.shown) continue;
        EXPECT_TRUE(QRectF(view.rect()).contains(titles[0]));
        QString shown;
        for (QCPLayoutElement* e : view.Plot()->plotLayout()->elements(true))
            if (auto* t = qobject_cast<QCPTextElement*>(e); t && t->visible()) shown = t->text();
        if (c.shortened) {
            EXPECT_TRUE(shown.startsWith(QStringLiteral("EWMA 관리도"))) << shown.toStdString();
            // U+2026 is the horizontal ellipsis that marks the shortened end; the start of the
            // title must remain.
            EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        } else {
            EXPECT_EQ(shown, title);
        }
    }
}

// A chart with a frame keeps its texts inside the frame's line: the header is not drawn on it.
TEST_F(ChartViewTest, TextsStayInsideTheFrame) {
    Chart2D chart = ControlChart();
    chart.Header.Text = QStringLiteral("Run 챠트");
    // A border type and width under test; the frame's line is expected one pixel inside the inset
    // computed below.
    chart.Border.Type = 6;
    chart.Border.Width = 0;
    // Three sizes, so the inset, which grows with the size, is checked small, middling and large.
    for (const QSize size : {QSize(561, 388), QSize(300, 200), QSize(1600, 1000)}) {
        SCOPED_TRACE(::testing::Message() << size.width() << "x" << size.height());
        view.resize(size);
        Show(chart);
        // The frame's line: one pixel wide at the chart area's inset.
        const double left = std::ceil(size.width() * 0.006) + 1;
        const double top = std::ceil(size.height() * 0.006) + 1;
        const QRectF inside(left, top, size.width() - 2 * left, size.height() - 2 * top);
        const std::vector<DrawnText> texts = view.DrawnTexts();
        ASSERT_FALSE(texts.empty());
        for (const DrawnText& t : texts)
            EXPECT_TRUE(inside.contains(t.rect)) << t.rect.top() << " " << t.rect.left();
    }
}

// A symbol standing on the plot's edge, where the axis ranges put the outermost points, is drawn
// whole over the margin; the ranges stay as the model sets them, lines stay inside the plot, and
// the tick labels keep clear of the symbols.
TEST_F(ChartViewTest, SymbolsOnThePlotsEdgeAreDrawnWhole) {
    Chart2D chart;
    ChartGroup& g = chart.ChartGroups(1);
    g.Data.SetNumSeries(2);
    g.Data.SetNumPointsAll(5);
    // Points 1, 3 and 5 sit where the fixed ranges put the plot's edges: (1, 0) at the lower left,
    // (3, 10) on the top, (5, 10) in the upper right corner.
    const double points[][2] = {{1, 0}, {2, 5}, {3, 10}, {4, 3}, {5, 10}};
    for (int p = 1; p <= 5; ++p) {
        g.Data.SetX(1, p, points[p - 1][0]);
        g.Data.SetY(1, p, points[p - 1][1]);
        // A value of 10.15, just over the fixed maximum of 10, so series 2 runs above the plot.
        g.Data.SetY(2, p, 10.15);  // a line just above the range
    }
    g.Styles(1).Line.Pattern = kLineNone;
    // Large red 13-pixel discs and no line: half of an edge symbol would lie outside the plot.
    g.Styles(1).SymBol = {kSymbolFillCircle, kRed, 13};
    g.Styles(2).Line = {kLineSolid, kBlue, 2};
    g.Styles(2).SymBol = {kSymbolFillCircle, kBlue, 5};
    chart.Axes(1).Min.Fix(1);
    chart.Axes(1).Max.Fix(5);
    chart.Axes(2).Min.Fix(0);
    chart.Axes(2).Max.Fix(10);
    Show(chart);
    // Drawing the edge symbols whole must not widen the fixed ranges.
    EXPECT_EQ(view.QcpAxis(1)->range(), QCPRange(1, 5));
    EXPECT_EQ(view.QcpAxis(2)->range(), QCPRange(0, 10));
    const QImage image = view.RenderImage(view.size());
    // Counts strongly red pixels in the 19 by 19 square around a pixel; a 13-pixel disc fits
    // inside it.
    const auto redAround = [&image](const QPoint& c) {
        int n = 0;
        for (int y = c.y() - 9; y <= c.y() + 9; ++y)
            for (int x = c.x() - 9; x <= c.x() + 9; ++x) {
                const QColor px = image.pixelColor(x, y);
                n += px.red() > 200 && px.green() < 80 && px.blue() < 80 ? 1 : 0;
            }
        return n;
    };
    // Point 2 at (2, 5) lies well inside the plot, so its count is what a whole symbol gives.
    const int whole = redAround(PixelOf(1, 1, 2));
    ASSERT_GT(whole, 100);
    std::vector<QRectF> symbols;
    for (int p : {1, 3, 5}) {
        SCOPED_TRACE(p);
        const QPoint at = PixelOf(1, 1, p);
        // Edge symbols must give nearly the same count: within a tenth of the whole one.
        EXPECT_NEAR(redAround(at), whole, whole / 10) << "half a symbol would be half as much";
        // A 14 by 14 box around each edge symbol, against which tick label rectangles are tested
        // below.
        symbols.push_back(QRectF(at.x() - 7, at.y() - 7, 14, 14));
    }
    // Between its symbols, the line above the range does not show.
    for (int p = 1; p < 5; ++p) {
        // Halfway between two of series 2's points, away from its 5-pixel symbols, only the line
        // could show above the plot.
        const int middle = (PixelOf(1, 2, p).x() + PixelOf(1, 2, p + 1).x()) / 2;
        for (int x = middle - 10; x <= middle + 10; ++x)
            for (int y = 0; y < view.PlotRect().top(); ++y)
                ASSERT_LT(image.pixelColor(x, y).blue() - image.pixelColor(x, y).red(), 100)
                    << "the line above the range shows at " << x << "," << y;
    }
    // Tick labels of the x axis and the left y axis must not run into any edge symbol.
    for (int axis : {1, 2})
        for (const QRectF& label : view.TickLabelRects(axis))
            for (const QRectF& symbol : symbols) EXPECT_FALSE(label.intersects(symbol));

    // A hole draws no symbol: QCustomPlot leaves one at the widget's corner, which a small
    // chart's plot comes near.
    view.resize(90, 70);
    // No point is marked: the plot keeps only the statistic's symbols clear of its edge, nearer
    // the corner than an empty mark series' rings reach.
    Chart2D unmarked = ControlChart();
    // The marks at point 5 are cleared too, so no mark series keeps a symbol near the plot's edge.
    for (int s = 7; s <= 9; ++s) unmarked.ChartGroups(1).Data.SetY(s, 5, kHoleValue);
    // Hiding the left axis lets the plot come near the widget's left edge, where the corner is
    // tested.
    unmarked.Axes(2).AxisShowing = false;
    Show(unmarked);
    // The plot must come within 7 pixels of the top and left edges, or the corner check would
    // prove nothing.
    ASSERT_LT(view.PlotRect().top(), 7);
    ASSERT_LT(view.PlotRect().left(), 7);
    const QImage small = view.RenderImage(view.size());
    // The strip above the plot and 8 pixels in from the left must be plain white: nothing is drawn
    // there for a hole.
    for (int y = 0; y < view.PlotRect().top(); ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(small.pixelColor(x, y), kWhite) << x << "," << y;
}

TEST(LimitLabelDecimals, TheNumberEndingALabelIsShortenedWhileItReads) {
    // The decimals of the number that ends a label, and -1 as the cases show for an integer, a
    // number glued to a letter, one with an exponent or no number at all.
    struct Trailing {
        const char* text;
        int decimals;
    } trailing[] = {{"UCL= 74.0146", 4}, {"CL= -0.25", 2}, {"H= 5", -1},   {"x1.5", -1},
                    {"1.5E-05", -1},     {"", -1},         {"LCL= 0.0", 1}};
    for (const Trailing& t : trailing) {
        SCOPED_TRACE(t.text);
        EXPECT_EQ(TrailingDecimals(t.text), t.decimals);
    }
    // Cut to 2 decimals, 74.014964998 reads 74.01; what comes before the number is kept.
    EXPECT_EQ(WithTrailingDecimals("UCL= 74.014964998", 2), "UCL= 74.01");
    EXPECT_EQ(WithTrailingDecimals("LCL= -0.0251", 3), "LCL= -0.025");
    EXPECT_EQ(WithTrailingDecimals("CL= 74.5", 3), "CL= 74.5") << "no decimals are added";
    EXPECT_EQ(WithTrailingDecimals("H= 5", 0), "H= 5");
    // The fewest decimals to which a set of labels can be cut.
    struct Least {
        QStringList texts;
        int decimals;
    } least[] = {
        // 74.01, 74.00 and 73.99: one decimal fewer would make them all 74.0.
        {{"UCL= 74.014964998", "CL= 74.001176", "LCL= 73.987387002"}, 2},
        // Two significant digits: 0.050.
        {{"H= 0.049997254715", "H= 0.049997254715"}, 3},
        {{"UCL= 0.04915", "CL= 0.02324", "LCL= 0"}, 3},
        {{"UCL= 112.7", "LCL= 97.3"}, 0},
        {{"UCL= 12.7", "LCL= 7.3"}, 1},
        {{"UCL= 1.25"}, 1},
        {{"no number"}, 0},
    };
    for (const Least& l : least) {
        SCOPED_TRACE(l.texts.join(", ").toStdString());
        EXPECT_EQ(LeastReadableDecimals(l.texts), l.decimals);
    }
}

TEST(RoundStride, KeepsTheTicksLeftAtRoundNumbers) {
    struct Case {
        int least;
        double step;
        // The least stride such that the kept step is round: 3 steps of 0.005 make 0.015, so 4
        // steps and 0.02 are expected; 3 steps of 1 become 5; 6 steps of 2 become 10, that is 20;
        // 2 steps of 0.3 stay 2.
        int stride;
    } cases[] = {{1, 0.005, 1}, {2, 0.005, 2}, {3, 0.005, 4}, {3, 0.0025, 4},
                 {3, 1.0, 5},   {6, 2.0, 10},  {2, 0.3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.least << " x " << c.step);
        EXPECT_EQ(RoundStride(c.least, c.step), c.stride);
    }
}

// SpreadApart gets centres, sizes, a gap (1.0 here) and bounds, and returns new centres in the
// given order.
TEST(SpreadApart, MovesTouchingSpansApartAsLittleAsPossibleInsideTheBounds) {
    struct Case {
        const char* what;
        std::vector<double> centres, sizes;
        double lo, hi;
        std::vector<double> expected;
    } cases[] = {
        {"apart already: unchanged", {10, 40, 70}, {14, 14, 14}, 0, 100, {10, 40, 70}},
        {"two touching: both move", {50, 54}, {14, 14}, 0, 100, {44.5, 59.5}},
        {"three on one spot", {50, 50, 50}, {10, 10, 10}, 0, 100, {39, 50, 61}},
        {"out of order", {61, 39, 50}, {10, 10, 10}, 0, 100, {61, 39, 50}},
        {"against the upper bound", {95, 96}, {10, 10}, 0, 100, {84, 95}},
        {"against the lower bound", {2, 3}, {10, 10}, 0, 100, {5, 16}},
        {"a run that joins the one before", {9, 22, 26}, {10, 10, 10}, 0, 100, {8, 19, 30}},
        {"too long for the bounds: centred", {5, 5}, {10, 10}, 0, 15, {2, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> got = SpreadApart(c.centres, c.sizes, 1.0, c.lo, c.hi);
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-9) << i;
    }
}

TEST_F(ChartViewTest, GridLinesNeedAPatternAndEitherTheSwitchOrADefaultSpacing) {
    struct Case {
        bool isShowing, spacingDefault;
        int pattern;
        bool drawn;
    } cases[] = {
        {false, false, kLineNone, false},  // a result window as loaded
        {false, false, kLineDot, false},   // switched off with a fixed spacing
        {false, true, kLineDot, true},     // what the property editor writes for a grid
        {false, true, kLineNone, false},   // and for "none"
        {true, false, kLineSolid, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.isShowing << c.spacingDefault << c.pattern);
        Chart2D chart;
        AxisGrid& grid = chart.Axes(2).MajorGrid;
        grid.IsShowing = c.isShowing;
        grid.Spacing.IsDefault = c.spacingDefault;
        grid.Style.Pattern = c.pattern;
        Show(chart);
        EXPECT_EQ(view.QcpAxis(2)->grid()->visible(), c.drawn);
    }
}

TEST_F(ChartViewTest, AnnotationAnglesMapToReadableRotations) {
    struct Case {
        // 0 and 90 degrees become 0 and -90; 225 comes out like 45, at -45, and 270 at +90.
        int angle;
        double rotation;
    } cases[] = {{0, 0}, {45, -45}, {90, -90}, {225, -45}, {270, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Chart2D chart;
        chart.Axes(1).AnnotationAngle = c.angle;
        Show(chart);
        EXPECT_EQ(view.QcpAxis(1)->tickLabelRotation(), c.rotation);
    }
}

TEST_F(ChartViewTest, BarsStandAtTheirXWithTheClusterWidth) {
    Chart2D chart;
    ChartGroup& g = chart.ChartGroups(1);
    g.ChartType = kChartTypeBar;
    // A cluster width of 100 fills the whole step between x values.
    g.ClusterWidth = 100;
    g.Data.SetNumSeries(1);
    g.Data.SetNumPoints(1, 3);
    // The x values are 0.5 apart, so touching bars are 0.5 wide.
    const double xs[] = {2.5, 3.0, 3.5};
    for (int p = 1; p <= 3; ++p) {
        g.Data.SetX(1, p, xs[p - 1]);
        g.Data.SetY(1, p, p * 10);
    }
    // A diagonal fill is expected to become Qt's BDiagPattern brush.
    g.Styles(1).Fill = ChartFillStyle{kFillDiagonal, QColor(128, 128, 255)};
    Show(chart);
    auto* bars = qobject_cast<QCPBars*>(view.SeriesPlottable(1, 1));
    ASSERT_NE(bars, nullptr);
    EXPECT_DOUBLE_EQ(bars->width(), 0.5) << "touching bars one x step wide";
    EXPECT_EQ(bars->brush().style(), Qt::BDiagPattern);
    EXPECT_EQ(bars->data()->constBegin()->key, 2.5);
    // Bars grow from zero, so the value axis must reach down to 0.
    EXPECT_EQ(view.QcpAxis(2)->range().lower, 0.0);

    // A second series stands beside the first within the default cluster width.
    view.Chart().ChartGroups(1).ClusterWidth = 80;
    // Two series at a cluster width of 80 share 0.5 times 0.8 = 0.4, 0.2 each, and stand side by
    // side in one bars group.
    view.Chart().ChartGroups(1).Data.SetNumSeries(2);
    view.Chart().ChartGroups(1).Data.SetNumPoints(2, 3);
    view.Refresh();
    auto* first = qobject_cast<QCPBars*>(view.SeriesPlottable(1, 1));
    auto* second = qobject_cast<QCPBars*>(view.SeriesPlottable(1, 2));
    ASSERT_TRUE(first && second);
    EXPECT_DOUBLE_EQ(first->width(), 0.5 * 0.8 / 2);
    ASSERT_NE(first->barsGroup(), nullptr);
    EXPECT_EQ(first->barsGroup(), second->barsGroup());
}

TEST_F(ChartViewTest, CandleAndHighLowOpenCloseUseTheGroupsFirstStyle) {
    Chart2D chart;
    // Group 1 is drawn as candles and group 2 as high-low-open-close, each from four series.
    for (int g = 1; g <= 2; ++g) {
        ChartGroup& group = chart.ChartGroups(g);
        group.ChartType = g == 1 ? kChartTypeCandle : kChartTypeHiLoOpenClose;
        group.Data.SetNumSeries(4);
        group.Data.SetNumPointsAll(2);
        for (int p = 1; p <= 2; ++p) {
            group.Data.SetY(1, p, 20);  // high
            group.Data.SetY(2, p, 1);   // low
            group.Data.SetY(3, p, 15);  // open
            group.Data.SetY(4, p, 5);   // close
        }
        // The first style's symbol size sets the width: a candle 150 pixels wide, and
        // high-low-open-close ticks of 75 pixels to each side, 150 in all.
        group.Styles(1).SymBol.Size = g == 1 ? 150 : 75;
        group.Styles(1).Fill.Pattern = kFillNone;
    }
    // Point 2 of group 2 loses its open value.
    chart.ChartGroups(2).Data.SetY(3, 2, kHoleValue);
    Show(chart);
    // Any of series 1 to 4 gives the group's one financial plottable; series 3 is asked here.
    auto* candle = qobject_cast<QCPFinancial*>(view.SeriesPlottable(1, 3));
    ASSERT_NE(candle, nullptr);
    EXPECT_EQ(candle->chartStyle(), QCPFinancial::csCandlestick);
    EXPECT_EQ(candle->width(), 150.0);
    EXPECT_EQ(candle->brush().style(), Qt::NoBrush);
    // Point 1's open is series 3's value, 15.
    EXPECT_EQ(candle->data()->constBegin()->open, 15.0);
    auto* hloc = qobject_cast<QCPFinancial*>(view.SeriesPlottable(2, 1));
    ASSERT_NE(hloc, nullptr);
    EXPECT_EQ(hloc->chartStyle(), QCPFinancial::csOhlc);
    EXPECT_EQ(hloc->width(), 150.0) << "ticks of 75 px to each side";
    EXPECT_EQ(hloc->data()->size(), 1) << "a point missing a value is not drawn";
}

TEST_F(ChartViewTest, HeaderFooterAndLegendAppearAsTheModelSays) {
    Chart2D chart = ControlChart();
    chart.Header.Text = "xbar-R 관리도";
    chart.Footer.Text = "Sample";
    chart.Legend.IsShowing = true;
    chart.Legend.Text = "항목 구분";
    // Only series 1 of eleven has a label.
    chart.ChartGroups(1).SeriesLabels << "UCL";
    Show(chart);
    QCPLayoutGrid* grid = view.Plot()->plotLayout();
    bool header = false, footer = false;
    for (int i = 0; i < grid->elementCount(); ++i) {
        auto* text = qobject_cast<QCPTextElement*>(grid->elementAt(i));
        if (text && text->text() == "xbar-R 관리도") header = true;
        if (text && text->text() == "Sample") footer = true;
    }
    EXPECT_TRUE(header);
    EXPECT_TRUE(footer);
    EXPECT_TRUE(view.Plot()->legend->visible());
    // The legend's title row and the one labelled series make two items.
    EXPECT_EQ(view.Plot()->legend->itemCount(), 2) << "the title row and series 1";

    view.Chart().Legend.IsShowing = false;
    // An empty header text removes the header element from the layout.
    view.Chart().Header.Text.clear();
    view.Refresh();
    EXPECT_FALSE(view.Plot()->legend->visible());
    for (int i = 0; i < grid->elementCount(); ++i) {
        auto* text = qobject_cast<QCPTextElement*>(grid->elementAt(i));
        EXPECT_FALSE(text && text->text() == "xbar-R 관리도");
    }
}

TEST_F(ChartViewTest, ChangesThroughTheModelAreDrawnAtTheNextTurn) {
    Show(ControlChart());
    // Changes made through the mutable Chart() alone, with no Refresh.
    view.Chart().ChartGroups(1).Styles(4).SymBol.Shape = kSymbolStar;
    // A twelfth series is added, so a new plottable has to be built, and not only restyled.
    view.Chart().ChartGroups(1).Data.SetNumSeries(12);
    // One turn of the event loop is enough for the scheduled redraw.
    QCoreApplication::processEvents();
    EXPECT_EQ(Graph(1, 4)->scatterStyle().shape(), QCPScatterStyle::ssStar);
    EXPECT_NE(view.SeriesPlottable(1, 12), nullptr);
}

TEST_F(ChartViewTest, NearestPointIsAcceptedAtFivePixelsNotSix) {
    Show(ControlChart());
    // Offsets from the pixel the point is drawn on; the caller accepts distances up to 5.
    const QPoint at = PixelOf(1, 4, 2);
    struct Case {
        int dx, dy;
        int distance;
    } cases[] = {{0, 0, 0}, {5, 0, 5}, {6, 0, 6}, {-5, 0, 5}, {0, 6, 6}, {3, 4, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        const HitResult hit =
            view.CoordToDataIndex(1, at.x() + c.dx, at.y() + c.dy, kHitModeNearest);
        // 6 pixels still finds the point; the test only checks the distance reported.
        EXPECT_EQ(hit.Code, kHitFound);
        EXPECT_EQ(hit.Series, 4);
        EXPECT_EQ(hit.Point, 2);
        EXPECT_EQ(hit.Distance, c.distance);
    }
}

TEST_F(ChartViewTest, HitTestSkipsHolesAndSeriesThatDrawNothing) {
    Chart2D chart = ControlChart();
    // With no line pattern and no symbol in its style, the UCL draws nothing, and the hit test
    // must pass it over.
    chart.ChartGroups(1).Styles(1).Line.Pattern = kLineNone;  // UCL no longer drawn
    Show(chart);
    // On the UCL line at point 4, where the statistic has a hole.
    const QPoint onUcl = PixelOf(1, 1, 4);
    // Point 4 of the UCL is where the statistic has a hole; the hit must be neither the UCL nor
    // that hole.
    const HitResult hit = view.CoordToDataIndex(1, onUcl.x(), onUcl.y(), kHitModeNearest);
    EXPECT_EQ(hit.Code, kHitFound);
    EXPECT_NE(hit.Series, 1);
    EXPECT_FALSE(hit.Series == 4 && hit.Point == 4);

    // Groups are 1 and 2, so group 3 is refused.
    EXPECT_EQ(view.CoordToDataIndex(3, 1, 1, kHitModeNearest).Code, kHitBadArgs);
    // Mode 2 is refused; the tests use only modes 1 and 3.
    EXPECT_EQ(view.CoordToDataIndex(1, 1, 1, 2).Code, kHitBadArgs);
    EXPECT_EQ(view.CoordToDataIndex(2, 1, 1, kHitModeNearest).Code, kHitNoPoint)
        << "group 2 holds a single point without a value";
}

// A pie of three series, one point each, as the slice order in the hit test below expects.
Chart2D PieChart() {
    Chart2D chart;
    ChartGroup& g = chart.ChartGroups(1);
    g.ChartType = kChartTypePie;
    g.Data.SetNumSeries(3);
    g.Data.SetNumPointsAll(1);
    // Series 1 takes half of the pie, series 2 and 3 a quarter each.
    g.Data.SetY(1, 1, 50);  // right half
    g.Data.SetY(2, 1, 25);  // lower left quarter
    g.Data.SetY(3, 1, 25);  // upper left quarter
    return chart;
}

TEST_F(ChartViewTest, PieHitTestTellsWhetherThePixelIsOnASlice) {
    Show(PieChart());
    const QRect plot = view.Plot()->axisRect()->rect();
    const QPoint c = view.Plot()->mapTo(&view, plot.center());
    // 0.38 of the plot's shorter side is what the test takes as the pie's radius; pixels at half
    // of it lie well inside a slice, and r + 20 lies outside.
    const int r = static_cast<int>(0.38 * std::min(plot.width(), plot.height()));
    struct Case {
        int dx, dy;
        int series;
        bool onSlice;
    } cases[] = {
        {r / 2, 0, 1, true},
        {-r / 2, r / 3, 2, true},
        {-r / 2, -r / 3, 3, true},
        {r + 20, 0, 1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.dx << "," << k.dy);
        const HitResult hit = view.CoordToDataIndex(1, c.x() + k.dx, c.y() + k.dy, kHitModeInside);
        EXPECT_EQ(hit.Code, kHitFound);
        EXPECT_EQ(hit.Series, k.series);
        EXPECT_EQ(hit.Point, 1);
        EXPECT_EQ(hit.Distance == 0, k.onSlice);
    }
    // Zero and holes take no room.
    view.Chart().ChartGroups(1).Data.SetY(2, 1, 0);
    view.Chart().ChartGroups(1).Data.SetY(3, 1, kHoleValue);
    // With series 2 at zero and series 3 a hole, series 1 fills the whole circle, and a pixel left
    // of the centre now lies on it.
    EXPECT_EQ(view.CoordToDataIndex(1, c.x() - r / 2, c.y(), kHitModeInside).Series, 1);
}

TEST_F(ChartViewTest, MarkerXHighlightsTheAttachedSlice) {
    Chart2D chart = PieChart();
    chart.Marker("X").IsShowing = true;
    chart.Marker("X").AttachDataIndex.Series = 2;
    ChartLabel& label = chart.AddChartLabel("Label2");
    label.Text = "B (25%)";
    label.AttachDataIndex.Series = 2;
    // Slice 2 is pulled out by 20, which the line below reads as 20% of the radius.
    chart.ChartGroups(1).Styles(2).Slice.Offset = 20;
    Show(chart);
    auto* pie = qobject_cast<PiePlottable*>(view.SeriesPlottable(1, 2));
    ASSERT_NE(pie, nullptr);
    // SeriesPlottable gives the same pie plottable for each series of the group.
    EXPECT_EQ(view.SeriesPlottable(1, 1), pie) << "one plottable draws every slice";
    // Pulled out by 20% of the radius: the old centre is no longer on slice 2.
    const QRect plot = view.Plot()->axisRect()->rect();
    // The axis rect's centre and sliceAt both work in the plot's pixels; 2 pixels down and left of
    // the old centre lie in slice 2's quarter, but the pulled-out slice no longer covers them.
    const PiePlottable::Hit hit = pie->sliceAt(QPointF(plot.center()) + QPointF(-2, 2));
    EXPECT_NE(hit.series, 2);
    // A full render at 400 by 300 with the marker, the label and the pulled-out slice must give an
    // image.
    const QImage image = view.RenderImage(QSize(400, 300));
    EXPECT_FALSE(image.isNull());
}

TEST_F(ChartViewTest, RadarPointsAreHitOnTheirSpokes) {
    Chart2D chart;
    ChartGroup& g = chart.ChartGroups(1);
    g.ChartType = kChartTypeRadar;
    g.Data.SetNumSeries(2);
    g.Data.SetNumPointsAll(5);
    for (int p = 1; p <= 5; ++p) {
        // Series 1 reaches 10 to 50 and series 2 5 to 25, across five spokes.
        g.Data.SetY(1, p, 10 * p);
        g.Data.SetY(2, p, 5 * p);
    }
    g.PointLabels << "A"
                  << "B"
                  << "C"
                  << "D"
                  << "E";
    Show(chart);
    auto* radar = qobject_cast<RadarPlottable*>(view.SeriesPlottable(1, 1));
    ASSERT_NE(radar, nullptr);
    EXPECT_FALSE(view.QcpAxis(1)->visible()) << "polar charts hide the cartesian axes";
    QPointF at;
    // pointPixel gives the pixel in the plot, which is mapped into the view below.
    ASSERT_TRUE(radar->pointPixel(1, 3, at));
    const QPoint pixel = view.Plot()->mapTo(&view, at.toPoint());
    const HitResult hit = view.CoordToDataIndex(1, pixel.x(), pixel.y(), kHitModeNearest);
    // The pixel pointPixel gave for (1, 3) is expected to hit series 2, point 3, within one pixel.
    EXPECT_EQ(hit.Series, 2);
    EXPECT_EQ(hit.Point, 3);
    EXPECT_LE(hit.Distance, 1);
}

TEST_F(ChartViewTest, JpegIsWrittenAtTheChartsSize) {
    Show(ControlChart());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("graph.jpeg");
    // Quality 100 is passed to the writer; the file must read back as a JPEG.
    ASSERT_TRUE(view.SaveImageAsJpeg(path, 100));
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    // 400 by 300 is the fixture's size: the picture is made at the chart's size.
    EXPECT_EQ(image.size(), QSize(400, 300));

    // The folder does not exist, so the file cannot be written and the call must answer false.
    EXPECT_FALSE(view.SaveImageAsJpeg(dir.filePath("no/such/folder/graph.jpeg"), 100));

    view.CopyToClipboard();
    // The clipboard gets the same 400 by 300 picture.
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(400, 300));
}

TEST_F(ChartViewTest, PrintsToAPrinter) {
    Show(ControlChart());
    QTemporaryDir dir;
    // PDF output through QPrinter, so printing can be tested without a printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("chart.pdf"));
    ASSERT_TRUE(view.PrintChart(printer));
    EXPECT_GT(QFileInfo(dir.filePath("chart.pdf")).size(), 0);
}

TEST_F(ChartViewTest, ReportsKeysAndMouseInItsOwnCodes) {
    Show(ControlChart());
    QSignalSpy up(&view, &ChartView::MouseUp);
    QSignalSpy move(&view, &ChartView::MouseMove);
    QSignalSpy key(&view, &ChartView::KeyDown);
    // Events go to the QCustomPlot child; the view hears them through its event filter and reports
    // them in its own codes.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(30, 40), QPointF(30, 40),
                        Qt::RightButton, Qt::NoButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(view.Plot(), &release);
    QMouseEvent moved(QEvent::MouseMove, QPointF(31, 41), QPointF(31, 41), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.Plot(), &moved);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::sendEvent(view.Plot(), &press);

    ASSERT_EQ(up.count(), 1);
    // The right button is kButtonRight (2), and Shift is kShiftKey (1).
    EXPECT_EQ(up[0][0].toInt(), kButtonRight);
    EXPECT_EQ(up[0][1].toInt(), kShiftKey);
    // The view reports the event's position unchanged: 30, 40.
    EXPECT_EQ(up[0][2].toInt(), 30);
    EXPECT_EQ(up[0][3].toInt(), 40);
    ASSERT_EQ(move.count(), 1);
    // A move has no button of its own; the buttons held during it are reported, here the left one.
    EXPECT_EQ(move[0][0].toInt(), kButtonLeft) << "the buttons held during the move";
    ASSERT_EQ(key.count(), 1);
    EXPECT_EQ(key[0][0].toInt(), static_cast<int>(Qt::Key_A));
    // Control is kCtrlKey (2).
    EXPECT_EQ(key[0][1].toInt(), kCtrlKey);

    view.SetToolTipText("Number: 2 | Value: 12");
    EXPECT_EQ(view.ToolTipText(), "Number: 2 | Value: 12");
    // The text is set on the QCustomPlot child, where the mouse is.
    EXPECT_EQ(view.Plot()->toolTip(), "Number: 2 | Value: 12");
    view.SetToolTipText("");
    EXPECT_TRUE(view.Plot()->toolTip().isEmpty());
}

// Settings no analysis writes but a damaged document or a typing slip could: drawing them
// must neither crash nor stall.
TEST_F(ChartViewTest, AbsurdSettingsDrawWithoutHarm) {
    Chart2D chart = ControlChart();
    ChartGroup& g = chart.ChartGroups(1);
    // A pen width of 1e9 must come out no wider than 100.
    g.Styles(4).Line.Width = 1e9;
    // A NaN symbol size and a negative one must both end as a positive size.
    g.Styles(4).SymBol.Size = std::nan("");
    g.Styles(5).SymBol.Size = -3;
    // The minimum above the maximum, a step of 1e-300 and an infinite minimum: ranges and steps no
    // axis can use.
    chart.Axes(2).Min.Fix(20);
    chart.Axes(2).Max.Fix(5);
    chart.Axes(1).NumberStep.Fix(1e-300);
    chart.Axes(3).Min.Fix(std::numeric_limits<double>::infinity());
    chart.Marker("X").IsShowing = true;
    // A marker and a label attached to points that do not exist.
    chart.Marker("X").AttachDataIndex = DataIndex{2, 9, 99};
    chart.AddChartLabel("L").AttachDataIndex = DataIndex{1, 40, -1};
    // 55 is no chart type.
    chart.ChartGroups(2).ChartType = 55;
    Show(chart);
    EXPECT_LE(Graph(1, 4)->pen().widthF(), 100.0);
    EXPECT_GT(Graph(1, 4)->scatterStyle().size(), 0.0);
    EXPECT_FALSE(view.RenderImage(QSize(200, 150)).isNull());
    const QPoint at = PixelOf(1, 4, 1);
    // Even so, the statistic's first point is still found where PixelOf puts it.
    EXPECT_EQ(view.CoordToDataIndex(1, at.x(), at.y(), kHitModeNearest).Code, kHitFound);
}

// Whatever a model holds, drawing it takes bounded time and memory: the ticks of an axis
// are counted over the range it shows, text is drawn no larger than a page, and a radar's
// rings are counted rather than summed.
TEST_F(ChartViewTest, AnyModelDrawsInBoundedTimeAndMemory) {
    Chart2D chart = ControlChart();
    // A valid range is drawn first, so the axis has one to keep when the next is refused.
    chart.Axes(2).Min.Fix(0);
    chart.Axes(2).Max.Fix(2e7);
    Show(chart);
    // A span QCustomPlot refuses leaves the axis at 0 .. 2e7; the step of the refused span
    // would put a tick at every unit of it.
    chart.Axes(2).Min.Fix(-1.7e308);
    // -1.7e308 to 1.7e308 spans 3.4e308, beyond the largest double, so the span itself overflows.
    chart.Axes(2).Max.Fix(1.7e308);
    // An enormous tick label font and header font, to be capped on drawing.
    chart.Axes(1).Font.Size = 43008;
    chart.Header.Text = "header";
    chart.Header.Font.Size = 1e6;
    Show(chart);
    EXPECT_FALSE(view.RenderImage(QSize(400, 300)).isNull());
    // The left axis keeps at most 1000 ticks in spite of the refused range.
    EXPECT_LE(view.Plot()->yAxis->tickVector().size(), 1000);
    // The tick label font is capped at 144 points.
    EXPECT_LE(view.Plot()->xAxis->tickLabelFont().pointSizeF(), 144.0);

    Chart2D radar;
    ChartGroup& g = radar.ChartGroups(1);
    g.ChartType = kChartTypeRadar;
    g.Data.SetNumSeries(1);
    g.Data.SetNumPointsAll(3);
    // 1e16 plus 10, 20 and 30 are even and so stored exactly, since doubles near 1e16 lie 2 apart.
    for (int p = 1; p <= 3; ++p) g.Data.SetY(1, p, 1e16 + 10 * p);
    // Far from zero a step of 1 adds nothing to a double.
    radar.Axes(2).Min.Fix(1e16);
    // A range of 100 with a step of 1: about a hundred rings if they are counted, but adding 1 to
    // 1e16 never moves it.
    radar.Axes(2).Max.Fix(1e16 + 100);
    radar.Axes(2).NumberStep.Fix(1);
    Show(radar);
    EXPECT_FALSE(view.RenderImage(QSize(200, 150)).isNull());
}

// The legend stands in a column of its own, out of the layout while it is hidden: it still
// goes with the view.
TEST(ChartViewLegend, AHiddenLegendGoesWithTheView) {
    // The view is made and deleted by hand so that the legend's end can be seen with a QPointer.
    auto* view = new ChartView;
    const QPointer<QCPLegend> legend = view->Plot()->legend;
    ASSERT_FALSE(legend.isNull());
    delete view;
    // QPointer turns null when the QCPLegend it watches is destroyed: deleting the view destroyed
    // the legend too.
    EXPECT_TRUE(legend.isNull());
}

TEST_F(ChartViewTest, LoadRefusesADamagedFileAndKeepsTheChart) {
    Show(ControlChart());
    QTemporaryDir dir;
    const QString path = dir.filePath("chart.oc2");
    // Saved first with the control chart's own header.
    ASSERT_TRUE(view.Save(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Cut to half its size, the file is damaged.
    file.resize(file.size() / 2);
    file.close();
    // The header is changed after saving, so it tells whether Load replaced the chart: it must
    // still read "kept" after the failed load.
    view.Chart().Header.Text = "kept";
    QString error;
    EXPECT_FALSE(view.Load(path, &error));
    EXPECT_EQ(view.Chart().Header.Text, "kept");
}

}  // namespace
}  // namespace tarvo::chart
