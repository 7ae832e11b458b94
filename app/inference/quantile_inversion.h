#pragma once

// Quantiles of the chi-square and F distributions beyond the library's tables, found by
// inverting the library's own distribution functions, so that an interval uses the same
// distribution as the tests do.

#include <functional>

namespace tarvo::inference {

// The x ≥ 0 with cdf(x) = p, for a continuous, non-decreasing distribution function of a
// positive variable (0 < p < 1). NaN when the function gives no finite bracket.
double invertCdf(const std::function<double(double)>& cdf, double p);

// The point with `lowerTail` probability below it of the chi-square distribution with df degrees
// of freedom, through `chisqCdf`(x, df).
double chiSquareQuantile(const std::function<double(double, double)>& chisqCdf, double lowerTail,
                         double df);

// The point with `lowerTail` probability below it of the F distribution with df1 and df2
// degrees of freedom, through `fCdf`(f, df1, df2).
double fQuantile(const std::function<double(double, double, double)>& fCdf, double lowerTail,
                 double df1, double df2);

}  // namespace tarvo::inference
