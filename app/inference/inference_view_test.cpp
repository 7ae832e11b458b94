// End-to-end runs of the estimation and test commands: worksheet, dialog answers, result window,
// messages and session log.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <functional>

#include "app/inference/sigma_dialogs.h"
#include "app/inference/test_report.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_tab.h"
#include "app/shell/class_module.h"
#include "app/shell/selection_dialog.h"
#include "platform/grid/sheet.h"
#include "testing/harness.h"

namespace tarvo {
namespace {

using testing::Harness;

// The shared one-column sample: the sum is 30.7, so the mean is 30.7 / 6 = 5.1166666667. The
// squared deviations add to 0.428333, and 0.428333 / 5 = 0.0856666667 is the variance the windows
// show, so the divisor is n − 1.
const QStringList kSample{"4.8", "5.1", "5.6", "5.0", "4.9", "5.3"};
// The title that every refusal message must carry; the refusal table checks each recorded message
// against it.
const QString kCheck = QStringLiteral("자료 확인");
// A dialog cancelled with its own button leaves this line alone in the session log, with no
// started line before it.
const QString kSelectionCancel = QStringLiteral("변수 선택이 취소되었습니다");
// QString copies of the two verdict texts, compared directly with result cells.
const QString kReject = QStringLiteral("귀무가설 기각");
const QString kKeep = QStringLiteral("귀무가설 기각못함");

// Joins a command's subject with a fixed ending. started, done and cancelled build the session log
// lines that runLog is compared with, so a subject must be spelled exactly as the command logs it.
QString line(const char* subject, const char* ending) {
    return QString::fromUtf8(subject) + QString::fromUtf8(ending);
}
QString started(const char* subject) { return line(subject, "이 시작되었습니다"); }
QString done(const char* subject) { return line(subject, "이 완료되었습니다"); }
QString cancelled(const char* subject) { return line(subject, "이 취소되었습니다"); }

// Each test gets a fresh Harness holding the main window, the worksheet, the recorded messages and
// forms, and the session log.
class InferenceRun : public ::testing::Test {
protected:
    Harness h;
    // Index into the harness log where the current command's lines begin. Tests that run several
    // commands reset it before each one, so runLog holds only that command's lines.
    int logStart = 0;

    // Lines the harness logs while starting up are skipped by recording the log size before the
    // test body runs.
    void SetUp() override { logStart = static_cast<int>(h.log().size()); }

    // Types the values downward from firstRow in column col. An empty list types nothing, which
    // the refusal table relies on for its empty sheet.
    void column(int col, const QStringList& values, int firstRow = 1) {
        for (int i = 0; i < values.size(); ++i) h.type(col, firstRow + i, values[i]);
    }
    // Everything logged since logStart, in order.
    QStringList runLog() const { return h.log().mid(logStart); }
    // The next command starts from the worksheet again, as the user clicks back into it.
    void backToSheet() { h.main().activateChild(h.main().childWindows().front()); }
    // Texts of the message boxes recorded since the last clearRecord, in the order they were
    // shown. Tests without a clearRecord see earlier messages too, which is why some compare only
    // the last text.
    QStringList messageTexts() const {
        QStringList texts;
        for (const ui::MessageCall& m : h.messages()) texts << m.text;
        return texts;
    }
    // Counts only DataChart children, so the worksheet window never counts. A refusal is checked
    // by the count staying the same.
    int results() {
        int n = 0;
        for (ChildWindow* w : h.main().childWindows())
            if (qobject_cast<DataChart*>(w)) ++n;
        return n;
    }
    // The last DataChart in childWindows order, or null when there is none. Tests ASSERT_NE on it
    // before reading cells.
    DataChart* lastResult() {
        DataChart* found = nullptr;
        for (ChildWindow* w : h.main().childWindows())
            if (auto* chart = qobject_cast<DataChart*>(w)) found = chart;
        return found;
    }
    // Reads from the data sheet of the newest result window. Without one it returns an empty
    // string, so a comparison fails instead of dereferencing null.
    QString cell(int col, int row) {
        DataChart* w = lastResult();
        return w ? QString::fromStdString(w->dataSheet().text(col, row)) : QString();
    }
    // Rows firstRow to lastRow, both included.
    QStringList cells(int col, int firstRow, int lastRow) {
        QStringList out;
        for (int row = firstRow; row <= lastRow; ++row) out << cell(col, row);
        return out;
    }

