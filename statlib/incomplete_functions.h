// Internal special functions of TarvoLIB. Not exported.
#ifndef TARVO_STATLIB_INCOMPLETE_FUNCTIONS_H
#define TARVO_STATLIB_INCOMPLETE_FUNCTIONS_H

namespace tarvo::statlib {

// Natural log of the gamma function, held within 2e-10 of std::lgamma from x = 0.1 to 170.
double LnGamma(double x);
// A fitted approximation of erfc: within a relative 1.2e-7 of std::erfc, and 1.00000003 at zero.
double ComplementaryErf(double x);
double BetaContFraction(double a, double b, double x);
// Returns 0 for x outside 0..1, or when a or b is 0.
double IncompleteBeta(double a, double b, double x);
double GammaPSeries(double a, double x);
double GammaQContFraction(double a, double x);
double IncompleteGammaP(double a, double x);

}  // namespace tarvo::statlib

#endif
