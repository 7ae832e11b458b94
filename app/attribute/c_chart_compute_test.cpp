/*
 * Checks computeCChart through its result alone: the limits in lines, the grid texts, the lower
 * panel's series and labels, the log lines and the refusals. Each test builds its input with
 * cChart and reads the grid by 1-based rows, with the counts in column 6, UCL, CL and LCL in
 * columns 7 to 9, and the decision codes in column 10.
 */
#include "app/attribute/c_chart_compute.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvo {
namespace {

using Cells = std::vector<std::optional<double>>;

// Only the cells and the typed limits are set; xLabelTexts stays empty, so the points are labelled
// by order.
CChartResult cChart(Cells cells, std::optional<CChartLimits> typed = std::nullopt) {
    CChartInput in;
    in.cells = std::move(cells);
    in.typed = typed;
    return computeCChart(in);
}

// Collects the texts of rows 1 to rows of one column, since grid rows start at 1.
std::vector<std::string> columnTexts(const ResultGrid& g, int column, int rows) {
    std::vector<std::string> out;
    for (int r = 1; r <= rows; ++r) out.push_back(g.at(r, column).text);
    return out;
}

std::vector<std::string> labelTexts(const std::vector<ValueLabel>& labels) {
    std::vector<std::string> out;
    for (const ValueLabel& l : labels) out.push_back(l.text);
    return out;
}

// Mean 4 gives UCL 4 + 3×√4 = 10. The expected 2σ lines lie 0.66666 of the way from CL to each
// limit: 4 + 0.66666×6 = 7.99996 and 4 − 0.66666×4 = 1.33336. The lower one is measured to the LCL
// after it is raised to 0.
TEST(CChartCompute, MeanFourGivesLimitsTableAndLabelsWithoutLcl) {
    const CChartResult r = cChart({3, 5, 4, 4});
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.windowKind, 7);
    EXPECT_DOUBLE_EQ(r.lines.cl, 4);
    EXPECT_DOUBLE_EQ(r.lines.ucl, 10);
    EXPECT_DOUBLE_EQ(r.lines.lcl, 0);  // 4 − 6 is negative
    EXPECT_DOUBLE_EQ(r.lines.upper2s, 7.99996);
    EXPECT_DOUBLE_EQ(r.lines.lower2s, 1.33336);

