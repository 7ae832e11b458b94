// Cost per call of the statistics exports. Arguments go through DoNotOptimize so that nothing
// is folded at compile time.
#include <benchmark/benchmark.h>

#include <tuple>

#include "cvlimit/tarvolib2.h"
#include "statlib/tarvolib.h"

namespace {

// Registers one export under a name, called with fixed arguments.
template <auto Fn, typename... Args>
void addExport(const char* name, Args... args) {
    benchmark::RegisterBenchmark(name, [=](benchmark::State& state) {
        for (auto _ : state) {
            auto copies = std::make_tuple(args...);
            benchmark::DoNotOptimize(copies);
            benchmark::DoNotOptimize(std::apply(Fn, copies));
        }
        state.SetItemsProcessed(state.iterations());
    });
}

}  // namespace

int main(int argc, char** argv) {
    addExport<Histogram>("Histogram", 50.0);
    addExport<PChart>("PChart", 0.1, 50.0);
    addExport<PChart2>("PChart2", 0.1, 50.0);
    addExport<Estt>("Estt", 9.0, 4.0);
    addExport<GetDFNormal>("GetDFNormal", 1.96, 0.0, 1.0);
    addExport<GetInvNormal>("GetInvNormal", 0.975);
    addExport<GetDFT>("GetDFT", 2.228, 10.0);
    addExport<GetDFF>("GetDFF", 4.96, 1.0, 10.0);
    addExport<GetDFF>("GetDFF_df1e5", 1.0, 1e5, 1e5);
    addExport<GetDFChisq>("GetDFChisq", 3.841, 1.0);
    addExport<GetDFChisq>("GetDFChisq_df1e4", 1e4, 1e4);
    addExport<GetR>("GetR", 10.0, 40.0, 70.0, 12.0, 15.0, 3.0);
    addExport<EstChi>("EstChi", 9.0, 3.0);
    addExport<EstinvChi>("EstinvChi", 9.0, 3.0);
    addExport<EstF>("EstF", 4.0, 9.0, 1.0);
    addExport<Getd>("Getd", 2.0, 41.0);
    addExport<NormalScore>("NormalScore", 5.0, 1.0);
    addExport<WValue>("WValue", 2.0);
    addExport<GetDFPoisson>("GetDFPoisson", 2.0, 3.0);
    addExport<GetDFPoisson>("GetDFPoisson_lambda1e4", 1e4, 1e4);
    addExport<gammq>("gammq", 3.0, 2.0);
    addExport<ChisqF>("ChisqF", 2.0, 3.0);
    addExport<FF>("FF", 1.0, 5.0, 10.0);
    addExport<TF>("TF", 0.0, 5.0);
    addExport<NormalF>("NormalF", 0.0, 0.0, 1.0);
    addExport<GetDFBinomial>("GetDFBinomial", 3.0, 10.0, 0.5);
    addExport<GetDFBinomial>("GetDFBinomial_n1e7", 5e6, 1e7, 0.5);
    addExport<CVFunction>("CVFunction", 0.1, 5.0, 0.1);
    addExport<CVFunction>("CVFunction_n500", 0.1, 500.0, 0.1);
    addExport<Gamma>("Gamma", 10.0);
    addExport<CVLowBT>("CVLowBT", 9, 3);
    addExport<CVHighBT>("CVHighBT", 9, 3);
    // One step of the CV chart's limit search: the integral of the CV density from 0 to a
    // trial point with 10 000 panels.
    addExport<Simpson38>("Simpson38_cv_search_step", 0.0, 0.19, 10000.0, 5.0, 0.1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
