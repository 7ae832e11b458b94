/*
 * Writes and reads tab text. appendTabField adds quotes only when a field needs them.
 * forEachTabField walks the text once and hands each field to the callback with its row and
 * column. Quoted fields are unescaped into one reused buffer, so the view given to the callback is
 * valid only during that call.
 */
#include "platform/grid/tab_text.h"

namespace tarvo::grid {

namespace {

bool isBreak(char c) { return c == '\r' || c == '\n'; }

// Length of the line break at text[i] (0 when none).
std::size_t breakLength(std::string_view text, std::size_t i) {
    if (i >= text.size() || !isBreak(text[i])) return 0;
    // CR LF is one break of two bytes, so it ends one row, not two.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') return 2;
    return 1;
}

}  // namespace

void appendTabField(std::string& out, std::string_view field) {
    // A quote later in a field is written as it stands; only a leading one would be read back as
    // an opening quote.
    const bool quote = field.find_first_of("\t\r\n") != std::string_view::npos ||
                       (!field.empty() && field.front() == '"');
    if (!quote) {
        out.append(field);
        return;
    }
    out.push_back('"');
    for (char c : field) {
        // Inner quotes are doubled, so a"b is written as "a""b".
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

void forEachTabField(std::string_view text,
                     const std::function<void(int, int, std::string_view)>& fn) {
    std::string unquoted;
    std::size_t i = 0;
    int row = 0, col = 0;
    const std::size_t n = text.size();
    // Empty text never calls fn.
    while (i < n) {
        std::size_t end = std::string_view::npos;  // index after the field
        std::string_view field;
        if (text[i] == '"') {
            // Quoted: find the closing quote, doubling aside.
            unquoted.clear();
            std::size_t j = i + 1;
            bool closed = false;
            while (j < n) {
                if (text[j] == '"') {
                    if (j + 1 < n && text[j + 1] == '"') {
                        unquoted.push_back('"');
                        j += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                unquoted.push_back(text[j++]);
            }
            // The closing quote counts only when the field ends right after it. Otherwise `end`
            // stays npos and the field is read again below as plain text from its opening quote.
            if (closed && (j + 1 == n || text[j + 1] == '\t' || isBreak(text[j + 1]))) {
                field = unquoted;
                end = j + 1;
            }
        }
        if (end == std::string_view::npos) {
            std::size_t j = i;
            while (j < n && text[j] != '\t' && !isBreak(text[j])) ++j;
            field = text.substr(i, j - i);
            end = j;
        }
        fn(row, col, field);
        if (end >= n) return;
        if (text[end] == '\t') {
            ++col;
            i = end + 1;
            // A tab at the very end leaves one more, empty field.
            if (i == n) fn(row, col, {});
            continue;
        }
        // When skipping the break reaches n, the loop ends, so one final break adds no row.
        // "a\n\n" still yields a second row holding one empty field.
        i = end + breakLength(text, end);
        ++row;
        col = 0;
    }
}

}  // namespace tarvo::grid
