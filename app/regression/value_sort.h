#pragma once

// Ascending sort of the finite doubles of an analysis. The normality statistics order a
// million values on every run; a radix sort of their bit patterns does that in a few passes
// where a comparison sort takes several times as long. Small inputs use std::sort.

#include <vector>

namespace tarvo::regression {

void sortAscending(std::vector<double>& values);

}  // namespace tarvo::regression
