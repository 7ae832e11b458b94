/*
 * Tests analyseTwoway and both reports with the library's statistics functions. Rows builds
 * columns from cell texts through readCell, while numbers builds numeric cells directly. One
 * worked 2×2×2 example checks sums, degrees, p values and report cells. Other tests check the
 * interval rows, invariance to row order and response offsets, the degrees of a 2×3×2 design, and
 * a table of refusals each with its message and warning flag.
 */
#include "app/anova/twoway_anova.h"

#include <gtest/gtest.h>

#include "app/libbind/library_stat_functions.h"

namespace tarvo::anova {
namespace {

// Built once and shared by every test.
const StatFunctions kLib = libraryStatFunctions();

struct Rows {
    std::vector<CellValue> a, b, y;
    // Parses each text as a sheet cell would, so the refusal cases can use blank and non-number
    // texts.
    void add(const char* fa, const char* fb, const char* resp) {
        a.push_back(readCell(fa));
        b.push_back(readCell(fb));
        y.push_back(readCell(resp));
    }
    TwowayResult run() const { return analyseTwoway(a, b, y, kLib); }
};

// Marks every cell numeric and skips parsing.
Rows numbers(const std::vector<std::array<double, 3>>& rows) {
    Rows out;
    for (const auto& r : rows) {
        out.a.push_back({true, r[0]});
        out.b.push_back({true, r[1]});
        out.y.push_back({true, r[2]});
    }
    return out;
}

// Cell means are 2, 6, 3 and 9, with a grand mean of 5. B means 2.5 and 7.5 give 4·(6.25 + 6.25) =
// 50. Each pair differing by 2 adds 2 to the error, giving 8. Interaction residuals of ±0.5 give
// 4·0.25·2 = 2.
const std::vector<std::array<double, 3>> kExample{{1, 1, 1}, {1, 1, 3}, {1, 2, 5}, {1, 2, 7},
                                                  {2, 1, 2}, {2, 1, 4}, {2, 2, 8}, {2, 2, 10}};

TEST(TwowayAnova, WorkedExampleTable) {
    const TwowayResult r = numbers(kExample).run();
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.a, 2);
    EXPECT_EQ(r.b, 2);
    EXPECT_EQ(r.r, 2);
    EXPECT_DOUBLE_EQ(r.effA.ss, 8);
    EXPECT_DOUBLE_EQ(r.effB.ss, 50);
    EXPECT_DOUBLE_EQ(r.effAB.ss, 2);
    EXPECT_DOUBLE_EQ(r.ssE, 8);
    EXPECT_DOUBLE_EQ(r.ssT, 68);
    EXPECT_EQ(r.dfE, 4);
    EXPECT_EQ(r.dfT, 7);
    // 50 / (8 / 4) = 25.
    EXPECT_DOUBLE_EQ(r.effB.f, 25);
    // The F distribution with 1 and 4 df, from 40-digit arithmetic.
    EXPECT_NEAR(r.effA.p, 0.116116523516815594, 1e-6);
    EXPECT_NEAR(r.effB.p, 0.0074904338812745246, 1e-6);
    EXPECT_NEAR(r.effAB.p, 0.37390096630005889, 1e-6);
    std::vector<int> hidden;
    const ReportTable t = twowayReport(r, hidden);
    // 2·2 + 2 + 2 + 20 = 28.
    EXPECT_EQ(t.rowCount(), 28);
    EXPECT_EQ(t.text(3, 1), "A");
    // Row 4 is B, and its mean square is 50 / 1.
    EXPECT_EQ(t.text(4, 4), "50");
    EXPECT_EQ(t.text(4, 5), "25");
    // The error mean square is 8 / 4.
    EXPECT_EQ(t.text(6, 4), "2");
    EXPECT_EQ(t.text(7, 1), "계");
    // A's p of about 0.116 exceeds 5%, while B's p of about 0.0075 is below both levels, so rows
    // 10 and 11 agree.
    EXPECT_EQ(t.text(8, 3), "A 수준간의 차이가 없다고 말할 수 있다");
    EXPECT_EQ(t.text(10, 3), "B 수준간의 차이가 있다고 말할 수 있다");
    EXPECT_EQ(t.text(11, 3), "B 수준간의 차이가 있다고 말할 수 있다");
    EXPECT_EQ(t.text(13, 3), "상호작용에 의한 영향이 없다고 말할 수 있다");
    // a + 16 and a + b + 18.
    EXPECT_EQ(hidden, (std::vector<int>{18, 22}));
    EXPECT_EQ(t.text(23, 1), "3. 두 인자 A,B 수준조합에서의 모평균의 95% 신뢰구간");
    EXPECT_EQ(t.text(25, 1), "A1B1");
    EXPECT_EQ(t.text(28, 1), "A2B2");

