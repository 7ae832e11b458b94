// Every kind of chart stays readable at every window size: each analysis is run on a small real
// data set, and its charts are laid out at sizes from a tile of twelve windows to a whole screen.
// Every text drawn lies whole inside the chart, apart from the other texts and from the plot;
// the plot keeps its share of the chart; and what gave way comes back when the chart grows.

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QListWidget>
#include <QMdiSubWindow>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "app/design_sheet/doe_doc.h"
#include "app/resultwin/control_form.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_tab.h"
#include "platform/chart/chart_plottables.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_view.h"
#include "testing/harness.h"
#include "testing/reference_data.h"

namespace tarvo {
namespace {

using testing::Harness;
using testing::reference::kCarsDist;
using testing::reference::kCarsSpeed;
using testing::reference::kDiscoveries;
using testing::reference::kPistonRings;
namespace reference = testing::reference;

const QStringList* const kPlants = reference::kPlantGrowth;

// The wool (0: A, 1: B) and tension (0: L, 1: M, 2: H) cell of warpbreaks.
const QStringList& breaks(int wool, int tension) {
    return reference::kWarpbreaks[static_cast<std::size_t>(3 * wool + tension)];
}

void rings(Harness& h) {
    h.fill(1, 1, kPistonRings);
    h.selectBlock(1, 1, 5, 25);
    h.answerControlDialogs();
}

// The target 74 and the standard deviation estimated from the data.
void timeWeighted(Harness& h, const QString& form, const QString& tool) {
    rings(h);
    h.answer(form, {"estopt", "OptionOk"}, {{"Targettxt", "74"}});
    h.click(tool);
}

// Opens a design sheet through `form`, types `columns` into it and presses its button.
void design(Harness& h, const QString& form, const QString& tool,
            const std::function<void(QDialog&)>& choose, const std::vector<QStringList>& columns) {
    h.ui().onForm(form, choose);
    h.click(tool);
    h.fillDesignSheetAndPress(columns);
}

// Kinds of defect and their counts, items in column 1 and counts in column 2.
void defects(Harness& h, const QString& tool) {
    h.typeColumn(1, {"Scratch", "Dent", "Crack", "Misalignment", "Discolouration"});
    h.typeColumn(2, {"12", "7", "3", "24", "5"});
    h.selectBlock(1, 1, 2, 5);
    h.answer("Selection", {"SelOk"});
    h.click(tool);
}

struct ChartKind {
    const char* name;
    std::function<void(Harness&)> run;
};

const ChartKind kKinds[] = {
    {"xbar-R (two plots)",
     [](Harness& h) {
         rings(h);
         h.click("mnuBarX-R");
     }},
    {"xbar-s (two plots)",
     [](Harness& h) {
         rings(h);
         h.click("mnuBarXS");
     }},
    {"x-MR (two plots)",
     [](Harness& h) {
         h.typeColumn(1, kPlants[0] + kPlants[1]);
         h.selectBlock(1, 1, 1, 20);
         h.answerControlDialogs();
         h.click("mnuX-Rs");
     }},
    {"c chart (one plot)",
     [](Harness& h) {
         h.typeColumn(1, kDiscoveries);
         h.selectBlock(1, 1, 1, 25);
         h.answerControlDialogs();
         h.click("mnuC");
     }},
    {"EWMA", [](Harness& h) { timeWeighted(h, "EWMAForm", "mnuEWMA"); }},
    {"moving average", [](Harness& h) { timeWeighted(h, "EWMAForm", "mnuMA"); }},
    {"CUSUM", [](Harness& h) { timeWeighted(h, "OptionForm", "mnuCUSUM"); }},
    {"CV",
     [](Harness& h) {
         // The plants in subgroups of five: the rings vary too little for the chart.
         for (int g = 0; g < 3; ++g)
             for (int half = 0; half < 2; ++half)
                 h.fill(1, 2 * g + half + 1, {kPlants[g].mid(5 * half, 5)});
         h.selectBlock(1, 1, 5, 6);
         h.answerControlDialogs();
         h.answer("CVEstimation", {"SelectOk"});
         h.click("mnuCV");
     }},
    {"run chart",
     [](Harness& h) {
         h.fill(1, 1, kPistonRings);
         h.selectBlock(1, 1, 5, 25);
         h.answer("ControlData", {"Ok"});
         h.answer("RunSelection", {"Allopt", "RunOk"}, {{"SubSizetxt", "5"}});
         h.click("mnuRun");
     }},
    {"histogram",
     [](Harness& h) {
         h.typeColumn(1, kCarsDist);
         h.selectBlock(1, 1, 1, 50);
         h.click("mnuHistogram");
     }},
    {"pareto", [](Harness& h) { defects(h, "mnuPareto"); }},
    {"pie", [](Harness& h) { defects(h, "mnuPie"); }},
    {"scatter",
     [](Harness& h) {
         h.typeColumn(1, kCarsSpeed);
         h.typeColumn(2, kCarsDist);
         h.selectBlock(1, 1, 2, 50);
         h.answer("Selection", {"SelOk"});
         h.click("mnuDotplot");
     }},
    {"box plot",
     [](Harness& h) {
         for (int g = 0; g < 3; ++g) h.typeColumn(g + 1, kPlants[g]);
         h.selectBlock(1, 1, 3, 10);
         h.click("mnuBoxPlot");
     }},
    // A column by itself: the graphs take the rows' order for their x axis.
    {"line graph",
     [](Harness& h) {
         h.typeColumn(1, kPlants[0]);
         h.selectBlock(1, 1, 1, 10);
         h.click("mnuDotGraphPlot");
     }},
    {"bar graph",
     [](Harness& h) {
         // Groups as items, the first three weights of each as the series.
         h.fill(1, 1,
                {{"ctrl", "4.17", "5.58", "5.18"},
                 {"trt1", "4.81", "4.17", "4.41"},
                 {"trt2", "6.31", "5.12", "5.54"}});
         h.selectBlock(1, 1, 4, 3);
         h.ui().onForm("GraphSelection", [](QDialog& d) {
             auto* ys = d.findChild<QListWidget*>("SelList2");
             ys->clearSelection();
             for (int row = 1; row <= 3; ++row) ys->item(row)->setSelected(true);
             Harness::clickButton(d, "SelOk");
         });
         h.click("mnuBarGraph");
     }},
    {"radar",
     [](Harness& h) {
         h.typeColumn(1, kPlants[2]);
         h.selectBlock(1, 1, 1, 10);
         h.click("mnuRader");
     }},
    {"two-way analysis of variance",
     [](Harness& h) {
         int row = 1;
         for (int wool = 0; wool < 2; ++wool)
             for (int tension = 0; tension < 3; ++tension)
                 for (const QString& breaks : breaks(wool, tension)) {
                     h.type(1, row, QString::number(wool + 1));
                     h.type(2, row, QString::number(tension + 1));
                     h.type(3, row++, breaks);
                 }
         h.selectColumns(1, 3);
         h.ui().onForm("Selection2", [](QDialog& d) {
             Harness::chooseRow(d, "SelList1", 0);
             Harness::chooseRow(d, "SelList2", 1);
             Harness::chooseRow(d, "SelList3", 2);
             Harness::clickButton(d, "SelOk");
         });
         h.click("mnuTwoway");
     }},
    {"one-factor design",
     [](Harness& h) {
         design(h, "DOEOneFactor", "mnuOneDesign",
                [](QDialog& d) {
                    Harness::chooseRow(d, "ALevel", 2);
                    Harness::setText(d, "TotalRepeat", "4");
                    Harness::clickButton(d, "OneOK");
                },
                {kPlants[0].mid(0, 4), kPlants[1].mid(0, 4), kPlants[2].mid(0, 4)});
     }},
    {"gage study",
     [](Harness& h) {
         design(h, "GageRRFactor", "mnuGageRR",
                [](QDialog& d) {
                    Harness::chooseRow(d, "Parts", 1);
                    Harness::chooseRow(d, "Operators", 0);
                    Harness::setText(d, "TotalRepeat", "2");
                    Harness::setText(d, "Toltxt", "0.6");
                    Harness::clickButton(d, "Ok");
                },
                {{"0.65", "0.60", "0.55", "0.55"},
                 {"1.00", "1.00", "1.05", "1.00"},
                 {"0.85", "0.80", "0.80", "0.80"}});
     }},
};

const ChartKind& kindNamed(const QString& name) {
    const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                   [&name](const ChartKind& k) { return k.name == name; });
    if (kind == std::end(kKinds))
        throw std::invalid_argument("no chart kind " + name.toStdString());
    return *kind;
}

// The charts the result windows show on their chart pages.
std::vector<chart::ChartView*> shownCharts(Harness& h) {
    std::vector<chart::ChartView*> charts;
    for (ChildWindow* w : h.main().childWindows()) {
        if (auto* form = qobject_cast<ControlForm*>(w)) {
            if (form->chartOneShown()) charts.push_back(form->ChartOne());
            if (form->chartTwoShown()) charts.push_back(form->ChartTwo());
        }
        if (auto* chart = qobject_cast<DataChart*>(w);
            chart && chart->DataChartTab()->TabEnabled(0))
            charts.push_back(chart->DataChartView());
    }
    return charts;
}

QString describe(const QRectF& r) {
    return QStringLiteral("(%1,%2 %3x%4)")
        .arg(r.x(), 0, 'f', 1)
        .arg(r.y(), 0, 'f', 1)
        .arg(r.width(), 0, 'f', 1)
        .arg(r.height(), 0, 'f', 1);
}

// Every way the chart at its present size breaks the layout rule.
QStringList layoutFaults(chart::ChartView& view, const std::vector<chart::DrawnText>& texts) {
    QStringList faults;
    const QRectF chart(view.rect());
    const QRect plot = view.PlotRect();
    if (plot.width() < view.width() / 2 || plot.height() < 40)
        faults << QStringLiteral("plot %1 too small").arg(describe(plot));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const QRectF& r = texts[i].rect;
        if (!chart.contains(r)) faults << QStringLiteral("text %1 cut").arg(describe(r));
        // Labels of points and slices stand by their data; every other text keeps off the plot.
        if (texts[i].kind != chart::TextKind::PointLabel && r.intersects(plot))
            faults << QStringLiteral("text %1 over the plot").arg(describe(r));
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (r.intersects(texts[j].rect))
                faults << QStringLiteral("texts %1 and %2 overlap")
                              .arg(describe(r), describe(texts[j].rect));
    }
    return faults;
}

