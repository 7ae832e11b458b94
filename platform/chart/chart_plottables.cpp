/*
 * Draws chart types that QCustomPlot lacks: a pie whose slices and labels are laid out together, a
 * radar with rings, spokes and one closed line per series, and a legend row with an optional
 * swatch. It also holds graph and curve subclasses that bound the cost of drawing many symbols or
 * thick lines. PiePlottable keeps no cached layout: draw, the hit test and the accessors each
 * recompute it from slices_, labels_ and the present plot rectangle, so all of them see the same
 * picture. The radar maps each value through min_ and max_ onto its spoke. DenseGraph and
 * DenseCurve send their symbols through SpreadSymbols and their lines through DrawDenseThickLine,
 * falling back to QCustomPlot's own drawing.
 */
#include "platform/chart/chart_plottables.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tarvo::chart {
namespace {

// Share of the smaller side of the plot area the pie or radar fills (the rest holds labels).
constexpr double kPolarRadiusShare = 0.38;
// Qt's pie angles are in degrees, while std::cos and std::sin take radians.
constexpr double kDegPerRad = 180.0 / std::numbers::pi;

// An axis without an axis rect, or no axis at all, gives an empty rectangle.
QRectF PlotRect(const QCPAxis* axis) {
    return axis && axis->axisRect() ? QRectF(axis->axisRect()->rect()) : QRectF();
}

// std::fmod keeps the sign of its input, so -30 stays -30 and is shifted to 330; the result lies
// in [0, 360).
double NormaliseDeg(double deg) {
    deg = std::fmod(deg, 360.0);
    return deg < 0.0 ? deg + 360.0 : deg;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// PiePlottable

PiePlottable::PiePlottable(QCPAxis* keyAxis, QCPAxis* valueAxis)
    : QCPAbstractPlottable(keyAxis, valueAxis) {}

void PiePlottable::setSlices(std::vector<Slice> slices) { slices_ = std::move(slices); }
void PiePlottable::setLabels(std::vector<Label> labels) { labels_ = std::move(labels); }
void PiePlottable::setHighlightedSeries(int series) { highlighted_ = series; }

std::vector<PiePlottable::Geometry> PiePlottable::geometry(const QRectF& rect,
                                                           double radius) const {
    // One Geometry per slice at the same index, even for slices that take no room, so callers can
    // read geo[i] beside slices_[i].
    std::vector<Geometry> result(slices_.size());
    double total = 0.0;
    // Only positive finite values count toward the total; holes (NaN), zeros and negatives are
    // left out.
    for (const Slice& s : slices_)
        if (std::isfinite(s.value) && s.value > 0.0) total += s.value;
    double angle = 90.0;  // twelve o'clock, then clockwise (negative Qt angles)
    for (size_t i = 0; i < slices_.size(); ++i) {
        const Slice& s = slices_[i];
        Geometry& g = result[i];
        g.radius = radius;
        g.center = rect.center();
        const bool counts = total > 0.0 && std::isfinite(s.value) && s.value > 0.0;
        // For values 1 and 3 the total is 4: the first slice starts at 90 and spans -90 (ending at
        // three o'clock), and the second starts at 0 and spans -270.
        g.spanDeg = counts ? -360.0 * s.value / total : 0.0;
        g.startDeg = angle;
        angle += g.spanDeg;
        // A pulled-out slice moves its centre along its bisector by offset percent of the radius,
        // clamped to ±100; the y term is negated because screen y grows downwards.
        if (counts && s.offset != 0.0) {
            const double mid = (g.startDeg + g.spanDeg / 2.0) / kDegPerRad;
            const double shift = radius * std::clamp(s.offset, -100.0, 100.0) / 100.0;
            g.center += QPointF(shift * std::cos(mid), -shift * std::sin(mid));
        }
    }
    return result;
}

// Gap between the rim and a slice label, and the least radius a pie keeps.
constexpr double kLabelGap = 12.0;
constexpr double kMinPieRadius = 10.0;

// For a 400×300 rect the base radius is 0.38×300 = 114. A label 74 px wide and 16 px tall with
// offset 0 needs 80+12 = 92 across and 20+12 = 32 up, so the radius becomes min(114, 200−92,
// 150−32) = 108.
double PiePlottable::pieRadius(const QRectF& rect, bool withLabels) const {
    double radius = kPolarRadiusShare * std::min(rect.width(), rect.height());
    if (!withLabels) return std::max(radius, kMinPieRadius);
    // Leave room for the widest label on either side and the tallest above and below.
    double widest = 0.0, tallest = 0.0;
    for (const Label& label : labels_) {
        const QSizeF size = QFontMetricsF(label.font).size(0, label.text) + QSizeF(6.0, 4.0);
        // A negative offset does not shrink the room reserved for the label.
        const double reach = kLabelGap + std::max(0.0, label.offset);
        widest = std::max(widest, size.width() + reach);
        tallest = std::max(tallest, size.height() + reach);
    }
    if (!labels_.empty())
        radius = std::min({radius, rect.width() / 2.0 - widest, rect.height() / 2.0 - tallest});
    // Never below kMinPieRadius, even when the labels leave less room; layout() then sees the
    // labels overflow and drops them.
    return std::max(radius, kMinPieRadius);
}

// A label that would cover one placed before it moves outward along its slice's middle by
// this many pixels at a time, at most this far.
constexpr double kLabelPushStep = 2.0;
constexpr double kMostLabelPush = 600.0;
// Past this many labels they are drawn where their offsets put them, each over the others.
constexpr std::size_t kMostPushedLabels = 100;
// Rounds of making the pie smaller until its labels stay inside the plot area.
constexpr int kFitRounds = 8;

std::vector<PiePlottable::PlacedLabel> PiePlottable::placeLabels(
    const std::vector<Geometry>& slices) const {
    std::vector<PlacedLabel> placed;
    placed.reserve(labels_.size());
    // Each push step tests against every label already placed, so the cost grows with the square
    // of the count; above the limit each label is tried at one position only.
    const bool push = labels_.size() <= kMostPushedLabels;
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        const Label& label = labels_[i];
        // A label finds its slice by series number, and the first match wins. A label with no
        // matching slice is skipped, so placed can be shorter than labels_, and PlacedLabel::label
        // keeps the index into labels_.
        auto it = std::find_if(slices_.begin(), slices_.end(),
                               [&](const Slice& s) { return s.series == label.series; });
        if (it == slices_.end()) continue;
        const Geometry& g = slices[static_cast<std::size_t>(it - slices_.begin())];
        // The label points along the slice's bisector; for a slice of zero span that is its start
        // angle.
        const double mid = (g.startDeg + g.spanDeg / 2.0) / kDegPerRad;
        const QPointF out(std::cos(mid), -std::sin(mid));
        PlacedLabel p;
        p.label = i;
        // The box is padded 3 px left and right and 2 px above and below, in coordinates local to
        // the anchor.
        p.box = QFontMetricsF(label.font).boundingRect(label.text).adjusted(-3, -2, 3, 2);
        // Labels right of the centre grow to the right, the others to the left.
        p.box.moveCenter(QPointF(out.x() >= 0 ? p.box.width() / 2.0 : -p.box.width() / 2.0, 0.0));
        // Distance from the slice's own centre (after its offset) to the anchor: the rim, the gap,
        // then the label's own offset.
        const double reach = g.radius + kLabelGap + label.offset;
        // The label keeps its own distance unless it would cover a label placed before it.
        for (double extra = 0.0;; extra += kLabelPushStep) {
            p.anchor = g.center + (reach + extra) * out;
            // The rotation turns about the anchor. covered is the axis-aligned bound of the
            // rotated box, so overlap tests on rotated labels err toward "covers".
            p.covered = QTransform()
                            .translate(p.anchor.x(), p.anchor.y())
                            .rotate(label.rotation)
                            .mapRect(p.box);
            const bool covers =
                std::any_of(placed.begin(), placed.end(),
                            [&](const PlacedLabel& q) { return q.covered.intersects(p.covered); });
            if (!push || !covers || extra >= kMostLabelPush) break;
        }
        placed.push_back(p);
    }
    return placed;
}

PiePlottable::Layout PiePlottable::layout() const {
    const QRectF rect = PlotRect(mKeyAxis.data());
    double radius = pieRadius(rect, true);
    Layout result;
    double beyond = 0.0;
    // Each round redoes the slices and labels at the new radius. A label reaching 7.3 px past the
    // right edge takes 8 px off the radius; the round limit bounds the work.
    for (int round = 0; round < kFitRounds; ++round) {
        result.slices = geometry(rect, radius);
        result.labels = placeLabels(result.slices);
        // The pie is made smaller by as much as a label reaches beyond the plot area.
        beyond = 0.0;
        for (const PlacedLabel& p : result.labels) {
            beyond =
                std::max({beyond, rect.left() - p.covered.left(), p.covered.right() - rect.right(),
                          rect.top() - p.covered.top(), p.covered.bottom() - rect.bottom()});
        }
        // Stops when nothing overflows or the radius is already at its minimum; beyond keeps the
        // last round's overflow for the test below.
        if (beyond <= 0.0 || radius <= kMinPieRadius) break;
        radius = std::max(kMinPieRadius, radius - std::ceil(beyond));
    }
    // Labels past kMostPushedLabels, or pushed to the limit, can still cover one another, so the
    // finished layout is checked again here.
    const auto covering = [&result](std::size_t i) {
        for (std::size_t j = 0; j < i; ++j)
            if (result.labels[j].covered.intersects(result.labels[i].covered)) return true;
        return false;
    };
    bool apart = true;
    for (std::size_t i = 0; i < result.labels.size() && apart; ++i) apart = !covering(i);
    // A plot too small for its labels shows the pie alone (the legend names the slices) rather
    // than labels cut at its edge or drawn over one another.
    if (beyond > 0.0 || !apart) {
        // This radius ignores the labels, so the pie goes back to its unlabelled size rather than
        // keeping the shrunken one.
        result.slices = geometry(rect, pieRadius(rect, false));
        result.labels.clear();
    }
    return result;
}

// The plot's centre, before any slice offset, taken straight from the rectangle without running
// the layout.
QPointF PiePlottable::pieCentre() const { return PlotRect(mKeyAxis.data()).center(); }

// Runs the whole layout on every call. All slices share one radius, so the first slice's is
// returned; with no slices the result is 0.
double PiePlottable::radius() const {
    const Layout l = layout();
    return l.slices.empty() ? 0.0 : l.slices.front().radius;
}

std::vector<QRectF> PiePlottable::labelRects() const {
    std::vector<QRectF> rects;
    for (const PlacedLabel& p : layout().labels) rects.push_back(p.covered);
    return rects;
}

QRect PiePlottable::clipRect() const {
    // Without a parent plot the base class's clip rect is used.
    return mParentPlot ? mParentPlot->viewport() : QCPAbstractPlottable::clipRect();
}

PiePlottable::Hit PiePlottable::sliceAt(const QPointF& pixel) const {
    Hit hit;
    // geometry() runs the full layout, so the hit test sees the same radius and offsets that draw
    // uses, including the radius without labels.
    const std::vector<Geometry> geo = geometry();
    double best = 0.0;
    for (size_t i = 0; i < slices_.size(); ++i) {
        const Geometry& g = geo[i];
        // Slices taking no room cannot be hit.
        if (g.spanDeg == 0.0 || g.radius <= 0.0) continue;
        const QPointF d = pixel - g.center;
        const double dist = std::hypot(d.x(), d.y());
        // Angle of the pixel in Qt's sense (y grows downwards on screen).
        const double deg = NormaliseDeg(std::atan2(-d.y(), d.x()) * kDegPerRad);
        // The slice runs clockwise from startDeg through |spanDeg| degrees.
        const double fromStart = NormaliseDeg(g.startDeg - deg);
        const bool inAngle = fromStart <= -g.spanDeg || -g.spanDeg >= 360.0;
        double distance;
        if (inAngle) {
            // Inside the angle: 0 within the rim, otherwise the distance past it.
            distance = std::max(0.0, dist - g.radius);
        } else {
            // Outside the wedge: distance to the nearer of its two edges.
            auto edgeDistance = [&](double edgeDeg) {
                const QPointF dir(std::cos(edgeDeg / kDegPerRad), -std::sin(edgeDeg / kDegPerRad));
                // Projects the offset onto the edge's direction, clamped to the segment from the
                // centre to the rim, so the distance is to the edge segment itself.
                const double along = std::clamp(d.x() * dir.x() + d.y() * dir.y(), 0.0, g.radius);
                return std::hypot(d.x() - along * dir.x(), d.y() - along * dir.y());
            };
            distance = std::min(edgeDistance(g.startDeg), edgeDistance(g.startDeg + g.spanDeg));
        }
        // The nearest slice wins; on a tie the earlier slice is kept.
        if (!hit.found || distance < best) {
            hit.found = true;
            hit.series = slices_[i].series;
            best = distance;
        }
    }
    hit.distance = best;
    return hit;
}

double PiePlottable::selectTest(const QPointF& pos, bool, QVariant*) const {
    const Hit hit = sliceAt(pos);
    // -1 tells QCustomPlot the plottable was not hit; otherwise the pixel distance, 0 inside a
    // slice.
    return hit.found ? hit.distance : -1.0;
}

QCPRange PiePlottable::getKeyRange(bool& foundRange, QCP::SignDomain) const {
    // No key or value range is reported, so rescaling the axes does not take this plottable into
    // account.
    foundRange = false;
    return QCPRange();
}

QCPRange PiePlottable::getValueRange(bool& foundRange, QCP::SignDomain, const QCPRange&) const {
    foundRange = false;
    return QCPRange();
}

void PiePlottable::draw(QCPPainter* painter) {
    const Layout drawn = layout();
    const std::vector<Geometry>& geo = drawn.slices;
    applyDefaultAntialiasingHint(painter);
    for (size_t i = 0; i < slices_.size(); ++i) {
        const Geometry& g = geo[i];
        if (g.spanDeg == 0.0) continue;
        const QRectF box(g.center.x() - g.radius, g.center.y() - g.radius, 2 * g.radius,
                         2 * g.radius);
        painter->setPen(slices_[i].pen);
        painter->setBrush(slices_[i].brush);
        // QPainter takes angles in sixteenths of a degree: 90° becomes 1440.
        const int start = qRound(g.startDeg * 16.0);
        const int span = qRound(g.spanDeg * 16.0);
        // A single slice holding the whole total is drawn as a plain ellipse.
        if (std::abs(g.spanDeg) >= 360.0)
            painter->drawEllipse(box);
        else
            painter->drawPie(box, start, span);
        // The highlight is drawn over the slice's fill and its own outline, slice by slice.
        if (slices_[i].series == highlighted_) {
            // The highlight: a wide dark outline around the slice under the mouse.
            QPen outline(QColor(0, 0, 0), 3.0);
            painter->setPen(outline);
            painter->setBrush(Qt::NoBrush);
            painter->drawPie(box, start, span);
        }
    }
    for (const PlacedLabel& p : drawn.labels) {
        // p.label indexes labels_, which can be longer than the placed labels.
        const Label& label = labels_[p.label];
        painter->setFont(label.font);
        // save/restore undoes the translation and rotation before the next label; the font is set
        // outside them and stays set.
        painter->save();
        painter->translate(p.anchor);
        painter->rotate(label.rotation);
        painter->setPen(label.border);
        painter->setBrush(label.background);
        // p.box is local to the anchor, so after translating and rotating it is drawn where
        // placeLabels measured it.
        painter->drawRect(p.box);
        painter->setPen(QColor(0, 0, 0));
        painter->drawText(p.box, Qt::AlignCenter, label.text);
        painter->restore();
    }
}

void PiePlottable::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const {
    // The legend icon shows the first slice's pen and brush only.
    if (slices_.empty()) return;
    painter->setPen(slices_.front().pen);
    painter->setBrush(slices_.front().brush);
    painter->drawRect(rect);
}

// ---------------------------------------------------------------------------------------------
// RadarPlottable

RadarPlottable::RadarPlottable(QCPAxis* keyAxis, QCPAxis* valueAxis)
    : QCPAbstractPlottable(keyAxis, valueAxis) {}

void RadarPlottable::setSeries(std::vector<Series> series, int numSpokes) {
    series_ = std::move(series);
    // A negative spoke count becomes 0, which makes draw return at once.
    numSpokes_ = std::max(0, numSpokes);
}

void RadarPlottable::setScale(double rangeMin, double rangeMax, double step) {
    min_ = rangeMin;
    max_ = rangeMax;
    step_ = step;
}

void RadarPlottable::setSpokeLabels(const QStringList& labels, const QFont& font) {
    spokeLabels_ = labels;
    labelFont_ = font;
}

void RadarPlottable::setGridPen(const QPen& pen) { gridPen_ = pen; }

QPointF RadarPlottable::center() const { return PlotRect(mKeyAxis.data()).center(); }

// The same share of the smaller side as the pie, with no room kept for labels.
double RadarPlottable::radius() const {
    const QRectF rect = PlotRect(mKeyAxis.data());
    return kPolarRadiusShare * std::min(rect.width(), rect.height());
}

// share is the value's place between min_ and max_: values below min_ sit at the centre, while
// values above max_ reach past the rim. With 4 spokes, point 2 gets angle π/2 − π/2 = 0 (three
// o'clock), and the value halfway between min_ and max_ lands at half the radius. A zero span puts
// every value at the centre.
QPointF RadarPlottable::spokePoint(int point, double value) const {
    const double span = max_ - min_;
    double share = span != 0.0 ? (value - min_) / span : 0.0;
    share = std::max(0.0, share);
    const double angle =
        std::numbers::pi / 2.0 - 2.0 * std::numbers::pi * (point - 1) / std::max(1, numSpokes_);
    const double r = radius() * share;
    return center() + QPointF(r * std::cos(angle), -r * std::sin(angle));
}

bool RadarPlottable::pointPixel(int seriesIndex, int point, QPointF& pixel) const {
    // The series index counts from 0, while points count from 1.
    if (seriesIndex < 0 || seriesIndex >= static_cast<int>(series_.size())) return false;
    const std::vector<double>& values = series_[static_cast<size_t>(seriesIndex)].values;
    if (point < 1 || point > static_cast<int>(values.size()) || point > numSpokes_) return false;
    const double v = values[static_cast<size_t>(point - 1)];
    if (std::isnan(v)) return false;
    pixel = spokePoint(point, v);
    return true;
}

QString RadarPlottable::spokeLabel(int point) const {
    // Spokes beyond the given labels are named by their point number.
    return point - 1 < spokeLabels_.size() ? spokeLabels_[point - 1] : QString::number(point);
}

std::vector<QRectF> RadarPlottable::labelRects() const {
    // Labels stand this far beyond the rim, along their spokes.
    constexpr double kLabelDistance = 14.0;
    std::vector<QRectF> rects;
    const QFontMetrics metrics(labelFont_);
    for (int p = 1; p <= numSpokes_; ++p) {
        // Each label is centred 14 px beyond the spoke's rim point along the spoke; a zero radius
        // leaves it on the rim.
        const QPointF rim = spokePoint(p, max_);
        const QPointF dir = rim - center();
        const double len = std::hypot(dir.x(), dir.y());
        QRectF box = metrics.boundingRect(spokeLabel(p));
        box.moveCenter(len > 0 ? rim + dir / len * kLabelDistance : rim);
        rects.push_back(box);
    }
    const QCPAxisRect* plot = mKeyAxis ? mKeyAxis->axisRect() : nullptr;
    // The room is the axis rect's outer rectangle, which takes in its margins.
    const QRectF room = plot ? QRectF(plot->outerRect()) : QRectF();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        // All or nothing: the first label that leaves the room or covers an earlier one drops
        // every label.
        bool fits = room.contains(rects[i]);
        for (std::size_t j = 0; j < i && fits; ++j) fits = !rects[j].intersects(rects[i]);
        // A chart too small for its labels shows the radar alone rather than labels cut or
        // drawn over one another.
        if (!fits) return {};
    }
    return rects;
}

