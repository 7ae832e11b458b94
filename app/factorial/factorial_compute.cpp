/*
 * Turns a replicated 2^k sheet into a FactorialResult. computeFactorial checks every response,
 * turns each run's signs into a string of 0s and 1s, and sums each run's readings about the grand
 * mean. effectSets fixes the effect order that EffectNames, effectFactors and the result share.
 * Each effect's contrast comes from the parity of the level digits that levelDigits extracts. Sums
 * of squares, F tests, contributions and main-effect level means follow, and layoutReport writes
 * them into a two-section grid whose row positions are all derived from 2^k.
 */
#include "app/factorial/factorial_compute.h"

#include <algorithm>
#include <cmath>

#include "app/design_sheet/design_numbers.h"
#include "platform/numtext/numtext.h"

namespace tarvo::factorial {

namespace {

using doe::countText;
using doe::kCentre;
using doe::kLeft;
using doe::kRight;

constexpr int kColumns = 8;
constexpr int kDecimals = 10;
constexpr double kRowHeight = 15;
// One width per report column; its eight entries line up with kColumns.
const std::vector<double> kWidths = {15, 14, 14, 14, 14, 20, 32, 32};
constexpr double kLevel5 = 0.05;
constexpr double kLevel1 = 0.01;
constexpr double kPercent = 100;

// Every number in the report is written rounded to kDecimals places, and the 5% and 1% decisions
// are later read back from this rounded text.
std::string r10(double v) { return doe::roundedText(v, kDecimals); }

// Every subset of {1 .. k} of size m in lexicographic order, appended.
void appendSubsets(int k, int m, int from, std::vector<int>& current,
                   std::vector<std::vector<int>>& out) {
    // Recursion stops once m factors are chosen. Starting each loop at from keeps the factors
    // increasing, so no subset repeats: for k = 3, m = 2 it yields {1,2}, {1,3}, {2,3}.
    if (static_cast<int>(current.size()) == m) {
        out.push_back(current);
        return;
    }
    for (int f = from; f <= k; ++f) {
        current.push_back(f);
        appendSubsets(k, m, f + 1, current, out);
        current.pop_back();
    }
}

// The factor sets of the effects in report order.
std::vector<std::vector<int>> effectSets(int k) {
    std::vector<std::vector<int>> sets;
    // Sizes 1 to k in turn give 2^k - 1 sets, for k = 2 {1}, {2}, {1,2}. Position e in this list
    // is effect e + 1 in names, results and report rows.
    for (int m = 1; m <= k; ++m) {
        std::vector<int> current;
        appendSubsets(k, m, 1, current, sets);
    }
    return sets;
}

// The level digits of a run from its level code ("0" low, "1" high per sign
// read): the first, the middle ones by position and the last; a position the
// code does not reach reads 0.
std::vector<int> levelDigits(const std::string& code, int k) {
    std::vector<int> digits(static_cast<std::size_t>(k), 0);
    if (code.empty()) return digits;
    auto digit = [](char c) { return c == '1' ? 1 : 0; };
    // With k = 3 and code "10", the first digit is 1, the middle reads code[1] = 0 and the last
    // reads code.back() = 0, giving {1, 0, 0}. The last digit always comes from the code's last
    // character, whatever the code's length.
    digits[0] = digit(code.front());
    for (int j = 2; j < k; ++j)
        if (static_cast<std::size_t>(j) <= code.size())
            digits[static_cast<std::size_t>(j - 1)] = digit(code[static_cast<std::size_t>(j - 1)]);
    if (k > 1) digits[static_cast<std::size_t>(k - 1)] = digit(code.back());
    return digits;
}

std::string verdict(bool difference, bool mainEffect, const std::string& name) {
    // Main effects put the factor's name in the sentence; interactions use one fixed sentence for
    // either outcome.
    if (mainEffect)
        return " " + name +
               (difference ? " 수준간 차이가 있다고 말할 수 있다"
                           : " 수준간 차이가 없다고 말할 수 있다");
    return difference ? " 상호작용에 의한 영향이 있다고 말할 수 있다"
                      : " 상호작용에 의한 영향이 없다고 말할 수 있다";
}

doe::ReportGrid layoutReport(const FactorialResult& r) {
    // For n = 2^k the rows are: title 1, header 2, the n - 1 effects 3 to n + 1, error n + 2,
    // total n + 3, then the second section's title n + 4, header n + 5 and effects n + 6 to 2n +
    // 4. For k = 2 that is 12 rows.
    const int n = 1 << r.factors;
    doe::ReportGrid g(kColumns, 2 * n + 4);
    g.columnAlign = {kCentre, kRight, kRight, kRight, kRight, kRight, kLeft, kLeft};
    g.columnWidths = kWidths;
    g.rowHeight = kRowHeight;
    g.set(1, 1, "1. 분산분석표");
    g.setRow(2, 1,
             {"변동요인", "제곱합", "자유도", "평균제곱", "F0", "p-값", "판정결과(유의수준:0.05)",
              "판정결과(유의수준:0.01)"});
    g.set(1, n + 4, "2. 요인 효과");
    g.setRow(n + 5, 1, {"변동요인", "요인효과", "제곱합", "기여율(%)"});
    for (int i = 1; i < n; ++i) {
        const FactorialEffect& e = r.effects[static_cast<std::size_t>(i - 1)];
        const int row = i + 2;
        // Each effect of a two-level design has one degree of freedom, so its mean square equals
        // its sum of squares.
        g.setRow(row, 1, {e.name, r10(e.ss), "1", r10(e.ss / 1)});
        if (e.f && e.p) {
            g.set(5, row, r10(*e.f));
            const std::string pText = r10(*e.p);
            g.set(6, row, pText);
            // The decisions read the p value as written.
            const double shown = numtext::leadingNumber(pText);
            // effectSets lists the k main effects first, so indices up to r.factors are main
            // effects.
            const bool main = i <= r.factors;
            // A p value that reads 0.05 or less once rounded counts as a difference at 5%, and
            // likewise 0.01 at 1%.
            g.set(7, row, verdict(!(shown > kLevel5), main, e.name));
            g.set(8, row, verdict(!(shown > kLevel1), main, e.name));
        } else {
            // With no error sum of squares there is no F, p or decision, so all four columns show
            // kNoValue.
            for (int c = 5; c <= kColumns; ++c) g.set(c, row, kNoValue);
        }
        g.setRow(
            i + n + 5, 1,
            {e.name, r10(e.effect), r10(e.ss), e.contribution ? r10(*e.contribution) : kNoValue});
    }
    g.setRow(n + 2, 1,
             {"오차", r10(r.errorSS), " " + countText(r.errorDf), r10(r.errorSS / r.errorDf)});
    g.setRow(n + 3, 1, {"계", r10(r.totalSS), countText(r.totalDf)});
    g.align(1, 1, kLeft);
    g.align(1, n + 4, kLeft);
    for (int c = 2; c <= kColumns; ++c) g.align(c, 2, kCentre);
    return g;
}

}  // namespace

std::vector<int> effectFactors(int factors, int effect) {
    const std::vector<std::vector<int>> sets = effectSets(factors);
    // An effect number outside 1 .. 2^k - 1 gives an empty list instead of failing.
    if (effect < 1 || effect > static_cast<int>(sets.size())) return {};
    return sets[static_cast<std::size_t>(effect - 1)];
}

std::vector<std::string> EffectNames(int factors) {
    std::vector<std::string> names;
    for (const std::vector<int>& set : effectSets(factors)) {
        // Single factors get the factor suffix; interactions join their letters with ×, as in
        // A×B×C.
        if (set.size() == 1) {
            names.push_back(doe::factorLetter(set.front()) + " 인자");
            continue;
        }
        std::string name;
        for (int f : set) name += (name.empty() ? "" : "×") + doe::factorLetter(f);
        names.push_back(name);
    }
    names.push_back("오차");
    return names;
}

FactorialResult computeFactorial(const FactorialInput& input, const StatFunctions& lib) {
    FactorialResult res;
    const int k = input.factors;
    const int r = input.reps;
    res.factors = k;
    res.reps = r;
    // Factor counts outside the doe limits, or fewer than two replicates, are refused without
    // naming a cell. The error needs at least two readings per run.
    if (k < doe::kMinFactors || k > doe::kMaxFactors || r < 2) {
        res.refusal = doe::invalidCellRefusal();
        return res;
    }
    const int n = 1 << k;

    // The responses are checked down each replicate column, the way Enter walks the sheet, so
    // that a refusal names the first reading the user has yet to type.
    std::vector<std::vector<double>> x(static_cast<std::size_t>(n),
                                       std::vector<double>(static_cast<std::size_t>(r)));
    for (int c = 0; c < r; ++c) {
        for (int run = 0; run < n; ++run) {
            // A missing run or data text is treated like an unreadable cell, so short input is
            // refused at that position instead of being read out of range.
            const FactorialInput::Run* in = run < static_cast<int>(input.runs.size())
                                                ? &input.runs[static_cast<std::size_t>(run)]
                                                : nullptr;
            const std::optional<double> v =
                in && c < static_cast<int>(in->dataTexts.size())
                    ? doe::cellValue(in->dataTexts[static_cast<std::size_t>(c)])
                    : std::nullopt;
            if (!v) {
                // The refusal names sheet column c + 1 and row run + 1.
                res.refusal = doe::invalidCellRefusal(doe::SheetCell{c + 1, run + 1});
                return res;
            }
            x[static_cast<std::size_t>(run)][static_cast<std::size_t>(c)] = *v;
        }
    }

    // The runs row by row (every one is there, or the check refused it): the responses left to
    // right, then the signs.
    std::vector<std::string> codes(static_cast<std::size_t>(n));
    double total = 0, largest = 0;
    for (int run = 0; run < n; ++run) {
        for (double v : x[static_cast<std::size_t>(run)]) {
            total += v;
            largest = std::max(largest, std::fabs(v));
        }
        // Only texts equal to the low or high sign add a digit. Any other text is skipped, which
        // can leave a code shorter than k for levelDigits to pad.
        for (const std::string& sign : input.runs[static_cast<std::size_t>(run)].signTexts) {
            if (sign == doe::kLowSign)
                codes[static_cast<std::size_t>(run)] += '0';
            else if (sign == doe::kHighSign)
                codes[static_cast<std::size_t>(run)] += '1';
        }
    }
    const std::size_t count = static_cast<std::size_t>(n) * static_cast<std::size_t>(r);
    const double grand = total / static_cast<double>(count);

    // Run totals about the grand mean; the error from the replicates of each
    // run about the run's mean; the total about the grand mean.
    std::vector<double> centred(static_cast<std::size_t>(n)), raw(static_cast<std::size_t>(n));
    for (int run = 0; run < n; ++run) {
        const std::vector<double>& v = x[static_cast<std::size_t>(run)];
        double sum = 0;
        for (double value : v) sum += value;
        const double mean = sum / r;
        raw[static_cast<std::size_t>(run)] = sum;
        for (double value : v) {
            // centred holds each run's total minus r times the grand mean. The grand mean drops
            // out of every contrast whenever the runs split evenly between the high and low sides.
            centred[static_cast<std::size_t>(run)] += value - grand;
            res.errorSS += (value - mean) * (value - mean);
            res.totalSS += (value - grand) * (value - grand);
        }
    }
    // Rounding residue is zeroed before any ratio is taken. The total is judged first, with no
    // reference; the error is then judged against the settled total, so these two lines must stay
    // in this order.
    if (doe::negligibleSS(res.totalSS, 0, count, largest)) res.totalSS = 0;
    if (doe::negligibleSS(res.errorSS, res.totalSS, count, largest)) res.errorSS = 0;
    // For k = 2, r = 2: errorDf = 4 and totalDf = 7.
    res.errorDf = (r - 1) * n;
    res.totalDf = static_cast<int>(count) - 1;
    // This is 0 when errorSS is 0, but it is divided by only when errorSS > 0 below.
    const double errorMS = res.errorSS / res.errorDf;

    // Each run lies on the high side of an effect when its factors' signs
    // multiply to +1: the sum of their level digits has the parity of their
    // number.
    const std::vector<std::vector<int>> sets = effectSets(k);
    const std::vector<std::string> names = EffectNames(k);
    std::vector<double> lowSum(static_cast<std::size_t>(k)), highSum(static_cast<std::size_t>(k));
    std::vector<int> lowCount(static_cast<std::size_t>(k)), highCount(static_cast<std::size_t>(k));
    for (std::size_t e = 0; e < sets.size(); ++e) {
        FactorialEffect effect;
        effect.name = names[e];
        const int order = static_cast<int>(sets[e].size());
        for (int run = 0; run < n; ++run) {
            const std::vector<int> digits = levelDigits(codes[static_cast<std::size_t>(run)], k);
            int s = 0;
            for (int f : sets[e]) s += digits[static_cast<std::size_t>(f - 1)];
            // For A (order 1) a run is high when A's digit is 1. For A×B (order 2) a run is high
            // when both digits agree, which is when the product of the ±1 signs is +1.
            const bool high = s % 2 == order % 2;
            effect.contrast += high ? centred[static_cast<std::size_t>(run)]
                                    : -centred[static_cast<std::size_t>(run)];
            // Only main effects collect level totals for the plot's means, and they use raw run
            // totals, not centred ones.
            if (order == 1) {
                const auto f = static_cast<std::size_t>(sets[e].front() - 1);
                (high ? highSum : lowSum)[f] += raw[static_cast<std::size_t>(run)];
                ++(high ? highCount : lowCount)[f];
            }
        }
        // In the two-factor test sheet, with r = 2 and run totals 22, 30, 24, 42, A's contrast is
        // (30 + 42) - (22 + 24) = 26. That gives SS = 26² / 8 = 84.5 and effect = 26 / (2 × 2) =
        // 6.5.
        effect.ss = effect.contrast * effect.contrast / static_cast<double>(count);
        if (doe::negligibleSS(effect.ss, res.totalSS, count, largest)) effect.ss = 0;
        effect.effect = effect.contrast / (static_cast<double>(r) * (n / 2));
        if (res.errorSS > 0) {
            effect.f = effect.ss / errorMS;
            effect.p = doe::upperTailF(*effect.f, 1, res.errorDf, lib);
        }
        // For A in that sheet: 100 × 84.5 / 129.5 ≈ 65.25.
        if (res.totalSS > 0) effect.contribution = kPercent * (effect.ss / res.totalSS);
        res.effects.push_back(std::move(effect));
    }
    for (int f = 0; f < k; ++f) {
        const auto mean = [&](double sum, int runs) -> std::optional<double> {
            // A level that no run reached has no mean, so there is no division by zero. Otherwise
            // the mean is sum / (r × runs): for example (22 + 30) / (2 × 2) = 13.
            if (runs == 0) return std::nullopt;
            return numtext::roundHalfEven(sum / (static_cast<double>(r) * runs), kDecimals);
        };
        res.lowMeans.push_back(
            mean(lowSum[static_cast<std::size_t>(f)], lowCount[static_cast<std::size_t>(f)]));
        res.highMeans.push_back(
            mean(highSum[static_cast<std::size_t>(f)], highCount[static_cast<std::size_t>(f)]));
    }
    // The grid is laid out last, from the finished result.
    res.report = layoutReport(res);
    return res;
}

}  // namespace tarvo::factorial
