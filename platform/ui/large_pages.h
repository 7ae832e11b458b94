// The heap on large pages. A result window of a hundred thousand subgroups fills
// a hundred megabytes of fresh memory on its first click; on 4 KiB pages the
// kernel faults in and clears each page apart, which costs more than the
// analysis itself. glibc's allocator asks for transparent huge pages when its
// tunable says so, and it reads its tunables only when a process starts: the
// program therefore restarts itself once, at the very beginning, with the
// tunable added.
//
// The restart runs nothing but the program's own file with its own arguments:
// when the running image is not that file (started through the dynamic loader,
// or inside a checking tool that runs the program on its own image), there is
// no restart and the program runs on the ordinary heap. The restarted program
// puts the environment back as the user gave it, so the programs it starts see
// nothing of the restart.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace tarvo::ui {

// The value GLIBC_TUNABLES should have for the heap to use large pages, given
// its present value (null when unset); nullopt when it needs no change, that is
// when the allocator has been told about huge pages already, by us or the user.
std::optional<std::string> tunablesWithLargePages(const char* present);

// A file's identity as the kernel reports it for a mapping in /proc/self/maps.
struct FileIdentity {
    unsigned major = 0;
    unsigned minor = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The file mapped at `address`, read from the text of /proc/self/maps; nullopt
// when no file mapping holds the address.
std::optional<FileIdentity> mappedFileAt(const std::string& maps, unsigned long address);

// Restarts the running program with the tunable set when it is not; returns
// (and the program goes on with the ordinary heap) when no restart is needed or
// none is possible. In the restarted program, puts the environment back as it
// was. Call first thing in main, before any thread or window.
void restartWithLargePages(char** argv);

}  // namespace tarvo::ui
