// The Gage R&R computation against hand-computed figures and a published
// study, the d2* table and its extension, the design Tag read back from a
// sheet, and the report with its verdict bands.
#include "app/msa/gage_compute.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/ctlchart/control_constants.h"
#include "app/msa/gage_constants.h"
#include "app/msa/gage_design_numbers.h"
#include "platform/numtext/numtext.h"

namespace tarvo::msa {
namespace {

// A study laid out as the sheet holds it: values[c] is part column c, top to
// bottom (operator blocks of r replicates).
GageInput study(int reps, int operators, const std::vector<std::vector<double>>& values) {
    GageInput in;
    in.reps = reps;
    in.operators = operators;
    in.parts = static_cast<int>(values.size());
    for (const auto& column : values)
        for (double v : column) in.cellTexts.push_back(numtext::formatGeneral(v));
    return in;
}

GageResult analyse(const GageInput& in, double tolerance) {
    return analyseGage(readGageCells(in), tolerance);
}

double cell(const doe::ReportGrid& g, int col, int row) {
    return numtext::leadingNumber(g.at(col, row));
}

TEST(GageD2Star, PrintedTableAndItsLimitColumn) {
    const struct {
        int m, g;
        double d;
    } cases[] = {
        {2, 1, 1.414},  {15, 15, 3.477}, {5, 12, 2.339}, {3, 16, 1.693}, {3, 90, 1.693},
        {3, 15, 1.708}, {3, 30, 1.693},  {3, 1, 1.912},  {10, 1, 3.179}, {12, 16, 3.259},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.m) + ", " + std::to_string(c.g));
        ASSERT_TRUE(GageD2Star(c.m, c.g));
        EXPECT_DOUBLE_EQ(*GageD2Star(c.m, c.g), c.d);
    }
    // No range of one value, no column below g = 1, no several ranges beyond
    // the printed rows, nothing beyond the dialog's parts.
    for (const auto& [m, g] : {std::pair{1, 1}, {0, 1}, {3, 0}, {16, 2}, {101, 1}})
        EXPECT_FALSE(GageD2Star(m, g)) << m << ", " << g;
}

// One range: d2* = sqrt(d2² + d3²) from the integrated range distribution
// gives every printed g = 1 entry, so the same rule serves 16 .. 100 parts.
TEST(GageD2Star, SingleRangeColumnFromTheRangeDistribution) {
    for (int m = kTabulatedMinM; m <= kTabulatedMaxM; ++m) {
        const double d2 = rangeMeanD2(m), d3 = rangeSdD3(m);
        EXPECT_NEAR(std::sqrt(d2 * d2 + d3 * d3), *GageD2Star(m, 1), 0.0005) << m;
    }
    // Beyond the table, to the table's three decimals (checked by a separate
    // integration of E[R²]).
    for (const auto& [m, d] : {std::pair{16, 3.611}, {20, 3.805}, {50, 4.545}, {100, 5.052}}) {
        ASSERT_TRUE(GageD2Star(m, 1)) << m;
        EXPECT_DOUBLE_EQ(*GageD2Star(m, 1), d) << m;
    }
}

TEST(GageDesignNumbers, HeaderTextsAndTag) {
    EXPECT_EQ(partHeader(1), "부품  1");
    EXPECT_EQ(partHeader(100), "부품  100");
    EXPECT_EQ(operatorHeader(1), "측정자 A");
    EXPECT_EQ(operatorHeader(10), "측정자 J");
    EXPECT_EQ(replicateHeader(2), "측정 반복  2");
    EXPECT_EQ(gageTag({3, 10, 3, std::nullopt}), " 3; 10; 3");
    EXPECT_EQ(gageTag({3, 10, 3, 1.0}), " 3; 10; 3; 1");
    EXPECT_EQ(gageTag({2, 5, 2, 0.05}), " 2; 5; 2; 0.05");
}

