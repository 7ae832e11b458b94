// Every control-chart window end to end at production size: a worksheet of subgroups (or
// samples), the tool, its dialogs answered, the window filled and shown and its charts drawn at
// a window's usual size. The shared window code serves them all, so each should stay
// interactive at 100,000 subgroups.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QSize>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/resultwin/control_form.h"
#include "app/resultwin/result_services.h"
#include "bench/qt_bench_main.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "testing/harness.h"

namespace {

using tarvo::testing::Harness;

const QSize kChartSize(800, 300);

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

struct Lcg {
    std::uint64_t state = 12345;
    double next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 40) / static_cast<double>(1ULL << 24);
    }
};

void fillSheet(Harness& h, Data data, int rows) {
    Lcg lcg;
    tarvo::grid::Sheet& sheet = h.sheet();
    const auto put = [&sheet](int c, int r, double v) {
        sheet.setText(c, r, QString::number(v, 'g', 10).toStdString());
    };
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

// Every dialog a control chart may ask, answered as a user keeping the defaults would: limits
// from the data, labels by order, the target 10, the sample size 50, the CV estimated.
void answerDialogs(Harness& h) {
    h.ui().onForm("ControlTwoLimit", [](QDialog& d) { Harness::clickButton(d, "Okay"); });
    h.ui().onForm("ControlLimit", [](QDialog& d) { Harness::clickButton(d, "Okay"); });
    h.ui().onForm("ControlData", [](QDialog& d) { Harness::clickButton(d, "Ok"); });
    h.ui().onForm("Selection", [](QDialog& d) { Harness::clickButton(d, "SelOk"); });
    h.ui().onForm("PnSubForm", [](QDialog& d) {
        Harness::setText(d, "Pntxt", "50");
        Harness::clickButton(d, "PnOk");
    });
    h.ui().onForm("OptionForm", [](QDialog& d) {
        Harness::setText(d, "Targettxt", "10");
        Harness::clickButton(d, "OptionOk");
    });
    h.ui().onForm("EWMAForm", [](QDialog& d) {
        Harness::setText(d, "Targettxt", "10");
        Harness::clickButton(d, "OptionOk");
    });
    h.ui().onForm("CVEstimation", [](QDialog& d) { Harness::clickButton(d, "SelectOk"); });
}

void run(benchmark::State& state, const Kind& kind) {
    Harness h;
    const int rows = static_cast<int>(state.range(0));
    fillSheet(h, kind.data, rows);
    tarvo::ChildWindow* worksheet = h.main().activeChild();

    for (auto _ : state) {
        answerDialogs(h);
        h.click(kind.tool);
        tarvo::ControlForm* w = tarvo::resultServices(h.main()).CurrentControlForm.data();
        if (!w) {
            state.SkipWithError("no window");
            break;
        }
        // Drawn now, at a window's usual size, rather than at the next turn of the event loop.
        for (tarvo::chart::ChartView* chart : {w->ChartOne(), w->ChartTwo()})
            if (chart && chart->isVisible())
                benchmark::DoNotOptimize(chart->RenderImage(kChartSize));
        benchmark::DoNotOptimize(w->dataSheet().text(1, 1));

        state.PauseTiming();
        h.closeActiveWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        h.main().activateChild(worksheet);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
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
