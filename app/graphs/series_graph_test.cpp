/*
 * Tests readGraphColumns on an in-memory cell map, and checks boundStep and nudgedBound against
 * worked bounds.
 */
#include "app/graphs/series_graph.h"

#include <gtest/gtest.h>

#include <map>

namespace tarvo::graphs {
namespace {

class Cells {
public:
    void set(int col, int row, std::string text) { cells_[{col, row}] = std::move(text); }
    CellText reader() const {
        return [this](int col, int row) -> const std::string& {
            const auto it = cells_.find({col, row});
            // Missing cells return a reference to the empty_ member, which stays valid as long as
            // the Cells object that the reader captures.
            return it == cells_.end() ? empty_ : it->second;
        };
    }

private:
    std::map<std::pair<int, int>, std::string> cells_;
    std::string empty_;
};

TEST(GraphColumns, ItemsOrderValuesAndLabels) {
    Cells cells;
    const char* labels[] = {"a", "", "c"};
    const char* ys[] = {"12.5", "abc", " 7 "};
    const char* others[] = {"1,000", "", "-2e1"};
    for (int r = 1; r <= 3; ++r) {
        cells.set(1, r, labels[r - 1]);
        cells.set(3, r, ys[r - 1]);
        cells.set(5, r, others[r - 1]);
    }
    // Read from the bottom up: point 1 is row 3.
    const GraphContent g = readGraphColumns(cells.reader(), {1, {3, 5}, 3, 1, -1});
    ASSERT_EQ(g.series.size(), 2u);
    EXPECT_EQ(g.series[0], (std::vector<double>{7, 0, 12.5}));
    // A number with a thousands separator is no number here, so it counts as 0, not as 1.
    EXPECT_EQ(g.series[1], (std::vector<double>{-20, 0, 0}));
    EXPECT_EQ(g.seriesLabels, (QStringList{"1", "2"}));
    EXPECT_EQ(g.pointLabels, (QStringList{"c", "", "a"}));
}

TEST(GraphColumns, ByDataOrderNumbersThePoints) {
    Cells cells;
    cells.set(2, 4, "3");
    // With no X column and rows 3 to 5, only row 4 holds a value, and the points are numbered 1 to
    // 3.
    const GraphContent g = readGraphColumns(cells.reader(), {0, {2}, 3, 5, 1});
    EXPECT_EQ(g.series[0], (std::vector<double>{0, 3, 0}));
    EXPECT_EQ(g.pointLabels, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(g.seriesLabels, (QStringList{"1"}));
}

TEST(BoundStep, OneUnitOfTheLastDecimal) {
    struct Case {
        double bound, step;
    };
    // Traced: 0.125 prints as 1.250000e-01 and trims to 1.25, with 3 digits and exponent -1, so 3
    // decimals and a step of 0.001; 7.25e-9 gives 3 - 1 + 9 = 11 decimals.
    const Case cases[] = {{50, 1}, {12.5, 0.1}, {0.125, 0.001}, {-2.5, 0.1},
                          {0, 1},  {2.5, 0.1},  {0.3, 0.1},     {7.25e-9, 1e-11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bound);
        EXPECT_DOUBLE_EQ(boundStep(c.bound), c.step);
    }
}

TEST(BoundStep, OnlyABoundOnTheDataMoves) {
    struct Case {
        double bound, data;
        bool isMax;
        std::optional<double> moved;
    };
    // A bound moves only when it matches the data at 15 digits: 60 against 50 stays, and a minimum
    // of 0 moves down by 1.
    const Case cases[] = {
        {50, 50, true, 51},
        {12.5, 12.5, true, 12.6},
        {0.125, 0.125, true, 0.126},
        {-2.5, -2.5, true, -2.4},
        {0, 0, false, -1},
        {2.5, 2.5, false, 2.4},
        {60, 50, true, std::nullopt},
        {0, 0.5, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bound);
        EXPECT_EQ(nudgedBound(c.bound, c.data, c.isMax), c.moved);
    }
}

}  // namespace
}  // namespace tarvo::graphs
