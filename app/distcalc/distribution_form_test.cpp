// The calculator driven through the main window: the dialog's boxes, labels, spinners,
// probability texts, the shape chart and every refusal.

#include "app/distcalc/distribution_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include "platform/chart/chart2d.h"
#include "platform/chart/chart_view.h"
#include "testing/harness.h"

namespace tarvo {
namespace {

using testing::Harness;

constexpr double kHole = chart::kHoleValue;

// Opens the calculator and runs `steps` on it; the dialog goes when they return.
void withCalculator(Harness& h, const std::function<void(DistributionForm&)>& steps) {
    // The handler runs the steps once a dialog named "DistributionForm" opens, which matches the
    // object name the constructor sets.
    h.ui().onForm(QStringLiteral("DistributionForm"),
                  [&steps](QDialog& d) { steps(static_cast<DistributionForm&>(d)); });
    // The bound command runs the dialog modally, so the steps run inside it.
    h.click(QStringLiteral("mnuDistribution"));
}

void enter(DistributionForm& f, int position, const QStringList& boxes, bool upper = false) {
    // The row is chosen first, so the relabelling and spinner minimums happen before the boxes are
    // filled. Boxes past the list keep their texts.
    f.DistributionList->setCurrentRow(position);
    for (int i = 0; i < boxes.size(); ++i) f.Distxt[static_cast<std::size_t>(i)]->setText(boxes[i]);
    f.CheckValue->setChecked(upper);
    f.CmdOk->click();
}

const chart::ChartData& chartData(DistributionForm& f) {
    // Goes through the const view so that reading the chart leaves it as it is.
    return std::as_const(*f.DistributionChart).Chart().ChartGroups(1).Data;
}
double yMax(DistributionForm& f) { return std::as_const(*f.DistributionChart).Chart().AxisMax(2); }

bool chartEmpty(DistributionForm& f) {
    const chart::ChartData& d = chartData(f);
    // Scans all 163 points of both series.
    for (int s = 1; s <= 2; ++s)
        for (int p = 1; p <= 163; ++p)
            if (!d.IsHole(s, p)) return false;
    return true;
}

// With x 0, mean 1 and sigma 1 the result is Φ(-1) = 0.158655. The curve's x runs from -3 to 5,
// point 162 belongs to the marker only, and the marker's x is at 0. The log stays as it was.
TEST(DistributionForm, OpensOnTheNormalAndComputesAtOnce) {
    Harness h;
    const QStringList before = h.log();
    withCalculator(h, [](DistributionForm& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("확률분포"));
        EXPECT_EQ(f.DistributionList->currentRow(), 0);
        EXPECT_EQ(f.Distxt[0]->text(), QStringLiteral("0"));
        EXPECT_EQ(f.DisLabel[1]->text(), QStringLiteral("평균 :"));
        EXPECT_TRUE(f.Distxt[3]->isHidden());
        EXPECT_TRUE(chartEmpty(f));
        f.CmdOk->click();
        EXPECT_TRUE(f.ProValue->text().startsWith(QStringLiteral("0.158655")));
        const chart::ChartData& d = chartData(f);
        EXPECT_DOUBLE_EQ(d.X(1, 1), -3);
        EXPECT_NEAR(d.X(1, 161), 5, 1e-12);
        EXPECT_TRUE(d.IsHole(1, 162));
        // The marker: x at 0, from the bottom to the top of the y axis.
        EXPECT_DOUBLE_EQ(d.X(2, 162), 0);
        EXPECT_TRUE(d.IsHole(2, 1));
        const chart::Chart2D& c = std::as_const(*f.DistributionChart).Chart();
        EXPECT_DOUBLE_EQ(d.Y(2, 162), c.AxisMin(2));
        EXPECT_DOUBLE_EQ(d.Y(2, 163), c.AxisMax(2));
        EXPECT_LT(d.Y(1, 81), c.AxisMax(2));
        f.CmdCancle->click();
        EXPECT_EQ(f.result(), QDialog::Rejected);
    });
    EXPECT_TRUE(h.messages().empty());
    EXPECT_EQ(h.log(), before);
}

TEST(DistributionForm, EveryDistributionLabelsAndProbability) {
    struct Case {
        int position;
        QStringList boxes;
        bool upper;
        QString label2, label3;
        bool row3, row4;
        QString probability;
        bool drawn;
    };
    // Worked values: chi-square 4 df at 10 is 1 - 6e^-5 = 0.959572. The Poisson upper tail at 1
    // with mean 1 is 1 - 2/e = 0.264241. The hypergeometric upper tail is 70/210. Only positions 0
    // to 3 draw.
    const Case cases[] = {
        {0, {"12", "10", "2"}, false, "평균 :", "표준편차 :", true, false, "0.8413447", true},
        {1, {"0", "5"}, true, "자유도 :", {}, false, false, "0.5", true},
        {2, {"10", "4"}, false, "자유도 :", {}, false, false, "0.959572", true},
        {3, {"1", "5", "10"}, false, "자유도1 :", "자유도2 :", true, false, "0.5348805", true},
        {4, {"2", "5", "0.4"}, false, "n :", "p :", true, false, "0.68256", false},
        {5, {"1", "1"}, true, "평균 :", {}, false, false, "0.264241", false},
        {6, {"1", "10", "0.3", "4"}, true, "N :", "p :", true, true, "0.3333333333", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // A fresh harness per case keeps the message list to that case.
        Harness h;
        withCalculator(h, [&c](DistributionForm& f) {
            enter(f, c.position, c.boxes, c.upper);
            EXPECT_EQ(f.DisLabel[0]->text(), QStringLiteral("X :"));
            EXPECT_EQ(f.DisLabel[1]->text(), c.label2);
            EXPECT_EQ(!f.Distxt[2]->isHidden(), c.row3);
            EXPECT_EQ(!f.UpDown[2]->isHidden(), c.row3);
            if (c.row3) EXPECT_EQ(f.DisLabel[2]->text(), c.label3);
            EXPECT_EQ(!f.Distxt[3]->isHidden(), c.row4);
            EXPECT_TRUE(f.ProValue->text().startsWith(c.probability))
                << f.ProValue->text().toStdString();
            EXPECT_EQ(chartEmpty(f), !c.drawn);
            if (c.drawn) EXPECT_DOUBLE_EQ(chartData(f).X(1, 162), c.boxes[0].toDouble());
        });
        EXPECT_TRUE(h.messages().empty());
    }
}

TEST(DistributionForm, RefusalsResetBoxesAndFocus) {
    struct Case {
        const char* name;
        int position;
        QStringList boxes;
        QString message;
        QStringList after;  // the four boxes after the refusal
        int focus;
    };
    // The after lists show the resets. Chi-square resets boxes 2 and 3, so "-3" becomes "1". A
    // sample above the population resets box 4 only. A text refusal and fractional successes reset
    // nothing.
    const Case cases[] = {
        {"sigma first",
         0,
         {"0", "abc", "0", "1"},
         "정규분포의 표준편차는 0보다 커야합니다",
         {"0", "abc", "1", "1"},
         3},
        {"text", 0, {"0", "abc", "1", "1"}, "유효한 값을 입력하세요", {"0", "abc", "1", "1"}, 1},
        {"chi-square df",
         2,
         {"1", "0", "-3", "1"},
         "자유도는 0보다 큰 정수이어야 합니다",
         {"1", "1", "1", "1"},
         2},
        {"binomial p",
         4,
         {"1", "5", "1.5", "1"},
         "모수 p는 0과 1사이 값을 가져야 합니다",
         {"1", "1", "1", "1"},
         2},
        {"sample above population",
         6,
         {"1", "5", "0.2", "6"},
         "n은 N보다 작은 정수이어야 합니다",
         {"1", "5", "0.2", "1"},
         4},
        {"fractional successes",
         6,
         {"1", "10", "0.25", "4"},
         "N×p(모집단의 성공 수)는 정수이어야 합니다",
         {"1", "10", "0.25", "4"},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        withCalculator(h, [&c](DistributionForm& f) {
            // A refusal leaves the result box untouched.
            f.ProValue->setText(QStringLiteral("earlier"));
            enter(f, c.position, c.boxes);
            QStringList after;
            for (QLineEdit* box : f.Distxt) after << box->text();
            EXPECT_EQ(after, c.after);
            EXPECT_EQ(f.focusWidget(), f.Distxt[static_cast<std::size_t>(c.focus - 1)]);
            EXPECT_EQ(f.ProValue->text(), QStringLiteral("earlier"));
        });
        ASSERT_EQ(h.messages().size(), 1u);
        EXPECT_EQ(h.messages()[0].text, c.message);
        EXPECT_EQ(h.messages()[0].title, QStringLiteral("확인"));
        EXPECT_EQ(h.messages()[0].icon, ui::Icon::Warning);
    }
}

// The first click draws the normal. The binomial's n of 0 is then refused, yet the chart is
// already empty.
TEST(DistributionForm, DiscreteChoiceEmptiesTheChartBeforeItsChecks) {
    Harness h;
    withCalculator(h, [](DistributionForm& f) {
        f.CmdOk->click();
        ASSERT_FALSE(chartEmpty(f));
        enter(f, 4, {"1", "0", "0.5"});
        EXPECT_TRUE(chartEmpty(f));
    });
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, QStringLiteral("모수 n은 0보다 큰 정수이어야 합니다"));
}

// The t curve's axis fits its own top every time, also after a steep chi-square curve.
TEST(DistributionForm, TAxisFollowsItsOwnCurve) {
    Harness h;
    withCalculator(h, [](DistributionForm& f) {
        enter(f, 1, {"0", "5"});
        // The t maximum is 1.001 times the 5-df peak, and it is found again after the steep
        // chi-square curve with 1 df.
        const double first = yMax(f);
        EXPECT_NEAR(first, 1.001 * 0.3796067, 1e-6);
        f.CmdOk->click();
        EXPECT_DOUBLE_EQ(yMax(f), first);
        enter(f, 2, {"1", "1"});
        EXPECT_GT(yMax(f), 5 * first);
        enter(f, 1, {"0", "5"});
        EXPECT_DOUBLE_EQ(yMax(f), first);
        // The F marker far right widens the x range to reach it.
        enter(f, 3, {"50", "5", "10"});
        EXPECT_DOUBLE_EQ(chartData(f).X(1, 161), 4.025);
        EXPECT_GE(std::as_const(*f.DistributionChart).Chart().AxisMax(1), 50);
    });
}

TEST(DistributionForm, SpinnersKeepTheirOwnValue) {
    Harness h;
    withCalculator(h, [](DistributionForm& f) {
        // Typing leaves the spinner at 0, so one step up writes "1" over "2.5".
        f.Distxt[0]->setText(QStringLiteral("2.5"));
        f.UpDown[0]->stepUp();
        EXPECT_EQ(f.Distxt[0]->text(), QStringLiteral("1"));
        // After any other choice the mean's spinner stops at 1, also back on the normal; a
        // typed negative mean stays.
        f.DistributionList->setCurrentRow(1);
        f.DistributionList->setCurrentRow(0);
        EXPECT_FALSE(f.Distxt[2]->isHidden());
        EXPECT_EQ(f.DisLabel[2]->text(), QStringLiteral("표준편차 :"));
        // The mean's spinner keeps t's minimum of 1, so stepping down stays at 1.
        f.UpDown[1]->stepDown();
        EXPECT_EQ(f.UpDown[1]->value(), 1);
        f.UpDown[1]->stepUp();
        EXPECT_EQ(f.Distxt[1]->text(), QStringLiteral("2"));
        // A typed negative mean passes, since the normal places no limit on its mean.
        f.Distxt[1]->setText(QStringLiteral("-3"));
        f.CmdOk->click();
        EXPECT_FALSE(f.ProValue->text().isEmpty());
    });
    EXPECT_TRUE(h.messages().empty());
}

}  // namespace
}  // namespace tarvo
