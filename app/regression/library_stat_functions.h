#pragma once

// The statistics library's own functions as the computations take them, for the programs
// that link the library directly (the computation tests and the benchmarks).

#include "app/regression/stat_functions.h"
#include "statlib/tarvolib.h"

namespace tarvo::regression {

inline StatFunctions libraryStatFunctions() {
    StatFunctions lib;
    lib.normalScore = &NormalScore;
    lib.invNormal = &GetInvNormal;
    lib.wValue = &WValue;
    lib.tCdf = &GetDFT;
    lib.zCdf = &GetDFNormal;
    lib.fCdf = &GetDFF;
    lib.tTable = &Estt;
    return lib;
}

}  // namespace tarvo::regression
