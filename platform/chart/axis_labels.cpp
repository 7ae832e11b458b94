/*
 * Keeps QCustomPlot tick labels readable. Trailing-number helpers trim the decimals of label
 * texts. ThinnedFixedTicker drops fixed ticks by a round stride when their labels would touch.
 * ValueLabelTicker puts ticks at the values of a label list, and ThinVerticalValueLabels drops
 * labelled ticks that crowd the last one kept. AxisLabelPainter takes an axis's painter slot
 * through Install. Its draw first stores spread positions for vertical labels in placed_, then the
 * base draw calls placeTickLabel once per tick in order; each call takes the next position and
 * skips labels that would cover texts in the ledger.
 */
#include "platform/chart/axis_labels.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/numtext/numtext.h"

namespace tarvo::chart {
namespace {

// More labels than this on one axis are not spread: they could not be read anyway, and the
// axis draws them as QCustomPlot does.
constexpr int kMaxSpreadLabels = 200;

// The axis's painter is a protected member; a derived type names it for the swap.
struct AxisAccess : QCPAxis {
    // The member pointer, formed through the derived type, is applied to a plain QCPAxis. The
    // returned reference lets Install overwrite that axis's painter slot.
    static QCPAxisPainterPrivate*& PainterOf(QCPAxis& axis) {
        return axis.*(&AxisAccess::mAxisPainter);
    }
};

QSizeF TextSize(const QFontMetricsF& metrics, const QString& text) {
    return QSizeF(metrics.horizontalAdvance(text), metrics.height());
}

// Length in pixels along the axis; 0 when the axis has no rect, which callers treat as no room.
double AxisLength(const QCPAxis& axis) {
    const QCPAxisRect* rect = axis.axisRect();
    if (!rect) return 0.0;
    return axis.orientation() == Qt::Horizontal ? rect->width() : rect->height();
}

// The plain decimal number a text ends with ("UCL= -0.0146"), where it starts.
struct TrailingNumber {
    qsizetype start = 0;
    int decimals = 0;
    double value = 0.0;
};

// Scans backward: trailing digits give the decimals, then it needs a '.', at least one integer
// digit and an optional sign. Example: "UCL= -0.0146" gives decimals 4 and a start at the '-'.
// ".5", "5." and "x1.5" all give nothing.
std::optional<TrailingNumber> FindTrailingNumber(const QString& text) {
    const auto digit = [&text](qsizetype i) { return text[i] >= u'0' && text[i] <= u'9'; };
    qsizetype i = text.size();
    while (i > 0 && digit(i - 1)) --i;
    const qsizetype decimals = text.size() - i;
    if (decimals == 0 || i == 0 || text[i - 1] != u'.') return std::nullopt;
    const qsizetype point = --i;
    while (i > 0 && digit(i - 1)) --i;
    if (i == point) return std::nullopt;
    if (i > 0 && (text[i - 1] == u'-' || text[i - 1] == u'+')) --i;
    // Digits glued to a word or to another number ("x1.5", "1.2.5", "1E-2.5") are no number of
    // their own.
    if (i > 0 && (text[i - 1].isLetterOrNumber() || text[i - 1] == u'.')) return std::nullopt;
    const std::optional<double> value = numtext::parseNumber(text.mid(i).toStdString());
    if (!value) return std::nullopt;
    return TrailingNumber{i, static_cast<int>(decimals), *value};
}

// Significant digits a number keeps when written with `decimals` places.
int SignificantDigits(double value, int decimals) {
    // Example: 0.0146 with 2 decimals has floor(log10) = -2, so -2 + 1 + 2 = 1 digit; 123.4 with 0
    // decimals keeps 3.
    if (value == 0.0) return decimals + 1;
    return static_cast<int>(std::floor(std::log10(std::abs(value)))) + 1 + decimals;
}

}  // namespace

// -1 tells a text with no trailing number from one with 0 decimals.
int TrailingDecimals(const QString& text) {
    const std::optional<TrailingNumber> number = FindTrailingNumber(text);
    return number ? number->decimals : -1;
}

QString WithTrailingDecimals(const QString& text, int decimals) {
    const std::optional<TrailingNumber> number = FindTrailingNumber(text);
    // Only shortens: a number already at or below the requested decimals is returned untouched,
    // and the text before the number is kept as it is.
    if (!number || number->decimals <= decimals) return text;
    return text.left(number->start) +
           QString::fromStdString(numtext::formatFixed(number->value, std::max(decimals, 0)));
}

// Tries d = 0, 1, … up to the most decimals seen. It returns the first d at which every number
// still keeps two significant digits and no two differing numbers are written alike. An empty list
// or no numbers gives 0.
int LeastReadableDecimals(const QStringList& texts) {
    // Kept significant digits: enough to tell a limit from the tick numbers beside it.
    constexpr int kLeastSignificant = 2;
    std::vector<TrailingNumber> numbers;
    int most = 0;
    for (const QString& t : texts) {
        if (const std::optional<TrailingNumber> n = FindTrailingNumber(t)) {
            numbers.push_back(*n);
            most = std::max(most, n->decimals);
        }
    }
    std::sort(numbers.begin(), numbers.end(),
              [](const TrailingNumber& a, const TrailingNumber& b) { return a.value < b.value; });
    const auto written = [](const TrailingNumber& n, int d) {
        return numtext::formatFixed(n.value, std::min(d, n.decimals));
    };
    // A number whose own decimals are at or below d is written with all of its decimals by
    // written, so only the longer ones are rounded.
    for (int d = 0; d < most; ++d) {
        bool reads = true;
        for (std::size_t i = 0; i < numbers.size() && reads; ++i) {
            const TrailingNumber& n = numbers[i];
            // Example: 0.0146 fails at d = 2 (1 significant digit) and passes at d = 3 (2 digits).
            if (n.decimals > d && SignificantDigits(n.value, d) < kLeastSignificant) reads = false;
            // Rounding keeps the order: neighbours that differ are the ones that could meet.
            if (i > 0 && numbers[i - 1].value != n.value &&
                written(numbers[i - 1], d) == written(n, d))
                reads = false;
        }
        if (reads) return d;
    }
    return most;
}

// The vertical range labels may be spread over: the plot's top and bottom, each pushed out by half
// the tallest label, then clipped to bounds. Here top is the smaller y.
std::pair<double, double> SpreadSpan(const QRectF& plot, const QRectF& bounds, double tallest) {
    const double lo = std::max(bounds.top(), plot.top() - tallest / 2.0);
    const double hi = std::min(bounds.bottom(), plot.bottom() + tallest / 2.0);
    return {lo, hi};
}

// Extent of a rotated box along the axis. Example: at 90° on a horizontal axis, the cosine is 0,
// so the footprint is the text's height.
double LabelFootprint(const QSizeF& size, double rotationDeg, Qt::Orientation orientation) {
    const double turn = rotationDeg * std::numbers::pi / 180.0;
    const double c = std::abs(std::cos(turn));
    const double s = std::abs(std::sin(turn));
    return orientation == Qt::Horizontal ? size.width() * c + size.height() * s
                                         : size.width() * s + size.height() * c;
}

// Number of tick steps one label needs. Example: need 50 px with a step of 20 px gives ceil(2.5) =
// 3. The 1e9 cap keeps the cast to int in range.
int TickStride(double need, double pixelStep) {
    if (!(pixelStep > 0.0) || !std::isfinite(pixelStep) || !(need > pixelStep)) return 1;
    constexpr double kMostStride = 1e9;
    return static_cast<int>(std::min(std::ceil(need / pixelStep), kMostStride));
}

// Raises the stride until stride × step has mantissa 1, 2, 2.5, 5 or 10. Example: least 3 with
// step 0.2 tries 0.6 and 0.8, then accepts 1.0 at k = 5. If nothing within ten times least
// matches, least itself is returned.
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

// Moves spans centred at centres, with extents sizes, so sorted neighbours are at least gap apart
// inside lo..hi. Each group of touching spans sits at the mean of its members' wanted starts. The
// result is the new centres in input order; entries beyond the shorter input are dropped.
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
        // A run that fits is clamped inside lo..hi: for lo 0, hi 100, length 30 and want 80, it
        // starts at 70. A run longer than the range is centred on it and overflows both ends
        // equally.
        run.start = hi - lo >= run.length ? std::clamp(want, lo, hi - run.length)
                                          : (lo + hi - run.length) / 2.0;
    };
    std::vector<Run> runs;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = order[k];
        // A new run of one member wants its own start, centre minus half its size.
        Run run{k, 1, sizes[i], centres[i] - sizes[i] / 2.0};
        place(run);
        // Merging can cascade, since the merged run moves back and may now overlap the run before
        // it.
        while (!runs.empty() && runs.back().start + runs.back().length + gap > run.start) {
            Run& before = runs.back();
            const double shift = before.length + gap;
            // Each added member's wanted start is reduced by its offset in the run. Example: sizes
            // 10 wanting starts 0 and 5 with gap 1 give wantSum 0 + 5 - 11 = -6, mean -3, so the
            // spans become -3..7 and 8..18.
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

// Keeps only ticks whose index, value / tickStep, is a multiple of the stride. Because the index
// comes from the value rather than the position in the list, the kept ticks stay on the same
// multiples when the range pans.
QVector<double> ThinnedFixedTicker::createTickVector(double tickStep, const QCPRange& range) {
    QVector<double> ticks = QCPAxisTickerFixed::createTickVector(tickStep, range);
    if (!axis_ || ticks.size() < 2 || !(range.size() > 0) || !(tickStep > 0)) return ticks;
    // A plot squeezed to nothing has no room for a single number.
    const double length = AxisLength(*axis_);
    if (!(length > 0)) return {};
    const QFontMetricsF metrics(axis_->tickLabelFont());
    const QString format = axis_->numberFormat();
    // QCustomPlot's format's first character selects the number style; an empty format falls back
    // to 'g'.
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
        // llround absorbs the rounding error of t / tickStep. A negative multiple also leaves
        // remainder 0, so ticks below zero thin the same way.
        const long long index = std::llround(t / tickStep);
        if (index % stride == 0) kept.push_back(t);
    }
    // When no tick in the range lands on a stride multiple, the first is kept so the axis is not
    // left bare.
    if (kept.isEmpty()) kept.push_back(ticks.front());
    return kept;
}

