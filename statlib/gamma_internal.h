// The log-gamma steps of the export `Gamma`, shared with CVFunction's logarithmic form.
// Kept apart from incomplete_functions so that TarvoLIB2 can build gamma.cpp and cv_density.cpp
// alone.
#ifndef TARVO_STATLIB_GAMMA_INTERNAL_H
#define TARVO_STATLIB_GAMMA_INTERNAL_H

namespace tarvo::statlib {

// ln Γ(x) for x > 0 by `Gamma`'s own Lanczos series.
double GammaLog(double x);

}  // namespace tarvo::statlib

#endif
