// The result windows driven through the real main window: each window kind
// made by the creation protocol, page switching, chart marking and pop-ups,
// tooltips through the chart's hit test, JPEG save and printing to PDF.
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <cmath>

#include "app/resultwin/control_form.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/grid_printer.h"
#include "app/resultwin/result_services.h"
#include "app/resultwin/result_tab.h"
#include "app/resultwin/result_window_protocol.h"
#include "app/resultwin/test_pdf.h"
#include "app/shell/tarvo_doc.h"
#include "platform/chart/chart_view.h"
#include "platform/commandbar/command_bar.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_view.h"
#include "testing/harness.h"

namespace tarvo {
namespace {

using testing::Harness;

// Button codes as the handlers take them: 1 is the left button and 2 the right, the same value as
// `kRightButton`.
constexpr int kLeft = 1;
constexpr int kRight = 2;

// The band used as the chart pop-up; it holds the picture-save and chart-print tools.
const QString kProperty = QStringLiteral("mnuProperty");

// Statistic of point p on both control charts: far from the limits (0, 50,
// 100) so that only series 4 is near the pointer.
double statistic(int p) { return (p % 2 ? 20 : 80) + 0.123456; }

// Fills group 1 with 11 series but sets only four of them: series 1 at 100, 2 at 0 and 3 at 50
// make the flat limit lines, and series 4 holds the statistic. X is set on series 1 only, which
// the pixel search relies on. The y-axis title becomes the chart's name in the print question.
void fillControlChart(chart::ChartView& view, int points, const QString& yTitle) {
    chart::Chart2D& c = view.Chart();
    chart::ChartData& d = c.ChartGroups(1).Data;
    d.SetNumSeries(11);
    d.SetNumPointsAll(points);
    for (int p = 1; p <= points; ++p) {
        d.SetX(1, p, p);
        d.SetY(1, p, 100);
        d.SetY(2, p, 0);
        d.SetY(3, p, 50);
        d.SetY(4, p, statistic(p));
    }
    c.Axes(2).Title.Text = yTitle;
}

// Each cell gets the text r*10+c, counted from 1, so column 3 of row 12 reads "123" and every cell
// is distinct.
void fillTable(grid::Sheet& sheet, int cols, int rows) {
    for (int c = 1; c <= cols; ++c) {
        for (int r = 1; r <= rows; ++r) sheet.setText(c, r, std::to_string(r * 10 + c));
    }
}

// Runs pending events a few times, so that work queued by the step before, such as closes and
// layouts, is done before the checks.
void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A pixel of the chart view whose distance from point (series, point) of
// group 1 rounds to `distance`, well inside the rounding band.
QPoint pixelAtDistance(chart::ChartView& view, int series, int point, int distance) {
    // Refreshing first makes the axes map the data that was just filled in.
    view.Refresh();
    const chart::ChartData& d = std::as_const(view).Chart().ChartGroups(1).Data;
    // Axis 1 maps X and axis 2 maps Y, giving plot-widget pixels; X is always read from series 1,
    // the only series whose X is set.
    const QPointF exact(view.QcpAxis(1)->coordToPixel(d.X(1, point)),
                        view.QcpAxis(2)->coordToPixel(d.Y(series, point)));
    const QPoint base = exact.toPoint();
    // Any pixel of the ring at that distance will do; which ones exist depends on where the
    // point falls between pixels.
    for (int dy = -distance; dy <= distance; ++dy) {
        // For distance 5, dx runs from 3 to 7 and dy from -5 to 5; only the right-hand part of the
        // ring is searched, since any direction does.
        for (int dx = distance - 2; dx <= distance + 2; ++dx) {
            const QPoint candidate(base.x() + dx, base.y() + dy);
            const double dist = std::hypot(candidate.x() - exact.x(), candidate.y() - exact.y());
            // The hit is returned in the view's coordinates, which the mouse handlers take, not in
            // those of the inner plot widget.
            if (std::abs(dist - distance) < 0.4) return view.Plot()->mapTo(&view, candidate);
        }
    }
    // The test is failed, but (0, 0) is returned so that the caller goes on and reports its own
    // checks too.
    ADD_FAILURE() << "no pixel at distance " << distance << " from " << exact.x() << ","
                  << exact.y();
    return {};
}

class ResultWindows : public ::testing::Test {
protected:
    // The temporary folder must exist before any test writes a JPEG or PDF to it.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // A fixed main-window size gives the charts the same geometry on every run, for the pixel
        // searches.
        h.main().resize(1200, 900);
        ResultWindowServices& services = resultServices(h.main());
        // Pop-ups only record the band's name, so the menu never opens and the test can check
        // which band was asked for.
        services.showPopup = [this](Band& band, const QPoint&) { popups << band.Name(); };
        // Each print run is sent to its own PDF, run1.pdf, run2.pdf and so on, so `printRuns`
        // counts the runs and each file's pages can be counted.
        services.preparePrinter = [this](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(runFile(++printRuns));
        };
    }

    QString runFile(int run) const { return dir.filePath(QStringLiteral("run%1.pdf").arg(run)); }
    ClassModule& state() { return h.main().state(); }

