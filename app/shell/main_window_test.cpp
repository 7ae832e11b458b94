// The main window driven end to end: start-up, worksheets, quitting, the
// dispatcher, tool switching by window and the two-column dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QStyle>

#include "app/shell/analysis_kind.h"
#include "app/shell/child_window.h"
#include "app/shell/lodding_form.h"
#include "app/shell/session_doc.h"
#include "app/shell/selection_dialog.h"
#include "app/shell/tarvo_doc.h"
#include "app/shell/tool_sets.h"
#include "platform/commandbar/command_bar.h"
#include "platform/grid/sheet.h"
#include "testing/harness.h"

namespace tarvo {
namespace {

using testing::Harness;

// The first line the session log shows at start-up, before the worksheet's creation line.
const QString kGreeting =
    QStringLiteral("Tarvo 2.0을 사용하여 주셔서 감사합니다. 도움말을 보시려면 <F1>을 누르세요");
// The quit question shown while any worksheet or window is open; the tests compare it text for
// text.
const QString kQuitQuestion =
    QStringLiteral("열려있는 WorkSheet 또는 창이 있습니다\r\n\r정말로 종료하시겠습니까?");

// A result window as the analyses will open them: its activation switches
// the tools for a result window, its close is the no-document check.
class StandInResultWindow : public ChildWindow {
public:
    explicit StandInResultWindow(TarvoMainMDI& main) : main_(main) {
        setKind(WindowKind::ChartAndTable);
        setCaption(QStringLiteral("히스토그램"));
    }
    void Form_Activate() override {
        // The id is recorded before the tools switch, and the test below reads it back as
        // ActiveDocHwnd.
        main_.state().ActiveDocHwnd = hwnd();
        switchToolsForResultWindowActivate(main_.TarvoMDI());
    }
    bool Form_QueryUnload() override {
        // The no-document check runs on every close of this window, but the test below shows it
        // resets the tools only when no other window is left.
        main_.EnterNoDocumentState(this);
        return true;
    }

private:
    TarvoMainMDI& main_;
};

// Start-up ends with two log lines and one worksheet. The splash is still visible and is hidden by
// calling the timer handler directly instead of waiting two seconds.
TEST(StartUp, LeavesOneWorksheetTheGreetingAndTheBandsAsStored) {
    Harness h;
    EXPECT_EQ(h.log(), QStringList({kGreeting, QStringLiteral("WorkSheet 1 생성되었습니다")}));
    EXPECT_EQ(h.windowCaptions(), QStringList({QStringLiteral("WorkSheet 1")}));
    EXPECT_TRUE(h.main().windowTitle().startsWith(QStringLiteral("Tarvo 2.0")));
    EXPECT_TRUE(h.bandVisible("barStandard"));
    EXPECT_TRUE(h.bandVisible("barFormat"));  // the worksheet's activation shows it
    EXPECT_FALSE(h.bandVisible("DockToBand_SessionDoc"));
    EXPECT_TRUE(h.checked("mnuView", "mnuStandardToolbar"));
    EXPECT_TRUE(h.checked("mnuView", "mnuFormatToolbar"));
    EXPECT_TRUE(h.main().session()->isLocked());
    EXPECT_EQ(h.main().state().AnalysisKind, std::nullopt);
    EXPECT_TRUE(h.main().splash() != nullptr);
    EXPECT_TRUE(h.main().splash()->isVisible());
    h.main().splash()->Timer_Timer();
    EXPECT_FALSE(h.main().splash()->isVisible());
}

TEST(StartUp, CommandLinePathLosesItsQuotesAndAFailedOpenKeepsTheWorksheet) {
    QString opened;
    // The setup callback replaces the open hook before start-up runs; only the first argument is
    // used, with its surrounding quotes removed.
    Harness h({QStringLiteral("\"/tmp/my data/run 1.tvo\""), QStringLiteral("ignored")}, [&](TarvoMainMDI& m) {
        m.FileOpenFromCommand = [&](const QString& path) {
            opened = path;
            // A failed open must leave the start-up worksheet in place and no document path.
            return false;
        };
    });
    EXPECT_EQ(opened, QStringLiteral("/tmp/my data/run 1.tvo"));
    EXPECT_EQ(h.windowCaptions(), QStringList({QStringLiteral("WorkSheet 1")}));
    EXPECT_TRUE(h.main().state().DocumentPath.isEmpty());
}

TEST(Worksheets, NumbersAreNeverReusedAndClosingAsksOnlyWithData) {
    Harness h;
    // Numbers keep counting after a close: WorkSheet 2 goes, and the next new one is WorkSheet 3.
    h.click("mnuNew");
    EXPECT_EQ(h.lastLogLine(), QStringLiteral("WorkSheet 2 생성되었습니다"));
    // An empty worksheet closes without a question and without a release line in the log.
    ASSERT_TRUE(h.closeActiveWindow());  // empty: no question, no log line
    EXPECT_TRUE(h.messages().empty());
    EXPECT_EQ(h.lastLogLine(), QStringLiteral("WorkSheet 2 생성되었습니다"));
    h.click("mnuNew");
    EXPECT_EQ(h.windowCaptions(), QStringList({"WorkSheet 1", "WorkSheet 3"}));

    h.type(1, 1, "5");
    // The answer is queued before the close; Cancel keeps the worksheet that holds data open.
    h.ui().answerMessage(ui::Answer::Cancel);
    EXPECT_FALSE(h.closeActiveWindow());
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text,
              QStringLiteral("WorkSheet 3에 자료가 있습니다\r\n\rWorkSheet 3를 닫으시겠습니까?"));
    EXPECT_EQ(h.messages()[0].title, QStringLiteral("확인"));
    // With Ok the same close goes through and logs the release of WorkSheet 3.
    h.ui().answerMessage(ui::Answer::Ok);
    EXPECT_TRUE(h.closeActiveWindow());
    EXPECT_EQ(h.lastLogLine(), QStringLiteral("WorkSheet 3 해제되었습니다"));
}

TEST(Worksheets, ClosingTheLastDocumentResetsTheMainWindow) {
    Harness h;
    // Closing the only window disables the menus and document tools, hides both bars and clears
    // the toolbar check, leaving New to start again.
    ASSERT_TRUE(h.closeActiveWindow());
    EXPECT_TRUE(h.main().childWindows().empty());
    EXPECT_FALSE(h.bandVisible("barStandard"));
    EXPECT_FALSE(h.bandVisible("barFormat"));
    EXPECT_FALSE(h.checked("mnuView", "mnuStandardToolbar"));
    EXPECT_FALSE(h.enabled("mnuView", "mnuFormatToolbar"));
    for (const char* menu : {"mnuEdit", "mnuTool", "mnuGraph", "mnuAnalysis", "mnuView", "mnuWindow"}) {
        EXPECT_FALSE(h.enabled("mnuMain", menu)) << menu;
    }
    for (const char* tool : {"mnuSave", "mnuSaveAs", "mnuPrint"}) EXPECT_FALSE(h.enabled("mnuFile", tool)) << tool;
    EXPECT_TRUE(h.enabled("mnuFile", "mnuNew"));
    // New brings the menus and both bars back.
    h.click("mnuNew");
    EXPECT_TRUE(h.bandVisible("barStandard"));
    EXPECT_TRUE(h.checked("mnuView", "mnuStandardToolbar"));
    EXPECT_TRUE(h.enabled("mnuMain", "mnuAnalysis"));
}

// The title bar shows the document caption, and the active window's caption
// while that window is maximised; a title written from elsewhere (the window
// area writes back old copies of it) never replaces the caption.
TEST(Worksheets, TitleBarShowsTheCaptionWhateverElseWritesIt) {
    Harness h;
    const QString path = QStringLiteral("/data/공정 1.tvo");
    // The active worksheet is maximised here, so its caption is appended in brackets to the path.
    h.main().setCaption(path);
    EXPECT_EQ(h.main().windowTitle(), path + QStringLiteral(" - [WorkSheet 1]"));
    // A title written from outside leaves caption() alone, and the title is put back from the
    // caption.
    h.main().setWindowTitle(QStringLiteral("Tarvo 2.0 - [WorkSheet 1]"));
    EXPECT_EQ(h.main().caption(), path);
    EXPECT_EQ(h.main().windowTitle(), path + QStringLiteral(" - [WorkSheet 1]"));
    h.main().activeChild()->setCaption(QStringLiteral("공정 A"));
    EXPECT_EQ(h.main().windowTitle(), path + QStringLiteral(" - [공정 A]"));
    // Restoring the frame from maximised drops the bracketed part.
    h.main().activeChild()->frame()->showNormal();
    EXPECT_EQ(h.main().windowTitle(), path);
    // The last window's close takes the name away.
    ASSERT_TRUE(h.closeActiveWindow());
    EXPECT_EQ(h.main().caption(), QStringLiteral("Tarvo 2.0"));
    EXPECT_EQ(h.main().windowTitle(), QStringLiteral("Tarvo 2.0"));
}

TEST(Worksheets, ResultWindowSwitchesToolsAndOnlyTheLastWindowResets) {
    Harness h;
    // Adding the window activates it: ActiveDocHwnd, which only Form_Activate sets, already holds
    // its id when the checks run.
    auto* result = new StandInResultWindow(h.main());
    h.main().addChildWindow(result, false);
    EXPECT_FALSE(h.enabled("mnuMain", "mnuAnalysis"));
    EXPECT_FALSE(h.enabled("barStandard", "mnuHistogram"));
    EXPECT_FALSE(h.bandVisible("barFormat"));
    // A result window shows the picture save under mnuProperty and keeps printing enabled.
    EXPECT_TRUE(h.visible("mnuProperty", "mnuGraphSave"));
    EXPECT_TRUE(h.enabled("mnuFile", "mnuPrint"));
    EXPECT_EQ(h.main().state().ActiveDocHwnd, result->hwnd());

    // Back to the worksheet: its tools come back, the picture save goes.
    auto* sheet = h.main().childWindows().front();
    h.main().activateChild(sheet);
    EXPECT_TRUE(h.enabled("mnuMain", "mnuAnalysis"));
    EXPECT_TRUE(h.bandVisible("barFormat"));
    EXPECT_FALSE(h.visible("mnuProperty", "mnuGraphSave"));

    // Closing the worksheet while the result window is open does not reset.
    ASSERT_TRUE(sheet->requestClose());
    // Save stays enabled while the result window remains; only the close of that last window
    // disables it.
    EXPECT_TRUE(h.enabled("mnuFile", "mnuSave"));
    ASSERT_TRUE(result->requestClose());
    EXPECT_FALSE(h.enabled("mnuFile", "mnuSave"));
}

TEST(Worksheets, LoadedDialogDoesNotKeepToolsEnabledAfterTheLastWindow) {
    Harness h;
    // Loading the selection dialog without showing it must not count as an open window.
    h.main().selectionDialog();  // loaded, hidden
    ASSERT_TRUE(h.closeActiveWindow());
    EXPECT_FALSE(h.enabled("mnuMain", "mnuAnalysis"));
    // Window-bound commands find no target and do nothing.
    h.click("mnuSelectAll");
    h.click("mnuSheetHeaderName");
    EXPECT_TRUE(h.messages().empty());
}

TEST(Worksheets, FontCombosFillOnceAndApplyOverTheWholeBlockWhicheverWayItWasDragged) {
    Harness h;
    CommandBar& bar = h.main().TarvoMDI();
    // The first drop fills the size list with 18 entries and the name list with at least one font.
    ASSERT_TRUE(bar.dropCombo(u"barFormat", u"mnuFontSize"));
    const Tool* names = bar.tool(u"barFormat", u"mnuFontName");
    const Tool* sizes = bar.tool(u"barFormat", u"mnuFontSize");
    const qsizetype fonts = names->comboItems().size();
    EXPECT_GT(fonts, 0);
    EXPECT_EQ(sizes->comboItems().size(), 18);
    // A second drop of the name list adds nothing, so each list is filled only once.
    ASSERT_TRUE(bar.dropCombo(u"barFormat", u"mnuFontName"));
    EXPECT_EQ(names->comboItems().size(), fonts);

    // The arguments run from the anchor (column 4, row 5) to the cell dragged to (column 2, row
    // 3); the size applies to columns 2 to 4 and rows 3 to 5 alike.
    h.selectBlock(4, 5, 2, 3);  // dragged up and to the left
    ASSERT_TRUE(bar.chooseComboText(u"barFormat", u"mnuFontSize", QStringLiteral("14")));
    for (int c = 2; c <= 4; ++c)
        for (int r = 3; r <= 5; ++r) EXPECT_EQ(h.sheet().format(c, r).FontSize, 14.0f) << c << "," << r;
    // Column 5 lies outside the block and keeps the default size of 8.25.
    EXPECT_EQ(h.sheet().format(5, 5).FontSize, 8.25f);
    // A whole-column selection reaches far rows such as 1000 but not the next column.
    h.selectColumns(6, 6);
    ASSERT_TRUE(bar.chooseComboText(u"barFormat", u"mnuFontSize", QStringLiteral("20")));
    EXPECT_EQ(h.sheet().format(6, 1000).FontSize, 20.0f);
    EXPECT_EQ(h.sheet().format(7, 1).FontSize, 8.25f);
}

TEST(Worksheets, BlockSelectionDisablesPositionToolsUntilAClick) {
    Harness h;
    TarvoDoc* doc = h.main().activeWorkSheet();
    ASSERT_NE(doc, nullptr);
    // A block selection disables the tools that act at one position until a plain click on the
    // sheet.
    doc->TarvoSheet_BlockSelected();
    EXPECT_FALSE(h.enabled("mnuEdit", "mnuInsertRow"));
    EXPECT_FALSE(h.enabled("barStandard", "mnuFind"));
    doc->TarvoSheet_Click();
    EXPECT_TRUE(h.enabled("mnuEdit", "mnuInsertRow"));
    EXPECT_TRUE(h.enabled("barStandard", "mnuFind"));
}

TEST(Worksheets, CellMoveMirrorsFormatAndAlignment) {
    Harness h;
    TarvoDoc* doc = h.main().activeWorkSheet();
    doc->sheet().setFontBold(2, 3, true);
    doc->sheet().setTypeHAlign(2, 3, 1);
    // After LeaveCell with (2, 3) the format tools mirror that cell: Bold is ticked, and alignment
    // value 1 ticks Right alone.
    doc->TarvoSheet_LeaveCell(2, 3);
    EXPECT_TRUE(h.checked("barFormat", "mnuBold"));
    EXPECT_TRUE(h.checked("barFormat", "mnuRight"));
    EXPECT_FALSE(h.checked("barFormat", "mnuLeft"));
    doc->sheet().setTypeHAlign(2, 4, 2);
    // Alignment value 2 ticks Center, and the cell without bold clears Bold.
    doc->TarvoSheet_LeaveCell(2, 4);
    EXPECT_TRUE(h.checked("barFormat", "mnuCenter"));
    EXPECT_FALSE(h.checked("barFormat", "mnuBold"));
}

TEST(Quit, MenuQuitAsksWhileWindowsAreOpenAndCancelKeepsEverything) {
    Harness h;
    // Cancel keeps the main window and adds nothing to the two start-up log lines.
    h.ui().answerMessage(ui::Answer::Cancel);
    h.click("mnuExit");
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, kQuitQuestion);
    EXPECT_EQ(h.messages()[0].icon, ui::Icon::Question);
    EXPECT_TRUE(h.main().isVisible());
    EXPECT_EQ(h.log().size(), 2);
}

