// What the Access reading helper hands back over its pipe, and how the
// program checks it. The helper (a program of its own, so that a damaged
// database can crash or exhaust only that process) writes one reply to its
// standard output:
//
//   reply   := magic kind body
//   magic   := "TVMDB1\n"
//   kind    := 'L' (table list) | 'T' (table) | 'F' (failure)
//   L body  := count:u32 text{count}
//   T body  := fields:u32 text{fields} ('R' text{fields})* 'E'
//   F body  := text (why, for the log)
//   text    := length:u32 bytes (UTF-8)
//
// Numbers are little-endian. Nothing may follow the body. Plain C++, no Qt:
// the helper links nothing but the database library.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::gridio::access {

inline constexpr std::string_view kMagic = "TVMDB1\n";
inline constexpr char kList = 'L';
inline constexpr char kTable = 'T';
inline constexpr char kFailure = 'F';
inline constexpr char kRow = 'R';
inline constexpr char kEnd = 'E';
// An Access table has at most 255 fields; the reader takes a little more.
inline constexpr std::uint32_t kMaxFields = 1024;
// Most rows a reply may carry: the worksheet's largest extent.
inline constexpr std::uint32_t kMaxRows = 10'000'000;

// Writes a reply piece by piece to a stream (the helper's standard output).
class ReplyWriter {
public:
    explicit ReplyWriter(std::FILE* out) : out_(out) {}
    void begin(char kind);
    void count(std::uint32_t n);
    void text(std::string_view s);
    void mark(char m);
    bool ok() const { return ok_; }

private:
    void raw(const void* data, std::size_t size);
    std::FILE* out_;
    bool ok_ = true;
};

struct TableReply {
    std::vector<std::string> fields;
    // Rows of texts, one per field; an empty text is an empty cell.
    std::vector<std::vector<std::string>> rows;
};

struct Reply {
    char kind = kFailure;
    std::vector<std::string> tables;  // kList
    TableReply table;                 // kTable
    std::string why;                  // kFailure
};

// The reply in `bytes`, checked completely: every count and length against
// what is left, the end mark present, nothing after it. nullopt with a reason
// for anything else.
std::optional<Reply> parseReply(std::span<const char> bytes, std::string* error = nullptr);

}  // namespace tarvo::gridio::access
