// Chart2D: the whole content of one chart in the chart control's vocabulary, as plain data.
// Documents, the property editor and the analyses read and write it; ChartView only draws it.
//
// Indices follow the control: chart groups 1..2, axes 1 (x), 2 (y), 3 (second y), series and
// points from 1. Group 1 is drawn against axes 1 and 2, group 2 against axes 1 and 3.
// Nothing here throws or crashes on a bad index: reads give neutral values (a hole, an empty
// text), writes are dropped and report false, and the reference accessors hand out a
// detached scratch object whose changes are discarded.
#pragma once

#include <QColor>
#include <QString>
#include <QList>
#include <QStringList>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/chart/auto_axis.h"
#include "platform/chart/chart_codes.h"
#include "platform/chart/series_values.h"

namespace tarvo::chart {

// A point whose Y (or X) is this value or beyond, or was never given, is a hole: not drawn,
// not joined by a line and not counted in the data extents.
inline constexpr double kHoleValue = 1e308;

// Size limits that keep a bad count (from code or from a file) from exhausting memory.
inline constexpr int kMaxNumSeries = 1 << 16;
inline constexpr int kMaxNumPoints = 1 << 26;

bool IsHoleValue(double v);

// A setting that is either chosen by the chart (IsDefault) or fixed at FixedValue.
struct ValueWithDefault {
    bool IsDefault = true;
    double FixedValue = 0.0;
    void Fix(double v) {
        IsDefault = false;
        FixedValue = v;
    }
    bool operator==(const ValueWithDefault&) const = default;
};

// Font as the control describes it. Names such as "굴림" are kept as given; the renderer maps
// names that the system lacks to a Korean-capable font.
struct ChartFont {
    QString Name = QStringLiteral("굴림");
    double Size = 9.0;  // points, may be fractional (8.25, 9.75)
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    bool operator==(const ChartFont&) const = default;
};

struct ChartLineStyle {
    int Pattern = kLineSolid;
    QColor Color = QColor(0, 0, 0);
    double Width = 1.0;  // pixels
    bool operator==(const ChartLineStyle&) const = default;
};

struct ChartSymbolStyle {
    int Shape = kSymbolFillCircle;
    QColor Color = QColor(0, 0, 0);
    double Size = 6.0;  // pixels; also the candle width and the HLOC tick length
    bool operator==(const ChartSymbolStyle&) const = default;
};

struct ChartFillStyle {
    int Pattern = kFillSolid;
    QColor Color = QColor(0, 0, 0);
    bool operator==(const ChartFillStyle&) const = default;
};

struct ChartSliceStyle {
    double Offset = 0.0;  // how far the pie slice is pulled out, in percent of the radius
    bool operator==(const ChartSliceStyle&) const = default;
};

// The style of one series.
struct ChartStyle {
    ChartLineStyle Line;
    ChartSymbolStyle SymBol;
    ChartFillStyle Fill;
    ChartSliceStyle Slice;
    bool operator==(const ChartStyle&) const = default;
};

// The style a series has before anyone sets it: a colour from a fixed palette by series.
ChartStyle DefaultStyle(int series);

// The data of one chart group: series with their own point counts and, in the array layout,
// one row of x values shared by all series (written and read through any series; the control
// writes it through series 1), or, in the general layout, x values of each series' own. An x
// never given is the point number; a y never given is a hole.
class ChartData {
public:
    int Layout() const { return layout_; }
    // Switching to the general layout gives every series a copy of the shared row; switching
    // back keeps series 1's x values as the shared row. An unknown code is refused.
    bool SetLayout(int layout);

    int NumSeries() const { return static_cast<int>(y_.size()); }
    bool SetNumSeries(int n);
    int NumPoints(int series) const;
    bool SetNumPoints(int series, int n);
    // Gives every series n points.
    bool SetNumPointsAll(int n);
    // Number of entries in the shared x row: the largest point count.
    int NumX() const { return static_cast<int>(x_.size()); }

    // The x of a point: its stored value, or p when none was given; kHoleValue out of range
    // (beyond the shared row, or in the general layout beyond the series' own points).
    double X(int series, int point) const;
    bool SetX(int series, int point, double v);
    // The stored y of a point, kHoleValue for a hole or out of range.
    double Y(int series, int point) const;
    bool SetY(int series, int point, double v);
    // Gives series `series` these values (NaN for a hole), as many points as they hold, in the
    // form they come in: a limit line or a few marks stay that cheap.
    bool SetValues(int series, SeriesValues values);
    bool IsHole(int series, int point) const;