TEST(Quit, CancelledCloseKeepsTheSessionLogAndWorksheetsAskAgain) {
    Harness h;
    h.type(1, 1, "1");
    h.ui().answerMessage(ui::Answer::Cancel);
    // Closing the main window directly also asks, and Cancel must not leave the pending code at
    // akQuitting.
    h.main().close();
    EXPECT_TRUE(h.main().isVisible());
    EXPECT_EQ(h.log().size(), 2);  // the log survives a cancelled quit
    EXPECT_NE(h.main().state().AnalysisKind, akQuitting);
    h.ui().answerMessage(ui::Answer::Cancel);
    // The worksheet still asks its own data question afterwards, which is the test's second
    // message.
    EXPECT_FALSE(h.closeActiveWindow());  // the worksheet's own question again
    EXPECT_EQ(h.messages().size(), 2u);
}

TEST(Quit, ConfirmedQuitAsksOnceAndNoWorksheetAsks) {
    Harness h;
    h.type(1, 1, "1");
    // One Ok confirms the quit; the worksheet holding data then closes without asking again.
    h.ui().answerMessage(ui::Answer::Ok);
    h.click("mnuExit");
    EXPECT_EQ(h.messages().size(), 1u);
    EXPECT_FALSE(h.main().isVisible());
    EXPECT_TRUE(h.main().childWindows().empty());
}

