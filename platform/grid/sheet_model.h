// The item-model face of a Sheet, for Qt's views. It answers only what a view
// asks for (the visible cells), reads the Sheet live, and folds any number of
// sheet changes into one notification per turn of the event loop, so that
// filling a million cells costs the view one repaint. The notice names the
// block of cells that changed: a view refreshes what lies in it, open cell
// editors included.
#pragma once

#include <QAbstractTableModel>
#include <QColor>

#include "platform/grid/sheet.h"

namespace tarvo::grid {

class SheetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Model row i is sheet row i + 1, model column j sheet column j + 1; the
    // header rows and the row-header column are the view's headers.
    explicit SheetModel(Sheet& sheet, QObject* parent = nullptr);
    ~SheetModel() override;

    // The first header band's role; band k (0 = row -1000) is kHeaderBandRole + k.
    static constexpr int kHeaderBandRole = Qt::UserRole + 100;
    // Background of the cells in the selected block.
    static QColor selectionColor();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    Sheet& sheet() const { return sheet_; }
    // Whether a sheet cell lies in the selected block.
    bool inSelectedBlock(int col, int row) const;

    // Delivers the pending sheet changes now instead of at the next turn of
    // the event loop.
    void syncNow();

signals:
    // Widths, heights, hidden columns or header settings changed.
    void sheetLayoutChanged();
    // The block or the active cell changed.
    void sheetSelectionChanged();
    // Around the row and column insertions and removals that follow a change
    // of MaxRows/MaxCols: moves of the current index in between are not the
    // user's.
    void extentChangeStarting();
    void extentChangeFinished();

private:
    void onSheetChange(const SheetChange& change);
    void post();

    Sheet& sheet_;
    int handle_ = 0;
    int rows_ = 0;
    int cols_ = 0;
    bool posted_ = false;
    // The model rows and columns of the cells changed since the last notice; empty while
    // firstRow_ > lastRow_. Kept unclamped: the extent may grow before the notice goes out.
    int firstRow_ = 0, lastRow_ = -1, firstCol_ = 0, lastCol_ = -1;
    bool colHeadersDirty_ = false;
    bool rowHeadersDirty_ = false;
    bool extentDirty_ = false;
    bool layoutDirty_ = false;
    bool selectionDirty_ = false;
};

}  // namespace tarvo::grid
