#include "platform/gridio/xls_writer.h"

#include <gsf/gsf-infile.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <QSaveFile>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/numtext/numtext.h"

namespace tarvo::gridio {

namespace {

// Record types of the BIFF8 records written here.
constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kCodepage = 0x0042;
constexpr std::uint16_t kWindow1 = 0x003D;
constexpr std::uint16_t kFont = 0x0031;
constexpr std::uint16_t kXf = 0x00E0;
constexpr std::uint16_t kStyle = 0x0293;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint16_t kDimensions = 0x0200;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kWindow2 = 0x023E;

// Largest data part of one record.
constexpr std::size_t kMaxRecordData = 8224;
// BOF: BIFF8, substream kinds, and the build the stream claims.
constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint16_t kGlobalsStream = 0x0005;
constexpr std::uint16_t kSheetStream = 0x0010;
constexpr std::uint16_t kBuild = 0x0DBB;
constexpr std::uint16_t kBuildYear = 0x07CC;
// CODEPAGE 1200: strings are UTF-16.
constexpr std::uint16_t kUtf16Codepage = 1200;
// Excel expects four fonts before the (skipped) index 4 and one after it, 15
// style XFs and at least one cell XF, which every cell uses.
constexpr int kFontRecords = 5;
constexpr int kStyleXfs = 15;
constexpr std::uint16_t kCellXf = 15;
// 10 points in twentieths of a point; normal weight.
constexpr std::uint16_t kFontHeight = 200;
constexpr std::uint16_t kFontWeight = 400;
constexpr std::uint16_t kAutomaticColor = 0x7FFF;
// A workbook stream shorter than this would land in the compound file's
// mini stream, which some readers do not expect; it is padded up to it.
constexpr std::size_t kMinStreamSize = 4096;
// XLUnicodeString flag: characters stored as 16-bit units.
constexpr std::uint8_t kHighByte = 0x01;

class Bytes {
public:
    void u8(std::uint8_t v) { data_.push_back(static_cast<char>(v)); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v & 0xFF));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v & 0xFFFF));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void f64(double v) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        u32(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
        u32(static_cast<std::uint32_t>(bits >> 32));
    }
    void utf16(const std::u16string& s) {
        for (char16_t ch : s) u16(static_cast<std::uint16_t>(ch));
    }
    // One-byte length, flags, UTF-16 characters (sheet and font names).
    void shortString(const std::u16string& s) {
        u8(static_cast<std::uint8_t>(s.size()));
        u8(kHighByte);
        utf16(s);
    }
    std::size_t size() const { return data_.size(); }
    const std::string& data() const { return data_; }
    void setU32(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            data_[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }

private:
    std::string data_;
};

class Stream {
public:
    void record(std::uint16_t type, const Bytes& body) {
        out_.u16(type);
        out_.u16(static_cast<std::uint16_t>(body.size()));
        for (char c : body.data()) out_.u8(static_cast<std::uint8_t>(c));
    }
    std::size_t size() const { return out_.size(); }
    Bytes& bytes() { return out_; }

private:
    Bytes out_;
};

Bytes bof(std::uint16_t kind) {
    Bytes b;
    b.u16(kBiff8);
    b.u16(kind);
    b.u16(kBuild);
    b.u16(kBuildYear);
    b.u32(0);
    b.u32(0x00000006);  // lowest BIFF version that can read the file: BIFF8
    return b;
}

std::u16string toUtf16(const std::string& utf8) {
    const QString s = QString::fromStdString(utf8);
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()),
                          static_cast<std::size_t>(s.size()));
}

