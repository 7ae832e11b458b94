#include "platform/gridio/delimited_text.h"

#include <iconv.h>

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <array>
#include <cerrno>
#include <string_view>

namespace tarvo::gridio {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QByteArray kUtf16LeBom("\xFF\xFE");
const QByteArray kUtf16BeBom("\xFE\xFF");
// Largest text file read whole into memory.
constexpr qint64 kMaxTextFileBytes = qint64(1024) * 1024 * 1024;
// The written text goes to the file in pieces of about this size.
constexpr qsizetype kWriteChunk = qsizetype(1) << 20;

bool needsQuotes(std::string_view field, char delimiter) {
    for (const char ch : field) {
        if (ch == delimiter || ch == '"' || ch == '\r' || ch == '\n') return true;
    }
    return false;
}

void appendField(QByteArray& out, std::string_view field, char delimiter) {
    if (!needsQuotes(field, delimiter)) {
        out.append(field.data(), static_cast<qsizetype>(field.size()));
        return;
    }
    out.append('"');
    for (const char ch : field) {
        if (ch == '"') out.append('"');
        out.append(ch);
    }
    out.append('"');
}

// Writes the table row by row into `out`, handing it to `flush` whenever it
// has grown past a chunk. Rows and columns without cells cost one line end or
// one delimiter each.
template <typename Flush>
bool emitDelimited(const CellTable& table, QChar delimiter, QByteArray& out, Flush flush) {
    const char delim = static_cast<char>(delimiter.unicode());
    std::size_t row = 0, col = 0;
    bool rowOpen = false;
    for (const CellTable::Cell& cell : table.cells) {
        if (rowOpen && cell.row != row) {
            out.append("\r\n");
            ++row;
            rowOpen = false;
        }
        for (; row < cell.row; ++row) {
            out.append("\r\n");
            if (out.size() >= kWriteChunk && !flush()) return false;
        }
        if (!rowOpen) {
            col = 0;
            rowOpen = true;
        }
        for (; col < cell.col; ++col) out.append(delim);
        appendField(out, cell.text, delim);
        if (out.size() >= kWriteChunk && !flush()) return false;
    }
    if (rowOpen) out.append("\r\n");
    return true;
}

// The bytes as CP949 when every one of them is; nullopt otherwise.
std::optional<QString> strictCp949(const QByteArray& bytes) {
    iconv_t cd = iconv_open("UTF-8", "CP949");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    QByteArray utf8;
    utf8.reserve(bytes.size() + bytes.size() / 2);
    // iconv takes a non-const input pointer but never writes through it.
    char* in = const_cast<char*>(bytes.constData());
    std::size_t inLeft = static_cast<std::size_t>(bytes.size());
    std::array<char, 64 * 1024> buffer;
    bool valid = true;
    while (inLeft > 0) {
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        utf8.append(buffer.data(), static_cast<qsizetype>(out - buffer.data()));
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
            valid = false;  // an invalid or incomplete sequence
            break;
        }
    }
    iconv_close(cd);
    if (!valid) return std::nullopt;
    return QString::fromUtf8(utf8);
}

DecodedText decodeWith(QStringDecoder::Encoding encoding, QByteArrayView bytes) {
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    DecodedText out;
    out.text = decoder.decode(bytes);
    // The decoder replaces a last byte that begins no whole UTF-16 unit
    // without calling it an error.
    const bool utf16 = encoding == QStringDecoder::Utf16LE || encoding == QStringDecoder::Utf16BE;
    out.lossy = decoder.hasError() || (utf16 && bytes.size() % 2 != 0);
    return out;
}

}  // namespace

CellTable parseDelimited(QStringView text, QChar delimiter) {
    CellTable table;
    std::size_t row = 0, col = 0;
    QString field;
    bool quoted = false;  // inside a quoted field
    bool fieldStarted = false;
    bool rowStarted = false;
    bool rowHasFields = false;
    const qsizetype n = text.size();
    const auto endField = [&] {
        if (!field.isEmpty()) table.cells.push_back({row, col, field.toStdString()});
        field.clear();
        ++col;
        fieldStarted = false;
        rowHasFields = true;
    };
    const auto endRow = [&] {
        endField();
        ++row;
        col = 0;
        rowStarted = false;
        rowHasFields = false;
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
    if (rowStarted || fieldStarted || rowHasFields) endRow();
    return table;
}

QByteArray formatDelimited(const CellTable& table, QChar delimiter) {
    QByteArray out;
    emitDelimited(table, delimiter, out, [] { return true; });
    return out;
}

DecodedText decodeText(const QByteArray& bytes) {
    if (bytes.startsWith(kUtf16LeBom))
        return decodeWith(QStringDecoder::Utf16LE, QByteArrayView(bytes).sliced(2));
    if (bytes.startsWith(kUtf16BeBom))
        return decodeWith(QStringDecoder::Utf16BE, QByteArrayView(bytes).sliced(2));
    // A UTF-8 mark is dropped before the body is judged, so that it never
    // reaches the first cell whatever the body turns out to be.
    const QByteArray body = bytes.startsWith(kUtf8Bom)
                                ? QByteArray::fromRawData(bytes.constData() + kUtf8Bom.size(),
                                                          bytes.size() - kUtf8Bom.size())
                                : bytes;
    DecodedText utf8 = decodeWith(QStringDecoder::Utf8, body);
    if (!utf8.lossy) return utf8;
    if (std::optional<QString> cp949 = strictCp949(body)) return {std::move(*cp949), false};
    return utf8;
}

bool loadDelimitedFile(const QString& path, QChar delimiter, CellTable& table, QString* error,
                       bool* lossy) {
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
    const DecodedText decoded = decodeText(bytes);
    table = parseDelimited(decoded.text, delimiter);
    if (lossy) *lossy = decoded.lossy;
    return true;
}

bool saveDelimitedFile(const QString& path, QChar delimiter, const CellTable& table,
                       QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    QByteArray buffer;
    const auto flush = [&] {
        const bool ok = file.write(buffer) == buffer.size();
        buffer.resize(0);  // keeps the allocation for the next piece
        return ok;
    };
    if (!emitDelimited(table, delimiter, buffer, flush) || !flush() || !file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace tarvo::gridio
