// Chart formulas: histogram class count, p-chart limits, correlation from sums.
#include <cmath>

#include "statlib/tarvolib.h"

extern "C" double Histogram(double n) { return 3.322 * std::log10(2.0 * n) + 1.5; }

extern "C" double PChart(double pbar, double n) {
    return pbar + 3.0 * std::sqrt((1.0 - pbar) * pbar / n);
}

extern "C" double PChart2(double pbar, double n) {
    return pbar - 3.0 * std::sqrt((1.0 - pbar) * pbar / n);
}

// sxx and syy are corrected sums of squares; only the sum of products is corrected here, with
// the numerator evaluated as sxy − ((sx/n)·n)·(sy/n), as callers expect to the last bit.
extern "C" double GetR(double sxx, double syy, double sxy, double sx, double sy, double n) {
    return (sxy - ((sx / n) * n) * (sy / n)) / (std::sqrt(sxx) * std::sqrt(syy));
}
