/*
 * Computes a one-way analysis of variance from two parallel lists of cells, a factor and a
 * response, and lays it out as a report table. analyseOneway makes one pass over the rows. It
 * refuses at the first row that cannot take part and keeps each usable row as a level position and
 * a response. It then checks for identical data, unequal counts, zero degrees of freedom and too
 * many levels. The sums of squares come from two passes about a shift taken from the data; the
 * levels are then sorted by value, F0 and p come from lib, and the intervals of the means and of
 * every pair of means use t95 of the error df. writeTable reads the finished result, so it runs
 * last.
 */
#include "app/anova/oneway_anova.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace tarvo::anova {

namespace {

// The precision passed to number for every value in the table; p-values get kPShown instead.
constexpr int kShown = 10;
constexpr int kPShown = 12;
// Levels are whole numbers of the 32-bit range; a larger factor is no level.
constexpr double kLargestLevel = 2147483647.0;
// Every two levels get a row of their own; beyond this many levels the report would run to
// millions of rows.
constexpr std::size_t kMostLevels = 1000;
constexpr const char* kSame = "자료가 동일하여 분석을 수행할 수 없습니다";
constexpr const char* kUnequalCounts = "유효한 자료 개수가 동일하여야 합니다";

// A result with only the refusal set and every other field at its default; warning false gives the
// plain box with no cancel line.
OnewayResult refuse(const char* message, bool warning = true) {
    OnewayResult r;
    r.refusal = AnovaRefusal{message, warning};
    return r;
}

// The Refusals test shows two rows with both cells empty refused as kSame, so an empty list counts
// as all equal here.
bool allEqual(const std::vector<double>& v) { return allEqualOrFewer(v); }

// Layout: rows 1 to 7 hold the table and verdicts, rows 8 and 9 the level title and header, rows
// 10 to 9+a the levels, a+10 the closing row, a+11 and a+12 the pair title and header, then one
// row per pair. Three levels and three pairs fill 18 rows.
void writeTable(OnewayResult& r) {
    ReportTable& t = r.table;
    // dfA and dfE are never zero here, because analyseOneway refuses before writing when either
    // is.
    const double msA = r.ssA / static_cast<double>(r.dfA);
    const double msE = r.ssE / static_cast<double>(r.dfE);
    t.at(1, 1) = "1. 분산분석표";
    const char* header[] = {"변동요인", "제곱합", "자유도", "평균제곱", "F0", "p-값"};
    for (int c = 1; c <= 6; ++c) t.at(2, c) = header[c - 1];
    t.at(3, 1) = "인자";
    t.at(3, 2) = number(r.ssA, kShown);
    t.at(3, 3) = std::to_string(r.dfA);
    t.at(3, 4) = number(msA, kShown);
    t.at(3, 5) = number(r.f0, kShown);
    t.at(3, 6) = number(r.p, kPShown);
    t.at(4, 1) = "오차";
    t.at(4, 2) = number(r.ssE, kShown);
    t.at(4, 3) = std::to_string(r.dfE);
    t.at(4, 4) = number(msE, kShown);
    t.at(5, 1) = "계";
    t.at(5, 2) = number(r.ssT, kShown);
    t.at(5, 3) = std::to_string(r.dfT);
    // Picks the difference or no-difference text at the 5% and the 1% level from p; p 0.125 gives
    // no difference at both.
    const Verdicts v =
        verdicts(r.p, "수준간의 차이가 있다고 말할 수 있다", "수준간의 차이가 없다고 말할 수 있다");
    t.at(6, 1) = "판정결과 :";
    t.at(6, 2) = "(유의수준 5%)";
    t.at(6, 3) = v.at5;
    t.at(7, 2) = "(유의수준 1%)";
    t.at(7, 3) = v.at1;

    t.at(8, 1) = "2. 수준별 모평균 95% 신뢰구간";
    const char* levelHeader[] = {"수준", "신뢰하한", "평균", "신뢰상한", "반복수"};
    for (int c = 1; c <= 5; ++c) t.at(9, c) = levelHeader[c - 1];
    const int a = static_cast<int>(r.levels.size());
    for (int i = 1; i <= a; ++i) {
        const OnewayLevel& l = r.levels[static_cast<std::size_t>(i - 1)];
        t.at(9 + i, 1) = std::to_string(l.value);
        t.at(9 + i, 2) = number(l.lower, kShown);
        t.at(9 + i, 3) = number(l.mean, kShown);
        t.at(9 + i, 4) = number(l.upper, kShown);
        t.at(9 + i, 5) = std::to_string(l.n);
    }
    // Recorded so the window can keep this closing row but show it with zero height.
    r.hiddenRow = a + 10;
    t.at(a + 10, 1) = "계";
    t.at(a + 11, 1) = "3. 수준 간 모평균 차의 95% 신뢰구간";
    // The pair header reuses the first four level headings, so the pair column is headed like the
    // level column.
    for (int c = 1; c <= 4; ++c) t.at(a + 12, c) = levelHeader[c - 1];
    int row = a + 12;
    for (const OnewayPair& p : r.pairs) {
        ++row;
        // p.i and p.j are positions in the already sorted levels; the label shows their values,
        // e.g. "(1 - 3)".
        t.at(row, 1) = "(" + std::to_string(r.levels[p.i].value) + " - " +
                       std::to_string(r.levels[p.j].value) + ")";
        t.at(row, 2) = number(p.lower, kShown);
        t.at(row, 3) = number(p.difference, kShown);
        t.at(row, 4) = number(p.upper, kShown);
    }
}

}  // namespace

