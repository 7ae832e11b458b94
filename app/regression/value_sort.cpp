#include "app/regression/value_sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace tarvo::regression {

namespace {

constexpr std::size_t kRadixFrom = 4096;  // below this, std::sort is as quick
constexpr int kDigitBits = 16;
constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;

// A key whose unsigned order is the order of the doubles: negatives have every bit flipped,
// others only the sign bit. -0 sorts before +0, which are equal values anyway.
std::uint64_t keyOf(double v) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    return (bits & (std::uint64_t{1} << 63)) ? ~bits : bits | (std::uint64_t{1} << 63);
}

double valueOf(std::uint64_t key) {
    const std::uint64_t bits =
        (key & (std::uint64_t{1} << 63)) ? key & ~(std::uint64_t{1} << 63) : ~key;
    return std::bit_cast<double>(bits);
}

}  // namespace

void sortAscending(std::vector<double>& values) {
    const std::size_t n = values.size();
    if (n < kRadixFrom) {
        std::sort(values.begin(), values.end());
        return;
    }
    std::vector<std::uint64_t> keys(n), scratch(n);
    for (std::size_t i = 0; i < n; ++i) keys[i] = keyOf(values[i]);
    std::vector<std::size_t> count(kBuckets);
    for (int shift = 0; shift < 64; shift += kDigitBits) {
        std::fill(count.begin(), count.end(), 0);
        for (std::uint64_t k : keys) ++count[(k >> shift) & (kBuckets - 1)];
        // A digit that every key shares moves nothing.
        if (count[(keys[0] >> shift) & (kBuckets - 1)] == n) continue;
        std::size_t position = 0;
        for (std::size_t& c : count) {
            const std::size_t here = c;
            c = position;
            position += here;
        }
        for (std::uint64_t k : keys) scratch[count[(k >> shift) & (kBuckets - 1)]++] = k;
        keys.swap(scratch);
    }
    for (std::size_t i = 0; i < n; ++i) values[i] = valueOf(keys[i]);
}

}  // namespace tarvo::regression
