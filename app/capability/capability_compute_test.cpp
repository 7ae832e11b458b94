/*
 * Checks computeCapability and c4 against worked data sets. Each test builds a CapabilityInput
 * through the input helper, which binds the statistics library's GetDFNormal. It then compares the
 * study numbers, the result table's label and text cells, the chart fields or the refusal.
 * cellValues imitates how a selection is read, so reading order and skipped cells can be tested
 * without a worksheet. Most expectations are exact equalities against numbers the study has
 * already rounded to fixed decimals.
 */
#include "app/capability/capability_compute.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "platform/numtext/numtext.h"
#include "statlib/tarvolib.h"

namespace tarvo::capability {
namespace {

// The refusal text shared by the tiny-spread, huge-magnitude and spreadless-subgroup cases below.
constexpr const char* kNoSpread = "선택된 자료로는 분석을 수행할 수 없습니다";

// The value each cell text gives when the selection is read: its number, or none.
std::vector<double> cellValues(const std::vector<std::string>& texts) {
    // Cells that parseNumber rejects, such as "" or "x", are dropped without leaving a gap, so the
    // kept numbers stay in reading order.
    std::vector<double> values;
    for (const std::string& t : texts)
        if (const auto v = numtext::parseNumber(t)) values.push_back(*v);
    return values;
}

// Any nonzero subgroupSize, a negative one included, turns subgroups on, so sizes such as −1 reach
// the study's range check; 0 means moving ranges.
CapabilityInput input(const std::vector<double>& values, SpecLimits limits,
                      long long subgroupSize = 0) {
    CapabilityInput in;
    in.values = values;
    in.limits = limits;
    in.hasSubgroups = subgroupSize != 0;
    in.subgroupSize = subgroupSize;
    // With the library function bound, expectedPpm is a number and not NaN.
    in.normalCdf = &GetDFNormal;
    return in;
}

// The fields go kind, usl, lsl: upper 10.5 and lower 9.5, a tolerance width of 1.
const SpecLimits kTwoSided105{LimitKind::TwoSided, 10.5, 9.5};
const SpecLimits kTwoSided103{LimitKind::TwoSided, 10.3, 9.5};
// Split by 3 into {10.1, 9.9, 10.0} with s = 0.1 and {10.2, 9.8, 10.4} with s = 0.305505.
const std::vector<double> kSubgroupExample = {10.1, 9.9, 10.0, 10.2, 9.8, 10.4};

// Label and text pairs let a whole table be compared in one assertion.
std::vector<std::pair<std::string, std::string>> shown(const std::vector<TableRow>& rows) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const TableRow& r : rows) out.emplace_back(r.label, r.text);
    return out;
}

TEST(CapabilityStudy, TwoSidedWithMovingRanges) {
    // The values have mean 10 and s² 0.025, so s = 0.158114 and σ overall = s / c4(5) = 0.1682063,
    // giving Pp = 1 / (6 × 0.1682063) = 0.990847. The mean sits midway between the limits, so the
    // four indices of each kind agree.
    const CapabilityResult r = computeCapability(input({9.8, 10.2, 10.0, 9.9, 10.1}, kTwoSided105));
    ASSERT_FALSE(r.refusal);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"표본의 크기", "5"},
        {"평균", "10"},
        {"분산", "0.025"},
        {"표준편차", "0.1682062585"},
        {"Cp", "0.83555554"},
        {"Cpk", "0.83555554"},
        {"Cpu", "0.83555554"},
        {"Cpl", "0.83555554"},
        {"Pp", "0.990847"},
        {"Ppk", "0.990847"},
        {"Ppu", "0.990847"},
        {"Ppl", "0.990847"},
        {"부적합품률(ppm)", "0 ppm"},
        {"잠재 부적합품률(ppm)", "2953.46 ppm"},
        {"장기 시그마수준", "2.972541"},
        {"단기 시그마수준", "4.472541"},
    };
    // The long-term sigma level is (10.5 − 10) / 0.1682063 = 2.972541 and the short-term one is
    // 1.5 more. No value lies outside the limits, so the observed rate is 0 while the expected
    // rate adds both normal tails.
    EXPECT_EQ(shown(r.table), expected);
    // The moving ranges 0.4, 0.2, 0.1 and 0.2 average 0.225, and 0.225 / 1.128 = 0.19946809; Cp =
    // 1 / (6 × 0.19946809) = 0.83555554.
    EXPECT_EQ(r.study.sigmaWithin, 0.19946809);
    EXPECT_FALSE(r.table[12].number);  // the ppm cells are texts
    EXPECT_EQ(r.table[0].number, 5.0);
    // The footer shows the indices to six decimals, the table to eight.
    EXPECT_EQ(r.chart.footer, "Cp : 0.835556   Cpk : 0.835556   Pp : 0.990847   Ppk : 0.990847");
}

