// Quantile tables and goodness-of-fit critical values.
#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>

#include "statlib/tarvolib.h"
#include "statlib/test_support.h"

namespace {

namespace bm = boost::math;
using tarvo::statlib::test::matchesPrinted;

// Upper-tail probabilities of the eleven t and chi-square rows, indexed by the level argument:
// level 3 is 0.05 and level 4 is 0.025.
constexpr double kLevels11[11] = {0.20, 0.15,  0.10,   0.05,  0.025, 0.02,
                                  0.01, 0.005, 0.0025, 0.001, 0.0005};
// Upper-tail probabilities of the four F rows: level 1 is the 5 % point.
constexpr double kLevels4[4] = {0.10, 0.05, 0.025, 0.01};

// Telling entries of the tables, as published.
constexpr int kTTellingColumns[8] = {0, 1, 9, 29, 30, 35, 36, 37};  // df 1 2 10 30 40 120 1000 ∞
// Rows are levels 0..10 and columns follow kTTellingColumns. The last column is the normal
// quantile, e.g. 1.960 at level 4.
const char* const kTTelling[11][8] = {
    {"1.376", "1.061", "0.879", "0.854", "0.851", "0.845", "0.842", "0.842"},
    {"1.963", "1.386", "1.093", "1.055", "1.050", "1.041", "1.037", "1.036"},
    {"3.078", "1.886", "1.372", "1.310", "1.303", "1.289", "1.282", "1.282"},
    {"6.314", "2.920", "1.812", "1.697", "1.684", "1.658", "1.646", "1.645"},
    {"12.706", "4.303", "2.228", "2.042", "2.021", "1.980", "1.962", "1.960"},
    {"15.89", "4.849", "2.359", "2.147", "2.123", "2.076", "2.056", "2.054"},
    {"31.821", "6.965", "2.764", "2.457", "2.423", "2.358", "2.330", "2.326"},
    {"63.657", "9.925", "3.169", "2.750", "2.704", "2.617", "2.581", "2.576"},
    {"127.32", "14.089", "3.581", "3.030", "2.971", "2.860", "2.813", "2.807"},
    {"318.31", "22.327", "4.144", "3.385", "3.307", "3.160", "3.098", "3.090"},
    {"636.62", "31.599", "4.587", "3.646", "3.551", "3.373", "3.300", "3.291"},
};

// In kLevels11 these rows are 0.05, 0.025, 0.005, 0.001 and 0.0005.
constexpr int kChiTellingLevels[5] = {3, 4, 7, 9, 10};
constexpr int kChiTellingColumns[6] = {0, 1, 9, 29, 99, 799};  // df 1 2 10 30 100 800
// Upper points: e.g. 3.841 is exceeded by chi-square(1) with probability 0.05.
const char* const kChiUpperTelling[5][6] = {
    {"3.841", "5.991", "18.307", "43.773", "124.342", "866.911"},
    {"5.024", "7.378", "20.483", "46.979", "129.561", "880.275"},
    {"7.879", "10.597", "25.188", "53.672", "140.169", "906.786"},
    {"10.828", "13.816", "29.588", "59.703", "149.449", "929.329"},
    {"12.116", "15.202", "31.420", "62.162", "153.167", "938.205"},
};
// Lower points, with the level as the probability below them. matchesPrinted compares at each
// text's own decimals, so the tiny df-1 entries are checked to eight places.
const char* const kChiLowerTelling[5][6] = {
    {"0.00393214", "0.10259", "3.940", "18.493", "77.929", "735.362"},
    {"0.00098207", "0.05064", "3.247", "16.791", "74.222", "723.513"},
    {"0.00003927", "0.01003", "2.156", "13.787", "67.328", "700.725"},
    {"0.00000157", "0.00200100", "1.479", "11.588", "61.918", "682.066"},
    {"0.00000039", "0.00100025", "1.265", "10.804", "59.896", "674.893"},
};

// A pair of F column indexes; 33 is the infinity column for both degrees of freedom.
struct FPair {
    int numerator, denominator;
};
// Swapped pairs such as (4, 9) and (9, 4) give different values. (33, 33) is F with both degrees
// of freedom infinite.
constexpr FPair kFTellingColumns[9] = {{0, 0},  {0, 1},  {4, 9},   {9, 4},  {29, 29},
                                       {0, 33}, {33, 0}, {32, 33}, {33, 33}};
const char* const kFTelling[4][9] = {
    {"39.8635", "8.5263", "2.5216", "3.2974", "1.6065", "2.7056", "63.3278", "1.1687", "1.0000"},
    {"161.45", "18.5128", "3.3258", "4.7351", "1.8409", "3.8416", "254.31", "1.2216", "1.0000"},
    {"647.79", "38.5063", "4.2361", "6.6192", "2.0739", "5.0240", "1018.25", "1.2686", "1.0000"},
    {"4052.18", "98.5025", "5.6363", "10.0510", "2.3860", "6.6351", "6365.83", "1.3249", "1.0000"},
};

TEST(QuantileTables, TellingEntriesOfT) {
    for (int level = 0; level < 11; ++level) {
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(testing::Message() << level << " " << kTTellingColumns[i]);
            EXPECT_TRUE(matchesPrinted(Estt(kTTellingColumns[i], level), kTTelling[level][i]));
            // The stored entry must also equal the printed decimal parsed as a double, not just
            // round to it.
            EXPECT_EQ(Estt(kTTellingColumns[i], level), std::stod(kTTelling[level][i]));
        }
    }
}

