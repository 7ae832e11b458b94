/*
 * Encodes and decodes the helper's reply. ReplyWriter sends each piece straight to its stream and
 * writes nothing after the first short write, so ok() at the end tells whether the whole reply
 * went out. Callers must write begin and then the body in the grammar's order; the writer checks
 * no order. parseReply reads through Reader, which keeps a position and a sticky failure. After
 * the first fault every read returns an empty value and only the first reason is kept, so the
 * parser checks ok() only where it must stop. Counts are checked against the bytes left before
 * anything is built for them.
 */
#include "platform/gridio/access_protocol.h"

#include <cstring>

namespace tarvo::gridio::access {

void ReplyWriter::raw(const void* data, std::size_t size) {
    if (ok_ && size > 0 && std::fwrite(data, 1, size, out_) != size) ok_ = false;
}

void ReplyWriter::begin(char kind) {
    raw(kMagic.data(), kMagic.size());
    raw(&kind, 1);
}

void ReplyWriter::count(std::uint32_t n) {
    // Little-endian whatever the host: 0x01020304 goes out as 04 03 02 01.
    const unsigned char le[4] = {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                                 static_cast<unsigned char>(n >> 16),
                                 static_cast<unsigned char>(n >> 24)};
    raw(le, sizeof le);
}

void ReplyWriter::text(std::string_view s) {
    // A text is its byte length, then its bytes, with no terminator.
    count(static_cast<std::uint32_t>(s.size()));
    raw(s.data(), s.size());
}

void ReplyWriter::mark(char m) { raw(&m, 1); }

namespace {

class Reader {
public:
    explicit Reader(std::span<const char> bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    std::size_t left() const { return bytes_.size() - pos_; }
    // Keeps only the first reason, and returns false so that checks can return fail(...) directly.
    bool fail(const char* why) {
        if (ok_) why_ = why;
        ok_ = false;
        return false;
    }
    const std::string& why() const { return why_; }

    char byte() {
        if (!ok_ || left() < 1) {
            fail("the reply ends early");
            return '\0';
        }
        return bytes_[pos_++];
    }
    std::uint32_t count() {
        if (!ok_ || left() < 4) {
            fail("the reply ends early");
            return 0;
        }
        std::uint32_t n = 0;
        for (int i = 3; i >= 0; --i)
            n = (n << 8) | static_cast<unsigned char>(bytes_[pos_ + static_cast<std::size_t>(i)]);
        pos_ += 4;
        return n;
    }
    // A count of items each at least `minBytes` long, checked against what
    // is left before anything is made for them.
    std::uint32_t items(std::size_t minBytes, std::uint32_t max) {
        const std::uint32_t n = count();
        // The product is taken in 64 bits, so a huge count cannot wrap round and pass. For
        // example, 3 texts need at least 3 * 4 = 12 bytes left.
        if (ok_ && (n > max || static_cast<std::uint64_t>(n) * minBytes > left()))
            fail("a count in the reply is out of range");
        return ok_ ? n : 0;
    }
    std::string text() {
        const std::uint32_t n = count();
        if (!ok_) return {};
        if (n > left()) {
            fail("a text in the reply runs past its end");
            return {};
        }
        std::string s(bytes_.data() + pos_, n);
        pos_ += n;
        return s;
    }
    bool magic() {
        // Compares at the start of bytes_ whatever pos_ is, so it must be the first read.
        if (left() < kMagic.size() || std::memcmp(bytes_.data(), kMagic.data(), kMagic.size()) != 0)
            return fail("the reply does not begin with the helper's mark");
        pos_ += kMagic.size();
        return true;
    }

private:
    std::span<const char> bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
    std::string why_;
};

// Smallest encoding of a text: its length.
constexpr std::size_t kMinText = 4;

}  // namespace

std::optional<Reply> parseReply(std::span<const char> bytes, std::string* error) {
    Reader in(bytes);
    Reply reply;
    if (in.magic()) {
        // If the reply is cut off right after the mark, byte() fails here. The default branch then
        // adds no reason of its own, because fail() keeps the first one.
        reply.kind = in.byte();
        switch (reply.kind) {
            case kList: {
                const std::uint32_t n = in.items(kMinText, kMaxRows);
                for (std::uint32_t i = 0; i < n && in.ok(); ++i) reply.tables.push_back(in.text());
                break;
            }
            case kTable: {
                TableReply& t = reply.table;
                const std::uint32_t fields = in.items(kMinText, kMaxFields);
                for (std::uint32_t i = 0; i < fields && in.ok(); ++i) t.fields.push_back(in.text());
                // Each row is a row mark followed by exactly `fields` texts. The loop stops at the
                // end mark or at the first fault.
                for (;;) {
                    const char m = in.byte();
                    if (!in.ok() || m == kEnd) break;
                    if (m != kRow) {
                        in.fail("a row of the reply has no row mark");
                        break;
                    }
                    if (t.rows.size() >= kMaxRows) {
                        in.fail("the reply holds more rows than a worksheet");
                        break;
                    }
                    // With zero fields this check always passes and a row costs only its mark
                    // byte, so the row cap is then the only bound.
                    if (fields * kMinText > in.left()) {
                        in.fail("a row of the reply is cut off");
                        break;
                    }
                    std::vector<std::string> row(fields);
                    // A short text sets the failure. The row is still pushed, but the whole reply
                    // is dropped below.
                    for (std::string& cell : row) cell = in.text();
                    t.rows.push_back(std::move(row));
                }
                break;
            }
            case kFailure:
                reply.why = in.text();
                break;
            default:
                in.fail("the reply is of no known kind");
                break;
        }
        // Trailing bytes make an otherwise complete reply fail.
        if (in.ok() && in.left() != 0) in.fail("the reply has data after its end");
    }
    if (!in.ok()) {
        if (error) *error = in.why();
        return std::nullopt;
    }
    return reply;
}

}  // namespace tarvo::gridio::access
