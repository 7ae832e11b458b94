#pragma once

// The statistics libraries' own functions as the computations take them, for the programs that
// link the libraries directly (the computation tests and the benchmarks; target
// tarvo_libbind_linked).

#include "app/libbind/stat_functions.h"
#include "cvlimit/tarvolib2.h"
#include "statlib/tarvolib.h"

namespace tarvo {

inline StatFunctions libraryStatFunctions() {
    StatFunctions lib;
    lib.PChart = &::PChart;
    lib.PChart2 = &::PChart2;
    lib.Estt = &::Estt;
    lib.EstChi = &::EstChi;
    lib.EstinvChi = &::EstinvChi;
    lib.EstF = &::EstF;
    lib.GetDFNormal = &::GetDFNormal;
    lib.GetInvNormal = &::GetInvNormal;
    lib.GetDFT = &::GetDFT;
    lib.GetDFChisq = &::GetDFChisq;
    lib.GetDFF = &::GetDFF;
    lib.GetDFBinomial = &::GetDFBinomial;
    lib.GetDFPoisson = &::GetDFPoisson;
    lib.TF = &::TF;
    lib.ChisqF = &::ChisqF;
    lib.FF = &::FF;
    lib.NormalScore = &::NormalScore;
    lib.WValue = &::WValue;
    lib.Simpson38 = &::Simpson38;
    lib.CVLowBT = &::CVLowBT;
    lib.CVHighBT = &::CVHighBT;
    return lib;
}

}  // namespace tarvo
