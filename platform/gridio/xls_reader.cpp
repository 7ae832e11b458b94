#include "platform/gridio/xls_reader.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-utils.h>

#include <QDate>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/numtext/numtext.h"

namespace tarvo::gridio {

namespace {

using Bytes = std::span<const std::uint8_t>;

// Record types read here.
constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint16_t kFilePass = 0x002F;
constexpr std::uint16_t kDateMode = 0x0022;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kFormat = 0x041E;
constexpr std::uint16_t kXf = 0x00E0;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kRString = 0x00D6;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kRk = 0x027E;
constexpr std::uint16_t kMulRk = 0x00BD;
constexpr std::uint16_t kBoolErr = 0x0205;
constexpr std::uint16_t kFormula = 0x0006;
constexpr std::uint16_t kString = 0x0207;

// BOF: the BIFF8 version and the kinds of substream.
constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint16_t kGlobalsStream = 0x0005;
constexpr std::uint16_t kWorksheetStream = 0x0010;
// BOUNDSHEET: the sheet type of a worksheet.
constexpr std::uint8_t kWorksheetType = 0x00;
// Flags of a string's header.
constexpr std::uint8_t kHighByte = 0x01;
constexpr std::uint8_t kExtSt = 0x04;
constexpr std::uint8_t kRichSt = 0x08;
// A formula's result is a special value (not a number) when its last two
// bytes are this; the first byte then tells which.
constexpr std::uint16_t kSpecialResult = 0xFFFF;
constexpr std::uint8_t kResultString = 0;
constexpr std::uint8_t kResultBoolean = 1;
constexpr std::uint8_t kResultError = 2;

// Bytes of the smallest record of one cell (RK: header and ten bytes).
constexpr std::size_t kSmallestCellRecord = 14;
// Largest workbook file read, and most text the cells of one sheet may hold:
// a few bytes of record can name a long shared string again and again.
constexpr qint64 kMaxFileBytes = qint64(512) * 1024 * 1024;
constexpr std::size_t kMaxTextBytes = std::size_t(1) << 30;

// Serial day numbers: 1900-based files count from 1899-12-30 (day 60 is the
// 29 February 1900 that never was), 1904-based ones from 1904-01-01; the
// largest serial is 9999-12-31.
constexpr double kMaxDateSerial = 2958465.0;
constexpr double kFirstRealLeapSerial = 61.0;
constexpr double kSecondsPerDay = 86400.0;

const char* errorText(std::uint8_t code) {
    switch (code) {
        case 0x00:
            return "#NULL!";
        case 0x07:
            return "#DIV/0!";
        case 0x0F:
            return "#VALUE!";
        case 0x17:
            return "#REF!";
        case 0x1D:
            return "#NAME?";
        case 0x24:
            return "#NUM!";
        case 0x2A:
            return "#N/A";
        default:
            return nullptr;
    }
}

std::uint16_t u16(Bytes b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t u32(Bytes b, std::size_t at) {
    return static_cast<std::uint32_t>(u16(b, at)) |
           (static_cast<std::uint32_t>(u16(b, at + 2)) << 16);
}
double f64(Bytes b, std::size_t at) {
    const std::uint64_t bits =
        static_cast<std::uint64_t>(u32(b, at)) | (static_cast<std::uint64_t>(u32(b, at + 4)) << 32);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

double rkValue(std::uint32_t rk) {
    double v;
    if (rk & 0x02) {
        v = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return (rk & 0x01) ? v / 100.0 : v;
}

// A record with the CONTINUE records that follow it: the pieces of one
// logical record. A string whose characters run on into the next piece
// starts that piece with a fresh flags byte.
class Pieces {
public:
    explicit Pieces(const std::vector<Bytes>& pieces) : pieces_(pieces) {}

    bool ok() const { return ok_; }
    // No byte left in any piece.
    bool atEnd() {
        skipEmpty();
        return piece_ >= pieces_.size();
    }

    std::uint8_t u8() {
        skipEmpty();
        if (!ok_ || piece_ >= pieces_.size()) return fail();
        return pieces_[piece_][pos_++];
    }
    std::uint16_t u16le() {
        const std::uint16_t lo = u8();
        return static_cast<std::uint16_t>(lo | (u8() << 8));
    }
    std::uint32_t u32le() {
        const std::uint32_t lo = u16le();
        return lo | (static_cast<std::uint32_t>(u16le()) << 16);
    }
    void skip(std::uint64_t n) {
        while (ok_ && n > 0) {
            skipEmpty();
            if (piece_ >= pieces_.size()) {
                fail();
                return;
            }
            const std::size_t take =
                static_cast<std::size_t>(std::min<std::uint64_t>(n, pieces_[piece_].size() - pos_));
            pos_ += take;
            n -= take;
        }
    }

    // A string of `count` characters, one or two bytes each as the flags say,
    // continued across pieces.
    QString chars(std::size_t count, std::uint8_t flags) {
        QString out;
        out.reserve(static_cast<qsizetype>(count));
        bool high = flags & kHighByte;
        while (ok_ && static_cast<std::size_t>(out.size()) < count) {
            if (piece_ >= pieces_.size()) {
                fail();
                break;
            }
            const Bytes piece = pieces_[piece_];
            const std::size_t width = high ? 2 : 1;
            const std::size_t fit = (piece.size() - pos_) / width;
            const std::size_t take = std::min(fit, count - static_cast<std::size_t>(out.size()));
            for (std::size_t k = 0; k < take; ++k, pos_ += width)
                out.append(QChar(high ? u16(piece, pos_) : piece[pos_]));
            if (static_cast<std::size_t>(out.size()) == count) break;
            // The characters go on in the next piece, behind its flags byte.
            ++piece_;
            pos_ = 0;
            if (piece_ >= pieces_.size() || pieces_[piece_].empty()) {
                fail();
                break;
            }
            high = pieces_[piece_][pos_++] & kHighByte;
        }
        return out;
    }

private:
    std::uint8_t fail() {
        ok_ = false;
        return 0;
    }
    void skipEmpty() {
        while (piece_ < pieces_.size() && pos_ >= pieces_[piece_].size()) {
            ++piece_;
            pos_ = 0;
        }
    }
    const std::vector<Bytes>& pieces_;
    std::size_t piece_ = 0;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// A string with a 16-bit character count (XLUnicodeString); rich-text runs
// and phonetic data after the characters are skipped.
QString unicodeString(Pieces& in, bool withExtras) {
    const std::uint16_t count = in.u16le();
    const std::uint8_t flags = in.u8();
    std::uint16_t runs = 0;
    std::uint32_t extra = 0;
    if (withExtras && (flags & kRichSt)) runs = in.u16le();
    if (withExtras && (flags & kExtSt)) extra = in.u32le();
    if (!in.ok()) return {};
    QString text = in.chars(count, flags);
    in.skip(std::uint64_t{runs} * 4 + extra);
    return text;
}

// The records of a stream, one logical record (with its CONTINUE pieces) at a
// time, from a given offset.
class Records {
public:
    Records(Bytes stream, std::size_t at) : stream_(stream), pos_(at) {}

    // False at the end of the stream or at a record that runs past it
    // (damaged() tells which).
    bool next() {
        pieces_.clear();
        Bytes body;
        if (!header(type_, body)) return false;
        pieces_.push_back(body);
        std::uint16_t type = 0;
        std::size_t mark = pos_;
        while (header(type, body) && type == kContinue) {
            pieces_.push_back(body);
            mark = pos_;
        }
        pos_ = mark;
        return !damaged_;
    }
    std::uint16_t type() const { return type_; }
    Bytes body() const { return pieces_.front(); }
    const std::vector<Bytes>& pieces() const { return pieces_; }
    bool damaged() const { return damaged_; }

private:
    bool header(std::uint16_t& type, Bytes& body) {
        if (pos_ >= stream_.size()) return false;
        if (stream_.size() - pos_ < 4) {
            damaged_ = true;
            return false;
        }
        type = u16(stream_, pos_);
        const std::size_t length = u16(stream_, pos_ + 2);
        if (stream_.size() - pos_ - 4 < length) {
            damaged_ = true;
            return false;
        }
        body = stream_.subspan(pos_ + 4, length);
        pos_ += 4 + length;
        return true;
    }

    Bytes stream_;
    std::size_t pos_;
    std::uint16_t type_ = 0;
    std::vector<Bytes> pieces_;
    bool damaged_ = false;
};

// What the workbook globals say about the sheet's cells.
struct Globals {
    std::vector<std::string> strings;          // shared strings
    std::vector<std::uint16_t> xfFormats;      // number format of each cell format (XF)
    std::map<std::uint16_t, QString> formats;  // number formats the file defines
    bool base1904 = false;
    std::optional<std::uint32_t> sheetOffset;  // BOF of the first worksheet
};

enum class Moment { Number, Date, Time, DateTime };

// Which parts of a date a number format shows: date codes (y, d, and m that
// is no minute) and time codes (h, s, AM/PM), outside quoted text, escapes
// and bracketed colours or conditions; only the first section counts.
// "General" and the exponent of "0.00E+00" hold no such code.
Moment classifyFormat(const QString& format) {
    bool date = false, time = false;
    bool lastWasHour = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar ch = format[i].toLower();
        if (ch == u';') break;
        if (ch == u'"') {
            i = format.indexOf(u'"', i + 1);
            if (i < 0) break;
            continue;
        }
        if (ch == u'\\' || ch == u'_' || ch == u'*') {
            ++i;
            continue;
        }
        if (ch == u'[') {
            const qsizetype end = format.indexOf(u']', i + 1);
            if (end < 0) break;
            const QString inner = format.mid(i + 1, end - i - 1).toLower();
            // Elapsed hours, minutes or seconds: [h], [mm], [ss].
            if (!inner.isEmpty() && (inner[0] == u'h' || inner[0] == u'm' || inner[0] == u's') &&
                inner.count(inner[0]) == inner.size())
                time = true;
            i = end;
            continue;
        }
        if (format.mid(i, 5).compare(QStringLiteral("am/pm"), Qt::CaseInsensitive) == 0 ||
            format.mid(i, 3).compare(QStringLiteral("a/p"), Qt::CaseInsensitive) == 0) {
            time = true;
            i += format[i + 1] == u'/' ? 2 : 4;
            continue;
        }
        if (ch == u'y' || ch == u'd') {
            date = true;
        } else if (ch == u'h' || ch == u's') {
            time = true;
            lastWasHour = ch == u'h';
            continue;
        } else if (ch == u'm') {
            if (lastWasHour) {
                time = true;
            } else {
                // "m" right before seconds is a minute as well.
                qsizetype j = i;
                while (j < format.size() && format[j].toLower() == u'm') ++j;
                while (j < format.size() && !format[j].isLetter()) ++j;
                if (j < format.size() && format[j].toLower() == u's')
                    time = true;
                else
                    date = true;
                i = std::max(i, j - 1);
            }
        }
        if (ch.isLetter()) lastWasHour = false;
    }
    if (date && time) return Moment::DateTime;
    if (date) return Moment::Date;
    if (time) return Moment::Time;
    return Moment::Number;
}

// The built-in number formats that show dates or times (their text is not
// stored in the file): 14-22 and 45-47, and the East Asian forms 27-36 and
// 50-58, of which 32 and 33 show times.
Moment builtInMoment(std::uint16_t id) {
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) ||
        (id >= 50 && id <= 58))
        return Moment::Date;
    if ((id >= 18 && id <= 21) || id == 32 || id == 33 || (id >= 45 && id <= 47))
        return Moment::Time;
    if (id == 22) return Moment::DateTime;
    return Moment::Number;
}

class SheetReader {
public:
    explicit SheetReader(const Globals& globals) : g_(globals) {
        moments_.reserve(g_.xfFormats.size());
        for (const std::uint16_t id : g_.xfFormats) {
            const auto it = g_.formats.find(id);
            moments_.push_back(it != g_.formats.end() ? classifyFormat(it->second)
                                                      : builtInMoment(id));
        }
    }

    std::optional<QString> read(Bytes stream, std::size_t at, CellTable& table) {
        // Room for as many cells as the smallest cell records could hold,
        // taken once: growing by steps would copy the cells again and again.
        cells_.reserve((stream.size() - at) / kSmallestCellRecord);
        Records records(stream, at);
        int depth = 0;
        while (records.next()) {
            const Bytes b = records.body();
            const std::uint16_t type = records.type();
            if (type == kBof) {
                if (depth == 0 && (b.size() < 4 || u16(b, 2) != kWorksheetStream))
                    return QStringLiteral("the first sheet is no worksheet");
                ++depth;
                continue;
            }
            if (depth == 0) return QStringLiteral("the first worksheet cannot be found");
            if (type == kEof) {
                if (--depth == 0) break;
                continue;
            }
            // Charts and other objects embedded in the sheet have their own
            // substreams; their records are not cells of the sheet.
            if (depth != 1) continue;
            if (std::optional<QString> why = cell(type, b, records.pieces())) return why;
        }
        if (records.damaged()) return QStringLiteral("a record of the worksheet is cut off");
        if (depth != 0) return QStringLiteral("the worksheet has no end");
        finish();
        table.cells = std::move(cells_);
        return std::nullopt;
    }

private:
    std::optional<QString> cell(std::uint16_t type, Bytes b, const std::vector<Bytes>& pieces) {
        const auto tooShort = [] { return QStringLiteral("a cell record is too short"); };
        switch (type) {
            case kNumber:
                if (b.size() < 14) return tooShort();
                return number(u16(b, 0), u16(b, 2), u16(b, 4), f64(b, 6));
            case kRk:
                if (b.size() < 10) return tooShort();
                return number(u16(b, 0), u16(b, 2), u16(b, 4), rkValue(u32(b, 6)));
            case kMulRk: {
                if (b.size() < 6) return tooShort();
                const std::uint16_t row = u16(b, 0);
                const std::uint16_t first = u16(b, 2);
                const std::size_t n = (b.size() - 6) / 6;
                for (std::size_t k = 0; k < n; ++k) {
                    const std::size_t at = 4 + 6 * k;
                    if (auto why = number(row, static_cast<std::uint32_t>(first + k), u16(b, at),
                                          rkValue(u32(b, at + 2))))
                        return why;
                }
                return std::nullopt;
            }
            case kLabelSst: {
                if (b.size() < 10) return tooShort();
                const std::uint32_t index = u32(b, 6);
                if (index >= g_.strings.size())
                    return QStringLiteral("a cell names a shared string that does not exist");
                return text(u16(b, 0), u16(b, 2), g_.strings[index]);
            }
            case kLabel:
            case kRString: {
                if (b.size() < 6) return tooShort();
                Pieces in(pieces);
                in.skip(6);
                const QString s = unicodeString(in, false);
                if (!in.ok()) return QStringLiteral("a text cell is cut off");
                return text(u16(b, 0), u16(b, 2), s.toStdString());
            }
            case kBoolErr:
                if (b.size() < 8) return tooShort();
                return special(u16(b, 0), u16(b, 2), b[7] ? kResultError : kResultBoolean, b[6]);
            case kFormula: {
                if (b.size() < 20) return tooShort();
                const std::uint16_t row = u16(b, 0), col = u16(b, 2);
                pendingString_.reset();
                if (u16(b, 12) != kSpecialResult) return number(row, col, u16(b, 4), f64(b, 6));
                if (b[6] == kResultString) {
                    // The text follows in a STRING record.
                    pendingString_ = {row, col};
                    return std::nullopt;
                }
                return special(row, col, b[6], b[8]);
            }
            case kString: {
                if (!pendingString_) return std::nullopt;
                Pieces in(pieces);
                const QString s = unicodeString(in, false);
                if (!in.ok()) return QStringLiteral("a formula's text is cut off");
                const auto [row, col] = *pendingString_;
                pendingString_.reset();
                return text(row, col, s.toStdString());
            }
            default:
                return std::nullopt;
        }
    }

    std::optional<QString> special(std::uint32_t row, std::uint32_t col, std::uint8_t kind,
                                   std::uint8_t value) {
        // Truth values as the numbers they count as, the way yes/no fields
        // of a database come in.
        if (kind == kResultBoolean) return text(row, col, value ? "1" : "0");
        if (kind == kResultError) {
            if (const char* e = errorText(value)) return text(row, col, e);
        }
        return std::nullopt;  // an empty text, or an error this program does not know
    }

    std::optional<QString> number(std::uint32_t row, std::uint32_t col, std::uint16_t xf,
                                  double v) {
        if (!std::isfinite(v)) return std::nullopt;
        const Moment moment = xf < moments_.size() ? moments_[xf] : Moment::Number;
        if (moment != Moment::Number) {
            if (std::optional<std::string> t = dateText(v, moment)) return text(row, col, *t);
        }
        return text(row, col, numtext::formatGeneral(v));
    }

    std::optional<std::string> dateText(double serial, Moment moment) const {
        if (serial < 0 || serial > kMaxDateSerial) return std::nullopt;
        double days = std::floor(serial);
        double seconds = std::round((serial - days) * kSecondsPerDay);
        if (seconds >= kSecondsPerDay) {
            days += 1;
            seconds = 0;
        }
        QDate date;
        if (g_.base1904) {
            date = QDate(1904, 1, 1).addDays(static_cast<qint64>(days));
        } else {
            // Before 1 March 1900 the serials count one day too many.
            date = QDate(1899, 12, days < kFirstRealLeapSerial ? 31 : 30)
                       .addDays(static_cast<qint64>(days));
        }
        const int s = static_cast<int>(seconds);
        const QString clock = QStringLiteral("%1:%2:%3")
                                  .arg(s / 3600, 2, 10, QLatin1Char('0'))
                                  .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                                  .arg(s % 60, 2, 10, QLatin1Char('0'));
        const QString day = date.toString(QStringLiteral("yyyy-MM-dd"));
        switch (moment) {
            case Moment::Date:
                return day.toStdString();
            case Moment::Time:
                return clock.toStdString();
            default:
                return (day + QLatin1Char(' ') + clock).toStdString();
        }
    }

    std::optional<QString> text(std::uint32_t row, std::uint32_t col, std::string t) {
        if (t.empty()) return std::nullopt;
        textBytes_ += t.size();
        if (textBytes_ > kMaxTextBytes) return QStringLiteral("the sheet holds too much text");
        if (!cells_.empty()) {
            const CellTable::Cell& last = cells_.back();
            if (row < last.row || (row == last.row && col <= last.col)) ordered_ = false;
        }
        cells_.push_back({row, col, std::move(t)});
        return std::nullopt;
    }

    // Row order, and the last of two cells of one address wins.
    void finish() {
        if (ordered_) return;
        std::stable_sort(cells_.begin(), cells_.end(), [](const auto& a, const auto& b) {
            return a.row != b.row ? a.row < b.row : a.col < b.col;
        });
        std::vector<CellTable::Cell> unique;
        unique.reserve(cells_.size());
        for (CellTable::Cell& c : cells_) {
            if (!unique.empty() && unique.back().row == c.row && unique.back().col == c.col)
                unique.back() = std::move(c);
            else
                unique.push_back(std::move(c));
        }
        cells_ = std::move(unique);
    }

    const Globals& g_;
    std::vector<Moment> moments_;
    std::vector<CellTable::Cell> cells_;
    std::optional<std::pair<std::uint16_t, std::uint16_t>> pendingString_;
    std::size_t textBytes_ = 0;
    bool ordered_ = true;
};

std::optional<QString> readGlobals(Bytes stream, Globals& g) {
    Records records(stream, 0);
    if (!records.next() || records.type() != kBof)
        return QStringLiteral("the workbook stream does not begin with BOF");
    const Bytes bof = records.body();
    if (bof.size() < 4 || u16(bof, 0) != kBiff8 || u16(bof, 2) != kGlobalsStream)
        return QStringLiteral("not a BIFF8 workbook");
    while (records.next()) {
        const Bytes b = records.body();
        switch (records.type()) {
            case kEof:
                if (!g.sheetOffset) return QStringLiteral("the workbook holds no worksheet");
                return std::nullopt;
            case kFilePass:
                return QStringLiteral("the workbook is protected by a password");
            case kDateMode:
                if (b.size() >= 2) g.base1904 = u16(b, 0) == 1;
                break;
            case kBoundSheet:
                if (b.size() >= 6 && !g.sheetOffset && b[5] == kWorksheetType)
                    g.sheetOffset = u32(b, 0);
                break;
            case kFormat: {
                if (b.size() < 2) return QStringLiteral("a number format is too short");
                Pieces in(records.pieces());
                const std::uint16_t id = in.u16le();
                const QString format = unicodeString(in, false);
                if (!in.ok()) return QStringLiteral("a number format is cut off");
                g.formats[id] = format;
                break;
            }
            case kXf:
                if (b.size() < 4) return QStringLiteral("a cell format is too short");
                g.xfFormats.push_back(u16(b, 2));
                break;
            case kSst: {
                Pieces in(records.pieces());
                in.u32le();  // references to the strings, not needed
                const std::uint32_t unique = in.u32le();
                if (!in.ok()) return QStringLiteral("the shared strings are cut off");
                g.strings.clear();
                for (std::uint32_t i = 0; i < unique; ++i) {
                    // Some writers count more strings than they write.
                    if (in.atEnd()) break;
                    const QString s = unicodeString(in, true);
                    if (!in.ok()) return QStringLiteral("a shared string is cut off");
                    g.strings.push_back(s.toStdString());
                }
                break;
            }
            default:
                break;
        }
    }
    return records.damaged() ? QStringLiteral("a record of the workbook is cut off")
                             : QStringLiteral("the workbook globals have no end");
}

// Releases a GLib object on every way out.
template <typename T>
struct GObjectRef {
    T* p = nullptr;
    ~GObjectRef() {
        if (p) g_object_unref(p);
    }
};

// The bytes of the workbook stream of a compound file.
std::optional<std::vector<std::uint8_t>> workbookStream(QByteArrayView file, QString& why) {
    gsf_init();
    GObjectRef<GsfInput> input{gsf_input_memory_new(reinterpret_cast<const guint8*>(file.data()),
                                                    static_cast<gsf_off_t>(file.size()), FALSE)};
    if (!input.p) {
        why = QStringLiteral("the file cannot be read");
        return std::nullopt;
    }
    GError* gerror = nullptr;
    GObjectRef<GsfInfile> ole{gsf_infile_msole_new(input.p, &gerror)};
    if (gerror) g_error_free(gerror);
    if (!ole.p) {
        why = QStringLiteral("not an Excel workbook (no compound file)");
        return std::nullopt;
    }
    GObjectRef<GsfInput> stream;
    const int children = gsf_infile_num_children(ole.p);
    for (int i = 0; i < children && !stream.p; ++i) {
        const char* name = gsf_infile_name_by_index(ole.p, i);
        if (name &&
            QString::fromUtf8(name).compare(QStringLiteral("Workbook"), Qt::CaseInsensitive) == 0)
            stream.p = gsf_infile_child_by_index(ole.p, i);
    }
    if (!stream.p) {
        why = QStringLiteral("not an Excel 97-2003 workbook (no workbook stream)");
        return std::nullopt;
    }
    const gsf_off_t size = gsf_input_size(stream.p);
    if (size <= 0 || size > kMaxFileBytes) {
        why = QStringLiteral("the workbook stream is empty or too large");
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!gsf_input_read(stream.p, static_cast<std::size_t>(size), bytes.data())) {
        why = QStringLiteral("the workbook stream cannot be read");
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

bool readExcelFirstSheetFromBytes(QByteArrayView bytes, CellTable& table, QString* error) {
    auto fail = [error](const QString& text) {
        if (error) *error = text;
        return false;
    };
    QString why;
    const std::optional<std::vector<std::uint8_t>> stream = workbookStream(bytes, why);
    if (!stream) return fail(why);
    Globals globals;
    if (std::optional<QString> bad = readGlobals(*stream, globals)) return fail(*bad);
    if (*globals.sheetOffset >= stream->size())
        return fail(QStringLiteral("the first worksheet lies outside the workbook"));
    CellTable out;
    SheetReader sheet(globals);
    if (std::optional<QString> bad = sheet.read(*stream, *globals.sheetOffset, out))
        return fail(*bad);
    table = std::move(out);
    return true;
}

bool readExcelFirstSheet(const QString& path, CellTable& table, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    if (file.size() > kMaxFileBytes) {
        if (error) *error = QStringLiteral("the file is too large for a workbook");
        return false;
    }
    const QByteArray bytes = file.readAll();
    return readExcelFirstSheetFromBytes(bytes, table, error);
}

}  // namespace tarvo::gridio
