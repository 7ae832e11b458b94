#include "app/design_sheet/axis_fitting.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/numtext/numtext.h"

namespace tarvo::doe {

namespace {

// Digits a single-precision number shows.
constexpr int kSingleDigits = 7;
// Digits two limits are compared at.
constexpr int kCompareDigits = 15;
// Room given to a whole-numbered extreme: one percent of it.
constexpr double kWholeRoom = 0.01;

bool sameValue(double a, double b) {
    return numtext::formatSignificant(a, kCompareDigits) ==
           numtext::formatSignificant(b, kCompareDigits);
}

bool equals(const std::optional<double>& data, double limit) {
    return data && sameValue(*data, limit);
}

// Decimals shown by the 7-digit text of v: digits after the point, plus the
// places an exponent moves it; -1 for a text without a point.
int shownDecimals(double v) {
    const std::string text = numtext::formatSignificant(static_cast<float>(v), kSingleDigits);
    const std::size_t e = text.find('E');
    const std::string mantissa = text.substr(0, e);
    const std::size_t point = mantissa.find('.');
    int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    if (e != std::string::npos) decimals -= std::stoi(text.substr(e + 1));
    if (point == std::string::npos && e == std::string::npos) return -1;
    return decimals;
}

// The length of the 7-digit text of v less two, as the fitting counts a
// negative minimum's decimals (integer digits included).
int textLengthLessTwo(double v) {
    return static_cast<int>(
               numtext::formatSignificant(static_cast<float>(v), kSingleDigits).size()) -
           2;
}

// v rounded to d decimals, moved up by one unit there when that does not
// lie above v.
double roundUpTo(double v, int d) {
    double up = numtext::roundHalfEven(v, d);
    if (up <= v) up += std::pow(10.0, -d);
    return up;
}

// A larger maximum for an extreme of `decimals` decimals.
double raisedMax(double m, int decimals) {
    if (decimals > 0) return roundUpTo(m, decimals - 1);
    return m + kWholeRoom * std::fabs(m);
}

double loweredMin(double m, int decimals) {
    if (decimals > 0) return m - std::pow(10.0, 1 - decimals);
    return m - kWholeRoom * std::fabs(m);
}

}  // namespace

int decimalsOfFraction(double v) {
    const double f = v - std::floor(v);
    if (static_cast<float>(f) == 0.0f) return -1;
    return shownDecimals(f);
}

FittedY fitOneWayAxes(const AxisRange& means, const AxisRange& intervals) {
    FittedY out;
    out.max = std::max(means.max, intervals.max);
    out.min = means.min < intervals.min || intervals.min == 0 ? means.min : intervals.min;
    // The intervals' automatic 0 gives way to the means' minimum only while
    // that keeps every interval end in the frame; else the smaller one holds.
    if (intervals.dataMin && out.min > *intervals.dataMin)
        out.min = std::min(means.min, intervals.min);

    const std::optional<double>& d = means.dataMax;
    if (equals(d, out.max)) {
        out.max = raisedMax(out.max, decimalsOfFraction(out.max));
    } else if (d && *d > out.max) {
        out.max = raisedMax(*d, decimalsOfFraction(*d));
    }

    if (equals(means.dataMin, out.min)) {
        out.min = loweredMin(out.min, decimalsOfFraction(out.min));
    } else if (equals(intervals.dataMin, out.min)) {
        const double m3 = out.min;
        const int c =
            m3 >= 0 ? decimalsOfFraction(m3) : textLengthLessTwo(std::fabs(m3) - std::floor(m3));
        out.min = loweredMin(out.min, c);
    }
    return out;
}

double limitStep(double v) {
    const int decimals = decimalsOfFraction(v);
    return decimals > 0 ? std::pow(10.0, -decimals) : 1.0;
}

FittedY nudgeAxisLimits(const AxisRange& axis) {
    FittedY out{axis.min, axis.max};
    if (equals(axis.dataMax, axis.max)) out.max = axis.max + limitStep(axis.max);
    if (equals(axis.dataMin, axis.min)) out.min = axis.min - limitStep(axis.min);
    return out;
}

}  // namespace tarvo::doe
