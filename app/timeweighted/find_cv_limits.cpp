#include "app/timeweighted/find_cv_limits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <span>

#include "platform/numtext/numtext.h"

namespace tarvo {
namespace {

using numtext::roundHalfEven;

constexpr int kTableRows = 100;
constexpr int kTableColumns = 22;

constexpr double kUpperTarget = 0.99865;
constexpr double kUpperWindowTop = 0.99867;
constexpr int kUpperDecimals = 6;  // the upper probability is judged to 6 decimals
constexpr double kLowerTarget = 0.00135;
constexpr double kLowerWindowTop = 0.00137;
constexpr int kLowerDecimals = 7;  // the lower one to 7
constexpr int kStartDecimals = 4;  // start values are taken to 4 decimals
constexpr int kUclDecimals = 5;
constexpr int kLclDecimals = 4;

constexpr double kLowerStep = 0.0001;
constexpr int kLowerMaxSteps = 7000;

// The rows of one table column that belong to a step band.
struct BandCells {
    int column;
    int firstRow;
    int lastRow;
};

struct StepBand {
    double step;
    int maxSteps;
    double correction;  // taken off after an upward or downward crossing
    bool roundedProbability;
    std::span<const BandCells> cells;
};

// The upper search's bands, from the coarsest: the upper start values grow steeply with γ for
// the smallest sizes, so those cells search in larger steps.
constexpr BandCells kCoarseCells[] = {{0, 54, 99}, {1, 63, 99}, {2, 70, 99}, {3, 78, 99},
                                      {4, 83, 99}, {5, 89, 99}, {6, 95, 99}};
constexpr BandCells kMediumCells[] = {{0, 49, 53}, {1, 49, 62}, {2, 66, 69},
                                      {3, 72, 77}, {4, 78, 82}, {5, 83, 88},
                                      {6, 89, 94}, {7, 92, 99}, {8, 93, 99}};
constexpr BandCells kFineCells[] = {{0, 34, 48}, {1, 34, 48}, {2, 43, 65}, {3, 52, 71},
                                    {4, 58, 77}, {5, 59, 82}, {6, 64, 88}, {7, 70, 91},
                                    {8, 72, 92}, {9, 87, 99}, {10, 90, 99}};
constexpr std::array<StepBand, 3> kBands = {{
    {1.0, 1000, 0.1, false, kCoarseCells},
    {0.1, 1000, 0.01, false, kMediumCells},
    {0.003, 1000, 0.001, false, kFineCells},
}};
// Every other cell.
constexpr StepBand kFinestBand = {0.0003, 7000, 0.00005, true, {}};

const StepBand& bandOf(int column, int row) {
    for (const StepBand& band : kBands)
        for (const BandCells& c : band.cells)
            if (c.column == column && row >= c.firstRow && row <= c.lastRow) return band;
    return kFinestBand;
}

// Size classes of the table columns 9 … 21; below them column n − 2.
struct SizeClass {
    int largestSize;
    int column;
};
constexpr SizeClass kSizeClasses[] = {{15, 9},  {20, 10}, {25, 11}, {30, 12}, {35, 13}, {40, 14},
                                      {45, 15}, {59, 16}, {60, 17}, {70, 18}, {80, 19}, {99, 20}};
constexpr int kLastColumn = 21;

// The probability of the upper search is checked again where the plain integral from 0 spreads
// its panels too thin: beyond this multiple of γ (plus 1) the body of the density is integrated
// apart from the tail.
constexpr double kBodyPerGamma = 4.0;
// Half a unit of the sixth decimal: the upper acceptance window's own bottom.
constexpr double kUpperTolerance = 0.000005;

struct Probe {
    CvLimitStatus status = CvLimitStatus::Found;
    double value = 0;
};

class Search {
public:
    Search(const StatFunctions& f, int n, double gamma) : f_(f), n_(n), gamma_(gamma) {}

