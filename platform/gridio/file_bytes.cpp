/*
 * Reads a whole file into memory, refusing with an error text any file that cannot be opened,
 * exceeds maxBytes or fails mid-read.
 */
#include "platform/gridio/file_bytes.h"

#include <QFile>

namespace tarvo::gridio {

std::optional<QByteArray> readFileBytes(const QString& path, qint64 maxBytes, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return std::nullopt;
    }
    // Checked before readAll, so an oversized file is refused without loading its bytes.
    if (file.size() > maxBytes) {
        if (error) *error = QStringLiteral("the file is too large");
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error) *error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

}  // namespace tarvo::gridio
