// A worksheet session at import size, end to end: a column of 1,000,000 numbers pasted from the
// clipboard, then the descriptive statistics and the histogram of it, each window filled and
// shown and the histogram drawn (goal: under 600 ms in all).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <random>

#include "app/resultwin/data_chart.h"
#include "app/shell/tarvo_main_mdi.h"
#include "bench/qt_bench_main.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "platform/numtext/numtext.h"
#include "testing/harness.h"

namespace {

using tarvo::testing::Harness;

QString columnText(int rows) {
    std::mt19937 rng(12345);
    std::normal_distribution<double> normal(10.0, 0.2);
    std::string text;
    for (int r = 0; r < rows; ++r) {
        text += tarvo::numtext::formatFixed(normal(rng), 4);
        text += "\r\n";
    }
    return QString::fromStdString(text);
}

void BM_PasteStatisticsHistogram(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    Harness h;
    tarvo::ChildWindow* worksheet = h.main().activeChild();
    QGuiApplication::clipboard()->setText(columnText(rows));
    for (auto _ : state) {
        h.selectCell(1, 1);
        h.click("mnuPaste");
        h.selectBlock(1, 1, 1, rows);
        h.click("mnuBasicStat");
        h.main().activateChild(worksheet);
        h.click("mnuHistogram");
        auto* histogram = qobject_cast<tarvo::DataChart*>(h.main().activeChild());
        if (!histogram || !histogram->DataChartView()) {
            state.SkipWithError("no histogram window");
            break;
        }
        benchmark::DoNotOptimize(histogram->DataChartView()->RenderImage(QSize(800, 500)));

        state.PauseTiming();
        // Both result windows closed, the worksheet emptied for the next paste.
        for (int open = 2; open > 0; --open) {
            for (tarvo::ChildWindow* w : h.main().childWindows())
                if (w != worksheet) {
                    h.main().activateChild(w);
                    h.closeActiveWindow();
                    break;
                }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        h.main().activateChild(worksheet);
        h.sheet().ClearRange(tarvo::grid::kAll, tarvo::grid::kAll, tarvo::grid::kAll,
                             tarvo::grid::kAll);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_PasteStatisticsHistogram)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tarvo::bench::runWithQApplication(argc, argv); }
