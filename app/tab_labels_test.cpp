// The tab labels of every tabbed window and dialog of the program are drawn whole, whichever
// page is in front and however small the window: each tab is as wide as its label at the tab
// bar's font plus the margins the style gives a tab, and no label is shortened. The windows
// are made and opened as the program does, so the program folder's skin applies to them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <memory>
#include <utility>

#include "app/resultwin/control_form.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_services.h"
#include "app/resultwin/result_tab.h"
#include "app/resultwin/result_window_protocol.h"
#include "platform/chart/chart_view.h"
#include "testing/harness.h"

namespace tarvo {
namespace {

using testing::Harness;

constexpr int kRight = 2;

void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The option the tab bar paints tab i with, label as drawn (shortened or not).
struct TabOptions : QTabBar {
    using QTabBar::initStyleOption;
};
QStyleOptionTab paintedOption(const QTabBar& bar, int i) {
    QStyleOptionTab opt;
    (bar.*&TabOptions::initStyleOption)(&opt, i);
    return opt;
}

// The horizontal room the application's style gives a tab beside its label, as a tab without
// any style sheet has it.
int styleTabMargins(const QTabBar& bar, const QStyleOptionTab& opt) {
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QApplication::style()->name()));
    return plain->pixelMetric(QStyle::PM_TabBarTabHSpace, &opt, &bar);
}

// Every tab's label whole, with each page that can be in front brought there in turn.
void expectWholeLabels(QTabWidget& tabs) {
    SCOPED_TRACE(tabs.objectName().toStdString());
    const int front = tabs.currentIndex();
    QTabBar& bar = *tabs.tabBar();
    for (int current = 0; current < tabs.count(); ++current) {
        if (!tabs.isTabEnabled(current)) continue;
        tabs.setCurrentIndex(current);
        settle();
        for (int i = 0; i < bar.count(); ++i) {
            const QString text = bar.tabText(i);
            SCOPED_TRACE(QStringLiteral("tab \"%1\", page %2 in front")
                             .arg(text)
                             .arg(current)
                             .toStdString());
            const QStyleOptionTab opt = paintedOption(bar, i);
            EXPECT_EQ(opt.text, text) << "label shortened";
            const int textWidth = bar.fontMetrics().size(Qt::TextShowMnemonic, text).width();
            EXPECT_GE(bar.tabRect(i).width(), textWidth + styleTabMargins(bar, opt));
            const QRect textRect =
                bar.style()->subElementRect(QStyle::SE_TabBarTabText, &opt, &bar);
            EXPECT_GE(textRect.width(), textWidth);
            EXPECT_GE(textRect.left(), bar.tabRect(i).left()) << "label beyond its tab";
            EXPECT_LE(textRect.right(), bar.tabRect(i).right()) << "label beyond its tab";
        }
    }
    tabs.setCurrentIndex(front);
}

// The program folder as the repository holds it, so that start-up loads its skin.
struct ProgramFolder {
    ProgramFolder() { qputenv("TARVO_PROGRAM_DIR", TARVO_RESOURCES_DIR); }
};

struct TabLabels : ::testing::Test {
    ProgramFolder folder;
    Harness h;

    void SetUp() override {
        ASSERT_FALSE(h.main().styleSheet().isEmpty()) << "skin not loaded";
        resultServices(h.main()).showPopup = [](Band&, const QPoint&) {};
    }

    // Each tabbed dialog opened by its command, checked while it is on screen.
    void expectDialogLabelsWhole(const char* form, const QString& command) {
        bool opened = false;
        h.ui().onForm(form, [&](QDialog& d) {
            opened = true;
            d.show();
            settle();
            const auto tabWidgets = d.findChildren<QTabWidget*>();
            EXPECT_FALSE(tabWidgets.isEmpty());
            for (QTabWidget* tabs : tabWidgets) expectWholeLabels(*tabs);
            d.reject();
        });
        h.click(command);
        EXPECT_TRUE(opened) << form;
    }
};

TEST_F(TabLabels, ResultWindowsAtNormalAndSmallSizes) {
    ControlForm* control =
        createControlForm(h.main(), QStringLiteral("x-MR 관리도"), WindowKind::BothCharts, 10);
    showResultWindow(h.main(), *control);
    DataChart* single =
        createDataChart(h.main(), WindowKind::ChartAndTable, QStringLiteral("히스토그램"));
    showResultWindow(h.main(), *single);
    const std::pair<ChildWindow*, QTabWidget*> windows[] = {{control, control->ControlTab()},
                                                            {single, single->DataChartTab()}};
    const std::pair<const char*, QSize> sizes[] = {{"normal", {1200, 900}}, {"small", {360, 260}}};
    for (const auto& [name, size] : sizes) {
        SCOPED_TRACE(name);
        h.main().resize(size);
        for (const auto& [window, tabs] : windows) {
            // The window in front fills the window area; its tabs are checked at that size.
            h.main().activateChild(window);
            settle();
            expectWholeLabels(*tabs);
        }
    }
}

TEST_F(TabLabels, TabbedDialogs) {
    expectDialogLabelsWhole("Information", QStringLiteral("mnuInformation"));
    expectDialogLabelsWhole("CellType", QStringLiteral("mnuCellType"));

    ControlForm* control =
        createControlForm(h.main(), QStringLiteral("x-MR 관리도"), WindowKind::BothCharts, 10);
    showResultWindow(h.main(), *control);
    settle();
    control->ChartOne_MouseUp(kRight, 10, 10);
    expectDialogLabelsWhole("ChartProperty", QStringLiteral("mnuChartProperty"));
}

}  // namespace
}  // namespace tarvo
