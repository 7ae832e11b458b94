// Tick labels that stay readable on a small plot: numbered ticks are thinned to what the axis
// can show, labels that name lines (the limit lines at the right edge) are all shown and moved
// apart where they would touch, no label is drawn over a text drawn before it, and the
// rectangles of the labels drawn can be read back.
#pragma once

#include <qcustomplot.h>

#include <QList>
#include <QRectF>
#include <QStringList>
#include <utility>
#include <vector>

#include "platform/chart/chart2d.h"
#include "platform/chart/drawn_text.h"

namespace tarvo::chart {

// Air kept between neighbouring tick labels, in pixels.
inline constexpr double kTickLabelGap = 4.0;

// Room a label of the given size and rotation (degrees) takes along an axis of the orientation.
double LabelFootprint(const QSizeF& size, double rotationDeg, Qt::Orientation orientation);

// The least k for which every k-th of ticks `pixelStep` apart leaves `need` pixels per label.
int TickStride(double need, double pixelStep);

// The least stride from `least` up whose step (stride × step) is 1, 2, 2.5 or 5 times a power
// of ten, so that the ticks kept stay round numbers; `least` when none is near.
int RoundStride(int least, double step);

// Spans along one line: each wants its centre at `centres[i]` and is `sizes[i]` long. Returns
// the centres moved as little as possible so that no two spans come closer than `gap`, all
// inside [lo, hi] where they fit there. The order of the spans along the line is kept.
std::vector<double> SpreadApart(const std::vector<double>& centres,
                                const std::vector<double>& sizes, double gap, double lo, double hi);

// Decimals of the plain decimal number that ends `text` ("UCL= 74.0146" has 4); -1 when the text
// ends in no number with a decimal point (or in one written with an exponent).
int TrailingDecimals(const QString& text);

// `text` with the number that ends it rounded to `decimals` places; unchanged where it has no
// more decimals than that.
QString WithTrailingDecimals(const QString& text, int decimals);

// The fewest decimals at which the numbers ending `texts` still read: each keeps two significant
// digits, and numbers that differ stay different. Never more than the most any of them has.
int LeastReadableDecimals(const QStringList& texts);

// The stretch (top, bottom) along a vertical axis over which labels that are moved apart may lie:
// the plot's height and half the tallest label beyond each end, inside `bounds`.
std::pair<double, double> SpreadSpan(const QRectF& plot, const QRectF& bounds, double tallest);

// Numbered ticks at multiples of a fixed step; where the labels would run into one another,
// only every k-th multiple of the step is numbered (k the least that fits), so the ticks
// left are still round numbers.
class ThinnedFixedTicker : public QCPAxisTickerFixed {
public:
    explicit ThinnedFixedTicker(QCPAxis* axis) : axis_(axis) {}

protected:
    QVector<double> createTickVector(double tickStep, const QCPRange& range) override;

private:
    QCPAxis* axis_;
};

// Ticks at the values an axis names, each with its text. It holds the labels as the chart model
// does (a shared list, not a copy, nor a node per label) and reads them in value order; a value
// named twice shows the text named last, and labels at no finite value are left out.
class ValueLabelTicker : public QCPAxisTicker {
public:
    explicit ValueLabelTicker(QList<ValueLabel> labels);

    // The values named, each counted once.
    int Count() const;
    // The text shown at `value`; empty where no label names it.
    QString TextAt(double value) const;

protected:
    double getTickStep(const QCPRange&) override { return 1.0; }
    int getSubTickCount(double) override { return 0; }
    QString getTickLabel(double tick, const QLocale&, QChar, int) override { return TextAt(tick); }
    // The values in the range, and one beyond it on each side where there is one.
    QVector<double> createTickVector(double tickStep, const QCPRange& range) override;

private:
    int Size() const {
        return static_cast<int>(order_.empty() ? labels_.size() : qsizetype(order_.size()));
    }
    const ValueLabel& AtRank(int r) const {
        return labels_[order_.empty() ? r : order_[static_cast<size_t>(r)]];
    }
    // The first rank whose value is not below `v` (or, with `after`, above it).
    int Rank(double v, bool after) const;

    QList<ValueLabel> labels_;
    // The labels' positions in value order, when the list itself is not in value order.
    std::vector<int> order_;
};

// Value labels of a vertical axis, thinned: a label is kept where it clears the one kept below
// it. Ticks without text draw no label and are all kept.
QVector<double> ThinVerticalValueLabels(const QVector<double>& ticks,
                                        const ValueLabelTicker& texts, QCPAxis* axis);

// Draws an axis's tick labels and title as QCustomPlot does; on a vertical axis that spreads its
// labels, labels that would touch are moved apart along the axis (the ticks stay at their
// values). With a ledger, a tick label that would cover a text drawn before it is left out, and
// every text drawn is entered there.
class AxisLabelPainter : public QCPAxisPainterPrivate {
public:
    AxisLabelPainter(QCustomPlot* plot, bool spread);

    // Puts a painter of this kind in place of the axis's own, with the same settings.
    static AxisLabelPainter* Install(QCPAxis* axis, bool spread);

    void draw(QCPPainter* painter) override;

    void setLedger(TextLedger* ledger) { ledger_ = ledger; }
    // Where spread labels may go: the plot with the margins around it (default: the widget).
    void setSpreadBounds(const QRectF& bounds) { bounds_ = bounds; }
    // Rectangles of the tick labels of the last drawing, in plot pixels.
    const std::vector<QRectF>& drawnRects() const { return drawn_; }

protected:
    void placeTickLabel(QCPPainter* painter, double position, int distanceToAxis,
                        const QString& text, QSize* tickLabelsSize) override;

private:
    // Where the axis title is drawn, as QCustomPlot places it beyond the tick labels.
    QRectF titleRect() const;

    bool spread_;
    TextLedger* ledger_ = nullptr;
    QRectF bounds_;
    std::vector<QRectF> drawn_;
    QSize tickLabelsSize_;
    // Where each label of the drawing in progress goes, in the order they are placed.
    std::vector<double> placed_;
    std::size_t next_ = 0;
};

}  // namespace tarvo::chart
