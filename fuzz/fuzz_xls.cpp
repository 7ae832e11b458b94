// Workbooks (.xls): the compound file, the workbook stream and its records,
// and the worksheet the cells are written into.
#include <QByteArrayView>
#include <cstdint>

#include "fuzz/accept.h"
#include "platform/grid/sheet.h"
#include "platform/gridio/xls_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tarvo::gridio::CellTable table;
    QString error;
    const bool read = tarvo::gridio::readExcelFirstSheetFromBytes(
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), table,
        &error);
    tarvo::fuzz::expectAccepted(size, read, error.toStdString());
    if (read) {
        tarvo::grid::Sheet sheet;
        tarvo::gridio::replaceDataCells(sheet, table);
    }
    return 0;
}
