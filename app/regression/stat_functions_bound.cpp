/*
 * Builds a StatFunctions whose every member calls its libbind export through checked, which turns
 * a missing result into NaN and sets the shared failed flag. Each lambda holds its own copy of the
 * shared_ptr, so the flag stays reachable wherever the functions are copied.
 */
#include "app/regression/stat_functions_bound.h"

#include <limits>
#include <optional>

#include "app/libbind/libbind.h"

namespace tarvo::regression {

namespace {

// The flag is only ever set here, never cleared.
double checked(const std::optional<double>& v, bool& failed) {
    if (!v) failed = true;
    return v.value_or(std::numeric_limits<double>::quiet_NaN());
}

}  // namespace

BoundStatFunctions bindStatFunctions() {
    BoundStatFunctions b;
    const std::shared_ptr<bool> f = b.failed;
    b.lib.normalScore = [f](double n, double i) { return checked(libbind::NormalScore(n, i), *f); };
    b.lib.invNormal = [f](double p) { return checked(libbind::GetInvNormal(p), *f); };
    b.lib.wValue = [f](double k) { return checked(libbind::WValue(k), *f); };
    b.lib.tCdf = [f](double t, double df) { return checked(libbind::GetDFT(t, df), *f); };
    b.lib.zCdf = [f](double x, double m, double s) {
        return checked(libbind::GetDFNormal(x, m, s), *f);
    };
    b.lib.fCdf = [f](double x, double d1, double d2) {
        return checked(libbind::GetDFF(x, d1, d2), *f);
    };
    b.lib.tTable = [f](double c, double r) { return checked(libbind::Estt(c, r), *f); };
    return b;
}

}  // namespace tarvo::regression