    const ReportTable info = twowayTableReport(r);
    EXPECT_EQ(info.rowCount(), 13);
    EXPECT_EQ(info.text(1, 1), "1. 이원분산분석표");
    EXPECT_EQ(info.text(2, 1), "요인");
    EXPECT_EQ(info.text(3, 1), "A 인자");
    EXPECT_EQ(info.text(7, 1), "전체");
    // Ten decimals in this table (the library's F distribution is good to about 1e-8).
    EXPECT_EQ(info.text(3, 6).size(), 12u);
    EXPECT_EQ(info.text(3, 6).substr(0, 9), "0.1161165");
}

TEST(TwowayAnova, IntervalsOfLevelAndCellMeans) {
    // Means 13 and 14.5 (A), 11.5 and 16 (B), cells 11, 15, 12, 17, error SS 14 (t for 4 df).
    const TwowayResult r = numbers({{1, 1, 9},
                                    {1, 1, 13},
                                    {1, 2, 14},
                                    {1, 2, 16},
                                    {2, 1, 11},
                                    {2, 1, 13},
                                    {2, 2, 16},
                                    {2, 2, 18}})
                               .run();
    ASSERT_FALSE(r.refusal);
    EXPECT_DOUBLE_EQ(r.ssE, 14);
    // The 95% t value for 4 degrees is checked as exactly 2.776.
    EXPECT_DOUBLE_EQ(r.t, 2.776);
    std::vector<int> hidden;
    const ReportTable t = twowayReport(r, hidden);
    const auto row = [&t](int n) {
        std::vector<std::string> out;
        for (int c = 1; c <= 5; ++c) out.push_back(t.text(n, c));
        return out;
    };
    EXPECT_EQ(row(15),
              (std::vector<std::string>{"수준", "신뢰하한", "평균", "신뢰상한", "자료수"}));
    // hA = 2.776·sqrt(3.5 / 4) ≈ 2.5967 around the A1 mean of 13.
    EXPECT_EQ(row(16),
              (std::vector<std::string>{"1", "10.4032897736", "13", "15.5967102264", "4"}));
    EXPECT_EQ(row(17),
              (std::vector<std::string>{"2", "11.9032897736", "14.5", "17.0967102264", "4"}));
    EXPECT_EQ(t.text(19, 1), "2-2. B 인자수준의 모평균의 95% 신뢰구간");
    EXPECT_EQ(row(20),
              (std::vector<std::string>{"1", "8.9032897736", "11.5", "14.0967102264", "4"}));
    EXPECT_EQ(row(21),
              (std::vector<std::string>{"2", "13.4032897736", "16", "18.5967102264", "4"}));
    // hAB = 2.776·sqrt(3.5 / 2) ≈ 3.6723 around 11, over r = 2 observations.
    EXPECT_EQ(row(25),
              (std::vector<std::string>{"A1B1", "7.3276971802", "11", "14.6723028198", "2"}));
}

TEST(TwowayAnova, RowOrderNegativeResponsesAndOffsetsDoNotChangeTheTable) {
    // The same observations in another order, shifted below zero, or far from zero.
    std::vector<std::array<double, 3>> shuffled{kExample[7], kExample[2], kExample[0], kExample[5],
                                                kExample[3], kExample[6], kExample[1], kExample[4]};
    // Every offset keeps the same cells and deviations. The shift inside analyseTwoway keeps the
    // 1e9 case within 1e-6.
    for (double offset : {0.0, -20.0, 1e9}) {
        SCOPED_TRACE(offset);
        auto rows = shuffled;
        for (auto& row : rows) row[2] += offset;
        const TwowayResult r = numbers(rows).run();
        ASSERT_FALSE(r.refusal);
        EXPECT_NEAR(r.effA.ss, 8, 1e-6);
        EXPECT_NEAR(r.effB.ss, 50, 1e-6);
        EXPECT_NEAR(r.effAB.ss, 2, 1e-6);
        EXPECT_NEAR(r.ssE, 8, 1e-6);
    }
}

TEST(TwowayAnova, Degrees2By3By2) {
    std::vector<std::array<double, 3>> rows;
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 3; ++j)
            for (int k = 0; k < 2; ++k)
                rows.push_back({double(i), double(j), double(i * j + k * k + j)});
    const TwowayResult r = numbers(rows).run();
    ASSERT_FALSE(r.refusal);
    // a − 1 = 1, b − 1 = 2, (a − 1)(b − 1) = 2, dfE = 1·6 = 6 and dfT = 11.
    EXPECT_EQ(r.effA.df, 1);
    EXPECT_EQ(r.effB.df, 2);
    EXPECT_EQ(r.effAB.df, 2);
    EXPECT_EQ(r.dfE, 6);
    EXPECT_EQ(r.dfT, 11);
    EXPECT_DOUBLE_EQ(r.t, 2.447);
    std::vector<int> hidden;
    // 6 + 2 + 3 + 20 = 31.
    EXPECT_EQ(twowayReport(r, hidden).rowCount(), 31);
}

