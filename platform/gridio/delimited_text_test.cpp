#include "platform/gridio/delimited_text.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/grid/sheet.h"

namespace tarvo::gridio {
namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(DelimitedText, ParsesQuotesDelimitersAndLineEnds) {
    const struct {
        const char* text;
        char16_t delimiter;
        Rows rows;
    } cases[] = {
        {"a,b\r\nc,d\r\n", kComma, {{"a", "b"}, {"c", "d"}}},
        {"a\tb\nc\td", kTab, {{"a", "b"}, {"c", "d"}}},
        {"a,b\rc", kComma, {{"a", "b"}, {"c"}}},
        {"\"x,y\",z\n", kComma, {{"x,y", "z"}}},
        {"\"say \"\"hi\"\"\"\t2\n", kTab, {{"say \"hi\"", "2"}}},
        {"\"line1\r\nline2\",b\r\n", kComma, {{"line1\r\nline2", "b"}}},
        {"a,,c\n,\n", kComma, {{"a", "", "c"}, {"", ""}}},
        {"a\n\nb\n", kComma, {{"a"}, {""}, {"b"}}},
        {"5\"x,y", kComma, {{"5\"x", "y"}}},  // a quote inside a plain field is kept
        {"", kComma, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseDelimited(QString::fromUtf8(c.text), QChar(c.delimiter)).rows, c.rows);
    }
}

TEST(DelimitedText, QuotesOnlyFieldsThatNeedIt) {
    CellTable t;
    t.rows = {{"plain", "a,b", "tab\there", "q\"uote", "two\nlines", ""}};
    EXPECT_EQ(formatDelimited(t, QChar(kComma)),
              QString::fromUtf8("plain,\"a,b\",tab\there,\"q\"\"uote\",\"two\nlines\",\r\n"));
    EXPECT_EQ(formatDelimited(t, QChar(kTab)),
              QString::fromUtf8("plain\ta,b\t\"tab\there\"\t\"q\"\"uote\"\t\"two\nlines\"\t\r\n"));
}

TEST(DelimitedText, FilesRoundTripInBothFormats) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CellTable t;
    t.rows = {
        {"번호", "값, 단위", "메모"}, {"1", "10.25", "\"인용\"\r\n다음 줄"}, {"2", "", "tab\tin"}};
    for (const char16_t d : {kTab, kComma}) {
        const QString path = dir.filePath(d == kTab ? "t.txt" : "c.txt");
        ASSERT_TRUE(saveDelimitedFile(path, QChar(d), t));
        CellTable back;
        ASSERT_TRUE(loadDelimitedFile(path, QChar(d), back));
        EXPECT_EQ(back.rows, t.rows);
    }
    CellTable none;
    EXPECT_FALSE(loadDelimitedFile(dir.filePath("missing.txt"), QChar(kTab), none));
}

TEST(DelimitedText, ReadsUtf8WithOrWithoutBomAndFallsBackToCp949) {
    // "가나,다" in CP949: 가 B0A1, 나 B3AA, 다 B4D9.
    const QByteArray cp949("\xB0\xA1\xB3\xAA,\xB4\xD9\r\n");
    const QString expected = QString::fromUtf8("가나,다\r\n");
    EXPECT_EQ(decodeText(cp949), expected);
    EXPECT_EQ(decodeText(expected.toUtf8()), expected);
    EXPECT_EQ(decodeText(QByteArray("\xEF\xBB\xBF") + expected.toUtf8()), expected);
    EXPECT_EQ(parseDelimited(decodeText(cp949), QChar(kComma)).rows, (Rows{{"가나", "다"}}));
}

TEST(CellTable, ReadsTheDataBlockAndReplacesIt) {
    grid::Sheet s;
    s.setText(1, 1, "a");
    s.setText(3, 2, "c");
    s.setText(1, grid::kHeaderRow2, "title");
    EXPECT_EQ(readDataCells(s).rows, (Rows{{"a", "", ""}, {"", "", "c"}}));

    CellTable t;
    t.rows = {{"x"}, {"", "y"}};
    replaceDataCells(s, t);
    EXPECT_EQ(s.text(1, 1), "x");
    EXPECT_EQ(s.text(2, 2), "y");
    EXPECT_EQ(s.text(3, 2), "");
    EXPECT_EQ(s.text(1, grid::kHeaderRow2), "title");
}

}  // namespace
}  // namespace tarvo::gridio
