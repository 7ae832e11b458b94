/*
 * Keeps a fixed table of per-kind part layouts and a process-wide registry of WindowStore entries
 * keyed by kind. kindLayout finds a layout by numeric kind code. registerWindowStore accepts a
 * store only for a kind with a layout and only if both of its functions are set, and windowStore
 * looks stores up. gridFileStore makes the store for any window kept as one grid file, and
 * worksheetStore is that store applied to TarvoDoc windows.
 */
#include "app/document/window_store.h"

#include <array>
#include <map>

#include "app/shell/tarvo_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/grid/sheet.h"
#include "platform/gridio/grid_file.h"

namespace tarvo::document {

namespace {

// These arrays have static storage because the spans in kLayouts point into them and must not
// outlive them.
constexpr std::array kGridOnly = {PartType::Grid};
constexpr std::array kChartOnly = {PartType::Chart};
constexpr std::array kGridAndChart = {PartType::Grid, PartType::Chart};
// Upper chart, lower chart, then grid: the order the control-chart store saves and parseParts
// reads.
constexpr std::array kBothCharts = {PartType::ChartOne, PartType::Chart, PartType::Grid};
constexpr std::array kOneChart = {PartType::Chart, PartType::Grid};

// Kind 8 is the design sheet: one grid file, like a worksheet.
const std::array<KindLayout, 8> kLayouts = {{
    {WindowKind::TableOnly, kGridOnly, ".tmp"},
    {WindowKind::ChartOnly, kChartOnly, ".oc2"},
    {WindowKind::ChartAndTable, kGridAndChart, ".tmp"},
    {WindowKind::WorkSheet, kGridOnly, ".tmp"},
    {WindowKind::BothCharts, kBothCharts, ".tmp"},
    {WindowKind::UpperChart, kOneChart, ".tmp"},
    {WindowKind::LowerChart, kOneChart, ".tmp"},
    {WindowKind::DesignSheet, kGridOnly, ".tmp"},
}};

// The function-local static is built on first use, so stores registered from other translation
// units never meet an uninitialised map.
std::map<WindowKind, WindowStore>& stores() {
    static std::map<WindowKind, WindowStore> registry;
    return registry;
}

}  // namespace

const KindLayout* kindLayout(int kindCode) {
    // A linear scan over the eight entries. A code matching no entry gives nullptr.
    for (const KindLayout& layout : kLayouts) {
        if (static_cast<int>(layout.kind) == kindCode) return &layout;
    }
    return nullptr;
}

bool registerWindowStore(WindowKind kind, WindowStore store) {
    // Rejects kinds without a layout and stores missing either function. For a kind already
    // registered, operator[] replaces its store.
    if (!kindLayout(static_cast<int>(kind)) || !store.save || !store.parse) return false;
    stores()[kind] = std::move(store);
    return true;
}

const WindowStore* windowStore(WindowKind kind) {
    const auto it = stores().find(kind);
    // The returned pointer addresses a node of the std::map, which other insertions do not move.
    return it == stores().end() ? nullptr : &it->second;
}

WindowStore gridFileStore(const QString& noun, std::function<grid::Sheet*(ChildWindow&)> sheetOf,
                          std::function<ChildWindow*(TarvoMainMDI&)> create) {
    WindowStore store;
    store.save = [noun, sheetOf](ChildWindow& window,
                                 QString* error) -> std::optional<std::vector<QByteArray>> {
        const grid::Sheet* sheet = sheetOf(window);
        if (!sheet) {
            // For example, a non-worksheet window gives "the window is not a worksheet".
            if (error) *error = QStringLiteral("the window is not a %1").arg(noun);
            return std::nullopt;
        }
        return std::vector<QByteArray>{gridio::saveSheetToBytes(*sheet)};
    };
    store.parse = [noun, sheetOf, create](const std::vector<QByteArray>& parts,
                                          QString* error) -> std::optional<WindowBuilder> {
        // Exactly one part is allowed; a nested archive of two parts, for example, is refused
        // here.
        if (parts.size() != 1) {
            if (error) *error = QStringLiteral("a %1 member holds one grid file").arg(noun);
            return std::nullopt;
        }
        auto file = gridio::parseGridFile(parts.front(), error);
        if (!file) return std::nullopt;
        // The parsed grid file moves into the builder, and the window is created only when the
        // builder is called.
        return WindowBuilder([file = std::move(*file), sheetOf, create](
                                 TarvoMainMDI& main, WindowKind kind, const QString& caption) {
            // A rebuilt sheet keeps its saved caption; no window number is used up and the
            // session log is left alone.
            ChildWindow* window = create(main);
            // Kind and caption are set before the grid is applied and the window is added.
            window->setKind(kind);
            window->setCaption(caption);
            // sheetOf must return a sheet for any window that create makes, because the result is
            // dereferenced without a check.
            gridio::applyGridFile(file, *sheetOf(*window));
            main.addChildWindow(window, true);
            return window;
        });
    };
    return store;
}

WindowStore worksheetStore() {
    return gridFileStore(
        QStringLiteral("worksheet"),
        [](ChildWindow& window) -> grid::Sheet* {
            auto* doc = qobject_cast<TarvoDoc*>(&window);
            return doc ? &doc->sheet() : nullptr;
        },
        [](TarvoMainMDI& main) -> ChildWindow* {
            auto* doc = new TarvoDoc(main);
            // The new worksheet becomes the current one, as gridFileStore requires of create.
            main.CurrentWorkSheet = doc;
            return doc;
        });
}

}  // namespace tarvo::document
