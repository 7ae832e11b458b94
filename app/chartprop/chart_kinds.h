// The chart kinds the property dialog tells apart, and one table of what each kind shows in
// the dialog and takes back from it: which series its marker and line lists stand for, which
// pages it uses, whether it has a bar page, a legend page or axes. The readers and the writers
// both work from this table, so a kind is described once.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "app/chartprop/property_values.h"

namespace tarvo::chartprop {

// Which chart of the window the dialog edits.
enum class ChartRole {
    None,    // no chart marked, or the marked chart is not in the window
    Upper,   // ChartOne of a control-chart window
    Lower,   // ChartTwo of a control-chart window
    Single,  // DataChartView of a result window
};

enum class ChartKind {
    None,  // nothing is read or written (a caption of no known kind)
    // Upper control charts.
    UpperControl,
    UpperControlAux,  // x̄-R, x-MR, x̄-s, np: with the 2σ lines as auxiliary lines
    UpperCusum,
    // Lower control charts.
    LowerControl,
    LowerEwma,       // marks without the run-rule rings
    LowerControlPU,  // p, u: the 2σ step lines as auxiliary lines
    // Result charts.
    Scatter,
    Normality,
    Histogram,
    Pareto,
    BoxPlot,
    SeriesChart,  // line graph, two-way ANOVA, factorial analysis
    Radar,
    Pie,
    BarGraph,
    Run,
    Capability,
    Regression,
    OneWay,
};

// A series of the chart: chart group and series, both from 1; group 0 is none.
struct SeriesRef {
    int group = 0;
    int series = 0;
    bool valid() const { return group > 0 && series > 0; }
};

// What a series list is filled with.
enum class ListFill {
    Untouched,  // left as the dialog opened it
    Empty,      // cleared, no entry
    One,        // "1"
    Two,        // "1", "2"
    PerSeries,  // "1" to the number of series of chart group 1; entry e is group 1, series e + 1
};

enum class LineRead {
    None,
    Full,             // picker, width, colour and preview
    PreviewAndWidth,  // the preview and the width box only
};

// The marks that take the statistic's marker on a control chart.
enum class MarkMode { None, Control, Ewma, Cusum };

// Further series that take the connecting line's settings.
enum class LineSpread {
    None,
    CapabilityCurves,  // width and colour also to the limit lines (group 2, series 2 and 3)
    EverySeries,       // every series of both groups takes pattern, width and colour
};

enum class LegendMode {
    None,
    FontAndTitle,  // the legend font and title are read (the legend page stays off)
    SeriesLines,   // the legend item is a line; its colour is shared with the line page
    BarSeries,     // the legend item is a bar series
    Pie,           // the legend item is a slice; the spacing page edits slices and labels
};

enum class AxesMode { None, General, Radar, Control, AreasOnly };

enum class AuxLines {
    None,
    UpperTwoSigma,  // group 1 series 10 and 11 (and group 2 series 3 and 4 where it steps)
    LowerSteps,     // group 2 series 3 and 4
};

struct PageOp {
    enum What { On, Off, Show };
    Tab tab;
    int page;
    What what;
};

struct KindLayout {
    ChartKind kind = ChartKind::None;
    ListFill markerList = ListFill::Untouched;
    ListFill lineList = ListFill::Untouched;
    std::array<SeriesRef, 2> markerSeries{};  // by entry of Seriescount (not for PerSeries)
    std::array<SeriesRef, 2> lineSeries{};    // by entry of SeriesLinecount
    bool markerListReloads = false;           // choosing an entry reloads the marker page
    bool lineListReloads = false;
    LineRead lineRead = LineRead::None;  // the line read at opening: lineSeries[0]
    bool readMarker = false;             // the marker read at opening: markerSeries[0]
    bool bars = false;                   // the bar page edits group 1, series 1
    bool legendFillFromSeries1 = false;  // BarTypeGraph from group 1, series 1 at opening
    MarkMode marks = MarkMode::None;
    AuxLines aux = AuxLines::None;
    LineSpread spread = LineSpread::None;
    LegendMode legend = LegendMode::None;
    AxesMode axes = AxesMode::None;
    bool mirrorY = false;        // the second y axis takes a typed y range too
    bool scaleCaptions = false;  // the x scale boxes speak of classes (Pareto)
    std::vector<PageOp> pages;   // switched at opening, after the pages of the role
};

const KindLayout& kindLayout(ChartKind kind);

// The series an entry of a marker or line list stands for; invalid when it has none.
SeriesRef markerSeriesOf(const KindLayout& layout, int entry);
SeriesRef lineSeriesOf(const KindLayout& layout, int entry);

// The caption of a tool of the main window's command bar, "" when the layout lacks it.
using ToolCaption = std::function<QString(const QString& band, const QString& tool)>;

// The kind of the chart by the window's caption, compared with the captions of the tools that
// make such windows (read now). Upper and lower charts are always of some control-chart kind.
ChartKind classifyChart(ChartRole role, const QString& caption, const ToolCaption& toolCaption);

// Whether the kind's upper or lower chart shows its auxiliary-line page.
bool hasAuxPage(ChartKind kind);

}  // namespace tarvo::chartprop
