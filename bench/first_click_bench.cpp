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
#include <QDir>
#include <QFile>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "app/design_sheet/design_numbers.h"
#include "app/design_sheet/doe_doc.h"
#include "app/doe/design_layout.h"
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


// One case: what is done before the measured stretch, and the stretch itself (the clicks).
struct FirstClickCase {
    const char* name;
    int rows;
    std::function<void(Harness&, int rows)> prepare;
    std::function<void(Harness&, int rows)> measured;
    // Run before the measured program starts, in a program of its own (a document to open).
    std::function<void(int rows)> before = {};
};

// x = 1, 2, …; y a line with a little deterministic noise, far from zero.
std::string pairRows(int rows) {
    std::string text;
    text.reserve(static_cast<std::size_t>(rows) * 24);
    for (int i = 1; i <= rows; ++i) {
        const double y = 1000.0 + 0.5 * (i % 1000) + ((i * 7919) % 101) / 50.0;
        text += std::to_string(i);
        text += '\t';
        text += tarvo::numtext::formatGeneral(y);
        text += "\r\n";
    }
    return text;
}

QString designPath(int replicates) {
    return QDir::temp().filePath(QStringLiteral("first_click_design_%1_%2.tvo")
                                     .arg(replicates)
                                     .arg(static_cast<qint64>(getpid())));
}

// A 2^2 design sheet of `replicates` replicate columns, laid out by the program and saved.
void saveDesign(int replicates) {
    Harness h;
    tarvo::DOEDoc* doc =
        tarvo::beginDesignSheet(h.main(), QString::fromUtf8(tarvo::doe::kFactorialCaption));
    tarvo::layOutFactorialSheet(doc->sheet(), replicates, 2);
    tarvo::showDesignSheet(h.main(), *doc);
    h.main().activateChild(doc);
    h.ui().answerSaveFile(tarvo::ui::FileAnswer{designPath(replicates), 0});
    h.click("mnuSaveAs");
}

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

void preparePairs(Harness& h, int n) {
    paste(h, pairRows(n));
    h.selectBlock(1, 1, 2, n);
    h.ui().onForm("Selection", [](QDialog& d) {
        Harness::chooseRow(d, "SelList1", 0);
        Harness::chooseRow(d, "SelList2", 1);
        Harness::clickButton(d, "SelOk");
    });
}

void clickRegression(Harness& h, int) { h.click("mnuSimpleReg"); }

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
        {"SimpleRegression", 100'000, preparePairs, clickRegression},
        {"SimpleRegression", 1'000'000, preparePairs, clickRegression},
        // A document whose design sheet is a million columns wide, opened.
        {"DesignOpen", 1'000'000, [](Harness&, int) {},
         [](Harness& h, int n) {
             h.ui().answerOpenFile(tarvo::ui::FileAnswer{designPath(n), 0});
             h.click("mnuOpen");
             QFile::remove(designPath(n));
         },
         saveDesign},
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
// click, and paints at once every window and chart shown.
void paintWhatWasShown(Harness& h) {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // Every window shown, its tables with its charts, as the screen would show it.
    for (tarvo::ChildWindow* window : h.main().childWindows())
        if (window->isVisible()) window->repaint();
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
    if (it->before) it->before(it->rows);
    Harness h;
    const std::vector<tarvo::ChildWindow*> startUp = h.main().childWindows();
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
    // The case worked when the program shows a window it did not show at its start.
    const auto& now = h.main().childWindows();
    const bool opened = std::any_of(now.begin(), now.end(), [&](tarvo::ChildWindow* w) {
        return std::find(startUp.begin(), startUp.end(), w) == startUp.end();
    });
    std::_Exit(opened ? 0 : 3);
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
