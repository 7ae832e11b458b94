// Result windows travel through a document: every kind is saved with its
// charts and its table and comes back equal.
#include "app/document/result_window_stores.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <map>

#include "app/resultwin/control_form.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_window_protocol.h"
#include "app/shell/bar_access.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/chart/chart_view.h"
#include "platform/commandbar/command_bar.h"
#include "platform/grid/sheet.h"
#include "testing/harness.h"

namespace tarvo::document {
namespace {

using testing::Harness;

// Fills chart group 1 with two series of three points. The offset keeps every chart distinct, so a
// chart restored into the wrong window fails the equality check.
void fillChart(chart::Chart2D& chart, double offset) {
    chart::ChartGroup& group = chart.ChartGroups(1);
    group.Data.SetNumSeries(2);
    group.Data.SetNumPointsAll(3);
    for (int p = 1; p <= 3; ++p) group.Data.SetY(1, p, offset + p);
    group.Data.SetY(2, 2, offset);  // a mark series with holes around it
    group.Styles(2).SymBol.Shape = chart::kSymbolCircle;
    // The Hangul header checks that non-ASCII chart text survives the chart file.
    chart.Header.Text = QStringLiteral("관리도 %1").arg(offset);
    chart.Axes(3).AddValueLabel(offset, QStringLiteral("UCL= %1").arg(offset));
}

// Builds one window of each of the six kinds, saves them through Save As, opens the file, and
// compares each rebuilt window with what was saved.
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
    for (WindowKind kind :
         {WindowKind::BothCharts, WindowKind::UpperChart, WindowKind::LowerChart}) {
        // Captions hold spaces and Hangul, which encodeCaption leaves unescaped. The appended kind
        // number makes each caption unique, so the windows can be found by caption.
        const QString caption = QStringLiteral("xbar-R 관리도 %1").arg(static_cast<int>(kind));
        ControlForm* form = createControlForm(h.main(), caption, kind, 3);
        form->dataSheet().setText(1, 2, "12.5");
        std::vector<chart::Chart2D> charts;
        // Only the charts the form shows are recorded, matching what its kind's store saves: two
        // for BothCharts and one for the other kinds.
        if (form->chartOneShown()) {
            // Offsets of 10*kind and 100+kind keep the upper and lower charts of one form
            // different.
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
    for (WindowKind kind :
         {WindowKind::TableOnly, WindowKind::ChartOnly, WindowKind::ChartAndTable}) {
        const QString caption = QStringLiteral("히스토그램 %1").arg(static_cast<int>(kind));
        DataChart* window = createDataChart(h.main(), kind, caption);
        std::vector<chart::Chart2D> charts;
        std::string cell;
        // A ChartOnly window has no table, so its expected cell stays empty.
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
    // Flushes deferred deletions so that windows closed by Open are destroyed before the search.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    for (const Saved& s : saved) {
        SCOPED_TRACE(s.caption.toStdString());
        ChildWindow* found = nullptr;
        for (ChildWindow* w : h.main().childWindows()) {
            // The last match wins, and captions are unique, so at most one window matches.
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
            // A TableOnly window contributes no chart, and a ChartOnly window has no cell to
            // compare.
            if (s.kind != WindowKind::TableOnly) charts.push_back(window->DataChartView()->Chart());
            if (s.kind != WindowKind::ChartOnly) EXPECT_EQ(window->dataSheet().text(2, 1), s.cell);
        }
        ASSERT_EQ(charts.size(), s.charts.size());
        // Compared by position, so the upper chart must come back as the first chart.
        for (std::size_t i = 0; i < charts.size(); ++i) EXPECT_TRUE(charts[i] == s.charts[i]) << i;
    }
}

// Every tool's state and every band's visibility, by name.
std::map<QString, std::tuple<bool, bool, bool>> toolStates(const CommandBar& bar) {
    // Bands map to (visible, false, false), tools under "band/tool" map to (enabled, checked,
    // visible), and the two library items map to (enabled, checked, true).
    std::map<QString, std::tuple<bool, bool, bool>> states;
    for (const auto& band : bar.bands()) {
        states[band->Name()] = {band->Visible(), false, false};
        for (const auto& tool : band->tools())
            states[band->Name() + QLatin1Char('/') + tool->Name()] = {
                tool->Enabled(), tool->Checked(), tool->Visible()};
    }
    for (const char* name : {"miVStandardToolbar", "miVFormatToolbar"})
        states[QString::fromUtf8(name)] = {libraryEnabled(bar, QString::fromUtf8(name)),
                                           libraryChecked(bar, QString::fromUtf8(name)), true};
    return states;
}

// An opened document shows its windows maximised, as they were created: the
// one built last active and on top, and each one activated later filling the
// window area with its charts laid out to that size. The tools are those of
// the active window: as from the menu, so from the command line.
TEST(ResultWindowStores, AnOpenedDocumentShowsItsWindowsAndTheirTools) {
    QTemporaryDir dir;
    const QString path = dir.filePath("windows.tvo");
    {
        Harness h;
        registerResultWindowStores();
        // Gives the start-up worksheet a value before the result windows are made.
        h.type(1, 1, "12.5");
        for (WindowKind kind : {WindowKind::BothCharts, WindowKind::ChartAndTable}) {
            if (kind == WindowKind::BothCharts) {
                ControlForm* form = createControlForm(h.main(), QStringLiteral("관리도"), kind, 3);
                showResultWindow(h.main(), *form);
            } else {
                DataChart* chart = createDataChart(h.main(), kind, QStringLiteral("히스토그램"));
                showResultWindow(h.main(), *chart);
            }
        }
        // The worksheet last in the window list, so that it is rebuilt first.
        h.main().activateChild(h.main().childWindows().front());
        h.ui().answerSaveFile(ui::FileAnswer{path, 0});
        h.click(QStringLiteral("mnuSaveAs"));
        ASSERT_TRUE(QFile::exists(path));
    }
    // The same checks run after an open from the menu and after one from the command line.
    const auto opened = [&](Harness& h) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Three windows: the worksheet and the two result windows, with the start-up worksheet
        // replaced rather than kept.
        ASSERT_EQ(h.main().childWindows().size(), 3u);
        // Rebuilt newest first; the one built last is active and on top.
        ChildWindow* last = h.main().childWindows().back();
        EXPECT_EQ(h.main().activeChild(), last);
        QMdiArea* area = h.main().mdiArea();
        EXPECT_EQ(area->activeSubWindow(), last->frame());
        EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).back(), last->frame());
        // One window fills the area at a time, the charts of its shown page laid
        // out to its size.
        const auto fillsTheArea = [&](ChildWindow* w) {
            SCOPED_TRACE(w->caption().toStdString());
            EXPECT_TRUE(w->frame()->isMaximized());
            // A maximised frame covers exactly the viewport of the MDI area.
            EXPECT_EQ(w->frame()->geometry(), area->viewport()->rect());
            for (const chart::ChartView* chart : w->findChildren<chart::ChartView*>()) {
                if (!chart->isVisible()) continue;
                // The height bound is a quarter because a BothCharts window stacks its two charts.
                EXPECT_GT(chart->width(), area->viewport()->width() * 3 / 4);
                EXPECT_GT(chart->height(), area->viewport()->height() / 4);
            }
        };
        fillsTheArea(last);

