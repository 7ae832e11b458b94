#include "app/ctlchart/run_rules.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace tarvo {
namespace {

// Rules A and B fire from the seventh point of a run or trend on.
constexpr int kRunLength = 7;

// A window rule: at every point k from `window` on, it looks at the `window` points ending at k.
struct WindowRule {
    std::string_view token;
    int window;
    int threshold;
};

// Rules C to F: points strictly on one side of the centre line, each side counted alone.
constexpr std::array<WindowRule, 4> kSideRules{{
    {"C ", 11, 10},
    {"D ", 14, 12},
    {"E ", 17, 14},
    {"F ", 20, 16},
}};

// Rules G to I: points in the upper or the lower zone between a 2σ line and its limit, both
// zones counted together.
constexpr std::array<WindowRule, 3> kZoneRules{{
    {"G ", 3, 2},
    {"H ", 7, 3},
    {"I ", 10, 4},
}};

class Marker {
public:
    Marker(std::span<const double> values, std::vector<std::string>& codes)
        : values_(values), codes_(codes), marks_(values.size(), kHole) {}

    // Marks points first … last (0-based, inclusive) in ascending order. A run or a window that
    // goes on names its earlier points again at every step; they carry the token already, so
    // only the points after the last ones marked with it are visited.
    void mark(std::size_t first, std::size_t last, std::string_view token) {
        Marked& done = marked_[static_cast<unsigned char>(token.front())];
        std::size_t from = first;
        if (done.any && done.first <= first) from = std::max(first, done.last + 1);
        for (std::size_t j = from; j <= last; ++j) {
            marks_[j] = values_[j];
            appendDecisionToken(codes_[j], token);
        }
        // Every point of the interval kept is marked; overlapping intervals make one.
        if (done.any && first <= done.last + 1 && done.first <= last + 1)
            done = {true, std::min(done.first, first), std::max(done.last, last)};
        else
            done = {true, first, last};
    }
    std::vector<double> take() { return std::move(marks_); }

private:
    // The points last marked with a token, first … last.
    struct Marked {
        bool any = false;
        std::size_t first = 0;
        std::size_t last = 0;
    };
    std::span<const double> values_;
    std::vector<std::string>& codes_;
    std::vector<double> marks_;
    std::array<Marked, 128> marked_{};
};

// How many of the first k points pass a test, for every k: a window's count is the difference
// of two entries.
template <typename Test>
std::vector<std::uint32_t> runningCounts(std::span<const double> values, Test&& test) {
    std::vector<std::uint32_t> counts(values.size() + 1, 0);
    for (std::size_t k = 0; k < values.size(); ++k)
        counts[k + 1] = counts[k] + (test(values[k]) ? 1 : 0);
    return counts;
}

// Points that pass within the `window` points ending at k.
int windowCount(const std::vector<std::uint32_t>& counts, std::size_t k, std::size_t window) {
    return static_cast<int>(counts[k + 1] - counts[k + 1 - window]);
}

// A zone of no width (a 2σ line on its limit, as with limits of 0) holds no point.
bool inZone(double x, const ControlLines& l) {
    const bool upper = l.ucl > l.upper2s && x >= l.upper2s && x <= l.ucl;
    const bool lower = l.lower2s > l.lcl && x >= l.lcl && x <= l.lower2s;
    return upper || lower;
}

}  // namespace

void appendDecisionToken(std::string& cell, std::string_view token) {
    for (std::size_t pos = 0; pos + token.size() <= cell.size(); pos += 2)
        if (std::string_view(cell).substr(pos, token.size()) == token) return;
    cell += token;
}