TEST(ChartFit, EveryChartKindIsReadableAtEverySize) {
    // From one of twelve windows tiled side by side to a whole screen, and back.
    const QSize sizes[] = {{1600, 1000}, {200, 150}, {110, 780},  {213, 620},  {320, 240},
                           {560, 380},   {1250, 60}, {1250, 120}, {1600, 1000}};
    for (const ChartKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Harness h;
        kind.run(h);
        const std::vector<chart::ChartView*> charts = shownCharts(h);
        ASSERT_FALSE(charts.empty())
            << (h.messages().empty() ? "" : h.messages().back().text.toStdString());
        for (chart::ChartView* view : charts) {
            SCOPED_TRACE(view->objectName().toStdString());
            std::size_t shownWhenLarge = 0;
            for (const QSize& size : sizes) {
                SCOPED_TRACE(::testing::Message() << size.width() << "x" << size.height());
                view->resize(size);
                const std::vector<chart::DrawnText> texts = view->DrawnTexts();
                const QStringList faults = layoutFaults(*view, texts);
                EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
                if (size == sizes[0]) {
                    if (shownWhenLarge != 0) EXPECT_EQ(texts.size(), shownWhenLarge);
                    shownWhenLarge = texts.size();
                }
            }
        }
    }
}

// Whether the picture shows anything but the white margin on the `reach` pixels beyond the plot's
// edge next to a symbol at `at`, for each edge the symbol stands on.
QStringList cutSymbols(const QImage& image, const QRect& plot, const QPointF& at, int reach) {
    QStringList cut;
    const auto drawnBeyond = [&](int dx, int dy, int fromX, int fromY) {
        for (int k = 2; k <= reach; ++k)
            if (image.pixelColor(fromX + k * dx, fromY + k * dy) != QColor(255, 255, 255))
                return true;
        return false;
    };
    const int x = qRound(at.x()), y = qRound(at.y());
    const struct {
        bool on;
        int dx, dy, fromX, fromY;
    } edges[] = {{std::abs(at.x() - plot.left()) <= 1, -1, 0, plot.left(), y},
                 {std::abs(at.x() - plot.right()) <= 1, 1, 0, plot.right(), y},
                 {std::abs(at.y() - plot.top()) <= 1, 0, -1, x, plot.top()},
                 {std::abs(at.y() - plot.bottom()) <= 1, 0, 1, x, plot.bottom()}};
    for (const auto& e : edges)
        if (e.on && !drawnBeyond(e.dx, e.dy, e.fromX, e.fromY))
            cut << QStringLiteral("symbol at %1,%2").arg(at.x()).arg(at.y());
    return cut;
}