TEST(Quit, NoQuestionWithoutDocuments) {
    Harness h;
    ASSERT_TRUE(h.closeActiveWindow());
    // With no window open, mnuExit quits without a question.
    h.click("mnuExit");
    EXPECT_TRUE(h.messages().empty());
    EXPECT_FALSE(h.main().isVisible());
}

TEST(Dispatcher, ColourCategoryComesFirstAndUnknownNamesDoNothing) {
    Harness h;
    int colour = -2;
    QStringList ran;
    h.main().commands().bindColor([&](int value) { colour = value; });
    h.main().commands().bind("mnuCopy", [&] { ran << "mnuCopy"; });
    // Colour tools go to the colour command with their value; mnuRed passes 255.
    ASSERT_TRUE(h.main().TarvoMDI().clickTool(u"barColor", u"mnuRed"));
    EXPECT_EQ(colour, 255);
    h.click("mnuFactorialAnalysis");  // stored hidden, no command
    h.click("mnucopy");               // case matters
    EXPECT_TRUE(ran.isEmpty());
    // Only the exact bound name runs its command.
    h.click("mnuCopy");
    EXPECT_EQ(ran, QStringList({"mnuCopy"}));
}

TEST(Dispatcher, SetsAnalysisKindAndClearsTheDialogFlag) {
    Harness h;
    bool flagDuringCommand = false;
    // The command sets the flag as a dialog's OK would; mnuP is a dialog row, so the dispatcher
    // clears the flag after the command returns.
    h.main().commands().bind("mnuP", [&] {
        h.main().state().FromDialogFlag = true;
        flagDuringCommand = true;
    });
    h.click("mnuP");
    EXPECT_TRUE(flagDuringCommand);
    // The pending code was set before the command ran.
    EXPECT_EQ(h.main().state().AnalysisKind, akPChart);
    EXPECT_FALSE(h.main().state().FromDialogFlag);
    h.click("mnuBarX-R");  // its dialog is not yet bound: the code stays
    EXPECT_EQ(h.main().state().AnalysisKind, akXbarR);
}

