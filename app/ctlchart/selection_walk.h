#pragma once

// The rows (or columns) of a normalised selection in reading order: from `from` to `to` by
// `step`. A step that points away from `to` walks nothing, as a counted loop would; a step of 0
// is taken as +1, so no walk runs for ever.

#include <cstddef>
#include <vector>

namespace tarvo {

inline std::vector<int> selectionIndices(int from, int to, int step) {
    std::vector<int> out;
    const int s = step < 0 ? -1 : 1;
    if ((s > 0 && from > to) || (s < 0 && from < to)) return out;
    out.reserve(static_cast<std::size_t>((to - from) * s) + 1);
    for (int i = from;; i += s) {
        out.push_back(i);
        if (i == to) break;
    }
    return out;
}

}  // namespace tarvo
