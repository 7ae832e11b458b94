#pragma once

// What the capability study and the descriptive statistics share: the rows of a two-column result
// table and the refusal of data; and, with every other analysis, the centred sums of squares.

#include <optional>
#include <string>
#include <vector>

#include "app/analysis_common/centred_sums.h"

namespace tarvo::capability {

// Title of every refusal and of the dialog's own checks.
inline constexpr const char* kCheckTitle = "자료 확인";

// Data the computation refuses: the warning box to show and the session line after it.
struct Refusal {
    std::string message;
    std::string title = kCheckTitle;
    // Appended to the session log after the message; none when empty.
    std::optional<std::string> logLine;
};

// One row of a two-column result table. `text` is the cell as shown; `number` is set when the
// cell holds a number (the window stores it as one), unset for a text cell such as "*".
struct TableRow {
    std::string label;
    std::string text;
    std::optional<double> number;
};

// A table row whose value is a number, shown in the general number form.
TableRow numberRow(std::string label, double value);
// A table row whose value is a text ("*", "0 ppm", "50%").
TableRow textRow(std::string label, std::string text);

}  // namespace tarvo::capability
