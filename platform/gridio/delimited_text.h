// Tab-separated and comma-delimited text files of worksheet data.
//
// A field that holds the delimiter, a quote or a line break is written in
// quotes with its quotes doubled, and read back the same way. Files are
// written as UTF-8 with CR LF line ends; a file is read as UTF-8 (with or
// without a byte-order mark) and, when it is not valid UTF-8, as CP949, the
// code page of Korean text files written by older programs.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include "platform/gridio/cell_table.h"

namespace tarvo::gridio {

inline constexpr char16_t kTab = u'\t';
inline constexpr char16_t kComma = u',';

CellTable parseDelimited(QStringView text, QChar delimiter);
QString formatDelimited(const CellTable& table, QChar delimiter);

// UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark dropped),
// else CP949.
QString decodeText(const QByteArray& bytes);

bool loadDelimitedFile(const QString& path, QChar delimiter, CellTable& table,
                       QString* error = nullptr);
// Written through a temporary file that replaces the target only when complete.
bool saveDelimitedFile(const QString& path, QChar delimiter, const CellTable& table,
                       QString* error = nullptr);

}  // namespace tarvo::gridio
