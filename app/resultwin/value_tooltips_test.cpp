// The tooltip table: every caption of each chart answers with its own text
// on its own series, nothing beyond 5 pixels, and captions outside the table
// leave the tooltip alone.
#include "app/resultwin/value_tooltips.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

using enum TooltipChart;

// Data shared by every case: 11 series of 3 points; x of point p is p
// except point 2, whose x is 2.5; y(s, p) = s * 10 + p + 0.123456.
chart::ChartData fixture() {
    // Eleven series of three points, so every series and point that the table names exists in the
    // data.
    chart::ChartData data;
    data.SetNumSeries(11);
    data.SetNumPointsAll(3);
    for (int s = 1; s <= 11; ++s)
        for (int p = 1; p <= 3; ++p) data.SetY(s, p, s * 10 + p + 0.123456);
    // Point 2 is the only point whose x differs from its point number. Cases on point 2 therefore
    // show whether a text prints x ("2.5") or the point number ("2").
    data.SetX(1, 2, 2.5);
    return data;
}

// A found hit. Distance defaults to 0, well inside kTooltipMaxDistance, so only the series and
// point decide the answer.
TooltipHit at(int series, int point, int distance = 0) {
    return TooltipHit{chart::kHitFound, series, point, distance};
}

// One row of the table: group is what tooltipGroup must name and expected is what tooltipText must
// return. An empty expected means the caption answers on this chart but not on this series or
// point, which differs from no value at all.
struct Case {
    TooltipChart chart;
    const char* caption;
    int group;
    TooltipHit hit;
    const char* expected;
};

// Captions are compared as UTF-8 text, character for character. Worked rows: CUSUM on series 10,
// point 1 has y = 101.123456 and prints to 4 decimals as 101.1235 under the C- label. Pareto on
// series 1 prints 0.0% even though its y is 11.123456.
const Case kCases[] = {
    // Control charts: series 4 only, x in general form, value to 4 decimals.
    {ChartOne, "xbar-R 관리도", 1, at(4, 2), "Number: 2.5 | Value: 42.1235"},
    {ChartOne, "xbar-R 관리도", 1, at(1, 2), ""},   // a limit line
    {ChartOne, "xbar-R 관리도", 1, at(10, 2), ""},  // a 2-sigma line
    {ChartOne, "x-MR 관리도", 1, at(4, 1), "Number: 1 | Value: 41.1235"},
    {ChartOne, "xbar 관리도", 1, at(4, 3), "Number: 3 | Value: 43.1235"},
    {ChartOne, "xbar-s 관리도", 1, at(4, 3), "Number: 3 | Value: 43.1235"},
    {ChartOne, "np 관리도", 1, at(4, 3), "Number: 3 | Value: 43.1235"},
    {ChartOne, "CV 관리도", 1, at(4, 3), "Number: 3 | Value: 43.1235"},
    {ChartOne, "CUSUM 관리도", 1, at(4, 1), "Number: 1 | C+: 41.1235"},
    {ChartOne, "CUSUM 관리도", 1, at(10, 1), "Number: 1 | C-: 101.1235"},
    {ChartOne, "CUSUM 관리도", 1, at(5, 1), ""},
    {ChartTwo, "xbar-R 관리도", 1, at(4, 1), "Number: 1 | Value: 41.1235"},
    {ChartTwo, "x-MR 관리도", 1, at(4, 1), "Number: 1 | Value: 41.1235"},
    {ChartTwo, "xbar-s 관리도", 1, at(4, 1), "Number: 1 | Value: 41.1235"},
    {ChartTwo, "S 관리도", 1, at(4, 1), "Number: 1 | Value: 41.1235"},
    {ChartTwo, "R 관리도", 1, at(4, 1), "Number: 1 | Value: 41.1235"},
    {ChartTwo, "p 관리도", 1, at(4, 1), "Number: 1 | Value: 41.1235"},
    {ChartTwo, "np 관리도", 1, at(4, 1), "Number: 1 | Value: 41.1235"},
    {ChartTwo, "c 관리도", 1, at(4, 1), "Number: 1 | Value: 41.1235"},
    {ChartTwo, "u 관리도", 1, at(4, 1), "Number: 1 | Value: 41.1235"},
    {ChartTwo, "EWMA 관리도", 1, at(4, 1), "Number: 1 | Value: 41.1235"},
    {ChartTwo, "MA 관리도", 1, at(4, 1), "Number: 1 | Value: 41.1235"},
    {ChartTwo, "MR 관리도", 1, at(4, 2), "Number: 2.5 | Value: 42.1235"},
    {ChartTwo, "MR 관리도", 1, at(3, 2), ""},
    // Result charts.
    {DataChartView, "파레토도", 2, at(1, 1), "0.0%"},
    {DataChartView, "파레토도", 2, at(2, 3), "23.123456%"},
    {DataChartView, "일원분산분석", 1, at(3, 2), "A 인자 - 수준: 2 | 평균: 32.123456"},
    {DataChartView, "이원분산분석", 1, at(1, 2), "A 인자 - 수준: 2 | 평균: 12.123456"},
    {DataChartView, "이원분산분석", 1, at(2, 3), "B 인자 - 수준: 3 | 평균: 23.123456"},
    {DataChartView, "이원분산분석", 1, at(3, 3), ""},
    {DataChartView, "요인설계분석", 1, at(5, 1), "E 인자 - 수준: 1 | 평균: 51.123456"},
    {DataChartView, "요인설계분석", 1, at(6, 1), ""},
    {DataChartView, "측정시스템 분석", 1, at(1, 1), "%기여 : 11.123456"},
    {DataChartView, "측정시스템 분석", 1, at(2, 1), "%연구 변동 : 21.123456"},
    {DataChartView, "측정시스템 분석", 1, at(3, 1), "%공차 : 31.123456"},
    {DataChartView, "측정시스템 분석", 1, at(4, 1), ""},
    {DataChartView, "히스토그램", 1, at(2, 1), "도수 : 21.123456"},
    {DataChartView, "공정능력분석", 1, at(1, 3), "도수 : 13.123456"},
    {DataChartView, "막대 그래프", 1, at(2, 2), "22.123456"},
    {DataChartView, "산점도", 1, at(1, 2), "x축 : 2.5 | y축 : 12.123456"},
    {DataChartView, "산점도", 1, at(2, 2), ""},
    {DataChartView, "단순회귀분석", 1, at(1, 2), "잔차번호 :2| Y의 예측값 :2.5| 잔차값 :12.1235"},
    {DataChartView, "단순회귀분석", 1, at(2, 2), ""},
    {DataChartView, "꺽은선 그래프", 1, at(3, 1), "Value :31.123456"},
    {DataChartView, "레이더 챠트", 1, at(3, 1), "Value :31.123456"},
    {DataChartView, "Run 챠트", 2, at(1, 3), "Number: 3 | Value: 13.1235"},
    {DataChartView, "Run 챠트", 2, at(2, 3), ""},
    {DataChartView, "파이 챠트", 1, at(4, 1), "Value: 41.123456"},
};