TEST(QuantileTables, TellingEntriesOfChiSquare) {
    for (int l = 0; l < 5; ++l) {
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(testing::Message()
                         << kChiTellingLevels[l] << " " << kChiTellingColumns[i]);
            EXPECT_TRUE(matchesPrinted(EstChi(kChiTellingColumns[i], kChiTellingLevels[l]),
                                       kChiUpperTelling[l][i]));
            EXPECT_TRUE(matchesPrinted(EstinvChi(kChiTellingColumns[i], kChiTellingLevels[l]),
                                       kChiLowerTelling[l][i]));
        }
    }
}

TEST(QuantileTables, TellingEntriesOfF) {
    for (int level = 0; level < 4; ++level) {
        for (int i = 0; i < 9; ++i) {
            const auto& c = kFTellingColumns[i];
            SCOPED_TRACE(testing::Message() << level << " " << c.numerator << " " << c.denominator);
            EXPECT_TRUE(
                matchesPrinted(EstF(c.numerator, c.denominator, level), kFTelling[level][i]));
        }
        // F(∞, ∞) is stored as exactly 1 at all four levels.
        EXPECT_EQ(EstF(33, 33, level), 1.0);
    }
    EXPECT_TRUE(matchesPrinted(EstF(0, 33, 1), "3.84155"));
}

TEST(QuantileTables, EdgeCases) {
    // Both arguments are cut toward zero, so 3.9 and 4.2 read column 3 at level 4.
    EXPECT_EQ(Estt(3.9, 4.2), Estt(3, 4));
    EXPECT_EQ(Estt(9, 4), 2.228);
    EXPECT_EQ(Estt(9.9, 4.9), 2.228);
    // −0.5 cuts to column 0, df 1, at level 4 (0.025).
    EXPECT_EQ(Estt(-0.5, 4), 12.706);
    EXPECT_EQ(Estt(29, 4), 2.042);
    // Column 29 is df 30, column 30 is df 40, column 36 is df 1000 and column 37 is infinity:
    // 2.042, 2.021, 1.962, 1.960.
    EXPECT_EQ(Estt(30, 4), 2.021);
    EXPECT_EQ(Estt(36, 4), 1.962);
    EXPECT_EQ(Estt(37, 4), 1.960);
    EXPECT_EQ(Estt(37, 3), 1.645);
    EXPECT_EQ(Estt(37, 7), 2.576);
    // This entry is stored with two decimals, as are a few other df-1 entries.
    EXPECT_EQ(Estt(0, 5), 15.89);
    EXPECT_TRUE(matchesPrinted(EstChi(9, 3), "18.307"));
    EXPECT_TRUE(matchesPrinted(EstinvChi(9, 3), "3.940"));
    // The chi-square(1) point with 0.0005 below it, stored with eight decimals as 0.00000039.
    EXPECT_EQ(EstinvChi(0, 10), 0.00000039);
    // Swapping the degrees of freedom changes the value: 3.3258 against 4.7351.
    EXPECT_TRUE(matchesPrinted(EstF(4, 9, 1), "3.3258"));
    EXPECT_TRUE(matchesPrinted(EstF(9, 4, 1), "4.7351"));
}

