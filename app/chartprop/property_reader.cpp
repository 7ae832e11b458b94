/*
 * Copies the look of a chart into the property dialog's values, steered by the KindLayout of the
 * chart kind. readChart first enables or disables pages by role, then applies the layout's own
 * page operations, and then readKind fills the series lists, marker, line, control-line, bar,
 * legend, pie, axis and area fields in that order. Every series style is fetched through styleOf
 * into a local buffer, and a series the chart lacks is skipped, so that field keeps whatever the
 * values already held. The load*Entry functions reload one page when another list entry is picked,
 * and readKind also calls them for entry 0. The number of series in chart group 2 decides whether
 * limit and 2σ lines are read from group 2 or group 1.
 */
#include "app/chartprop/property_reader.h"

namespace tarvo::chartprop {

using namespace chart;

namespace {

// Groups 2 holds UCL and LCL, or UCL, LCL and the two 2σ lines, where limits step.
constexpr int kStepLimitSeries = 2;
// Example: a group 2 of 4 series makes both limitsStepInGroup2 and twoSigmaStepsInGroup2 true,
// while 2 or 3 series make only the limits step.
constexpr int kStepTwoSigmaSeries = 4;

// One search serves both sliceLabel overloads; C is deduced as const or non-const Chart2D, and the
// return type follows it.
template <typename C>
auto* findSliceLabel(C& chart, int slice) {
    // decltype is an unevaluated operand, so front() is never called here and an empty label list
    // is fine; the declaration only yields a const or non-const ChartLabel pointer to match C.
    decltype(&chart.ChartLabels.front()) found = nullptr;
    // Slices are numbered from 1, so 0 or a negative slice returns null without scanning.
    if (slice < 1) return found;
    // The first label attached to group 1 with a matching series wins, and later duplicates are
    // never seen. The point index is not checked.
    for (auto& l : chart.ChartLabels)
        if (l.AttachDataIndex.Group == 1 && l.AttachDataIndex.Series == slice) return &l;
    return found;
}

// markerPositionOfCode yields 0 for a code it cannot place, and the if-initialiser then keeps
// m.position as it was.
void readMarker(MarkerFields& m, const ChartSymbolStyle& s) {
    // A code the picker lacks leaves its choice; the preview shows the code as it is.
    if (const int p = markerPositionOfCode(s.Shape)) m.position = p;
    m.preview = s;
    // Size and width go to the dialog as text through numberText, and the writer parses them back.
    m.size = numberText(s.Size);
    m.color = s.Color;
}

// Same rule as readMarker: a pattern with no picker position keeps l.position, but preview, width
// and colour are still taken.
void readLine(LineFields& l, const ChartLineStyle& s) {
    if (const int p = linePositionOfCode(s.Pattern)) l.position = p;
    l.preview = s;
    l.width = numberText(s.Width);
    l.color = s.Color;
}

// slot is one of the kFont* indices. The font and its label text are kept side by side, so both
// must be written together to stay in step.
void readFont(PropertyValues& v, int slot, const ChartFont& font) {
    v.fonts[static_cast<std::size_t>(slot)] = font;
    v.fontLabels[static_cast<std::size_t>(slot)] = fontLabel(font);
}

// styleOf returns a pointer into buffer, so s is valid only inside this function.
void readMarkerOf(PropertyValues& v, const Chart2D& chart, SeriesRef ref) {
    ChartStyle buffer;
    if (const ChartStyle* s = styleOf(chart, ref, buffer)) readMarker(v.marker, s->SymBol);
}

// group here is a slot of v.lines (kSeriesLine, kLimitLines, kAuxLines, kCentreLine), not a chart
// group; the chart group comes from ref.
void readLineOf(PropertyValues& v, int group, const Chart2D& chart, SeriesRef ref) {
    ChartStyle buffer;
    if (const ChartStyle* s = styleOf(chart, ref, buffer))
        readLine(v.lines[static_cast<std::size_t>(group)], s->Line);
}

// Entries are 1-based text. For example, PerSeries on a group 1 of 3 series gives "1","2","3", and
// 0 series gives an empty list.
QStringList listItems(ListFill fill, const Chart2D& chart) {
    switch (fill) {
        case ListFill::One:
            return {QStringLiteral("1")};
        case ListFill::Two:
            return {QStringLiteral("1"), QStringLiteral("2")};
        case ListFill::PerSeries:
            return numberList(1, chart.ChartGroups(1).Data.NumSeries());
        case ListFill::Untouched:
        case ListFill::Empty:
            break;
    }
    // Reached for Untouched and Empty, and also for any value outside the listed enumerators.
    return {};
}

// Untouched keeps the list's entries and selection, while Empty refills it with nothing. The tests
// expect an empty list to end with index -1 and a filled one with index 0.
void fillList(ListValue& list, ListFill fill, const Chart2D& chart) {
    if (fill == ListFill::Untouched) return;
    list.fill(listItems(fill, chart));
}

// Operations run in order, so a later operation on the same page overrides an earlier one. Show
// only changes the current page; any other op enables the page when it is On and disables it
// otherwise.
void applyPages(Pages& pages, const std::vector<PageOp>& ops) {
    for (const PageOp& op : ops) {
        if (op.what == PageOp::Show)
            pages.setCurrent(op.tab, op.page);
        else
            pages.enable(op.tab, op.page, op.what == PageOp::On);
    }
}

void readAxisLine(PropertyValues& v, int element, const ChartLineStyle& line) {
    readLine(v.axes[static_cast<std::size_t>(element)], line);
}

// Axis lines, grids, fonts, titles and the current ranges of the x and y axes.
void readAxes(PropertyValues& v, const Chart2D& chart) {
    // Axis 1 is x and axis 2 is y. A radar's font slot kFontX is written back to axis 2, but here
    // it is still read from axis 1.
    const Axis& x = chart.Axes(1);
    readAxisLine(v, kXAxisLine, x.AxisStyle.LineStyle);
    readFont(v, kFontX, x.Font);
    v.axisText = x.Title.Text;
    readAxisLine(v, kXGrid, x.MajorGrid.Style);

    const Axis& y = chart.Axes(2);
    readAxisLine(v, kYAxisLine, y.AxisStyle.LineStyle);
    readFont(v, kFontY, y.Font);
    v.axisYText = y.Title.Text;
    // These are the ranges the chart reports now, whether set by hand or automatic, and the
    // autoX/autoY flags are not touched here.
    v.interval[kYMax] = numberText(chart.AxisMax(2));
    v.interval[kYMin] = numberText(chart.AxisMin(2));
    v.interval[kXMax] = numberText(chart.AxisMax(1));
    v.interval[kXMin] = numberText(chart.AxisMin(1));
    readAxisLine(v, kYGrid, y.MajorGrid.Style);
}

// The three area colours, header and footer with their fonts.
void readAreas(PropertyValues& v, const Chart2D& chart) {
    // Order is plot area, chart area, chart interior. The test expects areaColors[kChartArea] to
    // be the chart area's background.
    v.colorView = {chart.ChartArea.PlotArea.Interior.BackgroundColor,
                   chart.ChartArea.Interior.BackgroundColor, chart.Interior.BackgroundColor};
    // Both arrays start equal, and the test checks that colorView == areaColors after a read.
    v.areaColors = v.colorView;
    v.chartName = chart.Header.Text;
    v.chartNameTwo = chart.Footer.Text;
    readFont(v, kFontHeader, chart.Header.Font);
    readFont(v, kFontFooter, chart.Footer.Font);
}

// Only the legend title and its font are read here; the per-item text and colour come from
// loadLegendEntry.
void readLegend(PropertyValues& v, const Chart2D& chart) {
    readFont(v, kFontLegend, chart.Legend.Font);
    v.subMain = chart.Legend.Text;
}

// The limit, centre and auxiliary lines of a control chart. Where the limits step, their drawn
// lines are group 2's; group 1's limit series then have no points.
void readControlLines(PropertyValues& v, const KindLayout& layout, const Chart2D& chart) {
    // With stepped limits (at least 2 series in group 2), group 1's limit series have no points,
    // so the visible style is group 2 series 1. Otherwise it is group 1 series 1.
    const bool steps = limitsStepInGroup2(chart);
    readLineOf(v, kLimitLines, chart, steps ? SeriesRef{2, 1} : SeriesRef{1, 1});
    // For example, x̄-R with 1 series in group 2 reads group 1 series 10, and x̄-s with 4 series
    // in group 2 reads group 2 series 3.
    if (layout.aux == AuxLines::UpperTwoSigma)
        readLineOf(v, kAuxLines, chart,
                   twoSigmaStepsInGroup2(chart) ? SeriesRef{2, 3} : SeriesRef{1, 10});
    // This always reads group 2 series 3. If group 2 has fewer series, styleOf returns null and
    // the auxiliary fields keep their defaults.
    if (layout.aux == AuxLines::LowerSteps) readLineOf(v, kAuxLines, chart, SeriesRef{2, 3});
    // The centre line is group 1 series 3 whether or not the limits step.
    readLineOf(v, kCentreLine, chart, SeriesRef{1, 3});
}

void readPieLists(PropertyValues& v, const Chart2D& chart) {
    // n is the number of slices. With n = 0 the label list is empty and no slice entry is loaded.
    const int n = chart.ChartGroups(1).Data.NumSeries();
    v.labelList.fill(numberList(1, n));
    // Offsets 1..50 give 50 items, and distances -50..50 give 101 items, as the tests count.
    v.offsetItems = numberList(1, 50);
    v.distanceItems = numberList(-50, 50);
    v.angleItems.clear();
    for (const LabelDirection& d : LabelDirectionTable) v.angleItems << QString::fromUtf8(d.text);
    // Only slice 1's values are loaded, because entry 0 is the first entry of the just-filled
    // list.
    if (n > 0) loadSliceEntry(v, chart, 0);
    // The show-labels box follows slice 1's label only; if that label is absent, labelCheck keeps
    // its value.
    if (const ChartLabel* first = sliceLabel(chart, 1)) v.labelCheck = first->IsShowing;
    v.plotAreaFrameEnabled = false;
}

void readKind(PropertyValues& v, const KindLayout& layout, const Chart2D& chart) {
    // The lists are filled before the marker and line reads, because entry 0 of each list selects
    // the series read below.
    fillList(v.seriesCount, layout.markerList, chart);
    fillList(v.seriesLineCount, layout.lineList, chart);
    if (layout.readMarker) readMarkerOf(v, chart, markerSeriesOf(layout, 0));

    ChartStyle buffer;
    // A per-series list maps its entry 0 through lineSeriesOf; other layouts name a fixed series
    // in lineSeries[0].
    const SeriesRef lineRef =
        layout.lineList == ListFill::PerSeries ? lineSeriesOf(layout, 0) : layout.lineSeries[0];
    if (const ChartStyle* s = styleOf(chart, lineRef, buffer)) {
        LineFields& line = v.lines[kSeriesLine];
        // Full reads picker position, preview, width and colour. PreviewAndWidth leaves position
        // and colour as they were, and any other LineRead reads nothing.
        if (layout.lineRead == LineRead::Full) readLine(line, s->Line);
        if (layout.lineRead == LineRead::PreviewAndWidth) {
            line.preview = s->Line;
            line.width = numberText(s->Line.Width);
        }
    }
    // Control-line fields are read only for layouts with marks.
    if (layout.marks != MarkMode::None) readControlLines(v, layout, chart);

    // buffer is reused; the earlier s from the line read is out of scope. Group 1 series 1
    // supplies the bar fill and, where asked, the legend item's fill text.
    if (const ChartStyle* s = styleOf(chart, SeriesRef{1, 1}, buffer)) {
        if (layout.bars) {
            // An empty text means the fill code has no entry, so the previous fillText stays.
            if (const QString t = fillTextOfCode(s->Fill.Pattern); !t.isEmpty()) v.bar.fillText = t;
            v.bar.preview = s->Fill;
            v.bar.color = s->Fill.Color;
        }
        if (layout.legendFillFromSeries1) {
            if (const QString t = fillTextOfCode(s->Fill.Pattern); !t.isEmpty())
                v.legendItem.fillText = t;
        }
    }

    if (layout.legend != LegendMode::None) readLegend(v, chart);
    // Line-type legends relabel the frame colour caption, hide the fill frame and show the series
    // line colour instead.
    if (layout.legend == LegendMode::SeriesLines) {
        v.frameColorCaption = QStringLiteral("선색");
        v.fillFrameVisible = false;
        v.seriesLineColorVisible = true;
    }
    if (layout.legend == LegendMode::SeriesLines || layout.legend == LegendMode::BarSeries ||
        layout.legend == LegendMode::Pie) {
        v.subList.fill(numberList(1, chart.ChartGroups(1).Data.NumSeries()));
        // An empty group 1 leaves the index at -1, so no entry is loaded. Otherwise the legend
        // page starts on series 1.
        if (v.subList.index == 0) loadLegendEntry(v, chart, layout.kind, 0);
    }
    // Pie also fills its slice, offset, distance and angle lists.
    if (layout.legend == LegendMode::Pie) readPieLists(v, chart);

    if (layout.scaleCaptions) {
        v.xMaxCaption = QStringLiteral("최대구간");
        v.xMinCaption = QStringLiteral("최소구간");
    }

    // Axes are read only for these three modes, while areas are read for every mode but None, so
    // some kinds get header, footer and area colours without axis fields.
    if (layout.axes == AxesMode::General || layout.axes == AxesMode::Radar ||
        layout.axes == AxesMode::Control)
        readAxes(v, chart);
    if (layout.axes != AxesMode::None) readAreas(v, chart);
}

}  // namespace

// Refs outside chart groups 1 and 2 and series without a style give null. Otherwise the style is
// copied into buffer and its address returned, so the pointer lives as long as buffer and the next
// call with the same buffer overwrites it.
const ChartStyle* styleOf(const Chart2D& chart, SeriesRef ref, ChartStyle& buffer) {
    if (!ref.valid() || ref.group > 2) return nullptr;
    const ChartGroup& group = chart.ChartGroups(ref.group);
    if (!group.HasStyle(ref.series)) return nullptr;
    buffer = group.StyleOf(ref.series);
    return &buffer;
}

const ChartLabel* sliceLabel(const Chart2D& chart, int slice) {
    return findSliceLabel(chart, slice);
}

ChartLabel* sliceLabel(Chart2D& chart, int slice) { return findSliceLabel(chart, slice); }

// Pie and BarSeries legends show the fill colour, and every other mode shows the line colour.
bool legendColorIsFill(ChartKind kind) {
    const LegendMode mode = kindLayout(kind).legend;
    return mode == LegendMode::Pie || mode == LegendMode::BarSeries;
}

// At least 2 series in group 2 means stepped limits, as kStepLimitSeries sets.
bool limitsStepInGroup2(const Chart2D& chart) {
    return chart.ChartGroups(2).Data.NumSeries() >= kStepLimitSeries;
}

bool twoSigmaStepsInGroup2(const Chart2D& chart) {
    return chart.ChartGroups(2).Data.NumSeries() >= kStepTwoSigmaSeries;
}

void readChart(PropertyValues& v, ChartRole role, ChartKind kind, const Chart2D* chart,
               const QColor& face) {
    // The layout is looked up before the role switch but used only when a chart is given.
    const KindLayout& layout = kindLayout(kind);
    // Role defaults come first, so the layout's page operations applied afterwards can override
    // them. ChartRole::None returns before touching any page or value.
    switch (role) {
        case ChartRole::None:
            return;
        case ChartRole::Upper:
        case ChartRole::Lower:
            // The auxiliary page on C1Tab1 follows hasAuxPage(kind). Control charts always get the
            // control page and never the legend page.
            v.pages.enable(Tab::C1Tab1, 2, hasAuxPage(kind));
            v.pages.enable(Tab::ChartTab, kLegendPage, false);
            v.pages.enable(Tab::ChartTab, kControlPage, true);
            v.pages.enable(Tab::InTab1, 2, false);
            break;
        case ChartRole::Single:
            v.pages.enable(Tab::ChartTab, kControlPage, false);
            v.pages.enable(Tab::ChartTab, kLegendPage, false);
            v.pages.enable(Tab::InTab3, 4, true);
            v.pages.enable(Tab::InTab1, 2, false);
            for (int page : {kSeriesPage, kXAxisPage, kYAxisPage, kAreaPage})
                v.pages.enable(Tab::ChartTab, page, true);
            break;
    }
    // With a null chart, the role's page states stay set, but the layout pages are not applied and
    // nothing is read.
    if (!chart) return;
    applyPages(v.pages, layout.pages);
    readKind(v, layout, *chart);
    // Only single charts take the dialog face as preview background.
    if (role == ChartRole::Single) v.previewBackground = face;
}

bool loadMarkerEntry(PropertyValues& v, const Chart2D& chart, ChartKind kind, int entry) {
    const KindLayout& layout = kindLayout(kind);
    // A negative entry, such as the -1 of an empty list, or a kind whose list does not reload
    // returns false. True is returned even when the series is absent and nothing was read.
    if (!layout.markerListReloads || entry < 0) return false;
    readMarkerOf(v, chart, markerSeriesOf(layout, entry));
    return true;
}

bool loadLineEntry(PropertyValues& v, const Chart2D& chart, ChartKind kind, int entry) {
    const KindLayout& layout = kindLayout(kind);
    // The chosen series' line always goes to the kSeriesLine slot.
    if (!layout.lineListReloads || entry < 0) return false;
    readLineOf(v, kSeriesLine, chart, lineSeriesOf(layout, entry));
    return true;
}

bool loadLegendEntry(PropertyValues& v, const Chart2D& chart, ChartKind kind, int entry) {
    // Entry 0 maps to series 1 of group 1; entry -1 gives k = 0 and returns false.
    const int k = entry + 1;
    if (k < 1) return false;
    const ChartGroup& group = chart.ChartGroups(1);
    // A series with no label entry clears the text rather than keeping the previous item's text.
    v.legendItem.text = k <= group.SeriesLabels.size() ? group.SeriesLabels.at(k - 1) : QString();
    ChartStyle buffer;
    if (const ChartStyle* s = styleOf(chart, SeriesRef{1, k}, buffer)) {
        // For example, on a radar the colour is the series line colour, and on a pie it is the
        // fill colour.
        v.legendItem.color = legendColorIsFill(kind) ? s->Fill.Color : s->Line.Color;
        if (const QString t = fillTextOfCode(s->Fill.Pattern); !t.isEmpty())
            v.legendItem.fillText = t;
    }
    return true;
}

bool loadSliceEntry(PropertyValues& v, const Chart2D& chart, int entry) {
    const int k = entry + 1;
    // Same mapping as the legend: entry e reads slice e + 1, and its label is found by sliceLabel.
    if (k < 1) return false;
    ChartStyle buffer;
    if (const ChartStyle* s = styleOf(chart, SeriesRef{1, k}, buffer))
        v.slice.offset = checkedChartOffset(numberText(s->Slice.Offset));
    if (const ChartLabel* label = sliceLabel(chart, k)) {
        // checkedLabelSize bounds the distance text. A label offset of 80 reads as "50" in the
        // tests.
        v.slice.distance = checkedLabelSize(numberText(label->Offset));
        // An unknown rotation code gives empty text, and the previous angle is kept.
        if (const QString t = labelAngleTextOfCode(label->Rotation); !t.isEmpty())
            v.slice.angle = t;
    }
    return true;
}

}  // namespace tarvo::chartprop
