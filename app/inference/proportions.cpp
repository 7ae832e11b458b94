/*
 * Computes the intervals and tests of one proportion and of two proportions from numbers typed
 * into the dialogs. Each function first refuses any sample size that is not positive. The interval
 * functions then fill a three-column table from proportionIntervalTable, one row per level of
 * kIntervalLevels, using p̂ ± z·s. The test functions build a z statistic, turn it into tail
 * probabilities through lib.GetDFNormal, and hand a ReportBlock to singleReport.
 */
#include "app/inference/proportions.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/inference/test_report.h"

namespace tarvo::inference {

namespace {

// Rounding places: 12 for a statistic before it is used, 10 for shown numbers, 6 for the
// one-sample upper tail and 8 for the shown two-sample z.
constexpr int kStatRound = 12;
constexpr int kShownRound = 10;
constexpr int kUpperTailRound = 6;
constexpr int kTwoProportionZRound = 8;

constexpr float kTableFontSize = 10;
constexpr double kTableRowHeight = 18;
// Rows given the table's row height, the empty rows below the table included.
constexpr int kLastSizedRow = 11;

// The three-column table of the proportion intervals: point estimates, levels, intervals.
ResultTable proportionIntervalTable(int rows, const char* intervalHeading) {
    // rows is 3 for one proportion and 4 for two, whose first column lists both populations in
    // rows 1 to 4; either way the interval rows follow kIntervalLevels.
    ResultTable table;
    table.cols = 3;
    table.rows = rows;
    table.put(1, 0, "모비율의 점추정치");
    table.put(2, 0, "신뢰수준");
    table.put(3, 0, intervalHeading);
    table.styles.push_back({3, 0, std::nullopt, kTableFontSize});
    table.styles.push_back({1, -1, kCentre, kTableFontSize});
    table.styles.push_back({2, -1, kCentre, kTableFontSize});
    table.styles.push_back({3, -1, kLeft, kTableFontSize});
    table.heightFirstRow = 0;
    table.heightLastRow = kLastSizedRow;
    table.rowHeight = kTableRowHeight;
    table.colWidths = {15, 15, 35};
    return table;
}

}  // namespace

Outcome proportionInterval(double n, double pHat) {
    if (!(n > 0)) return refused(kSampleSizeNotPositive, "모비율의 추정이 취소되었습니다");
    Outcome out;
    out.table = proportionIntervalTable(3, "모비율의 신뢰구간");
    ResultTable& t = out.table;
    t.put(1, 1, plainText(roundTo(pHat, kShownRound)));
    // With n = 100 and p̂ = 0.02, s = √(0.02 · 0.98 / 100) = 0.014, so the 95% bounds are −0.00744
    // and 0.04744. A p̂ of 0 or 1 makes s zero, and both bounds equal p̂.
    const double s = std::sqrt(pHat * (1 - pHat) / n);
    int row = 1;
    for (const ConfidenceLevel& level : kIntervalLevels) {
        const double lower = roundTo(pHat - level.z * s, kShownRound);
        const double upper = roundTo(pHat + level.z * s, kShownRound);
        // A proportion is never negative: a negative lower bound is shown as zero; the upper
        // bound is shown as computed.
        const std::string lowerText = lower < 0 ? "0.000000" : plainText(lower);
        t.put(2, row, level.label);
        t.put(3, row, IntervalText(lowerText, plainText(upper)));
        ++row;
    }
    return out;
}

Outcome proportionTest(const ProportionTestInput& in, const StatFunctions& lib) {
    constexpr const char* kCancel = "모비율의 검정이 취소되었습니다";
    if (!(in.n > 0)) return refused(kSampleSizeNotPositive, kCancel);
    // Checked here as well as in the dialog, because z divides by √(n·p0·(1 − p0)); the negated
    // form also refuses NaN.
    if (!(in.p0 > 0 && in.p0 < 1)) return refused(kProportionOutOfRange, kCancel);
    // E.g. p0 = 0.5, n = 100, d = 60 gives (60 − 50) / √25 = 2.
    const double z =
        roundTo((in.d - in.n * in.p0) / std::sqrt(in.n * in.p0 * (1 - in.p0)), kStatRound);
    const double phi = lib.GetDFNormal(z, 0, 1);
    ReportBlock block;
    // The upper tail is rounded to 6 places and the lower to 12 before twoSidedOf combines them.
    block.p.upper = roundTo(1 - phi, kUpperTailRound);
    block.p.lower = roundTo(phi, kStatRound);
    block.p.twoSided = twoSidedOf(block.p.upper, block.p.lower);
    block.alpha = in.alpha;
    block.hypotheses = hypotheses("모비율 ", plainText(in.p0));
    block.statistic = "Z = " + sixDecimals(z, kShownRound);
    return singleReport(block, kReportWidthsWide);
}

Outcome twoProportionInterval(const TwoProportionIntervalInput& in) {
    if (!(in.n1 > 0 && in.n2 > 0))
        return refused(kSampleSizeNotPositive, "모비율차의 추정이 취소되었습니다");
    Outcome out;
    out.table = proportionIntervalTable(4, "모비율차의 신뢰구간");
    ResultTable& t = out.table;
    t.put(1, 1, "[ 모집단 1 ]");
    t.put(1, 2, plainText(roundTo(in.p1, kShownRound)));
    t.put(1, 3, "[ 모집단 2 ]");
    t.put(1, 4, plainText(roundTo(in.p2, kShownRound)));
    // The interval uses the unpooled standard error and has no zero-spread refusal, so two
    // estimates of 0 give (0 , 0).
    const double se = std::sqrt(in.p1 * (1 - in.p1) / in.n1 + in.p2 * (1 - in.p2) / in.n2);
    const double difference = in.p1 - in.p2;
    int row = 1;
    for (const ConfidenceLevel& level : kIntervalLevels) {
        t.put(2, row, level.label);
        t.put(3, row,
              IntervalText(roundTo(difference - level.z * se, kShownRound),
                           roundTo(difference + level.z * se, kShownRound)));
        ++row;
    }
    return out;
}

Outcome twoProportionTest(const TwoProportionTestInput& in, const StatFunctions& lib) {
    constexpr const char* kCancel = "모비율차의 검정이 취소되었습니다";
    if (!(in.nA > 0 && in.nB > 0)) return refused(kSampleSizeNotPositive, kCancel);
    // With 10 of 100 and 2 of 100: k = 0.02, pooled = 0.06, q = 0.94 and se = √(0.06 · 0.94 ·
    // 0.02) ≈ 0.033586.
    const double k = roundTo(1 / in.nA + 1 / in.nB, kStatRound);
    const double pooled = (in.dA + in.dB) / (in.nA + in.nB);
    const double q = roundTo(1 - pooled, kStatRound);
    const double se = std::sqrt(pooled * q * k);
    // No nonconforming item at all, or nothing else: the pooled proportion has no spread.
    if (!(se > 0) || !std::isfinite(se)) {
        return refused("부적합수가 모두 0이거나 샘플수와 같아서 검정을 실행할 수 없습니다",
                       kCancel);
    }
    const double d0 = static_cast<double>(in.d0);
    // The difference uses each sample's own proportion over the pooled se, e.g. (0.1 − 0.02 − 0) /
    // 0.033586 ≈ 2.381965.
    const double z = roundTo(((in.dA / in.nA - in.dB / in.nB) - d0) / se, kStatRound);
    ReportBlock block;
    // Unlike proportionTest, the tails come from tailsFromCdf rather than being rounded here.
    block.p = tailsFromCdf(lib.GetDFNormal(z, 0, 1));
    block.alpha = in.alpha;
    block.hypotheses = hypotheses("모비율 차 ", singleText(in.d0));
    block.statistic = "Z = " + sixDecimals(z, kTwoProportionZRound);
    return singleReport(block, kReportWidthsWide);
}

}  // namespace tarvo::inference
