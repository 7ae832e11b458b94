#include <freexl.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/gridio/xls_reader.h"
#include "platform/gridio/xls_writer.h"
#include "platform/numtext/numtext.h"

namespace tarvo::gridio {
namespace {

QString fixture(const char* name) {
    return QString::fromLocal8Bit(qgetenv("TARVO_FIXTURES")) + QStringLiteral("/excel/") +
           QString::fromUtf8(name);
}

TEST(XlsReader, ReadsTheFirstSheetOfEachFixture) {
    const struct {
        const char* file;
        std::size_t rows;
    } cases[] = {{"profiles.xls", 15},
                 {"ragged.xls", 5},
                 {"namesdemo.xls", 12},
                 {"corrupted_error.xls", 1501}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        CellTable t;
        QString error;
        ASSERT_TRUE(readExcelFirstSheet(fixture(c.file), t, &error)) << error.toStdString();
        EXPECT_EQ(t.rows.size(), c.rows);
    }
    CellTable profiles;
    ASSERT_TRUE(readExcelFirstSheet(fixture("profiles.xls"), profiles));
    EXPECT_EQ(profiles.width(), 13u);
    EXPECT_EQ(profiles.rows[0][0], "PROFIL");
    CellTable cyrillic;
    ASSERT_TRUE(readExcelFirstSheet(fixture("corrupted_error.xls"), cyrillic));
    EXPECT_EQ(cyrillic.rows[0][0], "ПРАЙС-ЛИСТ");
}

TEST(XlsReader, RefusesWhatIsNoWorkbook) {
    QTemporaryDir dir;
    const QString text = dir.filePath("plain.xls");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is not a workbook\n");
    f.close();
    for (const QString& path : {text, dir.filePath("missing.xls")}) {
        CellTable t;
        t.rows = {{"keep"}};
        QString error;
        EXPECT_FALSE(readExcelFirstSheet(path, t, &error));
        EXPECT_EQ(t.rows.size(), 1u);
    }
}

// Numbers come back as their general text, so a written "1.50" reads "1.5".
std::string expectedBack(const std::string& text) {
    if (const auto v = numtext::parseNumber(text)) return numtext::formatGeneral(*v);
    return text;
}

TEST(XlsWriter, ExportReadsBackThroughTheWorkbookReader) {
    CellTable t;
    t.rows = {{"번호", "측정값", "비고"},
              {"1", "10.25", "정상"},
              {"2", "-3.5e-7", ""},
              {"", "1.50", "a,b\t\"c\""}};
    // Enough distinct strings to spill the shared-string table into
    // continuation records, and one long string that is split across them.
    for (int i = 0; i < 1500; ++i)
        t.rows.push_back({std::to_string(i), "텍스트 " + std::to_string(i)});
    t.rows.push_back({"", std::string(6000, 'x') + "끝"});

    QTemporaryDir dir;
    const QString path = dir.filePath("export.xls");
    QString error;
    ASSERT_TRUE(saveExcelWorkbook(path, t, QStringLiteral("Tarvo 2.0"), &error))
        << error.toStdString();

    CellTable back;
    ASSERT_TRUE(readExcelFirstSheet(path, back, &error)) << error.toStdString();
    ASSERT_EQ(back.rows.size(), t.rows.size());
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        for (std::size_t c = 0; c < t.rows[r].size(); ++c) {
            SCOPED_TRACE(testing::Message() << r << "," << c);
            const std::string got = c < back.rows[r].size() ? back.rows[r][c] : std::string();
            EXPECT_EQ(got, expectedBack(t.rows[r][c]));
        }
    }

    // The sheet carries the name the export gives it.
    const void* handle = nullptr;
    ASSERT_EQ(freexl_open(QFile::encodeName(path).constData(), &handle), FREEXL_OK);
    const char* name = nullptr;
    EXPECT_EQ(freexl_get_worksheet_name(handle, 0, &name), FREEXL_OK);
    EXPECT_STREQ(name, "Tarvo 2.0");
    freexl_close(handle);
}

TEST(XlsWriter, RefusesWhatASheetCannotHold) {
    CellTable tooManyRows;
    tooManyRows.rows.resize(kXlsMaxRows + 1, {"1"});
    CellTable tooManyCols;
    tooManyCols.rows = {std::vector<std::string>(kXlsMaxCols + 1, "1")};
    CellTable tooLong;
    tooLong.rows = {{std::string(kXlsMaxTextLength + 1, 'x')}};
    for (const CellTable* t : {&tooManyRows, &tooManyCols, &tooLong}) {
        QString error;
        EXPECT_FALSE(buildExcelWorkbook(*t, QStringLiteral("Tarvo 2.0"), &error).has_value());
        EXPECT_FALSE(error.isEmpty());
    }
    CellTable fits;
    fits.rows.resize(kXlsMaxRows, {});
    fits.rows.back() = std::vector<std::string>(kXlsMaxCols, "");
    fits.rows.back().back() = "corner";
    EXPECT_TRUE(buildExcelWorkbook(fits, QStringLiteral("Tarvo 2.0")).has_value());
}

}  // namespace
}  // namespace tarvo::gridio
