// Keys in every dialog of the program: Enter presses the OK button and Esc the cancel button,
// exactly as a click would, so a cancel logs its line once whichever way it came; Alt with the
// underlined letter of a label moves the focus to the label's box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

#include "app/anova/selection2.h"
#include "app/attribute/pn_sub_form.h"
#include "app/capability/cpk_form.h"
#include "app/chartprop/chart_property.h"
#include "app/ctlchart/control_data_dialog.h"
#include "app/ctlchart/control_limit_dialog.h"
#include "app/dialog_keys_cases.h"
#include "app/distcalc/distribution_form.h"
#include "app/document/db_table_list_field.h"
#include "app/doe/design_dialogs.h"
#include "app/graphs/graph_selection_dialog.h"
#include "app/individuals/run_chart_view.h"
#include "app/msa/gage_dialogs.h"
#include "app/sheetedit/carlendar.h"
#include "app/sheetedit/cell_type_dialog.h"
#include "app/sheetedit/find_work_sheet.h"
#include "app/sheetedit/rename_dialog.h"
#include "app/shell/info_dialogs.h"
#include "app/shell/selection_dialog.h"
#include "app/timeweighted/parameter_forms.h"
#include "testing/harness.h"

namespace tarvo {
namespace {

using testing::Harness;

// Builds the cases for the dialogs outside the interval and test commands. An empty cancelLine
// ({}) tells the Esc check to look for no log line.
std::vector<DialogCase> otherDialogCases() {
    // The hook passes the dialog's session text to the main window's AppendSessionText. It
    // captures h by reference, so the dialog must not outlive that case's harness.
    const auto selectionHooks = [](Harness& h) {
        Selection::Hooks hooks;
        hooks.appendSessionText = [&h](const QString& t) { h.main().AppendSessionText(t); };
        return hooks;
    };
    const auto graphHooks = [](Harness& h) {
        GraphSelection::Hooks hooks;
        hooks.appendSessionText = [&h](const QString& t) { h.main().AppendSessionText(t); };
        return hooks;
    };
    // Returns one owned opener per DesignKind, so the three design cases share a single
    // constructor call.
    const auto design = [](DesignKind kind) {
        return owned([kind](Harness& h) { return new DesignDialog(h.main(), kind); });
    };
    // PnSubForm's own cancel line. The Esc check counts it, so its text must match the form's
    // logged line exactly.
    const QString pnCancelled = QStringLiteral("np 관리도 작성 중 시료군 선택이 취소되었습니다");
    return {
        {"OptionForm", owned([](Harness& h) { return new OptionForm(h.main()); }), "OptionOk",
         "OptionCacle", kChoiceCancelled},
        {"EWMAForm", owned([](Harness& h) { return new EWMAForm(h.main()); }), "OptionOk",
         "OptionCacle", kChoiceCancelled},
        {"CVEstimation", owned([](Harness& h) { return new CVEstimation(h.main()); }), "SelectOk",
         "SelectCanlce", kChoiceCancelled},
        {"Selection",
         owned([=](Harness& h) { return new Selection(h.main().state(), selectionHooks(h)); }),
         "SelOk", "SelCancel", kChoiceCancelled},
        {"GraphSelection",
         owned([=](Harness& h) { return new GraphSelection(h.main().state(), graphHooks(h)); }),
         "SelOk", "SelCancel", kChoiceCancelled},
        {"Selection2",
         owned([](Harness& h) { return new Selection2(h.main().state(), [](bool) {}); }),
         "SelOk",
         "SelCancel",
         {}},
        {"RunSelection", owned([](Harness& h) { return new RunSelection(h.main()); }), "RunOk",
         "RunCancle", kChoiceCancelled},
        {"ControlData",
         owned([](Harness& h) { return new ControlData(h.main().state()); }),
         "Ok",
         "Cancle",
         {}},
        {"ControlLimit",
         owned([](Harness& h) { return new ControlLimit(h.main()); }),
         "Okay",
         "Cancle",
         {}},
        {"ControlTwoLimit",
         owned([](Harness& h) { return new ControlTwoLimit(h.main()); }),
         "Okay",
         "Cancle",
         {}},
        {"CpkForm",
         owned([](Harness& h) { return new CpkForm(h.main(), 10, [](const auto&) {}); }),
         "CpkOk",
         "CpkCancle",
         {}},
        {"PnSubForm", owned([](Harness& h) { return new PnSubForm(h.main(), 3); }), "PnOk",
         "PnCancle", pnCancelled},
        {"OneFactorDesign", design(DesignKind::OneFactor), "OneOK", "Cancle", {}},
        {"TwoFactorDesign", design(DesignKind::TwoFactor), "Ok", "Cancle", {}},
        {"FactorialDesign", design(DesignKind::Factorial), "Ok", "Calcle", {}},
        {"GageRRFactor",
         owned([](Harness& h) { return new GageRRFactor(h.main()); }),
         "Ok",
         "Cancel",
         {}},
        {"GageToleranceForm",
         [](Harness& h, const std::function<void(QDialog&)>& check) {
             // This dialog is not constructed here. onForm registers check for the form named
             // "GageToleranceForm" before askGageTolerance is called, so the check is in place
             // when the call opens the form.
             h.ui().onForm(QStringLiteral("GageToleranceForm"), check);
             askGageTolerance(&h.main());
         },
         "Ok",
         "Cancel",
         {}},
        {"DistributionForm",
         owned([](Harness&) { return new DistributionForm(); }),
         "CmdOk",
         "CmdCancle",
         {}},
        {"FindWorkSheet",
         owned([](Harness& h) { return new FindWorkSheet(h.main(), 1); }),
         "cmdFindNext",
         "cmdCancel",
         {}},
        {"RenameDialog",
         owned([](Harness& h) {
             return new RenameDialog(h.main(), RenameDialog::Target::WorkSheetCaption);
         }),
         "CmdOk",
         "CmdCancle",
         {}},
        {"Carlendar",
         owned([](Harness& h) { return new Carlendar(h.main()); }),
         "Ok",
         "Cancle",
         {}},
        {"CellType",
         owned([](Harness& h) { return new CellType(h.main()); }),
         "OkCell",
         "CancleCell",
         {}},
        {"DBTableListField",
         owned([](Harness&) { return new document::DBTableListField({QStringLiteral("표1")}); }),
         "BtnOk",
         "BtfCancle",
         {}},
        // One button answers both keys.
        {"Information", owned([](Harness&) { return new Information(); }), "cmdOk", "cmdOk", {}},
        {"DeveloperInfo",
         owned([](Harness&) { return new DeveloperInfo(); }),
         "cmdOK",
         "cmdOK",
         {}},
    };
}

// Concatenates the other cases and then the inference cases. SCOPED_TRACE carries each case's
// name, so a failure message shows which dialog it came from.
std::vector<DialogCase> dialogCases() {
    std::vector<DialogCase> cases = otherDialogCases();
    // The range-for binds the returned vector as a temporary that lives through the loop, so each
    // case can be moved out of it.
    for (DialogCase& c : inferenceDialogCases()) cases.push_back(std::move(c));
    return cases;
}

// The key goes where the user's typing is: into the first text box that takes it, else to the
// dialog itself; from a box it travels up to the dialog as the user's key does.
QWidget* keyTarget(QDialog& dialog) {
    // The first box in findChildren order that is visible, enabled and editable wins. Hidden,
    // disabled or read-only boxes would not receive typing, so they are skipped.
    for (QLineEdit* box : dialog.findChildren<QLineEdit*>())
        if (box->isVisible() && box->isEnabled() && !box->isReadOnly()) return box;
    return &dialog;
}

// The click counts of the OK and cancel buttons during one key press. Both are zero when press
// could not find the buttons.
struct Presses {
    int ok = 0;
    int cancel = 0;
};

// Shows the dialog, presses the key and counts the clicks of its two buttons.
Presses press(QDialog& dialog, const DialogCase& c, Qt::Key key) {
    auto* ok = dialog.findChild<QPushButton*>(QString::fromLatin1(c.ok));
    auto* cancel = dialog.findChild<QPushButton*>(QString::fromLatin1(c.cancel));
    // A missing button records a failure and returns zero counts. The caller's equality checks
    // then fail too, and the loop still goes on to the next case.
    if (!ok || !cancel) {
        ADD_FAILURE() << "buttons not found";
        return {};
    }
    // Enter reaches OK only when OK is the default button, so this is checked before the dialog is
    // shown.
    EXPECT_TRUE(ok->isDefault());
    dialog.show();
    // The spies are attached after show(), so they count only clicks caused by the key below.
    QSignalSpy okClicks(ok, &QPushButton::clicked);
    QSignalSpy cancelClicks(cancel, &QPushButton::clicked);
    QTest::keyClick(keyTarget(dialog), key);
    // Lets any posted events run before the spies are read, so a click delivered by posted event
    // is still counted.
    QApplication::processEvents();
    return {static_cast<int>(okClicks.count()), static_cast<int>(cancelClicks.count())};
}

TEST(DialogKeys, EnterPressesOkAndEscPressesCancel) {
    for (const DialogCase& c : dialogCases()) {
        SCOPED_TRACE(c.name);
        Harness h;
        // Information and DeveloperInfo use one button for both names. Both spies then watch that
        // button, and Enter gives ok 1 and cancel 1, so the checks that the other button stays at
        // 0 are skipped.
        const bool oneButton = QLatin1String(c.ok) == QLatin1String(c.cancel);

        Presses enter;
        c.open(h, [&](QDialog& d) { enter = press(d, c, Qt::Key_Return); });
        EXPECT_EQ(enter.ok, 1);
        if (!oneButton) EXPECT_EQ(enter.cancel, 0);

        // The baseline is taken after the Enter run, so only a line written by the Esc press is
        // counted.
        const int logLines = static_cast<int>(h.log().count(c.cancelLine));
        Presses esc;
        bool closed = false;
        // A second open gives a fresh dialog, because owned deleted the first one after its check.
        c.open(h, [&](QDialog& d) {
            esc = press(d, c, Qt::Key_Escape);
            // Visibility is read inside check, while the dialog still exists; owned deletes it as
            // soon as check returns.
            closed = !d.isVisible();
        });
        EXPECT_EQ(esc.cancel, 1);
        if (!oneButton) EXPECT_EQ(esc.ok, 0);
        EXPECT_TRUE(closed);
        // Exactly one new line is expected. A cancel that logged both from the key handler and
        // from the click would leave logLines + 2.
        if (!c.cancelLine.isEmpty()) EXPECT_EQ(h.log().count(c.cancelLine), logLines + 1);
    }
}

// A label with an underlined letter ("찾기(&F):") has a box: the letter shows underlined, not as
// "&F", and Alt with it moves the focus to that box wherever the box can take it. Beside the
// dialogs of the key table: the find window in replace mode and the chart property editor.
TEST(DialogKeys, AltWithALabelsLetterMovesTheFocusToItsBox) {
    // Reuses every table case. The two extra cases leave the button names empty because this test
    // never calls press.
    std::vector<DialogCase> cases = dialogCases();
    // The find window built with 3 instead of 1, which the case name calls replace mode.
    cases.push_back({"FindWorkSheet in replace mode",
                     owned([](Harness& h) { return new FindWorkSheet(h.main(), 3); }),
                     "",
                     "",
                     {}});
    cases.push_back({"ChartProperty",
                     owned([](Harness& h) { return new chartprop::ChartProperty(h.main()); }),
                     "",
                     "",
                     {}});
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        c.open(h, [](QDialog& d) {
            d.show();
            d.activateWindow();
            // Alt shortcuts reach only the active window. An ASSERT inside the lambda returns from
            // the lambda only, so the labels of that dialog are skipped and the loop goes on.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            for (QLabel* label : d.findChildren<QLabel*>()) {
                // Gives the Alt+letter sequence for an "&" in the caption, or an empty sequence
                // when there is none; labels without a mnemonic are not checked.
                const QKeySequence letter = QKeySequence::mnemonic(label->text());
                if (letter.isEmpty()) continue;
                SCOPED_TRACE(label->text().toStdString());
                QWidget* box = label->buddy();
                EXPECT_NE(box, nullptr) << "no box: the caption shows its \"&\"";
                // The buddy's presence is always checked, but focus is tested only where the box
                // can take it.
                if (!box || !box->isVisible() || !box->isEnabled() ||
                    box->focusPolicy() == Qt::NoFocus)
                    continue;
                QTest::keySequence(&d, letter);
                EXPECT_EQ(QApplication::focusWidget(), box);
            }
        });
    }
}

