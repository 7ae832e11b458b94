#include "glyphtest/about_dialog.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace glyphtest {
namespace {

// The box is laid out in dialog units: a quarter of the dialog font's average
// character width across and an eighth of its height down.
class DialogUnits {
public:
    explicit DialogUnits(const QFontMetrics& metrics)
        // The average width is taken over the 52 letters, rounded.
        : m_baseX((metrics.horizontalAdvance(
                       QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                       26 +
                   1) /
                  2),
          m_baseY(metrics.height()) {}

    QPoint point(int x, int y) const { return {x * m_baseX / 4, y * m_baseY / 8}; }
    QSize size(int w, int h) const { return {w * m_baseX / 4, h * m_baseY / 8}; }
    QRect rect(int x, int y, int w, int h) const { return {point(x, y), size(w, h)}; }

private:
    int m_baseX;
    int m_baseY;
};

constexpr int kPointSize = 9;
// The box's face is not installed here; a Korean Gothic stands in for it.
const QStringList kFontFamilies{QStringLiteral("굴림"), QStringLiteral("NanumGothic")};
// The icon control shows the icon at the standard icon size.
constexpr QSize kIconSize{32, 32};

}  // namespace

AboutDialog::AboutDialog(const QIcon& icon, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("glyphtest 정보"));
    QFont face;
    face.setFamilies(kFontFamilies);
    face.setPointSize(kPointSize);
    setFont(face);
    const DialogUnits du{QFontMetrics(face)};
    setFixedSize(du.size(235, 55));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("icon"));
    picture->setPixmap(icon.pixmap(kIconSize));
    picture->setGeometry(QRect(du.point(11, 17), kIconSize));

    // Texts are shown as typed: an ampersand is no mnemonic here.
    const struct {
        const char* text;
        QRect place;
    } lines[] = {{"glyphtest 버전 1.0", du.rect(40, 10, 119, 8)},
                 {"아이콘 보기 프로그램", du.rect(40, 25, 119, 8)}};
    for (const auto& line : lines) {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setText(QString::fromUtf8(line.text));
        label->setGeometry(line.place);
    }

    auto* ok = new QPushButton(QStringLiteral("확인"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    ok->setGeometry(du.rect(178, 7, 50, 14));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace glyphtest
