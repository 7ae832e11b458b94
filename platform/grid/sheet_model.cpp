/*
 * Presents a Sheet as a flat Qt table model in which model row and column are the sheet's row and
 * column minus 1. The model subscribes to sheet changes when it is built and unsubscribes when it
 * is destroyed. onSheetChange only records what changed, as dirty flags plus one bounding block of
 * changed data cells, and post queues a single syncNow, so a burst of changes yields one set of
 * notices. syncNow applies extent changes first and then emits layout, data, header and selection
 * notices. The counts rows_ and cols_ change only inside the begin/end insert and remove calls, so
 * rowCount and columnCount stay consistent with the notices views receive.
 */
#include "platform/grid/sheet_model.h"

#include <QFont>
#include <QMetaObject>
#include <algorithm>
#include <limits>
#include <utility>

#include "platform/grid/font_map.h"

namespace tarvo::grid {
namespace {

QColor toQColor(ColorRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

Qt::Alignment toQtAlignment(int code) {
    switch (code) {
        case kAlignLeft:
            return Qt::AlignLeft | Qt::AlignVCenter;
        case kAlignCenter:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        default:
            // All alignments are vertically centred.
            return Qt::AlignRight | Qt::AlignVCenter;  // 1 and any other code
    }
}

// The data lines (model rows or columns, 0-based) that a Sheet range a .. b touches, as
// first > last when it names header lines only; -1 at either end is every line.
std::pair<int, int> dataLines(int a, int b) {
    if (a == kAll || b == kAll) return {0, std::numeric_limits<int>::max()};
    return {std::max(std::min(a, b), 1) - 1, std::max(a, b) - 1};
}

// The same rule as the header view's: kAll covers everything, and the ends may be in either order.
bool spanHas(int a, int b, int v) {
    if (a == kAll || b == kAll) return true;
    return v >= std::min(a, b) && v <= std::max(a, b);
}

}  // namespace

SheetModel::SheetModel(Sheet& sheet, QObject* parent)
    : QAbstractTableModel(parent), sheet_(sheet), rows_(sheet.MaxRows()), cols_(sheet.MaxCols()) {
    handle_ = sheet_.subscribe([this](const SheetChange& c) { onSheetChange(c); });
}

// Removes the subscription whose callback captures this model.
SheetModel::~SheetModel() { sheet_.unsubscribe(handle_); }

QColor SheetModel::selectionColor() { return QColor(204, 224, 255); }

// A flat table: only the invalid root parent has rows and columns.
int SheetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int SheetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols_;
}

bool SheetModel::inSelectedBlock(int col, int row) const {
    if (!sheet_.IsBlockSelected()) return false;
    return spanHas(sheet_.SelBlockCol(), sheet_.SelBlockCol2(), col) &&
           spanHas(sheet_.SelBlockRow(), sheet_.SelBlockRow2(), row);
}

QVariant SheetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    switch (role) {
        case Qt::DisplayRole:
            // Button and display-only cells show no text of their own.
            if (!sheet_.takesInput(col, row)) return QString();
            return QString::fromStdString(sheet_.displayText(col, row));
        case Qt::EditRole:
            return QString::fromStdString(sheet_.text(col, row));
        case Qt::FontRole:
            return drawingFont(sheet_.format(col, row));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(toQtAlignment(sheet_.format(col, row).TypeHAlign));
        case Qt::ForegroundRole:
            return toQColor(sheet_.format(col, row).ForeColor);
        case Qt::BackgroundRole: {
            // The selection colour wins over the cell's own format. A white background returns an
            // empty variant, so the view's default background is used.
            if (inSelectedBlock(col, row)) return selectionColor();
            const ColorRef back = sheet_.format(col, row).BackColor;
            if (back == kWhite) return {};
            return toQColor(back);
        }
        default:
            return {};
    }
}

bool SheetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only EditRole writes, and only when the sheet is not read-only. This method emits no
    // dataChanged of its own.
    if (!index.isValid() || role != Qt::EditRole || sheet_.readOnly()) return false;
    // Text is kept as typed; numbers stay text until something reads them. A
    // typed cell refuses what its type does not take, and keeps its text.
    const std::string text = value.toString().toStdString();
    if (!sheet_.acceptsText(index.column() + 1, index.row() + 1, text)) return false;
    return sheet_.setText(index.column() + 1, index.row() + 1, text);
}

