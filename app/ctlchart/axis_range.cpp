#include "app/ctlchart/axis_range.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/numtext/numtext.h"

namespace tarvo {
namespace {

// The x axis runs from just before the first point to just after the last.
constexpr double kXMargin = 0.05;
// Room of 1 % of the range shown where a bound has no decimals to round at: a part of the
// span of the data and the limits, not of the bound's own size, so that values far from 0
// (diameters near 74 mm) still fill the chart.
constexpr double kWidenFraction = 0.01;

double step(int decimals) { return std::pow(10.0, -decimals); }

// Smallest multiple of 10^−k not below v (k ≥ 0 decimals); tolerant of the binary noise of v·10^k.
double roundUpTo(double v, int k) {
    const double s = std::pow(10.0, k);
    const double nearest = std::nearbyint(v * s);
    const double r = nearest / s;
    return r >= v ? r : (nearest + 1) / s;
}

double roundDownTo(double v, int k) {
    const double s = std::pow(10.0, k);
    const double nearest = std::nearbyint(v * s);
    const double r = nearest / s;
    return r <= v ? r : (nearest - 1) / s;
}

// Room away from the data: a part of the span shown; a bound's own size only gives the scale
// when there is no span (a single value), and 1 when that is 0 too.
double padFor(double v, double span) {
    if (span > 0) return kWidenFraction * span;
    if (v != 0) return kWidenFraction * std::fabs(v);
    return 1.0;
}
double widenUp(double v, double span) { return v + padFor(v, span); }
double widenDown(double v, double span) { return v - padFor(v, span); }
// A whole minimum the data touch: `fraction` of the span shown below it (of its own size
// without a span); a minimum of 0 stays 0, the floor of the counts, ranges and deviations that
// most charts show.
double lowerWholeMinimum(double v, double fraction, double span) {
    if (v == 0) return 0.0;
    return v - fraction * (span > 0 ? span : std::fabs(v));
}

// A top that lies on the data maximum M gets the next round value strictly above it.
double topAboveData(double m, double span) {
    const int d = fractionDecimals(m);
    if (d == 0) return widenUp(m, span);
    const double r = numtext::roundHalfEven(m, d - 1);
    return m < r ? r : r + step(d - 1);
}

// A value seen through the text the grid shows (15 significant digits).
double throughText(double v) { return numtext::leadingNumber(numtext::formatGeneral(v)); }

// An automatic range the component could not give (no data, or not finite) falls back on the
// data extent, or on 0 … 1 without data.
AxisExtent withFiniteRange(AxisExtent e) {
    if (e.dataMin && !std::isfinite(*e.dataMin)) e.dataMin.reset();
    if (e.dataMax && !std::isfinite(*e.dataMax)) e.dataMax.reset();
    if (!std::isfinite(e.autoMin)) e.autoMin = e.dataMin.value_or(0.0);
    if (!std::isfinite(e.autoMax)) e.autoMax = e.dataMax.value_or(1.0);
    return e;
}

}  // namespace

int fractionDecimals(double v) {
    if (!std::isfinite(v)) return 0;
    const float f = static_cast<float>(v - std::floor(v));
    if (f == 0.0f) return 0;
    constexpr int kSingleDigits = 7;
    const std::string s = numtext::formatSignificant(static_cast<double>(f), kSingleDigits);
    const auto exponentAt = s.find('E');
    const std::string mantissa = s.substr(0, exponentAt);
    const auto point = mantissa.find('.');
    int digits = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    if (exponentAt != std::string::npos) digits -= std::atoi(s.c_str() + exponentAt + 1);
    if (mantissa == "1" && exponentAt == std::string::npos) return 0;  // f rounds to 1
    return std::max(digits, 0);
}

AxisRanges controlChartAxisRanges(const AxisRangeInput& in) {
    AxisRanges out;
    const AxisExtent left = withFiniteRange(in.left);
    const bool hasRight = in.right.has_value();
    const AxisExtent right = hasRight ? withFiniteRange(*in.right) : left;

    // One range for both y axes.
    out.yMax = out.y2Max = std::max(left.autoMax, right.autoMax);
    if (left.autoMin < right.autoMin || right.autoMin == 0)
        out.yMin = left.autoMin;
    else
        out.yMin = right.autoMin;
    out.y2Min = out.yMin;

    out.xMin = 1.0 - kXMargin;
    out.xMax = std::floor(static_cast<double>(std::max(in.pointCount, 0))) + kXMargin;

    const double span = std::fabs(out.yMax - out.yMin);
    const bool rightDataAtMax = hasRight && right.dataMax && *right.dataMax == out.y2Max;
    const bool rightDataAtMin = hasRight && right.dataMin && *right.dataMin == out.y2Min;

    // Top: room above the largest value, never below it.
    if (left.dataMax) {
        const double m = out.yMax;
        const double d = *left.dataMax;
        const bool dataAtTop = in.kind == AxisRangeKind::Upper ? d == m : throughText(d) == m;
        if (dataAtTop) {
            out.yMax = topAboveData(m, span);
        } else if (d > m) {
            const int k = fractionDecimals(d);
            out.yMax = k >= 1 ? roundUpTo(d, k - 1) : widenUp(d, span);
        } else if (in.kind == AxisRangeKind::Lower && rightDataAtMax) {
            const int k = fractionDecimals(out.y2Max);
            out.yMax = k >= 1 ? roundUpTo(m, k - 1) : widenUp(m, span);
        }
    }

    // Bottom: the upper chart gets room below its smallest value; no chart cuts it off.
    if (left.dataMin) {
        const double mu = out.yMin;
        const double delta = *left.dataMin;
        if (delta < mu) {
            const int k = fractionDecimals(delta);
            out.yMin = k >= 1       ? roundDownTo(delta, k - 1)
                       : delta == 0 ? 0.0
                                    : widenDown(delta, span);
        } else if (in.kind == AxisRangeKind::Upper) {
            if (delta == mu) {
                const int k = fractionDecimals(mu);
                out.yMin =
                    k >= 1 ? mu - step(k - 1) : lowerWholeMinimum(mu, in.wholeMinimumRoom, span);
            } else if (rightDataAtMin) {
                const int k = fractionDecimals(out.y2Min);
                out.yMin =
                    k >= 1 ? mu - step(k - 1) : lowerWholeMinimum(mu, kWholeMinimumRoom, span);
            }
        }
    }

    if (!(out.yMax > out.yMin)) out.yMax = widenUp(out.yMin, 0);
    out.y2Max = out.yMax;
    out.y2Min = out.yMin;
    return out;
}

}  // namespace tarvo
