/*
 * Asks the kernel to back the 2 MiB-aligned blocks that lie wholly inside a buffer with huge
 * pages; a buffer spanning no whole block gets no advice.
 */
#include "platform/gridio/large_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace tarvo::gridio {

namespace {

constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;

}  // namespace

void adviseLargePages(void* data, std::size_t bytes) {
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    // Rounds the start up and the end down to 2 MiB, e.g. 1 MiB plus 5 MiB advises 2 to 6 MiB.
    const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kLargePage - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace tarvo::gridio
