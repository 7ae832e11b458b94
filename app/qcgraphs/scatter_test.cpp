/*
 * Checks computeScatter against hand-worked pairs: coefficients and header text for rising,
 * falling, flat and fractional lines. Also the totals row, data far from zero, and each refusal
 * with its cancel-line flag.
 */
#include "app/qcgraphs/scatter.h"

#include <gtest/gtest.h>

namespace tarvo::qcgraphs {
namespace {

std::vector<std::string> texts(std::initializer_list<const char*> list) {
    return {list.begin(), list.end()};
}

TEST(Scatter, RegressionLineAndHeader) {
    struct Case {
        std::vector<std::string> x, y;
        double a, b, r;
        std::string equation;
    };
    // Second case: means 2.5 and 5, sxy = −11, sxx = 5, so b = −2.2 and a = 5 + 2.2 × 2.5 = 10.5.
    // Third: sxy = 0, so b and r are 0, the header has no X term, and a is the mean 4/3.
    const Case cases[] = {
        {texts({"1", "2", "3", "4", "5"}), texts({"2", "4", "5", "4", "5"}), 2.2, 0.6,
         0.774596669241, " ( 회귀직선 : Y = 2.2 + 0.6 X,   상관계수(r) = 0.774596669241 )"},
        {texts({"1", "2", "3", "4"}), texts({"8", "6", "5", "1"}), 10.5, -2.2, 0.964763821238,
         " ( 회귀직선 : Y = 10.5 -2.2 X,   상관계수(r) = -0.964763821238 )"},
        {texts({"1", "2", "3"}), texts({"1", "2", "1"}), 1.333333333333, 0, 0,
         " ( 회귀직선 : Y = 1.333333,          상관계수(r) = 0 )"},
        {texts({"1", "2", "3"}), texts({"2", "4", "7"}), -0.666666666667, 2.5, 0.993399267799,
         " ( 회귀직선 : Y = -0.666667 + 2.5 X,   상관계수(r) = 0.993399267799 )"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equation);
        const ScatterResult r = computeScatter(c.x, c.y);
        ASSERT_FALSE(r.refusal);
        EXPECT_NEAR(r.a, c.a, 1e-12);
        EXPECT_NEAR(r.b, c.b, 1e-12);
        EXPECT_NEAR(r.r, c.r, 1e-12);
        EXPECT_EQ(r.equation(), c.equation);
    }
}

TEST(Scatter, TotalsRowHoldsMeansAndSums) {
    const ScatterResult r = computeScatter(texts({"1", "2", "3"}), texts({"2", "4", "7"}));
    ASSERT_EQ(r.table.size(), 4u);
    // Means 2 and 13/3 (4.333333 at six decimals), deviations summing to 0, sxy = 5 and sxx = 2.
    const std::array<double, 6> totals{2, 4.333333, 0, 0, 5, 2};
    for (std::size_t c = 0; c < 6; ++c) EXPECT_NEAR(r.table[3][c], totals[c], 1e-12) << c;
}

// Data far from zero: the centred sums keep the slope exact.
TEST(Scatter, LargeOffset) {
    const ScatterResult r =
        computeScatter(texts({"1000000001", "1000000002", "1000000003"}), texts({"2", "4", "6"}));
    ASSERT_FALSE(r.refusal);
    EXPECT_DOUBLE_EQ(r.b, 2);
    EXPECT_DOUBLE_EQ(r.r, 1);
}

TEST(Scatter, Refusals) {
    struct Case {
        std::vector<std::string> x, y;
        const char* message;
        bool cancel;
    };
    // First case: the empty x in row 2 has a numeric y beside it. Last case: squared deviations of
    // 1e-12 round to zero, so sxx is 0 and no cancel line is asked.
    const Case cases[] = {
        {texts({"1", "", "3"}), texts({"1", "2", "3"}),
         "두 자료를 이용하여 분석을 수행할 수 없습니다", true},
        {texts({"2", "2", "2"}), texts({"1", "2", "3"}),
         "자료가 동일하여 분석을 수행할 수 없습니다", true},
        {texts({"1", "2", "3"}), texts({"5", "5", "5"}),
         "자료가 동일하여 분석을 수행할 수 없습니다", true},
        {texts({"1", "2", "3"}), texts({"5", "6", ""}),
         "산점도는 유효한 자료 개수가 동일하여야 합니다", true},
        {texts({"", "a"}), texts({"", "b"}), "산점도는 유효한 자료 개수가 동일하여야 합니다", true},
        {texts({"1"}), texts({"1"}), "유효한 자료 개수가 2개 이상이어야 합니다", true},
        {texts({"1.000001", "1.000002", "1.000003"}), texts({"1", "3", "2"}),
         "선택한 자료로는 분석을 수행할 수 없습니다", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const ScatterResult r = computeScatter(c.x, c.y);
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(*r.refusal, c.message);
        EXPECT_EQ(r.logCancel, c.cancel);
    }
}

}  // namespace
}  // namespace tarvo::qcgraphs
