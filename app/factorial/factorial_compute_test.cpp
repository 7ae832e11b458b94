// The 2^k analysis against reference values computed independently for the
// same data (contrasts of ±1 columns, p values from the incomplete beta
// function at 30 digits), and sheets whose error or total is zero.
#include "app/factorial/factorial_compute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "app/design_sheet/design_numbers.h"
#include "app/libbind/library_stat_functions.h"
#include "platform/numtext/numtext.h"

namespace tarvo::factorial {
namespace {

constexpr double kPTolerance = 2e-7;

StatFunctions library() { return libraryStatFunctions(); }

double cell(const doe::ReportGrid& g, int col, int row) {
    return numtext::leadingNumber(g.at(col, row));
}

// A sheet in standard order: the responses of each run with its signs.
FactorialInput sheet(int factors, const std::vector<std::vector<double>>& runs) {
    FactorialInput in;
    in.factors = factors;
    in.reps = static_cast<int>(runs.front().size());
    for (std::size_t n = 0; n < runs.size(); ++n) {
        FactorialInput::Run run;
        for (double v : runs[n]) run.dataTexts.push_back(numtext::formatGeneral(v));
        for (int f = 1; f <= factors; ++f)
            run.signTexts.push_back(doe::factorHigh(static_cast<int>(n) + 1, f) ? doe::kHighSign
                                                                                : doe::kLowSign);
        in.runs.push_back(std::move(run));
    }
    return in;
}

TEST(Factorial, EffectNamesInReportOrder) {
    EXPECT_EQ(EffectNames(2), (std::vector<std::string>{"A 인자", "B 인자", "A×B", "오차"}));
    EXPECT_EQ(EffectNames(3), (std::vector<std::string>{"A 인자", "B 인자", "C 인자", "A×B", "A×C",
                                                        "B×C", "A×B×C", "오차"}));
    const std::vector<std::string> five = EffectNames(5);
    ASSERT_EQ(five.size(), 32u);
    EXPECT_EQ(five[5], "A×B");
    EXPECT_EQ(five[14], "D×E");
    EXPECT_EQ(five[15], "A×B×C");
    EXPECT_EQ(five[29], "B×C×D×E");
    EXPECT_EQ(five[30], "A×B×C×D×E");
    EXPECT_EQ(EffectNames(4).size(), 16u);
}

TEST(Factorial, TwoFactorWorkedExample) {
    // (1) = 10, 12; a = 14, 16; b = 11, 13; ab = 20, 22.
    const FactorialResult r =
        computeFactorial(sheet(2, {{10, 12}, {14, 16}, {11, 13}, {20, 22}}), library());
    ASSERT_FALSE(r.refusal);
    const doe::ReportGrid& g = r.report;
    EXPECT_EQ(g.rows, 12);
    const struct {
        const char* name;
        double ss, f, p, effect, contribution;
        const char* at5;
        const char* at1;
    } effects[] = {
        {"A 인자", 84.5, 42.25, 0.00289000711710073, 6.5, 65.2509652509653,
         " A 인자 수준간 차이가 있다고 말할 수 있다", " A 인자 수준간 차이가 있다고 말할 수 있다"},
        {"B 인자", 24.5, 12.25, 0.0248961634602228, 3.5, 18.9189189189189,
         " B 인자 수준간 차이가 있다고 말할 수 있다", " B 인자 수준간 차이가 없다고 말할 수 있다"},
        {"A×B", 12.5, 6.25, 0.0667665448119881, 2.5, 9.65250965250965,
         " 상호작용에 의한 영향이 없다고 말할 수 있다",
         " 상호작용에 의한 영향이 없다고 말할 수 있다"},
    };
    for (int i = 0; i < 3; ++i) {
        const auto& e = effects[i];
        SCOPED_TRACE(e.name);
        const int row = 3 + i;
        EXPECT_EQ(g.at(1, row), e.name);
        EXPECT_DOUBLE_EQ(cell(g, 2, row), e.ss);
        EXPECT_EQ(g.at(3, row), "1");
        EXPECT_DOUBLE_EQ(cell(g, 4, row), e.ss);
        EXPECT_DOUBLE_EQ(cell(g, 5, row), e.f);
        EXPECT_NEAR(cell(g, 6, row), e.p, kPTolerance);
        EXPECT_EQ(g.at(7, row), e.at5);
        EXPECT_EQ(g.at(8, row), e.at1);
        const int effectRow = 10 + i;
        EXPECT_EQ(g.at(1, effectRow), e.name);
        EXPECT_DOUBLE_EQ(cell(g, 2, effectRow), e.effect);
        EXPECT_DOUBLE_EQ(cell(g, 3, effectRow), e.ss);
        EXPECT_NEAR(cell(g, 4, effectRow), e.contribution, 1e-9);
    }
    EXPECT_EQ(g.at(1, 6), "오차");
    EXPECT_EQ(g.at(2, 6), "8");
    EXPECT_EQ(g.at(3, 6), " 4");
    EXPECT_EQ(g.at(4, 6), "2");
    EXPECT_EQ(g.at(1, 7), "계");
    EXPECT_EQ(g.at(2, 7), "129.5");
    EXPECT_EQ(g.at(3, 7), "7");
    EXPECT_EQ(g.at(1, 8), "2. 요인 효과");
    EXPECT_EQ(g.at(4, 9), "기여율(%)");
    EXPECT_EQ(g.at(7, 2), "판정결과(유의수준:0.05)");
}

TEST(Factorial, ThreeFactorsAgainstTheReference) {
    const FactorialResult r = computeFactorial(
        sheet(3, {{28, 25}, {36, 32}, {18, 19}, {31, 30}, {27, 24}, {34, 33}, {20, 22}, {29, 31}}),
        library());
    ASSERT_FALSE(r.refusal);
    const struct {
        double ss, effect, p;
    } reference[] = {
        {333.0625, 9.125, 0.00000450012251629818},  // A
        {95.0625, -4.875, 0.000398854728637852},    // B
        {0.0625, 0.125, 0.885186815375981},         // C
        {7.5625, 1.375, 0.139681032135159},         // A×B
        {1.5625, -0.625, 0.477381466861097},        // A×C
        {3.0625, 0.875, 0.327221524927079},         // B×C
        {3.0625, -0.875, 0.327221524927079},        // A×B×C
    };
    ASSERT_EQ(r.effects.size(), 7u);
    for (std::size_t e = 0; e < 7; ++e) {
        SCOPED_TRACE(r.effects[e].name);
        EXPECT_NEAR(r.effects[e].ss, reference[e].ss, 1e-9);
        EXPECT_NEAR(r.effects[e].effect, reference[e].effect, 1e-12);
        ASSERT_TRUE(r.effects[e].p);
        EXPECT_NEAR(*r.effects[e].p, reference[e].p, kPTolerance);
    }
    EXPECT_NEAR(r.errorSS, 22.5, 1e-9);
    EXPECT_EQ(r.errorDf, 8);
    EXPECT_NEAR(r.totalSS, 465.9375, 1e-9);
    EXPECT_EQ(r.report.rows, 20);
    EXPECT_NEAR(cell(r.report, 4, 14), 71.4822266934943, 1e-9);
}

// Each row carries its own signs: the order of the rows does not matter.
TEST(Factorial, RowsInAnyOrderAndTheMainEffectMeans) {
    // (1) = 10, 12; a = 20, 22; b = 14, 16; ab = 24, 26.
    FactorialInput in = sheet(2, {{10, 12}, {20, 22}, {14, 16}, {24, 26}});
    std::swap(in.runs[1], in.runs[2]);  // rows (1), b, a, ab: the signs decide
    const FactorialResult r = computeFactorial(in, library());
    ASSERT_FALSE(r.refusal);
    // A: low (22 + 30) / 4 = 13, high (42 + 50) / 4 = 23; B: 16 and 20.
    EXPECT_EQ(r.lowMeans[0], 13);
    EXPECT_EQ(r.highMeans[0], 23);
    EXPECT_EQ(r.lowMeans[1], 16);
    EXPECT_EQ(r.highMeans[1], 20);
}

// Replicates equal within every run leave no error: no F, p or decision is
// made up from rounding residue, whatever the values.
TEST(Factorial, ZeroErrorShowsStarsNeverAVerdict) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> value(1, 9999);
    for (int trial = 0; trial < 200; ++trial) {
        const int k = 3 + trial % 3;
        const int decimals = 1 + trial % 3;
        std::vector<std::vector<double>> runs;
        for (int n = 0; n < (1 << k); ++n) {
            const double v = value(random) / std::pow(10.0, decimals);
            runs.push_back({v, v});
        }
        SCOPED_TRACE(trial);
        const FactorialResult r = computeFactorial(sheet(k, runs), library());
        ASSERT_FALSE(r.refusal);
        EXPECT_EQ(r.errorSS, 0);
        const int n = 1 << k;
        for (int row = 3; row <= n + 1; ++row)
            for (int c = 5; c <= 8; ++c) ASSERT_EQ(r.report.at(c, row), kNoValue);
        EXPECT_NE(r.report.at(4, n + 6), kNoValue);  // contributions still have a total
    }
    // All values equal: no total either, so no contribution.
    const FactorialResult flat =
        computeFactorial(sheet(2, {{5, 5}, {5, 5}, {5, 5}, {5, 5}}), library());
    ASSERT_FALSE(flat.refusal);
    EXPECT_EQ(flat.report.at(2, 7), "0");
    for (int row = 10; row <= 12; ++row) EXPECT_EQ(flat.report.at(4, row), kNoValue);
}

TEST(Factorial, RefusedCellsAndShortSignCodes) {
    FactorialInput empty = sheet(2, {{1, 2}, {3, 4}, {5, 6}, {7, 8}});
    empty.runs[2].dataTexts[1] = "";
    empty.runs[3].dataTexts[0] = "x";
    const FactorialResult refused = computeFactorial(empty, library());
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(refused.refusal->message, doe::kInvalidCellMessage);
    // Named where Enter meets the first gap, down the first replicate column, although the runs
    // are read row by row.
    EXPECT_EQ(refused.refusal->cell, (doe::SheetCell{1, 4}));
    // A sheet without replicates is refused whole, naming no reading.
    const FactorialResult unreplicated =
        computeFactorial(sheet(2, {{1}, {3}, {5}, {7}}), library());
    ASSERT_TRUE(unreplicated.refusal);
    EXPECT_FALSE(unreplicated.refusal->cell);

    // Zero and negative responses are values like any other.
    EXPECT_FALSE(computeFactorial(sheet(2, {{0, -2}, {3, 4}, {-5, 6}, {7, 8}}), library()).refusal);

    // Sign cells with neither sign leave a run without a level: every run then
    // reads low, and a level without runs has no mean (a hole in the plot),
    // not a division by zero.
    FactorialInput noSigns = sheet(2, {{1, 2}, {3, 4}, {5, 6}, {7, 9}});
    for (FactorialInput::Run& run : noSigns.runs) run.signTexts = {"?", "?"};
    const FactorialResult r = computeFactorial(noSigns, library());
    ASSERT_FALSE(r.refusal);
    EXPECT_TRUE(r.lowMeans[0].has_value());
    EXPECT_FALSE(r.highMeans[0].has_value());
    EXPECT_FALSE(r.highMeans[1].has_value());
}

}  // namespace
}  // namespace tarvo::factorial
