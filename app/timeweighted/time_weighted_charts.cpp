#include "app/timeweighted/time_weighted_charts.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/ctlchart/control_chart_half.h"
#include "app/ctlchart/shown_numbers.h"
#include "app/ctlchart/subgroup_stats.h"
#include "app/ctlchart/x_axis_labels.h"
#include "platform/chart/auto_axis.h"
#include "platform/numtext/numtext.h"

namespace tarvo {
namespace {

using numtext::formatGeneral;
using numtext::roundHalfEven;

constexpr int kWindowUpper = 6;
constexpr int kWindowLower = 7;

constexpr int kIncrementDecimals = 6;   // CUSUM increments
constexpr int kHDecimals = 12;          // the decision interval
constexpr int kHeaderSigmaCusum = 6;    // an estimated σ in the CUSUM header
constexpr int kHeaderSigmaEwma = 10;    // and in the EWMA header
constexpr int kStatisticDecimals = 10;  // z, MA and their limits in the table
constexpr int kCentreLabelDecimalsEwma = 6;
constexpr double kMaLimitWidth = 3;  // the moving average's limits lie 3σ/√m from T

struct ChartLines {
    const char* start;
    const char* completion;
};
constexpr ChartLines kCusumLines = {"CUSUM 관리도 작성이 시작되었습니다",
                                    "CUSUM 관리도 작성이 완료되었습니다"};
constexpr ChartLines kEwmaLines = {"EWMA 관리도 작성이 시작되었습니다",
                                   "EWMA 관리도 작성이 완료되었습니다"};
constexpr ChartLines kMaLines = {"MA 관리도 작성이 시작되었습니다",
                                 "MA 관리도 작성이 완료되었습니다"};

TimeWeightedResult refused(const char* message, bool windowCreated,
                           std::vector<std::string> before = {}) {
    return refusedResult<TimeWeightedResult>(message, windowCreated, std::move(before));
}

// The subgroup means as the table shows them.
std::vector<double> shownMeans(const Subgroups& g) {
    std::vector<double> means(g.count());
    for (std::size_t i = 0; i < g.count(); ++i) {
        StableSum sum;
        for (double v : g.row(i)) sum.add(v);
        means[i] = shownValue(sum.value() / static_cast<double>(g.size));
    }
    return means;
}

// Holes at every point of series 1, which gives the chart its number of points, and of the
// series a chart fills; the other series stay empty.
void sizeSeries(ControlChartSeries& series, std::size_t points,
                std::initializer_list<ControlSeries> filled) {
    series[ControlSeries::Ucl].assign(points, kHole);
    for (ControlSeries s : filled) series[s].assign(points, kHole);
}

void setOutOfLimit(ControlChartSeries& series, std::size_t k, double v) {
    series[ControlSeries::OutOfLimitDot].set(k, v);
    series[ControlSeries::OutOfLimitOuter].set(k, v);
    series[ControlSeries::OutOfLimitInner].set(k, v);
}

// The headers and widths of the lower-chart table of the EWMA and moving-average charts:
// columns 6 to 11, the first five hidden.
TimeWeightedTable lowerTable(const char* statistic, const char* decision) {
    TimeWeightedTable table;
    table.columnCount = 11;
    table.headers = {"",        "",         "",       "",         "",      "X",
                     statistic, "관리상한", "중심선", "관리하한", decision};
    table.columnWidths = {6, 0, 0, 0, 0, 0, 13, 13, 15, 13, 15, 13};
    table.hiddenColumns = {1, 2, 3, 4, 5};
    table.decisionColumn = 11;
    return table;
}

bool allFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The statistic of the EWMA and moving-average charts with its limits per subgroup, as the table
// shows them: what both draw in the lower chart.
struct SteppedValues {
    explicit SteppedValues(std::vector<double> shownMeans)
        : means(std::move(shownMeans)),
          statistic(means.size()),
          shownUcl(means.size()),
          shownLcl(means.size()),
          marked(means.size()) {}

