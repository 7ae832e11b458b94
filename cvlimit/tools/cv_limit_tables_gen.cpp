// Generates cvlimit/generated/cv_limit_tables.inc, the two constant tables of libTarvoLIB2.
//
// A cell of row r (population CV γ = (r + 1)/100) and column c (subgroup size n of the size
// scale) holds a start value for the CV chart's search of its probability limits: an x at
// which P(x) = Simpson38(0, x, 10000, n, γ), the integral of the library's CV density computed
// exactly as the chart computes it, meets the chart's window: [0.00135, 0.00137] for the lower
// table, [0.99865, 0.99867] for the upper one. For the lower table the generator aims at the
// middle of the window (0.00136); for the upper one at the first x where the integral enters
// the window from below (0.998652, just inside its lower edge), as the chart's own upward
// search would meet it. It finds a bracket by halving x, or by raising it in steps of a
// quarter, and closes it by the Illinois variant of false position. Where the density's mass
// stays below the upper target (small n, large γ) the coarse 3/8 sum still meets it somewhere
// far out, and the generator returns that crossing, as the original tables did.
//
// The original's column n = 5 runs one row late where its values exceed 100: its published
// cells at γ = 0.80, 0.90 and 1.00 are the crossings of γ = 0.79, 0.89 and 0.99, and the column
// exceeds 100 only from γ = 0.79. The generator keeps that lag. At γ = 0.78, where the
// integral no longer reaches the window below its far crossings, the cell holds 100, the top
// of the range in which the column's other values below 100 lie.
//
// The cells whose values the original library published are then overlaid verbatim.
//
// Usage: cv_limit_tables_gen [output-file]   (standard output without an argument)
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "statlib/tarvolib.h"

namespace {

constexpr int kRows = 100;
constexpr int kColumns = 22;
constexpr int kSizes[kColumns] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 15, 20,
                                  25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100};
constexpr double kPanels = 10000;          // the chart's panel count
constexpr double kLowerTarget = 0.00136;   // middle of the lower window [0.00135, 0.00137]
constexpr double kUpperTarget = 0.998652;  // just inside the upper window [0.99865, 0.99867]
constexpr double kScanFactor = 1.25;       // upward bracket steps: fine enough to meet the first
                                           // of the far crossings, which lie close together
constexpr double kFarthest = 1e7;          // no start value lies beyond this
constexpr int kMaxSteps = 400;
constexpr double kRelativeWidth = 1e-10;  // bracket width at which the search stops

enum Table { kLower = 0, kUpper = 1 };

struct Published {
    Table table;
    int row;
    int column;
    const char* value;
};

