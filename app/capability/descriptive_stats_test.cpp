/*
 * Checks the statistics table through its shown texts: labels and header, worked examples, the
 * caution, both refusals, which cells count as numbers, large offsets, and the bounds of
 * quantileAt.
 */
#include "app/capability/descriptive_stats.h"

#include <gtest/gtest.h>

#include "platform/numtext/numtext.h"

namespace tarvo::capability {
namespace {

// The value each cell text gives when the selection is read: its number, or none.
std::vector<double> cellValues(const std::vector<std::string>& texts) {
    // Cells that do not parse are dropped, as "", "abc" and "1,5" are below.
    std::vector<double> values;
    for (const std::string& t : texts)
        if (const auto v = numtext::parseNumber(t)) values.push_back(*v);
    return values;
}

std::vector<std::string> shownValues(const BasicStatResult& r) {
    std::vector<std::string> out;
    for (const TableRow& row : r.rows) out.push_back(row.text);
    return out;
}

TEST(BasicStatistics, TableLabelsAndHeader) {
    const BasicStatResult r = computeBasicStatistics(cellValues({"1", "2", "3", "4"}));
    ASSERT_FALSE(r.refusal);
    std::vector<std::string> labels;
    for (const TableRow& row : r.rows) labels.push_back(row.label);
    EXPECT_EQ(labels,
              (std::vector<std::string>{"표본의 크기", "평균", "분산", "표준편차", "중앙값(중위수)",
                                        "최대값", "최소값", "범위", "1사분위수", "3사분위수",
                                        "사분위수 범위(IQR)", "변동계수(CV)", "총 합계"}));
    EXPECT_EQ(r.header[0], "기초통계량");
    EXPECT_EQ(r.header[1], "계산결과");
    EXPECT_EQ(r.caption, "기초통계량");
}

TEST(BasicStatistics, WorkedExamples) {
    struct Case {
        std::vector<std::string> cells;
        std::vector<std::string> shown;
        bool caution;
    };
    // Each case lists the 13 shown texts in row order. For {1, 3} the variance is 2, the deviation
    // 1.414214, the quartiles "*" because n is 2, and CV 70.710678%. For {−2, −1, 1, 2} the mean
    // is 0, so CV is "*", and positions 1.25 and 3.75 give −1.75 and 1.75.
    const std::vector<Case> cases = {
        {{"1", "3"},
         {"2", "2", "2", "1.414214", "2", "3", "1", "2", "*", "*", "*", "70.710678%", "4"},
         true},
        {{"1", "2", "3"},
         {"3", "2", "1", "1", "2", "3", "1", "2", "1", "3", "2", "50%", "6"},
         true},
        {{"4", "2", "1", "3"},
         {"4", "2.5", "1.666667", "1.290994", "2.5", "4", "1", "3", "1.25", "3.75", "2.5",
          "51.639778%", "10"},
         false},
        {{"-2", "-1", "1", "2"},
         {"4", "0", "3.333333", "1.825742", "0", "2", "-2", "4", "-1.75", "1.75", "3.5", "*", "0"},
         false},
        {{"-1", "-2", "-3"},
         {"3", "-2", "1", "1", "-2", "-1", "-3", "2", "-3", "-1", "2", "-50%", "-6"},
         true},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.cells.front() + " …");
        const BasicStatResult r = computeBasicStatistics(cellValues(t.cells));
        ASSERT_FALSE(r.refusal);
        EXPECT_EQ(shownValues(r), t.shown);
        // The caution appears only for the cases with three or fewer values.
        EXPECT_EQ(r.caution.has_value(), t.caution);
    }
}

TEST(BasicStatistics, CautionText) {
    const BasicStatResult r = computeBasicStatistics(cellValues({"1", "2"}));
    ASSERT_TRUE(r.caution);
    EXPECT_EQ(r.caution->title, "통계량 사용시 주의");
    EXPECT_EQ(r.caution->message,
              "분석에 사용된 자료가 셋 이하로서 일부의 통계량을 사용하는데 주의하시기 바랍니다");
}

TEST(BasicStatistics, Refusals) {
    // None of the three cells parses, so no values remain. A single readable value gives the
    // second refusal, which has no log line.
    const BasicStatResult none = computeBasicStatistics(cellValues({"", "abc", "1,5"}));
    ASSERT_TRUE(none.refusal);
    EXPECT_EQ(none.refusal->message, "유효한 자료가 없습니다");
    EXPECT_EQ(none.refusal->title, "자료 확인");
    EXPECT_EQ(none.refusal->logLine, kBasicStatCancelLine);

    const BasicStatResult one = computeBasicStatistics(cellValues({"x", "5"}));
    ASSERT_TRUE(one.refusal);
    EXPECT_EQ(one.refusal->message, "자료의 수가 너무 적습니다,");
    EXPECT_FALSE(one.refusal->logLine);
}

TEST(BasicStatistics, OnlyNumericCellsCountAndMaxMinAreUnrounded) {
    // Four of the six cells are numbers. rows[5] and rows[6] are max and min, shown unrounded.
    // rows[12] is the total 1.23456789 + 2 + 0.75 + 3.1415926535 = 7.1261605435, shown to six
    // decimals.
    const BasicStatResult r = computeBasicStatistics(
        cellValues({"1.23456789", "", "text", "2", "7.5e-1", "3.1415926535"}));
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.stats.n, 4u);
    EXPECT_EQ(r.rows[5].text, "3.1415926535");
    EXPECT_EQ(r.rows[6].text, "0.75");
    EXPECT_EQ(r.rows[12].text, "7.126161");
}

// A large common part: one-pass sums of squares gave a variance that was wrong or below zero.
TEST(BasicStatistics, LargeOffsetKeepsTheSpread) {
    // The mean 100000002 is exact, so the centred squares are 1, 0 and 1, and the variance is 2/2
    // = 1. Two equal values give exactly 0.
    const BasicStatResult r =
        computeBasicStatistics(cellValues({"100000001", "100000002", "100000003"}));
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.stats.variance, 1);
    EXPECT_EQ(r.stats.stddev, 1);
    EXPECT_EQ(r.rows[1].text, "100000002");

    const BasicStatResult equal =
        computeBasicStatistics(cellValues({"123456789.1", "123456789.1"}));
    ASSERT_FALSE(equal.refusal);
    EXPECT_EQ(equal.stats.variance, 0);
    EXPECT_EQ(equal.stats.stddev, 0);
}

TEST(BasicStatistics, QuantileAtAPosition) {
    // Positions 1 and n return the end values without interpolating. A position below 1 or above
    // n, or an empty vector, throws std::out_of_range.
    const std::vector<double> sorted = {1, 2, 3, 4};
    EXPECT_EQ(quantileAt(sorted, 1), 1);
    EXPECT_EQ(quantileAt(sorted, 1.25), 1.25);
    EXPECT_EQ(quantileAt(sorted, 4), 4);
    EXPECT_THROW(quantileAt(sorted, 0.5), std::out_of_range);
    EXPECT_THROW(quantileAt(sorted, 4.5), std::out_of_range);
    EXPECT_THROW(quantileAt({}, 1), std::out_of_range);
}

}  // namespace
}  // namespace tarvo::capability
