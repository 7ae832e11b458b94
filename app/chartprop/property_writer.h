// Writing the property dialog back to its chart (Apply and OK). A value is written when the
// user changed it since it was read from the chart, so an Apply without edits leaves the chart
// exactly as it was; a changed value goes to every series its kind draws it on.
#pragma once

#include "app/chartprop/chart_kinds.h"
#include "app/chartprop/property_values.h"
#include "platform/chart/chart2d.h"

namespace tarvo::chartprop {

struct ApplyOutcome {
    // A changed value had no place in the chart (a series or label it lacks); the other values
    // were written.
    bool missingMembers = false;
    // A typed range whose minimum is not below its maximum was not written.
    bool rangeRefused = false;
    bool complete() const { return !missingMembers && !rangeRefused; }
};

// The boxes as the chart takes their values: a size or width outside its range shows the bound
// written in its place, and a pie's offset and distance boxes pass their field checks. Typed
// values are checked here, when applied, so that the box shows what the chart got.
void holdToRanges(PropertyValues& now, ChartKind kind);

// Writes what differs between `now` and `was` (the values as the chart last filled or took
// them) to the chart. Where the dialog shows one value twice, the value written is handed back
// in `now` (a line colour shared by the line and legend pages; a radar limit the data refuse).
ApplyOutcome applyChart(chart::Chart2D& chart, ChartRole role, ChartKind kind, PropertyValues& now,
                        const PropertyValues& was);

}  // namespace tarvo::chartprop