TEST(QuantileTables, Monotonicity) {
    for (int level = 0; level < 11; ++level) {
        // All 38 t columns: values fall as df grows, into the infinity column as well.
        for (int column = 0; column + 1 < 38; ++column) {
            EXPECT_GE(Estt(column, level), Estt(column + 1, level)) << level << " " << column;
        }
    }
    for (int column = 0; column < 38; ++column) {
        for (int level = 0; level + 1 < 11; ++level) {
            // Values rise strictly with level, because the tail probability falls from 0.20 to
            // 0.0005.
            EXPECT_LT(Estt(column, level), Estt(column, level + 1)) << level << " " << column;
        }
    }
    // Each of the 800 chi-square columns (df 1..800) at all levels: upper point above lower point.
    // Both grow with df, and with level the upper point rises while the lower one falls.
    for (int column = 0; column < 800; ++column) {
        for (int level = 0; level < 11; ++level) {
            SCOPED_TRACE(testing::Message() << level << " " << column);
            EXPECT_GT(EstChi(column, level), EstinvChi(column, level));
            if (level + 1 < 11) {
                EXPECT_LT(EstChi(column, level), EstChi(column, level + 1));
                EXPECT_GT(EstinvChi(column, level), EstinvChi(column, level + 1));
            }
            if (column + 1 < 800) {
                EXPECT_LT(EstChi(column, level), EstChi(column + 1, level));
                EXPECT_LT(EstinvChi(column, level), EstinvChi(column + 1, level));
            }
        }
    }
}

// Every stored entry is the exact quantile at the table's digits.
TEST(QuantileTables, EntriesFollowTheirRules) {
    // Column to df: c + 1 below 30, then the tabulated list. 0 marks the infinity column.
    auto tDf = [](int c) {
        return c < 30 ? c + 1.0 : (double[]){40, 50, 60, 80, 100, 120, 1000, 0}[c - 30];
    };
    for (int level = 0; level < 11; ++level) {
        for (int column = 0; column < 38; ++column) {
            double df = tDf(column);
            // df 0 takes the normal quantile, the limit of t as df grows.
            double exact = df == 0
                               ? bm::quantile(bm::complement(bm::normal_distribution<double>(),
                                                             kLevels11[level]))
                               : bm::quantile(bm::complement(
                                     bm::students_t_distribution<double>(df), kLevels11[level]));
            // Column 0 at levels 5, 8, 9 and 10 holds two decimals (15.89, 127.32, 318.31,
            // 636.62), so it gets half a unit of the second decimal. Every other entry must be
            // within half a unit of the third.
            bool twoDecimals = column == 0 && (level == 5 || level >= 8);
            EXPECT_LE(std::fabs(Estt(column, level) - exact), twoDecimals ? 0.005 : 0.0005)
                << level << " " << column;
        }
    }
    // The F infinity column is checked against 1e5 degrees of freedom. That is why EstF(0, 33, 1)
    // prints 3.84155, a little above the chi-square(1) point 3.84146.
    auto fDf = [](int c) { return c < 30 ? c + 1.0 : (double[]){40, 60, 120, 1e5}[c - 30]; };
    for (int level = 0; level < 4; ++level) {
        for (int c1 = 0; c1 < 34; ++c1) {
            for (int c2 = 0; c2 < 34; ++c2) {
                // Skipped because with both df at 1e5 the exact quantile is not 1, while the table
                // stores exactly 1.
                if (c1 == 33 && c2 == 33) continue;
                double exact = bm::quantile(bm::complement(
                    bm::fisher_f_distribution<double>(fDf(c1), fDf(c2)), kLevels4[level]));
                EXPECT_NEAR(EstF(c1, c2, level), exact, 6e-10 * exact)
                    << level << " " << c1 << " " << c2;
            }
        }
    }
    for (int level = 0; level < 11; ++level) {
        for (int column = 0; column < 800; ++column) {
            bm::chi_squared_distribution<double> dist(column + 1);
            double upper = bm::quantile(bm::complement(dist, kLevels11[level]));
            double lower = bm::quantile(dist, kLevels11[level]);
            EXPECT_NEAR(EstChi(column, level), upper, 6e-10 * upper);
            // Lower points below 1 get an absolute 5e-9, since 0.00000039 against the exact value
            // near 3.93e-7 is off by about 3e-9.
            EXPECT_NEAR(EstinvChi(column, level), lower, lower < 1 ? 5e-9 : 6e-10 * lower);
        }
    }
}

