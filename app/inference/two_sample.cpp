/*
 * Two-sample intervals and tests for means and variances. Each entry point summarises its samples
 * or pairs and refuses, with a warning and the command's cancel line, a sample that is too small,
 * not finite or constant. It then takes t and F critical values or distribution values from the
 * bound library. The result is laid out through `intervalTable` or the report helpers. Means and
 * variances are rounded to 12 places before the interval arithmetic, and shown values to 10 or 8
 * places.
 */
#include "app/inference/two_sample.h"

#include <array>
#include <cmath>
#include <vector>

#include "app/inference/interval_table.h"
#include "app/inference/quantile_inversion.h"
#include "app/inference/test_report.h"

namespace tarvo::inference {

namespace {

// Places for `roundTo`: 12 for statistics used in arithmetic, 10 for shown bounds, 8 for some
// shown statistics. The statistic text uses 6 places for pooled t, paired t and F, and 8 for
// Welch's t.
constexpr int kStatRound = 12;
constexpr int kShownRound = 10;
constexpr int kShortRound = 8;
constexpr int kPooledTRound = 6;
constexpr int kWelchTRound = 8;

// The 99% row of the interval with typed σ shows its lower bound to 8 places.
constexpr std::size_t kNinetyNineRow = 2;

constexpr const char* kTooFewForInterval = "자료의 수가 적어 추정을 실행할 수 없습니다";
constexpr const char* kUnpairedForInterval = "자료의 수가 동일하지 않아 추정을 실행할 수 없습니다";
constexpr const char* kIndependentCancel = "모평균차의 추정(독립비교)이 취소되었습니다";
constexpr const char* kPairedCancel = "모평균차의 추정(대응비교)이 취소되었습니다";

constexpr const char* kTooFewForTest = "자료의 수가 너무 적어서 검정을 실행할 수 없습니다";
constexpr const char* kTwoMeanTestCancel = "모평균차의 검정이 취소되었습니다";
constexpr const char* kEqualDataForTest = "자료가 동일하여 검정을 실행할 수 없습니다";
constexpr const char* kUnpairedForTest = "자료의 수가 동일하지 않아 검정을 실행할 수 없습니다";
constexpr const char* kTooFewPairsForTest = "자료의 수가 적어 검정을 실행할 수 없습니다";
constexpr const char* kEqualDifferences = "자료의 차가 모두 같아서 검정을 실행할 수 없습니다";

constexpr const char* kTooFewForRatio = "자료의 수가 너무 적어서 추정을 실행할 수 없습니다";
constexpr const char* kEqualDataForRatio = "자료가 동일하여 추정을 실행할 수 없습니다";
constexpr const char* kRatioCancelFirst = "모분산비의 추정이 취소되었습니다";
constexpr const char* kRatioCancel = "분산비의 추정이 취소되었습니다";
constexpr const char* kRatioTestCancel = "모분산비의 검정이 취소되었습니다";

// The 90%, 95% and 98% rows of the variance-ratio interval: label, level index of the F table
// and its upper-tail probability.
struct RatioLevel {
    const char* label;
    int tableLevel;
    double alpha;
};
// `alpha` is each tail's share. A 90% interval leaves 0.05 above and 0.05 below, so the inversion
// path asks for the point with 0.95 below it.
constexpr std::array<RatioLevel, 3> kRatioLevels = {{
    {"90.0%", 1, 0.05},
    {"95.0%", 2, 0.025},
    {"98.0%", 3, 0.01},
}};

// The pairs of complete rows, or the first row with one member only.
struct Pairs {
    std::vector<double> first;
    std::vector<double> second;
    std::vector<double> difference;
    bool unpaired = false;
};

// Rows with neither member are skipped. The first row with exactly one member stops the scan and
// sets `unpaired`, leaving only the earlier pairs in the vectors. For example, (1,2), (–,–), (3,–)
// keeps one pair and is unpaired.
Pairs collectPairs(std::span<const PairedRow> rows) {
    Pairs pairs;
    for (const PairedRow& row : rows) {
        if (row.hasFirst != row.hasSecond) {
            pairs.unpaired = true;
            return pairs;
        }
        if (!row.hasFirst) continue;
        pairs.first.push_back(row.first);
        pairs.second.push_back(row.second);
        pairs.difference.push_back(row.first - row.second);
    }
    return pairs;
}

// Mean and variance rounded to 12 places, as the interval tables show and use them.
struct RoundedSample {
    std::size_t n = 0;
    double mean = 0;
    double variance = 0;
    double sd = 0;
};

RoundedSample rounded(const SampleSummary& s) {
    RoundedSample r;
    r.n = s.n;
    r.mean = roundTo(s.mean, kStatRound);
    r.variance = roundTo(s.variance, kStatRound);
    // The sd is taken from the rounded variance, so the shown sd and variance come from the same
    // number.
    r.sd = std::sqrt(r.variance);
    return r;
}

// The statistics block of one sample: its caption row, size, mean, sd and variance.
void addSampleRows(std::vector<StatisticRow>& rows, const char* caption, std::size_t n, double mean,
                   double sd, double variance) {
    rows.push_back({caption, "", false});
    rows.push_back({"표본의 크기", plainText(static_cast<double>(n))});
    rows.push_back({"평균", plainText(mean)});
    rows.push_back({"표준편차", plainText(sd)});
    rows.push_back({"분산", plainText(variance)});
}

// Refusal of a sample too small (or too large in value) for a two-sample command.
std::optional<Outcome> refuseSample(const SampleSummary& s, std::size_t fewest, const char* tooFew,
                                    const char* cancel) {
    // Size is judged before finiteness, so a one-value sample holding a huge value gets the
    // too-few message.
    if (s.n < fewest) return refused(tooFew, cancel);
    if (!finiteSummary(s)) return refused(kTooLargeValues, cancel);
    return std::nullopt;
}

// The summaries of both samples, each refused when too small; the first is judged first.
struct TwoSummaries {
    SampleSummary first;
    SampleSummary second;
    std::optional<Outcome> refusal;
};

TwoSummaries summariseBoth(std::span<const double> sample1, std::span<const double> sample2,
                           const char* tooFew, const char* cancel) {
    TwoSummaries s;
    s.first = summarise(sample1);
    s.refusal = refuseSample(s.first, 2, tooFew, cancel);
    // When the first sample is refused, the second is never summarised and `second` keeps its
    // default values.
    if (s.refusal) return s;
    s.second = summarise(sample2);
    s.refusal = refuseSample(s.second, 2, tooFew, cancel);
    return s;
}

}  // namespace

Outcome twoMeanInterval(std::span<const double> sample1, std::span<const double> sample2,
                        std::optional<TypedSigmas> sigmas, const StatFunctions& lib) {
    const TwoSummaries both =
        summariseBoth(sample1, sample2, kTooFewForInterval, kIndependentCancel);
    if (both.refusal) return *both.refusal;
    const SampleSummary& s1 = both.first;
    const SampleSummary& s2 = both.second;
    const RoundedSample a = rounded(s1);
    const RoundedSample b = rounded(s2);
    const double n1 = static_cast<double>(a.n);
    const double n2 = static_cast<double>(b.n);
    const double d = a.mean - b.mean;
    const double df = n1 + n2 - 2;
    // For example, n1 = 5 and n2 = 7 give df 10 and weight the variances 4 to 6. The pooled
    // variance is rounded again to 12 places.
    const double pooledVariance =
        roundTo(((n1 - 1) * a.variance + (n2 - 1) * b.variance) / df, kStatRound);
    const double seT = std::sqrt(pooledVariance) * std::sqrt(1 / n1 + 1 / n2);
    // The t-table column comes from the same df, n1 + n2 − 2. It is read only when no σ is typed.
    const int column = EsttDfIndex(static_cast<long long>(a.n + b.n) - 2);

    std::vector<IntervalRow> rows;
    for (std::size_t i = 0; i < kIntervalLevels.size(); ++i) {
        const ConfidenceLevel& level = kIntervalLevels[i];
        double lower = 0;
        double upper = 0;
        if (sigmas) {
            // With typed σ the interval uses σ1²/n1 + σ2²/n2 and ignores the pooled variance. The
            // multiplier is the level's own `z`, not a library value.
            const double seZ = std::sqrt(sigmas->sigma1 * sigmas->sigma1 / n1 +
                                         sigmas->sigma2 * sigmas->sigma2 / n2);
            lower = roundTo(d - level.z * seZ, i == kNinetyNineRow ? kShortRound : kShownRound);
            upper = roundTo(d + level.z * seZ, kShownRound);
        } else {
            const double t = lib.Estt(column, level.libraryIndex);
            lower = roundTo(d - t * seT, kShownRound);
            upper = roundTo(d + t * seT, kShownRound);
        }
        rows.push_back({level.label, IntervalText(lower, upper)});
    }
    std::vector<StatisticRow> statistics;
    // Sample 1's mean is shown to 10 places and sample 2's to 8. Both sd values are shown to 8
    // places and both variances to 10.
    addSampleRows(statistics, "모집단 1", a.n, roundTo(a.mean, kShownRound),
                  roundTo(a.sd, kShortRound), roundTo(a.variance, kShownRound));
    addSampleRows(statistics, "모집단 2", b.n, roundTo(b.mean, kShortRound),
                  roundTo(b.sd, kShortRound), roundTo(b.variance, kShownRound));
    Outcome out;
    out.table = intervalTable("모평균차의 신뢰구간", rows, statistics);
    return out;
}

Outcome pairedMeanInterval(std::span<const PairedRow> rowsRead, const StatFunctions& lib) {
    const Pairs pairs = collectPairs(rowsRead);
    // The pairing check comes before any size check, so one half-filled row refuses even a long
    // paired column.
    if (pairs.unpaired) return refused(kUnpairedForInterval, kPairedCancel);
    const SampleSummary s1 = summarise(pairs.first);
    const SampleSummary s2 = summarise(pairs.second);
    const SampleSummary sd = summarise(pairs.difference);
    // All three summaries come from vectors of equal length, so checking `s1.n` covers the other
    // two.
    if (s1.n < 2) return refused(kTooFewForInterval, kPairedCancel);
    if (!finiteSummary(s1) || !finiteSummary(s2) || !finiteSummary(sd))
        return refused(kTooLargeValues, kPairedCancel);
    const RoundedSample a = rounded(s1);
    const RoundedSample b = rounded(s2);
    const RoundedSample diff = rounded(sd);
    const double rootN = std::sqrt(static_cast<double>(diff.n));
    // The interval uses the differences' n − 1 degrees of freedom: 10 pairs read the df 9 column.
    const int column = EsttDfIndex(static_cast<long long>(diff.n) - 1);

    std::vector<IntervalRow> rows;
    for (const ConfidenceLevel& level : kIntervalLevels) {
        // The half-width is t·sd/√n of the differences, with the sd taken from the 12-place
        // variance.
        const double h = lib.Estt(column, level.libraryIndex) * diff.sd / rootN;
        rows.push_back({level.label, IntervalText(roundTo(diff.mean - h, kShownRound),
                                                  roundTo(diff.mean + h, kShownRound))});
    }
    std::vector<StatisticRow> statistics;
    addSampleRows(statistics, "모집단 1", a.n, roundTo(a.mean, kShownRound),
                  roundTo(a.sd, kShownRound), roundTo(a.variance, kShownRound));
    addSampleRows(statistics, "모집단 2", b.n, roundTo(b.mean, kShownRound),
                  roundTo(b.sd, kShownRound), roundTo(b.variance, kShownRound));
    Outcome out;
    out.table = intervalTable("모평균차의 신뢰구간", rows, statistics);
    return out;
}

Outcome twoSampleTTests(std::span<const double> sample1, std::span<const double> sample2,
                        const ColumnNames& columns, double alpha, const StatFunctions& lib) {
    const TwoSummaries both = summariseBoth(sample1, sample2, kTooFewForTest, kTwoMeanTestCancel);
    if (both.refusal) return *both.refusal;
    const SampleSummary& s1 = both.first;
    const SampleSummary& s2 = both.second;
    // Two constant columns leave both statistics without a denominator.
    if (s1.constant && s2.constant) return refused(kEqualDataForTest, kTwoMeanTestCancel);

    const double n1 = static_cast<double>(s1.n);
    const double n2 = static_cast<double>(s2.n);
    const double difference = s1.mean - s2.mean;
    const Hypotheses h = hypotheses("모평균" + columns.first, "모평균" + columns.second);

    // The table has 14 rows: caption row 1 and block rows 2–7 for equal variances, then caption
    // row 8 and rows 9–14 for unequal ones. Column 1 is widened to 18 for the captions.
    ResultTable table = reportTable(14, {18, 12, 25, 15, 15});

    const double pooledDf = n1 + n2 - 2;
    // One constant sample still leaves sp > 0, because only the case where both are constant is
    // refused above.
    const double sp = std::sqrt(((n1 - 1) * s1.variance + (n2 - 1) * s2.variance) / pooledDf);
    const double tPooled = difference / (sp * std::sqrt(1 / n1 + 1 / n2));
    table.put(1, 1, "(분산이 같은 경우)");
    writeReportBlock(table, 2,
                     {h, "t = " + sixDecimals(tPooled, kPooledTRound),
                      tailsFromCdf(lib.GetDFT(tPooled, pooledDf)), alpha});

    const double a = s1.variance / n1;
    const double b = s2.variance / n2;
    const double tWelch = difference / std::sqrt(a + b);
    // Welch–Satterthwaite df, used unrounded. With a = b and n1 = n2 = 11 it is 4a² / (2a²/10) =
    // 20. If one sample is constant, it falls to the other sample's n − 1.
    const double nu = (a + b) * (a + b) / (a * a / (n1 - 1) + b * b / (n2 - 1));
    table.put(1, 8, "(분산이 다른 경우)");
    writeReportBlock(table, 9,
                     {h, "t = " + sixDecimals(tWelch, kWelchTRound),
                      tailsFromCdf(lib.GetDFT(tWelch, nu)), alpha});
    Outcome out;
    out.table = std::move(table);
    return out;
}

Outcome pairedTTest(std::span<const PairedRow> rowsRead, float muD, double alpha,
                    const StatFunctions& lib) {
    const Pairs pairs = collectPairs(rowsRead);
    if (pairs.unpaired) return refused(kUnpairedForTest, kTwoMeanTestCancel);
    const SampleSummary d = summarise(pairs.difference);
    if (auto r = refuseSample(d, 2, kTooFewPairsForTest, kTwoMeanTestCancel)) return *r;
    // Equal differences give sd 0 and no t. This check comes after the size check, so a single
    // pair gets the too-few message.
    if (d.constant) return refused(kEqualDifferences, kTwoMeanTestCancel);

    const double n = static_cast<double>(d.n);
    // The mean difference is rounded to 12 places, while the variance enters the statistic
    // unrounded.
    const double meanDifference = roundTo(d.mean, kStatRound);
    const double t =
        (meanDifference - static_cast<double>(muD)) / (std::sqrt(d.variance) / std::sqrt(n));
    const std::string m = singleText(muD);
    ReportBlock block;
    block.hypotheses = hypotheses("평균의 차(μD) ", m);
    // The ≠ alternative is rewritten with no space between the relation and μD's text.
    block.hypotheses.alternatives[0] = "평균의 차(μD) ≠" + m;
    block.statistic = "t = " + sixDecimals(t, kPooledTRound);
    // The test uses n − 1 degrees of freedom: 8 pairs read the t distribution with 7.
    block.p = tailsFromCdf(lib.GetDFT(t, n - 1));
    block.alpha = alpha;
    return singleReport(block, kReportWidthsWide);
}

Outcome varianceRatioInterval(std::span<const double> sample1, std::span<const double> sample2,
                              const StatFunctions& lib) {
    // Sample 1 is judged before sample 2; the first check alone logs the command's own subject.
    const SampleSummary s1 = summarise(sample1);
    // A size or finiteness refusal of sample 1 logs `kRatioCancelFirst`. Every later check, sample
    // 1's constancy included, logs `kRatioCancel`. Sample 2 is summarised only after sample 1
    // passes all its checks.
    if (auto r = refuseSample(s1, 2, kTooFewForRatio, kRatioCancelFirst)) return *r;
    if (s1.constant) return refused(kEqualDataForRatio, kRatioCancel);
    const SampleSummary s2 = summarise(sample2);
    if (auto r = refuseSample(s2, 2, kTooFewForRatio, kRatioCancel)) return *r;
    if (s2.constant) return refused(kEqualDataForRatio, kRatioCancel);

    const double ratio = s1.variance / s2.variance;
    const long long nu1 = static_cast<long long>(s1.n) - 1;
    const long long nu2 = static_cast<long long>(s2.n) - 1;
    // Both indices are computed even on the inversion path, but only `EstF` reads them.
    const int i1 = EstFDfIndex(nu1);
    const int i2 = EstFDfIndex(nu2);
    // The table's columns beyond 120 degrees of freedom are too coarse (the ∞ column holds 1):
    // there the quantiles come from the library's F distribution function.
    const bool fromTable = nu1 <= kLastFiniteFDf && nu2 <= kLastFiniteFDf;
    std::vector<IntervalRow> rows;
    for (const RatioLevel& level : kRatioLevels) {
        double lowerPoint = 0;
        double upperPoint = 0;
        if (fromTable) {
            lowerPoint = lib.EstF(i1, i2, level.tableLevel);
            upperPoint = lib.EstF(i2, i1, level.tableLevel);
        } else {
            // The inversion asks for the point with 1 − α below it. For 95% that is the 0.975
            // quantile of F(ν1, ν2), then of F(ν2, ν1) with the degrees swapped.
            lowerPoint = fQuantile(lib.GetDFF, 1 - level.alpha, static_cast<double>(nu1),
                                   static_cast<double>(nu2));
            upperPoint = fQuantile(lib.GetDFF, 1 - level.alpha, static_cast<double>(nu2),
                                   static_cast<double>(nu1));
        }
        // ratio · (1/lowerPoint) equals ratio / lowerPoint. For example, ratio 2 with points 4 and
        // 5 gives [0.5, 10].
        rows.push_back({level.label, IntervalText(roundTo(ratio * (1 / lowerPoint), kShownRound),
                                                  roundTo(ratio * upperPoint, kShownRound))});
    }
    Outcome out;
    // No statistics block follows the interval rows.
    out.table = intervalTable("모분산비의 신뢰구간", rows, {});
    return out;
}

Outcome varianceRatioTest(std::span<const double> sample1, std::span<const double> sample2,
                          const ColumnNames& columns, double alpha, const StatFunctions& lib) {
    const TwoSummaries both = summariseBoth(sample1, sample2, kTooFewForTest, kRatioTestCancel);
    if (both.refusal) return *both.refusal;
    const SampleSummary& s1 = both.first;
    const SampleSummary& s2 = both.second;
    // A constant sample in either column is refused: a zero s2² leaves F without a denominator,
    // and a zero s1² makes F equal to 0.
    if (s1.constant || s2.constant) return refused("유효한 자료를 선택하세요", kRatioTestCancel);

    const double f = s1.variance / s2.variance;
    ReportBlock block;
    block.hypotheses = hypotheses("모분산" + columns.first, "모분산" + columns.second);
    block.statistic = "F = " + sixDecimals(f, kPooledTRound);
    // F is s1²/s2², judged against F(n1 − 1, n2 − 1). For example, 10 and 8 values read F(9, 7).
    block.p =
        tailsFromCdf(lib.GetDFF(f, static_cast<double>(s1.n - 1), static_cast<double>(s2.n - 1)));
    block.alpha = alpha;
    return singleReport(block, kReportWidthsWide);
}

}  // namespace tarvo::inference
