// The one seam through which the program shows message boxes, file, print,
// colour and font dialogs and runs modal forms. The application installs the
// real Qt dialogs; tests install a ScriptedUi that answers every call from a
// script and records it, so no test ever blocks on a modal loop.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QPrinter;

namespace tarvo::ui {

enum class Icon { None, Information, Warning, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct FileRequest {
    QString title;
    QString filter;  // Qt filter list: "텍스트 파일(*.txt);;모든 파일(*.*)"
    QString dir;
    int selectedFilter = 0;  // index into the filter list
};

struct FileAnswer {
    QString path;
    int selectedFilter = 0;
};

// What a print dialog hands back besides the configured printer.
struct PrintAnswer {
    int fromPage = 0;  // 0 when no range was chosen
    int toPage = 0;
    int copies = 1;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual Answer messageBox(const QString& text, const QString& title, Icon icon,
                              Buttons buttons) = 0;
    virtual std::optional<FileAnswer> openFile(const FileRequest& request) = 0;
    virtual std::optional<FileAnswer> saveFile(const FileRequest& request) = 0;
    virtual std::optional<PrintAnswer> printDialog(QPrinter& printer, int minPage,
                                                   int maxPage) = 0;
    virtual std::optional<QColor> color(const QColor& initial) = 0;
    virtual std::optional<QFont> font(const QFont& initial) = 0;
    virtual int execModal(QDialog& dialog) = 0;
    // Starts another program without waiting; false when it cannot be started.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    // The bell that tells the user an entry was refused.
    virtual void beep() = 0;
    // Ends the syllable the input method is still composing (Hangul), so that it joins the text
    // typed in the widget that has the keyboard before that text is judged.
    virtual void commitComposition() = 0;
};

// The backend in force; the real Qt dialogs unless a test installed another.
Backend& backend();
// Installs a backend (not owned); nullptr restores the real dialogs.
void setBackend(Backend* backend);

// Convenience forms of the backend's calls.
Answer messageBox(const QString& text, const QString& title, Icon icon = Icon::None,
                  Buttons buttons = Buttons::Ok);
std::optional<QString> getOpenFileName(const QString& title, const QString& filter,
                                       const QString& dir = {});
std::optional<QString> getSaveFileName(const QString& title, const QString& filter,
                                       const QString& dir = {});
std::optional<PrintAnswer> printDialog(QPrinter& printer, int minPage = 1, int maxPage = 1);
std::optional<QColor> getColor(const QColor& initial);
std::optional<QFont> getFont(const QFont& initial);
// Runs a modal form; returns QDialog::Accepted or QDialog::Rejected.
int execModal(QDialog& dialog);
bool startProgram(const QString& program, const QStringList& arguments = {});
void beep();
void commitComposition();

}  // namespace tarvo::ui
