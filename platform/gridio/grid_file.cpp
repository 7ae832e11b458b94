#include "platform/gridio/grid_file.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gridio/large_pages.h"

namespace tarvo::gridio {

namespace {

constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;
// magic + version + payload length + CRC.
constexpr qsizetype kHeaderBytes = 4 + 2 + 8 + 4;
// Smallest encodings of the repeated records, to bound counts read from a file
// by the bytes that are actually there.
constexpr qsizetype kMinSizeRecord = 4 + 8;
constexpr qsizetype kMinIndexRecord = 4;
constexpr qsizetype kMinFormatRecord = 4 * 4 + 4 + 4 + 4 + 3 + 4 + 4 + 4;
constexpr qsizetype kMinFormatRange = 4 * 4;
constexpr qsizetype kMinTypeRecord = kMinFormatRange + 4 + 4 + 1 + 4 + 1 + 4;
constexpr qsizetype kMinTextRecord = 4 + 4 + 4;
// Longest currency symbol and button caption a cell type may carry.
constexpr std::size_t kMaxSymbolLength = 16;
constexpr std::size_t kMaxButtonTextLength = 1024;
// Longest Tag a grid file may carry.
constexpr std::size_t kMaxTagLength = 4096;

// CRC-32 (the reflected polynomial 0xEDB88320) by slicing eight bytes at a time: table k gives
// the remainder of a byte followed by k zero bytes, so that eight table lookups take in eight
// bytes. The sum is the same as byte by byte, at several times the speed on a large file.
using CrcTables = std::array<std::array<quint32, 256>, 8>;
constexpr CrcTables makeCrcTables() {
    CrcTables t{};
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][n] = c;
    }
    for (std::size_t k = 1; k < t.size(); ++k)
        for (quint32 n = 0; n < 256; ++n) t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
    return t;
}
constexpr CrcTables kCrcTables = makeCrcTables();

