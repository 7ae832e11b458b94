/*
 * Builds the test-report grid. `reportTable` sets the 5-column layout, and `writeReportBlock`
 * fills a 6-row block with hypotheses, statistic, p-values, verdicts and level. The tail helpers
 * turn the distribution function's value at the statistic into the three p-values the block shows.
 */
#include "app/inference/test_report.h"

#include "app/inference/inference_common.h"

namespace tarvo::inference {

namespace {

constexpr int kReportColumns = 5;
constexpr float kReportFontSize = 11;
constexpr double kReportRowHeight = 15;

}  // namespace

// For example, upper 0.3 and lower 0.7 give 0.6, and a tie at 0.5 gives 1.
double twoSidedOf(double upper, double lower) { return upper > lower ? 2 * lower : 2 * upper; }

Tails tailsFromCdf(double cdfAtStatistic) {
    Tails p;
    // For example, F(T) = 0.975 gives upper 0.025, lower 0.975 and two-sided 0.05.
    p.upper = 1 - cdfAtStatistic;
    p.lower = cdfAtStatistic;
    p.twoSided = twoSidedOf(p.upper, p.lower);
    return p;
}

const char* verdict(double p, double alpha) {
    return p < alpha ? "귀무가설 기각" : "귀무가설 기각못함";
}

Hypotheses hypotheses(const std::string& subject, const std::string& value) {
    return Hypotheses{subject + "= " + value,
                      {subject + "≠ " + value, subject + "> " + value, subject + "< " + value}};
}

void writeReportBlock(ResultTable& table, int firstRow, const ReportBlock& block) {
    const int r = firstRow;
    table.put(1, r, "1. 가설");
    table.put(2, r, "귀무가설(H0)");
    table.put(2, r + 1, "대립가설(H1)");
    table.put(1, r + 2, "2. 검정통계량");
    table.put(3, r + 2, block.statistic);
    table.put(1, r + 3, "3. 판정");
    table.put(2, r + 3, "p-값");
    table.put(2, r + 4, "판정");
    table.put(2, r + 5, "유의수준");
    // The order matches the alternatives: column 3 is ≠, 4 is >, 5 is <. Row r+2 carries the
    // statistic in column 3 only.
    const std::array<double, 3> p = {block.p.twoSided, block.p.upper, block.p.lower};
    const std::string level = levelText(block.alpha);
    for (int i = 0; i < 3; ++i) {
        const int col = 3 + i;
        table.put(col, r, block.hypotheses.null);
        table.put(col, r + 1, block.hypotheses.alternatives[static_cast<std::size_t>(i)]);
        table.put(col, r + 3, pValueText(p[static_cast<std::size_t>(i)]));
        table.put(col, r + 4, verdict(p[static_cast<std::size_t>(i)], block.alpha));
        table.put(col, r + 5, level);
    }
}

ResultTable reportTable(int rows, const std::array<double, 5>& widths) {
    ResultTable table;
    table.cols = kReportColumns;
    table.rows = rows;
    table.headerRowHidden = true;
    // Column 1 comes first and is left-aligned, then columns 2 to 5 are centred. Every style uses
    // row −1, so each applies to a whole column.
    table.styles.push_back({1, -1, kLeft, kReportFontSize});
    for (int col = 2; col <= kReportColumns; ++col)
        table.styles.push_back({col, -1, kCentre, kReportFontSize});
    // For example, a design width of 12 becomes 15 and 25 becomes 31.25.
    for (double width : widths) table.colWidths.push_back(width * kReportWidthScale);
    table.heightFirstRow = 1;
    table.heightLastRow = rows;
    table.rowHeight = kReportRowHeight;
    return table;
}

Outcome singleReport(const ReportBlock& block, const std::array<double, 5>& widths) {
    Outcome out;
    out.table = reportTable(6, widths);
    writeReportBlock(out.table, 1, block);
    return out;
}

}  // namespace tarvo::inference
