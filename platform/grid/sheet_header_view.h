// The grid's headers: the column header draws one band per header row
// (automatic column numbers above, titles below); the row header draws one
// cell per row-header column (the row numbers or the stored texts). Equal
// neighbours of a merged header row or row-header column are drawn as one
// cell. A press on a section starts a whole-column (whole-row) selection
// instead of Qt's own; presses on a section edge still resize.
#pragma once

#include <QHeaderView>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/grid/sheet.h"

namespace tarvo::grid {

class SheetHeaderView : public QHeaderView {
    Q_OBJECT
public:
    SheetHeaderView(Qt::Orientation orientation, const Sheet& sheet, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    void setModel(QAbstractItemModel* model) override;

signals:
    // Left press on a section (not on its edge), then the section under the
    // mouse while the button is held.
    void selectPressed(int logicalIndex, Qt::KeyboardModifiers modifiers);
    void selectDragged(int logicalIndex);
    // Any button released over the header; pos in header coordinates.
    void released(Qt::MouseButton button, QPoint pos, Qt::KeyboardModifiers modifiers,
                  bool endsSelection);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    // The text of a row-header cell as drawn: the stored text, or in the first
    // row-header column the row number where the sheet shows them.
    QString rowHeaderText(int headerCol, int row) const;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool onSectionEdge(QPoint pos) const;
    bool sectionSelected(int sheetIndex) const;
    // The run of equal neighbours around section `index` of a merged header row or row-header
    // column (`line`), their texts given by `textAt`, in sheet numbers. A run may reach across
    // the whole sheet while a paint draws only the sections in view: each run is found once and
    // kept until the model reports new header texts, sizes or extent.
    std::pair<int, int> mergedRun(int line, int index,
                                  const std::function<QString(int)>& textAt) const;

    const Sheet& sheet_;
    mutable std::map<int, std::map<int, int>> mergedRuns_;  // line -> first -> last
    std::vector<QMetaObject::Connection> modelWatch_;
    bool resizing_ = false;
    bool selecting_ = false;
};

// Pixels of the grid's units: a column-width unit is one average character of
// the default font; row heights are points (15 twips make a pixel).
// One header cell: its background, its right and bottom lines (each left
// out where a merged cell goes on) and its text, centred in `textRect` (the
// whole merged cell) and clipped to `cell`.
struct HeaderCellLook {
    QRect cell;
    QRect textRect;
    QString text;
    CellFormat format;
    QColor back;
    bool rightLine = true;
    bool bottomLine = true;
};
void paintHeaderCell(QPainter& painter, const QPalette& palette, const HeaderCellLook& look);

// The pixel widths of the row-header columns (0 for a hidden one).
std::vector<int> rowHeaderWidths(const Sheet& sheet);
// The pixel heights of the header rows (0 for a hidden one).
std::vector<int> headerRowHeights(const Sheet& sheet);

int widthUnitsToPixels(double units);
double pixelsToWidthUnits(int pixels);
int pointsToPixels(double points);
double pixelsToPoints(int pixels);
inline constexpr int kTwipsPerPixel = 15;

}  // namespace tarvo::grid
