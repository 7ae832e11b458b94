/*
 * Draws a spreadsheet's header sections itself and turns mouse presses into selection signals in
 * place of QHeaderView's own. A horizontal header paints one band per visible header row in each
 * section and a vertical header one cell per visible row-header column, with sizes converted from
 * the sheet's width units and points. Equal non-empty neighbours in a merged line are found by
 * mergedRun, which caches each run in mergedRuns_; setModel connects model signals that clear that
 * cache. A left press on a section edge is passed on for resizing and tracked in resizing_, while
 * any other left press sets selecting_ and emits selectPressed, then selectDragged while dragging
 * and released on release.
 */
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
// Twelve points become 16 pixels and eleven points about 14.67, which rounds to 15.
constexpr double kPixelsPerPoint = 96.0 / 72.0;

// Either end being kAll means the whole dimension, and the two ends may come in either order:
// spanHas(5, 2, 3) is true.
bool spanHas(int a, int b, int v) {
    if (a == kAll || b == kAll) return true;
    return v >= std::min(a, b) && v <= std::max(a, b);
}

// The low byte is red, the next green and the third blue, so 0x0000FF gives QColor(255, 0, 0).
QColor toQColor(ColorRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The run of equal, non-empty neighbours around `at` among positions
// lo .. hi, as `textAt` gives them.
template <typename TextAt>
std::pair<int, int> equalRun(int at, int lo, int hi, const TextAt& textAt) {
    const QString text = textAt(at);
    // Grows outward from `at` while each neighbour's text equals the text at `at`; with texts A,
    // A, B at 1..3 and at = 2 the run is {1, 2}. Callers pass only non-empty texts, so empty
    // neighbours are never merged.
    int first = at, last = at;
    while (first > lo && textAt(first - 1) == text) --first;
    while (last < hi && textAt(last + 1) == text) ++last;
    return {first, last};
}

// The index of the last non-zero size, -1 when all are zero.
int lastShown(const std::vector<int>& sizes) {
    // Callers stretch the line found here to fill the rest of the section, so the last visible
    // line, not the last listed one, must be known.
    for (int i = static_cast<int>(sizes.size()) - 1; i >= 0; --i)
        if (sizes[static_cast<std::size_t>(i)] > 0) return i;
    return -1;
}

}  // namespace

// Grid lines use the palette's Mid colour. A black format colour is drawn in the palette's
// ButtonText colour so default text follows the theme, and the text gets 2 pixels of padding on
// each side.
void paintHeaderCell(QPainter& painter, const QPalette& palette, const HeaderCellLook& look) {
    const QRect& r = look.cell;
    painter.fillRect(r, look.back);
    painter.setPen(palette.color(QPalette::Mid));
    if (look.rightLine) painter.drawLine(r.topRight(), r.bottomRight());
    if (look.bottomLine) painter.drawLine(r.bottomLeft(), r.bottomRight());
    // A cell with no text gets only its background and lines.
    if (look.text.isEmpty()) return;
    painter.setPen(look.format.ForeColor == kBlack ? palette.color(QPalette::ButtonText)
                                                   : toQColor(look.format.ForeColor));
    painter.setFont(drawingFont(look.format));
    // The clip keeps this section to its own slice of a merged text that is centred over the whole
    // run; save and restore remove the clip again.
    painter.save();
    painter.setClipRect(r, Qt::IntersectClip);
    painter.drawText(look.textRect.adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextSingleLine,
                     look.text);
    painter.restore();
}

// Entry h - 1 belongs to header column h, for h from 1 to HeaderColumnCount.
std::vector<int> rowHeaderWidths(const Sheet& sheet) {
    std::vector<int> widths;
    for (int h = 1; h <= sheet.HeaderColumnCount(); ++h) {
        const int col = headerColumn(h);
        // Hiding the first one hides the whole row header (the view's business).
        const bool hidden = h > 1 && sheet.ColHidden(col);
        widths.push_back(hidden ? 0 : widthUnitsToPixels(sheet.ColWidth(col)));
    }
    return widths;
}

// Entry k belongs to header row kHeaderRow1 + k.
std::vector<int> headerRowHeights(const Sheet& sheet) {
    std::vector<int> heights;
    for (int k = 0; k < sheet.ColHeaderRows(); ++k) {
        const int row = kHeaderRow1 + k;
        heights.push_back(sheet.RowHidden(row) ? 0 : pointsToPixels(sheet.RowHeight(row)));
    }
    return heights;
}