TEST(GageDesignNumbers, DialogChecksTakeWholeReplicatesAndPositiveTolerances) {
    for (const char* text : {"2", "15", " 7 "}) EXPECT_TRUE(replicateCount(text)) << text;
    for (const char* text : {"1", "16", "4.5", "", "abc", "-3"})
        EXPECT_FALSE(replicateCount(text)) << text;
    for (const char* text : {"1", "0.5", "1e-3", "12.25"})
        EXPECT_TRUE(toleranceValue(text)) << text;
    for (const char* text : {"0", "-1", "-", "", "abc", "1e999"})
        EXPECT_FALSE(toleranceValue(text)) << text;
}

// A stored sheet is outside input: its design must be whole numbers within
// the dialog's ranges and describe the sheet it came with.
TEST(GageDesignNumbers, SheetDesignIsReadBackAndChecked) {
    const doe::SheetSize tenByNine{10, 10};  // 10 parts, 3 x 3 rows + button row
    const std::string label3 = replicateHeader(3);
    struct Case {
        const char* name;
        std::string tag;
        doe::SheetSize size;
        std::string label;
        bool accepted;
        std::optional<double> tolerance;
        bool rebuilt;
    };
    const Case cases[] = {
        {"tag with tolerance", " 3; 10; 3; 0.5", tenByNine, label3, true, 0.5, false},
        {"tag without tolerance", " 3; 10; 3", tenByNine, label3, true, std::nullopt, false},
        {"tolerance 0 is unknown", " 3; 10; 3; 0", tenByNine, label3, true, std::nullopt, false},
        {"tolerance text is unknown", " 3; 10; 3; abc", tenByNine, label3, true, std::nullopt,
         false},
        {"rebuilt from the sheet", "", tenByNine, label3, true, std::nullopt, true},
        {"one character is no tag", "x", tenByNine, label3, true, std::nullopt, true},
        {"two fields", " 3; 10", tenByNine, label3, false, std::nullopt, false},
        {"no replicates", " 0; 10; 3", tenByNine, label3, false, std::nullopt, false},
        {"fractional replicates", " 2.5; 10; 3", tenByNine, label3, false, std::nullopt, false},
        {"fractional operators", " 3; 10; 3.4", tenByNine, label3, false, std::nullopt, false},
        {"one part", " 3; 1; 3", {1, 10}, label3, false, std::nullopt, false},
        {"101 parts", " 3; 101; 3", {101, 10}, label3, false, std::nullopt, false},
        {"11 operators", " 2; 10; 11", {10, 23}, replicateHeader(2), false, std::nullopt, false},
        {"more columns than parts", " 3; 10; 3", {11, 10}, label3, false, std::nullopt, false},
        {"rows of another design", " 3; 10; 3", {10, 13}, label3, false, std::nullopt, false},
        {"label of other replicates", " 3; 10; 3", tenByNine, replicateHeader(2), false,
         std::nullopt, false},
        {"no label to rebuild from", "", tenByNine, "", false, std::nullopt, false},
        {"rows not whole blocks", "", {10, 9}, label3, false, std::nullopt, false},
        {"rebuilt to one operator", "", {10, 4}, label3, false, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto design = gageSheetDesign(c.tag, c.size, c.label);
        ASSERT_EQ(design.has_value(), c.accepted);
        if (!design) continue;
        EXPECT_EQ(design->numbers.reps, 3);
        EXPECT_EQ(design->numbers.parts, 10);
        EXPECT_EQ(design->numbers.operators, 3);
        EXPECT_EQ(design->numbers.tolerance, c.tolerance);
        EXPECT_EQ(design->tagRebuilt, c.rebuilt);
    }
}

TEST(GageReading, RefusesTheFirstCellThatIsNotAPositiveNumber) {
    for (const char* bad : {"", "abc", "0", "-2", "1,5"}) {
        SCOPED_TRACE(bad);
        GageInput in = study(2, 2, {{10, 12, 11, 11}, {20, 22, 21, 21}});
        in.cellTexts[5] = bad;
        const GageReading r = readGageCells(in);
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(r.refusal->message, "값이 비어있거나 유효하지 않는 자료가 포함되어 있습니다");
        EXPECT_TRUE(r.refusal->warningIcon);
        EXPECT_TRUE(r.refusal->logsCancel);
        // The sixth text of columns of four rows: part 2, row 2.
        EXPECT_EQ(r.refusal->cell, (doe::SheetCell{2, 2}));
    }
    // Counts outside the design's ranges, or cells missing for them, are
    // refused before anything is indexed.
    for (const auto& [reps, parts, ops] :
         {std::tuple{1, 2, 2}, {16, 2, 2}, {2, 1, 2}, {2, 101, 2}, {2, 2, 1}, {2, 2, 11}}) {
        GageInput in = study(2, 2, {{10, 12, 11, 11}, {20, 22, 21, 21}});
        in.reps = reps;
        in.parts = parts;
        in.operators = ops;
        const GageReading r = readGageCells(in);
        ASSERT_TRUE(r.refusal) << reps << " " << parts << " " << ops;
        EXPECT_FALSE(r.refusal->cell) << reps << " " << parts << " " << ops;
    }
    GageInput shortOfCells = study(2, 2, {{10, 12, 11, 11}, {20, 22, 21, 21}});
    shortOfCells.cellTexts.pop_back();
    EXPECT_TRUE(readGageCells(shortOfCells).refusal);
}

TEST(GageReading, ValuesEnterRoundedToTwelveDecimals) {
    GageInput in = study(2, 2, {{10, 12, 11, 11}, {20, 22, 21, 21}});
    in.cellTexts[2] = "11.0000000000004";
    const GageReading r = readGageCells(in);
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.BlockRanges[0][1], 0.0);
    EXPECT_EQ(r.BlockMeans[0][1], 11.0);
    EXPECT_EQ(r.PartTotals[0], 44.0);
}

