// Every control-chart window end to end at production size: a worksheet of subgroups (or
// samples), the tool, its dialogs answered, the window filled and shown and its charts drawn at
// a window's usual size. The shared window code serves them all, so each should stay
// interactive at 100,000 subgroups.

#include <benchmark/benchmark.h>

#include <QDialog>
#include <cmath>

#include "bench/control_chart_bench_support.h"
#include "bench/qt_bench_main.h"

namespace {

using tarvo::testing::Harness;
using namespace tarvo::bench;

// What the worksheet holds for a chart kind.
enum class Data {
    Measurements,  // 5 columns around 10
    Individuals,   // 1 column around 10
    Counts,        // 1 column of counts 0 … 5
    SizedCounts,   // sample sizes 50 … 99 and their counts 0 … 5
};

struct Kind {
    const char* name;
    const char* tool;
    Data data;
};

constexpr Kind kKinds[] = {
    {"XbarS", "mnuBarXS", Data::Measurements},
    {"XMR", "mnuX-Rs", Data::Individuals},
    {"P", "mnuP", Data::SizedCounts},
    {"Np", "mnuPn", Data::Counts},
    {"C", "mnuC", Data::Counts},
    {"U", "mnuU", Data::SizedCounts},
    {"Cusum", "mnuCUSUM", Data::Measurements},
    {"Ewma", "mnuEWMA", Data::Measurements},
    {"Ma", "mnuMA", Data::Measurements},
    {"Cv", "mnuCV", Data::Measurements},
};

void fillSheet(Harness& h, Data data, int rows) {
    Lcg lcg;
    tarvo::grid::Sheet& sheet = h.sheet();
    const auto put = [&sheet](int c, int r, double v) { putNumber(sheet, c, r, v); };
    int columns = 1;
    for (int r = 1; r <= rows; ++r) {
        switch (data) {
            case Data::Measurements:
                columns = 5;
                for (int c = 1; c <= columns; ++c) put(c, r, 10.0 + lcg.next() - 0.5);
                break;
            case Data::Individuals:
                put(1, r, 10.0 + lcg.next() - 0.5);
                break;
            case Data::Counts:
                put(1, r, std::floor(lcg.next() * 6.0));
                break;
            case Data::SizedCounts:
                columns = 2;
                put(1, r, 50.0 + std::floor(lcg.next() * 50.0));
                put(2, r, std::floor(lcg.next() * 6.0));
                break;
        }
    }
    h.selectBlock(1, 1, columns, rows);
}

void run(benchmark::State& state, const Kind& kind) {
    Harness h;
    fillSheet(h, kind.data, static_cast<int>(state.range(0)));
    timeChartWindows(state, h, kind.tool, answerControlDialogs, [](tarvo::ControlForm& w) {
        for (tarvo::chart::ChartView* chart : {w.ChartOne(), w.ChartTwo()})
            if (chart && chart->isVisible())
                benchmark::DoNotOptimize(chart->RenderImage(kChartSize));
    });
}

}  // namespace

int main(int argc, char** argv) {
    return tarvo::bench::runWithQApplication(argc, argv, [] {
        for (const Kind& kind : kKinds) {
            const std::string name = std::string("BM_ControlChartWindow/") + kind.name;
            benchmark::RegisterBenchmark(name.c_str(),
                                         [&kind](benchmark::State& s) { run(s, kind); })
                ->Arg(100000)
                ->Unit(benchmark::kMillisecond);
        }
    });
}