Qt::ItemFlags SheetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Cells that do not take input stay selectable but never editable.
    if (!sheet_.readOnly() && sheet_.takesInput(index.column() + 1, index.row() + 1))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        const int col = section + 1;
        const int bands = sheet_.ColHeaderRows();
        // Role kHeaderBandRole + k gives band k's text. DisplayRole joins every band with
        // newlines, so bands "1" and "Name" give "1\nName".
        if (role >= kHeaderBandRole && role < kHeaderBandRole + bands)
            return QString::fromStdString(
                sheet_.headerDisplayText(col, kHeaderRow1 + (role - kHeaderBandRole)));
        if (role == Qt::DisplayRole) {
            QStringList lines;
            for (int k = 0; k < bands; ++k)
                lines << QString::fromStdString(sheet_.headerDisplayText(col, kHeaderRow1 + k));
            return lines.join(QLatin1Char('\n'));
        }
        if (role == Qt::FontRole) return drawingFont(sheet_.format(col, kHeaderRow1));
        return {};
    }
    const int row = section + 1;
    if (role == Qt::DisplayRole) {
        // Stored text in row-header column 0 wins. Without it, the row number is shown only when
        // the sheet's automatic row-header text is numbers.
        const std::string& stored = sheet_.text(0, row);
        if (!stored.empty()) return QString::fromStdString(stored);
        if (sheet_.RowHeadersAutoText() != kAutoTextNumbers) return QString();
        return QString::number(row);
    }
    if (role == Qt::FontRole) return drawingFont(sheet_.format(0, row));
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

// Cell and format changes widen one bounding block of data lines; firstRow_ > lastRow_ means the
// block is empty. Changes to rows 2..4 of column 1 and then to row 10 of columns 3..5 give model
// rows 1..9 and columns 0..4.
void SheetModel::onSheetChange(const SheetChange& change) {
    switch (change.kind) {
        case SheetChange::Cells:
        case SheetChange::Formats: {
            const auto [top, bottom] = dataLines(change.row1, change.row2);
            const auto [left, right] = dataLines(change.col1, change.col2);
            // A range that names header lines only adds no cells to the block.
            if (top <= bottom && left <= right) {
                if (firstRow_ > lastRow_) {
                    firstRow_ = top;
                    lastRow_ = bottom;
                    firstCol_ = left;
                    lastCol_ = right;
                } else {
                    firstRow_ = std::min(firstRow_, top);
                    lastRow_ = std::max(lastRow_, bottom);
                    firstCol_ = std::min(firstCol_, left);
                    lastCol_ = std::max(lastCol_, right);
                }
            }
            // -1 addresses data cells only; 0 and the negative header numbers
            // name the header row and the row-header column.
            auto names = [](int a) { return a <= 0 && a != kAll; };
            if (names(change.row1) || names(change.row2)) colHeadersDirty_ = true;
            if (names(change.col1) || names(change.col2)) rowHeadersDirty_ = true;
            break;
        }
        case SheetChange::Extent:
            extentDirty_ = true;
            break;
        case SheetChange::Layout:
            layoutDirty_ = true;
            break;
        case SheetChange::Selection:
            selectionDirty_ = true;
            break;
    }
    post();
}

void SheetModel::post() {
    // posted_ lets a single queued syncNow stand for any number of changes, and syncNow clears it
    // first so that changes raised during the sync queue another pass.
    if (posted_) return;
    posted_ = true;
    QMetaObject::invokeMethod(this, &SheetModel::syncNow, Qt::QueuedConnection);
}

void SheetModel::syncNow() {
    posted_ = false;
    // The extent is applied first so that the indexes built below are checked against the new
    // rows_ and cols_.
    if (extentDirty_) {
        extentDirty_ = false;
        emit extentChangeStarting();
        const int rows = sheet_.MaxRows();
        const int cols = sheet_.MaxCols();
        if (rows > rows_) {
            beginInsertRows({}, rows_, rows - 1);
            rows_ = rows;
            endInsertRows();
        } else if (rows < rows_) {
            // Shrinking removes the trailing lines, rows to rows_ - 1.
            beginRemoveRows({}, rows, rows_ - 1);
            rows_ = rows;
            endRemoveRows();
        }
        if (cols > cols_) {
            beginInsertColumns({}, cols_, cols - 1);
            cols_ = cols;
            endInsertColumns();
        } else if (cols < cols_) {
            beginRemoveColumns({}, cols, cols_ - 1);
            cols_ = cols;
            endRemoveColumns();
        }
        emit extentChangeFinished();
    }
    if (layoutDirty_) {
        layoutDirty_ = false;
        // A layout change refreshes every header section in both orientations.
        if (cols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
        if (rows_ > 0) emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
        emit sheetLayoutChanged();
    }
    if (firstRow_ <= lastRow_) {
        // One notice for the block that holds every changed cell, within the extent.
        const int top = firstRow_, bottom = std::min(lastRow_, rows_ - 1);
        const int left = firstCol_, right = std::min(lastCol_, cols_ - 1);
        // The block is reset even when nothing in it lies within the extent.
        firstRow_ = 0;
        lastRow_ = -1;
        if (top <= bottom && left <= right)
            emit dataChanged(index(top, left), index(bottom, right));
    }
    if (colHeadersDirty_) {
        colHeadersDirty_ = false;
        // A changed header cell refreshes every horizontal header section, not just the changed
        // one.
        if (cols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
    }
    if (rowHeadersDirty_) {
        rowHeadersDirty_ = false;
        if (rows_ > 0) emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
    }
    if (selectionDirty_) {
        selectionDirty_ = false;
        emit sheetSelectionChanged();
    }
}

}  // namespace tarvo::grid
