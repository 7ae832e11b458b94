/*
 * Computes a gage repeatability and reproducibility study. readGageCells turns the worksheet texts
 * into per-part, per-operator block means and ranges. computeGageSpreads derives the average range
 * and the operator and part spreads, then the EV, AV, GRR, PV and TV spreads using the d2*
 * constants. gageReport lays these into a 5-column, 24-row grid with colours and percentages, and
 * analyseGage chains the last two after a reading. Values are rounded half-even to fixed decimals
 * at set steps, so the reported digits depend on where each rounding happens.
 */
#include "app/msa/gage_compute.h"

#include <algorithm>
#include <cmath>

#include "app/msa/gage_constants.h"
#include "app/msa/gage_design_numbers.h"
#include "platform/numtext/numtext.h"

namespace tarvo::msa {

namespace {

using numtext::roundHalfEven;

// Decimals of the working values, of the spreads, and of the report's
// variances, deviations and verdict share.
constexpr int kWorkingDecimals = 12;
constexpr int kSpreadDecimals = 10;
constexpr int kReportDecimals = 8;
// The number of distinct categories: 1.41 times PV over GRR (the published
// factor, not the square root of 2).
constexpr double kCategoryFactor = 1.41;
constexpr double kPercent = 100.0;

// Ties round to the even digit, at 12, 10 or 8 decimals.
double r12(double v) { return roundHalfEven(v, kWorkingDecimals); }
double r10(double v) { return roundHalfEven(v, kSpreadDecimals); }
double r8(double v) { return roundHalfEven(v, kReportDecimals); }

// Report layout: 5 columns, 24 rows; the sections' first rows.
constexpr int kReportCols = 5;
constexpr int kReportRows = 24;
constexpr int kVarianceHeadRow = 2;
constexpr int kVarianceFirstRow = 3;
constexpr int kToleranceRow = 8;
constexpr int kSpreadHeadRow = 10;
constexpr int kSpreadFirstRow = 11;
constexpr int kCategoriesRow = 17;
constexpr int kVerdictRow = 19;
constexpr int kCriteriaRow = 21;
constexpr double kFirstColumnWidth = 26;
constexpr double kOtherColumnWidth = 23;
// Column 2 holds the verdict and the criteria lines, which must read whole
// at the report's font size.
constexpr double kTextColumnWidth = 45;
constexpr double kRowHeight = 15;
constexpr double kFontSize = 11;

// The total rows show this text instead of their computed share.
const char* const kAllOfIt = "100.00";
// Printed where a value cannot be given: any share when the total variation is zero, and the
// category count when it is not above zero.
const char* const kNoValue = "*";

// The five sources of the report in their row order.
constexpr std::array<const char*, 5> kSourceLabels = {"총 Gage R&R", "  반복성", "  재현성",
                                                      "부품-대-부품", "총 변동"};
constexpr std::array<const char*, 4> kCriteria = {
    "  о 10% 미만   : 측정시스템이 매우 적합함",
    "  о 10% - 20%  : 측정시스템이 적합함",
    "  о 20% - 30%  : 측정시스템의 부분적 개선이 필요함",
    "  о 30% 이상   : 측정시스템의 개선이 필요함",
};

std::string number(double v) { return numtext::formatGeneral(v); }

// Smallest and largest of a non-empty list: the first sets both.
std::pair<double, double> extremes(const std::vector<double>& v) {
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return {*lo, *hi};
}

}  // namespace

// Also called with no cell, for failures not tied to one cell.
doe::Refusal gageDataRefusal(std::optional<doe::SheetCell> cell) {
    return doe::invalidCellRefusal(cell);
}

// The texts run part by part, each part one column of reps×operators cells: all of operator 1's
// replicates, then operator 2's. With reps 2 and 3 operators, part 1 (from 0), operator 2,
// replicate 1 sits at 1·6 + 2·2 + 1 = 11.
GageReading readGageCells(const GageInput& in) {
    GageReading out;
    out.reps = in.reps;
    out.parts = in.parts;
    out.operators = in.operators;
    const bool countsFit = in.reps >= kMinReps && in.reps <= kMaxReps && in.parts >= kMinParts &&
                           in.parts <= kMaxParts && in.operators >= kMinOperators &&
                           in.operators <= kMaxOperators;
    const auto rows = static_cast<std::size_t>(in.reps) * static_cast<std::size_t>(in.operators);
    // Counts out of range, or too few texts, refuse before anything is read. Texts beyond
    // reps×operators×parts are ignored.
    if (!countsFit || in.cellTexts.size() < rows * static_cast<std::size_t>(in.parts)) {
        out.refusal = gageDataRefusal();
        return out;
    }
    const auto parts = static_cast<std::size_t>(in.parts);
    const auto ops = static_cast<std::size_t>(in.operators);
    const auto reps = static_cast<std::size_t>(in.reps);
    out.PartTotals.assign(parts, 0.0);
    out.BlockMeans.assign(parts, std::vector<double>(ops, 0.0));
    out.BlockRanges.assign(parts, std::vector<double>(ops, 0.0));
    std::size_t at = 0;
    for (std::size_t c = 0; c < parts; ++c) {
        for (std::size_t i = 0; i < ops; ++i) {
            double sum = 0, largest = 0, smallest = 0;
            for (std::size_t j = 0; j < reps; ++j) {
                const std::optional<double> v = doe::cellValue(in.cellTexts[at]);
                // Non-numbers, zero, negatives and NaN (which fails > 0) all refuse, naming the
                // cell by its place in column order.
                if (!v || !(*v > 0)) {
                    out.refusal =
                        gageDataRefusal(doe::cellInColumnOrder(at, in.reps * in.operators));
                    return out;
                }
                ++at;
                // Each reading is rounded to 12 decimals before it enters the part total and the
                // block sum.
                const double x = r12(*v);
                out.PartTotals[c] += x;
                sum += x;
                // The first replicate seeds both extremes, so a block of all-equal readings has
                // range 0.
                if (j == 0 || x > largest) largest = x;
                if (j == 0 || x < smallest) smallest = x;
            }
            out.BlockMeans[c][i] = r12(sum / in.reps);
            out.BlockRanges[c][i] = r12(largest - smallest);
        }
    }
    return out;
}

std::optional<GageSpreads> computeGageSpreads(const GageReading& in) {
    const int r = in.reps, p = in.parts, o = in.operators;
    // Repeatability uses d2* for r replicates over o·p blocks; operators and parts use a single
    // sample of o or p. Any count without a constant, or a reading whose shapes do not match the
    // counts, gives nullopt.
    const std::optional<double> d2Repeat = GageD2Star(r, o * p);
    const std::optional<double> d2Operators = GageD2Star(o, 1);
    const std::optional<double> d2Parts = GageD2Star(p, 1);
    if (in.refusal || !d2Repeat || !d2Operators || !d2Parts ||
        in.PartTotals.size() != static_cast<std::size_t>(p) ||
        in.BlockMeans.size() != static_cast<std::size_t>(p) ||
        in.BlockRanges.size() != static_cast<std::size_t>(p))
        return std::nullopt;
    const auto parts = static_cast<std::size_t>(p);
    const auto ops = static_cast<std::size_t>(o);
    for (std::size_t c = 0; c < parts; ++c)
        if (in.BlockMeans[c].size() != ops || in.BlockRanges[c].size() != ops) return std::nullopt;

    GageSpreads s;
    for (std::size_t c = 0; c < parts; ++c)
        s.PartAverages.push_back(r12(in.PartTotals[c] / (o * r)));
    for (std::size_t i = 0; i < ops; ++i) {
        double total = 0, ranges = 0;
        for (std::size_t c = 0; c < parts; ++c) {
            // r times the block mean rebuilds the block's sum, so an operator's average is the sum
            // of their blocks over r·p readings. That average is left unrounded.
            total += r12(r * in.BlockMeans[c][i]);
            ranges += in.BlockRanges[c][i];
        }
        s.OperatorAverages.push_back(total / (r * p));
        s.OperatorRangeMeans.push_back(r12(ranges / p));
    }
    double rangeSum = 0;
    for (double m : s.OperatorRangeMeans) rangeSum += m;
    // The average range is the mean of the operators' mean ranges.
    s.AverageRange = r12(rangeSum / o);
    const auto [lowOperator, highOperator] = extremes(s.OperatorAverages);
    s.OperatorSpread = r12(highOperator - lowOperator);

    const double EV = r10((kSpreadFactor / *d2Repeat) * s.AverageRange);
    const double between = (kSpreadFactor / *d2Operators) * s.OperatorSpread;
    // AV² is the squared operator spread less EV²/(r·p), and a radicand not above zero gives AV 0.
    // With between 0.5, EV 1 and r·p 20: 0.25 − 0.05 = 0.2, so AV ≈ 0.4472135955.
    const double radicand = between * between - EV * EV / (r * p);
    const double AV = radicand > 0 ? r10(std::sqrt(radicand)) : 0.0;
    const double GRR = (EV == 0 && AV == 0) ? 0.0 : r10(std::sqrt(EV * EV + AV * AV));
    const auto [lowPart, highPart] = extremes(s.PartAverages);
    // Unlike the other spreads, the part spread is not rounded.
    s.PartSpread = highPart - lowPart;
    const double PV = r10((kSpreadFactor / *d2Parts) * s.PartSpread);
    const double TV = (GRR == 0 && PV == 0) ? 0.0 : r10(std::sqrt(GRR * GRR + PV * PV));
    // Any non-finite spread refuses the whole set.
    for (double v : {EV, AV, GRR, PV, TV})
        if (!std::isfinite(v)) return std::nullopt;
    s.Repeatability = EV;
    s.Reproducibility = AV;
    s.GageRR = GRR;
    s.PartVariation = PV;
    s.TotalVariation = TV;
    // The category count is 1.41 × PV/GRR truncated, and at least 1: PV 5 and GRR 1 give 7.05 → 7,
    // while PV 0.5 gives 0.705 → 0 → 1. A zero GRR leaves the field as default-constructed.
    if (GRR != 0) {
        const double n =
            std::trunc(kCategoryFactor * ((PV / kSpreadFactor) / (GRR / kSpreadFactor)));
        s.DistinctCategories = std::max(n, 1.0);
    }
    return s;
}

Verdict gageVerdict(double grrShare8) {
    // Bands of the share of the study variation; each bound belongs to the
    // band above it.
    if (grrShare8 < 0.1) return {"측정시스템이 매우 적합함", TextColour::Blue};
    if (grrShare8 < 0.2) return {"측정시스템이 적합함", TextColour::Blue};
    if (grrShare8 < 0.3) return {"측정시스템의 부분적 개선이 필요함", TextColour::Red};
    return {"측정시스템의 개선이 필요함", TextColour::Red};
}

// T divides the tolerance shares, so it must be non-zero; analyseGage guarantees T > 0. A zero TV
// prints * for every share and the verdict.
GageReport gageReport(const GageSpreads& s, double T) {
    GageReport out;
    doe::ReportGrid& g = out.grid;
    g = doe::ReportGrid(kReportCols, kReportRows);
    const double TV = s.TotalVariation;
    const bool shares = TV != 0;
    const std::array<double, 5> X = {s.GageRR, s.Repeatability, s.Reproducibility, s.PartVariation,
                                     TV};
    const double tvVariance = (TV / kSpreadFactor) * (TV / kSpreadFactor);
    const auto variance = [](double x) { return (x / kSpreadFactor) * (x / kSpreadFactor); };
    // The contribution is each variance over the total variance. With GRR 3 and TV 5: 9/25 = 0.36
    // → 36. P gives 3/5 → 60, and Q with T 10 gives 30.
    const auto C = [&](double x) { return kPercent * r10(variance(x) / tvVariance); };
    const auto P = [&](double x) { return kPercent * r10(x / TV); };
    const auto Q = [&](double x) { return kPercent * r10(x / T); };

    g.set(1, 1, "1. 측정시스템 분석");
    g.setRow(kVarianceHeadRow, 1, {"출처", "분산", " %기여"});
    for (std::size_t k = 0; k < X.size(); ++k) {
        const int row = kVarianceFirstRow + static_cast<int>(k);
        g.set(1, row, kSourceLabels[k]);
        g.set(2, row, number(r8(variance(X[k]))));
        const bool total = k + 1 == X.size();
        g.set(3, row, !shares ? kNoValue : total ? kAllOfIt : number(C(X[k])));
    }
    g.set(1, kToleranceRow, "공정 공차");
    g.set(2, kToleranceRow, number(T));

    g.setRow(kSpreadHeadRow, 1,
             {"출처", "표준편차(SD)", "연구 변동(6.0*SD)", "%연구 변동(%SV)", " %공차(SV/공차)"});
    for (std::size_t k = 0; k < X.size(); ++k) {
        const int row = kSpreadFirstRow + static_cast<int>(k);
        const bool total = k + 1 == X.size();
        g.set(1, row, kSourceLabels[k]);
        g.set(2, row, number(r8(X[k] / kSpreadFactor)));
        g.set(3, row, number(r8(X[k])));
        g.set(4, row, !shares ? kNoValue : total ? kAllOfIt : number(P(X[k])));
        // The tolerance column is computed for the total row too, instead of printing "100.00".
        g.set(5, row, !shares ? kNoValue : number(Q(X[k])));
    }
    // This marks the GRR row's %SV cell in red.
    if (shares) out.colours.push_back({4, kSpreadFirstRow, TextColour::Red});

    g.set(1, kCategoriesRow, "구별되는 범주의 수 :");
    g.set(2, kCategoriesRow, s.DistinctCategories > 0 ? number(s.DistinctCategories) : kNoValue);
    g.set(1, kVerdictRow, "2. 측정시스템 평가 결과 :");
    if (shares) {
        // The verdict reads the GRR share of the total variation as a fraction rounded to 8
        // decimals, not as a percentage.
        const Verdict v = gageVerdict(r8(s.GageRR / TV));
        g.set(2, kVerdictRow, v.text);
        out.colours.push_back({2, kVerdictRow, v.colour});
    } else {
        g.set(2, kVerdictRow, kNoValue);
    }
    g.set(1, kCriteriaRow, "측정시스템 평가 기준 :");
    g.set(1, kCriteriaRow + 1, "(Dravinskoll,1997)  ");
    out.colours.push_back({1, kCriteriaRow, TextColour::Blue});
    out.colours.push_back({1, kCriteriaRow + 1, TextColour::Blue});
    for (std::size_t k = 0; k < kCriteria.size(); ++k)
        g.set(2, kCriteriaRow + static_cast<int>(k), kCriteria[k]);

    // Numbers right-aligned, the headings centred, the texts of the
    // verdict section from the left.
    g.columnAlign.assign(kReportCols, doe::kRight);
    g.align(1, 1, doe::kLeft);
    for (int c = 1; c <= kReportCols; ++c) {
        g.align(c, kVarianceHeadRow, doe::kCentre);
        g.align(c, kSpreadHeadRow, doe::kCentre);
    }
    for (const auto& [c, r] : {std::pair{2, kCategoriesRow}, {2, kVerdictRow}, {1, kVerdictRow}})
        g.align(c, r, doe::kLeft);
    // The criteria lines in column 2 below the verdict read from the left.
    for (int r = kVerdictRow + 1; r <= kReportRows; ++r) g.align(2, r, doe::kLeft);
    g.fontSize = kFontSize;
    g.columnWidths.assign(kReportCols, kOtherColumnWidth);
    g.columnWidths[0] = kFirstColumnWidth;
    // The width vector counts from 0, so index 1 is grid column 2, the verdict and criteria
    // column.
    g.columnWidths[1] = kTextColumnWidth;
    g.rowHeight = kRowHeight;

    // GagePercents takes rows for contribution, %SV and %tolerance of the four sources other than
    // the total. It is left unset when TV is zero.
    if (shares) {
        for (std::size_t j = 0; j < 4; ++j) {
            out.GagePercents[0][j] = C(X[j]);
            out.GagePercents[1][j] = P(X[j]);
            out.GagePercents[2][j] = Q(X[j]);
        }
    }
    return out;
}

GageResult analyseGage(const GageReading& reading, double tolerance) {
    GageResult out;
    // A reading's refusal passes on unchanged, keeping the cell it names.
    if (reading.refusal) {
        out.refusal = reading.refusal;
        return out;
    }
    const std::optional<GageSpreads> spreads = computeGageSpreads(reading);
    // A spread failure, or a tolerance that is not above zero (NaN included), gives a refusal that
    // names no cell.
    if (!spreads || !(tolerance > 0)) {
        out.refusal = gageDataRefusal();
        return out;
    }
    out.spreads = *spreads;
    out.report = gageReport(*spreads, tolerance);
    return out;
}

}  // namespace tarvo::msa
