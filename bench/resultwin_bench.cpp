// Making, filling and showing a control-chart window by the creation
// protocol, as an analysis does for a large block.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/resultwin/control_form.h"
#include "app/resultwin/result_grid_fit.h"
#include "app/resultwin/result_window_common.h"
#include "app/resultwin/result_window_protocol.h"
#include "app/shell/tarvo_main_mdi.h"
#include "bench/qt_bench_main.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_view.h"
#include "platform/numtext/numtext.h"

namespace {

using namespace tarvo;

// Eleven series are declared, but only series 1 to 5 are written. Series 1 to 3 are constant at
// 60, 40 and 50.
void fillChart(chart::ChartView& view, int points) {
    chart::ChartData& d = view.Chart().ChartGroups(1).Data;
    d.SetNumSeries(11);
    d.SetNumPointsAll(points);
    for (int p = 1; p <= points; ++p) {
        // p % 17 runs from 0 to 16, so value runs from 42 to 58. The test below is true only at
        // 58, where p % 17 is 16: one point in seventeen lands in series 5.
        const double value = 50 + (p % 17) - 8;
        d.SetX(1, p, p);
        d.SetY(1, p, 60);
        d.SetY(2, p, 40);
        d.SetY(3, p, 50);
        d.SetY(4, p, value);
        if (value > 57) d.SetY(5, p, value);
    }
}

// The two halves, columns 1–5 and 6–10, get the same five texts per row.
void fillGrid(grid::Sheet& sheet, int points) {
    for (int r = 1; r <= points; ++r) {
        for (int half : {0, 5}) {
            // This is the same sawtooth as the chart's series 4, written as integer text, 42 to
            // 58.
            sheet.setText(half + 1, r, std::to_string(50 + (r % 17) - 8));
            sheet.setText(half + 2, r, "60");
            sheet.setText(half + 3, r, "50");
            sheet.setText(half + 4, r, "40");
            sheet.setText(half + 5, r, "* ");
        }
    }
}

void BM_ControlFormCreateFillShow(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    // One main window is made and shown before the loop, and each iteration creates a new form
    // inside it.
    TarvoMainMDI main(QApplication::applicationDirPath());
    main.resize(1200, 900);
    main.show();
    for (auto _ : state) {
        ControlForm* window = createControlForm(main, QStringLiteral("xbar-R 관리도"),
                                                WindowKind::BothCharts, points);
        window->setGridHeaders(QStringLiteral("xbar"), QStringLiteral("R"));
        fillGrid(window->dataSheet(), points);
        fillChart(*window->ChartOne(), points);
        fillChart(*window->ChartTwo(), points);
        showResultWindow(main, *window);
        window->ChartOne()->Refresh();
        window->ChartTwo()->Refresh();
        // Reading the row count keeps the filled sheet from being optimized away.
        benchmark::DoNotOptimize(window->dataSheet().DataRowCnt());
        // Closing and processing events are left outside the timing. processEvents lets the close
        // be handled before the next form is created.
        state.PauseTiming();
        window->requestClose();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(BM_ControlFormCreateFillShow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Widening the columns of a filled result grid to their texts: every row counts, measured by the
// text shapes the sheet keeps as it is written, so a million rows cost a few milliseconds.
void BM_FitResultGridColumns(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    // The unique_ptr owns the view, since it is made with no parent.
    std::unique_ptr<grid::SheetView> view(makeResultGrid(nullptr));
    view->sheet().setMaxCols(10);
    view->sheet().setMaxRows(rows);
    fillGrid(view->sheet(), rows);
    for (auto _ : state) {
        state.PauseTiming();
        // The widths are set back before every fit, outside the timing, so each iteration widens
        // from the same narrow start.
        view->sheet().setColWidth(-1, 2);
        state.ResumeTiming();
        fitResultGridColumns(*view);
        // Reading a fitted width keeps the fit from being optimized away.
        benchmark::DoNotOptimize(view->sheet().ColWidth(1));
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_FitResultGridColumns)
    ->RangeMultiplier(10)
    ->Range(1000, 1'000'000)
    ->Unit(benchmark::kMillisecond);

// The same for a grid of statistics written as numbers (fits and residuals rounded to 10 places):
// many shapes per column, and the widest, one outlying value, half-way down.
void BM_FitResultGridColumnsOfNumbers(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    std::unique_ptr<grid::SheetView> view(makeResultGrid(nullptr));
    grid::Sheet& sheet = view->sheet();
    std::vector<double> column(static_cast<std::size_t>(rows));
    for (int c = 1; c <= 10; ++c) {
        for (int r = 0; r < rows; ++r)
            column[static_cast<std::size_t>(r)] =
                numtext::roundHalfEven(std::sin(r * 0.37 + c) * std::pow(10.0, r % 5), 10);
        // This is written after the loop, so it replaces the computed value at index rows / 2 in
        // every column and becomes the widest text.
        column[static_cast<std::size_t>(rows / 2)] = -123442213.604025;
        sheet.setNumbers(c, 1, column);
        // Right alignment is applied to every row of the column, as for numbers in a result grid.
        sheet.setTypeHAlign(c, grid::kAll, grid::kAlignRight);
    }
    for (auto _ : state) {
        state.PauseTiming();
        sheet.setColWidth(-1, 2);
        state.ResumeTiming();
        fitResultGridColumns(*view);
        benchmark::DoNotOptimize(sheet.ColWidth(1));
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_FitResultGridColumnsOfNumbers)
    ->RangeMultiplier(10)
    ->Range(1000, 1'000'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tarvo::bench::runWithQApplication(argc, argv); }
