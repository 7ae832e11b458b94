#include "app/msa/gage_constants.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/ctlchart/control_constants.h"
#include "platform/numtext/numtext.h"

namespace tarvo::msa {

namespace {

// d2*(m, g), rows m = 2 .. 15, columns g = 1 .. 15 and the last column for
// g > 15 (= d2(m)). Source: the published table of d2* for the distribution
// of the average range (Duncan, Quality Control and Industrial Statistics,
// Table D3; the same values in the reference manuals of measurement systems
// analysis).
constexpr int kColumns = kTabulatedMaxG + 1;
constexpr std::array<std::array<double, kColumns>, kTabulatedMaxM - kTabulatedMinM + 1> kD2Star{{
    {1.414, 1.279, 1.231, 1.206, 1.191, 1.181, 1.173, 1.168, 1.164, 1.160, 1.157, 1.155, 1.153,
     1.151, 1.150, 1.128},
    {1.912, 1.805, 1.769, 1.750, 1.739, 1.731, 1.726, 1.721, 1.718, 1.716, 1.714, 1.712, 1.710,
     1.709, 1.708, 1.693},
    {2.239, 2.151, 2.120, 2.105, 2.096, 2.090, 2.085, 2.082, 2.080, 2.077, 2.076, 2.074, 2.073,
     2.072, 2.071, 2.059},
    {2.481, 2.405, 2.379, 2.366, 2.358, 2.353, 2.349, 2.346, 2.344, 2.342, 2.340, 2.339, 2.338,
     2.337, 2.337, 2.326},
    {2.673, 2.604, 2.581, 2.570, 2.563, 2.558, 2.555, 2.552, 2.550, 2.549, 2.547, 2.546, 2.545,
     2.545, 2.544, 2.534},
    {2.830, 2.768, 2.747, 2.736, 2.730, 2.726, 2.723, 2.720, 2.719, 2.717, 2.716, 2.715, 2.714,
     2.714, 2.713, 2.704},
    {2.963, 2.906, 2.886, 2.877, 2.871, 2.867, 2.864, 2.862, 2.860, 2.859, 2.858, 2.857, 2.856,
     2.856, 2.855, 2.847},
    {3.078, 3.025, 3.006, 2.997, 2.992, 2.988, 2.986, 2.984, 2.982, 2.981, 2.980, 2.979, 2.978,
     2.978, 2.977, 2.970},
    {3.179, 3.129, 3.112, 3.103, 3.098, 3.095, 3.092, 3.090, 3.089, 3.088, 3.087, 3.086, 3.085,
     3.085, 3.084, 3.078},
    {3.269, 3.221, 3.205, 3.197, 3.192, 3.189, 3.187, 3.185, 3.184, 3.183, 3.182, 3.181, 3.180,
     3.180, 3.179, 3.173},
    {3.350, 3.305, 3.289, 3.282, 3.277, 3.274, 3.272, 3.270, 3.269, 3.268, 3.267, 3.266, 3.266,
     3.265, 3.265, 3.259},
    {3.424, 3.380, 3.366, 3.358, 3.354, 3.351, 3.349, 3.347, 3.346, 3.345, 3.344, 3.343, 3.343,
     3.342, 3.342, 3.336},
    {3.491, 3.449, 3.435, 3.428, 3.424, 3.421, 3.419, 3.417, 3.416, 3.415, 3.415, 3.414, 3.413,
     3.413, 3.412, 3.407},
    {3.553, 3.513, 3.499, 3.492, 3.488, 3.486, 3.484, 3.482, 3.481, 3.480, 3.479, 3.479, 3.478,
     3.478, 3.477, 3.472},
}};

// Decimals of the printed table, kept for the values computed beyond it.
constexpr int kTableDecimals = 3;

}  // namespace

std::optional<double> GageD2Star(int m, int g) {
    if (g < 1 || m < kTabulatedMinM) return std::nullopt;
    if (m <= kTabulatedMaxM) {
        const auto column = static_cast<std::size_t>(std::min(g, kColumns) - 1);
        return kD2Star[static_cast<std::size_t>(m - kTabulatedMinM)][column];
    }
    if (g != 1 || m > kSingleRangeMaxM) return std::nullopt;
    // For one range d2* is sqrt(E[R^2]) = sqrt(d2^2 + d3^2); the same
    // integration of the range distribution as the control-chart constants.
    const double d2 = rangeMeanD2(m);
    const double d3 = rangeSdD3(m);
    return numtext::roundHalfEven(std::sqrt(d2 * d2 + d3 * d3), kTableDecimals);
}

}  // namespace tarvo::msa
