// Reading a whole exchange file into memory, refused beyond a size.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tarvo::gridio {

// The content of the file, nullopt with an error text when it cannot be
// read or is larger than maxBytes.
std::optional<QByteArray> readFileBytes(const QString& path, qint64 maxBytes,
                                        QString* error = nullptr);

}  // namespace tarvo::gridio