// The radar never reports a hit.
double RadarPlottable::selectTest(const QPointF&, bool, QVariant*) const { return -1.0; }

QCPRange RadarPlottable::getKeyRange(bool& foundRange, QCP::SignDomain) const {
    foundRange = false;
    return QCPRange();
}

QCPRange RadarPlottable::getValueRange(bool& foundRange, QCP::SignDomain, const QCPRange&) const {
    foundRange = false;
    return QCPRange();
}

void RadarPlottable::draw(QCPPainter* painter) {
    if (numSpokes_ <= 0) return;
    applyDefaultAntialiasingHint(painter);
    // Rings at the numbered values and the spokes.
    painter->setPen(gridPen_);
    painter->setBrush(Qt::NoBrush);
    constexpr int kMaxRings = 100;
    // Rings are drawn only with a positive step, a range that is not empty, and at most 100 rings.
    if (step_ > 0.0 && max_ > min_ && (max_ - min_) / step_ <= kMaxRings) {
        // Counted, not summed: far from zero a small step adds nothing to a double.
        const int rings = static_cast<int>(std::floor((max_ - min_) / step_ + 1e-9));
        for (int k = 1; k <= rings; ++k) {
            const double v = min_ + k * step_;
            QPolygonF ring;
            for (int p = 1; p <= numSpokes_; ++p) ring << spokePoint(p, v);
            painter->drawPolygon(ring);
        }
    }
    painter->setFont(labelFont_);
    painter->setPen(gridPen_);
    // Spokes run from the centre to the rim value max_.
    for (int p = 1; p <= numSpokes_; ++p) painter->drawLine(center(), spokePoint(p, max_));
    // An empty list draws no labels; index i names spoke i + 1.
    const std::vector<QRectF> labels = labelRects();
    painter->setPen(QColor(0, 0, 0));
    for (std::size_t i = 0; i < labels.size(); ++i)
        painter->drawText(labels[i], Qt::AlignCenter, spokeLabel(static_cast<int>(i) + 1));
    // One closed line per series; a hole breaks it.
    for (const Series& s : series_) {
        painter->setPen(s.pen);
        painter->setBrush(Qt::NoBrush);
        // Only points that have both a spoke and a value are joined.
        const int n = std::min<int>(numSpokes_, static_cast<int>(s.values.size()));
        for (int p = 1; p <= n; ++p) {
            // q wraps the last point back to the first, closing the line; with fewer than two
            // points no segment is drawn.
            const int q = p == n ? 1 : p + 1;
            if (n < 2 || q > n) break;
            const double a = s.values[static_cast<size_t>(p - 1)];
            const double b = s.values[static_cast<size_t>(q - 1)];
            // A hole at either end skips only that segment, leaving a gap.
            if (std::isnan(a) || std::isnan(b)) continue;
            // With no pen the lines are skipped, but the symbols below are still drawn.
            if (s.pen.style() != Qt::NoPen) painter->drawLine(spokePoint(p, a), spokePoint(q, b));
        }
        if (!s.symbol.isNone()) {
            s.symbol.applyTo(painter, s.pen);
            for (int p = 1; p <= n; ++p) {
                const double v = s.values[static_cast<size_t>(p - 1)];
                if (!std::isnan(v)) s.symbol.drawShape(painter, spokePoint(p, v));
            }
        }
    }
}

