/*
 * Registers stores for the six result-window kinds. Each store's save lists the window's grid and
 * chart bytes in the order of its kind's layout. Its parse checks the byte parts against that
 * layout with parseParts and keeps the result in a shared ParsedParts that the returned builder
 * captures, so no window exists until the builder runs. DataChart kinds store the grid first and
 * then the chart, while control-chart kinds store their charts first and the grid last.
 */
#include "app/document/result_window_stores.h"

#include <memory>

#include "app/document/window_store.h"
#include "app/resultwin/control_form.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_window_protocol.h"
#include "platform/chart/chart_file.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "platform/gridio/grid_file.h"

namespace tarvo::document {

namespace {

// The parts of one result window as read from a file, checked whole before
// any window is made.
struct ParsedParts {
    std::optional<gridio::GridFile> grid;
    std::vector<chart::Chart2D> charts;
};

// Refuses a part count that differs from the layout, for example two parts for the three-part
// BothCharts layout. Any part that fails to parse stops the whole member, with the parser's error
// text.
std::optional<ParsedParts> parseParts(const KindLayout& layout, const std::vector<QByteArray>& parts,
                                      QString* error) {
    if (parts.size() != layout.parts.size()) {
        if (error) *error = QStringLiteral("the member holds a wrong number of parts");
        return std::nullopt;
    }
    ParsedParts parsed;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Chart and ChartOne parts both land in charts in file order, so for BothCharts charts[0]
        // is the upper chart.
        if (layout.parts[i] == PartType::Grid) {
            parsed.grid = gridio::parseGridFile(parts[i], error);
            if (!parsed.grid) return std::nullopt;
        } else {
            chart::Chart2D chart;
            if (!chart::LoadChartFromBytes(parts[i], chart, error)) return std::nullopt;
            parsed.charts.push_back(std::move(chart));
        }
    }
    return parsed;
}

QString notStorable() { return QStringLiteral("the window is not a result window of its kind"); }

WindowStore dataChartStore(WindowKind kind) {
    WindowStore store;
    store.save = [kind](ChildWindow& window, QString* error) -> std::optional<std::vector<QByteArray>> {
        auto* result = qobject_cast<DataChart*>(&window);
        if (!result) {
            if (error) *error = notStorable();
            return std::nullopt;
        }
        std::vector<QByteArray> parts;
        // The kind captured at registration decides the parts, so the order matches that kind's
        // layout: grid first, then chart.
        if (kind != WindowKind::ChartOnly) parts.push_back(gridio::saveSheetToBytes(result->dataSheet()));
        if (kind != WindowKind::TableOnly) parts.push_back(chart::SaveChartToBytes(result->DataChartView()->Chart()));
        return parts;
    };
    store.parse = [kind](const std::vector<QByteArray>& parts, QString* error) -> std::optional<WindowBuilder> {
        const KindLayout* layout = kindLayout(static_cast<int>(kind));
        auto parsed = layout ? parseParts(*layout, parts, error) : std::nullopt;
        if (!parsed) return std::nullopt;
        // The builder is a std::function, and the parsed parts sit behind a shared pointer so that
        // every copy of the builder refers to one parsed set.
        auto shared = std::make_shared<ParsedParts>(std::move(*parsed));
        // The window is made with k, the kind passed at build time, not the kind captured for
        // parsing.
        return WindowBuilder([shared](TarvoMainMDI& main, WindowKind k, const QString& caption) {
            DataChart* window = createDataChart(main, k, caption);
            // ChartOnly has no grid part, so its table is left as created. Its single chart comes
            // from front().
            if (shared->grid) gridio::applyGridFile(*shared->grid, window->dataSheet());
            if (!shared->charts.empty()) window->DataChartView()->SetChart(shared->charts.front());
            // The window is created and filled before it is shown, so it first appears with its
            // saved content.
            showResultWindow(main, *window);
            return static_cast<ChildWindow*>(window);
        });
    };
    return store;
}

WindowStore controlFormStore(WindowKind kind) {
    WindowStore store;
    store.save = [kind](ChildWindow& window, QString* error) -> std::optional<std::vector<QByteArray>> {
        auto* form = qobject_cast<ControlForm*>(&window);
        if (!form) {
            if (error) *error = notStorable();
            return std::nullopt;
        }
        std::vector<QByteArray> parts;
        if (kind == WindowKind::BothCharts) {
            parts.push_back(chart::SaveChartToBytes(form->ChartOne()->Chart()));
            parts.push_back(chart::SaveChartToBytes(form->ChartTwo()->Chart()));
        } else {
            // UpperChart saves the upper chart. LowerChart, the only other single-chart kind here,
            // saves the lower one.
            const chart::ChartView* shown = kind == WindowKind::UpperChart ? form->ChartOne() : form->ChartTwo();
            parts.push_back(chart::SaveChartToBytes(shown->Chart()));
        }
        // The grid goes last, after the charts, as the BothCharts and single-chart layouts list
        // it.
        parts.push_back(gridio::saveSheetToBytes(form->dataSheet()));
        return parts;
    };
    store.parse = [kind](const std::vector<QByteArray>& parts, QString* error) -> std::optional<WindowBuilder> {
        const KindLayout* layout = kindLayout(static_cast<int>(kind));
        auto parsed = layout ? parseParts(*layout, parts, error) : std::nullopt;
        if (!parsed) return std::nullopt;
        auto shared = std::make_shared<ParsedParts>(std::move(*parsed));
        return WindowBuilder([shared](TarvoMainMDI& main, WindowKind k, const QString& caption) {
            // Every control-chart layout holds a grid part, so after a successful parse the grid
            // is present. Its maxRows sizes the new form, and 0 only covers a missing grid.
            const int points = shared->grid ? shared->grid->maxRows : 0;
            ControlForm* form = createControlForm(main, caption, k, points);
            // The grid file brings the window's own columns, widths and hidden
            // columns back, whatever the standard layout of its kind.
            if (shared->grid) gridio::applyGridFile(*shared->grid, form->dataSheet());
            // The two charts are split only when the build-time kind is BothCharts and exactly two
            // were read. Otherwise the first chart goes to whichever chart the kind shows.
            if (k == WindowKind::BothCharts && shared->charts.size() == 2) {
                form->ChartOne()->SetChart(shared->charts[0]);
                form->ChartTwo()->SetChart(shared->charts[1]);
            } else if (!shared->charts.empty()) {
                chart::ChartView* shown = k == WindowKind::UpperChart ? form->ChartOne() : form->ChartTwo();
                shown->SetChart(shared->charts.front());
            }
            showResultWindow(main, *form);
            return static_cast<ChildWindow*>(form);
        });
    };
    return store;
}

}  // namespace

void registerResultWindowStores() {
    // All six kinds have layouts, so each registration is accepted. A later call replaces the
    // earlier stores.
    for (WindowKind kind : {WindowKind::TableOnly, WindowKind::ChartOnly, WindowKind::ChartAndTable}) {
        registerWindowStore(kind, dataChartStore(kind));
    }
    for (WindowKind kind : {WindowKind::BothCharts, WindowKind::UpperChart, WindowKind::LowerChart}) {
        registerWindowStore(kind, controlFormStore(kind));
    }
}

}  // namespace tarvo::document
