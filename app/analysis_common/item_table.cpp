#include "app/analysis_common/item_table.h"

#include "platform/numtext/numtext.h"

namespace tarvo {

std::string trimmedItem(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Quantities live in the table as their general-format text; every later step reads that.
double asWritten(double value) { return numtext::leadingNumber(numtext::formatGeneral(value)); }

}  // namespace tarvo
