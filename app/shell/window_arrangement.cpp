#include "app/shell/window_arrangement.h"

#include <algorithm>
#include <cmath>

namespace tarvo {

std::vector<QRect> cascadeGeometry(const QRect& area, const std::vector<QSize>& sizes, int step) {
    std::vector<QRect> placed;
    placed.reserve(sizes.size());
    if (area.isEmpty()) return placed;
    step = std::max(step, 1);
    const int leastWidth = static_cast<int>(std::ceil(area.width() * kCascadeLeastShare));
    const int leastHeight = static_cast<int>(std::ceil(area.height() * kCascadeLeastShare));
    // Steps that leave a window of the least size inside the area.
    const int stairs = 1 + std::min(area.width() - leastWidth, area.height() - leastHeight) / step;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const int stair = static_cast<int>(i % static_cast<std::size_t>(stairs));
        // Each new round of the staircase starts a step further right than the last.
        const int round = static_cast<int>(i / static_cast<std::size_t>(stairs));
        const int x = std::min((stair + round) * step, area.width() - leastWidth);
        const int y = stair * step;
        const int width = std::clamp(sizes[i].width(), leastWidth, area.width() - x);
        const int height = std::clamp(sizes[i].height(), leastHeight, area.height() - y);
        placed.emplace_back(area.left() + x, area.top() + y, width, height);
    }
    return placed;
}

}  // namespace tarvo
