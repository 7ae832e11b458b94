// The average-and-range computation of a Gage R&R study: the measurements of
// the design sheet read and checked, the six-sigma spreads of repeatability
// (EV), reproducibility (AV), gage R&R (GRR), part-to-part (PV) and total
// variation (TV) with the number of distinct categories, and the report with
// its verdict and the percentages the bar chart shows. Plain C++, no window:
// the view reads the sheet into the input and shows the result.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/design_sheet/anova_support.h"
#include "app/design_sheet/report_grid.h"

namespace tarvo::msa {

inline constexpr const char* kGageStartLine = "측정시스템 분석이 시작되었습니다";
inline constexpr const char* kGageDoneLine = "측정시스템 분석이 완료되었습니다";
inline constexpr const char* kGageCancelLine = "측정시스템 분석이 취소되었습니다";

// The spread of six standard deviations (not 5.15).
inline constexpr double kSpreadFactor = 6.0;

// The data cells of a sheet of r replicates, p parts and o operators, part
// column by part column, each column top to bottom: r·o texts a column, the
// rows of operator i being (i - 1)·r + 1 .. i·r.
struct GageInput {
    int reps = 0;
    int parts = 0;
    int operators = 0;
    std::vector<std::string> cellTexts;
};

// What the reading gathers: per part the sum of its values, per block (part
// c, operator i) the mean and the range of its r values; each value rounded
// to 12 decimals, means and ranges too. Blocks are indexed [c - 1][i - 1].
struct GageReading {
    int reps = 0;
    int parts = 0;
    int operators = 0;
    std::vector<double> PartTotals;
    std::vector<std::vector<double>> BlockMeans;
    std::vector<std::vector<double>> BlockRanges;
    std::optional<doe::Refusal> refusal;
};

// Reads the cells in order; the first one that is empty, not a number, or
// not above 0 refuses them all, and the refusal names its cell (part column,
// row). Counts outside the design's ranges, or too few texts for them, are
// refused before any cell is read, naming none.
GageReading readGageCells(const GageInput& input);

// The spreads and what they come from.
struct GageSpreads {
    std::vector<double> PartAverages;
    std::vector<double> OperatorAverages;
    std::vector<double> OperatorRangeMeans;
    double AverageRange = 0;        // R̿
    double OperatorSpread = 0;      // X̄diff
    double PartSpread = 0;          // Rp
    double Repeatability = 0;       // EV
    double Reproducibility = 0;     // AV
    double GageRR = 0;              // GRR
    double PartVariation = 0;       // PV
    double TotalVariation = 0;      // TV
    double DistinctCategories = 0;  // ndc, a whole number
};

// The computation on an accepted reading; nothing when the d2* table cannot
// serve the design or a spread does not come out finite (values so large
// that their squares overflow).
std::optional<GageSpreads> computeGageSpreads(const GageReading& reading);

// The verdict by the share of the study variation taken by gage R&R, on
// GRR / TV rounded to 8 decimals; blue below 20%, red from 20%.
enum class TextColour { Default, Red, Blue };
struct Verdict {
    const char* text;
    TextColour colour;
};
Verdict gageVerdict(double grrShare8);

// The report and the chart's data. GagePercents[kind][source]: kind 0
// %contribution, 1 %study variation, 2 %tolerance; source 0 GRR, 1 EV, 2 AV,
// 3 PV; all 0 when TV = 0.
struct GageReport {
    struct ColouredCell {
        int col = 0;
        int row = 0;
        TextColour colour = TextColour::Default;
    };
    doe::ReportGrid grid;
    std::vector<ColouredCell> colours;
    std::array<std::array<double, 4>, 3> GagePercents{};
};
GageReport gageReport(const GageSpreads& spreads, double tolerance);

// Reading, computation and report in one, for a sheet whose tolerance is
// known.
struct GageResult {
    GageSpreads spreads;
    GageReport report;
    std::optional<doe::Refusal> refusal;
};
GageResult analyseGage(const GageReading& reading, double tolerance);

// The refusal of an empty, non-numeric or non-positive cell (also of a sheet
// whose design cannot be read back, naming no cell): warning icon, the cancel
// line follows.
doe::Refusal gageDataRefusal(std::optional<doe::SheetCell> cell = std::nullopt);

}  // namespace tarvo::msa