// The running state of a CRC-32 after more bytes (the state starts at 0xFFFFFFFF; the sum is
// the state's complement).
quint32 crcUpdate(quint32 state, QByteArrayView bytes) {
    quint32 c = state;
    const auto* p = reinterpret_cast<const quint8*>(bytes.data());
    qsizetype n = bytes.size();
    for (; n >= 8; n -= 8, p += 8) {
        const quint32 low =
            c ^ (quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24);
        c = kCrcTables[7][low & 0xFF] ^ kCrcTables[6][(low >> 8) & 0xFF] ^
            kCrcTables[5][(low >> 16) & 0xFF] ^ kCrcTables[4][low >> 24] ^ kCrcTables[3][p[4]] ^
            kCrcTables[2][p[5]] ^ kCrcTables[1][p[6]] ^ kCrcTables[0][p[7]];
    }
    for (; n > 0; --n, ++p) c = kCrcTables[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    return c;
}

constexpr quint32 kCrcStart = 0xFFFFFFFFu;

quint32 crc32(QByteArrayView bytes) { return crcUpdate(kCrcStart, bytes) ^ 0xFFFFFFFFu; }

// The text records are the bulk of a large grid file: they are written and read here as the
// bytes QDataStream gives them (big-endian qint32 column and row, then a QByteArray: its quint32
// length and its bytes), without a stream call per number or a buffer per text.
void patchBigEndian(char* p, quint32 v) {
    p[0] = static_cast<char>(v >> 24);
    p[1] = static_cast<char>(v >> 16);
    p[2] = static_cast<char>(v >> 8);
    p[3] = static_cast<char>(v);
}

quint32 bigEndianAt(const char* p) {
    return static_cast<quint32>(static_cast<quint8>(p[0])) << 24 |
           static_cast<quint32>(static_cast<quint8>(p[1])) << 16 |
           static_cast<quint32>(static_cast<quint8>(p[2])) << 8 |
           static_cast<quint32>(static_cast<quint8>(p[3]));
}

// A text record's column, row and text length.
constexpr std::size_t kTextRecordBytes = 12;
// A QByteArray of this length is a null one.
constexpr quint32 kNullByteArray = 0xFFFFFFFFu;

bool isHeaderRow(int row) {
    return row >= grid::kHeaderRow1 && row < grid::kHeaderRow1 + grid::kMaxHeaderRows;
}
// A row-header column after the first, by the number the grid keeps it under.
bool isExtraHeaderCol(int col) {
    return col > grid::kHeaderCol && col < grid::kHeaderCol + grid::kMaxHeaderCols;
}
bool validCol(int col) { return (col >= 0 && col <= grid::kMaxExtent) || isExtraHeaderCol(col); }
bool validRow(int row) { return isHeaderRow(row) || (row >= 1 && row <= grid::kMaxExtent); }

// A single address, where kAll stands for a whole row or column, or a run of
// data cells.
bool validRange(int col1, int row1, int col2, int row2) {
    if (col1 == col2 && row1 == row2)
        return (col1 == grid::kAll || validCol(col1)) && (row1 == grid::kAll || validRow(row1));
    return validCol(col1) && validCol(col2) && col1 <= col2 && row1 >= 1 && row1 <= row2 &&
           row2 <= grid::kMaxExtent;
}

// Writes the text records at the end of `bytes` as walk(put) hands them over by
// put(col, row, text), room being made for about `textBytes` of text; moves the stream past
// them and gives their number. `crc` takes them in as they are written, while they are at hand.
template <typename Walk>
quint32 writeTextRecords(QDataStream& out, QByteArray& bytes, std::size_t count,
                         std::size_t textBytes, quint32& crc, Walk&& walk) {
    constexpr qsizetype kCrcStretch = 65536;
    qsizetype at = bytes.size();
    qsizetype crcAt = at;
    // New bytes of a larger array are left as they are, not cleared: only what is written is
    // touched.
    bytes.resize(at + static_cast<qsizetype>(count * kTextRecordBytes + textBytes));
    quint32 written = 0;
    walk([&](int col, int row, std::string_view text) {
        const auto need = static_cast<qsizetype>(kTextRecordBytes + text.size());
        if (bytes.size() - at < need) bytes.resize(std::max(2 * bytes.size(), at + need));
        char* p = bytes.data() + at;
        for (const quint32 v : {static_cast<quint32>(col), static_cast<quint32>(row),
                                static_cast<quint32>(text.size())}) {
            p[0] = static_cast<char>(v >> 24);
            p[1] = static_cast<char>(v >> 16);
            p[2] = static_cast<char>(v >> 8);
            p[3] = static_cast<char>(v);
            p += 4;
        }
        std::memcpy(p, text.data(), text.size());
        at += need;
        ++written;
        if (at - crcAt >= kCrcStretch) {
            crc = crcUpdate(crc, QByteArrayView(bytes.constData() + crcAt, at - crcAt));
            crcAt = at;
        }
    });
    crc = crcUpdate(crc, QByteArrayView(bytes.constData() + crcAt, at - crcAt));
    bytes.resize(at);
    out.device()->seek(at);
    return written;
}

// One text record read in place; nullopt when the payload ends inside it (then `p` is at the
// end). A null QByteArray reads as an empty text.
struct TextRecord {
    int col = 0;
    int row = 0;
    std::string_view text;
};
std::optional<TextRecord> nextTextRecord(const char*& p, const char* end) {
    if (end - p < 12) {
        p = end;
        return std::nullopt;
    }
    TextRecord r;
    r.col = static_cast<qint32>(bigEndianAt(p));
    r.row = static_cast<qint32>(bigEndianAt(p + 4));
    const quint32 length = bigEndianAt(p + 8);
    p += 12;
    if (length == kNullByteArray) return r;
    if (static_cast<quint64>(end - p) < length) {
        p = end;
        return std::nullopt;
    }
    r.text = std::string_view(p, length);
    p += length;
    return r;
}

// Where the text records of a checked payload lie.
struct TextRecords {
    const char* first = nullptr;
    quint32 count = 0;
};

// The texts of a sheet in the order its file keeps them: the further row-header columns and the
// data columns, each down its rows, then the header texts.
template <typename Fn>
void forEachFileText(const grid::Sheet& sheet, Fn&& fn) {
    std::size_t found = 0;
    const int dataCols = sheet.DataColCnt();
    for (int c = grid::headerColumn(2); c <= dataCols; ++c) {
        if (c < 0 && !isExtraHeaderCol(c)) continue;
        sheet.forEachInColumn(c, 1, grid::kMaxExtent, [&](int r, const std::string& t) {
            fn(c, r, t);
            ++found;
        });
    }
    // Header texts: the sheet counts every stored text, so the header rows are searched only
    // until the remaining ones are found; the corner cells of the further row-header columns
    // come first.
    std::size_t headerTexts = sheet.cellCount() - found;
    for (int h = grid::kMaxHeaderCols; headerTexts > 0 && h >= 2; --h) {
        const int c = grid::headerColumn(h);
        for (int r = grid::kHeaderRow1; r < grid::kHeaderRow1 + grid::kMaxHeaderRows; ++r) {
            const std::string& t = sheet.text(c, r);
            if (t.empty()) continue;
            fn(c, r, t);
            if (--headerTexts == 0) break;
        }
    }
    for (int c = 0; headerTexts > 0 && c <= grid::kMaxExtent; ++c) {
        for (int r = grid::kHeaderRow1; r < grid::kHeaderRow1 + grid::kMaxHeaderRows; ++r) {
            const std::string& t = sheet.text(c, r);
            if (t.empty()) continue;
            fn(c, r, t);
            if (--headerTexts == 0) break;
        }
    }
}

constexpr std::array kFormatMembers = {
    grid::FormatMember::Font,          grid::FormatMember::FontSize,
    grid::FormatMember::FontBold,      grid::FormatMember::FontItalic,
    grid::FormatMember::FontUnderline, grid::FormatMember::TypeHAlign,
    grid::FormatMember::ForeColor,     grid::FormatMember::BackColor};

void writeFormat(QDataStream& out, const grid::CellFormat& f) {
    out << QByteArray::fromStdString(f.Font) << f.FontSize << f.FontBold << f.FontItalic
        << f.FontUnderline << static_cast<qint32>(f.TypeHAlign) << static_cast<quint32>(f.ForeColor)
        << static_cast<quint32>(f.BackColor);
}

// Applies every field of a format to one address; the setters stamp them as
// the latest setting there.
void setFormat(grid::Sheet& sheet, int col, int row, const grid::CellFormat& f) {
    sheet.setFont(col, row, f.Font);
    sheet.setFontSize(col, row, f.FontSize);
    sheet.setFontBold(col, row, f.FontBold);
    sheet.setFontItalic(col, row, f.FontItalic);
    sheet.setFontUnderline(col, row, f.FontUnderline);
    sheet.setTypeHAlign(col, row, f.TypeHAlign);
    sheet.setForeColor(col, row, f.ForeColor);
    sheet.setBackColor(col, row, f.BackColor);
}

// Reads the payload in place, as a QDataStream of kStreamVersion would (big-endian, bools as
// one byte, floats written as doubles, byte arrays after their length), without a device
// call per number: a design sheet of a million columns holds millions of records.
class Reader {
public:
    explicit Reader(const QByteArray& payload) : payload_(payload) {}

    bool ok() const { return ok_ && !pastEnd_; }
    const QString& error() const { return error_; }
    void fail(const QString& text) {
        if (ok_) error_ = text;
        ok_ = false;
    }

    qint32 int32() { return static_cast<qint32>(uint32()); }
    quint32 uint32() {
        const uchar* p = take(4);
        return p ? qFromBigEndian<quint32>(p) : 0;
    }
    bool boolean() {
        const uchar* p = take(1);
        return p && *p != 0;
    }
    double real() {
        const uchar* p = take(8);
        if (!p) return 0;
        const quint64 bits = qFromBigEndian<quint64>(p);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::string text() {
        const quint32 n = uint32();
        if (n == kNullByteArray) return {};
        const uchar* p = take(n);
        return p ? std::string(reinterpret_cast<const char*>(p), n) : std::string();
    }

    // A record count, refused when the rest of the payload cannot hold it.
    quint32 count(qsizetype minRecord) {
        const quint32 n = uint32();
        const qsizetype left = payload_.size() - pos_;
        if (!ok() || static_cast<qint64>(n) * minRecord > left) {
            fail(QStringLiteral("the grid file is damaged (a count exceeds its data)"));
            return 0;
        }
        return n;
    }

    grid::CellFormat format() {
        grid::CellFormat f;
        f.Font = text();
        f.FontSize = static_cast<float>(real());
        f.FontBold = boolean();
        f.FontItalic = boolean();
        f.FontUnderline = boolean();
        f.TypeHAlign = int32();
        f.ForeColor = uint32() & 0xFFFFFFu;
        f.BackColor = uint32() & 0xFFFFFFu;
        // A size no user can give reads as the default one.
        if (!grid::isFontSize(f.FontSize)) f.FontSize = grid::CellFormat{}.FontSize;
        return f;
    }

    grid::CellTypeSettings cellType(quint16 version) {
        grid::CellTypeSettings t;
        t.CellType = int32();
        t.DecPlaces = int32();
        t.ShowSep = boolean();
        t.Symbol = text();
        t.ShowSymbol = boolean();
        t.EditCharSet = int32();
        if (version >= 2) {
            t.ButtonText = text();
            t.ButtonColor = uint32() & 0xFFFFFFu;
        }
        const bool known =
            t.CellType == grid::kCellTypeGeneral || t.CellType == grid::kCellTypeEdit ||
            t.CellType == grid::kCellTypeCurrency || t.CellType == grid::kCellTypeNumber ||
            (version >= 2 &&
             (t.CellType == grid::kCellTypeButton || t.CellType == grid::kCellTypeStaticText));
        if (!known || t.DecPlaces < 0 || t.DecPlaces > grid::kMaxTypeDecPlaces ||
            t.EditCharSet < grid::kCharSetAscii || t.EditCharSet > grid::kCharSetNumeric ||
            t.Symbol.size() > kMaxSymbolLength || t.ButtonText.size() > kMaxButtonTextLength)
            fail(QStringLiteral("the grid file holds an invalid cell type"));
        return t;
    }

    bool atEnd() const { return pos_ >= payload_.size(); }

    // The text records straight from the payload, as int32(), int32() and text() would read
    // them one by one, a record cut short reading as column 0 and an empty text. Kept in
    // `texts` when given; where they lie is told either way.
    TextRecords textRecords(quint32 n, std::vector<GridFile::Text>* texts) {
        TextRecords where;
        if (!ok()) return where;
        const char* p = payload_.constData() + pos_;
        const char* end = payload_.constData() + payload_.size();
        where = {p, n};
        if (texts) texts->reserve(texts->size() + n);
        for (quint32 i = 0; i < n && ok(); ++i) {
            const std::optional<TextRecord> r = nextTextRecord(p, end);
            if (!r) pastEnd_ = true;
            const TextRecord record = r.value_or(TextRecord{});
            if (!validCol(record.col) || !validRow(record.row) || record.text.empty())
                fail(QStringLiteral("the grid file holds a cell outside the grid"));
            if (texts) texts->push_back({record.col, record.row, std::string(record.text)});
        }
        pos_ = p - payload_.constData();
        return where;
    }

private:
    // The next `n` bytes, or null (and the reader past its end) where fewer are left.
    const uchar* take(qsizetype n) {
        if (pastEnd_ || payload_.size() - pos_ < n) {
            pastEnd_ = true;
            return nullptr;
        }
        const auto* p = reinterpret_cast<const uchar*>(payload_.constData()) + pos_;
        pos_ += n;
        return p;
    }

    // A QDataStream's length of a null byte array.
    static constexpr quint32 kNullByteArray = 0xFFFFFFFFu;

    QByteArray payload_;
    qsizetype pos_ = 0;
    bool pastEnd_ = false;
    bool ok_ = true;
    QString error_;
};

}  // namespace

namespace {

// What a sheet holds but its texts, as a grid file would give it back.
GridFile captureSettings(const grid::Sheet& sheet) {
    GridFile f;
    f.maxCols = sheet.MaxCols();
    f.maxRows = sheet.MaxRows();
    f.colHeaderRows = sheet.ColHeaderRows();
    f.colHeadersAutoText = sheet.ColHeadersAutoText();
    f.colHeadersAutoTextIndex = sheet.ColHeadersAutoTextIndex();
    f.userColAction = sheet.UserColAction();
    f.allowDragDrop = sheet.AllowDragDrop();
    f.clipboardOptions = sheet.ClipboardOptions();
    f.readOnly = sheet.readOnly();
    f.defaultColWidth = sheet.ColWidth(grid::kAll);
    f.defaultRowHeight = sheet.RowHeight(grid::kAll);
    sheet.forEachColWidth([&](int col, double w) { f.colWidths.push_back({col, w}); });
    sheet.forEachRowHeight([&](int row, double h) { f.rowHeights.push_back({row, h}); });
    sheet.forEachHiddenCol([&](int col) { f.hiddenCols.push_back(col); });
    sheet.forEachHiddenRow([&](int row) { f.hiddenRows.push_back(row); });
    f.headerColCount = sheet.HeaderColumnCount();
    f.rowHeadersAutoText = sheet.RowHeadersAutoText();
    for (int h = 1; h <= grid::kMaxHeaderCols; ++h) {
        const int col = grid::headerColumn(h);
        if (sheet.MergeDown(col)) f.mergeDown.push_back(h == 1 ? 0 : col);
    }
    for (int r = grid::kHeaderRow1; r < grid::kHeaderRow1 + grid::kMaxHeaderRows; ++r)
        if (sheet.MergeAcross(r)) f.mergeAcross.push_back(r);
    f.tag = sheet.Tag();

    // Formats: every setting the sheet holds, oldest first, so that a
    // format given to a whole column or row reaches its empty cells too.
    sheet.forEachFormatSetting([&](int c1, int r1, int c2, int r2, grid::FormatMember member,
                                   const grid::CellFormat& value) {
        f.formats.push_back({c1, r1, c2, r2, value, static_cast<int>(member)});
    });
    // Cell types: the typed blocks exactly as the sheet keeps them.
    sheet.forEachCellTypeRange(
        [&](int c1, int r1, int c2, int r2, const grid::CellTypeSettings& settings) {
            f.types.push_back({c1, r1, c2, r2, settings});
        });

    return f;
}

// The file of everything in `f` but its texts, which walkTexts(put) hands over one by one
// (about `textCount` of them, about `textBytes` long together).
template <typename Walk>
QByteArray writeGridFile(const GridFile& f, std::size_t textCount, std::size_t textBytes,
                         Walk&& walkTexts) {
    // The payload follows the header in the same bytes; the header's size and checksum are
    // filled in once the payload is complete. The texts, the bulk of a large sheet, have their
    // room made first.
    constexpr std::size_t kSettingsRoom = 4096;
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(kHeaderBytes + kSettingsRoom + textBytes +
                                         textCount * kTextRecordBytes));
    adviseLargePages(bytes.data(), static_cast<std::size_t>(bytes.capacity()));
    // The checksum is taken as the payload is written, the texts while they are at hand.
    quint32 crc = kCrcStart;
    bool crcKnown = true;
    qsizetype tailAt = 0;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(kStreamVersion);
        out << quint32(kGridFileMagic) << quint16(kGridFileVersion) << quint64(0) << quint32(0);
        out << qint32(f.maxCols) << qint32(f.maxRows) << qint32(f.colHeaderRows)
            << qint32(f.colHeadersAutoText) << qint32(f.colHeadersAutoTextIndex)
            << qint32(f.userColAction) << f.allowDragDrop << qint32(f.clipboardOptions)
            << f.readOnly << f.defaultColWidth << f.defaultRowHeight;
        out << quint32(f.colWidths.size());
        for (const auto& s : f.colWidths) out << qint32(s.index) << s.size;
        out << quint32(f.rowHeights.size());
        for (const auto& s : f.rowHeights) out << qint32(s.index) << s.size;
        out << quint32(f.hiddenCols.size());
        for (int c : f.hiddenCols) out << qint32(c);
        out << quint32(f.formats.size());
        for (const auto& fm : f.formats) {
            out << qint32(fm.col1) << qint32(fm.row1) << qint32(fm.col2) << qint32(fm.row2)
                << qint32(fm.member);
            writeFormat(out, fm.format);
        }
        out << quint32(f.types.size());
        for (const auto& t : f.types) {
            out << qint32(t.col1) << qint32(t.row1) << qint32(t.col2) << qint32(t.row2)
                << qint32(t.settings.CellType) << qint32(t.settings.DecPlaces) << t.settings.ShowSep
                << QByteArray::fromStdString(t.settings.Symbol) << t.settings.ShowSymbol
                << qint32(t.settings.EditCharSet)
                << QByteArray::fromStdString(t.settings.ButtonText)
                << static_cast<quint32>(t.settings.ButtonColor);
        }
        // The number of texts stands before them: it is written once they are.
        // The number of texts stands before them: it is put right once they are written, should
        // the walk have given another number.
        const qint64 countAt = out.device()->pos();
        out << quint32(textCount);
        crc = crcUpdate(kCrcStart, QByteArrayView(bytes).sliced(kHeaderBytes));
        const quint32 written = writeTextRecords(out, bytes, textCount, textBytes, crc, walkTexts);
        if (written != textCount) {
            patchBigEndian(bytes.data() + countAt, written);
            crcKnown = false;
        }
        tailAt = bytes.size();
        out << qint32(f.headerColCount) << qint32(f.rowHeadersAutoText);
        for (const std::vector<int>* list : {&f.mergeDown, &f.mergeAcross, &f.hiddenRows}) {
            out << quint32(list->size());
            for (int v : *list) out << qint32(v);
        }
        out << QByteArray::fromStdString(f.tag);
    }
    const QByteArrayView payload = QByteArrayView(bytes).sliced(kHeaderBytes);
    const quint64 size = static_cast<quint64>(payload.size());
    const quint32 sum = crcKnown ? crcUpdate(crc, QByteArrayView(bytes).sliced(tailAt)) ^ kCrcStart
                                 : crc32(payload);
    char* header = bytes.data();
    patchBigEndian(header + 6, static_cast<quint32>(size >> 32));
    patchBigEndian(header + 10, static_cast<quint32>(size));
    patchBigEndian(header + 14, sum);
    return bytes;
}

}  // namespace

