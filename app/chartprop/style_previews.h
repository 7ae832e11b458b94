// The small charts of the property dialog that show a marker, a line, a bar fill or the three
// area colours, and the pictures of the marker and line pickers. They are drawn by the chart
// renderer itself, so a sample looks exactly as the chart will.
#pragma once

#include <QIcon>
#include <QString>

#include "platform/chart/chart2d.h"

class QWidget;

namespace tarvo::chart {
class ChartView;
}

namespace tarvo::chartprop {

enum class PreviewKind {
    Marker,  // three markers in a row
    Line,    // one line across
    Bar,     // three bars
    Areas,   // a framed plot showing the plot area, chart area and background colours
};

// A preview chart named `name`; its chart group 1, series 1 carries the style shown.
chart::ChartView* makePreview(PreviewKind kind, const QString& name, QWidget* parent);

// The style of the sample: chart group 1, series 1.
chart::ChartStyle& previewStyle(chart::ChartView& view);
chart::ChartStyle previewStyleOf(const chart::ChartView& view);

// The background of a preview, around the sample.
void setPreviewBackground(chart::ChartView& view, const QColor& color);

// Pictures of the picker entries (positions from 1).
QIcon markerIcon(int position);
QIcon lineIcon(int position);

}  // namespace tarvo::chartprop
