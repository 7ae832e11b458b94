// End-to-end runs of the capability study ("mnuPCR") and the descriptive statistics
// ("mnuBasicStat"): worksheet, dialog answers, result window, messages and session log.

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

#include "app/capability/capability_chart.h"
#include "app/capability/cpk_form.h"
#include "app/libbind/libbind.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_tab.h"
#include "platform/chart/chart2d.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "testing/harness.h"

namespace tarvo {
namespace {

using capability::ChartPoint;
using capability::drawnPoints;
using testing::Harness;

// Session-log lines and message texts, all compared by exact text. kStart is logged before the
// dialog opens, kDone after a shown window, kCancelled after some refusals, and kEntryCancelled
// when the dialog is dismissed. kEntryInvalid and kCheck are the text and title of the
// limit-refusal box.
const QString kStart = QStringLiteral("공정능력지수 분석이 시작되었습니다");
const QString kDone = QStringLiteral("공정능력지수 분석이 완료되었습니다");
const QString kCancelled = QStringLiteral("공정능력지수 분석이 취소되었습니다");
const QString kEntryCancelled = QStringLiteral("규격입력을 취소하였습니다");
const QString kEntryInvalid = QStringLiteral("규격값이 비어있거나 유효하지 않습니다");
const QString kCheck = QStringLiteral("자료 확인");

// One set of dialog answers. The defaults "0" and "0" match the limit boxes' initial texts. An
// Entry that sets no limits therefore reproduces an untouched dialog, which is refused because the
// two limits are equal.
struct Entry {
    enum Kind { Two, Upper, Lower } kind = Two;
    QString upper = QStringLiteral("0");
    QString lower = QStringLiteral("0");
    QString subsize;  // empty: no subgroups
};

// Fills the dialog as a user would: the type of limits, the limits, the subgroup option.
void enter(CpkForm& form, const Entry& entry) {
    // Upper and Lower click OneOpt before the side button, because the side buttons are enabled
    // only while OneOpt is checked.
    switch (entry.kind) {
        case Entry::Two:
            form.TwoOpt->click();
            break;
        case Entry::Upper:
            form.OneOpt->click();
            form.UpOpt->click();
            break;
        case Entry::Lower:
            form.OneOpt->click();
            form.LowOpt->click();
            break;
    }
    // Both boxes are always written, including the one a one-sided study ignores. This lets cases
    // put junk in the unused box and show that it is never read.
    form.Uppertxt->setText(entry.upper);
    form.Lowertxt->setText(entry.lower);
    // SubNo disables Subsize, so the size text is written only after SubYes has enabled the box.
    if (entry.subsize.isEmpty()) {
        form.SubNo->click();
    } else {
        form.SubYes->click();
        form.Subsize->setText(entry.subsize);
    }
}

// The last result window, or null.
DataChart* resultWindow(Harness& h) {
    // The loop keeps overwriting `found`, so the result is the last DataChart in childWindows
    // order. The worksheet is not a DataChart, so a session with no results gives null.
    DataChart* found = nullptr;
    for (ChildWindow* w : h.main().childWindows())
        if (auto* chart = qobject_cast<DataChart*>(w)) found = chart;
    return found;
}

// Runs "mnuPCR" on the block, answering the dialog with `entry` and OK; the new window or null.
DataChart* runStudy(Harness& h, const Entry& entry) {
    // The script is registered before the click, and the harness runs it when CpkForm is shown.
    // The OK click then either starts the study or is refused while the dialog stays up.
    h.ui().onForm(QStringLiteral("CpkForm"), [entry](QDialog& d) {
        auto& form = static_cast<CpkForm&>(d);
        enter(form, entry);
        form.CpkOk->click();
    });
    // A window is returned only if the count grew. A refusal therefore gives null even when an
    // earlier run left a DataChart open.
    const std::size_t before = h.main().childWindows().size();
    h.click(QStringLiteral("mnuPCR"));
    return h.main().childWindows().size() > before ? resultWindow(h) : nullptr;
}

// The cells down column 1 from row 1, selected top to bottom.
void fillAndSelect(Harness& h, const QStringList& cells) {
    // Rows start at 1. Five cells fill rows 1 to 5 of column 1 and select the block (1,1)-(1,5)
    // top to bottom.
    for (int i = 0; i < cells.size(); ++i) h.type(1, i + 1, cells[i]);
    h.selectBlock(1, 1, 1, static_cast<int>(cells.size()));
}

// Reading starts at row 1, so row 0, which holds the headings in the basic-statistics table, is
// left out. Rows past the last filled one come back as empty strings up to MaxRows.
QStringList columnTexts(const grid::Sheet& sheet, int col) {
    QStringList texts;
    for (int row = 1; row <= sheet.MaxRows(); ++row)
        texts << QString::fromStdString(sheet.text(col, row));
    return texts;
}

// For kWorkedExample, the mean is 10 and the sample variance is 0.1/4 = 0.025. Its moving ranges
// are 0.4, 0.2, 0.1 and 0.2, averaging 0.225. kOneToTen has mean 5.5 and range 9.
const QStringList kWorkedExample{"9.8", "10.2", "10.0", "9.9", "10.1"};
const QStringList kOneToTen{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};

class CapabilityRun : public ::testing::Test {
protected:
    Harness h;

    void column(int col, const QStringList& values) {
        for (int i = 0; i < values.size(); ++i) h.type(col, i + 1, values[i]);
    }
    DataChart* runStudy(const Entry& entry) { return tarvo::runStudy(h, entry); }
    DataChart* resultWindow() { return tarvo::resultWindow(h); }

