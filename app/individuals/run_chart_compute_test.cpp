#include "app/individuals/run_chart_compute.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tarvo {
namespace {

using Cells = std::vector<std::optional<double>>;

RunChartResult run(const Cells& cells, int n, std::vector<std::string> labels = {}) {
    RunChartInput in;
    in.cells = cells;
    in.subgroupSize = n;
    in.rowLabels = std::move(labels);
    return computeRunChart(in);
}

std::vector<std::string> labelTexts(const RunChartResult& r) {
    std::vector<std::string> out;
    for (const RunChartLabel& l : r.labels) out.push_back(l.text);
    return out;
}

std::vector<double> labelXs(const RunChartResult& r) {
    std::vector<double> out;
    for (const RunChartLabel& l : r.labels) out.push_back(l.x);
    return out;
}

// Two columns read one after the other (a1 a2 a3 b1 b2 b3): a subgroup open at the end of the
// first column is completed by the first value of the second.
TEST(RunChartCompute, SubgroupsRunOnAcrossColumns) {
    const RunChartResult r = run({1, 2, 4, 6, 7, 10}, 2);
    EXPECT_EQ(r.values, (std::vector<double>{1, 2, 4, 6, 7, 10}));
    EXPECT_EQ(r.valueX, (std::vector<double>{1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(r.means, (std::vector<double>{1.5, 5, 8.5}));
    EXPECT_EQ(labelTexts(r), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(labelXs(r), (std::vector<double>{1, 2, 3}));
    ASSERT_TRUE(r.centre);
    EXPECT_DOUBLE_EQ(*r.centre, 5);
}

TEST(RunChartCompute, LastIncompleteSubgroupIsTheMeanOfItsValues) {
    struct Case {
        Cells cells;
        int n;
        std::vector<double> valueX;
        std::vector<double> means;
    };
    const Case cases[] = {
        // Six values, n = 4: four in subgroup 1, the last two in subgroup 2.
        {{1, 2, 3, 4, 10, 20}, 4, {1, 1, 1, 1, 2, 2}, {2.5, 15}},
        // n beyond the number of values: one subgroup of all.
        {{1, 2, 6}, 10, {1, 1, 1}, {3}},
        // n = 1: every value its own subgroup, the means the values to 4 decimals.
        {{1.23456, 2, 3.00005}, 1, {1, 2, 3}, {1.2346, 2, 3.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const RunChartResult r = run(c.cells, c.n);
        EXPECT_EQ(r.valueX, c.valueX);
        ASSERT_EQ(r.means.size(), c.means.size());
        for (std::size_t i = 0; i < c.means.size(); ++i) EXPECT_DOUBLE_EQ(r.means[i], c.means[i]);
        EXPECT_EQ(r.labels.size(), c.means.size());
    }
}

TEST(RunChartCompute, MeanAndCentreAreRoundedToFourDecimals) {
    const RunChartResult r = run({1, 2, 2}, 3);
    ASSERT_EQ(r.means.size(), 1u);
    EXPECT_DOUBLE_EQ(r.means[0], 1.6667);
    EXPECT_DOUBLE_EQ(*r.centre, 1.6667);
}

// Invalid cells take no point number and do not count toward a subgroup.
TEST(RunChartCompute, InvalidCellsAreSkipped) {
    const RunChartResult r = run({1, std::nullopt, 3, std::nullopt, std::nullopt, 5, 7}, 2);
    EXPECT_EQ(r.values, (std::vector<double>{1, 3, 5, 7}));
    EXPECT_EQ(r.valueX, (std::vector<double>{1, 1, 2, 2}));
    EXPECT_EQ(r.means, (std::vector<double>{2, 6}));
    EXPECT_DOUBLE_EQ(*r.centre, 4);
}

// A subgroup is labelled by the text of the row of its last value.
TEST(RunChartCompute, LabelsComeFromTheRowOfEachSubgroupsLastValue) {
    const RunChartResult r = run({1, 2, 3, std::nullopt, 5}, 2, {"r1", "r2", "r3", "r4", "r5"});
    EXPECT_EQ(labelTexts(r), (std::vector<std::string>{"r2", "r5"}));
    EXPECT_EQ(labelXs(r), (std::vector<double>{1, 2}));
}

TEST(RunChartCompute, NoValidCellGivesAnEmptyChart) {
    const RunChartResult r = run({std::nullopt, std::nullopt}, 2);
    EXPECT_TRUE(r.values.empty());
    EXPECT_TRUE(r.means.empty());
    EXPECT_TRUE(r.labels.empty());
    EXPECT_FALSE(r.centre);
}

TEST(RunChartCompute, CentreStaysExactWithALargeOffset) {
    const RunChartResult r = run({1e9 + 0.1, 1e9 + 0.2, 1e9 + 0.3}, 3);
    EXPECT_NEAR(*r.centre, 1e9 + 0.2, 1e-6);
    EXPECT_NEAR(r.means[0], 1e9 + 0.2, 1e-6);
}

// Only a whole size of at least 1 can complete a subgroup; a negative or fractional size would
// leave every subgroup open and a size near 0 would divide by zero.
TEST(RunChartCompute, SubgroupSizeMustBeAWholeNumberOfAtLeastOne) {
    struct Case {
        const char* text;
        std::optional<int> size;
    };
    const Case cases[] = {
        {"2", 2},
        {" 5 ", 5},
        {"1e2", 100},
        {"3.0", 3},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"0", std::nullopt},
        {"-3", std::nullopt},
        {"2.5", std::nullopt},
        {"0.4", std::nullopt},
        {"1e12", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(runChartSubgroupSize(c.text), c.size);
    }
}

}  // namespace
}  // namespace tarvo
