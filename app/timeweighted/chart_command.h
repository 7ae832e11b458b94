#pragma once

// What the CUSUM, EWMA, moving-average and CV chart commands share around their own work: the
// block selection with the x-axis dialog, the data-check message box, and the guard that keeps
// any failure inside the command.

#include <QString>
#include <functional>

namespace tarvo {

class TarvoMainMDI;

// The active worksheet's selection normalised (a block, whole columns, whole rows or the whole
// sheet) and the x-axis labels asked; false after a refusal (shown) or a cancel.
bool selectBlockAndXLabels(TarvoMainMDI& main);

// The warning box of a data check: title "자료 확인", OK.
void warnData(const QString& text);

// Runs the command; an exception (a block too large to hold in memory, or any other failure)
// ends it with the refusal of an unsuitable chart instead of leaving it.
void runChartCommand(const std::function<void()>& run);

}  // namespace tarvo