int widthUnitsToPixels(double units) {
    // Ten units give 80 pixels; lround rounds halves away from zero.
    return static_cast<int>(std::lround(units * kPixelsPerWidthUnit));
}
double pixelsToWidthUnits(int pixels) { return pixels / kPixelsPerWidthUnit; }
int pointsToPixels(double points) {
    return static_cast<int>(std::lround(points * kPixelsPerPoint));
}
// Rounding makes the round trip inexact: 15 pixels give 11.25 points, and pointsToPixels(11.25)
// gives 15.
double pixelsToPoints(int pixels) { return pixels / kPixelsPerPoint; }

SheetHeaderView::SheetHeaderView(Qt::Orientation orientation, const Sheet& sheet, QWidget* parent)
    : QHeaderView(orientation, parent), sheet_(sheet) {
    // With clicks and highlighting off, the header does not select through QHeaderView; selection
    // goes out through this class's signals.
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
}

// Only the header's thickness is derived: the sum of the band heights or column widths, where
// hidden ones add 0. The 100 along the header is a fixed nominal length.
QSize SheetHeaderView::sizeHint() const {
    int total = 0;
    if (orientation() == Qt::Horizontal) {
        for (int h : headerRowHeights(sheet_)) total += h;
        return {100, total};
    }
    for (int w : rowHeaderWidths(sheet_)) total += w;
    return {total, 100};
}

QString SheetHeaderView::rowHeaderText(int headerCol, int row) const {
    // Row numbers come from the model's vertical header data, whose section is the sheet row minus
    // 1; with no model the text is empty.
    if (headerCol == kHeaderCol || headerCol == 0)
        return model() ? model()->headerData(row - 1, Qt::Vertical).toString() : QString();
    return QString::fromStdString(sheet_.text(headerCol, row));
}

bool SheetHeaderView::sectionSelected(int sheetIndex) const {
    // A section counts as selected only when the selected block covers the whole other dimension,
    // for example SelBlockRow being kAll for a column.
    if (!sheet_.IsBlockSelected()) return false;
    if (orientation() == Qt::Horizontal)
        return sheet_.SelBlockRow() == kAll &&
               spanHas(sheet_.SelBlockCol(), sheet_.SelBlockCol2(), sheetIndex);
    return sheet_.SelBlockCol() == kAll &&
           spanHas(sheet_.SelBlockRow(), sheet_.SelBlockRow2(), sheetIndex);
}

void SheetHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid()) return;
    // Logical indexes start at 0 and sheet columns and rows at 1.
    const int index = logicalIndex + 1;  // sheet column or row
    const QColor back =
        sectionSelected(index) ? SheetModel::selectionColor() : palette().color(QPalette::Button);
    painter->save();
    // A merged run's text is centred over the run's sections, of which this
    // one draws its own part.
    auto span = [this](int first, int last) {
        // Returns the viewport start and total length of sheet sections first..last. For sections
        // 3..5, each 100 wide, starting at 200, it returns {200, 300}.
        const int start = sectionViewportPosition(first - 1);
        return std::pair{start, sectionViewportPosition(last - 1) + sectionSize(last - 1) - start};
    };
    if (orientation() == Qt::Horizontal) {
        const std::vector<int> heights = headerRowHeights(sheet_);
        const int last = lastShown(heights);
        int top = rect.top();
        for (int k = 0; k <= last; ++k) {
            if (heights[static_cast<std::size_t>(k)] == 0) continue;
            const int row = kHeaderRow1 + k;
            // The last visible band takes whatever is left of rect: with rect 50 high and bands of
            // 20 and 20, the second band is drawn 30 high.
            const int h =
                k == last ? rect.bottom() - top + 1 : heights[static_cast<std::size_t>(k)];
            HeaderCellLook look;
            look.cell = look.textRect = QRect(rect.left(), top, rect.width(), h);
            look.text = QString::fromStdString(sheet_.headerDisplayText(index, row));
            look.format = sheet_.format(index, row);
            look.back = back;
            // The right line is drawn only on the run's last column, so no lines separate the
            // columns inside a merged run.
            if (sheet_.MergeAcross(row) && !look.text.isEmpty()) {
                const auto [first, lastCol] = mergedRun(row, index, [&](int c) {
                    return QString::fromStdString(sheet_.headerDisplayText(c, row));
                });
                const auto [x, w] = span(first, lastCol);
                look.textRect = QRect(x, top, w, h);
                look.rightLine = index == lastCol;
            }
            paintHeaderCell(*painter, palette(), look);
            top += h;
        }
    } else {
        const std::vector<int> widths = rowHeaderWidths(sheet_);
        const int last = lastShown(widths);
        int left = rect.left();
        // h runs from 1 to last + 1 because widths[h - 1] belongs to header column h.
        for (int h = 1; h <= last + 1; ++h) {
            const int w0 = widths[static_cast<std::size_t>(h - 1)];
            if (w0 == 0) continue;
            const int col = headerColumn(h);
            const int w = h == last + 1 ? rect.right() - left + 1 : w0;
            HeaderCellLook look;
            look.cell = look.textRect = QRect(left, rect.top(), w, rect.height());
            look.text = rowHeaderText(col, index);
            look.format = sheet_.format(col, index);
            look.back = back;
            // Merging runs down the rows of one row-header column, and the bottom line is drawn
            // only on the run's last row.
            if (sheet_.MergeDown(col) && !look.text.isEmpty()) {
                const auto [first, lastRow] =
                    mergedRun(col, index, [&](int r) { return rowHeaderText(col, r); });
                const auto [y, height] = span(first, lastRow);
                look.textRect = QRect(left, y, w, height);
                look.bottomLine = index == lastRow;
            }
            paintHeaderCell(*painter, palette(), look);
            left += w;
        }
    }
    painter->restore();
}

