// The x̄-R chart end to end: a worksheet of subgroups, the tool, both dialogs answered, the
// window filled and both charts drawn.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QSize>
#include <cstdint>

#include "app/ctlchart/control_chart_commands.h"
#include "app/resultwin/control_form.h"
#include "app/resultwin/result_services.h"
#include "app/xbar_r/xbar_r_commands.h"
#include "bench/qt_bench_main.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "testing/harness.h"

namespace {

using tarvo::testing::Harness;

const QSize kChartSize(800, 300);

void fillSubgroups(Harness& h, int rows, int columns) {
    std::uint64_t state = 12345;
    tarvo::grid::Sheet& sheet = h.sheet();
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            // A small linear congruential generator: reproducible data around 10.
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            const double v =
                10.0 + static_cast<double>(state >> 40) / static_cast<double>(1ULL << 24) - 0.5;
            sheet.setText(c, r, QString::number(v, 'g', 10).toStdString());
        }
    }
    h.selectBlock(1, 1, columns, rows);
}

void BM_XbarRChartEndToEnd(benchmark::State& state) {
    Harness h;
    tarvo::bindControlChartCommands(h.main());
    tarvo::bindXbarRCommands(h.main());
    const int rows = static_cast<int>(state.range(0));
    fillSubgroups(h, rows, 5);

    for (auto _ : state) {
        h.ui().onForm("ControlTwoLimit", [](QDialog& d) { Harness::clickButton(d, "Okay"); });
        h.ui().onForm("ControlData", [](QDialog& d) { Harness::clickButton(d, "Ok"); });
        h.click("mnuBarX-R");
        tarvo::ControlForm* w = tarvo::resultServices(h.main()).CurrentControlForm.data();
        if (!w) {
            state.SkipWithError("no window");
            break;
        }
        // Drawn now, at a window's usual size, rather than at the next turn of the event loop.
        benchmark::DoNotOptimize(w->ChartOne()->RenderImage(kChartSize));
        benchmark::DoNotOptimize(w->ChartTwo()->RenderImage(kChartSize));
        benchmark::DoNotOptimize(w->dataSheet().text(1, 1));

        state.PauseTiming();
        h.closeActiveWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_XbarRChartEndToEnd)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tarvo::bench::runWithQApplication(argc, argv); }
