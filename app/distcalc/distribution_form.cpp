/*
 * The calculator dialog places its controls at fixed twip positions and fills them in Form_Load.
 * It relabels and hides rows on each list choice. On the calculate button it runs checkInputs,
 * draws the density for the four continuous positions and writes the probability text. The
 * arithmetic is done by the distcalc functions; the form reads the box texts afresh at each step
 * through boxTexts and moves values between the controls and the chart. Spinners write their value
 * into their box but never read it back. A refusal shows a message box, resets boxes to "1" and
 * moves the focus.
 */
#include "app/distcalc/distribution_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>
#include <optional>

#include "app/distcalc/distribution_calc.h"
#include "app/libbind/libbind_ui.h"
#include "platform/chart/chart2d.h"
#include "platform/chart/chart_view.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/twips.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {

using namespace distcalc;

// Title of each refusal's message box.
const QString kCheckTitle = QStringLiteral("확인");

// The chart's two series over 163 points: the curve on points 1..161, the marker line on
// 162 and 163.
constexpr int kChartPoints = 163;
// The marker's two x values are written through the curve series at points 162 and 163, and its y
// values go to the marker series.
constexpr int kCurveSeries = 1;
constexpr int kMarkerSeries = 2;
constexpr int kMarkerBottom = 162;
constexpr int kMarkerTop = 163;
const QColor kCurveColour(0, 0, 255);
const QColor kMarkerColour(255, 0, 0);
constexpr double kCurveWidth = 2;
constexpr double kAxisFontSize = 8;

// Upper limit of every spinner, and the negated lower limit of rows 1 and 2.
constexpr int kSpinnerLimit = 1000000;

// What a choice in the list shows: the captions of rows 2 and 3, whether rows 3 and 4 are
// shown, and the lower limits it gives the spinners of rows 2 and 3 (none: left as they are).
struct Relabel {
    const char* label2;
    const char* label3;
    bool row3;
    bool row4;
    std::optional<int> min2;
    std::optional<int> min3;
};

// Indexed by list position in the order of kDistributionNames. A null label3 leaves row 3's
// caption as it was, and that row is hidden for those positions.
const Relabel kRelabels[kDistributionCount] = {
    {"평균 :", "표준편차 :", true, false, std::nullopt, std::nullopt},
    {"자유도 :", nullptr, false, false, 1, std::nullopt},
    {"자유도 :", nullptr, false, false, 1, std::nullopt},
    {"자유도1 :", "자유도2 :", true, false, 1, 1},
    {"n :", "p :", true, false, 1, 0},
    {"평균 :", nullptr, false, false, 1, std::nullopt},
    {"N :", "p :", true, true, 1, 0},
};

const char* const kDistributionNames[kDistributionCount] = {
    "정규분포", "t분포", "카이제곱분포", "F분포", "이항분포", "포아송분포", "초기하분포"};

struct RowPlace {
    QRect label, box, spinner;
    const char* caption;
};
const RowPlace kRows[4] = {
    {twips(2760, 675, 495, 210), twips(3360, 600, 1335, 270), twips(4665, 600, 255, 285), "X :"},
    {twips(2400, 1005, 855, 255), twips(3360, 960, 1335, 300), twips(4665, 960, 255, 285),
     "평균 :"},
    {twips(2400, 1380, 855, 255), twips(3360, 1320, 1335, 300), twips(4665, 1320, 255, 285),
     "표준편차 :"},
    {twips(2880, 1720, 375, 255), twips(3360, 1680, 1335, 300), twips(4680, 1680, 255, 285), "n :"},
};
// Spinner ranges and values at opening, rows 1 to 4.
constexpr int kSpinnerMin[4] = {-kSpinnerLimit, -kSpinnerLimit, 1, 0};
// Match the texts Form_Load puts into the boxes: "0" for x and "1" for the rest.
constexpr int kSpinnerStart[4] = {0, 1, 1, 1};

// A right-aligned label keeps its right edge and grows leftwards to fit its caption.
void fitRightAligned(QLabel* label, const QRect& place) {
    // QRect::right() is x + width - 1, so the label's right edge stays put. A place 855 wide whose
    // caption needs 900 starts 45 further left.
    const int width = std::max(place.width(), label->sizeHint().width());
    label->setGeometry(place.right() + 1 - width, place.y(), width,
                       std::max(place.height(), label->sizeHint().height()));
}

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

