// The parameter dialogs of the estimation and test commands, driven directly: spin buttons and
// their boxes, the checks of OK, the values handed back and the cancel lines.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <functional>
#include <memory>

#include "app/analysis_common/parameter_dialog_test_support.h"
#include "app/inference/proportion_dialogs.h"
#include "app/inference/sigma_dialogs.h"

namespace tarvo {
namespace {

using Dialogs = test::ParameterDialogTest;

// Messages are compared after clearRecord, so lastMessage reflects only the current case.
const QString kInvalid = test::kInvalidNumberText;
const QString kSelectionCancel = QStringLiteral("변수 선택이 취소되었습니다");

// Every spin button starts at minimum 0 with step 1. Only the maximum and the start value differ.
TEST_F(Dialogs, SpinButtonsHaveTheirRangesAndStartValues) {
    Proportions proportions(h.main());
    HypothProportion hypoth(h.main());
    TwoProportions two(h.main());
    TwoHypothProportion twoHypoth(h.main());
    MeanHypoth mean(h.main());
    const struct {
        QSpinBox* spin;
        int maximum;
        int value;
    } cases[] = {
        {proportions.SampleScroll[0], 100'000'000, 100},
        {proportions.SampleScroll[1], 10'000'000, 2},
        {hypoth.SampleUpDown, 10'000'000, 100},
        {hypoth.defectUpDown, 10'000'000, 2},
        {hypoth.alphaUpDown, 100, 5},
        {two.SampleScroll[0], 100'000'000, 100},
        {two.SampleScroll[3], 100'000'000, 2},
        {twoHypoth.sampleUD[1], 100'000'000, 100},
        {twoHypoth.defectUD[0], 100'000'000, 2},
        {twoHypoth.alphaUpDown, 100, 5},
        {mean.AlphaScroll, 100, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spin->objectName().toStdString());
        EXPECT_EQ(c.spin->minimum(), 0);
        EXPECT_EQ(c.spin->maximum(), c.maximum);
        EXPECT_EQ(c.spin->singleStep(), 1);
        EXPECT_EQ(c.spin->value(), c.value);
    }
}

TEST_F(Dialogs, SpinButtonsAndTheirBoxesKeepInStep) {
    Proportions d(h.main());
    // The arrows write whole numbers into the box.
    d.SampleScroll[0]->setValue(150);
    EXPECT_EQ(d.Sample[0]->text(), QStringLiteral("150"));
    // A typed fraction moves the spin button (halves to even) and stays as typed.
    d.Sample[0]->setText(QStringLiteral("10.5"));
    EXPECT_EQ(d.SampleScroll[0]->value(), 10);
    EXPECT_EQ(d.Sample[0]->text(), QStringLiteral("10.5"));
    // A size beyond the spin button's range stays in the box as typed.
    d.Sample[1]->setText(QStringLiteral("20000000"));
    EXPECT_EQ(d.SampleScroll[1]->value(), 10'000'000);
    EXPECT_EQ(d.Sample[1]->text(), QStringLiteral("20000000"));

    TwoProportions two(h.main());
    two.Sample[2]->setText(QStringLiteral("7"));
    EXPECT_EQ(two.SampleScroll[2]->value(), 100) << "typing leaves these spin buttons alone";

    // The level boxes: only a level strictly inside 0..100 moves the spin button; the tests of
    // proportions also pull a level outside back to 100 or 0.
    MeanHypoth mean(h.main());
    // For the mean test, 150 is outside 0..100, so the spin button stays at 5 and the box keeps
    // "150". A typed 2.5 moves the spin button to 2, half to even.
    mean.Alphatxt->setText(QStringLiteral("150"));
    EXPECT_EQ(mean.Alphatxt->text(), QStringLiteral("150"));
    EXPECT_EQ(mean.AlphaScroll->value(), 5);
    mean.Alphatxt->setText(QStringLiteral("2.5"));
    EXPECT_EQ(mean.AlphaScroll->value(), 2);
    EXPECT_EQ(mean.Alphatxt->text(), QStringLiteral("2.5"));
    HypothProportion hypoth(h.main());
    // The proportion test rewrites an out-of-range level: 150 becomes 100 and −3 becomes 0, in
    // both the box and the spin button.
    hypoth.alphatxt->setText(QStringLiteral("150"));
    EXPECT_EQ(hypoth.alphatxt->text(), QStringLiteral("100"));
    EXPECT_EQ(hypoth.alphaUpDown->value(), 100);
    hypoth.alphatxt->setText(QStringLiteral("-3"));
    EXPECT_EQ(hypoth.alphatxt->text(), QStringLiteral("0"));
    EXPECT_EQ(hypoth.alphaUpDown->value(), 0);
}

TEST_F(Dialogs, SigmaDialogsHandBackTypedOrEstimated) {
    // Until InputSigma is chosen the σ box is disabled, and OK hands back DlgParam1 = −1.
    Estimation est(h.main());
    EXPECT_FALSE(est.Sigmatxt->isEnabled());
    est.SelectOk_Click();
    EXPECT_EQ(state().DlgParam1, -1);

    Estimation typed(h.main());
    typed.InputSigma->click();
    // A typed −1 is refused with the invalid-number message and the dialog is not accepted. A
    // typed 0 is accepted. Clicking EstSigma afterwards writes "1.0" into the box.
    typed.Sigmatxt->setText(QStringLiteral("-1"));
    typed.SelectOk_Click();
    EXPECT_EQ(lastMessage(), kInvalid);
    EXPECT_NE(typed.result(), QDialog::Accepted);
    typed.Sigmatxt->setText(QStringLiteral("0"));
    typed.SelectOk_Click();
    EXPECT_EQ(state().DlgParam1, 0) << "a typed σ of 0 is accepted";
    typed.EstSigma->click();
    EXPECT_EQ(typed.Sigmatxt->text(), QStringLiteral("1.0"));

    TwoEstimation two(h.main());
    two.InputSigma->click();
    two.Sigmatxt1->setText(QStringLiteral("2"));
    // "abc" in the second σ box is refused but left in place, unlike the proportion dialogs, which
    // empty a refused box. Typing 3 then hands back 2 and 3 in DlgParam0 and DlgParam1.
    two.Sigmatxt2->setText(QStringLiteral("abc"));
    two.SelectOk_Click();
    EXPECT_EQ(lastMessage(), kInvalid);
    EXPECT_EQ(two.Sigmatxt2->text(), QStringLiteral("abc")) << "focused, not emptied";
    two.Sigmatxt2->setText(QStringLiteral("3"));
    two.SelectOk_Click();
    EXPECT_EQ(state().DlgParam0, 2);
    EXPECT_EQ(state().DlgParam1, 3);
}

TEST_F(Dialogs, MeanHypothChecksEachBox) {
    // In mean mode any number is a valid mean, even −4, and the level must be a number from 0 to
    // 100 inclusive. In variance mode 0, negative values and text all get the variance message
    // rather than the invalid-number one.
    const struct {
        bool varianceMode;
        QString mean;
        QString level;
        QString message;  // empty: accepted
    } cases[] = {
        {false, "-4", "5", ""},
        {false, "abc", "5", kInvalid},  // would have tested μ0 = 0
        {false, "3", "101", kInvalid},
        {false, "3", "", kInvalid},
        {false, "3", "0", ""},
        {false, "3", "100", ""},
        {true, "0", "5", "분산은 0보다 커야 합니다"},
        {true, "-4", "5", "분산은 0보다 커야 합니다"},
        {true, "abc", "5", "분산은 0보다 커야 합니다"},
        {true, "0.04", "2.5", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.mean + " " + c.level).toStdString());
        h.ui().clearRecord();
        MeanHypoth d(h.main());
        if (c.varianceMode) d.setVarianceMode();
        d.Meantxt->setText(c.mean);
        d.Alphatxt->setText(c.level);
        d.cmdOk_Click();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(h.messages().empty());
            EXPECT_EQ(d.result(), QDialog::Accepted);
            // On acceptance DlgParam2 holds the mean, DlgParam3 the level, and DlgParam1 is −1
            // because no σ was typed.
            EXPECT_EQ(state().DlgParam2, c.mean.toDouble());
            EXPECT_EQ(state().DlgParam3, c.level.toDouble());
            EXPECT_EQ(state().DlgParam1, -1);
        } else {
            EXPECT_EQ(lastMessage(), c.message);
            EXPECT_NE(d.result(), QDialog::Accepted);
        }
    }
    MeanHypoth variance(h.main());
    variance.setVarianceMode();
    // isVisibleTo is used because the dialog is never shown; it still reveals that variance mode
    // hides SigmaFrame.
    EXPECT_EQ(variance.Label1->text(), QStringLiteral("모분산 ="));
    EXPECT_FALSE(variance.SigmaFrame->isVisibleTo(&variance));
    // A typed σ of 0 passes the dialog; the test refuses it.
    MeanHypoth sigma(h.main());
    sigma.Inputsigma->click();
    sigma.Sigmatxt->setText(QStringLiteral("0"));
    sigma.cmdOk_Click();
    EXPECT_EQ(state().DlgParam1, 0);
}

