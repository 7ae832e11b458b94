/*
 * Checks computeXbarS by building a CellBlock of subgroups, calling it once per case and comparing
 * the returned centre lines, limits, grid cells, panel series, limit steps, log lines and refusals
 * with expected values. blockOf and inputOf build each input, and kNone marks a cell left empty.
 * The cases cover constant and varying subgroup sizes, typed limits, empty rows, large offsets,
 * subgroups above 25 values, tiny scales, the s chart alone, and the refusals of both chart kinds.
 */
#include "app/xbar_s/xbar_s_compute.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/numtext/numtext.h"

namespace tarvo {
namespace {

// A NaN placed in a row literal to mean "no value in this cell"; blockOf never stores it.
const double kNone = std::nan("");

// The column count comes from the first row, so at least one row is needed and later rows are
// written as no longer than the first.
CellBlock blockOf(std::initializer_list<std::initializer_list<double>> rows) {
    CellBlock b(rows.size(), rows.begin()->size());
    std::size_t r = 0;
    for (const auto& row : rows) {
        std::size_t c = 0;
        for (double v : row) {
            // A skipped NaN leaves the cell as the CellBlock constructor made it, which the
            // refusal cases below treat as an empty cell.
            if (!std::isnan(v)) b.at(r, c) = v;
            ++c;
        }
        ++r;
    }
    return b;
}

// typedLimits stays false and xLabelTexts stays empty, so limits come from the data and the x
// labels follow reading order.
XbarSInput inputOf(XbarSChartKind kind, CellBlock block) {
    XbarSInput in;
    in.kind = kind;
    in.block = std::move(block);
    return in;
}

// Subgroups of five with mean 10 and standard deviation 1 each: x̿ = 10, s̄ = 1.
CellBlock meanTenSdOne() {
    // Each row is a reordering of {9, 9, 10, 11, 11}: mean 10, squared deviations summing to 4, s
    // = √(4/4) = 1.
    return blockOf({{9, 9, 10, 11, 11}, {11, 9, 10, 9, 11}, {10, 11, 9, 11, 9}});
}

// With n = 5 and s̄ = 1: UCL = 10 + 1.427·1 = 11.427, U2σ = 10 + (2/3)·1.427 = 10.95133, rounded
// to 10.9513, and the s UCL is 2.089·1 with LCL 0.
TEST(XbarSCompute, ConstantSizeLimitsFromTheData) {
    const XbarSResult r = computeXbarS(inputOf(XbarSChartKind::XbarS, meanTenSdOne()));
    ASSERT_FALSE(r.refusal.has_value());
    EXPECT_EQ(r.windowKind, 5);
    EXPECT_EQ(r.caption, "xbar-s 관리도");
    EXPECT_FALSE(r.varyingSizes);
    EXPECT_EQ(r.subgroupSize, 5u);
    EXPECT_DOUBLE_EQ(r.xbarLines.cl, 10);
    EXPECT_DOUBLE_EQ(r.xbarLines.ucl, 11.427);
    EXPECT_DOUBLE_EQ(r.xbarLines.lcl, 8.573);
    EXPECT_DOUBLE_EQ(r.xbarLines.upper2s, 10.9513);
    EXPECT_DOUBLE_EQ(r.xbarLines.lower2s, 9.0487);
    EXPECT_DOUBLE_EQ(r.sLines.cl, 1);
    EXPECT_DOUBLE_EQ(r.sLines.ucl, 2.089);
    EXPECT_DOUBLE_EQ(r.sLines.lcl, 0);

    // k subgroup rows, two empty rows and the 11 legend rows.
    EXPECT_EQ(r.grid.rowCount(), 3 + 13);
    EXPECT_EQ(r.grid.headers.at(0), "xbar");
    EXPECT_EQ(r.grid.headers.at(5), "s");
    EXPECT_EQ(r.grid.headers.at(9), "관리도 판정코드");
    // Subgroups occupy grid rows 1 to 3, rows 4 and 5 stay empty and the legend heading sits at
    // row 6.
    EXPECT_EQ(r.grid.at(1, 1).text, "10");
    EXPECT_EQ(r.grid.at(1, 2).text, "11.427");
    EXPECT_EQ(r.grid.at(2, 6).text, "1");
    EXPECT_EQ(r.grid.at(3, 7).text, "2.089");
    EXPECT_EQ(r.grid.at(6, 1).text, " [관리도 판정코드] ");

    // Three right-axis labels, with UCL first and CL third.
    ASSERT_EQ(r.upper.rightAxisLabels.size(), 3u);
    EXPECT_EQ(r.upper.rightAxisLabels[0].text, "UCL= 11.427");
    EXPECT_EQ(r.upper.rightAxisLabels[2].text, "CL= 10");
    EXPECT_EQ(r.upper.xLabels.size(), 3u);
    EXPECT_EQ(r.lower.yTitle, "s");
    EXPECT_EQ(r.logLines, std::vector<std::string>{"xbar-s 관리도 작성이 시작되었습니다"});
    EXPECT_EQ(r.completionLine, "xbar-s 관리도 작성이 완료되었습니다");
}

// The 2σ lines are CL ± 0.666666·(limit − CL): 10 − 0.666666·2 = 8.666668. The grid shows four
// decimals, while the series keeps the typed 13.123456.
TEST(XbarSCompute, TypedLimitsChartedAsTypedAndShownAtFourDecimals) {
    XbarSInput in = inputOf(XbarSChartKind::XbarS, meanTenSdOne());
    in.typedLimits = true;
    in.xbarLimits = {13.123456, 10, 8};
    in.sLimits = {3, 1.5, 0.5};
    const XbarSResult r = computeXbarS(in);
    ASSERT_FALSE(r.refusal.has_value());
    EXPECT_NEAR(r.xbarLines.upper2s, 10 + 0.666666 * 3.123456, 1e-12);
    EXPECT_NEAR(r.xbarLines.lower2s, 8.666668, 1e-12);
    EXPECT_EQ(r.grid.at(1, 2).text, "13.1235");
    EXPECT_DOUBLE_EQ(r.upper.series[ControlSeries::Ucl][0], 13.123456);
    EXPECT_EQ(r.grid.at(1, 8).text, "1.5");

    in.xbarLimits = {13, 10, 8};
    // 10 + 0.666666·3 = 11.999998, not 12, which shows the factor is 0.666666 and not exactly 2/3.
    EXPECT_NEAR(computeXbarS(in).xbarLines.upper2s, 11.999998, 1e-12);
}

// Two subgroups {1, 3} and {2, 4, 6}: pooled s = √(Round(10/3, 8)).
TEST(XbarSCompute, VaryingSizesPerSubgroupLimits) {
    // {1, 3}: mean 2, s √2 ≈ 1.414214; {2, 4, 6}: mean 4, s 2. Pooled: (1·2 + 2·4)/3 = 10/3, √ ≈
    // 1.82574186. The centre line is the mean of means, (2 + 4)/2 = 3, not 16/5.
    const XbarSResult r =
        computeXbarS(inputOf(XbarSChartKind::XbarS, blockOf({{1, 3, kNone}, {2, 4, 6}})));
    ASSERT_FALSE(r.refusal.has_value());
    EXPECT_TRUE(r.varyingSizes);
    EXPECT_EQ(r.grid.at(1, 6).text, "1.414214");
    EXPECT_EQ(r.grid.at(2, 6).text, "2");
    EXPECT_EQ(r.grid.at(1, 8).text, "1.82574186");
    EXPECT_EQ(r.grid.at(2, 8).text, "1.82574186");
    EXPECT_EQ(r.grid.at(1, 3).text, "3");

    struct Row {
        double ucl1, lcl1, ucl2, u2s, l2s;
    };
    // For n = 2: 3 ± 2.659·1.82574186 gives 7.8546 and −1.8546, and 3.267·1.82574186 ≈ 5.9647. The
    // 2σ lines are 3 ± (2/3)·4.8546. For n = 3 the x̄ factor is 1.954.
    const Row rows[] = {{7.8546476, -1.8546476, 5.96469865, 6.23643173, -0.23643173},
                        {6.56749959, -0.56749959, 4.68850509, 5.37833306, 0.62166694}};
    // Upper steps are UCL, LCL, U2σ and L2σ in that order; lower steps are UCL and LCL.
    ASSERT_EQ(r.upperSteps.series.size(), 4u);
    ASSERT_EQ(r.lowerSteps.series.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const int row = static_cast<int>(k) + 1;
        EXPECT_NEAR(r.grid.at(row, 2).number, rows[k].ucl1, 1e-9);
        EXPECT_NEAR(r.grid.at(row, 4).number, rows[k].lcl1, 1e-9);
        EXPECT_NEAR(r.grid.at(row, 7).number, rows[k].ucl2, 1e-9);
        EXPECT_EQ(r.grid.at(row, 9).text, "0");
        // Subgroup k contributes two step points, 2k and 2k + 1, holding the same limit.
        for (std::size_t p : {2 * k, 2 * k + 1}) {
            EXPECT_NEAR(r.upperSteps.series[0][p], rows[k].ucl1, 1e-9);
            EXPECT_NEAR(r.upperSteps.series[1][p], rows[k].lcl1, 1e-9);
            EXPECT_NEAR(r.upperSteps.series[2][p], rows[k].u2s, 1e-9);
            EXPECT_NEAR(r.upperSteps.series[3][p], rows[k].l2s, 1e-9);
            EXPECT_NEAR(r.lowerSteps.series[0][p], rows[k].ucl2, 1e-9);
            EXPECT_DOUBLE_EQ(r.lowerSteps.series[1][p], 0);
        }
    }
    // Subgroup k's step runs from k − 0.5 to k + 0.5, so 1.5 is both the first step's end and the
    // second's start.
    EXPECT_EQ(r.upperSteps.x, (std::vector<double>{0.5, 1.5, 1.5, 2.5}));
    // The straight limit series stay holes: the limits are drawn as steps.
    EXPECT_TRUE(std::isnan(r.upper.series[ControlSeries::Ucl][0]));
    EXPECT_DOUBLE_EQ(r.upper.series[ControlSeries::Cl][1], 3);
    // The axis extent reaches the steps.
    EXPECT_NEAR(r.upper.dataMax, 7.8546476, 1e-9);
    EXPECT_NEAR(r.upper.dataMin, -1.8546476, 1e-9);
}

// A change of size at the last row, or in the middle, each counts as varying.
TEST(XbarSCompute, SizeChangesChooseTheBranch) {
    struct Case {
        std::vector<int> sizes;
        bool varying;
    };
    const Case cases[] = {{{5, 5, 5}, false}, {{5, 5, 4}, true}, {{5, 4, 5}, true}};
    for (const Case& c : cases) {
        // The block is five columns wide, so a row of size 4 leaves its last cell empty. Values
        // r·3 + i² give every row a spread, so no case is refused.
        CellBlock b(c.sizes.size(), 5);
        for (std::size_t r = 0; r < c.sizes.size(); ++r)
            for (int i = 0; i < c.sizes[r]; ++i)
                b.at(r, static_cast<std::size_t>(i)) = static_cast<double>(r * 3 + i * i);
        const XbarSResult res = computeXbarS(inputOf(XbarSChartKind::XbarS, b));
        ASSERT_FALSE(res.refusal.has_value());
        EXPECT_EQ(res.varyingSizes, c.varying);
    }
}

// Every subgroup with all equal values in a varying block: every limit equals its centre line,
// and the chart is still drawn with every mean away from x̿ marked.
TEST(XbarSCompute, VaryingSizesWithoutSpreadMarksEveryMeanOffCentre) {
    // Means 5 and 7 give x̿ = 6, and a pooled s of 0 puts every limit at 6, so both means get the
    // red "* " mark in column 5.
    const XbarSResult r =
        computeXbarS(inputOf(XbarSChartKind::XbarS, blockOf({{5, 5, kNone}, {7, 7, 7}})));
    ASSERT_FALSE(r.refusal.has_value());
    EXPECT_EQ(r.grid.at(1, 5).text, "* ");
    EXPECT_EQ(r.grid.at(2, 5).text, "* ");
    EXPECT_EQ(r.grid.at(1, 5).color, CellColor::Red);
}

// Besides the message, the cases differ in whether the window is already created and in which log
// lines precede the message.
TEST(XbarSCompute, Refusals) {
    struct Case {
        const char* name;
        CellBlock block;
        std::string message;
        bool windowCreated;
        std::vector<std::string> logBefore;
    };
    const std::string start = "xbar-s 관리도 작성이 시작되었습니다";
    // Equal values are refused after the start line, with a cancel line. A one-value row is
    // refused after only the start line. An empty first column or a block without columns is
    // refused before any window exists.
    const Case cases[] = {
        {"all values equal",
         blockOf({{5, 5, 5}, {5, 5, 5}}),
         "관리도를 작성하기에 적합하지 않습니다",
         true,
         {start, "xbar-s 관리도 작성이 취소되었습니다"}},
        {"one value in a row",
         blockOf({{1, 2}, {3, kNone}}),
         "시료군의 크기가 2 보다 커야 합니다",
         true,
         {start}},
        {"first column empty",
         blockOf({{kNone, 2}, {kNone, 3}}),
         "유효한 자료가 없는 열이 있습니다",
         false,
         {start}},
        {"no column", CellBlock(3, 0), "유효한 자료가 없는 열이 있습니다", false, {start}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const XbarSResult r = computeXbarS(inputOf(XbarSChartKind::XbarS, c.block));
        ASSERT_TRUE(r.refusal.has_value());
        EXPECT_EQ(r.refusal->message, c.message);
        EXPECT_EQ(r.refusal->title, "자료 확인");
        EXPECT_EQ(r.refusal->windowCreated, c.windowCreated);
        EXPECT_EQ(r.refusal->logBeforeMessage, c.logBefore);
    }
}

// A row without any number is left out instead of dividing by zero; the labels stay with their
// rows.
TEST(XbarSCompute, EmptyRowIsNoSubgroup) {
    // Row 1 has no number, so three subgroups remain. Label "b" drops with it, and "c" becomes the
    // second x label.
    XbarSInput in = inputOf(XbarSChartKind::XbarS,
                            blockOf({{1, 2, 3}, {kNone, kNone, kNone}, {2, 4, 3}, {3, 1, 1}}));
    in.xLabelTexts = {"a", "b", "c", "d"};
    const XbarSResult r = computeXbarS(in);
    ASSERT_FALSE(r.refusal.has_value());
    EXPECT_EQ(r.subgroupCount, 3u);
    EXPECT_FALSE(r.varyingSizes);
    ASSERT_EQ(r.upper.xLabels.size(), 3u);
    EXPECT_EQ(r.upper.xLabels[1].text, "c");
    // The second subgroup shown is {2, 4, 3}, with mean 3.
    EXPECT_EQ(r.grid.at(2, 1).text, "3");
}

// Values with a large offset keep their spread (a one-pass sum of squares loses it all).
TEST(XbarSCompute, LargeOffsetKeepsTheDeviation) {
    // Deviations from 1000000.03 are ±0.02 and ±0.01, summing to 0.001 when squared: √(0.001/4) ≈
    // 0.0158114, shown as 0.015811.
    const XbarSResult r = computeXbarS(
        inputOf(XbarSChartKind::XbarS,
                blockOf({{1000000.01, 1000000.02, 1000000.03, 1000000.04, 1000000.05},
                         {1000000.02, 1000000.03, 1000000.04, 1000000.05, 1000000.06}})));
    ASSERT_FALSE(r.refusal.has_value());
    EXPECT_EQ(r.grid.at(1, 6).text, "0.015811");
}

// Subgroups above 25 values take factors from c4, not the n = 25 values.
TEST(XbarSCompute, LargeSubgroupsUseComputedFactors) {
    // Each row holds 30 values (c·7 + r) mod 11, so the size is constant at 30.
    CellBlock b(2, 30);
    for (std::size_t r = 0; r < 2; ++r)
        for (std::size_t c = 0; c < 30; ++c) b.at(r, c) = static_cast<double>((c * 7 + r) % 11);
    const XbarSResult r = computeXbarS(inputOf(XbarSChartKind::XbarS, b));
    ASSERT_FALSE(r.refusal.has_value());
    const double sbar = r.sLines.cl;
    // A3(30) = 3/(c4·√30) ≈ 0.5525, well below the n = 25 value 0.606.
    EXPECT_NEAR((r.xbarLines.ucl - r.xbarLines.cl) / sbar, 0.5525, 0.0005);
    // The s limits keep 1 ∓ 3/√(2n): 1 ∓ 3/√60.
    EXPECT_NEAR(r.sLines.ucl, numtext::roundHalfEven(sbar * (1 + 3 / std::sqrt(60.0)), 4), 1e-12);
    EXPECT_NEAR(r.sLines.lcl, numtext::roundHalfEven(sbar * (1 - 3 / std::sqrt(60.0)), 4), 1e-12);
}

// Means near 0.001 with a spread of 0.00001: the limits lie closer to the centre line than four
// decimals show. The chart is drawn with its limits on either side of the centre line.
TEST(XbarSCompute, SmallScaleDataIsChartedNotRefused) {
    // Spreads of about 0.00001 sit below four decimals. The grid's UCL and LCL texts still have to
    // differ.
    const XbarSResult r = computeXbarS(inputOf(
        XbarSChartKind::XbarS, blockOf({{0.001230, 0.001240, 0.001235, 0.001228, 0.001241},
                                        {0.001232, 0.001238, 0.001229, 0.001236, 0.001240},
                                        {0.001233, 0.001231, 0.001239, 0.001230, 0.001237}})));
    ASSERT_FALSE(r.refusal.has_value());
    EXPECT_GT(r.xbarLines.ucl, r.xbarLines.cl);
    EXPECT_LT(r.xbarLines.lcl, r.xbarLines.cl);
    EXPECT_GT(r.sLines.ucl, r.sLines.cl);
    EXPECT_NE(r.grid.at(1, 2).text, r.grid.at(1, 4).text);
}

// With typed limits, a subgroup of more than 25 values keeps the typed limits too.
TEST(XbarSCompute, VaryingSizesKeepTypedLimitsForLargeSubgroups) {
    // Row 0 holds 30 values c mod 5, and row 1 holds {1, 3}. The sizes differ, so the steps are
    // used, and the first subgroup's steps must carry the typed values.
    CellBlock b(2, 30);
    for (std::size_t c = 0; c < 30; ++c) b.at(0, c) = static_cast<double>(c % 5);
    b.at(1, 0) = 1;
    b.at(1, 1) = 3;
    XbarSInput in = inputOf(XbarSChartKind::XbarS, b);
    in.typedLimits = true;
    in.xbarLimits = {5, 2, -1};
    in.sLimits = {3, 1.5, 0.2};
    const XbarSResult r = computeXbarS(in);
    ASSERT_FALSE(r.refusal.has_value());
    ASSERT_TRUE(r.varyingSizes);
    EXPECT_DOUBLE_EQ(r.upperSteps.series[0][0], 5);
    EXPECT_DOUBLE_EQ(r.upperSteps.series[1][0], -1);
    EXPECT_DOUBLE_EQ(r.lowerSteps.series[0][0], 3);
    EXPECT_DOUBLE_EQ(r.lowerSteps.series[1][0], 0.2);
}

// s of {1, 3}, {2, 2}, {0, 4}: √2, 0, 2√2 at 8 decimals; s̄ = 1.41421356; n = 2: B4 3.267, B3 0.
TEST(XbarSCompute, SChartAlone) {
    // s̄ = (√2 + 0 + 2√2)/3 = √2 ≈ 1.41421356, and UCL = 3.267·1.41421356 ≈ 4.6202357.
    const XbarSResult r =
        computeXbarS(inputOf(XbarSChartKind::SAlone, blockOf({{1, 3}, {2, 2}, {0, 4}})));
    ASSERT_FALSE(r.refusal.has_value());
    EXPECT_EQ(r.windowKind, 7);
    EXPECT_EQ(r.caption, "S 관리도");
    EXPECT_NEAR(r.sLines.cl, 1.41421356, 1e-12);
    EXPECT_NEAR(r.sLines.ucl, 4.6202357, 1e-12);
    EXPECT_DOUBLE_EQ(r.sLines.lcl, 0);
    // The x̄ columns 1 to 5 are hidden, the judgement code column 9 stays blank, and the legend
    // heading moves to column 6.
    EXPECT_EQ(r.grid.hiddenColumns, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(r.grid.at(1, 6).text, "1.414214");
    EXPECT_EQ(r.grid.at(3, 6).text, "2.828427");
    EXPECT_EQ(r.grid.at(1, 7).text, "4.6202357");
    EXPECT_EQ(r.grid.at(1, 8).text, "1.41421356");
    EXPECT_EQ(r.grid.at(1, 9).text, "");
    EXPECT_EQ(r.grid.at(6, 6).text, " [관리도 판정코드] ");
    EXPECT_FALSE(r.upper.shown);
    EXPECT_TRUE(r.lower.shown);
    EXPECT_EQ(r.logLines, std::vector<std::string>{"s 관리도 작성이 시작되었습니다"});
    EXPECT_EQ(r.completionLine, "s 관리도 작성이 완료되었습니다");
}

// The s chart alone refuses with its own messages. One empty cell is refused here, while the x̄-s
// chart treats it as varying sizes. Exactly one log line precedes the message when the window
// exists, and none when it does not.
TEST(XbarSCompute, SChartAloneRefusals) {
    struct Case {
        const char* name;
        CellBlock block;
        std::string message;
        bool windowCreated;
    };
    const Case cases[] = {
        {"column without data", blockOf({{1, kNone}, {2, kNone}}),
         "유효한 자료가 없는 열이 있거나 시료군의 크기가 2개 이상이어야 합니다", false},
        {"no column", CellBlock(2, 0),
         "유효한 자료가 없는 열이 있거나 시료군의 크기가 2개 이상이어야 합니다", false},
        {"one empty cell", blockOf({{1, 2}, {2, kNone}}), "유효한 자료를 입력하세요", true},
        {"one column", blockOf({{1}, {2}}), "최소한 시료군의 크기가 2 보다 커야 합니다", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const XbarSResult r = computeXbarS(inputOf(XbarSChartKind::SAlone, c.block));
        ASSERT_TRUE(r.refusal.has_value());
        EXPECT_EQ(r.refusal->message, c.message);
        EXPECT_EQ(r.refusal->windowCreated, c.windowCreated);
        EXPECT_EQ(r.refusal->logBeforeMessage.size(), c.windowCreated ? 1u : 0u);
    }
}

}  // namespace
}  // namespace tarvo