void SheetHeaderView::setModel(QAbstractItemModel* model) {
    // Drops the old model's connections and the cached runs, since those runs were found from the
    // old model's texts.
    for (const QMetaObject::Connection& c : modelWatch_) disconnect(c);
    modelWatch_.clear();
    mergedRuns_.clear();
    QHeaderView::setModel(model);
    if (!model) return;
    // Any change to header texts, line counts or layout, and any reset, may move run boundaries,
    // so each of these clears the whole cache.
    const auto forget = [this] { mergedRuns_.clear(); };
    modelWatch_ = {
        connect(model, &QAbstractItemModel::headerDataChanged, this, forget),
        connect(model, &QAbstractItemModel::rowsInserted, this, forget),
        connect(model, &QAbstractItemModel::rowsRemoved, this, forget),
        connect(model, &QAbstractItemModel::columnsInserted, this, forget),
        connect(model, &QAbstractItemModel::columnsRemoved, this, forget),
        connect(model, &QAbstractItemModel::modelReset, this, forget),
        connect(model, &QAbstractItemModel::layoutChanged, this, forget),
    };
}

std::pair<int, int> SheetHeaderView::mergedRun(int line, int index,
                                               const std::function<QString(int)>& textAt) const {
    // For each line, runs is keyed by a run's first section and holds its last. upper_bound finds
    // the first run that starts after index, so the run before it is the only one that can contain
    // index. With {3→7} and index 5 it returns {3, 7}.
    std::map<int, int>& runs = mergedRuns_[line];
    const auto after = runs.upper_bound(index);
    if (after != runs.begin() && std::prev(after)->second >= index) return *std::prev(after);
    // On a cache miss the run is searched over sheet numbers 1..count() and stored.
    const std::pair<int, int> run = equalRun(index, 1, count(), textAt);
    runs.emplace(run.first, run.second);
    return run;
}

// True within the style's grip margin of a section's end, or of its start unless it is the first
// visual section, which has no section before it to resize.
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
    // Only a left press on an edge goes to QHeaderView, which starts the resize.
    if (event->button() == Qt::LeftButton && onSectionEdge(pos)) {
        resizing_ = true;
        QHeaderView::mousePressEvent(event);
        return;
    }
    // Every other press is accepted and kept from QHeaderView, and it emits a signal only for the
    // left button over a section.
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
    // Clamping keeps a drag past either end on the nearest edge of the viewport, so dragging left
    // of 0 keeps selecting the first visible section. A point past the last section still maps to
    // -1, and then no signal is emitted.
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
    // endsSelection is true only for a left release during a selection. A release of another
    // button leaves selecting_ set, and released is emitted for every release.
    const bool endsSelection = selecting_ && event->button() == Qt::LeftButton;
    if (endsSelection) selecting_ = false;
    emit released(event->button(), event->position().toPoint(), event->modifiers(), endsSelection);
}

void SheetHeaderView::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double-click anywhere but on an edge is swallowed.
    if (onSectionEdge(event->position().toPoint()))
        QHeaderView::mouseDoubleClickEvent(event);  // fit the section to its contents
    else
        event->accept();
}

}  // namespace tarvo::grid
