#include "app/shell/selection_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/grid/sheet.h"

namespace tarvo {
namespace {

NormalisedSelection block(int colFrom, int colTo, int rowFrom, int rowTo) {
    return {colFrom, colTo, colTo >= colFrom ? 1 : -1, rowFrom, rowTo, rowTo >= rowFrom ? 1 : -1};
}

// A cell counts when its whole text is a number: blanks around it aside, no thousands separator,
// no trailing text.
TEST(SelectedNumbers, WholeNumberTextsOnlyEachOnce) {
    grid::Sheet sheet;
    const char* texts[] = {"1", "", "2abc", " 3 ", "x", "-4.5", "1,000", "1e2"};
    for (int r = 1; r <= 8; ++r) sheet.setText(2, r, texts[r - 1]);
    EXPECT_EQ(selectedNumbers(sheet, block(2, 2, 1, 8)), (std::vector<double>{1, 3, -4.5, 100}));
    EXPECT_EQ(selectedNumbers(sheet, block(2, 2, 3, 6)), (std::vector<double>{3, -4.5}));
}

// Column by column in the order of the drag, each column's rows in the direction of the drag;
// the block arranged by the same order, empty and text cells left empty.
TEST(SelectedNumbers, ReadingOrderFollowsTheDrag) {
    grid::Sheet sheet;
    //      col 1  col 2
    // r1     1     10
    // r2     2     x
    // r3     3     30
    for (int r = 1; r <= 3; ++r) sheet.setText(1, r, std::to_string(r));
    sheet.setText(2, 1, "10");
    sheet.setText(2, 2, "x");
    sheet.setText(2, 3, "30");
    const struct {
        NormalisedSelection sel;
        std::vector<double> pooled;
    } cases[] = {
        {block(1, 2, 1, 3), {1, 2, 3, 10, 30}},
        {block(2, 1, 1, 3), {10, 30, 1, 2, 3}},
        {block(1, 2, 3, 1), {3, 2, 1, 30, 10}},
        {block(2, 1, 3, 1), {30, 10, 3, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sel.SelColFrom * 10 + c.sel.SelRowFrom);
        EXPECT_EQ(selectedNumbers(sheet, c.sel), c.pooled);
    }
    // The last row first, the second column first: (row 0, column 0) is sheet cell (2, 3).
    std::vector<std::vector<std::optional<double>>> arranged(3,
                                                             std::vector<std::optional<double>>(2));
    std::vector<std::vector<bool>> visited(3, std::vector<bool>(2, false));
    forEachSelectedCell(sheet, block(2, 1, 3, 1),
                        [&](std::size_t r, std::size_t c, std::optional<double> v) {
                            arranged[r][c] = v;
                            visited[r][c] = true;
                        });
    EXPECT_EQ(arranged[0][0], 30);
    EXPECT_EQ(arranged[0][1], 3);
    EXPECT_TRUE(visited[1][0]) << "a text is visited";
    EXPECT_FALSE(arranged[1][0]) << "and has no number";
    EXPECT_EQ(arranged[2][1], 1);

    EXPECT_EQ(selectedColumnCells(sheet, block(1, 1, 3, 1), 2),
              (std::vector<std::optional<double>>{30, std::nullopt, 10}));
    // A step pointing away from To walks nothing.
    NormalisedSelection away = block(1, 2, 1, 3);
    away.SelRowStep = -1;
    EXPECT_TRUE(selectedNumbers(sheet, away).empty());
    EXPECT_TRUE(selectedColumnCells(sheet, away, 1).empty());
}

}  // namespace
}  // namespace tarvo
