// Goodness-of-fit critical values: the 1 % Shapiro-Wilk W table and the
// two-sided Kolmogorov-Smirnov D table with its asymptotic formula above n = 40.
#include <cmath>

#include "statlib/table_index.h"
#include "statlib/tarvolib.h"

namespace {

// 1 % critical values of W (Shapiro and Wilk 1965, Table 6); entry i is for n = i + 1;
// n = 1 and 2 have no test and hold 0. Valid indices 0..49.
constexpr double kWTable[50] = {
    0.0,   0.0,   0.753, 0.687, 0.686, 0.713, 0.730, 0.749, 0.764, 0.781, 0.792, 0.805, 0.814,
    0.825, 0.835, 0.844, 0.851, 0.858, 0.863, 0.868, 0.873, 0.878, 0.881, 0.884, 0.888, 0.891,
    0.894, 0.896, 0.898, 0.900, 0.902, 0.904, 0.906, 0.908, 0.910, 0.912, 0.914, 0.916, 0.917,
    0.919, 0.920, 0.922, 0.923, 0.924, 0.926, 0.927, 0.928, 0.929, 0.929, 0.930,
};

constexpr int kDLevels = 5;  // two-sided α 0.20, 0.10, 0.05, 0.02, 0.01
constexpr int kDSizes = 40;  // n = 1..40; above 40 the formula c/√n

// Two-sided critical values of the one-sample Kolmogorov-Smirnov D (Massey 1951; Miller 1956),
// [level][n − 1]. The 0.20 entries for n = 1..19 are the published 20 % values of the
// same table.
constexpr double kDTable[kDLevels][kDSizes] = {
    {0.900, 0.684, 0.565, 0.493, 0.447, 0.410, 0.381, 0.358, 0.339, 0.323,
     0.308, 0.296, 0.285, 0.275, 0.266, 0.258, 0.250, 0.244, 0.237, 0.232,
     0.226, 0.221, 0.216, 0.212, 0.208, 0.204, 0.200, 0.197, 0.193, 0.190,
     0.187, 0.184, 0.182, 0.179, 0.177, 0.174, 0.172, 0.170, 0.168, 0.165},
    {0.950, 0.776, 0.636, 0.565, 0.509, 0.468, 0.436, 0.410, 0.387, 0.369,
     0.352, 0.338, 0.325, 0.314, 0.304, 0.295, 0.286, 0.279, 0.271, 0.265,
     0.259, 0.253, 0.247, 0.242, 0.238, 0.233, 0.229, 0.225, 0.221, 0.218,
     0.214, 0.211, 0.208, 0.205, 0.202, 0.199, 0.196, 0.194, 0.191, 0.189},
    {0.975, 0.842, 0.708, 0.624, 0.563, 0.519, 0.483, 0.454, 0.430, 0.409,
     0.391, 0.375, 0.361, 0.349, 0.338, 0.327, 0.318, 0.309, 0.301, 0.294,
     0.287, 0.281, 0.275, 0.269, 0.264, 0.259, 0.254, 0.250, 0.246, 0.242,
     0.238, 0.234, 0.231, 0.227, 0.224, 0.221, 0.218, 0.215, 0.213, 0.210},
    {0.990, 0.900, 0.785, 0.689, 0.627, 0.577, 0.538, 0.507, 0.480, 0.457,
     0.437, 0.419, 0.404, 0.390, 0.377, 0.366, 0.355, 0.346, 0.337, 0.329,
     0.321, 0.314, 0.307, 0.301, 0.295, 0.290, 0.284, 0.279, 0.275, 0.270,
     0.266, 0.262, 0.258, 0.254, 0.251, 0.247, 0.244, 0.241, 0.238, 0.235},
    {0.995, 0.929, 0.829, 0.734, 0.669, 0.617, 0.576, 0.542, 0.513, 0.489,
     0.468, 0.449, 0.432, 0.418, 0.404, 0.392, 0.381, 0.371, 0.361, 0.352,
     0.344, 0.337, 0.330, 0.323, 0.317, 0.311, 0.305, 0.300, 0.295, 0.290,
     0.285, 0.281, 0.277, 0.273, 0.269, 0.265, 0.262, 0.258, 0.255, 0.252},
};

// Coefficients c of D ≈ c/√n above n = 40, by level index.
constexpr double kDAsymptotic[kDLevels] = {1.07, 1.22, 1.36, 1.52, 1.63};

}  // namespace

using tarvo::statlib::tableIndex;

extern "C" double WValue(double index) {
    auto i = tableIndex(index, 50);
    if (!i) return NAN;
    return kWTable[*i];
}

extern "C" double Getd(double alphaIndex, double n) {
    auto level = tableIndex(alphaIndex, kDLevels);
    if (!level) return NAN;
    if (n > 40.0) return kDAsymptotic[*level] / std::sqrt(n);
    auto size = tableIndex(n - 1.0, kDSizes);  // position n − 1, so n below 1 is refused
    if (!size || n < 1.0) return NAN;
    return kDTable[*level][*size];
}