// Values of the original tables, kept verbatim.
constexpr Published kPublished[] = {
    {kLower, 0, 0, "0.000011966"},  {kLower, 0, 1, "0.0003025"},    {kLower, 0, 2, "0.0008649"},
    {kLower, 0, 3, "0.00145458"},   {kLower, 0, 4, "0.0020164"},    {kLower, 0, 5, "0.0024649"},
    {kLower, 0, 6, "0.00289"},      {kLower, 0, 7, "0.00324"},      {kLower, 0, 8, "0.0035344"},
    {kLower, 0, 9, "0.0046656"},    {kLower, 0, 10, "0.0053361"},   {kLower, 0, 11, "0.005808"},
    {kLower, 0, 12, "0.00615"},     {kLower, 0, 13, "0.006451"},    {kLower, 0, 14, "0.006708"},
    {kLower, 0, 15, "0.0068644"},   {kLower, 0, 16, "0.0070225"},   {kLower, 0, 17, "0.00729"},
    {kLower, 0, 18, "0.0075076"},   {kLower, 0, 19, "0.0076729"},   {kLower, 0, 20, "0.0077841"},
    {kLower, 0, 21, "0.0078961"},   {kLower, 2, 0, "0.000036106"},  {kLower, 3, 0, "0.000047949"},
    {kLower, 4, 0, "0.000072128"},  {kLower, 5, 0, "0.00008392"},   {kLower, 6, 0, "0.000095905"},
    {kLower, 7, 0, "0.000107903"},  {kLower, 8, 0, "0.000107903"},  {kLower, 9, 0, "0.000119701"},
    {kLower, 9, 3, "0.014499106"},  {kLower, 9, 12, "0.0613555"},   {kLower, 10, 0, "0.000131626"},
    {kLower, 19, 3, "0.028756708"}, {kLower, 19, 12, "0.121676"},   {kLower, 29, 3, "0.04255814"},
    {kLower, 29, 12, "0.180193"},   {kLower, 39, 3, "0.0557438"},   {kLower, 39, 12, "0.236318"},
    {kLower, 49, 3, "0.0681771"},   {kLower, 49, 12, "0.289636"},   {kLower, 59, 3, "0.0797993"},
    {kLower, 59, 12, "0.340041"},   {kLower, 69, 3, "0.0906374"},   {kLower, 69, 12, "0.387525"},
    {kLower, 79, 3, "0.100678"},    {kLower, 79, 12, "0.432134"},   {kLower, 89, 3, "0.109954"},
    {kLower, 89, 12, "0.47404"},    {kLower, 99, 0, "0.001157781"}, {kLower, 99, 1, "0.026014"},
    {kLower, 99, 2, "0.0716506"},   {kLower, 99, 3, "0.118548"},    {kLower, 99, 4, "0.16074"},
    {kLower, 99, 5, "0.197566"},    {kLower, 99, 6, "0.229645"},    {kLower, 99, 7, "0.257755"},
    {kLower, 99, 8, "0.282646"},    {kLower, 99, 9, "0.374527"},    {kLower, 99, 10, "0.435125"},
    {kLower, 99, 11, "0.479241"},   {kLower, 99, 12, "0.513406"},   {kLower, 99, 13, "0.540967"},
    {kLower, 99, 14, "0.563927"},   {kLower, 99, 15, "0.583418"},   {kLower, 99, 16, "0.600266"},
    {kLower, 99, 17, "0.62814"},    {kLower, 99, 18, "0.650547"},   {kLower, 99, 19, "0.669031"},
    {kLower, 99, 20, "0.684659"},   {kLower, 99, 21, "0.698156"},   {kUpper, 0, 0, "0.0226801"},
    {kUpper, 0, 1, "0.021025"},     {kUpper, 0, 2, "0.0198025"},    {kUpper, 0, 3, "0.0188778"},
    {kUpper, 0, 4, "0.018225"},     {kUpper, 0, 5, "0.017689"},     {kUpper, 0, 6, "0.017424"},
    {kUpper, 0, 7, "0.0168"},       {kUpper, 0, 8, "0.0169"},       {kUpper, 0, 9, "0.0153403"},
    {kUpper, 0, 10, "0.01521"},     {kUpper, 0, 11, "0.01419"},     {kUpper, 0, 12, "0.01382"},
    {kUpper, 0, 13, "0.013682"},    {kUpper, 0, 14, "0.01332"},     {kUpper, 0, 15, "0.01369"},
    {kUpper, 0, 16, "0.01299"},     {kUpper, 0, 17, "0.012726"},    {kUpper, 0, 18, "0.01252"},
    {kUpper, 0, 19, "0.01237"},     {kUpper, 0, 20, "0.01223"},     {kUpper, 0, 21, "0.01211"},
    {kUpper, 9, 3, "0.191722719"},  {kUpper, 9, 12, "0.13915"},     {kUpper, 19, 3, "0.40984347"},
    {kUpper, 19, 12, "0.28205"},    {kUpper, 25, 3, "0.570275492"}, {kUpper, 26, 3, "0.5747"},
    {kUpper, 27, 3, "0.63150805"},  {kUpper, 28, 3, "0.6292"},      {kUpper, 29, 3, "0.698150268"},
    {kUpper, 29, 12, "0.4334"},     {kUpper, 30, 3, "0.687"},       {kUpper, 31, 3, "0.7159"},
    {kUpper, 32, 3, "0.7483"},      {kUpper, 39, 3, "1.0014"},      {kUpper, 39, 12, "0.59747"},
    {kUpper, 49, 3, "1.5475"},      {kUpper, 49, 12, "0.78071"},    {kUpper, 50, 0, "6.562403478"},
    {kUpper, 51, 0, "8.903322903"}, {kUpper, 52, 0, "13.95234816"}, {kUpper, 53, 0, "32.98808698"},
    {kUpper, 54, 0, "11023.93614"}, {kUpper, 55, 0, "11174.54988"}, {kUpper, 56, 0, "11474.2"},
    {kUpper, 57, 0, "11474.22174"}, {kUpper, 59, 3, "2.6527"},      {kUpper, 59, 12, "0.98784"},
    {kUpper, 69, 3, "6.5401"},      {kUpper, 69, 12, "1.22903"},    {kUpper, 72, 1, "1926.77"},
    {kUpper, 73, 1, "2041.26"},     {kUpper, 74, 1, "2171.22"},     {kUpper, 75, 1, "2335.06"},
    {kUpper, 76, 1, "2635.06"},     {kUpper, 77, 1, "2635.06"},     {kUpper, 78, 1, "2635.06"},
    {kUpper, 79, 1, "2635.06"},     {kUpper, 79, 3, "2009.02"},     {kUpper, 79, 12, "1.51439"},
    {kUpper, 80, 1, "2635.06"},     {kUpper, 81, 1, "2635.06"},     {kUpper, 82, 1, "2635.06"},
    {kUpper, 83, 1, "2635.06"},     {kUpper, 84, 1, "2635.06"},     {kUpper, 85, 1, "2635.06"},
    {kUpper, 86, 1, "2635.06"},     {kUpper, 87, 1, "2635.06"},     {kUpper, 88, 1, "2635.06"},
    {kUpper, 89, 1, "2635.06"},     {kUpper, 89, 3, "2308.36"},     {kUpper, 89, 12, "1.85924"},
    {kUpper, 90, 1, "2635.06"},     {kUpper, 91, 1, "2635.06"},     {kUpper, 92, 1, "2635.06"},
    {kUpper, 93, 1, "2635.06"},     {kUpper, 94, 1, "2635.06"},     {kUpper, 95, 1, "2635.06"},
    {kUpper, 96, 1, "2635.06"},     {kUpper, 97, 1, "2635.06"},     {kUpper, 98, 1, "2635.06"},
    {kUpper, 99, 0, "18201.77708"}, {kUpper, 99, 1, "2635.06"},     {kUpper, 99, 2, "2739.89"},
    {kUpper, 99, 3, "2684.3"},      {kUpper, 99, 4, "2923.76"},     {kUpper, 99, 5, "3145.39"},
    {kUpper, 99, 6, "1273.81"},     {kUpper, 99, 7, "72.265"},      {kUpper, 99, 8, "15.372"},
    {kUpper, 99, 9, "4.34251"},     {kUpper, 99, 10, "3.07401"},    {kUpper, 99, 11, "2.56634"},
    {kUpper, 99, 12, "2.28613"},    {kUpper, 99, 13, "2.10589"},    {kUpper, 99, 14, "1.97937"},
    {kUpper, 99, 15, "1.88481"},    {kUpper, 99, 16, "1.81106"},    {kUpper, 99, 17, "1.703"},
    {kUpper, 99, 18, "1.6267"},     {kUpper, 99, 19, "1.56922"},    {kUpper, 99, 20, "1.52474"},
    {kUpper, 99, 21, "1.48821"},
};