    QStringList messageTexts() const {
        QStringList texts;
        for (const ui::MessageCall& m : h.messages()) texts << m.text;
        return texts;
    }
};

// Takes the x coordinates alone, for series whose heights depend on axis scaling.
std::vector<double> xs(const std::vector<ChartPoint>& points) {
    std::vector<double> out;
    for (const ChartPoint& p : points) out.push_back(p.x);
    return out;
}

// --- The study's table -------------------------------------------------------------------

TEST_F(CapabilityRun, TwoSidedWorkedExampleFillsTableFooterAndLog) {
    // With limits 10.5 and 9.5 the tolerance width is 1. The table's deviation 0.1682062585 is
    // √0.025 = 0.158114 divided by c4 = 0.9400 for five values, giving Pp = 1/(6·0.168206) =
    // 0.990847. Cp = 0.835556 matches the within sigma 0.225/1.128 = 0.199468. The mean sits
    // midway between the limits, so the upper and lower indices equal the two-sided ones.
    fillAndSelect(h, kWorkedExample);
    runStudy({Entry::Two, "10.5", "9.5"});

    DataChart* w = resultWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->kind(), WindowKind::ChartAndTable);
    EXPECT_EQ(w->caption(), QStringLiteral("공정능력분석"));
    EXPECT_EQ(w->DataChartTab()->CurrTab(), 0);
    EXPECT_EQ(h.main().activeChild(), w);
    const grid::Sheet& sheet = w->dataSheet();
    EXPECT_EQ(sheet.MaxCols(), 2);
    EXPECT_EQ(columnTexts(sheet, 1),
              (QStringList{"표본의 크기", "평균", "분산", "표준편차", "Cp", "Cpk", "Cpu", "Cpl",
                           "Pp", "Ppk", "Ppu", "Ppl", "부적합품률(ppm)", "잠재 부적합품률(ppm)",
                           "장기 시그마수준", "단기 시그마수준"}));
    // The long-term sigma level 2.972541 is 3 × Ppk, and the short-term level adds 1.5. No value
    // lies outside 9.5–10.5, so the observed rate is 0 ppm. The potential 2953.46 ppm is two
    // normal tails at 0.5/0.168206 = 2.9725 sigmas, 1476.73 ppm each.
    EXPECT_EQ(columnTexts(sheet, 2),
              (QStringList{"5", "10", "0.025", "0.1682062585", "0.83555554", "0.83555554",
                           "0.83555554", "0.83555554", "0.990847", "0.990847", "0.990847",
                           "0.990847", "0 ppm", "2953.46 ppm", "2.972541", "4.472541"}));
    EXPECT_EQ(sheet.ColWidth(1), 25);
    EXPECT_EQ(sheet.ColWidth(2), 30);
    EXPECT_EQ(sheet.RowHeight(16), 15);
    EXPECT_EQ(sheet.format(2, 3).TypeHAlign, grid::kAlignRight);
    EXPECT_EQ(sheet.format(1, 3).FontSize, 11);

    // The chart is read through a const view. The footer rounds to six significant digits, so
    // 0.83555554 shows as 0.835556.
    const chart::Chart2D& c = std::as_const(*w->DataChartView()).Chart();
    EXPECT_EQ(c.Header.Text, QStringLiteral("공정능력분석"));
    EXPECT_EQ(c.Header.Font.Size, 12);
    EXPECT_EQ(c.Footer.Text,
              QStringLiteral("Cp : 0.835556   Cpk : 0.835556   Pp : 0.990847   Ppk : 0.990847"));
    EXPECT_EQ(c.Footer.Font.Size, 12);

