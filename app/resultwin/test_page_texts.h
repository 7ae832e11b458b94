// For the print tests: the texts a printed page draws, each with the rectangle its glyphs take and
// the clip it is drawn under, recorded by a paint device of the printer's resolution.
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QTextItem>
#include <vector>

#include "app/resultwin/grid_printer.h"

namespace tarvo::testing {

struct DrawnText {
    QString text;
    QRectF rect;
    QRectF clip;  // empty when the painter does not clip

    // Whether the clip lets the whole text show (within a device pixel).
    bool whole() const { return clip.isEmpty() || clip.adjusted(-1, -1, 1, 1).contains(rect); }
};

class PageTextRecorder : public QPaintDevice {
public:
    PageTextRecorder(QSizeF size, int dpi) : size_(size), dpi_(dpi) {}

    QPaintEngine* paintEngine() const override { return &engine_; }
    const std::vector<DrawnText>& texts() const { return engine_.texts; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return static_cast<int>(size_.width());
            case PdmHeight:
                return static_cast<int>(size_.height());
            case PdmWidthMM:
                return static_cast<int>(size_.width() * 25.4 / dpi_);
            case PdmHeightMM:
                return static_cast<int>(size_.height() * 25.4 / dpi_);
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return dpi_;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return 0;
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawRects(const QRectF*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override {
            const QRectF rect(at.x(), at.y() - item.ascent(), item.width(),
                              item.ascent() + item.descent());
            const QPainter* p = painter();
            const QTransform& t = p->transform();
            texts.push_back({item.text(), t.mapRect(rect),
                             p->hasClipping() ? t.mapRect(p->clipBoundingRect()) : QRectF()});
        }
        Type type() const override { return QPaintEngine::User; }

        std::vector<DrawnText> texts;
    };

    QSizeF size_;
    int dpi_;
    mutable Engine engine_;
};

// Every page of the grid printer's cut for a US Letter page at `dpi`, drawn and recorded.
inline std::vector<DrawnText> printedTexts(const GridPrinter& printer, int dpi) {
    const QRectF paper(0, 0, 8.5 * dpi, 11 * dpi);
    const GridPrintLayout layout = printer.layout(paper, dpi);
    std::vector<DrawnText> texts;
    for (const GridPage& page : layout.pages) {
        PageTextRecorder device(paper.size(), dpi);
        QPainter painter(&device);
        printer.drawPage(painter, layout, page);
        painter.end();
        texts.insert(texts.end(), device.texts().begin(), device.texts().end());
    }
    return texts;
}

}  // namespace tarvo::testing
