#include "app/anova/anova_common.h"

#include <gtest/gtest.h>

#include "app/libbind/library_stat_functions.h"

namespace tarvo::anova {
namespace {

TEST(AnovaCommon, TValueOfTheErrorDegreesOfFreedom) {
    const StatFunctions lib = libraryStatFunctions();
    const struct {
        long long df;
        double t;
    } cases[] = {{1, 12.706}, {3, 3.182},  {10, 2.228},   {30, 2.042},  {31, 2.021},
                 {40, 2.021}, {42, 2.009}, {1000, 1.962}, {1001, 1.960}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.df);
        EXPECT_NEAR(t95(c.df, lib), c.t, 1e-12);
    }
}

TEST(AnovaCommon, VerdictBands) {
    const struct {
        double p;
        const char* at5;
        const char* at1;
    } cases[] = {{0.2, "no", "no"}, {0.05, "yes", "no"}, {0.03, "yes", "no"}, {0.01, "yes", "yes"}};
    for (const auto& c : cases) {
        const Verdicts v = verdicts(c.p, "yes", "no");
        EXPECT_EQ(v.at5, c.at5);
        EXPECT_EQ(v.at1, c.at1);
    }
}

TEST(AnovaCommon, DecimalCountOfTheFraction) {
    const struct {
        double v;
        int c;
    } cases[] = {{12, -1}, {3.456, 3}, {-12.5, 1}, {0.25, 2}, {2.345, 3}, {-10, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(decimalCount(c.v), c.c);
    }
}

TEST(AnovaCommon, MeanAxisWidensAwayFromTheData) {
    const struct {
        MeanAxisInput in;
        double min, max;
    } cases[] = {
        // The largest mean at the automatic maximum: one step of its last decimal beyond.
        {{12, 11, 1, 2, 12, 5, 3}, 1, 12.12},
        {{3.456, 3, 1, 1, 3.456, 2, 1.5}, 1, 3.46},
        {{3.451, 3, 1, 1, 3.451, 2, 1.5}, 1, 3.46},
        // The smallest limit at the automatic minimum.
        {{20, 20, 2.345, 3, 10, 5, 2.345}, 2.335, 20},
        {{20, 20, -12.5, -10, 10, 5, -12.5}, -13.5, 20},
        {{20, 20, 10, 11, 15, 10, 12}, 9.9, 20},
        // Negative extremes widen downwards and upwards, never into the data.
        {{-10, -12, -30, -30, -10, -20, -30}, -30.3, -9.9},
        // A second axis whose minimum is 0 does not pull the range above the data.
        {{20, 20, 4, 0, 10, 5, 4}, 0, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.max);
        const AxisRange r = fitMeanAxis(c.in);
        EXPECT_NEAR(r.min, c.min, 1e-12);
        EXPECT_NEAR(r.max, c.max, 1e-12);
    }
}

}  // namespace
}  // namespace tarvo::anova
