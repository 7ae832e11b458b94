// Worksheet editing at size: a paste of 100,000 rows x 10 numbers of tab
// text, and a bold and a colour command on a whole column of a
// 1,000,000-row sheet, with the blocks copied back out. Goals: each under
// 300 ms (read by people, not by CI).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/grid/sheet.h"
#include "platform/numtext/numtext.h"

namespace {

using tarvo::grid::CellFormat;
using tarvo::grid::FormatMember;
using tarvo::grid::kAll;
using tarvo::grid::Sheet;

std::string numbersText(int rows, int cols) {
    std::string text;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            if (c > 1) text.push_back('\t');
            text += tarvo::numtext::formatGeneral(r * 0.125 + c);
        }
        text += "\r\n";
    }
    return text;
}

void BM_PasteNumbers(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    constexpr int kCols = 10;
    const std::string text = numbersText(rows, kCols);
    for (auto _ : state) {
        Sheet sheet;
        const Sheet::PasteSize size = sheet.pasteText(1, 1, text);
        benchmark::DoNotOptimize(size);
        benchmark::DoNotOptimize(sheet.DataRowCnt());
    }
    state.SetItemsProcessed(state.iterations() * rows * kCols);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_PasteNumbers)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_CopyBlock(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    Sheet sheet;
    sheet.pasteText(1, 1, numbersText(rows, 10));
    for (auto _ : state) {
        std::optional<std::string> text = sheet.blockText(1, kAll, 10, kAll);
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations() * rows * 10);
}
BENCHMARK(BM_CopyBlock)->Arg(100'000)->Unit(benchmark::kMillisecond);

// A format command on a whole column of a full million-row sheet: bold,
// then a colour, then the cells at the far end drawn.
void BM_FormatWholeColumn(benchmark::State& state) {
    constexpr int kRows = 1'000'000;
    Sheet sheet;
    sheet.setMaxRows(kRows);
    for (int r = 1; r <= kRows; ++r) sheet.setText(3, r, "1");
    CellFormat bold;
    bold.FontBold = true;
    CellFormat red;
    red.ForeColor = tarvo::grid::rgbColor(255, 0, 0);
    bool on = true;
    for (auto _ : state) {
        bold.FontBold = on;
        on = !on;
        sheet.setFormatRange(3, kAll, 3, kAll, FormatMember::FontBold, bold);
        sheet.setFormatRange(2, kAll, 4, kAll, FormatMember::ForeColor, red);
        benchmark::DoNotOptimize(sheet.format(3, kRows));
    }
}
BENCHMARK(BM_FormatWholeColumn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
