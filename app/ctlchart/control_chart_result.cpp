/*
 * Implements the data types that a control-chart computation hands to its window. Each ResultGrid
 * column keeps a SeriesValues of numbers, where a hole means no number, plus a row-sorted list of
 * text ids. Each id is a 1-based index into texts_, a table of distinct text-and-style pairs that
 * textIds_ deduplicates. Setting a number drops any text in that row, and setting a text puts a
 * hole in the number, so a cell is always one kind. PointLabels is a view (first_, count_) over
 * either a shared list or labels made by order.
 */
#include "app/ctlchart/control_chart_result.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

#include "platform/numtext/numtext.h"

namespace tarvo {

void ControlChartSeries::resize(std::size_t points) {
    // Every series becomes `points` holes, and earlier values are dropped.
    for (auto& s : y) s.assign(points, kHole);
}

// ---------------------------------------------------------------------------
// PointLabels

PointLabels::PointLabels(std::vector<ValueLabel> labels) : count_(labels.size()) {
    // count_ was already taken from labels in the initializer list, before the vector is moved
    // here.
    list_ = std::make_shared<const std::vector<ValueLabel>>(std::move(labels));
}

PointLabels PointLabels::byOrder(std::size_t count) {
    PointLabels labels;
    // list_ stays null: the labels are made when read.
    labels.count_ = count;
    return labels;
}

ValueLabel PointLabels::operator[](std::size_t i) const {
    if (i >= count_) throw std::out_of_range("point label beyond the last");
    // first_ offsets both forms. For example, after dropFront(2) of a by-order view, label 0 is
    // "3" at x = 3.
    const std::size_t at = first_ + i;
    if (list_) return (*list_)[at];
    return {static_cast<double>(at + 1), std::to_string(at + 1)};
}

PointLabels PointLabels::dropFront(std::size_t count) const {
    PointLabels rest = *this;
    // Clamped, so dropping more than remain leaves an empty view instead of wrapping count_.
    const std::size_t dropped = std::min(count, count_);
    rest.first_ += dropped;
    rest.count_ -= dropped;
    return rest;
}

// ---------------------------------------------------------------------------
// ResultGrid

ResultGrid::ResultGrid(int columns, std::size_t rowCount)
    : columnCount(std::max(columns, 0)),
      headers(static_cast<std::size_t>(columnCount)),
      columnWidths(static_cast<std::size_t>(columnCount) + 1, 0),
      rows_(rowCount),
      columns_(static_cast<std::size_t>(columnCount)) {
    // Every cell starts with no number and no text.
    for (Column& c : columns_) c.numbers.assign(rowCount, kHole);
}

const ResultGrid::Column& ResultGrid::columnAt(int row, int column) const {
    // Only cells are valid here: row 0 (headers) and column 0 (row numbers) are rejected, as is
    // any cell past the grid.
    if (row < 1 || row > rowCount() || column < 1 || column > columnCount)
        throw std::out_of_range("result grid cell outside the grid");
    return columns_[static_cast<std::size_t>(column - 1)];
}

ResultGrid::Column& ResultGrid::columnAt(int row, int column) {
    // The non-const overload reuses the const bounds check.
    return const_cast<Column&>(std::as_const(*this).columnAt(row, column));
}

GridCell ResultGrid::at(int row, int column) const {
    const Column& c = columnAt(row, column);
    GridCell cell;
    const double number = c.numbers[static_cast<std::size_t>(row - 1)];
    // A number takes precedence; a hole means the cell may hold a text instead.
    if (!std::isnan(number)) {
        cell.number = number;
        cell.text = numtext::formatGeneral(number);
        cell.align = CellAlign::Right;
        return cell;
    }
    // Binary search, since texts is kept sorted by row.
    const auto it = std::lower_bound(c.texts.begin(), c.texts.end(), row,
                                     [](const auto& t, int r) { return t.first < r; });
    if (it != c.texts.end() && it->first == row) {
        // Ids are 1-based, hence the −1.
        const TextCell& t = texts_[it->second - 1];
        cell.text = t.text;
        cell.align = t.style.align;
        cell.color = t.style.color;
        cell.fontSize = t.style.fontSize;
        cell.bold = t.style.bold;
    }
    return cell;
}

void ResultGrid::putNumber(Column& c, int row, double value) {
    c.numbers.set(static_cast<std::size_t>(row - 1), value);
    const auto it = std::lower_bound(c.texts.begin(), c.texts.end(), row,
                                     [](const auto& t, int r) { return t.first < r; });
    // Removes any text in the same row, so the cell holds only the number.
    if (it != c.texts.end() && it->first == row) c.texts.erase(it);
}

void ResultGrid::setNumber(int row, int column, double value) {
    if (std::isnan(value)) {
        // NaN is no number to keep: its general form stands as a right-aligned text.
        setText(row, column, numtext::formatGeneral(value), CellStyle{CellAlign::Right});
        return;
    }
    putNumber(columnAt(row, column), row, value);
}

void ResultGrid::setNumbers(int column, int firstRow, const std::vector<double>& values) {
    if (values.empty()) return;
    // Both the first and last row are checked before anything is written, so a run past the grid's
    // end throws and leaves the grid unchanged.
    columnAt(firstRow, column);
    Column& c = columnAt(firstRow + static_cast<int>(values.size()) - 1, column);
    // A whole column without texts is replaced in one assignment. Otherwise each row goes through
    // putNumber, which also drops that row's text.
    if (firstRow == 1 && values.size() == rows_ && c.texts.empty()) {
        c.numbers = values;
        return;
    }
    for (std::size_t i = 0; i < values.size(); ++i)
        putNumber(c, firstRow + static_cast<int>(i), values[i]);
}

void ResultGrid::fillNumber(int column, int firstRow, int lastRow, double value) {
    if (lastRow < firstRow) return;
    columnAt(firstRow, column);
    columnAt(lastRow, column);
    Column& c = columns_[static_cast<std::size_t>(column - 1)];
    // A whole text-free column is filled in one assign. Otherwise setNumber runs per row, where a
    // NaN value becomes the text "NaN".
    if (firstRow == 1 && lastRow == rowCount() && c.texts.empty()) {
        c.numbers.assign(rows_, value);
        return;
    }
    for (int row = firstRow; row <= lastRow; ++row) setNumber(row, column, value);
}

std::uint32_t ResultGrid::textId(std::string_view text, const CellStyle& style) {
    // Packs align into bits 0–1, colour into bits 2–3, bold into bit 4 and fontSize from bit 5 up.
    // For example, Left (1) with Red (1), not bold, size 0 gives 1 | 1<<2 = 5.
    const int styleKey = static_cast<int>(style.align) | static_cast<int>(style.color) << 2 |
                         (style.bold ? 1 : 0) << 4 | style.fontSize << 5;
    // The entry is inserted with id 0 only when the pair is new. It then gets texts_.size() after
    // the push, which is its 1-based index.
    auto [it, added] = textIds_.try_emplace({std::string(text), styleKey}, 0);
    if (added) {
        texts_.push_back({std::string(text), style});
        it->second = static_cast<std::uint32_t>(texts_.size());
    }
    return it->second;
}

void ResultGrid::setText(int row, int column, std::string_view text, const CellStyle& style) {
    Column& c = columnAt(row, column);
    // A text replaces any number in that row.
    c.numbers.set(static_cast<std::size_t>(row - 1), kHole);
    auto it = std::lower_bound(c.texts.begin(), c.texts.end(), row,
                               [](const auto& t, int r) { return t.first < r; });
    const bool present = it != c.texts.end() && it->first == row;
    if (text.empty()) {
        if (present) c.texts.erase(it);
        return;
    }
    const std::uint32_t id = textId(text, style);
    if (present)
        it->second = id;
    else
        c.texts.insert(it, {row, id});
}

void ResultGrid::clear(int row, int column) { setText(row, column, {}); }

void ResultGrid::appendRows(std::size_t count) {
    rows_ += count;
    // Each column's number list follows rows_, so numbers(c) keeps one entry per row.
    for (Column& c : columns_) c.numbers.resize(rows_);
}

const SeriesValues& ResultGrid::numbers(int column) const {
    static const SeriesValues kNone;
    // A column outside the grid gets an empty static list instead of an exception.
    if (column < 1 || column > columnCount) return kNone;
    return columns_[static_cast<std::size_t>(column - 1)].numbers;
}

// ---------------------------------------------------------------------------

LimitSteps LimitSteps::of(const std::vector<double>& upper, const std::vector<double>& lower) {
    LimitSteps steps;
    const std::size_t points = std::min(upper.size(), lower.size());
    // Two x points per limit point, over the shorter of the two vectors. For example, point 1
    // spans x = 0.5 to 1.5.
    steps.x.resize(2 * points);
    steps.series.assign(2, std::vector<double>(2 * points));
    for (std::size_t k = 0; k < points; ++k) {
        const double x = static_cast<double>(k) + 1;
        steps.x[2 * k] = x - 0.5;
        steps.x[2 * k + 1] = x + 0.5;
        // The same value at both ends draws a flat step over the point.
        steps.series[0][2 * k] = steps.series[0][2 * k + 1] = upper[k];
        steps.series[1][2 * k] = steps.series[1][2 * k + 1] = lower[k];
    }
    return steps;
}

void computeDataExtent(ControlChartPanel& panel) {
    // Starting at ±infinity lets any value replace them. If they are still infinite at the end, no
    // value was found and the extent becomes a hole.
    double low = INFINITY;
    double high = -INFINITY;
    const auto take = [&low, &high](std::size_t, double v) {
        low = std::min(low, v);
        high = std::max(high, v);
    };
    // Holes in group 1 are not passed to take; NaN step values are skipped explicitly below.
    for (const auto& s : panel.series.y) s.forEachValue(take);
    for (const auto& s : panel.steps.series)
        for (double v : s)
            if (!std::isnan(v)) take(0, v);
    panel.dataMin = std::isinf(low) ? kHole : low;
    panel.dataMax = std::isinf(high) ? kHole : high;
}

}  // namespace tarvo
