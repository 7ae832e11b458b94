/*
 * Runs computeHistogram on values built from cell texts, parsed the way the selection reader
 * parses them, and checks the chosen decimals, width, class bounds, counts and table texts. Each
 * expected bound and width is the result the rounding rules of histogram.cpp give, so each case
 * traces one path through the search for decimals. The refusal cases fix the order of the two
 * checks, sameness before count. The large cases check that every value lands in some class.
 */
#include "app/qcgraphs/histogram.h"

#include <gtest/gtest.h>

#include <numeric>

#include "platform/numtext/numtext.h"

namespace tarvo::qcgraphs {
namespace {

// The numbers the selection reader gives for these cell texts.
std::vector<double> texts(std::initializer_list<const char*> list) {
    std::vector<double> values;
    for (const char* t : list)
        if (const auto v = numtext::parseNumber(t)) values.push_back(*v);
    return values;
}

void expectBounds(const HistogramResult& r, const std::vector<double>& expected) {
    ASSERT_EQ(r.bounds.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(r.bounds[i], expected[i], 1e-9) << i;
}

TEST(Histogram, TenValuesKeepTheDecimalsOfTheMinimum) {
    const HistogramResult r = computeHistogram(
        texts({"2.1", "2.5", "3.0", "3.3", "3.7", "4.1", "4.4", "4.8", "5.2", "5.9"}));
    ASSERT_FALSE(r.refusal);
    // The minimum 2.1 gives 2 starting decimals. The range 3.8 over k − 1 = 5 gives 0.76, and the
    // lower end is 2.1 − round((6·0.76 − 3.8)/2) = 2.1 − 0.38 = 1.72.
    EXPECT_EQ(r.decimals, 2);
    EXPECT_DOUBLE_EQ(r.width, 0.76);
    expectBounds(r, {1.72, 2.48, 3.24, 4, 4.76, 5.52, 6.28});
    EXPECT_EQ(r.frequencies, (std::vector<std::size_t>{1, 2, 2, 2, 2, 1}));
    // Row 0 holds lower, upper, midpoint (1.72 + 2.48)/2 = 2.1, count 1, relative 1/10, cumulative
    // 1 and cumulative relative 1/10, written in the short form with no zero before the point.
    EXPECT_EQ(r.rows[0],
              (std::vector<std::string>{" 1.72", " 2.48", " 2.1", " 1", " .1", " 1", " .1"}));
    // The last cumulative relative frequency is 10/10.
    EXPECT_EQ(r.rows[5][6], " 1");
}

TEST(Histogram, TiedWidthTakesOneMoreDecimal) {
    // The minimum 10 starts at 1 decimal. 1.0/4 = 0.25 rounds half-even to 0.2, and five such
    // classes end at 10 − 0.1 + 1.0 = 10.9, short of 11. A second decimal then gives 0.25, and L =
    // 10 − round(0.125, 2) = 9.88.
    const HistogramResult r = computeHistogram(texts({"10", "10.2", "10.5", "10.8", "11"}));
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.decimals, 2);
    EXPECT_DOUBLE_EQ(r.width, 0.25);
    expectBounds(r, {9.88, 10.13, 10.38, 10.63, 10.88, 11.13});
    EXPECT_EQ(r.frequencies, (std::vector<std::size_t>{1, 1, 1, 1, 1}));
    EXPECT_EQ(r.rows[0][4], " .2");
    // midpoint() averages the stored bounds, so 10.005 keeps its third decimal.
    EXPECT_NEAR(r.midpoint(0), 10.005, 1e-12);
}

// The minimum decides the decimals of the width: one more than it shows from 1 upwards.
TEST(Histogram, DecimalsFromTheMinimum) {
    struct Case {
        const char* min;
        int decimals;
    };
    // For example, "12.34" has a short text six long and a whole part "12" two long, so 4 − 1 = 3.
    // "-12" measures "-12" against "-12", giving 0, which is raised to 1.
    const Case cases[] = {{"12", 1},   {"12.5", 2}, {"12.34", 3},  {"0.5", 1},
                          {"0.25", 2}, {"0", 1},    {"-12.34", 2}, {"-12", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min);
        // A wide range keeps the first width non-zero and covering, so a stays where it started.
        const HistogramResult r = computeHistogram(texts({c.min, "1000", "2000"}));
        ASSERT_FALSE(r.refusal);
        EXPECT_EQ(r.decimals, c.decimals);
    }
}

TEST(Histogram, Refusals) {
    struct Case {
        std::vector<double> texts;
        const char* message;
    };
    // With nothing parsed, same stays 1 against n = 0, so the count check answers. One value, or
    // values that are all equal, meet the sameness check first, since it runs before the count
    // check. "x" is dropped, leaving three fives.
    const Case cases[] = {
        {texts({"", "abc", ""}), "전체자료의 수가 너무 적습니다"},
        {texts({"5"}), "전체자료가 동일하여 작업을 수행할 수 없습니다"},
        {texts({"5", "5"}), "전체자료가 동일하여 작업을 수행할 수 없습니다"},
        {texts({"5", "6"}), "전체자료의 수가 너무 적습니다"},
        {texts({"5", "x", "5", "5"}), "전체자료가 동일하여 작업을 수행할 수 없습니다"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const HistogramResult r = computeHistogram(c.texts);
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(*r.refusal, c.message);
    }
}

TEST(Histogram, ThreeValuesMakeFourClasses) {
    // For n = 3, histogramClassCount gives 4, one class more than there are values, and all three
    // values are counted.
    const HistogramResult r = computeHistogram(texts({"1", "2", "3"}));
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.classCount(), 4u);
    EXPECT_EQ(std::accumulate(r.frequencies.begin(), r.frequencies.end(), std::size_t{0}), 3u);
}

TEST(Histogram, ValuesSumToZeroAreAccepted) {
    // The minimum −1 starts at 1 decimal, and the range 2 over 3 gives a width of 0.7, whose
    // classes reach past 1.
    const HistogramResult r = computeHistogram(texts({"-1", "0", "1"}));
    EXPECT_FALSE(r.refusal);
}

// Many values carrying more decimals than the minimum: the classes still reach the maximum and
// every value is counted, so the relative frequencies add up to 1.
TEST(Histogram, EveryValueCountsWithManyClasses) {
    std::vector<double> values;
    const int count = 4000;
    for (int i = 0; i < count; ++i) {
        const double v = 10 + 4.0911 * i / (count - 1);
        values.push_back(numtext::leadingNumber(std::to_string(v)));
    }
    // std::to_string writes six decimals, so the values carry up to six while the minimum, set to
    // exactly 10, starts the search at 1. The covering loop must then add decimals until the last
    // class passes 14.0911.
    values.front() = 10;
    const HistogramResult r = computeHistogram(values);
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(std::accumulate(r.frequencies.begin(), r.frequencies.end(), std::size_t{0}),
              static_cast<std::size_t>(count));
}

// Beyond 49 classes the table grows with the class count.
TEST(Histogram, MoreThanFortyNineClasses) {
    std::vector<double> values;
    // 8000 values from 0 to 7999 give 51 classes, and the table gets one row per class.
    for (int i = 0; i < 8000; ++i) values.push_back(i);
    const HistogramResult r = computeHistogram(values);
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.classCount(), 51u);
    EXPECT_EQ(r.rows.size(), 51u);
    EXPECT_EQ(std::accumulate(r.frequencies.begin(), r.frequencies.end(), std::size_t{0}), 8000u);
}

}  // namespace
}  // namespace tarvo::qcgraphs
