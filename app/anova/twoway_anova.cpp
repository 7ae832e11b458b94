/*
 * Computes a two-way analysis of variance with replication from three cell columns and writes it
 * into report tables. analyseTwoway turns rows into (A level, B level, response) observations and
 * sizes the design from the largest levels. It demands an equal count of at least two in every
 * cell, then derives means, sums of squares, F values and p values through the given
 * StatFunctions. Each refusal returns early with refusal set, keeping whatever was filled in so
 * far. Both report functions share writeTable for rows 1 to 13 and expect an unrefused result.
 */
#include "app/anova/twoway_anova.h"

#include <algorithm>
#include <cmath>

namespace tarvo::anova {

namespace {

// Passed to number for every value except the p column, whose count each report chooses itself.
constexpr int kShown = 10;
// Levels are counted from 1; a factor beyond this is no level number.
constexpr double kLargestLevel = 1e9;

// Takes the result by value, so fields already set, such as design, travel with the refusal.
TwowayResult refuse(TwowayResult r, const char* message, bool warning) {
    r.refusal = AnovaRefusal{message, warning};
    return r;
}

// The level of a factor cell, or 0 when the cell holds no level number.
long long levelOf(const CellValue& c) {
    // The negated comparison also rejects NaN. Values are rounded to the nearest whole, so 1.6 is
    // level 2, while 0.4 rounds to 0 and is later refused as an invalid factor.
    if (!(c.value > 0) || c.value >= kLargestLevel) return 0;
    return std::llround(std::nearbyint(c.value));
}

struct Observation {
    long long i, j;
    double y;
};

// F is the effect's mean square over the error mean square, and p is the upper tail of F with (df,
// dfE) degrees. Example: B with ss 50, df 1 and msE 2 gives F 25.
void effect(TwowayEffect& e, double ss, long long df, double msE, const StatFunctions& lib,
            long long dfE) {
    e.ss = ss;
    e.df = df;
    e.f = (ss / static_cast<double>(df)) / msE;
    e.p = 1 - lib.GetDFF(e.f, static_cast<double>(df), static_cast<double>(dfE));
}

// Writes "0" for an exactly zero sum instead of dividing.
std::string meanSquare(const TwowayEffect& e) {
    return e.ss == 0 ? "0" : number(e.ss / static_cast<double>(e.df), kShown);
}

// Rows 1 to 13: the table and the verdicts, under the given title, headings and row names.
void writeTable(ReportTable& t, const TwowayResult& r, const char* title, const char* firstHeading,
                const std::array<const char*, 5>& names, int pDecimals) {
    // Row 6 (error) gets no F or p, and row 7 (total) gets only its sum and df.
    t.at(1, 1) = title;
    const char* header[] = {firstHeading, "제곱합", "자유도", "평균제곱", "F0", "p-값"};
    for (int c = 1; c <= 6; ++c) t.at(2, c) = header[c - 1];
    const TwowayEffect* effects[] = {&r.effA, &r.effB, &r.effAB};
    for (int k = 0; k < 3; ++k) {
        const TwowayEffect& e = *effects[k];
        t.at(3 + k, 1) = names[static_cast<std::size_t>(k)];
        t.at(3 + k, 2) = number(e.ss, kShown);
        t.at(3 + k, 3) = std::to_string(e.df);
        t.at(3 + k, 4) = meanSquare(e);
        t.at(3 + k, 5) = number(e.f, kShown);
        t.at(3 + k, 6) = number(e.p, pDecimals);
    }
    t.at(6, 1) = names[3];
    t.at(6, 2) = number(r.ssE, kShown);
    t.at(6, 3) = std::to_string(r.dfE);
    t.at(6, 4) = r.ssE == 0 ? "0" : number(r.msE(), kShown);
    t.at(7, 1) = names[4];
    t.at(7, 2) = number(r.ssT, kShown);
    t.at(7, 3) = std::to_string(r.dfT);
    const std::array<std::pair<const char*, const char*>, 3> texts{{
        {"A 수준간의 차이가 있다고 말할 수 있다", "A 수준간의 차이가 없다고 말할 수 있다"},
        {"B 수준간의 차이가 있다고 말할 수 있다", "B 수준간의 차이가 없다고 말할 수 있다"},
        {"상호작용에 의한 영향이 있다고 말할 수 있다",
         "상호작용에 의한 영향이 없다고 말할 수 있다"},
    }};
    t.at(8, 1) = "판정결과 :";
    // Each effect takes two verdict rows: A in 8 and 9, B in 10 and 11, A×B in 12 and 13, at 5%
    // then 1%.
    for (int k = 0; k < 3; ++k) {
        const Verdicts v = verdicts(effects[k]->p, texts[static_cast<std::size_t>(k)].first,
                                    texts[static_cast<std::size_t>(k)].second);
        t.at(8 + 2 * k, 2) = "(유의수준 5%)";
        t.at(8 + 2 * k, 3) = v.at5;
        t.at(9 + 2 * k, 2) = "(유의수준 1%)";
        t.at(9 + 2 * k, 3) = v.at1;
    }
}

// Columns 2 to 4 are mean minus h, mean and mean plus h; column 5 is the number of observations
// behind the mean.
void intervalRow(ReportTable& t, int row, const std::string& label, double mean, double h,
                 long long count) {
    t.at(row, 1) = label;
    t.at(row, 2) = number(mean - h, kShown);
    t.at(row, 3) = number(mean, kShown);
    t.at(row, 4) = number(mean + h, kShown);
    t.at(row, 5) = std::to_string(count);
}

}  // namespace

TwowayResult analyseTwoway(const std::vector<CellValue>& factorA,
                           const std::vector<CellValue>& factorB,
                           const std::vector<CellValue>& response, const StatFunctions& lib) {
    TwowayResult r;
    std::vector<Observation> obs;
    // Only as many rows as the shortest column are read.
    const std::size_t rows = std::min({factorA.size(), factorB.size(), response.size()});
    for (std::size_t k = 0; k < rows; ++k) {
        const CellValue& fa = factorA[k];
        const CellValue& y = response[k];
        // Only A and the response must agree in being numeric. A non-numeric B cell fails the
        // level check below instead.
        if (fa.numeric != y.numeric) return refuse(r, kTwoColumnsUnusable, true);
        if (!fa.numeric) {
            if (fa.value < 0) return refuse(r, kInvalidFactor, true);
            continue;  // neither a factor nor a response: not an observation
        }
        const long long i = levelOf(fa), j = levelOf(factorB[k]);
        if (i < 1 || j < 1) return refuse(r, kInvalidFactor, true);
        obs.push_back({i, j, y.value});
    }
    if (obs.empty()) return refuse(r, kNotComputable, false);

    const long long n = static_cast<long long>(obs.size());
    for (const Observation& o : obs) {
        r.a = std::max(r.a, o.i);
        r.b = std::max(r.b, o.j);
    }
    // Every level of both factors must be present with the same replication; a level number
    // beyond the rows can never be, and is refused before anything is sized by it.
    const bool fits = r.a <= n && r.b <= n && r.a * r.b <= n;
    // Filled before the replication check, so refusals from here on carry it. The third entry may
    // be fractional, e.g. 13 rows over 2×3 cells give 13/6.
    r.design = std::array<double, 3>{static_cast<double>(r.a), static_cast<double>(r.b),
                                     static_cast<double>(n) / static_cast<double>(r.a * r.b)};
    if (!fits || n % (r.a * r.b) != 0) return refuse(r, kUnequalReplication, false);
    r.r = n / (r.a * r.b);
    const std::size_t cells = static_cast<std::size_t>(r.a * r.b);
    std::vector<long long> count(cells, 0);
    const auto cellOf = [&](const Observation& o) {
        // Row-major with A outer: with b = 2, cell (2, 1) is index 2.
        return static_cast<std::size_t>((o.i - 1) * r.b + (o.j - 1));
    };
    for (const Observation& o : obs) ++count[cellOf(o)];
    // Catches an even total spread unevenly: 8 rows in 2×2 cells holding 3, 1, 2 and 2 pass the
    // divisibility test but fail here.
    for (long long c : count)
        if (c != r.r) return refuse(r, kUnequalReplication, false);
    // Needs at least two levels of each factor and two replicates, so every degree of freedom
    // below is positive.
    if (r.a < 2 || r.b < 2 || r.r < 2) return refuse(r, kNotComputable, false);

    // Centred sums about a shift taken from the data: every sum of squares is a sum of squares.
    const double shift = obs[0].y;
    std::vector<double> cellSum(cells, 0.0);
    double total = 0;
    std::vector<double> ys;
    ys.reserve(obs.size());
    for (const Observation& o : obs) {
        cellSum[cellOf(o)] += o.y - shift;
        total += o.y - shift;
        ys.push_back(o.y);
    }
    const double dr = static_cast<double>(r.r);
    const double grand = shift + total / static_cast<double>(n);
    r.cellMean.resize(cells);
    r.meanA.assign(static_cast<std::size_t>(r.a), 0.0);
    r.meanB.assign(static_cast<std::size_t>(r.b), 0.0);
    for (std::size_t c = 0; c < cells; ++c) {
        r.cellMean[c] = shift + cellSum[c] / dr;
        // Shifted cell sums are added up per A row (c / b) and per B column (c % b). They are
        // divided below by the r·b or r·a observations behind each mean.
        r.meanA[c / static_cast<std::size_t>(r.b)] += cellSum[c];
        r.meanB[c % static_cast<std::size_t>(r.b)] += cellSum[c];
    }
    for (double& m : r.meanA) m = shift + m / (dr * static_cast<double>(r.b));
    for (double& m : r.meanB) m = shift + m / (dr * static_cast<double>(r.a));
    for (const Observation& o : obs) {
        // Squares deviations from the means directly rather than subtracting squared totals, so no
        // sum can come out negative.
        const double within = o.y - r.cellMean[cellOf(o)];
        const double about = o.y - grand;
        r.ssE += within * within;
        r.ssT += about * about;
    }
    double ssA = 0, ssB = 0, ssAB = 0;
    for (double m : r.meanA) ssA += (m - grand) * (m - grand);
    for (double m : r.meanB) ssB += (m - grand) * (m - grand);
    for (std::size_t c = 0; c < cells; ++c) {
        // The interaction residual is the cell mean minus its A and B means plus the grand mean.
        const double d = r.cellMean[c] - r.meanA[c / static_cast<std::size_t>(r.b)] -
                         r.meanB[c % static_cast<std::size_t>(r.b)] + grand;
        ssAB += d * d;
    }
    // Each mean stands for r·b, r·a or r observations. In the worked example, A means 4 and 6
    // about a grand mean of 5 give (1 + 1)·2·2 = 8.
    ssA *= dr * static_cast<double>(r.b);
    ssB *= dr * static_cast<double>(r.a);
    ssAB *= dr;
    // Refuses when the spread inside the cells is not above a floor scaled by the count and the
    // largest |y|, e.g. when every cell holds equal pairs. A NaN ssE also fails.
    if (!(r.ssE > noiseFloor(obs.size(), largestMagnitude(ys))))
        return refuse(r, kNotComputable, false);

    // For 2×2 cells with 2 replicates, dfE = 1·2·2 = 4 and dfT = 7.
    r.dfE = (r.r - 1) * r.a * r.b;
    r.dfT = n - 1;
    const double msE = r.msE();
    effect(r.effA, ssA, r.a - 1, msE, lib, r.dfE);
    effect(r.effB, ssB, r.b - 1, msE, lib, r.dfE);
    effect(r.effAB, ssAB, (r.a - 1) * (r.b - 1), msE, lib, r.dfE);
    r.t = t95(r.dfE, lib);
    return r;
}

ReportTable twowayReport(const TwowayResult& r, std::vector<int>& hiddenRows) {
    ReportTable t(6);
    writeTable(t, r, "1. 분산분석표", "변동요인", {"A", "B", "A×B", "오차", "계"}, 12);
    const int a = static_cast<int>(r.a), b = static_cast<int>(r.b);
    const double msE = r.msE();
    // Half-widths are t·sqrt(msE / count). With msE 3.5, r·b = 4 and t 2.776, hA ≈ 2.5967, so a
    // mean of 13 spans about 10.4033 to 15.5967.
    const double hA = r.t * std::sqrt(msE / static_cast<double>(r.r * r.b));
    const double hB = r.t * std::sqrt(msE / static_cast<double>(r.r * r.a));
    const double hAB = r.t * std::sqrt(msE / static_cast<double>(r.r));
    const char* header[] = {"수준", "신뢰하한", "평균", "신뢰상한", "자료수"};
    t.at(14, 1) = "2-1. A 인자 수준별 모평균의 95% 신뢰구간";
    for (int c = 1; c <= 5; ++c) t.at(15, c) = header[c - 1];
    for (int i = 1; i <= a; ++i)
        intervalRow(t, 15 + i, std::to_string(i), r.meanA[static_cast<std::size_t>(i - 1)], hA,
                    r.r * r.b);
    // With a = b = 2 these are rows 18 and 22. The B section is written with no heading row of its
    // own.
    hiddenRows = {a + 16, a + b + 18};
    t.at(a + 17, 1) = "2-2. B 인자수준의 모평균의 95% 신뢰구간";
    for (int j = 1; j <= b; ++j)
        intervalRow(t, a + 17 + j, std::to_string(j), r.meanB[static_cast<std::size_t>(j - 1)], hB,
                    r.r * r.a);
    t.at(a + b + 19, 1) = "3. 두 인자 A,B 수준조합에서의 모평균의 95% 신뢰구간";
    for (int c = 1; c <= 5; ++c) t.at(a + b + 20, c) = header[c - 1];
    int row = a + b + 20;
    for (int i = 1; i <= a; ++i)
        for (int j = 1; j <= b; ++j)
            intervalRow(t, ++row, "A" + std::to_string(i) + "B" + std::to_string(j),
                        r.cellMean[static_cast<std::size_t>((i - 1) * b + (j - 1))], hAB, r.r);
    // The last cell row is a + b + 20 + a·b. For 2×2 that is 28, and for 2×3 it is 31.
    t.setRowCount(a * b + a + b + 20);
    return t;
}

ReportTable twowayTableReport(const TwowayResult& r) {
    ReportTable t(6);
    // p is shown here with 10 decimals against 12 in the full report, and the table stops at row
    // 13.
    writeTable(t, r, "1. 이원분산분석표", "요인", {"A 인자", "B 인자", "A×B", "오차", "전체"}, 10);
    t.setRowCount(13);
    return t;
}

}  // namespace tarvo::anova
