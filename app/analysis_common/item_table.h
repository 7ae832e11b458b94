#pragma once

// What the tables of items and quantities share (the Pareto chart's and the pie chart's): the
// item's text as the table shows it and a quantity as the table holds it.

#include <string>

namespace tarvo {

// An item's text without its leading and trailing blanks, as the item tables show it.
std::string trimmedItem(const std::string& text);
// A quantity as an item table holds it: written in the general form and read back.
double asWritten(double value);

}  // namespace tarvo