void RadarPlottable::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const {
    // The legend icon is a horizontal line in the first series' pen.
    if (series_.empty()) return;
    painter->setPen(series_.front().pen);
    painter->drawLine(QLineF(rect.left(), rect.center().y(), rect.right(), rect.center().y()));
}

// ---------------------------------------------------------------------------------------------
// SwatchLegendItem

SwatchLegendItem::SwatchLegendItem(QCPLegend* parent, const QString& text, const QBrush& brush,
                                   const QPen& pen, bool swatch)
    : QCPAbstractLegendItem(parent), text_(text), brush_(brush), pen_(pen), swatch_(swatch) {}

void SwatchLegendItem::draw(QCPPainter* painter) {
    painter->setFont(mFont);
    painter->setPen(QPen(mTextColor));
    const QSize icon = mParentLegend->iconSize();
    const int padding = mParentLegend->iconTextPadding();
    const QRect r = mRect;
    // The swatch sits at the left, centred vertically in the row, and the text starts after the
    // icon width plus the legend's padding.
    if (swatch_) {
        const QRectF box(r.left(), r.top() + (r.height() - icon.height()) / 2.0, icon.width(),
                         icon.height());
        painter->setPen(pen_);
        painter->setBrush(brush_);
        painter->drawRect(box);
        painter->setPen(QPen(mTextColor));
        painter->drawText(r.adjusted(icon.width() + padding, 0, 0, 0),
                          Qt::AlignLeft | Qt::AlignVCenter, text_);
    } else {
        painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text_);
    }
}