    // A control-chart window of the kind, filled and shown as an analysis does.
    ControlForm* controlForm(WindowKind kind, const QString& caption, int points = 10) {
        ControlForm* w = createControlForm(h.main(), caption, kind, points);
        // Created windows stay hidden until `showResultWindow`, as the protocol requires.
        EXPECT_FALSE(w->isVisible());
        fillControlChart(*w->ChartOne(), points, QStringLiteral("xbar"));
        fillControlChart(*w->ChartTwo(), points, QStringLiteral("R"));
        w->setGridHeaders(QStringLiteral("xbar"), QStringLiteral("R"));
        // The column count comes from the kind's layout, so every grid column gets text whatever
        // the kind.
        fillTable(w->dataSheet(), w->dataSheet().MaxCols(), points);
        showResultWindow(h.main(), *w);
        settle();
        return w;
    }

    DataChart* dataChart(WindowKind kind, const QString& caption, int rows = 5) {
        // The caption is set only after filling, which `createDataChart` allows as long as it is
        // set before the window is shown.
        DataChart* w = createDataChart(h.main(), kind);
        chart::ChartData& d = w->DataChartView()->Chart().ChartGroups(1).Data;
        d.SetNumSeries(1);
        d.SetNumPointsAll(5);
        // Series 1 gets Y values 3, 6, 9, 12 and 15 at points 1 to 5; no X is set.
        for (int p = 1; p <= 5; ++p) d.SetY(1, p, p * 3);
        fillTable(w->dataSheet(), 3, rows);
        w->setCaption(caption);
        showResultWindow(h.main(), *w);
        settle();
        return w;
    }

