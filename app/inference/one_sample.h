#pragma once

// The one-sample commands on the numbers of a worksheet block: the intervals of a mean and of a
// variance, and the tests of a mean and of a variance.

#include <optional>
#include <span>

#include "app/inference/inference_common.h"
#include "app/inference/result_table.h"

namespace tarvo::inference {

// Interval of a mean: a typed σ gives z intervals, none (σ estimated) t intervals from the t
// table with n − 1 degrees of freedom.
Outcome meanInterval(std::span<const double> values, std::optional<double> sigma,
                     const StatFunctions& lib);

// Interval of a variance by the chi-square distribution with n − 1 degrees of freedom: the
// library's tables up to 800 degrees of freedom, the inverted distribution function beyond.
Outcome varianceInterval(std::span<const double> values, const StatFunctions& lib);

struct MeanTestInput {
    double mu0 = 0;
    std::optional<double> sigma;  // typed σ; none: estimated from the data
    double alpha = 0.05;          // significance level as a fraction
};
Outcome meanTest(std::span<const double> values, const MeanTestInput& input,
                 const StatFunctions& lib);

struct VarianceTestInput {
    double sigma0Squared = 1;
    double alpha = 0.05;
};
Outcome varianceTest(std::span<const double> values, const VarianceTestInput& input,
                     const StatFunctions& lib);

}  // namespace tarvo::inference
