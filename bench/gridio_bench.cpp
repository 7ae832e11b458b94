// Saving and reading back worksheets of growing size in the grid's own file,
// and parsing delimited text of as many rows: both must stay proportional to
// the cells used.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/grid/sheet.h"
#include "platform/gridio/delimited_text.h"
#include "platform/gridio/grid_file.h"

namespace {

void fillColumns(tarvo::grid::Sheet& sheet, int rows) {
    for (int r = 1; r <= rows; ++r) {
        sheet.setText(1, r, std::to_string(r * 0.25));
        sheet.setText(2, r, "측정");
    }
}

void BM_SaveGridFile(benchmark::State& state) {
    tarvo::grid::Sheet sheet;
    fillColumns(sheet, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(tarvo::gridio::saveSheetToBytes(sheet));
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_SaveGridFile)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);

void BM_LoadGridFile(benchmark::State& state) {
    tarvo::grid::Sheet sheet;
    fillColumns(sheet, static_cast<int>(state.range(0)));
    const QByteArray bytes = tarvo::gridio::saveSheetToBytes(sheet);
    for (auto _ : state) {
        tarvo::grid::Sheet loaded;
        benchmark::DoNotOptimize(tarvo::gridio::loadSheetFromBytes(bytes, loaded));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_LoadGridFile)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);

void BM_ParseDelimited(benchmark::State& state) {
    QString text;
    for (int r = 0; r < state.range(0); ++r) text += QStringLiteral("%1,\"a,b\",측정\r\n").arg(r);
    for (auto _ : state) benchmark::DoNotOptimize(tarvo::gridio::parseDelimited(text, QChar(u',')));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseDelimited)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