    Harness h;
    QTemporaryDir dir;
    QStringList popups;
    int printRuns = 0;
};

// ---------------------------------------------------------------------------
// Window kinds, pages and activation

TEST_F(ResultWindows, ControlFormLayoutsByKind) {
    struct Layout {
        WindowKind kind;
        bool one, two;
        int cols;
        bool firstHalfHidden;
    };
    // UpperChart has only five grid columns; LowerChart keeps ten columns but hides the first
    // five, which belong to the upper chart.
    const Layout layouts[] = {{WindowKind::BothCharts, true, true, 10, false},
                              {WindowKind::UpperChart, true, false, 5, false},
                              {WindowKind::LowerChart, false, true, 10, true}};
    for (const Layout& l : layouts) {
        // The trace shows the kind's number, so a failure names the layout that failed.
        SCOPED_TRACE(static_cast<int>(l.kind));
        ControlForm* w = controlForm(l.kind, QStringLiteral("xbar-R 관리도"), 12);
        EXPECT_EQ(w->kind(), l.kind);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(h.main().activeChild(), w);
        EXPECT_EQ(w->ChartOne()->isVisible(), l.one);
        EXPECT_EQ(w->ChartTwo()->isVisible(), l.two);
        EXPECT_EQ(w->ControlTab()->CurrTab(), 0);
        EXPECT_EQ(w->ControlTab()->tabText(0), QStringLiteral("관리도"));
        EXPECT_EQ(w->ControlTab()->tabText(1), QStringLiteral("자료"));
        const grid::Sheet& sheet = w->dataSheet();
        EXPECT_EQ(sheet.MaxCols(), l.cols);
        EXPECT_EQ(sheet.MaxRows(), 12);
        EXPECT_TRUE(sheet.readOnly());
        // Columns 1 to 5 are hidden exactly when the upper chart is not shown.
        for (int c = 1; c <= 5; ++c) EXPECT_EQ(sheet.ColHidden(c), l.firstHalfHidden) << c;
        // Header texts sit in row 0; column 9 exists only in the ten-column layouts.
        EXPECT_EQ(sheet.text(2, 0), "관리상한");
        EXPECT_EQ(sheet.text(5, 0), "관리도 판정코드");
        if (l.cols == 10) EXPECT_EQ(sheet.text(9, 0), "관리하한");
        // Activation makes it the target and switches the tools.
        EXPECT_EQ(state().ActiveDocHwnd, w->hwnd());
        // A result window switches off the analysis menu and the format bar, and shows the
        // picture-save tool.
        EXPECT_FALSE(h.enabled("mnuMain", "mnuAnalysis"));
        EXPECT_FALSE(h.bandVisible("barFormat"));
        EXPECT_TRUE(h.visible(kProperty, "mnuGraphSave"));
    }
    // After the loop, the last window made is both the current control form and the active child.
    EXPECT_EQ(resultServices(h.main()).CurrentControlForm.data(), h.main().activeChild());
}

TEST_F(ResultWindows, DataChartPagesByKind) {
    struct Pages {
        WindowKind kind;
        bool chartPage, dataPage;
        int front;
    };
    const Pages pages[] = {{WindowKind::TableOnly, false, true, 1},
                           {WindowKind::ChartOnly, true, false, 0},
                           {WindowKind::ChartAndTable, true, true, 0}};
    for (const Pages& p : pages) {
        SCOPED_TRACE(static_cast<int>(p.kind));
        DataChart* w = dataChart(p.kind, QStringLiteral("히스토그램"));
        EXPECT_EQ(w->kind(), p.kind);
        EXPECT_EQ(w->caption(), QStringLiteral("히스토그램"));
        EXPECT_EQ(w->DataChartTab()->TabEnabled(0), p.chartPage);
        EXPECT_EQ(w->DataChartTab()->TabEnabled(1), p.dataPage);
        EXPECT_EQ(w->DataChartTab()->CurrTab(), p.front);
        // Page 0 of a result window is its chart page, whatever the kind.
        EXPECT_EQ(w->DataChartTab()->tabText(0), QStringLiteral("챠트"));
        EXPECT_EQ(state().ActiveDocHwnd, w->hwnd());
        // The chart starts plain: no major grids, white areas.
        const chart::Chart2D& c = std::as_const(*w->DataChartView()).Chart();
        EXPECT_FALSE(c.Axes(1).MajorGrid.IsShowing);
        // The y-axis grid spacing is no longer the default one, even though the x-axis grid is
        // hidden.
        EXPECT_FALSE(c.Axes(2).MajorGrid.Spacing.IsDefault);
        EXPECT_EQ(c.ChartArea.PlotArea.Interior.BackgroundColor, QColor(255, 255, 255));
        // A switched-off page cannot be brought to the front.
        const int off = p.chartPage ? (p.dataPage ? -1 : 1) : 0;
        if (off >= 0) {
            w->DataChartTab()->setCurrTab(off);
            // The request is dropped, so the page the kind brought to the front stays there.
            EXPECT_EQ(w->DataChartTab()->CurrTab(), p.front);
        }
    }
    EXPECT_EQ(resultServices(h.main()).CurrentDataChart.data(), h.main().activeChild());
}

TEST_F(ResultWindows, PageSwitchHidesAndShowsThePictureSave) {
    ControlForm* w = controlForm(WindowKind::BothCharts, QStringLiteral("xbar-R 관리도"));
    ASSERT_TRUE(h.visible(kProperty, "mnuGraphSave"));
    // Going to the data page emits Switch(0, 1), which hides the tool.
    w->ControlTab()->setCurrTab(1);
    EXPECT_FALSE(h.visible(kProperty, "mnuGraphSave"));
    // Called directly with pairs the tab would never emit, to show that only (0, 1) and (1, 0)
    // act.
    w->ControlTab_Switch(1, 1);  // any other pair changes nothing
    w->ControlTab_Switch(-1, 0);
    EXPECT_FALSE(h.visible(kProperty, "mnuGraphSave"));
    w->ControlTab()->setCurrTab(0);
    EXPECT_TRUE(h.visible(kProperty, "mnuGraphSave"));

    DataChart* d = dataChart(WindowKind::ChartAndTable, QStringLiteral("파레토도"));
    d->DataChartTab()->setCurrTab(1);
    EXPECT_FALSE(h.visible(kProperty, "mnuGraphSave"));
    // Activation shows it again whichever page is in front.
    h.main().activateChild(h.main().childWindows().front());
    h.main().activateChild(d);
    EXPECT_TRUE(h.visible(kProperty, "mnuGraphSave"));
}

TEST_F(ResultWindows, AbandonedWindowLeavesNothingBehind) {
    // The count taken before creation keeps the test independent of the windows the harness opens
    // at start.
    const auto before = h.main().childWindows().size();
    ControlForm* w =
        createControlForm(h.main(), QStringLiteral("p 관리도"), WindowKind::LowerChart, 5);
    EXPECT_EQ(h.main().childWindows().size(), before + 1);
    abandonResultWindow(h.main(), w);
    EXPECT_EQ(w, nullptr);
    // The close may finish only once events run, so the count is taken after settling.
    settle();
    EXPECT_EQ(h.main().childWindows().size(), before);
    EXPECT_EQ(resultServices(h.main()).CurrentControlForm.data(), nullptr);
    // The worksheet keeps its tools: the hidden window never became active.
    EXPECT_TRUE(h.enabled("mnuMain", "mnuAnalysis"));

    DataChart* d = createDataChart(h.main(), WindowKind::TableOnly);
    abandonResultWindow(h.main(), d);
    settle();
    EXPECT_EQ(h.main().childWindows().size(), before);
    EXPECT_EQ(resultServices(h.main()).CurrentDataChart.data(), nullptr);
}

TEST_F(ResultWindows, ClosingAnyControlFormClearsTheReferenceAndTheLastResets) {
    ControlForm* older = controlForm(WindowKind::BothCharts, QStringLiteral("xbar-R 관리도"));
    ControlForm* newer = controlForm(WindowKind::UpperChart, QStringLiteral("np 관리도"));
    ASSERT_EQ(resultServices(h.main()).CurrentControlForm.data(), newer);
    // The reference pointed at the newer window, yet closing the older one still clears it.
    ASSERT_TRUE(older->requestClose());
    EXPECT_EQ(resultServices(h.main()).CurrentControlForm.data(), nullptr);
    // Save stays on while a window is left.
    EXPECT_TRUE(h.enabled("mnuFile", "mnuSave"));

    // The worksheet is empty, so it closes with no question, as the empty message list confirms.
    ASSERT_TRUE(h.main().childWindows().front()->requestClose());  // the empty worksheet
    EXPECT_TRUE(h.enabled("mnuFile", "mnuSave"));
    EXPECT_TRUE(h.messages().empty());
    // With the last child gone, the main window resets: save is switched off and the standard bar
    // is hidden.
    ASSERT_TRUE(newer->requestClose());  // the last window: no question, reset
    EXPECT_TRUE(h.messages().empty());
    EXPECT_FALSE(h.enabled("mnuFile", "mnuSave"));
    EXPECT_FALSE(h.bandVisible("barStandard"));
}

// ---------------------------------------------------------------------------
// Chart marking and pop-up menus

TEST_F(ResultWindows, ChartMarkingAndPopups) {
    ControlForm* w = controlForm(WindowKind::BothCharts, QStringLiteral("xbar-R 관리도"));
    const Tool* print = h.main().TarvoMDI().tool(kProperty, QStringLiteral("mnuChartPrint"));
    ASSERT_NE(print, nullptr);
    const QString storedCaption = print->Caption();

    // A key marks like a right click, without a menu or a new caption.
    state().DataChartSelected = true;
    // The key marks chart one and clears the mark on the result chart.
    w->ChartOne_KeyDown();
    EXPECT_TRUE(state().ChartOneSelected);
    EXPECT_FALSE(state().ChartTwoSelected);
    EXPECT_FALSE(state().DataChartSelected);
    EXPECT_TRUE(popups.isEmpty());
    EXPECT_EQ(print->Caption(), storedCaption);

    // A left release clears the others and keeps its own flag.
    state().ChartTwoSelected = true;
    w->ChartOne_MouseUp(kLeft, 10, 10);
    EXPECT_TRUE(state().ChartOneSelected);
    EXPECT_FALSE(state().ChartTwoSelected);
    EXPECT_TRUE(popups.isEmpty());

    // Each right release marks its own chart and clears the other, asks for the mnuProperty
    // pop-up, and gives the print tool the control-chart caption.
    w->ChartOne_MouseUp(kRight, 10, 10);
    w->ChartTwo_MouseUp(kRight, 10, 10);
    EXPECT_FALSE(state().ChartOneSelected);
    EXPECT_TRUE(state().ChartTwoSelected);
    EXPECT_FALSE(state().DataChartSelected);
    EXPECT_EQ(popups, QStringList({"mnuProperty", "mnuProperty"}));
    EXPECT_EQ(print->Caption(), QStringLiteral("관리도 인쇄하기(P)..."));

    // The grid's pop-up changes no flag.
    w->DataView_MouseUp(kRight, 5, 5);
    w->DataView_MouseUp(kLeft, 5, 5);
    EXPECT_EQ(popups.last(), QStringLiteral("mnuChartDataMenu"));
    EXPECT_EQ(popups.size(), 3);
    EXPECT_TRUE(state().ChartTwoSelected);

    // The result chart: a right click marks it and re-captions the tool.
    DataChart* d = dataChart(WindowKind::ChartAndTable, QStringLiteral("히스토그램"));
    // The release on the other window's chart clears the control form's mark on chart two.
    d->DataChartView_MouseUp(kRight, 10, 10);
    EXPECT_TRUE(state().DataChartSelected);
    EXPECT_FALSE(state().ChartTwoSelected);
    EXPECT_EQ(print->Caption(), QStringLiteral("챠트 인쇄하기(P)..."));
    EXPECT_EQ(popups.last(), QStringLiteral("mnuProperty"));

    // A left click makes the window the target and keeps its own flag.
    h.main().activateChild(w);
    ASSERT_EQ(state().ActiveDocHwnd, w->hwnd());
    state().ChartOneSelected = true;
    d->DataChartView_MouseUp(kLeft, 10, 10);
    EXPECT_EQ(state().ActiveDocHwnd, d->hwnd());
    EXPECT_TRUE(state().DataChartSelected);
    EXPECT_FALSE(state().ChartOneSelected);

    // Back on a control chart, the print caption changes back.
    w->ChartOne_MouseUp(kRight, 1, 1);
    EXPECT_EQ(print->Caption(), QStringLiteral("관리도 인쇄하기(P)..."));
}

// ---------------------------------------------------------------------------
// Tooltips through the hit test

TEST_F(ResultWindows, TooltipsAnswerWithinFivePixels) {
    ControlForm* w = controlForm(WindowKind::BothCharts, QStringLiteral("xbar-R 관리도"));
    chart::ChartView& one = *w->ChartOne();
    // Point 3 is odd, so its statistic is 20.123456, shown rounded as 20.1235; a pointer 5 pixels
    // away still gets the text.
    const QPoint near = pixelAtDistance(one, 4, 3, 5);
    w->ChartOne_MouseMove(near.x(), near.y());
    EXPECT_EQ(one.ToolTipText(), QStringLiteral("Number: 3 | Value: 20.1235"));
    // At 6 pixels the tooltip is cleared rather than kept, so the limit lies between 5 and 6.
    const QPoint far = pixelAtDistance(one, 4, 3, 6);
    w->ChartOne_MouseMove(far.x(), far.y());
    EXPECT_EQ(one.ToolTipText(), QString());
    // On a limit line: nothing.
    const QPoint limit = pixelAtDistance(one, 1, 3, 1);
    w->ChartOne_MouseMove(limit.x(), limit.y());
    EXPECT_EQ(one.ToolTipText(), QString());

    chart::ChartView& two = *w->ChartTwo();
    // Point 4 is even, so the lower chart shows 80.1235, the pointer 2 pixels off.
    const QPoint lower = pixelAtDistance(two, 4, 4, 2);
    w->ChartTwo_MouseMove(lower.x(), lower.y());
    EXPECT_EQ(two.ToolTipText(), QStringLiteral("Number: 4 | Value: 80.1235"));

    // A caption outside the table never changes the tooltip.
    DataChart* box = dataChart(WindowKind::ChartAndTable, QStringLiteral("Box-plot"));
    box->DataChartView()->SetToolTipText(QStringLiteral("kept"));
    const QPoint onPoint = pixelAtDistance(*box->DataChartView(), 1, 2, 1);
    // The first argument is the button held; 0 means none.
    box->DataChartView_MouseMove(0, onPoint.x(), onPoint.y());
    EXPECT_EQ(box->DataChartView()->ToolTipText(), QStringLiteral("kept"));

    DataChart* hist = dataChart(WindowKind::ChartAndTable, QStringLiteral("히스토그램"));
    // Point 2 of series 1 has Y 2*3 = 6, which is the value the tooltip shows.
    const QPoint bar = pixelAtDistance(*hist->DataChartView(), 1, 2, 3);
    hist->DataChartView_MouseMove(0, bar.x(), bar.y());
    EXPECT_EQ(hist->DataChartView()->ToolTipText(), QStringLiteral("도수 : 6"));
}

TEST_F(ResultWindows, PieHighlightFollowsTheSliceUnderThePointer) {
    DataChart* w = createDataChart(h.main(), WindowKind::ChartAndTable);
    chart::ChartGroup& g = w->DataChartView()->Chart().ChartGroups(1);
    g.ChartType = chart::kChartTypePie;
    g.Data.SetNumSeries(3);
    g.Data.SetNumPointsAll(1);
    // Three slices of one point each, with values 10, 20 and 30 for series 1 to 3.
    for (int s = 1; s <= 3; ++s) g.Data.SetY(s, 1, s * 10);
    w->setCaption(QStringLiteral("파이 챠트"));
    showResultWindow(h.main(), *w);
    settle();
    chart::ChartView& view = *w->DataChartView();
    view.Refresh();

    // One pixel inside each slice, found through the hit test itself.
    QPoint inside[4];
    // Every third pixel is tried; an inside hit at distance 0 records a pixel of that slice, and
    // later hits overwrite earlier ones.
    for (int y = 0; y < view.height(); y += 3) {
        for (int x = 0; x < view.width(); x += 3) {
            const chart::HitResult hit = view.CoordToDataIndex(1, x, y, chart::kHitModeInside);
            if (hit.Code == chart::kHitFound && hit.Distance == 0 && hit.Series >= 1 &&
                hit.Series <= 3)
                inside[hit.Series] = QPoint(x, y);
        }
    }
    // Only slices 1 and 3 are used below, so the middle slice need not be found.
    ASSERT_FALSE(inside[1].isNull());
    ASSERT_FALSE(inside[3].isNull());
    // The highlight marker, read again after each move so that every check sees its current state.
    const auto marker = [&] {
        return *std::as_const(view).Chart().FindMarker(QStringLiteral("X"));
    };

    w->DataChartView_MouseMove(0, inside[1].x(), inside[1].y());
    // Moving with no button over slice 1 shows the highlight on it, with the slice's value as the
    // tooltip.
    EXPECT_TRUE(marker().IsShowing);
    EXPECT_EQ(marker().AttachDataIndex.Series, 1);
    EXPECT_EQ(view.ToolTipText(), QStringLiteral("Value: 10"));
    w->DataChartView_MouseMove(kLeft, inside[3].x(), inside[3].y());  // button held: unchanged
    EXPECT_EQ(marker().AttachDataIndex.Series, 1);
    w->DataChartView_MouseMove(0, inside[3].x(), inside[3].y());
    EXPECT_EQ(marker().AttachDataIndex.Series, 3);
    w->DataChartView_MouseMove(0, 1, 1);  // off the pie
    EXPECT_FALSE(marker().IsShowing);
    w->DataChartView_MouseMove(0, inside[3].x(), inside[3].y());
    w->DataChartView_MouseUp(kLeft, inside[3].x(), inside[3].y());  // any release hides it
    EXPECT_FALSE(marker().IsShowing);
}

// ---------------------------------------------------------------------------
// JPEG save

TEST_F(ResultWindows, JpegSaveAddsTheSuffixOnceAndWritesTheChart) {
    DataChart* w = dataChart(WindowKind::ChartAndTable, QStringLiteral("히스토그램"));
    const QSize chartSize = w->DataChartView()->Plot()->size();
    struct Typed {
        const char* typed;
        const char* written;
    };
    // A name without the suffix gets ".jpeg"; one that already ends in ".jpeg", in any case, is
    // written as typed.
    const Typed names[] = {
        {"graph", "graph.jpeg"}, {"graph2.jpeg", "graph2.jpeg"}, {"graph3.JPEG", "graph3.JPEG"}};
    for (const Typed& n : names) {
        SCOPED_TRACE(n.typed);
        h.ui().answerSaveFile(ui::FileAnswer{dir.filePath(QString::fromUtf8(n.typed)), 0});
        // The tool is clicked through the main window's command bar, as a user would, after the
        // dialog answer is queued.
        h.click("mnuGraphSave");  // on a result window the flags do not matter
        const QImage picture(dir.filePath(QString::fromUtf8(n.written)));
        ASSERT_FALSE(picture.isNull());
        // The picture is the plot widget's size, not the whole view's.
        EXPECT_EQ(picture.size(), chartSize);
        // Never a doubled suffix, such as graph2.jpeg.jpeg.
        EXPECT_FALSE(QFile::exists(dir.filePath(QString::fromUtf8(n.written) + ".jpeg")));
    }
    // The last of the three dialogs carries the title and filter that were checked.
    const ui::FileRequest& request = h.ui().fileRequests().back();
    EXPECT_EQ(request.title, QStringLiteral("JPEG파일 저장"));
    EXPECT_EQ(request.filter, QStringLiteral("JPEG 파일(*.jpeg)"));
    // The first dialog starts in the home folder, the next ones where the last picture went.
    EXPECT_EQ(h.ui().fileRequests().front().dir, QDir::homePath());
    EXPECT_EQ(request.dir, dir.path());
    EXPECT_TRUE(h.messages().empty());
}

TEST_F(ResultWindows, JpegSaveAsksAboutTheFileItWritesAndReportsFailure) {
    dataChart(WindowKind::ChartAndTable, QStringLiteral("히스토그램"));
    const QString target = dir.filePath(QStringLiteral("old.jpeg"));
    {
        // A non-image file whose text shows whether it was overwritten.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("keep me");
    }
    // Typed without the suffix, the question still names the file written.
    h.ui().answerSaveFile(ui::FileAnswer{dir.filePath(QStringLiteral("old")), 0});
    // Answers are queued ahead: the typed name, then No to the overwrite question.
    h.ui().answerMessage(ui::Answer::No);
    h.click("mnuGraphSave");
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, target + QStringLiteral(" 은 이미있습니다. 바꾸시겠습니까?"));
    EXPECT_EQ(h.messages()[0].title, QStringLiteral("확인"));
    EXPECT_EQ(h.messages()[0].buttons, ui::Buttons::YesNo);
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // No leaves the old contents untouched.
    EXPECT_EQ(kept.readAll(), QByteArray("keep me"));
    kept.close();

