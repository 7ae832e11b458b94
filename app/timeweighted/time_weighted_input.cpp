#include "app/timeweighted/time_weighted_input.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "app/ctlchart/subgroup_stats.h"
#include "platform/numtext/numtext.h"

namespace tarvo {
namespace {

using numtext::roundHalfEven;

// c4(n), n = 2 … 25, to four decimals (the mean of the sample standard deviation of n normal
// values over σ); index n − 2.
constexpr std::array<double, 24> kC4 = {
    0.7979, 0.8862, 0.9213, 0.9400, 0.9515, 0.9594, 0.9650, 0.9693, 0.9727, 0.9754, 0.9776, 0.9794,
    0.9810, 0.9823, 0.9835, 0.9845, 0.9854, 0.9862, 0.9869, 0.9876, 0.9882, 0.9887, 0.9892, 0.9896,
};
constexpr std::size_t kC4First = 2;
constexpr std::size_t kC4Last = 25;

// d2(2), the mean range of two normal values over σ, as the charts have always truncated it.
constexpr double kD2Two = 1.128;

// The CUSUM and EWMA charts keep the subgroup standard deviations, and the CUSUM chart also
// their mean and σ, to 12 decimals.
constexpr int kSigmaDecimals = 12;

TimeWeightedReading refused(const char* message) {
    TimeWeightedReading r;
    r.refusal = message;
    return r;
}

SigmaEstimate refusedSigma(const char* message) {
    SigmaEstimate e;
    e.refusal = message;
    return e;
}

double movingRangeSigma(const Subgroups& g) {
    StableSum ranges;
    for (std::size_t i = 1; i < g.count(); ++i)
        ranges.add(std::fabs(g.row(i)[0] - g.row(i - 1)[0]));
    return ranges.value() / static_cast<double>(g.count() - 1) / kD2Two;
}

// Standard deviation from centred sums: never the root of a negative difference of sums.
double subgroupStdDev(std::span<const double> values) {
    StableSum sum;
    for (double v : values) sum.add(v);
    const double mean = sum.value() / static_cast<double>(values.size());
    StableSum squares;
    for (double v : values) squares.add((v - mean) * (v - mean));
    const double variance = squares.value() / static_cast<double>(values.size() - 1);
    return variance > 0 ? std::sqrt(variance) : 0.0;
}

}  // namespace

BlockCell& TimeWeightedBlock::at(std::size_t row, std::size_t column) {
    if (row >= rowCount || column >= columnCount)
        throw std::out_of_range("block cell outside the block");
    return cells[row * columnCount + column];
}

const BlockCell& TimeWeightedBlock::at(std::size_t row, std::size_t column) const {
    return const_cast<TimeWeightedBlock*>(this)->at(row, column);
}

TimeWeightedReading readTimeWeightedSubgroups(const TimeWeightedBlock& block,
                                              TimeWeightedChart chart, std::size_t subgroupSize) {
    TimeWeightedReading out;
    out.subgroups.size = subgroupSize;
    // Room for every row at once: a long block is not copied as it grows.
    out.subgroups.values.reserve(block.rowCount * subgroupSize);
    std::size_t rows = 0;
    std::vector<double> row;
    for (std::size_t r = 0; r < block.rowCount; ++r) {
        row.clear();
        for (std::size_t c = 0; c < block.columnCount; ++c) {
            const BlockCell& cell = block.at(r, c);
            if (cell.value) {
                row.push_back(*cell.value);
            } else if (chart != TimeWeightedChart::Cusum || !cell.empty) {
                return refused(kMsgInvalidData);
            }
        }
        if (!row.empty()) ++rows;
        if (chart != TimeWeightedChart::MovingAverage && row.size() != subgroupSize)
            return refused(kMsgEmptyData);
        if (row.size() == subgroupSize && !row.empty())
            out.subgroups.values.insert(out.subgroups.values.end(), row.begin(), row.end());
    }
    if (rows == 0 || out.subgroups.count() == 0) return refused(kMsgNoValidData);
    return out;
}

double c4Factor(std::size_t n) {
    if (n < kC4First) return std::nan("");
    if (n <= kC4Last) return kC4[n - kC4First];
    const double m = static_cast<double>(n);
    return (4 * m - 4) / (4 * m - 3);
}

SigmaEstimate estimateSigma(const Subgroups& g, TimeWeightedChart chart, bool singleRawColumn) {
    const bool cusum = chart == TimeWeightedChart::Cusum;
    const bool keepsDecimals = chart != TimeWeightedChart::MovingAverage;
    double sigma = 0;
    if (singleRawColumn) {
        if (g.count() >= 2)
            sigma = movingRangeSigma(g);
        else if (chart == TimeWeightedChart::Ewma)
            return refusedSigma(kMsgNoValidSingle);
    } else if (g.count() >= 2) {
        if (g.size <= 1) return refusedSigma(kMsgInvalidColumn);
        StableSum sum;
        for (std::size_t i = 0; i < g.count(); ++i) {
            double s = subgroupStdDev(g.row(i));
            if (keepsDecimals) s = roundHalfEven(s, kSigmaDecimals);
            sum.add(s);
        }
        double mean = sum.value() / static_cast<double>(g.count());
        if (cusum) mean = roundHalfEven(mean, kSigmaDecimals);
        sigma = mean / c4Factor(g.size);
        if (cusum) sigma = roundHalfEven(sigma, kSigmaDecimals);
    }
    if (!(sigma > 0) || !std::isfinite(sigma)) return refusedSigma(kMsgSigmaNotEstimable);
    SigmaEstimate e;
    e.sigma = sigma;
    return e;
}

}  // namespace tarvo
