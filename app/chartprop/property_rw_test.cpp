// Reading charts into the property dialog's values and writing edits back, kind by kind. The
// fixture charts give every series its own colours, so a value read from or written to the
// wrong series shows.
#include <gtest/gtest.h>

#include <functional>

#include "app/chartprop/property_reader.h"
#include "app/chartprop/property_writer.h"

namespace tarvo::chartprop {
namespace {

using namespace chart;

// The face colour passed by readOf. Every single-role read must leave previewBackground equal to
// it.
const QColor kFace(236, 233, 216);
// Every fixture colour has red 40·g, which is 40 or 80, so a red of 1 makes kEdit differ from all
// of them, and any write of it shows.
const QColor kEdit(1, 2, 3);

// The colours and sizes series (g, s) carries in the fixtures.
QColor lineColor(int g, int s) { return QColor(40 * g, s, 1); }
QColor markerColor(int g, int s) { return QColor(40 * g, s, 2); }
QColor fillColor(int g, int s) { return QColor(40 * g, s, 3); }
// Example: group 1 series 4 gives width 5 and marker size 6, and group 2 series 1 gives width 12.
// The s % 9 term repeats every 9 series, so group 1 series 1 and 10 share width 2.
double lineWidth(int g, int s) { return 10 * (g - 1) + s % 9 + 1; }
double markerSize(int g, int s) { return 10 * (g - 1) + s % 9 + 2; }

// Each group gets its series count, 3 points with y = 10g + s + p (e.g. group 1 series 2 point 3 →
// 15), per-series styles and a label. A count of 0 leaves that group empty.
Chart2D fixture(int group1Series, int group2Series) {
    Chart2D c;
    const int counts[] = {group1Series, group2Series};
    for (int g = 1; g <= 2; ++g) {
        ChartGroup& group = c.ChartGroups(g);
        group.Data.SetNumSeries(counts[g - 1]);
        group.Data.SetNumPointsAll(3);
        for (int s = 1; s <= counts[g - 1]; ++s) {
            for (int p = 1; p <= 3; ++p) group.Data.SetY(s, p, g * 10 + s + p);
            ChartStyle& st = group.Styles(s);
            // Table indexes (s+g) mod 6, 12 and 8 need at least that many entries in
            // LinePatternList, MarkerShapeTable and FillPatternTable. Because of them,
            // neighbouring series differ in pattern, shape and fill too.
            st.Line = ChartLineStyle{LinePatternList[static_cast<std::size_t>((s + g) % 6)].code,
                                     lineColor(g, s), lineWidth(g, s)};
            st.SymBol =
                ChartSymbolStyle{MarkerShapeTable[static_cast<std::size_t>((s + g) % 12)].code,
                                 markerColor(g, s), markerSize(g, s)};
            st.Fill = ChartFillStyle{FillPatternTable[static_cast<std::size_t>((s + g) % 8)].code,
                                     fillColor(g, s)};
            // Slice offset equals the series number, so slice k reads as k unless a test overrides
            // it.
            st.Slice.Offset = s;
            // Series 1 is labelled "item 1 (10%)", which the legend reads expect as item 1's text.
            group.SeriesLabels << QStringLiteral("item %1 (%2%)").arg(s).arg(10 * s);
        }
    }
    // The fractional sizes 8.25 and 9.75 check that fonts survive a read and write without
    // rounding.
    c.Axes(1).Font = ChartFont{QStringLiteral("굴림"), 8.25};
    c.Axes(2).Font = ChartFont{QStringLiteral("돋움"), 9.75, true};
    c.Axes(1).Title.Text = QStringLiteral("x title");
    c.Axes(2).Title.Text = QStringLiteral("y title");
    // A solid blue x axis line of width 2 reads back as picker position 6. The y grid uses pattern
    // 7, which the picker lacks.
    c.Axes(1).AxisStyle.LineStyle = ChartLineStyle{kLineSolid, QColor(0, 0, 255), 2};
    c.Axes(2).MajorGrid.Style = ChartLineStyle{7, QColor(9, 9, 9), 3};
    c.Header.Text = QStringLiteral("header");
    c.Header.Font = ChartFont{QStringLiteral("굴림"), 9, true, false, true};
    c.Footer.Font = ChartFont{QStringLiteral("굴림"), 8.5};
    c.Legend.Text = QStringLiteral("legend");
    c.Legend.Font = ChartFont{QStringLiteral("굴림"), 9.5};
    // Only the chart area colour is set; plot area and interior keep their defaults.
    c.ChartArea.Interior.BackgroundColor = QColor(128, 128, 128);
    return c;
}

// A pie of n slices with a label each.
Chart2D pieFixture(int n) {
    Chart2D c = fixture(n, 0);
    // Only group 1 is used, and group 2 has no series.
    c.ChartGroups(1).ChartType = kChartTypePie;
    for (int s = 1; s <= n; ++s) {
        // Label s is attached to group 1, series s, point 1, so sliceLabel(c, s) finds it. Offsets
        // are 10s, and rotations cycle 2, 3, 1.
        ChartLabel& l = c.AddChartLabel(QStringLiteral("Label%1").arg(s));
        l.Text = c.ChartGroups(1).SeriesLabels.at(s - 1);
        l.AttachDataIndex = {1, s, 1};
        l.Offset = 10 * s;
        l.Rotation = s % 3 + 1;
    }
    return c;
}

// Control kinds map to Upper or Lower. Every other kind, including ChartKind::None, maps to
// Single, so readChart never takes its early return for role None.
ChartRole roleOf(ChartKind kind) {
    switch (kind) {
        case ChartKind::UpperControl:
        case ChartKind::UpperControlAux:
        case ChartKind::UpperCusum:
            return ChartRole::Upper;
        case ChartKind::LowerControl:
        case ChartKind::LowerEwma:
        case ChartKind::LowerControlPU:
            return ChartRole::Lower;
        case ChartKind::None:
            return ChartRole::Single;
        default:
            return ChartRole::Single;
    }
}

// A default PropertyValues is read from a non-null chart with kFace as the face colour.
PropertyValues readOf(const Chart2D& chart, ChartKind kind) {
    PropertyValues v;
    readChart(v, roleOf(kind), kind, &chart, kFace);
    return v;
}

// Applies `edit` to the values read from `chart` and returns the outcome.
ApplyOutcome applyEdit(Chart2D& chart, ChartKind kind,
                       const std::function<void(PropertyValues&)>& edit) {
    // applyChart gets both the values as read and the edited copy; with an empty edit the chart
    // must come back equal.
    const PropertyValues was = readOf(chart, kind);
    PropertyValues now = was;
    edit(now);
    return applyChart(chart, roleOf(kind), kind, now, was);
}

// --- Reading ---------------------------------------------------------------------------------

struct ReadCase {
    // group1 and group2 are the fixture's series counts per chart group.
    const char* name;
    ChartKind kind;
    int group1, group2;
    SeriesRef marker;  // invalid: the marker page keeps its defaults
    // An invalid line ref means the series line keeps its default colour.
    SeriesRef line;
    // The expected entries of the marker and line series lists.
    QStringList markerList, lineList;
};

// Each kind must read marker and line from its own series. For example, upper x̄-R with 11 series
// reads group 1 series 4: marker colour (40,4,2), size "6".
TEST(PropertyRead, EveryKindReadsItsOwnSeries) {
    const ReadCase cases[] = {
        {"upper x̄-R", ChartKind::UpperControlAux, 11, 1, {1, 4}, {1, 4}, {"1"}, {"1"}},
        {"upper CUSUM", ChartKind::UpperCusum, 14, 1, {1, 4}, {1, 4}, {"1", "2"}, {"1", "2"}},
        {"lower R", ChartKind::LowerControl, 11, 1, {1, 4}, {1, 4}, {"1"}, {"1"}},
        {"lower p", ChartKind::LowerControlPU, 11, 4, {1, 4}, {1, 4}, {"1"}, {"1"}},
        {"scatter", ChartKind::Scatter, 2, 0, {1, 1}, {1, 2}, {"1"}, {"1"}},
        {"normality", ChartKind::Normality, 2, 0, {1, 1}, {1, 2}, {"1"}, {"1"}},
        {"histogram", ChartKind::Histogram, 1, 0, {}, {}, {}, {}},
        {"Pareto", ChartKind::Pareto, 1, 1, {2, 1}, {2, 1}, {"1"}, {"1"}},
        {"box plot", ChartKind::BoxPlot, 4, 4, {}, {1, 1}, {}, {"1"}},
        {"line graph",
         ChartKind::SeriesChart,
         3,
         0,
         {1, 1},
         {1, 1},
         {"1", "2", "3"},
         {"1", "2", "3"}},
        {"radar", ChartKind::Radar, 2, 0, {1, 1}, {1, 1}, {"1", "2"}, {"1", "2"}},
        {"bar graph", ChartKind::BarGraph, 3, 0, {}, {1, 1}, {}, {}},
        {"run", ChartKind::Run, 2, 1, {2, 1}, {2, 1}, {"1", "2"}, {"1"}},
        {"capability", ChartKind::Capability, 1, 6, {2, 5}, {2, 1}, {"1"}, {"1"}},
        {"regression", ChartKind::Regression, 1, 0, {1, 1}, {}, {"1"}, {}},
        {"one-way", ChartKind::OneWay, 1, 4, {1, 1}, {1, 1}, {"1"}, {"1", "2"}},
        {"unknown caption", ChartKind::None, 2, 2, {}, {}, {}, {}},
    };
    // Default-constructed values, used to check fields a kind must leave alone.
    const PropertyValues defaults;
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Chart2D chart = fixture(c.group1, c.group2);
        const PropertyValues v = readOf(chart, c.kind);
        EXPECT_EQ(v.seriesCount.entries, c.markerList);
        EXPECT_EQ(v.seriesLineCount.entries, c.lineList);
        // A filled marker list selects entry 0, and an empty one selects nothing (-1).
        EXPECT_EQ(v.seriesCount.index, c.markerList.isEmpty() ? -1 : 0);
        if (c.marker.valid()) {
            EXPECT_EQ(v.marker.color, markerColor(c.marker.group, c.marker.series));
            // Sizes are compared with QString::number, so numberText must produce the same text
            // for these whole numbers.
            EXPECT_EQ(v.marker.size, QString::number(markerSize(c.marker.group, c.marker.series)));
            EXPECT_EQ(v.marker.preview.Color, v.marker.color);
            // Fixture shapes all come from MarkerShapeTable, so each has a picker position that
            // maps back to the previewed code.
            EXPECT_EQ(markerCodeOfPosition(v.marker.position), v.marker.preview.Shape);
        } else {
            EXPECT_EQ(v.marker.color, defaults.marker.color);
        }
        if (c.line.valid()) {
            EXPECT_EQ(v.lines[kSeriesLine].color, lineColor(c.line.group, c.line.series));
            EXPECT_EQ(v.lines[kSeriesLine].width,
                      QString::number(lineWidth(c.line.group, c.line.series)));
            EXPECT_EQ(v.lines[kSeriesLine].preview.Color, v.lines[kSeriesLine].color);
        } else {
            EXPECT_EQ(v.lines[kSeriesLine].color, defaults.lines[kSeriesLine].color);
        }
    }
}

// Example: x̄-R with 1 series in group 2 does not step and reads limits from group 1 series 1 and
// 2σ from series 10. x̄-s and p with 4 series step both and read group 2 series 1 and 3. EWMA with
// 2 series steps only the limits.
TEST(PropertyRead, ControlLinesComeFromTheDrawnSeries) {
    struct Case {
        const char* name;
        ChartKind kind;
        int group2;
        SeriesRef limits, aux;  // aux invalid: the auxiliary page keeps no choice
        bool auxPage;
    };
    const Case cases[] = {
        {"x̄-R upper", ChartKind::UpperControlAux, 1, {1, 1}, {1, 10}, true},
        {"x̄-s upper, varying sizes", ChartKind::UpperControlAux, 4, {2, 1}, {2, 3}, true},
        {"CV upper", ChartKind::UpperControl, 1, {1, 1}, {}, false},
        {"p lower", ChartKind::LowerControlPU, 4, {2, 1}, {2, 3}, true},
        {"EWMA lower", ChartKind::LowerEwma, 2, {2, 1}, {}, false},
        {"c lower", ChartKind::LowerControl, 1, {1, 1}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PropertyValues v = readOf(fixture(11, c.group2), c.kind);
        EXPECT_EQ(v.lines[kLimitLines].color, lineColor(c.limits.group, c.limits.series));
        // The centre line is group 1 series 3 in every case, colour (40,3,1).
        EXPECT_EQ(v.lines[kCentreLine].color, lineColor(1, 3));
        if (c.aux.valid())
            EXPECT_EQ(v.lines[kAuxLines].color, lineColor(c.aux.group, c.aux.series));
        else
            EXPECT_EQ(v.lines[kAuxLines].position, 0);
        EXPECT_EQ(v.pages.enabled(Tab::C1Tab1, 2), c.auxPage);
        EXPECT_TRUE(v.pages.enabled(Tab::ChartTab, kControlPage));
        EXPECT_FALSE(v.pages.enabled(Tab::ChartTab, kLegendPage));
    }
}

TEST(PropertyRead, AxesFontsTitlesAndAreas) {
    const Chart2D chart = fixture(2, 0);
    const PropertyValues v = readOf(chart, ChartKind::Scatter);
    // Scatter is a single chart, so axes, fonts, titles and areas are all read.
    EXPECT_EQ(v.axes[kXAxisLine].position, 6);  // Solid
    EXPECT_EQ(v.axes[kXAxisLine].width, QStringLiteral("2"));
    EXPECT_EQ(v.axes[kXAxisLine].color, QColor(0, 0, 255));
    // A grid pattern the picker lacks leaves "none" chosen; the preview shows the code.
    EXPECT_EQ(v.axes[kYGrid].position, 1);
    EXPECT_EQ(v.axes[kYGrid].preview.Pattern, 7);
    EXPECT_EQ(v.fontLabels[kFontX], QStringLiteral("굴림,8.25"));
    EXPECT_EQ(v.fontLabels[kFontY], QStringLiteral("돋움,9.75,굵게"));
    EXPECT_EQ(v.fontLabels[kFontHeader], QStringLiteral("굴림,9,굵게,밑줄"));
    EXPECT_EQ(v.fonts[kFontFooter].Size, 8.5);
    EXPECT_EQ(v.axisText, QStringLiteral("x title"));
    EXPECT_EQ(v.axisYText, QStringLiteral("y title"));
    // The range text is compared with what the chart itself reports, whatever automatic values it
    // computes.
    EXPECT_EQ(v.interval[kYMax], QString::number(chart.AxisMax(2)));
    EXPECT_EQ(v.interval[kXMin], QString::number(chart.AxisMin(1)));
    EXPECT_TRUE(v.autoY);
    EXPECT_EQ(v.areaColors[kChartArea], QColor(128, 128, 128));
    EXPECT_EQ(v.colorView, v.areaColors);
    EXPECT_EQ(v.chartName, QStringLiteral("header"));
    // A single chart takes the face colour as preview background.
    EXPECT_EQ(v.previewBackground, kFace);
}

TEST(PropertyRead, PagesOfTheKinds) {
    {
        const PropertyValues v = readOf(fixture(2, 0), ChartKind::Normality);
        // The layout's page operations override the Single role's defaults, leaving only page 0
        // enabled for normality.
        for (int p = 0; p < 6; ++p) EXPECT_EQ(v.pages.enabled(Tab::ChartTab, p), p == 0);
    }
    {
        const PropertyValues v = readOf(fixture(1, 1), ChartKind::Pareto);
        // The Single role enables InTab3 page 4, and the Pareto layout turns it off again
        // afterwards.
        EXPECT_FALSE(v.pages.enabled(Tab::InTab3, 4));
        EXPECT_EQ(v.xMaxCaption, QStringLiteral("최대구간"));
        EXPECT_EQ(v.bar.color, fillColor(1, 1));
    }
    {
        const PropertyValues v = readOf(fixture(3, 0), ChartKind::Radar);
        EXPECT_FALSE(v.pages.enabled(Tab::ChartTab, kXAxisPage));
        EXPECT_FALSE(v.pages.enabled(Tab::InTab4, 0));
        EXPECT_FALSE(v.pages.enabled(Tab::InTab4, 3));
        // The Single role disables the legend page, and the radar layout enables it again.
        EXPECT_TRUE(v.pages.enabled(Tab::ChartTab, kLegendPage));
        EXPECT_EQ(v.frameColorCaption, QStringLiteral("선색"));
        EXPECT_FALSE(v.fillFrameVisible);
        EXPECT_EQ(v.subList.entries, (QStringList{"1", "2", "3"}));
        // A radar uses line-type legends, so item 1 shows series 1's label and line colour.
        EXPECT_EQ(v.legendItem.text, QStringLiteral("item 1 (10%)"));
        EXPECT_EQ(v.legendItem.color, lineColor(1, 1));
    }
    {
        const PropertyValues v = readOf(fixture(3, 0), ChartKind::BarGraph);
        EXPECT_FALSE(v.pages.enabled(Tab::ChartTab, kSeriesPage));
        // The bar graph disables the series page and shows the x axis page first.
        EXPECT_EQ(v.pages.current(Tab::ChartTab), kXAxisPage);
        EXPECT_FALSE(v.pages.enabled(Tab::C1Tab2, 2));
    }
    {
        const PropertyValues v = readOf(fixture(1, 0), ChartKind::Histogram);
        EXPECT_FALSE(v.pages.enabled(Tab::InTab1, 0));
        // The histogram disables InTab1 page 0 and shows its page 2.
        EXPECT_EQ(v.pages.current(Tab::InTab1), 2);
        EXPECT_EQ(v.bar.color, fillColor(1, 1));
    }
}

TEST(PropertyRead, PieSlicesAndLabels) {
    Chart2D chart = pieFixture(5);
    // Slice 1's offset becomes 0 and its label becomes 80 and kRotate90, so the expectations below
    // differ from the fixture's defaults.
    chart.ChartGroups(1).Styles(1).Slice.Offset = 0;
    sliceLabel(chart, 1)->Offset = 80;
    sliceLabel(chart, 1)->Rotation = kRotate90;
    // All labels are hidden, so the label box must read false from slice 1.
    for (ChartLabel& l : chart.ChartLabels) l.IsShowing = false;
    const PropertyValues v = readOf(chart, ChartKind::Pie);
    // The pie opens on the legend page with pages 0 to 3 disabled.
    EXPECT_EQ(v.pages.current(Tab::ChartTab), kLegendPage);
    for (int p = 0; p < 4; ++p) EXPECT_FALSE(v.pages.enabled(Tab::ChartTab, p));
    EXPECT_TRUE(v.pages.enabled(Tab::C1Tab2, 2));
    EXPECT_FALSE(v.plotAreaFrameEnabled);
    EXPECT_EQ(v.labelList.entries, (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(v.legendItem.text, QStringLiteral("item 1 (10%)"));
    EXPECT_EQ(v.slice.offset, QStringLiteral("0"));
    EXPECT_EQ(v.slice.distance, QStringLiteral("50"));  // 80 shows at the bound
    EXPECT_EQ(v.slice.angle, QStringLiteral("90"));
    EXPECT_FALSE(v.labelCheck);
    // 50 offsets from 1..50 and 101 distances from -50..50.
    EXPECT_EQ(v.offsetItems.size(), 50);
    EXPECT_EQ(v.distanceItems.size(), 101);
}

// A damaged or foreign document can lack any member: the reader skips what is absent.
TEST(PropertyRead, AbsentMembersAreSkipped) {
    const PropertyValues defaults;
    for (ChartKind kind : {ChartKind::UpperControlAux, ChartKind::LowerControlPU,
                           ChartKind::Capability, ChartKind::Run, ChartKind::SeriesChart,
                           ChartKind::Pie, ChartKind::BarGraph, ChartKind::OneWay}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // No series at all in either group: every styleOf call returns null.
        const Chart2D empty = fixture(0, 0);
        const PropertyValues v = readOf(empty, kind);
        // The marker and limit fields must keep their defaults when the series are absent.
        EXPECT_EQ(v.marker.color, defaults.marker.color);
        EXPECT_EQ(v.lines[kLimitLines].color, defaults.lines[kLimitLines].color);
        // No series: the per-series lists stay empty, nothing selected.
        if (kind == ChartKind::SeriesChart || kind == ChartKind::Pie) {
            EXPECT_TRUE(v.subList.entries.isEmpty());
            EXPECT_EQ(v.subList.index, -1);
        }
    }
}

TEST(PropertyRead, ReadingNeverChangesTheChart) {
    for (ChartKind kind : {ChartKind::UpperControlAux, ChartKind::Scatter, ChartKind::Radar,
                           ChartKind::Pie, ChartKind::Capability}) {
        // Non-pie kinds use 6 series in group 2, so both stepped paths are exercised. The pie uses
        // its labelled fixture.
        const Chart2D chart = kind == ChartKind::Pie ? pieFixture(3) : fixture(11, 6);
        const Chart2D before = chart;
        readOf(chart, kind);
        EXPECT_EQ(chart, before);
        // TitleRotation is checked on its own besides whole-chart equality; writing an x title
        // changes it, as the last test shows.
        EXPECT_EQ(chart.Axes(1).TitleRotation, before.Axes(1).TitleRotation);
    }
}

// --- Writing ---------------------------------------------------------------------------------

TEST(PropertyWrite, NothingEditedLeavesEveryKindUnchanged) {
    // Every kind but ChartKind::None, which has no layout to write.
    const ChartKind kinds[] = {ChartKind::UpperControl, ChartKind::UpperControlAux,
                               ChartKind::UpperCusum,   ChartKind::LowerControl,
                               ChartKind::LowerEwma,    ChartKind::LowerControlPU,
                               ChartKind::Scatter,      ChartKind::Normality,
                               ChartKind::Histogram,    ChartKind::Pareto,
                               ChartKind::BoxPlot,      ChartKind::SeriesChart,
                               ChartKind::Radar,        ChartKind::Pie,
                               ChartKind::BarGraph,     ChartKind::Run,
                               ChartKind::Capability,   ChartKind::Regression,
                               ChartKind::OneWay};
    for (ChartKind kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        // 14 series in group 1 cover CUSUM's highest series, and 6 in group 2 make limits and 2σ
        // lines step.
        Chart2D chart = kind == ChartKind::Pie ? pieFixture(4) : fixture(14, 6);
        // Bounds a round trip could clamp or round: fractional fonts, far offsets.
        chart.ChartGroups(1).Styles(1).Slice.Offset = 75;
        const Chart2D before = chart;
        const ApplyOutcome outcome = applyEdit(chart, kind, [](PropertyValues&) {});
        // complete() means nothing was refused and no changed value lacked its series.
        EXPECT_TRUE(outcome.complete());
        EXPECT_EQ(chart, before);
    }
}

// One write test: fixture sizes, the edit to the dialog values, and the changes expected on an
// untouched copy of the fixture.
struct EditCase {
    const char* name;
    ChartKind kind;
    int group1, group2;
    std::function<void(PropertyValues&)> edit;
    std::function<void(Chart2D&)> expected;  // applied to the chart as it was
};

// The whole chart is compared, so a write that reaches any other series or field fails the case.
void runEditCases(const std::vector<EditCase>& cases) {
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        Chart2D chart = fixture(c.group1, c.group2);
        Chart2D expected = chart;
        c.expected(expected);
        const ApplyOutcome outcome = applyEdit(chart, c.kind, c.edit);
        EXPECT_TRUE(outcome.complete());
        EXPECT_EQ(chart, expected);
    }
}

// A mutable style of series s in group g, for building expected charts.
ChartStyle& st(Chart2D& c, int g, int s) { return c.ChartGroups(g).Styles(s); }

TEST(PropertyWrite, MarkerEditsReachTheDrawnSeries) {
    const auto size12 = [](PropertyValues& v) { v.marker.size = QStringLiteral("12"); };
    const auto colour = [](PropertyValues& v) { v.marker.color = kEdit; };
    runEditCases({
        {"control: the statistic, its marks and rings", ChartKind::UpperControlAux, 11, 1, size12,
         [](Chart2D& c) {
             // A typed 12 gives series 4 and 7 size 12, series 5 and 8 size 16 (+4), and series 6
             // and 9 size 14 (+2).
             const double sizes[] = {12, 16, 14, 12, 16, 14};
             for (int s = 4; s <= 9; ++s) st(c, 1, s).SymBol.Size = sizes[s - 4];
         }},
        {"EWMA: no run-rule rings", ChartKind::LowerEwma, 11, 2, size12,
         [](Chart2D& c) {
             // EWMA follows the same +4 and +2 rule, but only series 4 and 7–9 change, and series
             // 5 and 6 keep their fixture sizes.
             st(c, 1, 4).SymBol.Size = 12;
             st(c, 1, 7).SymBol.Size = 12;
             st(c, 1, 8).SymBol.Size = 16;
             st(c, 1, 9).SymBol.Size = 14;
         }},
        {"control colour: the first mark red", ChartKind::LowerControl, 11, 1, colour,
         [](Chart2D& c) {
             // Series 4 takes the edited colour, while series 7 is written red rather than kEdit.
             st(c, 1, 4).SymBol.Color = kEdit;
             st(c, 1, 7).SymBol.Color = QColor(255, 0, 0);
         }},
        {"CUSUM second entry: the lower sum and its marks", ChartKind::UpperCusum, 14, 1,
         [](PropertyValues& v) {
             // Marker entry 1 of CUSUM is the lower sum: series 10 and 12 take shape and size 5,
             // series 13 takes 9 and series 14 takes 7.
             v.seriesCount.index = 1;
             v.marker.position = 12;  // Box
             v.marker.size = QStringLiteral("5");
         },
         [](Chart2D& c) {
             st(c, 1, 10).SymBol.Shape = kSymbolBox;
             st(c, 1, 12).SymBol.Shape = kSymbolBox;
             st(c, 1, 10).SymBol.Size = 5;
             st(c, 1, 12).SymBol.Size = 5;
             st(c, 1, 13).SymBol.Size = 9;
             st(c, 1, 14).SymBol.Size = 7;
         }},
        {"scatter: the points", ChartKind::Scatter, 2, 0, colour,
         [](Chart2D& c) { st(c, 1, 1).SymBol.Color = kEdit; }},
        {"Pareto: the cumulative line", ChartKind::Pareto, 1, 1, colour,
         [](Chart2D& c) { st(c, 2, 1).SymBol.Color = kEdit; }},
        {"run entry 1: the subgroup means", ChartKind::Run, 2, 1, colour,
         [](Chart2D& c) { st(c, 2, 1).SymBol.Color = kEdit; }},
        {"run entry 2: the values", ChartKind::Run, 2, 1,
         [](PropertyValues& v) {
             v.seriesCount.index = 1;
             v.marker.color = kEdit;
         },
         [](Chart2D& c) { st(c, 1, 1).SymBol.Color = kEdit; }},
        {"capability: the observations", ChartKind::Capability, 1, 6, colour,
         [](Chart2D& c) { st(c, 2, 5).SymBol.Color = kEdit; }},
        {"regression: the residuals", ChartKind::Regression, 1, 0, colour,
         [](Chart2D& c) { st(c, 1, 1).SymBol.Color = kEdit; }},
        {"line graph entry 3", ChartKind::SeriesChart, 3, 0,
         [](PropertyValues& v) {
             v.seriesCount.index = 2;
             v.marker.color = kEdit;
         },
         [](Chart2D& c) { st(c, 1, 3).SymBol.Color = kEdit; }},
    });
}

TEST(PropertyWrite, LineEditsReachTheDrawnSeries) {
    // Picker position 2 writes kLineDot, as each expected chart shows.
    const auto dot = [](int group) {
        return
            [group](PropertyValues& v) { v.lines[static_cast<std::size_t>(group)].position = 2; };
    };
    runEditCases({
        {"limits of a chart without steps", ChartKind::LowerControl, 11, 1, dot(kLimitLines),
         [](Chart2D& c) { st(c, 1, 1).Line.Pattern = st(c, 1, 2).Line.Pattern = kLineDot; }},
        {"limits of a p chart: both groups", ChartKind::LowerControlPU, 11, 4, dot(kLimitLines),
         [](Chart2D& c) {
             // A stepped p chart writes the limits in both groups, though the reader takes them
             // from group 2 only.
             for (int g : {1, 2}) st(c, g, 1).Line.Pattern = st(c, g, 2).Line.Pattern = kLineDot;
         }},
        {"2σ steps of a p chart", ChartKind::LowerControlPU, 11, 4, dot(kAuxLines),
         [](Chart2D& c) { st(c, 2, 3).Line.Pattern = st(c, 2, 4).Line.Pattern = kLineDot; }},
        {"2σ lines of x̄-s with varying sizes", ChartKind::UpperControlAux, 11, 4, dot(kAuxLines),
         [](Chart2D& c) {
             // For x̄-s, 4 series in group 2 make both the group 1 2σ series 10–11 and the group 2
             // steps 3–4 take the pattern.
             st(c, 1, 10).Line.Pattern = st(c, 1, 11).Line.Pattern = kLineDot;
             st(c, 2, 3).Line.Pattern = st(c, 2, 4).Line.Pattern = kLineDot;
         }},
        {"centre line", ChartKind::UpperControl, 11, 1, dot(kCentreLine),
         [](Chart2D& c) { st(c, 1, 3).Line.Pattern = kLineDot; }},
        {"scatter: the second series", ChartKind::Scatter, 2, 0, dot(kSeriesLine),
         [](Chart2D& c) { st(c, 1, 2).Line.Pattern = kLineDot; }},
        {"one-way entry 2: the intervals", ChartKind::OneWay, 1, 4,
         [](PropertyValues& v) {
             // Line entry 1 of one-way is group 2 series 1.
             v.seriesLineCount.index = 1;
             v.lines[kSeriesLine].position = 2;
         },
         [](Chart2D& c) { st(c, 2, 1).Line.Pattern = kLineDot; }},
        {"capability: the curve's pattern, the limits' width and colour", ChartKind::Capability, 1,
         6,
         [](PropertyValues& v) {
             v.lines[kSeriesLine].position = 2;
             v.lines[kSeriesLine].width = QStringLiteral("3");
         },
         [](Chart2D& c) {
             // The pattern reaches only the curve, group 2 series 1, while the width reaches group
             // 2 series 1 to 3.
             st(c, 2, 1).Line.Pattern = kLineDot;
             for (int s = 1; s <= 3; ++s) st(c, 2, s).Line.Width = 3;
         }},
        {"box plot: every series of both groups", ChartKind::BoxPlot, 4, 4,
         [](PropertyValues& v) { v.lines[kSeriesLine].color = kEdit; },
         [](Chart2D& c) {
             // One colour goes to all 4 series of both groups.
             for (int g : {1, 2})
                 for (int s = 1; s <= 4; ++s) st(c, g, s).Line.Color = kEdit;
         }},
    });
}

// One rule for every size and width box: an empty or non-numeric box leaves the chart's value,
// a typed value is held to the box's range.
TEST(PropertyWrite, SizesAndWidthsAreValidated) {
    struct Case {
        const char* text;
        // Expected sizes: "" and "9x" keep the fixture value, "0" becomes 2 for a marker and 1 for
        // a width, "200" becomes 20, and "7.5" stays 7.5.
        double markerExpected;  // 0: unchanged
        double widthExpected;
    };
    const Case cases[] = {
        {"", 0, 0}, {"9x", 0, 0}, {"0", 2, 1}, {"200", 20, 20}, {"7.5", 7.5, 7.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Chart2D chart = fixture(2, 0);
        const Chart2D before = chart;
        applyEdit(chart, ChartKind::Scatter, [&c](PropertyValues& v) {
            v.marker.size = QString::fromUtf8(c.text);
            v.lines[kSeriesLine].width = QString::fromUtf8(c.text);
            // The x axis line width follows the same rule as the series width.
            v.axes[kXAxisLine].width = QString::fromUtf8(c.text);
        });
        EXPECT_EQ(st(chart, 1, 1).SymBol.Size, c.markerExpected
                                                   ? c.markerExpected
                                                   : before.ChartGroups(1).StyleOf(1).SymBol.Size);
        EXPECT_EQ(st(chart, 1, 2).Line.Width,
                  c.widthExpected ? c.widthExpected : before.ChartGroups(1).StyleOf(2).Line.Width);
        EXPECT_EQ(chart.Axes(1).AxisStyle.LineStyle.Width,
                  c.widthExpected ? c.widthExpected : before.Axes(1).AxisStyle.LineStyle.Width);
    }
}

TEST(PropertyWrite, TypedYRangeAndTheSecondAxis) {
    struct Case {
        ChartKind kind;
        bool mirrored;
    };
    const Case cases[] = {{ChartKind::BoxPlot, true},      {ChartKind::Capability, true},
                          {ChartKind::Run, true},          {ChartKind::OneWay, true},
                          {ChartKind::UpperControl, true}, {ChartKind::Scatter, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Chart2D chart = fixture(11, 6);
        // A range wholly below the old one: set at once, never maximum below minimum.
        applyEdit(chart, c.kind, [](PropertyValues& v) {
            v.autoY = false;
            v.interval[kYMax] = QStringLiteral("-100");
            v.interval[kYMin] = QStringLiteral("-200");
        });
        EXPECT_EQ(chart.AxisMax(2), -100);
        EXPECT_EQ(chart.AxisMin(2), -200);
        // Axis 3 takes the typed y range only for the mirrored kinds; scatter leaves it automatic.
        EXPECT_EQ(chart.Axes(3).Max.IsDefault, !c.mirrored);
        if (c.mirrored) {
            EXPECT_EQ(chart.AxisMax(3), -100);
            EXPECT_EQ(chart.AxisMin(3), -200);
        }
    }
    // A range whose minimum is not below its maximum is refused, the chart keeps its own.
    Chart2D chart = fixture(2, 0);
    const Chart2D before = chart;
    const ApplyOutcome refused = applyEdit(chart, ChartKind::Scatter, [](PropertyValues& v) {
        v.autoX = false;
        v.interval[kXMax] = QStringLiteral("5");
        // Equal bounds, 5 and 5, must be refused.
        v.interval[kXMin] = QStringLiteral("5");
    });
    EXPECT_TRUE(refused.rangeRefused);
    EXPECT_EQ(chart, before);
}

TEST(PropertyWrite, RadarLimitsMustHoldTheData) {
    Chart2D chart = fixture(2, 0);
    chart.ChartGroups(1).ChartType = kChartTypeRadar;
    // The y data range the radar's limits must enclose.
    const double dataMax = chart.AxisDataMax(2);
    const double dataMin = chart.AxisDataMin(2);
    PropertyValues was = readOf(chart, ChartKind::Radar);
    PropertyValues now = was;
    now.autoY = false;
    now.interval[kYMax] = QString::number(dataMax - 1);  // inside the data: refused
    now.interval[kYMin] = QString::number(dataMin);      // equal: accepted
    EXPECT_TRUE(applyChart(chart, ChartRole::Single, ChartKind::Radar, now, was).complete());
    // The refused maximum stays automatic, and applyChart puts the data maximum back into now's
    // text.
    EXPECT_TRUE(chart.Axes(2).Max.IsDefault);
    EXPECT_EQ(now.interval[kYMax], QString::number(dataMax));
    EXPECT_FALSE(chart.Axes(2).Min.IsDefault);
    EXPECT_EQ(chart.AxisMin(2), dataMin);
    // The radar's x axis is never written; its font slot 0 goes to the radial axis.
    now = readOf(chart, ChartKind::Radar);
    was = now;
    now.fonts[kFontX].Size = 12;
    now.axes[kXAxisLine].color = kEdit;
    const Chart2D before = chart;
    applyChart(chart, ChartRole::Single, ChartKind::Radar, now, was);
    // The radar's slot kFontX reaches axis 2, and axis 1 stays exactly as before despite the
    // edited axis colour.
    EXPECT_EQ(chart.Axes(2).Font.Size, 12);
    EXPECT_EQ(chart.Axes(1), before.Axes(1));
}

TEST(PropertyWrite, FontsKeepTheirFractions) {
    Chart2D chart = fixture(2, 0);
    applyEdit(chart, ChartKind::Scatter, [](PropertyValues& v) {
        // A fractional size of 10.5 with bold set must reach the header unrounded.
        v.fonts[kFontHeader] = FontEntry{QStringLiteral("굴림"), 10.5, true};
    });
    EXPECT_EQ(chart.Header.Font.Size, 10.5);
    EXPECT_TRUE(chart.Header.Font.Bold);
    // The untouched fonts keep their own sizes.
    EXPECT_EQ(chart.Axes(1).Font.Size, 8.25);
    EXPECT_EQ(chart.Footer.Font.Size, 8.5);
    // Single charts never take the y-axis font; control charts do.
    applyEdit(chart, ChartKind::Scatter,
              [](PropertyValues& v) { v.fonts[kFontY].Name = QStringLiteral("바탕"); });
    // These applyEdit calls share one chart, so the control edit below starts from the scatter
    // result.
    EXPECT_EQ(chart.Axes(2).Font.Name, QStringLiteral("돋움"));
    applyEdit(chart, ChartKind::UpperControl,
              [](PropertyValues& v) { v.fonts[kFontY].Name = QStringLiteral("바탕"); });
    EXPECT_EQ(chart.Axes(2).Font.Name, QStringLiteral("바탕"));
}

TEST(PropertyWrite, GridStylesSwitchTheSpacing) {
    Chart2D chart = fixture(2, 0);
    // Position 6, solid, leaves grid spacing automatic, while position 1 writes kLineNone with a
    // set spacing.
    applyEdit(chart, ChartKind::Scatter, [](PropertyValues& v) { v.axes[kXGrid].position = 6; });
    EXPECT_TRUE(chart.Axes(1).MajorGrid.Spacing.IsDefault);
    EXPECT_EQ(chart.Axes(1).MajorGrid.Style.Pattern, kLineSolid);
    applyEdit(chart, ChartKind::Scatter, [](PropertyValues& v) { v.axes[kXGrid].position = 1; });
    EXPECT_FALSE(chart.Axes(1).MajorGrid.Spacing.IsDefault);
    EXPECT_EQ(chart.Axes(1).MajorGrid.Style.Pattern, kLineNone);
}

// The auxiliary lines drawn with a pattern the picker lacks: it shows no choice, and Apply
// neither needs one nor writes one; a width typed there still reaches the lines.
TEST(PropertyWrite, PatternOutsideTheTable) {
    Chart2D chart = fixture(11, 1);
    // With 1 series in group 2, the 2σ lines are group 1 series 10–11; pattern 7 has no picker
    // position.
    st(chart, 1, 10).Line.Pattern = st(chart, 1, 11).Line.Pattern = 7;
    const PropertyValues v = readOf(chart, ChartKind::UpperControlAux);
    EXPECT_EQ(v.lines[kAuxLines].position, 0);
    applyEdit(chart, ChartKind::UpperControlAux,
              [](PropertyValues& e) { e.lines[kAuxLines].width = QStringLiteral("3"); });
    // The unknown pattern survives, and the typed width of 3 reaches series 11.
    EXPECT_EQ(st(chart, 1, 10).Line.Pattern, 7);
    EXPECT_EQ(st(chart, 1, 11).Line.Width, 3);
}

TEST(PropertyWrite, SeriesChartLineColourOnTwoPages) {
    struct Case {
        const char* name;
        // lineEntry and legendEntry are list indexes, so entry e is series e + 1.
        int lineEntry, legendEntry;
        bool lineEdited, legendEdited;
        int page;
        std::vector<std::pair<int, QColor>> colours;  // series → colour written
    };
    const QColor red(255, 0, 0), blue(0, 0, 255);
    // When both pages edit one series, the current page decides the winner: the legend page writes
    // red, other pages blue. A legend-only edit writes red. Different series get each their own
    // colour.
    const Case cases[] = {
        {"same series, legend page", 0, 0, true, true, kLegendPage, {{1, red}}},
        {"same series, series page", 0, 0, true, true, kSeriesPage, {{1, blue}}},
        {"same series, axis page", 0, 0, true, true, kYAxisPage, {{1, blue}}},
        {"same series, only the legend colour", 0, 0, false, true, kSeriesPage, {{1, red}}},
        {"legend 2, line 3", 2, 1, true, true, kSeriesPage, {{2, red}, {3, blue}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chart2D chart = fixture(3, 0);
        Chart2D expected = chart;
        for (const auto& [s, colour] : c.colours) st(expected, 1, s).Line.Color = colour;
        PropertyValues was = readOf(chart, ChartKind::SeriesChart);
        // Both indexes are set before copying, so was and now differ only in colours and current
        // page.
        was.seriesLineCount.index = c.lineEntry;
        was.subList.index = c.legendEntry;
        PropertyValues now = was;
        if (c.lineEdited) now.lines[kSeriesLine].color = blue;
        if (c.legendEdited) now.legendItem.color = red;
        now.pages.setCurrent(Tab::ChartTab, c.page);
        applyChart(chart, ChartRole::Single, ChartKind::SeriesChart, now, was);
        EXPECT_EQ(chart, expected);
        // Where one series was written from either page, both labels show its colour.
        if (c.lineEntry == c.legendEntry)
            EXPECT_EQ(now.lines[kSeriesLine].color, now.legendItem.color);
    }
}

TEST(PropertyWrite, LegendItemsOfSeriesAndBars) {
    runEditCases({
        {"bar graph item 2", ChartKind::BarGraph, 3, 0,
         [](PropertyValues& v) {
             // Legend entry 1 edits series 2.
             v.subList.index = 1;
             v.legendItem.text = QStringLiteral("B");
             v.legendItem.color = kEdit;
             // The spaced text " 50% " must still resolve to kFill50.
             v.legendItem.fillText = QStringLiteral(" 50% ");
             v.subMain = QStringLiteral("title");
             v.fonts[kFontLegend].Bold = true;
         },
         [](Chart2D& c) {
             c.ChartGroups(1).SeriesLabels[1] = QStringLiteral("B");
             st(c, 1, 2).Fill.Color = kEdit;
             st(c, 1, 2).Fill.Pattern = kFill50;
             c.Legend.Text = QStringLiteral("title");
             c.Legend.Font.Bold = true;
         }},
        {"line graph item 1 text", ChartKind::SeriesChart, 2, 0,
         [](PropertyValues& v) { v.legendItem.text = QStringLiteral("A"); },
         [](Chart2D& c) { c.ChartGroups(1).SeriesLabels[0] = QStringLiteral("A"); }},
    });
}

TEST(PropertyWrite, PieSlicesAndLabels) {
    Chart2D chart = pieFixture(4);
    // The item name carries its own brackets before the share suffix.
    sliceLabel(chart, 2)->Text = QStringLiteral("Type (A) (25%)");
    PropertyValues was = readOf(chart, ChartKind::Pie);
    was.subList.index = 1;    // slice 2 on the legend page
    was.labelList.index = 2;  // slice 3 on the spacing page
    PropertyValues now = was;
    now.legendItem.text = QStringLiteral("B");
    now.legendItem.color = kEdit;
    // Offset, distance and angle go to slice 3 (labelList index 2), while text and colours go to
    // slice 2.
    now.slice.offset = QStringLiteral("12.5");
    now.slice.distance = QStringLiteral("-20");
    now.slice.angle = QStringLiteral("270");
    // Clearing the box hides every label, not just the current one.
    now.labelCheck = false;
    EXPECT_TRUE(applyChart(chart, ChartRole::Single, ChartKind::Pie, now, was).complete());
    // The share suffix begins at the last " (": an item name with brackets survives.
    EXPECT_EQ(sliceLabel(chart, 2)->Text, QStringLiteral("B (25%)"));
    EXPECT_EQ(chart.ChartGroups(1).SeriesLabels[1], QStringLiteral("B"));
    EXPECT_EQ(st(chart, 1, 2).Fill.Color, kEdit);
    // A pie item's colour goes to both fill and line.
    EXPECT_EQ(st(chart, 1, 2).Line.Color, kEdit);
    EXPECT_EQ(st(chart, 1, 3).Slice.Offset, 12.5);
    EXPECT_EQ(sliceLabel(chart, 3)->Offset, -20);
    EXPECT_EQ(sliceLabel(chart, 3)->Rotation, kRotate270);
    for (const ChartLabel& l : chart.ChartLabels) EXPECT_FALSE(l.IsShowing);

    // A new name with brackets of its own keeps the share once.
    PropertyValues again = readOf(chart, ChartKind::Pie);
    again.subList.index = 1;
    // readOf loads legend entry 0, so entry 1 is loaded by hand to match subList.index.
    loadLegendEntry(again, chart, ChartKind::Pie, 1);
    PropertyValues renamed = again;
    renamed.legendItem.text = QStringLiteral("B(1)");
    applyChart(chart, ChartRole::Single, ChartKind::Pie, renamed, again);
    EXPECT_EQ(sliceLabel(chart, 2)->Text, QStringLiteral("B(1) (25%)"));

    // A direction text the table lacks leaves the label's direction.
    PropertyValues odd = readOf(chart, ChartKind::Pie);
    odd.labelList.index = 2;
    PropertyValues oddNow = odd;
    // "90.0" is not a table text, so label 3 keeps the kRotate270 written above.
    oddNow.slice.angle = QStringLiteral("90.0");
    applyChart(chart, ChartRole::Single, ChartKind::Pie, oddNow, odd);
    EXPECT_EQ(sliceLabel(chart, 3)->Rotation, kRotate270);
}

// A changed value for a series the chart lacks is reported; the other values are written.
TEST(PropertyWrite, AbsentSeriesAreReportedNotFatal) {
    // The run chart's marker entry 0 is group 2 series 1, which this fixture lacks.
    Chart2D chart = fixture(2, 0);  // a run chart without its group 2
    const ApplyOutcome outcome = applyEdit(chart, ChartKind::Run, [](PropertyValues& v) {
        v.marker.color = kEdit;
        v.chartName = QStringLiteral("new header");
    });
    EXPECT_TRUE(outcome.missingMembers);
    EXPECT_EQ(chart.Header.Text, QStringLiteral("new header"));

    Chart2D pie = pieFixture(2);
    // Without labels, a pie name edit cannot reach its label, yet the series label is still
    // written.
    pie.ChartLabels.clear();
    PropertyValues was = readOf(pie, ChartKind::Pie);
    PropertyValues now = was;
    now.legendItem.text = QStringLiteral("X");
    EXPECT_TRUE(applyChart(pie, ChartRole::Single, ChartKind::Pie, now, was).missingMembers);
    EXPECT_EQ(pie.ChartGroups(1).SeriesLabels[0], QStringLiteral("X"));
}

TEST(PropertyWrite, XTitleTakesItsRotationWhenEdited) {
    Chart2D chart = fixture(2, 0);
    applyEdit(chart, ChartKind::Scatter, [](PropertyValues& v) { v.chartNameTwo = "f"; });
    // Editing only the footer must not set the x title rotation.
    EXPECT_EQ(chart.Axes(1).TitleRotation, kRotateNone);
    applyEdit(chart, ChartKind::Scatter, [](PropertyValues& v) { v.axisText = "x"; });
    EXPECT_EQ(chart.Axes(1).Title.Text, QStringLiteral("x"));
    EXPECT_EQ(chart.Axes(1).TitleRotation, kRotate90);
}

}  // namespace
}  // namespace tarvo::chartprop