        CommandBar& bar = h.main().TarvoMDI();
        for (const char* menu :
             {"mnuEdit", "mnuTool", "mnuGraph", "mnuAnalysis", "mnuView", "mnuWindow"})
            EXPECT_TRUE(toolEnabled(bar, QStringLiteral("mnuMain"), QString::fromUtf8(menu)))
                << menu;
        EXPECT_TRUE(bandVisible(bar, QStringLiteral("barStandard")));
        EXPECT_TRUE(libraryChecked(bar, QStringLiteral("miVStandardToolbar")));
        // Activating another window and coming back changes nothing.
        const auto afterOpen = toolStates(bar);
        // Moves away and back, so the tool states can be compared with those right after the open.
        h.main().activateChild(h.main().childWindows().front());
        h.main().activateChild(last);
        EXPECT_EQ(toolStates(bar), afterOpen);
        for (ChildWindow* w : h.main().childWindows()) {
            h.main().activateChild(w);
            fillsTheArea(w);
        }
    };
    {
        // The registry is process-wide and already filled from the first block; registering again
        // replaces the same stores.
        Harness h;
        registerResultWindowStores();
        h.ui().answerOpenFile(ui::FileAnswer{path, 0});
        h.click(QStringLiteral("mnuOpen"));
        SCOPED_TRACE("from the menu");
        opened(h);
    }
    {
        // The saved path is passed as the command-line argument list, and the callback registers
        // the stores for this main window.
        Harness h(QStringList{path}, [](TarvoMainMDI&) { registerResultWindowStores(); });
        SCOPED_TRACE("from the command line");
        opened(h);
    }
}

}  // namespace
}  // namespace tarvo::document
