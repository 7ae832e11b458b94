// Little-endian reads from a file's bytes. Callers check the range with
// fits() before they read, so a damaged count or offset never reads past the
// bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace glyphtest {

// Whether n bytes from `at` lie inside `bytes`, with no overflow on the way.
inline bool fits(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t n) {
    return at <= bytes.size() && n <= bytes.size() - at;
}

inline std::uint16_t le16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

inline std::uint32_t le32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) |
           (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

}  // namespace glyphtest
