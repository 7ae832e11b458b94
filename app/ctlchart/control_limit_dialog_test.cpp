// The limit dialogs driven through the dispatcher: initial state, the typed-limit check, what OK
// stores and runs, and the ways out that store and run nothing.
#include "app/ctlchart/control_limit_dialog.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>

#include "app/ctlchart/control_chart_commands.h"
#include "app/shell/analysis_kind.h"
#include "testing/harness.h"

namespace tarvo {
namespace {

using testing::Harness;

// The exact warning text that every refused OK must show. The tests compare message text against
// it, so it has to match the dialog's wording character for character.
const QString kRefused = QStringLiteral("입력 값이 비어있거나 유효하지 않습니다");
// Object names of the six boxes of the two-set dialog: upper, centre and lower of the first set,
// then the same for the second. setBoxes and the initial-text check index this array by position,
// so the order of texts in each case follows it.
const char* const kTwoBoxes[] = {"UCL1txt", "CL1txt", "LCL1txt", "UCL2txt", "CL2txt", "LCL2txt"};

// A harness whose limit commands are bound and whose analyses only count their runs and note
// whether the dialog was hidden while they ran.
struct LimitFixture {
    Harness h;
    // Runs counted per analysis kind. Entries appear only when a bound analysis increments them,
    // so an empty map means nothing ran.
    std::map<int, int> runs;
    bool dialogHiddenDuringRun = false;
    // Points at the dialog only while answer's form callback runs, so an analysis started by OK
    // can tell whether that dialog was hidden at the time.
    QDialog* current = nullptr;

