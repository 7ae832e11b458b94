#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "platform/gridio/delimited_text.h"
#include "platform/gridio/xls_reader.h"
#include "platform/gridio/xls_writer.h"
#include "platform/numtext/numtext.h"

namespace tarvo::gridio {
namespace {

using Rows = CellTable::Rows;

QString fixture(const char* name) {
    return QString::fromLocal8Bit(qgetenv("TARVO_FIXTURES")) + QStringLiteral("/excel/") +
           QString::fromUtf8(name);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// --- Workbooks built record by record --------------------------------------

std::string le16(unsigned v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
}
std::string le32(std::uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }
std::string f64(double v) {
    std::string out(8, '\0');
    std::memcpy(out.data(), &v, 8);
    return out;
}
std::string record(unsigned type, const std::string& body) {
    return le16(type) + le16(static_cast<unsigned>(body.size())) + body;
}
// A string with a 16-bit length, its characters one byte each.
std::string narrow(const std::string& s) {
    return le16(static_cast<unsigned>(s.size())) + '\0' + s;
}
std::string cell(unsigned row, unsigned col, unsigned xf = 15) {
    return le16(row) + le16(col) + le16(xf);
}
std::string bof(unsigned version, unsigned kind) {
    return record(0x0809, le16(version) + le16(kind) + std::string(12, '\0'));
}
const std::string kEofRecord = record(0x000A, "");

// A workbook stream: the globals (BOF, `globals`, the sheet list, the shared
// strings, EOF), then each sheet's records between its own BOF and EOF. The
// sheet list's offsets are filled in.
struct Book {
    std::string globals;
    std::vector<std::string> strings;
    std::vector<std::pair<int, std::string>> sheets;  // sheet type, records
    unsigned version = 0x0600;

    std::string stream() const {
        std::string sst = le32(static_cast<std::uint32_t>(strings.size())) +
                          le32(static_cast<std::uint32_t>(strings.size()));
        for (const std::string& s : strings) sst += narrow(s);
        std::string head = bof(version, 0x0005) + globals;
        const std::size_t sheetList = head.size();
        for (const auto& [type, records] : sheets)
            head += record(0x0085, le32(0) + '\0' + static_cast<char>(type) + '\x01' + '\0' + "S");
        head += record(0x00FC, sst) + kEofRecord;
        std::string out = head;
        std::size_t at = sheetList;
        for (const auto& [type, records] : sheets) {
            const std::string offset = le32(static_cast<std::uint32_t>(out.size()));
            out.replace(at + 4, 4, offset);
            at += 4 + 9;  // the sheet list record of a one-letter name
            out += bof(0x0600, type == 0 ? 0x0010 : 0x0020) + records + kEofRecord;
        }
        return out;
    }
};

// The stream in a compound file under the name "Workbook".
QByteArray compound(const std::string& stream, const char* name = "Workbook") {
    gsf_init();
    GsfOutput* memory = gsf_output_memory_new();
    GsfOutfile* ole = gsf_outfile_msole_new(memory);
    GsfOutput* child = gsf_outfile_new_child(ole, name, FALSE);
    gsf_output_write(child, stream.size(), reinterpret_cast<const guint8*>(stream.data()));
    gsf_output_close(child);
    g_object_unref(child);
    gsf_output_close(GSF_OUTPUT(ole));
    g_object_unref(ole);
    const QByteArray bytes(
        reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory))),
        static_cast<qsizetype>(gsf_output_size(memory)));
    g_object_unref(memory);
    return bytes;
}

// The workbook stream of a compound file.
std::string workbookStream(const QByteArray& file) {
    gsf_init();
    GsfInput* input =
        gsf_input_memory_new(reinterpret_cast<const guint8*>(file.constData()), file.size(), FALSE);
    GsfInfile* ole = gsf_infile_msole_new(input, nullptr);
    std::string out;
    if (ole) {
        GsfInput* stream = gsf_infile_child_by_name(ole, "Workbook");
        if (stream) {
            const auto size = static_cast<std::size_t>(gsf_input_size(stream));
            const guint8* data = gsf_input_read(stream, size, nullptr);
            if (data) out.assign(reinterpret_cast<const char*>(data), size);
            g_object_unref(stream);
        }
        g_object_unref(ole);
    }
    g_object_unref(input);
    return out;
}

