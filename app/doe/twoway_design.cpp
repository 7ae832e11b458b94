/*
 * Computes a two-factor analysis of variance with replicates and lays it out as a report grid. The
 * readings are checked first, then cell, level and grand means give five sums of squares, F ratios
 * and upper-tail p values. The same t value then sizes the intervals for A levels, B levels and
 * cells. A refusal is returned instead of a report when the data are unreadable, a degree of
 * freedom is not positive, the error sum is zero or an interval has no finite width. The level
 * means for the chart are filled in along the way.
 */
#include "app/doe/twoway_design.h"

#include <algorithm>
#include <cmath>

#include "platform/numtext/numtext.h"

namespace tarvo::doe {

namespace {

constexpr double kRowHeight = 15;
constexpr int kDecimals = 10;

std::string r10(double v) { return roundedText(v, kDecimals); }

// One entry per tested effect, in table order A, B, A×B: the row label and the decision text for
// each outcome of the test.
struct EffectTexts {
    const char* label;
    const char* noDifference;
    const char* difference;
};
constexpr EffectTexts kEffects[] = {
    {"A", "A 수준간의 차이가 없다고 말할 수 있다", "A 수준간의 차이가 있다고 말할 수 있다"},
    {"B", "B 수준간의 차이가 없다고 말할 수 있다", "B 수준간의 차이가 있다고 말할 수 있다"},
    {"A×B", "상호작용에 의한 영향이 없다고 말할 수 있다",
     "상호작용에 의한 영향이 있다고 말할 수 있다"},
};

const std::vector<std::string> kIntervalHeaders = {"수준", "신뢰하한", "평균", "신뢰상한",
                                                   "반복수"};

// A mean square as the table writes it: 0 for a sum of squares of 0.
std::string meanSquare(double ss, int df) { return ss == 0 ? "0" : r10(ss / df); }

}  // namespace

TwoWayDesignResult computeTwoWayDesign(const TwoWayDesignInput& input, const StatFunctions& lib) {
    TwoWayDesignResult res;
    const int a = input.levelsA, b = input.levelsB, r = input.reps;
    res.a = a;
    res.b = b;
    res.r = r;
    // Negative counts are clamped to zero, so the expected cell count is never huge and the
    // degree-of-freedom check below still refuses them.
    const std::size_t cells = static_cast<std::size_t>(std::max(a, 0)) *
                              static_cast<std::size_t>(std::max(b, 0)) *
                              static_cast<std::size_t>(std::max(r, 0));
    // A column of A holds b * r readings.
    CellValues read = readNonNegativeCells(input.cellTexts, cells, b * r);
    if (read.refusal) {
        res.refusal = read.refusal;
        return res;
    }
    const std::vector<double>& x = read.values;
    const double largest = read.largest;

    // Example: a=2, b=3, r=2 gives dfA=1, dfB=2, dfAB=2, dfE=6 and dfT=11, and 12 cells.
    res.dfA = a - 1;
    res.dfB = b - 1;
    res.dfAB = res.dfA * res.dfB;
    res.dfE = (r - 1) * a * b;
    res.dfT = r * a * b - 1;
    // dfA is tested first, so two negative level counts cannot pass through a positive dfAB.
    if (res.dfA <= 0 || res.dfB <= 0 || res.dfAB <= 0 || res.dfE <= 0) {
        res.refusal = cannotAnalyseRefusal();
        return res;
    }

    // Cell, level and grand means; every sum of squares about its own means.
    const auto cell = [&](int i, int j) { return static_cast<std::size_t>(i * b + j); };
    // meanA and meanB hold level totals until they are divided below. For a=2, b=3, r=2, A level 1
    // with B level 2 is cell 5, whose readings are x[10] and x[11].
    std::vector<double> cellMean(static_cast<std::size_t>(a * b));
    std::vector<double> meanA(static_cast<std::size_t>(a), 0.0),
        meanB(static_cast<std::size_t>(b), 0.0);
    double total = 0;
    for (int i = 0; i < a; ++i) {
        for (int j = 0; j < b; ++j) {
            double sum = 0;
            for (int t = 0; t < r; ++t)
                sum += x[cell(i, j) * static_cast<std::size_t>(r) + static_cast<std::size_t>(t)];
            total += sum;
            cellMean[cell(i, j)] = sum / r;
            meanA[static_cast<std::size_t>(i)] += sum;
            meanB[static_cast<std::size_t>(j)] += sum;
        }
    }
    for (double& m : meanA) m /= static_cast<double>(b) * r;
    for (double& m : meanB) m /= static_cast<double>(a) * r;
    const double grand = total / static_cast<double>(cells);
    for (int i = 0; i < a; ++i) {
        const double da = meanA[static_cast<std::size_t>(i)] - grand;
        res.ssA += static_cast<double>(b) * r * da * da;
        for (int j = 0; j < b; ++j) {
            const double cm = cellMean[cell(i, j)];
            // The interaction residual is what the cell mean keeps after both main effects and the
            // grand mean are removed.
            const double inter = cm - meanA[static_cast<std::size_t>(i)] -
                                 meanB[static_cast<std::size_t>(j)] + grand;
            res.ssAB += r * inter * inter;
            for (int t = 0; t < r; ++t) {
                const double v =
                    x[cell(i, j) * static_cast<std::size_t>(r) + static_cast<std::size_t>(t)];
                res.ssE += (v - cm) * (v - cm);
                res.ssT += (v - grand) * (v - grand);
            }
        }
    }
    for (int j = 0; j < b; ++j) {
        const double db = meanB[static_cast<std::size_t>(j)] - grand;
        res.ssB += static_cast<double>(a) * r * db * db;
    }
    // ssT is judged first because the other four sums are judged against it.
    if (negligibleSS(res.ssT, 0, cells, largest)) res.ssT = 0;
    for (double* ss : {&res.ssA, &res.ssB, &res.ssAB, &res.ssE})
        if (negligibleSS(*ss, res.ssT, cells, largest)) *ss = 0;
    // Replicates that agree within every cell leave no error to test with.
    if (res.ssE == 0) {
        res.refusal = cannotAnalyseRefusal();
        return res;
    }
    // Each F is an effect's mean square over msE. It is positive because ssE is nonzero and dfE is
    // positive.
    const double msE = res.ssE / res.dfE;
    res.fA = res.ssA / res.dfA / msE;
    res.fB = res.ssB / res.dfB / msE;
    res.fAB = res.ssAB / res.dfAB / msE;
    res.pA = upperTailF(res.fA, res.dfA, res.dfE, lib);
    res.pB = upperTailF(res.fB, res.dfB, res.dfE, lib);
    res.pAB = upperTailF(res.fAB, res.dfAB, res.dfE, lib);
    res.t = TValue95(res.dfE, lib);

    // The table.
    ReportGrid g = anovaReportGrid(a * b + a + b + 20, kRowHeight);
    const double ss[] = {res.ssA, res.ssB, res.ssAB};
    const int df[] = {res.dfA, res.dfB, res.dfAB};
    const double f[] = {res.fA, res.fB, res.fAB};
    const double p[] = {res.pA, res.pB, res.pAB};
    for (int e = 0; e < 3; ++e) {
        g.setRow(3 + e, 1,
                 {kEffects[e].label, r10(ss[e]), countText(df[e]), meanSquare(ss[e], df[e]),
                  r10(f[e]), r10(p[e])});
        const Decisions d = decisionsFor(p[e], kEffects[e].noDifference, kEffects[e].difference);
        // The decision pairs sit on rows 8–9, 10–11 and 12–13, under the heading set on row 8.
        const int row = 8 + 2 * e;
        g.setRow(row, 2, {"(유의수준 5%)", d.at5});
        g.setRow(row + 1, 2, {"(유의수준 1%)", d.at1});
        g.align(3, row, kLeft);
        g.align(3, row + 1, kLeft);
    }
    g.setRow(6, 1, {"오차", r10(res.ssE), countText(res.dfE), meanSquare(res.ssE, res.dfE)});
    g.setRow(7, 1, {"계", r10(res.ssT), countText(res.dfT)});
    g.set(1, 8, "판정결과 :");

    // The intervals: one half-width per table, from the error mean square.
    const auto interval = [&](int row, const std::string& label, double mean, int n) {
        // The A intervals use n=b*r, the B intervals n=a*r and the cell intervals n=r, so the
        // widths differ per table.
        const double h = res.t * std::sqrt(msE / n);
        if (!std::isfinite(h)) return false;
        g.setRow(row, 1, {label, r10(mean - h), r10(mean), r10(mean + h), countText(n)});
        return true;
    };
    const auto title = [&](int row, const char* text) {
        g.set(1, row, text);
        g.align(1, row, kLeft);
    };
    // Once one interval fails, the && skips all later interval calls. The level means are still
    // pushed, but the result is refused anyway.
    bool ok = true;
    title(14, "2-1. A 인자 수준별 모평균의 95% 신뢰구간");
    g.setRow(15, 1, kIntervalHeaders);
    for (int i = 1; i <= a; ++i) {
        ok = ok && interval(15 + i, countText(i), meanA[static_cast<std::size_t>(i - 1)], b * r);
        res.meansA.push_back(
            numtext::roundHalfEven(meanA[static_cast<std::size_t>(i - 1)], kDecimals));
    }
    // These rows separate the sections. Their numbers follow from a and b: the B title sits at
    // a+17 and the cell header at a+b+20.
    g.hiddenRows.push_back(a + 16);
    title(a + 17, "2-2. B 인자 수준별 모평균의 95% 신뢰구간");
    for (int j = 1; j <= b; ++j) {
        ok =
            ok && interval(a + 17 + j, countText(j), meanB[static_cast<std::size_t>(j - 1)], a * r);
        res.meansB.push_back(
            numtext::roundHalfEven(meanB[static_cast<std::size_t>(j - 1)], kDecimals));
    }
    g.hiddenRows.push_back(a + b + 18);
    title(a + b + 19, "3. 두 인자 A,B 수준조합에서의 모평균의 95% 신뢰구간");
    g.setRow(a + b + 20, 1, kIntervalHeaders);
    int row = a + b + 20;
    for (int i = 1; i <= a; ++i)
        for (int j = 1; j <= b; ++j)
            ok = ok && interval(++row, "A" + countText(i) + "B" + countText(j),
                                cellMean[cell(i - 1, j - 1)], r);
    // An interval without a finite width cannot be shown.
    if (!ok) {
        // The grid built so far is dropped, so a refused result carries an empty report.
        res.refusal = Refusal{kVarianceRefusalMessage, true, true, {}};
        return res;
    }
    res.report = std::move(g);
    return res;
}

}  // namespace tarvo::doe
