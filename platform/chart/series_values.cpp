/*
 * Holds one value per point in whichever of three forms costs least while staying exact: a shared
 * list of every value (whole_), a common value with the points that differ from it (fill_ plus
 * points_, ascending by point), or the common value alone when points_ is empty. Assigning a list
 * always starts whole and lets compact() move it to the sparse form. set(), prependHole() and
 * resize() keep the sparse form until its points outnumber a kSparseShare share, then densify()
 * for good. Readers (operator[], copyTo, values, sameValues) answer alike whatever the form.
 * Copies share whole_, and own() copies it before any write.
 */
#include "platform/chart/series_values.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>

namespace tarvo::chart {
namespace {

// A series keeps its points apart from its common value while they are at most this share of
// all points (each costs twice a value held whole).
constexpr std::size_t kSparseShare = 8;

// The same value: holes are alike, and a signed zero is not the other zero.
bool sameValue(double a, double b) {
    // Every NaN counts as the same hole, whatever its payload, so the bit compare below is reached
    // only by real values.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    // Comparing bits keeps -0.0 apart from 0.0, so a point set to -0.0 on a line of 0.0 is still
    // recorded.
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace

// ---------------------------------------------------------------------------
// SeriesValues

SeriesValues::SeriesValues(std::vector<double> values) { *this = std::move(values); }

SeriesValues& SeriesValues::operator=(std::vector<double> values) {
    size_ = values.size();
    fill_ = kNoValue;
    points_.clear();
    // An empty list leaves whole_ null, which keeps the rule that whole_ is never an empty list
    // and lets compact() read front() safely.
    whole_ = values.empty() ? nullptr : std::make_shared<std::vector<double>>(std::move(values));
    compact();
    return *this;
}

std::vector<double>& SeriesValues::own() {
    // Copy-on-write: a list still shared with another SeriesValues is copied before it is written,
    // so the other never sees the change.
    if (whole_.use_count() > 1) whole_ = std::make_shared<std::vector<double>>(*whole_);
    return *whole_;
}

double SeriesValues::operator[](std::size_t k) const {
    if (k >= size_) return kNoValue;
    if (whole_) return (*whole_)[k];
    // Binary search relies on points_ being ascending by point; a point not listed holds fill_.
    const auto it = std::lower_bound(points_.begin(), points_.end(), k,
                                     [](const auto& p, std::size_t at) { return p.first < at; });
    return it != points_.end() && it->first == k ? it->second : fill_;
}

void SeriesValues::set(std::size_t k, double value) {
    if (k >= size_) throw std::out_of_range("series point beyond the last");
    if (whole_) {
        own()[k] = value;
        return;
    }
    // A value equal to fill_ needs no entry, so points_ only ever holds values that differ from
    // fill_.
    const bool common = sameValue(value, fill_);
    // Points are mostly set in ascending order: the new one goes at the end.
    auto it = points_.end();
    // The search is skipped only when k lies past the last listed point, making ascending writes
    // an append.
    if (!points_.empty() && points_.back().first >= k)
        it = std::lower_bound(points_.begin(), points_.end(), k,
                              [](const auto& p, std::size_t at) { return p.first < at; });
    if (it != points_.end() && it->first == k) {
        if (common)
            points_.erase(it);
        else
            it->second = value;
        return;
    }
    if (common) return;
    points_.insert(it, {k, value});
    // For example, with 40 points the limit is 5, so the sixth differing point turns the series
    // whole; set() never turns it sparse again.
    if (points_.size() > size_ / kSparseShare) densify();
}

void SeriesValues::assign(std::size_t points, double value) {
    size_ = points;
    fill_ = value;
    // Dropping whole_ also releases this series' share of a list held by copies.
    whole_.reset();
    points_.clear();
}

void SeriesValues::prependHole() {
    if (whole_) {
        std::vector<double>& all = own();
        all.insert(all.begin(), kNoValue);
        ++size_;
        return;
    }
    for (auto& p : points_) ++p.first;
    ++size_;
    // With a hole as fill_ the new point 0 already reads as a hole; with any other fill_ it must
    // be listed as one.
    if (!std::isnan(fill_)) {
        points_.insert(points_.begin(), {0, kNoValue});
        if (points_.size() > size_ / kSparseShare) densify();
    }
}

void SeriesValues::resize(std::size_t points) {
    // Going through assign() drops whole_, so a series of no points is never held whole.
    if (points == 0) {
        assign(0, kNoValue);
        return;
    }
    if (points <= size_) {
        // The same length in whole form is left alone, so a shared list is not copied for nothing.
        if (whole_ && points != size_) own().resize(points);
        while (!points_.empty() && points_.back().first >= points) points_.pop_back();
        size_ = points;
        return;
    }
    if (!whole_ && !std::isnan(fill_)) {
        // The new points are holes apart from the common value.
        if (points_.size() + (points - size_) > points / kSparseShare) {
            densify();
        } else {
            for (std::size_t k = size_; k < points; ++k) points_.push_back({k, kNoValue});
            size_ = points;
            return;
        }
    }
    // A sparse series with a hole as fill_ grows by size_ alone: the new points already read as
    // holes.
    if (whole_) own().resize(points, kNoValue);
    size_ = points;
}

std::vector<double> SeriesValues::values() const {
    if (whole_) return *whole_;
    std::vector<double> out(size_);
    copyTo(0, size_, out.data());
    return out;
}

void SeriesValues::copyTo(std::size_t first, std::size_t count, double* out) const {
    // Holes first, so every slot past the last point reads as a hole; e.g. 10 points and copyTo(8,
    // 5) gives points 8 and 9, then three holes.
    std::fill(out, out + count, kNoValue);
    if (first >= size_) return;
    const std::size_t end = std::min(size_, first + count);
    if (whole_) {
        std::copy(whole_->begin() + static_cast<std::ptrdiff_t>(first),
                  whole_->begin() + static_cast<std::ptrdiff_t>(end), out);
        return;
    }
    // Sparse form: the stretch gets fill_, then the listed points from first up to end overwrite
    // their slots.
    std::fill(out, out + (end - first), fill_);
    auto it = std::lower_bound(points_.begin(), points_.end(), first,
                               [](const auto& p, std::size_t at) { return p.first < at; });
    for (; it != points_.end() && it->first < end; ++it) out[it->first - first] = it->second;
}

bool SeriesValues::sameValues(const SeriesValues& other) const {
    if (size_ != other.size_) return false;
    if (whole_ && whole_ == other.whole_) return true;
    // Both sparse with the same fill_: the lists of differing points decide it entry by entry.
    if (!whole_ && !other.whole_ && sameValue(fill_, other.fill_)) {
        if (points_.size() != other.points_.size()) return false;
        for (std::size_t i = 0; i < points_.size(); ++i)
            if (points_[i].first != other.points_[i].first ||
                !sameValue(points_[i].second, other.points_[i].second))
                return false;
        return true;
    }
    // Forms differ (or both are whole): compare a block of points at a time.
    constexpr std::size_t kBlock = 4096;
    // Comparing 4096 points at a time bounds the scratch memory however long the series.
    std::vector<double> mine(kBlock), theirs(kBlock);
    for (std::size_t first = 0; first < size_; first += kBlock) {
        const std::size_t n = std::min(kBlock, size_ - first);
        copyTo(first, n, mine.data());
        other.copyTo(first, n, theirs.data());
        for (std::size_t i = 0; i < n; ++i)
            if (!sameValue(mine[i], theirs[i])) return false;
    }
    return true;
}

void SeriesValues::densify() {
    // A series of no points stays sparse, keeping whole_ never empty.
    if (whole_ || size_ == 0) return;
    std::vector<double> all = values();
    points_.clear();
    // Releases the sparse list's memory, since the series is now held whole.
    points_.shrink_to_fit();
    whole_ = std::make_shared<std::vector<double>>(std::move(all));
}

void SeriesValues::compact() {
    if (!whole_) return;
    const std::vector<double>& all = *whole_;
    // The commonest of the first value and a hole is the candidate for the common value.
    const double first = all.front();
    std::size_t differFromFirst = 0;
    std::size_t values = 0;
    for (double v : all) {
        // One pass counts both candidates: points differing from the first value and points
        // holding any value.
        if (!sameValue(v, first)) ++differFromFirst;
        if (!std::isnan(v)) ++values;
    }
    const std::size_t limit = size_ / kSparseShare;
    double common;
    // A line with few exceptions keeps the first value; e.g. 64 values of 3.0 with a hole at 10
    // and 4.0 at 50: limit 8, two differ, so fill_ 3.0 and two listed points. Mostly holes keep a
    // hole as fill_; otherwise the series stays whole.
    if (differFromFirst <= limit)
        common = first;
    else if (values <= limit)
        common = kNoValue;
    else
        return;
    std::vector<std::pair<std::size_t, double>> points;
    for (std::size_t k = 0; k < all.size(); ++k)
        if (!sameValue(all[k], common)) points.push_back({k, all[k]});
    fill_ = common;
    points_ = std::move(points);
    whole_.reset();
}

}  // namespace tarvo::chart
