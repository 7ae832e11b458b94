/*
 * Writes the dialog's values back into a chart, comparing each field with its value when the
 * dialog opened and writing only what changed. applyChart looks up the layout of the chart kind,
 * sends the Upper and Lower roles to applyControl and the Single role to applySingle, which passes
 * pie legends on to applyPie. All of them share one Writer holding the chart, the current and the
 * previous values, and the outcome flags. A series style the chart lacks sets missingMembers, and
 * a range whose maximum is not above its minimum sets rangeRefused; neither stops the remaining
 * writes. Some steps write back into the current values (radar limits, a shared series colour), so
 * the dialog can show what was really written.
 */
#include "app/chartprop/property_writer.h"

#include <algorithm>

#include "app/chartprop/property_reader.h"
#include "app/shell/numtext_qt.h"

namespace tarvo::chartprop {

using namespace chart;

namespace {

// The first out-of-limit mark of a control chart is always pure red.
const QColor kMarkRed(255, 0, 0);
// Of the three out-of-limit marks the second is drawn 4 and the third 2 larger than the
// statistic; the run-rule rings are sized like them.
constexpr double kOuterMarkGrowth = 4;
constexpr double kInnerMarkGrowth = 2;
// The x-axis title rotation every application gives an edited x title.
constexpr int kXTitleRotation = kRotate90;

// The series of a plotted statistic and its marks.
struct MarkSeries {
    int statistic;
    int first, second, third;  // out-of-limit marks: red dot, outer ring, inner ring
    int ruleOuter, ruleInner;  // run-rule rings; 0 when the chart has none
};

// Series numbers in group 1. Control charts use statistic 4, marks 7, 8, 9 and rings 5, 6. EWMA
// and the upper CUSUM use the same marks without rings, and the lower CUSUM uses statistic 10 with
// marks 12, 13, 14.
constexpr MarkSeries kControlMarks{4, 7, 8, 9, 5, 6};
constexpr MarkSeries kEwmaMarks{4, 7, 8, 9, 0, 0};
constexpr MarkSeries kCusumUpperMarks{4, 7, 8, 9, 0, 0};
constexpr MarkSeries kCusumLowerMarks{10, 12, 13, 14, 0, 0};

class Writer {
public:
    // Only references are held, so the chart and both value sets must outlive the Writer.
    Writer(Chart2D& chart, PropertyValues& now, const PropertyValues& was)
        : chart_(chart), now_(now), was_(was) {}

    // Collects flags over every write of one applyChart call, which returns it.
    ApplyOutcome outcome;

    // The style of a series the chart has; a required one that is absent is reported.
    ChartStyle* style(SeriesRef ref, bool required = true) {
        // A reference whose group is above 2 is treated like a series the chart lacks.
        if (ref.valid() && ref.group <= 2) {
            ChartGroup& group = chart_.ChartGroups(ref.group);
            if (group.HasStyle(ref.series)) return &group.Styles(ref.series);
        }
        if (required) outcome.missingMembers = true;
        return nullptr;
    }

    // --- The marker page --------------------------------------------------------------------
    bool shapeEdited() const { return now_.marker.position != was_.marker.position; }
    bool sizeEdited() const { return now_.marker.size != was_.marker.size; }
    bool markerColorEdited() const { return now_.marker.color != was_.marker.color; }
    // Empty when the picker position has no symbol code; the shape is then left as it was.
    std::optional<int> shapeCode() const { return markerCodeOfPosition(now_.marker.position); }
    std::optional<double> markerSize() const {
        return boxNumber(now_.marker.size, kMinSymbolSize, kMaxSymbolSize);
    }

    // Looks up the style only when something changed, so an unchanged page never reports a missing
    // series. An edit that yields no code or number is skipped while the other edits are still
    // written.
    void marker(SeriesRef ref) {
        if (!shapeEdited() && !sizeEdited() && !markerColorEdited()) return;
        ChartStyle* s = style(ref);
        if (!s) return;
        if (shapeEdited())
            if (const std::optional<int> code = shapeCode()) s->SymBol.Shape = *code;
        if (sizeEdited())
            if (const std::optional<double> size = markerSize()) s->SymBol.Size = *size;
        if (markerColorEdited()) s->SymBol.Color = now_.marker.color;
    }