    // Subgroup k's statistic as shown and its limits; false when any of them is not finite.
    bool set(std::size_t k, double shownStatistic, double upper, double lower) {
        statistic[k] = shownStatistic;
        // The limits settle after a few subgroups: a limit like the one before shows alike.
        const bool same = k > 0 && upper == lastUpper && lower == lastLower;
        shownUcl[k] = same ? shownUcl[k - 1] : shownRounded(upper, kStatisticDecimals);
        shownLcl[k] = same ? shownLcl[k - 1] : shownRounded(lower, kStatisticDecimals);
        lastUpper = upper;
        lastLower = lower;
        // The table judges the shown statistic against the exact limits, the chart against the
        // shown ones: they differ only within 5·10⁻¹¹ of a limit.
        marked[k] = shownStatistic > upper || shownStatistic < lower;
        return allFinite({means[k], shownStatistic, upper, lower});
    }

    std::vector<double> means;
    std::vector<double> statistic;
    std::vector<double> shownUcl;
    std::vector<double> shownLcl;
    std::vector<bool> marked;
    double lastUpper = 0;
    double lastLower = 0;
};

void fillSteppedChart(const TimeWeightedInput& in, SteppedValues&& v, bool boldDecision,
                      TimeWeightedResult& out) {
    const std::size_t n = v.statistic.size();
    const double t = in.target;
    out.windowKind = kWindowLower;
    ControlChartPanel& p = out.lower;
    p.shown = true;
    sizeSeries(p.series, n,
               {ControlSeries::Cl, ControlSeries::Statistic, ControlSeries::OutOfLimitDot,
                ControlSeries::OutOfLimitOuter, ControlSeries::OutOfLimitInner});
    TimeWeightedTable& table = out.table;
    table.boldDecision = boldDecision;
    p.series[ControlSeries::Cl].assign(n, t);
    p.series[ControlSeries::Statistic] = v.statistic;
    for (std::size_t k = 0; k < n; ++k) {
        if (v.statistic[k] > v.shownUcl[k] || v.statistic[k] < v.shownLcl[k])
            setOutOfLimit(p.series, k, v.statistic[k]);
    }
    p.steps = LimitSteps::of(v.shownUcl, v.shownLcl);
    p.xLabels = pointLabels(in.xLabelTexts, n);
    p.rightAxisShown = true;
    p.rangeKind = AxisRangeKind::Upper;
    p.styleLcl = v.shownLcl.back();
    computeDataExtent(p);
    table.marked = std::move(v.marked);
    table.numbers.emplace_back(6, std::move(v.means));
    table.numbers.emplace_back(7, std::move(v.statistic));
    table.numbers.emplace_back(8, std::move(v.shownUcl));
    table.numbers.emplace_back(10, std::move(v.shownLcl));
    table.constants.emplace_back(9, shownValue(t));
}

}  // namespace

TimeWeightedResult computeCusum(const TimeWeightedInput& in) {
    const Subgroups& g = in.subgroups;
    const std::size_t n = g.count();
    if (n == 0) return refused(kMsgNoValidData, false);
    const double h = roundHalfEven(in.sigma * in.width, kHDecimals);
    const double k = in.weight * in.sigma;
    const double upperRef = in.target + k;
    const double lowerRef = in.target - k;
    if (!allFinite({h, upperRef, lowerRef})) return refused(kMsgNotSuitable, false);

    TimeWeightedResult out;
    out.windowKind = kWindowUpper;
    TimeWeightedTable& table = out.table;
    table.columnCount = 9;
    table.columnWidths = {6, 15, 15, 15, 15, 15, 15, 13, 0, 0};
    table.headers = {"X", "C+", "N+", "C-", "N-", "H", "판정", "", ""};
    table.hiddenColumns = {8, 9};
    table.decisionColumn = 7;
    table.boldDecision = true;
    table.marked.assign(n, false);
    std::vector<double> upperSums(n), upperRuns(n), lowerSums(n), lowerRuns(n), ups(n), downs(n);

    ControlChartPanel& p = out.upper;
    p.shown = true;
    sizeSeries(p.series, n,
               {ControlSeries::Lcl, ControlSeries::Statistic, ControlSeries::OutOfLimitDot,
                ControlSeries::OutOfLimitOuter, ControlSeries::OutOfLimitInner,
                ControlSeries::UpperTwoSigma});
    out.lowerSumMarks.assign(n, kHole);
    p.series[ControlSeries::Ucl].assign(n, h);
    p.series[ControlSeries::Lcl].assign(n, -h);
    // The lower sum is drawn below 0 in the series of the upper 2σ line.
    std::vector<double> negatedLowerSums(n);

    std::vector<double> means = shownMeans(g);
    double upperSum = 0;
    double lowerSum = 0;
    long long upperRun = 0;
    long long lowerRun = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double up = shownRounded(means[i] - upperRef, kIncrementDecimals);
        const double down = shownRounded(lowerRef - means[i], kIncrementDecimals);
        if (!allFinite({means[i], up, down})) return refused(kMsgNotSuitable, false);
        // The sums carry on from the values the table shows.
        const double nextUp = upperSum + up;
        const double nextDown = lowerSum + down;
        // The running sums overflow long after each increment fits: a sum beyond the largest
        // number is no chart.
        if (!allFinite({nextUp, nextDown})) return refused(kMsgNotSuitable, false);
        upperSum = nextUp > 0 ? shownValue(nextUp) : 0;
        upperRun = nextUp > 0 ? upperRun + 1 : 0;
        lowerSum = nextDown > 0 ? shownValue(nextDown) : 0;
        lowerRun = nextDown > 0 ? lowerRun + 1 : 0;

        upperSums[i] = upperSum;
        upperRuns[i] = static_cast<double>(upperRun);
        lowerSums[i] = lowerSum;
        lowerRuns[i] = static_cast<double>(lowerRun);
        ups[i] = up;
        downs[i] = down;

        negatedLowerSums[i] = -lowerSum;
        if (upperSum > h) setOutOfLimit(p.series, i, upperSum);
        if (lowerSum > h) out.lowerSumMarks[i] = -lowerSum;
        table.marked[i] = upperSum > h || lowerSum > h;
    }
    p.series[ControlSeries::Statistic] = upperSums;
    p.series[ControlSeries::UpperTwoSigma] = std::move(negatedLowerSums);
    table.numbers.emplace_back(1, std::move(means));
    table.numbers.emplace_back(2, std::move(upperSums));
    table.numbers.emplace_back(3, std::move(upperRuns));
    table.numbers.emplace_back(4, std::move(lowerSums));
    table.numbers.emplace_back(5, std::move(lowerRuns));
    table.numbers.emplace_back(8, std::move(ups));
    table.numbers.emplace_back(9, std::move(downs));
    table.constants.emplace_back(6, h);

