/*
 * Checks computeIndividuals on both chart kinds. It builds an IndividualsInput from plain value
 * lists, then reads back the returned lines, grid cells, panel series, labels and refusals. The
 * helpers turn grid columns and label lists into strings so whole columns compare at once. The
 * worked numbers trace E2, D4 and the rounding decimals through the computation.
 */
#include "app/individuals/individuals_compute.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvo {
namespace {

using Cells = std::vector<std::optional<double>>;

// Every value becomes a filled cell, so lists built here have no gaps; cases with empty cells
// spell them out with std::nullopt.
Cells cellsOf(std::initializer_list<double> values) {
    Cells out;
    for (double v : values) out.push_back(v);
    return out;
}

// Kind stays at its default XMR and both typed limits stay empty, so the limits are computed from
// the data.
IndividualsResult xmr(Cells cells) {
    IndividualsInput in;
    in.cells = std::move(cells);
    return computeIndividuals(in);
}

IndividualsResult mrAlone(Cells cells) {
    IndividualsInput in;
    in.kind = IndividualsChartKind::MRAlone;
    in.cells = std::move(cells);
    return computeIndividuals(in);
}

std::vector<std::string> columnTexts(const ResultGrid& g, int column, int rows) {
    std::vector<std::string> out;
    for (int r = 1; r <= rows; ++r) out.push_back(g.at(r, column).text);
    return out;
}

template <typename Labels>
std::vector<std::string> labelTexts(const Labels& labels) {
    std::vector<std::string> out;
    for (const ValueLabel& l : labels) out.push_back(l.text);
    return out;
}

// Values 10, 12, 11, 15 give x̄ = 12 and moving ranges 2, 1, 4, so MR̄ = 7/3. UCL = 12 + 2.66·7/3
// = 18.2066666…, rounded to 8 decimals, and the LCL 5.79333333 likewise. The 2σ lines are 12 ±
// 1.77266…·7/3, and the MR UCL is 3.267·7/3 = 7.623.
TEST(XmrCompute, LimitsFromTheDataOfFourValues) {
    const IndividualsResult r = xmr(cellsOf({10, 12, 11, 15}));
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.windowKind, 5);
    EXPECT_EQ(r.caption, "x-MR 관리도");
    EXPECT_DOUBLE_EQ(r.xLines.cl, 12);
    EXPECT_DOUBLE_EQ(r.xLines.ucl, 18.20666667);
    EXPECT_DOUBLE_EQ(r.xLines.lcl, 5.79333333);
    EXPECT_DOUBLE_EQ(r.xLines.upper2s, 16.13622222);
    EXPECT_DOUBLE_EQ(r.xLines.lower2s, 7.86377778);
    EXPECT_DOUBLE_EQ(r.mrLines.cl, 7.0 / 3);
    EXPECT_DOUBLE_EQ(r.mrLines.ucl, 7.623);
    EXPECT_DOUBLE_EQ(r.mrLines.lcl, 0);

    const ResultGrid& g = r.grid;
    // Four value rows plus 13 more; the MR-alone grid, whose path calls no
    // appendDecisionCodeLegend, has only its value rows.
    EXPECT_EQ(g.rowCount(), 4 + 13);
    EXPECT_EQ(columnTexts(g, 1, 4), (std::vector<std::string>{"10", "12", "11", "15"}));
    EXPECT_EQ(columnTexts(g, 3, 4), (std::vector<std::string>(4, "12")));
    // Row 1 of the moving-range column stays empty because the first value has no range; the
    // ranges, shown to 5 decimals, print as whole numbers.
    EXPECT_EQ(columnTexts(g, 6, 4), (std::vector<std::string>{"", "2", "1", "4"}));
    EXPECT_EQ(columnTexts(g, 8, 4),
              (std::vector<std::string>{"", "2.333333333", "2.333333333", "2.333333333"}));
    EXPECT_EQ(columnTexts(g, 7, 2), (std::vector<std::string>{"", "7.623"}));
    EXPECT_EQ(columnTexts(g, 5, 4), (std::vector<std::string>(4, "")));
    EXPECT_EQ(columnTexts(g, 10, 4), (std::vector<std::string>(4, "")));
    EXPECT_EQ(g.headers, (std::vector<std::string>{"x", "관리상한", "중심선", "관리하한",
                                                   "관리도 판정코드", "MR", "관리상한", "중심선",
                                                   "관리하한", "관리도 판정코드"}));