// Two parts, two operators, two replicates: part 1 reads 10, 12 by operator
// 1 and 11, 11 by operator 2; part 2 reads 20, 22 and 21, 21.
TEST(GageComputation, WorkedExample) {
    const GageResult r = analyse(study(2, 2, {{10, 12, 11, 11}, {20, 22, 21, 21}}), 50);
    ASSERT_FALSE(r.refusal);
    const GageSpreads& s = r.spreads;
    EXPECT_EQ(s.PartAverages, (std::vector<double>{11, 21}));
    EXPECT_EQ(s.OperatorAverages, (std::vector<double>{16, 16}));
    EXPECT_EQ(s.OperatorRangeMeans, (std::vector<double>{2, 0}));
    EXPECT_EQ(s.AverageRange, 1);
    EXPECT_EQ(s.OperatorSpread, 0);
    EXPECT_EQ(s.PartSpread, 10);
    // EV = 6/1.206 (g = 4); the radicand 0 - EV²/4 is negative, so AV = 0.
    EXPECT_DOUBLE_EQ(s.Repeatability, 4.9751243781);
    EXPECT_EQ(s.Reproducibility, 0);
    EXPECT_DOUBLE_EQ(s.GageRR, 4.9751243781);
    EXPECT_DOUBLE_EQ(s.PartVariation, 42.43281471);
    EXPECT_DOUBLE_EQ(s.TotalVariation, 42.7234786364);
    EXPECT_EQ(s.DistinctCategories, 12);

    const doe::ReportGrid& g = r.report.grid;
    EXPECT_EQ(g.cols, 5);
    EXPECT_EQ(g.rows, 24);
    const std::vector<std::vector<std::string>> rows = {
        {"총 Gage R&R", "0.68755174", "1.35604678"},
        {"  반복성", "0.68755174", "1.35604678"},
        {"  재현성", "0", "0"},
        {"부품-대-부품", "50.01510456", "98.64395322"},
        {"총 변동", "50.7026563", "100.00"},
        {"공정 공차", "50", ""},
    };
    for (int k = 0; k < 6; ++k)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(g.at(c, 3 + k), rows[k][c - 1]) << c << ", " << 3 + k;
    const std::vector<std::vector<std::string>> spreads = {
        {"총 Gage R&R", "0.8291874", "4.97512438", "11.64494217", "9.95024876"},
        {"  반복성", "0.8291874", "4.97512438", "11.64494217", "9.95024876"},
        {"  재현성", "0", "0", "0", "0"},
        // PV / 6 is stored just above the half at 8 decimals, so it rounds up.
        {"부품-대-부품", "7.07213579", "42.43281471", "99.31966231", "84.86562942"},
        {"총 변동", "7.12057977", "42.72347864", "100.00", "85.44695727"},
    };
    for (int k = 0; k < 5; ++k)
        for (int c = 1; c <= 5; ++c)
            EXPECT_EQ(g.at(c, 11 + k), spreads[k][c - 1]) << c << ", " << 11 + k;
    EXPECT_EQ(g.at(2, 17), "12");
    EXPECT_EQ(g.at(2, 19), "측정시스템이 적합함");
    EXPECT_EQ(g.at(4, 10), "%연구 변동(%SV)");
    EXPECT_EQ(g.at(2, 24), "  о 30% 이상   : 측정시스템의 개선이 필요함");
    EXPECT_DOUBLE_EQ(r.report.GagePercents[1][0], 11.64494217);
    EXPECT_DOUBLE_EQ(r.report.GagePercents[2][3], 84.86562942);
}