    // Only the last two log lines are compared, because the harness may have logged earlier lines.
    EXPECT_EQ(h.log().mid(h.log().size() - 2), (QStringList{kStart, kDone}));
    EXPECT_TRUE(h.messages().empty());
    // The accepted limits are handed back in the main window's state: upper in DlgParam0, lower in
    // DlgParam1.
    EXPECT_EQ(h.main().state().DlgParam0, 10.5);
    EXPECT_EQ(h.main().state().DlgParam1, 9.5);
}

// A subgroup size of 3 splits the six values into {10.1, 9.9, 10.0} and {10.2, 9.8, 10.4}, with
// deviations 0.1 and 0.305505. Their mean 0.202753 divided by c4 = 0.8862 gives 0.228791, and Cp =
// 0.8/(6·0.228791) = 0.582779. Only 10.4 lies outside 9.5–10.3, so one value in six gives
// 166666.67 ppm. The mean 10.0667 is nearer the upper limit, so Cpk equals Cpu.
TEST_F(CapabilityRun, SubgroupWorkedExampleEstimatesSigmaWithinFromRuns) {
    fillAndSelect(h, {"10.1", "9.9", "10.0", "10.2", "9.8", "10.4"});
    runStudy({Entry::Two, "10.3", "9.5", "3"});

    DataChart* w = resultWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(columnTexts(w->dataSheet(), 2),
              (QStringList{"6", "10.0666666667", "0.0466666667", "0.2270359328", "0.58277944",
                           "0.33995467", "0.33995467", "0.82560421", "0.58727855", "0.34257915",
                           "0.34257915", "0.83197795", "166666.67 ppm", "158317.98 ppm",
                           "1.02773746", "2.52773746"}));
}

// The Upper case puts "abc" in the lower box, and the Lower case leaves the upper box empty. The
// two-sided check refuses both of those texts, so a shown window proves the absent side's box was
// ignored.
TEST_F(CapabilityRun, OneSidedTablesShowTheOneSidedIndices) {
    struct Case {
        Entry entry;
        QString sideLabel;
    };
    const Case cases[] = {{{Entry::Upper, "10.5", "abc"}, "Cpu"},
                          {{Entry::Lower, "", "9.5"}, "Cpl"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sideLabel.toStdString());
        // Each case gets its own Harness, so the log, messages and windows of one case cannot
        // carry into the next.
        Harness run;
        fillAndSelect(run, kWorkedExample);
        DataChart* w = tarvo::runStudy(run, c.entry);
        ASSERT_NE(w, nullptr);
        // A one-sided table has thirteen rows. Only the present side's index appears, under its
        // own name, and Cp shows "*" in the table and 0 in the footer. The potential rate 1476.73
        // ppm is one tail of the two-sided 2953.46.
        EXPECT_EQ(columnTexts(w->dataSheet(), 1),
                  (QStringList{"표본의 크기", "평균", "분산", "표준편차", "Cp", c.sideLabel, "Cpk",
                               "Pp", "Ppk", "부적합품률(ppm)", "잠재 부적합품률(ppm)",
                               "장기 시그마수준", "단기 시그마수준"}));
        // Symmetric data: both sides give the same numbers.
        EXPECT_EQ(
            columnTexts(w->dataSheet(), 2),
            (QStringList{"5", "10", "0.025", "0.1682062585", "*", "0.83555554", "0.83555554",
                         "0.990847", "0.990847", "0 ppm", "1476.73 ppm", "2.972541", "4.472541"}));
        EXPECT_EQ(std::as_const(*w->DataChartView()).Chart().Footer.Text,
                  QStringLiteral("Cp : 0   Cpk : 0.835556   Pp : 0.990847   Ppk : 0.990847"));
        // The absent side's box is not read, and its slot holds 0.
        EXPECT_EQ(c.entry.kind == Entry::Upper ? run.main().state().DlgParam1
                                               : run.main().state().DlgParam0,
                  0);
    }
}

// --- The chart -----------------------------------------------------------------------------

TEST_F(CapabilityRun, ChartOfOneToTenHasClassesCurveLinesValuesAndLabels) {
    // Ten values spread over six classes. The range 9 divided by 5 gives a class width of 1.8, so
    // the midpoints run from the minimum 1 to the maximum 10. The counts sum to the ten values.
    fillAndSelect(h, kOneToTen);
    runStudy({Entry::Two, "10.5", "0.5"});
    DataChart* w = resultWindow();
    ASSERT_NE(w, nullptr);
    const chart::Chart2D& c = std::as_const(*w->DataChartView()).Chart();

    // Histogram: bars at the class midpoints, cyan, and the midpoints as the x axis' texts.
    EXPECT_EQ(c.ChartGroups(1).ChartType, chart::kChartTypeBar);
    const std::vector<ChartPoint> bars = drawnPoints(c, 1, 1);
    ASSERT_EQ(bars.size(), 6u);
    const double mids[] = {1, 2.8, 4.6, 6.4, 8.2, 10};
    const double counts[] = {1, 2, 2, 2, 2, 1};
    QStringList labelTexts;
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(bars[i].x, mids[i], 1e-12);
        EXPECT_EQ(bars[i].y, counts[i]);
    }
    for (const chart::ValueLabel& l : c.Axes(1).ValueLabels) labelTexts << l.Text;
    EXPECT_EQ(labelTexts, (QStringList{"1", "2.8", "4.6", "6.4", "8.2", "10"}));
    EXPECT_EQ(c.Axes(1).AnnotationMode, chart::kAnnotateValueLabels);
    EXPECT_EQ(c.ChartGroups(1).StyleOf(1).Fill.Color, QColor(0, 255, 255));

    // Both value axes run from 0 to 1.001 × the tallest bar; the second is hidden.
    EXPECT_DOUBLE_EQ(c.AxisMax(2), 2.002);
    EXPECT_DOUBLE_EQ(c.AxisMax(3), 2.002);
    EXPECT_EQ(c.AxisMin(2), 0);
    EXPECT_FALSE(c.Axes(3).AxisShowing);

    // The curve: points 1 to 161 of its own series, from x̄ − 4σ to x̄ + 4σ, peaking at x̄.
    const std::vector<ChartPoint> curve = drawnPoints(c, 2, capability::kCurveSeries);
    ASSERT_EQ(curve.size(), 161u);
    EXPECT_EQ(c.ChartGroups(2).Data.NumPoints(capability::kCurveSeries), 161);
    EXPECT_NEAR(c.ChartGroups(2).Data.X(capability::kCurveSeries, 1), -6.9505, 1e-4);
    EXPECT_NEAR(c.ChartGroups(2).Data.X(capability::kCurveSeries, 161), 17.9505, 1e-4);
    EXPECT_NEAR(curve.front().x, -6.9505, 1e-4);
    EXPECT_NEAR(curve.back().x, 17.9505, 1e-4);
    EXPECT_NEAR(curve[80].x, 5.5, 1e-12);
    EXPECT_NEAR(curve[80].y, 1.3977, 1e-4);

    // Limit lines and the centre line, from the foot to the top of the axis.
    const std::vector<ChartPoint> usl = drawnPoints(c, 2, capability::kUslSeries);
    ASSERT_EQ(usl.size(), 3u);
    EXPECT_EQ(xs(usl), (std::vector<double>{10.5, 10.5, 10.5}));
    EXPECT_DOUBLE_EQ(usl[1].y, 0.98 * 2.002);
    EXPECT_DOUBLE_EQ(usl[2].y, 2.002);
    EXPECT_EQ(xs(drawnPoints(c, 2, capability::kLslSeries)), (std::vector<double>{0.5, 0.5, 0.5}));
    const std::vector<ChartPoint> centre = drawnPoints(c, 2, capability::kCentreSeries);
    EXPECT_EQ(xs(centre), (std::vector<double>{5.5, 5.5, 5.5}));
    EXPECT_DOUBLE_EQ(centre[1].y, 0.1 * 2.002);

