// The heap on large pages. A result window of a hundred thousand subgroups fills
// a hundred megabytes of fresh memory on its first click; on 4 KiB pages the
// kernel faults in and clears each page apart, which costs more than the
// analysis itself. glibc's allocator asks for transparent huge pages when its
// tunable says so, and it reads its tunables only when a process starts: the
// program therefore restarts itself once, at the very beginning, with the
// tunable added.
#pragma once

#include <optional>
#include <string>

namespace tarvo::ui {

// The value GLIBC_TUNABLES should have for the heap to use large pages, given
// its present value (null when unset); nullopt when it needs no change, that is
// when the allocator has been told about huge pages already, by us or the user.
std::optional<std::string> tunablesWithLargePages(const char* present);

// Restarts the running program with the tunable set when it is not; returns
// (and the program goes on with the ordinary heap) when no restart is needed or
// none is possible. Call first thing in main, before any thread or window.
void restartWithLargePages(char** argv);

}  // namespace tarvo::ui