    // The statistic of a control chart and its marks: the first mark takes the shape and size
    // and stays red, the rings grow with the size.
    void controlMarker(const MarkSeries& m) {
        // Every mark lives in group 1, and each absent mark series is reported as missing.
        auto at = [this](int series) { return style(SeriesRef{1, series}); };
        if (shapeEdited()) {
            if (const std::optional<int> code = shapeCode()) {
                for (int s : {m.statistic, m.first})
                    if (ChartStyle* st = at(s)) st->SymBol.Shape = *code;
            }
        }
        if (sizeEdited()) {
            if (const std::optional<double> v = markerSize()) {
                // With size 9 the statistic and first mark get 9, the outer ring and second mark
                // 13, and the inner ring and third mark 11.
                const std::pair<int, double> sizes[] = {
                    {m.statistic, *v},
                    {m.ruleOuter, *v + kOuterMarkGrowth},
                    {m.ruleInner, *v + kInnerMarkGrowth},
                    {m.first, *v},
                    {m.second, *v + kOuterMarkGrowth},
                    {m.third, *v + kInnerMarkGrowth},
                };
                // Series 0 marks an absent ring and is skipped, so EWMA and CUSUM charts write
                // four sizes instead of six.
                for (const auto& [series, size] : sizes)
                    if (series > 0)
                        if (ChartStyle* st = at(series)) st->SymBol.Size = size;
            }
        }
        if (markerColorEdited()) {
            if (ChartStyle* st = at(m.statistic)) st->SymBol.Color = now_.marker.color;
            // A colour edit recolours the statistic but sets the first mark back to red; the other
            // marks keep their colours.
            if (ChartStyle* st = at(m.first)) st->SymBol.Color = kMarkRed;
        }
    }

    // --- Line groups ------------------------------------------------------------------------
    struct LineEdits {
        std::optional<int> pattern;
        std::optional<double> width;
        std::optional<QColor> color;
        bool any() const { return pattern || width || color; }
    };

    // A field is set only if it changed and converts. An unchanged group, or a new position
    // without a line code, gives an empty pattern, and any() is false when nothing is set.
    static LineEdits lineEdits(const LineFields& now, const LineFields& was) {
        LineEdits e;
        if (now.position != was.position) e.pattern = lineCodeOfPosition(now.position);
        if (now.width != was.width) e.width = boxNumber(now.width, kMinLineWidth, kMaxLineWidth);
        if (now.color != was.color) e.color = now.color;
        return e;
    }

    LineEdits line(int group) const {
        return lineEdits(now_.lines[static_cast<std::size_t>(group)],
                         was_.lines[static_cast<std::size_t>(group)]);
    }
    LineEdits axis(int element) const {
        return lineEdits(now_.axes[static_cast<std::size_t>(element)],
                         was_.axes[static_cast<std::size_t>(element)]);
    }

    // withPattern false lets the caller handle the pattern itself, as grid() does.
    static void put(ChartLineStyle& l, const LineEdits& e, bool withPattern = true) {
        if (withPattern && e.pattern) l.Pattern = *e.pattern;
        if (e.width) l.Width = *e.width;
        if (e.color) l.Color = *e.color;
    }

    // With required false an absent series is skipped without setting missingMembers.
    void lineTo(std::initializer_list<SeriesRef> refs, const LineEdits& e, bool required = true) {
        if (!e.any()) return;
        for (SeriesRef r : refs)
            if (ChartStyle* s = style(r, required)) put(s->Line, e);
    }

    // --- Axes, areas, titles ----------------------------------------------------------------
    void axisLine(int axis, int element) {
        // Writes into the axis directly, so no series lookup and no missing report can happen
        // here.
        put(chart_.Axes(axis).AxisStyle.LineStyle, this->axis(element));
    }

    // A visible grid style lets the chart space the grid; "none" fixes it and draws nothing.
    void grid(int axis, int element) {
        const LineEdits e = this->axis(element);
        AxisGrid& g = chart_.Axes(axis).MajorGrid;
        // Picking "none" sets the grid to fixed spacing with pattern kLineNone; any other pattern
        // returns spacing to the chart's default.
        if (e.pattern) {
            g.Spacing.IsDefault = *e.pattern != kLineNone;
            g.Style.Pattern = *e.pattern;
        }
        put(g.Style, e, false);
    }

    bool fontEdited(int slot) const {
        return now_.fonts[static_cast<std::size_t>(slot)] !=
               was_.fonts[static_cast<std::size_t>(slot)];
    }
    void font(int slot, ChartFont& target) {
        if (fontEdited(slot)) target = now_.fonts[static_cast<std::size_t>(slot)];
    }