    h.ui().answerSaveFile(ui::FileAnswer{target, 0});
    // Yes replaces the file with a real JPEG.
    h.ui().answerMessage(ui::Answer::Yes);
    h.click("mnuGraphSave");
    EXPECT_FALSE(QImage(target).isNull());

    // A path into folders that do not exist: the save fails, and the report is the third message.
    h.ui().answerSaveFile(ui::FileAnswer{dir.filePath(QStringLiteral("missing/folder/pic")), 0});
    h.click("mnuGraphSave");
    ASSERT_EQ(h.messages().size(), 3u);
    EXPECT_EQ(h.messages()[2].text, QStringLiteral("JPEG 파일로 저장할 수 없습니다"));
    EXPECT_EQ(h.messages()[2].title, QStringLiteral("결과 확인"));
    // The only file left is old.jpeg, so the failed save left no partial file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no leftovers
}

TEST_F(ResultWindows, JpegSaveOnAControlFormTakesTheMarkedChartOnItsChartPage) {
    ControlForm* w = controlForm(WindowKind::BothCharts, QStringLiteral("xbar-R 관리도"));
    // With neither chart marked, the dialog still opens but nothing is written.
    state().ChartOneSelected = false;
    state().ChartTwoSelected = false;
    h.ui().answerSaveFile(ui::FileAnswer{dir.filePath(QStringLiteral("none")), 0});
    h.click("mnuGraphSave");
    EXPECT_EQ(h.ui().fileRequests().size(), 1u);  // the dialog still comes
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.jpeg"))));

    // A right release marks the lower chart, which becomes the one saved, at its plot size.
    w->ChartTwo_MouseUp(kRight, 3, 3);
    h.ui().answerSaveFile(ui::FileAnswer{dir.filePath(QStringLiteral("lower")), 0});
    h.click("mnuGraphSave");
    const QImage lower(dir.filePath(QStringLiteral("lower.jpeg")));
    ASSERT_FALSE(lower.isNull());
    EXPECT_EQ(lower.size(), w->ChartTwo()->Plot()->size());

    // On the data page nothing is written, even though the mark remains.
    w->ControlTab()->setCurrTab(1);
    h.ui().answerSaveFile(ui::FileAnswer{dir.filePath(QStringLiteral("datapage")), 0});
    h.click("mnuGraphSave");
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("datapage.jpeg"))));
    h.ui().answerSaveFile(std::nullopt);  // Cancel: nothing, no message
    h.click("mnuGraphSave");
    EXPECT_TRUE(h.messages().empty());
}