// Regression: an index outside a table gives NaN, never a read outside the array.
TEST(QuantileTables, IndicesOutsideTheTablesGiveNaN) {
    const double nan = std::nan("");
    // 38 is one past the last t column.
    EXPECT_TRUE(std::isnan(Estt(38, 0)));
    // Arguments above −1 cut to 0 (−0.5 did so earlier); −1 and −1.5 are refused.
    EXPECT_TRUE(std::isnan(Estt(-1, 0)));
    EXPECT_TRUE(std::isnan(Estt(0, 11)));
    EXPECT_TRUE(std::isnan(Estt(0, -1.5)));
    EXPECT_TRUE(std::isnan(Estt(nan, 1)));
    // Infinity fails the size test like any other index that is too large.
    EXPECT_TRUE(std::isnan(Estt(1, INFINITY)));
    EXPECT_TRUE(std::isnan(EstChi(800, 3)));
    EXPECT_TRUE(std::isnan(EstChi(3, 11)));
    EXPECT_TRUE(std::isnan(EstinvChi(-2, 3)));
    EXPECT_TRUE(std::isnan(EstinvChi(3, nan)));
    // F has columns 0..33 for each degree of freedom.
    EXPECT_TRUE(std::isnan(EstF(34, 0, 0)));
    EXPECT_TRUE(std::isnan(EstF(0, 34, 0)));
    EXPECT_TRUE(std::isnan(EstF(0, 0, 4)));
    EXPECT_TRUE(std::isnan(EstF(0, 0, -1)));
    // WValue(49) is the last entry, 0.930.
    EXPECT_TRUE(std::isnan(WValue(50)));
    EXPECT_TRUE(std::isnan(WValue(-1)));
    // Getd has levels 0..4.
    EXPECT_TRUE(std::isnan(Getd(5, 10)));
    EXPECT_TRUE(std::isnan(Getd(5, 100)));
    EXPECT_TRUE(std::isnan(Getd(-1, 100)));
    // n below 1 is refused; n = 1 reads the first row.
    EXPECT_TRUE(std::isnan(Getd(1, 0.5)));
    EXPECT_TRUE(std::isnan(Getd(1, -3)));
    EXPECT_TRUE(std::isnan(Getd(1, nan)));
}

TEST(GoodnessOfFit, WorkedExamples) {
    EXPECT_EQ(WValue(2), 0.753);
    EXPECT_EQ(WValue(49), 0.930);
    // Indexes 0 and 1 give 0; the first tabulated value is at 2 (0.753).
    EXPECT_EQ(WValue(0), 0.0);
    EXPECT_EQ(WValue(1), 0.0);
    // 3.7 cuts to 3, which the next line confirms.
    EXPECT_EQ(WValue(3.7), 0.687);
    EXPECT_EQ(WValue(3), 0.687);
    EXPECT_EQ(Getd(2, 40), 0.210);
    // Past n = 40 the value is c/√n: 0.212396·√41 ≈ 1.360, so c = 1.36 at level 2.
    EXPECT_TRUE(matchesPrinted(Getd(2, 41), "0.212396"));
    // At n = 100 the same form gives c = 1.07, 1.22 and 1.63 for levels 0, 1 and 4.
    EXPECT_TRUE(matchesPrinted(Getd(0, 100), "0.107"));
    EXPECT_TRUE(matchesPrinted(Getd(1, 100), "0.122"));
    EXPECT_TRUE(matchesPrinted(Getd(4, 100), "0.163"));
    // Within the table n is cut toward zero, so 10.9 reads the n = 10 entry.
    EXPECT_EQ(Getd(1, 10.9), 0.369);
    EXPECT_EQ(Getd(1, 10), 0.369);
    // Past 40, n is not cut: 1.36/√40.5 ≈ 0.213703.
    EXPECT_TRUE(matchesPrinted(Getd(2, 40.5), "0.213703"));
    EXPECT_EQ(Getd(4, 1), 0.995);
    EXPECT_EQ(Getd(0, 20), 0.232);
    EXPECT_EQ(Getd(0, 1), 0.900);  // the published 20 % value
}

TEST(GoodnessOfFit, DTableDecreasesWithSizeAndIncreasesWithLevel) {
    for (int level = 0; level < 5; ++level) {
        // Only the tabulated sizes 1..40 are compared here.
        for (int n = 1; n < 40; ++n) EXPECT_GT(Getd(level, n), Getd(level, n + 1));
        if (level + 1 < 5) {
            for (int n = 1; n <= 40; ++n) EXPECT_LT(Getd(level, n), Getd(level + 1, n));
        }
    }
}

}  // namespace
