// The texts of one drawing of a chart, where they were drawn. Each text is drawn only where it
// keeps clear of those drawn before it, so no text covers another one.
#pragma once

#include <QRectF>
#include <algorithm>
#include <vector>

namespace tarvo::chart {

enum class TextKind {
    Title,       // header and footer
    AxisTitle,   // the title beside an axis
    TickLabel,   // a number or value label of an axis
    Legend,      // the legend's box
    PointLabel,  // a label attached to a data point or a pie slice
};

struct DrawnText {
    TextKind kind;
    QRectF rect;  // in the chart's pixels
};

class TextLedger {
public:
    void clear() { texts_.clear(); }
    // Whether `rect` keeps clear of every text drawn so far (touching edges do not cover).
    bool isFree(const QRectF& rect) const {
        return std::none_of(texts_.begin(), texts_.end(),
                            [&rect](const DrawnText& t) { return t.rect.intersects(rect); });
    }
    void add(TextKind kind, const QRectF& rect) { texts_.push_back({kind, rect}); }
    const std::vector<DrawnText>& texts() const { return texts_; }

private:
    std::vector<DrawnText> texts_;
};

}  // namespace tarvo::chart
