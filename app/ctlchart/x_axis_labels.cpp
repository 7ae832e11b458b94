/*
 * Builds the x-axis labels of a control chart. dateColumnChoices lists the worksheet columns
 * outside the selected block. orderLabels and columnLabels pair texts with x positions 1, 2, ….
 * pointLabels picks between order labels and column texts for a given number of points.
 */
#include "app/ctlchart/x_axis_labels.h"

#include <algorithm>

namespace tarvo {

std::vector<int> dateColumnChoices(int dataColCnt, int selColFrom, int selColTo) {
    // min and max make both drag directions give the same excluded range.
    const int low = std::min(selColFrom, selColTo);
    const int high = std::max(selColFrom, selColTo);
    std::vector<int> columns;
    for (int c = 1; c <= dataColCnt; ++c)
        if (c < low || c > high) columns.push_back(c);
    return columns;
}

std::vector<ValueLabel> orderLabels(std::size_t points) {
    std::vector<ValueLabel> labels;
    labels.reserve(points);
    for (std::size_t k = 1; k <= points; ++k)
        labels.push_back({static_cast<double>(k), std::to_string(k)});
    return labels;
}

std::vector<ValueLabel> columnLabels(const std::vector<std::string>& texts) {
    std::vector<ValueLabel> labels;
    labels.reserve(texts.size());
    for (std::size_t k = 0; k < texts.size(); ++k)
        labels.push_back({static_cast<double>(k + 1), texts[k]});
    return labels;
}

PointLabels pointLabels(const std::vector<std::string>& texts, std::size_t points) {
    // With no texts, order labels are built by PointLabels::byOrder.
    if (texts.empty()) return PointLabels::byOrder(points);
    std::vector<ValueLabel> labels = columnLabels(texts);
    // resize pads with empty labels when there are fewer texts than points and drops extras when
    // there are more. The loop then sets every x, because the padded entries have none; for
    // example, 2 texts and 4 points give empty labels at x = 3 and 4.
    labels.resize(points);
    for (std::size_t k = 0; k < points; ++k) labels[k].value = static_cast<double>(k + 1);
    return labels;
}

}  // namespace tarvo