GridFile captureGridFile(const grid::Sheet& sheet) {
    GridFile f = captureSettings(sheet);
    f.texts.reserve(sheet.cellCount());
    forEachFileText(sheet, [&f](int c, int r, const std::string& t) {
        f.texts.push_back({c, r, t});
    });
    return f;
}

QByteArray saveGridFile(const GridFile& f) {
    std::size_t textBytes = 0;
    for (const GridFile::Text& t : f.texts) textBytes += t.text.size();
    return writeGridFile(f, f.texts.size(), textBytes, [&f](const auto& put) {
        for (const GridFile::Text& t : f.texts) put(t.col, t.row, t.text);
    });
}

// The texts go from the sheet straight into the file, with no list of them between. Room is
// made for texts as long as a short text can be without a buffer of its own.
QByteArray saveSheetToBytes(const grid::Sheet& sheet) {
    constexpr std::size_t kShortText = 15;
    const std::size_t textCount = sheet.cellCount();
    return writeGridFile(captureSettings(sheet), textCount, textCount * kShortText,
                         [&sheet](const auto& put) { forEachFileText(sheet, put); });
}

namespace {

// parseGridFile, the texts kept in the file's records when `texts` is given: then only
// where they lie is told, once they are checked.
// Room for `n` records read next: the count is checked against the bytes left, so a damaged
// count cannot ask for more than the file's own size allows.
template <typename List>
quint32 reserved(List& list, quint32 n) {
    list.reserve(list.size() + n);
    return n;
}

std::optional<GridFile> parse(const QByteArray& bytes, QString* error, TextRecords* texts) {
    auto fail = [error](const QString& text) -> std::optional<GridFile> {
        if (error) *error = text;
        return std::nullopt;
    };
    if (bytes.size() < kHeaderBytes) return fail(QStringLiteral("not a grid file (too short)"));
    QDataStream head(bytes);
    head.setVersion(kStreamVersion);
    quint32 magic = 0, crc = 0;
    quint16 version = 0;
    quint64 size = 0;
    head >> magic >> version >> size >> crc;
    if (head.status() != QDataStream::Ok || magic != kGridFileMagic)
        return fail(QStringLiteral("not a grid file"));
    if (version < 1 || version > kGridFileVersion)
        return fail(QStringLiteral("unsupported grid file version %1").arg(version));
    if (size != static_cast<quint64>(bytes.size() - kHeaderBytes))
        return fail(QStringLiteral("the grid file is truncated or has extra data"));
    // The checksum is checked on the file's own bytes, and the payload read
    // in place: a damaged part costs no copy of itself.
    const QByteArrayView payloadView = QByteArrayView(bytes).sliced(kHeaderBytes);
    if (crc32(payloadView) != crc) return fail(QStringLiteral("the grid file is damaged"));
    const QByteArray payload = QByteArray::fromRawData(payloadView.data(), payloadView.size());

    Reader in(payload);
    GridFile f;
    f.maxCols = in.int32();
    f.maxRows = in.int32();
    f.colHeaderRows = in.int32();
    f.colHeadersAutoText = in.int32();
    f.colHeadersAutoTextIndex = in.int32();
    f.userColAction = in.int32();
    f.allowDragDrop = in.boolean();
    f.clipboardOptions = in.int32();
    f.readOnly = in.boolean();
    f.defaultColWidth = in.real();
    f.defaultRowHeight = in.real();
    if (f.maxCols < 0 || f.maxCols > grid::kMaxExtent || f.maxRows < 0 ||
        f.maxRows > grid::kMaxExtent)
        in.fail(QStringLiteral("the grid file holds an extent outside the grid"));
    if (f.colHeaderRows < 1 || f.colHeaderRows > grid::kMaxHeaderRows ||
        f.colHeadersAutoTextIndex < 0 || f.colHeadersAutoTextIndex >= grid::kMaxHeaderRows)
        in.fail(QStringLiteral("the grid file holds invalid header settings"));
    // A size no user can give is read as the default: the grid's own for a default size, the
    // file's default for a row or column that has a size of its own. A size of 0 hides its row
    // or column, as an analysis hides one; the defaults are never 0.
    if (!grid::isColWidth(f.defaultColWidth) || f.defaultColWidth == 0)
        f.defaultColWidth = grid::kDefaultColWidth;
    if (!grid::isRowHeight(f.defaultRowHeight) || f.defaultRowHeight == 0)
        f.defaultRowHeight = grid::kDefaultRowHeight;

    for (quint32 n = reserved(f.colWidths, in.count(kMinSizeRecord)), i = 0; in.ok() && i < n;
         ++i) {
        const GridFile::Size s{in.int32(), in.real()};
        if (!validCol(s.index))
            in.fail(QStringLiteral("the grid file holds the width of a column outside the grid"));
        if (grid::isColWidth(s.size)) f.colWidths.push_back(s);
    }
    for (quint32 n = reserved(f.rowHeights, in.count(kMinSizeRecord)), i = 0; in.ok() && i < n;
         ++i) {
        const GridFile::Size s{in.int32(), in.real()};
        if (!validRow(s.index))
            in.fail(QStringLiteral("the grid file holds the height of a row outside the grid"));
        if (grid::isRowHeight(s.size)) f.rowHeights.push_back(s);
    }
    for (quint32 n = in.count(kMinIndexRecord), i = 0; in.ok() && i < n; ++i) {
        const int c = in.int32();
        if (!validCol(c)) in.fail(QStringLiteral("the grid file holds an invalid hidden column"));
        f.hiddenCols.push_back(c);
    }
    for (quint32 n = reserved(f.formats, in.count(kMinFormatRecord)), i = 0; in.ok() && i < n;
         ++i) {
        GridFile::Format fm;
        fm.col1 = in.int32();
        fm.row1 = in.int32();
        fm.col2 = in.int32();
        fm.row2 = in.int32();
        fm.member = in.int32();
        fm.format = in.format();
        if (!validRange(fm.col1, fm.row1, fm.col2, fm.row2))
            in.fail(QStringLiteral("the grid file holds a format outside the grid"));
        if (fm.member < GridFile::kAllMembers ||
            fm.member >= static_cast<int>(kFormatMembers.size()))
            in.fail(QStringLiteral("the grid file holds an unknown format member"));
        f.formats.push_back(std::move(fm));
    }
    for (quint32 n = reserved(f.types, in.count(kMinTypeRecord)), i = 0; in.ok() && i < n; ++i) {
        GridFile::Type t;
        t.col1 = in.int32();
        t.row1 = in.int32();
        t.col2 = in.int32();
        t.row2 = in.int32();
        t.settings = in.cellType(version);
        if (!validRange(t.col1, t.row1, t.col2, t.row2) || (t.row1 < 1 && t.row1 != grid::kAll))
            in.fail(QStringLiteral("the grid file holds a cell type outside the data cells"));
        f.types.push_back(std::move(t));
    }
    const TextRecords records =
        in.textRecords(in.count(kMinTextRecord), texts ? nullptr : &f.texts);
    if (texts) *texts = records;
    if (version >= 2 && in.ok()) {
        f.headerColCount = in.int32();
        f.rowHeadersAutoText = in.int32();
        if (f.headerColCount < 1 || f.headerColCount > grid::kMaxHeaderCols)
            in.fail(QStringLiteral("the grid file holds invalid header settings"));
        const auto readList = [&](std::vector<int>& list, const auto& valid) {
            for (quint32 n = in.count(kMinIndexRecord), i = 0; in.ok() && i < n; ++i) {
                const int v = in.int32();
                if (!valid(v))
                    in.fail(QStringLiteral("the grid file holds an invalid header or row"));
                list.push_back(v);
            }
        };
        readList(f.mergeDown, [](int c) { return c == 0 || isExtraHeaderCol(c); });
        readList(f.mergeAcross, [](int r) { return isHeaderRow(r); });
        readList(f.hiddenRows, [](int r) { return validRow(r); });
        f.tag = in.text();
        if (f.tag.size() > kMaxTagLength)
            in.fail(QStringLiteral("the grid file holds an invalid tag"));
    }
    if (in.ok() && !in.atEnd()) in.fail(QStringLiteral("the grid file has extra data"));
    if (!in.ok())
        return fail(in.error().isEmpty() ? QStringLiteral("the grid file is truncated")
                                         : in.error());
    return f;
}

}  // namespace

