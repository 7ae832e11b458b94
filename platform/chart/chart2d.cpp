/*
 * Holds the chart model and derives axis ranges from it. ChartData keeps one y row per series. Its
 * x values sit either in one shared row (array layout) or in one row per series (general layout).
 * Indices are 1-based: reads out of range give kHoleValue, and writes out of range return false.
 * ChartGroup pairs data with per-series styles that grow from a palette on demand. Chart2D holds
 * two groups and its axes, and builds each axis scale from extents measured over the data. It
 * caches those extents per axis, then applies the axis's fixed DataMin/DataMax, Min/Max and
 * NumberStep.
 */
#include "platform/chart/chart2d.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

namespace tarvo::chart {
namespace {

// Marks that no earlier x has been seen yet in MeasureExtents.
constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

// Equal as stored: two values never given (NaN) are equal, and so are identical bit patterns.
bool SameStored(double a, double b) {
    if (std::isnan(a) && std::isnan(b)) return true;
    // Bitwise, so unlike == this treats 0.0 and -0.0 as different, and a value always equals
    // itself.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Default series colours, in the order series get them.
const QColor kPalette[] = {
    QColor(0, 0, 255),   QColor(255, 0, 0),   QColor(0, 128, 0),   QColor(255, 0, 255),
    QColor(0, 128, 128), QColor(128, 0, 0),   QColor(0, 0, 128),   QColor(128, 128, 0),
    QColor(128, 0, 128), QColor(255, 128, 0), QColor(0, 192, 192), QColor(128, 128, 128),
};
// Twelve colours; series beyond that wrap around to the first again.
constexpr int kPaletteSize = static_cast<int>(std::size(kPalette));

// Pie and radar groups have no x axis, so their x values never widen axis 1.
bool IsPolar(int chartType) { return chartType == kChartTypePie || chartType == kChartTypeRadar; }

}  // namespace

// Both signs count: -kHoleValue and below is a hole as well.
bool IsHoleValue(double v) { return std::isnan(v) || std::abs(v) >= kHoleValue; }

ChartStyle DefaultStyle(int series) {
    // Series 1 gets index 0 and series 13 gets (12 % 12) = 0 again; series 0 or below also gets
    // the first colour.
    const int index = series >= 1 ? (series - 1) % kPaletteSize : 0;
    const QColor color = kPalette[index];
    ChartStyle style;
    style.Line.Color = color;
    style.SymBol.Color = color;
    style.Fill.Color = color;
    return style;
}

// ---------------------------------------------------------------------------------------------
// ChartData

bool ChartData::SetLayout(int layout) {
    if (layout != kDataLayoutArray && layout != kDataLayoutGeneral) return false;
    // Switching to the layout already in force does nothing and leaves the revision alone.
    if (layout == layout_) return true;
    Touch();
    if (layout == kDataLayoutGeneral) {
        // Each series starts from a copy of the shared row (copies share a row held whole).
        seriesX_.assign(y_.size(), x_);
        // Each series' own x row is cut or lengthened to that series' point count.
        for (size_t s = 0; s < y_.size(); ++s) seriesX_[s].resize(y_[s].size());
    } else {
        if (!seriesX_.empty()) {
            // Series 1's x values over the front of the row; the rest of the row stays.
            SeriesValues row = x_;
            // Only indices inside the row are written: with a row of 5 and series 1 holding 3 x
            // values, points 1–3 change and points 4–5 keep their shared values. The x rows of
            // series 2 and above are dropped.
            seriesX_[0].forEachPoint([&row](size_t i, double v) {
                if (i < row.size()) row.set(i, v);
            });
            x_ = std::move(row);
        }
        seriesX_.clear();
    }
    layout_ = layout;
    return true;
}

bool ChartData::SetNumSeries(int n) {
    if (n < 0 || n > kMaxNumSeries) return false;
    Touch();
    // Shrinking drops the data of the series cut off.
    y_.resize(static_cast<size_t>(n));
    // In general layout the x rows are kept at one per series, in step with y_.
    if (General()) seriesX_.resize(static_cast<size_t>(n));
    return true;
}

int ChartData::NumPoints(int series) const {
    if (series < 1 || series > NumSeries()) return 0;
    return static_cast<int>(y_[static_cast<size_t>(series - 1)].size());
}

void ChartData::GrowX(int n) {
    // The shared row only ever grows. Shortening one series leaves x values in place that a longer
    // series still uses.
    if (n > NumX()) x_.resize(static_cast<size_t>(n));
    Touch();
}

bool ChartData::SetNumPoints(int series, int n) {
    if (series < 1 || series > NumSeries() || n < 0 || n > kMaxNumPoints) return false;
    Touch();
    y_[static_cast<size_t>(series - 1)].resize(static_cast<size_t>(n));
    if (General()) seriesX_[static_cast<size_t>(series - 1)].resize(static_cast<size_t>(n));
    // Keeps the shared x row at least as long as any series has been made.
    GrowX(n);
    return true;
}

bool ChartData::SetNumPointsAll(int n) {
    if (n < 0 || n > kMaxNumPoints) return false;
    Touch();
    for (auto& series : y_) series.resize(static_cast<size_t>(n));
    // seriesX_ is empty in array layout, so this loop only works in general layout.
    for (auto& series : seriesX_) series.resize(static_cast<size_t>(n));
    GrowX(n);
    return true;
}

double ChartData::X(int series, int point) const {
    if (series < 1 || series > NumSeries() || point < 1) return kHoleValue;
    const SeriesValues& xs = RawX(series);
    if (point > static_cast<int>(xs.size())) return kHoleValue;
    const double v = xs[static_cast<size_t>(point - 1)];
    // An x never given reads as its point number: point 3 with a NaN x reads 3.0.
    return std::isnan(v) ? static_cast<double>(point) : v;
}

bool ChartData::SetX(int series, int point, double v) {
    if (series < 1 || series > NumSeries() || point < 1) return false;
    // In array layout every series shares this row, so setting one series' x moves the point with
    // that index in all series.
    SeriesValues& xs = General() ? seriesX_[static_cast<size_t>(series - 1)] : x_;
    // The limit is the x row's length, which can be more than the series' own point count.
    if (point > static_cast<int>(xs.size())) return false;
    xs.set(static_cast<size_t>(point - 1), v);
    Touch();
    return true;
}

const SeriesValues& ChartData::RawX(int series) const {
    static const SeriesValues kEmpty;
    // In array layout the shared row is returned for any series number, valid or not.
    if (!General()) return x_;
    if (series < 1 || series > NumSeries()) return kEmpty;
    return seriesX_[static_cast<size_t>(series - 1)];
}

double ChartData::Y(int series, int point) const {
    if (point < 1 || point > NumPoints(series)) return kHoleValue;
    const double v = y_[static_cast<size_t>(series - 1)][static_cast<size_t>(point - 1)];
    // Unlike X, a y never given reads as a hole rather than a default.
    return std::isnan(v) ? kHoleValue : v;
}

bool ChartData::SetY(int series, int point, double v) {
    if (point < 1 || point > NumPoints(series)) return false;
    y_[static_cast<size_t>(series - 1)].set(static_cast<size_t>(point - 1), v);
    Touch();
    return true;
}

bool ChartData::SetValues(int series, SeriesValues values) {
    if (series < 1 || series > NumSeries() || values.size() > static_cast<size_t>(kMaxNumPoints))
        return false;
    const int n = static_cast<int>(values.size());
    // Replaces the whole series at once; the x rows follow its new length below.
    y_[static_cast<size_t>(series - 1)] = std::move(values);
    if (General()) seriesX_[static_cast<size_t>(series - 1)].resize(static_cast<size_t>(n));
    GrowX(n);
    return true;
}

bool ChartData::IsHole(int series, int point) const {
    // Invalid indices read as kHoleValue, so they count as holes too.
    return IsHoleValue(Y(series, point)) || IsHoleValue(X(series, point));
}

const SeriesValues& ChartData::RawY(int series) const {
    static const SeriesValues kEmpty;
    if (series < 1 || series > NumSeries()) return kEmpty;
    return y_[static_cast<size_t>(series - 1)];
}

bool ChartData::operator==(const ChartData& other) const {
    // The revision is not compared, so two models built by different edits can still be equal.
    if (IsBatched != other.IsBatched || y_.size() != other.y_.size() || layout_ != other.layout_)
        return false;
    if (!x_.sameValues(other.x_)) return false;
    // The per-series x rows are compared pairwise over the series both sides hold.
    for (size_t s = 0; s < seriesX_.size() && s < other.seriesX_.size(); ++s)
        if (!seriesX_[s].sameValues(other.seriesX_[s])) return false;
    for (size_t s = 0; s < y_.size(); ++s)
        if (!y_[s].sameValues(other.y_[s])) return false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// ChartGroup

bool ChartGroup::HasStyle(int series) const {
    if (series < 1) return false;
    // Series beyond the data count but already styled stay addressable, so styles outlive a shrink
    // of NumSeries.
    return series <= Data.NumSeries() || series <= static_cast<int>(styles_.size());
}

ChartStyle& ChartGroup::Styles(int series) {
    if (!HasStyle(series)) {
        // An invalid series gets a freshly reset scratch style. Writes to it are lost at the next
        // invalid call.
        scratch_ = ChartStyle{};
        return scratch_;
    }
    // Fills the gap with defaults: with one style stored, asking for series 3 adds DefaultStyle(2)
    // and DefaultStyle(3).
    while (static_cast<int>(styles_.size()) < series)
        styles_.push_back(DefaultStyle(static_cast<int>(styles_.size()) + 1));
    return styles_[static_cast<size_t>(series - 1)];
}

ChartStyle ChartGroup::StyleOf(int series) const {
    // The const path never grows the vector; unstored series read as their default.
    if (series >= 1 && series <= static_cast<int>(styles_.size()))
        return styles_[static_cast<size_t>(series - 1)];
    return DefaultStyle(series);
}

bool ChartGroup::operator==(const ChartGroup& other) const {
    if (ChartType != other.ChartType || !(Data == other.Data) ||
        SeriesLabels != other.SeriesLabels || PointLabels != other.PointLabels ||
        !SameStored(ClusterWidth, other.ClusterWidth))
        return false;
    // A style that was never touched equals the default, however far the vector has grown.
    const size_t n = std::max(styles_.size(), other.styles_.size());
    // A side grown to 5 default styles still equals one that stored none.
    for (size_t i = 0; i < n; ++i)
        if (!(StyleOf(static_cast<int>(i) + 1) == other.StyleOf(static_cast<int>(i) + 1)))
            return false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Axis

bool Axis::operator==(const Axis& other) const {
    return AxisShowing == other.AxisShowing && Min == other.Min && Max == other.Max &&
           DataMin == other.DataMin && DataMax == other.DataMax && NumberStep == other.NumberStep &&
           TickStep == other.TickStep && AnnotationMode == other.AnnotationMode &&
           AnnotationAngle == other.AnnotationAngle && ValueLabels == other.ValueLabels &&
           Font == other.Font && Title == other.Title && TitleRotation == other.TitleRotation &&
           MajorGrid == other.MajorGrid && AxisStyle == other.AxisStyle;
}

// ---------------------------------------------------------------------------------------------
// Chart2D

Chart2D::Chart2D() { Markers.push_back(ChartMarker{QStringLiteral("X"), false, DataIndex{}}); }

ChartGroup& Chart2D::ChartGroups(int group) {
    // Only groups 1 and 2 exist; other numbers get a scratch group that is reset each call.
    if (group < 1 || group > 2) {
        scratchGroup_ = ChartGroup{};
        return scratchGroup_;
    }
    return groups_[static_cast<size_t>(group - 1)];
}

const ChartGroup& Chart2D::ChartGroups(int group) const {
    static const ChartGroup kEmpty;
    // The const overload hands back a shared empty group instead of a scratch.
    if (group < 1 || group > 2) return kEmpty;
    return groups_[static_cast<size_t>(group - 1)];
}

Axis& Chart2D::Axes(int axis) {
    if (!ValidAxis(axis)) {
        scratchAxis_ = Axis{};
        return scratchAxis_;
    }
    return axes_[static_cast<size_t>(axis - 1)];
}

const Axis& Chart2D::Axes(int axis) const {
    static const Axis kEmpty;
    if (!ValidAxis(axis)) return kEmpty;
    return axes_[static_cast<size_t>(axis - 1)];
}

ChartLabel& Chart2D::AddChartLabel(const QString& name) {
    // Names are unique: asking again returns the existing label. The reference returned is
    // invalidated by any later push_back.
    if (ChartLabel* found = FindChartLabel(name)) return *found;
    ChartLabels.push_back(ChartLabel{});
    ChartLabels.back().Name = name;
    return ChartLabels.back();
}

ChartLabel* Chart2D::FindChartLabel(const QString& name) {
    for (ChartLabel& label : ChartLabels)
        if (label.Name == name) return &label;
    return nullptr;
}

// Creates a marker with that name when none exists, so the reference is always valid until Markers
// grows.
ChartMarker& Chart2D::Marker(const QString& name) {
    for (ChartMarker& marker : Markers)
        if (marker.Name == name) return marker;
    Markers.push_back(ChartMarker{name, false, DataIndex{}});
    return Markers.back();
}

const ChartMarker* Chart2D::FindMarker(const QString& name) const {
    for (const ChartMarker& marker : Markers)
        if (marker.Name == name) return &marker;
    return nullptr;
}

Chart2D::Extents Chart2D::MeasuredExtents(int axis) const {
    // Axis numbers that fail ValidAxis bypass the cache and are measured on every call.
    if (!ValidAxis(axis)) return MeasureExtents(axis);
    // Names for the data of each group as they stand; data never measured get a new one.
    static std::atomic<std::uint64_t> lastRevision{0};
    MeasuredOn now;
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        const ChartData& data = groups_[g].Data;
        // Revision 0 means not yet named; the data are given the next number here, inside a const
        // method.
        if (data.revision_.value == 0) data.revision_.value = ++lastRevision;
        now.revision[g] = data.revision_.value;
        now.chartType[g] = groups_[g].ChartType;
        now.clusterWidth[g] = groups_[g].ClusterWidth;
    }
    MeasuredOn& last = measured_[static_cast<size_t>(axis - 1)];
    // Cluster widths are compared with SameStored so that an unset (NaN) width still matches and
    // hits the cache.
    const bool same = last.valid && last.revision == now.revision &&
                      last.chartType == now.chartType &&
                      SameStored(last.clusterWidth[0], now.clusterWidth[0]) &&
                      SameStored(last.clusterWidth[1], now.clusterWidth[1]);
    if (!same) {
        now.extents = MeasureExtents(axis);
        now.valid = true;
        // Only a miss measures again; a hit returns the stored extents untouched.
        last = now;
    }
    return last.extents;
}

Chart2D::Extents Chart2D::MeasureExtents(int axis) const {
    Extents e;
    auto take = [&e](double v) {
        // The first value seeds both ends; later ones widen them.
        if (!e.any) {
            e.lo = e.hi = v;
            e.any = true;
        } else {
            e.lo = std::min(e.lo, v);
            e.hi = std::max(e.hi, v);
        }
    };
    double barPadX = 0.0;
    bool barsOnAxis = false;  // bars stand on 0
    bool xPadded = false;
    for (int g = 1; g <= 2; ++g) {
        const ChartGroup& group = groups_[static_cast<size_t>(g - 1)];
        // Axis 1 takes x from every non-polar group, axis 2 takes y from group 1 only, and axis 3
        // takes y from group 2 only. Pie groups count for no axis.
        if (group.ChartType == kChartTypePie) continue;
        if (axis == 1 && IsPolar(group.ChartType)) continue;
        if (axis == 2 && g != 1) continue;
        if (axis == 3 && g != 2) continue;
        const ChartData& data = group.Data;
        // Bars, candles and HLOC strokes have a width around their x; the x range keeps room
        // for it (half the cluster width; candles and strokes count as one full step).
        const bool bars = group.ChartType == kChartTypeBar || group.ChartType == kChartTypeCandle ||
                          group.ChartType == kChartTypeHiLoOpenClose;
        // ClusterWidth is a percentage, so 50 gives half of the spacing between bars.
        const double widthShare = group.ChartType == kChartTypeBar
                                      ? std::clamp(group.ClusterWidth, 0.0, 100.0) / 100.0
                                      : 1.0;
        double minSpacing = 0.0;
        double prevX = kUnset;
        bool anyPoint = false;
        for (int s = 1; s <= data.NumSeries(); ++s) {
            const SeriesValues& xs = data.RawX(s);
            // Holes are skipped without being visited: a series of a few marks costs its marks.
            data.RawY(s).forEachValue([&](size_t i, double y) {
                // Points past the end of the x row, or with a hole y, add nothing to any axis.
                if (i >= xs.size() || IsHoleValue(y)) return;
                double x = xs[i];
                // A missing x stands at its point number, as X() reads it.
                if (std::isnan(x)) x = static_cast<double>(i + 1);
                if (IsHoleValue(x)) return;
                anyPoint = true;
                if (axis == 1) {
                    take(x);
                    // Spacing is measured between consecutive points of series 1 only; repeats of
                    // the same x are skipped. For x 1, 3, 4 it comes out as 1.
                    if (bars && s == 1) {
                        if (!std::isnan(prevX) && x != prevX) {
                            const double d = std::abs(x - prevX);
                            minSpacing = minSpacing == 0.0 ? d : std::min(minSpacing, d);
                        }
                        prevX = x;
                    }
                } else {
                    take(y);
                }
            });
        }
        if (bars && anyPoint) {
            if (group.ChartType == kChartTypeBar) barsOnAxis = true;
            if (axis == 1) {
                // A single point, or only equal x values, counts as a spacing of 1.
                const double spacing = minSpacing > 0.0 ? minSpacing : 1.0;
                // Spacing 2 at cluster width 50 gives 2 × 0.5 / 2 = 0.5 of room on each side. The
                // widest pad over the groups wins.
                barPadX = std::max(barPadX, spacing * widthShare / 2.0);
                xPadded = true;
            }
        }
    }
    // lo/hi keep the raw data range; only padLo/padHi get the bar room or the zero line.
    e.padLo = e.lo;
    e.padHi = e.hi;
    if (e.any && axis == 1 && xPadded) {
        e.padLo -= barPadX;
        e.padHi += barPadX;
    } else if (e.any && barsOnAxis && axis != 1) {
        // Bars stand on 0, so the value axis shows it.
        e.padLo = std::min(e.padLo, 0.0);
        // Bar values 3..8 give padLo 0 and padHi 8; -5..-2 give padHi 0.
        e.padHi = std::max(e.padHi, 0.0);
    }
    return e;
}

Chart2D::Extents Chart2D::AxisExtents(int axis) const {
    Extents e = MeasuredExtents(axis);
    // A value axis without data of its own follows the other value axis, so that a second y
    // axis that only carries labels spans the same range as the first.
    if (!e.any && (axis == 2 || axis == 3)) e = MeasuredExtents(axis == 2 ? 3 : 2);
    const Axis& a = axes_[static_cast<size_t>(axis - 1)];
    const bool hadData = e.any;
    if (!a.DataMin.IsDefault) {
        // A fixed DataMin replaces both the raw and the padded low end.
        e.lo = e.padLo = a.DataMin.FixedValue;
        if (!hadData) e.hi = e.padHi = e.lo;
        e.any = true;
    }
    if (!a.DataMax.IsDefault) {
        e.hi = e.padHi = a.DataMax.FixedValue;
        // With no data and only DataMax 10 fixed, the range collapses to 10..10.
        if (!hadData && a.DataMin.IsDefault) e.lo = e.padLo = e.hi;
        e.any = true;
    }
    return e;
}

AxisScale Chart2D::Scale(int axis) const {
    if (!ValidAxis(axis)) return AxisScale{};
    const Axis& a = axes_[static_cast<size_t>(axis - 1)];
    // A value axis without data of its own mirrors the other one, its fixed bounds included,
    // so that the two show one range at every height; its own fixed bounds still hold.
    if (axis != 1 && !MeasuredExtents(axis).any && MeasuredExtents(5 - axis).any) {
        AxisScale mirrored = Scale(5 - axis);
        // Fixed bounds of this axis override the mirrored ones.
        if (!a.Min.IsDefault) mirrored.min = a.Min.FixedValue;
        if (!a.Max.IsDefault) mirrored.max = a.Max.FixedValue;
        if (!a.NumberStep.IsDefault && a.NumberStep.FixedValue > 0.0 &&
            std::isfinite(a.NumberStep.FixedValue))
            mirrored.step = a.NumberStep.FixedValue;
        return mirrored;
    }
    const Extents e = AxisExtents(axis);
    // With no data and no fixed data bounds the scale is built over 0..1.
    const double lo = e.any ? e.padLo : 0.0;
    const double hi = e.any ? e.padHi : 1.0;
    std::optional<double> fixedMin, fixedMax;
    if (!a.Min.IsDefault) fixedMin = a.Min.FixedValue;
    if (!a.Max.IsDefault) fixedMax = a.Max.FixedValue;
    // Fixed Min/Max go to NiceScale so that they hold as given.
    AxisScale scale = NiceScale(lo, hi, fixedMin, fixedMax);
    // A NumberStep that is zero, negative or not finite is ignored and the computed step stays.
    if (!a.NumberStep.IsDefault && a.NumberStep.FixedValue > 0.0 &&
        std::isfinite(a.NumberStep.FixedValue))
        scale.step = a.NumberStep.FixedValue;
    return scale;
}

double Chart2D::AxisMin(int axis) const { return Scale(axis).min; }
double Chart2D::AxisMax(int axis) const { return Scale(axis).max; }
double Chart2D::AxisNumberStep(int axis) const { return Scale(axis).step; }

double Chart2D::AxisDataMin(int axis) const {
    if (!ValidAxis(axis)) return 0.0;
    const Extents e = AxisExtents(axis);
    // Reports the unpadded range, so the bar room and the zero line are not included.
    return e.any ? e.lo : 0.0;
}

double Chart2D::AxisDataMax(int axis) const {
    if (!ValidAxis(axis)) return 0.0;
    const Extents e = AxisExtents(axis);
    return e.any ? e.hi : 0.0;
}

// Only measured data count here; a fixed DataMin or DataMax does not make an axis have data.
bool Chart2D::AxisHasData(int axis) const { return ValidAxis(axis) && MeasuredExtents(axis).any; }

void Chart2D::SetMinIsDefault(int axis, bool isDefault) {
    if (!ValidAxis(axis)) return;
    Axis& a = axes_[static_cast<size_t>(axis - 1)];
    // Freezes the bound now shown as the fixed one, so the axis keeps its range. AxisMin is read
    // before IsDefault changes, while it still comes from the data.
    if (!isDefault && a.Min.IsDefault) a.Min.FixedValue = AxisMin(axis);
    a.Min.IsDefault = isDefault;
}

void Chart2D::SetMaxIsDefault(int axis, bool isDefault) {
    if (!ValidAxis(axis)) return;
    Axis& a = axes_[static_cast<size_t>(axis - 1)];
    // Same as SetMinIsDefault, for the upper bound.
    if (!isDefault && a.Max.IsDefault) a.Max.FixedValue = AxisMax(axis);
    a.Max.IsDefault = isDefault;
}

bool Chart2D::operator==(const Chart2D& other) const {
    // The measurement cache and the scratch objects take no part in equality.
    return groups_ == other.groups_ && axes_ == other.axes_ && Header == other.Header &&
           Footer == other.Footer && Legend == other.Legend && Border == other.Border &&
           Interior == other.Interior && ChartArea == other.ChartArea &&
           ChartLabels == other.ChartLabels && Markers == other.Markers;
}

}  // namespace tarvo::chart
