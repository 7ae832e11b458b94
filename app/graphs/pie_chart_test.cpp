/*
 * Tests computePie directly on item and quantity text, with no sheet or window: the order of
 * slices, the pooling of "기타", the shares and label offsets, and each refusal.
 */
#include "app/graphs/pie_chart.h"

#include <gtest/gtest.h>

namespace tarvo::graphs {
namespace {

// Item names in row order, so a whole slice order is compared in one assertion.
std::vector<std::string> itemsOf(const PieResult& r) {
    std::vector<std::string> out;
    for (const PieRow& row : r.rows) out.push_back(row.item);
    return out;
}

TEST(Pie, ExchangeSortOfTheReversedRows) {
    struct Case {
        std::vector<std::string> items, quantities, order;
    };
    // First case traced: the rows enter reversed as D2 C2 B1 A3; at i = 0 only A3 beats D2 and is
    // swapped in, giving A C B D; at i = 2, D2 beats B1, giving A C D B.
    const Case cases[] = {
        {{"A", "B", "C", "D"}, {"3", "1", "2", "2"}, {"A", "C", "D", "B"}},
        {{"A", "B", "C", "D"}, {"1", "2", "2", "3"}, {"D", "C", "B", "A"}},
    };
    for (const Case& c : cases) {
        const PieResult r = computePie(c.items, c.quantities);
        ASSERT_TRUE(r.refusal.isEmpty());
        EXPECT_EQ(itemsOf(r), c.order);
        // Both cases total 8, so quantities 3, 2, 2 and 1 give 37.5, 25, 25 and 12.5 percent.
        const double shares[] = {37.5, 25, 25, 12.5};
        for (std::size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(r.rows[i].share, shares[i]);
    }
}

// Past ten thousand rows the table is sorted in n log n steps: the quantities still come
// largest first.
TEST(Pie, LongTablesAreSortedToo) {
    std::vector<std::string> items, quantities;
    // 12000 rows exceed kExactSortRows, so the stable sort runs; the quantities cycle through 1 to
    // 7.
    for (int i = 0; i < 12000; ++i) {
        items.push_back("i" + std::to_string(i));
        quantities.push_back(std::to_string(i % 7 + 1));
    }
    const PieResult r = computePie(items, quantities);
    ASSERT_EQ(r.rows.size(), 12000u);
    for (std::size_t i = 1; i < r.rows.size(); ++i)
        ASSERT_GE(r.rows[i - 1].quantity, r.rows[i].quantity);
}

TEST(Pie, OtherItemsArePooledLast) {
    // The blank-padded " 기타 " is trimmed and pooled with the other one, so the others row holds 2
    // + 1 = 3; the total is 11, so X gets 5/11 and the others 3/11, rounded to 10 decimals.
    const PieResult r = computePie({"X", "기타", "Y", " 기타 "}, {"5", "2", "3", "1"});
    ASSERT_EQ(itemsOf(r), (std::vector<std::string>{"X", "Y", "기타"}));
    EXPECT_DOUBLE_EQ(r.rows[2].quantity, 3);
    EXPECT_DOUBLE_EQ(r.rows[0].share, 45.4545454545);
    EXPECT_DOUBLE_EQ(r.rows[1].share, 27.2727272727);
    EXPECT_EQ(r.rows[0].label, "X (45.4545454545%)");
    EXPECT_EQ(r.rows[2].label, "기타 (27.2727272727%)");

    // "기타1" and a name of blanks are ordinary items; others summing to 0 show no row.
    const PieResult ordinary = computePie({"기타1", "  ", "기타"}, {"2", "1", "0"});
    // The blank name is not empty before trimming, so it stays a row named ""; 기타1 with 2 sorts
    // above it with 1.
    EXPECT_EQ(itemsOf(ordinary), (std::vector<std::string>{"기타1", ""}));
}

TEST(Pie, SmallSlicesStaggerTheirLabels) {
    const PieResult r = computePie({"a", "b", "c", "d", "e"}, {"80", "11", "4", "3", "2"});
    // The shares are 80, 11, 4, 3 and 2: a and b exceed 5; c is the first small label and gets no
    // stagger, while d and e each add 15.
    const double offsets[] = {5, 5, 5, 20, 35};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(r.rows[i].labelOffset, offsets[i]);
    // A share of exactly 5 is small.
    const PieResult five = computePie({"a", "b", "c"}, {"90", "5", "5"});
    EXPECT_DOUBLE_EQ(five.rows[2].labelOffset, 20);

    // Thousands of small slices keep counting outwards without wrapping round.
    std::vector<std::string> items, quantities;
    for (int i = 0; i < 3000; ++i) {
        items.push_back("i" + std::to_string(i));
        quantities.push_back("1");
    }
    const PieResult many = computePie(items, quantities);
    ASSERT_EQ(many.rows.size(), 3000u);
    // Every slice is 1/3000 of the total, so all 3000 are small and the last one gets 2999 steps.
    EXPECT_DOUBLE_EQ(many.rows.back().labelOffset, 5 + 15.0 * 2999);
}

TEST(Pie, RefusedBeforeAnyWindow) {
    const QString unpaired = QStringLiteral(
        "선택한 두 열의 자료 크기가 같지 않습니다. 항목은 문자열, 수량은 숫자가 포함되어야 합니다");
    struct Case {
        const char* name;
        std::vector<std::string> items, quantities;
        QString refusal;
    };
    const Case cases[] = {
        // Items in rows 1 and 2, quantities in rows 2 and 3: equal counts, but unpaired.
        {"shifted rows", {"A", "B", ""}, {"", "2", "3"}, unpaired},
        {"item without a number", {"A", "B"}, {"1", "x"}, unpaired},
        {"negative quantity",
         {"A", "B"},
         {"3", "-1"},
         QStringLiteral("수량은 0보다 작을 수 없습니다")},
        {"zero total",
         {"A", "B"},
         {"0", "0"},
         QStringLiteral("수량의 합계가 0이어서 점유율을 계산할 수 없습니다")},
        {"only empty cells",
         {"", ""},
         {"", ""},
         QStringLiteral("파이 챠트에 나타낼 항목이 없습니다")},
        {"others of nothing",
         {"기타"},
         {"0"},
         QStringLiteral("파이 챠트에 나타낼 항목이 없습니다")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is refused either in the first pass or after totalling, and the result carries
        // no rows.
        const PieResult r = computePie(c.items, c.quantities);
        EXPECT_EQ(r.refusal, c.refusal);
        EXPECT_TRUE(r.rows.empty());
    }
}

}  // namespace
}  // namespace tarvo::graphs
