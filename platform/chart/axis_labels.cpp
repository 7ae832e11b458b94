#include "platform/chart/axis_labels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvo::chart {
namespace {

// More labels than this on one axis are not spread: they could not be read anyway, and the
// axis draws them as QCustomPlot does.
constexpr int kMaxSpreadLabels = 200;

// The axis's painter is a protected member; a derived type names it for the swap.
struct AxisAccess : QCPAxis {
    static QCPAxisPainterPrivate*& PainterOf(QCPAxis& axis) {
        return axis.*(&AxisAccess::mAxisPainter);
    }
};

QSizeF TextSize(const QFontMetricsF& metrics, const QString& text) {
    return QSizeF(metrics.horizontalAdvance(text), metrics.height());
}

double AxisLength(const QCPAxis& axis) {
    const QCPAxisRect* rect = axis.axisRect();
    if (!rect) return 0.0;
    return axis.orientation() == Qt::Horizontal ? rect->width() : rect->height();
}

}  // namespace

double LabelFootprint(const QSizeF& size, double rotationDeg, Qt::Orientation orientation) {
    const double turn = rotationDeg * std::numbers::pi / 180.0;
    const double c = std::abs(std::cos(turn));
    const double s = std::abs(std::sin(turn));
    return orientation == Qt::Horizontal ? size.width() * c + size.height() * s
                                         : size.width() * s + size.height() * c;
}

int TickStride(double need, double pixelStep) {
    if (!(pixelStep > 0.0) || !std::isfinite(pixelStep) || !(need > pixelStep)) return 1;
    constexpr double kMostStride = 1e9;
    return static_cast<int>(std::min(std::ceil(need / pixelStep), kMostStride));
}

int RoundStride(int least, double step) {
    if (least <= 1 || !(step > 0.0) || !std::isfinite(step)) return std::max(least, 1);
    constexpr int kSearch = 10;  // a round stride lies within ten times the least
    constexpr double kRoundMantissas[] = {1.0, 2.0, 2.5, 5.0, 10.0};
    for (long long k = least; k <= static_cast<long long>(least) * kSearch; ++k) {
        const double s = static_cast<double>(k) * step;
        const double mantissa = s / std::pow(10.0, std::floor(std::log10(s)));
        for (double m : kRoundMantissas)
            if (std::abs(mantissa - m) < 1e-9 * m) return static_cast<int>(k);
    }
    return least;
}

std::vector<double> SpreadApart(const std::vector<double>& centres,
                                const std::vector<double>& sizes, double gap, double lo,
                                double hi) {
    const std::size_t n = std::min(centres.size(), sizes.size());
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return centres[a] < centres[b]; });

    // Runs of spans that touch are laid end to end and placed together where their members,
    // on average, want to be.
    struct Run {
        std::size_t first = 0, count = 0;
        double length = 0.0;   // the spans and the gaps between them
        double wantSum = 0.0;  // sum over members of (wanted start - offset in the run)
        double start = 0.0;
    };
    const auto place = [&](Run& run) {
        const double want = run.wantSum / static_cast<double>(run.count);
        run.start = hi - lo >= run.length ? std::clamp(want, lo, hi - run.length)
                                          : (lo + hi - run.length) / 2.0;
    };
    std::vector<Run> runs;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = order[k];
        Run run{k, 1, sizes[i], centres[i] - sizes[i] / 2.0};
        place(run);
        while (!runs.empty() && runs.back().start + runs.back().length + gap > run.start) {
            Run& before = runs.back();
            const double shift = before.length + gap;
            before.wantSum += run.wantSum - shift * static_cast<double>(run.count);
            before.count += run.count;
            before.length += gap + run.length;
            place(before);
            run = before;
            runs.pop_back();
        }
        runs.push_back(run);
    }
    std::vector<double> placed(centres.begin(), centres.begin() + static_cast<long>(n));
    for (const Run& run : runs) {
        double at = run.start;
        for (std::size_t k = run.first; k < run.first + run.count; ++k) {
            const std::size_t i = order[k];
            placed[i] = at + sizes[i] / 2.0;
            at += sizes[i] + gap;
        }
    }
    return placed;
}

