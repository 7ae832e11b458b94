#include "app/sheetedit/rename_dialog.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/sheetedit/sheet_targets.h"
#include "app/shell/tarvo_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/grid/sheet.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/twips.h"

namespace tarvo {

namespace {

// A renamed column title is drawn at this size, whatever the other titles use.
constexpr float kTitleFontSize = 10.0f;

}  // namespace

RenameDialog::RenameDialog(TarvoMainMDI& main, Target target, QWidget* parent)
    : QDialog(parent), main_(main), target_(target) {
    const bool sheet = target == Target::WorkSheetCaption;
    setObjectName(sheet ? QStringLiteral("WorkSheetName") : QStringLiteral("HeaderName"));
    setWindowTitle(sheet ? QStringLiteral("WorkSheet 이름 바꾸기")
                         : QStringLiteral("WorkSheet 열 제목 바꾸기"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(4680), px(1665));

    auto* frame = new QGroupBox(
        sheet ? QStringLiteral("이름 바꾸기") : QStringLiteral("열 제목 바꾸기"), this);
    frame->setObjectName(QStringLiteral("FrameWorkSheet"));
    frame->setGeometry(twips(120, 120, 4455, 975));
    sheettxt_ = new QLineEdit(frame);
    sheettxt_->setObjectName(QStringLiteral("Sheettxt"));
    sheettxt_->setGeometry(twips(120, 360, 4215, 375));
    auto* ok = new QPushButton(QStringLiteral("확인"), this);
    ok->setObjectName(QStringLiteral("CmdOk"));
    ok->setGeometry(twips(1373, 1200, 735, 375));
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QStringLiteral("CmdCancle"));
    cancel->setGeometry(twips(2573, 1200, 735, 375));
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);

    sheettxt_->clear();
    sheettxt_->setText(main_.state().RenameText);
    sheettxt_->setCursorPosition(0);
    sheettxt_->selectAll();

    // Enter in the text box reaches the dialog as the OK button's key.
    connect(ok, &QPushButton::clicked, this, &RenameDialog::CmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ui::answerKeys(*this, ok, cancel);
}

void RenameDialog::CmdOk_Click() {
    if (TarvoDoc* doc = targetWorkSheet(main_)) {
        const QString text = sheettxt_->text();
        if (target_ == Target::WorkSheetCaption) {
            doc->setCaption(text);
        } else {
            grid::Sheet& sheet = doc->sheet();
            // Without a column of its own (whole rows or the whole sheet were
            // selected) the title renamed is the active column's, never every
            // column's.
            int col = main_.state().HeaderCol;
            if (col < 1) col = sheet.ActiveCol();
            sheet.setFontSize(col, grid::kHeaderRow2, kTitleFontSize);
            sheet.setText(col, grid::kHeaderRow2, text.toStdString());
        }
    }
    accept();
}

}  // namespace tarvo
