#include "platform/gridio/delimited_text.h"

#include <iconv.h>

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <cerrno>
#include <vector>

namespace tarvo::gridio {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
// Largest text file read whole into memory.
constexpr qint64 kMaxTextFileBytes = qint64(1024) * 1024 * 1024;

bool needsQuotes(const QString& field, QChar delimiter) {
    for (const QChar ch : field) {
        if (ch == delimiter || ch == u'"' || ch == u'\r' || ch == u'\n') return true;
    }
    return false;
}

// CP949 through glibc's converter, for a Qt built without the codec.
QString cp949WithIconv(const QByteArray& bytes) {
    iconv_t cd = iconv_open("UTF-8", "CP949");
    if (cd == reinterpret_cast<iconv_t>(-1)) return QString::fromLatin1(bytes);
    QByteArray in = bytes;
    std::vector<char> out(static_cast<std::size_t>(bytes.size()) * 3 + 16);
    char* inPtr = in.data();
    std::size_t inLeft = static_cast<std::size_t>(in.size());
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) break;
        // An undecodable byte becomes the replacement character.
        if (outLeft < 3) break;
        *outPtr++ = '\xEF';
        *outPtr++ = '\xBF';
        *outPtr++ = '\xBD';
        outLeft -= 3;
        ++inPtr;
        --inLeft;
    }
    iconv_close(cd);
    return QString::fromUtf8(out.data(), static_cast<qsizetype>(outPtr - out.data()));
}

}  // namespace

CellTable parseDelimited(QStringView text, QChar delimiter) {
    CellTable table;
    std::vector<std::string> row;
    QString field;
    bool quoted = false;  // inside a quoted field
    bool fieldStarted = false;
    bool rowStarted = false;
    const qsizetype n = text.size();
    const auto endField = [&] {
        row.push_back(field.toStdString());
        field.clear();
        fieldStarted = false;
    };
    const auto endRow = [&] {
        endField();
        table.rows.push_back(std::move(row));
        row.clear();
        rowStarted = false;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text[i];
        if (quoted) {
            if (ch == u'"') {
                if (i + 1 < n && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += ch;
            }
            continue;
        }
        if (ch == u'"' && !fieldStarted) {
            quoted = true;
            fieldStarted = rowStarted = true;
        } else if (ch == delimiter) {
            rowStarted = true;
            endField();
        } else if (ch == u'\r' || ch == u'\n') {
            if (ch == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            endRow();
        } else {
            field += ch;
            fieldStarted = rowStarted = true;
        }
    }
    if (rowStarted || fieldStarted || !row.empty()) endRow();
    return table;
}

QString formatDelimited(const CellTable& table, QChar delimiter) {
    QString out;
    for (const auto& row : table.rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) out += delimiter;
            const QString field = QString::fromStdString(row[c]);
            if (needsQuotes(field, delimiter)) {
                QString escaped = field;
                escaped.replace(u'"', QStringLiteral("\"\""));
                out += u'"' + escaped + u'"';
            } else {
                out += field;
            }
        }
        out += QStringLiteral("\r\n");
    }
    return out;
}

QString decodeText(const QByteArray& bytes) {
    const QByteArray body = bytes.startsWith(kUtf8Bom) ? bytes.mid(kUtf8Bom.size()) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError()) return text;
    QStringDecoder cp949("CP949");
    if (cp949.isValid()) return cp949.decode(bytes);
    return cp949WithIconv(bytes);
}

bool loadDelimitedFile(const QString& path, QChar delimiter, CellTable& table, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    if (file.size() > kMaxTextFileBytes) {
        if (error) *error = QStringLiteral("the file is too large");
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error) *error = file.errorString();
        return false;
    }
    table = parseDelimited(decodeText(bytes), delimiter);
    return true;
}

bool saveDelimitedFile(const QString& path, QChar delimiter, const CellTable& table,
                       QString* error) {
    QSaveFile file(path);
    const QByteArray bytes = formatDelimited(table, delimiter).toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace tarvo::gridio
