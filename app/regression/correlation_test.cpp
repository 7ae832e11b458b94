/*
 * Checks analyseCorrelation against fixed samples, using the statistics library bound directly
 * rather than through the window. The tests cover the t and Fisher z paths with worked numbers,
 * row pairing with gaps, stability under large offsets, the infinite statistic of a perfect fit
 * and each refusal text. Exact checks are made on the table strings, and tolerance checks on the
 * raw p-values, r and statistic.
 */
#include "app/regression/correlation.h"

#include <gtest/gtest.h>

#include "app/libbind/library_stat_functions.h"

namespace tarvo::regression {
namespace {

// Built once and shared by every test; the computation only calls through it.
const StatFunctions kLib = libraryStatFunctions();

// Each text goes through readCell, so the tests feed cells in the same form as the sheet; "", "-"
// and "x" must come out non-numeric for the pairing tests to hold.
std::vector<CellValue> cells(const std::vector<const char*>& texts) {
    std::vector<CellValue> out;
    for (const char* t : texts) out.push_back(readCell(t));
    return out;
}

// Means 3.5 and 4.5 give Sxx = 17.5, Syy = 13.5 and Sxy = 13.5, hence the variances 3.5 and 2.7, a
// covariance of 2.7 and r = 0.87831.
CorrelationInput example(std::optional<float> rho0) {
    CorrelationInput in;
    in.x = cells({"1", "2", "3", "4", "5", "6"});
    in.y = cells({"2", "4", "5", "4", "5", "7"});
    in.rho0 = rho0;
    return in;
}

// t = sqrt(6 - 2) * 0.87831 / sqrt(1 - 0.77143) = 3.674, which rejects against the two-sided and
// greater alternatives at 5% but not against the less alternative.
TEST(Correlation, WorkedExampleByTheTTest) {
    const CorrelationResult r = analyseCorrelation(example(0.0f), kLib);
    ASSERT_FALSE(r.refusal);
    const auto& t = r.table;
    EXPECT_EQ(t[2][2], "r = 0.8783100657");
    EXPECT_EQ(t[4][2], "Covariance(1,2) = 2.7");
    EXPECT_EQ(t[5][2], "Covariance(1,1) = 3.5");
    EXPECT_EQ(t[6][2], "Covariance(2,2) = 2.7");
    EXPECT_EQ(t[7][2], "   3.5");
    EXPECT_EQ(t[8][2], "   2.7");
    EXPECT_EQ(t[11][3], "상관계수 = 0");
    EXPECT_EQ(t[12][3], "상관계수 ≠ 0");
    EXPECT_EQ(t[12][6], "상관계수 > 0");
    EXPECT_EQ(t[12][7], "상관계수 < 0");
    EXPECT_EQ(t[13][3], "t = 3.674235");
    // p-values of the t distribution with 4 df, from 40-digit arithmetic.
    EXPECT_NEAR(r.p[0], 0.021311641128756726, 2e-6);
    EXPECT_NEAR(r.p[1], 0.010655820564378363, 1e-6);
    EXPECT_NEAR(r.p[2], 0.98934417943562164, 1e-6);
    EXPECT_EQ(t[15][3], "귀무가설 기각");
    EXPECT_EQ(t[15][7], "귀무가설 기각못함");
    EXPECT_EQ(t[16][3], "5%");
}

// Z = (atanh(0.87831) - atanh(0.5)) * sqrt(3) = (1.3683 - 0.5493) * 1.732 = 1.4186. The two-sided
// p of about 0.156 does not reject at 5%.
TEST(Correlation, WorkedExampleByFishersZ) {
    const CorrelationResult r = analyseCorrelation(example(0.5f), kLib);
    ASSERT_FALSE(r.refusal);
    const auto& t = r.table;
    EXPECT_EQ(t[11][3], "상관계수 = 0.5");
    EXPECT_EQ(t[12][3], "상관계수 ≠ 0.5");
    EXPECT_EQ(t[13][3], "Z = 1.418584");
    EXPECT_EQ(t[14][6], "0.0780100000");
    EXPECT_EQ(t[14][7], "0.9219900000");
    EXPECT_NEAR(r.p[0], 0.15602, 1e-5);
    EXPECT_EQ(t[15][3], "귀무가설 기각못함");
    // A negative rho0 keeps its sign in the hypothesis text.
    EXPECT_EQ(analyseCorrelation(example(-0.5f), kLib).table[12][3], "상관계수 ≠ -0.5");
}

// Rows 3 and 4 hold no number in either column, so they drop out together and leave five pairs.
TEST(Correlation, PairsByRowAndSkipsRowsWithoutNumbers) {
    CorrelationInput in;
    in.x = cells({"3.1", "4.2", "", "-", "6.3", "7.7", "8.1"});
    in.y = cells({"2.2", "2.9", "", "x", "4.1", "5.6", "5.0"});
    in.rho0 = 0.0f;
    CorrelationResult r = analyseCorrelation(in, kLib);
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.n, 5u);
    EXPECT_NEAR(r.r, 0.97552849306692561, 1e-12);
    EXPECT_NEAR(r.statistic, 7.6847294155892293, 1e-9);
    EXPECT_NEAR(r.p[0], 0.0045785114639093967, 1e-6);
    in.rho0 = 0.5f;
    r = analyseCorrelation(in, kLib);
    EXPECT_NEAR(r.statistic, 2.3281275003005001, 1e-7);
    EXPECT_NEAR(r.p[0], 0.019905334440068230, 1e-6);
}

// Shifting both columns by the same offset must leave r unchanged, which the centred sums are
// relied on to deliver.
TEST(Correlation, LargeOffsetKeepsTheCoefficient) {
    for (double offset : {1e7, 1e8, 1e12}) {
        SCOPED_TRACE(offset);
        CorrelationInput in = example(0.0f);
        for (CellValue& c : in.x) c.value += offset;
        for (CellValue& c : in.y) c.value += offset;
        const CorrelationResult r = analyseCorrelation(in, kLib);
        ASSERT_FALSE(r.refusal);
        EXPECT_NEAR(r.r, 0.87831006565367986, 1e-9);
    }
}

// y = 12 - 2x is an exact line, so r comes out as exactly -1 on both test paths.
TEST(Correlation, PerfectCorrelationGivesAnInfiniteStatistic) {
    for (float rho0 : {0.0f, 0.3f}) {
        CorrelationInput in;
        in.x = cells({"1", "2", "3", "4", "5"});
        in.y = cells({"10", "8", "6", "4", "2"});
        in.rho0 = rho0;
        const CorrelationResult r = analyseCorrelation(in, kLib);
        ASSERT_FALSE(r.refusal);
        EXPECT_EQ(r.r, -1);
        EXPECT_EQ(r.table[13][3], rho0 == 0 ? "t = -∞" : "Z = -∞");
        // With an infinite negative statistic, the lower tail is 0, so the two-sided p is 0 and
        // rejects, while the greater alternative has p = 1 and does not reject.
        EXPECT_EQ(r.table[14][3], "0.0000000000");
        EXPECT_EQ(r.table[15][3], "귀무가설 기각");
        EXPECT_EQ(r.table[15][6], "귀무가설 기각못함");
    }
}

// The cases follow the order of the checks. Constant or single-number columns come first, then
// unequal counts, then too few pairs or a missing rho0. The unpaired cases show that this check
// comes before all of those.
TEST(Correlation, Refusals) {
    const char* const kSame = "자료가 동일하여 분석을 수행할 수 없습니다";
    const char* const kCounts = "두 유효한 자료 개수가 동일하여야 합니다";
    const char* const kFew = "자료의 수가 적어 분석을 수행할 수 없습니다";
    const char* const kUnpaired = "두 자료를 이용하여 분석을 수행할 수 없습니다";
    const struct {
        std::vector<const char*> x, y;
        std::optional<float> rho0;
        const char* message;
    } cases[] = {
        {{"3", "3", "3", "3", "3"}, {"1", "2", "3", "4", "5"}, 0.0f, kSame},
        {{"1", "2", "3", "4", "5"}, {"7", "", "", "", ""}, 0.0f, kSame},
        // An empty cell of the second column is no zero: the counts differ.
        {{"1", "2", "3", "4", "5", "6"}, {"2", "4", "5", "4", "5", ""}, 0.0f, kCounts},
        {{"1", "2", "3", "4"}, {"2", "4", "5", "4"}, 0.0f, kFew},
        {{"1", "2", "3", "4", "5"}, {"2", "4", "5", "4", "5"}, std::nullopt, kFew},
        // A number beside a gap of the first column pairs with nothing: refused, not dropped,
        // and before any count is judged.
        {{"1", "2", "3", "4", "", "6"}, {"2", "4", "5", "4", "5", ""}, 0.0f, kUnpaired},
        {{"1", "2", "3", "4", "5", "6", ""}, {"", "4", "5", "4", "5", "7", "9"}, 0.0f, kUnpaired},
        {{"3", "3", "3", "3", "3", ""}, {"1", "2", "3", "4", "5", "6"}, 0.0f, kUnpaired},
        {{"1", "2"}, {"2", "4", "5"}, 0.0f, kUnpaired},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        CorrelationInput in;
        in.x = cells(c.x);
        in.y = cells(c.y);
        in.rho0 = c.rho0;
        const CorrelationResult r = analyseCorrelation(in, kLib);
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(*r.refusal, c.message);
    }
}

}  // namespace
}  // namespace tarvo::regression