std::optional<Rows> read(const std::string& stream, QString* error = nullptr) {
    CellTable t;
    if (!readExcelFirstSheetFromBytes(compound(stream), t, error)) return std::nullopt;
    return t.toRows();
}

// --- Fixtures written by spreadsheet programs --------------------------------

TEST(XlsReader, ReadsTheFirstSheetOfEachFixture) {
    const struct {
        const char* file;
        std::size_t rows, cols;
        std::size_t row, col;
        const char* text;
    } cases[] = {{"profiles.xls", 15, 13, 0, 0, "PROFIL"},
                 {"ragged.xls", 5, 4, 1, 1, "e"},
                 // Its one cell is a formula; the stored result is what shows.
                 {"namesdemo.xls", 12, 1, 11, 0, "42"},
                 // Formatted empty cells reach row 1501; the data ends at 17.
                 {"corrupted_error.xls", 17, 7, 0, 0, "ПРАЙС-ЛИСТ"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        CellTable t;
        QString error;
        ASSERT_TRUE(readExcelFirstSheet(fixture(c.file), t, &error)) << error.toStdString();
        EXPECT_EQ(t.rowCount(), c.rows);
        EXPECT_EQ(t.width(), c.cols);
        EXPECT_EQ(t.toRows()[c.row][c.col], c.text);
    }
}

// Numbers, texts, truth values and an error, each computed by a formula:
// what the spreadsheet program itself shows for them.
TEST(XlsReader, FormulaCellsGiveTheirStoredResults) {
    CellTable book;
    QString error;
    ASSERT_TRUE(readExcelFirstSheet(fixture("formulas.xls"), book, &error)) << error.toStdString();
    CellTable shown;
    ASSERT_TRUE(loadDelimitedFile(fixture("formulas.csv"), QChar(kComma), shown));
    EXPECT_EQ(book.toRows(), shown.toRows());
}

// Texts longer than one record, continued over several, with and without a
// switch between one- and two-byte characters at the breaks.
TEST(XlsReader, ReadsLongTextsWhole) {
    CellTable ascii;
    ASSERT_TRUE(readExcelFirstSheet(fixture("long_text_ascii.xls"), ascii));
    ASSERT_EQ(ascii.cells.size(), 1u);
    EXPECT_EQ(ascii.cells[0].text.size(), 20000u);
    EXPECT_EQ(ascii.cells[0].text.find_first_not_of('a'), std::string::npos);

    CellTable korean;
    ASSERT_TRUE(readExcelFirstSheet(fixture("long_text_korean.xls"), korean));
    const Rows rows = korean.toRows();
    ASSERT_EQ(rows.size(), 2u);
    const QString longText = QString::fromStdString(rows[0][0]);
    EXPECT_EQ(longText.size(), 12000);
    EXPECT_EQ(longText.count(QStringLiteral("가")), 12000);
    EXPECT_EQ(rows[0][1], "1");
    EXPECT_EQ(rows[1], (std::vector<std::string>{"short", "2"}));
}

// --- Records one by one -----------------------------------------------------

TEST(XlsReader, ReadsEachKindOfCellRecord) {
    const auto rk = [](std::uint32_t v) { return le32(v); };
    Book book;
    book.strings = {"shared", "second"};
    // Cell formats 0..17: 16 shows dates (built-in 14), 17 a custom format.
    for (int i = 0; i < 18; ++i)
        book.globals += record(0x00E0, le16(0) +
                                           le16(i == 16   ? 14
                                                : i == 17 ? 164
                                                          : 0) +
                                           std::string(16, '\0'));
    book.globals += record(0x041E, le16(164) + narrow("yyyy-mm-dd hh:mm"));
    std::string sheet;
    sheet += record(0x0203, cell(0, 0) + f64(1.5));               // NUMBER
    sheet += record(0x027E, cell(0, 1) + rk((1234u << 2) | 2u));  // RK integer
    sheet += record(0x027E, cell(0, 2) + rk((1234u << 2) | 3u));  // RK integer / 100
    sheet += record(0x00BD, le16(1) + le16(0) + le16(15) + rk((7u << 2) | 2u) + le16(15) +
                                rk(static_cast<std::uint32_t>(-3) << 2 | 2u) + le16(1));  // MULRK
    sheet += record(0x00FD, cell(2, 0) + le32(1));          // LABELSST
    sheet += record(0x0204, cell(2, 1) + narrow("label"));  // LABEL
    sheet += record(0x0201, cell(2, 2));                    // BLANK
    sheet += record(0x0205, cell(3, 0) + '\x01' + '\0');    // BOOLERR true
    sheet += record(0x0205, cell(3, 1) + '\x07' + '\x01');  // BOOLERR #DIV/0!
    // FORMULA: a number, a truth value, an error, and a text in STRING.
    const std::string rest = le16(0) + le32(0) + le16(0);
    sheet += record(0x0006, cell(4, 0) + f64(0.25) + rest);
    sheet += record(0x0006, cell(4, 1) + std::string("\x01\0\x00\0\0\0\xFF\xFF", 8) + rest);
    sheet += record(0x0006, cell(4, 2) + std::string("\x02\0\x2A\0\0\0\xFF\xFF", 8) + rest);
    sheet += record(0x0006, cell(4, 3) + std::string("\0\0\0\0\0\0\xFF\xFF", 8) + rest);
    // The formula's text runs on into a CONTINUE record, there in two-byte
    // characters.
    sheet += record(0x0207, le16(4) + '\0' + "ab") + record(0x003C, std::string("\x01"
                                                                                "c\0d\0",
                                                                                5));
    sheet += record(0x0203, cell(5, 0, 16) + f64(45121.0));   // a date
    sheet += record(0x0203, cell(5, 1, 17) + f64(45121.75));  // date and time
    // Out of order, and one address twice: the later one counts.
    sheet += record(0x0203, cell(6, 1) + f64(2));
    sheet += record(0x0203, cell(6, 0) + f64(1));
    sheet += record(0x0203, cell(6, 1) + f64(3));
    // A chart embedded in the sheet: its records are no cells.
    sheet += bof(0x0600, 0x0020) + record(0x0203, cell(9, 9) + f64(9)) + kEofRecord;
    book.sheets = {{2, record(0x0203, cell(0, 0) + f64(99))}, {0, sheet}};

    QString error;
    const std::optional<Rows> rows = read(book.stream(), &error);
    ASSERT_TRUE(rows.has_value()) << error.toStdString();
    EXPECT_EQ(*rows, (Rows{{"1.5", "1234", "12.34", ""},
                           {"7", "-3", "", ""},
                           {"second", "label", "", ""},
                           {"1", "#DIV/0!", "", ""},
                           {"0.25", "0", "#N/A", "abcd"},
                           {"2023-07-14", "2023-07-14 18:00:00", "", ""},
                           {"1", "3", "", ""}}));
}

TEST(XlsReader, RefusesDamagedWorkbooksAndKeepsTheTable) {
    Book good;
    good.strings = {"a", "b"};
    good.sheets = {{0, record(0x00FD, cell(0, 0) + le32(1)) + record(0x0203, cell(1, 0) + f64(2))}};
    const std::string stream = good.stream();
    ASSERT_TRUE(read(stream).has_value());
    const std::size_t sheetStart = stream.find(bof(0x0600, 0x0010));

    std::vector<std::pair<std::string, std::string>> cases;
    // Cut anywhere before the sheet's end.
    for (std::size_t n : {std::size_t{0}, std::size_t{3}, std::size_t{20}, sheetStart - 2,
                          sheetStart + 10, stream.size() - 1, stream.size() - 4})
        cases.emplace_back("cut at " + std::to_string(n), stream.substr(0, n));
    {
        std::string s = stream;  // a record longer than what is left
        s.replace(sheetStart + 22, 2, le16(0xFFF0));
        cases.emplace_back("record past the end", s);
    }
    {
        Book b = good;  // a shared string that is not there
        b.sheets = {{0, record(0x00FD, cell(0, 0) + le32(7))}};
        cases.emplace_back("shared string index", b.stream());
    }
    {
        Book b = good;  // a shared string longer than its record
        b.strings = {std::string(300, 'x')};
        std::string s = b.stream();
        s.replace(s.find(narrow(std::string(300, 'x'))), 2, le16(5000));
        cases.emplace_back("shared string cut", s);
    }
    {
        std::string s = stream;                  // the sheet list points past the stream
        s.replace(20 + 4, 4, le32(0x7FFFFFF0));  // behind the globals' BOF
        cases.emplace_back("sheet offset", s);
    }
    {
        Book b = good;
        b.globals = record(0x002F, std::string(54, '\x11'));
        cases.emplace_back("password", b.stream());
    }
    {
        Book b = good;
        b.version = 0x0500;
        cases.emplace_back("older format", b.stream());
    }
    {
        Book b = good;
        b.sheets = {{2, ""}};
        cases.emplace_back("no worksheet", b.stream());
    }
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        CellTable t = CellTable::fromRows({{"keep"}});
        QString error;
        EXPECT_FALSE(readExcelFirstSheetFromBytes(compound(bytes), t, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(t.toRows(), (Rows{{"keep"}}));
    }
    // A file whose stream is not the workbook, and files that are no
    // compound file at all.
    CellTable t;
    EXPECT_FALSE(readExcelFirstSheetFromBytes(compound(stream, "Book"), t));
    const QByteArray file = compound(stream);
    for (qsizetype n : {qsizetype{0}, qsizetype{100}, qsizetype{600}, file.size() / 2})
        EXPECT_FALSE(readExcelFirstSheetFromBytes(file.left(n), t)) << n;
    QTemporaryDir dir;
    const QString text = dir.filePath("plain.xls");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is not a workbook\n");
    f.close();
    EXPECT_FALSE(readExcelFirstSheet(text, t));
    EXPECT_FALSE(readExcelFirstSheet(dir.filePath("missing.xls"), t));
}

// --- Our own workbooks -------------------------------------------------------

// Numbers come back as their general text, so a written "1.50" reads "1.5".
std::string expectedBack(const std::string& text) {
    if (const auto v = numtext::parseNumber(text)) return numtext::formatGeneral(*v);
    return text;
}

TEST(XlsWriter, ExportReadsBackThroughTheWorkbookReader) {
    Rows rows = {{"번호", "측정값", "비고"},
                 {"1", "10.25", "정상"},
                 {"2", "-3.5e-7", ""},
                 {"", "1.50", "a,b\t\"c\""}};
    // Enough distinct strings to spill the shared-string table into
    // continuation records, and long texts split across them.
    for (int i = 0; i < 1500; ++i)
        rows.push_back({std::to_string(i), "텍스트 " + std::to_string(i)});
    rows.push_back({"", std::string(6000, 'x') + "끝"});
    // Two cells of 8,300 characters each, one of them Korean.
    rows.push_back({std::string(8300, 'L'), ""});
    std::string korean;
    for (int i = 0; i < 8300; ++i) korean += "측";
    rows.push_back({"", "", korean});

    QTemporaryDir dir;
    const QString path = dir.filePath("export.xls");
    QString error;
    ASSERT_TRUE(
        saveExcelWorkbook(path, CellTable::fromRows(rows), QStringLiteral("Tarvo 2.0"), &error))
        << error.toStdString();

    CellTable back;
    ASSERT_TRUE(readExcelFirstSheet(path, back, &error)) << error.toStdString();
    const Rows got = back.toRows();
    ASSERT_EQ(got.size(), rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            SCOPED_TRACE(testing::Message() << r << "," << c);
            EXPECT_EQ(got[r][c], expectedBack(rows[r][c]));
        }
    }
    // The sheet carries the name the export gives it.
    const std::string stream = workbookStream(readFile(path));
    const std::u16string name = u"Tarvo 2.0";
    EXPECT_NE(stream.find(std::string(reinterpret_cast<const char*>(name.data()), name.size() * 2)),
              std::string::npos);
}

TEST(XlsWriter, RefusesWhatASheetCannotHold) {
    const CellTable tooManyRows{{{kXlsMaxRows, 0, "1"}}};
    const CellTable tooManyCols{{{0, kXlsMaxCols, "1"}}};
    const CellTable tooLong{{{0, 0, std::string(kXlsMaxTextLength + 1, 'x')}}};
    for (const CellTable* t : {&tooManyRows, &tooManyCols, &tooLong}) {
        QString error;
        EXPECT_FALSE(buildExcelWorkbook(*t, QStringLiteral("Tarvo 2.0"), &error).has_value());
        EXPECT_FALSE(error.isEmpty());
    }
    const CellTable corner{{{kXlsMaxRows - 1, kXlsMaxCols - 1, "corner"}}};
    EXPECT_TRUE(buildExcelWorkbook(corner, QStringLiteral("Tarvo 2.0")).has_value());
}

}  // namespace
}  // namespace tarvo::gridio