TEST(CapabilityStudy, TwoSidedWithSubgroupsOfThree) {
    const CapabilityResult r = computeCapability(input(kSubgroupExample, kTwoSided103, 3));
    ASSERT_FALSE(r.refusal);
    const CapabilityStudy& s = r.study;
    EXPECT_EQ(s.mean, 10.0666666667);
    EXPECT_EQ(s.variance, 0.0466666667);
    EXPECT_EQ(s.sigmaOverall, 0.2270359328);
    // σ within = (0.1 + 0.305505) / 2 / c4(3) = 0.2027525 / 0.8862 = 0.22878867.
    EXPECT_EQ(s.sigmaWithin, 0.22878867);
    EXPECT_EQ(s.cp, 0.58277944);
    // Cpu = (10.3 − 10.0666666667) / (3 × 0.22878867) = 0.33995467 is the smaller side, so it is
    // also Cpk.
    EXPECT_EQ(s.cpu, 0.33995467);
    EXPECT_EQ(s.cpk, 0.33995467);
    EXPECT_EQ(s.cpl, 0.82560421);
    EXPECT_EQ(s.pp, 0.58727855);
    EXPECT_EQ(s.ppu, 0.34257915);
    EXPECT_EQ(s.ppk, 0.34257915);
    EXPECT_EQ(s.ppl, 0.83197795);
    // Only 10.4 lies above 10.3: one value in six, shown as 166666.67 ppm.
    EXPECT_EQ(s.observedCount, 1u);
    EXPECT_EQ(r.table[12].text, "166666.67 ppm");
    // The library's Φ: the exact distribution function would give 158317.97.
    EXPECT_EQ(r.table[13].text, "158317.98 ppm");
    // Two-sided, the level uses the nearer limit: (10.3 − 10.0666666667) / 0.2270359328 =
    // 1.02773746, and row 15 adds 1.5.
    EXPECT_EQ(s.longTermSigmaLevel, 1.02773746);
    EXPECT_EQ(r.table[15].text, "2.52773746");
}

