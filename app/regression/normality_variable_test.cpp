// The parameter dialog of the normality test: estimated or typed mean and standard deviation,
// refusals of typed entries, and the cancel.

#include "app/regression/normality_variable.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>

#include "app/analysis_common/parameter_dialog_test_support.h"

namespace tarvo {
namespace {

using Dialogs = test::ParameterDialogTest;

const QString kInvalid = test::kInvalidNumberText;

TEST_F(Dialogs, NormalityVariable) {
    state().DlgParam0 = 42;
    NormalityVariable estimate(h.main());
    EXPECT_FALSE(estimate.Averagetxt->isEnabled());
    estimate.cmdOk_Click();
    EXPECT_EQ(state().DlgParam1, -3);
    EXPECT_EQ(state().DlgParam0, 42) << "the mean slot is left as it was";

    NormalityVariable typed(h.main());
    typed.inputopt->click();
    EXPECT_TRUE(typed.Stdtxt->isEnabled());
    typed.cmdOk_Click();
    EXPECT_EQ(state().DlgParam0, 0);
    EXPECT_EQ(state().DlgParam1, 1);

    const struct {
        QString mean;
        QString sd;
        const char* emptied;
    } refused[] = {{"abc", "-1", "Averagetxt"}, {"3", "-1", "Stdtxt"}, {"3", "", "Stdtxt"}};
    for (const auto& c : refused) {
        h.ui().clearRecord();
        NormalityVariable d(h.main());
        d.inputopt->click();
        d.Averagetxt->setText(c.mean);
        d.Stdtxt->setText(c.sd);
        d.cmdOk_Click();
        ASSERT_EQ(h.messages().size(), 1u) << "the sd is not checked after a refused mean";
        EXPECT_EQ(lastMessage(), kInvalid);
        EXPECT_EQ(d.findChild<QLineEdit*>(QString::fromLatin1(c.emptied))->text(), QString());
        // Back to estimating: the wrong texts are ignored.
        d.Estimation->click();
        d.cmdOk_Click();
        EXPECT_EQ(state().DlgParam1, -3);
    }

    NormalityVariable cancelled(h.main());
    cancelled.reject();
    EXPECT_EQ(state().DlgParam1, -2);
    EXPECT_EQ(h.lastLogLine(), QStringLiteral("정규성검정의 변수 선택이 취소되었습니다"));
    // Shown through the seam, an unanswered dialog is a cancel.
    ShowNormalityVariable(h.main());
    EXPECT_EQ(h.ui().formsShown().back(), QStringLiteral("NormalityVariable"));
    EXPECT_EQ(state().DlgParam1, -2);
}

}  // namespace
}  // namespace tarvo
