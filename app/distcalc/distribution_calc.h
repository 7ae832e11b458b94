// The probability distribution calculator's computation: the checks of the typed inputs,
// the probability of the chosen distribution (lower or upper tail) with its text, and the
// points of the density curve. The library's functions are passed in (the program passes its
// binding, the tests the library linked directly); nothing here
// touches a window.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/libbind/stat_functions.h"

namespace tarvo::distcalc {

// Positions of the distribution list.
enum Distribution : int {
    kNormal = 0,
    kStudentT = 1,
    kChiSquare = 2,
    kFisherF = 3,
    kBinomial = 4,
    kPoisson = 5,
    kHypergeometric = 6,
};
inline constexpr int kDistributionCount = 7;

inline constexpr const char* kInvalidValue = "유효한 값을 입력하세요";

// The texts (or numbers) of boxes 1 to 4 at indices 0 to 3; box 1 is always x.
using BoxTexts = std::array<std::string, 4>;
using BoxValues = std::array<double, 4>;

// A refused input: the message, the boxes (1..4) that go back to "1" and the box that gets
// the focus.
struct Refusal {
    std::string message;
    std::vector<int> resetBoxes;
    int focusBox = 1;
    bool operator==(const Refusal&) const = default;
};

// The inputs of the distribution at `position`, checked in order; the first failure.
std::optional<Refusal> checkInputs(int position, const BoxTexts& texts);

// The number each box begins with (0 when it begins with none).
BoxValues boxValues(const BoxTexts& texts);

struct Probability {
    std::string text;  // the result text; empty when refused or not computed
    std::optional<Refusal> refusal;
    bool bindingFailed = false;  // the library could not be bound
};

// The probability shown for the checked inputs: P(X ≤ x), or with `upperTail` P(X > x); the
// hypergeometric distribution shows P(X = x) unticked.
Probability ShowProbability(int position, const BoxValues& boxes, bool upperTail,
                            const StatFunctions& lib);

// A probability as shown: rounded to 10 decimals, general form ("0.5", "1", "0").
std::string probabilityText(double p);

// The hypergeometric distribution of the number of successes in a sample of n drawn without
// replacement from N items of which K are successes (all whole, 0 ≤ K ≤ N, 0 ≤ n ≤ N).
struct Hypergeometric {
    double point = 0;  // P(X = x)
    double lower = 0;  // P(X ≤ x)
    double upper = 0;  // P(X > x)
};
Hypergeometric hypergeometric(double N, double K, double n, double x);

// The largest population and sample the calculator takes for the hypergeometric distribution;
// the work grows with the sample.
inline constexpr double kMaxHypergeometricSize = 1e6;

// The density curve of a continuous distribution: 161 points, and the y-axis maximum it sets
// (the normal curve sets none: it is scaled to `axisMax`, the maximum in force).
inline constexpr int kCurvePoints = 161;
struct ShapeCurve {
    std::vector<double> x, y;
    std::optional<double> yMax;
    bool bindingFailed = false;
};
ShapeCurve shapeCurve(int position, const BoxValues& boxes, double axisMax,
                      const StatFunctions& lib);

// The standard normal density at z = 0.05·k, k = 0..80, rounded to 9 decimals.
std::array<double, 81> NormalDensityTable();

}  // namespace tarvo::distcalc
