/*
 * Checks the Pareto table and entry logic against hand-traced cases. The ordering cases follow the
 * exchange sort over rows held in reverse visiting order, so ties come out in whatever order the
 * swaps leave them. Other cases cover the pooled others row, the row-by-row pairing of items and
 * quantities, the refusals of negative quantities and zero totals, and how raw selection corners
 * become column lists or refusals.
 */
#include "app/qcgraphs/pareto.h"

#include <gtest/gtest.h>

namespace tarvo::qcgraphs {
namespace {

// Item names in table order, so that order alone can be compared.
std::vector<std::string> itemsOf(const ParetoResult& r) {
    std::vector<std::string> out;
    for (const ParetoRow& row : r.rows) out.push_back(row.item);
    return out;
}

TEST(Pareto, EqualQuantitiesFollowTheExchangeOrder) {
    struct Case {
        std::vector<std::string> items, quantities, order;
    };
    // In the third case, items C, B, A are held as A, B, C, and equal quantities never swap. The
    // fourth case is held as D3 C1 B2 A1: place 0 keeps D, and place 1 takes B over C, giving D B
    // C A.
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
    // The total is 16, sorted as C5 A5 B3 D3. The shares are 5/16 = 31.25 and 3/16 = 18.75, and
    // the running totals are 5, 10, 13, 16.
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
    // Both others names trim to the same name, so 4 + 6 pool to 10, and X's share is 20/30 rounded
    // to four decimals.
    const ParetoResult r = computePareto({"X", "기타", "  기타 "}, {"20", "4", "6"});
    ASSERT_EQ(itemsOf(r), (std::vector<std::string>{"X", "기타"}));
    EXPECT_DOUBLE_EQ(r.rows[1].quantity, 10);
    EXPECT_DOUBLE_EQ(r.rows[0].share, 66.6667);
    EXPECT_DOUBLE_EQ(r.rows[1].share, 33.3333);
    EXPECT_DOUBLE_EQ(r.rows[1].cumulativeShare, 100);

    // An others pool larger than every item still comes last.
    const ParetoResult big = computePareto({"X", "기타"}, {"1", "50"});
    EXPECT_EQ(itemsOf(big), (std::vector<std::string>{"X", "기타"}));

    // Others adding up to 0 show no row; the cumulative share still ends at 100.
    const ParetoResult none = computePareto({"X", "기타"}, {"10", "0"});
    EXPECT_EQ(itemsOf(none), (std::vector<std::string>{"X"}));
    EXPECT_DOUBLE_EQ(none.rows[0].cumulativeShare, 100);
}

// Each item takes the quantity of its own row: a row with only one of the two is refused, even
// when another row makes up the count.
TEST(Pareto, ItemsAndQuantitiesArePairedRowByRow) {
    const std::string sizes =
        "선택한 두 열의 자료 크기가 같지 않습니다. 항목은 문자열, 수량은 숫자가 포함되어야 합니다";
    // Each refused case breaks on one row: B without a quantity, C without a quantity, and a
    // quantity text that is not numeric.
    const struct {
        std::vector<std::string> items, quantities;
    } refused[] = {
        {{"A", "B", ""}, {"3", "", "5"}},
        {{"A", "B", "C"}, {"1", "2", ""}},
        {{"A", "B"}, {"1", "x"}},
    };
    for (const auto& c : refused) {
        const ParetoResult r = computePareto(c.items, c.quantities);
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(*r.refusal, sizes);
        EXPECT_TRUE(r.logCancel);
    }
    // A row with neither an item nor a quantity is skipped. A and B are held reversed as B5 A3 and
    // need no swap.
    const ParetoResult gaps = computePareto({"A", "", "B"}, {"3", "", "5"});
    ASSERT_FALSE(gaps.refusal);
    EXPECT_EQ(itemsOf(gaps), (std::vector<std::string>{"B", "A"}));
}

// Shares exist only for quantities of 0 or more with a positive total: negative quantities
// (among them a negative others pool) and a total of 0 are refused before any window.
TEST(Pareto, NegativeQuantitiesAndAZeroTotalAreRefused) {
    // All five cases end before any table is built. 0 + 0 fails the positive-total check, and a
    // sheet with only an others row of 0 leaves no row. Negative quantities, the others row's
    // included, are caught by the first pass before pooling.
    const struct {
        std::vector<std::string> items, quantities;
        const char* message;
    } cases[] = {
        {{"A", "B"}, {"0", "0"}, "수량의 합계가 0이어서 점유율을 계산할 수 없습니다"},
        {{"기타"}, {"0"}, "파레토도에 나타낼 항목이 없습니다"},
        {{"A", "B"}, {"3", "-3"}, "수량은 0 이상의 숫자여야 합니다"},
        {{"A", "B"}, {"-3", "-1"}, "수량은 0 이상의 숫자여야 합니다"},
        {{"X", "기타"}, {"10", "-2"}, "수량은 0 이상의 숫자여야 합니다"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const ParetoResult r = computePareto(c.items, c.quantities);
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(*r.refusal, c.message);
        EXPECT_TRUE(r.logCancel);
    }
}

TEST(Pareto, EntrySelections) {
    struct Case {
        // The fields in order: data rows, data columns, whether a block is selected, then the two
        // corners as column, row, column, row.
        ParetoRawSelection raw;
        const char* refusal;  // empty: accepted
        std::vector<int> columns;
    };
    // The second case selects whole rows and the third a single column 1 to 1. The fourth has rows
    // of −1 but one column, so it reaches the block check. In the fifth the whole sheet has one
    // data column. The sixth clamps columns 4 to 5 to 4 to 2, and the last is a backward drag from
    // (2, 5) to (1, 1).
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
        // An empty expected text has a zero first character and marks an accepted selection.
        if (*c.refusal) {
            ASSERT_TRUE(e.refusal);
            EXPECT_EQ(*e.refusal, c.refusal);
        } else {
            EXPECT_FALSE(e.refusal);
            EXPECT_EQ(e.columns, c.columns);
        }
    }
    // logStart is false only for the empty-sheet refusal, so a selection refused later still logs
    // its start.
    EXPECT_FALSE(paretoEntry({0, 0, false, 0, 0, 0, 0}).logStart);
    EXPECT_TRUE(paretoEntry({5, 2, true, 1, 1, 1, 5}).logStart);
}

}  // namespace
}  // namespace tarvo::qcgraphs
