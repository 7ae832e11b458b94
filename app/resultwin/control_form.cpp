/*
 * Builds the control-chart child window: a tab control whose first page stacks two chart views and
 * whose second page holds the result grid, then routes their events to the handlers below. The
 * chart handlers write selection flags in the main window's shared state, so that a command run
 * from a chart's pop-up finds its own chart marked. applyKindLayout hides a chart and sizes the
 * grid for the window kind. setGridHeaders reads the column count that applyKindLayout sets, so it
 * must run after it. Closing leaves the main window's document state and clears the services'
 * pointer to this form.
 */
#include "app/resultwin/control_form.h"

#include <QVBoxLayout>

#include "app/resultwin/result_services.h"
#include "app/resultwin/result_tab.h"
#include "app/resultwin/result_window_common.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_header_view.h"
#include "platform/grid/sheet_view.h"

namespace tarvo {

namespace {

// Design size of the window in pixels (8295 x 5370 twips at 15 twips a pixel).
constexpr int kWindowWidth = 553;
constexpr int kWindowHeight = 358;
// Inset of the tab control in the window (90 twips).
constexpr int kTabInset = 6;

// Titles of columns 2 to 5 (and 7 to 10) of the standard grid.
const QString kLimitTitles[] = {QStringLiteral("관리상한"), QStringLiteral("중심선"),
                                QStringLiteral("관리하한"), QStringLiteral("관리도 판정코드")};

}  // namespace

ControlForm::ControlForm(TarvoMainMDI& main, QWidget* parent) : ChildWindow(parent), main_(main) {
    setObjectName(QStringLiteral("ControlForm"));
    resize(kWindowWidth, kWindowHeight);

    // The tab control fills the window, inset by kTabInset pixels on every side.
    tab_ = new ResultTab(this);
    tab_->setObjectName(QStringLiteral("ControlTab"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(kTabInset, kTabInset, kTabInset, kTabInset);
    outer->addWidget(tab_);

    chartPage_ = new QWidget;
    chartPage_->setObjectName(QStringLiteral("ControlElastic2"));
    chartOne_ = new chart::ChartView(chartPage_);
    chartOne_->setObjectName(QStringLiteral("ChartOne"));
    chartTwo_ = new chart::ChartView(chartPage_);
    chartTwo_->setObjectName(QStringLiteral("ChartTwo"));
    // Zero margins and spacing let one chart take the whole page when applyKindLayout hides the
    // other.
    auto* charts = new QVBoxLayout(chartPage_);
    charts->setContentsMargins(0, 0, 0, 0);
    charts->setSpacing(0);
    charts->addWidget(chartOne_);
    charts->addWidget(chartTwo_);

    dataView_ = makeResultGrid(nullptr);
    // Page order matters: index 0 is the chart page and index 1 the data page, and the Switch
    // handler receives these indices.
    tab_->addTab(chartPage_, QStringLiteral("관리도"));
    tab_->addTab(dataView_, QStringLiteral("자료"));

    connect(tab_, &ResultTab::Switch, this, &ControlForm::ControlTab_Switch);
    // The chart signals carry arguments the handlers do not use, so each lambda drops them before
    // calling its handler.
    connect(chartOne_, &chart::ChartView::KeyDown, this, [this](int, int) { ChartOne_KeyDown(); });
    connect(chartTwo_, &chart::ChartView::KeyDown, this, [this](int, int) { ChartTwo_KeyDown(); });
    connect(chartOne_, &chart::ChartView::MouseUp, this,
            [this](int button, int, int x, int y) { ChartOne_MouseUp(button, x, y); });
    connect(chartTwo_, &chart::ChartView::MouseUp, this,
            [this](int button, int, int x, int y) { ChartTwo_MouseUp(button, x, y); });
    connect(chartOne_, &chart::ChartView::MouseMove, this,
            [this](int, int, int x, int y) { ChartOne_MouseMove(x, y); });
    connect(chartTwo_, &chart::ChartView::MouseMove, this,
            [this](int, int, int x, int y) { ChartTwo_MouseMove(x, y); });
    connect(dataView_, &grid::SheetView::MouseUp, this, [this](int button, int, int x, int y) {
        // The grid reports twips; the pop-up wants pixels.
        DataView_MouseUp(button, x / grid::kTwipsPerPixel, y / grid::kTwipsPerPixel);
    });
}

ControlForm::~ControlForm() = default;

grid::Sheet& ControlForm::dataSheet() { return dataView_->sheet(); }

void ControlForm::applyKindLayout(WindowKind kind, int points, int columns) {
    // Example: for LowerChart, ChartOne is hidden; with columns 0 the grid gets 10 columns, and
    // columns 1 to 5 are then hidden. UpperChart gets 5 columns and only ChartTwo hidden.
    chartOne_->setHidden(kind == WindowKind::LowerChart);
    chartTwo_->setHidden(kind == WindowKind::UpperChart);
    // Asks the page's layout to share out the space again now that a chart may have been hidden or
    // shown.
    chartPage_->updateGeometry();

    grid::Sheet& sheet = dataSheet();
    if (columns <= 0)
        columns =
            kind == WindowKind::UpperChart ? kControlGridColumnsPerChart : kControlGridColumns;
    sheet.setMaxCols(columns);
    // A negative point count gives an empty grid, not a negative row count.
    sheet.setMaxRows(std::max(0, points));
    if (kind == WindowKind::LowerChart) {
        // The upper half is hidden rather than removed, so the lower chart's data keeps columns 6
        // to 10 of the standard layout.
        for (int c = 1; c <= kControlGridColumnsPerChart; ++c) sheet.setColHidden(c, true);
    }
}

void ControlForm::setGridHeaders(const QString& upperStatistic, const QString& lowerStatistic) {
    grid::Sheet& sheet = dataSheet();
    // Each half is five columns: the statistic at firstCol, then the four titles at firstCol+1 to
    // firstCol+4, all in row 0.
    const auto writeHalf = [&sheet](int firstCol, const QString& statistic) {
        sheet.setText(firstCol, 0, statistic.toStdString());
        for (int i = 0; i < 4; ++i)
            sheet.setText(firstCol + 1 + i, 0, kLimitTitles[i].toStdString());
    };
    // Example: with MaxCols 5 only columns 1 to 5 are written; with 10, the lower half also starts
    // at column 6.
    if (sheet.MaxCols() >= kControlGridColumnsPerChart) writeHalf(1, upperStatistic);
    if (sheet.MaxCols() >= kControlGridColumns)
        writeHalf(kControlGridColumnsPerChart + 1, lowerStatistic);
}

// These test only this widget's own hidden flag, so they answer true for a chart in the layout
// even before the window is shown.
bool ControlForm::chartOneShown() const { return !chartOne_->isHidden(); }
bool ControlForm::chartTwoShown() const { return !chartTwo_->isHidden(); }

// ---------------------------------------------------------------------------
// Chart marking

void ControlForm::ChartOne_KeyDown() {
    ClassModule& s = main_.state();
    // A key press marks this chart and clears the other two flags, without opening a menu.
    s.ChartOneSelected = true;
    s.ChartTwoSelected = false;
    s.DataChartSelected = false;
}

void ControlForm::ChartTwo_KeyDown() {
    ClassModule& s = main_.state();
    s.ChartTwoSelected = true;
    s.ChartOneSelected = false;
    s.DataChartSelected = false;
}

// The other flags are cleared before the pop-up opens, so that a command
// chosen from it finds exactly one chart marked whenever it runs.
void ControlForm::ChartOne_MouseUp(int button, int x, int y) {
    ClassModule& s = main_.state();
    s.ChartTwoSelected = false;
    s.DataChartSelected = false;
    // A left or middle release clears the other flags but leaves ChartOneSelected as it was.
    if (button != kRightButton) return;
    // The print caption is set before the menu opens, so the print command from it uses the
    // control-chart caption.
    setChartPrintCaption(main_, kControlChartPrintCaption);
    s.ChartOneSelected = true;
    popupBand(main_, QStringLiteral("mnuProperty"), chartOne_, x, y);
}

void ControlForm::ChartTwo_MouseUp(int button, int x, int y) {
    ClassModule& s = main_.state();
    s.ChartOneSelected = false;
    s.DataChartSelected = false;
    if (button != kRightButton) return;
    setChartPrintCaption(main_, kControlChartPrintCaption);
    s.ChartTwoSelected = true;
    popupBand(main_, QStringLiteral("mnuProperty"), chartTwo_, x, y);
}

void ControlForm::ChartOne_MouseMove(int x, int y) {
    // The tooltip is keyed by the chart and this window's caption.
    showValueTooltip(*chartOne_, TooltipChart::ChartOne, caption(), x, y);
}

void ControlForm::ChartTwo_MouseMove(int x, int y) {
    showValueTooltip(*chartTwo_, TooltipChart::ChartTwo, caption(), x, y);
}

void ControlForm::ControlTab_Switch(int pageLeft, int pageEntered) {
    switchGraphSaveForPage(main_, pageLeft, pageEntered);
}

void ControlForm::DataView_MouseUp(int button, int x, int y) {
    // Coordinates arrive already in pixels; the constructor's lambda converts them from twips.
    if (button != kRightButton) return;
    popupBand(main_, QStringLiteral("mnuChartDataMenu"), dataView_, x, y);
}

// ---------------------------------------------------------------------------
// Activation and closing

void ControlForm::Form_Activate() { activateResultWindow(main_, *this, *dataView_, *tab_); }

bool ControlForm::Form_QueryUnload() {
    // Closing is never refused here. The main window first leaves its document state for this
    // window.
    main_.EnterNoDocumentState(this);
    return true;
}

// The services pointer is cleared so later lookups no longer reach this window.
void ControlForm::Form_Unload() { resultServices(main_).CurrentControlForm = nullptr; }

}  // namespace tarvo
