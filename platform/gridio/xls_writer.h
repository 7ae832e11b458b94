// Writes worksheet data as an Excel 97-2003 workbook (.xls): a BIFF8
// workbook stream in an OLE2 compound file, one sheet, numbers as numbers and
// every other text through the shared string table.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/gridio/cell_table.h"

namespace tarvo::gridio {

// The limits of a BIFF8 sheet and of one cell's text.
inline constexpr std::size_t kXlsMaxRows = 65536;
inline constexpr std::size_t kXlsMaxCols = 256;
inline constexpr std::size_t kXlsMaxTextLength = 32767;

// The workbook file's bytes; nullopt with an error text when the table does
// not fit a BIFF8 sheet (more than 65,536 rows or 256 columns, or a cell text
// longer than 32,767 characters).
std::optional<QByteArray> buildExcelWorkbook(const CellTable& table, const QString& sheetName,
                                             QString* error = nullptr);

// Written through a temporary file that replaces the target only when complete.
bool saveExcelWorkbook(const QString& path, const CellTable& table, const QString& sheetName,
                       QString* error = nullptr);

}  // namespace tarvo::gridio
