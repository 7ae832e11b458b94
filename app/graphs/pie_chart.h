// The pie chart: the check of its two-column selection and the table of items, largest first,
// with the other items ("기타") pooled in the last row, their shares and the distances of the
// slice labels. Plain computation; the window side writes what this returns.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "app/shell/normalise_selection.h"

namespace tarvo::graphs {

inline const QString kPieStartLine = QStringLiteral("파이 챠트 생성이 시작되었습니다");
inline const QString kPieDoneLine = QStringLiteral("파이 챠트 생성이 완료되었습니다");
inline const QString kPieCancelLine = QStringLiteral("파이 챠트 생성이 취소되었습니다");

struct PieEntry {
    // Warning text when the selection is refused.
    QString refusal;
    // The start line is logged on every run past the empty-sheet check.
    bool logStart = false;
    // Whether the step fields were decided (a block is selected).
    bool stepsSet = false;
    NormalisedSelection sel;
    // Column numbers offered in both lists, ascending.
    std::vector<int> columns;
};

PieEntry pieEntry(const RawSelection& raw);

struct PieRow {
    std::string item;     // trimmed; "기타" for the pooled others
    double quantity = 0;  // as the table shows it
    double share = 0;     // percent of the total, 10 decimals
    std::string label;    // "item (share%)"
    double labelOffset = 0;
};

struct PieResult {
    // Warning text when the data are refused; the run then logs its cancel line.
    QString refusal;
    std::vector<PieRow> rows;
    double total = 0;
};

// Items and quantities of the rows in visiting order.
PieResult computePie(const std::vector<std::string>& items,
                     const std::vector<std::string>& quantities);

}  // namespace tarvo::graphs
