#include "app/regression/normality.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/libbind/library_stat_functions.h"
#include "platform/numtext/numtext.h"

namespace tarvo::regression {
namespace {

const StatFunctions kLib = libraryStatFunctions();

NormalityResult run(std::vector<double> v, std::optional<std::array<double, 2>> typed = {}) {
    return testNormality(std::move(v), typed, kLib);
}

TEST(Normality, StatisticAndVerdictOfKnownSamples) {
    struct Case {
        std::vector<double> values;
        double w;
        double tolerance;
        double critical;
        bool normal;
    };
    const Case cases[] = {
        // Three values: the Blom scores are (-c, 0, c), so W = 27/28 in closed form.
        {{1, 2, 4}, 27.0 / 28.0, 1e-12, 0.753, true},
        // Two different values: W is 1 and the table's value for 2 is 0.
        {{5, 9}, 1.0, 1e-12, 0.0, true},
        // Ten values against W from 40-digit arithmetic with exact Blom scores; the library's
        // normal scores are good to about 1e-8.
        {{2.1, 3.4, 1.9, 5.6, 4.4, 3.3, 2.8, 4.0, 3.9, 2.5},
         0.96639470427880555,
         1e-7,
         0.781,
         true},
        // A long right tail.
        {{1, 1.1, 1.2, 1.3, 1.5, 2, 3, 5, 9, 20}, 0.0, 1.0, 0.781, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.size());
        const NormalityResult r = run(c.values);
        ASSERT_FALSE(r.refusal);
        ASSERT_TRUE(r.w.w);
        if (c.tolerance < 1) EXPECT_NEAR(*r.w.w, c.w, c.tolerance);
        EXPECT_NEAR(r.w.critical, c.critical, 1e-12);
        EXPECT_EQ(r.w.normal, c.normal);
        EXPECT_EQ(r.w.verdict(), c.normal ? kNormalVerdict : kNotNormalVerdict);
    }
    EXPECT_EQ(run({1, 2, 4}).w.wText(), "W = 0.9642857143");
}

TEST(Normality, LargeOffsetDoesNotChangeTheStatistic) {
    const std::vector<double> base{2.1, 3.4, 1.9, 5.6, 4.4, 3.3, 2.8, 4.0, 3.9, 2.5};
    for (double offset : {1e6, 1e8, 1e10}) {
        SCOPED_TRACE(offset);
        std::vector<double> shifted;
        for (double v : base) shifted.push_back(v + offset);
        const NormalityResult r = run(shifted);
        ASSERT_TRUE(r.w.w);
        EXPECT_NEAR(*r.w.w, 0.96639470427880555, 1e-5);
    }
}

TEST(Normality, Refusals) {
    const struct {
        std::vector<double> values;
        const char* message;
    } cases[] = {
        {{}, "유효한 자료가 없습니다"},
        {{3}, "모든 자료가 동일하여 검정을 수행할 수 없습니다"},
        {{3, 3, 3}, "모든 자료가 동일하여 검정을 수행할 수 없습니다"},
        // Distinct doubles whose difference is rounding noise at their size.
        {{1e16, 1e16 + 2, 1e16 + 4}, "모든 자료가 동일하여 검정을 수행할 수 없습니다"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const NormalityResult r = run(c.values);
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(*r.refusal, c.message);
    }
}

TEST(Normality, PlotPositionsAndReferenceLines) {
    const NormalityResult r = run({4, 1, 2});
    ASSERT_EQ(r.plot.x, (std::vector<double>{1, 2, 4}));
    ASSERT_EQ(r.plot.y.size(), 3u);
    // p = 0.5 is the middle point, drawn at the offset; the outer ones are symmetric.
    EXPECT_DOUBLE_EQ(r.plot.y[1], kPlotOffset);
    EXPECT_NEAR(r.plot.y[0] + r.plot.y[2], 2 * kPlotOffset, 1e-12);
    EXPECT_NEAR(r.plot.y[0], numtext::roundHalfEven(GetInvNormal(0.7 / 3.4), 6) + 2.4, 1e-12);
    // Estimated line: the sample's mean and standard deviation.
    const double mean = 7.0 / 3.0, sd = std::sqrt(42.0 / 9.0 / 2.0);
    EXPECT_NEAR(r.plot.lineX[1], mean, 1e-12);
    EXPECT_NEAR(r.plot.lineX[2] - r.plot.lineX[1], kOuterQuantile * sd, 1e-12);
    // Typed parameters move only the line.
    const NormalityResult typed = run({4, 1, 2}, std::array<double, 2>{10, 2});
    EXPECT_EQ(typed.plot.lineX,
              (std::array<double, 3>{10 - 2 * kOuterQuantile, 10, 10 + 2 * kOuterQuantile}));
    EXPECT_EQ(*typed.w.w, *r.w.w);
}

TEST(Normality, SamplesBeyondTheTableUseTheValueForFifty) {
    for (int n : {50, 51, 200}) {
        SCOPED_TRACE(n);
        std::vector<double> v;
        for (int i = 0; i < n; ++i) v.push_back(i * 0.37 + (i % 7) * 0.11);
        EXPECT_NEAR(run(v).w.critical, 0.930, 1e-12);
    }
}

}  // namespace
}  // namespace tarvo::regression
