/*
 * Builds the two limit dialogs, one set of UCL/CL/LCL boxes for single charts and two for paired
 * charts, on a shared LimitDialog base. The analysis option keeps the boxes disabled. The control
 * option enables them, and Okay_Click checks each set with typedLimitsValid against the statistic
 * kKinds gives for the pending AnalysisKind. Valid texts are stored in ClassModule with
 * UserLimitsFlag. Then, if the kind matches the dialog's set count, the dialog is hidden, the
 * registered analysis runs, and the dialog closes only after the analysis returns.
 */
#include "app/ctlchart/control_limit_dialog.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include "app/shell/analysis_kind.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/twips.h"
#include "platform/ui/ui.h"

namespace tarvo {
namespace {


// What each limit dialog's analysis plots in its sets: the typed limits are checked as limits of
// these statistics (means and single values may lie at or below zero, the others may not).
struct KindRow {
    // The number of limit sets the kind's chart has; a dialog runs the analysis only when this
    // equals its own set count.
    int kind;
    int sets;
    ControlStatistic first;
    ControlStatistic second;
};
// One-set kinds repeat their statistic in second, so statisticsForKind can always build a
// two-entry vector before trimming it.
constexpr KindRow kKinds[] = {
    {akNpChart, 1, ControlStatistic::NP, ControlStatistic::NP},
    {akCChart, 1, ControlStatistic::C, ControlStatistic::C},
    {akCVChart, 1, ControlStatistic::CV, ControlStatistic::CV},
    {akXbarR, 2, ControlStatistic::Xbar, ControlStatistic::R},
    {akXMR, 2, ControlStatistic::X, ControlStatistic::MR},
    {akXbarS, 2, ControlStatistic::Xbar, ControlStatistic::S},
};

const KindRow* findKind(int kind) {
    for (const KindRow& row : kKinds)
        if (row.kind == kind) return &row;
    return nullptr;
}

// Placeholder texts shown in each set's UCL, CL and LCL boxes until the user types.
const char* const kInitialTexts[3] = {"1", "0.5", "0"};
const char* const kBoxNames[3] = {"UCL", "CL", "LCL"};

// Geometry of one set of three boxes in the frame (twips).
constexpr int kLabelLeft = 240;
constexpr int kLabelWidth = 2800;
constexpr int kBoxLeft = 3100;
constexpr int kBoxWidth = 1100;
constexpr int kRowHeight = 420;
constexpr int kFirstRowTop = 720;
constexpr int kSetGap = 180;

}  // namespace

LimitDialog::LimitDialog(TarvoMainMDI& main, const QString& formName,
                         const std::vector<SetLabels>& sets, QWidget* parent)
    : QDialog(parent), main_(main), setCount_(static_cast<int>(sets.size())) {
    setObjectName(formName);
    setWindowTitle(QStringLiteral("선 택"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    const int rows = 3 * setCount_;
    // One set gives 720 + 3·420 + 0 + 180 = 2160 twips; two sets give 720 + 6·420 + 180 + 180 =
    // 3600.
    const int frameHeight = kFirstRowTop + rows * kRowHeight + (setCount_ - 1) * kSetGap + 180;
    Frame = new QGroupBox(QStringLiteral("관리 용도 선택"), this);
    Frame->setGeometry(px(120), px(120), px(4400), px(frameHeight));
    AnalysisOpt = new QRadioButton(QStringLiteral("해석용"), Frame);
    AnalysisOpt->setObjectName(QStringLiteral("AnalysisOpt"));
    AnalysisOpt->setGeometry(px(240), px(300), px(1500), px(300));
    ControlOpt = new QRadioButton(QStringLiteral("관리용"), Frame);
    ControlOpt->setObjectName(QStringLiteral("ControlOpt"));
    ControlOpt->setGeometry(px(2000), px(300), px(1500), px(300));
    AnalysisOpt->setChecked(true);

    int top = kFirstRowTop;
    // Each box sits 420 twips below the one before, with an extra 180 between sets, matching the
    // frame height above.
    for (int s = 0; s < setCount_; ++s) {
        const SetLabels& l = sets[static_cast<std::size_t>(s)];
        const char* const labels[3] = {l.ucl, l.cl, l.lcl};
        std::array<QLineEdit*, 3> set{};
        for (int i = 0; i < 3; ++i) {
            auto* label = new QLabel(QString::fromUtf8(labels[i]), Frame);
            label->setGeometry(px(kLabelLeft), px(top), px(kLabelWidth), px(300));
            auto* edit = new QLineEdit(QString::fromUtf8(kInitialTexts[i]), Frame);
            // Names become UCLtxt/CLtxt/LCLtxt with an empty suffix, or UCL1txt … LCL2txt with "1"
            // and "2", which is how findChild locates them.
            edit->setObjectName(QString::fromUtf8(kBoxNames[i]) +
                                QString::fromUtf8(l.objectSuffix) + QStringLiteral("txt"));
            edit->setAlignment(Qt::AlignRight);
            edit->setGeometry(px(kBoxLeft), px(top), px(kBoxWidth), px(300));
            edit->setEnabled(false);
            // Lets eventFilter select a box's whole text when it gains focus.
            edit->installEventFilter(this);
            set[static_cast<std::size_t>(i)] = edit;
            top += kRowHeight;
        }
        boxes_.push_back(set);
        top += kSetGap;
    }

    // One set gives 120 + 2160 + 120 = 2400 twips, and the dialog is then fixed at 3000 twips
    // high.
    const int buttonsTop = 120 + frameHeight + 120;
    Okay = new QPushButton(QStringLiteral("확 인"), this);
    Okay->setObjectName(QStringLiteral("Okay"));
    Okay->setGeometry(px(1000), px(buttonsTop), px(1200), px(400));
    Cancle = new QPushButton(QStringLiteral("취 소"), this);
    Cancle->setObjectName(QStringLiteral("Cancle"));
    Cancle->setGeometry(px(2400), px(buttonsTop), px(1200), px(400));
    setFixedSize(px(4640), px(buttonsTop + 600));
    ui::answerKeys(*this, Okay, Cancle);

    connect(AnalysisOpt, &QRadioButton::clicked, this, &LimitDialog::AnalysisOpt_Click);
    connect(ControlOpt, &QRadioButton::clicked, this, &LimitDialog::ControlOpt_Click);
    connect(Okay, &QPushButton::clicked, this, &LimitDialog::Okay_Click);
    connect(Cancle, &QPushButton::clicked, this, &LimitDialog::Cancle_Click);
}

QLineEdit* LimitDialog::box(int set, int which) const {
    // Returns nullptr for a set or position out of range rather than indexing past boxes_.
    if (set < 0 || set >= setCount_ || which < 0 || which > 2) return nullptr;
    return boxes_[static_cast<std::size_t>(set)][static_cast<std::size_t>(which)];
}

void LimitDialog::AnalysisOpt_Click() {
    for (const auto& set : boxes_)
        for (QLineEdit* edit : set) edit->setEnabled(false);
}

void LimitDialog::ControlOpt_Click() {
    for (const auto& set : boxes_)
        for (QLineEdit* edit : set) edit->setEnabled(true);
    // front() assumes at least one set, which both subclasses supply.
    boxes_.front()[0]->setFocus();
}

std::vector<ControlStatistic> LimitDialog::statisticsForKind(int kind) const {
    const KindRow* row = findKind(kind);
    // A dialog shown for no known chart checks its limits as those of a chart that cannot go
    // below zero, the strictest rule.
    if (!row)
        return std::vector<ControlStatistic>(static_cast<std::size_t>(setCount_),
                                             ControlStatistic::R);
    std::vector<ControlStatistic> stats{row->first, row->second};
    // Trims the two entries to one for a one-set dialog, e.g. {NP, NP} becomes {NP}; a larger
    // count would be padded with the first statistic.
    stats.resize(static_cast<std::size_t>(setCount_), row->first);
    return stats;
}

bool LimitDialog::runsAnalysis(int kind) const {
    const KindRow* row = findKind(kind);
    // E.g. ControlLimit (one set) with the x̄-R kind (two sets) stores the limits but runs nothing
    // and stays open.
    return row && row->sets == setCount_;
}

void LimitDialog::Okay_Click() {
    ClassModule& state = main_.state();
    const int kind = state.AnalysisKind.value_or(0);
    if (ControlOpt->isChecked()) {
        const std::vector<ControlStatistic> stats = statisticsForKind(kind);
        // Short-circuits: once a set fails, the later sets are not checked.
        bool valid = true;
        for (int s = 0; s < setCount_; ++s) {
            const auto& set = boxes_[static_cast<std::size_t>(s)];
            valid = valid && typedLimitsValid(
                                 set[0]->text().toStdString(), set[1]->text().toStdString(),
                                 set[2]->text().toStdString(), stats[static_cast<std::size_t>(s)]);
        }
        if (!valid) {
            ui::messageBox(QString::fromUtf8(kTypedLimitsRefusedMessage.data(),
                                             static_cast<int>(kTypedLimitsRefusedMessage.size())),
                           QString::fromUtf8(kTypedLimitsRefusedTitle.data(),
                                             static_cast<int>(kTypedLimitsRefusedTitle.size())),
                           ui::Icon::Warning, ui::Buttons::Ok);
            // On refusal the dialog stays open and the stored limits and flag are left as they
            // were.
            return;
        }
        state.UserLimitsFlag = true;
        // The texts are stored as typed; only typedLimitsValid has looked at their values.
        state.UserUCL1 = boxes_[0][0]->text();
        state.UserCL1 = boxes_[0][1]->text();
        state.UserLCL1 = boxes_[0][2]->text();
        if (setCount_ > 1) {
            state.UserUCL2 = boxes_[1][0]->text();
            state.UserCL2 = boxes_[1][1]->text();
            state.UserLCL2 = boxes_[1][2]->text();
        }
    } else {
        // Only the flag is cleared; earlier typed limits stay in the state.
        state.UserLimitsFlag = false;
    }

    // When no analysis matches, the choice is already stored but the dialog remains open.
    if (!runsAnalysis(kind)) return;
    hide();
    // If no analysis is registered for the kind, nothing runs, but the dialog still closes as
    // accepted.
    if (const DialogAnalysis* analysis = main_.commands().dialogAnalysis(kind)) (*analysis)(true);
    done(QDialog::Accepted);
}

void LimitDialog::Cancle_Click() { reject(); }

bool LimitDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            // After the focus change has settled, so that the click that gave the focus does not
            // undo the selection: typing then replaces the whole text.
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void LimitDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // Centres the dialog on the screen's available area each time it is shown.
        move(area.center() - rect().center());
    }
}

// An empty suffix gives the single set the box names UCLtxt, CLtxt and LCLtxt.
ControlLimit::ControlLimit(TarvoMainMDI& main, QWidget* parent)
    : LimitDialog(main, QStringLiteral("ControlLimit"),
                  {{"관리상한선(UCL) :", "관리중심선(CL) :", "관리하한선(LCL) :", ""}}, parent) {}

// Set 0 is labelled for x̄ and set 1 for the MR/s/R chart, matching the first and second
// statistics in kKinds.
ControlTwoLimit::ControlTwoLimit(TarvoMainMDI& main, QWidget* parent)
    : LimitDialog(
          main, QStringLiteral("ControlTwoLimit"),
          {{"xbar 관리상한선(UCL) :", "xbar 관리중심선(CL) :", "xbar 관리하한선(LCL) :", "1"},
           {"MR/s/R 관리상한선(UCL) :", "MR/s/R 관리중심선(CL) :", "MR/s/R 관리하한선(LCL) :",
            "2"}},
          parent) {}

}  // namespace tarvo
