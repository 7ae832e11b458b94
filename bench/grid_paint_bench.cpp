// Painting the view of a grid of a million rows, as a repaint (Page Down, a resize) does: the
// view with its headers, once laid out. Goal: every case costs what the ordinary one costs, a
// screenful of cells, however many rows lie off the screen and whatever sizes they have.
//   Ordinary: every row at the default height.
//   TinyDefaultFromFile: a grid file whose default row height is 7.09e-308, read as the program
//     reads a document's grid.
//   RowsOfNoHeight: five rows of their own height, every other row of none.
//   MergedRowHeader: one row title over every row, merged down the row header.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/qt_bench_main.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_model.h"
#include "platform/grid/sheet_view.h"
#include "platform/gridio/grid_file.h"

namespace {

using tarvo::grid::kHeaderCol;
using tarvo::grid::Sheet;
using tarvo::grid::SheetView;

constexpr int kRows = 1'000'000;
constexpr int kCols = 10;

enum class Case { Ordinary, TinyDefaultFromFile, RowsOfNoHeight, MergedRowHeader };

void fill(Sheet& sheet, Case c) {
    sheet.setMaxRows(kRows);
    sheet.setMaxCols(kCols);
    for (int r = 1; r <= 5; ++r) {
        sheet.setRowHeight(r, 17);
        for (int col = 1; col <= kCols; ++col) sheet.setText(col, r, "12.5");
    }
    switch (c) {
        case Case::Ordinary:
            break;
        case Case::TinyDefaultFromFile: {
            tarvo::gridio::GridFile file = tarvo::gridio::captureGridFile(sheet);
            file.defaultRowHeight = 7.09e-308;
            tarvo::gridio::loadSheetFromBytes(tarvo::gridio::saveGridFile(file), sheet);
            break;
        }
        case Case::RowsOfNoHeight:
            // No default is 0: every row past the first five is given 0 of its own, one run.
            for (int r = 6; r <= kRows; ++r) sheet.setRowHeight(r, 0);
            break;
        case Case::MergedRowHeader: {
            std::vector<Sheet::CellText> titles;
            titles.reserve(kRows);
            for (int r = 1; r <= kRows; ++r) titles.push_back({kHeaderCol, r, "B 인자  1수준"});
            sheet.setTexts(titles);
            sheet.setMergeDown(kHeaderCol, true);
            break;
        }
    }
}

void repaint(benchmark::State& state, Case c) {
    auto view = std::make_unique<SheetView>();
    view->resize(800, 600);
    fill(view->sheet(), c);
    view->sheetModel()->syncNow();
    view->show();
    for (auto _ : state) benchmark::DoNotOptimize(view->grab());
}

}  // namespace

int main(int argc, char** argv) {
    return tarvo::bench::runWithQApplication(argc, argv, [] {
        const struct {
            const char* name;
            Case c;
        } cases[] = {
            {"BM_Repaint/Ordinary", Case::Ordinary},
            {"BM_Repaint/TinyDefaultFromFile", Case::TinyDefaultFromFile},
            {"BM_Repaint/RowsOfNoHeight", Case::RowsOfNoHeight},
            {"BM_Repaint/MergedRowHeader", Case::MergedRowHeader},
        };
        for (const auto& c : cases)
            benchmark::RegisterBenchmark(c.name, [c = c.c](benchmark::State& s) { repaint(s, c); })
                ->Unit(benchmark::kMillisecond);
    });
}
