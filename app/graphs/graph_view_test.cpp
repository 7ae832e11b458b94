// End-to-end runs of the general graphs: worksheet, selection, column dialog, result window,
// messages and log.

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QLabel>
#include <QListWidget>

#include "app/graphs/graph_selection_dialog.h"
#include "app/graphs/graph_views.h"
#include "app/graphs/pie_chart_view.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_tab.h"
#include "app/shell/random_colour.h"
#include "platform/chart/chart2d.h"
#include "platform/chart/chart_plottables.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "testing/harness.h"

namespace tarvo {
namespace {

using testing::Harness;

// Message texts and titles are compared literally with what the code under test shows, so a change
// of wording there must be repeated here.
const QString kCheck = QStringLiteral("자료 확인");
const QString kZeroNotice = QStringLiteral("유효하지 않거나 빈 셀의 값은 0 으로 대체합니다");
const QString kCancelChoice = QStringLiteral("변수 선택이 취소되었습니다");

// Walks every child window and keeps the last DataChart met, or null when there is none; the tests
// read null as "no graph was drawn".
DataChart* resultWindow(Harness& h) {
    DataChart* found = nullptr;
    for (ChildWindow* w : h.main().childWindows())
        if (auto* chart = qobject_cast<DataChart*>(w)) found = chart;
    return found;
}

// Dereferences the window without a check, so each caller first asserts that resultWindow is not
// null.
const chart::Chart2D& chartOf(Harness& h) { return resultWindow(h)->DataChartView()->Chart(); }

// Selects the given rows of the Y list (and nothing else) and presses OK.
ui::ScriptedUi::FormHandler chooseY(std::vector<int> rows, QStringList* captions = nullptr) {
    // The lambda copies the rows but only holds the captions pointer, so the list it points to
    // must outlive the dialog run that fills it.
    return [rows, captions](QDialog& d) {
        // Row r of the Y list stands for the selected block's columns from the left, row 0 being
        // the block's first column, as the radar test's rows 2 and 4 for columns 3 and 5 show.
        auto* list = d.findChild<QListWidget*>(QStringLiteral("SelList2"));
        // Clearing first drops whatever the dialog pre-selected, so the Y columns are exactly the
        // given rows; an empty list leaves no Y column at all.
        list->clearSelection();
        for (int r : rows) list->item(r)->setSelected(true);
        if (captions) {
            // The cast relies on the form registered as "GraphSelection" being that dialog class;
            // the captions are read before OK, while they still show what this opening set.
            auto& g = static_cast<GraphSelection&>(d);
            *captions = {g.Label1->text(), g.Label2->text()};
        }
        // OK does not always close the dialog: a refused choice keeps it open, which lets one
        // handler call this twice on the same dialog.
        Harness::clickButton(d, QStringLiteral("SelOk"));
    };
}

// Each test gets its own Harness, so the log, the messages and the colour sequence all start from
// program start-up.
class GraphRun : public ::testing::Test {
protected:
    Harness h;
    // Values go to rows 1 upward of the given column; values[0] lands in row 1.
    void column(int col, const QStringList& values) {
        for (int i = 0; i < values.size(); ++i) h.type(col, i + 1, values[i]);
    }
    // Items A, B, C in column 1, numbers in columns 2 and 3 (2 has the maximum 50).
    void threeColumns() {
        // Column 2 holds a non-number in row 2 and column 3 an empty row 3; both are drawn as 0,
        // which the line graph test checks point by point.
        column(1, {"A", "B", "C"});
        column(2, {"10", "abc", "50"});
        column(3, {"2.5", "7", ""});
    }
};

TEST_F(GraphRun, LineGraphThroughTheDialog) {
    threeColumns();
    h.selectBlock(1, 1, 3, 3);
    QStringList captions;
    // The handler is registered before the click because the dialog runs modally inside the click
    // and is answered by the scripted UI.
    h.ui().onForm(QStringLiteral("GraphSelection"), chooseY({1, 2}, &captions));
    h.click(QStringLiteral("mnuDotGraphPlot"));
    ASSERT_NE(resultWindow(h), nullptr);
    EXPECT_EQ(captions, (QStringList{"X축", "Y축"}));
    // Only the zero-substitution notice appears: the dialog road shows no data-order notice.
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, kZeroNotice);
    EXPECT_EQ(h.messages()[0].title, QStringLiteral("안내"));
    EXPECT_EQ(h.messages()[0].icon, ui::Icon::Information);
    // The last two log lines are the start and the done line; the done line is written only after
    // the window is shown.
    EXPECT_EQ(h.log().mid(h.log().size() - 2), (QStringList{"꺽은선그래프 생성이 시작되었습니다",
                                                            "꺽은선그래프 생성이 완료되었습니다"}));

