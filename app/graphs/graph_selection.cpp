#include "app/graphs/graph_selection.h"

#include <algorithm>
#include <cstdlib>

#include "app/shell/numtext_qt.h"

namespace tarvo::graphs {

namespace {

GraphEntry refused(GraphEntry e, const QString& text) {
    e.road = GraphRoad::Refused;
    e.refusal = text;
    return e;
}

// One column drawn by data order, its rows read from the top down.
GraphEntry oneColumn(GraphEntry e, bool oneColumnGraph, int column, int rowLo, int rowHi) {
    if (!oneColumnGraph) return refused(std::move(e), kTwoColumnsText);
    e.road = GraphRoad::OneColumn;
    e.column = column;
    e.sel.SelRowFrom = rowLo;
    e.sel.SelRowTo = rowHi;
    return e;
}

// The columns colLo..colHi and rows rowLo..rowHi, already cut at the data, read in the drag
// direction that the step fields hold. A cut can leave nothing, or a single column, which the
// dialog cannot offer as both X and Y.
GraphEntry columnsRoad(GraphEntry e, bool oneColumnGraph, int colLo, int colHi, int rowLo,
                       int rowHi) {
    if (colLo > colHi || rowLo > rowHi || colLo < 1 || rowLo < 1)
        return refused(std::move(e), kNoDataText);
    if (colLo == colHi) return oneColumn(std::move(e), oneColumnGraph, colLo, rowLo, rowHi);
    NormalisedSelection& s = e.sel;
    s.SelColFrom = s.SelColStep > 0 ? colLo : colHi;
    s.SelColTo = s.SelColStep > 0 ? colHi : colLo;
    s.SelRowFrom = s.SelRowStep > 0 ? rowLo : rowHi;
    s.SelRowTo = s.SelRowStep > 0 ? rowHi : rowLo;
    e.road = GraphRoad::Dialog;
    for (int c = colLo; c <= colHi; ++c) e.columns.push_back(c);
    return e;
}

}  // namespace

BlockBounds boundsOf(const RawSelection& raw) {
    BlockBounds b;
    b.colLo = std::min(raw.SelBlockCol, raw.SelBlockCol2);
    b.colHi = std::max(raw.SelBlockCol, raw.SelBlockCol2);
    b.rowLo = std::min(raw.SelBlockRow, raw.SelBlockRow2);
    b.rowHi = std::max(raw.SelBlockRow, raw.SelBlockRow2);
    b.allCols = raw.SelBlockCol == -1 && raw.SelBlockCol2 == -1;
    b.allRows = raw.SelBlockRow == -1 && raw.SelBlockRow2 == -1;
    return b;
}

GraphEntry graphEntry(const RawSelection& raw, bool oneColumnGraph) {
    GraphEntry e;
    if (raw.DataRowCnt == 0 && raw.DataColCnt == 0) return refused(std::move(e), kNoDataText);
    e.stepsSet = true;
    e.sel.SelColStep = raw.SelBlockCol2 >= raw.SelBlockCol ? 1 : -1;
    e.sel.SelRowStep = raw.SelBlockRow2 >= raw.SelBlockRow ? 1 : -1;

    const auto [colLo, colHi, rowLo, rowHi, allCols, allRows] = boundsOf(raw);
    const bool severalCols = colHi > colLo;

    if (allCols && allRows)
        return columnsRoad(std::move(e), oneColumnGraph, 1, raw.DataColCnt, 1, raw.DataRowCnt);
    // Whole columns are offered as selected, empty ones beyond the data included.
    if (allRows && severalCols && colLo >= 1)
        return columnsRoad(std::move(e), oneColumnGraph, colLo, colHi, 1, raw.DataRowCnt);
    if (allCols) return refused(std::move(e), kTwoColumnsText);
    const bool rowsInside = rowLo >= 1;
    // A block is cut at the last data row and column, whichever corner lies beyond them.
    if (rowsInside && severalCols && colLo >= 1) {
        return columnsRoad(std::move(e), oneColumnGraph, colLo, std::min(colHi, raw.DataColCnt),
                           rowLo, std::min(rowHi, raw.DataRowCnt));
    }
    if (allRows && !severalCols && colLo >= 1)
        return oneColumn(std::move(e), oneColumnGraph, colLo, 1, std::max(1, raw.DataRowCnt));
    // A block inside one column keeps its rows, also those below the data (read as zeros).
    if (rowsInside && !severalCols && colLo >= 1)
        return oneColumn(std::move(e), oneColumnGraph, colLo, rowLo, rowHi);
    return e;
}

GraphChoice checkGraphChoice(const QStringList& items, int xRow, const std::vector<int>& yRows) {
    GraphChoice c;
    for (int row : yRows) {
        if (row == xRow) {
            c.outcome = GraphChoice::StayOpen;
            c.message = QStringLiteral("동일한 두 열을 선택할 수 없습니다");
            return c;
        }
    }
    if (items.size() > kMaxListedColumns) {
        c.outcome = GraphChoice::Close;
        c.message = QStringLiteral("선택한 열이 너무 많습니다");
        return c;
    }
    const auto listed = [&items](int row) { return row >= 0 && row < items.size(); };
    const bool anyY = std::any_of(yRows.begin(), yRows.end(), listed);
    // A graph needs its X (or item) column and at least one Y column to draw.
    if (!listed(xRow) || !anyY) {
        c.outcome = GraphChoice::StayOpen;
        c.message = QStringLiteral("두 변수를 선택하세요");
        return c;
    }
    c.xColumn = leadingNumber(items[xRow]);
    for (int row : yRows)
        if (listed(row)) c.yColumns.push_back(leadingNumber(items[row]));
    return c;
}

}  // namespace tarvo::graphs
