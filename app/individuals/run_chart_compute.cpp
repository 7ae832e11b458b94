/*
 * Turns a run chart's cells into plotted points in two passes. The first sums the valid values for
 * the centre line. The second walks them again in order, gives each value the number of its
 * subgroup, and closes a subgroup's rounded mean once it holds n values or the last value arrives.
 */
#include "app/individuals/run_chart_compute.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "app/ctlchart/subgroup_stats.h"
#include "platform/numtext/numtext.h"

namespace tarvo {
namespace {

// The means and the centre line are shown to 4 decimals.
constexpr int kMeanDecimals = 4;

}  // namespace

std::optional<int> runChartSubgroupSize(std::string_view text) {
    const std::optional<double> v = numtext::parseNumber(text);
    // This refuses NaN, infinity, sizes below 1 and fractions, so "3.0" gives 3 while "2.5" and
    // "0" give nothing.
    if (!v || !std::isfinite(*v) || *v < 1 || std::floor(*v) != *v) return std::nullopt;
    // This check comes before the cast because converting a double beyond int's range is
    // undefined.
    if (*v > static_cast<double>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(*v);
}

RunChartResult computeRunChart(const RunChartInput& in) {
    RunChartResult out;
    // A size below 1 falls back to 1, so no subgroup is left open and the division at its close
    // never divides by zero.
    const int n = in.subgroupSize >= 1 ? in.subgroupSize : 1;

    StableSum total;
    std::size_t count = 0;
    for (const std::optional<double>& cell : in.cells) {
        if (!cell) continue;
        total.add(*cell);
        ++count;
    }
    // With no valid cell, values, means and labels stay empty and centre stays unset.
    if (count == 0) return out;
    // For example, 1, 2 and 2 sum to 5, and the mean 1.66666… rounds half-to-even to 1.6667.
    out.centre = numtext::roundHalfEven(total.value() / static_cast<double>(count), kMeanDecimals);
    out.values.reserve(count);
    out.valueX.reserve(count);

    const bool labelsByNumber = in.rowLabels.empty();
    auto addLabel = [&](int k, std::size_t cellIndex) {
        std::string text;
        if (labelsByNumber)
            text = std::to_string(k);
        else if (cellIndex < in.rowLabels.size())
            text = in.rowLabels[cellIndex];
        out.labels.push_back({static_cast<double>(k), std::move(text)});
    };

    int k = 1;
    int c = 0;
    StableSum s;
    for (std::size_t i = 0; i < in.cells.size(); ++i) {
        if (!in.cells[i]) continue;
        const double v = *in.cells[i];
        ++c;
        s.add(v);
        out.values.push_back(v);
        // The x position is the subgroup number, not the cell index: cells 1, -, 3, -, -, 5, 7
        // with n = 2 give x 1, 1, 2, 2.
        out.valueX.push_back(k);
        if (c == n) {
            out.means.push_back(numtext::roundHalfEven(s.value() / n, kMeanDecimals));
            // i indexes rowLabels because they are one per cell, so the label comes from the row
            // of the subgroup's last valid value.
            addLabel(k, i);
            ++k;
            c = 0;
            s = StableSum{};
        } else if (out.values.size() == count) {
            // The last, incomplete subgroup: the mean of the values it has.
            out.means.push_back(numtext::roundHalfEven(s.value() / c, kMeanDecimals));
            addLabel(k, i);
        }
    }
    return out;
}

}  // namespace tarvo
