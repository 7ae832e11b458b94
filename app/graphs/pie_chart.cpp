#include "app/graphs/pie_chart.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "app/analysis_common/item_table.h"
#include "app/graphs/graph_selection.h"
#include "platform/numtext/numtext.h"

namespace tarvo::graphs {

namespace {

const char* const kOthers = "기타";
constexpr int kShareDecimals = 10;
// Labels of slices above this share sit at the near distance; smaller slices' labels are
// staggered outwards so that neighbouring thin slices do not print over each other.
constexpr double kSmallShare = 5;
constexpr double kNearOffset = 5;
constexpr double kStaggerStep = 15;

const QString kTwoColumnsRange = QStringLiteral("두 열 범위을 선택하세요");
const QString kTooManyColumns = QStringLiteral("너무 많은 열이 선택되었습니다. 두 열만 선택하세요");

// The table's sort: for i < j, rows i and j are exchanged when q(i) < q(j), which leaves equal
// quantities in an order of its own (not that of a stable sort). Its work grows with the square
// of the rows, so beyond kExactSortRows, where no pie can show its slices apart anyway, a stable
// sort gives the same order of quantities in a time that keeps the window responsive. Without
// equal quantities both give the same table.
constexpr std::size_t kExactSortRows = 10000;

std::vector<PieRow> sortedLargestFirst(std::vector<PieRow> rows) {
    const std::size_t n = rows.size();
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    const auto larger = [&rows](std::size_t a, std::size_t b) {
        return rows[a].quantity > rows[b].quantity;
    };
    if (n <= kExactSortRows) {
        for (std::size_t i = 0; i + 1 < n; ++i)
            for (std::size_t j = i + 1; j < n; ++j)
                if (larger(order[j], order[i])) std::swap(order[i], order[j]);
    } else {
        std::stable_sort(order.begin(), order.end(), larger);
    }
    std::vector<PieRow> sorted;
    sorted.reserve(n);
    for (std::size_t i : order) sorted.push_back(std::move(rows[i]));
    return sorted;
}

PieEntry refused(PieEntry e, const QString& text) {
    e.refusal = text;
    return e;
}

}  // namespace

PieEntry pieEntry(const RawSelection& raw) {
    PieEntry e;
    if (raw.DataRowCnt == 0 && raw.DataColCnt == 0) return refused(std::move(e), kNoDataText);
    const int colStep = raw.SelBlockCol2 >= raw.SelBlockCol ? 1 : -1;
    const int rowStep = raw.SelBlockRow2 >= raw.SelBlockRow ? 1 : -1;
    if (raw.IsBlockSelected) {
        e.stepsSet = true;
        e.sel.SelColStep = colStep;
        e.sel.SelRowStep = rowStep;
    }
    e.logStart = true;

    const auto [colLo, colHi, rowLo, rowHi, allCols, allRows] = boundsOf(raw);
    const int d = colHi - colLo;

    if (allCols && allRows)
        return refused(std::move(e), QStringLiteral("파이 챠트는 두 열의 선택이 필요합니다"));
    const bool block = rowLo > 0;
    if ((allRows || block) && d > 1) return refused(std::move(e), kTooManyColumns);
    if (!(allRows || block) || d != 1 || colLo < 1) return refused(std::move(e), kTwoColumnsRange);

    // Both ranges are cut at the data's last row and column, whichever corner lies beyond.
    const int firstRow = allRows ? 1 : rowLo;
    const int lastRow = allRows ? raw.DataRowCnt : std::min(rowHi, raw.DataRowCnt);
    const int lastCol = std::min(colHi, raw.DataColCnt);
    if (firstRow > lastRow || colLo > lastCol) return refused(std::move(e), kNoDataText);
    // A pair whose second column lies beyond the data leaves one column: nothing to pair.
    if (colLo == lastCol) return refused(std::move(e), kTwoColumnsRange);

    NormalisedSelection& s = e.sel;
    s.SelColFrom = colStep > 0 ? colLo : lastCol;
    s.SelColTo = colStep > 0 ? lastCol : colLo;
    s.SelRowFrom = rowStep > 0 || allRows ? firstRow : lastRow;
    s.SelRowTo = rowStep > 0 || allRows ? lastRow : firstRow;
    for (int c = colLo; c <= lastCol; ++c) e.columns.push_back(c);
    return e;
}

PieResult computePie(const std::vector<std::string>& items,
                     const std::vector<std::string>& quantities) {
    PieResult r;
    const std::size_t visited = std::min(items.size(), quantities.size());
    // Every row pairs its own item with its own quantity: an item without a number, or a
    // number without an item, would shift or drop data.
    for (std::size_t i = 0; i < visited; ++i) {
        const bool item = !items[i].empty();
        const bool quantity = numtext::isNumeric(quantities[i]);
        if (item != quantity) {
            r.refusal = QStringLiteral(
                "선택한 두 열의 자료 크기가 같지 않습니다. 항목은 문자열, 수량은 숫자가 "
                "포함되어야 합니다");
            return r;
        }
        if (quantity && numtext::leadingNumber(quantities[i]) < 0) {
            r.refusal = QStringLiteral("수량은 0보다 작을 수 없습니다");
            return r;
        }
    }

    double others = 0;
    double total = 0;
    std::vector<PieRow> rows;
    for (std::size_t i = 0; i < visited; ++i) {
        if (items[i].empty()) continue;
        const std::string name = trimmedItem(items[i]);
        const double q = numtext::leadingNumber(trimmedItem(quantities[i]));
        if (name == kOthers) {
            others += q;
        } else {
            rows.push_back(PieRow{name, asWritten(q)});
            total += q;
        }
    }
    total += others;
    if (rows.empty() && !(others > 0)) {
        r.refusal = QStringLiteral("파이 챠트에 나타낼 항목이 없습니다");
        return r;
    }
    if (!(total > 0)) {
        r.refusal = QStringLiteral("수량의 합계가 0이어서 점유율을 계산할 수 없습니다");
        return r;
    }
    // The table is filled from its last ordinary row upwards, so it starts in the reverse of
    // the visiting order; then it is sorted largest first.
    std::reverse(rows.begin(), rows.end());
    rows = sortedLargestFirst(std::move(rows));
    if (others > 0) rows.push_back(PieRow{kOthers, asWritten(others)});

    long long smallLabels = 0;
    double stagger = 0;
    for (PieRow& row : rows) {
        row.share = numtext::roundHalfEven(row.quantity / total * 100, kShareDecimals);
        const std::string shareText = numtext::formatGeneral(row.share);
        row.label = row.item + " (" + shareText + "%)";
        if (numtext::leadingNumber(shareText) > kSmallShare) {
            row.labelOffset = kNearOffset;
        } else {
            if (++smallLabels > 1) stagger += kStaggerStep;
            row.labelOffset = stagger + kNearOffset;
        }
    }
    r.rows = std::move(rows);
    r.total = total;
    return r;
}

}  // namespace tarvo::graphs