    DataChart* w = resultWindow(h);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("꺽은선 그래프"));
    EXPECT_EQ(w->kind(), WindowKind::ChartOnly);
    EXPECT_FALSE(w->DataChartTab()->isTabEnabled(1));
    const chart::Chart2D& c = chartOf(h);
    const chart::ChartGroup& g = c.ChartGroups(1);
    EXPECT_EQ(g.ChartType, chart::kChartTypePlot);
    ASSERT_EQ(g.Data.NumSeries(), 2);
    // Row 2 of series 1 ("abc") and row 3 of series 2 (empty) read as 0.
    const double ys[2][3] = {{10, 0, 50}, {2.5, 7, 0}};
    for (int s = 1; s <= 2; ++s)
        for (int p = 1; p <= 3; ++p) EXPECT_DOUBLE_EQ(g.Data.Y(s, p), ys[s - 1][p - 1]);
    // Point p sits at x = p, so the third point is at 3.
    EXPECT_DOUBLE_EQ(g.Data.X(1, 3), 3);
    // Series are labelled by their number, not by a column heading.
    EXPECT_EQ(g.SeriesLabels, (QStringList{"1", "2"}));
    EXPECT_EQ(g.PointLabels, (QStringList{"A", "B", "C"}));
    EXPECT_EQ(c.Axes(1).AnnotationMode, chart::kAnnotatePointLabels);
    EXPECT_EQ(c.Header.Text, QStringLiteral("꺽은선 그래프"));
    EXPECT_TRUE(c.Legend.IsShowing);
    EXPECT_EQ(c.Legend.Text, QStringLiteral("그룹 구분"));
    EXPECT_EQ(c.Legend.Border.Type, 2);

    // The first colours after start-up: symbol then line, series by series.
    ProgramRandom fresh;
    for (int s = 1; s <= 2; ++s) {
        const chart::ChartStyle& st = g.StyleOf(s);
        EXPECT_EQ(st.SymBol.Color, RandomColour(fresh));
        EXPECT_EQ(st.Line.Color, RandomColour(fresh));
        EXPECT_EQ(st.SymBol.Shape, chart::kSymbolFillCircle);
        EXPECT_EQ(st.SymBol.Size, 8);
        EXPECT_EQ(st.Line.Pattern, chart::kLineSolid);
        EXPECT_EQ(st.Line.Width, 2);
    }
    // The automatic maximum sat on the data's 50: it moves to 51 on both y axes.
    EXPECT_FALSE(c.Axes(2).Max.IsDefault);
    // Data maximum 50 equals the automatic bound, so it moves by one unit of its last digit to 51;
    // the second y axis takes the same bound.
    EXPECT_DOUBLE_EQ(c.Axes(2).Max.FixedValue, 51);
    EXPECT_DOUBLE_EQ(c.Axes(3).Max.FixedValue, 51);
    // The substituted zeros make 0 the data minimum, and the bound that sat on it moves to -1.
    EXPECT_DOUBLE_EQ(c.Axes(2).Min.FixedValue, -1);
    // Room of half a step beyond the first and the last point.
    EXPECT_DOUBLE_EQ(c.Axes(1).Min.FixedValue, 0.5);
    EXPECT_DOUBLE_EQ(c.Axes(1).Max.FixedValue, 3.5);
}

