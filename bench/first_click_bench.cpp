// The first click as a user meets it: each run starts a fresh process of this program, which
// starts the main window, pastes the worksheet's data through the clipboard, answers the dialogs
// as a user keeping the defaults would, and then measures one click of a tool up to its windows
// painted: process CPU time, wall time and the peak of the resident memory. Warm repeated clicks
// are measured by the other benchmarks; this one pays for fresh memory the way the user does.
//
// Each case is a row of kCases; the reported time is the child's CPU time (manual time), the
// counters its wall time and memory. Run with --benchmark_repetitions=N for more runs; min and
// median are reported.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "bench/control_chart_bench_support.h"
#include "bench/peak_memory.h"
#include "bench/qt_bench_main.h"
#include "platform/ui/large_pages.h"
#include "platform/chart/chart_view.h"
#include "platform/numtext/numtext.h"

namespace {

using tarvo::testing::Harness;
using namespace tarvo::bench;

constexpr const char* kChildFlag = "--first-click-case=";
constexpr int kDefaultRuns = 5;

// Tab-separated rows of `columns` measurements around 10 (4 decimals, as a meter writes them).
std::string measurementRows(int rows, int columns) {
    Lcg lcg;
    std::string text;
    text.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) * 8);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (c) text += '\t';
            text += tarvo::numtext::formatFixed(10.0 + lcg.next() - 0.5, 4);
        }
        text += "\r\n";
    }
    return text;
}

// Rows of a level 1 … 5 and a measurement whose mean shifts a little with the level.
std::string levelRows(int rows) {
    Lcg lcg;
    std::string text;
    text.reserve(static_cast<std::size_t>(rows) * 10);
    for (int r = 0; r < rows; ++r) {
        const int level = 1 + r % 5;
        text += std::to_string(level);
        text += '\t';
        text += tarvo::numtext::formatFixed(10.0 + 0.01 * level + lcg.next() - 0.5, 4);
        text += "\r\n";
    }
    return text;
}

// Pastes `text` at A1. The clipboard is emptied afterwards: on a desktop its text stays with the
// program it was copied from, not in this one.
void paste(Harness& h, const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    h.selectCell(1, 1);
    h.click("mnuPaste");
    QGuiApplication::clipboard()->clear();
}

void answerControlDialogs(Harness& h) {
    h.ui().onForm("ControlTwoLimit", [](QDialog& d) { Harness::clickButton(d, "Okay"); });
    h.ui().onForm("ControlData", [](QDialog& d) { Harness::clickButton(d, "Ok"); });
    h.ui().onForm("OptionForm", [](QDialog& d) {
        Harness::setText(d, "Targettxt", "10");
        Harness::clickButton(d, "OptionOk");
    });
    h.ui().onForm("EWMAForm", [](QDialog& d) {
        Harness::setText(d, "Targettxt", "10");
        Harness::clickButton(d, "OptionOk");
    });
    h.ui().onForm("Selection", [](QDialog& d) { Harness::clickButton(d, "SelOk"); });
}

// One case: what is done before the measured stretch, and the stretch itself (the clicks).
struct FirstClickCase {
    const char* name;
    int rows;
    std::function<void(Harness&, int rows)> prepare;
    std::function<void(Harness&, int rows)> measured;
};

// A control chart of `rows` subgroups of 5, the block pasted before the click.
FirstClickCase controlChart(const char* name, const char* tool, int rows) {
    return {name, rows,
            [](Harness& h, int n) {
                paste(h, measurementRows(n, 5));
                h.selectBlock(1, 1, 5, n);
                answerControlDialogs(h);
            },
            [tool](Harness& h, int) { h.click(tool); }};
}

