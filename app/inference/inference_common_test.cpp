// What the interval and test commands share: table columns, texts, sample summaries,
// quantiles beyond the tables and the layout of the test report.

#include "app/inference/inference_common.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/inference/inference_test_support.h"
#include "app/inference/quantile_inversion.h"
#include "app/inference/test_report.h"

namespace tarvo::inference {
namespace {

// df 1..30 map to columns 0..29. The bands 31–40, 41–50, 51–60, 61–80, 81–100, 101–120 and
// 121–1000 map to 30..36. Anything larger maps to 37, the ∞ column.
TEST(TableColumns, TTableTakesTheNextLargerTabulatedDf) {
    const struct {
        long long df;
        int column;
    } cases[] = {{1, 0},    {30, 29},   {31, 30},   {40, 30},
                 {41, 31},  {50, 31},   {51, 32},   {61, 33},
                 {80, 33},  {81, 34},   {101, 35},  {120, 35},
                 {121, 36}, {1000, 36}, {1001, 37}, {1'000'000'000'000, 37}};
    for (const auto& c : cases) EXPECT_EQ(EsttDfIndex(c.df), c.column) << "df " << c.df;
}

TEST(TableColumns, FTableColumnsByCount) {
    // Counts n at the boundaries of the columns 30 (ν 40), 31 (ν 60), 32 (ν 120) and 33 (∞).
    const struct {
        long long n;
        int column;
    } cases[] = {{2, 0},   {31, 29}, {32, 30},  {41, 30},  {42, 31},
                 {61, 31}, {62, 32}, {121, 32}, {122, 33}, {100000, 33}};
    // Each case passes the count minus one. For example, n = 32 gives ν = 31, which falls in
    // column 30 (ν 40).
    for (const auto& c : cases) EXPECT_EQ(EstFDfIndex(c.n - 1), c.column) << "n " << c.n;
}

TEST(Texts, NumbersIntervalsLevelsAndPValues) {
    EXPECT_EQ(IntervalText(-0.5, 2), "(-0.5 , 2)");
    EXPECT_EQ(IntervalText(9.5, 10.25), "(9.5 , 10.25)");
    EXPECT_EQ(plainText(12.5), "12.5");
    EXPECT_EQ(plainText(-0.75), "-0.75");
    EXPECT_EQ(plainText(0), "0");
    EXPECT_EQ(singleText(0.1f), "0.1");
    EXPECT_EQ(singleText(-0.25f), "-0.25");
    EXPECT_EQ(levelText(0.05), "5%");
    EXPECT_EQ(levelText(0.025), "2.5%");
    EXPECT_EQ(levelText(0.07), "7%");
    EXPECT_EQ(levelText(0), "0%");
    EXPECT_EQ(levelText(1), "100%");
    // p-values: rounded to 10 places, then written with six decimals.
    EXPECT_EQ(pValueText(1), "1.000000");
    // Six decimals carry 0.9999996 up to "1.000000", and 4e-7 down to "0.000000".
    EXPECT_EQ(pValueText(1 - 4e-7), "1.000000");
    EXPECT_EQ(pValueText(4e-7), "0.000000");
    EXPECT_EQ(pValueText(0.0455003), "0.045500");
    EXPECT_EQ(sixDecimals(-2, 10), "-2.000000");
    EXPECT_EQ(sixDecimals(2.38196533670165, 8), "2.381965");
}

TEST(SampleSummaries, CentredSumsKeepTheSpreadOfLargeValues) {
    // Around 1e9, squaring the values directly would swamp a spread of 1. Centring first keeps the
    // variance exact.
    const std::vector<double> offset = {1e9 + 1, 1e9 + 2, 1e9 + 3};
    const SampleSummary s = summarise(offset);
    EXPECT_EQ(s.n, 3u);
    EXPECT_DOUBLE_EQ(s.mean, 1e9 + 2);
    EXPECT_DOUBLE_EQ(s.variance, 1);
    EXPECT_FALSE(s.constant);

    // Equal values have no spread at all, whatever their magnitude.
    const std::vector<double> equal(7, 123456789.123);
    const SampleSummary e = summarise(equal);
    EXPECT_TRUE(e.constant);
    EXPECT_EQ(e.variance, 0);
    EXPECT_EQ(e.mean, 123456789.123);

    EXPECT_TRUE(std::isnan(summarise(std::vector<double>{5}).variance));
    // The squares of ±1e200 overflow a double, so the summary is not finite.
    EXPECT_FALSE(finiteSummary(summarise(std::vector<double>{1e200, -1e200})));
}

TEST(QuantileInversion, AgreesWithTheExactQuantiles) {
    const StatFunctions lib = test::library();
    // Reference quantiles computed with 30-digit arithmetic.
    EXPECT_TRUE(
        test::relativelyNear(chiSquareQuantile(lib.GetDFChisq, 0.95, 1), 3.84145882069412, 1e-7));
    EXPECT_TRUE(test::relativelyNear(chiSquareQuantile(lib.GetDFChisq, 0.975, 1000),
                                     1000 * 83583.5 / 76715.1248486582, 1e-7));
    EXPECT_TRUE(test::relativelyNear(fQuantile(lib.GetDFF, 0.95, 5, 10), 3.32583453041301, 1e-6));
    EXPECT_TRUE(test::relativelyNear(fQuantile(lib.GetDFF, 0.99, 10, 5), 10.0510172195713, 1e-6));
    // The distribution function at the quantile gives back the probability.
    for (double p : {0.005, 0.025, 0.5, 0.975, 0.995}) {
        // This round trip uses 5000 degrees of freedom, well past kLastChiDf (800), where the
        // quantile comes from inversion rather than a table.
        const double x = chiSquareQuantile(lib.GetDFChisq, p, 5000);
        EXPECT_NEAR(lib.GetDFChisq(x, 5000), p, 1e-9) << p;
    }
    // invertCdf gives NaN when the distribution function yields NaN, and when it can never reach
    // the target, here 1 against a constant 0.5.
    EXPECT_TRUE(std::isnan(invertCdf([](double) { return std::nan(""); }, 0.5)));
    EXPECT_TRUE(std::isnan(invertCdf([](double) { return 0.5; }, 1.0)));
}

TEST(TestReport, TailsVerdictsAndTheBlock) {
    // A cdf of 0.3 gives lower 0.3, upper 0.7, and twice the smaller tail (0.6) as the two-sided
    // value. At 0.5 the two-sided value is 1.
    const Tails p = tailsFromCdf(0.3);
    EXPECT_DOUBLE_EQ(p.upper, 0.7);
    EXPECT_DOUBLE_EQ(p.lower, 0.3);
    EXPECT_DOUBLE_EQ(p.twoSided, 0.6);
    EXPECT_DOUBLE_EQ(tailsFromCdf(0.5).twoSided, 1);
    EXPECT_EQ(twoSidedOf(0.9, 0.1), 0.2);

    // A p-value equal to α is not rejected; α = 0 rejects nothing.
    EXPECT_EQ(std::string(verdict(0.05, 0.05)), test::kKeep);
    EXPECT_EQ(std::string(verdict(0.0499999, 0.05)), test::kReject);
    EXPECT_EQ(std::string(verdict(0, 0)), test::kKeep);
    EXPECT_EQ(std::string(verdict(0.999, 1)), test::kReject);

    // A six-row table with the narrow widths. The block starts at row 1.
    ResultTable table = reportTable(6, kReportWidthsNarrow);
    writeReportBlock(table, 1,
                     {hypotheses("모평균 ", "12.5"), "t = 1.5", tailsFromCdf(0.99), 0.05});
    // The columns hold the alternatives ≠, > and <. A cdf of 0.99 gives them 0.02 (two-sided),
    // 0.01 (upper) and 0.99 (lower), so the first two reject at 5%.
    const std::vector<std::vector<std::string>> expected = {
        {"1. 가설", "귀무가설(H0)", "모평균 = 12.5", "모평균 = 12.5", "모평균 = 12.5"},
        {"", "대립가설(H1)", "모평균 ≠ 12.5", "모평균 > 12.5", "모평균 < 12.5"},
        {"2. 검정통계량", "", "t = 1.5", "", ""},
        {"3. 판정", "p-값", "0.020000", "0.010000", "0.990000"},
        {"", "판정", test::kReject, test::kReject, test::kKeep},
        {"", "유의수준", "5%", "5%", "5%"},
    };
    for (int row = 1; row <= 6; ++row)
        for (int col = 1; col <= 5; ++col)
            EXPECT_EQ(table.text(col, row), expected[row - 1][col - 1]) << col << "," << row;
    EXPECT_EQ(table.cols, 5);
    EXPECT_TRUE(table.headerRowHidden);
    EXPECT_EQ(table.colWidths, (std::vector<double>{12.5, 15, 18.75, 18.75, 18.75}));
    EXPECT_EQ(table.rowHeight, 15);
}

}  // namespace
}  // namespace tarvo::inference
