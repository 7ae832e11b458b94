#include "app/document/data_exchange.h"

#include <QFileInfo>

#include "app/shell/bar_access.h"
#include "app/shell/tarvo_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/grid/sheet.h"
#include "platform/gridio/delimited_text.h"
#include "platform/gridio/xls_reader.h"
#include "platform/gridio/xls_writer.h"
#include "platform/ui/ui.h"

namespace tarvo::document {

namespace {

const QString kFilter = QStringLiteral(
    "MS Excel 2002/2003 파일(*.xls);;텍스트(탭으로 분리) 파일(*.txt);;텍스트 파일(*.txt)");
// Filter positions (from 0) of the formats; any other is comma-delimited text.
constexpr int kExcelFilter = 0;
constexpr int kTabFilter = 1;

const QString kResultTitle = QStringLiteral("결과 확인");
const QString kExcelImportFailed = QStringLiteral("MS Excel 파일을 열 수 없습니다");
const QString kTabImportFailed = QStringLiteral("텍스트(탭으로 분리) 파일을 열 수 없습니다");
const QString kTextImportFailed = QStringLiteral("텍스트 파일을 열 수 없습니다");
const QString kExcelExportFailed = QStringLiteral("MS Excel 파일로 저장할 수 없습니다");
const QString kTabExportFailed = QStringLiteral("텍스트(탭으로 분리) 파일로 저장할 수 없습니다");
const QString kTextExportFailed = QStringLiteral("텍스트 파일로 저장할 수 없습니다");
// The text file was read, but some of its bytes fitted no encoding.
const QString kSomeCharactersUnreadable =
    QStringLiteral("파일의 일부 문자를 읽을 수 없어 대체 문자로 표시했습니다");
const QString kReplaceQuestion = QStringLiteral(" 은 이미있습니다. 바꾸시겠습니까?");
const QString kExcelSheetName = QStringLiteral("Tarvo 2.0");
// The worksheet's extent after every import, and its font size.
constexpr int kImportedExtent = 1000000;
constexpr float kSheetFontSize = 8.25f;

void report(const QString& text) {
    ui::messageBox(text, kResultTitle, ui::Icon::Information, ui::Buttons::Ok);
}

// The worksheet's standard header layout and font, which an Excel import
// sets whether or not the workbook could be read.
void applyExcelImportLayout(grid::Sheet& sheet, const QString& fontName) {
    const std::string font = fontName.toStdString();
    const auto setFont = [&](int col, int row) {
        if (!font.empty()) sheet.setFont(col, row, font);
        sheet.setFontSize(col, row, kSheetFontSize);
    };
    sheet.setColHeadersAutoText(grid::kAutoTextNumbers);
    setFont(grid::kAll, grid::kAll);
    sheet.setColHeaderRows(2);
    sheet.setColHeadersAutoTextIndex(0);
    setFont(grid::kAll, grid::kHeaderRow2);
    setFont(grid::kHeaderCol, grid::kAll);
}

}  // namespace

void DataExchange::ImportDataFile() {
    ui::FileRequest request;
    request.filter = kFilter;
    request.dir = lastPath_.isEmpty() ? main_.fileDialogFolder() : lastPath_;
    request.selectedFilter = lastFilter_;
    const std::optional<ui::FileAnswer> answer = ui::backend().openFile(request);
    if (!answer || answer->path.isEmpty()) return;
    lastPath_ = answer->path;
    main_.noteFileUsed(answer->path);
    lastFilter_ = answer->selectedFilter;
    TarvoDoc* doc = main_.activeWorkSheet();
    if (!doc) return;
    grid::Sheet& sheet = doc->sheet();

    // The file is read completely before the worksheet changes; a file that
    // cannot be read leaves the cells as they were.
    gridio::CellTable table;
    if (answer->selectedFilter == kExcelFilter) {
        const bool ok = gridio::readExcelFirstSheet(answer->path, table);
        if (ok) gridio::replaceDataCells(sheet, table);
        applyExcelImportLayout(sheet, toolText(main_.TarvoMDI(), QStringLiteral("barFormat"),
                                               QStringLiteral("mnuFontName")));
        if (!ok) report(kExcelImportFailed);
    } else {
        const bool tab = answer->selectedFilter == kTabFilter;
        bool lossy = false;
        if (gridio::loadDelimitedFile(answer->path, QChar(tab ? gridio::kTab : gridio::kComma),
                                      table, nullptr, &lossy)) {
            gridio::replaceDataCells(sheet, table);
            if (lossy) report(kSomeCharactersUnreadable);
        } else {
            report(tab ? kTabImportFailed : kTextImportFailed);
        }
    }
    sheet.setMaxCols(kImportedExtent);
    sheet.setMaxRows(kImportedExtent);
}

void DataExchange::ExportDataFile() {
    ui::FileRequest request;
    request.filter = kFilter;
    request.dir = lastPath_.isEmpty() ? main_.fileDialogFolder() : lastPath_;
    request.selectedFilter = lastFilter_;
    const std::optional<ui::FileAnswer> answer = ui::backend().saveFile(request);
    if (!answer || answer->path.isEmpty()) return;
    lastPath_ = answer->path;
    main_.noteFileUsed(answer->path);
    lastFilter_ = answer->selectedFilter;
    TarvoDoc* doc = main_.activeWorkSheet();
    if (!doc) return;
    const QString& path = answer->path;
    if (QFileInfo::exists(path) &&
        ui::messageBox(path + kReplaceQuestion, QStringLiteral("확인"), ui::Icon::Warning,
                       ui::Buttons::YesNo) != ui::Answer::Yes) {
        return;
    }
    const grid::Sheet& sheet = doc->sheet();
    // Both formats are written from the sheet's stored cells alone, however
    // far apart they lie.
    if (answer->selectedFilter == kExcelFilter) {
        // A block larger than an Excel sheet is refused before it is copied.
        const bool fits = static_cast<std::size_t>(sheet.DataRowCnt()) <= gridio::kXlsMaxRows &&
                          static_cast<std::size_t>(sheet.DataColCnt()) <= gridio::kXlsMaxCols;
        if (!fits ||
            !gridio::saveExcelWorkbook(path, gridio::readDataCells(sheet), kExcelSheetName))
            report(kExcelExportFailed);
    } else {
        const bool tab = answer->selectedFilter == kTabFilter;
        if (!gridio::saveDelimitedFile(path, QChar(tab ? gridio::kTab : gridio::kComma),
                                       gridio::readDataCells(sheet)))
            report(tab ? kTabExportFailed : kTextExportFailed);
    }
}

}  // namespace tarvo::document
