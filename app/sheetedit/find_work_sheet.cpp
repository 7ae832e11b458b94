/*
 * The find and replace dialog for the worksheet that targetWorkSheet returns. The mode passed at
 * construction (1 find, 2 find next, 3 replace) fixes which buttons can be used. Every button goes
 * to RunSearch with a mode word. RunSearch searches the active row, the active column or every
 * data column through Sheet::SearchRow and SearchCol, moves the active cell to the match and
 * reports in message boxes. The constructor disables the find tools of the main window;
 * EnableFindTools turns them back on, and both reject and the search outcomes call it.
 */
#include "app/sheetedit/find_work_sheet.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <optional>

#include "app/sheetedit/sheet_targets.h"
#include "app/shell/bar_access.h"
#include "app/shell/tarvo_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_model.h"
#include "platform/grid/sheet_view.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/twips.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {

// The find tools, in the order they are switched.
constexpr const char* kFindTools[] = {"mnuFind", "mnuFindNext", "mnuReplace"};
// Every tool is switched in each of these bands: 3 tools by 2 bands gives 6 setToolEnabled calls.
constexpr const char* kFindBands[] = {"barStandard", "mnuEdit"};

// Indexes of the scope combo, in the order its items are added.
enum Scope { kWholeArea = 0, kActiveRow = 1, kActiveColumn = 2 };

// A 1-based sheet position, column then row, as Sheet uses them.
struct Cell {
    int col = 0, row = 0;
};

// Moves the active cell and brings it into view.
void moveTo(TarvoDoc& doc, int col, int row) {
    doc.sheet().SetActiveCell(col, row);
    if (grid::SheetView* view = doc.TarvoSheet()) {
        // The view's model is 0-based, hence row - 1 and col - 1. It is synced first so the index
        // is taken from the model as the sheet now stands.
        view->sheetModel()->syncNow();
        view->scrollTo(view->sheetModel()->index(row - 1, col - 1));
    }
}

void inform(const QString& text, const QString& title) {
    ui::messageBox(text, title, ui::Icon::Information, ui::Buttons::Ok);
}

// A label is as wide as its caption (never narrower than placed): no letter of it is cut.
QLabel* fitCaption(QLabel* label) {
    // The larger of the placed width and the size hint; the height is left as placed.
    label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
    return label;
}

}  // namespace

FindWorkSheet::FindWorkSheet(TarvoMainMDI& main, int mode, QWidget* parent)
    : QDialog(parent), main_(main), findMode_(mode) {
    setObjectName(QStringLiteral("FindWorkSheet"));
    setWindowTitle(QStringLiteral("찾기"));
    // Without a close-button hint the title bar offers no close, so the dialog is left through
    // cancel or a search.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(px(4635), px(2025));

    auto* lbl1 =
        place(new QLabel(QStringLiteral("찾기(&F):"), this), "lbl1", twips(195, 210, 780, 255));
    txtFind_ = place(new QLineEdit(QStringLiteral("찾는 문자"), this), "txtFind",
                     twips(1200, 195, 2160, 285));
    lblReplace_ = place(new QLabel(QStringLiteral("바꾸기(&R):"), this), "lblReplace",
                        twips(195, 555, 900, 255));
    txtReplace_ = place(new QLineEdit(this), "txtReplace", twips(1200, 540, 2160, 285));
    // Alt with a label's underlined letter moves the focus to its box.
    lbl1->setBuddy(txtFind_);
    lblReplace_->setBuddy(txtReplace_);
    fitCaption(lbl1);
    fitCaption(lblReplace_);
    fitCaption(
        place(new QLabel(QStringLiteral("찾는 범위:"), this), "lbl3", twips(195, 900, 900, 255)));
    findcboSearch_ = place(new QComboBox(this), "FindcboSearch", twips(1200, 840, 2145, 300));
    findcboSearch_->addItems({QStringLiteral("모든 영역에서"), QStringLiteral("선택된 행에서만"),
                              QStringLiteral("선택된 열에서만")});
    findcboSearch_->setCurrentIndex(kWholeArea);
    cmdFindNext_ = place(new QPushButton(QStringLiteral("다음 찾기"), this), "cmdFindNext",
                         twips(3480, 120, 1125, 375));
    cmdCancel_ = place(new QPushButton(QStringLiteral("취소"), this), "cmdCancel",
                       twips(3480, 600, 1125, 375));
    cmdReplace_ = place(new QPushButton(QStringLiteral("바꾸기"), this), "cmdReplace",
                        twips(3480, 1080, 1125, 375));
    cmdReplaceAll_ = place(new QPushButton(QStringLiteral("모두 바꾸기"), this), "cmdReplaceAll",
                           twips(3480, 1560, 1125, 375));
    // No button becomes the default on focus, so Enter in a text box does not press whichever
    // button was focused last.
    for (QPushButton* b : {cmdFindNext_, cmdCancel_, cmdReplace_, cmdReplaceAll_})
        b->setAutoDefault(false);

    // Only mode 3 replaces. Find Next is then disabled, and txtFind_Change keeps it that way.
    const bool replacing = mode == 3;
    lblReplace_->setEnabled(replacing);
    txtReplace_->setEnabled(replacing);
    cmdFindNext_->setEnabled(!replacing);
    cmdReplace_->setEnabled(replacing);
    cmdReplaceAll_->setEnabled(replacing);

    connect(txtFind_, &QLineEdit::textChanged, this, &FindWorkSheet::txtFind_Change);
    connect(txtReplace_, &QLineEdit::textChanged, this, &FindWorkSheet::txtReplace_Change);
    connect(cmdFindNext_, &QPushButton::clicked, this, &FindWorkSheet::cmdFindNext_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &FindWorkSheet::reject);
    connect(cmdReplace_, &QPushButton::clicked, this,
            [this] { RunSearch(QStringLiteral("Replace")); });
    connect(cmdReplaceAll_, &QPushButton::clicked, this,
            [this] { RunSearch(QStringLiteral("ReplaceAll")); });
    ui::answerKeys(*this, cmdFindNext_, cmdCancel_);
    // The filter selects a box's whole text when it gains focus.
    txtFind_->installEventFilter(this);
    txtReplace_->installEventFilter(this);

    // The find tools stay off while this dialog is open.
    setFindTools(false);
}