TEST(Dispatcher, ViewTogglesFlipBandsAndCheckMarks) {
    Harness h;
    // The status bar's band and its check mark flip together, whichever state they start in.
    h.click("mnuStatusBar");
    const bool shown = h.bandVisible("sb");
    EXPECT_EQ(h.checked("mnuView", "mnuStatusBar"), shown);
    h.click("mnuStatusBar");
    EXPECT_EQ(h.bandVisible("sb"), !shown);
    EXPECT_EQ(h.checked("mnuView", "mnuStatusBar"), !shown);
    // Hiding the format bar also disables its own menu entry.
    h.click("mnuFormatToolbar");
    EXPECT_FALSE(h.bandVisible("barFormat"));
    EXPECT_FALSE(h.checked("mnuView", "mnuFormatToolbar"));
    EXPECT_FALSE(h.enabled("mnuView", "mnuFormatToolbar"));
    // The session band starts hidden, and each click flips it.
    h.click("mnuSession");
    EXPECT_TRUE(h.bandVisible("DockToBand_SessionDoc"));
    h.click("mnuSession");
    EXPECT_FALSE(h.bandVisible("DockToBand_SessionDoc"));
}

TEST(Dispatcher, SelectAllAndColumnTitleRenameUseTheActiveColumn) {
    Harness h;
    // Select all reports -1 for both the block column and the block row.
    h.click("mnuSelectAll");
    EXPECT_EQ(h.sheet().SelBlockCol(), -1);
    EXPECT_EQ(h.sheet().SelBlockRow(), -1);
    // The text stored at row -999 of column 3 is what the rename hands over as RenameText.
    h.sheet().setText(3, -999, "두께");
    h.selectCell(3, 2);
    h.selectRows(1, 4);
    h.sheet().SetActiveCell(3, 2);
    // The column comes from the active cell even while whole rows are selected.
    h.click("mnuSheetHeaderName");
    EXPECT_EQ(h.main().state().HeaderCol, 3);
    EXPECT_EQ(h.main().state().RenameText, QStringLiteral("두께"));
}

