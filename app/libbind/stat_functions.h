#pragma once

// The functions of the statistics libraries that the analyses call, each under its export name
// and with the library's arguments, so that a computation takes them as one argument. The program
// passes bindStatFunctions(), which reaches libTarvoLIB.so and libTarvoLIB2.so through the
// binding of libbind.h; the computation tests and the benchmarks pass libraryStatFunctions()
// (library_stat_functions.h), the same functions linked directly. A call of the program's
// instance that could not be bound returns NaN and marks the instance failed; the command then
// reports the binding (libbind::reportBindingFailure) instead of showing a result.

#include <functional>
#include <memory>

namespace tarvo {

struct StatFunctions {
    // libTarvoLIB.so: the p chart's 3σ limits, the tables by column and level index, the
    // distribution functions and densities.
    std::function<double(double pbar, double n)> PChart;
    std::function<double(double pbar, double n)> PChart2;
    std::function<double(double column, double level)> Estt;
    std::function<double(double column, double level)> EstChi;
    std::function<double(double column, double level)> EstinvChi;
    std::function<double(double column1, double column2, double level)> EstF;
    std::function<double(double x, double mean, double sd)> GetDFNormal;
    std::function<double(double p)> GetInvNormal;
    std::function<double(double t, double df)> GetDFT;
    std::function<double(double x, double df)> GetDFChisq;
    std::function<double(double f, double df1, double df2)> GetDFF;
    std::function<double(double k, double n, double p)> GetDFBinomial;
    std::function<double(double k, double lambda)> GetDFPoisson;
    std::function<double(double t, double df)> TF;
    std::function<double(double x, double df)> ChisqF;
    std::function<double(double x, double df1, double df2)> FF;
    std::function<double(double n, double i)> NormalScore;
    std::function<double(double index)> WValue;
    // ∫ of the CV density over [a, b] by the 3/8 rule with m panels.
    std::function<double(double a, double b, double m, double n, double gamma)> Simpson38;
    // libTarvoLIB2.so: the CV-limit tables' start values; NaN outside the tables.
    std::function<double(int row, int column)> CVLowBT;
    std::function<double(int row, int column)> CVHighBT;

    // Set by a call that could not be bound; the copies of one instance share it.
    std::shared_ptr<bool> failed = std::make_shared<bool>(false);
    bool bindingFailed() const { return *failed; }
};

// The program's instance: every function binds its export at its first call (libbind.h).
StatFunctions bindStatFunctions();

}  // namespace tarvo