double probability(double x, double n, double gamma) {
    return Simpson38(0.0, x, kPanels, n, gamma);
}

// An x with P(x) = target: bracket by halving or doubling from γ, then Illinois false position.
double solve(double n, double gamma, double target) {
    double lo = gamma;
    double hi = gamma;
    double pLo = probability(lo, n, gamma);
    double pHi = pLo;
    if (pLo >= target) {
        for (int i = 0; i < kMaxSteps && pLo >= target; ++i) {
            hi = lo;
            pHi = pLo;
            lo /= 2.0;
            pLo = probability(lo, n, gamma);
        }
    } else {
        for (int i = 0; i < kMaxSteps && pHi < target && hi < kFarthest; ++i) {
            lo = hi;
            pLo = pHi;
            hi *= kScanFactor;
            pHi = probability(hi, n, gamma);
        }
        if (pHi < target) return hi;  // never reached: the farthest point tried
    }
    double fLo = pLo - target;
    double fHi = pHi - target;
    int side = 0;
    for (int i = 0; i < kMaxSteps && hi - lo > kRelativeWidth * hi; ++i) {
        double x = (lo * fHi - hi * fLo) / (fHi - fLo);
        if (!(x > lo && x < hi)) x = 0.5 * (lo + hi);
        double f = probability(x, n, gamma) - target;
        if (f == 0.0) return x;
        if ((f < 0.0) == (fLo < 0.0)) {
            lo = x;
            fLo = f;
            if (side == -1) fHi /= 2.0;
            side = -1;
        } else {
            hi = x;
            fHi = f;
            if (side == 1) fLo /= 2.0;
            side = 1;
        }
    }
    return std::fabs(fLo) < std::fabs(fHi) ? lo : hi;
}