void applyGridFile(const GridFile& f, grid::Sheet& sheet) {
    // Everything the sheet held goes: data, row-header column, header rows
    // and formats.
    sheet.ClearRange(grid::kAll, grid::kAll, grid::kAll, grid::kAll, false);
    sheet.ClearRange(grid::headerColumn(2), grid::kAll, 0, grid::kAll, false);
    sheet.ClearRange(grid::kAll, grid::kHeaderRow1, grid::kAll,
                     grid::kHeaderRow1 + grid::kMaxHeaderRows - 1, false);

    sheet.setMaxCols(f.maxCols);
    sheet.setMaxRows(f.maxRows);
    sheet.setColHeaderRows(f.colHeaderRows);
    sheet.setColHeadersAutoText(f.colHeadersAutoText);
    sheet.setColHeadersAutoTextIndex(f.colHeadersAutoTextIndex);
    sheet.setUserColAction(f.userColAction);
    sheet.setAllowDragDrop(f.allowDragDrop);
    sheet.setClipboardOptions(f.clipboardOptions);
    sheet.setReadOnly(f.readOnly);
    sheet.setColWidth(grid::kAll, f.defaultColWidth);
    sheet.setRowHeight(grid::kAll, f.defaultRowHeight);
    for (const auto& s : f.colWidths) sheet.setColWidth(s.index, s.size);
    for (const auto& s : f.rowHeights) sheet.setRowHeight(s.index, s.size);
    std::vector<int> shown;
    sheet.forEachHiddenCol([&](int c) { shown.push_back(c); });
    for (int c : shown) sheet.setColHidden(c, false);
    for (int c : f.hiddenCols) sheet.setColHidden(c, true);
    std::vector<int> shownRows;
    sheet.forEachHiddenRow([&](int r) { shownRows.push_back(r); });
    for (int r : shownRows) sheet.setRowHidden(r, false);
    for (int r : f.hiddenRows) sheet.setRowHidden(r, true);
    sheet.setHeaderColumnCount(f.headerColCount);
    sheet.setRowHeadersAutoText(f.rowHeadersAutoText);
    for (int h = 1; h <= grid::kMaxHeaderCols; ++h)
        sheet.setMergeDown(grid::headerColumn(h), false);
    for (int k = 0; k < grid::kMaxHeaderRows; ++k)
        sheet.setMergeAcross(grid::kHeaderRow1 + k, false);
    for (int c : f.mergeDown) sheet.setMergeDown(c, true);
    for (int r : f.mergeAcross) sheet.setMergeAcross(r, true);
    sheet.setTag(f.tag);
    for (const auto& fm : f.formats) {
        if (fm.member != GridFile::kAllMembers) {
            sheet.setFormatRange(fm.col1, fm.row1, fm.col2, fm.row2,
                                 kFormatMembers[static_cast<std::size_t>(fm.member)], fm.format);
        } else if (fm.col1 == fm.col2 && fm.row1 == fm.row2) {
            setFormat(sheet, fm.col1, fm.row1, fm.format);
        } else {
            for (const grid::FormatMember m : kFormatMembers)
                sheet.setFormatRange(fm.col1, fm.row1, fm.col2, fm.row2, m, fm.format);
        }
    }
    bool typed = false;
    sheet.forEachCellTypeRange(
        [&](int, int, int, int, const grid::CellTypeSettings&) { typed = true; });
    if (typed)
        sheet.setCellType(grid::kAll, grid::kAll, grid::kAll, grid::kAll, grid::CellTypeSettings{});
    for (const auto& t : f.types) sheet.setCellType(t.col1, t.row1, t.col2, t.row2, t.settings);
    std::vector<grid::Sheet::CellText> cells;
    cells.reserve(f.texts.size());
    for (const auto& t : f.texts) cells.push_back({t.col, t.row, t.text});
    sheet.setTexts(cells);
    sheet.ClearSelection();
}

