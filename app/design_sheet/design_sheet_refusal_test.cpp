// A design sheet whose reading is refused: whichever study refuses it, for whatever reason, and
// however the analysis was started, the message comes first and then the cursor stands on the
// refused reading, scrolled into view, with the keyboard in the grid, so that the reading is
// typed again at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/design_sheet/design_test_support.h"
#include "app/design_sheet/doe_doc.h"
#include "app/doe/design_analyses.h"
#include "app/doe/design_layout.h"
#include "app/factorial/factorial_view.h"
#include "app/msa/gage_sheet.h"
#include "app/msa/gage_view.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_model.h"
#include "platform/grid/sheet_view.h"
#include "testing/harness.h"

namespace tarvo {
namespace {

using testing::Harness;
using testing::makeDesign;

const QString kInvalidCell =
    QStringLiteral("값이 비어있거나 유효하지 않는 자료가 포함되어 있습니다");
const QString kNegative = QStringLiteral("유효하지 않은 인자변수가 포함되어 있습니다");
const QString kCannotAnalyse = QStringLiteral("본 자료로는 분석을 수행할 수 없습니다");

struct Study {
    std::function<void(TarvoMainMDI&)> make;
    // The main window's operation, as a command other than the sheet's button starts it.
    void (*analyse)(TarvoMainMDI&);
};

// The one-factor sheet is deeper than the window, so that its last rows need scrolling to.
const Study kOneFactor{[](TarvoMainMDI& m) { makeDesign(m, DesignKind::OneFactor, 60, 3, 0, 0); },
                       DOEOnewayANOVA};
const Study kTwoFactors{[](TarvoMainMDI& m) { makeDesign(m, DesignKind::TwoFactor, 2, 2, 3, 0); },
                        DOETwowayANOVA};
const Study kFactorial{[](TarvoMainMDI& m) { makeDesign(m, DesignKind::Factorial, 2, 0, 0, 3); },
                       DOEFactorialANOVA};
const Study kGage{[](TarvoMainMDI& m) {
                      gageState(m) = {2, 3, 2, 1};
                      GageDesign(m, kGageDesignKind);
                  },
                  GageRRAnalysis};

struct Reading {
    int col;
    int row;
    const char* text;
};

struct Case {
    const char* name;
    const Study& study;
    std::vector<Reading> readings;  // put over a sheet of good readings
    QString message;
    // Where the cursor goes; nothing when the refusal concerns no single reading and the
    // cursor stays where it was.
    std::optional<std::pair<int, int>> cursor;
    // The good readings are the same down each column.
    bool flatColumns = false;
};

const Case kCases[] = {
    {"one factor, empty", kOneFactor, {{2, 2, ""}}, kInvalidCell, std::pair(2, 2)},
    {"one factor, unreadable far down",
     kOneFactor,
     {{3, 58, "4.5x"}},
     kInvalidCell,
     std::pair(3, 58)},
    {"one factor, negative", kOneFactor, {{1, 3, "-1"}}, kNegative, std::pair(1, 3)},
    {"one factor, empty before an unreadable one",
     kOneFactor,
     {{1, 40, ""}, {2, 1, "x"}},
     kInvalidCell,
     std::pair(1, 40)},
    {"two factors, empty", kTwoFactors, {{2, 5, ""}}, kInvalidCell, std::pair(2, 5)},
    {"two factors, unreadable", kTwoFactors, {{1, 6, "1,5"}}, kInvalidCell, std::pair(1, 6)},
    {"two factors, negative", kTwoFactors, {{2, 1, "-0.5"}}, kNegative, std::pair(2, 1)},
    {"2^3, empty", kFactorial, {{2, 7, ""}}, kInvalidCell, std::pair(2, 7)},
    {"2^3, unreadable", kFactorial, {{1, 8, "abc"}}, kInvalidCell, std::pair(1, 8)},
    // The analysis reads the runs row by row; the cursor goes where Enter would have met the
    // gap first, down the first replicate column.
    {"2^3, the first gap down the columns",
     kFactorial,
     {{2, 1, ""}, {1, 8, "x"}},
     kInvalidCell,
     std::pair(1, 8)},
    {"Gage R&R, empty", kGage, {{3, 4, ""}}, kInvalidCell, std::pair(3, 4)},
    {"Gage R&R, unreadable", kGage, {{2, 1, "1e"}}, kInvalidCell, std::pair(2, 1)},
    {"Gage R&R, zero", kGage, {{2, 3, "0"}}, kInvalidCell, std::pair(2, 3)},
    {"Gage R&R, negative", kGage, {{1, 4, "-2"}}, kInvalidCell, std::pair(1, 4)},
    {"Gage R&R, zero after an empty one",
     kGage,
     {{1, 2, "0"}, {3, 1, ""}},
     kInvalidCell,
     std::pair(1, 2)},
    // Every level reads the same in each replicate: no reading is at fault.
    {"one factor, no error left", kOneFactor, {}, kCannotAnalyse, std::nullopt, true},
};

// Good readings in every response cell, the given ones over them.
std::vector<QStringList> readings(const grid::Sheet& s, const Case& c) {
    const int cols = s.MaxCols();
    const int rows = s.MaxRows() - 1;  // above the button row
    std::vector<QStringList> columns(static_cast<std::size_t>(cols));
    for (int col = 1; col <= cols; ++col)
        for (int row = 1; row <= rows; ++row)
            columns[static_cast<std::size_t>(col - 1)]
                << QString::number(10 * col + (c.flatColumns ? 0 : row % 7 + 1));
    for (const Reading& r : c.readings)
        columns[static_cast<std::size_t>(r.col - 1)][r.row - 1] = QString::fromUtf8(r.text);
    return columns;
}

TEST(DesignSheetRefusal, TheCursorGoesToTheRefusedReadingHoweverTheAnalysisStarts) {
    for (const Case& c : kCases) {
        for (const bool button : {true, false}) {
            SCOPED_TRACE(std::string(c.name) +
                         (button ? ", the sheet's button" : ", the main window's operation"));
            Harness h;
            c.study.make(h.main());
            DOEDoc* doc = designState(h.main()).CurrentDOESheet;
            ASSERT_NE(doc, nullptr);
            h.main().activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&h.main()));
            grid::SheetView& view = *doc->DOESheet();
            const grid::Sheet& s = doc->sheet();
            const std::vector<QStringList> columns = readings(s, c);
            // The user stands at the top of the sheet with the keyboard elsewhere.
            view.sheetModel()->syncNow();
            view.setCurrentIndex(view.sheetModel()->index(0, 0));
            view.scrollToTop();
            view.clearFocus();
            QApplication::processEvents();

            if (button) {
                h.fillDesignSheetAndPress(columns);
            } else {
                for (std::size_t col = 0; col < columns.size(); ++col)
                    for (int row = 0; row < columns[col].size(); ++row)
                        doc->sheet().setText(static_cast<int>(col) + 1, row + 1,
                                             columns[col][row].toStdString());
                c.study.analyse(h.main());
            }
            QApplication::processEvents();

            ASSERT_EQ(h.messages().size(), 1u);
            EXPECT_EQ(h.messages()[0].text, c.message);
            EXPECT_EQ(h.messages()[0].title, QStringLiteral("자료 확인"));
            const std::pair<int, int> at(s.ActiveCol(), s.ActiveRow());
            if (!c.cursor) {
                EXPECT_EQ(at, std::pair(1, 1));
                continue;
            }
            EXPECT_EQ(at, *c.cursor);
            EXPECT_TRUE(view.hasFocus());
            const QModelIndex current = view.currentIndex();
            EXPECT_EQ(std::pair(current.column() + 1, current.row() + 1), *c.cursor);
            EXPECT_TRUE(view.viewport()->rect().contains(view.visualRect(current)));
        }
    }
}

}  // namespace
}  // namespace tarvo
