/*
 * Clamps a loaded Chart2D in place so that every font size, line and border width, symbol size,
 * slice offset and label offset lies in its allowed range, and every label, series-label,
 * point-label and marker list is cut to its maximum count. Values that are not finite take a
 * default rather than a bound. ClampToControlRanges walks both chart groups, all three axes, the
 * header, footer, legend, chart labels and markers, and hands each value to the small helpers
 * above it.
 */
#include "platform/chart/chart_limits.h"

#include <algorithm>
#include <cmath>

namespace tarvo::chart {

namespace {

// A NaN or infinite value takes the fallback, because std::clamp would hand a NaN back unchanged.
double clampTo(double v, double lo, double hi, double fallback) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

void clampFont(ChartFont& f, double fallback) {
    // A size of zero or below also takes the fallback rather than a lower bound, so only the top
    // is clamped.
    f.Size = std::isfinite(f.Size) && f.Size > 0.0 ? std::min(f.Size, kMaxFontSize) : fallback;
}

void clampLine(ChartLineStyle& l) {
    l.Width = clampTo(l.Width, 0.0, kMaxLineWidth, ChartLineStyle{}.Width);
}

void clampBorder(ChartBorder& b) { b.Width = std::clamp(b.Width, 0, kMaxBorderWidth); }

template <typename List>
void keepAtMost(List& list, int count) {
    // Only shrinks: a list already at or under the count is left as it is.
    if (list.size() > static_cast<decltype(list.size())>(count)) list.resize(count);
}

}  // namespace

void ClampToControlRanges(Chart2D& chart) {
    // Groups are addressed from 1 here (groups 1 and 2), and axes below from 1 to 3.
    for (int g = 1; g <= 2; ++g) {
        ChartGroup& group = chart.ChartGroups(g);
        group.ClusterWidth = clampTo(group.ClusterWidth, 0.0, 100.0, ChartGroup{}.ClusterWidth);
        keepAtMost(group.SeriesLabels, kMaxNumSeries);
        keepAtMost(group.PointLabels, kMaxNumPoints);
        const ChartStyle defaults;
        // Visits indices 1 up to the number of styles already stored.
        for (int s = 1; s <= static_cast<int>(group.StoredStyles().size()); ++s) {
            ChartStyle& style = group.Styles(s);
            clampLine(style.Line);
            style.SymBol.Size =
                clampTo(style.SymBol.Size, 0.0, kMaxSymbolSize, defaults.SymBol.Size);
            // A non-finite slice offset becomes 0, which leaves the slice not pulled out.
            style.Slice.Offset = clampTo(style.Slice.Offset, 0.0, kMaxSliceOffset, 0.0);
        }
    }
    for (int a = 1; a <= 3; ++a) {
        Axis& axis = chart.Axes(a);
        clampFont(axis.Font, ChartFont{}.Size);
        clampFont(axis.Title.Font, AxisTitle{}.Font.Size);
        clampLine(axis.MajorGrid.Style);
        clampLine(axis.AxisStyle.LineStyle);
        keepAtMost(axis.ValueLabels, kMaxValueLabels);
    }
    clampFont(chart.Header.Font, ChartTitle{}.Font.Size);
    clampFont(chart.Footer.Font, ChartTitle{}.Font.Size);
    clampFont(chart.Legend.Font, ChartFont{}.Size);
    clampBorder(chart.Legend.Border);
    clampBorder(chart.Border);
    keepAtMost(chart.ChartLabels, kMaxChartLabels);
    for (ChartLabel& label : chart.ChartLabels) {
        clampFont(label.Font, ChartFont{}.Size);
        clampBorder(label.Border);
        label.Offset = clampTo(label.Offset, -kMaxLabelOffset, kMaxLabelOffset, 0.0);
    }
    keepAtMost(chart.Markers, kMaxMarkers);
}

}  // namespace tarvo::chart
