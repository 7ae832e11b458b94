/*
 * Keeps one table from ChartKind to KindLayout, built once on the first call to kindLayout. It
 * also classifies a chart: the role and the window caption are compared with the captions the
 * ToolCaption callback reports for named command-bar tools. Upper and lower roles test specific
 * control tools first and fall back to their plain control kind. The single role walks
 * singleChartRows in order and takes the first match. markerSeriesOf and lineSeriesOf turn a list
 * entry into a chart series according to the layout's fill mode.
 */
#include "app/chartprop/chart_kinds.h"

#include <QStringList>
#include <map>

namespace tarvo::chartprop {

namespace {

using What = PageOp::What;

// A band and tool name, passed as Latin-1 strings to the caption callback.
struct ToolRef {
    const char* band;
    const char* tool;
};

// A result-chart kind and the tools whose caption its windows carry, in the order the kinds
// are tested.
struct KindRow {
    ChartKind kind;
    std::vector<ToolRef> tools;
};

// The rows are tested from the top, so a caption matching two rows takes the earlier kind.
// SeriesChart lists three tools, and a match on any one of them names it.
const std::vector<KindRow>& singleChartRows() {
    static const std::vector<KindRow> rows = {
        {ChartKind::Scatter, {{"mnuBasicTool", "mnuDotplot"}}},
        {ChartKind::Normality, {{"mnuAnalysisMenu", "mnuNormalTest"}}},
        {ChartKind::Histogram, {{"mnuBasicTool", "mnuHistogram"}}},
        {ChartKind::Pareto, {{"mnuBasicTool", "mnuPareto"}}},
        {ChartKind::BoxPlot, {{"mnuBasicTool", "mnuBoxPlot"}}},
        {ChartKind::SeriesChart,
         {{"mnuControl", "mnuDotGraphPlot"},
          {"mnuDOEAnalysis", "mnuTwoway"},
          {"mnuDOEAnalysis", "mnuFactorialAnalysis"}}},
        {ChartKind::Radar, {{"mnuControl", "mnuRader"}}},
        {ChartKind::Pie, {{"mnuControl", "mnuPie"}}},
        {ChartKind::BarGraph, {{"mnuControl", "mnuBarGraph"}}},
        {ChartKind::Run, {{"mnuControl", "mnuRun"}}},
        {ChartKind::Capability, {{"mnuBasicTool", "mnuPCR"}}},
        {ChartKind::Regression, {{"mnuAutoReg", "mnuSimpleReg"}}},
        {ChartKind::OneWay, {{"mnuDOEAnalysis", "mnuOneway"}}},
    };
    return rows;
}

// Asks the callback for each tool's current caption and compares it exactly with the window
// caption, returning true at the first match.
bool captionMatches(const QString& caption, const std::vector<ToolRef>& tools,
                    const ToolCaption& toolCaption) {
    for (const ToolRef& t : tools) {
        // The captions are read at each call rather than cached, so a relabelled tool is seen at
        // once.
        const QString c = toolCaption(QString::fromLatin1(t.band), QString::fromLatin1(t.tool));
        // A tool missing from the layout names no kind.
        if (!c.isEmpty() && c == caption) return true;
    }
    return false;
}

// Wraps plain tool names into references under the band "mnuControl", so callers need to list only
// the tool names.
bool controlCaption(const QString& caption, std::initializer_list<const char*> tools,
                    const ToolCaption& toolCaption) {
    std::vector<ToolRef> refs;
    for (const char* t : tools) refs.push_back({"mnuControl", t});
    return captionMatches(caption, refs, toolCaption);
}

// The control charts: the statistic is series 4 of group 1, its marks 5 to 9; the limit lines
// 1 and 2, the centre line 3, the 2σ lines 10 and 11.
KindLayout controlLayout(ChartKind kind) {
    KindLayout s;
    s.kind = kind;
    s.markerList = ListFill::One;
    s.lineList = ListFill::One;
    // The second slot stays invalid, so with ListFill::One an entry of 1 maps to no series.
    s.markerSeries = {SeriesRef{1, 4}, SeriesRef{}};
    s.lineSeries = {SeriesRef{1, 4}, SeriesRef{}};
    s.readMarker = true;
    s.lineRead = LineRead::Full;
    s.marks = MarkMode::Control;
    s.axes = AxesMode::Control;
    s.mirrorY = true;
    return s;
}

// Each layout is built by copying a starting layout or a previous kind and changing fields. A
// field set for an earlier kind carries into the next one unless it is overwritten. add keys each
// layout by s.kind, so adding the same kind twice would keep the last one.
std::map<ChartKind, KindLayout> buildLayouts() {
    std::map<ChartKind, KindLayout> layouts;
    // operator[] default-constructs an entry and then overwrites it, so a repeated kind replaces
    // the earlier layout.
    auto add = [&layouts](KindLayout s) { layouts[s.kind] = std::move(s); };

    // The default layout is keyed by ChartKind::None. kindLayout returns it for any kind missing
    // from the table, so it must be present.
    add(KindLayout{});

    {
        KindLayout s = controlLayout(ChartKind::UpperControl);
        s.pages = {{Tab::InTab1, 0, What::Show}};
        add(s);
        // UpperControlAux copies UpperControl's layout, pages included, and adds only its
        // auxiliary lines.
        s.kind = ChartKind::UpperControlAux;
        s.aux = AuxLines::UpperTwoSigma;
        add(s);
        // The CUSUM chart draws its two sums as series 4 and 10, each with its own marks.
        s = controlLayout(ChartKind::UpperCusum);
        // Reassigning s from controlLayout dropped the aux lines set for UpperControlAux, so the
        // CUSUM kind has none. Its pages must be set again for the same reason.
        s.pages = {{Tab::InTab1, 0, What::Show}};
        s.markerList = ListFill::Two;
        s.lineList = ListFill::Two;
        s.markerSeries = {SeriesRef{1, 4}, SeriesRef{1, 10}};
        s.lineSeries = {SeriesRef{1, 4}, SeriesRef{1, 10}};
        s.markerListReloads = true;
        s.lineListReloads = true;
        s.marks = MarkMode::Cusum;
        add(s);
    }
    {
        // LowerControl takes controlLayout unchanged, with no page switches of its own.
        add(controlLayout(ChartKind::LowerControl));
        KindLayout s = controlLayout(ChartKind::LowerEwma);
        s.marks = MarkMode::Ewma;
        add(s);
        // Reassigning s here drops the Ewma marks, so LowerControlPU keeps the Control marks and
        // adds its step lines.
        s = controlLayout(ChartKind::LowerControlPU);
        s.aux = AuxLines::LowerSteps;
        add(s);
    }

    // A plot of points and a line (scatter plot, normal probability plot).
    KindLayout points;
    // points has no kind of its own, and every copy of it sets one before it is added.
    points.markerList = ListFill::One;
    points.lineList = ListFill::One;
    points.markerSeries = {SeriesRef{1, 1}, SeriesRef{}};
    points.lineSeries = {SeriesRef{1, 2}, SeriesRef{}};
    points.readMarker = true;
    points.lineRead = LineRead::Full;
    points.axes = AxesMode::General;
    {
        KindLayout s = points;
        s.kind = ChartKind::Scatter;
        s.pages = {{Tab::InTab1, 0, What::Show}};
        add(s);
        // Normality keeps Scatter's series, reading and axes settings. Only its page switches are
        // replaced.
        s.kind = ChartKind::Normality;
        s.pages = {{Tab::ChartTab, kXAxisPage, What::Off},
                   {Tab::ChartTab, kYAxisPage, What::Off},
                   {Tab::ChartTab, kAreaPage, What::Off},
                   {Tab::ChartTab, kSeriesPage, What::Show},
                   {Tab::InTab1, 0, What::Show}};
        add(s);
    }
    {
        KindLayout s;
        s.kind = ChartKind::Histogram;
        s.bars = true;
        s.axes = AxesMode::General;
        // Page 2 of InTab1 appears twice: once to enable it and once to show it, as separate
        // operations in this order.
        s.pages = {{Tab::InTab1, 0, What::Off},
                   {Tab::InTab1, 1, What::Off},
                   {Tab::InTab1, 2, What::On},
                   {Tab::InTab1, 2, What::Show}};
        add(s);
    }
    {
        // The cumulative share is a line with markers in group 2; the bars are group 1.
        KindLayout s = points;
        s.kind = ChartKind::Pareto;
        s.markerSeries = {SeriesRef{2, 1}, SeriesRef{}};
        s.lineSeries = {SeriesRef{2, 1}, SeriesRef{}};
        // Pareto keeps the point settings for its cumulative line and adds the bar page and the
        // class captions on the X scale boxes.
        s.bars = true;
        s.scaleCaptions = true;
        s.pages = {
            {Tab::InTab1, 2, What::On}, {Tab::InTab1, 0, What::Show}, {Tab::InTab3, 4, What::Off}};
        add(s);
    }
    {
        KindLayout s;
        s.kind = ChartKind::BoxPlot;
        s.lineList = ListFill::One;
        s.lineSeries = {SeriesRef{1, 1}, SeriesRef{}};
        s.lineRead = LineRead::Full;
        s.legendFillFromSeries1 = true;
        s.spread = LineSpread::EverySeries;
        s.legend = LegendMode::FontAndTitle;
        s.axes = AxesMode::General;
        s.mirrorY = true;
        s.pages = {
            {Tab::InTab1, 0, What::Off}, {Tab::InTab1, 2, What::Off}, {Tab::InTab1, 1, What::Show}};
        add(s);
    }
    {
        KindLayout s;
        s.kind = ChartKind::SeriesChart;
        s.markerList = ListFill::PerSeries;
        s.lineList = ListFill::PerSeries;
        s.markerListReloads = true;
        s.lineListReloads = true;
        s.readMarker = true;
        s.lineRead = LineRead::Full;
        s.legendFillFromSeries1 = true;
        s.legend = LegendMode::SeriesLines;
        s.axes = AxesMode::General;
        s.pages = {{Tab::ChartTab, kLegendPage, What::On},
                   {Tab::ChartTab, kSeriesPage, What::On},
                   {Tab::InTab1, 1, What::On},
                   {Tab::InTab1, 2, What::Off},
                   {Tab::InTab1, 0, What::Show},
                   {Tab::InTab3, 4, What::Off}};
        add(s);
        // Radar copies SeriesChart whole and only changes its axes. Its three extra page
        // operations are appended after the inherited ones.
        s.kind = ChartKind::Radar;
        s.axes = AxesMode::Radar;
        s.pages.push_back({Tab::ChartTab, kXAxisPage, What::Off});
        s.pages.push_back({Tab::InTab4, 0, What::Off});
        s.pages.push_back({Tab::InTab4, 3, What::Off});
        add(s);
    }
    {
        KindLayout s;
        s.kind = ChartKind::Pie;
        // Both list fills stay Untouched, so the lists keep whatever the dialog held. Only the
        // line preview and width of series 1 are read.
        s.lineSeries = {SeriesRef{1, 1}, SeriesRef{}};
        s.lineRead = LineRead::PreviewAndWidth;
        s.legendFillFromSeries1 = true;
        s.legend = LegendMode::Pie;
        s.axes = AxesMode::AreasOnly;
        s.pages = {
            {Tab::ChartTab, kSeriesPage, What::Off},  {Tab::ChartTab, kControlPage, What::Off},
            {Tab::ChartTab, kXAxisPage, What::Off},   {Tab::ChartTab, kYAxisPage, What::Off},
            {Tab::ChartTab, kAreaPage, What::On},     {Tab::ChartTab, kLegendPage, What::On},
            {Tab::ChartTab, kLegendPage, What::Show}, {Tab::C1Tab2, 2, What::On}};
        add(s);
    }
    {
        // The line of series 1 is read onto the series page, which stays off.
        KindLayout s;
        s.kind = ChartKind::BarGraph;
        s.lineSeries = {SeriesRef{1, 1}, SeriesRef{}};
        s.lineRead = LineRead::Full;
        s.legendFillFromSeries1 = true;
        s.legend = LegendMode::BarSeries;
        s.axes = AxesMode::General;
        s.pages = {{Tab::ChartTab, kSeriesPage, What::Off},
                   {Tab::ChartTab, kLegendPage, What::On},
                   {Tab::ChartTab, kXAxisPage, What::Show},
                   {Tab::InTab3, 4, What::Off}};
        add(s);
    }
    {
        // Entry "1" is the subgroup means (group 2), entry "2" the values (group 1).
        KindLayout s;
        s.kind = ChartKind::Run;
        s.markerList = ListFill::Two;
        s.lineList = ListFill::One;
        s.markerSeries = {SeriesRef{2, 1}, SeriesRef{1, 1}};
        s.lineSeries = {SeriesRef{2, 1}, SeriesRef{}};
        s.markerListReloads = true;
        s.readMarker = true;
        s.lineRead = LineRead::Full;
        s.axes = AxesMode::General;
        s.mirrorY = true;
        s.pages = {{Tab::InTab1, 2, What::Off}, {Tab::InTab1, 0, What::Show}};
        add(s);
    }
    {
        // Markers are the observations (group 2, series 5); the line is the normal curve,
        // whose width and colour the USL and LSL lines share.
        KindLayout s;
        s.kind = ChartKind::Capability;
        s.markerList = ListFill::One;
        s.lineList = ListFill::One;
        s.markerSeries = {SeriesRef{2, 5}, SeriesRef{}};
        s.lineSeries = {SeriesRef{2, 1}, SeriesRef{}};
        s.readMarker = true;
        s.lineRead = LineRead::Full;
        s.bars = true;
        s.spread = LineSpread::CapabilityCurves;
        s.axes = AxesMode::General;
        s.mirrorY = true;
        s.pages = {{Tab::InTab1, 0, What::On},
                   {Tab::InTab1, 1, What::On},
                   {Tab::InTab1, 2, What::On},
                   {Tab::InTab1, 0, What::Show}};
        add(s);
    }
    {
        // Regression has no line list and reads no line at opening; only its markers are read and
        // edited.
        KindLayout s;
        s.kind = ChartKind::Regression;
        s.markerList = ListFill::One;
        s.markerSeries = {SeriesRef{1, 1}, SeriesRef{}};
        s.readMarker = true;
        s.axes = AxesMode::General;
        s.pages = {{Tab::InTab1, 0, What::Show}, {Tab::InTab1, 1, What::Off}};
        add(s);
    }
    {
        // Line entry "2" is the first interval series of group 2.
        KindLayout s;
        s.kind = ChartKind::OneWay;
        s.markerList = ListFill::One;
        s.lineList = ListFill::Two;
        s.markerSeries = {SeriesRef{1, 1}, SeriesRef{}};
        s.lineSeries = {SeriesRef{1, 1}, SeriesRef{2, 1}};
        s.lineListReloads = true;
        s.readMarker = true;
        s.lineRead = LineRead::Full;
        s.axes = AxesMode::General;
        s.mirrorY = true;
        s.pages = {{Tab::InTab1, 0, What::Show}};
        add(s);
    }
    return layouts;
}

// A negative entry stands for no series. PerSeries ignores refs and maps entry e to group 1,
// series e + 1, so entry 2 gives series 3. Every other fill, Untouched and Empty included, indexes
// the two-slot array. An entry past the array, or a slot left at its default, gives an invalid
// SeriesRef.
SeriesRef seriesOf(ListFill fill, const std::array<SeriesRef, 2>& refs, int entry) {
    if (entry < 0) return {};
    if (fill == ListFill::PerSeries) return SeriesRef{1, entry + 1};
    if (entry >= static_cast<int>(refs.size())) return {};
    return refs[static_cast<std::size_t>(entry)];
}

}  // namespace

const KindLayout& kindLayout(ChartKind kind) {
    // The function-local static is built on the first call, and C++ makes that one-time
    // initialisation thread-safe.
    static const std::map<ChartKind, KindLayout> layouts = buildLayouts();
    const auto it = layouts.find(kind);
    // An unknown kind falls back to the None layout that buildLayouts always adds.
    return it != layouts.end() ? it->second : layouts.at(ChartKind::None);
}

SeriesRef markerSeriesOf(const KindLayout& layout, int entry) {
    return seriesOf(layout.markerList, layout.markerSeries, entry);
}

SeriesRef lineSeriesOf(const KindLayout& layout, int entry) {
    return seriesOf(layout.lineList, layout.lineSeries, entry);
}

ChartKind classifyChart(ChartRole role, const QString& caption, const ToolCaption& toolCaption) {
    switch (role) {
        case ChartRole::None:
            return ChartKind::None;
        case ChartRole::Upper:
            // CUSUM is tested before the other control tools. A caption that matches no tool still
            // gives UpperControl, so the upper and lower roles never return None.
            if (controlCaption(caption, {"mnuCUSUM"}, toolCaption)) return ChartKind::UpperCusum;
            if (controlCaption(caption, {"mnuBarX-R", "mnuX-Rs", "mnuBarXS", "mnuPn"}, toolCaption))
                return ChartKind::UpperControlAux;
            return ChartKind::UpperControl;
        case ChartRole::Lower:
            if (controlCaption(caption, {"mnuEWMA"}, toolCaption)) return ChartKind::LowerEwma;
            if (controlCaption(caption, {"mnuP", "mnuU"}, toolCaption))
                return ChartKind::LowerControlPU;
            return ChartKind::LowerControl;
        case ChartRole::Single:
            // Returns the first row with a matching tool. A single chart whose caption matches no
            // row gets None, and nothing is read or written for it.
            for (const KindRow& row : singleChartRows())
                if (captionMatches(caption, row.tools, toolCaption)) return row.kind;
            return ChartKind::None;
    }
    // Reached only for a role value outside the enumerators.
    return ChartKind::None;
}

// In the table only UpperControlAux and LowerControlPU set aux, so only those two kinds report an
// auxiliary page.
bool hasAuxPage(ChartKind kind) { return kindLayout(kind).aux != AuxLines::None; }

}  // namespace tarvo::chartprop
