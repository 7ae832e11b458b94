/*
 * Checks that shownValue and shownRounded return exactly what the text-based valueAsShown and
 * numtext::roundHalfEven return. A seeded generator builds a large sample of typical and awkward
 * doubles, and each one is compared with both signs and at several decimal counts. A second test
 * pins known ties, values stored just off a half, tiny values, and non-finite or extreme inputs,
 * where NaN results are compared as 0.
 */
#include "app/ctlchart/shown_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "app/ctlchart/control_chart_half.h"
#include "platform/numtext/numtext.h"

namespace tarvo {
namespace {

// A small reproducible generator.
class Numbers {
public:
    // Each call is a multiply-add that wraps modulo 2^64; shifting out 11 bits leaves 53, so
    // unit() divides by 2^53 to land in [0, 1).
    std::uint64_t next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return state_ >> 11;
    }
    double unit() { return static_cast<double>(next()) / static_cast<double>(1ULL << 53); }
    // Gives 0 … n−1 by remainder; n must be positive.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

private:
    // A fixed seed makes every run test the same values.
    std::uint64_t state_ = 2024;
};

// Values the charts meet: decimals as typed, their sums and differences, means, limits from
// roots, and numbers of every size, both signs.
std::vector<double> sampleValues() {
    Numbers r;
    std::vector<double> values = {
        0.1 + 0.2, 2.675,    1.005,           0.125,      10.6 - 10.5,
        1e-9,      123456.5, 0.7071067811865, 1e14 - 0.5, 99999999999999.95,
        -0.0};
    for (int i = 0; i < 200000; ++i) {
        // below(24) gives 0 … 23, so the scale runs from 10^−10 to 10^13.
        const double scale = std::pow(10.0, r.below(24) - 10);
        switch (i % 5) {
            case 0:  // a typed decimal
                values.push_back(std::round(r.unit() * 1e6) / std::pow(10.0, r.below(8)));
                break;
            case 1:  // a sum of two of them
                values.push_back(std::round(r.unit() * 1e5) / 1e3 -
                                 std::round(r.unit() * 1e5) / 1e4);
                break;
            case 2:  // a mean of five
                values.push_back((std::round(r.unit() * 1e4) + std::round(r.unit() * 1e4) + 7) / 5 /
                                 100);
                break;
            case 3:  // a half at some place
                values.push_back((std::round(r.unit() * 1e6) + 0.5) / std::pow(10.0, r.below(12)));
                break;
            default:
                values.push_back((r.unit() - 0.5) * scale);
        }
    }
    return values;
}

TEST(ShownNumbers, AgreeWithTheCellTexts) {
    for (double v : sampleValues()) {
        // The negation reaches the fast paths with the other sign, since the product v·10^p keeps
        // v's sign.
        for (double s : {v, -v}) {
            // ASSERT stops at the first disagreement, which the streamed value then names.
            ASSERT_EQ(shownValue(s), valueAsShown(s)) << s;
            for (int d : {0, 4, 6, 10, 12}) {
                ASSERT_EQ(shownRounded(s, d), valueAsShown(numtext::roundHalfEven(s, d)))
                    << s << " to " << d;
            }
        }
    }
}

TEST(ShownNumbers, TiesAndEdges) {
    const struct {
        double v;
        int decimals;
        double rounded;
    } cases[] = {
        {0.125, 2, 0.12}, {0.375, 2, 0.38},
        {2.675, 2, 2.67},                                         // stored just below the half
        {1.005, 2, 1},    {0.7071067811865, 12, 0.707106781187},  // stored just above the half
        {-2.5, 0, -2},    {1e-20, 6, 0}};
    for (const auto& c : cases) EXPECT_EQ(shownRounded(c.v, c.decimals), c.rounded) << c.v;
    EXPECT_EQ(shownValue(0.1 + 0.2), 0.3);
    EXPECT_EQ(shownValue(1.0 / 3), 0.333333333333333);
    // At |v| = 1e−300, p comes out far above 22, so this checks that the fallback keeps a negative
    // sign.
    EXPECT_TRUE(std::signbit(shownValue(-1e-300)) == std::signbit(valueAsShown(-1e-300)));
    // NaN never equals itself, so both sides map NaN to 0 before comparing; these inputs lie
    // outside the power table's range.
    for (double odd : {std::nan(""), HUGE_VAL, 1e300, 5e-324})
        EXPECT_EQ(std::isnan(shownValue(odd)) ? 0 : shownValue(odd),
                  std::isnan(valueAsShown(odd)) ? 0 : valueAsShown(odd));
}

}  // namespace
}  // namespace tarvo
