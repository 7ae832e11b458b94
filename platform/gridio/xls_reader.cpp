#include "platform/gridio/xls_reader.h"

#include <freexl.h>

#include <QFile>

#include "platform/numtext/numtext.h"

namespace tarvo::gridio {

namespace {

// The largest sheet any workbook format holds; a file claiming more is
// damaged.
constexpr unsigned int kMaxSheetRows = 1048576;
constexpr unsigned int kMaxSheetCols = 16384;

// Closes the workbook on every way out; the reader wants its close even
// after a failed open.
struct Workbook {
    const void* handle = nullptr;
    ~Workbook() {
        if (handle) freexl_close(handle);
    }
};

}  // namespace

bool readExcelFirstSheet(const QString& path, CellTable& table, QString* error) {
    auto fail = [error](const QString& text) {
        if (error) *error = text;
        return false;
    };
    Workbook book;
    const QByteArray name = QFile::encodeName(path);
    int rc = freexl_open(name.constData(), &book.handle);
    if (rc != FREEXL_OK)
        return fail(QStringLiteral("not a readable Excel workbook (code %1)").arg(rc));
    unsigned int sheets = 0;
    if (freexl_get_info(book.handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        return fail(QStringLiteral("the workbook holds no worksheet"));
    if (freexl_select_active_worksheet(book.handle, 0) != FREEXL_OK)
        return fail(QStringLiteral("the first worksheet cannot be read"));
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_worksheet_dimensions(book.handle, &rows, &cols) != FREEXL_OK)
        return fail(QStringLiteral("the first worksheet cannot be read"));
    if (rows > kMaxSheetRows || cols > kMaxSheetCols)
        return fail(QStringLiteral("the first worksheet claims more cells than a workbook holds"));

    CellTable out;
    out.rows.resize(rows);
    for (unsigned int r = 0; r < rows; ++r) {
        auto& row = out.rows[r];
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(book.handle, r, c, &cell) != FREEXL_OK)
                return fail(QStringLiteral("a cell of the first worksheet cannot be read"));
            std::string text;
            switch (cell.type) {
                case FREEXL_CELL_INT:
                    text = std::to_string(cell.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    text = numtext::formatGeneral(cell.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    if (cell.value.text_value) text = cell.value.text_value;
                    break;
                default:
                    break;
            }
            if (text.empty()) continue;
            if (row.size() <= c) row.resize(static_cast<std::size_t>(c) + 1);
            row[c] = std::move(text);
        }
    }
    table = std::move(out);
    return true;
}

}  // namespace tarvo::gridio
