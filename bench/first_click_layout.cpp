// Two grids at scale as a user meets them, each in a fresh process of its own (so that the
// first, cold, click pays for fresh memory and first use as it does for a user):
//   regression n   a block of n (x, y) pairs pasted through the clipboard and selected, then
//                  the simple regression clicked, timed until its three result windows are
//                  painted; a second, warm, click follows in the same process once they are
//                  closed.
//   design r       a document holding a 2^2 design sheet of r replicates (made with the
//                  program's own layout and saved by the program), opened and painted.
// Prints each run, the median per case and the machine's load, which colours every figure.
//
//   first_click_layout [runs] [regression n | design r] ...
//   (default: 3 runs of regression 100000, regression 1000000, design 1000000)

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/design_sheet/design_numbers.h"
#include "app/design_sheet/doe_doc.h"
#include "app/doe/design_layout.h"
#include "app/shell/child_window.h"
#include "bench/peak_memory.h"
#include "platform/ui/large_pages.h"
#include "testing/harness.h"

namespace {

using tarvo::testing::Harness;

struct Figures {
    double coldMs = -1;
    double warmMs = -1;
    long peakMiB = 0;
};

struct Case {
    std::string kind;  // "regression" or "design"
    int n = 0;
};

// x = 1, 2, …; y a line with a little deterministic noise, far from zero.
QString pairsText(int n) {
    QString text;
    text.reserve(n * 24);
    for (int i = 1; i <= n; ++i) {
        const double y = 1000.0 + 0.5 * (i % 1000) + ((i * 7919) % 101) / 50.0;
        text += QString::number(i) + QLatin1Char('\t') + QString::number(y, 'g', 10) +
                QLatin1String("\r\n");
    }
    return text;
}

// Paints every window opened since `before` windows were open; the time since `clock` started.
double paintNewWindows(Harness& h, std::size_t before, const QElapsedTimer& clock) {
    QCoreApplication::processEvents();
    const auto& windows = h.main().childWindows();
    for (std::size_t i = before; i < windows.size(); ++i) windows[i]->grab();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

double timedRegression(Harness& h) {
    const std::size_t before = h.main().childWindows().size();
    h.ui().onForm("Selection", [](QDialog& d) {
        Harness::chooseRow(d, "SelList1", 0);
        Harness::chooseRow(d, "SelList2", 1);
        Harness::clickButton(d, "SelOk");
    });
    QElapsedTimer clock;
    clock.start();
    h.click("mnuSimpleReg");
    const double ms = paintNewWindows(h, before, clock);
    return h.main().childWindows().size() == before + 3 ? ms : -1;
}

void closeResults(Harness& h, tarvo::ChildWindow* worksheet) {
    while (h.main().childWindows().size() > 1) {
        h.main().activateChild(h.main().childWindows().back());
        if (!h.closeActiveWindow()) break;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    h.main().activateChild(worksheet);
}

Figures regression(int n) {
    Harness h;
    tarvo::ChildWindow* worksheet = h.main().activeChild();
    QGuiApplication::clipboard()->setText(pairsText(n));
    h.selectCell(1, 1);
    h.click("mnuPaste");
    QCoreApplication::processEvents();
    h.selectBlock(1, 1, 2, n);
    Figures f;
    f.coldMs = timedRegression(h);
    f.peakMiB = tarvo::bench::statusKiB("VmHWM:") / 1024;
    closeResults(h, worksheet);
    h.selectBlock(1, 1, 2, n);
    f.warmMs = timedRegression(h);
    return f;
}

QString designPath(int reps) {
    return QDir::temp().filePath(QStringLiteral("first_click_design_%1_%2.tvo")
                                     .arg(reps)
                                     .arg(static_cast<qint64>(getppid())));
}

Figures saveDesign(int reps) {
    Harness h;
    tarvo::DOEDoc* doc =
        tarvo::beginDesignSheet(h.main(), QString::fromUtf8(tarvo::doe::kFactorialCaption));
    tarvo::layOutFactorialSheet(doc->sheet(), reps, 2);
    tarvo::showDesignSheet(h.main(), *doc);
    h.main().activateChild(doc);
    h.ui().answerSaveFile(tarvo::ui::FileAnswer{designPath(reps), 0});
    h.click("mnuSaveAs");
    return {};
}

// The open first closes the start-up worksheet (its question answered yes); every window the
// document brings is painted.
Figures openDesign(int reps) {
    Harness h;
    h.ui().answerOpenFile(tarvo::ui::FileAnswer{designPath(reps), 0});
    QElapsedTimer clock;
    clock.start();
    h.click("mnuOpen");
    Figures f;
    f.coldMs = paintNewWindows(h, 0, clock);
    f.peakMiB = tarvo::bench::statusKiB("VmHWM:") / 1024;
    const auto& windows = h.main().childWindows();
    if (std::none_of(windows.begin(), windows.end(),
                     [](tarvo::ChildWindow* w) { return qobject_cast<tarvo::DOEDoc*>(w); }))
        f.coldMs = -1;
    return f;
}

// Runs `measure` in a child process with its own application and reads its figures back.
template <typename Measure>
Figures inChild(char* program, Measure measure) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        int argc = 1;
        char* argv[] = {program, nullptr};
        QApplication app(argc, argv);
        const Figures f = measure();
        const ssize_t written = write(fds[1], &f, sizeof f);
        _exit(written == sizeof f ? 0 : 1);
    }
    close(fds[1]);
    Figures f;
    if (pid < 0 || read(fds[0], &f, sizeof f) != sizeof f) f = {};
    close(fds[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    return f;
}

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // As the program does at its start (app/main.cpp): the heap on large pages.
    tarvo::ui::restartWithLargePages(argv);
    int runs = 3;
    std::vector<Case> cases;
    if (argc > 1) runs = std::max(1, std::atoi(argv[1]));
    for (int i = 2; i + 1 < argc; i += 2) cases.push_back({argv[i], std::atoi(argv[i + 1])});
    if (cases.empty())
        cases = {{"regression", 100'000}, {"regression", 1'000'000}, {"design", 1'000'000}};
    std::printf("load average before: %s\n", loadAverage().c_str());
    for (const Case& c : cases) {
        const bool design = c.kind == "design";
        if (design) inChild(argv[0], [&] { return saveDesign(c.n); });
        std::vector<double> cold, warm;
        for (int r = 0; r < runs; ++r) {
            const Figures f = design ? inChild(argv[0], [&] { return openDesign(c.n); })
                                     : inChild(argv[0], [&] { return regression(c.n); });
            std::printf("%s %d run %d: cold %.1f ms, warm %.1f ms, peak %ld MiB\n", c.kind.c_str(),
                        c.n, r + 1, f.coldMs, f.warmMs, f.peakMiB);
            std::fflush(stdout);
            cold.push_back(f.coldMs);
            warm.push_back(f.warmMs);
        }
        std::printf("%s %d median: cold %.1f ms, warm %.1f ms\n", c.kind.c_str(), c.n, median(cold),
                    median(warm));
        if (design) QFile::remove(designPath(c.n));
    }
    std::printf("load average after: %s\n", loadAverage().c_str());
    return 0;
}