    // Answers a form: sets the named boxes, clicks the named buttons in order.
    void answer(const QString& form, const std::vector<std::pair<QString, QString>>& texts,
                const QStringList& clicks) {
        // The lambda copies texts and clicks because it runs later, when the command opens the
        // form, after answer has returned. The boxes are filled again before every click in the
        // list, so each click sees them filled.
        h.ui().onForm(form, [texts, clicks](QDialog& d) {
            for (const QString& name : clicks) {
                for (const auto& [box, text] : texts) Harness::setText(d, box, text);
                Harness::clickButton(d, name);
            }
        });
    }
    // Answers the two-list dialog: `prepare` looks at it and fills it, then OK.
    void answerSelection(const std::function<void(Selection&)>& prepare = {}) {
        // The form shown under the name "Selection" is cast to Selection, so prepare can read and
        // change its labels, lists and boxes directly.
        h.ui().onForm(QStringLiteral("Selection"), [prepare](QDialog& d) {
            auto& s = static_cast<Selection&>(d);
            if (prepare) prepare(s);
            // OK is clicked after prepare has run. When prepare itself clicked OK with a value the
            // dialog refused, this second click is the one that goes through with the corrected
            // value.
            s.SelOk->click();
        });
    }
    // A form answered with no texts and a single button, used for the Cancel paths.
    void cancelForm(const QString& form, const QString& button) { answer(form, {}, {button}); }
};

// --- One sample ----------------------------------------------------------------------------------

TEST_F(InferenceRun, MeanIntervalFromABlockDraggedUpwards) {
    // Rows 1 to 6 hold the sample. Rows 7 and 8 below are typed so that the count of 6 in the
    // result proves they were skipped.
    column(1, kSample);
    // Neither a text nor a number with a thousands separator counts.
    h.type(1, 7, QStringLiteral("abc"));
    h.type(1, 8, QStringLiteral("1,234"));
    // Dragged from row 8 up to row 1, so the block's start corner is below its end.
    h.selectBlock(1, 8, 1, 1);
    // Only SelectOk is clicked and no σ is typed. The interval is then a t interval: 5.11667 ±
    // 2.015 × 0.29269 / √6 = ± 0.24077 gives the 90% row (4.875895 , 5.357438).
    answer(QStringLiteral("Estimation"), {}, {QStringLiteral("SelectOk")});
    h.click(QStringLiteral("mnuMeanEst"));

    DataChart* w = lastResult();
    ASSERT_NE(w, nullptr);
    // A table-only window: tab 0 is disabled and the window opens on tab 1.
    EXPECT_EQ(w->caption(), QStringLiteral("모평균의 추정"));
    EXPECT_EQ(w->kind(), WindowKind::TableOnly);
    EXPECT_FALSE(w->DataChartTab()->TabEnabled(0));
    EXPECT_EQ(w->DataChartTab()->CurrTab(), 1);
    // Column 1 holds the labels: the three confidence levels in rows 1 to 3, an empty row 4, then
    // the statistics labels in rows 5 to 8.
    EXPECT_EQ(cells(1, 0, 8), (QStringList{"신뢰수준", "90.0%", "95.0%", "99.0%", "", "표본의 크기",
                                           "평균", "표준편차", "분산"}));
    // Row 4 of column 2 heads the statistics block, whose sample size, mean, standard deviation
    // and variance follow in rows 5 to 8.
    EXPECT_EQ(cells(2, 0, 8),
              (QStringList{"모평균의 신뢰구간", "(4.875895010781 , 5.357438322553)",
                           "(4.809458762308 , 5.423874571026)", "(4.634884375584 , 5.59844895775)",
                           "기초통계량", "6", "5.1166666667", "0.2926886856", "0.0856666667"}));
    // The layout checks: two columns, the hidden header column, left or centred alignment by cell,
    // and the grey fill of the statistics heading row.
    const grid::Sheet& s = w->dataSheet();
    EXPECT_EQ(s.MaxCols(), 2);
    EXPECT_EQ(s.ColWidth(1), 15);
    EXPECT_EQ(s.ColWidth(2), 35);
    EXPECT_EQ(s.RowHeight(8), 18);
    EXPECT_TRUE(s.ColHidden(grid::kHeaderCol));
    EXPECT_EQ(s.format(1, 2).TypeHAlign, grid::kAlignCenter);
    EXPECT_EQ(s.format(1, 6).TypeHAlign, grid::kAlignLeft);
    EXPECT_EQ(s.format(2, 2).TypeHAlign, grid::kAlignLeft);
    EXPECT_EQ(s.format(2, 4).TypeHAlign, grid::kAlignCenter);
    EXPECT_EQ(s.format(2, 2).FontSize, 10);
    EXPECT_EQ(s.format(1, 4).BackColor, grid::rgbColor(240, 240, 240));
    // A completed run writes exactly two lines: started, then done.
    EXPECT_EQ(runLog(), (QStringList{started("모평균의 추정"), done("모평균의 추정")}));
}

TEST_F(InferenceRun, CellsAreReadAsTheirValuesWhateverTheirFormat) {
    // Shown with no decimals, the cells still count with their stored values, in the interval
    // and in the test of the same block alike.
    column(1, kSample);
    // Number type with 0 decimals on rows 1 to 6, so 4.8 is displayed as 5 while its stored value
    // stays 4.8.
    h.sheet().setCellType(1, 1, 1, 6, grid::CellTypeSettings{grid::kCellTypeNumber, 0});
    ASSERT_EQ(h.sheet().displayText(1, 1), "5");
    h.selectBlock(1, 1, 1, 6);
    // InputSigma switches to a known σ and SelectOk runs with σ = 0.3. The interval is then a z
    // interval: 5.11667 − 1.645 × 0.3 / √6 = 5.11667 − 0.20147 = 4.9151961.
    answer(QStringLiteral("Estimation"), {{"Sigmatxt", "0.3"}}, {"InputSigma", "SelectOk"});
    h.click(QStringLiteral("mnuMeanEst"));
    EXPECT_EQ(cells(2, 1, 3),
              (QStringList{"(4.9151961353 , 5.318137198)", "(4.8766166719 , 5.3567166615)",
                           "(4.8012948623 , 5.4320384711)"}));
    // The standard deviation still comes from the stored values. The displayed integers 5, 5, 6,
    // 5, 5, 5 would give a different figure.
    EXPECT_EQ(cell(2, 7), QStringLiteral("0.29268869"));

    // Reactivates the worksheet so the next command reads its block, not the result window's
    // sheet.
    backToSheet();
    answer(QStringLiteral("MeanHypoth"), {{"Meantxt", "5"}}, {QStringLiteral("cmdOk")});
    h.click(QStringLiteral("mnuMeanHypoth"));
    // (5.11667 − 5) / (0.29269 / √6) = 0.11667 / 0.11949 = 0.976375, the same t as in the report
    // test on unformatted cells.
    EXPECT_EQ(cell(3, 3), QStringLiteral("t = 0.976375"));
}

// Each row is one way a one-sample command refuses its input. The shared expectations are: only
// the listed messages, all titled kCheck, only the listed log lines, and no new result window.
TEST_F(InferenceRun, OneSampleRefusalsLeaveNoWindow) {
    const struct {
        const char* what;
        QStringList cells;  // column 1 from row 1; none: an empty sheet
        int firstRow;       // the block's rows in drag order; 0: no block
        int lastRow;
        QString tool;
        QString form;  // answered with OK, or with Cancel when `cancel`
        bool cancel;
        QStringList messages;
        QStringList log;
        int column = 1;  // the block's column
    } cases[] = {
        // clang-format off
        {"empty sheet", {}, 1, 10, "mnuMeanEst", "", false, {"유효한 자료를 입력하세요"}, {}},
        {"no block", kSample, 0, 0, "mnuVarianceEst", "", false, {"유효한 자료를 선택하세요"}, {}},
        // A block beyond the data holds no data cell: the command's own count refuses it.
        {"block below the data", kSample, 40, 30, "mnuMeanEst", "Estimation", false,
         {"유효한 자료가 없습니다"}, {started("모평균의 추정"), cancelled("모평균의 추정")}},
        {"block right of the data", kSample, 1, 6, "mnuVarianceEst", "", false,
         {"유효한 자료가 없습니다"}, {started("모분산의 추정"), cancelled("모분산의 추정")}, 3},
        {"block below the data, test", kSample, 20, 30, "mnuMeanHypoth", "MeanHypoth", false,
         {"유효한 자료가 없습니다"}, {started("모평균의 검정"), cancelled("모평균의 검정")}},
        {"block right of the data, variance test", kSample, 1, 6, "mnuVarianceHypoth",
         "MeanHypoth", false, {"유효한 자료가 없습니다"}, {started("모분산의 검정")}, 2},
        {"dialog cancelled", kSample, 1, 10, "mnuMeanEst", "Estimation", true, {}, {kSelectionCancel}},
        {"text cells only", {"a", "b"}, 1, 10, "mnuVarianceEst", "", false, {"유효한 자료가 없습니다"},
         {started("모분산의 추정"), cancelled("모분산의 추정")}},
        {"one number", {"3", "x"}, 1, 10, "mnuMeanEst", "Estimation", false,
         {"자료의 수가 너무 적습니다"}, {started("모평균의 추정"), cancelled("모평균의 추정")}},
        {"one number, test", {"3"}, 1, 10, "mnuMeanHypoth", "MeanHypoth", false,
         {"자료의 수가 너무 적어서 검정을 실행할 수 없습니다"},
         {started("모평균의 검정"), cancelled("모평균의 검정")}},
        // The variance test writes no cancel line for too few numbers.
        {"one number, variance test", {"3"}, 1, 10, "mnuVarianceHypoth", "MeanHypoth", false,
         {"자료의 수가 너무 적어서 검정을 실행할 수 없습니다"}, {started("모분산의 검정")}},
        {"equal numbers, test", {"5", "5", "5"}, 1, 10, "mnuMeanHypoth", "MeanHypoth", false,
         {"자료가 동일하여 검정을 실행할 수 없습니다"},
         {started("모평균의 검정"), cancelled("모평균의 검정")}},
        {"test cancelled", kSample, 1, 10, "mnuMeanHypoth", "MeanHypoth", true, {}, {kSelectionCancel}},
        // clang-format on
    };
    // Every case starts from a cleared sheet (the -1 corners clear the whole sheet), an empty
    // record of messages and forms, and logStart at the current end of the log.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.sheet().ClearRange(-1, -1, -1, -1);
        h.ui().clearRecord();
        logStart = static_cast<int>(h.log().size());
        column(1, c.cells);
        // firstRow 0 selects the single cell (1,1) instead of a block. This is the "no block"
        // case, refused with its own message.
        if (c.firstRow > 0)
            h.selectBlock(c.column, c.firstRow, c.column, c.lastRow);
        else
            h.selectCell(1, 1);
        // MeanHypoth answers with cmdOk or cmdCancle, the Estimation form with SelectOk or
        // SelectCanlce. Meantxt is given 1, a positive value that the variance mode also accepts
        // as a hypothesised variance.
        if (!c.form.isEmpty()) {
            const bool isMean = c.form == QStringLiteral("MeanHypoth");
            answer(c.form, {{"Meantxt", "1"}},
                   {c.cancel ? (isMean ? "cmdCancle" : "SelectCanlce")
                             : (isMean ? "cmdOk" : "SelectOk")});
        }
        // The result count is taken before the click, because windows from earlier cases are never
        // closed.
        const int before = results();
        h.click(c.tool);
        EXPECT_EQ(messageTexts(), c.messages);
        for (const ui::MessageCall& m : h.messages()) EXPECT_EQ(m.title, kCheck);
        EXPECT_EQ(runLog(), c.log);
        EXPECT_EQ(results(), before);
        // A case listed without a form must be refused before any form is shown.
        if (c.form.isEmpty()) EXPECT_TRUE(h.ui().formsShown().isEmpty());
    }
}

TEST_F(InferenceRun, VarianceIntervalWindow) {
    column(1, kSample);
    // The whole of column 1 is selected. The statistics rows 5 to 8 match the mean window's, since
    // the sample is the same.
    h.selectColumns(1, 1);
    h.click(QStringLiteral("mnuVarianceEst"));
    ASSERT_NE(lastResult(), nullptr);
    EXPECT_EQ(lastResult()->caption(), QStringLiteral("모분산의 추정"));
    EXPECT_EQ(cell(2, 0), QStringLiteral("모분산의 신뢰구간"));
    EXPECT_EQ(cells(2, 5, 8), (QStringList{"6", "5.1166666667", "0.2926886856", "0.0856666667"}));
    EXPECT_EQ(runLog(), (QStringList{started("모분산의 추정"), done("모분산의 추정")}));
}

TEST_F(InferenceRun, MeanTestReport) {
    column(1, kSample);
    h.selectBlock(1, 1, 1, 6);
    answer(QStringLiteral("MeanHypoth"), {{"Meantxt", "5"}, {"Alphatxt", "2.5"}},
           {QStringLiteral("cmdOk")});
    h.click(QStringLiteral("mnuMeanHypoth"));
    DataChart* w = lastResult();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), QStringLiteral("모평균의 검정"));
    EXPECT_EQ(cells(1, 1, 6), (QStringList{"1. 가설", "", "2. 검정통계량", "3. 판정", "", ""}));
    EXPECT_EQ(cells(2, 1, 6),
              (QStringList{"귀무가설(H0)", "대립가설(H1)", "", "p-값", "판정", "유의수준"}));
    // Columns 3, 4 and 5 are the alternatives ≠, > and <. The one-sided p 0.186860 is half the
    // two-sided 0.373720. Both exceed 0.025, so H0 is kept.
    EXPECT_EQ(cells(3, 1, 6),
              (QStringList{"모평균 = 5", "모평균 ≠ 5", "t = 0.976375", "0.373720", kKeep, "2.5%"}));
    EXPECT_EQ(cells(4, 1, 6),
              (QStringList{"모평균 = 5", "모평균 > 5", "", "0.186860", kKeep, "2.5%"}));
    const grid::Sheet& s = w->dataSheet();
    EXPECT_EQ(s.MaxCols(), 5);
    EXPECT_EQ(s.MaxRows(), 6);
    // Row 0 is hidden by giving it zero height.
    EXPECT_EQ(s.RowHeight(0), 0) << "the header row is hidden";
    EXPECT_EQ(s.RowHeight(6), 15);
    // Report column widths are unit counts multiplied by kReportWidthScale.
    EXPECT_EQ(s.ColWidth(1), 10 * inference::kReportWidthScale);
    EXPECT_EQ(s.ColWidth(2), 12 * inference::kReportWidthScale);
    EXPECT_EQ(s.ColWidth(3), 15 * inference::kReportWidthScale);
    EXPECT_EQ(s.format(1, 3).TypeHAlign, grid::kAlignLeft);
    EXPECT_EQ(s.format(3, 3).TypeHAlign, grid::kAlignCenter);
    EXPECT_EQ(s.format(5, 3).FontSize, 11);
    EXPECT_EQ(h.main().state().DlgParam3, 0.025) << "the level is kept as a fraction";
    EXPECT_EQ(runLog(), (QStringList{started("모평균의 검정"), done("모평균의 검정")}));
}