ValueLabelTicker::ValueLabelTicker(QList<ValueLabel> labels) : labels_(std::move(labels)) {
    // Read through a const view: writing access would make the list a copy of its own.
    const QList<ValueLabel>& list = labels_;
    // When every value is finite and non-decreasing, order_ stays empty. Otherwise it holds the
    // indices of the finite labels, stably sorted by value.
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

// Binary search over values by rank, valid while they ascend by rank. With after false it gives
// the first rank whose value is not below v; with after true, the first whose value is above v.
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

// Counts distinct values; equal values sit at adjacent ranks, so comparing each with the one
// before is enough.
int ValueLabelTicker::Count() const {
    int count = 0;
    for (int r = 0; r < Size(); ++r)
        if (r == 0 || AtRank(r).Value != AtRank(r - 1).Value) ++count;
    return count;
}

QString ValueLabelTicker::TextAt(double value) const {
    // The upper bound minus one is the last label of that value, the one the constructor's stable
    // sort keeps last. An exact match is required, otherwise the text is empty.
    const int r = Rank(value, true) - 1;
    return r >= 0 && AtRank(r).Value == value ? AtRank(r).Text : QString();
}

// Takes the ranks inside the range, plus one more rank beyond each end when there is one. Equal
// values yield a single tick.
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

// Greedy pass in value order: unlabelled ticks are always kept, and a labelled tick is kept only
// when its pixel distance from the last kept label is at least their half heights plus
// kTickLabelGap. A zero-length axis gets no ticks; a zero span gets them all back.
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
        // Example: half heights 8 and 8 need 16 + kTickLabelGap pixels; ticks 10 units apart at 2
        // px per unit are 20 px apart. The distance is measured from the last kept label, so a
        // skipped label never blocks the next one.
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

// The old painter's settings are copied before it is deleted, so the axis keeps its look. The
// returned pointer is the painter now held in the axis's slot.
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

// Resets the state of the previous draw first: placed_, next_, the drawn boxes and the size
// titleRect reads.
void AxisLabelPainter::draw(QCPPainter* painter) {
    placed_.clear();
    next_ = 0;
    drawn_.clear();
    tickLabelsSize_ = QSize();
    const int n = std::min(tickPositions.size(), tickLabels.size());
    if (spread_ && QCPAxis::orientation(type) == Qt::Vertical && n > 1 && n <= kMaxSpreadLabels) {
        // Each label's box relative to its tick; spread the boxes, then move the ticks' anchors
        // by what their boxes moved.
        std::vector<double> centres, sizes, lift;
        std::vector<int> shown;
        double tallest = 0.0;
        for (int i = 0; i < n; ++i) {
            // Empty labels take no part in spreading; their entries in placed_ keep the tick
            // position.
            if (tickLabels[i].isEmpty()) continue;
            const TickLabelData data = getTickLabelData(tickLabelFont, tickLabels[i]);
            // lift is the offset from the tick anchor to the label box's centre. Boxes are spread
            // as centres, and subtracting lift afterwards moves each anchor by exactly what its
            // box moved.
            const double top = getTickLabelDrawOffset(data).y() + data.rotatedTotalBounds.top();
            const double height = data.rotatedTotalBounds.height();
            shown.push_back(i);
            lift.push_back(top + height / 2.0);
            centres.push_back(tickPositions[i] + lift.back());
            sizes.push_back(height);
            tallest = std::max(tallest, height);
        }
        // Labels may reach half a label beyond the plot's ends, as they do at their ticks, but
        // not beyond the plot's margins, nor the widget, where QCustomPlot leaves them out.
        const QRectF bounds = bounds_.isValid() ? bounds_.intersected(viewportRect) : viewportRect;
        const auto [lo, hi] = SpreadSpan(axisRect, bounds, tallest);
        // Spread labels keep at least 1 px between them.
        const std::vector<double> moved = SpreadApart(centres, sizes, 1.0, lo, hi);
        placed_.assign(tickPositions.begin(), tickPositions.begin() + n);
        for (std::size_t k = 0; k < shown.size(); ++k)
            placed_[static_cast<std::size_t>(shown[k])] = moved[k] - lift[k];
    }
    QCPAxisPainterPrivate::draw(painter);
    if (ledger_ && !label.isEmpty()) ledger_->add(TextKind::AxisTitle, titleRect());
}

// Estimates where the base draw puts the axis title, for the ledger. The margin adds the outward
// tick length, the tick labels (when outside) and labelPadding. It reads tickLabelsSize_ from the
// current draw, so it is called after the base draw.
QRectF AxisLabelPainter::titleRect() const {
    int margin = std::max({0, tickLengthOut, subTickLengthOut});
    if (!tickLabels.isEmpty() && tickLabelSide == QCPAxis::lsOutside)
        margin += tickLabelPadding + (QCPAxis::orientation(type) == Qt::Horizontal
                                          ? tickLabelsSize_.height()
                                          : tickLabelsSize_.width());
    margin += labelPadding;
    const QRect text = QFontMetrics(labelFont).boundingRect(0, 0, 0, 0, Qt::TextDontClip, label);
    const double along = text.width();
    const double across = text.height();
    // Centred along the plot, beyond the axis's margin.
    const double midX = axisRect.left() + axisRect.width() / 2.0;
    const double midY = axisRect.bottom() - axisRect.height() / 2.0;
    switch (type) {
        case QCPAxis::atLeft:
            return QRectF(axisRect.left() - offset - margin - across, midY - along / 2.0, across,
                          along);
        case QCPAxis::atRight:
            return QRectF(axisRect.right() + offset + margin, midY - along / 2.0, across, along);
        case QCPAxis::atTop:
            return QRectF(midX - along / 2.0, axisRect.top() - offset - margin - across, along,
                          across);
        case QCPAxis::atBottom:
            return QRectF(midX - along / 2.0, axisRect.bottom() + offset + margin, along, across);
    }
    return {};
}

// The base draw calls this once per tick in tick order. next_ advances even for empty texts, so it
// stays aligned with placed_; without spreading, placed_ is empty and the tick position is used.
void AxisLabelPainter::placeTickLabel(QCPPainter* painter, double position, int distanceToAxis,
                                      const QString& text, QSize* tickLabelsSize) {
    // Labels are placed in the order of the ticks.
    double at = position;
    if (next_ < placed_.size()) at = placed_[next_];
    ++next_;
    if (text.isEmpty()) return;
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
    // The label's rotated bounds at its anchor, the same box the base draw paints.
    const QRectF box(anchor + getTickLabelDrawOffset(data) + data.rotatedTotalBounds.topLeft(),
                     QSizeF(data.rotatedTotalBounds.size()));
    // QCustomPlot leaves out an outside label the widget's border would cut.
    const bool cut = tickLabelSide == QCPAxis::lsOutside &&
                     (QCPAxis::orientation(type) == Qt::Horizontal
                          ? box.right() > viewportRect.right() || box.left() < viewportRect.left()
                          : box.bottom() > viewportRect.bottom() || box.top() < viewportRect.top());
    // A label that would cover a text drawn before it is left out.
    if (!cut && ledger_ && !ledger_->isFree(box)) return;
    QCPAxisPainterPrivate::placeTickLabel(painter, at, distanceToAxis, text, tickLabelsSize);
    // Kept for titleRect, which places the title beyond the tick labels.
    if (tickLabelsSize) tickLabelsSize_ = *tickLabelsSize;
    if (cut) return;
    drawn_.push_back(box);
    if (ledger_) ledger_->add(TextKind::TickLabel, box);
}

}  // namespace tarvo::chart