OnewayResult analyseOneway(const std::vector<CellValue>& factor,
                           const std::vector<CellValue>& response, const StatFunctions& lib) {
    // One pass over the rows: refusals at the first row that cannot belong to the analysis,
    // the rows whose two cells are both usable kept as (level, response).
    std::vector<double> factorNumbers, responses, accepted;
    std::vector<std::size_t> levelOfRow;
    std::vector<OnewayLevel> levels;
    std::unordered_map<long long, std::size_t> levelIndex;
    bool countsDiffer = false;
    // Cells past the end of the shorter list are ignored.
    const std::size_t rows = std::min(factor.size(), response.size());
    for (std::size_t i = 0; i < rows; ++i) {
        const CellValue& f = factor[i];
        const CellValue& y = response[i];
        // Every numeric response counts for the identical-responses check, whatever its factor
        // cell holds.
        if (y.numeric) responses.push_back(y.value);
        if (f.numeric && f.value > 0) {
            // Rounding would leave the 32-bit range, so e.g. 3000000000 is refused as invalid,
            // ending the scan at once.
            if (f.value >= kLargestLevel + 0.5) return refuse(kInvalidFactor);
            factorNumbers.push_back(f.value);
            // A factor with no response still counts for the identical-factor check, but its row
            // is left out of every level and the counts are flagged as unequal.
            if (!y.numeric) {
                countsDiffer = true;
                continue;
            }
            // nearbyint in the default rounding mode rounds halves to even, so 2.5 becomes level
            // 2, 3.5 level 4, and 1.2 and 1.4 both level 1.
            const long long key = std::llround(std::nearbyint(f.value));
            // try_emplace keeps the first position given to a value, so levels are numbered in
            // order of first appearance until the sort.
            auto [it, added] = levelIndex.try_emplace(key, levels.size());
            if (added) levels.push_back(OnewayLevel{key, 0, 0, 0, 0});
            levelOfRow.push_back(it->second);
            accepted.push_back(y.value);
            continue;
        }
        // Reached when the factor is not numeric or not positive: exactly one numeric cell is
        // refused, e.g. an empty factor beside 6, or a factor 0 beside an empty response. Rows
        // with both cells empty fall through and are skipped.
        if (f.numeric != y.numeric) return refuse(kTwoColumnsUnusable);
        if (f.numeric && f.value < 0) return refuse(kInvalidFactor);
        // Only a numeric factor of exactly zero beside a numeric response gets here.
        if (f.numeric) countsDiffer = true;  // a factor 0 beside a response
    }
    // The identical-factor check runs first, then identical responses, then the count check, so
    // identical data win over unequal counts.
    if (allEqual(factorNumbers)) return refuse(kSame);
    if (allEqual(responses)) return refuse(kSame);
    if (countsDiffer || accepted.empty()) return refuse(kUnequalCounts);

    OnewayResult r;
    const std::size_t a = levels.size();
    const std::size_t total = accepted.size();
    r.dfA = static_cast<long long>(a) - 1;
    r.dfE = static_cast<long long>(total) - static_cast<long long>(a);
    r.dfT = static_cast<long long>(total) - 1;
    // One level (dfA 0) or one row per level (dfE 0) leaves nothing to test and gives a plain
    // refusal; e.g. factors 1, 2, 3 with three responses give dfE 0.
    if (r.dfA == 0 || r.dfE == 0) return refuse(kNotComputable, false);
    if (a > kMostLevels) return refuse("인자의 수준이 너무 많아 분석을 수행할 수 없습니다");

    // Centred sums about a shift taken from the data keep large offsets exact enough; the
    // sums of squares are then sums of squares, never negative.
    const double shift = accepted[0];
    std::vector<double> sums(a, 0.0);
    double grand = 0;
    for (std::size_t k = 0; k < total; ++k) {
        const double d = accepted[k] - shift;
        sums[levelOfRow[k]] += d;
        levels[levelOfRow[k]].n += 1;
        grand += d;
    }
    const double grandMean = shift + grand / static_cast<double>(total);
    for (std::size_t i = 0; i < a; ++i)
        levels[i].mean = shift + sums[i] / static_cast<double>(levels[i].n);
    // The second pass squares deviations from the finished means, so ssE and ssT cannot come out
    // negative.
    for (std::size_t k = 0; k < total; ++k) {
        const double within = accepted[k] - levels[levelOfRow[k]].mean;
        const double about = accepted[k] - grandMean;
        r.ssE += within * within;
        r.ssT += about * about;
    }
    for (const OnewayLevel& l : levels) {
        const double d = l.mean - grandMean;
        r.ssA += static_cast<double>(l.n) * d * d;
    }
    // No spread within levels refuses plainly: responses 5, 5 and 7, 7 give ssE 0. The negated
    // comparison also refuses a NaN ssE.
    if (!(r.ssE > noiseFloor(total, largestMagnitude(accepted))))
        return refuse(kNotComputable, false);

    // After the sort the positions in levelOfRow no longer match the levels, and nothing below
    // reads it.
    std::sort(levels.begin(), levels.end(),
              [](const OnewayLevel& x, const OnewayLevel& y) { return x.value < y.value; });
    const double msE = r.ssE / static_cast<double>(r.dfE);
    r.f0 = (r.ssA / static_cast<double>(r.dfA)) / msE;
    // For the worked example, f0 4.5 with 2 and 3 df gives p 0.125.
    r.p = 1 - lib.GetDFF(r.f0, static_cast<double>(r.dfA), static_cast<double>(r.dfE));
    r.t = t95(r.dfE, lib);
    for (OnewayLevel& l : levels) {
        // Worked example: msE 4/3, n 2 and t 3.182 give h 2.598, so level 1's mean 6 spans 3.402
        // to 8.598.
        const double h = r.t * std::sqrt(msE / static_cast<double>(l.n));
        l.lower = l.mean - h;
        l.upper = l.mean + h;
    }
    // One pair for each i < j, a(a-1)/2 in all. For levels 1 and 2 of the example, d is -3 and h =
    // 3.182 × √(4/3) = 3.674, giving -6.674 to 0.674.
    for (std::size_t i = 0; i + 1 < a; ++i)
        for (std::size_t j = i + 1; j < a; ++j) {
            const double d = levels[i].mean - levels[j].mean;
            const double h = r.t * std::sqrt(msE * (1.0 / static_cast<double>(levels[i].n) +
                                                    1.0 / static_cast<double>(levels[j].n)));
            r.pairs.push_back(OnewayPair{i, j, d - h, d, d + h});
        }
    // The levels move into r before writeTable, which reads r.levels.
    r.levels = std::move(levels);
    writeTable(r);
    return r;
}

}  // namespace tarvo::anova