TEST_F(InferenceRun, MeanTestRefusesATypedSigmaOfZero) {
    column(1, kSample);
    h.selectBlock(1, 1, 1, 6);
    // Inputsigma enables the σ box before cmdOk. σ = 0 is refused with a message, and the run is
    // logged as started and then cancelled.
    answer(QStringLiteral("MeanHypoth"), {{"Sigmatxt", "0"}}, {"Inputsigma", "cmdOk"});
    h.click(QStringLiteral("mnuMeanHypoth"));
    EXPECT_EQ(messageTexts(), QStringList{"표준편차는 0보다 커야 합니다"});
    EXPECT_EQ(runLog(), (QStringList{started("모평균의 검정"), cancelled("모평균의 검정")}));
    EXPECT_EQ(results(), 0);
}

TEST_F(InferenceRun, VarianceTestInVarianceMode) {
    column(1, kSample);
    h.selectBlock(1, 1, 1, 6);
    // The MeanHypoth form doubles as the variance test's dialog. In that mode it is relabelled,
    // its σ frame is hidden and it is shorter.
    h.ui().onForm(QStringLiteral("MeanHypoth"), [](QDialog& d) {
        auto& m = static_cast<MeanHypoth&>(d);
        EXPECT_EQ(m.Label1->text(), QStringLiteral("모분산 ="));
        EXPECT_FALSE(m.SigmaFrame->isVisibleTo(&m));
        EXPECT_LT(m.height(), 3465 / 15);
        // 0 is refused and the box emptied; the dialog stays for the correction.
        m.Meantxt->setText(QStringLiteral("0"));
        Harness::clickButton(d, QStringLiteral("cmdOk"));
        EXPECT_EQ(m.Meantxt->text(), QString());
        m.Meantxt->setText(QStringLiteral("0.04"));
        Harness::clickButton(d, QStringLiteral("cmdOk"));
    });
    h.click(QStringLiteral("mnuVarianceHypoth"));
    EXPECT_EQ(messageTexts(), QStringList{"분산은 0보다 커야 합니다"});
    ASSERT_NE(lastResult(), nullptr);
    EXPECT_EQ(lastResult()->caption(), QStringLiteral("모분산의 검정"));
    // Chi-square = (n − 1) s² / σ0² = 5 × 0.0856667 / 0.04 = 10.708333.
    EXPECT_EQ(cells(3, 1, 4), (QStringList{"모분산 = 0.04", "모분산 ≠ 0.04",
                                           "Chi-Square = 10.7083333333", "0.114959"}));
    // Column 3 is wider here than in the mean report.
    EXPECT_EQ(lastResult()->dataSheet().ColWidth(3), 25 * inference::kReportWidthScale);
    EXPECT_EQ(runLog(), (QStringList{started("모분산의 검정"), done("모분산의 검정")}));
}

