// The CUSUM and EWMA charts end to end: a worksheet of subgroups, the tool, the dialogs answered,
// the window filled and its chart drawn.

#include <benchmark/benchmark.h>

#include <QDialog>

#include "bench/control_chart_bench_support.h"
#include "bench/qt_bench_main.h"

namespace {

using tarvo::testing::Harness;
using namespace tarvo::bench;

// Fills range(0) subgroups of 5, then passes timeChartWindows the tool, a callback that queues
// answers for the forms the tool opens, and a callback that renders one chart of the finished
// window.
void run(benchmark::State& state, const char* tool, const char* form, bool upperChart) {
    Harness h;
    fillSubgroups(h, static_cast<int>(state.range(0)), 5);
    timeChartWindows(
        state, h, tool,
        [form](Harness& h) {
            h.ui().onForm("ControlData", [](QDialog& d) { Harness::clickButton(d, "Ok"); });
            // The options form gets a target of 10 before its OptionOk button is clicked; the
            // form's name differs between the CUSUM and EWMA tools.
            h.ui().onForm(form, [](QDialog& d) {
                Harness::setText(d, "Targettxt", "10");
                Harness::clickButton(d, "OptionOk");
            });
        },
        [upperChart](tarvo::ControlForm& w) {
            // CUSUM renders the first chart and EWMA the second, as chosen by upperChart.
            tarvo::chart::ChartView* chart = upperChart ? w.ChartOne() : w.ChartTwo();
            benchmark::DoNotOptimize(chart->RenderImage(kChartSize));
        });
}

void BM_CusumChartEndToEnd(benchmark::State& state) { run(state, "mnuCUSUM", "OptionForm", true); }
void BM_EwmaChartEndToEnd(benchmark::State& state) { run(state, "mnuEWMA", "EWMAForm", false); }
BENCHMARK(BM_CusumChartEndToEnd)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EwmaChartEndToEnd)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tarvo::bench::runWithQApplication(argc, argv); }
