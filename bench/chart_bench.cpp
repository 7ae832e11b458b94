// Speed of the chart layer: drawing a large line-and-symbol chart to an 800 x 600 picture
// (goal: under 100 ms at 100,000 points) and writing and reading its file (goal: under 50 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>

#include "bench/qt_bench_main.h"
#include "platform/chart/chart_file.h"
#include "platform/chart/chart_view.h"

namespace {

using namespace tarvo::chart;

// One line-and-symbol series of n points, with limit lines as a control chart has them.
Chart2D LineAndSymbolChart(int n) {
    Chart2D chart;
    ChartGroup& g = chart.ChartGroups(1);
    g.Data.SetNumSeries(3);
    g.Data.SetNumPointsAll(n);
    for (int p = 1; p <= n; ++p) {
        g.Data.SetX(1, p, p);
        g.Data.SetY(1, p, 10.0 + 3.0 * std::sin(p * 0.001) + (p % 7) * 0.1);
        g.Data.SetY(2, p, 14.0);
        g.Data.SetY(3, p, 6.0);
    }
    g.Styles(1).Line = ChartLineStyle{kLineSolid, QColor(0, 0, 255), 1.0};
    g.Styles(1).SymBol = ChartSymbolStyle{kSymbolFillCircle, QColor(0, 0, 255), 9.0};
    for (int s = 2; s <= 3; ++s) {
        g.Styles(s).Line = ChartLineStyle{kLineShortDash, QColor(255, 0, 0), 1.0};
        g.Styles(s).SymBol.Shape = kSymbolNone;
    }
    chart.Header.Text = QStringLiteral("xbar-R 관리도");
    return chart;
}

void BM_DrawLineAndSymbolChart(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ChartView view;
    view.resize(800, 600);
    const Chart2D chart = LineAndSymbolChart(n);
    for (auto _ : state) {
        view.SetChart(chart);
        QImage image = view.RenderImage(QSize(800, 600));
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DrawLineAndSymbolChart)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_ChartFileWriteAndRead(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Chart2D chart = LineAndSymbolChart(n);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.oc2"));
    for (auto _ : state) {
        Chart2D loaded;
        const bool ok = SaveChartFile(chart, path) && LoadChartFile(path, loaded);
        benchmark::DoNotOptimize(ok);
        if (!ok) state.SkipWithError("chart file round trip failed");
    }
    state.SetItemsProcessed(state.iterations() * n);
}
// A control chart of n subgroups as its window shows it: the points labelled 1 … n on the x
// axis, the limits named at the right edge. Shown in a window `width` pixels wide that the user
// resizes: each step is one redraw (goal: under 50 ms at 100,000 points). A narrow window (one
// of six tiled side by side) lays the chart out anew, giving way to its plot, at every step.
void BM_RedrawOnResize(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int width = static_cast<int>(state.range(1));
    Chart2D chart = LineAndSymbolChart(n);
    Axis& x = chart.Axes(1);
    x.AnnotationMode = kAnnotateValueLabels;
    for (int p = 1; p <= n; ++p) x.AddValueLabel(p, QString::number(p));
    Axis& limits = chart.Axes(3);
    limits.AnnotationMode = kAnnotateValueLabels;
    limits.AddValueLabel(14.0, QStringLiteral("UCL= 14.0000371"));
    limits.AddValueLabel(6.0, QStringLiteral("LCL= 5.99996290"));
    ChartView view;
    view.resize(width, 400);
    view.SetChart(chart);
    view.show();
    QApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        ++step;
        view.resize(width + (step % 2) * width / 20, 400 + (step % 2) * 20);
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RedrawOnResize)
    ->Args({10000, 800})
    ->Args({100000, 800})
    ->Args({100000, 200})
    ->Unit(benchmark::kMillisecond);

// A line graph of n jagged points drawn with a line 2 pixels wide and no symbols (goal: as
// quick as a thin line, whatever the width).
void BM_DrawThickJaggedLine(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Chart2D chart;
    ChartGroup& g = chart.ChartGroups(1);
    g.Data.SetNumSeries(1);
    g.Data.SetNumPointsAll(n);
    std::uint64_t lcg = 12345;
    for (int p = 1; p <= n; ++p) {
        lcg = lcg * 6364136223846793005ULL + 1442695040888963407ULL;
        g.Data.SetX(1, p, p);
        g.Data.SetY(1, p, static_cast<double>(lcg >> 40) / static_cast<double>(1ULL << 24));
    }
    g.Styles(1).Line = ChartLineStyle{kLineSolid, QColor(0, 0, 255), 2.0};
    g.Styles(1).SymBol.Shape = kSymbolNone;
    ChartView view;
    view.resize(800, 600);
    for (auto _ : state) {
        view.SetChart(chart);
        QImage image = view.RenderImage(QSize(800, 600));
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DrawThickJaggedLine)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ChartFileWriteAndRead)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tarvo::bench::runWithQApplication(argc, argv); }