// Mirrors draw: icon, padding and text side by side, as tall as the taller of the two, plus the
// item's margins.
QSize SwatchLegendItem::minimumOuterSizeHint() const {
    const QFontMetrics metrics(mFont);
    const QSize text = metrics.size(0, text_);
    QSize size = text;
    if (swatch_) {
        const QSize icon = mParentLegend->iconSize();
        size.setWidth(icon.width() + mParentLegend->iconTextPadding() + text.width());
        size.setHeight(std::max(icon.height(), text.height()));
    }
    return size + QSize(mMargins.left() + mMargins.right(), mMargins.top() + mMargins.bottom());
}

// ---------------------------------------------------------------------------
// Dense drawing

namespace {

// Up to this many symbols are all drawn: a chart of ordinary size draws exactly its points.
constexpr int kAllSymbols = 1000;
// A thick line is stroked in pieces of this many points.
constexpr int kLinePiece = 64;
// Pens up to this width are drawn as the cosmetic lines QCustomPlot makes of them, fast at
// any length.
constexpr double kThinPenWidth = 1.0;

}  // namespace

// For symbol size 10 over a 100×50 area at (0,0): the cell and reach are 5, and the grid is
// ceil(110/5)+1 = 23 columns by ceil(60/5)+1 = 13 rows. A point at (12,7) gives cx 3.4 and cy 2.4,
// so it lands in cell 2×23+3 = 49.
QVector<QPointF> SpreadSymbols(const QVector<QPointF>& points, double symbolSize,
                               const QRect& area) {
    const double reach = symbolSize / 2;
    // Few points are only filtered: anything outside the area grown by the reach, and the point at
    // (0,0), is dropped.
    if (points.size() <= kAllSymbols) {
        const QRectF shown = QRectF(area).adjusted(-reach, -reach, reach, reach);
        QVector<QPointF> kept;
        kept.reserve(points.size());
        for (const QPointF& p : points)
            if (!p.isNull() && shown.contains(p)) kept.push_back(p);
        return kept;
    }
    if (area.isEmpty()) return {};
    // At least 1 px per cell, so a symbol of size 0 still gives a finite grid of one cell per
    // pixel.
    const double cell = std::max(1.0, symbolSize / 2);
    const double left = area.left() - reach;
    const double top = area.top() - reach;
    const auto columns =
        static_cast<std::size_t>(std::ceil((area.width() + symbolSize) / cell)) + 1;
    const auto rows = static_cast<std::size_t>(std::ceil((area.height() + symbolSize) / cell)) + 1;
    // The grid's size follows the area and the symbol size, not the number of points.
    std::vector<bool> taken(columns * rows, false);
    QVector<QPointF> kept;
    for (const QPointF& p : points) {
        if (p.isNull()) continue;
        const double cx = (p.x() - left) / cell;
        const double cy = (p.y() - top) / cell;
        // Outside the area by more than a symbol's reach (or no number): nothing of it shows.
        if (!(cx >= 0 && cy >= 0 && cx < static_cast<double>(columns) &&
              cy < static_cast<double>(rows)))
            continue;
        const std::size_t at =
            static_cast<std::size_t>(cy) * columns + static_cast<std::size_t>(cx);
        // The first point to fall into a cell keeps it, so the order of points decides which
        // symbols show.
        if (taken[at]) continue;
        taken[at] = true;
        kept.push_back(p);
    }
    return kept;
}