DistributionForm::DistributionForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DistributionForm"));
    setWindowTitle(QStringLiteral("확률분포"));
    // A fixed-size dialog with only a close button in its title bar.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(0, 0, 5415, 6105).size());

    Frame1 =
        place(new QGroupBox(QStringLiteral("입력"), this), "Frame1", twips(120, 120, 5175, 2175));
    auto* listLabel = place(new QLabel(QStringLiteral("확률분포(D)"), Frame1), "Label1",
                            twips(240, 360, 1215, 255));
    DistributionList =
        place(new QListWidget(Frame1), "DistributionList", twips(240, 600, 1935, 1320));
    DistributionList->setToolTip(QStringLiteral("확률분포 선택"));
    // The list's row index is the distribution position used by every distcalc call.
    for (const char* name : kDistributionNames) DistributionList->addItem(QString::fromUtf8(name));
    listLabel->setBuddy(DistributionList);
    CheckValue = place(new QCheckBox(QStringLiteral("X보다 클 확률"), Frame1), "CheckValue",
                       twips(2280, 240, 1455, 255));
    // Fits the checkbox to its caption instead of the twip width.
    CheckValue->adjustSize();
    for (int r = 0; r < 4; ++r) {
        const RowPlace& p = kRows[r];
        const QByteArray n = QByteArray::number(r + 1);
        DisLabel[r] = place(new QLabel(QString::fromUtf8(p.caption), Frame1),
                            QByteArray("DisLabel" + n).constData(), p.label);
        DisLabel[r]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fitRightAligned(DisLabel[r], p.label);
        Distxt[r] = place(new QLineEdit(Frame1), QByteArray("Distxt" + n).constData(), p.box);
        UpDown[r] = place(new QSpinBox(Frame1), QByteArray("UpDown" + n).constData(), p.spinner);
        // The spinner only steps; its value shows in its box, and typing in the box leaves
        // the spinner where it was.
        UpDown[r]->setRange(kSpinnerMin[r], kSpinnerLimit);
        UpDown[r]->setSingleStep(1);
        // Transparent text hides the spinner's own number, so only its arrows show.
        UpDown[r]->setStyleSheet(QStringLiteral("QSpinBox { color: transparent; }"));
        // The spinner is widened 10 beyond its twip place on the right.
        UpDown[r]->setGeometry(p.spinner.adjusted(0, 0, 10, 0));
        // The spinner's 0-based index becomes the 1-based row UpDown_Change expects.
        connect(UpDown[r], &QSpinBox::valueChanged, this, [this, r] { UpDown_Change(r + 1); });
    }

    Frame2 =
        place(new QGroupBox(QStringLiteral("결과"), this), "Frame2", twips(120, 2400, 5175, 3135));
    auto* resultLabel =
        place(new QLabel(QStringLiteral("확률값 :"), Frame2), "Label2", twips(2400, 285, 855, 255));
    resultLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fitRightAligned(resultLabel, twips(2400, 285, 855, 255));
    ProValue = place(new QLineEdit(Frame2), "ProValue", twips(3360, 240, 1695, 300));
    // Read-only and unfocusable, so tabbing and refusals leave the focus in the boxes.
    ProValue->setReadOnly(true);
    ProValue->setFocusPolicy(Qt::NoFocus);
    place(new QLabel(QStringLiteral("확률분포 모양"), Frame2), "Label3", twips(120, 480, 1215, 255))
        ->adjustSize();
    DistributionChart =
        place(new chart::ChartView(Frame2), "DistributionChart", twips(120, 720, 4935, 2295));

    CmdOk =
        place(new QPushButton(QStringLiteral("계산"), this), "CmdOk", twips(1170, 5640, 1215, 375));
    CmdCancle = place(new QPushButton(QStringLiteral("닫기"), this), "CmdCancle",
                      twips(3090, 5640, 1215, 375));
    // Neither button takes Enter on its own; ui::answerKeys assigns the dialog's keys to the two
    // buttons.
    CmdOk->setAutoDefault(false);
    CmdCancle->setAutoDefault(false);

    // Also fires for the setCurrentRow in Form_Load, which runs after this connection.
    connect(DistributionList, &QListWidget::currentRowChanged, this,
            &DistributionForm::DistributionList_Click);
    connect(CmdOk, &QPushButton::clicked, this, &DistributionForm::CmdOk_Click);
    connect(CmdCancle, &QPushButton::clicked, this, &DistributionForm::CmdCancle_Click);
    ui::answerKeys(*this, CmdOk, CmdCancle);
    // Runs last, once every control exists and every signal is connected.
    Form_Load();
}

