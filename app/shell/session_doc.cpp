/*
 * Shows the session log in a plain-text view while text_ keeps the log itself, with lines joined
 * by CR LF. Every change rewrites the whole view from that text and scrolls to the end, so the
 * newest line stays in sight.
 */
#include "app/shell/session_doc.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/grid/font_map.h"

namespace tarvo {

SessionDoc::SessionDoc(QWidget* parent) : QWidget(parent), SessionView(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("SessionDoc"));
    setWindowTitle(caption());
    SessionView->setObjectName(QStringLiteral("SessionView"));
    // The log's line indent of half a centimetre, as a left margin.
    SessionView->document()->setDocumentMargin(8);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SessionView);
    setMinimumHeight(90);
}

void SessionDoc::setText(const QString& text) {
    text_ = text;
    QString shown = text;
    // The view gets LF line ends only, while text() still returns the CR LF form.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    SessionView->setPlainText(shown);
    SessionView->verticalScrollBar()->setValue(SessionView->verticalScrollBar()->maximum());
}

void SessionDoc::append(const QString& message) {
    setText(text_ + QStringLiteral("\r\n") + message);
}

void SessionDoc::setLocked(bool locked) { SessionView->setReadOnly(locked); }

bool SessionDoc::isLocked() const { return SessionView->isReadOnly(); }

void SessionDoc::setLogFont(const QString& family) { SessionView->setFont(QFont(grid::drawingFontFamily(family.toStdString()), 9)); }

void SessionDoc::setLogVisible(bool visible) { SessionView->setVisible(visible); }

// isHidden checks only the view's own flag, so the answer stays true while the session band itself
// is hidden.
bool SessionDoc::isLogVisible() const { return !SessionView->isHidden(); }

}  // namespace tarvo