// ---------------------------------------------------------------------------
// Printing

TEST_F(ResultWindows, WorksheetPrintHonoursCopiesAndPageRange) {
    // The worksheet the harness opens at start; here it is filled with 300 rows.
    TarvoDoc* doc = h.main().activeWorkSheet();
    ASSERT_NE(doc, nullptr);
    fillTable(doc->sheet(), 4, 300);
    // Pages 2 to 3 in three copies: three runs of two pages each, one dialog in all.
    h.ui().answerPrint(ui::PrintAnswer{2, 3, 3});
    h.click("mnuPrint");
    EXPECT_EQ(h.ui().printDialogs(), 1);
    ASSERT_EQ(printRuns, 3);
    for (int run = 1; run <= 3; ++run) EXPECT_EQ(testing::pdfPageCount(runFile(run)), 2) << run;

    // No range: every page of the data area, once.
    h.ui().answerPrint(ui::PrintAnswer{0, 0, 1});
    h.click("mnuWorkSheetPrint");
    ASSERT_EQ(printRuns, 4);
    // A separate probe printer counts the pages the same way as the print, so the expected count
    // follows the real page size.
    QPrinter probe(QPrinter::HighResolution);
    probe.setOutputFormat(QPrinter::PdfFormat);
    const int pages = GridPrinter(doc->sheet()).PrintPageCount(probe);
    // 300 rows make at least five pages.
    EXPECT_GE(pages, 5);
    EXPECT_EQ(testing::pdfPageCount(runFile(4)), pages);

    h.ui().answerPrint(std::nullopt);  // Cancel
    h.click("mnuPrint");
    EXPECT_EQ(printRuns, 4);
    EXPECT_TRUE(h.messages().empty());
}

