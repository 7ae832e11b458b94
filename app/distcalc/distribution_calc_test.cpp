/*
 * Tests the calculator's pure functions. ShowProbability is checked for each distribution against
 * closed forms and against both tails, and its ten-decimal text is checked too. The fixed texts
 * the binomial and hypergeometric give at the edges of their support are covered, as is the
 * hypergeometric's exactness on large populations. The suite also covers checkInputs' refusals
 * with their reset and focus boxes, and the points and axis maximum of shapeCurve. Most calls go
 * through libraryStatFunctions(), so the library's accuracy sets the tolerances. Results are
 * compared as text, or through shown as the leading number parsed back from the text.
 */
#include "app/distcalc/distribution_calc.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/libbind/library_stat_functions.h"
#include "platform/numtext/numtext.h"

namespace tarvo::distcalc {
namespace {

// Pi from acos(-1), used for the Cauchy form 0.5 + atan(x)/π of the t distribution with one degree
// of freedom.
const double kPi = std::acos(-1.0);

// Expects neither a binding failure nor a refusal, then parses the leading number of the text, so
// a result rounded to ten decimals comes back as a double. A failed expectation is recorded, but
// the parse still runs.
double shown(int position, const BoxValues& boxes, bool upper = false) {
    const Probability p = ShowProbability(position, boxes, upper, libraryStatFunctions());
    EXPECT_FALSE(p.bindingFailed);
    EXPECT_FALSE(p.refusal);
    return numtext::leadingNumber(p.text);
}

// Every distribution against closed forms and exact sums. The library's series and fractions
// stop at a relative accuracy of 3e-7, so its results agree to about 1e-7; the hypergeometric
// probabilities are exact.
TEST(Probability, AgreesWithClosedForms) {
    // One distribution, its four box values in row order, the expected lower tail (for the
    // hypergeometric, the point probability) and the allowed difference.
    struct Case {
        const char* name;
        int position;
        BoxValues boxes;
        double expected;
        double tolerance;
    };
    const double e = std::exp(1.0);
    // Just above the library's agreement of about 1e-7, and wide enough to also take in the text's
    // rounding at the tenth decimal.
    constexpr double kLibrary = 2e-7;
    // Worked sums: binomial 5, .4 at 2 is 0.07776 + 0.2592 + 0.3456 = 0.68256. Poisson 3 at 2 is
    // e^-3 (1 + 3 + 4.5). F(2, 2) at x is x / (1 + x), so 0.75 at 3. The hypergeometric uses K =
    // 10 × 0.3 = 3 successes and a sample of 4, so P(1) = 3 × 35 / 210.
    const Case cases[] = {
        {"normal 1.96", kNormal, {1.96, 0, 1, 0}, 0.9750021048517795, kLibrary},
        {"normal below the mean", kNormal, {0, 1, 1, 0}, 0.15865525393145707, kLibrary},
        {"normal scaled", kNormal, {12, 10, 2, 0}, 0.8413447460685429, kLibrary},
        {"t, 1 df (Cauchy)", kStudentT, {2, 1, 0, 0}, 0.5 + std::atan(2.0) / kPi, kLibrary},
        {"t, 2 df", kStudentT, {1, 2, 0, 0}, 0.5 + 1 / (2 * std::sqrt(3.0)), kLibrary},
        {"t, 2 df, negative", kStudentT, {-1, 2, 0, 0}, 0.5 - 1 / (2 * std::sqrt(3.0)), kLibrary},
        {"chi-square, 2 df", kChiSquare, {2, 2, 0, 0}, 1 - std::exp(-1.0), kLibrary},
        {"chi-square, 4 df", kChiSquare, {10, 4, 0, 0}, 1 - 6 * std::exp(-5.0), kLibrary},
        {"F(2, 2)", kFisherF, {3, 2, 2, 0}, 0.75, kLibrary},
        {"F(2, 10)", kFisherF, {1, 2, 10, 0}, 1 - std::pow(1.2, -5), kLibrary},
        {"binomial 5, .4", kBinomial, {2, 5, 0.4, 0}, 0.68256, kLibrary},
        {"binomial 10, .5", kBinomial, {3, 10, 0.5, 0}, 0.171875, kLibrary},
        {"Poisson 1", kPoisson, {1, 1, 0, 0}, 2 / e, kLibrary},
        {"Poisson 3", kPoisson, {2, 3, 0, 0}, 8.5 * std::exp(-3.0), kLibrary},
        {"hypergeometric, x 1", kHypergeometric, {1, 10, 0.3, 4}, 0.5, 1e-12},
        {"hypergeometric, x 0", kHypergeometric, {0, 10, 0.3, 4}, 0.1666666667, 1e-12},
        {"hypergeometric, x 3", kHypergeometric, {3, 10, 0.3, 4}, 0.0333333333, 1e-12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lower tail parsed back from the probability text.
        EXPECT_NEAR(shown(c.position, c.boxes), c.expected, c.tolerance);
        // The upper tail is the rest of the distribution function (the hypergeometric's is
        // checked apart: unticked it shows a point probability).
        if (c.position != kHypergeometric)
            EXPECT_NEAR(shown(c.position, c.boxes, true), 1 - c.expected, c.tolerance);
    }
}

TEST(Probability, TextsRoundToTenDecimals) {
    EXPECT_EQ(probabilityText(0.5), "0.5");
    EXPECT_EQ(probabilityText(1), "1");
    EXPECT_EQ(probabilityText(0.123456789049), "0.123456789");
    EXPECT_EQ(probabilityText(4.9e-11), "0");
    EXPECT_EQ(ShowProbability(kStudentT, {0, 5, 0, 0}, false, libraryStatFunctions()).text, "0.5");
    EXPECT_EQ(ShowProbability(kStudentT, {0, 5, 0, 0}, true, libraryStatFunctions()).text, "0.5");
    EXPECT_EQ(ShowProbability(kNormal, {-10, 0, 1, 0}, false, libraryStatFunctions()).text, "0");
    EXPECT_EQ(ShowProbability(kNormal, {-10, 0, 1, 0}, true, libraryStatFunctions()).text, "1");
}

// Each case gives the fixed texts with six decimals ("1.000000") or the library's shorter text
// ("1"), which tells which path answered. With p at 0 or 1 every sum is certain, and an x above n
// is past the whole support. With p = 0.4, an x of -1 still goes to the library.
TEST(Probability, BinomialFixedResultsTestTheSupportFirst) {
    struct Case {
        BoxValues boxes;
        const char* lower;
        const char* upper;
    };
    const Case cases[] = {
        {{7, 5, 0.4, 0}, "1.000000", "0.000000"},
        {{5.5, 5, 0.4, 0}, "1.000000", "0.000000"},  // 5.5 counts as 6
        {{5.4, 5, 0.4, 0}, "1", "0"},                // 5.4 counts as 5: the library answers
        {{2, 5, 0, 0}, "1.000000", "0.000000"},
        {{2, 5, 1, 0}, "0.000000", "1.000000"},
        // All n trials succeed for sure, so at most n successes is certain; with p = 0
        // fewer than none is impossible.
        {{5, 5, 1, 0}, "1.000000", "0.000000"},
        {{-1, 5, 0, 0}, "0.000000", "1.000000"},
        {{-1, 5, 0.4, 0}, "0", "1"},
    };
    for (const Case& c : cases) {
        // Both x and p are traced, since the chosen path depends on the pair.
        SCOPED_TRACE(c.boxes[0]);
        SCOPED_TRACE(c.boxes[2]);
        EXPECT_EQ(ShowProbability(kBinomial, c.boxes, false, libraryStatFunctions()).text, c.lower);
        EXPECT_EQ(ShowProbability(kBinomial, c.boxes, true, libraryStatFunctions()).text, c.upper);
    }
}

// K is N × p and the sample is box 4. A fractional x counts by its rounded value, here 2.5 as 2
// and 3.5 as 4. The last case has a point of 1 / C(100, 7), about 6.2e-11, which rounds up to the
// tenth decimal and shows as "1E-10".
TEST(Hypergeometric, SupportTailAndRounding) {
    struct Case {
        const char* name;
        BoxValues boxes;
        const char* point;
        const char* upper;
    };
    const Case cases[] = {
        // P(X > 1) = P(2) + P(3) = (63 + 7) / 210.
        {"upper tail sums the rest", {1, 10, 0.3, 4}, "0.5", "0.3333333333"},
        {"below the support", {-1, 10, 0.3, 4}, "0", "1"},
        {"above the successes", {4, 10, 0.3, 4}, "0", "0"},
        {"above the sample", {3, 10, 0.5, 2}, "0", "0"},
        {"x 2.5 counts as 2", {2.5, 10, 0.3, 4}, "0.3", "0.0333333333"},
        {"x 3.5 counts as 4", {3.5, 10, 0.3, 4}, "0", "0"},
        // 100 × 0.07 is 7.000000000000001: seven successes.
        {"successes from a rounded product", {7, 100, 0.07, 7}, "1E-10", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShowProbability(kHypergeometric, c.boxes, false, libraryStatFunctions()).text,
                  c.point);
        EXPECT_EQ(ShowProbability(kHypergeometric, c.boxes, true, libraryStatFunctions()).text,
                  c.upper);
    }
}

// Large populations against the log-gamma form in extended precision, and the whole
// distribution summing to 1.
TEST(Hypergeometric, LargePopulationsStayExact) {
    // The log of the binomial coefficient a choose b through lgamma in long double, which is
    // independent of how hypergeometric forms its terms.
    const auto lchoose = [](long double a, long double b) {
        return std::lgamma(a + 1) - std::lgamma(b + 1) - std::lgamma(a - b + 1);
    };
    struct Case {
        double N, K, n, x;
    };
    // Each case holds population N, successes K, sample n and x. The last has 1e5 draws, where the
    // point is compared with a relative tolerance of 1e-9.
    const Case cases[] = {{1000, 500, 100, 50}, {1e6, 3e5, 1e3, 290}, {1e6, 5e5, 1e5, 5e4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.N);
        const Hypergeometric h = hypergeometric(c.N, c.K, c.n, c.x);
        const long double logP =
            lchoose(c.K, c.x) + lchoose(c.N - c.K, c.n - c.x) - lchoose(c.N, c.n);
        EXPECT_NEAR(h.point, static_cast<double>(std::exp(logP)), 1e-9 * h.point);
        // lower + upper = 1 shows that lower includes the point and upper starts above it.
        EXPECT_NEAR(h.lower + h.upper, 1, 1e-12);
    }
}

// Each refusal carries its message, the boxes reset to "1" and the box that gets focus. A
// parameter check can come before the text check: the normal's zero sigma in box 3 is refused
// before "abc" in box 2. Boxes a distribution does not use are never read, and box 4 is read by
// its leading number, so "3abc" passes.
TEST(Checks, InOrderWithResetsAndFocus) {
    struct Case {
        const char* name;
        int position;
        BoxTexts texts;
        std::optional<Refusal> refusal;
    };
    // The refusal for text that does not read as a number; it resets no box and focuses box 1.
    const std::string invalid = kInvalidValue;
    const std::string df = "자유도는 0보다 큰 정수이어야 합니다";
    const Case cases[] = {
        {"normal defaults", kNormal, {"0", "1", "1", "1"}, std::nullopt},
        {"sigma before text",
         kNormal,
         {"0", "abc", "0", "1"},
         Refusal{"정규분포의 표준편차는 0보다 커야합니다", {3}, 3}},
        {"normal text", kNormal, {"0", "abc", "1", "1"}, Refusal{invalid, {}, 1}},
        {"t ignores box 3", kStudentT, {"1", "5", "abc", "-1"}, std::nullopt},
        {"t df", kStudentT, {"1", "0", "1", "1"}, Refusal{df, {2}, 2}},
        {"chi-square df", kChiSquare, {"1", "0", "1", "1"}, Refusal{df, {2, 3}, 2}},
        {"F df1", kFisherF, {"1", "-2", "-1", "1"}, Refusal{df, {2}, 2}},
        {"F df2", kFisherF, {"1", "2", "-1", "1"}, Refusal{df, {3}, 3}},
        {"F text", kFisherF, {"1", "2", "3x", "1"}, Refusal{invalid, {}, 1}},
        {"t text", kStudentT, {"x", "2", "1", "1"}, Refusal{invalid, {}, 1}},
        {"chi-square text", kChiSquare, {"1", "2 2", "1", "1"}, Refusal{invalid, {}, 1}},
        {"binomial text", kBinomial, {"1", "5", ".5p", "1"}, Refusal{invalid, {}, 1}},
        {"Poisson text", kPoisson, {"1e", "2", "1", "1"}, Refusal{invalid, {}, 1}},
        {"binomial n",
         kBinomial,
         {"1", "0", "0.5", "1"},
         Refusal{"모수 n은 0보다 큰 정수이어야 합니다", {2, 3}, 2}},
        {"binomial p",
         kBinomial,
         {"1", "5", "1.5", "1"},
         Refusal{"모수 p는 0과 1사이 값을 가져야 합니다", {2, 3}, 2}},
        {"Poisson mean",
         kPoisson,
         {"1", "-2", "1", "1"},
         Refusal{"평균은 0보다 커야 합니다", {2, 3}, 2}},
        {"N = n passes", kHypergeometric, {"1", "10", "0.3", "10"}, std::nullopt},
        {"population",
         kHypergeometric,
         {"1", "0", "0.3", "4"},
         Refusal{"N은 0보다 큰 정수이어야 합니다", {2, 3}, 2}},
        {"sample",
         kHypergeometric,
         {"1", "10", "0.3", "0"},
         Refusal{"n은 0보다 큰 정수이어야 합니다", {4}, 4}},
        {"hypergeometric text", kHypergeometric, {"1", "10", "0.3x", "4"}, Refusal{invalid, {}, 1}},
        {"n above N",
         kHypergeometric,
         {"1", "5", "0.2", "6"},
         Refusal{"n은 N보다 작은 정수이어야 합니다", {4}, 4}},
        {"hypergeometric p",
         kHypergeometric,
         {"1", "10", "2", "4"},
         Refusal{"p는 0과 1사이 값을 가져야 합니다", {2, 3}, 3}},
        {"box 4 by its number", kHypergeometric, {"1", "10", "0.3", "3abc"}, std::nullopt},
        {"fractional N",
         kHypergeometric,
         {"1", "10.5", "0.2", "4"},
         Refusal{"N은 0보다 큰 정수이어야 합니다", {}, 2}},
        {"fractional n",
         kHypergeometric,
         {"1", "10", "0.3", "2.5"},
         Refusal{"n은 0보다 큰 정수이어야 합니다", {}, 4}},
        {"fractional successes",
         kHypergeometric,
         {"1", "10", "0.25", "4"},
         Refusal{"N×p(모집단의 성공 수)는 정수이어야 합니다", {}, 3}},
        {"population too large",
         kHypergeometric,
         {"1", "2000000", "0.5", "4"},
         Refusal{"N은 1000000 이하의 정수이어야 합니다", {}, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A std::nullopt expectation means the inputs are accepted.
        EXPECT_EQ(checkInputs(c.position, c.texts), c.refusal);
    }
}

// The normal's 161 points run from -3 to 5 in steps of 0.05, so x[80] is 1. Its empty yMax leaves
// the axis as it stands, while the other curves return 1.001 times a peak. For t with 5 df the
// grid is -10..10 in steps of 0.125, and the density peaks at 0.3796067.
TEST(ShapeCurve, PointsAndAxisMaximum) {
    const ShapeCurve normal = shapeCurve(kNormal, {0, 1, 1, 0}, 1.0, libraryStatFunctions());
    ASSERT_EQ(normal.x.size(), 161u);
    EXPECT_DOUBLE_EQ(normal.x.front(), -3);
    EXPECT_NEAR(normal.x.back(), 5, 1e-12);
    EXPECT_DOUBLE_EQ(normal.y[80], 0.95 * 0.39894228 / 0.4);
    EXPECT_FALSE(normal.yMax);

    const ShapeCurve t = shapeCurve(kStudentT, {0, 5, 0, 0}, 1.0, libraryStatFunctions());
    EXPECT_DOUBLE_EQ(t.x[0], -10);
    EXPECT_DOUBLE_EQ(t.x[79], -0.125);
    EXPECT_DOUBLE_EQ(t.x[80], 0);
    EXPECT_DOUBLE_EQ(t.x[160], 10);
    ASSERT_TRUE(t.yMax);
    EXPECT_NEAR(*t.yMax, 1.001 * 0.3796067, 1e-7);
    // The maximum is the curve's own, whatever the axis showed before.
    EXPECT_EQ(shapeCurve(kStudentT, {0, 5, 0, 0}, 50.0, libraryStatFunctions()).yMax, t.yMax);

    const ShapeCurve chi = shapeCurve(kChiSquare, {1, 4, 0, 0}, 1.0, libraryStatFunctions());
    // The chi-square grid starts at 8/161 rather than 0 and ends at 8.
    EXPECT_DOUBLE_EQ(chi.x[0], 8.0 / 161);
    EXPECT_NEAR(chi.x[160], 8, 1e-12);
    EXPECT_DOUBLE_EQ(*chi.yMax, 1.001 * *std::max_element(chi.y.begin(), chi.y.end()));

    const ShapeCurve f = shapeCurve(kFisherF, {1, 5, 10, 0}, 1.0, libraryStatFunctions());
    // The F curve starts at the origin with density 0.
    EXPECT_EQ(f.x[0], 0);
    EXPECT_EQ(f.y[0], 0);
    EXPECT_DOUBLE_EQ(f.x[1], 0.05);
    EXPECT_DOUBLE_EQ(f.x[160], 4.025);

    // The first entry is the standard normal density at 0 and the last its density at 4, both to
    // eight places.
    const std::array<double, 81> table = NormalDensityTable();
    EXPECT_DOUBLE_EQ(table[0], 0.39894228);
    EXPECT_DOUBLE_EQ(table[80], 0.00013383);
}

}  // namespace
}  // namespace tarvo::distcalc