TEST(Dispatcher, CalculatorThatCannotStartIsReported) {
    Harness h;
    // With no startable program, the calculator command reports that it cannot be found.
    h.click("mnuCal");
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, QStringLiteral("계산기 프로그램을 찾을 수 없습니다"));
    h.ui().setProgramsStartable(true);
    // Once programs can start, mnuMemo starts one and adds no message.
    h.click("mnuMemo");
    EXPECT_EQ(h.messages().size(), 1u);
    EXPECT_FALSE(h.ui().programsStarted().isEmpty());
}

TEST(HelpAndAbout, AboutBoxReportsNoSystemInformation) {
    Harness h;
    // The handler runs when the about box is shown: the system-information button produces the
    // message, then OK closes the box.
    h.ui().onForm("DeveloperInfo", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Tarvo 2.0 개발자 정보"));
        Harness::clickButton(d, "DeveloperInfo");
        Harness::clickButton(d, "cmdOK");
    });
    // Key 75 with modifier value 3 opens the about box.
    h.main().activeWorkSheet()->TarvoSheet_KeyUp(75, 3);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, QStringLiteral("지금은 시스템 정보를 사용할 수 없습니다"));
    EXPECT_EQ(h.messages()[0].title, QStringLiteral("Tarvo 2.0"));
    h.main().activeWorkSheet()->TarvoSheet_KeyUp(75, 7);  // with Alt: nothing
    // Only one about box was shown, so the key with modifier value 7 did nothing.
    EXPECT_EQ(h.ui().formsShown(), QStringList({"DeveloperInfo"}));
}

