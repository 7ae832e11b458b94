#include "app/document/db_import.h"

#include "app/document/db_table_list_field.h"
#include "app/shell/tarvo_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/grid/sheet.h"
#include "platform/gridio/access_reader.h"
#include "platform/ui/ui.h"

namespace tarvo::document {

namespace {

const QString kDialogTitle = QStringLiteral("MS Access Database 파일 열기");
const QString kFilter = QStringLiteral("MS Access Database 파일(*.mdb)");
// The boxes of this command carry the program's title.
const QString kBoxTitle = QStringLiteral("Tarvo 2.0");
const QString kConnected = QStringLiteral("데이터베이스 연결 성공");
const QString kCancelled = QStringLiteral("데이터베이스 연결 취소");
const QString kFailed = QStringLiteral("데이터베이스 연결 실패");
const QString kChoiceCancelled = QStringLiteral("변수 선택이 취소되었습니다");
// DlgParam1 after the table choice.
constexpr double kTableChosen = -1;
constexpr double kChoiceCancelledCode = -2;

void tell(const QString& text) { ui::messageBox(text, kBoxTitle, ui::Icon::None, ui::Buttons::Ok); }

}  // namespace

void loadAccessTable(grid::Sheet& sheet, const gridio::AccessTable& table) {
    gridio::replaceDataCells(sheet, table.rows);
    // The field names become the titles of their columns; every other title
    // is emptied, and the first header row shows the column numbers.
    sheet.setColHeaderRows(2);
    sheet.ClearRange(grid::kAll, grid::kHeaderRow1, grid::kAll, grid::kHeaderRow2, true);
    for (std::size_t c = 0;
         c < table.fields.size() && c < static_cast<std::size_t>(grid::kMaxExtent); ++c) {
        sheet.setText(static_cast<int>(c + 1), grid::kHeaderRow2, table.fields[c]);
    }
    sheet.setColHeadersAutoText(grid::kAutoTextNumbers);
    sheet.setColHeadersAutoTextIndex(0);
}

void DatabaseImport::DBConnect() {
    ui::FileRequest request;
    request.title = kDialogTitle;
    request.filter = kFilter;
    request.dir = main_.fileDialogFolder();
    const std::optional<ui::FileAnswer> answer = ui::backend().openFile(request);
    if (!answer || answer->path.isEmpty()) return;
    main_.noteFileUsed(answer->path);
    TarvoDoc* doc = main_.activeWorkSheet();
    if (!doc) return;

    ClassModule& state = main_.state();
    const std::optional<QStringList> tables = gridio::listAccessTables(answer->path);
    if (!tables || tables->isEmpty()) {
        tell(kFailed);
        return;
    }
    DBTableListField dialog(*tables, &main_);
    if (ui::execModal(dialog) != QDialog::Accepted) {
        // The cancel button and the close box alike.
        main_.AppendSessionText(kChoiceCancelled);
        state.DlgParam1 = kChoiceCancelledCode;
        tell(kCancelled);
        return;
    }
    state.DlgParam1 = kTableChosen;
    tableName_ = dialog.selectedTable();

    // The table is read completely before the worksheet changes.
    gridio::AccessTable table;
    if (!gridio::readAccessTable(answer->path, tableName_, table)) {
        tell(kFailed);
        return;
    }
    loadAccessTable(doc->sheet(), table);
    tell(kConnected);
}

}  // namespace tarvo::document
