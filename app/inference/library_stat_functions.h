#pragma once

// The statistics library's own functions as the computations take them, for the programs
// that link the library directly (the computation tests and the benchmarks).

#include "app/inference/inference_common.h"
#include "statlib/tarvolib.h"

namespace tarvo::inference {

inline StatFunctions libraryStatFunctions() {
    StatFunctions f;
    f.Estt = &::Estt;
    f.EstChi = &::EstChi;
    f.EstinvChi = &::EstinvChi;
    f.EstF = &::EstF;
    f.GetDFNormal = &::GetDFNormal;
    f.GetDFT = &::GetDFT;
    f.GetDFChisq = &::GetDFChisq;
    f.GetDFF = &::GetDFF;
    return f;
}

}  // namespace tarvo::inference