// --- The variable-selection entry and the two-column dialog ---------------

struct SelectionRun {
    // Filled inside the form handler, because the dialog is unloaded once its button returns.
    QStringList list1;
    int current1 = -1;
    int current2 = -1;
    QString label1;
};

TEST(VariableSelection, FillsBothListsInColumnOrderForABackwardBlock) {
    Harness h;
    h.fill(1, 1, {{"1", "2", "3", "4", "5"}, {"2", "3", "4", "5", "6"}});
    // A block dragged from column 5 back to column 2.
    h.selectBlock(5, 1, 2, 2);
    SelectionRun seen;
    h.ui().onForm("Selection", [&](QDialog& d) {
        auto& s = static_cast<Selection&>(d);
        for (int i = 0; i < s.SelList1->count(); ++i) seen.list1 << s.SelList1->item(i)->text();
        seen.current1 = s.SelList1->currentRow();
        seen.current2 = s.SelList2->currentRow();
        seen.label1 = s.Label1->text();
        Harness::clickButton(d, "SelCancel");
    });
    h.click("mnuDotplot");
    // The columns are listed in ascending order, and the two lists start on the first and second
    // entries.
    EXPECT_EQ(seen.list1, QStringList({"2", "3", "4", "5"}));
    EXPECT_EQ(seen.current1, 0);
    EXPECT_EQ(seen.current2, 1);
    EXPECT_EQ(seen.label1, QStringLiteral("X축"));
    // The drag direction survives in the selection as a start of 5 and a step of -1.
    EXPECT_EQ(h.main().selection().SelColFrom, 5);
    EXPECT_EQ(h.main().selection().SelColStep, -1);
    // Cancel logs the cancellation and unloads the dialog.
    EXPECT_EQ(h.lastLogLine(), QStringLiteral("변수 선택이 취소되었습니다"));
    EXPECT_FALSE(h.main().selectionDialogLoaded());
}