TEST_F(GraphRun, BlockDraggedUpwardsStartsAtTheBottomRow) {
    threeColumns();
    // Arguments are (column, row, column, row); this block is dragged from row 3 up to row 1.
    h.selectBlock(1, 3, 2, 1);
    h.ui().onForm(QStringLiteral("GraphSelection"), chooseY({1}));
    h.click(QStringLiteral("mnuDotGraphPlot"));
    ASSERT_NE(resultWindow(h), nullptr);
    const chart::ChartGroup& g = chartOf(h).ChartGroups(1);
    // On the dialog road the drag direction is kept, so reading starts at row 3 and its value 50
    // becomes point 1.
    EXPECT_EQ(g.PointLabels, (QStringList{"C", "B", "A"}));
    EXPECT_DOUBLE_EQ(g.Data.Y(1, 1), 50);
}

TEST_F(GraphRun, OneColumnGoesByDataOrder) {
    struct Case {
        const char* tool;
        QString notice;
        int chartType;
    };
    const Case cases[] = {
        {"mnuDotGraphPlot",
         QStringLiteral("꺽은선 그래프의 X축은 자료의 순서를 기준으로 자동 설정됩니다"),
         chart::kChartTypePlot},
        {"mnuRader", QStringLiteral("레이더 챠트 항목은 자료의 순서를 기준으로 자동 설정됩니다"),
         chart::kChartTypeRadar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // A fresh harness per case keeps one case's messages and log out of the next.
        Harness run;
        // Column 2 receives 2, 4 and 6 in rows 1 to 3.
        for (int r = 1; r <= 3; ++r) run.type(2, r, QString::number(r * 2));
        // Dragged upwards: read from the top down all the same.
        run.selectBlock(2, 3, 2, 1);
        run.click(QString::fromLatin1(c.tool));
        ASSERT_NE(resultWindow(run), nullptr);
        // A single column never opens the dialog; it is drawn at once.
        EXPECT_TRUE(run.ui().formsShown().isEmpty());
        // The data-order notice comes from the selection step, and the zero notice follows from
        // the drawing step.
        ASSERT_EQ(run.messages().size(), 2u);
        EXPECT_EQ(run.messages()[0].text, c.notice);
        EXPECT_EQ(run.messages()[0].title, kCheck);
        EXPECT_EQ(run.messages()[0].icon, ui::Icon::Information);
        EXPECT_EQ(run.messages()[1].text, kZeroNotice);
        const chart::Chart2D& chart = chartOf(run);
        const chart::ChartGroup& g = chart.ChartGroups(1);
        EXPECT_EQ(g.ChartType, c.chartType);
        ASSERT_EQ(g.Data.NumSeries(), 1);
        // Y(1,1) is row 1's value 2, proving the top-down order despite the upward drag.
        EXPECT_DOUBLE_EQ(g.Data.Y(1, 1), 2);
        EXPECT_EQ(g.SeriesLabels, (QStringList{"1"}));
        // Without an item column, the point labels are the point numbers.
        EXPECT_EQ(g.PointLabels, (QStringList{"1", "2", "3"}));
    }
}

TEST_F(GraphRun, BarGraphColoursAndLegend) {
    threeColumns();
    h.selectBlock(1, 1, 3, 3);
    h.ui().onForm(QStringLiteral("GraphSelection"), chooseY({1, 2}));
    h.click(QStringLiteral("mnuBarGraph"));
    ASSERT_NE(resultWindow(h), nullptr);
    EXPECT_EQ(h.lastLogLine(), QStringLiteral("막대 그래프 생성이 완료되었습니다"));
    const chart::Chart2D& c = chartOf(h);
    const chart::ChartGroup& g = c.ChartGroups(1);
    EXPECT_EQ(g.ChartType, chart::kChartTypeBar);
    EXPECT_EQ(resultWindow(h)->windowTitle(), QStringLiteral("막대 그래프"));
    ProgramRandom fresh;
    for (int s = 1; s <= 2; ++s) {
        // Bars take two colours per series as well, fill first and line second.
        EXPECT_EQ(g.StyleOf(s).Fill.Color, RandomColour(fresh));
        EXPECT_EQ(g.StyleOf(s).Line.Color, RandomColour(fresh));
    }
    EXPECT_EQ(g.PointLabels, (QStringList{"A", "B", "C"}));
    // Bars skip the legend heading and use border type 3 where the plain graphs use 2.
    EXPECT_TRUE(c.Legend.Text.isEmpty());
    EXPECT_EQ(c.Legend.Border.Type, 3);
    // The bars keep the bounds the chart chooses.
    EXPECT_TRUE(c.Axes(2).Max.IsDefault);
}

TEST_F(GraphRun, RadarChartWithItems) {
    column(1, {"q", "r", "s"});
    column(3, {"1", "2", "3"});
    // Columns 2 and 4 stay empty but lie inside the block, so they are still listed in the dialog.
    column(5, {"-4", "5", "6"});
    h.selectBlock(1, 1, 5, 3);
    QStringList captions;
    // Columns 3 and 5 are the Y list's rows 2 and 4.
    h.ui().onForm(QStringLiteral("GraphSelection"), chooseY({2, 4}, &captions));
    h.click(QStringLiteral("mnuRader"));
    ASSERT_NE(resultWindow(h), nullptr);
    EXPECT_EQ(captions, (QStringList{"항목", "수량"}));
    const chart::Chart2D& c = chartOf(h);
    const chart::ChartGroup& g = c.ChartGroups(1);
    EXPECT_EQ(g.ChartType, chart::kChartTypeRadar);
    EXPECT_EQ(g.SeriesLabels, (QStringList{"1", "2"}));
    EXPECT_EQ(g.PointLabels, (QStringList{"q", "r", "s"}));
    // Series 2 is column 5; its -4 is kept in the data even though the radius axis is fixed at 0.
    EXPECT_DOUBLE_EQ(g.Data.Y(2, 1), -4);
    // The radius starts at 0 whatever the values; rings and spokes solid, spaced by the chart.
    EXPECT_FALSE(c.Axes(2).Min.IsDefault);
    EXPECT_DOUBLE_EQ(c.Axes(2).Min.FixedValue, 0);
    for (int axis : {1, 2}) {
        EXPECT_EQ(c.Axes(axis).MajorGrid.Style.Pattern, chart::kLineSolid);
        EXPECT_TRUE(c.Axes(axis).MajorGrid.Spacing.IsDefault);
    }
    EXPECT_EQ(h.lastLogLine(), QStringLiteral("레이더 챠트 생성이 완료되었습니다"));

    // The next line graph's dialog is labelled for X and Y again.
    h.main().activateChild(h.main().childWindows().front());
    h.ui().onForm(QStringLiteral("GraphSelection"), chooseY({2}, &captions));
    h.click(QStringLiteral("mnuDotGraphPlot"));
    // The list is overwritten by the second dialog, so these captions are the line graph's.
    EXPECT_EQ(captions, (QStringList{"X축", "Y축"}));
}

TEST_F(GraphRun, ColoursContinueFromGraphToGraph) {
    threeColumns();
    h.selectBlock(1, 1, 2, 3);
    // Two handlers are queued, one for each dialog the two clicks open.
    h.ui().onForm(QStringLiteral("GraphSelection"), chooseY({1}));
    h.ui().onForm(QStringLiteral("GraphSelection"), chooseY({1}));
    h.click(QStringLiteral("mnuDotGraphPlot"));
    h.main().activateChild(h.main().childWindows().front());
    h.click(QStringLiteral("mnuRader"));
    ASSERT_NE(resultWindow(h), nullptr);
    EXPECT_EQ(resultWindow(h)->windowTitle(), QStringLiteral("레이더 챠트"));
    ProgramRandom fresh;
    // The one-series line graph before it used up two colours, symbol and line, so the radar chart
    // continues with the third and fourth.
    for (int i = 0; i < 2; ++i) RandomColour(fresh);
    const chart::ChartStyle st = chartOf(h).ChartGroups(1).StyleOf(1);
    EXPECT_EQ(st.SymBol.Color, RandomColour(fresh));
    EXPECT_EQ(st.Line.Color, RandomColour(fresh));
}

TEST_F(GraphRun, SelectionRefusals) {
    struct Case {
        const char* name;
        const char* tool;
        int c1, r1, c2, r2;
        QString message;
    };
    const QString twoColumns = QStringLiteral("두 열 이상의 선택이 필요합니다");
    const QString noData = QStringLiteral("유효한 자료를 입력하세요");
    // Arguments of -1 stand for whole rows or, for the pie, the whole sheet.
    const Case cases[] = {
        {"bar graph of one column", "mnuBarGraph", 2, 1, 2, 3, twoColumns},
        {"whole rows", "mnuDotGraphPlot", -1, 1, -1, 2, twoColumns},
        {"block below the data", "mnuDotGraphPlot", 1, 5, 3, 8, noData},
        // Starting at the last data column leaves one column, which bars cannot use.
        {"bars from the last column", "mnuBarGraph", 3, 1, 5, 3, twoColumns},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness run;
        for (int col = 1; col <= 3; ++col)
            for (int r = 1; r <= 3; ++r) run.type(col, r, QStringLiteral("1"));
        run.selectBlock(c.c1, c.r1, c.c2, c.r2);
        // Each refusal comes before the drawing step, so not even a start line reaches the log.
        const QStringList before = run.log();
        run.click(QString::fromLatin1(c.tool));
        EXPECT_EQ(resultWindow(run), nullptr);
        ASSERT_EQ(run.messages().size(), 1u);
        EXPECT_EQ(run.messages()[0].text, c.message);
        EXPECT_EQ(run.messages()[0].title, kCheck);
        EXPECT_EQ(run.messages()[0].icon, ui::Icon::Warning);
        EXPECT_EQ(run.log(), before);
    }
    // With nothing typed, the radar chart refuses for lack of data.
    Harness empty;
    empty.click(QStringLiteral("mnuRader"));
    ASSERT_EQ(empty.messages().size(), 1u);
    EXPECT_EQ(empty.messages()[0].text, noData);
}

TEST_F(GraphRun, DialogRefusalsAndCancels) {
    threeColumns();
    h.selectBlock(1, 1, 3, 3);
    // X among the Y columns, then no Y column: both keep the dialog open; then Cancel.
    h.ui().onForm(QStringLiteral("GraphSelection"), [](QDialog& d) {
        // Choosing row 0, the X column, also as Y is refused first; clearing all Y rows is refused
        // next.
        chooseY({0, 1})(d);
        chooseY({})(d);
        Harness::clickButton(d, QStringLiteral("SelCancel"));
    });
    h.click(QStringLiteral("mnuDotGraphPlot"));
    EXPECT_EQ(resultWindow(h), nullptr);
    ASSERT_EQ(h.messages().size(), 2u);
    EXPECT_EQ(h.messages()[0].text, QStringLiteral("동일한 두 열을 선택할 수 없습니다"));
    EXPECT_EQ(h.messages()[1].text, QStringLiteral("두 변수를 선택하세요"));
    // Cancel writes only the choice-cancelled line and no graph line.
    EXPECT_EQ(h.lastLogLine(), kCancelChoice);

    // The close box cancels the same way.
    h.ui().onForm(QStringLiteral("GraphSelection"), [](QDialog& d) { d.reject(); });
    const int lines = h.log().size();
    h.click(QStringLiteral("mnuBarGraph"));
    // Exactly one line is added: the cancel line, with no start line, since drawing never begins.
    EXPECT_EQ(h.log().size(), lines + 1);
    EXPECT_EQ(h.lastLogLine(), kCancelChoice);
}

TEST_F(GraphRun, HundredAndOneListedColumnsAreRefused) {
    // Row 1 of 101 columns is filled and selected; the refusal leaves the log unchanged and no
    // window.
    for (int c = 1; c <= 101; ++c) h.type(c, 1, QStringLiteral("1"));
    h.selectBlock(1, 1, 101, 1);
    h.ui().onForm(QStringLiteral("GraphSelection"), chooseY({1, 2}));
    const QStringList before = h.log();
    h.click(QStringLiteral("mnuDotGraphPlot"));
    EXPECT_EQ(resultWindow(h), nullptr);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, QStringLiteral("선택한 열이 너무 많습니다"));
    EXPECT_EQ(h.log(), before);
}

