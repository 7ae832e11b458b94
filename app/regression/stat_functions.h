#pragma once

// The statistics-library functions the analyses of this subsystem and of the analyses of
// variance call. The program binds them to libTarvoLIB.so by name (stat_functions_bound.h);
// the computation tests pass the library's own functions. A function that could not be bound
// returns NaN, and the caller reports the failed binding instead of a result.

#include <functional>

namespace tarvo::regression {

struct StatFunctions {
    std::function<double(double n, double i)> normalScore;            // NormalScore
    std::function<double(double p)> invNormal;                        // GetInvNormal
    std::function<double(double index)> wValue;                       // WValue
    std::function<double(double t, double df)> tCdf;                  // GetDFT
    std::function<double(double x, double mean, double sd)> zCdf;     // GetDFNormal
    std::function<double(double f, double df1, double df2)> fCdf;     // GetDFF
    std::function<double(double dfIndex, double levelIndex)> tTable;  // Estt
};

}  // namespace tarvo::regression