// Where the axis ranges put points on the plot's edge (the main effects at the first and last
// level, a count of 0 on a c chart, the scatter's outermost points), their symbols are drawn
// whole, reaching over the margin beyond the edge.
TEST(ChartFit, SymbolsOnThePlotsEdgeAreDrawnWhole) {
    for (const char* name : {"two-way analysis of variance", "c chart (one plot)", "scatter"}) {
        SCOPED_TRACE(name);
        Harness h;
        kindNamed(name).run(h);
        int onEdge = 0;
        for (chart::ChartView* view : shownCharts(h)) {
            view->resize(560, 380);
            const QImage image = view->RenderImage(view->size());
            const QRect plot = view->PlotRect();
            const auto check = [&](const auto& data, const QCPAbstractPlottable& p,
                                   const QCPScatterStyle& symbol) {
                // Symbols in the background's colour (the inner rings of marks) do not show.
                const int reach = chart::SymbolReach(symbol);
                if (reach == 0 || symbol.pen().color() == QColor(255, 255, 255)) return;
                for (auto it = data.constBegin(); it != data.constEnd(); ++it) {
                    if (std::isnan(it->value) || std::isnan(it->key)) continue;
                    const QPointF at(p.keyAxis()->coordToPixel(it->key),
                                     p.valueAxis()->coordToPixel(it->value));
                    if (!QRectF(plot).adjusted(-1, -1, 1, 1).contains(at) ||
                        QRectF(plot).adjusted(1, 1, -1, -1).contains(at))
                        continue;
                    ++onEdge;
                    const QStringList cut = cutSymbols(image, plot, at, reach);
                    EXPECT_TRUE(cut.isEmpty()) << cut.join(' ').toStdString();
                }
            };
            for (int g = 1; g <= 2; ++g) {
                for (int s = 1; s <= view->Chart().ChartGroups(g).Data.NumSeries(); ++s) {
                    QCPAbstractPlottable* p = view->SeriesPlottable(g, s);
                    if (auto* graph = qobject_cast<QCPGraph*>(p))
                        check(*graph->data(), *graph, graph->scatterStyle());
                    else if (auto* curve = qobject_cast<QCPCurve*>(p))
                        check(*curve->data(), *curve, curve->scatterStyle());
                }
            }
        }
        EXPECT_GT(onEdge, 0) << "the data put points on the plot's edge";
    }
}

