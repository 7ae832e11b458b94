/*
 * Tests delimited text: parsing quotes, delimiters and every line-end form; quoting only where
 * needed when writing; round trips through files in both formats; choosing the encoding; and
 * moving cells between a sheet and a CellTable. Results are mostly compared through toRows, which
 * pads each row to the table's width, so a test shows empty strings where the table itself holds
 * no cell.
 */
#include "platform/gridio/delimited_text.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/grid/sheet.h"

namespace tarvo::gridio {
namespace {

using Rows = CellTable::Rows;

// toRows pads rows: "a,b\rc" gives {"c",""}, while the all-empty row of ",\n" adds no cell and so
// no row.
TEST(DelimitedText, ParsesQuotesDelimitersAndLineEnds) {
    const struct {
        const char* text;
        char16_t delimiter;
        Rows rows;
    } cases[] = {
        {"a,b\r\nc,d\r\n", kComma, {{"a", "b"}, {"c", "d"}}},
        {"a\tb\nc\td", kTab, {{"a", "b"}, {"c", "d"}}},
        {"a,b\rc", kComma, {{"a", "b"}, {"c", ""}}},
        {"\"x,y\",z\n", kComma, {{"x,y", "z"}}},
        {"\"say \"\"hi\"\"\"\t2\n", kTab, {{"say \"hi\"", "2"}}},
        {"\"line1\r\nline2\",b\r\n", kComma, {{"line1\r\nline2", "b"}}},
        {"a,,c\n,\n", kComma, {{"a", "", "c"}}},
        {"a\n\nb\n", kComma, {{"a"}, {""}, {"b"}}},
        {",\n,,x", kComma, {{"", "", ""}, {"", "", "x"}}},
        {"5\"x,y", kComma, {{"5\"x", "y"}}},  // a quote inside a plain field is kept
        {"", kComma, {}},
        {"\"ab\"cd,\"\"\n", kComma, {{"abcd"}}},  // text after the closing quote joins it
        {"\"a\"\"\"\"b\",\"\"\"\"\n", kComma, {{"a\"\"b", "\""}}},
        {"측정,\"값,1\",é\n", kComma, {{"측정", "값,1", "é"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseDelimited(QString::fromUtf8(c.text), QChar(c.delimiter)).toRows(), c.rows);
    }
}

// A field's text is what QString::toStdString gives for it, a lone surrogate half included.
TEST(DelimitedText, FieldTextsAreTheirUtf8) {
    // Both the lone high half and the whole emoji pair are surrogate units, so those two fields
    // take fieldText's toStdString path, while "plain" is copied byte by byte.
    QString text = QStringLiteral("a");
    text += QChar(0xD800);
    text += QStringLiteral(",\U0001F600x,plain\n");
    const CellTable table = parseDelimited(text, QChar(kComma));
    ASSERT_EQ(table.cells.size(), 3u);
    QString first = QStringLiteral("a");
    first += QChar(0xD800);
    EXPECT_EQ(table.cells[0].text, first.toStdString());
    EXPECT_EQ(table.cells[1].text, QStringLiteral("\U0001F600x").toStdString());
    EXPECT_EQ(table.cells[2].text, "plain");
}

// The trailing empty field is dropped by fromRows, so no delimiter ends the row; a tab is quoted
// only under the tab delimiter and a comma only under the comma one.
TEST(DelimitedText, QuotesOnlyFieldsThatNeedItAndWritesRowsUpToTheirLastCell) {
    const CellTable t =
        CellTable::fromRows({{"plain", "a,b", "tab\there", "q\"uote", "two\nlines", ""}});
    EXPECT_EQ(formatDelimited(t, QChar(kComma)),
              QByteArray("plain,\"a,b\",tab\there,\"q\"\"uote\",\"two\nlines\"\r\n"));
    EXPECT_EQ(formatDelimited(t, QChar(kTab)),
              QByteArray("plain\ta,b\t\"tab\there\"\t\"q\"\"uote\"\t\"two\nlines\"\r\n"));
    // Empty rows and columns between cells are line ends and delimiters.
    const CellTable sparse{{{0, 1, "a"}, {3, 0, "b"}, {3, 3, "c"}}};
    // Traced: a delimiter then "a", three line ends closing row 0 and passing empty rows 1 and 2,
    // then "b", two delimiters to column 3, "c" and a last line end.
    EXPECT_EQ(formatDelimited(sparse, QChar(kComma)), QByteArray(",a\r\n\r\n\r\nb,,,c\r\n"));
}

// The rows hold Korean text, a comma, quotes, a CR LF and a tab inside fields; the empty middle
// field survives because a later column in its row holds text.
TEST(DelimitedText, FilesRoundTripInBothFormats) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Rows rows = {
        {"번호", "값, 단위", "메모"}, {"1", "10.25", "\"인용\"\r\n다음 줄"}, {"2", "", "tab\tin"}};
    const CellTable t = CellTable::fromRows(rows);
    for (const char16_t d : {kTab, kComma}) {
        const QString path = dir.filePath(d == kTab ? "t.txt" : "c.txt");
        ASSERT_TRUE(saveDelimitedFile(path, QChar(d), t));
        CellTable back;
        ASSERT_TRUE(loadDelimitedFile(path, QChar(d), back));
        EXPECT_EQ(back.toRows(), rows);
    }
    CellTable none;
    EXPECT_FALSE(loadDelimitedFile(dir.filePath("missing.txt"), QChar(kTab), none));
}

// Writes the mark, then each 16-bit unit as its two bytes in the chosen order, stopping at the
// first zero unit.
QByteArray utf16(const char16_t* text, bool bigEndian) {
    QByteArray out(bigEndian ? "\xFE\xFF" : "\xFF\xFE");
    for (const char16_t* p = text; *p; ++p) {
        const char hi = static_cast<char>(*p >> 8), lo = static_cast<char>(*p & 0xFF);
        out.append(bigEndian ? hi : lo).append(bigEndian ? lo : hi);
    }
    return out;
}

// The cut case has an odd byte count, which decodeWith counts as lossy; the stray byte fits
// neither UTF-8 nor CP949, so the UTF-8 reading with a replacement character is kept.
TEST(DelimitedText, DecidesTheEncodingByMarkThenUtf8ThenCp949) {
    const QByteArray bom("\xEF\xBB\xBF");
    const struct {
        const char* what;
        QByteArray bytes;
        const char* text;
        bool lossy;
    } cases[] = {
        {"UTF-8", QByteArray("가나,다\r\n"), "가나,다\r\n", false},
        {"UTF-8 with its mark", bom + QByteArray("가나,다"), "가나,다", false},
        // 가 B0A1, 나 B3AA, 다 B4D9; 똠 8C63 and 햏 C164 lie outside the
        // older Korean code page and only its Windows form has them.
        {"CP949", QByteArray("\xB0\xA1\xB3\xAA,\xB4\xD9\r\n"), "가나,다\r\n", false},
        {"CP949 beyond the older code page", QByteArray("\x8C\x63\xC1\x64"), "똠햏", false},
        {"a UTF-8 mark before CP949", bom + QByteArray("\xB0\xA1,1"), "가,1", false},
        {"UTF-16 little-endian", utf16(u"측정\t1.5\r\n", false), "측정\t1.5\r\n", false},
        {"UTF-16 big-endian", utf16(u"측정\t1.5", true), "측정\t1.5", false},
        {"UTF-16 cut in a character", utf16(u"가", false) + QByteArray("\x41"), "가\uFFFD", true},
        // One stray byte makes the file neither: the rest stays UTF-8.
        {"a stray byte", QByteArray("가나\xFF다"), "가나\uFFFD다", true},
        {"nothing", QByteArray(), "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DecodedText decoded = decodeText(c.bytes);
        EXPECT_EQ(decoded.text, QString::fromUtf8(c.text));
        EXPECT_EQ(decoded.lossy, c.lossy);
    }
}

// setText takes the column first; the header-row cell and the column-0 cell fall outside the data
// cells, and "c" set before "b" still lands after it.
TEST(CellTable, ReadsTheStoredDataCellsAndReplacesThem) {
    grid::Sheet s;
    s.setText(1, 1, "a");
    s.setText(3, 2, "c");
    s.setText(2, 2, "b");
    s.setText(1, grid::kHeaderRow2, "title");
    s.setText(0, 5, "row header");
    EXPECT_EQ(readDataCells(s).toRows(), (Rows{{"a", "", ""}, {"", "b", "c"}}));

    // Replacing empties (3, 2) while the header-row text stays.
    replaceDataCells(s, CellTable::fromRows({{"x"}, {"", "y"}}));
    EXPECT_EQ(s.text(1, 1), "x");
    EXPECT_EQ(s.text(2, 2), "y");
    EXPECT_EQ(s.text(3, 2), "");
    EXPECT_EQ(s.text(1, grid::kHeaderRow2), "title");
}

TEST(CellTable, FarApartCellsCostNoMoreThanTheCells) {
    // Two cells spanning a million rows and a thousand columns: a dense copy
    // of that extent would take gigabytes.
    grid::Sheet s;
    s.setText(1, 1, "first");
    s.setText(1000, 1000000, "last");
    const CellTable t = readDataCells(s);
    // Sheet row 1000000 becomes table row 999999; just the two cells are stored.
    EXPECT_EQ(t.cells, (std::vector<CellTable::Cell>{{0, 0, "first"}, {999999, 999, "last"}}));
    EXPECT_EQ(t.rowCount(), 1000000u);
    EXPECT_EQ(t.width(), 1000u);

    const QByteArray text = formatDelimited(t, QChar(kComma));
    // One line end per row, a million in all; row 1 is empty, and the last row has 999 delimiters
    // before its cell.
    EXPECT_EQ(text.count("\r\n"), 1000000);
    EXPECT_TRUE(text.startsWith("first\r\n\r\n"));
    EXPECT_TRUE(text.endsWith("\r\n" + QByteArray(999, ',') + "last\r\n"));
}

}  // namespace
}  // namespace tarvo::gridio
