#include "app/ctlchart/control_chart_result.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace tarvo {
namespace {

constexpr double H = kHole;

// Holes compare alike, a signed zero only with itself.
void expectValues(const SeriesValues& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    const std::vector<double> all = got.values();
    for (std::size_t k = 0; k < want.size(); ++k) {
        SCOPED_TRACE(k);
        if (std::isnan(want[k])) {
            EXPECT_TRUE(std::isnan(got[k]));
            EXPECT_TRUE(std::isnan(all[k]));
        } else {
            EXPECT_EQ(got[k], want[k]);
            EXPECT_EQ(all[k], want[k]);
            EXPECT_EQ(std::signbit(got[k]), std::signbit(want[k]));
        }
    }
    std::vector<double> walked(want.size(), H);
    got.forEachValue([&walked](std::size_t k, double v) { walked[k] = v; });
    for (std::size_t k = 0; k < want.size(); ++k)
        EXPECT_EQ(std::isnan(walked[k]), std::isnan(want[k])) << k;
}

// Whatever form a series is held in, it answers like the plain list of its values: a limit line,
// a few marks, a list that changes everywhere, and each turned into another by writes.
TEST(SeriesValues, EveryFormAnswersLikeTheListOfItsValues) {
    SeriesValues limit(40, 12.5);
    std::vector<double> want(40, 12.5);
    expectValues(limit, want);
    limit.set(3, -0.0);  // a point apart from the line
    want[3] = -0.0;
    expectValues(limit, want);
    limit.set(3, 12.5);  // back on the line
    want[3] = 12.5;
    expectValues(limit, want);

    SeriesValues marks(40, H);
    std::vector<double> wantMarks(40, H);
    for (std::size_t k : {30u, 2u, 17u}) {  // out of order
        marks.set(k, static_cast<double>(k));
        wantMarks[k] = static_cast<double>(k);
    }
    expectValues(marks, wantMarks);
    for (std::size_t k = 0; k < 40; k += 3) {  // many: held whole from some point on
        marks.set(k, 1.0 + static_cast<double>(k));
        wantMarks[k] = 1.0 + static_cast<double>(k);
    }
    expectValues(marks, wantMarks);

    std::vector<double> list;
    for (int k = 0; k < 40; ++k) list.push_back(k % 5 == 0 ? H : k * 0.5);
    SeriesValues whole = list;
    expectValues(whole, list);
    whole.set(0, 7);
    list[0] = 7;
    expectValues(whole, list);

    // A list that is one value with few exceptions is as good as the line it is.
    std::vector<double> nearlyFlat(64, 3.0);
    nearlyFlat[10] = H;
    nearlyFlat[50] = 4.0;
    expectValues(SeriesValues(nearlyFlat), nearlyFlat);
}

TEST(SeriesValues, GrowingShrinkingAndAHoleInFront) {
    for (bool flat : {true, false}) {
        SCOPED_TRACE(flat);
        std::vector<double> want = flat ? std::vector<double>(20, 2.0) : std::vector<double>{};
        if (!flat)
            for (int k = 0; k < 20; ++k) want.push_back(k * 1.5);
        SeriesValues s = flat ? SeriesValues(20, 2.0) : SeriesValues(want);
        s.prependHole();
        want.insert(want.begin(), H);
        expectValues(s, want);
        s.resize(25);
        want.resize(25, H);
        expectValues(s, want);
        s.resize(5);
        want.resize(5);
        expectValues(s, want);
    }
    SeriesValues none;
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(std::isnan(none.back()));
    EXPECT_TRUE(std::isnan(none[3]));
    EXPECT_THROW(none.set(0, 1), std::out_of_range);
}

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
