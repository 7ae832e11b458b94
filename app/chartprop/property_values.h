// What the chart property dialog holds, as plain data: the contents of its controls, its font
// table, its previews and its page switches. The readers fill it from a chart, the dialog shows
// it and hands it back, the writers write it to a chart. Keeping it apart from the widgets lets
// the reading and the writing of every chart kind be checked without a window.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "app/chartprop/style_tables.h"
#include "platform/chart/chart2d.h"

namespace tarvo::chartprop {

// The tab controls of the dialog and their pages, numbered from 0 in caption order.
enum class Tab {
    ChartTab,  // 0 계열서식, 1 관리서식, 2 X축서식, 3 Y축서식, 4 영역서식, 5 범례서식
    InTab1,  // 0 표식, 1 연결선, 2 막대서식
    C1Tab1,  // 0 상하한, 1 중심선, 2 보조선
    InTab3,  // x axis: 0 축모양, 1 글꼴, 2 축제목, 3 눈금안내선, 4 눈금
    InTab4,  // y axis: 0 축모양, 1 눈금, 2 글꼴, 3 축제목, 4 눈금안내선
    InTab5,  // 0 영역색상, 1 챠트상단제목, 2 챠트하단제목
    C1Tab2,  // 0 범례제목, 1 글꼴, 2 간격
};
inline constexpr int kTabCount = 7;
int pageCount(Tab tab);

// Outer pages.
enum ChartPage {
    kSeriesPage = 0,
    kControlPage = 1,
    kXAxisPage = 2,
    kYAxisPage = 3,
    kAreaPage = 4,
    kLegendPage = 5
};

struct TabState {
    std::vector<bool> enabled;
    int current = 0;
    bool operator==(const TabState&) const = default;
};

struct Pages {
    Pages();
    std::array<TabState, kTabCount> tabs;
    TabState& operator[](Tab tab) { return tabs[static_cast<std::size_t>(tab)]; }
    const TabState& operator[](Tab tab) const { return tabs[static_cast<std::size_t>(tab)]; }
    void enable(Tab tab, int page, bool on);
    bool enabled(Tab tab, int page) const;
    void setCurrent(Tab tab, int page) { (*this)[tab].current = page; }
    int current(Tab tab) const { return (*this)[tab].current; }
    bool operator==(const Pages&) const = default;
};

// A list box: its entries and the selected one (-1: none).
struct ListValue {
    QStringList entries;
    int index = -1;
    void fill(const QStringList& items) {
        entries = items;
        index = items.isEmpty() ? -1 : 0;
    }
    bool operator==(const ListValue&) const = default;
};

// The marker page: picker position (1..12, 0 none), size box, colour label, preview.
struct MarkerFields {
    int position = 0;
    QString size;
    QColor color;
    chart::ChartSymbolStyle preview;
};

// A line or axis group: picker position (1..6, 0 none), width box, colour label, preview.
struct LineFields {
    int position = 0;
    QString width;
    QColor color;
    chart::ChartLineStyle preview;
};

// The bar page: the fill box's text, the colour label, the preview's fill.
struct BarFields {
    QString fillText;
    QColor color;
    chart::ChartFillStyle preview;
};

// The legend page's item: its label text, its line colour, its fill text.
struct LegendItemFields {
    QString text;
    QColor color;
    QString fillText;
};

// The spacing page's slice: slice offset, label distance, label direction.
struct SliceFields {
    QString offset;
    QString distance;
    QString angle;
};

// Index of the line groups and the axis elements.
enum LineGroup { kSeriesLine = 0, kLimitLines = 1, kCentreLine = 2, kAuxLines = 3 };
enum AxisElement { kXAxisLine = 0, kYAxisLine = 1, kXGrid = 2, kYGrid = 3 };
// Index of the range boxes.
enum IntervalBox { kYMax = 0, kXMin = 1, kYMin = 2, kXMax = 3 };
// The three area colours.
enum AreaColor { kPlotArea = 0, kChartArea = 1, kWholeChart = 2 };

struct PropertyValues {
    PropertyValues();

    Pages pages;

    ListValue seriesCount;               // Seriescount
    MarkerFields marker;                 // ComboShape(0), SymbolSize(0), BColor(0), SymBol
    ListValue seriesLineCount;           // SeriesLinecount
    std::array<LineFields, 4> lines;     // ComboLine, LineSize, LineBackColor, SymbolLine
    bool seriesLineColorVisible = true;  // LineBackColor(0) and its caption
    BarFields bar;                       // BarType, BarBackcolor, BarGraph

    std::array<LineFields, 4> axes;   // AxisShape, AxisSize, AxisBackColor, AxisLine
    bool autoY = true;                // Autocheck
    bool autoX = true;                // Autocheckx
    std::array<QString, 4> interval;  // AxisInterval
    QString xMaxCaption;              // XMax(1)
    QString xMinCaption;              // XMin(1)
    QString axisText;                 // AxisText
    QString axisYText;                // AxisYText

    std::array<QColor, 3> areaColors;  // ChartColor1..3
    std::array<QColor, 3> colorView;   // ColorView: plot area, chart area, whole chart
    bool plotAreaFrameEnabled = true;  // the frame of ChartColor1
    QString chartName;                 // ChartName (header)
    QString chartNameTwo;              // ChartNametwo (footer)

    std::array<FontEntry, kFontEntries> fonts;     // ChartFonts
    std::array<QString, kFontEntries> fontLabels;  // AxisFont

    ListValue subList;             // SubList
    LegendItemFields legendItem;   // SubMaintxt, SubBackColor, BarTypeGraph
    QString subMain;               // SubMain (legend title)
    QString frameColorCaption;     // FrameColor
    bool fillFrameVisible = true;  // FrameSytle

    ListValue labelList;                                 // Labellist
    QStringList offsetItems, distanceItems, angleItems;  // the lists of the three boxes
    SliceFields slice;                                   // ChartOffset, Labelsize, LabelAngle
    bool labelCheck = true;                              // Labelcheck

    // The background of the previews (the dialog's face colour once a result chart was read).
    QColor previewBackground;
};

}  // namespace tarvo::chartprop
