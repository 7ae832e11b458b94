// Paged printing of a grid (worksheets, design sheets and result tables):
// the cells that hold data are cut into pages that fit the paper inside the
// margins, down the rows first and then across the columns, and each page is
// drawn with the cells' texts, fonts and colours as the window shows them: a
// text too wide for its cell runs on over the empty cells after it, up to the
// page's edge.
#pragma once

#include <QRectF>
#include <vector>

class QPainter;
class QPrinter;

namespace tarvo::grid {
class Sheet;
}

namespace tarvo {

// The grid's print settings. The defaults are the settings every sheet and
// result-table print uses.
struct GridPrintSettings {
    bool PrintBorder = true;       // frame around the printed area of a page
    bool PrintColHeaders = false;  // the column-header rows at the top of each page
    bool PrintColor = true;        // cell colours; otherwise black on white
    bool PrintGrid = false;        // lines between the cells
    int PrintMarginTop = 1440;     // twips
    int PrintMarginBottom = 1440;
    int PrintMarginLeft = 720;
    int PrintMarginRight = 720;
    int PrintType = 0;             // 0: all pages, or the page range when one is given
    bool PrintRowHeaders = false;  // the row numbers at the left of each page
    bool PrintShadows = false;     // shaded header cells
    bool PrintUseDataMax = true;   // only up to the last row and column holding data
};

// One page: the rows and columns it shows, as indexes into the printed lists.
struct GridPage {
    int firstRow = 0;  // index into GridPrintLayout::rows
    int lastRow = 0;
    int firstCol = 0;  // index into GridPrintLayout::cols
    int lastCol = 0;
};

// The cut of a grid into pages for one paper size and resolution.
struct GridPrintLayout {
    std::vector<int> rows;           // printed (not hidden) rows in order
    std::vector<double> rowHeights;  // device pixels
    std::vector<int> cols;           // printed (not hidden) columns in order
    std::vector<double> colWidths;   // device pixels
    double headerHeight = 0;         // column-header band, device pixels (0 when not printed)
    double rowHeaderWidth = 0;       // row-number band, device pixels (0 when not printed)
    QRectF content;                  // printable area inside the margins, device pixels
    double scale = 1;                // device pixels per pixel of the grid's 96-dpi screen
    std::vector<GridPage> pages;     // in print order
};

class GridPrinter {
public:
    explicit GridPrinter(const grid::Sheet& sheet, GridPrintSettings settings = {});

    const GridPrintSettings& settings() const { return settings_; }

    // The cut into pages for a page of `paper` (device pixels) at `dpi`.
    GridPrintLayout layout(const QRectF& paper, double dpi) const;
    // The number of pages a print run on this printer takes.
    int PrintPageCount(const QPrinter& printer) const;

    // One print run: every page, or pages first..last (counted from 1) when
    // both are given and lie within the page count. Sets the printer to draw
    // on the whole paper (the margins are the grid's). False when the printer
    // cannot be drawn on; a grid without data prints nothing and succeeds.
    bool PrintSheet(QPrinter& printer, int firstPage = 0, int lastPage = 0) const;

    // Draws one page of `layout` with a painter on a device of the layout's resolution.
    void drawPage(QPainter& painter, const GridPrintLayout& layout, const GridPage& page) const;

private:
    const grid::Sheet& sheet_;
    GridPrintSettings settings_;
};

// A page range chosen in a print dialog applies when both ends are given, in
// order and within the page count.
bool validPageRange(int firstPage, int lastPage, int pageCount);

}  // namespace tarvo