// --- Proportions ---------------------------------------------------------------------------------

TEST_F(InferenceRun, ProportionCommandsFromTheirDialogs) {
    // Each window is captioned with its command's subject; the cells are rows 1 to 3 of column 3.
    const struct {
        QString tool;
        QString form;
        QString ok;
        std::vector<std::pair<QString, QString>> texts;
        const char* subject;
        QStringList cells;
    } cases[] = {
        // clang-format off
        {"mnuRatioEst", "Proportions", "CmdOk", {}, "모비율의 추정",
         {"(0.000000 , 0.04303)", "(0.000000 , 0.04744)", "(0.000000 , 0.05605)"}},
        {"mnuRatioHypoth", "HypothProportion", "cmdOk", {{"proportiontxt", "0.5"}, {"defecttxt", "60"}},
         "모비율의 검정", {"모비율 = 0.5", "모비율 ≠ 0.5", "Z = 2.000000"}},
        {"mnuRatioProEst", "TwoProportions", "CmdOk", {}, "모비율차의 추정",
         {"(-0.0325693383 , 0.0325693383)", "(-0.0388060202 , 0.0388060202)"}},
        {"mnuRatioDiffHypoth", "TwoHypothProportion", "cmdOk", {{"defecttxt(0)", "10"}},
         "모비율차의 검정", {"모비율 차 = 0", "모비율 차 ≠ 0", "Z = 2.381965"}},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool.toStdString());
        logStart = static_cast<int>(h.log().size());
        // Each form is answered with its own OK button name, whose spelling differs between forms.
        answer(c.form, c.texts, {c.ok});
        h.click(c.tool);
        ASSERT_NE(lastResult(), nullptr);
        EXPECT_EQ(lastResult()->caption(), QString::fromUtf8(c.subject));
        EXPECT_EQ(cells(3, 1, static_cast<int>(c.cells.size())), c.cells);
        EXPECT_EQ(runLog(), (QStringList{started(c.subject), done(c.subject)}));
    }
    // None of the four runs showed a message.
    EXPECT_TRUE(h.messages().empty());

    // Cancel: the dialog's line only, no window.
    const int before = results();
    // The button names are the forms' own, used as they stand.
    for (const auto& [tool, form, button] :
         {std::tuple{"mnuRatioEst", "Proportions", "CmdCancle"},
          std::tuple{"mnuRatioHypoth", "HypothProportion", "cmdCanlce"},
          std::tuple{"mnuRatioProEst", "TwoProportions", "CmdCancle"},
          std::tuple{"mnuRatioDiffHypoth", "TwoHypothProportion", "cmdCancle"}}) {
        logStart = static_cast<int>(h.log().size());
        cancelForm(QString::fromLatin1(form), QString::fromLatin1(button));
        h.click(QString::fromLatin1(tool));
        // Each cancel logs only kSelectionCancel: no started line and no cancel line for the
        // subject.
        EXPECT_EQ(runLog(), QStringList{kSelectionCancel}) << tool;
    }
    EXPECT_EQ(results(), before);
}

