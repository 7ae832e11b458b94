// The x-axis dialog: the columns it offers for the worksheet's selection, its enabling, and the
// answers it hands back.
#include "app/ctlchart/control_data_dialog.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>

#include "app/shell/tarvo_main_mdi.h"
#include "testing/harness.h"

namespace tarvo {
namespace {

using testing::Harness;

// Collects the texts of the dialog's column list, looked up by object name, in list order.
QStringList entries(QDialog& d) {
    QStringList out;
    auto* list = d.findChild<QListWidget*>("DateColList");
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// Three data columns, four rows; the selection is normalised as an analysis would.
struct DataFixture {
    // Each fixture owns its own Harness, so every case starts from a fresh worksheet and fresh
    // state.
    Harness h;
    DataFixture() {
        // Rows 1–4 hold a text label in column 1 (d1…d4) and two numbers in columns 2 and 3.
        h.fill(1, 1, {{"d1", "1", "2"}, {"d2", "3", "4"}, {"d3", "5", "6"}, {"d4", "7", "8"}});
    }
    // Selects the block as dragged from (c1, r1) to (c2, r2), normalises it with a block required,
    // and registers the handler to run once the form named ControlData is shown.
    bool ask(int c1, int r1, int c2, int r2, std::function<void(QDialog&)> handler) {
        h.selectBlock(c1, r1, c2, r2);
        SelectionRules rules;
        rules.blockRequired = true;
        EXPECT_TRUE(h.main().normaliseSelection(rules));
        h.ui().onForm("ControlData", std::move(handler));
        return askXAxisLabels(h.main());
    }
    ClassModule& state() { return h.main().state(); }
};

// The corners are given in both drag directions; a block of columns 2–3 or 3–2 offers only column
// 1, and a block of all three columns offers nothing and leaves the date option disabled.
TEST(ControlData, OffersTheColumnsOutsideTheBlockWhicheverWayItWasDragged) {
    struct Case {
        int c1, c2;
        QStringList expected;
    };
    const Case cases[] = {{2, 2, {"1", "3"}}, {2, 3, {"1"}}, {3, 2, {"1"}}, {1, 3, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.join(",").toStdString());
        DataFixture f;
        f.ask(c.c1, 1, c.c2, 4, [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("변수 선택"));
            EXPECT_EQ(entries(d), c.expected);
            auto* order = d.findChild<QRadioButton*>("OrderOpt");
            auto* date = d.findChild<QRadioButton*>("DateOpt");
            EXPECT_TRUE(order->isChecked());
            EXPECT_FALSE(date->isChecked());
            EXPECT_EQ(date->isEnabled(), !c.expected.isEmpty());
            auto* list = d.findChild<QListWidget*>("DateColList");
            EXPECT_FALSE(list->isEnabled());
            EXPECT_FALSE(d.findChild<QGroupBox*>("AngleFrame")->isEnabled());
            EXPECT_TRUE(d.findChild<QRadioButton*>("Angle0")->isChecked());
            if (!c.expected.isEmpty()) EXPECT_EQ(list->currentRow(), 0);
            Harness::clickButton(d, "Ok");
        });
        // Ok with the order option still checked answers −1, whatever columns were offered.
        EXPECT_EQ(f.state().SelectedCol3, -1);
    }
}

TEST(ControlData, AnswersByColumnWithItsAngleOrByOrderUnrotated) {
    struct Case {
        bool byDate;
        const char* angle;
        int row;
        double col;
        int degrees;
    };
    // With a block of column 2, list row 0 is column 1 and row 1 is column 3, which is the answer
    // each case expects.
    const Case cases[] = {
        {true, "Angle0", 0, 1, 0},
        {true, "Angle45", 1, 3, 45},
        {true, "Angle90", 0, 1, 90},
        {true, "Angle225", 1, 3, 225},
        {true, "Angle270", 0, 1, 270},
        // An angle picked before going back to order is dropped.
        {false, "Angle270", 1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        DataFixture f;
        // Seeds an angle no option produces, so every case proves that Ok wrote the angle.
        f.state().XLabelAngle = 999;
        const bool answered = f.ask(2, 1, 2, 4, [&](QDialog& d) {
            Harness::clickButton(d, "DateOpt");
            EXPECT_TRUE(d.findChild<QListWidget*>("DateColList")->isEnabled());
            EXPECT_TRUE(d.findChild<QGroupBox*>("AngleFrame")->isEnabled());
            Harness::chooseRow(d, "DateColList", c.row);
            Harness::clickButton(d, c.angle);
            // Going back to order after picking a column and angle must discard both.
            if (!c.byDate) Harness::clickButton(d, "OrderOpt");
            Harness::clickButton(d, "Ok");
        });
        EXPECT_TRUE(answered);
        EXPECT_EQ(f.state().SelectedCol3, c.col);
        EXPECT_EQ(f.state().XLabelAngle, c.degrees);
    }
}

TEST(ControlData, CancelAndCloseBoxAnswerMinusTwoSilently) {
    for (bool closeBox : {false, true}) {
        DataFixture f;
        // The log is captured before the dialog runs so the test can check that cancelling writes
        // nothing to it.
        const QStringList log = f.h.log();
        const bool answered = f.ask(2, 1, 3, 4, [&](QDialog& d) {
            Harness::clickButton(d, "DateOpt");
            if (closeBox)
                d.reject();
            else
                Harness::clickButton(d, "Cancle");
        });
        EXPECT_FALSE(answered);
        EXPECT_EQ(f.state().SelectedCol3, -2);
        EXPECT_EQ(f.h.log(), log);
        EXPECT_TRUE(f.h.messages().empty());
    }
}

TEST(ControlData, LabelTextsFollowTheRowsInReadingOrder) {
    DataFixture f;
    // Clears column 1 of row 3 so the third label comes out empty.
    f.h.type(1, 3, "");
    // The block is dragged from row 4 up to row 1, and the default column is column 1, the only
    // column outside columns 2–3.
    f.ask(2, 4, 3, 1, [&](QDialog& d) {
        Harness::clickButton(d, "DateOpt");
        Harness::clickButton(d, "Ok");
    });
    // Dragged from the bottom up: the first point is row 4; an empty date gives an empty label.
    EXPECT_EQ(xLabelTextsOfAnswer(f.h.main()), (std::vector<std::string>{"d4", "", "d2", "d1"}));
}

}  // namespace
}  // namespace tarvo
