// Saving and reading back worksheets of growing size in the grid's own file,
// and parsing delimited text of as many rows: both must stay proportional to
// the cells used.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <string>

#include "platform/grid/sheet.h"
#include "platform/gridio/delimited_text.h"
#include "platform/gridio/grid_file.h"
#include "platform/gridio/xls_reader.h"
#include "platform/gridio/xls_writer.h"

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
    table.cells.reserve(static_cast<std::size_t>(rows) * 10);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < 10; ++c) {
            table.cells.push_back({static_cast<std::size_t>(r), static_cast<std::size_t>(c),
                                   std::to_string(r * 10 + c) + ".5"});
        }
    }
    return table;
}

void BM_ExportExcel(benchmark::State& state) {
    const auto table = numberTable(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("export.xls"));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            tarvo::gridio::saveExcelWorkbook(path, table, QStringLiteral("Sheet1")));
    state.SetItemsProcessed(state.iterations() * state.range(0) * 10);
}
BENCHMARK(BM_ExportExcel)->Arg(65536)->Unit(benchmark::kMillisecond);

// Reading the workbook's first sheet, and the whole import: read, then
// written into a worksheet.
void BM_ReadExcel(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("import.xls"));
    tarvo::gridio::saveExcelWorkbook(path, numberTable(static_cast<int>(state.range(0))),
                                     QStringLiteral("Sheet1"));
    for (auto _ : state) {
        tarvo::gridio::CellTable table;
        benchmark::DoNotOptimize(tarvo::gridio::readExcelFirstSheet(path, table));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 10);
}
BENCHMARK(BM_ReadExcel)->Arg(65536)->Unit(benchmark::kMillisecond);

void BM_ImportExcel(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("import.xls"));
    tarvo::gridio::saveExcelWorkbook(path, numberTable(static_cast<int>(state.range(0))),
                                     QStringLiteral("Sheet1"));
    for (auto _ : state) {
        tarvo::grid::Sheet sheet;
        tarvo::gridio::CellTable table;
        benchmark::DoNotOptimize(tarvo::gridio::readExcelFirstSheet(path, table));
        tarvo::gridio::replaceDataCells(sheet, table);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 10);
}
BENCHMARK(BM_ImportExcel)->Arg(65536)->Unit(benchmark::kMillisecond);

// The peak of the resident memory since the last reset (Linux: VmHWM, reset
// through clear_refs), in bytes; 0 where the system does not tell.
void resetPeakMemory() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}
qint64 statusKiB(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(static_cast<qsizetype>(std::strlen(key)))
                .trimmed()
                .split(' ')
                .first()
                .toLongLong();
    }
    return 0;
}

// Export of a worksheet whose two cells lie at (1, 1) and (1000, 1,000,000):
// as text (a million lines) and as a workbook (refused: more rows than a
// sheet holds). Time and memory follow the cells, not the extent between
// them; peak_MiB is the growth of the resident memory over the run.
void BM_ExportFarApartCells(benchmark::State& state) {
    tarvo::grid::Sheet sheet;
    sheet.setText(1, 1, "1");
    sheet.setText(1000, 1000000, "2");
    QTemporaryDir dir;
    const QString text = QDir(dir.path()).filePath(QStringLiteral("far.txt"));
    const QString book = QDir(dir.path()).filePath(QStringLiteral("far.xls"));
    const bool excel = state.range(0) == 1;
    resetPeakMemory();
    const qint64 before = statusKiB("VmRSS:");
    for (auto _ : state) {
        const tarvo::gridio::CellTable cells = tarvo::gridio::readDataCells(sheet);
        if (excel)
            benchmark::DoNotOptimize(
                tarvo::gridio::saveExcelWorkbook(book, cells, QStringLiteral("Tarvo 2.0")));
        else
            benchmark::DoNotOptimize(tarvo::gridio::saveDelimitedFile(text, QChar(u','), cells));
    }
    state.counters["peak_MiB"] = static_cast<double>(statusKiB("VmHWM:") - before) / 1024.0;
    state.SetLabel(excel ? "xls" : "text");
}
BENCHMARK(BM_ExportFarApartCells)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One row of a million numbers (a 2 MB text file, or pasted): each cell in a
// column of its own.
void BM_ImportOneLongRow(benchmark::State& state) {
    QString line;
    for (int c = 0; c < state.range(0); ++c) {
        if (c) line += QLatin1Char(',');
        line += QString::number(c % 10);
    }
    resetPeakMemory();
    const qint64 before = statusKiB("VmRSS:");
    for (auto _ : state) {
        tarvo::grid::Sheet sheet;
        tarvo::gridio::replaceDataCells(sheet, tarvo::gridio::parseDelimited(line, QChar(u',')));
        benchmark::DoNotOptimize(sheet.cellCount());
    }
    state.counters["peak_MiB"] = static_cast<double>(statusKiB("VmHWM:") - before) / 1024.0;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImportOneLongRow)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
