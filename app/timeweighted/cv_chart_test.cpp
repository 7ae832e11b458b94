/*
 * Tests the pure CV-chart computation without any window. Blocks are built from literal rows, read
 * into per-subgroup CVs, and averaged into the population estimate. Hand-made inputs then check
 * the chart's table texts, out-of-limit marks, series, right-axis labels and log lines, and the
 * limit-order refusal that applies only to computed limits.
 */
#include "app/timeweighted/cv_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/timeweighted/time_weighted_input.h"

namespace tarvo {
namespace {

// EXPECT_EQ cannot match NaN holes, because NaN never equals NaN, so holes are swapped for this
// sentinel before comparing.
constexpr double H = -999;  // a hole in series()

// The block takes its width from the first row, and an empty list gives a 0 × 0 block. A
// std::nullopt entry leaves its cell without a number.
CellBlock block(const std::vector<std::vector<std::optional<double>>>& rows) {
    CellBlock b(rows.size(), rows.empty() ? 0 : rows.front().size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) b.at(r, c) = rows[r][c];
    return b;
}

// Collects the text of column `col` for rows 1 through rowCount(), one entry per subgroup, in
// order.
std::vector<std::string> texts(const ResultGrid& g, int col) {
    std::vector<std::string> out;
    for (int r = 1; r <= g.rowCount(); ++r) out.push_back(g.at(r, col).text);
    return out;
}

TEST(CvChart, SubgroupCvsAndEstimate) {
    const CvReading r = readCvSubgroups(block({{9, 10, 11}, {18, 20, 22}, {4, 4, 4}}));
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.subgroupSize, 3);
    EXPECT_EQ(r.valueCount, 9u);
    // s = 1 and 2 over the means 10 and 20; equal values have a CV of exactly 0.
    EXPECT_EQ(r.cvs, (std::vector<double>{0.1, 0.1, 0}));
    // (0.1 + 0.1 + 0) / 3 = 0.0666…, which rounds to 0.066667 at six decimals.
    EXPECT_EQ(estimateCv(r.cvs), 0.066667);
}

TEST(CvChart, ReadingRefusals) {
    // A single missing cell refuses the whole block before any CV is computed.
    EXPECT_EQ(readCvSubgroups(block({{1, 2}, {3, std::nullopt}})).refusal, kMsgCvInvalidCell);
    // A mean of 0 has no CV.
    EXPECT_EQ(readCvSubgroups(block({{1, 2}, {-1, 1}})).refusal, kMsgCvZeroMean);
    // A block with rows but no columns is refused as having an empty column.
    EXPECT_EQ(readCvSubgroups(CellBlock(3, 0)).refusal, kMsgCvEmptyColumn);
    // Large equal values: the spread is 0, never the root of a negative number.
    const CvReading equal = readCvSubgroups(block({{1e9 + 0.1, 1e9 + 0.1, 1e9 + 0.1}}));
    ASSERT_FALSE(equal.refusal);
    EXPECT_EQ(equal.cvs, (std::vector<double>{0}));
}

TEST(CvChart, TableSeriesMarksAndLabels) {
    CvChartInput in;
    // 0.2 lies inside the limits, 0.21432 lies above the UCL 0.21429, 0.05 lies below the LCL
    // 0.06, and 0.1 lies inside.
    in.cvs = {0.2, 0.21432, 0.05, 0.1};
    in.ucl = 0.21429;
    in.cl = 0.1234567;
    in.lcl = 0.06;
    in.computedLimits = true;
    const CvChartResult r = computeCvChart(in);
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.windowKind, 6);
    const ResultGrid& g = r.grid;
    EXPECT_EQ(g.headers, (std::vector<std::string>{"CV", "관리상한", "중심선", "관리하한",
                                                   "관리도 판정코드"}));
    // There is one more width than there are headers.
    EXPECT_EQ(g.columnWidths, (std::vector<int>{7, 10, 10, 12, 10, 13}));
    EXPECT_EQ(texts(g, 1), (std::vector<std::string>{"0.2", "0.2143", "0.05", "0.1"}));
    EXPECT_EQ(texts(g, 2), (std::vector<std::string>(4, "0.2143")));
    EXPECT_EQ(texts(g, 3), (std::vector<std::string>(4, "0.123457")));
    EXPECT_EQ(texts(g, 4), (std::vector<std::string>(4, "0.06")));
    // 0.2143 as shown lies above the unrounded 0.21429.
    EXPECT_EQ(texts(g, 5), (std::vector<std::string>{"", "* ", "* ", ""}));
    // Grid rows start at 1, so row 2 is the second subgroup, the one above the UCL.
    EXPECT_EQ(g.at(2, 5).color, CellColor::Red);

    const ControlChartPanel& p = r.upper;
    std::vector<double> marks;
    for (double v : p.series[ControlSeries::OutOfLimitDot]) marks.push_back(std::isnan(v) ? H : v);
    // Only the two marked subgroups carry a value in the out-of-limit series, and it is their raw
    // CV.
    EXPECT_EQ(marks, (std::vector<double>{H, 0.21432, 0.05, H}));
    EXPECT_EQ(p.series[ControlSeries::Ucl].front(), 0.2143);
    EXPECT_EQ(p.series[ControlSeries::Cl].front(), 0.123457);
    ASSERT_EQ(p.rightAxisLabels.size(), 3u);
    EXPECT_EQ(p.rightAxisLabels[0].text, "UCL= 0.2143");
    // The label shows the rounded UCL, but it is placed at the unrounded 0.21429. The CL label at
    // index 2 is placed at its rounded value instead.
    EXPECT_EQ(p.rightAxisLabels[0].value, 0.21429);
    EXPECT_EQ(p.rightAxisLabels[1].text, "LCL= 0.06");
    EXPECT_EQ(p.rightAxisLabels[2].text, "CL= 0.123457");
    EXPECT_EQ(p.rightAxisLabels[2].value, 0.123457);
    EXPECT_EQ(p.yTitle, "CV");
    // The completion line is kept apart from the log lines.
    EXPECT_EQ(r.logLines, (std::vector<std::string>{kCvStartLine}));
    EXPECT_EQ(r.completionLine, kCvCompletionLine);
}

// Computed limits that do not lie on both sides of their midpoint abandon the window with the
// cancel line before the message; typed limits are not checked here.
TEST(CvChart, LimitOrderCheck) {
    CvChartInput in;
    in.cvs = {0.1, 0.2};
    in.ucl = 0.30004;
    in.lcl = 0.3;
    in.cl = 0.1;
    in.computedLimits = true;
    const CvChartResult r = computeCvChart(in);
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->message, kMsgNotSuitable);
    EXPECT_TRUE(r.refusal->windowCreated);
    EXPECT_EQ(r.refusal->logBeforeMessage, (std::vector<std::string>{kCvStartLine, kCvCancelLine}));
    // The same numbers pass when they are flagged as typed limits.
    in.computedLimits = false;
    EXPECT_FALSE(computeCvChart(in).refusal);
}

}  // namespace
}  // namespace tarvo