    // Raw storage for the renderer and the file: NaN marks a value never given.
    // The shared row (in the general layout it only keeps the length of the longest series).
    const SeriesValues& RawX() const { return x_; }
    // The x values that series `series` is drawn at: the shared row, or its own.
    const SeriesValues& RawX(int series) const;
    const SeriesValues& RawY(int series) const;

    bool IsBatched = false;

    bool operator==(const ChartData& other) const;

private:
    friend class ChartFileReader;
    friend class Chart2D;
    void GrowX(int n);
    // The data changed: the extents a chart measured over them no longer hold.
    void Touch() { revision_.value = 0; }
    bool General() const { return layout_ == kDataLayoutGeneral; }
    int layout_ = kDataLayoutArray;
    SeriesValues x_;
    std::vector<SeriesValues> y_;
    // General layout: the x values of each series, as long as its y values.
    std::vector<SeriesValues> seriesX_;
    // Names these data as they stand, for the chart's measured extents: 0 after any change
    // until the next measuring; a copy keeps the name of the data it copies, data moved away
    // lose theirs.
    struct Revision {
        std::uint64_t value = 0;
        Revision() = default;
        Revision(const Revision&) = default;
        Revision& operator=(const Revision&) = default;
        Revision(Revision&& other) noexcept : value(std::exchange(other.value, 0)) {}
        Revision& operator=(Revision&& other) noexcept {
            value = std::exchange(other.value, 0);
            return *this;
        }
    };
    mutable Revision revision_;
};

class ChartGroup {
public:
    int ChartType = kChartTypePlot;
    ChartData Data;
    // Legend texts of the series (index 0 = series 1).
    QStringList SeriesLabels;
    // Texts of the points (index 0 = point 1), shown on the x axis in annotation mode 1 and at
    // the spokes of a radar chart.
    QStringList PointLabels;
    // Width of a bar cluster in percent of the distance between neighbouring x values.
    double ClusterWidth = 80.0;

    // The style of series s. Styles exist for the series the group has (and for any that it
    // had); another s gets a detached scratch style (see HasStyle).
    ChartStyle& Styles(int series);
    bool HasStyle(int series) const;
    // The style in force for drawing: the stored one or the default.
    ChartStyle StyleOf(int series) const;
    const std::vector<ChartStyle>& StoredStyles() const { return styles_; }

    bool operator==(const ChartGroup& other) const;

private:
    friend class ChartFileReader;
    std::vector<ChartStyle> styles_;
    ChartStyle scratch_;
};

struct ValueLabel {
    double Value = 0.0;
    QString Text;
    bool operator==(const ValueLabel&) const = default;
};

struct AxisTitle {
    QString Text;
    ChartFont Font = ChartFont{QStringLiteral("굴림"), 11.0};
    bool operator==(const AxisTitle&) const = default;
};

// Major grid lines are drawn at the numbered ticks when Style.Pattern draws (not kLineNone)
// and either IsShowing is set or Spacing is left to the chart; a grid switched off with its
// spacing fixed draws nothing, whatever the pattern.
struct AxisGrid {
    bool IsShowing = false;
    ValueWithDefault Spacing;
    ChartLineStyle Style = ChartLineStyle{kLineNone, QColor(192, 192, 192), 1.0};
    bool operator==(const AxisGrid&) const = default;
};

struct AxisLine {
    ChartLineStyle LineStyle;
    bool operator==(const AxisLine&) const = default;
};

struct Axis {
    bool AxisShowing = true;  // all three axes are shown until switched off
    // Bounds: automatic from the data, or fixed. Use Chart2D::SetMinIsDefault /
    // SetMaxIsDefault to freeze a bound at the value the chart chose.
    ValueWithDefault Min;
    ValueWithDefault Max;
    // The data extents: measured from the data, or overridden.
    ValueWithDefault DataMin;
    ValueWithDefault DataMax;
    ValueWithDefault NumberStep;  // distance between numbered ticks
    ValueWithDefault TickStep;
    int AnnotationMode = kAnnotateValues;
    int AnnotationAngle = 0;  // degrees, counter-clockwise: 0, 45, 90, 225, 270
    // Copies share the list until one of them changes it: the two charts of a control chart
    // window and their renderers hold a million labels once.
    QList<ValueLabel> ValueLabels;
    ChartFont Font;
    AxisTitle Title;
    int TitleRotation = kRotateNone;
    AxisGrid MajorGrid;
    AxisLine AxisStyle;

    void AddValueLabel(double value, const QString& text) { ValueLabels.push_back({value, text}); }
    void ClearValueLabels() { ValueLabels.clear(); }

