// Delimited text files and pasted text: the encoding decision, both
// delimiters, and the worksheet the cells are written into.
#include <QByteArray>
#include <cstdint>
#include <string_view>

#include "fuzz/accept.h"
#include "platform/grid/sheet.h"
#include "platform/gridio/delimited_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const tarvo::gridio::DecodedText decoded = tarvo::gridio::decodeText(bytes);
    // Any bytes read as some text; only an empty file gives none.
    tarvo::fuzz::expectAccepted(size, !decoded.text.isEmpty(), "no text");
    for (const char16_t delimiter : {tarvo::gridio::kTab, tarvo::gridio::kComma}) {
        tarvo::grid::Sheet sheet;
        tarvo::gridio::replaceDataCells(
            sheet, tarvo::gridio::parseDelimited(decoded.text, QChar(delimiter)));
    }
    tarvo::grid::Sheet pasted;
    pasted.pasteText(3, 2, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
