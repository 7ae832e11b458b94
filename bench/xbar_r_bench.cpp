// The x̄-R chart end to end: a worksheet of subgroups, the tool, both dialogs answered, the
// window filled and both charts drawn.

#include <benchmark/benchmark.h>

#include <QDialog>

#include "app/ctlchart/control_chart_commands.h"
#include "app/xbar_r/xbar_r_commands.h"
#include "bench/control_chart_bench_support.h"
#include "bench/qt_bench_main.h"

namespace {

using tarvo::testing::Harness;
using namespace tarvo::bench;

// The control-chart and x̄-R commands are bound to the main window before the data is filled and
// timing begins, so that the tool can be run by its name.
void BM_XbarRChartEndToEnd(benchmark::State& state) {
    Harness h;
    tarvo::bindControlChartCommands(h.main());
    tarvo::bindXbarRCommands(h.main());
    fillSubgroups(h, static_cast<int>(state.range(0)), 5);
    timeChartWindows(
        state, h, "mnuBarX-R",
        [](Harness& h) {
            // Both forms are answered with their default settings through their Okay and Ok
            // buttons.
            h.ui().onForm("ControlTwoLimit", [](QDialog& d) { Harness::clickButton(d, "Okay"); });
            h.ui().onForm("ControlData", [](QDialog& d) { Harness::clickButton(d, "Ok"); });
        },
        [](tarvo::ControlForm& w) {
            // Each iteration renders both charts, so the timing covers drawing the two of them.
            benchmark::DoNotOptimize(w.ChartOne()->RenderImage(kChartSize));
            benchmark::DoNotOptimize(w.ChartTwo()->RenderImage(kChartSize));
        });
}
BENCHMARK(BM_XbarRChartEndToEnd)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tarvo::bench::runWithQApplication(argc, argv); }
