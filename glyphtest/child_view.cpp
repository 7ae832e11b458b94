#include "glyphtest/child_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <utility>

namespace glyphtest {
namespace {

// The index is never bounded; stepping past either end of the 32-bit range
// wraps around instead of overflowing.
std::int32_t stepped(std::int32_t index, int by) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(index) +
                                     static_cast<std::uint32_t>(by));
}

}  // namespace

ChildView::ChildView(IconSource icons, QWidget* parent)
    : QFrame(parent), m_icons(std::move(icons)) {
    // A sunken client edge and the window colour behind it, like any
    // document area; a resize repaints all of it.
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::StrongFocus);
}

QString ChildView::indexText() const { return QStringLiteral("IconIndex %1").arg(m_iconIndex); }

bool ChildView::event(QEvent* e) {
    // Every key press is seen here before anything else handles it: the
    // arrows step the index, and any key repaints the whole view. The key is
    // not consumed, so it goes on as usual.
    if (e->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(e)->key()) {
            case Qt::Key_Left:
                m_iconIndex = stepped(m_iconIndex, -1);
                break;
            case Qt::Key_Right:
                m_iconIndex = stepped(m_iconIndex, +1);
                break;
            default:
                break;
        }
        update();
    }
    return QFrame::event(e);
}

void ChildView::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    QPainter painter(this);
    painter.translate(contentsRect().topLeft());
    const QImage icon = m_icons ? m_icons(iconId()) : QImage();
    if (!icon.isNull()) {
        const QRect target(kIconPlace, kIconSize);
        // Larger images are scaled down smoothly; small ones keep their
        // pixels sharp.
        painter.setRenderHint(QPainter::SmoothPixmapTransform,
                              icon.width() > target.width() || icon.height() > target.height());
        painter.drawImage(target, icon);
    }
    // The text's cell has its top-left corner at the place, on an opaque
    // background in the window's colours.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(palette().base());
    painter.setPen(palette().text().color());
    const QString text = indexText();
    const QRect cell(kTextPlace, painter.fontMetrics().size(Qt::TextSingleLine, text));
    painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

}  // namespace glyphtest
