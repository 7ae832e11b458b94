// Tab text, the form in which cells travel through the system clipboard
// between this grid and spreadsheet programs: fields separated by tabs, rows
// ended by line breaks, fields holding a tab, a line break or a leading quote
// written between quotes with inner quotes doubled.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tarvo::grid {

// Appends one field, quoted where it must be.
void appendTabField(std::string& out, std::string_view field);

// Calls fn(rowIndex, colIndex, field) for every field of the text, indices
// from 0. Rows end at CR LF, LF or CR; one line break at the very end ends the
// last row instead of starting an empty one. A field that opens with a quote
// is read up to its closing quote; when the closing quote is not followed by
// a tab or a line break, the field is read as it stands, quotes and all.
void forEachTabField(std::string_view text,
                     const std::function<void(int, int, std::string_view)>& fn);

}  // namespace tarvo::grid
