#include "app/resultwin/result_grid_fit.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/grid/font_map.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_header_view.h"
#include "platform/grid/sheet_view.h"
#include "platform/grid/text_run.h"
#include "platform/numtext/numtext.h"

namespace tarvo {

namespace {

// Text widths by cell format. Result columns hold numbers of a few shapes, so a text is measured
// by its shape (numtext::textShape, as the sheet counts them): every digit 0-9 counted as the
// font's widest one (exact where those digits share one width, as in the grid's fonts, and never
// short where they do not), which leaves a handful of texts to lay out per column however many
// rows it has.
class TextWidths {
public:
    int width(const grid::CellFormat& format, std::string_view text) {
        Font& f = fontOf(format);
        std::string shape = numtext::textShape(text);
        const auto known = f.widths.find(shape);
        if (known != f.widths.end()) return known->second;
        QString drawn = QString::fromStdString(shape);
        drawn.replace(QLatin1Char('0'), f.widestDigit);
        const int width = f.metrics.horizontalAdvance(drawn);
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
        std::unordered_map<std::string, int> widths;  // by shape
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

// Which rows of a column hold a text: bit r % 64 of word r / 64 for row r.
using RowBits = std::vector<std::uint64_t>;
constexpr int kWordBits = 64;

bool holds(const RowBits& bits, int row) {
    const auto word = static_cast<std::size_t>(row / kWordBits);
    return word < bits.size() && (bits[word] >> (row % kWordBits) & 1u) != 0;
}

// Calls fn(word, mask) for the words of rows first..last, the mask keeping those rows.
template <typename Fn>
void forEachWord(int first, int last, Fn&& fn) {
    for (int w = first / kWordBits; w <= last / kWordBits; ++w) {
        std::uint64_t mask = ~std::uint64_t{0};
        if (w == first / kWordBits) mask &= ~std::uint64_t{0} << (first % kWordBits);
        if (w == last / kWordBits) mask &= ~std::uint64_t{0} >> (kWordBits - 1 - last % kWordBits);
        fn(static_cast<std::size_t>(w), mask);
    }
}

// Gathers rows handed in ascending order into runs of neighbours, and hands each run on.
template <typename Fn>
class RowRuns {
public:
    explicit RowRuns(Fn fn) : fn_(std::move(fn)) {}
    ~RowRuns() { flush(); }
    void add(std::size_t word, std::uint64_t bits) {
        while (bits) {
            const int row = static_cast<int>(word) * kWordBits + std::countr_zero(bits);
            bits &= bits - 1;
            if (row != last_ + 1) flush();
            if (first_ == 0) first_ = row;
            last_ = row;
        }
    }

private:
    void flush() {
        if (first_ != 0) fn_(first_, last_);
        first_ = 0;
        last_ = -1;
    }
    Fn fn_;
    int first_ = 0, last_ = -1;
};

// A stretch of rows whose cells in one column are drawn alike: the same format, shown or not,
// of a display type or not. Every format layer, hidden row, row height and cell type begins or
// ends one.
struct Segment {
    int first = 0, last = 0;
    bool hidden = false;
    bool typed = false;  // number and currency cells show a text of their own
    grid::CellFormat format;
};

// Cells measured alike: the same font and the same room, as their column's format and the cells
// to their right give it. kOwnCell is the room of a text that does not run on.
struct Group {
    grid::CellFormat format;
    int room = 0;  // index into the column's rooms, or kOwnCell
    std::int64_t cells = 0;
};
constexpr int kOwnCell = -1;

bool sameLook(const grid::CellFormat& a, const grid::CellFormat& b) {
    return a.Font == b.Font && a.FontSize == b.FontSize && a.FontBold == b.FontBold &&
           a.FontItalic == b.FontItalic &&
           grid::textRunsOn(a.TypeHAlign) == grid::textRunsOn(b.TypeHAlign);
}

class ColumnFitter {
public:
    // Columns past the last one that holds data have no text to measure, however far the
    // grid's extent reaches.
    explicit ColumnFitter(grid::SheetView& view)
        : view_(view),
          sheet_(view.sheet()),
          cols_(std::min(sheet_.MaxCols(), sheet_.DataColCnt())),
          rows_(std::min(sheet_.MaxRows(), sheet_.DataRowCnt())) {
        widths_.reserve(static_cast<std::size_t>(cols_) + 1);
        for (int c = 0; c <= cols_; ++c) widths_.push_back(shownWidth(c));
        needed_ = widths_;
        occupied_.reserve(static_cast<std::size_t>(cols_) + 1);
        occupied_.push_back(sheet_.occupiedRows(0, sheet_.MaxRows()));
        // A hidden column stops no run: a text runs on past it, as the grid draws it.
        for (int c = 1; c <= cols_; ++c)
            occupied_.push_back(sheet_.ColHidden(c)
                                    ? RowBits(static_cast<std::size_t>(rows_ / kWordBits) + 1)
                                    : sheet_.occupiedRows(c, rows_));
        findCuts();
    }

    // Every cell of a data column, the rows of one look and room measured by the shapes their
    // texts take (as the sheet counts them), the others one by one.
    void fitDataColumn(int c) {
        if (sheet_.ColHidden(c) || rows_ < 1) return;
        const std::vector<Segment> segments = segmentsOf(c, rows_);
        const std::vector<int> rooms = roomsOf(c);
        const RowBits& bits = occupied_[static_cast<std::size_t>(c)];
        const int after = static_cast<int>(rooms.size()) - 1;  // data columns to the right
        // The room of each row's text: which column to its right is the first that holds a text.
        const auto forEachRoom = [&](const Segment& s, auto&& fn) {
            forEachWord(s.first, s.last, [&](std::size_t w, std::uint64_t mask) {
                std::uint64_t left = bits[w] & mask;
                if (!left) return;
                if (!grid::textRunsOn(s.format.TypeHAlign)) return fn(kOwnCell, w, left);
                for (int k = 0; k < after && left; ++k) {
                    const std::uint64_t stopped =
                        left & occupied_[static_cast<std::size_t>(c + 1 + k)][w];
                    if (stopped) fn(k, w, stopped);
                    left &= ~stopped;
                }
                if (left) fn(after, w, left);
            });
        };
        const auto measure = [&](const Segment& s, int room, int row, const std::string& text) {
            const std::string shown = s.typed ? sheet_.displayText(c, row) : text;
            const int width = texts_.width(s.format, shown) + cellExtra_;
            if (width <= widths_[static_cast<std::size_t>(c)]) return;
            // A text that runs on may take the empty cells after it, up to the first text; those
            // beyond the data columns are empty.
            const int has = room == kOwnCell ? widths_[static_cast<std::size_t>(c)]
                                             : rooms[static_cast<std::size_t>(room)];
            need(c, width, has);
        };
        fitColumn(c, segments, forEachRoom, measure, [&](const Group& g, int width) {
            const int has = g.room == kOwnCell ? widths_[static_cast<std::size_t>(c)]
                                               : rooms[static_cast<std::size_t>(g.room)];
            need(c, width + cellExtra_, has);
        });
    }

    // Row-header texts (the row titles some tables write there, or the row numbers) are drawn
    // centred, as header texts are.
    void fitRowHeader() {
        if (sheet_.ColHidden(0) || sheet_.HeaderColumnCount() != 1) return;
        const int rows = sheet_.MaxRows();
        if (rows < 1) return;
        const std::vector<Segment> segments = segmentsOf(0, rows);
        const RowBits& bits = occupied_[0];
        const auto forEachRoom = [&](const Segment& s, auto&& fn) {
            forEachWord(s.first, s.last, [&](std::size_t w, std::uint64_t mask) {
                if (const std::uint64_t held = bits[w] & mask) fn(kOwnCell, w, held);
            });
        };
        const auto title = [&](const grid::CellFormat& format, std::string_view text) {
            needed_[0] = std::max(needed_[0], texts_.width(format, text) + kHeaderExtra);
        };
        fitColumn(
            0, segments, forEachRoom,
            [&](const Segment& s, int, int, const std::string& text) { title(s.format, text); },
            [&](const Group& g, int width) {
                needed_[0] = std::max(needed_[0], width + kHeaderExtra);
            });
        if (sheet_.RowHeadersAutoText() != grid::kAutoTextNumbers) return;
        // Rows without a title show their numbers, the widest being the last such row's.
        for (const Segment& s : segments) {
            if (s.hidden) continue;
            int row = s.last;
            while (row >= s.first && holds(bits, row)) --row;
            if (row >= s.first) title(s.format, std::to_string(row));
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
                const int width = texts_.width(sheet_.format(c, row), text) + kHeaderExtra;
                needed_[static_cast<std::size_t>(c)] =
                    std::max(needed_[static_cast<std::size_t>(c)], width);
            }
        }
    }

    int dataColumns() const { return cols_; }

    void apply() {
        for (int c = 0; c <= cols_; ++c)
            if (needed_[static_cast<std::size_t>(c)] > widths_[static_cast<std::size_t>(c)])
                sheet_.setColWidth(c,
                                   grid::pixelsToWidthUnits(needed_[static_cast<std::size_t>(c)]));
    }

private:
    // A header text keeps 2 pixels on either side and its cell's right line.
    static constexpr int kHeaderExtra = 2 * 2 + 1;
    // Farthest a text is followed over empty cells; a run that needs more is cut anyway.
    static constexpr int kMaxRunColumns = 256;

    int shownWidth(int col) const {
        return sheet_.ColHidden(col) ? 0 : grid::widthUnitsToPixels(sheet_.ColWidth(col));
    }

    // The last column a text of column c may run on to.
    int reachOf(int c) const { return std::min(sheet_.MaxCols(), c + kMaxRunColumns); }

    // The room of a text in column c that runs on, by the first data column after it that holds
    // a text in its row: rooms[k] when that is column c + 1 + k, the last entry when none does.
    std::vector<int> roomsOf(int c) const {
        const int reach = reachOf(c);
        const int after = std::max(0, std::min(cols_, reach) - c);
        std::vector<int> rooms;
        rooms.reserve(static_cast<std::size_t>(after) + 1);
        int room = widths_[static_cast<std::size_t>(c)];
        for (int k = c + 1; k <= reach; ++k) {
            if (k - c - 1 < after) rooms.push_back(room);
            room += k <= cols_ ? widths_[static_cast<std::size_t>(k)] : shownWidth(k);
        }
        rooms.push_back(room);
        return rooms;
    }

    void need(int c, int width, int room) {
        if (width <= room) return;
        auto& needed = needed_[static_cast<std::size_t>(c)];
        needed = std::max(needed, widths_[static_cast<std::size_t>(c)] + width - room);
    }

    // The rows where the look of a column's cells may change: format layers of rows and cells
    // and blocks, hidden rows, row heights and display types. `globalCuts_` holds those of every
    // column, `columnCuts_` those of one.
    void findCuts() {
        columnCuts_.resize(static_cast<std::size_t>(cols_) + 1);
        const auto cutColumns = [&](int c1, int c2, int first, int last) {
            for (int c = std::max(c1, 0); c <= std::min(c2, cols_); ++c) {
                auto& cuts = columnCuts_[static_cast<std::size_t>(c)];
                cuts.push_back(first);
                cuts.push_back(last + 1);
            }
        };
        sheet_.forEachFormatSetting(
            [&](int c1, int r1, int c2, int r2, grid::FormatMember, const grid::CellFormat&) {
                if (r1 == grid::kAll || r1 < 1) return;  // the sheet, a column or a header row
                if (c1 == grid::kAll) {
                    globalCuts_.push_back(r1);
                    globalCuts_.push_back(r2 + 1);
                } else {
                    cutColumns(c1, c2, r1, r2);
                }
            });
        sheet_.forEachCellTypeRange(
            [&](int c1, int r1, int c2, int r2, const grid::CellTypeSettings&) {
                cutColumns(c1, c2, r1, r2);
            });
        sheet_.forEachHiddenRow([&](int row) {
            globalCuts_.push_back(row);
            globalCuts_.push_back(row + 1);
        });
        sheet_.forEachRowHeightRun([&](int first, int last, double) {
            globalCuts_.push_back(first);
            globalCuts_.push_back(last + 1);
        });
    }

    std::vector<Segment> segmentsOf(int c, int lastRow) const {
        std::vector<int> cuts = globalCuts_;
        const auto& own = columnCuts_[static_cast<std::size_t>(c)];
        cuts.insert(cuts.end(), own.begin(), own.end());
        cuts.push_back(1);
        std::erase_if(cuts, [lastRow](int row) { return row < 1 || row > lastRow; });
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        std::vector<Segment> segments;
        segments.reserve(cuts.size());
        for (std::size_t i = 0; i < cuts.size(); ++i) {
            Segment s;
            s.first = cuts[i];
            s.last = i + 1 < cuts.size() ? cuts[i + 1] - 1 : lastRow;
            s.hidden = sheet_.RowHidden(s.first) || sheet_.RowHeight(s.first) <= 0;
            if (c >= 1) {
                const int type = sheet_.cellType(c, s.first).CellType;
                s.typed = type == grid::kCellTypeNumber || type == grid::kCellTypeCurrency;
            }
            s.format = sheet_.format(c, s.first);
            segments.push_back(std::move(s));
        }
        return segments;
    }

    // The measuring of one column. Its cells fall into groups by look and room; the largest
    // group is measured by the shapes of its texts (the column's shapes less those of every
    // other cell), every other cell by itself. Without the shapes, or where they do not add up,
    // every cell is measured by itself.
    template <typename ForEachRoom, typename Measure, typename MeasureGroup>
    void fitColumn(int c, const std::vector<Segment>& segments, ForEachRoom&& forEachRoom,
                   Measure&& measure, MeasureGroup&& measureGroup) {
        std::vector<Group> groups;
        // The rooms each shown segment has texts in, so that a segment all of whose texts are
        // measured by their shapes is not walked again.
        std::vector<std::vector<int>> roomsIn(segments.size());
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const Segment& s = segments[i];
            if (s.hidden || s.typed) continue;
            std::vector<std::pair<int, std::int64_t>> cellsIn;  // room, cells
            forEachRoom(s, [&](int room, std::size_t, std::uint64_t rows) {
                auto at = std::find_if(cellsIn.begin(), cellsIn.end(),
                                       [room](const auto& e) { return e.first == room; });
                if (at == cellsIn.end()) at = cellsIn.insert(at, {room, 0});
                at->second += std::popcount(rows);
            });
            for (const auto& entry : cellsIn) {
                const int room = entry.first;
                roomsIn[i].push_back(room);
                const auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
                    return g.room == room && sameLook(g.format, s.format);
                });
                if (g != groups.end())
                    g->cells += entry.second;
                else
                    groups.push_back({s.format, room, entry.second});
            }
        }
        const auto largest =
            std::max_element(groups.begin(), groups.end(),
                             [](const Group& a, const Group& b) { return a.cells < b.cells; });
        const Group* bulk = largest == groups.end() ? nullptr : &*largest;
        const auto inBulk = [&](const Segment& s, int room) {
            return bulk && !s.hidden && !s.typed && room == bulk->room &&
                   sameLook(s.format, bulk->format);
        };

