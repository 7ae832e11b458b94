#pragma once

// The Pareto chart: the selection check of its entry and the table of items, largest first,
// with the others row last. Plain computation; the window side writes what this returns.

#include <optional>
#include <string>
#include <vector>

namespace tarvo::qcgraphs {

inline constexpr const char* kParetoCaption = "파레토도";
inline constexpr const char* kParetoStartLine = "파레토도 생성이 시작되었습니다";
inline constexpr const char* kParetoDoneLine = "파레토도 생성이 완료되었습니다";
inline constexpr const char* kParetoCancelLine = "파레토도 생성이 취소되었습니다";

// The worksheet's selection as the grid reports it (corners in drag order, −1 pairs).
struct ParetoRawSelection {
    int DataRowCnt = 0;
    int DataColCnt = 0;
    bool IsBlockSelected = false;
    int SelBlockCol = 0;
    int SelBlockRow = 0;
    int SelBlockCol2 = 0;
    int SelBlockRow2 = 0;
};

struct ParetoEntry {
    // Warning text when the selection is refused.
    std::optional<std::string> refusal;
    // Whether the start line is logged (every run past the empty-sheet check).
    bool logStart = false;
    int SelColFrom = 0, SelColTo = 0, SelColStep = 1;
    int SelRowFrom = 0, SelRowTo = 0, SelRowStep = 1;
    // Column numbers offered in both lists, ascending.
    std::vector<int> columns;
};

ParetoEntry paretoEntry(const ParetoRawSelection& raw);

struct ParetoRow {
    std::string item;
    double quantity = 0;
    double share = 0;
    double cumulative = 0;
    double cumulativeShare = 0;
};

struct ParetoResult {
    std::optional<std::string> refusal;
    // Whether the refusal ends with the cancel line in the log.
    bool logCancel = false;
    std::vector<ParetoRow> rows;
    double total = 0;
};

// Items and quantities of the visited rows, in visiting order.
ParetoResult computePareto(const std::vector<std::string>& items,
                           const std::vector<std::string>& quantities);

}  // namespace tarvo::qcgraphs
