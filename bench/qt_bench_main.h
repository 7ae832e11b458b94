// The main of a benchmark program that needs a Qt application (widgets, charts, the main
// window): offscreen unless a platform is chosen.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>

namespace tarvo::bench {

// Runs the registered benchmarks inside a QApplication; `beforeRun`, when given, registers more
// once the application exists.
inline int runWithQApplication(int argc, char** argv, const std::function<void()>& beforeRun = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (beforeRun) beforeRun();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace tarvo::bench
