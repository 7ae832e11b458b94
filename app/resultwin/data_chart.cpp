/*
 * Builds the single-chart result window: a tab control with a chart page and a data page, a chart
 * reset to a plain style, and event routing to the handlers below. Any mouse release on the chart
 * records this window as the active document and hides the pie marker. A right release also marks
 * DataChartSelected, clears the other chart flags and opens the property menu. When the caption is
 * the pie caption, mouse moves with no button pressed let updatePieHighlight place the marker on
 * the slice under the pointer. applyKindPages and firstPage choose the pages by window kind, and
 * unloading clears the services' pointer to this window.
 */
#include "app/resultwin/data_chart.h"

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

// Design size of the window in pixels (8415 x 5820 twips at 15 twips a pixel).
constexpr int kWindowWidth = 561;
constexpr int kWindowHeight = 388;
// Inset of the tab control in the window (90 twips).
constexpr int kTabInset = 6;

// The marker is read through FindMarker, which can return null, and written through Marker.
const QString kPieMarker = QStringLiteral("X");
// The pie highlight runs only while the window caption equals this text.
const QString kPieCaption = QStringLiteral("파이 챠트");

}  // namespace

DataChart::DataChart(TarvoMainMDI& main, QWidget* parent) : ChildWindow(parent), main_(main) {
    setObjectName(QStringLiteral("DataChart"));
    resize(kWindowWidth, kWindowHeight);

    tab_ = new ResultTab(this);
    tab_->setObjectName(QStringLiteral("DataChartTab"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(kTabInset, kTabInset, kTabInset, kTabInset);
    outer->addWidget(tab_);

    chart_ = new chart::ChartView;
    chart_->setObjectName(QStringLiteral("DataChartView"));
    dataView_ = makeResultGrid(nullptr);
    tab_->addTab(chart_, QStringLiteral("챠트"));
    tab_->addTab(dataView_, QStringLiteral("자료"));

    // The chart starts plain: no major grids, white plot and chart areas;
    // an analysis switches grids on where it wants them.
    chart::Chart2D& c = chart_->Chart();
    // Axes 1 and 2 both get their major grid hidden and its line pattern set to none.
    for (int axis : {1, 2}) {
        chart::AxisGrid& grid = c.Axes(axis).MajorGrid;
        grid.Spacing.IsDefault = false;
        grid.IsShowing = false;
        grid.Style.Pattern = chart::kLineNone;
    }
    c.ChartArea.PlotArea.Interior.BackgroundColor = QColor(255, 255, 255);
    c.ChartArea.Interior.BackgroundColor = QColor(255, 255, 255);

    connect(tab_, &ResultTab::Switch, this, &DataChart::DataChartTab_Switch);
    connect(chart_, &chart::ChartView::MouseUp, this,
            [this](int button, int, int x, int y) { DataChartView_MouseUp(button, x, y); });
    connect(chart_, &chart::ChartView::MouseMove, this,
            [this](int button, int, int x, int y) { DataChartView_MouseMove(button, x, y); });
    connect(dataView_, &grid::SheetView::MouseUp, this, [this](int button, int, int x, int y) {
        // The grid reports twips; the pop-up wants pixels.
        DataView_MouseUp(button, x / grid::kTwipsPerPixel, y / grid::kTwipsPerPixel);
    });
}

DataChart::~DataChart() = default;

grid::Sheet& DataChart::dataSheet() { return dataView_->sheet(); }

void DataChart::applyKindPages(WindowKind kind) {
    // Tabs are disabled, not removed, so the chart page stays index 0 and the data page index 1
    // for every kind; Both disables neither.
    if (kind == WindowKind::TableOnly) tab_->setTabEnabled(0, false);
    if (kind == WindowKind::ChartOnly) tab_->setTabEnabled(1, false);
}

// Example: TableOnly starts on page 1, the data page; ChartOnly and Both start on page 0.
int DataChart::firstPage(WindowKind kind) { return kind == WindowKind::TableOnly ? 1 : 0; }

// ---------------------------------------------------------------------------
// Chart and grid events

// The other flags are cleared before the pop-up opens, so that a command
// chosen from it finds exactly one chart marked whenever it runs.
void DataChart::DataChartView_MouseUp(int button, int x, int y) {
    ClassModule& s = main_.state();
    // Every button release, not only the right one, records this window as the active document.
    s.ActiveDocHwnd = hwnd();
    // The const lookup keeps this check from going through the writable marker accessor; a shown
    // pie highlight is hidden on any click.
    if (const chart::ChartMarker* marker = std::as_const(*chart_).Chart().FindMarker(kPieMarker);
        marker && marker->IsShowing) {
        chart_->Chart().Marker(kPieMarker).IsShowing = false;
    }
    s.ChartOneSelected = false;
    s.ChartTwoSelected = false;
    if (button != kRightButton) return;
    setChartPrintCaption(main_, kDataChartPrintCaption);
    s.DataChartSelected = true;
    popupBand(main_, QStringLiteral("mnuProperty"), chart_, x, y);
}

void DataChart::DataChartView_MouseMove(int button, int x, int y) {
    showValueTooltip(*chart_, TooltipChart::DataChartView, caption(), x, y);
    // A button value of 0 means the pointer moves with no button pressed, so dragging does not
    // move the highlight.
    if (caption() == kPieCaption && button == 0) updatePieHighlight(x, y);
}

// Outlines the slice under the pointer; off the pie the outline goes.
void DataChart::updatePieHighlight(int x, int y) {
    const chart::HitResult hit = chart_->CoordToDataIndex(1, x, y, chart::kHitModeInside);
    // The pointer counts as on a slice only on a found hit with a non-negative series at distance
    // 0.
    const bool onSlice = hit.Code == chart::kHitFound && hit.Series >= 0 && hit.Distance == 0;
    const chart::ChartMarker* current = std::as_const(*chart_).Chart().FindMarker(kPieMarker);
    const bool shown = current && current->IsShowing;
    if (onSlice) {
        // Example: moving within slice 2 leaves the marker untouched; moving onto slice 3
        // re-attaches it to series 3.
        if (shown && current->AttachDataIndex.Series == hit.Series) return;
        chart::ChartMarker& marker = chart_->Chart().Marker(kPieMarker);
        marker.AttachDataIndex.Series = hit.Series;
        marker.IsShowing = true;
    } else if (shown) {
        chart_->Chart().Marker(kPieMarker).IsShowing = false;
    }
}

void DataChart::DataChartTab_Switch(int pageLeft, int pageEntered) {
    switchGraphSaveForPage(main_, pageLeft, pageEntered);
}

void DataChart::DataView_MouseUp(int button, int x, int y) {
    if (button != kRightButton) return;
    popupBand(main_, QStringLiteral("mnuChartDataMenu"), dataView_, x, y);
}

// ---------------------------------------------------------------------------
// Activation and closing

void DataChart::Form_Activate() { activateResultWindow(main_, *this, *dataView_, *tab_); }

bool DataChart::Form_QueryUnload() {
    // Closing is never refused here; the main window first leaves its document state for this
    // window.
    main_.EnterNoDocumentState(this);
    return true;
}

void DataChart::Form_Unload() { resultServices(main_).CurrentDataChart = nullptr; }

}  // namespace tarvo
