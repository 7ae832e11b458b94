#pragma once

// The process capability study: from the selected cells, the tolerance limits and the way
// the within-subgroup sigma is estimated, to the sample statistics, the capability and
// performance indices, the observed and expected nonconforming rates, the sigma levels, the result
// table as its texts and everything the chart page draws.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/analysis_common/histogram_classes.h"
#include "app/capability/capability_common.h"

namespace tarvo::capability {

inline constexpr const char* kCapabilityCaption = "공정능력분석";
inline constexpr int kCapabilityWindowKind = 2;  // chart and table
inline constexpr const char* kCapabilityStartLine = "공정능력지수 분석이 시작되었습니다";
inline constexpr const char* kCapabilityDoneLine = "공정능력지수 분석이 완료되었습니다";
inline constexpr const char* kCapabilityCancelLine = "공정능력지수 분석이 취소되었습니다";
inline constexpr const char* kSpecCancelLine = "규격입력을 취소하였습니다";

enum class LimitKind { TwoSided, UpperOnly, LowerOnly };

// The tolerance limits as the dialog hands them over; the absent limit holds 0.
struct SpecLimits {
    LimitKind kind = LimitKind::TwoSided;
    double usl = 0;
    double lsl = 0;

    bool hasUpper() const { return kind != LimitKind::LowerOnly; }
    bool hasLower() const { return kind != LimitKind::UpperOnly; }
};

// P(X ≤ x) for a normal X with this mean and standard deviation (the statistics library's
// GetDFNormal, bound by the caller).
using NormalCdf = std::function<double(double x, double mean, double sd)>;

struct CapabilityInput {
    // The numbers of the selection in reading order: column by column, each column's rows in
    // the direction of the drag (empty and text cells are no values).
    std::vector<double> values;
    SpecLimits limits;
    // True: σ within from consecutive runs of `subgroupSize` values; false: from moving ranges.
    bool hasSubgroups = false;
    long long subgroupSize = 0;
    NormalCdf normalCdf;
};

// c4(m), the unbiasing constant of the sample standard deviation: the four-decimal table for
// m = 2 … 25, 4(m − 1)/(4m − 3) above; NaN for m < 2.
double c4(std::size_t m);

// The study's numbers, each rounded as the table shows it. Indices that are not computed for
// the kind of limits stay 0; indices of 0 or below are set to 0.
struct CapabilityStudy {
    std::size_t n = 0;
    double mean = 0;          // 10 decimals
    double variance = 0;      // s², 10 decimals
    double sigmaOverall = 0;  // s / c4(n), 10 decimals
    double sigmaWithin = 0;   // 8 decimals
    double min = 0;
    double max = 0;
    double cp = 0, cpk = 0, cpu = 0, cpl = 0;
    // One-sided: pp and ppk both hold the one-sided overall index.
    double pp = 0, ppk = 0, ppu = 0, ppl = 0;
    std::size_t observedCount = 0;  // values beyond a limit; a value on a limit conforms
    double observedPpm = 0;
    double expectedPpm = 0;  // NaN without a normal distribution function
    double longTermSigmaLevel = 0;
    double shortTermSigmaLevel = 0;
};

struct ChartPoint {
    double x = 0;
    double y = 0;
};

// A text on the x axis at a value.
struct AxisLabel {
    double value = 0;
    std::string text;
};

// A chart label attached to a point of chart group 2 (series and point numbered from 1), with
// the chart's placement code of the text around that point.
struct PointLabel {
    std::string name;
    std::string text;
    int series = 0;
    int point = 0;
    ChartPoint at;
    int placement = 0;
};

// Everything the chart page draws. Group 1 holds the bars; group 2 holds the six series below,
// numbered 1 to 6 in this order. Both y axes run from yMin to yMax (counts).
struct CapabilityChart {
    std::vector<ChartPoint> bars;                      // 1.1: (class midpoint, frequency)
    std::vector<ChartPoint> normalCurve;               // 2.1: 161 points, x̄ − 4σ to x̄ + 4σ
    std::optional<std::array<ChartPoint, 3>> uslLine;  // 2.2, absent without an upper limit
    std::optional<std::array<ChartPoint, 3>> lslLine;  // 2.3, absent without a lower limit
    std::array<ChartPoint, 3> centreLine{};            // 2.4
    std::vector<ChartPoint> values;                    // 2.5: every accepted value at y = 0.5
    std::array<ChartPoint, 2> meanMark{};              // 2.6: from y = 0 to y = 1
    double centre = 0;                                 // x of the centre line
    std::vector<PointLabel> labels;  // "Label2" (USL), "Label1" (LSL), "Label3" (mean)
    std::vector<AxisLabel> xLabels;  // at each class midpoint, the midpoint's text
    double yMin = 0;
    double yMax = 0;  // 1.001 × the tallest bar
    // x range holding the whole curve, the classes and the limit and centre lines, widened at
    // each end by a small part of its width, so that all of them fill the plot whatever the
    // scale of the measurements.
    double xMin = 0;
    double xMax = 0;
    std::string header;
    std::string footer;
};

// Column widths, row height and font of the result table (in the grid's units).
struct CapabilityTableLayout {
    int labelColumnWidth = 25;
    int valueColumnWidth = 30;
    int rowHeight = 15;
    int fontSize = 11;
};

struct CapabilityResult {
    // Set when the study refuses the data; nothing below is filled then.
    std::optional<Refusal> refusal;
    CapabilityStudy study;
    // The accepted values in reading order.
    std::vector<double> values;
    HistogramClasses classes;
    // 16 rows two-sided, 13 one-sided; column 2 right-aligned.
    std::vector<TableRow> table;
    CapabilityTableLayout layout;
    CapabilityChart chart;
    std::string caption = kCapabilityCaption;
    int windowKind = kCapabilityWindowKind;
    std::string completionLine = kCapabilityDoneLine;
};

// The message of a subgroup size that is not a whole number from 2 to n. With fewer than three
// values the study refuses the data on other grounds, so no upper bound is named then.
std::string subgroupSizeMessage(std::size_t n);

CapabilityResult computeCapability(const CapabilityInput& input);

}  // namespace tarvo::capability
