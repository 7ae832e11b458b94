// The control-chart window: the upper chart ChartOne and the lower chart
// ChartTwo on the chart page of the tab control ControlTab, the result grid
// DataView on its data page. It computes nothing: analyses fill it through
// the creation protocol (result_window_protocol.h); the window marks the
// chart the user picked, opens the pop-up menus, switches the picture-save
// tool with the page and shows value tooltips.
#pragma once

#include "app/shell/child_window.h"

class QWidget;

namespace tarvo::chart {
class ChartView;
}
namespace tarvo::grid {
class Sheet;
class SheetView;
}  // namespace tarvo::grid

namespace tarvo {

class ResultTab;
class TarvoMainMDI;

// Columns of the control-chart grid for each chart: statistic, upper limit,
// centre line, lower limit, decision codes.
inline constexpr int kControlGridColumnsPerChart = 5;
inline constexpr int kControlGridColumns = 2 * kControlGridColumnsPerChart;

class ControlForm : public ChildWindow {
    Q_OBJECT
public:
    explicit ControlForm(TarvoMainMDI& main, QWidget* parent = nullptr);
    ~ControlForm() override;

    ResultTab* ControlTab() const { return tab_; }
    QWidget* ControlElastic2() const { return chartPage_; }
    chart::ChartView* ChartOne() const { return chartOne_; }
    chart::ChartView* ChartTwo() const { return chartTwo_; }
    grid::SheetView* DataView() const { return dataView_; }
    grid::Sheet& dataSheet();

    // The layout of a window kind: kind 5 both charts, 6 the upper chart
    // alone, 7 the lower chart alone; the grid gets `points` rows and
    // `columns` columns (0: 10 for kinds 5 and 7, 5 for kind 6); in kind 7
    // columns 1 to 5 are hidden.
    void applyKindLayout(WindowKind kind, int points, int columns = 0);
    // Header texts of the standard grid: the statistic's short name over
    // columns 1 and 6, then the limit, centre-line and decision-code titles;
    // only the halves the grid has are written.
    void setGridHeaders(const QString& upperStatistic, const QString& lowerStatistic);

    // Whether a chart is part of the layout (shown when the window is).
    bool chartOneShown() const;
    bool chartTwoShown() const;

    // Handlers, under the names the rest of the program knows them by.
    void ChartOne_KeyDown();
    void ChartTwo_KeyDown();
    void ChartOne_MouseUp(int button, int x, int y);
    void ChartTwo_MouseUp(int button, int x, int y);
    void ChartOne_MouseMove(int x, int y);
    void ChartTwo_MouseMove(int x, int y);
    void ControlTab_Switch(int pageLeft, int pageEntered);
    void DataView_MouseUp(int button, int x, int y);
    void Form_Activate() override;
    bool Form_QueryUnload() override;
    void Form_Unload() override;

private:
    TarvoMainMDI& main_;
    ResultTab* tab_ = nullptr;
    QWidget* chartPage_ = nullptr;
    chart::ChartView* chartOne_ = nullptr;
    chart::ChartView* chartTwo_ = nullptr;
    grid::SheetView* dataView_ = nullptr;
};

}  // namespace tarvo