const std::vector<FirstClickCase>& cases() {
    static const std::vector<FirstClickCase> kCases = {
        controlChart("XbarR", "mnuBarX-R", 100'000),
        controlChart("XbarR", "mnuBarX-R", 1'000'000),
        controlChart("Cusum", "mnuCUSUM", 100'000),
        controlChart("Ewma", "mnuEWMA", 100'000),
        // The paste is part of what is measured here: a column arriving and being looked at.
        {"PasteStatisticsHistogram", 1'000'000, [](Harness&, int) {},
         [](Harness& h, int n) {
             tarvo::ChildWindow* worksheet = h.main().activeChild();
             paste(h, measurementRows(n, 1));
             h.selectBlock(1, 1, 1, n);
             h.click("mnuBasicStat");
             h.main().activateChild(worksheet);
             h.click("mnuHistogram");
         }},
        {"OnewayAnova", 1'000'000,
         [](Harness& h, int n) {
             paste(h, levelRows(n));
             h.selectBlock(1, 1, 2, n);
             answerControlDialogs(h);
         },
         [](Harness& h, int) { h.click("mnuOneway"); }},
    };
    return kCases;
}

std::string caseKey(const FirstClickCase& c) {
    return std::string(c.name) + "/" + std::to_string(c.rows);
}

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Lets the windows shown by the click be laid out and painted, as the event loop would after a
// click, and paints at once every chart shown that is still waiting for its paint.
void paintWhatWasShown(Harness& h) {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    for (tarvo::chart::ChartView* chart : h.main().findChildren<tarvo::chart::ChartView*>())
        if (chart->isVisible()) chart->repaint();
}

// The child: one case in this fresh process; prints "cpu wall peak grown" (seconds, bytes).
int runChild(const std::string& key) {
    const auto& all = cases();
    const auto it = std::find_if(all.begin(), all.end(),
                                 [&key](const FirstClickCase& c) { return caseKey(c) == key; });
    if (it == all.end()) {
        std::fprintf(stderr, "no case %s\n", key.c_str());
        return 2;
    }
    Harness h;
    it->prepare(h, it->rows);
    QCoreApplication::processEvents();

    const PeakMemory peak;
    const double cpu0 = cpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    it->measured(h, it->rows);
    paintWhatWasShown(h);
    const double cpu = cpuSeconds() - cpu0;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    const double peakTotal = static_cast<double>(statusKiB("VmHWM:")) * 1024.0;
    std::printf("%.9f %.9f %.0f %.0f\n", cpu, wall, peakTotal, peak.grownBytes());
    std::fflush(stdout);
    // The process ends here: tearing the windows down is not the user's wait.
    std::_Exit(h.main().childWindows().size() > 1 ? 0 : 3);
}

std::string selfPath() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

void runInFreshProcess(benchmark::State& state, const std::string& key) {
    const std::string command = "'" + selfPath() + "' " + kChildFlag + key;
    for (auto _ : state) {
        std::FILE* child = popen(command.c_str(), "r");
        double cpu = 0, wall = 0, peakTotal = 0, grown = 0;
        const int read =
            child ? std::fscanf(child, "%lf %lf %lf %lf", &cpu, &wall, &peakTotal, &grown) : 0;
        const int status = child ? pclose(child) : -1;
        if (read != 4 || status != 0) {
            state.SkipWithError("the child process failed or opened no window");
            break;
        }
        state.SetIterationTime(cpu);
        state.counters["wall_ms"] = wall * 1e3;
        state.counters["peak_MB"] = peakTotal / 1e6;
        state.counters["grown_MB"] = grown / 1e6;
    }
}

double minimum(const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

}  // namespace

int main(int argc, char** argv) {
    // As the program does at its start (app/main.cpp): the heap on large pages.
    tarvo::ui::restartWithLargePages(argv);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind(kChildFlag, 0) == 0) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            int childArgc = 1;
            QApplication app(childArgc, argv);
            return runChild(arg.substr(std::string(kChildFlag).size()));
        }
    }
    // Five fresh processes a case unless --benchmark_repetitions says otherwise.
    bool repetitionsGiven = false;
    for (int i = 1; i < argc; ++i)
        repetitionsGiven |= std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
    for (const FirstClickCase& c : cases()) {
        const std::string key = caseKey(c);
        auto* b =
            benchmark::RegisterBenchmark(("BM_FirstClick/" + key).c_str(),
                                         [key](benchmark::State& s) { runInFreshProcess(s, key); });
        b->UseManualTime()
            ->Iterations(1)
            ->ComputeStatistics("min", minimum)
            ->Unit(benchmark::kMillisecond);
        if (!repetitionsGiven) b->Repetitions(kDefaultRuns);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
