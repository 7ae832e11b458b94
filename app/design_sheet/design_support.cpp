#include "app/design_sheet/design_support.h"

#include <QFontMetrics>
#include <QPointer>
#include <algorithm>
#include <map>

#include "app/design_sheet/doe_doc.h"
#include "app/resultwin/result_window_protocol.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/grid/font_map.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_header_view.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {

// A colour component is the integer part of 255 times a draw from [0, 1).
// Blank kept on each side of a cell's text, in pixels.
constexpr int kCellPadding = 4;
// The longest texts of a column (by characters) that are measured.
constexpr std::size_t kMeasuredTexts = 4;

// The width a column needs for its texts at the report's font size: every
// text but a left-aligned one with only empty cells to its right, which runs
// on into them.
double fittedWidth(const doe::ReportGrid& g, int col,
                   const std::map<std::pair<int, int>, int>& aligns, double partWidth) {
    std::vector<const std::string*> texts;
    for (int r = 1; r <= g.rows; ++r) {
        const std::string& text = g.at(col, r);
        if (text.empty()) continue;
        const auto it = aligns.find({col, r});
        const int align = it != aligns.end() ? it->second
                          : static_cast<std::size_t>(col - 1) < g.columnAlign.size()
                              ? g.columnAlign[static_cast<std::size_t>(col - 1)]
                              : doe::kLeft;
        bool runsOn = col < g.cols;
        for (int c = col + 1; c <= g.cols && runsOn; ++c) runsOn = g.at(c, r).empty();
        if (align == doe::kLeft && runsOn) continue;
        texts.push_back(&text);
    }
    const std::size_t measured = std::min(texts.size(), kMeasuredTexts);
    std::partial_sort(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(measured),
                      texts.end(), [](const std::string* a, const std::string* b) {
                          return QString::fromStdString(*a).size() >
                                 QString::fromStdString(*b).size();
                      });
    grid::CellFormat format;
    format.FontSize = static_cast<float>(g.fontSize);
    const QFontMetrics metrics(grid::drawingFont(format));
    int widest = 0;
    for (std::size_t i = 0; i < measured; ++i)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(*texts[i])));
    const double needed = widest > 0 ? grid::pixelsToWidthUnits(widest + 2 * kCellPadding) : 0;
    return std::max(partWidth, needed);
}

}  // namespace

void writeReport(grid::Sheet& s, const doe::ReportGrid& g) {
    s.setMaxCols(g.cols);
    s.setMaxRows(g.rows);
    for (int r = 1; r <= g.rows; ++r)
        for (int c = 1; c <= g.cols; ++c)
            if (const std::string& text = g.at(c, r); !text.empty()) s.setText(c, r, text);
    std::map<std::pair<int, int>, int> aligns;
    for (const doe::ReportGrid::CellAlign& a : g.cellAligns) aligns[{a.col, a.row}] = a.align;
    for (int c = 1; c <= g.cols; ++c) {
        const auto at = static_cast<std::size_t>(c - 1);
        if (at < g.columnAlign.size()) s.setTypeHAlign(c, grid::kAll, g.columnAlign[at]);
        s.setFontSize(c, grid::kAll, static_cast<float>(g.fontSize));
        // The widths hold the texts at the report's font size, so that no
        // number is cut.
        const double width = at < g.columnWidths.size() ? g.columnWidths[at] : 0;
        if (const double fitted = fittedWidth(g, c, aligns, width); fitted > 0)
            s.setColWidth(c, fitted);
    }
    for (const doe::ReportGrid::CellAlign& a : g.cellAligns) s.setTypeHAlign(a.col, a.row, a.align);
    if (g.rowHeight > 0)
        for (int r = 1; r <= g.rows; ++r) s.setRowHeight(r, g.rowHeight);
    for (int r : g.hiddenRows) s.setRowHidden(r, true);
    // The report alone: no row numbers, no column captions.
    s.setColHidden(0, true);
    s.setRowHidden(0, true);
}

void abandonForSheet(TarvoMainMDI& main, DataChart*& window, ChildWindow& sheet) {
    abandonResultWindow(main, window);
    // Closing the hidden window can hand the activation to another window.
    if (main.activeChild() != &sheet) main.activateChild(&sheet);
}

void showRefusal(TarvoMainMDI& main, DOEDoc& sheet, const doe::Refusal& refusal,
                 const char* cancelLine) {
    // The message box turns the event loop: the sheet is pointed at only if it is still there.
    const QPointer<DOEDoc> alive(&sheet);
    ui::messageBox(QString::fromUtf8(refusal.message), QString::fromUtf8(doe::kDataTitle),
                   refusal.warningIcon ? ui::Icon::Warning : ui::Icon::None, ui::Buttons::Ok);
    if (refusal.logsCancel && cancelLine) main.AppendSessionText(QString::fromUtf8(cancelLine));
    if (alive && refusal.cell) alive->pointAtCell(refusal.cell->col, refusal.cell->row);
}

}  // namespace tarvo
