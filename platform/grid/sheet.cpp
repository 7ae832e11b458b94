#include "platform/grid/sheet.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/grid/size_runs.h"
#include "platform/grid/tab_text.h"
#include "platform/numtext/numtext.h"

namespace tarvo::grid {
namespace {

// Extent of a new grid in both directions, before any setting.
constexpr int kDefaultExtent = 500;
// The row-header column is narrower than the default column width.
constexpr double kDefaultRowHeaderWidth = 6.0;

// Rows of one storage page of a column. A page keeps only its occupied rows:
// one bit per row says which are, and their cells lie packed in row order. A
// lone cell in an otherwise empty column thus costs one text, not a page of
// empty ones, while a dense column still costs about one text per row.
constexpr int kPageRows = 128;
constexpr int kMaskBits = 64;
constexpr int kMaskWords = kPageRows / kMaskBits;
using Mask = std::array<std::uint64_t, kMaskWords>;

// A page holds texts and, apart from them, numbers written as numbers (setNumbers): 8 bytes
// each in a packed array of their own, so that a result column of a million numbers costs
// about 8 MB rather than a text slot per cell. A number's text, its general form, is made the
// first time the cell is read and kept beside the number, where it stays put until the page
// is next changed (references to read texts stay good while other cells are read); writing a
// text into the cell makes it a text cell. A run of one number filling an empty page (a limit
// line down a result table) keeps that number once, until a number of the page is changed.
class Page {
public:
    int count() const {
        int n = 0;
        for (const std::uint64_t m : mask_) n += std::popcount(m);
        return n;
    }

    // The text of row i of the page, null when the row is empty.
    const std::string* find(int i) const {
        if (!has(i)) return nullptr;
        if (!isNumber(i)) return &texts_[static_cast<std::size_t>(rankIn(textMask(), i))];
        const auto at = static_cast<std::size_t>(rankIn(shownMask_, i));
        if (!isShown(i)) {
            shown_.insert(shown_.begin() + static_cast<std::ptrdiff_t>(at),
                          std::make_unique<std::string>(numtext::formatGeneral(numberAt(i))));
            shownMask_[word(i)] |= bit(i);
        }
        return shown_[at].get();
    }

    // The text of row i, made (empty) when the row had none; `added` says so. A number cell
    // becomes a text cell holding the number's text.
    std::string& slot(int i, bool& added) {
        added = !has(i);
        std::string text;
        if (added) {
            mask_[word(i)] |= bit(i);
        } else if (isNumber(i)) {
            text = takeNumber(i);
        } else {
            return texts_[static_cast<std::size_t>(rankIn(textMask(), i))];
        }
        const auto at = static_cast<std::size_t>(rankIn(textMask(), i));
        texts_.emplace(texts_.begin() + static_cast<std::ptrdiff_t>(at), std::move(text));
        return texts_[at];
    }

    // Room for `more` texts beyond those held, for a run of cells written into the page.
    void reserve(int more) { texts_.reserve(texts_.size() + static_cast<std::size_t>(more)); }
    // Room for numbers in the empty rows from..to, for a run of numbers written into the page.
    void reserveNumbers(int from, int to) {
        spread();
        int empty = 0;
        for (int i = from; i <= to; ++i) empty += has(i) ? 0 : 1;
        numbers_.reserve(numbers_.size() + static_cast<std::size_t>(empty));
    }

    // Row i holds the number v; `added` says whether the row was empty.
    void putNumber(int i, double v, bool& added) {
        spread();
        added = !has(i);
        if (!added && isNumber(i)) {
            numbers_[static_cast<std::size_t>(rankIn(numberMask_, i))] = v;
            dropShown(i);
            return;
        }
        if (!added) texts_.erase(texts_.begin() + rankIn(textMask(), i));
        mask_[word(i)] |= bit(i);
        numberMask_[word(i)] |= bit(i);
        numbers_.insert(numbers_.begin() + rankIn(numberMask_, i), v);
    }

    // Rows from..to of an empty page all hold the number v.
    void putEqual(int from, int to, double v) {
        for (int i = from; i <= to; ++i) {
            mask_[word(i)] |= bit(i);
            numberMask_[word(i)] |= bit(i);
        }
        numbers_.assign(1, v);
        equal_ = true;
    }

    // Empties rows from..to of the page; returns how many held a cell.
    int erase(int from, int to) {
        if (from > to) return 0;
        spread();
        const Mask texts = textMask();
        const int removed =
            eraseIn(texts_, texts, from, to) + eraseIn(numbers_, numberMask_, from, to);
        eraseIn(shown_, shownMask_, from, to);
        for (int i = from; i <= to; ++i) {
            mask_[word(i)] &= ~bit(i);
            numberMask_[word(i)] &= ~bit(i);
            shownMask_[word(i)] &= ~bit(i);
        }
        return removed;
    }

    // The occupied rows: bit i % 64 of word i / 64 for row i.
    const Mask& occupied() const { return mask_; }
    // The lowest occupied row of the page, -1 when it is empty.
    int first() const {
        for (int w = 0; w < kMaskWords; ++w) {
            const std::uint64_t m = mask_[static_cast<std::size_t>(w)];
            if (m) return w * kMaskBits + std::countr_zero(m);
        }
        return -1;
    }
    // The highest occupied row of the page, -1 when it is empty.
    int last() const {
        for (int w = kMaskWords - 1; w >= 0; --w) {
            const std::uint64_t m = mask_[static_cast<std::size_t>(w)];
            if (m) return w * kMaskBits + kMaskBits - 1 - std::countl_zero(m);
        }
        return -1;
    }

    // fn(i, text) for the occupied rows from..to, in ascending order. A number cell's text is
    // made for the call only where it was never read: a walk over a whole table leaves its
    // numbers as numbers. The text passed for such a cell lasts for that call only.
    template <typename Fn>
    void forEach(int from, int to, Fn&& fn) const {
        std::string made;
        walk(from, to, [&](int i, const std::string* text, double number) {
            if (!text) {
                made = numtext::formatGeneral(number);
                text = &made;
            }
            fn(i, *text);
        });
    }

    // fn(i, text) for the text cells and fn(i, number) for the number cells of the page, in
    // ascending order; the texts may be taken (moved from). For rebuilding a column.
    template <typename OnText, typename OnNumber>
    void takeEach(OnText&& onText, OnNumber&& onNumber) {
        std::size_t textAt = 0;
        walk(0, kPageRows - 1, [&](int i, const std::string*, double number) {
            if (isNumber(i))
                onNumber(i, number);
            else
                onText(i, texts_[textAt++]);
        });
    }

private:
    static std::size_t word(int i) { return static_cast<std::size_t>(i / kMaskBits); }
    static std::uint64_t bit(int i) { return std::uint64_t{1} << (i % kMaskBits); }
    bool has(int i) const { return (mask_[word(i)] & bit(i)) != 0; }
    bool isNumber(int i) const { return (numberMask_[word(i)] & bit(i)) != 0; }
    bool isShown(int i) const { return (shownMask_[word(i)] & bit(i)) != 0; }
    Mask textMask() const {
        Mask m{};
        for (std::size_t w = 0; w < m.size(); ++w) m[w] = mask_[w] & ~numberMask_[w];
        return m;
    }
    double numberAt(int i) const {
        if (equal_) return numbers_[0];
        return numbers_[static_cast<std::size_t>(rankIn(numberMask_, i))];
    }

    // Set rows of `mask` before row i (i may be kPageRows).
    static int rankIn(const Mask& mask, int i) {
        int n = 0;
        const int whole = i / kMaskBits;
        for (int w = 0; w < whole; ++w) n += std::popcount(mask[static_cast<std::size_t>(w)]);
        if (whole < kMaskWords && i % kMaskBits)
            n += std::popcount(mask[static_cast<std::size_t>(whole)] &
                               ((std::uint64_t{1} << (i % kMaskBits)) - 1));
        return n;
    }
    // Removes the entries of rows from..to from a packed array kept by `mask`; returns how many.
    template <typename Vector>
    static int eraseIn(Vector& packed, const Mask& mask, int from, int to) {
        const int lo = rankIn(mask, from);
        const int hi = rankIn(mask, to + 1);
        packed.erase(packed.begin() + lo, packed.begin() + hi);
        return hi - lo;
    }
    // Forgets the text made for number cell i.
    void dropShown(int i) {
        if (!isShown(i)) return;
        shown_.erase(shown_.begin() + rankIn(shownMask_, i));
        shownMask_[word(i)] &= ~bit(i);
    }
    // Gives each number cell its own entry again, before the numbers change.
    void spread() {
        if (!equal_) return;
        int n = 0;
        for (const std::uint64_t m : numberMask_) n += std::popcount(m);
        numbers_.assign(static_cast<std::size_t>(n), numbers_[0]);
        equal_ = false;
    }
    // Takes number cell i out of the numbers, returning its text; the row stays occupied.
    std::string takeNumber(int i) {
        spread();
        std::string text;
        if (isShown(i))
            text = std::move(*shown_[static_cast<std::size_t>(rankIn(shownMask_, i))]);
        else
            text = numtext::formatGeneral(numberAt(i));
        dropShown(i);
        numbers_.erase(numbers_.begin() + rankIn(numberMask_, i));
        numberMask_[word(i)] &= ~bit(i);
        return text;
    }

public:
    // fn(i, text, number) for the occupied rows from..to, in ascending order: text is the
    // stored text, or for a number cell the text made when it was read, else null (number
    // then holds the value). The texts stay put until the page is changed.
    template <typename Fn>
    void walk(int from, int to, Fn&& fn) const {
        from = std::max(from, 0);
        to = std::min(to, kPageRows - 1);
        if (from > to) return;
        const Mask texts = textMask();
        auto textAt = static_cast<std::size_t>(rankIn(texts, from));
        auto numAt = static_cast<std::size_t>(rankIn(numberMask_, from));
        auto shownAt = static_cast<std::size_t>(rankIn(shownMask_, from));
        for (int w = from / kMaskBits; w <= to / kMaskBits; ++w) {
            std::uint64_t m = mask_[static_cast<std::size_t>(w)];
            const int base = w * kMaskBits;
            if (from > base) m &= ~std::uint64_t{0} << (from - base);
            if (to < base + kMaskBits - 1) m &= (std::uint64_t{2} << (to - base)) - 1;
            while (m) {
                const int i = base + std::countr_zero(m);
                m &= m - 1;
                if (!isNumber(i)) {
                    fn(i, &texts_[textAt++], 0.0);
                    continue;
                }
                const double number = equal_ ? numbers_[0] : numbers_[numAt++];
                fn(i, isShown(i) ? shown_[shownAt++].get() : nullptr, number);
            }
        }
    }

private:
    Mask mask_{};                     // occupied rows
    Mask numberMask_{};               // the rows among them that hold numbers
    std::vector<std::string> texts_;  // the other rows' texts
    std::vector<double> numbers_;     // one only where equal_: every number cell holds it
    bool equal_ = false;
    // Texts made for number cells that were read, in row order (see find).
    mutable Mask shownMask_{};
    mutable std::vector<std::unique_ptr<std::string>> shown_;
};

// The shapes of a column's texts and how many cells hold each (Sheet::keepsTextShapes). A column
// of texts in more than kMaxTextShapes shapes (names, say) stops counting, and costs neither the
// memory nor the time, until it is emptied.
class ShapeTally {
public:
    bool known() const { return known_; }
    void addText(std::string_view text) { changeText(text, true); }
    void removeText(std::string_view text) { changeText(text, false); }
    void addNumber(double v) { add(numtext::generalShape(v), 1); }
    void removeNumber(double v) { remove(numtext::generalShape(v)); }
    // A cell as a page walk gives it: its text, or null and its number.
    void removeCell(const std::string* text, double number) {
        if (text)
            removeText(*text);
        else
            removeNumber(number);
    }

