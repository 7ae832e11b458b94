/*
 * Builds the program's StatFunctions instance. Each member is a lambda that calls the libbind
 * wrapper of the same name and passes the result through checked(). checked() turns an unbound
 * call into NaN and sets the instance's failed flag. All lambdas capture the same shared flag, so
 * copies of the returned struct, and their functions, all report a failure in any one of them.
 * Nothing here resets the flag; a clean state needs a new instance from bindStatFunctions().
 */
#include "app/libbind/stat_functions.h"

#include <limits>
#include <optional>

#include "app/libbind/libbind.h"

namespace tarvo {

namespace {

// A bound call never clears an earlier failure: the flag only goes from false to true.
double checked(const std::optional<double>& v, bool& failed) {
    if (!v) failed = true;
    return v.value_or(std::numeric_limits<double>::quiet_NaN());
}

}  // namespace

StatFunctions bindStatFunctions() {
    StatFunctions b;
    // The shared pointer is captured by value, so each function keeps the flag alive even when the
    // struct it came from is gone.
    const std::shared_ptr<bool> f = b.failed;
    b.PChart = [f](double p, double n) { return checked(libbind::PChart(p, n), *f); };
    b.PChart2 = [f](double p, double n) { return checked(libbind::PChart2(p, n), *f); };
    b.Estt = [f](double c, double l) { return checked(libbind::Estt(c, l), *f); };
    b.EstChi = [f](double c, double l) { return checked(libbind::EstChi(c, l), *f); };
    b.EstinvChi = [f](double c, double l) { return checked(libbind::EstinvChi(c, l), *f); };
    b.EstF = [f](double c1, double c2, double l) { return checked(libbind::EstF(c1, c2, l), *f); };
    b.GetDFNormal = [f](double x, double m, double s) {
        return checked(libbind::GetDFNormal(x, m, s), *f);
    };
    b.GetInvNormal = [f](double p) { return checked(libbind::GetInvNormal(p), *f); };
    b.GetDFT = [f](double t, double df) { return checked(libbind::GetDFT(t, df), *f); };
    b.GetDFChisq = [f](double x, double df) { return checked(libbind::GetDFChisq(x, df), *f); };
    b.GetDFF = [f](double x, double d1, double d2) {
        return checked(libbind::GetDFF(x, d1, d2), *f);
    };
    b.GetDFBinomial = [f](double k, double n, double p) {
        return checked(libbind::GetDFBinomial(k, n, p), *f);
    };
    b.GetDFPoisson = [f](double k, double l) { return checked(libbind::GetDFPoisson(k, l), *f); };
    b.TF = [f](double t, double df) { return checked(libbind::TF(t, df), *f); };
    b.ChisqF = [f](double x, double df) { return checked(libbind::ChisqF(x, df), *f); };
    b.FF = [f](double x, double d1, double d2) { return checked(libbind::FF(x, d1, d2), *f); };
    b.NormalScore = [f](double n, double i) { return checked(libbind::NormalScore(n, i), *f); };
    b.WValue = [f](double k) { return checked(libbind::WValue(k), *f); };
    b.Simpson38 = [f](double a, double b, double m, double n, double gamma) {
        return checked(libbind::Simpson38(a, b, m, n, gamma), *f);
    };
    // Row and column stay int, matching the libTarvoLIB2.so wrappers.
    b.CVLowBT = [f](int row, int col) { return checked(libbind::CVLowBT(row, col), *f); };
    b.CVHighBT = [f](int row, int col) { return checked(libbind::CVHighBT(row, col), *f); };
    return b;
}

}  // namespace tarvo