// Every graph draws only for a confirmed choice; both roads confirm, so only a direct call can
// leave it unconfirmed.
TEST(GraphOperations, UnconfirmedChoiceDrawsNothing) {
    struct Case {
        const char* name;
        // The view functions are called directly with fromDialog false, which neither road ever
        // passes.
        void (*run)(TarvoMainMDI&, bool);
        QStringList messages;
        QString startLine;
    };
    const QString notSelected = QStringLiteral("자료를 먼저 선택하여 주십시요");
    // The three series graphs log their start line and show the zero notice before checking the
    // choice; the pie checks first and logs nothing.
    const Case cases[] = {
        {"line", DotPlotView, {kZeroNotice, notSelected}, "꺽은선그래프 생성이 시작되었습니다"},
        {"bars", BarPlotView, {kZeroNotice, notSelected}, "막대 그래프 생성이 시작되었습니다"},
        {"radar", RaderPlotView, {kZeroNotice, notSelected}, "레이더 챠트 생성이 시작되었습니다"},
        {"pie", PieChartRun, {notSelected}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness run;
        // A value is typed so that a worksheet exists and only the unconfirmed choice stops the
        // drawing.
        run.type(1, 1, QStringLiteral("1"));
        const QStringList before = run.log();
        c.run(run.main(), false);
        EXPECT_EQ(resultWindow(run), nullptr);
        QStringList texts;
        for (const ui::MessageCall& m : run.messages()) texts << m.text;
        EXPECT_EQ(texts, c.messages);
        EXPECT_EQ(run.messages().back().icon, ui::Icon::Warning);
        EXPECT_EQ(run.log().mid(before.size()),
                  c.startLine.isEmpty() ? QStringList{} : QStringList{c.startLine});
    }
}

// --- Pie chart ---------------------------------------------------------------------------

const QString kPieStart = QStringLiteral("파이 챠트 생성이 시작되었습니다");
const QString kPieCancel = QStringLiteral("파이 챠트 생성이 취소되었습니다");

// Accepts the Selection dialog with its pre-chosen columns unchanged.
void pressOk(QDialog& d) { Harness::clickButton(d, QStringLiteral("SelOk")); }

TEST_F(GraphRun, PieChartTableSlicesAndLabels) {
    // Row 4 repeats row 2's item with spaces around it; the two merge into one row of 2 + 1 = 3,
    // placed after X and Y.
    column(1, {"X", "기타", "Y", " 기타 "});
    column(2, {"5", "2", "3", "1"});
    h.selectBlock(1, 1, 2, 4);
    h.ui().onForm(QStringLiteral("Selection"), pressOk);
    h.click(QStringLiteral("mnuPie"));
    DataChart* w = resultWindow(h);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(h.messages().empty());
    EXPECT_EQ(h.log().mid(h.log().size() - 2),
              (QStringList{kPieStart, QStringLiteral("파이 챠트 생성이 완료되었습니다")}));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("파이 챠트"));
    EXPECT_EQ(w->kind(), WindowKind::ChartAndTable);
    grid::Sheet& s = w->dataSheet();
    // Three data rows below a heading row, and three data columns after the row-number column; the
    // total is 5 + 3 + 3 = 11.
    EXPECT_EQ(s.MaxRows(), 3);
    EXPECT_EQ(s.MaxCols(), 3);
    const char* header[] = {"번호", "항목", "수량", "점유율(%)"};
    for (int c = 0; c < 4; ++c) EXPECT_EQ(s.text(c, 0), header[c]);
    const char* rows[3][3] = {
        {"X", "5", "45.4545454545"}, {"Y", "3", "27.2727272727"}, {"기타", "3", "27.2727272727"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(s.text(c + 1, r + 1), rows[r][c]);

    const chart::Chart2D& c = w->DataChartView()->Chart();
    const chart::ChartGroup& g = c.ChartGroups(1);
    EXPECT_EQ(g.ChartType, chart::kChartTypePie);
    ASSERT_EQ(g.Data.NumSeries(), 3);
    EXPECT_DOUBLE_EQ(g.Data.Y(3, 1), 3);
    EXPECT_EQ(g.SeriesLabels, (QStringList{"X", "Y", "기타"}));
    EXPECT_EQ(c.Legend.Text, QStringLiteral("항목 구분"));
    ASSERT_EQ(c.ChartLabels.size(), 3u);
    EXPECT_EQ(c.ChartLabels[0].Name, QStringLiteral("Label1"));
    EXPECT_EQ(c.ChartLabels[0].Text, QStringLiteral("X (45.4545454545%)"));
    EXPECT_EQ(c.ChartLabels[2].Text, QStringLiteral("기타 (27.2727272727%)"));
    // Labels attach to their slice's series, which is 3 for the last row.
    EXPECT_EQ(c.ChartLabels[2].AttachDataIndex.Series, 3);
    EXPECT_EQ(c.ChartLabels[1].BackgroundColor, QColor(255, 235, 205));
    EXPECT_DOUBLE_EQ(c.ChartLabels[1].Offset, 5);
}

// Neighbouring small slices: their labels would cover one another at the distances the table
// gives, so the later one moves outward; every label stays whole inside the chart, the pie sits
// in the middle of the room the legend leaves, and the legend keeps clear of the right edge.
TEST_F(GraphRun, PieLabelsDoNotOverlapAndThePieIsCentredBesideTheLegend) {
    // The total is 80 + 60 + 14.25 + 10.5 + 6.25 = 171, so C's share is 6.25/171, or
    // 3.6549707602%.
    h.fill(1, 1, {{"A", "80"}, {"B", "60"}, {"D", "14.25"}, {"E", "10.5"}, {"C", "6.25"}});
    h.selectBlock(1, 1, 2, 5);
    h.ui().onForm(QStringLiteral("Selection"), pressOk);
    h.click(QStringLiteral("mnuPie"));
    ASSERT_NE(resultWindow(h), nullptr);
    chart::ChartView* view = resultWindow(h)->DataChartView();
    ASSERT_EQ(view->Chart().ChartLabels[4].Text, QStringLiteral("C (3.6549707602%)"));
    // The table's offset stays 5; only the drawn label moves outward.
    EXPECT_DOUBLE_EQ(view->Chart().ChartLabels[4].Offset, 5) << "the table's distance is kept";
    for (const QSize size : {QSize(1580, 900), QSize(900, 600), QSize(560, 380)}) {
        SCOPED_TRACE(::testing::Message() << size.width() << "x" << size.height());
        view->resize(size);
        // Refresh lays the chart out again for the new size before the rectangles are read.
        view->Refresh();
        auto* pie = qobject_cast<chart::PiePlottable*>(view->SeriesPlottable(1, 1));
        ASSERT_NE(pie, nullptr);
        const std::vector<QRectF> labels = pie->labelRects();
        ASSERT_EQ(labels.size(), 5u);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_TRUE(QRectF(view->rect()).contains(labels[i])) << "label " << i + 1;
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i].intersects(labels[j])) << i + 1 << " and " << j + 1;
        }
        const QRect legend = view->Plot()->legend->outerRect();
        EXPECT_LE(legend.right(), size.width() - 8) << "clear of the frame";
        // The free room runs from the view's left edge to the legend, so the pie's centre should
        // be near the middle of that room.
        const double roomCentre = (0.0 + legend.left()) / 2.0;
        EXPECT_NEAR(pie->pieCentre().x(), roomCentre, 8.0);
        for (const QRectF& r : labels) EXPECT_LT(r.right(), legend.left());
        // At 560x380 the radius must exceed 380 / 6, about 63.3.
        EXPECT_GT(pie->radius(), std::min(size.width(), size.height()) / 6.0) << "a pie to read";
    }
}

