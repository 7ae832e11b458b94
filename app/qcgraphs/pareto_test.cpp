#include "app/qcgraphs/pareto.h"

#include <gtest/gtest.h>

namespace tarvo::qcgraphs {
namespace {

std::vector<std::string> itemsOf(const ParetoResult& r) {
    std::vector<std::string> out;
    for (const ParetoRow& row : r.rows) out.push_back(row.item);
    return out;
}

TEST(Pareto, EqualQuantitiesFollowTheExchangeOrder) {
    struct Case {
        std::vector<std::string> items, quantities, order;
    };
    const Case cases[] = {
        {{"A", "B", "C", "D"}, {"5", "3", "5", "3"}, {"C", "A", "B", "D"}},
        {{"A", "B", "C"}, {"2", "2", "2"}, {"C", "B", "A"}},
        {{"C", "B", "A"}, {"2", "2", "2"}, {"A", "B", "C"}},
        {{"A", "B", "C", "D"}, {"1", "2", "1", "3"}, {"D", "B", "C", "A"}},
    };
    for (const Case& c : cases) {
        const ParetoResult r = computePareto(c.items, c.quantities);
        ASSERT_FALSE(r.refusal);
        EXPECT_EQ(itemsOf(r), c.order);
    }
}

TEST(Pareto, SharesAndCumulativeShares) {
    const ParetoResult r = computePareto({"A", "B", "C", "D"}, {"5", "3", "5", "3"});
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_DOUBLE_EQ(r.total, 16);
    const double shares[] = {31.25, 31.25, 18.75, 18.75};
    const double cumulative[] = {5, 10, 13, 16};
    const double cumulativeShares[] = {31.25, 62.5, 81.25, 100};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(r.rows[i].share, shares[i]);
        EXPECT_DOUBLE_EQ(r.rows[i].cumulative, cumulative[i]);
        EXPECT_DOUBLE_EQ(r.rows[i].cumulativeShare, cumulativeShares[i]);
    }
}

TEST(Pareto, OthersArePooledAndLast) {
    const ParetoResult r = computePareto({"X", "기타", "  기타 "}, {"20", "4", "6"});
    ASSERT_EQ(itemsOf(r), (std::vector<std::string>{"X", "기타"}));
    EXPECT_DOUBLE_EQ(r.rows[1].quantity, 10);
    EXPECT_DOUBLE_EQ(r.rows[0].share, 66.6667);
    EXPECT_DOUBLE_EQ(r.rows[1].share, 33.3333);
    EXPECT_DOUBLE_EQ(r.rows[1].cumulativeShare, 100);

    const ParetoResult big = computePareto({"X", "기타"}, {"1", "50"});
    EXPECT_EQ(itemsOf(big), (std::vector<std::string>{"X", "기타"}));

    // A negative others sum shows no row but still counts in the total.
    const ParetoResult negative = computePareto({"X", "기타"}, {"10", "-2"});
    EXPECT_EQ(itemsOf(negative), (std::vector<std::string>{"X"}));
    EXPECT_DOUBLE_EQ(negative.rows[0].cumulativeShare, 125);
}

TEST(Pareto, CountsAreComparedNotRows) {
    const ParetoResult r = computePareto({"A", "B", ""}, {"3", "", "5"});
    ASSERT_FALSE(r.refusal);
    ASSERT_EQ(itemsOf(r), (std::vector<std::string>{"A", "B"}));
    EXPECT_DOUBLE_EQ(r.rows[1].quantity, 0);
    EXPECT_DOUBLE_EQ(r.rows[0].share, 100);

    const ParetoResult refused = computePareto({"A", "B", "C"}, {"1", "2", ""});
    ASSERT_TRUE(refused.refusal);
    EXPECT_TRUE(refused.logCancel);
}

// A total of 0 would divide by zero in every share: refused before any window.
TEST(Pareto, ZeroTotalAndEmptyTableAreRefused) {
    EXPECT_TRUE(computePareto({"A", "B"}, {"0", "0"}).refusal);
    EXPECT_TRUE(computePareto({"A", "B"}, {"3", "-3"}).refusal);
    EXPECT_TRUE(computePareto({"기타"}, {"0"}).refusal);
}

TEST(Pareto, EntrySelections) {
    struct Case {
        ParetoRawSelection raw;
        const char* refusal;  // empty: accepted
        std::vector<int> columns;
    };
    const Case cases[] = {
        {{0, 0, false, 0, 0, 0, 0}, "유효한 자료를 입력하세요", {}},
        {{5, 2, true, -1, 1, -1, 3}, "파레토도는 두 열 이상의 선택이 필요합니다", {}},
        {{5, 2, true, 1, 1, 1, 5}, "두 열 범위을 선택하세요", {}},
        {{5, 2, true, 2, -1, 2, -1}, "두 열 범위을 선택하세요", {}},
        {{5, 1, true, -1, -1, -1, -1}, "파레토도는 두 열 이상의 선택이 필요합니다", {}},
        {{5, 2, true, 4, -1, 5, -1}, "", {2, 3, 4}},
        {{5, 2, true, 1, 1, 2, 5}, "", {1, 2}},
        {{5, 2, true, 2, 5, 1, 1}, "", {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        const ParetoEntry e = paretoEntry(c.raw);
        if (*c.refusal) {
            ASSERT_TRUE(e.refusal);
            EXPECT_EQ(*e.refusal, c.refusal);
        } else {
            EXPECT_FALSE(e.refusal);
            EXPECT_EQ(e.columns, c.columns);
        }
    }
    EXPECT_FALSE(paretoEntry({0, 0, false, 0, 0, 0, 0}).logStart);
    EXPECT_TRUE(paretoEntry({5, 2, true, 1, 1, 1, 5}).logStart);
}

}  // namespace
}  // namespace tarvo::qcgraphs
