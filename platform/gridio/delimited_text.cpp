#include "platform/gridio/delimited_text.h"

#include <iconv.h>

#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>

#include "platform/gridio/file_bytes.h"
#include "platform/gridio/large_pages.h"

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

// The UTF-8 text of a field, as QString::toStdString gives it: plain ASCII copied as it is, other
// text through Qt's encoder with no string between; a field holding a surrogate half goes the
// way toStdString goes, which writes a lone half as "?".
std::string fieldText(QStringView field, QStringEncoder& utf8) {
    std::string out;
    bool ascii = true;
    bool surrogates = false;
    for (const QChar ch : field) {
        ascii = ascii && ch.unicode() < 0x80;
        surrogates = surrogates || ch.isSurrogate();
    }
    if (ascii) {
        out.resize(static_cast<std::size_t>(field.size()));
        for (qsizetype i = 0; i < field.size(); ++i)
            out[static_cast<std::size_t>(i)] = static_cast<char>(field[i].unicode());
        return out;
    }
    if (surrogates) return field.toString().toStdString();
    out.resize(static_cast<std::size_t>(utf8.requiredSpace(field.size())));
    char* end = utf8.appendToBuffer(out.data(), field);
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

CellTable parseDelimited(QStringView text, QChar delimiter) {
    CellTable table;
    const qsizetype n = text.size();
    // At most one cell per delimiter and line break, and one more: room for as many as the
    // opening stretch of the text promises (all of it, for a text of ordinary size), a quarter
    // more to spare, so that a long table is seldom moved as it grows.
    constexpr qsizetype kSample = 65536;
    const qsizetype sampled = std::min(n, kSample);
    std::size_t breaks = 0;
    for (const QChar ch : text.first(sampled))
        breaks += (ch == delimiter || ch == u'\n' || ch == u'\r') ? 1 : 0;
    const double scale = sampled > 0 ? static_cast<double>(n) / static_cast<double>(sampled) : 0;
    constexpr double kSpare = 1.25;
    table.cells.reserve(
        sampled == n ? breaks + 1
                     : static_cast<std::size_t>(static_cast<double>(breaks) * scale * kSpare) + 1);
    adviseLargePages(table.cells.data(), table.cells.capacity() * sizeof(CellTable::Cell));

    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    std::size_t row = 0, col = 0;
    // A field is a stretch of the text [start, end) while it is plain; a quoted field with a
    // doubled quote in it is gathered in `quotedField` instead.
    qsizetype start = 0, end = 0;
    QString quotedField;
    bool gathered = false;
    bool quoted = false;  // inside a quoted field
    bool fieldStarted = false;
    bool rowStarted = false;
    bool rowHasFields = false;
    const auto endField = [&] {
        if (gathered) {
            if (!quotedField.isEmpty())
                table.cells.push_back({row, col, fieldText(quotedField, utf8)});
            quotedField.clear();
            gathered = false;
        } else if (end > start) {
            table.cells.push_back({row, col, fieldText(text.sliced(start, end - start), utf8)});
        }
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
    // A character of the field at position i: the stretch goes on while it is unbroken.
    const auto take = [&](qsizetype i) {
        if (gathered) {
            quotedField += text[i];
        } else if (end == start) {
            start = i;
            end = i + 1;
        } else if (end == i) {
            end = i + 1;
        } else {
            // The stretch is broken (by the quotes around it, or a quote taken out of a pair):
            // the field is gathered from here on.
            quotedField = text.sliced(start, end - start).toString();
            quotedField += text[i];
            gathered = true;
        }
    };
    const auto resetField = [&](qsizetype i) { start = end = i; };
    resetField(0);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text[i];
        if (quoted) {
            if (ch == u'"') {
                if (i + 1 < n && text[i + 1] == u'"') {
                    take(i);  // the first quote of the pair stands for one
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                take(i);
            }
            continue;
        }
        if (ch == u'"' && !fieldStarted) {
            quoted = true;
            fieldStarted = rowStarted = true;
        } else if (ch == delimiter) {
            rowStarted = true;
            endField();
            resetField(i + 1);
        } else if (ch == u'\r' || ch == u'\n') {
            if (ch == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            endRow();
            resetField(i + 1);
        } else {
            take(i);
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
    const std::optional<QByteArray> bytes = readFileBytes(path, kMaxTextFileBytes, error);
    if (!bytes) return false;
    const DecodedText decoded = decodeText(*bytes);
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