void writeGlobals(Stream& s, const std::u16string& sheetName, std::size_t& boundSheetOffset,
                  const std::vector<std::u16string>& strings, std::uint32_t stringRefs) {
    s.record(kBof, bof(kGlobalsStream));
    {
        Bytes b;
        b.u16(kUtf16Codepage);
        s.record(kCodepage, b);
    }
    {
        Bytes b;
        b.u16(0);       // x
        b.u16(0);       // y
        b.u16(0x3000);  // width, 1/20 point
        b.u16(0x1E00);  // height
        b.u16(0x0038);  // horizontal and vertical scroll bars, sheet tabs
        b.u16(0);       // selected sheet
        b.u16(0);       // first visible tab
        b.u16(1);       // selected tabs
        b.u16(0x0258);  // tab bar width ratio, 1/1000
        s.record(kWindow1, b);
    }
    for (int i = 0; i < kFontRecords; ++i) {
        Bytes b;
        b.u16(kFontHeight);
        b.u16(0);
        b.u16(kAutomaticColor);
        b.u16(kFontWeight);
        b.u16(0);  // super/subscript
        b.u8(0);   // underline
        b.u8(0);   // family
        b.u8(0);   // character set
        b.u8(0);
        b.shortString(u"Arial");
        s.record(kFont, b);
    }
    for (int i = 0; i <= kStyleXfs; ++i) {
        const bool style = i < kStyleXfs;
        Bytes b;
        b.u16(0);                        // font
        b.u16(0);                        // number format: General
        b.u16(style ? 0xFFF5 : 0x0001);  // locked; style XF with no parent, or a cell XF of style 0
        b.u8(0x20);                      // bottom aligned
        b.u8(0);                         // rotation
        b.u8(0);                         // indent
        b.u8(style ? 0xF4 : 0x00);       // attribute groups
        b.u32(0);                        // borders
        b.u32(0);                        // border colours, fill pattern
        b.u16(0x20C0);                   // pattern colours: automatic
        s.record(kXf, b);
    }
    {
        Bytes b;
        b.u16(0x8000);  // built-in style of XF 0
        b.u8(0);        // "Normal"
        b.u8(0xFF);
        s.record(kStyle, b);
    }
    {
        Bytes b;
        b.u32(0);  // position of the sheet's BOF, patched once known
        b.u8(0);   // visible
        b.u8(0);   // worksheet
        b.shortString(sheetName);
        boundSheetOffset = s.size() + 4;
        s.record(kBoundSheet, b);
    }
    // The shared strings, split into CONTINUE records at the record limit; a
    // string's characters continue after a repeated flags byte.
    {
        std::vector<Bytes> parts(1);
        parts.back().u32(stringRefs);
        parts.back().u32(static_cast<std::uint32_t>(strings.size()));
        const auto room = [&] { return kMaxRecordData - parts.back().size(); };
        for (const std::u16string& str : strings) {
            if (room() < 3 + 2) parts.emplace_back();
            parts.back().u16(static_cast<std::uint16_t>(str.size()));
            parts.back().u8(kHighByte);
            std::size_t i = 0;
            while (i < str.size()) {
                std::size_t fit = room() / 2;
                if (fit == 0) {
                    parts.emplace_back();
                    parts.back().u8(kHighByte);
                    fit = room() / 2;
                }
                const std::size_t n = std::min(fit, str.size() - i);
                for (std::size_t k = 0; k < n; ++k)
                    parts.back().u16(static_cast<std::uint16_t>(str[i + k]));
                i += n;
            }
        }
        for (std::size_t p = 0; p < parts.size(); ++p)
            s.record(p == 0 ? kSst : kContinue, parts[p]);
    }
    s.record(kEof, Bytes{});
}

}  // namespace

