// The main window: MDI frame, command bar, session log, the program-wide
// state, the dispatcher and the commands of the frame itself.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "app/shell/class_module.h"
#include "app/shell/command_table.h"
#include "app/shell/normalise_selection.h"

class QMdiArea;
class QMdiSubWindow;

namespace tarvo {

class ChildWindow;
class CommandBar;
class HelpWindow;
class LoddingForm;
class Selection;
class SessionDoc;
class TarvoDoc;
class Tool;

class TarvoMainMDI : public QMainWindow {
    Q_OBJECT
public:
    // The program folder holds the style sheet and the help file.
    explicit TarvoMainMDI(QString programFolder, QWidget* parent = nullptr);
    ~TarvoMainMDI() override;

    // The start-up sequence; arguments are the program's command-line
    // arguments without the program name.
    void MDIForm_Load(const QStringList& arguments = {});

    // --- Program-wide state ----------------------------------------------
    // The document caption: "Tarvo 2.0" while no document is named, else the
    // document's path. The title bar shows it, followed by " - [window]"
    // while a maximised window fills the window area; what the window area
    // itself writes into the title bar never changes it.
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);
    ClassModule& state() { return state_; }
    NormalisedSelection& selection() { return sel_; }
    const NormalisedSelection& selection() const { return sel_; }
    CommandTable& commands() { return commands_; }
    CommandBar& TarvoMDI() { return *bar_; }
    QMdiArea* mdiArea() const { return mdi_; }
    SessionDoc* session() const { return session_; }
    LoddingForm* splash() const { return splash_; }
    int WorkSheetCount = 0;
    QPointer<TarvoDoc> CurrentWorkSheet;
    bool FontListsFilled = false;
    QString helpFile() const { return helpFile_; }
    QString programFolder() const { return programFolder_; }
    // Where a file dialog starts: the folder of the last file used through one, else the
    // document's folder, else the home folder; never the program's own folder.
    QString fileDialogFolder() const;
    // A file chosen in a file dialog: later dialogs start in its folder.
    void noteFileUsed(const QString& path);

    // Opens a document named on the command line; bound by the document
    // commands. Returns false when the document could not be opened.
    std::function<bool(const QString& path)> FileOpenFromCommand;
    // The rename dialogs and the two-way dialog, bound by their owners.
    std::function<void()> showWorkSheetNameDialog;
    std::function<void()> showHeaderNameDialog;
    std::function<void()> showSelection2;

    // --- Windows -----------------------------------------------------------
    // Adds a document or result window to the MDI area and registers it;
    // with `show` it is shown (maximised or not) and made active.
    QMdiSubWindow* addChildWindow(ChildWindow* window, bool maximised, bool show = true);
    // Document and result windows in load order.
    const std::vector<ChildWindow*>& childWindows() const { return windows_; }
    ChildWindow* activeChild() const;
    // The window whose handle equals ActiveDocHwnd, if it is still open.
    ChildWindow* activeDocument() const;
    TarvoDoc* activeWorkSheet() const;
    void activateChild(ChildWindow* window);

    // --- Session log -------------------------------------------------------
    void AppendSessionText(const QString& message);
    QString sessionText() const;
    void ToggleSessionWindow();

    // --- Worksheets ----------------------------------------------------------
    void NewWorkSheetCommand();
    TarvoDoc* NewWorkSheet();
    void CreateFirstWorkSheet();
    // The reset after the last document or result window; `closing` is the
    // window whose close request calls it.
    void EnterNoDocumentState(ChildWindow* closing);

    // --- Dispatcher and frame commands ------------------------------------
    void TarvoMDI_ToolClick(const Tool& tool);
    // Clicks a tool by name, as a menu or toolbar click would.
    void clickTool(const QString& name);
    void ExitApplication();
    void ToggleStandardToolbar();
    void ToggleFormatToolbar();
    void ToggleStatusBar();
    void SyncViewMenuChecks();
    void TileHorizontal();
    void TileVertical();
    void CascadeWindows();
    void ArrangeMinimizedWindows();
    void HelpContents();
    void ShowInformation();
    void ShowDeveloperInfo();
    void SelectAll();
    void RenameWorkSheet();
    void RenameColumnTitle();
    void StartCalculator();
    void StartTextEditor();
    void FillFontCombos();
    void ApplyFontCombo(const QString& toolName);

    // --- Selection -----------------------------------------------------------
    // Normalises the active worksheet's selection into selection(); shows the
    // refusal and returns false when the selection is refused.
    bool normaliseSelection(const SelectionRules& rules);
    void ShowVariableSelection();
    // The two-column dialog, loaded on first use.
    Selection& selectionDialog();
    bool selectionDialogLoaded() const { return selection_ != nullptr; }
    // Title of column c of the active worksheet's normalised block.
    QString columnTitle(int col) const;

    // True once the user confirmed quitting.
    bool quitConfirmed() const { return quitConfirmed_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void dockSessionWindow(bool visible);
    void showCaption();
    TarvoDoc* createWorkSheet();
    void onSubWindowActivated(QMdiSubWindow* sub);
    bool onChildCloseRequest(ChildWindow* window);
    // Commits the cell being typed in, in the active window or, for a command on the whole
    // document, in every window; false when a cell refuses what was typed there.
    bool commitTypedEntry(bool everyWindow = false);
    // Gives the keyboard to the active window: to the editor of a refused text, else to the widget
    // there that had it last, else to its grid.
    void keyboardToActiveWindow();
    // What the status bar shows while no menu speaks there: why a text waiting in the window in
    // front was refused, else nothing.
    QString restingStatus() const;
    void bindFrameCommands();
    void unloadSelectionDialog();
    bool askQuit();

    QString programFolder_;
    QString helpFile_;
    QString lastFileFolder_;
    QString caption_;
    bool showingCaption_ = false;
    ClassModule state_;
    NormalisedSelection sel_;
    CommandTable commands_;
    std::unique_ptr<CommandBar> bar_;
    QMdiArea* mdi_ = nullptr;
    SessionDoc* session_ = nullptr;
    LoddingForm* splash_ = nullptr;
    HelpWindow* help_ = nullptr;
    Selection* selection_ = nullptr;
    std::vector<ChildWindow*> windows_;
    QPointer<ChildWindow> activeChild_;
    bool quitConfirmed_ = false;
    // Watches the menu bar for the keyboard it keeps (owned by the menu bar).
    QObject* menuBarKeyboard_ = nullptr;
    friend class ChildCloseFilter;
    friend class MenuBarKeyboard;
};

}  // namespace tarvo
