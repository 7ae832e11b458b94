// For the print tests: the number of pages of a PDF file, counted from its
// page objects (Qt writes each page as an uncompressed "/Type /Page" dict).
#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QString>

namespace tarvo::testing {

inline int pdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QString content = QString::fromLatin1(file.readAll());
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    int count = 0;
    for (auto it = page.globalMatch(content); it.hasNext(); it.next()) ++count;
    return count;
}

}  // namespace tarvo::testing