    // P(x) = ∫₀ˣ, rounded when asked.
    Probe probability(double x, std::optional<int> decimals) const {
        return checked(simpson(0.0, x), decimals);
    }
    Probe integral(double a, double b) const { return checked(simpson(a, b), std::nullopt); }

private:
    // ∫ over [a, b]; empty when the library cannot be reached.
    std::optional<double> simpson(double a, double b) const {
        if (!f_.Simpson38) return std::nullopt;
        const double p = f_.Simpson38(a, b, kCvIntegralPanels, n_, gamma_);
        if (f_.bindingFailed()) return std::nullopt;
        return p;
    }
    static Probe checked(std::optional<double> p, std::optional<int> decimals) {
        if (!p) return {CvLimitStatus::LibraryMissing, 0};
        if (!std::isfinite(*p)) return {CvLimitStatus::NotFinite, 0};
        return {CvLimitStatus::Found, decimals ? roundHalfEven(*p, *decimals) : *p};
    }
    const StatFunctions& f_;
    int n_;
    double gamma_;
};

struct Stepping {
    double start;
    double startProbability;  // unrounded
    int direction;
    double step;
    int maxSteps;
    std::optional<int> decimals;
    double target;
};

struct Crossing {
    CvLimitStatus status = CvLimitStatus::Found;
    double x = 0;
};

// The first step k (1 … maxSteps) at which the probability reaches the target from the side the
// search starts on. The probability grows with x, so the steps that have reached it follow all
// that have not. Rather than taking every step, the search aims at the step where the
// probability, drawn as a line through the last two points, meets the target; once the crossing
// is bracketed it narrows the bracket the same way, halving it instead whenever an aim fails to
// halve it, and ends when the bracket holds two neighbouring steps.
Crossing firstCrossing(const Search& search, const Stepping& s) {
    const auto at = [&s](int k) { return s.start + s.direction * k * s.step; };
    // Distance to the target in the search's direction: reached from 0 on.
    CvLimitStatus failure = CvLimitStatus::Found;
    const auto gap = [&](int k) {
        const Probe p = search.probability(at(k), s.decimals);
        if (p.status != CvLimitStatus::Found) failure = p.status;
        return s.direction * (p.value - s.target);
    };
    // The first step whose gap reaches 0 on the line through (a, ga) and (b, gb), a < b; −1
    // when the line does not rise.
    const auto aim = [](int a, double ga, int b, double gb) {
        const double slope = (gb - ga) / (b - a);
        if (!(slope > 0)) return -1.0;
        return b + std::ceil(-gb / slope);
    };

    // Downward the search ends at 0 at the latest, where no probability is left: it never
    // steps below.
    const int lastStep =
        s.direction > 0 ? s.maxSteps
                        : std::clamp(static_cast<int>(std::floor(s.start / s.step)), 1, s.maxSteps);
    // An aim reaches at most this many times farther than the steps taken so far.
    constexpr double kFarthestAim = 8;

    int below = 0;  // the last step known not to reach the target
    double gapBelow = s.direction * (s.startProbability - s.target);
    int above = 1;
    double gapAbove = gap(above);
    while (failure == CvLimitStatus::Found && gapAbove < 0) {
        if (above == lastStep) return {CvLimitStatus::NotReached, at(above)};
        const double next = aim(below, gapBelow, above, gapAbove);
        below = above;
        gapBelow = gapAbove;
        // At least one step on; a flat stretch doubles the stride.
        const double farthest = std::min(kFarthestAim * below, static_cast<double>(lastStep));
        above =
            static_cast<int>(std::clamp(next > below ? next : 2.0 * below, below + 1.0, farthest));
        gapAbove = gap(above);
    }
    bool halve = false;
    while (failure == CvLimitStatus::Found && above - below > 1) {
        const int width = above - below;
        int middle = below + width / 2;
        if (!halve) {
            const double aimed = aim(below, gapBelow, above, gapAbove);
            if (aimed >= 0) middle = static_cast<int>(std::clamp(aimed, below + 1.0, above - 1.0));
        }
        const double g = gap(middle);
        if (g >= 0) {
            above = middle;
            gapAbove = g;
        } else {
            below = middle;
            gapBelow = g;
        }
        halve = !halve && 2 * (above - below) > width;
    }
    if (failure != CvLimitStatus::Found) return {failure, 0};
    return {CvLimitStatus::Found, at(above)};
}

double sizeFactor(int n) { return std::sqrt(static_cast<double>(n) / static_cast<double>(n - 1)); }

struct OneLimit {
    CvLimitStatus status = CvLimitStatus::Found;
    double x = 0;
};

// A search's start: the table's value to 4 decimals and its probability, unrounded.
struct Start {
    CvLimitStatus status = CvLimitStatus::Found;
    double x = 0;
    double probability = 0;
};

Start startOf(const Search& search, const StatFunctions& f,
              const std::function<double(int, int)>& table, int row, int column) {
    if (!table) return {CvLimitStatus::LibraryMissing};
    const double value = table(row, column);
    if (f.bindingFailed()) return {CvLimitStatus::LibraryMissing};
    if (!std::isfinite(value)) return {CvLimitStatus::OutsideTables};
    const double x = roundHalfEven(value, kStartDecimals);
    const Probe p = search.probability(x, std::nullopt);
    if (p.status != CvLimitStatus::Found) return {p.status};
    return {CvLimitStatus::Found, x, p.value};
}

OneLimit upperPoint(const Search& search, int row, int column, double gamma,
                    const StatFunctions& f) {
    const Start start = startOf(search, f, f.CVHighBT, row, column);
    if (start.status != CvLimitStatus::Found) return {start.status};
    const double x0 = start.x;
    const double shown = roundHalfEven(start.probability, kUpperDecimals);

    // The smallest point seen at or above the target: the start, the first step up that
    // reaches it, or the last step down before it falls below.
    double reachedAt = x0;
    double x = x0;
    if (shown < kUpperTarget || shown > kUpperWindowTop) {
        const StepBand& band = bandOf(column, row);
        const int direction = shown > kUpperWindowTop ? -1 : 1;
        const Crossing c = firstCrossing(
            search, {x0, start.probability, direction, band.step, band.maxSteps,
                     band.roundedProbability ? std::optional<int>(kUpperDecimals) : std::nullopt,
                     kUpperTarget});
        if (c.status != CvLimitStatus::Found) return {c.status};
        reachedAt = direction > 0 ? c.x : c.x + band.step;
        x = c.x - band.correction;
    }

    // Far beyond the body of the density the panels of one integral from 0 are too wide to see
    // it; where the density's mass stays below the target, such an integral can still meet the
    // target far out. The body and the tail integrated apart must confirm the point.
    const double body = 1.0 + kBodyPerGamma * gamma;
    if (reachedAt > body) {
        const Probe head = search.integral(0.0, body);
        const Probe tail = search.integral(body, reachedAt);
        if (head.status != CvLimitStatus::Found) return {head.status};
        if (tail.status != CvLimitStatus::Found) return {tail.status};
        if (head.value + tail.value < kUpperTarget - kUpperTolerance)
            return {CvLimitStatus::NotReached};
    }
    return {CvLimitStatus::Found, x};
}

OneLimit lowerPoint(const Search& search, int row, int column, const StatFunctions& f) {
    const Start start = startOf(search, f, f.CVLowBT, row, column);
    if (start.status != CvLimitStatus::Found) return {start.status};
    const double x0 = start.x;
    const double shown = roundHalfEven(start.probability, kLowerDecimals);
    if (shown >= kLowerTarget && shown <= kLowerWindowTop) return {CvLimitStatus::Found, x0};
    const int direction = shown > kLowerWindowTop ? -1 : 1;
    const Crossing c = firstCrossing(search, {x0, start.probability, direction, kLowerStep,
                                              kLowerMaxSteps, kLowerDecimals, kLowerTarget});
    return {c.status, c.x};
}

}  // namespace

int CVSizeColumn(int n) {
    if (n < 2) return -1;
    if (n <= 10) return n - 2;
    for (const SizeClass& c : kSizeClasses)
        if (n <= c.largestSize) return c.column;
    return kLastColumn;
}

int CVTableRow(double gamma) {
    if (!std::isfinite(gamma)) return -1;
    const double hundredths = roundHalfEven(gamma, 2);
    const double row = 100 * hundredths - (hundredths > gamma ? 2 : 1);
    if (row < -1) return -1;
    if (row > kTableRows) return kTableRows;
    return static_cast<int>(std::lround(row));
}

CvLimits FindCVLimits(int n, double gamma, const StatFunctions& f) {
    const int column = CVSizeColumn(n);
    const int row = CVTableRow(gamma);
    if (column < 0 || column >= kTableColumns || row < 0 || row >= kTableRows)
        return {CvLimitStatus::OutsideTables};
    const Search search(f, n, gamma);
    const OneLimit upper = upperPoint(search, row, column, gamma, f);
    if (upper.status != CvLimitStatus::Found) return {upper.status};
    const OneLimit lower = lowerPoint(search, row, column, f);
    if (lower.status != CvLimitStatus::Found) return {lower.status};
    const double factor = sizeFactor(n);
    return {CvLimitStatus::Found, roundHalfEven(upper.x * factor, kUclDecimals),
            roundHalfEven(lower.x * factor, kLclDecimals)};
}

}  // namespace tarvo
