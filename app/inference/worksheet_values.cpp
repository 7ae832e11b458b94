/*
 * Turns worksheet cells into the number lists the inference commands take: the whole selection's
 * numbers, one column's numbers, or two columns merged into one PairedRow per row. numbersByRow
 * does the reading for both column functions. It checks the column number, walks the selection's
 * rows from rowMin to rowMax and keeps each cell that parses as a number, paired with its row.
 * Both column readers reverse their result when the selection's row step is negative.
 */
#include "app/inference/worksheet_values.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "app/shell/selection_values.h"
#include "platform/grid/sheet.h"
#include "platform/numtext/numtext.h"

namespace tarvo::inference {

namespace {

// A worksheet column number from the dialog's hand-back, or none when it names no data column.
std::optional<int> columnNumber(double column) {
    // Values outside 1…kMaxExtent are refused, and so is NaN, because every comparison with it is
    // false; a fractional column such as 2.7 is truncated to 2.
    if (!(column >= 1 && column <= grid::kMaxExtent)) return std::nullopt;
    return static_cast<int>(column);
}

// The numeric cells of one column between the selection's rows, ascending by row.
std::vector<std::pair<int, double>> numbersByRow(const grid::Sheet& sheet, double column,
                                                 const NormalisedSelection& sel) {
    std::vector<std::pair<int, double>> out;
    const std::optional<int> col = columnNumber(column);
    if (!col) return out;
    sheet.forEachInColumn(*col, sel.rowMin(), sel.rowMax(),
                          [&out](int row, const std::string& text) {
                              // Cells whose text does not parse as a number leave no entry, so
                              // blanks and words are skipped.
                              if (const auto v = numtext::parseNumber(text))
                                  out.emplace_back(row, *v);
                          });
    return out;
}

}  // namespace

std::vector<double> blockValues(const grid::Sheet& sheet, const NormalisedSelection& sel) {
    return selectedNumbers(sheet, sel);
}

std::vector<double> columnValues(const grid::Sheet& sheet, double column,
                                 const NormalisedSelection& sel) {
    std::vector<double> values;
    for (const auto& [row, value] : numbersByRow(sheet, column, sel)) values.push_back(value);
    // A negative row step hands the values back from the last row to the first.
    if (sel.SelRowStep < 0) std::reverse(values.begin(), values.end());
    return values;
}

std::vector<PairedRow> pairedRows(const grid::Sheet& sheet, double column1, double column2,
                                  const NormalisedSelection& sel) {
    const auto first = numbersByRow(sheet, column1, sel);
    const auto second = numbersByRow(sheet, column2, sel);
    std::vector<PairedRow> rows;
    rows.reserve(std::max(first.size(), second.size()));
    // Both lists ascend by row: merge them, one entry per row holding a number in either.
    auto a = first.begin();
    auto b = second.begin();
    while (a != first.end() || b != second.end()) {
        PairedRow row;
        // Take the lower of the two current rows, or a's row on a tie. For example, first at rows
        // {2, 5} and second at rows {2, 3} give row 2 with both, row 3 with second only and row 5
        // with first only.
        const int at =
            b == second.end() || (a != first.end() && a->first <= b->first) ? a->first : b->first;
        if (a != first.end() && a->first == at) {
            row.hasFirst = true;
            row.first = (a++)->second;
        }
        if (b != second.end() && b->first == at) {
            row.hasSecond = true;
            row.second = (b++)->second;
        }
        rows.push_back(row);
    }
    // Reversing after the merge keeps each row's two values together.
    if (sel.SelRowStep < 0) std::reverse(rows.begin(), rows.end());
    return rows;
}

}  // namespace tarvo::inference
