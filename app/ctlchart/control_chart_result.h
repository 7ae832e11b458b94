#pragma once

// The plain data a control-chart computation hands to its window: the result grid as the texts
// it shows, the series of the two charts, the value labels and the refusal of bad data.

#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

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

// One value per point in each series; a point without a value holds kHole (NaN) and is not drawn.
// The x value of point i (0-based index) is i + 1.
struct ControlChartSeries {
    std::array<std::vector<double>, kControlSeriesCount> y;

    std::vector<double>& operator[](ControlSeries s) { return y.at(static_cast<int>(s) - 1); }
    const std::vector<double>& operator[](ControlSeries s) const {
        return y.at(static_cast<int>(s) - 1);
    }
    // Every series gets `points` holes.
    void resize(std::size_t points);
};

// A text on an axis at a value (the limit labels of the second y axis, the x labels).
struct ValueLabel {
    double value = 0;
    std::string text;
};

enum class CellAlign { Default, Left, Right };
enum class CellColor { Default, Red, Blue };

// One cell of the result grid: its text as shown; `number` holds the value of a number cell
// (NaN for a text cell), so the window can store the cell as a number.
struct GridCell {
    std::string text;
    double number = kHole;
    CellAlign align = CellAlign::Default;
    CellColor color = CellColor::Default;
    int fontSize = 0;  // 0: the grid's default size
    bool bold = false;

    static GridCell numberCell(double value, const std::string& shown);
};

// The result grid of a control-chart window. Rows and columns are numbered as the grid numbers
// them: row 0 is the header row, column 0 the row-number column.
struct ResultGrid {
    int columnCount = 0;
    std::vector<std::string> headers;  // columns 1 … columnCount
    int headerRowHeight = 15;
    std::vector<int> columnWidths;  // columns 0 … columnCount
    std::vector<int> hiddenColumns;
    std::vector<GridCell> cells;  // rows 1 … n, columnCount cells each, row by row

    ResultGrid() = default;
    ResultGrid(int columns, std::size_t rowCount);

    int rowCount() const;
    // Cell (row ≥ 1, column ≥ 1); throws std::out_of_range outside the grid.
    GridCell& at(int row, int column);
    const GridCell& at(int row, int column) const;
    void appendRows(std::size_t count);
};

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
    std::vector<ValueLabel> xLabels;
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
