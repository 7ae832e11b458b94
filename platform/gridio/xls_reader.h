// Reads the first worksheet of an Excel workbook (.xls, BIFF2 to BIFF8).
#pragma once

#include <QString>

#include "platform/gridio/cell_table.h"

namespace tarvo::gridio {

// The cells of the first sheet, row 1 of the sheet in table row 0. Numbers
// become their general number text, texts stay as they are, dates and times
// become the text form the workbook reader gives them. False with an error
// text for a file that is missing, not a workbook or damaged.
bool readExcelFirstSheet(const QString& path, CellTable& table, QString* error = nullptr);

}  // namespace tarvo::gridio