QVector<double> ThinnedFixedTicker::createTickVector(double tickStep, const QCPRange& range) {
    QVector<double> ticks = QCPAxisTickerFixed::createTickVector(tickStep, range);
    if (!axis_ || ticks.size() < 2 || !(range.size() > 0) || !(tickStep > 0)) return ticks;
    // A plot squeezed to nothing has no room for a single number.
    const double length = AxisLength(*axis_);
    if (!(length > 0)) return {};
    const QFontMetricsF metrics(axis_->tickLabelFont());
    const QString format = axis_->numberFormat();
    const QChar formatChar = format.isEmpty() ? QLatin1Char('g') : format.at(0);
    const QLocale locale = axis_->parentPlot() ? axis_->parentPlot()->locale() : QLocale::c();
    double widest = 0.0;
    for (double t : ticks) {
        const QString text = getTickLabel(t, locale, formatChar, axis_->numberPrecision());
        widest = std::max(widest, LabelFootprint(TextSize(metrics, text),
                                                 axis_->tickLabelRotation(), axis_->orientation()));
    }
    const int stride =
        RoundStride(TickStride(widest + kTickLabelGap, tickStep * length / range.size()), tickStep);
    if (stride <= 1) return ticks;
    QVector<double> kept;
    for (double t : ticks) {
        const long long index = std::llround(t / tickStep);
        if (index % stride == 0) kept.push_back(t);
    }
    if (kept.isEmpty()) kept.push_back(ticks.front());
    return kept;
}

ValueLabelTicker::ValueLabelTicker(QList<ValueLabel> labels) : labels_(std::move(labels)) {
    // Read through a const view: writing access would make the list a copy of its own.
    const QList<ValueLabel>& list = labels_;
    bool inOrder = true;
    for (qsizetype i = 0; i < list.size() && inOrder; ++i)
        inOrder = std::isfinite(list[i].Value) && (i == 0 || !(list[i].Value < list[i - 1].Value));
    if (inOrder) return;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (std::isfinite(list[i].Value)) order_.push_back(static_cast<int>(i));
    // Stable: among labels of one value the one named last stays last, and is the one shown.
    std::stable_sort(order_.begin(), order_.end(),
                     [&list](int a, int b) { return list[a].Value < list[b].Value; });
    // Every label may have been left out: an empty order must not read as "in order".
    if (order_.empty()) labels_.clear();
}