// The average-and-range example of the reference manual of measurement
// systems analysis (AIAG MSA, 3rd and 4th editions): 10 parts, appraisers A,
// B and C, 3 trials. Its data hold zero and negative deviations, which this
// program refuses, so every value enters shifted by 10: ranges and spreads
// do not change. Published: R̿ 0.3417, X̄diff 0.4447, Rp 3.511; EV 0.20188,
// AV 0.22963, GRR 0.30575, PV 1.10456, TV 1.14610 (standard deviations);
// %EV 17.62, %AV 20.04, %GRR 26.68, %PV 96.38; ndc 5. The manual divides by
// K factors of four decimals where this program uses the three-decimal d2*,
// so the deviations agree to within 1e-4 and the percentages to 0.01.
TEST(GageComputation, PublishedAverageAndRangeStudy) {
    const double trials[3][3][10] = {
        {{0.29, -0.56, 1.34, 0.47, -0.80, 0.02, 0.59, -0.31, 2.26, -1.36},
         {0.41, -0.68, 1.17, 0.50, -0.92, -0.11, 0.75, -0.20, 1.99, -1.25},
         {0.64, -0.58, 1.27, 0.64, -0.84, -0.21, 0.66, -0.17, 2.01, -1.31}},
        {{0.08, -0.47, 1.19, 0.01, -0.56, -0.20, 0.47, -0.63, 1.80, -1.68},
         {0.25, -1.22, 0.94, 1.03, -1.20, 0.22, 0.55, 0.08, 2.12, -1.62},
         {0.07, -0.68, 1.34, 0.20, -1.28, 0.06, 0.83, -0.34, 2.19, -1.50}},
        {{0.04, -1.38, 0.88, 0.14, -1.46, -0.29, 0.02, -0.46, 1.77, -1.49},
         {-0.11, -1.13, 1.09, 0.20, -1.07, -0.67, 0.01, -0.56, 1.45, -1.77},
         {-0.15, -0.96, 0.67, 0.11, -1.45, -0.49, 0.21, -0.49, 1.87, -2.16}},
    };
    constexpr double kShift = 10;
    std::vector<std::vector<double>> columns(10);
    for (int part = 0; part < 10; ++part)
        for (const auto& appraiser : trials)
            for (const auto& trial : appraiser)
                columns[static_cast<std::size_t>(part)].push_back(
                    numtext::roundHalfEven(kShift + trial[part], 12));
    // A tolerance of 5: %tolerance of GRR is 100·6σ/5, from the published
    // σ 0.30575 about 36.69.
    const GageResult r = analyse(study(3, 3, columns), 5.0);
    ASSERT_FALSE(r.refusal);
    const GageSpreads& s = r.spreads;
    EXPECT_NEAR(s.AverageRange, 0.3417, 5e-5);
    EXPECT_NEAR(s.OperatorSpread, 0.4447, 1e-4);
    EXPECT_NEAR(s.PartSpread, 3.511, 5e-4);
    const struct {
        int row;
        double sigma;
        double percentSV;
    } published[] = {
        {11, 0.30575, 26.68}, {12, 0.20188, 17.62}, {13, 0.22963, 20.04},
        {14, 1.10456, 96.38}, {15, 1.14610, 100.0},
    };
    const doe::ReportGrid& g = r.report.grid;
    for (const auto& p : published) {
        SCOPED_TRACE(g.at(1, p.row));
        EXPECT_NEAR(cell(g, 2, p.row), p.sigma, 1.1e-4);
        EXPECT_NEAR(cell(g, 3, p.row), 6 * p.sigma, 6.6e-4);
        EXPECT_NEAR(cell(g, 4, p.row), p.percentSV, 0.011);
    }
    EXPECT_NEAR(cell(g, 5, 11), 100 * 6 * 0.30575 / 5.0, 0.02);
    EXPECT_NEAR(cell(g, 5, 14), 100 * 6 * 1.10456 / 5.0, 0.02);
    EXPECT_EQ(g.at(2, 17), "5");
    EXPECT_EQ(g.at(2, 19), "측정시스템의 부분적 개선이 필요함");
    EXPECT_EQ(g.at(2, 8), "5");
}

