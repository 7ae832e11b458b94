#pragma once

// The run-rule tests A to I of the Shewhart charts and the legend of their decision codes.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/ctlchart/control_chart_result.h"

namespace tarvo {

// The lines of one chart: centre line, control limits and the two 2σ lines.
struct ControlLines {
    double ucl = 0;
    double cl = 0;
    double lcl = 0;
    double upper2s = 0;
    double lower2s = 0;
};

// Token of a point beyond a control limit, written by the analysis before the run rules.
inline constexpr std::string_view kOutOfLimitToken = "* ";

// Appends `token` ("A " … "I ", "* ") to a decision-code cell unless the cell already holds it
// at one of its two-character positions.
void appendDecisionToken(std::string& cell, std::string_view token);

// Runs rules A to F, and G to I when `zoneTests` is set, over the plotted values (as the table
// shows them). Appends the tokens to `codes` (one cell per value, holding "* " or nothing on
// entry) in the order in which the rules first reach each point, and returns the mark series:
// the value at every marked point, kHole elsewhere.
std::vector<double> applyRunRules(std::span<const double> values, const ControlLines& lines,
                                  bool zoneTests, std::vector<std::string>& codes);

struct LegendRow {
    std::string_view text;
    CellColor color = CellColor::Default;
    int fontSize = 0;
};

// The 13 rows appended under a result table: two empty rows, the title in blue, then the lines
// of "*" and "A" … "I" in font size 11.
const std::array<LegendRow, 13>& decisionCodeLegend();

// Appends the legend rows to `grid`, the texts in `column`.
void appendDecisionCodeLegend(ResultGrid& grid, int column);

}  // namespace tarvo