// The numbers a chart's x axis shows, as the values they stand at.
std::vector<double> shownXNumbers(chart::ChartView& view) {
    std::vector<double> shown;
    for (const QRectF& r : view.TickLabelRects(1))
        shown.push_back(std::round(view.QcpAxis(1)->pixelToCoord(r.center().x())));
    return shown;
}

// The numbers the x axis's step gives: its ticks inside its range.
std::vector<double> steppedXNumbers(chart::ChartView& view) {
    const QCPAxis* x = view.QcpAxis(1);
    std::vector<double> ticks;
    for (double t : x->tickVector())
        if (x->range().contains(t)) ticks.push_back(t);
    return ticks;
}

// In a whole-screen window both charts number every subgroup their step gives, the lower chart
// (ranges, deviations, moving ranges) as the upper over its range: the limit label at the plot's
// bottom corner leaves the last subgroup's number be, and no text covers another.
TEST(ChartFit, BothChartsOfAWholeScreenWindowNumberEverySubgroup) {
    for (const char* name : {"xbar-R (two plots)", "xbar-s (two plots)", "x-MR (two plots)"}) {
        SCOPED_TRACE(name);
        Harness h;
        h.main().setWindowState(Qt::WindowNoState);
        h.main().resize(1280, 800);
        kindNamed(name).run(h);
        ControlForm* form = nullptr;
        for (ChildWindow* w : h.main().childWindows())
            if (auto* f = qobject_cast<ControlForm*>(w)) form = f;
        ASSERT_NE(form, nullptr);
        form->frame()->showMaximized();
        QApplication::processEvents();
        std::vector<double> shown[2], stepped[2];
        for (int k = 0; k < 2; ++k) {
            chart::ChartView& view = *(k == 0 ? form->ChartOne() : form->ChartTwo());
            SCOPED_TRACE(view.objectName().toStdString());
            ASSERT_GT(view.width(), 1200);
            shown[k] = shownXNumbers(view);
            stepped[k] = steppedXNumbers(view);
            EXPECT_EQ(shown[k], stepped[k]);
            const QStringList faults = layoutFaults(view, view.DrawnTexts());
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        }
        // A moving range begins at the second point, and so do its numbers.
        ASSERT_FALSE(stepped[1].empty());
        std::erase_if(shown[0], [&](double v) { return v < stepped[1].front(); });
        EXPECT_EQ(shown[1], shown[0]);
    }
}

}  // namespace
}  // namespace tarvo
