// The version box (mnuInformation) and the about box (Ctrl+Shift+K).
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace tarvo {

class Information : public QDialog {
    Q_OBJECT
public:
    explicit Information(QWidget* parent = nullptr);
    QTabWidget* C1Tab1;
    QLabel* Picture1;
    QLabel* Image1;
    QPushButton* cmdOk;
};

class DeveloperInfo : public QDialog {
    Q_OBJECT
public:
    explicit DeveloperInfo(QWidget* parent = nullptr);

    QLabel* picIcon;
    QLabel* lblTitle;
    QPlainTextEdit* Text1;
    QLabel* lblDisclaimer;
    QPushButton* cmdOK;
    QPushButton* DeveloperInfoButton;

    // Starts the system-information tool or says it is unavailable.
    void StartSysInfo();
    // Registry read; this system keeps no such registry, so nothing is found.
    static bool GetKeyValue(const QString& rootKey, const QString& keyPath, const QString& valueName,
                            QString& value);
};

}  // namespace tarvo