void FindWorkSheet::setFindTools(bool enabled) {
    for (const char* tool : kFindTools)
        for (const char* band : kFindBands)
            setToolEnabled(main_.TarvoMDI(), QString::fromLatin1(band), QString::fromLatin1(tool),
                           enabled);
}

void FindWorkSheet::EnableFindTools() { setFindTools(true); }

void FindWorkSheet::reject() {
    EnableFindTools();
    QDialog::reject();
}

bool FindWorkSheet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

void FindWorkSheet::txtFind_Change() {
    // An empty search text, or replace mode, disables Find Next.
    cmdFindNext_->setEnabled(!txtFind_->text().isEmpty() && findMode_ != 3);
}

void FindWorkSheet::txtReplace_Change() {
    // Replace and Replace All need some replacement text; RunSearch checks this again.
    const bool any = !txtReplace_->text().isEmpty();
    cmdReplace_->setEnabled(any);
    cmdReplaceAll_->setEnabled(any);
}

void FindWorkSheet::cmdFindNext_Click() {
    // Mode 3 does nothing here; its Find Next button is disabled anyway.
    if (findMode_ == 1)
        RunSearch(QStringLiteral("Find"));
    else if (findMode_ == 2)
        RunSearch(QStringLiteral("FindNext"));
}

void FindWorkSheet::RunSearch(const QString& mode) {
    const bool find = mode == QStringLiteral("Find");
    const bool findNext = mode == QStringLiteral("FindNext");
    const bool replace = mode == QStringLiteral("Replace");
    const bool replaceAll = mode == QStringLiteral("ReplaceAll");
    // Any other mode word is ignored.
    if (!find && !findNext && !replace && !replaceAll) return;

    if ((replace || replaceAll) && txtReplace_->text().isEmpty()) {
        ui::messageBox(QStringLiteral("변경하려는 문자열을 먼저 입력하세요"),
                       QStringLiteral("확인"), ui::Icon::Warning, ui::Buttons::Ok);
        return;
    }
    // A find ends the window, so that the worksheet takes the focus; the
    // window is closed, not kept hidden.
    if (find) done(QDialog::Accepted);

    TarvoDoc* doc = targetWorkSheet(main_);
    if (!doc) {
        EnableFindTools();
        return;
    }
    // Only a plain find brings the worksheet forward.
    if (find) main_.activateChild(doc);
    grid::Sheet& s = doc->sheet();
    const int ac = s.ActiveCol(), ar = s.ActiveRow();
    const int dc = s.DataColCnt(), dr = s.DataRowCnt();
    const std::string text = txtFind_->text().toStdString();
    const std::string replacement = txtReplace_->text().toStdString();
    const int scope = findcboSearch_->currentIndex();

    if (replaceAll) {
        // Along one line: search from the start, replace, go on from the cell
        // replaced. Finding that same cell again means the replacement itself
        // matches: the line stops there instead of going round for ever.
        // Returns whether the line ended because nothing more matched.
        auto replaceLine = [&](auto search, auto cellAt) {
            // last holds the previous hit. Searching again from a replaced cell finds that cell
            // only if the replacement still matches. Trace: matches at rows 2 and 5, replacement
            // "b": search(0)=2, replace; search(2)=5, replace; search(5)=-1, so the line is
            // complete.
            int from = 0, last = -1;
            for (;;) {
                const int hit = search(from);
                if (hit == -1) return true;
                if (hit == last) return false;
                const Cell c = cellAt(hit);
                s.setText(c.col, c.row, replacement);
                moveTo(*doc, c.col, c.row);
                last = from = hit;
            }
        };
        // searched stays false when the sheet has no data in the scanned direction. Then no
        // message is shown and only the tools are switched back on.
        bool searched = false, complete = true;
        if (scope == kActiveRow) {
            searched = dc > 0;
            if (searched)
                complete = replaceLine([&](int from) { return s.SearchRow(ar, from, dc, text); },
                                       [&](int col) {
                                           return Cell{col, ar};
                                       });
        } else if (scope == kActiveColumn) {
            searched = dr > 0;
            if (searched)
                complete = replaceLine([&](int from) { return s.SearchCol(ac, from, dr, text); },
                                       [&](int row) {
                                           return Cell{ac, row};
                                       });
        } else {
            // Every match of every column, not only the first of each.
            for (int c = 1; c <= dc; ++c) {
                searched = true;
                // replaceLine is called before && complete, so every column is still searched
                // after one column stops early.
                complete = replaceLine([&](int from) { return s.SearchCol(c, from, dr, text); },
                                       [&](int row) {
                                           return Cell{c, row};
                                       }) &&
                           complete;
            }
        }
        // The success message needs at least one line searched and every line ended for lack of
        // matches.
        if (searched && complete)
            inform(QStringLiteral("모두 바꾸기가 완료되었습니다"), QStringLiteral("완료"));
        else
            EnableFindTools();
        return;
    }

    std::optional<Cell> hit;
    bool searched = true;
    if (scope == kActiveRow) {
        // Find Next starts one column right of the active cell; Find starts from 0.
        const int col = findNext ? s.SearchRow(ar, ac + 1, dc, text) : s.SearchRow(ar, 0, dc, text);
        if (col != -1) hit = Cell{col, ar};
    } else if (scope == kActiveColumn) {
        const int row = findNext ? s.SearchCol(ac, ar + 1, dr, text) : s.SearchCol(ac, 0, dr, text);
        if (row != -1) hit = Cell{ac, row};
    } else {
        // Whole-area Find Next searches the active column below the active row, then later columns
        // from the top. It never returns to earlier columns. Example: active C3 searches column 3
        // from row 4, then columns 4..dc from 0.
        const int first = findNext ? ac : 1;
        // An active column beyond the data searches nothing. The row and column scopes leave
        // searched true and end in the not-found message instead.
        searched = first <= dc;
        for (int c = first; c <= dc && !hit; ++c) {
            const int from = findNext && c == ac ? ar + 1 : 0;
            const int row = s.SearchCol(c, from, dr, text);
            if (row != -1) hit = Cell{c, row};
        }
    }
    if (!searched) {
        EnableFindTools();
        return;
    }
    // Replace uses the Find search, so it changes the first match from the start of the scope, not
    // the next one after the active cell.
    if (replace) {
        if (hit) {
            s.setText(hit->col, hit->row, replacement);
            moveTo(*doc, hit->col, hit->row);
            EnableFindTools();
            inform(QStringLiteral("문자열이 변경이 완료되었습니다"), QStringLiteral("확인"));
        } else {
            inform(QStringLiteral("변경 가능한 문자열이 없습니다"), QStringLiteral("확인"));
            EnableFindTools();
        }
        return;
    }
    if (hit) {
        moveTo(*doc, hit->col, hit->row);
        EnableFindTools();
        inform(QStringLiteral("문자열이 검색되었습니다"), QStringLiteral("찾기 성공"));
    } else {
        inform(QStringLiteral("찾는 문자열이 없습니다"), QStringLiteral("찾기 결과"));
        EnableFindTools();
    }
}

}  // namespace tarvo
