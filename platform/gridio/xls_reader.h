// Reads the first worksheet of an Excel 97-2003 workbook (.xls): the BIFF8
// workbook stream inside its OLE2 compound file.
#pragma once

#include <QByteArrayView>
#include <QString>

#include "platform/gridio/cell_table.h"

namespace tarvo::gridio {

// The cells of the workbook's first worksheet, row 1 of the sheet in table
// row 0. Numbers become their general number text; texts stay as they are;
// formula cells give the result the workbook stored for them (number, text,
// 1 or 0 for a truth value, or the error's text such as "#DIV/0!"); numbers formatted as
// dates or times become "yyyy-MM-dd", "HH:mm:ss" or both. False with an error
// text, the table unchanged, for a file that is missing, not a BIFF8
// workbook, protected by a password or damaged.
bool readExcelFirstSheet(const QString& path, CellTable& table, QString* error = nullptr);
// The same from the file's bytes.
bool readExcelFirstSheetFromBytes(QByteArrayView bytes, CellTable& table, QString* error = nullptr);

}  // namespace tarvo::gridio