    LimitFixture() {
        bindControlChartCommands(h.main());
        // Binds every kind that the six menu commands used below can reach. Each analysis is then
        // replaced by a counter and does no real work; the bool argument is ignored.
        for (int kind : {akNpChart, akCChart, akCVChart, akXbarR, akXMR, akXbarS}) {
            h.main().commands().bindDialogAnalysis(kind, [this, kind](bool) {
                ++runs[kind];
                // Outside a scripted handler `current` is null and the flag stays false. The
                // OK-for-analysis test expects true, so the run happens inside the Okay click
                // while the dialog is current and already hidden.
                dialogHiddenDuringRun = current && current->isHidden();
            });
        }
    }
    // Scripts the next showing of `form`: the handler sees the dialog, then the dialog's result
    // is recorded.
    void answer(const QString& form, std::function<void(QDialog&)> handler, int* result = nullptr) {
        h.ui().onForm(form, [this, handler, result](QDialog& d) {
            current = &d;
            // Shown before the handler so that isVisible and isHidden mean something to it. The
            // result is read only after the handler has finished.
            d.show();
            handler(d);
            if (result) *result = d.result();
            // Cleared so that an analysis running after the handler returns sees no dialog.
            current = nullptr;
        });
    }
    ClassModule& state() { return h.main().state(); }
};

// Choosing the control option is what enables the six boxes. Until then, typed text would land in
// disabled fields.
void chooseControl(QDialog& d) { Harness::clickButton(d, "ControlOpt"); }
void setBoxes(QDialog& d, const QStringList& texts) {
    // Fills the boxes in kTwoBoxes order, the first texts.size() of them.
    for (int i = 0; i < texts.size(); ++i) Harness::setText(d, kTwoBoxes[i], texts[i]);
}

TEST(ControlTwoLimit, OpensForAnalysisWithTheInitialTextsDisabled) {
    LimitFixture f;
    bool checked = false;
    f.answer("ControlTwoLimit", [&](QDialog& d) {
        checked = true;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("선 택"));
        auto* analysis = d.findChild<QRadioButton*>("AnalysisOpt");
        ASSERT_TRUE(analysis);
        EXPECT_TRUE(analysis->isChecked());
        EXPECT_EQ(analysis->text(), QStringLiteral("해석용"));
        EXPECT_EQ(d.findChild<QRadioButton*>("ControlOpt")->text(), QStringLiteral("관리용"));
        const QStringList initial = {"1", "0.5", "0", "1", "0.5", "0"};
        for (int i = 0; i < 6; ++i) {
            auto* box = d.findChild<QLineEdit*>(kTwoBoxes[i]);
            ASSERT_TRUE(box) << kTwoBoxes[i];
            EXPECT_EQ(box->text(), initial[i]);
            EXPECT_FALSE(box->isEnabled());
        }
        chooseControl(d);
        for (const char* name : kTwoBoxes) EXPECT_TRUE(d.findChild<QLineEdit*>(name)->isEnabled());
        // Switching to the control option also moves focus to the first upper-limit box.
        EXPECT_EQ(d.focusWidget(), d.findChild<QLineEdit*>("UCL1txt"));
        Harness::clickButton(d, "AnalysisOpt");
        for (const char* name : kTwoBoxes) EXPECT_FALSE(d.findChild<QLineEdit*>(name)->isEnabled());
        Harness::clickButton(d, "Cancle");
    });
    f.h.click("mnuBarX-R");
    EXPECT_TRUE(checked);
    // The kind is set even though Cancle was clicked. Choosing the menu stores the analysis kind
    // whatever the dialog's outcome.
    EXPECT_EQ(f.state().AnalysisKind, akXbarR);
}

TEST(ControlTwoLimit, OkForAnalysisStoresOnlyTheFlagAndRunsTheKindsAnalysisHidden) {
    LimitFixture f;
    // The seeded "old" text and the true flag show what OK under the analysis option touches: it
    // clears the flag and leaves the stored limit texts as they were.
    f.state().UserUCL1 = "old";
    f.state().UserLimitsFlag = true;
    int result = -1;
    // Typed texts are ignored once "해석용" is chosen again.
    f.answer(
        "ControlTwoLimit",
        [&](QDialog& d) {
            chooseControl(d);
            // The "x" and empty texts would be refused under the control option. No message
            // appears because switching back to analysis skips the check.
            setBoxes(d, {"x", "", "", "", "", ""});
            Harness::clickButton(d, "AnalysisOpt");
            Harness::clickButton(d, "Okay");
        },
        &result);
    // This menu must run akXMR and not akXbarR, so the kind run follows the command chosen.
    f.h.click("mnuX-Rs");
    EXPECT_EQ(f.runs[akXMR], 1);
    EXPECT_EQ(f.runs[akXbarR], 0);
    EXPECT_TRUE(f.dialogHiddenDuringRun);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_FALSE(f.state().UserLimitsFlag);
    EXPECT_EQ(f.state().UserUCL1, QStringLiteral("old"));
    EXPECT_TRUE(f.h.messages().empty());
}

TEST(ControlTwoLimit, AcceptedTypedLimitsAreStoredAsTyped) {
    struct Case {
        const char* command;
        int kind;
        QStringList texts;
    };
    // The texts are stored exactly as typed. " 3 " keeps its spaces and "1e-1" is not rewritten,
    // so the check parses the texts without normalising them.
    const Case cases[] = {
        {"mnuBarX-R", akXbarR, {"1", "0.5", "0", "1", "0.5", "0"}},
        {"mnuBarX-R", akXbarR, {"1", "0.5", "-2", "12.50", " 3 ", "1e-1"}},
        // Means and single values may lie below zero: only the order of the three counts.
        {"mnuBarX-R", akXbarR, {"-1", "-2", "-3", "3", "2", "0"}},
        {"mnuX-Rs", akXMR, {"0", "-0.5", "-1", "2", "1", "0"}},
        {"mnuBarXS", akXbarS, {"10", "5", "0", "2", "1", "-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.join("|").toStdString());
        LimitFixture f;
        f.answer("ControlTwoLimit", [&](QDialog& d) {
            chooseControl(d);
            setBoxes(d, c.texts);
            Harness::clickButton(d, "Okay");
        });
        f.h.click(c.command);
        EXPECT_TRUE(f.h.messages().empty());
        EXPECT_EQ(f.runs[c.kind], 1);
        EXPECT_TRUE(f.state().UserLimitsFlag);
        const ClassModule& s = f.state();
        EXPECT_EQ(
            QStringList({s.UserUCL1, s.UserCL1, s.UserLCL1, s.UserUCL2, s.UserCL2, s.UserLCL2}),
            c.texts);
    }
}

TEST(ControlTwoLimit, RefusedTypedLimitsWriteNothingRunNothingAndKeepTheDialog) {
    struct Case {
        const char* command;
        QStringList texts;
    };
    // With the accepted cases, these define the check. Every box must parse with a dot as decimal
    // point, and each set must fall strictly from UCL to CL to LCL. The second set's CL and UCL
    // must also be above zero, while its LCL may be zero or below: the s-chart set 2, 1, -1
    // passes, but 1, 0, -1 fails on its CL of 0.
    const Case cases[] = {
        {"mnuBarX-R", {"1", "0.5", "0", "1", "0.5", ""}},     // an empty box of the second set
        {"mnuBarX-R", {"1", "0.5", "0", "1", "abc", "0"}},    // text that is no number
        {"mnuBarX-R", {"1", "1", "0", "1", "0.5", "0"}},      // CL equal to UCL
        {"mnuBarX-R", {"1", "0.5", "0.5", "1", "0.5", "0"}},  // LCL equal to CL
        {"mnuBarX-R", {"1", "0.5", "0", "1", "0", "-1"}},     // a range chart's CL must be positive
        {"mnuBarX-R", {"1", "0.5", "0", "-1", "-2", "-3"}},   // and its UCL
        {"mnuBarX-R", {"0", "0.5", "1", "1", "0.5", "0"}},    // reversed order
        {"mnuBarX-R", {"1", "0.5", "0", "1,5", "0.5", "0"}},  // a comma is no decimal point
        {"mnuX-Rs", {"1", "0.5", "0", "1", "0", "-1"}},       // the MR chart likewise
        {"mnuBarXS", {"1", "0.5", "0", "-1", "-2", "-3"}},    // the s chart likewise
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.join("|").toStdString());
        LimitFixture f;
        // A sentinel that must survive: a refused OK writes no field.
        f.state().UserUCL1 = "kept";
        bool stayedOpen = false;
        f.answer("ControlTwoLimit", [&](QDialog& d) {
            chooseControl(d);
            setBoxes(d, c.texts);
            Harness::clickButton(d, "Okay");
            // Read right after Okay. A refusal leaves the dialog on screen and not accepted, ready
            // for correction.
            stayedOpen = d.isVisible() && d.result() != QDialog::Accepted;
            // The texts stay as typed for correction.
            EXPECT_EQ(d.findChild<QLineEdit*>("UCL2txt")->text(), c.texts[3]);
            Harness::clickButton(d, "Cancle");
        });
        f.h.click(c.command);
        ASSERT_EQ(f.h.messages().size(), 1u);
        EXPECT_EQ(f.h.messages()[0].text, kRefused);
        EXPECT_EQ(f.h.messages()[0].title, QStringLiteral("자료 확인"));
        EXPECT_EQ(f.h.messages()[0].icon, ui::Icon::Warning);
        EXPECT_TRUE(stayedOpen);
        EXPECT_FALSE(f.state().UserLimitsFlag);
        EXPECT_EQ(f.state().UserUCL1, QStringLiteral("kept"));
        // Either no analysis ever ran, or the only entry is zero.
        EXPECT_TRUE(f.runs.empty() || f.runs.begin()->second == 0);
    }
}

TEST(ControlTwoLimit, CancelAndCloseBoxWriteNothingRunNothingLogNothing) {
    // Covers both ways out: the Cancle button, and reject(), which is what closing the window box
    // does.
    for (bool closeBox : {false, true}) {
        LimitFixture f;
        f.state().UserLimitsFlag = true;
        f.state().UserCL2 = "7";
        // A snapshot taken before the menu, so any log line that the dialog or its cancel adds
        // shows up as a difference.
        const QStringList logBefore = f.h.log();
        f.answer("ControlTwoLimit", [&](QDialog& d) {
            chooseControl(d);
            setBoxes(d, {"3", "2", "1", "3", "2", "1"});
            if (closeBox)
                d.reject();
            else
                Harness::clickButton(d, "Cancle");
        });
        f.h.click("mnuBarX-R");
        EXPECT_TRUE(f.runs.empty());
        EXPECT_TRUE(f.state().UserLimitsFlag);
        EXPECT_EQ(f.state().UserCL2, QStringLiteral("7"));
        EXPECT_EQ(f.h.log(), logBefore);
        // Cancelling still leaves the kind that the menu chose.
        EXPECT_EQ(f.state().AnalysisKind, akXbarR);
    }
}

TEST(ControlTwoLimit, ReopensInItsInitialState) {
    LimitFixture f;
    // Accepted limits of 9, 8 and 7 must not seed the next showing. The boxes return to 1, 0.5 and
    // 0 under the analysis option.
    f.answer("ControlTwoLimit", [&](QDialog& d) {
        chooseControl(d);
        setBoxes(d, {"9", "8", "7", "9", "8", "7"});
        Harness::clickButton(d, "Okay");
    });
    f.h.click("mnuBarX-R");
    bool checked = false;
    f.answer("ControlTwoLimit", [&](QDialog& d) {
        checked = true;
        EXPECT_TRUE(d.findChild<QRadioButton*>("AnalysisOpt")->isChecked());
        EXPECT_EQ(d.findChild<QLineEdit*>("UCL1txt")->text(), QStringLiteral("1"));
        EXPECT_EQ(d.findChild<QLineEdit*>("LCL2txt")->text(), QStringLiteral("0"));
        Harness::clickButton(d, "Cancle");
    });
    f.h.click("mnuBarX-R");
    EXPECT_TRUE(checked);
}

TEST(ControlLimit, OneSetForTheNpCAndCvCharts) {
    struct Case {
        const char* command;
        int kind;
    };
    for (const Case c :
         {Case{"mnuPn", akNpChart}, Case{"mnuC", akCChart}, Case{"mnuCV", akCVChart}}) {
        SCOPED_TRACE(c.command);
        LimitFixture f;
        f.state().UserUCL2 = "kept";
        f.answer("ControlLimit", [&](QDialog& d) {
            // The one-set dialog has no numbered boxes; its three limits go into UCLtxt, CLtxt and
            // LCLtxt.
            EXPECT_EQ(d.findChild<QLineEdit*>("UCL1txt"), nullptr);
            chooseControl(d);
            Harness::setText(d, "UCLtxt", "4");
            Harness::setText(d, "CLtxt", "2");
            Harness::setText(d, "LCLtxt", "0");
            Harness::clickButton(d, "Okay");
        });
        f.h.click(c.command);
        EXPECT_EQ(f.runs[c.kind], 1);
        EXPECT_TRUE(f.state().UserLimitsFlag);
        EXPECT_EQ(f.state().UserUCL1, QStringLiteral("4"));
        EXPECT_EQ(f.state().UserCL1, QStringLiteral("2"));
        EXPECT_EQ(f.state().UserLCL1, QStringLiteral("0"));
        // Only the first set of stored fields is written; the second set keeps its earlier text.
        EXPECT_EQ(f.state().UserUCL2, QStringLiteral("kept"));
    }
}

TEST(ControlLimit, CountsCannotHaveANegativeCentreLine) {
    LimitFixture f;
    f.answer("ControlLimit", [&](QDialog& d) {
        chooseControl(d);
        Harness::setText(d, "UCLtxt", "1");
        // Order 1 > -1 > -2 holds, yet the c chart refuses, because a count's centre line cannot
        // be negative. The two-set dialog accepts means below zero.
        Harness::setText(d, "CLtxt", "-1");
        Harness::setText(d, "LCLtxt", "-2");
        Harness::clickButton(d, "Okay");
        Harness::clickButton(d, "Cancle");
    });
    f.h.click("mnuC");
    ASSERT_EQ(f.h.messages().size(), 1u);
    EXPECT_EQ(f.h.messages()[0].text, kRefused);
    // The empty check comes first, so operator[] inserts an entry only when something else already
    // ran.
    EXPECT_TRUE(f.runs.empty() || f.runs[akCChart] == 0);
}

TEST(ControlLimit, OkForAnotherKindStoresButNeitherRunsNorCloses) {
    // The dialog of one chart, shown while a code of the two-chart dialogs is pending.
    LimitFixture f;
    // A two-set kind is pending while the one-set dialog is built directly, without a menu.
    f.state().AnalysisKind = akXbarR;
    ControlLimit dialog(f.h.main());
    dialog.show();
    // Called directly, with the dialog still in its initial analysis state. The flag goes false,
    // yet no analysis runs and the dialog neither closes nor is accepted.
    dialog.Okay_Click();
    EXPECT_FALSE(f.state().UserLimitsFlag);
    EXPECT_TRUE(f.runs.empty());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace tarvo
