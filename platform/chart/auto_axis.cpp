/*
 * Computes automatic axis bounds and numbering intervals. NiceStepParts reduces a raw interval to
 * a 1, 2 or 5 mantissa and a power-of-ten exponent. NiceScale feeds it the data span divided by
 * kMaxIntervals and snaps each bound that is not fixed to a multiple of that step. Multiples are
 * rebuilt by ScaledMultiple from the small integer parts rather than by multiplying the step
 * double, so decimal bounds such as 0.3 come out as the nearest double.
 */
#include "platform/chart/auto_axis.h"

#include <algorithm>
#include <cmath>

namespace tarvo::chart {
namespace {

// Relative slack for "lies on a multiple": quotients like 0.3 / 0.1 come out as 2.9999999999999996.
constexpr double kMultipleSlack = 1e-9;

// Powers of ten up to 1e22 are exact doubles; dividing by one keeps k * mantissa / 10^n the
// double nearest to the decimal, so 3 * 0.1 comes out as 0.3.
double ScaledMultiple(double k, double mantissa, int exponent) {
    const double units = k * mantissa;
    if (exponent >= 0) return units * std::pow(10.0, exponent);
    return units / std::pow(10.0, -exponent);
}

struct Step {
    double mantissa;  // 1, 2 or 5
    int exponent;
    double value() const { return ScaledMultiple(1.0, mantissa, exponent); }
};

Step NiceStepParts(double raw) {
    if (!(raw > 0.0) || !std::isfinite(raw)) return {1.0, 0};
    // Example: raw 0.13 gives log10 -0.886 and exponent -1, so the fraction is 1.3 and the
    // mantissa becomes 2, giving the step 0.2.
    int exponent = static_cast<int>(std::floor(std::log10(raw)));
    const double fraction = raw / std::pow(10.0, exponent);
    double mantissa;
    if (fraction <= 1.0 + kMultipleSlack)
        mantissa = 1.0;
    else if (fraction <= 2.0 + kMultipleSlack)
        mantissa = 2.0;
    else if (fraction <= 5.0 + kMultipleSlack)
        mantissa = 5.0;
    else {
        mantissa = 1.0;
        ++exponent;
    }
    return {mantissa, exponent};
}

}  // namespace

double NiceStep(double raw) { return NiceStepParts(raw).value(); }

AxisScale NiceScale(double lo, double hi, std::optional<double> fixedMin,
                    std::optional<double> fixedMax) {
    if (!std::isfinite(lo) || !std::isfinite(hi)) {
        lo = 0.0;
        hi = 1.0;
    }
    if (lo > hi) std::swap(lo, hi);
    if (fixedMin && std::isfinite(*fixedMin)) lo = *fixedMin;
    if (fixedMax && std::isfinite(*fixedMax)) hi = *fixedMax;
    double spanLo = std::min(lo, hi);
    double spanHi = std::max(lo, hi);
    // Without widening, a zero span would make the raw step 0, and NiceStepParts would return the
    // fallback 1 whatever the data's size.
    if (spanLo == spanHi) {
        const double widen = spanLo == 0.0 ? 0.5 : std::abs(spanLo) * 0.1;
        spanLo -= widen;
        spanHi += widen;
    }
    // Example: for 0..100, 100 / 8 = 12.5, which rounds up to 20.
    const Step step = NiceStepParts((spanHi - spanLo) / kMaxIntervals);
    const double stepValue = step.value();

    AxisScale scale;
    scale.step = stepValue;
    if (fixedMin && std::isfinite(*fixedMin)) {
        scale.min = *fixedMin;
    } else {
        // The slack keeps a quotient such as 0.3 / 0.05 = 5.999… from flooring a whole step down.
        // With the slack, k is 6, and ScaledMultiple(6, 5, -2) = 30 / 100 gives 0.3.
        const double k = std::floor(spanLo / stepValue + kMultipleSlack);
        scale.min = ScaledMultiple(k, step.mantissa, step.exponent);
    }
    if (fixedMax && std::isfinite(*fixedMax)) {
        scale.max = *fixedMax;
    } else {
        // Subtracting the slack keeps a quotient just above an integer from rounding up a whole
        // step, so a maximum that already lies on a multiple stays.
        const double k = std::ceil(spanHi / stepValue - kMultipleSlack);
        scale.max = ScaledMultiple(k, step.mantissa, step.exponent);
    }
    return scale;
}

}  // namespace tarvo::chart