// Every row uses the same fixture and checks group and text together, so a caption that lands in
// the wrong group fails even when its text is right.
TEST(ValueTooltips, EachCaptionAnswersWithItsTextOnItsSeries) {
    const chart::ChartData data = fixture();
    for (const Case& c : kCases) {
        const QString caption = QString::fromUtf8(c.caption);
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(tooltipGroup(c.chart, caption), c.group);
        const std::optional<QString> text = tooltipText(c.chart, caption, c.hit, data);
        // A missing text stops the test here, because the next line dereferences the optional; the
        // scoped trace names the caption.
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, QString::fromUtf8(c.expected));
    }
}

// Distance 5 equals kTooltipMaxDistance and still answers. Distance 6 does not, and the result is
// an empty text, not nothing.
TEST(ValueTooltips, FivePixelsAnswerSixPixelsAndMissesClear) {
    const chart::ChartData data = fixture();
    const QString caption = QStringLiteral("xbar-R 관리도");
    EXPECT_EQ(tooltipText(ChartOne, caption, at(4, 1, 5), data),
              QStringLiteral("Number: 1 | Value: 41.1235"));
    EXPECT_EQ(tooltipText(ChartOne, caption, at(4, 1, 6), data), QString());
    // A hit code other than kHitFound clears the text, even with a valid series and point.
    EXPECT_EQ(tooltipText(ChartOne, caption, TooltipHit{chart::kHitNoPoint, 4, 1, 0}, data),
              QString());
    // Point 0 lies outside the fixture's points 1..3 and clears the text.
    EXPECT_EQ(tooltipText(ChartOne, caption, at(4, 0), data), QString());
    // The Pareto chart answers any accepted hit, but a miss still clears.
    EXPECT_EQ(tooltipText(DataChartView, QStringLiteral("파레토도"), at(1, 1, 6), data), QString());
}

TEST(ValueTooltips, CaptionsOutsideTheTableLeaveTheTooltipAlone) {
    const chart::ChartData data = fixture();
    struct Unlisted {
        TooltipChart chart;
        const char* caption;
    };
    // Covers captions from no table, captions listed only for another chart, a different letter
    // case and a trailing space. Matching is exact and done per chart.
    const Unlisted unlisted[] = {
        {DataChartView, "Box-plot"},      {DataChartView, "정규성 검정"},
        {DataChartView, "기초통계량"},    {ChartOne, "p 관리도"},
        {ChartTwo, "CUSUM 관리도"},       {ChartTwo, "xbar 관리도"},
        {DataChartView, "xbar-R 관리도"}, {ChartOne, "xbar-r 관리도"},
        {ChartOne, "xbar-R 관리도 "},
    };
    for (const Unlisted& u : unlisted) {
        SCOPED_TRACE(u.caption);
        const QString caption = QString::fromUtf8(u.caption);
        EXPECT_FALSE(tooltipGroup(u.chart, caption).has_value());
        // Nothing, not an empty text, so the caller leaves the current tooltip as it is.
        EXPECT_FALSE(tooltipText(u.chart, caption, at(4, 1), data).has_value());
    }
}

TEST(ValueTooltips, RoundsHalvesToEven) {
    chart::ChartData data;
    data.SetNumSeries(4);
    data.SetNumPointsAll(2);
    data.SetY(4, 1, 0.03125);  // an exact half: to the even neighbour
    // The expected "-2" shows that zeros left over after rounding to 4 decimals are not printed.
    data.SetY(4, 2, -2.00005);
    // A residual of 1.0 prints as "1".
    data.SetY(1, 1, 1.0);
    data.SetX(1, 1, 3.125);  // predicted value, 2 decimals
    EXPECT_EQ(tooltipText(ChartTwo, QStringLiteral("R 관리도"), at(4, 1), data),
              QStringLiteral("Number: 3.125 | Value: 0.0312"));
    EXPECT_EQ(tooltipText(ChartTwo, QStringLiteral("R 관리도"), at(4, 2), data),
              QStringLiteral("Number: 2 | Value: -2"));
    // Point 1 gives the residual number and x = 3.125 gives the predicted value, rounded half to
    // even to 3.12. The y of series 1 gives the residual.
    EXPECT_EQ(tooltipText(DataChartView, QStringLiteral("단순회귀분석"), at(1, 1), data),
              QStringLiteral("잔차번호 :1| Y의 예측값 :3.12| 잔차값 :1"));
}

}  // namespace
}  // namespace tarvo
