// The CUSUM and EWMA charts end to end: a worksheet of subgroups, the tool, the dialogs answered,
// the window filled and its chart drawn.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QSize>
#include <cstdint>

#include "app/resultwin/control_form.h"
#include "app/resultwin/result_services.h"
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

void run(benchmark::State& state, const char* tool, const char* form, bool upperChart) {
    Harness h;
    const int rows = static_cast<int>(state.range(0));
    fillSubgroups(h, rows, 5);
    tarvo::ChildWindow* worksheet = h.main().activeChild();

    for (auto _ : state) {
        h.ui().onForm("ControlData", [](QDialog& d) { Harness::clickButton(d, "Ok"); });
        h.ui().onForm(form, [](QDialog& d) {
            Harness::setText(d, "Targettxt", "10");
            Harness::clickButton(d, "OptionOk");
        });
        h.click(tool);
        tarvo::ControlForm* w = tarvo::resultServices(h.main()).CurrentControlForm.data();
        if (!w) {
            state.SkipWithError("no window");
            break;
        }
        // Drawn now, at a window's usual size, rather than at the next turn of the event loop.
        tarvo::chart::ChartView* chart = upperChart ? w->ChartOne() : w->ChartTwo();
        benchmark::DoNotOptimize(chart->RenderImage(kChartSize));
        benchmark::DoNotOptimize(w->dataSheet().text(1, 1));

        state.PauseTiming();
        h.closeActiveWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        h.main().activateChild(worksheet);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CusumChartEndToEnd(benchmark::State& state) { run(state, "mnuCUSUM", "OptionForm", true); }
void BM_EwmaChartEndToEnd(benchmark::State& state) { run(state, "mnuEWMA", "EWMAForm", false); }
BENCHMARK(BM_CusumChartEndToEnd)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EwmaChartEndToEnd)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tarvo::bench::runWithQApplication(argc, argv); }