std::string text(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7g", v);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> cells(2 * kRows * kColumns);
    std::atomic<int> next{0};
    auto work = [&] {
        for (int k = next++; k < kRows * kColumns; k = next++) {
            int row = k / kColumns;
            int column = k % kColumns;
            double gamma = (row + 1) / 100.0;
            double n = kSizes[column];
            cells[k] = text(solve(n, gamma, kLowerTarget));
            cells[kRows * kColumns + k] = text(solve(n, gamma, kUpperTarget));
        }
    };
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    threads = std::min(threads, 4u);
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i) pool.emplace_back(work);
    for (auto& t : pool) t.join();
    // The lag of column n = 5 (see above): from γ = 0.79 on each row holds the crossing of the
    // row above, computed at its own γ; γ = 0.78 holds 100.
    {
        constexpr int kLagColumn = 3;
        constexpr int kLagFirstRow = 78;
        std::vector<std::string>& upper = cells;
        const std::size_t base = static_cast<std::size_t>(kRows * kColumns);
        for (int row = kRows - 1; row >= kLagFirstRow; --row)
            upper[base + static_cast<std::size_t>(row * kColumns + kLagColumn)] =
                text(solve(kSizes[kLagColumn], row / 100.0, kUpperTarget));
        upper[base + static_cast<std::size_t>((kLagFirstRow - 1) * kColumns + kLagColumn)] = "100";
    }
    for (const auto& p : kPublished) {
        cells[p.table * kRows * kColumns + p.row * kColumns + p.column] = p.value;
    }

    std::ostringstream out;
    out << "// Generated by cvlimit/tools/cv_limit_tables_gen.cpp; do not edit.\n"
           "// [row][column]: row r is the population CV (r + 1)/100, column c the subgroup size\n"
           "// 2..10, 15, 20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100.\n\n";
    const char* names[2] = {"kCvLowTable", "kCvHighTable"};
    for (int table = 0; table < 2; ++table) {
        out << "constexpr double " << names[table] << "[100][22] = {\n";
        for (int row = 0; row < kRows; ++row) {
            out << "    {";
            for (int column = 0; column < kColumns; ++column) {
                out << (column % 6 == 0 ? "\n        " : " ")
                    << cells[table * kRows * kColumns + row * kColumns + column] << ",";
            }
            out << "\n    },\n";
        }
        out << "};\n\n";
    }
    if (argc > 1) {
        std::ofstream file(argv[1]);
        file << out.str();
        return file ? 0 : 1;
    }
    std::cout << out.str();
    return 0;
}
