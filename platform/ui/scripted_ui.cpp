/*
 * Runs every dialog call without showing anything. Each call appends to a record and pops the next
 * queued answer from a FIFO queue of its own kind, or returns a fixed default when that queue is
 * empty. Constructing the object installs it as the global backend, and destroying it uninstalls
 * it, so tests read the record while the object is still alive. Forms are matched by objectName to
 * handlers queued per name. compose and commitComposition play the input method by sending
 * QInputMethodEvents to a widget.
 */
#include "platform/ui/scripted_ui.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QPrinter>
#include <utility>

namespace tarvo::ui {

namespace {
// Moves the front element out and pops it. An empty queue returns the fallback unchanged.
template <typename T>
T takeFront(std::deque<T>& queue, T fallback) {
    if (queue.empty()) return fallback;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}
}  // namespace

ScriptedUi::ScriptedUi() { setBackend(this); }

ScriptedUi::~ScriptedUi() {
    // Scripts do not nest: the real dialogs come back.
    setBackend(nullptr);
}

void ScriptedUi::onForm(const QString& objectName, FormHandler handler) {
    // operator[] creates the queue on first use of a name, and handlers for a name run in the
    // order they were added.
    forms_[objectName].push_back(std::move(handler));
}

void ScriptedUi::compose(QWidget& target, const QString& syllable) {
    // The target is held in a QPointer, so a widget deleted before the commit reads as null. A
    // second compose replaces the first syllable without committing it.
    composingIn_ = &target;
    composing_ = syllable;
    QInputMethodEvent preedit(syllable, {});
    QCoreApplication::sendEvent(&target, &preedit);
}

void ScriptedUi::commitComposition() {
    // The state is cleared before any check, so a second commit does nothing even if the first one
    // sent nothing.
    QPointer<QWidget> target = std::exchange(composingIn_, nullptr);
    const QString syllable = std::exchange(composing_, QString());
    if (!target || syllable.isEmpty()) return;
    // A default event with only a commit string replaces the shown preedit with committed text.
    QInputMethodEvent commit;
    commit.setCommitString(syllable);
    QCoreApplication::sendEvent(target, &commit);
}

// Clears only what was recorded. Queued answers, form handlers and the startable flag remain in
// place.
void ScriptedUi::clearRecord() {
    messages_.clear();
    fileRequests_.clear();
    formsShown_.clear();
    unscriptedForms_.clear();
    programsStarted_.clear();
    printDialogs_ = 0;
    beeps_ = 0;
}

Answer ScriptedUi::messageBox(const QString& text, const QString& title, Icon icon,
                              Buttons buttons) {
    messages_.push_back({text, title, icon, buttons});
    const Answer fallback =
        (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel) ? Answer::Yes : Answer::Ok;
    return takeFront(messageAnswers_, fallback);
}

std::optional<FileAnswer> ScriptedUi::openFile(const FileRequest& request) {
    fileRequests_.push_back(request);
    return takeFront(openAnswers_, std::optional<FileAnswer>{});
}

std::optional<FileAnswer> ScriptedUi::saveFile(const FileRequest& request) {
    fileRequests_.push_back(request);
    return takeFront(saveAnswers_, std::optional<FileAnswer>{});
}

std::optional<PrintAnswer> ScriptedUi::printDialog(QPrinter& printer, int, int) {
    ++printDialogs_;
    auto answer = takeFront(printAnswers_, std::optional<PrintAnswer>{});
    // The printer gets at least one copy: a scripted copies of 0 sets the printer to 1, while the
    // returned answer still says 0.
    if (answer) printer.setCopyCount(std::max(1, answer->copies));
    return answer;
}

std::optional<QColor> ScriptedUi::color(const QColor&) {
    return takeFront(colorAnswers_, std::optional<QColor>{});
}

std::optional<QFont> ScriptedUi::font(const QFont&) {
    return takeFront(fontAnswers_, std::optional<QFont>{});
}

int ScriptedUi::execModal(QDialog& dialog) {
    const QString name = dialog.objectName();
    formsShown_.push_back(name);
    auto it = forms_.find(name);
    // Covers both a name that was never scripted and a name whose handlers are all used up.
    if (it == forms_.end() || it->second.empty()) {
        unscriptedForms_.push_back(name);
        dialog.setResult(QDialog::Rejected);
        dialog.reject();
        return QDialog::Rejected;
    }
    FormHandler handler = std::move(it->second.front());
    it->second.pop_front();
    // Rejected is preset so that a handler that presses no button leaves the form rejected.
    dialog.setResult(QDialog::Rejected);
    handler(dialog);
    // This is whatever accept(), reject() or done() inside the handler last set.
    return dialog.result();
}

bool ScriptedUi::startProgram(const QString& program, const QStringList&) {
    programsStarted_.push_back(program);
    // The program is recorded whether or not the script reports that it started, and the result is
    // false unless setProgramsStartable was called.
    return programsStartable_;
}

}  // namespace tarvo::ui
