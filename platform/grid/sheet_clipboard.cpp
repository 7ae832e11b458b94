/*
 * Moves the selected block between the sheet and the system clipboard as text. Copy sets the
 * clipboard only when the sheet returns text for the block; cut clears the block only after that
 * copy succeeds; paste hands the clipboard's text, as UTF-8, to the sheet at the block's top-left
 * cell.
 */
#include "platform/grid/sheet_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <optional>
#include <string>

#include "platform/grid/sheet.h"

namespace tarvo::grid {

namespace {

// The first of two corners, "all" standing for 1.
int firstOf(int a, int b) {
    // Corners 5 and 3 give 3, a corner of 0 is raised to 1, and kAll on either side starts the
    // paste at 1.
    if (a == kAll || b == kAll) return 1;
    return std::max(1, std::min(a, b));
}

}  // namespace

bool ClipboardCopy(const Sheet& sheet) {
    const std::optional<std::string> text = sheet.blockText(
        sheet.SelBlockCol(), sheet.SelBlockRow(), sheet.SelBlockCol2(), sheet.SelBlockRow2());
    if (!text) return false;
    QGuiApplication::clipboard()->setText(QString::fromStdString(*text));
    return true;
}

bool ClipboardCut(Sheet& sheet) {
    if (!ClipboardCopy(sheet)) return false;
    sheet.ClearRange(sheet.SelBlockCol(), sheet.SelBlockRow(), sheet.SelBlockCol2(),
                     sheet.SelBlockRow2(), true);
    return true;
}

bool ClipboardPaste(Sheet& sheet) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) return false;
    const QByteArray text = data->text().toUtf8();
    if (text.isEmpty()) return false;
    const int col = firstOf(sheet.SelBlockCol(), sheet.SelBlockCol2());
    const int row = firstOf(sheet.SelBlockRow(), sheet.SelBlockRow2());
    sheet.pasteText(col, row,
                    std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    return true;
}

}  // namespace tarvo::grid