bool IsDenseThickLine(const QVector<QPointF>& lines, const QPen& pen, const QRect& area) {
    // Over an 800-px-wide area a line needs more than 800 points; under 64 points it never counts
    // as dense. Cosmetic pens and widths of 1 px or less are excluded.
    return lines.size() > std::max(kLinePiece, area.width()) && pen.style() != Qt::NoPen &&
           !pen.isCosmetic() && pen.widthF() > kThinPenWidth;
}

bool DrawDenseThickLine(QCPPainter* painter, const QVector<QPointF>& lines, const QRect& area,
                        const std::function<void(const QVector<QPointF>&)>& drawPiece) {
    if (!IsDenseThickLine(lines, painter->pen(), area)) return false;
    // A fully transparent pen would show nothing, so the line is reported as drawn without drawing
    // it, and the caller skips its own drawing too.
    if (painter->pen().color().alpha() == 0) return true;
    painter->setAntialiasing(false);
    ForEachLinePiece(lines, drawPiece);
    return true;
}

void ForEachLinePiece(const QVector<QPointF>& lines,
                      const std::function<void(const QVector<QPointF>&)>& draw) {
    // Pieces start every 64 points and hold up to 65, overlapping by one. 130 points give pieces
    // 0–64, 64–128 and 128–129; a single point gives none.
    for (qsizetype start = 0; start + 1 < lines.size(); start += kLinePiece)
        draw(lines.mid(start, std::min<qsizetype>(kLinePiece + 1, lines.size() - start)));
}

