// End-to-end harness: runs the real main window headless with every dialog
// answered by a script, so that a test drives a whole command the way a user
// would and checks what the program showed and logged.
//
//   Harness h;                                    // main window after start-up
//   h.type(1, 1, "10.2"); h.type(2, 1, "9.8");    // worksheet cells
//   h.selectBlock(1, 1, 2, 5);                    // drag from (1,1) to (2,5)
//   h.ui().onForm("Selection", [](QDialog& d) {   // answer the dialog
//       h.clickButton(d, "SelOk"); });
//   h.click("mnuDotplot");                        // tool click by name
//   EXPECT_EQ(h.lastLogLine(), "...");            // session log
//   EXPECT_EQ(h.messages().back().text, "...");   // message boxes shown
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/shell/tarvo_main_mdi.h"
#include "platform/ui/scripted_ui.h"
#include "testing/qt_printers.h"

class QDialog;

namespace tarvo {
class ChildWindow;
class TarvoDoc;
}  // namespace tarvo

namespace tarvo::grid {
class Sheet;
}

namespace tarvo::testing {

class Harness {
public:
    // Starts the program: the main window with its start-up sequence run and
    // the commands of every subsystem bound. Program folder: the build's bin.
    explicit Harness(const QStringList& arguments = {},
                     const std::function<void(TarvoMainMDI&)>& beforeStartUp = {});
    ~Harness();

    TarvoMainMDI& main() { return *main_; }
    ui::ScriptedUi& ui() { return ui_; }

    // The active worksheet's grid (the start-up worksheet after start-up).
    grid::Sheet& sheet();
    void type(int col, int row, const QString& text);
    // Fills a block from rows of texts, top-left at (col, row).
    void fill(int col, int row, const std::vector<QStringList>& rows);
    // Types a column of texts from row 1 down.
    void typeColumn(int col, const QStringList& values);

    // Selections in drag order; -1 pairs as the grid reports them.
    void selectBlock(int col1, int row1, int col2, int row2);
    void selectColumns(int col1, int col2);
    void selectRows(int row1, int row2);
    void selectSheet();
    void selectCell(int col, int row);

    // Clicks a tool by name, as the dispatcher receives it from any band.
    void click(const QString& toolName);
    // Whether the placement (band, tool) is enabled / checked / visible.
    bool enabled(const QString& band, const QString& tool);
    bool checked(const QString& band, const QString& tool);
    bool visible(const QString& band, const QString& tool);
    bool bandVisible(const QString& band);

    // Session log, line by line (CR LF separated).
    QStringList log() const;
    QString lastLogLine() const;
    const std::vector<ui::MessageCall>& messages() const { return ui_.messages(); }

    // Captions of the open document and result windows, in load order.
    QStringList windowCaptions() const;
    // Closes the active child window as its close box would.
    bool closeActiveWindow();
    // Opens a second worksheet and brings the active one back to the front, its column
    // `numbersOnlyCol` taking numbers only: the windows where a refused text waits behind another.
    struct TwoWorksheets {
        TarvoDoc* first = nullptr;
        ChildWindow* second = nullptr;
    };
    TwoWorksheets secondWorksheetBehind(int numbersOnlyCol);

    // Answers every showing of the form `form`: its boxes typed, then its buttons clicked.
    void answer(const QString& form, const QStringList& clicks,
                const std::vector<std::pair<QString, QString>>& texts = {});

    // The control charts' limit dialogs and x-axis dialog, answered as they are offered.
    void answerControlDialogs();
    // Types `columns` into the design sheet in front, from its first cell, and presses the
    // button in its last cell, as the user would.
    void fillDesignSheetAndPress(const std::vector<QStringList>& columns);

    // Dialog helpers for form handlers.
    static void clickButton(QDialog& dialog, const QString& objectName);
    static void setText(QDialog& dialog, const QString& objectName, const QString& text);
    static void chooseRow(QDialog& dialog, const QString& listName, int row);

private:
    ui::ScriptedUi ui_;
    std::unique_ptr<TarvoMainMDI> main_;
};

}  // namespace tarvo::testing