    bool operator==(const Axis& other) const;
};

struct ChartTitle {
    QString Text;
    ChartFont Font = ChartFont{QStringLiteral("굴림"), 10.0};
    bool operator==(const ChartTitle&) const = default;
};

struct ChartBorder {
    int Type = 0;   // 0 none; other codes draw a frame
    int Width = 0;  // pixels
    bool operator==(const ChartBorder&) const = default;
};

struct ChartLegend {
    bool IsShowing = false;
    QString Text;  // the legend's title
    ChartFont Font;
    ChartBorder Border;
    bool operator==(const ChartLegend&) const = default;
};

struct ChartInterior {
    QColor BackgroundColor = QColor(255, 255, 255);
    bool operator==(const ChartInterior&) const = default;
};

struct PlotAreaStyle {
    ChartInterior Interior;
    bool operator==(const PlotAreaStyle&) const = default;
};

struct ChartAreaStyle {
    ChartInterior Interior;
    PlotAreaStyle PlotArea;
    bool operator==(const ChartAreaStyle&) const = default;
};

// Which data point a label or marker is attached to.
struct DataIndex {
    int Group = 1;
    int Series = 1;
    int Point = 1;
    bool operator==(const DataIndex&) const = default;
};

// A text label attached to a data point (on a pie chart: to a slice, i.e. a series).
struct ChartLabel {
    QString Name;
    QString Text;
    bool IsShowing = true;
    DataIndex AttachDataIndex;
    // Where the text stands around its point (kAnchor codes); codes the renderer does not know
    // are kept and drawn centred above the point.
    int Anchor = kAnchorAbove;
    double Offset = 0.0;  // pixels between the point and the label
    int Rotation = kRotateNone;
    ChartFont Font;
    ChartBorder Border;
    QColor BackgroundColor = QColor(255, 255, 255);
    bool operator==(const ChartLabel&) const = default;
};

// A highlight attached to a data point; on a pie chart it outlines the attached slice.
struct ChartMarker {
    QString Name;
    bool IsShowing = false;
    DataIndex AttachDataIndex;
    bool operator==(const ChartMarker&) const = default;
};

class Chart2D {
public:
    Chart2D();

    ChartGroup& ChartGroups(int group);
    const ChartGroup& ChartGroups(int group) const;
    Axis& Axes(int axis);
    const Axis& Axes(int axis) const;

    ChartTitle Header;
    ChartTitle Footer;
    ChartLegend Legend;
    ChartBorder Border;
    ChartInterior Interior;  // the whole control, around the chart area
    ChartAreaStyle ChartArea;

    std::vector<ChartLabel> ChartLabels;
    // The label with this name, added when missing.
    ChartLabel& AddChartLabel(const QString& name);
    ChartLabel* FindChartLabel(const QString& name);

    // The markers; "X" always exists (the pie highlight relies on it).
    std::vector<ChartMarker> Markers;
    ChartMarker& Marker(const QString& name);
    const ChartMarker* FindMarker(const QString& name) const;

    // Axis values in force: the fixed value or the chart's automatic choice.
    double AxisMin(int axis) const;
    double AxisMax(int axis) const;
    double AxisNumberStep(int axis) const;
    AxisScale Scale(int axis) const;
    // The data extents of an axis: measured over the drawn points, or the override.
    double AxisDataMin(int axis) const;
    double AxisDataMax(int axis) const;
    // Whether any drawn point lies on the axis.
    bool AxisHasData(int axis) const;

    // Switching a bound off automatic freezes it at the value in force, as the control does.
    void SetMinIsDefault(int axis, bool isDefault);
    void SetMaxIsDefault(int axis, bool isDefault);

    bool operator==(const Chart2D& other) const;

private:
    struct Extents {
        bool any = false;
        double lo = 0.0;
        double hi = 0.0;
        double padLo = 0.0;  // extents used for the automatic range (bars add room)
        double padHi = 0.0;
    };
    Extents MeasuredExtents(int axis) const;
    Extents MeasureExtents(int axis) const;
    Extents AxisExtents(int axis) const;
    static bool ValidAxis(int axis) { return axis >= 1 && axis <= 3; }

    std::array<ChartGroup, 2> groups_;
    std::array<Axis, 3> axes_;
    // The extents last measured on each axis and what they were measured on: the axes ask for
    // them many times while a chart of a million points is set up and drawn.
    struct MeasuredOn {
        bool valid = false;
        std::array<std::uint64_t, 2> revision{};
        std::array<int, 2> chartType{};
        std::array<double, 2> clusterWidth{};
        Extents extents;
    };
    mutable std::array<MeasuredOn, 3> measured_;
    ChartGroup scratchGroup_;
    Axis scratchAxis_;
};

}  // namespace tarvo::chart