// A design sheet as its window will make it: its grid is named DOESheet.
class StandInDesignSheet : public ChildWindow {
public:
    // The kind is DesignSheet from the start, so the print command handles the window as a design
    // sheet.
    explicit StandInDesignSheet(TarvoMainMDI& main) : main_(main) {
        setKind(WindowKind::DesignSheet);
        grid_ = new grid::SheetView(this);
        grid_->setObjectName(QStringLiteral("DOESheet"));
    }
    // Activation only records the window as the target, which is all the print command needs.
    void Form_Activate() override { main_.state().ActiveDocHwnd = hwnd(); }
    grid::Sheet& sheet() { return grid_->sheet(); }

private:
    TarvoMainMDI& main_;
    grid::SheetView* grid_;
};

TEST_F(ResultWindows, DesignSheetPrintsItsGrid) {
    auto* design = new StandInDesignSheet(h.main());
    fillTable(design->sheet(), 3, 300);
    // Added as a child of the main window, it becomes the window that mnuPrint acts on.
    h.main().addChildWindow(design, true);
    // Page 1 only in two copies, so run 2, the second copy, has one page.
    h.ui().answerPrint(ui::PrintAnswer{1, 1, 2});
    h.click("mnuPrint");
    ASSERT_EQ(printRuns, 2);
    EXPECT_EQ(testing::pdfPageCount(runFile(2)), 1);
}

