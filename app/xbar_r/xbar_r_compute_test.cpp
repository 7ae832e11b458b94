/*
 * Checks computeXbarR for all three chart kinds against hand-worked blocks: limits from the data
 * and typed limits, the grid's texts, colours and hidden columns, the plotted series and axis
 * labels, and each refusal's message and log lines. Every test builds a CellBlock with blockOf,
 * wraps it with inputOf and reads fields of the returned XbarRResult; the tests share no state.
 * The grid is read through at() with rows and columns counted from 1, subgroup rows first, so the
 * legend rows start after the last subgroup.
 */
#include "app/xbar_r/xbar_r_compute.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "app/ctlchart/control_constants.h"
#include "platform/numtext/numtext.h"

namespace tarvo {
namespace {

// A NaN in a blockOf row marks a cell to leave empty; blockOf never writes it.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// Takes the block's width from the first row, so it needs at least one row and rows as long as the
// first.
CellBlock blockOf(std::initializer_list<std::initializer_list<double>> rows) {
    CellBlock b(rows.size(), rows.begin()->size());
    std::size_t r = 0;
    for (const auto& row : rows) {
        std::size_t c = 0;
        for (double v : row) {
            // Skipping the write leaves the cell as the CellBlock constructor made it, which is
            // how the tests build holes and empty columns.
            if (!std::isnan(v)) b.at(r, c) = v;
            ++c;
        }
        ++r;
    }
    return b;
}

// Every other field keeps its default: limits from the data, default typed limits, and no label
// texts, so x labels go by order.
XbarRInput inputOf(XbarRChartKind kind, CellBlock block) {
    XbarRInput in;
    in.kind = kind;
    in.block = std::move(block);
    return in;
}

// Gathers each label's text in order, so a whole label list can be compared with one vector of
// strings.
template <typename Labels>
std::vector<std::string> labelTexts(const Labels& labels) {
    std::vector<std::string> texts;
    for (const auto& l : labels) texts.push_back(l.text);
    return texts;
}

// Five subgroups of four: means 2.5, 3.5, 1.5, 4, 2.25 (x̿ 2.75), ranges 3, 3, 1, 2, 1 (R̄ 2);
// n = 4 gives A2 0.729, D3 0, D4 2.282.
CellBlock fiveByFour() {
    return blockOf({{1, 2, 3, 4}, {2, 3, 4, 5}, {1, 1, 2, 2}, {3, 5, 4, 4}, {2, 2, 2, 3}});
}

TEST(XbarRCompute, LimitsAndTableFromTheData) {
    const XbarRResult r = computeXbarR(inputOf(XbarRChartKind::XbarR, fiveByFour()));
    ASSERT_FALSE(r.refusal.has_value());
    EXPECT_EQ(r.windowKind, 5);
    EXPECT_EQ(r.caption, "xbar-R 관리도");
    EXPECT_EQ(r.subgroupSize, 4u);
    EXPECT_DOUBLE_EQ(r.xbarLines.cl, 2.75);
    EXPECT_DOUBLE_EQ(r.xbarLines.ucl, 4.208);
    EXPECT_DOUBLE_EQ(r.xbarLines.lcl, 1.292);
    EXPECT_DOUBLE_EQ(r.xbarLines.upper2s, 3.722);
    EXPECT_DOUBLE_EQ(r.xbarLines.lower2s, 1.778);
    EXPECT_DOUBLE_EQ(r.rangeLines.cl, 2);
    EXPECT_DOUBLE_EQ(r.rangeLines.ucl, 4.564);
    EXPECT_EQ(r.rangeLines.lcl, 0);
    EXPECT_DOUBLE_EQ(r.rangeLines.upper2s, 3.7093);
    EXPECT_DOUBLE_EQ(r.rangeLines.lower2s, 0.6667);

    const ResultGrid& g = r.grid;
    ASSERT_EQ(g.columnCount, 10);
    // Five subgroup rows, then the thirteen legend rows.
    ASSERT_EQ(g.rowCount(), 5 + 13);
    EXPECT_EQ(g.headers,
              (std::vector<std::string>{"xbar", "관리상한", "중심선", "관리하한", "관리도 판정코드",
                                        "R", "관리상한", "중심선", "관리하한", "관리도 판정코드"}));
    EXPECT_EQ(g.columnWidths, (std::vector<int>{7, 10, 10, 12, 10, 13, 9, 10, 10, 10, 13}));
    // Row 4: mean 4 with its limits and code, then range 2, which equals R̄ and so gets no code.
    const char* row4[] = {"4", "4.208", "2.75", "1.292", "G ", "2", "4.564", "2", "0", ""};
    for (int c = 1; c <= 10; ++c) EXPECT_EQ(g.at(4, c).text, row4[c - 1]) << c;
    // Means 3.5, 1.5, 4: 1.5 in the lower zone and 4 in the upper zone fire G.
    EXPECT_EQ(g.at(2, 5).text, "G ");
    EXPECT_EQ(g.at(1, 5).text, "");
    // The third legend row after the five subgroup rows holds the heading of the code legend.
    EXPECT_EQ(g.at(5 + 3, 1).text, " [관리도 판정코드] ");

    // The two charts list their right-axis labels in different orders, UCL, LCL, CL above and UCL,
    // CL, LCL below, and the test fixes both.
    EXPECT_EQ(labelTexts(r.upper.rightAxisLabels),
              (std::vector<std::string>{"UCL= 4.208", "LCL= 1.292", "CL= 2.75"}));
    EXPECT_EQ(labelTexts(r.lower.rightAxisLabels),
              (std::vector<std::string>{"UCL= 4.564", "CL= 2", "LCL= 0"}));
    EXPECT_EQ(labelTexts(r.upper.xLabels), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(r.upper.yTitle, "xbar");
    EXPECT_EQ(r.lower.yTitle, "R");
    EXPECT_EQ(r.lower.series[ControlSeries::Lcl][2], 0);  // an LCL of 0 is still plotted
    // The R chart plots no 2σ line although rangeLines holds one; the x̄ chart plots its own, as
    // the next check shows.
    EXPECT_TRUE(std::isnan(r.lower.series[ControlSeries::UpperTwoSigma][0]));
    EXPECT_EQ(r.upper.series[ControlSeries::LowerTwoSigma][0], 1.778);
    EXPECT_EQ(r.upper.series[ControlSeries::Statistic][3], 4);
    // dataMax takes the UCL 4.208, which lies above the largest mean, 4.
    EXPECT_EQ(r.upper.dataMax, 4.208);
    EXPECT_EQ(r.logLines, (std::vector<std::string>{"xbar-R 관리도 작성이 시작되었습니다"}));
    EXPECT_EQ(r.completionLine, "xbar-R 관리도 작성이 완료되었습니다");
}

// The centre line is the mean of the subgroup means rounded to 6 decimals; the table shows 4.
TEST(XbarRCompute, SingleSubgroupRoundings) {
    // One subgroup {1, 2, 2}: mean 5/3 is shown to 4 decimals and the centre line to 6; range 1
    // with n = 3 gives A2 1.023, so the limits are 1.666667 ± 1.023, rounded to 2.6897 and 0.6437.
    const XbarRResult r = computeXbarR(inputOf(XbarRChartKind::XbarR, blockOf({{1, 2, 2}})));
    ASSERT_FALSE(r.refusal.has_value());
    EXPECT_EQ(r.grid.at(1, 1).text, "1.6667");
    EXPECT_EQ(r.grid.at(1, 3).text, "1.666667");
    EXPECT_DOUBLE_EQ(r.xbarLines.ucl, 2.6897);
    EXPECT_DOUBLE_EQ(r.xbarLines.lcl, 0.6437);
    EXPECT_EQ(r.upper.series[ControlSeries::Statistic].size(), 1u);
}

// x̿ = (10·0.5 + 5.5)/11 ≈ 0.9545 and R̄ = 1; with n = 2, A2 1.880 gives UCL ≈ 2.8345, so the last
// mean, 5.5, lies above it.
TEST(XbarRCompute, OutOfLimitCodeComesBeforeRunRuleCodes) {
    // Ten means of 0.5 below x̿ and one of 5.5 above the UCL; all ranges 1.
    std::initializer_list<std::initializer_list<double>> rows = {
        {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {5, 6}};
    const XbarRResult r = computeXbarR(inputOf(XbarRChartKind::XbarR, blockOf(rows)));
    ASSERT_FALSE(r.refusal.has_value());
    EXPECT_DOUBLE_EQ(r.xbarLines.ucl, 2.8345);
    // The out-of-limit mark comes first and paints the cell red; row 1 carries run-rule codes only
    // and keeps the default colour.
    EXPECT_EQ(r.grid.at(11, 5).text, "* C ");
    EXPECT_EQ(r.grid.at(11, 5).color, CellColor::Red);
    EXPECT_EQ(r.grid.at(1, 5).text, "A C ");
    EXPECT_EQ(r.grid.at(1, 5).color, CellColor::Default);
    // The out-of-limit series holds only the points beyond the limits, NaN elsewhere; the run-rule
    // series holds 5.5 too.
    EXPECT_EQ(r.upper.series[ControlSeries::OutOfLimitDot][10], 5.5);
    EXPECT_TRUE(std::isnan(r.upper.series[ControlSeries::OutOfLimitDot][9]));
    EXPECT_EQ(r.upper.series[ControlSeries::RunRuleOuter][10], 5.5);
    // Every range equals R̄: no rule fires on the range chart.
    for (int row = 1; row <= 11; ++row) EXPECT_EQ(r.grid.at(row, 10).text, "");
}

// Each case fixes the message, the shared title and the log lines written before and after the
// message. Refusals of the selection's shape come before the start line or with no log, a hole in
// the first row logs only the cancel line after the message, and data found unsuitable log both
// start and cancel lines before it.
TEST(XbarRCompute, Refusals) {
    const struct {
        const char* name;
        XbarRChartKind kind;
        CellBlock block;
        const char* message;
        std::vector<std::string> before, after;
    } cases[] = {
        {"first column without numbers",
         XbarRChartKind::XbarR,
         blockOf({{kNone, 1}, {kNone, 2}}),
         "유효한 자료가 없는 열이 있습니다",
         {},
         {}},
        {"hole in a later row",
         XbarRChartKind::XbarR,
         blockOf({{1, 2, 3}, {2, 3, 4}, {3, 4, kNone}}),
         "선택한 자료 크기가 같지 않거나 비어있습니다",
         {"xbar-R 관리도 작성이 시작되었습니다"},
         {"xbar-R 관리도 작성이 취소되었습니다"}},
        {"hole in the first row",
         XbarRChartKind::XbarR,
         blockOf({{1, kNone}, {2, 3}}),
         "선택한 자료 크기가 같지 않거나 비어있습니다",
         {},
         {"xbar-R 관리도 작성이 취소되었습니다"}},
        {"all ranges 0",
         XbarRChartKind::XbarR,
         blockOf({{1, 1}, {2, 2}}),
         "관리도를 작성하기에 적합하지 않습니다",
         {"xbar-R 관리도 작성이 시작되었습니다", "xbar-R 관리도 작성이 취소되었습니다"},
         {}},
        {"subgroups of one",
         XbarRChartKind::XbarR,
         blockOf({{1}, {2}}),
         "관리도를 작성하기에 적합하지 않습니다",
         {"xbar-R 관리도 작성이 시작되었습니다", "xbar-R 관리도 작성이 취소되었습니다"},
         {}},
        {"x̄ alone, no first value",
         XbarRChartKind::XbarAlone,
         blockOf({{kNone, 1}}),
         "유효한 자료가 없는 열이 있거나 시료군의 크기가 2개 이상이어야 합니다",
         {},
         {}},
        {"x̄ alone, bad cell",
         XbarRChartKind::XbarAlone,
         blockOf({{1, 2}, {3, kNone}}),
         "유효한 자료를 입력하세요",
         {"xbar 관리도 작성이 시작되었습니다"},
         {}},
        {"x̄ alone, one column",
         XbarRChartKind::XbarAlone,
         blockOf({{1}, {2}}),
         "관리도를 작성하기에 적합하지 않습니다",
         {"xbar 관리도 작성이 시작되었습니다", "xbar 관리도 작성이 취소되었습니다"},
         {}},
        {"R alone, no first value",
         XbarRChartKind::RAlone,
         blockOf({{kNone, 1}}),
         "유효한 자료가 없는 열이 있거나 시료군의 크기가 2개 이상이어야 합니다",
         {},
         {}},
        {"R alone, bad cell",
         XbarRChartKind::RAlone,
         blockOf({{1, 2}, {kNone, 3}}),
         "유효한 자료를 입력하세요",
         {"R 관리도 작성이 시작되었습니다"},
         {}},
    };
    // SCOPED_TRACE names the failing case in each assertion's output.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const XbarRResult r = computeXbarR(inputOf(c.kind, c.block));
        ASSERT_TRUE(r.refusal.has_value());
        EXPECT_EQ(r.refusal->message, c.message);
        EXPECT_EQ(r.refusal->title, "자료 확인");
        EXPECT_EQ(r.refusal->logBeforeMessage, c.before);
        EXPECT_EQ(r.refusal->logAfterMessage, c.after);
    }
}

// The third column has no numbers and is dropped, leaving n = 2; R̄ = (2 + 3)/2 = 2.5 and D4 for n
// = 2 is 3.267.
TEST(XbarRCompute, EmptyColumnIsLeftOut) {
    const XbarRResult r =
        computeXbarR(inputOf(XbarRChartKind::XbarR, blockOf({{1, 3, kNone}, {2, 5, kNone}})));
    ASSERT_FALSE(r.refusal.has_value());
    EXPECT_EQ(r.subgroupSize, 2u);
    EXPECT_DOUBLE_EQ(r.rangeLines.ucl, 2.5 * 3.267);
}

// Every range is 0 here, which the data mode refuses (the all-ranges-0 case above); typed limits
// accept it.
TEST(XbarRCompute, TypedLimits) {
    XbarRInput in = inputOf(XbarRChartKind::XbarR, blockOf({{1, 1}, {2, 2}, {3, 3}}));
    in.limitMode = LimitMode::Typed;
    in.xbarLimits = {10, 5, 0};
    in.rangeLimits = {3, 1, -1};
    in.xLabelTexts = {"월", "화", "수"};
    const XbarRResult r = computeXbarR(in);  // ranges of 0 are fine with typed limits
    ASSERT_FALSE(r.refusal.has_value());
    EXPECT_EQ(r.grid.at(1, 2).text, "10");
    EXPECT_EQ(r.grid.at(1, 3).text, "5");
    // The typed 2σ line is cl + 0.666666·(ucl − cl), with the factor written as 0.666666, not 2/3.
    EXPECT_DOUBLE_EQ(r.xbarLines.upper2s, 5 + 0.666666 * 5);
    EXPECT_EQ(labelTexts(r.upper.xLabels), (std::vector<std::string>{"월", "화", "수"}));
    // A negative R-chart LCL is neither drawn nor labelled, but still tested.
    EXPECT_TRUE(std::isnan(r.lower.series[ControlSeries::Lcl][0]));
    EXPECT_EQ(r.lower.rightAxisLabels.size(), 2u);
    // The range 0 lies between the typed LCL −1 and UCL 3, so no code is written.
    EXPECT_EQ(r.grid.at(1, 10).text, "");

    // Typed limits always pass, one value per subgroup included: every range is 0.
    XbarRInput single = inputOf(XbarRChartKind::XbarR, blockOf({{4}, {6}, {5}}));
    single.limitMode = LimitMode::Typed;
    single.xbarLimits = {10, 5, 0};
    single.rangeLimits = {3, 1, 0};
    const XbarRResult s = computeXbarR(single);
    ASSERT_FALSE(s.refusal.has_value());
    EXPECT_EQ(s.subgroupSize, 1u);
    // Row 2 holds the single value 6 as its mean and a range of 0 in column 6.
    EXPECT_EQ(s.grid.at(2, 1).text, "6");
    EXPECT_EQ(s.grid.at(2, 6).text, "0");
}

// Subgroups of more than 25 take A2, D3 and D4 from d2 and d3 of their own size.
TEST(XbarRCompute, LargeSubgroupsUseTheirOwnConstants) {
    // Thirty columns give n = 30, above 25; x̿ = 15 and R̄ = 29.
    CellBlock b(2, 30);
    for (std::size_t c = 0; c < 30; ++c) {
        b.at(0, c) = static_cast<double>(c);      // mean 14.5, range 29
        b.at(1, c) = static_cast<double>(c + 1);  // mean 15.5, range 29
    }
    const XbarRResult r = computeXbarR(inputOf(XbarRChartKind::XbarR, b));
    ASSERT_FALSE(r.refusal.has_value());
    const RangeChartFactors f = *rangeChartFactors(30);
    // The x̄ limits are rounded half-even to 4 decimals, the R limits to 5.
    EXPECT_DOUBLE_EQ(r.xbarLines.ucl, numtext::roundHalfEven(15 + 29 * f.A2, 4));
    EXPECT_DOUBLE_EQ(r.rangeLines.ucl, numtext::roundHalfEven(29 * f.D4, 5));
    EXPECT_DOUBLE_EQ(r.rangeLines.lcl, numtext::roundHalfEven(29 * f.D3, 5));
    // About 15 ± 3.9, where R̄·3/√n would give 15 ± 15.9.
    EXPECT_NEAR(r.xbarLines.ucl - 15, 3.888, 0.001);
    EXPECT_GT(r.rangeLines.lcl, 29 * 0.459);
}

// Means 1/3, 2/3 and 1 give CL 2/3; ranges 1, 1 and 2 give R̄ 4/3; n = 3 gives A2 1.023. The chart
// alone shows means to 8 decimals, the centre line unrounded and the UCL rounded to 8 decimals.
TEST(XbarRCompute, XbarAlone) {
    const XbarRResult r = computeXbarR(
        inputOf(XbarRChartKind::XbarAlone, blockOf({{0, 0, 1}, {0, 1, 1}, {0, 1, 2}})));
    ASSERT_FALSE(r.refusal.has_value());
    EXPECT_EQ(r.windowKind, 6);
    EXPECT_EQ(r.caption, "xbar 관리도");
    ASSERT_EQ(r.grid.columnCount, 5);
    EXPECT_EQ(r.grid.columnWidths, (std::vector<int>{7, 10, 10, 12, 10, 13}));
    EXPECT_EQ(r.grid.at(1, 1).text, "0.33333333");
    // CL = (1/3 + 2/3 + 1)/3 = 2/3, unrounded in the table; R̄ = 4/3, A2 = 1.023.
    EXPECT_EQ(r.grid.at(1, 3).text, numtext::formatGeneral(2.0 / 3.0));
    EXPECT_DOUBLE_EQ(r.xbarLines.ucl, numtext::roundHalfEven(2.0 / 3.0 + 4.0 / 3.0 * 1.023, 8));
    EXPECT_EQ(r.upper.rightAxisLabels.back().text, "CL= 0.66666667");
    EXPECT_FALSE(r.lower.shown);
    // With three subgroups the third legend row is grid row 6, written from column 1.
    EXPECT_EQ(r.grid.at(3 + 3, 1).text, " [관리도 판정코드] ");
    EXPECT_EQ(r.logLines, (std::vector<std::string>{"xbar 관리도 작성이 시작되었습니다"}));
    EXPECT_EQ(r.completionLine, "xbar 관리도 작성이 완료되었습니다");
}

// Ranges 1, 2 and 2 give R̄ 5/3, shown at full precision in column 8; columns 1 to 5 are hidden,
// so the R columns keep their numbers 6 to 10. With n = 2, D3 is 0, so the LCL is 0, is not drawn,
// and no right-axis label is made.
TEST(XbarRCompute, RAlone) {
    const XbarRResult r =
        computeXbarR(inputOf(XbarRChartKind::RAlone, blockOf({{0, 1}, {0, 2}, {2, 0}})));
    ASSERT_FALSE(r.refusal.has_value());
    EXPECT_EQ(r.windowKind, 7);
    EXPECT_EQ(r.caption, "R 관리도");
    EXPECT_EQ(r.grid.hiddenColumns, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(r.grid.at(1, 8).text, "1.66666666666667");
    EXPECT_DOUBLE_EQ(r.rangeLines.ucl, numtext::roundHalfEven(3.267 * 5.0 / 3.0, 8));
    EXPECT_EQ(r.grid.at(1, 9).text, "0");
    EXPECT_TRUE(std::isnan(r.lower.series[ControlSeries::Lcl][0]));  // LCL 0 is not drawn
    EXPECT_TRUE(r.lower.rightAxisLabels.empty());
    EXPECT_FALSE(r.upper.shown);
    EXPECT_EQ(r.grid.at(3 + 3, 6).text, " [관리도 판정코드] ");
    EXPECT_EQ(r.grid.at(3 + 3, 1).text, "");
    EXPECT_EQ(r.completionLine, "R 관리도 작성이 완료되었습니다");
}

TEST(XbarRCompute, RAloneMarksRangesStrictlyOutsideItsLimits) {
    // n = 11: D3 0.256, D4 1.744. Ranges 10, 10, 10, 0.5 and one equal to the UCL.
    CellBlock b(5, 11);
    const double ranges[] = {10, 10, 10, 0.5, 0};
    for (std::size_t r = 0; r < 4; ++r)
        for (std::size_t c = 0; c < 11; ++c) b.at(r, c) = c == 0 ? ranges[r] : 0.0;
    // R̄ = (30.5 + x)/5 and x = 1.744·R̄ give x = 1.744·30.5/(5 − 1.744).
    const double top = numtext::roundHalfEven(1.744 * 30.5 / (5 - 1.744), 5);
    for (std::size_t c = 0; c < 11; ++c) b.at(4, c) = c == 0 ? top : 0.0;
    const XbarRResult r = computeXbarR(inputOf(XbarRChartKind::RAlone, b));
    ASSERT_FALSE(r.refusal.has_value());
    EXPECT_GT(r.rangeLines.lcl, 0.5);
    EXPECT_EQ(r.grid.at(4, 10).text, "* ");
    EXPECT_EQ(r.grid.at(1, 10).text, "");
    EXPECT_FALSE(std::isnan(r.lower.series[ControlSeries::Lcl][0]));
}

// A range needs two values: one value per subgroup is refused before anything is logged.
TEST(XbarRCompute, RAloneRefusesSubgroupsOfOne) {
    // The chart alone accepts one column, but a range needs two values, so the refusal comes
    // before any window is made or log line written.
    const XbarRResult r = computeXbarR(inputOf(XbarRChartKind::RAlone, blockOf({{1}, {2}, {4}})));
    ASSERT_TRUE(r.refusal.has_value());
    EXPECT_EQ(r.refusal->message,
              "유효한 자료가 없는 열이 있거나 시료군의 크기가 2개 이상이어야 합니다");
    EXPECT_FALSE(r.refusal->windowCreated);
    EXPECT_TRUE(r.refusal->logBeforeMessage.empty());
}

}  // namespace
}  // namespace tarvo
