#pragma once

// Refusals of a typed entry that a parameter dialog makes on OK and the computation makes again,
// so that both show the same words.

namespace tarvo {

// The formulas divide by the sample size.
inline constexpr const char* kSampleSizeNotPositive = "샘플수는 0보다 커야 합니다";

}  // namespace tarvo
