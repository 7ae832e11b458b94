/*
 * Looks up a table row by chart kind and exact window caption, then turns a hit-test result into
 * the tooltip text for the point under the cursor. findRow scans kTooltipRows in order.
 * tooltipGroup hands back the matched row's group, and tooltipText filters the hit and switches on
 * the row's TextForm to read X and Y values from the chart data. Both functions return nullopt for
 * a caption with no row. tooltipText returns an empty string when the caption is known but the hit
 * or its series yields no text.
 */
#include "app/resultwin/value_tooltips.h"

#include <array>
#include <string_view>

#include "app/shell/numtext_qt.h"

namespace tarvo {

namespace {

// How a caption's tooltip reads; the texts are built in tooltipText().
enum class TextForm {
    ControlValue,  // series 4: point number and the plotted statistic
    Cusum,         // series 4 C+, series 10 the plotted (negated) C-
    Pareto,        // cumulative percentage; the first point reads 0.0%
    OneWay,        // level mean of factor A, whatever the series
    TwoWay,        // series 1 factor A, series 2 factor B
    Factorial,     // series 1 to 5: factors A to E
    Gage,          // series 1 to 3: the three percentages
    Frequency,     // histogram bars
    Bar,           // the value alone
    Scatter,       // series 1: x and y
    Regression,    // series 1: residual number, predicted value, residual
    LineValue,     // line and radar graphs
    RunChart,      // series 1 of group 2
    Pie,           // slice value
};

// chart and caption together form the key, so the same caption can map differently per chart. For
// example, "xbar 관리도" has a row only for ChartOne. group is returned unchanged by tooltipGroup.
struct TooltipRow {
    TooltipChart chart;
    std::string_view caption;  // the window caption, compared exactly
    int group;
    TextForm form;
};

using enum TooltipChart;
using enum TextForm;

// Captions in the order they are compared; the first match answers.
constexpr std::array kTooltipRows = {
    TooltipRow{ChartOne, "xbar-R 관리도", 1, ControlValue},
    TooltipRow{ChartOne, "x-MR 관리도", 1, ControlValue},
    TooltipRow{ChartOne, "xbar 관리도", 1, ControlValue},
    TooltipRow{ChartOne, "xbar-s 관리도", 1, ControlValue},
    TooltipRow{ChartOne, "np 관리도", 1, ControlValue},
    TooltipRow{ChartOne, "CUSUM 관리도", 1, Cusum},
    TooltipRow{ChartOne, "CV 관리도", 1, ControlValue},

    TooltipRow{ChartTwo, "xbar-R 관리도", 1, ControlValue},
    TooltipRow{ChartTwo, "x-MR 관리도", 1, ControlValue},
    TooltipRow{ChartTwo, "xbar-s 관리도", 1, ControlValue},
    TooltipRow{ChartTwo, "S 관리도", 1, ControlValue},
    TooltipRow{ChartTwo, "R 관리도", 1, ControlValue},
    TooltipRow{ChartTwo, "p 관리도", 1, ControlValue},
    TooltipRow{ChartTwo, "np 관리도", 1, ControlValue},
    TooltipRow{ChartTwo, "c 관리도", 1, ControlValue},
    TooltipRow{ChartTwo, "u 관리도", 1, ControlValue},
    TooltipRow{ChartTwo, "EWMA 관리도", 1, ControlValue},
    TooltipRow{ChartTwo, "MA 관리도", 1, ControlValue},
    TooltipRow{ChartTwo, "MR 관리도", 1, ControlValue},

    TooltipRow{DataChartView, "파레토도", 2, Pareto},
    TooltipRow{DataChartView, "일원분산분석", 1, OneWay},
    TooltipRow{DataChartView, "이원분산분석", 1, TwoWay},
    TooltipRow{DataChartView, "요인설계분석", 1, Factorial},
    TooltipRow{DataChartView, "측정시스템 분석", 1, Gage},
    TooltipRow{DataChartView, "히스토그램", 1, Frequency},
    TooltipRow{DataChartView, "공정능력분석", 1, Frequency},
    TooltipRow{DataChartView, "막대 그래프", 1, Bar},
    TooltipRow{DataChartView, "산점도", 1, Scatter},
    TooltipRow{DataChartView, "단순회귀분석", 1, Regression},
    TooltipRow{DataChartView, "꺽은선 그래프", 1, LineValue},
    TooltipRow{DataChartView, "레이더 챠트", 1, LineValue},
    TooltipRow{DataChartView, "Run 챠트", 2, RunChart},
    TooltipRow{DataChartView, "파이 챠트", 1, Pie},
};

// Factor letters of the level-mean texts, by series.
constexpr std::array<std::string_view, 5> kFactorPrefixes = {"A 인자 - ", "B 인자 - ", "C 인자 - ",
                                                             "D 인자 - ", "E 인자 - "};
// Gage R&R percentages, by series.
constexpr std::array<std::string_view, 3> kGagePrefixes = {"%기여 : ", "%연구 변동 : ", "%공차 : "};

// Converts the caption to UTF-8 so it compares byte for byte with the table's string literals.
// Returns the first row matching both fields, or nullptr.
const TooltipRow* findRow(TooltipChart chart, const QString& caption) {
    const QByteArray key = caption.toUtf8();
    // The view points into key's buffer, so key must stay alive for the whole loop.
    const std::string_view text(key.constData(), static_cast<std::size_t>(key.size()));
    for (const TooltipRow& row : kTooltipRows) {
        if (row.chart == chart && row.caption == text) return &row;
    }
    return nullptr;
}

QString u8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
QString str(double v) { return formatGeneral(v); }
// Rounds with numtext::roundHalfEven to the given number of decimals before the general
// formatting.
QString rounded(double v, int decimals) {
    return formatGeneral(numtext::roundHalfEven(v, decimals));
}

// Builds, for example, prefix "B 인자 - ", p 3 and a mean into "B 인자 - 수준: 3 | 평균: " followed by the
// formatted mean.
QString levelMean(std::string_view prefix, int p, double mean) {
    return u8(prefix) + QStringLiteral("수준: ") + QString::number(p) +
           QStringLiteral(" | 평균: ") + str(mean);
}

// The number shown is X of series 1 at point p, not p itself. The value is rounded to 4 decimals.
QString numberAndValue(const chart::ChartData& data, int p, const QString& label, double value) {
    return QStringLiteral("Number: ") + str(data.X(1, p)) + label + rounded(value, 4);
}

}  // namespace

std::optional<int> tooltipGroup(TooltipChart chart, const QString& caption) {
    const TooltipRow* row = findRow(chart, caption);
    if (!row) return std::nullopt;
    return row->group;
}

std::optional<QString> tooltipText(TooltipChart chart, const QString& caption,
                                   const TooltipHit& hit, const chart::ChartData& data) {
    const TooltipRow* row = findRow(chart, caption);
    if (!row) return std::nullopt;

    // s and p stay 0 unless the hit was found, names a series and point from 1 up, and lies within
    // kTooltipMaxDistance. The check below then yields an empty string rather than nullopt.
    int s = 0;
    int p = 0;
    if (hit.code == chart::kHitFound && hit.series >= 1 && hit.point >= 1 &&
        hit.distance <= kTooltipMaxDistance) {
        s = hit.series;
        p = hit.point;
    }
    if (s < 1 || p < 1) return QString();

    switch (row->form) {
        case ControlValue:
            // Control charts show text only for series 4; every other series gives an empty
            // string.
            if (s == 4) return numberAndValue(data, p, QStringLiteral(" | Value: "), data.Y(4, p));
            return QString();
        case Cusum:
            if (s == 4) return numberAndValue(data, p, QStringLiteral(" | C+: "), data.Y(4, p));
            if (s == 10) return numberAndValue(data, p, QStringLiteral(" | C-: "), data.Y(10, p));
            return QString();
        case Pareto:
            // The first Pareto point is fixed at 0.0% whatever its Y value.
            if (p == 1) return QStringLiteral("0.0%");
            return str(data.Y(s, p)) + QStringLiteral("%");
        case OneWay:
            // Every series uses the factor A prefix; only the level number and the mean vary.
            return levelMean(kFactorPrefixes[0], p, data.Y(s, p));
        case TwoWay:
        case Factorial: {
            // TwoWay accepts series 1 and 2, Factorial 1 to 5. s - 1 then indexes the prefixes, so
            // s 2 gives "B 인자 - ".
            const int factors = row->form == TwoWay ? 2 : 5;
            if (s > factors) return QString();
            return levelMean(kFactorPrefixes[static_cast<std::size_t>(s - 1)], p, data.Y(s, p));
        }
        case Gage:
            // Series beyond the three Gage prefixes give an empty string, which keeps the s - 1
            // index in range.
            if (s > static_cast<int>(kGagePrefixes.size())) return QString();
            return u8(kGagePrefixes[static_cast<std::size_t>(s - 1)]) + str(data.Y(s, p));
        case Frequency:
            return QStringLiteral("도수 : ") + str(data.Y(s, p));
        case Bar:
            return str(data.Y(s, p));
        case Scatter:
            if (s != 1) return QString();
            return QStringLiteral("x축 : ") + str(data.X(1, p)) + QStringLiteral(" | y축 : ") +
                   str(data.Y(1, p));
        case Regression:
            if (s != 1) return QString();
            // The residual number is p itself. The predicted value comes from X rounded to 2
            // decimals, the residual from Y rounded to 4.
            return QStringLiteral("잔차번호 :") + QString::number(p) +
                   QStringLiteral("| Y의 예측값 :") + rounded(data.X(1, p), 2) +
                   QStringLiteral("| 잔차값 :") + rounded(data.Y(1, p), 4);
        case LineValue:
            return QStringLiteral("Value :") + str(data.Y(s, p));
        case RunChart:
            if (s != 1) return QString();
            return numberAndValue(data, p, QStringLiteral(" | Value: "), data.Y(1, p));
        case Pie:
            return QStringLiteral("Value: ") + str(data.Y(s, p));
    }
    // Reached only if row->form holds a value outside the listed cases.
    return QString();
}

}  // namespace tarvo
