// The one-way and two-way analyses of design sheets against reference values
// computed independently for the same data (sums of squares by hand, p values
// and t quantiles from the incomplete beta function at 30 digits), and the
// cases where rounding, negative or zero error sums of squares went wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "app/doe/oneway_design.h"
#include "app/doe/twoway_design.h"
#include "app/libbind/library_stat_functions.h"
#include "platform/numtext/numtext.h"

namespace tarvo::doe {
namespace {

// GetDFF agrees with the exact value to about 1e-7.
constexpr double kPTolerance = 2e-7;

// Every computation in these tests gets the library's statistical functions through this call.
StatFunctions library() { return libraryStatFunctions(); }

// Reads the leading number of a report cell, so a formatted p value or bound can be compared
// within a tolerance.
double cell(const ReportGrid& g, int col, int row) {
    return numtext::leadingNumber(g.at(col, row));
}

// Formats doubles as sheet cell texts, the form the design computations read.
std::vector<std::string> texts(std::initializer_list<double> values) {
    std::vector<std::string> out;
    for (double v : values) out.push_back(numtext::formatGeneral(v));
    return out;
}

// Table values are exact, hence the 1e-12 tolerance. Above df 40, df 41 gives 2.009, df 1000 gives
// 1.962, and df 1001 falls to 1.96.
TEST(TValue95, ReadsTheTableAtTheErrorDegreesOfFreedom) {
    // The table's three-decimal t values; df 31 to 40 take the df-40 column,
    // as the worksheet analysis of variance does.
    const struct {
        int df;
        double t;
    } cases[] = {{1, 12.706}, {2, 4.303},  {4, 2.776},  {6, 2.447},    {30, 2.042},
                 {31, 2.021}, {40, 2.021}, {41, 2.009}, {1000, 1.962}, {1001, 1.96}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.df);
        EXPECT_NEAR(TValue95(c.df, library()), c.t, 1e-12);
    }
    // Zero error degrees of freedom have no t value, so NaN is expected.
    EXPECT_TRUE(std::isnan(TValue95(0, library())));
}

// Levels (10,12,14), (13,15,17) and (20,22,24) have means 12, 15 and 22, with grand mean 16.33.
// SSA = 3*(18.78+1.78+32.11) = 158, SSE = 3*8 = 24, df 2 and 6, MS 79 and 4, so F = 19.75.
TEST(OneWayDesign, WorkedExampleAgainstTheReference) {
    OneWayDesignInput in{3, 3, texts({10, 12, 14, 13, 15, 17, 20, 22, 24})};
    const OneWayDesignResult r = computeOneWayDesign(in, library());
    ASSERT_FALSE(r.refusal);
    const ReportGrid& g = r.report;
    EXPECT_EQ(g.at(1, 1), "1. 분산분석표");
    EXPECT_EQ(g.at(6, 2), "p-값");
    const std::vector<std::string> row3 = {"인자", "158", "2", "79", "19.75"};
    const std::vector<std::string> row4 = {"오차", "24", "6", "4"};
    const std::vector<std::string> row5 = {"계", "182", "8"};
    for (std::size_t c = 0; c < row3.size(); ++c)
        EXPECT_EQ(g.at(static_cast<int>(c) + 1, 3), row3[c]);
    for (std::size_t c = 0; c < row4.size(); ++c)
        EXPECT_EQ(g.at(static_cast<int>(c) + 1, 4), row4[c]);
    for (std::size_t c = 0; c < row5.size(); ++c)
        EXPECT_EQ(g.at(static_cast<int>(c) + 1, 5), row5[c]);
    EXPECT_NEAR(cell(g, 6, 3), 0.00229308187284, kPTolerance);
    EXPECT_EQ(g.at(3, 6), "수준간의 차이가 있다고 말할 수 있다");
    EXPECT_EQ(g.at(3, 7), "수준간의 차이가 있다고 말할 수 있다");

    // Intervals with the t value of the 6 error degrees of freedom.
    const double h = 2.447 * std::sqrt(4.0 / 3);
    const double means[] = {12, 15, 22};
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        // Level rows 10 to 12 hold the level number and its replicate count, 3.
        EXPECT_EQ(g.at(1, 9 + i), std::to_string(i));
        EXPECT_NEAR(cell(g, 2, 9 + i), means[i - 1] - h, 1e-9);
        EXPECT_NEAR(cell(g, 3, 9 + i), means[i - 1], 1e-12);
        EXPECT_NEAR(cell(g, 4, 9 + i), means[i - 1] + h, 1e-9);
        EXPECT_EQ(g.at(5, 9 + i), "3");
    }
    EXPECT_EQ(g.at(1, 13), "계");
    // The total row of the interval section is present but hidden.
    EXPECT_EQ(g.hiddenRows, std::vector<int>{13});
    // Differences of the pairs, lower level first.
    const double hd = 2.447 * std::sqrt(8.0 / 3);
    const struct {
        const char* label;
        double d;
    } pairs[] = {{"(1 - 2)", -3}, {"(1 - 3)", -10}, {"(2 - 3)", -7}};
    EXPECT_EQ(g.at(1, 14), "3. 수준 간 모평균 차의 95% 신뢰구간");
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(pairs[p].label);
        EXPECT_EQ(g.at(1, 16 + p), pairs[p].label);
        EXPECT_NEAR(cell(g, 2, 16 + p), pairs[p].d - hd, 1e-9);
        EXPECT_NEAR(cell(g, 4, 16 + p), pairs[p].d + hd, 1e-9);
    }
    // The report ends with the last pair row.
    EXPECT_EQ(g.rows, 18);
    // r.lower exposes the lower bounds; level 1's is 12 - h.
    EXPECT_NEAR(r.lower[0], 12 - h, 1e-9);
}

