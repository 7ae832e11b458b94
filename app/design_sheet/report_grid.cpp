#include "app/design_sheet/report_grid.h"

#include "platform/numtext/numtext.h"

namespace tarvo::doe {

namespace {
const std::string kNoText;
}

ReportGrid::ReportGrid(int columns, int rowCount) : cols(columns) {
    columnAlign.assign(static_cast<std::size_t>(columns), kLeft);
    columnWidths.assign(static_cast<std::size_t>(columns), 0.0);
    ensureRows(rowCount);
}

void ReportGrid::ensureRows(int rowCount) {
    if (rowCount <= rows) return;
    rows = rowCount;
    cells.resize(static_cast<std::size_t>(rows),
                 std::vector<std::string>(static_cast<std::size_t>(cols)));
}

void ReportGrid::set(int col, int row, std::string text) {
    if (col < 1 || col > cols || row < 1) return;
    ensureRows(row);
    cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)] = std::move(text);
}

void ReportGrid::setRow(int row, int col, const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) set(col + static_cast<int>(i), row, texts[i]);
}

const std::string& ReportGrid::at(int col, int row) const {
    if (col < 1 || col > cols || row < 1 || row > rows) return kNoText;
    return cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)];
}

std::string roundedText(double value, int decimals) {
    return numtext::formatGeneral(numtext::roundHalfEven(value, decimals));
}

std::string countText(long long value) { return std::to_string(value); }

}  // namespace tarvo::doe
