/*
 * Builds the version box and the about box as fixed-size dialogs whose widgets sit at fixed
 * positions converted through px. Each dialog's single OK button accepts it and also answers Enter
 * and Esc. The about box's second button tries two registry lookups for the system-information
 * tool; when neither yields a program that starts, it shows a message instead.
 */
#include "app/shell/info_dialogs.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/shell/pictures.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/twips.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {
const QString kProgramTitle = QStringLiteral("Tarvo 2.0");
}  // namespace

Information::Information(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Information"));
    setWindowTitle(QStringLiteral("Tarvo 2.0 버전 정보 - 2.2.1"));
    // The fixed-size hint together with setFixedSize keeps the dialog from being resized; only the
    // close button is added to the title bar.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(8895), px(5820));

    C1Tab1 = new QTabWidget(this);
    C1Tab1->setObjectName(QStringLiteral("C1Tab1"));
    C1Tab1->setGeometry(px(120), px(120), px(7635), px(5655));
    // Both tab pages share one size, 30 pixels shorter than the converted page height.
    const QSize pictureSize(px(7545), px(5265) - 30);
    Picture1 = new QLabel;
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // The second argument picks the picture: 0 for the first tab and 1 for the framed second tab.
    Picture1->setPixmap(drawVersionPicture(pictureSize, 0));
    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFrameShape(QFrame::Box);
    Image1->setPixmap(drawVersionPicture(pictureSize, 1));
    C1Tab1->addTab(Picture1, QStringLiteral("Tarvo 2.0"));
    C1Tab1->addTab(Image1, QStringLiteral("기능"));

    cmdOk = new QPushButton(QStringLiteral("확인"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(px(7800), px(360), px(975), px(495));
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    // The one button answers Enter and Esc alike.
    ui::answerKeys(*this, cmdOk, cmdOk);
}

DeveloperInfo::DeveloperInfo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DeveloperInfo"));
    setWindowTitle(kProgramTitle + QStringLiteral(" 개발자 정보"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // The size is fixed before the rule below is placed, because the rule takes its length from
    // the dialog's width().
    setFixedSize(px(5865), px(3540));

    picIcon = new QLabel(this);
    picIcon->setPixmap(drawProgramIcon(96));
    // The icon is drawn at 96 pixels and placed in a 96-pixel square, not in a converted size.
    picIcon->setGeometry(px(120), px(120), 96, 96);
    lblTitle = new QLabel(QStringLiteral(" < Tarvo 2.0 개발자 정보 >"), this);
    lblTitle->setGeometry(px(2520), px(360), px(2565), px(360));
    Text1 = new QPlainTextEdit(this);
    Text1->setReadOnly(true);
    Text1->setFrameShape(QFrame::NoFrame);
    Text1->setBackgroundRole(QPalette::Button);
    Text1->setPlainText(QStringLiteral("Tarvo 2.0\n통계적 공정관리와 기초 통계 분석 프로그램\n개발: Tarvo 개발팀"));
    Text1->setGeometry(px(2040), px(840), px(3615), px(1215));
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(0, px(2445), width(), 2);
    lblDisclaimer = new QLabel(
        QStringLiteral("<알림> : 본 소프트웨어 개발자에게 문의                 하시고자 하시는 분은 메일을                    이용하여 주시기 바랍니다."),
        this);
    lblDisclaimer->setWordWrap(true);
    lblDisclaimer->setGeometry(px(255), px(2760), px(3510), px(705));
    cmdOK = new QPushButton(QStringLiteral("확인"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(px(4004), px(2640), px(1587), px(345));
    DeveloperInfoButton = new QPushButton(QStringLiteral("시스템 정보(&S)..."), this);
    // Name-based lookups of this button use this object name, which is the same text as the
    // dialog's own name.
    DeveloperInfoButton->setObjectName(QStringLiteral("DeveloperInfo"));
    DeveloperInfoButton->setGeometry(px(4004), px(3075), px(1587), px(345));

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    ui::answerKeys(*this, cmdOK, cmdOK);
    connect(DeveloperInfoButton, &QPushButton::clicked, this, &DeveloperInfo::StartSysInfo);
}

bool DeveloperInfo::GetKeyValue(const QString&, const QString&, const QString&, QString& value) {
    // The out value is cleared first so a caller never sees a stale path; with this body every
    // lookup reports not found.
    value.clear();
    return false;
}

void DeveloperInfo::StartSysInfo() {
    QString path;
    // First lookup: the value read is started as a program just as it is.
    if (GetKeyValue(QStringLiteral("HKEY_LOCAL_MACHINE"),
                    QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"),
                    path) &&
        ui::startProgram(path)) {
        return;
    }
    if (GetKeyValue(QStringLiteral("HKEY_LOCAL_MACHINE"),
                    QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                    QStringLiteral("MSINFO"), path)) {
        // The second lookup gives a folder; the tool's file name is appended to it, and the file
        // must exist before it is started.
        const QString tool = path + QStringLiteral("/MSINFO32.EXE");
        if (QFileInfo::exists(tool) && ui::startProgram(tool)) return;
    }
    // Reached when neither lookup led to a started program, which with GetKeyValue as it stands
    // happens every time.
    ui::messageBox(QStringLiteral("지금은 시스템 정보를 사용할 수 없습니다"), kProgramTitle, ui::Icon::None,
                   ui::Buttons::Ok);
}

}  // namespace tarvo
