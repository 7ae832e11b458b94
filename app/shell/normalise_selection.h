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
    // The whole sheet is refused with the too-few-columns text when its data
    // occupy fewer columns than needed (entries whose lists must offer a
    // second column); otherwise the whole sheet is taken as it stands.
    bool wholeSheetColumnsCounted = false;
    // Commands reading one column: a block is taken as selected, neither its
    // rows nor its column cut back to the data, so a block reaching past the
    // data reads its empty cells too.
    bool blockTakenWhole = false;
    // A block lying wholly right of or below the data holds nothing to
    // analyse: refused as holding no data; when false the range then walks
    // nothing (From beyond To with a step of +1), so the command's own count
    // of values decides.
    bool beyondDataRefused = true;
    // With beyondDataRefused false: only the direction that lies beyond the
    // data walks nothing, the other is clipped as in any block. A block right
    // of the data then still visits its rows, each found without a cell, while
    // a block below the data visits no row, so that a command reading rows as
    // subgroups can tell the two apart by its own messages.
    bool beyondDataKeepsOtherDirection = false;
    // The beyond-the-data refusal is tested first, before the shape, and
    // covers whole columns right of the data and whole rows below it too.
    bool beyondDataTestedFirst = false;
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
