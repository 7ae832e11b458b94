// The worksheet editing commands end to end: each command clicked by name on
// the running main window, its dialogs answered by script.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/resultwin/control_form.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_tab.h"
#include "app/resultwin/result_window_protocol.h"
#include "app/sheetedit/carlendar.h"
#include "app/sheetedit/sheet_edit_commands.h"
#include "app/shell/child_window.h"
#include "app/shell/tarvo_doc.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_header_view.h"
#include "platform/grid/sheet_model.h"
#include "platform/grid/sheet_view.h"
#include "testing/harness.h"

namespace tarvo {
namespace {

using grid::kAll;
using grid::rgbColor;
using testing::Harness;

// Returns the system clipboard's plain text; the clipboard checks compare it exactly, tabs between
// cells and "\r\n" after every row included.
QString clipboardText() { return QGuiApplication::clipboard()->text(); }
// Puts a known text on the system clipboard, so a command that must leave the clipboard alone can
// be caught if it changes it.
void setClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

// Texts of a block, row by row, cells joined by "|".
QStringList readBlock(grid::Sheet& s, int c1, int r1, int c2, int r2) {
    // One string per row from r1 down to r2, with an empty cell giving nothing between its bars.
    // For example, after column 2 is cut, rows 3..5 of columns 2..3 read "|a", "|무게", "|b".
    QStringList rows;
    for (int r = r1; r <= r2; ++r) {
        QStringList cells;
        for (int c = c1; c <= c2; ++c) cells << QString::fromStdString(s.text(c, r));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// A window the edit commands know only by what it holds: activating it makes
// it the target of the window-bound commands. With `designGrid` it holds a
// grid named as a design sheet's.
class StandInWindow : public ChildWindow {
public:
    // With designGrid the window is captioned "일원배치설계", of kind DesignSheet, and holds a SheetView
    // named "DOESheet" that the design-sheet branch of cut, copy and delete acts on. Without it
    // the window is a "히스토그램" of kind ChartAndTable with no grid, so copies go to the
    // ResultWindowCopy hooks and every worksheet-only command does nothing.
    StandInWindow(TarvoMainMDI& main, bool designGrid) : main_(main) {
        setCaption(designGrid ? QStringLiteral("일원배치설계") : QStringLiteral("히스토그램"));
        setKind(designGrid ? WindowKind::DesignSheet : WindowKind::ChartAndTable);
        if (designGrid) {
            grid = new grid::SheetView(this);
            grid->setObjectName(QStringLiteral("DOESheet"));
            (new QVBoxLayout(this))->addWidget(grid);
        }
    }
    // Records this window's handle as the active document's handle in the shared state each time
    // the window is activated.
    void Form_Activate() override { main_.state().ActiveDocHwnd = hwnd(); }
    grid::SheetView* grid = nullptr;

private:
    TarvoMainMDI& main_;
};

// The new window is added to the main window's children and from then on takes the window-bound
// commands in place of the worksheet. The pointer is returned so the caller can reach its grid.
StandInWindow* openStandIn(Harness& h, bool designGrid) {
    auto* w = new StandInWindow(h.main(), designGrid);
    h.main().addChildWindow(w, false);
    return w;
}

// --- Clipboard ---------------------------------------------------------------

TEST(Clipboard, CopyCutAndPasteGoThroughTheSystemClipboardAsTabText) {
    Harness h;
    // Fills from column 2, row 3, one inner list per row: (2,3)="1.5", (3,3)="a", (2,4) empty,
    // (3,4)="무게", (2,5)="-2", (3,5)="b".
    h.fill(2, 3, {{"1.5", "a"}, {"", "무게"}, {"-2", "b"}});
    // The block is anchored at (3,5) and dragged to (2,3), yet the copied text still runs from its
    // top-left corner.
    h.selectBlock(3, 5, 2, 3);  // dragged up and to the left
    h.click("mnuCopy");
    // An empty cell leaves nothing between its tab and the next one, as in "\t무게" for row 4.
    EXPECT_EQ(clipboardText(), QStringLiteral("1.5\ta\r\n\t무게\r\n-2\tb\r\n"));

    h.selectCell(6, 10);
    // A 2×3 block is pasted at the active cell (6,10) and fills columns 6..7, rows 10..12.
    h.click("mnuPaste");
    EXPECT_EQ(readBlock(h.sheet(), 6, 10, 7, 12), QStringList({"1.5|a", "|무게", "-2|b"}));

    h.selectColumns(2, 2);
    // Cutting column 2 takes every row down to 12, the last data row after the paste: rows 1 and 2
    // are empty, 3 holds "1.5", 4 is empty, 5 holds "-2", and rows 6..12 add seven more empty
    // lines.
    h.click("mnuCut");
    // Whole columns reach down to the last data row of the sheet (12).
    EXPECT_EQ(clipboardText(),
              QStringLiteral("\r\n\r\n1.5\r\n\r\n-2\r\n") + QStringLiteral("\r\n").repeated(7));
    // Column 2 is emptied while column 3 keeps its texts.
    EXPECT_EQ(readBlock(h.sheet(), 2, 3, 3, 5), QStringList({"|a", "|무게", "|b"}));

    // A block too large for the clipboard is refused with a word, and a cut
    // of it empties nothing.
    h.type(1'000'000, 1'000'000, "far");
    h.selectSheet();
    h.click("mnuCut");
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, QStringLiteral("선택한 영역이 너무 커서 복사할 수 없습니다"));
    EXPECT_EQ(h.sheet().text(1'000'000, 1'000'000), "far");
    // The refused cut leaves the previous clipboard text in place.
    EXPECT_EQ(clipboardText(),
              QStringLiteral("\r\n\r\n1.5\r\n\r\n-2\r\n") + QStringLiteral("\r\n").repeated(7));
    // Empties the far cell again, so the sheet's data no longer reaches that far for the paste
    // that follows.
    h.type(1'000'000, 1'000'000, "");

    // Text from a spreadsheet program: LF line ends, a quoted cell.
    setClipboardText(QStringLiteral("x\t\"two\nlines\"\ny\tz\n"));
    // The block is anchored at (9,2), so the paste goes to the block's top-left corner (8,1) and
    // not to the anchor.
    h.selectBlock(9, 2, 8, 1);  // pasted at the block's top-left corner
    h.click("mnuPaste");
    EXPECT_EQ(readBlock(h.sheet(), 8, 1, 9, 2), QStringList({"x|two\nlines", "y|z"}));
}

TEST(Clipboard, OtherWindowsLeaveTheClipboardAndTheirContentAlone) {
    Harness h;
    h.type(1, 1, "keep");
    // The grid-less window is now active; paste, cut, copy and the chart-data copy all act on it.
    auto* result = openStandIn(h, false);
    setClipboardText(QStringLiteral("user's text"));
    h.click("mnuPaste");
    h.click("mnuCut");
    // This window is neither a control-chart nor a single-chart window, so the registered copy
    // returns false before it reaches the clipboard.
    h.click("mnuCopy");  // no result window has registered: nothing to copy
    h.click("mnuChartDataCopy");
    EXPECT_EQ(clipboardText(), QStringLiteral("user's text"));
    // The first child window is the worksheet; its cell (1,1) has to survive the cut aimed at the
    // other window.
    EXPECT_EQ(h.main().childWindows().front()->findChild<grid::SheetView*>()->sheet().text(1, 1),
              "keep");

    // A registered result window decides; declining leaves the clipboard.
    QStringList calls;
    // resultWindowCopy hands back the same registration on every call, so replacing its members
    // here changes what the commands call next.
    resultWindowCopy(h.main()).copyShown = [&](ChildWindow& w) {
        calls << QStringLiteral("shown ") + w.caption();
        return false;
    };
    // This hook reports success but copies nothing, which shows that CopyChartData itself never
    // writes to the clipboard.
    resultWindowCopy(h.main()).copyResultGrid = [&](ChildWindow& w) {
        calls << QStringLiteral("grid ") + w.caption();
        return true;
    };
    h.click("mnuCopy");
    h.click("mnuChartDataCopy");
    // Each command reaches its hook once, with the active window passed in (caption "히스토그램").
    EXPECT_EQ(calls, QStringList({"shown 히스토그램", "grid 히스토그램"}));
    EXPECT_EQ(clipboardText(), QStringLiteral("user's text"));

    // Result-window copies never reach a worksheet.
    h.main().activateChild(h.main().childWindows().front());
    h.click("mnuChartDataCopy");
    EXPECT_EQ(calls.size(), 2);
    (void)result;
}

// Chart copies are checked by looking for an image on the clipboard, because a chart leaves no
// text there.
bool clipboardHasPicture() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage();
}

TEST(Clipboard, ResultWindowsCopyTheMarkedChartOrTheirGrid) {
    Harness h;
    ClassModule& state = h.main().state();
    ControlForm* form =
        createControlForm(h.main(), QStringLiteral("관리도"), WindowKind::BothCharts, 5);
    grid::Sheet& grid = form->dataSheet();
    // Result grid: (1,1)="10.5", (2,1)="12", (1,2)="9.5"; (2,2) stays empty and later gives the
    // trailing tab of "9.5\t".
    grid.setText(1, 1, "10.5");
    grid.setText(2, 1, "12");
    grid.setText(1, 2, "9.5");
    showResultWindow(h.main(), *form);

    // Chart page, no chart marked: the user's clipboard stays as it was.
    state.ChartOneSelected = state.ChartTwoSelected = false;
    setClipboardText(QStringLiteral("user's text"));
    h.click("mnuCopy");
    EXPECT_EQ(clipboardText(), QStringLiteral("user's text"));
    // Once the second chart is marked, the chart page copies a picture of it.
    state.ChartTwoSelected = true;
    h.click("mnuCopy");
    EXPECT_TRUE(clipboardHasPicture());

    // Data page: the grid's selection; the chart-data copy takes the whole
    // grid when nothing is selected and leaves it selected.
    form->ControlTab()->setCurrTab(1);
    // Selects row 1, columns 2 to 1, dragged leftwards; the copy comes out as "10.5\t12".
    grid.SetSelection(2, 1, 1, 1);
    h.click("mnuCopy");
    EXPECT_EQ(clipboardText(), QStringLiteral("10.5\t12\r\n"));
    // With nothing selected, copyResultWindowGrid selects from (0,0) to the grid's maximum corner
    // first. The selection then reads kAll at both ends, and the text covers data rows 1..2 only.
    grid.ClearSelection();
    h.click("mnuChartDataCopy");
    EXPECT_EQ(clipboardText(), QStringLiteral("10.5\t12\r\n9.5\t\r\n"));
    EXPECT_EQ(grid.SelBlockCol(), kAll);
    EXPECT_EQ(grid.SelBlockRow2(), kAll);
    // An existing selection is copied as it stands and is not widened, even though the chart page
    // is shown.
    grid.SetSelection(1, 2, 1, 2);
    form->ControlTab()->setCurrTab(0);
    h.click("mnuChartDataCopy");  // whichever page is shown
    EXPECT_EQ(clipboardText(), QStringLiteral("9.5\r\n"));
    EXPECT_EQ(grid.SelBlockCol(), 1);

    // A single-chart window copies its chart with no mark at all.
    DataChart* result =
        createDataChart(h.main(), WindowKind::ChartAndTable, QStringLiteral("히스토그램"));
    showResultWindow(h.main(), *result);
    // All three marks are cleared, yet the single-chart window still copies its one chart.
    state.ChartOneSelected = state.ChartTwoSelected = state.DataChartSelected = false;
    setClipboardText(QStringLiteral("user's text"));
    h.click("mnuCopy");
    EXPECT_TRUE(clipboardHasPicture());
}

// --- Clearing ------------------------------------------------------------------

TEST(Clear, DeleteClearsTheSelectionAndRestoresTheWorksheetHeaders) {
    Harness h;
    h.fill(1, 1, {{"1", "2", "3"}, {"4", "5", "6"}});
    // Header rows, the width of column 0 and two bold cells are changed first, so that the clear's
    // restoring of headers and clearing of formats can be seen.
    h.sheet().setColHeaderRows(1);
    h.sheet().setColWidth(0, 12);
    h.sheet().setFontBold(2, 2, true);
    h.sheet().setFontBold(1, 2, true);
    // Selects columns 3 back to 2; WorkSheetDel clears the SelBlock range whichever way it was
    // dragged.
    h.selectColumns(3, 2);
    h.click("mnuDel");
    EXPECT_EQ(readBlock(h.sheet(), 1, 1, 3, 2), QStringList({"1||", "4||"}));
    // Cleared cells lose their formats too; cells outside keep theirs.
    EXPECT_FALSE(h.sheet().format(2, 2).FontBold);
    EXPECT_TRUE(h.sheet().format(1, 2).FontBold);
    // These values come from the restore steps in WorkSheetDel: two header rows, width 6.0 for
    // column 0, numbers as the automatic header text.
    EXPECT_EQ(h.sheet().ColHeaderRows(), 2);
    EXPECT_EQ(h.sheet().ColWidth(0), 6.0);
    EXPECT_EQ(h.sheet().ColHeadersAutoText(), grid::kAutoTextNumbers);

    // The Delete key does the same; without a block only the active cell goes.
    h.selectCell(1, 2);
    h.main().activeWorkSheet()->TarvoSheet_KeyUp(46, 0);
    // Without a block only the active cell (1,2) is cleared; (1,1) keeps "1".
    EXPECT_EQ(readBlock(h.sheet(), 1, 1, 1, 2), QStringList({"1", ""}));
}

TEST(Clear, DeleteOnADesignSheetClearsItsBlockOnly) {
    Harness h;
    // The design window's grid is found by designSheetGrid, so mnuDel takes the non-worksheet
    // branch: the block is cleared and no header settings are restored.
    auto* design = openStandIn(h, true);
    grid::Sheet& s = design->grid->sheet();
    s.setText(1, 1, "a");
    s.setText(2, 1, "b");
    s.setColHeaderRows(1);
    s.SetSelection(2, 1, 2, 1);
    h.click("mnuDel");
    EXPECT_EQ(s.text(1, 1), "a");
    EXPECT_EQ(s.text(2, 1), "");
    // The single header row set on the design grid stays, because only the worksheet branch resets
    // header rows to 2.
    EXPECT_EQ(s.ColHeaderRows(), 1);
    h.click("mnuCopy");
    // The selection is still (2,1), now empty, so the copy gives one empty line.
    EXPECT_EQ(clipboardText(), QStringLiteral("\r\n"));
}

// --- Rows and columns ------------------------------------------------------------

TEST(RowsAndColumns, OneRowOrColumnAtTheActiveCellWhateverBlockIsSelected) {
    Harness h;
    grid::Sheet& s = h.sheet();
    h.fill(1, 1, {{"a1", "b1", "c1"}, {"a2", "b2", "c2"}, {"a3", "b3", "c3"}});
    // Titles in the second header row show whether titles move with their columns on insert and
    // delete.
    s.setText(2, grid::kHeaderRow2, "무게");
    s.setText(3, grid::kHeaderRow2, "길이");
    s.setFontBold(2, 2, true);
    // The block covers rows 2..3, but the command inserts exactly one row at the active cell
    // (1,2), the block's anchor.
    h.selectBlock(1, 2, 3, 3);  // several rows; the active cell is (1, 2)
    h.click("mnuInsertRow");
    EXPECT_EQ(readBlock(s, 1, 1, 3, 4), QStringList({"a1|b1|c1", "||", "a2|b2|c2", "a3|b3|c3"}));
    // The bold set on "b2" moves down with it to (2,3), and the inserted row at (2,2) has no
    // format.
    EXPECT_TRUE(s.format(2, 3).FontBold);
    EXPECT_FALSE(s.format(2, 2).FontBold);

    h.selectCell(2, 4);
    // Inserting at column 2 pushes "b1", the title "무게" and the bold cell one column right.
    h.click("mnuInsertCol");
    EXPECT_EQ(readBlock(s, 1, 1, 4, 1), QStringList({"a1||b1|c1"}));
    EXPECT_EQ(s.text(3, grid::kHeaderRow2), "무게");
    EXPECT_TRUE(s.format(3, 3).FontBold);

    h.selectBlock(3, 1, 4, 4);  // the active cell is (3, 1)
    // The active cell (3,1) is the moved "b1" column, so it is deleted; "c1" and its title "길이"
    // slide back into column 3.
    h.click("mnuDelCol");
    EXPECT_EQ(readBlock(s, 1, 1, 3, 1), QStringList({"a1||c1"}));
    EXPECT_EQ(s.text(3, grid::kHeaderRow2), "길이");
    h.selectCell(1, 2);
    // Deleting row 2, the empty row inserted earlier, brings the data back to three rows.
    h.click("mnuDelRow");
    EXPECT_EQ(readBlock(s, 1, 1, 3, 3), QStringList({"a1||c1", "a2||c2", "a3||c3"}));
    EXPECT_EQ(s.DataRowCnt(), 3);
}

// --- Formats ---------------------------------------------------------------------

struct Block {
    const char* name;
    int c1, r1, c2, r2;  // as selected, in drag order; 0 = no block (active cell 3, 4)
    // Cells probed inside and outside.
    std::vector<std::pair<int, int>> inside, outside;
};

// Covers the four drag directions, whole columns, whole rows dragged upwards (70,000 to 40,000),
// the whole sheet and no block at all. In "down-right" (2,3)-(4,5), the probe (5,5) lies just
// right of the block and (2,6) just below it.
const Block kBlocks[] = {
    {"down-right", 2, 3, 4, 5, {{2, 3}, {4, 5}, {3, 4}}, {{1, 3}, {5, 5}, {2, 6}}},
    {"up-left", 4, 5, 2, 3, {{2, 3}, {4, 5}}, {{1, 3}, {5, 5}, {2, 2}}},
    {"up-right", 2, 5, 4, 3, {{2, 3}, {4, 5}}, {{1, 5}, {5, 3}}},
    {"down-left", 4, 3, 2, 5, {{2, 3}, {4, 5}}, {{4, 6}, {1, 4}}},
    {"whole columns", 3, kAll, 2, kAll, {{2, 1}, {3, 999'999}}, {{1, 1}, {4, 1}}},
    {"whole rows",
     kAll,
     70'000,
     kAll,
     40'000,
     {{1, 40'000}, {900, 70'000}},
     {{1, 39'999}, {1, 70'001}}},
    {"whole sheet", kAll, kAll, kAll, kAll, {{1, 1}, {800, 999'999}}, {}},
    {"active cell", 0, 0, 0, 0, {{3, 4}}, {{3, 5}, {2, 4}}},
};

void select(Harness& h, const Block& b) {
    // Raises the row count so the probes at rows 70,001 and 999,999 lie inside the sheet.
    h.sheet().setMaxRows(1'000'000);
    // c1 == 0 selects only (3,4), so formatCells uses the active cell.
    if (b.c1 == 0)
        h.selectCell(3, 4);
    else
        h.selectBlock(b.c1, b.r1, b.c2, b.r2);
}

TEST(Formats, StyleToolsSetEveryCellOfTheSelectionAndFollowTheirMark) {
    for (const Block& b : kBlocks) {
        SCOPED_TRACE(b.name);
        Harness h;
        select(h, b);
        // Only the first probed cell starts italic. For "mnuItalic" the mark is unchecked, so the
        // first click sets every inside cell italic and the second clears them all, that first
        // cell included: the tool's mark decides, not the cells.
        h.sheet().setFontItalic(b.inside.front().first, b.inside.front().second,
                                true);  // mixed styles
        for (const char* tool : {"mnuBold", "mnuItalic", "mnuUnderline"}) {
            SCOPED_TRACE(tool);
            auto member = [&](int c, int r) {
                const grid::CellFormat f = h.sheet().format(c, r);
                return QString::fromLatin1(tool) == "mnuBold"     ? f.FontBold
                       : QString::fromLatin1(tool) == "mnuItalic" ? f.FontItalic
                                                                  : f.FontUnderline;
            };
            // ToggleFontStyle sets the opposite of the tool's current mark on the cells and then
            // stores it as the new mark.
            const bool was = h.checked("barFormat", tool);
            h.click(tool);
            EXPECT_EQ(h.checked("barFormat", tool), !was);
            for (auto [c, r] : b.inside) EXPECT_EQ(member(c, r), !was) << c << "," << r;
            // Cells outside the block stay off for all three tools, since the italic preset lies
            // inside.
            for (auto [c, r] : b.outside) EXPECT_FALSE(member(c, r)) << c << "," << r;
            h.click(tool);
            for (auto [c, r] : b.inside) EXPECT_EQ(member(c, r), was) << c << "," << r;
        }
    }
}

TEST(Formats, AlignmentAndColourReachEveryCellOfTheSelection) {
    for (const Block& b : kBlocks) {
        SCOPED_TRACE(b.name);
        Harness h;
        select(h, b);
        // The colour tools reach SetCellForeColor through the command table's colour binding, not
        // through a named bind.
        h.click("mnuCenter");
        h.click("mnuDarkRed");
        for (auto [c, r] : b.inside) {
            EXPECT_EQ(h.sheet().format(c, r).TypeHAlign, grid::kAlignCenter) << c << "," << r;
            EXPECT_EQ(h.sheet().format(c, r).ForeColor, rgbColor(128, 0, 0)) << c << "," << r;
        }
        for (auto [c, r] : b.outside) {
            // Cells outside keep the grid defaults: left alignment and black text.
            EXPECT_EQ(h.sheet().format(c, r).TypeHAlign, grid::kAlignLeft) << c << "," << r;
            EXPECT_EQ(h.sheet().format(c, r).ForeColor, grid::kBlack) << c << "," << r;
        }
        EXPECT_TRUE(h.checked("barFormat", "mnuCenter"));
        EXPECT_FALSE(h.checked("barFormat", "mnuLeft"));
        EXPECT_FALSE(h.checked("barFormat", "mnuRight"));
    }
}

TEST(Formats, AlignmentCodesMarksAndAPressOnTheCheckedToolChangingNothing) {
    Harness h;
    h.selectBlock(1, 1, 2, 2);
    const struct {
        const char* tool;
        int code;
    } steps[] = {{"mnuRight", grid::kAlignRight},
                 {"mnuCenter", grid::kAlignCenter},
                 {"mnuLeft", grid::kAlignLeft}};
    // Each press checks its own tool and unchecks the other two, because SetHorizontalAlignment
    // sets every alignment mark.
    for (const auto& st : steps) {
        SCOPED_TRACE(st.tool);
        h.click(st.tool);
        EXPECT_EQ(h.sheet().format(2, 2).TypeHAlign, st.code);
        for (const char* t : {"mnuRight", "mnuCenter", "mnuLeft"})
            EXPECT_EQ(h.checked("barFormat", t), QString::fromLatin1(t) == st.tool) << t;
    }
    // "mnuLeft" is checked: pressing it again leaves a centred cell centred.
    h.sheet().setTypeHAlign(1, 1, grid::kAlignCenter);
    // SetHorizontalAlignment returns before formatting when its tool is already checked, so the
    // centred cell stays centred.
    h.click("mnuLeft");
    EXPECT_EQ(h.sheet().format(1, 1).TypeHAlign, grid::kAlignCenter);
}

TEST(Formats, ColourToolsPaintTheirColourAndAutomaticGoesBackToTheDefault) {
    const struct {
        const char* tool;
        grid::ColorRef color;
    } cases[] = {
        {"mnuDarkRed", rgbColor(128, 0, 0)},    {"mnuGray50", rgbColor(128, 128, 128)},
        {"mnuYellow", rgbColor(255, 255, 128)}, {"mnuBlack", grid::kBlack},
        {"mnuAutomatic", grid::kBlack},
    };
    Harness h;
    h.selectCell(2, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        // Painting pink first makes each case start from another colour, so "mnuBlack" and
        // "mnuAutomatic" show a visible change.
        h.click("mnuPink");
        h.click(c.tool);
        EXPECT_EQ(h.sheet().format(2, 2).ForeColor, c.color);
        // Only the active cell (2,2) is painted; (2,3) below it keeps the default black.
        EXPECT_EQ(h.sheet().format(2, 3).ForeColor, grid::kBlack);
    }
}

TEST(Formats, ARenamedWorksheetIsStillFormattedAndOtherWindowsAreNot) {
    Harness h;
    // The format commands find the worksheet as the active child window, so a new caption does not
    // stop them.
    h.main().activeWorkSheet()->setCaption(QStringLiteral("측정 자료"));
    h.selectCell(1, 1);
    h.click("mnuBold");
    h.click("mnuRight");
    EXPECT_TRUE(h.sheet().format(1, 1).FontBold);
    EXPECT_EQ(h.sheet().format(1, 1).TypeHAlign, grid::kAlignRight);

    // The worksheet's grid is taken before the other window becomes active.
    grid::Sheet& sheet = h.sheet();
    openStandIn(h, false);
    // With a non-worksheet active, activeSheet returns null, and the italic and colour commands
    // change nothing.
    h.click("mnuItalic");
    h.click("mnuDarkRed");
    EXPECT_FALSE(sheet.format(1, 1).FontItalic);
    EXPECT_EQ(sheet.format(1, 1).ForeColor, grid::kBlack);
}

// --- Sort switch and cell types ---------------------------------------------------

TEST(SortSwitch, ToolSwitchesHeaderSortingAndAHeaderClickSortsTheRows) {
    Harness h;
    h.fill(1, 1, {{"b", "2"}, {"a", "10"}, {"c", "1"}});
    h.click("mnuSort");
    // 1 is the user column action that ToggleSort writes when it switches sorting on.
    EXPECT_EQ(h.sheet().UserColAction(), 1);
    EXPECT_TRUE(h.checked("barFormat", "mnuSort"));
    // Both the format bar and the worksheet popup menu carry the sort mark and are set together.
    EXPECT_TRUE(h.checked("mnuWorkSheetMenu", "mnuSort"));

    auto* header = static_cast<grid::SheetHeaderView*>(
        h.main().activeWorkSheet()->TarvoSheet()->horizontalHeader());
    // Header section 1 (zero-based) is column 2; its numbers sort by value, 1, 2, 10, and whole
    // rows move with them.
    emit header->selectPressed(1, Qt::NoModifier);  // column 2, numbers by value
    EXPECT_EQ(readBlock(h.sheet(), 1, 1, 2, 3), QStringList({"c|1", "b|2", "a|10"}));
    emit header->selectPressed(1, Qt::NoModifier);  // again: the other way
    EXPECT_EQ(readBlock(h.sheet(), 1, 1, 2, 3), QStringList({"a|10", "b|2", "c|1"}));

    h.click("mnuSort");
    EXPECT_EQ(h.sheet().UserColAction(), 0);
    EXPECT_FALSE(h.checked("barFormat", "mnuSort"));
    EXPECT_FALSE(h.checked("mnuWorkSheetMenu", "mnuSort"));
    // With the action back at 0, a header press leaves the rows as they are.
    emit header->selectPressed(0, Qt::NoModifier);
    EXPECT_EQ(readBlock(h.sheet(), 1, 1, 2, 3), QStringList({"a|10", "b|2", "c|1"}));
}

// Answers the cell-type dialog: type index, decimal places, the check boxes
// and the character set, then OK.
void answerCellType(Harness& h, int type, int places, bool separator, bool symbol, int charSet) {
    // Registers a script run on the "CellType" form when it opens. Type index 1 uses the currency
    // spin box and separator check; other types use the number ones.
    h.ui().onForm("CellType", [=](QDialog& d) {
        d.findChild<QComboBox*>("ComCellType")->setCurrentIndex(type);
        d.findChild<QSpinBox*>(type == 1 ? "UpDown2" : "UpDown1")->setValue(places);
        d.findChild<QCheckBox*>(type == 1 ? "CheCurrSeparator" : "CheNumSeparator")
            ->setChecked(separator);
        d.findChild<QCheckBox*>("CheCurrSymbol")->setChecked(symbol);
        d.findChild<QComboBox*>("ComTxtChar")->setCurrentIndex(charSet);
        Harness::clickButton(d, "OkCell");
    });
}

QString shown(Harness& h, int c, int r) {
    auto* model = h.main().activeWorkSheet()->TarvoSheet()->sheetModel();
    // The model is zero-based while the grid counts from 1, so cell (c,r) is model index (r-1,
    // c-1). The display role gives the text after formatting.
    return model->data(model->index(r - 1, c - 1), Qt::DisplayRole).toString();
}

TEST(CellTypes, EachTypeShowsItsFormOverTheSelectionCutAtTheData) {
    Harness h;
    h.fill(1, 1, {{"1234.5", "-0.5", "abc"}, {"7", "8", "9"}});
    // The block reaches row 4, but types are set only down to row 2, the last data row, so (2,3)
    // stays general.
    h.selectBlock(2, 4, 1, 1);  // reaches below the data: cut at row 2
    answerCellType(h, 0, 2, true, true, 0);
    h.click("mnuCellType");
    // Type 0 with two places and a separator shows 1234.5 as "1,234.50".
    EXPECT_EQ(shown(h, 1, 1), QStringLiteral("1,234.50"));
    EXPECT_EQ(shown(h, 2, 1), QStringLiteral("-0.50"));
    EXPECT_EQ(h.sheet().cellType(2, 3).CellType, grid::kCellTypeGeneral);
    // A text cell in the range is still shown as typed.
    EXPECT_EQ(shown(h, 3, 1), QStringLiteral("abc"));

    h.selectColumns(2, 2);  // rows 1 .. DataRowCnt
    answerCellType(h, 1, 1, false, false, 0);
    h.click("mnuCellType");
    // Selecting column 2 covers rows 1 to DataRowCnt; currency with one place shows 8 as "8.0".
    const grid::CellTypeSettings currency = h.sheet().cellType(2, 2);
    EXPECT_EQ(currency.CellType, grid::kCellTypeCurrency);
    EXPECT_EQ(currency.Symbol, "$");  // written even with the symbol hidden
    EXPECT_FALSE(currency.ShowSymbol);
    EXPECT_EQ(shown(h, 2, 2), QStringLiteral("8.0"));
    EXPECT_EQ(h.sheet().cellType(2, 3).CellType, grid::kCellTypeGeneral);

    h.selectCell(3, 2);
    // Character set kCharSetNumeric on (3,2): the model refuses "12a" and takes "123" at row index
    // 1, column index 2.
    answerCellType(h, 2, 0, true, true, grid::kCharSetNumeric);
    h.click("mnuCellType");
    EXPECT_EQ(h.sheet().cellType(3, 2).EditCharSet, grid::kCharSetNumeric);
    EXPECT_EQ(h.sheet().cellType(3, 1).CellType, grid::kCellTypeGeneral);
    auto* model = h.main().activeWorkSheet()->TarvoSheet()->sheetModel();
    EXPECT_FALSE(model->setData(model->index(1, 2), QStringLiteral("12a"), Qt::EditRole));
    EXPECT_TRUE(model->setData(model->index(1, 2), QStringLiteral("123"), Qt::EditRole));

    // Far below row 32767 too.
    h.type(1, 40'000, "5");
    h.selectColumns(1, 1);
    answerCellType(h, 0, 1, false, false, 0);
    h.click("mnuCellType");
    EXPECT_EQ(h.sheet().displayText(1, 40'000), "5.0");

    // The whole sheet of an empty worksheet changes nothing.
    h.click("mnuNew");
    h.selectSheet();
    answerCellType(h, 0, 3, true, true, 0);
    h.click("mnuCellType");
    EXPECT_EQ(h.sheet().cellType(1, 1).CellType, grid::kCellTypeGeneral);
}

TEST(CellTypes, DialogStartsFromItsDefaultsAndOffersOnlyListedChoices) {
    Harness h;
    h.ui().onForm("CellType", [](QDialog& d) {
        auto* type = d.findChild<QComboBox*>("ComCellType");
        auto* charSet = d.findChild<QComboBox*>("ComTxtChar");
        EXPECT_EQ(type->currentText(), QStringLiteral("숫자"));
        EXPECT_EQ(charSet->currentText(), QStringLiteral("ASCII"));
        EXPECT_FALSE(charSet->isEditable());
        EXPECT_FALSE(type->isEditable());
        // The read-only box mirrors the decimal-places spin box: it starts at "0", and setting the
        // box to 4 shows "4".
        EXPECT_EQ(d.findChild<QLineEdit*>("TxtCellNumber")->text(), QStringLiteral("0"));
        EXPECT_TRUE(d.findChild<QLineEdit*>("TxtCellNumber")->isReadOnly());
        EXPECT_EQ(d.findChild<QSpinBox*>("UpDown1")->maximum(), 10);
        d.findChild<QSpinBox*>("UpDown1")->setValue(4);
        EXPECT_EQ(d.findChild<QLineEdit*>("TxtCellNumber")->text(), QStringLiteral("4"));
        Harness::clickButton(d, "CancleCell");
    });
    h.click("mnuCellType");
    // Cancel leaves the cell type untouched.
    EXPECT_EQ(h.sheet().cellType(1, 1).CellType, grid::kCellTypeGeneral);
}

// --- Find and replace -----------------------------------------------------------

struct FindStep {
    const char* button;       // "cmdFindNext", "cmdReplace", "cmdReplaceAll"
    const char* replacement;  // nullptr: leave the box as it is
};

// Opens the find window with a mode, a search text and a scope and presses
// the buttons in turn.
void answerFind(Harness& h, const QString& text, int scope, std::vector<FindStep> steps) {
    // Scope index 0 is the whole data area, 1 the active row and 2 the active column. Steps whose
    // replacement is nullptr keep whatever is already in the replace box.
    h.ui().onForm("FindWorkSheet", [=](QDialog& d) {
        Harness::setText(d, "txtFind", text);
        d.findChild<QComboBox*>("FindcboSearch")->setCurrentIndex(scope);
        for (const FindStep& s : steps) {
            if (s.replacement) Harness::setText(d, "txtReplace", QString::fromUtf8(s.replacement));
            Harness::clickButton(d, s.button);
        }
        // If the buttons did not close the window, Cancel ends it so the modal run returns to the
        // command.
        if (d.isVisible() || d.result() == 0) Harness::clickButton(d, "cmdCancel");
    });
}

QStringList messageTexts(Harness& h) {
    QStringList out;
    // Each message is rendered as "text / title", so both parts are checked at once.
    for (const auto& m : h.messages()) out << m.text + QStringLiteral(" / ") + m.title;
    return out;
}

class FindReplace : public ::testing::Test {
protected:
    void SetUp() override {
        // Column 1 holds x, a, a, b and column 2 holds a, x, b, a; the search starts from (1,1).
        h.fill(1, 1, {{"x", "a"}, {"a", "x"}, {"a", "b"}, {"b", "a"}});
        h.selectCell(1, 1);
    }
    Harness h;
};

TEST_F(FindReplace, FindMovesToTheFirstMatchAndLeavesNoWindowBehind) {
    answerFind(h, "a", 0, {{"cmdFindNext", nullptr}});
    h.click("mnuFind");
    // From (1,1) the first "a" is (1,2): the search runs down a column before moving to the next
    // column.
    EXPECT_EQ(messageTexts(h), QStringList({"문자열이 검색되었습니다 / 찾기 성공"}));
    EXPECT_EQ(h.sheet().ActiveCol(), 1);
    EXPECT_EQ(h.sheet().ActiveRow(), 2);
    // The window is a local object in ShowFindReplace, so nothing named "FindWorkSheet" is left
    // once the command returns.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), QStringLiteral("FindWorkSheet"));
    EXPECT_EQ(h.main().findChildren<QDialog*>(QStringLiteral("FindWorkSheet")).size(), 0);
    // The find tools, disabled while the window is open, are enabled again when it closes.
    EXPECT_TRUE(h.enabled("barStandard", "mnuFind"));
    EXPECT_TRUE(h.enabled("mnuEdit", "mnuReplace"));

    answerFind(h, "zzz", 0, {{"cmdFindNext", nullptr}});
    h.click("mnuFind");
    EXPECT_EQ(messageTexts(h).last(), QStringLiteral("찾는 문자열이 없습니다 / 찾기 결과"));
    // A failed search leaves the active cell where it was.
    EXPECT_EQ(h.sheet().ActiveRow(), 2);
}

TEST_F(FindReplace, FindNextStepsOnWithoutWrappingInEachScope) {
    // Whole area: from (1, 1) to (1, 2), (1, 3), then column 2 from the top.
    answerFind(h, "a", 0,
               {{"cmdFindNext", nullptr},
                {"cmdFindNext", nullptr},
                {"cmdFindNext", nullptr},
                {"cmdFindNext", nullptr},
                {"cmdFindNext", nullptr}});
    h.click("mnuFindNext");
    // Four finds, (1,2), (1,3), (2,1) and (2,4), and then one "none left": the search does not
    // wrap back to the top.
    EXPECT_EQ(messageTexts(h).size(), 5);
    EXPECT_EQ(messageTexts(h).last(), QStringLiteral("찾는 문자열이 없습니다 / 찾기 결과"));
    EXPECT_EQ(h.sheet().ActiveCol(), 2);
    EXPECT_EQ(h.sheet().ActiveRow(), 4);  // stays on the last match

    // Active row: after column 1 of row 2 comes nothing.
    h.selectCell(1, 2);
    answerFind(h, "x", 1, {{"cmdFindNext", nullptr}});
    h.click("mnuFindNext");
    // In row scope from (1,2), the next cell in the row is (2,2), which holds "x".
    EXPECT_EQ(h.sheet().ActiveCol(), 2);
    // Active column, below the active cell only.
    h.selectCell(2, 3);
    answerFind(h, "x", 2, {{"cmdFindNext", nullptr}});
    h.click("mnuFindNext");
    EXPECT_EQ(messageTexts(h).last(), QStringLiteral("찾는 문자열이 없습니다 / 찾기 결과"));
    // In column scope from (2,3) only (2,4), holding "a", lies below, so nothing matches and the
    // active row stays 3.
    EXPECT_EQ(h.sheet().ActiveRow(), 3);
    // Right of the data nothing is searched and nothing is said.
    h.selectCell(5, 1);
    const auto before = h.messages().size();
    answerFind(h, "a", 0, {{"cmdFindNext", nullptr}});
    h.click("mnuFindNext");
    // Starting right of the data gives no message at all, not even "none found".
    EXPECT_EQ(h.messages().size(), before);
}

TEST_F(FindReplace, ReplaceChangesOneMatchPerPressAndRefusesAnEmptyReplacement) {
    answerFind(h, "a", 0,
               {{"cmdReplace", nullptr},
                {"cmdReplace", "A1"},
                {"cmdReplace", nullptr},
                {"cmdReplace", nullptr},
                {"cmdReplace", nullptr},
                {"cmdReplace", nullptr}});
    // The first press has an empty replace box and gets a warning. The next four replace (1,2),
    // (1,3), (2,1) and (2,4) with "A1", and the sixth finds none left.
    h.click("mnuReplace");
    EXPECT_EQ(
        messageTexts(h),
        QStringList(
            {"변경하려는 문자열을 먼저 입력하세요 / 확인", "문자열이 변경이 완료되었습니다 / 확인",
             "문자열이 변경이 완료되었습니다 / 확인", "문자열이 변경이 완료되었습니다 / 확인",
             "문자열이 변경이 완료되었습니다 / 확인", "변경 가능한 문자열이 없습니다 / 확인"}));
    EXPECT_EQ(h.messages().front().icon, ui::Icon::Warning);
    EXPECT_EQ(readBlock(h.sheet(), 1, 1, 2, 4), QStringList({"x|A1", "A1|x", "A1|b", "b|A1"}));
    EXPECT_EQ(h.sheet().ActiveCol(), 2);
    // The active cell is left on the last match replaced.
    EXPECT_EQ(h.sheet().ActiveRow(), 4);
}

TEST_F(FindReplace, ReplaceAllReplacesEveryMatchOfTheScopeThenReports) {
    const struct {
        int scope, col, row;
        QStringList after;
    } cases[] = {
        {0, 1, 1, {"x|b", "b|x", "b|b", "b|b"}},  // two matches in column 1, both go
        {1, 1, 3, {"x|a", "a|x", "b|b", "b|a"}},
        {2, 2, 1, {"x|b", "a|x", "a|b", "b|b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scope);
        // A fresh harness per case, because the fixture's sheet would carry the replacements of
        // the previous case.
        Harness fresh;
        fresh.fill(1, 1, {{"x", "a"}, {"a", "x"}, {"a", "b"}, {"b", "a"}});
        fresh.selectCell(c.col, c.row);
        answerFind(fresh, "a", c.scope, {{"cmdReplaceAll", "b"}});
        fresh.click("mnuReplace");
        EXPECT_EQ(readBlock(fresh.sheet(), 1, 1, 2, 4), c.after);
        EXPECT_EQ(messageTexts(fresh), QStringList({"모두 바꾸기가 완료되었습니다 / 완료"}));
    }
}

TEST_F(FindReplace, ReplaceAllWithAReplacementThatMatchesStopsWithoutReporting) {
    answerFind(h, "a", 2, {{"cmdReplaceAll", "A"}});
    h.click("mnuReplace");
    // Only (1,2) becomes "A" and no message is shown, yet the find tools are enabled again
    // afterwards.
    EXPECT_TRUE(h.messages().empty());
    EXPECT_EQ(readBlock(h.sheet(), 1, 1, 1, 4), QStringList({"x", "A", "a", "b"}));
    EXPECT_TRUE(h.enabled("barStandard", "mnuFindNext"));
}

TEST_F(FindReplace, WindowStartsFromItsStoredStateInEachMode) {
    h.ui().onForm("FindWorkSheet", [&](QDialog& d) {
        // Opened by mnuFindNext: the stored search text is shown, replacing is disabled, and the
        // find tools stay off while the window is up.
        EXPECT_EQ(d.findChild<QLineEdit*>("txtFind")->text(), QStringLiteral("찾는 문자"));
        EXPECT_FALSE(d.findChild<QLineEdit*>("txtReplace")->isEnabled());
        EXPECT_TRUE(d.findChild<QWidget*>("cmdFindNext")->isEnabled());
        EXPECT_FALSE(d.findChild<QWidget*>("cmdReplaceAll")->isEnabled());
        EXPECT_FALSE(h.enabled("barStandard", "mnuFind"));
        EXPECT_FALSE(h.enabled("mnuEdit", "mnuReplace"));
        Harness::clickButton(d, "cmdCancel");
    });
    h.click("mnuFindNext");
    EXPECT_TRUE(h.enabled("barStandard", "mnuFind"));
    h.ui().onForm("FindWorkSheet", [&](QDialog& d) {
        // In replace mode Find Next stays disabled even once a search text is typed; Replace
        // follows the replace box and is disabled when it is empty.
        EXPECT_FALSE(d.findChild<QWidget*>("cmdFindNext")->isEnabled());
        Harness::setText(d, "txtFind", "other");
        EXPECT_FALSE(d.findChild<QWidget*>("cmdFindNext")->isEnabled());
        EXPECT_TRUE(d.findChild<QWidget*>("cmdReplace")->isEnabled());
        Harness::setText(d, "txtReplace", "y");
        Harness::setText(d, "txtReplace", "");
        EXPECT_FALSE(d.findChild<QWidget*>("cmdReplace")->isEnabled());
        Harness::clickButton(d, "cmdCancel");
    });
    h.click("mnuReplace");
    EXPECT_TRUE(h.messages().empty());
}

// Each label of the find window shows its whole caption, its letter underlined rather than
// "&R" and its colon whole.
TEST_F(FindReplace, LabelsShowTheirWholeCaptions) {
    h.ui().onForm("FindWorkSheet", [](QDialog& d) {
        for (const char* name : {"lbl1", "lblReplace", "lbl3"}) {
            SCOPED_TRACE(name);
            auto* label = d.findChild<QLabel*>(QString::fromLatin1(name));
            ASSERT_NE(label, nullptr);
            // A label at least as large as its size hint shows its whole caption without clipping.
            EXPECT_GE(label->width(), label->sizeHint().width());
            EXPECT_GE(label->height(), label->sizeHint().height());
        }
        Harness::clickButton(d, "cmdCancel");
    });
    // The replace mode is opened so that "lblReplace" is present to be measured.
    h.click("mnuReplace");
}

// --- Renaming and the date ----------------------------------------------------------

TEST(Rename, WorksheetCaptionTakesTheTextAsTypedEmptyIncluded) {
    Harness h;
    h.ui().onForm("WorkSheetName", [](QDialog& d) {
        // The box starts from RenameText, all of it selected, so typing replaces it.
        EXPECT_EQ(d.findChild<QLineEdit*>("Sheettxt")->text(), QStringLiteral("WorkSheet 1"));
        EXPECT_EQ(d.findChild<QLineEdit*>("Sheettxt")->selectedText(),
                  QStringLiteral("WorkSheet 1"));
        Harness::setText(d, "Sheettxt", "측정 자료");
        // The dialog is shown so that the Return key sent to the text box reaches the OK button
        // through ui::answerKeys.
        d.show();  // Enter in the box is OK
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(d.findChild<QLineEdit*>("Sheettxt"), &enter);
    });
    h.click("mnuWorkSheetName");
    EXPECT_EQ(h.windowCaptions(), QStringList({"측정 자료"}));

    h.ui().onForm("WorkSheetName", [](QDialog& d) {
        Harness::setText(d, "Sheettxt", "버려질 이름");
        Harness::clickButton(d, "CmdCancle");
    });
    h.click("mnuWorkSheetName");
    // Cancel leaves the caption set by the previous OK.
    EXPECT_EQ(h.windowCaptions(), QStringList({"측정 자료"}));

    h.ui().onForm("WorkSheetName", [](QDialog& d) {
        Harness::setText(d, "Sheettxt", "");
        Harness::clickButton(d, "CmdOk");
    });
    h.click("mnuWorkSheetName");
    // An empty text is taken as the caption; it is not refused.
    EXPECT_EQ(h.windowCaptions(), QStringList({""}));
}

TEST(Rename, ColumnTitleChangesOneTitleEvenWithTheWholeSheetSelected) {
    Harness h;
    grid::Sheet& s = h.sheet();
    s.setText(2, grid::kHeaderRow2, "무게");
    s.setText(3, grid::kHeaderRow2, "길이");
    const struct {
        const char* name;
        std::function<void()> select;
        int col;
    } cases[] = {
        {"block", [&] { h.selectBlock(2, 5, 3, 1); }, 2},
        {"whole sheet", [&] { h.selectSheet(); }, 1},
        {"whole rows", [&] { h.selectRows(2, 3); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.select();
        const QString before = QString::fromStdString(s.text(c.col, grid::kHeaderRow2));
        h.ui().onForm("HeaderName", [&](QDialog& d) {
            EXPECT_EQ(d.findChild<QLineEdit*>("Sheettxt")->text(), before);
            Harness::setText(d, "Sheettxt", QStringLiteral("새 제목 ") + c.name);
            Harness::clickButton(d, "CmdOk");
        });
        h.click("mnuSheetHeaderName");
        EXPECT_EQ(QString::fromStdString(s.text(c.col, grid::kHeaderRow2)),
                  QStringLiteral("새 제목 ") + c.name);
        // The renamed title is drawn at kTitleFontSize, 10, while column 3 keeps the 8.25 size it
        // already had.
        EXPECT_EQ(s.format(c.col, grid::kHeaderRow2).FontSize, 10.0f);
        EXPECT_EQ(s.text(3, grid::kHeaderRow2), "길이");
        EXPECT_EQ(s.format(3, grid::kHeaderRow2).FontSize, 8.25f);
    }
}

TEST(DatePicker, WritesTheChosenDateIntoTheActiveCellOnly) {
    Harness h;
    h.fill(1, 1, {{"old", "keep"}});
    h.selectBlock(1, 1, 2, 1);
    h.ui().onForm("Carlendar", [](QDialog& d) {
        auto* calendar = d.findChild<QCalendarWidget*>("Calendars");
        // The calendar opens on today's date.
        EXPECT_EQ(calendar->selectedDate(), QDate::currentDate());
        calendar->setSelectedDate(QDate(2007, 7, 5));
        Harness::clickButton(d, "Ok");
    });
    h.click("mnuDate");
    // Only the active cell (1,1) gets the date, written as yyyy-MM-dd text; (2,1) in the same
    // block keeps "keep".
    EXPECT_EQ(readBlock(h.sheet(), 1, 1, 2, 1), QStringList({"2007-07-05|keep"}));
    EXPECT_EQ(h.sheet().cellType(1, 1).CellType, grid::kCellTypeGeneral);

    h.ui().onForm("Carlendar", [](QDialog& d) {
        d.findChild<QCalendarWidget*>("Calendars")->setSelectedDate(QDate(2020, 1, 2));
        Harness::clickButton(d, "Cancle");
    });
    h.click("mnuDate");
    // Cancel writes nothing, whatever date was picked.
    EXPECT_EQ(h.sheet().text(1, 1), "2007-07-05");

    // The window activated last is not a worksheet: OK writes nothing.
    grid::Sheet& sheet = h.sheet();
    openStandIn(h, false);
    h.ui().onForm("Carlendar", [](QDialog& d) { Harness::clickButton(d, "Ok"); });
    h.click("mnuDate");
    // With a non-worksheet window active, OK leaves the worksheet's cell as it was.
    EXPECT_EQ(sheet.text(1, 1), "2007-07-05");
}

}  // namespace
}  // namespace tarvo