        std::unordered_map<std::string, std::int64_t> shapes;
        const bool counted =
            sheet_.forEachTextShape(c, [&](const std::string& shape, std::size_t cells) {
                shapes.emplace(shape, static_cast<std::int64_t>(cells));
            });
        // Measures the cells of the rows chosen by `pick` one by one; `uncount` takes their
        // shapes out of the column's.
        const auto measureRows = [&](auto&& pick, bool uncount) {
            for (std::size_t i = 0; i < segments.size(); ++i) {
                const Segment& s = segments[i];
                if (!s.hidden && !s.typed &&
                    std::none_of(roomsIn[i].begin(), roomsIn[i].end(),
                                 [&](int room) { return pick(s, room); }))
                    continue;
                const auto visit = [&](int first, int last) {
                    sheet_.forEachInColumn(c, first, last, [&](int row, const std::string& text) {
                        if (uncount) --shapes[numtext::textShape(text)];
                        if (!s.hidden) measure(s, roomOfRow(c, s, row), row, text);
                    });
                };
                RowRuns<decltype(visit)> runs(visit);
                forEachRoom(s, [&](int room, std::size_t w, std::uint64_t rows) {
                    if (pick(s, room)) runs.add(w, rows);
                });
            }
        };
        measureRows([&](const Segment& s, int room) { return !inBulk(s, room); }, counted);
        if (!bulk) return;
        std::int64_t left = 0;
        bool addsUp = counted;
        for (const auto& [shape, cells] : shapes) {
            left += cells;
            addsUp = addsUp && cells >= 0;
        }
        if (addsUp && left == bulk->cells) {
            int widest = 0;
            for (const auto& [shape, cells] : shapes)
                if (cells > 0) widest = std::max(widest, texts_.width(bulk->format, shape));
            measureGroup(*bulk, widest);
        } else {
            measureRows(inBulk, false);
        }
    }