void DistributionForm::Form_Load() {
    // The shape chart opens empty: one group of two series, every point a hole.
    chart::Chart2D& c = DistributionChart->Chart();
    // Every plot goes to group 1, which holds the curve and the marker series.
    chart::ChartGroup& g = c.ChartGroups(1);
    g.ChartType = chart::kChartTypePlot;
    g.Data.SetNumSeries(2);
    g.Data.SetNumPointsAll(kChartPoints);
    for (int s : {kCurveSeries, kMarkerSeries}) {
        chart::ChartStyle& style = g.Styles(s);
        style.SymBol.Shape = chart::kSymbolNone;
        style.Line.Pattern = chart::kLineSolid;
        style.Line.Width = kCurveWidth;
        style.Line.Color = s == kCurveSeries ? kCurveColour : kMarkerColour;
    }
    c.Legend.IsShowing = false;
    // Only axes 1 and 2 show and get the smaller font.
    c.Axes(3).AxisShowing = false;
    for (int axis : {1, 2}) c.Axes(axis).Font.Size = kAxisFontSize;
    // Sets every point's x to its index with a hole for y, so the chart opens blank.
    ClearShapeChart();
    // The plot takes the frame's face colour; CmdOk_Click sets it again before each calculation.
    const QColor face = Frame2->palette().window().color();
    c.Interior.BackgroundColor = face;
    c.ChartArea.Interior.BackgroundColor = face;

    // A change of row relabels the rows through DistributionList_Click.
    DistributionList->setCurrentRow(kNormal);
    Distxt[0]->setText(QStringLiteral("0"));
    for (int r = 1; r < 4; ++r) Distxt[static_cast<std::size_t>(r)]->setText(QStringLiteral("1"));
    for (int r = 0; r < 4; ++r) {
        // With signals blocked, setting the start value does not write it into the box through
        // UpDown_Change.
        const QSignalBlocker quiet(UpDown[static_cast<std::size_t>(r)]);
        UpDown[static_cast<std::size_t>(r)]->setValue(kSpinnerStart[r]);
    }
    CheckValue->setChecked(false);
    ProValue->clear();
}

// Changing the minimum can clamp the value and emit valueChanged. The block stops that from
// overwriting the box. For example, a mean spinner at -5 moves to 1 when t is chosen, but the box
// keeps its text.
void DistributionForm::setSpinnerMinimum(int row, int minimum) {
    // A new limit never rewrites the box: the typed text stays as it is.
    QSpinBox* spinner = UpDown[static_cast<std::size_t>(row - 1)];
    const QSignalBlocker quiet(spinner);
    spinner->setMinimum(minimum);
}

void DistributionForm::DistributionList_Click() {
    const int position = DistributionList->currentRow();
    // Returns when there is no current row (-1).
    if (position < 0 || position >= kDistributionCount) return;
    const Relabel& r = kRelabels[position];
    DisLabel[0]->setText(QStringLiteral("X :"));
    DisLabel[1]->setText(QString::fromUtf8(r.label2));
    fitRightAligned(DisLabel[1], kRows[1].label);
    if (r.label3) {
        DisLabel[2]->setText(QString::fromUtf8(r.label3));
        fitRightAligned(DisLabel[2], kRows[2].label);
    }
    for (QWidget* w : {static_cast<QWidget*>(DisLabel[2]), static_cast<QWidget*>(Distxt[2]),
                       static_cast<QWidget*>(UpDown[2])})
        w->setVisible(r.row3);
    for (QWidget* w : {static_cast<QWidget*>(DisLabel[3]), static_cast<QWidget*>(Distxt[3]),
                       static_cast<QWidget*>(UpDown[3])})
        w->setVisible(r.row4);
    // Positions with no minimum leave the earlier one in place. After t and back on the normal,
    // the mean spinner still stops at 1.
    if (r.min2) setSpinnerMinimum(2, *r.min2);
    if (r.min3) setSpinnerMinimum(3, *r.min3);
}

void DistributionForm::UpDown_Change(int row) {
    // Rows outside 1..4 are ignored.
    if (row < 1 || row > 4) return;
    const auto i = static_cast<std::size_t>(row - 1);
    Distxt[i]->setText(QString::number(UpDown[i]->value()));
}

