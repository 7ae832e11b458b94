// The sizes a Sheet keeps for single rows (or columns), as runs of equal sizes: a result table
// that gives each of a million rows one height keeps one entry, and the view lays it out as one.
#pragma once

#include <map>
#include <optional>

namespace tarvo::grid {

class SizeRuns {
public:
    std::optional<double> at(int line) const;
    void set(int line, double size);
    // Forgets every size from `first` on.
    void eraseFrom(int first);
    bool empty() const { return runs_.empty(); }

    // fn(first, last, size) for each run, ascending.
    template <typename Fn>
    void forEachRun(Fn&& fn) const {
        for (const auto& [first, run] : runs_) fn(first, run.last, run.size);
    }

    // Lines from `at` on move by `count` (insertion) or, for a negative count, the lines
    // at .. at - count - 1 go and those after them move up. Lines below 1 (the header lines)
    // stay; lines pushed beyond `lastLine` go.
    void shift(int at, int count, int lastLine);

private:
    struct Run {
        int last;
        double size;
    };
    // Appends a run beyond every stored one, joined to the last when they touch and agree.
    void append(int first, int last, double size);

    std::map<int, Run> runs_;  // first line -> run
};

}  // namespace tarvo::grid