TEST_F(Dialogs, ProportionDialogsRefuseAndEmptyTheBox) {
    // Each case names a dialog, the object name of one box (indexed boxes are named like
    // "Sample(0)"), the text typed there, and the message expected on OK.
    const struct {
        const char* dialog;
        const char* box;
        QString text;
        QString message;
    } cases[] = {
        {"Proportions", "Sample(0)", "abc", kInvalid},
        {"Proportions", "Sample(0)", "0", "샘플수는 0보다 커야 합니다"},
        {"Proportions", "Sample(1)", "101", "부적합품수는 샘플수보다 적어야합니다"},
        {"HypothProportion", "proportiontxt", "0", "모비율은 0보다 크고 1보다 작아야 합니다"},
        {"HypothProportion", "proportiontxt", "1", "모비율은 0보다 크고 1보다 작아야 합니다"},
        {"HypothProportion", "sampletxt", "0", "샘플수는 0보다 커야 합니다"},
        {"HypothProportion", "defecttxt", "letters", kInvalid},
        {"HypothProportion", "defecttxt", "101", "부적합품수는 샘플수 보다 작아야 합니다"},
        {"TwoProportions", "Sample(3)", "101", "부적합품수는 샘플수보다 적어야합니다"},
        {"TwoProportions", "Sample(2)", "0", "샘플수는 0보다 커야 합니다"},
        {"TwoHypothProportion", "defecttxt(1)", "-1", kInvalid},
        {"TwoHypothProportion", "sampletxt(0)", "0", "샘플수는 0보다 커야 합니다"},
        // A difference that is no number would silently be tested as 0.
        {"TwoHypothProportion", "Propotxt", "abc", kInvalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.box);
        h.ui().clearRecord();
        std::unique_ptr<ParameterDialog> d;
        std::function<void()> ok;
        // The owning unique_ptr holds the dialog through its ParameterDialog base. The `ok` lambda
        // keeps a raw pointer and calls the concrete OK handler, whose name differs between
        // CmdOk_Click and cmdOk_Click. `d` lives until after ok() runs.
        if (std::string(c.dialog) == "Proportions") {
            auto* p = new Proportions(h.main());
            ok = [p] { p->CmdOk_Click(); };
            d.reset(p);
        } else if (std::string(c.dialog) == "HypothProportion") {
            auto* p = new HypothProportion(h.main());
            ok = [p] { p->cmdOk_Click(); };
            d.reset(p);
        } else if (std::string(c.dialog) == "TwoProportions") {
            auto* p = new TwoProportions(h.main());
            ok = [p] { p->CmdOk_Click(); };
            d.reset(p);
        } else {
            auto* p = new TwoHypothProportion(h.main());
            ok = [p] { p->cmdOk_Click(); };
            d.reset(p);
        }
        // ASSERT_NE ends the case if no box carries that object name.
        auto* box = d->findChild<QLineEdit*>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        box->setText(c.text);
        ok();
        EXPECT_EQ(lastMessage(), c.message);
        EXPECT_EQ(box->text(), QString()) << "the refused box is emptied";
        EXPECT_NE(d->result(), QDialog::Accepted);
    }
}

