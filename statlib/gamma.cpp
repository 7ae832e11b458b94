// `Gamma` (export 26): Γ(x) = exp of the Lanczos log-gamma series, with its own
// copy of the six coefficients, so that it stands alone in libTarvoLIB2.
#include <cmath>

#include "statlib/gamma_internal.h"
#include "statlib/tarvolib.h"

namespace tarvo::statlib {
namespace {

constexpr double kGammaCoefficients[6] = {76.18009172947146,    -86.50532032941677,
                                          24.01409824083091,    -1.231739572450155,
                                          0.001208650973866179, -0.000005395239384953};
constexpr double kSeriesStart = 1.000000000190015;
constexpr double kSqrtTwoPi = 2.5066282746310005;

}  // namespace

double GammaLog(double x) {
    double t = x + 5.5;
    t -= (x + 0.5) * std::log(t);
    double s = kSeriesStart;
    double y = x;
    for (double c : kGammaCoefficients) {
        y += 1.0;
        s += c / y;
    }
    return -t + std::log(kSqrtTwoPi * s / x);
}

}  // namespace tarvo::statlib

extern "C" double Gamma(double x) { return std::exp(tarvo::statlib::GammaLog(x)); }
