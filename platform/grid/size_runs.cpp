#include "platform/grid/size_runs.h"

#include <algorithm>
#include <iterator>

namespace tarvo::grid {

std::optional<double> SizeRuns::at(int line) const {
    auto it = runs_.upper_bound(line);
    if (it == runs_.begin()) return std::nullopt;
    --it;
    if (it->second.last < line) return std::nullopt;
    return it->second.size;
}

void SizeRuns::set(int line, double size) {
    auto it = runs_.upper_bound(line);
    if (it != runs_.begin()) {
        auto holder = std::prev(it);
        if (holder->second.last >= line) {
            if (holder->second.size == size) return;
            // Cut the line out of its run.
            const Run old = holder->second;
            if (holder->first < line)
                holder->second.last = line - 1;
            else
                runs_.erase(holder);
            if (line < old.last) it = runs_.emplace(line + 1, Run{old.last, old.size}).first;
        }
    }
    // `it` is now the first run after the line. Join a neighbour of the same size where there
    // is one, so that sizes set row after row grow one run without a new entry each.
    const bool joinsAfter = it != runs_.end() && it->first == line + 1 && it->second.size == size;
    if (it != runs_.begin()) {
        auto before = std::prev(it);
        if (before->second.last == line - 1 && before->second.size == size) {
            before->second.last = joinsAfter ? it->second.last : line;
            if (joinsAfter) runs_.erase(it);
            return;
        }
    }
    if (joinsAfter) {
        auto node = runs_.extract(it);
        node.key() = line;
        runs_.insert(std::move(node));
        return;
    }
    runs_.emplace_hint(it, line, Run{line, size});
}

void SizeRuns::eraseFrom(int first) {
    auto it = runs_.lower_bound(first);
    if (it != runs_.begin()) {
        auto before = std::prev(it);
        before->second.last = std::min(before->second.last, first - 1);
    }
    runs_.erase(it, runs_.end());
}

void SizeRuns::append(int first, int last, double size) {
    if (first > last) return;
    if (!runs_.empty()) {
        auto& [lastFirst, lastRun] = *std::prev(runs_.end());
        if (lastRun.last == first - 1 && lastRun.size == size) {
            lastRun.last = last;
            return;
        }
    }
    runs_.emplace_hint(runs_.end(), first, Run{last, size});
}

void SizeRuns::shift(int at, int count, int lastLine) {
    std::map<int, Run> old;
    old.swap(runs_);
    at = std::max(at, 1);
    // A piece of a run, moved by `by`, within the grid's lines.
    const auto keep = [&](int first, int last, double size, int by) {
        first = std::max(first, 1) + by;
        last = std::min(last + by, lastLine);
        append(first, last, size);
    };
    for (const auto& [first, run] : old) {
        if (first < 1) append(first, std::min(run.last, 0), run.size);
        if (run.last < 1) continue;
        keep(first, std::min(run.last, at - 1), run.size, 0);
        if (count >= 0) {
            keep(std::max(first, at), run.last, run.size, count);
        } else {
            const int gone = at - count - 1;  // the last line deleted
            keep(std::max(first, gone + 1), run.last, run.size, count);
        }
    }
}

}  // namespace tarvo::grid
