// The chart's own file, and the drawing of whatever chart it gives. The input
// is the file's payload: the header with its checksum is put in front.
#include <QByteArrayView>
#include <QImage>
#include <cstdint>

#include "fuzz/accept.h"
#include "fuzz/own_format.h"
#include "fuzz/qt_init.h"
#include "platform/chart/chart_file.h"
#include "platform/chart/chart_view.h"

namespace {
tarvo::chart::ChartView* view = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    tarvo::fuzz::ensureApplication(argc, argv);
    view = new tarvo::chart::ChartView;
    view->resize(320, 240);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = tarvo::fuzz::withHeader(
        tarvo::chart::kChartFileMagic, tarvo::chart::kChartFileVersion,
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    tarvo::chart::Chart2D chart;
    QString error;
    const bool read = tarvo::chart::LoadChartFromBytes(bytes, chart, &error);
    tarvo::fuzz::expectAccepted(size, read, error.toStdString());
    if (!read) return 0;
    view->SetChart(chart);
    view->RenderImage(QSize(320, 240));
    return 0;
}