TEST_F(GraphRun, PieRefusals) {
    struct Case {
        const char* name;
        // The columns follow the (column, row, column, row) order used in the other refusal
        // tables.
        std::vector<QStringList> cells;  // rows of (item, quantity, third column)
        int c1, r1, c2, r2;
        QString message;
        QStringList logTail;
    };
    const std::vector<QStringList> data = {{"A", "1", "x"}, {"B", "2", "y"}};
    const Case cases[] = {
        {"whole sheet",
         data,
         -1,
         -1,
         -1,
         -1,
         QStringLiteral("파이 챠트는 두 열의 선택이 필요합니다"),
         {kPieStart}},
        {"three columns",
         data,
         1,
         1,
         3,
         2,
         QStringLiteral("너무 많은 열이 선택되었습니다. 두 열만 선택하세요"),
         {kPieStart}},
        {"one column", data, 1, 1, 1, 2, QStringLiteral("두 열 범위을 선택하세요"), {kPieStart}},
        {"pair at the data edge",
         data,
         3,
         1,
         4,
         2,
         QStringLiteral("두 열 범위을 선택하세요"),
         {kPieStart}},
        // Item in row 1 and number in row 2 of the quantity column: the rows do not pair.
        {"unpaired rows",
         {{"A", "", ""}, {"", "2", ""}},
         1,
         1,
         2,
         2,
         QStringLiteral("선택한 두 열의 자료 크기가 같지 않습니다. 항목은 문자열, 수량은 숫자가 "
                        "포함되어야 합니다"),
         {kPieStart, kPieCancel}},
        {"zero total",
         {{"A", "0", ""}, {"B", "0", ""}},
         1,
         1,
         2,
         2,
         QStringLiteral("수량의 합계가 0이어서 점유율을 계산할 수 없습니다"),
         {kPieStart, kPieCancel}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness run;
        run.fill(1, 1, c.cells);
        run.selectBlock(c.c1, c.r1, c.c2, c.r2);
        run.ui().onForm(QStringLiteral("Selection"), pressOk);
        run.click(QStringLiteral("mnuPie"));
        EXPECT_EQ(resultWindow(run), nullptr);
        ASSERT_EQ(run.messages().size(), 1u);
        EXPECT_EQ(run.messages()[0].text, c.message);
        EXPECT_EQ(run.messages()[0].title, kCheck);
        // The pie logs its start line before its checks; a refusal found after reading the cells
        // also adds the cancel line.
        EXPECT_EQ(run.log().mid(run.log().size() - c.logTail.size()), c.logTail);
    }
    // The same column as item and quantity keeps the dialog open; Cancel ends the command.
    Harness same;
    same.fill(1, 1, data);
    same.selectBlock(1, 1, 2, 2);
    same.ui().onForm(QStringLiteral("Selection"), [](QDialog& d) {
        // Row 0 of the quantity list is the item column, which the OK press then refuses.
        Harness::chooseRow(d, QStringLiteral("SelList2"), 0);
        pressOk(d);
        Harness::clickButton(d, QStringLiteral("SelCancel"));
    });
    same.click(QStringLiteral("mnuPie"));
    EXPECT_EQ(resultWindow(same), nullptr);
    ASSERT_EQ(same.messages().size(), 1u);
    EXPECT_EQ(same.messages()[0].text, QStringLiteral("동일한 두 열을 선택할 수 없습니다"));
    EXPECT_EQ(same.log().mid(same.log().size() - 2), (QStringList{kPieStart, kCancelChoice}));

    Harness empty;
    const QStringList before = empty.log();
    empty.click(QStringLiteral("mnuPie"));
    ASSERT_EQ(empty.messages().size(), 1u);
    EXPECT_EQ(empty.messages()[0].text, QStringLiteral("유효한 자료를 입력하세요"));
    // The empty sheet is refused before the start line, so the log stays as it was.
    EXPECT_EQ(empty.log(), before);
}

}  // namespace
}  // namespace tarvo
