/*
 * Builds result-table rows: a number row keeps its value and its general-form text, and a text row
 * carries no number.
 */
#include "app/capability/capability_common.h"

#include "platform/numtext/numtext.h"

namespace tarvo::capability {

TableRow numberRow(std::string label, double value) {
    return TableRow{std::move(label), numtext::formatGeneral(value), value};
}

TableRow textRow(std::string label, std::string text) {
    return TableRow{std::move(label), std::move(text), std::nullopt};
}

}  // namespace tarvo::capability
