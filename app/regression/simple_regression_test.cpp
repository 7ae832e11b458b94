/*
 * Checks fitRegression against hand-worked and high-precision numbers and against shifted and
 * rescaled copies of one data set. It also covers near and exact fits, each refusal message with
 * its logCancel flag, and the scatter header for each sign of slope and intercept. Cells come
 * either through readCell, as text typed into a sheet, or directly as numeric values.
 */
#include "app/regression/simple_regression.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/libbind/library_stat_functions.h"

namespace tarvo::regression {
namespace {

const StatFunctions kLib = libraryStatFunctions();

// Parses each text as a sheet cell, so empty or non-numeric texts give non-numeric cells.
std::vector<CellValue> cells(const std::vector<const char*>& texts) {
    std::vector<CellValue> out;
    for (const char* t : texts) out.push_back(readCell(t));
    return out;
}

// Builds numeric cells directly, with no text round trip, so every value keeps all its bits.
std::vector<CellValue> numbers(const std::vector<double>& values) {
    std::vector<CellValue> out;
    for (double v : values) out.push_back({true, v});
    return out;
}

TEST(SimpleRegression, WorkedExample) {
    // By hand: both means are 2, and the deviations are (-1, 0, 1) and (-1, 1, 0). So b = 1/2, a =
    // 1, the fitted values are 1.5, 2, 2.5, and the residuals are -0.5, 1, -0.5 with sse 1.5. F0 =
    // 0.5 / (1.5 / 1) = 1/3.
    const RegressionResult r = fitRegression(cells({"1", "2", "3"}), cells({"1", "3", "2"}), kLib);
    ASSERT_FALSE(r.refusal);
    const RegressionFit& f = r.fit;
    EXPECT_DOUBLE_EQ(f.meanX, 2);
    EXPECT_DOUBLE_EQ(f.sxx, 2);
    EXPECT_DOUBLE_EQ(f.sxy, 1);
    EXPECT_DOUBLE_EQ(f.syy, 2);
    EXPECT_DOUBLE_EQ(f.b, 0.5);
    EXPECT_DOUBLE_EQ(f.a, 1);
    EXPECT_DOUBLE_EQ(f.r2, 0.25);
    EXPECT_DOUBLE_EQ(f.ssr, 0.5);
    EXPECT_DOUBLE_EQ(f.sse, 1.5);
    EXPECT_NEAR(f.f0, 1.0 / 3.0, 1e-15);
    // p comes through the library's F distribution, so it is checked loosely; 2/3 is above both
    // levels, hence the two negative verdicts.
    EXPECT_NEAR(f.p, 2.0 / 3.0, 1e-6);
    EXPECT_EQ(f.residuals, (std::vector<double>{-0.5, 1, -0.5}));
    EXPECT_STREQ(f.verdict5(), kNotSignificantVerdict);
    EXPECT_STREQ(f.verdict1(), kNotSignificantVerdict);
    // The adjusted R² keeps its sign.
    EXPECT_DOUBLE_EQ(f.adjustedR2, -0.5);
    EXPECT_EQ(f.residualHeader(), "결정계수(R^2) = 0.25   수정결정계수(R^2) = -0.5");
    // The residuals against the scores (-c, 0, c) give W = 0.75, just below 0.753.
    ASSERT_TRUE(f.w.w);
    EXPECT_NEAR(*f.w.w, 0.75, 1e-12);
    EXPECT_EQ(f.w.verdict(), kNotNormalVerdict);
    EXPECT_EQ(f.residualMean, 0);
    // The residuals' mean is 0 and their squares sum to 1.5, so the deviation is the root of 1.5 /
    // (3 - 1) = 0.75.
    EXPECT_EQ(f.residualSd, numtext::roundHalfEven(std::sqrt(0.75), 8));
}

TEST(SimpleRegression, AgreesWithAnIndependentReference) {
    // Slope, intercept, sums of squares and p from 40-digit arithmetic.
    const RegressionResult r = fitRegression(
        numbers({1, 2, 3, 4, 5, 6, 7, 8}), numbers({2.3, 2.9, 4.1, 4.4, 5.8, 6.1, 7.4, 7.6}), kLib);
    ASSERT_FALSE(r.refusal);
    const RegressionFit& f = r.fit;
    EXPECT_NEAR(f.b, 0.79761904761904762, 1e-13);
    EXPECT_NEAR(f.a, 1.4857142857142859, 1e-13);
    EXPECT_NEAR(f.ssr, 26.720238095238096, 1e-11);
    EXPECT_NEAR(f.sse, 0.47476190476190487, 1e-12);
    EXPECT_NEAR(f.syy, 27.195, 1e-11);
    EXPECT_NEAR(f.f0, 337.68806419257766, 1e-8);
    EXPECT_NEAR(f.p, 1.6736871187386612e-6, 1e-8);
    EXPECT_NEAR(f.r2, 0.98254230907292131, 1e-13);
    EXPECT_NEAR(f.adjustedR2, 0.97963269391840820, 1e-13);
    EXPECT_STREQ(f.verdict1(), kSignificantVerdict);
}

TEST(SimpleRegression, OffsetAndScaleKeepTheFit) {
    const std::vector<double> x{1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<double> y{2.3, 2.9, 4.1, 4.4, 5.8, 6.1, 7.4, 7.6};
    // Offsets of 1e6 and 1e8 test the centred sums against cancellation. Scales of 1e-4 and 1e-6
    // test that small data are not refused as noise.
    const struct { double offset, scale; } cases[] = {{1e6, 1}, {1e8, 1}, {0, 1e-4}, {0, 1e-6}};
    for (const auto& c : cases) {
        // Each case is labelled by offset plus scale, such as 1000001 for the first.
        SCOPED_TRACE(c.offset + c.scale);
        std::vector<double> xs, ys;
        for (std::size_t i = 0; i < x.size(); ++i) {
            xs.push_back(c.offset + c.scale * x[i]);
            ys.push_back(c.offset + c.scale * y[i]);
        }
        const RegressionResult r = fitRegression(numbers(xs), numbers(ys), kLib);
        ASSERT_FALSE(r.refusal);
        EXPECT_NEAR(r.fit.b, 0.79761904761904762, 1e-6);
        // F0 may differ from the reference by 0.1% of its value.
        EXPECT_NEAR(r.fit.f0, 337.68806419257766, 1e-3 * 337.7);
        EXPECT_GE(r.fit.sse, 0);
        EXPECT_STREQ(r.fit.verdict1(), kSignificantVerdict);
    }
}

TEST(SimpleRegression, NearAndExactlyPerfectFits) {
    // A model with noise near the last digits is significant, not refuted by cancellation.
    std::vector<double> x, y;
    for (int i = 1; i <= 10; ++i) {
        x.push_back(i);
        // For i = 1..5, (i * 7) % 5 - 2 gives 0, 2, -1, 1, -2, so the noise is a few units of 1e-9
        // around a slope of 0.1234567.
        y.push_back(0.1234567 * i + 1e-9 * ((i * 7) % 5 - 2));
    }
    RegressionResult r = fitRegression(numbers(x), numbers(y), kLib);
    ASSERT_FALSE(r.refusal);
    EXPECT_GT(r.fit.f0, 1e6);
    EXPECT_LT(r.fit.p, 1e-6);
    EXPECT_LE(r.fit.adjustedR2, 1);
    EXPECT_STREQ(r.fit.verdict1(), kSignificantVerdict);
    // Points exactly on a line: F0 infinite, p 0, and no W to form for the residuals.
    r = fitRegression(numbers({1, 2, 3, 4}), numbers({3, 5, 7, 9}), kLib);
    ASSERT_FALSE(r.refusal);
    EXPECT_TRUE(r.fit.perfectFit);
    EXPECT_TRUE(std::isinf(r.fit.f0));
    EXPECT_EQ(r.fit.p, 0);
    EXPECT_EQ(r.fit.adjustedR2, 1);
    EXPECT_STREQ(r.fit.verdict5(), kSignificantVerdict);
    EXPECT_FALSE(r.fit.w.w);
    EXPECT_EQ(r.fit.w.wText(), "W = -");
}

TEST(SimpleRegression, Refusals) {
    const char* const kSame = "자료가 동일하여 분석을 수행할 수 없습니다";
    // The cases follow the order in which fitRegression checks. The second leaves no pair at all
    // and the third only one. The last has X values that differ only in their final representable
    // step: not all equal, yet sxx stays within the noise floor. That case alone is refused with
    // logCancel false.
    const struct {
        std::vector<const char*> x, y;
        const char* message;
        bool logCancel;
    } cases[] = {
        {{"1", "", "3"}, {"1", "2", "3"}, "두 자료를 이용하여 분석을 수행할 수 없습니다", true},
        {{"", ""}, {"", "a"}, kSame, true},
        {{"2"}, {"5"}, kSame, true},
        {{"2", "2", "2"}, {"1", "2", "3"}, kSame, true},
        {{"1", "2", "3"}, {"4", "4", "4"}, kSame, true},
        {{"1", "2", "3"}, {"4", "", "5"}, "유효한 자료 개수가 동일하여야 합니다", true},
        {{"1", "2"}, {"4", "5"}, "자료의 수가 적어 분석을 수행할 수 없습니다", true},
        {{"1e16", "1e16", "10000000000000002"},
         {"1", "2", "3"},
         "선택한 자료로는 분석을 수행할 수 없습니다",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const RegressionResult r = fitRegression(cells(c.x), cells(c.y), kLib);
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(r.refusal->message, c.message);
        EXPECT_EQ(r.refusal->logCancel, c.logCancel);
    }
    // Rows with both cells empty are skipped.
    EXPECT_FALSE(
        fitRegression(cells({"1", "", "2", "3"}), cells({"1", "", "3", "2"}), kLib).refusal);
}

TEST(SimpleRegression, ScatterHeaderBySlope) {
    // One fit is reused, and each case sets a, b and absR before formatting.
    RegressionFit f;
    f.a = 1.5;
    f.absR = 0.98;
    const struct {
        double a, b, r;
        const char* text;
    } cases[] = {
        {1.5, 0.25, 0.98, " ( 회귀직선 : Y = 1.5 + 0.25 X,   상관계수(r) = 0.98 )"},
        {1.5, -0.25, 0.98, " ( 회귀직선 : Y = 1.5 -0.25 X,   상관계수(r) = -0.98 )"},
        {-1.5, 0.25, 0.98, " ( 회귀직선 : Y = -1.5 + 0.25 X,   상관계수(r) = 0.98 )"},
        {1.5, 0, 0, " ( 회귀직선 : Y = 1.5,   상관계수(r) = 0 )"},
        // A small positive slope shows as 0 at six decimals; a negative one keeps ten.
        {1.5, 4e-7, 0.5, " ( 회귀직선 : Y = 1.5 + 0 X,   상관계수(r) = 0.5 )"},
        {1.5, -4e-7, 0.5, " ( 회귀직선 : Y = 1.5 -4E-07 X,   상관계수(r) = -0.5 )"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        f.a = c.a;
        f.b = c.b;
        f.absR = c.r;
        EXPECT_EQ(f.scatterEquation(), c.text);
    }
}

}  // namespace
}  // namespace tarvo::regression
