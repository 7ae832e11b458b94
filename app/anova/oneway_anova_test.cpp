/*
 * Checks analyseOneway on its own, with cells read from text by readCell and the library's
 * statistical functions. It covers the sums of squares, degrees of freedom, F0, p and the written
 * table rows, and the intervals of the means and differences. It also covers the ordering of
 * rounded levels, large offsets and small scales, and each refusal with its message and warning
 * flag.
 */
#include "app/anova/oneway_anova.h"

#include <gtest/gtest.h>

#include "app/libbind/library_stat_functions.h"

namespace tarvo::anova {
namespace {

// Built once and shared by every test.
const StatFunctions kLib = libraryStatFunctions();

std::vector<CellValue> cells(const std::vector<const char*>& texts) {
    std::vector<CellValue> out;
    for (const char* t : texts) out.push_back(readCell(t));
    return out;
}

OnewayResult run(const std::vector<const char*>& f, const std::vector<const char*>& y) {
    return analyseOneway(cells(f), cells(y), kLib);
}

// ReportTable::text takes the row first and the column second, the reverse of the worksheet's
// text.
std::vector<std::string> row(const OnewayResult& r, int n) {
    std::vector<std::string> out;
    for (int c = 1; c <= 5; ++c) out.push_back(r.table.text(n, c));
    return out;
}

// Means 6, 9, 6 about the grand mean 7 give ssA = 2 × (1 + 4 + 1) = 12 and ssE = 2 + 2 + 0 = 4, so
// F0 = (12/2)/(4/3) = 4.5.
TEST(OnewayAnova, WorkedExampleTableIntervalsAndDifferences) {
    const OnewayResult r = run({"1", "1", "2", "2", "3", "3"}, {"5", "7", "8", "10", "6", "6"});
    ASSERT_FALSE(r.refusal);
    EXPECT_DOUBLE_EQ(r.ssA, 12);
    EXPECT_DOUBLE_EQ(r.ssE, 4);
    EXPECT_DOUBLE_EQ(r.ssT, 16);
    EXPECT_EQ(r.dfA, 2);
    EXPECT_EQ(r.dfE, 3);
    EXPECT_DOUBLE_EQ(r.f0, 4.5);
    EXPECT_NEAR(r.p, 0.125, 1e-6);  // the F distribution with 2 and 3 df
    EXPECT_EQ(row(r, 3), (std::vector<std::string>{"인자", "12", "2", "6", "4.5"}));
    // The error row leaves the F0 column empty.
    EXPECT_EQ(row(r, 4), (std::vector<std::string>{"오차", "4", "3", "1.3333333333", ""}));
    EXPECT_EQ(row(r, 5), (std::vector<std::string>{"계", "16", "5", "", ""}));
    EXPECT_EQ(r.table.text(6, 3), "수준간의 차이가 없다고 말할 수 있다");
    EXPECT_EQ(r.table.text(7, 3), "수준간의 차이가 없다고 말할 수 있다");
    EXPECT_DOUBLE_EQ(r.t, 3.182);
    EXPECT_EQ(row(r, 10),
              (std::vector<std::string>{"1", "3.4019078795", "6", "8.5980921205", "2"}));
    EXPECT_EQ(row(r, 11),
              (std::vector<std::string>{"2", "6.4019078795", "9", "11.5980921205", "2"}));
    // Three levels put the closing row at 3 + 10 = 13.
    EXPECT_EQ(r.hiddenRow, 13);
    EXPECT_EQ(r.table.text(13, 1), "계");
    EXPECT_EQ(r.table.text(14, 1), "3. 수준 간 모평균 차의 95% 신뢰구간");
    EXPECT_EQ(row(r, 16),
              (std::vector<std::string>{"(1 - 2)", "-6.6742571131", "-3", "0.6742571131", ""}));
    EXPECT_EQ(row(r, 17),
              (std::vector<std::string>{"(1 - 3)", "-3.6742571131", "0", "3.6742571131", ""}));
    EXPECT_EQ(row(r, 18),
              (std::vector<std::string>{"(2 - 3)", "-0.6742571131", "3", "6.6742571131", ""}));
    // 15 rows up to the pair header plus three pairs.
    EXPECT_EQ(r.table.rowCount(), 18);
}

// Replication is 3, 4 and 2 rows per level.
TEST(OnewayAnova, AgreesWithAnIndependentReference) {
    // Unequal replication; sums of squares and p from 40-digit arithmetic.
    const OnewayResult r = run({"1", "1", "1", "2", "2", "2", "2", "3", "3"},
                               {"4.2", "5.1", "4.8", "6.3", "5.9", "6.8", "6.1", "5.0", "5.4"});
    ASSERT_FALSE(r.refusal);
    EXPECT_NEAR(r.ssA, 4.5013888888888885, 1e-12);
    EXPECT_NEAR(r.ssE, 0.94749999999999931, 1e-12);
    EXPECT_NEAR(r.f0, 14.252418645558497, 1e-9);
    EXPECT_NEAR(r.p, 0.0052579178902543954, 1e-7);
    EXPECT_EQ(r.table.text(6, 3), "수준간의 차이가 있다고 말할 수 있다");
    EXPECT_EQ(r.table.text(7, 3), "수준간의 차이가 있다고 말할 수 있다");
}

// Eight rows round to five levels; the first pair, (2 - 4), lands on row 5 + 12 + 1 = 18.
TEST(OnewayAnova, LevelsInAscendingOrderWhateverTheRowOrder) {
    const OnewayResult r = run({"20", "10", "20", "30", "10", "2.5", "3.5", "2.5"},
                               {"1", "2", "3", "4", "5", "6", "7", "8"});
    ASSERT_FALSE(r.refusal);
    std::vector<long long> values;
    std::vector<std::size_t> counts;
    for (const OnewayLevel& l : r.levels) {
        values.push_back(l.value);
        counts.push_back(l.n);
    }
    // 2.5 rounds to the even 2 and 3.5 to 4.
    EXPECT_EQ(values, (std::vector<long long>{2, 4, 10, 20, 30}));
    EXPECT_EQ(counts, (std::vector<std::size_t>{2, 1, 2, 2, 1}));
    EXPECT_EQ(r.table.text(18, 1), "(2 - 4)");
}

TEST(OnewayAnova, LargeOffsetsAndSmallScalesKeepTheSums) {
    for (double offset : {1e6, 1e9, 1e12}) {
        SCOPED_TRACE(offset);
        std::vector<CellValue> f, y;
        const double values[] = {5, 7, 8, 10, 6, 6};
        for (int i = 0; i < 6; ++i) {
            // i / 2 + 1 gives levels 1, 1, 2, 2, 3, 3; the cells are built directly instead of
            // through readCell.
            f.push_back({true, static_cast<double>(i / 2 + 1)});
            y.push_back({true, offset + values[i]});
        }
        const OnewayResult r = analyseOneway(f, y, kLib);
        ASSERT_FALSE(r.refusal);
        EXPECT_NEAR(r.ssA, 12, 1e-6);
        EXPECT_NEAR(r.ssE, 4, 1e-6);
        EXPECT_NEAR(r.f0, 4.5, 1e-6);
    }
    // Responses near 1e-4 are not refused for lack of spread, and F0 stays 4.5.
    const OnewayResult small =
        run({"1", "1", "2", "2", "3", "3"}, {"5e-4", "7e-4", "8e-4", "10e-4", "6e-4", "6e-4"});
    ASSERT_FALSE(small.refusal);
    EXPECT_NEAR(small.f0, 4.5, 1e-9);
}

TEST(OnewayAnova, EqualMeansGiveZeroAndPOne) {
    // Both level means are 6, so ssA and F0 are 0 and p is 1, yet the analysis still runs.
    const OnewayResult r = run({"1", "1", "2", "2"}, {"5", "7", "7", "5"});
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.table.text(3, 2), "0");
    EXPECT_EQ(r.table.text(3, 5), "0");
    EXPECT_EQ(r.table.text(3, 6), "1");
}

TEST(OnewayAnova, Refusals) {
    const char* const kSame = "자료가 동일하여 분석을 수행할 수 없습니다";
    const char* const kCounts = "유효한 자료 개수가 동일하여야 합니다";
    const struct {
        std::vector<const char*> f, y;
        const char* message;
        bool warning;
    } cases[] = {
        {{"1", "", "2"}, {"5", "6", "7"}, kTwoColumnsUnusable, true},
        {{"1", "0", "2"}, {"5", "", "7"}, kTwoColumnsUnusable, true},
        {{"1", "-1", "2"}, {"5", "6", "7"}, kInvalidFactor, true},
        {{"1", "3000000000", "2"}, {"5", "6", "7"}, kInvalidFactor, true},
        {{"1", "1", "1"}, {"5", "6", "7"}, kSame, true},
        {{"", ""}, {"", ""}, kSame, true},
        {{"1", "2", "3"}, {"6", "6", "6"}, kSame, true},
        // A factor beside an empty response, or a factor 0 beside a response: no phantom
        // values enter a level.
        {{"1", "1", "2", "2"}, {"5", "", "7", "8"}, kCounts, true},
        {{"1", "1", "2", "2", "0"}, {"5", "6", "7", "8", "9"}, kCounts, true},
        // One level (1.2 and 1.4 both round to 1), one value per level, no spread within.
        {{"1.2", "1.4", "1.2"}, {"5", "6", "7"}, kNotComputable, false},
        {{"1", "2", "3"}, {"5", "6", "7"}, kNotComputable, false},
        {{"1", "1", "2", "2"}, {"5", "5", "7", "7"}, kNotComputable, false},
    };
    // Each case checks only the refusal message and its warning flag.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const OnewayResult r = run(c.f, c.y);
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(r.refusal->message, c.message);
        EXPECT_EQ(r.refusal->warning, c.warning);
    }
}

}  // namespace
}  // namespace tarvo::anova
