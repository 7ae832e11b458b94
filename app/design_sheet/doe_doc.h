// The design-sheet window: one grid, DOESheet, laid out by a design generator
// as the data-entry form of an experiment, with a button cell that starts the
// analysis its caption names. Every design kind (one factor, two factors,
// 2^k, the measurement-system study) uses this one window; a kind plugs in
// its generator (beginDesignSheet / showDesignSheet) and its analysis
// (registerDesignAnalysis with the window caption it gives its sheets).
#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "app/shell/child_window.h"

namespace tarvo::grid {
class Sheet;
class SheetView;
}  // namespace tarvo::grid

namespace tarvo {

class TarvoMainMDI;

class DOEDoc : public ChildWindow {
    Q_OBJECT
public:
    explicit DOEDoc(TarvoMainMDI& main, QWidget* parent = nullptr);
    ~DOEDoc() override;

    grid::Sheet& sheet() { return *sheet_; }
    const grid::Sheet& sheet() const { return *sheet_; }
    grid::SheetView* DOESheet() const { return view_; }

    void Form_Activate() override;
    void Form_Deactivate() override;
    bool Form_QueryUnload() override;
    void Form_Unload() override;

    // Grid events, under the names the rest of the program knows them by.
    void DOESheet_BlockSelected();
    void DOESheet_ButtonClicked();
    void DOESheet_Click();
    void DOESheet_KeyPress();
    void DOESheet_KeyUp(int keyCode, int shift);
    void DOESheet_LeaveCell(int newCol, int newRow);
    void DOESheet_MouseUp(int button);

    // Puts the cursor on cell (col, row), scrolled into view, with the keyboard in the grid: after
    // an analysis refused the reading there, it is typed again at once.
    void pointAtCell(int col, int row);

private:
    void Form_Initialize();

    TarvoMainMDI& main_;
    grid::SheetView* view_ = nullptr;
    grid::Sheet* sheet_ = nullptr;
    // Current cell for the format reads: set on each cell move.
    int curCol_ = 1;
    int curRow_ = 1;
};

// The program-wide state of the designs, per main window: the design sheet
// made last, the numbers of the design generated or analysed last, and the
// analyses the button cells start.
struct DesignState {
    QPointer<DOEDoc> CurrentDOESheet;
    std::optional<double> DOEReps;
    std::optional<double> DOELevelsA;
    std::optional<double> DOELevelsB;
    std::optional<double> DOEFactorCount;
};
DesignState& designState(TarvoMainMDI& main);

// The analysis a design sheet's button cell starts when the sheet's caption
// is `caption` (compared exactly); it analyses the active child window.
using DesignAnalysis = std::function<void()>;
void registerDesignAnalysis(TarvoMainMDI& main, const QString& caption, DesignAnalysis analysis);

// The set-up every design sheet gets before its layout: a new window held as
// CurrentDOESheet with its caption, a window number used up (WorkSheetCount
// + 1), the grid at font size 8.25, its working size of 100 columns by 500
// rows, and the presentation every design sheet shares (no automatic header
// numbers). Not yet shown.
DOEDoc* beginDesignSheet(TarvoMainMDI& main, const QString& caption);
// The common end: the laid-out sheet goes on screen maximised and active.
void showDesignSheet(TarvoMainMDI& main, DOEDoc& doc);

// The button row's cells: the red push button that starts the analysis, and
// the grey display-only cells beside it.
void setButtonCell(grid::Sheet& sheet, int col, int row, const QString& caption);
void setFillerCells(grid::Sheet& sheet, int col1, int col2, int row);

// The design sheet whose window is the active child, if it is one.
DOEDoc* activeDesignSheet(TarvoMainMDI& main);

}  // namespace tarvo