TEST_F(InferenceRun, TwoProportionTestRefusesWithoutNonconformingItems) {
    // Both nonconforming counts set to 0 makes the test impossible, so it is refused and logged as
    // cancelled.
    answer(QStringLiteral("TwoHypothProportion"), {{"defecttxt(0)", "0"}, {"defecttxt(1)", "0"}},
           {QStringLiteral("cmdOk")});
    h.click(QStringLiteral("mnuRatioDiffHypoth"));
    EXPECT_EQ(messageTexts(),
              QStringList{"부적합수가 모두 0이거나 샘플수와 같아서 검정을 실행할 수 없습니다"});
    EXPECT_EQ(runLog(), (QStringList{started("모비율차의 검정"), cancelled("모비율차의 검정")}));
    EXPECT_EQ(results(), 0);
}

// --- Two columns ---------------------------------------------------------------------------------

class TwoColumnRun : public InferenceRun {
protected:
    // Column 1 gets five numbers and column 2 three, so the columns have unequal lengths.
    void SetUp() override {
        InferenceRun::SetUp();
        column(1, {"1", "2", "3", "4", "5"});
        column(2, {"2", "4", "6"});
    }
};

TEST_F(TwoColumnRun, IndependentIntervalThroughBothDialogs) {
    h.selectBlock(1, 1, 2, 5);
    // For an interval, the dialog labels its lists as two means, offers both block columns,
    // preselects the first column in list 1 and the second in list 2, and hides the mean
    // difference and level boxes.
    answerSelection([](Selection& s) {
        EXPECT_EQ(s.Label1->text(), QStringLiteral("모평균1"));
        EXPECT_EQ(s.Label2->text(), QStringLiteral("모평균2"));
        EXPECT_EQ(s.SelList1->count(), 2);
        EXPECT_EQ(s.SelList1->currentRow(), 0);
        EXPECT_EQ(s.SelList2->currentRow(), 1);
        EXPECT_FALSE(s.Mdtxt->isVisibleTo(&s));
        EXPECT_FALSE(s.Alphatxt->isVisibleTo(&s));
    });
    // With both σ = 1 the interval is a z interval. The means are 3 and 4, and √(1/5 + 1/3) =
    // 0.730297, so −1 ± 1.645 × 0.730297 = −1 ± 1.20134 gives (−2.20134 , 0.20134).
    answer(QStringLiteral("TwoEstimation"), {{"Sigmatxt1", "1"}, {"Sigmatxt2", "1"}},
           {"InputSigma", "SelectOk"});
    h.click(QStringLiteral("mnuTwoMean"));
    ASSERT_NE(lastResult(), nullptr);
    EXPECT_EQ(lastResult()->caption(), QStringLiteral("독립비교"));
    EXPECT_EQ(cells(2, 0, 3),
              (QStringList{"모평균차의 신뢰구간", "(-2.2013381428 , 0.2013381428)",
                           "(-2.4313816169 , 0.4313816169)", "(-2.88051411 , 0.8805141141)"}));
    // Population 2's statistics start at row 10: n 3, mean 4, standard deviation 2, variance 4.
    EXPECT_EQ(cells(1, 10, 14),
              (QStringList{"모집단 2", "표본의 크기", "평균", "표준편차", "분산"}));
    EXPECT_EQ(cells(2, 11, 14), (QStringList{"3", "4", "2", "4"}));
    EXPECT_EQ(lastResult()->dataSheet().format(1, 10).TypeHAlign, grid::kAlignCenter);
    EXPECT_EQ(lastResult()->dataSheet().format(1, 11).TypeHAlign, grid::kAlignLeft);
    // The outer command logs its own started line. The chosen method then logs started and done
    // under its parenthesised name.
    EXPECT_EQ(runLog(),
              (QStringList{started("모평균차의 추정"), started("모평균차의 추정(독립비교)"),
                           done("모평균차의 추정(독립비교)")}));
}

