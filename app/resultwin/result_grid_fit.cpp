#include "app/resultwin/result_grid_fit.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <deque>
#include <unordered_map>
#include <vector>

#include "platform/grid/font_map.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_header_view.h"
#include "platform/grid/sheet_view.h"
#include "platform/grid/text_run.h"

namespace tarvo {

namespace {

// Text widths by cell format. Result columns hold numbers of a few shapes, so a text is measured
// by its shape: every digit counted as the font's widest digit (exact where the digits share one
// width, as in the grid's fonts, and never short where they do not), which leaves a handful of
// texts to lay out per column however many rows it has.
class TextWidths {
public:
    int width(const grid::CellFormat& format, const QString& text) {
        Font& f = fontOf(format);
        QString shape = text;
        for (QChar& ch : shape)
            if (ch.isDigit()) ch = f.widestDigit;
        const auto known = f.widths.find(shape);
        if (known != f.widths.end()) return known->second;
        const int width = f.metrics.horizontalAdvance(shape);
        f.widths.emplace(std::move(shape), width);
        return width;
    }

private:
    struct Font {
        explicit Font(const grid::CellFormat& format)
            : format(format), metrics(grid::drawingFont(format)) {
            int widest = -1;
            for (char16_t d = u'0'; d <= u'9'; ++d) {
                const int w = metrics.horizontalAdvance(QChar(d));
                if (w > widest) {
                    widest = w;
                    widestDigit = QChar(d);
                }
            }
        }
        grid::CellFormat format;
        QFontMetrics metrics;
        QChar widestDigit = u'0';
        std::unordered_map<QString, int> widths;
    };

    Font& fontOf(const grid::CellFormat& format) {
        if (last_ < fonts_.size() && fonts_[last_].format == format) return fonts_[last_];
        for (last_ = 0; last_ < fonts_.size(); ++last_)
            if (fonts_[last_].format == format) return fonts_[last_];
        fonts_.emplace_back(format);
        return fonts_.back();
    }

    std::deque<Font> fonts_;
    std::size_t last_ = 0;
};

class ColumnFitter {
public:
    // Columns past the last one that holds data have no text to measure, however far the
    // grid's extent reaches.
    explicit ColumnFitter(grid::SheetView& view)
        : view_(view),
          sheet_(view.sheet()),
          cols_(std::min(sheet_.MaxCols(), sheet_.DataColCnt())) {
        widths_.reserve(static_cast<std::size_t>(cols_) + 1);
        for (int c = 0; c <= cols_; ++c) widths_.push_back(shownWidth(c));
        needed_ = widths_;
    }

    void measureRow(int row) {
        if (sheet_.RowHidden(row) || sheet_.RowHeight(row) <= 0) return;
        for (int c = 1; c <= cols_; ++c) {
            if (sheet_.ColHidden(c)) continue;
            const std::string text = sheet_.displayText(c, row);
            if (text.empty()) continue;
            const grid::CellFormat format = sheet_.format(c, row);
            const int width = texts_.width(format, QString::fromStdString(text)) + cellExtra_;
            if (width <= widths_[c]) continue;
            // The room of a text that runs on: its cell and the empty cells after it.
            const int last = std::min(sheet_.MaxCols(), c + kMaxRunColumns);
            const auto next = [&](int k) {
                while (++k <= last)
                    if (!sheet_.ColHidden(k)) return k;
                return -1;
            };
            const auto widthOf = [&](int k) { return k <= cols_ ? widths_[k] : shownWidth(k); };
            const auto empty = [&](int k) { return sheet_.displayText(k, row).empty(); };
            const int room = grid::textRun(c, format.TypeHAlign, width, next, widthOf, empty).room;
            if (width > room) needed_[c] = std::max(needed_[c], widths_[c] + width - room);
        }
    }

    // Header texts are drawn centred in their own cell; a text repeated over neighbouring
    // columns is one merged title, judged by no single column.
    void measureHeaders() {
        const std::vector<int> heights = grid::headerRowHeights(sheet_);
        for (int k = 0; k < static_cast<int>(heights.size()); ++k) {
            if (heights[static_cast<std::size_t>(k)] <= 0) continue;
            const int row = grid::kHeaderRow1 + k;
            for (int c = 1; c <= cols_; ++c) {
                if (sheet_.ColHidden(c)) continue;
                const std::string text = sheet_.headerDisplayText(c, row);
                if (text.empty()) continue;
                if ((c > 1 && sheet_.headerDisplayText(c - 1, row) == text) ||
                    (c < cols_ && sheet_.headerDisplayText(c + 1, row) == text))
                    continue;
                const int width =
                    texts_.width(sheet_.format(c, row), QString::fromStdString(text)) +
                    kHeaderExtra;
                needed_[c] = std::max(needed_[c], width);
            }
        }
    }

    // Row-header texts (the row titles some tables write there, or the row numbers) are drawn
    // centred, as header texts are.
    void measureRowHeader(int row) {
        if (sheet_.ColHidden(0) || sheet_.HeaderColumnCount() != 1) return;
        if (sheet_.RowHidden(row) || sheet_.RowHeight(row) <= 0) return;
        const QString text =
            view_.model()->headerData(row - 1, Qt::Vertical, Qt::DisplayRole).toString();
        if (text.isEmpty()) return;
        needed_[0] = std::max(needed_[0], texts_.width(sheet_.format(0, row), text) + kHeaderExtra);
    }

    void apply() {
        for (int c = 0; c <= cols_; ++c)
            if (needed_[c] > widths_[c])
                sheet_.setColWidth(c, grid::pixelsToWidthUnits(needed_[c]));
    }

private:
    // A header text keeps 2 pixels on either side and its cell's right line.
    static constexpr int kHeaderExtra = 2 * 2 + 1;
    // Farthest a text is followed over empty cells; a run that needs more is cut anyway.
    static constexpr int kMaxRunColumns = 256;

    int shownWidth(int col) const {
        return sheet_.ColHidden(col) ? 0 : grid::widthUnitsToPixels(sheet_.ColWidth(col));
    }

    grid::SheetView& view_;
    grid::Sheet& sheet_;
    const int cols_;
    std::vector<int> widths_;
    std::vector<int> needed_;
    TextWidths texts_;
    // What a cell adds to its text: the margins and the grid line.
    const int cellExtra_ = view_.widthToShow(QString(), QFont());
};

}  // namespace

void fitResultGridColumns(grid::SheetView& view) {
    const grid::Sheet& sheet = view.sheet();
    const int rows = sheet.MaxRows();
    if (sheet.MaxCols() <= 0) return;
    ColumnFitter fitter(view);
    fitter.measureHeaders();
    const int head = std::min(rows, kFitHeadRows);
    const auto measure = [&](int row) {
        fitter.measureRow(row);
        fitter.measureRowHeader(row);
    };
    for (int row = 1; row <= head; ++row) measure(row);
    for (int row = std::max(head + 1, rows - kFitTailRows + 1); row <= rows; ++row) measure(row);
    fitter.apply();
}

}  // namespace tarvo
