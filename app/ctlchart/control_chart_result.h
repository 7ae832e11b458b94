#pragma once

// The plain data a control-chart computation hands to its window: the result grid (numbers kept
// as numbers until shown), the series of the two charts, the value labels and the refusal of
// bad data.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/chart/series_values.h"

namespace tarvo {

inline constexpr double kHole = std::numeric_limits<double>::quiet_NaN();

// Series of chart group 1 of a control chart, numbered as the chart shows them.
enum class ControlSeries {
    Ucl = 1,
    Lcl = 2,
    Cl = 3,
    Statistic = 4,
    RunRuleOuter = 5,
    RunRuleInner = 6,
    OutOfLimitDot = 7,
    OutOfLimitOuter = 8,
    OutOfLimitInner = 9,
    UpperTwoSigma = 10,
    LowerTwoSigma = 11,
};
inline constexpr int kControlSeriesCount = 11;

using chart::IndexedIterator;
using chart::SeriesValues;

// Series of chart group 1, one value per point each. The x value of point i (0-based index) is
// i + 1.
struct ControlChartSeries {
    std::array<SeriesValues, kControlSeriesCount> y;

    SeriesValues& operator[](ControlSeries s) { return y.at(static_cast<int>(s) - 1); }
    const SeriesValues& operator[](ControlSeries s) const { return y.at(static_cast<int>(s) - 1); }
    // Every series gets `points` holes.
    void resize(std::size_t points);
};

// A text on an axis at a value (the limit labels of the second y axis, the x labels).
struct ValueLabel {
    double value = 0;
    std::string text;
};

// The x labels of a chart's points: by order ("1", "2", … at x = 1, 2, …, made when read) or
// a list (the texts of a label column). Copies share the list, so the two charts of a window
// hold their labels once.
class PointLabels {
public:
    PointLabels() = default;
    PointLabels(std::vector<ValueLabel> labels);  // NOLINT: a list of labels is labels
    PointLabels(std::initializer_list<ValueLabel> labels)
        : PointLabels(std::vector<ValueLabel>(labels)) {}
    // "1" … "count" at x = 1 … count.
    static PointLabels byOrder(std::size_t count);

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Label i (0-based); throws std::out_of_range beyond the last.
    ValueLabel operator[](std::size_t i) const;
    ValueLabel front() const { return (*this)[0]; }
    ValueLabel back() const { return (*this)[count_ - 1]; }
    // The labels without the first `count` of them.
    PointLabels dropFront(std::size_t count) const;
    // The same labels held once: both by order, or the same part of one shared list.
    bool sharesWith(const PointLabels& other) const {
        return list_ == other.list_ && first_ == other.first_ && count_ == other.count_;
    }

    using const_iterator = IndexedIterator<PointLabels, ValueLabel>;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count_}; }

private:
    std::shared_ptr<const std::vector<ValueLabel>> list_;  // null: by order
    std::size_t first_ = 0;                                // labels before it are left out
    std::size_t count_ = 0;
};

enum class CellAlign { Default, Left, Right };
enum class CellColor { Default, Red, Blue };

// How a text cell of the result grid is drawn.
struct CellStyle {
    CellAlign align = CellAlign::Default;
    CellColor color = CellColor::Default;
    int fontSize = 0;  // 0: the grid's default size
    bool bold = false;

    bool operator==(const CellStyle&) const = default;
};

// One cell of the result grid as it is shown: its text; `number` holds the value of a number
// cell (NaN for a text cell), whose text is the number's general form.
struct GridCell {
    std::string text;
    double number = kHole;
    CellAlign align = CellAlign::Default;
    CellColor color = CellColor::Default;
    int fontSize = 0;  // 0: the grid's default size
    bool bold = false;
};

// The result grid of a control-chart window. Rows and columns are numbered as the grid numbers
// them: row 0 is the header row, column 0 the row-number column. Numbers are kept as numbers
// (a limit column as its one value) and written out as text only when the window shows them;
// a number cell is right-aligned. Text cells (decision codes, the legend) are few.
class ResultGrid {
public:
    int columnCount = 0;
    std::vector<std::string> headers;  // columns 1 … columnCount
    int headerRowHeight = 15;
    std::vector<int> columnWidths;  // columns 0 … columnCount
    std::vector<int> hiddenColumns;

    ResultGrid() = default;
    ResultGrid(int columns, std::size_t rowCount);

    int rowCount() const { return static_cast<int>(rows_); }
    // Cell (row ≥ 1, column ≥ 1) as shown; throws std::out_of_range outside the grid.
    GridCell at(int row, int column) const;