    void add(std::string_view shape, std::size_t cells) {
        if (!known_) return;
        const auto it = counts_.find(shape);
        if (it != counts_.end()) {
            it->second += cells;
        } else if (counts_.size() < kMaxTextShapes) {
            counts_.emplace(shape, cells);
        } else {
            known_ = false;
            counts_ = {};
        }
    }

    template <typename Fn>
    void forEach(Fn&& fn) const {
        for (const auto& [shape, cells] : counts_) fn(shape, cells);
    }

private:
    void changeText(std::string_view text, bool adding) {
        if (!known_) return;
        scratch_.assign(text);
        numtext::writeShape(scratch_);
        if (adding)
            add(scratch_, 1);
        else
            remove(scratch_);
    }
    void remove(std::string_view shape) {
        if (!known_) return;
        const auto it = counts_.find(shape);
        // A cell the tally never counted: it no longer tells the truth, so it tells nothing.
        if (it == counts_.end()) {
            known_ = false;
            counts_ = {};
            return;
        }
        if (--it->second == 0) counts_.erase(it);
    }

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> counts_;
    std::string scratch_;  // the shape being looked up, kept to spare an allocation per cell
    bool known_ = true;
};

struct Column {
    std::map<int, Page> pages;  // page number -> page, never an empty one
    std::size_t count = 0;
    std::unique_ptr<ShapeTally> shapes;  // while the sheet keeps text shapes

    int firstRow() const {
        if (pages.empty()) return 0;
        const auto& [number, page] = *pages.begin();
        return number * kPageRows + page.first();
    }
    int lastRow() const {
        if (pages.empty()) return 0;
        const auto& [number, page] = *pages.rbegin();
        return number * kPageRows + page.last();
    }
};

// The format fields; each stored layer keeps a stamp per field, 0 = unset.
enum Field { FFont, FSize, FBold, FItalic, FUnderline, FAlign, FFore, FBack, kFieldCount };

struct Patch {
    std::array<std::uint32_t, kFieldCount> stamp{};
    std::uint32_t font = 0;  // index into the font-name pool
    float size = 8.25f;
    bool bold = false, italic = false, underline = false;
    int align = kAlignLeft;
    ColorRef fore = kBlack, back = kWhite;

    // Takes every field of `over` that was set later than this one's.
    void overlay(const Patch& over) {
        for (int f = 0; f < kFieldCount; ++f) {
            const auto i = static_cast<std::size_t>(f);
            if (over.stamp[i] == 0 || over.stamp[i] <= stamp[i]) continue;
            stamp[i] = over.stamp[i];
            switch (f) {
                case FFont:
                    font = over.font;
                    break;
                case FSize:
                    size = over.size;
                    break;
                case FBold:
                    bold = over.bold;
                    break;
                case FItalic:
                    italic = over.italic;
                    break;
                case FUnderline:
                    underline = over.underline;
                    break;
                case FAlign:
                    align = over.align;
                    break;
                case FFore:
                    fore = over.fore;
                    break;
                case FBack:
                    back = over.back;
                    break;
            }
        }
    }
};

std::uint64_t cellKey(int col, int row) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(col)) << 32) |
           static_cast<std::uint32_t>(row);
}
int keyCol(std::uint64_t k) { return static_cast<int>(static_cast<std::uint32_t>(k >> 32)); }
int keyRow(std::uint64_t k) { return static_cast<int>(static_cast<std::uint32_t>(k)); }

bool isHeaderRow(int row) { return row >= kHeaderRow1 && row < kHeaderRow1 + kMaxHeaderRows; }

// The grid's aliases: column -1000 is the row-header column, row 0 the first
// header row. The further row-header columns keep their numbers (-999 ..).
int normCol(int col) { return col == kHeaderCol ? 0 : col; }
int normRow(int row) { return row == 0 ? kHeaderRow1 : row; }

// A further row-header column (the second onwards), by its stored number.
bool isExtraHeaderCol(int col) { return col > kHeaderCol && col < kHeaderCol + kMaxHeaderCols; }
// Any row-header column, by its stored number.
bool isRowHeaderCol(int col) { return col == 0 || isExtraHeaderCol(col); }

bool validCol(int col) { return (col >= 0 && col <= kMaxExtent) || isExtraHeaderCol(col); }
bool validRow(int row) { return isHeaderRow(row) || (row >= 1 && row <= kMaxExtent); }

// One direction of a range: [lo, hi] after ordering, or everything.
struct Span {
    bool all = false;
    int lo = 0, hi = -1;
    bool contains(int v) const { return all || (v >= lo && v <= hi); }
};

Span colSpan(int a, int b) {
    if (a == kAll || b == kAll) return {true};
    a = normCol(a);
    b = normCol(b);
    return {false, std::min(a, b), std::max(a, b)};
}

Span rowSpan(int a, int b) {
    if (a == kAll || b == kAll) return {true};
    a = normRow(a);
    b = normRow(b);
    return {false, std::min(a, b), std::max(a, b)};
}

const std::string kEmpty;

// A bounded block of data cells, corners ordered; "all rows" or "all
// columns" reach kMaxExtent.
struct Rect {
    int c1 = 1, r1 = 1, c2 = 0, r2 = 0;
    bool empty() const { return c1 > c2 || r1 > r2; }
    bool contains(int c, int r) const { return c >= c1 && c <= c2 && r >= r1 && r <= r2; }
    bool covers(const Rect& o) const {
        return o.c1 >= c1 && o.c2 <= c2 && o.r1 >= r1 && o.r2 <= r2;
    }
    bool overlaps(const Rect& o) const {
        return o.c1 <= c2 && o.c2 >= c1 && o.r1 <= r2 && o.r2 >= r1;
    }
};

// The data cells of two spans (header rows and the row-header column left out).
Rect dataRect(const Span& cols, const Span& rows) {
    Rect r;
    r.c1 = cols.all ? 1 : std::max(cols.lo, 1);
    r.c2 = cols.all ? kMaxExtent : std::min(cols.hi, kMaxExtent);
    r.r1 = rows.all ? 1 : std::max(rows.lo, 1);
    r.r2 = rows.all ? kMaxExtent : std::min(rows.hi, kMaxExtent);
    return r;
}

// Removes `cut` from every item's rect, keeping the pieces in the item's place
// (the order of the list decides which item wins).
template <typename Item>
void subtractRect(std::vector<Item>& items, const Rect& cut) {
    std::vector<Item> out;
    out.reserve(items.size());
    for (const Item& item : items) {
        const Rect& a = item.rect;
        if (!a.overlaps(cut)) {
            out.push_back(item);
            continue;
        }
        auto piece = [&](int c1, int r1, int c2, int r2) {
            const Rect p{c1, r1, c2, r2};
            if (p.empty()) return;
            Item copy = item;
            copy.rect = p;
            out.push_back(std::move(copy));
        };
        piece(a.c1, a.r1, a.c2, cut.r1 - 1);
        piece(a.c1, cut.r2 + 1, a.c2, a.r2);
        const int r1 = std::max(a.r1, cut.r1), r2 = std::min(a.r2, cut.r2);
        piece(a.c1, r1, cut.c1 - 1, r2);
        piece(cut.c2 + 1, r1, a.c2, r2);
    }
    items = std::move(out);
}

// Where positions go when rows or columns are inserted or deleted: `at` is
// the first position, `count` how many (negative: deleted).
struct Shift {
    int at = 1;
    int count = 0;

    // The new position, or 0 for a deleted one.
    int point(int v) const {
        if (v < at) return v;
        if (count >= 0) return v + count;
        const int end = at - count - 1;  // last deleted
        return v > end ? v + count : 0;
    }
    // A range [lo, hi] after the shift; lo > hi when nothing is left. A range
    // that reaches the end of the grid keeps reaching it.
    std::pair<int, int> range(int lo, int hi) const {
        const bool toEnd = hi >= kMaxExtent;
        int nlo, nhi;
        if (count >= 0) {
            nlo = lo >= at ? lo + count : lo;
            nhi = hi >= at ? hi + count : hi;
        } else {
            const int end = at - count - 1;
            nlo = lo < at ? lo : (lo > end ? lo + count : at);
            nhi = hi < at ? hi : (hi > end ? hi + count : at - 1);
        }
        if (toEnd) nhi = kMaxExtent;
        return {std::min(nlo, kMaxExtent + 1), std::min(nhi, kMaxExtent)};
    }
};