TEST(VariableSelection, RefusalsComeBeforeTheDialog) {
    struct Case {
        const char* tool;
        std::function<void(Harness&)> select;
        bool data;
        const char* text;
    };
    const Case cases[] = {
        {"mnuDotplot", [](Harness& h) { h.selectBlock(1, 1, 2, 2); }, false, "유효한 자료를 입력하세요"},
        {"mnuOneway", [](Harness& h) { h.selectRows(1, 2); }, true, "두 열 이상의 선택이 필요합니다"},
        {"mnuSimpleReg", [](Harness& h) { h.selectBlock(2, 1, 2, 3); }, true, "두 열 이상의 선택이 필요합니다"},
        {"mnuTwoway", [](Harness& h) { h.selectSheet(); }, true, "세 열 이상의 선택이 필요합니다"},
        {"mnuTwoway", [](Harness& h) { h.selectBlock(2, 1, 2, 3); }, true, "세 열 이상의 선택이 필요합니다"},
    };
    // Each case gets a fresh harness, so its messages and shown forms start empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " " + c.text);
        Harness h;
        if (c.data) h.fill(1, 1, {{"1", "2", "3", "4"}, {"2", "3", "4", "5"}, {"1", "1", "1", "1"}});
        c.select(h);
        h.click(c.tool);
        ASSERT_EQ(h.messages().size(), 1u);
        EXPECT_EQ(h.messages()[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(h.messages()[0].title, QStringLiteral("자료 확인"));
        EXPECT_EQ(h.messages()[0].icon, ui::Icon::Warning);
        // Every refusal comes as a warning before any form is shown.
        EXPECT_TRUE(h.ui().formsShown().isEmpty());
    }
}

TEST(SelectionDialog, SameColumnTwiceStaysOpenThenOkStoresAndRunsTheAnalysis) {
    Harness h;
    h.fill(1, 1, {{"1", "2", "3"}, {"2", "3", "4"}});
    h.selectBlock(1, 1, 3, 2);
    std::vector<bool> runs;
    // The dialog's OK finds this analysis by its kind and passes it the confirmation flag.
    h.main().commands().bindDialogAnalysis(akCorrelation, [&](bool flag) { runs.push_back(flag); });
    h.main().commands().bind("mnuCorrelation", [&] {
        Selection& s = h.main().selectionDialog();
        // List row i holds the column named by the i-th text, so rows 2 and 0 stand for columns 3
        // and 1.
        s.setColumns({"1", "2", "3"});
        s.showHypothesisBox(QStringLiteral("상관계수 = "));
        ui::execModal(s);
    });
    h.ui().onForm("Selection", [](QDialog& d) {
        Harness::chooseRow(d, "SelList1", 2);
        Harness::chooseRow(d, "SelList2", 2);
        Harness::clickButton(d, "SelOk");  // same column: refused, stays open
        Harness::chooseRow(d, "SelList2", 0);
        // The hypothesis box takes 0.5, which OK stores as HypothValue.
        Harness::setText(d, "Mdtxt", "0.5");
        Harness::clickButton(d, "SelOk");
    });
    h.click("mnuCorrelation");
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, QStringLiteral("동일한 두 열을 선택할 수 없습니다"));
    // The refused OK ran nothing; the accepted one ran the analysis once with the flag set to
    // true.
    EXPECT_EQ(runs, std::vector<bool>({true}));
    EXPECT_EQ(h.main().state().SelectedCol1, 3);
    EXPECT_EQ(h.main().state().SelectedCol2, 1);
    EXPECT_FLOAT_EQ(h.main().state().HypothValue, 0.5f);
    EXPECT_EQ(h.main().state().DlgParam3, 5);
    EXPECT_FALSE(h.main().state().FromDialogFlag);  // cleared after the command
}

