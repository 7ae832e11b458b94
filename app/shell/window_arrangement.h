// Where "겹치게 배열" puts the child windows: a staircase down and to the right, one title bar
// apart, each window at a size to work in.
#pragma once

#include <QRect>
#include <QSize>
#include <vector>

namespace tarvo {

// Share of the workspace's width and height below which a cascaded window is enlarged.
inline constexpr double kCascadeLeastShare = 2.0 / 3.0;

// Geometry of each window, in stacking order (the last one on top), inside `area`. Each keeps
// its own size, enlarged to two thirds of the area's width and height where it is smaller and
// made smaller where it would reach past the area. Each window stands `step` pixels right of
// and below the one before it, so the title bars of those beneath stay in sight; when the
// staircase reaches the point where a window of the least size no longer fits, it starts again
// at the top.
std::vector<QRect> cascadeGeometry(const QRect& area, const std::vector<QSize>& sizes, int step);

}  // namespace tarvo
