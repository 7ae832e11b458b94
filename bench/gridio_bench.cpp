// Saving and reading back worksheets of growing size in the grid's own file,
// and parsing delimited text of as many rows: both must stay proportional to
// the cells used.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/grid/sheet.h"
#include "platform/gridio/delimited_text.h"
#include "platform/gridio/grid_file.h"
#include "platform/gridio/xls_reader.h"
#include "platform/gridio/xls_writer.h"

#include <QDir>
#include <QTemporaryDir>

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

// The largest sheet a workbook holds: 65,536 rows of ten numbers.
tarvo::gridio::CellTable numberTable(int rows) {
    tarvo::gridio::CellTable table;
    table.rows.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < 10; ++c) row.push_back(std::to_string(r * 10 + c) + ".5");
        table.rows.push_back(std::move(row));
    }
    return table;
}

void BM_ExportExcel(benchmark::State& state) {
    const auto table = numberTable(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("export.xls"));
    for (auto _ : state) benchmark::DoNotOptimize(tarvo::gridio::saveExcelWorkbook(path, table, QStringLiteral("Sheet1")));
    state.SetItemsProcessed(state.iterations() * state.range(0) * 10);
}
BENCHMARK(BM_ExportExcel)->Arg(65536)->Unit(benchmark::kMillisecond);

void BM_ImportExcel(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("import.xls"));
    tarvo::gridio::saveExcelWorkbook(path, numberTable(static_cast<int>(state.range(0))), QStringLiteral("Sheet1"));
    for (auto _ : state) {
        tarvo::gridio::CellTable table;
        benchmark::DoNotOptimize(tarvo::gridio::readExcelFirstSheet(path, table));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 10);
}
BENCHMARK(BM_ImportExcel)->Arg(65536)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