// Cells are read level by level, so the first bad cell in that order is the one reported, as
// SheetCell{level column, replicate row}.
TEST(OneWayDesign, RefusalsInReadingOrder) {
    const struct {
        const char* name;
        int levels, reps;
        std::vector<std::string> cells;
        const char* message;
        bool warning;
        bool cancelLine;
        std::optional<SheetCell> cell;  // the refused reading: level column, replicate row
    } cases[] = {
        {"empty", 2, 2, {"1", "", "x", "4"}, kInvalidCellMessage, true, true, SheetCell{1, 2}},
        {"text before a negative",
         2,
         2,
         {"1", "x", "-1", "4"},
         kInvalidCellMessage,
         true,
         true,
         SheetCell{1, 2}},
        {"negative",
         2,
         2,
         {"1", "-2", "x", "4"},
         kNegativeValueMessage,
         true,
         true,
         SheetCell{1, 2}},
        {"empty in the second level",
         2,
         3,
         {"1", "2", "3", "4", "", "6"},
         kInvalidCellMessage,
         true,
         true,
         SheetCell{2, 2}},
        {"no error left", 2, 2, {"5", "5", "7", "7"}, kCannotAnalyseMessage, false, false, {}},
        {"one level", 1, 3, {"1", "2", "3"}, kCannotAnalyseMessage, false, false, {}},
        {"one replicate", 3, 1, {"1", "2", "3"}, kCannotAnalyseMessage, false, false, {}},
        // Equal replicates with decimals leave no rounding residue that could
        // pass for an error sum of squares.
        {"equal decimals",
         3,
         2,
         {"1.1", "1.1", "2.3", "2.3", "0.7", "0.7"},
         kCannotAnalyseMessage,
         false,
         false,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OneWayDesignResult r = computeOneWayDesign({c.levels, c.reps, c.cells}, library());
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(r.refusal->message, c.message);
        EXPECT_EQ(r.refusal->warningIcon, c.warning);
        EXPECT_EQ(r.refusal->logsCancel, c.cancelLine);
        EXPECT_EQ(r.refusal->cell, c.cell);
    }
}

// A zero counts as an observation; small spreads and large offsets keep
// their sums of squares.
TEST(OneWayDesign, ZerosSmallSpreadsAndLargeOffsets) {
    // Levels (0,2) and (4,6) have means 1 and 5 and grand mean 3: SSA = 2*(4+4) = 16, SSE = 4, and
    // the total df is 3.
    const OneWayDesignResult zero = computeOneWayDesign({2, 2, texts({0, 2, 4, 6})}, library());
    ASSERT_FALSE(zero.refusal);
    EXPECT_NEAR(zero.ssA, 16, 1e-12);
    EXPECT_NEAR(zero.ssE, 4, 1e-12);
    EXPECT_EQ(zero.report.at(3, 5), "3");

    // Deviations of ±0.5e-4 and ±1.5e-4 give SST = 5e-8 and SSE = 1e-8. F = (4e-8/1)/(1e-8/2) = 8
    // on (1, 2) df.
    const OneWayDesignResult small =
        computeOneWayDesign({2, 2, {"1.0010", "1.0011", "1.0012", "1.0013"}}, library());
    ASSERT_FALSE(small.refusal);
    EXPECT_NEAR(small.ssT, 5e-8, 1e-18);
    EXPECT_NEAR(small.ssE, 1e-8, 1e-18);
    EXPECT_NEAR(small.f, 8, 1e-6);
    EXPECT_NEAR(small.p, 0.105572809000084, kPTolerance);

    // The worked example shifted by 1e6 must keep SSA 158 and SSE 24.
    const OneWayDesignResult offset =
        computeOneWayDesign({3, 3,
                             texts({1e6 + 10, 1e6 + 12, 1e6 + 14, 1e6 + 13, 1e6 + 15, 1e6 + 17,
                                    1e6 + 20, 1e6 + 22, 1e6 + 24})},
                            library());
    ASSERT_FALSE(offset.refusal);
    EXPECT_NEAR(offset.ssA, 158, 1e-6);
    EXPECT_NEAR(offset.ssE, 24, 1e-6);
}

TEST(TwoWayDesign, WorkedExampleAgainstTheReference) {
    // a = b = r = 2; column 1 then column 2, rows B1 r1, B1 r2, B2 r1, B2 r2.
    TwoWayDesignInput in{2, 2, 2, texts({10, 12, 14, 16, 11, 13, 19, 21})};
    const TwoWayDesignResult r = computeTwoWayDesign(in, library());
    ASSERT_FALSE(r.refusal);
    const ReportGrid& g = r.report;
    const struct {
        int row;
        const char* label;
        double ss, df, ms, f, p;
    } rows[] = {{3, "A", 18, 1, 18, 9, 0.0399419680717188},
                {4, "B", 72, 1, 72, 36, 0.00388253704696051},
                {5, "A×B", 8, 1, 8, 4, 0.116116523516816}};
    for (const auto& e : rows) {
        SCOPED_TRACE(e.label);
        EXPECT_EQ(g.at(1, e.row), e.label);
        EXPECT_DOUBLE_EQ(cell(g, 2, e.row), e.ss);
        EXPECT_DOUBLE_EQ(cell(g, 3, e.row), e.df);
        EXPECT_DOUBLE_EQ(cell(g, 4, e.row), e.ms);
        EXPECT_DOUBLE_EQ(cell(g, 5, e.row), e.f);
        EXPECT_NEAR(cell(g, 6, e.row), e.p, kPTolerance);
    }
    // The error row holds SS 8, df 4 and MS 2. The total row holds 106 on 7 df.
    EXPECT_EQ(g.at(2, 6), "8");
    EXPECT_EQ(g.at(3, 6), "4");
    EXPECT_EQ(g.at(4, 6), "2");
    EXPECT_EQ(g.at(2, 7), "106");
    EXPECT_EQ(g.at(3, 7), "7");
    // Two decision lines per effect. A's p of 0.04 gives "difference" on the first line and "no
    // difference" on the second, B's 0.0039 gives "difference" on both, and the interaction's
    // 0.116 on neither.
    const char* decisions[] = {
        "A 수준간의 차이가 있다고 말할 수 있다",      "A 수준간의 차이가 없다고 말할 수 있다",
        "B 수준간의 차이가 있다고 말할 수 있다",      "B 수준간의 차이가 있다고 말할 수 있다",
        "상호작용에 의한 영향이 없다고 말할 수 있다", "상호작용에 의한 영향이 없다고 말할 수 있다"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(g.at(3, 8 + i), decisions[i]);

    // Intervals with the t value of the 4 error degrees of freedom.
    const double t = 2.776, mse = 2;
    const struct {
        int row;
        const char* label;
        double mean;
        int n;
    } intervals[] = {{16, "1", 13, 4},    {17, "2", 16, 4},    {20, "1", 11.5, 4},
                     {21, "2", 17.5, 4},  {25, "A1B1", 11, 2}, {26, "A1B2", 15, 2},
                     {27, "A2B1", 12, 2}, {28, "A2B2", 20, 2}};
    for (const auto& iv : intervals) {
        SCOPED_TRACE(iv.row);
        const double h = t * std::sqrt(mse / iv.n);
        EXPECT_EQ(g.at(1, iv.row), iv.label);
        EXPECT_NEAR(cell(g, 2, iv.row), iv.mean - h, 1e-9);
        EXPECT_NEAR(cell(g, 3, iv.row), iv.mean, 1e-12);
        EXPECT_NEAR(cell(g, 4, iv.row), iv.mean + h, 1e-9);
        EXPECT_EQ(g.at(5, iv.row), std::to_string(iv.n));
    }
    EXPECT_EQ(g.rows, 28);
    EXPECT_EQ(g.at(1, 19), "2-2. B 인자 수준별 모평균의 95% 신뢰구간");
    // Each section's interval rows are followed by one hidden row.
    EXPECT_EQ(g.hiddenRows, (std::vector<int>{18, 22}));
    EXPECT_EQ(r.meansA, (std::vector<double>{13, 16}));
    EXPECT_EQ(r.meansB, (std::vector<double>{11.5, 17.5}));
}

TEST(TwoWayDesign, ZeroSumsOfSquaresAndEqualReplicates) {
    // Both A columns average 13, so SSA is 0 and F is 0 with p 1. B means 11 and 15 give SSB 32
    // and F = 16/... on MSE 2, i.e. F = 16.
    const TwoWayDesignResult zero =
        computeTwoWayDesign({2, 2, 2, texts({10, 12, 14, 16, 12, 10, 16, 14})}, library());
    ASSERT_FALSE(zero.refusal);
    const ReportGrid& g = zero.report;
    EXPECT_EQ(g.at(2, 3), "0");
    EXPECT_EQ(g.at(4, 3), "0");
    EXPECT_EQ(g.at(5, 3), "0");
    EXPECT_EQ(g.at(6, 3), "1");
    EXPECT_EQ(g.at(2, 4), "32");
    EXPECT_EQ(g.at(5, 4), "16");
    EXPECT_NEAR(cell(g, 6, 4), 0.0161300899000925, kPTolerance);
    EXPECT_EQ(g.at(3, 10), "B 수준간의 차이가 있다고 말할 수 있다");
    EXPECT_EQ(g.at(3, 11), "B 수준간의 차이가 없다고 말할 수 있다");

    // One cell of equal replicates is analysed (its variance is 0, not a
    // rounding residue below it); all cells equal leaves no error.
    const TwoWayDesignResult oneEqual = computeTwoWayDesign(
        {2, 2, 2, {"1.1", "1.1", "1.4", "1.7", "2.3", "2.5", "2.9", "3.4"}}, library());
    EXPECT_FALSE(oneEqual.refusal);
    const TwoWayDesignResult allEqual = computeTwoWayDesign(
        {2, 2, 2, {"1.1", "1.1", "1.4", "1.4", "2.3", "2.3", "2.9", "2.9"}}, library());
    ASSERT_TRUE(allEqual.refusal);
    EXPECT_EQ(allEqual.refusal->message, kCannotAnalyseMessage);
}

TEST(TwoWayDesign, LayoutOfThreeByTwoLevels) {
    // Values v*v%7 + v for v = 1 to 12 give unequal readings, so the analysis runs and the layout
    // can be checked.
    TwoWayDesignInput in{3, 2, 2, {}};
    for (int v = 1; v <= 12; ++v) in.cellTexts.push_back(std::to_string(v * v % 7 + v));
    const TwoWayDesignResult r = computeTwoWayDesign(in, library());
    ASSERT_FALSE(r.refusal);
    const ReportGrid& g = r.report;
    EXPECT_EQ(g.rows, 31);
    EXPECT_EQ(g.at(1, 14), "2-1. A 인자 수준별 모평균의 95% 신뢰구간");
    EXPECT_EQ(g.at(1, 15), "수준");
    // Each A mean covers b*r = 4 readings and each B mean covers a*r = 6.
    for (int row : {16, 17, 18}) EXPECT_EQ(g.at(5, row), "4");
    EXPECT_EQ(g.at(1, 20), "2-2. B 인자 수준별 모평균의 95% 신뢰구간");
    for (int row : {21, 22}) EXPECT_EQ(g.at(5, row), "6");
    EXPECT_EQ(g.at(1, 24), "3. 두 인자 A,B 수준조합에서의 모평균의 95% 신뢰구간");
    EXPECT_EQ(g.at(1, 26), "A1B1");
    EXPECT_EQ(g.at(1, 31), "A3B2");
    EXPECT_EQ(g.at(5, 31), "2");
    EXPECT_EQ(g.hiddenRows, (std::vector<int>{19, 23}));
    // The error df is ab(r-1) = 3*2*1 = 6, which gives t = 2.447.
    EXPECT_NEAR(r.t, 2.447, 1e-12);  // df_E = 6
}

// Readings fill each A column as b*r rows, so SheetCell is {A level, row within the column}.
TEST(TwoWayDesign, RefusalsBeforeTheAnalysis) {
    const struct {
        const char* name;
        TwoWayDesignInput in;
        const char* message;
        std::optional<SheetCell> cell;  // A level column; rows of b * r readings
    } cases[] = {
        {"empty cell",
         {2, 2, 2, {"1", "2", "", "4", "5", "6", "7", "8"}},
         kInvalidCellMessage,
         SheetCell{1, 3}},
        {"negative",
         {2, 2, 2, {"1", "2", "-3", "x", "5", "6", "7", "8"}},
         kNegativeValueMessage,
         SheetCell{1, 3}},
        {"unreadable in the second column",
         {2, 2, 2, {"1", "2", "3", "4", "5", "6", "x", "8"}},
         kInvalidCellMessage,
         SheetCell{2, 3}},
        {"one replicate", {2, 2, 1, {"1", "2", "3", "4"}}, kCannotAnalyseMessage, {}},
        {"one level of B", {2, 1, 2, {"1", "2", "3", "4"}}, kCannotAnalyseMessage, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TwoWayDesignResult r = computeTwoWayDesign(c.in, library());
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(r.refusal->message, c.message);
        EXPECT_EQ(r.refusal->cell, c.cell);
    }
}

}  // namespace
}  // namespace tarvo::doe