    p.xLabels = pointLabels(in.xLabelTexts, n);
    p.rightAxisShown = true;
    p.rightAxisLabels.push_back({h, "H= " + formatGeneral(h)});
    if (h != 0) p.rightAxisLabels.push_back({-h, "H= " + formatGeneral(h)});
    p.yTitle = "CUSUM";
    p.rangeKind = AxisRangeKind::Upper;
    computeDataExtent(p);

    const double shownSigma = in.sigmaTyped ? in.sigma : roundHalfEven(in.sigma, kHeaderSigmaCusum);
    out.header = in.caption + " (목표값 : " + formatGeneral(in.target) +
                 " , 표준편차 : " + formatGeneral(shownSigma) + ")";
    out.logLines = {kCusumLines.start};
    out.completionLine = kCusumLines.completion;
    return out;
}

TimeWeightedResult computeEwma(const TimeWeightedInput& in) {
    const Subgroups& g = in.subgroups;
    const std::size_t n = g.count();
    if (n == 0) return refused(kMsgNoValidData, false);
    const double lambda = in.weight;
    const double t = in.target;
    // λ is kept in (0, 1] by the dialog; outside it the limits have no meaning.
    if (!(lambda > 0 && lambda <= 1)) return refused(kMsgNotSuitable, false);

    SteppedValues v(shownMeans(g));
    const double spread = in.width * in.sigma;
    const double weightRatio = lambda / (2 - lambda);
    double z = t;
    for (std::size_t i = 0; i < n; ++i) {
        // The recursion continues from the statistic as the table shows it.
        z = shownRounded(lambda * v.means[i] + (1 - lambda) * z, kStatisticDecimals);
        const double decay = std::pow(1 - lambda, 2.0 * static_cast<double>(i + 1));
        const double w = std::sqrt(weightRatio * (1 - decay));
        if (!v.set(i, z, t + spread * w, t - spread * w)) return refused(kMsgNotSuitable, false);
    }

    TimeWeightedResult out;
    out.table = lowerTable("Z", "판정");
    fillSteppedChart(in, std::move(v), true, out);
    ControlChartPanel& p = out.lower;
    p.rightAxisLabels = {{t, "CL= " + formatGeneral(roundHalfEven(t, kCentreLabelDecimalsEwma))}};
    p.yTitle = "EWMA";

    const double shownSigma = in.sigmaTyped ? in.sigma : roundHalfEven(in.sigma, kHeaderSigmaEwma);
    out.header = in.caption + " (목표값 : " + formatGeneral(t) +
                 " , 표준편차 : " + formatGeneral(shownSigma) +
                 " , 가중치 : " + formatGeneral(lambda) + ")";
    out.logLines = {kEwmaLines.start};
    out.completionLine = kEwmaLines.completion;
    return out;
}

