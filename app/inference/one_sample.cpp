/*
 * Computes the one-sample intervals and tests over a span of worksheet numbers. Each computation
 * summarises the values, passes the summary through `refuseSmallSample` (no data, one value,
 * non-finite results) and returns a refusal `Outcome` with its message and optional cancel line.
 * Otherwise the intervals build their table with `intervalTable` and the tests fill a
 * `ReportBlock` for `singleReport`. Quantiles and distribution functions come only from the
 * `StatFunctions` passed in, and values are rounded to fixed decimal places at set points.
 */
#include "app/inference/one_sample.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/inference/interval_table.h"
#include "app/inference/quantile_inversion.h"
#include "app/inference/test_report.h"

namespace tarvo::inference {

namespace {

constexpr const char* kNoData = "유효한 자료가 없습니다";
constexpr const char* kTooFewForInterval = "자료의 수가 너무 적습니다";
constexpr const char* kTooFewForTest = "자료의 수가 너무 적어서 검정을 실행할 수 없습니다";
constexpr const char* kEqualData = "자료가 동일하여 검정을 실행할 수 없습니다";
constexpr const char* kSigmaNotPositive = "표준편차는 0보다 커야 합니다";
constexpr const char* kVarianceNotPositive = "분산은 0보다 커야 합니다";

constexpr const char* kMeanIntervalCancel = "모평균의 추정이 취소되었습니다";
constexpr const char* kVarianceIntervalCancel = "모분산의 추정이 취소되었습니다";
constexpr const char* kMeanTestCancel = "모평균의 검정이 취소되었습니다";
constexpr const char* kVarianceTestCancel = "모분산의 검정이 취소되었습니다";

// Decimal places of the intermediate values and of the written ones.
constexpr int kStatRound = 12;
constexpr int kShownRound = 10;
// When σ is typed, the standard deviation is shown to 8 places instead of 10.
constexpr int kTypedSigmaSdRound = 8;
constexpr int kStatisticRound = 6;

// The basic statistics block of a one-sample interval: n, mean, standard deviation, variance.
std::vector<StatisticRow> oneSampleStatistics(std::size_t n, double mean, double sd,
                                              double variance) {
    return {{"표본의 크기", plainText(static_cast<double>(n))},
            {"평균", plainText(mean)},
            {"표준편차", plainText(sd)},
            {"분산", plainText(variance)}};
}

// The refusals of a sample too small for a one-sample interval or test; none when it will do.
std::optional<Outcome> refuseSmallSample(const SampleSummary& s, const char* tooFew,
                                         std::optional<std::string> cancel) {
    // Checks run in a fixed order: an empty sample reports no data, a single value reports too
    // few, and only then is the summary checked for finiteness.
    if (s.n == 0) return refused(kNoData, cancel);
    if (s.n == 1) return refused(tooFew, cancel);
    if (!finiteSummary(s)) return refused(kTooLargeValues, cancel);
    return std::nullopt;
}

}  // namespace

Outcome meanInterval(std::span<const double> values, std::optional<double> sigma,
                     const StatFunctions& lib) {
    const SampleSummary s = summarise(values);
    if (auto r = refuseSmallSample(s, kTooFewForInterval, kMeanIntervalCancel)) return *r;
    // Mean and variance are rounded to 12 places before any use, and `sd` is taken from the
    // rounded variance.
    const double mean = roundTo(s.mean, kStatRound);
    const double variance = roundTo(s.variance, kStatRound);
    const double sd = std::sqrt(variance);
    const double rootN = std::sqrt(static_cast<double>(s.n));

    std::vector<IntervalRow> rows;
    // The t table column is found once from df = n − 1; six values give df 5.
    const int column = EsttDfIndex(static_cast<long long>(s.n) - 1);
    for (const ConfidenceLevel& level : kIntervalLevels) {
        double lower = 0;
        double upper = 0;
        if (sigma) {
            // With σ typed the half-width is σ/√n · z, and the bounds are rounded to 10 places.
            const double h = (*sigma / rootN) * level.z;
            lower = roundTo(mean - h, kShownRound);
            upper = roundTo(mean + h, kShownRound);
        } else {
            // For the tests' six values, sd 0.2926886856 over √6 ≈ 2.4495, times t 2.015, gives h
            // ≈ 0.240772 and a 90% lower bound of 5.116666666667 − h ≈ 4.875895.
            const double h = (sd / rootN) * lib.Estt(column, level.libraryIndex);
            lower = roundTo(mean - h, kStatRound);
            upper = roundTo(mean + h, kStatRound);
        }
        rows.push_back({level.label, IntervalText(lower, upper)});
    }
    // The standard deviation row uses 8 places when σ was typed and 10 when it was estimated.
    const int sdRound = sigma ? kTypedSigmaSdRound : kShownRound;
    Outcome out;
    out.table =
        intervalTable("모평균의 신뢰구간", rows,
                      oneSampleStatistics(s.n, roundTo(mean, kShownRound), roundTo(sd, sdRound),
                                          roundTo(variance, kShownRound)));
    return out;
}

Outcome varianceInterval(std::span<const double> values, const StatFunctions& lib) {
    const SampleSummary s = summarise(values);
    if (auto r = refuseSmallSample(s, kTooFewForInterval, kVarianceIntervalCancel)) return *r;
    const double mean = roundTo(s.mean, kStatRound);
    const double variance = roundTo(s.variance, kStatRound);
    // Computed as a signed value, so `df - 1` below is the table's index for df, with df 1 mapping
    // to index 0.
    const long long df = static_cast<long long>(s.n) - 1;
    const double dfValue = static_cast<double>(df);

    std::vector<IntervalRow> rows;
    for (const ConfidenceLevel& level : kIntervalLevels) {
        double upperPoint = 0;
        double lowerPoint = 0;
        // Per the tests, 801 values (df 800) still use the tables, while 802 values go to the
        // inverted distribution function.
        if (df <= kLastChiDf) {
            upperPoint = lib.EstChi(static_cast<double>(df - 1), level.libraryIndex);
            lowerPoint = lib.EstinvChi(static_cast<double>(df - 1), level.libraryIndex);
        } else {
            // Beyond the tables the quantiles come from the library's distribution function.
            const double alpha = kLibraryAlpha[static_cast<std::size_t>(level.libraryIndex)];
            // The upper chi-square point is taken at probability 1 − α and the lower one at α,
            // with α the library's value for this level.
            upperPoint = chiSquareQuantile(lib.GetDFChisq, 1 - alpha, dfValue);
            lowerPoint = chiSquareQuantile(lib.GetDFChisq, alpha, dfValue);
        }
        // The lower bound divides by the upper point and the upper bound by the lower point. Equal
        // values give s² = 0, so both bounds are 0.
        const double lower = roundTo(dfValue * variance / upperPoint, kShownRound);
        const double upper = roundTo(dfValue * variance / lowerPoint, kShownRound);
        rows.push_back({level.label, IntervalText(lower, upper)});
    }
    Outcome out;
    out.table = intervalTable("모분산의 신뢰구간", rows,
                              oneSampleStatistics(s.n, roundTo(mean, kShownRound),
                                                  roundTo(std::sqrt(variance), kShownRound),
                                                  roundTo(variance, kShownRound)));
    return out;
}

Outcome meanTest(std::span<const double> values, const MeanTestInput& input,
                 const StatFunctions& lib) {
    const SampleSummary s = summarise(values);
    if (auto r = refuseSmallSample(s, kTooFewForTest, kMeanTestCancel)) return *r;
    // A typed σ of 0, or data without spread, leave the statistic without a value.
    if (input.sigma && !(*input.sigma > 0)) return refused(kSigmaNotPositive, kMeanTestCancel);
    // Constant data is refused only when σ is estimated; a typed σ still gives a Z value.
    if (!input.sigma && s.constant) return refused(kEqualData, kMeanTestCancel);

    const double rootN = std::sqrt(static_cast<double>(s.n));
    ReportBlock block;
    block.hypotheses = hypotheses("모평균 ", plainText(input.mu0));
    block.alpha = input.alpha;
    if (input.sigma) {
        // For the tests' sample with μ0 5 and σ 0.3: 0.116667 / (0.3 / 2.4495) ≈ 0.952579.
        const double z = (s.mean - input.mu0) / (*input.sigma / rootN);
        block.statistic = "Z = " + plainText(roundTo(z, kStatisticRound));
        // `tailsFromCdf` turns one CDF value into three p-values; the tests read them in the order
        // ≠, >, <.
        block.p = tailsFromCdf(lib.GetDFNormal(z, 0, 1));
    } else {
        const double t = (s.mean - input.mu0) / (std::sqrt(s.variance) / rootN);
        block.statistic = "t = " + plainText(roundTo(t, kStatisticRound));
        // A mean exactly at μ0 speaks for no alternative at all.
        block.p =
            t == 0 ? Tails{1, 1, 1} : tailsFromCdf(lib.GetDFT(t, static_cast<double>(s.n - 1)));
    }
    return singleReport(block, kReportWidthsNarrow);
}

Outcome varianceTest(std::span<const double> values, const VarianceTestInput& input,
                     const StatFunctions& lib) {
    const SampleSummary s = summarise(values);
    // Small-sample refusals here carry no cancel line, unlike the σ0² refusal below.
    if (auto r = refuseSmallSample(s, kTooFewForTest, std::nullopt)) return *r;
    // The negated comparison refuses 0, negative values and NaN alike.
    if (!(input.sigma0Squared > 0)) return refused(kVarianceNotPositive, kVarianceTestCancel);

    const double df = static_cast<double>(s.n - 1);
    // For example, 5 · 0.0856667 / 0.04 ≈ 10.708333. The value is rounded to 12 places and that
    // rounded value feeds the CDF.
    const double chiSquare = roundTo(df * s.variance / input.sigma0Squared, kStatRound);
    ReportBlock block;
    block.hypotheses = hypotheses("모분산 ", plainText(input.sigma0Squared));
    block.alpha = input.alpha;
    block.statistic = "Chi-Square = " + plainText(roundTo(chiSquare, kShownRound));
    block.p = tailsFromCdf(lib.GetDFChisq(chiSquare, df));
    return singleReport(block, kReportWidthsWide);
}

}  // namespace tarvo::inference
