// Intervals and tests of one proportion and of the difference of two proportions.

#include "app/inference/proportions.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/inference/inference_test_support.h"

namespace tarvo::inference {
namespace {

using test::kKeep;
using test::kReject;
using Texts = std::array<std::string, 3>;

// Collects the column's texts in rows 1 to 3, one per confidence level.
std::vector<std::string> intervals(const ResultTable& t, int col) {
    return {t.text(col, 1), t.text(col, 2), t.text(col, 3)};
}

// A count of 0, or one equal to n, gives zero spread, so both bounds repeat the estimate.
TEST(ProportionInterval, WorkedExamples) {
    const struct {
        double n;
        double d;
        std::string estimate;
        std::vector<std::string> rows;
    } cases[] = {
        // A negative lower bound is shown as 0.000000.
        {100, 2, "0.02", {"(0.000000 , 0.04303)", "(0.000000 , 0.04744)", "(0.000000 , 0.05605)"}},
        {100, 50, "0.5", {"(0.41775 , 0.58225)", "(0.402 , 0.598)", "(0.37125 , 0.62875)"}},
        {100, 0, "0", {"(0 , 0)", "(0 , 0)", "(0 , 0)"}},
        {100, 100, "1", {"(1 , 1)", "(1 , 1)", "(1 , 1)"}},
    };
    for (const auto& c : cases) {
        // Passes d / n, the form Proportions hands over in DlgParam1.
        const Outcome out = proportionInterval(c.n, c.d / c.n);
        ASSERT_FALSE(out.refusal);
        EXPECT_EQ(out.table.text(1, 1), c.estimate);
        EXPECT_EQ(intervals(out.table, 3), c.rows) << c.d;
        // Row 2 of column 1 stays empty because one proportion has a single estimate row.
        EXPECT_EQ(out.table.text(1, 2), "");
    }
    // The upper bound above 1 is shown as computed.
    EXPECT_EQ(proportionInterval(10, 0.9).table.text(3, 3), "(0.6557140508 , 1.1442859492)");
    const ResultTable t = proportionInterval(100, 0.02).table;
    EXPECT_EQ(t.text(2, 0), "신뢰수준");
    // Row 3 holds the last level, 99%.
    EXPECT_EQ(t.text(2, 3), "99.0%");
    EXPECT_EQ(t.colWidths, (std::vector<double>{15, 15, 35}));
    EXPECT_EQ(t.heightLastRow, 11);
}

// The second case: (60 − 50) / √(100 · 0.5 · 0.5) = 2, with two-sided p 0.0455.
TEST(ProportionTest, WorkedExamples) {
    const StatFunctions lib = test::library();
    const struct {
        ProportionTestInput input;
        std::string statistic;
        Texts p;
        Texts verdicts;
    } cases[] = {
        {{0.02, 100, 2, 0.05},
         "Z = 0.000000",
         {"1.000000", "0.500000", "0.500000"},
         {kKeep, kKeep, kKeep}},
        {{0.5, 100, 60, 0.05},
         "Z = 2.000000",
         {"0.045500", "0.022750", "0.977250"},
         {kReject, kReject, kKeep}},
        {{0.5, 100, 40, 0.05},
         "Z = -2.000000",
         {"0.045500", "0.977250", "0.022750"},
         {kReject, kKeep, kReject}},
        // The upper tail is rounded to 6 places before it is doubled (exactly 0.0042747).
        {{0.02, 100, 6, 0.05},
         "Z = 2.857143",
         {"0.004274", "0.002137", "0.997863"},
         {kReject, kReject, kKeep}},
    };
    for (const auto& c : cases) {
        const Outcome out = proportionTest(c.input, lib);
        ASSERT_FALSE(out.refusal);
        EXPECT_EQ(out.table.text(3, 3), c.statistic);
        EXPECT_EQ(test::pTexts(out.table, 1), c.p) << c.statistic;
        EXPECT_EQ(test::verdicts(out.table, 1), c.verdicts) << c.statistic;
    }
    // An alpha of 0.025 must appear as 2.5% in row 6 of column 4.
    const ResultTable t = proportionTest({0.02, 100, 2, 0.025}, lib).table;
    EXPECT_EQ(t.text(3, 1), "모비율 = 0.02");
    EXPECT_EQ(t.text(5, 2), "모비율 < 0.02");
    EXPECT_EQ(t.text(4, 6), "2.5%");
    EXPECT_EQ(t.colWidths, (std::vector<double>{12.5, 15, 31.25, 18.75, 18.75}));
}

// A size of 0 and p0 of 0, 1 and 1.5 are each refused before any statistic, with the test's own
// log line.
TEST(ProportionTest, RefusesSizesAndProportionsWithoutAStatistic) {
    const StatFunctions lib = test::library();
    for (const ProportionTestInput& in :
         {ProportionTestInput{0.02, 0, 0, 0.05}, ProportionTestInput{0, 100, 2, 0.05},
          ProportionTestInput{1, 100, 2, 0.05}, ProportionTestInput{1.5, 100, 2, 0.05}}) {
        const Outcome out = proportionTest(in, lib);
        ASSERT_TRUE(out.refusal) << in.p0 << " " << in.n;
        EXPECT_EQ(out.refusal->logLine, "모비율의 검정이 취소되었습니다");
    }
    EXPECT_TRUE(proportionInterval(0, 0).refusal);
}

TEST(TwoProportionInterval, WorkedExamples) {
    // se = √(2 · 0.02 · 0.98 / 100) ≈ 0.019799; times 1.645 it gives 0.0325693, and times 1.96 it
    // gives 0.0388060.
    const Outcome out = twoProportionInterval({100, 0.02, 100, 0.02});
    ASSERT_FALSE(out.refusal);
    EXPECT_EQ(out.table.text(3, 1), "(-0.0325693383 , 0.0325693383)");
    EXPECT_EQ(out.table.text(3, 2), "(-0.0388060202 , 0.0388060202)");
    const std::vector<std::string> first = {"모비율의 점추정치", "[ 모집단 1 ]", "0.02",
                                            "[ 모집단 2 ]", "0.02"};
    for (int row = 0; row <= 4; ++row)
        EXPECT_EQ(out.table.text(1, row), first[static_cast<std::size_t>(row)]);
    EXPECT_EQ(out.table.text(3, 0), "모비율차의 신뢰구간");
    EXPECT_EQ(out.table.text(2, 4), "");

    // Zero spread: both proportions 0, then 1 against 0, whose interval collapses to the
    // difference 1.
    EXPECT_EQ(twoProportionInterval({100, 0, 100, 0}).table.text(3, 2), "(0 , 0)");
    EXPECT_EQ(twoProportionInterval({100, 1, 50, 0}).table.text(3, 3), "(1 , 1)");
    // The unpooled interval with the exact z 1.959964: -0.2 ± 1.959964 · √0.003.
    EXPECT_TRUE(test::intervalNear(twoProportionInterval({100, 0.1, 100, 0.3}).table.text(3, 2),
                                   -0.3073514, -0.0926486, 1e-4));
    // A first size of 0 is refused before any table is built.
    EXPECT_TRUE(twoProportionInterval({0, 0, 100, 0.1}).refusal);
}

TEST(TwoProportionTest, WorkedExamples) {
    const StatFunctions lib = test::library();
    // Equal proportions with d0 = 0 give z = 0 and a one-sided p of 0.5 each way.
    const Outcome defaults = twoProportionTest({100, 2, 100, 2, 0, 0.05}, lib);
    ASSERT_FALSE(defaults.refusal);
    EXPECT_EQ(defaults.table.text(3, 3), "Z = 0.000000");
    EXPECT_EQ(test::pTexts(defaults.table, 1), (Texts{"1.000000", "0.500000", "0.500000"}));
    EXPECT_EQ(defaults.table.text(3, 1), "모비율 차 = 0");
    EXPECT_EQ(defaults.table.text(3, 2), "모비율 차 ≠ 0");

    // Reference z = 2.381965336701655 (z² = 5.673759, prop.test's X²): p(>) 0.00861026.
    const Outcome apart = twoProportionTest({100, 10, 100, 2, 0, 0.05}, lib);
    // The pooled 0.06 gives se ≈ 0.033586, and 0.08 / 0.033586 ≈ 2.381965.
    EXPECT_EQ(apart.table.text(3, 3), "Z = 2.381965");
    EXPECT_EQ(test::pTexts(apart.table, 1), (Texts{"0.017221", "0.008610", "0.991390"}));
    EXPECT_EQ(test::verdicts(apart.table, 1), (Texts{kReject, kReject, kKeep}));

    // d0 is held in single precision: 0.05 is subtracted as 0.0500000007450581.
    const Outcome shifted = twoProportionTest({100, 10, 100, 2, 0.05f, 0.05}, lib);
    EXPECT_EQ(shifted.table.text(4, 1), "모비율 차 = 0.05");
    // The expected z is rebuilt from the float d0 and rounded to 8 places, as twoProportionTest
    // rounds its shown z.
    const double z = (0.08 - static_cast<double>(0.05f)) / std::sqrt(0.06 * 0.94 * 0.02);
    EXPECT_EQ(shifted.table.text(3, 3), "Z = " + sixDecimals(z, 8));
}

// A pooled value of 0 (no count at all) or of 1 (every item counted) leaves no spread. The third
// case is refused earlier, by nA = 0.
TEST(TwoProportionTest, RefusesAPooledProportionWithoutSpread) {
    const StatFunctions lib = test::library();
    for (const TwoProportionTestInput& in : {TwoProportionTestInput{100, 0, 50, 0, 0, 0.05},
                                             TwoProportionTestInput{100, 100, 50, 50, 0, 0.05},
                                             TwoProportionTestInput{0, 0, 50, 5, 0, 0.05}}) {
        const Outcome out = twoProportionTest(in, lib);
        ASSERT_TRUE(out.refusal) << in.dA << " " << in.dB;
        EXPECT_EQ(out.refusal->logLine, "모비율차의 검정이 취소되었습니다");
    }
}

}  // namespace
}  // namespace tarvo::inference
