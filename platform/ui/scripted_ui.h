// A backend for tests: answers every dialog from a script and records each
// call, so that a whole command can run headless and be checked afterwards.
#pragma once

#include <QDialog>
#include <QPointer>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "platform/ui/ui.h"

namespace tarvo::ui {

struct MessageCall {
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
};

class ScriptedUi final : public Backend {
public:
    // A form handler fills the dialog's controls and presses its buttons, as a
    // user would; the form's result afterwards is what execModal returns.
    using FormHandler = std::function<void(QDialog&)>;

    // Installs itself as the backend for its lifetime.
    ScriptedUi();
    ~ScriptedUi() override;
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    // Script. Unscripted message boxes answer Ok (Yes for Yes/No questions);
    // unscripted file and print dialogs are cancelled; an unscripted form is
    // rejected and noted in unscriptedForms().
    void answerMessage(Answer answer) { messageAnswers_.push_back(answer); }
    void answerOpenFile(std::optional<FileAnswer> a) { openAnswers_.push_back(std::move(a)); }
    void answerSaveFile(std::optional<FileAnswer> a) { saveAnswers_.push_back(std::move(a)); }
    void answerPrint(std::optional<PrintAnswer> a) { printAnswers_.push_back(a); }
    void answerColor(std::optional<QColor> a) { colorAnswers_.push_back(a); }
    void answerFont(std::optional<QFont> a) { fontAnswers_.push_back(a); }
    // Handlers for forms by their objectName, used once each in order.
    void onForm(const QString& objectName, FormHandler handler);
    void setProgramsStartable(bool startable) { programsStartable_ = startable; }
    // Plays the input method: `syllable` is being composed in `target` (shown there, not yet part
    // of its text) until commitComposition ends it into the text.
    void compose(QWidget& target, const QString& syllable);

    // Record.
    const std::vector<MessageCall>& messages() const { return messages_; }
    const std::vector<FileRequest>& fileRequests() const { return fileRequests_; }
    const QStringList& formsShown() const { return formsShown_; }
    const QStringList& unscriptedForms() const { return unscriptedForms_; }
    const QStringList& programsStarted() const { return programsStarted_; }
    int printDialogs() const { return printDialogs_; }
    int beeps() const { return beeps_; }
    void clearRecord();

    Answer messageBox(const QString& text, const QString& title, Icon icon,
                      Buttons buttons) override;
    std::optional<FileAnswer> openFile(const FileRequest& request) override;
    std::optional<FileAnswer> saveFile(const FileRequest& request) override;
    std::optional<PrintAnswer> printDialog(QPrinter& printer, int minPage, int maxPage) override;
    std::optional<QColor> color(const QColor& initial) override;
    std::optional<QFont> font(const QFont& initial) override;
    int execModal(QDialog& dialog) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    void beep() override { ++beeps_; }
    void commitComposition() override;

private:
    std::deque<Answer> messageAnswers_;
    std::deque<std::optional<FileAnswer>> openAnswers_;
    std::deque<std::optional<FileAnswer>> saveAnswers_;
    std::deque<std::optional<PrintAnswer>> printAnswers_;
    std::deque<std::optional<QColor>> colorAnswers_;
    std::deque<std::optional<QFont>> fontAnswers_;
    std::map<QString, std::deque<FormHandler>> forms_;
    bool programsStartable_ = false;
    QPointer<QWidget> composingIn_;
    QString composing_;

    std::vector<MessageCall> messages_;
    std::vector<FileRequest> fileRequests_;
    QStringList formsShown_;
    QStringList unscriptedForms_;
    QStringList programsStarted_;
    int printDialogs_ = 0;
    int beeps_ = 0;
};

}  // namespace tarvo::ui
