// Typing responses into a design sheet: Enter commits the cell and moves to the next response
// cell, down the column and on to the top of the next, past the button row.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "app/doe/design_layout.h"
#include "app/design_sheet/doe_doc.h"
#include "app/msa/gage_sheet.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_model.h"
#include "platform/grid/sheet_view.h"
#include "testing/harness.h"

namespace tarvo {
namespace {

using testing::Harness;

struct SheetCase {
    const char* name;
    std::function<void(TarvoMainMDI&)> make;
};

void makeDesign(TarvoMainMDI& main, DesignKind kind, double reps, double a, double b,
                double factors) {
    DesignState& state = designState(main);
    state.DOEReps = reps;
    state.DOELevelsA = a;
    state.DOELevelsB = b;
    state.DOEFactorCount = factors;
    DOEDesign(main, kind);
}

// Types `text` into the active cell as a user does and ends it with Enter.
void typeAndEnter(grid::SheetView& view, const QString& text) {
    QTest::keyClick(&view, text.at(0).toLatin1());  // the first key opens the editor
    auto* editor = view.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the editor commits on the next turn
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(DesignSheetKeys, EnterWalksEveryResponseCell) {
    const SheetCase cases[] = {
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
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.main().show();
        c.make(h.main());
        DOEDoc* doc = designState(h.main()).CurrentDOESheet;
        ASSERT_NE(doc, nullptr);
        grid::SheetView& view = *doc->DOESheet();
        const grid::Sheet& s = view.sheet();
        // The responses fill every column above the button row.
        const int cols = s.MaxCols();
        const int rows = s.MaxRows() - 1;
        // The new sheet's layout reaches the view before the user types.
        view.sheetModel()->syncNow();
        QApplication::processEvents();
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

}  // namespace
}  // namespace tarvo
