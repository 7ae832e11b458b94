// Whether a reader accepted an input. While fuzzing, a refusal is the common
// answer and no finding. While the seed corpora replay as their test
// (TARVO_FUZZ_SEEDS_MUST_PASS set), a seed its reader refuses reaches nothing
// behind the refusal, so it ends the run as a failure with the reader's
// reason, under libFuzzer and under the replay main alike. libFuzzer runs an
// empty input before the seeds; no reader accepts it, and it is no seed.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tarvo::fuzz {

inline void expectAccepted(std::size_t inputSize, bool accepted, std::string_view why) {
    static const bool refusalFails = std::getenv("TARVO_FUZZ_SEEDS_MUST_PASS") != nullptr;
    if (accepted || !refusalFails || inputSize == 0) return;
    std::fprintf(stderr, "seed refused by its reader: %.*s\n", static_cast<int>(why.size()),
                 why.data());
    std::abort();
}

}  // namespace tarvo::fuzz
