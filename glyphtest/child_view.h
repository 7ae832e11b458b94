// The view that fills the frame: it shows the icon whose identifier is the
// low 16 bits of the icon index and, under it, the index itself; the left and
// right arrow keys step the index.
#pragma once

#include <QFrame>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

namespace glyphtest {

// Answers the picture of an icon identifier; a null image draws nothing.
using IconSource = std::function<QImage(std::uint16_t)>;

class ChildView : public QFrame {
    Q_OBJECT
public:
    static constexpr std::int32_t kFirstIndex = 101;
    // Where the icon and the text are drawn, from the client area's corner.
    static constexpr QPoint kIconPlace{10, 10};
    static constexpr QPoint kTextPlace{10, 50};
    // Icons are drawn at the platform's standard icon size, whatever the size
    // of the image, so the text under them stays clear.
    static constexpr QSize kIconSize{32, 32};

    explicit ChildView(IconSource icons, QWidget* parent = nullptr);

    std::int32_t iconIndex() const { return m_iconIndex; }
    // The identifier the index asks for.
    std::uint16_t iconId() const { return static_cast<std::uint16_t>(m_iconIndex & 0xFFFF); }
    // "IconIndex %d" with the whole signed index.
    QString indexText() const;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    IconSource m_icons;
    std::int32_t m_iconIndex = kFirstIndex;
};

}  // namespace glyphtest
