// Filling the property dialog from the chart it edits. Reading never changes the chart: what
// the dialog opens with is a copy of the chart's look, and members the chart lacks (a damaged
// or foreign document can lack any) are skipped, leaving the dialog's own defaults.
#pragma once

#include <QColor>

#include "app/chartprop/chart_kinds.h"
#include "app/chartprop/property_values.h"
#include "platform/chart/chart2d.h"

namespace tarvo::chartprop {

// Fills the dialog for a chart of the role and kind. `chart` is null when the window of the
// marked chart could not be found; `face` is the dialog's background colour, which the
// previews take once a result chart was read.
void readChart(PropertyValues& v, ChartRole role, ChartKind kind, const chart::Chart2D* chart,
               const QColor& face);

// The handlers of the series lists: choosing entry `entry` reloads that page from the chart
// and returns true. They do nothing for a kind whose list entries stand for no further series.
bool loadMarkerEntry(PropertyValues& v, const chart::Chart2D& chart, ChartKind kind, int entry);
bool loadLineEntry(PropertyValues& v, const chart::Chart2D& chart, ChartKind kind, int entry);
// The legend item (series entry + 1 of group 1) and the pie slice and label (entry + 1).
bool loadLegendEntry(PropertyValues& v, const chart::Chart2D& chart, ChartKind kind, int entry);
bool loadSliceEntry(PropertyValues& v, const chart::Chart2D& chart, int entry);

// The style of a series, or null when the chart does not have it.
const chart::ChartStyle* styleOf(const chart::Chart2D& chart, SeriesRef ref,
                                 chart::ChartStyle& buffer);

// The chart label of a pie slice (label k belongs to slice k), or null.
const chart::ChartLabel* sliceLabel(const chart::Chart2D& chart, int slice);
chart::ChartLabel* sliceLabel(chart::Chart2D& chart, int slice);

// The colour of a legend item: the line of a line-type series, the body of a bar or a slice.
bool legendColorIsFill(ChartKind kind);

// Whether chart group 2 draws the limit lines (and the 2σ lines) as steps, as the charts with
// limits per point do; otherwise it holds at most a single helper series.
bool limitsStepInGroup2(const chart::Chart2D& chart);
bool twoSigmaStepsInGroup2(const chart::Chart2D& chart);

}  // namespace tarvo::chartprop
