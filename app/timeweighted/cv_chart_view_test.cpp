// The CV chart end to end: a worksheet block, the limit dialog, the x-axis dialog and the CV
// dialog answered, then the window's table, chart and labels, the messages and the session log.
#include "app/timeweighted/cv_chart_view.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <array>

#include "app/libbind/libbind.h"
#include "app/timeweighted/chart_window_test_support.h"

namespace tarvo {
namespace {

using namespace test_support;
using testing::Harness;

// These repeat kCvStartLine, kCvCompletionLine and kMsgCvUnfit as QStrings so they can be compared
// with the session log and the message texts.
const QString kStart = QStringLiteral("CV 관리도 작성이 시작되었습니다");
const QString kDone = QStringLiteral("CV 관리도 작성이 완료되었습니다");
const QString kUnfit = QStringLiteral("관리도를 작성하기에 CV값이 적합하지 않습니다");

struct Fixture {
    Harness h;

    // Each inner list is one subgroup row. selectBlock takes first column, first row, second
    // column, second row, so the width is the first row's size.
    void block(const std::vector<QStringList>& rows) {
        h.fill(1, 1, rows);
        h.selectBlock(1, 1, static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    }
    // The limit dialog (typed limits when given), the x-axis dialog by order, and the CV dialog:
    // estimated when `typedCv` is empty, cancelled when it is "cancel".
    void run(const QString& typedCv = {}, const QStringList& typedLimits = {}) {
        // Handlers must be registered before the click, because the dialogs open modally during
        // it. ControlOpt switches to typed limits, and the three texts go in UCL, CL, LCL order.
        h.ui().onForm("ControlLimit", [typedLimits](QDialog& d) {
            if (!typedLimits.isEmpty()) {
                Harness::clickButton(d, "ControlOpt");
                const char* names[] = {"UCLtxt", "CLtxt", "LCLtxt"};
                for (int i = 0; i < 3; ++i) Harness::setText(d, names[i], typedLimits[i]);
            }
            Harness::clickButton(d, "Okay");
        });
        h.ui().onForm("ControlData", [](QDialog& d) { Harness::clickButton(d, "Ok"); });
        h.ui().onForm("CVEstimation", [typedCv](QDialog& d) {
            if (typedCv == QLatin1String("cancel")) {
                Harness::clickButton(d, "SelectCanlce");
                return;
            }
            if (!typedCv.isEmpty()) {
                Harness::clickButton(d, "InputCV");
                Harness::setText(d, "CVtxt", typedCv);
            }
            Harness::clickButton(d, "SelectOk");
        });
        h.click("mnuCV");
        flush();
    }
    // Returns the session-log lines added after the first `before` lines.
    QStringList newLines(int before) const { return h.log().mid(before); }
};

// Each subgroup has five values, ten in all, which is exactly kCvLeastValues. The first has s =
// √0.5 ≈ 0.7071 over a mean of 10, giving a CV of 0.070711. The second has s = √2 ≈ 1.4142, giving
// 0.141421.
const std::vector<QStringList> kTwoSubgroups = {{"9", "10", "11", "10", "10"},
                                                {"8", "10", "12", "10", "10"}};

TEST(CvChartView, TypedCvGivesProbabilityLimits) {
    Fixture f;
    f.block(kTwoSubgroups);
    const int before = f.h.log().size();
    f.run("0.1");

    ASSERT_EQ(controlForms(f.h).size(), 1u);
    ControlForm& w = *controlForms(f.h).back();
    // Only the upper panel is shown for a CV chart.
    EXPECT_EQ(w.kind(), WindowKind::UpperChart);
    EXPECT_EQ(w.caption(), QStringLiteral("CV 관리도"));
    EXPECT_TRUE(f.h.messages().empty());
    EXPECT_EQ(f.newLines(before), QStringList({kStart, kDone}));

    const grid::Sheet& s = w.dataSheet();
    // The sheet has one row per subgroup and five columns: CV, UCL, CL, LCL and the judgement
    // code.
    EXPECT_EQ(s.MaxCols(), 5);
    EXPECT_EQ(s.MaxRows(), 2);
    EXPECT_EQ(QString::fromStdString(s.text(1, 0)), QStringLiteral("CV"));
    // The table shows the CVs to four decimals, while the chart series below keeps them to twelve.
    EXPECT_EQ(column(s, 1, 2), QStringList({"0.0707", "0.1414"}));
    EXPECT_EQ(column(s, 3, 2), QStringList({"0.1", "0.1"}));
    // n = 5, γ = 0.1: the 99.865 % and 0.135 % points times √(5/4).
    const double ucl = QString::fromStdString(s.text(2, 1)).toDouble();
    const double lcl = QString::fromStdString(s.text(4, 1)).toDouble();
    EXPECT_NEAR(ucl, 0.2143, 0.002);
    EXPECT_NEAR(lcl, 0.0162, 0.0015);
    // Both CVs lie between the LCL ≈ 0.0162 and the UCL ≈ 0.2143, so neither is marked.
    EXPECT_EQ(column(s, 5, 2), QStringList({"", ""}));

    const chart::Chart2D& c = one(w);
    EXPECT_FALSE(w.chartTwoShown());
    EXPECT_EQ(series(c, 4), (std::vector<double>{0.070710678119, 0.141421356237}));
    EXPECT_EQ(series(c, 3), std::vector<double>(2, 0.1));
    EXPECT_EQ(series(c, 1), std::vector<double>(2, ucl));
    const QStringList right = labels(c.Axes(3));
    ASSERT_EQ(right.size(), 3);
    EXPECT_EQ(right[0], QStringLiteral("UCL= ") + QString::fromStdString(s.text(2, 1)));
    EXPECT_EQ(right[2], QStringLiteral("CL= 0.1"));
    EXPECT_EQ(c.Axes(2).Title.Text, QStringLiteral("CV"));
    EXPECT_EQ(c.Header.Text, QStringLiteral("CV 관리도"));
    EXPECT_EQ(c.Footer.Text, QStringLiteral("Sample"));
    // Two subgroups at x = 1 and x = 2 get a margin of 0.05 on each side.
    EXPECT_DOUBLE_EQ(c.AxisMin(1), 0.95);
    EXPECT_DOUBLE_EQ(c.AxisMax(1), 2.05);
    EXPECT_GE(c.AxisMax(2), ucl);
}

TEST(CvChartView, EstimateIsTheMeanOfTheSubgroupCvs) {
    Fixture f;
    f.block(kTwoSubgroups);
    f.run();
    ASSERT_EQ(controlForms(f.h).size(), 1u);
    // (0.070710678 + 0.141421356) / 2 = 0.106066017, which is 0.106066 at six decimals.
    EXPECT_EQ(column(controlForms(f.h).back()->dataSheet(), 3, 2),
              QStringList({"0.106066", "0.106066"}));
}

TEST(CvChartView, TypedLimitsNeedNoCvDialog) {
    Fixture f;
    f.block(kTwoSubgroups);
    // With typed limits 0.12, 0.1 and 0.08, the CV 0.0707 falls below the LCL and 0.1414 rises
    // above the UCL, so both are marked.
    f.run({}, {"0.12", "0.1", "0.08"});
    EXPECT_FALSE(f.h.ui().formsShown().contains("CVEstimation"));
    ASSERT_EQ(controlForms(f.h).size(), 1u);
    const grid::Sheet& s = controlForms(f.h).back()->dataSheet();
    EXPECT_EQ(column(s, 2, 2), QStringList({"0.12", "0.12"}));
    EXPECT_EQ(column(s, 5, 2), QStringList({"* ", "* "}));
}

// Every refusal ends before the start line and leaves no window.
TEST(CvChartView, Refusals) {
    const struct {
        std::vector<QStringList> rows;
        QString typedCv;
        QString message;
    } cases[] = {
        {{{"1"}, {"2"}},
         "0.1",
         QStringLiteral("시료군의 크기가 2개 이상이어야 합니다. 두 행 이상 선택하세요")},
        {{{"1", "2", "3"}, {"1", "2", "3"}, {"1", "2", "3"}},
         "0.1",
         QStringLiteral("관리도는 최소한 10개 이상의 데이터를 요구됩니다. ")},
        {{{"1", "2", "", "4", "5"}, {"1", "2", "3", "4", "5"}},
         "0.1",
         QStringLiteral("유효하지 않은 자료가 포함되어 있습니다. 자료를 확인하세요")},
        {{{"-1", "1", "-2", "2", "0"}, {"1", "2", "3", "4", "5"}},
         "0.1",
         QStringLiteral("평균이 0인 시료군이 있어 CV값을 구할 수 없습니다")},
        {kTwoSubgroups, "0", kUnfit},
        {kTwoSubgroups, "1.5", kUnfit},
        // An estimate below the tables' first row (0.01).
        {{{"1000", "1001", "1000", "1001", "1000"}, {"1000", "1000", "1001", "1000", "1000"}},
         "",
         kUnfit},
        // Small subgroups with a large CV: the density never reaches 99.865 %.
        {{{"1", "2", "3"}, {"1", "2", "3"}, {"1", "2", "3"}, {"1", "2", "3"}},
         "0.9",
         QStringLiteral("선택된 자료의 CV값과 시료군의 크기로는 관리한계를 구할 수 없습니다")},
    };
    // The cases in order: a one-column block; 3 × 3 = 9 values; an empty cell; the first row
    // summing to 0; typed CVs of 0 and 1.5 outside (0, 1]; an estimate near 0.0005, below the
    // tables; and n = 3 with γ = 0.9.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        Fixture f;
        f.block(c.rows);
        const int before = f.h.log().size();
        f.run(c.typedCv);
        EXPECT_TRUE(controlForms(f.h).empty());
        ASSERT_EQ(f.h.messages().size(), 1u);
        EXPECT_EQ(f.h.messages().back().text, c.message);
        // No refusal here writes the start line, so the log is unchanged.
        EXPECT_TRUE(f.newLines(before).isEmpty());
    }
}

// Blocks beyond the data pass the selection and the x-axis dialog; the chart's own checks then
// tell a block right of the data from one below it.
TEST(CvChartView, BlocksBeyondTheData) {
    const struct {
        std::array<int, 4> block;  // first column, first row, second column, second row
        QString message;
    } cases[] = {
        {{7, 1, 7, 2}, QStringLiteral("두 열 이상 선택하세요")},
        {{6, 1, 6, 2}, QStringLiteral("두 열 이상 선택하세요")},
        {{7, 1, 9, 2}, QStringLiteral("유효한 자료가 없는 열이 있습니다")},
        {{1, 4, 5, 6}, QStringLiteral("관리도는 최소한 10개 이상의 데이터를 요구됩니다. ")},
    };
    // The data fills columns 1 to 5 and rows 1 to 2. Columns 6 and 7 are one-column blocks right
    // of it, columns 7 to 9 hold no numbers, and rows 4 to 6 lie below it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        Fixture f;
        f.block(kTwoSubgroups);
        f.h.selectBlock(c.block[0], c.block[1], c.block[2], c.block[3]);
        const int before = f.h.log().size();
        f.run("0.1");
        // The x-axis dialog is reached in every case, so each message comes from the checks that
        // follow the selection.
        EXPECT_TRUE(f.h.ui().formsShown().contains("ControlData"));
        EXPECT_TRUE(controlForms(f.h).empty());
        ASSERT_EQ(f.h.messages().size(), 1u);
        EXPECT_EQ(f.h.messages().back().text, c.message);
        EXPECT_TRUE(f.newLines(before).isEmpty());
    }
}

TEST(CvChartView, TooFewValuesIsANotice) {
    Fixture f;
    f.block({{"1", "2", "3"}, {"1", "2", "3"}, {"1", "2", "3"}});
    f.run("0.1");
    ASSERT_EQ(f.h.messages().size(), 1u);
    EXPECT_EQ(f.h.messages().back().title, QStringLiteral("자료 주의"));
    EXPECT_EQ(f.h.messages().back().icon, ui::Icon::Information);
}

TEST(CvChartView, CancelledDialogs) {
    Fixture f;
    f.block(kTwoSubgroups);
    const int before = f.h.log().size();
    f.run("cancel");
    EXPECT_TRUE(controlForms(f.h).empty());
    // Cancelling the CV dialog writes one cancel line and opens no window.
    EXPECT_EQ(f.newLines(before), QStringList({QStringLiteral("변수 선택이 취소되었습니다")}));

    // The limit dialog and the x-axis dialog cancel without a line.
    f.h.ui().onForm("ControlLimit", [](QDialog& d) { Harness::clickButton(d, "Cancle"); });
    f.h.click("mnuCV");
    f.h.ui().onForm("ControlLimit", [](QDialog& d) { Harness::clickButton(d, "Okay"); });
    f.h.ui().onForm("ControlData", [](QDialog& d) { Harness::clickButton(d, "Cancle"); });
    f.h.click("mnuCV");
    flush();
    EXPECT_TRUE(controlForms(f.h).empty());
    // The only line added is still the one from the first run, so neither later cancel logs
    // anything.
    EXPECT_EQ(f.newLines(before).size(), 1);
    // Only the first run reached the CV dialog.
    EXPECT_EQ(f.h.ui().formsShown().count("CVEstimation"), 1);
}

TEST(CvChartView, MissingLimitLibraryIsReported) {
    // The limit library is pointed at a file that does not exist.
    libbind::setLibraryFileName(libbind::Library::TarvoLIB2, "libTarvoLIB2-missing.so");
    Fixture f;
    f.block(kTwoSubgroups);
    const int before = f.h.log().size();
    f.run("0.1");
    // The file name is restored before any assertion, so a failing ASSERT cannot leave later tests
    // bound to the missing file.
    libbind::setLibraryFileName(libbind::Library::TarvoLIB2, libbind::kTarvoLib2File);
    EXPECT_TRUE(controlForms(f.h).empty());
    ASSERT_EQ(f.h.messages().size(), 1u);
    EXPECT_TRUE(f.h.messages().back().text.contains(QStringLiteral("libTarvoLIB2-missing.so")));
    EXPECT_TRUE(f.newLines(before).isEmpty());
}

}  // namespace
}  // namespace tarvo
