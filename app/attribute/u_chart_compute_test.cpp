#include "app/attribute/u_chart_compute.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

RateChartResult uChart(std::vector<PChartSample> samples) {
    UChartInput in;
    in.samples = std::move(samples);
    return computeUChart(in);
}

std::vector<std::string> columnTexts(const ResultGrid& g, int column, int rows) {
    std::vector<std::string> out;
    for (int r = 1; r <= rows; ++r) out.push_back(g.at(r, column).text);
    return out;
}

TEST(UChartCompute, LimitsAndTwoSigmaLinesOfEachSample) {
    struct Case {
        const char* name;
        std::vector<PChartSample> samples;
        double ubar;
        std::vector<std::string> ucl;
        std::vector<std::string> lcl;
        std::vector<double> u2;  // the step value of each sample
        std::vector<double> l2;
    };
    const Case cases[] = {
        {"LCL clipped",
         {{10, 2}, {10, 4}, {20, 3}},
         0.225,
         {"0.675", "0.675", "0.54319805"},
         {"0", "0", "0"},
         {0.525, 0.525, 0.43713203},
         {0, 0, 0}},
        {"positive LCL",
         {{50, 10}, {50, 14}, {100, 30}},
         0.27,
         {"0.49045408", "0.49045408", "0.42588457"},
         {"0.04954592", "0.04954592", "0.11411543"},
         {0.41696938, 0.41696938, 0.37392305},
         {0.12303062, 0.12303062, 0.16607695}},
        // The lower 2σ line is 0 with an LCL of 0 although ū − 2s is positive.
        {"2σ line with LCL 0",
         {{25, 6}, {25, 7}},
         0.26,
         {"0.56594117", "0.56594117"},
         {"0", "0"},
         {0.46396078, 0.46396078},
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RateChartResult r = uChart(c.samples);
        ASSERT_FALSE(r.refusal);
        EXPECT_DOUBLE_EQ(r.centre, c.ubar);
        const int n = static_cast<int>(c.samples.size());
        EXPECT_EQ(columnTexts(r.grid, 7, n), c.ucl);
        EXPECT_EQ(columnTexts(r.grid, 9, n), c.lcl);
        for (int k = 0; k < n; ++k) {
            EXPECT_DOUBLE_EQ(r.steps.series[2][2 * k + 1], c.u2[k]);
            EXPECT_DOUBLE_EQ(r.steps.series[3][2 * k + 1], c.l2[k]);
        }
    }
}

TEST(UChartCompute, RatesToTenDecimalsJudgedAtThePrecisionOfTheCentreLine) {
    for (double count : {1.0, 2.0}) {
        SCOPED_TRACE(count);
        const RateChartResult r = uChart(std::vector<PChartSample>(7, PChartSample{3, count}));
        ASSERT_FALSE(r.refusal);
        EXPECT_EQ(r.grid.at(1, 6).text, count == 1 ? "0.3333333333" : "0.6666666667");
        EXPECT_EQ(r.grid.at(1, 8).text, count == 1 ? "0.33333333" : "0.66666667");
        EXPECT_EQ(r.grid.headers[5], "u");
        // Every sample lies on the centre line: no run-rule alarm.
        for (int row = 1; row <= 7; ++row) EXPECT_EQ(r.grid.at(row, 10).text, "") << row;
    }
}

// Samples without nonconformities lie on an LCL and a lower 2σ line of 0: a zone of no width
// holds no point.
TEST(UChartCompute, ZeroCountsOnAZeroWidthZoneRaiseNoAlarm) {
    const RateChartResult r = uChart({{10, 0}, {10, 0}, {10, 3}, {10, 0}, {10, 2}, {10, 1}});
    ASSERT_FALSE(r.refusal);
    for (int row = 1; row <= 6; ++row) EXPECT_EQ(r.grid.at(row, 10).text, "") << row;
}

TEST(UChartCompute, Refusals) {
    struct Case {
        const char* name;
        std::vector<PChartSample> samples;
        std::string message;
    };
    const Case cases[] = {
        {"empty size", {{10, 2}, {std::nullopt, 3}}, "유효한 자료를 입력하세요"},
        {"empty count",
         {{10, 2}, {10, std::nullopt}},
         "u 관리도는 유효한 자료수가 동일하여야 합니다"},
        // The reading goes on past an empty count: the missing size after it decides.
        {"empty count, then an empty size",
         {{10, std::nullopt}, {std::nullopt, 3}},
         "유효한 자료를 입력하세요"},
        {"no sample", {}, "u 관리도는 유효한 자료수가 동일하여야 합니다"},
        // Sizes of 0 or below and negative counts have no rate or no spread.
        {"zero size", {{0, 0}}, "유효한 자료를 입력하세요"},
        {"negative count", {{10, -1}}, "유효한 자료를 입력하세요"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RateChartResult r = uChart(c.samples);
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(r.refusal->message, c.message);
        EXPECT_TRUE(r.refusal->logBeforeMessage.empty());
    }
}

}  // namespace
}  // namespace tarvo