TEST(CapabilityStudy, OneSidedTables) {
    const std::vector<double> values = {9.8, 10.2, 10.0, 9.9, 10.1};
    {
        const CapabilityResult r =
            computeCapability(input(values, {LimitKind::UpperOnly, 10.5, 0}));
        ASSERT_FALSE(r.refusal);
        ASSERT_EQ(r.table.size(), 13u);
        EXPECT_EQ(r.table[4].label, "Cp");
        // Cp needs both limits, so the upper-only table shows "*" while study.cp stays 0.
        EXPECT_EQ(r.table[4].text, "*");
        EXPECT_EQ(r.table[5].label, "Cpu");
        EXPECT_EQ(r.table[5].text, "0.83555554");
        EXPECT_EQ(r.table[6].text, "0.83555554");  // Cpk
        // Pp and Ppk both repeat the one-sided overall index 0.5 / (3 × 0.1682063).
        EXPECT_EQ(r.table[7].text, "0.990847");    // Pp, the one-sided overall index
        EXPECT_EQ(r.table[8].text, "0.990847");    // Ppk
        EXPECT_EQ(r.table[11].text, "2.972541");
        EXPECT_EQ(r.table[12].text, "4.472541");
        EXPECT_EQ(r.study.cp, 0);
        EXPECT_TRUE(r.chart.uslLine);
        EXPECT_FALSE(r.chart.lslLine);
        EXPECT_EQ(r.chart.centre, 5.25);
        // Only the USL label and the mean label are made here.
        EXPECT_EQ(r.chart.labels.size(), 2u);
        // The footer prints the 0 kept for Cp.
        EXPECT_TRUE(r.chart.footer.starts_with("Cp : 0   "));
    }
    {
        const CapabilityResult r = computeCapability(input(values, {LimitKind::LowerOnly, 0, 9.5}));
        ASSERT_FALSE(r.refusal);
        ASSERT_EQ(r.table.size(), 13u);
        EXPECT_EQ(r.table[5].label, "Cpl");
        EXPECT_EQ(r.table[5].text, "0.83555554");
        EXPECT_FALSE(r.chart.uslLine);
        EXPECT_EQ(r.chart.centre, 14.25);
        // With no upper limit, the LSL label comes first.
        EXPECT_EQ(r.chart.labels.front().name, "Label1");
    }
}

// For values 1…5 with limits 4 and 2, only 1 and 5 are beyond; 2 and 4 sit on the limits and
// conform. The lower-only case has a usl field of 0 yet counts 1, not 5, so the 0 held by the
// absent limit is not tested against.
TEST(CapabilityStudy, ObservedCountsOnlyValuesBeyondTheLimitsOfItsKind) {
    const std::vector<double> values = {1, 2, 3, 4, 5};
    struct Case {
        SpecLimits limits;
        std::size_t observed;
    };
    for (const Case& t :
         {Case{{LimitKind::TwoSided, 4, 2}, 2}, Case{{LimitKind::UpperOnly, 4, 0}, 1},
          Case{{LimitKind::LowerOnly, 0, 2}, 1}, Case{{LimitKind::LowerOnly, 0, -1}, 0}}) {
        const CapabilityResult r = computeCapability(input(values, t.limits));
        ASSERT_FALSE(r.refusal);
        EXPECT_EQ(r.study.observedCount, t.observed);
    }
}

TEST(CapabilityStudy, IndicesAtOrBelowZeroShowZeroWhileSigmaLevelsKeepTheirSign) {
    // Mean 12 lies above the upper limit 10.5, so Cpu, Cpk and Ppk come out negative and are
    // stored as 0. The long-term sigma level, (10.5 − 12) / σ, keeps its negative sign.
    const CapabilityResult r = computeCapability(input({11, 12, 13}, kTwoSided105));
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.study.cpk, 0);
    EXPECT_EQ(r.study.ppk, 0);
    EXPECT_EQ(r.study.cpu, 0);
    EXPECT_GT(r.study.cpl, 0);
    EXPECT_LT(r.study.longTermSigmaLevel, 0);
}

// Two-sided, the sigma level is measured from the nearer limit: a mean below the lower limit
// gives a negative level, not a high one measured from the upper limit.
TEST(CapabilityStudy, TwoSidedSigmaLevelIsMeasuredFromTheNearerLimit) {
    // x̄ 2, σ overall 1/c4(3) = 1.1284134507.
    const CapabilityResult below =
        computeCapability(input({1, 2, 3}, {LimitKind::TwoSided, 10, 4}));
    ASSERT_FALSE(below.refusal);
    // (2 − 4) / (1 / 0.8862) = −2 × 0.8862 = −1.7724; measured from the upper limit it would have
    // been (10 − 2) × 0.8862 = 7.0896.
    EXPECT_EQ(below.study.longTermSigmaLevel, -1.7724);
    EXPECT_EQ(below.study.shortTermSigmaLevel, -1.7724 + 1.5);
    const CapabilityResult inside =
        computeCapability(input({4, 5, 6}, {LimitKind::TwoSided, 10, 4}));
    ASSERT_FALSE(inside.refusal);
    // Mean 5 is nearer the lower limit: (5 − 4) × 0.8862 = 0.8862, not (10 − 5) × 0.8862.
    EXPECT_EQ(inside.study.longTermSigmaLevel, 0.8862);
}

