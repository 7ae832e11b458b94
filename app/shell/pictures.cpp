/*
 * Paints the program's pictures into pixmaps: a diagonal blue gradient, a small control-chart
 * motif and a bold title over a smaller subtitle. The splash and version page 0 combine all three
 * with different placements and texts; other version pages put a word-wrapped list on the
 * gradient; the icon puts the motif on a rounded square. Positions are fractions of the target
 * size, while font sizes are fixed.
 */
#include "app/shell/pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "platform/grid/font_map.h"

namespace tarvo {

namespace {

const QColor kDeepBlue(24, 62, 128);
const QColor kLightBlue(96, 148, 214);

void paintBackground(QPainter& p, QRect area) {
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0, kLightBlue);
    gradient.setColorAt(1, kDeepBlue);
    p.fillRect(area, gradient);
}

// A small control chart: centre line, limits and a zig-zag of points.
void paintChartMotif(QPainter& p, QRectF area) {
    // Limits sit 20% in from top and bottom: for a height of 100 they lie at 20 and 80, the centre
    // line at 50.
    p.setPen(QPen(QColor(255, 255, 255, 120), 1, Qt::DashLine));
    const double top = area.top() + area.height() * 0.2;
    const double mid = area.center().y();
    const double bottom = area.bottom() - area.height() * 0.2;
    for (double y : {top, bottom}) p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    p.setPen(QPen(QColor(255, 255, 255, 160), 1));
    p.drawLine(QPointF(area.left(), mid), QPointF(area.right(), mid));
    // Offsets are fractions of the gap between the limits: 0.4 of a gap of 60 puts a point 24
    // above the centre, inside the limit 30 away.
    static const double offsets[] = {0.1, -0.35, 0.25, -0.1, 0.4, -0.25, 0.05, 0.3, -0.4, 0.15};
    QPainterPath path;
    const int n = static_cast<int>(std::size(offsets));
    for (int i = 0; i < n; ++i) {
        // Points sit at the centres of n equal slices: a width of 100 with ten offsets gives x at
        // 5, 15, …, 95.
        const QPointF pt(area.left() + area.width() * (i + 0.5) / n,
                         mid - offsets[i] * (bottom - top));
        if (i == 0) path.moveTo(pt); else path.lineTo(pt);
    }
    p.setPen(QPen(Qt::white, 2));
    p.drawPath(path);
    p.setBrush(Qt::white);
    for (int i = 0; i < n; ++i) {
        p.drawEllipse(QPointF(area.left() + area.width() * (i + 0.5) / n,
                              mid - offsets[i] * (bottom - top)), 3, 3);
    }
}

// A title of 36 gives a subtitle of 12 starting 72 pixels lower.
void paintTitle(QPainter& p, QRect area, int titleSize, const QString& subtitle) {
    p.setPen(Qt::white);
    QFont title = QFont(grid::drawingFontFamily(""), titleSize);
    title.setBold(true);
    p.setFont(title);
    p.drawText(area, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Tarvo 2.0"));
    p.setFont(QFont(grid::drawingFontFamily(""), titleSize / 3));
    p.drawText(area.adjusted(0, titleSize * 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop, subtitle);
}

}  // namespace

QPixmap drawSplashPicture(QSize size) {
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paintBackground(p, pixmap.rect());
    paintChartMotif(p, QRectF(size.width() * 0.1, size.height() * 0.5, size.width() * 0.8,
                              size.height() * 0.38));
    paintTitle(p, pixmap.rect().adjusted(0, size.height() / 8, 0, 0), 36,
               QStringLiteral("통계적 공정관리 · 품질 통계 분석"));
    return pixmap;
}

QPixmap drawVersionPicture(QSize size, int page) {
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paintBackground(p, pixmap.rect());
    // Any page other than 0 shows the list of analysis areas.
    if (page == 0) {
        paintTitle(p, pixmap.rect().adjusted(0, size.height() / 6, 0, 0), 32,
                   QStringLiteral("버전 2.2.1"));
        paintChartMotif(p, QRectF(size.width() * 0.1, size.height() * 0.55, size.width() * 0.8,
                                  size.height() * 0.35));
    } else {
        p.setPen(Qt::white);
        p.setFont(QFont(grid::drawingFontFamily(""), 12));
        p.drawText(pixmap.rect().adjusted(24, 24, -24, -24), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   QStringLiteral("관리도 · 공정능력분석 · 기초통계량 · QC 그래프\n"
                                  "추정과 검정 · 정규성 검정 · 상관과 회귀 · 분산분석\n"
                                  "실험계획 · 요인설계 · 측정시스템 분석 · 확률 분포"));
    }
    return pixmap;
}

QPixmap drawProgramIcon(int side) {
    QPixmap pixmap(side, side);
    // Only the rounded square is painted, so the fill keeps the corners transparent instead of
    // leaving the pixmap's contents uninitialised.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(kDeepBlue);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, side, side), side * 0.18, side * 0.18);
    paintChartMotif(p, QRectF(side * 0.08, side * 0.15, side * 0.84, side * 0.7));
    return pixmap;
}

}  // namespace tarvo
