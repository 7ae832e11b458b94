#pragma once

// The commands on two worksheet columns: the intervals of the difference of two means
// (independent and paired), the pooled and unequal-variance t tests, the paired t test, and the
// interval and the F test of the ratio of two variances.

#include <optional>
#include <span>
#include <string>

#include "app/inference/inference_common.h"
#include "app/inference/result_table.h"

namespace tarvo::inference {

// Typed standard deviations of the two populations (both ≥ 0).
struct TypedSigmas {
    double sigma1 = 1;
    double sigma2 = 1;
};

// Interval of μ1 − μ2 from two independent samples: typed σ give z intervals, none pooled t
// intervals from the t table.
Outcome twoMeanInterval(std::span<const double> sample1, std::span<const double> sample2,
                        std::optional<TypedSigmas> sigmas, const StatFunctions& lib);

// Interval of the mean difference of pairs (first column minus second), rows in reading order.
Outcome pairedMeanInterval(std::span<const PairedRow> rows, const StatFunctions& lib);

// The two worksheet columns as the hypothesis texts name them ("1", "3").
struct ColumnNames {
    std::string first;
    std::string second;
};

// Pooled-variance and unequal-variance (Welch) t tests of μ1 = μ2, two reports in one table.
Outcome twoSampleTTests(std::span<const double> sample1, std::span<const double> sample2,
                        const ColumnNames& columns, double alpha, const StatFunctions& lib);

// Paired t test of the mean difference against μD (held in single precision).
Outcome pairedTTest(std::span<const PairedRow> rows, float muD, double alpha,
                    const StatFunctions& lib);

// Interval of σ1²/σ2² at 90%, 95% and 98%.
Outcome varianceRatioInterval(std::span<const double> sample1, std::span<const double> sample2,
                              const StatFunctions& lib);

// F test of σ1² = σ2².
Outcome varianceRatioTest(std::span<const double> sample1, std::span<const double> sample2,
                          const ColumnNames& columns, double alpha, const StatFunctions& lib);

}  // namespace tarvo::inference