TEST_F(ResultWindows, ResultTablePrintRunsOncePerCopyWithTheRangeThatFits) {
    DataChart* w = dataChart(WindowKind::TableOnly, QStringLiteral("기초통계량"), 300);
    QPrinter probe(QPrinter::HighResolution);
    probe.setOutputFormat(QPrinter::PdfFormat);
    const int pages = GridPrinter(w->dataSheet()).PrintPageCount(probe);
    // At least three pages, so the range 1 to 2 is a true part of the table.
    ASSERT_GE(pages, 3);

    // Two copies give two runs, each holding only pages 1 and 2.
    h.ui().answerPrint(ui::PrintAnswer{1, 2, 2});
    h.click("mnuPrint");
    ASSERT_EQ(printRuns, 2);
    EXPECT_EQ(testing::pdfPageCount(runFile(1)), 2);
    EXPECT_EQ(testing::pdfPageCount(runFile(2)), 2);

    // A range beyond the table prints it whole, and a range once set does
    // not stick to the next print.
    h.ui().answerPrint(ui::PrintAnswer{2, pages + 2, 1});
    h.click("mnuPrint");
    h.ui().answerPrint(ui::PrintAnswer{0, 0, 1});
    h.click("mnuPrint");
    ASSERT_EQ(printRuns, 4);
    // The range that runs past the end and the following print with no range both give the whole
    // table.
    EXPECT_EQ(testing::pdfPageCount(runFile(3)), pages);
    EXPECT_EQ(testing::pdfPageCount(runFile(4)), pages);

    h.ui().answerPrint(ui::PrintAnswer{0, 0, 0});  // no copies: nothing
    h.click("mnuPrint");
    EXPECT_EQ(printRuns, 4);
}