TimeWeightedResult computeMovingAverage(const TimeWeightedInput& in) {
    const Subgroups& g = in.subgroups;
    const std::size_t n = g.count();
    // Three subgroups are the fewest a moving average of them shows anything with.
    if (n <= 2) return refused(kMsgTooFewSubgroups, true, {kMaLines.start});
    const double span = in.weight;
    const double t = in.target;
    if (!(span >= 1)) return refused(kMsgNotSuitable, false);

    SteppedValues v(shownMeans(g));
    // The window's sum slides along: each mean is added once and taken off once, compensated, so
    // a long span costs no more than a short one.
    StableSum window;
    for (std::size_t i = 0; i < n; ++i) {
        window.add(v.means[i]);
        const double count = std::min(static_cast<double>(i + 1), span);
        if (static_cast<double>(i + 1) > span)
            window.add(-v.means[i - static_cast<std::size_t>(span)]);
        const double ma = window.value() / count;
        const double halfWidth = kMaLimitWidth * in.sigma / std::sqrt(count);
        const double shownMa = shownRounded(ma, kStatisticDecimals);
        if (!v.set(i, shownMa, t + halfWidth, t - halfWidth))
            return refused(kMsgNotSuitable, false);
    }

    TimeWeightedResult out;
    out.table = lowerTable("MA", "관리도 판정코드");
    // The labels stand at the last subgroup's limits.
    const double u = v.shownUcl.back();
    const double l = v.shownLcl.back();
    fillSteppedChart(in, std::move(v), false, out);
    ControlChartPanel& p = out.lower;
    p.rightAxisLabels = {
        {u, "UCL= " + formatGeneral(roundHalfEven(u, kStatisticDecimals))},
        {l, "LCL= " + formatGeneral(roundHalfEven(l, kStatisticDecimals))},
        {t, "CL= " + formatGeneral(roundHalfEven(t, kStatisticDecimals))},
    };
    p.yTitle = "MA";
    out.header = in.caption;
    out.logLines = {kMaLines.start};
    out.completionLine = kMaLines.completion;
    return out;
}

std::vector<ValueLabel> cusumAxisLabels(double dataMin, double dataMax, double axisMin,
                                        double axisMax) {
    // At most this many labels on either side of 0.
    constexpr double kMostLabels = 200;
    double u = chart::NiceScale(dataMin, dataMax).step;
    const double top = std::max(axisMax, 0.0);
    const double bottom = std::max(-axisMin, 0.0);
    if (!(u > 0) || !std::isfinite(u) || top / u > kMostLabels || bottom / u > kMostLabels)
        u = chart::NiceStep(std::max(top, bottom) / chart::kMaxIntervals);
    std::vector<ValueLabel> labels;
    if (std::isfinite(top) && std::isfinite(bottom)) {
        const double upCount = std::trunc(top / u);
        const double downCount = std::trunc(bottom / u);
        // An empty label at every odd multiple and the number at every even one.
        for (double j = 1; j <= upCount; j += 2) {
            labels.push_back({j * u, ""});
            labels.push_back({(j + 1) * u, formatGeneral((j + 1) * u)});
        }
        for (double j = 1; j <= downCount; j += 2) {
            labels.push_back({-j * u, ""});
            labels.push_back({-(j + 1) * u, formatGeneral((j + 1) * u)});
        }
    }
    labels.push_back({0, "0"});
    return labels;
}

}  // namespace tarvo