TEST(GageComputation, EdgeCasesOfTheSpreads) {
    const struct {
        const char* name;
        int reps, operators;
        std::vector<std::vector<double>> columns;
        double EV, AV, GRR, PV, ndc;
    } cases[] = {
        // All equal: nothing varies, no categories.
        {"all equal", 2, 2, {{5, 5, 5, 5}, {5, 5, 5, 5}}, 0, 0, 0, 0, 0},
        // Equal replicates, operators 2 apart: EV 0, AV = 6/1.414·2.
        {"operators only",
         2,
         2,
         {{10, 10, 12, 12}, {20, 20, 22, 22}},
         0,
         8.4865629420,
         8.4865629420,
         42.43281471,
         7},
        // Parts alike, gage noise only: PV 0 but one category.
        {"parts alike",
         2,
         2,
         {{10, 12, 11, 11}, {12, 10, 11, 11}},
         4.9751243781,
         0,
         4.9751243781,
         0,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GageResult r = analyse(study(c.reps, c.operators, c.columns), 1);
        ASSERT_FALSE(r.refusal);
        EXPECT_NEAR(r.spreads.Repeatability, c.EV, 1e-10);
        EXPECT_NEAR(r.spreads.Reproducibility, c.AV, 1e-10);
        EXPECT_NEAR(r.spreads.GageRR, c.GRR, 1e-10);
        EXPECT_NEAR(r.spreads.PartVariation, c.PV, 1e-8);
        EXPECT_EQ(r.spreads.DistinctCategories, c.ndc);
    }
}

// Sixteen parts and more have a part-to-part spread of their own.
TEST(GageComputation, ManyPartsHaveAPartVariation) {
    std::vector<std::vector<double>> columns;
    for (int part = 1; part <= 20; ++part)
        columns.push_back({10.0 + part, 10.5 + part, 10.0 + part, 10.5 + part});
    const GageResult r = analyse(study(2, 2, columns), 1);
    ASSERT_FALSE(r.refusal);
    // Rp = 19 over d2*(20, 1) = 3.805.
    EXPECT_NEAR(r.spreads.PartVariation, 6.0 / 3.805 * 19, 1e-9);
    EXPECT_GT(r.spreads.DistinctCategories, 1);
    EXPECT_EQ(r.report.grid.at(2, 19), "측정시스템이 매우 적합함");
}

TEST(GageComputation, SpreadsThatOverflowAreRefused) {
    const GageResult r = analyse(study(2, 2, {{1e200, 1e-200, 1, 1}, {1, 1, 1, 1}}), 1);
    EXPECT_TRUE(r.refusal);
}

TEST(GageReport, PercentagesOfTheChart) {
    GageSpreads s;
    s.GageRR = s.Repeatability = 3;
    s.PartVariation = 4;
    s.TotalVariation = 5;
    s.DistinctCategories = 1;
    const GageReport r = gageReport(s, 10);
    const auto& pc = r.GagePercents;
    EXPECT_DOUBLE_EQ(pc[0][0], 36);
    EXPECT_DOUBLE_EQ(pc[0][3], 64);
    EXPECT_DOUBLE_EQ(pc[1][0], 60);
    EXPECT_DOUBLE_EQ(pc[1][3], 80);
    EXPECT_DOUBLE_EQ(pc[2][0], 30);
    EXPECT_DOUBLE_EQ(pc[2][3], 40);
    EXPECT_DOUBLE_EQ(pc[0][1], 36);
    EXPECT_DOUBLE_EQ(pc[0][2], 0);
    // The total's %tolerance is computed and may pass 100.
    EXPECT_EQ(gageReport(s, 2).grid.at(5, 15), "250");
}

TEST(GageReport, VerdictBandsOnTheShareRoundedToEightDecimals) {
    const struct {
        double grr;  // with TV = 10
        const char* verdict;
        TextColour colour;
        const char* svCell;
    } cases[] = {
        {0.9999999, "측정시스템이 매우 적합함", TextColour::Blue, "9.999999"},
        {0.999999999, "측정시스템이 적합함", TextColour::Blue, "9.99999999"},
        {1, "측정시스템이 적합함", TextColour::Blue, "10"},
        {2, "측정시스템의 부분적 개선이 필요함", TextColour::Red, "20"},
        {3, "측정시스템의 개선이 필요함", TextColour::Red, "30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grr);
        GageSpreads s;
        s.GageRR = s.Repeatability = c.grr;
        s.PartVariation = 9;
        s.TotalVariation = 10;
        s.DistinctCategories = 1;
        const GageReport r = gageReport(s, 1);
        EXPECT_EQ(r.grid.at(2, 19), c.verdict);
        EXPECT_EQ(r.grid.at(4, 11), c.svCell);
        bool verdictColoured = false, svRed = false;
        for (const auto& cc : r.colours) {
            if (cc.col == 2 && cc.row == 19) verdictColoured = cc.colour == c.colour;
            if (cc.col == 4 && cc.row == 11) svRed = cc.colour == TextColour::Red;
        }
        EXPECT_TRUE(verdictColoured);
        EXPECT_TRUE(svRed);
    }
}

TEST(GageReport, NoTotalVariationShowsStars) {
    const GageReport r = gageReport(GageSpreads{}, 2.5);
    const doe::ReportGrid& g = r.grid;
    for (int row = 3; row <= 7; ++row) {
        EXPECT_EQ(g.at(2, row), "0");
        EXPECT_EQ(g.at(3, row), "*");
    }
    for (int row = 11; row <= 15; ++row) {
        EXPECT_EQ(g.at(4, row), "*");
        EXPECT_EQ(g.at(5, row), "*");
    }
    EXPECT_EQ(g.at(2, 8), "2.5");
    EXPECT_EQ(g.at(2, 17), "*");
    EXPECT_EQ(g.at(2, 19), "*");
    for (const auto& kind : r.GagePercents)
        for (double v : kind) EXPECT_EQ(v, 0);
    // Only the criteria headings carry a colour.
    ASSERT_EQ(r.colours.size(), 2u);
    EXPECT_EQ(r.colours[0].colour, TextColour::Blue);
}

}  // namespace
}  // namespace tarvo::msa