std::vector<double> applyRunRules(std::span<const double> values, const ControlLines& lines,
                                  bool zoneTests, std::vector<std::string>& codes) {
    const std::size_t n = values.size();
    if (codes.size() < n) codes.resize(n);
    Marker marker(values, codes);
    if (n == 0) return marker.take();

    const double cl = lines.cl;
    int upperRun = 0;
    int lowerRun = 0;
    int rises = 1;
    int falls = 1;
    if (values[0] > cl) upperRun = 1;
    if (values[0] < cl) lowerRun = 1;

    const std::vector<std::uint32_t> above =
        runningCounts(values, [cl](double v) { return v > cl; });
    const std::vector<std::uint32_t> below =
        runningCounts(values, [cl](double v) { return v < cl; });
    const std::vector<std::uint32_t> inZones =
        zoneTests ? runningCounts(values, [&lines](double v) { return inZone(v, lines); })
                  : std::vector<std::uint32_t>();

    for (std::size_t k = 1; k < n; ++k) {
        const double x = values[k];
        const double previous = values[k - 1];

        // Rule A: a run counts from its own first point; a point on the line changes nothing.
        auto runStep = [&](int& run, bool onSide, bool previousOnSide) {
            if (!onSide) return;
            if (run == 0) run = 1;
            if (previousOnSide) {
                ++run;
                if (run >= kRunLength) marker.mark(k + 1 - run, k, "A ");
            } else {
                run = 0;
            }
        };
        if (x > cl) {
            runStep(upperRun, true, previous > cl);
        } else if (x < cl) {
            runStep(lowerRun, true, previous < cl);
        }

        // Rule B: ties neither extend nor end a trend.
        if (previous < x) {
            ++rises;
            falls = 1;
            if (rises >= kRunLength) marker.mark(k + 1 - rises, k, "B ");
        } else if (previous > x) {
            ++falls;
            rises = 1;
            if (falls >= kRunLength) marker.mark(k + 1 - falls, k, "B ");
        }

        for (const WindowRule& rule : kSideRules) {
            const auto window = static_cast<std::size_t>(rule.window);
            if (k + 1 < window) continue;
            if (windowCount(above, k, window) >= rule.threshold ||
                windowCount(below, k, window) >= rule.threshold)
                marker.mark(k + 1 - window, k, rule.token);
        }

        if (!zoneTests) continue;
        for (const WindowRule& rule : kZoneRules) {
            const auto window = static_cast<std::size_t>(rule.window);
            if (k + 1 < window) continue;
            if (windowCount(inZones, k, window) >= rule.threshold)
                marker.mark(k + 1 - window, k, rule.token);
        }
    }
    return marker.take();
}

const std::array<LegendRow, 13>& decisionCodeLegend() {
    constexpr int kLineFontSize = 11;
    static const std::array<LegendRow, 13> legend{{
        {"", CellColor::Default, 0},
        {"", CellColor::Default, 0},
        {" [관리도 판정코드] ", CellColor::Blue, 0},
        {" * : 관리한계선을 벗어난 이상점", CellColor::Default, kLineFontSize},
        {" A : 길이 7 이상의 점이 한쪽에 연속해서 발생함", CellColor::Default, kLineFontSize},
        {" B : 길이 7 이상 점의 상승 또는 하강의 경향이 발생함", CellColor::Default, kLineFontSize},
        {" C : 연속 11 점 중 적어도 10 점이 한쪽에 연속해서 발생함", CellColor::Default,
         kLineFontSize},
        {" D : 연속 14 점 중 적어도 12 점이 한쪽에 연속해서 발생함", CellColor::Default,
         kLineFontSize},
        {" E : 연속 17 점 중 적어도 14 점이 한쪽에 연속해서 발생함", CellColor::Default,
         kLineFontSize},
        {" F : 연속 20 점 중 적어도 16 점이 한쪽에 연속해서 발생함", CellColor::Default,
         kLineFontSize},
        {" G : 연속 3 점 중 적어도 2 점이 2σ와 3σ사이에 있을때", CellColor::Default, kLineFontSize},
        {" H : 연속 7 점 중 적어도 3 점이 2σ와 3σ사이에 있을때", CellColor::Default, kLineFontSize},
        {" I : 연속 10 점 중 적어도 4 점이 2σ와 3σ사이에 있을때", CellColor::Default,
         kLineFontSize},
    }};
    return legend;
}

void appendDecisionCodeLegend(ResultGrid& grid, int column) {
    const int first = grid.rowCount() + 1;
    grid.appendRows(decisionCodeLegend().size());
    int row = first;
    for (const LegendRow& line : decisionCodeLegend()) {
        if (!line.text.empty()) {
            CellStyle style;
            style.color = line.color;
            style.fontSize = line.fontSize;
            grid.setText(row, column, line.text, style);
        }
        ++row;
    }
}

}  // namespace tarvo