// Moves the row (rows true) or column bounds of every item's rect; items
// left with nothing go.
template <typename Items>
void shiftRects(Items& items, const Shift& shift, bool rows) {
    std::erase_if(items, [&](auto& item) {
        int& lo = rows ? item.rect.r1 : item.rect.c1;
        int& hi = rows ? item.rect.r2 : item.rect.c2;
        std::tie(lo, hi) = shift.range(lo, hi);
        return item.rect.empty();
    });
}

int fixedDecimals(int places) { return std::clamp(places, 0, kMaxTypeDecPlaces); }

// "1234567.5" -> "1,234,567.5"; the sign stays in front.
std::string withThousands(const std::string& plain) {
    std::size_t start = plain.empty() || plain[0] != '-' ? 0 : 1;
    std::size_t point = plain.find('.');
    if (point == std::string::npos) point = plain.size();
    std::string out = plain.substr(0, start);
    const std::size_t digits = point - start;
    for (std::size_t i = 0; i < digits; ++i) {
        if (i > 0 && (digits - i) % 3 == 0) out.push_back(',');
        out.push_back(plain[start + i]);
    }
    out.append(plain, point, std::string::npos);
    return out;
}

bool asciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool asciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }

bool inCharSet(std::string_view text, int charSet) {
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        bool ok = false;
        switch (charSet) {
            case kCharSetAscii:
                ok = c < 0x80;
                break;
            case kCharSetAlpha:
                ok = asciiLetter(c);
                break;
            case kCharSetAlphanumeric:
                ok = asciiLetter(c) || asciiDigit(c);
                break;
            case kCharSetNumeric:
                ok = asciiDigit(c);
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool equalsFoldingCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

// heldRowHeight and heldColWidth for a rule of sizes from `smallest` to `largest`, or 0.
std::optional<double> heldSize(double size, double smallest, double largest, bool asDefault) {
    if (!std::isfinite(size) || size < 0) return std::nullopt;
    if (size == 0 && !asDefault) return 0.0;  // -0 too
    return std::clamp(size, smallest, largest);
}

}  // namespace

std::optional<double> heldRowHeight(double points, bool asDefault) {
    return heldSize(points, kMinRowHeight, kMaxRowHeight, asDefault);
}
std::optional<double> heldColWidth(double units, bool asDefault) {
    return heldSize(units, kMinColWidth, kMaxColWidth, asDefault);
}
std::optional<float> heldFontSize(float points) {
    if (!std::isfinite(points) || !(points > 0)) return std::nullopt;
    return std::clamp(points, kMinFontSize, kMaxFontSize);
}

struct Sheet::Impl {
    int maxCols = kDefaultExtent;
    int maxRows = kDefaultExtent;

    std::map<int, Column> columns;                           // column 0 holds the row-header texts
    std::map<std::pair<int, int>, std::string> headerTexts;  // (header row, col)
    std::size_t cellCount = 0;

    mutable int rowCnt = 0;
    mutable bool rowCntDirty = false;

    std::vector<std::string> fontPool;
    std::unordered_map<std::string, std::uint32_t> fontIndex;
    std::uint32_t clock = 0;
    Patch defaults;    // the formats of a new grid, stamp 0
    Patch sheetLayer;  // (-1, -1)
    std::map<int, Patch> colLayers;
    std::map<int, Patch> rowLayers;
    std::unordered_map<std::uint64_t, Patch> cellLayers;
    struct RangeLayer {
        Rect rect;
        Patch patch;
    };
    std::vector<RangeLayer> rangeLayers;  // blocks formatted in one step
    struct TypeRange {
        Rect rect;
        CellTypeSettings settings;
    };
    std::vector<TypeRange> typeRanges;  // later entries win

    double defaultColWidth = kDefaultColWidth;
    SizeRuns colWidths;
    double defaultRowHeight = kDefaultRowHeight;
    SizeRuns rowHeights;
    std::set<int> hiddenCols;
    std::set<int> hiddenRows;

    int colHeaderRows = 2;
    int headerColCount = 1;
    int rowAutoText = kAutoTextNumbers;
    std::set<int> mergeDown;    // row-header columns, stored numbers
    std::set<int> mergeAcross;  // header rows
    std::string tag;
    int autoText = 1;
    int autoTextIndex = 0;
    int userColAction = 0;
    bool allowDragDrop = true;
    int clipboardOptions = 0;
    bool readOnly = false;

    bool block = false;
    int selCol1 = 1, selRow1 = 1, selCol2 = 1, selRow2 = 1;
    int activeCol = 1, activeRow = 1;

    bool keepShapes = false;

    int nextHandle = 1;
    std::vector<std::pair<int, Listener>> listeners;
    std::function<bool()> cursorGuard;

    Impl() {
        fontPool.push_back("MS Sans Serif");
        fontIndex.emplace(fontPool.back(), 0);
        sheetLayer = defaults;
        colWidths.set(0, kDefaultRowHeaderWidth);
    }

    void notify(const SheetChange& change) const {
        for (const auto& [handle, fn] : listeners) fn(change);
    }
    void notify(SheetChange::Kind kind, int c1 = kAll, int r1 = kAll, int c2 = kAll,
                int r2 = kAll) const {
        if (!listeners.empty()) notify(SheetChange{kind, c1, r1, c2, r2});
    }

    std::uint32_t internFont(std::string_view name) {
        auto it = fontIndex.find(std::string(name));
        if (it != fontIndex.end()) return it->second;
        fontPool.emplace_back(name);
        const auto index = static_cast<std::uint32_t>(fontPool.size() - 1);
        fontIndex.emplace(fontPool.back(), index);
        return index;
    }

    // --- cells ---
    const std::string& dataText(int col, int row) const {
        auto c = columns.find(col);
        if (c == columns.end()) return kEmpty;
        auto p = c->second.pages.find(row / kPageRows);
        if (p == c->second.pages.end()) return kEmpty;
        const std::string* t = p->second.find(row % kPageRows);
        return t ? *t : kEmpty;
    }

    // Sets or empties one data cell (col >= 0, row >= 1); returns whether it changed.
    bool putData(int col, int row, std::string_view text) {
        if (text.empty()) return eraseData(col, row);
        Column& c = columns[col];
        return putDataIn(c, c.pages[row / kPageRows], col, row, text);
    }

    // The shape tally of a column, made on its first cell; null while shapes are not kept.
    ShapeTally* tallyOf(Column& c) {
        if (!keepShapes) return nullptr;
        if (!c.shapes) c.shapes = std::make_unique<ShapeTally>();
        return c.shapes.get();
    }

    // Counts the cells of rows from..to of a page out of the column's shapes.
    static void untally(Column& c, const Page& p, int from, int to) {
        if (!c.shapes) return;
        p.walk(from, to, [&c](int, const std::string* text, double number) {
            c.shapes->removeCell(text, number);
        });
    }

    // putData of a non-empty text into the column and page that hold the cell.
    bool putDataIn(Column& c, Page& p, int col, int row, std::string_view text) {
        bool added = false;
        std::string& slot = p.slot(row % kPageRows, added);
        if (added) {
            ++c.count;
            ++cellCount;
        } else if (slot == text) {
            return false;
        }
        if (ShapeTally* shapes = tallyOf(c)) {
            if (!added) shapes->removeText(slot);
            shapes->addText(text);
        }
        slot.assign(text);
        if (col >= 1 && !rowCntDirty && row > rowCnt) rowCnt = row;
        return true;
    }

    bool eraseData(int col, int row) {
        auto c = columns.find(col);
        if (c == columns.end()) return false;
        auto p = c->second.pages.find(row / kPageRows);
        if (p == c->second.pages.end()) return false;
        untally(c->second, p->second, row % kPageRows, row % kPageRows);
        if (p->second.erase(row % kPageRows, row % kPageRows) == 0) return false;
        --cellCount;
        --c->second.count;
        if (p->second.count() == 0) c->second.pages.erase(p);
        if (c->second.count == 0) columns.erase(c);
        if (col >= 1 && row >= rowCnt) rowCntDirty = true;
        return true;
    }

    // Empties the rows of `span` in one column, page by page.
    void eraseRowsInColumn(std::map<int, Column>::iterator c, const Span& rows) {
        Column& column = c->second;
        const int lo = rows.all ? 1 : std::max(rows.lo, 1);
        const int hi = rows.all ? kMaxExtent : rows.hi;
        if (hi < lo) return;
        // A column emptied whole takes its shapes along; only what stays needs them counted.
        if (lo <= column.firstRow() && hi >= column.lastRow()) column.shapes.reset();
        auto p = column.pages.lower_bound(lo / kPageRows);
        while (p != column.pages.end() && p->first <= hi / kPageRows) {
            Page& page = p->second;
            const int base = p->first * kPageRows;
            const int from = std::max(lo - base, 0), to = std::min(hi - base, kPageRows - 1);
            untally(column, page, from, to);
            const auto removed = static_cast<std::size_t>(page.erase(from, to));
            column.count -= removed;
            cellCount -= removed;
            p = page.count() == 0 ? column.pages.erase(p) : std::next(p);
        }
        if (c->first >= 1) rowCntDirty = true;
    }

    int dataRowCnt() const {
        if (rowCntDirty) {
            rowCnt = 0;
            for (auto c = columns.upper_bound(0); c != columns.end(); ++c)
                rowCnt = std::max(rowCnt, c->second.lastRow());
            rowCntDirty = false;
        }
        return rowCnt;
    }

    int dataColCnt() const {
        if (columns.empty()) return 0;
        return std::max(columns.rbegin()->first, 0);  // row-header columns alone give 0
    }

    // --- formats ---
    CellFormat formatOf(const Patch& p) const {
        CellFormat f;
        f.Font = p.font < fontPool.size() ? fontPool[p.font] : fontPool[0];
        f.FontSize = p.size;
        f.FontBold = p.bold;
        f.FontItalic = p.italic;
        f.FontUnderline = p.underline;
        f.TypeHAlign = p.align;
        f.ForeColor = p.fore;
        f.BackColor = p.back;
        return f;
    }

    Patch resolve(int col, int row) const {
        const bool dataCell = col >= 1 && row >= 1;
        Patch out = dataCell ? sheetLayer : defaults;
        if (row >= 1 || isRowHeaderCol(col)) {
            auto it = colLayers.find(col);
            if (it != colLayers.end()) out.overlay(it->second);
        }
        if (col >= 1 || row < 0) {
            auto it = rowLayers.find(row);
            if (it != rowLayers.end()) out.overlay(it->second);
        }
        if (dataCell)
            for (const RangeLayer& l : rangeLayers)
                if (l.rect.contains(col, row)) out.overlay(l.patch);
        auto it = cellLayers.find(cellKey(col, row));
        if (it != cellLayers.end()) out.overlay(it->second);
        return out;
    }

    // The layer that an address names, or nullptr for an address outside the grid.
    Patch* layerFor(int col, int row) {
        col = normCol(col);
        row = normRow(row);
        const bool allCols = col == kAll, allRows = row == kAll;
        if ((!allCols && !validCol(col)) || (!allRows && !validRow(row))) return nullptr;
        if (allCols && allRows) return &sheetLayer;
        if (allRows) return &colLayers[col];
        if (allCols) return &rowLayers[row];
        return &cellLayers[cellKey(col, row)];
    }

    template <typename Apply>
    void setField(int col, int row, Field f, Apply apply) {
        Patch* layer = layerFor(col, row);
        if (!layer) return;
        layer->stamp[static_cast<std::size_t>(f)] = ++clock;
        apply(*layer);
        notify(SheetChange::Formats, col, row, col, row);
    }

    // Moves everything that belongs to rows (columns) for an insertion or a
    // deletion.
    void moveRows(const Shift& shift);
    void moveCols(const Shift& shift);
    // The row (rows true) or column operations of the same name.
    bool insertLines(bool rows, int at, int count);
    bool deleteLines(bool rows, int at, int count);
    void linesMoved() {
        rowCntDirty = true;
        notify(SheetChange::Cells);
        notify(SheetChange::Formats);
        notify(SheetChange::Layout);
    }

    // Rebuilds a column with each cell at row r moved to to(r); a cell sent
    // outside the data rows is dropped. Numbers move as numbers. The cells are
    // gathered and put in row order first, so that each page is filled from
    // its end.
    template <typename To>
    void remapRows(Column& column, To to) {
        struct Moved {
            int dest;
            bool isNumber;
            double number;
            std::string text;
        };
        std::vector<Moved> cells;
        cells.reserve(column.count);
        for (auto& [number, page] : column.pages) {
            const int base = number * kPageRows;
            auto keep = [&](int i) {
                const int dest = to(base + i);
                if (dest >= 1 && dest <= kMaxExtent) return dest;
                --cellCount;
                return 0;
            };
            page.takeEach(
                [&](int i, std::string& t) {
                    if (const int dest = keep(i))
                        cells.push_back({dest, false, 0.0, std::move(t)});
                    else if (column.shapes)
                        column.shapes->removeText(t);
                },
                [&](int i, double v) {
                    if (const int dest = keep(i))
                        cells.push_back({dest, true, v, {}});
                    else if (column.shapes)
                        column.shapes->removeNumber(v);
                });
        }
        std::sort(cells.begin(), cells.end(),
                  [](const Moved& a, const Moved& b) { return a.dest < b.dest; });
        Column moved;
        for (Moved& cell : cells) {
            bool added = false;
            Page& page = moved.pages[cell.dest / kPageRows];
            if (cell.isNumber)
                page.putNumber(cell.dest % kPageRows, cell.number, added);
            else
                page.slot(cell.dest % kPageRows, added) = std::move(cell.text);
            ++moved.count;
        }
        moved.shapes = std::move(column.shapes);
        column = std::move(moved);
    }

    // --- selection ---
    void selectionChanged() const { notify(SheetChange::Selection); }

    // Keeps the active cell and the block inside a smaller extent.
    void clampSelection() {
        auto clampTo = [](int& v, int max) {
            if (v != kAll) v = std::clamp(v, 1, std::max(1, max));
        };
        const int before[] = {activeCol, activeRow, selCol1, selRow1, selCol2, selRow2};
        clampTo(activeCol, maxCols);
        clampTo(activeRow, maxRows);
        clampTo(selCol1, maxCols);
        clampTo(selCol2, maxCols);
        clampTo(selRow1, maxRows);
        clampTo(selRow2, maxRows);
        const int after[] = {activeCol, activeRow, selCol1, selRow1, selCol2, selRow2};
        if (!std::equal(std::begin(before), std::end(before), std::begin(after)))
            selectionChanged();
    }
};

Sheet::Sheet() : d(std::make_unique<Impl>()) {}
Sheet::~Sheet() = default;

int Sheet::MaxCols() const { return d->maxCols; }
int Sheet::MaxRows() const { return d->maxRows; }

void Sheet::setMaxCols(int cols) {
    cols = std::clamp(cols, 0, kMaxExtent);
    if (cols == d->maxCols) return;
    if (cols < d->maxCols) {
        auto c = d->columns.upper_bound(cols);
        while (c != d->columns.end()) {
            d->cellCount -= c->second.count;
            c = d->columns.erase(c);
        }
        for (auto h = d->headerTexts.begin(); h != d->headerTexts.end();)
            h = h->first.second > cols ? d->headerTexts.erase(h) : std::next(h);
        d->rowCntDirty = true;
    }
    d->maxCols = cols;
    d->clampSelection();
    d->notify(SheetChange::Extent);
}

void Sheet::setMaxRows(int rows) {
    rows = std::clamp(rows, 0, kMaxExtent);
    if (rows == d->maxRows) return;
    if (rows < d->maxRows) {
        const Span beyond{false, rows + 1, kMaxExtent};
        for (auto c = d->columns.begin(); c != d->columns.end();) {
            auto next = std::next(c);
            d->eraseRowsInColumn(c, beyond);
            if (c->second.count == 0) d->columns.erase(c);
            c = next;
        }
    }
    d->maxRows = rows;
    d->clampSelection();
    d->notify(SheetChange::Extent);
}

int Sheet::DataRowCnt() const { return d->dataRowCnt(); }
int Sheet::DataColCnt() const { return d->dataColCnt(); }

const std::string& Sheet::text(int col, int row) const {
    col = normCol(col);
    row = normRow(row);
    if (!validCol(col) || !validRow(row)) return kEmpty;
    if (row < 0) {
        auto it = d->headerTexts.find({row, col});
        return it == d->headerTexts.end() ? kEmpty : it->second;
    }
    return d->dataText(col, row);
}

bool Sheet::setText(int col, int row, std::string_view text) {
    col = normCol(col);
    row = normRow(row);
    if (!validCol(col) || !validRow(row)) return false;
    bool changed;
    if (row < 0) {
        const std::pair<int, int> key{row, col};
        auto it = d->headerTexts.find(key);
        if (text.empty()) {
            changed = it != d->headerTexts.end();
            if (changed) {
                d->headerTexts.erase(it);
                --d->cellCount;
            }
        } else if (it == d->headerTexts.end()) {
            d->headerTexts.emplace(key, std::string(text));
            ++d->cellCount;
            changed = true;
        } else {
            changed = it->second != text;
            it->second.assign(text);
        }
    } else {
        changed = d->putData(col, row, text);
    }
    if (!text.empty()) {
        // Writing beyond the extent grows it: no written value is lost.
        if (col > d->maxCols) {
            d->maxCols = col;
            d->notify(SheetChange::Extent);
        }
        if (row > d->maxRows) {
            d->maxRows = row;
            d->notify(SheetChange::Extent);
        }
    }
    if (changed) d->notify(SheetChange::Cells, col, row, col, row);
    return true;
}

void Sheet::setTexts(std::span<const CellText> cells) {
    // The column and page of the last cell written: a run down a column finds its page again
    // without a search. Emptying a cell may take its page away, so it forgets them.
    int lastCol = 0;
    int pageNumber = -1;
    Column* column = nullptr;
    Page* page = nullptr;
    bool changed = false;
    bool grown = false;
    for (const CellText& cell : cells) {
        const int col = normCol(cell.col);
        const int row = normRow(cell.row);
        if (!validCol(col) || !validRow(row)) continue;
        if (row < 0 || cell.text.empty()) {
            setText(cell.col, cell.row, cell.text);
            column = nullptr;
            continue;
        }
        if (!column || col != lastCol) {
            column = &d->columns[col];
            lastCol = col;
            pageNumber = -1;
        }
        if (row / kPageRows != pageNumber) {
            pageNumber = row / kPageRows;
            page = &column->pages[pageNumber];
            // The cells of the run that fall into this page, so that it grows once.
            int run = 0;
            for (std::size_t j = static_cast<std::size_t>(&cell - cells.data());
                 j < cells.size() && cells[j].col == cell.col && cells[j].row >= 1 &&
                 cells[j].row / kPageRows == pageNumber && run < kPageRows;
                 ++j)
                ++run;
            page->reserve(run);
        }
        if (d->putDataIn(*column, *page, col, row, cell.text)) changed = true;
        if (col > d->maxCols) {
            d->maxCols = col;
            grown = true;
        }
        if (row > d->maxRows) {
            d->maxRows = row;
            grown = true;
        }
    }
    if (grown) d->notify(SheetChange::Extent);
    if (changed) d->notify(SheetChange::Cells);
}

bool Sheet::setNumbers(int col, int row, std::span<const double> values) {
    col = normCol(col);
    if (col < 1 || col > kMaxExtent || row < 1 || row > kMaxExtent) return false;
    Column* column = nullptr;
    Page* page = nullptr;
    int pageNumber = -1;
    bool pageWasEmpty = true;
    int last = 0;
    // The shapes of the numbers written, counted by key and made text once per shape.
    ShapeTally* shapes = nullptr;
    std::unordered_map<std::uint32_t, std::size_t> shapeKeys;
    const std::size_t room = static_cast<std::size_t>(kMaxExtent - row) + 1;
    for (std::size_t i = 0; i < values.size() && i < room; ++i) {
        const double v = values[i];
        if (std::isnan(v)) continue;
        const int r = row + static_cast<int>(i);
        if (!column) {
            column = &d->columns[col];
            shapes = d->tallyOf(*column);
        }
        if (r / kPageRows != pageNumber) {
            pageNumber = r / kPageRows;
            page = &column->pages[pageNumber];
            pageWasEmpty = page->count() == 0;
            // The same number down the rest of an empty page is kept once.
            const std::size_t end = std::min(
                {values.size(), room, i + static_cast<std::size_t>(kPageRows - r % kPageRows)});
            if (page->count() == 0 && end - i > 1 &&
                std::all_of(values.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                            values.begin() + static_cast<std::ptrdiff_t>(end), [v](double x) {
                                return std::bit_cast<std::uint64_t>(x) ==
                                       std::bit_cast<std::uint64_t>(v);
                            })) {
                const auto run = static_cast<int>(end - i);
                page->putEqual(r % kPageRows, r % kPageRows + run - 1, v);
                if (shapes) shapeKeys[numtext::generalShapeKey(v)] += static_cast<std::size_t>(run);
                column->count += static_cast<std::size_t>(run);
                d->cellCount += static_cast<std::size_t>(run);
                last = r + run - 1;
                i = end - 1;
                continue;
            }
            page->reserveNumbers(
                r % kPageRows, static_cast<int>(std::min<std::size_t>(
                                   values.size() - i - 1 + static_cast<std::size_t>(r % kPageRows),
                                   static_cast<std::size_t>(kPageRows - 1))));
        }
        if (shapes) {
            if (!pageWasEmpty) Impl::untally(*column, *page, r % kPageRows, r % kPageRows);
            ++shapeKeys[numtext::generalShapeKey(v)];
        }
        bool added = false;
        page->putNumber(r % kPageRows, v, added);
        if (added) {
            ++column->count;
            ++d->cellCount;
        }
        last = r;
    }
    for (const auto& [key, cells] : shapeKeys) shapes->add(numtext::generalShapeText(key), cells);
    if (last == 0) return true;
    if (!d->rowCntDirty && last > d->rowCnt) d->rowCnt = last;
    // Writing beyond the extent grows it: no written value is lost.
    if (col > d->maxCols || last > d->maxRows) {
        d->maxCols = std::max(d->maxCols, col);
        d->maxRows = std::max(d->maxRows, last);
        d->notify(SheetChange::Extent);
    }
    d->notify(SheetChange::Cells, col, row, col, last);
    return true;
}

std::string Sheet::headerDisplayText(int col, int headerRow) const {
    col = normCol(col);
    headerRow = normRow(headerRow);
    const std::string& stored = text(col, headerRow);
    if (!stored.empty() || col < 1) return stored;
    if (headerRow - kHeaderRow1 != d->autoTextIndex) return stored;
    return d->autoText == kAutoTextNumbers ? std::to_string(col) : stored;
}

std::size_t Sheet::cellCount() const { return d->cellCount; }

void Sheet::ClearRange(int col1, int row1, int col2, int row2, bool dataOnly) {
    const Span cols = colSpan(col1, col2);
    const Span rows = rowSpan(row1, row2);
    // Data and row-header cells.
    if (rows.all || rows.hi >= 1) {
        auto c = cols.all ? d->columns.begin() : d->columns.lower_bound(cols.lo);
        while (c != d->columns.end() && (cols.all || c->first <= cols.hi)) {
            auto next = std::next(c);
            // (-1, -1) is every data cell: the row-header columns keep their texts.
            if (!(cols.all && c->first <= 0)) {
                d->eraseRowsInColumn(c, rows);
                if (c->second.count == 0) d->columns.erase(c);
            }
            c = next;
        }
    }
    // Header cells, only where the row range names header rows.
    if (!rows.all && rows.lo < 0) {
        for (auto h = d->headerTexts.begin(); h != d->headerTexts.end();) {
            const auto [row, col] = h->first;
            if (rows.contains(row) && cols.contains(col)) {
                h = d->headerTexts.erase(h);
                --d->cellCount;
            } else {
                ++h;
            }
        }
    }
    if (!dataOnly) {
        // As with the texts, "all" stands for the data columns and rows: the
        // header formats stay unless their own numbers are named.
        auto colIn = [&](int c) { return cols.all ? c >= 1 : cols.contains(c); };
        auto rowIn = [&](int r) { return rows.all ? r >= 1 : rows.contains(r); };
        if (cols.all && rows.all) d->sheetLayer = d->defaults;
        if (rows.all) std::erase_if(d->colLayers, [&](const auto& e) { return colIn(e.first); });
        if (cols.all) std::erase_if(d->rowLayers, [&](const auto& e) { return rowIn(e.first); });
        std::erase_if(d->cellLayers, [&](const auto& e) {
            return rowIn(keyRow(e.first)) && colIn(keyCol(e.first));
        });
        const Rect cut = dataRect(cols, rows);
        if (!cut.empty()) {
            subtractRect(d->rangeLayers, cut);
            subtractRect(d->typeRanges, cut);
        }
        d->notify(SheetChange::Formats, col1, row1, col2, row2);
    }
    d->notify(SheetChange::Cells, col1, row1, col2, row2);
}

void Sheet::forEachInColumn(int col, int row1, int row2,
                            const std::function<void(int, const std::string&)>& fn) const {
    auto c = d->columns.find(normCol(col));
    if (c == d->columns.end()) return;
    const int lo = std::max(1, std::min(row1, row2));
    const int hi = std::max(row1, row2);
    for (auto p = c->second.pages.lower_bound(lo / kPageRows);
         p != c->second.pages.end() && p->first <= hi / kPageRows; ++p) {
        const int base = p->first * kPageRows;
        p->second.forEach(lo - base, hi - base,
                          [&](int i, const std::string& t) { fn(base + i, t); });
    }
}

void Sheet::forEachDataCell(
    const std::function<void(int col, int row, const std::string& text)>& fn) const {
    for (auto c = d->columns.upper_bound(0); c != d->columns.end(); ++c) {
        for (const auto& [number, page] : c->second.pages) {
            const int base = number * kPageRows;
            page.forEach(0, kPageRows - 1,
                         [&](int i, const std::string& t) { fn(c->first, base + i, t); });
        }
    }
}

bool Sheet::keepsTextShapes() const { return d->keepShapes; }

void Sheet::setKeepsTextShapes(bool keep) {
    if (keep == d->keepShapes) return;
    d->keepShapes = keep;
    for (auto& [col, column] : d->columns) {
        column.shapes.reset();
        if (!keep) continue;
        ShapeTally* shapes = d->tallyOf(column);
        for (const auto& [number, page] : column.pages)
            page.walk(0, kPageRows - 1, [shapes](int, const std::string* text, double value) {
                if (text)
                    shapes->addText(*text);
                else
                    shapes->addNumber(value);
            });
    }
}

bool Sheet::forEachTextShape(
    int col, const std::function<void(const std::string& shape, std::size_t cells)>& fn) const {
    if (!d->keepShapes) return false;
    const auto c = d->columns.find(normCol(col));
    if (c == d->columns.end()) return true;
    const ShapeTally* shapes = c->second.shapes.get();
    if (!shapes || !shapes->known()) return false;
    shapes->forEach(fn);
    return true;
}

std::vector<std::uint64_t> Sheet::occupiedRows(int col, int lastRow) const {
    lastRow = std::clamp(lastRow, 0, kMaxExtent);
    std::vector<std::uint64_t> bits(static_cast<std::size_t>(lastRow / kMaskBits) + 1);
    const auto c = d->columns.find(normCol(col));
    if (c == d->columns.end()) return bits;
    const Column& column = c->second;
    const int first = column.firstRow(), last = std::min(column.lastRow(), lastRow);
    if (column.count == static_cast<std::size_t>(column.lastRow() - first + 1)) {
        // A column without a gap (as result columns are) is its first and last rows.
        for (int w = first / kMaskBits; first <= last && w <= last / kMaskBits; ++w) {
            std::uint64_t word = ~std::uint64_t{0};
            if (w == first / kMaskBits) word &= ~std::uint64_t{0} << (first % kMaskBits);
            if (w == last / kMaskBits)
                word &= ~std::uint64_t{0} >> (kMaskBits - 1 - last % kMaskBits);
            bits[static_cast<std::size_t>(w)] = word;
        }
        bits.front() &= ~std::uint64_t{1};
        return bits;
    }
    for (const auto& [number, page] : column.pages) {
        if (number * kPageRows > lastRow) break;
        const Mask& mask = page.occupied();
        for (int w = 0; w < kMaskWords; ++w) {
            const auto at = static_cast<std::size_t>(number * kMaskWords + w);
            if (at < bits.size()) bits[at] = mask[static_cast<std::size_t>(w)];
        }
    }
    // Nothing past lastRow, nor row 0 (a header row, never a data cell).
    const int spare = kMaskBits - 1 - lastRow % kMaskBits;
    bits.back() &= ~std::uint64_t{0} >> spare;
    bits.front() &= ~std::uint64_t{1};
    return bits;
}

CellFormat Sheet::format(int col, int row) const {
    col = normCol(col);
    row = normRow(row);
    CellFormat f;
    Patch p;
    if (col == kAll || row == kAll) {
        // A whole column, row or the sheet: its own layer over the sheet's
        // (header rows and the row-header column start from the defaults).
        const bool header = row < kAll || isRowHeaderCol(col);
        p = header ? d->defaults : d->sheetLayer;
        if (col != kAll) {
            auto it = d->colLayers.find(col);
            if (it != d->colLayers.end()) p.overlay(it->second);
        }
        if (row != kAll) {
            auto it = d->rowLayers.find(row);
            if (it != d->rowLayers.end()) p.overlay(it->second);
        }
    } else {
        p = d->resolve(col, row);
    }
    return d->formatOf(p);
}

void Sheet::setFont(int col, int row, std::string_view faceName) {
    const std::uint32_t index = d->internFont(faceName);
    d->setField(col, row, FFont, [&](Patch& p) { p.font = index; });
}

void Sheet::setFontSize(int col, int row, float size) {
    const std::optional<float> held = heldFontSize(size);
    if (!held) return;
    d->setField(col, row, FSize, [&](Patch& p) { p.size = *held; });
}

void Sheet::setFontBold(int col, int row, bool on) {
    d->setField(col, row, FBold, [&](Patch& p) { p.bold = on; });
}
void Sheet::setFontItalic(int col, int row, bool on) {
    d->setField(col, row, FItalic, [&](Patch& p) { p.italic = on; });
}
void Sheet::setFontUnderline(int col, int row, bool on) {
    d->setField(col, row, FUnderline, [&](Patch& p) { p.underline = on; });
}
void Sheet::setTypeHAlign(int col, int row, int align) {
    d->setField(col, row, FAlign, [&](Patch& p) { p.align = align; });
}
void Sheet::setForeColor(int col, int row, ColorRef color) {
    d->setField(col, row, FFore, [&](Patch& p) { p.fore = color & 0xFFFFFFu; });
}
void Sheet::setBackColor(int col, int row, ColorRef color) {
    d->setField(col, row, FBack, [&](Patch& p) { p.back = color & 0xFFFFFFu; });
}

double Sheet::ColWidth(int col) const {
    col = normCol(col);
    return d->colWidths.at(col).value_or(d->defaultColWidth);
}

void Sheet::setColWidth(int col, double width) {
    col = normCol(col);
    const std::optional<double> held = heldColWidth(width, col == kAll);
    if (!held) return;
    if (col == kAll) {
        d->defaultColWidth = *held;
        d->colWidths.eraseFrom(1);
    } else if (validCol(col)) {
        d->colWidths.set(col, *held);
    } else {
        return;
    }
    d->notify(SheetChange::Layout);
}

double Sheet::RowHeight(int row) const {
    row = normRow(row);
    return d->rowHeights.at(row).value_or(d->defaultRowHeight);
}

void Sheet::setRowHeight(int row, double height) {
    row = normRow(row);
    const std::optional<double> held = heldRowHeight(height, row == kAll);
    if (!held) return;
    if (row == kAll) {
        d->defaultRowHeight = *held;
        d->rowHeights.eraseFrom(1);
    } else if (validRow(row)) {
        d->rowHeights.set(row, *held);
    } else {
        return;
    }
    d->notify(SheetChange::Layout);
}

bool Sheet::ColHidden(int col) const { return d->hiddenCols.count(normCol(col)) > 0; }

void Sheet::setColHidden(int col, bool hidden) {
    col = normCol(col);
    if (!validCol(col)) return;
    if (hidden)
        d->hiddenCols.insert(col);
    else
        d->hiddenCols.erase(col);
    d->notify(SheetChange::Layout);
}

void Sheet::forEachColWidth(const std::function<void(int, double)>& fn) const {
    d->colWidths.forEachRun([&](int first, int last, double width) {
        for (int col = first; col <= last; ++col) fn(col, width);
    });
}
void Sheet::forEachRowHeight(const std::function<void(int, double)>& fn) const {
    d->rowHeights.forEachRun([&](int first, int last, double height) {
        for (int row = first; row <= last; ++row) fn(row, height);
    });
}
void Sheet::forEachColWidthRun(const std::function<void(int, int, double)>& fn) const {
    d->colWidths.forEachRun(fn);
}
void Sheet::forEachRowHeightRun(const std::function<void(int, int, double)>& fn) const {
    d->rowHeights.forEachRun(fn);
}
void Sheet::forEachHiddenCol(const std::function<void(int)>& fn) const {
    for (int col : d->hiddenCols) fn(col);
}

bool Sheet::RowHidden(int row) const { return d->hiddenRows.count(normRow(row)) > 0; }

void Sheet::setRowHidden(int row, bool hidden) {
    row = normRow(row);
    if (!validRow(row)) return;
    if (hidden)
        d->hiddenRows.insert(row);
    else
        d->hiddenRows.erase(row);
    d->notify(SheetChange::Layout);
}

void Sheet::forEachHiddenRow(const std::function<void(int)>& fn) const {
    for (int row : d->hiddenRows) fn(row);
}

int Sheet::ColHeaderRows() const { return d->colHeaderRows; }
void Sheet::setColHeaderRows(int rows) {
    d->colHeaderRows = std::clamp(rows, 1, kMaxHeaderRows);
    d->notify(SheetChange::Layout);
}
int Sheet::HeaderColumnCount() const { return d->headerColCount; }
void Sheet::setHeaderColumnCount(int count) {
    d->headerColCount = std::clamp(count, 1, kMaxHeaderCols);
    d->notify(SheetChange::Layout);
}
int Sheet::RowHeadersAutoText() const { return d->rowAutoText; }
void Sheet::setRowHeadersAutoText(int mode) {
    d->rowAutoText = mode;
    d->notify(SheetChange::Layout);
}
bool Sheet::MergeDown(int headerCol) const { return d->mergeDown.count(normCol(headerCol)) > 0; }
void Sheet::setMergeDown(int headerCol, bool on) {
    headerCol = normCol(headerCol);
    if (!isRowHeaderCol(headerCol)) return;
    if (on)
        d->mergeDown.insert(headerCol);
    else
        d->mergeDown.erase(headerCol);
    d->notify(SheetChange::Layout);
}
bool Sheet::MergeAcross(int headerRow) const {
    return d->mergeAcross.count(normRow(headerRow)) > 0;
}
void Sheet::setMergeAcross(int headerRow, bool on) {
    headerRow = normRow(headerRow);
    if (!isHeaderRow(headerRow)) return;
    if (on)
        d->mergeAcross.insert(headerRow);
    else
        d->mergeAcross.erase(headerRow);
    d->notify(SheetChange::Layout);
}
const std::string& Sheet::Tag() const { return d->tag; }
void Sheet::setTag(std::string_view tag) { d->tag.assign(tag); }

int Sheet::ColHeadersAutoText() const { return d->autoText; }
void Sheet::setColHeadersAutoText(int mode) {
    d->autoText = mode;
    d->notify(SheetChange::Layout);
}
int Sheet::ColHeadersAutoTextIndex() const { return d->autoTextIndex; }
void Sheet::setColHeadersAutoTextIndex(int index) {
    d->autoTextIndex = index;
    d->notify(SheetChange::Layout);
}
int Sheet::UserColAction() const { return d->userColAction; }
void Sheet::setUserColAction(int action) { d->userColAction = action; }
bool Sheet::AllowDragDrop() const { return d->allowDragDrop; }
void Sheet::setAllowDragDrop(bool allow) { d->allowDragDrop = allow; }
int Sheet::ClipboardOptions() const { return d->clipboardOptions; }
void Sheet::setClipboardOptions(int options) { d->clipboardOptions = options; }
bool Sheet::readOnly() const { return d->readOnly; }
void Sheet::setReadOnly(bool readOnly) { d->readOnly = readOnly; }

bool Sheet::IsBlockSelected() const { return d->block; }
int Sheet::SelectionCount() const { return d->block ? 1 : 0; }
int Sheet::SelBlockCol() const { return d->block ? d->selCol1 : d->activeCol; }
int Sheet::SelBlockRow() const { return d->block ? d->selRow1 : d->activeRow; }
int Sheet::SelBlockCol2() const { return d->block ? d->selCol2 : d->activeCol; }
int Sheet::SelBlockRow2() const { return d->block ? d->selRow2 : d->activeRow; }
int Sheet::ActiveCol() const { return d->activeCol; }
int Sheet::ActiveRow() const { return d->activeRow; }

void Sheet::SetSelection(int col1, int row1, int col2, int row2) {
    // A header (0) or "all" (-1) in a pair selects that whole direction.
    const bool allCols = col1 <= 0 || col2 <= 0;
    const bool allRows = row1 <= 0 || row2 <= 0;
    const int c1 = allCols ? kAll : std::min(col1, kMaxExtent);
    const int r1 = allRows ? kAll : std::min(row1, kMaxExtent);
    const int activeCol = allCols ? 1 : c1;
    const int activeRow = allRows ? 1 : r1;
    if (!mayMoveCursorTo(activeCol, activeRow)) return;
    d->block = true;
    d->selCol1 = c1;
    d->selCol2 = allCols ? kAll : std::min(col2, kMaxExtent);
    d->selRow1 = r1;
    d->selRow2 = allRows ? kAll : std::min(row2, kMaxExtent);
    d->activeCol = activeCol;
    d->activeRow = activeRow;
    d->selectionChanged();
}

void Sheet::SetActiveCell(int col, int row) {
    col = std::clamp(col, 1, kMaxExtent);
    row = std::clamp(row, 1, kMaxExtent);
    if (!mayMoveCursorTo(col, row)) return;
    d->activeCol = col;
    d->activeRow = row;
    d->selectionChanged();
}

void Sheet::setCursorGuard(std::function<bool()> mayLeaveCell) {
    d->cursorGuard = std::move(mayLeaveCell);
}

bool Sheet::mayMoveCursorTo(int col, int row) const {
    const bool moves = col != d->activeCol || row != d->activeRow;
    return !moves || !d->cursorGuard || d->cursorGuard();
}

void Sheet::ClearSelection() {
    if (!d->block) return;
    d->block = false;
    d->selectionChanged();
}

// ---------------------------------------------------------------------------
// Range formats

void Sheet::forEachFormatSetting(
    const std::function<void(int col1, int row1, int col2, int row2, FormatMember member,
                             const CellFormat& value)>& fn) const {
    static constexpr FormatMember kMemberOfField[kFieldCount] = {
        FormatMember::Font,       FormatMember::FontSize,      FormatMember::FontBold,
        FormatMember::FontItalic, FormatMember::FontUnderline, FormatMember::TypeHAlign,
        FormatMember::ForeColor,  FormatMember::BackColor};
    struct Setting {
        std::uint32_t stamp;
        Rect where;  // c1/r1 may be kAll for whole columns, rows or the sheet
        int field;
        const Patch* patch;
    };
    std::vector<Setting> settings;
    const auto collect = [&](Rect where, const Patch& patch) {
        for (int f = 0; f < kFieldCount; ++f) {
            const std::uint32_t stamp = patch.stamp[static_cast<std::size_t>(f)];
            if (stamp != 0) settings.push_back({stamp, where, f, &patch});
        }
    };
    collect({kAll, kAll, kAll, kAll}, d->sheetLayer);
    for (const auto& [col, patch] : d->colLayers) collect({col, kAll, col, kAll}, patch);
    for (const auto& [row, patch] : d->rowLayers) collect({kAll, row, kAll, row}, patch);
    for (const auto& [key, patch] : d->cellLayers) {
        collect({keyCol(key), keyRow(key), keyCol(key), keyRow(key)}, patch);
    }
    for (const Impl::RangeLayer& layer : d->rangeLayers) collect(layer.rect, layer.patch);
    std::sort(settings.begin(), settings.end(),
              [](const Setting& a, const Setting& b) { return a.stamp < b.stamp; });
    for (const Setting& s : settings) {
        fn(s.where.c1, s.where.r1, s.where.c2, s.where.r2, kMemberOfField[s.field],
           d->formatOf(*s.patch));
    }
}

void Sheet::setFormatRange(int col1, int row1, int col2, int row2, FormatMember member,
                           const CellFormat& value) {
    Field field = FFont;
    std::function<void(Patch&)> apply;
    switch (member) {
        case FormatMember::Font: {
            const std::uint32_t index = d->internFont(value.Font);
            field = FFont;
            apply = [index](Patch& p) { p.font = index; };
            break;
        }
        case FormatMember::FontSize: {
            const std::optional<float> held = heldFontSize(value.FontSize);
            if (!held) return;
            field = FSize;
            apply = [size = *held](Patch& p) { p.size = size; };
            break;
        }
        case FormatMember::FontBold:
            field = FBold;
            apply = [&](Patch& p) { p.bold = value.FontBold; };
            break;
        case FormatMember::FontItalic:
            field = FItalic;
            apply = [&](Patch& p) { p.italic = value.FontItalic; };
            break;
        case FormatMember::FontUnderline:
            field = FUnderline;
            apply = [&](Patch& p) { p.underline = value.FontUnderline; };
            break;
        case FormatMember::TypeHAlign:
            field = FAlign;
            apply = [&](Patch& p) { p.align = value.TypeHAlign; };
            break;
        case FormatMember::ForeColor:
            field = FFore;
            apply = [&](Patch& p) { p.fore = value.ForeColor & 0xFFFFFFu; };
            break;
        case FormatMember::BackColor:
            field = FBack;
            apply = [&](Patch& p) { p.back = value.BackColor & 0xFFFFFFu; };
            break;
    }
    const Span cols = colSpan(col1, col2);
    const Span rows = rowSpan(row1, row2);
    // A whole sheet, column, row or a single cell has a layer of its own.
    if (cols.all && rows.all) return d->setField(kAll, kAll, field, apply);
    if (cols.all && rows.lo == rows.hi) return d->setField(kAll, rows.lo, field, apply);
    if (rows.all && cols.lo == cols.hi) return d->setField(cols.lo, kAll, field, apply);
    if (!cols.all && !rows.all && cols.lo == cols.hi && rows.lo == rows.hi)
        return d->setField(cols.lo, rows.lo, field, apply);
    const Rect rect = dataRect(cols, rows);
    if (rect.empty()) return;
    const auto f = static_cast<std::size_t>(field);
    // Older blocks inside this one lose the member for good: the list stays
    // as short as the user's distinct blocks.
    std::erase_if(d->rangeLayers, [&](Impl::RangeLayer& l) {
        if (!rect.covers(l.rect)) return false;
        l.patch.stamp[f] = 0;
        return std::all_of(l.patch.stamp.begin(), l.patch.stamp.end(),
                           [](std::uint32_t s) { return s == 0; });
    });
    Impl::RangeLayer layer{rect, d->defaults};
    layer.patch.stamp[f] = ++d->clock;
    apply(layer.patch);
    d->rangeLayers.push_back(std::move(layer));
    d->notify(SheetChange::Formats, rect.c1, rect.r1, rect.c2, rect.r2);
}

// ---------------------------------------------------------------------------
// Cell types

bool Sheet::setCellType(int col1, int row1, int col2, int row2, const CellTypeSettings& settings) {
    switch (settings.CellType) {
        case kCellTypeGeneral:
        case kCellTypeNumber:
        case kCellTypeCurrency:
        case kCellTypeButton:
        case kCellTypeStaticText:
            break;
        case kCellTypeEdit:
            if (settings.EditCharSet < kCharSetAscii || settings.EditCharSet > kCharSetNumeric)
                return false;
            break;
        default:
            return false;
    }
    const Rect rect = dataRect(colSpan(col1, col2), rowSpan(row1, row2));
    if (rect.empty()) return true;
    std::erase_if(d->typeRanges, [&](const Impl::TypeRange& t) { return rect.covers(t.rect); });
    CellTypeSettings stored = settings;
    stored.DecPlaces = fixedDecimals(settings.DecPlaces);
    d->typeRanges.push_back({rect, std::move(stored)});
    d->notify(SheetChange::Cells, rect.c1, rect.r1, rect.c2, rect.r2);
    return true;
}

CellTypeSettings Sheet::cellType(int col, int row) const {
    for (auto it = d->typeRanges.rbegin(); it != d->typeRanges.rend(); ++it)
        if (it->rect.contains(col, row)) return it->settings;
    return {};
}

void Sheet::forEachCellTypeRange(
    const std::function<void(int, int, int, int, const CellTypeSettings&)>& fn) const {
    for (const Impl::TypeRange& t : d->typeRanges)
        fn(t.rect.c1, t.rect.r1, t.rect.c2, t.rect.r2, t.settings);
}

std::string Sheet::displayText(int col, int row) const {
    const std::string& stored = text(col, row);
    if (stored.empty() || d->typeRanges.empty() || col < 1 || row < 1) return stored;
    const CellTypeSettings settings = cellType(col, row);
    if (settings.CellType != kCellTypeNumber && settings.CellType != kCellTypeCurrency)
        return stored;
    const auto value = numtext::parseNumber(stored);
    if (!value) return stored;
    std::string digits = numtext::formatFixed(std::fabs(*value), settings.DecPlaces);
    // A value that rounds to zero shows no sign.
    const bool negative = *value < 0 && numtext::parseNumber(digits).value_or(0) != 0;
    if (settings.ShowSep) digits = withThousands(digits);
    std::string out = negative ? "-" : "";
    if (settings.CellType == kCellTypeCurrency && settings.ShowSymbol) out += settings.Symbol;
    return out + digits;
}

bool Sheet::takesInput(int col, int row) const {
    const int type = cellType(col, row).CellType;
    return type != kCellTypeButton && type != kCellTypeStaticText;
}

EntryRefusal Sheet::entryRefusal(int col, int row, std::string_view text) const {
    if (text.empty()) return EntryRefusal::None;
    const CellTypeSettings settings = cellType(col, row);
    switch (settings.CellType) {
        case kCellTypeNumber:
        case kCellTypeCurrency:
            return numtext::isNumeric(text) ? EntryRefusal::None : EntryRefusal::NotNumber;
        case kCellTypeEdit:
            if (inCharSet(text, settings.EditCharSet)) return EntryRefusal::None;
            switch (settings.EditCharSet) {
                case kCharSetAlpha:
                    return EntryRefusal::NotLetters;
                case kCharSetAlphanumeric:
                    return EntryRefusal::NotLettersOrDigits;
                case kCharSetNumeric:
                    return EntryRefusal::NotDigits;
                default:
                    return EntryRefusal::NotAscii;
            }
        case kCellTypeButton:
        case kCellTypeStaticText:
            return EntryRefusal::NoInput;
        default:
            return EntryRefusal::None;
    }
}

// ---------------------------------------------------------------------------
// Search

int Sheet::SearchCol(int col, int row1, int row2, std::string_view text) const {
    if (text.empty()) return -1;
    auto c = d->columns.find(normCol(col));
    if (c == d->columns.end()) return -1;
    const int lo = std::max(row1, 1);
    const int hi = std::min(row2, kMaxExtent);
    if (hi < lo) return -1;
    for (auto p = c->second.pages.lower_bound(lo / kPageRows);
         p != c->second.pages.end() && p->first <= hi / kPageRows; ++p) {
        const int base = p->first * kPageRows;
        int found = -1;
        p->second.forEach(lo - base, hi - base, [&](int i, const std::string& t) {
            if (found < 0 && equalsFoldingCase(t, text)) found = base + i;
        });
        if (found >= 0) return found;
    }
    return -1;
}

int Sheet::SearchRow(int row, int col1, int col2, std::string_view text) const {
    if (text.empty() || row < 1 || row > kMaxExtent) return -1;
    const int lo = std::max(col1, 1);
    const int hi = std::min(col2, kMaxExtent);
    if (hi < lo) return -1;
    for (auto c = d->columns.lower_bound(lo); c != d->columns.end() && c->first <= hi; ++c) {
        const std::string& t = d->dataText(c->first, row);
        if (!t.empty() && equalsFoldingCase(t, text)) return c->first;
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Clipboard text

std::optional<std::string> Sheet::blockText(int col1, int row1, int col2, int row2) const {
    const Span cols = colSpan(col1, col2);
    const Span rows = rowSpan(row1, row2);
    const int c1 = cols.all ? 1 : std::max(cols.lo, 1);
    int c2 = cols.all ? DataColCnt() : std::min(cols.hi, kMaxExtent);
    const int r1 = rows.all ? 1 : std::max(rows.lo, 1);
    int r2 = rows.all ? DataRowCnt() : std::min(rows.hi, kMaxExtent);
    auto cellsOf = [&] {
        return static_cast<std::int64_t>(c2 - c1 + 1) * static_cast<std::int64_t>(r2 - r1 + 1);
    };
    if (c2 >= c1 && r2 >= r1 && cellsOf() > kMaxBlockTextCells) {
        c2 = std::min(c2, DataColCnt());
        r2 = std::min(r2, DataRowCnt());
    }
    if (c2 < c1 || r2 < r1) return std::string();
    if (cellsOf() > kMaxBlockTextCells) return std::nullopt;
    // One page of rows at a time, into a row-major table of references: each
    // column's page is found once, empty stretches cost nothing, and the texts
    // of number cells never read are made for that band only.
    const auto width = static_cast<std::size_t>(c2 - c1 + 1);
    std::vector<const std::string*> cells;
    std::deque<std::string> made;
    std::string out;
    for (int top = r1; top <= r2;) {
        const int number = top / kPageRows;
        const int base = number * kPageRows;
        const int bottom = std::min(r2, base + kPageRows - 1);
        const auto height = static_cast<std::size_t>(bottom - top + 1);
        cells.assign(width * height, nullptr);
        made.clear();
        for (auto c = d->columns.lower_bound(c1); c != d->columns.end() && c->first <= c2; ++c) {
            const auto p = c->second.pages.find(number);
            if (p == c->second.pages.end()) continue;
            const auto x = static_cast<std::size_t>(c->first - c1);
            p->second.walk(top - base, bottom - base,
                           [&](int i, const std::string* text, double value) {
                               if (!text) text = &made.emplace_back(numtext::formatGeneral(value));
                               cells[static_cast<std::size_t>(base + i - top) * width + x] = text;
                           });
        }
        for (std::size_t y = 0; y < height; ++y) {
            for (std::size_t x = 0; x < width; ++x) {
                if (x > 0) out.push_back('\t');
                if (const std::string* t = cells[y * width + x]) appendTabField(out, *t);
            }
            out.append("\r\n");
        }
        top = bottom + 1;
    }
    return out;
}

Sheet::PasteSize Sheet::pasteText(int col, int row, std::string_view text) {
    PasteSize size;
    col = std::clamp(col, 1, kMaxExtent);
    row = std::clamp(row, 1, kMaxExtent);
    bool changed = false;
    int lastCol = 0, lastRow = 0;
    forEachTabField(text, [&](int y, int x, std::string_view field) {
        size.rows = std::max(size.rows, y + 1);
        size.cols = std::max(size.cols, x + 1);
        if (x > kMaxExtent - col || y > kMaxExtent - row) return;
        const int c = col + x, r = row + y;
        if (d->putData(c, r, field)) changed = true;
        if (!field.empty()) {
            lastCol = std::max(lastCol, c);
            lastRow = std::max(lastRow, r);
        }
    });
    // Writing beyond the extent grows it, as a typed cell does.
    bool grown = false;
    if (lastCol > d->maxCols) {
        d->maxCols = lastCol;
        grown = true;
    }
    if (lastRow > d->maxRows) {
        d->maxRows = lastRow;
        grown = true;
    }
    if (grown) d->notify(SheetChange::Extent);
    if (changed)
        d->notify(SheetChange::Cells, col, row, col + std::max(size.cols, 1) - 1,
                  row + std::max(size.rows, 1) - 1);
    return size;
}

// ---------------------------------------------------------------------------
// Rows and columns

namespace {

template <typename Map, typename KeyFn>
void remapKeys(Map& map, KeyFn newKey) {
    Map out;
    for (auto& [key, value] : map) {
        const auto k = newKey(key);
        if (k) out.emplace(*k, std::move(value));
    }
    map = std::move(out);
}

}  // namespace

bool Sheet::InsertRows(int row, int count) { return d->insertLines(true, row, count); }
bool Sheet::DeleteRows(int row, int count) { return d->deleteLines(true, row, count); }
bool Sheet::InsertCols(int col, int count) { return d->insertLines(false, col, count); }
bool Sheet::DeleteCols(int col, int count) { return d->deleteLines(false, col, count); }

bool Sheet::Impl::insertLines(bool rows, int at, int count) {
    if (at < 1 || at > kMaxExtent || count < 1) return false;
    count = std::min(count, kMaxExtent);
    const auto dataCount = [&] { return rows ? dataRowCnt() : dataColCnt(); };
    if (dataCount() >= at && dataCount() > kMaxExtent - count) return false;
    if (rows)
        moveRows(Shift{at, count});
    else
        moveCols(Shift{at, count});
    int& extent = rows ? maxRows : maxCols;
    if (dataCount() > extent) {
        extent = dataCount();
        notify(SheetChange::Extent);
    }
    return true;
}

bool Sheet::Impl::deleteLines(bool rows, int at, int count) {
    if (at < 1 || at > kMaxExtent || count < 1) return false;
    count = std::min(count, kMaxExtent - at + 1);
    if (rows)
        moveRows(Shift{at, -count});
    else
        moveCols(Shift{at, -count});
    return true;
}

void Sheet::Impl::moveRows(const Shift& shift) {
    for (auto c = columns.begin(); c != columns.end();) {
        remapRows(c->second, [&](int row) { return shift.point(row); });
        c = c->second.count == 0 ? columns.erase(c) : std::next(c);
    }
    auto rowKey = [&](int row) -> std::optional<int> {
        if (row < 1) return row;  // header rows stay
        const int to = shift.point(row);
        if (to < 1 || to > kMaxExtent) return std::nullopt;
        return to;
    };
    remapKeys(rowLayers, rowKey);
    rowHeights.shift(shift.at, shift.count, kMaxExtent);
    {
        std::set<int> moved;
        for (int row : hiddenRows)
            if (const auto to = rowKey(row)) moved.insert(*to);
        hiddenRows = std::move(moved);
    }
    remapKeys(cellLayers, [&](std::uint64_t k) -> std::optional<std::uint64_t> {
        const auto row = rowKey(keyRow(k));
        if (!row) return std::nullopt;
        return cellKey(keyCol(k), *row);
    });
    shiftRects(rangeLayers, shift, true);
    shiftRects(typeRanges, shift, true);
    linesMoved();
}

void Sheet::Impl::moveCols(const Shift& shift) {
    auto colKey = [&](int col) -> std::optional<int> {
        if (col < 1) return col;  // the row-header column stays
        const int to = shift.point(col);
        if (to < 1 || to > kMaxExtent) return std::nullopt;
        return to;
    };
    {
        std::map<int, Column> moved;
        for (auto& [col, column] : columns) {
            const auto to = colKey(col);
            if (to)
                moved.emplace(*to, std::move(column));
            else
                cellCount -= column.count;
        }
        columns = std::move(moved);
    }
    {
        std::map<std::pair<int, int>, std::string> moved;
        for (auto& [key, text] : headerTexts) {
            const auto to = colKey(key.second);
            if (to)
                moved.emplace(std::pair{key.first, *to}, std::move(text));
            else
                --cellCount;
        }
        headerTexts = std::move(moved);
    }
    remapKeys(colLayers, colKey);
    colWidths.shift(shift.at, shift.count, kMaxExtent);
    {
        std::set<int> moved;
        for (int col : hiddenCols)
            if (const auto to = colKey(col)) moved.insert(*to);
        hiddenCols = std::move(moved);
    }
    remapKeys(cellLayers, [&](std::uint64_t k) -> std::optional<std::uint64_t> {
        const auto col = colKey(keyCol(k));
        if (!col) return std::nullopt;
        return cellKey(*col, keyRow(k));
    });
    shiftRects(rangeLayers, shift, false);
    shiftRects(typeRanges, shift, false);
    linesMoved();
}

// ---------------------------------------------------------------------------
// Sorting

void Sheet::SortRows(int col, bool ascending) {
    const int n = DataRowCnt();
    if (n < 2 || col < 1 || col > kMaxExtent) return;
    struct Key {
        int rank;  // 0 number, 1 other text, 2 empty
        double value;
        const std::string* text;
    };
    std::vector<Key> keys(static_cast<std::size_t>(n) + 1, Key{2, 0.0, &kEmpty});
    // The key column's cells in one walk. A number cell never read keys by its text as well
    // (the value that text reads as), made for the sort only: the column keeps its numbers.
    std::deque<std::string> made;
    if (const auto c = d->columns.find(col); c != d->columns.end()) {
        for (const auto& [number, page] : c->second.pages) {
            const int base = number * kPageRows;
            if (base > n) break;
            page.walk(0, kPageRows - 1, [&](int i, const std::string* text, double value) {
                const int r = base + i;
                if (r < 1 || r > n) return;
                std::string shown;
                if (!text) {
                    shown = numtext::formatGeneral(value);
                    text = &shown;
                }
                Key& k = keys[static_cast<std::size_t>(r)];
                if (const auto v = numtext::parseNumber(*text)) {
                    k.rank = 0;
                    k.value = *v;
                } else {
                    k.rank = 1;
                    k.text = text == &shown ? &made.emplace_back(std::move(shown)) : text;
                }
            });
        }
    }
    auto less = [&](const Key& a, const Key& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.rank == 0) return a.value < b.value;
        return *a.text < *b.text;
    };
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i + 1;
    std::stable_sort(order.begin(), order.end(), [&](int ra, int rb) {
        const Key& a = keys[static_cast<std::size_t>(ra)];
        const Key& b = keys[static_cast<std::size_t>(rb)];
        // Empty cells stay last whichever way the rest goes.
        if ((a.rank == 2) != (b.rank == 2)) return b.rank == 2;
        return ascending ? less(a, b) : less(b, a);
    });
    std::vector<int> dest(static_cast<std::size_t>(n) + 1);
    bool moves = false;
    for (int i = 0; i < n; ++i) {
        dest[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] = i + 1;
        moves = moves || order[static_cast<std::size_t>(i)] != i + 1;
    }
    if (!moves) return;
    for (auto c = d->columns.upper_bound(0); c != d->columns.end(); ++c)
        d->remapRows(c->second, [&](int from) {
            return from <= n ? dest[static_cast<std::size_t>(from)] : from;
        });
    // Wholly empty rows sort among the blanks, behind the rows with a key,
    // so the last data row can move up.
    d->rowCntDirty = true;
    d->notify(SheetChange::Cells);
}

int Sheet::subscribe(Listener listener) {
    const int handle = d->nextHandle++;
    d->listeners.emplace_back(handle, std::move(listener));
    return handle;
}

void Sheet::unsubscribe(int handle) {
    std::erase_if(d->listeners, [handle](const auto& e) { return e.first == handle; });
}

}  // namespace tarvo::grid