TEST_F(TwoColumnRun, IntervalEntryRefusals) {
    const QString tooFew = QStringLiteral("모평균차의 추정에는 두 열 이상의 선택이 필요합니다");
    const struct {
        const char* what;
        std::array<int, 4> block;  // corners in drag order; -1 pairs for whole rows
        QString twoEstimation;     // the button that answers the σ dialog; none: not reached
        QStringList messages;
        QStringList log;
    } cases[] = {
        // clang-format off
        {"whole rows", {-1, 1, -1, 3}, "", {tooFew},
         {started("모평균차의 추정"), cancelled("모평균차의 추정")}},
        {"one column", {2, 1, 2, 5}, "", {tooFew}, {started("모평균차의 추정")}},
        // Cut to the data, a block from the last data column holds one column only.
        {"from the last data column", {2, 1, 4, 10}, "", {tooFew}, {started("모평균차의 추정")}},
        {"right of the data", {4, 1, 6, 5}, "", {"유효한 자료가 없습니다"},
         {started("모평균차의 추정"), cancelled("모평균차의 추정")}},
        {"sigma dialog cancelled", {1, 1, 2, 5}, "SelectCanlce", {},
         {started("모평균차의 추정"), kSelectionCancel}},
        {"one number in a column", {1, 3, 2, 5}, "SelectOk", {"자료의 수가 적어 추정을 실행할 수 없습니다"},
         {started("모평균차의 추정"), cancelled("모평균차의 추정(독립비교)")}},
        // clang-format on
    };
    // Cases that reach the σ dialog answer the selection dialog with OK, then the σ dialog with
    // the given button.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.ui().clearRecord();
        logStart = static_cast<int>(h.log().size());
        h.selectBlock(c.block[0], c.block[1], c.block[2], c.block[3]);
        if (!c.twoEstimation.isEmpty()) {
            answerSelection();
            cancelForm(QStringLiteral("TwoEstimation"), c.twoEstimation);
        }
        h.click(QStringLiteral("mnuTwoMean"));
        EXPECT_EQ(messageTexts(), c.messages);
        EXPECT_EQ(runLog(), c.log);
        EXPECT_EQ(results(), 0);
        // Cases that stop before the σ dialog must show no form at all, not even the selection
        // dialog.
        if (c.twoEstimation.isEmpty()) EXPECT_TRUE(h.ui().formsShown().isEmpty());
    }
    // The empty sheet: the message and no line at all.
    h.sheet().ClearRange(-1, -1, -1, -1);
    h.ui().clearRecord();
    logStart = static_cast<int>(h.log().size());
    h.selectBlock(1, 1, 2, 5);
    h.click(QStringLiteral("mnuPaired"));
    EXPECT_EQ(messageTexts(), QStringList{"유효한 자료를 입력하세요"});
    EXPECT_TRUE(runLog().isEmpty());
}

