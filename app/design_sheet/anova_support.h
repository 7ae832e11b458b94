// What the analyses of design sheets share: the 95% t value, the reading of a data cell, the test
// of a sum of squares that is zero but for rounding, the decision bands and the refusals.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/design_sheet/report_grid.h"
#include "app/libbind/stat_functions.h"

namespace tarvo::doe {

// Row of the t table for the two-sided 95% value (upper tail 0.025).
inline constexpr int kTwoSided95Row = 4;

// The t table's column for df degrees of freedom: df - 1 up to 30, then the
// next tabulated df (40, 50, 60, 80, 100, 120, 1000, infinity); nothing for
// df below 1.
std::optional<int> tTableColumn(int df);
// The two-sided 95% t value for df error degrees of freedom, read from the
// table; NaN when df is below 1 or the library gives none.
double TValue95(int df, const StatFunctions& lib);

// The report of a one- or two-factor design: six columns (the p column wider), every row
// `rowHeight` high, and the heading of its analysis-of-variance table in rows 1 and 2.
ReportGrid anovaReportGrid(int rows, double rowHeight);
inline constexpr int kAnovaReportColumns = 6;

// Upper-tail probability of F: 1 - GetDFF.
double upperTailF(double f, double df1, double df2, const StatFunctions& lib);

// A cell of a design sheet, 1-based as the grid counts: the column, then the row.
struct SheetCell {
    int col = 0;
    int row = 0;
    bool operator==(const SheetCell&) const = default;
};

// The cell of the n-th text (from 0) of texts read column by column, `rows` to a column, from
// cell (1, 1): the order Enter walks a design sheet's responses.
SheetCell cellInColumnOrder(std::size_t n, int rows);

// A refusal of the data, as the analysis shows and logs it.
struct Refusal {
    std::string message;
    bool warningIcon = true;  // otherwise no icon
    bool logsCancel = true;   // the analysis's cancel line follows the message
    // The reading refused, where a single one is the reason: the sheet puts the cursor on it so
    // that the user types the reading there at once.
    std::optional<SheetCell> cell;
};

inline constexpr const char* kDataTitle = "자료 확인";
inline constexpr const char* kInvalidCellMessage =
    "값이 비어있거나 유효하지 않는 자료가 포함되어 있습니다";
inline constexpr const char* kNegativeValueMessage = "유효하지 않은 인자변수가 포함되어 있습니다";
inline constexpr const char* kCannotAnalyseMessage = "본 자료로는 분석을 수행할 수 없습니다";
inline constexpr const char* kVarianceRefusalMessage = "선택한 자료로 분석을 수행할 수 없습니다..";

// The empty or non-numeric cell refusal, also for a sheet whose design cannot
// be read back (no cell then).
Refusal invalidCellRefusal(std::optional<SheetCell> cell = std::nullopt);
// The refusal of a negative reading.
Refusal negativeValueRefusal(SheetCell cell);
// "본 자료로는 ...": no icon, no log line.
Refusal cannotAnalyseRefusal();

// A data cell's value: nothing for an empty or non-numeric text.
std::optional<double> cellValue(std::string_view text);

// The values of `count` data cells read column by column, `rows` to a column, from cell (1, 1)
// (a text missing counts as empty); the first empty or non-numeric cell, or the first negative
// one, refuses them all and is named by the refusal.
struct CellValues {
    std::vector<double> values;
    double largest = 0;  // the largest magnitude read
    std::optional<Refusal> refusal;
};
CellValues readNonNegativeCells(const std::vector<std::string>& texts, std::size_t count, int rows);

// Sums of squares are formed from centred values, so one that should be 0
// comes out as a tiny residue of the rounding of n values of magnitude up to
// `largest`; that residue, or anything below a 1e-12 share of `total`, counts
// as 0.
bool negligibleSS(double ss, double total, std::size_t n, double largest);

// The decision texts at 5% and 1% by the unrounded p: above 0.05 none at
// both; above 0.01 up to 0.05 a difference at 5% only; 0.01 or below at both.
struct Decisions {
    std::string at5;
    std::string at1;
};
Decisions decisionsFor(double p, const std::string& noDifference, const std::string& difference);

}  // namespace tarvo::doe
