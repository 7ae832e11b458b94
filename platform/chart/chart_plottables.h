// Our own QCustomPlot plottables for the chart types the library lacks (pie, radar) and two
// small legend entries. They draw what ChartView hands them; the geometry they compute is
// also what the hit test asks.
#pragma once

#include <qcustomplot.h>

#include <QString>
#include <functional>
#include <vector>

namespace tarvo::chart {

// One pie slice per series, clockwise from twelve o'clock, sized by its value's share of the
// positive total. Slices with a hole, zero or a negative value take no room.
class PiePlottable : public QCPAbstractPlottable {
    Q_OBJECT
public:
    struct Slice {
        int series = 0;
        double value = 0.0;
        QBrush brush;
        QPen pen;
        double offset = 0.0;  // percent of the radius
    };
    struct Label {
        int series = 0;
        QString text;
        double offset = 0.0;  // pixels beyond the rim
        double rotation = 0.0;
        QFont font;
        QPen border;
        QBrush background;
    };
    // Where a pixel lies: the series of the slice under it (distance 0), or the nearest
    // slice and the pixel distance to its rim.
    struct Hit {
        int series = 0;
        double distance = 0.0;
        bool found = false;
    };

    PiePlottable(QCPAxis* keyAxis, QCPAxis* valueAxis);

    void setSlices(std::vector<Slice> slices);
    void setLabels(std::vector<Label> labels);
    void setHighlightedSeries(int series);  // 0 = none

    Hit sliceAt(const QPointF& pixel) const;

    // The drawing's layout at the plot's present size, for tests: the pie's centre and radius
    // (before slice offsets) and the rectangle each slice label covers, in plot pixels.
    QPointF pieCentre() const;
    double radius() const;
    std::vector<QRectF> labelRects() const;

    double selectTest(const QPointF& pos, bool onlySelectable,
                      QVariant* details = nullptr) const override;
    QCPRange getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain) const override;
    QCPRange getValueRange(bool& foundRange, QCP::SignDomain inSignDomain,
                           const QCPRange& inKeyRange) const override;

protected:
    void draw(QCPPainter* painter) override;
    void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override;
    // Slice labels may reach beyond the plot area.
    QRect clipRect() const override;

private:
    struct Geometry {
        QPointF center;  // of a slice, after its offset
        double radius = 0.0;
        double startDeg = 0.0;  // Qt angles: counter-clockwise from three o'clock
        double spanDeg = 0.0;
    };
    // A slice label where it is drawn: its box around the anchor before the rotation, and what
    // it covers after it.
    struct PlacedLabel {
        std::size_t label = 0;
        QPointF anchor;
        QRectF box;
        QRectF covered;
    };
    struct Layout {
        std::vector<Geometry> slices;
        std::vector<PlacedLabel> labels;
    };
    Layout layout() const;
    std::vector<Geometry> geometry() const { return layout().slices; }
    std::vector<Geometry> geometry(const QRectF& rect, double radius) const;
    std::vector<PlacedLabel> placeLabels(const std::vector<Geometry>& slices) const;
    double pieRadius(const QRectF& rect, bool withLabels) const;

    std::vector<Slice> slices_;
    std::vector<Label> labels_;
    int highlighted_ = 0;
};

// A radar chart: one spoke per point, clockwise from twelve o'clock, one closed line per
// series; the radial scale runs from rangeMin at the centre to rangeMax at the rim.
class RadarPlottable : public QCPAbstractPlottable {
    Q_OBJECT
public:
    struct Series {
        int series = 0;
        std::vector<double> values;  // NaN = hole
        QPen pen;
        QCPScatterStyle symbol;
    };

    RadarPlottable(QCPAxis* keyAxis, QCPAxis* valueAxis);

    void setSeries(std::vector<Series> series, int numSpokes);
    void setScale(double rangeMin, double rangeMax, double step);
    void setSpokeLabels(const QStringList& labels, const QFont& font);
    void setGridPen(const QPen& pen);

    // Pixel of a point; false for a hole or an unknown point.
    bool pointPixel(int seriesIndex, int point, QPointF& pixel) const;
    const std::vector<Series>& series() const { return series_; }
    // The spoke labels as they are drawn, in plot pixels: none where they would not all lie
    // apart inside the plot and its margins.
    std::vector<QRectF> labelRects() const;

