/*
 * Builds the four parameter dialogs of the proportion commands. Each constructor lays out framed
 * rows of a right-aligned label, a text box and a spin button tied to that box. It then wires OK
 * to the dialog's click handler and Cancel to the base's reject. On OK, each handler reads its
 * boxes in a fixed order through the ParameterDialog accept helpers and stops at the first
 * failure, or at a count above its size. Only after every check has passed does it write the
 * values into state() fields and call finish. markCancelled instead writes kCancelMarker into
 * DlgParam1; TwoHypothProportion's version also sets HypothValue to -1.
 */
#include "app/inference/proportion_dialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "app/inference/proportions.h"
#include "app/shell/class_module.h"
#include "platform/ui/dialog_keys.h"

namespace tarvo {

namespace {

// Passed to each of the four ParameterDialog bases as the line for a cancelled variable selection.
constexpr const char* kSelectionCancelLine = "변수 선택이 취소되었습니다";
// Used only by TwoHypothProportion, for a hypothesised difference that is not a number.
constexpr const char* kInvalidNumber = "유효한 숫자를 입력하세요";
// The count checks of the one-sample and the two-sample dialogs are worded apart.
constexpr const char* kCountAboveSize = "부적합품수는 샘플수보다 적어야합니다";
// kCountAboveSize serves Proportions and TwoProportions; this wording serves the two test dialogs,
// HypothProportion and TwoHypothProportion.
constexpr const char* kCountAboveSizeTest = "부적합품수는 샘플수 보다 작아야 합니다";

// These cap the spin buttons only. Proportions caps its count at kLargestCount, TwoProportions and
// TwoHypothProportion cap sizes and counts at kLargestSize, and HypothProportion caps both its
// size and its count at kLargestCount. The OK handlers compare a count with its size but never
// with these limits.
constexpr int kLargestSize = 100'000'000;
constexpr int kLargestCount = 10'000'000;
// The level spin buttons run from 0 to 100.
constexpr int kLargestLevel = 100;

// A row of a frame: its label right-aligned before the box, the box, and its spin button.
constexpr int kLabelX = 120;
constexpr int kLabelWidth = 1095;
// The columns abut: the label spans 120 to 1215, and the box starts 105 later at 1320. The box
// ends at 1320 + 1335 = 2655, exactly kSpinX, and the spin button ends at 2910, inside frames 3015
// or 3135 wide.
constexpr int kBoxX = 1320;
constexpr int kBoxWidth = 1335;
constexpr int kSpinX = 2655;
constexpr int kSpinWidth = 255;
constexpr int kRowHeight = 375;
constexpr int kLabelHeight = 255;
constexpr int kLabelDrop = 60;  // a label sits a little below the top of its box

// Right alignment puts the end of each caption next to its box.
const Qt::Alignment kRightLabel = Qt::AlignRight | Qt::AlignVCenter;

}  // namespace

// --- Proportions ---------------------------------------------------------------------------------

Proportions::Proportions(TarvoMainMDI& main)
    : ParameterDialog(main, "Proportions", kSelectionCancelLine, 4320, 1935) {
    // Rows sit at y = 360 and 960 with height 375, so the lower row ends at 1335, inside the
    // frame's height of 1695.
    QGroupBox* box = frame(QStringLiteral("모비율의 추정"), 120, 120, 3135, 1695);
    const std::array<const char*, 2> captions = {"샘플수 :", "부적합수 :"};
    const std::array<const char*, 2> texts = {"100", "2"};
    const std::array<const char*, 2> boxNames = {"Sample(0)", "Sample(1)"};
    const std::array<const char*, 2> spinNames = {"SampleScroll(0)", "SampleScroll(1)"};
    const std::array<int, 2> maxima = {kLargestSize, kLargestCount};
    const std::array<int, 2> values = {100, 2};
    // Index 0 is the sample size and index 1 the count; CmdOk_Click reads Sample[0] as n and
    // Sample[1] as d, so the arrays above must keep this order.
    for (std::size_t i = 0; i < 2; ++i) {
        const int y = 360 + 600 * static_cast<int>(i);
        label(box, QString::fromUtf8(captions[i]), kLabelX, y + kLabelDrop, kLabelWidth,
              kLabelHeight, kRightLabel);
        Sample[i] = textBox(box, boxNames[i], QString::fromUtf8(texts[i]), kBoxX, y, kBoxWidth,
                            kRowHeight, true);
        // Each spin button is tied to the box built just before it, so the box must exist first;
        // its start value repeats the box's initial text, 100 or 2.
        SampleScroll[i] = upDown(box, spinNames[i], Sample[i], 0, maxima[i], values[i],
                                 SpinFollow::Positive, kSpinX, y, kSpinWidth, kRowHeight);
    }
    // The buttons stand at x = 3360, right of the frame, which ends at 120 + 3135 = 3255.
    QPushButton* ok = button("CmdOk", QStringLiteral("확인"), 3360, 240, 855, 375);
    QPushButton* cancel = button("CmdCancle", QStringLiteral("취소"), 3360, 840, 855, 375);
    ui::answerKeys(*this, ok, cancel);
    connect(ok, &QPushButton::clicked, this, &Proportions::CmdOk_Click);
    // Cancel goes to the base's reject, not to a handler of this class.
    connect(cancel, &QPushButton::clicked, this, &Proportions::reject);
}

void Proportions::CmdOk_Click() {
    // The size is read before the count, so when both boxes are bad only the size is refused.
    const std::optional<double> n = acceptSampleSize(Sample[0]);
    if (!n) return;
    const std::optional<double> d = acceptNonNegative(Sample[1]);
    if (!d) return;
    // Only a count above the size is refused; an equal count passes and hands over a proportion of
    // 1.
    if (*d > *n) {
        refuse(Sample[1], kCountAboveSize, true);
        return;
    }
    // State is written only after every check passes, so a refused entry leaves both fields as
    // they were. DlgParam1 gets the proportion, e.g. 2 of 100 gives 0.02.
    state().DlgParam0 = *n;
    state().DlgParam1 = *d / *n;
    finish();
}

// Overwrites DlgParam1, the same field that OK fills with the proportion.
void Proportions::markCancelled() { state().DlgParam1 = kCancelMarker; }

// --- HypothProportion ----------------------------------------------------------------------------

HypothProportion::HypothProportion(TarvoMainMDI& main)
    : ParameterDialog(main, "HypothProportion", kSelectionCancelLine, 4320, 2775) {
    // Four rows at y = 360, 900, 1440 and 1980, 540 apart; the last ends at 2355, inside the
    // frame's 2535.
    QGroupBox* box = frame(QStringLiteral("모비율 검정 입력"), 120, 120, 3135, 2535);
    // Builds only a row's label and box and returns the box; spin buttons are added afterwards
    // because the level's spin stands at a different x.
    const auto row = [&](int i, const char* caption, const char* name, const char* text,
                         int width) {
        const int y = 360 + 540 * i;
        label(box, QString::fromUtf8(caption), kLabelX, y + kLabelDrop, kLabelWidth, kLabelHeight,
              kRightLabel);
        return textBox(box, name, QString::fromUtf8(text), kBoxX, y, width, kRowHeight);
    };
    // The narrower level box puts its spin button at 1320 + 975 = 2295 and the percent sign at
    // 2295 + 255 + 60 = 2610.
    constexpr int kLevelBoxWidth = 975;
    proportiontxt = row(0, "모비율 =", "proportiontxt", "0.02", kBoxWidth);
    sampletxt = row(1, "샘플수 :", "sampletxt", "100", kBoxWidth);
    defecttxt = row(2, "부적합수 :", "defecttxt", "2", kBoxWidth);
    alphatxt = row(3, "유의수준 :", "alphatxt", "5", kLevelBoxWidth);
    // Spin y values repeat the rows' y (900, 1440, 1980); the size here is capped at
    // kLargestCount, not kLargestSize as in the other dialogs.
    SampleUpDown = upDown(box, "SampleUpDown", sampletxt, 0, kLargestCount, 100,
                          SpinFollow::Positive, kSpinX, 900, kSpinWidth, kRowHeight);
    defectUpDown = upDown(box, "defectUpDown", defecttxt, 0, kLargestCount, 2, SpinFollow::Positive,
                          kSpinX, 1440, kSpinWidth, kRowHeight);
    alphaUpDown =
        upDown(box, "alphaUpDown", alphatxt, 0, kLargestLevel, 5, SpinFollow::LevelInsideClamp,
               kBoxX + kLevelBoxWidth, 1980, kSpinWidth, kRowHeight);
    label(box, QStringLiteral("%"), kBoxX + kLevelBoxWidth + kSpinWidth + 60, 1980 + kLabelDrop,
          kSpinWidth, kLabelHeight);
    QPushButton* ok = button("cmdOk", QStringLiteral("확인"), 3360, 240, 855, 375);
    QPushButton* cancel = button("cmdCanlce", QStringLiteral("취소"), 3360, 840, 855, 375);
    ui::answerKeys(*this, ok, cancel);
    connect(ok, &QPushButton::clicked, this, &HypothProportion::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &HypothProportion::reject);
}

void HypothProportion::cmdOk_Click() {
    // Checks run p0, n, d, then the level, and the first failure stops the handler. The range test
    // below is written as a negation, so NaN fails as well as 0 and 1, while 0.02 passes.
    const std::optional<double> p0 = acceptNonNegative(proportiontxt);
    if (!p0) return;
    // The statistic divides by √(n·p0·(1 − p0)).
    if (!(*p0 > 0 && *p0 < 1)) {
        refuse(proportiontxt, inference::kProportionOutOfRange, true);
        return;
    }
    const std::optional<double> n = acceptSampleSize(sampletxt);
    if (!n) return;
    const std::optional<double> d = acceptNonNegative(defecttxt);
    if (!d) return;
    if (*d > *n) {
        refuse(defecttxt, kCountAboveSizeTest, true);
        return;
    }
    const std::optional<double> level = acceptLevel(alphatxt);
    if (!level) return;
    ClassModule& s = state();
    // Unlike Proportions, n goes to DlgParam1 and the raw count d to DlgParam2, rather than d / n.
    s.DlgParam0 = *p0;
    s.DlgParam1 = *n;
    s.DlgParam2 = *d;
    s.DlgParam3 = *level;
    finish();
}

void HypothProportion::markCancelled() { state().DlgParam1 = kCancelMarker; }

// --- TwoProportions ------------------------------------------------------------------------------

TwoProportions::TwoProportions(TarvoMainMDI& main)
    : ParameterDialog(main, "TwoProportions", kSelectionCancelLine, 4320, 3465) {
    const std::array<const char*, 4> boxNames = {"Sample(0)", "Sample(1)", "Sample(2)",
                                                 "Sample(3)"};
    const std::array<const char*, 4> spinNames = {"SampleScroll(0)", "SampleScroll(1)",
                                                  "SampleScroll(2)", "SampleScroll(3)"};
    // Two frames stacked at y = 120 and 120 + 1680 = 1800, each 1575 high, so the second ends at
    // 3375, within the dialog's 3465.
    for (int population = 0; population < 2; ++population) {
        QGroupBox* box =
            frame(population == 0 ? QStringLiteral("모집단1") : QStringLiteral("모집단2"), 120,
                  120 + 1680 * population, 3135, 1575);
        for (int k = 0; k < 2; ++k) {
            // Flattens the pair so that population 0 fills indices 0 and 1 and population 1 fills
            // 2 and 3, with sizes at even indices and counts at odd ones, as CmdOk_Click reads
            // them.
            const auto i = static_cast<std::size_t>(2 * population + k);
            const int y = 360 + 600 * k;
            label(box, k == 0 ? QStringLiteral("샘플수 :") : QStringLiteral("부적합수 :"), kLabelX,
                  y + kLabelDrop, kLabelWidth, kLabelHeight, kRightLabel);
            Sample[i] =
                textBox(box, boxNames[i], k == 0 ? QStringLiteral("100") : QStringLiteral("2"),
                        kBoxX, y, kBoxWidth, kRowHeight, true);
            // All four spins, counts included, run up to kLargestSize and use SpinFollow::Never,
            // where the other dialogs use Positive.
            SampleScroll[i] =
                upDown(box, spinNames[i], Sample[i], 0, kLargestSize, k == 0 ? 100 : 2,
                       SpinFollow::Never, kSpinX, y, kSpinWidth, kRowHeight);
        }
    }
    QPushButton* ok = button("CmdOk", QStringLiteral("확인"), 3360, 240, 855, 375);
    QPushButton* cancel = button("CmdCancle", QStringLiteral("취소"), 3360, 840, 855, 375);
    ui::answerKeys(*this, ok, cancel);
    connect(ok, &QPushButton::clicked, this, &TwoProportions::CmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &TwoProportions::reject);
}

void TwoProportions::CmdOk_Click() {
    // All four boxes are read before any count is compared, so an unreadable Sample[3] is refused
    // ahead of d1 > n1.
    const std::optional<double> n1 = acceptSampleSize(Sample[0]);
    if (!n1) return;
    const std::optional<double> d1 = acceptNonNegative(Sample[1]);
    if (!d1) return;
    const std::optional<double> n2 = acceptSampleSize(Sample[2]);
    if (!n2) return;
    const std::optional<double> d2 = acceptNonNegative(Sample[3]);
    if (!d2) return;
    if (*d1 > *n1) {
        refuse(Sample[1], kCountAboveSize, true);
        return;
    }
    if (*d2 > *n2) {
        refuse(Sample[3], kCountAboveSize, true);
        return;
    }
    ClassModule& s = state();
    // Population 1 fills DlgParam0 and DlgParam1, and population 2 fills DlgParam2 and DlgParam3,
    // each as size then proportion.
    s.DlgParam0 = *n1;
    s.DlgParam1 = *d1 / *n1;
    s.DlgParam2 = *n2;
    s.DlgParam3 = *d2 / *n2;
    finish();
}

void TwoProportions::markCancelled() { state().DlgParam1 = kCancelMarker; }

// --- TwoHypothProportion -------------------------------------------------------------------------

TwoHypothProportion::TwoHypothProportion(TarvoMainMDI& main)
    : ParameterDialog(main, "TwoHypothProportion", kSelectionCancelLine, 9000, 2355) {
    // Read left to right as A − B = d0.
    const std::array<const char*, 2> titles = {"모비율 A(ρ0)", "모비율 B(ρ1)"};
    const std::array<const char*, 2> sampleNames = {"sampletxt(0)", "sampletxt(1)"};
    const std::array<const char*, 2> defectNames = {"defecttxt(0)", "defecttxt(1)"};
    const std::array<const char*, 2> sampleSpinNames = {"sampleUD(0)", "sampleUD(1)"};
    const std::array<const char*, 2> defectSpinNames = {"defectUD(0)", "defectUD(1)"};
    // Two frames side by side at x = 120 and 120 + 3240 = 3360, each 3015 wide.
    for (std::size_t i = 0; i < 2; ++i) {
        QGroupBox* box =
            frame(QString::fromUtf8(titles[i]), 120 + 3240 * static_cast<int>(i), 120, 3015, 1335);
        label(box, QStringLiteral("샘플수 :"), kLabelX, 360 + kLabelDrop, kLabelWidth, kLabelHeight,
              kRightLabel);
        sampletxt[i] = textBox(box, sampleNames[i], QStringLiteral("100"), kBoxX, 360, kBoxWidth,
                               kRowHeight, true);
        sampleUD[i] = upDown(box, sampleSpinNames[i], sampletxt[i], 0, kLargestSize, 100,
                             SpinFollow::Positive, kSpinX, 360, kSpinWidth, kRowHeight);
        label(box, QStringLiteral("부적합수 :"), kLabelX, 840 + kLabelDrop, kLabelWidth,
              kLabelHeight, kRightLabel);
        defecttxt[i] = textBox(box, defectNames[i], QStringLiteral("2"), kBoxX, 840, kBoxWidth,
                               kRowHeight, true);
        defectUD[i] = upDown(box, defectSpinNames[i], defecttxt[i], 0, kLargestSize, 2,
                             SpinFollow::Positive, kSpinX, 840, kSpinWidth, kRowHeight);
    }
    // The minus sits where frame A ends (120 + 3015 = 3135), and the equals where frame B ends
    // (3360 + 3015 = 6375), with the difference box after it at 6600.
    label(this, QStringLiteral("-"), 3135, 600, 225, 255, Qt::AlignCenter);
    label(this, QStringLiteral("="), 6375, 600, 225, 255, Qt::AlignCenter);
    label(this, QStringLiteral("비율의 차"), 6600, 240, 1095, 255);
    Propotxt = textBox(this, "Propotxt", QStringLiteral("0"), 6600, 540, 1095, kRowHeight, true);

    // The level row sits at y = 1680 on the dialog itself, below both frames, which end at 120 +
    // 1335 = 1455.
    label(this, QStringLiteral("유의수준 :"), kLabelX, 1680 + kLabelDrop, kLabelWidth, kLabelHeight,
          kRightLabel);
    Alphatxt = textBox(this, "Alphatxt", QStringLiteral("5"), kBoxX, 1680, 975, kRowHeight, true);
    alphaUpDown = upDown(this, "alphaUpDown", Alphatxt, 0, kLargestLevel, 5,
                         SpinFollow::LevelInsideClamp, kBoxX + 975, 1680, kSpinWidth, kRowHeight);
    label(this, QStringLiteral("%"), kBoxX + 975 + kSpinWidth + 60, 1680 + kLabelDrop, 255,
          kLabelHeight);
    // The buttons stand at x = 7920, right of the difference box, which ends at 6600 + 1095 =
    // 7695.
    QPushButton* ok = button("cmdOk", QStringLiteral("확인"), 7920, 240, 855, 375);
    QPushButton* cancel = button("cmdCancle", QStringLiteral("취소"), 7920, 840, 855, 375);
    ui::answerKeys(*this, ok, cancel);
    connect(ok, &QPushButton::clicked, this, &TwoHypothProportion::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &TwoHypothProportion::reject);
}

void TwoHypothProportion::cmdOk_Click() {
    // Order: A's size and count, then the level, then B's size and count, then d0, so a bad level
    // is reported before any error in B.
    const std::optional<double> nA = acceptSampleSize(sampletxt[0]);
    if (!nA) return;
    const std::optional<double> dA = acceptNonNegative(defecttxt[0]);
    if (!dA) return;
    if (*dA > *nA) {
        refuse(defecttxt[0], kCountAboveSizeTest, true);
        return;
    }
    const std::optional<double> level = acceptLevel(Alphatxt);
    if (!level) return;
    const std::optional<double> nB = acceptSampleSize(sampletxt[1]);
    if (!nB) return;
    const std::optional<double> dB = acceptNonNegative(defecttxt[1]);
    if (!dB) return;
    if (*dB > *nB) {
        refuse(defecttxt[1], kCountAboveSizeTest, true);
        return;
    }
    // A text that is no number would silently test against a difference of 0.
    const std::optional<double> d0 = numberIn(Propotxt);
    // Any number is accepted, negative ones included; d0 has no range check.
    if (!d0) {
        refuse(Propotxt, kInvalidNumber, true);
        return;
    }
    ClassModule& s = state();
    // The fields interleave: sizes in DlgParam0 and DlgParam1, A's count in DlgParam2, the level
    // in DlgParam3 and B's count in DlgParam4.
    s.DlgParam0 = *nA;
    s.DlgParam1 = *nB;
    s.DlgParam2 = *dA;
    s.DlgParam3 = *level;
    s.DlgParam4 = *dB;
    // Narrowed to float, so a typed 0.05 is held as 0.0500000007450581.
    s.HypothValue = static_cast<float>(*d0);
    finish();
}

void TwoHypothProportion::markCancelled() {
    // Cancel marks two fields here, HypothValue as well as DlgParam1.
    state().DlgParam1 = kCancelMarker;
    state().HypothValue = -1;
}

}  // namespace tarvo