    EXPECT_EQ(labelTexts(r.upper.rightAxisLabels),
              (std::vector<std::string>{"UCL= 18.20666667", "LCL= 5.79333333", "CL= 12"}));
    EXPECT_EQ(labelTexts(r.lower.rightAxisLabels),
              (std::vector<std::string>{"UCL= 7.623", "LCL= 0", "CL= 2.33333333"}));
    EXPECT_EQ(r.upper.yTitle, "x");
    EXPECT_EQ(r.lower.yTitle, "MR");

    // The lower chart has no point and no label at the first value.
    const std::vector<double> mr = r.lower.series[ControlSeries::Statistic].values();
    ASSERT_EQ(mr.size(), 4u);
    EXPECT_TRUE(std::isnan(mr[0]));
    EXPECT_TRUE(std::isnan(r.lower.series[ControlSeries::Ucl][0]));
    EXPECT_DOUBLE_EQ(mr[3], 4);
    // Labels are the order numbers of the values; dropFront(1) removes the first while each
    // remaining label keeps its position, so "2" sits at 2.
    EXPECT_EQ(labelTexts(r.lower.xLabels), (std::vector<std::string>{"2", "3", "4"}));
    EXPECT_DOUBLE_EQ(r.lower.xLabels.front().value, 2);
    EXPECT_EQ(labelTexts(r.upper.xLabels), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(r.logLines, (std::vector<std::string>{"x-MR 관리도 작성이 시작되었습니다"}));
    EXPECT_EQ(r.completionLine, "x-MR 관리도 작성이 완료되었습니다");
}

// With both typed limits given, the data never feed the limits; the 2σ lines come from
// typedControlLines on 20, 12, 8.
TEST(XmrCompute, TypedLimits) {
    IndividualsInput in;
    in.cells = cellsOf({10, 12, 11, 15});
    in.typedX = IndividualsLimits{20, 12, 8};
    in.typedMR = IndividualsLimits{5, 1.23456789012, -1};
    const IndividualsResult r = computeIndividuals(in);
    ASSERT_FALSE(r.refusal);
    EXPECT_DOUBLE_EQ(r.xLines.upper2s, 17.333328);
    EXPECT_DOUBLE_EQ(r.xLines.lower2s, 9.333336);
    EXPECT_EQ(r.grid.at(2, 8).text, "1.23456789");
    EXPECT_EQ(r.grid.at(2, 2).text, "20");
    // A negative MR limit gets no label.
    EXPECT_EQ(labelTexts(r.lower.rightAxisLabels),
              (std::vector<std::string>{"UCL= 5", "CL= 1.23456789"}));
}

// An empty label text is kept as an empty label, and the moving-range chart loses only the first
// label, "a".
TEST(XmrCompute, ColumnLabelsLeaveTheFirstValueOffTheMovingRangeChart) {
    IndividualsInput in;
    in.cells = cellsOf({10, 12, 11});
    in.xLabelTexts = {"a", "", "c"};
    const IndividualsResult r = computeIndividuals(in);
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(labelTexts(r.upper.xLabels), (std::vector<std::string>{"a", "", "c"}));
    EXPECT_EQ(labelTexts(r.lower.xLabels), (std::vector<std::string>{"", "c"}));
    EXPECT_DOUBLE_EQ(r.lower.xLabels.back().value, 3);
}

TEST(XmrCompute, MarksValuesBeyondTheLimits) {
    // x̄ = 2.875, MR̄ = 26/7: the 20 lies beyond both UCLs.
    const IndividualsResult r = xmr(cellsOf({0, 1, 0, 1, 0, 1, 0, 20}));
    ASSERT_FALSE(r.refusal);
    // Row 8 holds the 20. Its x code and its MR code both start with "* ", and the out-of-limit
    // series at index 7 carry 20, which is also the moving range |20 − 0|.
    EXPECT_EQ(r.grid.at(8, 5).text.substr(0, 2), "* ");
    EXPECT_EQ(r.grid.at(8, 5).color, CellColor::Red);
    EXPECT_EQ(r.grid.at(8, 10).text.substr(0, 2), "* ");
    EXPECT_DOUBLE_EQ(r.upper.series[ControlSeries::OutOfLimitDot][7], 20);
    EXPECT_DOUBLE_EQ(r.lower.series[ControlSeries::OutOfLimitInner][7], 20);
    // Six moving ranges of 1 below the centre line are no run of seven: the first value, which
    // has no moving range, does not count as a seventh.
    for (int row = 1; row <= 7; ++row) EXPECT_EQ(r.grid.at(row, 10).text, "") << row;
}

// Each case gives the refusal message, whether a window was already created, and the log lines
// written before the message; the title is always "자료 확인" and nothing is logged after it.
TEST(XmrCompute, Refusals) {
    struct Case {
        const char* name;
        Cells cells;
        std::string message;
        bool windowCreated;
        std::vector<std::string> log;
    };
    const std::string start = "x-MR 관리도 작성이 시작되었습니다";
    const std::string cancel = "x-MR 관리도 작성이 취소되었습니다";
    const std::string unfit = "관리도를 작성하기에 적합하지 않습니다";
    // Equal values give MR̄ = 0, so the three limits coincide and fail the order check. A gap is
    // refused before any limit is computed, with only the start line, and a column without values
    // is refused before anything is logged.
    const Case cases[] = {
        {"all equal", cellsOf({4, 4, 4}), unfit, true, {start, cancel}},
        {"one value", cellsOf({4}), unfit, true, {start, cancel}},
        {"gap", {1.0, std::nullopt, 2.0}, "유효한 자료를 입력하세요", true, {start}},
        {"no value", {std::nullopt, std::nullopt}, "유효한 자료가 없습니다", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IndividualsResult r = xmr(c.cells);
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(r.refusal->message, c.message);
        EXPECT_EQ(r.refusal->title, "자료 확인");
        EXPECT_EQ(r.refusal->windowCreated, c.windowCreated);
        EXPECT_EQ(r.refusal->logBeforeMessage, c.log);
        EXPECT_TRUE(r.refusal->logAfterMessage.empty());
    }
}

// Both lists hold 5, 7, 4, 4.5 once the empty cells are skipped: ranges 2, 3, 0.5, CL = 5.5/3 and
// UCL = 3.267·5.5/3 = 5.9895.
TEST(MrCompute, FourValuesAndTheSameWithGaps) {
    const Cells plain = cellsOf({5, 7, 4, 4.5});
    const Cells gaps = {5.0, 7.0, std::nullopt, std::nullopt, 4.0, 4.5};
    for (const Cells& cells : {plain, gaps}) {
        const IndividualsResult r = mrAlone(cells);
        ASSERT_FALSE(r.refusal);
        EXPECT_EQ(r.windowKind, 7);
        EXPECT_EQ(r.caption, "MR 관리도");
        EXPECT_EQ(r.valueCount, 4u);
        EXPECT_DOUBLE_EQ(r.mrLines.cl, 5.5 / 3);
        EXPECT_DOUBLE_EQ(r.mrLines.ucl, 5.9895);
        const ResultGrid& g = r.grid;
        EXPECT_EQ(g.rowCount(), 4);
        // Columns 1 to 5 of the x chart are hidden, leaving the MR columns 6 to 10.
        EXPECT_EQ(g.hiddenColumns, (std::vector<int>{1, 2, 3, 4, 5}));
        EXPECT_EQ(columnTexts(g, 6, 4), (std::vector<std::string>{"", "2", "3", "0.5"}));
        EXPECT_EQ(columnTexts(g, 7, 2), (std::vector<std::string>{"", "5.9895"}));
        EXPECT_EQ(columnTexts(g, 9, 2), (std::vector<std::string>{"", "0"}));
        // These labels use 6 decimals, so the CL 1.8333… prints as 1.833333.
        EXPECT_EQ(labelTexts(r.lower.rightAxisLabels),
                  (std::vector<std::string>{"UCL= 5.9895", "LCL= 0", "CL= 1.833333"}));
        EXPECT_EQ(r.lower.yTitle, "Moving Range");
        EXPECT_TRUE(r.lower.xLabels.empty());
        EXPECT_FALSE(r.upper.shown);
        // No LCL line and no 2σ lines.
        for (double v : r.lower.series[ControlSeries::Lcl]) EXPECT_TRUE(std::isnan(v));
        for (double v : r.lower.series[ControlSeries::UpperTwoSigma]) EXPECT_TRUE(std::isnan(v));
    }
}

TEST(MrCompute, MarksARangeBeyondTheUcl) {
    // Ranges 1, 1, 1, 1, 1, 10 give CL = 15/6 = 2.5 and UCL = 8.1675, so only the last range, 10
    // in row 7, lies beyond it.
    const IndividualsResult r = mrAlone(cellsOf({0, 1, 0, 1, 0, 1, 11}));
    ASSERT_FALSE(r.refusal);
    EXPECT_DOUBLE_EQ(r.mrLines.cl, 2.5);
    EXPECT_EQ(r.grid.at(7, 10).text.substr(0, 2), "* ");
    EXPECT_EQ(r.grid.at(7, 10).color, CellColor::Red);
    EXPECT_EQ(r.grid.at(7, 10).align, CellAlign::Left);
    for (ControlSeries s : {ControlSeries::OutOfLimitDot, ControlSeries::OutOfLimitOuter,
                            ControlSeries::OutOfLimitInner})
        EXPECT_DOUBLE_EQ(r.lower.series[s][6], 10);
    // The first row takes no part in the run rules.
    EXPECT_EQ(r.grid.at(1, 10).text, "");
    EXPECT_TRUE(std::isnan(r.lower.series[ControlSeries::RunRuleOuter][0]));
}

TEST(MrCompute, Refusals) {
    struct Case {
        const char* name;
        Cells cells;
        std::string message;
        bool windowCreated;
        std::vector<std::string> log;
    };
    const std::string start = "MR 관리도 작성이 시작되었습니다";
    const std::string cancel = "MR 관리도 작성이 취소되었습니다";
    const std::string unfit = "관리도를 작성하기에 적합하지 않습니다";
    // All-equal values give CL = 0, refused by the cl > 0 check. 0 and 1e-13 give CL = 1e-13 but
    // UCL = 3.267e-13, which rounds to 0 at 12 decimals and so is not above CL. One valid cell
    // leaves n = 1. With no valid cell the start line is still logged, since it comes before the
    // count.
    const Case cases[] = {
        {"all equal", cellsOf({3, 3, 3}), unfit, true, {start, cancel}},
        {"UCL rounds to 0", cellsOf({0, 1e-13}), unfit, true, {start, cancel}},
        {"one value", {std::nullopt, 2.0}, unfit, true, {start, cancel}},
        {"no value", {std::nullopt}, "유효한 자료가 없습니다", false, {start}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IndividualsResult r = mrAlone(c.cells);
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(r.refusal->message, c.message);
        EXPECT_EQ(r.refusal->windowCreated, c.windowCreated);
        EXPECT_EQ(r.refusal->logBeforeMessage, c.log);
    }
}

}  // namespace
}  // namespace tarvo