    const ResultGrid& g = r.grid;
    // Four data rows are followed by 13 rows of the decision code legend, whose heading sits in
    // column 6, three rows below the data.
    EXPECT_EQ(g.rowCount(), 4 + 13);
    EXPECT_EQ(g.headers, (std::vector<std::string>{"", "", "", "", "", "c", "관리상한", "중심선",
                                                   "관리하한", "관리도 판정코드"}));
    EXPECT_EQ(g.hiddenColumns, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(columnTexts(g, 6, 4), (std::vector<std::string>{"3", "5", "4", "4"}));
    EXPECT_EQ(columnTexts(g, 7, 4), (std::vector<std::string>(4, "10")));
    EXPECT_EQ(columnTexts(g, 8, 4), (std::vector<std::string>(4, "4")));
    EXPECT_EQ(columnTexts(g, 9, 4), (std::vector<std::string>(4, "0")));
    EXPECT_EQ(g.at(4 + 3, 6).text, " [관리도 판정코드] ");

    EXPECT_EQ(labelTexts(r.lower.rightAxisLabels), (std::vector<std::string>{"UCL= 10", "CL= 4"}));
    EXPECT_EQ(r.lower.yTitle, "c");
    EXPECT_FALSE(r.upper.shown);
    // With LCL 0 the LCL line is all holes and gets no label, and the upper 2σ series is a hole at
    // every point too.
    for (double v : r.lower.series[ControlSeries::Lcl]) EXPECT_TRUE(std::isnan(v));
    for (double v : r.lower.series[ControlSeries::UpperTwoSigma]) EXPECT_TRUE(std::isnan(v));
    EXPECT_EQ(r.logLines, (std::vector<std::string>{"c 관리도 작성이 시작되었습니다"}));
    EXPECT_EQ(r.completionLine, "c 관리도 작성이 완료되었습니다");
}

TEST(CChartCompute, PositiveLclIsLabelledAndDrawnAndStrictComparisonsMark) {
    // Mean 16: UCL 28, LCL 4; counts of exactly 28 and 4 are not beyond a limit, 29 and 1 are.
    const CChartResult r = cChart({16, 16, 16, 16, 28, 4, 29, 1, 16, 18});
    ASSERT_FALSE(r.refusal);
    EXPECT_DOUBLE_EQ(r.lines.cl, 16);
    EXPECT_DOUBLE_EQ(r.lines.ucl, 28);
    EXPECT_DOUBLE_EQ(r.lines.lcl, 4);
    // A positive LCL adds its own label between the UCL and CL labels.
    EXPECT_EQ(labelTexts(r.lower.rightAxisLabels),
              (std::vector<std::string>{"UCL= 28", "LCL= 4", "CL= 16"}));
    EXPECT_DOUBLE_EQ(r.lower.series[ControlSeries::Lcl][0], 4);
    // Column 10 holds the decision code, where a leading "* " marks a count beyond a limit. Counts
    // equal to UCL 28 or LCL 4 must stay unmarked.
    for (int row : {5, 6}) EXPECT_EQ(r.grid.at(row, 10).text.find("* "), std::string::npos);
    for (int row : {7, 8}) EXPECT_EQ(r.grid.at(row, 10).text.substr(0, 2), "* ");
}

TEST(CChartCompute, RefusalsCarryTheirMessagesAndLogLines) {
    struct Case {
        const char* name;
        Cells cells;
        std::string message;
        bool windowCreated;
        std::vector<std::string> log;
    };
    const std::string start = "c 관리도 작성이 시작되었습니다";
    const std::string cancel = "c 관리도 작성이 취소되었습니다";
    // With no valid cell at all, the refusal comes before the window is created, so nothing is
    // logged. A missing or negative count is refused after the start line only. All-zero counts
    // are refused at the limits, so the cancel line follows the start line.
    const Case cases[] = {
        {"no valid cell", {std::nullopt, std::nullopt}, "유효한 자료가 없습니다", false, {}},
        {"a gap", {3, std::nullopt, 4}, "유효한 자료를 입력하세요", true, {start}},
        {"all zero", {0, 0, 0}, "관리도를 작성하기에 적합하지 않습니다", true, {start, cancel}},
        // A count is 0 or more: a single negative one is refused like a cell without a count,
        // never charted.
        {"negative count", {3, -1, 4}, "유효한 자료를 입력하세요", true, {start}},
        {"negative counts", {-3, -5}, "유효한 자료를 입력하세요", true, {start}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CChartResult r = cChart(c.cells);
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(r.refusal->message, c.message);
        EXPECT_EQ(r.refusal->title, "자료 확인");
        EXPECT_EQ(r.refusal->windowCreated, c.windowCreated);
        EXPECT_EQ(r.refusal->logBeforeMessage, c.log);
    }
}

// 9 − 3×√9 is exactly 0, so the LCL is 0 by the formula rather than by raising it, and it still
// gets no label.
TEST(CChartCompute, MeanNineGivesZeroLclByTheFormula) {
    const CChartResult r = cChart({9});
    ASSERT_FALSE(r.refusal);
    EXPECT_DOUBLE_EQ(r.lines.lcl, 0);
    EXPECT_DOUBLE_EQ(r.lines.ucl, 18);
    EXPECT_EQ(labelTexts(r.lower.rightAxisLabels), (std::vector<std::string>{"UCL= 18", "CL= 9"}));
    EXPECT_EQ(r.lower.series[ControlSeries::Statistic].size(), 1u);
}

TEST(CChartCompute, TypedLimitsRaiseANegativeLclToZeroAndAreNotRounded) {
    // The typed LCL −2 is raised to 0 before the 2σ lines are placed, which gives 5 + 0.66666×5 =
    // 8.3333 and 5 − 0.66666×5 = 1.6667.
    const CChartResult r = cChart({3, 5, 7}, CChartLimits{10, 5, -2});
    ASSERT_FALSE(r.refusal);
    EXPECT_DOUBLE_EQ(r.lines.lcl, 0);
    EXPECT_NEAR(r.lines.lower2s, 1.6667, 1e-12);
    EXPECT_NEAR(r.lines.upper2s, 8.3333, 1e-12);
    EXPECT_EQ(columnTexts(r.grid, 7, 1), (std::vector<std::string>{"10"}));
    EXPECT_EQ(columnTexts(r.grid, 9, 1), (std::vector<std::string>{"0"}));

    // Typed values reach the grid unrounded and are shown with 15 significant digits, so
    // 10.123456789012345 reads 10.1234567890123.
    const CChartResult fine = cChart({3}, CChartLimits{10.123456789012345, 5, 1.5});
    ASSERT_FALSE(fine.refusal);
    EXPECT_EQ(fine.grid.at(1, 7).text, "10.1234567890123");
    EXPECT_EQ(fine.grid.at(1, 9).text, "1.5");
}

TEST(CChartCompute, CountsAreShownRoundedToTenDecimals) {
    // 2.123456789049 rounded to 10 decimals is 2.1234567890, shown without the trailing zero.
    const CChartResult r = cChart({2.123456789049, 2.5});
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.grid.at(1, 6).text, "2.123456789");
}

}  // namespace
}  // namespace tarvo
