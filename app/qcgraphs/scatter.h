#pragma once

// The scatter plot of two columns with the least-squares line Y = a + bX and |r| in its header.
// Plain computation; the window side writes what this returns.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::qcgraphs {

inline constexpr const char* kScatterCaption = "산점도";
inline constexpr const char* kScatterStartLine = "산점도 생성이 시작되었습니다";
inline constexpr const char* kScatterDoneLine = "산점도 생성이 완료되었습니다";
inline constexpr const char* kScatterCancelLine = "산점도 생성이 취소되었습니다";

struct ScatterResult {
    std::optional<std::string> refusal;
    // Whether the refusal ends with the cancel line in the log.
    bool logCancel = false;
    // The pairs in reading order, unrounded.
    std::vector<double> x, y;
    // Six shown values per pair, then the totals row (means, then column sums).
    std::vector<std::array<double, 6>> table;
    double a = 0, b = 0, r = 0;

    // The header's text after the caption.
    std::string equation() const;
};

// The X and Y cell texts of the visited rows, in visiting order.
ScatterResult computeScatter(const std::vector<std::string>& xTexts,
                             const std::vector<std::string>& yTexts);

}  // namespace tarvo::qcgraphs
