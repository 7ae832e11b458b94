// The CUSUM, EWMA and moving-average charts end to end: a worksheet block, the tool, the dialogs
// answered, then the window's table, charts and labels, the messages and the session log; and
// the windows kept in a document.
#include "app/timeweighted/time_weighted_view.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <array>
#include <functional>
#include <map>
#include <string>

#include "app/timeweighted/chart_window_test_support.h"
#include "platform/chart/chart_codes.h"

namespace tarvo {
namespace {

using namespace test_support;
using testing::Harness;

// The only log line a chart tool writes when its parameter dialog is cancelled; CancelledDialogs
// expects no start line before it.
const QString kCancelLine = QStringLiteral("변수 선택이 취소되었습니다");

// Texts typed into the parameter dialog by box name, and the buttons clicked first.
struct Answers {
    // Keyed by the dialog child's object name; because this is a map, the boxes are filled in name
    // order, and only after every button in clicks.
    std::map<QString, QString> texts;
    QStringList clicks;
    // When set, the dialog is closed with its "OptionCacle" button instead of "OptionOk".
    bool cancel = false;
};

// Each test builds its own Fixture. Log lines are compared against a count taken just before the
// run, so whatever the harness logged earlier is left out.
struct Fixture {
    Harness h;

    // Puts one value per row in column 1 from row 1, so each value is a subgroup of one
    // observation, and selects exactly those rows; selectBlock takes first column, first row,
    // second column, second row.
    void column(const QStringList& values) {
        std::vector<QStringList> rows;
        for (const QString& v : values) rows.push_back({v});
        h.fill(1, 1, rows);
        h.selectBlock(1, 1, 1, static_cast<int>(values.size()));
    }
    // Registers a handler for the named form that clicks every button in clicks, then sets every
    // text, then closes with OK or cancel; the answers are captured by value so the handler does
    // not depend on the caller's object.
    void answer(const QString& form, const Answers& a) {
        h.ui().onForm(form, [a](QDialog& d) {
            for (const QString& b : a.clicks) Harness::clickButton(d, b);
            for (const auto& [box, text] : a.texts) Harness::setText(d, box, text);
            Harness::clickButton(d, a.cancel ? "OptionCacle" : "OptionOk");
        });
    }
    // The x-axis dialog by order, the parameter dialog answered, the tool clicked.
    void run(const QString& tool, const Answers& a = {}) {
        // The x-axis dialog is accepted as it opens, so the x labels stay the subgroup numbers;
        // both handlers are registered before the click because the tool opens its dialogs while
        // it runs.
        h.ui().onForm("ControlData", [](QDialog& d) { Harness::clickButton(d, "Ok"); });
        // CUSUM has its own parameter form; EWMA and MA share "EWMAForm", which MA retitles as
        // MaChart.TableStepsAndLabels checks.
        answer(tool == QLatin1String("mnuCUSUM") ? "OptionForm" : "EWMAForm", a);
        h.click(tool);
        flush();
    }
    // The newest control window; each caller asserts that one exists first, since back() on an
    // empty list is undefined.
    ControlForm& window() { return *controlForms(h).back(); }
    // Only the lines the run appended after the count taken before it, so the tool's own start,
    // completion or cancel lines can be compared exactly.
    QStringList newLines(int before) const { return h.log().mid(before); }
};

TEST(CusumChart, TableChartLabelsAndLog) {
    Fixture f;
    f.column({"10.6", "11", "9"});
    const int before = f.h.log().size();
    f.run("mnuCUSUM", {{{"Targettxt", "10"}}});

    ASSERT_EQ(controlForms(f.h).size(), 1u);
    ControlForm& w = f.window();
    EXPECT_EQ(w.kind(), WindowKind::UpperChart);
    EXPECT_EQ(w.caption(), QStringLiteral("CUSUM 관리도"));
    EXPECT_TRUE(f.h.messages().empty());
    EXPECT_EQ(f.newLines(before),
              QStringList({QStringLiteral("CUSUM 관리도 작성이 시작되었습니다"),
                           QStringLiteral("CUSUM 관리도 작성이 완료되었습니다")}));

    const grid::Sheet& s = w.dataSheet();
    EXPECT_EQ(s.MaxRows(), 3);
    EXPECT_EQ(s.MaxCols(), 9);
    // Row 0 holds the headings; column 7 is the decision column, and columns 8 and 9 are hidden
    // further down.
    EXPECT_EQ(QString::fromStdString(s.text(7, 0)), QStringLiteral("판정"));
    // Upper sums with target 10 and a reference value of 0.5: 10.6−10.5 = 0.1; 0.1+11−10.5 = 0.6;
    // 0.6+9−10.5 is below zero and resets to 0.
    EXPECT_EQ(column(s, 2, 3), QStringList({"0.1", "0.6", "0"}));
    // Run lengths of positive upper sums: 1, 2, then 0 after the reset.
    EXPECT_EQ(column(s, 3, 3), QStringList({"1", "2", "0"}));
    // Lower sums: 10−0.5−10.6 and 9.5−11 stay below zero and give 0; 9.5−9 gives 0.5, whose run
    // length in column 5 is 1.
    EXPECT_EQ(column(s, 4, 3), QStringList({"0", "0", "0.5"}));
    EXPECT_EQ(column(s, 5, 3), QStringList({"0", "0", "1"}));
    EXPECT_TRUE(s.ColHidden(8));
    EXPECT_TRUE(s.ColHidden(9));

    const chart::Chart2D& c = one(w);
    EXPECT_FALSE(w.chartTwoShown());
    EXPECT_EQ(c.ChartGroups(1).Data.NumSeries(), 14);
    // The decision interval defaults to 5 here: series 1 and 2 carry +5 and −5 at all three
    // subgroups.
    EXPECT_EQ(series(c, 1), std::vector<double>(3, 5));
    EXPECT_EQ(series(c, 2), std::vector<double>(3, -5));
    // Series 4 draws the upper sums as they are; series 10 draws the lower sums negated, in blue
    // circles, so 0.5 appears as −0.5.
    EXPECT_EQ(series(c, 4), (std::vector<double>{0.1, 0.6, 0}));
    EXPECT_EQ(series(c, 10), (std::vector<double>{0, 0, -0.5}));
    // No lower sum passes the interval of 5, so series 12 holds the constant H at all three
    // subgroups.
    EXPECT_EQ(series(c, 12), std::vector<double>(3, H));
    EXPECT_EQ(c.ChartGroups(1).StyleOf(10).Line.Color, QColor(0, 0, 255));
    EXPECT_EQ(c.ChartGroups(1).StyleOf(10).SymBol.Shape, chart::kSymbolCircle);
    // Target 10 as typed and σ shown as 1; no estimate replaces it because "estopt" was not
    // clicked.
    EXPECT_EQ(c.Header.Text, QStringLiteral("CUSUM 관리도 (목표값 : 10 , 표준편차 : 1)"));
    EXPECT_EQ(c.Header.Font.Size, 12);
    EXPECT_EQ(c.Footer.Text, QStringLiteral("Sample"));
    EXPECT_EQ(c.Axes(2).Title.Text, QStringLiteral("CUSUM"));
    EXPECT_EQ(labels(c.Axes(1)), QStringList({"1", "2", "3"}));
    // The right axis labels the +5 and −5 lines with the same text.
    EXPECT_EQ(labels(c.Axes(3)), QStringList({"H= 5", "H= 5"}));
    EXPECT_EQ(c.Axes(2).AnnotationMode, chart::kAnnotateValueLabels);
    EXPECT_EQ(labels(c.Axes(2)).last(), QStringLiteral("0"));
    // Both ±H lines lie inside the shared range.
    EXPECT_LT(c.AxisMin(2), -5);
    EXPECT_GT(c.AxisMax(2), 5);
    // The right axis copies the left axis's range so its interval labels sit level with the lines
    // they name.
    EXPECT_EQ(c.AxisMin(3), c.AxisMin(2));
    EXPECT_EQ(c.AxisMax(3), c.AxisMax(2));
}

TEST(CusumChart, MarksBothSumsAndDefaultDialog) {
    Fixture f;
    f.column({"5", "-1"});
    // The target stays at 0, as the upper sums show: 5−0.01 = 4.99, then 4.99−1−0.01 = 3.98; the
    // lower sum is 0, then 0−0.01+1 = 0.99.
    f.run("mnuCUSUM", {{{"Ktxt", "0.01"}, {"Htxt", "0.01"}}});
    ASSERT_EQ(controlForms(f.h).size(), 1u);
    ControlForm& w = f.window();
    const grid::Sheet& s = w.dataSheet();
    // Both rows pass the interval of 0.01, row 1 by its upper sum and row 2 by both sums, so both
    // get the bold "* " mark.
    EXPECT_EQ(column(s, 7, 2), QStringList({"* ", "* "}));
    EXPECT_TRUE(s.format(7, 2).FontBold);
    const chart::Chart2D& c = one(w);
    EXPECT_EQ(series(c, 7), (std::vector<double>{4.99, 3.98}));
    // Series 12 and 14 take the negated lower sum −0.99 only in row 2, where it passes the
    // interval; in row 1 the lower sum is 0.
    EXPECT_EQ(series(c, 12), (std::vector<double>{H, -0.99}));
    EXPECT_EQ(series(c, 14), (std::vector<double>{H, -0.99}));
    EXPECT_EQ(labels(c.Axes(3)), QStringList({"H= 0.01", "H= 0.01"}));
}

TEST(EwmaChart, EstimatedSigmaStepsAndHeader) {
    Fixture f;
    // Three subgroups of two observations, {1,3}, {2,2} and {4,2}, whose means 2, 2 and 3 land in
    // column 6.
    f.h.fill(1, 1, {{"1", "3"}, {"2", "2"}, {"4", "2"}});
    f.h.selectBlock(1, 1, 2, 3);
    const int before = f.h.log().size();
    // σ is estimated without being asked for: the subgroup deviations √2, 0 and √2 average 0.9428,
    // and dividing by c4(2) ≈ 0.7979 gives 1.1816.
    f.run("mnuEWMA", {{{"Targettxt", "2"}}});

    ASSERT_EQ(controlForms(f.h).size(), 1u);
    ControlForm& w = f.window();
    EXPECT_EQ(w.kind(), WindowKind::LowerChart);
    EXPECT_EQ(w.caption(), QStringLiteral("EWMA 관리도"));
    EXPECT_EQ(f.newLines(before).size(), 2);
    const grid::Sheet& s = w.dataSheet();
    EXPECT_EQ(s.MaxCols(), 11);
    EXPECT_EQ(column(s, 6, 3), QStringList({"2", "2", "3"}));
    // EWMA with weight 0.1 starting from target 2: 2, 2, then 0.1·3 + 0.9·2 = 2.1.
    EXPECT_EQ(column(s, 7, 3), QStringList({"2", "2", "2.1"}));
    EXPECT_EQ(column(s, 9, 3), QStringList({"2", "2", "2"}));
    EXPECT_TRUE(s.ColHidden(1));

    const chart::Chart2D& c = two(w);
    EXPECT_EQ(series(c, 3), std::vector<double>(3, 2));
    EXPECT_EQ(series(c, 4), (std::vector<double>{2, 2, 2.1}));
    // The limits as steps in group 2, as the table shows them.
    EXPECT_EQ(c.ChartGroups(2).Data.NumSeries(), 2);
    // Subgroup i spans i−0.5 to i+0.5 with two x values, so limits that change from subgroup to
    // subgroup draw as flat steps.
    EXPECT_EQ(xValues(c, 2), (std::vector<double>{0.5, 1.5, 1.5, 2.5, 2.5, 3.5}));
    const std::vector<double> upper = series(c, 1, 2);
    const double ucl3 = QString::fromStdString(s.text(8, 3)).toDouble();
    // upper[4] is the left end of subgroup 3's step, so it equals the UCL shown in row 3 of column
    // 8.
    EXPECT_EQ(upper[4], ucl3);
    EXPECT_EQ(c.ChartGroups(2).StyleOf(1).Line.Pattern, chart::kLineShortDash);
    EXPECT_GE(c.AxisMax(2), ucl3);
    // Only the centre line is labelled on the right axis of the EWMA chart.
    EXPECT_EQ(labels(c.Axes(3)), QStringList({"CL= 2"}));
    // σ = ((√2 + 0 + √2)/3 to 12 decimals per row) / c4(2).
    EXPECT_TRUE(c.Header.Text.startsWith(
        QStringLiteral("EWMA 관리도 (목표값 : 2 , 표준편차 : 1.1816130362 , 가중치 : 0.1)")))
        << c.Header.Text.toStdString();
    EXPECT_EQ(c.Footer.Text, QStringLiteral("Sample"));
    EXPECT_EQ(c.Axes(2).Title.Text, QStringLiteral("EWMA"));
}

// The whole sheet counts as one raw column: σ from the moving range of its first column.
TEST(EwmaChart, WholeSheetEstimatesFromTheFirstColumn) {
    Fixture f;
    // Moving ranges of the first column 1, 3, 2 are 2 and 1; their mean 1.5 over d2(2) = 1.128
    // gives 1.329787234, while the row means still use both columns: 3, 6, 3.
    f.h.fill(1, 1, {{"1", "5"}, {"3", "9"}, {"2", "4"}});
    f.h.selectSheet();
    // No answers are typed: the target stays 0 and σ comes from the estimate.
    f.run("mnuEWMA");
    ASSERT_EQ(controlForms(f.h).size(), 1u);
    EXPECT_EQ(two(f.window()).Header.Text,
              QStringLiteral("EWMA 관리도 (목표값 : 0 , 표준편차 : 1.329787234 , 가중치 : 0.1)"));
    EXPECT_EQ(column(f.window().dataSheet(), 6, 3), QStringList({"3", "6", "3"}));
}

TEST(MaChart, TableStepsAndLabels) {
    Fixture f;
    // Four subgroups of one value each; with a length of 3 the average uses the points so far
    // until three are available.
    f.column({"10", "12", "11", "14"});
    bool prepared = false;
    f.h.ui().onForm("ControlData", [](QDialog& d) { Harness::clickButton(d, "Ok"); });
    f.h.ui().onForm("EWMAForm", [&prepared](QDialog& d) {
        // Checked as the dialog opens: MA reuses EWMAForm, retitles the weight group as the MA
        // length, presets length 3 and hides "SelectL".
        prepared = d.findChild<QGroupBox*>("SelectLamda")->title() ==
                       QStringLiteral("이동평균(MA) 길이") &&
                   d.findChild<QLineEdit*>("Lamdatxt")->text() == QStringLiteral("3") &&
                   d.findChild<QGroupBox*>("SelectL")->isHidden();
        // inputopt makes σ typed rather than estimated; sigmatxt is not set, yet the row-1 limit
        // 13 = 10 + 3·1/√1 shows a σ of 1.
        Harness::clickButton(d, "inputopt");
        Harness::setText(d, "Targettxt", "10");
        Harness::clickButton(d, "OptionOk");
    });
    f.h.click("mnuMA");
    flush();
    EXPECT_TRUE(prepared);
    ASSERT_EQ(controlForms(f.h).size(), 1u);
    ControlForm& w = f.window();
    EXPECT_EQ(w.caption(), QStringLiteral("MA 관리도"));
    const grid::Sheet& s = w.dataSheet();
    // Moving averages: 10, (10+12)/2 = 11, (10+12+11)/3 = 11, (12+11+14)/3 ≈ 12.3333.
    EXPECT_EQ(column(s, 7, 4), QStringList({"10", "11", "11", "12.3333333333"}));
    // UCL = 10 + 3σ/√w, where w is the number of points averaged, up to 3: 13, 12.1213, 11.7321,
    // 11.7321.
    EXPECT_EQ(column(s, 8, 4),
              QStringList({"13", "12.1213203436", "11.7320508076", "11.7320508076"}));
    // Only row 4's 12.3333 lies above its limit 11.7321, so only that row is marked.
    EXPECT_EQ(column(s, 11, 4), QStringList({"", "", "", "* "}));
    EXPECT_EQ(QString::fromStdString(s.text(11, 0)), QStringLiteral("관리도 판정코드"));
    const chart::Chart2D& c = two(w);
    EXPECT_EQ(series(c, 7), (std::vector<double>{H, H, H, 12.3333333333}));
    // The lower limit as steps, two x points per subgroup: 10−3 = 7, 10−3/√2 ≈ 7.8787, then
    // 10−3/√3 ≈ 8.2679 twice.
    EXPECT_EQ(series(c, 2, 2), (std::vector<double>{7, 7, 7.8786796564, 7.8786796564, 8.2679491924,
                                                    8.2679491924, 8.2679491924, 8.2679491924}));
    // The right axis labels the last subgroup's limits, then the centre line.
    EXPECT_EQ(labels(c.Axes(3)),
              QStringList({"UCL= 11.7320508076", "LCL= 8.2679491924", "CL= 10"}));
    EXPECT_EQ(c.Header.Text, QStringLiteral("MA 관리도"));
    // The x axis runs 0.05 past the first and last subgroup numbers.
    EXPECT_DOUBLE_EQ(c.AxisMin(1), 0.95);
    EXPECT_DOUBLE_EQ(c.AxisMax(1), 4.05);
}

TEST(MaChart, TwoSubgroupsLeaveTheStartLineAndNoWindow) {
    Fixture f;
    f.column({"10", "12"});
    const int before = f.h.log().size();
    // Two subgroups pass both dialogs but are refused after the start line is logged; no
    // completion line follows and no window opens.
    f.run("mnuMA", {{{"sigmatxt", "1"}}, {"inputopt"}});
    EXPECT_TRUE(controlForms(f.h).empty());
    ASSERT_EQ(f.h.messages().size(), 1u);
    EXPECT_EQ(f.h.messages().back().text, QStringLiteral("유효한 자료의 개수가 부족합니다"));
    EXPECT_EQ(f.newLines(before), QStringList({QStringLiteral("MA 관리도 작성이 시작되었습니다")}));
}

// Refusals before any window: the message, no chart line, no window; the parameter dialog is
// not shown for a block that cannot be read.
TEST(TimeWeightedCharts, RefusalsBeforeTheWindow) {
    // CUSUM reports a blank cell as empty data, while EWMA and MA report blank or non-numeric
    // cells as invalid; those cases never reach the parameter dialog.
    const QString kEmpty = QStringLiteral("비어있는 자료가 있습니다");
    const QString kInvalid = QStringLiteral("유효하지 않는 자료가 포함되어 있습니다");
    const QString kSigma =
        QStringLiteral("선택된 자료로는 표준편차를 추정할 수 없습니다. 표준편차를 입력하세요");
    const struct {
        const char* tool;
        std::vector<QStringList> rows;
        Answers answers;
        QString message;
        bool dialogShown;
    } cases[] = {
        {"mnuCUSUM", {{"1", "", "3"}}, {}, kEmpty, false},
        {"mnuEWMA", {{"1", "", "3"}}, {}, kInvalid, false},
        {"mnuMA", {{"1", "x", "3"}}, {}, kInvalid, false},
        {"mnuCUSUM", {{"7"}}, {{}, {"estopt"}}, kSigma, true},
        {"mnuMA", {{"7"}}, {}, kSigma, true},
        {"mnuEWMA", {{"7"}}, {}, QStringLiteral("유효한 자료가 없습니다. "), true},
        // One row of several values: nothing to estimate σ from.
        {"mnuEWMA", {{"1", "2", "4"}}, {}, kSigma, true},
        // Constant data estimate σ = 0.
        {"mnuMA", {{"0.3", "0.3"}, {"0.3", "0.3"}, {"0.3", "0.3"}}, {}, kSigma, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        Fixture f;
        f.h.fill(1, 1, c.rows);
        // The selection covers exactly the filled columns and rows of each case.
        f.h.selectBlock(1, 1, static_cast<int>(c.rows.front().size()),
                        static_cast<int>(c.rows.size()));
        const int before = f.h.log().size();
        f.run(c.tool, c.answers);
        EXPECT_TRUE(controlForms(f.h).empty());
        ASSERT_EQ(f.h.messages().size(), 1u);
        EXPECT_EQ(f.h.messages().back().text, c.message);
        EXPECT_EQ(f.h.messages().back().title, QStringLiteral("자료 확인"));
        // None of these refusals writes a start line, unlike the two-subgroup MA refusal.
        EXPECT_TRUE(f.newLines(before).isEmpty());
        const bool shown = f.h.ui().formsShown().contains("OptionForm") ||
                           f.h.ui().formsShown().contains("EWMAForm");
        EXPECT_EQ(shown, c.dialogShown);
    }
}

// A block wholly beyond the data passes the selection and the x-axis dialog and is refused by
// the chart's own reading: right of the data its rows are subgroups without values, below the
// data there is no subgroup.
TEST(TimeWeightedCharts, BlocksBeyondTheDataAreRefusedAfterTheXAxisDialog) {
    const QString kEmpty = QStringLiteral("비어있는 자료가 있습니다");
    const QString kNone = QStringLiteral("유효한 자료가 없습니다");
    const struct {
        const char* tool;
        std::array<int, 4> block;  // first column, first row, second column, second row
        QString message;
    } cases[] = {
        {"mnuCUSUM", {4, 1, 5, 3}, kEmpty}, {"mnuEWMA", {4, 1, 5, 3}, kEmpty},
        {"mnuMA", {4, 1, 5, 3}, kNone},     {"mnuCUSUM", {6, 3, 4, 1}, kEmpty},
        {"mnuEWMA", {5, 2, 5, 3}, kEmpty},  {"mnuCUSUM", {1, 5, 2, 7}, kNone},
        {"mnuEWMA", {1, 5, 2, 7}, kNone},   {"mnuMA", {2, 9, 1, 5}, kNone},
        {"mnuCUSUM", {4, 5, 5, 7}, kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " " + std::to_string(c.block[0]) + "," +
                     std::to_string(c.block[1]) + " " + std::to_string(c.block[2]) + "," +
                     std::to_string(c.block[3]));
        Fixture f;
        // Data fill columns 1–2 of rows 1–3. Blocks at columns 4–5 give rows 1–3 as subgroups with
        // no values, where MA reports no data and CUSUM and EWMA report empty cells. Blocks from
        // row 5 down give no subgroup, and reversed corners such as {6,3,4,1} are read the same.
        f.h.fill(1, 1, {{"1", "2"}, {"3", "5"}, {"4", "4"}});
        f.h.selectBlock(c.block[0], c.block[1], c.block[2], c.block[3]);
        const int before = f.h.log().size();
        f.run(c.tool);
        EXPECT_TRUE(f.h.ui().formsShown().contains("ControlData"));
        EXPECT_FALSE(f.h.ui().formsShown().contains("OptionForm"));
        EXPECT_FALSE(f.h.ui().formsShown().contains("EWMAForm"));
        ASSERT_EQ(f.h.messages().size(), 1u);
        EXPECT_EQ(f.h.messages().back().text, c.message);
        EXPECT_TRUE(f.newLines(before).isEmpty());
        EXPECT_TRUE(controlForms(f.h).empty());
    }
}

TEST(TimeWeightedCharts, CancelledDialogs) {
    for (const char* tool : {"mnuCUSUM", "mnuEWMA", "mnuMA"}) {
        SCOPED_TRACE(tool);
        Fixture f;
        f.column({"1", "2", "3"});
        const int before = f.h.log().size();
        // No texts or clicks, then cancel: the log gains only the cancel line and no message
        // appears.
        f.run(tool, {{}, {}, true});
        EXPECT_TRUE(controlForms(f.h).empty());
        EXPECT_EQ(f.newLines(before), QStringList({kCancelLine}));
        EXPECT_TRUE(f.h.messages().empty());
    }
    // The x-axis dialog cancelled: no parameter dialog, no line.
    Fixture f;
    f.column({"1", "2", "3"});
    const int before = f.h.log().size();
    // Cancelling the x-axis dialog ends the tool before the parameter dialog, with nothing logged.
    f.h.ui().onForm("ControlData", [](QDialog& d) { Harness::clickButton(d, "Cancle"); });
    f.h.click("mnuEWMA");
    EXPECT_TRUE(controlForms(f.h).empty());
    EXPECT_EQ(f.newLines(before).size(), 0);
    EXPECT_FALSE(f.h.ui().formsShown().contains("EWMAForm"));
}

// Date labels of a block dragged from the bottom up come from the rows of their subgroups.
TEST(TimeWeightedCharts, DateLabelsOfAnUpwardSelection) {
    Fixture f;
    f.h.fill(1, 1, {{"1", "a"}, {"2", "b"}, {"4", "c"}});
    // Selected from row 3 up to row 1, so the subgroups come in that order: 4, 2, 1.
    f.h.selectBlock(1, 3, 1, 1);
    f.h.ui().onForm("ControlData", [](QDialog& d) {
        // DateOpt takes the labels from the first entry of DateColList; each label is read from
        // its own subgroup's row, so the labels run c, b, a like the data.
        Harness::clickButton(d, "DateOpt");
        Harness::chooseRow(d, "DateColList", 0);
        Harness::clickButton(d, "Ok");
    });
    f.answer("OptionForm", {});
    f.h.click("mnuCUSUM");
    flush();
    ASSERT_EQ(controlForms(f.h).size(), 1u);
    const chart::Chart2D& c = one(f.window());
    EXPECT_EQ(labels(c.Axes(1)), QStringList({"c", "b", "a"}));
    EXPECT_EQ(column(f.window().dataSheet(), 1, 3), QStringList({"4", "2", "1"}));
}

// A document keeps these windows with their tables, series, steps and labels.
TEST(TimeWeightedCharts, DocumentStoresAndReopensTheWindows) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("관리도.tvo"));
    Fixture f;
    f.column({"10.6", "11", "9", "12"});
    // The worksheet is made active again before the MA run, so MA reads the same block instead of
    // starting from the CUSUM window.
    ChildWindow* worksheet = f.h.main().activeChild();
    f.run("mnuCUSUM", {{{"Targettxt", "10"}}});
    f.h.main().activateChild(worksheet);
    f.run("mnuMA", {{{"Targettxt", "10"}, {"sigmatxt", "1"}}, {"inputopt"}});
    ASSERT_EQ(controlForms(f.h).size(), 2u);
    // Before saving, the windows are in creation order; after reopening they are looked up by
    // caption because their order is not checked.
    ControlForm& cusum = *controlForms(f.h)[0];
    ControlForm& ma = *controlForms(f.h)[1];
    const chart::Chart2D cusumChart = one(cusum);
    const chart::Chart2D maChart = two(ma);
    const QStringList cusumColumn = column(cusum.dataSheet(), 2, 4);
    const QStringList maColumn = column(ma.dataSheet(), 7, 4);

