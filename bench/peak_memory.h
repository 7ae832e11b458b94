// The peak of the resident memory over a stretch of a benchmark (Linux: VmHWM,
// reset through clear_refs), for the counters that report memory. 0 where the
// system does not tell.
#pragma once

#include <malloc.h>

#include <cstdio>
#include <cstring>

namespace tarvo::bench {

inline long statusKiB(const char* key) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long value = 0;
    const std::size_t length = std::strlen(key);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, key, length) == 0) {
            value = std::atol(line + length);
            break;
        }
    }
    std::fclose(f);
    return value;
}

// Starts a measurement: memory freed earlier goes back to the system first, so
// that it is not counted as room the measured code found already mapped.
class PeakMemory {
public:
    PeakMemory() {
        malloc_trim(0);
        if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", refs);
            std::fclose(refs);
        }
        start_ = statusKiB("VmRSS:");
    }
    // Growth of the resident memory at its peak since the start, in bytes.
    double grownBytes() const {
        const long peak = statusKiB("VmHWM:");
        return peak > start_ ? static_cast<double>(peak - start_) * 1024.0 : 0.0;
    }

private:
    long start_ = 0;
};

// The peak growth of the resident memory while fn runs, in bytes.
template <typename Fn>
double peakGrowth(Fn&& fn) {
    const PeakMemory peak;
    fn();
    return peak.grownBytes();
}

}  // namespace tarvo::bench
