/*
 * Tests the reading of a selected block into subgroups and the estimation of σ. block() builds a
 * block from cell texts, marking a cell empty exactly when its text is empty and parsing its
 * number through numtext. The cases cover each chart's refusals, the c4 table and its formula, the
 * moving-range and subgroup methods, and the rounding each chart applies.
 */
#include "app/timeweighted/time_weighted_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/numtext/numtext.h"

namespace tarvo {
namespace {

using Chart = TimeWeightedChart;

// Rows of cell texts: "" empty, a number, or any other text.
TimeWeightedBlock block(const std::vector<std::vector<std::string>>& rows) {
    // The first row fixes the column count. A shorter row leaves default empty cells, and a longer
    // row throws std::out_of_range from at().
    TimeWeightedBlock b(rows.size(), rows.empty() ? 0 : rows.front().size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            b.at(r, c) = BlockCell{rows[r][c].empty(), numtext::parseNumber(rows[r][c])};
    return b;
}

Subgroups subgroups(const std::vector<std::vector<double>>& rows) {
    Subgroups g;
    g.size = rows.front().size();
    for (const auto& r : rows) g.values.insert(g.values.end(), r.begin(), r.end());
    return g;
}

// The subgroup size is the width of the first row, or 1 when there are no rows.
std::string refusalOf(const std::vector<std::vector<std::string>>& rows, Chart chart) {
    const TimeWeightedReading r =
        readTimeWeightedSubgroups(block(rows), chart, rows.empty() ? 1 : rows.front().size());
    return r.refusal.value_or("");
}

// In {"1", "", "3"}, CUSUM skips the empty cell and then finds two numbers instead of three. EWMA
// and the moving average refuse the valueless cell outright.
TEST(TimeWeightedInput, ReadingRefusalsByChart) {
    const struct {
        std::vector<std::vector<std::string>> rows;
        const char* cusum;
        const char* ewmaAndMa;
    } cases[] = {
        {{{"1", "", "3"}}, kMsgEmptyData, kMsgInvalidData},
        // Row 1 is judged first.
        {{{"1", "", "3"}, {"1", "a", "3"}}, kMsgEmptyData, kMsgInvalidData},
        {{{"a", "", "3"}}, kMsgInvalidData, kMsgInvalidData},
        {{{"", ""}}, kMsgEmptyData, kMsgInvalidData},
        {{}, kMsgNoValidData, kMsgNoValidData},
        {{{"1", "2"}, {"3", "4"}}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows.size());
        EXPECT_EQ(refusalOf(c.rows, Chart::Cusum), c.cusum);
        EXPECT_EQ(refusalOf(c.rows, Chart::Ewma), c.ewmaAndMa);
        EXPECT_EQ(refusalOf(c.rows, Chart::MovingAverage), c.ewmaAndMa);
    }
    // A column range with nothing in it: the CUSUM and EWMA rows fall short of the selected
    // size, the moving average finds no subgroup.
    const TimeWeightedBlock none(2, 0);
    // A block with no columns yields empty rows. CUSUM and EWMA refuse their size mismatch, while
    // the moving average skips that check and finds no rows at all.
    EXPECT_EQ(readTimeWeightedSubgroups(none, Chart::Cusum, 2).refusal, kMsgEmptyData);
    EXPECT_EQ(readTimeWeightedSubgroups(none, Chart::Ewma, 2).refusal, kMsgEmptyData);
    EXPECT_EQ(readTimeWeightedSubgroups(none, Chart::MovingAverage, 2).refusal, kMsgNoValidData);
}

TEST(TimeWeightedInput, AcceptedBlockKeepsRowsInReadingOrder) {
    const TimeWeightedReading r =
        readTimeWeightedSubgroups(block({{"1", "2"}, {"3", "4.5"}}), Chart::Cusum, 2);
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.subgroups.count(), 2u);
    EXPECT_EQ(r.subgroups.values, (std::vector<double>{1, 2, 3, 4.5}));
}

TEST(TimeWeightedInput, C4TableAndItsReplacementAboveTwentyFive) {
    // Above 25 the table gives way to (4n − 4)/(4n − 3), which is 116/117 at n = 30.
    EXPECT_EQ(c4Factor(2), 0.7979);
    EXPECT_EQ(c4Factor(25), 0.9896);
    EXPECT_DOUBLE_EQ(c4Factor(30), 116.0 / 117.0);
    EXPECT_TRUE(std::isnan(c4Factor(1)));
}

TEST(TimeWeightedInput, MovingRangeOfOneColumn) {
    // The moving ranges are |3 − 1| = 2 and |2 − 3| = 1, whose mean 1.5 is divided by 1.128 for
    // every chart.
    const Subgroups g = subgroups({{1}, {3}, {2}});
    for (Chart chart : {Chart::Cusum, Chart::Ewma, Chart::MovingAverage})
        EXPECT_DOUBLE_EQ(estimateSigma(g, chart, true).sigma, 1.5 / 1.128);
}

TEST(TimeWeightedInput, SubgroupMethodRoundsByChart) {
    // s is √2 for {1, 3} and 0 for {2, 2}, so the mean is 0.7071… and σ = 0.7071…/0.7979. The
    // moving average keeps full precision, EWMA rounds each s to 12 decimals, and CUSUM also
    // rounds the mean and σ.
    const Subgroups g = subgroups({{1, 3}, {2, 2}});
    EXPECT_DOUBLE_EQ(estimateSigma(g, Chart::MovingAverage, false).sigma, 0.8862097771481984);
    EXPECT_DOUBLE_EQ(estimateSigma(g, Chart::Ewma, false).sigma, 0.8862097771481389);
    // s̄ = 0.7071067811865 reads as a tie at 12 decimals, but the stored value lies just above
    // it and rounds up.
    EXPECT_DOUBLE_EQ(estimateSigma(g, Chart::Cusum, false).sigma, 0.886209777149);
}

TEST(TimeWeightedInput, LargeSubgroupsUseTheC4Replacement) {
    // Fifteen zeros and fifteen ones have mean 0.5 and squared deviations of 30·0.25 = 7.5.
    // Dividing by c4 = 116/117 multiplies s by 117/116.
    std::vector<double> row(30);
    for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<double>(i % 2);
    const Subgroups g = subgroups({row, row});
    const double s = std::sqrt(7.5 / 29);  // 15 zeros and 15 ones
    EXPECT_NEAR(estimateSigma(g, Chart::MovingAverage, false).sigma, s * 117 / 116, 1e-15);
}

// Equal values have a standard deviation of exactly 0, however large they are; an estimate of 0
// is refused instead of drawing limits of zero width.
TEST(TimeWeightedInput, EstimatesThatCannotServeAreRefused) {
    // A single value, a single row or constant data all leave σ at 0, and a single value under
    // EWMA gets its own message. The 1e8 + 0.3 case shows that centred sums give exactly 0.
    const struct {
        Subgroups g;
        Chart chart;
        bool singleRawColumn;
        const char* refusal;
    } cases[] = {
        {subgroups({{7}}), Chart::Cusum, true, kMsgSigmaNotEstimable},
        {subgroups({{7}}), Chart::MovingAverage, true, kMsgSigmaNotEstimable},
        {subgroups({{7}}), Chart::Ewma, true, kMsgNoValidSingle},
        {subgroups({{1, 2, 3}}), Chart::Ewma, false, kMsgSigmaNotEstimable},
        {subgroups({{0.3, 0.3, 0.3, 0.3, 0.3}, {0.3, 0.3, 0.3, 0.3, 0.3}}), Chart::Cusum, false,
         kMsgSigmaNotEstimable},
        {subgroups({{1e8 + 0.3, 1e8 + 0.3}, {1e8 + 0.3, 1e8 + 0.3}}), Chart::MovingAverage, false,
         kMsgSigmaNotEstimable},
        {subgroups({{5}, {5}, {5}}), Chart::Ewma, true, kMsgSigmaNotEstimable},
        // The block kept one column while the raw selection spans several.
        {subgroups({{1}, {2}}), Chart::Ewma, false, kMsgInvalidColumn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        const SigmaEstimate e = estimateSigma(c.g, c.chart, c.singleRawColumn);
        EXPECT_EQ(e.refusal.value_or(""), c.refusal);
    }
}

TEST(TimeWeightedInput, SpreadSurvivesALargeOffset) {
    // Same spread as {1, 3}, {2, 2}, shifted by 1e9. Subtracting the mean first gives the same σ
    // as the unshifted test.
    const Subgroups g = subgroups({{1e9 + 1, 1e9 + 3}, {1e9 + 2, 1e9 + 2}});
    EXPECT_DOUBLE_EQ(estimateSigma(g, Chart::MovingAverage, false).sigma, 0.8862097771481984);
}

}  // namespace
}  // namespace tarvo
