#include "platform/gridio/grid_file.h"

#include <QDataStream>
#include <QIODevice>
#include <array>
#include <cmath>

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
// Largest width and height the grid accepts (characters, points).
constexpr double kMaxColWidth = 255.0;
constexpr double kMaxRowHeight = 409.0;
// Largest font size a format may carry.
constexpr float kMaxFontSize = 1638.0f;

constexpr std::array<quint32, 256> makeCrcTable() {
    std::array<quint32, 256> table{};
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<quint32, 256> kCrcTable = makeCrcTable();

quint32 crc32(QByteArrayView bytes) {
    quint32 c = 0xFFFFFFFFu;
    for (const char ch : bytes) c = kCrcTable[(c ^ static_cast<quint8>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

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

class Reader {
public:
    explicit Reader(const QByteArray& payload) : payload_(payload), in_(payload_) {
        in_.setVersion(kStreamVersion);
    }

    bool ok() const { return ok_ && in_.status() == QDataStream::Ok; }
    const QString& error() const { return error_; }
    void fail(const QString& text) {
        if (ok_) error_ = text;
        ok_ = false;
    }

    qint32 int32() {
        qint32 v = 0;
        in_ >> v;
        return v;
    }
    quint32 uint32() {
        quint32 v = 0;
        in_ >> v;
        return v;
    }
    bool boolean() {
        bool v = false;
        in_ >> v;
        return v;
    }
    double real() {
        double v = 0;
        in_ >> v;
        return v;
    }
    std::string text() {
        QByteArray v;
        in_ >> v;
        return v.toStdString();
    }

    // A record count, refused when the rest of the payload cannot hold it.
    quint32 count(qsizetype minRecord) {
        const quint32 n = uint32();
        const qsizetype left = payload_.size() - in_.device()->pos();
        if (!ok() || static_cast<qint64>(n) * minRecord > left) {
            fail(QStringLiteral("the grid file is damaged (a count exceeds its data)"));
            return 0;
        }
        return n;
    }

    grid::CellFormat format() {
        grid::CellFormat f;
        f.Font = text();
        in_ >> f.FontSize >> f.FontBold >> f.FontItalic >> f.FontUnderline;
        f.TypeHAlign = int32();
        f.ForeColor = uint32() & 0xFFFFFFu;
        f.BackColor = uint32() & 0xFFFFFFu;
        if (!std::isfinite(f.FontSize) || f.FontSize <= 0 || f.FontSize > kMaxFontSize)
            fail(QStringLiteral("the grid file holds an invalid font size"));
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

    bool atEnd() const { return in_.atEnd(); }

private:
    QByteArray payload_;
    QDataStream in_;
    bool ok_ = true;
    QString error_;
};

}  // namespace

GridFile captureGridFile(const grid::Sheet& sheet) {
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

    // Row-header columns and data cells, column by column.
    const int dataCols = sheet.DataColCnt();
    for (int c = grid::headerColumn(2); c <= dataCols; ++c) {
        if (c < 0 && !isExtraHeaderCol(c)) continue;
        sheet.forEachInColumn(c, 1, grid::kMaxExtent, [&](int r, const std::string& t) {
            f.texts.push_back({c, r, t});
        });
    }
    // Header texts: the sheet counts every stored text, so the header rows are
    // searched only until the remaining ones are found; the corner cells of
    // the further row-header columns come first.
    std::size_t headerTexts = sheet.cellCount() - f.texts.size();
    for (int h = grid::kMaxHeaderCols; headerTexts > 0 && h >= 2; --h) {
        const int c = grid::headerColumn(h);
        for (int r = grid::kHeaderRow1; r < grid::kHeaderRow1 + grid::kMaxHeaderRows; ++r) {
            const std::string& t = sheet.text(c, r);
            if (t.empty()) continue;
            f.texts.push_back({c, r, t});
            if (--headerTexts == 0) break;
        }
    }
    for (int c = 0; headerTexts > 0 && c <= grid::kMaxExtent; ++c) {
        for (int r = grid::kHeaderRow1; r < grid::kHeaderRow1 + grid::kMaxHeaderRows; ++r) {
            const std::string& t = sheet.text(c, r);
            if (t.empty()) continue;
            f.texts.push_back({c, r, t});
            if (--headerTexts == 0) break;
        }
    }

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

QByteArray saveGridFile(const GridFile& f) {
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setVersion(kStreamVersion);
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
        out << quint32(f.texts.size());
        for (const auto& t : f.texts)
            out << qint32(t.col) << qint32(t.row) << QByteArray::fromStdString(t.text);
        out << qint32(f.headerColCount) << qint32(f.rowHeadersAutoText);
        for (const std::vector<int>* list : {&f.mergeDown, &f.mergeAcross, &f.hiddenRows}) {
            out << quint32(list->size());
            for (int v : *list) out << qint32(v);
        }
        out << QByteArray::fromStdString(f.tag);
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << quint32(kGridFileMagic) << quint16(kGridFileVersion) << quint64(payload.size())
        << crc32(payload);
    bytes.append(payload);
    return bytes;
}

QByteArray saveSheetToBytes(const grid::Sheet& sheet) {
    return saveGridFile(captureGridFile(sheet));
}

std::optional<GridFile> parseGridFile(const QByteArray& bytes, QString* error) {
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
    const auto validWidth = [](double w) {
        return std::isfinite(w) && w >= 0 && w <= kMaxColWidth;
    };
    const auto validHeight = [](double h) {
        return std::isfinite(h) && h >= 0 && h <= kMaxRowHeight;
    };
    if (!validWidth(f.defaultColWidth) || !validHeight(f.defaultRowHeight))
        in.fail(QStringLiteral("the grid file holds an invalid width or height"));

    for (quint32 n = in.count(kMinSizeRecord), i = 0; in.ok() && i < n; ++i) {
        const GridFile::Size s{in.int32(), in.real()};
        if (!validCol(s.index) || !validWidth(s.size))
            in.fail(QStringLiteral("the grid file holds an invalid column width"));
        f.colWidths.push_back(s);
    }
    for (quint32 n = in.count(kMinSizeRecord), i = 0; in.ok() && i < n; ++i) {
        const GridFile::Size s{in.int32(), in.real()};
        if (!validRow(s.index) || !validHeight(s.size))
            in.fail(QStringLiteral("the grid file holds an invalid row height"));
        f.rowHeights.push_back(s);
    }
    for (quint32 n = in.count(kMinIndexRecord), i = 0; in.ok() && i < n; ++i) {
        const int c = in.int32();
        if (!validCol(c)) in.fail(QStringLiteral("the grid file holds an invalid hidden column"));
        f.hiddenCols.push_back(c);
    }
    for (quint32 n = in.count(kMinFormatRecord), i = 0; in.ok() && i < n; ++i) {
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
    for (quint32 n = in.count(kMinTypeRecord), i = 0; in.ok() && i < n; ++i) {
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
    for (quint32 n = in.count(kMinTextRecord), i = 0; in.ok() && i < n; ++i) {
        GridFile::Text t;
        t.col = in.int32();
        t.row = in.int32();
        t.text = in.text();
        if (!validCol(t.col) || !validRow(t.row) || t.text.empty())
            in.fail(QStringLiteral("the grid file holds a cell outside the grid"));
        f.texts.push_back(std::move(t));
    }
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
    for (const auto& t : f.texts) sheet.setText(t.col, t.row, t.text);
    sheet.ClearSelection();
}

bool loadSheetFromBytes(const QByteArray& bytes, grid::Sheet& sheet, QString* error) {
    const std::optional<GridFile> file = parseGridFile(bytes, error);
    if (!file) return false;
    applyGridFile(*file, sheet);
    return true;
}

}  // namespace tarvo::gridio