    // Only when auto is off: either auto was on before, or one of the two bounds changed.
    // Switching auto back on writes nothing.
    bool yRangeEdited() const {
        return !now_.autoY && (was_.autoY || now_.interval[kYMax] != was_.interval[kYMax] ||
                               now_.interval[kYMin] != was_.interval[kYMin]);
    }
    bool xRangeEdited() const {
        return !now_.autoX && (was_.autoX || now_.interval[kXMax] != was_.interval[kXMax] ||
                               now_.interval[kXMin] != was_.interval[kXMin]);
    }

    // Both bounds at once, so the axis never holds a maximum below its minimum.
    void range(std::initializer_list<int> axes, const QString& maxText, const QString& minText) {
        const double max = leadingNumber(maxText);
        const double min = leadingNumber(minText);
        // Equal bounds, such as 10 and 10, are refused, and no axis is touched.
        if (!(max > min)) {
            outcome.rangeRefused = true;
            return;
        }
        for (int a : axes) {
            chart_.Axes(a).Min.Fix(min);
            chart_.Axes(a).Max.Fix(max);
        }
    }

    void xAxis() {
        axisLine(1, kXAxisLine);
        font(kFontX, chart_.Axes(1).Font);
        if (now_.axisText != was_.axisText) {
            chart_.Axes(1).Title.Text = now_.axisText;
            // The rotation is set only together with a changed title.
            chart_.Axes(1).TitleRotation = kXTitleRotation;
        }
        grid(1, kXGrid);
    }

    void yAxis(bool withFont) {
        axisLine(2, kYAxisLine);
        if (withFont) font(kFontY, chart_.Axes(2).Font);
        if (now_.axisYText != was_.axisYText) chart_.Axes(2).Title.Text = now_.axisYText;
    }

    void yRange(bool mirror) {
        if (!yRangeEdited()) return;
        // Mirroring writes the same bounds to axis 3 as well as axis 2.
        if (mirror)
            range({2, 3}, now_.interval[kYMax], now_.interval[kYMin]);
        else
            range({2}, now_.interval[kYMax], now_.interval[kYMin]);
    }

    void xRange() {
        if (xRangeEdited()) range({1}, now_.interval[kXMax], now_.interval[kXMin]);
    }

    // A radar chart's radial limits must hold its data: a limit inside the data is not written
    // and its box shows the data's limit again.
    void radarRange() {
        if (!yRangeEdited()) return;
        std::optional<double> max, min;
        const double m = leadingNumber(now_.interval[kYMax]);
        // With data maximum 80, a box of 100 is written, while a box of 50 is dropped and its text
        // is reset to the number 80.
        if (m >= chart_.AxisDataMax(2))
            max = m;
        else
            now_.interval[kYMax] = numberText(chart_.AxisDataMax(2));
        const double n = leadingNumber(now_.interval[kYMin]);
        if (n <= chart_.AxisDataMin(2))
            min = n;
        else
            now_.interval[kYMin] = numberText(chart_.AxisDataMin(2));
        // A limit that was dropped is checked by the axis's current value, so the pair is tested
        // as it will stand.
        const double newMax = max.value_or(chart_.AxisMax(2));
        const double newMin = min.value_or(chart_.AxisMin(2));
        if (!(newMax > newMin)) {
            outcome.rangeRefused = true;
            return;
        }
        // Only limits that held the data are fixed; the other keeps its current setting.
        if (max) chart_.Axes(2).Max.Fix(*max);
        if (min) chart_.Axes(2).Min.Fix(*min);
    }

    void areasAndTitles() {
        // Same order as the AreaColor enum: plot area, chart area, whole chart.
        ChartInterior* areas[] = {&chart_.ChartArea.PlotArea.Interior, &chart_.ChartArea.Interior,
                                  &chart_.Interior};
        for (int i = 0; i < 3; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (now_.areaColors[k] != was_.areaColors[k])
                areas[k]->BackgroundColor = now_.areaColors[k];
        }
        font(kFontHeader, chart_.Header.Font);
        font(kFontFooter, chart_.Footer.Font);
        if (now_.chartName != was_.chartName) chart_.Header.Text = now_.chartName;
        if (now_.chartNameTwo != was_.chartNameTwo) chart_.Footer.Text = now_.chartNameTwo;
    }

    // --- Legend -----------------------------------------------------------------------------
    void legendFontAndTitle() {
        font(kFontLegend, chart_.Legend.Font);
        if (now_.subMain != was_.subMain) chart_.Legend.Text = now_.subMain;
    }

