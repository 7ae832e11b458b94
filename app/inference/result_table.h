#pragma once

// What an interval or test command hands to its window: the cell texts and the layout of the
// result grid, or the refusal to show instead. Plain data; the window side writes it into the
// grid of a table-only result window.

#include <optional>
#include <string>
#include <vector>

namespace tarvo::inference {

// Horizontal alignment codes of the result grid.
inline constexpr int kLeft = 0;
inline constexpr int kCentre = 2;

// Title of every data check of these commands.
inline constexpr const char* kCheckTitle = "자료 확인";

struct TableCell {
    int col = 0;
    int row = 0;
    std::string text;
};

// A format applied to one cell, or to a whole column with row -1; applied in order, so a cell
// style written after its column's style wins.
struct CellStyle {
    int col = 0;
    int row = -1;
    std::optional<int> align;
    std::optional<float> fontSize;
    bool grey = false;  // background RGB(240, 240, 240)
};

struct ResultTable {
    int cols = 0;
    int rows = 0;
    std::vector<TableCell> cells;
    std::vector<CellStyle> styles;
    std::vector<double> colWidths;  // columns 1, 2, ...
    int heightFirstRow = 0;         // rows heightFirstRow .. heightLastRow get rowHeight
    int heightLastRow = 0;
    double rowHeight = 0;
    bool headerRowHidden = false;  // the column-header row (row 0) carries no text

    void put(int col, int row, std::string text) { cells.push_back({col, row, std::move(text)}); }
    // The text written to a cell last, "" when none.
    std::string text(int col, int row) const;
};

// A check the data failed: the warning box ("자료 확인") and the session line after it.
struct Refusal {
    std::string message;
    std::optional<std::string> logLine;
};

// The result of one command's computation: its table, or the refusal.
struct Outcome {
    std::optional<Refusal> refusal;
    ResultTable table;
};

inline Outcome refused(std::string message, std::optional<std::string> logLine) {
    Outcome out;
    out.refusal = Refusal{std::move(message), std::move(logLine)};
    return out;
}

}  // namespace tarvo::inference
