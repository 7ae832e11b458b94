#include "app/doe/oneway_design.h"

#include <algorithm>
#include <cmath>

#include "platform/numtext/numtext.h"

namespace tarvo::doe {

namespace {

// Row height and decimals of the report.
constexpr double kRowHeight = 14;
constexpr int kDecimals = 10;
constexpr int kErrorMsDecimals = 6;  // the error mean square is shown shorter

const std::string kNoDifference = "수준간의 차이가 없다고 말할 수 있다";
const std::string kDifference = "수준간의 차이가 있다고 말할 수 있다";

std::string r10(double v) { return roundedText(v, kDecimals); }

ReportGrid layoutTable(const OneWayDesignResult& r) {
    const int k = r.levels;
    ReportGrid g = anovaReportGrid(k + 10, kRowHeight);
    g.setRow(3, 1, {"인자", r10(r.ssA), countText(r.dfA), r10(r.msA), r10(r.f), r10(r.p)});
    g.setRow(4, 1, {"오차", r10(r.ssE), countText(r.dfE), roundedText(r.msE, kErrorMsDecimals)});
    g.setRow(5, 1, {"계", r10(r.ssT), countText(r.dfT)});
    const Decisions d = decisionsFor(r.p, kNoDifference, kDifference);
    g.setRow(6, 1, {"판정결과 :", "(유의수준 5%)", d.at5});
    g.setRow(7, 2, {"(유의수준 1%)", d.at1});
    g.align(3, 6, kLeft);
    g.align(3, 7, kLeft);

    g.set(1, 8, "2. 수준별 모평균 95% 신뢰구간");
    g.align(1, 8, kLeft);
    g.setRow(9, 1, {"수준", "신뢰하한", "평균", "신뢰상한", "반복수"});
    for (int c = 2; c <= kAnovaReportColumns; ++c) g.align(c, 9, kCentre);
    for (int i = 1; i <= k; ++i) {
        const auto at = static_cast<std::size_t>(i - 1);
        g.setRow(9 + i, 1,
                 {countText(i), r10(r.lower[at]), r10(r.means[at]), r10(r.upper[at]),
                  countText(r.reps)});
    }
    g.set(1, k + 10, "계");
    g.hiddenRows.push_back(k + 10);
    return g;
}

}  // namespace

OneWayDesignResult computeOneWayDesign(const OneWayDesignInput& input, const StatFunctions& lib) {
    OneWayDesignResult r;
    const int k = input.levels;
    const int m = input.reps;
    r.levels = k;
    r.reps = m;

    // The cells in reading order, a level column of m replicates at a time; the first bad one
    // decides the message.
    const auto cells =
        static_cast<std::size_t>(std::max(k, 0)) * static_cast<std::size_t>(std::max(m, 0));
    CellValues read = readNonNegativeCells(input.cellTexts, cells, m);
    if (read.refusal) {
        r.refusal = read.refusal;
        return r;
    }
    const std::vector<double>& x = read.values;
    const double largest = read.largest;

    r.dfT = k * m - 1;
    r.dfA = k - 1;
    r.dfE = k * (m - 1);
    if (k < 1 || m < 1 || r.dfA <= 0 || r.dfE <= 0) {
        r.refusal = cannotAnalyseRefusal();
        return r;
    }

    // Level means, then the sums of squares about them and about the grand
    // mean: centred sums keep small spreads and large offsets exact enough.
    std::vector<double> mean(static_cast<std::size_t>(k));
    double total = 0;
    for (int i = 0; i < k; ++i) {
        double sum = 0;
        for (int j = 0; j < m; ++j) sum += x[static_cast<std::size_t>(i * m + j)];
        total += sum;
        mean[static_cast<std::size_t>(i)] = sum / m;
    }
    const double grand = total / static_cast<double>(cells);
    for (int i = 0; i < k; ++i) {
        const double mi = mean[static_cast<std::size_t>(i)];
        r.ssA += m * (mi - grand) * (mi - grand);
        for (int j = 0; j < m; ++j) {
            const double v = x[static_cast<std::size_t>(i * m + j)];
            r.ssE += (v - mi) * (v - mi);
            r.ssT += (v - grand) * (v - grand);
        }
    }
    if (negligibleSS(r.ssT, 0, cells, largest)) r.ssT = 0;
    if (negligibleSS(r.ssA, r.ssT, cells, largest)) r.ssA = 0;
    if (negligibleSS(r.ssE, r.ssT, cells, largest)) r.ssE = 0;
    // Replicates that agree within every level leave no error to test with.
    if (r.ssE == 0) {
        r.refusal = cannotAnalyseRefusal();
        return r;
    }
    r.msA = r.ssA / r.dfA;
    r.msE = r.ssE / r.dfE;
    r.f = r.msA / r.msE;
    r.p = upperTailF(r.f, r.dfA, r.dfE, lib);

    // Intervals of the level means: one half-width for all, from the error
    // mean square and the t value of the error degrees of freedom.
    r.t = TValue95(r.dfE, lib);
    const double h = r.t * std::sqrt(r.msE / m);
    for (int i = 0; i < k; ++i) {
        const double mi = mean[static_cast<std::size_t>(i)];
        r.means.push_back(numtext::roundHalfEven(mi, kDecimals));
        r.lower.push_back(numtext::roundHalfEven(mi - h, kDecimals));
        r.upper.push_back(numtext::roundHalfEven(mi + h, kDecimals));
    }
    r.report = layoutTable(r);

    // Intervals of the differences of every pair of levels, lower level first.
    ReportGrid& g = r.report;
    const double hd = r.t * std::sqrt(r.msE * (1.0 / m + 1.0 / m));
    int row = k + 12;
    for (int i = 1; i < k; ++i) {
        for (int j = i + 1; j <= k; ++j) {
            if (row == k + 12) {
                g.set(1, k + 11, "3. 수준 간 모평균 차의 95% 신뢰구간");
                g.align(1, k + 11, kLeft);
                g.setRow(k + 12, 1, {"수준", "신뢰하한", "평균", "신뢰상한"});
                for (int c = 1; c <= 4; ++c) g.align(c, k + 12, kCentre);
            }
            ++row;
            const double d =
                mean[static_cast<std::size_t>(i - 1)] - mean[static_cast<std::size_t>(j - 1)];
            g.setRow(row, 1,
                     {"(" + countText(i) + " - " + countText(j) + ")", r10(d - hd), r10(d),
                      r10(d + hd)});
        }
    }
    return r;
}

}  // namespace tarvo::doe
