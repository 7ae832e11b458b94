// The worksheet at import size: a column of a million numbers written, its
// extent read, and read back as numbers; a format on a whole column of a
// million-row sheet. Goals: the column read well under 200 ms, the filled
// sheet under 100 MB (counter sheet_MB, from the resident set).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/peak_memory.h"
#include "platform/grid/sheet.h"
#include "platform/numtext/numtext.h"

namespace {

using tarvo::grid::Sheet;

constexpr int kRows = 1'000'000;

// Resident memory of the process in bytes.
double residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

void fillColumn(Sheet& sheet, int col, int rows) {
    sheet.setMaxRows(rows);
    for (int r = 1; r <= rows; ++r)
        sheet.setText(col, r, tarvo::numtext::formatGeneral(r * 0.25 - 1000.0));
}

// The second argument 1: the sheet counts its text shapes, as a result grid does.
void BM_FillColumn(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    double grown = 0;
    for (auto _ : state) {
        const double before = residentBytes();
        auto sheet = std::make_unique<Sheet>();
        sheet->setKeepsTextShapes(state.range(1) == 1);
        fillColumn(*sheet, 1, rows);
        benchmark::DoNotOptimize(sheet->DataRowCnt());
        grown = residentBytes() - before;
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
    state.counters["sheet_MB"] = grown / (1024.0 * 1024.0);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_FillColumn)->Args({kRows, 0})->Args({kRows, 1})->Unit(benchmark::kMillisecond);

// The way an analysis reads its block: the extent, then each cell's text
// tested and read as a number.
void BM_ReadColumnAsNumbers(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    Sheet sheet;
    fillColumn(sheet, 1, rows);
    for (auto _ : state) {
        const int last = sheet.DataRowCnt();
        double sum = 0;
        int count = 0;
        for (int r = 1; r <= last; ++r) {
            if (auto v = tarvo::numtext::parseNumber(sheet.text(1, r))) {
                sum += *v;
                ++count;
            }
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ReadColumnAsNumbers)->Arg(kRows)->Unit(benchmark::kMillisecond);

// A result column written as numbers in one call (as the result grids write their statistics):
// the peak memory per cell while it is written and held (counter peak_bytes_per_cell). The
// second argument 1: the sheet counts its text shapes, as a result grid does.
void BM_SetNumbersColumn(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    std::vector<double> values(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) values[static_cast<std::size_t>(r)] = r * 0.25 - 1000.0;
    double grown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const tarvo::bench::PeakMemory peak;
        state.ResumeTiming();
        auto sheet = std::make_unique<Sheet>();
        sheet->setKeepsTextShapes(state.range(1) == 1);
        sheet->setNumbers(1, 1, values);
        benchmark::DoNotOptimize(sheet->DataRowCnt());
        state.PauseTiming();
        grown = peak.grownBytes();
        sheet.reset();
        state.ResumeTiming();
    }
    state.counters["peak_bytes_per_cell"] = grown / rows;
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_SetNumbersColumn)->Args({kRows, 0})->Args({kRows, 1})->Unit(benchmark::kMillisecond);

void BM_DataRowCnt(benchmark::State& state) {
    Sheet sheet;
    fillColumn(sheet, 1, kRows);
    for (auto _ : state) benchmark::DoNotOptimize(sheet.DataRowCnt());
}
BENCHMARK(BM_DataRowCnt);

// A bold, coloured whole column on a million-row sheet, then one cell's
// resolved format read.
void BM_FormatWholeColumn(benchmark::State& state) {
    Sheet sheet;
    sheet.setMaxRows(kRows);
    sheet.setMaxCols(kRows);
    for (auto _ : state) {
        sheet.setFontBold(3, -1, true);
        sheet.setForeColor(3, -1, tarvo::grid::rgbColor(255, 0, 0));
        benchmark::DoNotOptimize(sheet.format(3, kRows).FontBold);
    }
}
BENCHMARK(BM_FormatWholeColumn);

}  // namespace

BENCHMARK_MAIN();
