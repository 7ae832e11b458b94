// The column choice of the line graph, the bar graph and the radar chart: which block of the
// worksheet the graph reads, whether it goes through the column dialog or straight to a graph
// of one column by data order, and the check of the dialog's OK. Plain computation.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "app/shell/normalise_selection.h"

namespace tarvo::graphs {

inline const QString kCheckTitle = QStringLiteral("자료 확인");
inline const QString kLineOrderNotice =
    QStringLiteral("꺽은선 그래프의 X축은 자료의 순서를 기준으로 자동 설정됩니다");
inline const QString kRadarOrderNotice =
    QStringLiteral("레이더 챠트 항목은 자료의 순서를 기준으로 자동 설정됩니다");
inline const QString kCancelChoiceLine = QStringLiteral("변수 선택이 취소되었습니다");

// Most entries the Y list may hold; a longer list is refused at OK.
inline constexpr int kMaxListedColumns = 100;

// The corners of a block in ascending order, and which of its dimensions are whole (a -1 pair).
struct BlockBounds {
    int colLo = 0, colHi = 0, rowLo = 0, rowHi = 0;
    bool allCols = false, allRows = false;
};
BlockBounds boundsOf(const RawSelection& raw);

enum class GraphRoad {
    Refused,    // a warning, nothing more
    Quiet,      // a shape no graph reads: the command ends without a word
    OneColumn,  // straight to the graph, points by data order
    Dialog,     // the column dialog
};

struct GraphEntry {
    GraphRoad road = GraphRoad::Quiet;
    QString refusal;
    // Whether the step fields were decided (every shape on a sheet with data).
    bool stepsSet = false;
    // The block to read: rows From..To by Step (ascending on the one-column road); the column
    // fields are meaningful on the dialog road only.
    NormalisedSelection sel;
    // One-column road: the column to draw.
    int column = 0;
    // Dialog road: the columns offered in both lists, ascending.
    std::vector<int> columns;
};

// Classifies the block. `oneColumnGraph` is false for the bar graph, which needs an X column
// and refuses a selection that leaves a single column.
GraphEntry graphEntry(const RawSelection& raw, bool oneColumnGraph);

struct GraphChoice {
    enum Outcome {
        Run,       // draw with xColumn and yColumns
        StayOpen,  // message shown, the dialog stays open for another choice
        Close,     // message shown, the dialog closes without a graph
    };
    Outcome outcome = Run;
    QString message;
    double xColumn = 0;
    // The chosen Y columns in list order (at most kMaxListedColumns - 1 of them get through).
    std::vector<double> yColumns;
};

// The dialog's OK: `items` are the list entries (column numbers as text, the same in both
// lists), `xRow` the selected row of the X list (-1 none) and `yRows` the selected rows of the
// Y list in list order.
GraphChoice checkGraphChoice(const QStringList& items, int xRow, const std::vector<int>& yRows);

}  // namespace tarvo::graphs