    bool legendTextEdited() const { return now_.legendItem.text != was_.legendItem.text; }
    bool legendColorEdited() const { return now_.legendItem.color != was_.legendItem.color; }

    // k counts from 1. With 2 labels and k 4, two empty labels are added, then labels[3] takes the
    // text.
    void seriesLabel(int k) {
        if (!legendTextEdited() || k < 1) return;
        QStringList& labels = chart_.ChartGroups(1).SeriesLabels;
        while (labels.size() < k) labels.append(QString());
        labels[k - 1] = now_.legendItem.text;
    }

    void legendFill(int k) {
        if (now_.legendItem.fillText == was_.legendItem.fillText) return;
        // Fill text without a fill code leaves the pattern unchanged.
        const std::optional<int> code = FillCodeOf(now_.legendItem.fillText);
        if (!code) return;
        if (ChartStyle* s = style(SeriesRef{1, k})) s->Fill.Pattern = *code;
    }

    Chart2D& chart() { return chart_; }
    PropertyValues& now() { return now_; }
    const PropertyValues& was() const { return was_; }

private:
    Chart2D& chart_;
    PropertyValues& now_;
    const PropertyValues& was_;
};

// --- Control charts -----------------------------------------------------------------------

void applyControl(Writer& w, const KindLayout& layout) {
    PropertyValues& now = w.now();
    Chart2D& chart = w.chart();
    const bool cusum = layout.marks == MarkMode::Cusum;

    if (cusum) {
        // Entry 0 of the series list edits the upper statistic and entry 1 the lower one; any
        // other entry, or none, leaves the marks alone.
        const int entry = now.seriesCount.index;
        if (entry == 0) w.controlMarker(kCusumUpperMarks);
        if (entry == 1) w.controlMarker(kCusumLowerMarks);
    } else {
        w.controlMarker(layout.marks == MarkMode::Ewma ? kEwmaMarks : kControlMarks);
    }

    // Only CUSUM charts choose the line series from the list; the others always use entry 0.
    const int lineEntry = cusum ? now.seriesLineCount.index : 0;
    const SeriesRef statistic = lineSeriesOf(layout, lineEntry);
    if (statistic.valid()) w.lineTo({statistic}, w.line(kSeriesLine));

    // Where the limits step, group 2 draws them; group 1's limit series take the style too.
    const Writer::LineEdits limits = w.line(kLimitLines);
    // Group 1 series 1 and 2 must exist, and their absence is reported.
    w.lineTo({SeriesRef{1, 1}, SeriesRef{1, 2}}, limits);
    if (limitsStepInGroup2(chart)) w.lineTo({SeriesRef{2, 1}, SeriesRef{2, 2}}, limits);

    const Writer::LineEdits aux = w.line(kAuxLines);
    if (layout.aux == AuxLines::UpperTwoSigma) {
        w.lineTo({SeriesRef{1, 10}, SeriesRef{1, 11}}, aux);
        // The two-sigma lines in group 2 series 3 and 4 are written only when the chart draws them
        // there as steps.
        if (twoSigmaStepsInGroup2(chart)) w.lineTo({SeriesRef{2, 3}, SeriesRef{2, 4}}, aux);
    }
    // Group 2 series 3 and 4 are also where LowerSteps charts keep their auxiliary lines.
    if (layout.aux == AuxLines::LowerSteps) w.lineTo({SeriesRef{2, 3}, SeriesRef{2, 4}}, aux);

    // The centre line is group 1 series 3 for every control chart.
    w.lineTo({SeriesRef{1, 3}}, w.line(kCentreLine));

    w.xAxis();
    w.yAxis(true);
    // Control charts always mirror the y range onto axis 3.
    w.yRange(true);
    w.xRange();
    w.grid(2, kYGrid);
    w.areasAndTitles();
}

// --- Result charts ------------------------------------------------------------------------

// The line colour of the series chart: the line page edits series s, the legend page series
// k. When both name one series and both colours changed, the page shown decides; the other
// label then shows the colour written.
void seriesChartColors(Writer& w, int s, int k) {
    PropertyValues& now = w.now();
    const bool lineEdited = now.lines[kSeriesLine].color != w.was().lines[kSeriesLine].color;
    const bool legendEdited = w.legendColorEdited();
    // Same series on both pages: one colour is chosen, written once and copied to both fields.
    if (s >= 1 && s == k) {
        if (!lineEdited && !legendEdited) return;
        // If only the legend colour changed, it wins; if both changed, it wins only when the
        // legend page is the current outer page.
        const bool legendWins =
            legendEdited && (!lineEdited || now.pages.current(Tab::ChartTab) == kLegendPage);
        const QColor color = legendWins ? now.legendItem.color : now.lines[kSeriesLine].color;
        if (ChartStyle* st = w.style(SeriesRef{1, s})) st->Line.Color = color;
        now.legendItem.color = color;
        now.lines[kSeriesLine].color = color;
        return;
    }
    // Different series: each page's colour goes to its own series, and a 0 or negative index skips
    // that side.
    if (legendEdited && k >= 1)
        if (ChartStyle* st = w.style(SeriesRef{1, k})) st->Line.Color = now.legendItem.color;
    if (lineEdited && s >= 1)
        if (ChartStyle* st = w.style(SeriesRef{1, s}))
            st->Line.Color = now.lines[kSeriesLine].color;
}

// A pie label reads item + " (" + share + "%)": a new item name keeps the share suffix, which
// begins at the last " (" so that names with brackets of their own survive.
QString renamedPieLabel(const QString& label, const QString& item) {
    // "A (30%)" renamed to B becomes "B (30%)". A label with no " (" gives an empty suffix, so the
    // result is "B ".
    const qsizetype cut = label.lastIndexOf(QStringLiteral(" ("));
    const QString suffix = cut >= 0 ? label.mid(cut + 1) : QString();
    return item + QLatin1Char(' ') + suffix;
}

void applyPie(Writer& w) {
    PropertyValues& now = w.now();
    const PropertyValues& was = w.was();
    Chart2D& chart = w.chart();
    w.legendFontAndTitle();

    // No selection (index -1) gives 0 and skips the item edits.
    const int s = now.subList.index + 1;
    if (s >= 1) {
        if (w.legendTextEdited()) {
            // A slice without a label counts as a missing member.
            if (ChartLabel* label = sliceLabel(chart, s))
                label->Text = renamedPieLabel(label->Text, now.legendItem.text);
            else
                w.outcome.missingMembers = true;
        }
        w.seriesLabel(s);
        // A slice's colour is its body, with the outline in the same colour.
        if (w.legendColorEdited()) {
            if (ChartStyle* st = w.style(SeriesRef{1, s})) {
                st->Fill.Color = now.legendItem.color;
                st->Line.Color = now.legendItem.color;
            }
        }
        w.legendFill(s);
    }

    const int l = now.labelList.index + 1;
    if (l >= 1) {
        if (now.slice.offset != was.slice.offset)
            if (ChartStyle* st = w.style(SeriesRef{1, l}))
                st->Slice.Offset = leadingNumber(now.slice.offset);
        const bool distanceEdited = now.slice.distance != was.slice.distance;
        // An unchanged angle, or text with no angle code, leaves the rotation unchanged.
        const std::optional<int> angle =
            now.slice.angle != was.slice.angle ? labelAngleCodeOf(now.slice.angle) : std::nullopt;
        if (distanceEdited || angle) {
            if (ChartLabel* label = sliceLabel(chart, l)) {
                if (distanceEdited) label->Offset = leadingNumber(now.slice.distance);
                if (angle) label->Rotation = *angle;
            } else {
                w.outcome.missingMembers = true;
            }
        }
    }
    // The check switch shows or hides every chart label, not just the selected slice.
    if (now.labelCheck != was.labelCheck)
        for (ChartLabel& label : chart.ChartLabels) label.IsShowing = now.labelCheck;

    w.areasAndTitles();
}

void applySingle(Writer& w, const KindLayout& layout) {
    PropertyValues& now = w.now();
    Chart2D& chart = w.chart();

    if (layout.legend == LegendMode::Pie) {
        applyPie(w);
        return;
    }

    // Markers are written only when the layout uses the marker list and an entry is selected.
    if (layout.markerList != ListFill::Untouched && now.seriesCount.index >= 0) {
        const SeriesRef ref = markerSeriesOf(layout, now.seriesCount.index);
        if (ref.valid()) w.marker(ref);
    }

    int lineSeries = 0;
    if (layout.lineList != ListFill::Untouched && now.seriesLineCount.index >= 0) {
        const SeriesRef ref = lineSeriesOf(layout, now.seriesLineCount.index);
        Writer::LineEdits e = w.line(kSeriesLine);
        // The series chart's colour is settled with the legend's below.
        if (layout.legend == LegendMode::SeriesLines) e.color.reset();
        // EverySeries layouts are written by the loop below instead of to one series.
        if (ref.valid() && layout.spread != LineSpread::EverySeries) w.lineTo({ref}, e);
        if (layout.spread == LineSpread::CapabilityCurves) {
            // Group 2 series 2 and 3 follow the width and colour but keep their own pattern.
            Writer::LineEdits widthAndColor = e;
            widthAndColor.pattern.reset();
            w.lineTo({SeriesRef{2, 2}, SeriesRef{2, 3}}, widthAndColor);
        }
        if (layout.spread == LineSpread::EverySeries && e.any()) {
            const int n = chart.ChartGroups(1).Data.NumSeries();
            for (int s = 1; s <= n; ++s) {
                w.lineTo({SeriesRef{1, s}}, e);
                // Group 2 may hold fewer series; those it lacks are left out.
                w.lineTo({SeriesRef{2, s}}, e, false);
            }
        }
        // lineSeries stays 0 unless the line series is in group 1; seriesChartColors then writes
        // only the legend side.
        if (ref.group == 1) lineSeries = ref.series;
    }

    if (layout.bars) {
        // The bar page always edits group 1 series 1.
        if (now.bar.fillText != w.was().bar.fillText)
            if (const std::optional<int> code = FillCodeOf(now.bar.fillText))
                if (ChartStyle* st = w.style(SeriesRef{1, 1})) st->Fill.Pattern = *code;
        if (now.bar.color != w.was().bar.color)
            if (ChartStyle* st = w.style(SeriesRef{1, 1})) st->Fill.Color = now.bar.color;
    }

    if (layout.legend == LegendMode::SeriesLines || layout.legend == LegendMode::BarSeries) {
        const int k = now.subList.index + 1;
        w.legendFontAndTitle();
        w.seriesLabel(k);
        if (layout.legend == LegendMode::SeriesLines) {
            seriesChartColors(w, lineSeries, k);
        } else if (w.legendColorEdited() && k >= 1) {
            // A bar's colour is its body; its outline keeps its own colour.
            if (ChartStyle* st = w.style(SeriesRef{1, k})) st->Fill.Color = now.legendItem.color;
        }
        if (k >= 1) w.legendFill(k);
    }

    // A radar chart takes the x font slot for its radial axis 2.
    if (layout.axes == AxesMode::Radar) {
        w.font(kFontX, chart.Axes(2).Font);
        w.radarRange();
    } else if (layout.axes == AxesMode::General) {
        w.xAxis();
        w.yAxis(false);
        w.yRange(layout.mirrorY);
        w.xRange();
    }
    // Layouts with no axes leave the grid, areas and titles untouched.
    if (layout.axes == AxesMode::General || layout.axes == AxesMode::Radar) {
        w.grid(2, kYGrid);
        w.areasAndTitles();
    }
}

// The text of a box whose number the chart takes held to [lo, hi]: the bound in place of a number
// outside it; any other text as it stands.
QString heldTo(const QString& text, double lo, double hi) {
    // Text that is not a number is returned unchanged. With bounds 1 and 10, a box of 12 becomes
    // the text of 10.
    const std::optional<double> v = parseNumber(text);
    if (!v || (*v >= lo && *v <= hi)) return text;
    return numberText(std::clamp(*v, lo, hi));
}

}  // namespace

void holdToRanges(PropertyValues& now, ChartKind kind) {
    now.marker.size = heldTo(now.marker.size, kMinSymbolSize, kMaxSymbolSize);
    for (LineFields& l : now.lines) l.width = heldTo(l.width, kMinLineWidth, kMaxLineWidth);
    for (LineFields& a : now.axes) a.width = heldTo(a.width, kMinLineWidth, kMaxLineWidth);
    // Only pie charts have slice boxes to check.
    if (kind != ChartKind::Pie) return;
    now.slice.offset = checkedChartOffset(now.slice.offset);
    now.slice.distance = checkedLabelSize(now.slice.distance);
}

ApplyOutcome applyChart(Chart2D& chart, ChartRole role, ChartKind kind, PropertyValues& now,
                        const PropertyValues& was) {
    Writer w(chart, now, was);
    const KindLayout& layout = kindLayout(kind);
    // Upper and Lower roles write only when the layout has marks. Any role other than these and
    // Single writes nothing and returns an empty outcome.
    if (role == ChartRole::Upper || role == ChartRole::Lower) {
        if (layout.marks != MarkMode::None) applyControl(w, layout);
    } else if (role == ChartRole::Single) {
        applySingle(w, layout);
    }
    return w.outcome;
}

}  // namespace tarvo::chartprop