int ValueLabelTicker::Rank(double v, bool after) const {
    int lo = 0, hi = Size();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const double at = AtRank(mid).Value;
        if (after ? !(v < at) : at < v)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

int ValueLabelTicker::Count() const {
    int count = 0;
    for (int r = 0; r < Size(); ++r)
        if (r == 0 || AtRank(r).Value != AtRank(r - 1).Value) ++count;
    return count;
}

QString ValueLabelTicker::TextAt(double value) const {
    const int r = Rank(value, true) - 1;
    return r >= 0 && AtRank(r).Value == value ? AtRank(r).Text : QString();
}

QVector<double> ValueLabelTicker::createTickVector(double, const QCPRange& range) {
    int first = Rank(range.lower, false);
    int end = Rank(range.upper, true);
    if (first > 0) --first;
    if (end < Size()) ++end;
    QVector<double> ticks;
    ticks.reserve(std::max(0, end - first));
    for (int r = first; r < end; ++r) {
        const double v = AtRank(r).Value;
        if (ticks.isEmpty() || ticks.back() != v) ticks.push_back(v);
    }
    return ticks;
}

QVector<double> ThinVerticalValueLabels(const QVector<double>& ticks,
                                        const ValueLabelTicker& texts, QCPAxis* axis) {
    if (!axis || ticks.size() < 2) return ticks;
    const double length = AxisLength(*axis);
    const double span = axis->range().size();
    if (!(length > 0)) return {};
    if (!(span > 0)) return ticks;
    const double pixelsPerUnit = length / span;
    const QFontMetricsF metrics(axis->tickLabelFont());
    QVector<double> kept;
    kept.reserve(ticks.size());
    bool anyText = false;
    double lastTick = 0.0, lastHalf = 0.0;
    for (double t : ticks) {
        const QString text = texts.TextAt(t);
        if (text.isEmpty()) {
            kept.push_back(t);
            continue;
        }
        const double half =
            LabelFootprint(TextSize(metrics, text), axis->tickLabelRotation(), Qt::Vertical) / 2.0;
        if (anyText && std::abs(t - lastTick) * pixelsPerUnit < lastHalf + half + kTickLabelGap)
            continue;
        kept.push_back(t);
        anyText = true;
        lastTick = t;
        lastHalf = half;
    }
    return kept;
}

AxisLabelPainter::AxisLabelPainter(QCustomPlot* plot, bool spread)
    : QCPAxisPainterPrivate(plot), spread_(spread) {}

AxisLabelPainter* AxisLabelPainter::Install(QCPAxis* axis, bool spread) {
    QCPAxisPainterPrivate*& slot = AxisAccess::PainterOf(*axis);
    auto* painter = new AxisLabelPainter(axis->parentPlot(), spread);
    if (const QCPAxisPainterPrivate* old = slot) {
        // The settings the axis's setters write straight into its painter.
        painter->type = old->type;
        painter->basePen = old->basePen;
        painter->lowerEnding = old->lowerEnding;
        painter->upperEnding = old->upperEnding;
        painter->labelPadding = old->labelPadding;
        painter->labelFont = old->labelFont;
        painter->labelColor = old->labelColor;
        painter->label = old->label;
        painter->tickLabelPadding = old->tickLabelPadding;
        painter->tickLabelRotation = old->tickLabelRotation;
        painter->tickLabelSide = old->tickLabelSide;
        painter->substituteExponent = old->substituteExponent;
        painter->numberMultiplyCross = old->numberMultiplyCross;
        painter->tickLengthIn = old->tickLengthIn;
        painter->tickLengthOut = old->tickLengthOut;
        painter->subTickLengthIn = old->subTickLengthIn;
        painter->subTickLengthOut = old->subTickLengthOut;
        painter->tickPen = old->tickPen;
        painter->subTickPen = old->subTickPen;
        painter->tickLabelFont = old->tickLabelFont;
        painter->tickLabelColor = old->tickLabelColor;
        painter->axisRect = old->axisRect;
        painter->viewportRect = old->viewportRect;
        painter->offset = old->offset;
        painter->abbreviateDecimalPowers = old->abbreviateDecimalPowers;
        painter->reversedEndings = old->reversedEndings;
        delete old;
    }
    slot = painter;
    return painter;
}

void AxisLabelPainter::draw(QCPPainter* painter) {
    placed_.clear();
    next_ = 0;
    drawn_.clear();
    const int n = std::min(tickPositions.size(), tickLabels.size());
    if (spread_ && QCPAxis::orientation(type) == Qt::Vertical && n > 1 && n <= kMaxSpreadLabels) {
        // Each label's box relative to its tick; spread the boxes, then move the ticks' anchors
        // by what their boxes moved.
        std::vector<double> centres, sizes, lift;
        std::vector<int> shown;
        double tallest = 0.0;
        for (int i = 0; i < n; ++i) {
            if (tickLabels[i].isEmpty()) continue;
            const TickLabelData data = getTickLabelData(tickLabelFont, tickLabels[i]);
            const double top = getTickLabelDrawOffset(data).y() + data.rotatedTotalBounds.top();
            const double height = data.rotatedTotalBounds.height();
            shown.push_back(i);
            lift.push_back(top + height / 2.0);
            centres.push_back(tickPositions[i] + lift.back());
            sizes.push_back(height);
            tallest = std::max(tallest, height);
        }
        // Labels may reach half a label beyond the plot's ends, as they do at their ticks, but
        // not beyond the widget, where QCustomPlot leaves them out.
        const double lo = std::max<double>(viewportRect.top(), axisRect.top() - tallest / 2.0);
        const double hi =
            std::min<double>(viewportRect.bottom(), axisRect.bottom() + tallest / 2.0);
        const std::vector<double> moved = SpreadApart(centres, sizes, 1.0, lo, hi);
        placed_.assign(tickPositions.begin(), tickPositions.begin() + n);
        for (std::size_t k = 0; k < shown.size(); ++k)
            placed_[static_cast<std::size_t>(shown[k])] = moved[k] - lift[k];
    }
    QCPAxisPainterPrivate::draw(painter);
}

void AxisLabelPainter::placeTickLabel(QCPPainter* painter, double position, int distanceToAxis,
                                      const QString& text, QSize* tickLabelsSize) {
    // Labels are placed in the order of the ticks.
    double at = position;
    if (next_ < placed_.size()) at = placed_[next_];
    ++next_;
    QCPAxisPainterPrivate::placeTickLabel(painter, at, distanceToAxis, text, tickLabelsSize);
    if (!recording_ || text.isEmpty()) return;
    QPointF anchor;
    switch (type) {
        case QCPAxis::atLeft:
            anchor = QPointF(axisRect.left() - distanceToAxis - offset, at);
            break;
        case QCPAxis::atRight:
            anchor = QPointF(axisRect.right() + distanceToAxis + offset, at);
            break;
        case QCPAxis::atTop:
            anchor = QPointF(at, axisRect.top() - distanceToAxis - offset);
            break;
        case QCPAxis::atBottom:
            anchor = QPointF(at, axisRect.bottom() + distanceToAxis + offset);
            break;
    }
    const TickLabelData data = getTickLabelData(tickLabelFont, text);
    const QRectF box(anchor + getTickLabelDrawOffset(data) + data.rotatedTotalBounds.topLeft(),
                     QSizeF(data.rotatedTotalBounds.size()));
    // QCustomPlot leaves out an outside label the widget's border would cut.
    if (tickLabelSide == QCPAxis::lsOutside) {
        const bool cut =
            QCPAxis::orientation(type) == Qt::Horizontal
                ? box.right() > viewportRect.right() || box.left() < viewportRect.left()
                : box.bottom() > viewportRect.bottom() || box.top() < viewportRect.top();
        if (cut) return;
    }
    drawn_.push_back(box);
}

}  // namespace tarvo::chart