int SymbolReach(const QCPScatterStyle& style) {
    if (style.isNone()) return 0;
    // Size 10 with a 1-px outline reaches 5.5, rounded up to 6 and capped at kMostSymbolReach; a
    // non-finite size reaches 0.
    const double reach = (style.size() + style.pen().widthF()) / 2.0;
    return std::isfinite(reach)
               ? std::clamp(static_cast<int>(std::ceil(reach)), 0, kMostSymbolReach)
               : 0;
}

namespace {

// The plot grown by what a symbol reaches beyond its point.
QRect SymbolClip(const QRect& plot, const QCPScatterStyle& style) {
    const int reach = SymbolReach(style);
    return plot.adjusted(-reach, -reach, reach, reach);
}

// Clips to the plot alone while a line is drawn; QCustomPlot's own clip is one pixel up.
class PlotClip {
public:
    PlotClip(QCPPainter* painter, const QRect& plot) : painter_(painter) {
        painter_->save();
        // The clip is intersected with any clip already set; the destructor's restore removes it,
        // along with any antialiasing change made while the clip is in place.
        painter_->setClipRect(plot.translated(0, -1), Qt::IntersectClip);
    }
    ~PlotClip() { painter_->restore(); }
    PlotClip(const PlotClip&) = delete;
    PlotClip& operator=(const PlotClip&) = delete;

private:
    QCPPainter* painter_;
};

}  // namespace