TEST(CapabilityStudy, Refusals) {
    struct Case {
        std::vector<std::string> cells;
        const char* message;
        bool cancelLine;
    };
    // A single value is refused as identical data, not as too few, while two distinct values are
    // too few. Only the no-data and no-spread refusals carry the cancel line.
    const std::vector<Case> cases = {
        {{}, "유효한 자료를 입력하세요", true},
        {{"a", "", "b"}, "유효한 자료를 입력하세요", true},
        {{"7"}, "전체자료가 동일하여 분석을 수행할 수 없습니다", false},
        {{"7", "7", "7"}, "전체자료가 동일하여 분석을 수행할 수 없습니다", false},
        {{"7", "8"}, "전체자료의 수가 너무 적습니다", false},
        {{"1.000001", "1.000002", "1.000003"}, kNoSpread, true},
        {{"1e200", "-1e200", "5e199"}, kNoSpread, true},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.message);
        CapabilityInput in = input({}, kTwoSided105);
        in.values = cellValues(t.cells);
        const CapabilityResult r = computeCapability(in);
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(r.refusal->message, t.message);
        // Every refusal shares the same title.
        EXPECT_EQ(r.refusal->title, "자료 확인");
        EXPECT_EQ(r.refusal->logLine.has_value(), t.cancelLine);
        if (t.cancelLine) EXPECT_EQ(*r.refusal->logLine, kCapabilityCancelLine);
    }
}

TEST(CapabilityStudy, ReadsTheSelectionInTheGivenOrderSkippingOtherCells) {
    // Moving ranges follow the reading order; skipped cells do not break it.
    CapabilityInput in = input({}, {LimitKind::TwoSided, 10, 0});
    // The kept values 1, 2, 3 and 4 give moving ranges of 1 each, so σ within is 1 / 1.128 at
    // eight decimals.
    in.values = cellValues({"1", "", "2", "x", "3", "4"});
    const CapabilityResult r = computeCapability(in);
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.study.n, 4u);
    EXPECT_EQ(r.study.sigmaWithin, numtext::roundHalfEven(1 / 1.128, 8));
    EXPECT_EQ(r.values, (std::vector<double>{1, 2, 3, 4}));
}

TEST(CapabilityStudy, C4FromTheTableUpTo25AndTheFormulaAbove) {
    EXPECT_EQ(c4(2), 0.7979);
    EXPECT_EQ(c4(25), 0.9896);
    // Above 25 the formula applies: 4(26 − 1) / (4 × 26 − 3) = 100/101.
    EXPECT_EQ(c4(26), 100.0 / 101.0);
    EXPECT_TRUE(std::isnan(c4(1)));
    EXPECT_TRUE(std::isnan(c4(0)));
}

// Values with a large common part: one-pass sums of squares made the variance negative (and
// passed the zero check) near 1e8 and a few per cent off near 1e6.
TEST(CapabilityStudy, LargeOffsetKeepsTheSpread) {
    for (double offset : {1e6, 1e8}) {
        SCOPED_TRACE(offset);
        std::vector<double> values;
        // The deviations ±0.5, ±1.5 and ±2.5 square-sum to 17.5, and 17.5 / 5 = 3.5 whatever the
        // offset.
        for (double d : {1, 3, 2, 4, 6, 5}) values.push_back(offset + d);
        const SpecLimits limits{LimitKind::TwoSided, offset + 10, offset};
        const CapabilityResult r = computeCapability(input(values, limits, 3));
        ASSERT_FALSE(r.refusal);
        EXPECT_EQ(r.study.variance, 3.5);
        // Runs {1, 3, 2} and {4, 6, 5}: each s = 1.
        EXPECT_EQ(r.study.sigmaWithin, numtext::roundHalfEven(1 / 0.8862, 8));
        EXPECT_EQ(r.study.mean, offset + 3.5);
    }
}

