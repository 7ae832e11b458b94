// Result windows travel through a document: every kind is saved with its
// charts and its table and comes back equal.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "app/document/result_window_stores.h"
#include "app/resultwin/control_form.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_window_protocol.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "testing/harness.h"

namespace tarvo::document {
namespace {

using testing::Harness;

void fillChart(chart::Chart2D& chart, double offset) {
    chart::ChartGroup& group = chart.ChartGroups(1);
    group.Data.SetNumSeries(2);
    group.Data.SetNumPointsAll(3);
    for (int p = 1; p <= 3; ++p) group.Data.SetY(1, p, offset + p);
    group.Data.SetY(2, 2, offset);  // a mark series with holes around it
    group.Styles(2).SymBol.Shape = chart::kSymbolCircle;
    chart.Header.Text = QStringLiteral("관리도 %1").arg(offset);
    chart.Axes(3).AddValueLabel(offset, QStringLiteral("UCL= %1").arg(offset));
}

TEST(ResultWindowStores, EveryKindComesBackWithItsChartsAndTable) {
    QTemporaryDir dir;
    const QString path = dir.filePath("results.tvo");
    Harness h;
    registerResultWindowStores();

    struct Saved {
        WindowKind kind;
        QString caption;
        std::vector<chart::Chart2D> charts;
        std::string cell;
    };
    std::vector<Saved> saved;
    for (WindowKind kind : {WindowKind::BothCharts, WindowKind::UpperChart, WindowKind::LowerChart}) {
        const QString caption = QStringLiteral("xbar-R 관리도 %1").arg(static_cast<int>(kind));
        ControlForm* form = createControlForm(h.main(), caption, kind, 3);
        form->dataSheet().setText(1, 2, "12.5");
        std::vector<chart::Chart2D> charts;
        if (form->chartOneShown()) {
            fillChart(form->ChartOne()->Chart(), 10 * static_cast<int>(kind));
            charts.push_back(form->ChartOne()->Chart());
        }
        if (form->chartTwoShown()) {
            fillChart(form->ChartTwo()->Chart(), 100 + static_cast<int>(kind));
            charts.push_back(form->ChartTwo()->Chart());
        }
        showResultWindow(h.main(), *form);
        saved.push_back({kind, caption, charts, "12.5"});
    }
    for (WindowKind kind : {WindowKind::TableOnly, WindowKind::ChartOnly, WindowKind::ChartAndTable}) {
        const QString caption = QStringLiteral("히스토그램 %1").arg(static_cast<int>(kind));
        DataChart* window = createDataChart(h.main(), kind, caption);
        std::vector<chart::Chart2D> charts;
        std::string cell;
        if (kind != WindowKind::ChartOnly) {
            window->dataSheet().setText(2, 1, "평균");
            cell = "평균";
        }
        if (kind != WindowKind::TableOnly) {
            fillChart(window->DataChartView()->Chart(), 1000 + static_cast<int>(kind));
            charts.push_back(window->DataChartView()->Chart());
        }
        showResultWindow(h.main(), *window);
        saved.push_back({kind, caption, charts, cell});
    }

    h.ui().answerSaveFile(ui::FileAnswer{path, 0});
    h.click(QStringLiteral("mnuSaveAs"));
    ASSERT_TRUE(QFile::exists(path));

    // Open closes everything (after its question) and rebuilds each window.
    h.ui().answerOpenFile(ui::FileAnswer{path, 0});
    h.click(QStringLiteral("mnuOpen"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    for (const Saved& s : saved) {
        SCOPED_TRACE(s.caption.toStdString());
        ChildWindow* found = nullptr;
        for (ChildWindow* w : h.main().childWindows()) {
            if (w->caption() == s.caption) found = w;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->kind(), s.kind);
        std::vector<chart::Chart2D> charts;
        if (auto* form = qobject_cast<ControlForm*>(found)) {
            if (form->chartOneShown()) charts.push_back(form->ChartOne()->Chart());
            if (form->chartTwoShown()) charts.push_back(form->ChartTwo()->Chart());
            EXPECT_EQ(form->dataSheet().text(1, 2), s.cell);
        } else {
            auto* window = qobject_cast<DataChart*>(found);
            ASSERT_NE(window, nullptr);
            if (s.kind != WindowKind::TableOnly) charts.push_back(window->DataChartView()->Chart());
            if (s.kind != WindowKind::ChartOnly) EXPECT_EQ(window->dataSheet().text(2, 1), s.cell);
        }
        ASSERT_EQ(charts.size(), s.charts.size());
        for (std::size_t i = 0; i < charts.size(); ++i) EXPECT_TRUE(charts[i] == s.charts[i]) << i;
    }
}

}  // namespace
}  // namespace tarvo::document