    double selectTest(const QPointF& pos, bool onlySelectable,
                      QVariant* details = nullptr) const override;
    QCPRange getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain) const override;
    QCPRange getValueRange(bool& foundRange, QCP::SignDomain inSignDomain,
                           const QCPRange& inKeyRange) const override;

protected:
    void draw(QCPPainter* painter) override;
    void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override;

private:
    QString spokeLabel(int point) const;
    QPointF spokePoint(int point, double value) const;
    QPointF center() const;
    double radius() const;

    std::vector<Series> series_;
    int numSpokes_ = 0;
    double min_ = 0.0, max_ = 1.0, step_ = 0.2;
    QStringList spokeLabels_;
    QFont labelFont_;
    QPen gridPen_ = QPen(QColor(192, 192, 192));
};

// Pixels a symbol of the style reaches beyond its point (half its size and its outline), at most
// kMostSymbolReach: a symbol at the edge of the plot is drawn whole over the margin this wide.
inline constexpr int kMostSymbolReach = 16;
int SymbolReach(const QCPScatterStyle& style);

// Symbols and thick lines drawn in time bounded by the pixels, not by the points. Where more
// symbols fall into the plot than it has room for side by side, a symbol that would be drawn on
// one already drawn there is left out (a closer view, showing fewer points, draws every one);
// a line thicker than a pixel through more points than there are pixel columns is drawn
// without smoothing, in short pieces. Few points are drawn exactly as given.
// Lines stay inside the plot; a symbol on its edge is drawn whole, reaching over the margin.
class DenseGraph : public QCPGraph {
public:
    using QCPGraph::QCPGraph;

protected:
    QRect clipRect() const override;
    void drawScatterPlot(QCPPainter* painter, const QVector<QPointF>& scatters,
                         const QCPScatterStyle& style) const override;
    void drawLinePlot(QCPPainter* painter, const QVector<QPointF>& lines) const override;
};

// The same for points joined in their own order.
class DenseCurve : public QCPCurve {
public:
    using QCPCurve::QCPCurve;

protected:
    QRect clipRect() const override;
    void drawScatterPlot(QCPPainter* painter, const QVector<QPointF>& points,
                         const QCPScatterStyle& style) const override;
    void drawCurveLine(QCPPainter* painter, const QVector<QPointF>& lines) const override;
};

// The symbols of `points` worth drawing in `area` (pixels, the plot): none that would lie wholly
// outside the area, nor one at the widget's corner (0, 0), where QCustomPlot leaves the symbol of
// a point without a value; of the others every one while they are few, beyond that one symbol
// in each cell of half a symbol's size (the first to fall there).
QVector<QPointF> SpreadSymbols(const QVector<QPointF>& points, double symbolSize,
                               const QRect& area);

// A line through more points than the area has pixel columns, with a pen thicker than a
// pixel: smoothing its edges would take long and show nothing (the line fills its band), and it is
// drawn without, in pieces.
bool IsDenseThickLine(const QVector<QPointF>& lines, const QPen& pen, const QRect& area);

// Draws a dense thick line (see IsDenseThickLine) unsmoothed, piece by piece through
// drawPiece; false, drawing nothing, for any other line.
bool DrawDenseThickLine(QCPPainter* painter, const QVector<QPointF>& lines, const QRect& area,
                        const std::function<void(const QVector<QPointF>&)>& drawPiece);

// Calls draw(piece) for the pieces of a polyline, each sharing its first point with the end of
// the one before: a wide pen's outline, and so its cost, then grows with the points rather than
// with their square.
void ForEachLinePiece(const QVector<QPointF>& lines,
                      const std::function<void(const QVector<QPointF>&)>& draw);

// A legend row with a colour swatch (pie slices) or with text alone (the legend's title).
class SwatchLegendItem : public QCPAbstractLegendItem {
    Q_OBJECT
public:
    SwatchLegendItem(QCPLegend* parent, const QString& text, const QBrush& brush, const QPen& pen,
                     bool swatch);
    QString text() const { return text_; }

protected:
    void draw(QCPPainter* painter) override;
    QSize minimumOuterSizeHint() const override;

private:
    QString text_;
    QBrush brush_;
    QPen pen_;
    bool swatch_;
};

}  // namespace tarvo::chart
