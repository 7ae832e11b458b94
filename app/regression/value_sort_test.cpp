/*
 * Checks sortAscending against std::sort on normal values mixed with zeros, -0.0, and tiny and
 * huge magnitudes. Sizes 0 and 5 take the std::sort branch; 5000 and 100000 take the radix branch.
 * Equality treats -0.0 and 0.0 as equal, so their relative order goes unchecked.
 */
#include "app/regression/value_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace tarvo::regression {
namespace {

TEST(ValueSort, AgreesWithAComparisonSort) {
    std::mt19937 rng(3);
    std::normal_distribution<double> normal(0.0, 1e3);
    for (std::size_t n : {0u, 5u, 5000u, 100000u}) {
        SCOPED_TRACE(n);
        std::vector<double> v;
        for (std::size_t i = 0; i < n; ++i) {
            const double x = normal(rng);
            // Ties, zeros, tiny and huge magnitudes of both signs.
            v.push_back(i % 7 == 0 ? 0.0 : i % 11 == 0 ? -x * 1e-300 : i % 13 == 0 ? x * 1e300 : x);
        }
        v.push_back(-0.0);
        std::vector<double> expected = v;
        std::sort(expected.begin(), expected.end());
        sortAscending(v);
        EXPECT_EQ(v, expected);
    }
}

}  // namespace
}  // namespace tarvo::regression
