// The CV-limit tables: published cells, shape, window of the generated cells, bounds.
#include <gtest/gtest.h>

#include <cmath>

#include "cvlimit/tarvolib2.h"
#include "statlib/tarvolib.h"

namespace {

constexpr int kRows = 100;
constexpr int kColumns = 22;
constexpr int kSizes[kColumns] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 15, 20,
                                  25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100};

// Published values at both ends of the CV scale: lower and upper at γ = 0.01, then at γ = 1.
struct Ends {
    double low01, high01, low100, high100;
};
constexpr Ends kEnds[kColumns] = {
    {0.000011966, 0.0226801, 0.001157781, 18201.77708},
    {0.0003025, 0.021025, 0.026014, 2635.06},
    {0.0008649, 0.0198025, 0.0716506, 2739.89},
    {0.00145458, 0.0188778, 0.118548, 2684.3},
    {0.0020164, 0.018225, 0.16074, 2923.76},
    {0.0024649, 0.017689, 0.197566, 3145.39},
    {0.00289, 0.017424, 0.229645, 1273.81},
    {0.00324, 0.0168, 0.257755, 72.265},
    {0.0035344, 0.0169, 0.282646, 15.372},
    {0.0046656, 0.0153403, 0.374527, 4.34251},
    {0.0053361, 0.01521, 0.435125, 3.07401},
    {0.005808, 0.01419, 0.479241, 2.56634},
    {0.00615, 0.01382, 0.513406, 2.28613},
    {0.006451, 0.013682, 0.540967, 2.10589},
    {0.006708, 0.01332, 0.563927, 1.97937},
    {0.0068644, 0.01369, 0.583418, 1.88481},
    {0.0070225, 0.01299, 0.600266, 1.81106},
    {0.00729, 0.012726, 0.62814, 1.703},
    {0.0075076, 0.01252, 0.650547, 1.6267},
    {0.0076729, 0.01237, 0.669031, 1.56922},
    {0.0077841, 0.01223, 0.684659, 1.52474},
    {0.0078961, 0.01211, 0.698156, 1.48821},
};

TEST(CvLimitTables, PublishedEnds) {
    for (int c = 0; c < kColumns; ++c) {
        SCOPED_TRACE(kSizes[c]);
        EXPECT_EQ(CVLowBT(0, c), kEnds[c].low01);
        EXPECT_EQ(CVHighBT(0, c), kEnds[c].high01);
        EXPECT_EQ(CVLowBT(99, c), kEnds[c].low100);
        EXPECT_EQ(CVHighBT(99, c), kEnds[c].high100);
    }
}

TEST(CvLimitTables, PublishedIrregularCells) {
    for (int r = 76; r < kRows; ++r) EXPECT_EQ(CVHighBT(r, 1), 2635.06) << r;
    EXPECT_EQ(CVHighBT(28, 3), 0.6292);
    EXPECT_EQ(CVHighBT(27, 3), 0.63150805);
    EXPECT_EQ(CVHighBT(30, 3), 0.687);
    EXPECT_EQ(CVHighBT(29, 3), 0.698150268);
    EXPECT_EQ(CVLowBT(7, 0), 0.000107903);
    EXPECT_EQ(CVLowBT(8, 0), 0.000107903);
    EXPECT_EQ(CVLowBT(9, 3), 0.014499106);
    EXPECT_EQ(CVHighBT(49, 12), 0.78071);
    EXPECT_EQ(CVHighBT(54, 0), 11023.93614);
}

// The only places where the upper table does not rise with γ: column n = 5 falls at γ = 0.29
// and at γ = 0.31, and column n = 3 holds 2635.06 from γ = 0.77 on.
bool upperMayNotRise(int r, int c) {
    return (c == 3 && (r == 28 || r == 30)) || (c == 1 && r >= 76);
}

// The first row at which the upper values exceed 100 (and stay above it), for n = 2 to 8.
constexpr int kFirstRowAbove100[] = {54, 62, 70, 78, 83, 89, 95};

TEST(CvLimitTables, Shape) {
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            SCOPED_TRACE(testing::Message() << "γ " << (r + 1) / 100.0 << ", n " << kSizes[c]);
            EXPECT_LT(CVLowBT(r, c), CVHighBT(r, c));
            EXPECT_GE(CVLowBT(r, c), 0.000011966);
            EXPECT_LE(CVLowBT(r, c), 0.698156);
            EXPECT_GE(CVHighBT(r, c), 0.01211);
            EXPECT_LE(CVHighBT(r, c), 18201.77708);
            if (c + 1 < kColumns) EXPECT_LT(CVLowBT(r, c), CVLowBT(r, c + 1));
            if (r + 1 < kRows && !(r == 7 && c == 0)) EXPECT_LT(CVLowBT(r, c), CVLowBT(r + 1, c));
            // The upper values rise with γ everywhere else, beyond 100 as below it.
            if (r + 1 < kRows && !upperMayNotRise(r + 1, c))
                EXPECT_LT(CVHighBT(r, c), CVHighBT(r + 1, c));
            if (c < 7)
                EXPECT_EQ(CVHighBT(r, c) > 100, r >= kFirstRowAbove100[c]);
            else
                EXPECT_LE(CVHighBT(r, c), 72.265);
        }
    }
    EXPECT_EQ(CVLowBT(7, 0), CVLowBT(8, 0));
    EXPECT_LT(CVHighBT(28, 3), CVHighBT(27, 3));
    EXPECT_LT(CVHighBT(30, 3), CVHighBT(29, 3));
}

// A generated start value lies where the chart's integral meets its window.
TEST(CvLimitTables, GeneratedCellsMeetTheChartsWindow) {
    for (int r = 3; r < kRows; r += 8) {
        for (int c = 7; c < kColumns; c += 2) {
            SCOPED_TRACE(testing::Message() << r << " " << c);
            double gamma = (r + 1) / 100.0;
            double low = Simpson38(0, CVLowBT(r, c), 10000, kSizes[c], gamma);
            double high = Simpson38(0, CVHighBT(r, c), 10000, kSizes[c], gamma);
            EXPECT_GE(low, 0.00135);
            EXPECT_LE(low, 0.00137);
            EXPECT_GE(high, 0.99865);
            EXPECT_LE(high, 0.99867);
        }
    }
}

// Regression: a row or column outside the tables gives NaN, never a read outside the array.
TEST(CvLimitTables, IndicesOutsideTheTablesGiveNaN) {
    const int cases[][2] = {{-1, 0}, {100, 0}, {0, -1}, {0, 22}, {-5, 30}, {1000000, 3}};
    for (const auto& c : cases) {
        EXPECT_TRUE(std::isnan(CVLowBT(c[0], c[1]))) << c[0] << " " << c[1];
        EXPECT_TRUE(std::isnan(CVHighBT(c[0], c[1]))) << c[0] << " " << c[1];
    }
}

}  // namespace