// The clip is grown by the symbol's reach so that edge symbols are drawn whole, while lines are
// clipped separately to the plot.
QRect DenseGraph::clipRect() const { return SymbolClip(QCPGraph::clipRect(), scatterStyle()); }

void DenseGraph::drawScatterPlot(QCPPainter* painter, const QVector<QPointF>& scatters,
                                 const QCPScatterStyle& style) const {
    // The thinning uses the plot rectangle without the grown margin; the base class then draws
    // only the symbols that were kept.
    QCPGraph::drawScatterPlot(painter, SpreadSymbols(scatters, style.size(), QCPGraph::clipRect()),
                              style);
}

void DenseGraph::drawLinePlot(QCPPainter* painter, const QVector<QPointF>& lines) const {
    // The clip lasts until the function returns, covering both the dense path and the base
    // drawing.
    const PlotClip clip(painter, QCPGraph::clipRect());
    const auto piece = [&](const QVector<QPointF>& part) { drawPolyline(painter, part); };
    // The dense test counts the viewport's width, not the plot's; any other line is drawn by
    // QCustomPlot as usual.
    if (!DrawDenseThickLine(painter, lines, mParentPlot->viewport(), piece))
        QCPGraph::drawLinePlot(painter, lines);
}

// Grown by the symbol's reach, as for DenseGraph.
QRect DenseCurve::clipRect() const { return SymbolClip(QCPCurve::clipRect(), scatterStyle()); }

void DenseCurve::drawScatterPlot(QCPPainter* painter, const QVector<QPointF>& points,
                                 const QCPScatterStyle& style) const {
    // Thinned against the plot rectangle without the margin, as for DenseGraph.
    QCPCurve::drawScatterPlot(painter, SpreadSymbols(points, style.size(), QCPCurve::clipRect()),
                              style);
}

void DenseCurve::drawCurveLine(QCPPainter* painter, const QVector<QPointF>& lines) const {
    // As in DenseGraph, the clip lasts until the function returns, covering the dense pieces and
    // the base curve drawing.
    const PlotClip clip(painter, QCPCurve::clipRect());
    const auto piece = [&](const QVector<QPointF>& part) { drawPolyline(painter, part); };
    if (!DrawDenseThickLine(painter, lines, mParentPlot->viewport(), piece))
        QCPCurve::drawCurveLine(painter, lines);
}

}  // namespace tarvo::chart