TEST_F(Dialogs, ProportionDialogsHandBackTheirSlots) {
    Proportions p(h.main());
    // The 2.1 defects over a sample of 10.5 give DlgParam1 = 2.1/10.5 = 0.2, while DlgParam0 keeps
    // the sample itself.
    p.Sample[0]->setText(QStringLiteral("10.5"));
    p.Sample[1]->setText(QStringLiteral("2.1"));
    p.CmdOk_Click();
    EXPECT_EQ(state().DlgParam0, 10.5);
    EXPECT_DOUBLE_EQ(state().DlgParam1, 0.2);

    TwoHypothProportion t(h.main());
    // The untouched first sample (100) and first defect count (2) come back in DlgParam0 and
    // DlgParam2. The typed 80 and 4 come back in DlgParam1 and DlgParam4, and the level 2.5 in
    // DlgParam3. The difference is stored as a float, so it is compared against 0.1f.
    t.sampletxt[1]->setText(QStringLiteral("80"));
    t.defecttxt[1]->setText(QStringLiteral("4"));
    t.Propotxt->setText(QStringLiteral("0.1"));
    t.Alphatxt->setText(QStringLiteral("2.5"));
    t.cmdOk_Click();
    EXPECT_EQ(state().DlgParam0, 100);
    EXPECT_EQ(state().DlgParam1, 80);
    EXPECT_EQ(state().DlgParam2, 2);
    EXPECT_EQ(state().DlgParam3, 2.5);
    EXPECT_EQ(state().DlgParam4, 4);
    EXPECT_EQ(state().HypothValue, 0.1f);

    TwoHypothProportion cancelled(h.main());
    // Rejecting sets DlgParam1 to −2 and HypothValue to −1, and writes the selection-cancel line
    // to the log.
    cancelled.reject();
    EXPECT_EQ(state().DlgParam1, -2);
    EXPECT_EQ(state().HypothValue, -1);
    EXPECT_EQ(h.lastLogLine(), kSelectionCancel);
}

}  // namespace
}  // namespace tarvo