void DistributionForm::ClearShapeChart() {
    chart::ChartData& data = DistributionChart->Chart().ChartGroups(1).Data;
    for (int i = 1; i <= kChartPoints; ++i) {
        // Ordered x values keep the holes in place along the axis.
        data.SetX(kCurveSeries, i, i);
        data.SetY(kCurveSeries, i, chart::kHoleValue);
        data.SetY(kMarkerSeries, i, chart::kHoleValue);
    }
}

bool DistributionForm::DrawShapeChart(int position) {
    const BoxValues boxes = boxValues(boxTexts());
    chart::Chart2D& c = DistributionChart->Chart();
    // The current y maximum goes in with the box values. A failed binding returns before the chart
    // is touched.
    const ShapeCurve curve = shapeCurve(position, boxes, c.AxisMax(2), bindStatFunctions());
    if (curve.bindingFailed) return false;
    chart::ChartData& data = c.ChartGroups(1).Data;
    for (int i = 1; i <= kChartPoints; ++i) {
        // Clears both series' y values first, so points the new curve does not reach stay holes.
        data.SetY(kCurveSeries, i, chart::kHoleValue);
        data.SetY(kMarkerSeries, i, chart::kHoleValue);
    }
    for (int i = 1; i <= static_cast<int>(curve.x.size()); ++i) {
        const auto at = static_cast<std::size_t>(i - 1);
        data.SetX(kCurveSeries, i, curve.x[at]);
        // A non-finite density becomes a hole instead of a plotted value.
        data.SetY(kCurveSeries, i, std::isfinite(curve.y[at]) ? curve.y[at] : chart::kHoleValue);
    }
    // The axis is fixed before the marker reads its limits, so the marker spans the final axis.
    if (curve.yMax) c.Axes(2).Max.Fix(*curve.yMax);
    // The marker joins the bottom and the top of the y axis at x.
    const double bottom = c.AxisMin(2);
    const double top = c.AxisMax(2);
    data.SetX(kCurveSeries, kMarkerBottom, boxes[0]);
    data.SetX(kCurveSeries, kMarkerTop, boxes[0]);
    data.SetY(kMarkerSeries, kMarkerBottom, bottom);
    data.SetY(kMarkerSeries, kMarkerTop, top);
    return true;
}

void DistributionForm::ShowProbability(int position) {
    const Probability p = distcalc::ShowProbability(position, boxValues(boxTexts()),
                                                    CheckValue->isChecked(), bindStatFunctions());
    // A binding failure is reported and the result box keeps its text.
    if (p.bindingFailed) {
        libbind::reportBindingFailure();
        return;
    }
    if (p.refusal) {
        // A refusal at this stage is shown like one from checkInputs.
        refuse(*p.refusal);
        return;
    }
    ProValue->setText(qs(p.text));
}

void DistributionForm::CmdOk_Click() {
    chart::Chart2D& c = DistributionChart->Chart();
    c.Interior.BackgroundColor = Frame2->palette().window().color();
    // With no current row (-1) the position clamps to the normal.
    const int position = std::clamp(DistributionList->currentRow(), 0, kDistributionCount - 1);
    // Positions kNormal through kFisherF are continuous and get a curve.
    const bool continuous = position <= kFisherF;
    // Emptied before the checks, so a refused discrete entry still leaves a blank chart.
    if (!continuous) ClearShapeChart();
    if (const std::optional<Refusal> refusal = checkInputs(position, boxTexts())) {
        refuse(*refusal);
        return;
    }
    // A refusal returns before this, so the previous curve stays on screen.
    if (continuous && !DrawShapeChart(position)) {
        libbind::reportBindingFailure();
        return;
    }
    ShowProbability(position);
}

BoxTexts DistributionForm::boxTexts() const {
    BoxTexts texts;
    // All four boxes in row order, hidden ones included.
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = Distxt[i]->text().toStdString();
    return texts;
}

void DistributionForm::refuse(const Refusal& refusal) {
    ui::messageBox(qs(refusal.message), kCheckTitle, ui::Icon::Warning, ui::Buttons::Ok);
    // Out-of-range box numbers are skipped.
    for (int b : refusal.resetBoxes)
        if (b >= 1 && b <= 4) Distxt[static_cast<std::size_t>(b - 1)]->setText(QStringLiteral("1"));
    // The focus box is clamped into 1..4.
    Distxt[static_cast<std::size_t>(std::clamp(refusal.focusBox, 1, 4) - 1)]->setFocus();
}

// Closes the modal dialog with QDialog::Rejected.
void DistributionForm::CmdCancle_Click() { reject(); }

}  // namespace tarvo
