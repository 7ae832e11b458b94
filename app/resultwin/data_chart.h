// The single-chart result window: the chart DataChartView on the chart page
// and the result grid DataView on the data page of the tab control
// DataChartTab. Its kind says which pages it uses: 0 the table only, 1 the
// chart only, 2 both. Like the control-chart window it computes nothing.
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

class DataChart : public ChildWindow {
    Q_OBJECT
public:
    explicit DataChart(TarvoMainMDI& main, QWidget* parent = nullptr);
    ~DataChart() override;

    ResultTab* DataChartTab() const { return tab_; }
    chart::ChartView* DataChartView() const { return chart_; }
    grid::SheetView* DataView() const { return dataView_; }
    grid::Sheet& dataSheet();

    // Switches off the page the kind does not use: kind 0 the chart page,
    // kind 1 the data page; kind 2 keeps both.
    void applyKindPages(WindowKind kind);
    // The page in front when the window is shown: the data page for kind 0,
    // else the chart page.
    static int firstPage(WindowKind kind);

    // Handlers, under the names the rest of the program knows them by.
    void DataChartView_MouseUp(int button, int x, int y);
    void DataChartView_MouseMove(int button, int x, int y);
    void DataChartTab_Switch(int pageLeft, int pageEntered);
    void DataView_MouseUp(int button, int x, int y);
    void Form_Activate() override;
    bool Form_QueryUnload() override;
    void Form_Unload() override;

private:
    void updatePieHighlight(int x, int y);

    TarvoMainMDI& main_;
    ResultTab* tab_ = nullptr;
    chart::ChartView* chart_ = nullptr;
    grid::SheetView* dataView_ = nullptr;
};

}  // namespace tarvo