// Subgroups each without spread used to divide by zero; they are refused as no spread at all is.
TEST(CapabilityStudy, SubgroupsWithoutSpreadAreRefused) {
    const CapabilityResult r =
        computeCapability(input({1, 1, 1, 2, 2, 2}, {LimitKind::TwoSided, 3, 0}, 3));
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->message, kNoSpread);
    EXPECT_EQ(r.refusal->logLine, kCapabilityCancelLine);
}

// A short last run is taken with its own count, and a last run of one value is left out; the
// size k was used for it, which made σ within about ten times too large here.
TEST(CapabilityStudy, AShortLastRunUsesItsOwnCount) {
    std::vector<double> seven = kSubgroupExample;
    seven.push_back(10.0);
    const CapabilityResult single = computeCapability(input(seven, kTwoSided103, 3));
    ASSERT_FALSE(single.refusal);
    // The seventh value forms a run of one, which is left out, so σ within equals that of the six
    // values.
    EXPECT_EQ(single.study.sigmaWithin, 0.22878867);

    std::vector<double> eight = seven;
    eight.push_back(10.3);
    // The last run {10.0, 10.3} has s = 0.212132 and uses c4(2) = 0.7979.
    const CapabilityResult pair = computeCapability(input(eight, kTwoSided103, 3));
    ASSERT_FALSE(pair.refusal);
    // (0.1/c4(3) + 0.305505/c4(3) + 0.212132/c4(2)) / 3
    EXPECT_EQ(pair.study.sigmaWithin, 0.24114676);
}

TEST(CapabilityStudy, ASubgroupSizeOutside2ToNIsRefused) {
    // With n = 6 the size must lie in 2…6, and the message names those bounds; 6, one run of all
    // values, passes.
    for (long long k : {-1LL, 1LL, 7LL}) {
        SCOPED_TRACE(k);
        const CapabilityResult r = computeCapability(input(kSubgroupExample, kTwoSided103, k));
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(r.refusal->message, "부분군 크기는 2 이상 6 이하의 정수이어야 합니다");
    }
    EXPECT_FALSE(computeCapability(input(kSubgroupExample, kTwoSided103, 6)).refusal);
}