TEST_F(ResultWindows, FilePrintOfChartPages) {
    // Both charts shown: one question per chart, upper first, by y-axis title.
    controlForm(WindowKind::BothCharts, QStringLiteral("xbar-R 관리도"));
    // Answers in order: No to the upper chart, Yes to the lower, so exactly one run is made.
    h.ui().answerMessage(ui::Answer::No);
    h.ui().answerMessage(ui::Answer::Yes);
    h.click("mnuPrint");
    ASSERT_EQ(h.messages().size(), 2u);
    EXPECT_EQ(h.messages()[0].text, QStringLiteral("xbar 관리도를 인쇄하시겠습니까?"));
    EXPECT_EQ(h.messages()[1].text, QStringLiteral("R 관리도를 인쇄하시겠습니까?"));
    EXPECT_EQ(h.messages()[0].icon, ui::Icon::Information);
    // Charts are printed with no print dialog.
    EXPECT_EQ(h.ui().printDialogs(), 0);
    ASSERT_EQ(printRuns, 1);
    EXPECT_EQ(testing::pdfPageCount(runFile(1)), 1);

    // One chart shown: printed at once.
    controlForm(WindowKind::LowerChart, QStringLiteral("p 관리도"));
    h.click("mnuPrint");
    EXPECT_EQ(h.messages().size(), 2u);
    EXPECT_EQ(printRuns, 2);

    // A result window on its chart page, whatever the marks.
    state().DataChartSelected = false;
    dataChart(WindowKind::ChartAndTable, QStringLiteral("히스토그램"));
    h.click("mnuPrint");
    EXPECT_EQ(printRuns, 3);
    EXPECT_EQ(h.ui().printDialogs(), 0);

    // A control chart's data page goes through the print dialog.
    ControlForm* w = controlForm(WindowKind::UpperChart, QStringLiteral("np 관리도"), 200);
    w->ControlTab()->setCurrTab(1);
    h.ui().answerPrint(ui::PrintAnswer{1, 1, 1});
    h.click("mnuPrint");
    EXPECT_EQ(h.ui().printDialogs(), 1);
    ASSERT_EQ(printRuns, 4);
    EXPECT_EQ(testing::pdfPageCount(runFile(4)), 1);
}

TEST_F(ResultWindows, ChartPrintTakesTheMarkedChartOnly) {
    ControlForm* w = controlForm(WindowKind::BothCharts, QStringLiteral("xbar-R 관리도"));
    // With no mark, the chart print does nothing.
    state().ChartOneSelected = state().ChartTwoSelected = state().DataChartSelected = false;
    h.click("mnuChartPrint");
    EXPECT_EQ(printRuns, 0);
    // Marking chart one lets the next click print it.
    w->ChartOne_MouseUp(kRight, 2, 2);
    h.click("mnuChartPrint");
    EXPECT_EQ(printRuns, 1);
    // On the data page the mark no longer counts.
    w->ControlTab()->setCurrTab(1);
    h.click("mnuChartPrint");
    EXPECT_EQ(printRuns, 1);

    // A mark left on a chart this window hides prints nothing.
    ControlForm* lower = controlForm(WindowKind::LowerChart, QStringLiteral("c 관리도"));
    // Chart one is marked, but this window shows only chart two.
    state().ChartOneSelected = true;
    state().ChartTwoSelected = false;
    h.click("mnuChartPrint");
    EXPECT_EQ(printRuns, 1);
    // A key on chart two marks it like a right click, and the print then runs.
    lower->ChartTwo_KeyDown();
    h.click("mnuChartPrint");
    EXPECT_EQ(printRuns, 2);

    DataChart* d = dataChart(WindowKind::ChartOnly, QStringLiteral("산점도"));
    state().DataChartSelected = false;
    h.click("mnuChartPrint");
    EXPECT_EQ(printRuns, 2);
    // The result chart prints once it is marked by a right release.
    d->DataChartView_MouseUp(kRight, 2, 2);
    h.click("mnuChartPrint");
    EXPECT_EQ(printRuns, 3);
    EXPECT_TRUE(h.messages().empty());
}

TEST_F(ResultWindows, WindowCommandsDoNothingWithoutAWindow) {
    ControlForm* w = controlForm(WindowKind::BothCharts, QStringLiteral("xbar-R 관리도"));
    // A mark is left so that, with a window open, the chart commands would have something to act
    // on.
    w->ChartOne_MouseUp(kRight, 1, 1);
    ASSERT_TRUE(w->requestClose());
    // Closing the worksheet as well leaves no child at all.
    ASSERT_TRUE(h.main().childWindows().front()->requestClose());
    ASSERT_TRUE(h.main().childWindows().empty());
    h.ui().answerPrint(ui::PrintAnswer{0, 0, 1});
    h.ui().answerSaveFile(ui::FileAnswer{dir.filePath(QStringLiteral("nothing")), 0});
    // Answers are queued for every dialog, yet with no child window none of them is used.
    for (const char* tool : {"mnuPrint", "mnuWorkSheetPrint", "mnuChartPrint", "mnuGraphSave"})
        h.click(tool);
    EXPECT_EQ(h.ui().printDialogs(), 0);
    EXPECT_TRUE(h.ui().fileRequests().empty());
    EXPECT_TRUE(h.messages().empty());
    EXPECT_EQ(printRuns, 0);
}

}  // namespace
}  // namespace tarvo