    // A number cell (NaN, no number, is written as its text "NaN").
    void setNumber(int row, int column, double value);
    // Rows first … first + values.size() − 1 of a column as number cells; a hole empties its
    // cell.
    void setNumbers(int column, int firstRow, const std::vector<double>& values);
    // Rows first … last of a column, each the number `value`.
    void fillNumber(int column, int firstRow, int lastRow, double value);
    // A text cell; the empty text empties the cell.
    void setText(int row, int column, std::string_view text, const CellStyle& style = {});
    void clear(int row, int column);
    void appendRows(std::size_t count);

    // The number cells of a column, one entry per row (row r at r − 1).
    const SeriesValues& numbers(int column) const;
    // fn(row, text, style) for each text cell of a column, rows ascending.
    template <typename Fn>
    void forEachText(int column, Fn&& fn) const;

private:
    struct TextCell {
        std::string text;
        CellStyle style;
    };
    struct Column {
        SeriesValues numbers;
        // (row, index into texts_ + 1), ascending by row.
        std::vector<std::pair<int, std::uint32_t>> texts;
    };
    const Column& columnAt(int row, int column) const;
    static void putNumber(Column& c, int row, double value);
    Column& columnAt(int row, int column);
    std::uint32_t textId(std::string_view text, const CellStyle& style);

    std::size_t rows_ = 0;
    std::vector<Column> columns_;
    // Every distinct text and style the cells use: a column of decision codes repeats a few.
    std::vector<TextCell> texts_;
    std::map<std::pair<std::string, int>, std::uint32_t> textIds_;
};

template <typename Fn>
void ResultGrid::forEachText(int column, Fn&& fn) const {
    if (column < 1 || column > columnCount) return;
    for (const auto& [row, id] : columns_[static_cast<std::size_t>(column - 1)].texts) {
        const TextCell& t = texts_[id - 1];
        fn(row, t.text, t.style);
    }
}

// Data refused by a computation: the message box to show and the session lines around it.
struct Refusal {
    std::string message;
    std::string title = "자료 확인";
    // The window had already been created: it is marked failed and closed after the message.
    bool windowCreated = false;
    std::vector<std::string> logBeforeMessage;
    std::vector<std::string> logAfterMessage;
};

// A computation result that refuses the data: the message, whether the window already exists
// (it is then closed after the message) and the session lines before and after the message.
// `Result` is any control-chart result with an optional `refusal`.
template <typename Result>
Result refusedResult(std::string message, bool windowCreated, std::vector<std::string> before,
                     std::vector<std::string> after = {}) {
    Result result;
    Refusal r;
    r.message = std::move(message);
    r.windowCreated = windowCreated;
    r.logBeforeMessage = std::move(before);
    r.logAfterMessage = std::move(after);
    result.refusal = std::move(r);
    return result;
}

// Limits that change from point to point, drawn as steps in chart group 2: point k (1-based)
// spans x = k − 0.5 … k + 0.5 at points 2k − 1 and 2k of each series. Series 1 and 2 are control
// limits (short dashes), further series 2σ lines (dots); a hole is NaN.
struct LimitSteps {
    std::vector<double> x;
    std::vector<std::vector<double>> series;

    bool empty() const { return x.empty(); }
    // Steps of the upper and the lower control limit, one value of each per point.
    static LimitSteps of(const std::vector<double>& upper, const std::vector<double>& lower);
};

// Which axis-range rules a chart gets: the upper chart widens its minimum too.
enum class AxisRangeKind { Upper, Lower };

// One of the two charts of a control-chart window.
struct ControlChartPanel {
    bool shown = false;
    ControlChartSeries series;
    // Empty: the x axis keeps its own number scale (the charts without an x-axis dialog).
    PointLabels xLabels;
    bool rightAxisShown = false;
    std::vector<ValueLabel> rightAxisLabels;
    std::string yTitle;
    AxisRangeKind rangeKind = AxisRangeKind::Upper;
    // Room below a whole minimum touched by the data, as a fraction of the range shown (the axis
    // rules' kWholeMinimumRoom, 0.01; the varying-size x̄ chart leaves 0.1).
    double wholeMinimumRoom = 0.01;
    // The LCL the styling of the lower chart compares with 0 to hide the LCL line.
    double styleLcl = 0;
    // Smallest and largest value of the series of group 1 and of the limit steps (the left
    // axis's data extent).
    double dataMin = kHole;
    double dataMax = kHole;
    // Drawn in chart group 2 in place of its empty point; they share the y range.
    LimitSteps steps;
};

// Smallest and largest non-hole value over all series and limit steps.
void computeDataExtent(ControlChartPanel& panel);

}  // namespace tarvo
