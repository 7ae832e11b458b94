/*
 * Decides which worksheet columns a Pareto chart may use, and builds its table from item and
 * quantity texts. paretoEntry turns the grid's raw selection corners into row and column ranges
 * clamped to the data, plus the ascending list of column numbers to offer, or else a refusal.
 * computePareto first checks every visited row. It then pools the rows named as others, sorts the
 * rest by quantity with an exchange sort, appends the pool last and adds shares and running
 * totals. Every refusal from computePareto also sets logCancel.
 */
#include "app/qcgraphs/pareto.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "app/analysis_common/item_table.h"
#include "platform/numtext/numtext.h"

namespace tarvo::qcgraphs {

namespace {

// Trimmed item name whose rows are pooled into one last row instead of each taking a place in the
// sort.
const char* const kOthers = "기타";
// Shares are percentages kept to four decimals, so 20 of 30 gives 66.6667.
constexpr int kShareDecimals = 4;

}  // namespace

ParetoEntry paretoEntry(const ParetoRawSelection& raw) {
    ParetoEntry e;
    // Both counts at 0 mean an empty sheet. This is the only refusal that leaves logStart false.
    if (raw.DataColCnt == 0 && raw.DataRowCnt == 0) {
        e.refusal = "유효한 자료를 입력하세요";
        return e;
    }
    if (raw.IsBlockSelected) {
        // Steps follow the drag direction: a block dragged from column 2 back to column 1 steps
        // −1. Without a block the steps stay 1.
        e.SelColStep = raw.SelBlockCol2 >= raw.SelBlockCol ? 1 : -1;
        e.SelRowStep = raw.SelBlockRow2 >= raw.SelBlockRow ? 1 : -1;
    }
    e.logStart = true;
    const int c1 = raw.SelBlockCol, c2 = raw.SelBlockCol2, r1 = raw.SelBlockRow,
              r2 = raw.SelBlockRow2;
    // spans holds when the corners lie at least two columns apart, e.g. columns 1 and 2.
    const bool spans = std::abs(c2 - c1) >= 1;
    // All four corners −1 select the whole sheet, taken as the data extent.
    if (c1 == -1 && c2 == -1 && r1 == -1 && r2 == -1) {
        e.SelRowFrom = 1;
        e.SelRowTo = raw.DataRowCnt;
        e.SelColFrom = 1;
        e.SelColTo = raw.DataColCnt;
    } else if (r1 == -1 && r2 == -1 && spans) {
        e.SelRowFrom = 1;
        e.SelRowTo = raw.DataRowCnt;
        e.SelColFrom = c1;
        e.SelColTo = c2 > raw.DataColCnt ? raw.DataColCnt : c2;
    } else if (c1 == -1 && c2 == -1) {
        e.refusal = "파레토도는 두 열 이상의 선택이 필요합니다";
        return e;
    } else {
        // A block needs real row corners and two columns. A one-column block, or a block whose row
        // corner is −1, lands here.
        if (!(r1 > 0 && r2 > 0 && spans)) {
            e.refusal = "두 열 범위을 선택하세요";
            return e;
        }
        e.SelRowFrom = r1;
        e.SelColFrom = c1;
        // Only the second corner is clamped. Beyond both data edges it takes the data extent, and
        // beyond the columns alone only its column is clamped. A row corner past the data, with
        // the columns inside, stays as dragged.
        if (c2 >= raw.DataColCnt && r2 >= raw.DataRowCnt) {
            e.SelRowTo = raw.DataRowCnt;
            e.SelColTo = raw.DataColCnt;
        } else if (c2 >= raw.DataColCnt) {
            e.SelRowTo = r2;
            e.SelColTo = raw.DataColCnt;
        } else {
            e.SelRowTo = r2;
            e.SelColTo = c2;
        }
    }
    // A backward drag leaves SelColFrom above SelColTo, so the count and the list use the ordered
    // pair: corners 2 and 1 give columns 1 and 2.
    const int low = std::min(e.SelColFrom, e.SelColTo), high = std::max(e.SelColFrom, e.SelColTo);
    if (high - low + 1 < 2) {
        e.refusal = "파레토도는 두 열 이상의 선택이 필요합니다";
        return e;
    }
    for (int c = low; c <= high; ++c) e.columns.push_back(c);
    return e;
}

ParetoResult computePareto(const std::vector<std::string>& items,
                           const std::vector<std::string>& quantities) {
    ParetoResult r;
    // Rows beyond the end of the shorter list are not visited.
    const std::size_t visited = std::min(items.size(), quantities.size());
    // Items and quantities are paired row by row: an item without a quantity beside it, or a
    // quantity without an item, would otherwise be matched with a neighbour's entry.
    for (std::size_t i = 0; i < visited; ++i) {
        const bool hasItem = !items[i].empty();
        // A quantity counts only if its text is non-empty and numeric. An item counts if it is
        // non-empty.
        const bool hasQuantity = !quantities[i].empty() && numtext::isNumeric(quantities[i]);
        if (hasItem != hasQuantity) {
            r.refusal =
                "선택한 두 열의 자료 크기가 같지 않습니다. 항목은 문자열, 수량은 숫자가 포함되어야 "
                "합니다";
            r.logCancel = true;
            return r;
        }
        // A share of a negative quantity has no meaning on a chart of parts of a whole.
        if (hasQuantity && numtext::leadingNumber(quantities[i]) < 0) {
            r.refusal = "수량은 0 이상의 숫자여야 합니다";
            r.logCancel = true;
            return r;
        }
    }
    // The first loop has checked every visited row, so here each item row has a non-negative
    // numeric quantity and a row without an item has no quantity.
    double others = 0;
    // Item rows in the reverse of the visiting order, as the table holds them before the sort.
    std::vector<ParetoRow> rows;
    for (std::size_t i = 0; i < visited; ++i) {
        if (items[i].empty()) continue;
        // Trimming lets padded others names pool: "기타" with 4 and "  기타 " with 6 give one others
        // row of 10.
        const std::string name = trimmedItem(items[i]);
        const double q = numtext::leadingNumber(quantities[i]);
        if (name == kOthers) {
            others += q;
        } else {
            rows.insert(rows.begin(), ParetoRow{name, asWritten(q)});
        }
    }
    double itemSum = 0;
    for (const ParetoRow& row : rows) itemSum += row.quantity;
    // The total includes the others pool even when the pool is 0 and gets no row.
    const double total = itemSum + others;
    const std::size_t n = rows.size();
    // An exchange sort in which each place i takes any later row that is strictly larger, so ties
    // end wherever the swaps leave them. A5 B3 C5 D3, held as D3 C5 B3 A5, ends as C5 A5 B3 D3.
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (rows[i].quantity < rows[j].quantity) std::swap(rows[i], rows[j]);
    // The pool is appended after the sort, so it stays last however large it is, and it is
    // appended only when above 0.
    if (others > 0) rows.push_back(ParetoRow{kOthers, asWritten(others)});
    // Shares of a total of 0 do not exist; an empty table draws nothing.
    if (rows.empty() || !(total > 0)) {
        r.refusal = rows.empty() ? "파레토도에 나타낼 항목이 없습니다"
                                 : "수량의 합계가 0이어서 점유율을 계산할 수 없습니다";
        r.logCancel = true;
        return r;
    }
    double cumulative = 0;
    for (ParetoRow& row : rows) {
        row.share = numtext::roundHalfEven(row.quantity / total * 100, kShareDecimals);
        // The running sum passes through asWritten at each step, and both shares divide by the
        // same total. Quantities 5, 5, 3, 3 of 16 give cumulative shares 31.25, 62.5, 81.25 and
        // 100.
        cumulative = asWritten(cumulative + row.quantity);
        row.cumulative = cumulative;
        row.cumulativeShare = numtext::roundHalfEven(cumulative / total * 100, kShareDecimals);
    }
    r.rows = std::move(rows);
    r.total = total;
    return r;
}

}  // namespace tarvo::qcgraphs
