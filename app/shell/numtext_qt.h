// QString forms of the number-text module for the window code.
#pragma once

#include <QString>
#include <optional>

#include "platform/numtext/numtext.h"

namespace tarvo {

// Each wrapper converts with toStdString or fromStdString, both UTF-8 in Qt, and leaves parsing
// and formatting wholly to the numtext function of the same name.
inline std::optional<double> parseNumber(const QString& text) {
    return numtext::parseNumber(text.toStdString());
}
inline bool isNumeric(const QString& text) { return numtext::isNumeric(text.toStdString()); }
inline double leadingNumber(const QString& text) {
    return numtext::leadingNumber(text.toStdString());
}
inline QString formatGeneral(double value) {
    return QString::fromStdString(numtext::formatGeneral(value));
}
inline QString formatFixed(double value, int decimals) {
    return QString::fromStdString(numtext::formatFixed(value, decimals));
}

}  // namespace tarvo
