// The grid's own file: parsed, then written into a worksheet. The input is the
// file's payload: the header with its checksum is put in front.
#include <QByteArrayView>
#include <cstdint>

#include "fuzz/accept.h"
#include "fuzz/own_format.h"
#include "platform/grid/sheet.h"
#include "platform/gridio/grid_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = tarvo::fuzz::withHeader(
        tarvo::gridio::kGridFileMagic, tarvo::gridio::kGridFileVersion,
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    tarvo::grid::Sheet sheet;
    QString error;
    const bool read = tarvo::gridio::loadSheetFromBytes(bytes, sheet, &error);
    tarvo::fuzz::expectAccepted(size, read, error.toStdString());
    return 0;
}
