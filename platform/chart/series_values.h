#pragma once

// A list of values, one per point, held in the cheapest form that keeps them exactly: a chart of
// a million points costs a value per point only for the series that really change from point to
// point. Plain C++, shared by the computations that make chart series and the chart model.

#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace tarvo::chart {

// A point without a value.
inline constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// A read-only walk over a sequence that answers seq[i] by value.
template <typename Sequence, typename Value>
class IndexedIterator {
public:
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    IndexedIterator() = default;
    IndexedIterator(const Sequence* seq, std::size_t i) : seq_(seq), i_(i) {}
    Value operator*() const { return (*seq_)[i_]; }
    IndexedIterator& operator++() {
        ++i_;
        return *this;
    }
    IndexedIterator operator++(int) {
        IndexedIterator old = *this;
        ++i_;
        return old;
    }
    bool operator==(const IndexedIterator& o) const { return i_ == o.i_; }

private:
    const Sequence* seq_ = nullptr;
    std::size_t i_ = 0;
};

// The values of one series, one per point; a point without a value holds kNoValue (NaN) and is not
// drawn. A line that keeps one value over every point (a limit) is held as that value, a series of
// a few marks as the points marked; others as a value per point. So a chart of a million points
// costs a value per point only for what really changes from point to point.
class SeriesValues {
public:
    SeriesValues() = default;
    // `points` points, each holding `value`.
    SeriesValues(std::size_t points, double value) : size_(points), fill_(value) {}
    // Takes the values as given, held in the cheapest form that keeps them exactly.
    SeriesValues(std::vector<double> values);  // NOLINT: a list of values is a series
    SeriesValues& operator=(std::vector<double> values);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The value of point k (0-based); kNoValue beyond the last point.
    double operator[](std::size_t k) const;
    double front() const { return (*this)[0]; }
    double back() const { return size_ ? (*this)[size_ - 1] : kNoValue; }

    // Sets point k; throws std::out_of_range beyond the last point.
    void set(std::size_t k, double value);
    // `points` points, each holding `value`.
    void assign(std::size_t points, double value);
    // A hole before the first point: every point moves one on.
    void prependHole();
    // More or fewer points; new points are holes.
    void resize(std::size_t points);

    // fn(k, value) for every point that holds a value, in ascending order.
    template <typename Fn>
    void forEachValue(Fn&& fn) const;
    // fn(k, value) for every point, holes included, in ascending order; in time linear in the
    // points whatever the form.
    template <typename Fn>
    void forEachPoint(Fn&& fn) const;
    // The values one per point, as a plain list.
    std::vector<double> values() const;
    // Points first … first + count - 1 into out (holes beyond the last point).
    void copyTo(std::size_t first, std::size_t count, double* out) const;
    // The same points with the same values: holes alike, a value alike to its own bits.
    bool sameValues(const SeriesValues& other) const;
    // Whether every point is held whole (a value per point).
    bool isDense() const { return whole_ != nullptr; }

    // Read-only walk over the values, point by point.
    using const_iterator = IndexedIterator<SeriesValues, double>;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

private:
    void densify();
    // Holds the points in the form that costs least, when that form is a different one.
    void compact();

    std::size_t size_ = 0;
    // The values held whole, for writing: a list shared with copies is copied first.
    std::vector<double>& own();

    // The value of every point that is neither in whole_ nor in points_.
    double fill_ = kNoValue;
    // Every point's value, when the series is held whole.
    // Copies share it until one of them changes (a chart takes the series a computation made
    // without doubling them); null unless the points are held whole, never an empty list.
    std::shared_ptr<std::vector<double>> whole_;
    // The points that differ from fill_, ascending by point.
    std::vector<std::pair<std::size_t, double>> points_;
};

template <typename Fn>
void SeriesValues::forEachValue(Fn&& fn) const {
    if (whole_) {
        const std::vector<double>& all = *whole_;
        for (std::size_t k = 0; k < all.size(); ++k)
            if (!std::isnan(all[k])) fn(k, all[k]);
        return;
    }
    std::size_t k = 0;
    for (const auto& [at, v] : points_) {
        if (!std::isnan(fill_))
            for (; k < at; ++k) fn(k, fill_);
        if (!std::isnan(v)) fn(at, v);
        k = at + 1;
    }
    if (!std::isnan(fill_))
        for (; k < size_; ++k) fn(k, fill_);
}

template <typename Fn>
void SeriesValues::forEachPoint(Fn&& fn) const {
    if (whole_) {
        const std::vector<double>& all = *whole_;
        for (std::size_t k = 0; k < all.size(); ++k) fn(k, all[k]);
        return;
    }
    std::size_t k = 0;
    for (const auto& [at, v] : points_) {
        for (; k < at; ++k) fn(k, fill_);
        fn(at, v);
        k = at + 1;
    }
    for (; k < size_; ++k) fn(k, fill_);
}

}  // namespace tarvo::chart
