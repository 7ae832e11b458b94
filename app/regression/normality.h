#pragma once

// The normality test of one sample: the statistic W (the squared correlation of the ordered
// sample with its Blom normal scores), its verdict against the 1% critical values of the
// library's W table, and the normal probability plot on the percent scale. The residual
// window of the simple regression uses the same statistic and the same plot.
// Plain computation; the window side writes what this returns.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/libbind/stat_functions.h"

namespace tarvo::regression {

inline constexpr const char* kCheckTitle = "자료 확인";
inline constexpr const char* kNormalityCaption = "정규성 검정";
inline constexpr const char* kNormalityStartLine = "정규성 검정이 시작되었습니다";
inline constexpr const char* kNormalityDoneLine = "정규성 검정이 완료되었습니다";
inline constexpr const char* kNormalityCancelLine = "정규성 검정이 취소되었습니다";
inline constexpr const char* kNormalVerdict = "정규분포를 따른다고 할 수 있다";
inline constexpr const char* kNotNormalVerdict = "정규분포를 따른다고 할 수 없다";

// The plot draws a normal quantile z at z + 2.4, so the percent scale stays positive; the y
// axis runs from the 1% to the 99% point.
inline constexpr double kPlotOffset = 2.4;
inline constexpr double kOuterQuantile = 2.3263;
inline constexpr double kPlotBottom = 0.0737;  // 2.4 - 2.3263, written as the axis shows it
inline constexpr double kPlotTop = 4.7263;     // 2.4 + 2.3263

struct PercentLabel {
    double position;
    const char* text;
};
// The percent value labels of the y axis, each at 2.4 + the normal quantile to 4 decimals.
inline constexpr std::array<PercentLabel, 13> kPercentLabels{{
    {0.0737, "1"},
    {0.7551, "5"},
    {1.1184, "10"},
    {1.5584, "20"},
    {1.8756, "30"},
    {2.1467, "40"},
    {2.4, "50"},
    {2.6533, "60"},
    {2.9244, "70"},
    {3.2416, "80"},
    {3.6816, "90"},
    {4.0449, "95"},
    {4.7263, "99"},
}};

struct WStatistic {
    // W rounded to 12 decimals; empty when the values have no spread to correlate.
    std::optional<double> w;
    double critical = 0;  // the 1% critical value for the sample size (50 beyond 50)
    bool normal = false;  // W at or above the critical value

    // "W = " and W to 10 decimals, or "W = -" when W could not be formed.
    std::string wText() const;
    std::string verdict() const;
};

// W of values sorted ascending. `mean` centres them; `scale` is the magnitude of the data the
// values came from, below whose rounding noise a spread counts as none.
WStatistic shapiroW(const std::vector<double>& sorted, double mean, double scale,
                    const StatFunctions& lib);

// The probability plot: the sample points (x as given, y at the plotting positions
// (i - 0.3)/(n + 0.4)) and the three points of the reference line N(mean, sd^2).
struct ProbabilityPlot {
    std::vector<double> x, y;
    std::array<double, 3> lineX{};
    static constexpr std::array<double, 3> lineY{kPlotBottom, kPlotOffset, kPlotTop};
};
ProbabilityPlot probabilityPlot(std::vector<double> x, double mean, double sd,
                                const StatFunctions& lib);

struct NormalityResult {
    std::optional<std::string> refusal;  // ends the run with the cancel line
    WStatistic w;
    ProbabilityPlot plot;
};

// The valid values of the block in reading order; `typed` holds the mean and standard
// deviation given in the parameter dialog (else the line is estimated from the sample).
NormalityResult testNormality(std::vector<double> values,
                              std::optional<std::array<double, 2>> typed, const StatFunctions& lib);

}  // namespace tarvo::regression