TEST(SelectionDialog, SignificanceBoxClampsAndRoundsHalfToEven) {
    ClassModule state;
    // Built directly on a bare ClassModule without a harness; the box needs no main window.
    Selection s(state, {});
    s.showSignificanceBox();
    const struct {
        const char* typed;
        const char* text;
        int spinner;
    } cases[] = {{"150", "100", 100}, {"-3", "0", 0}, {"12.5", "12", 12}, {"13.5", "14", 14}, {"abc", "abc", 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        s.Alphatxt->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(s.Alphatxt->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(s.alphaUD->value(), c.spinner);
    }
    // The same value as the spinner keeps the typed text.
    s.alphaUD->setValue(5);
    s.Alphatxt->setText("5.4");
    // 5.4 rounds to 5, which equals the spinner, so the typed text is not rewritten.
    EXPECT_EQ(s.Alphatxt->text(), QStringLiteral("5.4"));
}

TEST(SelectionDialog, CloseBoxLogsOnceAndTheNextUseStartsFresh) {
    Harness h;
    h.fill(1, 1, {{"1", "2"}, {"2", "3"}});
    h.selectBlock(1, 1, 2, 2);
    // reject stands for the close box, as opposed to the cancel button.
    h.ui().onForm("Selection", [](QDialog& d) { d.reject(); });
    h.click("mnuIndependent");  // shown with its level box, closed by the close box
    // There is exactly one cancellation line, even though the close box, not the cancel button,
    // closed the dialog.
    EXPECT_EQ(h.log().count(QStringLiteral("변수 선택이 취소되었습니다")), 1);
    EXPECT_FALSE(h.main().selectionDialogLoaded());
    h.ui().onForm("Selection", [](QDialog& d) {
        // The significance box shown for the previous tool does not carry over to regression.
        EXPECT_FALSE(static_cast<Selection&>(d).Alphatxt->isVisibleTo(&d));
        Harness::clickButton(d, "SelCancel");
    });
    h.click("mnuSimpleReg");
}

// Cascading windows that tiling had made small, one of them maximised before: each comes back
// at a size to work in, inside the workspace, the title bars of those beneath in sight, and the
// window that was active stays on top.
TEST(WindowArrangement, CascadeKeepsAWorkingSizeAndTheActiveWindowOnTop) {
    Harness h;
    h.main().resize(1600, 1000);
    // Four new worksheets plus the start-up one make five windows.
    for (int i = 0; i < 4; ++i) h.click("mnuNew");
    h.click("mnuTileH");
    QMdiArea* mdi = h.main().mdiArea();
    const QList<QMdiSubWindow*> windows = mdi->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(windows.size(), 5);
    // One window maximised and another one active set up the state that the cascade must undo.
    windows[1]->showMaximized();
    mdi->setActiveSubWindow(windows[2]);
    // Pending events are processed so the layout and activation settle before the cascade.
    QApplication::processEvents();

    h.click("mnuCascade");
    QApplication::processEvents();
    const QRect area = mdi->viewport()->rect();
    const QList<QMdiSubWindow*> stack = mdi->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(stack.size(), 5);
    // StackingOrder lists the bottom window first, so the last entry is the window on top.
    EXPECT_EQ(stack.back(), windows[2]) << "the active window on top";
    EXPECT_EQ(mdi->activeSubWindow(), windows[2]);
    const int titleBar =
        stack.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, stack.front());
    for (int i = 0; i < stack.size(); ++i) {
        const QRect g = stack[i]->geometry();
        SCOPED_TRACE(stack[i]->windowTitle().toStdString());
        EXPECT_FALSE(stack[i]->isMaximized());
        EXPECT_TRUE(area.contains(g));
        // Each window is at least two-thirds of the workspace in width and in height; for a
        // workspace 1200 pixels wide, that is 800 pixels.
        EXPECT_GE(g.width() * 3, area.width() * 2);
        EXPECT_GE(g.height() * 3, area.height() * 2);
        const QRect bar(g.topLeft(), QSize(g.width(), titleBar));
        // A title bar may not overlap any window stacked above it.
        for (int j = i + 1; j < stack.size(); ++j)
            EXPECT_FALSE(bar.intersects(stack[j]->geometry())) << "title bar covered";
    }
}

}  // namespace
}  // namespace tarvo
