/*
 * Takes the run chart from the menu to a result window. RunChartSelect normalises the worksheet
 * selection, asks for the x-axis labels and shows RunSelection modally. Its OK stores the column
 * choice in SelectedCol1 and the checked subgroup size in SelectedCol2, then calls RunResultView
 * while still inside the modal loop. RunResultView reads the block from those ClassModule fields
 * and SelectedCol3, computes the chart, then styles, fills and fits a Chart2D in a new chart-only
 * window. The shared ClassModule state is the only channel between dialog and view, so the fields
 * must be set before RunResultView runs.
 */
#include "app/individuals/run_chart_view.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/ctlchart/axis_range.h"
#include "app/ctlchart/control_chart_presenter.h"
#include "app/ctlchart/control_data_dialog.h"
#include "app/ctlchart/selection_walk.h"
#include "app/individuals/run_chart_compute.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_window_protocol.h"
#include "app/shell/class_module.h"
#include "app/shell/normalise_selection.h"
#include "app/shell/numtext_qt.h"
#include "app/shell/tarvo_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/chart/chart2d.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "platform/numtext/numtext.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/twips.h"
#include "platform/ui/ui.h"

namespace tarvo {
namespace {

// These lines are appended to the session log at start, finish and user cancel; the constants
// after them are the message box texts and titles.
const QString kStartLine = QStringLiteral("Run 챠트 작성이 시작되었습니다");
const QString kDoneLine = QStringLiteral("Run 챠트 작성이 완료되었습니다");
const QString kCancelLine = QStringLiteral("변수 선택이 취소되었습니다");
const QString kSizeText = QStringLiteral("부분군 크기의 수를 입력하세요");
const QString kSizeTitle = QStringLiteral("변수 확인");
const QString kNotSuitableText = QStringLiteral("관리도를 작성하기에 적합하지 않습니다");
const QString kDataTitle = QStringLiteral("자료 확인");
constexpr char kRunCaption[] = "Run 챠트";
// prepare puts this subgroup size into the field each time the dialog opens.
const QString kDefaultSize = QStringLiteral("2");

constexpr double kHeaderFontSize = 10;
constexpr double kXAxisFontSize = 9;
constexpr double kValueSymbolSize = 5;
constexpr double kMeanSymbolSize = 8;
constexpr int kBorderType = 6;
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
// Group 2 holds the subgroup means; group 1 holds the values and the centre line.
constexpr int kMeanGroup = 2;

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Every setting of the chart before any data is written.
void styleRunChart(chart::Chart2D& chart, const QString& caption, int xLabelAngle) {
    // Group 1 has two series over the same points: series 1 the values as unjoined filled black
    // circles, series 2 the centre line as a dashed red line with no symbols.
    chart::ChartGroup& values = chart.ChartGroups(1);
    values.ChartType = chart::kChartTypePlot;
    values.Data.SetNumSeries(2);
    chart::ChartStyle& points = values.Styles(1);
    points.Line.Pattern = chart::kLineNone;
    points.SymBol.Shape = chart::kSymbolFillCircle;
    points.SymBol.Size = kValueSymbolSize;
    points.SymBol.Color = kBlack;
    points.Fill.Pattern = chart::kFillSolid;
    chart::ChartStyle& centre = values.Styles(2);
    centre.Line.Pattern = chart::kLineShortDash;
    centre.Line.Color = kRed;
    centre.SymBol.Shape = chart::kSymbolNone;

    // The means are one series of red triangles, in a group of their own so they take x positions
    // separate from the values.
    chart::ChartGroup& means = chart.ChartGroups(kMeanGroup);
    means.ChartType = chart::kChartTypePlot;
    means.Data.SetNumSeries(1);
    chart::ChartStyle& mean = means.Styles(1);
    mean.SymBol.Shape = chart::kSymbolTri;
    mean.SymBol.Size = kMeanSymbolSize;
    mean.SymBol.Color = kRed;
    mean.Line.Color = kRed;
    mean.Fill.Color = kRed;

    chart::Axis& x = chart.Axes(1);
    x.Font.Size = kXAxisFontSize;
    x.Font.Bold = false;
    x.AxisShowing = true;
    // The x axis shows only the value labels that fillRunChart adds at the subgroup numbers,
    // turned by the angle the caller gives.
    x.AnnotationMode = chart::kAnnotateValueLabels;
    x.AnnotationAngle = xLabelAngle;
    x.MajorGrid.Spacing.IsDefault = false;
    x.MajorGrid.IsShowing = false;
    // The y axis carries no text labels, and the second y axis is hidden.
    chart.Axes(2).ClearValueLabels();
    chart.Axes(3).AxisShowing = false;

    chart.Header.Text = caption;
    chart.Header.Font.Size = kHeaderFontSize;
    chart.Border.Type = kBorderType;
    chart.Border.Width = 0;
}

void fillRunChart(chart::Chart2D& chart, const RunChartResult& r) {
    chart::ChartData& values = chart.ChartGroups(1).Data;
    const int points = static_cast<int>(r.values.size());
    // Both series of group 1 are sized to the value count. Series 2 repeats the centre at each
    // value's x so the line spans every subgroup. centre is unset only when there are no values,
    // and then the loop does not run.
    values.SetNumPointsAll(points);
    for (int p = 1; p <= points; ++p) {
        const auto i = static_cast<std::size_t>(p - 1);
        // Chart points are 1-based, hence p - 1 into the result vectors.
        values.SetX(1, p, r.valueX[i]);
        values.SetY(1, p, r.values[i]);
        if (r.centre) values.SetY(2, p, *r.centre);
    }
    chart::ChartData& means = chart.ChartGroups(kMeanGroup).Data;
    const int groups = static_cast<int>(r.means.size());
    means.SetNumPoints(1, groups);
    for (int k = 1; k <= groups; ++k) {
        // Mean k sits at x = k, the same x as its subgroup's values and its label.
        means.SetX(1, k, k);
        means.SetY(1, k, r.means[static_cast<std::size_t>(k - 1)]);
    }
    chart::Axis& x = chart.Axes(1);
    // Each label is added at its subgroup's x, so x = k shows row text or the number k.
    for (const RunChartLabel& l : r.labels) x.AddValueLabel(l.x, qs(l.text));
}

// A non-finite data bound reaches the range calculation as absent rather than as NaN or infinity.
std::optional<double> finite(double v) {
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// One scale for both y axes with room beyond the outermost points; the x axis from just
// before the first subgroup to just after the last.
void fitRunChartAxes(chart::Chart2D& chart, int subgroups) {
    // Both y axes are set back to automatic first, so AxisMin and AxisMax below report the chart's
    // own range rather than a fixed one.
    for (int axis : {2, 3}) {
        chart.Axes(axis).Min.IsDefault = true;
        chart.Axes(axis).Max.IsDefault = true;
    }
    AxisRangeInput in;
    in.kind = AxisRangeKind::Upper;
    in.left.autoMin = chart.AxisMin(2);
    in.left.autoMax = chart.AxisMax(2);
    if (chart.AxisHasData(2)) {
        in.left.dataMin = finite(chart.AxisDataMin(2));
        in.left.dataMax = finite(chart.AxisDataMax(2));
    }
    // The second y axis takes part only when it holds data; otherwise in.right stays unset.
    if (chart.AxisHasData(3)) {
        AxisExtent right;
        right.autoMin = chart.AxisMin(3);
        right.autoMax = chart.AxisMax(3);
        right.dataMin = finite(chart.AxisDataMin(3));
        right.dataMax = finite(chart.AxisDataMax(3));
        in.right = right;
    }
    // A chart without points still gets an x axis that runs forwards.
    in.pointCount = std::max(subgroups, 1);
    // The computed ranges are fixed on all three axes, replacing the automatic ranges read above.
    const AxisRanges ranges = controlChartAxisRanges(in);
    chart.Axes(1).Min.Fix(ranges.xMin);
    chart.Axes(1).Max.Fix(ranges.xMax);
    chart.Axes(2).Min.Fix(ranges.yMin);
    chart.Axes(2).Max.Fix(ranges.yMax);
    chart.Axes(3).Min.Fix(ranges.y2Min);
    chart.Axes(3).Max.Fix(ranges.y2Max);
}

// The general reading of the block: any block, whole columns or rows, clipped to the data.
SelectionRules blockRules() {
    SelectionRules rules;
    rules.blockRequired = true;
    rules.wholeRowsAccepted = true;
    rules.columnsNeeded = 1;
    rules.clipWholeColumns = true;
    return rules;
}

// The cells in reading order (column by column, or the one chosen column) with the label text
// of each cell's row when the subgroups are labelled from a worksheet column.
RunChartInput readRunInput(TarvoMainMDI& main, const grid::Sheet& sheet) {
    const ClassModule& state = main.state();
    const NormalisedSelection& sel = main.selection();
    std::vector<int> columns;
    // SelectedCol1 of 0 takes every selected column with the selection's step; any other value
    // reads just that worksheet column.
    if (state.SelectedCol1 == 0)
        columns = selectionIndices(sel.SelColFrom, sel.SelColTo, sel.SelColStep);
    else
        columns.push_back(static_cast<int>(state.SelectedCol1));
    const std::vector<int> rows = selectionIndices(sel.SelRowFrom, sel.SelRowTo, sel.SelRowStep);
    // A label column of at least 1 pushes one label per cell, so rowLabels stays index-aligned
    // with cells as computeRunChart expects; otherwise rowLabels stays empty and subgroups are
    // numbered.
    const int labelColumn = static_cast<int>(state.SelectedCol3);

    RunChartInput in;
    // RunOk_Click sets SelectedCol2 from the checked field before calling RunResultView.
    in.subgroupSize = static_cast<int>(state.SelectedCol2);
    for (int c : columns) {
        for (int r : rows) {
            // Every cell is pushed even when it parses to nothing, so blank and non-numeric cells
            // reach computeRunChart as gaps it skips. Columns are read one after another, so a
            // subgroup can run on from one column's end into the next.
            in.cells.push_back(numtext::parseNumber(sheet.text(c, r)));
            if (labelColumn >= 1) in.rowLabels.push_back(sheet.text(labelColumn, r));
        }
    }
    return in;
}

}  // namespace

RunSelection::RunSelection(TarvoMainMDI& main, QWidget* parent) : QDialog(parent), main_(main) {
    setObjectName(QStringLiteral("RunSelection"));
    setWindowTitle(QStringLiteral("변수 선택"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(px(4600), px(3300));

    RunFrame = new QGroupBox(QStringLiteral("자료 선택"), this);
    RunFrame->setObjectName(QStringLiteral("RunFrame"));
    RunFrame->setGeometry(px(120), px(120), px(3000), px(800));
    Partopt = new QRadioButton(QStringLiteral("부분 선택"), RunFrame);
    Partopt->setObjectName(QStringLiteral("Partopt"));
    Partopt->setGeometry(px(160), px(320), px(1300), px(300));
    Allopt = new QRadioButton(QStringLiteral("전체 선택"), RunFrame);
    Allopt->setObjectName(QStringLiteral("Allopt"));
    Allopt->setGeometry(px(1560), px(320), px(1300), px(300));
    Partopt->setChecked(true);

    RowFrame = new QGroupBox(QStringLiteral("부분 선택 시"), this);
    RowFrame->setObjectName(QStringLiteral("RowFrame"));
    RowFrame->setGeometry(px(120), px(1000), px(1700), px(2100));
    Rowlbl = new QLabel(QStringLiteral(" 열 선택"), RowFrame);
    Rowlbl->setObjectName(QStringLiteral("Rowlbl"));
    Rowlbl->setAlignment(Qt::AlignCenter);
    Rowlbl->setGeometry(px(160), px(280), px(1380), px(300));
    RunList = new QListWidget(RowFrame);
    RunList->setObjectName(QStringLiteral("RunList"));
    RunList->setSelectionMode(QAbstractItemView::SingleSelection);
    RunList->setGeometry(px(160), px(620), px(1380), px(1360));

    SubFrame = new QGroupBox(QStringLiteral("부분군 크기"), this);
    SubFrame->setObjectName(QStringLiteral("SubFrame"));
    SubFrame->setGeometry(px(1920), px(1000), px(1200), px(900));
    SubSizetxt = new QLineEdit(SubFrame);
    SubSizetxt->setObjectName(QStringLiteral("SubSizetxt"));
    SubSizetxt->setGeometry(px(160), px(380), px(880), px(340));

    RunOk = new QPushButton(QStringLiteral("확인"), this);
    RunOk->setObjectName(QStringLiteral("RunOk"));
    RunOk->setGeometry(px(3300), px(240), px(1150), px(400));
    RunCancle = new QPushButton(QStringLiteral("취소"), this);
    RunCancle->setObjectName(QStringLiteral("RunCancle"));
    RunCancle->setGeometry(px(3300), px(780), px(1150), px(400));

    connect(Partopt, &QRadioButton::clicked, this, &RunSelection::Partopt_Click);
    connect(Allopt, &QRadioButton::clicked, this, &RunSelection::Allopt_Click);
    connect(RunOk, &QPushButton::clicked, this, &RunSelection::RunOk_Click);
    connect(RunCancle, &QPushButton::clicked, this, &RunSelection::RunCancle_Click);
    ui::answerKeys(*this, RunOk, RunCancle);
}

void RunSelection::prepare(int colFrom, int colTo) {
    RunList->clear();
    // The bounds are ordered so a selection made backwards still lists its columns ascending.
    const int first = std::min(colFrom, colTo);
    const int last = std::max(colFrom, colTo);
    for (int c = first; c <= last; ++c) RunList->addItem(QString::number(c));
    Partopt->setChecked(true);
    Allopt->setChecked(false);
    // Partopt_Click is called directly because setChecked does not emit clicked, so the list is
    // enabled again even after a previous "all" choice.
    Partopt_Click();
    // The first column is made current so an OK with the partial choice has an item to read.
    if (RunList->count() > 0) RunList->setCurrentRow(0);
    SubSizetxt->setText(kDefaultSize);
}

void RunSelection::Partopt_Click() {
    Allopt->setChecked(false);
    RowFrame->setEnabled(true);
    RunList->setEnabled(true);
}

void RunSelection::Allopt_Click() {
    Partopt->setChecked(false);
    RowFrame->setEnabled(true);
    // With all columns chosen the list is disabled; RunOk_Click then ignores it because Partopt is
    // unchecked.
    RunList->setEnabled(false);
}

void RunSelection::RunOk_Click() {
    // Only a whole size of at least 1 can complete a subgroup; anything else gets the message
    // of a missing size rather than a chart without means.
    const std::optional<int> size = runChartSubgroupSize(SubSizetxt->text().toStdString());
    if (!size) {
        ui::messageBox(kSizeText, kSizeTitle, ui::Icon::Warning, ui::Buttons::Ok);
        SubSizetxt->clear();
        SubSizetxt->setFocus();
        return;
    }
    ClassModule& state = main_.state();
    // With no current item, even under the partial choice, SelectedCol1 becomes 0 and all columns
    // are read.
    const QListWidgetItem* item = RunList->currentItem();
    if (Partopt->isChecked() && item)
        state.SelectedCol1 = leadingNumber(item->text());
    else
        state.SelectedCol1 = 0;
    state.SelectedCol2 = *size;
    // The dialog is hidden before the chart is drawn, and the flag set afterwards keeps reject()
    // from logging a cancel for a close the program made.
    hide();
    RunResultView(main_);
    closedByProgram_ = true;
    done(QDialog::Accepted);
}

void RunSelection::RunCancle_Click() {
    // The cancel is logged here, and the flag keeps a later reject() from logging a second cancel
    // line.
    main_.AppendSessionText(kCancelLine);
    closedByProgram_ = true;
    done(QDialog::Rejected);
}

void RunSelection::reject() {
    // Only a close the user starts (close box or Esc) logs the cancel; setting the flag means a
    // repeated reject logs nothing more.
    if (!closedByProgram_) main_.AppendSessionText(kCancelLine);
    closedByProgram_ = true;
    QDialog::reject();
}

void RunChartSelect(TarvoMainMDI& main) {
    // With no worksheet, a selection the rules refuse or a declined label question, nothing is
    // logged and no dialog opens.
    if (!main.activeWorkSheet()) return;
    if (!main.normaliseSelection(blockRules())) return;
    if (!askXAxisLabels(main)) return;
    const NormalisedSelection& sel = main.selection();
    RunSelection dialog(main, &main);
    // prepare must run before the dialog is shown, because it fills the column list and resets the
    // choice and the size.
    dialog.prepare(sel.SelColFrom, sel.SelColTo);
    main.AppendSessionText(kStartLine);
    ui::execModal(dialog);
}

void RunResultView(TarvoMainMDI& main) {
    TarvoDoc* doc = main.activeWorkSheet();
    DataChart* window = nullptr;
    try {
        // Without a worksheet the input is empty and subgroupSize stays 1, giving a chart with no
        // points.
        const RunChartInput input = doc ? readRunInput(main, doc->sheet()) : RunChartInput{};
        const RunChartResult result = computeRunChart(input);
        const QString caption = controlToolCaption(main, QStringLiteral("mnuRun"), kRunCaption);
        window = createDataChart(main, WindowKind::ChartOnly, caption);
        chart::Chart2D& chart = window->DataChartView()->Chart();
        // The x labels are angled only when a label column is chosen; numbered subgroups keep an
        // angle of 0.
        const int angle = main.state().SelectedCol3 >= 1 ? main.state().XLabelAngle : 0;
        styleRunChart(chart, caption, angle);
        fillRunChart(chart, result);
        // The axes are fitted after filling because they read the chart's data extents; the
        // subgroup count sets the x range.
        fitRunChartAxes(chart, static_cast<int>(result.means.size()));
        showResultWindow(main, *window);
        main.AppendSessionText(kDoneLine);
    } catch (const std::exception&) {
        // A block too large to hold in memory: no half-built window stays behind.
        if (window) abandonResultWindow(main, window);
        ui::messageBox(kNotSuitableText, kDataTitle, ui::Icon::Warning, ui::Buttons::Ok);
    }
}

}  // namespace tarvo