    // Every value as a circle half a count high, and the mean mark from 0 to 1.
    const std::vector<ChartPoint> values = drawnPoints(c, 2, capability::kValueSeries);
    ASSERT_EQ(values.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(values[i].x, double(i + 1));
    EXPECT_EQ(values[3].y, 0.5);
    const std::vector<ChartPoint> mean = drawnPoints(c, 2, capability::kMeanSeries);
    ASSERT_EQ(mean.size(), 2u);
    EXPECT_EQ(mean[0].x, 5.5);
    EXPECT_EQ(mean[0].y, 0);
    EXPECT_EQ(mean[1].y, 1);

    // Styles by the chart's codes.
    const chart::ChartGroup& g = c.ChartGroups(2);
    for (int s : {1, 2, 3, 4}) {
        EXPECT_EQ(g.StyleOf(s).Line.Color, QColor(255, 0, 0)) << s;
        EXPECT_EQ(g.StyleOf(s).SymBol.Shape, chart::kSymbolNone) << s;
    }
    EXPECT_EQ(g.StyleOf(4).Line.Pattern, chart::kLineShortDash);
    EXPECT_EQ(g.StyleOf(5).SymBol.Shape, chart::kSymbolCircle);
    EXPECT_EQ(g.StyleOf(5).SymBol.Color, QColor(0, 0, 255));
    EXPECT_EQ(g.StyleOf(5).SymBol.Size, 5);
    EXPECT_EQ(g.StyleOf(5).Line.Pattern, chart::kLineNone);
    EXPECT_EQ(g.StyleOf(6).Line.Pattern, chart::kLineSolid);
    EXPECT_EQ(g.StyleOf(6).Line.Width, 2);

    // Labels on the second point of the limit lines and the top of the mean mark.
    struct Expected {
        const char* name;
        const char* text;
        int series;
        ChartPoint at;
        int placement;
    };
    const Expected labels[] = {{"Label2", "규격상한: 10.5", 2, {10.5, 0.98 * 2.002}, 34},
                               {"Label1", "규격하한: 0.5", 3, {0.5, 0.98 * 2.002}, 33},
                               {"Label3", "평균:5.5", 6, {5.5, 1}, 0}};
    ASSERT_EQ(c.ChartLabels.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const chart::ChartLabel& l = c.ChartLabels[i];
        SCOPED_TRACE(labels[i].name);
        EXPECT_EQ(l.Name, QString::fromUtf8(labels[i].name));
        EXPECT_EQ(l.Text, QString::fromUtf8(labels[i].text));
        EXPECT_EQ(l.AttachDataIndex.Group, 2);
        EXPECT_EQ(l.AttachDataIndex.Series, labels[i].series);
        EXPECT_EQ(l.AttachDataIndex.Point, 2);
        EXPECT_EQ(l.Anchor, labels[i].placement);
        EXPECT_DOUBLE_EQ(g.Data.X(l.AttachDataIndex.Series, l.AttachDataIndex.Point),
                         labels[i].at.x);
        EXPECT_DOUBLE_EQ(g.Data.Y(l.AttachDataIndex.Series, l.AttachDataIndex.Point),
                         labels[i].at.y);
    }

    // The x range holds the whole curve.
    EXPECT_LE(c.AxisMin(1), -6.9505);
    EXPECT_GE(c.AxisMax(1), 17.9505);
}

// 125 diameters near 74 mm: the histogram, the curve and both limits fill the plot, rather than
// a sliver in a range widened by a part of the values themselves.
TEST_F(CapabilityRun, MeasurementsFarFromZeroFillThePlot) {
    // Since 37 and 21 share no factor, (i·37) % 21 visits every residue 0..20 as i runs. The
    // diameters therefore range from 73.980 to 74.020 in steps of 0.002.
    QStringList diameters;
    for (int i = 0; i < 125; ++i)
        diameters << QString::number(74.0 + 0.002 * ((i * 37) % 21 - 10), 'f', 3);
    fillAndSelect(h, diameters);
    DataChart* w = runStudy({Entry::Two, "74.05", "73.95"});
    ASSERT_NE(w, nullptr);
    const chart::Chart2D& c = std::as_const(*w->DataChartView()).Chart();
    const std::vector<ChartPoint> curve = drawnPoints(c, 2, capability::kCurveSeries);
    ASSERT_FALSE(curve.empty());
    // lo and hi cover both the limits and the curve's ends. The axis may exceed that span by less
    // than half its width, which a range stretched toward zero would break.
    const double lo = std::min(73.95, curve.front().x);
    const double hi = std::max(74.05, curve.back().x);
    EXPECT_LE(c.AxisMin(1), lo);
    EXPECT_GE(c.AxisMax(1), hi);
    // What the chart shows beyond the picture is a small margin, not most of the plot.
    EXPECT_LT(c.AxisMax(1) - c.AxisMin(1), 1.5 * (hi - lo));
}

TEST_F(CapabilityRun, OneSidedChartsLeaveOutTheMissingLimit) {
    struct Case {
        Entry entry;
        int missingSeries;
        const char* missingLabel;
        double centre;
    };
    // In the Upper case the lower box holds "0" but is not a limit, so no LSL line or label is
    // drawn. The centre line is expected at 5 in the Upper case and at 15 in the Lower case.
    const Case cases[] = {{{Entry::Upper, "10", "0"}, capability::kLslSeries, "Label1", 5},
                          {{Entry::Lower, "0", "10"}, capability::kUslSeries, "Label2", 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missingLabel);
        Harness run;
        fillAndSelect(run, kOneToTen);
        DataChart* w = tarvo::runStudy(run, c.entry);
        ASSERT_NE(w, nullptr);
        const chart::Chart2D& chart = std::as_const(*w->DataChartView()).Chart();
        EXPECT_TRUE(drawnPoints(chart, 2, c.missingSeries).empty());
        // The label series show kUslSeries = 2 and kLslSeries = 3. Five minus the missing series
        // therefore names the limit line that remains.
        EXPECT_EQ(drawnPoints(chart, 2, 5 - c.missingSeries).size(), 3u);
        EXPECT_EQ(xs(drawnPoints(chart, 2, capability::kCentreSeries)),
                  (std::vector<double>{c.centre, c.centre, c.centre}));
        QStringList names;
        for (const chart::ChartLabel& l : chart.ChartLabels) names << l.Name;
        EXPECT_FALSE(names.contains(QString::fromUtf8(c.missingLabel)));
        // The two labels left are the present limit's label and the mean's label.
        EXPECT_EQ(names.size(), 2);
        // The range reaches the centre line on the open side.
        EXPECT_LE(chart.AxisMin(1), std::min(c.centre, -6.9505));
        EXPECT_GE(chart.AxisMax(1), std::max(c.centre, 17.9505));
    }
}

TEST_F(CapabilityRun, DrawnChartBreaksEachLineSeriesAtItsOwnPoints) {
    fillAndSelect(h, kOneToTen);
    runStudy({Entry::Two, "10.5", "0.5"});
    DataChart* w = resultWindow();
    ASSERT_NE(w, nullptr);
    chart::ChartView& view = *w->DataChartView();
    // Refresh builds the drawing's plottables, which the loop then inspects per series.
    view.Refresh();
    // Each line series is one unbroken run of points on the drawing: the others' holes never
    // join it to a stray point.
    const int sizes[] = {161, 3, 3, 3, 10, 2};
    for (int s = 1; s <= capability::kLineSeriesCount; ++s) {
        QCPAbstractPlottable* plottable = view.SeriesPlottable(2, s);
        ASSERT_NE(plottable, nullptr) << s;
        QCPPlottableInterface1D* points = plottable->interface1D();
        ASSERT_NE(points, nullptr) << s;
        // A point counts as drawn when neither its key nor its value is NaN. A run starts at each
        // drawn point that follows a gap or begins the data, so a series that is split or joined
        // to a stray point shows more than one run.
        int drawn = 0, runs = 0;
        bool inRun = false;
        for (int i = 0; i < points->dataCount(); ++i) {
            const bool point =
                !std::isnan(points->dataMainKey(i)) && !std::isnan(points->dataMainValue(i));
            drawn += point;
            if (point && !inRun) ++runs;
            inRun = point;
        }
        EXPECT_EQ(drawn, sizes[s - 1]) << s;
        EXPECT_EQ(runs, 1) << s;
    }
}

// The block (2,3)-(1,1) reads column 2 bottom-up (4, 3) and then column 1 bottom-up (2, 1),
// skipping "x" and the empty cell. Whole columns dragged from 2 to 1 read column 2 first, top
// down. Rows dragged from 3 to 1 read columns left to right, each from the bottom up.
TEST(CapabilityReading, BlockIsPooledColumnByColumnInTheDragDirection) {
    struct Case {
        const char* name;
        std::function<void(Harness&)> select;
        std::vector<double> values;
    };
    // Column 1 holds 1, x, 2 and column 2 holds 3, (empty), 4.
    const Case cases[] = {
        {"block dragged up and left", [](Harness& h) { h.selectBlock(2, 3, 1, 1); }, {4, 3, 2, 1}},
        {"whole columns dragged left", [](Harness& h) { h.selectColumns(2, 1); }, {3, 4, 1, 2}},
        {"one whole column", [](Harness& h) { h.selectColumns(2, 2); }, {3, 4}},
        {"whole rows dragged up", [](Harness& h) { h.selectRows(3, 1); }, {2, 1, 4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.fill(1, 1, {{"1", "3"}, {"x", ""}, {"2", "4"}});
        c.select(h);
        // The worksheet is always present. A result window is added only when at least three
        // values reach the study.
        const std::size_t expectedWindows = c.values.size() >= 3 ? 2 : 1;
        DataChart* w = runStudy(h, {Entry::Two, "10", "-10"});
        EXPECT_EQ(h.main().childWindows().size(), expectedWindows);
        if (!w) {
            // Two values: the study refuses them, having read both.
            ASSERT_EQ(h.messages().size(), 1u);
            EXPECT_EQ(h.messages()[0].text, QStringLiteral("전체자료의 수가 너무 적습니다"));
            continue;
        }
        const chart::Chart2D& chart = std::as_const(*w->DataChartView()).Chart();
        EXPECT_EQ(xs(drawnPoints(chart, 2, capability::kValueSeries)), c.values);
    }
}

// --- Refusals --------------------------------------------------------------------------------

TEST_F(CapabilityRun, StudyRefusalsLeaveNoWindowAndLogTheirCancelLine) {
    // cancelLine marks refusals that log kCancelled after kStart; the equal-data and too-few
    // refusals add no line. A single "4" gets the equal-data message rather than the too-few one.
    // Values differing by 1e-6 are refused as unusable.
    struct Case {
        QStringList cells;
        QString subsize;
        QString message;
        bool cancelLine;
    };
    const Case cases[] = {
        {{"a", "b"}, "", "유효한 자료를 입력하세요", true},
        {{"4"}, "", "전체자료가 동일하여 분석을 수행할 수 없습니다", false},
        {{"4", "4", "4"}, "", "전체자료가 동일하여 분석을 수행할 수 없습니다", false},
        {{"4", "5"}, "", "전체자료의 수가 너무 적습니다", false},
        {{"1.000001", "1.000002", "1.000003"},
         "",
         "선택된 자료로는 분석을 수행할 수 없습니다",
         true},
        // Runs each without spread leave no within-subgroup sigma to divide by.
        {{"1", "1", "1", "2", "2", "2"}, "3", "선택된 자료로는 분석을 수행할 수 없습니다", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells.join(' ').toStdString());
        Harness run;
        fillAndSelect(run, c.cells);
        // Limits of 10 and −10 pass the dialog, so each message comes from the study itself.
        EXPECT_EQ(tarvo::runStudy(run, {Entry::Two, "10", "-10", c.subsize}), nullptr);
        ASSERT_EQ(run.messages().size(), 1u);
        EXPECT_EQ(run.messages()[0].text, c.message);
        EXPECT_EQ(run.messages()[0].title, kCheck);
        EXPECT_EQ(run.messages()[0].icon, ui::Icon::Warning);
        EXPECT_EQ(run.main().childWindows().size(), 1u) << "only the worksheet";
        QStringList expected{kStart};
        if (c.cancelLine) expected << kCancelled;
        EXPECT_EQ(run.log().mid(run.log().indexOf(kStart)), expected);
    }
}

// The first click meets an empty sheet, and the second meets a single selected cell. Each gets its
// own message before any dialog, with no start line and no new window, for both tools.
TEST_F(CapabilityRun, EmptySheetOrNoBlockIsRefusedBeforeTheDialog) {
    for (const char* tool : {"mnuPCR", "mnuBasicStat"}) {
        SCOPED_TRACE(tool);
        Harness run;
        run.click(QString::fromLatin1(tool));
        run.type(1, 1, QStringLiteral("5"));
        run.selectCell(1, 1);
        run.click(QString::fromLatin1(tool));
        QStringList texts;
        for (const ui::MessageCall& m : run.messages()) texts << m.text;
        EXPECT_EQ(texts, (QStringList{"유효한 자료를 입력하세요", "유효한 자료를 선택하세요"}));
        EXPECT_TRUE(run.ui().formsShown().isEmpty());
        EXPECT_FALSE(run.main().sessionText().contains(QStringLiteral("시작되었습니다")));
        EXPECT_EQ(run.main().childWindows().size(), 1u);
    }
}

// All cases run within one open dialog. Each refused OK shows one message, leaves the result
// Rejected and keeps the typed texts, and Cancel finally ends the session. The two size cases use
// valid limits 9 and 1, so only the size is at fault.
TEST_F(CapabilityRun, DialogRefusesBadLimitsAndSizesAndStaysOpenUntilCancel) {
    fillAndSelect(h, {"1", "2", "3", "4", "5", "6"});
    struct Case {
        Entry entry;
        QString message;
    };
    const QString sizeMessage = QStringLiteral("부분군 크기는 2 이상 6 이하의 정수이어야 합니다");
    const std::vector<Case> cases = {
        {{Entry::Two, "0", "0"}, kEntryInvalid},      // the initial texts: LSL = USL
        {{Entry::Two, "5", "7"}, kEntryInvalid},      // LSL above USL
        {{Entry::Two, "", "1"}, kEntryInvalid},       // empty upper limit
        {{Entry::Two, "9", "1a"}, kEntryInvalid},     // a lower limit that is not a number
        {{Entry::Upper, "abc", "1"}, kEntryInvalid},  // upper only: the upper box is read
        {{Entry::Lower, "9", ""}, kEntryInvalid},     // lower only: the lower box is read
        {{Entry::Two, "9", "1", "2.5"}, sizeMessage}, {{Entry::Two, "9", "1", "7"}, sizeMessage},
    };
    bool stayedOpen = true;
    h.ui().onForm(QStringLiteral("CpkForm"), [&](QDialog& d) {
        auto& form = static_cast<CpkForm&>(d);
        for (const Case& c : cases) {
            enter(form, c.entry);
            form.CpkOk->click();
            stayedOpen = stayedOpen && d.result() == QDialog::Rejected &&
                         form.Uppertxt->text() == c.entry.upper;
        }
        form.CpkCancle->click();
    });
    // Setting 42 beforehand makes the final 0 show that a refused OK writes the limit slots.
    h.main().state().DlgParam0 = 42;
    h.click(QStringLiteral("mnuPCR"));

    EXPECT_TRUE(stayedOpen);
    QStringList expected;
    for (const Case& c : cases) expected << c.message;
    EXPECT_EQ(messageTexts(), expected);
    for (const ui::MessageCall& m : h.messages()) {
        EXPECT_EQ(m.title, kCheck);
        EXPECT_EQ(m.icon, ui::Icon::Warning);
    }
    // A refused OK has already reset the limit slots.
    EXPECT_EQ(h.main().state().DlgParam0, 0);
    EXPECT_EQ(h.log().mid(h.log().indexOf(kStart)), (QStringList{kStart, kEntryCancelled}));
    EXPECT_EQ(h.main().childWindows().size(), 1u);
}

// The first run changes every control and closes the dialog. The second run checks that a fresh
// dialog opens in its designed state: two-sided, side buttons disabled with Up selected, both
// limits "0", no subgroups, and size and spin at 5.
TEST_F(CapabilityRun, CloseBoxCancelsAndTheNextRunStartsFromTheDesignedState) {
    fillAndSelect(h, {"1", "2", "3"});
    h.ui().onForm(QStringLiteral("CpkForm"), [](QDialog& d) {
        auto& form = static_cast<CpkForm&>(d);
        enter(form, {Entry::Lower, "3", "7", "4"});
        d.reject();  // the close box
    });
    bool initial = false;
    h.ui().onForm(QStringLiteral("CpkForm"), [&](QDialog& d) {
        auto& f = static_cast<CpkForm&>(d);
        initial = f.windowTitle() == QStringLiteral("규격 입력") && f.TwoOpt->isChecked() &&
                  !f.OneOpt->isChecked() && f.UpOpt->isChecked() && !f.UpOpt->isEnabled() &&
                  !f.LowOpt->isEnabled() && f.Uppertxt->text() == "0" &&
                  f.Lowertxt->text() == "0" && f.Uppertxt->isEnabled() && f.Lowertxt->isEnabled() &&
                  f.SubNo->isChecked() && f.Subsize->text() == "5" && f.Subsize->isEnabled() &&
                  f.UpDown->value() == 5;
        f.CpkCancle->click();
    });
    // Because 42 survives both runs, neither cancel writes the lower-limit slot.
    h.main().state().DlgParam1 = 42;
    h.click(QStringLiteral("mnuPCR"));
    h.click(QStringLiteral("mnuPCR"));
    EXPECT_TRUE(initial);
    EXPECT_EQ(h.log().mid(h.log().indexOf(kStart)),
              (QStringList{kStart, kEntryCancelled, kStart, kEntryCancelled}));
    EXPECT_EQ(h.main().state().DlgParam1, 42) << "cancel leaves the hand-back alone";
    EXPECT_TRUE(h.messages().empty());
}

TEST_F(CapabilityRun, DialogControlsFollowTheirClicksFocusAndSpinButton) {
    fillAndSelect(h, {"1", "2", "3"});
    h.ui().onForm(QStringLiteral("CpkForm"), [](QDialog& d) {
        auto& f = static_cast<CpkForm&>(d);
        auto focusOut = [](QLineEdit* box) {
            QFocusEvent out(QEvent::FocusOut);
            QCoreApplication::sendEvent(box, &out);
        };
        // Side buttons and limit boxes follow the option clicks. Returning to two sides keeps the
        // last side choice, and clicking a side button selects one-sided limits again.
        f.OneOpt->click();
        EXPECT_TRUE(f.UpOpt->isEnabled() && f.LowOpt->isEnabled() && f.UpOpt->isChecked());
        EXPECT_TRUE(f.Uppertxt->isEnabled());
        EXPECT_FALSE(f.Lowertxt->isEnabled());
        f.LowOpt->click();
        EXPECT_TRUE(f.LowOpt->isChecked() && !f.UpOpt->isChecked());
        EXPECT_FALSE(f.Uppertxt->isEnabled());
        EXPECT_TRUE(f.Lowertxt->isEnabled());
        f.TwoOpt->click();
        EXPECT_TRUE(f.TwoOpt->isChecked() && !f.OneOpt->isChecked());
        EXPECT_FALSE(f.UpOpt->isEnabled() || f.LowOpt->isEnabled());
        EXPECT_TRUE(f.LowOpt->isChecked()) << "the side is kept";
        EXPECT_TRUE(f.Uppertxt->isEnabled() && f.Lowertxt->isEnabled());
        f.UpOpt->setEnabled(true);
        f.UpOpt->click();
        EXPECT_TRUE(f.OneOpt->isChecked() && f.UpOpt->isChecked());

        f.SubYes->click();
        EXPECT_TRUE(f.CpkHasSubgroups && f.Subsize->isEnabled());
        f.SubNo->click();
        EXPECT_FALSE(f.CpkHasSubgroups || f.Subsize->isEnabled());

        // Limit boxes: an empty text becomes "0" on leaving; anything else stays.
        f.Uppertxt->setText("");
        focusOut(f.Uppertxt);
        EXPECT_EQ(f.Uppertxt->text(), "0");
        f.Lowertxt->setText("x1");
        focusOut(f.Lowertxt);
        EXPECT_EQ(f.Lowertxt->text(), "x1");

        // Size box and spin button.
        struct SizeCase {
            const char* typed;
            int spin;
            const char* afterFocusLoss;
        };
        // Each row gives the text typed, the spin value expected after its last keystroke, and the
        // text after focus leaves the box. The spin carries over from earlier rows, so "2", "1",
        // "abc" and "2.5" leave it at 7. "1" and "abc" become "2" on leaving, and "3.5" becomes
        // "4".
        const SizeCase sizes[] = {{"7", 7, "7"},   {"2", 7, "2"},     {"1", 7, "2"},
                                  {"abc", 7, "2"}, {"2.5", 7, "2.5"}, {"9b", 9, "9b"},
                                  {"3.5", 4, "4"}};
        for (const SizeCase& s : sizes) {
            // Typed a character at a time.
            const QString typed = QString::fromLatin1(s.typed);
            for (int n = 1; n <= typed.size(); ++n) f.Subsize->setText(typed.left(n));
            EXPECT_EQ(f.UpDown->value(), s.spin) << s.typed;
            focusOut(f.Subsize);
            EXPECT_EQ(f.Subsize->text(), s.afterFocusLoss) << s.typed;
        }
        // The spin stood at 4 after the last row, so one step down writes "3" into the box. The
        // two setValue calls show the spin clamps to 2..99999.
        f.UpDown->stepDown();
        EXPECT_EQ(f.Subsize->text(), "3");
        f.UpDown->setValue(1);
        EXPECT_EQ(f.UpDown->value(), 2);
        f.UpDown->setValue(100000);
        EXPECT_EQ(f.UpDown->value(), 99999);
        f.CpkCancle->click();
    });
    h.click(QStringLiteral("mnuPCR"));
    // An empty unscriptedForms list shows that only the scripted CpkForm opened.
    EXPECT_TRUE(h.ui().unscriptedForms().isEmpty());
}

TEST_F(CapabilityRun, MissingLibraryShowsTheBindingMessageAndNoWindow) {
    // Pointing the library folder at an empty directory makes binding fail. The study then shows
    // one message naming the library file, creates no window, and logs kStart followed by
    // kCancelled.
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    libbind::setLibraryFolder(empty.path().toStdString());
    fillAndSelect(h, kWorkedExample);
    runStudy({Entry::Two, "10.5", "9.5"});
    // Descriptive statistics need no library: they still work without it.
    h.main().activateChild(h.main().childWindows().front());
    h.click(QStringLiteral("mnuBasicStat"));
    // The folder and bindings are restored so that later runs bind afresh.
    libbind::setLibraryFolder("");
    libbind::resetBindings();

    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_TRUE(h.messages()[0].text.contains(QStringLiteral("libTarvoLIB.so")));
    EXPECT_EQ(h.messages()[0].title, kCheck);
    ASSERT_EQ(h.main().childWindows().size(), 2u);
    EXPECT_EQ(h.main().childWindows().back()->kind(), WindowKind::TableOnly);
    EXPECT_EQ(h.log().mid(h.log().indexOf(kStart), 2), (QStringList{kStart, kCancelled}));
}

// --- Descriptive statistics --------------------------------------------------------------------

const QString kStatStart = QStringLiteral("기초통계량 계산이 시작되었습니다");
// kStatDone ends a shown statistics run. kCaution is the warning shown when three or fewer values
// are used.
const QString kStatDone = QStringLiteral("기초통계량 계산이 완료되었습니다");
const QString kCaution = QStringLiteral(
    "분석에 사용된 자료가 셋 이하로서 일부의 통계량을 사용하는데 주의하시기 바랍니다");

TEST_F(CapabilityRun, BasicStatisticsFillATableOnlyWindow) {
    // Text and empty cells are skipped; the block is dragged bottom-up.
    column(2, {"3", "", "abc", "1", "4", "2"});
    h.selectBlock(2, 6, 2, 1);
    h.click(QStringLiteral("mnuBasicStat"));

    DataChart* w = resultWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->kind(), WindowKind::TableOnly);
    EXPECT_EQ(w->caption(), QStringLiteral("기초통계량"));
    // The chart tab is disabled and the table tab is current, since this window has no chart.
    EXPECT_FALSE(w->DataChartTab()->TabEnabled(0));
    EXPECT_EQ(w->DataChartTab()->CurrTab(), 1);
    const grid::Sheet& sheet = w->dataSheet();
    EXPECT_EQ(sheet.MaxCols(), 2);
    EXPECT_EQ(sheet.text(1, 0), "기초통계량");
    EXPECT_EQ(sheet.text(2, 0), "계산결과");
    // For n = 4 with mean 2.5, the variance is 5/3 = 1.666667. The quartiles sit at positions
    // (n+1)/4 = 1.25 and 3.75 of the sorted values 1..4, and the IQR is 2.5. CV = 1.290994/2.5 =
    // 51.639778%, and the sum is 10.
    EXPECT_EQ(columnTexts(sheet, 1),
              (QStringList{"표본의 크기", "평균", "분산", "표준편차", "중앙값(중위수)", "최대값",
                           "최소값", "범위", "1사분위수", "3사분위수", "사분위수 범위(IQR)",
                           "변동계수(CV)", "총 합계"}));
    EXPECT_EQ(columnTexts(sheet, 2),
              (QStringList{"4", "2.5", "1.666667", "1.290994", "2.5", "4", "1", "3", "1.25", "3.75",
                           "2.5", "51.639778%", "10"}));
    EXPECT_EQ(sheet.ColWidth(1), 15);
    EXPECT_EQ(sheet.RowHeight(13), 15);
    EXPECT_EQ(sheet.format(1, 5).TypeHAlign, grid::kAlignLeft);
    EXPECT_EQ(sheet.format(2, 5).TypeHAlign, grid::kAlignRight);
    EXPECT_EQ(sheet.format(2, 5).FontSize, 10);
    EXPECT_TRUE(h.messages().empty()) << "no caution for four values";
    EXPECT_EQ(h.log().mid(h.log().indexOf(kStatStart)), (QStringList{kStatStart, kStatDone}));
}

TEST_F(CapabilityRun, BasicStatisticsOfFewValuesCautionOrRefuse) {
    struct Case {
        QStringList cells;
        QString message;
        QString title;
        QStringList logAfterStart;
        bool window;
    };
    // With two values, the caution appears under its own title, yet kStatDone is logged and the
    // window is made. With no numbers, the cancel line is logged. With one number, the too-few
    // message (compared with its trailing comma) adds no log line after the start.
    const Case cases[] = {
        {{"1", "3"}, kCaution, "통계량 사용시 주의", {kStatDone}, true},
        {{"a", ""},
         "유효한 자료가 없습니다",
         "자료 확인",
         {"기초통계량 계산이 취소되었습니다"},
         false},
        {{"7", "b"}, "자료의 수가 너무 적습니다,", "자료 확인", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        Harness run;
        fillAndSelect(run, c.cells);
        run.click(QStringLiteral("mnuBasicStat"));
        ASSERT_EQ(run.messages().size(), 1u);
        EXPECT_EQ(run.messages()[0].text, c.message);
        EXPECT_EQ(run.messages()[0].title, c.title);
        EXPECT_EQ(run.messages()[0].icon, ui::Icon::Warning);
        // Everything logged after the start line must match logAfterStart exactly.
        EXPECT_EQ(run.log().mid(run.log().indexOf(kStatStart) + 1), c.logAfterStart);
        EXPECT_EQ(run.main().childWindows().size(), c.window ? 2u : 1u);
    }
}

}  // namespace
}  // namespace tarvo