TEST(CapabilityChart, OneToTen) {
    std::vector<double> values(10);
    std::iota(values.begin(), values.end(), 1.0);
    const CapabilityResult r = computeCapability(input(values, {LimitKind::TwoSided, 10.5, 0.5}));
    ASSERT_FALSE(r.refusal);
    const CapabilityChart& c = r.chart;
    std::vector<std::string> labels;
    for (const AxisLabel& l : c.xLabels) labels.push_back(l.text);
    // Ten values fall into six classes whose midpoints step by 1.8 from 1 to 10.
    EXPECT_EQ(labels, (std::vector<std::string>{"1", "2.8", "4.6", "6.4", "8.2", "10"}));
    ASSERT_EQ(c.bars.size(), 6u);
    EXPECT_EQ(c.bars[1].y, 2);
    // The tallest bar is 2, so yMax = 1.001 × 2.
    EXPECT_DOUBLE_EQ(c.yMax, 2.002);

    // σ overall 3.1126250171 puts the curve's ends at 5.5 ∓ 4σ, that is −6.9505 and 17.9505.
    EXPECT_EQ(r.study.sigmaOverall, 3.1126250171);
    ASSERT_EQ(c.normalCurve.size(), 161u);
    EXPECT_NEAR(c.normalCurve.front().x, -6.9505, 1e-4);
    EXPECT_NEAR(c.normalCurve.back().x, 17.9505, 1e-4);
    EXPECT_DOUBLE_EQ(c.normalCurve[80].x, 5.5);
    // The curve's height is the standard normal density at that point, scaled so a density of 0.4
    // reaches 0.7 × yMax: at the mean, 0.39894228 / 0.4 × 0.7 × 2.002 ≈ 1.3977.
    EXPECT_NEAR(c.normalCurve[80].y, 0.7 * 0.39894228 / 0.4 * 2.002, 1e-12);
    EXPECT_NEAR(c.normalCurve[80].y, 1.3977, 1e-4);
    EXPECT_NEAR(c.normalCurve[0].y, 0.7 * 0.00013383 / 0.4 * 2.002, 1e-12);

    ASSERT_TRUE(c.uslLine);
    EXPECT_EQ((*c.uslLine)[1].x, 10.5);
    // Line heights are fractions of the count axis: the USL line's middle point sits at 0.98 ×
    // yMax and the centre line's at 0.1 × yMax.
    EXPECT_DOUBLE_EQ((*c.uslLine)[1].y, 0.98 * 2.002);
    EXPECT_EQ(c.centre, 5.5);
    EXPECT_DOUBLE_EQ(c.centreLine[1].y, 0.1 * 2.002);
    ASSERT_EQ(c.values.size(), 10u);
    EXPECT_EQ(c.values[3].x, 4);
    EXPECT_EQ(c.values[3].y, 0.5);
    EXPECT_EQ(c.meanMark[0].y, 0);
    EXPECT_EQ(c.meanMark[1].y, 1);

    ASSERT_EQ(c.labels.size(), 3u);
    EXPECT_EQ(c.labels[0].name, "Label2");
    EXPECT_EQ(c.labels[0].text, "규격상한: 10.5");
    EXPECT_EQ(c.labels[1].text, "규격하한: 0.5");
    EXPECT_EQ(c.labels[2].name, "Label3");
    // The mean label has no space after the colon, unlike the limit labels.
    EXPECT_EQ(c.labels[2].text, "평균:5.5");
    EXPECT_EQ(c.labels[2].series, 6);
    EXPECT_EQ(c.header, "공정능력분석");
    EXPECT_LT(c.xMin, c.normalCurve.front().x);
    EXPECT_GT(c.xMax, c.normalCurve.back().x);
}

TEST(CapabilityChart, ValueLabelsAreTheClassMidpoints) {
    // Classes of width 0.13 with midpoints from 2.025 run from 1.96 to 2.48. So 2.0, 2.2 and 2.44
    // fall into the first, second and fourth classes, leaving the third empty.
    const CapabilityResult r =
        computeCapability(input({2.0, 2.44, 2.2}, {LimitKind::TwoSided, 3, 1}));
    ASSERT_FALSE(r.refusal);
    std::vector<std::string> labels;
    for (const AxisLabel& l : r.chart.xLabels) labels.push_back(l.text);
    EXPECT_EQ(labels, (std::vector<std::string>{"2.025", "2.155", "2.285", "2.415"}));
    std::vector<double> heights;
    for (const ChartPoint& p : r.chart.bars) heights.push_back(p.y);
    EXPECT_EQ(heights, (std::vector<double>{1, 1, 0, 1}));
}

// The x range is widened away from the middle whatever the sign of its ends: multiplying a
// negative end by 1.01 or 0.99 moved it inward and cut off the curve.
TEST(CapabilityChart, NegativeRangeStillHoldsTheCurveAndTheLimits) {
    const CapabilityResult r =
        computeCapability(input({-9, -8, -7, -6, -5}, {LimitKind::TwoSided, -2, -12}));
    ASSERT_FALSE(r.refusal);
    const CapabilityChart& c = r.chart;
    // Here both ends of the range are negative, yet the range must still reach past the curve and
    // the limits −12 and −2 on each side.
    EXPECT_LT(c.xMin, std::min(c.normalCurve.front().x, -12.0));
    EXPECT_GT(c.xMax, std::max(c.normalCurve.back().x, -2.0));
}

}  // namespace
}  // namespace tarvo::capability
