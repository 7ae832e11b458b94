#pragma once

// The window side shared by the interval and test commands: the statistics library bound for
// the computations, and one run of a command from its computation to its table-only result
// window and session lines.

#include <QString>
#include <functional>

#include "app/inference/inference_common.h"
#include "app/inference/result_table.h"

namespace tarvo::grid {
class Sheet;
}

namespace tarvo {

class TarvoMainMDI;

// Writes the cells and the layout of a result table into a result grid.
void writeResultTable(grid::Sheet& sheet, const inference::ResultTable& table);

struct TableCommand {
    QString band;  // the menu tool whose caption the window takes
    QString tool;
    QString subject;  // "모평균의 추정": the start, completion and cancel lines
    // The start line precedes the checks of the data (and their cancel lines); otherwise it is
    // written only once the data have passed them.
    bool startBeforeChecks = true;
};

// Runs `compute` with the statistics library, then shows its refusal or its table in a new
// table-only window, with the session lines. True when the window was shown.
bool runTableCommand(TarvoMainMDI& main, const TableCommand& command,
                     const std::function<inference::Outcome(const StatFunctions&)>& compute);

}  // namespace tarvo
