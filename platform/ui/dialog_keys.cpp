/*
 * Makes the OK button the dialog's default, so Enter presses it, and makes Esc click the cancel
 * button through an event filter that the dialog owns and that swallows the key.
 */
#include "platform/ui/dialog_keys.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace tarvo::ui {

namespace {

// Sees Esc on its way up from the focused control, before QDialog turns it into reject().
class EscapeClicksCancel final : public QObject {
public:
    // Parenting the filter to the dialog deletes it with the dialog, so answerKeys hands over the
    // object it allocates.
    EscapeClicksCancel(QDialog& dialog, QPushButton* cancel) : QObject(&dialog), cancel_(cancel) {
        setObjectName(QStringLiteral("EscapeClicksCancel"));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Esc with any modifier, Shift+Esc for example, passes on to QDialog untouched.
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        if (cancel_ && cancel_->isEnabled()) cancel_->click();
        // Esc is consumed even when the cancel button is gone or disabled, so the dialog stays
        // open.
        return true;
    }

private:
    // QPointer turns null if the button is deleted before the dialog.
    QPointer<QPushButton> cancel_;
};

}  // namespace

void answerKeys(QDialog& dialog, QPushButton* ok, QPushButton* cancel) {
    if (ok) ok->setDefault(true);
    if (cancel) dialog.installEventFilter(new EscapeClicksCancel(dialog, cancel));
}

}  // namespace tarvo::ui