namespace {

// The checked text records written into the sheet a stretch at a time.
void applyTextRecords(const TextRecords& records, const char* end, grid::Sheet& sheet) {
    constexpr std::size_t kStretch = 65536;
    std::vector<grid::Sheet::CellText> cells;
    cells.reserve(std::min<std::size_t>(kStretch, records.count));
    const char* p = records.first;
    for (quint32 i = 0; i < records.count; ++i) {
        const std::optional<TextRecord> r = nextTextRecord(p, end);
        if (!r) break;
        cells.push_back({r->col, r->row, r->text});
        if (cells.size() == kStretch) {
            sheet.setTexts(cells);
            cells.clear();
        }
    }
    sheet.setTexts(cells);
}

}  // namespace

std::optional<GridFile> parseGridFile(const QByteArray& bytes, QString* error) {
    return parse(bytes, error, nullptr);
}

// The texts go from the file's bytes straight into the sheet, with no list of them between.
bool loadSheetFromBytes(const QByteArray& bytes, grid::Sheet& sheet, QString* error) {
    TextRecords texts;
    const std::optional<GridFile> file = parse(bytes, error, &texts);
    if (!file) return false;
    applyGridFile(*file, sheet);
    applyTextRecords(texts, bytes.constData() + bytes.size(), sheet);
    return true;
}

}  // namespace tarvo::gridio
