// A document of a 100,000 x 10 worksheet and five chart windows, stored and
// read back whole (archive, grid and chart files), as Save and Open do.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "app/document/document_file.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_window_protocol.h"
#include "app/shell/tarvo_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "app/window_stores.h"
#include "bench/qt_bench_main.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"

namespace {

using namespace tarvo;

struct Program {
    TarvoMainMDI main{QApplication::applicationDirPath()};
    std::vector<ChildWindow*> windows;

    Program() {
        registerWindowStores();
        main.MDIForm_Load();
        auto* doc = main.activeWorkSheet();
        for (int r = 1; r <= 100000; ++r)
            for (int c = 1; c <= 10; ++c) doc->sheet().setText(c, r, std::to_string(r * 0.5 + c));
        windows.push_back(doc);
        for (int w = 0; w < 5; ++w) {
            DataChart* window =
                createDataChart(main, WindowKind::ChartAndTable, QStringLiteral("히스토그램"));
            chart::ChartData& data = window->DataChartView()->Chart().ChartGroups(1).Data;
            data.SetNumSeries(2);
            data.SetNumPointsAll(1000);
            for (int p = 1; p <= 1000; ++p) data.SetY(1, p, p * 0.1);
            for (int r = 1; r <= 20; ++r) window->dataSheet().setText(1, r, std::to_string(r));
            windows.push_back(window);
        }
    }
};

// Made once and kept to the end: its windows must not outlive the
// application object, so it is never destroyed.
Program& program() {
    static Program* p = new Program;
    return *p;
}

void BM_SaveDocument(benchmark::State& state) {
    Program& p = program();
    for (auto _ : state) benchmark::DoNotOptimize(document::buildDocument(p.windows));
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);

void BM_OpenDocument(benchmark::State& state) {
    Program& p = program();
    const auto built = document::buildDocument(p.windows);
    for (auto _ : state)
        benchmark::DoNotOptimize(document::parseDocument(built ? built->bytes : QByteArray()));
}
BENCHMARK(BM_OpenDocument)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tarvo::bench::runWithQApplication(argc, argv); }
