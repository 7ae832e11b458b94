/*
 * Drives the whole program through a Harness and checks the document commands, the worksheet
 * import and export, and the Access import as a user meets them. Each test gives the harness its
 * answers to file dialogs, messages and forms before the click that asks for them. It then checks
 * the recorded file requests, messages, window captions, sheet cells and file bytes. Documents are
 * saved and reopened as real files in temporary folders, each exchange filter is written and read
 * back, and the Access tests read fixture databases found through TARVO_FIXTURES.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "app/document/document_archive.h"
#include "app/document/file_commands.h"
#include "app/document/window_store.h"
#include "app/shell/bar_access.h"
#include "app/shell/child_window.h"
#include "app/shell/lodding_form.h"
#include "app/shell/tarvo_doc.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_model.h"
#include "platform/grid/sheet_view.h"
#include "platform/gridio/access_reader.h"
#include "platform/gridio/cell_table.h"
#include "platform/gridio/grid_file.h"
#include "platform/gridio/xls_reader.h"
#include "testing/harness.h"
#include "testing/typing_pace.h"

namespace tarvo::document {
namespace {

using testing::Harness;
using Rows = std::vector<std::vector<std::string>>;

// Message texts matched exactly against what the program shows. The refusals built from
// kCannotSave, kCannotOpen and kWindowsStayOpen end with "\r\n" and the path, as the tests below
// assemble them.
const QString kAlreadyOpen = QStringLiteral("선택하신 파일이 현재 열려져 있습니다");
const QString kCloseQuestion =
    QStringLiteral("열려있는 창이 있습니다\r\n\r기존의 모든 창이 닫히고 삭제됩니다");
const QString kNothingToSave = QStringLiteral("저장할 WorkSheet 또는 결과 창이 없습니다");
const QString kCannotSave = QStringLiteral("문서 파일을 저장할 수 없습니다");
const QString kCannotOpen = QStringLiteral("문서 파일을 열 수 없습니다");
const QString kWindowsStayOpen =
    QStringLiteral("열려있는 창을 닫을 수 없어 문서 파일을 열지 않았습니다");

// The Access import's helper is built into the program's folder, not beside
// the tests.
const bool kAccessReaderSet = [] {
    // Runs during static initialisation, before any test starts, so every Harness's Access import
    // uses the built helper. The bool only exists to make the call happen.
    gridio::setAccessReaderProgram(QStringLiteral(TARVO_ACCESS_READER));
    return true;
}();

QString fixture(const QString& relative) {
    // With TARVO_FIXTURES unset the result starts at "/", for example "/excel/ragged.xls", and the
    // fixture is not found.
    return QString::fromLocal8Bit(qgetenv("TARVO_FIXTURES")) + QLatin1Char('/') + relative;
}

QByteArray readAll(const QString& path) {
    // A missing file and an empty one both give an empty array, so the byte comparisons below
    // treat the two alike.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // ASSERT_TRUE in a void helper returns from this helper only; the calling test goes on after a
    // failed open.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

grid::Sheet& sheetOf(Harness& h, int index) {
    // The index follows childWindows(), which after an open lists the worksheet saved last first.
    // The window at that index must be a worksheet.
    return qobject_cast<TarvoDoc*>(h.main().childWindows().at(static_cast<std::size_t>(index)))
        ->sheet();
}

void saveAs(Harness& h, const QString& path) {
    // The answer, with filter 0, is given before the click that asks for it.
    h.ui().answerSaveFile(ui::FileAnswer{path, 0});
    h.click(QStringLiteral("mnuSaveAs"));
}

void open(Harness& h, const QString& path) {
    h.ui().answerOpenFile(ui::FileAnswer{path, 0});
    h.click(QStringLiteral("mnuOpen"));
}

TEST(DocumentCommands, SaveAndOpenRebuildWorksheetsInListingOrder) {
    QTemporaryDir dir;
    const QString path = dir.filePath("측정 문서.tvo");
    Harness h;
    // The first worksheet gets data, a column title in the second header row and a bold cell, so
    // the reopened copy can be checked for all three.
    h.fill(1, 1, {{"1.5", "가"}, {"2", "나"}});
    h.sheet().setText(1, grid::kHeaderRow2, "두께");
    h.sheet().setFontBold(1, 1, true);
    h.click(QStringLiteral("mnuNew"));
    h.type(3, 3, "x");
    // A caption no file name could hold.
    h.main().activeChild()->setCaption(QStringLiteral("측정 a/b:c"));

    h.ui().answerSaveFile(ui::FileAnswer{path, 0});
    h.click(QStringLiteral("mnuSave"));
    // The first Save of an unnamed document asks for a file, so this is the only request so far.
    ASSERT_EQ(h.ui().fileRequests().size(), 1u);
    EXPECT_EQ(h.ui().fileRequests().back().title, QStringLiteral("저장"));
    EXPECT_EQ(h.ui().fileRequests().back().filter, QStringLiteral("Tarvo 2.0 파일(*.tvo)"));
    EXPECT_EQ(h.main().caption(), path);
    EXPECT_EQ(h.main().state().DocumentPath, path);

    // A named document is saved again without a dialog or a question.
    h.type(3, 4, "y");
    const std::size_t messages = h.messages().size();
    h.click(QStringLiteral("mnuSave"));
    EXPECT_EQ(h.ui().fileRequests().size(), 1u);
    EXPECT_EQ(h.messages().size(), messages);

    // Opening the document that is already open only reports kAlreadyOpen and keeps both windows.
    open(h, path);
    EXPECT_EQ(h.messages().back().text, kAlreadyOpen);
    EXPECT_EQ(h.windowCaptions().size(), 2);

    const QString other = dir.filePath("other.tvo");
    saveAs(h, other);
    // Save As offers a different filter text from Save's dialog.
    EXPECT_EQ(h.ui().fileRequests().back().filter, QStringLiteral("Tarvo2 파일(*.tvo)"));
    h.type(9, 9, "changed after the save");
    // Text typed after the Save As makes the open ask kCloseQuestion first, titled with the open
    // command's name.
    open(h, path);
    EXPECT_EQ(h.messages().back().text, kCloseQuestion);
    EXPECT_EQ(h.messages().back().title, QStringLiteral("열기"));

    // The worksheet saved last comes first.
    EXPECT_EQ(h.windowCaptions(),
              (QStringList{QStringLiteral("측정 a/b:c"), QStringLiteral("WorkSheet 1")}));
    EXPECT_EQ(h.main().caption(), path);
    EXPECT_EQ(h.main().state().DocumentPath, path);
    EXPECT_EQ(h.main().state().DocumentFolder, dir.path() + QLatin1Char('/'));
    // Cell (3,4) holds the "y" of the second Save. Cell (9,9) is empty because its text was typed
    // after the last save to path.
    EXPECT_EQ(sheetOf(h, 0).text(3, 4), "y");
    EXPECT_EQ(sheetOf(h, 0).text(9, 9), "");
    grid::Sheet& first = sheetOf(h, 1);
    EXPECT_EQ(gridio::readDataCells(first).toRows(), (Rows{{"1.5", "가"}, {"2", "나"}}));
    EXPECT_EQ(first.text(1, grid::kHeaderRow2), "두께");
    EXPECT_TRUE(first.format(1, 1).FontBold);
    // The running count is not the document's.
    h.click(QStringLiteral("mnuNew"));
    // The running count had reached 2 before the open, so the next new worksheet is numbered 3
    // although the document brought its own two.
    EXPECT_EQ(h.windowCaptions().back(), QStringLiteral("WorkSheet 3"));
    // Nothing but the two documents was written into the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// A value typed into a cell without Enter is part of the sheet a command acts on, however the
// command is given: saved by Ctrl+S, by the tool and by Save As, asked about when its window
// closes. The cursor stays on the cell, and the next value typed there starts afresh. A text
// the cell refuses stops the command and stays in its editor.
TEST(DocumentCommands, CommandsActOnTheValueBeingTyped) {
    QTemporaryDir dir;
    const QString path = dir.filePath("typed.tvo");
    const QString other = dir.filePath("other.tvo");
    Harness h;
    h.main().show();
    h.main().activateWindow();
    // Keys go to the focused widget, so the main window must be active before typing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.main()));
    grid::SheetView* view = nullptr;
    // Model indexes count from 0 and cells from 1, so cell (col,row) is index (row−1, col−1). The
    // assertion confirms that an editor is open, that is, the text is still uncommitted.
    const auto startTyping = [&](int col, int row, const QString& text) {
        view = qobject_cast<TarvoDoc*>(h.main().activeChild())->TarvoSheet();
        view->setFocus();
        view->setCurrentIndex(view->sheetModel()->index(row - 1, col - 1));
        ASSERT_TRUE(testing::typeAtPace(text, 0));
        ASSERT_NE(view->indexWidget(view->currentIndex()), nullptr);
    };
    const auto ctrlS = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    };
    // After the command, the value must be in the sheet, the editor must be gone and the active
    // cell must be unchanged.
    const auto committedAt = [&](int col, int row, const char* text) {
        QApplication::processEvents();
        EXPECT_EQ(view->sheet().text(col, row), text);
        EXPECT_EQ(view->indexWidget(view->currentIndex()), nullptr);
        EXPECT_EQ(std::pair(view->sheet().ActiveCol(), view->sheet().ActiveRow()),
                  std::pair(col, row));
    };

    startTyping(1, 1, QStringLiteral("77.7"));
    h.ui().answerSaveFile(ui::FileAnswer{path, 0});
    ctrlS();
    EXPECT_EQ(h.ui().fileRequests().size(), 1u);
    committedAt(1, 1, "77.7");
    // The next typing starts a fresh editor holding "55", not "77.755".
    ASSERT_TRUE(testing::typeAtPace(QStringLiteral("55"), 0));
    EXPECT_EQ(qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex()))->text(), "55");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    startTyping(1, 2, QStringLiteral("12.5"));
    h.click(QStringLiteral("mnuSave"));
    committedAt(1, 2, "12.5");

    // Refused: nothing is written, the text waits in its editor.
    grid::CellTypeSettings number;
    number.CellType = grid::kCellTypeNumber;
    // Column 2 becomes a number column, so "12abc" typed there is refused.
    view->sheet().setCellType(2, grid::kAll, 2, grid::kAll, number);
    const QByteArray saved = readAll(path);
    const int beeps = h.ui().beeps();
    startTyping(2, 1, QStringLiteral("12abc"));
    ctrlS();
    EXPECT_EQ(readAll(path), saved);
    // The refusal costs exactly one beep, and the file keeps its earlier bytes.
    EXPECT_EQ(h.ui().beeps(), beeps + 1);
    auto* refused = qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex()));
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->text(), "12abc");
    EXPECT_EQ(view->sheet().text(2, 1), "");
    QTest::keyClick(refused, Qt::Key_Escape);

    // A new worksheet with one value being typed is not closed without the question.
    h.click(QStringLiteral("mnuNew"));
    startTyping(3, 3, QStringLiteral("3.5"));
    // Cancel to the close question keeps the window, yet the value is committed all the same.
    h.ui().answerMessage(ui::Answer::Cancel);
    EXPECT_FALSE(h.closeActiveWindow());
    EXPECT_TRUE(h.messages().back().text.contains(QStringLiteral("자료가 있습니다")));
    committedAt(3, 3, "3.5");

    startTyping(3, 4, QStringLiteral("9.25"));
    saveAs(h, other);
    committedAt(3, 4, "9.25");

    open(h, path);
    ASSERT_EQ(h.windowCaptions().size(), 1);
    EXPECT_EQ(sheetOf(h, 0).text(1, 1), "77.7");
    EXPECT_EQ(sheetOf(h, 0).text(1, 2), "12.5");
    open(h, other);
    ASSERT_EQ(h.windowCaptions().size(), 2);
    // The order of the two reopened worksheets is not pinned here; the test finds the one holding
    // 3.5.
    const bool newFirst = sheetOf(h, 0).text(3, 3) == "3.5";
    EXPECT_EQ(sheetOf(h, newFirst ? 0 : 1).text(3, 3), "3.5");
    EXPECT_EQ(sheetOf(h, newFirst ? 0 : 1).text(3, 4), "9.25");
}

// Shows the program with 1.5 typed in its worksheet and saved as `path`, the document named.
void showSavedDocument(Harness& h, const QString& path) {
    // Shown and active, so that keyboard typing later in the test reaches the focused editor.
    h.main().show();
    h.main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.main()));
    h.type(1, 1, "1.5");
    saveAs(h, path);
}

// A text refused in a window that is not in front stops every command on the whole document:
// nothing is saved, no document opens, the program does not quit; the window comes forward with
// the editor and its reason. Once the text is given up the commands go on, and a document opened
// then holds its own windows only.
TEST(DocumentCommands, ARefusedTextInAnyWindowStopsTheCommandsOnTheWholeDocument) {
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.tvo");
    Harness h;
    showSavedDocument(h, path);
    const QString current = dir.filePath("current.tvo");
    // From here on "current.tvo" is the document's name, and its bytes are the reference for
    // "nothing saved".
    saveAs(h, current);  // the document named now
    const QByteArray saved = readAll(current);
    ASSERT_FALSE(saved.isEmpty());

    const auto [first, second] = h.secondWorksheetBehind(2);
    ASSERT_NE(first, nullptr);
    grid::SheetView* view = first->TarvoSheet();
    view->setFocus();
    // Index (1,1) is cell (2,2). With Enter, the refused "abc" stays in its editor, as the next
    // assertion requires.
    view->setCurrentIndex(view->sheetModel()->index(1, 1));
    ASSERT_TRUE(testing::typeAtPace(QStringLiteral("abc\r"), 0));
    const auto refusedEditor = [&] {
        return qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex()));
    };
    ASSERT_NE(refusedEditor(), nullptr);

    // Every command that saves, opens or quits, including the main window's own close box.
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"Save", [&] { h.click(QStringLiteral("mnuSave")); }},
        {"Save As", [&] { h.click(QStringLiteral("mnuSaveAs")); }},
        {"Open", [&] { h.click(QStringLiteral("mnuOpen")); }},
        {"Exit", [&] { h.click(QStringLiteral("mnuExit")); }},
        {"the main window's close box", [&] { h.main().close(); }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        // The second worksheet is brought forward before each command, so the refusal has to bring
        // the first one back.
        h.main().activateChild(second);
        const std::size_t requests = h.ui().fileRequests().size();
        const std::size_t messages = h.messages().size();
        const int beeps = h.ui().beeps();
        command();
        QApplication::processEvents();
        EXPECT_EQ(h.ui().fileRequests().size(), requests);
        EXPECT_EQ(h.messages().size(), messages);
        EXPECT_EQ(h.ui().beeps(), beeps + 1);
        EXPECT_TRUE(h.main().isVisible());
        EXPECT_EQ(h.windowCaptions().size(), 2);
        EXPECT_EQ(h.main().activeChild(), first);
        ASSERT_NE(refusedEditor(), nullptr);
        EXPECT_EQ(refusedEditor()->text(), "abc");
        EXPECT_TRUE(refusedEditor()->hasFocus());
        // The status bar shows the same reason the view keeps as pendingRefusal.
        EXPECT_EQ(h.main().statusBar()->currentMessage(), view->pendingRefusal());
        EXPECT_EQ(readAll(current), saved);
    }

    // Reached by a way round the commands, the open still never rebuilds the document beside a
    // window that stayed.
    h.main().activateChild(second);
    h.ui().answerOpenFile(ui::FileAnswer{path, 0});
    (*h.main().commands().command("mnuOpen"))();
    QApplication::processEvents();
    ASSERT_FALSE(h.messages().empty());
    EXPECT_EQ(h.messages().back().text, kWindowsStayOpen + QStringLiteral("\r\n") + path);
    EXPECT_EQ(h.windowCaptions(), QStringList{first->caption()});
    // The flag set for closing without questions does not outlive the open that gave up.
    EXPECT_FALSE(h.main().state().CloseWithoutAsking);

    // Escape gives up the text. The open then replaces every window with the saved document, which
    // holds only 1.5 and none of the abandoned cell (2,2).
    QTest::keyClick(refusedEditor(), Qt::Key_Escape);
    open(h, path);
    EXPECT_EQ(h.windowCaptions(), QStringList{QStringLiteral("WorkSheet 1")});
    EXPECT_EQ(sheetOf(h, 0).text(1, 1), "1.5");
    EXPECT_EQ(sheetOf(h, 0).text(2, 2), "");
}

// A refused text stops the save wherever it waits, in sight: in a minimised window, which comes
// back to its size, and in a text whose last syllable is still being composed, which joins it
// and is judged with it.
TEST(DocumentCommands, ARefusedTextIsFoundAndShownWhereverItWaits) {
    for (const bool minimised : {true, false}) {
        SCOPED_TRACE(minimised ? "minimised window" : "syllable being composed");
        QTemporaryDir dir;
        const QString path = dir.filePath("kept.tvo");
        Harness h;
        showSavedDocument(h, path);
        const QByteArray saved = readAll(path);
        const auto [first, second] = h.secondWorksheetBehind(2);
        ASSERT_NE(first, nullptr);
        grid::SheetView* view = first->TarvoSheet();
        view->setFocus();
        view->setCurrentIndex(view->sheetModel()->index(1, 1));
        // The minimised case commits "abc" with Enter, so it is refused at once. The composing
        // case types "12" and then composes a syllable, so nothing is refused yet.
        ASSERT_TRUE(
            testing::typeAtPace(minimised ? QStringLiteral("abc\r") : QStringLiteral("12"), 0));
        auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex()));
        ASSERT_NE(editor, nullptr);
        if (minimised) {
            first->frame()->showMinimized();
            h.main().activateChild(second);
            QApplication::processEvents();
            ASSERT_TRUE(first->frame()->isMinimized());
            ASSERT_EQ(h.main().activeChild(), second);
        } else {
            // Composing leaves the editor's committed text at "12" and no pending refusal, so the
            // save itself must take in the syllable.
            h.ui().compose(*editor, QStringLiteral("ㄱ"));
            ASSERT_EQ(editor->text(), "12");
            ASSERT_TRUE(view->pendingRefusal().isEmpty());
        }
        const int beeps = h.ui().beeps();
        h.click(QStringLiteral("mnuSave"));
        QApplication::processEvents();
        EXPECT_EQ(readAll(path), saved);
        EXPECT_EQ(h.ui().beeps(), beeps + 1);
        EXPECT_EQ(h.main().activeChild(), first);
        // The minimised window is restored and brought forward, with its editor visible and
        // focused.
        EXPECT_FALSE(first->frame()->isMinimized());
        EXPECT_TRUE(editor->isVisible());
        EXPECT_TRUE(editor->hasFocus());
        EXPECT_EQ(editor->text(), minimised ? QStringLiteral("abc") : QStringLiteral("12ㄱ"));
        EXPECT_EQ(first->sheet().text(2, 2), "");
    }
}

// File dialogs start where the user works: at first the home folder, after a file was chosen
// in its folder, never in the program's own folder.
TEST(DocumentCommands, FileDialogsStartInTheFolderOfTheLastFileElseHome) {
    QTemporaryDir dir;
    Harness h;
    h.type(1, 1, "1");
    // No answer is given, so the dialog is cancelled; only its starting folder is checked.
    h.click(QStringLiteral("mnuOpen"));  // cancelled
    ASSERT_EQ(h.ui().fileRequests().size(), 1u);
    EXPECT_EQ(h.ui().fileRequests().back().dir, QDir::homePath());
    EXPECT_NE(h.ui().fileRequests().back().dir, h.main().programFolder());

    saveAs(h, dir.filePath("a.tvo"));
    h.click(QStringLiteral("mnuOpen"));
    // Once a file was saved in the folder, both the open dialog and the import dialog start there.
    EXPECT_EQ(h.ui().fileRequests().back().dir, dir.path());
    h.click(QStringLiteral("mnuDataImport"));
    EXPECT_EQ(h.ui().fileRequests().back().dir, dir.path());
}

// A ChildWindow whose whole content is its parts, which the store below writes and rebuilds
// unchanged.
class StandIn : public ChildWindow {
public:
    std::vector<QByteArray> parts;
};

TEST(DocumentCommands, ResultWindowsPlugInThroughTheirStore) {
    WindowStore store;
    // The store's save hands over the parts as they are. parse returns a builder that makes a new
    // window with those parts and adds it to the main window.
    store.save = [](ChildWindow& w, QString*) -> std::optional<std::vector<QByteArray>> {
        return static_cast<StandIn&>(w).parts;
    };
    store.parse = [](const std::vector<QByteArray>& parts,
                     QString*) -> std::optional<WindowBuilder> {
        return WindowBuilder(
            [parts](TarvoMainMDI& main, WindowKind, const QString&) -> ChildWindow* {
                auto* w = new StandIn;
                w->parts = parts;
                main.addChildWindow(w, false);
                return w;
            });
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("chart.tvo");
    Harness h;
    // After start-up, which registers the real stores.
    ASSERT_TRUE(registerWindowStore(WindowKind::BothCharts, store));
    h.type(1, 1, "5");
    auto* chart = new StandIn;
    chart->setKind(WindowKind::BothCharts);
    chart->setCaption(QStringLiteral("X-R 관리도"));
    chart->parts = {"upper chart", "lower chart", "table"};
    h.main().addChildWindow(chart, false);
    saveAs(h, path);
    h.main().setCaption(QStringLiteral("Tarvo 2.0"));
    open(h, path);

    // The chart window, added last, comes first after the open, ahead of the worksheet.
    ASSERT_EQ(h.windowCaptions(),
              (QStringList{QStringLiteral("X-R 관리도"), QStringLiteral("WorkSheet 1")}));
    auto* rebuilt = dynamic_cast<StandIn*>(h.main().childWindows().front());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->kind(), WindowKind::BothCharts);
    // Both the kind and every part come back in their order.
    EXPECT_EQ(rebuilt->parts, (std::vector<QByteArray>{"upper chart", "lower chart", "table"}));
}

TEST(DocumentCommands, SaveRefusalsLeaveTheOldFileAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.tvo");
    // An existing file whose bytes each refusal below must leave untouched.
    writeFile(path, "the user's old document");
    Harness h;
    h.type(1, 1, "1");

    // No to the question.
    h.ui().answerSaveFile(ui::FileAnswer{path, 0});
    h.ui().answerMessage(ui::Answer::No);
    h.click(QStringLiteral("mnuSave"));
    EXPECT_EQ(h.messages().back().text, path + QStringLiteral(" 은 이미있습니다. 바꾸시겠습니까?"));
    // The replace question of Save carries no icon, unlike the export's warning.
    EXPECT_EQ(h.messages().back().icon, ui::Icon::None);
    EXPECT_EQ(readAll(path), "the user's old document");
    // The document stays unnamed, so the title bar keeps the program's name.
    EXPECT_EQ(h.main().caption(), QStringLiteral("Tarvo 2.0"));

    // A window whose store fails: the whole save is refused.
    WindowStore failing;
    failing.save = [](ChildWindow&, QString* error) -> std::optional<std::vector<QByteArray>> {
        if (error) *error = QStringLiteral("no design");
        return std::nullopt;
    };
    failing.parse = [](const std::vector<QByteArray>&, QString*) -> std::optional<WindowBuilder> {
        return std::nullopt;
    };
    // One window whose store fails is enough to refuse the whole save, even though the worksheet
    // could be stored.
    ASSERT_TRUE(registerWindowStore(WindowKind::DesignSheet, failing));
    auto* design = new StandIn;
    design->setKind(WindowKind::DesignSheet);
    h.main().addChildWindow(design, false);
    h.ui().answerSaveFile(ui::FileAnswer{path, 0});
    h.click(QStringLiteral("mnuSave"));
    EXPECT_EQ(h.messages().back().text, kCannotSave + QStringLiteral("\r\n") + path);
    EXPECT_EQ(readAll(path), "the user's old document");
    design->requestClose();

    // Nothing left to store: refused, the file stays.
    while (!h.main().childWindows().empty()) {
        // The flag is set again before each close, so no close asks a question.
        h.main().state().CloseWithoutAsking = true;
        h.main().childWindows().front()->requestClose();
    }
    h.ui().answerSaveFile(ui::FileAnswer{path, 0});
    h.click(QStringLiteral("mnuSaveAs"));
    EXPECT_EQ(h.messages().back().text, kNothingToSave);
    EXPECT_EQ(readAll(path), "the user's old document");
    // A refused Save As names no document.
    EXPECT_TRUE(h.main().state().DocumentPath.isEmpty());
}

TEST(DocumentCommands, AFailedOpenKeepsEveryWindowAndThePath) {
    QTemporaryDir dir;
    Harness h;
    h.type(1, 1, "mine");
    const QString good = dir.filePath("good.tvo");
    saveAs(h, good);

    // An intact grid image of an empty sheet. The copy below has its last byte's lowest bit
    // flipped, so it is damaged.
    const QByteArray grid = gridio::saveSheetToBytes(grid::Sheet());
    const auto archive = [](std::vector<ArchiveMember> members) { return *buildArchive(members); };
    QByteArray damagedPart = grid;
    damagedPart[damagedPart.size() - 1] =
        static_cast<char>(damagedPart[damagedPart.size() - 1] ^ 1);
    // Each file fails in a different way: plain text, a good document cut short, member names that
    // point out of the folder or start at the root, a shorter name, a damaged member behind a good
    // one, and no file at all.
    const struct {
        const char* file;
        QByteArray bytes;
    } cases[] = {
        {"text.tvo", "plain text, no archive"},
        {"truncated.tvo", readAll(good).left(readAll(good).size() - 10)},
        {"escape.tvo", archive({{"4../../escapeABCD1234.tmp", grid}})},
        {"absolute.tvo", archive({{"4/tmp/escapeABCD1234.tmp", grid}})},
        {"short.tvo", archive({{"4ABCD123.tmp", grid}})},
        {"damaged.tvo",
         archive({{"4WorkSheet 9ABCD1234.tmp", grid}, {"4WorkSheet 8ABCD1234.tmp", damagedPart}})},
        {"missing.tvo", QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(QString::fromUtf8(c.file));
        // The "missing" case writes nothing, so the open meets no file.
        if (!c.bytes.isEmpty()) writeFile(path, c.bytes);
        const QStringList before =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const std::size_t messages = h.messages().size();
        open(h, path);
        // A failed open asks no question and shows exactly one message, even with a saved window
        // open.
        ASSERT_EQ(h.messages().size(), messages + 1);  // no question, one message
        EXPECT_EQ(h.messages().back().text, kCannotOpen + QStringLiteral("\r\n") + path);
        EXPECT_EQ(h.windowCaptions(), QStringList{QStringLiteral("WorkSheet 1")});
        EXPECT_EQ(h.sheet().text(1, 1), "mine");
        EXPECT_EQ(h.main().caption(), good);
        EXPECT_EQ(h.main().state().DocumentPath, good);
        // The folder lists the same entries afterwards, so the open left no file behind.
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            before);
    }
    // Nothing appeared next to the temporary folder either.
    EXPECT_FALSE(QFile::exists(dir.filePath("../escapeABCD1234.tmp")));

    // Cancel on the question changes nothing either.
    const QString other = dir.filePath("other.tvo");
    QFile::copy(good, other);
    // Cancel to kCloseQuestion keeps the name, the caption and the cell.
    h.ui().answerMessage(ui::Answer::Cancel);
    open(h, other);
    EXPECT_EQ(h.messages().back().text, kCloseQuestion);
    EXPECT_FALSE(h.main().state().CloseWithoutAsking);
    EXPECT_EQ(h.main().caption(), good);
    EXPECT_EQ(h.sheet().text(1, 1), "mine");
}

TEST(DocumentCommands, CommandLineOpensADocumentOrKeepsTheStartUpWorksheet) {
    QTemporaryDir dir;
    const QString path = dir.filePath("from command line.tvo");
    {
        Harness h;
        h.type(2, 2, "saved");
        h.main().activeChild()->setCaption(QStringLiteral("공정 A"));
        saveAs(h, path);
    }
    // The path is given both as it is and wrapped in double quotes, and both forms must open the
    // document.
    for (const QString& argument : {path, QLatin1Char('"') + path + QLatin1Char('"')}) {
        Harness h(QStringList{argument});
        EXPECT_EQ(h.windowCaptions(), QStringList{QStringLiteral("공정 A")});
        EXPECT_EQ(h.sheet().text(2, 2), "saved");
        EXPECT_EQ(h.main().caption(), path);
        EXPECT_EQ(h.main().state().DocumentPath, path);
    }
    // A path that names no file keeps the start-up worksheet and reports kCannotOpen.
    Harness failed(QStringList{dir.filePath("missing.tvo")});
    EXPECT_EQ(failed.windowCaptions(), QStringList{QStringLiteral("WorkSheet 1")});
    EXPECT_EQ(failed.main().caption(), QStringLiteral("Tarvo 2.0"));
    EXPECT_TRUE(failed.main().state().DocumentPath.isEmpty());
    ASSERT_FALSE(failed.messages().empty());
    EXPECT_TRUE(failed.messages().back().text.startsWith(kCannotOpen));
}

// Lets the event loop run until the windows closed on the way are gone; after a
// start, also until the splash has hidden itself, as a user meets the program.
// A closed window leaves the window area's list at once but stays in the window
// area until the event loop deletes it, and the window area writes the title
// bar as it goes.
void letTheEventLoopRun(Harness& h, bool untilTheSplashHides) {
    const auto settled = [&] {
        if (untilTheSplashHides && h.main().splash()->isVisible()) return false;
        const QMdiArea* area = h.main().mdiArea();
        const QList<QMdiSubWindow*> listed = area->subWindowList();
        // Settled when the window area holds exactly the windows it lists, and the program's list
        // has the same count.
        return area->findChildren<QMdiSubWindow*>().size() == listed.size() &&
               listed.size() == static_cast<qsizetype>(h.main().childWindows().size());
    };
    // Waits at most ten seconds. The ASSERT returns from this helper only.
    ASSERT_TRUE(QTest::qWaitFor(settled, 10000));
}

// However a document came to be named, and whatever the window area did to the
// title bar since (windows maximised before the name was given, closed, deleted
// later), the title bar shows its path and Save writes back to it without asking.
TEST(DocumentCommands, ANamedDocumentIsSavedBackToItsFileAfterTheWindowsMoved) {
    // Two worksheets, each maximised while the document had no name yet.
    const auto twoWorksheets = [](Harness& h, const QString& path) {
        // Leaves two worksheets, "공정 A" and "공정 B", saved to path.
        h.type(2, 2, "saved");
        h.main().activeChild()->setCaption(QStringLiteral("공정 A"));
        h.click(QStringLiteral("mnuNew"));
        h.main().activeChild()->setCaption(QStringLiteral("공정 B"));
        saveAs(h, path);
    };
    QTemporaryDir dir;
    const QString saved = dir.filePath("doc1.tvo");
    {
        Harness h;
        // The document every case copies is written by a harness that is gone before the cases
        // start.
        twoWorksheets(h, saved);
    }
    const auto closeOneWindow = [](Harness& h) {
        ASSERT_TRUE(h.closeActiveWindow());
        letTheEventLoopRun(h, false);
    };
    // start builds the harness, startedWithTheDocument also waits for the splash, and then is an
    // optional last step before the checks.
    const struct {
        const char* name;
        std::function<std::unique_ptr<Harness>(const QString& path)> start;
        bool startedWithTheDocument;
        std::function<void(Harness&)> then;
    } cases[] = {
        {"started with the document",
         [](const QString& path) { return std::make_unique<Harness>(QStringList{path}); },
         true,
         {}},
        {"opened through the menu",
         [](const QString& path) {
             auto h = std::make_unique<Harness>();
             h->type(1, 1, "replaced");
             open(*h, path);
             return h;
         },
         false,
         {}},
        {"started with the document, one of its windows closed",
         [](const QString& path) { return std::make_unique<Harness>(QStringList{path}); }, true,
         closeOneWindow},
        {"saved under a name, one of its windows closed",
         [&](const QString& path) {
             auto h = std::make_unique<Harness>();
             twoWorksheets(*h, path);
             return h;
         },
         false, closeOneWindow},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("case %1.tvo").arg(++n));
        // Each case works on its own copy, so no case sees another's save.
        ASSERT_TRUE(QFile::copy(saved, path));
        std::unique_ptr<Harness> started = c.start(path);
        Harness& h = *started;
        letTheEventLoopRun(h, c.startedWithTheDocument);
        if (c.then) c.then(h);

        EXPECT_EQ(h.main().state().DocumentPath, path);
        ChildWindow* active = h.main().activeChild();
        ASSERT_NE(active, nullptr);
        ASSERT_TRUE(active->frame()->isMaximized());
        // With the active window maximised, the title bar reads path, " - [", the window's caption
        // and "]", for example ".../case 1.tvo - [공정 B]".
        EXPECT_EQ(h.main().windowTitle(),
                  path + QStringLiteral(" - [") + active->caption() + QLatin1Char(']'));

        h.type(7, 7, "changed");
        const QString changed = active->caption();
        const std::size_t requests = h.ui().fileRequests().size();
        const std::size_t messages = h.messages().size();
        h.click(QStringLiteral("mnuSave"));
        // Save writes back without a dialog or a message.
        EXPECT_EQ(h.ui().fileRequests().size(), requests);
        EXPECT_EQ(h.messages().size(), messages);
        // The harness is destroyed before the document is reopened, so the reopen starts clean.
        started.reset();

        Harness reopened(QStringList{path});
        bool found = false;
        for (ChildWindow* w : reopened.main().childWindows()) {
            // Only the window with the changed caption must hold "changed" at (7,7).
            if (w->caption() != changed) continue;
            found = true;
            EXPECT_EQ(qobject_cast<TarvoDoc*>(w)->sheet().text(7, 7), "changed");
        }
        EXPECT_TRUE(found);
    }
}

// --- Import and export -----------------------------------------------------

void exchange(Harness& h, const char* tool, const QString& path, int filter) {
    // The import gets an open answer and the export a save answer, each with the given filter
    // position.
    if (QString::fromUtf8(tool) == QStringLiteral("mnuDataImport"))
        h.ui().answerOpenFile(ui::FileAnswer{path, filter});
    else
        h.ui().answerSaveFile(ui::FileAnswer{path, filter});
    h.click(QString::fromUtf8(tool));
}

TEST(DataExchange, ExportsAndImportsEachFormat) {
    QTemporaryDir dir;
    Harness h;
    // The texts hold a comma, quotes, a line break and a tab, which each delimited format must
    // carry unharmed.
    const Rows data = {{"번호", "값, 단위", "메모"},
                       {"1", "10.25", "\"인용\"\r\n다음 줄"},
                       {"2", "-3", "tab\there"}};
    for (std::size_t r = 0; r < data.size(); ++r)
        for (std::size_t c = 0; c < data[r].size(); ++c)
            h.type(static_cast<int>(c + 1), static_cast<int>(r + 1),
                   QString::fromStdString(data[r][c]));

    const struct {
        const char* file;
        int filter;
    } formats[] = {{"data.xls", 0}, {"data.txt", 1}, {"data.csv", 2}};
    for (const auto& f : formats) {
        SCOPED_TRACE(f.file);
        const QString path = dir.filePath(QString::fromUtf8(f.file));
        // Each export starts from the first worksheet, because every pass adds a new one.
        h.main().activateChild(h.main().childWindows().front());
        exchange(h, "mnuDataExport", path, f.filter);
        ASSERT_TRUE(QFile::exists(path));
        h.click(QStringLiteral("mnuNew"));
        // The import into the new worksheet must replace this old cell, since the read-back must
        // equal data exactly.
        h.type(8, 8, "old cell");
        exchange(h, "mnuDataImport", path, f.filter);
        EXPECT_EQ(gridio::readDataCells(h.sheet()).toRows(), data);
        EXPECT_EQ(h.sheet().MaxRows(), 1000000);
        EXPECT_EQ(h.sheet().MaxCols(), 1000000);
    }
    // The workbook is a real one: the workbook reader opens it by itself.
    gridio::CellTable book;
    ASSERT_TRUE(gridio::readExcelFirstSheet(dir.filePath("data.xls"), book));
    EXPECT_EQ(book.toRows(), data);
    // Import and export share the dialog's file and filter.
    EXPECT_EQ(h.ui().fileRequests().back().selectedFilter, 2);
    // The next dialog starts on the last file itself, "data.csv", with filter 2.
    EXPECT_EQ(h.ui().fileRequests().back().dir, dir.filePath("data.csv"));
}

TEST(DataExchange, ImportsTheExcelFixturesWithTheSheetLayout) {
    const struct {
        const char* file;
        int col, row;
        const char* text;
    } cases[] = {{"excel/profiles.xls", 1, 1, "PROFIL"},
                 {"excel/ragged.xls", 1, 1, "a"},
                 {"excel/corrupted_error.xls", 1, 1, "ПРАЙС-ЛИСТ"},
                 {"excel/namesdemo.xls", 0, 0, nullptr}};
    Harness h;
    // The font named in the format bar is the one the Excel import sets on the sheet.
    setToolText(h.main().TarvoMDI(), QStringLiteral("barFormat"), QStringLiteral("mnuFontName"),
                QStringLiteral("NanumGothic"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Three header rows and another font before each import show that the import resets both,
        // whether the fixture has text to check or not.
        h.sheet().setColHeaderRows(3);
        h.sheet().setFont(grid::kAll, grid::kAll, "Other");
        const std::size_t messages = h.messages().size();
        exchange(h, "mnuDataImport", fixture(QString::fromUtf8(c.file)), 0);
        EXPECT_EQ(h.messages().size(), messages);
        if (c.text) {
            EXPECT_EQ(h.sheet().text(c.col, c.row), c.text);
        }
        EXPECT_EQ(h.sheet().ColHeaderRows(), 2);
        EXPECT_EQ(h.sheet().format(5, 5).Font, "NanumGothic");
        EXPECT_EQ(h.sheet().format(5, grid::kHeaderRow2).Font, "NanumGothic");
        EXPECT_EQ(h.sheet().MaxCols(), 1000000);
    }
    // Text imports leave the header layout and fonts as they are.
    QTemporaryDir dir;
    const QString tab = dir.filePath("t.txt");
    writeFile(tab, "1\t2\r\n");
    h.sheet().setColHeaderRows(3);
    exchange(h, "mnuDataImport", tab, 1);
    EXPECT_EQ(h.sheet().text(2, 1), "2");
    // A text import leaves the three header rows as they were.
    EXPECT_EQ(h.sheet().ColHeaderRows(), 3);
}

TEST(DataExchange, FailuresShowTheirMessages) {
    QTemporaryDir dir;
    const QString notAWorkbook = dir.filePath("fake.xls");
    writeFile(notAWorkbook, "no workbook here");
    Harness h;
    h.type(1, 1, "kept");
    // Three header rows beforehand show whether a failed import still resets the layout.
    h.sheet().setColHeaderRows(3);
    const struct {
        const char* tool;
        QString path;
        int filter;
        const char* message;
    } cases[] = {
        {"mnuDataImport", notAWorkbook, 0, "MS Excel 파일을 열 수 없습니다"},
        {"mnuDataImport", dir.filePath("missing.txt"), 1,
         "텍스트(탭으로 분리) 파일을 열 수 없습니다"},
        {"mnuDataImport", dir.filePath("missing.csv"), 2, "텍스트 파일을 열 수 없습니다"},
        {"mnuDataExport", dir.filePath("no/such/folder/x.txt"), 1,
         "텍스트(탭으로 분리) 파일로 저장할 수 없습니다"},
        {"mnuDataExport", dir.filePath("no/such/folder/x.csv"), 2,
         "텍스트 파일로 저장할 수 없습니다"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        exchange(h, c.tool, c.path, c.filter);
        EXPECT_EQ(h.messages().back().text, QString::fromUtf8(c.message));
        EXPECT_EQ(h.messages().back().title, QStringLiteral("결과 확인"));
        EXPECT_EQ(h.messages().back().icon, ui::Icon::Information);
        EXPECT_EQ(h.sheet().text(1, 1), "kept");
    }
    // The failed Excel import still set the header layout and the extent.
    EXPECT_EQ(h.sheet().ColHeaderRows(), 2);
    EXPECT_EQ(h.sheet().MaxRows(), 1000000);

    // More rows than an Excel sheet holds.
    h.type(1, 65537, "one row too many");
    const QString big = dir.filePath("big.xls");
    exchange(h, "mnuDataExport", big, 0);
    EXPECT_EQ(h.messages().back().text, QStringLiteral("MS Excel 파일로 저장할 수 없습니다"));
    EXPECT_FALSE(QFile::exists(big));
}

// A workbook with a formula column and long texts comes in whole; a damaged
// one is refused with its message and leaves the worksheet's cells alone.
TEST(DataExchange, ImportsFormulaResultsAndRefusesDamagedWorkbooks) {
    Harness h;
    exchange(h, "mnuDataImport", fixture(QStringLiteral("excel/namesdemo.xls")), 0);
    // Earlier imports are overwritten: each workbook replaces the cells the previous one left.
    EXPECT_EQ(h.sheet().text(1, 12), "42");
    exchange(h, "mnuDataImport", fixture(QStringLiteral("excel/formulas.xls")), 0);
    EXPECT_EQ(h.sheet().text(5, 6), "#DIV/0!");
    EXPECT_EQ(h.sheet().text(3, 22), "끝");

    QTemporaryDir dir;
    const QByteArray workbook = readAll(fixture(QStringLiteral("excel/long_text_korean.xls")));
    const QString cut = dir.filePath("cut.xls");
    // Half the file, so the workbook cannot be read.
    writeFile(cut, workbook.left(workbook.size() / 2));
    const std::size_t messages = h.messages().size();
    exchange(h, "mnuDataImport", cut, 0);
    ASSERT_EQ(h.messages().size(), messages + 1);
    EXPECT_EQ(h.messages().back().text, QStringLiteral("MS Excel 파일을 열 수 없습니다"));
    // The refused workbook leaves in place the cell that the previous import wrote.
    EXPECT_EQ(h.sheet().text(3, 22), "끝");
}

TEST(DataExchange, TextImportSaysWhenSomeCharactersCouldNotBeRead) {
    QTemporaryDir dir;
    Harness h;
    const struct {
        const char* file;
        QByteArray bytes;
        const char* first;
        bool told;
    } cases[] = {
        {"cp949.txt", QByteArray("\x8C\x63\xC1\x64\t1\r\n"), "똠햏", false},
        // "측정\t1" as a spreadsheet program's "Unicode text".
        {"unicode.txt", QByteArray::fromHex("fffe21ce15c809003100"), "측정", false},
        {"mark.txt", QByteArray("\xEF\xBB\xBF\xB0\xA1\t1"), "가", false},
        {"stray.txt", QByteArray("가나\xFF\t1"), "가나\uFFFD", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(QString::fromUtf8(c.file));
        writeFile(path, c.bytes);
        const std::size_t messages = h.messages().size();
        exchange(h, "mnuDataImport", path, 1);
        // Every file's first line ends in a tab and "1", so cell (2,1) always holds "1".
        EXPECT_EQ(h.sheet().text(1, 1), c.first);
        EXPECT_EQ(h.sheet().text(2, 1), "1");
        EXPECT_EQ(h.messages().size(), messages + (c.told ? 1 : 0));
        if (c.told) {
            EXPECT_EQ(h.messages().back().text,
                      QStringLiteral("파일의 일부 문자를 읽을 수 없어 대체 문자로 표시했습니다"));
            EXPECT_EQ(h.messages().back().title, QStringLiteral("결과 확인"));
        }
    }
}

// Two cells a million rows and a thousand columns apart: the text files
// hold them in place, the workbook refuses them, and neither builds the
// extent between them in memory.
TEST(DataExchange, ExportsFarApartCellsFromTheSparseSheet) {
    QTemporaryDir dir;
    Harness h;
    h.type(1, 1, "first");
    // Column 1000 of row 1,000,000.
    h.type(1000, 1000000, "last");
    const QString text = dir.filePath("far.csv");
    exchange(h, "mnuDataExport", text, 2);
    const QByteArray bytes = readAll(text);
    // One line end per row, from row 1 to row 1,000,000.
    EXPECT_EQ(bytes.count("\r\n"), 1000000);
    // Row 1 holds "first", and row 2 is an empty line.
    EXPECT_TRUE(bytes.startsWith("first\r\n\r\n"));
    // The last row has 999 commas, which put "last" in column 1000.
    EXPECT_TRUE(bytes.endsWith("\r\n" + QByteArray(999, ',') + "last\r\n"));

    const QString book = dir.filePath("far.xls");
    exchange(h, "mnuDataExport", book, 0);
    EXPECT_EQ(h.messages().back().text, QStringLiteral("MS Excel 파일로 저장할 수 없습니다"));
    EXPECT_FALSE(QFile::exists(book));

    h.click(QStringLiteral("mnuNew"));
    exchange(h, "mnuDataImport", text, 2);
    EXPECT_EQ(h.sheet().text(1000, 1000000), "last");
    // The import keeps the sheet sparse: only the two cells are stored.
    EXPECT_EQ(h.sheet().cellCount(), 2u);
}

// --- Access import ---------------------------------------------------------

void chooseTable(Harness& h, const QString& table) {
    // Acts on the form whose object name is "DBTableListField", picks the exact table and clicks
    // OK. The ASSERTs return from this handler only.
    h.ui().onForm(QStringLiteral("DBTableListField"), [table](QDialog& d) {
        auto* list = d.findChild<QListWidget*>(QStringLiteral("DBList"));
        ASSERT_NE(list, nullptr);
        const auto items = list->findItems(table, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        list->setCurrentItem(items.front());
        Harness::clickButton(d, QStringLiteral("BtnOk"));
    });
}

TEST(DatabaseImport, LoadsTheChosenTableWithFieldNamesAsTitles) {
    Harness h;
    // A title in column 30 and data at (40,5000), both of which the import must clear.
    h.sheet().setText(30, grid::kHeaderRow2, "an old title");
    h.type(40, 5000, "old data");
    const struct {
        const char* file;
        const char* table;
    } cases[] = {{"access/nwind.mdb", "Order Details"},
                 {"access/nwind.mdb", "Umsätze"},
                 {"access/ASampleDatabase.accdb", "Asset Items"},
                 {"access/DateTestDatabase.mdb", "DateTest"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // The ".accdb" fixture is passed straight as the dialog's answer, so the "*.mdb" filter is
        // never applied to it.
        h.ui().answerOpenFile(ui::FileAnswer{fixture(QString::fromUtf8(c.file)), 0});
        chooseTable(h, QString::fromUtf8(c.table));
        h.click(QStringLiteral("mnuDB"));
        EXPECT_EQ(h.messages().back().text, QStringLiteral("데이터베이스 연결 성공"));
        EXPECT_EQ(h.messages().back().icon, ui::Icon::None);
        EXPECT_FALSE(h.sheet().text(1, grid::kHeaderRow2).empty());
        // The first header row's own text is cleared and shows the automatic numbers again.
        EXPECT_EQ(h.sheet().text(1, grid::kHeaderRow1), "");
        EXPECT_EQ(h.sheet().text(30, grid::kHeaderRow2), "");
        EXPECT_EQ(h.sheet().text(40, 5000), "");
        EXPECT_GT(h.sheet().DataRowCnt(), 0);
    }
    EXPECT_EQ(h.ui().fileRequests().back().title, QStringLiteral("MS Access Database 파일 열기"));
    EXPECT_EQ(h.ui().fileRequests().back().filter,
              QStringLiteral("MS Access Database 파일(*.mdb)"));
    // -1 is the code DBConnect stores once a table is chosen.
    EXPECT_EQ(h.main().state().DlgParam1, -1);
}

// The database library crashes, runs out of memory or reads past its
// buffers on these files; it does so in the helper, and the program goes on
// with every window as it was.
TEST(DatabaseImport, DamagedDatabasesLeaveEveryWindowAsItWas) {
    Harness h;
    h.type(1, 1, "kept");
    h.sheet().setText(1, grid::kHeaderRow2, "title");
    const QStringList windows = h.windowCaptions();
    // Every table list is accepted at once with its first table.
    h.ui().onForm(QStringLiteral("DBTableListField"),
                  [](QDialog& d) { Harness::clickButton(d, QStringLiteral("BtnOk")); });
    h.ui().answerOpenFile(
        ui::FileAnswer{fixture(QStringLiteral("damaged/access_props_oom.mdb")), 0});
    h.click(QStringLiteral("mnuDB"));
    EXPECT_EQ(h.messages().back().text, QStringLiteral("데이터베이스 연결 실패"));
    // The failed read leaves the cell and the column title untouched.
    EXPECT_EQ(h.sheet().text(1, 1), "kept");
    EXPECT_EQ(h.sheet().text(1, grid::kHeaderRow2), "title");
    EXPECT_EQ(h.windowCaptions(), windows);
    // For these two files only the window list is checked.
    for (const char* file :
         {"damaged/access_numeric_segv.mdb", "damaged/access_props_overread.mdb"}) {
        SCOPED_TRACE(file);
        h.ui().answerOpenFile(ui::FileAnswer{fixture(QString::fromUtf8(file)), 0});
        h.click(QStringLiteral("mnuDB"));
        EXPECT_EQ(h.windowCaptions(), windows);
    }
}

TEST(DatabaseImport, CancelAndFailureLeaveTheWorksheet) {
    QTemporaryDir dir;
    const QString notADatabase = dir.filePath("fake.mdb");
    writeFile(notADatabase, "no database here");
    Harness h;
    h.type(1, 1, "kept");
    h.sheet().setText(1, grid::kHeaderRow2, "title");

    h.ui().answerOpenFile(ui::FileAnswer{fixture(QStringLiteral("access/nwind.mdb")), 0});
    // The cancel button is found by its object name, "BtfCancle".
    h.ui().onForm(QStringLiteral("DBTableListField"),
                  [](QDialog& d) { Harness::clickButton(d, QStringLiteral("BtfCancle")); });
    h.click(QStringLiteral("mnuDB"));
    EXPECT_EQ(h.lastLogLine(), QStringLiteral("변수 선택이 취소되었습니다"));
    EXPECT_EQ(h.messages().back().text, QStringLiteral("데이터베이스 연결 취소"));
    // -2 is the code DBConnect stores for a cancelled choice.
    EXPECT_EQ(h.main().state().DlgParam1, -2);

    // A stale cancel code does not turn a failure into a cancel, nor a
    // success: the failure says so and changes nothing.
    h.ui().answerOpenFile(ui::FileAnswer{notADatabase, 0});
    // The file fails before the table list opens, while DlgParam1 still holds the -2 of the cancel
    // above.
    h.click(QStringLiteral("mnuDB"));
    EXPECT_EQ(h.messages().back().text, QStringLiteral("데이터베이스 연결 실패"));
    // The failure leaves the cell and the column title as they were.
    EXPECT_EQ(h.sheet().text(1, 1), "kept");
    EXPECT_EQ(h.sheet().text(1, grid::kHeaderRow2), "title");
}

}  // namespace
}  // namespace tarvo::document