TEST(TwowayAnova, LayoutAndDataRefusals) {
    const struct {
        std::vector<std::array<const char*, 3>> rows;
        const char* message;
        bool warning;
    } cases[] = {
        // 13 observations do not divide into 2 x 3 cells.
        {{{"1", "1", "1"},
          {"1", "1", "2"},
          {"1", "2", "3"},
          {"1", "2", "4"},
          {"1", "3", "5"},
          {"1", "3", "6"},
          {"2", "1", "7"},
          {"2", "1", "8"},
          {"2", "2", "9"},
          {"2", "2", "1"},
          {"2", "3", "2"},
          {"2", "3", "3"},
          {"2", "3", "4"}},
         kUnequalReplication,
         false},
        // The right count, but one cell holds three rows and another one.
        {{{"1", "1", "1"},
          {"1", "1", "2"},
          {"1", "1", "3"},
          {"1", "2", "4"},
          {"2", "1", "5"},
          {"2", "1", "6"},
          {"2", "2", "7"},
          {"2", "2", "8"}},
         kUnequalReplication,
         false},
        // A level that never occurs (B = 3 without B = 2).
        {{{"1", "1", "1"},
          {"1", "1", "2"},
          {"1", "3", "3"},
          {"1", "3", "4"},
          {"2", "1", "5"},
          {"2", "1", "6"},
          {"2", "3", "7"},
          {"2", "3", "8"}},
         kUnequalReplication,
         false},
        // A huge level is no reason to size anything by it.
        {{{"1", "1", "1"}, {"1", "1", "2"}, {"900000000", "1", "3"}, {"1", "1", "4"}},
         kUnequalReplication,
         false},
        {{{"1", "1", "1"}, {"", "1", "2"}}, kTwoColumnsUnusable, true},
        {{{"1", "1", "1"}, {"1", "1", ""}}, kTwoColumnsUnusable, true},
        {{{"1", "1", "1"}, {"-1", "1", "2"}}, kInvalidFactor, true},
        {{{"1", "1", "1"}, {"1", "0", "2"}}, kInvalidFactor, true},
        {{{"1", "1", "1"}, {"0.4", "1", "2"}}, kInvalidFactor, true},
        {{{"1", "1", "1"}, {"1", "", "2"}}, kInvalidFactor, true},
        // One replicate, one level of a factor, no spread inside the cells, no data.
        {{{"1", "1", "1"}, {"1", "2", "2"}, {"2", "1", "3"}, {"2", "2", "4"}},
         kNotComputable,
         false},
        {{{"1", "1", "1"}, {"1", "1", "2"}, {"1", "2", "3"}, {"1", "2", "4"}},
         kNotComputable,
         false},
        {{{"1", "1", "1"},
          {"1", "1", "1"},
          {"1", "2", "3"},
          {"1", "2", "3"},
          {"2", "1", "5"},
          {"2", "1", "5"},
          {"2", "2", "7"},
          {"2", "2", "7"}},
         kNotComputable,
         false},
        {{{"", "", ""}, {"", "", ""}}, kNotComputable, false},
    };
    for (const auto& c : cases) {
        // Tags any failure with the expected message, so a failing case can be told apart.
        SCOPED_TRACE(c.message);
        Rows rows;
        for (const auto& r : c.rows) rows.add(r[0], r[1], r[2]);
        const TwowayResult r = rows.run();
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(r.refusal->message, c.message);
        EXPECT_EQ(r.refusal->warning, c.warning);
    }
    // Empty rows inside or below the block are no observations.
    Rows rows;
    for (const auto& r : kExample) {
        // std::to_string writes six decimals, e.g. "1.000000", so these rows go through text
        // parsing unlike kExample's other uses.
        rows.add(std::to_string(r[0]).c_str(), std::to_string(r[1]).c_str(),
                 std::to_string(r[2]).c_str());
        rows.add("", "", "");
    }
    // Rows blank in A and the response are skipped, so the interleaved blanks leave the 2×2×2
    // design intact.
    EXPECT_FALSE(rows.run().refusal);
}

}  // namespace
}  // namespace tarvo::anova
