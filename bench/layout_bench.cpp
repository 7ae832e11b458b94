// Laying out a grid whose Sheet stores a size for each of n rows (or columns), as result
// windows and design sheets do: the time from the Sheet's sizes to the shown view's sections.
// Goal: linear in n (10^6 sizes well under a second); one resize per section through Qt costs a
// pass over every section position each, which never finishes at 10^6.
//   Uniform: every section stored at one size (a result table).
//   Mixed: a third of the sections at a second size, so that they are resized one by one.

#include <benchmark/benchmark.h>

#include <QHeaderView>

#include "bench/qt_bench_main.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_model.h"
#include "platform/grid/sheet_view.h"

namespace {

using tarvo::grid::Sheet;
using tarvo::grid::SheetView;

enum class Axis { Rows, Cols };
enum class Pattern { Uniform, Mixed };

void store(Sheet& sheet, Axis axis, Pattern pattern, int n) {
    for (int i = 1; i <= n; ++i) {
        const bool second = pattern == Pattern::Mixed && i % 3 == 0;
        if (axis == Axis::Rows)
            sheet.setRowHeight(i, second ? 24 : 15);
        else
            sheet.setColWidth(i, second ? 20 : 12);
    }
}

void layout(benchmark::State& state, Axis axis, Pattern pattern) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto view = std::make_unique<SheetView>();
        view->resize(800, 600);
        view->show();
        Sheet& sheet = view->sheet();
        if (axis == Axis::Rows)
            sheet.setMaxRows(n);
        else
            sheet.setMaxCols(n);
        view->sheetModel()->syncNow();  // the extent, laid out at the default size
        store(sheet, axis, pattern, n);
        state.ResumeTiming();

        view->sheetModel()->syncNow();
        QHeaderView* header =
            axis == Axis::Rows ? view->verticalHeader() : view->horizontalHeader();
        benchmark::DoNotOptimize(header->sectionPosition(n - 1));

        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

int main(int argc, char** argv) {
    return tarvo::bench::runWithQApplication(argc, argv, [] {
        const struct {
            const char* name;
            Axis axis;
            Pattern pattern;
        } cases[] = {
            {"BM_Layout/RowsUniform", Axis::Rows, Pattern::Uniform},
            {"BM_Layout/RowsMixed", Axis::Rows, Pattern::Mixed},
            {"BM_Layout/ColsUniform", Axis::Cols, Pattern::Uniform},
            {"BM_Layout/ColsMixed", Axis::Cols, Pattern::Mixed},
        };
        for (const auto& c : cases)
            benchmark::RegisterBenchmark(c.name,
                                         [axis = c.axis, pattern = c.pattern](benchmark::State& s) {
                                             layout(s, axis, pattern);
                                         })
                ->RangeMultiplier(10)
                ->Range(10'000, 1'000'000)
                ->Unit(benchmark::kMillisecond);
    });
}
