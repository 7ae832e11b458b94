// The session window: a read-only running log of the run, docked at the
// bottom of the main window.
#pragma once

#include <QString>
#include <QWidget>

class QPlainTextEdit;

namespace tarvo {

class SessionDoc : public QWidget {
    Q_OBJECT
public:
    explicit SessionDoc(QWidget* parent = nullptr);

    static QString caption() { return QStringLiteral("세션 창(Session)"); }

    // The whole log: lines joined by CR LF, no CR LF after the last line.
    QString text() const { return text_; }
    void setText(const QString& text);
    // Appends one line: previous text, CR LF, the message.
    void append(const QString& message);

    void setLocked(bool locked);
    bool isLocked() const;
    void setLogFont(const QString& family);
    void setLogVisible(bool visible);
    bool isLogVisible() const;

    QPlainTextEdit* view() const { return SessionView; }

private:
    QString text_;
    QPlainTextEdit* SessionView;
};

}  // namespace tarvo
