#include "platform/grid/sheet_header_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "platform/grid/font_map.h"
#include "platform/grid/sheet_model.h"

namespace tarvo::grid {
namespace {

// Pixels of one column-width unit (an average character plus its share of
// the cell's padding) and of one point at 96 dots per inch.
constexpr double kPixelsPerWidthUnit = 8.0;
constexpr double kPixelsPerPoint = 96.0 / 72.0;

bool spanHas(int a, int b, int v) {
    if (a == kAll || b == kAll) return true;
    return v >= std::min(a, b) && v <= std::max(a, b);
}

}  // namespace

int widthUnitsToPixels(double units) {
    return static_cast<int>(std::lround(units * kPixelsPerWidthUnit));
}
double pixelsToWidthUnits(int pixels) { return pixels / kPixelsPerWidthUnit; }
int pointsToPixels(double points) {
    return static_cast<int>(std::lround(points * kPixelsPerPoint));
}
double pixelsToPoints(int pixels) { return pixels / kPixelsPerPoint; }

SheetHeaderView::SheetHeaderView(Qt::Orientation orientation, const Sheet& sheet, QWidget* parent)
    : QHeaderView(orientation, parent), sheet_(sheet) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
}

QSize SheetHeaderView::sizeHint() const {
    if (orientation() == Qt::Horizontal) {
        int height = 0;
        for (int k = 0; k < sheet_.ColHeaderRows(); ++k)
            height += pointsToPixels(sheet_.RowHeight(kHeaderRow1 + k));
        return {100, height};
    }
    return {widthUnitsToPixels(sheet_.ColWidth(0)), 100};
}

bool SheetHeaderView::sectionSelected(int sheetIndex) const {
    if (!sheet_.IsBlockSelected()) return false;
    if (orientation() == Qt::Horizontal)
        return sheet_.SelBlockRow() == kAll &&
               spanHas(sheet_.SelBlockCol(), sheet_.SelBlockCol2(), sheetIndex);
    return sheet_.SelBlockCol() == kAll &&
           spanHas(sheet_.SelBlockRow(), sheet_.SelBlockRow2(), sheetIndex);
}

void SheetHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid()) return;
    const int index = logicalIndex + 1;  // sheet column or row
    const QColor back =
        sectionSelected(index) ? SheetModel::selectionColor() : palette().color(QPalette::Button);
    const QColor line = palette().color(QPalette::Mid);
    painter->save();
    auto drawCell = [&](const QRect& r, const QString& text, const QFont& font) {
        painter->fillRect(r, back);
        painter->setPen(line);
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->setPen(palette().color(QPalette::ButtonText));
        painter->setFont(font);
        painter->drawText(r.adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextSingleLine, text);
    };
    if (orientation() == Qt::Horizontal) {
        const int bands = sheet_.ColHeaderRows();
        int top = rect.top();
        for (int k = 0; k < bands; ++k) {
            const int row = kHeaderRow1 + k;
            const int h =
                k == bands - 1 ? rect.bottom() - top + 1 : pointsToPixels(sheet_.RowHeight(row));
            drawCell(QRect(rect.left(), top, rect.width(), h),
                     QString::fromStdString(sheet_.headerDisplayText(index, row)),
                     drawingFont(sheet_.format(index, row)));
            top += h;
        }
    } else {
        drawCell(rect,
                 model() ? model()->headerData(logicalIndex, Qt::Vertical).toString() : QString(),
                 drawingFont(sheet_.format(0, index)));
    }
    painter->restore();
}

bool SheetHeaderView::onSectionEdge(QPoint pos) const {
    const int p = orientation() == Qt::Horizontal ? pos.x() : pos.y();
    const int idx = logicalIndexAt(p);
    if (idx < 0) return false;
    const int margin = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    const int start = sectionViewportPosition(idx);
    const int end = start + sectionSize(idx);
    return (p - start < margin && visualIndex(idx) > 0) || end - p <= margin;
}

void SheetHeaderView::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton && onSectionEdge(pos)) {
        resizing_ = true;
        QHeaderView::mousePressEvent(event);
        return;
    }
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    const int idx = logicalIndexAt(pos);
    if (idx < 0) return;
    selecting_ = true;
    emit selectPressed(idx, event->modifiers());
}

void SheetHeaderView::mouseMoveEvent(QMouseEvent* event) {
    if (resizing_ || event->buttons() == Qt::NoButton) {
        QHeaderView::mouseMoveEvent(event);  // resizing, or the edge cursor while hovering
        return;
    }
    event->accept();
    if (!selecting_) return;
    const QPoint pos = event->position().toPoint();
    int p = orientation() == Qt::Horizontal ? pos.x() : pos.y();
    const int length = orientation() == Qt::Horizontal ? viewport()->width() : viewport()->height();
    p = std::clamp(p, 0, std::max(0, length - 1));
    const int idx = logicalIndexAt(p);
    if (idx >= 0) emit selectDragged(idx);
}

void SheetHeaderView::mouseReleaseEvent(QMouseEvent* event) {
    if (resizing_) {
        QHeaderView::mouseReleaseEvent(event);
        resizing_ = false;
    }
    event->accept();
    const bool endsSelection = selecting_ && event->button() == Qt::LeftButton;
    if (endsSelection) selecting_ = false;
    emit released(event->button(), event->position().toPoint(), event->modifiers(), endsSelection);
}

void SheetHeaderView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (onSectionEdge(event->position().toPoint()))
        QHeaderView::mouseDoubleClickEvent(event);  // fit the section to its contents
    else
        event->accept();
}

}  // namespace tarvo::grid
