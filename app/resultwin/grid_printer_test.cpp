// The grid printer's page cut and print runs, on PDF output.
#include "app/resultwin/grid_printer.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QTemporaryDir>

#include "app/resultwin/test_page_texts.h"
#include "app/resultwin/test_pdf.h"
#include "platform/grid/sheet.h"

namespace tarvo {
namespace {

// A US Letter page at 96 dpi: 816 x 1056 pixels. Inside the margins (half an
// inch left and right, an inch top and bottom) 720 x 864 pixels remain: 50
// default rows (17 px) and 11 default columns (64 px) fit a page.
const QRectF kLetter96(0, 0, 816, 1056);
constexpr double kDpi96 = 96;

void fillBlock(grid::Sheet& sheet, int cols, int rows) {
    for (int c = 1; c <= cols; ++c)
        for (int r = 1; r <= rows; ++r) sheet.setText(c, r, std::to_string(c * 1000 + r));
}

TEST(GridPrinter, CutsDataDownTheRowsThenAcrossTheColumns) {
    grid::Sheet sheet;
    fillBlock(sheet, 15, 120);
    const GridPrintLayout lay = GridPrinter(sheet).layout(kLetter96, kDpi96);
    ASSERT_EQ(lay.pages.size(), 6u);  // 3 row bands x 2 column bands
    EXPECT_EQ(lay.pages[0].firstRow, 0);
    EXPECT_EQ(lay.pages[0].lastRow, 49);
    EXPECT_EQ(lay.pages[1].firstRow, 50);
    EXPECT_EQ(lay.pages[2].lastRow, 119);
    EXPECT_EQ(lay.pages[2].lastCol, 10);
    EXPECT_EQ(lay.pages[3].firstCol, 11);
    EXPECT_EQ(lay.pages[3].firstRow, 0);
    EXPECT_EQ(lay.pages[5].lastCol, 14);
}

TEST(GridPrinter, PrintsOnlyTheDataAreaAndSkipsHiddenColumns) {
    grid::Sheet sheet;
    sheet.setMaxCols(500);
    sheet.setMaxRows(5000);
    fillBlock(sheet, 12, 10);
    EXPECT_EQ(GridPrinter(sheet).layout(kLetter96, kDpi96).pages.size(), 2u);
    sheet.setColHidden(3, true);  // 11 columns left: one page wide
    const GridPrintLayout lay = GridPrinter(sheet).layout(kLetter96, kDpi96);
    EXPECT_EQ(lay.pages.size(), 1u);
    EXPECT_EQ(std::count(lay.cols.begin(), lay.cols.end(), 3), 0);

    grid::Sheet empty;
    EXPECT_TRUE(GridPrinter(empty).layout(kLetter96, kDpi96).pages.empty());
}

TEST(GridPrinter, AColumnWiderThanThePageGetsAPageOfItsOwn) {
    grid::Sheet sheet;
    fillBlock(sheet, 3, 2);
    sheet.setColWidth(2, 200);  // 1600 px
    EXPECT_EQ(GridPrinter(sheet).layout(kLetter96, kDpi96).pages.size(), 3u);
}

TEST(GridPrinter, PageRangeAppliesOnlyWhenItFits) {
    struct Range {
        int first, last, count;
        bool valid;
    };
    const Range ranges[] = {{1, 2, 5, true},  {2, 7, 5, false}, {0, 2, 5, false}, {2, 0, 5, false},
                            {3, 2, 5, false}, {5, 5, 5, true},  {1, 1, 0, false}};
    for (const Range& r : ranges) {
        SCOPED_TRACE(::testing::Message() << r.first << "-" << r.last << " of " << r.count);
        EXPECT_EQ(validPageRange(r.first, r.last, r.count), r.valid);
    }
}

TEST(GridPrinter, PrintRunWritesTheChosenPagesOrAll) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    grid::Sheet sheet;
    fillBlock(sheet, 4, 400);  // several pages whatever the paper
    const GridPrinter printer(sheet);

    auto run = [&](const QString& name, int first, int last) {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(dir.filePath(name));
        EXPECT_TRUE(printer.PrintSheet(pdf, first, last));
        return testing::pdfPageCount(dir.filePath(name));
    };
    QPrinter probe(QPrinter::HighResolution);
    probe.setOutputFormat(QPrinter::PdfFormat);
    const int pages = printer.PrintPageCount(probe);
    ASSERT_GE(pages, 5);
    EXPECT_EQ(run("all.pdf", 0, 0), pages);
    EXPECT_EQ(run("range.pdf", 2, 3), 2);
    EXPECT_EQ(run("beyond.pdf", 2, pages + 1), pages);
}

// Cells print as the window shows them: a left-aligned or centred text too wide for its cell runs
// on over the empty cells to its right; a text before a filled cell and a right-aligned number
// stay in their cell, the number showing its first digits.
TEST(GridPrinter, TextsRunOnOverEmptyCellsAsOnTheScreen) {
    grid::Sheet sheet;
    const std::string longText = " A : 길이 7 이상의 점이 한쪽에 연속해서 발생함";
    sheet.setText(1, 1, longText);
    sheet.setText(1, 2, longText);
    sheet.setTypeHAlign(1, 2, grid::kAlignCenter);
    sheet.setText(1, 3, longText);
    sheet.setText(2, 3, "x");
    sheet.setText(1, 4, "1234567890123456789012345");
    sheet.setTypeHAlign(1, 4, grid::kAlignRight);
    sheet.setText(6, 5, "end");  // the printed area reaches column 6

    constexpr int kDpi = 300;
    const GridPrinter printer(sheet);
    const GridPrintLayout lay = printer.layout(QRectF(0, 0, 8.5 * kDpi, 11 * kDpi), kDpi);
    const std::vector<testing::DrawnText> texts = testing::printedTexts(printer, kDpi);
    const double cellLeft = lay.content.left();
    const double cellRight = cellLeft + lay.colWidths[0];
    struct Row {
        bool whole = true;
        double left = 1e9, right = -1e9;
    };
    std::vector<Row> rows(5);
    for (const testing::DrawnText& t : texts) {
        double top = lay.content.top();
        std::size_t r = 0;
        while (r < rows.size() && t.rect.center().y() > top + lay.rowHeights[r])
            top += lay.rowHeights[r++];
        ASSERT_LT(r, rows.size()) << t.text.toStdString();
        rows[r].whole = rows[r].whole && t.whole();
        rows[r].left = std::min(rows[r].left, t.rect.left());
        rows[r].right = std::max(rows[r].right, t.rect.right());
    }
    for (std::size_t r : {0u, 1u}) {
        SCOPED_TRACE(r + 1);
        EXPECT_TRUE(rows[r].whole);
        EXPECT_GT(rows[r].right, cellRight);
        EXPECT_NEAR(rows[r].left, cellLeft, lay.colWidths[0] / 4);  // drawn from the cell's edge
    }
    EXPECT_FALSE(rows[2].whole);
    EXPECT_FALSE(rows[3].whole);
    EXPECT_NEAR(rows[3].left, cellLeft, lay.colWidths[0] / 4);
}

}  // namespace
}  // namespace tarvo