TEST_F(TwoColumnRun, PairedIntervalWithSwappedColumns) {
    h.sheet().ClearRange(-1, -1, -1, -1);
    column(1, {"5", "7", "9", "11"});
    column(2, {"4", "6", "9", "8"});
    // Dragged from beyond the data back to its corner: the rows are read bottom-up.
    h.selectBlock(3, 9, 1, 1);
    answerSelection([](Selection& s) {
        EXPECT_EQ(s.SelList1->count(), 2) << "only the data columns of the block are offered";
        // Swapping the lists makes column 2 first. The differences are −1, −1, 0, −3, with mean
        // −1.25 and s = 1.25831, so −1.25 ± 3.182 × 1.25831 / 2 = −1.25 ± 2.0020 gives (−3.2520 ,
        // 0.7520). That is the 95% row; the 90% row uses t 2.353: −1.25 ± 1.4804 = (−2.7304 ,
        // 0.2304).
        s.SelList1->setCurrentRow(1);
        s.SelList2->setCurrentRow(0);
    });
    h.click(QStringLiteral("mnuPaired"));
    ASSERT_NE(lastResult(), nullptr);
    EXPECT_EQ(lastResult()->caption(), QStringLiteral("대응비교"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("(-2.7303967022 , 0.2303967022)"));
    // Rows 6 to 9 describe column 2, the first chosen: 27 / 4 = 6.75, and the squared deviations
    // 14.75 / 3 = 4.9166667.
    EXPECT_EQ(cells(2, 6, 9), (QStringList{"4", "6.75", "2.2173557826", "4.9166666667"}));
    EXPECT_EQ(runLog(),
              (QStringList{started("모평균차의 추정"), started("모평균차의 추정(대응비교)"),
                           done("모평균차의 추정(대응비교)")}));

    backToSheet();
    // Column 2 now has five numbers and column 1 four, so the paired run is refused for unequal
    // counts.
    h.type(2, 5, QStringLiteral("1"));
    h.selectBlock(1, 1, 2, 5);
    logStart = static_cast<int>(h.log().size());
    answerSelection();
    h.click(QStringLiteral("mnuPaired"));
    EXPECT_EQ(messageTexts(), QStringList{"자료의 수가 동일하지 않아 추정을 실행할 수 없습니다"});
    EXPECT_EQ(runLog(),
              (QStringList{started("모평균차의 추정"), cancelled("모평균차의 추정(대응비교)")}));
}

TEST_F(TwoColumnRun, TwoSampleTTestsWithTheLevelBox) {
    h.sheet().ClearRange(-1, -1, -1, -1);
    column(1, {"1", "2", "3", "4", "5"});
    column(2, {"2", "4", "6", "8", "10"});
    h.selectColumns(1, 2);
    // For a test, the level box is shown and the mean difference box is hidden.
    answerSelection([](Selection& s) {
        EXPECT_EQ(s.Label1->text(), QStringLiteral("모집단1"));
        EXPECT_TRUE(s.Alphatxt->isVisibleTo(&s));
        EXPECT_FALSE(s.Mdtxt->isVisibleTo(&s));
        // A level that is no number is refused and the dialog stays.
        s.Alphatxt->setText(QStringLiteral("abc"));
        s.SelOk->click();
        EXPECT_TRUE(s.Alphatxt->text().isEmpty());
        s.Alphatxt->setText(QStringLiteral("10"));
    });
    h.click(QStringLiteral("mnuIndependent"));
    EXPECT_EQ(messageTexts(), QStringList{"유효한 숫자를 입력하세요"});
    ASSERT_NE(lastResult(), nullptr);
    EXPECT_EQ(lastResult()->caption(), QStringLiteral("독립비교"));
    EXPECT_EQ(cells(1, 1, 1), QStringList{"(분산이 같은 경우)"});
    // Means 3 and 6, variances 2.5 and 10. Pooled s² = (4 × 2.5 + 4 × 10) / 8 = 6.25, so t = −3 /
    // √(6.25 × 0.4) = −1.897367. With 8 degrees of freedom p = 0.094350 < 0.10, so H0 is rejected.
    EXPECT_EQ(cells(3, 2, 8), (QStringList{"모평균1= 모평균2", "모평균1≠ 모평균2", "t = -1.897367",
                                           "0.094350", kReject, "10%", ""}));
    // The unequal-variance block in rows 8 to 14 has the same t, since √(2.5/5 + 10/5) equals
    // √2.5. Its smaller Welch degrees of freedom, about 5.88, raise p to 0.107531, so H0 is kept.
    EXPECT_EQ(cells(3, 9, 14), (QStringList{"모평균1= 모평균2", "모평균1≠ 모평균2", "t = -1.897367",
                                            "0.107531", kKeep, "10%"}));
    EXPECT_EQ(cell(1, 8), QStringLiteral("(분산이 다른 경우)"));
    EXPECT_EQ(lastResult()->dataSheet().ColWidth(1), 18 * inference::kReportWidthScale);
    EXPECT_EQ(lastResult()->dataSheet().RowHeight(14), 15);
    EXPECT_EQ(runLog(), (QStringList{started("모평균차의 검정"), done("모평균차의 검정")}));

    // Both columns constant: refused before the window, with the cancel line alone.
    backToSheet();
    column(1, {"3", "3", "3"});
    column(2, {"7", "7", "7"});
    // Rows 4 and 5 are cleared, leaving three constant values in each column.
    h.sheet().ClearRange(1, 4, 2, 5);
    logStart = static_cast<int>(h.log().size());
    answerSelection();
    h.click(QStringLiteral("mnuIndependent"));
    // The earlier level message is still recorded because no clearRecord runs in between.
    EXPECT_EQ(messageTexts(), (QStringList{"유효한 숫자를 입력하세요",
                                           "자료가 동일하여 검정을 실행할 수 없습니다"}));
    // This refusal logs only the cancel line, with no started line.
    EXPECT_EQ(runLog(), QStringList{cancelled("모평균차의 검정")});
}

TEST_F(TwoColumnRun, PairedTTestWithTheMeanDifferenceField) {
    h.sheet().ClearRange(-1, -1, -1, -1);
    column(1, {"10", "12", "11", "14", "13"});
    column(2, {"9", "11", "11", "12", "12"});
    h.selectBlock(1, 1, 2, 5);
    answerSelection([](Selection& s) {
        EXPECT_TRUE(s.Mdtxt->isVisibleTo(&s));
        EXPECT_EQ(s.MdLbl->text(), QStringLiteral("평균의 차 = "));
        // The mean difference box is shown, and it holds 0 before prepare changes it to 1.
        EXPECT_EQ(s.Mdtxt->text(), QStringLiteral("0"));
        s.Mdtxt->setText(QStringLiteral("1"));
    });
    h.click(QStringLiteral("mnuHypoPaired"));
    ASSERT_NE(lastResult(), nullptr);
    EXPECT_EQ(lastResult()->caption(), QStringLiteral("대응비교"));
    // The differences 1, 1, 0, 2, 1 have mean 1, so testing μD = 1 gives t = 0 and p = 1.
    EXPECT_EQ(cells(3, 1, 4),
              (QStringList{"평균의 차(μD) = 1", "평균의 차(μD) ≠1", "t = 0.000000", "1.000000"}));
    EXPECT_EQ(runLog(), (QStringList{started("모평균차의 검정"), done("모평균차의 검정")}));

    backToSheet();
    // Column 1 gains a sixth value, so the counts differ and the test is refused.
    h.type(1, 6, QStringLiteral("9"));
    h.selectBlock(1, 1, 2, 6);
    logStart = static_cast<int>(h.log().size());
    answerSelection();
    h.click(QStringLiteral("mnuHypoPaired"));
    EXPECT_EQ(messageTexts(), QStringList{"자료의 수가 동일하지 않아 검정을 실행할 수 없습니다"});
    EXPECT_EQ(runLog(), (QStringList{started("모평균차의 검정"), cancelled("모평균차의 검정")}));
}

// A hypothesised difference that is no number keeps the dialog open instead of testing μD = 0;
// the correlation's ρ0 check set before does not linger in the shared dialog.
TEST_F(TwoColumnRun, PairedTTestRefusesADifferenceThatIsNoNumber) {
    h.sheet().ClearRange(-1, -1, -1, -1);
    column(1, {"10", "12", "11", "14", "13"});
    column(2, {"9", "11", "11", "12", "12"});
    h.selectBlock(1, 1, 2, 5);
    // The correlation run is made only to leave the shared selection dialog in the state that
    // correlation sets.
    answerSelection([](Selection& s) { s.Mdtxt->setText(QStringLiteral("0.5")); });
    h.click(QStringLiteral("mnuCorrelation"));
    backToSheet();
    h.selectBlock(1, 1, 2, 5);
    logStart = static_cast<int>(h.log().size());
    const auto before = h.messages().size();
    const int windowsBefore = results();
    answerSelection([](Selection& s) {
        // "abc" is refused and the box is refilled with 2. The result row shows μD = 2, and
        // exactly one message is added.
        s.Mdtxt->setText(QStringLiteral("abc"));
        s.SelOk->click();
        s.Mdtxt->setText(QStringLiteral("2"));
    });
    h.click(QStringLiteral("mnuHypoPaired"));
    EXPECT_EQ(results(), windowsBefore + 1);
    ASSERT_EQ(h.messages().size(), before + 1);
    EXPECT_EQ(h.messages().back().text, QStringLiteral("유효한 숫자를 입력하세요"));
    ASSERT_NE(lastResult(), nullptr);
    EXPECT_EQ(cells(3, 1, 1), QStringList{"평균의 차(μD) = 2"});
}

TEST_F(TwoColumnRun, VarianceRatioIntervalAndTest) {
    h.sheet().ClearRange(-1, -1, -1, -1);
    // Column 1 holds 1 to 11 (variance 11 × 12 / 12 = 11) and column 2 holds 1 to 6 (variance 6 ×
    // 7 / 12 = 3.5).
    for (int i = 1; i <= 11; ++i) h.type(1, i, QString::number(i));
    for (int i = 1; i <= 6; ++i) h.type(2, i, QString::number(i));
    h.selectBlock(1, 1, 2, 11);
    answerSelection([](Selection& s) {
        // The interval puts column 2 first. The later test keeps the default order, so F = 11 /
        // 3.5 = 3.142857.
        s.SelList1->setCurrentRow(1);
        s.SelList2->setCurrentRow(0);
    });
    h.click(QStringLiteral("mnuRatioVarEst"));
    ASSERT_NE(lastResult(), nullptr);
    EXPECT_EQ(lastResult()->caption(), QStringLiteral("모분산비의 추정"));
    // The variance ratio uses levels 90, 95 and 98, and MaxRows 3 shows it has no statistics
    // block.
    EXPECT_EQ(cells(1, 0, 3), (QStringList{"신뢰수준", "90.0%", "95.0%", "98.0%"}));
    EXPECT_EQ(lastResult()->dataSheet().MaxRows(), 3);
    EXPECT_EQ(runLog(), (QStringList{started("모분산비의 추정"), done("모분산비의 추정")}));

    backToSheet();
    logStart = static_cast<int>(h.log().size());
    answerSelection();
    h.click(QStringLiteral("mnuVarDiffHypoth"));
    EXPECT_EQ(lastResult()->caption(), QStringLiteral("모분산비의 검정"));
    EXPECT_EQ(cells(3, 1, 5), (QStringList{"모분산1= 모분산2", "모분산1≠ 모분산2", "F = 3.142857",
                                           "0.218131", kKeep}));
    EXPECT_EQ(runLog(), (QStringList{started("모분산비의 검정"), done("모분산비의 검정")}));

    // A constant second column: each command's own refusal and cancel line, no window.
    for (int i = 1; i <= 6; ++i) h.type(2, i, QStringLiteral("4"));
    const int before = results();
    for (const auto& [tool, message, cancel] :
         {std::tuple{"mnuRatioVarEst", "자료가 동일하여 추정을 실행할 수 없습니다",
                     QStringLiteral("분산비의 추정이 취소되었습니다")},
          std::tuple{"mnuVarDiffHypoth", "유효한 자료를 선택하세요",
                     cancelled("모분산비의 검정")}}) {
        backToSheet();
        logStart = static_cast<int>(h.log().size());
        answerSelection();
        h.click(QString::fromLatin1(tool));
        // Messages from earlier in the test are not cleared, so only the newest text is compared.
        ASSERT_FALSE(messageTexts().isEmpty());
        EXPECT_EQ(messageTexts().back(), QString::fromUtf8(message));
        EXPECT_EQ(runLog(), QStringList{cancel});
    }
    EXPECT_EQ(results(), before);
}

// Each case uses the variance ratio test and is refused before any form or log line.
TEST_F(TwoColumnRun, TwoSampleEntryRefusalsAndCancel) {
    const QString twoColumns = QStringLiteral("두 열 이상의 선택이 필요합니다");
    const struct {
        const char* what;
        std::array<int, 4> block;  // corners in drag order; -1 pairs for whole rows or columns
        QString message;
    } cases[] = {
        {"one column", {2, -1, 2, -1}, twoColumns},
        {"whole rows", {-1, 1, -1, 2}, twoColumns},
        {"from the last data column", {2, 2, 5, 3}, twoColumns},
        {"below the data", {1, 30, 2, 40}, QStringLiteral("유효한 자료가 없습니다")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.ui().clearRecord();
        logStart = static_cast<int>(h.log().size());
        h.selectBlock(c.block[0], c.block[1], c.block[2], c.block[3]);
        h.click(QStringLiteral("mnuVarDiffHypoth"));
        EXPECT_EQ(messageTexts(), QStringList{c.message});
        EXPECT_TRUE(runLog().isEmpty());
        EXPECT_TRUE(h.ui().formsShown().isEmpty());
    }
    h.ui().clearRecord();
    h.selectBlock(1, 1, 2, 5);
    // Cancelling the selection dialog logs only kSelectionCancel and opens no window.
    cancelForm(QStringLiteral("Selection"), QStringLiteral("SelCancel"));
    h.click(QStringLiteral("mnuIndependent"));
    EXPECT_EQ(runLog(), QStringList{kSelectionCancel});
    EXPECT_EQ(results(), 0);
}

}  // namespace
}  // namespace tarvo