    // Save As and then Open on the same path in a temporary directory.
    f.h.ui().answerSaveFile(ui::FileAnswer{path, 0});
    f.h.click(QStringLiteral("mnuSaveAs"));
    f.h.ui().answerOpenFile(ui::FileAnswer{path, 0});
    f.h.click(QStringLiteral("mnuOpen"));
    flush();

    const std::vector<ControlForm*> reopened = controlForms(f.h);
    ASSERT_EQ(reopened.size(), 2u);
    const auto byCaption = [&](const QString& caption) -> ControlForm* {
        for (ControlForm* w : reopened)
            if (w->caption() == caption) return w;
        return nullptr;
    };
    ControlForm* c = byCaption(QStringLiteral("CUSUM 관리도"));
    ControlForm* m = byCaption(QStringLiteral("MA 관리도"));
    ASSERT_TRUE(c && m);
    EXPECT_EQ(c->kind(), WindowKind::UpperChart);
    EXPECT_EQ(m->kind(), WindowKind::LowerChart);
    EXPECT_EQ(column(c->dataSheet(), 2, 4), cusumColumn);
    EXPECT_EQ(column(m->dataSheet(), 7, 4), maColumn);
    // Whole-chart equality: series, steps, styles and labels survive the round trip.
    EXPECT_EQ(one(*c), cusumChart);
    EXPECT_EQ(two(*m), maChart);
}

}  // namespace
}  // namespace tarvo
