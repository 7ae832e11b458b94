// Tab-separated and comma-delimited text files of worksheet data.
//
// A field that holds the delimiter, a quote or a line break is written in
// quotes with its quotes doubled, and read back the same way. Files are
// written as UTF-8 with CR LF line ends, each row up to its last cell.
//
// A file is read in the encoding that its bytes show: a byte-order mark
// decides first (UTF-16 in either byte order, or UTF-8); then UTF-8 when the
// whole file is valid UTF-8; then CP949 (Windows code page 949, the code page
// of Korean text files written by older programs) when the whole file is
// valid in it. A file that is neither is read as UTF-8, the bytes that cannot
// be read becoming replacement characters, and the reader says so.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include "platform/gridio/cell_table.h"

namespace tarvo::gridio {

inline constexpr char16_t kTab = u'\t';
inline constexpr char16_t kComma = u',';

CellTable parseDelimited(QStringView text, QChar delimiter);
// The file's bytes (UTF-8) for a table.
QByteArray formatDelimited(const CellTable& table, QChar delimiter);

struct DecodedText {
    QString text;
    // Some bytes fitted no encoding and were replaced.
    bool lossy = false;
};
DecodedText decodeText(const QByteArray& bytes);

// `lossy`, when given, tells whether some characters could not be read.
bool loadDelimitedFile(const QString& path, QChar delimiter, CellTable& table,
                       QString* error = nullptr, bool* lossy = nullptr);
// Written through a temporary file that replaces the target only when
// complete, a piece at a time: the memory needed stays that of the table.
bool saveDelimitedFile(const QString& path, QChar delimiter, const CellTable& table,
                       QString* error = nullptr);

}  // namespace tarvo::gridio
