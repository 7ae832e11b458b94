#pragma once

#include <string>

namespace tarvo::ctl {

// Round v to `decimals` decimals, halves to the even neighbour (1.25 → 1.2).
double roundHalfEven(double v, int decimals);

// The text a grid or chart label shows for a number: at most 15 significant digits, no trailing
// zeros, "." as the decimal point.
std::string generalText(double v);

}  // namespace tarvo::ctl
