#include "app/analysis_common/histogram_classes.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace tarvo {
namespace {

std::size_t total(const HistogramClasses& c) {
    return std::accumulate(c.frequencies.begin(), c.frequencies.end(), std::size_t{0});
}

HistogramClasses classesOf(const std::vector<double>& values) {
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    return FormHistogramClasses(values, *lo, *hi);
}

TEST(HistogramClasses, ClassCountIsTheCubeRootOf16nRoundedUp) {
    const std::vector<std::pair<std::size_t, std::size_t>> cases = {
        {3, 4},  {4, 4},    {5, 5},     {7, 5},     {8, 6},     {13, 6},   {30, 8},
        {32, 8}, {100, 12}, {1000, 26}, {6913, 49}, {7353, 49}, {7354, 50}};
    for (const auto& [n, k] : cases) {
        SCOPED_TRACE(n);
        EXPECT_EQ(histogramClassCount(n), k);
    }
}

TEST(HistogramClasses, StartingDecimalsComeFromTheTextOfTheMinimum) {
    EXPECT_EQ(startingDecimals(12.34), 2);
    EXPECT_EQ(startingDecimals(12), 1);
    EXPECT_EQ(startingDecimals(-0.25), 3);
    EXPECT_EQ(startingDecimals(0.5), 1);
}

TEST(HistogramClasses, OneToTen) {
    std::vector<double> values(10);
    std::iota(values.begin(), values.end(), 1.0);
    const HistogramClasses c = classesOf(values);
    ASSERT_EQ(c.count(), 6u);
    EXPECT_EQ(c.decimals, 1);
    EXPECT_DOUBLE_EQ(c.width, 1.8);
    const std::vector<double> b = {0.1, 1.9, 3.7, 5.5, 7.3, 9.1, 10.9};
    for (std::size_t i = 0; i < b.size(); ++i) EXPECT_NEAR(c.boundaries[i], b[i], 1e-12) << i;
    EXPECT_EQ(c.frequencies, (std::vector<std::size_t>{1, 2, 2, 2, 2, 1}));
    EXPECT_NEAR(c.midpoint(0), 1, 1e-12);
    EXPECT_NEAR(c.midpoint(5), 10, 1e-12);
}

TEST(HistogramClasses, ANarrowFirstWidthIsWidenedByOneDecimal) {
    const HistogramClasses c = classesOf({2.0, 2.44, 2.2});
    ASSERT_EQ(c.count(), 4u);
    EXPECT_EQ(c.decimals, 2);
    EXPECT_DOUBLE_EQ(c.width, 0.13);
    const std::vector<double> b = {1.96, 2.09, 2.22, 2.35, 2.48};
    for (std::size_t i = 0; i < b.size(); ++i) EXPECT_NEAR(c.boundaries[i], b[i], 1e-12) << i;
    EXPECT_EQ(c.frequencies, (std::vector<std::size_t>{1, 1, 0, 1}));
}

// One widening can leave the classes short of the range; the widening goes on until they cover
// it, and every value is counted.
TEST(HistogramClasses, WideningRepeatsUntilEveryValueIsCovered) {
    struct Case {
        std::size_t zeros;
        double top;
    };
    for (const Case& t : {Case{999, 0.262}, Case{199, 0.165}}) {
        SCOPED_TRACE(t.top);
        std::vector<double> values(t.zeros, 0.0);
        values.push_back(t.top);
        const HistogramClasses c = classesOf(values);
        EXPECT_LE(c.boundaries.front(), 0.0);
        EXPECT_GE(c.boundaries.back(), t.top);
        EXPECT_EQ(c.frequencies.front(), t.zeros);
        EXPECT_EQ(c.frequencies.back(), 1u);
        EXPECT_EQ(total(c), values.size());
    }
}

TEST(HistogramClasses, AValueOnAnInnerBoundaryCountsInTheClassAbove) {
    // k 4, h 2, boundaries −1, 1, 3, 5, 7: the values 1 and 3 lie on inner boundaries.
    const HistogramClasses c = classesOf({0, 1, 3, 6});
    ASSERT_EQ(c.boundaries, (std::vector<double>{-1, 1, 3, 5, 7}));
    EXPECT_EQ(c.frequencies, (std::vector<std::size_t>{1, 1, 1, 1}));
}

TEST(HistogramClasses, TablesGrowWithTheClassCount) {
    // From 7 354 values on, the count asks for 50 classes and more.
    for (std::size_t n : {7354u, 20000u}) {
        SCOPED_TRACE(n);
        std::vector<double> values(n);
        for (std::size_t i = 0; i < n; ++i) values[i] = static_cast<double>((i * 7919) % 1000) / 10;
        const HistogramClasses c = classesOf(values);
        EXPECT_GE(c.count(), 50u);
        EXPECT_EQ(c.boundaries.size(), c.count() + 1);
        EXPECT_EQ(total(c), n);
    }
}

// Each value's class is found by halving the boundaries; a value on the last boundary is in the
// last class, and a value outside is counted at the end beside it or not at all.
TEST(ClassFrequencies, BoundariesDecideTheClassAndTheEndsTheRest) {
    const std::vector<double> b = {0, 1, 2, 4};
    const std::vector<double> values = {-1, 0, 0.5, 1, 1.999, 2, 3.9, 4, 4.5};
    EXPECT_EQ(classFrequencies(b, values, OutsideValues::JoinEndClass),
              (std::vector<std::size_t>{3, 2, 4}));
    EXPECT_EQ(classFrequencies(b, values, OutsideValues::Uncounted),
              (std::vector<std::size_t>{2, 2, 3}));
    // Boundaries that rounding made equal hold nothing between them.
    EXPECT_EQ(classFrequencies(std::vector<double>{0, 1, 1, 2}, std::vector<double>{1, 1.5, 2},
                               OutsideValues::Uncounted),
              (std::vector<std::size_t>{0, 0, 3}));
    EXPECT_TRUE(classFrequencies(std::vector<double>{1}, values, OutsideValues::Uncounted).empty());
}

}  // namespace
}  // namespace tarvo
