// Turns the worksheet's raw selection into the column and row ranges that an
// analysis walks, and decides the standard refusals. Knows no window.
#pragma once

#include <QString>
#include <optional>

namespace tarvo::grid {
class Sheet;
}

namespace tarvo {

// The selection as the grid reports it: corners in drag order, -1 pairs for
// whole rows, whole columns or the whole sheet.
struct RawSelection {
    int DataRowCnt = 0;
    int DataColCnt = 0;
    bool IsBlockSelected = false;
    int SelBlockCol = 0;
    int SelBlockRow = 0;
    int SelBlockCol2 = 0;
    int SelBlockRow2 = 0;
};

// The selection of a worksheet's grid as it stands.
RawSelection rawSelectionOf(const grid::Sheet& sheet);

// What the calling command asks of the selection.
struct SelectionRules {
    bool blockRequired = false;
    QString noBlockText = QStringLiteral("유효한 자료를 선택하세요");
    bool wholeRowsAccepted = false;
    int columnsNeeded = 1;
    QString tooFewColumnsText;
    // Whole columns clipped to the last data column, as a block is.
    bool clipWholeColumns = false;
    // Column-choice dialogs: a block with a header row or a half -1 pair
    // matches no case and ends the command without a message.
    bool dialogEntry = false;
};

// Loops run from ...From to ...To by ...Step (+1 or -1, the drag direction).
struct NormalisedSelection {
    int SelColFrom = 0;
    int SelColTo = 0;
    int SelColStep = 1;
    int SelRowFrom = 0;
    int SelRowTo = 0;
    int SelRowStep = 1;

    int colMin() const { return SelColFrom < SelColTo ? SelColFrom : SelColTo; }
    int colMax() const { return SelColFrom < SelColTo ? SelColTo : SelColFrom; }
    int rowMin() const { return SelRowFrom < SelRowTo ? SelRowFrom : SelRowTo; }
    int rowMax() const { return SelRowFrom < SelRowTo ? SelRowTo : SelRowFrom; }
    int colCount() const { return colMax() - colMin() + 1; }
    int rowCount() const { return rowMax() - rowMin() + 1; }
};

struct SelectionOutcome {
    std::optional<NormalisedSelection> selection;
    // Refusal text for a "자료 확인" warning box; empty with no selection
    // means the command ends quietly.
    QString refusal;
    bool accepted() const { return selection.has_value(); }
};

inline const QString kNoDataText = QStringLiteral("유효한 자료를 입력하세요");
inline const QString kTwoColumnsText = QStringLiteral("두 열 이상의 선택이 필요합니다");
inline const QString kThreeColumnsText = QStringLiteral("세 열 이상의 선택이 필요합니다");

SelectionOutcome NormaliseSelection(const RawSelection& raw, const SelectionRules& rules);

}  // namespace tarvo
