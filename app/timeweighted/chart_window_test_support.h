/*
 * Reads back what the chart tests compare: a sheet column's cell texts, a chart group's y series
 * with holes replaced by H, the x values of series 1, the texts of an axis's value labels, and the
 * upper and lower charts of a control-chart window. flush runs pending deferred deletes, so the
 * harness's window list no longer holds objects scheduled with deleteLater.
 */
#pragma once

// What the end-to-end tests of these charts read back from a worksheet and its control-chart
// windows: grid columns, series of a chart group (holes as H), axis labels.

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <utility>
#include <vector>

#include "app/resultwin/control_form.h"
#include "app/shell/child_window.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/chart/chart2d.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "testing/harness.h"

namespace tarvo::test_support {

// A test cannot tell a real y value of -999 from a hole.
inline constexpr double H = -999;  // a hole in series()

inline void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

inline std::vector<ControlForm*> controlForms(testing::Harness& h) {
    std::vector<ControlForm*> out;
    for (ChildWindow* w : h.main().childWindows())
        if (auto* form = qobject_cast<ControlForm*>(w)) out.push_back(form);
    return out;
}

// Rows 1 through rows, inclusive and 1-based, as the sheet numbers them.
inline QStringList column(const grid::Sheet& s, int col, int rows) {
    QStringList out;
    for (int r = 1; r <= rows; ++r) out << QString::fromStdString(s.text(col, r));
    return out;
}

// Points are 1-based; the group defaults to the first chart group.
inline std::vector<double> series(const chart::Chart2D& c, int s, int group = 1) {
    std::vector<double> out;
    const chart::ChartData& d = c.ChartGroups(group).Data;
    for (int p = 1; p <= d.NumPoints(s); ++p) out.push_back(d.IsHole(s, p) ? H : d.Y(s, p));
    return out;
}

// Only series 1's x values are read; the other series of the group are taken to share them.
inline std::vector<double> xValues(const chart::Chart2D& c, int group) {
    std::vector<double> out;
    const chart::ChartData& d = c.ChartGroups(group).Data;
    for (int p = 1; p <= d.NumPoints(1); ++p) out.push_back(d.X(1, p));
    return out;
}

inline QStringList labels(const chart::Axis& a) {
    QStringList out;
    for (const chart::ValueLabel& l : a.ValueLabels) out << l.Text;
    return out;
}

// std::as_const picks the const overload of Chart().
inline const chart::Chart2D& one(const ControlForm& w) {
    return std::as_const(*w.ChartOne()).Chart();
}
inline const chart::Chart2D& two(const ControlForm& w) {
    return std::as_const(*w.ChartTwo()).Chart();
}

}  // namespace tarvo::test_support