std::optional<QByteArray> buildExcelWorkbook(const CellTable& table, const QString& sheetName,
                                             QString* error) {
    auto fail = [error](const QString& text) -> std::optional<QByteArray> {
        if (error) *error = text;
        return std::nullopt;
    };
    const std::size_t rows = table.rowCount();
    const std::size_t cols = table.width();
    if (rows > kXlsMaxRows || cols > kXlsMaxCols)
        return fail(QStringLiteral("an Excel sheet holds at most 65,536 rows and 256 columns"));

    // Cells: numbers as NUMBER records, other texts by shared-string index.
    struct Cell {
        std::uint16_t row, col;
        bool number;
        double value;
        std::uint32_t sst;
    };
    std::vector<Cell> cells;
    cells.reserve(table.cells.size());
    std::vector<std::u16string> strings;
    std::unordered_map<std::string, std::uint32_t> stringIndex;
    std::uint32_t stringRefs = 0;
    for (const CellTable::Cell& in : table.cells) {
        const std::string& text = in.text;
        if (text.empty()) continue;
        Cell cell{static_cast<std::uint16_t>(in.row), static_cast<std::uint16_t>(in.col), false, 0,
                  0};
        if (const auto value = numtext::parseNumber(text)) {
            cell.number = true;
            cell.value = *value;
        } else {
            auto [it, added] =
                stringIndex.emplace(text, static_cast<std::uint32_t>(strings.size()));
            if (added) {
                strings.push_back(toUtf16(text));
                if (strings.back().size() > kXlsMaxTextLength)
                    return fail(QStringLiteral("an Excel cell holds at most 32,767 characters"));
            }
            cell.sst = it->second;
            ++stringRefs;
        }
        cells.push_back(cell);
    }

    const QString name = sheetName.left(31);
    Stream s;
    std::size_t boundSheetOffset = 0;
    writeGlobals(s,
                 std::u16string(reinterpret_cast<const char16_t*>(name.utf16()),
                                static_cast<std::size_t>(name.size())),
                 boundSheetOffset, strings, stringRefs);
    s.bytes().setU32(boundSheetOffset, static_cast<std::uint32_t>(s.size()));

    s.record(kBof, bof(kSheetStream));
    {
        Bytes b;
        b.u32(0);
        b.u32(static_cast<std::uint32_t>(rows));
        b.u16(0);
        b.u16(static_cast<std::uint16_t>(cols));
        b.u16(0);
        s.record(kDimensions, b);
    }
    for (const Cell& cell : cells) {
        Bytes b;
        b.u16(cell.row);
        b.u16(cell.col);
        b.u16(kCellXf);
        if (cell.number) {
            b.f64(cell.value);
            s.record(kNumber, b);
        } else {
            b.u32(cell.sst);
            s.record(kLabelSst, b);
        }
    }
    {
        Bytes b;
        b.u16(0x06B6);  // grid lines, headers, zeros, automatic grid colour, outline symbols, first
                        // sheet selected
        b.u16(0);
        b.u16(0);
        b.u16(0x40);  // header colour: automatic
        b.u16(0);
        b.u16(0);
        b.u16(0);
        b.u32(0);
        s.record(kWindow2, b);
    }
    s.record(kEof, Bytes{});

    std::string stream = s.bytes().data();
    if (stream.size() < kMinStreamSize) stream.resize(kMinStreamSize, '\0');

    // The compound file, built in memory.
    gsf_init();
    GsfOutput* memory = gsf_output_memory_new();
    GsfOutfile* ole = gsf_outfile_msole_new(memory);
    bool ok = ole != nullptr;
    if (ok) {
        GsfOutput* child = gsf_outfile_new_child(ole, "Workbook", FALSE);
        ok = child &&
             gsf_output_write(child, stream.size(), reinterpret_cast<const guint8*>(stream.data()));
        if (child) {
            ok = gsf_output_close(child) && ok;
            g_object_unref(child);
        }
        ok = gsf_output_close(GSF_OUTPUT(ole)) && ok;
        g_object_unref(ole);
    }
    QByteArray bytes;
    if (ok) {
        const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory));
        const gsf_off_t size = gsf_output_size(memory);
        if (data && size > 0)
            bytes = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    }
    // Closing the compound file closed its sink as well.
    if (!gsf_output_is_closed(memory)) gsf_output_close(memory);
    g_object_unref(memory);
    if (bytes.isEmpty()) return fail(QStringLiteral("the workbook could not be built"));
    return bytes;
}

bool saveExcelWorkbook(const QString& path, const CellTable& table, const QString& sheetName,
                       QString* error) {
    const std::optional<QByteArray> bytes = buildExcelWorkbook(table, sheetName, error);
    if (!bytes) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace tarvo::gridio
