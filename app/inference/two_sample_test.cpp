// The two-column commands: intervals of a difference of means, the t tests, the interval and the
// F test of a ratio of variances, against worked examples and 30-digit references.

#include "app/inference/two_sample.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "app/inference/inference_test_support.h"

namespace tarvo::inference {
namespace {

using test::kKeep;
using test::kReject;
using Texts = std::array<std::string, 3>;

// Consecutive values first, first + 1, … up to last, each times factor: range(1, 6) has sample
// variance 3.5 and range(1, 11) has 11. range(0, 199, 2) gives 200 even numbers, whose variance is
// four times that of range(0, 199).
std::vector<double> range(double first, double last, double factor = 1) {
    std::vector<double> v;
    for (double x = first; x <= last; ++x) v.push_back(x * factor);
    return v;
}

// One row per element of a, with both columns marked present; b must be at least as long as a,
// because only a's size bounds the loop.
std::vector<PairedRow> pairs(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<PairedRow> rows;
    for (std::size_t i = 0; i < a.size(); ++i) rows.push_back({true, true, a[i], b[i]});
    return rows;
}

// Column 2 of rows 1 to 3: the interval texts beside the three confidence-level labels.
Texts intervalCells(const ResultTable& t) { return {t.text(2, 1), t.text(2, 2), t.text(2, 3)}; }

// Column 2 of rows 6–9 and 11–14: sample size, mean, standard deviation and variance of the first
// column, then the same four for the second, skipping the population 2 heading in row 10.
std::vector<std::string> statisticCells(const ResultTable& t) {
    std::vector<std::string> out;
    for (int row : {6, 7, 8, 9, 11, 12, 13, 14}) out.push_back(t.text(2, row));
    return out;
}

// --- Interval of a difference of means -----------------------------------------------------------

TEST(TwoMeanInterval, WorkedExamples) {
    const StatFunctions lib = test::library();
    const std::vector<double> a = {1, 2, 3, 4, 5};
    const std::vector<double> b = {2, 4, 6};

    // With σ1 = σ2 = 1 the intervals centre on 3 − 4 = −1 with standard error √(1/5 + 1/3) ≈
    // 0.7303; at 90% the half-width is 1.645 × 0.7303 ≈ 1.2013.
    const Outcome typed = twoMeanInterval(a, b, TypedSigmas{1, 1}, lib);
    ASSERT_FALSE(typed.refusal);
    // The 99% row's lower bound is rounded to 8 places.
    EXPECT_EQ(intervalCells(typed.table),
              (Texts{"(-2.2013381428 , 0.2013381428)", "(-2.4313816169 , 0.4313816169)",
                     "(-2.88051411 , 0.8805141141)"}));
    // First column: n 5, mean 3, standard deviation √2.5, variance 2.5. Second column: n 3, mean
    // 4, standard deviation 2, variance 4.
    EXPECT_EQ(statisticCells(typed.table),
              (std::vector<std::string>{"5", "3", "1.58113883", "2.5", "3", "4", "2", "4"}));
    // Column 1 holds the confidence-level label, the three levels, a blank row 4 (its column 2
    // holds the basic-statistics heading), then population 1, sample size, mean, standard
    // deviation, variance and population 2.
    const std::vector<std::string> labels = {"신뢰수준", "90.0%",    "95.0%",       "99.0%",
                                             "",         "모집단 1", "표본의 크기", "평균",
                                             "표준편차", "분산",     "모집단 2"};
    for (int row = 0; row <= 10; ++row)
        EXPECT_EQ(typed.table.text(1, row), labels[static_cast<std::size_t>(row)]);
    EXPECT_EQ(typed.table.text(2, 4), "기초통계량");

    // Pooled t from the table's df-6 column: 1.943, 2.447, 3.707.
    const Outcome estimated = twoMeanInterval(a, b, std::nullopt, lib);
    // Pooled variance (4 × 2.5 + 2 × 4) / 6 = 3 gives standard error √(3 × 8/15) ≈ 1.2649, and
    // 1.943 × 1.2649 ≈ 2.4577 on either side of −1 gives the 90% row.
    EXPECT_EQ(intervalCells(estimated.table),
              (Texts{"(-3.4577221975 , 1.4577221975)", "(-4.0952373738 , 2.0952373738)",
                     "(-5.6890253145 , 3.6890253145)"}));
    // Typed σ of 0: no width at all.
    EXPECT_EQ(intervalCells(twoMeanInterval(a, b, TypedSigmas{0, 0}, lib).table),
              (Texts{"(-1 , -1)", "(-1 , -1)", "(-1 , -1)"}));
}

TEST(TwoMeanInterval, EachSampleNeedsTwoValues) {
    const StatFunctions lib = test::library();
    const std::vector<double> enough = {1, 2, 3};
    for (const auto& [first, second] :
         {std::pair<std::vector<double>, std::vector<double>>{{1}, enough}, {enough, {}}}) {
        // A one-value first column and an empty second column bring the same too-few refusal and
        // the independent-comparison log line.
        const Outcome out = twoMeanInterval(first, second, std::nullopt, lib);
        ASSERT_TRUE(out.refusal);
        EXPECT_EQ(out.refusal->message, "자료의 수가 적어 추정을 실행할 수 없습니다");
        EXPECT_EQ(out.refusal->logLine, "모평균차의 추정(독립비교)이 취소되었습니다");
    }
}

TEST(PairedMeanInterval, WorkedExamples) {
    const StatFunctions lib = test::library();
    const std::vector<double> a = {5, 7, 9, 11};
    const std::vector<double> b = {4, 6, 9, 8};
    // The differences 1, 1, 0, 3 have mean 1.25 and standard deviation ≈ 1.2583, so the standard
    // error is ≈ 0.6292, and 2.353 × 0.6292 ≈ 1.4804 gives the 90% row.
    const Outcome out = pairedMeanInterval(pairs(a, b), lib);
    ASSERT_FALSE(out.refusal);
    // t of df 3 from the table: 2.353, 3.182, 5.841.
    EXPECT_EQ(intervalCells(out.table),
              (Texts{"(-0.2303967022 , 2.7303967022)", "(-0.7519644311 , 3.2519644311)",
                     "(-2.4248819114 , 4.9248819114)"}));
    // The statistics describe each column, not the differences: 5, 7, 9, 11 has mean 8 and
    // variance 20/3, and 4, 6, 9, 8 has mean 6.75 and variance 59/12.
    EXPECT_EQ(statisticCells(out.table),
              (std::vector<std::string>{"4", "8", "2.5819888975", "6.6666666667", "4", "6.75",
                                        "2.2173557826", "4.9166666667"}));

    // Swapped columns: (a , b) becomes (−b , −a).
    EXPECT_EQ(pairedMeanInterval(pairs(b, a), lib).table.text(2, 1),
              "(-2.7303967022 , 0.2303967022)");
    // Identical columns: no difference and no spread.
    EXPECT_EQ(intervalCells(pairedMeanInterval(pairs(a, a), lib).table),
              (Texts{"(0 , 0)", "(0 , 0)", "(0 , 0)"}));
    // Rows empty in both columns are skipped.
    std::vector<PairedRow> withGaps = pairs(a, b);
    withGaps.insert(withGaps.begin() + 2, PairedRow{});
    // A row with neither column present leaves the 95% interval unchanged, so it counts neither as
    // a pair nor as an unmatched value.
    EXPECT_EQ(pairedMeanInterval(withGaps, lib).table.text(2, 2), "(-0.7519644311 , 3.2519644311)");
}

TEST(PairedMeanInterval, Refusals) {
    const StatFunctions lib = test::library();
    // Three full pairs plus one row holding only the first column, so the two columns' counts
    // differ.
    std::vector<PairedRow> unpaired = pairs({1, 2, 3}, {2, 3, 5});
    unpaired.push_back({true, false, 4, 0});
    const struct {
        std::vector<PairedRow> rows;
        std::string message;
    } cases[] = {
        {unpaired, "자료의 수가 동일하지 않아 추정을 실행할 수 없습니다"},
        {pairs({1}, {2}), "자료의 수가 적어 추정을 실행할 수 없습니다"},
        {{}, "자료의 수가 적어 추정을 실행할 수 없습니다"},
    };
    // A single pair and no rows at all both bring the too-few text, and every case shares the
    // paired-comparison log line.
    for (const auto& c : cases) {
        const Outcome out = pairedMeanInterval(c.rows, lib);
        ASSERT_TRUE(out.refusal);
        EXPECT_EQ(out.refusal->message, c.message);
        EXPECT_EQ(out.refusal->logLine, "모평균차의 추정(대응비교)이 취소되었습니다");
    }
}

// --- Two-sample t tests --------------------------------------------------------------------------

TEST(TwoSampleTTests, PooledAndWelchAgainstTheExactDistributions) {
    const StatFunctions lib = test::library();
    const struct {
        std::vector<double> a;
        std::vector<double> b;
        std::string pooledT;
        Texts pooledP;
        std::string welchT;
        Texts welchP;
    } cases[] = {
        // Welch ν = 5.882353, passed unrounded.
        {{1, 2, 3, 4, 5},
         {2, 4, 6, 8, 10},
         "t = -1.897367",
         {"0.094350", "0.952825", "0.047175"},
         "t = -1.897367",
         {"0.107531", "0.946234", "0.053766"}},
        // Different sizes; Welch ν = 7.992327.
        {{5.1, 4.9, 5.6, 5.8, 6.0, 5.2},
         {4.8, 4.7, 5.0, 5.3},
         "t = 1.980665",
         {"0.082963", "0.041482", "0.958518"},
         "t = 2.192194",
         {"0.059748", "0.029874", "0.970126"}},
    };
    for (const auto& c : cases) {
        // In the first case the variances 2.5 and 10 give pooled variance 6.25 and standard error
        // √2.5. That equals Welch's √(2.5/5 + 10/5), so both t are −3 / 1.5811 ≈ −1.897367, and
        // Welch ν = 6.25 / (0.25/4 + 4/4) ≈ 5.882.
        const Outcome out = twoSampleTTests(c.a, c.b, {"1", "3"}, 0.05, lib);
        ASSERT_FALSE(out.refusal);
        EXPECT_EQ(out.table.text(1, 1), "(분산이 같은 경우)");
        EXPECT_EQ(out.table.text(3, 4), c.pooledT);
        // The p-values come in the order two-sided, greater, less, so with a negative t the middle
        // one is near 1.
        EXPECT_EQ(test::pTexts(out.table, 2), c.pooledP);
        EXPECT_EQ(out.table.text(1, 8), "(분산이 다른 경우)");
        EXPECT_EQ(out.table.text(3, 11), c.welchT);
        EXPECT_EQ(test::pTexts(out.table, 9), c.welchP);
    }
    const ResultTable t = twoSampleTTests(cases[0].a, cases[0].b, {"1", "3"}, 0.05, lib).table;
    // At α 0.05 only the pooled less-than p of 0.047175 rejects; Welch's 0.053766, on fewer
    // degrees of freedom, keeps.
    EXPECT_EQ(test::verdicts(t, 2), (Texts{kKeep, kKeep, kReject}));
    EXPECT_EQ(test::verdicts(t, 9), (Texts{kKeep, kKeep, kKeep}));
    // The hypothesis texts are built from the column names passed in, here "1" and "3".
    EXPECT_EQ(t.text(3, 2), "모평균1= 모평균3");
    EXPECT_EQ(t.text(4, 10), "모평균1> 모평균3");
    EXPECT_EQ(t.text(4, 9), "모평균1= 모평균3");
    // Fourteen rows hold both reports, and the Welch block begins at row 8 under its own heading.
    EXPECT_EQ(t.rows, 14);
    EXPECT_EQ(t.colWidths, (std::vector<double>{22.5, 15, 31.25, 18.75, 18.75}));
}

TEST(TwoSampleTTests, EqualMeansAndTheLevel) {
    const Outcome out = twoSampleTTests(std::vector<double>{1, 2, 3}, std::vector<double>{0, 2, 4},
                                        {"1", "2"}, 0.1, test::library());
    // Both means are 2, so in each block t is 0, the two-sided p is 1 and each one-sided p is 0.5;
    // the level 0.1 is shown as 10%.
    for (int block : {2, 9}) {
        EXPECT_EQ(out.table.text(3, block + 2), "t = 0.000000");
        EXPECT_EQ(test::pTexts(out.table, block), (Texts{"1.000000", "0.500000", "0.500000"}));
        EXPECT_EQ(out.table.text(5, block + 5), "10%");
    }
}

TEST(TwoSampleTTests, Refusals) {
    const StatFunctions lib = test::library();
    const std::vector<double> enough = {1, 2, 3};
    const struct {
        std::vector<double> a;
        std::vector<double> b;
        std::string message;
    } cases[] = {
        {{1}, enough, "자료의 수가 너무 적어서 검정을 실행할 수 없습니다"},
        {enough, {}, "자료의 수가 너무 적어서 검정을 실행할 수 없습니다"},
        // Both columns constant: neither statistic has a denominator.
        {{2, 2, 2}, {5, 5}, "자료가 동일하여 검정을 실행할 수 없습니다"},
    };
    for (const auto& c : cases) {
        // Every refusal carries the difference-of-means test log line, the same one pairedTTest
        // uses.
        const Outcome out = twoSampleTTests(c.a, c.b, {"1", "2"}, 0.05, lib);
        ASSERT_TRUE(out.refusal);
        EXPECT_EQ(out.refusal->message, c.message);
        EXPECT_EQ(out.refusal->logLine, "모평균차의 검정이 취소되었습니다");
    }
    // One constant column still has a spread to test with.
    EXPECT_FALSE(
        twoSampleTTests(std::vector<double>{2, 2, 2}, enough, {"1", "2"}, 0.05, lib).refusal);
}

// --- Paired t test -------------------------------------------------------------------------------

TEST(PairedTTest, WorkedExamples) {
    const StatFunctions lib = test::library();
    const std::vector<double> a = {10, 12, 11, 14, 13};
    const std::vector<double> b = {9, 11, 11, 12, 12};
    // The differences 1, 1, 0, 2, 1 have mean 1 and variance 0.5, so t = 1 / √(0.5/5) ≈ 3.162278
    // on 4 degrees of freedom. At α 0.05 the two-sided and greater p reject and the less p keeps.
    const Outcome out = pairedTTest(pairs(a, b), 0, 0.05, lib);
    ASSERT_FALSE(out.refusal);
    EXPECT_EQ(out.table.text(3, 3), "t = 3.162278");
    EXPECT_EQ(test::pTexts(out.table, 1), (Texts{"0.034109", "0.017055", "0.982945"}));
    EXPECT_EQ(test::verdicts(out.table, 1), (Texts{kReject, kReject, kKeep}));
    // Row 1 column 3 holds the null hypothesis; row 2 columns 3, 4 and 5 hold the two-sided,
    // greater and less alternatives, in the order of the p-values.
    EXPECT_EQ(out.table.text(3, 1), "평균의 차(μD) = 0");
    EXPECT_EQ(out.table.text(3, 2), "평균의 차(μD) ≠0");
    EXPECT_EQ(out.table.text(4, 2), "평균의 차(μD) > 0");
    EXPECT_EQ(out.table.text(5, 2), "평균의 차(μD) < 0");

    // With μD = 1 the mean difference equals μD, so t is 0.
    const Outcome atMu = pairedTTest(pairs(a, b), 1, 0.05, lib);
    EXPECT_EQ(atMu.table.text(3, 3), "t = 0.000000");
    EXPECT_EQ(test::pTexts(atMu.table, 1), (Texts{"1.000000", "0.500000", "0.500000"}));

    // Swapping the columns negates t, keeps the two-sided p and exchanges the two one-sided
    // p-values.
    const Outcome swapped = pairedTTest(pairs(b, a), 0, 0.05, lib);
    EXPECT_EQ(swapped.table.text(3, 3), "t = -3.162278");
    EXPECT_EQ(test::pTexts(swapped.table, 1), (Texts{"0.034109", "0.982945", "0.017055"}));

    // μD is held in single precision and shown with at most 7 digits.
    EXPECT_EQ(pairedTTest(pairs(a, b), 0.1f, 0.05, lib).table.text(3, 1), "평균의 차(μD) = 0.1");
}

TEST(PairedTTest, Refusals) {
    const StatFunctions lib = test::library();
    std::vector<PairedRow> unpaired = pairs({1, 2}, {3, 5});
    unpaired.insert(unpaired.begin(), PairedRow{false, true, 0, 7});
    const struct {
        std::vector<PairedRow> rows;
        std::string message;
    } cases[] = {
        {unpaired, "자료의 수가 동일하지 않아 검정을 실행할 수 없습니다"},
        {pairs({1}, {2}), "자료의 수가 적어 검정을 실행할 수 없습니다"},
        // A constant offset: the differences have no spread.
        {pairs({1, 2, 3}, {0, 1, 2}), "자료의 차가 모두 같아서 검정을 실행할 수 없습니다"},
    };
    for (const auto& c : cases) {
        // A leading row with only the second column makes the counts differ. The too-few text here
        // is worded differently from twoSampleTTests', while the log line is shared with it.
        const Outcome out = pairedTTest(c.rows, 0, 0.05, lib);
        ASSERT_TRUE(out.refusal);
        EXPECT_EQ(out.refusal->message, c.message);
        EXPECT_EQ(out.refusal->logLine, "모평균차의 검정이 취소되었습니다");
    }
}

// --- Ratio of two variances ----------------------------------------------------------------------

TEST(VarianceRatioInterval, TableQuantilesUpTo120DegreesOfFreedom) {
    // s1² = 3.5, s2² = 11: F(5, 10) and F(10, 5) from the published tables (2 or 3 digits), within
    // their rounding of the exact intervals.
    const Outcome out = varianceRatioInterval(range(1, 6), range(1, 11), test::library());
    // r = 3.5/11 ≈ 0.3182. The 90% row is about r / F(0.05; 5, 10) ≈ 0.3182 / 3.33 ≈ 0.0956 up to
    // r × F(0.05; 10, 5) ≈ 0.3182 × 4.74 ≈ 1.508.
    ASSERT_FALSE(out.refusal);
    // Here the third level is 98% rather than the 99% of the mean intervals, and the table has
    // only three rows.
    EXPECT_EQ(out.table.text(1, 3), "98.0%");
    EXPECT_EQ(out.table.text(2, 0), "모분산비의 신뢰구간");
    EXPECT_TRUE(
        test::intervalNear(out.table.text(2, 1), 0.0956697680754146, 1.50661097672063, 5e-3));
    EXPECT_TRUE(
        test::intervalNear(out.table.text(2, 2), 0.0751122246113294, 2.10609455999885, 5e-3));
    EXPECT_TRUE(
        test::intervalNear(out.table.text(2, 3), 0.0564519879771904, 3.19805093349995, 5e-3));
    EXPECT_EQ(out.table.rows, 3);
}

TEST(VarianceRatioInterval, ExactQuantilesBeyond120DegreesOfFreedom) {
    const StatFunctions lib = test::library();
    // ν1 = ν2 = 199 and r = 1/4: the table's ∞ column would give (0.25 , 0.25).
    const Outcome both = varianceRatioInterval(range(0, 199), range(0, 199, 2), lib);
    EXPECT_TRUE(
        test::intervalNear(both.table.text(2, 1), 0.197888084447340, 0.315835085141935, 1e-6));
    EXPECT_TRUE(
        test::intervalNear(both.table.text(2, 3), 0.179553929512181, 0.348084835401833, 1e-6));
    // ν1 = 199 and ν2 = 10.
    const Outcome mixed = varianceRatioInterval(range(0, 199), range(1, 11), lib);
    // range(0, 199) has variance 3350 and range(1, 11) has 11, so r ≈ 304.5. The 95% bounds are r
    // divided by the upper F(199, 10) quantile and r times the upper F(10, 199) quantile.
    EXPECT_TRUE(
        test::intervalNear(mixed.table.text(2, 2), 97.7281541101764, 643.607906721792, 1e-6));
}

TEST(VarianceRatioInterval, RefusalsInTheirOrder) {
    const StatFunctions lib = test::library();
    const std::vector<double> spread = {1, 2, 4};
    const struct {
        std::vector<double> a;
        std::vector<double> b;
        std::string message;
        std::string line;
    } cases[] = {
        {{3},
         spread,
         "자료의 수가 너무 적어서 추정을 실행할 수 없습니다",
         "모분산비의 추정이 취소되었습니다"},
        // A column with no number at all is refused like one with a single number.
        {{},
         spread,
         "자료의 수가 너무 적어서 추정을 실행할 수 없습니다",
         "모분산비의 추정이 취소되었습니다"},
        {{4, 4}, {}, "자료가 동일하여 추정을 실행할 수 없습니다", "분산비의 추정이 취소되었습니다"},
        {spread,
         {1},
         "자료의 수가 너무 적어서 추정을 실행할 수 없습니다",
         "분산비의 추정이 취소되었습니다"},
        {spread,
         {},
         "자료의 수가 너무 적어서 추정을 실행할 수 없습니다",
         "분산비의 추정이 취소되었습니다"},
        {spread,
         {6, 6, 6},
         "자료가 동일하여 추정을 실행할 수 없습니다",
         "분산비의 추정이 취소되었습니다"},
    };
    // The cases follow the order of checks: the first column's size, then its spread, then the
    // second column's size and spread. Only the first column's size refusal uses the log line
    // naming population variances.
    for (const auto& c : cases) {
        const Outcome out = varianceRatioInterval(c.a, c.b, lib);
        ASSERT_TRUE(out.refusal) << c.message;
        EXPECT_EQ(out.refusal->message, c.message);
        EXPECT_EQ(out.refusal->logLine, c.line);
    }
}

TEST(VarianceRatioTest, WorkedExampleAndSwappedColumns) {
    const StatFunctions lib = test::library();
    // Column 1…11 has variance 11 and column 1…6 has 3.5, so F = 11/3.5 ≈ 3.142857 on 10 and 5
    // degrees of freedom; the two-sided p is twice the smaller one-sided p.
    const Outcome out = varianceRatioTest(range(1, 11), range(1, 6), {"1", "2"}, 0.05, lib);
    ASSERT_FALSE(out.refusal);
    // Reference: p(>) 0.1090656367, p(≠) 0.2181312734.
    EXPECT_EQ(out.table.text(3, 3), "F = 3.142857");
    EXPECT_EQ(test::pTexts(out.table, 1), (Texts{"0.218131", "0.109066", "0.890934"}));
    // Every p exceeds 0.05, so all three hypotheses are kept.
    EXPECT_EQ(test::verdicts(out.table, 1), (Texts{kKeep, kKeep, kKeep}));
    EXPECT_EQ(out.table.text(3, 1), "모분산1= 모분산2");
    EXPECT_EQ(out.table.text(5, 2), "모분산1< 모분산2");

    // Swapping the columns and their names inverts F to 3.5/11 ≈ 0.318182 and exchanges the
    // one-sided p-values.
    const Outcome swapped = varianceRatioTest(range(1, 6), range(1, 11), {"2", "1"}, 0.05, lib);
    EXPECT_EQ(swapped.table.text(3, 3), "F = 0.318182");
    EXPECT_EQ(test::pTexts(swapped.table, 1), (Texts{"0.218131", "0.890934", "0.109066"}));
}

TEST(VarianceRatioTest, Refusals) {
    const StatFunctions lib = test::library();
    const std::vector<double> spread = {1, 2, 4};
    const struct {
        std::vector<double> a;
        std::vector<double> b;
        std::string message;
    } cases[] = {
        {{1}, spread, "자료의 수가 너무 적어서 검정을 실행할 수 없습니다"},
        {spread, {}, "자료의 수가 너무 적어서 검정을 실행할 수 없습니다"},
        {spread, {3, 3}, "유효한 자료를 선택하세요"},
    };
    // Too few values in either column is refused as in the interval. A constant second column,
    // though, brings a select-valid-data message instead of the identical-data one.
    for (const auto& c : cases) {
        const Outcome out = varianceRatioTest(c.a, c.b, {"1", "2"}, 0.05, lib);
        ASSERT_TRUE(out.refusal);
        EXPECT_EQ(out.refusal->message, c.message);
        EXPECT_EQ(out.refusal->logLine, "모분산비의 검정이 취소되었습니다");
    }
}

}  // namespace
}  // namespace tarvo::inference
