// What the control-chart window benchmarks share: reproducible worksheet data and the timed
// loop of one chart command, from the tool click to the drawn window.
#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>

#include "app/resultwin/control_form.h"
#include "app/resultwin/result_services.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "testing/harness.h"

namespace tarvo::bench {

// A window's usual chart size.
inline const QSize kChartSize(800, 300);

// A small linear congruential generator: the same data in every run, values in [0, 1).
struct Lcg {
    std::uint64_t state = 12345;
    double next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 40) / static_cast<double>(1ULL << 24);
    }
};

inline void putNumber(grid::Sheet& sheet, int col, int row, double v) {
    sheet.setText(col, row, QString::number(v, 'g', 10).toStdString());
}

// `rows` subgroups of `columns` measurements around 10, selected as one block.
inline void fillSubgroups(testing::Harness& h, int rows, int columns) {
    Lcg lcg;
    grid::Sheet& sheet = h.sheet();
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c) putNumber(sheet, c, r, 10.0 + lcg.next() - 0.5);
    h.selectBlock(1, 1, columns, rows);
}

// Every dialog a control chart may ask, answered as a user keeping the defaults would: limits
// from the data, labels by order, the target 10, the sample size 50, the CV estimated.
inline void answerControlDialogs(testing::Harness& h) {
    h.ui().onForm("ControlTwoLimit", [](QDialog& d) { testing::Harness::clickButton(d, "Okay"); });
    h.ui().onForm("ControlLimit", [](QDialog& d) { testing::Harness::clickButton(d, "Okay"); });
    h.ui().onForm("ControlData", [](QDialog& d) { testing::Harness::clickButton(d, "Ok"); });
    h.ui().onForm("Selection", [](QDialog& d) { testing::Harness::clickButton(d, "SelOk"); });
    h.ui().onForm("PnSubForm", [](QDialog& d) {
        testing::Harness::setText(d, "Pntxt", "50");
        testing::Harness::clickButton(d, "PnOk");
    });
    h.ui().onForm("OptionForm", [](QDialog& d) {
        testing::Harness::setText(d, "Targettxt", "10");
        testing::Harness::clickButton(d, "OptionOk");
    });
    h.ui().onForm("EWMAForm", [](QDialog& d) {
        testing::Harness::setText(d, "Targettxt", "10");
        testing::Harness::clickButton(d, "OptionOk");
    });
    h.ui().onForm("CVEstimation", [](QDialog& d) { testing::Harness::clickButton(d, "SelectOk"); });
}

// Times `tool` on the worksheet's block: `answer` sets up the dialogs' answers before each
// click, `draw` draws the new window's charts now rather than at the next turn of the event
// loop. The window is closed again outside the timing.
template <class Answer, class Draw>
void timeChartWindows(benchmark::State& state, testing::Harness& h, const char* tool,
                      Answer answer, Draw draw) {
    ChildWindow* worksheet = h.main().activeChild();
    for (auto _ : state) {
        answer(h);
        h.click(tool);
        ControlForm* w = resultServices(h.main()).CurrentControlForm.data();
        if (!w) {
            state.SkipWithError("no window");
            break;
        }
        draw(*w);
        benchmark::DoNotOptimize(w->dataSheet().text(1, 1));

        state.PauseTiming();
        h.closeActiveWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        h.main().activateChild(worksheet);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace tarvo::bench