// The boxes of the time-weighted and CV forms hand Enter on to the form: the typed values are
// taken as OK takes them.
TEST(DialogKeys, EnterInATypedBoxAcceptsTheForm) {
    // One harness serves both forms, so both results are read from the same h.main().state().
    Harness h;
    EWMAForm ewma(h.main());
    ewma.show();
    auto* lambda = ewma.findChild<QLineEdit*>(QStringLiteral("Lamdatxt"));
    ASSERT_NE(lambda, nullptr);
    lambda->setText(QStringLiteral("0.25"));
    // EWMA gets the keypad Enter and CVEstimation gets Return, so both keys are covered.
    QTest::keyClick(lambda, Qt::Key_Enter);
    EXPECT_EQ(ewma.result(), QDialog::Accepted);
    // An exact comparison: the text "0.25" must parse to the same double as the literal, and 0.25
    // is exact in binary.
    EXPECT_EQ(h.main().state().DlgParam3, 0.25);

    CVEstimation cv(h.main());
    cv.show();
    cv.findChild<QRadioButton*>(QStringLiteral("InputCV"))->click();
    auto* box = cv.findChild<QLineEdit*>(QStringLiteral("CVtxt"));
    box->setText(QStringLiteral("0.2"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(cv.result(), QDialog::Accepted);
    // Also exact: the parsed "0.2" must round to the same double as the literal 0.2.
    EXPECT_EQ(h.main().state().DlgParam1, 0.2);
}

}  // namespace
}  // namespace tarvo
