// Typing responses into a design sheet: Enter commits the cell and moves to the next response
// cell, down the column and on to the top of the next, past the button row; Tab moves along the
// row. Keys typed faster than the event loop turns land each in its own cell.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "app/design_sheet/anova_support.h"
#include "app/design_sheet/design_test_support.h"
#include "app/design_sheet/doe_doc.h"
#include "app/doe/design_layout.h"
#include "app/msa/gage_sheet.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_model.h"
#include "platform/grid/sheet_view.h"
#include "testing/harness.h"
#include "testing/typing_pace.h"

namespace tarvo {
namespace {

using testing::Harness;
using testing::makeDesign;

struct SheetCase {
    const char* name;
    std::function<void(TarvoMainMDI&)> make;
};

// Types `text` into the active cell as a user does and ends it with Enter.
void typeAndEnter(grid::SheetView& view, const QString& text) {
    QTest::keyClick(&view, text.at(0).toLatin1());  // the first key opens the editor
    auto* editor = view.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed editor goes
}

const SheetCase kSheets[] = {
    {"2^3, 2 replicates",
     [](TarvoMainMDI& m) { makeDesign(m, DesignKind::Factorial, 2, 0, 0, 3); }},
    {"one factor", [](TarvoMainMDI& m) { makeDesign(m, DesignKind::OneFactor, 3, 4, 0, 0); }},
    {"two factors", [](TarvoMainMDI& m) { makeDesign(m, DesignKind::TwoFactor, 2, 2, 3, 0); }},
    {"Gage R&R",
     [](TarvoMainMDI& m) {
         GageState& g = gageState(m);
         g = {2, 3, 2, 1};
         GageDesign(m, kGageDesignKind);
     }},
};

// Shows the program and makes the design sheet of `c`, its layout in the view and its window
// active as the user finds it; null when no design sheet came.
grid::SheetView* openDesignSheet(Harness& h, const SheetCase& c) {
    h.main().show();
    c.make(h.main());
    DOEDoc* doc = designState(h.main()).CurrentDOESheet;
    if (!doc) return nullptr;
    grid::SheetView* view = doc->DOESheet();
    view->sheetModel()->syncNow();
    QApplication::processEvents();
    view->activateWindow();
    if (!QTest::qWaitForWindowActive(view->window())) return nullptr;
    return view;
}

TEST(DesignSheetKeys, EnterWalksEveryResponseCell) {
    for (const SheetCase& c : kSheets) {
        SCOPED_TRACE(c.name);
        Harness h;
        grid::SheetView* sheetView = openDesignSheet(h, c);
        ASSERT_NE(sheetView, nullptr);
        grid::SheetView& view = *sheetView;
        const grid::Sheet& s = view.sheet();
        // The responses fill every column above the button row.
        const int cols = s.MaxCols();
        const int rows = s.MaxRows() - 1;
        view.setCurrentIndex(view.sheetModel()->index(0, 0));
        for (int k = 1; k <= cols * rows; ++k) typeAndEnter(view, QString::number(k));
        for (int col = 1; col <= cols; ++col)
            for (int row = 1; row <= rows; ++row)
                EXPECT_EQ(s.text(col, row), std::to_string((col - 1) * rows + row))
                    << "cell " << col << "," << row;
        // The button row took nothing.
        for (int col = 1; col <= cols; ++col) EXPECT_EQ(s.text(col, rows + 1), "");
    }
}

// A gauge types a response and Enter (down the columns) or Tab (along the rows) faster than the
// event loop turns: however few turns it makes between the keys, each response lands whole in
// its own cell.
TEST(DesignSheetKeys, ResponsesTypedAtAnyPaceLandEachInItsOwnCell) {
    const QStringList values = {"12", "34", "56", "78", "90"};
    for (const SheetCase& c : kSheets) {
        Harness h;
        grid::SheetView* sheetView = openDesignSheet(h, c);
        ASSERT_NE(sheetView, nullptr);
        grid::SheetView& view = *sheetView;
        grid::Sheet& s = view.sheet();
        const int cols = s.MaxCols();
        const int rows = s.MaxRows() - 1;  // above the button row
        ASSERT_GT(cols * rows, values.size());
        for (const bool tab : {false, true}) {
            for (int keysPerTurn : {0, 1, 2, 3, 4}) {
                SCOPED_TRACE(std::string(c.name) + (tab ? ", Tab" : ", Enter") +
                             ", the loop turning every " + std::to_string(keysPerTurn) + " keys");
                view.setFocus();  // an editor left open by the last case closes
                s.ClearRange(1, 1, cols, rows);
                view.setCurrentIndex(view.sheetModel()->index(0, 0));
                const QChar end = QLatin1Char(tab ? '\t' : '\r');
                ASSERT_TRUE(testing::typeAtPace(values.join(end) + end, keysPerTurn));
                // The k-th response cell: down the columns for Enter, along the rows for Tab.
                const auto cell = [&](int k) {
                    return tab ? std::pair(k % cols + 1, k / cols + 1)
                               : std::pair(k / rows + 1, k % rows + 1);
                };
                for (int k = 0; k < values.size(); ++k)
                    EXPECT_EQ(s.text(cell(k).first, cell(k).second), values[k].toStdString())
                        << "cell " << cell(k).first << "," << cell(k).second;
                EXPECT_EQ(s.text(cell(values.size()).first, cell(values.size()).second), "");
                EXPECT_EQ(std::pair(s.ActiveCol(), s.ActiveRow()), cell(values.size()));
            }
        }
    }
}

// Past the last response cell the cursor stops on the button: a gauge that sends more readings
// than the sheet has cells writes over none of them, with Enter or with Tab. When the analysis
// refuses a sheet with an empty or unreadable cell, the cursor stands on the first such cell, so
// that the missing reading is typed at once.
TEST(DesignSheetKeys, ReadingsPastTheLastCellOverwriteNothingAndARefusalPointsAtTheCell) {
    for (const SheetCase& c : kSheets) {
        SCOPED_TRACE(c.name);
        Harness h;
        grid::SheetView* sheetView = openDesignSheet(h, c);
        ASSERT_NE(sheetView, nullptr);
        grid::SheetView& view = *sheetView;
        grid::Sheet& s = view.sheet();
        const int cols = s.MaxCols();
        const int rows = s.MaxRows() - 1;  // above the button row
        const auto reading = [](int col, int row) { return std::to_string(col * 10 + row); };
        const auto fillAllBut = [&](int lastCol, int lastRow) {
            for (int col = 1; col <= cols; ++col)
                for (int row = 1; row <= rows; ++row)
                    s.setText(col, row, col == lastCol && row == lastRow ? "" : reading(col, row));
        };
        for (const char end : {'\r', '\t'}) {
            SCOPED_TRACE(end == '\r' ? "Enter" : "Tab");
            fillAllBut(cols, rows);
            view.setFocus();
            view.setCurrentIndex(view.sheetModel()->index(rows - 1, cols - 1));
            const QString keys = QStringList{"4.5", "7.5", "8.5", ""}.join(QLatin1Char(end));
            ASSERT_TRUE(testing::typeAtPace(keys, 1));
            EXPECT_EQ(s.text(cols, rows), "4.5");
            for (int col = 1; col <= cols; ++col)
                for (int row = 1; row <= rows; ++row)
                    if (col != cols || row != rows)
                        EXPECT_EQ(s.text(col, row), reading(col, row)) << col << "," << row;
            EXPECT_EQ(std::pair(s.ActiveCol(), s.ActiveRow()), std::pair(cols, rows + 1));
        }

        // One cell left empty and a later one unreadable: the cursor goes to the empty one.
        fillAllBut(1, rows);
        s.setText(cols, rows, "4.5x");
        view.setCurrentIndex(view.sheetModel()->index(rows, cols - 1));  // on the button
        emit view.ButtonClicked(cols, rows + 1);
        ASSERT_FALSE(h.messages().empty());
        EXPECT_EQ(h.messages().back().title, QStringLiteral("자료 확인"));
        EXPECT_EQ(std::pair(s.ActiveCol(), s.ActiveRow()), std::pair(1, rows));
        // Typed without Enter, the reading is committed by the click on the button.
        s.setText(cols, rows, "4.5");
        ASSERT_TRUE(testing::typeAtPace(QStringLiteral("6"), 0));
        const std::size_t shown = h.messages().size();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                          view.visualRect(view.sheetModel()->index(rows, cols - 1)).center());
        EXPECT_EQ(s.text(1, rows), "6");
        for (std::size_t m = shown; m < h.messages().size(); ++m)
            EXPECT_NE(h.messages()[m].text, QString::fromUtf8(doe::kInvalidCellMessage));
    }
}

}  // namespace
}  // namespace tarvo
