// Fonts of the grid: the stored face names are those of the documents
// ("MS Sans Serif", "굴림", ...), which this system may not have; cells are
// drawn with an installed Korean-capable face in their place.
#pragma once

#include <QFont>
#include <QString>
#include <string_view>

#include "platform/grid/sheet.h"

namespace tarvo::grid {

// The installed family that draws a stored face name: the face itself when it
// is installed, its Korean-capable stand-in for the known Windows faces, else
// the default stand-in.
QString drawingFontFamily(std::string_view faceName);

// The font a cell format is drawn with: the family list of ui::drawingFontFamilies (clear Latin
// digits first, the Korean stand-in for Hangul), size in points.
QFont drawingFont(const CellFormat& format);

}  // namespace tarvo::grid
