#include "app/ctlchart/control_chart_result.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace tarvo {
namespace {

constexpr double H = kHole;

TEST(PointLabels, ByOrderListsAndTheFirstLeftOut) {
    const PointLabels order = PointLabels::byOrder(100000);
    ASSERT_EQ(order.size(), 100000u);
    EXPECT_EQ(order[0].text, "1");
    EXPECT_EQ(order[99999].value, 100000);
    EXPECT_EQ(order.back().text, "100000");
    const PointLabels rest = order.dropFront(1);
    EXPECT_EQ(rest.size(), 99999u);
    EXPECT_EQ(rest.front().value, 2);
    EXPECT_EQ(rest.front().text, "2");

    const PointLabels days = {{1, "월"}, {2, ""}, {3, "수"}};
    std::vector<std::string> texts;
    for (const ValueLabel& l : days.dropFront(1)) texts.push_back(l.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"", "수"}));
    EXPECT_TRUE(days.dropFront(5).empty());
    EXPECT_THROW(days[3], std::out_of_range);
}

// The cells read back as the texts the window shows: numbers in their general form and
// right-aligned, texts with their style; a limit column as one number, a column of values as
// values, and 13 legend rows appended below.
TEST(ResultGrid, CellsReadBackAsShown) {
    ResultGrid g(3, 4);
    g.setNumbers(1, 1, {10.25, 1.0 / 3, H, 1e20});
    g.fillNumber(2, 1, 4, 12.5);
    g.setText(4, 2, "* A ", CellStyle{CellAlign::Left, CellColor::Red});
    g.setNumber(1, 3, std::nan(""));  // no number: its text stands instead
    g.appendRows(13);
    g.setText(17, 1, " I : ", CellStyle{CellAlign::Default, CellColor::Default, 11});

    ASSERT_EQ(g.rowCount(), 17);
    const struct {
        int row, column;
        const char* text;
        CellAlign align;
        bool number;
    } cases[] = {
        {1, 1, "10.25", CellAlign::Right, true},
        {2, 1, "0.333333333333333", CellAlign::Right, true},
        {3, 1, "", CellAlign::Default, false},
        {4, 1, "1E+20", CellAlign::Right, true},
        {3, 2, "12.5", CellAlign::Right, true},
        {4, 2, "* A ", CellAlign::Left, false},
        {5, 2, "", CellAlign::Default, false},
        {1, 3, "NaN", CellAlign::Right, false},
        {17, 1, " I : ", CellAlign::Default, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        const GridCell cell = g.at(c.row, c.column);
        EXPECT_EQ(cell.text, c.text);
        EXPECT_EQ(cell.align, c.align);
        EXPECT_EQ(!std::isnan(cell.number), c.number);
    }
    EXPECT_EQ(g.at(4, 2).color, CellColor::Red);
    EXPECT_EQ(g.at(17, 1).fontSize, 11);

    g.clear(4, 2);
    EXPECT_EQ(g.at(4, 2).text, "");
    g.setNumber(17, 1, 5);  // a number in place of a text
    EXPECT_EQ(g.at(17, 1).text, "5");
    EXPECT_THROW(g.at(18, 1), std::out_of_range);
    EXPECT_THROW(g.setNumber(1, 4, 1), std::out_of_range);
    EXPECT_THROW(g.fillNumber(1, 1, 18, 1), std::out_of_range);
}

// A control chart of many subgroups keeps a constant limit column as one value and the
// decision codes as the few texts they are.
TEST(ResultGrid, ALongTableCostsLittleBeyondItsValues) {
    const std::size_t rows = 200000;
    ResultGrid g(3, rows);
    std::vector<double> values(rows);
    for (std::size_t k = 0; k < rows; ++k) values[k] = static_cast<double>(k) * 0.25;
    g.setNumbers(1, 1, values);
    g.fillNumber(2, 1, static_cast<int>(rows), 12.5);
    for (int r = 1; r <= static_cast<int>(rows); r += 1000) g.setText(r, 3, "* ");
    g.appendRows(13);
    EXPECT_EQ(g.at(150001, 1).text, "37500");
    EXPECT_EQ(g.at(200000, 2).text, "12.5");
    EXPECT_EQ(g.at(200001, 2).text, "");
    EXPECT_EQ(g.at(2001, 3).text, "* ");
    int texts = 0;
    g.forEachText(3, [&texts](int, const std::string&, const CellStyle&) { ++texts; });
    EXPECT_EQ(texts, 200);
}

}  // namespace
}  // namespace tarvo
