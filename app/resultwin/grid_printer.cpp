/*
 * Prints a grid sheet over as many printer pages as it needs. layout turns the visible rows and
 * columns into sizes scaled from 96-dpi screen pixels to printer dots, takes off the margins and
 * header bands, and cuts the rows and the columns into runs that fit; each pair of a column run
 * and a row run is one page. PrintPageCount and PrintSheet build the layout the same way from the
 * printer's full page, so a page range checked against the count matches what is printed. drawPage
 * paints one page: column headers, row numbers, then cells whose overflowing text may run over the
 * empty cells after them.
 */
#include "app/resultwin/grid_printer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "platform/grid/font_map.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_header_view.h"
#include "platform/grid/text_run.h"

namespace tarvo {

namespace {

constexpr double kTwipsPerInch = 1440.0;
// The grid's widths and heights convert to pixels of a 96-dpi screen.
constexpr double kScreenDpi = 96.0;
// Blank between a cell's edge and its text, in screen pixels.
constexpr double kCellPadding = 2.0;
// Width of the row-number band, in the grid's character units.
constexpr double kRowHeaderUnits = 6.0;

// Red sits in the low byte, green in the next, blue in the third; for example 0x0000FF gives pure
// red.
QColor toQColor(grid::ColorRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Cuts `sizes` into consecutive runs that fit `room`; a single item larger
// than the room gets a run of its own (and is clipped when drawn).
std::vector<std::pair<int, int>> cutIntoRuns(const std::vector<double>& sizes, double room) {
    std::vector<std::pair<int, int>> runs;
    const int n = static_cast<int>(sizes.size());
    int first = 0;
    while (first < n) {
        double used = sizes[static_cast<std::size_t>(first)];
        int last = first;
        while (last + 1 < n && used + sizes[static_cast<std::size_t>(last + 1)] <= room) {
            ++last;
            used += sizes[static_cast<std::size_t>(last)];
        }
        runs.emplace_back(first, last);
        first = last + 1;
    }
    return runs;
}

// Any alignment other than left or center is printed right-aligned.
int alignmentFlags(int typeHAlign) {
    switch (typeHAlign) {
        case grid::kAlignLeft:
            return Qt::AlignLeft;
        case grid::kAlignCenter:
            return Qt::AlignHCenter;
        default:
            return Qt::AlignRight;
    }
}

}  // namespace

bool validPageRange(int firstPage, int lastPage, int pageCount) {
    // The range is 1-based and inclusive, and must lie inside the page count.
    return firstPage > 0 && lastPage > 0 && firstPage <= lastPage && lastPage <= pageCount;
}

GridPrinter::GridPrinter(const grid::Sheet& sheet, GridPrintSettings settings)
    : sheet_(sheet), settings_(settings) {}

GridPrintLayout GridPrinter::layout(const QRectF& paper, double dpi) const {
    GridPrintLayout out;
    // Example: a 600-dpi printer gives scale 6.25, so a 100-pixel column prints 625 dots wide.
    const double scale = dpi / kScreenDpi;
    out.scale = scale;
    // Margins are in twips, and negative ones count as 0; for example 1440 twips at 600 dpi is 600
    // dots.
    const auto margin = [dpi](int twips) { return std::max(0, twips) / kTwipsPerInch * dpi; };
    out.content =
        paper.adjusted(margin(settings_.PrintMarginLeft), margin(settings_.PrintMarginTop),
                       -margin(settings_.PrintMarginRight), -margin(settings_.PrintMarginBottom));
    // Margins that leave less than one dot of width or height fall back to the whole paper.
    if (out.content.width() < 1 || out.content.height() < 1) out.content = paper;

    // PrintUseDataMax prints only up to the sheet's data extent instead of its full size.
    const int lastRow = settings_.PrintUseDataMax ? sheet_.DataRowCnt() : sheet_.MaxRows();
    const int lastCol = settings_.PrintUseDataMax ? sheet_.DataColCnt() : sheet_.MaxCols();
    for (int c = 1; c <= lastCol; ++c) {
        if (sheet_.ColHidden(c)) continue;
        // cols and rows hold sheet numbers in step with colWidths and rowHeights; pages index
        // these vectors, not the sheet.
        out.cols.push_back(c);
        out.colWidths.push_back(grid::widthUnitsToPixels(sheet_.ColWidth(c)) * scale);
    }
    for (int r = 1; r <= lastRow; ++r) {
        if (sheet_.RowHidden(r)) continue;
        out.rows.push_back(r);
        out.rowHeights.push_back(grid::pointsToPixels(sheet_.RowHeight(r)) * scale);
    }
    // With no visible row or column the layout has no pages, so PrintPageCount gives 0 and
    // PrintSheet returns true.
    if (out.rows.empty() || out.cols.empty()) return out;

    if (settings_.PrintColHeaders) {
        // The header band is the header row count times the sheet-wide row height, the same on
        // every page.
        out.headerHeight =
            sheet_.ColHeaderRows() * grid::pointsToPixels(sheet_.RowHeight(grid::kAll)) * scale;
    }
    if (settings_.PrintRowHeaders)
        out.rowHeaderWidth = grid::widthUnitsToPixels(kRowHeaderUnits) * scale;

    // The header band and row-number band are taken from the room first, so they repeat on every
    // page.
    const auto rowRuns = cutIntoRuns(out.rowHeights, out.content.height() - out.headerHeight);
    const auto colRuns = cutIntoRuns(out.colWidths, out.content.width() - out.rowHeaderWidth);
    // Down the rows first, then across the columns.
    for (const auto& [firstCol, lastCol2] : colRuns) {
        for (const auto& [firstRow, lastRow2] : rowRuns) {
            out.pages.push_back(GridPage{firstRow, lastRow2, firstCol, lastCol2});
        }
    }
    return out;
}

int GridPrinter::PrintPageCount(const QPrinter& printer) const {
    const double dpi = printer.resolution();
    return static_cast<int>(
        layout(printer.pageLayout().fullRectPixels(static_cast<int>(dpi)), dpi).pages.size());
}

bool GridPrinter::PrintSheet(QPrinter& printer, int firstPage, int lastPage) const {
    // Full-page mode puts the origin at the paper's corner, which matches the full-paper rectangle
    // the layout uses.
    printer.setFullPage(true);
    const double dpi = printer.resolution();
    const GridPrintLayout lay =
        layout(printer.pageLayout().fullRectPixels(static_cast<int>(dpi)), dpi);
    const int count = static_cast<int>(lay.pages.size());
    if (count == 0) return true;
    int from = 1;
    int to = count;
    // A caller's range is used only when PrintType is 0 and the range is valid; otherwise every
    // page prints.
    if (settings_.PrintType == 0 && validPageRange(firstPage, lastPage, count)) {
        from = firstPage;
        to = lastPage;
    }
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    for (int page = from; page <= to; ++page) {
        // A new sheet of paper is started before every page but the first; if that fails, the
        // painter is ended and false returned.
        if (page > from && !printer.newPage()) {
            painter.end();
            return false;
        }
        drawPage(painter, lay, lay.pages[static_cast<std::size_t>(page - 1)]);
    }
    // The painter's own end result decides success.
    return painter.end();
}

void GridPrinter::drawPage(QPainter& painter, const GridPrintLayout& lay,
                           const GridPage& page) const {
    const double left = lay.content.left();
    const double top = lay.content.top();
    const double pad = kCellPadding * lay.scale;
    double width = lay.rowHeaderWidth;
    for (int i = page.firstCol; i <= page.lastCol; ++i)
        width += lay.colWidths[static_cast<std::size_t>(i)];
    double height = lay.headerHeight;
    for (int i = page.firstRow; i <= page.lastRow; ++i)
        height += lay.rowHeights[static_cast<std::size_t>(i)];
    // The page area is the headers plus this page's columns and rows, capped at the content
    // rectangle; everything drawn is clipped to it.
    const QRectF area(left, top, std::min(width, lay.content.width()),
                      std::min(height, lay.content.height()));

    painter.save();
    painter.setClipRect(area);
    // Width 0 gives a one-device-pixel line at any resolution.
    const QPen gridPen(QColor(192, 192, 192), 0);

    const auto fillCell = [&](const QRectF& cell, const grid::CellFormat& format) {
        if (settings_.PrintColor && format.BackColor != grid::kWhite)
            painter.fillRect(cell, toQColor(format.BackColor));
    };
    const auto frameCell = [&](const QRectF& cell) {
        if (!settings_.PrintGrid) return;
        painter.setPen(gridPen);
        painter.drawRect(cell);
    };
    const auto drawText = [&](const QRectF& cell, const QString& text,
                              const grid::CellFormat& format, int alignment) {
        if (text.isEmpty()) return;
        painter.setFont(grid::drawingFont(format));
        painter.setPen(settings_.PrintColor ? toQColor(format.ForeColor) : QColor(Qt::black));
        painter.save();
        // The text is clipped to its cell within the page clip; save and restore bring back the
        // page clip afterwards.
        painter.setClipRect(cell, Qt::IntersectClip);
        painter.drawText(cell.adjusted(pad, 0, -pad, 0),
                         alignment | Qt::AlignVCenter | Qt::TextSingleLine, text);
        painter.restore();
    };
    const auto headerCell = [&](const QRectF& cell, const QString& text) {
        grid::CellFormat format;
        format.TypeHAlign = grid::kAlignCenter;
        if (settings_.PrintShadows) format.BackColor = grid::rgbColor(224, 224, 224);
        fillCell(cell, format);
        frameCell(cell);
        drawText(cell, text, format, Qt::AlignHCenter);
    };

    // Column headers: every header row, above the page's columns.
    if (lay.headerHeight > 0) {
        const int headerRows = sheet_.ColHeaderRows();
        // Each header row gets an equal share of the band, and std::max keeps a header count of 0
        // from dividing by zero.
        const double rowH = lay.headerHeight / std::max(1, headerRows);
        double x = left + lay.rowHeaderWidth;
        for (int i = page.firstCol; i <= page.lastCol; ++i) {
            const double w = lay.colWidths[static_cast<std::size_t>(i)];
            for (int h = 0; h < headerRows; ++h) {
                const std::string text = sheet_.headerDisplayText(
                    lay.cols[static_cast<std::size_t>(i)], grid::kHeaderRow1 + h);
                headerCell(QRectF(x, top + h * rowH, w, rowH), QString::fromStdString(text));
            }
            x += w;
        }
    }
    // The cells as the window shows them: a text too wide for its cell runs on over the empty
    // cells after it on the page, drawn from its cell's left edge.
    const auto next = [&page](int i) { return i < page.lastCol ? i + 1 : -1; };
    const auto colWidth = [&lay](int i) { return lay.colWidths[static_cast<std::size_t>(i)]; };
    double y = top + lay.headerHeight;
    for (int r = page.firstRow; r <= page.lastRow; ++r) {
        const int row = lay.rows[static_cast<std::size_t>(r)];
        const double h = lay.rowHeights[static_cast<std::size_t>(r)];
        if (lay.rowHeaderWidth > 0)
            headerCell(QRectF(left, y, lay.rowHeaderWidth, h), QString::number(row));
        const auto textOf = [&](int i) {
            return sheet_.displayText(lay.cols[static_cast<std::size_t>(i)], row);
        };
        const auto empty = [&](int i) { return textOf(i).empty(); };
        double x = left + lay.rowHeaderWidth;
        for (int i = page.firstCol; i <= page.lastCol;) {
            const QString text = QString::fromStdString(textOf(i));
            const grid::CellFormat format =
                sheet_.format(lay.cols[static_cast<std::size_t>(i)], row);
            grid::TextRun<double> run{i, colWidth(i)};
            int alignment = alignmentFlags(format.TypeHAlign);
            if (!text.isEmpty()) {
                // The width needed is measured with the printer's font metrics, plus padding on
                // both sides.
                const double needed = QFontMetricsF(grid::drawingFont(format), painter.device())
                                          .horizontalAdvance(text) +
                                      2 * pad;
                if (needed > run.room) {
                    // Only text that does not fit asks grid::textRun for a longer run; such text
                    // is then left-aligned from its own cell.
                    run = grid::textRun(i, format.TypeHAlign, needed, next, colWidth, empty);
                    alignment = Qt::AlignLeft;
                }
            }
            double cellX = x;
            // Each covered cell gets its own background, but one frame goes around the whole run,
            // so no grid line cuts through the text.
            for (int k = i; k <= run.last; ++k) {
                fillCell(QRectF(cellX, y, colWidth(k), h),
                         sheet_.format(lay.cols[static_cast<std::size_t>(k)], row));
                cellX += colWidth(k);
            }
            const QRectF piece(x, y, run.room, h);
            frameCell(piece);
            drawText(piece, text, format, alignment);
            x += run.room;
            // Skipping to run.last + 1 leaves out the cells the text has run over.
            i = run.last + 1;
        }
        y += h;
    }
    painter.restore();
    // The border is drawn after the clip is restored, so its lines on the area's edges are not cut
    // off.
    if (settings_.PrintBorder) {
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area);
    }
}

}  // namespace tarvo
