#include "app/analysis_common/centred_sums.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvo {
namespace {

TEST(CentredSums, KeepTheSpreadOfValuesWithALargeCommonPart) {
    // Σx² − (Σx)²/n of these loses every digit of the spread (and comes out negative at 1e8).
    for (double offset : {0.0, 1e6, 1e8, 1e12}) {
        SCOPED_TRACE(offset);
        const std::vector<double> values = {offset + 1, offset + 2, offset + 3};
        const CentredSums sums = centredSums(values);
        EXPECT_DOUBLE_EQ(sums.mean, offset + 2);
        EXPECT_DOUBLE_EQ(sums.sumSquares, 2);
        EXPECT_DOUBLE_EQ(sampleVariance(values), 1);
    }
}

TEST(CentredSums, EqualValuesHaveNoSpreadAndTooFewHaveNoVariance) {
    const std::vector<double> equal(7, 123456789.123);
    EXPECT_EQ(centredSums(equal).sumSquares, 0);
    EXPECT_TRUE(std::isnan(sampleVariance(std::vector<double>{5})));
    EXPECT_TRUE(std::isnan(centredSums({}).mean));
}

}  // namespace
}  // namespace tarvo
