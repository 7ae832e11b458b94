#pragma once

// The proportion commands, on numbers typed into their dialogs: the interval and the test of a
// proportion and of the difference of two proportions.

#include "app/analysis_common/entry_texts.h"
#include "app/inference/inference_common.h"
#include "app/inference/result_table.h"

namespace tarvo::inference {

// The check of a typed proportion, made by the dialogs on OK and again by the computations,
// since the formulas divide by p0·(1 − p0).
inline constexpr const char* kProportionOutOfRange = "모비율은 0보다 크고 1보다 작아야 합니다";

// The sample size and the proportion p̂ = d / n as the dialog hands them over (n > 0).
Outcome proportionInterval(double n, double pHat);

struct ProportionTestInput {
    double p0 = 0.02;  // 0 < p0 < 1
    double n = 100;    // n > 0
    double d = 2;
    double alpha = 0.05;
};
Outcome proportionTest(const ProportionTestInput& input, const StatFunctions& lib);

struct TwoProportionIntervalInput {
    double n1 = 100;
    double p1 = 0.02;
    double n2 = 100;
    double p2 = 0.02;
};
Outcome twoProportionInterval(const TwoProportionIntervalInput& input);

struct TwoProportionTestInput {
    double nA = 100;
    double dA = 2;
    double nB = 100;
    double dB = 2;
    float d0 = 0;  // the hypothesised difference pA − pB, held in single precision
    double alpha = 0.05;
};
Outcome twoProportionTest(const TwoProportionTestInput& input, const StatFunctions& lib);

}  // namespace tarvo::inference
