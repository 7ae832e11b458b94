/*
 * Entry points of the two-column commands. Each one judges the active worksheet's selection
 * through chooseTwoColumns and stores the result in the program-wide selection. It then either
 * warns or fills and shows the two-list dialog. judgeSelection has to run first, because
 * showColumnChoice builds its column list from the selection that judgeSelection stored. The two
 * entries differ only in their messages, their session lines and the value field the dialog shows.
 */
#include "app/analysis_common/two_column_select.h"

#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include "app/analysis_common/two_column_choice.h"
#include "app/shell/analysis_kind.h"
#include "app/shell/normalise_selection.h"
#include "app/shell/numtext_qt.h"
#include "app/shell/selection_dialog.h"
#include "app/shell/tarvo_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/grid/sheet.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {

const QString kNoDataCell = QStringLiteral("유효한 자료가 없습니다");

void warn(const QString& text) {
    ui::messageBox(text, QStringLiteral("자료 확인"), ui::Icon::Warning, ui::Buttons::Ok);
}

// Judges the active worksheet's selection; the steps are stored whatever the outcome.
std::optional<TwoColumnChoice> judgeSelection(TarvoMainMDI& main) {
    // With no active worksheet the caller gets nothing back and shows nothing.
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc) return std::nullopt;
    TwoColumnChoice choice = chooseTwoColumns(rawSelectionOf(doc->sheet()));
    // The steps are copied for every shape except an empty sheet, so a refused block still leaves
    // its drag direction in the program selection. The other fields change only when the selection
    // is accepted.
    if (choice.shape != TwoColumnShape::EmptySheet) {
        main.selection().SelColStep = choice.selection.SelColStep;
        main.selection().SelRowStep = choice.selection.SelRowStep;
    }
    if (choice.shape == TwoColumnShape::Accepted) main.selection() = choice.selection;
    return choice;
}

// Both lists hold the selection's columns, ascending; the first two are preset.
void showColumnChoice(TarvoMainMDI& main, const QString& first, const QString& second,
                      const QString& valueCaption,
                      std::function<QString(const QString&)> valueCheck = {}) {
    const NormalisedSelection& sel = main.selection();
    QStringList entries;
    // The list runs from colMin to colMax whatever the step, so a block dragged right to left
    // still lists its columns in ascending order: for columns 5 to 3 the entries are 3, 4, 5.
    for (int c = sel.colMin(); c <= sel.colMax(); ++c) entries << QString::number(c);
    Selection& dialog = main.selectionDialog();
    dialog.setColumns(entries);
    dialog.setCaptions(first, second);
    // With no caption, the value label and box are hidden and valueCheck is never installed.
    if (valueCaption.isEmpty()) {
        dialog.MdLbl->setVisible(false);
        dialog.Mdtxt->setVisible(false);
    } else {
        dialog.showHypothesisBox(valueCaption);
        dialog.setHypothesisCheck(std::move(valueCheck));
    }
    ui::execModal(dialog);
}

}  // namespace

void TwoMeanSelect(TarvoMainMDI& main) {
    const std::optional<TwoColumnChoice> choice = judgeSelection(main);
    if (!choice) return;
    const QString tooFew = QStringLiteral("모평균차의 추정에는 두 열 이상의 선택이 필요합니다");
    const QString cancelLine = QStringLiteral("모평균차의 추정이 취소되었습니다");
    if (choice->shape == TwoColumnShape::EmptySheet) {
        warn(kNoDataText);
        return;
    }
    // The start line comes before the selection is judged.
    main.AppendSessionText(QStringLiteral("모평균차의 추정이 시작되었습니다"));
    // Whole rows and a block outside the data also log the cancel line. Too few columns only
    // warns, and Unknown stays silent.
    switch (choice->shape) {
        case TwoColumnShape::Accepted:
            showColumnChoice(main, QStringLiteral("모평균1"), QStringLiteral("모평균2"), {});
            return;
        case TwoColumnShape::WholeRows:
            warn(tooFew);
            main.AppendSessionText(cancelLine);
            return;
        case TwoColumnShape::TooFewColumns:
            warn(tooFew);
            return;
        case TwoColumnShape::NoData:
            warn(kNoDataCell);
            main.AppendSessionText(cancelLine);
            return;
        case TwoColumnShape::EmptySheet:
        case TwoColumnShape::Unknown:
            return;
    }
}

void TwoSampleSelect(TarvoMainMDI& main, std::function<QString(const QString&)> valueCheck) {
    const std::optional<TwoColumnChoice> choice = judgeSelection(main);
    if (!choice) return;
    switch (choice->shape) {
        case TwoColumnShape::EmptySheet:
            warn(kNoDataText);
            return;
        case TwoColumnShape::WholeRows:
        case TwoColumnShape::TooFewColumns:
            warn(kTwoColumnsText);
            return;
        case TwoColumnShape::NoData:
            warn(kNoDataCell);
            return;
        case TwoColumnShape::Unknown:
            return;
        case TwoColumnShape::Accepted:
            break;
    }
    QString valueCaption;
    // With no pending kind the value 0 matches neither code, so the dialog shows no value field.
    const int kind = main.state().AnalysisKind.value_or(0);
    if (kind == akPairedMeanTest) {
        valueCaption = QStringLiteral("평균의 차 = ");
        // A hypothesised difference that is no number would silently be tested as 0.
        if (!valueCheck)
            valueCheck = [](const QString& text) {
                return parseNumber(text) ? QString() : QStringLiteral("유효한 숫자를 입력하세요");
            };
    }
    // For correlation the caller's valueCheck is passed on as given, possibly empty, so no default
    // check applies.
    if (kind == akCorrelation) valueCaption = QStringLiteral("상관계수 = ");
    showColumnChoice(main, QStringLiteral("모집단1"), QStringLiteral("모집단2"), valueCaption,
                     std::move(valueCheck));
}

}  // namespace tarvo
