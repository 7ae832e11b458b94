/*
 * Checks that ScriptedUi answers queued calls in order, falls back to its defaults once a queue is
 * empty, records every call and uninstalls itself on destruction. The tests go through ui.h's free
 * functions, so they depend on the constructor having installed the script.
 */
#include "platform/ui/scripted_ui.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPrinter>

namespace tarvo::ui {
namespace {

TEST(ScriptedUi, AnswersMessagesInOrderAndRecordsThem) {
    ScriptedUi script;
    script.answerMessage(Answer::Cancel);
    // The only scripted answer, Cancel, is consumed here.
    EXPECT_EQ(messageBox("a", "확인", Icon::Question, Buttons::OkCancel), Answer::Cancel);
    // Script used up: questions default to the affirmative answer.
    EXPECT_EQ(messageBox("b", "확인", Icon::Question, Buttons::OkCancel), Answer::Ok);
    EXPECT_EQ(messageBox("c", "확인", Icon::Question, Buttons::YesNo), Answer::Yes);
    ASSERT_EQ(script.messages().size(), 3u);
    EXPECT_EQ(script.messages()[0].text, "a");
    EXPECT_EQ(script.messages()[0].icon, Icon::Question);
}

TEST(ScriptedUi, FormsRunTheirHandlerOnceAndUnscriptedFormsAreRejected) {
    ScriptedUi script;
    QDialog dialog;
    dialog.setObjectName("Selection");
    script.onForm("Selection", [](QDialog& d) { d.accept(); });
    EXPECT_EQ(execModal(dialog), QDialog::Accepted);
    // The first call used up the handler, so this call finds an empty queue; formsShown lists both
    // calls, while unscriptedForms lists only this one.
    EXPECT_EQ(execModal(dialog), QDialog::Rejected);
    EXPECT_EQ(script.formsShown(), QStringList({"Selection", "Selection"}));
    EXPECT_EQ(script.unscriptedForms(), QStringList({"Selection"}));
}

TEST(ScriptedUi, FileAndPrintDialogsCancelUnlessScripted) {
    ScriptedUi script;
    EXPECT_FALSE(getSaveFileName("t", "JPEG (*.jpeg)"));
    script.answerSaveFile(FileAnswer{"/tmp/x.jpeg", 0});
    EXPECT_EQ(getSaveFileName("t", "JPEG (*.jpeg)").value_or(""), "/tmp/x.jpeg");
    QPrinter printer;
    EXPECT_FALSE(printDialog(printer));
    // The fields are fromPage 2, toPage 3 and 3 copies.
    script.answerPrint(PrintAnswer{2, 3, 3});
    auto answer = printDialog(printer, 1, 5);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->copies, 3);
    // The cancelled dialog and the scripted one each count.
    EXPECT_EQ(script.printDialogs(), 2);
}

TEST(ScriptedUi, RestoresTheRealBackendWhenDestroyed) {
    // With nothing installed, this returns the function-static QtBackend; no dialog is shown.
    Backend* real = &backend();
    {
        ScriptedUi script;
        EXPECT_EQ(&backend(), &script);
    }
    EXPECT_EQ(&backend(), real);
}

}  // namespace
}  // namespace tarvo::ui
