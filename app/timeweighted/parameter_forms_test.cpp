// The parameter dialogs as the user meets them: initial texts, option buttons, OK with its
// messages and focus, Cancel and the close box.
#include "app/timeweighted/parameter_forms.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/shell/tarvo_main_mdi.h"
#include "testing/harness.h"

namespace tarvo {
namespace {

using testing::Harness;

// The message a field shows when its text fails the number check; the CV test shows a negative
// typed value also gets it.
const QString kValidNumber = QStringLiteral("유효한 숫자를 입력하세요");
// The log line written by Cancel and by the close box; the tests count it to tell cancelling apart
// from closing after OK.
const QString kCancelLine = QStringLiteral("변수 선택이 취소되었습니다");

// Only the texts of the messages the harness recorded, in the order shown, so a test can compare
// the whole sequence at once.
QStringList messageTexts(const Harness& h) {
    QStringList out;
    for (const ui::MessageCall& m : h.messages()) out << m.text;
    return out;
}

// OK without touching anything stores the initial values: target 0, typed σ 1, h 5 and k 0.5, and
// accepts with no message.
TEST(OptionForm, OkAtOnceStoresTheInitialValues) {
    Harness h;
    OptionForm form(h.main());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("변수 선택"));
    EXPECT_TRUE(form.inputopt->isChecked());
    EXPECT_TRUE(form.sigmatxt->isEnabled());
    form.OptionOk_Click();
    const ClassModule& s = h.main().state();
    EXPECT_EQ(s.DlgParam0, 0);
    EXPECT_EQ(s.DlgParam1, 1);
    EXPECT_EQ(s.DlgParam2, 5);
    EXPECT_EQ(s.DlgParam3, 0.5);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(h.messages().empty());
}

// Every failing field shows its message and takes the focus in turn; the valid ones are stored.
TEST(OptionForm, FailingFieldsKeepTheDialogOpen) {
    Harness h;
    OptionForm form(h.main());
    // Shown first so that the failing boxes can really take the focus; the last failing field,
    // Htxt, keeps it.
    form.show();
    form.Targettxt->setText(QString());
    form.sigmatxt->setText(QStringLiteral("2"));
    form.Htxt->setText(QStringLiteral("0"));
    form.OptionOk_Click();
    // One message for the empty target and one for an h of 0, in field order, while the valid σ of
    // 2 is still stored.
    EXPECT_EQ(messageTexts(h), QStringList({kValidNumber, kValidNumber}));
    EXPECT_EQ(h.messages().front().title, QStringLiteral("자료 확인"));
    EXPECT_EQ(h.messages().front().icon, ui::Icon::Warning);
    EXPECT_EQ(form.focusWidget(), form.Htxt);
    EXPECT_EQ(h.main().state().DlgParam1, 2);
    // The result stays 0, neither accepted nor rejected, so the dialog stays visible and writes no
    // cancel line.
    EXPECT_EQ(form.result(), 0);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(h.log().contains(kCancelLine));
}

TEST(OptionForm, EstimateChoiceIgnoresTheSigmaBox) {
    Harness h;
    OptionForm form(h.main());
    // With the estimate chosen, the σ box is disabled and its text is not read, so "abc" brings no
    // message and DlgParam1 becomes −1.
    form.estopt->click();
    EXPECT_FALSE(form.sigmatxt->isEnabled());
    form.sigmatxt->setText(QStringLiteral("abc"));
    form.OptionOk_Click();
    EXPECT_EQ(h.main().state().DlgParam1, -1);
    EXPECT_TRUE(h.messages().empty());
    form.inputopt->click();
    EXPECT_TRUE(form.sigmatxt->isEnabled());
}

// Cancel and the close box write the cancel line and the marker; closing after OK writes nothing.
TEST(ParameterForms, CancelAndCloseBox) {
    // One harness serves all three dialogs, so the log counts add up across them.
    Harness h;
    {
        OptionForm form(h.main());
        form.OptionCacle->click();
    }
    {
        EWMAForm form(h.main());
        form.show();
        form.close();
    }
    // Two cancel lines, one from the CUSUM Cancel button and one from the EWMA close box, both
    // leaving −2 in DlgParam1.
    EXPECT_EQ(h.log().count(kCancelLine), 2);
    EXPECT_EQ(h.main().state().DlgParam1, -2);
    {
        EWMAForm form(h.main());
        form.OptionOk_Click();
        form.close();
    }
    // Still two: after OK, closing writes no line, and DlgParam1 holds the −1 of the EWMA dialog's
    // default estimate choice.
    EXPECT_EQ(h.log().count(kCancelLine), 2);
    EXPECT_EQ(h.main().state().DlgParam1, -1);
}

TEST(EWMAForm, EwmaAndMovingAverageModes) {
    Harness h;
    ClassModule& s = h.main().state();
    {
        EWMAForm form(h.main());
        // The EWMA defaults are an estimated σ, λ 0.1 and L 2.7.
        EXPECT_TRUE(form.estopt->isChecked());
        EXPECT_FALSE(form.sigmatxt->isEnabled());
        EXPECT_EQ(form.SelectLamda->title(), QStringLiteral("가중치(Lamda)"));
        form.OptionOk_Click();
        EXPECT_EQ(s.DlgParam1, -1);
        EXPECT_EQ(s.DlgParam3, 0.1);
        EXPECT_EQ(s.DlgParam2, 2.7);
    }
    // Set beforehand to show that the span mode, having no L box, leaves DlgParam2 untouched.
    s.DlgParam2 = 42;
    {
        EWMAForm form(h.main());
        form.prepareMovingAverage();
        EXPECT_EQ(form.SelectLamda->title(), QStringLiteral("이동평균(MA) 길이"));
        EXPECT_EQ(form.Lamdatxt->text(), QStringLiteral("3"));
        EXPECT_TRUE(form.SelectL->isHidden());
        form.OptionOk_Click();
        EXPECT_EQ(s.DlgParam3, 3);
        EXPECT_EQ(s.DlgParam2, 42);
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    // A fresh dialog is the EWMA dialog again.
    EWMAForm again(h.main());
    EXPECT_FALSE(again.SelectL->isHidden());
    EXPECT_EQ(again.Lamdatxt->text(), QStringLiteral("0.1"));
}

TEST(EWMAForm, RefusedWeightsAndSpans) {
    // In the EWMA mode, λ 2 gets the range message and 0 the general one. In the span mode, 2.5 is
    // refused as not whole, and "abc" gets both messages, the number message first.
    const struct {
        bool movingAverage;
        const char* text;
        QStringList messages;
    } cases[] = {
        {false, "2", {QStringLiteral("가중치는 0보다 크고 1 이하인 숫자를 입력하세요")}},
        {false, "0", {kValidNumber}},
        {true, "2.5", {QStringLiteral("정수를 입력하세요")}},
        {true, "abc", {kValidNumber, QStringLiteral("정수를 입력하세요")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh harness for each case keeps each case's message list on its own.
        Harness h;
        EWMAForm form(h.main());
        if (c.movingAverage) form.prepareMovingAverage();
        form.show();
        form.Lamdatxt->setText(QString::fromUtf8(c.text));
        form.OptionOk_Click();
        EXPECT_EQ(messageTexts(h), c.messages);
        EXPECT_EQ(form.focusWidget(), form.Lamdatxt);
        EXPECT_EQ(form.result(), 0);
    }
}

TEST(CVEstimation, EstimateTypedAndRefused) {
    Harness h;
    ClassModule& s = h.main().state();
    {
        CVEstimation d(h.main());
        // The CV dialog starts on the estimate, with the box disabled but holding "0.1".
        EXPECT_TRUE(d.EstCV->isChecked());
        EXPECT_FALSE(d.CVtxt->isEnabled());
        EXPECT_EQ(d.CVtxt->text(), QStringLiteral("0.1"));
        d.SelectOk_Click();
        EXPECT_EQ(s.DlgParam1, -1);
    }
    {
        CVEstimation d(h.main());
        d.show();
        d.InputCV->click();
        EXPECT_TRUE(d.CVtxt->isEnabled());
        d.CVtxt->setText(QStringLiteral("-0.1"));
        d.SelectOk_Click();
        // −0.1 is refused, and DlgParam1 keeps the −1 stored by the previous dialog.
        EXPECT_EQ(messageTexts(h), QStringList({kValidNumber}));
        EXPECT_EQ(d.focusWidget(), d.CVtxt);
        EXPECT_EQ(s.DlgParam1, -1);
        d.CVtxt->setText(QStringLiteral("0.15"));
        // Back to the estimate and again to the box: the typed text stays.
        d.EstCV->click();
        EXPECT_FALSE(d.CVtxt->isEnabled());
        d.InputCV->click();
        EXPECT_EQ(d.CVtxt->text(), QStringLiteral("0.15"));
        d.SelectOk_Click();
        EXPECT_EQ(s.DlgParam1, 0.15);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    {
        CVEstimation d(h.main());
        d.show();
        // The close box on a shown CV dialog stores −2 and logs the cancel line as the last line.
        d.close();
    }
    EXPECT_EQ(s.DlgParam1, -2);
    EXPECT_EQ(h.lastLogLine(), kCancelLine);
}

}  // namespace
}  // namespace tarvo
