/*
 * Tests the CUSUM, EWMA and moving-average computations and the CUSUM axis labels on small
 * single-column inputs whose results can be checked by hand. column() turns every value into its
 * own subgroup of size 1. texts() renders a table column the way the window's grid shows its
 * cells, and series() turns the NaN holes of a chart series into H. With both, whole vectors can
 * be compared with EXPECT_EQ, since NaN never compares equal to NaN.
 */
#include "app/timeweighted/time_weighted_charts.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/numtext/numtext.h"

namespace tarvo {
namespace {

// Chosen to lie outside every value these tests expect, so a hole can never be mistaken for a real
// point.
constexpr double H = -999;  // a hole in series()

// Size 1 makes count() equal values.size(). sigmaTyped keeps its default of true, and caption and
// xLabelTexts stay empty unless a test sets them.
TimeWeightedInput column(const std::vector<double>& values, double target, double sigma,
                         double weight, double width) {
    TimeWeightedInput in;
    in.subgroups.size = 1;
    in.subgroups.values = values;
    in.target = target;
    in.sigma = sigma;
    in.weight = weight;
    in.width = width;
    return in;
}

// A column of the table as its cells read.
std::vector<std::string> texts(const TimeWeightedTable& t, int col) {
    // Starts with one empty text per marked flag, so a column the table never mentions reads "" in
    // every row.
    std::vector<std::string> out(t.rowCount());
    for (const auto& [column, values] : t.numbers)
        if (column == col)
            for (std::size_t k = 0; k < values.size(); ++k)
                out[k] = numtext::formatGeneral(values[k]);
    // Constants are applied after the number columns, so a column listed in both reads as the
    // constant.
    for (const auto& [column, value] : t.constants)
        if (column == col)
            for (std::string& text : out) text = numtext::formatGeneral(value);
    // The decision column ignores any numbers stored for it and shows only the marks.
    if (col == t.decisionColumn)
        for (std::size_t k = 0; k < out.size(); ++k) out[k] = t.marked[k] ? "* " : "";
    return out;
}

std::vector<double> series(const ControlChartPanel& p, ControlSeries s) {
    std::vector<double> out;
    // std::isnan is needed here: comparing with NaN through == is always false.
    for (double v : p.series[s]) out.push_back(std::isnan(v) ? H : v);
    return out;
}

std::vector<std::string> labelTexts(const std::vector<ValueLabel>& labels) {
    std::vector<std::string> out;
    for (const ValueLabel& l : labels) out.push_back(l.text);
    return out;
}

// T = 10, σ = 1, K = 0.5, H = 5. The upper increments are x − T − K = 0.1, 0.5 and −1.5, so C⁺ =
// 0.1, 0.6 and max(0, 0.6 − 1.5) = 0. The lower increments are T − K − x = −1.1, −1.5 and 0.5, so
// C⁻ = 0, 0, 0.5. N counts the consecutive positive sums.
TEST(Cusum, SumsRunLengthsAndTable) {
    TimeWeightedInput in = column({10.6, 11, 9}, 10, 1, 0.5, 5);
    in.caption = "CUSUM 관리도";
    const TimeWeightedResult r = computeCusum(in);
    ASSERT_FALSE(r.refusal);
    // CUSUM windows take kind 6, unlike the struct's default of 7.
    EXPECT_EQ(r.windowKind, 6);
    const TimeWeightedTable& g = r.table;
    EXPECT_EQ(g.headers,
              (std::vector<std::string>{"X", "C+", "N+", "C-", "N-", "H", "판정", "", ""}));
    // Columns 8 and 9 carry empty headers and hold the raw upper and lower increments.
    EXPECT_EQ(g.hiddenColumns, (std::vector<int>{8, 9}));
    EXPECT_EQ(texts(g, 1), (std::vector<std::string>{"10.6", "11", "9"}));
    EXPECT_EQ(texts(g, 2), (std::vector<std::string>{"0.1", "0.6", "0"}));
    EXPECT_EQ(texts(g, 3), (std::vector<std::string>{"1", "2", "0"}));
    EXPECT_EQ(texts(g, 4), (std::vector<std::string>{"0", "0", "0.5"}));
    EXPECT_EQ(texts(g, 5), (std::vector<std::string>{"0", "0", "1"}));
    EXPECT_EQ(texts(g, 6), (std::vector<std::string>(3, "5")));
    EXPECT_EQ(texts(g, 7), (std::vector<std::string>(3, "")));
    EXPECT_EQ(texts(g, 8), (std::vector<std::string>{"0.1", "0.5", "-1.5"}));
    EXPECT_EQ(texts(g, 9), (std::vector<std::string>{"-1.1", "-1.5", "0.5"}));
    // A typed σ is printed in full.
    EXPECT_EQ(r.header, "CUSUM 관리도 (목표값 : 10 , 표준편차 : 1)");

    const ControlChartPanel& p = r.upper;
    // The limit lines sit at +H and −H.
    EXPECT_EQ(series(p, ControlSeries::Ucl), (std::vector<double>(3, 5)));
    EXPECT_EQ(series(p, ControlSeries::Lcl), (std::vector<double>(3, -5)));
    EXPECT_EQ(series(p, ControlSeries::Statistic), (std::vector<double>{0.1, 0.6, 0}));
    // The upper 2σ series carries −C⁻ in this chart. Here that is −0.5 at subgroup 3, and −0.0
    // compares equal to 0.
    EXPECT_EQ(series(p, ControlSeries::UpperTwoSigma), (std::vector<double>{-0.0, -0.0, -0.5}));
    // The CUSUM chart has no centre line, so that series is all holes.
    for (double v : p.series[ControlSeries::Cl]) EXPECT_TRUE(std::isnan(v));
    // Both labels read "H= 5", without a sign.
    EXPECT_EQ(labelTexts(p.rightAxisLabels), (std::vector<std::string>{"H= 5", "H= 5"}));
    EXPECT_EQ(p.yTitle, "CUSUM");
}

// A sum above H marks its subgroup; a sum equal to H does not.
TEST(Cusum, DecisionIsStrictlyAboveH) {
    // Here h = 0.5, so H = 0.5. C⁺ is 0.1, 0.6, 0, and only 0.6 lies beyond H. C⁻ reaches exactly
    // 0.5 at subgroup 3 and is not marked.
    const TimeWeightedResult r = computeCusum(column({10.6, 11, 9}, 10, 1, 0.5, 0.5));
    EXPECT_EQ(texts(r.table, 7), (std::vector<std::string>{"", "* ", ""}));
    EXPECT_TRUE(r.table.boldDecision);
    // The out-of-limit dot appears only where C⁺ exceeds H.
    EXPECT_EQ(series(r.upper, ControlSeries::OutOfLimitDot), (std::vector<double>{H, 0.6, H}));
    // C⁻ of subgroup 3 equals H.
    for (double mark : r.lowerSumMarks) EXPECT_TRUE(std::isnan(mark));
}

// A subgroup above H on both sides gets both sets of marks and one "* ".
TEST(Cusum, BothSumsAboveH) {
    // T = 0, K = H = 0.01. At x = 5, C⁺ = 4.99 and the lower increment is negative, so C⁻ = 0. At
    // x = −1, C⁺ = 4.99 − 1.01 = 3.98 and C⁻ = 0 + 0.99.
    const TimeWeightedResult r = computeCusum(column({5, -1}, 0, 1, 0.01, 0.01));
    EXPECT_EQ(texts(r.table, 2), (std::vector<std::string>{"4.99", "3.98"}));
    EXPECT_EQ(texts(r.table, 4), (std::vector<std::string>{"0", "0.99"}));
    // Subgroup 2 exceeds H on both sides and still gets a single mark.
    EXPECT_EQ(texts(r.table, 7), (std::vector<std::string>{"* ", "* "}));
    EXPECT_EQ(series(r.upper, ControlSeries::OutOfLimitDot), (std::vector<double>{4.99, 3.98}));
    EXPECT_TRUE(std::isnan(r.lowerSumMarks[0]));
    // The lower mark is the negated sum, −0.99.
    EXPECT_EQ(r.lowerSumMarks[1], -0.99);
}

// An estimated σ appears in the header rounded to six decimals: 1.3297872340… becomes 1.329787.
TEST(Cusum, HeaderShowsAnEstimatedSigmaToSixDecimals) {
    TimeWeightedInput in = column({1, 2, 4}, 2, 1.3297872340425534, 0.5, 5);
    in.sigmaTyped = false;
    in.caption = "CUSUM 관리도";
    EXPECT_EQ(computeCusum(in).header, "CUSUM 관리도 (목표값 : 2 , 표준편차 : 1.329787)");
}

// The increments keep 6 decimals: smaller deviations do not add up.
TEST(Cusum, IncrementsKeepSixDecimals) {
    // σ = 1e−7 and k = 1, so K = 1e−7 and each increment is about 4e−7 − 1e−7 = 3e−7. Rounded to
    // six decimals that is 0, so C⁺ never grows.
    const TimeWeightedResult r = computeCusum(column({10.0000004, 10.0000004}, 10, 1e-7, 1, 5));
    EXPECT_EQ(texts(r.table, 8), (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(texts(r.table, 2), (std::vector<std::string>{"0", "0"}));
}

TEST(Cusum, AxisLabels) {
    // The data extent ±5 gives a numbering interval of 2 here. Labels are blank at 2 and show "4"
    // at 4. The negative side shows only the magnitude, and "0" always comes last.
    const std::vector<ValueLabel> l = cusumAxisLabels(-5, 5, -5.05, 5.05);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(labelTexts(l), (std::vector<std::string>{"", "4", "", "4", "0"}));
    EXPECT_EQ(l[0].value, 2);
    EXPECT_EQ(l[1].value, 4);
    EXPECT_EQ(l[3].value, -4);
    EXPECT_EQ(l[4].value, 0);
    // Decimal intervals read as the chart writes numbers.
    EXPECT_EQ(labelTexts(cusumAxisLabels(0, 0.7, 0, 0.71)),
              (std::vector<std::string>{"", "0.2", "", "0.4", "", "0.6", "", "0.8", "0"}));
}

// No interval to follow, or one far too small for the range: a few labels, never an endless
// loop.
TEST(Cusum, AxisLabelsStayFewWithoutAUsableInterval) {
    // The cases are a flat extent, a NaN extent, a tiny extent on a huge range, and an ordinary
    // extent on a range near the double limit.
    const double nan = std::nan("");
    for (const auto& [lo, hi, axisMin, axisMax] : std::vector<std::array<double, 4>>{
             {0, 0, -1, 1}, {nan, nan, -1, 1}, {0, 1e-9, -1e6, 1e6}, {0, 1, -1e300, 1e300}}) {
        SCOPED_TRACE(axisMax);
        const std::vector<ValueLabel> l = cusumAxisLabels(lo, hi, axisMin, axisMax);
        // Each case must stay bounded, end with "0" and carry no minus sign.
        EXPECT_LE(l.size(), 420u);
        EXPECT_EQ(l.back().text, "0");
        for (const ValueLabel& label : l)
            if (!label.text.empty()) EXPECT_NE(label.text.front(), '-');
    }
}

// Each increment fits in a double but their running sum does not: no chart of infinite sums.
TEST(Cusum, RunningSumBeyondTheLargestNumberIsRefused) {
    // Three values of ±1e308 with K = 0.5 give finite increments, but the second addition to C⁺
    // (or C⁻) overflows. The chart is then refused before any window exists.
    for (double v : {1e308, -1e308}) {
        SCOPED_TRACE(v);
        const TimeWeightedResult r = computeCusum(column({v, v, v}, 0, 1, 0.5, 5));
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(r.refusal->message, kMsgNotSuitable);
        EXPECT_FALSE(r.refusal->windowCreated);
    }
}

// λ = 0.2, L = 3, σ = 2, T = 10. The statistic is z = 0.2·12 + 0.8·10 = 10.4, then 0.2·8 +
// 0.8·10.4 = 9.92, then 9.936. At k = 1 the limits are 10 ± 6·√(0.2/1.8·0.36) = 10 ± 1.2.
TEST(Ewma, StatisticLimitsAndTable) {
    TimeWeightedInput in = column({12, 8, 10}, 10, 2, 0.2, 3);
    in.caption = "EWMA 관리도";
    const TimeWeightedResult r = computeEwma(in);
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.windowKind, 7);
    const TimeWeightedTable& g = r.table;
    // headers starts at grid column 1, so headers[5] names column 6 (X), headers[6] column 7 (Z)
    // and headers[10] column 11 (the decision). Columns 8, 9 and 10 hold UCL, CL and LCL.
    EXPECT_EQ(g.headers[5], "X");
    EXPECT_EQ(g.headers[6], "Z");
    EXPECT_EQ(g.headers[10], "판정");
    // EWMA hides the first five columns.
    EXPECT_EQ(g.hiddenColumns, (std::vector<int>{1, 2, 3, 4, 5}));
    // z: 10.4, 9.92, 9.936; limits 10 ± 6·√(0.2/1.8·(1 − 0.8^2k)), 10 decimals.
    EXPECT_EQ(texts(g, 7), (std::vector<std::string>{"10.4", "9.92", "9.936"}));
    EXPECT_EQ(texts(g, 8), (std::vector<std::string>{"11.2", "11.536749817", "11.7179708961"}));
    EXPECT_EQ(texts(g, 10), (std::vector<std::string>{"8.8", "8.463250183", "8.2820291039"}));
    EXPECT_EQ(texts(g, 9), (std::vector<std::string>(3, "10")));
    EXPECT_EQ(r.header, "EWMA 관리도 (목표값 : 10 , 표준편차 : 2 , 가중치 : 0.2)");

    // EWMA draws on the lower panel.
    const ControlChartPanel& p = r.lower;
    EXPECT_EQ(series(p, ControlSeries::Cl), (std::vector<double>(3, 10)));
    EXPECT_EQ(series(p, ControlSeries::Statistic), (std::vector<double>{10.4, 9.92, 9.936}));
    // The limits are drawn as steps instead of as the Ucl series, which stays all holes.
    EXPECT_EQ(series(p, ControlSeries::Ucl), (std::vector<double>(3, H)));
    // Each subgroup i gets a flat step from i − 0.5 to i + 0.5, two x values per subgroup.
    EXPECT_EQ(p.steps.x, (std::vector<double>{0.5, 1.5, 1.5, 2.5, 2.5, 3.5}));
    EXPECT_EQ(p.steps.series[0], (std::vector<double>{11.2, 11.2, 11.536749817, 11.536749817,
                                                      11.7179708961, 11.7179708961}));
    // The LCL style value is the last lower limit.
    EXPECT_EQ(p.styleLcl, 8.2820291039);
    EXPECT_EQ(labelTexts(p.rightAxisLabels), (std::vector<std::string>{"CL= 10"}));
    EXPECT_EQ(p.yTitle, "EWMA");
    // The range holds the step lines.
    EXPECT_EQ(p.dataMax, 11.7179708961);
    EXPECT_EQ(p.dataMin, 8.2820291039);
}

// All values are 0 with T = 0, σ = 1 and L = 2.7, so the last step value is the half-width itself.
// At λ = 0.1 and k = 1 it is 2.7·√(0.1/1.9·0.19) = 2.7·0.1 = 0.27.
TEST(Ewma, LimitWidths) {
    const struct {
        double lambda;
        std::size_t k;
        double halfWidth;  // in units of σ with L = 2.7
    } cases[] = {
        {0.1, 1, 0.27},         // one subgroup: Lσλ
        {0.1, 10, 0.580549},    // the limits widen …
        {0.1, 200, 0.6194225},  // … toward L·√(λ/(2 − λ))
        {1, 1, 2.7},            // λ = 1: Lσ from the start
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        const std::vector<double> values(c.k, 0.0);
        const TimeWeightedResult r = computeEwma(column(values, 0, 1, c.lambda, 2.7));
        EXPECT_NEAR(r.lower.steps.series[0].back(), c.halfWidth, 5e-7);
        EXPECT_NEAR(r.lower.steps.series[1].back(), -c.halfWidth, 5e-7);
    }
}

// A point exactly on its limit is in control; the estimated σ shows 10 decimals.
TEST(Ewma, PointOnTheLimitAndEstimatedSigma) {
    // λ = 1 makes z equal to x. With σ = 1 and L = 3 the limit is 13, so x = 13 lies on it and is
    // not marked. Note that the run after the override below uses σ = 1, not the value given to
    // column().
    TimeWeightedInput in = column({13}, 10, 1.23456789012345, 1, 3);
    in.sigma = 1;
    in.sigmaTyped = false;
    in.caption = "EWMA 관리도";
    TimeWeightedResult r = computeEwma(in);
    EXPECT_EQ(texts(r.table, 7), (std::vector<std::string>{"13"}));
    EXPECT_EQ(texts(r.table, 11), (std::vector<std::string>{""}));
    // A σ of 1.2345678901 puts the limit near 13.70, so 16 lies beyond it.
    in.sigma = 1.23456789012345;
    in.subgroups.values = {16};
    r = computeEwma(in);
    EXPECT_EQ(texts(r.table, 11), (std::vector<std::string>{"* "}));
    EXPECT_TRUE(r.table.boldDecision);
    // An estimated σ in the EWMA header shows ten decimals.
    EXPECT_EQ(r.header, "EWMA 관리도 (목표값 : 10 , 표준편차 : 1.2345678901 , 가중치 : 1)");
}

TEST(Ewma, WeightOutsideItsRangeIsRefused) {
    // λ must lie in (0, 1]. Each refusal here comes before the window is created.
    for (double lambda : {0.0, 1.5, 2.0, 3.0}) {
        const TimeWeightedResult r = computeEwma(column({1, 2, 3}, 0, 1, lambda, 2.7));
        ASSERT_TRUE(r.refusal);
        EXPECT_FALSE(r.refusal->windowCreated);
    }
}

// With span w = 3 the means are 10, (10 + 12)/2 = 11, (10 + 12 + 11)/3 = 11 and (12 + 11 + 14)/3 =
// 12.333… The UCL is 10 + 3/√min(i, 3): 13, 12.1213…, 11.7320… Only the last mean exceeds its
// limit.
TEST(MovingAverage, MeansLimitsAndLabels) {
    TimeWeightedInput in = column({10, 12, 11, 14}, 10, 1, 3, 0);
    in.caption = "MA 관리도";
    const TimeWeightedResult r = computeMovingAverage(in);
    ASSERT_FALSE(r.refusal);
    const TimeWeightedTable& g = r.table;
    EXPECT_EQ(g.headers[6], "MA");
    EXPECT_EQ(g.headers[10], "관리도 판정코드");
    EXPECT_EQ(texts(g, 7), (std::vector<std::string>{"10", "11", "11", "12.3333333333"}));
    EXPECT_EQ(texts(g, 8),
              (std::vector<std::string>{"13", "12.1213203436", "11.7320508076", "11.7320508076"}));
    EXPECT_EQ(texts(g, 10),
              (std::vector<std::string>{"7", "7.8786796564", "8.2679491924", "8.2679491924"}));
    EXPECT_EQ(texts(g, 11), (std::vector<std::string>{"", "", "", "* "}));
    // The moving average marks without bold, unlike the CUSUM and EWMA charts.
    EXPECT_FALSE(g.boldDecision);
    const ControlChartPanel& p = r.lower;
    EXPECT_EQ(series(p, ControlSeries::OutOfLimitDot),
              (std::vector<double>{H, H, H, 12.3333333333}));
    // The axis labels use the limits of the full span.
    EXPECT_EQ(labelTexts(p.rightAxisLabels),
              (std::vector<std::string>{"UCL= 11.7320508076", "LCL= 8.2679491924", "CL= 10"}));
    EXPECT_EQ(p.yTitle, "MA");
    // The moving-average header is the caption alone, with no parameters.
    EXPECT_EQ(r.header, "MA 관리도");
}

TEST(MovingAverage, SpanOfOneAndSpanBeyondTheSubgroups) {
    // A span of 1 reproduces the values, with limits at 10 + 3 = 13.
    const TimeWeightedResult one = computeMovingAverage(column({10, 12, 11}, 10, 1, 1, 0));
    EXPECT_EQ(texts(one.table, 7), (std::vector<std::string>{"10", "12", "11"}));
    EXPECT_EQ(texts(one.table, 8), (std::vector<std::string>(3, "13")));
    // A span of 50 over three subgroups averages everything seen so far. Its final limit uses
    // min(3, 50) = 3.
    const TimeWeightedResult all = computeMovingAverage(column({10, 12, 11}, 10, 1, 50, 0));
    EXPECT_EQ(texts(all.table, 7), (std::vector<std::string>{"10", "11", "11"}));
    EXPECT_EQ(all.lower.rightAxisLabels[0].text, "UCL= 11.7320508076");
}

// A long span slides its sum along without losing the exact means.
TEST(MovingAverage, LongSpanOnLargeValues) {
    // The last mean covers subgroups 300 to 999. The 1e−9 tolerance is only a few ulps at 1e6, so
    // a sliding sum that drifted would fail here.
    std::vector<double> values;
    for (int i = 0; i < 1000; ++i) values.push_back(1e6 + (i % 7) * 0.1);
    const TimeWeightedResult r = computeMovingAverage(column(values, 1e6, 1, 700, 0));
    double exact = 0;
    for (int i = 300; i < 1000; ++i) exact += (i % 7) * 0.1;
    EXPECT_NEAR(r.lower.series[ControlSeries::Statistic].back(), 1e6 + exact / 700, 1e-9);
}

// Too few subgroups are refused only after the window exists. The start line is logged before the
// message and nothing is logged after it.
TEST(MovingAverage, TwoSubgroupsAreRefusedAfterTheStartLine) {
    const TimeWeightedResult r = computeMovingAverage(column({10, 12}, 10, 1, 3, 0));
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->message, kMsgTooFewSubgroups);
    EXPECT_TRUE(r.refusal->windowCreated);
    EXPECT_EQ(r.refusal->logBeforeMessage,
              (std::vector<std::string>{"MA 관리도 작성이 시작되었습니다"}));
    EXPECT_TRUE(r.refusal->logAfterMessage.empty());
}

}  // namespace
}  // namespace tarvo
