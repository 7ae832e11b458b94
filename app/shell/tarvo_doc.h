// The worksheet window: one grid of cells in which the user types or pastes
// measurements; analyses read its selected block.
#pragma once

#include "app/shell/child_window.h"

namespace tarvo::grid {
class Sheet;
class SheetView;
}  // namespace tarvo::grid

namespace tarvo {

class TarvoMainMDI;

class TarvoDoc : public ChildWindow {
    Q_OBJECT
public:
    explicit TarvoDoc(TarvoMainMDI& main, QWidget* parent = nullptr);
    ~TarvoDoc() override;

    grid::Sheet& sheet() { return *sheet_; }
    const grid::Sheet& sheet() const { return *sheet_; }
    grid::SheetView* TarvoSheet() const { return view_; }

    void Form_Activate() override;
    void Form_Deactivate() override;
    bool Form_QueryUnload() override;
    void Form_Unload() override;

    // Grid events.
    void TarvoSheet_MouseUp(int button);
    void TarvoSheet_KeyUp(int keyCode, int shift);
    void TarvoSheet_LeaveCell(int newCol, int newRow);
    void TarvoSheet_BlockSelected();
    void TarvoSheet_Click();
    void TarvoSheet_KeyPress();

    // The grid settings every worksheet starts with.
    static void applyWorksheetSettings(grid::Sheet& sheet);

private:
    void Form_Initialize();
    void EnableEditTools();

    TarvoMainMDI& main_;
    grid::SheetView* view_ = nullptr;
    grid::Sheet* sheet_ = nullptr;
    // Current cell for format reads: set on each cell move.
    int curCol_ = 1;
    int curRow_ = 1;
};

}  // namespace tarvo