    // The room index of a row's text in column c, found again for one row.
    int roomOfRow(int c, const Segment& s, int row) const {
        if (c == 0 || !grid::textRunsOn(s.format.TypeHAlign)) return kOwnCell;
        const int after = std::max(0, std::min(cols_, reachOf(c)) - c);
        for (int k = 0; k < after; ++k)
            if (holds(occupied_[static_cast<std::size_t>(c + 1 + k)], row)) return k;
        return after;
    }

    grid::SheetView& view_;
    grid::Sheet& sheet_;
    const int cols_;
    const int rows_;
    std::vector<int> widths_;
    std::vector<int> needed_;
    std::vector<RowBits> occupied_;  // columns 0 .. cols_
    std::vector<int> globalCuts_;
    std::vector<std::vector<int>> columnCuts_;
    TextWidths texts_;
    // What a cell adds to its text: the margins and the grid line.
    const int cellExtra_ = view_.widthToShow(QString(), QFont());
};

}  // namespace

void fitResultGridColumns(grid::SheetView& view) {
    if (view.sheet().MaxCols() <= 0) return;
    ColumnFitter fitter(view);
    fitter.measureHeaders();
    for (int c = 1; c <= fitter.dataColumns(); ++c) fitter.fitDataColumn(c);
    fitter.fitRowHeader();
    fitter.apply();
}

}  // namespace tarvo
