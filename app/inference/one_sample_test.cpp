// Intervals and tests of one mean and one variance, against worked examples and references
// computed by hand and with 30-digit arithmetic.

#include "app/inference/one_sample.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "app/inference/inference_test_support.h"
#include "app/inference/test_report.h"

namespace tarvo::inference {
namespace {

using test::kKeep;
using test::kReject;

const std::vector<double> kSample = {4.8, 5.1, 5.6, 5.0, 4.9, 5.3};

// Collects rows 0 through `t.rows` inclusive, so an interval table with statistics (`rows` 8)
// yields nine texts.
std::vector<std::string> column(const ResultTable& t, int col) {
    std::vector<std::string> out;
    for (int row = 0; row <= t.rows; ++row) out.push_back(t.text(col, row));
    return out;
}

// --- Interval of a mean --------------------------------------------------------------------------

TEST(MeanInterval, EstimatedSigmaUsesTheTTable) {
    const Outcome out = meanInterval(kSample, std::nullopt, test::library());
    ASSERT_FALSE(out.refusal);
    // mean 5.116666666667 and s² 0.085666666667 (rounded to 12 places), t of df 5 from the
    // table: 2.015, 2.571, 4.032; bounds rounded to 12 places.
    EXPECT_EQ(column(out.table, 1),
              (std::vector<std::string>{"신뢰수준", "90.0%", "95.0%", "99.0%", "", "표본의 크기",
                                        "평균", "표준편차", "분산"}));
    // Column 2 carries the block heading in row 4 while column 1's row 4 stays empty. Mean, sd and
    // variance are shown to 10 places.
    EXPECT_EQ(column(out.table, 2),
              (std::vector<std::string>{"모평균의 신뢰구간", "(4.875895010781 , 5.357438322553)",
                                        "(4.809458762308 , 5.423874571026)",
                                        "(4.634884375584 , 5.59844895775)", "기초통계량", "6",
                                        "5.1166666667", "0.2926886856", "0.0856666667"}));
    // Within the rounding of the table's quantiles of the exact t intervals.
    EXPECT_TRUE(test::intervalNear(out.table.text(2, 1), 4.87588923066841, 5.35744410266493, 1e-4));
    EXPECT_TRUE(test::intervalNear(out.table.text(2, 3), 4.63486729052914, 5.59846604280420, 2e-4));
}

TEST(MeanInterval, TypedSigmaUsesZAndShowsSToEightPlaces) {
    const Outcome out = meanInterval(kSample, 0.3, test::library());
    ASSERT_FALSE(out.refusal);
    EXPECT_EQ(out.table.text(2, 1), "(4.9151961353 , 5.318137198)");
    EXPECT_EQ(out.table.text(2, 2), "(4.8766166719 , 5.3567166615)");
    EXPECT_EQ(out.table.text(2, 3), "(4.8012948623 , 5.4320384711)");
    // Row 7 is the standard deviation row; with σ typed it is shown to 8 places.
    EXPECT_EQ(out.table.text(2, 7), "0.29268869");
}

TEST(MeanInterval, DegenerateIntervals) {
    const StatFunctions lib = test::library();
    // Two values: df 1 and the 99% row's t of 63.657.
    EXPECT_EQ(meanInterval(std::vector<double>{1, 3}, std::nullopt, lib).table.text(2, 3),
              "(-61.657 , 65.657)");
    // No spread, or a typed σ of 0: every interval is the mean itself.
    const std::vector<double> equal = {2.5, 2.5, 2.5};
    // An sd of 0 and a typed σ of 0 both make the half-width 0, so every bound pair is equal.
    for (const Outcome& out :
         {meanInterval(equal, std::nullopt, lib), meanInterval(kSample, 0, lib)})
        for (int row = 1; row <= 3; ++row) {
            const auto [lo, hi] = test::bounds(out.table.text(2, row));
            EXPECT_EQ(lo, hi) << out.table.text(2, row);
        }
}

// --- Interval of a variance ----------------------------------------------------------------------

TEST(VarianceInterval, TwoValuesUseTheFirstTableColumn) {
    // s² = 2 on 1 degree of freedom: (s² / χ²(0.95) , s² / χ²(0.05)) and so on.
    const Outcome out = varianceInterval(std::vector<double>{1, 3}, test::library());
    ASSERT_FALSE(out.refusal);
    EXPECT_EQ(out.table.text(2, 0), "모분산의 신뢰구간");
    EXPECT_TRUE(
        test::intervalNear(out.table.text(2, 1), 0.520635543254012, 508.628889101118, 1e-4));
    EXPECT_TRUE(
        test::intervalNear(out.table.text(2, 2), 0.398098190410826, 2036.51653943934, 1e-4));
    EXPECT_TRUE(
        test::intervalNear(out.table.text(2, 3), 0.253825190786285, 50928.9151201218, 5e-4));
    // The last row of column 2 is the variance; row 7 is its square root √2, shown to 10 places.
    EXPECT_EQ(column(out.table, 2).back(), "2");
    EXPECT_EQ(out.table.text(2, 7), "1.4142135624");
}

TEST(VarianceInterval, BeyondTheTablesTheQuantilesAreExact) {
    // 0, 1, ..., 1000: s² = 83583.5 on 1000 degrees of freedom, past the last table column; the
    // old fixed text "(0.000000 , 0.000000)" gave no interval at all.
    std::vector<double> values(1001);
    // 0 through 1000 is 1001 values, so df is 1000.
    std::iota(values.begin(), values.end(), 0.0);
    const Outcome out = varianceInterval(values, test::library());
    ASSERT_FALSE(out.refusal);
    EXPECT_TRUE(test::intervalNear(out.table.text(2, 1), 77775.2846144613, 90107.8136436558, 1e-7));
    EXPECT_TRUE(test::intervalNear(out.table.text(2, 2), 76715.1248486582, 91422.3089780189, 1e-7));
    EXPECT_TRUE(test::intervalNear(out.table.text(2, 3), 74698.2836072556, 94065.8690340252, 1e-7));

    // 802 values: the first count past the tables; 801 values still use the last column.
    for (std::size_t n : {801u, 802u}) {
        std::vector<double> v(n);
        std::iota(v.begin(), v.end(), 0.0);
        const Outcome o = varianceInterval(v, test::library());
        const auto [lo, hi] = test::bounds(o.table.text(2, 2));
        EXPECT_GT(lo, 0) << n;
        EXPECT_LT(lo, hi) << n;
    }
}

TEST(VarianceInterval, EqualValuesGiveZero) {
    const Outcome out = varianceInterval(std::vector<double>{7, 7, 7, 7}, test::library());
    // s² = 0, so df · s² over either quantile is 0.
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(out.table.text(2, row), "(0 , 0)");
}

TEST(OneSampleIntervals, TooFewData) {
    const StatFunctions lib = test::library();
    const struct {
        std::vector<double> values;
        std::string message;
    } cases[] = {{{}, "유효한 자료가 없습니다"}, {{4}, "자료의 수가 너무 적습니다"}};
    for (const auto& c : cases) {
        const Outcome mean = meanInterval(c.values, std::nullopt, lib);
        // The two interval computations share their messages but each has its own cancel line.
        ASSERT_TRUE(mean.refusal);
        EXPECT_EQ(mean.refusal->message, c.message);
        EXPECT_EQ(mean.refusal->logLine, "모평균의 추정이 취소되었습니다");
        const Outcome variance = varianceInterval(c.values, lib);
        ASSERT_TRUE(variance.refusal);
        EXPECT_EQ(variance.refusal->message, c.message);
        EXPECT_EQ(variance.refusal->logLine, "모분산의 추정이 취소되었습니다");
    }
}

// --- Test of a mean ------------------------------------------------------------------------------

TEST(MeanTest, TAndZStatisticsAgainstTheExactDistributions) {
    const StatFunctions lib = test::library();
    // Reference t = 0.976374617140423 on 5 df: p(≠) 0.37372043, p(>) 0.18686022.
    const Outcome t = meanTest(kSample, {5, std::nullopt, 0.05}, lib);
    ASSERT_FALSE(t.refusal);
    // The statistic sits in column 3, row 3, rounded to 6 places.
    EXPECT_EQ(t.table.text(3, 3), "t = 0.976375");
    EXPECT_EQ(test::pTexts(t.table, 1),
              (std::array<std::string, 3>{"0.373720", "0.186860", "0.813140"}));
    // Every p value is at least 0.05, so all three alternatives are kept.
    EXPECT_EQ(test::verdicts(t.table, 1), (std::array<std::string, 3>{kKeep, kKeep, kKeep}));
    EXPECT_EQ(t.table.text(3, 1), "모평균 = 5");
    EXPECT_EQ(t.table.text(4, 2), "모평균 > 5");

    // Reference z = 0.952579344415679: p(≠) 0.34080325, p(>) 0.17040162.
    const Outcome z = meanTest(kSample, {5, 0.3, 0.5}, lib);
    EXPECT_EQ(z.table.text(3, 3), "Z = 0.952579");
    EXPECT_EQ(test::pTexts(z.table, 1),
              (std::array<std::string, 3>{"0.340803", "0.170402", "0.829598"}));
    EXPECT_EQ(test::verdicts(z.table, 1), (std::array<std::string, 3>{kReject, kReject, kKeep}));
    EXPECT_EQ(z.table.text(3, 6), "50%");

    // A mean below μ0 turns the tails round.
    const Outcome below = meanTest(kSample, {5.3, std::nullopt, 0.05}, lib);
    const auto p = test::pTexts(below.table, 1);
    EXPECT_LT(std::stod(p[2]), 0.5);
    EXPECT_GT(std::stod(p[1]), 0.5);
}

TEST(MeanTest, MeanAtTheHypothesisedValue) {
    const StatFunctions lib = test::library();
    const std::vector<double> values = {4, 6, 5};
    // {4, 6, 5} has mean exactly 5, so t is 0 and the all-ones special case applies.
    const Outcome t = meanTest(values, {5, std::nullopt, 0.05}, lib);
    EXPECT_EQ(t.table.text(3, 3), "t = 0");
    EXPECT_EQ(test::pTexts(t.table, 1),
              (std::array<std::string, 3>{"1.000000", "1.000000", "1.000000"}));
    // The Z path has no special case: a CDF value of 0.5 gives 1, 0.5 and 0.5.
    const Outcome z = meanTest(values, {5, 1.0, 0.05}, lib);
    EXPECT_EQ(z.table.text(3, 3), "Z = 0");
    EXPECT_EQ(test::pTexts(z.table, 1),
              (std::array<std::string, 3>{"1.000000", "0.500000", "0.500000"}));
    EXPECT_EQ(test::verdicts(z.table, 1), (std::array<std::string, 3>{kKeep, kKeep, kKeep}));
}

TEST(MeanTest, RefusesWhatGivesNoStatistic) {
    const StatFunctions lib = test::library();
    const struct {
        std::vector<double> values;
        MeanTestInput input;
        std::string message;
    } cases[] = {
        {{}, {0, std::nullopt, 0.05}, "유효한 자료가 없습니다"},
        {{3}, {0, std::nullopt, 0.05}, "자료의 수가 너무 적어서 검정을 실행할 수 없습니다"},
        // A typed σ of 0 and data without spread leave the statistic without a value.
        {{1, 2, 3}, {0, 0.0, 0.05}, "표준편차는 0보다 커야 합니다"},
        {{5, 5, 5}, {4, std::nullopt, 0.05}, "자료가 동일하여 검정을 실행할 수 없습니다"},
    };
    // Every case here, including the empty one, carries the mean test's cancel line.
    for (const auto& c : cases) {
        const Outcome out = meanTest(c.values, c.input, lib);
        ASSERT_TRUE(out.refusal) << c.message;
        EXPECT_EQ(out.refusal->message, c.message);
        EXPECT_EQ(out.refusal->logLine, "모평균의 검정이 취소되었습니다");
    }
}

// --- Test of a variance --------------------------------------------------------------------------

TEST(VarianceTest, ChiSquareAgainstTheExactDistribution) {
    // χ² = 5 · 0.0856666… / 0.04 = 10.708333…; reference p(>) 0.05747956, p(<) 0.94252044.
    const Outcome out = varianceTest(kSample, {0.04, 0.05}, test::library());
    ASSERT_FALSE(out.refusal);
    EXPECT_EQ(out.table.text(3, 3), "Chi-Square = 10.7083333333");
    EXPECT_EQ(test::pTexts(out.table, 1),
              (std::array<std::string, 3>{"0.114959", "0.057480", "0.942520"}));
    EXPECT_EQ(out.table.text(3, 1), "모분산 = 0.04");
    // The variance test uses the wide report widths, scaled by `kReportWidthScale`.
    EXPECT_EQ(out.table.colWidths[2], 25 * kReportWidthScale);
}

TEST(VarianceTest, EqualValuesRejectOnlyTheLowerAlternatives) {
    // s² 0 gives χ² 0, whose CDF 0 yields p(≠) 0, p(>) 1 and p(<) 0. The two zeros fall below 0.05
    // and are rejected.
    const Outcome out = varianceTest(std::vector<double>{5, 5, 5}, {1, 0.05}, test::library());
    EXPECT_EQ(out.table.text(3, 3), "Chi-Square = 0");
    EXPECT_EQ(test::pTexts(out.table, 1),
              (std::array<std::string, 3>{"0.000000", "1.000000", "0.000000"}));
    EXPECT_EQ(test::verdicts(out.table, 1), (std::array<std::string, 3>{kReject, kKeep, kReject}));
}

TEST(VarianceTest, Refusals) {
    const StatFunctions lib = test::library();
    // Too few numbers: no cancel line; a hypothesised variance of 0 or below: refused with it.
    const Outcome none = varianceTest(std::vector<double>{}, {1, 0.05}, lib);
    ASSERT_TRUE(none.refusal);
    EXPECT_EQ(none.refusal->message, "유효한 자료가 없습니다");
    // The small-sample refusals of the variance test carry no log line, as `varianceTest` passes
    // no cancel text for them.
    EXPECT_FALSE(none.refusal->logLine);
    const Outcome one = varianceTest(std::vector<double>{2}, {1, 0.05}, lib);
    ASSERT_TRUE(one.refusal);
    EXPECT_FALSE(one.refusal->logLine);
    // Both zero and a negative variance are refused with the same message and cancel line.
    for (double sigma0Squared : {0.0, -4.0}) {
        const Outcome out = varianceTest(kSample, {sigma0Squared, 0.05}, lib);
        ASSERT_TRUE(out.refusal);
        EXPECT_EQ(out.refusal->message, "분산은 0보다 커야 합니다");
        EXPECT_EQ(out.refusal->logLine, "모분산의 검정이 취소되었습니다");
    }
}

}  // namespace
}  // namespace tarvo::inference
